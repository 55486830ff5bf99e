// Transport benchmark: runs every kind of transaction of both command families
// against the simulated mouse and prints the measured time next to the time
// the protocol's fixed pauses require (settle delays, gaps after output
// reports, pauses after commands). Run it under umockdev-wrapper:
//   umockdev-wrapper ./bench_transport [repetitions]
#include "device/hid_thread.h"
#include "device/transporttiming.h"
#include "view/dpistages.h"

#include "testbed.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace marlo::timing;

// One kind of transaction to time: it runs only on mice whose family equals family, with the gun
// flag set on Hid_Thread first, and its measured median is printed beside fixedMs for that mouse's
// report length.
struct Bench
{
    const char *name;
    int family;
    bool gun;
    std::function<void(Hid_Thread &)> run;
    // Fixed pauses of the transaction for a report length.
    std::function<double(int reportLength)> fixedMs;
};

// One full settle delay, made of two halves.
const double kSettle = 2.0 * kSettleHalfMs;
const double kGap = kOutputReportGapMs;

// Reports are rounded up, and a settle delay comes before and after the block. Example: a 128-byte
// block at report length 32 takes 4 reports, so 4 gaps plus 2 settles; at length 64 it takes 2
// gaps plus 2 settles; an 8-byte block takes one gap either way.
double blockWrite(int length, int reportLength)
{
    const int reports = (length + reportLength - 1) / reportLength;
    return reports * kGap + 2 * kSettle;
}

// What mouseSetDpi sends: the shipped stages through the shipped sensor's rule.
const dpistages::Stages &shippedStages()
{
    // Converted on the first call only; later calls, including later repetitions, get the same
    // stages back.
    static const dpistages::Stages stages =
        dpistages::convert(QStringLiteral("3360"), {400, 800, 1600, 2400, 3200, 4800, 6400, 12000});
    return stages;
}

void setDpi553(Hid_Thread &h)
{
    // The same 3 goes to the block builder and to the command, so the block matches what the
    // command announces.
    dpistages::StageBytes block = dpistages::dpiBlock553(shippedStages(), 3);
    h.hid553_11H_SetDPISet(3, block.data());
}

// Block 1, and blocks 2 ... 4 on a model with the recoil function.
void setDpi560(Hid_Thread &h, int lastProfile)
{
    // Indexed by profile number 1 to 4; row 0 stays unused. Static so the buffers outlive each
    // call without being rebuilt on the stack.
    static uchar profiles[5][128];
    for (int n = 1; n <= 4; ++n)
        dpistages::writeProfileFields(profiles[n], shippedStages(), 3);
    // lastProfile 1 sends block 1 alone; 4 sends blocks 1 to 4, which is why that bench's floor is
    // four block writes.
    for (int n = 1; n <= lastProfile; ++n)
        h.hid560_0CH_setProfile(profiles[n], uchar(n));
}

