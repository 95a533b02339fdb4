// The registry of workspace widget kinds: containers and menus create leaves by export name.
#pragma once

#include <QIcon>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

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
    static WidgetFactory& getInstance();

    // The creator registered under exactly this name, or null.
    static IWidgetCreator* getCreator(const QString& name);

    // Adds a kind at the end of the list; a kind whose export name is taken already is
    // refused (false) and deleted.
    bool registerCreator(IWidgetCreator* creator);
    // Removes the kind of that export name (its creator is deleted).
    void unregisterCreator(const QString& name);

    QList<IWidgetCreator*> getCreators() const;

private:
    // Registers the kinds that the program builds.
    WidgetFactory();
    std::vector<std::unique_ptr<IWidgetCreator>> creators;
};
