#include "view/myqquickview.h"

#include "store/profilefiles.h"
#include "view/filedialogs.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcProfiles, "marlo.profiles", QtInfoMsg)

namespace {

const QString exchangeSuffix = QStringLiteral("pf");

}

void myQQuickView::resetProfile(int profile)
{
    m_profileFileProblem = int(profilefiles::resetProfile(m_stores, profile));
}

bool myQQuickView::loadProfile(int profile)
{
    // A slot that does not exist is refused before anything is asked.
    if (!m_stores.profileStore(profile)) {
        m_profileFileProblem = int(profilefiles::importFile(m_stores, profile, QString()));
        return false;
    }
    const QString source =
        filedialogs::askOpenFile(this, tr("Open File"), filedialogs::startFolder(), tr("Profile(*.pf)"));
    if (source.isEmpty()) {
        m_profileFileProblem = int(profilefiles::Problem::Cancelled);
        return false;
    }
    // Marks around the replacement, so a run killed in between can be told apart.
    qCDebug(lcProfiles) << "profile import into slot" << profile;
    m_profileFileProblem = int(profilefiles::importFile(m_stores, profile, source));
    const bool imported = m_profileFileProblem == int(profilefiles::Problem::None);
    qCDebug(lcProfiles) << "profile import into slot" << profile << (imported ? "done" : "refused");
    return imported;
}

void myQQuickView::saveProfile(int profile)
{
    if (!m_stores.profileStore(profile)) {
        m_profileFileProblem = int(profilefiles::exportFile(m_stores, profile, QString()));
        return;
    }
    const QString target = filedialogs::askSaveFile(this, tr("Save File"), filedialogs::startFolder(),
                                                    tr("Profile(*.pf)"), exchangeSuffix);
    if (target.isEmpty()) {
        m_profileFileProblem = int(profilefiles::Problem::Cancelled);
        return;
    }
    m_profileFileProblem = int(profilefiles::exportFile(m_stores, profile, target));
}

void myQQuickView::copyProfile(int destprofile, int srcprofile)
{
    m_profileFileProblem = int(profilefiles::copyProfile(m_stores, destprofile, srcprofile));
}
