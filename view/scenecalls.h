#pragma once

#include <QVariant>

class QQuickItem;

// Calls a function of the scene's root item by name, every argument wrapped
// as a QVariant. A missing root or function is not an error: the scene may be
// loading or may not have that page yet.
namespace scenecalls {
void queued(QQuickItem *root, const char *function, const QVariantList &args = {});
void direct(QQuickItem *root, const char *function, const QVariantList &args = {});
}
