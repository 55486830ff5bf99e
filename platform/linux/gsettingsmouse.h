#pragma once

#include "platform/linux/systemmouse.h"

// The mouse settings of the GNOME family of desktops, through their
// settings tool (gsettings) and the desktop's live settings store: pointer
// speed and double-click time. A change counts only when a fresh read of
// the store gives it back, so a store that cannot keep it (no session bus
// for dconf, a memory-only backend) is a failure. These desktops have no
// wheel-lines setting.
class GSettingsMouse : public SystemMouseBackend
{
public:
    struct Schema
    {
        QString id;
        QString speedKey;       // empty: the desktop has none
        QString doubleClickKey; // empty: the desktop has none
    };
    static Schema gnome();
    static Schema cinnamon();
    static Schema mate();

    GSettingsMouse(ToolRunner &tools, QString settingsTool, Schema schema);

    QString name() const override;
    bool offers(MouseSetting setting) const override;
    void apply(MouseSetting setting, int value, Done done) override;

    // The desktop's speed value for a speed 1 ... 20: linear, 10 giving the
    // desktop's default 0, 20 its fastest 1.
    static double desktopSpeed(int speed);

private:
    ToolRunner &m_tools;
    QString m_settingsTool;
    Schema m_schema;
};
