#include "support/profilescreen.h"
#include "support/simrun.h"

#include <QProcess>
#include <QtTest>

// The help menu's entry in the real program under Xvfb: with a program that
// opens pages on the PATH the shipped page goes to it; without one the
// program shows the page in a window of its own, titled in the scene's
// language, instead of doing nothing.
using namespace profilescreen;

class tst_HelpWindow : public QObject
{
    Q_OBJECT

    static constexpr QPoint helpButton{928, 24};
    static constexpr QPoint helpMenuEntry{624, 42};

private slots:
    void initTestCase();
    void helpEntry_data();
    void helpEntry();

private:
    // The visible window titled `title`, or empty. Titles are compared as the
    // window manager shows them (_NET_WM_NAME, UTF-8): xdotool matches only
    // the Latin-1 name, which a Chinese title is not.
    static QString windowTitled(const QString &title)
    {
        QString found;
        for (const QString &window : ProgramCopy::xdotool({"search", "--onlyvisible", "--name", "."}).split('\n')) {
            QProcess xprop;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("LC_ALL", "C.UTF-8");
            xprop.setProcessEnvironment(env);
            xprop.start("xprop", {"-id", window, "_NET_WM_NAME"});
            xprop.waitForFinished(5000);
            if (QString::fromUtf8(xprop.readAllStandardOutput()).trimmed().endsWith(" = \"" + title + "\"")) {
                if (!found.isEmpty())
                    return QStringLiteral("more than one");
                found = window;
            }
        }
        return found;
    }
    static QString waitWindowTitled(const QString &title)
    {
        QElapsedTimer clock;
        clock.start();
        QString window;
        while ((window = windowTitled(title)).isEmpty() && clock.elapsed() < 8000)
            QThread::msleep(100);
        return window;
    }
    // The PATH without any folder that holds a program the toolkit would
    // take to open pages.
    static QString pathWithoutLaunchers()
    {
        QStringList kept;
        const QStringList launchers{"xdg-open", "gio", "gnome-open", "kfmclient", "google-chrome", "firefox",
                                    "mozilla", "opera"};
        for (const QString &folder : qEnvironmentVariable("PATH").split(':', Qt::SkipEmptyParts)) {
            const bool holdsOne = std::any_of(launchers.begin(), launchers.end(), [&](const QString &name) {
                return QFileInfo(QDir(folder).filePath(name)).isExecutable();
            });
            if (!holdsOne)
                kept << folder;
        }
        return kept.join(':');
    }
};

void tst_HelpWindow::initTestCase()
{
    if (const char *why = SimRun::unavailable())
        QSKIP(why);
}

void tst_HelpWindow::helpEntry_data()
{
    QTest::addColumn<bool>("launcher");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("title");
    QTest::newRow("xdg-open present") << true << "C.UTF-8" << "";
    QTest::newRow("no launcher, English") << false << "C.UTF-8" << "Help";
    QTest::newRow("no launcher, Chinese") << false << "zh_CN.UTF-8" << "帮助";
}

void tst_HelpWindow::helpEntry()
{
    QFETCH(bool, launcher);
    QFETCH(QString, lang);
    QFETCH(QString, title);

    SimRun run;
    // A stand-in for xdg-open that notes what it was asked to open.
    const QString bin = run.work.filePath("bin");
    const QString opened = run.work.filePath("opened.txt");
    QDir().mkpath(bin);
    QProcessEnvironment env;
    QString path = pathWithoutLaunchers();
    if (launcher) {
        QFile script(bin + "/xdg-open");
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(opened).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        path = bin + ':' + path;
    }
    env.insert("PATH", path);
    env.insert("LANG", lang);
    env.insert("BROWSER", "");
    env.insert("DEFAULT_BROWSER", "");
    run.start("[mouse0]\nfamily=553\n", env);
    if (QTest::currentTestFailed())
        return;
    const QString window = run.connectedWindow();
    QVERIFY2(!window.isEmpty(), run.log.constData());
    QTest::qWait(300);

    click(window, helpButton);
    click(window, helpMenuEntry);
    const QString page = QFileInfo(run.copy.path("modules/help/index.html")).canonicalFilePath();
    if (launcher) {
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(opened), 5000);
        QFile file(opened);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()).trimmed(), QUrl::fromLocalFile(page).toString());
        QVERIFY(!run.log.contains("help shown in the program's window"));
        return;
    }
    const QString helpWindow = waitWindowTitled(title);
    QVERIFY2(!helpWindow.isEmpty(), run.log.constData());
    QVERIFY2(run.waitForLog("help shown in the program's window", 1, 2000), run.log.constData());
    // The page itself, not an empty window: headings in the page's blue on
    // its light background.
    QTest::qWait(300);
    const QImage shot = grab(helpWindow);
    QVERIFY(!shot.isNull());
    QVERIFY(pixelsOf(shot, shot.rect(), QColor("#fafafa")) > shot.width() * shot.height() / 2);
    QVERIFY(pixelsOf(shot, shot.rect(), QColor("#09347f")) > 50);
    // A second ask brings the same window back instead of another (moved
    // aside first, off the help button).
    ProgramCopy::xdotool({"windowmove", helpWindow, "1200", "700"});
    QTest::qWait(300);
    click(window, helpButton);
    click(window, helpMenuEntry);
    QVERIFY2(run.waitForLog("help shown in the program's window", 2, 3000), run.log.constData());
    QCOMPARE(windowTitled(title), helpWindow);
}

QTEST_MAIN(tst_HelpWindow)
#include "tst_helpwindow.moc"
