// The command slots of both firmware families. Every command takes the
// transport, builds its command report (and block), runs one transaction and,
// for get commands, reads its values back from the reply report or block
// whatever the transaction's outcome: out-parameters are preset into the
// reply, so a failed get gives the caller its own values back.
#include "device/hid_thread.h"

#include "device/transporttiming.h"

#include <QDebug>

#include <cstring>

using namespace marlo;

bool Hid_Thread::takeTransport(const char *failureLine)
{
    if (waitHidFree())
        return true;
    qDebug("%s", failureLine);
    ++m_failedTransfers;
    return false;
}

void Hid_Thread::setCommand(uchar code, const CommandParams &params)
{
    buildCommandReport(m_cmd, code, params);
}

void Hid_Thread::presetReply(uchar code, const CommandParams &values)
{
    m_reply[0] = 0x00;
    m_reply[1] = code;
    std::memcpy(m_reply + 2, values.data(), values.size());
    m_reply[8] = 0x00;
}

void Hid_Thread::setBlock(const uchar *src, int length)
{
    std::memcpy(m_data, src, static_cast<size_t>(length));
}

void Hid_Thread::writeThenPause()
{
    if (m_batchDepth > 0) {
        collectWrite(0, false, true);
        return;
    }
    hidWrite(0, false);
    pause(timing::kCommandPauseMs);
}

void Hid_Thread::profileLoop(uchar code, uchar value, const char *failureLine)
{
    if (!takeTransport(failureLine))
        return;
    // The transport is taken once; each write gives it back, so a command
    // started from the event processing of one write runs between two reports.
    for (uchar profile = 1; profile <= 4; ++profile) {
        setCommand(code, {profile, value, 0, 0, 0, 0});
        hidWrite(0, true);
        if (m_isGun)
            break;   // a model with the recoil function keeps it in profile 1 only
    }
}

namespace {
bool missing(const uchar *src, const char *slot)
{
    if (src)
        return false;
    qWarning("%s: no data given, nothing sent", slot);
    return true;
}
} // namespace

// --- get commands -----------------------------------------------------------

bool Hid_Thread::getSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4)
{
    if (!takeTransport("cmd Failed 00"))
        return false;
    setCommand(0x00, {byte1, byte2, byte3, byte4, 0, 0});
    std::memset(m_reply, 0, sizeof m_reply);   // a failed read answers zeros
    const bool ok = hidRead(0);
    byte1 = m_reply[2];
    byte2 = m_reply[3];
    byte3 = m_reply[4];
    byte4 = m_reply[5];
    return ok;
}

void Hid_Thread::hid553_00H_GetSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4)
{
    getSecrecyCode(byte1, byte2, byte3, byte4);
}

void Hid_Thread::hid553_83H_GetKeyboardoption(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4)
{
    if (!takeTransport("cmd Failed 83"))
        return;
    setCommand(0x83, {0, 0, 0, 0, 0, 0});
    presetReply(0x83, {byte1, byte2, byte3, byte4, 0, 0});
    hidRead(0);
    byte1 = m_reply[2];
    byte2 = m_reply[3];
    byte3 = m_reply[4];
    byte4 = m_reply[5];
}

void Hid_Thread::hid560_81H_GetKeyboardoption(uchar &byte1, uchar &byte2)
{
    if (!takeTransport("cmd Failed 81"))
        return;
    setCommand(0x81, {0, 0, 0, 0, 0, 0});
    presetReply(0x81, {byte1, byte2, 0, 0, 0, 0});
    hidRead(0);
    byte1 = m_reply[2];
    byte2 = m_reply[3];
}

void Hid_Thread::hid560_82H_GetCurrentProfile(uchar &byte1)
{
    if (!takeTransport("cmd Failed 82"))
        return;
    setCommand(0x82, {0, 0, 0, 0, 0, 0});
    presetReply(0x82, {byte1, 0, 0, 0, 0, 0});
    hidRead(0);
    byte1 = m_reply[2];
}

void Hid_Thread::hid560_84H_GetCurrentDPI(uchar &byte1, uchar &byte2)
{
    if (!takeTransport("cmd Failed 84"))
        return;
    setCommand(0x84, {byte1, 0, 0, 0, 0, 0});
    presetReply(0x84, {byte1, byte2, 0, 0, 0, 0});
    hidRead(0);
    byte1 = m_reply[2];
    byte2 = m_reply[3];
}

void Hid_Thread::hid553_8BH_GetCurrentDPI(uchar &byte1)
{
    if (!takeTransport("cmd Failed 8BH"))
        return;
    setCommand(0x8B, {0, 0, 0, 0, 0, 0});
    presetReply(0x8B, {byte1, 0, 0, 0, 0, 0});
    hidRead(0);
    byte1 = m_reply[2];
}

void Hid_Thread::hid560_8CH_readProfile(uchar *src128, uchar profileNo)
{
    if (missing(src128, "hid560_8CH_readProfile"))
        return;
    if (!takeTransport("cmd Failed 8c"))
        return;
    setCommand(0x8C, {profileNo, 0, 0, 0, 0, 0});
    std::memset(m_reply, 0, sizeof m_reply);
    setBlock(src128, 128);
    // A read that breaks off after some input reports leaves a mix of new and
    // old bytes in the data block; the caller keeps its own block then.
    if (hidRead(128))
        std::memcpy(src128, m_data, 128);
}

// --- set commands without a block --------------------------------------------

void Hid_Thread::hid553_03H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    if (!takeTransport("cmd Failed 03"))
        return;
    setCommand(0x03, {byte1, byte2, byte3, byte4, 0, 0});
    writeThenPause();
}

