#include "platform/linux/kdemouse.h"

#include <QProcess>
#include <QStandardPaths>

namespace {
constexpr int kToolTimeoutMs = 5000;

bool runQuietly(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process.waitForFinished(kToolTimeoutMs) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}
} // namespace

std::unique_ptr<KdeMouseSettings> KdeMouseSettings::forPlasmaSession()
{
    // The session's desktop names, as every desktop sets them for its programs.
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'));
    if (!desktops.contains(QLatin1String("KDE"), Qt::CaseInsensitive))
        return nullptr;
    for (const char *tool : {"kwriteconfig6", "kwriteconfig5"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(tool));
        if (!path.isEmpty())
            return std::make_unique<KdeMouseSettings>(path);
    }
    return nullptr;
}

KdeMouseSettings::KdeMouseSettings(QString configTool)
    : m_configTool(std::move(configTool))
{
}

QStringList KdeMouseSettings::writeArguments(const QString &group, const QString &key, int value)
{
    return {QStringLiteral("--file"), QStringLiteral("kdeglobals"), QStringLiteral("--group"), group,
            QStringLiteral("--key"), key, QString::number(value)};
}

bool KdeMouseSettings::write(const QString &key, int value)
{
    if (!runQuietly(m_configTool, writeArguments(QStringLiteral("KDE"), key, value)))
        return false;
    // Running programs re-read their mouse settings on this signal
    // (settings changed, mouse category); without a session bus they
    // see the value at their next start.
    runQuietly(QStringLiteral("dbus-send"),
               {QStringLiteral("--session"), QStringLiteral("--type=signal"), QStringLiteral("/KGlobalSettings"),
                QStringLiteral("org.kde.KGlobalSettings.notifyChange"), QStringLiteral("int32:3"),
                QStringLiteral("int32:0")});
    return true;
}

bool KdeMouseSettings::setDoubleClickTime(int ms)
{
    return write(QStringLiteral("DoubleClickInterval"), ms);
}

bool KdeMouseSettings::setWheelLines(int lines)
{
    return write(QStringLiteral("WheelScrollLines"), lines);
}
