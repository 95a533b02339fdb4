import QtQuick 2.15
import Qt5Compat.GraphicalEffects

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
            visible: false

            Item {
                id: turning
                anchors.fill: parent
                rotation: -root.shownRoll
                Item {
                    id: strip
                    width: disc.h
                    height: disc.h * (180 / disc.fov + 1)
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: root.shownPitch * disc.h / disc.fov
                    Rectangle {
                        width: parent.width
                        height: parent.height / 2 + 1
                        y: 1
                        gradient: Gradient {
                            GradientStop { position: 0.5; color: "#004799" }
                            GradientStop { position: 1.0; color: "#4da0fe" }
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: parent.height / 2
                        y: parent.height / 2
                        gradient: Gradient {
                            GradientStop { position: 0.0; color: "#c78038" }
                            GradientStop { position: 0.25; color: "#9f662d" }
                        }
                    }
                    Repeater {
                        model: 51
                        Item {
                            property int pitch: 125 - index * 5
                            width: strip.width
                            height: Math.max(1, 0.01 * disc.h)
                            y: strip.height / 2 - pitch * disc.h / disc.fov - height / 2
                            Rectangle {
                                width: (parent.pitch % 10 === 0 ? 0.40 : 0.25) * disc.h
                                height: parent.height
                                anchors.horizontalCenter: parent.horizontalCenter
                                color: "white"
                            }
                            Text {
                                visible: parent.pitch % 10 === 0 && parent.pitch !== 0
                                text: Math.abs(parent.pitch).toString()
                                color: "white"
                                font.pointSize: Math.max(1, square.f)
                                anchors.verticalCenter: parent.verticalCenter
                                x: parent.width / 2 - 0.20 * disc.h - width - font.pointSize / 2
                            }
                            Text {
                                visible: parent.pitch % 10 === 0 && parent.pitch !== 0
                                text: Math.abs(parent.pitch).toString()
                                color: "white"
                                font.pointSize: Math.max(1, square.f)
                                anchors.verticalCenter: parent.verticalCenter
                                x: parent.width / 2 + 0.20 * disc.h + font.pointSize / 2
                            }
                        }
                    }
                }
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

        Rectangle {
            id: discMask
            width: disc.width
            height: disc.height
            radius: width / 2
            anchors.centerIn: parent
            visible: false
        }

        OpacityMask {
            anchors.fill: disc
            source: disc
            maskSource: discMask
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
