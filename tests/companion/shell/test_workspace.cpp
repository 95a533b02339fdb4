/*
 * Checks the workspace, a tree in which a container holds either a leaf widget or a splitter of
 * further containers, and the hub that knows the active widget and passes requests on as signals.
 * The tests split, remove, undock, copy and load containers, then walk the splitters to compare
 * the resulting tree. Containers reach the hub through the static WidgetContainer::Manager, so it
 * has to be set before the root is made and cleared only after the root is gone. Removed widgets
 * are deleted later by Qt, so the tests flush deferred deletions before they look at the tree
 * again. Saved trees are compared as bytes, which covers kinds, settings, order and splitter sizes
 * in one go.
 */
#include "shell/widgetcontainer.h"
#include "shell/widgetmanager.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>

namespace {

// A hub over an empty telemetry model and a shown root container of a fixed size.
class WorkspaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The leaf kinds used below, "Alpha" and "Beta", are made known here; createWidget and
        // load find them by name.
        registerTestKinds();
        hub = new WidgetManager(&telemetry, nullptr);
        WidgetContainer::Manager = hub;
        // The cast picks the constructor that takes a plain widget parent. A container made this
        // way has no parent container, which is what makes it a root.
        root = new WidgetContainer(static_cast<QWidget*>(nullptr));
        root->resize(800, 600);
        // Shown although nobody looks at it: a splitter gives its children real sizes only once it
        // is laid out.
        root->show();
    }
    void TearDown() override
    {
        // The root goes while the hub still exists, since its widgets are registered there.
        // Pending deletions are flushed for the same reason, and only then are the static pointer
        // and the hub taken away.
        delete root;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WidgetContainer::Manager = nullptr;
        delete hub;
    }

    // Gives null when slot 0 holds a child container or a leaf of an unknown kind, so tests also
    // use it to tell a leaf container from a split one.
    static TestLeaf* leafOf(WidgetContainer* container)
    {
        return dynamic_cast<TestLeaf*>(container->getSplitter()->widget(0));
    }
    // Gives null for an index past the end or when that place holds a leaf and not a container.
    static WidgetContainer* child(WidgetContainer* container, int index)
    {
        return dynamic_cast<WidgetContainer*>(container->getSplitter()->widget(index));
    }

    // Writes the container as a document of its own.
    static QByteArray saveContainer(WidgetContainer* container, bool isExport = false)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        Json json;
        json.openFile(WriteBuffer, &buffer);
        container->save(&json, isExport);
        // Closing has to come before the bytes are returned, so that the document is complete. A
        // plain EXPECT, because a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_EQ(json.closeFile(), 0);
        return bytes;
    }
    // Takes the bytes by value because the buffer needs an array it may open for itself. Returns
    // -1 when the text is not JSON or its root is not an object, otherwise the result of load,
    // where 0 is success.
    static int loadContainer(WidgetContainer* container, QByteArray bytes)
    {
        QBuffer buffer(&bytes);
        Json json;
        if (json.Parse(ReadChunk, nullptr, &buffer, nullptr) != 0 || json.getRoot().getObject() == nullptr)
            return -1;
        const int result = container->load(json.getRoot().getObject());
        // Whatever load replaced is really gone before the caller counts or searches widgets.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return result;
    }

    // A member, so it outlives the hub that points to it: TearDown deletes the hub before the
    // members are destroyed.
    TelemetryData telemetry;
    WidgetManager* hub = nullptr;
    WidgetContainer* root = nullptr;
};

