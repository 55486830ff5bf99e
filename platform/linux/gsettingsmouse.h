#pragma once

#include "platform/linux/systemmouse.h"

#include <memory>

typedef struct _GSettings GSettings;
typedef struct _GSettingsBackend GSettingsBackend;

// The GNOME family's mouse settings (schema org.gnome.desktop.peripherals.mouse)
// through GIO: pointer speed and double-click time. The desktop has no
// wheel-lines setting.
class GSettingsMouse : public SystemMouseSettings
{
public:
    // Null when the schema is not installed. backend: where the values go;
    // null for the desktop's own store.
    static std::unique_ptr<GSettingsMouse> create(GSettingsBackend *backend = nullptr);
    ~GSettingsMouse() override;

    bool setPointerSpeed(int speed) override;
    bool setDoubleClickTime(int ms) override;

    // The desktop's speed value for a speed 1 ... 20: linear, 10 giving the
    // desktop's default 0, 20 its fastest 1.
    static double desktopSpeed(int speed);

private:
    explicit GSettingsMouse(GSettings *settings);
    GSettings *m_settings;
};
