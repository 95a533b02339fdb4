// The registry of workspace widget kinds: containers and menus create leaves by export name.
#pragma once

#include <QIcon>
#include <QList>
#include <QMap>
#include <QString>


class IKorvanLeafWidget;
class QWidget;

class IWidgetCreator
{
public:
    virtual ~IWidgetCreator() {}
    virtual const QString& getExportName() const = 0;
    virtual const QString& getLabel() const = 0;
    virtual const QIcon& getIcon() const = 0;
    // A new leaf with the given Qt parent; the caller connects it to the hub.
    virtual IKorvanLeafWidget* create(QWidget* parent) const = 0;
};

// Creator of leaves of class T constructed from their parent widget.
template <class T>
class WidgetCreator : public IWidgetCreator
{
public:
    WidgetCreator(const QString& exportName, const QString& label, const QIcon& icon)
        : exportName(exportName), label(label), icon(icon) {}
    const QString& getExportName() const override { return exportName; }
    const QString& getLabel() const override { return label; }
    const QIcon& getIcon() const override { return icon; }
    IKorvanLeafWidget* create(QWidget* parent) const override { return new T(parent); }

private:
    QString exportName;
    QString label;
    QIcon icon;
};

class WidgetFactory
{
public:
    template <class T>
    using Creator = WidgetCreator<T>;

    static WidgetFactory& getInstance();
    ~WidgetFactory();

    // The creator registered under exactly this name, or null.
    static IWidgetCreator* getCreator(const QString& name);

    // Takes the creator and appends it to the list; a later creator of the same export name
    // is the one found by name (both stay listed).
    bool registerCreator(IWidgetCreator* creator);

    // Every creator in registration order, the order of the menus.
    QList<IWidgetCreator*> getCreators() const { return creators; }
    // The kinds whose first build is slow: the graph (the OpenGL probe's answer, the driver) and the
    // Qt Quick pages (their QML and scene graph).
    static bool isSlowToBuild(const QString& name);

private:
    // Registers the kinds of the workspace.
    WidgetFactory();
    QList<IWidgetCreator*> creators;
    QMap<QString, int> index;
};
