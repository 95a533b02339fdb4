// The interfaces of every node of the workspace tree: containers and leaf widgets.
#pragma once

#include "fwdata/json.h"

class QWidget;
class WidgetManager;

// A node whose settings are kept in the layout document.
class SerializableWidget
{
public:
    virtual ~SerializableWidget() {}
    // Restores the settings from the members of one object; 0 on success.
    virtual int load(Vector<JsonKeyValue*>* object) = 0;
    // Writes the settings as members of the object open in json. With isExport the node
    // leaves out what belongs to the loaded log.
    virtual int save(Json* json, bool isExport) = 0;
};

class IStudioWidget : public SerializableWidget
{
public:
    virtual QWidget* asQWidget() = 0;
    virtual const QWidget* asQWidget() const = 0;
};

class IKorvanLeafWidget : public IStudioWidget
{
public:
    // Connects the leaf to the hub's requests and its own signals to the hub's slots.
    virtual void connectManager(WidgetManager* manager) = 0;
    // The leaf is about to go: it lets go of the hub's data (which may change before the leaf
    // is deleted). The hub's requests are disconnected by the hub itself.
    virtual void releaseData() {}
};

// A leaf built on the Qt widget class T.
template <class T>
class StudioWidget : public T, public IKorvanLeafWidget
{
public:
    explicit StudioWidget(QWidget* parent) : T(parent) {}

    QWidget* asQWidget() override { return this; }
    const QWidget* asQWidget() const override { return this; }
};
