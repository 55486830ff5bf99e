import QtQuick

// The profile page (id profileMain): the list of profiles shared with the top
// drop-down. init() fills it from the stored name list; every entry is the
// name followed by the one digit of its number. Creating, renaming, import
// and export come with the profile page itself.
DialogFrame {
    id: page

    property var profileLang: ["config", "New", "Import", "Delete", "Export", "Standard", "", "", "", "", "", "", "", "", "", "", "", "", "", ""]
    property int profileNo: -1
    property ListModel profileDataModel0: ListModel {}

    signal changeProfile(int tmpProfileNo)

    function init() {
        profileDataModel0.clear()
        if (typeof ui_View === "undefined")
            return
        const texts = ui_View.getNameList(2)
        for (let i = 0; i < texts.length && profileDataModel0.count < 6; ++i) {
            const text = String(texts[i])
            const number = parseInt(text.slice(-1))
            if (text.length < 2 || isNaN(number))
                continue
            profileDataModel0.append({ textValue: text.slice(0, -1), profileNo: number })
        }
        if (profileDataModel0.count > 0)
            profileDataModel0.setProperty(0, "textValue", profileLang[5])
    }

    function profileFocus() {}

    title: profileLang[0]
    width: 415
    height: 300
}
