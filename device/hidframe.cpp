/*
 * Frames the command feature reports and sizes the block pieces carried per output or input
 * report.
 */
#include "device/hidframe.h"

#include <algorithm>

namespace marlo {

uchar reportChecksum(const uchar *codeAndParams)
{
    uchar sum = 0;
    // The sum wraps modulo 256; for code 0x01 and six zero parameters it is 0x01, giving checksum
    // 0xFE.
    for (int i = 0; i < 7; ++i)
        sum = static_cast<uchar>(sum + codeAndParams[i]);
    return static_cast<uchar>(~sum);
}

void buildCommandReport(uchar *report, uchar code, const CommandParams &params)
{
    report[0] = 0x00;
    report[1] = code;
    std::copy(params.begin(), params.end(), report + 2);
    report[8] = reportChecksum(report + 1);
}

int blockChunkSize(int dataLen, int reportLength)
{
    return std::min(dataLen, reportLength);
}

} // namespace marlo
