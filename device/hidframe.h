#pragma once

#include <QtGlobal>

#include <array>

// Framing of the 9-byte feature reports and of data blocks carried in
// output/input reports.
namespace marlo {

inline constexpr int kCommandReportSize = 9;   // report ID, code, 6 parameters, checksum
inline constexpr int kDataBlockSize = 512;

using CommandParams = std::array<uchar, 6>;

// Bitwise NOT of the 8-bit sum of seven bytes (command code and parameters).
uchar reportChecksum(const uchar *codeAndParams);

// report[0] = 0 (report ID), report[1] = code, report[2..7] = params,
// report[8] = checksum of bytes 1..7.
void buildCommandReport(uchar *report, uchar code, const CommandParams &params);

// Bytes of the block carried by one output or input report.
int blockChunkSize(int dataLen, int reportLength);

} // namespace marlo
