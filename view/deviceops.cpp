// The view's device operations that the family carries out as they are, and
// those that are the same on every family (keyboard options, transfers).
#include "view/myqquickview.h"

#include "device/hid_thread.h"
#include "view/devicefamily.h"

// Without a family or a mirror for this number, a spare block comes back instead. It is zeroed
// again on each call, so writes made through an earlier return do not show up.
profile560::Block &myQQuickView::profileBlock(int profileNo)
{
    if (profile560::Block *block = m_family ? m_family->profileBlock(profileNo) : nullptr)
        return *block;
    m_noProfileBlock.fill(0);
    return m_noProfileBlock;
}

void myQQuickView::readProfilesOnConnect()
{
    if (m_family)
        m_family->readProfilesOnConnect();
}

// 0 without a family, as when the profile cannot be read.
QVariant myQQuickView::mouseReadCurrentProfile()
{
    return m_family ? m_family->currentProfile() : 0;
}

void myQQuickView::mouseStartOnFirstProfile()
{
    if (m_family)
        m_family->startOnFirstProfile();
}

void myQQuickView::mouseReadProfile(uint profileNo)
{
    if (m_family)
        m_family->readProfile(profileNo);
}

void myQQuickView::mouseSetProfile(uint profileNo)
{
    if (m_family)
        m_family->sendProfile(profileNo);
}

void myQQuickView::mouseSetReportRate(uchar rate)
{
    if (m_family)
        m_family->setReportRate(rate);
}

QVariant myQQuickView::mouseGetCurrentDPI()
{
    // 0 without a family, the same answer as a device that does not respond.
    return m_family ? m_family->currentDpiStage() : 0;
}

void myQQuickView::mouseSetCurrentDPI(uchar currentDPI)
{
    if (m_family)
        m_family->setCurrentDpiStage(currentDPI);
}

// The scene's keyboard options travel by the four-byte option commands on
// every model.
void myQQuickView::mouseSetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    // These go to the link directly, not through the family; without a link the call does nothing.
    if (m_hid)
        m_hid->hid553_03H_SetKeyboardoption(byte1, byte2, byte3, byte4);
}

QVariantList myQQuickView::GetKeyboardoption()
{
    // The bytes start at zero, so without a link the scene gets four zeros.
    uchar b1 = 0, b2 = 0, b3 = 0, b4 = 0;
    if (m_hid)
        m_hid->hid553_83H_GetKeyboardoption(b1, b2, b3, b4);
    return {int(b1), int(b2), int(b3), int(b4)};
}

int myQQuickView::deviceFailures() const
{
    // No link counts as no failures.
    return m_hid ? m_hid->failedTransfers() : 0;
}

void myQQuickView::mouseBeginTransfer()
{
    // Without a link both begin and end do nothing, so the pair stays balanced.
    if (m_hid)
        m_hid->beginBatch();
}

void myQQuickView::mouseEndTransfer()
{
    if (m_hid)
        m_hid->endBatch();
}
