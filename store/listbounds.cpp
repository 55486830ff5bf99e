/*
 * Caps lists read from settings files according to the key they were stored under. maxEntries maps
 * a key to its bound. bounded passes every value through unchanged, except a string or variant
 * list longer than that bound, which is cut and reported once.
 */
#include "store/listbounds.h"

#include <QDebug>
#include <QStringList>

namespace listbounds {

int maxEntries(const QString &key)
{
    if (key == QLatin1String("mouse/dpiValueArray"))
        return maxStages;
    if (key == QLatin1String("mouse/dpiColorValue") || key == QLatin1String("mouse/colorValue"))
        return maxColourValues;
    if (key == QLatin1String("mouse/lightValue"))
        return maxLightValues;
    // Any key under either key-matrix section, such as "mouseKeyMatrix/3", gets the per-button
    // bound. The exact keys are tested first, and every key matching none of these tests falls to
    // maxOtherValues.
    if (key.startsWith(QLatin1String("mouseKeyMatrix/")) || key.startsWith(QLatin1String("mouseFwKeyMatrix/")))
        return maxMatrixEntryValues;
    return maxOtherValues;
}

namespace {

template <typename List>
QVariant cut(const List &list, const QVariant &value, const QString &key, const QString &fileName)
{
    const int limit = maxEntries(key);
    // A list at the limit comes back as the original value. For example, eight DPI stages pass
    // untouched, while nine become the first eight.
    if (list.size() <= limit)
        return value;
    qWarning().noquote() << "List" << key << "in" << fileName << "holds" << list.size()
                         << "values; only the first" << limit << "are read";
    return QVariant(list.mid(0, limit));
}

}

QVariant bounded(const QVariant &value, const QString &key, const QString &fileName)
{
    // The INI reader gives string lists; values written during the run keep
    // their own list type.
    switch (value.typeId()) {
    case QMetaType::QStringList:
        // The pointer cast is sound only because typeId has just confirmed that the value holds
        // this exact list type.
        return cut(*static_cast<const QStringList *>(value.constData()), value, key, fileName);
    case QMetaType::QVariantList:
        return cut(*static_cast<const QVariantList *>(value.constData()), value, key, fileName);
    default:
        return value;
    }
}

}
