/*
 * Runs the program's sub-commands against the simulator and compares what reaches the simulated
 * mouse and the settings files. dropDownSwitch records, once per run, the command traffic of a
 * profile switch made by clicking the window's drop-down. Each command test cuts its own traffic
 * at the length of the log read before the command and compares that tail with the record. command
 * starts the copy on an unreachable display, so it can only work through a running window's
 * channel. Tests that give SimRun arguments run the program with no window at all. prepare seeds
 * two distinct profiles before every start.
 */
#include "support/simrun.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QtTest>

// The sub-commands of the real program against marlo-sim, with the window
// running (the command goes through the single-instance channel) and
// without it (the command does the work on its own, with no display): a
// profile switch puts on the wire exactly what the drop-down's switch puts,
// status --json tells what the simulated mouse holds, two commands at once
// do not mix their transfers, and a command without a mouse changes nothing.
class tst_ScriptCommands : public QObject
{
    Q_OBJECT

    static constexpr QPoint profileDropDown{832, 24};
    // Rows lie 24 pixels apart below the drop-down: row 1, the second profile, is clicked at (832,
    // 72).
    static QPoint dropDownRow(int row) { return {832, 48 + 24 * row}; }
    // One simulated mouse of family 553 with isGun set; status later reports that family and
    // recoil as true.
    static constexpr const char *simConfig = "[mouse0]\nfamily=553\nisGun=true\n";

private slots:
    void initTestCase();
    void profileUseSendsWhatTheDropDownSends();
    void statusAndDpiStageWithTheWindowRunning();
    void twoCommandsAtOnceDoNotMix();
    void withoutTheWindow();
    void withoutAMouseNothingChanges();
    void exportAndImportWithTheWindowRunning();
    void exportAndImportWithoutTheWindow();

private:
    struct Result {
        // Stays -1, with both texts empty, when the process did not finish in time.
        int exitCode = -1;
        QString out;
        QString err;
    };

    // Two profiles, the second with its own rate and stages, so the switch's
    // bytes tell the slots apart.
    static void prepare(ProgramCopy &copy)
    {
        // Each stored name ends with its slot index counted from 0: "Gaming1" is shown as Gaming,
        // number 2.
        QSettings names(copy.path("modules/setting/name.bin"), QSettings::IniFormat);
        names.setValue("profile/profileName", QStringList{"Standard0", "Gaming1"});
        // Written to disk before the copy starts, so the program reads these profiles.
        names.sync();
        QSettings second(copy.path("modules/setting/p2.bin"), QSettings::IniFormat);
        // The second profile gets its own rate and eight DPI stages, so its bytes on the wire
        // differ from the first's.
        second.setValue("mouse/reportRate", "1");
        second.setValue("mouse/dpiValueArray",
                        QStringList{"500", "1000", "1500", "2000", "2500", "3000", "3500", "4000"});
        second.sync();
    }

