#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The weapon records of the recoil editor, kept in gunData.bin: section
// [gunData], one key per weapon (its index in the editor's list, "0" ... "5")
// holding name, key, period, X, Y, times. The file is shipped; every
// operation opens it for the one call and does nothing when it is missing
// (it is never created here).
namespace gundata {

inline const QString defaultFile = QStringLiteral("./modules/gun/gunData.bin");
constexpr int weaponCount = 6;
constexpr int recordFields = 6;

// The weapon index a key of the scene names: 0 ... 5, or -1 with a warning.
int weaponIndex(const QVariant &index);

// gunData/<index> <- the six fields. False (nothing written) for a weapon
// index outside 0 ... 5, a record of another length, or a missing file.
bool save(const QVariant &index, const QVariantList &record, const QString &file = defaultFile);
// The list under gunData/<name>; empty when the file or the key is missing.
// At most recordFields items are returned.
QVariantList load(const QVariant &name, const QString &file = defaultFile);
// Every key of the section; empty when the file is missing.
QStringList keys(const QString &file = defaultFile);
// Type 0 removes gunData/<item 0>; type 1 removes gunData/<item 6> and sets
// gunData/<item 0> to items 1 ... 5. Keys must be plain names (no slash);
// anything else is refused with a warning.
bool modify(const QVariant &type, const QVariantList &items, const QString &file = defaultFile);

}
