#include "testbed.h"
#include "hiddescriptor.h"

#include <umockdev.h>

#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

extern char **environ;

namespace marlosim {

namespace {

constexpr int kHidrawMajor = 240;
// The kernel numbers its hidraw nodes below HIDRAW_MAX_DEVICES; simulated ones
// start there, so a simulated path that is gone never opens a real device
// (umockdev passes an open of a node missing from the testbed to the real /dev).
constexpr int kFirstSimulatedHidraw = HIDRAW_MAX_DEVICES;
constexpr const char *kPreloadLibrary = "libumockdev-preload.so.0";

std::string hex4(unsigned v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04x", v & 0xffff);
    return buf;
}

std::string shortHex(unsigned v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%x", v & 0xffff);
    return buf;
}

std::string upperHex4(unsigned v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", v & 0xffff);
    return buf;
}

std::string hexString(const Bytes &bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (uint8_t b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

} // namespace

const char *operationName(Operation op)
{
    switch (op) {
    case Operation::Open: return "open";
    case Operation::Close: return "close";
    case Operation::SetFeature: return "set_feature";
    case Operation::GetFeature: return "get_feature";
    case Operation::Write: return "write";
    case Operation::Read: return "read";
    }
    return "?";
}

bool operationFromName(const std::string &name, Operation &op)
{
    for (Operation o : {Operation::Open, Operation::Close, Operation::SetFeature,
                        Operation::GetFeature, Operation::Write, Operation::Read}) {
        if (name == operationName(o)) {
            op = o;
            return true;
        }
    }
    return false;
}

std::string TrafficRecord::text() const
{
    std::string s = std::to_string(ms) + (eventInterface ? " evt " : " cmd ") + operationName(op);
    char buf[4];
    for (uint8_t b : bytes) {
        std::snprintf(buf, sizeof buf, " %02x", b);
        s += buf;
    }
    return s;
}

// One hidraw node of one plug-in of a mouse. A replug makes new nodes: handles
// opened on the old ones stay dead, as on a real kernel.
struct Interface {
    Testbed::Impl *bed = nullptr;
    size_t mouse = 0;
    bool isEvent = false;
    std::string node;       // "/dev/hidrawN"
    std::string name, phys, uniq;
    Bytes descriptor;
    uint16_t vid = 0, pid = 0;
    int masterFd = -1;      // pty master behind the node; a byte there makes poll() report data
    UMockdevIoctlBase *handler = nullptr;
    bool gone = false;
    long long goneMs = 0;   // when it was unplugged
    bool markerPending = false;
    std::deque<Bytes> events;                     // event interface: reports not yet read
    std::deque<UMockdevIoctlClient *> waitingReaders; // blocking reads without data
};

struct Mouse {
    MouseConfig config;
    FirmwareModel model;
    bool attached = false;
    Interface *cmd = nullptr;
    Interface *evt = nullptr;
    std::vector<std::string> sysPaths; // in the order they were added
    int failures[6] = {};
    int unplugOp = -1;       // unplugAt: the operation, and how many more until the unplug
    int unplugCountdown = 0;
    explicit Mouse(const MouseConfig &c)
        : config(c)
        , model(c.family == 560 ? FirmwareModel::Family::F560 : FirmwareModel::Family::F553,
                c.reportLength, c.isEncode, c.sCode)
    {
        model.state().keyboardOptions = c.keyboardOptions;
    }
};

struct ClientInfo {
    Interface *iface = nullptr;
    long long connectMs = 0;
    bool openLogged = false;
    bool openFailed = false;
    bool ghost = false; // connected to a node that is already gone
};

class Testbed::Impl {
public:
    UMockdevTestbed *tb = nullptr;
    std::string rootDir;     // the testbed's directory; its dev/ holds the nodes
    GMainContext *loopContext = nullptr;
    GMainLoop *loop = nullptr;
    std::thread loopThread;
    std::string error;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

    mutable std::recursive_mutex mu; // state below; taken by the handler thread too (recursive: a
                                     // client released under it may finalise and report its close)
    std::mutex topology;     // serialises plug() and unplug() called through the API
    std::vector<std::unique_ptr<Mouse>> mice;
    std::vector<std::unique_ptr<Interface>> interfaces;
    std::map<UMockdevIoctlClient *, ClientInfo> clients;
    std::deque<TrafficRecord> traffic; // the newest kTrafficLimit records
    static constexpr size_t kTrafficLimit = 100000;
    // A handle opened just before an unplug may connect late: an unplugged
    // interface keeps its handler this long at least.
    static constexpr long long kRetireAfterMs = 2000;
    FILE *trafficFile = nullptr;
    int nextHidraw = kFirstSimulatedHidraw;
    int nextHidInstance = 1;

    // Runs f on the loop thread and waits for it.
    void runInLoop(const std::function<void()> &f)
    {
        struct Call {
            const std::function<void()> *f;
            std::mutex m;
            std::condition_variable cv;
            bool done = false;
        } call{&f, {}, {}, false};
        g_main_context_invoke(loopContext, [](gpointer p) -> gboolean {
            auto *c = static_cast<Call *>(p);
            (*c->f)();
            std::lock_guard<std::mutex> lock(c->m);
            c->done = true;
            c->cv.notify_all();
            return G_SOURCE_REMOVE;
        }, &call);
        std::unique_lock<std::mutex> lock(call.m);
        call.cv.wait(lock, [&] { return call.done; });
    }

    long long nowMs() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - start).count();
    }

