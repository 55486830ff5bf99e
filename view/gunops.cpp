/*
 * Holds the view's gun operations. Recoil values are checked and sent through the device family.
 * Gun data records are saved, changed and loaded through gundata. The view's stores keep each
 * index's XY sensitivity and chosen gun under keys "XYSensitive/" and "selectGun/" followed by the
 * index text.
 */
#include "view/myqquickview.h"

#include "view/devicefamily.h"
#include "store/gundata.h"
#include "view/recoilbytes.h"

#include <QDebug>

void myQQuickView::mouseSaveGundata(const QVariant &index, const QVariantList &src6)
{
    gundata::save(index, src6);
}

void myQQuickView::mouseSendGundata(int slot, const QVariantList &data)
{
    // On a model without a gun, or for a slot recoilbytes rejects, nothing is parsed or sent.
    if (!m_isGun || !recoilbytes::isSlot(slot))
        return;
    // No values when the list cannot be converted; then nothing goes to the device.
    const std::optional<recoilbytes::Values> values = recoilbytes::valuesOf(data);
    if (values && m_family)
        m_family->sendRecoil(slot, *values);
}

void myQQuickView::modifyGundata(const QVariant &modifyType, const QVariantList &src6)
{
    gundata::modify(modifyType, src6);
}

QVariantList myQQuickView::getGunData(const QVariant &name)
{
    return gundata::load(name);
}

QStringList myQQuickView::getGunDataKey()
{
    return gundata::keys();
}

QVariant myQQuickView::getXYSensitive(const QVariant &index)
{
    // Index 2 reads "XYSensitive/2"; a key with no stored value gives 4.
    const QVariant value = m_stores.getData(QStringLiteral("XYSensitive/") + index.toString(), false);
    return value.isValid() ? value : QVariant(4);
}

void myQQuickView::setXYSensitive(const QVariant &index, const QVariant &xyData)
{
    // Written through the view's setData rather than straight into m_stores.
    setData(QStringLiteral("XYSensitive/") + index.toString(), xyData);
}

QVariant myQQuickView::getselectGun(const QVariant &index)
{
    const QVariant value = m_stores.getData(QStringLiteral("selectGun/") + index.toString(), false);
    // A missing entry gives an empty string instead of an invalid QVariant.
    return value.isValid() ? value : QVariant(QString());
}

void myQQuickView::setSelectGun(const QVariant &index, const QVariant &xyData)
{
    setData(QStringLiteral("selectGun/") + index.toString(), xyData);
}
