#pragma once

#include "device/devicedescriptor.h"
#include "device/hidframe.h"
#include "device/linkfamily.h"
#include "device/transferbatch.h"

#include <QFuture>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <hidapi/hidapi.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <set>

// The device link. A QThread subclass whose thread is never started: it is an
// ordinary object living on the GUI thread. Every exchange with the mouse goes
// through it: the transport (feature reports, blocks in output/input reports,
// report cipher, handshake) and one slot per device command of both firmware
// families (commands553.cpp, commands560.cpp); each answers whether the mouse
// took it. No command handle stays open between transactions; the listener
// keeps the event interface open while the device is there.
class Hid_Thread : public QThread
{
    Q_OBJECT
public:
    explicit Hid_Thread(QObject *parent = nullptr);
    ~Hid_Thread() override;

    bool isListening() const { return m_listening.load(); }
    // Clears the listening flag; a running listener task ends at its next pass.
    void stopListening() { m_listening.store(false); }
    // Clears the listening flag and waits for the listener task to end.
    void stopListeningAndWait();

    bool isTransportFree() const { return m_transportFree; }
    void setTransportFree(bool free) { m_transportFree = free; }

    // Descriptors, in section order; the index is the device index used by
    // every transaction. Replace them only while no listener task runs.
    const DeviceList &descriptors() const { return m_descriptors; }
    void setDescriptors(DeviceList descriptors);
    // Reads the configuration anew, matches the attached interfaces and
    // replaces the descriptor list.
    void discoverDevices(const QString &configPath = QString::fromLatin1(marlo::kApConfigPath));

    int currentDeviceIndex() const { return m_currentIndex; }
    void setCurrentDeviceIndex(int index);

    // Device variant flag of the view: a model with the recoil function keeps
    // report rate and DPI stage in profile 1 only, so the profile loop stops
    // after it (profile560::lastProfileOfRateAndStage). The view's family
    // factory sets it from the variant flags.
    void setGun(bool isGun) { m_isGun = isGun; }
    bool isGun() const { return m_isGun; }
    // What the link does differently for the device's firmware family (the
    // option commands when a listener starts, the codes a batch reads); the
    // view's family sets it. Without it the link speaks "553".
    void setFamily(const LinkFamily &family);

    // Sets the device's event-report option bit (read-modify-write) and starts
    // the listener task on descriptor index; a running task is stopped first.
    void startListen(uint index);

    // Transport, used by the commands and the connection monitor.
    bool waitHidFree();
    bool hidWrite(int dataLen, bool settle);
    bool hidRead(int dataLen);
    void settleDelay();
    hid_device *openCmdPath(int index);
    // The event interface belongs to the listener task (pool thread): it uses
    // only the event handle, the event path and the listening flag.
    hid_device *openEventPath(int index);
    void closeEventHandle();

    // How many times waitHidFree polls the transport-free flag before the
    // command gives up (255 in the program; diagnostics may shorten it).
    void setBusyPollLimit(int polls) { m_busyPollLimit = polls; }
    int busyPollLimit() const { return m_busyPollLimit; }
    // The firmware's fixed pauses, in percent of their length (100 in the
    // program). The simulated mouse needs none, so long test sequences may
    // shorten them; nothing else changes on the wire.
    void setPausePercent(int percent) { m_pausePercent = std::clamp(percent, 0, 100); }

    // The last command report (as sent, so enciphered when the device asks
    // for it), reply report and data block.
    const uchar *commandReport() const { return m_cmd; }
    const uchar *replyReport() const { return m_reply; }
    const uchar *dataBlock() const { return m_data; }
    const uchar *secrecyKey() const { return m_secrecyKey; }

    // A composite operation: from beginBatch to the matching endBatch the set
    // commands are collected instead of sent, and endBatch sends for every
    // target on the device its last writes once, in the order of its first
    // write (see transferbatch.h). A get command in between sends what was
    // collected first, so it reads what the device would hold by then.
    // Batches nest; the outermost endBatch sends. Of the key matrices and
    // macros it leaves out what the mouse took with the same bytes last on
    // this connection (see transferbatch::Accepted); single commands always
    // send.
    void beginBatch();
    void endBatch();

    // The pauses of a transaction (settle delays, the gaps after output
    // reports) keep their length; with this set the GUI thread handles the
    // window's events meanwhile (repaints, moves, minimising), user input
    // excepted, so the window stays alive through a long transfer. A device
    // command started from that event processing gives up at once: the
    // transaction it would wait for cannot end before it returns.
    void setEventsDuringPauses(bool on) { m_eventsDuringPauses = on; }
    // A pause of a transaction is handling events right now.
    bool isPausing() const { return m_pauseDepth > 0; }

    // Transactions that failed (the transport stayed busy, the device did
    // not answer or went away) since the link was made; only ever grows.
    int failedTransfers() const { return m_failedTransfers; }

    // DPI switches reported closer together than this are handed on as one:
    // the first at once, the latest when the interval has passed.
    static constexpr int dpiNoticeIntervalMs = 250;

signals:
    // A composite operation is being sent: write `sent` + 1 of `total` goes
    // out now, of the kind given (transferbatch::Kind).
    void transferProgress(int sent, int total, int kind);
    // Emitted on the GUI thread, merged as above.
    void dpiSwitched(int stage, const QString &notice);
    // Emitted by the listener task from its pool thread: connect queued.
    void deviceRemoved();
    // A device node could not be opened for lack of permission; once per
    // node and run, from whichever thread opened it: connect queued.
    void accessDenied(const QString &path);

public slots:
    uchar hidCS(uchar *cmd);
    bool chkDeviceIsEnCode(int index);
    void USBDataEncryption(uchar *FIFOBuf, uchar *SecrecyCode);
    void USBDataDecipher(uchar *FIFOBuf, uchar *SecrecyCode);

