/*
 * Turns one gun slot's recoil values from the scene into device bytes. valuesOf parses and checks
 * [times, X, Y] and isSlot checks the slot number. Then command553 builds the "553" command
 * parameters, or patch560 writes the values into a "560" profile block.
 */
#include "view/recoilbytes.h"

#include "device/profile560.h"

#include <QDebug>

namespace recoilbytes {

namespace {

constexpr int markerByte = profile560::kRecoil.at;   // then times, X, Y
constexpr uchar marker = 0xF0;
constexpr int flagsByte = profile560::kRecoilFlags.at;
constexpr uchar recoilOffBit = 0x04;
static_assert(profile560::kRecoil.width == 4);

}

std::optional<Values> valuesOf(const QVariantList &data)
{
    if (data.size() < 3) {
        qWarning() << "Recoil data needs times, X and Y, not" << data.size() << "values - nothing sent";
        return std::nullopt;
    }
    int number[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool isNumber = false;
        // Each item goes through its text form, so " 7" and the number 7 both parse, while "7.5"
        // or "" stops the whole send.
        number[i] = data.at(i).toString().trimmed().toInt(&isNumber);
        if (!isNumber) {
            qWarning().noquote() << "Recoil value" << i << "is not a number:" << data.at(i).toString()
                                 << "- nothing sent";
            return std::nullopt;
        }
    }
    return Values{number[0], number[1], number[2]};
}

bool isSlot(int slot)
{
    if (slot >= 1 && slot <= slotCount)
        return true;
    qWarning() << "No gun slot" << slot << "- slots are 1 to" << slotCount;
    return false;
}

std::array<uchar, 4> command553(int slot, const Values &values, uchar optionByte3)
{
    // Negation happens before the eight-bit cut: Y = 2 with option byte 3 set gives -2, sent as
    // 254.
    const int y = optionByte3 != 0 ? -values.y : values.y;
    return {uchar(values.times), uchar(values.x), uchar(y), uchar(slot - 1)};
}

void patch560(uchar *block128, const Values &values)
{
    block128[markerByte] = marker;
    block128[markerByte + 1] = uchar(values.times);
    block128[markerByte + 2] = uchar(values.x);
    block128[markerByte + 3] = uchar(values.y);
    // Only this bit is cleared; the flag byte's other bits stay as the block had them.
    block128[flagsByte] &= uchar(~recoilOffBit);
}

}
