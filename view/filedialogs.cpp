/*
 * One routine serves both open and save. It builds a QFileDialog with no parent widget and ties it
 * to the owner's top-level window. It then runs the dialog modally and returns the first chosen
 * file. startFolder picks where the dialogs begin.
 */
#include "view/filedialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>

namespace filedialogs {

namespace {

QString ask(QWidget *owner, const QString &caption, const QString &folder, const QString &filter,
            QFileDialog::AcceptMode mode, const QString &defaultSuffix = QString())
{
    QFileDialog dialog(nullptr, caption, folder, filter);
    dialog.setAcceptMode(mode);
    dialog.setDefaultSuffix(defaultSuffix);
    // Opening needs a file that exists; saving accepts any name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setWindowModality(Qt::ApplicationModal);
    // Without an owner or a native window, the dialog is still application-modal, just not
    // attached to a window.
    if (owner && owner->window()->windowHandle()) {
        // winId forces the native window to be created, so windowHandle() is not null on the next
        // line.
        dialog.winId(); // makes the dialog's window handle
        dialog.windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    // Cancelling or choosing nothing gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

}

QString startFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Falls back to the home folder when the desktop path does not exist.
    return QDir(desktop).exists() ? desktop : QDir::homePath();
}

QString askOpenFile(QWidget *owner, const QString &caption, const QString &folder, const QString &filter)
{
    return ask(owner, caption, folder, filter, QFileDialog::AcceptOpen);
}

QString askSaveFile(QWidget *owner, const QString &caption, const QString &folder, const QString &filter,
                    const QString &defaultSuffix)
{
    return ask(owner, caption, folder, filter, QFileDialog::AcceptSave, defaultSuffix);
}

}
