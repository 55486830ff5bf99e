/*
 * Tests the translations store: reading a numbered group of texts from an INI file under
 * modules/i18n, refusing language codes that are not plain file names, choosing a language from
 * the configuration and the locale variables, listing the languages on offer, and checking the
 * shipped English and Chinese files against what the scene expects. Most tests make a DataFolder,
 * write or copy translation files into it, and call the translations functions, which the tests
 * rely on to read from that folder. init turns every warning into a failure, so each test that
 * expects a warning declares it with ignoreMessage before the call that logs it. sceneGroups and
 * shippedLanguages drive the rows of several tests.
 */
#include "common/failure.h"
#include "store/translations.h"
#include "support/datafolder.h"

#include <QtTest>

// The groups the scene asks for, in its order, with the number of texts each
// page holds.
static const QList<QPair<QString, int>> sceneGroups{
    {"main", 17},        {"keyMatrix", 5},  {"keyAssigment", 60}, {"dpiSetting", 5},
    {"lightControl", 20}, {"macroEditor", 31}, {"systemSetting", 15}, {"gunControl", 10},
    {"profile", 20},     {"keyCode", 133},  {"other", 10}, {"tray", 5}, {"commandline", 24},
    {"language", 2}, {"transfer", 14},
};
// The languages copyShippedFiles takes from the source tree, and the languages the shipped-file
// rows run over.
static const QStringList shippedLanguages{"English", "ChineseSimplified"};

// A program folder holding the shipped translation files.
static void copyShippedFiles(const DataFolder &folder)
{
    // QVERIFY2 inside this helper returns only from the helper: the test is marked failed, but its
    // caller goes on to read from a folder missing that file.
    for (const QString &language : shippedLanguages) {
        QFile shipped(QStringLiteral(MARLO_SOURCE_DIR "/modules/i18n/") + language + ".ini");
        QVERIFY2(shipped.open(QIODevice::ReadOnly), qPrintable(shipped.fileName()));
        folder.write("modules/i18n/" + language + ".ini", shipped.readAll());
    }
}

class tst_Translations : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function and every data row; the pattern matches any text, so a
    // warning not declared with ignoreMessage fails the test.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void readGroup_data();
    void readGroup();
    void languageCodeMustBeAFileName_data();
    void languageCodeMustBeAFileName();
    void missingFileGivesNoTexts();
    void languageOfLocale_data();
    void languageOfLocale();
    void configuredLanguageWinsWhileItHasAFile_data();
    void configuredLanguageWinsWhileItHasAFile();
    void shippedFilesHoldEveryGroup_data();
    void shippedFilesHoldEveryGroup();
    void shippedEnglishIsTheSceneDefaults_data();
    void shippedEnglishIsTheSceneDefaults();
    void shippedLanguagesMatch();
    void languagesOfferedNameThemselves();
    void oneFailureTextPerFailure_data();
    void oneFailureTextPerFailure();
};

