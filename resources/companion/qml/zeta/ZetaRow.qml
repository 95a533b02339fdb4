import QtQuick 2.15

// A row of components sharing 310 width units.
ZetaItem {
    id: row
    property alias content: content
    height: content.height
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 0.5; color: "transparent" }
            GradientStop { position: 0.8; color: "#77dddddd" }
        }
    }
    Row {
        id: content
        spacing: 2
        onChildrenChanged: row.layoutItems()
        onWidthChanged: row.layoutItems()
    }
    onWidthChanged: layoutItems()
    function layoutItems() {
        var n = content.children.length
        for (var i = 0; i < n; i++) {
            var c = content.children[i]
            if (c.pWidth !== undefined && c.pWidth >= 0) {
                c.width = row.width * c.pWidth / 310 - (n - 1) * 2 / n
                c.anchors.verticalCenter = content.verticalCenter
            }
        }
    }
}
