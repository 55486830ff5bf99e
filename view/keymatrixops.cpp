// The view's key matrix operations: the stored matrix of the current profile,
// and matrix 1 and the gun matrices to the device through the family.
#include "view/myqquickview.h"

#include "view/devicefamily.h"
#include "view/keymatrix.h"

#include <QDebug>

namespace {
// Entry n is kept under the prefix followed by n, so the fourth button's entry is under
// mouseKeyMatrix/3.
const QString kMatrixKey = QStringLiteral("mouseKeyMatrix/");
const QString kFirmwareKey = QStringLiteral("mouseFwKeyMatrix/");
} // namespace

keymatrix::Block myQQuickView::firmwareKeyMatrix()
{
    QVariantList values;
    for (int n = 0; n < keymatrix::kEntries; ++n) {
        QVariantList entry = m_stores.getDataList(kFirmwareKey + QString::number(n), false);
        // Each entry is cut or padded to exactly four values, so a short or long stored entry
        // cannot shift the entries after it in the block.
        entry = entry.mid(0, keymatrix::kEntryBytes);
        while (entry.size() < keymatrix::kEntryBytes)
            entry << 0;
        values << entry;
    }
    return keymatrix::blockFromValues(values);
}

void myQQuickView::mouseSetKeyMatrix(const QVariantList &src64, bool isSendData, const QVariantList &otherParam)
{
    // A short list would store and send buttons the scene never meant.
    if (src64.size() < keymatrix::kBlockBytes || otherParam.size() < keymatrix::kGunMatrices) {
        qWarning() << "mouseSetKeyMatrix refused:" << src64.size() << "matrix values (64 needed),"
                   << otherParam.size() << "gun periods (3 needed)";
        return;
    }
    // The matrix is stored before the send check, so it is kept even with no device or with
    // sending off. Values past the 64th are not stored.
    for (int n = 0; n < keymatrix::kEntries; ++n)
        m_stores.setDataList(kMatrixKey + QString::number(n), src64.mid(n * keymatrix::kEntryBytes,
                                                                         keymatrix::kEntryBytes));
    if (!isSendData || !m_family)
        return;
    const keymatrix::Block periods = keymatrix::blockFromValues(otherParam.mid(0, keymatrix::kGunMatrices));
    // The firmware matrix goes as a callable, so the stores are read only if the family calls it.
    // The periods keep their low eight bits.
    m_family->sendKeyMatrices(keymatrix::blockFromValues(src64), [this] { return firmwareKeyMatrix(); },
                              {periods[0], periods[1], periods[2]});
}

void myQQuickView::mouseResetKeyMatrix()
{
    if (m_family)
        m_family->resetGunMatrices(firmwareKeyMatrix());
}

void myQQuickView::mouseSwitchKeyMatrix(int indexNo)
{
    // indexNo is passed on unchecked.
    if (m_family)
        m_family->switchKeyMatrix(indexNo);
}

QVariantList myQQuickView::mouseGetKeydefine(const QVariant &index, bool isFactory)
{
    // The index becomes the key suffix as text, so 3 and "3" read the same entry.
    return m_stores.getDataList(kMatrixKey + index.toString(), isFactory);
}
