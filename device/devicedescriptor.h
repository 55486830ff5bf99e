#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// One device section of the application configuration plus the system paths
// of the interfaces that matched it on the last discovery.
struct DeviceDescriptor
{
    int type = -1;
    quint16 vid = 0;
    quint16 pid = 0;
    quint16 usagePage = 0;   // command interface
    quint16 usage = 0;
    quint16 usagePage2 = 0;  // event interface
    quint16 usage2 = 0;
    int reportLength = 32;   // payload bytes of one output or input report
    bool isEncode = false;   // command and reply reports are enciphered
    QString sCode = QStringLiteral("135792");
    // Substitution table of the report cipher; it must agree with the
    // device's firmware, so it is configurable per device section.
    QByteArray cipherTable = QByteArrayLiteral("KiMbOrVa");
    QString commandPath;     // empty: not attached, or unusable until rediscovery
    QString eventPath;
};

using DeviceList = std::vector<DeviceDescriptor>;

namespace marlo {

inline constexpr char kApConfigPath[] = "./modules/setting/apConfig.bin";

// A hostile deviceCount must not make discovery loop or allocate without end.
inline constexpr int kMaxDeviceSections = 64;
// Report lengths outside this range cannot be a HID report of this device
// and would make the block transfer loop forever (0) or allocate wildly.
inline constexpr int kMaxReportLength = 4096;
inline constexpr int kCipherTableSize = 8;

// Reads the device sections of the configuration file, paths left empty.
// A section whose vendor or product id, or one of its usage pairs, is
// missing, not hexadecimal or wider than 16 bits is left out with a warning,
// as is one with a zero vendor or product id: enumerating with such an id
// would list other makers' devices.
DeviceList readDeviceDescriptors(const QString &configPath = QString::fromLatin1(kApConfigPath));

// Fills both paths of the descriptor from the attached HID interfaces
// (hid_enumerate with the descriptor's vendor and product id). A zero vendor
// or product id matches nothing: it is never passed to the enumeration.
void matchDeviceInterfaces(DeviceDescriptor &descriptor);

// Reading and matching together: the list a device check works with.
DeviceList discoverDevices(const QString &configPath = QString::fromLatin1(kApConfigPath));

// Parsing rules of the configuration values, exposed for the tests.
// One to four hexadecimal digits, surrounding blanks ignored; false otherwise.
bool parseHex16(const QString &text, quint16 *value);
int parseHexInt(const QString &text, int absentDefault, bool present);

} // namespace marlo
