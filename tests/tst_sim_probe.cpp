// A small hidapi client that tst_sim runs under marlo-sim. It prints "ready"
// once it is set up, so that the test knows when to talk to the control FIFO.
//   sim_probe count VID PID             exit code = number of HID interfaces found
//   sim_probe event VID PID STAGE MS    exit 0 when a DPI event with STAGE arrives in time
//   sim_probe gone VID PID MS           exit 0 when no interface is left in time
//   sim_probe get VID PID               sends 8BH, prints the reply report, exit 0 on success
#include <hidapi/hidapi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

int countInterfaces(unsigned short vid, unsigned short pid)
{
    hid_device_info *devs = hid_enumerate(vid, pid);
    int n = 0;
    for (hid_device_info *d = devs; d; d = d->next)
        ++n;
    hid_free_enumeration(devs);
    return n;
}

std::string findPath(unsigned short vid, unsigned short pid, unsigned short usagePage)
{
    std::string path;
    hid_device_info *devs = hid_enumerate(vid, pid);
    for (hid_device_info *d = devs; d; d = d->next)
        if (d->usage_page == usagePage)
            path = d->path;
    hid_free_enumeration(devs);
    return path;
}

bool waitForEvent(const std::string &path, int stage, int ms)
{
    hid_device *h = hid_open_path(path.c_str());
    if (!h)
        return false;
    std::puts("ready");
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    bool seen = false;
    while (!seen && std::chrono::steady_clock::now() < end) {
        unsigned char buf[4] = {};
        const int n = hid_read_timeout(h, buf, sizeof buf, 100);
        if (n < 0)
            break;
        seen = n == 4 && buf[0] == 0x06 && buf[1] == 0x07 && buf[3] == stage;
    }
    hid_close(h);
    return seen;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4)
        return 100;
    const std::string mode = argv[1];
    const auto vid = static_cast<unsigned short>(std::strtoul(argv[2], nullptr, 16));
    const auto pid = static_cast<unsigned short>(std::strtoul(argv[3], nullptr, 16));
    hid_init();
    int rc = 100;
    if (mode == "count") {
        rc = countInterfaces(vid, pid);
    } else if (mode == "event" && argc == 6) {
        rc = waitForEvent(findPath(vid, pid, 0xff01), std::atoi(argv[4]), std::atoi(argv[5])) ? 0 : 1;
    } else if (mode == "gone" && argc == 5) {
        std::puts("ready");
        std::fflush(stdout);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atoi(argv[4]));
        rc = 1;
        while (rc != 0 && std::chrono::steady_clock::now() < end) {
            if (countInterfaces(vid, pid) == 0)
                rc = 0;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    } else if (mode == "get") {
        hid_device *h = hid_open_path(findPath(vid, pid, 0xff00).c_str());
        if (h) {
            unsigned char cmd[9] = {0x00, 0x8b, 0, 0, 0, 0, 0, 0, 0x74};
            unsigned char reply[9] = {};
            const bool ok = hid_send_feature_report(h, cmd, sizeof cmd) == 9
                            && hid_get_feature_report(h, reply, sizeof reply) == 9;
            for (unsigned char b : reply)
                std::printf("%02x ", b);
            std::puts("");
            hid_close(h);
            rc = ok ? 0 : 1;
        }
    }
    hid_exit();
    return rc;
}
