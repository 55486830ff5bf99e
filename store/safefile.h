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

// On failure the target is as it was, and a diagnostic line says why.
bool writeWhole(const QString &path, const QByteArray &content);

}
