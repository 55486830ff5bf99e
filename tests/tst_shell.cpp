/*
 * Drives the shell's top-level Widget through Qt Test. Each test gets a fresh DataFolder with a
 * config naming the program, and a new Widget built on it. For all but the two set-up tests, init
 * points the view at a recording scene whose properties count what the controller asks of it.
 * Tests call controller slots, tray activations, posted user events and device signals directly.
 * They then check geometry, visibility, busy protection and those counters, using QTRY_ wherever
 * the shell queues its work. The message-box tests expect showMessageBox to return only after its
 * boxes are closed, so a timer inspects and accepts the boxes while the call runs.
 */
#include "platform/linux/messageboxchannel.h"
#include "shell/ui_controler.h"
#include "shell/userevent.h"
#include "shell/widget.h"
#include "support/datafolder.h"
#include "view/myqquickview.h"

#include <QAction>
#include <QMenu>
#include <QLocalSocket>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QQmlContext>
#include <QQuickItem>
#include <QtTest>

// The host window against the real scene, in a throw-away program folder.
class tst_Shell : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowSetup();
    void directCallBuildsTheMainScreenAtOnce();
    void titleMissingWithoutConfig();
    void trayMenuInTheLanguage_data();
    void trayMenuInTheLanguage();
    void dragMovesByOffset_data();
    void dragMovesByOffset();
    void closeHidesOnlyWithATray_data();
    void closeHidesOnlyWithATray();
    void noTrayIsLoggedOncePerSpell();
    void busyGuardRunsBeforeReturn_data();
    void busyGuardRunsBeforeReturn();
    void startSceneRunsInitThenRun();
    void foreignUserEventsIgnored();
    void restoreWithOrWithoutDevice_data();
    void restoreWithOrWithoutDevice();
    void removalLeavesTheWindowUsable();
    void deviceChangesRestartOneTimer();
    void quitFromTrayMenuEndsTheLoopWithZero();
    void messageBoxShowsPlainText();
    void messageBoxesOneAtATime();

private:
    // The root item of the scene the controller's view currently shows, which is the real one in
    // windowSetup and directCallBuildsTheMainScreenAtOnce and the recording one everywhere else.
    QQuickItem *scene() const { return m_window->controller()->view()->rootObject(); }

    // Created in init and deleted in cleanup, so every test function starts from a new folder and
    // window.
    DataFolder *m_folder = nullptr;
    Widget *m_window = nullptr;
};

void tst_Shell::init()
{
    m_folder = new DataFolder;
    // The Widget reads its title from the [common] name here while it is being built, so the file
    // must exist before the Widget is created; windowSetup expects "Marlo Test" from it.
    m_folder->write("modules/setting/apConfig.bin", "[common]\nname=Marlo Test\n");
    m_window = new Widget;
    // Past the set-up, a stand-in scene records what the shell asks of it.
    const QByteArray test = QTest::currentTestFunction();
    // The two set-up tests inspect the scene the Widget loads itself, so only the other tests swap
    // the source.
    if (test != "windowSetup" && test != "directCallBuildsTheMainScreenAtOnce")
        m_window->controller()->view()->setSource(
            QUrl::fromLocalFile(QStringLiteral(MARLO_SOURCE_DIR "/tests/support/recordingscene.qml")));
}

void tst_Shell::cleanup()
{
    // Deleted in reverse order of creation: the window before the folder it was built from.
    delete m_window;
    delete m_folder;
}

void tst_Shell::windowSetup()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("Widget"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Marlo Test"));
    QCOMPARE(m_window->size(), QSize(1024, 640));
    QVERIFY(m_window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(m_window->testAttribute(Qt::WA_TranslucentBackground));
    myQQuickView *view = m_window->controller()->view();
    QCOMPARE(view->objectName(), QStringLiteral("ui_View"));
    QCOMPARE(view->parentWidget(), m_window);
    // Compared by address: the view holds the very device link object the window owns.
    QCOMPARE(view->deviceLink(), &m_window->deviceLink());
    QVERIFY(scene());
    // The scene reaches the view, the hid object and the controller through these context
    // properties; each must hold a non-null QObject, and QVERIFY2 names the one that fails.
    for (const char *name : {"ui_View", "hid", "ui_Ctl"})
        QVERIFY2(view->rootContext()->contextProperty(name).value<QObject *>(), name);
    // Device changes start this single-shot timer instead of acting at once;
    // deviceChangesRestartOneTimer relies on the 2048 ms interval.
    QCOMPARE(m_window->deviceCheckTimer().interval(), 2048);
    QVERIFY(m_window->deviceCheckTimer().isSingleShot());
    QCOMPARE(m_window->trayIcon()->toolTip(), QStringLiteral("QUILLON MARLO MOUSE K714"));
    const QList<QAction *> actions = m_window->trayIcon()->contextMenu()->actions();
    // Exactly Show and then Quit; other tests reach them by index 0 and 1.
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("Show (&S)"));
    QCOMPARE(actions.at(1)->text(), QStringLiteral("Quit (&Q)"));
}

