// Start-up benchmark: starts marlo (without a mouse, and with a simulated one)
// and, when installed, the mouse tools users know from their desktops, in
// turns, on the X display it is given, and prints per program the medians of:
//   map ms     time from the start until the first top-level window maps
//   ready ms   time until the working screen shows (marlo: its own
//              "working screen shown" line; other programs: the first map)
//   cpu ms     CPU time (user + system) used until then
//   RSS MiB, private MB   resident and private memory once settled (private:
//              without the clean pages of shared libraries, see readMemory)
//   idle ms    CPU time used over 10 s of idling, settled
//   burst %    marlo with the simulated mouse: CPU share of one core while
//              the mouse reports 100 DPI switches per second
//   ready/map  the working screen's time over the first window's, per run
//              (in the medians row: the median of the runs' ratios)
// It measures CPU time from the kernel's per-thread accounting, which
// other load on the machine disturbs much less than wall times; the load
// average is printed with every run so that the wall times can be judged.
//
//   bench_startup [--start-only] [--also MARLO]... RUNS MARLO MARLO_SIM [PEER...]
// MARLO is a program copy of its own (its single-instance lock must be its
// own); PEER is the name of another program to run (skipped when not found;
// run as the user nobody when the benchmark runs as root).
// --also adds another build's copy of marlo, measured in the same turns and
// named after its folder: builds compared in turns see the same load, which
// on a shared machine moves the times of runs minutes apart by more than most
// changes do. --start-only stops each program once its working screen shows
// (no memory, idle or burst columns), for quick comparisons.

#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Subject
{
    std::string label;
    std::vector<std::string> argv;
    bool marlo = false;     // prints the working-screen line
    bool simulated = false; // runs under marlo-sim with a control FIFO
};

struct Sample
{
    double mapMs = NAN, readyMs = NAN, cpuReadyMs = NAN;
    double rssMiB = NAN, privateMB = NAN, idleMs = NAN, burstPct = NAN;
    double readyOverMap = NAN;
};

const char *const kReadyLine = "working screen shown";
constexpr int kSettleMs = 3000;
constexpr int kIdleMs = 10000;
constexpr int kBurstEvents = 500;
constexpr int kBurstPerSecond = 100;
constexpr int kStartTimeoutMs = 30000;

std::string readFile(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// CPU time of the whole process (threads that ended included), in ms; 10 ms steps.
double processCpuMs(pid_t pid)
{
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return NAN;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        if (i == 15) {
            stime = std::stoull(field);
            break;
        }
    }
    return double(utime + stime) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// CPU time of the living threads, in ms with ns resolution.
double threadsCpuMs(pid_t pid)
{
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR *tasks = opendir(dir.c_str());
    if (!tasks)
        return NAN;
    double total = 0;
    while (dirent *entry = readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        std::istringstream in(readFile(dir + "/" + entry->d_name + "/schedstat"));
        unsigned long long ns = 0;
        in >> ns;
        total += double(ns) / 1e6;
    }
    closedir(tasks);
    return total;
}

// Resident memory from the rollup; private memory mapping by mapping: the
// clean pages of a shared library count as private whenever no other process
// happens to map that library at the moment, so they are left out, and the
// figure is what this program alone costs (heap, stacks, written pages, and
// the fonts, images and data files it maps).
void readMemory(pid_t pid, Sample &sample)
{
    std::istringstream in(readFile("/proc/" + std::to_string(pid) + "/smaps"));
    double rss = 0, priv = 0;
    bool sharedLibrary = false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (!key.empty() && key.back() != ':') {
            // A mapping's header: range, perms, offset, device, inode, path.
            std::string perms, offset, device, inode, path;
            words >> perms >> offset >> device >> inode >> path;
            sharedLibrary = path.find(".so") != std::string::npos;
            continue;
        }
        double kb = 0;
        words >> kb;
        if (key == "Rss:")
            rss += kb;
        else if (key == "Private_Dirty:" || (key == "Private_Clean:" && !sharedLibrary))
            priv += kb;
    }
    sample.rssMiB = rss / 1024.0;
    sample.privateMB = priv * 1024.0 / 1e6;
}

pid_t firstChild(pid_t parent)
{
    std::istringstream in(readFile("/proc/" + std::to_string(parent) + "/task/"
                                   + std::to_string(parent) + "/children"));
    pid_t child = 0;
    in >> child;
    return child;
}

bool onPath(const std::string &name)
{
    const char *path = getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (access((dir + "/" + name).c_str(), X_OK) == 0)
            return true;
    return false;
}

std::string loadAverage()
{
    std::istringstream in(readFile("/proc/loadavg"));
    std::string one, five;
    in >> one >> five;
    return one + " " + five;
}

class Run
{
public:
    Run(Display *display, const Subject &subject, const std::string &simPath, const std::string &fifo,
        bool startOnly)
        : m_display(display), m_subject(subject), m_simPath(simPath), m_fifo(fifo), m_startOnly(startOnly)
    {
    }

