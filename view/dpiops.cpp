// The view's DPI operations: the scene's values converted to stage codes,
// sent by the family.
#include "view/myqquickview.h"

#include "view/devicefamily.h"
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
    if (m_family)
        m_family->setDpiStages(dpistages::convert(sensorType, dpiValueArray), activeCount);
}