// The main screen's types are still loading in the background when the
// window has just been built; a direct call cannot wait for them.
void tst_Shell::directCallBuildsTheMainScreenAtOnce()
{
    Ui_Controler *controller = m_window->controller();
    // Called right after construction, while the main screen may still be loading; the guard item
    // must already exist and show busy when the call returns.
    controller->setBusy(0);
    auto *busy = scene()->findChild<QQuickItem *>(QStringLiteral("protectUIItem"));
    QVERIFY(busy);
    QVERIFY(busy->property("isBusy").toBool());
    // Disabled straight away; with a busy time of 0 the view must come back by itself, which
    // QTRY_VERIFY waits for within its default timeout.
    QVERIFY(!controller->view()->isEnabled());
    QTRY_VERIFY(controller->view()->isEnabled());
}

void tst_Shell::titleMissingWithoutConfig()
{
    // A folder with nothing written into it, so the Widget finds no config to take a title from.
    DataFolder empty;
    // ignoreMessage also makes the test fail if the warning never comes, so the missing tray icon
    // file must be reported.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Tray icon file missing"));
    Widget window;
    QCOMPARE(window.windowTitle(), QString());
}

void tst_Shell::trayMenuInTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("file"); // the language's translation file; empty: the shipped one
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("English") << "English" << QByteArray() << QStringList{"Show (&S)", "Quit (&Q)"};
    QTest::newRow("Chinese") << "ChineseSimplified" << QByteArray() << QStringList{"显示 (&S)", "退出 (&Q)"};
    // A translation file from before the tray had texts of its own.
    QTest::newRow("file without the tray's texts")
        << "ChineseSimplified" << QByteArray("[other]\ntotal=0\n") << QStringList{"Show (&S)", "Quit (&Q)"};
    // Two entries under [tray] are not taken at all: neither a nor b appears, and the menu falls
    // back to English rather than being partly translated.
    QTest::newRow("file with too few of them")
        << "ChineseSimplified" << QByteArray("[tray]\ntotal=2\n0=a\n1=b\n") << QStringList{"Show (&S)", "Quit (&Q)"};
}

void tst_Shell::trayMenuInTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, entries);

    DataFolder folder;
    // The language key in the config selects which i18n file the Widget reads, named after the
    // language.
    folder.write("modules/setting/apConfig.bin", "[common]\nname=Marlo Test\nlanguage=" + language.toUtf8() + "\n");
    // Opened for every row, even those supplying their own file, so each tested language must also
    // ship a translation file.
    QFile shipped(QStringLiteral(MARLO_SOURCE_DIR "/modules/i18n/") + language + ".ini");
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    // An empty file column copies the shipped translation into the test folder unchanged.
    folder.write("modules/i18n/" + language + ".ini", file.isEmpty() ? shipped.readAll() : file);
    Widget window;
    QStringList shown;
    for (const QAction *action : window.trayIcon()->contextMenu()->actions())
        shown << action->text();
    QCOMPARE(shown, entries);
}

void tst_Shell::dragMovesByOffset_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::newRow("10 right, 5 up") << 10 << -5;
    QTest::newRow("left and down") << -30 << 12;
    QTest::newRow("no move") << 0 << 0;
}

void tst_Shell::dragMovesByOffset()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    m_window->move(200, 150);
    const QPoint start = m_window->pos();
    // onXChanged takes an offset, not a position: from x 200 a dx of 10 moves the window to 210,
    // and y stays 150.
    m_window->controller()->onXChanged(dx);
    QCOMPARE(m_window->pos(), start + QPoint(dx, 0));
    // The y offset applies to the already moved window, so the two calls add up: 10 and -5 end at
    // 210, 145.
    m_window->controller()->onYChanged(dy);
    QCOMPARE(m_window->pos(), start + QPoint(dx, dy));
}

