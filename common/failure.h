#pragma once

#include <QObject>

namespace marlo {
Q_NAMESPACE

// Why a file or device operation did not do what was asked: one list for the
// whole program, so a value means the same wherever it comes from. The scene
// compares the values by name (`import Marlo`, Failure.WriteFailed) and
// shows the text of the translation group "failure" at the value's position
// (modules/qml/pages/FailureTexts.qml), so a new value goes at the end, with
// its text in every translation file.
enum class Failure {
    None,          // done
    Cancelled,     // the user closed the file dialog
    BadName,       // the name cannot be a file name
    NotAMacro,     // the file is not a macro file
    TooLarge,      // the file is larger than the operation reads
    Missing,       // the file does not exist or cannot be read
    Exists,        // the name is taken already
    WriteFailed,   // the file could not be written
    BadSlot,       // no such profile slot
    NotAProfile,   // the file is not a profile file
    DeviceGone,    // the device node does not exist: the mouse was unplugged
    NoPermission,  // the node is there but this user may not open it
    DeviceFailed,  // anything else; may pass (a busy or briefly failing device)
};
Q_ENUM_NS(Failure)

}
