#pragma once

#include "device/profile560.h"
#include "view/dpistages.h"
#include "view/keymatrix.h"
#include "view/lightingbytes.h"
#include "view/macroblock.h"
#include "view/recoilbytes.h"

#include <QString>

#include <functional>
#include <memory>

class Hid_Thread;

// The view's device operations, implemented once per firmware family
// (family553.cpp, family560.cpp). The view picks its family once, when it
// gets the device link (make); its operations convert what the scene passed
// with the plain conversion functions and hand the result on here. A further
// family is one more class and one more row in make's table.
class DeviceFamily
{
public:
    // The model's variant flags ([mouse] of the configuration).
    using Model = lighting::Model;

    // The one place the configuration's family text ("553", "560") is read:
    // hands the link its family's entry and the model's recoil flag, and
    // answers the family. A text the table lacks gets the "553" family.
    static std::unique_ptr<DeviceFamily> make(const QString &icType, const Model &model, Hid_Thread &link);

    virtual ~DeviceFamily() = default;
    const Model &model() const { return m_model; }

    // Report rate code (the interval in ms: 8, 4, 2, 1).
    virtual bool setReportRate(uchar rate) = 0;
    // Active DPI stage, counted from 1; 0 when the device does not answer.
    virtual int currentDpiStage() = 0;
    virtual bool setCurrentDpiStage(uchar stage) = 0;
    // The converted DPI stages with activeCount (1 ... 8) active stages.
    virtual void setDpiStages(const dpistages::Stages &stages, int activeCount) = 0;

    // Key matrix 1 from the stored matrix; when a button holds a gun
    // function, also the gun matrices 2 ... 4 built from the firmware key
    // matrix (asked for only then) with the guns' firing periods.
    void sendKeyMatrices(const keymatrix::Block &stored, const std::function<keymatrix::Block()> &firmware,
                         const std::array<uchar, keymatrix::kGunMatrices> &periods);
    // The firmware key matrix as matrices 2, 3 and 4.
    void resetGunMatrices(const keymatrix::Block &firmware);
    // Activates key matrix indexNo (1 ... 4), as the scene counts them.
    virtual bool switchKeyMatrix(int indexNo) = 0;

    virtual bool sendMacro(uchar slot, macroblock::Block &block) = 0;
    virtual void setEffect(const lighting::EffectBytes &bytes) = 0;
    // Colour slots 1 ... 8; type as in myQQuickView::mouseSetRGBColor.
    virtual void setColours(uchar type, lighting::ColourBlock &colours) = 0;
    // Recoil data of gun slot 1 ... 3.
    virtual void sendRecoil(int slot, const recoilbytes::Values &values) = 0;

    // On-device profiles, where the family has them: the current one (0
    // when it cannot be read), one block read into or sent from the view's
    // mirror of them, all the model uses read once the device connected.
    virtual int currentProfile() { return 0; }
    virtual void readProfile(uint profileNo) { Q_UNUSED(profileNo) }
    virtual void sendProfile(uint profileNo) { Q_UNUSED(profileNo) }
    virtual void readProfilesOnConnect() {}
    // A session starts on on-device profile 1, whose key matrix is the
    // user's; the device may still be on another one from before.
    virtual void startOnFirstProfile() {}
    // The mirror of on-device profile profileNo; null without one.
    virtual profile560::Block *profileBlock(int profileNo)
    {
        Q_UNUSED(profileNo)
        return nullptr;
    }

protected:
    DeviceFamily(Hid_Thread &link, const Model &model) : m_link(link), m_model(model) {}

    virtual keymatrix::Family keyMatrixFamily() const = 0;
    virtual bool writeKeyMatrix(keymatrix::Block &block, int matrixNo) = 0;
    // Before the matrices of a send with gun matrices go out, and after.
    virtual void beforeGunMatrices(const std::optional<uchar> &profileMask) { Q_UNUSED(profileMask) }
    virtual void afterGunMatrices() = 0;

    Hid_Thread &m_link;
    const Model m_model;
};
