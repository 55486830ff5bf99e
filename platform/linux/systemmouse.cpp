#include "platform/linux/systemmouse.h"

#include "platform/linux/gsettingsmouse.h"
#include "platform/linux/kdemouse.h"
#include "platform/linux/xpointermouse.h"

bool SystemMouseSettings::setPointerSpeed(int)
{
    return false;
}

bool SystemMouseSettings::setDoubleClickTime(int)
{
    return false;
}

bool SystemMouseSettings::setWheelLines(int)
{
    return false;
}

ChainedSystemMouse::ChainedSystemMouse(std::vector<std::unique_ptr<SystemMouseSettings>> backends)
    : m_backends(std::move(backends))
{
}

bool ChainedSystemMouse::setPointerSpeed(int speed)
{
    for (const auto &backend : m_backends) {
        if (backend->setPointerSpeed(speed))
            return true;
    }
    return false;
}

bool ChainedSystemMouse::setDoubleClickTime(int ms)
{
    for (const auto &backend : m_backends) {
        if (backend->setDoubleClickTime(ms))
            return true;
    }
    return false;
}

bool ChainedSystemMouse::setWheelLines(int lines)
{
    for (const auto &backend : m_backends) {
        if (backend->setWheelLines(lines))
            return true;
    }
    return false;
}

namespace systemmouse {

std::unique_ptr<ChainedSystemMouse> forThisDesktop()
{
    std::vector<std::unique_ptr<SystemMouseSettings>> backends;
    if (auto kde = KdeMouseSettings::forPlasmaSession())
        backends.push_back(std::move(kde));
    if (auto gnome = GSettingsMouse::create())
        backends.push_back(std::move(gnome));
    backends.push_back(std::make_unique<XPointerMouse>());
    return std::make_unique<ChainedSystemMouse>(std::move(backends));
}

} // namespace systemmouse
