/*
 * Runs the app catalogue editor's main window on real project files and checks its widgets, its
 * model and the files on disk. Questions and dialogs do not appear: the window gets a
 * ScriptedPrompts object, which takes prepared answers from a Script shared with the test and
 * notes there what was asked. Answers must therefore be queued before the click or action that
 * needs them. WindowTest empties the stored settings before a test, and start builds the window,
 * which reads its project from those settings. The final test repeats the main path with real
 * mouse and key input in a child process.
 */
#include "mainwindow.h"
#include "testutil.h"

#include "../companion/realwindows.h"

#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <optional>

namespace {

// The answers a test gives to the window's questions and dialogs, and what the window asked.
struct Script
{
    // Taken from the front, one for each question. With the list empty the answer is Cancel, so a
    // question the test did not foresee stops the action instead of letting it go on.
    QList<QMessageBox::StandardButton> answers;
    QStringList files;                       // answers of the save and open dialogs
    // An entry without a value stands for a cancelled chooser, and so does an empty list.
    QList<std::optional<QString>> entries;   // answers of the project file chooser
    QList<std::optional<QString>> items;     // answers of the language question
    QStringList questions;                   // "title|text"
    QStringList messages;                    // "title|text"
    QStringList dialogs;                     // captions of the file dialogs
};

// Stands in for the window's message boxes and dialogs. The window owns this object, so the script
// is held by shared pointer and the test can go on filling and reading it. Questions, messages and
// file dialogs are noted; the language question and the project chooser just take their answer.
class ScriptedPrompts : public Prompts
{
public:
    explicit ScriptedPrompts(std::shared_ptr<Script> script) : script(std::move(script)) {}

    QMessageBox::StandardButton question(QWidget *, const QString &title, const QString &text,
                                         QMessageBox::StandardButtons,
                                         QMessageBox::StandardButton) override
    {
        // Title and text are joined into one string so that a test can compare both at once.
        script->questions.append(title + u'|' + text);
        return script->answers.isEmpty() ? QMessageBox::Cancel : script->answers.takeFirst();
    }
    void message(QWidget *, QMessageBox::Icon, const QString &title, const QString &text) override
    {
        script->messages.append(title + u'|' + text);
    }
    // Saving and opening draw on the same list of files, so a test that causes both must queue
    // them in the order they are asked for.
    QString saveFileName(QWidget *, const QString &caption, const QString &, const QString &) override
    {
        return file(caption);
    }
    QString openFileName(QWidget *, const QString &caption, const QString &, const QString &) override
    {
        return file(caption);
    }
    QString item(QWidget *, const QString &, const QString &, const QStringList &, int, bool,
                 bool *ok) override
    {
        const std::optional<QString> answer =
            script->items.isEmpty() ? std::nullopt : script->items.takeFirst();
        *ok = answer.has_value();
        return answer.value_or(QString());
    }
    bool projectEntry(QWidget *, const QString &, const QStringList &, QString *path) override
    {
        const std::optional<QString> answer =
            script->entries.isEmpty() ? std::nullopt : script->entries.takeFirst();
        // On a cancel the caller's path is left as it was.
        if (answer)
            *path = *answer;
        return answer.has_value();
    }

private:
    QString file(const QString &caption)
    {
        script->dialogs.append(caption);
        // An empty name is what Qt's own file dialogs return on a cancel. The caption is noted
        // before that, so a cancelled dialog still shows up in the list.
        return script->files.isEmpty() ? QString() : script->files.takeFirst();
    }

    std::shared_ptr<Script> script;
};

// Makes one record line from a name and the eight columns after it. By default these are empty
// except for hardware 674 and an empty description map. The name goes in unescaped, so it must
// hold no quote or semicolon.
QByteArray line(const char *name, const char *rest = ";;;674;;{};;;")
{
    return QByteArray("{\"en\":\"") + name + "\"}" + rest + "\n";
}

class WindowTest : public ::testing::Test
{
protected:
    // Closing a window stores its project path and repository address, so without this a test
    // would start with what an earlier one left behind.
    void SetUp() override
    {
        QSettings settings("Korvan model", "appwright");
        settings.clear();
        settings.sync();
    }

    // The project path has to be in the settings before the window is built, as its constructor is
    // what loads the project. With no path given the window starts without a project.
    void start(const QString &projectFile = QString())
    {
        if (!projectFile.isEmpty())
            QSettings("Korvan model", "appwright").setValue("appPath", projectFile);
        window = std::make_unique<MainWindow>(nullptr, std::make_unique<ScriptedPrompts>(script));
    }

    QString project(const QByteArray &records)
    {
        return dir.write("Apps.csv", kHeader + records);
    }

