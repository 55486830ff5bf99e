#include "view/scenecalls.h"

#include <QMetaObject>
#include <QQuickItem>

namespace scenecalls {

namespace {

void call(QQuickItem *root, const char *function, const QVariantList &args,
          Qt::ConnectionType type)
{
    if (!root)
        return;
    // The scene's functions take untyped parameters, which reach QML as QVariant.
    QGenericArgument a[4];
    const int count = qMin<int>(args.size(), 4);
    for (int i = 0; i < count; ++i)
        a[i] = Q_ARG(QVariant, args.at(i));
    QMetaObject::invokeMethod(root, function, type, a[0], a[1], a[2], a[3]);
}

}

void queued(QQuickItem *root, const char *function, const QVariantList &args)
{
    call(root, function, args, Qt::QueuedConnection);
}

void direct(QQuickItem *root, const char *function, const QVariantList &args)
{
    call(root, function, args, Qt::DirectConnection);
}

}