    // --- traffic -----------------------------------------------------------
    void log(Interface *iface, Operation op, const Bytes &bytes, long long ms = -1)
    {
        TrafficRecord r;
        r.ms = ms < 0 ? nowMs() : ms;
        r.mouse = iface->mouse;
        r.eventInterface = iface->isEvent;
        r.op = op;
        r.bytes = bytes;
        if (trafficFile) {
            std::fprintf(trafficFile, "%s\n", r.text().c_str());
            std::fflush(trafficFile);
        }
        traffic.push_back(std::move(r));
        if (traffic.size() > kTrafficLimit)
            traffic.pop_front();
    }

    void logOpen(ClientInfo &info)
    {
        if (!info.openLogged && !info.openFailed && !info.ghost) {
            info.openLogged = true;
            log(info.iface, Operation::Open, {}, info.connectMs);
        }
    }

    // What happens to an operation before it reaches the firmware: 0 when
    // nothing, ENODEV when the mouse is pulled out right now, EIO for an
    // injected failure.
    int interference(Interface *iface, Operation op)
    {
        Mouse &mouse = *mice[iface->mouse];
        if (mouse.unplugOp == int(op) && mouse.unplugCountdown > 0 && --mouse.unplugCountdown == 0) {
            mouse.unplugOp = -1;
            unplugNow(iface->mouse);
            return ENODEV;
        }
        int &left = mouse.failures[int(op)];
        if (left <= 0)
            return 0;
        --left;
        return EIO;
    }

    // --- input reports -----------------------------------------------------
    bool hasInput(Interface *iface) const
    {
        return iface->isEvent ? !iface->events.empty() : mice[iface->mouse]->model.hasInput();
    }

    Bytes takeInput(Interface *iface)
    {
        if (!iface->isEvent)
            return mice[iface->mouse]->model.takeInput();
        Bytes r = std::move(iface->events.front());
        iface->events.pop_front();
        return r;
    }

    void raiseMarker(Interface *iface)
    {
        if (iface->markerPending || iface->masterFd < 0)
            return;
        const char marker = 1;
        if (::write(iface->masterFd, &marker, 1) == 1)
            iface->markerPending = true;
    }

    // The client's own read() takes the marker byte off the pty, so that poll()
    // waits again; the report itself is handed over by complete().
    void consumeMarker(Interface *iface, UMockdevIoctlClient *client)
    {
        if (!iface->markerPending)
            return;
        int err = 0;
        GError *gerr = nullptr;
        umockdev_ioctl_client_execute(client, &err, &gerr);
        if (gerr)
            g_error_free(gerr);
        iface->markerPending = false;
    }

    void deliver(Interface *iface, UMockdevIoctlClient *client, const Bytes &report)
    {
        UMockdevIoctlData *arg = umockdev_ioctl_client_get_arg(client);
        const int n = std::min<int>(int(report.size()), arg->data_len);
        Bytes sent(report.begin(), report.begin() + n);
        umockdev_ioctl_data_update(arg, 0, sent.data(), n);
        auto it = clients.find(client);
        if (it != clients.end())
            logOpen(it->second);
        log(iface, Operation::Read, sent);
        umockdev_ioctl_client_complete(client, n, 0);
    }

    void inputArrived(Interface *iface)
    {
        while (!iface->waitingReaders.empty() && hasInput(iface)) {
            UMockdevIoctlClient *client = iface->waitingReaders.front();
            iface->waitingReaders.pop_front();
            deliver(iface, client, takeInput(iface));
            g_object_unref(client);
        }
        if (hasInput(iface))
            raiseMarker(iface);
    }