void Hid_Thread::hid553_04H_SetGunData(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    if (!takeTransport("cmd Failed 04"))
        return;
    setCommand(0x04, {0, byte1, byte2, byte3, byte4, 0});
    writeThenPause();
}

void Hid_Thread::hid560_01H_SetKeyboardoption(uchar byte1, uchar byte2)
{
    if (!takeTransport("cmd Failed 03"))
        return;
    setCommand(0x01, {byte1, byte2, 0, 0, 0, 0});
    writeThenPause();
}

void Hid_Thread::hid553_01H_SetReportRate(uchar rate)
{
    if (!takeTransport("cmd Failed 01"))
        return;
    setCommand(0x01, {rate, 0, 0, 0, 0, 0});
    hidWrite(0, true);
}

void Hid_Thread::hid560_03H_SetReportRate(uchar rate)
{
    profileLoop(0x03, rate, "cmd Failed 01");
}

void Hid_Thread::hid560_04H_SetCurrentDPI(uchar stage)
{
    profileLoop(0x04, stage, "cmd Failed 04");
}

void Hid_Thread::hid553_0BH_SetCurrentDPI(uchar stage)
{
    if (!takeTransport("cmd Failed 0B"))
        return;
    setCommand(0x0B, {stage, 0, 0, 0, 0, 0});
    hidWrite(0, true);
}

void Hid_Thread::hid560_02H_SetCurrentProfile(uchar profile)
{
    if (!takeTransport("cmd Failed 02"))
        return;
    setCommand(0x02, {profile, 0, 0, 0, 0, 0});
    writeThenPause();
}

void Hid_Thread::hid553_02H_SetCurrentKeyMatrix(uchar currentKeyMatrix)
{
    if (!takeTransport("cmd Failed 02"))
        return;
    setCommand(0x02, {currentKeyMatrix, 0, 0, 0, 0, 0});
    hidWrite(0, true);
}

void Hid_Thread::hid553_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2)
{
    if (!takeTransport("cmd Failed 0D"))
        return;
    setCommand(0x0D, {effect, option1, option2, 0, 0, 0});
    hidWrite(0, true);
}

void Hid_Thread::hid553_0CH_SetFixLEDColor(uchar *src3)
{
    if (missing(src3, "hid553_0CH_SetFixLEDColor"))
        return;
    if (!takeTransport("cmd Failed 0C"))
        return;
    setCommand(0x0C, {src3[0], src3[1], src3[2], 0, 0, 0});
    hidWrite(0, true);
}

// --- block writes ------------------------------------------------------------

void Hid_Thread::hid553_12H_SetKeyMatrix(uchar *src64, uchar indexAddOne)
{
    if (missing(src64, "hid553_12H_SetKeyMatrix"))
        return;
    if (!takeTransport("cmd Failed 12"))
        return;
    setCommand(0x12, {indexAddOne, 0x40, 0x08, 0, 0, 0});
    setBlock(src64, 64);
    hidWrite(64, true);
}

void Hid_Thread::hid560_0DH_SetKeyMatrix(uchar *src64, uchar indexAddOne)
{
    if (missing(src64, "hid560_0DH_SetKeyMatrix"))
        return;
    if (!takeTransport("cmd Failed 12"))
        return;
    setCommand(0x0D, {indexAddOne, 0x80, 0, 0, 0, 0});
    setBlock(src64, 64);
    std::memset(m_data + 64, 0, 64);
    hidWrite(128, true);
}

void Hid_Thread::hid560_0CH_setProfile(uchar *src128, uchar profileData)
{
    if (missing(src128, "hid560_0CH_setProfile"))
        return;
    if (!takeTransport("cmd Failed 0C"))
        return;
    setCommand(0x0C, {profileData, 0x80, 0, 0, 0, 0});
    setBlock(src128, 128);
    hidWrite(128, true);
}

void Hid_Thread::hid553_13H_SetMacroKey(uchar macroId, uchar *src128)
{
    if (missing(src128, "hid553_13H_SetMacroKey"))
        return;
    if (!takeTransport("cmd Failed 13"))
        return;
    setCommand(0x13, {macroId, 0x80, 0, 0, 0, 0});
    setBlock(src128, 128);
    hidWrite(128, true);
}

void Hid_Thread::hid560_0FH_SetMacroKey(uchar macroId, uchar *src128)
{
    if (missing(src128, "hid560_0FH_SetMacroKey"))
        return;
    if (!takeTransport("cmd Failed 0F"))
        return;
    setCommand(0x0F, {macroId, 0x80, 0, 0, 0, 0});
    setBlock(src128, 128);
    hidWrite(128, true);
}

void Hid_Thread::hid553_11H_SetDPISet(uchar dpiStage, uchar *src8)
{
    if (missing(src8, "hid553_11H_SetDPISet"))
        return;
    if (!takeTransport("cmd Failed 11"))
        return;
    setCommand(0x11, {dpiStage, 0x08, 0, 0, 0, 0});
    setBlock(src8, 8);
    hidWrite(8, true);
}

void Hid_Thread::hid553_10H_SetLED8StageColor(uchar type, uchar *src24)
{
    if (missing(src24, "hid553_10H_SetLED8StageColor"))
        return;
    if (!takeTransport("cmd Failed 10"))
        return;
    int length = 24;
    if (type == 2) {
        // Eight 4-bit values packed into four bytes in the caller's array,
        // the even-numbered value in the low half.
        for (int i = 0; i < 4; ++i)
            src24[i] = static_cast<uchar>(src24[2 * i] | (src24[2 * i + 1] << 4));
        length = 4;
    }
    setCommand(0x10, {type, static_cast<uchar>(length), 0, 0, 0, 0});
    setBlock(src24, length);
    hidWrite(length, true);
}