    // ASSERT can't be used in a function that returns a value, so a missing widget is reported
    // with EXPECT and its name.
    template <class T> T *w(const char *name) const
    {
        T *widget = window->findChild<T *>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // click does nothing on a disabled button, just as for a user; tests of disabled buttons rely
    // on this.
    void click(const char *name) { w<QAbstractButton>(name)->click(); }
    void trigger(const char *name) { w<QAction>(name)->trigger(); }
    // The title's suffix is the unsaved mark the user sees; appModel().modified is checked
    // separately where the two matter.
    bool marked() const { return window->windowTitle().endsWith(" (*)"); }
    // Selecting by code sends the same change signals as selecting by hand, so the form is filled
    // by this call.
    void select(int row) { w<QListWidget>("listApps")->setCurrentRow(row); }
    void openPage(int row) { w<QTableWidget>("tableWidget")->setCurrentCell(row, 0); }

    ProjectDir dir;
    std::shared_ptr<Script> script = std::make_shared<Script>();
    // Declared last and so destroyed first, while the script and the project directory still
    // exist.
    std::unique_ptr<MainWindow> window;
};

} // namespace

TEST_F(WindowTest, StartsWithTheProjectOfTheSettings)
{
    const QString file = project(line("Clock") + line("Timer"));
    start(file);
    EXPECT_EQ(w<QListWidget>("listApps")->count(), 2);
    EXPECT_EQ(w<QListWidget>("listApps")->item(1)->text(), "Timer");
    EXPECT_EQ(w<QLabel>("appsLbl")->text(), "Apps (" + file + "): ");
    EXPECT_EQ(w<QLineEdit>("repository")->text(), "http://");
    EXPECT_FALSE(w<QTabWidget>("tabWidget")->isEnabled());
    EXPECT_FALSE(marked());
    EXPECT_TRUE(script->messages.isEmpty());
}

TEST_F(WindowTest, UnloadableProjectIsReportedAndNotKept)
{
    const QString file = project(line("Clock") + "broken;line\n");
    start(file);
    EXPECT_EQ(script->messages, QStringList{"Error|Error loading <b>Apps.csv</b> settings"});
    // The first record could be read, yet nothing is listed: a malformed line empties the list,
    // whereas an unclosed quote, tested below, keeps the records before it.
    EXPECT_EQ(w<QListWidget>("listApps")->count(), 0);
    // A Save now must not overwrite the file that could not be read.
    EXPECT_TRUE(window->projectFilePath().isEmpty());
    // Without a project the button is disabled and the click has no effect; Save then has no file
    // to write to and just warns.
    click("btnNewApp");
    trigger("actionSave");
    EXPECT_EQ(script->messages.last(), "Warning|First create a new project");
    EXPECT_TRUE(dir.read("Apps.csv").contains("broken;line"));
}

// Apps shown without a project (the readable part of a broken file), edited: "New project"
// with Yes goes on to the new file and keeps them there; the broken file stays as it was.
TEST_F(WindowTest, AppsWithoutAProjectGoIntoTheNewProjectOnYes)
{
    // The third record opens with a quote. The doubled quotes after it are literal ones, so the
    // field is never closed and the load ends with Clock and Timer read.
    const QByteArray text = kHeader + line("Clock") + line("Timer") + "\"{\"\"en\"\":\"\"Half\"\"};a\nrest\n";
    const QString file = dir.write("Apps.csv", text);
    start(file);
    ASSERT_EQ(w<QListWidget>("listApps")->count(), 2);
    select(1);
    w<QLineEdit>("appName1_1")->setText("Timer 2");
    click("applyButton");
    ASSERT_TRUE(marked());
    // The question comes before the file dialog, and both answers are queued ahead. Yes must not
    // try to save first, since there is no project file yet: one dialog is expected and no
    // warning.
    script->answers = {QMessageBox::Yes};
    script->files = {dir.path("new.csv")};
    trigger("actionNew_project");
    EXPECT_EQ(script->dialogs, QStringList{"New Apps.csv file"});
    EXPECT_EQ(window->projectFilePath(), dir.path("new.csv"));
    EXPECT_FALSE(marked());
    // A separate model reads the file back, so the check does not lean on what the window holds in
    // memory.
    AppConfigModel saved;
    ASSERT_TRUE(saved.load(dir.path("new.csv")));
    ASSERT_EQ(saved.apps.size(), 2);
    EXPECT_EQ(saved.apps[0].names.value("en"), "Clock");
    EXPECT_EQ(saved.apps[1].names.value("en"), "Timer 2");
    EXPECT_EQ(dir.read("Apps.csv"), text);
    EXPECT_FALSE(script->messages.contains("Warning|First create a new project"));
}

TEST_F(WindowTest, UnclosedQuoteShowsTheRecordsBeforeItAndKeepsTheFile)
{
    const QByteArray text = kHeader + line("Clock") + line("Timer") + "\"{\"\"en\"\":\"\"Half\"\"};a\nrest\n";
    const QString file = dir.write("Apps.csv", text);
    start(file);
    ASSERT_EQ(script->messages.size(), 1);
    EXPECT_TRUE(script->messages[0].startsWith("Error|Error loading <b>Apps.csv</b> settings: "));
    EXPECT_TRUE(script->messages[0].contains("line 4")) << qPrintable(script->messages[0]);
    EXPECT_EQ(w<QListWidget>("listApps")->count(), 2);
    EXPECT_EQ(w<QListWidget>("listApps")->item(1)->text(), "Timer");
    EXPECT_FALSE(marked());
    // Nothing overwrites the file that was read only in part.
    EXPECT_TRUE(window->projectFilePath().isEmpty());
    // With no project path kept, Save can't reach the partly read file, and its bytes must be the
    // same afterwards.
    trigger("actionSave");
    EXPECT_EQ(script->messages.last(), "Warning|First create a new project");
    EXPECT_EQ(dir.read("Apps.csv"), text);
}

TEST_F(WindowTest, NewAndOpenAskBeforeDroppingUnsavedWork)
{
    const QString original = project(line("Clock") + line("Timer"));
    start(original);
    click("btnNewApp");
    EXPECT_TRUE(marked());

    script->answers = {QMessageBox::Cancel};
    trigger("actionNew_project");
    EXPECT_EQ(script->questions,
              QStringList{"Save data|Save application data before closing the project?"});
    // Cancel ends the action before the file dialog, and the two loaded apps plus the new one are
    // still there.
    EXPECT_TRUE(script->dialogs.isEmpty());
    EXPECT_EQ(window->appModel().apps.size(), 3);

    // No: the work is dropped once a new file is chosen; the old file stays as it was.
    script->answers = {QMessageBox::No};
    script->files = {dir.path("new.csv")};
    trigger("actionNew_project");
    EXPECT_EQ(script->dialogs, QStringList{"New Apps.csv file"});
    EXPECT_TRUE(window->appModel().apps.isEmpty());
    EXPECT_EQ(window->projectFilePath(), dir.path("new.csv"));
    EXPECT_FALSE(marked());
    // The added app was dropped, so the first file still holds its two records.
    EXPECT_EQ(dir.read("Apps.csv"), kHeader + line("Clock") + line("Timer"));

    // Yes: the work is saved before the other project is opened.
    click("btnNewApp");
    // The save goes to the project open at this moment, new.csv, before the original is loaded:
    // the window then shows two apps while new.csv holds the one just added.
    script->answers = {QMessageBox::Yes};
    script->files = {original};
    trigger("actionOpen_project");
    EXPECT_EQ(window->appModel().apps.size(), 2);
    AppConfigModel saved;
    ASSERT_TRUE(saved.load(dir.path("new.csv")));
    EXPECT_EQ(saved.apps.size(), 1);

    // Nothing unsaved: no question.
    script->questions.clear();
    // Opening a project leaves nothing unsaved, so the same file can be opened again without a
    // question.
    script->files = {original};
    trigger("actionOpen_project");
    EXPECT_TRUE(script->questions.isEmpty());
}

// The text of a description page is saved to its own file, apart from the catalogue, so an edit
// there has to raise the question even while the model itself is unmodified.
TEST_F(WindowTest, EditedDescriptionPageCountsAsUnsaved)
{
    dir.write("doc/en.html", "<p>original</p>");
    start(project(line("Clock", ";;;674;;{\"en\":\"doc/en.html\"};;;")));
    select(0);
    openPage(0);
    EXPECT_EQ(window->openDescriptionFile(), dir.path("doc/en.html"));
    EXPECT_EQ(w<QPlainTextEdit>("descriptionEdit")->toPlainText(), "<p>original</p>");
    // Putting the loaded page into the editor changes its text too, and that must not be taken for
    // an edit by the user.
    EXPECT_FALSE(w<QPushButton>("btnAutosave")->isEnabled());
    EXPECT_FALSE(window->appModel().modified);

    w<QPlainTextEdit>("descriptionEdit")->setPlainText("<p>changed</p>");
    EXPECT_TRUE(w<QPushButton>("btnAutosave")->isEnabled());

    script->answers = {QMessageBox::Cancel};
    trigger("actionOpen_project");
    EXPECT_EQ(script->questions.size(), 1);
    // After Cancel the edited text must still be in the editor, not a fresh copy from disk.
    EXPECT_EQ(w<QPlainTextEdit>("descriptionEdit")->toPlainText(), "<p>changed</p>");

    script->answers = {QMessageBox::Cancel};
    // close returns false when the window refuses to close; the page on disk must not have been
    // written by then.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(script->questions.last(), "Save data|Save application data before quitting?");
    EXPECT_EQ(dir.read("doc/en.html"), "<p>original</p>");

    script->answers = {QMessageBox::Yes};
    // Yes writes the open page as well as the project before the window closes.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(dir.read("doc/en.html"), "<p>changed</p>");
}

TEST_F(WindowTest, CloseAsksOnlyWithUnsavedWorkAndKeepsTheWindowWhenSavingFails)
{
    const QString file = project(line("Clock"));
    start(file);
    // Set without editingFinished, the address does not count as unsaved work: the close asks
    // nothing, but still stores the address in the settings.
    w<QLineEdit>("repository")->setText("http://repo/");
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(script->questions.isEmpty());
    QSettings settings("Korvan model", "appwright");
    EXPECT_EQ(settings.value("appPath").toString(), file);
    EXPECT_EQ(settings.value("repo").toString(), "http://repo/");
    EXPECT_TRUE(settings.contains("MainWindow/size"));

    script->answers = {QMessageBox::No};
    // The folder "missing" does not exist. The window accepts the path as its project, and the
    // later save is what fails.
    script->files = {dir.path("missing/Apps.csv")};
    trigger("actionNew_project");
    click("btnNewApp");
    script->answers = {QMessageBox::Yes};
    // Yes followed by a failed save must keep the window open and marked, or the new app would be
    // lost. Answering No then discards it and lets the window close.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(script->messages.last(), "Error|Error saving <b>Apps.csv</b> settings");
    EXPECT_TRUE(marked());
    script->answers = {QMessageBox::No};
    EXPECT_TRUE(window->close());
}

TEST_F(WindowTest, GeneratingTheRepositoryReportsFailures)
{
    dir.write("App/main.lua", "main");
    dir.write("App.lua", "return {}");
    dir.write("doc/en.html", "<p>Clock</p>");
    // The files column names a folder and a file. The folder is expanded, so the first entry of
    // the JSON is App/main.lua, with the repository address in front of it.
    start(project(line("Clock", ";;;674;;{\"en\":\"doc/en.html\"};App,App.lua;;")));
    w<QLineEdit>("repository")->setText("http://repo/");

    script->files = {dir.path("Apps.json")};
    trigger("actionSave_generate_JSON");
    EXPECT_TRUE(script->messages.isEmpty());
    EXPECT_EQ(script->dialogs, QStringList{"Save JSON repository"});
    // Kept as the reference: the later runs meet an unusable file in App and must give this same
    // content without it.
    const QJsonObject top = QJsonDocument::fromJson(dir.read("Apps.json")).object();
    const QJsonObject file =
        top["applications"].toArray()[0].toObject()["files"].toArray()[0].toObject();
    EXPECT_EQ(file["url"].toString(), "http://repo/App/main.lua");

    // A folder with the target's name makes the write fail for root as well.
    QDir(dir.path()).mkdir("folder.json");
    script->files = {dir.path("folder.json")};
    trigger("actionSave_generate_JSON");
    EXPECT_EQ(script->messages, QStringList{"Error|Error saving <b>" + dir.path("folder.json") + "</b>"});

    // A link out of the project is left out and named in a warning.
    ASSERT_TRUE(QFile::link("/proc/self/mem", dir.path("App/bad.bin")));
    script->files = {dir.path("Apps.json")};
    trigger("actionSave_generate_JSON");
    EXPECT_TRUE(script->messages.last().startsWith("Warning|")) << qPrintable(script->messages.last());
    EXPECT_TRUE(script->messages.last().contains(dir.path("App/bad.bin"))) << qPrintable(script->messages.last());
    EXPECT_EQ(QJsonDocument::fromJson(dir.read("Apps.json")).object(), top);

    if (geteuid() != 0) {  // permissions don't stop root; the model's tests cover that case
        // The link goes first, since writing to its path would follow it to the target.
        QFile::remove(dir.path("App/bad.bin"));
        dir.write("App/bad.bin", "secret");
        // An empty permission set takes away reading from the owner too. The file now lies inside
        // the project, so being unreadable is the one reason to leave it out.
        QFile::setPermissions(dir.path("App/bad.bin"), QFileDevice::Permissions());
        script->files = {dir.path("Apps.json")};
        trigger("actionSave_generate_JSON");
        EXPECT_TRUE(script->messages.last().contains("can't be read")) << qPrintable(script->messages.last());
        EXPECT_TRUE(script->messages.last().contains(dir.path("App/bad.bin"))) << qPrintable(script->messages.last());
        EXPECT_EQ(QJsonDocument::fromJson(dir.read("Apps.json")).object(), top);
    }
}

// An app whose files hold no ".lua" or ".lc" directly in the project folder can't be listed by
// the companion: it is written, and named in a warning; an app with one is not.
TEST_F(WindowTest, GeneratingWarnsOfAppsWithoutAMainFile)
{
    dir.write("Gauges/main.lua", "main");
    dir.write("Clock.lua", "return {}");
    dir.write("Clock/face.png", "png");
    // Clock lists Clock.lua, which lies directly in the project folder. Gauges lists just its
    // folder, and the main.lua inside that does not count as a main file.
    start(project(line("Clock", ";;;674;;{};Clock.lua,Clock;;") + line("Gauges", ";;;674;;{};Gauges;;")));
    w<QLineEdit>("repository")->setText("http://repo/");
    script->files = {dir.path("Apps.json")};
    trigger("actionSave_generate_JSON");
    // The warning about main files comes first and the one about description pages second; the
    // checks below depend on that order.
    ASSERT_EQ(script->messages.size(), 2);
    EXPECT_TRUE(script->messages[0].startsWith("Warning|These applications have no main file"))
        << qPrintable(script->messages[0]);
    EXPECT_TRUE(script->messages[0].endsWith("<br>Gauges")) << qPrintable(script->messages[0]);
    // Neither has a description page: the manager will show only its name, author and version.
    EXPECT_TRUE(script->messages[1].startsWith("Warning|These applications have no description page"))
        << qPrintable(script->messages[1]);
    EXPECT_TRUE(script->messages[1].endsWith(":<br>Clock<br>Gauges")) << qPrintable(script->messages[1]);
    const QJsonArray apps = QJsonDocument::fromJson(dir.read("Apps.json")).object()["applications"].toArray();
    ASSERT_EQ(apps.size(), 2);
    // The destination is the path within the project with "Apps/" in front.
    EXPECT_EQ(apps[1].toObject()["files"].toArray()[0].toObject()["destination"].toString(), "Apps/Gauges/main.lua");
}

// A failed save stops "Save and generate JSON" before anything is generated.
TEST_F(WindowTest, GeneratingStopsWhenTheSaveFails)
{
    dir.write("App/main.lua", "main");
    const QString file = project(line("Clock", ";;;674;;{};App;;"));
    start(file);
    click("btnNewApp");
    // Swapped after the window has loaded the project, so the load works and just the save fails.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir(dir.path()).mkdir("Apps.csv"));  // a folder where the file belongs
    script->files = {dir.path("Apps.json")};
    trigger("actionSave_generate_JSON");
    // The save reports its own failure first, then the generating step says why it stopped. The
    // queued file name is left unused, as no dialog is reached.
    EXPECT_EQ(script->messages, (QStringList{"Error|Error saving <b>Apps.csv</b> settings",
                                             "Error|The JSON repository was not generated: the project was not saved."}));
    EXPECT_TRUE(script->dialogs.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.path("Apps.json")));
}

