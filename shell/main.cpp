#include "shell/datalocation.h"
#include "shell/qtsinglecoreapplication.h"
#include "shell/widget.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

int main(int argc, char *argv[])
{
    // The scene is flat 2D: the software renderer starts faster and smaller.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

    QtSingleCoreApplication app(argc, argv);
    if (app.isRunning()) {
        app.sendMessage(QString(), 5000);
        return 1;
    }

    datalocation::enterDataFolder(QCoreApplication::applicationFilePath());

    int result = 0;
    {
        Widget window;
        QObject::connect(&app, &QtSingleCoreApplication::messageReceived, &window,
                         &Widget::receiveMessage);
        if (!app.socketPath().isEmpty())
            window.listenForMessageBoxes(app.socketPath() + QStringLiteral(".msgbox"));
        window.showNormal();
        window.checkDevice();
        result = QApplication::exec();
    }
    return result;
}
