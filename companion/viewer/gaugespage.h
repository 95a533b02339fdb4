// What the QML gauges and the viewer's leaves share: the state of their page and the
// [sensor id, parameter] pairs that their layout entries keep.
#pragma once

#include "fwdata/json.h"
#include "telemetry/sensordata.h"

#include <QList>
#include <QQuickWidget>

#include <initializer_list>
#include <utility>

namespace gauges {

// Shows the "Display error" box for a page in the Null or Error state; true when the page is
// ready.
bool pageReady(QQuickWidget* widget, QQuickWidget::Status status);
QString themeColor();
// Makes newRoot the page root: the old root is disconnected from receiver, each (signal, slot)
// of the new one connected (SIGNAL/SLOT texts), and its theme colour set. Returns newRoot.
QObject* bindRoot(QObject* oldRoot, QObject* newRoot, QObject* receiver,
                  std::initializer_list<std::pair<const char*, const char*>> connections);

// One [sensor id, parameter] array as the value of key.
void writePair(Json& json, const char* key, const TelemetrySimplePair& pair);
// An array of [sensor id, parameter] arrays as the value of key.
void writePairs(Json& json, const char* key, const QList<TelemetrySimplePair>& pairs);
// Appends the pairs of such an array, read up to its first element that is no array; elements
// without two integers are skipped. False when key holds no array.
bool readPairs(Vector<JsonKeyValue*>* object, const char* key, QList<TelemetrySimplePair>& pairs);

}  // namespace gauges
