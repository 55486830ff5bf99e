#include "device/hid_thread.h"

#include "device/hidapiguard.h"
#include "device/reportcipher.h"
#include "device/transporttiming.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

using namespace marlo;

Hid_Thread::Hid_Thread(QObject *parent)
    : QThread(parent)
    , m_busyPollLimit(timing::kBusyPollLimit)
{
    m_listenerPool.setMaxThreadCount(1);
    m_dpiNoticePause.setSingleShot(true);
    m_dpiNoticePause.setInterval(dpiNoticeIntervalMs);
    connect(&m_dpiNoticePause, &QTimer::timeout, this, &Hid_Thread::deliverDpiSwitch);
}

Hid_Thread::~Hid_Thread()
{
    // The listener task reads through this object; it must be gone first.
    stopListeningAndWait();
}

void Hid_Thread::stopListeningAndWait()
{
    m_listening.store(false);
    m_listener.waitForFinished();
}

void Hid_Thread::setDescriptors(DeviceList descriptors)
{
    m_descriptors = std::move(descriptors);
    m_accepted.forget();
}

void Hid_Thread::setCurrentDeviceIndex(int index)
{
    if (index != m_currentIndex)
        m_accepted.forget();
    m_currentIndex = index;
}

void Hid_Thread::setFamily(const LinkFamily &family)
{
    m_family = &family;
    m_accepted.setFamily(family.batchReads560Codes);
}

transferbatch::Accepted &Hid_Thread::accepted()
{
    if (m_acceptedStale.exchange(false))
        m_accepted.forget();
    return m_accepted;
}

void Hid_Thread::discoverDevices(const QString &configPath)
{
    setDescriptors(marlo::discoverDevices(configPath));
}

DeviceDescriptor *Hid_Thread::descriptorAt(int index)
{
    if (index < 0 || index >= static_cast<int>(m_descriptors.size()))
        return nullptr;
    return &m_descriptors[static_cast<size_t>(index)];
}

const uchar *Hid_Thread::cipherTable() const
{
    if (m_currentIndex >= 0 && m_currentIndex < static_cast<int>(m_descriptors.size())) {
        const QByteArray &table = m_descriptors[static_cast<size_t>(m_currentIndex)].cipherTable;
        if (table.size() == kCipherTableSize)
            return reinterpret_cast<const uchar *>(table.constData());
    }
    return reinterpret_cast<const uchar *>(kDefaultCipherTable);
}

uchar Hid_Thread::hidCS(uchar *cmd)
{
    return reportChecksum(cmd);
}

void Hid_Thread::USBDataEncryption(uchar *FIFOBuf, uchar *SecrecyCode)
{
    encipherReport(FIFOBuf, SecrecyCode, cipherTable());
}

void Hid_Thread::USBDataDecipher(uchar *FIFOBuf, uchar *SecrecyCode)
{
    decipherReport(FIFOBuf, SecrecyCode, cipherTable());
}

