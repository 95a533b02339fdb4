/*
 * Connects the widgets of the main window to the model of one project. User actions change the
 * model, whose signals lead to appsChanged and appIndexChanged, and these fill the widgets again
 * from the stored records. General information reaches the model only through Apply, while changes
 * to files and description entries are stored at once. The text of the open description page is
 * kept apart from the model, in the editor with descriptionFile and descriptionEdited, and has to
 * be saved before another page or application replaces it. Dialogs are asked for through prompts.
 */
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "desktop/savefile.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QUrl>

// Stands outside the unnamed namespace because Q_INIT_RESOURCE can't be used inside a namespace.
static void initResources()
{
    Q_INIT_RESOURCE(appwright);
}

namespace {

// checkAsterisk adds and removes exactly this text at the end of the window title.
const QString kTitleMarker = QStringLiteral(" (*)");
const QString kProjectFilter = QStringLiteral("App configuration files (Apps.csv);;All files (*.*)");
const QString kHtmlFilter = QStringLiteral("HTML files (*.html);;All files (*.*)");
const QStringList kPictureFilters = {QStringLiteral("*.jpg"), QStringLiteral("*.png"),
                                     QStringLiteral("*.jpeg"), QStringLiteral("*.gif")};

// Written as it stands into a new description page; the words after # are for the author of the
// page to replace.
const char kPageTemplate[] = "<!DOCTYPE html>\n"
                             "<html>\n"
                             "<head>\n"
                             "  <meta charset=\"utf-8\">\n"
                             "  <title>#Title</title>\n"
                             "</head>\n"
                             "<body>\n"
                             "  <h1>#App Name</h1>\n"
                             "  <p></p>\n"
                             "  <h2>#Description</h2>\n"
                             "  <p>...</p>\n"
                             "  <h2>#Usage</h2>\n"
                             "  <ol>\n"
                             "    <li>\n"
                             "      <p>...</p>\n"
                             "    </li>\n"
                             "  </ol>\n"
                             "</body>\n"
                             "</html>\n";

// Shown in the address field when there is no address. The model holds an empty string instead, so
// the two are converted wherever an address passes between them.
const QString kBlankUrl = QStringLiteral("http://");

// An address the app manager can download from: http or https, with a host.
bool isFullUrl(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
           && !url.host().isEmpty();
}

// File addresses are the repository's address followed by their paths: a query or a fragment
// would take them in.
bool hasQueryOrFragment(const QString &text)
{
    const QUrl url(text);
    return url.hasQuery() || url.hasFragment() || text.contains(u'?') || text.contains(u'#');
}

// Escapes the text first, so that a path with < or & is displayed and not taken as markup.
QString bold(const QString &text)
{
    return QStringLiteral("<b>%1</b>").arg(text.toHtmlEscaped());
}

} // namespace

