#pragma once

#include "common/failure.h"

#include <QByteArray>
#include <QString>

class SettingsStores;

// Whole-profile operations on the ten slots: reset from the defaults file,
// import and export of exchange copies (*.pf, the slot's INI file byte for
// byte), and copying one slot onto another. A slot's file is only ever
// replaced whole, through a temporary file beside it, so it always holds
// either its old or its new content; a refused or failed operation changes
// nothing.
namespace profilefiles {

// No profile comes near this; a larger file is not read.
constexpr qint64 maxFileBytes = 1024 * 1024;

// The operations below answer with the program's one failure list.
using marlo::Failure;

// Whether bytes are a profile: at most maxFileBytes of INI text (no NUL
// bytes) that parses, with the [mouse] section, and no section that a
// profile does not have.
Failure checkProfileContent(const QByteArray &content);

// Slot `slot` gets the content of the defaults file pD.bin.
Failure resetProfile(SettingsStores &stores, int slot);
// Slot `slot` gets the content of the file `source`, once it passed the check.
Failure importFile(SettingsStores &stores, int slot, const QString &source);
// Writes slot `slot`'s file, pending changes included, to `target`; the
// target is replaced only once the copy is complete.
Failure exportFile(SettingsStores &stores, int slot, const QString &target);
// Slot `destination` gets slot `source`'s file, pending changes included.
Failure copyProfile(SettingsStores &stores, int destination, int source);

// A line for the diagnostic output.
QString describe(Failure problem);

}