void tst_Translations::readGroup_data()
{
    // The warning column is a pattern for an expected warning, and the note column one for an
    // expected debug message; an empty string means none is expected.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("note");

    // The list keeps its positions: with total=3 and key 1 absent, the texts are "zero", "",
    // "two", not two texts.
    QTest::newRow("absent numbered key is an empty text")
        << QByteArray("[main]\ntotal=3\n0=zero\n2=two\n") << "main"
        << QStringList{"zero", "", "two"} << QString() << QString();
    // total bounds the list, so key 2 is dropped even though it is written.
    QTest::newRow("texts beyond total are left out")
        << QByteArray("[main]\ntotal=2\n0=a\n1=b\n2=c\n") << "main" << QStringList{"a", "b"}
        << QString() << QString();
    // A total of zero is a valid empty group and logs nothing, unlike the rows below where the
    // count is unusable.
    QTest::newRow("total 0") << QByteArray("[main]\ntotal=0\n0=a\n") << "main" << QStringList()
                             << QString() << QString();
    // A missing, non-numeric, negative or overflowing total, or a missing group, all give an empty
    // list and the same warning.
    QTest::newRow("total missing")
        << QByteArray("[main]\n0=a\n1=b\n") << "main" << QStringList() << "No usable text count" << QString();
    QTest::newRow("group missing")
        << QByteArray("[main]\ntotal=1\n0=a\n") << "profile" << QStringList()
        << "No usable text count" << QString();
    QTest::newRow("total not a number")
        << QByteArray("[main]\ntotal=many\n0=a\n") << "main" << QStringList()
        << "No usable text count" << QString();
    QTest::newRow("negative total")
        << QByteArray("[main]\ntotal=-4\n0=a\n") << "main" << QStringList()
        << "No usable text count" << QString();
    QTest::newRow("total beyond any integer")
        << QByteArray("[main]\ntotal=99999999999999999999999\n0=a\n") << "main" << QStringList()
        << "No usable text count" << QString();
    // A list of maxTexts empty strings with only the first one filled: total=2147483647 yields the
    // capped number of texts, key 0 as "a" and all the others empty.
    QStringList capped(translations::maxTexts);
    capped[0] = QStringLiteral("a");
    // The row expects the warning to name 1024 as the count that is used.
    QTest::newRow("hostile total is capped")
        << QByteArray("[main]\ntotal=2147483647\n0=a\n") << "main" << capped
        << "is taken as 1024" << QString();
    // The bytes are read as UTF-8, and the quotes around the second value are removed.
    QTest::newRow("UTF-8 texts as written")
        << QByteArray("[main]\ntotal=3\n0=宏编辑器\n1=\"Größe ►\"\n2=\xe2\x96\xb2\n") << "main"
        << QStringList{"宏编辑器", "Größe ►", "▲"} << QString() << QString();
    // Inside quotes a doubled backslash gives one backslash, and ;, =, a comma and a trailing
    // space survive; escaped quotes give plain quotes.
    QTest::newRow("quoted awkward characters")
        << QByteArray("[keyCode]\ntotal=6\n0=\"\\\\\"\n1=\";\"\n2=\"=\"\n3=\",\"\n4=\"Key \"\n"
                      "5=\"say \\\"hi\\\"\"\n")
        << "keyCode" << QStringList{"\\", ";", "=", ",", "Key ", "say \"hi\""} << QString()
        << QString();
    QTest::newRow("other with ten texts gives all ten")
        << QByteArray("[other]\ntotal=10\n0=s1\n1=s2\n2=s3\n3=s4\n4=s5\n5=s6\n6=s7\n7=s8\n8=s9\n9=s10\n")
        << "other" << QStringList{"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10"}
        << QString() << QString();
    QTest::newRow("short other group gives what is there")
        << QByteArray("[other]\ntotal=3\n0=s1\n1=s2\n2=s3\n") << "other"
        << QStringList{"s1", "s2", "s3"} << QString() << QString();
    // Unquoted, the comma would split the value in two; the store joins the pieces with a comma
    // again and logs a debug note matched by the note column.
    QTest::newRow("unquoted commas are put back together")
        << QByteArray("[main]\ntotal=1\n0=Speed, slow\n") << "main" << QStringList{"Speed, slow"}
        << QString() << "unquoted commas";
    QTest::newRow("short keyCode group gives what is there")
        << QByteArray("[keyCode]\ntotal=2\n0=A\n1=B\n") << "keyCode" << QStringList{"A", "B"}
        << QString() << QString();
}

void tst_Translations::readGroup()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, group);
    QFETCH(QStringList, expected);
    QFETCH(QString, warning);
    QFETCH(QString, note);

    DataFolder folder;
    // The language code "Test" names this file.
    folder.write("modules/i18n/Test.ini", file);
    // Must be set before the read, or the init failOnWarning fails the row.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    if (!note.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(note));
    QCOMPARE(translations::getLangStrings(group, "Test"), expected);
}

void tst_Translations::languageCodeMustBeAFileName_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("accepted");

    // Dots are allowed as long as no ".." appears; slashes, backslashes, NUL and the empty code
    // are refused.
    QTest::newRow("plain") << "English" << true;
    QTest::newRow("with dash and space") << "zh-CN Simplified" << true;
    QTest::newRow("with a dot") << "en.GB" << true;
    QTest::newRow("into the setting folder") << "../setting/apConfig" << false;
    QTest::newRow("parent folder") << ".." << false;
    QTest::newRow("dots without slash") << "x..y" << false;
    QTest::newRow("subfolder") << "sub/English" << false;
    QTest::newRow("backslash") << "..\\setting\\apConfig" << false;
    QTest::newRow("absolute") << "/tmp/English" << false;
    QTest::newRow("NUL inside") << QStringLiteral("English") + QChar(0) + "x" << false;
    QTest::newRow("empty") << QString() << false;
}

