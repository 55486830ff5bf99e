#include "store/settingsstores.h"

#include "store/guardedsettings.h"
#include "store/listbounds.h"
#include "store/safefile.h"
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

SettingsStores::~SettingsStores()
{
    QList<GuardedSettings *> stores = m_profiles;
    stores << m_app << m_defaults;
    for (GuardedSettings *store : std::as_const(stores)) {
        // A store whose write failed has nothing left for Qt to write when
        // destroyed; one held back for lack of room has.
        if (store && (store->flush() || !store->isHeldBack()))
            delete store;
    }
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
    const QString name = key.toString();
    return listbounds::bounded(store->value(name), name, store->fileName());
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
    const QString name = key.toString();
    return listbounds::bounded(m_app->value(name), name, m_app->fileName());
}

void SettingsStores::setGlobalData(const QVariant &key, const QVariant &data)
{
    m_app->setValue(key.toString(), data);
}

void SettingsStores::resetApconfig()
{
    QByteArray factory;
    // The factory file is shipped; anything past the cap is not it.
    constexpr qint64 factoryCap = 1024 * 1024;
    if (safefile::readCapped(storepaths::appConfigFactory, factoryCap, factory) != safefile::ReadResult::Ok) {
        qWarning().noquote() << "Could not read" << storepaths::appConfigFactory
                             << "- the application settings stay as they are";
        return;
    }
    replaceStoreFile(m_app, factory);
}

bool SettingsStores::replaceProfile(int slot, const QByteArray &content)
{
    if (!profileStore(slot)) {
        qWarning() << "Profile slot" << slot << "does not exist; slots are 0 to" << storepaths::profileCount - 1;
        return false;
    }
    return replaceStoreFile(m_profiles[slot], content);
}

bool SettingsStores::replaceStoreFile(GuardedSettings *&store, const QByteArray &content)
{
    const QString path = store->fileName();
    // Pending changes of the old store must reach its own file now: written
    // later they would land in the new file.
    if (!store->flush()) {
        qWarning().noquote() << "Could not save the pending changes of" << path << "- it is not replaced";
        return false;
    }
    const QDateTime replacedStamp = QFileInfo(path).lastModified();
    if (!safefile::writeWhole(path, content))
        return false;
    // Qt keeps the keys of a settings file it has read in a process-wide
    // cache and reads the file again only when its size or time stamp
    // changed. A new file of the same size written in the same millisecond
    // would go unnoticed, so it is stamped visibly later.
    QFile written(path);
    if (replacedStamp.isValid() && written.open(QIODevice::ReadWrite))
        written.setFileTime(qMax(QDateTime::currentDateTime(), replacedStamp.addSecs(1)),
                            QFileDevice::FileModificationTime);
    written.close();
    delete store;
    store = new GuardedSettings(path);
    return true;
}
