#pragma once

// Fixed pauses and limits of the HID transport, in one place. The device's
// firmware needs the pauses; they are not tuning knobs.
namespace marlo::timing {

inline constexpr int kBusyPollLimit = 255;            // polls of the transport-free flag
inline constexpr unsigned long kBusyPollMs = 8;       // sleep between two polls
inline constexpr unsigned long kSettleHalfMs = 64;    // the settle delay is two halves: 128 ms
inline constexpr unsigned long kOutputReportGapMs = 120;  // after every output report
inline constexpr unsigned long kCommandPauseMs = 8;   // after commands sent without settle delay
// An input report of a block read that does not come within this time ends
// the read transaction as failed, so a silent device cannot freeze the GUI thread.
inline constexpr int kBlockReadTimeoutMs = 1000;

} // namespace marlo::timing