    void killInterface(Interface *iface)
    {
        // As in the kernel, the node is gone before anyone is woken: a reader
        // that opens the interface again at once sees open() itself fail.
        // umockdev_testbed_remove_device() takes it away only after the remove
        // events, long after the readers woke (see HIDIOCGRDESCSIZE in onIoctl).
        ::unlink((rootDir + iface->node).c_str());
        // The ioctl socket goes with the node. Left in place, every later open
        // of the gone node in the program connects to it anyway and umockdev's
        // preload library keeps that connection, with an entry in a table of
        // 50, for good: the program aborts some 50 replugs later. Handles that
        // are already connected keep their connection.
        ::unlink(ioctlSocketPath(iface).c_str());
        iface->gone = true;
        iface->goneMs = nowMs();
        for (UMockdevIoctlClient *client : iface->waitingReaders) {
            umockdev_ioctl_client_complete(client, -1, ENODEV);
            g_object_unref(client);
        }
        iface->waitingReaders.clear();
        iface->events.clear();
        // Wake every poll() on old handles for good; their reads then fail.
        raiseMarker(iface);
    }

    std::string ioctlSocketPath(const Interface *iface) const
    {
        return rootDir + "/ioctl/" + iface->node;
    }

    // Detaches the handlers of interfaces unplugged a while ago that no
    // handle uses any more, so that their listening sockets close: a storm of
    // replugs would otherwise use up the launcher's file descriptors.
    void retireUnusedInterfaces()
    {
        std::vector<Interface *> unused;
        {
            std::lock_guard<std::recursive_mutex> lock(mu);
            for (auto &iface : interfaces) {
                if (!iface->gone || !iface->handler || nowMs() - iface->goneMs < kRetireAfterMs)
                    continue;
                const bool inUse = std::any_of(clients.begin(), clients.end(),
                                               [&](const auto &c) { return c.second.iface == iface.get(); });
                if (!inUse && iface->waitingReaders.empty())
                    unused.push_back(iface.get());
            }
        }
        if (unused.empty())
            return;
        runInLoop([&] {
            std::lock_guard<std::recursive_mutex> lock(mu);
            for (Interface *iface : unused) {
                GError *gerr = nullptr;
                // The socket file is gone already; detaching closes the listener.
                if (!umockdev_testbed_detach_ioctl(tb, iface->node.c_str(), &gerr) && gerr)
                    g_error_free(gerr);
                g_signal_handlers_disconnect_by_data(iface->handler, iface);
                g_object_unref(iface->handler);
                iface->handler = nullptr;
            }
        });
    }

    // --- handlers (umockdev worker thread) ----------------------------------
    void onConnected(Interface *iface, UMockdevIoctlClient *client)
    {
        std::lock_guard<std::recursive_mutex> lock(mu);
        ClientInfo info;
        info.iface = iface;
        info.connectMs = nowMs();
        info.ghost = iface->gone;
        clients[client] = info;
        // umockdev emits no signal when a client closes its handle; the client
        // object goes away once its connection has ended.
        g_object_weak_ref(G_OBJECT(client), closedCb, iface);
    }

    // client is only a key here: the object is being finalised.
    void onClosed(Interface *iface, UMockdevIoctlClient *client)
    {
        std::lock_guard<std::recursive_mutex> lock(mu);
        auto it = clients.find(client);
        if (it == clients.end())
            return;
        ClientInfo &info = it->second;
        if (!info.openFailed && !info.ghost) {
            logOpen(info);
            log(iface, Operation::Close, {});
        }
        clients.erase(it);
    }

    ClientInfo &clientInfo(Interface *iface, UMockdevIoctlClient *client)
    {
        auto it = clients.find(client);
        if (it == clients.end()) {
            ClientInfo info;
            info.iface = iface;
            info.connectMs = nowMs();
            it = clients.emplace(client, info).first;
        }
        return it->second;
    }

    void completeString(UMockdevIoctlClient *client, UMockdevIoctlData *arg, size_t len,
                        const std::string &text)
    {
        GError *gerr = nullptr;
        UMockdevIoctlData *buf = umockdev_ioctl_data_resolve(arg, 0, len, &gerr);
        if (!buf) {
            if (gerr)
                g_error_free(gerr);
            umockdev_ioctl_client_complete(client, -1, EFAULT);
            return;
        }
        const size_t n = std::min(len, text.size() + 1);
        std::memset(buf->data, 0, size_t(buf->data_len));
        std::memcpy(buf->data, text.c_str(), n ? n - 1 : 0);
        umockdev_ioctl_client_complete(client, long(n), 0);
    }

    void completeDescriptorSize(Interface *iface, UMockdevIoctlClient *client, UMockdevIoctlData *arg)
    {
        GError *gerr = nullptr;
        UMockdevIoctlData *d = umockdev_ioctl_data_resolve(arg, 0, sizeof(int), &gerr);
        if (!d) {
            if (gerr)
                g_error_free(gerr);
            umockdev_ioctl_client_complete(client, -1, EFAULT);
            return;
        }
        const int descSize = int(iface->descriptor.size());
        std::memcpy(d->data, &descSize, sizeof descSize);
        umockdev_ioctl_client_complete(client, 0, 0);
    }

