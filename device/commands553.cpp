// The command slots of the "553" firmware family (see hid_commands.cpp for
// what they share) and the link's entry for the family.
#include "device/hid_thread.h"

#include "device/linkfamily.h"

#include <cstring>

// --- get commands -----------------------------------------------------------

bool Hid_Thread::hid553_00H_GetSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4)
{
    // Delegates to the shared getSecrecyCode, which clears the reply instead of presetting it, so
    // a failed read gives zeros, not the caller's values.
    return getSecrecyCode(byte1, byte2, byte3, byte4);
}

bool Hid_Thread::hid553_83H_GetKeyboardoption(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4)
{
    // A busy transport returns false at once, leaving the caller's values untouched.
    if (!takeTransport("cmd Failed 83"))
        return false;
    setCommand(0x83, {0, 0, 0, 0, 0, 0});
    // Presets reply bytes 2 to 5 with the caller's values, which are read back below whether or
    // not the read succeeded.
    presetReply(0x83, {byte1, byte2, byte3, byte4, 0, 0});
    const bool ok = hidRead(0);
    byte1 = m_reply[2];
    byte2 = m_reply[3];
    byte3 = m_reply[4];
    byte4 = m_reply[5];
    return ok;
}

bool Hid_Thread::hid553_8BH_GetCurrentDPI(uchar &byte1)
{
    if (!takeTransport("cmd Failed 8BH"))
        return false;
    setCommand(0x8B, {0, 0, 0, 0, 0, 0});
    presetReply(0x8B, {byte1, 0, 0, 0, 0, 0});
    const bool ok = hidRead(0);
    byte1 = m_reply[2];
    return ok;
}

// --- set commands without a block --------------------------------------------

bool Hid_Thread::hid553_03H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    if (!takeTransport("cmd Failed 03"))
        return false;
    setCommand(0x03, {byte1, byte2, byte3, byte4, 0, 0});
    // Outside a batch this writes without settling, then pauses for the command pause; inside one
    // it is only collected, with the pause queued after it.
    return writeThenPause();
}

bool Hid_Thread::hid553_04H_SetGunData(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    if (!takeTransport("cmd Failed 04"))
        return false;
    // The four values follow a zero first parameter, one byte later than in 03H.
    setCommand(0x04, {0, byte1, byte2, byte3, byte4, 0});
    return writeThenPause();
}

bool Hid_Thread::hid553_01H_SetReportRate(uchar rate)
{
    if (!takeTransport("cmd Failed 01"))
        return false;
    setCommand(0x01, {rate, 0, 0, 0, 0, 0});
    // These single-value setters settle after the command report instead of pausing; inside a
    // batch they are collected with no pause after them.
    return hidWrite(0, true);
}

bool Hid_Thread::hid553_0BH_SetCurrentDPI(uchar stage)
{
    if (!takeTransport("cmd Failed 0B"))
        return false;
    setCommand(0x0B, {stage, 0, 0, 0, 0, 0});
    return hidWrite(0, true);
}

bool Hid_Thread::hid553_02H_SetCurrentKeyMatrix(uchar currentKeyMatrix)
{
    if (!takeTransport("cmd Failed 02"))
        return false;
    setCommand(0x02, {currentKeyMatrix, 0, 0, 0, 0, 0});
    return hidWrite(0, true);
}

bool Hid_Thread::hid553_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2)
{
    if (!takeTransport("cmd Failed 0D"))
        return false;
    setCommand(0x0D, {effect, option1, option2, 0, 0, 0});
    return hidWrite(0, true);
}

bool Hid_Thread::hid553_0CH_SetFixLEDColor(uchar *src3)
{
    // A null array is refused before the transport is taken, so a refusal never leaves the
    // transport held.
    if (noBlock(src3, "hid553_0CH_SetFixLEDColor"))
        return false;
    if (!takeTransport("cmd Failed 0C"))
        return false;
    setCommand(0x0C, {src3[0], src3[1], src3[2], 0, 0, 0});
    return hidWrite(0, true);
}

// --- block writes ------------------------------------------------------------

bool Hid_Thread::hid553_12H_SetKeyMatrix(uchar *src64, uchar indexAddOne)
{
    if (noBlock(src64, "hid553_12H_SetKeyMatrix"))
        return false;
    if (!takeTransport("cmd Failed 12"))
        return false;
    // The second parameter is the block length, 0x40 = 64, the same length setBlock and hidWrite
    // use below.
    setCommand(0x12, {indexAddOne, 0x40, 0x08, 0, 0, 0});
    setBlock(src64, 64);
    return hidWrite(64, true);
}

bool Hid_Thread::hid553_13H_SetMacroKey(uchar macroId, uchar *src128)
{
    if (noBlock(src128, "hid553_13H_SetMacroKey"))
        return false;
    if (!takeTransport("cmd Failed 13"))
        return false;
    // 0x80 = 128, the block length again.
    setCommand(0x13, {macroId, 0x80, 0, 0, 0, 0});
    setBlock(src128, 128);
    return hidWrite(128, true);
}

bool Hid_Thread::hid553_11H_SetDPISet(uchar dpiStage, uchar *src8)
{
    if (noBlock(src8, "hid553_11H_SetDPISet"))
        return false;
    if (!takeTransport("cmd Failed 11"))
        return false;
    setCommand(0x11, {dpiStage, 0x08, 0, 0, 0, 0});
    setBlock(src8, 8);
    return hidWrite(8, true);
}

bool Hid_Thread::hid553_10H_SetLED8StageColor(uchar type, uchar *src24)
{
    if (noBlock(src24, "hid553_10H_SetLED8StageColor"))
        return false;
    if (!takeTransport("cmd Failed 10"))
        return false;
    int length = 24;
    // Example: 3 and 5 at positions 0 and 1 become 0x53 in byte 0. Step i reads positions 2i and
    // 2i+1, never below i, so packing in place reads no byte it has already overwritten.
    if (type == 2) {
        // Eight 4-bit values packed into four bytes in the caller's array,
        // the even-numbered value in the low half.
        for (int i = 0; i < 4; ++i)
            src24[i] = static_cast<uchar>(src24[2 * i] | (src24[2 * i + 1] << 4));
        length = 4;
    }
    // The second parameter is the block length: 4 when packed, else 24.
    setCommand(0x10, {type, static_cast<uchar>(length), 0, 0, 0, 0});
    setBlock(src24, length);
    return hidWrite(length, true);
}

// --- the family's entry ------------------------------------------------------

namespace {

// The option bit that makes the device report DPI switches on its event
// interface: bit 6 of the fourth option byte.
constexpr uchar eventOptionBit = 0x40;

bool enableEventReports(Hid_Thread &link)
{
    // The values start at 0 so a failed read writes only the bit.
    uchar b1 = 0, b2 = 0, b3 = 0, b4 = 0;
    link.hid553_83H_GetKeyboardoption(b1, b2, b3, b4);
    // OR keeps the other option bits as read, so a bit that is already set stays set on every
    // listener start.
    b4 |= eventOptionBit;
    return link.hid553_03H_SetKeyboardoption(b1, b2, b3, b4);
}

} // namespace

// startListen calls this entry's switch before each listener starts; the false flag sets this
// family apart from the 560 entry, which passes true.
const LinkFamily linkfamily::f553{&enableEventReports, false};
