#pragma once

#include "common/failure.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class SettingsStores;

// Macro files: one INI file per macro, named after the macro, in the macro
// folder. A macro name becomes a file name, so every operation first checks
// that the name cannot reach outside the folder; a refused name touches no
// file and the operation reports failure.
//
// File layout:  [config] index, total, repeat, did   [macro] 0 ... total-1
// Each action is "type,info": 0 delay (ms), 1/2 key down/up, 3/4 mouse
// button down/up (info = the key's or button's name).
namespace macrofiles {

inline const QString defaultFolder = QStringLiteral("./modules/macro");

// Exchange copies and imported files larger than this are not macros.
constexpr qint64 maxFileBytes = 1024 * 1024;
// A file claiming more actions is read up to this many: no editor list
// and no 128-byte block holds anywhere near as many.
constexpr int maxActions = 1000;
constexpr int maxDelayMs = 65535;
constexpr int maxRepeat = 65535;

// Why a name cannot be a macro name; empty when it can.
QString nameProblem(const QString &name);
inline bool isValidName(const QString &name) { return nameProblem(name).isEmpty(); }

// The file of a macro; empty for a refused name.
QString pathOf(const QString &name, const QString &folder = defaultFolder);
bool exists(const QString &name, const QString &folder = defaultFolder);

// Writes config/index, total 0, repeat 1, did -1 (other keys of an existing
// file stay). Creates the folder when it is missing.
bool create(const QString &name, uint index, const QString &folder = defaultFolder);
// Replaces the actions and the repeat count of an existing file; false and
// nothing written when the file does not exist.
bool save(const QString &name, const QStringList &actions, const QVariant &repeat,
          const QString &folder = defaultFolder);
// The actions, then the repeat count as text; empty when the file is missing,
// refused or larger than maxFileBytes. Actions that are not "type,info" with
// a known type are left out, each with a diagnostic line.
QStringList load(const QString &name, const QString &folder = defaultFolder);
bool remove(const QString &name, const QString &folder = defaultFolder);

// The operations below answer with the program's one failure list.
using marlo::Failure;

// Whether a file is a macro file: at most maxFileBytes, INI with a config
// section. Returns the reason when it is not.
Failure checkMacroFile(const QString &path);

// Copies an exchange file in as macro `name`. Refuses non-macro files and an
// existing target; writes through a temporary file, so a failure leaves no
// partial macro.
Failure importFile(const QString &source, const QString &name, const QString &folder = defaultFolder);
// Copies macro `name` out to `target`, replacing it only once the copy is
// complete.
Failure exportFile(const QString &name, const QString &target, const QString &folder = defaultFolder);

// Renames a macro: the file first, then every `mouseMacroKey/` entry naming
// it in profile slots 0 ... 5. Refused names, a missing old file or an
// existing new file change nothing.
Failure rename(SettingsStores &stores, const QString &oldName, const QString &newName,
               const QString &folder = defaultFolder);

// Gives every button bound to macro `name` in profile slots 0 ... 5 its
// factory entry from the defaults store. Neither the macro file nor the
// `mouseMacroKey/` entries change.
void unbindFromProfiles(SettingsStores &stores, const QString &name);

// Profile slots the scene uses, and the buttons of one key matrix.
constexpr int sceneProfileSlots = 6;
constexpr int matrixEntries = 16;

}
