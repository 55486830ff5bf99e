/*
 * Clamps each step to 0 to 10 before mapping: step 3 gives pointer speed 6 and 690 ms
 * double-click.
 */
#include "view/speedsteps.h"

#include <algorithm>

namespace speedsteps {

namespace {
int limited(int step)
{
    return std::clamp(step, 0, kMaxStep);
}
} // namespace

int pointerSpeed(int step)
{
    const int s = limited(step);
    return s == 0 ? 1 : 2 * s;
}

int doubleClickMs(int step)
{
    return 900 - 70 * limited(step);
}

} // namespace speedsteps
