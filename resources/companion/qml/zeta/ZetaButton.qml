import QtQuick 2.15

// A check mark for one bit of a value (or the whole value when no bit is given).
ZetaItem {
    id: box
    signal clicked(int id, int bitNo, bool value)
    readonly property bool isSet: pBitNo < 0 ? pValue !== 0 : ((pValue >> (pBitNo % 32)) & 1) === 1
    implicitHeight: Math.max(pHeight, mark.implicitHeight + 4)
    height: implicitHeight
    Text {
        id: mark
        objectName: "mark"
        anchors.centerIn: parent
        textFormat: Text.RichText
        text: box.isSet ? box.setMark : box.clearedMark
    }
    MouseArea {
        anchors.fill: parent
        enabled: !box.pReadOnly
        onClicked: box.clicked(box.pParam, box.pBitNo, !box.isSet)
    }
}
