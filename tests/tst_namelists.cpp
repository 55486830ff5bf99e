/*
 * Tests how namelists stores and reads name lists in modules/setting/name.bin, an INI file with
 * one comma-separated key per list. The rows show the type numbers: 0 selects macro/macroName, 1
 * gun/gunName, 2 profile/profileName and 3 gun/selectGun; other values select nothing and only
 * warn. updataNameList writes the file before it returns. getNameList reads through a cache keyed
 * by path, so readAfterRestart copies the file into a fresh folder to read it from its bytes.
 * Every warning fails a test unless that test has announced it first.
 */
#include "store/namelists.h"
#include "support/datafolder.h"
#include "support/numberedlist.h"

#include <QtTest>

// name.bin is read anew from its bytes only in a folder the process has not
// seen yet (the settings cache is keyed by the absolute path), as at the next
// start of the program.
static QVariantList readAfterRestart(const DataFolder &folder, const QVariant &type)
{
    // A new folder that holds only a copy of name.bin.
    DataFolder next;
    next.write(QStringLiteral("modules/setting/name.bin"),
               folder.read(QStringLiteral("modules/setting/name.bin")));
    // Read from the fresh folder, so the result comes from the copied bytes and not from this
    // run's cache.
    return namelists::getNameList(type);
}

// Makes the expected column from the same QStringList that was written, keeping every string,
// empty ones included.
static QVariantList texts(const QStringList &list)
{
    QVariantList result;
    for (const QString &text : list)
        result.append(text);
    return result;
}

class tst_NameLists : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function, so any warning the test does not announce with ignoreMessage
    // fails it.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void updateThenRead_data();
    void updateThenRead();
    void unknownTypeChangesNothing_data();
    void unknownTypeChangesNothing();
    void readStoredFile_data();
    void readStoredFile();
    void listsAreIndependent();
};

void tst_NameLists::updateThenRead_data()
{
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariantList>("expected");

    // A one-entry list is stored with "listpadtoken" appended, because a single value is stored as
    // plain text, which reads back as no list at all (row "one plain text is no list").
    QTest::newRow("one profile gets the filler")
        << QVariant(2) << QStringList{"Standard0"} << "profile/profileName"
        << QVariantList{"Standard0", "listpadtoken"};
    QTest::newRow("macro names in order")
        << QVariant(0) << QStringList{"Macro_2", "Macro_0", "Macro_1"} << "macro/macroName"
        << QVariantList{"Macro_2", "Macro_0", "Macro_1"};
    QTest::newRow("gun names") << QVariant(1) << QStringList{"M416", "AKM"} << "gun/gunName"
                               << QVariantList{"M416", "AKM"};
    QTest::newRow("gun selection") << QVariant(3) << QStringList{"0", "1", "2"} << "gun/selectGun"
                                   << QVariantList{"0", "1", "2"};
    // The type may come as the text "2" or as the double 2.0; both select the profile list.
    QTest::newRow("type as text") << QVariant(QStringLiteral("2")) << QStringList{"a0", "b1"}
                                  << "profile/profileName" << QVariantList{"a0", "b1"};
    QTest::newRow("type as a number from the scene") << QVariant(2.0) << QStringList{"a0", "b1"}
                                                     << "profile/profileName" << QVariantList{"a0", "b1"};
    // Separators, quotes, backslashes, an @-form, non-Latin text, a bare "=" and an empty string
    // must each read back exactly as written.
    const QStringList awkward{"a, b", "semi;colon", " edge ", "quote\"d", "back\\slash",
                              "@Invalid()", "宏 Größe", "=", ""};
    QTest::newRow("names the INI format must escape")
        << QVariant(0) << awkward << "macro/macroName" << texts(awkward);
    // A single empty name is still a one-entry list, so it gets the filler too.
    QTest::newRow("one empty name still gets the filler")
        << QVariant(0) << QStringList{""} << "macro/macroName" << QVariantList{"", "listpadtoken"};
}

// The list reads back the same in this run and from the file at the next start.
void tst_NameLists::updateThenRead()
{
    QFETCH(QVariant, type);
    QFETCH(QStringList, names);
    QFETCH(QString, key);
    QFETCH(QVariantList, expected);

    DataFolder folder;
    QVERIFY(namelists::updataNameList(type, names));
    // Written before the call returns.
    const QByteArray onDisk = folder.read("modules/setting/name.bin");
    // section('/', 1) keeps the key after the section, e.g. "profile/profileName" gives
    // "profileName"; finding "profileName=" in the bytes proves the write happened before the call
    // returned.
    QVERIFY2(onDisk.contains(key.section('/', 1).toLatin1() + '='), onDisk.constData());

    QCOMPARE(namelists::getNameList(type), expected);
    QCOMPARE(readAfterRestart(folder, type), expected);
}

void tst_NameLists::unknownTypeChangesNothing_data()
{
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("type 7") << QVariant(7) << QStringList{"x", "y"};
    QTest::newRow("type 4") << QVariant(4) << QStringList{"x"};
    QTest::newRow("negative type") << QVariant(-1) << QStringList{"x", "y"};
    // toUInt would make these 0 and overwrite the macro names.
    QTest::newRow("type not a number") << QVariant(QStringLiteral("macro")) << QStringList{"x", "y"};
    QTest::newRow("no type at all") << QVariant() << QStringList{"x", "y"};
    // An empty list of an unknown type still changes nothing and still warns.
    QTest::newRow("empty list of unknown type") << QVariant(9) << QStringList();
}

