import QtQuick

// A slider folded into a drop-down: the head shows the page's text, the
// slider slides down out of it. The inner slider's position signals are
// passed on.
//
// Theme: fonts, colours and image addresses are read from the scene's root
// item. By default that is the item with the id mainIten, which the control
// sees through the context it is created in (the ids of the documents that
// create a control stay visible to it, also in compiled QML). A user may hand
// in another root through rootItem.
Item {
    id: control

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null

    property bool isDrop: false
    property string textValue: ""
    property color borderColor: rootItem.colorGray1
    property color bgColor: rootItem.colorGray0
    property color sliderBgColor: bgColor
    property color sliderbarBg: rootItem.colorGray1
    property alias sliderControl: slider
    property int horizontalOffset: 0
    // What a screen reader calls the slider inside (its label).
    property string accessibleName: ""

    signal btnClick()
    signal dragSignal(bool isDrag)
    signal valueChange(int index)

    readonly property int slideDuration: 180

    height: 24

    function closeMenu() {
        openAnimation.stop()
        isDrop = false
        closeAnimation.restart()
    }

    function setValue(ration) {
        slider.setRatioValue(ration)
    }

    function toggle() {
        btnClick()
        if (openAnimation.running || closeAnimation.running)
            return
        if (!isDrop) {
            isDrop = true
            openAnimation.restart()
        } else {
            closeMenu()
        }
    }

    Rectangle {
        id: head
        objectName: "head"
        width: control.width
        height: 24
        color: control.bgColor
        border.color: control.borderColor

        Text {
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: control.horizontalOffset
            text: control.textValue
            textFormat: Text.PlainText
            font.family: control.rootItem.fontFamily
            font.pixelSize: control.rootItem.fontNormalSize
            color: control.rootItem.fontColor
        }

        Image {
            objectName: "arrow"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            source: control.isDrop ? control.rootItem.sourceDropBtnU : control.rootItem.sourceDropBtn
        }

        MouseArea {
            anchors.fill: parent
            onClicked: control.toggle()
        }
    }

    Item {
        objectName: "sliderArea"
        y: 24
        width: control.width
        height: 24
        clip: true

        Rectangle {
            id: content
            objectName: "content"
            width: parent.width
            height: 24
            y: -24
            color: control.sliderBgColor

            SliderButton {
                id: slider
                rootItem: control.rootItem
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                width: control.width - 16
                accessibleName: control.accessibleName
                color: control.sliderbarBg
                onValueChange: (tmpValue) => control.valueChange(tmpValue)
                onDragSignal: (isDrag) => control.dragSignal(isDrag)
            }
        }
    }

    NumberAnimation {
        id: openAnimation
        objectName: "openAnimation"
        target: content
        property: "y"
        from: -24
        to: 0
        duration: control.slideDuration
        easing.type: Easing.OutQuad
    }

    NumberAnimation {
        id: closeAnimation
        objectName: "closeAnimation"
        target: content
        property: "y"
        to: -24
        duration: control.slideDuration
        easing.type: Easing.OutQuad
    }
}
