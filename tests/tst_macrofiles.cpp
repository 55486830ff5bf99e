/*
 * Checks the macro file functions against throw-away program folders: name checks, create, save,
 * load and remove, import and export, rename, and unbinding from profiles. Each test makes its own
 * DataFolder, seeds INI files, often through macroFile, and only then calls macrofiles or builds
 * SettingsStores, so both read what was seeded. Results are checked twice: the returned value or
 * Failure code, and the bytes left on disk, with snapshot turning "nothing else changed" into one
 * map comparison. Warnings fail a test unless a row expects them through ignoreMessage or they are
 * a refusal of a macro name.
 */
#include "store/guardedsettings.h"
#include "store/macrofiles.h"
#include "store/settingsstores.h"
#include "store/storepaths.h"
#include "support/datafolder.h"

#include <QDirIterator>
#include <QSettings>
#include <QtTest>

#include <sys/stat.h>

using Problem = marlo::Failure;

namespace {

// Relative path, used both through the DataFolder and directly with QFile, QDir and QSettings, so
// those direct calls resolve it against the current directory.
const QString macroFolder = QStringLiteral("modules/macro");

// Builds a macro file's text; actions go in as given and must bring their own keys and line feeds.
// For example, macroFile("0=\"1,A\"\n", 1) gives
// "[config]\nindex=0\ntotal=1\nrepeat=1\ndid=-1\n\n[macro]\n0=\"1,A\"\n". Total is written as
// passed, so a caller can make it disagree with the actions present.
QByteArray macroFile(const QByteArray &actions, int total, int repeat = 1)
{
    return "[config]\nindex=0\ntotal=" + QByteArray::number(total) + "\nrepeat=" + QByteArray::number(repeat)
        + "\ndid=-1\n\n[macro]\n" + actions;
}

// Every file below the folder with its bytes: what "nothing else changed" means.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> files;
    // Hidden and System are included so dot files and special files such as a FIFO also appear;
    // keys are full paths, so a new file anywhere below the root shows up as an extra entry.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // An open that fails leaves readAll empty, so an unreadable file is recorded as empty
        // bytes, not skipped.
        file.open(QIODevice::ReadOnly);
        files.insert(path, file.readAll());
    }
    return files;
}

// Long names for the length rows: repeated("宏", 200) is 200 characters but 600 bytes in UTF-8.
QString repeated(const QString &part, int times)
{
    QString result;
    for (int i = 0; i < times; ++i)
        result += part;
    return result;
}

}

// Macro files in a throw-away program folder: names, round trips, hostile
// files, import and export, rename and unbinding in the profiles.
class tst_MacroFiles : public QObject
{
    Q_OBJECT
private slots:
    // Any diagnostic a test does not expect fails it; refusals of names are
    // the expected diagnostics of the hostile-name rows.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!.*refused: the macro name).*"))); }
    void hostileNamesTouchNothing_data();
    void hostileNamesTouchNothing();
    void acceptedNamesRoundTrip_data();
    void acceptedNamesRoundTrip();
    void saveNeedsTheFile();
    void createKeepsOtherKeys();
    void loadHostileFile_data();
    void loadHostileFile();
    void import_data();
    void import();
    void exportKeepsTargetUntilComplete_data();
    void exportKeepsTargetUntilComplete();
    void rename_data();
    void rename();
    void unbindRestoresFactoryEntries();
};

void tst_MacroFiles::hostileNamesTouchNothing_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("empty") << QString();
    QTest::newRow("parent folder") << "../escape";
    QTest::newRow("two levels up into the profiles") << "../../setting/p1";
    QTest::newRow("absolute path") << "/tmp/marlo-macro-escape";
    QTest::newRow("slash alone") << "/";
    QTest::newRow("sub folder") << "a/b";
    QTest::newRow("backslash") << "a\\b";
    QTest::newRow("backslash parent") << "..\\escape";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("dot") << ".";
    QTest::newRow("hidden file") << ".hidden";
    QTest::newRow("dot dot inside") << "x..y";
    // The explicit size of 8 keeps the NUL and the text after it inside the name instead of ending
    // the literal there.
    QTest::newRow("NUL") << QString::fromUtf8("nul\0byte", 8);
    QTest::newRow("tab") << "tab\there";
    QTest::newRow("line feed") << "new\nline";
    QTest::newRow("carriage return") << "carriage\rreturn";
    QTest::newRow("escape sequence") << "red\x1b[31m";
    QTest::newRow("bell") << "bell\x07";
    QTest::newRow("delete") << "del\x7f";
    QTest::newRow("C1 next line") << QStringLiteral("next\u0085line");
    // Together with the accepted 244-character row of acceptedNamesRoundTrip, this fixes the
    // boundary between 244 and 245 ASCII characters.
    QTest::newRow("245 bytes: no room for the temporary copy") << repeated("a", 245);
    // Only 200 characters, fewer than the accepted 244, yet refused: the row expects the limit to
    // count encoded bytes.
    QTest::newRow("600 bytes of Chinese") << repeated(QStringLiteral("宏"), 200);
    QTest::newRow("lone surrogate") << QString(QChar(0xD800));
    QTest::newRow("the name list's filler") << "listpadtoken";
    QTest::newRow("macro folder detour") << "macro/../../x";
}

