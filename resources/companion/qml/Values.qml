import QtQuick 2.15
import QtQuick.Controls 2.15

Rectangle {
    id: root
    width: 300
    height: 300
    color: "white"

    property bool firstLoad: true
    property string themeColor: ""

    signal sensorDropped(int id, int param)
    signal popupMenu(int index)
    signal setFocus()

    DropArea {
        id: rootDrop
        anchors.fill: parent
        keys: ["text/json"]
        onEntered: function(drag) {
            root.color = "#d8d8d8"
            drag.accept(Qt.CopyAction)
        }
        onExited: root.color = "white"
        onDropped: function(drop) {
            root.color = "white"
            var data = JSON.parse(drop.getDataAsString("text/json"))
            if (data.Sensor !== undefined && data.Param !== undefined)
                root.sensorDropped(data.Sensor, data.Param)
        }
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        propagateComposedEvents: true
        onClicked: function(mouse) {
            root.setFocus()
            if (mouse.button === Qt.RightButton)
                root.popupMenu(-1)
        }
    }

    ListView {
        id: list
        model: dataModel
        spacing: 5
        anchors.fill: parent
        anchors.margins: 8
        anchors.rightMargin: 0
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
        add: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 500 } }
        displaced: Transition { NumberAnimation { properties: "x,y"; easing.type: Easing.OutQuad } }
        onCountChanged: {
            if (count > 0) {
                if (root.firstLoad) {
                    hint.visible = false
                    root.firstLoad = false
                } else {
                    fadeOut.start()
                }
            } else {
                fadeOut.stop()
                hint.visible = true
                hint.opacity = 1
            }
        }

        delegate: MouseArea {
            id: delegateArea
            property int visualIndex: index
            width: list.width - 8
            height: row.height + 2
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            drag.target: row
            onReleased: function(mouse) {
                cursorShape = Qt.ArrowCursor
                root.setFocus()
                if (mouse.button === Qt.RightButton)
                    root.popupMenu(index)
            }

            Rectangle {
                id: row
                width: delegateArea.width - 5
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.verticalCenter
                height: Math.max(labelText.height + valueText.height, labelText.height + minText.height + maxText.height)
                border.color: "#d8d8d8"
                border.width: 1
                radius: 5
                color: "white"

                Drag.active: delegateArea.drag.active
                Drag.source: delegateArea
                Drag.hotSpot.x: width / 2
                Drag.hotSpot.y: height / 2
                Drag.keys: ["application/x-values-item"]

                states: State {
                    when: row.Drag.active
                    ParentChange { target: row; parent: root }
                    AnchorChanges { target: row; anchors.horizontalCenter: undefined; anchors.verticalCenter: undefined }
                    PropertyChanges { target: row; opacity: 0.7; color: "#d8d8d8" }
                }

                Text {
                    id: labelText
                    anchors.top: parent.top
                    anchors.left: parent.left
                    text: name + ": " + label
                    font.pointSize: 10
                    leftPadding: 20
                    topPadding: 5
                }
                Text {
                    id: valueText
                    anchors.bottom: parent.bottom
                    anchors.left: parent.left
                    width: parent.width / 2
                    horizontalAlignment: Text.AlignRight
                    text: "<b>" + value + "</b>"
                    font.pointSize: 16
                    fontSizeMode: Text.Fit
                    minimumPointSize: 5
                    topPadding: 2
                    bottomPadding: 5
                }
                Text {
                    id: minText
                    anchors.top: labelText.bottom
                    anchors.right: parent.right
                    text: "Min: " + minimum
                    rightPadding: 10
                    topPadding: 2
                }
                Text {
                    id: maxText
                    anchors.bottom: parent.bottom
                    anchors.right: parent.right
                    text: "Max: " + maximum
                    rightPadding: 10
                    bottomPadding: 5
                }
            }

            DropArea {
                anchors.fill: parent
                anchors.margins: 15
                keys: ["application/x-values-item"]
                enabled: !delegateArea.drag.active && !rootDrop.containsDrag
                onEntered: function(drag) {
                    if (drag.source && drag.source.visualIndex !== undefined)
                        dataModel.move(drag.source.visualIndex, delegateArea.visualIndex)
                }
            }
        }
    }

    Rectangle {
        id: hint
        z: 100
        color: root.themeColor
        border.color: "black"
        height: Math.max(root.height * 0.1, 25)
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        Text {
            anchors.fill: parent
            anchors.margins: 5
            text: qsTr("Drag sensor param here")
            color: "white"
            font.pointSize: 24
            fontSizeMode: Text.Fit
            minimumPointSize: 10
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        NumberAnimation on opacity { id: fadeOut; running: false; to: 0; duration: 200 }
    }
}
