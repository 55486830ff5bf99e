/*
 * Sorts device writes by what they change and deduplicates them. A write's command code (byte 1)
 * and the device family give its target and its kind. Accepted remembers the last write the mouse
 * took for each target it changes only when told, so a later identical write can be recognised.
 * Batch groups writes by target: a later write replaces the earlier one in the earlier one's slot.
 * take() flattens the groups in that order and empties the batch.
 */
#include "device/transferbatch.h"

#include <algorithm>

namespace transferbatch {

namespace {

// The position of the addressing byte in the command report, or 0 when the
// code alone names the target; -1 for codes not known.
int addressByte(uchar code, bool is560)
{
    if (is560) {
        switch (code) {
        case 0x03: // report rate, by profile
        case 0x04: // DPI stage, by profile
        case 0x0C: // profile block
        case 0x0D: // key matrix
        case 0x0F: // macro
            return 2;
        case 0x01: // option bytes
        case 0x02: // current profile
            return 0;
        default:
            return -1;
        }
    }
    switch (code) {
    case 0x10: // colours, by type
    case 0x12: // key matrix
    case 0x13: // macro
        return 2;
    case 0x04: // recoil data: the gun slot comes last
        return 6;
    case 0x01: // report rate
    case 0x02: // current key matrix
    case 0x03: // option bytes
    case 0x0B: // DPI stage
    case 0x0C: // fixed colour
    case 0x0D: // lighting effect
    case 0x11: // DPI stages
        return 0;
    default:
        return -1;
    }
}

} // namespace

std::optional<int> targetOf(const Write &write, bool is560)
{
    const uchar code = write.command[1];
    const int at = addressByte(code, is560);
    if (at < 0)
        return std::nullopt;
    // The code goes in the high byte and the addressing byte in the low byte. For example, "560"
    // code 0x0D with command[2] = 3 gives 0x0D03, and code 0x02 gives 0x0200.
    return code << 8 | (at > 0 ? write.command[size_t(at)] : 0);
}

Kind kindOf(const Write &write, bool is560)
{
    const uchar code = write.command[1];
    if (is560) {
        switch (code) {
        case 0x01: return Kind::Options;
        case 0x02: return Kind::ActiveProfile;
        case 0x03: return Kind::ReportRate;
        case 0x04: return Kind::CurrentDpiStage;
        case 0x0C: return Kind::ProfileBlock;
        case 0x0D: return Kind::KeyMatrix;
        case 0x0F: return Kind::Macro;
        default: return Kind::Other;
        }
    }
    switch (code) {
    case 0x01: return Kind::ReportRate;
    case 0x02: return Kind::ActiveKeyMatrix;
    case 0x03: return Kind::Options;
    case 0x04: return Kind::RecoilData;
    case 0x0B: return Kind::CurrentDpiStage;
    case 0x0C:
    case 0x10: return Kind::Colours;
    case 0x0D: return Kind::LightingEffect;
    case 0x11: return Kind::DpiStages;
    case 0x12: return Kind::KeyMatrix;
    case 0x13: return Kind::Macro;
    default: return Kind::Other;
    }
}

bool takenTwiceInARow(const Write &write, bool is560)
{
    return !is560 && write.command[1] == 0x10;
}

bool changedOnlyWhenTold(const Write &write, bool is560)
{
    const uchar code = write.command[1];
    return is560 ? (code == 0x0D || code == 0x0F) : (code == 0x12 || code == 0x13);
}

void Accepted::setFamily(bool is560)
{
    if (is560 != m_is560)
        m_last.clear();
    m_is560 = is560;
}

void Accepted::note(const Write &write, bool accepted)
{
    const std::optional<int> target = targetOf(write, m_is560);
    if (!target)
        return;
    // A failed write, or one to a target the mouse may change by itself, erases the entry. holds()
    // then answers false, so the next identical write is sent.
    if (accepted && changedOnlyWhenTold(write, m_is560))
        m_last[*target] = write;
    else
        m_last.erase(*target);
}

bool Accepted::holds(const Write &write) const
{
    const std::optional<int> target = targetOf(write, m_is560);
    if (!target || !changedOnlyWhenTold(write, m_is560))
        return false;
    const auto found = m_last.find(*target);
    // Only the command bytes and the block are compared; settle and pauseAfter do not matter.
    return found != m_last.end() && found->second.command == write.command && found->second.block == write.block;
}

void Batch::add(Write write)
{
    const std::optional<int> target = targetOf(write, m_is560);
    // m_last >= 0 means the group exists. Its writes are never empty, because a group is only
    // cleared right before a push.
    if (target && m_last >= 0 && takenTwiceInARow(write, m_is560)) {
        Group &last = m_groups[size_t(m_last)];
        const Write &previous = last.writes.back();
        // Identical "553" colour writes in a row pile up in one group, so both copies go out. A
        // differing write to that target falls through and replaces them all.
        if (last.target == target && previous.command == write.command && previous.block == write.block) {
            last.writes.push_back(std::move(write));
            return;
        }
    }
    // A write with no target never matches, so each one gets a group of its own and is never
    // merged.
    const auto same = [&](const Group &g) { return target && g.target == target; };
    const auto found = std::find_if(m_groups.begin(), m_groups.end(), same);
    if (found != m_groups.end()) {
        found->writes.clear();
        found->writes.push_back(std::move(write));
        // The group keeps its first position, but it becomes the previous group, so an identical
        // write right after it can join it.
        m_last = int(found - m_groups.begin());
        return;
    }
    m_groups.push_back({target, {std::move(write)}});
    m_last = int(m_groups.size()) - 1;
}

std::vector<Write> Batch::take()
{
    std::vector<Write> out;
    for (Group &g : m_groups)
        std::move(g.writes.begin(), g.writes.end(), std::back_inserter(out));
    m_groups.clear();
    m_last = -1;
    return out;
}

} // namespace transferbatch
