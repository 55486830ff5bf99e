/*
 * Checks the DPI-button notice text through four free functions: compose fills a lead-in and one
 * of two detail templates, stageDpi picks a stage's DPI out of the profile's stored strings, and
 * describe joins them with the texts loaded by setTexts. compose and stageDpi are table-driven
 * with literal inputs. setTexts changes the texts describe uses for the rest of the run, so the
 * built-in English is checked before any texts are loaded.
 */
#include "device/dpinotice.h"

#include <QtTest>

// The text of the tray notice after the mouse's DPI button: the lead-in, then
// the stage's DPI from the current profile and the stage number.
class tst_DpiNotice : public QObject
{
    Q_OBJECT
private slots:
    void compose_data();
    void compose();
    void stageDpi_data();
    void stageDpi();
    void describeUsesTheLoadedTexts();
};

void tst_DpiNotice::compose_data()
{
    QTest::addColumn<QString>("leadIn");
    QTest::addColumn<QString>("withDpi");
    QTest::addColumn<QString>("withoutDpi");
    QTest::addColumn<int>("stage");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("expected");

    // In the withDpi template %1 is the DPI and %2 the stage; the withoutDpi template, used when
    // the DPI is 0, has only %1, which takes the stage.
    const QString en1 = "%1 (stage %2)";
    const QString en0 = "(stage %1)";
    QTest::newRow("English, DPI known") << "DPI Switch to " << en1 << en0 << 3 << 1600
                                        << "DPI Switch to 1600 (stage 3)";
    QTest::newRow("English, DPI unknown") << "DPI Switch to " << en1 << en0 << 9 << 0 << "DPI Switch to (stage 9)";
    QTest::newRow("Chinese") << "DPI切换至 " << "%1（第%2档）" << "（第%1档）" << 2 << 800 << "DPI切换至 800（第2档）";
    // The markers are filled by number, not by position, so a translation may put the stage first.
    QTest::newRow("markers swapped by a translation") << "Lead" << "stage %2: %1 DPI" << en0 << 4 << 3200
                                                      << "Lead stage 4: 3200 DPI";
    QTest::newRow("translation without markers") << "Lead" << "now" << en0 << 4 << 3200 << "Lead now";
    // With both templates empty the result is the lead-in with its trailing space dropped: "Lead "
    // gives "Lead".
    QTest::newRow("empty detail keeps the lead-in") << "Lead " << "" << "" << 4 << 3200 << "Lead";
    QTest::newRow("empty lead-in") << "" << en1 << en0 << 1 << 400 << "400 (stage 1)";
    // With DPI 0 only the %1 of withoutDpi is filled, here by 5; the %2 is left as written.
    QTest::newRow("a %2 in the withoutDpi text stays") << "Lead" << en1 << "%1 %2" << 5 << 0 << "Lead 5 %2";
}

void tst_DpiNotice::compose()
{
    QFETCH(QString, leadIn);
    QFETCH(QString, withDpi);
    QFETCH(QString, withoutDpi);
    QFETCH(int, stage);
    QFETCH(int, dpi);
    QFETCH(QString, expected);
    QCOMPARE(dpinotice::compose(leadIn, withDpi, withoutDpi, stage, dpi), expected);
}

void tst_DpiNotice::stageDpi_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("stage");
    QTest::addColumn<int>("expected");

    // Stages count from 1: stage 3 reads the third string, "1600".
    const QStringList eight{"400", "800", "1600", "2400", "3200", "4800", "6400", "12000"};
    QTest::newRow("stage 3") << eight << 8 << 3 << 1600;
    QTest::newRow("last stage") << eight << 8 << 8 << 12000;
    QTest::newRow("stage 0") << eight << 8 << 0 << 0;
    // A stage past the active count gives 0 even though a value is stored for it: stage 5 with 4
    // active.
    QTest::newRow("beyond the active stages") << eight << 4 << 5 << 0;
    QTest::newRow("beyond the stored values") << QStringList{"400", "800"} << 8 << 3 << 0;
    // Values are trimmed before parsing, so " 900 " gives stage 2 the value 900.
    QTest::newRow("value with spaces") << QStringList{" 400", " 900 "} << 2 << 2 << 900;
    QTest::newRow("value not a number") << QStringList{"fast"} << 1 << 1 << 0;
    QTest::newRow("negative value") << QStringList{"-400"} << 1 << 1 << 0;
}

void tst_DpiNotice::stageDpi()
{
    QFETCH(QStringList, values);
    QFETCH(int, active);
    QFETCH(int, stage);
    QFETCH(int, expected);
    QCOMPARE(dpinotice::stageDpi(values, active, stage), expected);
}

void tst_DpiNotice::describeUsesTheLoadedTexts()
{
    // Before any translation: the built-in English.
    QCOMPARE(dpinotice::describe(dpinotice::forStage(3), 3, 1600), QStringLiteral("DPI Switch to 1600 (stage 3)"));
    // An older translation file with only the eight lead-ins keeps the details.
    dpinotice::setTexts(QStringList(8, QStringLiteral("Auf")));
    QCOMPARE(dpinotice::describe(dpinotice::forStage(2), 2, 800), QStringLiteral("Auf 800 (stage 2)"));
    // The full list is the eight lead-ins followed by the withDpi and withoutDpi templates, in
    // that order.
    QStringList full(8, QStringLiteral("Auf"));
    full << QStringLiteral("%1 (Stufe %2)") << QStringLiteral("(Stufe %1)");
    dpinotice::setTexts(full);
    // DPI 0 picks the loaded withoutDpi text, so only the stage appears after the lead-in.
    QCOMPARE(dpinotice::describe(dpinotice::forStage(9), 9, 0), QStringLiteral("Auf (Stufe 9)"));
}

QTEST_GUILESS_MAIN(tst_DpiNotice)
#include "tst_dpinotice.moc"