// A refused code reads nothing, not even a file that lies where it points.
void tst_Translations::languageCodeMustBeAFileName()
{
    QFETCH(QString, code);
    QFETCH(bool, accepted);

    DataFolder folder;
    const QByteArray group = "[main]\ntotal=1\n0=read\n";
    // A refused code still finds an English.ini, and the decoys below lie where refused codes
    // point, so any read through a refused code would return "read" and fail the empty comparison.
    folder.write("modules/i18n/" + (accepted ? code : QStringLiteral("English")) + ".ini", group);
    folder.write("modules/setting/apConfig.ini", group);
    folder.write("modules/i18n/sub/English.ini", group);
    folder.write("modules/i18n/x..y.ini", group);

    QCOMPARE(translations::isAcceptableLanguageCode(code), accepted);
    // Each refused code is expected to log this warning once, during the read below.
    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is not a plain file name"));
    QCOMPARE(translations::getLangStrings("main", code),
             accepted ? QStringList{"read"} : QStringList());
    // fileOf gives an empty path exactly for refused codes.
    QCOMPARE(translations::fileOf(code).isEmpty(), !accepted);
}

void tst_Translations::missingFileGivesNoTexts()
{
    DataFolder folder;
    copyShippedFiles(folder);
    for (const auto &[group, count] : sceneGroups) {
        // One ignoreMessage covers one message, so it is declared again for each group's read.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No translation file"));
        QCOMPARE(translations::getLangStrings(group, "Klingon"), QStringList());
    }
}

// Environment rows are "NAME=value" pairs; what is not named is unset.
static QProcessEnvironment environmentOf(const QStringList &pairs)
{
    QProcessEnvironment environment;
    for (const QString &pair : pairs)
        environment.insert(pair.section('=', 0, 0), pair.section('=', 1));
    return environment;
}

// The rows give the order: LC_ALL, then LC_MESSAGES, then LANG, an empty value counting as unset;
// LANGUAGE comes before all of them, but only when the locale is set and is neither C nor POSIX;
// LC_CTYPE is never read.
void tst_Translations::languageOfLocale_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("language");

    const QString en = translations::english;
    const QString zh = translations::chinese;
    QTest::newRow("nothing set") << QStringList() << en;
    QTest::newRow("LANG Chinese") << QStringList{"LANG=zh_CN.UTF-8"} << zh;
    QTest::newRow("LANG Chinese, Taiwan") << QStringList{"LANG=zh_TW.UTF-8"} << zh;
    QTest::newRow("LANG bare zh") << QStringList{"LANG=zh"} << zh;
    QTest::newRow("LANG Chinese with modifier") << QStringList{"LANG=zh_CN.GB18030@stroke"} << zh;
    QTest::newRow("LANG German") << QStringList{"LANG=de_DE.UTF-8"} << en;
    QTest::newRow("LANG English") << QStringList{"LANG=en_US.UTF-8"} << en;
    QTest::newRow("LANG C") << QStringList{"LANG=C"} << en;
    QTest::newRow("LANG C.UTF-8") << QStringList{"LANG=C.UTF-8"} << en;
    QTest::newRow("LANG POSIX") << QStringList{"LANG=POSIX"} << en;
    // The language part must be exactly zh: zhx_CN falls back to English.
    QTest::newRow("not a locale name") << QStringList{"LANG=zhx_CN"} << en;
    QTest::newRow("LC_MESSAGES before LANG") << QStringList{"LANG=de_DE.UTF-8", "LC_MESSAGES=zh_CN.UTF-8"} << zh;
    QTest::newRow("LC_ALL before LC_MESSAGES")
        << QStringList{"LC_MESSAGES=zh_CN.UTF-8", "LC_ALL=en_GB.UTF-8"} << en;
    QTest::newRow("LC_ALL Chinese over English LANG") << QStringList{"LANG=en_US.UTF-8", "LC_ALL=zh_CN.UTF-8"} << zh;
    QTest::newRow("empty LC_ALL counts as unset") << QStringList{"LC_ALL=", "LANG=zh_CN.UTF-8"} << zh;
    QTest::newRow("only LC_CTYPE Chinese") << QStringList{"LC_CTYPE=zh_CN.UTF-8"} << en;
    QTest::newRow("LANGUAGE before the locale") << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=zh_CN:en"} << zh;
    QTest::newRow("LANGUAGE English first") << QStringList{"LANG=zh_CN.UTF-8", "LANGUAGE=en_US:zh_CN"} << en;
    // de and fr have no texts, so the first usable entry is zh_CN.
    QTest::newRow("LANGUAGE skips languages without texts")
        << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=de:fr:zh_CN"} << zh;
    // No entry of LANGUAGE has texts, so the locale decides.
    QTest::newRow("LANGUAGE without a known language leaves the locale")
        << QStringList{"LANG=zh_CN.UTF-8", "LANGUAGE=de:fr"} << zh;
    QTest::newRow("LANGUAGE ignored in the C locale") << QStringList{"LANG=C", "LANGUAGE=zh_CN"} << en;
    QTest::newRow("LANGUAGE ignored without a locale") << QStringList{"LANGUAGE=zh_CN"} << en;
}