    gboolean onIoctl(Interface *iface, UMockdevIoctlClient *client)
    {
        const gulong request = umockdev_ioctl_client_get_request(client);
        if (_IOC_TYPE(request) != 'H')
            return FALSE; // not a hidraw request; umockdev answers ENOTTY
        std::lock_guard<std::recursive_mutex> lock(mu);
        ClientInfo &info = clientInfo(iface, client);
        UMockdevIoctlData *arg = umockdev_ioctl_client_get_arg(client);
        const size_t size = _IOC_SIZE(request);
        GError *gerr = nullptr;
        if (iface->gone && _IOC_NR(request) == _IOC_NR(HIDIOCGRDESCSIZE)) {
            // hid_open_path asks this right after open(). When it fails there,
            // hidapi 0.13.1 frees the handle and then writes its error text
            // into it, which kills the calling thread. The node vanishes before
            // the interface is marked gone, so this client's open() got through
            // before the unplug: the query is answered as if it came before it
            // too, and the handle's first transfer fails.
            completeDescriptorSize(iface, client, arg);
            return TRUE;
        }
        if (iface->gone) {
            umockdev_ioctl_client_complete(client, -1, ENODEV);
            return TRUE;
        }
        Mouse &mouse = *mice[iface->mouse];

        switch (_IOC_NR(request)) {
        case _IOC_NR(HIDIOCGRDESCSIZE): {
            // hid_open_path asks this right after open(); failing it fails the open.
            if (const int err = interference(iface, Operation::Open)) {
                info.openFailed = true;
                umockdev_ioctl_client_complete(client, -1, err);
                return TRUE;
            }
            logOpen(info);
            completeDescriptorSize(iface, client, arg);
            return TRUE;
        }
        case _IOC_NR(HIDIOCGRDESC): {
            UMockdevIoctlData *d = umockdev_ioctl_data_resolve(arg, 0, sizeof(hidraw_report_descriptor), &gerr);
            if (!d)
                break;
            auto *desc = reinterpret_cast<hidraw_report_descriptor *>(d->data);
            const size_t n = std::min<size_t>(desc->size, iface->descriptor.size());
            desc->size = uint32_t(n);
            std::memcpy(desc->value, iface->descriptor.data(), n);
            umockdev_ioctl_client_complete(client, 0, 0);
            return TRUE;
        }
        case _IOC_NR(HIDIOCGRAWINFO): {
            UMockdevIoctlData *d = umockdev_ioctl_data_resolve(arg, 0, sizeof(hidraw_devinfo), &gerr);
            if (!d)
                break;
            hidraw_devinfo info{};
            info.bustype = 3; // BUS_USB
            info.vendor = int16_t(iface->vid);
            info.product = int16_t(iface->pid);
            std::memcpy(d->data, &info, sizeof info);
            umockdev_ioctl_client_complete(client, 0, 0);
            return TRUE;
        }
        case 0x04: // HIDIOCGRAWNAME(len)
            completeString(client, arg, size, iface->name);
            return TRUE;
        case 0x05: // HIDIOCGRAWPHYS(len)
            completeString(client, arg, size, iface->phys);
            return TRUE;
        case 0x08: // HIDIOCGRAWUNIQ(len)
            completeString(client, arg, size, iface->uniq);
            return TRUE;
        case 0x06: { // HIDIOCSFEATURE(len)
            if (const int err = interference(iface, Operation::SetFeature)) {
                umockdev_ioctl_client_complete(client, -1, err);
                return TRUE;
            }
            UMockdevIoctlData *d = umockdev_ioctl_data_resolve(arg, 0, size, &gerr);
            if (!d)
                break;
            const Bytes report(d->data, d->data + size);
            logOpen(info);
            log(iface, Operation::SetFeature, report);
            // The event interface has no feature report: the device stalls.
            const bool accepted = !iface->isEvent && mouse.model.setFeature(report.data(), report.size());
            if (!iface->isEvent)
                inputArrived(iface);
            umockdev_ioctl_client_complete(client, accepted ? long(size) : -1, accepted ? 0 : EPIPE);
            return TRUE;
        }
        case 0x07: { // HIDIOCGFEATURE(len)
            if (const int err = interference(iface, Operation::GetFeature)) {
                umockdev_ioctl_client_complete(client, -1, err);
                return TRUE;
            }
            UMockdevIoctlData *d = umockdev_ioctl_data_resolve(arg, 0, size, &gerr);
            if (!d)
                break;
            if (iface->isEvent || size < 1 || d->data[0] != 0) {
                umockdev_ioctl_client_complete(client, -1, EPIPE);
                return TRUE;
            }
            const Bytes reply = mouse.model.getFeature(size);
            std::memcpy(d->data, reply.data(), reply.size());
            logOpen(info);
            log(iface, Operation::GetFeature, reply);
            umockdev_ioctl_client_complete(client, long(reply.size()), 0);
            return TRUE;
        }
        default:
            umockdev_ioctl_client_complete(client, -1, EINVAL);
            return TRUE;
        }
        if (gerr)
            g_error_free(gerr);
        umockdev_ioctl_client_complete(client, -1, EFAULT);
        return TRUE;
    }