    Sample measure()
    {
        Sample sample;
        if (!start())
            return sample;
        // Start-up: the first map, then the working screen.
        while (msSince(m_start) < kStartTimeoutMs && std::isnan(sample.readyMs)) {
            pump(50, sample);
            if (!m_subject.marlo && !std::isnan(sample.mapMs))
                sample.readyMs = sample.mapMs, sample.cpuReadyMs = processCpuMs(target());
            if (exited())
                break;
        }
        if (std::isnan(sample.readyMs)) {
            std::fprintf(stderr, "bench_startup: %s did not come up\n", m_subject.label.c_str());
            stop();
            return sample;
        }
        sample.readyOverMap = sample.readyMs / sample.mapMs;
        if (m_startOnly) {
            stop();
            return sample;
        }
        idleFor(kSettleMs, sample);
        readMemory(target(), sample);
        const double before = threadsCpuMs(target());
        idleFor(kIdleMs, sample);
        sample.idleMs = threadsCpuMs(target()) - before;
        if (m_subject.simulated)
            sample.burstPct = burst(sample);
        stop();
        return sample;
    }

private:
    bool start()
    {
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            return false;
        while (XPending(m_display)) {
            XEvent ignored;
            XNextEvent(m_display, &ignored);
        }
        std::vector<std::string> argv = m_subject.argv;
        if (m_subject.simulated) {
            unlink(m_fifo.c_str());
            argv.insert(argv.begin(), {m_simPath, "--control", m_fifo, "--"});
        }
        m_start = Clock::now();
        m_pid = fork();
        if (m_pid == 0) {
            dup2(pipeFds[1], STDERR_FILENO);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            close(pipeFds[0]);
            std::vector<char *> args;
            for (std::string &a : argv)
                args.push_back(a.data());
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        close(pipeFds[1]);
        m_output = pipeFds[0];
        fcntl(m_output, F_SETFL, O_NONBLOCK);
        return m_pid > 0;
    }

    // The measured process: marlo-sim's child when simulated.
    pid_t target()
    {
        if (!m_subject.simulated)
            return m_pid;
        if (m_target <= 0)
            m_target = firstChild(m_pid);
        return m_target;
    }

    bool exited()
    {
        int status = 0;
        if (m_pid > 0 && waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return true;
        }
        return m_pid < 0;
    }

    // Waits up to timeoutMs for X events and program output.
    void pump(int timeoutMs, Sample &sample)
    {
        pollfd fds[2] = {{ConnectionNumber(m_display), POLLIN, 0}, {m_output, POLLIN, 0}};
        poll(fds, 2, timeoutMs);
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect && std::isnan(sample.mapMs))
                sample.mapMs = msSince(m_start);
        }
        char buffer[4096];
        for (ssize_t n; (n = read(m_output, buffer, sizeof buffer)) > 0;) {
            m_lines.append(buffer, size_t(n));
            for (size_t eol; (eol = m_lines.find('\n')) != std::string::npos;) {
                if (std::isnan(sample.readyMs) && m_lines.substr(0, eol).find(kReadyLine) != std::string::npos) {
                    sample.readyMs = msSince(m_start);
                    sample.cpuReadyMs = processCpuMs(target());
                }
                m_lines.erase(0, eol + 1);
            }
        }
    }

    void idleFor(int ms, Sample &sample)
    {
        const Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until) {
            const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
            pump(std::max(1, left), sample);
        }
    }

    // 100 DPI switches a second through the simulator; the share of one core
    // the program spends on them (its idle cost included).
    double burst(Sample &sample)
    {
        const int fifo = open(m_fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fifo < 0)
            return NAN;
        const double before = threadsCpuMs(target());
        const Clock::time_point begin = Clock::now();
        for (int i = 0; i < kBurstEvents; ++i) {
            const std::string line = "dpi " + std::to_string(1 + i % 4) + "\n";
            if (write(fifo, line.data(), line.size()) < 0)
                break;
            const Clock::time_point next = begin + std::chrono::microseconds(i + 1) * (1000000 / kBurstPerSecond);
            while (Clock::now() < next)
                pump(1, sample);
        }
        idleFor(500, sample); // the last events reach the screen
        const double spent = threadsCpuMs(target()) - before;
        const double elapsed = msSince(begin);
        close(fifo);
        return 100.0 * spent / elapsed;
    }

    void stop()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            for (int i = 0; i < 300 && !exited(); ++i)
                usleep(10000);
            if (m_pid > 0) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, nullptr, 0);
            }
        }
        if (m_output >= 0)
            close(m_output);
        m_output = -1;
    }

    Display *m_display;
    const Subject &m_subject;
    std::string m_simPath;
    std::string m_fifo;
    bool m_startOnly;
    Clock::time_point m_start;
    pid_t m_pid = -1;
    pid_t m_target = -1;
    int m_output = -1;
    std::string m_lines;
};