// An app is made inside a project: without one "New app" waits, so nothing filled in can be
// stranded by a Save that has nowhere to write.
TEST_F(WindowTest, SaveWithoutAProjectWarns)
{
    start();
    EXPECT_FALSE(w<QPushButton>("btnNewApp")->isEnabled());
    // The click is ignored by the disabled button, so the model must stay empty.
    click("btnNewApp");
    EXPECT_TRUE(window->appModel().apps.isEmpty());
    trigger("actionSave");
    EXPECT_EQ(script->messages, QStringList{"Warning|First create a new project"});
    EXPECT_FALSE(marked());

    // Choosing a file for a new project enables the button; the app made then is saved there and
    // read back.
    script->files = {dir.path("Apps.csv")};
    trigger("actionNew_project");
    ASSERT_TRUE(w<QPushButton>("btnNewApp")->isEnabled());
    click("btnNewApp");
    trigger("actionSave");
    AppConfigModel saved;
    ASSERT_TRUE(saved.load(dir.path("Apps.csv")));
    EXPECT_EQ(saved.apps.size(), 1);
}

// "Delete app" takes the selected app out of the open project: without a project, or with no
// app selected (none yet, the last one deleted, an index past a shorter project's end), it waits.
TEST_F(WindowTest, DeleteAppNeedsAProjectAndASelectedApp)
{
    const QString two = project(line("Clock") + line("Timer"));
    const QString five = dir.write("five.csv", kHeader + line("A") + line("B") + line("C") + line("D") + line("E"));
    const QString shorter = dir.write("shorter.csv", kHeader + line("F") + line("G"));
    // The button is looked up at each call, because the window does not exist yet when this is
    // defined.
    auto deletable = [&] { return w<QPushButton>("btnDeleteApp")->isEnabled(); };

    // No project: nothing to delete from, and the button says why.
    start();
    EXPECT_FALSE(deletable());
    EXPECT_FALSE(w<QPushButton>("btnDeleteApp")->toolTip().isEmpty());

    // A project without a selected app, then with one.
    script->files = {two};
    trigger("actionOpen_project");
    ASSERT_EQ(w<QListWidget>("listApps")->count(), 2);
    // Whether opening a project selects an app is left open here; the button just has to agree
    // with the list.
    EXPECT_EQ(deletable(), w<QListWidget>("listApps")->currentRow() >= 0);
    select(1);
    EXPECT_TRUE(deletable());
    EXPECT_TRUE(w<QPushButton>("btnDeleteApp")->toolTip().isEmpty());
    // Row 1 is Timer, so Clock remains and becomes the selected app.
    click("btnDeleteApp");
    ASSERT_EQ(w<QListWidget>("listApps")->count(), 1);
    EXPECT_EQ(window->appModel().apps[0].names.value("en"), "Clock");
    EXPECT_TRUE(marked());
    EXPECT_TRUE(deletable());  // Clock is selected now
    click("btnDeleteApp");
    EXPECT_EQ(w<QListWidget>("listApps")->count(), 0);
    EXPECT_FALSE(deletable());
    // Saved so that opening the next project asks no question; the script holds no answer for one.
    trigger("actionSave");

    // The fifth app selected, then a project of two opened: no app is selected.
    script->files = {five};
    trigger("actionOpen_project");
    // Index 4 exists in the project of five but not in the project of two, so no row can stay
    // selected after the switch.
    select(4);
    EXPECT_TRUE(deletable());
    script->files = {shorter};
    trigger("actionOpen_project");
    ASSERT_EQ(w<QListWidget>("listApps")->count(), 2);
    ASSERT_EQ(w<QListWidget>("listApps")->currentRow(), -1);
    EXPECT_FALSE(deletable());

    // A new app is selected at once.
    click("btnNewApp");
    EXPECT_TRUE(deletable());
}

