/*
 * Checks helpaddress::resolve against a table of configured help addresses, each paired with the
 * URL it must become. An empty expectation means the result must be an invalid QUrl. Relative
 * paths are resolved against the base "/data" and cleaned, and surrounding spaces are dropped.
 * Absolute paths and file URLs without a host become file URLs, and http or https addresses with a
 * host pass through unchanged. Every other scheme, host-bearing file URLs, host-less web addresses
 * and blank input are refused.
 */
#include "view/helpaddress.h"

#include <QtTest>

// Where the help menu's entry leads, for the addresses a configuration may hold.
class tst_HelpAddress : public QObject
{
    Q_OBJECT
private slots:
    void resolve_data();
    void resolve();
};

void tst_HelpAddress::resolve_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("expected"); // empty: refused

    QTest::newRow("shipped page, relative") << "./modules/help/index.html" << "file:///data/modules/help/index.html";
    QTest::newRow("relative without dot") << "modules/help/index.html" << "file:///data/modules/help/index.html";
    // The ".." removes "img" and the doubled slash collapses, so this gives the same page as the
    // rows above.
    QTest::newRow("relative, cleaned") << "modules/img/../help//index.html" << "file:///data/modules/help/index.html";
    QTest::newRow("spaces around") << "  ./modules/help/index.html " << "file:///data/modules/help/index.html";
    QTest::newRow("absolute path") << "/usr/share/doc/marlo/help.html" << "file:///usr/share/doc/marlo/help.html";
    QTest::newRow("file URL") << "file:///opt/marlo/help.html" << "file:///opt/marlo/help.html";
    QTest::newRow("web page") << "https://example.org/marlo/help" << "https://example.org/marlo/help";
    QTest::newRow("plain http") << "http://example.org/help" << "http://example.org/help";
    QTest::newRow("web address without host") << "https:///help" << "";
    // A file URL is accepted only without a host, as in the row above.
    QTest::newRow("file URL with a host") << "file://server/share/help.html" << "";
    QTest::newRow("script") << "javascript:alert(1)" << "";
    QTest::newRow("mail") << "mailto:someone@example.org" << "";
    QTest::newRow("network share") << "smb://server/share/help.html" << "";
    QTest::newRow("desktop command") << "exec:rm" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blank") << "   " << "";
}

void tst_HelpAddress::resolve()
{
    QFETCH(QString, configured);
    QFETCH(QString, expected);
    // Refused rows are not compared as text: only the URL's invalidity counts, and the URL's text
    // is printed if it turns out valid.
    const QUrl url = helpaddress::resolve(configured, QStringLiteral("/data"));
    if (expected.isEmpty())
        QVERIFY2(!url.isValid(), qPrintable(url.toString()));
    else
        QCOMPARE(url.toString(), expected);
}

// Needs no GUI application object, since resolve() only builds a URL.
QTEST_GUILESS_MAIN(tst_HelpAddress)
#include "tst_helpaddress.moc"
