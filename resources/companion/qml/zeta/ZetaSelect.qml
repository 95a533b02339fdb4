import QtQuick 2.15
import QtQuick.Controls 2.15

ZetaItem {
    id: box
    signal updateParam(int id, int value)
    implicitHeight: Math.max(pHeight, combo.implicitHeight)
    height: implicitHeight
    function indexOfValue(v) {
        for (var i = 0; i < pKeyValues.length; i++)
            if (pKeyValues[i]["value"] === v)
                return i
        return -1
    }
    ComboBox {
        id: combo
        objectName: "combo"
        anchors.fill: parent
        visible: !box.pReadOnly
        editable: false
        model: box.pKeyValues
        textRole: "text"
        valueRole: "value"
        currentIndex: box.indexOfValue(box.pValue)
        wheelEnabled: false
        font.pointSize: box.fontPoints
        font.bold: box.fontBold
        onActivated: function(index) {
            var v = box.pKeyValues[index]["value"]
            if (v !== box.pValue) {
                box.pValue = v
                box.updateParam(box.pParam, v)
            }
        }
    }
    function updateValue(list) {
        var v = reportedValue(list, pParam)
        if (v !== undefined) {
            pValue = v
            combo.currentIndex = indexOfValue(v)
        }
    }
}
