import QtQuick
import Marlo

// The one place a failure the view reports (Failure, common/failure.h)
// becomes the text a page shows (id failureTexts): texts holds one text per
// value, in the list's order, replaced by the translation group "failure".
// An empty text says nothing: a cancelled dialog, or a device failure, which
// the tray tells about.
QtObject {
    property var texts: ["", "", "This name cannot be used as a file name.", "This is not a macro file.",
        "The file is larger than 1 MiB.", "The file does not exist or cannot be read.",
        "A macro of this name exists already.", "The file could not be written.", "",
        "This is not a profile file.", "", "", ""]

    function text(failure) {
        const index = Number(failure)
        return index >= 0 && index < texts.length ? String(texts[index]) : ""
    }
}
