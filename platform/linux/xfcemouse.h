#pragma once

#include "platform/linux/systemmouse.h"

// Xfce's double-click time, in its settings store through xfconf-query
// (channel xsettings), read back after the change. Xfce keeps pointer
// speed per input device (left to the X pointer backend) and has no
// wheel-lines setting.
class XfceMouseSettings : public SystemMouseBackend
{
public:
    XfceMouseSettings(ToolRunner &tools, QString queryTool);

    QString name() const override;
    bool offers(MouseSetting setting) const override;
    void apply(MouseSetting setting, int value, Done done) override;

private:
    ToolRunner &m_tools;
    QString m_queryTool;
};
