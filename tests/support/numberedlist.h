#pragma once

#include <QByteArray>
#include <QVariantList>

// An INI list value of `count` texts prefix0, prefix1, ... as a file holds it.
inline QByteArray numberedValue(const char *prefix, int count)
{
    QByteArray value;
    for (int i = 0; i < count; ++i)
        value += (i ? ", " : "") + QByteArray(prefix) + QByteArray::number(i);
    return value + '\n';
}

// The same texts as the stores read them back.
inline QVariantList numberedList(const char *prefix, int count)
{
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list.append(QString::fromLatin1(prefix) + QString::number(i));
    return list;
}
