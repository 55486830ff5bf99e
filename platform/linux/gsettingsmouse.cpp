// GIO first: its headers use the word Qt's headers define as a macro.
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include "platform/linux/gsettingsmouse.h"

#include <algorithm>

namespace {
constexpr char kSchema[] = "org.gnome.desktop.peripherals.mouse";

bool schemaHasKeys(GSettingsSchema *schema)
{
    return g_settings_schema_has_key(schema, "speed") && g_settings_schema_has_key(schema, "double-click");
}
} // namespace

std::unique_ptr<GSettingsMouse> GSettingsMouse::create(GSettingsBackend *backend)
{
    // Creating settings for a schema that is not installed aborts the
    // process, so look it up first.
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    if (!source)
        return nullptr;
    GSettingsSchema *schema = g_settings_schema_source_lookup(source, kSchema, TRUE);
    if (!schema)
        return nullptr;
    const bool usable = schemaHasKeys(schema);
    GSettings *settings = nullptr;
    if (usable)
        settings = g_settings_new_full(schema, backend, nullptr);
    g_settings_schema_unref(schema);
    if (!settings)
        return nullptr;
    return std::unique_ptr<GSettingsMouse>(new GSettingsMouse(settings));
}

GSettingsMouse::GSettingsMouse(GSettings *settings)
    : m_settings(settings)
{
}

GSettingsMouse::~GSettingsMouse()
{
    g_object_unref(m_settings);
}

double GSettingsMouse::desktopSpeed(int speed)
{
    return std::clamp((speed - 10) / 10.0, -1.0, 1.0);
}

bool GSettingsMouse::setPointerSpeed(int speed)
{
    const bool ok = g_settings_set_double(m_settings, "speed", desktopSpeed(speed));
    g_settings_sync();
    return ok;
}

bool GSettingsMouse::setDoubleClickTime(int ms)
{
    const bool ok = g_settings_set_int(m_settings, "double-click", ms);
    g_settings_sync();
    return ok;
}
