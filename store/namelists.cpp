#include "store/namelists.h"

#include "store/guardedsettings.h"

#include <QDebug>
#include <QSettings>

namespace namelists {

QString keyOf(const QVariant &type)
{
    bool isNumber = false;
    // A type that is no number at all must not fall through to list 0 and
    // overwrite the macro names.
    const uint number = type.toUInt(&isNumber);
    if (!isNumber)
        return QString();
    switch (number) {
    case 0:
        return QStringLiteral("macro/macroName");
    case 1:
        return QStringLiteral("gun/gunName");
    case 2:
        return QStringLiteral("profile/profileName");
    case 3:
        return QStringLiteral("gun/selectGun");
    default:
        return QString();
    }
}

int maxNames(const QVariant &type)
{
    return keyOf(type) == QLatin1String("profile/profileName") ? maxProfileNames : maxMacroNames;
}

bool updataNameList(const QVariant &type, const QStringList &nameList, const QString &fileName)
{
    const QString key = keyOf(type);
    if (key.isEmpty()) {
        qWarning().noquote() << "No name list of type" << type.toString() << "- nothing stored";
        return true;
    }

    QStringList stored = nameList;
    if (stored.size() == 1)
        stored.append(filler);

    auto *names = new GuardedSettings(fileName);
    if (stored.isEmpty())
        names->remove(key);
    else
        names->setValue(key, stored);
    // Written before the call returns; without room the flush says so and the
    // change waits in memory for room.
    names->closeWhenSaved();
    return true;
}

QVariantList getNameList(const QVariant &type, const QString &fileName)
{
    const QString key = keyOf(type);
    if (key.isEmpty()) {
        qWarning().noquote() << "No name list of type" << type.toString();
        return QVariantList();
    }

    const QSettings names(fileName, QSettings::IniFormat);
    const QVariant value = names.value(key, 0);
    // One plain text is what a one-item list turns into on disk; it counts as
    // no list (the filler keeps real one-name lists at two items).
    switch (value.typeId()) {
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        break;
    default:
        return QVariantList();
    }
    QVariantList list = value.toList();
    if (list.size() > maxNames(type)) {
        qWarning().noquote() << "Name list" << key << "in" << fileName << "holds" << list.size()
                             << "names; only the first" << maxNames(type) << "are read";
        list.resize(maxNames(type));
    }
    return list;
}

}
