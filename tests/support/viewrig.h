#pragma once

#include "device/hid_thread.h"
#include "datafolder.h"
#include "testbed.h"
#include "view/myqquickview.h"

#include <memory>

// A program folder whose configuration names one simulated mouse, the real
// device link connected to it and the view object on top: what the scene
// talks to, down to the simulated firmware.
struct ViewRig
{
    // extraMouseKeys: further lines of the [mouse] section ("isColorful=true\n").
    explicit ViewRig(int family, bool isGun = true, const QByteArray &extraMouseKeys = QByteArray())
        : bed(mice(family, isGun))
    {
        configure(folder, family, isGun, extraMouseKeys);
        hid.discoverDevices();
        connected = bed.ok() && hid.chkDeviceIsEnCode(0);
        view.reset(new myQQuickView);
        view->setDeviceLink(&hid);
    }

    static void configure(const DataFolder &folder, int family, bool isGun,
                          const QByteArray &extraMouseKeys = QByteArray())
    {
        folder.write("modules/setting/apConfig.bin",
                     QStringLiteral("[common]\ndeviceCount=1\nname=Bridge\n[mouse]\nicType=%1\nisGun=%2\n%3"
                                    "[0]\nvid=1209\npid=0001\nusagePage=ff00\nusage=ff00\n"
                                    "usagePage2=ff01\nusage2=ff01\nreportLength=32\n")
                         .arg(family)
                         .arg(isGun ? "true" : "false")
                         .arg(QString::fromUtf8(extraMouseKeys))
                         .toUtf8());
    }

    static std::vector<marlosim::MouseConfig> mice(int family, bool isGun)
    {
        marlosim::MouseConfig mouse;
        mouse.family = family;
        mouse.isGun = isGun;
        return {mouse};
    }

    DataFolder folder;
    marlosim::Testbed bed;
    Hid_Thread hid;
    bool connected = false;
    std::unique_ptr<myQQuickView> view;
};
