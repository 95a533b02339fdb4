// Nodes of the workspace tree: a container holds one leaf widget under a header row, or two
// child containers that share its area through a splitter.
#pragma once

#include "studiowidget.h"

#include <QHash>
#include <QSplitter>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class WidgetManager;

// A splitter that remembers, for every child, its node and type name ("Container" for a
// child container, the export name for a leaf).
class KorvanWidgetSplitter : public QSplitter
{
public:
    struct NamedWidget
    {
        QString name;
        IStudioWidget* widget;
    };

    explicit KorvanWidgetSplitter(QWidget* parent);

    // Records the node and appends its widget (taking it from its former parent).
    void addWidget(const QString& name, IStudioWidget* widget);
    IStudioWidget* widget(int index) const;
    QString widgetName(int index) const;

protected:
    void childEvent(QChildEvent* event) override;

private:
    QHash<const QObject*, NamedWidget> nodes;
};

class WidgetContainer : public QWidget, public IStudioWidget
{
    Q_OBJECT
public:
    // A root container (the central area of a window).
    explicit WidgetContainer(QWidget* parent);
    // A child container of parentContainer holding widget under name; without a widget it
    // holds a new leaf of the kind "RSS".
    WidgetContainer(const QString& name, IStudioWidget* widget, WidgetContainer* parentContainer);

    int load(Vector<JsonKeyValue*>* object) override;
    int save(Json* json, bool isExport) override;
    QWidget* asQWidget() override { return this; }
    const QWidget* asQWidget() const override { return this; }

    void buildLayout();

    KorvanWidgetSplitter* getSplitter() const { return splitter; }
    WidgetContainer* getParentContainer() const { return parentContainer; }
    QString getLabelText() const;
    bool isHeaderVisible() const;

    // The hub of the main window; set before the first container is built.
    static WidgetManager* Manager;
    // While set, leaves of the kinds slow to build are loaded as placeholders
    // (PendingLeafWidget), built later by buildFirstPendingLeaf: the program's main window
    // sets it until it has been painted once.
    static bool DeferSlowKinds;
    // Builds the leaf of the first placeholder in the tree of root (in tree order) from the
    // settings it kept; false when there is none. The active leaf stays the active one.
    static bool buildFirstPendingLeaf(QWidget* root);

public slots:
    void buttonPressed();
    void addHorizontalPressed(QString widget);
    void addVerticalPressed(QString widget);
    void removePressed();
    void undockWindow();
    IKorvanLeafWidget* createWidget(QString name);
    void copyProperties();
    void pasteProperties();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setHeaderVisible(bool visible);
    void detachChildContainer(WidgetContainer* child);
    void addWidget(const QString& name, Qt::Orientation orientation);
    void removeAllItems();
    // A leaf of a kind that no code registers: kept as read, written back as read.
    void keepUnknownLeaf(const QString& name, Vector<JsonKeyValue*>* object);
    // The leaf of kind name with the settings of object (or its placeholder).
    void loadLeaf(const QString& name, Vector<JsonKeyValue*>* object);
    bool buildPendingLeaf();
    WidgetContainer* newChildContainer();

    WidgetContainer* parentContainer = nullptr;
    KorvanWidgetSplitter* splitter = nullptr;
    QPushButton* menuButton = nullptr;
    QLabel* label = nullptr;
    QHBoxLayout* headerLayout = nullptr;
    QVBoxLayout* outerLayout = nullptr;
};
