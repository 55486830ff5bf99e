#pragma once

#include "store/storepaths.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The ordered name lists of macros, weapons and profiles, kept in name.bin.
// Each call opens the file, does its work and closes it again, so the file is
// up to date when the call returns.
//
// List type -> key:  0 macro/macroName,  1 gun/gunName,
//                    2 profile/profileName,  3 gun/selectGun.
namespace namelists {

// Appended to a list of one name: the INI format writes a one-item list like a
// plain text, which would read back as no list at all.
inline const QString filler = QStringLiteral("listpadtoken");

// The key of a list type; empty for anything but 0 ... 3.
QString keyOf(const QVariant &type);

// The most names a list keeps when read: the macro editor holds at most 100
// macros and the scene at most six profiles; the two weapon lists, which no
// page reads, get the macro list's bound.
constexpr int maxMacroNames = 100;
constexpr int maxProfileNames = 6;
int maxNames(const QVariant &type);

// Replaces list `type` with `nameList`; an empty list removes the key. An
// unknown type stores nothing. Always true, as the scene expects.
bool updataNameList(const QVariant &type, const QStringList &nameList,
                    const QString &fileName = storepaths::nameLists);

// List `type` as stored, filler included; empty when the key is absent, holds
// a single text, or the type is unknown. A longer list than maxNames(type) is
// cut to that length, with a warning.
QVariantList getNameList(const QVariant &type, const QString &fileName = storepaths::nameLists);

}
