#pragma once

#include <QString>

class QWidget;

// File dialogs over the program's window. The host window's style sheet
// makes every widget below it transparent, which would leave a dialog
// parented there unreadable; so the dialog gets no parent widget and is tied
// to the owner's window as its transient, modal child instead.
namespace filedialogs {

// Where the dialogs start: the user's desktop folder, or the home folder
// where there is none.
QString startFolder();

// The chosen file, or empty when cancelled.
QString askOpenFile(QWidget *owner, const QString &caption, const QString &folder, const QString &filter);
// A name typed without a suffix gets defaultSuffix.
QString askSaveFile(QWidget *owner, const QString &caption, const QString &folder, const QString &filter,
                    const QString &defaultSuffix);

}
