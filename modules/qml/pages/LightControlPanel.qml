import QtQuick

// The lighting page of the main screen (id lightControlMain): the stored
// effect of the current profile. Editing and sending come with the lighting
// page itself.
PanelFrame {
    id: page

    property var lightControlLang: ["Light", "Static", "Breath", "Neon", "OFF", "Speed", "Color", "Brightness", "Twinkling", "Wave", "Gliding", "Finger Moving", "Vertical Flipping", "YO-YO", "Spotlight", "Breath Loop", "", "", "", ""]
    property bool isSave: false
    property int effect: 0
    // The effect list; the main screen closes it with the other pop-ups.
    property alias lightModel: effectList

    function init(isSendData, isRecovery) {
        isSave = false
        if (typeof ui_View === "undefined")
            return
        const light = ui_View.getDataList("mouse/lightValue", isRecovery)
        effect = light.length > 0 ? parseInt(light[0]) || 0 : 0
    }

    function saveData(isSendData, option) {
        isSave = false
    }

    function lightControlFocus() {
        effectList.closeMenu()
    }

    caption: lightControlLang[0]
    height: 40 + 32

    QtObject {
        id: effectList
        property bool isDrop: false
        function closeMenu() { isDrop = false }
    }

    Rectangle {
        width: 216
        height: 24
        color: page.rootItem.colorGray0
        border.color: page.rootItem.colorGray1
        Text {
            anchors.centerIn: parent
            text: page.lightControlLang[1 + Math.max(0, Math.min(3, page.effect))]
            font.family: page.rootItem.fontFamily
            font.pixelSize: page.rootItem.fontNormalSize
            color: page.rootItem.fontColor
        }
    }
}
