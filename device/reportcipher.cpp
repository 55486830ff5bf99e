/*
 * Scrambles an 8-byte report in place and undoes it. encipherReport swaps byte pairs, XORs bytes 1
 * to 6 with the key, rotates the whole report left by 3 bits as one big-endian 64-bit number, then
 * adds each nibble-swapped table byte. decipherReport applies the inverse of each step in reverse
 * order. p, key and table each need 8 readable bytes.
 */
#include "device/reportcipher.h"

#include <utility>

namespace marlo {

namespace {

uchar swapNibbles(uchar x) { return static_cast<uchar>((x << 4) | (x >> 4)); }

void exchangePairs(uchar *p)
{
    std::swap(p[0], p[5]);
    std::swap(p[1], p[4]);
    std::swap(p[2], p[7]);
    std::swap(p[3], p[6]);
}

void mixKey(uchar *p, const uchar *key)
{
    for (int i = 1; i <= 6; ++i)
        p[i] ^= key[i];
}

quint64 load(const uchar *p)
{
    quint64 v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | p[i];   // p[0] is the most significant byte
    return v;
}

void store(uchar *p, quint64 v)
{
    for (int i = 7; i >= 0; --i) {
        p[i] = static_cast<uchar>(v & 0xFF);
        v >>= 8;
    }
}

} // namespace

void encipherReport(uchar *p, const uchar *key, const uchar *table)
{
    exchangePairs(p);
    mixKey(p, key);
    const quint64 v = load(p);
    // The top 3 bits of p[0] wrap into the low bits of p[7]: a report 80 00 00 00 00 00 00 00
    // becomes 00 00 00 00 00 00 00 04.
    store(p, (v << 3) | (v >> 61));
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<uchar>(p[i] + swapNibbles(static_cast<uchar>(table[i])));
}

void decipherReport(uchar *p, const uchar *key, const uchar *table)
{
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<uchar>(p[i] - swapNibbles(static_cast<uchar>(table[i])));
    const quint64 v = load(p);
    store(p, (v >> 3) | (v << 61));
    mixKey(p, key);
    exchangePairs(p);
}

} // namespace marlo
