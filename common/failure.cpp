// The failure list's meta-object, which gives the scene its names, is
// compiled with this library.
#include "common/failure.h"
