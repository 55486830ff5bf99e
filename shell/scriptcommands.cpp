/*
 * Runs the command-line requests that other starts forward to the running window. run queues each
 * request with its reply, and runNext works through the queue one request at a time. The
 * single-shot m_retry timer holds it back while a device transfer pauses, or while the scene
 * cannot yet list profiles (up to sceneWaitMs, timed by m_waiting). runNext parses the arguments
 * again and lets perform pick one verb handler. Each handler reads state through the window's view
 * and scene queries and returns an Answer of exit code, output bytes and error bytes. Refusals go
 * through failed, which renders the text in the window's language.
 */
#include "shell/scriptcommands.h"

#include "device/dpinotice.h"
#include "shell/ui_controler.h"
#include "shell/widget.h"
#include "view/myqquickview.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using Answer = ScriptCommands::Answer;

// The report rates of the report-rate list, by the index a profile stores.
constexpr int reportRatesHz[] = {125, 250, 500, 1000};
// Index 3 is 1000 Hz, used when the stored rate is unreadable or out of range.
constexpr int defaultReportRateIndex = 3;

Answer done(const QString &out)
{
    // A success carries nothing for standard error.
    return {commandline::exitDone, out.toUtf8(), {}};
}

// What the user reads on standard error.
QByteArray errorLine(const QString &why)
{
    // A why of "x" becomes "marlo: x" plus a newline.
    return QStringLiteral("marlo: %1\n").arg(why).toUtf8();
}

QString jsonLine(const QJsonObject &object)
{
    // One compact JSON object per answer line, newline-terminated, so scripts can read it line by
    // line.
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + QLatin1Char('\n');
}

// The number a profile goes by on the command line: its slot, from 1.
int numberOf(int slot)
{
    // Slot 0 is profile 1 on the command line.
    return slot + 1;
}

}

ScriptCommands::ScriptCommands(Widget &window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    // Every wait in runNext re-arms this timer, which polls every 50 ms.
    m_retry.setSingleShot(true);
    m_retry.setInterval(50);
    connect(&m_retry, &QTimer::timeout, this, &ScriptCommands::runNext);
}

void ScriptCommands::run(const QStringList &arguments, Reply reply)
{
    m_queue.enqueue({arguments, std::move(reply)});
    // Starts work only when idle; otherwise the queued request is picked up by the timer or by the
    // tail of runNext. The scene-wait clock starts with the request.
    if (!m_running && !m_retry.isActive()) {
        m_waiting.start();
        runNext();
    }
}

bool ScriptCommands::readEntries(QList<Entry> &entries)
{
    // Any answer other than a list means the scene cannot answer yet.
    const QVariant answer = m_window.controller()->view()->askScene(scenecontract::scriptProfiles);
    if (answer.typeId() != QMetaType::QVariantList)
        return false;
    for (const QVariant &item : answer.toList()) {
        const QVariantMap map = item.toMap();
        // A missing key gives an empty name, slot 0 or false.
        entries.append({map.value(QStringLiteral("name")).toString(), map.value(QStringLiteral("slot")).toInt(),
                        map.value(QStringLiteral("inUse")).toBool()});
    }
    return true;
}

void ScriptCommands::runNext()
{
    // Also covers the timer firing after the queue has emptied.
    if (m_running || m_queue.isEmpty())
        return;
    // A command that arrives during the pause of a transfer waits for its end.
    if (const Hid_Thread *link = m_window.controller()->view()->deviceLink(); link && link->isPausing()) {
        // There is no time limit here: the command waits for as long as the pause lasts.
        m_retry.start();
        return;
    }
    QList<Entry> entries;
    using commandtexts::Text;
    if (!readEntries(entries)) {
        // The scene is still starting: the command waits for it.
        if (m_waiting.elapsed() < sceneWaitMs) {
            m_retry.start();
            return;
        }
        // Only the oldest request is refused. Restarting the clock gives the next request a full
        // wait of its own.
        const Pending late = m_queue.dequeue();
        late.reply(failed(commandline::exitNotThere, Text::WindowNotStarted));
        m_waiting.start();
        runNext();
        return;
    }
    m_running = true;
    const Pending pending = m_queue.dequeue();
    // The sending start already parsed these arguments, but they are parsed again here.
    const commandline::Outcome outcome = commandline::parse(pending.arguments);
    // The arguments come from another process: checked here as well.
    const Answer answer =
        outcome.action == commandline::Action::Command ? perform(outcome.command, entries)
        : outcome.error.isEmpty()                      ? failed(commandline::exitUsage, Text::NotACommand)
                                  : failed(commandline::exitUsage, outcome.error.text, outcome.error.args);
    pending.reply(answer);
    m_running = false;
    m_waiting.start();
    // start(0) runs the next request from the event loop instead of recursing while this reply is
    // still being sent.
    if (!m_queue.isEmpty())
        m_retry.start(0);
}

