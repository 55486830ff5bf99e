// marlo-sim: runs a program with simulated mice attached.
//   marlo-sim [--config FILE] [--traffic FILE] [--control FIFO] [--state FILE] -- PROGRAM [ARGS...]
// --state: when PROGRAM has ended, what every mouse keeps is written there
// (a "[mouseN]" line, then the settings as sim/statetext.h lists them).
// Exit code: PROGRAM's (128 + signal when it was killed); 125 when marlo-sim
// itself cannot start, 126/127 when PROGRAM cannot be run.

#include "statetext.h"
#include "testbed.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Exit code used whenever marlo-sim itself fails, as opposed to the program it runs.
constexpr int kOwnFailure = 125;
// Written once in main after fork and read inside the signal handler, hence volatile sig_atomic_t.
// While it is 0 a signal is not forwarded.
volatile sig_atomic_t g_child = 0;

void forwardSignal(int sig)
{
    // Passes the signal to the program instead of ending marlo-sim, so the wait loop still sees
    // the exit and can write the state file.
    if (g_child > 0)
        kill(pid_t(g_child), sig);
}

int usage(const char *message)
{
    if (message)
        std::fprintf(stderr, "marlo-sim: %s\n", message);
    std::fprintf(stderr, "usage: marlo-sim [--config FILE] [--traffic FILE] [--control FIFO] [--state FILE] -- PROGRAM [ARGS...]\n");
    return kOwnFailure;
}

// One control line: "dpi <stage>", "unplug", "plug", "fail <operation> <count>",
// each optionally followed by a zero-based mouse index.
void runControlLine(marlosim::Testbed &bed, const std::string &line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    if (words.empty())
        return;

    // Accepts only a whole base-10 number with no trailing characters and no overflow, inside [lo,
    // hi].
    auto number = [](const std::string &text, long lo, long hi, long &out) {
        char *end = nullptr;
        errno = 0;
        out = std::strtol(text.c_str(), &end, 10);
        return !text.empty() && *end == '\0' && errno == 0 && out >= lo && out <= hi;
    };
    const std::string &verb = words[0];
    // Number of arguments each verb takes before the optional mouse index. Example: "dpi 3 1" has
    // 3 words, which is args + 2, so mouse 1 receives stage 3.
    const size_t args = verb == "dpi" ? 1 : verb == "fail" ? 2 : 0;
    long mouse = 0;
    bool good = (verb == "dpi" || verb == "fail" || verb == "plug" || verb == "unplug")
                && (words.size() == args + 1 || words.size() == args + 2);
    // The index must name an existing mouse. With no mice the upper bound is -1, so any index is
    // refused.
    if (good && words.size() == args + 2)
        good = number(words.back(), 0, long(bed.mouseCount()) - 1, mouse);
    if (good && verb == "dpi") {
        long stage = 0;
        good = number(words[1], 0, 255, stage);
        if (good)
            bed.sendDpiEvent(uint8_t(stage), size_t(mouse));
    } else if (good && verb == "fail") {
        marlosim::Operation op;
        long count = 0;
        // Close is refused as a failure target.
        good = marlosim::operationFromName(words[1], op) && op != marlosim::Operation::Close
               && number(words[2], 0, 1000000, count);
        if (good)
            bed.fail(op, int(count), size_t(mouse));
    } else if (good && verb == "plug") {
        bed.plug(size_t(mouse));
    } else if (good && verb == "unplug") {
        bed.unplug(size_t(mouse));
    }
    if (!good)
        std::fprintf(stderr, "marlo-sim: ignoring control line \"%s\"\n", line.c_str());
}

int openControl(const std::string &path, bool &created)
{
    struct stat st {};
    created = false;
    // Only a missing path gets a new FIFO. created tells main to remove it later, so a FIFO that
    // already existed is left in place.
    if (stat(path.c_str(), &st) != 0) {
        if (mkfifo(path.c_str(), 0600) != 0) {
            std::fprintf(stderr, "marlo-sim: cannot create FIFO %s: %s\n", path.c_str(), std::strerror(errno));
            return -1;
        }
        created = true;
    } else if (!S_ISFIFO(st.st_mode)) {
        std::fprintf(stderr, "marlo-sim: %s is not a FIFO\n", path.c_str());
        return -1;
    }
    // Read-write, so that the FIFO never reports end-of-file between writers.
    const int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        std::fprintf(stderr, "marlo-sim: cannot open FIFO %s: %s\n", path.c_str(), std::strerror(errno));
    return fd;
}

bool writeState(const marlosim::Testbed &bed, const std::string &path)
{
    FILE *out = std::fopen(path.c_str(), "w");
    if (!out)
        return false;
    bool ok = true;
    for (size_t mouse = 0; mouse < bed.mouseCount(); ++mouse) {
        const std::string text = "[mouse" + std::to_string(mouse) + "]\n" + marlosim::stateText(bed.state(mouse));
        // Once one write fails, ok stays false, but the remaining mice are still written.
        ok = std::fwrite(text.data(), 1, text.size(), out) == text.size() && ok;
    }
    return std::fclose(out) == 0 && ok;
}

// Example: a program killed by SIGTERM (15) gives 143. A status that is neither an exit nor a
// signal gives 125.
int exitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return kOwnFailure;
}

} // namespace

