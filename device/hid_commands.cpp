// What every command slot of both firmware families shares: the command
// slots themselves are in commands553.cpp and commands560.cpp. Every command
// takes the transport, builds its command report (and block), runs one
// transaction and answers whether the mouse took it; get commands read their
// values back from the reply report or block whatever the transaction's
// outcome: out-parameters are preset into the reply, so a failed get gives
// the caller its own values back.
#include "device/hid_thread.h"

#include "device/profile560.h"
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

bool Hid_Thread::writeThenPause()
{
    if (m_batchDepth > 0)
        return collectWrite(0, false, true);
    const bool ok = hidWrite(0, false);
    pause(timing::kCommandPauseMs);
    return ok;
}

bool Hid_Thread::profileLoop(uchar code, uchar value, const char *failureLine)
{
    if (!takeTransport(failureLine))
        return false;
    // The transport is taken once; each write gives it back, so a command
    // started from the event processing of one write runs between two reports.
    bool ok = true;
    const int last = profile560::lastProfileOfRateAndStage(m_isGun);
    for (int profile = 1; profile <= last; ++profile) {
        setCommand(code, {uchar(profile), value, 0, 0, 0, 0});
        ok = hidWrite(0, true) && ok;
    }
    return ok;
}

bool Hid_Thread::noBlock(const uchar *src, const char *slot)
{
    if (src)
        return false;
    qWarning("%s: no data given, nothing sent", slot);
    return true;
}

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
