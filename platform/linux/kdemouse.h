#pragma once

#include "platform/linux/systemmouse.h"

#include <QString>
#include <QStringList>

#include <memory>

// KDE Plasma's mouse settings, written with Plasma's own config tool
// (kwriteconfig6 or kwriteconfig5), never by editing its files here:
// double-click time and wheel lines in kdeglobals, then the running
// programs are told the settings changed. Plasma keeps pointer speed per
// input device; that is left to the next backend.
class KdeMouseSettings : public SystemMouseSettings
{
public:
    // Null outside a Plasma session or without the config tool.
    static std::unique_ptr<KdeMouseSettings> forPlasmaSession();
    explicit KdeMouseSettings(QString configTool);

    bool setDoubleClickTime(int ms) override;
    bool setWheelLines(int lines) override;

    // The tool's arguments for one key of kdeglobals.
    static QStringList writeArguments(const QString &group, const QString &key, int value);

private:
    bool write(const QString &key, int value);
    QString m_configTool;
};