    bool hid553_00H_GetSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4);
    bool hid553_83H_GetKeyboardoption(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4);
    bool hid560_81H_GetKeyboardoption(uchar &byte1, uchar &byte2);
    bool hid560_82H_GetCurrentProfile(uchar &byte1);
    bool hid560_84H_GetCurrentDPI(uchar &byte1, uchar &byte2);
    bool hid553_8BH_GetCurrentDPI(uchar &byte1);
    bool hid553_03H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4);
    bool hid553_04H_SetGunData(uchar byte1, uchar byte2, uchar byte3, uchar byte4);
    bool hid560_01H_SetKeyboardoption(uchar byte1, uchar byte2);
    bool hid553_01H_SetReportRate(uchar rate);
    bool hid560_03H_SetReportRate(uchar rate);
    bool hid560_04H_SetCurrentDPI(uchar stage);
    bool hid553_0BH_SetCurrentDPI(uchar stage);
    bool hid553_12H_SetKeyMatrix(uchar *src64, uchar indexAddOne);
    bool hid560_0DH_SetKeyMatrix(uchar *src64, uchar indexAddOne);
    bool hid560_0CH_setProfile(uchar *src128, uchar profileData);
    bool hid560_8CH_readProfile(uchar *src128, uchar profileNo);
    bool hid560_02H_SetCurrentProfile(uchar profile);
    bool hid553_13H_SetMacroKey(uchar macroId, uchar *src128);
    bool hid560_0FH_SetMacroKey(uchar macroId, uchar *src128);
    bool hid553_11H_SetDPISet(uchar dpiStage, uchar *src8);
    bool hid553_02H_SetCurrentKeyMatrix(uchar currentKeyMatrix);
    bool hid553_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2);
    bool hid553_0CH_SetFixLEDColor(uchar *src3);
    bool hid553_10H_SetLED8StageColor(uchar type, uchar *src24);

private:
    // An open that fails while the node is there is tried again after these
    // pauses (the device may be busy for a moment); keepTrying is asked
    // between slices of the pause, so a listener that is told to stop does.
    static constexpr std::array<int, 2> kOpenRetryDelaysMs{500, 1000};
    static constexpr int kOpenRetrySliceMs = 50;
    hid_device *openDevicePath(const QString &path, const std::function<bool()> &keepTrying);
    void reportAccessDenied(const QString &path);
    void listenDevice(uint index);
    // Listener side: remembers the latest stage and has it handed on.
    void postDpiSwitch(int stage);
    // GUI side: hands the latest stage on unless one went out too recently.
    void deliverDpiSwitch();
    DeviceDescriptor *descriptorAt(int index);
    const uchar *cipherTable() const;
    bool takeTransport(const char *failureLine);
    bool endTransaction(bool ok);
    void setCommand(uchar code, const marlo::CommandParams &params);
    void presetReply(uchar code, const marlo::CommandParams &values);
    void setBlock(const uchar *src, int length);
    bool getSecrecyCode(uchar &byte1, uchar &byte2, uchar &byte3, uchar &byte4);
    bool writeThenPause();
    void pause(unsigned long ms);
    // The command for profiles 1 ... profile560::lastProfileOfRateAndStage.
    bool profileLoop(uchar code, uchar value, const char *failureLine);
    // A block command given no block: a warning, and nothing is sent.
    static bool noBlock(const uchar *src, const char *slot);
    // The write in the command report and data block, before the cipher.
    transferbatch::Write pendingWrite(int dataLen, bool settle, bool pauseAfter) const;
    bool writeTransaction(int dataLen, bool settle);
    // What the mouse took last on this connection; forgotten once the
    // listener has seen the device go.
    transferbatch::Accepted &accepted();
    // Collects the command report and block of a write during a batch.
    bool collectWrite(int dataLen, bool settle, bool pauseAfter);
    // Sends what the batch collected.
    void sendBatch();

    DeviceList m_descriptors;
    int m_currentIndex = 1;
    hid_device *m_cmdHandle = nullptr;
    hid_device *m_eventHandle = nullptr;
    bool m_transportFree = true;
    std::atomic<bool> m_listening{false};
    bool m_settleFlag = true;
    // The listener's own thread: it waits on the device for as long as the
    // device is there, and must not hold one of the threads of the global
    // pool, which the toolkit waits on (converting pictures, for one). On a
    // machine with one core that pool has a single thread.
    QThreadPool m_listenerPool;
    QFuture<void> m_listener;
    // Latest DPI stage the listener read and the GUI thread has not handed
    // on yet; -1 when none.
    std::atomic<int> m_pendingDpiStage{-1};
    QTimer m_dpiNoticePause;
    uchar m_cmd[marlo::kCommandReportSize] = {};
    uchar m_reply[marlo::kCommandReportSize] = {};
    uchar m_data[marlo::kDataBlockSize] = {};
    // Bytes 1..6 come from the device's sCode at the handshake; 0 and 7 stay 0.
    uchar m_secrecyKey[8] = {};
    bool m_isGun = false;
    const LinkFamily *m_family = &linkfamily::f553;
    int m_busyPollLimit;
    int m_failedTransfers = 0;
    int m_pausePercent = 100;
    bool m_eventsDuringPauses = false;
    int m_pauseDepth = 0;
    int m_batchDepth = 0;
    transferbatch::Batch m_batch;
    transferbatch::Accepted m_accepted;
    // Set by the listener task when the device is gone.
    std::atomic<bool> m_acceptedStale{false};
    std::mutex m_deniedLock;
    std::set<QString> m_deniedPaths;
};