// Every entry point refuses the name, reports failure and leaves every file
// of the program folder, and the folder around it, as it was.
void tst_MacroFiles::hostileNamesTouchNothing()
{
    QFETCH(QString, name);
    DataFolder folder;
    folder.write("modules/setting/p1.bin", "[mouseMacroKey]\n2=Good\n");
    folder.write("modules/macro/Good.bin", macroFile("0=\"1,A\"\n", 1));
    folder.write("exchange.mc", macroFile("0=\"1,B\"\n", 1));
    // Taken after seeding, so any file written, removed or altered by the calls below makes the
    // final comparison fail.
    const QMap<QString, QByteArray> before = snapshot(folder.path());

    QVERIFY(!macrofiles::isValidName(name));
    QVERIFY(macrofiles::pathOf(name).isEmpty());
    QVERIFY(!macrofiles::create(name, 0));
    QVERIFY(!macrofiles::save(name, {"1,A"}, 1));
    QCOMPARE(macrofiles::load(name), QStringList());
    QVERIFY(!macrofiles::remove(name));
    QCOMPARE(macrofiles::importFile("exchange.mc", name), Problem::BadName);
    QCOMPARE(macrofiles::exportFile(name, "exported.mc"), Problem::BadName);
    // Built after the files are written; the last check expects profile slot 0 to hold the 2=Good
    // entry of the p1.bin seeded above.
    SettingsStores stores;
    QCOMPARE(macrofiles::rename(stores, "Good", name), Problem::BadName);
    QCOMPARE(macrofiles::rename(stores, name, "Other"), Problem::BadName);

    QCOMPARE(snapshot(folder.path()), before);
    // The absolute-path row would land outside the folder with .bin appended, where snapshot
    // cannot see it, so that path is checked on its own.
    QVERIFY(!QFile::exists("/tmp/marlo-macro-escape.bin"));
    QCOMPARE(stores.profileStore(0)->value("mouseMacroKey/2").toString(), QStringLiteral("Good"));
}

void tst_MacroFiles::acceptedNamesRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("repeat");

    const QStringList typed{"1,A", "0,120", "2,A", "3,MS-L", "0,15", "4,MS-L"};
    QTest::newRow("editor's name") << "Macro_0" << typed << 1;
    QTest::newRow("Chinese with a space") << QStringLiteral("宏 一") << typed << 65535;
    QTest::newRow("comma and semicolon") << "a,b;c" << typed << 3;
    QTest::newRow("edge spaces") << " edge " << typed << 0;
    QTest::newRow("one dot inside") << "x.y" << typed << 1;
    QTest::newRow("INI syntax") << "[a]=b" << typed << 1;
    QTest::newRow("longest name") << repeated("a", 244) << typed << 1;
    QTest::newRow("key names with commas and quotes")
        << "keys" << QStringList{"1,,", "2,,", "1,\"", "2,\\", "1,;", "1,=", "1,►"} << 2;
    QTest::newRow("no actions") << "empty" << QStringList() << 1;
}

