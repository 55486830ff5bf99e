#include "device/deviceconnected.h"
#include "shell/ui_controler.h"
#include "shell/userevent.h"
#include "shell/widget.h"
#include "support/datafolder.h"
#include "view/myqquickview.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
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
    void titleMissingWithoutConfig();
    void dragMovesByOffset_data();
    void dragMovesByOffset();
    void closeHidesMinimiseMinimises();
    void busyGuardRunsBeforeReturn_data();
    void busyGuardRunsBeforeReturn();
    void startSceneRunsInitThenRun();
    void foreignUserEventsIgnored();
    void restoreOnlyWhileConnected_data();
    void restoreOnlyWhileConnected();
    void deviceChangesRestartOneTimer();
    void quitFromTrayMenuEndsTheLoopWithZero();
    void messageBoxShowsPlainText();

private:
    QQuickItem *scene() const { return m_window->controller()->view()->rootObject(); }

    DataFolder *m_folder = nullptr;
    Widget *m_window = nullptr;
};

void tst_Shell::init()
{
    m_folder = new DataFolder;
    m_folder->write("modules/setting/apConfig.bin", "[common]\nname=Marlo Test\n");
    m_window = new Widget;
    // Past the set-up, a stand-in scene records what the shell asks of it.
    if (QByteArray(QTest::currentTestFunction()) != "windowSetup")
        m_window->controller()->view()->setSource(
            QUrl::fromLocalFile(QStringLiteral(MARLO_SOURCE_DIR "/tests/support/recordingscene.qml")));
}

void tst_Shell::cleanup()
{
    delete m_window;
    delete m_folder;
    marlo::setDeviceConnected(false);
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
    QCOMPARE(view->deviceLink(), &m_window->deviceLink());
    QVERIFY(scene());
    for (const char *name : {"ui_View", "hid", "ui_Ctl"})
        QVERIFY2(view->rootContext()->contextProperty(name).value<QObject *>(), name);
    QCOMPARE(m_window->deviceCheckTimer().interval(), 2048);
    QVERIFY(m_window->deviceCheckTimer().isSingleShot());
    QCOMPARE(m_window->trayIcon()->toolTip(), QStringLiteral("QUILLON MARLO MOUSE K714"));
    const QList<QAction *> actions = m_window->trayIcon()->contextMenu()->actions();
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("Quit (&Q)"));
}

void tst_Shell::titleMissingWithoutConfig()
{
    DataFolder empty;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Tray icon file missing"));
    Widget window;
    QCOMPARE(window.windowTitle(), QString());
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
    m_window->controller()->onXChanged(dx);
    QCOMPARE(m_window->pos(), start + QPoint(dx, 0));
    m_window->controller()->onYChanged(dy);
    QCOMPARE(m_window->pos(), start + QPoint(dx, dy));
}

void tst_Shell::closeHidesMinimiseMinimises()
{
    m_window->showNormal();
    m_window->controller()->onMinimize();
    QVERIFY(m_window->windowState().testFlag(Qt::WindowMinimized));
    m_window->controller()->onClose();
    QVERIFY(!m_window->isVisible());
}

void tst_Shell::busyGuardRunsBeforeReturn_data()
{
    QTest::addColumn<int>("busyTime");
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
    if (busyTime <= 0)
        QTRY_VERIFY(controller->view()->isEnabled());
}

void tst_Shell::startSceneRunsInitThenRun()
{
    m_window->startScene();
    // Both are queued: nothing has run yet.
    QCOMPARE(scene()->property("initCount").toInt(), 0);
    QCOMPARE(scene()->property("runCount").toInt(), 0);
    QTRY_COMPARE(scene()->property("runCount").toInt(), 1);
    QCOMPARE(scene()->property("initCount").toInt(), 1);
    QVERIFY(scene()->isVisible());
}

void tst_Shell::foreignUserEventsIgnored()
{
    QCoreApplication::postEvent(m_window, new UserEvent(2176));
    QCoreApplication::postEvent(m_window, new QEvent(QEvent::Type(QEvent::User + 1)));
    QCoreApplication::processEvents();
    QCOMPARE(scene()->property("runCount").toInt(), 0);
    QCoreApplication::postEvent(m_window, new UserEvent(UserEvent::runScene));
    QTRY_COMPARE(scene()->property("runCount").toInt(), 1);
}

void tst_Shell::restoreOnlyWhileConnected_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("restored");
    QTest::newRow("second start, connected") << "message" << true << true;
    QTest::newRow("second start, no device") << "message" << false << false;
    QTest::newRow("tray double-click, connected") << "double" << true << true;
    QTest::newRow("tray double-click, no device") << "double" << false << false;
    QTest::newRow("tray single click, connected") << "single" << true << false;
    QTest::newRow("tray context click, connected") << "context" << true << false;
}

void tst_Shell::restoreOnlyWhileConnected()
{
    QFETCH(QString, source);
    QFETCH(bool, connected);
    QFETCH(bool, restored);

    marlo::setDeviceConnected(connected);
    m_window->showMinimized();
    m_window->controller()->onClose();
    QVERIFY(!m_window->isVisible());
    if (source == "message")
        m_window->receiveMessage(QString());
    else if (source == "double")
        m_window->trayIconActivated(QSystemTrayIcon::DoubleClick);
    else if (source == "single")
        m_window->trayIconActivated(QSystemTrayIcon::Trigger);
    else
        m_window->trayIconActivated(QSystemTrayIcon::Context);
    QVERIFY(!m_window->isVisible()); // queued
    QCoreApplication::processEvents();
    QCOMPARE(m_window->isVisible(), restored);
    if (restored)
        QVERIFY(!m_window->windowState().testFlag(Qt::WindowMinimized));
}

void tst_Shell::deviceChangesRestartOneTimer()
{
    QTimer &timer = m_window->deviceCheckTimer();
    QVERIFY(!timer.isActive());
    m_window->deviceChanged();
    QVERIFY(timer.isActive());
    QTest::qWait(300);
    m_window->deviceChanged();
    // Restarted: the full interval counts again from the last message.
    QVERIFY(timer.remainingTime() > 2048 - 100);
}

void tst_Shell::quitFromTrayMenuEndsTheLoopWithZero()
{
    QAction *quit = m_window->trayIcon()->contextMenu()->actions().at(0);
    QTimer::singleShot(0, quit, &QAction::trigger);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!m_window->deviceLink().isListening());
}

void tst_Shell::messageBoxShowsPlainText()
{
    // Another process's text, with markup that rich text would act on.
    const QString text = QStringLiteral("<img src='file:///etc/hostname'><b>bold</b>");
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    QTimer closer;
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
    m_window->showMessageBox(text);
    QTRY_COMPARE(shown, text);
    QCOMPARE(format, Qt::PlainText);
}

QTEST_MAIN(tst_Shell)
#include "tst_shell.moc"
