#include "view/myqquickview.h"

#include "store/profilefiles.h"
#include "view/filedialogs.h"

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
    m_profileFileProblem = int(profilefiles::importFile(m_stores, profile, source));
    return m_profileFileProblem == int(profilefiles::Problem::None);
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