void tst_Shell::closeHidesOnlyWithATray_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("tray");
    // The scene's close button and the window manager's close request (its
    // button, Alt+F4) take the same way.
    for (const char *path : {"scene button", "window manager"}) {
        // Four rows in all: each close path once with a tray and once without.
        QTest::addRow("%s, tray", path) << path << true;
        QTest::addRow("%s, no tray", path) << path << false;
    }
}

void tst_Shell::closeHidesOnlyWithATray()
{
    QFETCH(QString, path);
    QFETCH(bool, tray);
    // The probe's answer, not the desktop the test runs on, decides whether a tray counts as
    // present.
    m_window->controller()->setTrayProbe([tray] { return tray; });
    // Without a tray the shell must log this info line; ignoreMessage fails the test if it does
    // not.
    if (!tray)
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("No system tray"));
    // Counts lastWindowClosed so the test can show that neither close path lets the program end
    // through that signal.
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    m_window->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    if (path == "scene button")
        m_window->controller()->onClose();
    else
        QVERIFY(!m_window->close()); // refused: the program goes on
    // Runs any work the close request queued before the state is checked.
    QCoreApplication::processEvents();
    // With a tray the window hides; without one it stays visible but minimized.
    QCOMPARE(m_window->isVisible(), !tray);
    QCOMPARE(m_window->windowState().testFlag(Qt::WindowMinimized), !tray);
    QCOMPARE(lastClosed.count(), 0);

    // Minimize must still work after either outcome of the close.
    m_window->controller()->onMinimize();
    QVERIFY(m_window->windowState().testFlag(Qt::WindowMinimized));
}

namespace {
// Reset by the test before it installs the handler below.
int g_noTrayLines = 0;
// Counts matching lines and passes nothing on to the previous handler, so every message is
// swallowed while it is installed.
void countNoTrayLines(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message.contains(QLatin1String("No system tray")))
        ++g_noTrayLines;
}
}

void tst_Shell::noTrayIsLoggedOncePerSpell()
{
    bool tray = false;
    // The probe reads tray by reference, so the test can change the answer between closes.
    m_window->controller()->setTrayProbe([&tray] { return tray; });
    m_window->showNormal();
    g_noTrayLines = 0;
    const QtMessageHandler previous = qInstallMessageHandler(countNoTrayLines);
    // Reinstalls the previous handler on every way out of the test, including a failed QCOMPARE
    // returning early.
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    m_window->controller()->onClose();
    // A second close during the same spell without a tray must not log again: the count stays 1.
    m_window->controller()->onClose();
    QCOMPARE(g_noTrayLines, 1);
    // A tray came and went: the next close without one says it again.
    tray = true;
    m_window->controller()->onClose();
    QVERIFY(!m_window->isVisible());
    tray = false;
    m_window->controller()->onClose();
    QCOMPARE(g_noTrayLines, 2);
}

void tst_Shell::busyGuardRunsBeforeReturn_data()
{
    QTest::addColumn<int>("busyTime");
    // -1 marks the row that calls setBusy with no argument; its expected lastBusyTime is qMax(0,
    // -1) = 0.
    QTest::newRow("no argument means 0") << -1;
    QTest::newRow("1000 ms") << 1000;
}

void tst_Shell::busyGuardRunsBeforeReturn()
{
    QFETCH(int, busyTime);
    Ui_Controler *controller = m_window->controller();
    if (busyTime < 0)
        controller->setBusy();
    else
        controller->setBusy(busyTime);
    // Direct call: the scene has run setProtectUI when setBusy returns.
    QCOMPARE(scene()->property("busyCount").toInt(), 1);
    QCOMPARE(scene()->property("lastBusyTime").toInt(), qMax(0, busyTime));
    QVERIFY(!controller->view()->isEnabled());
    // Only a zero busy time is waited out here; the 1000 ms row does not wait for the view to come
    // back.
    if (busyTime <= 0)
        QTRY_VERIFY(controller->view()->isEnabled());
}

