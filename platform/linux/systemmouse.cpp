/*
 * Runs each setting through its backends in the order added. apply marks the setting's Turn
 * running, and tryFrom calls the next backend that offers the setting, moving on after it with its
 * problem collected if it fails. finish emits applied, then either starts the waiting value from
 * the first backend or clears running.
 */
#include "platform/linux/systemmouse.h"

#include "platform/linux/toolrun.h"

#include <QFileInfo>

SystemMouse::SystemMouse(QObject *parent)
    : QObject(parent)
    , m_tools(std::make_unique<ToolRunner>())
{
}

// The runner goes first (it is declared first, so members end in the other
// order by hand): its tools are ended and their answers reach no backend.
SystemMouse::~SystemMouse()
{
    m_tools.reset();
}

void SystemMouse::addBackend(std::unique_ptr<SystemMouseBackend> backend)
{
    m_backends.push_back(std::move(backend));
}

QStringList SystemMouse::backendNames() const
{
    QStringList names;
    for (const auto &backend : m_backends)
        names << backend->name();
    return names;
}

bool SystemMouse::offers(MouseSetting setting) const
{
    for (const auto &backend : m_backends) {
        if (backend->offers(setting))
            return true;
    }
    return false;
}

bool SystemMouse::isApplying(MouseSetting setting) const
{
    // Settings are numbered from 1, so WheelLines (3) is m_turns[2].
    return m_turns.at(size_t(setting) - 1).running;
}

void SystemMouse::apply(MouseSetting setting, int value)
{
    Turn &current = turn(setting);
    if (current.running) {
        // A newer value overwrites an older waiting one.
        current.waiting = value;
        return;
    }
    current.running = true;
    tryFrom(setting, value, 0, {});
}

void SystemMouse::tryFrom(MouseSetting setting, int value, size_t first, QStringList problems)
{
    for (size_t i = first; i < m_backends.size(); ++i) {
        SystemMouseBackend &backend = *m_backends[i];
        if (!backend.offers(setting))
            continue;
        // The callback carries its index and the problems so far, so a failure resumes at i + 1.
        backend.apply(setting, value, [this, setting, value, i, problems, name = backend.name()](const QString &problem) {
            if (problem.isEmpty()) {
                finish(setting, value, true, {});
                return;
            }
            QStringList more = problems;
            more << name + QStringLiteral(": ") + problem;
            tryFrom(setting, value, i + 1, more);
        });
        // Only one backend runs at a time; the rest wait for its answer.
        return;
    }
    // No problems means no backend offered the setting at all.
    if (problems.isEmpty())
        problems << QStringLiteral("this desktop has no such setting");
    finish(setting, value, false, problems);
}

void SystemMouse::finish(MouseSetting setting, int value, bool ok, const QStringList &problems)
{
    emit applied(setting, value, ok, problems.join(QLatin1Char('\n')));
    Turn &current = turn(setting);
    if (current.waiting) {
        const int next = *current.waiting;
        current.waiting.reset();
        // running stays true, since the waiting value continues this setting's turn.
        tryFrom(setting, next, 0, {});
        return;
    }
    current.running = false;
}

void writeAndReadBack(ToolRunner &tools, const ToolCall &write, const ToolCall &read,
                      std::function<bool(const QByteArray &)> readsBackRight, SystemMouseBackend::Done done,
                      const QByteArray &failureMark)
{
    // [=] would copy the referenced runner itself; the pointer makes the nested run use the same
    // one.
    ToolRunner *runner = &tools;
    tools.run(write.program, write.arguments, [=](const ToolResult &written) {
        if (!written.ok()) {
            done(written.problem);
            return;
        }
        // The tool can exit with 0 yet print the mark; only the first line of its error output
        // goes into the problem.
        if (!failureMark.isEmpty() && written.err.contains(failureMark)) {
            done(QStringLiteral("the change was not kept: ")
                 + QString::fromLocal8Bit(written.err.trimmed()).section(QLatin1Char('\n'), 0, 0));
            return;
        }
        runner->run(read.program, read.arguments, [=](const ToolResult &readBack) {
            if (!readBack.ok()) {
                done(readBack.problem);
                return;
            }
            // Output is trimmed first, so a trailing newline does not count as a difference.
            if (!readsBackRight(readBack.out.trimmed())) {
                done(QStringLiteral("%1 reads back \"%2\" after the change")
                         .arg(QFileInfo(read.program).fileName(), QString::fromLocal8Bit(readBack.out.trimmed())));
                return;
            }
            done(QString());
        });
    });
}
