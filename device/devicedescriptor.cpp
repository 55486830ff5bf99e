/*
 * Turns the INI-format configuration into DeviceDescriptor values and finds the HID interfaces
 * each one claims. readDeviceDescriptors reads common/deviceCount and then each section n under
 * the group "n/". It drops a section whose ids fail readIds, and for an unusable report length or
 * cipher table it warns and keeps the struct's default. matchDeviceInterfaces fills both paths
 * from an enumeration by vendor and product id, and discoverDevices runs the two steps in that
 * order.
 */
#include "device/devicedescriptor.h"

#include "device/hidapiguard.h"

#include <QDebug>
#include <QSettings>

#include <optional>

#include <hidapi/hidapi.h>

namespace marlo {

namespace {

// Decimal text as a 64-bit number, so values beyond int are not silently
// truncated into a plausible one.
qint64 decimalValue(const QVariant &value, bool *ok)
{
    // A QSettings integer is also read through its text, with surrounding blanks dropped: " 32 "
    // gives 32, and "32x" fails.
    return value.toString().trimmed().toLongLong(ok);
}

bool hexValue(const QString &text, quint64 *value)
{
    bool ok = false;
    *value = text.trimmed().toULongLong(&ok, 16);
    return ok;
}

} // namespace

bool parseHex16(const QString &text, quint16 *value)
{
    const QString digits = text.trimmed();
    // The length check comes before the digit loop: "10000" is refused for its width, and "-1" or
    // "0x1F" by the loop; *value is written only on success.
    if (digits.isEmpty() || digits.size() > 4)
        return false;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        const bool hexDigit = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (!hexDigit)
            return false;
    }
    *value = static_cast<quint16>(digits.toUInt(nullptr, 16));
    return true;
}

int parseHexInt(const QString &text, int absentDefault, bool present)
{
    if (!present)
        return absentDefault;
    quint64 value = 0;
    // A key that is present but not hexadecimal gives 0, not absentDefault.
    if (!hexValue(text, &value))
        return 0;
    // Only the low 32 bits are kept and read as a signed int: "FFFFFFFF" gives -1, and "100000000"
    // gives 0.
    return static_cast<int>(static_cast<quint32>(value & 0xFFFFFFFFu));
}

namespace {

// The six ids that decide which interfaces a section claims. A section
// without all of them, or with a zero vendor or product id, is left out:
// reading such a value as 0 would make discovery enumerate every HID device
// of the system and run the handshake on other makers' devices.
bool readIds(const QSettings &ini, const QString &prefix, int n, DeviceDescriptor &d)
{
    const struct {
        const char *key;
        quint16 DeviceDescriptor::*field;
        bool zeroAllowed;
    } ids[] = {
        {"vid", &DeviceDescriptor::vid, false},
        {"pid", &DeviceDescriptor::pid, false},
        {"usagePage", &DeviceDescriptor::usagePage, true},
        {"usage", &DeviceDescriptor::usage, true},
        {"usagePage2", &DeviceDescriptor::usagePage2, true},
        {"usage2", &DeviceDescriptor::usage2, true},
    };
    // The ids are checked in table order, and the first bad one ends the section, so the warning
    // names only that id; fields already written are discarded with the section.
    for (const auto &id : ids) {
        const QString key = prefix + QLatin1String(id.key);
        const QVariant value = ini.value(key);
        // "a, b" reads back as a list: not an id either.
        const bool isList = value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList;
        quint16 parsed = 0;
        const bool readable = !isList && parseHex16(value.toString(), &parsed);
        QString problem;
        // Presence is tested first, so a missing key is reported as missing rather than as an
        // unreadable value.
        if (!ini.contains(key))
            problem = QStringLiteral("is missing");
        else if (!readable)
            problem = QStringLiteral("\"%1\" is not a hexadecimal number of at most 16 bits").arg(value.toString());
        else if (parsed == 0 && !id.zeroAllowed)
            problem = QStringLiteral("is zero");
        if (!problem.isEmpty()) {
            qWarning().noquote() << QStringLiteral("apConfig: skipping device section %1: %2 %3")
                                        .arg(QString::number(n), QLatin1String(id.key), problem);
            return false;
        }
        d.*id.field = parsed;
    }
    return true;
}

std::optional<DeviceDescriptor> readSection(const QSettings &ini, int n)
{
    const QString prefix = QString::number(n) + QLatin1Char('/');
    auto text = [&](const char *name) { return ini.value(prefix + QLatin1String(name)).toString(); };

    DeviceDescriptor d;
    if (!readIds(ini, prefix, n, d))
        return std::nullopt;
    // The type is -1 when the key is absent, and 0 when it is present but not hexadecimal.
    d.type = parseHexInt(text("type"), -1, ini.contains(prefix + QLatin1String("type")));

    const QVariant length = ini.value(prefix + QLatin1String("reportLength"), 32);
    bool ok = false;
    const qint64 reportLength = decimalValue(length, &ok);
    // A value that is not decimal, or lies outside 1 to kMaxReportLength, keeps the struct's 32.
    if (ok && reportLength >= 1 && reportLength <= kMaxReportLength) {
        d.reportLength = int(reportLength);
    } else {
        qWarning().noquote() << "apConfig: section" << n << "reportLength" << length.toString()
                             << "is not a usable report length; using 32";
    }

    d.isEncode = ini.value(prefix + QLatin1String("isEncode"), false).toBool();
    d.sCode = ini.value(prefix + QLatin1String("sCode"), QStringLiteral("135792")).toString();

    const QString tableKey = prefix + QLatin1String("cipherTable");
    if (ini.contains(tableKey)) {
        const QString table = ini.value(tableKey).toString();
        // Only exactly kCipherTableSize characters replace the default table; any other length
        // keeps it.
        if (table.size() == kCipherTableSize)
            d.cipherTable = table.toLatin1();
        else
            qWarning().noquote() << "apConfig: section" << n
                                 << "cipherTable needs exactly 8 characters; using the default";
    }
    return d;
}

} // namespace

