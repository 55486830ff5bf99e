// The listener half of the connection monitor: the task on the global thread
// pool that reads the device's event interface.

#include "device/dpinotice.h"
#include "device/hid_thread.h"

#include <QDebug>
#include <QtConcurrent>

namespace {

// The device reports a press of its DPI button as 06 07 xx stage.
constexpr int eventReportSize = 4;
constexpr uchar dpiEventMarker0 = 0x06;
constexpr uchar dpiEventMarker1 = 0x07;
constexpr int eventReadTimeoutMs = 500;

// The option bit that makes the device report DPI switches on its event
// interface: bit 3 of the first option byte ("560"), bit 6 of the fourth ("553").
constexpr uchar eventOptionBit560 = 0x08;
constexpr uchar eventOptionBit553 = 0x40;

}

void Hid_Thread::startListen(uint index)
{
    stopListeningAndWait();

    // Read-modify-write, every time a listener starts; the values start at 0
    // so a failed read writes only the bit.
    uchar b1 = 0, b2 = 0, b3 = 0, b4 = 0;
    if (m_icType == QLatin1String("560")) {
        hid560_81H_GetKeyboardoption(b1, b2);
        b1 |= eventOptionBit560;
        hid560_01H_SetKeyboardoption(b1, b2);
    } else {
        hid553_83H_GetKeyboardoption(b1, b2, b3, b4);
        b4 |= eventOptionBit553;
        hid553_03H_SetKeyboardoption(b1, b2, b3, b4);
    }

    m_listening.store(true);
    m_listener = QtConcurrent::run([this, index] { listenDevice(index); });
}

// Runs on a pool thread: touches only the event handle, the descriptor's
// event path and the listening flag; everything else it hands over by signal.
void Hid_Thread::listenDevice(uint index)
{
    DeviceDescriptor *device = descriptorAt(int(index));
    if (!device || device->eventPath.isEmpty()) {
        m_listening.store(false);
        return;
    }
    while (m_listening.load()) {
        hid_device *handle = openEventPath(int(index));
        if (!handle) {
            qDebug() << "Device removed";
            emit deviceRemoved();
            device->eventPath.clear();
            m_listening.store(false);
            return;
        }
        uchar report[eventReportSize] = {};
        const int read = hid_read_timeout(handle, report, eventReportSize, eventReadTimeoutMs);
        if (read == eventReportSize && report[0] == dpiEventMarker0 && report[1] == dpiEventMarker1) {
            const int stage = report[3];
            emit dpiSwitched(stage, dpinotice::forStage(stage));
        }
        closeEventHandle();
    }
}
