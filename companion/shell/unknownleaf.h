// Stands in for a leaf of a kind that no code of this build registers: it keeps the leaf's
// settings as they were read and writes them back in the same place, so a layout saved by
// this build loses nothing of the kinds it cannot show.
#pragma once

#include "jsonutil.h"
#include "studiowidget.h"

#include <QLabel>

class UnknownLeafWidget : public StudioWidget<QLabel>
{
public:
    UnknownLeafWidget(const QString& kind, QWidget* parent);

    const QString& getKind() const { return kind; }

    // Keeps every member of the object but its "Type".
    int load(Vector<JsonKeyValue*>* object) override;
    // Writes the kept members unchanged, in exports too.
    int save(Json* json, bool isExport) override;
    void connectManager(WidgetManager*) override {}

protected:
    struct Blank
    {
    };
    // Without a text.
    UnknownLeafWidget(const QString& kind, QWidget* parent, Blank);

private:
    QString kind;
    jsonutil::KeptValue members;
};

// Holds the place of a leaf that is built once its window has been painted (the kinds slow to
// build): blank, it keeps the leaf's settings to build it from, and writes them back as read
// until then. It draws like any widget, so the window is first painted without OpenGL.
class PendingLeafWidget : public UnknownLeafWidget
{
public:
    PendingLeafWidget(const QString& kind, QWidget* parent);

    // Notes the hub's announcements that the leaf would have had.
    void connectManager(WidgetManager* manager) override;
    // Gives the leaf built in this place what the hub announced meanwhile (a loaded log).
    void catchUp(IKorvanLeafWidget* leaf) const;

private:
    bool logLoaded = false;
};