ScriptCommands::Answer ScriptCommands::perform(const commandline::Command &command,
                                               const QList<Entry> &entries)
{
    switch (command.verb) {
    case commandline::Verb::Status:
        return status(command.json, entries);
    case commandline::Verb::ProfileList:
        return profileList(command.json, entries);
    case commandline::Verb::ProfileUse:
        return useProfile(command, entries);
    case commandline::Verb::ProfileExport:
        return exportProfile(command, entries);
    case commandline::Verb::ProfileImport:
        return importProfile(command);
    case commandline::Verb::DpiStage:
        return dpiStage(command);
    case commandline::Verb::None:
        break;
    }
    // Reached for Verb::None.
    return failed(commandline::exitUsage, commandtexts::NotACommand);
}

ScriptCommands::Answer ScriptCommands::failed(int exitCode, commandtexts::Text text, const QStringList &args,
                                              const QString &out) const
{
    // Read only for a refusal: an answer that succeeds costs no file read.
    const QStringList texts = commandtexts::load(m_window.controller()->view()->uiLanguage());
    // out passes through, so a refusal can still print a report on standard output.
    return {exitCode, out.toUtf8(), errorLine(commandtexts::render(texts, {text, args}))};
}

namespace {

bool mouseConnected(Widget &window)
{
    // Both must hold: the view sees the mouse, and the device link is listening.
    return window.controller()->view()->isDeviceConnected() && window.deviceLink().isListening();
}

}

ScriptCommands::Answer ScriptCommands::status(bool json, const QList<Entry> &entries)
{
    myQQuickView *view = m_window.controller()->view();
    const bool connected = mouseConnected(m_window);
    Entry inUse;
    // The last entry marked in use wins. If none is marked, inUse keeps its default value, and the
    // checks on slot < 0 below treat that as no profile.
    for (const Entry &entry : entries) {
        if (entry.inUse)
            inUse = entry;
    }
    bool ok = false;
    int rateIndex = view->getData(QStringLiteral("mouse/reportRate"), false).toInt(&ok);
    // Valid indexes 0 to 3 map onto reportRatesHz. For example, a stored 2 gives 500 Hz, while a
    // stored 7 or an unreadable value gives 1000 Hz.
    if (!ok || rateIndex < 0 || rateIndex > 3)
        rateIndex = defaultReportRateIndex;
    const int rateHz = reportRatesHz[rateIndex];
    // The stage comes from the mouse itself, so a press of its DPI button counts.
    const int stage = connected ? view->mouseGetCurrentDPI().toInt() : 0;
    const int dpi = stage > 0 ? m_window.stageDpi(stage) : 0;

    QString out;
    if (json) {
        QJsonObject object{{QStringLiteral("connected"), connected},
                           {QStringLiteral("family"), view->icType()},
                           {QStringLiteral("colorful"), view->isColorful()},
                           {QStringLiteral("recoil"), view->isGun()},
                           {QStringLiteral("variant55328"), view->is55328()},
                           {QStringLiteral("reportRateHz"), rateHz}};
        // JSON null when no profile is in use.
        object.insert(QStringLiteral("profile"),
                      inUse.slot < 0 ? QJsonValue()
                                     : QJsonObject{{QStringLiteral("number"), numberOf(inUse.slot)},
                                                   {QStringLiteral("name"), inUse.name}});
        object.insert(QStringLiteral("dpiStage"), stage > 0 ? QJsonValue(stage) : QJsonValue());
        object.insert(QStringLiteral("dpi"), dpi > 0 ? QJsonValue(dpi) : QJsonValue());
        out = jsonLine(object);
    } else {
        QStringList variant;
        if (view->isColorful())
            variant << QStringLiteral("colourful lighting");
        if (view->isGun())
            variant << QStringLiteral("recoil function");
        if (view->is55328())
            variant << QStringLiteral("lighting variant 28");
        out += QStringLiteral("mouse: %1\n").arg(connected ? QStringLiteral("connected") : QStringLiteral("not connected"));
        out += QStringLiteral("family: %1\n").arg(view->icType());
        out += QStringLiteral("variant: %1\n").arg(variant.isEmpty() ? QStringLiteral("standard") : variant.join(QStringLiteral(", ")));
        if (inUse.slot >= 0)
            out += QStringLiteral("profile: %1 %2\n").arg(numberOf(inUse.slot)).arg(inUse.name);
        if (stage > 0)
            out += dpi > 0 ? QStringLiteral("dpi stage: %1 (%2 DPI)\n").arg(stage).arg(dpi)
                           : QStringLiteral("dpi stage: %1\n").arg(stage);
        out += QStringLiteral("report rate: %1 Hz\n").arg(rateHz);
    }
    // Without a mouse, the report still goes to standard output, but the exit code and a NoMouse
    // line mark it as failed.
    if (!connected)
        return failed(commandline::exitNotThere, commandtexts::NoMouse, {}, out);
    return done(out);
}

