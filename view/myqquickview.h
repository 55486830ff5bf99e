#pragma once

#include "store/settingsstores.h"

#include <QQuickWidget>
#include <QVariant>

class Hid_Thread;
class QQuickItem;

// The view of the scene and, at the same time, the native API the scene
// calls through the context property "ui_View".
class myQQuickView : public QQuickWidget
{
    Q_OBJECT
public:
    explicit myQQuickView(QWidget *parent = nullptr);

    void setDeviceLink(Hid_Thread *hid) { m_hid = hid; }
    Hid_Thread *deviceLink() const { return m_hid; }

    SettingsStores &stores() { return m_stores; }

    // Device variant flags, read once at construction.
    bool isColorful() const { return m_isColorful; }
    bool isGun() const { return m_isGun; }
    QString icType() const { return m_icType; }
    bool is55328() const { return m_is55328; }

public slots:
    // Forces the device link's transport free.
    void clearHidBusy();
    // Ask the scene to run its initUI / run, queued.
    void initUI();
    void runUI();
    void resetApconfig();
    void setCurrentProfile(int profile);
    QVariant getData(const QVariant &key, bool isRecovery);
    QVariant getGlobalData(const QVariant &key);
    QVariantList getDataList(const QVariant &key, bool isRecovery);
    void setData(const QVariant &key, const QVariant &data);
    void setGlobalData(const QVariant &key, const QVariant &tmpdata);
    void setDataList(const QVariant &key, const QVariantList &datalist);
    // Shows the scene's busy overlay for busyTime ms; the scene has run it on return.
    void setBusy(int busyTime);
    // Tells the scene the device switched to DPI stage dpiValue (from 1).
    void setCurrentDPI(int dpiValue);

private:
    QQuickItem *scene() const;

    Hid_Thread *m_hid = nullptr;
    bool m_isColorful = false;
    bool m_isGun = false;
    QString m_icType;
    bool m_is55328 = false;
    SettingsStores m_stores;
};
