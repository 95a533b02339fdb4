import QtQuick 2.15
import QtQuick.Controls 2.15

// A text kept one character per parameter, from pParam on.
ZetaItem {
    id: box
    signal updateParam(int id, int value)
    largeFontTwo: true
    property var codes: []
    property string textValue: ""
    implicitHeight: Math.max(pHeight, field.implicitHeight)
    height: implicitHeight
    TextField {
        id: field
        objectName: "field"
        anchors.fill: parent
        visible: !box.pReadOnly
        text: box.textValue
        maximumLength: box.pValues
        validator: RegularExpressionValidator { regularExpression: /[\p{L}\p{N}\s|]*/u }
        horizontalAlignment: box.pAlignRight ? Text.AlignRight : Text.AlignLeft
        font.pointSize: box.fontPoints
        font.bold: box.fontBold
        onEditingFinished: box.sendText(text)
    }
    Text {
        objectName: "label"
        anchors.fill: parent
        visible: box.pReadOnly
        text: box.textValue
        horizontalAlignment: box.pAlignRight ? Text.AlignRight : Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        font.pointSize: box.fontPoints
        font.bold: box.fontBold
    }
    function sendText(t) {
        for (var i = 0; i < t.length && i < pValues; i++)
            updateParam(pParam + i, t.charCodeAt(i))
        if (t.length < pValues)
            updateParam(pParam + t.length, 0)
    }
    function updateValue(list) {
        var changed = false
        var c = codes.slice()
        for (var i = 0; i < list.length; i++) {
            var k = list[i]["id"] - pParam
            if (k >= 0 && k < pValues && c[k] !== list[i]["value"]) {
                c[k] = list[i]["value"]
                changed = true
            }
        }
        if (!changed)
            return
        codes = c
        var t = ""
        for (var j = 0; j < pValues; j++) {
            if (codes[j] === undefined || codes[j] === 0)
                break
            t += String.fromCharCode(codes[j])
        }
        textValue = t
    }
}
