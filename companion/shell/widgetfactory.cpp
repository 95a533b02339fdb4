#include "widgetfactory.h"

#include "viewer/widgetgraph.h"
#include "viewer/widgetlogsensors.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPixmap>

WidgetFactory::WidgetFactory()
{
    auto icon = [](const char* resource) { return QIcon(QPixmap(QString::fromLatin1(resource))); };
    if (WidgetGraph::openGLAvailable())
        registerCreator(new WidgetCreator<WidgetGraph>(QStringLiteral("Graph"),
                                                       QCoreApplication::translate("WidgetFactory", "Chart"),
                                                       icon(":/Icons/Program/Resources/chart16x16.png")));
    else
        qWarning() << "OpenGL is not available: the workspace has no graph";
    registerCreator(new WidgetCreator<WidgetLogSensors>(QStringLiteral("Sensors"),
                                                        QCoreApplication::translate("WidgetFactory", "Available telemetry"),
                                                        icon(":/Icons/Program/Resources/zeta.png")));
}

WidgetFactory& WidgetFactory::getInstance()
{
    static WidgetFactory factory;
    return factory;
}

IWidgetCreator* WidgetFactory::getCreator(const QString& name)
{
    for (const auto& creator : getInstance().creators) {
        if (creator->getExportName() == name)
            return creator.get();
    }
    qDebug() << "Unknown studio widget:" << name;
    return nullptr;
}

bool WidgetFactory::registerCreator(IWidgetCreator* creator)
{
    std::unique_ptr<IWidgetCreator> owned(creator);
    if (!owned)
        return false;
    for (const auto& existing : creators) {
        if (existing->getExportName() == owned->getExportName())
            return false;
    }
    creators.push_back(std::move(owned));
    return true;
}

void WidgetFactory::unregisterCreator(const QString& name)
{
    for (auto it = creators.begin(); it != creators.end(); ++it) {
        if ((*it)->getExportName() == name) {
            creators.erase(it);
            return;
        }
    }
}

QList<IWidgetCreator*> WidgetFactory::getCreators() const
{
    QList<IWidgetCreator*> list;
    for (const auto& creator : creators)
        list.append(creator.get());
    return list;
}
