// The graph and the sensor tree as kinds of the workspace: listed by the factory for the
// menus, and created by the default layout with the settings it holds.
#include <gtest/gtest.h>

#include <QFile>

#include "shell/widgetcontainer.h"
#include "shell/widgetfactory.h"
#include "viewer/widgetgraph.h"
#include "viewer/widgetlogsensors.h"
#include "viewertestsupport.h"

TEST(WorkspaceKinds, GraphAndSensorsAreListedInRegistrationOrder)
{
    // The export names are gathered in the order getCreators lists them, so positions in this list
    // stand for the order of registration.
    QStringList names;
    for (IWidgetCreator* creator : WidgetFactory::getInstance().getCreators())
        names << creator->getExportName();
    ASSERT_TRUE(names.contains(QStringLiteral("Sensors")));
    // Offered with OpenGL or without (drawn raster then).
    ASSERT_TRUE(names.contains(QStringLiteral("Graph")));
    // indexOf gives -1 for an absent name, which would pass as "before"; the two assertions above
    // rule that out.
    EXPECT_LT(names.indexOf(QStringLiteral("Graph")), names.indexOf(QStringLiteral("Sensors")));
    IWidgetCreator* graph = WidgetFactory::getCreator(QStringLiteral("Graph"));
    EXPECT_EQ(graph->getLabel(), QStringLiteral("Chart"));
    EXPECT_FALSE(graph->getIcon().isNull());
    EXPECT_EQ(WidgetFactory::getCreator(QStringLiteral("graph")), nullptr);  // names are case-sensitive
    QWidget parent;
    // The new widget is a child of the local parent, which deletes it at the end of the test.
    IKorvanLeafWidget* made = graph->create(&parent);
    ASSERT_NE(dynamic_cast<WidgetGraph*>(made), nullptr);
    EXPECT_EQ(made->asQWidget()->parentWidget(), &parent);
}

// Uses the hub, model and publish of HubTest without a graph of its own, since the layout has to
// create one.
class DefaultLayoutTest : public viewertest::HubTest
{
};

TEST_F(DefaultLayoutTest, TheDefaultLayoutShowsTheTreeAndTheGraph)
{
    // The layout is read from the resources built into the program, and Parse returns 0 on
    // success.
    QFile file(QStringLiteral(":/Data/Resources/defaultLayout.jsn"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    Json json;
    ASSERT_EQ(json.Parse(ReadChunk, nullptr, &file, nullptr), 0);
    Vector<JsonKeyValue*>* main = Json::findObject("Main-Container", json.getRoot().getObject());
    ASSERT_NE(main, nullptr);
    WidgetManager* previous = WidgetContainer::Manager;
    // Set before load, so that the widgets the layout creates work with this test's hub and see
    // what publish sends.
    WidgetContainer::Manager = hub;
    {
        // The inner block destroys the container and its widgets while the hub still exists;
        // TearDown deletes the hub later.
        WidgetContainer root(nullptr);
        root.load(main);
        const QList<WidgetGraph*> graphs = root.findChildren<WidgetGraph*>();
        const QList<WidgetLogSensors*> trees = root.findChildren<WidgetLogSensors*>();
        ASSERT_EQ(trees.size(), 1);
        publish({sensor(0x0005A401, "MVario", {viewertest::ramp(1, "Alt", "m", 5, 100)})});
        EXPECT_EQ(trees.first()->sensorsModel().rowCount(), 1);
        // Taken off the hub before the container destroys it. Its double click below must still
        // reach the graph.
        hub->removeWidget(trees.first());
        ASSERT_EQ(graphs.size(), 1);
        EXPECT_TRUE(graphs.first()->showsMessages());
        EXPECT_TRUE(graphs.first()->showsGrid());
        // The graph takes what the tree offers.
        hub->setActive(graphs.first());
        // The inner index is the first sensor, the outer one its first variable; a sensor row
        // would offer nothing.
        trees.first()->onDoubleClicked(
            trees.first()->sensorsModel().index(0, 0, trees.first()->sensorsModel().index(0, 0)));
        EXPECT_EQ(graphs.first()->shownVariables().size(), 1);
        hub->removeWidget(graphs.first());
    }
    // The pointer is static and outlives this test, whereas the hub does not.
    WidgetContainer::Manager = previous;
}
