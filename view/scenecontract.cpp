/*
 * Registers the marlo enum namespace as the uncreatable Failure type under Marlo 1.0; the static
 * initialiser runs it only once.
 */
#include "view/scenecontract.h"

#include "common/failure.h"

#include <QtQml/qqml.h>

namespace scenecontract {

void registerTypes()
{
    static const bool registered = [] {
        qmlRegisterUncreatableMetaObject(marlo::staticMetaObject, typesUri, 1, 0, "Failure",
                                         QStringLiteral("Failure only names values"));
        return true;
    }();
    Q_UNUSED(registered);
}

}
