#include "store/translations.h"
#include "view/scenecontract.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QtTest>

#include <memory>

// What a screen reader is shown of the real main screen: the accessibility
// tree of the scene (main.qml from the program's resources, the shipped
// translation files, stand-ins for the native objects), read through
// QAccessible as AT-SPI reads it. Every control Tab stops at is in the tree
// with a role and a name, in the language of the screen; so is every control
// of the dialogs and menus the table opens.
class tst_AccessibleTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyControlIsNamed_data();
    void everyControlIsNamed();

private:
    // The objects behind the interfaces reachable from `node`.
    static void collect(QAccessibleInterface *node, QSet<QObject *> &seen, int depth = 0)
    {
        if (!node || depth > 64)
            return;
        if (QObject *object = node->object())
            seen.insert(object);
        for (int i = 0; i < node->childCount(); ++i)
            collect(node->child(i), seen, depth + 1);
    }
    // The visible items of the scene that Tab stops at.
    static void stops(QQuickItem *item, QList<QQuickItem *> &found)
    {
        if (!item->isVisible() || !item->isEnabled())
            return;
        if (item->property("tabStop").toBool())
            found << item;
        for (QQuickItem *child : item->childItems())
            stops(child, found);
    }
    static QObject *create(QQmlEngine &engine, const QByteArray &qml, const QUrl &url)
    {
        QQmlComponent component(&engine);
        component.setData(qml, url);
        QObject *object = component.create();
        if (!object)
            qWarning().noquote() << component.errorString();
        return object;
    }
};

void tst_AccessibleTree::initTestCase()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    scenecontract::registerTypes();
}

void tst_AccessibleTree::everyControlIsNamed_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("opened");      // the dialog or menu looked at; empty: the main screen
    QTest::addColumn<int>("least");           // it has at least this many controls
    QTest::addColumn<QStringList>("names");   // among the controls' names

    const QString english = translations::english;
    const QString chinese = translations::chinese;
    QTest::newRow("main screen, English") << english << "" << 31 << QStringList{"Config", "Key 1: Left Key"};
    QTest::newRow("main screen, Chinese") << chinese << "" << 31 << QStringList{"配置", "按键1: 左键"};
    QTest::newRow("system settings, English")
        << english << "systemSettingMain" << 6 << QStringList{"Mouse Speed", "Double Click Speed", "Number of Rows"};
    QTest::newRow("system settings, Chinese")
        << chinese << "systemSettingMain" << 6 << QStringList{"鼠标速度", "双击速度", "一次滚动行数"};
    // Each language by its own name, whatever the screen's language.
    QTest::newRow("help menu, English") << english << "askMenu" << 3 << QStringList{"Help", "English", "中文"};
    QTest::newRow("help menu, Chinese") << chinese << "askMenu" << 3 << QStringList{"帮助", "English", "中文"};
    QTest::newRow("profile page, English") << english << "profileMain" << 5 << QStringList{"Import", "Export"};
    QTest::newRow("reset question, Chinese") << chinese << "factorysure" << 2 << QStringList{"确定", "取消"};
    // The lists of the macro editor and the recoil editor, by their captions.
    QTest::newRow("macro editor, English")
        << english << "macroEditorMain" << 8 << QStringList{"Macro Name", "Action", "Start Record"};
    QTest::newRow("gun editor, English") << english << "gunControlMain" << 6 << QStringList{"Gun: M416"};
    QTest::newRow("button dialog, English")
        << english << "keyAssigmentMain" << 20 << QStringList{"Media Function", "Windows Function", "Shortcut Function"};
}

