/*
 * Checks the argument decisions of commandline::parse row by row, the fields it reads for each
 * sub-command, and how withAbsoluteFiles rewrites file operands. It then starts the built marlo
 * binary with arguments it must answer by itself. Each run gets an empty runtime folder and home,
 * no DISPLAY, and the xcb platform, so a row passes only if the answer comes before any display,
 * lock, socket or settings write is needed. The parse tests and the binary test share no state;
 * each data function feeds its own slot.
 */
#include "shell/commandline.h"

#include <QtTest>

// What a start with arguments does: the decision table, then the real
// program binary answering --help, --version and a wrong option without
// touching the single-instance channel or the settings.
class tst_CommandLine : public QObject
{
    Q_OBJECT
private slots:
    void decides_data();
    void decides();
    void readsCommands_data();
    void readsCommands();
    void makesFilesAbsolute_data();
    void makesFilesAbsolute();
    void programAnswersWithoutStarting_data();
    void programAnswersWithoutStarting();
};

void tst_CommandLine::decides_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Held as int so rows and the check in decides compare int(outcome.action) without storing the
    // enum itself in the table.
    QTest::addColumn<int>("action");
    using commandline::Action;
    QTest::newRow("none") << QStringList{} << int(Action::Run);
    QTest::newRow("help") << QStringList{"--help"} << int(Action::Help);
    QTest::newRow("short help") << QStringList{"-h"} << int(Action::Help);
    QTest::newRow("version") << QStringList{"--version"} << int(Action::Version);
    // The order of arguments does not matter here: an unknown option before --help still yields
    // Help, so parsing must not stop at the first error.
    QTest::newRow("help wins over a wrong option") << QStringList{"--bogus", "--help"} << int(Action::Help);
    QTest::newRow("unknown option") << QStringList{"--bogus"} << int(Action::Error);
    QTest::newRow("unknown short option") << QStringList{"-x"} << int(Action::Error);
    QTest::newRow("stray word") << QStringList{"profile.pf"} << int(Action::Error);
    QTest::newRow("lone dash") << QStringList{"-"} << int(Action::Error);
    // A toolkit option with a value takes the next word as that value, so "xcb" is no stray word;
    // compare 622, where -style has nothing after it.
    QTest::newRow("toolkit option with value") << QStringList{"-platform", "xcb"} << int(Action::Run);
    QTest::newRow("toolkit option, two dashes, =") << QStringList{"--platform=offscreen"} << int(Action::Run);
    QTest::newRow("toolkit flag") << QStringList{"-reverse"} << int(Action::Run);
    QTest::newRow("toolkit option without its value") << QStringList{"-style"} << int(Action::Error);
    // Once -platform has taken "xcb", "extra" has nothing to belong to and counts as a stray word.
    QTest::newRow("value then a stray word") << QStringList{"-platform", "xcb", "extra"} << int(Action::Error);
    // Help also wins after a sub-command word, the same as it does after a wrong option.
    QTest::newRow("help after a command") << QStringList{"status", "--help"} << int(Action::Help);
    // Usage errors of the sub-commands.
    QTest::newRow("unknown command") << QStringList{"stats"} << int(Action::Error);
    // A sub-command is accepted only as the first word; after a toolkit flag, "status" is a stray
    // argument.
    QTest::newRow("command after a toolkit option") << QStringList{"-reverse", "status"} << int(Action::Error);
    QTest::newRow("status with an operand") << QStringList{"status", "now"} << int(Action::Error);
    QTest::newRow("status, unknown option") << QStringList{"status", "--xml"} << int(Action::Error);
    QTest::newRow("profile alone") << QStringList{"profile"} << int(Action::Error);
    QTest::newRow("profile, unknown word") << QStringList{"profile", "delete", "x"} << int(Action::Error);
    QTest::newRow("profile use without a name") << QStringList{"profile", "use"} << int(Action::Error);
    // An empty string counts as a missing name, not as a name.
    QTest::newRow("profile use, empty name") << QStringList{"profile", "use", ""} << int(Action::Error);
    QTest::newRow("profile use, two names") << QStringList{"profile", "use", "a", "b"} << int(Action::Error);
    QTest::newRow("profile list with an operand") << QStringList{"profile", "list", "all"} << int(Action::Error);
    QTest::newRow("dpi alone") << QStringList{"dpi"} << int(Action::Error);
    QTest::newRow("dpi stage without N") << QStringList{"dpi", "stage"} << int(Action::Error);
    // Stages run from 1 to 8 inclusive, so 0 and 9 fall outside; "2x" is not a whole number, and
    // "-1" is rejected too.
    QTest::newRow("dpi stage 0") << QStringList{"dpi", "stage", "0"} << int(Action::Error);
    QTest::newRow("dpi stage 9") << QStringList{"dpi", "stage", "9"} << int(Action::Error);
    QTest::newRow("dpi stage not a number") << QStringList{"dpi", "stage", "2x"} << int(Action::Error);
    QTest::newRow("dpi stage negative") << QStringList{"dpi", "stage", "-1"} << int(Action::Error);
    QTest::newRow("export without a file") << QStringList{"profile", "export", "Gaming"} << int(Action::Error);
    QTest::newRow("export, empty file") << QStringList{"profile", "export", "Gaming", ""} << int(Action::Error);
    QTest::newRow("export, two files") << QStringList{"profile", "export", "Gaming", "a.pf", "b.pf"}
                                       << int(Action::Error);
    QTest::newRow("import without a file") << QStringList{"profile", "import"} << int(Action::Error);
    QTest::newRow("import, name and more") << QStringList{"profile", "import", "a.pf", "A", "B"}
                                           << int(Action::Error);
    // Import names are checked as text: blank after trimming, holding a control character, or
    // longer than 32 characters all make a usage error.
    QTest::newRow("import, blank name") << QStringList{"profile", "import", "a.pf", "  "} << int(Action::Error);
    QTest::newRow("import, name with a line break") << QStringList{"profile", "import", "a.pf", "Game\nx"}
                                                    << int(Action::Error);
    QTest::newRow("import, name with an escape") << QStringList{"profile", "import", "a.pf", "\x1b[2J"}
                                                 << int(Action::Error);
    QTest::newRow("import, name of 33 characters") << QStringList{"profile", "import", "a.pf", QString(33, 'n')}
                                                   << int(Action::Error);
}

