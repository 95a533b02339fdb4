// Main window: the layout of the workspace (central container and floating data windows),
// its storage in "layout.jsn", in files and in the library, and the current library model.
#include "mainwindow.h"

#include "atomicfile.h"
#include "config.h"
#include "dialogloadlayout.h"
#include "dialogsavelayout.h"
#include "jsonutil.h"
#include "screenfit.h"
#include "ui_mainwindow.h"
#include "widgetcontainer.h"
#include "windowpicture.h"

#include "desktop/savefile.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPixmap>

namespace {

// Turns the workspace into a JSON document and back: one central container and any number of
// floating windows, which are found among the application's top-level widgets by this object name.
// The state file, exported files, saved layouts and the layout kept with each model all pass
// through writeLayout and readLayout and differ only in where the bytes are held. Loading replaces
// the workspace piece by piece, and loadModel falls back to the default layout when a stored one
// is refused.
const QString kDataWindow = QStringLiteral("DataWindow");

QString layoutStatePath()
{
    return QDir::toNativeSeparators(Config::configLocation() + QStringLiteral("/layout.jsn"));
}

QString html(const QString& text)
{
    return text.toHtmlEscaped();
}

// The result includes hidden windows and those still waiting for deleteLater, so callers that want
// only the visible ones must filter it.
QList<QMainWindow*> dataWindows()
{
    QList<QMainWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<QMainWindow*>(widget);
        if (window != nullptr && window->objectName() == kDataWindow)
            windows.append(window);
    }
    return windows;
}

}  // namespace

// Writes one root object: "Main-Container" with the central container, then the array "Container"
// with one object per floating window. A window of 640 by 480 at (100, 50) is stored as Width 640,
// Height 480, X 100, Y 50, followed by its "Container-Data". loadJson looks these keys up by the
// same names, so both must change together.
void MainWindow::saveJson(Json& json, bool isExport)
{
    buildAllPendingLeaves();  // the leaves write their own settings, caught up with the hub
    json.openObject();
    json.openObjectVar("Main-Container");
    centralContainer->save(&json, isExport);
    json.closeObjectVar();
    json.openObjectVar("Container");
    json.openArray();
    for (QMainWindow* window : dataWindows()) {
        auto* container = qobject_cast<WidgetContainer*>(window->centralWidget());
        // Data windows are created without delete-on-close, so one the user closed still exists,
        // merely hidden, and must not come back with the layout.
        if (window->isHidden() || container == nullptr)
            continue;
        const QRect geometry = window->geometry();
        json.openObject();
        jsonutil::writeInt(json, "Width", geometry.width());
        jsonutil::writeInt(json, "Height", geometry.height());
        jsonutil::writeInt(json, "X", geometry.x());
        jsonutil::writeInt(json, "Y", geometry.y());
        json.openObjectVar("Container-Data");
        container->save(&json, isExport);
        json.closeObjectVar();
        json.closeObject();
    }
    json.closeArray();
    json.closeObjectVar();
    json.closeObject();
    json.closeFile();
}

