import QtQuick 2.15

Item {
    id: root
    width: 200
    height: 200

    property double rollDeg: 0
    property double pitchDeg: 0

    // What the instrument shows follows the written values with a spring.
    property double shownRoll: rollDeg
    property double shownPitch: pitchDeg
    Behavior on shownRoll { SpringAnimation { spring: 4; damping: 0.37; modulus: 360 } }
    Behavior on shownPitch { SpringAnimation { spring: 4; damping: 0.37 } }

    Item {
        id: square
        property real s: Math.min(root.width, root.height)
        property real f: 0.033 * s
        width: s
        height: s
        anchors.centerIn: parent

        Rectangle {
            anchors.fill: parent
            radius: square.s / 10
            color: "#23303e"
            Image {
                anchors.fill: parent
                anchors.rightMargin: -square.s / 59
                anchors.bottomMargin: -square.s / 20
                source: "qrc:///Icons/Program/Resources/dial.svg"
                fillMode: Image.PreserveAspectFit
                sourceSize.width: width
                antialiasing: true
            }
        }

        Item {
            id: bank
            width: 0.83 * square.s
            height: width
            anchors.centerIn: parent
            Repeater {
                model: 13
                Rectangle {
                    property real len: 0.46 * bank.width
                    width: len
                    height: Math.max(1, len * 0.01)
                    color: "white"
                    x: bank.width / 2 - len
                    y: bank.height / 2 - height / 2
                    transform: Rotation { origin.x: len; origin.y: height / 2; angle: 60 + index * 5 }
                }
            }
            Repeater {
                model: 7
                Rectangle {
                    property real len: 0.5 * bank.width
                    width: len
                    height: Math.max(1, len * 0.02)
                    color: "white"
                    x: bank.width / 2 - len
                    y: bank.height / 2 - height / 2
                    transform: Rotation { origin.x: len; origin.y: height / 2; angle: index * 30 }
                }
            }
            Repeater {
                model: [0, 30, 60]
                Item {
                    property real angle: modelData - (6 * Math.sin(modelData * Math.PI / 180) + 1)
                    property real rad: angle * Math.PI / 180
                    Text {
                        text: (90 - modelData).toString()
                        color: "white"
                        font.pointSize: Math.max(1, 0.9 * square.f)
                        x: bank.width / 2 - bank.width / 2 * Math.cos(parent.rad)
                        y: bank.height / 2 - bank.height / 2 * Math.sin(parent.rad)
                    }
                    Text {
                        text: (90 - modelData).toString()
                        color: "white"
                        font.pointSize: Math.max(1, 0.9 * square.f)
                        x: bank.width / 2 + bank.width / 2 * Math.cos(parent.rad) - width
                        y: bank.height / 2 - bank.height / 2 * Math.sin(parent.rad)
                    }
                }
            }
        }

        Item {
            id: disc
            property real h: 0.71 * square.s
            property real fov: 75
            width: h
            height: h
            anchors.centerIn: parent

            // Sky, ground and the pitch ladder, turned by the roll and moved by the pitch,
            // drawn with a painter clipped to the disc (no shader: the software scene graph
            // draws it as well).
            Canvas {
                id: face
                anchors.fill: parent
                property real roll: root.shownRoll
                property real pitch: root.shownPitch
                onRollChanged: requestPaint()
                onPitchChanged: requestPaint()
                onWidthChanged: requestPaint()
                onHeightChanged: requestPaint()
                onPaint: {
                    var ctx = getContext("2d")
                    ctx.reset()
                    var h = disc.h
                    var perDegree = h / disc.fov
                    var half = h * (180 / disc.fov + 1) / 2
                    ctx.save()
                    ctx.beginPath()
                    ctx.arc(width / 2, height / 2, Math.min(width, height) / 2, 0, 2 * Math.PI)
                    ctx.closePath()
                    ctx.clip()
                    ctx.translate(width / 2, height / 2)
                    ctx.rotate(-roll * Math.PI / 180)
                    ctx.translate(0, pitch * perDegree)

                    var sky = ctx.createLinearGradient(0, -half + 1, 0, 2)
                    sky.addColorStop(0.5, "#004799")
                    sky.addColorStop(1.0, "#4da0fe")
                    ctx.fillStyle = sky
                    ctx.fillRect(-h / 2, -half + 1, h, half + 1)
                    var ground = ctx.createLinearGradient(0, 0, 0, half)
                    ground.addColorStop(0.0, "#c78038")
                    ground.addColorStop(0.25, "#9f662d")
                    ctx.fillStyle = ground
                    ctx.fillRect(-h / 2, 0, h, half)

                    var line = Math.max(1, 0.01 * h)
                    var points = Math.max(1, square.f)
                    ctx.fillStyle = "white"
                    ctx.font = points + "pt \"" + Qt.application.font.family + "\""
                    ctx.textBaseline = "middle"
                    for (var pitchMark = 125; pitchMark >= -125; pitchMark -= 5) {
                        var y = -pitchMark * perDegree
                        var length = (pitchMark % 10 === 0 ? 0.40 : 0.25) * h
                        ctx.fillRect(-length / 2, y - line / 2, length, line)
                        if (pitchMark % 10 === 0 && pitchMark !== 0) {
                            var label = Math.abs(pitchMark).toString()
                            ctx.textAlign = "right"
                            ctx.fillText(label, -0.20 * h - points / 2, y)
                            ctx.textAlign = "left"
                            ctx.fillText(label, 0.20 * h + points / 2, y)
                        }
                    }
                    ctx.restore()
                }
            }

            Item {
                id: turning
                anchors.fill: parent
                rotation: -root.shownRoll
                Canvas {
                    id: pointer
                    width: disc.h / 10
                    height: disc.h / 10
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    onWidthChanged: requestPaint()
                    onPaint: {
                        var ctx = getContext("2d")
                        ctx.reset()
                        var l = width / 10
                        ctx.lineWidth = l
                        ctx.lineJoin = "round"
                        ctx.fillStyle = "red"
                        ctx.strokeStyle = "white"
                        ctx.beginPath()
                        ctx.moveTo(width / 2, l)
                        ctx.lineTo(width - l, height - l)
                        ctx.lineTo(l, height - l)
                        ctx.closePath()
                        ctx.fill()
                        ctx.stroke()
                    }
                }
            }
        }

        Canvas {
            id: shadow
            width: disc.width + 2
            height: disc.height + 2
            anchors.centerIn: parent
            onWidthChanged: requestPaint()
            onPaint: {
                var ctx = getContext("2d")
                ctx.reset()
                var r = Math.min(width, height) / 2
                var g = ctx.createRadialGradient(width / 2, height / 2, 0, width / 2, height / 2, r)
                g.addColorStop(0, "#00000000")
                g.addColorStop(0.960, "#00000000")
                g.addColorStop(1.000, "#FF000000")
                ctx.fillStyle = g
                ctx.beginPath()
                ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI)
                ctx.fill()
            }
        }

        Canvas {
            id: aircraft
            width: 0.75 * disc.h
            height: disc.h / 8
            anchors.horizontalCenter: parent.horizontalCenter
            property real lw: 0.025 * width
            y: square.height / 2 - height / 2 - (lw + 1)
            onWidthChanged: requestPaint()
            onPaint: {
                var ctx = getContext("2d")
                ctx.reset()
                var w = width, h = height, L = lw, l = 1.5 * L
                ctx.lineJoin = "round"
                ctx.lineCap = "round"
                function w_path() {
                    ctx.beginPath()
                    ctx.moveTo(w / 4, l / 2)
                    ctx.lineTo(3 * w / 8, h - l)
                    ctx.lineTo(w / 2, l / 2)
                    ctx.lineTo(5 * w / 8, h - l)
                    ctx.lineTo(3 * w / 4, l / 2)
                }
                function bars() {
                    ctx.beginPath()
                    ctx.moveTo(l / 2, l / 2)
                    ctx.lineTo(w / 3, l / 2)
                    ctx.moveTo(w - l / 2, l / 2)
                    ctx.lineTo(2 * w / 3, l / 2)
                }
                w_path(); ctx.lineWidth = 1.5 * L; ctx.strokeStyle = "black"; ctx.stroke()
                w_path(); ctx.lineWidth = L; ctx.strokeStyle = "white"; ctx.stroke()
                bars(); ctx.lineWidth = 1.5 * L; ctx.strokeStyle = "black"; ctx.stroke()
                bars(); ctx.lineWidth = L; ctx.strokeStyle = "yellow"; ctx.stroke()
            }
        }
    }
}
