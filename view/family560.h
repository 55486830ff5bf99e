#pragma once

#include "view/devicefamily.h"

// The "560" family: report rate and current DPI stage per on-device
// profile; DPI stages, lighting and recoil data are fields of the profile
// blocks (device/profile560.h), which this family mirrors and sends whole.
class Family560 : public DeviceFamily
{
public:
    Family560(Hid_Thread &link, const Model &model) : DeviceFamily(link, model) {}

    bool setReportRate(uchar rate) override;
    int currentDpiStage() override;
    bool setCurrentDpiStage(uchar stage) override;
    void setDpiStages(const dpistages::Stages &stages, int activeCount) override;
    bool switchKeyMatrix(int indexNo) override;
    bool sendMacro(uchar slot, macroblock::Block &block) override;
    void setEffect(const lighting::EffectBytes &bytes) override;
    void setColours(uchar type, lighting::ColourBlock &colours) override;
    void sendRecoil(int slot, const recoilbytes::Values &values) override;

    int currentProfile() override;
    void readProfile(uint profileNo) override;
    void sendProfile(uint profileNo) override;
    void readProfilesOnConnect() override;
    void startOnFirstProfile() override;
    profile560::Block *profileBlock(int profileNo) override;

protected:
    keymatrix::Family keyMatrixFamily() const override { return keymatrix::Family::F560; }
    bool writeKeyMatrix(keymatrix::Block &block, int matrixNo) override;
    void beforeGunMatrices(const std::optional<uchar> &profileMask) override;
    void afterGunMatrices() override;

private:
    // The cache block of a profile number the scene passed; null, with a
    // warning, outside 0 ... 4.
    profile560::Block *cacheBlock(uint profileNo);

    // Mirror of the on-device profiles 0 ... 4.
    profile560::Cache m_cache{};
};
