// GIO first: its headers use the word Qt's headers define as a macro.
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include "platform/linux/gsettingsmouse.h"
#include "platform/linux/xpointermouse.h"
#include "support/datafolder.h"
#include "view/myqquickview.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <X11/Xlib.h>

// The system mouse settings: the view's three operations with the values
// they compute, the desktop's GSettings through a private keyfile store, the
// X server's pointer control on an Xvfb of the test's own, and the
// diagnostic lines when nothing can apply a value.
class tst_SystemMouse : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void gsettingsTakesSpeedAndDoubleClick_data();
    void gsettingsTakesSpeedAndDoubleClick();
    void xPointerControlTakesSpeed_data();
    void xPointerControlTakesSpeed();
    void chainStopsAtTheFirstThatApplies();
    void nothingAppliesGivesTheDiagnosticLines();

private:
    // The keyfile store and its schema lookup, in a folder of the test's own.
    struct PrivateStore
    {
        QTemporaryDir dir;
        GSettingsBackend *backend = nullptr;
        PrivateStore()
        {
            backend = g_keyfile_settings_backend_new(qPrintable(dir.filePath("keyfile")), "/", nullptr);
        }
        ~PrivateStore() { g_object_unref(backend); }
    };
    static double storedSpeed(GSettingsBackend *backend)
    {
        GSettings *settings = g_settings_new_with_backend("org.gnome.desktop.peripherals.mouse", backend);
        const double value = g_settings_get_double(settings, "speed");
        g_object_unref(settings);
        return value;
    }
    static int storedDoubleClick(GSettingsBackend *backend)
    {
        GSettings *settings = g_settings_new_with_backend("org.gnome.desktop.peripherals.mouse", backend);
        const int value = g_settings_get_int(settings, "double-click");
        g_object_unref(settings);
        return value;
    }

    static bool serverAnswers(const QByteArray &display)
    {
        Display *dpy = XOpenDisplay(display.constData());
        if (dpy)
            XCloseDisplay(dpy);
        return dpy != nullptr;
    }

    QProcess m_xvfb;
    QByteArray m_display;
    bool m_haveSchema = false;
};

void tst_SystemMouse::initTestCase()
{
    // Nothing here may reach the desktop the tests run in.
    qputenv("GSETTINGS_BACKEND", "memory");
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    GSettingsSchema *schema =
        source ? g_settings_schema_source_lookup(source, "org.gnome.desktop.peripherals.mouse", TRUE) : nullptr;
    m_haveSchema = schema != nullptr;
    if (schema)
        g_settings_schema_unref(schema);

    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        return;
    // An X server of the test's own, on a display number no other server
    // holds; kept as it is when its last client leaves, as a desktop's is.
    for (int n = 300 + int(QCoreApplication::applicationPid() % 200); n < 600; ++n) {
        if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) {
            m_display = ":" + QByteArray::number(n);
            break;
        }
    }
    m_xvfb.start("Xvfb", {QString::fromLatin1(m_display), "-screen", "0", "64x64x24", "-nolisten", "tcp", "-noreset"});
    QVERIFY(m_xvfb.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(serverAnswers(m_display), 10000);
}

void tst_SystemMouse::cleanupTestCase()
{
    if (m_xvfb.state() != QProcess::NotRunning) {
        m_xvfb.terminate();
        m_xvfb.waitForFinished(3000);
    }
}

void tst_SystemMouse::gsettingsTakesSpeedAndDoubleClick_data()
{
    QTest::addColumn<uint>("step");
    QTest::addColumn<double>("speed");
    QTest::addColumn<int>("doubleClick");

    QTest::newRow("step 0: speed 1") << 0u << -0.9 << 900;
    QTest::newRow("step 5: speed 10, the desktop's default") << 5u << 0.0 << 550;
    QTest::newRow("step 10: speed 20, the fastest") << 10u << 1.0 << 200;
    QTest::newRow("step 1") << 1u << -0.8 << 830;
}

