#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>

class QTextBrowser;
class QWidget;

// The help page in a window of the program, for a desktop without a program
// that opens pages (no xdg-open, no browser). A shipped page is shown as it
// is; a web address is only named, since nothing here can fetch it. One
// window at a time: asking again brings it to the front.
class HelpWindow
{
public:
    ~HelpWindow();
    // Shows url over the owner's window with the title; returns the window.
    QWidget *show(QWidget *owner, const QUrl &url, const QString &title);

private:
    QPointer<QTextBrowser> m_browser;
};
