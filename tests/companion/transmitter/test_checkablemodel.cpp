// Tri-state check boxes over a folder tree: states reach loaded children, ancestors show all,
// part or nothing ticked, later-loaded items take their parent's state, and a vanished root
// is announced once.
#include "cardsupport.h"

#include "transmitter/checkablefilesystemmodel.h"

#include <QSignalSpy>

namespace {

// A small tree in a private folder with a fresh model for each test. Folder A holds three files
// and the folder Sub, which has a file of its own; B holds one file.
class CheckableModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char* f : {"A/one.txt", "A/two.txt", "A/three.txt", "A/Sub/deep.txt", "B/other.txt"})
            ASSERT_TRUE(txtest::writeBytes(dir.filePath(QString::fromLatin1(f)), "x"));
        model = std::make_unique<CheckableFileSystemModel>();
        model->setRootPath(dir.path());
    }
    // Loads a folder and waits until its rows are there.
    QModelIndex load(const QString& relative)
    {
        // An empty name stands for the root folder itself.
        const QString path = relative.isEmpty() ? dir.path() : dir.filePath(relative);
        const QModelIndex index = model->index(path);
        if (model->canFetchMore(index))
            model->fetchMore(index);
        // QFileSystemModel lists folders on a thread of its own, so fetchMore returns before the
        // rows exist. The index is looked up by path again each time, since rows may move while
        // the listing arrives.
        EXPECT_TRUE(txtest::waitUntil([&] { return model->rowCount(model->index(path)) > 0; }));
        return model->index(path);
    }
    // An empty QVariant also converts to 0, which is Qt::Unchecked, so an unticked result alone
    // does not prove that the model gave a state.
    int state(const QString& relative) { return model->data(model->index(dir.filePath(relative)), Qt::CheckStateRole).toInt(); }
    bool set(const QString& relative, Qt::CheckState s)
    {
        return model->setData(model->index(dir.filePath(relative)), int(s), Qt::CheckStateRole);
    }

    QTemporaryDir dir;
    // Declared after `dir` and so destroyed before it: the model is gone by the time the temporary
    // folder is deleted.
    std::unique_ptr<CheckableFileSystemModel> model;
};

}  // namespace

TEST_F(CheckableModelTest, AFolderShowsWhetherAllPartOrNoneOfItsFilesAreTicked)
{
    load(QString());
    load(QStringLiteral("A"));
    EXPECT_EQ(state(QStringLiteral("A")), Qt::Unchecked);
    ASSERT_TRUE(set(QStringLiteral("A/one.txt"), Qt::Checked));
    EXPECT_EQ(state(QStringLiteral("A")), Qt::PartiallyChecked);
    set(QStringLiteral("A/two.txt"), Qt::Checked);
    set(QStringLiteral("A/three.txt"), Qt::Checked);
    EXPECT_EQ(state(QStringLiteral("A")), Qt::PartiallyChecked);  // "Sub" is still unticked
    set(QStringLiteral("A/Sub"), Qt::Checked);
    EXPECT_EQ(state(QStringLiteral("A")), Qt::Checked);
    // Clearing the same four children one by one has to bring A back from fully ticked to
    // unticked.
    for (const char* f : {"A/one.txt", "A/two.txt", "A/three.txt", "A/Sub"})
        set(QString::fromLatin1(f), Qt::Unchecked);
    EXPECT_EQ(state(QStringLiteral("A")), Qt::Unchecked);
}

TEST_F(CheckableModelTest, ChildrenLoadedLaterTakeTheirParentsState)
{
    load(QString());
    load(QStringLiteral("A"));
    ASSERT_TRUE(set(QStringLiteral("A"), Qt::Checked));
    EXPECT_EQ(state(QStringLiteral("A/one.txt")), Qt::Checked);
    load(QStringLiteral("A/Sub"));  // not loaded when A was ticked
    EXPECT_EQ(state(QStringLiteral("A/Sub/deep.txt")), Qt::Checked);

    // A partly ticked folder gives newly loaded children no tick.
    set(QStringLiteral("B"), Qt::PartiallyChecked);
    // B is loaded after its state was set; the other order would test passing a state down to rows
    // already there.
    load(QStringLiteral("B"));
    EXPECT_EQ(state(QStringLiteral("B/other.txt")), Qt::Unchecked);
}

TEST_F(CheckableModelTest, ADisabledItemDisablesItsRowAndOtherColumnsKeepTheirState)
{
    const QModelIndex root = load(QString());
    const QModelIndex a = model->index(dir.filePath(QStringLiteral("A")));
    // Shows that column 1 starts out enabled, so the later check proves an effect of disabling
    // column 0.
    EXPECT_TRUE(model->flags(a.siblingAtColumn(1)) & Qt::ItemIsEnabled);
    model->setFlags(a, model->flags(a) & ~Qt::ItemIsEnabled);
    EXPECT_FALSE(model->flags(a) & Qt::ItemIsEnabled);
    EXPECT_FALSE(model->flags(a.siblingAtColumn(1)) & Qt::ItemIsEnabled);
    // Column 1 is not a check column.
    model->setData(a.siblingAtColumn(1), int(Qt::Checked), Qt::CheckStateRole);
    EXPECT_EQ(state(QStringLiteral("A")), Qt::Unchecked);
    // An invalid index is refused with false.
    EXPECT_FALSE(model->setData(QModelIndex(), int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_TRUE(root.isValid());
}

TEST_F(CheckableModelTest, AVanishedRootIsAnnouncedOnce)
{
    load(QString());
    load(QStringLiteral("A"));
    // The spy is connected before the folder is removed, or the signal could be missed.
    QSignalSpy removed(model.get(), &CheckableFileSystemModel::rootPathRemoved);
    ASSERT_TRUE(QDir(dir.path()).removeRecursively());
    EXPECT_TRUE(txtest::waitUntil([&] { return removed.count() > 0; }, 15000));
    // Gives a second announcement, already queued behind the first, up to half a second to arrive
    // before the count is checked.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 500);
    EXPECT_EQ(removed.count(), 1);
}
