import QtQuick
import "../basic"

// The row under the macro editor's lists: New and Delete under the names;
// the record button, the repeat count ("Times") and the record-delay box
// ("Delay") under the actions.
Item {
    id: controls

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property Item editor
    property alias repeatField: repeatField
    property alias delayBox: delayBox

    height: 24

    component EditorButton: FlatButton {
        width: 80
    }

    EditorButton {
        objectName: "newButton"
        text: controls.editor.macroEditorLang[2]
        onClicked: controls.editor.newMacro()
    }

    EditorButton {
        objectName: "deleteButton"
        x: 88
        text: controls.editor.macroEditorLang[3]
        onClicked: controls.editor.askDelete()
    }

    EditorButton {
        objectName: "recordButton"
        x: 184
        width: 120
        text: controls.editor.macroEditorLang[controls.editor.isInputting ? 5 : 8]
        restColor: controls.editor.isInputting ? controls.rootItem.colorOrange : controls.rootItem.colorBlue
        onClicked: {
            if (controls.editor.isInputting)
                controls.editor.stopRecording()
            else if (controls.editor.currentMacro >= 0)
                controls.editor.startRecording()
        }
    }

    Text {
        id: timesLabel
        x: 328
        anchors.verticalCenter: parent.verticalCenter
        text: controls.editor.macroEditorLang[6]
        textFormat: Text.PlainText
        font.family: controls.rootItem.fontFamily
        font.pixelSize: controls.rootItem.fontNormalSize
        color: controls.rootItem.fontColor
    }

    Rectangle {
        x: timesLabel.x + timesLabel.implicitWidth + 8
        width: 64
        height: 24
        color: controls.rootItem.colorBlack
        border.color: controls.rootItem.colorGray1
        RectInput {
            id: repeatField
            objectName: "repeatField"
            accessibleName: timesLabel.text
            anchors.fill: parent
            minValue: 0
            maxValue: 65535
            textValue: "1"
            Component.onCompleted: txtInput.maximumLength = 5
            onEndInputSignal: controls.editor.autoSave()
        }
    }

    CheckBox {
        id: delayBox
        objectName: "delayBox"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        textValue: controls.editor.macroEditorLang[9]
    }
}
