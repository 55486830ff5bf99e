#include "view/helpwindow.h"

#include <QTextBrowser>
#include <QWindow>

HelpWindow::~HelpWindow()
{
    delete m_browser;
}

QWidget *HelpWindow::show(QWidget *owner, const QUrl &url, const QString &title)
{
    // The host window's style sheet makes every widget below it transparent,
    // so the window has no parent widget; it stays over the owner's window
    // as its transient child.
    if (!m_browser) {
        m_browser = new QTextBrowser;
        m_browser->setAttribute(Qt::WA_DeleteOnClose);
        m_browser->setObjectName(QStringLiteral("helpWindow"));
        // Links within the page move through it; others are not followed.
        m_browser->setOpenLinks(true);
        m_browser->setOpenExternalLinks(false);
        m_browser->resize(760, 600);
        m_browser->setStyleSheet(QStringLiteral("QTextBrowser { background: #fafafa; color: #1a1a1a; }"));
    }
    m_browser->setWindowTitle(title);
    if (url.isLocalFile()) {
        m_browser->setSource(url, QTextDocument::HtmlResource);
    } else {
        const QString address = url.toString().toHtmlEscaped();
        m_browser->setHtml(QStringLiteral("<p style=\"margin: 2em\">%1</p>").arg(address));
    }
    if (owner && owner->window()->windowHandle()) {
        m_browser->winId(); // makes the window handle
        m_browser->windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    m_browser->show();
    m_browser->raise();
    m_browser->activateWindow();
    return m_browser;
}