void tst_Translations::languageOfLocale()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, language);
    QCOMPARE(translations::languageOfLocale(environmentOf(environment)), language);
}

// A language named in the configuration wins over the desktop's as long as
// its translation file is there; an empty, unknown or refused one does not.
void tst_Translations::configuredLanguageWinsWhileItHasAFile_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("warns");

    QTest::newRow("none, Chinese desktop") << "" << "zh_CN.UTF-8" << translations::chinese << false;
    QTest::newRow("none, German desktop") << "" << "de_DE.UTF-8" << translations::english << false;
    QTest::newRow("English on a Chinese desktop") << "English" << "zh_CN.UTF-8" << translations::english << false;
    QTest::newRow("Chinese on an English desktop")
        << "ChineseSimplified" << "en_US.UTF-8" << translations::chinese << false;
    QTest::newRow("no file for it") << "Klingon" << "zh_CN.UTF-8" << translations::chinese << true;
    QTest::newRow("refused code") << "../setting/apConfig" << "de_DE.UTF-8" << translations::english << true;
}

void tst_Translations::configuredLanguageWinsWhileItHasAFile()
{
    QFETCH(QString, configured);
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QFETCH(bool, warns);

    DataFolder folder;
    copyShippedFiles(folder);
    // "../setting/apConfig" resolves from modules/i18n to this file; the refused-code row still
    // expects English and a warning, so the file must never be used.
    folder.write("modules/setting/apConfig.ini", "[main]\ntotal=0\n");
    if (warns)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No translation file for the configured language"));
    // The locale is given through LANG alone.
    QCOMPARE(translations::chooseLanguage(configured, environmentOf({"LANG=" + locale})), language);
}

void tst_Translations::shippedFilesHoldEveryGroup_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("count");
    // One row per language and group, named for example "English main".
    for (const QString &language : shippedLanguages)
        for (const auto &[group, count] : sceneGroups)
            QTest::addRow("%s %s", qPrintable(language), qPrintable(group))
                << language << group << count;
}

void tst_Translations::shippedFilesHoldEveryGroup()
{
    QFETCH(QString, language);
    QFETCH(QString, group);
    QFETCH(int, count);

    DataFolder folder;
    copyShippedFiles(folder);
    const QStringList texts = translations::getLangStrings(group, language);
    // The exact count is required, so a file with texts missing or extra in a group fails here.
    QCOMPARE(texts.size(), count);
    // The first text of every page is shown (a title or the first label), and
    // every DPI notice is.
    QVERIFY(!texts.first().isEmpty());
    // The DPI notice group may have no empty text at any position.
    if (group == translations::dpiNoticeGroup)
        QVERIFY(!texts.contains(QString()));
}

