#pragma once

#include "device/hidframe.h"

#include <QtGlobal>

#include <array>
#include <map>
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

// What a write carries, for the progress of a long transfer; the numbers
// index the texts of the "transfer" translation group (0 is the line itself).
enum class Kind {
    Other = 1, KeyMatrix, Macro, ProfileBlock, DpiStages, CurrentDpiStage, ReportRate,
    LightingEffect, Colours, Options, RecoilData, ActiveKeyMatrix, ActiveProfile
};
Kind kindOf(const Write &write, bool is560);

// The "553" colours: the device takes them twice in a row, the same bytes.
bool takenTwiceInARow(const Write &write, bool is560);

// The key matrices and macros: the mouse changes them only when it is told.
// Everything else it may change by itself or take differently than sent:
// its DPI button and DPI functions move the current stage, the gun buttons
// switch the active key matrix, the profile buttons the active profile, and
// a "560" profile block carries what the device keeps for its profile
// besides what this program writes into it.
bool changedOnlyWhenTold(const Write &write, bool is560);

// What the mouse last took, per target, for the targets it changes only
// when told: a composite operation leaves out a write that would send the
// same bytes again. What is not known here is sent.
class Accepted
{
public:
    // Another family reads the command codes differently: all is forgotten.
    void setFamily(bool is560);
    // After a write transaction: the bytes of one the mouse took are kept,
    // a failed one leaves its target unknown (part of a block may have gone).
    void note(const Write &write, bool accepted);
    // The mouse took exactly these bytes for this target last.
    bool holds(const Write &write) const;
    void forget() { m_last.clear(); }

private:
    bool m_is560 = false;
    std::map<int, Write> m_last;
};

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
