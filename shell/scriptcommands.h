#pragma once

#include "shell/commandline.h"
#include "shell/qtsinglecoreapplication.h"

#include <QElapsedTimer>
#include <QObject>
#include <QQueue>
#include <QTimer>

#include <functional>

class Widget;

// Runs the sub-commands scripts send (marlo status, profile …, dpi stage …)
// in the window's own way: a profile switch goes through the scene as the
// drop-down's does, a stage switch as the mouse's DPI button does. One
// command at a time, each once the scene has loaded the profiles, so two
// commands never mix their transfers.
class ScriptCommands : public QObject
{
    Q_OBJECT
public:
    using Answer = QtSingleCoreApplication::Answer;
    using Reply = std::function<void(const Answer &)>;

    explicit ScriptCommands(Widget &window, QObject *parent = nullptr);

    // arguments: those of the start that asked (without the program name).
    void run(const QStringList &arguments, Reply reply);

    // How long a command waits for the scene to finish starting.
    static constexpr int sceneWaitMs = 30000;

private:
    struct Pending {
        QStringList arguments;
        Reply reply;
    };
    struct Entry {
        QString name;
        int slot = -1;
        bool inUse = false;
    };

    void runNext();
    // The scene's profile entries; false while the scene is not ready.
    bool readEntries(QList<Entry> &entries);
    Answer perform(const commandline::Command &command, const QList<Entry> &entries);
    Answer status(bool json, const QList<Entry> &entries);
    Answer profileList(bool json, const QList<Entry> &entries);
    Answer useProfile(const commandline::Command &command, const QList<Entry> &entries);
    Answer exportProfile(const commandline::Command &command, const QList<Entry> &entries);
    Answer importProfile(const commandline::Command &command);
    Answer dpiStage(const commandline::Command &command);
    // The entry a command names: by name first, so a profile called "2" is
    // found by its name; then by number. Null when none.
    static const Entry *findEntry(const QString &profile, const QList<Entry> &entries);
    // A refusal with its line on standard error, in the window's language.
    Answer failed(int exitCode, commandtexts::Text text, const QStringList &args = {},
                  const QString &out = QString()) const;

    Widget &m_window;
    QQueue<Pending> m_queue;
    bool m_running = false;
    QTimer m_retry;
    QElapsedTimer m_waiting;
};
