// Reads the command-interface part of a marlo-sim traffic file (lines from
// FROM up to TO, counted from 0) and prints, on one line:
//   measured span (ms): the first open to the last close of the part
//   floor (ms): the sum of the protocol's fixed pauses for what was sent
//   deduplicated floor (ms): the same for what remains when every target on
//     the device gets only its last writes (as a batch of the device link keeps them)
//   transactions sent, transactions of the deduplicated set
// Used by tools/bench_composite.sh:
//   bench_traffic 553|560 TRAFFIC FROM TO
// The traffic must come from a mouse without the report cipher.
#include "device/transferbatch.h"
#include "device/transporttiming.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace marlo::timing;

// The set commands that go out without the settle delay, with a short pause.
bool pausedOnly(uchar code, bool is560)
{
    return is560 ? (code == 0x01 || code == 0x02) : (code == 0x03 || code == 0x04);
}

double floorOf(const transferbatch::Write &write, int reportLength)
{
    if (write.pauseAfter)
        return double(kCommandPauseMs);
    const double settle = 2.0 * kSettleHalfMs;
    if (write.block.empty())
        return settle;
    const int reports = (int(write.block.size()) + reportLength - 1) / reportLength;
    return settle + reports * double(kOutputReportGapMs) + settle;
}

std::vector<uchar> bytesOf(std::istringstream &in)
{
    std::vector<uchar> out;
    for (std::string hex; in >> hex;)
        out.push_back(uchar(std::strtoul(hex.c_str(), nullptr, 16)));
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: bench_traffic 553|560 TRAFFIC FROM TO\n");
        return 2;
    }
    const bool is560 = std::string(argv[1]) == "560";
    std::ifstream file(argv[2]);
    const long from = std::atol(argv[3]);
    const long to = std::atol(argv[4]);

    std::vector<transferbatch::Write> writes;
    long long first = -1, last = -1;
    int reportLength = 32;
    bool inWrite = false;
    std::string line;
    for (long n = 0; std::getline(file, line); ++n) {
        if (n < from || n >= to)
            continue;
        std::istringstream in(line);
        long long ms = 0;
        std::string interface, op;
        in >> ms >> interface >> op;
        if (interface != "cmd")
            continue;
        if (first < 0)
            first = ms;
        last = ms;
        if (op == "set_feature") {
            const std::vector<uchar> report = bytesOf(in);
            inWrite = report.size() >= 2 && report[1] != 0x00 && report[1] < 0x80;
            if (!inWrite)
                continue;
            transferbatch::Write write;
            std::copy(report.begin(), report.begin() + std::min(report.size(), write.command.size()),
                      write.command.begin());
            write.pauseAfter = pausedOnly(report[1], is560);
            write.settle = !write.pauseAfter;
            writes.push_back(write);
        } else if (op == "write" && inWrite) {
            const std::vector<uchar> report = bytesOf(in);
            reportLength = int(report.size()) - 1;
            writes.back().block.insert(writes.back().block.end(), report.begin() + 1, report.end());
        }
    }

    double floor = 0;
    transferbatch::Batch batch(is560);
    for (const transferbatch::Write &write : writes) {
        floor += floorOf(write, reportLength);
        batch.add(write);
    }
    double deduplicated = 0;
    const std::vector<transferbatch::Write> kept = batch.take();
    for (const transferbatch::Write &write : kept)
        deduplicated += floorOf(write, reportLength);
    std::printf("%lld %.0f %.0f %zu %zu\n", first < 0 ? 0 : last - first, floor, deduplicated, writes.size(),
                kept.size());
    return 0;
}
