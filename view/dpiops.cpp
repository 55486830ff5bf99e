// The view's DPI operations: stage codes to the device, both families.
#include "view/myqquickview.h"

#include "device/hid_thread.h"
#include "view/dpistages.h"

#include <QDebug>

#include <algorithm>

void myQQuickView::mouseSetDpi(int dpiCount, const QString &sensorType, const QVariantList &dpiValueArray)
{
    // The device knows one to eight active stages; a count outside would
    // switch every stage off or address bits the masks do not have.
    const int activeCount = std::clamp(dpiCount, 1, dpistages::kStageCount);
    if (activeCount != dpiCount)
        qWarning() << "DPI stage count" << dpiCount << "outside 1 to 8; sending" << activeCount;

    const dpistages::Stages stages = dpistages::convert(sensorType, dpiValueArray);
    if (is560()) {
        for (int profileNo = 1; profileNo < profileBlockCount; ++profileNo)
            dpistages::writeProfileFields(m_profileCache[size_t(profileNo)].data(), stages, activeCount);
        if (!m_hid)
            return;
        // Profiles 2 ... 4 are in use only on a model with the recoil function
        // (they belong to its gun slots); the others get profile 1 alone.
        const int lastSent = m_isGun ? profileBlockCount - 1 : 1;
        for (int profileNo = 1; profileNo <= lastSent; ++profileNo)
            m_hid->hid560_0CH_setProfile(m_profileCache[size_t(profileNo)].data(), uchar(profileNo));
        return;
    }
    dpistages::StageBytes block = dpistages::dpiBlock553(stages, activeCount);
    if (m_hid)
        m_hid->hid553_11H_SetDPISet(uchar(activeCount), block.data());
}
