import QtQuick 2.15
import QtQuick.Controls 2.15

ZetaItem {
    id: box
    signal updateParam(int id, int value)
    implicitHeight: Math.max(pHeight, 30)
    height: implicitHeight
    function two(n) { return n < 10 ? "0" + n : "" + n }
    function formatTime(v) {
        var s = ""
        if (pAllowHour)
            s += two(Math.floor(v / 3600)) + ":"
        s += two(Math.floor(v / 60) % 60) + ":"
        var sec = (v % 60).toFixed(pDecimals)
        var whole = sec.split(".")[0]
        if (whole.length < 2)
            sec = "0" + sec
        return s + sec
    }
    Rectangle {
        visible: box.pReadOnly
        anchors.fill: parent
        color: "transparent"
        border { width: 1; color: "#88aaaaaa" }
        radius: 2
        Text {
            objectName: "timeText"
            anchors { fill: parent; margins: 4 }
            text: box.formatTime(box.pValue)
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            font.pointSize: box.fontPoints
        }
    }
    SpinBox { anchors.fill: parent; visible: !box.pReadOnly; enabled: false; value: box.pValue; to: 2147483647 }
}
