// The report cipher: deciphering an enciphered report gives it back, for any
// report, key and table.
#include "device/reportcipher.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 24)
        return 0;
    uchar report[8], key[8], table[8];
    std::memcpy(report, data, 8);
    std::memcpy(key, data + 8, 8);
    std::memcpy(table, data + 16, 8);
    uchar work[8];
    std::memcpy(work, report, 8);
    marlo::encipherReport(work, key, table);
    marlo::decipherReport(work, key, table);
    if (std::memcmp(work, report, 8) != 0)
        std::abort();
    // And the other way round: a reply deciphers to something that enciphers back.
    std::memcpy(work, report, 8);
    marlo::decipherReport(work, key, table);
    marlo::encipherReport(work, key, table);
    if (std::memcmp(work, report, 8) != 0)
        std::abort();
    return 0;
}
