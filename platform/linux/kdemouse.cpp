/*
 * Writes double-click time and wheel lines into the KDE group of kdeglobals by running the config
 * tool, and reports that write's outcome. Only if the write succeeded and a signal tool is known
 * does it then send a session-bus change notification, whose failure is only logged. Pointer speed
 * is not offered, so SystemMouse hands it to a later backend.
 */
#include "platform/linux/kdemouse.h"

#include "platform/linux/toolrun.h"

#include <QDebug>
#include <QFileInfo>

KdeMouseSettings::KdeMouseSettings(ToolRunner &tools, QString configTool, QString signalTool)
    : m_tools(tools)
    , m_configTool(std::move(configTool))
    , m_signalTool(std::move(signalTool))
{
}

QString KdeMouseSettings::name() const
{
    // Uses the tool's file name, so kwriteconfig5 and kwriteconfig6 show as different backends in
    // backendNames.
    return QStringLiteral("KDE Plasma (%1)").arg(QFileInfo(m_configTool).fileName());
}

bool KdeMouseSettings::offers(MouseSetting setting) const
{
    return setting == MouseSetting::DoubleClick || setting == MouseSetting::WheelLines;
}

QStringList KdeMouseSettings::writeArguments(const QString &group, const QString &key, int value)
{
    // The value goes in as plain decimal text, e.g. "400" for a 400 ms double-click.
    return {QStringLiteral("--file"), QStringLiteral("kdeglobals"), QStringLiteral("--group"), group,
            QStringLiteral("--key"), key, QString::number(value)};
}

void KdeMouseSettings::apply(MouseSetting setting, int value, Done done)
{
    if (!offers(setting)) {
        done(QStringLiteral("no such setting"));
        return;
    }
    const QString key =
        setting == MouseSetting::DoubleClick ? QStringLiteral("DoubleClickInterval") : QStringLiteral("WheelScrollLines");
    m_tools.run(m_configTool, writeArguments(QStringLiteral("KDE"), key, value),
                [this, done](const ToolResult &written) {
                    // done runs once, with the write's problem (empty on success), before the
                    // signal is sent, so the signal's outcome never reaches the caller.
                    done(written.problem);
                    if (!written.ok() || m_signalTool.isEmpty())
                        return;
                    // Running programs re-read their mouse settings on this
                    // signal (settings changed, mouse category); the value is
                    // kept either way, so nothing waits for it.
                    m_tools.run(m_signalTool,
                                {QStringLiteral("--session"), QStringLiteral("--type=signal"),
                                 QStringLiteral("/KGlobalSettings"), QStringLiteral("org.kde.KGlobalSettings.notifyChange"),
                                 QStringLiteral("int32:3"), QStringLiteral("int32:0")},
                                [](const ToolResult &signalled) {
                                    // Only logged, because done has already been called.
                                    if (!signalled.ok())
                                        qInfo().noquote() << "Plasma's change signal:" << signalled.problem;
                                });
                });
}
