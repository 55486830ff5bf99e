#include "support/childprocess.h"
#include "support/simrun.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// What a screen reader such as Orca is shown of the real program: the
// program under Xvfb with a session bus of its own, its accessibility bus
// started from there as on a desktop (at-spi-bus-launcher, at-spi2-registryd),
// read over AT-SPI by tests/support/atspi_reader.py. Every control of the
// main screen is there with a role and a name in the screen's language, and
// each stop of Tab is announced with its role and name.
class tst_AtspiTree : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyControlIsNamed_data();
    void everyControlIsNamed();

private:
    QList<QJsonObject> read(const QStringList &args);

    QTemporaryDir m_runtime;
    QProcess m_bus;
    QString m_busAddress;
    QProcessEnvironment m_environment;
};

namespace {

const QString python = QStringLiteral("/usr/bin/python3");
const QString reader = QStringLiteral(MARLO_SOURCE_DIR "/tests/support/atspi_reader.py");

// The roles of what the user works: a node of these roles is a control.
const QStringList controlRoles{"push button", "toggle button", "check box", "radio button", "combo box",
                               "slider", "spin button", "text", "entry", "list item", "menu item",
                               "check menu item", "radio menu item", "page tab", "link"};

bool has(const QJsonObject &node, const char *state)
{
    return node.value("states").toVariant().toStringList().contains(QLatin1String(state));
}

QString describe(const QJsonObject &node)
{
    return QString::fromUtf8(QJsonDocument(node).toJson(QJsonDocument::Compact));
}

}

void tst_AtspiTree::initTestCase()
{
    if (const char *why = SimRun::unavailable())
        QSKIP(why);
    for (const char *tool : {"dbus-daemon", "/usr/libexec/at-spi-bus-launcher"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty() && !QFile::exists(QString::fromLatin1(tool)))
            QSKIP(qPrintable(QStringLiteral("needs %1 (dbus-daemon, at-spi2-core)").arg(tool)));
    }
    QProcess probe;
    probe.start(python, {"-c", "import gi; gi.require_version('Atspi', '2.0'); from gi.repository import Atspi"});
    if (!probe.waitForFinished(20000) || probe.exitCode() != 0)
        QSKIP("needs the AT-SPI bindings of the system's Python (python3-gi, gir1.2-atspi-2.0)");

    // A session bus of the test's own, and a runtime folder of its own where
    // the bus launcher puts the accessibility bus: nothing is shared with
    // the desktop the tests run on or with another run.
    QVERIFY(m_runtime.isValid());
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment busEnvironment = QProcessEnvironment::systemEnvironment();
    busEnvironment.insert("XDG_RUNTIME_DIR", m_runtime.path());
    busEnvironment.remove("DBUS_SESSION_BUS_ADDRESS");
    m_bus.setProcessEnvironment(busEnvironment);
    childprocess::endWithTest(m_bus);
    m_bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    QVERIFY(m_bus.waitForStarted());
    QElapsedTimer clock;
    clock.start();
    while (!m_bus.canReadLine() && clock.elapsed() < 10000)
        m_bus.waitForReadyRead(100);
    m_busAddress = QString::fromLatin1(m_bus.readLine()).trimmed();
    QVERIFY(!m_busAddress.isEmpty());

    m_environment.insert("DBUS_SESSION_BUS_ADDRESS", m_busAddress);
    m_environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
    // The toolkit serves the accessibility bus without a screen reader running.
    m_environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

void tst_AtspiTree::cleanupTestCase()
{
    // The bus launcher and the registry go with the bus.
    childprocess::stop(m_bus);
}

// The nodes the reader prints, one JSON object a line.
QList<QJsonObject> tst_AtspiTree::read(const QStringList &args)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : m_environment.keys())
        environment.insert(name, m_environment.value(name));
    process.setProcessEnvironment(environment);
    process.start(python, QStringList{reader} + args);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        qWarning().noquote() << "reader:" << process.readAllStandardError();
        return {};
    }
    QList<QJsonObject> nodes;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (!line.trimmed().isEmpty())
            nodes << QJsonDocument::fromJson(line).object();
    }
    return nodes;
}

