/*
 * Manages one INI file per macro in a folder. Each operation that takes a name first runs it
 * through nameProblem, directly through refuse or through pathOf, so a refused name yields no path
 * and touches no file. Macro content is written through GuardedSettings, while import and export
 * copy whole files through safefile's capped read and whole write. load rebuilds a bounded action
 * list from whatever the file holds. rename and unbindFromProfiles walk the six scene profile
 * slots so that button bindings keep matching the macro files.
 */
#include "store/macrofiles.h"

#include "store/guardedsettings.h"
#include "store/safefile.h"
#include "store/settingsstores.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace macrofiles {

namespace {

// Appended to every macro name by pathOf, and counted in nameProblem's length check.
const QString suffix = QStringLiteral(".bin");
// The name list's filler: a macro of that name would drop out of a list of two.
const QString listFiller = QStringLiteral("listpadtoken");
// Longest file name most Linux file systems take, in bytes. The settings
// writer first writes a temporary copy named after the file plus 7 bytes.
constexpr int maxFileNameBytes = 255;
// With the ".bin" suffix, a name of 244 ASCII bytes needs 244 + 4 + 7 = 255 bytes and passes,
// while 245 bytes gives 256 and is refused.
constexpr int temporarySuffixBytes = 7;

// A value as the text it was written as. The INI reader turns an unquoted
// text with commas (a hand-edited "1,A") into a list of its parts.
QString textOf(const QVariant &value)
{
    // Joining restores the written text. For example, a hand-edited "1,A" that reads back as
    // ["1","A"] becomes "1,A" again, so it can be matched or parsed as one value.
    if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

// True, with a warning naming the operation and the problem, when the name is unusable, so callers
// can return at once.
bool refuse(const QString &operation, const QString &name)
{
    const QString problem = nameProblem(name);
    if (problem.isEmpty())
        return false;
    qWarning().noquote() << operation << "refused: the macro name" << problem;
    return true;
}

// Reads a file of at most maxFileBytes whole; false when it is larger or
// cannot be read.
bool readCapped(const QString &path, QByteArray &content, Failure &problem)
{
    switch (safefile::readCapped(path, maxFileBytes, content)) {
    case safefile::ReadResult::Ok:
        return true;
    case safefile::ReadResult::Missing:
        problem = Failure::Missing;
        return false;
    case safefile::ReadResult::TooLarge:
        problem = Failure::TooLarge;
        return false;
    }
    return false;
}

// safefile::writeWhole has already logged the path and reason; here only the failure kind is kept.
Failure writeWhole(const QString &path, const QByteArray &content)
{
    return safefile::writeWhole(path, content) ? Failure::None : Failure::WriteFailed;
}

// Checks one stored action; a delay beyond the editor's range is cut to it.
bool normaliseAction(QString &action)
{
    // Anchored so the whole action must be a type digit 0 to 4, a comma and at least one
    // character. DotMatchesEverything lets the info part hold line breaks; "5,A" and "1," do not
    // match.
    static const QRegularExpression form(QStringLiteral("^([0-4]),(.+)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = form.match(action);
    if (!match.hasMatch())
        return false;
    // Only delays (type 0) are checked further; key and button actions keep their info as written.
    if (match.captured(1) != QLatin1String("0"))
        return true;
    bool isNumber = false;
    // The delay is trimmed before parsing. For example, "0, 70000 " becomes "0,65535", while
    // "0,-5" and "0,abc" are rejected.
    const qlonglong ms = match.captured(2).trimmed().toLongLong(&isNumber);
    if (!isNumber || ms < 0)
        return false;
    action = QStringLiteral("0,%1").arg(qMin(ms, qlonglong(maxDelayMs)));
    return true;
}

}

// Returns the first rule the name breaks, as a phrase that follows "the macro name" in refuse's
// warning. The separator, leading-dot and ".." rules keep the path inside the folder.
QString nameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("is empty");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QStringLiteral("holds a folder separator");
    if (name.startsWith(QLatin1Char('.')))
        return QStringLiteral("begins with a dot");
    if (name.contains(QLatin1String("..")))
        return QStringLiteral("holds \"..\"");
    // Other_Control covers control characters such as tab and newline; any one of them refuses the
    // name.
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("holds a control character");
    }
    // Lone surrogates have no UTF-8 form, so such a name could not become a file name.
    if (!name.isValidUtf16())
        return QStringLiteral("is not valid text");
    if ((name + suffix).toUtf8().size() + temporarySuffixBytes > maxFileNameBytes)
        return QStringLiteral("is too long for a file name");
    // The same text the name lists append to a one-name list, so a macro with this name would be
    // dropped when the list is read.
    if (name == listFiller)
        return QStringLiteral("is reserved for the name list");
    return QString();
}

QString pathOf(const QString &name, const QString &folder)
{
    if (!isValidName(name))
        return QString();
    // For example, "fire" in the default folder gives "./modules/macro/fire.bin".
    return folder + QLatin1Char('/') + name + suffix;
}

bool exists(const QString &name, const QString &folder)
{
    const QString path = pathOf(name, folder);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool create(const QString &name, uint index, const QString &folder)
{
    if (refuse(QStringLiteral("Creating a macro"), name))
        return false;
    // The folder is made first so the settings file can be created in it.
    QDir().mkpath(folder);
    // The object is not deleted here; closeWhenSaved is the last call made on it.
    auto *file = new GuardedSettings(pathOf(name, folder));
    file->setValue(QStringLiteral("config/index"), index);
    file->setValue(QStringLiteral("config/total"), 0);
    file->setValue(QStringLiteral("config/repeat"), 1);
    file->setValue(QStringLiteral("config/did"), -1);
    file->closeWhenSaved();
    return true;
}

bool save(const QString &name, const QStringList &actions, const QVariant &repeat, const QString &folder)
{
    if (refuse(QStringLiteral("Saving a macro"), name))
        return false;
    // save never creates a file, so a new macro must go through create first.
    if (!exists(name, folder))
        return false;
    auto *file = new GuardedSettings(pathOf(name, folder));
    // Dropping the whole macro group first removes stale actions. For example, saving 3 actions
    // over 5 leaves no macro/3 or macro/4.
    file->remove(QStringLiteral("macro"));
    file->setValue(QStringLiteral("config/total"), actions.size());
    file->setValue(QStringLiteral("config/repeat"), repeat);
    for (int i = 0; i < actions.size(); ++i)
        file->setValue(QStringLiteral("macro/%1").arg(i), actions.at(i));
    file->closeWhenSaved();
    return true;
}

QStringList load(const QString &name, const QString &folder)
{
    if (refuse(QStringLiteral("Loading a macro"), name) || !exists(name, folder))
        return QStringList();
    const QString path = pathOf(name, folder);
    // The size is checked before QSettings parses anything, so an oversized file is never parsed.
    if (QFileInfo(path).size() > maxFileBytes) {
        qWarning().noquote() << "The macro file" << path << "is larger than" << maxFileBytes
                             << "bytes; it is not read";
        return QStringList();
    }

    const QSettings file(path, QSettings::IniFormat);
    bool isNumber = false;
    // Read as text so that hand-edited values work. A non-number or a negative total gives no
    // actions, and the result then holds only the repeat count.
    qlonglong total = textOf(file.value(QStringLiteral("config/total"), 0)).toLongLong(&isNumber);
    if (!isNumber || total < 0)
        total = 0;
    if (total > maxActions) {
        qWarning().noquote() << "The macro file" << path << "claims" << total
                             << "actions; only the first" << maxActions << "are read";
        total = maxActions;
    }

    QStringList result;
    int skipped = 0;
    int firstSkipped = -1;
    // For example, with total 5, macro/2 = "9,x" and macro/4 absent (read as empty text), three
    // actions are kept, skipped is 2 and firstSkipped is 2.
    for (int i = 0; i < int(total); ++i) {
        QString action = textOf(file.value(QStringLiteral("macro/%1").arg(i)));
        if (normaliseAction(action)) {
            result.append(action);
        } else if (skipped++ == 0) {
            firstSkipped = i;
        }
    }
    if (skipped > 0)
        qWarning().noquote() << "The macro file" << path << "holds" << skipped
                             << "action(s) that are not \"type,info\" with a type 0 to 4, first at"
                             << firstSkipped << "- left out";

    const qlonglong repeat = textOf(file.value(QStringLiteral("config/repeat"), 0)).toLongLong(&isNumber);
    // The repeat count is always the last item. It is clamped to 0 to 65535, with "70000" becoming
    // "65535"; a missing or non-numeric value gives "0".
    result.append(QString::number(isNumber ? qBound(qlonglong(0), repeat, qlonglong(maxRepeat)) : 0));
    return result;
}

bool remove(const QString &name, const QString &folder)
{
    if (refuse(QStringLiteral("Deleting a macro"), name) || !exists(name, folder))
        return false;
    return QFile::remove(pathOf(name, folder));
}

// Takes any path and checks no macro name. A file with a [config] section passes even if it holds
// no actions.
Failure checkMacroFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return Failure::Missing;
    if (info.size() > maxFileBytes)
        return Failure::TooLarge;
    const QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError || !file.childGroups().contains(QStringLiteral("config")))
        return Failure::NotAMacro;
    return Failure::None;
}

