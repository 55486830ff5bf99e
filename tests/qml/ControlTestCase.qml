import QtQuick
import QtTest

// Test case for the scene controls: runs once the window is shown and fails
// any test function during which a warning is printed.
TestCase {
    when: windowShown

    function init() {
        failOnWarning(/.?/)
    }

    // A list model with the given texts under the role textValue.
    function textModel(texts) {
        const model = createTemporaryObject(listModelComponent, this)
        for (const t of texts)
            model.append({ textValue: t })
        return model
    }

    // Records the names (and arguments) of signals in the order they come.
    function recorder(object, signalNames) {
        const log = []
        for (const name of signalNames) {
            object[name].connect(function () {
                const args = Array.prototype.slice.call(arguments)
                log.push(args.length ? name + "(" + args.join(",") + ")" : name)
            })
        }
        return log
    }

    Component {
        id: listModelComponent
        ListModel {}
    }
}
