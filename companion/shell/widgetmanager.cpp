/*
 * Keeps the list of live leaves and the active widget, and takes parts of the workspace off the
 * hub before they are destroyed.
 */
#include "widgetmanager.h"

#include "studiowidget.h"

#include <QWidget>

WidgetManager::WidgetManager(const TelemetryData* telemetry, QObject* parent)
    : QObject(parent)
    , telemetry(telemetry)
{
}

void WidgetManager::addWidget(QWidget* widget)
{
    // Dropping dead pointers first makes a size of 1 mean that the new leaf is the only live one,
    // which then becomes active.
    registry.removeIf([](const QPointer<QWidget>& w) { return w.isNull(); });
    registry.append(widget);
    if (registry.size() == 1)
        activeWidget = widget;
}

void WidgetManager::removeWidget(QWidget* widget)
{
    registry.removeIf([widget](const QPointer<QWidget>& w) { return w.isNull() || w == widget; });
    if (activeWidget == widget)
        activeWidget = nullptr;
}

void WidgetManager::detachTree(QWidget* part)
{
    if (part == nullptr)
        return;
    QList<QWidget*> widgets = part->findChildren<QWidget*>();
    widgets.prepend(part);
    for (QWidget* widget : std::as_const(widgets)) {
        // Cuts only the connections from the hub to the widget, including lambdas that have the
        // widget as context.
        disconnect(this, nullptr, widget, nullptr);
        removeWidget(widget);
        if (auto* leaf = dynamic_cast<IKorvanLeafWidget*>(widget))
            leaf->releaseData();
    }
}

void WidgetManager::setActive(QWidget* widget)
{
    // Registered widgets are live leaves; an unknown pointer is never dereferenced.
    if (widget != nullptr && registry.contains(QPointer<QWidget>(widget)))
        widget->setFocus(Qt::OtherFocusReason);
    // Unregistered widgets such as placeholders become active too, only without keyboard focus.
    activeWidget = widget;
    emit focusUpdateRequest();
}
