import QtQuick
import "../basic"

// The picture of the mouse in the middle of the main screen (id mouseMain):
// the mouse seen from above and, per button, a call-out with a numbered tag.
// A hovered or selected button turns orange; a click on its tag asks the
// main screen to edit it.
Item {
    id: picture

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property int keyCount: 8
    property int selectKey: -1
    property int hoverKey: -1
    // What a screen reader says before a tag's number.
    property string accessibleKeyName: "Key "

    signal btnClick()
    signal keyClicked(int index)

    // Where each button's call-out sits in the window; the tags of buttons
    // 1, 4, 5 and 8 go left of it, the others right.
    readonly property var overlayPositions: [Qt.point(370, 132), Qt.point(562, 132), Qt.point(512, 104),
        Qt.point(360, 316), Qt.point(360, 374), Qt.point(515, 295), Qt.point(515, 335), Qt.point(368, 229)]
    readonly property var tagOnLeft: [true, false, false, true, true, false, false, true]

    width: 1024
    height: 640

    Image {
        x: 390
        y: 113
        source: picture.rootItem.sourceMouseFront
    }

    // The numbered tag of button index, for what is shown beside it.
    function tagItem(index) {
        const button = buttons.itemAt(index)
        return button ? button.tagItem : null
    }

    Repeater {
        id: buttons
        model: Math.max(0, Math.min(8, picture.keyCount))
        delegate: Item {
            id: button
            required property int index
            readonly property Item tagItem: tag
            readonly property bool lit: picture.selectKey === index || picture.hoverKey === index || tag.activeFocus
            objectName: "mouseButton" + index

            Image {
                id: overlay
                x: picture.overlayPositions[button.index].x
                y: picture.overlayPositions[button.index].y
                source: picture.rootItem["sourceMouse" + button.index + (button.lit ? "S" : "")]
            }

            Rectangle {
                id: tag
                objectName: "tag" + button.index
                width: 48
                height: 24
                x: picture.tagOnLeft[button.index] ? overlay.x - width : overlay.x + overlay.width
                y: overlay.y
                radius: 2
                color: button.lit ? picture.rootItem.colorOrange : picture.rootItem.colorGray0
                border.color: button.lit ? picture.rootItem.colorOrange : picture.rootItem.colorGray1

                // Tab stops at each tag; Enter or Space edits its button.
                property bool tabStop: true
                function press() {
                    picture.btnClick()
                    picture.keyClicked(button.index)
                }
                Accessible.role: Accessible.Button
                Accessible.name: picture.accessibleKeyName + (button.index + 1)
                Accessible.onPressAction: press()
                Keys.onReturnPressed: press()
                Keys.onEnterPressed: press()
                Keys.onSpacePressed: press()
                FocusRing {}

                Text {
                    anchors.centerIn: parent
                    text: String(button.index + 1)
                    textFormat: Text.PlainText
                    font.family: picture.rootItem.fontFamily
                    font.pixelSize: picture.rootItem.fontMiddleSize
                    font.bold: true
                    color: picture.rootItem.fontColor
                }

                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    // Not while the mouse is away (see FlatButton).
                    onEntered: {
                        if (button.enabled)
                            picture.hoverKey = button.index
                    }
                    onExited: {
                        if (picture.hoverKey === button.index)
                            picture.hoverKey = -1
                    }
                    onClicked: {
                        picture.btnClick()
                        picture.keyClicked(button.index)
                    }
                }
            }
        }
    }
}