void tst_SystemMouse::gsettingsTakesSpeedAndDoubleClick()
{
    if (!m_haveSchema)
        QSKIP("the desktop mouse schema is not installed (gsettings-desktop-schemas)");
    QFETCH(uint, step);
    QFETCH(double, speed);
    QFETCH(int, doubleClick);

    PrivateStore store;
    DataFolder folder;
    myQQuickView view;
    auto gnome = GSettingsMouse::create(store.backend);
    QVERIFY(gnome);
    view.setSystemMouse(std::move(gnome));
    QTest::failOnWarning(QRegularExpression("Failed"));
    view.mouseSetCursorSpeed(step);
    view.mouseSetDoubleClickSpeed(step);
    QVERIFY(qAbs(storedSpeed(store.backend) - speed) < 1e-9);
    QCOMPARE(storedDoubleClick(store.backend), doubleClick);
    // The desktop has no wheel-lines setting.
    QTest::ignoreMessage(QtDebugMsg, "setVerticalScrollLines Failed");
    view.mouseSetVerticalScrollLines(3);
}

void tst_SystemMouse::xPointerControlTakesSpeed_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("numerator");
    QTest::newRow("speed 10: the server's default acceleration 2") << 10 << 10;
    QTest::newRow("speed 1") << 1 << 1;
    QTest::newRow("speed 20") << 20 << 20;
}

void tst_SystemMouse::xPointerControlTakesSpeed()
{
    if (m_display.isEmpty())
        QSKIP("Xvfb is not installed");
    QFETCH(int, speed);
    QFETCH(int, numerator);
    XPointerMouse pointer(m_display);
    QVERIFY(pointer.setPointerSpeed(speed));
    Display *dpy = XOpenDisplay(m_display.constData());
    QVERIFY(dpy);
    int num = 0, den = 0, threshold = 0;
    XGetPointerControl(dpy, &num, &den, &threshold);
    XCloseDisplay(dpy);
    QCOMPARE(double(num) / den, double(numerator) / XPointerMouse::kAccelDenominator);

    // Without an X server there is nothing to apply it to.
    QVERIFY(!XPointerMouse(":9999").setPointerSpeed(speed));
}

void tst_SystemMouse::chainStopsAtTheFirstThatApplies()
{
    if (!m_haveSchema || m_display.isEmpty())
        QSKIP("needs the desktop mouse schema and Xvfb");
    PrivateStore store;
    std::vector<std::unique_ptr<SystemMouseSettings>> backends;
    backends.push_back(GSettingsMouse::create(store.backend));
    backends.push_back(std::make_unique<XPointerMouse>(m_display));
    ChainedSystemMouse chain(std::move(backends));
    Display *dpy = XOpenDisplay(m_display.constData());
    QVERIFY(dpy);
    XChangePointerControl(dpy, True, False, 7, 1, -1);
    XSync(dpy, False);

    QVERIFY(chain.setPointerSpeed(14));
    QVERIFY(qAbs(storedSpeed(store.backend) - 0.4) < 1e-9);
    int num = 0, den = 0, threshold = 0;
    XGetPointerControl(dpy, &num, &den, &threshold);
    QCOMPARE(num / den, 7); // the desktop took it; the X server was left alone
    XCloseDisplay(dpy);
    QVERIFY(!chain.setWheelLines(3));
}

void tst_SystemMouse::nothingAppliesGivesTheDiagnosticLines()
{
    DataFolder folder;
    myQQuickView view;
    view.setSystemMouse(std::make_unique<ChainedSystemMouse>(std::vector<std::unique_ptr<SystemMouseSettings>>()));
    QTest::ignoreMessage(QtDebugMsg, "setCursorSpeed Failed");
    view.mouseSetCursorSpeed(5);
    QTest::ignoreMessage(QtDebugMsg, "setDoubleClickSpeed Failed");
    view.mouseSetDoubleClickSpeed(5);
    QTest::ignoreMessage(QtDebugMsg, "setVerticalScrollLines Failed");
    view.mouseSetVerticalScrollLines(1000);
    // A step the scene cannot give is taken as 10, with a warning.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("pointer speed step 4294967295 outside 0 to 10"));
    QTest::ignoreMessage(QtDebugMsg, "setCursorSpeed Failed");
    view.mouseSetCursorSpeed(uint(-1));
}

QTEST_MAIN(tst_SystemMouse)
#include "tst_systemmouse.moc"
