import QtQuick

// The key function panel of the main screen (id keyMatrixMain): one row per
// programmable button. The main screen reads isSave and calls init and
// modKeys.saveData; the button functions themselves come with the button
// assignment page.
PanelFrame {
    id: page

    property var keyMatrixLang: ["Key ", "Key Function", "", "", ""]
    property int keyCount: 8
    property bool isSave: false
    // The buttons' assignments; saveData stores and sends them.
    property QtObject modKeys: QtObject {
        function saveData() {}
        function checkOneLeftKey() { return false }
    }
    property QtObject modKeys_tmp: QtObject {}

    signal keyEntered(int index)
    signal keyExited(int index)
    signal keyClicked(int index)

    function init(isSendData, isRecovery) {
        isSave = false
    }

    caption: keyMatrixLang[1]
    height: 40 + keyCount * 26 + 8

    Column {
        spacing: 2
        Repeater {
            model: page.keyCount
            delegate: Rectangle {
                required property int index
                width: 216
                height: 24
                color: rowArea.containsMouse ? page.rootItem.colorOrange : page.rootItem.colorGray0
                Text {
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: page.keyMatrixLang[0] + (index + 1)
                    textFormat: Text.PlainText
                    font.family: page.rootItem.fontFamily
                    font.pixelSize: page.rootItem.fontNormalSize
                    color: page.rootItem.fontColor
                }
                MouseArea {
                    id: rowArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onEntered: page.keyEntered(index)
                    onExited: page.keyExited(index)
                    onClicked: page.keyClicked(index)
                }
            }
        }
    }
}