TEST_F(WindowTest, ApplyStoresNamesAndTransmitters)
{
    // Three records for three cases: a single hardware id, more languages than the form has slots,
    // and a language its combo boxes lack.
    start(project(line("Only3859", ";;;3859;;{};;;")
                  + "{\"en\":\"Many\",\"cz\":\"C\",\"de\":\"D\",\"fr\":\"F\",\"it\":\"I\"};Bob;1.2;674;05-03-2021;{};;;5.08\n"
                  + "{\"en\":\"Odd\",\"es\":\"Esp\"};;;674;;{};;;\n"));
    const QStringList boxes = {"avrel", "brenic", "dornet", "calvix", "ephra", "folvin", "gastrel",
                               "hovic", "ilvane", "jorvec", "kestin", "lurvan", "mivor"};
    auto box = [&](const QString &name) { return w<QCheckBox>(qPrintable(name + "Compatible")); };

    select(0);
    EXPECT_TRUE(w<QTabWidget>("tabWidget")->isEnabled());
    // The id 3859 alone is enough to check "ephra" when the record is shown.
    for (const QString &name : boxes)
        EXPECT_EQ(box(name)->isChecked(), name == "ephra") << qPrintable(name);
    // The record has no minimum version, which the form shows as 0.00.
    EXPECT_EQ(w<QLineEdit>("minTxVersion")->text(), "0.00");

    for (const QString &name : boxes)
        box(name)->setChecked(name == "lurvan");
    click("applyButton");
    EXPECT_EQ(window->appModel().apps[0].hardware, QList<qint32>{3866});
    EXPECT_TRUE(marked());
    // 3866 belongs to "lurvan" and must not check "mivor" with it.
    EXPECT_TRUE(box("lurvan")->isChecked());
    EXPECT_FALSE(box("mivor")->isChecked());

    for (const QString &name : boxes)
        box(name)->setChecked(name == "ephra");
    click("applyButton");
    // One box can stand for two ids: the record came with 3859 alone, and applying the same
    // "ephra" box stores 678 as well.
    EXPECT_EQ(window->appModel().apps[0].hardware, (QList<qint32>{678, 3859}));

    select(1);
    EXPECT_EQ(w<QLineEdit>("author")->text(), "Bob");
    EXPECT_EQ(w<QDateEdit>("publicationDate")->date(), QDate(2021, 3, 5));
    EXPECT_EQ(w<QLineEdit>("minTxVersion")->text(), "5.08");
    // The first slot is English; the others take the remaining languages in key order, cz, de and
    // fr. The fifth language, "it", finds no slot.
    const char *slotLanguages[] = {"cz", "de", "fr"};
    const char *slotNames[] = {"C", "D", "F"};
    for (int i = 0; i < 3; ++i) {
        // i counts from 0 while these slots are numbered from 2, so i = 0 is check1_2 and i = 2 is
        // check1_4.
        const QByteArray n = QByteArray::number(i + 2);
        EXPECT_TRUE(w<QCheckBox>("check1_" + n)->isChecked());
        EXPECT_TRUE(w<QLineEdit>("appName1_" + n)->isEnabled());
        EXPECT_EQ(w<QComboBox>("lng1_" + n)->currentText(), slotLanguages[i]);
        EXPECT_EQ(w<QLineEdit>("appName1_" + n)->text(), slotNames[i]);
    }
    // Apply stores what the slots hold, so the record goes from five languages to four and "it" is
    // gone.
    click("applyButton");
    EXPECT_EQ(window->appModel().apps[1].names,
              (QMap<QString, QString>{{"en", "Many"}, {"cz", "C"}, {"de", "D"}, {"fr", "F"}}));

    // A language the combo lacks: the name is shown, the combo keeps its previous choice.
    w<QComboBox>("lng1_2")->setCurrentText("it");
    select(2);
    EXPECT_EQ(w<QLineEdit>("appName1_2")->text(), "Esp");
    EXPECT_EQ(w<QComboBox>("lng1_2")->currentText(), "it");
    EXPECT_FALSE(w<QCheckBox>("check1_3")->isChecked());
    EXPECT_FALSE(w<QLineEdit>("appName1_3")->isEnabled());
    // The third record has one language besides English. Slot 3 is unchecked and disabled, but its
    // combo still shows "de" from the record before.
    EXPECT_EQ(w<QComboBox>("lng1_3")->currentText(), "de");
}

