import QtQuick 2.15

// Properties every page component receives from the page builder; each component uses
// its own and ignores the rest.
Item {
    id: item
    property int pFont: 0
    property real pWidth: -1
    property int pHeight: 0
    property bool pReadOnly: false
    property int pMeaning: 0
    property int pGroup: 0
    property string pText: ""
    property int pParam: 0
    property int pValue: 0
    property real pFloatValue: 0
    property int pMin: 0
    property int pMax: 0
    property int pDecimals: 0
    property bool pAlignRight: false
    property bool pDynamic: false
    property int pPage: 0
    property string pFile: ""
    property int pWizardMode: -1
    property int pWizard: -1
    property int pCommand: 0
    property var pKeyValues: []
    property int pValueId: 0
    property int pProportional: 1
    property int pBitNo: -1
    property bool pAllowHour: true
    property int pAlign: 0
    property string pExt: ""
    property int pFormat: 0
    property int pValues: 0
    property int pItems: 0
    // Labels and text boxes show font 2 larger than the other components.
    property bool largeFontTwo: false

    readonly property int fontPoints: pFont === 3 ? 9 : (pFont === 2 && largeFontTwo ? 18 : 12)
    readonly property bool fontBold: pFont === 3 || pFont === 1 || (pFont === 2 && largeFontTwo)
    readonly property string setMark: "<font size='5' color='#00aa00'>\u2714</font>"
    readonly property string clearedMark: "<font size='5' color='#ff0000'>\u2718</font>"

    width: parent ? parent.width : 0
    function contentHeight() { return 0 }
    // The reported value of this component's parameter, or undefined.
    function reportedValue(list, id) {
        var found = undefined
        for (var i = 0; i < list.length; i++)
            if (list[i]["id"] === id)
                found = list[i]["value"]
        return found
    }
    function updateValue(list) {
        var v = reportedValue(list, pParam)
        if (v !== undefined)
            pValue = v
    }
}
