#pragma once

#include "platform/linux/systemmouse.h"

// KDE Plasma's mouse settings, written with Plasma's own config tool
// (kwriteconfig6 or kwriteconfig5), never by editing its files here:
// double-click time and wheel lines in kdeglobals, then the running
// programs are told the settings changed. Plasma keeps pointer speed per
// input device; that is left to the next backend.
class KdeMouseSettings : public SystemMouseBackend
{
public:
    // signalTool: dbus-send, for the change signal; empty without a session bus.
    KdeMouseSettings(ToolRunner &tools, QString configTool, QString signalTool);

    QString name() const override;
    bool offers(MouseSetting setting) const override;
    void apply(MouseSetting setting, int value, Done done) override;

    // The tool's arguments for one key of kdeglobals.
    static QStringList writeArguments(const QString &group, const QString &key, int value);

private:
    ToolRunner &m_tools;
    QString m_configTool;
    QString m_signalTool;
};
