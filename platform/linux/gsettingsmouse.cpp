/*
 * Applies pointer speed and double-click time through a gsettings-style tool. apply maps the value
 * onto the schema's key, then passes a set call and a get call to writeAndReadBack, which succeeds
 * only when the get prints the written number back. An empty key in the schema makes offers answer
 * false, and apply then ends with "no such setting" without running anything.
 */
#include "platform/linux/gsettingsmouse.h"

#include <algorithm>
#include <cmath>

namespace {
// gsettings prints a number alone, or after its type ("uint32 400").
double printedNumber(const QByteArray &printed, bool *ok)
{
    // The number is the last space-separated piece: "uint32 400" gives 400, and a bare "0.5" gives
    // 0.5.
    return printed.split(' ').last().toDouble(ok);
}
} // namespace

GSettingsMouse::Schema GSettingsMouse::gnome()
{
    return {QStringLiteral("org.gnome.desktop.peripherals.mouse"), QStringLiteral("speed"),
            QStringLiteral("double-click")};
}

GSettingsMouse::Schema GSettingsMouse::cinnamon()
{
    return {QStringLiteral("org.cinnamon.desktop.peripherals.mouse"), QStringLiteral("speed"),
            QStringLiteral("double-click")};
}

GSettingsMouse::Schema GSettingsMouse::mate()
{
    // MATE's acceleration is a factor of its own, not a speed; the X
    // pointer backend sets that.
    return {QStringLiteral("org.mate.peripherals-mouse"), QString(), QStringLiteral("double-click")};
}

GSettingsMouse::GSettingsMouse(ToolRunner &tools, QString settingsTool, Schema schema)
    : m_tools(tools)
    , m_settingsTool(std::move(settingsTool))
    , m_schema(std::move(schema))
{
}

QString GSettingsMouse::name() const
{
    return QStringLiteral("GSettings (%1)").arg(m_schema.id);
}

bool GSettingsMouse::offers(MouseSetting setting) const
{
    switch (setting) {
    case MouseSetting::PointerSpeed:
        return !m_schema.speedKey.isEmpty();
    case MouseSetting::DoubleClick:
        return !m_schema.doubleClickKey.isEmpty();
    case MouseSetting::WheelLines:
        return false;
    }
    return false;
}

double GSettingsMouse::desktopSpeed(int speed)
{
    // For example, 15 gives (15 - 10) / 10 = 0.5 and 1 gives -0.9; anything above 20 or below 0 is
    // clamped to 1 or -1.
    return std::clamp((speed - 10) / 10.0, -1.0, 1.0);
}

void GSettingsMouse::apply(MouseSetting setting, int value, Done done)
{
    if (!offers(setting)) {
        done(QStringLiteral("no such setting"));
        return;
    }
    const bool isSpeed = setting == MouseSetting::PointerSpeed;
    const QString key = isSpeed ? m_schema.speedKey : m_schema.doubleClickKey;
    // Double-click milliseconds pass through unchanged; only speed is rescaled.
    const double wanted = isSpeed ? desktopSpeed(value) : double(value);
    writeAndReadBack(
        m_tools,
        {m_settingsTool, {QStringLiteral("set"), m_schema.id, key, QString::number(wanted, 'g', 17)}},
        {m_settingsTool, {QStringLiteral("get"), m_schema.id, key}},
        [wanted](const QByteArray &printed) {
            bool ok = false;
            const double got = printedNumber(printed, &ok);
            // A 1e-9 tolerance, rather than equality, allows for the store printing the number in
            // a shorter form.
            return ok && std::abs(got - wanted) < 1e-9;
        },
        std::move(done),
        // What dconf prints when the session bus did not take the change
        // (the tool still exits with 0).
        QByteArrayLiteral("failed to commit"));
}