    gboolean onRead(Interface *iface, UMockdevIoctlClient *client)
    {
        std::lock_guard<std::recursive_mutex> lock(mu);
        ClientInfo &info = clientInfo(iface, client);
        if (iface->gone) {
            umockdev_ioctl_client_complete(client, -1, ENODEV);
            return TRUE;
        }
        if (const int err = interference(iface, Operation::Read)) {
            umockdev_ioctl_client_complete(client, -1, err);
            return TRUE;
        }
        logOpen(info);
        consumeMarker(iface, client);
        if (hasInput(iface)) {
            deliver(iface, client, takeInput(iface));
            if (hasInput(iface))
                raiseMarker(iface);
        } else {
            // A blocking read without data waits for the device's next report;
            // umockdev lets go of the client once this handler returns.
            iface->waitingReaders.push_back(static_cast<UMockdevIoctlClient *>(g_object_ref(client)));
        }
        return TRUE;
    }

    gboolean onWrite(Interface *iface, UMockdevIoctlClient *client)
    {
        std::lock_guard<std::recursive_mutex> lock(mu);
        ClientInfo &info = clientInfo(iface, client);
        if (iface->gone) {
            umockdev_ioctl_client_complete(client, -1, ENODEV);
            return TRUE;
        }
        if (const int err = interference(iface, Operation::Write)) {
            umockdev_ioctl_client_complete(client, -1, err);
            return TRUE;
        }
        UMockdevIoctlData *arg = umockdev_ioctl_client_get_arg(client);
        const Bytes report(arg->data, arg->data + arg->data_len);
        logOpen(info);
        log(iface, Operation::Write, report);
        if (!iface->isEvent)
            mice[iface->mouse]->model.writeOutput(report.data(), report.size());
        umockdev_ioctl_client_complete(client, arg->data_len, 0);
        return TRUE;
    }

    static gboolean ioctlCb(UMockdevIoctlBase *, UMockdevIoctlClient *c, gpointer p)
    {
        auto *i = static_cast<Interface *>(p);
        return i->bed->onIoctl(i, c);
    }
    static gboolean readCb(UMockdevIoctlBase *, UMockdevIoctlClient *c, gpointer p)
    {
        auto *i = static_cast<Interface *>(p);
        return i->bed->onRead(i, c);
    }
    static gboolean writeCb(UMockdevIoctlBase *, UMockdevIoctlClient *c, gpointer p)
    {
        auto *i = static_cast<Interface *>(p);
        return i->bed->onWrite(i, c);
    }
    static void connectedCb(UMockdevIoctlBase *, UMockdevIoctlClient *c, gpointer p)
    {
        auto *i = static_cast<Interface *>(p);
        i->bed->onConnected(i, c);
    }
    static void closedCb(gpointer p, GObject *client)
    {
        auto *i = static_cast<Interface *>(p);
        i->bed->onClosed(i, reinterpret_cast<UMockdevIoctlClient *>(client));
    }

    // --- topology ------------------------------------------------------------
    Interface *makeInterface(size_t m, bool isEvent)
    {
        const MouseConfig &c = mice[m]->config;
        auto iface = std::make_unique<Interface>();
        iface->bed = this;
        iface->mouse = m;
        iface->isEvent = isEvent;
        iface->vid = c.vid;
        iface->pid = c.pid;
        iface->node = "/dev/hidraw" + std::to_string(nextHidraw++);
        iface->name = "Marlo Simulated Mouse";
        iface->phys = "usb-0000:00:14.0-" + std::to_string(m + 1) + "/input" + (isEvent ? "1" : "0");
        iface->uniq = "SIM" + std::to_string(1000 + m);
        iface->descriptor = isEvent
            ? eventInterfaceDescriptor(c.usagePage2, c.usage2)
            : commandInterfaceDescriptor(c.usagePage, c.usage, c.reportLength);
        interfaces.push_back(std::move(iface));
        return interfaces.back().get();
    }

