#pragma once

#include <QString>
#include <QUrl>

// Where the help menu's entry leads. The configured address is a page that
// ships with the program (a path relative to the data folder, an absolute
// path or a file URL) or a web page (http, https). Any other kind of address
// is refused: it would hand the desktop something to run rather than a page
// to show.
namespace helpaddress {

// The URL to open, or an invalid URL when the address is empty or refused.
QUrl resolve(const QString &configured, const QString &dataFolder);

}
