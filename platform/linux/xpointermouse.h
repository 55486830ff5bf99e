#pragma once

#include "platform/linux/systemmouse.h"

#include <QByteArray>

// The X server's pointer control: pointer speed only, as the acceleration
// factor speed / 5 (speed 10 gives the server's default of 2). The server
// answers at once (the program's own window lives on it), so this runs in
// the program.
class XPointerMouse : public SystemMouseBackend
{
public:
    // display: the X display name; empty for the one the session uses.
    explicit XPointerMouse(QByteArray display = QByteArray());

    QString name() const override;
    bool offers(MouseSetting setting) const override;
    void apply(MouseSetting setting, int value, Done done) override;

    static constexpr int kAccelDenominator = 5;

private:
    QByteArray m_display;
};
