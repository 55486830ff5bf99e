/*
 * Keeps weapon records in the gunData section of an existing INI file, one string list per key.
 * Writes go through a heap-allocated GuardedSettings released by closeWhenSaved, so a write held
 * back for lack of room or refused is retried before the object goes away. Reads use a plain
 * QSettings. Every function gives up, with false or empty, when the file is not an existing
 * regular file, so none of them creates it.
 */
#include "store/gundata.h"

#include "store/guardedsettings.h"

#include <QDebug>
#include <QFileInfo>
#include <QSettings>

namespace gundata {

namespace {

const QString section = QStringLiteral("gunData");

bool fileMissing(const QString &file)
{
    return !QFileInfo(file).isFile();
}

// A key that stays a key of the section: not empty, no group separator.
bool isPlainKey(const QString &key)
{
    return !key.isEmpty() && !key.contains(QLatin1Char('/')) && !key.contains(QLatin1Char('\\'));
}

QStringList texts(const QVariantList &items, int from, int to)
{
    QStringList out;
    for (int i = from; i < to; ++i)
        out << items.at(i).toString();
    return out;
}

}

// Text such as " 3 " is trimmed and read as 3. Anything that is not a whole number from 0 to
// weaponCount - 1 is logged and gives -1.
int weaponIndex(const QVariant &index)
{
    bool isNumber = false;
    const int number = index.toString().trimmed().toInt(&isNumber);
    if (!isNumber || number < 0 || number >= weaponCount) {
        qWarning().noquote() << "No weapon" << index.toString() << "- weapons are 0 to" << weaponCount - 1;
        return -1;
    }
    return number;
}

// True means the record was handed to the store, not that it is on disk yet: the store flushes and
// retries on its own. Each field is saved as its text form.
bool save(const QVariant &index, const QVariantList &record, const QString &file)
{
    const int weapon = weaponIndex(index);
    if (weapon < 0)
        return false;
    if (record.size() != recordFields) {
        qWarning() << "A weapon record has" << recordFields << "fields, not" << record.size() << "- not saved";
        return false;
    }
    if (fileMissing(file))
        return false;
    auto *store = new GuardedSettings(file);
    store->setValue(section + QLatin1Char('/') + QString::number(weapon), texts(record, 0, recordFields));
    store->closeWhenSaved();
    return true;
}

QVariantList load(const QVariant &name, const QString &file)
{
    if (fileMissing(file))
        return QVariantList();
    const QSettings store(file, QSettings::IniFormat);
    const QVariant value = store.value(section + QLatin1Char('/') + name.toString());
    if (value.typeId() != QMetaType::QStringList && value.typeId() != QMetaType::QVariantList)
        return QVariantList();
    return value.toList().mid(0, recordFields);
}

QStringList keys(const QString &file)
{
    if (fileMissing(file))
        return QStringList();
    QSettings store(file, QSettings::IniFormat);
    store.beginGroup(section);
    return store.childKeys();
}

bool modify(const QVariant &type, const QVariantList &items, const QString &file)
{
    const int kind = type.toInt();
    // Kind 0 deletes the key items[0]. Kind 1 renames items[6] to items[0], with items 1 to 5 as
    // its five-field record. Any other kind does nothing.
    const int needed = kind == 0 ? 1 : kind == 1 ? 7 : 0;
    if (needed == 0)
        return false;
    if (items.size() < needed) {
        qWarning() << "Changing weapon data needs" << needed << "items, not" << items.size();
        return false;
    }
    const QString key = items.at(0).toString();
    const QString oldKey = kind == 1 ? items.at(6).toString() : QString();
    // A key holding '/' or '\\' would reach into other groups, so it is refused before the file is
    // touched.
    if (!isPlainKey(key) || (kind == 1 && !isPlainKey(oldKey))) {
        qWarning() << "A weapon name must be a plain, non-empty name - nothing changed";
        return false;
    }
    if (fileMissing(file))
        return false;
    auto *store = new GuardedSettings(file);
    if (kind == 0) {
        store->remove(section + QLatin1Char('/') + key);
    } else {
        store->remove(section + QLatin1Char('/') + oldKey);
        store->setValue(section + QLatin1Char('/') + key, texts(items, 1, 6));
    }
    store->closeWhenSaved();
    return true;
}

}