ScriptCommands::Answer ScriptCommands::profileList(bool json, const QList<Entry> &entries)
{
    if (json) {
        QJsonArray array;
        for (const Entry &entry : entries)
            array.append(QJsonObject{{QStringLiteral("number"), numberOf(entry.slot)},
                                     {QStringLiteral("name"), entry.name},
                                     {QStringLiteral("inUse"), entry.inUse}});
        // The whole list is one compact JSON array on a single line.
        return done(QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
    }
    QString out;
    for (const Entry &entry : entries)
        out += QStringLiteral("%1 %2 %3\n").arg(numberOf(entry.slot)).arg(entry.inUse ? QLatin1Char('*') : QLatin1Char(' ')).arg(entry.name);
    return done(out);
}

ScriptCommands::Answer ScriptCommands::useProfile(const commandline::Command &command,
                                                  const QList<Entry> &entries)
{
    const Entry *target = findEntry(command.profile, entries);
    if (!target)
        return failed(commandline::exitNotThere, commandtexts::NoProfile, {command.profile});
    if (!mouseConnected(m_window))
        return failed(commandline::exitNotThere, commandtexts::NoMouseProfileStays);

    myQQuickView *view = m_window.controller()->view();
    // If the counter changes during the scene request, a device transfer failed.
    const int failuresBefore = view->deviceFailures();
    view->askScene(scenecontract::scriptUseProfile, {target->slot});
    const QString result = command.json
                               ? jsonLine({{QStringLiteral("number"), numberOf(target->slot)},
                                           {QStringLiteral("name"), target->name}})
                               : QStringLiteral("profile: %1 %2\n").arg(numberOf(target->slot)).arg(target->name);
    // The chosen profile is still printed on standard output even when a transfer failed.
    if (view->deviceFailures() != failuresBefore)
        return failed(commandline::exitNotThere, commandtexts::TransfersFailed, {}, result);
    return done(result);
}

const ScriptCommands::Entry *ScriptCommands::findEntry(const QString &profile, const QList<Entry> &entries)
{
    for (const Entry &entry : entries) {
        // An exact name match comes first, so a profile named "2" wins over profile number 2.
        if (entry.name == profile)
            return &entry;
    }
    bool isNumber = false;
    // For example, "3" finds slot 2. Text that is not a number never matches, because isNumber
    // gates the loop.
    const int number = profile.toInt(&isNumber);
    for (const Entry &entry : entries) {
        if (isNumber && numberOf(entry.slot) == number)
            return &entry;
    }
    // The returned pointer points into entries and is valid only while that list lives.
    return nullptr;
}

ScriptCommands::Answer ScriptCommands::exportProfile(const commandline::Command &command,
                                                     const QList<Entry> &entries)
{
    // The start that asked made the file absolute; this folder is not its.
    if (!QDir::isAbsolutePath(command.file))
        return failed(commandline::exitUsage, commandtexts::FileNotAbsolute);
    const Entry *source = findEntry(command.profile, entries);
    if (!source)
        return failed(commandline::exitNotThere, commandtexts::NoProfile, {command.profile});
    const QVariantMap result =
        m_window.controller()->view()->askScene(scenecontract::scriptExportProfile, {source->slot, command.file}).toMap();
    const QString notice = result.value(QStringLiteral("notice")).toString();
    // The scene's notice goes to standard error untranslated, without passing through failed.
    if (!result.value(QStringLiteral("written")).toBool())
        return {commandline::exitNotThere, {}, errorLine(notice)};
    if (command.json)
        return done(jsonLine({{QStringLiteral("number"), numberOf(source->slot)},
                              {QStringLiteral("name"), source->name},
                              {QStringLiteral("file"), command.file}}));
    // In text mode, the scene's own notice is the success line.
    return done(notice + QLatin1Char('\n'));
}

ScriptCommands::Answer ScriptCommands::importProfile(const commandline::Command &command)
{
    if (!QDir::isAbsolutePath(command.file))
        return failed(commandline::exitUsage, commandtexts::FileNotAbsolute);
    const QVariantMap result =
        m_window.controller()->view()->askScene(scenecontract::scriptImportProfile, {command.file, command.name}).toMap();
    // nameTaken is checked before slot, so a clash gets its own message.
    if (result.value(QStringLiteral("nameTaken")).toBool())
        return failed(commandline::exitNotThere, commandtexts::NameTaken, {command.name});
    // A missing slot key defaults to -1 and counts as failure.
    const int slot = result.value(QStringLiteral("slot"), -1).toInt();
    if (slot < 0)
        return {commandline::exitNotThere, {}, errorLine(result.value(QStringLiteral("notice")).toString())};
    // The name reported is the one the scene gives back, not command.name.
    const QString name = result.value(QStringLiteral("name")).toString();
    if (command.json)
        return done(jsonLine({{QStringLiteral("number"), numberOf(slot)}, {QStringLiteral("name"), name}}));
    return done(QStringLiteral("profile: %1 %2\n").arg(numberOf(slot)).arg(name));
}

ScriptCommands::Answer ScriptCommands::dpiStage(const commandline::Command &command)
{
    if (!mouseConnected(m_window))
        return failed(commandline::exitNotThere, commandtexts::NoMouse);
    myQQuickView *view = m_window.controller()->view();
    bool ok = false;
    // The number of active stages; when it cannot be read, the range check is skipped.
    const int active = view->getData(QStringLiteral("mouse/currentDpiCount"), false).toInt(&ok);
    // For example, stage 5 with 3 active stages is refused, with the arguments "5" and "3".
    if (ok && command.stage > active)
        return failed(commandline::exitNotThere, commandtexts::StageNotActive,
                      {QString::number(command.stage), QString::number(active)});
    const int failuresBefore = view->deviceFailures();
    view->mouseSetCurrentDPI(uchar(command.stage));
    // A changed failure counter means the mouse refused the new stage.
    if (view->deviceFailures() != failuresBefore)
        return failed(commandline::exitNotThere, commandtexts::StageRefused);
    // What follows a press of the mouse's DPI button: the scene marks the
    // stage, the tray tells it.
    m_window.showDpiNotice(command.stage, dpinotice::forStage(command.stage));
    // A DPI of 0 or less is left out, and only the stage is shown.
    const int dpi = m_window.stageDpi(command.stage);
    if (command.json) {
        QJsonObject object{{QStringLiteral("dpiStage"), command.stage}};
        object.insert(QStringLiteral("dpi"), dpi > 0 ? QJsonValue(dpi) : QJsonValue());
        return done(jsonLine(object));
    }
    return done(dpi > 0 ? QStringLiteral("dpi stage: %1 (%2 DPI)\n").arg(command.stage).arg(dpi)
                        : QStringLiteral("dpi stage: %1\n").arg(command.stage));
}
