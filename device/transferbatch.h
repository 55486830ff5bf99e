#pragma once

#include "device/hidframe.h"

#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

// The writes of one composite operation (a profile switch, a reset, a Save
// of several pages), collected instead of sent. Each page sends what it
// changed, so the same profile block or command went out once per page; the
// device keeps only the last of them. A batch keeps, for every target on
// the device, the last writes to it, at the place of its first write.
namespace transferbatch {

// One write transaction as the command slot built it, before the cipher.
struct Write {
    std::array<uchar, marlo::kCommandReportSize> command{};
    std::vector<uchar> block;
    bool settle = true;
    // Commands sent without the settle delay sleep briefly after the report.
    bool pauseAfter = false;
};

// What a write changes on the device: its command code and, for commands
// that address one of several (profile block, key matrix, macro, colour
// type, gun slot, profile of the report rate or DPI stage), the byte that
// says which. Nothing for a command not known here: it is never merged.
std::optional<int> targetOf(const Write &write, bool is560);

// The "553" colours: the device takes them twice in a row, the same bytes.
bool takenTwiceInARow(const Write &write, bool is560);

class Batch
{
public:
    explicit Batch(bool is560 = false) : m_is560(is560) {}

    // A later write to a target replaces the earlier where that stood. Of
    // the writes taken twice in a row, the same bytes right after each other
    // stay together.
    void add(Write write);
    bool isEmpty() const { return m_groups.empty(); }
    // The writes to send, in order; the batch is empty afterwards.
    std::vector<Write> take();

private:
    struct Group {
        std::optional<int> target;
        std::vector<Write> writes;
    };
    bool m_is560;
    std::vector<Group> m_groups;
    // The group the previous write went to.
    int m_last = -1;
};

} // namespace transferbatch
