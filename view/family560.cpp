/*
 * Carries out DeviceFamily operations on "560" devices. Here most settings are fields of the
 * on-device profile blocks. Each operation writes into the mirror m_cache, then sends the changed
 * blocks whole through sendProfile. Blocks are sent whole, so fields an operation leaves alone go
 * out as the mirror holds them; readProfilesOnConnect fills the mirror from the device first.
 * cacheBlock checks every profile number that comes from the scene.
 */
#include "view/family560.h"

#include "device/hid_thread.h"

#include <QDebug>

bool Family560::setReportRate(uchar rate)
{
    return m_link.hid560_03H_SetReportRate(rate);
}

int Family560::currentDpiStage()
{
    uchar profile = 1; // the device answers for on-device profile 1
    uchar stage = 0;
    m_link.hid560_84H_GetCurrentDPI(profile, stage);
    return stage;
}

bool Family560::setCurrentDpiStage(uchar stage)
{
    return m_link.hid560_04H_SetCurrentDPI(stage);
}

void Family560::setDpiStages(const dpistages::Stages &stages, int activeCount)
{
    // The mirror of every profile takes the fields; the device those it uses.
    for (int profileNo = 1; profileNo < profile560::kBlockCount; ++profileNo)
        dpistages::writeProfileFields(m_cache[size_t(profileNo)].data(), stages, activeCount);
    // Only blocks up to lastBlockSent for the model go out; any later mirrored blocks take the
    // fields but stay unsent.
    for (int profileNo = 1; profileNo <= profile560::lastBlockSent(m_model.isGun); ++profileNo)
        sendProfile(uint(profileNo));
}

bool Family560::writeKeyMatrix(keymatrix::Block &block, int matrixNo)
{
    return m_link.hid560_0DH_SetKeyMatrix(block.data(), uchar(matrixNo));
}

void Family560::beforeGunMatrices(const std::optional<uchar> &profileMask)
{
    // Without a mask, block 0 goes out exactly as mirrored.
    if (profileMask)
        m_cache[0][profile560::kGunProfileMask.at] = *profileMask;
    sendProfile(0);
}

void Family560::afterGunMatrices()
{
    // Leaves the device on profile 1 once the gun matrices are written.
    m_link.hid560_02H_SetCurrentProfile(1);
}

bool Family560::switchKeyMatrix(int indexNo)
{
    // Key matrix n is the matrix of on-device profile n.
    return m_link.hid560_02H_SetCurrentProfile(uchar(indexNo));
}

bool Family560::sendMacro(uchar slot, macroblock::Block &block)
{
    return m_link.hid560_0FH_SetMacroKey(slot, block.data());
}

void Family560::setEffect(const lighting::EffectBytes &bytes)
{
    // writeEffect560 answers the profile numbers it changed, and each of them is sent.
    for (int profileNo : lighting::writeEffect560(m_cache, bytes, m_model))
        sendProfile(uint(profileNo));
}

void Family560::setColours(uchar type, lighting::ColourBlock &colours)
{
    // Every colour type lands in the lighting colours of the profile blocks.
    Q_UNUSED(type)
    sendProfile(uint(lighting::writeColours560(m_cache, colours, m_model)));
}

void Family560::sendRecoil(int slot, const recoilbytes::Values &values)
{
    // The recoil data lands in the profile block of its slot: patched in the mirror, then sent.
    const int profileNo = recoilbytes::profileOfSlot(slot);
    recoilbytes::patch560(m_cache[size_t(profileNo)].data(), values);
    sendProfile(uint(profileNo));
}

int Family560::currentProfile()
{
    uchar profile = 0;
    // Starts at 0, which callers take as a profile that could not be read.
    m_link.hid560_82H_GetCurrentProfile(profile);
    return profile;
}

profile560::Block *Family560::cacheBlock(uint profileNo)
{
    // The number is unsigned, so this one check bounds both ends.
    if (profileNo >= uint(profile560::kBlockCount)) {
        qWarning() << "No on-device profile" << profileNo << "- profiles are 0 to" << profile560::kBlockCount - 1;
        return nullptr;
    }
    return &m_cache[profileNo];
}

void Family560::readProfile(uint profileNo)
{
    if (profile560::Block *block = cacheBlock(profileNo))
        m_link.hid560_8CH_readProfile(block->data(), uchar(profileNo));
}

void Family560::sendProfile(uint profileNo)
{
    if (profile560::Block *block = cacheBlock(profileNo))
        m_link.hid560_0CH_setProfile(block->data(), uchar(profileNo));
}

void Family560::readProfilesOnConnect()
{
    // Unlike setDpiStages, this also reads block 0.
    for (int profileNo = 0; profileNo <= profile560::lastBlockSent(m_model.isGun); ++profileNo)
        readProfile(uint(profileNo));
}

void Family560::startOnFirstProfile()
{
    // A failed read gives 0, which also leads to the switch.
    if (currentProfile() != 1)
        m_link.hid560_02H_SetCurrentProfile(1);
}

profile560::Block *Family560::profileBlock(int profileNo)
{
    // Unlike cacheBlock, an out-of-range number gives null here with no warning.
    return profileNo >= 0 && profileNo < profile560::kBlockCount ? &m_cache[size_t(profileNo)] : nullptr;
}
