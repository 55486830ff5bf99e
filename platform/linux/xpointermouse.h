#pragma once

#include "platform/linux/systemmouse.h"

#include <QByteArray>

// The X server's pointer control: pointer speed only, as the acceleration
// factor speed / 5 (speed 10 gives the server's default of 2).
class XPointerMouse : public SystemMouseSettings
{
public:
    // display: the X display name; empty for the one the session uses.
    explicit XPointerMouse(QByteArray display = QByteArray());
    bool setPointerSpeed(int speed) override;

    static constexpr int kAccelDenominator = 5;

private:
    QByteArray m_display;
};
