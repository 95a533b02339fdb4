import QtQuick 2.15

// Bars of pValues consecutive parameters from pParam.
ZetaItem {
    id: chart
    property var values: []
    implicitHeight: width * pHeight / 310
    height: implicitHeight
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border { width: 1; color: "black" }
    }
    // "X:" or "Y:" followed by a count and that many texts each ended by ";".
    function axisTexts(prefix) {
        var at = pText.indexOf(prefix)
        if (at < 0)
            return []
        var rest = pText.substring(at + 2)
        var n = parseInt(rest.charAt(0))
        if (isNaN(n))
            return []
        rest = rest.substring(2)
        var out = []
        for (var i = 0; i < n; i++) {
            var end = rest.indexOf(";")
            var t = end < 0 ? rest : rest.substring(0, end)
            t = t.replace("$L", (pMin / Math.pow(10, pDecimals)).toFixed(pDecimals))
                 .replace("$H", (pMax / Math.pow(10, pDecimals)).toFixed(pDecimals))
            out.push(t)
            rest = end < 0 ? "" : rest.substring(end + 1)
        }
        return out
    }
    Canvas {
        id: canvas
        anchors.fill: parent
        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            var pw = width - 105, ph = height - 25
            if (chart.pValues > 0 && chart.pMax > chart.pMin) {
                var slot = pw / chart.pValues
                for (var i = 0; i < chart.pValues; i++) {
                    var v = chart.values[i] === undefined ? chart.pMin : chart.values[i]
                    v = Math.min(chart.pMax, Math.max(chart.pMin, v))
                    var h = (v - chart.pMin) * ph / (chart.pMax - chart.pMin)
                    ctx.fillStyle = "red"
                    ctx.strokeStyle = Qt.darker("red", 3)
                    ctx.fillRect(100 + i * slot + 1, 8 + ph - h, slot - 2, h)
                    ctx.strokeRect(100 + i * slot + 1, 8 + ph - h, slot - 2, h)
                }
            }
            ctx.strokeStyle = "#aaa"
            ctx.strokeRect(100, 8, pw, ph)
            ctx.font = "10pt sans-serif"
            ctx.fillStyle = "black"
            var xs = chart.axisTexts("X:")
            for (var x = 0; x < xs.length; x++) {
                var tw = ctx.measureText(xs[x]).width
                var px = x === 0 ? 100 : x === xs.length - 1 ? width - tw : 50 + (width + tw) / 2
                ctx.fillText(xs[x], px, height - 4)
            }
            var ys = chart.axisTexts("Y:")
            ctx.textAlign = "right"
            for (var y = 0; y < ys.length; y++) {
                var py = y === 0 ? 18 : y === ys.length - 1 ? 8 + ph : 8 + ph / 2
                ctx.fillText(ys[y], 95, py)
            }
        }
    }
    function updateValue(list) {
        var any = false
        var v = values.slice()
        for (var i = 0; i < list.length; i++) {
            var k = list[i]["id"] - pParam
            if (k >= 0 && k < pValues) {
                v[k] = list[i]["value"]
                any = true
            }
        }
        if (any) {
            values = v
            canvas.requestPaint()
        }
    }
}
