#pragma once

#include <QObject>

class QWidget;
class myQQuickView;
class Hid_Thread;

// Lets the scene move, minimise and hide the frameless host window, and lets
// native code raise the scene's busy guard. Published as "ui_Ctl".
class Ui_Controler : public QObject
{
    Q_OBJECT
public:
    explicit Ui_Controler(QObject *parent = nullptr);

    // Builds the host window: flags, view, scene, context properties, size, title.
    void setupWindow(QWidget *window, Hid_Thread *hid);

    QWidget *window() const { return m_window; }
    myQQuickView *view() const { return m_view; }

public slots:
    void onMinimize();
    void onClose();
    // Relative moves: the scene sends the pointer's offset from where the
    // button went down, x first, then y.
    void onXChanged(int x);
    void onYChanged(int y);
    void setBusy(int busyTime);
    void setBusy();

private:
    QWidget *m_window = nullptr;
    myQQuickView *m_view = nullptr;
};