bool Hid_Thread::waitHidFree()
{
    if (m_pauseDepth > 0)
        return false; // started from a pause: the transport cannot come free before this returns
    for (int poll = 0; poll < m_busyPollLimit; ++poll) {
        if (m_transportFree) {
            m_transportFree = false;
            return true;
        }
        QThread::msleep(timing::kBusyPollMs);
        // A command started from here finds the transport taken and gives up.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return false;
}

void Hid_Thread::pause(unsigned long ms)
{
    const qint64 lengthUs = qint64(ms) * m_pausePercent * 10;
    QElapsedTimer waited;
    waited.start();
    if (m_eventsDuringPauses && lengthUs > 0) {
        ++m_pauseDepth;
        QEventLoop loop;
        QTimer::singleShot(std::chrono::milliseconds(lengthUs / 1000), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        --m_pauseDepth;
    }
    // The device needs the whole pause: a timer may end a little early.
    const qint64 leftUs = lengthUs - waited.nsecsElapsed() / 1000;
    if (leftUs > 0)
        QThread::usleep(static_cast<unsigned long>(leftUs));
}

void Hid_Thread::settleDelay()
{
    m_settleFlag = false;
    pause(timing::kSettleHalfMs);
    if (!m_settleFlag) {
        m_settleFlag = true;
        pause(timing::kSettleHalfMs);
    }
}

hid_device *Hid_Thread::openDevicePath(const QString &path, const std::function<bool()> &keepTrying)
{
    hidapiguard::Opened opened;
    for (int attempt = 0;; ++attempt) {
        opened = hidapiguard::open(path);
        if (opened.handle)
            return opened.handle;
        // A node that is gone stays gone, and permissions do not change
        // within a second: only other failures are worth another try.
        if (opened.failure != marlo::Failure::DeviceFailed || attempt >= int(kOpenRetryDelaysMs.size()))
            break;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < kOpenRetryDelaysMs[size_t(attempt)]) {
            if (!keepTrying())
                return nullptr;
            QThread::msleep(kOpenRetrySliceMs);
        }
    }
    if (opened.failure == marlo::Failure::NoPermission)
        reportAccessDenied(path);
    return nullptr;
}

void Hid_Thread::reportAccessDenied(const QString &path)
{
    {
        const std::lock_guard<std::mutex> locked(m_deniedLock);
        if (!m_deniedPaths.insert(path).second)
            return;
    }
    qWarning().noquote() << "Cannot open" << path
                         << "- permission denied. Install the device-access rule 70-marlo.rules"
                            " (see \"Device access\" in the README or marlo(1)), then plug the mouse in again.";
    emit accessDenied(path);
}

hid_device *Hid_Thread::openCmdPath(int index)
{
    DeviceDescriptor *d = descriptorAt(index);
    if (!d || d->commandPath.isEmpty())
        return nullptr;
    if (m_cmdHandle) {
        hidapiguard::close(m_cmdHandle);
        m_cmdHandle = nullptr;
    }
    m_cmdHandle = openDevicePath(d->commandPath, [] { return true; });
    if (!m_cmdHandle) {
        // The interface is gone, or keeps failing: later transactions fail
        // at once until the next discovery finds it again.
        d->commandPath.clear();
        return nullptr;
    }
    hid_set_nonblocking(m_cmdHandle, 0);
    return m_cmdHandle;
}

hid_device *Hid_Thread::openEventPath(int index)
{
    DeviceDescriptor *d = descriptorAt(index);
    if (!d || d->eventPath.isEmpty())
        return nullptr;
    closeEventHandle();
    m_eventHandle = openDevicePath(d->eventPath, [this] { return m_listening.load(); });
    if (!m_eventHandle) {
        d->eventPath.clear();
        return nullptr;
    }
    hid_set_nonblocking(m_eventHandle, 0);
    return m_eventHandle;
}

void Hid_Thread::closeEventHandle()
{
    if (m_eventHandle) {
        hidapiguard::close(m_eventHandle);
        m_eventHandle = nullptr;
    }
}

bool Hid_Thread::endTransaction(bool ok)
{
    if (m_cmdHandle) {
        hidapiguard::close(m_cmdHandle);
        m_cmdHandle = nullptr;
    }
    m_transportFree = true;
    if (!ok)
        ++m_failedTransfers;
    return ok;
}

void Hid_Thread::beginBatch()
{
    if (m_batchDepth++ == 0)
        m_batch = transferbatch::Batch(m_family->batchReads560Codes);
}

void Hid_Thread::endBatch()
{
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return;
    sendBatch();
}

transferbatch::Write Hid_Thread::pendingWrite(int dataLen, bool settle, bool pauseAfter) const
{
    transferbatch::Write write;
    std::copy(m_cmd, m_cmd + kCommandReportSize, write.command.begin());
    write.block.assign(m_data, m_data + std::clamp(dataLen, 0, kDataBlockSize));
    write.settle = settle;
    write.pauseAfter = pauseAfter;
    return write;
}

bool Hid_Thread::collectWrite(int dataLen, bool settle, bool pauseAfter)
{
    m_batch.add(pendingWrite(dataLen, settle, pauseAfter));
    m_transportFree = true;
    return true;
}

void Hid_Thread::sendBatch()
{
    // A get command that sends the batch first keeps its own reports.
    uchar command[kCommandReportSize];
    uchar reply[kCommandReportSize];
    std::memcpy(command, m_cmd, sizeof command);
    std::memcpy(reply, m_reply, sizeof reply);
    std::vector<uchar> block(m_data, m_data + kDataBlockSize);
    const int depth = std::exchange(m_batchDepth, 0);
    std::vector<transferbatch::Write> writes = m_batch.take();
    // Left out: what the mouse has with these bytes from earlier on this connection.
    writes.erase(std::remove_if(writes.begin(), writes.end(),
                                [this](const transferbatch::Write &w) { return accepted().holds(w); }),
                 writes.end());
    const bool is560 = m_family->batchReads560Codes;
    for (size_t i = 0; i < writes.size(); ++i) {
        const transferbatch::Write &write = writes[i];
        emit transferProgress(int(i), int(writes.size()), int(transferbatch::kindOf(write, is560)));
        const QByteArray failureLine = "cmd Failed " + QByteArray::number(write.command[1], 16).rightJustified(2, '0');
        if (!takeTransport(failureLine.constData()))
            continue;
        std::copy(write.command.begin(), write.command.end(), m_cmd);
        std::copy(write.block.begin(), write.block.end(), m_data);
        hidWrite(int(write.block.size()), write.settle);
        if (write.pauseAfter)
            pause(timing::kCommandPauseMs);
    }
    m_batchDepth = depth;
    std::memcpy(m_cmd, command, sizeof command);
    std::memcpy(m_reply, reply, sizeof reply);
    std::copy(block.begin(), block.end(), m_data);
}

bool Hid_Thread::hidWrite(int dataLen, bool settle)
{
    if (m_batchDepth > 0)
        return collectWrite(dataLen, settle, false);
    // Between the reports of the profile loop the transport is free, so a
    // command started from this event processing runs completely and reuses
    // the command report and data block; the pending ones are kept aside.
    uchar pendingCommand[kCommandReportSize];
    std::memcpy(pendingCommand, m_cmd, sizeof pendingCommand);
    std::vector<uchar> pendingBlock(m_data, m_data + std::clamp(dataLen, 0, kDataBlockSize));
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    std::memcpy(m_cmd, pendingCommand, sizeof pendingCommand);
    std::copy(pendingBlock.begin(), pendingBlock.end(), m_data);

    const transferbatch::Write write = pendingWrite(dataLen, settle, false);
    const bool ok = writeTransaction(dataLen, settle);
    accepted().note(write, ok);
    return ok;
}

bool Hid_Thread::writeTransaction(int dataLen, bool settle)
{
    if (!openCmdPath(m_currentIndex))
        return endTransaction(false);
    const DeviceDescriptor *d = descriptorAt(m_currentIndex);
    const int reportLength = d->reportLength;
    if (d->isEncode)
        USBDataEncryption(m_cmd + 1, m_secrecyKey);

    // Each step opens the interface afresh; a device unplugged between two
    // steps fails the open, which ends the transaction like a failed transfer.
    hid_device *h = openCmdPath(m_currentIndex);
    if (!h || hid_send_feature_report(h, m_cmd, kCommandReportSize) < 0)
        return endTransaction(false);
    if (settle)
        settleDelay();
    if (dataLen <= 0)
        return endTransaction(true);
    if (dataLen > kDataBlockSize || reportLength < 1)
        return endTransaction(false);

    const int chunk = blockChunkSize(dataLen, reportLength);
    std::vector<uchar> buffer(static_cast<size_t>(reportLength) + 1, 0);
    for (int offset = 0; offset < dataLen; offset += chunk) {
        // The last report of a block that is not a multiple of the chunk
        // carries the rest and zero fill, never bytes beyond the block.
        const int take = std::min(chunk, dataLen - offset);
        std::fill(buffer.begin(), buffer.end(), 0);
        std::memcpy(buffer.data() + 1, m_data + offset, static_cast<size_t>(take));
        h = openCmdPath(m_currentIndex);
        if (!h || hid_write(h, buffer.data(), buffer.size()) < 0)
            return endTransaction(false);
        pause(timing::kOutputReportGapMs);
    }
    if (settle)
        settleDelay();
    return endTransaction(true);
}

bool Hid_Thread::hidRead(int dataLen)
{
    if (m_batchDepth > 0 && !m_batch.isEmpty()) {
        // The get command holds the transport; the writes take it in turn.
        m_transportFree = true;
        sendBatch();
        m_transportFree = false;
    }
    if (!openCmdPath(m_currentIndex))
        return endTransaction(false);
    const DeviceDescriptor *d = descriptorAt(m_currentIndex);
    const int reportLength = d->reportLength;
    const bool isEncode = d->isEncode;
    if (isEncode)
        USBDataEncryption(m_cmd + 1, m_secrecyKey);

    hid_device *h = openCmdPath(m_currentIndex);
    if (!h || hid_send_feature_report(h, m_cmd, kCommandReportSize) < 0)
        return endTransaction(false);
    h = openCmdPath(m_currentIndex);
    if (!h || hid_get_feature_report(h, m_reply, kCommandReportSize) < 0)
        return endTransaction(false);

    if (dataLen <= 0) {
        endTransaction(true);
        if (isEncode)
            USBDataDecipher(m_reply + 1, m_secrecyKey);
        return true;
    }
    if (dataLen > kDataBlockSize || reportLength < 1)
        return endTransaction(false);

    const int chunk = blockChunkSize(dataLen, reportLength);
    std::vector<uchar> buffer(static_cast<size_t>(reportLength) + 1);
    for (int offset = 0; offset < dataLen; offset += chunk) {
        const int take = std::min(chunk, dataLen - offset);
        std::fill(buffer.begin(), buffer.end(), 0);
        h = openCmdPath(m_currentIndex);
        // A time-out (0 bytes) fails like an error: the device has stopped
        // answering, and waiting on would freeze the GUI thread.
        if (!h || hid_read_timeout(h, buffer.data(), buffer.size(), timing::kBlockReadTimeoutMs) <= 0)
            return endTransaction(false);
        std::memcpy(m_data + offset, buffer.data(), static_cast<size_t>(take));
    }
    return endTransaction(true);
}

bool Hid_Thread::chkDeviceIsEnCode(int index)
{
    // A handshake starts a connection: what the mouse took before is not known.
    m_currentIndex = index;
    m_accepted.forget();

    // Qt 6 has no qsrand/qrand; the system-seeded generator also keeps the
    // challenge from being predictable from the clock.
    uchar challenge[4];
    for (uchar &b : challenge)
        b = static_cast<uchar>(QRandomGenerator::global()->generate() & 0xFF);

    if (const DeviceDescriptor *d = descriptorAt(index)) {
        if (d->sCode.size() == 6) {
            const QByteArray code = d->sCode.toLatin1();
            for (int i = 0; i < 6; ++i)
                m_secrecyKey[i + 1] = static_cast<uchar>(code[i]);
        }
    }

    uchar answer[4] = {challenge[0], challenge[1], challenge[2], challenge[3]};
    // Only a transaction that really ran counts: a busy transport leaves the
    // challenge in place and a failed read leaves zeros, neither is an echo.
    const bool ran = getSecrecyCode(answer[0], answer[1], answer[2], answer[3]);
    return ran && std::equal(std::begin(answer), std::end(answer), std::begin(challenge));
}