TEST_F(WindowTest, ApplicationFiles)
{
    start(project(line("Clock", ";;;674;;{};a.lua;;")));
    select(0);
    script->entries = {std::nullopt};
    click("btnAddFile");
    // A cancelled chooser adds no file, yet the project is marked as changed.
    EXPECT_TRUE(marked());
    EXPECT_EQ(window->appModel().apps[0].files, QStringList{"a.lua"});

    script->entries = {QString("MyApp")};
    click("btnAddFolder");
    // File entries go into the record at once, without Apply.
    EXPECT_EQ(window->appModel().apps[0].files, (QStringList{"a.lua", "MyApp"}));

    w<QListWidget>("listAppFiles")->setCurrentRow(0);
    // The entry of the current row is removed from the record: row 0 is a.lua, so MyApp stays.
    click("btnDeleteFile");
    EXPECT_EQ(window->appModel().apps[0].files, QStringList{"MyApp"});

    script->entries = {QString("img/icon.png")};
    click("iconBtn");
    EXPECT_EQ(w<QLineEdit>("icon")->text(), "img/icon.png");
    // The chosen icon is put into the form's field, and Apply carries it into the record.
    click("applyButton");
    EXPECT_EQ(window->appModel().apps[0].icon, "img/icon.png");
}

TEST_F(WindowTest, NewDescriptionPages)
{
    dir.write("doc/old.html", "old");
    start(project(line("Clock")));
    select(0);

    // Typed in capitals, the language is stored in lower case, so "DE" and "de" can't become two
    // entries.
    script->items = {QString("DE")};
    script->files = {dir.path("doc/de.html")};
    click("btnNewDescription");
    EXPECT_TRUE(script->messages.isEmpty()) << qPrintable(script->messages.join("\n"));
    EXPECT_EQ(window->appModel().apps[0].descriptions,
              (QMap<QString, QString>{{"de", "doc/de.html"}}));
    EXPECT_EQ(w<QTableWidget>("tableWidget")->item(0, 0)->text(), "de");
    // A new page is written to disk at once with this template, compared here in full.
    EXPECT_EQ(dir.read("doc/de.html"),
              "<!DOCTYPE html>\n<html>\n<head>\n  <meta charset=\"utf-8\">\n  <title>#Title</title>\n"
              "</head>\n<body>\n  <h1>#App Name</h1>\n  <p></p>\n  <h2>#Description</h2>\n"
              "  <p>...</p>\n  <h2>#Usage</h2>\n  <ol>\n    <li>\n      <p>...</p>\n    </li>\n"
              "  </ol>\n</body>\n</html>\n");

    script->items = {QString("de")};
    // The language is already taken, so the existing entry must be kept and an error given.
    click("btnOpenDescription");
    EXPECT_EQ(script->messages.last(),
              "Error|Cannot insert new description file. Language \"de\" already exists.");

    script->items = {QString("en")};
    script->files = {dir.path("doc/old.html")};
    // Opening an existing page just adds its path to the record; the file keeps its text instead
    // of getting the template.
    click("btnOpenDescription");
    EXPECT_EQ(window->appModel().apps[0].descriptions.value("en"), "doc/old.html");
    EXPECT_EQ(dir.read("doc/old.html"), "old");

    // Without a language nothing is added, and the two entries, de and en, remain.
    script->items = {std::nullopt};
    click("btnNewDescription");
    EXPECT_EQ(window->appModel().apps[0].descriptions.size(), 2);
}

