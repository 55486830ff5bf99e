import QtQuick
import QtTest
import "qrc:/modules/qml/pages"
import "qrc:/modules/qml/pages/MacroCodec.js" as MacroCodec

// The macro block encoder and its length estimate, with the real key names.
Item {
    KeyCodeStrings { id: names }

    ControlTestCase {
        name: "MacroCodec"

        // Actions from their stored texts: "1,A" is A pressed.
        function actions(texts) {
            return texts.map(function (text) {
                return { type: parseInt(text.charAt(0)), info: text.substring(2) }
            })
        }

        function codeOf(name) {
            return names.strTokeycode(name)
        }

        // n key events alternating press and release of A.
        function typing(n) {
            const list = []
            for (let i = 0; i < n; ++i)
                list.push(i % 2 === 0 ? "1,A" : "2,A")
            return list
        }

        function test_deCode_data() {
            return [
                { tag: "press, 100 ms, release", texts: ["1,A", "0,100", "2,A"], repeat: 1,
                  bytes: [0x00, 0x01, 0x0A, 0x04, 0x81, 0x04, 0x00, 0x00] },
                { tag: "no delay is sent as 1", texts: ["1,A", "2,A"], repeat: 1,
                  bytes: [0x00, 0x01, 0x01, 0x04, 0x81, 0x04, 0x00, 0x00] },
                { tag: "a single action", texts: ["1,A"], repeat: 1, bytes: [0x00, 0x01] },
                { tag: "delays then one action", texts: ["0,50", "0,70", "3,MS-L"], repeat: 1,
                  bytes: [0x00, 0x01] },
                { tag: "only delays", texts: ["0,50"], repeat: 2, bytes: [0x00, 0x02] },
                { tag: "nothing", texts: [], repeat: 1, bytes: [0x00, 0x01] },
                { tag: "leading delays are skipped", texts: ["0,500", "1,A", "0,100", "2,A"], repeat: 1,
                  bytes: [0x00, 0x01, 0x0A, 0x04, 0x81, 0x04, 0x00, 0x00] },
                { tag: "delays after the last event are dropped", texts: ["1,A", "2,A", "0,900", "0,5"],
                  repeat: 1, bytes: [0x00, 0x01, 0x01, 0x04, 0x81, 0x04, 0x00, 0x00] },
                { tag: "a first event followed by delays only ends with delay 1", texts: ["1,A", "0,300"],
                  repeat: 1, bytes: [0x00, 0x01, 0x01, 0x04, 0x00, 0x00] },
                { tag: "merged delays", texts: ["1,A", "0,100", "0,150", "2,A"], repeat: 1,
                  bytes: [0x00, 0x01, 0x19, 0x04, 0x81, 0x04, 0x00, 0x00] },
                { tag: "2000 ms in units of 20 ms", texts: ["1,A", "0,2000", "1,B", "2,B"], repeat: 1,
                  bytes: [0x00, 0x01, 0x00, 0x04, 0x00, 0x01, 0x00, 0x64, 0x01, 0x05, 0x81, 0x05, 0x00, 0x00] },
                { tag: "extended delay after a release", texts: ["2,A", "0,2000", "1,B"], repeat: 1,
                  bytes: [0x00, 0x01, 0x80, 0x04, 0x00, 0x01, 0x00, 0x64, 0x01, 0x05, 0x00, 0x00] },
                { tag: "126 units stay short", texts: ["1,A", "0,1260", "2,A"], repeat: 1,
                  bytes: [0x00, 0x01, 0x7E, 0x04, 0x81, 0x04, 0x00, 0x00] },
                { tag: "127 units are extended", texts: ["1,A", "0,1270", "2,A"], repeat: 1,
                  bytes: [0x00, 0x01, 0x00, 0x04, 0x00, 0x01, 0x00, 0x3F, 0x81, 0x04, 0x00, 0x00] },
                { tag: "units of 50 ms", texts: ["1,A", "0,1500000", "2,A"], repeat: 1,
                  bytes: [0x00, 0x01, 0x00, 0x04, 0x00, 0x02, 0x75, 0x30, 0x81, 0x04, 0x00, 0x00] },
                { tag: "units of 100 ms", texts: ["1,A", "0,4000000", "2,A"], repeat: 1,
                  bytes: [0x00, 0x01, 0x00, 0x04, 0x00, 0x03, 0x9C, 0x40, 0x81, 0x04, 0x00, 0x00] },
                { tag: "100 minutes and more are capped", texts: ["1,A", "0,9000000", "2,A"], repeat: 1,
                  bytes: [0x00, 0x01, 0x00, 0x04, 0x00, 0x03, 0xEA, 0x5F, 0x81, 0x04, 0x00, 0x00] },
                { tag: "pressed fraction rounds half up", texts: ["1,A", "0,15", "2,A"], repeat: 1,
                  bytes: [0x00, 0x01, 0x02, 0x04, 0x81, 0x04, 0x00, 0x00] },
                { tag: "released fraction is cut", texts: ["2,A", "0,19", "1,A"], repeat: 1,
                  bytes: [0x00, 0x01, 0x81, 0x04, 0x01, 0x04, 0x00, 0x00] },
                { tag: "a pressed gap under 5 ms is never 0", texts: ["1,A", "0,4", "2,A"], repeat: 1,
                  bytes: [0x00, 0x01, 0x01, 0x04, 0x81, 0x04, 0x00, 0x00] },
                { tag: "a released gap under 10 ms is never 0x80", texts: ["2,A", "0,9", "1,A"], repeat: 1,
                  bytes: [0x00, 0x01, 0x81, 0x04, 0x01, 0x04, 0x00, 0x00] },
                { tag: "mouse buttons", texts: ["3,MS-L", "0,30", "4,MS-L", "3,MS-M", "4,MS-R"], repeat: 1,
                  bytes: [0x00, 0x01, 0x03, 0xF0, 0x81, 0xF0, 0x01, 0xF2, 0x81, 0xF1, 0x00, 0x00] },
                { tag: "name not in the key list", texts: ["1,Nope", "2,Nope"], repeat: 1,
                  bytes: [0x00, 0x01, 0x01, 0x00, 0x81, 0x00, 0x00, 0x00] },
                { tag: "repeat high and low byte", texts: ["1,A", "2,A"], repeat: 258,
                  bytes: [0x01, 0x02, 0x01, 0x04, 0x81, 0x04, 0x00, 0x00] },
                { tag: "repeat beyond 65535 is capped", texts: ["1,A", "2,A"], repeat: 70000,
                  bytes: [0xFF, 0xFF, 0x01, 0x04, 0x81, 0x04, 0x00, 0x00] },
                { tag: "repeat 0", texts: ["1,A", "2,A"], repeat: 0,
                  bytes: [0x00, 0x00, 0x01, 0x04, 0x81, 0x04, 0x00, 0x00] },
                { tag: "repeat not a number", texts: ["1,A", "2,A"], repeat: "often",
                  bytes: [0x00, 0x00, 0x01, 0x04, 0x81, 0x04, 0x00, 0x00] }
            ]
        }

        function test_deCode(data) {
            compare(MacroCodec.deCode(actions(data.texts), data.repeat, codeOf), data.bytes)
        }

        // Lists longer than the block are cut after whole events: the block
        // keeps its end pair and never passes 128 bytes.
        function test_longLists_data() {
            return [
                { tag: "62 events fill the block", events: 62, length: 128, estimate: 128 },
                { tag: "63 events", events: 63, length: 128, estimate: 130 },
                { tag: "200 events", events: 200, length: 128, estimate: 404 },
                { tag: "extended delays between", events: 40, gap: 5000, length: 126, estimate: 240 }
            ]
        }

        function test_longLists(data) {
            let texts = typing(data.events)
            if (data.gap) {
                const spaced = []
                for (const text of texts)
                    spaced.push(text, "0," + data.gap)
                texts = spaced
            }
            const bytes = MacroCodec.deCode(actions(texts), 1, codeOf)
            compare(bytes.length, data.length)
            compare(MacroCodec.recordCount(actions(texts)), data.estimate)
            compare(bytes.slice(-2), [0, 0])
            // The last pair kept carries delay 1, as any last event does.
            const lastDelay = bytes[bytes.length - 4]
            verify(lastDelay === 0x01 || lastDelay === 0x81, lastDelay)
            for (const value of bytes)
                verify(value >= 0 && value <= 255 && value === Math.floor(value), value)
        }

        function test_recordCount_data() {
            return [
                { tag: "nothing", texts: [], count: 2 },
                { tag: "one action", texts: ["1,A"], count: 2 },
                { tag: "delays and one action", texts: ["0,10", "1,A"], count: 2 },
                { tag: "press and release", texts: ["1,A", "2,A"], count: 8 },
                { tag: "press, delay, release", texts: ["1,A", "0,100", "2,A"], count: 8 },
                { tag: "an extended delay adds 4", texts: ["1,A", "0,2000", "2,A"], count: 12 },
                { tag: "delays after the last do not count", texts: ["1,A", "2,A", "0,5000"], count: 8 },
                { tag: "a first event followed by delays", texts: ["1,A", "0,5000"], count: 6 }
            ]
        }

        function test_recordCount(data) {
            const list = actions(data.texts)
            compare(MacroCodec.recordCount(list), data.count)
            // The estimate is the length the encoder produces for lists that fit.
            if (data.count > 2)
                compare(MacroCodec.deCode(list, 1, codeOf).length, data.count)
        }

        function test_parseTexts_data() {
            return [
                { tag: "actions then repeat", texts: ["1,A", "0,100", "2,A", "3"],
                  actions: [{ type: 1, info: "A" }, { type: 0, info: "100" }, { type: 2, info: "A" }], repeat: 3 },
                { tag: "names with commas", texts: ["1,,", "2,,", "1"],
                  actions: [{ type: 1, info: "," }, { type: 2, info: "," }], repeat: 1 },
                { tag: "junk is left out", texts: ["A", "9,X", "12,A", "1,B", "70000"],
                  actions: [{ type: 1, info: "B" }], repeat: 65535 },
                { tag: "an empty file", texts: [], actions: [], repeat: 0 },
                { tag: "repeat only", texts: ["0"], actions: [], repeat: 0 }
            ]
        }

        function test_parseTexts(data) {
            const parsed = MacroCodec.parseTexts(data.texts)
            compare(parsed.actions, data.actions)
            compare(parsed.repeat, data.repeat)
            compare(parsed.actions.map(MacroCodec.actionText), data.actions.map(MacroCodec.actionText))
        }

        function test_keyNames_data() {
            return [
                { tag: "A", code: 0x04, name: "A" },
                { tag: "first backslash wins", code: 0x31, name: "\\" },
                { tag: "right shift", code: 0xE5, name: "RShift" },
                { tag: "middle button", code: 0xF2, name: "MS-M" },
                { tag: "F24", code: 0x73, name: "F24" },
                { tag: "Lang2", code: 0x91, name: "Lang2" }
            ]
        }

        function test_keyNames(data) {
            compare(names.keycodeTostr(data.code), data.name)
            compare(names.strTokeycode(data.name), data.code)
            compare(names.keyCode.length, names.keyCodeStr.length)
            compare(names.keycodeTostr(0x32), "\\")
            compare(names.keycodeTostr(0x74), "")
            compare(names.strTokeycode("nothing"), 0)
        }
    }
}
