import QtQuick

// The DPI page of the main screen (id dpiSettingMain): the stored stages of
// the current profile with their colours; currentDPI (from 0) marks the stage
// the mouse uses. Editing and sending come with the DPI page itself.
PanelFrame {
    id: page

    property var dpiSettingLang: ["DPI", "", "", "", ""]
    property bool isSave: false
    property int currentDPI: -1
    property var dpiValues: []
    property var dpiColors: []
    // The stage-count list; the main screen closes it with the other pop-ups.
    property alias dpiSegment: segment

    function init(isSendData, isRecovery) {
        isSave = false
        if (typeof ui_View === "undefined")
            return
        dpiValues = ui_View.getDataList("mouse/dpiValueArray", isRecovery)
        dpiColors = ui_View.getDataList("mouse/dpiColorValue", isRecovery)
    }

    function saveData(isSendData) {
        isSave = false
    }

    function colorOf(stage) {
        if (dpiColors.length < 3 * (stage + 1))
            return rootItem.colorGray1
        return Qt.rgba(dpiColors[3 * stage] / 255, dpiColors[3 * stage + 1] / 255,
                       dpiColors[3 * stage + 2] / 255, 1)
    }

    caption: dpiSettingLang[0]
    height: 40 + 8 * 26 + 8

    QtObject {
        id: segment
        property bool isDrop: false
        function closeMenu() { isDrop = false }
    }

    Column {
        spacing: 2
        Repeater {
            model: page.dpiValues.length
            delegate: Rectangle {
                required property int index
                objectName: "stage" + index
                width: 216
                height: 24
                color: index === page.currentDPI ? page.rootItem.colorOrange : page.rootItem.colorGray0
                Rectangle {
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 12
                    height: 12
                    radius: 6
                    color: page.colorOf(index)
                }
                Text {
                    x: 32
                    anchors.verticalCenter: parent.verticalCenter
                    text: page.dpiValues[index]
                    font.family: page.rootItem.fontFamily
                    font.pixelSize: page.rootItem.fontNormalSize
                    color: page.rootItem.fontColor
                }
            }
        }
    }
}
