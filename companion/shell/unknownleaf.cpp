#include "unknownleaf.h"

#include "widgetfactory.h"

#include <QCoreApplication>

UnknownLeafWidget::UnknownLeafWidget(const QString& kind, QWidget* parent)
    : StudioWidget<QLabel>(parent)
    , kind(kind)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    const QString reason = WidgetFactory::withheldReason(kind);
    setText(!reason.isEmpty() ? reason
                              : QCoreApplication::translate("UnknownLeafWidget", "The window \"%1\" is not available in this version. Its settings are kept.").arg(kind));
}

int UnknownLeafWidget::load(Vector<JsonKeyValue*>* object)
{
    members = jsonutil::keepMembers(object, "Type");
    return 0;
}

int UnknownLeafWidget::save(Json* json, bool)
{
    jsonutil::writeMembers(*json, members);
    return 0;
}
