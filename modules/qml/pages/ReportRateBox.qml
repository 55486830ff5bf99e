import QtQuick
import "../basic"
import "../basic/values.js" as Values

// The report-rate box of the main screen (id reportRateRect): how often the
// mouse reports, 125 to 1000 Hz, picked from a drop-down list. A pick is
// stored in the profile in use and sent at once.
//
// Theme: read from the scene's root item (the id mainIten), or rootItem.
Rectangle {
    id: box

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property string caption: ""
    property alias list: reportRateLV

    // The list was pressed: the main screen closes its other pop-ups.
    signal opening()

    width: 232
    height: 42
    z: 1 // its list opens over the neighbours below
    color: rootItem.colorBlack

    // Rate code sent for a list index: the report interval in ms.
    function rateCode(index) {
        return [8, 4, 2, 1][index] || 1
    }

    // Shows the stored rate (1000 Hz when none is stored); sends it too
    // when isSendData.
    function init(isSendData) {
        const index = Values.intOr(ui_View.getData("mouse/reportRate", false), 3)
        reportRateLV.currentSelect = index
        if (isSendData)
            ui_View.mouseSetReportRate(rateCode(index))
    }

    Caption {
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        rootItem: box.rootItem
        bold: false
        text: box.caption
    }

    DropDownList {
        id: reportRateLV
        objectName: "reportRateLV"
        rootItem: box.rootItem
        accessibleName: box.caption
        width: 120
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        count: 4
        mdItems: ListModel {
            ListElement { textValue: "125Hz" }
            ListElement { textValue: "250Hz" }
            ListElement { textValue: "500Hz" }
            ListElement { textValue: "1000Hz" }
        }
        onBtnClick: box.opening()
        onValueChange: (index) => {
            ui_View.setData("mouse/reportRate", index)
            ui_View.mouseSetReportRate(box.rateCode(index))
        }
    }
}
