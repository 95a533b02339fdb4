import QtQuick 2.15

Rectangle {
    id: root
    width: 300
    height: 300
    color: "white"

    property real min: -1
    property real max: 1
    property real value: 0
    property bool sensorLoaded: false
    property bool firstLoad: true
    property bool autoRange: true
    property string name: ""
    property string unit: ""
    property string themeColor: ""
    property real realMin: -1
    property real realMax: 1
    property real realStep: 0.1
    property int realDecimals: 0

    signal sensorDropped(int id, int param)
    signal popupMenu()
    signal setFocus()

    onValueChanged: computeRange()
    onAutoRangeChanged: computeRange()
    onMinChanged: computeRange()
    onMaxChanged: computeRange()
    onSensorLoadedChanged: {
        if (sensorLoaded) {
            if (firstLoad) {
                hint.visible = false
                firstLoad = false
            } else {
                fadeOut.start()
            }
        } else {
            fadeOut.stop()
            hint.visible = true
            hint.opacity = 1
        }
        scale.requestPaint()
    }

    function computeRange() {
        var start, end
        if (autoRange) {
            if (min < 0 && max >= 0) {
                end = Math.ceil(Math.max(max, -min))
                start = -end
            } else if (max > min) {
                if (unit === "\u00b0") {
                    start = 0
                    end = 360
                } else if (max > 0) {
                    start = 0
                    end = max
                } else {
                    start = min
                    end = 0
                }
            } else {
                return
            }
        } else {
            start = min
            end = max
        }
        var range = Math.max(end - start, 1)
        var step = 0.1
        while (step < range)
            step *= 10
        step /= 10
        realDecimals = step < 0.2 ? 1 : 0
        if (unit !== "\u00b0") {
            end = Math.ceil(end / step) * step
            if (start < 0 && end > 0 && autoRange)
                start = -end
            else
                start = Math.floor(start / step) * step
        }
        realMax = end
        realMin = start
        realStep = step / 10
        scale.requestPaint()
    }

    function needleAngle() {
        if (min === max || realMax === realMin)
            return 0
        var a = (value - realMin) * 260 / (realMax - realMin) - 130
        return Math.max(-130, Math.min(133, a))
    }

    Image {
        id: face
        anchors.fill: parent
        source: "qrc:///Icons/Program/Resources/dial.svg"
        fillMode: Image.PreserveAspectFit
        sourceSize.width: 1024
        sourceSize.height: 1024
        mipmap: true
        antialiasing: true
        property real p: Math.min(paintedWidth, paintedHeight)

        Text {
            id: caption
            width: face.p / 2
            height: face.p / 3
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: -0.015 * face.p
            anchors.verticalCenterOffset: 0.25 * face.p
            text: root.sensorLoaded ? "<b>" + root.name + "</b><p>" + (root.unit === "" ? "" : "[" + root.unit + "]") + "</p>" : ""
            font.pointSize: 10
            fontSizeMode: Text.Fit
            minimumPointSize: 5
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        Canvas {
            id: scale
            anchors.fill: parent
            opacity: 1
            onPaint: {
                var ctx = getContext("2d")
                ctx.reset()
                if (!root.sensorLoaded || root.min === root.max || root.realMax === root.realMin)
                    return
                var P = face.p
                ctx.fillStyle = "white"
                ctx.strokeStyle = Qt.darker("white", 1.6)
                ctx.lineWidth = 1
                var stepAngle = root.realStep * 260 / (root.realMax - root.realMin) * Math.PI / 180
                ctx.translate(width / 2 - 0.01 * P, height / 2 - 0.025 * P)
                ctx.rotate(-40 * Math.PI / 180)
                var ticks = Math.round((root.realMax - root.realMin) / root.realStep)
                for (var i = 0; i <= ticks; i++) {
                    ctx.save()
                    ctx.rotate(i * stepAngle)
                    ctx.translate(-0.4 * P, 0)
                    if (i % 10 === 0) {
                        ctx.fillRect(1, -2, 10, 4)
                        ctx.translate(25, 0)
                        ctx.rotate(-i * stepAngle + 40 * Math.PI / 180)
                        ctx.textAlign = "center"
                        ctx.textBaseline = "middle"
                        ctx.fillText((root.realMin + root.realStep * i).toFixed(root.realDecimals), 0, 0)
                    } else {
                        ctx.fillRect(1, -1, 5, 2)
                    }
                    ctx.restore()
                }
            }
        }

        Image {
            id: needle
            source: "qrc:///Icons/Program/Resources/dial-arrow.svg"
            height: 0.4 * face.p
            fillMode: Image.PreserveAspectFit
            antialiasing: true
            x: (face.width - face.p) / 2 + (0.975 * face.p - width) / 2
            y: (face.height - face.p) / 2 + 0.95 * face.p / 2 - height
            transform: Rotation {
                origin.x: needle.width / 2
                origin.y: needle.height
                angle: root.needleAngle()
                Behavior on angle { SpringAnimation { spring: 1.4; damping: 0.15 } }
            }
        }

        Image {
            id: hub
            source: "qrc:///Icons/Program/Resources/dial-middle.svg"
            height: 0.15 * face.p
            fillMode: Image.PreserveAspectFit
            mipmap: true
            antialiasing: true
            x: (face.width - face.p) / 2 + (0.975 * face.p - width) / 2
            y: (face.height - face.p) / 2 + (0.965 * face.p - height) / 2
        }
    }

    Rectangle {
        id: hint
        z: 100
        color: root.themeColor
        border.color: "black"
        height: Math.max(face.p * 0.1, 25)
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
            minimumPointSize: 8
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        NumberAnimation on opacity { id: fadeOut; running: false; to: 0; duration: 200 }
    }

    DropArea {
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
        onReleased: function(mouse) {
            root.setFocus()
            if (mouse.button === Qt.RightButton)
                root.popupMenu()
            mouse.accepted = false
        }
    }
}
