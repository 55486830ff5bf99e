/*
 * Checks the scene contract's names against the compiled scenes, and checks what scenecalls::ask
 * and scenecalls::queued do when a call does not fit the scene. initTestCase builds one engine,
 * publishes the ViewStandIn.qml object and two plain objects under the contract's context names,
 * then creates the main scene once. The per-function rows and the object and property test reuse
 * that scene. The breach rows build their own small scene with a two-parameter take function and
 * check both a direct and a queued call against the row's expected outcome.
 */
#include "view/scenecalls.h"
#include "view/scenecontract.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

using scenecontract::Function;
// Data columns and QFETCH hold their values as QVariant, so Function must be a declared metatype
// before it can be a column type.
Q_DECLARE_METATYPE(Function)

// The names native code reaches in the scene, checked against the real
// compiled scene (main.qml and the start-up scene), created as the scene tests
// create it: with the scene tests' stand-in for the view object under the
// contract's context names. And what a call the scene cannot take does: it is
// not made, and a critical line names it.
class tst_SceneContract : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void mainSceneHasEveryFunction_data();
    void mainSceneHasEveryFunction();
    void scenesHaveTheirObjectsAndProperties();
    void callsTheSceneCannotTakeAreNotMade_data();
    void callsTheSceneCannotTakeAreNotMade();

private:
    QQuickItem *create(const char *url, QObject *owner);

    // Declared before the objects it resolves and the scene it creates, so it is destroyed after
    // them: members are destroyed in reverse order of declaration.
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_viewStandIn;
    // This and m_window carry no properties of their own; they only give their context names
    // something to resolve to while the scenes are created.
    QObject m_deviceLink;
    QObject m_window;
    // Created once in initTestCase with no parent, so this pointer is its only owner; the start-up
    // scene's main-scene property is later pointed at it.
    std::unique_ptr<QQuickItem> m_mainScene;
};

QQuickItem *tst_SceneContract::create(const char *url, QObject *owner)
{
    // The contract's URL is taken as a full URL string, not as a local file path.
    QQmlComponent component(&m_engine, QUrl(QLatin1String(url)));
    QObject *object = component.create(m_engine.rootContext());
    // A scene that does not compile ends the whole run, because every later check would otherwise
    // work on a null item.
    if (!object)
        qFatal("%s: %s", url, qPrintable(component.errorString()));
    // With a null owner the caller takes ownership; with an owner on the caller's stack the scene
    // goes when that owner does.
    object->setParent(owner);
    // Null when the scene's root is not a QQuickItem; callers check for that.
    return qobject_cast<QQuickItem *>(object);
}

void tst_SceneContract::initTestCase()
{
    // This test makes contract breaches on purpose; its own checks say whether
    // each was reported.
    qunsetenv("QT_FATAL_CRITICALS");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // Types must be registered before the first component is created, or the scenes could not
    // resolve them.
    scenecontract::registerTypes();
    QQmlComponent standIn(&m_engine, QUrl::fromLocalFile(QStringLiteral(MARLO_SOURCE_DIR "/tests/qml/ViewStandIn.qml")));
    m_viewStandIn.reset(standIn.create());
    QVERIFY2(m_viewStandIn, qPrintable(standIn.errorString()));
    QQmlContext *context = m_engine.rootContext();
    // Context properties are set before any scene is created, so bindings to them resolve at
    // creation.
    context->setContextProperty(QLatin1String(scenecontract::viewContext), m_viewStandIn.get());
    context->setContextProperty(QLatin1String(scenecontract::deviceLinkContext), &m_deviceLink);
    context->setContextProperty(QLatin1String(scenecontract::windowContext), &m_window);
    // Any warning while the main scene is created below, such as an unresolved name, fails this
    // case.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    m_mainScene.reset(create(scenecontract::mainSceneUrl, nullptr));
    QVERIFY(m_mainScene);
}

void tst_SceneContract::mainSceneHasEveryFunction_data()
{
    QTest::addColumn<Function>("function");
    // One row per contract function, named after it, so a failure names the missing function.
    for (const Function &function : scenecontract::mainSceneFunctions)
        QTest::newRow(function.name) << function;
}

