/*
 * Helpers for widgets that host a QML page. One group handles the page: it reports load errors,
 * wires the root object to its widget and hands it the theme colour. The other turns sensor pairs
 * into JSON arrays and back, and keeps no state between calls.
 */
#include "gaugespage.h"

#include "shell/config.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QQmlError>

namespace gauges {

bool pageReady(QQuickWidget* widget, QQuickWidget::Status status)
{
    // A page still loading returns false as well, but without a box, so callers can pass on each
    // status change.
    if (status == QQuickWidget::Null || status == QQuickWidget::Error) {
        for (const QQmlError& error : widget->errors())
            qWarning() << error.toString();
        QMessageBox::critical(widget, QCoreApplication::translate("QWidget", "Display error"),
                              QCoreApplication::translate("QWidget", "Error encountered while loading graphics"),
                              QMessageBox::Ok);
        return false;
    }
    return status == QQuickWidget::Ready;
}

QString themeColor()
{
    return QString::fromLatin1(Config::getCurrentThemeColor());
}

QObject* bindRoot(QObject* oldRoot, QObject* newRoot, QObject* receiver,
                  std::initializer_list<std::pair<const char*, const char*>> connections)
{
    // Drops all connections from the old root to the receiver. If old and new are the same object,
    // this also keeps the signals from being connected twice.
    if (oldRoot != nullptr)
        oldRoot->disconnect(receiver);
    if (newRoot == nullptr)
        return nullptr;
    // Connected by text because signals declared in QML have no C++ member to point at. A wrong
    // signature therefore shows up as a warning at run time, not as a build error.
    for (const auto& [signal, slot] : connections)
        QObject::connect(newRoot, signal, receiver, slot);
    newRoot->setProperty("themeColor", themeColor());
    return newRoot;
}

// The pair (5, 2) under "RollSensor" becomes "RollSensor": [5, 2]; WidgetHorizon::load reads the
// elements by position, so the order is part of the format.
void writePair(Json& json, const char* key, const TelemetrySimplePair& pair)
{
    json.openObjectVar(key);
    json.openArray();
    json.addInt(int(pair.sensorId));
    json.addInt(int(pair.param));
    json.closeArray();
    json.closeObjectVar();
}

void writePairs(Json& json, const char* key, const QList<TelemetrySimplePair>& pairs)
{
    json.openObjectVar(key);
    // Opened even for no pairs, so an empty choice is stored as an empty array, which readPairs
    // accepts with true, as distinct from a missing key.
    json.openArray();
    for (const TelemetrySimplePair& pair : pairs) {
        json.openArray();
        json.addInt(int(pair.sensorId));
        json.addInt(int(pair.param));
        json.closeArray();
    }
    json.closeArray();
    json.closeObjectVar();
}

bool readPairs(Vector<JsonKeyValue*>* object, const char* key, QList<TelemetrySimplePair>& pairs)
{
    Vector<JsonValue*>* list = Json::findArray(key, object);
    if (list == nullptr)
        return false;
    for (int i = 0; i < int(list->count()); ++i) {
        Vector<JsonValue*>* entry = Json::findArray(i, list);
        if (entry == nullptr)
            break;
        const int* id = Json::findInt(0, entry);
        const int* param = Json::findInt(1, entry);
        // The casts undo those of the writers: an id stored as -1 comes back as 4294967295.
        if (id != nullptr && param != nullptr)
            pairs.append(TelemetrySimplePair(uint32_t(*id), uint32_t(*param)));
    }
    return true;
}

}  // namespace gauges
