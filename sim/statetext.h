#pragma once
// What a simulated mouse keeps, as text: one line per setting, its name and
// its bytes in lower-case hexadecimal. Two mice hold the same settings when
// their texts are equal; the test counters of FirmwareState are left out.

#include "firmwaremodel.h"

#include <string>

namespace marlosim {

std::string stateText(const FirmwareState &state);

} // namespace marlosim
