#include "widgetmanager.h"

#include <QWidget>

WidgetManager::WidgetManager(const TelemetryData* telemetry, QObject* parent)
    : QObject(parent)
    , telemetry(telemetry)
{
}

void WidgetManager::addWidget(QWidget* widget)
{
    registry.append(widget);
    if (registry.size() == 1)
        activeWidget = widget;
}

void WidgetManager::removeWidget(QWidget* widget)
{
    registry.removeAll(widget);
    if (activeWidget == widget)
        activeWidget = nullptr;
}

void WidgetManager::setActive(QWidget* widget)
{
    // Registered widgets are live leaves; an unknown pointer is never dereferenced.
    if (widget != nullptr && registry.contains(widget))
        widget->setFocus(Qt::OtherFocusReason);
    activeWidget = widget;
    emit focusUpdateRequest();
}
