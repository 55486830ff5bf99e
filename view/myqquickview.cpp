#include "view/myqquickview.h"

#include "device/hid_thread.h"
#include "view/scenecalls.h"

#include <QQuickItem>

myQQuickView::myQQuickView(QWidget *parent)
    : QQuickWidget(parent)
{
    setObjectName(QStringLiteral("ui_View"));
    // The host window is translucent: only what the scene paints is seen.
    setClearColor(Qt::transparent);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_AlwaysStackOnTop);

    m_isColorful = getGlobalData(QStringLiteral("mouse/isColorful")).toBool();
    m_isGun = getGlobalData(QStringLiteral("mouse/isGun")).toBool();
    m_icType = getGlobalData(QStringLiteral("mouse/icType")).toString();
    m_is55328 = getGlobalData(QStringLiteral("mouse/is55328")).toBool();
}

QQuickItem *myQQuickView::scene() const
{
    return rootObject();
}

void myQQuickView::clearHidBusy()
{
    if (m_hid)
        m_hid->setTransportFree(true);
}

void myQQuickView::initUI()
{
    scenecalls::queued(scene(), "initUI");
}

void myQQuickView::runUI()
{
    scenecalls::queued(scene(), "run");
}

void myQQuickView::resetApconfig()
{
    m_stores.resetApconfig();
}

void myQQuickView::setCurrentProfile(int profile)
{
    m_stores.setCurrentProfile(profile);
}

QVariant myQQuickView::getData(const QVariant &key, bool isRecovery)
{
    return m_stores.getData(key, isRecovery);
}

QVariant myQQuickView::getGlobalData(const QVariant &key)
{
    return m_stores.getGlobalData(key);
}

QVariantList myQQuickView::getDataList(const QVariant &key, bool isRecovery)
{
    return m_stores.getDataList(key, isRecovery);
}

void myQQuickView::setData(const QVariant &key, const QVariant &data)
{
    m_stores.setData(key, data);
}

void myQQuickView::setGlobalData(const QVariant &key, const QVariant &tmpdata)
{
    m_stores.setGlobalData(key, tmpdata);
}

void myQQuickView::setDataList(const QVariant &key, const QVariantList &datalist)
{
    m_stores.setDataList(key, datalist);
}

void myQQuickView::setBusy(int busyTime)
{
    scenecalls::direct(scene(), "setProtectUI", {busyTime});
}

void myQQuickView::setCurrentDPI(int dpiValue)
{
    scenecalls::direct(scene(), "setCurrentDPI", {dpiValue});
}