    bool plug(size_t m)
    {
        std::lock_guard<std::mutex> topo(topology);
        retireUnusedInterfaces();
        Interface *cmd = nullptr, *evt = nullptr;
        std::string record;
        std::vector<std::string> paths;
        {
            std::lock_guard<std::recursive_mutex> lock(mu);
            Mouse &mouse = *mice[m];
            if (mouse.attached)
                return true;
            const MouseConfig &c = mouse.config;
            const std::string port = "1-" + std::to_string(m + 1);
            const std::string usb = "/devices/pci0000:00/0000:00:14.0/usb1/" + port;
            char devnum[8];
            std::snprintf(devnum, sizeof devnum, "%03d", int(m + 2));
            record += "P: " + usb + "\n"
                      "E: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\n"
                      "E: PRODUCT=" + shortHex(c.vid) + "/" + shortHex(c.pid) + "/100\n"
                      "E: BUSNUM=001\nE: DEVNUM=" + devnum + "\n"
                      "A: idVendor=" + hex4(c.vid) + "\nA: idProduct=" + hex4(c.pid) + "\n"
                      "A: bcdDevice=0100\nA: manufacturer=Marlo\nA: product=Marlo Simulated Mouse\n"
                      "A: serial=SIM" + std::to_string(1000 + m) + "\n"
                      "A: busnum=1\nA: devnum=" + std::to_string(m + 2) + "\nA: speed=12\n"
                      "A: bNumInterfaces= 2\nA: bDeviceClass=00\n\n";
            paths.push_back(usb);
            for (int n = 0; n < 2; ++n) {
                const bool isEvent = n == 1;
                Interface *iface = makeInterface(m, isEvent);
                (isEvent ? evt : cmd) = iface;
                const std::string intf = usb + "/" + port + ":1." + std::to_string(n);
                char instance[8];
                std::snprintf(instance, sizeof instance, "%04X", nextHidInstance++ & 0xffff);
                const std::string hid = intf + "/0003:" + upperHex4(c.vid) + ":" + upperHex4(c.pid) + "." + instance;
                const std::string rawName = iface->node.substr(5);
                const std::string raw = hid + "/hidraw/" + rawName;
                const std::string minor = rawName.substr(6);
                record += "P: " + intf + "\n"
                          "E: SUBSYSTEM=usb\nE: DEVTYPE=usb_interface\nE: INTERFACE=3/0/0\n"
                          "A: bInterfaceNumber=0" + std::to_string(n) + "\nA: bInterfaceClass=03\n"
                          "A: bInterfaceSubClass=00\nA: bInterfaceProtocol=00\nA: bAlternateSetting= 0\n\n";
                record += "P: " + hid + "\n"
                          "E: SUBSYSTEM=hid\n"
                          "E: HID_ID=0003:0000" + upperHex4(c.vid) + ":0000" + upperHex4(c.pid) + "\n"
                          "E: HID_NAME=" + iface->name + "\nE: HID_PHYS=" + iface->phys + "\n"
                          "E: HID_UNIQ=" + iface->uniq + "\n"
                          "E: MODALIAS=hid:b0003g0001v0000" + upperHex4(c.vid) + "p0000" + upperHex4(c.pid) + "\n"
                          "H: report_descriptor=" + hexString(iface->descriptor) + "\n\n";
                record += "P: " + raw + "\n"
                          "N: " + rawName + "\n"
                          "E: SUBSYSTEM=hidraw\nE: DEVNAME=" + iface->node + "\n"
                          "E: MAJOR=" + std::to_string(kHidrawMajor) + "\nE: MINOR=" + minor + "\n"
                          "A: dev=" + std::to_string(kHidrawMajor) + ":" + minor + "\n"
                          "L: device=../..\n\n";
                paths.push_back(intf);
                paths.push_back(hid);
                paths.push_back(raw);
            }
        }

        // Handlers first: the nodes are announced as soon as they exist, and a
        // program that opens one at once must already reach the firmware.
        GError *gerr = nullptr;
        for (Interface *iface : {cmd, evt}) {
            iface->handler = umockdev_ioctl_base_new();
            g_signal_connect(iface->handler, "handle-ioctl", G_CALLBACK(ioctlCb), iface);
            g_signal_connect(iface->handler, "handle-read", G_CALLBACK(readCb), iface);
            g_signal_connect(iface->handler, "handle-write", G_CALLBACK(writeCb), iface);
            g_signal_connect(iface->handler, "client-connected", G_CALLBACK(connectedCb), iface);
            // The handler serves its clients from the context that is the
            // thread default while attaching: our own loop thread's.
            bool attachedOk = false;
            runInLoop([&] {
                attachedOk = umockdev_testbed_attach_ioctl(tb, iface->node.c_str(), iface->handler, &gerr);
            });
            if (!attachedOk)
                return setError("umockdev cannot attach " + iface->node, gerr);
        }
        if (!umockdev_testbed_add_from_string(tb, record.c_str(), &gerr))
            return setError("umockdev cannot add the mouse", gerr);
        std::lock_guard<std::recursive_mutex> lock(mu);
        for (Interface *iface : {cmd, evt}) {
            // Raw mode: the marker byte must reach poll() unchanged.
            iface->masterFd = umockdev_testbed_get_dev_fd(tb, iface->node.c_str());
            termios tio{};
            if (iface->masterFd >= 0 && tcgetattr(iface->masterFd, &tio) == 0) {
                cfmakeraw(&tio);
                tcsetattr(iface->masterFd, TCSANOW, &tio);
            }
            if (hasInput(iface))
                raiseMarker(iface);
            if (mice[m]->config.denied)
                ::chmod((rootDir + iface->node).c_str(), 0);
        }
        Mouse &mouse = *mice[m];
        mouse.cmd = cmd;
        mouse.evt = evt;
        mouse.sysPaths = paths;
        mouse.attached = true;
        return true;
    }

