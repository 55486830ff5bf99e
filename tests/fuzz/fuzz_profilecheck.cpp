// The import check of profile files, on any bytes.
#include "store/profilefiles.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    profilefiles::checkProfileContent(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
