#pragma once
// The simulated mice on umockdev. One Testbed builds, for every configured mouse,
// a USB device with two HID interfaces, each with a hidraw node:
//   command interface: feature report of 8 bytes, output and input reports of
//                      reportLength bytes, usage pair (usagePage, usage);
//   event interface:   4-byte input report, usage pair (usagePage2, usage2).
// The real hidapi hidraw backend enumerates and opens them; its feature-report
// ioctls, writes and reads reach the mouse's FirmwareModel.
//
// In-process use needs the umockdev preload library in the process (tests run
// under umockdev-wrapper: marlo_add_test(... UMOCKDEV)). Child processes started
// after construction see the same devices when they get the preload library
// (see childEnvironment()).

#include "firmwaremodel.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace marlosim {

// One simulated mouse; the keys of a marlo-sim --config section.
struct MouseConfig {
    int family = 553;          // 553 or 560
    uint16_t vid = 0x1209;     // hexadecimal in the file
    uint16_t pid = 0x0001;
    uint16_t usagePage = 0xff00;
    uint16_t usage = 0xff00;
    uint16_t usagePage2 = 0xff01;
    uint16_t usage2 = 0xff01;
    int reportLength = 32;     // decimal
    bool isEncode = false;
    std::string sCode = "135792";
    bool isGun = true;         // model variant; kept for the program's configuration
    bool attached = true;      // plugged in when the testbed starts
    // Keyboard option bytes the device already holds (553: four, 560: the
    // first two); eight hexadecimal digits in the file, byte 1 first.
    std::array<uint8_t, 4> keyboardOptions{};
    // The hidraw nodes carry mode 0000, as on a system without the device-access
    // rule: an open fails with EACCES for a process without CAP_DAC_OVERRIDE.
    bool denied = false;
};

// Reads an INI file with one section per mouse (in file order); missing keys keep
// the defaults above. Returns false with a one-line message on unreadable files or
// bad values (the whole file is then rejected).
bool loadMouseConfigs(const std::string &path, std::vector<MouseConfig> &mice,
                      std::string *error);

// Operations that can be made to fail (fail()) and that appear in the traffic log.
enum class Operation { Open, Close, SetFeature, GetFeature, Write, Read };
const char *operationName(Operation op); // "open", "close", "set_feature", ...
bool operationFromName(const std::string &name, Operation &op);

// One line of the traffic log: "<ms> <cmd|evt> <operation>[ <hex bytes>]".
struct TrafficRecord {
    long long ms = 0;        // since the testbed started
    size_t mouse = 0;
    bool eventInterface = false;
    Operation op = Operation::Open;
    Bytes bytes;             // as they crossed the interface (report id included)
    std::string text() const;
};

class Testbed {
public:
    explicit Testbed(const std::vector<MouseConfig> &mice = {MouseConfig{}});
    ~Testbed();
    Testbed(const Testbed &) = delete;
    Testbed &operator=(const Testbed &) = delete;

    // False when umockdev could not set the devices up; error() says why.
    bool ok() const;
    std::string error() const;

    size_t mouseCount() const;
    const MouseConfig &config(size_t mouse = 0) const;
    // Device nodes as hidapi reports them in hid_device_info::path ("/dev/hidrawN");
    // empty while unplugged. A plug makes new nodes (new numbers).
    std::string commandNode(size_t mouse = 0) const;
    std::string eventNode(size_t mouse = 0) const;

    // Firmware state, safe from any thread: a copy, or an edit under the lock
    // (for seeding values the device "already has").
    FirmwareState state(size_t mouse = 0) const;
    void editState(const std::function<void(FirmwareState &)> &edit, size_t mouse = 0);

    // Plug and unplug send udev add/remove events. Unplugged: the nodes are gone,
    // so opens fail; handles opened before fail every operation (also after a
    // later plug, as with a real kernel). Firmware state survives (the device
    // keeps its flash).
    void unplug(size_t mouse = 0);
    void plug(size_t mouse = 0);
    bool attached(size_t mouse = 0) const;

    // Pulls the mouse out just as the nth operation `op` from now reaches it
    // (counting both interfaces): that operation fails with ENODEV (an open as
    // hid_open_path sees it) and the mouse is unplugged as above. nth <= 0 cancels.
    void unplugAt(Operation op, int nth, size_t mouse = 0);

    // The DPI button: the device switches to `stage` and sends 06 07 00 stage on
    // the event interface (queued until a reader takes it).
    void sendDpiEvent(uint8_t stage, size_t mouse = 0);

    // The next `count` operations `op` on this mouse fail (-1, EIO). An open fails
    // as hid_open_path sees it; Close cannot fail.
    void fail(Operation op, int count, size_t mouse = 0);

    // Traffic: every operation that reached a device, oldest first.
    std::vector<TrafficRecord> traffic() const;
    std::vector<std::string> trafficLines() const;
    void clearTraffic();
    // Also append each line to this file as it happens (empty: stop).
    bool setTrafficFile(const std::string &path);

    // Environment for a child process that shall see the simulated devices:
    // the umockdev directory and the preload library, as "NAME=value" entries
    // merged into the current environment.
    std::vector<std::string> childEnvironment() const;

    class Impl;
private:
    std::unique_ptr<Impl> d;
};

} // namespace marlosim
