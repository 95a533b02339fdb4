import QtQuick 2.15
import QtQuick.Controls 2.15

// The pages of one bus device: created by the window's page builder, one page per
// description page, stacked as the user walks through them.
Item {
    id: root
    property int percentLoaded: 0
    property bool loading: percentLoaded < 100
    property string statusMsg: ""
    property var pageArray: ({})
    property var componentArray: ({})
    property int currentPage: 0
    property var lastRow: null
    property int rowComponents: 0
    property real rowItemWidth: 310
    property real currentRowWidth: 0
    property var factories: ({})

    readonly property var componentFiles: ["ZetaPage", "ZetaRow", "ZetaLabel", "ZetaLink", "ZetaCommand",
        "ZetaInt", "ZetaSelect", "ZetaChannel", "ZetaText", "ZetaDate", "ZetaTime", "ZetaButton",
        "ZetaBitmap", "ZetaChart"]

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 50
        gradient: Gradient {
            GradientStop { position: 0.0; color: "white" }
            GradientStop { position: 0.5; color: "#eee" }
            GradientStop { position: 1.0; color: "white" }
        }
    }
    Rectangle {
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: 200
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 1.0; color: "#ddd" }
        }
    }

    Rectangle {
        id: menuBar
        objectName: "menuBar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 35
        color: "#22777777"
        enabled: !root.loading && !stack.busy
        Row {
            anchors.fill: parent
            ZetaLink {
                objectName: "importLink"
                width: menuBar.width / 2
                anchors.verticalCenter: parent.verticalCenter
                pText: qsTr("<< Import settings")
                pFont: 1
                enabled: menuBar.enabled
                onClicked: MainWindow.importData()
            }
            ZetaLink {
                objectName: "exportLink"
                width: menuBar.width / 2
                anchors.verticalCenter: parent.verticalCenter
                pText: qsTr("Export settings >>")
                pFont: 1
                pAlignRight: true
                enabled: menuBar.enabled
                onClicked: MainWindow.exportData()
            }
        }
    }

    StackView {
        id: stack
        objectName: "stack"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: menuBar.top }
        focus: true
        enabled: !stack.busy
        Keys.onEscapePressed: {
            if (stack.depth > 1) {
                stack.pop()
                root.currentPage = stack.currentItem ? stack.currentItem.pageNumber : 0
            }
            MainWindow.goBackPage()
        }
    }

    Rectangle {
        id: statusBox
        objectName: "statusBox"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 20; rightMargin: 20; bottomMargin: 70 }
        height: 35
        color: "#884F6CAB"
        border { color: "black"; width: 1 }
        visible: statusAnimation.running
        Text {
            anchors.fill: parent
            anchors.margins: 4
            text: root.statusMsg
            color: "white"
            font.pointSize: 12
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        NumberAnimation on opacity {
            id: statusAnimation
            running: false
            from: 1; to: 0; duration: 3000
            easing.type: Easing.InQuart
            onFinished: root.statusMsg = ""
        }
    }
    onStatusMsgChanged: if (statusMsg !== "") statusAnimation.restart()

    BusyIndicator {
        id: busyIndicator
        objectName: "busy"
        anchors.centerIn: parent
        opacity: 0.6
        running: busyTimer.running
    }
    Timer {
        id: busyTimer
        interval: 600
        repeat: false
        triggeredOnStart: true
    }

    Column {
        objectName: "loadingOverlay"
        anchors.centerIn: parent
        visible: root.loading
        Text { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("Loading"); font.pointSize: 20; color: "#777777" }
        Text { anchors.horizontalCenter: parent.horizontalCenter; text: root.percentLoaded + "%"; font.pointSize: 18; color: "#777777" }
    }

    Component.onCompleted: {
        for (var i = 0; i < componentFiles.length; i++) {
            var c = Qt.createComponent("qrc:///Qml/" + "Qml/" + componentFiles[i] + ".qml")
            if (c.status === Component.Error)
                console.log("Error creating object", c.errorString())
            else
                factories[componentFiles[i]] = c
        }
        MainWindow.paramsReceived.connect(updateVisibility)
    }

    function pageKey(n) { return "ID" + n }

    function currentPageObject() {
        return currentPage > 0 ? pageArray[pageKey(currentPage)] : null
    }

    function addPage(title, number) {
        lastRow = null
        rowComponents = 0
        var key = pageKey(number)
        var created = false
        if (pageArray[key] === undefined) {
            var f = factories["ZetaPage"]
            if (!f)
                return false
            var page = f.createObject(null, { "pTitle": title, "pageNumber": number })
            if (!page)
                return false
            page.contentVisible = Qt.binding(function() { return !root.loading })
            pageArray[key] = page
            componentArray[key] = []
            created = true
        }
        var p = pageArray[key]
        currentPage = number
        var onStack = stack.find(function(item) { return item === p })
        if (onStack)
            stack.pop(p, StackView.Immediate)
        else
            stack.push(p, {}, StackView.Immediate)
        updateVisibility()
        return created
    }

    function addRow(map) {
        var page = currentPageObject()
        if (!page)
            return false
        currentRowWidth = 0
        var f = factories["ZetaRow"]
        var row = f ? f.createObject(page.column, map) : null
        if (!row) {
            rowComponents = 0
            rowItemWidth = 310
            return false
        }
        componentArray[pageKey(currentPage)].push(row)
        rowComponents = map["pItems"] !== undefined ? map["pItems"] : 0
        rowItemWidth = rowComponents > 0 ? 310 / rowComponents : 310
        lastRow = row
        return true
    }

    // Places a component in the row being filled or straight in the page.
    function createComponent(name, map) {
        var page = currentPageObject()
        var f = factories[name]
        if (!page || !f)
            return null
        var parentItem = page.column
        var props = {}
        for (var k in map)
            props[k] = map[k]
        if (rowComponents > 0 && lastRow) {
            var rest = 310 - currentRowWidth
            var w = props["pWidth"] !== undefined ? props["pWidth"] : -1
            if (w < 0)
                w = rowComponents === 1 ? rest : Math.min(rowItemWidth, rest)
            else if (w > rest)
                w = rest
            currentRowWidth += w
            rowComponents--
            if (rowComponents === 0 && 310 - currentRowWidth < 10)
                w += 310 - currentRowWidth
            props["pWidth"] = w
            parentItem = lastRow.content
        }
        var obj = f.createObject(parentItem, props)
        if (!obj)
            return null
        componentArray[pageKey(currentPage)].push(obj)
        return obj
    }

    function addValueEditor(name, map) {
        var obj = createComponent(name, map)
        if (!obj)
            return false
        MainWindow.paramsReceived.connect(obj.updateValue)
        obj.updateParam.connect(function(id, value) { busyTimer.restart(); MainWindow.writeParam(id, value) })
        return true
    }

    function addLabel(map) {
        var obj = createComponent("ZetaLabel", map)
        if (!obj)
            return false
        MainWindow.paramsReceived.connect(obj.updateValue)
        return true
    }
    function addChart(map) {
        var obj = createComponent("ZetaChart", map)
        if (!obj)
            return false
        MainWindow.paramsReceived.connect(obj.updateValue)
        return true
    }
    function addLink(map) {
        var obj = createComponent("ZetaLink", map)
        if (!obj)
            return false
        obj.clicked.connect(MainWindow.goToPage)
        return true
    }
    function addCommand(map) {
        var obj = createComponent("ZetaCommand", map)
        if (!obj)
            return false
        obj.clicked.connect(function(command, value, meaning, page, wizard) {
            MainWindow.executeCommand(command, value, meaning, page, wizard)
        })
        return true
    }
    function addIntbox(map) { return addValueEditor("ZetaInt", map) }
    function addTextbox(map) { return addValueEditor("ZetaText", map) }
    function addSelectbox(map) { return addValueEditor("ZetaSelect", map) }
    function addChannelbox(map) { return addValueEditor("ZetaChannel", map) }
    function addDatebox(map) { return addValueEditor("ZetaDate", map) }
    function addTimebox(map) { return addValueEditor("ZetaTime", map) }
    function addButton(map) {
        var obj = createComponent("ZetaButton", map)
        if (!obj)
            return false
        MainWindow.paramsReceived.connect(obj.updateValue)
        obj.clicked.connect(function(id, bitNo, value) { busyTimer.restart(); MainWindow.writeBit(id, bitNo, value) })
        return true
    }
    function addBitmap(map) { return createComponent("ZetaBitmap", map) !== null }

    function updateVisibility() {
        var list = componentArray[pageKey(currentPage)]
        if (!list)
            return
        for (var i = 0; i < list.length; i++)
            list[i].visible = MainWindow.isComponentVisible(i)
    }
}
