#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ToolRunner;

// The three settings of the system's own mouse handling, numbered as the
// system-settings window numbers them.
enum class MouseSetting { PointerSpeed = 1, DoubleClick = 2, WheelLines = 3 };

// One way of applying the settings: a desktop's own store or the X server.
// Each desktop keeps them its own way; a backend offers what its desktop has.
class SystemMouseBackend
{
public:
    // Empty problem: applied. Called exactly once, possibly before apply() returns.
    using Done = std::function<void(const QString &problem)>;

    virtual ~SystemMouseBackend() = default;
    virtual QString name() const = 0;
    virtual bool offers(MouseSetting setting) const = 0;
    // speed 1 ... 20 (10 the system's default); double-click in ms; wheel
    // lines 1 ... 100, or 1000 for one screen at a time.
    virtual void apply(MouseSetting setting, int value, Done done) = 0;
};

// The backends of this desktop, best first, and the outside tools they run.
// A value goes to each backend that offers its setting in turn until one
// applies it; nothing here ever waits for a tool.
class SystemMouse : public QObject
{
    Q_OBJECT
public:
    explicit SystemMouse(QObject *parent = nullptr);
    ~SystemMouse() override;

    ToolRunner &tools() { return *m_tools; }
    void addBackend(std::unique_ptr<SystemMouseBackend> backend);
    QStringList backendNames() const;
    bool offers(MouseSetting setting) const;

    // Starts applying; the outcome arrives with applied(). A value for a
    // setting whose last value is still on its way waits for it and is
    // replaced by any newer one, so the system ends with the newest.
    void apply(MouseSetting setting, int value);
    bool isApplying(MouseSetting setting) const;

signals:
    // problems: what each backend answered, one line each; empty when applied.
    void applied(MouseSetting setting, int value, bool ok, const QString &problems);

private:
    struct Turn
    {
        bool running = false;
        std::optional<int> waiting;
    };
    void tryFrom(MouseSetting setting, int value, size_t first, QStringList problems);
    void finish(MouseSetting setting, int value, bool ok, const QStringList &problems);
    Turn &turn(MouseSetting setting) { return m_turns.at(size_t(setting) - 1); }

    std::unique_ptr<ToolRunner> m_tools;
    std::vector<std::unique_ptr<SystemMouseBackend>> m_backends;
    std::array<Turn, 3> m_turns;
};

// A write with one run of a tool and a read-back with another: applied only
// when the value read back is the value written (readsBackRight), so a store
// that quietly drops the change is a failure. failureMark: a text that, in
// what the writing tool prints, means the change was not kept.
struct ToolCall
{
    QString program;
    QStringList arguments;
};
void writeAndReadBack(ToolRunner &tools, const ToolCall &write, const ToolCall &read,
                      std::function<bool(const QByteArray &)> readsBackRight, SystemMouseBackend::Done done,
                      const QByteArray &failureMark = QByteArray());
