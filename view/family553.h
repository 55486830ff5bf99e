/*
 * Ties each DeviceFamily operation to its own "553" command on the link. The class keeps no state
 * beyond the link and model held by DeviceFamily. It takes the base's do-nothing profile
 * operations and beforeGunMatrices hook, so a gun matrix send here writes only matrices.
 */
#pragma once

#include "view/devicefamily.h"

// The "553" family: every setting has a command of its own; key matrices
// 1 ... 4 are switched by number.
class Family553 : public DeviceFamily
{
public:
    Family553(Hid_Thread &link, const Model &model) : DeviceFamily(link, model) {}

    bool setReportRate(uchar rate) override;
    int currentDpiStage() override;
    bool setCurrentDpiStage(uchar stage) override;
    void setDpiStages(const dpistages::Stages &stages, int activeCount) override;
    bool switchKeyMatrix(int indexNo) override;
    bool sendMacro(uchar slot, macroblock::Block &block) override;
    void setEffect(const lighting::EffectBytes &bytes) override;
    void setColours(uchar type, lighting::ColourBlock &colours) override;
    void sendRecoil(int slot, const recoilbytes::Values &values) override;

protected:
    // The translation that sendKeyMatrices applies to the stored matrix and the gun matrices.
    keymatrix::Family keyMatrixFamily() const override { return keymatrix::Family::F553; }
    bool writeKeyMatrix(keymatrix::Block &block, int matrixNo) override;
    void afterGunMatrices() override;
};
