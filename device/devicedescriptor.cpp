#include "device/devicedescriptor.h"

#include "device/hidapiguard.h"

#include <QDebug>
#include <QSettings>

#include <hidapi/hidapi.h>

namespace marlo {

namespace {

// Decimal text as a 64-bit number, so values beyond int are not silently
// truncated into a plausible one.
qint64 decimalValue(const QVariant &value, bool *ok)
{
    return value.toString().trimmed().toLongLong(ok);
}

bool hexValue(const QString &text, quint64 *value)
{
    bool ok = false;
    *value = text.trimmed().toULongLong(&ok, 16);
    return ok;
}

} // namespace

quint16 parseHex16(const QString &text)
{
    quint64 value = 0;
    if (!hexValue(text, &value))
        return 0;
    return static_cast<quint16>(value & 0xFFFF);
}

int parseHexInt(const QString &text, int absentDefault, bool present)
{
    if (!present)
        return absentDefault;
    quint64 value = 0;
    if (!hexValue(text, &value))
        return 0;
    return static_cast<int>(static_cast<quint32>(value & 0xFFFFFFFFu));
}

namespace {

DeviceDescriptor readSection(const QSettings &ini, int n)
{
    const QString prefix = QString::number(n) + QLatin1Char('/');
    auto text = [&](const char *name) { return ini.value(prefix + QLatin1String(name)).toString(); };

    DeviceDescriptor d;
    d.type = parseHexInt(text("type"), -1, ini.contains(prefix + QLatin1String("type")));
    d.vid = parseHex16(text("vid"));
    d.pid = parseHex16(text("pid"));
    d.usagePage = parseHex16(text("usagePage"));
    d.usage = parseHex16(text("usage"));
    d.usagePage2 = parseHex16(text("usagePage2"));
    d.usage2 = parseHex16(text("usage2"));

    const QVariant length = ini.value(prefix + QLatin1String("reportLength"), 32);
    bool ok = false;
    const qint64 reportLength = decimalValue(length, &ok);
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
    for (int n = 0; n < int(count); ++n)
        list.push_back(readSection(ini, n));
    return list;
}

void matchDeviceInterfaces(DeviceDescriptor &d)
{
    d.commandPath.clear();
    d.eventPath.clear();
    hid_device_info *all = hidapiguard::enumerate(d.vid, d.pid);
    for (hid_device_info *i = all; i; i = i->next) {
        // A later match overwrites an earlier one; one interface may fill both.
        if (i->usage_page == d.usagePage && i->usage == d.usage)
            d.commandPath = QString::fromLatin1(i->path);
        if (i->usage_page == d.usagePage2 && i->usage == d.usage2)
            d.eventPath = QString::fromLatin1(i->path);
    }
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
