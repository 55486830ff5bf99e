// The view's key matrix operations: the stored matrix of the current profile,
// matrix 1 and the gun matrices to the device, both families.
#include "view/myqquickview.h"

#include "device/hid_thread.h"
#include "view/keymatrix.h"

#include <QDebug>

namespace {
const QString kMatrixKey = QStringLiteral("mouseKeyMatrix/");
const QString kFirmwareKey = QStringLiteral("mouseFwKeyMatrix/");
} // namespace

keymatrix::Block myQQuickView::firmwareKeyMatrix()
{
    QVariantList values;
    for (int n = 0; n < keymatrix::kEntries; ++n) {
        QVariantList entry = m_stores.getDataList(kFirmwareKey + QString::number(n), false);
        entry = entry.mid(0, keymatrix::kEntryBytes);
        while (entry.size() < keymatrix::kEntryBytes)
            entry << 0;
        values << entry;
    }
    return keymatrix::blockFromValues(values);
}

void myQQuickView::sendKeyMatrix(keymatrix::Block &block, int matrixNo)
{
    if (is560())
        m_hid->hid560_0DH_SetKeyMatrix(block.data(), uchar(matrixNo));
    else
        m_hid->hid553_12H_SetKeyMatrix(block.data(), uchar(matrixNo));
}

void myQQuickView::mouseSetKeyMatrix(const QVariantList &src64, bool isSendData, const QVariantList &otherParam)
{
    // A short list would store and send buttons the scene never meant.
    if (src64.size() < keymatrix::kBlockBytes || otherParam.size() < keymatrix::kGunMatrices) {
        qWarning() << "mouseSetKeyMatrix refused:" << src64.size() << "matrix values (64 needed),"
                   << otherParam.size() << "gun periods (3 needed)";
        return;
    }
    for (int n = 0; n < keymatrix::kEntries; ++n)
        m_stores.setDataList(kMatrixKey + QString::number(n), src64.mid(n * keymatrix::kEntryBytes,
                                                                         keymatrix::kEntryBytes));
    if (!isSendData || !m_hid)
        return;

    const keymatrix::Family family = is560() ? keymatrix::Family::F560 : keymatrix::Family::F553;
    keymatrix::Block matrix1 = keymatrix::translateMatrix(keymatrix::blockFromValues(src64), family);
    if (!keymatrix::hasGunEntry(matrix1)) {
        sendKeyMatrix(matrix1, 1);
        return;
    }

    const keymatrix::Block periodBytes = keymatrix::blockFromValues(otherParam.mid(0, keymatrix::kGunMatrices));
    keymatrix::GunMatrices guns = keymatrix::buildGunMatrices(
        matrix1, firmwareKeyMatrix(), family, {periodBytes[0], periodBytes[1], periodBytes[2]});
    if (is560()) {
        if (guns.profileMask)
            m_profileCache[0][2] = *guns.profileMask;
        m_hid->hid560_0CH_setProfile(m_profileCache[0].data(), 0);
    }
    sendKeyMatrix(matrix1, 1);
    for (int i = 0; i < keymatrix::kGunMatrices; ++i)
        sendKeyMatrix(guns.matrices[size_t(i)], i + 2);
    if (is560())
        m_hid->hid560_02H_SetCurrentProfile(1);
    else
        m_hid->hid553_02H_SetCurrentKeyMatrix(1);
}

void myQQuickView::mouseResetKeyMatrix()
{
    if (!m_hid)
        return;
    keymatrix::Block firmware = firmwareKeyMatrix();
    for (int matrixNo = 2; matrixNo <= 4; ++matrixNo)
        sendKeyMatrix(firmware, matrixNo);
}

void myQQuickView::mouseSwitchKeyMatrix(int indexNo)
{
    if (!m_hid)
        return;
    if (is560())
        m_hid->hid560_02H_SetCurrentProfile(uchar(indexNo));
    else
        m_hid->hid553_02H_SetCurrentKeyMatrix(uchar(indexNo - 1));
}

QVariantList myQQuickView::mouseGetKeydefine(const QVariant &index, bool isFactory)
{
    return m_stores.getDataList(kMatrixKey + index.toString(), isFactory);
}
