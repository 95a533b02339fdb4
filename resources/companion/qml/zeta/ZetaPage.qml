import QtQuick 2.15
import QtQuick.Controls 2.15

// One description page: its title over a scrolling column of components.
Item {
    id: page
    property string pTitle: ""
    property int pageNumber: 0
    property bool contentVisible: true
    property alias column: column

    Text {
        id: title
        anchors { left: parent.left; right: parent.right; top: parent.top }
        text: page.pTitle
        color: "black"
        font.pointSize: 24
        font.capitalization: Font.SmallCaps
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
    }
    Rectangle {
        id: line
        anchors { left: parent.left; right: parent.right; top: title.bottom; margins: 5 }
        height: 1
        color: "black"
    }
    ScrollView {
        id: view
        anchors { left: parent.left; right: parent.right; top: line.bottom; bottom: parent.bottom; margins: 5 }
        rightPadding: 15
        clip: true
        visible: page.contentVisible
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn
        Column {
            id: column
            spacing: 4
            width: Math.max(view.contentWidth, view.availableWidth)
        }
    }
}
