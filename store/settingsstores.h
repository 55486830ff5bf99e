#pragma once

#include <QList>
#include <QVariant>

class GuardedSettings;

// The twelve long-lived INI stores: the application store (apConfig.bin), the
// profile defaults (pD.bin) and the ten profile slots (p1.bin ... p10.bin),
// with the generic key access the scene uses. Paths are relative to the
// current directory, which is the program's folder.
class SettingsStores
{
public:
    SettingsStores();
    SettingsStores(const SettingsStores &) = delete;
    SettingsStores &operator=(const SettingsStores &) = delete;
    // Releases the stores once their changes are on disk; a store that cannot
    // write for lack of room is left to process end, since destroying it
    // would let Qt write its file unchecked.
    ~SettingsStores();

    // Per-profile keys: the current slot's store, or pD.bin when isRecovery.
    QVariant getData(const QVariant &key, bool isRecovery) const;
    // The stored value as a list; empty when absent or a single text.
    QVariantList getDataList(const QVariant &key, bool isRecovery) const;
    void setData(const QVariant &key, const QVariant &data);
    void setDataList(const QVariant &key, const QVariantList &dataList);

    QVariant getGlobalData(const QVariant &key) const;
    void setGlobalData(const QVariant &key, const QVariant &data);

    // Puts apConfigD.bin in place of apConfig.bin and reopens the store. When
    // the factory file cannot be read or the copy cannot be written, the
    // application store and its file stay as they were.
    void resetApconfig();

    // Replaces the file of profile slot 0 ... 9 with `content` and reopens its
    // store, which reads the new values at once. The store's own pending
    // changes are written first, so none of them can reach the new file
    // later. False, with a diagnostic line, when the slot does not exist or
    // the file cannot be replaced; the slot's file and store then stay as
    // they were.
    bool replaceProfile(int slot, const QByteArray &content);

    int currentProfile() const { return m_currentProfile; }
    // Slots are 0 ... 9; any other index is refused and the slot kept.
    bool setCurrentProfile(int profile);

    GuardedSettings *appStore() const { return m_app; }
    GuardedSettings *defaultsStore() const { return m_defaults; }
    GuardedSettings *profileStore(int slot) const;
    GuardedSettings *currentProfileStore() const { return profileStore(m_currentProfile); }

private:
    bool replaceStoreFile(GuardedSettings *&store, const QByteArray &content);

    GuardedSettings *m_app = nullptr;
    GuardedSettings *m_defaults = nullptr;
    QList<GuardedSettings *> m_profiles;
    int m_currentProfile = 0;
};