void tst_Shell::startSceneRunsInitThenRun()
{
    m_window->startScene();
    // Both are queued: nothing has run yet.
    QCOMPARE(scene()->property("initCount").toInt(), 0);
    QCOMPARE(scene()->property("runCount").toInt(), 0);
    // By the time run has been seen once, init must already have run exactly once, which fixes
    // their order.
    QTRY_COMPARE(scene()->property("runCount").toInt(), 1);
    QCOMPARE(scene()->property("initCount").toInt(), 1);
    QVERIFY(scene()->isVisible());
}

void tst_Shell::foreignUserEventsIgnored()
{
    // A UserEvent with a code the shell does not act on, and a plain QEvent of a user type:
    // neither may start the scene.
    QCoreApplication::postEvent(m_window, new UserEvent(2176));
    QCoreApplication::postEvent(m_window, new QEvent(QEvent::Type(QEvent::User + 1)));
    // Delivers both posted events before checking that they had no effect.
    QCoreApplication::processEvents();
    QCOMPARE(scene()->property("runCount").toInt(), 0);
    // The recognised code still starts the scene, so the earlier events did not block the handler.
    QCoreApplication::postEvent(m_window, new UserEvent(UserEvent::runScene));
    QTRY_COMPARE(scene()->property("runCount").toInt(), 1);
}

void tst_Shell::restoreWithOrWithoutDevice_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("restored");
    // restored is false only for context and middle clicks; every other source shows the window,
    // whether a mouse is connected or not.
    QTest::newRow("second start, connected") << "message" << true << true;
    QTest::newRow("second start, no device") << "message" << false << true;
    QTest::newRow("tray double-click, no device") << "double" << false << true;
    QTest::newRow("tray click, no device") << "single" << false << true;
    QTest::newRow("tray menu Show, no device") << "show" << false << true;
    QTest::newRow("tray context click") << "context" << true << false;
    QTest::newRow("tray middle click") << "middle" << true << false;
}

void tst_Shell::restoreWithOrWithoutDevice()
{
    QFETCH(QString, source);
    QFETCH(bool, connected);
    QFETCH(bool, restored);

    myQQuickView *view = m_window->controller()->view();
    // Set before hiding; the last check shows that no restore path changes what the scene was told
    // about the mouse.
    view->setDeviceConnected(connected);
    m_window->controller()->setTrayProbe([] { return true; });
    // Minimized and then closed with a tray present, so the window is hidden and a restore must
    // also clear the minimized state.
    m_window->showMinimized();
    m_window->controller()->onClose();
    QVERIFY(!m_window->isVisible());
    if (source == "message")
        m_window->receiveMessage(QString());
    else if (source == "double")
        m_window->trayIconActivated(QSystemTrayIcon::DoubleClick);
    else if (source == "single")
        m_window->trayIconActivated(QSystemTrayIcon::Trigger);
    else if (source == "show")
        m_window->trayIcon()->contextMenu()->actions().at(0)->trigger();
    else if (source == "middle")
        m_window->trayIconActivated(QSystemTrayIcon::MiddleClick);
    else
        m_window->trayIconActivated(QSystemTrayIcon::Context);
    QVERIFY(!m_window->isVisible()); // queued
    // The restore was queued, so it happens only once events are processed.
    QCoreApplication::processEvents();
    QCOMPARE(m_window->isVisible(), restored);
    if (restored)
        QVERIFY(!m_window->windowState().testFlag(Qt::WindowMinimized));
    // What the scene was told about the mouse stays.
    QCOMPARE(view->isDeviceConnected(), connected);
}

void tst_Shell::removalLeavesTheWindowUsable()
{
    myQQuickView *view = m_window->controller()->view();
    // Enabled first, so the check below shows that a removal does not disable the view.
    view->setEnabled(true);
    // Emitted from the test's own thread, yet the scene still changes only after QTRY_ spins the
    // event loop.
    emit m_window->deviceLink().deviceRemoved();
    // Handed over from the listener's thread: queued.
    QTRY_COMPARE(scene()->property("deviceConnected"), QVariant(false));
    QVERIFY(view->isEnabled());
}

void tst_Shell::deviceChangesRestartOneTimer()
{
    QTimer &timer = m_window->deviceCheckTimer();
    // The single-shot timer stays idle until a device change arrives.
    QVERIFY(!timer.isActive());
    m_window->deviceChanged();
    QVERIFY(timer.isActive());
    // 300 ms into the 2048 ms interval a second change must restart the same timer; more than 1948
    // ms remaining shows that the count began again.
    QTest::qWait(300);
    m_window->deviceChanged();
    // Restarted: the full interval counts again from the last message.
    QVERIFY(timer.remainingTime() > 2048 - 100);
}

