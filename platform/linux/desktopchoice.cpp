/*
 * Chooses where system mouse settings are written. DesktopFacts is read from the XDG, Wayland, X,
 * KDE and D-Bus environment, and the session bus is probed by connecting to its Unix socket.
 * backendsFor then picks at most one desktop store (KDE Plasma, the GNOME family or Xfce), but
 * only when its tool exists and, for GSettings and Xfce, the bus answers; on a real X display it
 * adds the X pointer control. forThisDesktop adds them, best first, to a new SystemMouse.
 */
#include "platform/linux/desktopchoice.h"

#include "platform/linux/gsettingsmouse.h"
#include "platform/linux/kdemouse.h"
#include "platform/linux/xfcemouse.h"
#include "platform/linux/xpointermouse.h"

#include <QFile>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <optional>

Q_LOGGING_CATEGORY(lcSystemMouse, "marlo.systemmouse", QtInfoMsg)

namespace {

// Connects to a local socket: refused or absent at once, never waits.
bool localSocketAnswers(const QByteArray &name, bool abstract)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract name is stored after a leading NUL byte in sun_path; the zeroed address supplies
    // that NUL and the terminator of a path.
    const size_t offset = abstract ? 1 : 0;
    if (name.isEmpty() || size_t(name.size()) + offset >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path + offset, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // The length counts only the bytes in use. For an abstract name, any trailing zero bytes would
    // otherwise become part of the name.
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + size_t(name.size()));
    const bool answered = ::connect(fd, reinterpret_cast<sockaddr *>(&address), length) == 0;
    ::close(fd);
    return answered;
}

// The GNOME family: desktops that keep their mouse settings in GSettings.
std::optional<GSettingsMouse::Schema> gsettingsSchemaOf(const DesktopFacts &facts)
{
    // The first match wins. Names are compared in upper case, so "X-CINNAMON" matches none of
    // these and falls to the Cinnamon schema.
    for (const char *name : {"GNOME", "GNOME-CLASSIC", "GNOME-FLASHBACK", "UNITY", "BUDGIE", "PANTHEON"}) {
        if (facts.runs(QLatin1String(name)))
            return GSettingsMouse::gnome();
    }
    if (facts.runs(QStringLiteral("X-CINNAMON")) || facts.runs(QStringLiteral("CINNAMON")))
        return GSettingsMouse::cinnamon();
    if (facts.runs(QStringLiteral("MATE")))
        return GSettingsMouse::mate();
    return std::nullopt;
}

std::unique_ptr<SystemMouseBackend> desktopBackend(const DesktopFacts &facts, ToolRunner &tools)
{
    // KDE is checked first. With "KDE:GNOME" and no kwriteconfig tool the result is nullptr, and
    // GSettings is not tried.
    if (facts.runs(QStringLiteral("KDE"))) {
        // Plasma 6 and 5 each have their own tool; the session says which.
        QStringList candidates = {QStringLiteral("kwriteconfig6"), QStringLiteral("kwriteconfig5")};
        // A value of 5 tries kwriteconfig5 first. Any other value, including an unset 0, tries
        // kwriteconfig6 first.
        if (facts.kdeVersion == 5)
            std::swap(candidates[0], candidates[1]);
        for (const QString &candidate : candidates) {
            const QString tool = facts.findTool(candidate);
            if (!tool.isEmpty()) {
                // Without a session bus no dbus-send is passed, and the settings are written
                // without the signal.
                const QString signalTool = facts.sessionBus ? facts.findTool(QStringLiteral("dbus-send")) : QString();
                return std::make_unique<KdeMouseSettings>(tools, tool, signalTool);
            }
        }
        return nullptr;
    }
    if (const auto schema = gsettingsSchemaOf(facts)) {
        // dconf writes through the session bus; without one the tool
        // "succeeds" and nothing is kept.
        const QString tool = facts.findTool(QStringLiteral("gsettings"));
        // A missing bus or tool gives no desktop backend at all, not a fall-through to Xfce.
        if (!facts.sessionBus || tool.isEmpty())
            return nullptr;
        return std::make_unique<GSettingsMouse>(tools, tool, *schema);
    }
    if (facts.runs(QStringLiteral("XFCE"))) {
        const QString tool = facts.findTool(QStringLiteral("xfconf-query"));
        if (!facts.sessionBus || tool.isEmpty())
            return nullptr;
        return std::make_unique<XfceMouseSettings>(tools, tool);
    }
    return nullptr;
}

} // namespace

