#pragma once

#include <QString>

// Every data path is relative to the program's folder, which is the current
// directory while the program runs.
namespace storepaths {
inline const QString appConfig = QStringLiteral("./modules/setting/apConfig.bin");
inline const QString appConfigFactory = QStringLiteral("./modules/setting/apConfigD.bin");
inline const QString profileDefaults = QStringLiteral("./modules/setting/pD.bin");
inline const QString nameLists = QStringLiteral("./modules/setting/name.bin");
constexpr int profileCount = 10;

// Slot i (0 ... 9) is the file p<i+1>.bin.
inline QString profile(int slot)
{
    return QStringLiteral("./modules/setting/p%1.bin").arg(slot + 1);
}
}