void tst_NameLists::unknownTypeChangesNothing()
{
    QFETCH(QVariant, type);
    QFETCH(QStringList, names);

    DataFolder folder;
    // Two lists are on disk beforehand, so any write would change these exact bytes.
    const QByteArray before = "[macro]\nmacroName=m1, m2\n\n[profile]\nprofileName=Standard0, listpadtoken\n";
    folder.write("modules/setting/name.bin", before);

    // Each call with an unknown type logs this warning once; ignoreMessage must be repeated before
    // the second call.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No name list of type"));
    // An unknown type is not an error to the caller: the update still returns true.
    QVERIFY(namelists::updataNameList(type, names));
    QCOMPARE(folder.read("modules/setting/name.bin"), before);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No name list of type"));
    QCOMPARE(namelists::getNameList(type), QVariantList());
    // The macro list on disk is read as usual afterwards, which shows the file was left intact.
    QCOMPARE(namelists::getNameList(0), (QVariantList{"m1", "m2"}));
}

void tst_NameLists::readStoredFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantList>("expected");
    QTest::addColumn<QString>("warning");

    QTest::newRow("one plain text is no list")
        << QByteArray("[profile]\nprofileName=Standard0\n") << 2 << QVariantList() << QString();
    QTest::newRow("filler is kept for the page to drop")
        << QByteArray("[profile]\nprofileName=Standard0, listpadtoken\n") << 2
        << QVariantList{"Standard0", "listpadtoken"} << QString();
    QTest::newRow("two names whose second is the filler")
        << QByteArray("[macro]\nmacroName=jump, listpadtoken\n") << 0
        << QVariantList{"jump", "listpadtoken"} << QString();
    QTest::newRow("quoted comma stays in its name")
        << QByteArray("[macro]\nmacroName=\"a,b\", c\n") << 0 << QVariantList{"a,b", "c"} << QString();
    // An empty value and a missing key, here selectGun for type 3, both give an empty list.
    QTest::newRow("empty value") << QByteArray("[gun]\ngunName=\n") << 1 << QVariantList() << QString();
    QTest::newRow("absent key") << QByteArray("[gun]\ngunName=M416, AKM\n") << 3 << QVariantList() << QString();
    QTest::newRow("no file") << QByteArray() << 0 << QVariantList() << QString();
    // 2048 bytes of 0xff give an empty list with no warning, since init would fail the row on any
    // warning.
    QTest::newRow("binary file") << QByteArray(2048, '\xff') << 2 << QVariantList() << QString();

    // Hostile lengths are cut before any page builds its list from them.
    QTest::newRow("100000 macro names keep the first 100")
        << "[macro]\nmacroName=" + numberedValue("m", 100000) << 0 << numberedList("m", 100)
        << "holds 100000 names; only the first 100";
    QTest::newRow("100 macro names are kept")
        << "[macro]\nmacroName=" + numberedValue("m", 100) << 0 << numberedList("m", 100) << QString();
    QTest::newRow("seven profiles keep the first six")
        << "[profile]\nprofileName=" + numberedValue("p", 7) << 2 << numberedList("p", 6)
        << "holds 7 names; only the first 6";
    QTest::newRow("weapon names are cut like macro names")
        << "[gun]\ngunName=" + numberedValue("g", 101) << 1 << numberedList("g", 100)
        << "holds 101 names; only the first 100";
}

void tst_NameLists::readStoredFile()
{
    QFETCH(QByteArray, file);
    QFETCH(int, type);
    QFETCH(QVariantList, expected);
    QFETCH(QString, warning);

    DataFolder folder;
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
    // An empty file column means that no name.bin is written at all.
    if (!file.isEmpty())
        folder.write("modules/setting/name.bin", file);
    QCOMPARE(namelists::getNameList(type), expected);
}

// Writing one list keeps the others, and an empty list removes only its key.
void tst_NameLists::listsAreIndependent()
{
    DataFolder folder;
    folder.write("modules/setting/name.bin",
                 "[gun]\ngunName=M416, AKM, M16A4\nselectGun=0, 1, 2\n\n"
                 "[profile]\nprofileName=Standard0, listpadtoken\n");

    QVERIFY(namelists::updataNameList(0, {"Macro_0", "Macro_1"}));
    QVERIFY(namelists::updataNameList(2, {"Standard0", "profile_01"}));
    QVERIFY(namelists::updataNameList(0, {}));

    const QByteArray onDisk = folder.read("modules/setting/name.bin");
    QVERIFY2(!onDisk.contains("macroName"), onDisk.constData());
    // The gun section holds types 1 and 3, which neither update touched; type 2 shows the profile
    // update, and type 0 shows the removal.
    for (const auto &[type, expected] :
         {std::pair{0, QVariantList()}, std::pair{1, QVariantList{"M416", "AKM", "M16A4"}},
          std::pair{2, QVariantList{"Standard0", "profile_01"}},
          std::pair{3, QVariantList{"0", "1", "2"}}}) {
        QCOMPARE(namelists::getNameList(type), expected);
        QCOMPARE(readAfterRestart(folder, type), expected);
    }
}

QTEST_GUILESS_MAIN(tst_NameLists)
#include "tst_namelists.moc"
