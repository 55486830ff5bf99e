#include "view/helpaddress.h"

#include <QDir>

namespace helpaddress {

QUrl resolve(const QString &configured, const QString &dataFolder)
{
    const QString address = configured.trimmed();
    if (address.isEmpty())
        return QUrl();
    // An absolute path names a local page.
    if (QDir::isAbsolutePath(address))
        return QUrl::fromLocalFile(QDir::cleanPath(address));
    const QUrl url(address, QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty()) {
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            return url.host().isEmpty() ? QUrl() : url;
        // A file URL naming a host would reach out to another machine.
        if (scheme == QLatin1String("file") && url.host().isEmpty() && !url.path().isEmpty())
            return QUrl::fromLocalFile(QDir::cleanPath(url.toLocalFile()));
        return QUrl();
    }
    if (address.contains(QLatin1Char(':')))
        return QUrl(); // something scheme-like that is not a URL
    return QUrl::fromLocalFile(QDir::cleanPath(QDir(dataFolder).absoluteFilePath(address)));
}

}
