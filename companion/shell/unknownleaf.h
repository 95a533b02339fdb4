// Stands in for a leaf of a kind that no code of this build registers, or that this machine
// cannot show (the graph without OpenGL, saying so): it keeps the leaf's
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

private:
    QString kind;
    jsonutil::KeptValue members;
};
