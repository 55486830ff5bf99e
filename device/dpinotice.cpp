/*
 * Keeps ten notice texts in one table behind one mutex: eight lead-ins, then the two detail texts.
 * setTexts on one thread and forStage or describe on another never overlap, and compose and
 * stageDpi work only on their arguments.
 */
#include "device/dpinotice.h"

#include <QMutex>
#include <QMutexLocker>

namespace dpinotice {

namespace {

QMutex g_lock;

QStringList &texts()
{
    // Built on first use with eight copies of the default lead-in, followed by the two default
    // detail texts.
    static QStringList table = [] {
        QStringList t(textCount, QStringLiteral("DPI Switch to"));
        t << QStringLiteral("%1 (stage %2)") << QStringLiteral("(stage %1)");
        return t;
    }();
    return table;
}

}

QString forStage(int stage)
{
    // Stage 3 gives index 2; stage 0, stage 8 or any stage outside 1 to 7 gives index 7, the
    // eighth lead-in.
    const int index = (stage >= 1 && stage <= textCount - 1) ? stage - 1 : textCount - 1;
    QMutexLocker locker(&g_lock);
    return texts().at(index) + QLatin1Char(' ');
}

void setTexts(const QStringList &newTexts)
{
    QMutexLocker locker(&g_lock);
    QStringList &table = texts();
    for (int i = 0; i < table.size() && i < newTexts.size(); ++i)
        table[i] = newTexts.at(i);
}

QString describe(const QString &leadIn, int stage, int dpi)
{
    QString withDpi;
    QString withoutDpi;
    {
        QMutexLocker locker(&g_lock);
        withDpi = texts().at(withDpiIndex);
        withoutDpi = texts().at(withoutDpiIndex);
    }
    return compose(leadIn, withDpi, withoutDpi, stage, dpi);
}

QString compose(const QString &leadIn, const QString &withDpi, const QString &withoutDpi, int stage, int dpi)
{
    // Plain replacement, not QString::arg: the texts come from translation
    // files and may lack a marker.
    QString detail = dpi > 0 ? withDpi : withoutDpi;
    if (dpi > 0)
        detail.replace(QLatin1String("%1"), QString::number(dpi)).replace(QLatin1String("%2"), QString::number(stage));
    else
        detail.replace(QLatin1String("%1"), QString::number(stage));
    const QString head = leadIn.trimmed();
    detail = detail.trimmed();
    // One space joins the two only when both are non-empty, so a blank lead-in leaves no leading
    // space.
    if (head.isEmpty() || detail.isEmpty())
        return head + detail;
    return head + QLatin1Char(' ') + detail;
}

int stageDpi(const QStringList &stageValues, int activeStages, int stage)
{
    if (stage < 1 || stage > activeStages || stage > stageValues.size())
        return 0;
    bool ok = false;
    // Blanks around the value are dropped: " 1600" gives 1600, and "abc" or "-5" gives 0.
    const int dpi = stageValues.at(stage - 1).trimmed().toInt(&ok);
    return ok && dpi > 0 ? dpi : 0;
}

}
