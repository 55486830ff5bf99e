#include "view/myqquickview.h"

#include "store/profilefiles.h"
#include "store/safefile.h"
#include "view/filedialogs.h"

#include <QFileInfo>

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcProfiles, "marlo.profiles", QtInfoMsg)

namespace {

const QString exchangeSuffix = QStringLiteral("pf");

// A file's base name as a profile name: without characters a list row
// cannot show (line breaks, control characters).
QString profileNameOf(const QString &path)
{
    QString name = QFileInfo(path).completeBaseName();
    name.removeIf([](QChar c) { return !c.isPrint(); });
    return name;
}

}

void myQQuickView::noteProfileProblem(marlo::Failure problem)
{
    m_profileFileProblem = problem;
    m_profileFileFailure =
        problem == marlo::Failure::WriteFailed ? safefile::lastWriteFailure() : QString();
}

bool myQQuickView::resetProfile(int profile)
{
    noteProfileProblem(profilefiles::resetProfile(m_stores, profile));
    return m_profileFileProblem == marlo::Failure::None;
}

QString myQQuickView::loadProfile(int profile)
{
    // A slot that does not exist is refused before anything is asked.
    if (!m_stores.profileStore(profile))
        return importProfileFile(profile, QString());
    const QString source =
        filedialogs::askOpenFile(this, tr("Open File"), filedialogs::startFolder(), tr("Profile(*.pf)"));
    if (source.isEmpty()) {
        noteProfileProblem(marlo::Failure::Cancelled);
        return QString();
    }
    return importProfileFile(profile, source);
}

QString myQQuickView::importProfileFile(int profile, const QString &source)
{
    // Marks around the replacement, so a run killed in between can be told apart.
    qCDebug(lcProfiles) << "profile import into slot" << profile;
    noteProfileProblem(profilefiles::importFile(m_stores, profile, source));
    const bool imported = m_profileFileProblem == marlo::Failure::None;
    qCDebug(lcProfiles) << "profile import into slot" << profile << (imported ? "done" : "refused");
    if (!imported)
        return QString();
    // The scene names the new entry after the file; a name it cannot show
    // still makes an entry.
    const QString name = profileNameOf(source);
    return name.isEmpty() ? QStringLiteral(" ") : name;
}

QString myQQuickView::saveProfile(int profile)
{
    if (!m_stores.profileStore(profile))
        return exportProfileFile(profile, QString());
    const QString target = filedialogs::askSaveFile(this, tr("Save File"), filedialogs::startFolder(),
                                                    tr("Profile(*.pf)"), exchangeSuffix);
    if (target.isEmpty()) {
        noteProfileProblem(marlo::Failure::Cancelled);
        return QString();
    }
    return exportProfileFile(profile, target);
}

QString myQQuickView::exportProfileFile(int profile, const QString &target)
{
    noteProfileProblem(profilefiles::exportFile(m_stores, profile, target));
    return m_profileFileProblem == marlo::Failure::None ? target : QString();
}

void myQQuickView::copyProfile(int destprofile, int srcprofile)
{
    noteProfileProblem(profilefiles::copyProfile(m_stores, destprofile, srcprofile));
}