std::vector<Bench> benches()
{
    // Static, so the capture-less lambdas below can use it; 128 bytes covers the largest block any
    // entry sends, and the 8CH entry reads into it.
    static uchar block[128];
    // Set and get pairs with and without gun run the same call: with gun false the floor counts
    // four settles (one per profile), with gun true one. Read-only transactions have a floor of
    // zero.
    return {
        {"handshake (00H read)", 553, false, [](Hid_Thread &h) { h.chkDeviceIsEnCode(h.currentDeviceIndex()); },
         [](int) { return 0.0; }},
        {"83H get keyboard options", 553, false,
         [](Hid_Thread &h) { uchar a = 0, b = 0, c = 0, d = 0; h.hid553_83H_GetKeyboardoption(a, b, c, d); },
         [](int) { return 0.0; }},
        {"03H set keyboard options (pause 8)", 553, false,
         [](Hid_Thread &h) { h.hid553_03H_SetKeyboardoption(0, 0, 0, 0x40); }, [](int) { return double(kCommandPauseMs); }},
        {"01H report rate (settle)", 553, false, [](Hid_Thread &h) { h.hid553_01H_SetReportRate(2); },
         [](int) { return kSettle; }},
        {"11H DPI set, 8-byte block", 553, false, [](Hid_Thread &h) { h.hid553_11H_SetDPISet(2, block); },
         [](int rl) { return blockWrite(8, rl); }},
        {"mouseSetDpi: 11H stage codes", 553, false, setDpi553, [](int rl) { return blockWrite(8, rl); }},
        {"0BH set current DPI (settle)", 553, false, [](Hid_Thread &h) { h.hid553_0BH_SetCurrentDPI(2); },
         [](int) { return kSettle; }},
        {"8BH get current DPI", 553, false, [](Hid_Thread &h) { uchar a = 0; h.hid553_8BH_GetCurrentDPI(a); },
         [](int) { return 0.0; }},
        {"12H key matrix, 64-byte block", 553, false, [](Hid_Thread &h) { h.hid553_12H_SetKeyMatrix(block, 1); },
         [](int rl) { return blockWrite(64, rl); }},
        {"13H macro, 128-byte block", 553, false, [](Hid_Thread &h) { h.hid553_13H_SetMacroKey(1, block); },
         [](int rl) { return blockWrite(128, rl); }},
        {"handshake (00H read)", 560, false, [](Hid_Thread &h) { h.chkDeviceIsEnCode(h.currentDeviceIndex()); },
         [](int) { return 0.0; }},
        {"84H get current DPI", 560, false, [](Hid_Thread &h) { uchar a = 1, b = 0; h.hid560_84H_GetCurrentDPI(a, b); },
         [](int) { return 0.0; }},
        {"02H current profile (pause 8)", 560, false, [](Hid_Thread &h) { h.hid560_02H_SetCurrentProfile(1); },
         [](int) { return double(kCommandPauseMs); }},
        {"03H report rate, profile loop x4", 560, false, [](Hid_Thread &h) { h.hid560_03H_SetReportRate(2); },
         [](int) { return 4 * kSettle; }},
        {"03H report rate, gun model x1", 560, true, [](Hid_Thread &h) { h.hid560_03H_SetReportRate(2); },
         [](int) { return kSettle; }},
        {"04H current DPI, profile loop x4", 560, false, [](Hid_Thread &h) { h.hid560_04H_SetCurrentDPI(2); },
         [](int) { return 4 * kSettle; }},
        {"04H current DPI, gun model x1", 560, true, [](Hid_Thread &h) { h.hid560_04H_SetCurrentDPI(2); },
         [](int) { return kSettle; }},
        {"mouseSetDpi: 0CH block 1", 560, false, [](Hid_Thread &h) { setDpi560(h, 1); },
         [](int rl) { return blockWrite(128, rl); }},
        {"mouseSetDpi, gun model: 0CH blocks 1-4", 560, true, [](Hid_Thread &h) { setDpi560(h, 4); },
         [](int rl) { return 4 * blockWrite(128, rl); }},
        {"0DH key matrix, 128-byte block", 560, false, [](Hid_Thread &h) { h.hid560_0DH_SetKeyMatrix(block, 1); },
         [](int rl) { return blockWrite(128, rl); }},
        {"0CH set profile, 128-byte block", 560, false, [](Hid_Thread &h) { h.hid560_0CH_setProfile(block, 1); },
         [](int rl) { return blockWrite(128, rl); }},
        {"8CH read profile, 128-byte block", 560, false, [](Hid_Thread &h) { h.hid560_8CH_readProfile(block, 1); },
         [](int) { return 0.0; }},
    };
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Defaults to 3; a zero, negative or unparsable count becomes 1.
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    // Mice 0..3: 553/32, 553/64, 560/32, 560/64.
    std::vector<marlosim::MouseConfig> mice;
    // Indices 0 and 1 are family 553, 2 and 3 family 560; even indices use 32-byte reports, odd
    // ones 64. Product ids run from 0x0201 to 0x0204.
    for (int i = 0; i < 4; ++i) {
        marlosim::MouseConfig c;
        c.pid = quint16(0x0201 + i);
        c.family = i < 2 ? 553 : 560;
        c.reportLength = (i % 2) ? 64 : 32;
        mice.push_back(c);
    }
    // The simulated devices exist only under umockdev-wrapper; otherwise ok() fails and the error
    // text is printed.
    marlosim::Testbed bed(mice);
    if (!bed.ok()) {
        std::fprintf(stderr, "simulated mouse not available: %s (run under umockdev-wrapper)\n", bed.error().c_str());
        return 1;
    }

    // A config that lists the four mice in sections [0] to [3]. The pid is written as four
    // zero-padded hex digits, e.g. i = 2 gives pid=0203 and reportLength=32.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("apConfig.bin"));
    {
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        QByteArray text = "[common]\ndeviceCount=4\n";
        for (int i = 0; i < 4; ++i)
            text += QStringLiteral("[%1]\nvid=1209\npid=%2\nusagePage=ff00\nusage=ff00\nusagePage2=ff01\nusage2=ff01\n"
                                   "reportLength=%3\n")
                        .arg(i)
                        .arg(0x0201 + i, 4, 16, QLatin1Char('0'))
                        .arg(mice[size_t(i)].reportLength)
                        .toLatin1();
        f.write(text);
    }

    Hid_Thread hid;
    // The loop below takes device index i to be the mouse of config section i, and reads its
    // family and report length from mice[i].
    hid.discoverDevices(config);

    std::printf("%-6s %-4s %-36s %10s %12s %10s\n", "family", "rl", "transaction", "fixed ms", "measured ms",
                "extra ms");
    for (int i = 0; i < 4; ++i) {
        const int family = mice[size_t(i)].family;
        const int rl = mice[size_t(i)].reportLength;
        // Each mouse is handshaken before its benches; one failure ends the whole program with
        // status 1.
        if (!hid.chkDeviceIsEnCode(i)) {
            std::fprintf(stderr, "handshake with mouse %d failed\n", i);
            return 1;
        }
        // Each mouse runs only its own family's list, so every transaction is timed at both report
        // lengths of that family.
        for (const Bench &b : benches()) {
            if (b.family != family)
                continue;
            // Set once before the repetitions, so every repetition of an entry runs with the same
            // gun setting.
            hid.setGun(b.gun);
            std::vector<double> times;
            for (int r = 0; r < repetitions; ++r) {
                QElapsedTimer t;
                t.start();
                b.run(hid);
                // Nanoseconds divided by 1e6 give milliseconds with sub-millisecond resolution.
                times.push_back(t.nsecsElapsed() / 1e6);
            }
            std::sort(times.begin(), times.end());
            // The element at index size/2 of the sorted times: with 3 repetitions index 1, the
            // middle one; with 4, index 2, the upper of the two middle ones.
            const double median = times[times.size() / 2];
            const double fixed = b.fixedMs(rl);
            // The last column is the time spent beyond the protocol's fixed pauses.
            std::printf("%-6d %-4d %-36s %10.1f %12.1f %10.1f\n", family, rl, b.name, fixed, median, median - fixed);
        }
    }
    std::printf("(median of %d runs; fixed = settle delays 128 ms, 120 ms after each output report, 8 ms pauses)\n",
                repetitions);
    return 0;
}