void tst_Shell::quitFromTrayMenuEndsTheLoopWithZero()
{
    QAction *quit = m_window->trayIcon()->contextMenu()->actions().at(1);
    // Triggers Quit once the event loop is running, so exec returns the code the shell quits with.
    QTimer::singleShot(0, quit, &QAction::trigger);
    QCOMPARE(QApplication::exec(), 0);
    // Quitting also stops the device link's listener.
    QVERIFY(!m_window->deviceLink().isListening());
}

void tst_Shell::messageBoxShowsPlainText()
{
    // Another process's text, with markup that rich text would act on.
    const QString text = QStringLiteral("<img src='file:///etc/hostname'><b>bold</b>");
    QString shown;
    // Starts as AutoText, so the check fails unless a box actually reported PlainText.
    Qt::TextFormat format = Qt::AutoText;
    QTimer closer;
    // Every 20 ms, looks for a visible box, records its text and format, and accepts it so
    // showMessageBox can return.
    connect(&closer, &QTimer::timeout, this, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (box && box->isVisible()) {
                shown = box->text();
                format = box->textFormat();
                box->accept();
            }
        }
    });
    closer.start(20);
    // Blocks until the closer has accepted the box.
    m_window->showMessageBox(text);
    QTRY_COMPARE(shown, text);
    QCOMPARE(format, Qt::PlainText);
}

// Requests that arrive while a box is open wait their turn; beyond a short
// queue they are dropped. Nested modal boxes, one per request, ran the
// stack out under a flood.
void tst_Shell::messageBoxesOneAtATime()
{
    QTemporaryDir dir;
    // A socket path inside a fresh temporary directory keeps runs from colliding.
    m_window->listenForMessageBoxes(dir.filePath("msgbox.sock"));
    constexpr int sent = 20;
    QStringList shown;
    // The most message boxes seen visible in any one poll; the test requires 1.
    int mostOpen = 0;
    QList<QLocalSocket *> senders;
    QElapsedTimer sinceSent;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, this, [&] {
        QList<QMessageBox *> open;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                open << box;
        mostOpen = qMax(mostOpen, int(open.size()));
        if (open.isEmpty())
            return;
        if (senders.isEmpty()) {
            // The first box is up: another process floods the channel.
            for (int n = 0; n < sent; ++n) {
                auto *sender = new QLocalSocket(this);
                sender->connectToServer(dir.filePath("msgbox.sock"));
                // Each request uses its own connection and is framed by MessageBoxChannel::encode.
                sender->write(MessageBoxChannel::encode(QStringLiteral("request %1").arg(n)));
                sender->flush();
                senders << sender;
            }
            sinceSent.start();
            return;
        }
        // Half a second lets the shell read all twenty requests while the first box is still open,
        // so queueing and dropping happen under load.
        if (sinceSent.elapsed() < 500)
            return;
        // Accepting a box lets the shell show the next queued request, which a later poll then
        // records.
        for (QMessageBox *box : open) {
            shown << box->text();
            box->accept();
        }
    });
    watcher.start(20);
    // The flood must make the shell warn; ignoreMessage fails the test if no such warning comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Message-box requests arrive faster"));
    // Returns only after the first box and every queued box have been closed, so the checks below
    // see the final counts.
    m_window->showMessageBox(QStringLiteral("first"));

    QCOMPARE(mostOpen, 1);
    // The first box plus a full queue: of the 20 requests sent, all beyond maxPendingMessageBoxes
    // were dropped.
    QCOMPARE(shown.size(), 1 + Widget::maxPendingMessageBoxes);
    QCOMPARE(shown.takeFirst(), QStringLiteral("first"));
    // removeDuplicates returning 0 means no request was shown twice.
    QCOMPARE(shown.removeDuplicates(), 0);
    for (const QString &text : shown)
        QVERIFY2(text.startsWith("request "), qPrintable(text));
    // The senders are children of the test object, which outlives this test, so they are deleted
    // here.
    qDeleteAll(senders);
}

QTEST_MAIN(tst_Shell)
#include "tst_shell.moc"