    // A command run by the copy beside a running window: it needs no mouse
    // and no display of its own, only the window's channel.
    static Result command(const ProgramCopy &copy, const QStringList &arguments,
                          const QString &workingDirectory = QString(),
                          const QProcessEnvironment &extraEnv = QProcessEnvironment())
    {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", ":999"); // no such display
        // Values given by the caller override the inherited ones, including DISPLAY.
        for (const QString &name : extraEnv.keys())
            env.insert(name, extraEnv.value(name));
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(workingDirectory);
        program.start(copy.binary(), arguments);
        // On timeout the default Result is returned, so the caller's exit-code check fails.
        if (!program.waitForFinished(60000))
            return {};
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
                QString::fromUtf8(program.readAllStandardError())};
    }

    // The reports that reached the command interface from `from` on, without
    // the times (the opening and closing around them is left out).
    static QStringList commandTraffic(const QString &traffic, int from = 0)
    {
        QStringList out;
        // from is a character offset, normally the traffic's length taken earlier, so only lines
        // added since then are read.
        for (const QString &line : traffic.mid(from).split('\n')) {
            const QString op = line.section(QLatin1Char(' '), 2, 2);
            // A kept line has cmd as its second field; its first field is dropped, so "T cmd
            // set_feature 00 0b 02 ..." becomes "cmd set_feature 00 0b 02 ...".
            if (line.section(QLatin1Char(' '), 1, 1) == QLatin1String("cmd") && op != QLatin1String("open")
                && op != QLatin1String("close"))
                out << line.section(' ', 1);
        }
        return out;
    }

    // The traffic once nothing has been added for quietMs.
    static QString settledTraffic(const SimRun &run, int quietMs = 700)
    {
        QString last = run.traffic();
        // At most 40 rounds: with the default 700 ms that is about 28 seconds, after which the
        // last traffic is returned even if it still grows.
        for (int i = 0; i < 40; ++i) {
            QTest::qWait(quietMs);
            const QString now = run.traffic();
            if (now == last)
                break;
            last = now;
        }
        return last;
    }

    static int indexOfRun(const QStringList &haystack, const QStringList &needle)
    {
        // Slides the needle over every start position; an empty needle matches at 0, and a needle
        // longer than the haystack gives -1.
        for (int i = 0; i + needle.size() <= haystack.size(); ++i) {
            if (haystack.mid(i, needle.size()) == needle)
                return i;
        }
        return -1;
    }

    // The command traffic of a switch from the first to the second profile
    // in the top drop-down.
    QStringList dropDownSwitch()
    {
        // The recording is kept for later test functions; an empty result is not kept, so a failed
        // recording is tried again.
        if (!m_dropDownSwitch.isEmpty())
            return m_dropDownSwitch;
        SimRun run;
        prepare(run.copy);
        run.start(simConfig);
        const QString window = run.connectedWindow();
        // An empty list makes each caller's size or emptiness check fail.
        if (window.isEmpty())
            return {};
        const QString before = settledTraffic(run);
        ProgramCopy::click(window, profileDropDown);
        // Gives the list time to open before its row is clicked.
        QTest::qWait(400);
        ProgramCopy::click(window, dropDownRow(1));
        // The window logs the switch to index 1, the second profile, once, within five seconds.
        if (!run.waitForLog("profile switch 1", 1, 5000))
            return {};
        m_dropDownSwitch = commandTraffic(settledTraffic(run), before.size());
        return m_dropDownSwitch;
    }

    // Every file of a folder with its content.
    static QMap<QString, QByteArray> contents(const QString &folder)
    {
        QMap<QString, QByteArray> files;
        const QDir dir(folder);
        // Only plain files; a file that cannot be opened is left out of the map.
        for (const QString &name : dir.entryList(QDir::Files)) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                files.insert(name, file.readAll());
        }
        return files;
    }
    static QByteArray contentOf(const QString &path)
    {
        QFile file(path);
        // A missing or unreadable file gives an empty array, so it compares equal to an empty
        // file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Export and import refused: exit status 1, the profile page's notice on
    // standard error, and neither the settings nor the folder of the files
    // changed. Run by the window's channel or, without a window, on their own.
    static void checkRefusals(const ProgramCopy &copy, const QString &files)
    {
        // A readable INI file without profile keys, which import must refuse as not a profile.
        QFile notAProfile(files + "/notes.pf");
        QVERIFY(notAProfile.open(QIODevice::WriteOnly));
        notAProfile.write("[General]\nshopping=milk\n");
        notAProfile.close();
        // An unrelated file that every refusal must leave as it is.
        QFile other(files + "/keep.txt");
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("mine");
        other.close();
        struct Refused {
            QStringList arguments;
            QString message;
        };
        // The import over an existing name needs gaming.pf in the folder, which the callers write
        // before this runs. The last row only fixes the text up to the reason, which is left open.
        const QList<Refused> refusals{
            {{"profile", "import", files + "/notes.pf"}, "marlo: This is not a profile file.\n"},
            {{"profile", "import", files + "/missing.pf"}, "marlo: The file does not exist or cannot be read.\n"},
            {{"profile", "import", files}, "marlo: The file does not exist or cannot be read.\n"},
            {{"profile", "import", files + "/gaming.pf", "Gaming"}, "marlo: a profile named 'Gaming' exists already\n"},
            {{"profile", "export", "Racing", files + "/racing.pf"},
             "marlo: no profile 'Racing' (see 'marlo profile list')\n"},
            {{"profile", "export", "Gaming", files + "/no/such.pf"},
             "marlo: Not written: " + files + "/no/such.pf: No such file or directory\n"},
            {{"profile", "export", "Gaming", files}, "marlo: Not written: " + files + ": "},
        };
        const QMap<QString, QByteArray> settingsBefore = contents(copy.path("modules/setting"));
        const QMap<QString, QByteArray> filesBefore = contents(files);
        for (const Refused &refused : refusals) {
            const Result result = command(copy, refused.arguments);
            QCOMPARE(result.exitCode, 1);
            QCOMPARE(result.out, QString());
            // Only the start is compared, so the last row's reason may vary, but the message must
            // be a single line.
            QVERIFY2(result.err.startsWith(refused.message) && result.err.count('\n') == 1, qPrintable(result.err));
        }
        QCOMPARE(contents(copy.path("modules/setting")), settingsBefore);
        QCOMPARE(contents(files), filesBefore);
        // No refused export may create a folder, such as the "no" of no/such.pf.
        QCOMPARE(QDir(files).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    }

    QStringList m_dropDownSwitch;
};

void tst_ScriptCommands::initTestCase()
{
    // unavailable gives a reason when the simulator cannot run here, and null otherwise.
    if (const char *why = SimRun::unavailable())
        QSKIP(why);
}

void tst_ScriptCommands::profileUseSendsWhatTheDropDownSends()
{
    const QStringList expected = dropDownSwitch();
    // More than ten lines, so an empty or cut-short recording cannot pass.
    QVERIFY2(expected.size() > 10, qPrintable(expected.join('\n')));

    SimRun run;
    prepare(run.copy);
    run.start(simConfig);
    QVERIFY2(!run.connectedWindow().isEmpty(), run.log.constData());
    const QString before = settledTraffic(run);
    const Result result = command(run.copy, {"profile", "use", "Gaming"});
    QCOMPARE(result.exitCode, 0);
    // The profile is numbered from 1 here.
    QCOMPARE(result.out, QStringLiteral("profile: 2 Gaming\n"));
    QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
    QCOMPARE(commandTraffic(settledTraffic(run), before.size()), expected);
    // The saved index counts from 0: profile number 2 is stored as 1.
    QCOMPARE(QSettings(run.copy.path("modules/setting/apConfig.bin"), QSettings::IniFormat)
                 .value("mouse/profileNo").toString(),
             QStringLiteral("1"));
    // The window shows the switch too: its list names the new profile in use.
    const Result list = command(run.copy, {"profile", "list", "--json"});
    QCOMPARE(list.exitCode, 0);
    // Names are shown without the slot suffix stored in name.bin.
    QCOMPARE(list.out.trimmed(), QStringLiteral(R"([{"inUse":false,"name":"Standard","number":1},)"
                                                R"({"inUse":true,"name":"Gaming","number":2}])"));
}

void tst_ScriptCommands::statusAndDpiStageWithTheWindowRunning()
{
    SimRun run;
    prepare(run.copy);
    run.start(simConfig);
    QVERIFY2(!run.connectedWindow().isEmpty(), run.log.constData());

    // The mouse's own DPI button: status reads the stage from the mouse.
    run.send("dpi 3\n");
    // Gives the mouse's report time to reach the window before status asks.
    QTest::qWait(500);
    Result status = command(run.copy, {"status", "--json"});
    QCOMPARE(status.exitCode, 0);
    QJsonObject json = QJsonDocument::fromJson(status.out.toUtf8()).object();
    QCOMPARE(json.value("connected").toBool(), true);
    QCOMPARE(json.value("family").toString(), QStringLiteral("553"));
    QCOMPARE(json.value("recoil").toBool(), true);
    QCOMPARE(json.value("dpiStage").toInt(), 3);
    // For the first profile, stage 3 reads 1600 DPI, stage 2 800 and stage 1 400.
    QCOMPARE(json.value("dpi").toInt(), 1600);
    QCOMPARE(json.value("reportRateHz").toInt(), 1000);
    QCOMPARE(json.value("profile").toObject().value("name").toString(), QStringLiteral("Standard"));

    // dpi stage: the stage command on the wire, then the mouse answers with it.
    const int mark = settledTraffic(run).size();
    const Result stage = command(run.copy, {"dpi", "stage", "2"});
    QCOMPARE(stage.exitCode, 0);
    QCOMPARE(stage.out, QStringLiteral("dpi stage: 2 (800 DPI)\n"));
    // The command has exited by now, so its transfers are already in the unsettled traffic.
    const QStringList sent = commandTraffic(run.traffic(), mark);
    // The pattern carries the requested stage, 02 here and 04 further down; exactly one such
    // transfer must go out.
    QVERIFY2(sent.filter(QRegularExpression("^cmd set_feature 00 0b 02 ")).size() == 1, qPrintable(sent.join('\n')));
    status = command(run.copy, {"status", "--json"});
    QCOMPARE(QJsonDocument::fromJson(status.out.toUtf8()).object().value("dpiStage").toInt(), 2);

    // Refusals: one line on standard error, nothing sent.
    struct Refused {
        QStringList arguments;
        int exitCode;
        const char *message;
    };
    // Exit 1 for a profile that does not exist, by name or by number, and 2 for a bad argument,
    // which adds the help hint.
    const QList<Refused> refusals{
        {{"profile", "use", "Racing"}, 1, "marlo: no profile 'Racing' (see 'marlo profile list')\n"},
        {{"profile", "use", "7"}, 1, "marlo: no profile '7' (see 'marlo profile list')\n"},
        {{"dpi", "stage", "9"}, 2, "marlo: 'dpi stage' needs a stage number from 1 to 8\n"
                                   "Try 'marlo --help' for more information.\n"},
    };
    for (const Refused &refused : refusals) {
        // Settled before each refusal, so traffic from the last step is not counted against it.
        const int before = settledTraffic(run).size();
        const Result result = command(run.copy, refused.arguments);
        QCOMPARE(result.exitCode, refused.exitCode);
        QCOMPARE(result.err, QString::fromUtf8(refused.message));
        QCOMPARE(result.out, QString());
        QCOMPARE(commandTraffic(run.traffic(), before), QStringList());
    }
}

void tst_ScriptCommands::twoCommandsAtOnceDoNotMix()
{
    const QStringList expected = dropDownSwitch();
    QVERIFY(!expected.isEmpty());
    SimRun run;
    prepare(run.copy);
    run.start(simConfig);
    QVERIFY2(!run.connectedWindow().isEmpty(), run.log.constData());
    const QString before = settledTraffic(run);

    QProcess use, stage;
    // Both start before either is waited on, so their transfers may overlap in time.
    use.start(run.copy.binary(), {"profile", "use", "2"});
    stage.start(run.copy.binary(), {"dpi", "stage", "4"});
    QVERIFY(use.waitForFinished(60000) && stage.waitForFinished(60000));
    QCOMPARE(use.exitCode(), 0);
    QCOMPARE(stage.exitCode(), 0);
    const QStringList sent = commandTraffic(settledTraffic(run), before.size());
    // The switch went out whole, the stage command before or after it.
    QVERIFY2(indexOfRun(sent, expected) >= 0, qPrintable(sent.join('\n')));
    QCOMPARE(sent.filter(QRegularExpression("^cmd set_feature 00 0b 04 ")).size(), 1);
}

void tst_ScriptCommands::withoutTheWindow()
{
    const QStringList expected = dropDownSwitch();
    QVERIFY(!expected.isEmpty());
    // An environment holding only an unreachable display, so the program cannot open a window.
    const QProcessEnvironment noDisplay = [] {
        QProcessEnvironment env;
        env.insert("DISPLAY", ":999");
        return env;
    }();

    SimRun status;
    status.arguments = QStringList{"status", "--json"};
    status.start(simConfig, noDisplay);
    // With no window to pass the command to, the program does the work and exits on its own.
    QVERIFY(status.sim.waitForFinished(30000));
    status.log += status.sim.readAll();
    QCOMPARE(status.sim.exitCode(), 0);
    // The whole output is parsed as one JSON document, so nothing else may be printed.
    const QJsonObject json = QJsonDocument::fromJson(status.log).object();
    QVERIFY2(!json.isEmpty(), status.log.constData());
    QCOMPARE(json.value("connected").toBool(), true);
    // The first profile is in use, at stage 1 and 400 DPI.
    QCOMPARE(json.value("dpiStage").toInt(), 1);
    QCOMPARE(json.value("dpi").toInt(), 400);

    SimRun use;
    prepare(use.copy);
    use.arguments = QStringList{"profile", "use", "Gaming"};
    use.start(simConfig, noDisplay);
    QVERIFY(use.sim.waitForFinished(30000));
    use.log += use.sim.readAll();
    QCOMPARE(use.sim.exitCode(), 0);
    QCOMPARE(use.log, QByteArray("profile: 2 Gaming\n"));
    const QStringList sent = commandTraffic(use.traffic());
    // The program on its own opens the mouse first, so its transfers exceed the switch, which must
    // form their tail.
    QVERIFY2(sent.size() > expected.size(), qPrintable(sent.join('\n')));
    // Its last transfers are the switch, exactly as the drop-down sends it.
    QCOMPARE(sent.mid(sent.size() - expected.size()), expected);
}

void tst_ScriptCommands::withoutAMouseNothingChanges()
{
    SimRun run;
    prepare(run.copy);
    // Each settings file is read before the command, so any write to it shows up afterwards.
    QMap<QString, QByteArray> files;
    const QDir settings(run.copy.path("modules/setting"));
    for (const QString &name : settings.entryList(QDir::Files)) {
        QFile file(settings.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        files.insert(name, file.readAll());
    }
    run.arguments = QStringList{"profile", "use", "Gaming"};
    // The mouse is configured but not attached, so the program finds no mouse.
    run.start("[mouse0]\nfamily=553\nisGun=true\nattached=false\n");
    QVERIFY(run.sim.waitForFinished(30000));
    run.log += run.sim.readAll();
    QCOMPARE(run.sim.exitCode(), 1);
    QCOMPARE(run.log, QByteArray("marlo: no mouse connected; the profile in use stays\n"));
    // Each file read before must match byte for byte afterwards.
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QFile file(settings.filePath(it.key()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(file.readAll() == it.value(), qPrintable(it.key()));
    }
}

void tst_ScriptCommands::exportAndImportWithTheWindowRunning()
{
    SimRun run;
    prepare(run.copy);
    run.start(simConfig);
    QVERIFY2(!run.connectedWindow().isEmpty(), run.log.constData());
    QTemporaryDir files;

    // A file named as the user sees it: relative to the command's folder,
    // not to the window's.
    const Result exported = command(run.copy, {"profile", "export", "Gaming", "gaming.pf"}, files.path());
    QCOMPARE(exported.exitCode, 0);
    // The relative name is reported as a path in the command's folder.
    QCOMPARE(exported.out, "Exported to " + files.filePath("gaming.pf") + "\n");
    QVERIFY2(exported.err.isEmpty(), qPrintable(exported.err));
    const QByteArray gaming = contentOf(files.filePath("gaming.pf"));
    // The export is the slot file's bytes unchanged.
    QCOMPARE(gaming, contentOf(run.copy.path("modules/setting/p2.bin")));
    QVERIFY(gaming.contains("dpiValueArray"));

    // Import takes the first free slot and names the entry after the file;
    // the window's list has it at once.
    const Result imported = command(run.copy, {"profile", "import", "gaming.pf"}, files.path());
    QCOMPARE(imported.exitCode, 0);
    // Slots 1 and 2 are taken, so the import lands in slot 3, named after the file without its
    // extension.
    QCOMPARE(imported.out, QStringLiteral("profile: 3 gaming\n"));
    QCOMPARE(contentOf(run.copy.path("modules/setting/p3.bin")), gaming);
    // An absolute path with a given name, asking for JSON output.
    const Result named = command(run.copy, {"profile", "import", files.filePath("gaming.pf"), "Race day", "--json"});
    QCOMPARE(named.exitCode, 0);
    QCOMPARE(named.out, QStringLiteral(R"({"name":"Race day","number":4})" "\n"));
    const Result list = command(run.copy, {"profile", "list", "--json"});
    QCOMPARE(list.out.trimmed(), QStringLiteral(R"([{"inUse":true,"name":"Standard","number":1},)"
                                                R"({"inUse":false,"name":"Gaming","number":2},)"
                                                R"({"inUse":false,"name":"gaming","number":3},)"
                                                R"({"inUse":false,"name":"Race day","number":4}])"));
    // Stored names carry their slot index from 0: "gaming2" for number 3, "Race day3" for number
    // 4.
    QCOMPARE(QSettings(run.copy.path("modules/setting/name.bin"), QSettings::IniFormat)
                 .value("profile/profileName").toStringList(),
             QStringList({"Standard0", "Gaming1", "gaming2", "Race day3"}));

    // The refusals are checked here through the running window's channel.
    checkRefusals(run.copy, files.path());

    // Six at most: the seventh is refused and changes nothing.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(command(run.copy, {"profile", "import", files.filePath("gaming.pf")}).exitCode, 0);
    const QMap<QString, QByteArray> settings = contents(run.copy.path("modules/setting"));
    const Result full = command(run.copy, {"profile", "import", files.filePath("gaming.pf")});
    QCOMPARE(full.exitCode, 1);
    QCOMPARE(full.err, QStringLiteral("marlo: Six profiles at most: delete one first.\n"));
    // The refused seventh import leaves every settings file unchanged.
    QCOMPARE(contents(run.copy.path("modules/setting")), settings);
}

void tst_ScriptCommands::exportAndImportWithoutTheWindow()
{
    // Never started, so every command run against it finds no window and works alone.
    ProgramCopy copy;
    prepare(copy);
    QTemporaryDir files;
    // Nothing runs: the command does it alone, with no display at all.
    SimRun exporting;
    prepare(exporting.copy);
    // The profile is named by its number, and the result is asked for as JSON.
    exporting.arguments = QStringList{"profile", "export", "2", files.filePath("gaming.pf"), "--json"};
    exporting.start(simConfig, [] {
        QProcessEnvironment env;
        env.insert("DISPLAY", ":999");
        return env;
    }());
    QVERIFY(exporting.sim.waitForFinished(30000));
    exporting.log += exporting.sim.readAll();
    QCOMPARE(exporting.sim.exitCode(), 0);
    QCOMPARE(exporting.log, QByteArray(R"({"file":")" + files.filePath("gaming.pf").toUtf8()
                                       + R"(","name":"Gaming","number":2})" "\n"));
    QCOMPARE(contentOf(files.filePath("gaming.pf")), contentOf(exporting.copy.path("modules/setting/p2.bin")));

    // The relative file name is resolved against the command's working directory.
    const Result imported = command(copy, {"profile", "import", "gaming.pf", "Gaming 2"}, files.path());
    QCOMPARE(imported.exitCode, 0);
    QCOMPARE(imported.out, QStringLiteral("profile: 3 Gaming 2\n"));
    QCOMPARE(contentOf(copy.path("modules/setting/p3.bin")), contentOf(files.filePath("gaming.pf")));

    // The same refusals, now handled by the command on its own.
    checkRefusals(copy, files.path());

    // In the user's language: a Chinese desktop gets the page's Chinese notice
    // and the command line's own Chinese texts.
    QProcessEnvironment chinese;
    chinese.insert("LANG", "zh_CN.UTF-8");
    // These are emptied so that LANG alone decides the language.
    chinese.insert("LANGUAGE", "");
    chinese.insert("LC_ALL", "");
    chinese.insert("LC_MESSAGES", "");
    QFile notes(files.filePath("notes.pf"));
    // The QFile only supplies the full path of the notes.pf that checkRefusals wrote.
    const Result notAProfile = command(copy, {"profile", "import", notes.fileName()}, QString(), chinese);
    QCOMPARE(notAProfile.exitCode, 1);
    QCOMPARE(notAProfile.err, QStringLiteral("marlo: 这不是配置文件。\n"));
    const Result taken = command(copy, {"profile", "import", files.filePath("gaming.pf"), "Gaming"}, QString(), chinese);
    QCOMPARE(taken.exitCode, 1);
    QCOMPARE(taken.err, QStringLiteral("marlo: 名为 'Gaming' 的配置已存在\n"));
    const Result usage = command(copy, {"profile", "import"}, QString(), chinese);
    // A missing file argument is a usage error: exit 2 and two lines, the second being the help
    // hint.
    QCOMPARE(usage.exitCode, 2);
    QCOMPARE(usage.err, QStringLiteral("marlo: 'profile import' 需要一个文件，其后可跟配置名称\n"
                                       "请运行 'marlo --help' 查看更多信息。\n"));
}

QTEST_GUILESS_MAIN(tst_ScriptCommands)
#include "tst_scriptcommands.moc"
