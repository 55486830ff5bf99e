#include "platform/linux/xfcemouse.h"

XfceMouseSettings::XfceMouseSettings(ToolRunner &tools, QString queryTool)
    : m_tools(tools)
    , m_queryTool(std::move(queryTool))
{
}

QString XfceMouseSettings::name() const
{
    return QStringLiteral("Xfce (xfconf-query)");
}

bool XfceMouseSettings::offers(MouseSetting setting) const
{
    return setting == MouseSetting::DoubleClick;
}

void XfceMouseSettings::apply(MouseSetting setting, int value, Done done)
{
    if (!offers(setting)) {
        done(QStringLiteral("no such setting"));
        return;
    }
    const QStringList property = {QStringLiteral("--channel"), QStringLiteral("xsettings"), QStringLiteral("--property"),
                                  QStringLiteral("/Net/DoubleClickTime")};
    // --create with its type: a fresh store has no such property yet.
    writeAndReadBack(m_tools,
                     {m_queryTool, property + QStringList{QStringLiteral("--create"), QStringLiteral("--type"),
                                                          QStringLiteral("int"), QStringLiteral("--set"),
                                                          QString::number(value)}},
                     {m_queryTool, property},
                     [value](const QByteArray &printed) { return printed == QByteArray::number(value); },
                     std::move(done));
}