TEST_F(WindowTest, DescriptionPagesOutsideTheProjectAreRefused)
{
    ProjectDir root;
    // The project lies in "proj" and the page in "proj2" beside it. The second name begins with
    // the first, so comparing paths as plain text without a separator would take the page for one
    // inside the project.
    const QString file = root.write("proj/Apps.csv", kHeader + line("Clock", ";;;674;;{\"en\":\"../proj2/x.html\"};;;"));
    root.write("proj2/x.html", "<p>outside</p>");
    start(file);
    select(0);
    openPage(0);
    // The message shows the path as joined from the project folder and the stored entry, with its
    // ".." left in. The page exists, so it is refused for its place.
    EXPECT_EQ(script->messages, QStringList{"Error|Error loading <b>" + root.path("proj") + "/../proj2/x.html</b>"});
    EXPECT_TRUE(window->openDescriptionFile().isEmpty());
    EXPECT_FALSE(w<QPlainTextEdit>("descriptionEdit")->isEnabled());

    // Two spellings of one file: directly, and by way of the project folder and "..". The second
    // starts with the project's path, so it has to be resolved before it is judged. Neither may
    // create the file.
    for (const QString &outside : {root.path("proj2/y.html"), root.path("proj/../proj2/y.html")}) {
        script->messages.clear();
        script->items = {QString("fr")};
        script->files = {outside};
        click("btnNewDescription");
        EXPECT_EQ(script->messages,
                  QStringList{"Error|The file must be inside the project directory or subdirectory."});
        EXPECT_FALSE(QFile::exists(root.path("proj2/y.html")));
    }
}

TEST_F(WindowTest, DeleteAndRenameDescriptions)
{
    dir.write("en.html", "en");
    dir.write("de.html", "de");
    start(project(line("Clock", ";;;674;;{\"de\":\"de.html\",\"en\":\"en.html\"};;;")));
    select(0);
    // Row order follows the language keys: de is row 0 and en is row 1.
    auto *table = w<QTableWidget>("tableWidget");
    ASSERT_EQ(table->rowCount(), 2);

    // No row is selected yet. The question is still asked, but Yes deletes nothing.
    script->answers = {QMessageBox::Yes};
    click("btnDeleteDescription");
    EXPECT_EQ(script->questions.last(),
              "Delete app description|Delete from app configuration?<br>The file will be preserved.");
    EXPECT_EQ(window->appModel().apps[0].descriptions.size(), 2);

    table->selectRow(1);
    script->answers = {QMessageBox::No};
    click("btnDeleteDescription");
    EXPECT_EQ(window->appModel().apps[0].descriptions.size(), 2);
    // Selected again so that this step does not depend on what the refused delete left selected.
    table->selectRow(1);
    script->answers = {QMessageBox::Yes};
    click("btnDeleteDescription");
    EXPECT_EQ(window->appModel().apps[0].descriptions, (QMap<QString, QString>{{"de", "de.html"}}));
    // Deleting removes the entry from the record, and the page's file stays on disk as the
    // question promised.
    EXPECT_TRUE(QFile::exists(dir.path("en.html")));

    // Editing the language cell renames the key and keeps the path. The change is waited for, as
    // it need not have reached the model when setText returns.
    table->item(0, 0)->setText("fr");
    ASSERT_TRUE(waitFor([&] { return window->appModel().apps[0].descriptions.contains("fr"); }));
    EXPECT_EQ(window->appModel().apps[0].descriptions, (QMap<QString, QString>{{"fr", "de.html"}}));
}

TEST_F(WindowTest, DescriptionPageSavingAndItsFailure)
{
    dir.write("doc/en.html", "<p>one</p>");
    dir.write("doc/de.html", "<p>zwei</p>");
    start(project(line("Clock", ";;;674;;{\"de\":\"doc/de.html\",\"en\":\"doc/en.html\"};;;")));
    select(0);
    // Row 1 is the English page, so the edit below belongs to doc/en.html.
    openPage(1);
    auto *editor = w<QPlainTextEdit>("descriptionEdit");
    editor->setPlainText("<p>two</p>");
    click("btnAutosave");
    EXPECT_EQ(dir.read("doc/en.html"), "<p>two</p>");
    EXPECT_FALSE(w<QPushButton>("btnAutosave")->isEnabled());

    // Switching pages saves the edited one; a page only looked at is not rewritten.
    editor->setPlainText("<p>three</p>");
    // The order matters: the edited English page is written before the editor is filled with the
    // German one, or its text would be lost.
    openPage(0);
    EXPECT_EQ(dir.read("doc/en.html"), "<p>three</p>");
    EXPECT_EQ(editor->toPlainText(), "<p>zwei</p>");

    editor->setPlainText("<p>vier</p>");
    // With the folder gone the page can't be written. The button must stay enabled, since the text
    // is still unsaved.
    QDir(dir.path("doc")).removeRecursively();
    click("btnAutosave");
    EXPECT_EQ(script->messages, QStringList{"Error|Error saving <b>" + dir.path("doc/de.html") + "</b>"});
    EXPECT_TRUE(w<QPushButton>("btnAutosave")->isEnabled());
    script->answers = {QMessageBox::No};
    EXPECT_TRUE(window->close());
    // Just the close asked; saving by button and switching pages did not.
    EXPECT_EQ(script->questions.size(), 1);
}

