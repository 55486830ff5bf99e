#pragma once

#include <QtGlobal>

// The report cipher of command and reply reports: 8 bytes enciphered in place
// with an 8-byte key (only bytes 1..6 take part) and an 8-byte substitution
// table that must agree with the device's firmware.
namespace marlo {

inline constexpr char kDefaultCipherTable[] = "KiMbOrVa";

void encipherReport(uchar *p, const uchar *key, const uchar *table);
void decipherReport(uchar *p, const uchar *key, const uchar *table);

} // namespace marlo
