#include "widgetfactory.h"

#include "telemetry/widgetmodel.h"
#include "widgetrss.h"
#include "devices/widgetdevicetree.h"
#include "viewer/gaugesdial.h"
#include "viewer/gaugeshorizon.h"
#include "viewer/gaugesvalues.h"
#include "viewer/mapwidget.h"
#include "viewer/tablewidget.h"
#include "viewer/widgetgraph.h"
#include "viewer/widgetlogsensors.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPixmap>
#include <QQuickWindow>

WidgetFactory::WidgetFactory()
{
    auto label = [](const char* text) { return QCoreApplication::translate("WidgetFactory", text); };
    auto icon = [](const char* resource) {
        return resource == nullptr ? QIcon() : QIcon(QPixmap(QString::fromLatin1(resource)));
    };
    // The kinds in the order of the workspace's menus.
    registerCreator(new Creator<WidgetModel>(QStringLiteral("Models"), label(QT_TRANSLATE_NOOP("WidgetFactory", "Model selection")),
                                           icon(":/Icons/Program/Resources/modelselect.png")));
    registerCreator(new Creator<WidgetGraph>(QStringLiteral("Graph"), label(QT_TRANSLATE_NOOP("WidgetFactory", "Chart")),
                                             icon(":/Icons/Program/Resources/chart16x16.png")),
                    NeedsOpenGL);
    registerCreator(new Creator<WidgetMaps>(QStringLiteral("Maps"), label(QT_TRANSLATE_NOOP("WidgetFactory", "GPS map")),
                                            icon(":/Icons/Program/Resources/globe16x16.png")));
    registerCreator(new Creator<WidgetLogSensors>(QStringLiteral("Sensors"), label(QT_TRANSLATE_NOOP("WidgetFactory", "Available telemetry")),
                                                  icon(":/Icons/Program/Resources/zeta.png")));
    registerCreator(new Creator<WidgetDeviceTree>(QStringLiteral("ZetaBusDevices"), label(QT_TRANSLATE_NOOP("WidgetFactory", "Device Explorer")),
                                           icon(":/Icons/Program/Resources/dev_explorer.png")));
    registerCreator(new Creator<WidgetRSS>(QStringLiteral("RSS"), label(QT_TRANSLATE_NOOP("WidgetFactory", "Korvan RSS reader")),
                                           icon(":/Icons/Program/Resources/rss16x16.png")));
    registerCreator(new Creator<WidgetValuesQuick>(QStringLiteral("Values"), label(QT_TRANSLATE_NOOP("WidgetFactory", "Actual values")), icon(nullptr)), DrawsWithGpu);
    registerCreator(new Creator<WidgetDataTable>(QStringLiteral("DataTable"), label(QT_TRANSLATE_NOOP("WidgetFactory", "Data table")),
                                                 icon(":/Icons/Program/Resources/table16x16.png")));
    registerCreator(new Creator<WidgetDial>(QStringLiteral("Dial"), label(QT_TRANSLATE_NOOP("WidgetFactory", "Dial")),
                                            icon(":/Icons/Program/Resources/dial.png")), DrawsWithGpu);
    registerCreator(new Creator<WidgetHorizon>(QStringLiteral("Horizon"), label(QT_TRANSLATE_NOOP("WidgetFactory", "Artificial horizon")), icon(nullptr)), DrawsWithGpu);
}

WidgetFactory::~WidgetFactory()
{
    qDeleteAll(creators);
    creators.clear();
    index.clear();
}

WidgetFactory& WidgetFactory::getInstance()
{
    static WidgetFactory factory;
    return factory;
}

bool WidgetFactory::openGLKindsAvailable()
{
    static const bool available = [] {
        const bool gl = WidgetGraph::openGLAvailable();
        if (!gl) {
            qWarning() << "OpenGL is not available: the workspace has no graph";
            // Without OpenGL the Qt Quick pages (dial, values, horizon) draw with the software
            // scene graph; chosen here, before any of them is made.
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        }
        return gl;
    }();
    return available;
}

bool WidgetFactory::listed(int i) const
{
    return !(needs[i] & NeedsOpenGL) || openGLKindsAvailable();
}

IWidgetCreator* WidgetFactory::getCreator(const QString& name)
{
    WidgetFactory& factory = getInstance();
    auto it = factory.index.constFind(name);
    if (it != factory.index.constEnd() && *it < factory.creators.size()) {
        if (factory.needs[*it] != 0)
            openGLKindsAvailable();
        if (factory.listed(*it))
            return factory.creators[*it];
    }
    qDebug() << "Unknown studio widget:" << name;
    return nullptr;
}

bool WidgetFactory::drawsWithGpu(const QString& name)
{
    const WidgetFactory& factory = getInstance();
    auto it = factory.index.constFind(name);
    return it != factory.index.constEnd() && *it < factory.needs.size() && factory.needs[*it] != 0;
}

QString WidgetFactory::labelOf(const QString& name)
{
    const WidgetFactory& factory = getInstance();
    auto it = factory.index.constFind(name);
    return it != factory.index.constEnd() && *it < factory.creators.size() ? factory.creators[*it]->getLabel() : name;
}

QList<IWidgetCreator*> WidgetFactory::getCreators() const
{
    QList<IWidgetCreator*> listing;
    for (int i = 0; i < creators.size(); ++i)
        if (listed(i))
            listing.append(creators[i]);
    return listing;
}

bool WidgetFactory::registerCreator(IWidgetCreator* creator, int need)
{
    if (creator == nullptr)
        return false;
    index.insert(creator->getExportName(), int(creators.size()));
    creators.append(creator);
    needs.append(need);
    return true;
}