TEST_F(WindowTest, RepositoryFieldEndsWithASlash)
{
    start();
    auto *field = w<QLineEdit>("repository");
    // A slash is added where it is missing and not doubled where it is there. Empty text becomes a
    // lone "/", which generating refuses later as no full address.
    const struct { const char *typed; const char *kept; } cases[] = {
        {"http://repo", "http://repo/"}, {"http://repo/", "http://repo/"}, {"", "/"}};
    for (const auto &c : cases) {
        field->setText(c.typed);
        // setText does not emit editingFinished, so leaving the field is imitated by hand.
        emit field->editingFinished();
        EXPECT_EQ(field->text(), c.kept);
    }
}

// "Save" and "Save and generate JSON" on the toolbar take no focus: the address typed last,
// still without its "/", is stored with the project and generated from as it is saved.
TEST_F(WindowTest, SavingTakesTheAddressTypedLastWithItsSlash)
{
    dir.write("Clock.lua", "return {}");
    const QByteArray clock = line("Clock", ";;;674;;{};Clock.lua;img/clock.png;");
    const QString file = project(clock);
    // The project file has no address of its own yet, so the window falls back on the one in the
    // settings.
    QSettings("Korvan model", "appwright").setValue("repo", "https://old.example/apps/");
    start(file);
    auto *field = w<QLineEdit>("repository");
    ASSERT_EQ(field->text(), "https://old.example/apps/");

    // editingFinished is deliberately not sent: the action itself has to take over the text and
    // add the slash before saving and generating.
    field->setText("http://127.0.0.1:18217");  // typed, the field still has the focus
    script->files = {dir.path("Apps.json")};
    trigger("actionSave_generate_JSON");
    // Just errors are ruled out, because an app without a description page brings a warning.
    EXPECT_TRUE(script->messages.filter("Error|").isEmpty()) << qPrintable(script->messages.join('\n'));
    EXPECT_EQ(field->text(), "http://127.0.0.1:18217/");
    const QJsonObject app =
        QJsonDocument::fromJson(dir.read("Apps.json")).object()["applications"].toArray()[0].toObject();
    EXPECT_EQ(app["files"].toArray()[0].toObject()["url"].toString(), "http://127.0.0.1:18217/Clock.lua");
    EXPECT_EQ(app["previewIcon"].toString(), "http://127.0.0.1:18217/img/clock.png");
    AppConfigModel saved;
    ASSERT_TRUE(saved.load(file));
    // The address is read back from the project file, which shows that it was stored before the
    // JSON was made from it.
    EXPECT_EQ(saved.repositoryUrl, "http://127.0.0.1:18217/");
    EXPECT_FALSE(marked());

    // Save alone stores it too.
    field->setText("https://new.example/apps");
    trigger("actionSave");
    // The model is used again; loading replaces what it held from the first save.
    ASSERT_TRUE(saved.load(file));
    EXPECT_EQ(saved.repositoryUrl, "https://new.example/apps/");
    EXPECT_FALSE(marked());
}

TEST_F(WindowTest, ShorterProjectLeavesNoRecordSelected)
{
    const QString five = project(line("A") + line("B") + line("C") + line("D") + line("E"));
    const QString two = dir.write("two.csv", kHeader + line("F") + line("G"));
    start(five);
    select(4);
    script->files = {two};
    trigger("actionOpen_project");
    EXPECT_EQ(w<QListWidget>("listApps")->count(), 2);
    // The old index 4 lies past the end of the two records, so no row is selected. The form stays
    // enabled but blank.
    EXPECT_EQ(w<QListWidget>("listApps")->currentRow(), -1);
    EXPECT_TRUE(w<QTabWidget>("tabWidget")->isEnabled());
    EXPECT_TRUE(w<QLineEdit>("appName1_1")->text().isEmpty());
    w<QLineEdit>("appName1_1")->setText("changed");
    // With no record behind the form, Apply must neither mark the project nor write the typed name
    // into the first app.
    click("applyButton");
    EXPECT_FALSE(window->appModel().modified);
    EXPECT_EQ(window->appModel().apps[0].names.value("en"), "F");
}

// The repository's address belongs to the project: each project shows and publishes its own,
// on any machine; a project saved before keeps the address of the settings; an address that
// is not a full URL is refused instead of written into every URL of the repository.
TEST_F(WindowTest, TheRepositoryAddressIsKeptWithTheProject)
{
    dir.write("Clock.lua", "return {}");
    dir.write("doc/en.html", "<p>Clock</p>");
    const QByteArray clock = line("Clock", ";;;674;;{\"en\":\"doc/en.html\"};Clock.lua;;");
    const QString first = project(clock);
    const QString second = dir.write("second.csv", kHeader + clock);

    // An older project takes the address of the settings, and keeps it from its next Save on.
    QSettings("Korvan model", "appwright").setValue("repo", "https://old.example/apps/");
    start(first);
    EXPECT_EQ(w<QLineEdit>("repository")->text(), "https://old.example/apps/");
    trigger("actionSave");
    // The address is one more column at the end of the header line. chopped(1) takes off the
    // header's line break so that the column can follow it.
    EXPECT_TRUE(dir.read("Apps.csv").startsWith(kHeader.chopped(1) + ";REPOSITORY=https://old.example/apps/\n"));

    // The second project gets an address of its own; the first keeps its one.
    script->files = {second};
    trigger("actionOpen_project");
    auto *field = w<QLineEdit>("repository");
    // A finished edit of the address counts as unsaved work, and Save then writes it into the
    // second file alone.
    field->setText("https://second.example/store");
    emit field->editingFinished();
    EXPECT_TRUE(marked());
    trigger("actionSave");
    script->files = {first};
    trigger("actionOpen_project");
    EXPECT_EQ(field->text(), "https://old.example/apps/");
    window->close();
    // The old window is destroyed before the settings are cleared, so it can't put its own values
    // back into them.
    window.reset();

    // On another machine (fresh settings) the project brings its address.
    QSettings("Korvan model", "appwright").clear();
    start(second);
    // The earlier pointer belonged to the destroyed window, so the field has to be looked up
    // again.
    field = w<QLineEdit>("repository");
    EXPECT_EQ(field->text(), "https://second.example/store/");
    script->files = {dir.path("Apps.json")};
    trigger("actionSave_generate_JSON");
    const QJsonObject app =
        QJsonDocument::fromJson(dir.read("Apps.json")).object()["applications"].toArray()[0].toObject();
    EXPECT_EQ(app["files"].toArray()[0].toObject()["url"].toString(), "https://second.example/store/Clock.lua");
    EXPECT_EQ(app["description"].toObject()["en"].toString(), "https://second.example/store/doc/en.html");
    // The app has a main file and a description page, so not even a warning is expected.
    EXPECT_TRUE(script->messages.isEmpty()) << qPrintable(script->messages.join('\n'));

    // Addresses that are no prefix for file paths: refused, said, nothing written. One with a
    // query or a fragment is kept as typed (no "/" appended inside the query) and said as such.
    const struct
    {
        const char* url;
        const char* said;
    } refused[] = {
        {"http://", "is not a full address"},
        {"/", "is not a full address"},
        {"Clock/", "is not a full address"},
        {"ftp://host/apps/", "is not a full address"},
        {"https:///apps/", "is not a full address"},
        {"http://host/apps?token=abc", "has a query or a fragment"},
        {"https://host/apps/?token=abc", "has a query or a fragment"},
        {"http://host/apps#frag", "has a query or a fragment"},
        {"https://host/apps/#frag", "has a query or a fragment"},
        {"http://host/apps?", "has a query or a fragment"},
        {"http://host/apps/?a=1#b", "has a query or a fragment"},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.url);
        // The earlier successful run left this file behind. Without removing it, the check that
        // nothing was written would find the old one.
        QFile::remove(dir.path("Apps.json"));
        script->messages.clear();
        script->dialogs.clear();
        field->setText(r.url);
        emit field->editingFinished();
        if (QByteArray(r.url).contains('?') || QByteArray(r.url).contains('#'))
            EXPECT_EQ(field->text(), QString::fromLatin1(r.url));
        // A file name is ready in case the dialog is reached, so an address let through by mistake
        // would show up as a written file.
        script->files = {dir.path("Apps.json")};
        trigger("actionSave_generate_JSON");
        ASSERT_EQ(script->messages.size(), 1);
        EXPECT_TRUE(script->messages[0].startsWith("Error|The JSON repository was not generated: the repository URL"))
            << qPrintable(script->messages[0]);
        EXPECT_TRUE(script->messages[0].contains(r.said)) << qPrintable(script->messages[0]);
        EXPECT_TRUE(script->dialogs.isEmpty());
        EXPECT_FALSE(QFile::exists(dir.path("Apps.json")));
    }
}