DesktopFacts DesktopFacts::fromEnvironment()
{
    DesktopFacts facts;
    // Falls back from XDG_CURRENT_DESKTOP to XDG_SESSION_DESKTOP, then to DESKTOP_SESSION.
    QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    if (desktop.isEmpty())
        desktop = qEnvironmentVariable("XDG_SESSION_DESKTOP");
    if (desktop.isEmpty())
        desktop = qEnvironmentVariable("DESKTOP_SESSION");
    // For example, "ubuntu:GNOME" becomes ["UBUNTU", "GNOME"], which selects the GNOME schema.
    facts.desktops = desktop.toUpper().split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QString sessionType = qEnvironmentVariable("XDG_SESSION_TYPE");
    // The session is Wayland if XDG_SESSION_TYPE says so, or if the type is unset and
    // WAYLAND_DISPLAY is set.
    facts.waylandSession = sessionType == QLatin1String("wayland")
        || (sessionType.isEmpty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
    facts.xDisplay = !facts.waylandSession && !qEnvironmentVariableIsEmpty("DISPLAY");
    facts.sessionBus = systemmouse::sessionBusAnswers();
    facts.kdeVersion = qEnvironmentVariableIntValue("KDE_SESSION_VERSION");
    facts.findTool = [](const QString &tool) { return QStandardPaths::findExecutable(tool); };
    return facts;
}

namespace systemmouse {

bool sessionBusAnswers()
{
    QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty()) {
        // The bus a systemd user session keeps in the runtime folder.
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty() || !QFile::exists(QString::fromLocal8Bit(runtime + "/bus")))
            return false;
        // The address is built only when the socket file exists; otherwise there is no bus to try.
        address = "unix:path=" + runtime + "/bus";
    }
    // Several addresses may be given, separated by ';': one answering is enough.
    for (const QByteArray &entry : address.split(';')) {
        if (!entry.startsWith("unix:")) {
            // Empty entries, as after a trailing ';', are skipped.
            if (!entry.isEmpty())
                return true; // a transport not tried here (tcp): the tools will tell
            continue;
        }
        // mid(5) drops "unix:". For example, "unix:abstract=dbus-x,guid=1" probes the abstract
        // name "dbus-x" and ignores guid.
        for (const QByteArray &pair : entry.mid(5).split(',')) {
            if (pair.startsWith("path=") && localSocketAnswers(pair.mid(5), false))
                return true;
            if (pair.startsWith("abstract=") && localSocketAnswers(pair.mid(9), true))
                return true;
        }
    }
    return false;
}

std::vector<std::unique_ptr<SystemMouseBackend>> backendsFor(const DesktopFacts &facts, ToolRunner &tools)
{
    std::vector<std::unique_ptr<SystemMouseBackend>> backends;
    // Order is preference: the desktop's own store comes before the X pointer control.
    if (auto desktop = desktopBackend(facts, tools))
        backends.push_back(std::move(desktop));
    // On Wayland the compositor owns the pointer; XWayland's control moves nothing.
    if (facts.xDisplay)
        backends.push_back(std::make_unique<XPointerMouse>());
    return backends;
}

std::unique_ptr<SystemMouse> forThisDesktop()
{
    auto mouse = std::make_unique<SystemMouse>();
    const DesktopFacts facts = DesktopFacts::fromEnvironment();
    for (auto &backend : backendsFor(facts, mouse->tools()))
        mouse->addBackend(std::move(backend));
    // The category is enabled from info upwards by default, so this debug line shows only when
    // debug output is switched on for it.
    qCDebug(lcSystemMouse).noquote() << "System mouse settings on" << (facts.desktops.isEmpty() ? QStringLiteral("an unnamed desktop") : facts.desktops.join(QLatin1Char(':')))
                                    << "through:" << (mouse->backendNames().isEmpty() ? QStringLiteral("nothing") : mouse->backendNames().join(QStringLiteral(", ")));
    return mouse;
}

} // namespace systemmouse
