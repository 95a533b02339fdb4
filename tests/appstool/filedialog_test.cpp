/*
 * Drives the project file chooser through its own widgets and checks what it lists, when OK is
 * enabled and which path it returns. Chooser owns the dialog and waits for its file system model,
 * which fills folders in the background, before a path is looked up or clicked. Tests that run the
 * dialog modally queue their action on a timer first, because exec does not return until the
 * dialog ends.
 */
#include "filedialog.h"
#include "testutil.h"

#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

namespace {

struct Chooser
{
    Chooser(const QString &rootFile, const QStringList &filters) : dialog(rootFile, filters)
    {
        tree = dialog.findChild<QTreeView *>("treeView");
        model = qobject_cast<QFileSystemModel *>(tree->model());
        ok = dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok);
    }

    // The index of a path once the model has listed it (it lists folders in the background).
    QModelIndex indexOf(const QString &path)
    {
        QModelIndex found;
        // A folder is loaded on demand, so each poll asks for more rows. If the wait runs out, the
        // last index is returned and may be invalid.
        waitFor([&] {
            const QModelIndex parent = model->index(QFileInfo(path).absolutePath());
            if (model->canFetchMore(parent))
                model->fetchMore(parent);
            found = model->index(path);
            return found.isValid() && found.parent().isValid()
                && model->rowCount(found.parent()) > 0;
        });
        return found;
    }

    // Names listed in a folder once it is loaded.
    QStringList listed(const QString &folder, int expected)
    {
        QStringList names;
        const QModelIndex parent = indexOf(folder);
        waitFor([&] {
            if (model->canFetchMore(parent))
                model->fetchMore(parent);
            names.clear();
            for (int row = 0; row < model->rowCount(parent); ++row)
                names.append(model->index(row, 0, parent).data().toString());
            // The count just ends the wait; an unwanted extra name still reaches the caller's
            // exact comparison.
            return names.size() >= expected;
        });
        names.sort();
        return names;
    }

    void click(const QString &path)
    {
        const QModelIndex index = indexOf(path);
        ASSERT_TRUE(index.isValid()) << qPrintable(path);
        // Setting the current index does not emit clicked, so the signal a mouse would cause is
        // sent by hand.
        tree->setCurrentIndex(index);
        emit tree->clicked(index);
    }

    // Built before the constructor's body runs; the pointers below refer to objects reached
    // through it.
    FileDialog dialog;
    QTreeView *tree;
    QFileSystemModel *model;
    QPushButton *ok;
};

} // namespace

// Files outside the filters are hidden. Folders are shown for browsing but leave OK disabled and
// the path empty; a chosen file is returned relative to the project directory.
TEST(FileChooser, PicturesAndFoldersInFileMode)
{
    ProjectDir dir;
    dir.write("Apps.csv", "");
    dir.write("notes.txt", "");
    dir.write("top.png", "");
    dir.write("pics/logo.gif", "");
    dir.write("pics/readme.md", "");
    Chooser chooser(dir.path("Apps.csv"), {"*.jpg", "*.png", "*.jpeg", "*.gif"});
    EXPECT_FALSE(chooser.ok->isEnabled());
    EXPECT_EQ(chooser.listed(dir.path(), 2), (QStringList{"pics", "top.png"}));
    EXPECT_EQ(chooser.listed(dir.path("pics"), 1), QStringList{"logo.gif"});

    chooser.click(dir.path("pics"));
    EXPECT_FALSE(chooser.ok->isEnabled());
    EXPECT_TRUE(chooser.dialog.getPath().isEmpty());
    chooser.click(dir.path("pics/logo.gif"));
    EXPECT_TRUE(chooser.ok->isEnabled());
    EXPECT_EQ(chooser.dialog.getPath(), "pics/logo.gif");
    // The tree starts at the project directory.
    EXPECT_EQ(chooser.model->filePath(chooser.tree->rootIndex()), dir.path());
}

// Without filters the dialog chooses folders, and files are not listed.
TEST(FileChooser, FolderModeAcceptsOnDoubleClick)
{
    ProjectDir dir;
    dir.write("Apps.csv", "");
    dir.write("MyApp/main.lua", "");
    Chooser chooser(dir.path("Apps.csv"), {});
    EXPECT_EQ(chooser.listed(dir.path(), 1), QStringList{"MyApp"});
    chooser.click(dir.path("MyApp"));
    EXPECT_TRUE(chooser.ok->isEnabled());
    EXPECT_EQ(chooser.dialog.getPath(), "MyApp");

    int result = -1;
    QTimer::singleShot(0, &chooser.dialog, [&] {
        emit chooser.tree->doubleClicked(chooser.tree->currentIndex());
    });
    // Ends the dialog as rejected if the double click does not accept it, so a failure can't block
    // the run.
    QTimer::singleShot(5000, &chooser.dialog, &QDialog::reject);
    result = chooser.dialog.exec();
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST(FileChooser, CancelGivesNothing)
{
    ProjectDir dir;
    dir.write("Apps.csv", "");
    Chooser chooser(dir.path("Apps.csv"), {"*.*"});
    QTimer::singleShot(0, &chooser.dialog, [&] {
        chooser.dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(chooser.dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(chooser.dialog.getPath().isEmpty());
}