    bool setError(const std::string &what, GError *gerr)
    {
        std::lock_guard<std::recursive_mutex> lock(mu);
        error = what + ": " + (gerr ? gerr->message : "unknown error");
        if (gerr)
            g_error_free(gerr);
        return false;
    }

    void unplug(size_t m)
    {
        std::lock_guard<std::mutex> topo(topology);
        unplugNow(m);
    }

    // Also called by a handler (unplugAt), which already holds mu: the nodes
    // must be gone before the client goes on.
    void unplugNow(size_t m)
    {
        std::vector<std::string> paths;
        {
            std::lock_guard<std::recursive_mutex> lock(mu);
            Mouse &mouse = *mice[m];
            if (!mouse.attached)
                return;
            killInterface(mouse.cmd);
            killInterface(mouse.evt);
            mouse.cmd = mouse.evt = nullptr;
            mouse.attached = false;
            paths = mouse.sysPaths;
        }
        // Children first, as the kernel removes them.
        std::reverse(paths.begin(), paths.end());
        for (const std::string &p : paths)
            umockdev_testbed_uevent(tb, ("/sys" + p).c_str(), "remove");
        for (const std::string &p : paths)
            umockdev_testbed_remove_device(tb, ("/sys" + p).c_str());
    }
};

Testbed::Testbed(const std::vector<MouseConfig> &mice)
    : d(std::make_unique<Impl>())
{
    // libudev in this process must see the simulated /sys for plug and unplug
    // events to go out (and for hidapi here to find the devices).
    const char *preload = getenv("LD_PRELOAD");
    if (!preload || !strstr(preload, "libumockdev-preload"))
        d->error = "the umockdev preload library is not loaded (run under umockdev-wrapper)";
    d->tb = umockdev_testbed_new();
    gchar *root = umockdev_testbed_get_root_dir(d->tb);
    d->rootDir = root ? root : "";
    g_free(root);
    // umockdev's preload library hands an open of a /dev node without a
    // handler of its own to this catch-all socket, even an open that failed:
    // that connection and an entry in its table of 50 then stay for good, and
    // the program aborts some 50 unplugs later. Every simulated node has its
    // own handler, and an open of a removed node must fail as it does on a
    // kernel, without side effects: so there is no catch-all.
    ::unlink((d->rootDir + "/ioctl/_default").c_str());
    d->loopContext = g_main_context_new();
    d->loop = g_main_loop_new(d->loopContext, FALSE);
    // The loop thread must own its context before anything is invoked on it;
    // otherwise g_main_context_invoke() runs the call on the caller's thread.
    std::mutex m;
    std::condition_variable cv;
    bool running = false;
    d->loopThread = std::thread([&, impl = d.get()] {
        g_main_context_push_thread_default(impl->loopContext);
        {
            std::lock_guard<std::mutex> lock(m); // notify under the lock: m and cv
            running = true;                      // end with the constructor
            cv.notify_all();
        }
        g_main_loop_run(impl->loop);
        g_main_context_pop_thread_default(impl->loopContext);
    });
    {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return running; });
    }
    for (const MouseConfig &c : mice)
        d->mice.push_back(std::make_unique<Mouse>(c));
    for (size_t m = 0; m < d->mice.size() && d->error.empty(); ++m)
        if (d->mice[m]->config.attached && !d->plug(m))
            break;
}

Testbed::~Testbed()
{
    {
        std::lock_guard<std::recursive_mutex> lock(d->mu);
        for (auto &iface : d->interfaces) {
            for (UMockdevIoctlClient *client : iface->waitingReaders) {
                umockdev_ioctl_client_complete(client, -1, ENODEV);
                g_object_unref(client);
            }
            iface->waitingReaders.clear();
            if (iface->handler)
                g_signal_handlers_disconnect_by_data(iface->handler, iface.get());
        }
        for (auto &entry : d->clients)
            g_object_weak_unref(G_OBJECT(entry.first), Impl::closedCb, entry.second.iface);
        d->clients.clear();
        if (d->trafficFile)
            std::fclose(d->trafficFile);
        d->trafficFile = nullptr;
    }
    g_object_unref(d->tb);
    for (auto &iface : d->interfaces)
        if (iface->handler)
            g_object_unref(iface->handler);
    g_main_loop_quit(d->loop);
    d->loopThread.join();
    g_main_loop_unref(d->loop);
    g_main_context_unref(d->loopContext);
}

