#include "view/family553.h"

#include "device/hid_thread.h"

bool Family553::setReportRate(uchar rate)
{
    return m_link.hid553_01H_SetReportRate(rate);
}

int Family553::currentDpiStage()
{
    uchar stage = 0;
    m_link.hid553_8BH_GetCurrentDPI(stage);
    return stage;
}

bool Family553::setCurrentDpiStage(uchar stage)
{
    return m_link.hid553_0BH_SetCurrentDPI(stage);
}

void Family553::setDpiStages(const dpistages::Stages &stages, int activeCount)
{
    dpistages::StageBytes block = dpistages::dpiBlock553(stages, activeCount);
    m_link.hid553_11H_SetDPISet(uchar(activeCount), block.data());
}

bool Family553::writeKeyMatrix(keymatrix::Block &block, int matrixNo)
{
    return m_link.hid553_12H_SetKeyMatrix(block.data(), uchar(matrixNo));
}

void Family553::afterGunMatrices()
{
    m_link.hid553_02H_SetCurrentKeyMatrix(1);
}

bool Family553::switchKeyMatrix(int indexNo)
{
    // The device counts its matrices from 0.
    return m_link.hid553_02H_SetCurrentKeyMatrix(uchar(indexNo - 1));
}

bool Family553::sendMacro(uchar slot, macroblock::Block &block)
{
    return m_link.hid553_13H_SetMacroKey(slot, block.data());
}

void Family553::setEffect(const lighting::EffectBytes &bytes)
{
    m_link.hid553_0DH_SetRGBLedEffect(bytes.mode, bytes.p2, lighting::thirdByte553(bytes, m_model));
}

void Family553::setColours(uchar type, lighting::ColourBlock &colours)
{
    if (type == 2) {
        // The DPI stage colours go out as the lighting colours of a plain model.
        m_link.hid553_10H_SetLED8StageColor(1, colours.data());
        return;
    }
    // The device takes the block of the other types twice in a row.
    m_link.hid553_10H_SetLED8StageColor(type, colours.data());
    m_link.hid553_10H_SetLED8StageColor(type, colours.data());
}

void Family553::sendRecoil(int slot, const recoilbytes::Values &values)
{
    // The sign of Y depends on the device's third keyboard option byte.
    uchar b1 = 0, b2 = 0, b3 = 0, b4 = 0;
    m_link.hid553_83H_GetKeyboardoption(b1, b2, b3, b4);
    const std::array<uchar, 4> bytes = recoilbytes::command553(slot, values, b3);
    m_link.hid553_04H_SetGunData(bytes[0], bytes[1], bytes[2], bytes[3]);
}
