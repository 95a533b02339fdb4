import QtQuick 2.15
import QtQuick.Controls 2.15

// An integer (or fixed-point) value with limits; read-only it is a framed text.
ZetaItem {
    id: box
    signal updateParam(int id, int value)
    readonly property real scale: Math.pow(10, pDecimals)
    implicitHeight: Math.max(pHeight, spin.implicitHeight)
    height: implicitHeight

    function formatValue(v) {
        return (v / scale).toFixed(pDecimals)
    }

    SpinBox {
        id: spin
        objectName: "spin"
        anchors.fill: parent
        visible: !box.pReadOnly
        from: -32768
        to: 32767
        editable: true
        value: box.pValue
        stepSize: Math.max(1, Math.pow(10, box.pDecimals - 2))
        font.pointSize: box.fontPoints
        font.bold: box.fontBold
        validator: box.pDecimals !== 0 ? decimalValidator : intValidator
        textFromValue: function(value, locale) {
            var t = Number(value / box.scale).toLocaleString(locale, 'f', box.pDecimals)
            return box.pText !== "" ? t + " " + box.pText : t
        }
        valueFromText: function(text, locale) {
            var t = text
            if (box.pText !== "" && t.endsWith(box.pText))
                t = t.substring(0, t.length - box.pText.length)
            t = t.trim()
            var n = Number.fromLocaleString(locale, t)
            if (isNaN(n))
                n = Number(t)
            return isNaN(n) ? box.pValue : Math.round(n * box.scale)
        }
        contentItem: TextInput {
            objectName: "input"
            text: spin.displayText
            font: spin.font
            horizontalAlignment: Qt.AlignRight
            verticalAlignment: Qt.AlignVCenter
            readOnly: !spin.editable
            validator: spin.validator
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            color: {
                var v = spin.valueFromText(text, spin.locale)
                return (v < box.pMin || v > box.pMax) ? "red" : "black"
            }
            onActiveFocusChanged: if (activeFocus) selectAll()
            onEditingFinished: {
                var v = spin.valueFromText(text, spin.locale)
                spin.value = Math.min(box.pMax, Math.max(box.pMin, v))
                text = spin.textFromValue(spin.value, spin.locale)
            }
        }
        onValueChanged: {
            if (value !== box.pValue && value >= box.pMin && value <= box.pMax) {
                box.pValue = value
                box.updateParam(box.pParam, value)
            }
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            onWheel: function(wheel) {
                if (!spin.activeFocus) {
                    wheel.accepted = true
                    return
                }
                var steps = (wheel.modifiers & Qt.ShiftModifier) ? 10 : 1
                var v = spin.value + (wheel.angleDelta.y > 0 ? steps : -steps) * spin.stepSize
                spin.value = Math.min(box.pMax, Math.max(box.pMin, v))
            }
        }
    }
    // The number, then the suffix the box shows.
    RegularExpressionValidator { id: intValidator; regularExpression: /-?[0-9]*( .*)?/ }
    RegularExpressionValidator { id: decimalValidator; regularExpression: /-?[0-9]*([.,][0-9]*)?( .*)?/ }
    Rectangle {
        visible: box.pReadOnly
        anchors.fill: parent
        color: "transparent"
        border { width: 1; color: "#88aaaaaa" }
        radius: 2
        Text {
            objectName: "readOnlyText"
            anchors { fill: parent; margins: 4 }
            text: box.formatValue(box.pValue) + " " + box.pText
            font.pointSize: box.fontPoints
            font.bold: box.fontBold
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
        }
    }
}
