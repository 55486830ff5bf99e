// Runs the scene control tests (tests/qml/tst_*.qml) with the compiled scene
// and its images linked in. The scene renders in software, as in the program.
// Any QML warning during the run fails it: every test file also fails the
// test function in which a warning appears.

#include "view/scenecontract.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQuickTest>

#include <cstdio>

namespace {
int qmlWarnings = 0;
}

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        scenecontract::registerTypes();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        connect(engine, &QQmlEngine::warnings, engine, [](const QList<QQmlError> &warnings) {
            qmlWarnings += int(warnings.size());
        });
    }
};

int main(int argc, char **argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    Setup setup;
    const int failed = quick_test_main_with_setup(argc, argv, "controls", QUICK_TEST_SOURCE_DIR, &setup);
    if (qmlWarnings > 0) {
        std::fprintf(stderr, "FAIL: %d QML warning(s) during the run\n", qmlWarnings);
        return failed > 0 ? failed : 1;
    }
    return failed;
}

#include "tst_controls.moc"
