/*
 * Whole-slot operations on the profile files that SettingsStores holds. Each entry point first
 * checks its slots through refuseSlot, then gets bytes from the defaults file, an import source,
 * or a slot's flushed file via readSlot. It hands those bytes to the store's replaceProfile;
 * export alone writes through safefile instead. Imported bytes must first pass
 * checkProfileContent, which parses them with the INI reader the store uses. Results are
 * marlo::Failure values, and describe turns each into a phrase for the warnings.
 */
#include "store/profilefiles.h"

#include "store/guardedsettings.h"
#include "store/safefile.h"
#include "store/settingsstores.h"
#include "store/storepaths.h"

#include <QDebug>
#include <QMetaEnum>
#include <QSettings>
#include <QTemporaryFile>

namespace profilefiles {

namespace {

// The sections a profile file holds (the per-profile keys of every page).
const QStringList profileSections{
    QStringLiteral("mouse"),        QStringLiteral("mouseKeyMatrix"), QStringLiteral("mouseFwKeyMatrix"),
    QStringLiteral("mouseMacroKey"), QStringLiteral("XYSensitive"),   QStringLiteral("selectGun"),
};

// A result not listed here maps to Missing.
Failure fromRead(safefile::ReadResult result)
{
    switch (result) {
    case safefile::ReadResult::Ok:
        return Failure::None;
    case safefile::ReadResult::Missing:
        return Failure::Missing;
    case safefile::ReadResult::TooLarge:
        return Failure::TooLarge;
    }
    return Failure::Missing;
}

// A slot counts as existing when the stores return a non-null store for it; otherwise the
// operation is refused with a warning.
bool refuseSlot(const SettingsStores &stores, int slot, const char *operation)
{
    if (stores.profileStore(slot))
        return false;
    qWarning().noquote() << operation << "refused: there is no profile slot" << slot << "(slots are 0 to"
                         << storepaths::profileCount - 1 << ")";
    return true;
}

// The slot's file as it is with the store's pending changes written.
Failure readSlot(SettingsStores &stores, int slot, QByteArray &content)
{
    GuardedSettings *store = stores.profileStore(slot);
    // Flushing first makes the bytes read include changes still held in memory. If the flush
    // fails, nothing is read, so no copy or export carries content older than the store.
    if (!store->flush()) {
        qWarning().noquote() << "Could not save the pending changes of" << store->fileName();
        return Failure::WriteFailed;
    }
    return fromRead(safefile::readCapped(store->fileName(), maxFileBytes, content));
}

Failure replace(SettingsStores &stores, int slot, const QByteArray &content)
{
    return stores.replaceProfile(slot, content) ? Failure::None : Failure::WriteFailed;
}

}

Failure checkProfileContent(const QByteArray &content)
{
    if (content.size() > maxFileBytes)
        return Failure::TooLarge;
    // A NUL byte marks binary content, which is refused before any temporary file is written.
    if (content.contains('\0'))
        return Failure::NotAProfile;
    // Parsed by the same reader the store uses, so what passes here reads
    // back the same way once it is a slot's file.
    QTemporaryFile scratch;
    // The flush puts every byte on disk before QSettings opens the file by name. A scratch-file
    // failure is reported as WriteFailed rather than NotAProfile, and the temporary file is
    // removed when scratch goes out of scope.
    if (!scratch.open() || scratch.write(content) != content.size() || !scratch.flush())
        return Failure::WriteFailed;
    const QSettings parsed(scratch.fileName(), QSettings::IniFormat);
    if (parsed.status() != QSettings::NoError)
        return Failure::NotAProfile;
    const QStringList sections = parsed.childGroups();
    // [mouse] is required, and every other section must be a profile section. For example, a file
    // with [mouse] and [macro] is refused.
    if (!sections.contains(QStringLiteral("mouse")))
        return Failure::NotAProfile;
    for (const QString &section : sections) {
        if (!profileSections.contains(section))
            return Failure::NotAProfile;
    }
    // Keys outside any section ("General") belong to no profile either.
    if (!parsed.childKeys().isEmpty())
        return Failure::NotAProfile;
    return Failure::None;
}

Failure resetProfile(SettingsStores &stores, int slot)
{
    if (refuseSlot(stores, slot, "Resetting a profile"))
        return Failure::BadSlot;
    QByteArray defaults;
    const Failure problem = fromRead(safefile::readCapped(storepaths::profileDefaults, maxFileBytes, defaults));
    if (problem != Failure::None) {
        // describe's phrase follows the file name, giving for example "... the defaults file
        // <path> does not exist or cannot be read".
        qWarning().noquote() << "Profile" << slot + 1 << "not reset: the defaults file"
                             << storepaths::profileDefaults << describe(problem);
        return problem;
    }
    return replace(stores, slot, defaults);
}

Failure importFile(SettingsStores &stores, int slot, const QString &source)
{
    if (refuseSlot(stores, slot, "Importing a profile"))
        return Failure::BadSlot;
    QByteArray content;
    Failure problem = fromRead(safefile::readCapped(source, maxFileBytes, content));
    // Only bytes that were read in full are checked. Imports are parsed, while the defaults file
    // in resetProfile is taken as it is.
    if (problem == Failure::None)
        problem = checkProfileContent(content);
    if (problem != Failure::None) {
        qWarning().noquote() << "Not imported:" << source << describe(problem);
        return problem;
    }
    return replace(stores, slot, content);
}

Failure exportFile(SettingsStores &stores, int slot, const QString &target)
{
    if (refuseSlot(stores, slot, "Exporting a profile"))
        return Failure::BadSlot;
    QByteArray content;
    const Failure problem = readSlot(stores, slot, content);
    if (problem != Failure::None) {
        qWarning().noquote() << "Profile" << slot + 1 << "not exported:" << describe(problem);
        return problem;
    }
    return safefile::writeWhole(target, content) ? Failure::None : Failure::WriteFailed;
}

Failure copyProfile(SettingsStores &stores, int destination, int source)
{
    if (refuseSlot(stores, destination, "Copying a profile") || refuseSlot(stores, source, "Copying a profile"))
        return Failure::BadSlot;
    // Checked only after both slots exist. Nothing is flushed or written.
    if (destination == source) {
        qWarning() << "Copying profile slot" << source << "onto itself: nothing to do";
        return Failure::None;
    }
    QByteArray content;
    const Failure problem = readSlot(stores, source, content);
    if (problem != Failure::None) {
        qWarning().noquote() << "Profile" << source + 1 << "not copied:" << describe(problem);
        return problem;
    }
    // The source slot's bytes go over without checkProfileContent.
    return replace(stores, destination, content);
}

// Most phrases read after a file name or a profile number in a warning; the dash-led ones read
// after the operation's words.
QString describe(Failure problem)
{
    switch (problem) {
    case Failure::None:
        return QStringLiteral("- done");
    case Failure::Cancelled:
        return QStringLiteral("- cancelled");
    case Failure::BadSlot:
        return QStringLiteral("- no such profile slot");
    case Failure::NotAProfile:
        return QStringLiteral("is not a profile file (INI text with a [mouse] section and only profile sections)");
    case Failure::TooLarge:
        return QStringLiteral("is larger than %1 bytes").arg(maxFileBytes);
    case Failure::Missing:
        return QStringLiteral("does not exist or cannot be read");
    case Failure::WriteFailed:
        return QStringLiteral("- the file could not be written");
    default:
        // Failures of other operations: no profile operation gives them.
        return QStringLiteral("- %1").arg(QLatin1String(QMetaEnum::fromType<Failure>().valueToKey(int(problem))));
    }
}

}