// A null prompts is replaced by a plain Prompts. In the constructor's body the bare name still
// means the parameter, which has been moved from; the member is what the called methods use.
MainWindow::MainWindow(QWidget *parent, std::unique_ptr<Prompts> prompts)
    : QMainWindow(parent), ui(new Ui::MainWindow),
      prompts(prompts ? std::move(prompts) : std::make_unique<Prompts>())
{
    // Comes before setupUi and the style sheet below, which may load resources.
    initResources();
    ui->setupUi(this);
    // In both splitters the second pane takes the extra space when the window grows.
    ui->splitter->setStretchFactor(0, 0);
    ui->splitter->setStretchFactor(1, 1);
    ui->splitter_3->setStretchFactor(0, 0);
    ui->splitter_3->setStretchFactor(1, 1);
    ui->tabWidget->setCurrentIndex(0);

    // Connected before readSettings opens the last project, so that loading it already fills the
    // window.
    connect(&model, &AppConfigModel::currentIndexChanged, this, &MainWindow::appIndexChanged);
    connect(&model, &AppConfigModel::appsChanged, this, &MainWindow::appsChanged);
    // Queued: storing the table redraws it, which must not happen inside its own edit.
    connect(ui->tableWidget, &QTableWidget::cellChanged, this, &MainWindow::descriptionUpdated,
            Qt::QueuedConnection);
    ui->tableWidget->horizontalHeader()->setStretchLastSection(true);
    // on_btnDeleteDescription_clicked relies on this: selectedRows reports only rows that are
    // selected as a whole.
    ui->tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);

    QFile css(QStringLiteral(":/Resources/Resources/appsManagerHtml.css"));
    if (css.open(QIODevice::ReadOnly | QIODevice::Text))
        ui->descriptionView->document()->setDefaultStyleSheet(QString::fromUtf8(css.readAll()));

    // Links each check box to its transmitter types. A box is ticked if one of its types is
    // compatible, and Apply stores all of them: for {5, 12} an application with only id 678 shows
    // the tick and gets 678 and 3859 on Apply. Type 0 has no box of its own, as isCompatible
    // treats it like type 1; Apply thus turns 673 into 674.
    compatibility = {
        {ui->avrelCompatible, {1}},      {ui->brenicCompatible, {2}},
        {ui->dornetCompatible, {3}},     {ui->calvixCompatible, {4}},
        {ui->ephraCompatible, {5, 12}},  {ui->folvinCompatible, {6, 13}},
        {ui->gastrelCompatible, {7, 18}}, {ui->hovicCompatible, {8, 14}},
        {ui->ilvaneCompatible, {9, 15}}, {ui->jorvecCompatible, {10, 16}},
        {ui->kestinCompatible, {11, 17}}, {ui->lurvanCompatible, {19}},
        {ui->mivorCompatible, {20}},
    };
    setDescriptionEdited(false);
    setProjectFile(QString());
    // Goes last, because it may open a project and then needs the connections and the
    // compatibility table.
    readSettings();
}

MainWindow::~MainWindow()
{
    // The widgets are destroyed after this body; none of their signals may come back here.
    model.disconnect(this);
    const QList<QObject *> children = findChildren<QObject *>();
    for (QObject *child : children)
        disconnect(child, nullptr, this, nullptr);
    delete ui;
}

void MainWindow::showError(const QString &text)
{
    prompts->message(this, QMessageBox::Critical, tr("Error"), text);
}

// ---- settings and project ----

void MainWindow::readSettings()
{
    // The names and keys must match those in writeSettings; the address and the project path lie
    // outside the MainWindow group.
    QSettings settings(QStringLiteral("Korvan model"), QStringLiteral("appwright"));
    settings.beginGroup(QStringLiteral("MainWindow"));
    if (settings.contains(QStringLiteral("size")))
        resize(settings.value(QStringLiteral("size")).toSize());
    if (settings.contains(QStringLiteral("pos")))
        move(settings.value(QStringLiteral("pos")).toPoint());
    settings.endGroup();
    // The address is kept with each project; the one of the settings serves projects that
    // were saved before, without one.
    settingsRepository = settings.value(QStringLiteral("repo")).toString();
    // writeSettings stores the field's text, which can be the blank address.
    if (settingsRepository == kBlankUrl)
        settingsRepository.clear();
    showRepository();
    const QString path = settings.value(QStringLiteral("appPath")).toString();
    if (!path.isEmpty())
        openProject(path);
}

// An empty projectFile is stored too, and the next start then opens no project.
void MainWindow::writeSettings()
{
    QSettings settings(QStringLiteral("Korvan model"), QStringLiteral("appwright"));
    settings.beginGroup(QStringLiteral("MainWindow"));
    settings.setValue(QStringLiteral("size"), size());
    settings.setValue(QStringLiteral("pos"), pos());
    settings.endGroup();
    settings.setValue(QStringLiteral("repo"), ui->repository->text());
    settings.setValue(QStringLiteral("appPath"), projectFile);
}

// Projects are switched only through here, which keeps the label and the buttons in step with
// projectFile.
void MainWindow::setProjectFile(const QString &path)
{
    projectFile = path;
    ui->appsLbl->setText(path.isEmpty() ? tr("Apps:") : tr("Apps (%1): ").arg(path));
    updateAppButtons();
}

// An app is made and deleted inside a project: without one nothing could be saved.
void MainWindow::updateAppButtons()
{
    const bool open = !projectFile.isEmpty();
    const QString hint = open ? QString() : tr("First create or open a project");
    ui->btnNewApp->setEnabled(open);
    ui->btnNewApp->setToolTip(hint);
    // Needs a current record besides the project; getAppCfg returns null for -1 and for an index
    // past the end.
    ui->btnDeleteApp->setEnabled(open && model.getAppCfg(model.currentIndex) != nullptr);
    ui->btnDeleteApp->setToolTip(hint);
}