TEST_F(WorkspaceTest, HubRegistryAndActiveWidget)
{
    QSignalSpy focus(hub, &WidgetManager::focusUpdateRequest);
    QWidget a, b, stranger;
    hub->addWidget(&a);
    EXPECT_EQ(hub->getActiveWidget(), &a);  // the first one, without a signal
    EXPECT_EQ(focus.count(), 0);
    hub->addWidget(&b);
    EXPECT_EQ(hub->getActiveWidget(), &a);
    hub->setActive(&b);
    EXPECT_EQ(hub->getActiveWidget(), &b);
    EXPECT_EQ(focus.count(), 1);

    // Never registered: active, but the keyboard focus does not move.
    stranger.show();
    hub->setActive(&stranger);
    EXPECT_EQ(hub->getActiveWidget(), &stranger);
    EXPECT_FALSE(stranger.hasFocus());

    hub->setActive(&b);
    hub->removeWidget(&b);
    // Removing the active widget leaves none active; the hub does not fall back to `a`, which is
    // still registered.
    EXPECT_EQ(hub->getActiveWidget(), nullptr);
}

TEST_F(WorkspaceTest, HubSlotsPassTheirArgumentsOn)
{
    QSignalSpy models(hub, &WidgetManager::switchToModelFolderRequest);
    hub->modelActivated(5);
    hub->modelFolderActivated(6, 9);
    ASSERT_EQ(models.count(), 2);
    // Activating a model goes out through the same signal as activating a folder, with 0 as the
    // folder: 5 becomes {5, 0}.
    EXPECT_EQ(models[0], (QList<QVariant>{5, 0}));
    EXPECT_EQ(models[1], (QList<QVariant>{6, 9}));

    QSignalSpy deleted(hub, &WidgetManager::modelFolderDeletedRequest);
    hub->modelFolderDeleted(1, 2, 3);
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted[0], (QList<QVariant>{1, 2, 3}));

    QSignalSpy time(hub, &WidgetManager::mouseOverTimestampRequest);
    hub->mouseOverTimestampMoved(1234, true);
    ASSERT_EQ(time.count(), 1);
    EXPECT_EQ(time[0][0].value<long>(), 1234L);
    EXPECT_TRUE(time[0][1].toBool());

    QSignalSpy before(hub, &WidgetManager::removeTelemetryBeforeTimestampRequest);
    QSignalSpy after(hub, &WidgetManager::removeTelemetryAfterTimestampRequest);
    hub->removeTelemetryBeforeTimestamp(10);
    hub->removeTelemetryAfterTimestamp(20);
    EXPECT_EQ(before.count(), 1);
    EXPECT_EQ(after.count(), 1);

    QSignalSpy unit(hub, &WidgetManager::changeUnitRequest);
    hub->unitChanged(TelemetrySimplePair(7, 2), QStringLiteral("ft"));
    ASSERT_EQ(unit.count(), 1);
    EXPECT_EQ(unit[0][0].value<TelemetrySimplePair>(), TelemetrySimplePair(7, 2));
    EXPECT_EQ(unit[0][1].toString(), QStringLiteral("ft"));

    EXPECT_FALSE(hub->hasStoredWidgetProperties());
    hub->setStoredWidgetProperties("{}");
    // Even an empty object counts as something stored; this is what later enables pasting.
    EXPECT_TRUE(hub->hasStoredWidgetProperties());
}