Failure importFile(const QString &source, const QString &name, const QString &folder)
{
    if (refuse(QStringLiteral("Importing a macro"), name))
        return Failure::BadName;
    // An existing macro is refused before the source is read, so an import never overwrites a
    // macro.
    if (exists(name, folder))
        return Failure::Exists;
    if (const Failure problem = checkMacroFile(source); problem != Failure::None) {
        qWarning().noquote() << "Not imported:" << source << "is not a macro file";
        return problem;
    }
    QByteArray content;
    // Stays None when readCapped returns true; otherwise readCapped fills in the reason.
    Failure problem = Failure::None;
    // Read once and checked by size again: the file may have changed since.
    if (!readCapped(source, content, problem))
        return problem;
    QDir().mkpath(folder);
    // The bytes are written as read, not re-parsed, so the new macro is byte for byte the source.
    return writeWhole(pathOf(name, folder), content);
}

Failure exportFile(const QString &name, const QString &target, const QString &folder)
{
    if (refuse(QStringLiteral("Exporting a macro"), name))
        return Failure::BadName;
    if (!exists(name, folder))
        return Failure::Missing;
    QByteArray content;
    Failure problem = Failure::None;
    if (!readCapped(pathOf(name, folder), content, problem))
        return problem;
    // The target path is chosen by the caller and is not checked by nameProblem.
    return writeWhole(target, content);
}

