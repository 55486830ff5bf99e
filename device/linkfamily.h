#pragma once

class Hid_Thread;

// What the device link itself does differently per firmware family. The
// view's family factory hands the link the entry of the family it picked
// (view/devicefamily.cpp); each family's entry is defined beside its command
// slots (commands553.cpp, commands560.cpp).
struct LinkFamily
{
    // Sets the device's option bit that makes it report DPI switches on its
    // event interface (read-modify-write); whether the mouse took the write.
    bool (*enableEventReports)(Hid_Thread &link);
    // Whether the command codes a transfer batch reads are this family's
    // "560" codes (profile blocks, profile-indexed commands).
    bool batchReads560Codes;
};

namespace linkfamily {
extern const LinkFamily f553;
extern const LinkFamily f560;
} // namespace linkfamily