// The main path through the real window on a private X screen: the address is typed into
// Repository URL without its "/" and "Save and generate JSON" clicked on the toolbar at once
// (xdotool). The window runs in a child process of this program.
TEST(AppwrightMainPath, TypeTheAddressAndGenerateFromTheToolbar)
{
    // Starts this test program again with a filter for the class below. The environment variable
    // gives the child the folder for its two pictures. An empty result means success; otherwise it
    // holds the reason shown in the failure.
    const QString failure = runMainPathChild(QStringLiteral(APPSTOOL_TEST_PROGRAM), QStringLiteral("AppwrightMainPathChild.*"),
                                             QStringLiteral("KORVAN_APPWRIGHT_MAINPATH_CHILD"),
                                             {QStringLiteral("typed.png"), QStringLiteral("generated.png")});
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

// Adds nothing to the fixture; it gives the child's test a suite name of its own for the filter to
// pick.
class AppwrightMainPathChild : public WindowTest
{
};

TEST_F(AppwrightMainPathChild, Run)
{
    // The variable is both the sign of being the child and the folder for pictures. In a normal
    // run it is unset and the test is skipped.
    const QString shots = qEnvironmentVariable("KORVAN_APPWRIGHT_MAINPATH_CHILD");
    if (shots.isEmpty())
        GTEST_SKIP() << "runs only in the child on the X screen";
    dir.write("Clock.lua", "return {}");
    const QString file = project(line("Clock", ";;;674;;{};Clock.lua;clock.png;"));
    QSettings("Korvan model", "appwright").setValue("repo", "https://old.example/apps/");
    start(file);
    window->setGeometry(0, 0, 900, 650);
    window->show();
    // Real clicks go to places on the screen, so the window must be visible there before the first
    // one.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    auto *field = w<QLineEdit>("repository");
    ASSERT_TRUE(realwin::clickOn(field));
    ASSERT_TRUE(waitFor([&] { return field->hasFocus(); }, 30000));
    // Selects the old address so that typing replaces it. Key presses reach the window later
    // through the X server, hence the wait before typing: without the selection the new text would
    // be added to the old.
    realwin::xdo({"key", "--clearmodifiers", "ctrl+a"});
    ASSERT_TRUE(waitFor([&] { return field->selectedText() == field->text(); }, 10000));
    realwin::xdo({"type", "--delay", "20", "http://127.0.0.1:18217"});
    ASSERT_TRUE(waitFor([&] { return field->text() == "http://127.0.0.1:18217"; }, 20000)) << qPrintable(field->text());
    realwin::shoot(shots + "/typed.png");

    QToolButton *generate = nullptr;
    // The toolbar makes its own button for an action, so it is found by the action it carries.
    for (QToolButton *button : window->findChild<QToolBar *>("mainToolBar")->findChildren<QToolButton *>())
        if (button->defaultAction() == w<QAction>("actionSave_generate_JSON"))
            generate = button;
    ASSERT_NE(generate, nullptr);
    // Even with real input the file dialog is answered by the script and does not open on the
    // screen.
    script->files = {dir.path("Apps.json")};
    ASSERT_TRUE(realwin::clickOn(generate));
    // The click is handled in the event loop some time after clickOn returns, so the finished file
    // is what the test waits for.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(dir.path("Apps.json")); }, 30000));
    EXPECT_TRUE(field->hasFocus());  // the toolbar took no focus
    const QJsonObject app =
        QJsonDocument::fromJson(dir.read("Apps.json")).object()["applications"].toArray()[0].toObject();
    EXPECT_EQ(app["files"].toArray()[0].toObject()["url"].toString(), "http://127.0.0.1:18217/Clock.lua");
    EXPECT_EQ(app["previewIcon"].toString(), "http://127.0.0.1:18217/clock.png");
    // The project file must hold the address with its slash, although the field still had the
    // focus when the button was clicked.
    EXPECT_TRUE(dir.read("Apps.csv").contains("REPOSITORY=http://127.0.0.1:18217/"));
    EXPECT_EQ(field->text(), "http://127.0.0.1:18217/");
    EXPECT_TRUE(script->messages.filter("Error|").isEmpty()) << qPrintable(script->messages.join('\n'));
    realwin::shoot(shots + "/generated.png");
    window->close();
}
