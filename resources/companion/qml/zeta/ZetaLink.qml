import QtQuick 2.15

ZetaLinkView {
    id: link
    signal clicked(int page, string file, int wizardMode, int meaning)
    onActivated: {
        console.log("Clicked button - page: " + pPage + ", File: " + pFile)
        clicked(pPage, pFile, pWizardMode, pMeaning)
    }
}
