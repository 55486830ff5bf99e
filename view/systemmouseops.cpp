// The view's system mouse operations: pointer speed, double-click time and
// wheel lines, applied through the backends the desktop offers.
#include "view/myqquickview.h"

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
} // namespace

void myQQuickView::setSystemMouse(std::unique_ptr<SystemMouseSettings> systemMouse)
{
    m_systemMouse = std::move(systemMouse);
}

SystemMouseSettings &myQQuickView::systemMouse()
{
    if (!m_systemMouse)
        m_systemMouse = systemmouse::forThisDesktop();
    return *m_systemMouse;
}

void myQQuickView::mouseSetCursorSpeed(uint cursorSpeed)
{
    const int speed = speedsteps::pointerSpeed(checkedStep(cursorSpeed, "pointer speed"));
    if (!systemMouse().setPointerSpeed(speed))
        qDebug() << "setCursorSpeed Failed";
}

void myQQuickView::mouseSetDoubleClickSpeed(uint speed)
{
    const int ms = speedsteps::doubleClickMs(checkedStep(speed, "double-click"));
    if (!systemMouse().setDoubleClickTime(ms))
        qDebug() << "setDoubleClickSpeed Failed";
}

void myQQuickView::mouseSetVerticalScrollLines(uint lines)
{
    if (!systemMouse().setWheelLines(int(std::min(lines, 1000u))))
        qDebug() << "setVerticalScrollLines Failed";
}
