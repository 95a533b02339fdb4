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

    // The leaf's object as read, "Type" first: what a leaf of the kind loads from.
    QByteArray document() const;

private:
    QString kind;
    jsonutil::KeptValue members;
};

// Stands in for a leaf that draws with the GPU while a window starts: it keeps the leaf's
// settings like an unknown leaf, shows nothing, and is replaced by the leaf itself once the
// window is on the screen (WidgetContainer::buildPendingLeaves).
class PendingLeafWidget : public UnknownLeafWidget
{
public:
    PendingLeafWidget(const QString& kind, QWidget* parent);
};
