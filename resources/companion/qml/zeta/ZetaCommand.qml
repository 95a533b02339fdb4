import QtQuick 2.15

ZetaLinkView {
    signal clicked(int command, int value, int meaning, int page, int wizard)
    linkColor: "#ff7400"
    disabledColor: "#ffb980"
    lineColor: "#77ff7400"
    hoverLineColor: "#ffff7400"
    onActivated: clicked(pCommand, pValue, pMeaning, pPage, pWizard)
}