void tst_Translations::shippedEnglishIsTheSceneDefaults_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");

    // Texts that the INI format would mangle unless written with care, and
    // the ends of the longer groups.
    QTest::newRow("panel row name keeps its space") << "keyMatrix" << 0 << "Key ";
    QTest::newRow("dialog title keeps its space") << "keyAssigment" << 0 << "Key ";
    QTest::newRow("macro play mode") << "keyAssigment" << 19
                                     << "Macro runs endless loop until any button is pressed";
    QTest::newRow("media label") << "keyAssigment" << 29 << "Previous";
    QTest::newRow("last media label") << "keyAssigment" << 34 << "Volume-";
    QTest::newRow("last shortcut label") << "keyAssigment" << 51 << "Select All";
    QTest::newRow("sniper key") << "keyAssigment" << 56 << "Sniper Key";
    // Index 59 is the last of the 60 keyAssigment texts, and it is empty.
    QTest::newRow("empty tail") << "keyAssigment" << 59 << "";
    // keyCode texts begin at key code 4, so the index is the code minus 4: 0x2E sits at 42.
    QTest::newRow("key 0x2E") << "keyCode" << 0x2E - 4 << "=";
    QTest::newRow("key 0x31") << "keyCode" << 0x31 - 4 << "\\";
    QTest::newRow("key 0x32") << "keyCode" << 0x32 - 4 << "\\";
    QTest::newRow("key 0x33") << "keyCode" << 0x33 - 4 << ";";
    QTest::newRow("key 0x34") << "keyCode" << 0x34 - 4 << "'";
    QTest::newRow("key 0x36") << "keyCode" << 0x36 - 4 << ",";
    QTest::newRow("key 0x4F") << "keyCode" << 0x4F - 4 << "►";
    QTest::newRow("key 0x52") << "keyCode" << 0x52 - 4 << "▲";
    QTest::newRow("key 0x73") << "keyCode" << 0x73 - 4 << "F24";
    // From here the codes skip ahead, so the index is written out: 0x73 is at 111, and 0x85 takes
    // the next place, 112.
    QTest::newRow("key 0x85") << "keyCode" << 112 << "Keypad";
    QTest::newRow("key 0xE0") << "keyCode" << 120 << "LCtrl";
    QTest::newRow("button 0xF0") << "keyCode" << 128 << "MS-L";
    // 132 is the last index of the 133 keyCode texts.
    QTest::newRow("button 0xF4") << "keyCode" << 132 << "MS-B5";
    QTest::newRow("save button") << "main" << 10 << "Save";
    QTest::newRow("profile page title") << "profile" << 0 << "Config";
    QTest::newRow("louder") << "keyAssigment" << 33 << "Volume+";
    QTest::newRow("profile zero") << "profile" << 5 << "Standard";
    QTest::newRow("last effect") << "lightControl" << 15 << "Breath Loop";
    QTest::newRow("last macro action") << "macroEditor" << 17 << "Insert Right Key";
    QTest::newRow("one screen") << "systemSetting" << 7 << "Scroll one Screen";
    QTest::newRow("endless fire") << "gunControl" << 9 << "Endless";
    QTest::newRow("DPI title") << "dpiSetting" << 0 << "DPI";
    QTest::newRow("DPI notice") << "other" << 7 << "DPI Switch to";
    QTest::newRow("tray menu keeps its shortcut") << "tray" << 1 << "Quit (&Q)";
    // The failure group is indexed by the Failure enum value.
    QTest::newRow("file missing") << "failure" << int(marlo::Failure::Missing)
                                  << "The file does not exist or cannot be read.";
    QTest::newRow("not a profile") << "failure" << int(marlo::Failure::NotAProfile) << "This is not a profile file.";
    QTest::newRow("access notice keeps its quotes and comma")
        << "tray" << 4
        << "No permission to open the mouse: install the device-access rule (see \"Device access\" in the "
           "README), then plug the mouse in again.";
}

void tst_Translations::shippedEnglishIsTheSceneDefaults()
{
    QFETCH(QString, group);
    QFETCH(int, index);
    QFETCH(QString, text);

    DataFolder folder;
    copyShippedFiles(folder);
    // An index past the end yields "<missing>", so the comparison fails with a readable value.
    QCOMPARE(translations::getLangStrings(group, "English").value(index, "<missing>"), text);
}

