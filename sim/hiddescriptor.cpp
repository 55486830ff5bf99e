/*
 * Builds HID report descriptors from short items. A shared header opens an application collection
 * and sets byte-sized fields ranging 0..255. Each field then adds a report count, a usage and a
 * main item. The command interface gets an 8-byte feature report and output and input reports of
 * reportLength bytes; the event interface gets one 4-byte input report. Both close the collection
 * with a single end byte.
 */
#include "hiddescriptor.h"

namespace marlosim {

namespace {

// Short items with the smallest data size that holds the value.
void item(std::vector<uint8_t> &d, uint8_t tag, uint32_t value)
{
    // The low two bits of the prefix give the data size, and code 3 means four bytes. Data is
    // little-endian, so 0x1234 becomes tag|2, 0x34, 0x12.
    if (value <= 0xff) {
        d.insert(d.end(), {uint8_t(tag | 1), uint8_t(value)});
    } else if (value <= 0xffff) {
        d.insert(d.end(), {uint8_t(tag | 2), uint8_t(value), uint8_t(value >> 8)});
    } else {
        d.insert(d.end(), {uint8_t(tag | 3), uint8_t(value), uint8_t(value >> 8),
                           uint8_t(value >> 16), uint8_t(value >> 24)});
    }
}

constexpr uint8_t kUsagePage = 0x04, kUsage = 0x08, kCollection = 0xa0, kEndCollection = 0xc0;
constexpr uint8_t kLogicalMin = 0x14, kLogicalMax = 0x24, kReportSize = 0x74, kReportCount = 0x94;
constexpr uint8_t kInput = 0x80, kOutput = 0x90, kFeature = 0xb0;
constexpr uint32_t kApplication = 0x01, kDataVarAbs = 0x02;

void header(std::vector<uint8_t> &d, uint16_t usagePage, uint16_t usage)
{
    item(d, kUsagePage, usagePage);
    item(d, kUsage, usage);
    // kApplication is the collection type value that marks an application collection.
    item(d, kCollection, kApplication);
    item(d, kLogicalMin, 0);
    // Logical maximum 255 needs two bytes: a one-byte 0xff would read as -1.
    d.insert(d.end(), {uint8_t(kLogicalMax | 2), 0xff, 0x00});
    // Report size 8 bits stays in effect for every field that follows.
    item(d, kReportSize, 8);
}

// kDataVarAbs sets only the Variable bit, so each byte is a data, variable, absolute value.
void field(std::vector<uint8_t> &d, uint8_t main, uint32_t count, uint16_t usage)
{
    item(d, kReportCount, count);
    item(d, kUsage, usage);
    item(d, main, kDataVarAbs);
}

} // namespace

std::vector<uint8_t> commandInterfaceDescriptor(uint16_t usagePage, uint16_t usage, int reportLength)
{
    std::vector<uint8_t> d;
    header(d, usagePage, usage);
    field(d, kFeature, 8, 1);
    // A reportLength above 255 makes this count take two data bytes.
    field(d, kOutput, uint32_t(reportLength), 2);
    field(d, kInput, uint32_t(reportLength), 3);
    d.push_back(kEndCollection);
    return d;
}

std::vector<uint8_t> eventInterfaceDescriptor(uint16_t usagePage, uint16_t usage)
{
    std::vector<uint8_t> d;
    header(d, usagePage, usage);
    field(d, kInput, 4, 1);
    d.push_back(kEndCollection);
    return d;
}

} // namespace marlosim