void tst_MacroFiles::acceptedNamesRoundTrip()
{
    QFETCH(QString, name);
    QFETCH(QStringList, actions);
    QFETCH(int, repeat);

    DataFolder folder; // without a macro folder: creating makes it
    // Creating needs no macro folder beforehand: the file must appear even though this DataFolder
    // has none.
    QVERIFY(macrofiles::create(name, 0));
    QVERIFY(QFileInfo(macroFolder + "/" + name + ".bin").isFile());
    // Load returns the actions followed by the repeat count as its last element; a new file has no
    // actions and repeat 1.
    QCOMPARE(macrofiles::load(name), QStringList{"1"});
    QVERIFY(macrofiles::save(name, actions, repeat));
    // For the Chinese row this is the six typed actions followed by "65535", so quoting of commas,
    // quotes and separators must survive the file.
    QCOMPARE(macrofiles::load(name), actions + QStringList{QString::number(repeat)});

    // Read from the bytes alone, as at the next start.
    const QByteArray bytes = folder.read(macroFolder + "/" + name + ".bin");
    // A second folder holding only the copied bytes, so the load below must parse the file itself.
    DataFolder next;
    next.write(macroFolder + "/" + name + ".bin", bytes);
    QCOMPARE(macrofiles::load(name), actions + QStringList{QString::number(repeat)});
    QVERIFY(macrofiles::remove(name));
    QVERIFY(!macrofiles::exists(name));
    // Removing a name whose file is already gone reports failure.
    QVERIFY(!macrofiles::remove(name));
}

void tst_MacroFiles::saveNeedsTheFile()
{
    DataFolder folder;
    // Save only rewrites a file that create has made; it must neither succeed nor create the file
    // when none is there.
    QVERIFY(!macrofiles::save("Gone", {"1,A"}, 1));
    QVERIFY(!QFile::exists(macroFolder + "/Gone.bin"));
    QCOMPARE(macrofiles::load("Gone"), QStringList());
}

void tst_MacroFiles::createKeepsOtherKeys()
{
    DataFolder folder;
    folder.write(macroFolder + "/Kept.bin", macroFile("0=\"1,A\"\n1=\"2,A\"\n", 2, 5) + "[extra]\nnote=mine\n");
    // On an existing file, create resets config to index 7 (the argument), total 0 and repeat 1
    // while keeping sections it does not own, as the checks below require.
    QVERIFY(macrofiles::create("Kept", 7));
    const QSettings file(macroFolder + "/Kept.bin", QSettings::IniFormat);
    QCOMPARE(file.value("extra/note").toString(), QStringLiteral("mine"));
    QCOMPARE(file.value("config/index").toString(), QStringLiteral("7"));
    QCOMPARE(file.value("config/total").toString(), QStringLiteral("0"));
    QCOMPARE(file.value("config/repeat").toString(), QStringLiteral("1"));
}

void tst_MacroFiles::loadHostileFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("diagnostic");

    // Rows give the file's bytes, what load must return (actions, then repeat) and warnings to
    // expect, several separated by '|'; an empty diagnostic means no warning is allowed.
    QTest::newRow("missing total") << QByteArray("[config]\nrepeat=3\n[macro]\n0=\"1,A\"\n")
                                   << QStringList{"3"} << QString();
    // Besides its own warning, a claim beyond the actions present reports them missing.
    QTest::newRow("total of a billion")
        << macroFile("0=\"1,A\"\n1=\"2,A\"\n", 1000000000) << QStringList{"1,A", "2,A", "1"}
        << "claims 1000000000 actions|holds 998 action";
    // A negative total yields no actions, even though key 0 is present.
    QTest::newRow("negative total") << macroFile("0=\"1,A\"\n", -4) << QStringList{"1"} << QString();
    QTest::newRow("total not a number") << QByteArray("[config]\ntotal=many\nrepeat=1\n") << QStringList{"1"}
                                        << QString();
    QTest::newRow("action without a comma") << macroFile("0=1A\n1=\"2,A\"\n", 2) << QStringList{"2,A", "1"}
                                            << "first at 0";
    // Types 9 and -1 are dropped and only the valid 1,A is kept; the two dropped entries are
    // reported missing.
    QTest::newRow("unknown types") << macroFile("0=\"9,A\"\n1=\"-1,A\"\n2=\"1,A\"\n", 3)
                                   << QStringList{"1,A", "1"} << "holds 2 action";
    QTest::newRow("type without info") << macroFile("0=\"1,\"\n", 1) << QStringList{"1"} << "holds 1 action";
    QTest::newRow("name not in the key list") << macroFile("0=\"1,NoSuchKey\"\n", 1)
                                              << QStringList{"1,NoSuchKey", "1"} << QString();
    // An out-of-range delay is clamped to 65535 rather than dropped; a repeat of 70000 is clamped
    // likewise, and a negative repeat becomes 0.
    QTest::newRow("delay beyond range") << macroFile("0=\"0,99999999\"\n", 1) << QStringList{"0,65535", "1"}
                                        << QString();
    // A non-numeric delay and a negative one are both dropped, leaving only the repeat count.
    QTest::newRow("delay not a number") << macroFile("0=\"0,soon\"\n1=\"0,-5\"\n", 2) << QStringList{"1"}
                                        << "holds 2 action";
    // With key 0 absent and total 3, only key 1 is read; the two missing entries are reported.
    QTest::newRow("absent actions") << macroFile("1=\"1,A\"\n", 3) << QStringList{"1,A", "1"} << "holds 2 action";
    QTest::newRow("unquoted action as a hand-edited list") << macroFile("0=1,A\n", 1) << QStringList{"1,A", "1"}
                                                           << QString();
    QTest::newRow("repeat 0") << macroFile("", 0, 0) << QStringList{"0"} << QString();
    QTest::newRow("repeat 70000") << macroFile("", 0, 70000) << QStringList{"65535"} << QString();
    QTest::newRow("repeat negative") << macroFile("", 0, -3) << QStringList{"0"} << QString();
    QTest::newRow("repeat not a number") << QByteArray("[config]\ntotal=0\nrepeat=often\n") << QStringList{"0"}
                                         << QString();
    QTest::newRow("no repeat") << QByteArray("[config]\ntotal=0\n") << QStringList{"0"} << QString();
    // An oversized file is refused whole: the result is empty, without even the repeat element.
    QTest::newRow("10 MB value") << macroFile("0=\"1," + QByteArray(10 * 1024 * 1024, 'A') + "\"\n", 1)
                                 << QStringList() << "larger than";
    // Bytes that are no INI at all load as an empty macro with repeat 0, without a warning.
    QTest::newRow("binary garbage") << QByteArray(4096, '\xfe') << QStringList{"0"} << QString();
}