// Both languages fill the same places; the key names are the same in both,
// because macros keep their keys by name and must survive a change of language.
// The language choice offers the files that name their language, each by
// its own name, in the order of the names.
void tst_Translations::languagesOfferedNameThemselves()
{
    DataFolder folder;
    copyShippedFiles(folder);
    const auto listed = [] {
        QStringList list;
        for (const translations::Language &language : translations::available())
            list << language.code + "=" + language.name;
        return list;
    };
    // Sorted by the names the files give themselves, so the Chinese name comes after English.
    QCOMPARE(listed(), (QStringList{"English=English", "ChineseSimplified=中文"}));

    // Deutsch sorts first by its own name, ahead of English.
    folder.write("modules/i18n/Deutsch.ini", "[language]\ntotal=2\n0=Sprache\n1=Deutsch\n");
    // A file older than the choice, one that names no language, a file of another kind.
    folder.write("modules/i18n/Old.ini", "[main]\ntotal=1\n0=Editor\n");
    // A name of only a space does not count as naming a language, so Blank.ini is left out without
    // a warning.
    folder.write("modules/i18n/Blank.ini", "[language]\ntotal=2\n0=Language\n1=\" \"\n");
    // Only .ini files are candidates, so this one is ignored even though its content would
    // qualify.
    folder.write("modules/i18n/notes.txt", "[language]\ntotal=2\n0=x\n1=Notes\n");
    // Only Old.ini warns, because it has no language group at all.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No usable text count language/total .*Old.ini"));
    QCOMPARE(listed(), (QStringList{"Deutsch=Deutsch", "English=English", "ChineseSimplified=中文"}));
}

void tst_Translations::shippedLanguagesMatch()
{
    DataFolder folder;
    copyShippedFiles(folder);
    for (const auto &[group, count] : sceneGroups) {
        const QStringList english = translations::getLangStrings(group, "English");
        const QStringList chinese = translations::getLangStrings(group, "ChineseSimplified");
        QCOMPARE(chinese.size(), english.size());
        // The emptiness of each text must match position by position; the failure message gives
        // the group and the index.
        for (int i = 0; i < english.size(); ++i)
            QVERIFY2(english.at(i).isEmpty() == chinese.at(i).isEmpty(),
                     qPrintable(QStringLiteral("%1/%2").arg(group).arg(i)));
    }
    // Key names are identical in both languages, not merely filled in the same places.
    QCOMPARE(translations::getLangStrings("keyCode", "ChineseSimplified"),
             translations::getLangStrings("keyCode", "English"));
    QCOMPARE(translations::getLangStrings("main", "ChineseSimplified").value(1), "宏编辑器");

    // A name turns back into its key: only the two pairs of keys that share a
    // name (0x31/0x32 and 0x88/0x89) may repeat.
    const QStringList names = translations::getLangStrings("keyCode", "English");
    // Worked: 133 key names with two duplicated pairs give 131 distinct names.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size() - 2);
}

void tst_Translations::oneFailureTextPerFailure_data()
{
    QTest::addColumn<QString>("language");
    for (const QString &language : shippedLanguages)
        QTest::newRow(qPrintable(language)) << language;
}

// The scene shows the text at a failure's position: a failure added without
// its text, or texts out of step with the list, shows the wrong sentence.
void tst_Translations::oneFailureTextPerFailure()
{
    QFETCH(QString, language);
    using marlo::Failure;

    DataFolder folder;
    copyShippedFiles(folder);
    const QStringList texts = translations::getLangStrings(QStringLiteral("failure"), language);
    const QMetaEnum failures = QMetaEnum::fromType<Failure>();
    // One text for each Failure key.
    QCOMPARE(texts.size(), failures.keyCount());
    // The enum values must run 0, 1, 2, … in declaration order, so a value doubles as its text's
    // index.
    for (int i = 0; i < failures.keyCount(); ++i)
        QCOMPARE(failures.value(i), i);
    // What a page says after a refused file operation; nothing when it
    // succeeded or was cancelled.
    for (const Failure shown : {Failure::BadName, Failure::NotAMacro, Failure::TooLarge, Failure::Missing,
                                Failure::Exists, Failure::WriteFailed, Failure::NotAProfile})
        QVERIFY2(!texts.at(int(shown)).isEmpty(), failures.valueToKey(int(shown)));
    // None and Cancelled map to an empty text, so nothing is shown for them.
    QCOMPARE(texts.at(int(Failure::None)), QString());
    QCOMPARE(texts.at(int(Failure::Cancelled)), QString());
}

QTEST_GUILESS_MAIN(tst_Translations)
#include "tst_translations.moc"