void tst_SceneContract::mainSceneHasEveryFunction()
{
    QFETCH(Function, function);
    QVERIFY2(scenecalls::has(m_mainScene.get(), function),
             qPrintable(QStringLiteral("main.qml lacks %1 with %2 parameter(s)").arg(function.name).arg(function.arity)));
}

void tst_SceneContract::scenesHaveTheirObjectsAndProperties()
{
    QVERIFY(m_mainScene->findChild<QQuickItem *>(QLatin1String(scenecontract::panelsObject)));
    QVERIFY(m_mainScene->metaObject()->indexOfProperty(scenecontract::languageProperty) >= 0);

    QObject owner;
    QQuickItem *startup = create(scenecontract::startupSceneUrl, &owner);
    QVERIFY(startup);
    QVERIFY(startup->metaObject()->indexOfProperty(scenecontract::languageProperty) >= 0);
    // setProperty returns true only for a property the item declares, so this also proves the
    // main-scene property exists.
    QVERIFY(startup->setProperty(scenecontract::mainSceneProperty, QVariant::fromValue(m_mainScene.get())));
    // Once told of the build, it has the main screen's pictures decoded.
    QVERIFY(startup->metaObject()->indexOfProperty(scenecontract::picturesReadyProperty) >= 0);
    QVERIFY(!startup->property(scenecontract::picturesReadyProperty).toBool());
    QVERIFY(startup->setProperty(scenecontract::buildingProperty, true));
    // Decoding may finish after the building flag is set, so the check polls rather than reading
    // once.
    QTRY_VERIFY(startup->property(scenecontract::picturesReadyProperty).toBool());
}

void tst_SceneContract::callsTheSceneCannotTakeAreNotMade_data()
{
    QTest::addColumn<Function>("function");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<bool>("made");

    QTest::newRow("as declared") << Function{"take", 2} << QVariantList{1, 2} << true;
    QTest::newRow("too few arguments") << Function{"take", 2} << QVariantList{1} << false;
    QTest::newRow("function renamed") << Function{"taken", 2} << QVariantList{1, 2} << false;
    // The scene declares take with two parameters, so a call declared with one does not fit even
    // though its one argument matches it.
    QTest::newRow("scene declares other parameters") << Function{"take", 1} << QVariantList{1} << false;
}

void tst_SceneContract::callsTheSceneCannotTakeAreNotMade()
{
    QFETCH(Function, function);
    QFETCH(QVariantList, args);
    QFETCH(bool, made);
#ifndef QT_NO_DEBUG
    if (!made)
        QSKIP("a debug build stops at a broken contract");
#endif

    QQmlComponent component(&m_engine);
    // take appends both arguments and returns the list's length: one call with 1 and 2 returns 2.
    component.setData("import QtQuick\nItem { property var got: []\n"
                      " function take(a, b) { got = got.concat([a, b]); return got.length } }",
                      QUrl());
    std::unique_ptr<QObject> scene(component.create());
    QVERIFY2(scene, qPrintable(component.errorString()));
    const QRegularExpression breach(QStringLiteral("^Scene call %1 not made: ").arg(function.name));
    // Each ignored message is expected exactly once, so it is registered again before the queued
    // call.
    if (!made)
        QTest::ignoreMessage(QtCriticalMsg, breach);
    const QVariant answer = scenecalls::ask(scene.get(), function, args);
    QCOMPARE(answer.isValid(), made);
    if (made)
        QCOMPARE(answer.toInt(), 2);
    if (!made)
        QTest::ignoreMessage(QtCriticalMsg, breach);
    scenecalls::queued(scene.get(), function, args);
    QCoreApplication::processEvents();
    // When both calls are made, got holds 1, 2, 1, 2, which is four entries; when neither is made,
    // it stays empty.
    QCOMPARE(scene->property("got").toList().size(), made ? 4 : 0);
}

QTEST_MAIN(tst_SceneContract)
#include "tst_scenecontract.moc"
