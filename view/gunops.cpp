#include "view/myqquickview.h"

#include "device/hid_thread.h"
#include "store/gundata.h"
#include "view/recoilbytes.h"

#include <QDebug>

void myQQuickView::mouseSaveGundata(const QVariant &index, const QVariantList &src6)
{
    gundata::save(index, src6);
}

void myQQuickView::mouseSendGundata(int slot, const QVariantList &data)
{
    if (!m_isGun || !recoilbytes::isSlot(slot))
        return;
    const std::optional<recoilbytes::Values> values = recoilbytes::valuesOf(data);
    if (!values || !m_hid)
        return;
    if (is560()) {
        ProfileBlock &block = m_profileCache[recoilbytes::profileOfSlot(slot)];
        recoilbytes::patch560(block.data(), *values);
        m_hid->hid560_0CH_setProfile(block.data(), uchar(recoilbytes::profileOfSlot(slot)));
        return;
    }
    uchar b1 = 0, b2 = 0, b3 = 0, b4 = 0;
    m_hid->hid553_83H_GetKeyboardoption(b1, b2, b3, b4);
    const std::array<uchar, 4> bytes = recoilbytes::command553(slot, *values, b3);
    m_hid->hid553_04H_SetGunData(bytes[0], bytes[1], bytes[2], bytes[3]);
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
    const QVariant value = m_stores.getData(QStringLiteral("XYSensitive/") + index.toString(), false);
    return value.isValid() ? value : QVariant(4);
}

void myQQuickView::setXYSensitive(const QVariant &index, const QVariant &xyData)
{
    setData(QStringLiteral("XYSensitive/") + index.toString(), xyData);
}

QVariant myQQuickView::getselectGun(const QVariant &index)
{
    const QVariant value = m_stores.getData(QStringLiteral("selectGun/") + index.toString(), false);
    return value.isValid() ? value : QVariant(QString());
}

void myQQuickView::setSelectGun(const QVariant &index, const QVariant &xyData)
{
    setData(QStringLiteral("selectGun/") + index.toString(), xyData);
}