void tst_CommandLine::decides()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    const commandline::Outcome outcome = commandline::parse(arguments);
    QCOMPARE(int(outcome.action), action);
    // The error text is set exactly when the action is Error: every Error carries a message and no
    // other action carries one.
    QCOMPARE(outcome.error.isEmpty(), outcome.action != commandline::Action::Error);
}

void tst_CommandLine::readsCommands_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("verb");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("stage");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    using commandline::Verb;
    // Columns a verb does not use hold "" or 0, so each row states every field parse must leave
    // empty.
    QTest::newRow("status") << QStringList{"status"} << int(Verb::Status) << "" << 0 << false << "" << "";
    QTest::newRow("status --json") << QStringList{"status", "--json"} << int(Verb::Status) << "" << 0 << true << "" << "";
    QTest::newRow("profile list") << QStringList{"profile", "list"} << int(Verb::ProfileList) << "" << 0 << false << "" << "";
    // --json is taken from anywhere among the words, here between "profile" and "list", and last
    // in the export row below.
    QTest::newRow("--json between words") << QStringList{"profile", "--json", "list"} << int(Verb::ProfileList)
                                          << "" << 0 << true << "" << "";
    QTest::newRow("profile use name") << QStringList{"profile", "use", "Gaming"} << int(Verb::ProfileUse)
                                      << "Gaming" << 0 << false << "" << "";
    QTest::newRow("profile use name with spaces")
        << QStringList{"profile", "use", "My game 2"} << int(Verb::ProfileUse) << "My game 2" << 0 << false << "" << "";
    // A number is kept as the profile text "3"; parse does not turn it into a stage or an index,
    // and stage stays 0.
    QTest::newRow("profile use number") << QStringList{"profile", "use", "3"} << int(Verb::ProfileUse) << "3" << 0
                                        << false << "" << "";
    QTest::newRow("dpi stage 1") << QStringList{"dpi", "stage", "1"} << int(Verb::DpiStage) << "" << 1 << false << "" << "";
    QTest::newRow("dpi stage 8") << QStringList{"dpi", "stage", "8"} << int(Verb::DpiStage) << "" << 8 << false << "" << "";
    QTest::newRow("export") << QStringList{"profile", "export", "Gaming", "g.pf"} << int(Verb::ProfileExport)
                            << "Gaming" << 0 << false << "g.pf" << "";
    QTest::newRow("export by number, --json last")
        << QStringList{"profile", "export", "2", "/tmp/x y.pf", "--json"} << int(Verb::ProfileExport) << "2" << 0
        << true << "/tmp/x y.pf" << "";
    QTest::newRow("import") << QStringList{"profile", "import", "g.pf"} << int(Verb::ProfileImport) << "" << 0
                            << false << "g.pf" << "";
    // A name is a name: slashes and dots make no path of it.
    QTest::newRow("import with a name") << QStringList{"profile", "import", "g.pf", "../../etc/passwd"}
                                        << int(Verb::ProfileImport) << "" << 0 << false << "g.pf"
                                        << "../../etc/passwd";
    // Thirty-two characters outside Latin-1 pass, so the limit of 32 counts characters, not UTF-8
    // bytes.
    QTest::newRow("import, name of 32 characters, not Latin")
        << QStringList{"profile", "import", "g.pf", QString(32, QChar(0x914D))} << int(Verb::ProfileImport) << ""
        << 0 << false << "g.pf" << QString(32, QChar(0x914D));
}

