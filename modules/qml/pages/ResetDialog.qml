import QtQuick
import "../basic"

// The factory-reset question (id factorysure): Cancel or OK. OK, or Enter
// while the question is the topmost, closes it and tells the main screen,
// which resets the profile in use; Escape or Cancel only close it.
DialogFrame {
    id: dialog

    // Title, question, Cancel, OK.
    property var texts: ["Reset", "Reset factory setting", "Cancel", "OK"]

    signal accepted()

    title: texts[0]
    width: 427
    height: 130

    function confirm() {
        close()
        accepted()
    }

    Caption {
        id: question
        x: 14
        rootItem: dialog.rootItem
        text: dialog.texts[1]
    }
    FlatButton {
        objectName: "resetCancel"
        rootItem: dialog.rootItem
        width: 88
        height: 25
        x: resetOk.x - 7 - width
        y: resetOk.y
        text: dialog.texts[2]
        onClicked: dialog.close()
    }
    FlatButton {
        id: resetOk
        objectName: "resetOk"
        rootItem: dialog.rootItem
        width: 88
        height: 25
        x: parent.width - width
        y: question.height + 11
        text: dialog.texts[3]
        onClicked: dialog.confirm()
    }
}
