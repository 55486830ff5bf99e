// The listener half of the connection monitor: the task on a thread of its
// own that reads the device's event interface.

#include "device/dpinotice.h"
#include "device/hid_thread.h"

#include <QDebug>
#include <QFile>
#include <QtConcurrent>

#include <unistd.h>

namespace {

// The device reports a press of its DPI button as 06 07 xx stage.
constexpr int eventReportSize = 4;
constexpr uchar dpiEventMarker0 = 0x06;
constexpr uchar dpiEventMarker1 = 0x07;
constexpr int eventReadTimeoutMs = 500;

}

void Hid_Thread::startListen(uint index)
{
    stopListeningAndWait();

    // Read-modify-write of the option bit, every time a listener starts.
    m_family->enableEventReports(*this);

    m_listening.store(true);
    m_listener = QtConcurrent::run(&m_listenerPool, [this, index] { listenDevice(index); });
}

// Runs on a pool thread: touches only the event handle, the descriptor's
// event path and the listening flag; everything else it hands over. The event
// interface stays open while the device is there: a failed read, or its node
// gone, closes it, and a failed re-open (after the retries a node that is
// still there gets) means the device was removed.
void Hid_Thread::listenDevice(uint index)
{
    DeviceDescriptor *device = descriptorAt(int(index));
    if (!device || device->eventPath.isEmpty()) {
        m_listening.store(false);
        return;
    }
    const QByteArray node = QFile::encodeName(device->eventPath);
    hid_device *handle = nullptr;
    while (m_listening.load()) {
        if (!handle)
            handle = openEventPath(int(index));
        if (!handle && !m_listening.load())
            break; // told to stop while an open was being retried
        if (!handle) {
            qDebug() << "Device removed";
            m_acceptedStale.store(true);
            emit deviceRemoved();
            device->eventPath.clear();
            m_listening.store(false);
            return;
        }
        uchar report[eventReportSize] = {};
        const int read = hid_read_timeout(handle, report, eventReportSize, eventReadTimeoutMs);
        if (read == eventReportSize && report[0] == dpiEventMarker0 && report[1] == dpiEventMarker1) {
            postDpiSwitch(report[3]);
        } else if (read < 0 || (read == 0 && ::access(node.constData(), F_OK) != 0)) {
            closeEventHandle();
            handle = nullptr;
        }
    }
    closeEventHandle();
}

void Hid_Thread::postDpiSwitch(int stage)
{
    if (m_pendingDpiStage.exchange(stage) < 0)
        QMetaObject::invokeMethod(this, &Hid_Thread::deliverDpiSwitch, Qt::QueuedConnection);
}

// A burst of switches redraws the scene and shows a notice once per
// interval, with the stage the mouse is at, instead of once per switch.
void Hid_Thread::deliverDpiSwitch()
{
    if (m_dpiNoticePause.isActive())
        return; // the pause hands on the latest stage when it ends
    const int stage = m_pendingDpiStage.exchange(-1);
    if (stage < 0)
        return;
    m_dpiNoticePause.start();
    emit dpiSwitched(stage, dpinotice::forStage(stage));
}
