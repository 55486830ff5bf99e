/*
 * Turns the scene's DPI values into one-byte stage codes by sensor rule, then lays them out for
 * the device. convert runs stageCode over up to eight values and collects the "3389" ninth bits
 * into a mask. dpiBlock553 and writeProfileFields take that result together with the active count;
 * nothing here touches a device.
 */
#include "view/dpistages.h"

#include "device/profile560.h"

#include <algorithm>

namespace dpistages {

namespace {

// "3050" steps: the first threshold a value does not exceed gives the code.
struct Threshold
{
    int dpi;
    unsigned char code;
};
// Ascending order matters because the first row that is not exceeded wins: 1100 gives 0x05 from
// the 1250 row.
constexpr Threshold k3050Table[] = {
    {250, 0x01},  {500, 0x02},  {750, 0x03},  {1000, 0x04}, {1250, 0x05}, {1500, 0x06},
    {1750, 0x07}, {2000, 0x08}, {2500, 0x45}, {3000, 0x46}, {3500, 0x47}, {4000, 0x48},
};

constexpr int kHighBitFrom = 12800;

} // namespace

Rule ruleFor(const QString &sensorType)
{
    if (sensorType == QLatin1String("4090"))
        return Rule::Sensor4090;
    if (sensorType == QLatin1String("3360"))
        return Rule::Sensor3360;
    if (sensorType == QLatin1String("3050"))
        return Rule::Sensor3050;
    if (sensorType == QLatin1String("3389"))
        return Rule::Sensor3389;
    // An unrecognised text gets the same rule as "4090".
    return Rule::Sensor4090;
}

unsigned char stageCode(Rule rule, int dpi, bool *needsHighBit)
{
    if (needsHighBit)
        *needsHighBit = false;
    // Integer division truncates toward zero; the code is the result's low
    // eight bits, so values outside the sensor's range wrap as the device
    // would read them.
    switch (rule) {
    case Rule::Sensor4090:
        // Example: 6000 gives 6000 / 200 − 1 = 29, or 0x1D, then 0x5D with 0x40 set; 800 gives 800
        // / 100 − 1 = 7; 5000 stays on this line's other branch and gives 49.
        if (dpi > 5000)
            return static_cast<unsigned char>((dpi / 200 - 1) | 0x40);
        return static_cast<unsigned char>(dpi / 100 - 1);
    case Rule::Sensor3360:
        // Example: 1600 gives 15.
        return static_cast<unsigned char>(dpi / 100 - 1);
    case Rule::Sensor3050:
        for (const Threshold &t : k3050Table) {
            if (dpi <= t.dpi)
                return t.code;
        }
        // A value above the table's last threshold, 4000, gives 0x00.
        return 0x00;
    case Rule::Sensor3389:
        if (needsHighBit)
            *needsHighBit = dpi >= kHighBitFrom;
        // Example: 13000 gives 13000 / 50 = 260, whose low byte is 4, and the high bit is set;
        // 12750 gives 255 without it.
        return static_cast<unsigned char>(dpi / 50);
    }
    return 0x00;
}

Stages convert(const QString &sensorType, const QVariantList &dpiValues)
{
    Stages stages;
    stages.rule = ruleFor(sensorType);
    // A shorter list leaves the remaining codes at 0x00; values past the eighth are ignored.
    stages.valueCount = int(std::min<qsizetype>(dpiValues.size(), kStageCount));
    for (int i = 0; i < stages.valueCount; ++i) {
        bool highBit = false;
        stages.codes[size_t(i)] = stageCode(stages.rule, dpiValues.at(i).toInt(), &highBit);
        if (highBit)
            stages.highBitMask |= static_cast<unsigned char>(1u << i);
    }
    return stages;
}

StageBytes dpiBlock553(const Stages &stages, int activeCount)
{
    StageBytes block = stages.codes;
    // Stages from the active count up to valueCount become 0x80: with six values and four active
    // stages, indexes 4 and 5 get 0x80 while 6 and 7 stay 0x00. std::max keeps a negative count
    // from indexing before the block.
    for (int i = std::max(0, activeCount); i < stages.valueCount; ++i)
        block[size_t(i)] = 0x80;
    return block;
}

unsigned char activeStageMask(int activeCount)
{
    const int n = std::clamp(activeCount, 0, kStageCount);
    // Three stages give 0x07 and eight give 0xFF; the clamp keeps the shift between 0 and 8.
    return static_cast<unsigned char>((1u << n) - 1u);
}

void writeProfileFields(unsigned char *block128, const Stages &stages, int activeCount)
{
    static_assert(profile560::kDpiCodes.width == kStageCount && profile560::kDpiCodesAgain.width == kStageCount);
    // Under the other rules the high-bit bytes keep whatever the block already held.
    if (stages.rule == Rule::Sensor3389)
        std::fill_n(block128 + profile560::kDpiHighBits.at, profile560::kDpiHighBits.width, stages.highBitMask);
    // All eight codes are written, inactive ones included, to both code fields.
    std::copy(stages.codes.begin(), stages.codes.end(), block128 + profile560::kDpiCodes.at);
    std::copy(stages.codes.begin(), stages.codes.end(), block128 + profile560::kDpiCodesAgain.at);
    block128[profile560::kDpiActiveMask.at] = activeStageMask(activeCount);
}

} // namespace dpistages
