import QtQuick 2.15

// A channel number with the value of an expression beside it.
ZetaItem {
    id: box
    signal updateParam(int id, int value)
    property int dots: 3
    property var exprValue: pText !== "" && MainWindow ? MainWindow.parseExpr(pText) : 0
    implicitHeight: Math.max(pHeight, left.implicitHeight + 8)
    height: implicitHeight
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border { width: 1; color: "#88aaaaaa" }
        radius: 2
    }
    Text {
        id: left
        objectName: "channelText"
        anchors { left: parent.left; leftMargin: 5; verticalCenter: parent.verticalCenter }
        text: box.pValue > 0 ? qsTr("Ch. ") + box.pValue : box.pValue === 0 ? qsTr("N/A") : ".".repeat(box.dots)
        font.pointSize: box.fontPoints
        font.bold: box.fontBold
    }
    Text {
        objectName: "channelExpr"
        anchors { right: parent.right; rightMargin: 5; verticalCenter: parent.verticalCenter }
        visible: box.pText !== ""
        font.italic: true
        font.pointSize: box.fontPoints
        textFormat: Text.RichText
        text: box.pProportional === 1 ? box.exprValue + "%"
            : box.pProportional !== 0 ? "" + box.exprValue
            : (box.exprValue > 0 ? box.setMark : box.clearedMark)
    }
    // Three dots, none, one, two and again three while the channel is being searched.
    Timer {
        id: dotTimer
        interval: 800
        repeat: true
        running: box.pValue < 0
        onTriggered: box.dots = (box.dots + 1) % 4
    }
    function updateValue(list) {
        var v = reportedValue(list, pParam)
        if (v !== undefined) {
            pValue = v
            if (pText !== "" && MainWindow)
                exprValue = MainWindow.parseExpr(pText)
        }
    }
}
