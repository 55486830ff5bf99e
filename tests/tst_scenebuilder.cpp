#include "view/scenebuilder.h"

#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

// The main screen is built behind the start-up scene; its first calls reach it
// once it is built and the start-up scene has the main screen's pictures
// ready, so that it never shows without them, and never wait for them for good.
class tst_SceneBuilder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void firstCallsWaitForThePictures_data();
    void firstCallsWaitForThePictures();

private:
    QUrl write(const QString &name, const QString &text);
    QTemporaryDir m_dir;
};

namespace {

constexpr char kMainScene[] = R"(import QtQuick
Item {
    property string language
    property var calls: []
    function initUI() { calls = calls.concat(["initUI"]) }
}
)";

// What the pictures do: nothing to wait for, ready as the build starts,
// ready only when the test says so, never ready.
enum class Pictures { None, ReadyAtOnce, ReadyLater, NeverReady };

QString startupScene(Pictures pictures)
{
    QString text = QStringLiteral(R"(import QtQuick
Item {
    property string language
    property Item mainScene: null
    property bool building: false
)");
    if (pictures == Pictures::ReadyAtOnce)
        text += QStringLiteral("    readonly property bool picturesReady: building\n");
    else if (pictures != Pictures::None)
        text += QStringLiteral("    property bool picturesReady: false\n");
    return text + QStringLiteral("}\n");
}

QStringList callsOf(const QQuickItem *startup)
{
    const auto *main = startup->property("mainScene").value<QQuickItem *>();
    return main ? main->property("calls").toStringList() : QStringList();
}

}

void tst_SceneBuilder::initTestCase()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QVERIFY(m_dir.isValid());
}

QUrl tst_SceneBuilder::write(const QString &name, const QString &text)
{
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        return {};
    return QUrl::fromLocalFile(file.fileName());
}

void tst_SceneBuilder::firstCallsWaitForThePictures_data()
{
    QTest::addColumn<Pictures>("pictures");
    QTest::addColumn<bool>("waitsAfterTheBuild");
    QTest::newRow("start-up scene without pictures") << Pictures::None << false;
    QTest::newRow("pictures ready before the build ends") << Pictures::ReadyAtOnce << false;
    QTest::newRow("pictures ready after the build") << Pictures::ReadyLater << true;
    QTest::newRow("pictures never ready") << Pictures::NeverReady << true;
}

void tst_SceneBuilder::firstCallsWaitForThePictures()
{
    QFETCH(Pictures, pictures);
    QFETCH(bool, waitsAfterTheBuild);
    const QUrl startupUrl = write(QStringLiteral("Startup%1.qml").arg(int(pictures)), startupScene(pictures));
    const QUrl mainUrl = write(QStringLiteral("Main.qml"), QString::fromLatin1(kMainScene));
    QVERIFY(!startupUrl.isEmpty() && !mainUrl.isEmpty());

    // Never shown, the view starts the build with the first call.
    QQuickWidget view;
    auto *builder = new SceneBuilder(&view);
    builder->load(startupUrl, mainUrl, {});
    auto *startup = view.rootObject();
    QVERIFY(startup);
    builder->callQueued(scenecontract::initUI, {});
    QTRY_VERIFY(startup->property("mainScene").value<QQuickItem *>());
    QVERIFY(startup->property("building").toBool());

    if (!waitsAfterTheBuild) {
        QTRY_COMPARE(callsOf(startup), QStringList{"initUI"});
        return;
    }
    // Built, and the pictures still loading: the call waits.
    QTest::qWait(100);
    QCOMPARE(callsOf(startup), QStringList());
    if (pictures == Pictures::ReadyLater)
        startup->setProperty("picturesReady", true);
    QTRY_COMPARE_WITH_TIMEOUT(callsOf(startup), QStringList{"initUI"}, 3000);
    // A later call goes straight through, after the first.
    builder->callQueued(scenecontract::initUI, {});
    QTRY_COMPARE(callsOf(startup), (QStringList{"initUI", "initUI"}));
}

QTEST_MAIN(tst_SceneBuilder)
#include "tst_scenebuilder.moc"