TEST_F(WorkspaceTest, OnlyTheActiveLeafTakesAnOfferedSensor)
{
    TestLeaf* first = static_cast<TestLeaf*>(root->createWidget(QStringLiteral("Alpha")));
    root->addHorizontalPressed(QStringLiteral("Beta"));
    TestLeaf* second = leafOf(child(root, 1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // A split makes the new leaf the active one, so the offered sensor goes to the second leaf and
    // not to the one that was there first.
    EXPECT_EQ(hub->getActiveWidget(), second);

    hub->addSensorToActiveWidget(nullptr);
    EXPECT_EQ(first->sensorsAdded, 0);
    EXPECT_EQ(second->sensorsAdded, 1);

    // The active widget does not take sensors: nobody adds.
    QWidget other;
    hub->addWidget(&other);
    hub->setActive(&other);
    hub->addSensorToActiveWidget(nullptr);
    // The sum is still the 1 from before: with a widget active that takes no sensors, the offer
    // does not fall back to the last leaf that did.
    EXPECT_EQ(first->sensorsAdded + second->sensorsAdded, 1);
}

TEST_F(WorkspaceTest, SplittingKeepsTheOldLeafInTheFirstChild)
{
    TestLeaf* leaf = static_cast<TestLeaf*>(root->createWidget(QStringLiteral("Alpha")));
    // A mark on the object, so the checks below can tell the old leaf moved into the child from a
    // new one of the same kind.
    leaf->value = 17;
    EXPECT_EQ(root->getLabelText(), QStringLiteral("Alpha view"));
    EXPECT_TRUE(root->isHeaderVisible());

    root->addVerticalPressed(QStringLiteral("Beta"));
    KorvanWidgetSplitter* splitter = root->getSplitter();
    ASSERT_EQ(splitter->count(), 2);
    EXPECT_EQ(splitter->orientation(), Qt::Vertical);
    EXPECT_EQ(splitter->widgetName(0), QStringLiteral("Container"));
    EXPECT_EQ(splitter->widgetName(1), QStringLiteral("Container"));
    // Once split, the root shows no leaf of its own, so its header is hidden and the children
    // carry the labels.
    EXPECT_FALSE(root->isHeaderVisible());

    WidgetContainer* first = child(root, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(leafOf(first), leaf);
    EXPECT_EQ(leafOf(first)->value, 17);
    EXPECT_EQ(first->getLabelText(), QStringLiteral("Alpha view"));
    EXPECT_EQ(first->getParentContainer(), root);
    EXPECT_EQ(child(root, 1)->getLabelText(), QStringLiteral("Beta view"));
    EXPECT_EQ(hub->getActiveWidget(), leafOf(child(root, 1)));
}

TEST_F(WorkspaceTest, RemovingAHalfCollapsesTheSplit)
{
    root->createWidget(QStringLiteral("Alpha"));
    root->addHorizontalPressed(QStringLiteral("Beta"));
    WidgetContainer* left = child(root, 0);
    WidgetContainer* right = child(root, 1);
    // The tree is now the root, split horizontally into Alpha and a right half, which is split
    // vertically into Beta and Alpha.
    right->addVerticalPressed(QStringLiteral("Alpha"));  // the right half is split itself

    // Removing the left half: the root takes over the right half's two children.
    left->removePressed();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(root->getSplitter()->count(), 2);
    EXPECT_EQ(root->getSplitter()->orientation(), Qt::Vertical);
    EXPECT_FALSE(root->isHeaderVisible());
    // Looked up again, because the container that was the right half has been dissolved into the
    // root. The root has also taken over its vertical orientation, and both children must name the
    // root as their parent.
    WidgetContainer* top = child(root, 0);
    WidgetContainer* bottom = child(root, 1);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(top->getParentContainer(), root);
    EXPECT_EQ(top->getLabelText(), QStringLiteral("Beta view"));

    // Removing one of two leaves: the root becomes a leaf container again.
    top->removePressed();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(root->getSplitter()->count(), 1);
    EXPECT_TRUE(root->isHeaderVisible());
    EXPECT_EQ(root->getLabelText(), QStringLiteral("Alpha view"));
    EXPECT_NE(leafOf(root), nullptr);

    // The root has no parent container: nothing to remove.
    root->removePressed();
    EXPECT_EQ(root->getSplitter()->count(), 1);
}

TEST_F(WorkspaceTest, MenuOffersUndockAndRemoveOnlyBelowTheRoot)
{
    root->createWidget(QStringLiteral("Alpha"));
    // Collects the state by entry text, leaving out separators, which have no text to find them
    // by.
    auto enabledOf = [](QMenu* menu) {
        QMap<QString, bool> states;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                states[action->text()] = action->isEnabled();
        return states;
    };

    ModalDriver driver;
    QMap<QString, bool> rootMenu;
    // Set before the button is pressed, because the menu is handled while buttonPressed is still
    // running. The handler has to close it for that call to return.
    driver.onMenu([&](QMenu* menu) {
        rootMenu = enabledOf(menu);
        menu->close();
    });
    root->buttonPressed();
    // The default of true makes a missing entry fail here, just as a disabled one would pass. The
    // later checks for enabled entries leave the default at false, for the same reason.
    EXPECT_FALSE(rootMenu.value(QStringLiteral("Undock window"), true));
    EXPECT_FALSE(rootMenu.value(QStringLiteral("Remove window"), true));
    EXPECT_FALSE(rootMenu.value(QStringLiteral("Paste window properties"), true));

    root->addHorizontalPressed(QStringLiteral("Beta"));
    WidgetContainer* right = child(root, 1);
    QMap<QString, bool> childMenu;
    driver.onMenu([&](QMenu* menu) {
        childMenu = enabledOf(menu);
        // "Set window type" -> "Alpha view" replaces the leaf.
        for (QAction* action : menu->actions()) {
            if (action->menu() != nullptr && action->text() == QStringLiteral("Set window type")) {
                for (QAction* kind : action->menu()->actions()) {
                    if (kind->text() == QStringLiteral("Alpha view"))
                        kind->trigger();
                }
            }
        }
        menu->close();
    });
    // Fills the hub's stored properties, without which "Paste window properties" would stay
    // disabled as in the first menu.
    right->copyProperties();
    right->buttonPressed();
    EXPECT_TRUE(childMenu.value(QStringLiteral("Undock window")));
    EXPECT_TRUE(childMenu.value(QStringLiteral("Remove window")));
    EXPECT_TRUE(childMenu.value(QStringLiteral("Paste window properties")));
    EXPECT_EQ(right->getLabelText(), QStringLiteral("Alpha view"));
}

TEST_F(WorkspaceTest, UndockMovesTheContainerIntoADataWindow)
{
    root->createWidget(QStringLiteral("Alpha"));
    root->addHorizontalPressed(QStringLiteral("Beta"));
    WidgetContainer* right = child(root, 1);
    TestLeaf* leaf = leafOf(right);
    right->undockWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Undocking moves the container itself, with its leaf, into a new top-level window, so the
    // window is found from the container. The root is left with one child and collapses back into
    // a leaf container.
    auto* window = qobject_cast<QMainWindow*>(right->window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), QStringLiteral("DataWindow"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Korvan Studio: Data Window"));
    EXPECT_EQ(window->centralWidget(), right);
    EXPECT_EQ(right->getParentContainer(), nullptr);
    EXPECT_EQ(leafOf(right), leaf);
    ASSERT_EQ(root->getSplitter()->count(), 1);
    EXPECT_TRUE(root->isHeaderVisible());
    EXPECT_EQ(root->getLabelText(), QStringLiteral("Alpha view"));
    window->setParent(nullptr);
    // Deleted here, before TearDown takes away the hub that the leaf inside is registered with.
    delete window;
}

TEST_F(WorkspaceTest, SaveAndLoadGiveTheSameTree)
{
    TestLeaf* a = static_cast<TestLeaf*>(root->createWidget(QStringLiteral("Alpha")));
    a->value = 1;
    // The letter outside ASCII checks that text survives the way through the saved bytes.
    a->text = QStringLiteral("left ü");
    root->addHorizontalPressed(QStringLiteral("Beta"));
    WidgetContainer* right = child(root, 1);
    leafOf(right)->value = 2;
    right->addVerticalPressed(QStringLiteral("Alpha"));
    leafOf(child(right, 1))->value = 3;
    // Lets the new splitters be laid out first; sizes set before that could be changed again by
    // the layout.
    QCoreApplication::processEvents();
    root->getSplitter()->setSizes({300, 490});
    right->getSplitter()->setSizes({200, 380});
    // Read back and not taken from the numbers above, because a splitter adjusts requested sizes
    // to the space it has. The checks for more than 100 make sure that real sizes, not zeros, are
    // being compared.
    const QList<int> rootSizes = root->getSplitter()->sizes();
    const QList<int> rightSizes = right->getSplitter()->sizes();
    ASSERT_EQ(rootSizes.size(), 2);
    EXPECT_GT(rootSizes[0], 100);
    EXPECT_GT(rightSizes[0], 100);
    const QByteArray saved = saveContainer(root);

    WidgetContainer other(static_cast<QWidget*>(nullptr));
    // The same size as the root, so the loaded splitter sizes fit without being scaled.
    other.resize(800, 600);
    other.show();
    ASSERT_EQ(loadContainer(&other, saved), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(saveContainer(&other), saved);

    ASSERT_EQ(other.getSplitter()->count(), 2);
    EXPECT_EQ(other.getSplitter()->orientation(), Qt::Horizontal);
    EXPECT_EQ(other.getSplitter()->sizes(), rootSizes);
    WidgetContainer* otherRight = child(&other, 1);
    ASSERT_NE(otherRight, nullptr);
    EXPECT_EQ(otherRight->getSplitter()->orientation(), Qt::Vertical);
    EXPECT_EQ(otherRight->getSplitter()->sizes(), rightSizes);
    EXPECT_EQ(leafOf(child(&other, 0))->text, QStringLiteral("left ü"));
    EXPECT_EQ(leafOf(child(otherRight, 1))->value, 3);
    EXPECT_EQ(child(otherRight, 0)->getParentContainer(), otherRight);

    // An export leaves out what is bound to the log.
    const QByteArray exported = saveContainer(root, true);
    EXPECT_TRUE(saved.contains("\"Text\""));
    EXPECT_FALSE(exported.contains("\"Text\""));
}

TEST_F(WorkspaceTest, LoadingIsLenientAboutNamesAndLists)
{
    // "container" in lower case loads; a leaf "alpha" is not a known kind and is kept as
    // read; an object without "Type" is skipped; a non-object ends the list; fewer sizes
    // than items.
    const QByteArray document =
        "{\"type\":\"container\",\"vertical\":1,\"items\":["
        "{\"Type\":\"Container\",\"Items\":[{\"Type\":\"alpha\"}]},"
        "{\"NoType\":1},"
        "{\"Type\":\"Container\",\"Items\":[{\"Type\":\"Beta\",\"Value\":9}]},"
        "5,"
        "{\"Type\":\"Container\",\"Items\":[{\"Type\":\"Alpha\"}]}],"
        "\"sizes\":[120,\"x\",50]}";
    // Of the five items two are loaded: the first container and the one with Beta. The object
    // without a type is passed over, and the 5 ends the list, so the container with Alpha after it
    // is never reached.
    ASSERT_EQ(loadContainer(root, document), 0);
    ASSERT_EQ(root->getSplitter()->count(), 2);
    EXPECT_EQ(root->getSplitter()->orientation(), Qt::Vertical);
    EXPECT_EQ(leafOf(child(root, 0)), nullptr);  // unknown kind: no leaf of a known kind
    EXPECT_EQ(child(root, 0)->getSplitter()->widgetName(0), QStringLiteral("alpha"));
    EXPECT_EQ(leafOf(child(root, 1))->value, 9);

    // A document whose type is missing or is not a container is refused with 6. The content from
    // the load above does not survive this: the root ends up empty.
    EXPECT_EQ(loadContainer(root, "{\"Items\":[]}"), 6);
    EXPECT_EQ(loadContainer(root, "{\"Type\":\"Graph\"}"), 6);
    EXPECT_EQ(root->getSplitter()->count(), 0);
}

// Leaves of kinds that no code registers are written back as they were read, in their
// place, by saves and exports alike; copying such a container copies them too. (The reader
// keeps an object's members sorted by key, so that is the order they are written in.)
TEST_F(WorkspaceTest, UnknownLeavesAreKeptAsRead)
{
    // Covers what could be lost on the way: nested and empty lists, a negative number, escaped
    // quote, backslash and line break, and UTF-8 bytes. "Type" comes first when written; the other
    // keys follow in sorted order, so this text can be compared byte for byte.
    const QByteArray graph =
        "{\"Type\":\"Barograph\",\"Nested\":{\"A\":{\"B\":[]}},"
        "\"Sensors\":[{\"Color\":\"#ff0000\",\"Id\":-5,\"Param\":2},[1,[2,\"x\"]],[]],"
        "\"ShowMessages\":1,\"Title\":\"q\\\"uote\\\\back\\nline \xc3\xbc\"}";
    const QByteArray document =
        "{\"Type\":\"Container\",\"Vertical\":1,\"Items\":["
        "{\"Type\":\"Container\",\"Vertical\":0,\"Items\":[" + graph + "],\"Sizes\":[100]},"
        "{\"Type\":\"Container\",\"Vertical\":0,\"Items\":[{\"Type\":\"Alpha\",\"Value\":7,\"Text\":\"t\"}],\"Sizes\":[100]},"
        "{\"Type\":\"Container\",\"Vertical\":0,\"Items\":[{\"Type\":\"Compass\"}],\"Sizes\":[100]}],"
        "\"Sizes\":[200,200,200]}";
    ASSERT_EQ(loadContainer(root, document), 0);
    QCoreApplication::processEvents();
    const QByteArray saved = saveContainer(root);
    // The brackets on both sides make sure that the kept object is the only item and has nothing
    // added to it.
    EXPECT_TRUE(saved.contains("\"Items\":[" + graph + "]")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\"Items\":[{\"Type\":\"Compass\"}]")) << saved.toStdString();
    // An unknown kind has no label of its own registered, so its type name is shown.
    EXPECT_EQ(child(root, 0)->getLabelText(), QStringLiteral("Barograph"));
    EXPECT_EQ(leafOf(child(root, 1))->value, 7);

    // An export leaves out only what known kinds bind to the log.
    const QByteArray exported = saveContainer(root, true);
    EXPECT_TRUE(exported.contains("\"Items\":[" + graph + "]")) << exported.toStdString();
    EXPECT_FALSE(exported.contains("\"Text\""));

    // Read again, written again: the same bytes.
    WidgetContainer other(static_cast<QWidget*>(nullptr));
    other.resize(800, 600);
    other.show();
    ASSERT_EQ(loadContainer(&other, saved), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(saveContainer(&other).toStdString(), saved.toStdString());

    // Copy and paste carries the kept settings.
    child(root, 0)->copyProperties();
    // This place held the Compass leaf, so the paste also shows that one kept object can be
    // replaced by another.
    WidgetContainer* target = child(&other, 2);
    target->pasteProperties();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(saveContainer(target).contains("\"Items\":[" + graph + "]"));

    // Choosing a kind replaces the stand-in.
    ASSERT_NE(child(root, 2)->createWidget(QStringLiteral("Beta")), nullptr);
    EXPECT_NE(leafOf(child(root, 2)), nullptr);
}

TEST_F(WorkspaceTest, PasteReplacesTheContentWithACopy)
{
    TestLeaf* source = static_cast<TestLeaf*>(root->createWidget(QStringLiteral("Alpha")));
    source->value = 41;
    root->addHorizontalPressed(QStringLiteral("Beta"));
    WidgetContainer* left = child(root, 0);
    WidgetContainer* right = child(root, 1);

    right->pasteProperties();  // nothing copied yet: nothing happens
    EXPECT_NE(leafOf(right), nullptr);
    EXPECT_EQ(right->getLabelText(), QStringLiteral("Beta view"));

    left->copyProperties();
    EXPECT_TRUE(hub->hasStoredWidgetProperties());
    right->pasteProperties();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(leafOf(right), nullptr);
    // A new leaf with the copied value, not the source moved over: the left container keeps its
    // own.
    EXPECT_NE(leafOf(right), source);
    EXPECT_EQ(leafOf(right)->value, 41);
    EXPECT_EQ(right->getLabelText(), QStringLiteral("Alpha view"));

    // Text that cannot be parsed is noticed before the present leaf is removed, so a failed paste
    // leaves the container as it was.
    hub->setStoredWidgetProperties("{broken");
    right->pasteProperties();
    EXPECT_EQ(leafOf(right)->value, 41);
}

}  // namespace