// Returns 0 on success, 19 for a document with an error or no root object, 6 for a window entry
// without "Container-Data", or else the code a container's own load gave. The workspace is
// untouched until the root has been checked.
ErrorCode MainWindow::loadJson(Json& json)
{
    Vector<JsonKeyValue*>* root = json.getRoot().getObject();
    if (json.getErrorCode() != 0 || root == nullptr)
        return 19;

    // A document without this key keeps the present central container, but the floating windows
    // are still replaced.
    if (Vector<JsonKeyValue*>* main = Json::findObject("Main-Container", root)) {
        if (QWidget* old = takeCentralWidget()) {
            // Off the hub first: the new log's updates must not reach the leaves that go.
            widgetManager->detachTree(old);
            // takeCentralWidget passes ownership to the caller, so the old tree has to be deleted
            // here. It leaves the window at once and is destroyed later, from the event loop.
            old->setParent(nullptr);
            old->deleteLater();
        }
        centralContainer = new WidgetContainer(this);
        setCentralWidget(centralContainer);
        if (const ErrorCode result = centralContainer->load(main))
            return result;
    }

    for (QMainWindow* window : dataWindows()) {
        widgetManager->detachTree(window);
        // Hiding matters beyond the screen: until the event loop deletes the window it is still
        // found by dataWindows(), and saveJson leaves it out only because it is hidden.
        window->hide();
        window->deleteLater();
    }

    Vector<JsonValue*>* windows = Json::findArray("Container", root);
    // No array is a valid layout, one without floating windows.
    if (windows == nullptr)
        return 0;
    for (int i = 0; i < int(windows->count()); ++i) {
        Vector<JsonKeyValue*>* entry = Json::findObject(i, windows);
        // The first entry that yields no object ends the list without an error; windows built
        // before it stay.
        if (entry == nullptr)
            break;
        auto* window = new QMainWindow(this);
        window->setWindowTitle(tr("Korvan Studio: Data Window"));
        const int* width = Json::findInt("Width", entry);
        const int* height = Json::findInt("Height", entry);
        const int* x = Json::findInt("X", entry);
        const int* y = Json::findInt("Y", entry);
        // The geometry is applied only when all four numbers are there; otherwise the window keeps
        // its default size and place.
        if (width && height && x && y) {
            window->setGeometry(*x, *y, *width, *height);
            screenfit::keepOnScreen(window);  // saved on a screen that is gone, or pushed off
        }
        auto* container = new WidgetContainer(window);
        window->setCentralWidget(container);
        // Without this name the window would be missed by the next save and would survive the next
        // load.
        window->setObjectName(kDataWindow);
        Vector<JsonKeyValue*>* data = Json::findObject("Container-Data", entry);
        if (data == nullptr)
            return 6;
        if (const ErrorCode result = container->load(data))
            return result;
        // Shown only once its content has loaded, so a window whose container fails never appears.
        window->showNormal();
    }
    return 0;
}

// Replaces the content of out. After a result other than 0 it may hold part of a document, so
// callers must check the result before storing it.
ErrorCode MainWindow::writeLayout(QByteArray& out, bool isExport)
{
    out.clear();
    QBuffer buffer(&out);
    Json json;
    json.openFile(WriteBuffer, &buffer);
    saveJson(json, isExport);
    return json.getErrorCode() == 0 ? 0 : 19;
}

ErrorCode MainWindow::readLayout(QIODevice* device)
{
    Json json;
    // No result is checked here: loadJson looks at the error code first, so a parse error comes
    // back as 19 with the workspace unchanged.
    json.Parse(ReadChunk, nullptr, device, nullptr);
    return loadJson(json);
}

ErrorCode MainWindow::loadWindowState()
{
    const QString path = layoutStatePath();
    // Saves killed before their rename leave temporary files beside the layout.
    desktop::removeSaveLeftovers(path, true);
    // 5 tells the caller that no layout has been stored, as distinct from one that could not be
    // loaded.
    if (!QFile::exists(path))
        return 5;
    QFile file(path);
    return readLayout(&file);
}

ErrorCode MainWindow::saveWindowState()
{
    QByteArray document;
    // The document is complete in memory before the file is touched, so a failure here leaves the
    // previous layout in place.
    if (writeLayout(document, false) != 0)
        return 19;
    desktop::removeSaveLeftovers(layoutStatePath(), true);
    return writeFileAtomically(layoutStatePath(), document) ? 0 : 19;
}

// Reads the layout built into the program's resources. On failure the message has already been
// shown when false is returned.
bool MainWindow::loadDefaultLayout()
{
    QFile file(QStringLiteral(":/Data/Resources/defaultLayout.jsn"));
    if (readLayout(&file) != 0) {
        critical(tr("Layout error"), tr("<b>Unable to import default layout file</b>"));
        return false;
    }
    return true;
}

void MainWindow::on_actionExport_layout_triggered()
{
    Config* config = Config::getInstance();
    const QString path = QFileDialog::getSaveFileName(this, tr("Save layout as"), config->exportDir,
                                                      tr("JSON data files (*.jsn);;All files(*.*)"));
    if (path.isEmpty())
        return;
    // This keeps the whole file path, not just the folder, so the next export or import dialog
    // starts at the file used last.
    config->exportDir = path;
    QByteArray document;
    if (writeLayout(document, true) != 0 || !writeFileAtomically(path, document))
        critical(tr("Error"), tr("<b>Unable to save layout file:</b><ul><li>%1</li></ul>").arg(html(path)));
}

