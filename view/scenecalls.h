#pragma once

#include "view/scenecontract.h"

#include <QVariant>

class QObject;

// Calls a function of the scene's root item, every argument wrapped as a
// QVariant. A missing root is not an error: the scene may still be loading.
// A root without the function, or a call with another number of arguments
// than the function declares, breaks the scene contract: the call is not
// made, a critical line names it, and a debug build stops there.
namespace scenecalls {

using scenecontract::Function;

// Whether root has the function with exactly its number of parameters.
bool has(const QObject *root, const Function &function);

void queued(QObject *root, const Function &function, const QVariantList &args = {});
void direct(QObject *root, const Function &function, const QVariantList &args = {});
// Calls at once and returns the function's result; a script array or object
// comes back as a list or a map. Invalid when there was no call.
QVariant ask(QObject *root, const Function &function, const QVariantList &args = {});

}