// The testbed announces plug and unplug through libudev, which must see the
// simulated /sys: marlo-sim runs itself with the umockdev preload library.
void runUnderPreload(char **argv)
{
    // The marker variable stops a second exec when the restarted process's LD_PRELOAD does not
    // show the library name.
    const char *old = getenv("LD_PRELOAD");
    if ((old && strstr(old, "libumockdev-preload")) || getenv("MARLO_SIM_PRELOADED"))
        return;
    std::string preload = "libumockdev-preload.so.0";
    // The preload library is put first and any existing preload list is kept after it.
    if (old && *old)
        preload += std::string(":") + old;
    setenv("LD_PRELOAD", preload.c_str(), 1);
    setenv("MARLO_SIM_PRELOADED", "1", 1);
    // On success this never returns. On failure marlo-sim carries on without the preload after the
    // message below.
    execv("/proc/self/exe", argv);
    std::fprintf(stderr, "marlo-sim: cannot restart with the umockdev preload library: %s\n", std::strerror(errno));
}

int main(int argc, char **argv)
{
    runUnderPreload(argv);
    // The marker has served its purpose and is removed so the program does not inherit it.
    unsetenv("MARLO_SIM_PRELOADED");
    std::string configPath, trafficPath, controlPath, statePath;
    int programAt = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            programAt = i + 1;
            break;
        }
        // Options are only read before "--". An option given as the last argument, with no value,
        // falls through to "unexpected argument".
        if ((arg == "--config" || arg == "--traffic" || arg == "--control" || arg == "--state") && i + 1 < argc) {
            (arg == "--config" ? configPath : arg == "--traffic" ? trafficPath : arg == "--control" ? controlPath
                                                                                                : statePath) = argv[++i];
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            usage(nullptr);
            return 0;
        }
        return usage(("unexpected argument " + arg).c_str());
    }
    // "--" as the final argument leaves programAt equal to argc, which is also refused.
    if (programAt < 0 || programAt >= argc)
        return usage("no program given");

    // Without --config there is exactly one mouse with default settings; a config file replaces
    // this list completely.
    std::vector<marlosim::MouseConfig> mice{marlosim::MouseConfig{}};
    if (!configPath.empty()) {
        std::string error;
        if (!marlosim::loadMouseConfigs(configPath, mice, &error)) {
            std::fprintf(stderr, "marlo-sim: %s\n", error.c_str());
            return kOwnFailure;
        }
    }

    marlosim::Testbed bed(mice);
    if (!bed.ok()) {
        std::fprintf(stderr, "marlo-sim: %s\n", bed.error().c_str());
        return kOwnFailure;
    }
    if (!trafficPath.empty() && !bed.setTrafficFile(trafficPath)) {
        std::fprintf(stderr, "marlo-sim: cannot write %s: %s\n", trafficPath.c_str(), std::strerror(errno));
        return kOwnFailure;
    }
    bool createdFifo = false;
    const int control = controlPath.empty() ? -1 : openControl(controlPath, createdFifo);
    if (!controlPath.empty() && control < 0)
        return kOwnFailure;

    std::vector<std::string> env = bed.childEnvironment();
    std::vector<char *> envp;
    // envp points into the strings held by env, which stays in scope until the exec below.
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) {
        std::fprintf(stderr, "marlo-sim: fork: %s\n", std::strerror(errno));
        return kOwnFailure;
    }
    if (child == 0) {
        // The program's simulated devices live in this process: should it die,
        // the program goes too rather than run on without them.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If marlo-sim died before prctl took effect, the child has already been reparented, and
        // the death signal would never come.
        if (getppid() == 1)
            _exit(kOwnFailure);
        execvpe(argv[programAt], argv + programAt, envp.data());
        const int err = errno;
        std::fprintf(stderr, "marlo-sim: cannot run %s: %s\n", argv[programAt], std::strerror(err));
        // _exit skips the parent's exit handlers and stdio buffers copied by fork. 127 means the
        // program was not found; 126 covers every other exec failure.
        _exit(err == ENOENT ? 127 : 126);
    }
    g_child = child;
    // Handlers are installed only after fork, so g_child already holds the pid. sa_flags is 0, so
    // interrupted calls fail with EINTR, which the loop tolerates.
    struct sigaction sa {};
    sa.sa_handler = forwardSignal;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaction(sig, &sa, nullptr);

    std::string pending;
    int status = 0;
    for (;;) {
        // WNOHANG lets the loop alternate between checking for exit and serving control lines,
        // waking at least every 50 ms.
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (done < 0 && errno != EINTR) {
            // Shaped like an exit status so that exitCodeOf decodes it as exit code 125.
            status = kOwnFailure << 8;
            break;
        }
        pollfd pfd{control, POLLIN, 0};
        if (control < 0) {
            usleep(50 * 1000);
            continue;
        }
        if (poll(&pfd, 1, 50) <= 0)
            continue;
        char buf[512];
        const ssize_t n = read(control, buf, sizeof buf);
        // With a non-blocking descriptor a read can return EAGAIN after poll; the loop simply
        // checks again.
        if (n <= 0)
            continue;
        pending.append(buf, size_t(n));
        // Only complete lines are run. A partial line stays in pending until a later read brings
        // its newline.
        for (size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
            runControlLine(bed, pending.substr(0, eol));
            pending.erase(0, eol + 1);
        }
    }
    if (control >= 0)
        close(control);
    if (createdFifo)
        unlink(controlPath.c_str());
    // The state is written only after the program has ended, so it reflects everything the program
    // did.
    if (!statePath.empty() && !writeState(bed, statePath))
        std::fprintf(stderr, "marlo-sim: cannot write %s: %s\n", statePath.c_str(), std::strerror(errno));
    return exitCodeOf(status);
}