void tst_AtspiTree::everyControlIsNamed_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("names"); // among the controls: Config, Key 1's row, Save
    QTest::newRow("English") << "English" << QStringList{"Config", "Key 1: Left Key", "Save"};
    QTest::newRow("Chinese") << "ChineseSimplified" << QStringList{"配置", "按键1: 左键", "保存"};
}

void tst_AtspiTree::everyControlIsNamed()
{
    QFETCH(QString, language);
    QFETCH(QStringList, names);

    SimRun run;
    run.copy.setConfig("common/language", language);
    run.start("[mouse0]\nfamily=553\n", m_environment);
    if (QTest::currentTestFailed())
        return;
    const QString window = run.connectedWindow();
    QVERIFY2(!window.isEmpty(), run.log.constData());

    // Every control the main screen shows: a role of a control and a name.
    const QList<QJsonObject> tree = read({run.copy.title, "tree"});
    QVERIFY2(!tree.isEmpty(), run.log.right(3000).constData());
    QStringList unnamed;
    QStringList controls;
    for (const QJsonObject &node : tree) {
        if (!has(node, "showing") || !controlRoles.contains(node.value("role").toString()))
            continue;
        const QString name = node.value("name").toString().trimmed();
        if (name.isEmpty())
            unnamed << describe(node);
        controls << name;
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable("controls without a name:\n" + unnamed.join('\n')));
    QVERIFY2(controls.size() > 30, qPrintable(controls.join(" | ")));
    for (const QString &name : names)
        QVERIFY2(controls.contains(name), qPrintable(name + " is not among: " + controls.join(" | ")));

    // Tab, as a screen-reader user moves: each stop is announced as a
    // control with its name, and one round comes back to the first stop.
    // The window takes the keyboard, as a window manager would give it.
    ProgramCopy::xdotool({"mousemove", "--window", window, "600", "600"});
    ProgramCopy::xdotool({"windowfocus", "--sync", window});
    const QList<QJsonObject> stops = read({run.copy.title, "tab", "60"});
    QVERIFY(!stops.isEmpty());
    const QJsonValue first = stops.first().value("place");
    int round = 0;
    QStringList spoken;
    for (const QJsonObject &stop : stops) {
        if (round > 0 && stop.value("place") == first && stop.value("name") == stops.first().value("name"))
            break;
        ++round;
        QVERIFY2(!stop.contains("none"), qPrintable("Tab " + QString::number(round) + " left nothing focused after: "
                                                    + spoken.join(" | ")));
        QVERIFY2(controlRoles.contains(stop.value("role").toString()),
                 qPrintable("Tab " + QString::number(round) + " stops at no control: " + describe(stop)));
        QVERIFY2(!stop.value("name").toString().trimmed().isEmpty(),
                 qPrintable("Tab " + QString::number(round) + " stops at a control without a name: " + describe(stop)));
        QVERIFY2(round == 1 || stop != stops.at(round - 2),
                 qPrintable("Tab " + QString::number(round) + " does not move on from: " + describe(stop)));
        spoken << stop.value("role").toString() + " " + stop.value("name").toString();
    }
    qInfo().noquote() << "Tab reads:" << spoken.join(" | ");
    QVERIFY2(round < stops.size(), qPrintable("Tab did not come round: " + spoken.join(" | ")));
    QVERIFY2(round > 20, qPrintable(spoken.join(" | ")));
    for (const QString &name : names)
        QVERIFY2(spoken.contains("push button " + name), qPrintable(name + " is not among: " + spoken.join(" | ")));
    run.log += run.sim.readAll();
    QVERIFY2(!run.log.contains("qrc:/"), run.log.constData());
}

QTEST_MAIN(tst_AtspiTree)
#include "tst_atspitree.moc"
