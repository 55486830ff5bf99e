#pragma once

#include <QByteArray>
#include <QString>

// Whole-file reads with a size cap and whole-file writes that never leave a
// half-written file: the content goes to a temporary file beside the target,
// which is renamed over the target only once it is complete.
namespace safefile {

enum class ReadResult { Ok, Missing, TooLarge };

// Reads at most maxBytes; a larger file is not read at all.
ReadResult readCapped(const QString &path, qint64 maxBytes, QByteArray &content);

// Every write and the final rename are checked: on failure the target is as
// it was, a diagnostic line says why, and lastWriteFailure() names the file
// and the reason for the window.
bool writeWhole(const QString &path, const QByteArray &content);

// "path: reason" of this thread's last failed writeWhole() or settings
// store flush; empty after a successful writeWhole().
QString lastWriteFailure();
// Notes a failed write that did not go through writeWhole().
void recordWriteFailure(const QString &path, const QString &reason);

}