void tst_AccessibleTree::everyControlIsNamed()
{
    QFETCH(QString, language);
    QFETCH(QString, opened);
    QFETCH(int, least);
    QFETCH(QStringList, names);

    QQmlEngine engine;
    const QUrl here = QUrl::fromLocalFile(QStringLiteral(MARLO_SOURCE_DIR "/tests/qml/"));
    QQmlComponent standIn(&engine, here.resolved(QUrl("ViewStandIn.qml")));
    std::unique_ptr<QObject> view(standIn.create());
    QVERIFY2(view, qPrintable(standIn.errorString()));
    // The shipped texts of the language, as the program hands them to the scene.
    QVariantMap langs;
    for (const char *group : {"main", "keyMatrix", "keyAssigment", "dpiSetting", "lightControl", "macroEditor",
                                 "systemSetting", "gunControl", "profile", "keyCode", "failure", "language", "other"})
        langs.insert(QString::fromLatin1(group), translations::getLangStrings(QString::fromLatin1(group), language, QStringLiteral(MARLO_SOURCE_DIR "/modules/i18n/")));
    view->setProperty("langs", langs);
    QVariantMap global{{"mouse/icType", "553"}, {"mouse/isGun", "true"}, {"mouse/isColorful", "true"},
                       {"mouse/keyCount", "8"}, {"common/language", language}};
    view->setProperty("global", global);
    // Button 1 on the left click, as the factory profile has it.
    view->setProperty("profile", QVariantMap{{"mouseKeyMatrix/0", QStringList{"0", "0", "240", "0"}}});
    std::unique_ptr<QObject> hid(create(engine, "import QtQml\nQtObject { function hid560_02H_SetCurrentProfile(p) {} }",
                                        here.resolved(QUrl("hid.qml"))));
    std::unique_ptr<QObject> controller(create(engine, "import QtQml\nQtObject { function onXChanged(d) {}\n"
                                               "function onYChanged(d) {}\nfunction onMinimize() {}\nfunction onClose() {} }",
                                               here.resolved(QUrl("controller.qml"))));
    engine.rootContext()->setContextProperty("ui_View", view.get());
    engine.rootContext()->setContextProperty("hid", hid.get());
    engine.rootContext()->setContextProperty("ui_Ctl", controller.get());

    QQuickWindow window;
    window.resize(1024, 640);
    QQmlComponent main(&engine, QUrl("qrc:/modules/qml/main.qml"));
    std::unique_ptr<QObject> sceneObject(main.create());
    QVERIFY2(sceneObject, qPrintable(main.errorString()));
    auto *scene = qobject_cast<QQuickItem *>(sceneObject.get());
    scene->setParentItem(window.contentItem());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(QMetaObject::invokeMethod(scene, "initUI"));
    auto *bottomBar = scene->findChild<QQuickItem *>("bottomBar");
    QVERIFY(bottomBar);
    QTRY_VERIFY_WITH_TIMEOUT(bottomBar->isVisible(), 5000);

    QQuickItem *looked = scene;
    if (!opened.isEmpty()) {
        // A page made on demand is made as its button makes it.
        const QHash<QString, const char *> makers{{"systemSettingMain", "systemSetting"},
                                                  {"macroEditorMain", "macroEditor"},
                                                  {"gunControlMain", "gunControl"},
                                                  {"factorysure", "resetDialog"},
                                                  {"askMenu", "helpMenu"}};
        if (const char *maker = makers.value(opened))
            QVERIFY(QMetaObject::invokeMethod(scene, maker));
        looked = scene->findChild<QQuickItem *>(opened);
        QVERIFY2(looked, qPrintable(opened));
        QVERIFY(QMetaObject::invokeMethod(looked, "open"));
        QTRY_VERIFY(looked->isVisible());
    }

    QSet<QObject *> inTree;
    collect(QAccessible::queryAccessibleInterface(&window), inTree);
    QList<QQuickItem *> controls;
    stops(looked, controls);
    QVERIFY2(controls.size() >= least, qPrintable(QString::number(controls.size())));
    QStringList named;
    for (QQuickItem *control : controls) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(control);
        const QString what = control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                             : control->objectName();
        QVERIFY2(node, qPrintable(what));
        QVERIFY2(inTree.contains(control), qPrintable(what + " is not in the tree"));
        QVERIFY2(node->role() != QAccessible::NoRole && node->role() != QAccessible::Client, qPrintable(what));
        const QString name = node->text(QAccessible::Name);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(what + " has no name"));
        named << name;
    }
    for (const QString &name : names)
        QVERIFY2(named.contains(name), qPrintable(name + " is not among: " + named.join(" | ")));
}

QTEST_MAIN(tst_AccessibleTree)
#include "tst_accessibletree.moc"