void tst_CommandLine::readsCommands()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, verb);
    QFETCH(QString, profile);
    QFETCH(int, stage);
    QFETCH(bool, json);
    QFETCH(QString, file);
    QFETCH(QString, name);
    const commandline::Outcome outcome = commandline::parse(arguments);
    // Every row must reach Command before its fields are compared; an Error outcome fails here
    // first.
    QCOMPARE(int(outcome.action), int(commandline::Action::Command));
    QCOMPARE(outcome.command.file, file);
    QCOMPARE(outcome.command.name, name);
    QCOMPARE(int(outcome.command.verb), verb);
    QCOMPARE(outcome.command.profile, profile);
    QCOMPARE(outcome.command.stage, stage);
    QCOMPARE(outcome.command.json, json);
}

// The running window does a command in its own current directory: the file
// goes to it absolute, and nothing else changes.
void tst_CommandLine::makesFilesAbsolute_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expected");
    // Only the file operand is joined to the directory: the profile name "g.pf" in front of it
    // stays as given.
    QTest::newRow("export") << QStringList{"profile", "export", "g.pf", "g.pf"}
                            << QStringList{"profile", "export", "g.pf", "/home/u/g.pf"};
    // The joined path keeps "..": the directory and file are put together, not resolved into a
    // shorter path.
    QTest::newRow("import, --json between") << QStringList{"profile", "--json", "import", "../g.pf", "g.pf"}
                                            << QStringList{"profile", "--json", "import", "/home/u/../g.pf", "g.pf"};
    QTest::newRow("import, absolute already") << QStringList{"profile", "import", "/tmp/g.pf"}
                                              << QStringList{"profile", "import", "/tmp/g.pf"};
    // "use" takes a name and no file, so nothing in its words is rewritten even if it looks like a
    // file.
    QTest::newRow("use: a name is no file") << QStringList{"profile", "use", "g.pf"}
                                            << QStringList{"profile", "use", "g.pf"};
    // Export without its file is a usage error, and the words come back unchanged for the parse to
    // reject.
    QTest::newRow("usage error stays") << QStringList{"profile", "export", "g.pf"}
                                       << QStringList{"profile", "export", "g.pf"};
}

void tst_CommandLine::makesFilesAbsolute()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    // A fixed directory keeps the expected lists the same wherever the test runs.
    QCOMPARE(commandline::withAbsoluteFiles(arguments, "/home/u"), expected);
}

void tst_CommandLine::programAnswersWithoutStarting_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");
    // Help and version exit with 0 and write to stdout; usage errors exit with 2 and write to
    // stderr. An empty expected string matches any output.
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: marlo" << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "marlo " << "";
    QTest::newRow("unknown") << QStringList{"--frobnicate"} << 2 << ""
                             << "unknown option '--frobnicate'";
    QTest::newRow("help lists the commands") << QStringList{"--help"} << 0 << "profile use NAME|NUMBER" << "";
    QTest::newRow("bad stage") << QStringList{"dpi", "stage", "12"} << 2 << ""
                               << "'dpi stage' needs a stage number from 1 to 8";
    QTest::newRow("unknown command") << QStringList{"prfile", "list"} << 2 << ""
                                     << "unexpected argument 'prfile'";
    QTest::newRow("help lists export") << QStringList{"--help"} << 0 << "profile export NAME|NUMBER FILE" << "";
    QTest::newRow("export without a file") << QStringList{"profile", "export", "Gaming"} << 2 << ""
                                           << "'profile export' needs a profile name or number and a file";
}

void tst_CommandLine::programAnswersWithoutStarting()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);

    // The configuration's modification time is read before the run and compared after it, so any
    // write to it by the binary fails the row.
    const QString config = QStringLiteral(MARLO_RUNTIME_DIR "/modules/setting/apConfig.bin");
    const QDateTime configStamp = QFileInfo(config).lastModified();
    // Both folders start empty, so any lock, socket or settings file the binary leaves behind is
    // caught by the emptiness checks at the end.
    QTemporaryDir runtime, home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("HOME", home.path());
    env.remove("DISPLAY"); // nothing may need a display for these answers
    // With xcb forced and DISPLAY removed, the toolkit has no display to connect to, so an answer
    // given only after the toolkit starts would fail.
    env.insert("QT_QPA_PLATFORM", "xcb");

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(MARLO_RUNTIME_DIR "/marlo"), arguments);
    // Ten seconds bound the run: a binary that goes on to start its window and keeps running fails
    // here.
    QVERIFY(program.waitForFinished(10000));
    // A normal exit rules out a crash, so the exit code below is the one the binary chose.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(out.contains(stdoutHas), qPrintable(out));
    QVERIFY2(err.contains(stderrHas), qPrintable(err));
    // No lock, no socket, no settings written.
    QVERIFY2(QDir(runtime.path()).isEmpty(), "the single-instance channel was touched");
    QVERIFY(QDir(home.path()).isEmpty());
    QCOMPARE(QFileInfo(config).lastModified(), configStamp);
}

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
