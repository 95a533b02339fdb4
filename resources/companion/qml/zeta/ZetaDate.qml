import QtQuick 2.15
import QtQuick.Controls 2.15

ZetaItem {
    id: box
    signal updateParam(int id, int value)
    implicitHeight: Math.max(pHeight, 30)
    height: implicitHeight
    Rectangle {
        visible: box.pReadOnly
        anchors.fill: parent
        color: "transparent"
        border { width: 1; color: "#88aaaaaa" }
        radius: 2
        Text {
            objectName: "dateText"
            anchors { fill: parent; margins: 4 }
            text: MainWindow ? MainWindow.parseDate(box.pValue & 0xffff) : ""
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            font.pointSize: box.fontPoints
        }
    }
    // Dates are shown, not edited.
    SpinBox { anchors.fill: parent; visible: !box.pReadOnly; enabled: false; value: box.pValue; to: 65535 }
}