// setText doesn't emit editingFinished, so showing an address never stores it back into the model.
void MainWindow::showRepository()
{
    ui->repository->setText(model.repositoryUrl.isEmpty() ? kBlankUrl : model.repositoryUrl);
}

void MainWindow::openProject(const QString &path)
{
    // Set before load, which emits appsChanged: the handlers then already work with the new path.
    setProjectFile(path);
    AppConfigModel::LoadError error;
    if (!model.load(path, &error)) {
        // Keep no path to a file that was not read: a Save would overwrite it.
        setProjectFile(QString());
        if (error.kind == AppConfigModel::LoadError::UnclosedQuote) {
            showError(tr("Error loading <b>Apps.csv</b> settings: a quoted field of the record on line %1 "
                         "is not closed before the end of the file.<br>The applications before it are "
                         "shown; the file was not changed.")
                          .arg(error.line));
            return;
        }
        // After this kind of failure the model may hold old records or part of the new ones, and
        // load has sent no signal. clear empties it and makes the window redraw.
        model.clear();
        showRepository();
        showError(tr("Error loading <b>Apps.csv</b> settings"));
        return;
    }
    // Assigned directly, since setRepositoryUrl would mark a project as modified that was only
    // just opened. The next save writes the address into the file.
    if (model.repositoryUrl.isEmpty())
        model.repositoryUrl = settingsRepository;
    showRepository();
}

// Symbolic links are resolved. canonicalPath is empty for a folder that doesn't exist, and then
// the plain absolute path is used. Without a project the current folder serves.
QString MainWindow::projectDir() const
{
    const QFileInfo info(projectFile.isEmpty() ? QStringLiteral("Apps.csv") : projectFile);
    const QString real = info.absoluteDir().canonicalPath();
    return real.isEmpty() ? info.absolutePath() : real;
}

bool MainWindow::hasUnsavedWork() const
{
    // The edited flag alone isn't enough: the editor's textChanged also sets it when the program
    // changes the text, with no page open.
    return model.modified || (descriptionEdited && !descriptionFile.isEmpty());
}

