// The device sections of the application configuration, read from any bytes.
#include "device/devicedescriptor.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::silenceDiagnostics();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString suffix = QStringLiteral(".bin");
    const QString name = fuzzsupport::writeInput(QStringLiteral("apConfig"), suffix, data, size);
    const DeviceList list = marlo::readDeviceDescriptors(fuzzsupport::pathOf(name, suffix));
    if (list.size() > size_t(marlo::kMaxDeviceSections))
        std::abort();
    for (const DeviceDescriptor &d : list) {
        if (d.reportLength < 1 || d.reportLength > marlo::kMaxReportLength)
            std::abort();
        if (d.cipherTable.size() != marlo::kCipherTableSize)
            std::abort();
        if (!d.commandPath.isEmpty() || !d.eventPath.isEmpty())
            std::abort();
        if (d.vid == 0 || d.pid == 0) // would enumerate every HID device
            std::abort();
    }
    // The hexadecimal fields on their own, from the same bytes as text.
    quint16 value = 0;
    if (!marlo::parseHex16(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)),
                           &value)
        && value != 0)
        std::abort(); // a refused text leaves no value behind
    fuzzsupport::removeInput(name, suffix);
    return 0;
}
