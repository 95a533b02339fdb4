import QtQuick 2.15

// The look of links and commands: forward ">>" and back "<<" links with their arrows,
// plain links underlined.
ZetaItem {
    id: link
    signal activated()
    property color linkColor: "#ff0000"
    property color disabledColor: "#ff7777"
    property color lineColor: "#77FFaaaa"
    property color hoverLineColor: "#ffff0000"
    property bool hovered: mouse.containsMouse
    readonly property bool forward: pText.indexOf(">>") >= 0
    readonly property bool back: !forward && pText.indexOf("<<") >= 0
    readonly property string shownText: forward ? pText.substring(0, pText.lastIndexOf(">>")).trim()
                                      : back ? pText.substring(pText.indexOf("<<") + 2).trim()
                                      : pText.trim()
    implicitHeight: Math.max(pHeight, textItem.implicitHeight + 8)
    height: implicitHeight

    Image {
        id: backImage
        visible: link.back
        source: "qrc:///Icons/Program/Resources/li-bw2.png"
        anchors { left: parent.left; leftMargin: 5; verticalCenter: parent.verticalCenter }
        opacity: link.hovered ? 1 : 0.5
    }
    Image {
        id: forwardImage
        visible: link.forward
        source: "qrc:///Icons/Program/Resources/li-fw2.png"
        anchors { right: parent.right; rightMargin: 5; verticalCenter: parent.verticalCenter }
        opacity: link.hovered ? 1 : 0.5
    }
    Text {
        id: textItem
        objectName: "linkText"
        anchors { fill: parent; topMargin: 4; bottomMargin: 4
                  leftMargin: link.back ? 30 : 5
                  rightMargin: link.forward && link.pAlignRight ? 30 : 5 }
        text: link.shownText
        color: link.enabled ? link.linkColor : link.disabledColor
        font.pointSize: link.fontPoints
        font.bold: link.fontBold
        font.underline: !link.forward && !link.back && !link.hovered
        horizontalAlignment: link.pAlignRight ? Text.AlignRight : Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    Rectangle {
        visible: (link.forward || link.back) && link.enabled
        anchors { left: textItem.left; right: textItem.right; bottom: parent.bottom; bottomMargin: 2 }
        height: 1
        color: link.hovered ? link.hoverLineColor : link.lineColor
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: link.activated()
    }
}