// Asks before unsaved work is dropped. False when the caller must stop (Cancel, or the save
// failed); *discard is set when the user chose not to keep the work.
bool MainWindow::confirmUnsaved(const QString &text, bool *discard)
{
    *discard = false;
    if (!hasUnsavedWork())
        return true;
    const QMessageBox::StandardButton answer =
        prompts->question(this, tr("Save data"), text,
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // A failed save returns false, so the caller stops and the work stays in the window.
    if (answer == QMessageBox::Yes)
        return saveAppsCfg();
    if (answer == QMessageBox::No) {
        *discard = true;
        return true;
    }
    return false;
}

// Asks about unsaved work, then for the project file to create or open. Empty when the user
// stopped; edits the user chose not to keep are dropped only once a file is chosen.
QString MainWindow::chooseProjectFile(bool open, bool *keep)
{
    // Three outcomes lead on from here: the work was saved, it is to be kept for the new project
    // (*keep), or it is to be dropped (discard).
    bool discard = false;
    // confirmUnsaved can't serve this case, because its Yes saves at once and there is no project
    // file yet to save to.
    if (!open && keep && projectFile.isEmpty() && hasUnsavedWork()) {
        // Apps shown without a project file: Yes keeps them for the new project.
        const QMessageBox::StandardButton answer =
            prompts->question(this, tr("Save data"), tr("Save application data before closing the project?"),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::Cancel)
            return QString();
        *keep = answer == QMessageBox::Yes;
        discard = !*keep;
    } else if (!confirmUnsaved(tr("Save application data before closing the project?"), &discard)) {
        return QString();
    }
    const QString start = projectFile.isEmpty() ? QStringLiteral("Apps.csv") : projectFile;
    const QString path = open ? prompts->openFileName(this, tr("Open Apps.csv file"), start, kProjectFilter)
                              : prompts->saveFileName(this, tr("New Apps.csv file"), start, kProjectFilter);
    // With the flag cleared, the saveCurrenDescription calls that follow won't write the page the
    // user gave up. If the file dialog was cancelled, the edits stay.
    if (!path.isEmpty() && discard)
        setDescriptionEdited(false);
    return path;
}

void MainWindow::on_actionNew_project_triggered()
{
    bool keep = false;
    const QString path = chooseProjectFile(false, &keep);
    if (path.isEmpty())
        return;
    if (keep) {
        // saveAppsCfg refuses to work without a project file, so the path is set first; the
        // records shown then become the new project.
        setProjectFile(path);
        saveAppsCfg();
        return;
    }
    // A new project starts with the address shown; its first Save writes it.
    const QString url = ui->repository->text() == kBlankUrl ? QString() : ui->repository->text();
    setProjectFile(path);
    // clear also empties the model's address, which is why it is read before and set after. The
    // direct assignment leaves modified false.
    model.clear();
    model.repositoryUrl = url;
    showRepository();
}

void MainWindow::on_actionOpen_project_triggered()
{
    const QString path = chooseProjectFile(true);
    if (path.isEmpty())
        return;
    // Does nothing if the user dropped the edits, as chooseProjectFile has then cleared the flag.
    saveCurrenDescription();
    forgetDescription();
    ui->tableWidget->clearSelection();
    ui->descriptionEdit->clear();
    // Must follow clear(), whose textChanged marks the page as edited.
    setDescriptionEdited(false);
    openProject(path);
}

// Stores the address, the open page and the project file, in this order. It returns true only if
// both files were written, which closing, switching projects and generating the repository depend
// on.
bool MainWindow::saveAppsCfg()
{
    if (projectFile.isEmpty()) {
        prompts->message(this, QMessageBox::Warning, tr("Warning"), tr("First create a new project"));
        return false;
    }
    // A toolbar action takes no focus: the address typed last may not be stored yet.
    storeRepository();
    // A page that can't be written doesn't stop the project file from being saved; the result is
    // still false.
    bool ok = saveCurrenDescription();
    if (!model.save(projectFile)) {
        showError(tr("Error saving <b>Apps.csv</b> settings"));
        ok = false;
    }
    // model.save sends no signal, so the title marker is refreshed here.
    checkAsterisk();
    return ok;
}

void MainWindow::on_actionSave_triggered()
{
    saveAppsCfg();
}

void MainWindow::on_actionSave_generate_JSON_triggered()
{
    // The repository describes the project as saved: without a saved project there is none.
    if (!saveAppsCfg()) {
        showError(tr("The JSON repository was not generated: the project was not saved."));
        return;
    }
    // Every address of the repository starts with this one: a partial one makes it useless.
    const QString url = ui->repository->text();  // as stored by the save
    if (!isFullUrl(url)) {
        showError(tr("The JSON repository was not generated: the repository URL %1 is not a full address. "
                     "Enter the address the repository will be published at, for example "
                     "<b>https://example.com/apps/</b>.")
                      .arg(bold(url)));
        return;
    }
    if (hasQueryOrFragment(url)) {
        showError(tr("The JSON repository was not generated: the repository URL %1 has a query or a fragment "
                     "(a part from \"?\" or \"#\" on). Every file's address is this URL followed by the "
                     "file's path, so the URL must end with its path. Enter the address the repository will "
                     "be published at without them, for example <b>https://example.com/apps/</b>.")
                      .arg(bold(url)));
        return;
    }
    const QString dir = projectDir();
    const QString path = prompts->saveFileName(this, tr("Save JSON repository"),
                                               dir + QStringLiteral("/Apps.json"),
                                               QStringLiteral("JSON files (*.json);;All files (*.*)"));
    if (path.isEmpty())
        return;
    AppConfigModel::RepoReport report;
    // Restored right after the call, before a message box can open with the wait cursor.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The project file is passed as the catalogue, which keeps it out of the published files.
    const bool ok = model.saveRepo(path, url, dir, &report, projectFile);
    QGuiApplication::restoreOverrideCursor();
    // File names go into rich text, so each is escaped before they are joined with line breaks.
    auto htmlList = [](const QStringList &paths) {
        QStringList names;
        for (const QString &file : paths)
            names.append(file.toHtmlEscaped());
        return names.join(QStringLiteral("<br>"));
    };
    // What was left out is only a warning, as the repository has been written. The three lists are
    // independent, so several messages may follow one another.
    if (ok) {
        if (!report.outside.isEmpty())
            prompts->message(this, QMessageBox::Warning, tr("Warning"),
                             tr("The JSON repository was written without these entries, which lie outside "
                                "the project folder:<br>%1")
                                 .arg(htmlList(report.outside)));
        if (!report.noMainFile.isEmpty())
            prompts->message(this, QMessageBox::Warning, tr("Warning"),
                             tr("These applications have no main file (a .lua or .lc file directly in the "
                                "project folder) and will not be listed by the app manager:<br>%1")
                                 .arg(htmlList(report.noMainFile)));
        if (!report.noDescription.isEmpty())
            prompts->message(this, QMessageBox::Warning, tr("Warning"),
                             tr("These applications have no description page: the app manager shows only "
                                "their name, author and version:<br>%1")
                                 .arg(htmlList(report.noDescription)));
        return;
    }
    // Tells a source file that can't be read from an output file that can't be written.
    if (!report.unreadable.isEmpty()) {
        showError(tr("The JSON repository was not written: these files can't be read:<br>%1")
                      .arg(htmlList(report.unreadable)));
    } else {
        showError(tr("Error saving %1").arg(bold(path)));
    }
}

void MainWindow::on_repository_editingFinished()
{
    storeRepository();
    checkAsterisk();
}

// The address of the field, ending with "/", into the field and the project.
void MainWindow::storeRepository()
{
    const QString url = AppConfigModel::normalisedRepositoryUrl(ui->repository->text());
    // Sets the text only if it differs, because setText moves the cursor to the end.
    if (url != ui->repository->text())
        ui->repository->setText(url);
    model.setRepositoryUrl(url == kBlankUrl ? QString() : url);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Comes before the question, so the settings are stored even if the user then cancels.
    writeSettings();
    if (hasUnsavedWork()) {
        const QMessageBox::StandardButton answer = prompts->question(
            this, tr("Save data"), tr("Save application data before quitting?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        // A failed save keeps the window open with the work still in it.
        if (answer == QMessageBox::Cancel || answer == QMessageBox::Escape
            || (answer == QMessageBox::Yes && !saveAppsCfg())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

// ---- list of applications ----

void MainWindow::checkAsterisk()
{
    // The tests of the title's end make repeated calls harmless: the marker is neither added twice
    // nor cut from a title without it. It reflects only the model; an edited page shows in the
    // state of btnAutosave.
    const QString title = windowTitle();
    if (model.modified && !title.endsWith(kTitleMarker))
        setWindowTitle(title + kTitleMarker);
    else if (!model.modified && title.endsWith(kTitleMarker))
        setWindowTitle(title.left(title.size() - kTitleMarker.size()));
}

// Redraws everything from the model. It runs after each change that emits appsChanged, so whatever
// a widget holds that isn't stored yet, such as general information before Apply, is replaced.
void MainWindow::appsChanged()
{
    {
        // Without the blocker, clear() would report row -1, and on_listApps_currentRowChanged
        // would overwrite the model's current index before it is used below.
        const QSignalBlocker blocker(ui->listApps);
        ui->listApps->clear();
        // Rows and apps share their order, so a row number is directly the model's index.
        for (const AppConfig &cfg : std::as_const(model.apps))
            ui->listApps->addItem(cfg.names.value(QStringLiteral("en")));
        ui->listApps->setCurrentRow(model.currentIndex);
    }
    // The list's signals were blocked, so the details have to be refreshed by a direct call.
    appIndexChanged(model.currentIndex);
    checkAsterisk();
}

// Fills the tabs from the record at the current index, or empties them if there is none. The page
// open until now belongs to the application shown before and is saved on the way.
void MainWindow::appIndexChanged(int index)
{
    ui->tabWidget->setEnabled(index >= 0);
    updateAppButtons();
    // An index without a record gives an empty one, so the code below needs no separate case to
    // clear the fields.
    const AppConfig cfg = model.getCurrentCfg();

    ui->appName1_1->setText(cfg.names.value(QStringLiteral("en")));
    ui->author->setText(cfg.author);
    ui->version->setText(cfg.version.toString());
    ui->icon->setText(cfg.icon);
    ui->minTxVersion->setText(minVersionText(cfg.minTxVersion));
    for (const auto &[box, types] : std::as_const(compatibility)) {
        bool compatible = false;
        for (TxType type : types)
            compatible = compatible || cfg.isCompatible(type);
        box->setChecked(compatible);
    }
    if (cfg.date.isValid())
        ui->publicationDate->setDate(cfg.date);

    struct NameSlot { QCheckBox *check; QLineEdit *name; QComboBox *language; };
    const NameSlot nameSlots[] = {{ui->check1_2, ui->appName1_2, ui->lng1_2},
                                  {ui->check1_3, ui->appName1_3, ui->lng1_3},
                                  {ui->check1_4, ui->appName1_4, ui->lng1_4}};
    // used counts the slots filled, in the order of the language codes. With de, en and fr, de
    // takes slot 0, en is skipped for its own field, fr takes slot 1, and the second loop clears
    // slot 2.
    int used = 0;
    for (auto it = cfg.names.cbegin(); it != cfg.names.cend() && used < 3; ++it) {
        if (it.key() == QLatin1String("en"))
            continue;
        const NameSlot &slot = nameSlots[used++];
        slot.name->setText(it.value());
        slot.check->setChecked(true);
        const int item = slot.language->findText(it.key());
        if (item >= 0)
            slot.language->setCurrentIndex(item);
    }
    for (; used < 3; ++used) {
        const NameSlot &slot = nameSlots[used];
        slot.name->clear();
        slot.check->setChecked(false);
        // Gives each free slot a different item, the one at the slot's own position, so that two
        // free slots don't offer the same language.
        slot.language->setCurrentIndex(used);
    }

    ui->listAppFiles->clear();
    ui->listAppFiles->addItems(cfg.files);

    // Must run while descriptionFile and the editor still hold the page of the previous
    // application; the lines after it discard both.
    saveCurrenDescription();
    forgetDescription();
    ui->tableWidget->clearSelection();
    // Removing the rows can call on_tableWidget_currentCellChanged. The file is forgotten by then,
    // so that handler has nothing to write.
    ui->tableWidget->setRowCount(0);
    ui->descriptionEdit->clear();
    // Again after clear(), whose textChanged sets the flag.
    setDescriptionEdited(false);
    {
        // Each setItem would emit cellChanged, which leads through descriptionUpdated back to this
        // method and marks the project as modified without an edit.
        const QSignalBlocker blocker(ui->tableWidget);
        for (auto it = cfg.descriptions.cbegin(); it != cfg.descriptions.cend(); ++it) {
            const int row = ui->tableWidget->rowCount();
            ui->tableWidget->insertRow(row);
            ui->tableWidget->setItem(row, 0, new QTableWidgetItem(it.key()));
            auto *file = new QTableWidgetItem(it.value());
            // Leaves out the editable flag: the language code can be changed in the table, the
            // path can't.
            file->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            ui->tableWidget->setItem(row, 1, file);
        }
    }
}

// Goes through the model, whose currentIndexChanged then calls appIndexChanged. The row is -1 when
// none is current.
void MainWindow::on_listApps_currentRowChanged(int row)
{
    model.setIndex(row);
}

void MainWindow::on_listApps_itemClicked() {}

void MainWindow::createNewApp()
{
    model.createNew();
}

void MainWindow::on_btnNewApp_clicked()
{
    createNewApp();
}

void MainWindow::on_btnDeleteApp_clicked()
{
    // Only the record goes, without a question; the application's files stay on disk.
    model.removeCurrent();
}

// ---- general info ----

void MainWindow::on_check1_2_stateChanged(int state)
{
    ui->appName1_2->setEnabled(state == Qt::Checked);
    ui->lng1_2->setEnabled(state == Qt::Checked);
}

void MainWindow::on_check1_3_stateChanged(int state)
{
    ui->appName1_3->setEnabled(state == Qt::Checked);
    ui->lng1_3->setEnabled(state == Qt::Checked);
}

void MainWindow::on_check1_4_stateChanged(int state)
{
    ui->appName1_4->setEnabled(state == Qt::Checked);
    ui->lng1_4->setEnabled(state == Qt::Checked);
}

// Collects the whole form and stores it in one call. The redraw that follows shows the values as
// stored, so a minimum version typed as 5.8 comes back as 5.08.
void MainWindow::on_applyButton_clicked()
{
    QMap<QString, QString> names;
    names.insert(QStringLiteral("en"), ui->appName1_1->text());
    const QPair<QCheckBox *, QPair<QLineEdit *, QComboBox *>> nameSlots[] = {
        {ui->check1_2, {ui->appName1_2, ui->lng1_2}},
        {ui->check1_3, {ui->appName1_3, ui->lng1_3}},
        {ui->check1_4, {ui->appName1_4, ui->lng1_4}}};
    // A map holds one name per language: if two slots have the same one, the later slot's text is
    // kept.
    for (const auto &slot : nameSlots) {
        if (slot.first->isChecked())
            names.insert(slot.second.second->currentText(), slot.second.first->text());
    }
    QList<TxType> types;
    for (const auto &[box, boxTypes] : std::as_const(compatibility)) {
        // Appends all types of the box, so a box for two types adds two ids.
        if (box->isChecked())
            types.append(boxTypes);
    }
    model.applyChanges(names, ui->author->text(), ui->version->text(), ui->publicationDate->date(),
                       ui->icon->text(), ui->minTxVersion->text(), types);
}

void MainWindow::on_iconBtn_clicked()
{
    // The icon changes only in the field here and reaches the record with Apply.
    QString path;
    if (prompts->projectEntry(this, projectFile, kPictureFilters, &path))
        ui->icon->setText(path);
}

// ---- application files ----

void MainWindow::storeAppFiles()
{
    QStringList files;
    for (int row = 0; row < ui->listAppFiles->count(); ++row)
        files.append(ui->listAppFiles->item(row)->text());
    model.setAppFiles(files);
}

// An empty filter list asks for a folder, as in FileDialog; the path is relative to the project.
void MainWindow::addAppEntry(const QStringList &nameFilters)
{
    QString path;
    if (prompts->projectEntry(this, projectFile, nameFilters, &path))
        ui->listAppFiles->addItem(path);
    storeAppFiles();
}

void MainWindow::on_btnAddFile_clicked()
{
    addAppEntry({QStringLiteral("*.*")});
}

void MainWindow::on_btnAddFolder_clicked()
{
    addAppEntry({});
}

void MainWindow::on_btnDeleteFile_clicked()
{
    const int row = ui->listAppFiles->currentRow();
    // takeItem hands the item over to the caller, who has to delete it.
    if (row >= 0)
        delete ui->listAppFiles->takeItem(row);
    storeAppFiles();
}

// ---- description pages ----

void MainWindow::setDescriptionEdited(bool edited)
{
    descriptionEdited = edited;
    ui->btnAutosave->setEnabled(edited);
}

// Without a file saveCurrenDescription writes nothing, so text left in the editor can't end up in
// the page that was open. Unsaved edits must be saved first.
void MainWindow::forgetDescription()
{
    descriptionFile.clear();
}

// Writes the open page when it was edited. On failure the page stays marked as edited.
bool MainWindow::saveCurrenDescription()
{
    // Nothing to write counts as success. The flag may be set with no page open and is cleared as
    // well.
    if (descriptionFile.isEmpty() || !descriptionEdited) {
        setDescriptionEdited(false);
        return true;
    }
    if (!desktop::saveFileAtomically(descriptionFile, ui->descriptionEdit->toPlainText().toUtf8())) {
        showError(tr("Error saving %1").arg(bold(descriptionFile)));
        return false;
    }
    setDescriptionEdited(false);
    return true;
}

void MainWindow::on_btnAutosave_clicked()
{
    saveCurrenDescription();
}

// Moves the editor from the page of one row to that of another: the old page is saved, forgotten
// and cleared before the new one is read.
void MainWindow::on_tableWidget_currentCellChanged(int currentRow, int, int previousRow, int)
{
    // Only the column changed, so the page stays open with its edits.
    if (currentRow == previousRow)
        return;
    saveCurrenDescription();
    forgetDescription();
    ui->descriptionEdit->clear();
    // The row is -1 when the table has been emptied or nothing is current.
    const QTableWidgetItem *file = currentRow >= 0 ? ui->tableWidget->item(currentRow, 1) : nullptr;
    if (!file) {
        setDescriptionEdited(false);
        return;
    }
    const QString dir = projectDir();
    const QString path = dir + u'/' + file->text();
    QFile page(path);
    // Page paths come from the catalogue: only pages inside the project are opened.
    if (!relativeInside(dir, file->text(), false).isEmpty()
        && page.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Set before setPlainText, whose textChanged handler takes the preview's search folder
        // from this path.
        descriptionFile = path;
        ui->descriptionEdit->setPlainText(QString::fromUtf8(page.readAll()));
    } else {
        showError(tr("Error loading %1").arg(bold(path)));
    }
    // Loading the text has marked the page as edited; this takes it back.
    setDescriptionEdited(false);
    // Without an open page there would be no file to save typed text to.
    ui->descriptionEdit->setEnabled(!descriptionFile.isEmpty());
}

// Runs for changes made by the program too, so code that loads or clears the editor resets the
// edited flag afterwards.
void MainWindow::on_descriptionEdit_textChanged()
{
    // Links and pictures in the preview are looked up relative to the page's own folder.
    const QString dir = QFileInfo(descriptionFile).absolutePath();
    ui->descriptionView->setSearchPaths({QUrl::fromLocalFile(dir).toString()});
    ui->descriptionView->setHtml(ui->descriptionEdit->toPlainText());
    setDescriptionEdited(true);
}

// Rows with the same language fall together, and the lower row wins. A cell without an item counts
// as empty text.
QMap<QString, QString> MainWindow::tableDescriptions() const
{
    QMap<QString, QString> map;
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        const QTableWidgetItem *language = ui->tableWidget->item(row, 0);
        const QTableWidgetItem *file = ui->tableWidget->item(row, 1);
        map.insert(language ? language->text() : QString(), file ? file->text() : QString());
    }
    return map;
}

// Called through the queued connection after a cell was edited, and directly after a row was
// removed. The model's signal then rebuilds the table from the stored map.
void MainWindow::descriptionUpdated()
{
    model.setDescriptionFiles(tableDescriptions());
}

// Adds a page for a language that has none yet. All checks come before the model or the disk is
// changed, so a refusal leaves both as they were.
void MainWindow::addDescription(bool create)
{
    bool ok = false;
    QString language = prompts->item(this, tr("Language selection"), tr("Select language code:"),
                                     {QStringLiteral("cz"), QStringLiteral("de"), QStringLiteral("en"),
                                      QStringLiteral("fr"), QStringLiteral("it")},
                                     0, true, &ok);
    if (!ok || language.isEmpty())
        return;
    // The list allows free input; in lower case, DE and de count as the same language.
    language = language.toLower();
    if (tableDescriptions().contains(language)) {
        showError(tr("Cannot insert new description file. Language \"%1\" already exists.")
                      .arg(language.toHtmlEscaped()));
        return;
    }
    const QString dir = projectDir();
    const QString path =
        create ? prompts->saveFileName(this, tr("New description file"), dir, kHtmlFilter)
               : prompts->openFileName(this, tr("Open description file"), dir, kHtmlFilter);
    if (path.isEmpty())
        return;
    // Both paths are resolved through symbolic links, so a link that leads out of the project
    // doesn't count as inside. An empty result also stands for the project folder itself.
    const QString relative = relativeInside(dir, path, true);
    if (relative.isEmpty()) {
        showError(tr("The file must be inside the project directory or subdirectory."));
        return;
    }
    QMap<QString, QString> descriptions = tableDescriptions();
    descriptions.insert(language, relative);
    // Redraws the window and so saves the page open until now before the new one is written. The
    // entry stays even if the template can't be written; the user then sees the error.
    model.setDescriptionFiles(descriptions);
    if (create && !desktop::saveFileAtomically(path, QByteArray(kPageTemplate)))
        showError(tr("Error saving %1").arg(bold(path)));
    setDescriptionEdited(false);
}

void MainWindow::on_btnNewDescription_clicked()
{
    addDescription(true);
}

void MainWindow::on_btnOpenDescription_clicked()
{
    addDescription(false);
}

void MainWindow::on_btnDeleteDescription_clicked()
{
    if (prompts->question(this, tr("Delete app description"),
                          tr("Delete from app configuration?<br>The file will be preserved."),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Only the first selected row is removed.
    const QModelIndexList rows = ui->tableWidget->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    ui->tableWidget->removeRow(rows.first().row());
    // removeRow emits no cellChanged, so the shortened table has to be stored by hand.
    descriptionUpdated();
}