void tst_MacroFiles::loadHostileFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    QFETCH(QString, diagnostic);

    DataFolder folder;
    folder.write(macroFolder + "/Hostile.bin", content);
    if (!diagnostic.isEmpty()) {
        for (const QString &line : diagnostic.split('|'))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(line)));
    }
    QCOMPARE(macrofiles::load("Hostile"), expected);
    // Equal sizes show that load did not rewrite or normalise the file it read.
    QCOMPARE(folder.read(macroFolder + "/Hostile.bin").size(), content.size()); // reading changes nothing
}

void tst_MacroFiles::import_data()
{
    QTest::addColumn<QString>("sourceKind");   // what stands at the chosen path
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<Problem>("expected");

    const QByteArray good = macroFile("0=\"1,A\"\n1=\"0,50\"\n2=\"2,A\"\n", 3, 2);
    QTest::newRow("macro file") << "file" << good << false << Problem::None;
    QTest::newRow("name already taken") << "file" << good << true << Problem::Exists;
    QTest::newRow("INI without config") << "file" << QByteArray("[macro]\n0=\"1,A\"\n") << false << Problem::NotAMacro;
    QTest::newRow("picture") << "file" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << false
                             << Problem::NotAMacro;
    QTest::newRow("empty file") << "file" << QByteArray() << false << Problem::NotAMacro;
    // A valid macro padded with a section of over 1 MiB, so only its size can be the reason for
    // refusal.
    QTest::newRow("larger than 1 MiB") << "file" << good + "[pad]\nx=" + QByteArray(1024 * 1024, 'x') + "\n" << false
                                       << Problem::TooLarge;
    // Taken in as it is; loading it later is bounded (see the hostile files).
    QTest::newRow("config with a billion actions") << "file"
        << QByteArray("[config]\ntotal=1000000000\nrepeat=70000\n[macro]\n0=\"9,A\"\n1=\"1,NoSuchKey\"\n") << false
        << Problem::None;
    // The three kinds that are not a readable regular file all report Missing.
    QTest::newRow("chosen file gone") << "missing" << QByteArray() << false << Problem::Missing;
    QTest::newRow("a folder") << "folder" << QByteArray() << false << Problem::Missing;
    // Reading a FIFO would wait for a writer for ever.
    QTest::newRow("a FIFO") << "fifo" << QByteArray() << false << Problem::Missing;
}