void MainWindow::on_actionImport_layout_triggered()
{
    Config* config = Config::getInstance();
    const QString path = QFileDialog::getOpenFileName(this, tr("Import layout"), config->exportDir,
                                                      tr("JSON data files (*.jsn);;All files(*.*)"));
    if (path.isEmpty())
        return;
    config->exportDir = path;
    QFile file(path);
    if (readLayout(&file) != 0)
        critical(tr("Layout error"), tr("<b>Unable to import layout file:</b><ul><li>%1</li></ul>").arg(html(path)));
}

void MainWindow::on_actionSave_layout_triggered()
{
    // Taken before the dialog opens, so that the dialog does not cover the workspace in the
    // picture.
    const QPixmap screenshot = ::windowPicture(this);
    QByteArray document;
    if (writeLayout(document, false) != 0) {
        critical(tr("Layout error"), tr("<b>Unable to save layout:</b>"));
        return;
    }
    DialogSaveLayout dialog(screenshot, document, this);
    dialog.exec();
}

void MainWindow::on_actionLoad_layout_triggered()
{
    DialogLoadLayout dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    LayoutData layout = dialog.getCurrentItem();
    // The buffer reads directly from layout.data, so the local copy must outlive it.
    QBuffer buffer(&layout.data);
    if (readLayout(&buffer) != 0)
        critical(tr("Layout error"), tr("<b>Unable to load layout:</b><ul><li>%1</li></ul>").arg(html(layout.name)));
}

void MainWindow::on_actionReset_windows_triggered()
{
    // Adding a tool bar that the window already has moves it, which brings back bars that were
    // floated or dragged to another edge.
    addToolBar(Qt::TopToolBarArea, ui->mainToolBar);
    addToolBar(Qt::TopToolBarArea, playbackToolbar);
    ui->mainToolBar->setVisible(true);
    playbackToolbar->setVisible(true);
}

void MainWindow::actionNewWidgetClicked(QString widgetName)
{
    auto* window = new QMainWindow(this);
    auto* container = new WidgetContainer(window);
    container->createWidget(widgetName);
    window->setObjectName(kDataWindow);
    window->setWindowTitle(tr("Korvan Studio: Data Window"));
    window->resize(640, 480);
    window->setCentralWidget(container);
    window->showNormal();
}

// Returns true when the workspace is in place, be it the model's own or the default one. Asking
// for the model already open changes nothing, so unsaved changes to the workspace stay.
bool MainWindow::loadModel(int id)
{
    if (id == currentModel.id)
        return true;
    // Must run while currentModel is still the old model, since it stores the workspace on screen
    // into that record.
    checkSaveModel();
    currentModel = Config::getDatabase()->getModelById(id);
    // The id comes from the record found, not from the argument; a model missing from the library
    // has id 0, as checkDeleteModel also relies on.
    Config::getInstance()->modelId = currentModel.id;
    // A model without a stored workspace gets the default one; only a stored one that cannot
    // be read is an error.
    if (currentModel.id != 0 && !currentModel.layout.isEmpty()) {
        QBuffer buffer(&currentModel.layout);
        if (readLayout(&buffer) == 0)
            return true;
        critical(tr("Layout error"), tr("<b>Unable to load layout for model:</b><ul><li>%1</li></ul>Loading default layout now...")
                                         .arg(html(currentModel.name)));
    }
    return loadDefaultLayout();
}

void MainWindow::checkSaveModel()
{
    // A damaged library kept as it is stores nothing, as its status line says.
    if (currentModel.id == 0 || Config::getInstance()->libraryReadOnly)
        return;
    QByteArray document;
    // A layout that could not be written completely does not replace the stored one.
    const bool written = writeLayout(document, false) == 0;
    if (written)
        currentModel.layout = document;
    // The short circuit keeps the library from being updated after a failed write; both failures
    // share one message.
    if (!written || !Config::getDatabase()->updateModel(currentModel))
        critical(tr("Error"), tr("<b>Unable to save session for the current model:</b><ul><li>%1</li></ul>")
                                      .arg(html(currentModel.name)));
}
