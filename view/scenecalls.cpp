/*
 * Checks every scene call against its declared arity and the root's methods before making it, then
 * passes each argument as a QVariant through QMetaObject::invokeMethod. queued, direct and ask all
 * go through call, which returns false without calling when the root is null or breaks reports a
 * mismatch. ask also turns a script value result into a plain variant.
 */
#include "view/scenecalls.h"

#include <QJSValue>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>

// Only warnings and above show by default; a broken contract is logged as critical, so it always
// appears.
Q_LOGGING_CATEGORY(lcSceneContract, "marlo.scene.contract", QtWarningMsg)

namespace scenecalls {

namespace {

// QMetaObject::invokeMethod takes at most this many here; no scene function needs more.
constexpr int maxArgs = 4;

bool breaks(const QObject *root, const Function &function, const QVariantList &args)
{
    QString problem;
    // For example, detectMouse declared with 4 called with 3 arguments fails here; an arity above
    // 4 fails too, since only four argument slots exist.
    if (int(args.size()) != function.arity || function.arity > maxArgs)
        problem = QStringLiteral("called with %1 argument(s), declared with %2")
                      .arg(args.size())
                      .arg(function.arity);
    else if (!has(root, function))
        problem = QStringLiteral("the scene has no such function taking %1 argument(s)").arg(function.arity);
    if (problem.isEmpty())
        return false;
    qCCritical(lcSceneContract).noquote() << "Scene call" << function.name << "not made:" << problem;
    // This only stops debug builds; a release build logs, skips the call and returns true.
    Q_ASSERT_X(false, function.name, "the scene contract is broken");
    return true;
}

bool call(QObject *root, const Function &function, const QVariantList &args,
          Qt::ConnectionType type, QVariant *result)
{
    if (!root || breaks(root, function, args))
        return false;
    // The scene's functions take untyped parameters, which reach QML as QVariant.
    QGenericArgument a[maxArgs];
    for (int i = 0; i < int(args.size()); ++i)
        a[i] = Q_ARG(QVariant, args.at(i));
    if (result)
        return QMetaObject::invokeMethod(root, function.name, type, Q_RETURN_ARG(QVariant, *result),
                                         a[0], a[1], a[2], a[3]);
    return QMetaObject::invokeMethod(root, function.name, type, a[0], a[1], a[2], a[3]);
}

}

bool has(const QObject *root, const Function &function)
{
    if (!root)
        return false;
    const QMetaObject *meta = root->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // Only name and parameter count are compared, not types, so an overload with another count
        // does not match.
        if (method.name() == function.name && method.parameterCount() == function.arity)
            return true;
    }
    return false;
}

void queued(QObject *root, const Function &function, const QVariantList &args)
{
    call(root, function, args, Qt::QueuedConnection, nullptr);
}

void direct(QObject *root, const Function &function, const QVariantList &args)
{
    call(root, function, args, Qt::DirectConnection, nullptr);
}

QVariant ask(QObject *root, const Function &function, const QVariantList &args)
{
    QVariant result;
    if (!call(root, function, args, Qt::DirectConnection, &result))
        return {};
    // A script array or object returns as a QJSValue; toVariant makes it a list or map.
    if (result.metaType() == QMetaType::fromType<QJSValue>())
        result = result.value<QJSValue>().toVariant();
    return result;
}

}