double median(std::vector<double> values)
{
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return std::isnan(v); }),
                 values.end());
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void printRow(const char *label, const Sample &s)
{
    auto cell = [](double v, int decimals) {
        char text[32];
        if (std::isnan(v))
            std::snprintf(text, sizeof text, "%10s", "-");
        else
            std::snprintf(text, sizeof text, "%10.*f", decimals, v);
        return std::string(text);
    };
    std::printf("%-16s%s%s%s%s%s%s%s%s\n", label, cell(s.mapMs, 0).c_str(), cell(s.readyMs, 0).c_str(),
                cell(s.cpuReadyMs, 0).c_str(), cell(s.rssMiB, 1).c_str(), cell(s.privateMB, 1).c_str(),
                cell(s.idleMs, 1).c_str(), cell(s.burstPct, 2).c_str(), cell(s.readyOverMap, 2).c_str());
    std::fflush(stdout);
}

void printHeader()
{
    std::printf("%-16s%10s%10s%10s%10s%10s%10s%10s%10s\n", "program", "map ms", "ready ms", "cpu ms",
                "RSS MiB", "priv MB", "idle ms", "burst %", "ready/map");
}

// A copy's name when several are compared: the folder it is in.
std::string folderName(const std::string &program)
{
    const size_t slash = program.find_last_of('/');
    if (slash == std::string::npos || slash == 0)
        return "marlo";
    const std::string folder = program.substr(0, slash);
    return folder.substr(folder.find_last_of('/') + 1).substr(0, 10);
}

} // namespace

int main(int argc, char **argv)
{
    bool startOnly = false;
    std::vector<std::string> copies;
    int first = 1;
    for (; first < argc && std::strncmp(argv[first], "--", 2) == 0; ++first) {
        if (std::strcmp(argv[first], "--start-only") == 0)
            startOnly = true;
        else if (std::strcmp(argv[first], "--also") == 0 && first + 1 < argc)
            copies.push_back(argv[++first]);
        else
            break;
    }
    if (argc - first < 3) {
        std::fprintf(stderr, "usage: bench_startup [--start-only] [--also MARLO]... RUNS MARLO MARLO_SIM [PEER...]\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[first]));
    copies.insert(copies.begin(), argv[first + 1]);
    const std::string sim = argv[first + 2];
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_startup: no X display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    setenv("QT_LOGGING_RULES", "marlo.startup.debug=true", 1);

    std::vector<Subject> subjects;
    for (const std::string &marlo : copies) {
        const std::string name = copies.size() > 1 ? folderName(marlo) : "marlo";
        subjects.push_back({name, {marlo}, true, false});
        subjects.push_back({name + "+mouse", {marlo}, true, true});
    }
    for (int i = first + 3; i < argc; ++i) {
        // Some refuse to run as root (ckb-next): all run as nobody then.
        const std::vector<std::string> asNobody{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        std::vector<std::string> command = geteuid() == 0 ? asNobody : std::vector<std::string>{};
        command.push_back(argv[i]);
        if (onPath(argv[i]))
            subjects.push_back({argv[i], command, false, false});
        else
            std::printf("(%s is not installed: skipped)\n", argv[i]);
    }

    char fifoTemplate[] = "/tmp/bench-startup-XXXXXX";
    const std::string fifoDir = mkdtemp(fifoTemplate) ? fifoTemplate : "/tmp";
    const std::string fifo = fifoDir + "/control";

    std::map<std::string, std::vector<Sample>> samples;
    for (int run = 1; run <= runs; ++run) {
        std::printf("run %d, load average %s\n", run, loadAverage().c_str());
        printHeader();
        for (const Subject &subject : subjects) {
            Run measurement(display, subject, sim, fifo, startOnly);
            const Sample sample = measurement.measure();
            samples[subject.label].push_back(sample);
            printRow(subject.label.c_str(), sample);
        }
    }
    std::printf("\nmedians of %d runs, load average now %s\n", runs, loadAverage().c_str());
    printHeader();
    for (const Subject &subject : subjects) {
        const std::vector<Sample> &all = samples[subject.label];
        Sample m;
        auto pick = [&](double Sample::*field) {
            std::vector<double> values;
            for (const Sample &s : all)
                values.push_back(s.*field);
            return median(values);
        };
        m.mapMs = pick(&Sample::mapMs);
        m.readyMs = pick(&Sample::readyMs);
        m.cpuReadyMs = pick(&Sample::cpuReadyMs);
        m.rssMiB = pick(&Sample::rssMiB);
        m.privateMB = pick(&Sample::privateMB);
        m.idleMs = pick(&Sample::idleMs);
        m.burstPct = pick(&Sample::burstPct);
        m.readyOverMap = pick(&Sample::readyOverMap);
        printRow(subject.label.c_str(), m);
    }
    rmdir(fifoDir.c_str());
    XCloseDisplay(display);
    return 0;
}
