#include "unknownleaf.h"

#include "widgetfactory.h"
#include "widgetmanager.h"

#include <QCoreApplication>

UnknownLeafWidget::UnknownLeafWidget(const QString& kind, QWidget* parent)
    : StudioWidget<QLabel>(parent)
    , kind(kind)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setText(QCoreApplication::translate("UnknownLeafWidget", "The window \"%1\" is not available in this version. Its settings are kept.").arg(kind));
}

UnknownLeafWidget::UnknownLeafWidget(const QString& kind, QWidget* parent, Blank)
    : StudioWidget<QLabel>(parent)
    , kind(kind)
{
}

PendingLeafWidget::PendingLeafWidget(const QString& kind, QWidget* parent)
    : UnknownLeafWidget(kind, parent, Blank{})
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PendingLeafWidget::connectManager(WidgetManager* manager)
{
    connect(manager, &WidgetManager::logFileLoadedRequest, this, [this] { logLoaded = true; });
}

void PendingLeafWidget::catchUp(IKorvanLeafWidget* leaf) const
{
    QWidget* widget = leaf->asQWidget();
    // The slot is optional for a leaf, so it is looked up by name first.
    if (logLoaded && widget->metaObject()->indexOfSlot("logFileLoaded()") >= 0)
        QMetaObject::invokeMethod(widget, "logFileLoaded");
}

int UnknownLeafWidget::load(Vector<JsonKeyValue*>* object)
{
    // "Type" is left out because the container writes it before calling save.
    members = jsonutil::keepMembers(object, "Type");
    return 0;
}

int UnknownLeafWidget::save(Json* json, bool)
{
    jsonutil::writeMembers(*json, members);
    return 0;
}