Failure rename(SettingsStores &stores, const QString &oldName, const QString &newName, const QString &folder)
{
    if (refuse(QStringLiteral("Renaming a macro"), oldName) || refuse(QStringLiteral("Renaming a macro"), newName))
        return Failure::BadName;
    if (!exists(oldName, folder))
        return Failure::Missing;
    const QString newPath = pathOf(newName, folder);
    // QFileInfo::exists is also true for a folder of that name, so that case is refused too.
    if (QFileInfo::exists(newPath))
        return Failure::Exists;
    if (!QFile::rename(pathOf(oldName, folder), newPath)) {
        qWarning().noquote() << "Could not rename the macro file of" << oldName << "to" << newPath;
        return Failure::WriteFailed;
    }
    // Only once the file has its new name do the profiles follow it.
    for (int slot = 0; slot < sceneProfileSlots; ++slot) {
        QSettings *profile = stores.profileStore(slot);
        profile->beginGroup(QStringLiteral("mouseMacroKey"));
        const QStringList keys = profile->childKeys();
        for (const QString &key : keys) {
            // Compared as text so that an entry the INI reader split at commas still matches.
            // Every key naming oldName is updated, not just the first.
            if (textOf(profile->value(key)) == oldName)
                profile->setValue(key, newName);
        }
        profile->endGroup();
    }
    return Failure::None;
}

void unbindFromProfiles(SettingsStores &stores, const QString &name)
{
    // No macro has such a name; an empty one would match unbound entries.
    if (refuse(QStringLiteral("Unbinding a macro"), name))
        return;
    for (int slot = 0; slot < sceneProfileSlots; ++slot) {
        QSettings *profile = stores.profileStore(slot);
        for (int button = 0; button < matrixEntries; ++button) {
            const QString key = QStringLiteral("mouseKeyMatrix/%1").arg(button);
            const QVariantList entry = profile->value(key).toList();
            // Only entries with at least three items and a first item of 4 are followed. Their
            // third item is the index whose mouseMacroKey entry holds the macro name.
            if (entry.size() < 3 || entry.at(0).toString().trimmed() != QLatin1String("4"))
                continue;
            bool isNumber = false;
            const int boundButton = entry.at(2).toString().trimmed().toInt(&isNumber);
            // An index outside 0 to 15 is skipped, so no key outside the matrix is looked up.
            if (!isNumber || boundButton < 0 || boundButton >= matrixEntries)
                continue;
            // For example, mouseKeyMatrix/5 = [4, x, 2] with mouseMacroKey/2 equal to the name
            // gets the defaults store's mouseKeyMatrix/5.
            if (textOf(profile->value(QStringLiteral("mouseMacroKey/%1").arg(boundButton))) != name)
                continue;
            const QVariant factory = stores.defaultsStore()->value(key);
            if (!factory.isValid()) {
                // Button and profile are shown counting from one, as a user sees them.
                qWarning().noquote() << "No factory entry" << key << "- button" << button + 1
                                     << "of profile" << slot + 1 << "keeps macro" << name;
                continue;
            }
            profile->setValue(key, factory);
        }
    }
}

}
