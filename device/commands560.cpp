// The command slots of the "560" firmware family (see hid_commands.cpp for
// what they share) and the link's entry for the family.
#include "device/hid_thread.h"

#include "device/linkfamily.h"

#include <cstring>

// --- get commands -----------------------------------------------------------

bool Hid_Thread::hid560_81H_GetKeyboardoption(uchar &byte1, uchar &byte2)
{
    if (!takeTransport("cmd Failed 81"))
        return false;
    setCommand(0x81, {0, 0, 0, 0, 0, 0});
    presetReply(0x81, {byte1, byte2, 0, 0, 0, 0});
    const bool ok = hidRead(0);
    byte1 = m_reply[2];
    byte2 = m_reply[3];
    return ok;
}

bool Hid_Thread::hid560_82H_GetCurrentProfile(uchar &byte1)
{
    if (!takeTransport("cmd Failed 82"))
        return false;
    setCommand(0x82, {0, 0, 0, 0, 0, 0});
    presetReply(0x82, {byte1, 0, 0, 0, 0, 0});
    const bool ok = hidRead(0);
    byte1 = m_reply[2];
    return ok;
}

bool Hid_Thread::hid560_84H_GetCurrentDPI(uchar &byte1, uchar &byte2)
{
    if (!takeTransport("cmd Failed 84"))
        return false;
    setCommand(0x84, {byte1, 0, 0, 0, 0, 0});
    presetReply(0x84, {byte1, byte2, 0, 0, 0, 0});
    const bool ok = hidRead(0);
    byte1 = m_reply[2];
    byte2 = m_reply[3];
    return ok;
}

bool Hid_Thread::hid560_8CH_readProfile(uchar *src128, uchar profileNo)
{
    if (noBlock(src128, "hid560_8CH_readProfile"))
        return false;
    if (!takeTransport("cmd Failed 8c"))
        return false;
    setCommand(0x8C, {profileNo, 0, 0, 0, 0, 0});
    std::memset(m_reply, 0, sizeof m_reply);
    setBlock(src128, 128);
    // A read that breaks off after some input reports leaves a mix of new and
    // old bytes in the data block; the caller keeps its own block then.
    if (!hidRead(128))
        return false;
    std::memcpy(src128, m_data, 128);
    return true;
}

// --- set commands without a block --------------------------------------------

bool Hid_Thread::hid560_01H_SetKeyboardoption(uchar byte1, uchar byte2)
{
    if (!takeTransport("cmd Failed 03"))
        return false;
    setCommand(0x01, {byte1, byte2, 0, 0, 0, 0});
    return writeThenPause();
}

bool Hid_Thread::hid560_03H_SetReportRate(uchar rate)
{
    return profileLoop(0x03, rate, "cmd Failed 01");
}

bool Hid_Thread::hid560_04H_SetCurrentDPI(uchar stage)
{
    return profileLoop(0x04, stage, "cmd Failed 04");
}

bool Hid_Thread::hid560_02H_SetCurrentProfile(uchar profile)
{
    if (!takeTransport("cmd Failed 02"))
        return false;
    setCommand(0x02, {profile, 0, 0, 0, 0, 0});
    return writeThenPause();
}

// --- block writes ------------------------------------------------------------

bool Hid_Thread::hid560_0DH_SetKeyMatrix(uchar *src64, uchar indexAddOne)
{
    if (noBlock(src64, "hid560_0DH_SetKeyMatrix"))
        return false;
    if (!takeTransport("cmd Failed 12"))
        return false;
    setCommand(0x0D, {indexAddOne, 0x80, 0, 0, 0, 0});
    setBlock(src64, 64);
    std::memset(m_data + 64, 0, 64);
    return hidWrite(128, true);
}

bool Hid_Thread::hid560_0CH_setProfile(uchar *src128, uchar profileData)
{
    if (noBlock(src128, "hid560_0CH_setProfile"))
        return false;
    if (!takeTransport("cmd Failed 0C"))
        return false;
    setCommand(0x0C, {profileData, 0x80, 0, 0, 0, 0});
    setBlock(src128, 128);
    return hidWrite(128, true);
}

bool Hid_Thread::hid560_0FH_SetMacroKey(uchar macroId, uchar *src128)
{
    if (noBlock(src128, "hid560_0FH_SetMacroKey"))
        return false;
    if (!takeTransport("cmd Failed 0F"))
        return false;
    setCommand(0x0F, {macroId, 0x80, 0, 0, 0, 0});
    setBlock(src128, 128);
    return hidWrite(128, true);
}

// --- the family's entry ------------------------------------------------------

namespace {

// The option bit that makes the device report DPI switches on its event
// interface: bit 3 of the first option byte.
constexpr uchar eventOptionBit = 0x08;

bool enableEventReports(Hid_Thread &link)
{
    // The values start at 0 so a failed read writes only the bit.
    uchar b1 = 0, b2 = 0;
    link.hid560_81H_GetKeyboardoption(b1, b2);
    b1 |= eventOptionBit;
    return link.hid560_01H_SetKeyboardoption(b1, b2);
}

} // namespace

const LinkFamily linkfamily::f560{&enableEventReports, true};
