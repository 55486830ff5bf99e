#include "device/dpinotice.h"

#include <QMutex>
#include <QMutexLocker>

namespace dpinotice {

namespace {

QMutex g_lock;

QStringList &texts()
{
    static QStringList table(textCount, QStringLiteral("DPI Switch to"));
    return table;
}

}

QString forStage(int stage)
{
    const int index = (stage >= 1 && stage <= textCount - 1) ? stage - 1 : textCount - 1;
    QMutexLocker locker(&g_lock);
    return texts().at(index) + QLatin1Char(' ');
}

void setTexts(const QStringList &newTexts)
{
    QMutexLocker locker(&g_lock);
    for (int i = 0; i < textCount && i < newTexts.size(); ++i)
        texts()[i] = newTexts.at(i);
}

}