bool Testbed::ok() const
{
    std::lock_guard<std::recursive_mutex> lock(d->mu);
    return d->error.empty();
}

std::string Testbed::error() const
{
    std::lock_guard<std::recursive_mutex> lock(d->mu);
    return d->error;
}

size_t Testbed::mouseCount() const { return d->mice.size(); }

const MouseConfig &Testbed::config(size_t mouse) const { return d->mice.at(mouse)->config; }

std::string Testbed::commandNode(size_t mouse) const
{
    std::lock_guard<std::recursive_mutex> lock(d->mu);
    const Mouse &m = *d->mice.at(mouse);
    return m.cmd ? m.cmd->node : std::string();
}

std::string Testbed::eventNode(size_t mouse) const
{
    std::lock_guard<std::recursive_mutex> lock(d->mu);
    const Mouse &m = *d->mice.at(mouse);
    return m.evt ? m.evt->node : std::string();
}

FirmwareState Testbed::state(size_t mouse) const
{
    std::lock_guard<std::recursive_mutex> lock(d->mu);
    return d->mice.at(mouse)->model.state();
}

void Testbed::editState(const std::function<void(FirmwareState &)> &edit, size_t mouse)
{
    std::lock_guard<std::recursive_mutex> lock(d->mu);
    edit(d->mice.at(mouse)->model.state());
}

void Testbed::unplug(size_t mouse)
{
    d->mice.at(mouse);
    d->unplug(mouse);
}

void Testbed::plug(size_t mouse)
{
    d->mice.at(mouse);
    d->plug(mouse);
}

bool Testbed::attached(size_t mouse) const
{
    std::lock_guard<std::recursive_mutex> lock(d->mu);
    return d->mice.at(mouse)->attached;
}

void Testbed::sendDpiEvent(uint8_t stage, size_t mouse)
{
    std::lock_guard<std::recursive_mutex> lock(d->mu);
    Mouse &m = *d->mice.at(mouse);
    if (!m.attached)
        return; // nobody can press the button of a mouse that is not there
    m.evt->events.push_back(m.model.pressDpiButton(stage));
    d->inputArrived(m.evt);
}

void Testbed::unplugAt(Operation op, int nth, size_t mouse)
{
    std::lock_guard<std::recursive_mutex> lock(d->mu);
    Mouse &m = *d->mice.at(mouse);
    m.unplugOp = nth > 0 && op != Operation::Close ? int(op) : -1;
    m.unplugCountdown = nth;
}

void Testbed::fail(Operation op, int count, size_t mouse)
{
    std::lock_guard<std::recursive_mutex> lock(d->mu);
    d->mice.at(mouse)->failures[int(op)] = std::max(0, count);
}

std::vector<TrafficRecord> Testbed::traffic() const
{
    std::lock_guard<std::recursive_mutex> lock(d->mu);
    return std::vector<TrafficRecord>(d->traffic.begin(), d->traffic.end());
}

std::vector<std::string> Testbed::trafficLines() const
{
    std::lock_guard<std::recursive_mutex> lock(d->mu);
    std::vector<std::string> lines;
    for (const TrafficRecord &r : d->traffic)
        lines.push_back(r.text());
    return lines;
}

void Testbed::clearTraffic()
{
    std::lock_guard<std::recursive_mutex> lock(d->mu);
    d->traffic.clear();
}

bool Testbed::setTrafficFile(const std::string &path)
{
    std::lock_guard<std::recursive_mutex> lock(d->mu);
    if (d->trafficFile)
        std::fclose(d->trafficFile);
    d->trafficFile = nullptr;
    if (path.empty())
        return true;
    d->trafficFile = std::fopen(path.c_str(), "a");
    return d->trafficFile != nullptr;
}

std::vector<std::string> Testbed::childEnvironment() const
{
    std::vector<std::string> env;
    std::string preload = kPreloadLibrary;
    gchar *root = umockdev_testbed_get_root_dir(d->tb);
    const std::string umockdevDir = root ? root : "";
    g_free(root);
    for (char **e = environ; e && *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("UMOCKDEV_DIR=", 0) == 0)
            continue;
        if (entry.rfind("LD_PRELOAD=", 0) == 0) {
            const std::string old = entry.substr(11);
            if (old.find(kPreloadLibrary) == std::string::npos && !old.empty())
                preload += ":" + old;
            else if (!old.empty())
                preload = old;
            continue;
        }
        env.push_back(entry);
    }
    env.push_back("UMOCKDEV_DIR=" + umockdevDir);
    env.push_back("LD_PRELOAD=" + preload);
    return env;
}

} // namespace marlosim
