import QtQuick 2.15

ZetaItem {
    id: label
    largeFontTwo: true
    property string shown: pDynamic && MainWindow ? MainWindow.parseExprLabel(pText) : pText
    implicitHeight: Math.max(pHeight, textItem.implicitHeight + 10)
    height: implicitHeight
    Text {
        id: textItem
        objectName: "labelText"
        anchors.fill: parent
        anchors.margins: 5
        text: label.shown
        font.pointSize: label.fontPoints
        font.bold: label.fontBold
        horizontalAlignment: label.pAlignRight ? Text.AlignRight : Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    function updateValue(list) {
        if (pDynamic && MainWindow)
            shown = MainWindow.parseExprLabel(pText)
    }
}
