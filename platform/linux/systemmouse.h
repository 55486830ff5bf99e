#pragma once

#include <memory>
#include <vector>

// The system's own mouse handling: pointer speed, double-click time and
// wheel lines. Each desktop keeps them its own way; a backend applies what
// its desktop offers and answers false for the rest.
class SystemMouseSettings
{
public:
    virtual ~SystemMouseSettings() = default;
    // speed 1 ... 20; 10 is the system's default speed.
    virtual bool setPointerSpeed(int speed);
    virtual bool setDoubleClickTime(int ms);
    // lines 1 ... 100, or 1000 for one screen at a time.
    virtual bool setWheelLines(int lines);
};

// Asks its backends in turn; the first that applies a value ends the turn.
class ChainedSystemMouse : public SystemMouseSettings
{
public:
    explicit ChainedSystemMouse(std::vector<std::unique_ptr<SystemMouseSettings>> backends);
    bool setPointerSpeed(int speed) override;
    bool setDoubleClickTime(int ms) override;
    bool setWheelLines(int lines) override;
    int backendCount() const { return int(m_backends.size()); }

private:
    std::vector<std::unique_ptr<SystemMouseSettings>> m_backends;
};

namespace systemmouse {
// The backends this desktop offers, best first: KDE Plasma's config (in a
// Plasma session with its config tool installed), the desktop's GSettings
// (where the GNOME mouse schema is installed), the X server's pointer
// control (where an X display answers).
std::unique_ptr<ChainedSystemMouse> forThisDesktop();
} // namespace systemmouse
