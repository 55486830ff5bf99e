#pragma once

#include <QString>
#include <QVariantList>

#include <array>

// DPI stages as the mouse takes them: the one-byte stage code each sensor
// understands, the "553" DPI block and the DPI fields of a "560" profile block.
// Plain conversions, no device and no widgets.
namespace dpistages {

constexpr int kStageCount = 8;
using StageBytes = std::array<unsigned char, kStageCount>;

// The sensors differ in how they count DPI; an unknown sensor text gets the
// rule of the "4090".
enum class Rule { Sensor4090, Sensor3360, Sensor3050, Sensor3389 };
Rule ruleFor(const QString &sensorType);

// Stage code of one DPI value (its low eight bits). Under the "3389" rule a
// value above 12799 needs a ninth bit, which the caller keeps in the
// high-bit mask: *needsHighBit tells.
unsigned char stageCode(Rule rule, int dpi, bool *needsHighBit = nullptr);

struct Stages
{
    StageBytes codes{};             // 0x00 where the list has no value
    unsigned char highBitMask = 0;  // bit i: stage i + 1 above 12799 ("3389" only)
    Rule rule = Rule::Sensor4090;
    int valueCount = 0;             // values converted: the list's length, at most 8
};
// Converts the first eight values of the list; each value is read as an integer.
Stages convert(const QString &sensorType, const QVariantList &dpiValues);

// The "553" DPI block: the codes, with 0x80 in every converted stage from the
// active count on.
StageBytes dpiBlock553(const Stages &stages, int activeCount);

// Bits 0 ... n-1 set for n active stages.
unsigned char activeStageMask(int activeCount);

// Writes the DPI fields of a "560" profile block (device/profile560.h); the
// high-bit mask bytes only under the "3389" rule.
void writeProfileFields(unsigned char *block128, const Stages &stages, int activeCount);

} // namespace dpistages