DeviceList readDeviceDescriptors(const QString &configPath)
{
    const QSettings ini(configPath, QSettings::IniFormat);
    const QVariant countValue = ini.value(QStringLiteral("common/deviceCount"), 0);
    bool ok = false;
    // An absent count reads as 0 through the default. A negative count or a non-number also gives
    // 0, and a count above kMaxDeviceSections is cut to that many, which also bounds the reserve
    // below.
    qint64 count = decimalValue(countValue, &ok);
    if (!ok) {
        if (!countValue.toString().isEmpty())
            qWarning().noquote() << "apConfig: deviceCount" << countValue.toString() << "is not a number; no devices";
        count = 0;
    } else if (count < 0) {
        qWarning().noquote() << "apConfig: deviceCount" << countValue.toString() << "is negative; no devices";
        count = 0;
    } else if (count > kMaxDeviceSections) {
        qWarning().noquote() << "apConfig: deviceCount" << countValue.toString() << "exceeds"
                             << kMaxDeviceSections << "sections; reading only those";
        count = kMaxDeviceSections;
    }

    DeviceList list;
    list.reserve(static_cast<size_t>(count));
    // Skipped sections leave no gap, so list positions need not equal section numbers: with
    // section 1 skipped, section 2 becomes entry 1.
    for (int n = 0; n < int(count); ++n) {
        if (std::optional<DeviceDescriptor> d = readSection(ini, n))
            list.push_back(std::move(*d));
    }
    return list;
}

void matchDeviceInterfaces(DeviceDescriptor &d)
{
    // Both paths are cleared first, so an interface that is no longer attached leaves its path
    // empty after the enumeration.
    d.commandPath.clear();
    d.eventPath.clear();
    // hid_enumerate takes 0 as "any": every HID device of the system.
    if (d.vid == 0 || d.pid == 0)
        return;
    hid_device_info *all = hidapiguard::enumerate(d.vid, d.pid);
    for (hid_device_info *i = all; i; i = i->next) {
        // A later match overwrites an earlier one; one interface may fill both.
        if (i->usage_page == d.usagePage && i->usage == d.usage)
            d.commandPath = QString::fromLatin1(i->path);
        if (i->usage_page == d.usagePage2 && i->usage == d.usage2)
            d.eventPath = QString::fromLatin1(i->path);
    }
    // The enumeration is released after the loop; the paths were copied into QStrings and do not
    // point into it.
    hidapiguard::freeEnumeration(all);
}

DeviceList discoverDevices(const QString &configPath)
{
    DeviceList list = readDeviceDescriptors(configPath);
    for (DeviceDescriptor &d : list)
        matchDeviceInterfaces(d);
    return list;
}

} // namespace marlo
