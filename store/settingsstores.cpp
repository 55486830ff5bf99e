#include "store/settingsstores.h"

#include "store/guardedsettings.h"
#include "store/storepaths.h"

#include <QDebug>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

SettingsStores::SettingsStores()
    : m_app(new GuardedSettings(storepaths::appConfig))
    , m_defaults(new GuardedSettings(storepaths::profileDefaults))
{
    for (int slot = 0; slot < storepaths::profileCount; ++slot)
        m_profiles.append(new GuardedSettings(storepaths::profile(slot)));
}

GuardedSettings *SettingsStores::profileStore(int slot) const
{
    return (slot >= 0 && slot < m_profiles.size()) ? m_profiles.at(slot) : nullptr;
}

bool SettingsStores::setCurrentProfile(int profile)
{
    if (!profileStore(profile)) {
        qWarning() << "Profile slot" << profile << "does not exist; staying on slot"
                   << m_currentProfile;
        return false;
    }
    m_currentProfile = profile;
    return true;
}

QVariant SettingsStores::getData(const QVariant &key, bool isRecovery) const
{
    const QSettings *store = isRecovery ? m_defaults : currentProfileStore();
    return store->value(key.toString());
}

QVariantList SettingsStores::getDataList(const QVariant &key, bool isRecovery) const
{
    // A single text converts to no list at all, which is what callers expect
    // of a key that holds one item written as plain text.
    const QVariant value = getData(key, isRecovery);
    return value.typeId() == QMetaType::QString ? QVariantList() : value.toList();
}

void SettingsStores::setData(const QVariant &key, const QVariant &data)
{
    currentProfileStore()->setValue(key.toString(), data);
}

void SettingsStores::setDataList(const QVariant &key, const QVariantList &dataList)
{
    currentProfileStore()->setValue(key.toString(), dataList);
}

QVariant SettingsStores::getGlobalData(const QVariant &key) const
{
    return m_app->value(key.toString());
}

void SettingsStores::setGlobalData(const QVariant &key, const QVariant &data)
{
    m_app->setValue(key.toString(), data);
}

void SettingsStores::resetApconfig()
{
    const QString path = m_app->fileName();
    // The old store goes first and at once: left alive, it would write its
    // pending changes over the factory copy when it is finally released.
    m_app->sync();
    const QDateTime replacedStamp = QFileInfo(path).lastModified();
    delete m_app;
    m_app = nullptr;

    QFile::remove(path);
    if (QFile::copy(storepaths::appConfigFactory, path)) {
        QFile copy(path);
        // The copy takes the source's permissions; the store must stay writable.
        copy.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                            | QFile::ReadOther);
        // Qt keeps the keys of a settings file it has read in a process-wide
        // cache and reads the file again only when its size or time stamp
        // changed. A copy of the same size written in the same millisecond
        // would go unnoticed, so the copy is stamped visibly later.
        if (copy.open(QIODevice::ReadWrite) && replacedStamp.isValid())
            copy.setFileTime(qMax(QDateTime::currentDateTime(), replacedStamp.addSecs(1)),
                             QFileDevice::FileModificationTime);
    } else {
        qWarning().noquote() << "Could not copy" << storepaths::appConfigFactory << "to" << path;
    }
    m_app = new GuardedSettings(storepaths::appConfig);
}
