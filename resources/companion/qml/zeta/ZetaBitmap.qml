import QtQuick 2.15

ZetaItem {
    id: box
    implicitHeight: Math.max(pHeight, image.implicitHeight)
    height: implicitHeight
    Image {
        id: image
        anchors.centerIn: parent
        source: AppPath + "/" + box.pText + (box.pExt !== "" ? "." + box.pExt : "")
        fillMode: Image.Pad
        smooth: true
    }
}