void tst_MacroFiles::import()
{
    QFETCH(QString, sourceKind);
    QFETCH(QByteArray, source);
    QFETCH(bool, targetExists);
    QFETCH(Problem, expected);

    DataFolder folder;
    // Sets up what stands at chosen.mc for the row: a file with the row's bytes, a folder, a FIFO,
    // or nothing.
    if (sourceKind == "file")
        folder.write("chosen.mc", source);
    else if (sourceKind == "folder")
        QVERIFY(QDir().mkpath("chosen.mc"));
    else if (sourceKind == "fifo")
        QVERIFY(::mkfifo("chosen.mc", 0600) == 0);
    const QByteArray existing = macroFile("0=\"1,Z\"\n", 1);
    if (targetExists)
        folder.write(macroFolder + "/Macro_3.bin", existing);
    // Each refused source logs "is not a macro file"; Exists does not, and an unexpected warning
    // would fail the test.
    if (expected == Problem::NotAMacro || expected == Problem::TooLarge || expected == Problem::Missing)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is not a macro file"));

    QCOMPARE(macrofiles::importFile("chosen.mc", "Macro_3"), expected);
    // On success the imported file holds the source's bytes unchanged; on failure an existing
    // target keeps its old bytes and a missing one stays missing.
    if (expected == Problem::None)
        QCOMPARE(folder.read(macroFolder + "/Macro_3.bin"), source);
    else if (targetExists)
        QCOMPARE(folder.read(macroFolder + "/Macro_3.bin"), existing);
    else
        QVERIFY(!QFile::exists(macroFolder + "/Macro_3.bin"));
    // No temporary file is left behind.
    QCOMPARE(QDir(macroFolder).entryList(QDir::Files | QDir::Hidden).size(), expected == Problem::None || targetExists ? 1 : 0);
}

void tst_MacroFiles::exportKeepsTargetUntilComplete_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<Problem>("expected");

    QTest::newRow("new file") << "out/new.mc" << Problem::None;
    QTest::newRow("replaces an older export") << "out/old.mc" << Problem::None;
    QTest::newRow("target is a folder") << "out/folder.mc" << Problem::WriteFailed;
    QTest::newRow("target folder missing") << "nowhere/x.mc" << Problem::WriteFailed;
}

void tst_MacroFiles::exportKeepsTargetUntilComplete()
{
    QFETCH(QString, target);
    QFETCH(Problem, expected);

    DataFolder folder;
    const QByteArray macro = macroFile("0=\"1,A\"\n1=\"2,A\"\n", 2, 4);
    folder.write(macroFolder + "/Mine.bin", macro);
    // Both fixtures are made for every row, so each row also checks that an export elsewhere
    // leaves them alone.
    folder.write("out/old.mc", "older export");
    QDir().mkpath("out/folder.mc");
    if (expected == Problem::WriteFailed)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not write"));

    QCOMPARE(macrofiles::exportFile("Mine", target), expected);
    if (expected == Problem::None)
        QCOMPARE(folder.read(target), macro);
    // old.mc changes only in the row that targets it, where it must hold the whole macro.
    QCOMPARE(folder.read("out/old.mc"), target.endsWith("old.mc") ? macro : QByteArray("older export"));
    QVERIFY(QFileInfo("out/folder.mc").isDir());
    // Exporting a name with no file reports Missing and leaves no output file.
    QCOMPARE(macrofiles::exportFile("Absent", "out/absent.mc"), Problem::Missing);
    QVERIFY(!QFile::exists("out/absent.mc"));
}

void tst_MacroFiles::rename_data()
{
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<Problem>("expected");

    QTest::newRow("free name") << "Jump" << "Dash" << Problem::None;
    QTest::newRow("Chinese name") << "Jump" << QStringLiteral("跳") << Problem::None;
    QTest::newRow("name of another macro") << "Jump" << "Fire" << Problem::Exists;
    // Renaming to its own name counts as taken, not as a no-op success.
    QTest::newRow("its own name") << "Jump" << "Jump" << Problem::Exists;
    QTest::newRow("old file missing") << "Ghost" << "Dash" << Problem::Missing;
    QTest::newRow("invalid new name") << "Jump" << "../Dash" << Problem::BadName;
}

