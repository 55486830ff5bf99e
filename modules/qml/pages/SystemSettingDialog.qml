import QtQuick

// The system settings dialog (id systemSettingMain), opened over the main screen's mask.
DialogFrame {
    id: page

    property var systemSettingLang: ["System Setting", "Mouse Speed", "Double Click Speed", "Slow", "Fast", "Scroll Speed", "Number of Rows", "Scroll one Screen", "", "", "", "", "", "", ""]
    function init(isSendData, isRecovery) {}
    function systemSettingFocus() {}

    title: systemSettingLang[0]
    width: 415
    height: 260
}
