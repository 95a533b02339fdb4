/*
 * Keeps one creator for each workspace kind and finds it by export name. The constructor fills a
 * list, which sets the menu order, and a map from name to list position, which getCreator uses.
 * The single instance is made on first use and owns the creators until the program ends. Labels
 * and icons are made during that first use, so the application object and its translators must be
 * in place before it.
 */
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

WidgetFactory::WidgetFactory()
{
    // The helper receives the text through a variable, which the translation tools cannot collect;
    // QT_TRANSLATE_NOOP marks each literal for them.
    auto label = [](const char* text) { return QCoreApplication::translate("WidgetFactory", text); };
    auto icon = [](const char* resource) {
        return resource == nullptr ? QIcon() : QIcon(QPixmap(QString::fromLatin1(resource)));
    };
    // The kinds in the order of the workspace's menus.
    registerCreator(new Creator<WidgetModel>(QStringLiteral("Models"), label(QT_TRANSLATE_NOOP("WidgetFactory", "Model selection")),
                                           icon(":/Icons/Program/Resources/modelselect.png")));
    registerCreator(new Creator<WidgetGraph>(QStringLiteral("Graph"), label(QT_TRANSLATE_NOOP("WidgetFactory", "Chart")),
                                             icon(":/Icons/Program/Resources/chart16x16.png")));
    registerCreator(new Creator<WidgetMaps>(QStringLiteral("Maps"), label(QT_TRANSLATE_NOOP("WidgetFactory", "GPS map")),
                                            icon(":/Icons/Program/Resources/globe16x16.png")));
    registerCreator(new Creator<WidgetLogSensors>(QStringLiteral("Sensors"), label(QT_TRANSLATE_NOOP("WidgetFactory", "Available telemetry")),
                                                  icon(":/Icons/Program/Resources/zeta.png")));
    registerCreator(new Creator<WidgetDeviceTree>(QStringLiteral("ZetaBusDevices"), label(QT_TRANSLATE_NOOP("WidgetFactory", "Device Explorer")),
                                           icon(":/Icons/Program/Resources/dev_explorer.png")));
    // A child container made without a widget asks for "RSS" by name, so this registration must
    // keep that name.
    registerCreator(new Creator<WidgetRSS>(QStringLiteral("RSS"), label(QT_TRANSLATE_NOOP("WidgetFactory", "Korvan RSS reader")),
                                           icon(":/Icons/Program/Resources/rss16x16.png")));
    registerCreator(new Creator<WidgetValuesQuick>(QStringLiteral("Values"), label(QT_TRANSLATE_NOOP("WidgetFactory", "Actual values")), icon(nullptr)));
    registerCreator(new Creator<WidgetDataTable>(QStringLiteral("DataTable"), label(QT_TRANSLATE_NOOP("WidgetFactory", "Data table")),
                                                 icon(":/Icons/Program/Resources/table16x16.png")));
    registerCreator(new Creator<WidgetDial>(QStringLiteral("Dial"), label(QT_TRANSLATE_NOOP("WidgetFactory", "Dial")),
                                            icon(":/Icons/Program/Resources/dial.png")));
    registerCreator(new Creator<WidgetHorizon>(QStringLiteral("Horizon"), label(QT_TRANSLATE_NOOP("WidgetFactory", "Artificial horizon")), icon(nullptr)));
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

IWidgetCreator* WidgetFactory::getCreator(const QString& name)
{
    WidgetFactory& factory = getInstance();
    auto it = factory.index.constFind(name);
    // The match is case-sensitive: "graph" is not found although "Graph" is registered. Callers
    // must expect null, as layouts can name kinds that are not registered.
    if (it == factory.index.constEnd()) {
        qDebug() << "Unknown studio widget:" << name;
        return nullptr;
    }
    if (*it >= factory.creators.size())
        return nullptr;
    return factory.creators[*it];
}

bool WidgetFactory::isSlowToBuild(const QString& name)
{
    // These strings must equal the export names registered above; a renamed kind would no longer
    // be deferred.
    return name == QLatin1String("Graph") || name == QLatin1String("Dial") || name == QLatin1String("Values")
        || name == QLatin1String("Horizon");
}

bool WidgetFactory::registerCreator(IWidgetCreator* creator)
{
    if (creator == nullptr)
        return false;
    // The size before the append is the position the creator is about to take: "Models" gets 0 and
    // "RSS", the sixth, gets 5.
    index.insert(creator->getExportName(), int(creators.size()));
    creators.append(creator);
    return true;
}