// A rename either happens whole (file and profile slots 0 ... 5) or not at all.
void tst_MacroFiles::rename()
{
    QFETCH(QString, oldName);
    QFETCH(QString, newName);
    QFETCH(Problem, expected);

    DataFolder folder;
    // Path of the slot's profile with its first two characters dropped, written relative to the
    // folder; keys 1 and 4 name the old macro and key 2 names Fire.
    for (int slot : {0, 3, 7})
        folder.write(storepaths::profile(slot).mid(2),
                     "[mouseMacroKey]\n1=" + oldName.toUtf8() + "\n2=Fire\n4=" + oldName.toUtf8() + "\n");
    folder.write(macroFolder + "/Jump.bin", macroFile("0=\"1,J\"\n", 1));
    folder.write(macroFolder + "/Fire.bin", macroFile("0=\"1,F\"\n", 1));
    // Taken before the rename so a refused rename can be shown to leave the macro folder byte for
    // byte as it was.
    const QMap<QString, QByteArray> macrosBefore = snapshot(macroFolder);

    SettingsStores stores;
    QCOMPARE(macrofiles::rename(stores, oldName, newName), expected);

    const bool renamed = expected == Problem::None;
    // Slots 0 and 3 follow the rename in both keys that named the old macro; the Fire entry stays
    // in every case.
    for (int slot : {0, 3}) {
        QCOMPARE(stores.profileStore(slot)->value("mouseMacroKey/1").toString(), renamed ? newName : oldName);
        QCOMPARE(stores.profileStore(slot)->value("mouseMacroKey/4").toString(), renamed ? newName : oldName);
        QCOMPARE(stores.profileStore(slot)->value("mouseMacroKey/2").toString(), QStringLiteral("Fire"));
    }
    // Slot 7 is not one the scene uses.
    QCOMPARE(stores.profileStore(7)->value("mouseMacroKey/1").toString(), oldName);
    if (renamed) {
        QVERIFY(!QFile::exists(macroFolder + "/Jump.bin"));
        // The moved file keeps the old file's bytes exactly.
        QCOMPARE(folder.read(macroFolder + "/" + newName + ".bin"), macroFile("0=\"1,J\"\n", 1));
    } else {
        QCOMPARE(snapshot(macroFolder), macrosBefore);
    }
}

// Deleting a macro bound to button 2 in slots 0 and 3 restores that button's
// factory entry there, and nowhere else.
void tst_MacroFiles::unbindRestoresFactoryEntries()
{
    DataFolder folder;
    // Factory entries: button 1's is 0, 0, 241, 0, which the unbinding must copy back.
    folder.write("modules/setting/pD.bin", "[mouseKeyMatrix]\n1=0, 0, 241, 0\n5=5, 0, 1, 0\n");
    // Button 1 is bound to Jump and button 5 to Fire; entries 6 and 7 are malformed or name other
    // values and must not break the unbinding.
    const QByteArray bound = "[mouseKeyMatrix]\n1=4, 0, 1, 0\n5=4, 1, 5, 0\n6=4, 0\n7=4, 0, 99, 0\n"
                             "[mouseMacroKey]\n1=Jump\n5=Fire\n";
    for (int slot : {0, 3, 7})
        folder.write(storepaths::profile(slot).mid(2), bound);
    // Slot 1 binds button 1 to a different macro, so only the name decides what is restored.
    folder.write(storepaths::profile(1).mid(2), "[mouseKeyMatrix]\n1=4, 0, 1, 0\n[mouseMacroKey]\n1=Other\n");

    SettingsStores stores;
    macrofiles::unbindFromProfiles(stores, "Jump");

    for (int slot : {0, 3}) {
        QCOMPARE(stores.profileStore(slot)->value("mouseKeyMatrix/1").toStringList(),
                 (QStringList{"0", "0", "241", "0"}));
        // Button 5 is bound to Fire and keeps its macro entry.
        QCOMPARE(stores.profileStore(slot)->value("mouseKeyMatrix/5").toStringList(),
                 (QStringList{"4", "1", "5", "0"}));
        // The mouseMacroKey name itself is left in place; only the key matrix entry is restored.
        QCOMPARE(stores.profileStore(slot)->value("mouseMacroKey/1").toString(), QStringLiteral("Jump"));
    }
    // Slot 7 keeps its macro entry for button 1.
    QCOMPARE(stores.profileStore(7)->value("mouseKeyMatrix/1").toStringList(), (QStringList{"4", "0", "1", "0"}));
    // An empty name would match every unbound macro entry.
    stores.profileStore(2)->setValue("mouseKeyMatrix/3", QStringList{"4", "0", "3", "0"});
    macrofiles::unbindFromProfiles(stores, QString());
    QCOMPARE(stores.profileStore(2)->value("mouseKeyMatrix/3").toStringList(), (QStringList{"4", "0", "3", "0"}));
    QCOMPARE(stores.profileStore(1)->value("mouseKeyMatrix/1").toStringList(), (QStringList{"4", "0", "1", "0"}));
    // Slots with no profile files seeded gain no entry for button 1 from either call.
    for (int slot : {2, 4, 5})
        QVERIFY(!stores.profileStore(slot)->contains("mouseKeyMatrix/1"));
}

QTEST_GUILESS_MAIN(tst_MacroFiles)
#include "tst_macrofiles.moc"
