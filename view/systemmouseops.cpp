// The view's system mouse operations: pointer speed, double-click time and
// wheel lines, applied through the backends of the running desktop.
#include "view/myqquickview.h"

#include "platform/linux/desktopchoice.h"
#include "view/speedsteps.h"

#include <QDebug>

namespace {
// Steps come from the scene's threshold table (0 ... 10); anything else is
// taken as the nearest end, so the system never gets a value outside its range.
int checkedStep(uint step, const char *what)
{
    if (step > uint(speedsteps::kMaxStep)) {
        qWarning() << what << "step" << step << "outside 0 to 10; using 10";
        return speedsteps::kMaxStep;
    }
    return int(step);
}

const char *failureLine(MouseSetting setting)
{
    switch (setting) {
    case MouseSetting::PointerSpeed:
        return "setCursorSpeed Failed";
    case MouseSetting::DoubleClick:
        return "setDoubleClickSpeed Failed";
    case MouseSetting::WheelLines:
        break;
    }
    return "setVerticalScrollLines Failed";
}
} // namespace

void myQQuickView::setSystemMouse(std::unique_ptr<SystemMouse> systemMouse)
{
    m_systemMouse = std::move(systemMouse);
    connect(m_systemMouse.get(), &SystemMouse::applied, this,
            [this](MouseSetting setting, int, bool ok, const QString &problems) {
                if (!ok) {
                    qDebug() << failureLine(setting);
                    qDebug().noquote() << problems;
                }
                emit systemMouseApplied(int(setting), ok);
            });
}

SystemMouse &myQQuickView::systemMouse()
{
    if (!m_systemMouse)
        setSystemMouse(systemmouse::forThisDesktop());
    return *m_systemMouse;
}

void myQQuickView::applySystemMouse(MouseSetting setting, int value)
{
    // The window shows such a setting as not available; a profile still
    // carries its value for the desktops that have it.
    if (systemMouse().offers(setting))
        systemMouse().apply(setting, value);
}

bool myQQuickView::mouseSystemOffers(int which)
{
    if (which < int(MouseSetting::PointerSpeed) || which > int(MouseSetting::WheelLines))
        return false;
    return systemMouse().offers(MouseSetting(which));
}

void myQQuickView::mouseSetCursorSpeed(uint cursorSpeed)
{
    applySystemMouse(MouseSetting::PointerSpeed, speedsteps::pointerSpeed(checkedStep(cursorSpeed, "pointer speed")));
}

void myQQuickView::mouseSetDoubleClickSpeed(uint speed)
{
    applySystemMouse(MouseSetting::DoubleClick, speedsteps::doubleClickMs(checkedStep(speed, "double-click")));
}

void myQQuickView::mouseSetVerticalScrollLines(uint lines)
{
    applySystemMouse(MouseSetting::WheelLines, int(std::min(lines, 1000u)));
}
