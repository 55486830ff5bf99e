#pragma once

// The system-settings window turns its slider positions into speed steps
// 0 ... 10 (its threshold table); the system takes pointer speed and
// double-click time, computed here from the steps.
namespace speedsteps {

constexpr int kMaxStep = 10;

// Pointer speed 1 ... 20: twice the step, but 1 for step 0. Steps outside
// 0 ... 10 are taken as the nearest end.
int pointerSpeed(int step);

// Double-click time 900 ... 200 ms: 900 - 70 x step, steps limited as above.
int doubleClickMs(int step);

} // namespace speedsteps
