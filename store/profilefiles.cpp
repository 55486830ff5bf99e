#include "store/profilefiles.h"

#include "store/guardedsettings.h"
#include "store/safefile.h"
#include "store/settingsstores.h"
#include "store/storepaths.h"

#include <QDebug>
#include <QSettings>
#include <QTemporaryFile>

namespace profilefiles {

namespace {

// The sections a profile file holds (the per-profile keys of every page).
const QStringList profileSections{
    QStringLiteral("mouse"),        QStringLiteral("mouseKeyMatrix"), QStringLiteral("mouseFwKeyMatrix"),
    QStringLiteral("mouseMacroKey"), QStringLiteral("XYSensitive"),   QStringLiteral("selectGun"),
};

Problem fromRead(safefile::ReadResult result)
{
    switch (result) {
    case safefile::ReadResult::Ok:
        return Problem::None;
    case safefile::ReadResult::Missing:
        return Problem::Missing;
    case safefile::ReadResult::TooLarge:
        return Problem::TooLarge;
    }
    return Problem::Missing;
}

bool refuseSlot(const SettingsStores &stores, int slot, const char *operation)
{
    if (stores.profileStore(slot))
        return false;
    qWarning().noquote() << operation << "refused: there is no profile slot" << slot << "(slots are 0 to"
                         << storepaths::profileCount - 1 << ")";
    return true;
}

// The slot's file as it is with the store's pending changes written.
Problem readSlot(SettingsStores &stores, int slot, QByteArray &content)
{
    GuardedSettings *store = stores.profileStore(slot);
    if (!store->flush()) {
        qWarning().noquote() << "Could not save the pending changes of" << store->fileName();
        return Problem::WriteFailed;
    }
    return fromRead(safefile::readCapped(store->fileName(), maxFileBytes, content));
}

Problem replace(SettingsStores &stores, int slot, const QByteArray &content)
{
    return stores.replaceProfile(slot, content) ? Problem::None : Problem::WriteFailed;
}

}

Problem checkProfileContent(const QByteArray &content)
{
    if (content.size() > maxFileBytes)
        return Problem::TooLarge;
    if (content.contains('\0'))
        return Problem::NotAProfile;
    // Parsed by the same reader the store uses, so what passes here reads
    // back the same way once it is a slot's file.
    QTemporaryFile scratch;
    if (!scratch.open() || scratch.write(content) != content.size() || !scratch.flush())
        return Problem::WriteFailed;
    const QSettings parsed(scratch.fileName(), QSettings::IniFormat);
    if (parsed.status() != QSettings::NoError)
        return Problem::NotAProfile;
    const QStringList sections = parsed.childGroups();
    if (!sections.contains(QStringLiteral("mouse")))
        return Problem::NotAProfile;
    for (const QString &section : sections) {
        if (!profileSections.contains(section))
            return Problem::NotAProfile;
    }
    // Keys outside any section ("General") belong to no profile either.
    if (!parsed.childKeys().isEmpty())
        return Problem::NotAProfile;
    return Problem::None;
}

Problem resetProfile(SettingsStores &stores, int slot)
{
    if (refuseSlot(stores, slot, "Resetting a profile"))
        return Problem::BadSlot;
    QByteArray defaults;
    const Problem problem = fromRead(safefile::readCapped(storepaths::profileDefaults, maxFileBytes, defaults));
    if (problem != Problem::None) {
        qWarning().noquote() << "Profile" << slot + 1 << "not reset: the defaults file"
                             << storepaths::profileDefaults << describe(problem);
        return problem;
    }
    return replace(stores, slot, defaults);
}

Problem importFile(SettingsStores &stores, int slot, const QString &source)
{
    if (refuseSlot(stores, slot, "Importing a profile"))
        return Problem::BadSlot;
    QByteArray content;
    Problem problem = fromRead(safefile::readCapped(source, maxFileBytes, content));
    if (problem == Problem::None)
        problem = checkProfileContent(content);
    if (problem != Problem::None) {
        qWarning().noquote() << "Not imported:" << source << describe(problem);
        return problem;
    }
    return replace(stores, slot, content);
}

Problem exportFile(SettingsStores &stores, int slot, const QString &target)
{
    if (refuseSlot(stores, slot, "Exporting a profile"))
        return Problem::BadSlot;
    QByteArray content;
    const Problem problem = readSlot(stores, slot, content);
    if (problem != Problem::None) {
        qWarning().noquote() << "Profile" << slot + 1 << "not exported:" << describe(problem);
        return problem;
    }
    return safefile::writeWhole(target, content) ? Problem::None : Problem::WriteFailed;
}

Problem copyProfile(SettingsStores &stores, int destination, int source)
{
    if (refuseSlot(stores, destination, "Copying a profile") || refuseSlot(stores, source, "Copying a profile"))
        return Problem::BadSlot;
    if (destination == source) {
        qWarning() << "Copying profile slot" << source << "onto itself: nothing to do";
        return Problem::None;
    }
    QByteArray content;
    const Problem problem = readSlot(stores, source, content);
    if (problem != Problem::None) {
        qWarning().noquote() << "Profile" << source + 1 << "not copied:" << describe(problem);
        return problem;
    }
    return replace(stores, destination, content);
}

QString describe(Problem problem)
{
    switch (problem) {
    case Problem::None:
        return QStringLiteral("- done");
    case Problem::Cancelled:
        return QStringLiteral("- cancelled");
    case Problem::BadSlot:
        return QStringLiteral("- no such profile slot");
    case Problem::NotAProfile:
        return QStringLiteral("is not a profile file (INI text with a [mouse] section and only profile sections)");
    case Problem::TooLarge:
        return QStringLiteral("is larger than %1 bytes").arg(maxFileBytes);
    case Problem::Missing:
        return QStringLiteral("does not exist or cannot be read");
    case Problem::WriteFailed:
        return QStringLiteral("- the file could not be written");
    }
    return QString();
}

}
