/*
 * Shows a map made of 256-pixel tiles with a GPS track and a position marker on top. posX and posY
 * hold the widget pixel of the map's top left corner, and tiles and queue entries are stored
 * relative to it, so panning changes only these two numbers and the track's offsets. translateMaps
 * queues the tiles that come into view, loadQueuedMaps moves them to the tile list and asks the
 * cache, and mapTileLoaded fills in the pictures. A zoom change must clear both lists first,
 * because their positions fit one zoom only. The track is built from telemetry by updatePath,
 * grows through appendLivePoints and is drawn by paintMaps.
 */
#include "mapwidget.h"

#include "gaugespage.h"
#include "mappropertiesdialog.h"
#include "shell/config.h"
#include "shell/jsonutil.h"
#include "shell/widgetmanager.h"
#include "telemetry/telemetrydata.h"
#include "telemetry/telemetryunits.h"

#include <algorithm>
#include <QActionGroup>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDataStream>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace {

// Drag format whose data dropEvent reads as a qint32 sensor id followed by a qint8 parameter
// number.
const char* const kGpsMime = "application/x-korvanstudio-gps";

// The pressed styles use a smaller font and a 2px margin in place of none, so a button seems to
// sink in while its fixed 40 by 40 size stays.
const char* const kZoomInPressed =
    "background: rgb(255, 80, 80);color: white;font-weight: bold;font-size: 22px;border-top-left-radius: 15px;"
    "border-top-right-radius: 15px;margin: 2px;text-align: center;padding-bottom: 3px";
const char* const kZoomInReleased =
    "background: rgb(255, 80, 80);color: white;font-weight: bold;font-size: 25px;border-top-left-radius: 15px;"
    "border-top-right-radius: 15px;margin: 0px;text-align: center;padding-bottom: 3px";
const char* const kZoomOutPressed =
    "background: rgb(255, 80, 80);color: white;font-weight: bold;font-size: 22px;margin: 2px;text-align: center;"
    "padding-bottom: 2px;border-top: 2px;border-bottom: 2px;border-color: rgb(255, 150, 150);border-style: solid";
const char* const kZoomOutReleased =
    "background: rgb(255, 80, 80);color: white;font-weight: bold;font-size: 25px;margin: 0px;text-align: center;"
    "padding-bottom: 3px;border-top: 2px;border-bottom: 2px;border-color: rgb(255, 150, 150);border-style: solid";
const char* const kCenterPressed =
    "background: rgb(255, 80, 80);color: white;font-size: 22px;border-bottom-left-radius: 15px;"
    "border-bottom-right-radius: 15px;margin: 2px;text-align: center;padding-bottom: 3px";
const char* const kCenterReleased =
    "background: rgb(255, 80, 80);color: white;font-size: 25px;border-bottom-left-radius: 15px;"
    "border-bottom-right-radius: 15px;margin: 0px;text-align: center;padding-bottom: 3px";

// Remainder with the sign of the dividend, as C++ gives it.
int truncMod(int a, int b)
{
    return a % b;
}

}  // namespace

// Takes releases inside the label while a link is set. Other buttons than the left are swallowed
// there without opening anything; the remaining releases go to QLabel.
void MapLogoWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at(int(std::lround(event->position().x())), int(std::lround(event->position().y())));
    if (!link.isEmpty() && rect().contains(at)) {
        if (event->button() == Qt::LeftButton)
            QDesktopServices::openUrl(link);
        event->accept();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

// Reads a two-number array, sensor id and parameter, into pair. When the key or a number is
// missing, pair keeps its former value, so defaults survive an incomplete layout. The parameter is
// cut to 8 bits: -1 becomes 255.
bool loadParam(const char* key, TelemetrySimplePair* pair, Vector<JsonKeyValue*>* members)
{
    Vector<JsonValue*>* array = Json::findArray(key, members);
    if (array == nullptr)
        return false;
    const int* id = Json::findInt(0, array);
    const int* param = Json::findInt(1, array);
    if (id == nullptr || param == nullptr)
        return false;
    *pair = TelemetrySimplePair(uint32_t(*id), uint32_t(uint8_t(*param)));
    return true;
}

WidgetMaps::WidgetMaps(QWidget* parent)
    : StudioWidget<QWidget>(parent)
{
    qRegisterMetaType<MapProperties>();
    propertiesDialog = new WidgetMapsProperties(this);
    copyDrawingFields();
    pathImage.clear();

    zoomInButton = new QPushButton(QStringLiteral("+"), this);
    zoomOutButton = new QPushButton(QStringLiteral("-"), this);
    centerButton = new QPushButton(QString(QChar(0x29BB)), this);
    setAcceptDrops(true);
    setMinimumSize(200, 100);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::white));
    setPalette(pal);
    setAutoFillBackground(true);

    QNetworkAccessManager* network = Config::getInstance()->networkManager;
    tileCache = new MapTileCache(network, this);
    // Queued on purpose: loadCachedImage emits before loadQueuedMaps has listed the tile, so a
    // direct call would find no tile to fill. It also keeps mapTileLoaded and loadQueuedMaps from
    // nesting ever deeper while tiles come from disk.
    connect(tileCache, &MapTileCache::imageLoaded, this, &WidgetMaps::mapTileLoaded, Qt::QueuedConnection);
    connect(tileCache, &MapTileCache::connectionError, this, [this] { setTilesUnavailable(true); });

    provider = MapProviderFactory::createDefault(network);
    if (provider) {
        const Config::GeoPoint origin = Config::getInstance()->mapOrigin;
        // p is the origin's pixel under the current offset. Its negation becomes the new offset,
        // which puts the origin at the widget's top left corner when the offset starts at zero.
        const QPoint p = provider->createProjection().getCoords(GPSPoint(origin.latitude, origin.longitude),
                                                                 QPoint(posX, posY), zoom);
        posX = -p.x();
        posY = -p.y();
    }

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &WidgetMaps::customMenuRequested);
    connect(propertiesDialog, &WidgetMapsProperties::propertiesUpdated, this, &WidgetMaps::propertiesUpdated);

    attributionLabel = new QLabel(this);
    logoLabel = new MapLogoWidget(this);
    noticeLabel = new QLabel(tr("Map tiles are unavailable: the map service cannot be reached. "
                                "Only tiles kept from earlier are shown."),
                             this);
    noticeLabel->setObjectName(QStringLiteral("MapNotice"));
    noticeLabel->setWordWrap(true);
    noticeLabel->setStyleSheet(
        QStringLiteral("background-color: rgba(255, 244, 206, 230); color: rgb(0, 0, 0); padding: 6px;"
                       "border: 1px solid rgb(200, 160, 60);"));
    noticeLabel->hide();
    // The notice and the buttons share the upper row, logo and attribution the lower one. All of
    // them lie over the map, which paintEvent draws on the widget itself.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* row1 = new QHBoxLayout;
    row1->addWidget(noticeLabel, 1, Qt::AlignLeft | Qt::AlignTop);
    row1->addStretch();
    auto* column = new QWidget(this);
    auto* buttons = new QVBoxLayout(column);
    buttons->setSpacing(0);
    buttons->addStretch();
    buttons->addWidget(zoomInButton);
    buttons->addWidget(zoomOutButton);
    buttons->addWidget(centerButton);
    row1->addWidget(column);
    outer->addLayout(row1);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(logoLabel, 0, Qt::AlignLeft | Qt::AlignBottom);
    row2->addStretch();
    row2->addWidget(attributionLabel, 0, Qt::AlignRight | Qt::AlignBottom);
    outer->addLayout(row2);

    for (QPushButton* b : {zoomInButton, zoomOutButton, centerButton}) {
        b->setFixedSize(40, 40);
        b->setCursor(Qt::PointingHandCursor);
    }
    zoomInButton->setStyleSheet(QString::fromLatin1(kZoomInReleased));
    zoomOutButton->setStyleSheet(QString::fromLatin1(kZoomOutReleased));
    centerButton->setStyleSheet(QString::fromLatin1(kCenterReleased));
    logoLabel->setCursor(Qt::PointingHandCursor);
    logoLabel->setStyleSheet(QStringLiteral("margin-left: 10px; margin-bottom: 5px"));
    attributionLabel->setOpenExternalLinks(true);
    attributionLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    attributionLabel->setStyleSheet(
        QStringLiteral("background-color: rgba(255, 255, 255, 200);color: rgb(0, 0, 0);padding: 1px;"));

    connect(zoomInButton, &QPushButton::clicked, this, &WidgetMaps::zoomInButtonClicked);
    connect(zoomInButton, &QPushButton::pressed, this, &WidgetMaps::zoomInButtonPressed);
    connect(zoomInButton, &QPushButton::released, this, &WidgetMaps::zoomInButtonReleased);
    connect(zoomOutButton, &QPushButton::clicked, this, &WidgetMaps::zoomOutButtonClicked);
    connect(zoomOutButton, &QPushButton::pressed, this, &WidgetMaps::zoomOutButtonPressed);
    connect(zoomOutButton, &QPushButton::released, this, &WidgetMaps::zoomOutButtonReleased);
    connect(centerButton, &QPushButton::clicked, this, &WidgetMaps::centerButtonClicked);
    connect(centerButton, &QPushButton::pressed, this, &WidgetMaps::centerButtonPressed);
    connect(centerButton, &QPushButton::released, this, &WidgetMaps::centerButtonReleased);

    // pathImage gets its track here. After later changes to the points it is told through
    // clearTiles or pathExtended.
    pathImage.setDataPath(path);
    initializeMapProvider(provider.get());
    loadQueuedMaps();
}

WidgetMaps::~WidgetMaps()
{
    // The provider member is destroyed only after this body has run. Cutting its signals first
    // keeps the lambdas from running on a widget that is already being torn down.
    if (provider)
        provider->disconnect(this);
}

void WidgetMaps::copyDrawingFields()
{
    // Assigns only the MapDrawingFields part of path, so colours and line settings change while
    // points, cache and offsets stay. It has to run after each change of properties that the
    // drawing should follow.
    static_cast<MapDrawingFields&>(path) = properties.drawingFields();
}

// Null without a manager or without telemetry; the callers test for it before they touch any
// sensor.
const TelemetryDataPackage* WidgetMaps::package() const
{
    if (manager == nullptr || manager->getTelemetry() == nullptr)
        return nullptr;
    return &manager->getTelemetry()->getConstData();
}

void WidgetMaps::connectManager(WidgetManager* m)
{
    manager = m;
    propertiesDialog->setManager(m);
    connect(m, &WidgetManager::addSensorRequest, this, &WidgetMaps::addData);
    connect(m, &WidgetManager::updateSensorsRequest, this, &WidgetMaps::sensorsUpdated);
    connect(m, &WidgetManager::mouseOverTimestampRequest, this, &WidgetMaps::externalTimestampMoved);
    connect(m, &WidgetManager::logFileLoadedRequest, this, &WidgetMaps::logFileLoaded);
    connect(m, &WidgetManager::valueAddedRequest, this, &WidgetMaps::dataUpdated);
    connect(this, &WidgetMaps::exportGPSRequest, m, &WidgetManager::GPSExport);
}

// ---------------------------------------------------------------------------------------------
// Provider

void WidgetMaps::setTilesUnavailable(bool unavailable)
{
    // The label's visibility doubles as the offline flag that loadQueuedMaps reads, so it must be
    // set before that call.
    noticeLabel->setVisible(unavailable);
    if (unavailable)
        loadQueuedMaps();
}

// Connects first and calls initialize() last, so that signals sent from inside initialize() are
// not lost. A provider that is passed in again must be disconnected beforehand, as initializeMap
// does, or each handler would run twice.
void WidgetMaps::initializeMapProvider(MapsProvider* p)
{
    if (p == nullptr)
        return;
    connect(p, &MapsProvider::unavailable, this, [this] { setTilesUnavailable(true); });
    connect(p, &MapsProvider::initialized, this, [p] {
        // The first viewport request covers the whole world at zoom 0; the bounds go in the order
        // north, south, east, west.
        if (auto* aware = dynamic_cast<IViewportAwareProvider*>(p))
            aware->fetchViewportData(0, 90, -90, 180, -180);
    });
    connect(p, &MapsProvider::tilesetLoaded, this, [this, p] {
        setTilesUnavailable(false);
        const TileSetInfo info = p->getTileSetInfo();
        attributionLabel->setText(info.attribution);
        // The tile set may end at a lower zoom than the one shown: at zoom 15 with a maximum of
        // 13, two steps follow. zoomOut leaves the zoom alone at 0, and the check on before then
        // ends the loop.
        while (zoom > info.maxZoom) {
            const int before = zoom;
            zoomOutButtonClicked();
            if (zoom == before)
                break;
        }
        // Tiles queued while the provider was not ready are asked for now, even when no zoom step
        // was needed.
        loadQueuedMaps();
    });
    connect(p, &MapsProvider::logoUpdated, this, [this, p] {
        const ProviderLogo logo = p->getLogo();
        logoLabel->setPixmap(logo.picture);
        logoLabel->link = logo.link;
        logoLabel->setCursor(logo.link.isValid() && !logo.link.isEmpty() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    });
    p->initialize();
}

void WidgetMaps::initializeMap(const QString& providerName, const QString& formatKey)
{
    if (provider) {
        provider->disconnect(this);
        // With the same provider name only the format changes and the object is kept. It is still
        // initialized again, because the tile set depends on the format.
        if (provider->getName() == providerName) {
            provider->setCurrentFormat(formatKey);
            initializeMapProvider(provider.get());
            return;
        }
    }
    // The assignment destroys the former provider. If the factory yields none, provider stays null
    // and the map methods that test it return early.
    provider = MapProviderFactory::create(providerName, Config::getInstance()->networkManager);
    if (provider) {
        provider->setCurrentFormat(formatKey);
        initializeMapProvider(provider.get());
    }
}

void WidgetMaps::setMap(const QString& providerName, const QString& formatKey)
{
    attributionLabel->clear();
    logoLabel->clear();
    initializeMap(providerName, formatKey);
    // The listed tiles show the former map. Once they are gone, translateMaps(0, 0) moves nothing
    // but queues the visible positions again, and if the new provider is not ready yet they wait
    // for tilesetLoaded.
    removeMaps();
    translateMaps(0, 0);
    loadQueuedMaps();
}

// ---------------------------------------------------------------------------------------------
// Tiles and view

void WidgetMaps::updateMapViewport()
{
    // A cast of a null provider gives null as well, so this one test covers both no provider and a
    // provider without interest in the viewport.
    auto* aware = dynamic_cast<IViewportAwareProvider*>(provider.get());
    if (aware == nullptr)
        return;
    const MapsProjection projection = provider->createProjection();
    const int S = projection.mapSize(zoom);
    const GPSPoint topLeft = projection.adjustCoords(-posX, -posY, zoom);
    // A map narrower than the widget ends at its own last pixel. With a width of 800, a map of 512
    // gives 511 and a map of 1024 gives 800.
    const int x2 = S <= width() - 1 ? S - 1 : width();
    const GPSPoint bottomRight = projection.adjustCoords(x2 - posX, height() - posY, zoom);
    // The corners are cut to whole degrees toward zero, so 52.9 is passed as 52.
    aware->fetchViewportData(zoom, int(topLeft.latitude), int(bottomRight.latitude), int(bottomRight.longitude),
                             int(topLeft.longitude));
}

// Moves the map by dx, dy within its limits and queues the visible tiles that are not known yet.
// It requests nothing itself: callers follow it with loadQueuedMaps. A move of 0, 0 is useful
// after a resize or removeMaps, to apply the limits and fill the queue again.
void WidgetMaps::translateMaps(int dx, int dy)
{
    if (!provider)
        return;
    const int S = provider->createProjection().mapSize(zoom);
    // Margin for a map smaller than one tile: a size of 128 gives m = 64. The single tile then
    // starts at y = -64, and its middle 128 rows are the map.
    const int m = S <= 255 ? (256 - S) >> 1 : 0;
    const int W = width();
    const int H = height();
    int nx = posX + dx;
    int ny = posY + dy;
    // Vertical limits. For a widget 600 high and a map of 1024, ny stays between -424 and 0. The
    // order matters for a map shorter than the widget: with a size of 512, ny = -10 first becomes
    // 88 and the second test brings it to 0, so the upper limit wins.
    if (ny - H < -S - m)
        ny = H - S - m;
    if (ny > m)
        ny = m;
    // Sideways the map repeats, so the offset wraps by one map width instead of stopping: with S =
    // 1024, nx = 10 becomes -1014. One correction is enough for moves of up to one width.
    if (nx < -S)
        nx += S;
    if (nx > 0)
        nx -= S;
    // The track shifts by the distance really moved, after limits and wrap. Using dx and dy here
    // would let it drift away from the tiles at the map's edge.
    path.offsetX += nx - posX;
    path.offsetY += ny - posY;
    posX = nx;
    posY = ny;

    if (truncMod(nx, 256) <= W - 1) {
        // Starts at the column cut by the left edge. For nx = -300 the remainder is -44, so x is
        // 256 and the tile appears at -44; the next one appears at 212. Rows work alike but also
        // stop at the map's lower end, since the map does not repeat vertically.
        for (int x = truncMod(nx, 256) - nx; nx + x <= W - 1; x += 256) {
            for (int y = truncMod(ny - m, 256) - ny; ny + y < std::min(H, S + ny - m); y += 256) {
                const QPoint at(x, y);
                // Skips positions that are waiting or already listed. This method runs on every
                // mouse move, and without the check each move would request the same tiles again.
                bool listed = tileQueue.contains(at);
                for (int i = 0; !listed && i < tiles.size(); ++i)
                    listed = tiles[i].x == x && tiles[i].y == y;
                if (!listed)
                    tileQueue.append(at);
            }
        }
    }
    update();
}

// Empties the queue into the tile list. A ready provider gets a request for each usable position;
// otherwise, and only while the notice is shown, tiles on disk are used.
void WidgetMaps::loadQueuedMaps()
{
    if (!provider)
        return;
    if (!provider->isTilesReady()) {
        // The service is not reached (yet): what the folder holds is shown, the rest waits.
        if (!noticeLabel->isVisible())
            return;
        // The index advances only when nothing was removed, because removeAt moves the next entry
        // into the same place. Positions not found on disk stay queued for when the provider
        // becomes ready.
        for (int i = 0; i < tileQueue.size();) {
            const QPoint at = tileQueue.at(i);
            if (tileCache->loadCachedImage(provider.get(), zoom, at.x(), at.y())) {
                const GPSPoint c = provider->createProjection().adjustCoords(at.x() + 128, at.y() + 128, zoom);
                tiles.append(MapPicture{QPixmap(), c, at.x(), at.y()});
                tileQueue.removeAt(i);
            } else {
                ++i;
            }
        }
        return;
    }
    while (!tileQueue.isEmpty()) {
        // Taken off the queue before the request, because a request that fails at once can emit
        // connectionError, which enters this method again from inside the loop.
        const QPoint at = tileQueue.takeFirst();
        // Half a tile is added on both axes to get the tile's centre, a point clearly inside it
        // whatever the rounding at its edges.
        const GPSPoint c = provider->createProjection().adjustCoords(at.x() + 128, at.y() + 128, zoom);
        // Positions whose centre lies outside the world are dropped; they are already off the
        // queue.
        if (std::abs(c.latitude) > 90 || std::abs(c.longitude) > 180)
            continue;
        // Listed with an empty picture before the request goes out. The entry is what
        // mapTileLoaded fills later and what keeps translateMaps from queueing the position twice.
        tiles.append(MapPicture{QPixmap(), c, at.x(), at.y()});
        tileCache->loadMapImage(provider.get(), c, zoom, at.x(), at.y());
    }
}

void WidgetMaps::mapTileLoaded(const TileImage& img)
{
    // A tile may arrive after the zoom has changed. Its x and y could then match a different
    // place, so the zoom is compared first. Null pictures come from bodies that could not be
    // decoded.
    if (!img.picture.isNull() && img.zoom == zoom) {
        for (MapPicture& tile : tiles) {
            if (tile.x == img.x && tile.y == img.y) {
                tile.pixmap = img.picture;
                update();
                break;
            }
        }
        loadQueuedMaps();
    }
    // Above 64 entries, tiles wholly outside the widget are dropped. A tile is 256 pixels wide, so
    // at -255 one column still shows and it stays. A dropped position is no longer listed, so
    // translateMaps queues it again when it comes back into view.
    if (tiles.size() > 64) {
        const int W = width();
        const int H = height();
        for (int i = 0; i < tiles.size();) {
            const int sx = posX + tiles[i].x;
            const int sy = posY + tiles[i].y;
            if (sx < -255 || sx > W - 1 || sy < -255 || sy > H - 1)
                tiles.removeAt(i);
            else
                ++i;
        }
    }
}

void WidgetMaps::removeMaps()
{
    // Both lists go together: a position left in either one would be taken as known by
    // translateMaps and would not be queued for the new zoom or map.
    tiles.clear();
    tileQueue.clear();
}

// Goes one level deeper and keeps the place under x, y where it is. Nothing happens at the tile
// set's maximum or at the projection's own limit, which callers notice by the unchanged zoom.
void WidgetMaps::zoomIn(int x, int y)
{
    if (!provider || zoom >= provider->getTileSetInfo().maxZoom || zoom >= MapsProjection::kDeepestZoom)
        return;
    ++zoom;
    removeMaps();
    // The track is rescaled with the offset from before the move; translateMaps then shifts map
    // and track together.
    path.zoom(provider->createProjection(), QPoint(posX, posY), zoom);
    // Distances from the map's corner double. With posX = -100 and x = 300 the place lies 400 from
    // the corner, then 800, so the corner must go to -500: a move of posX - x = -400.
    translateMaps(posX - x, posY - y);
    updateMapViewport();
    loadQueuedMaps();
}

void WidgetMaps::zoomOut(int x, int y)
{
    if (!provider || zoom <= 0)
        return;
    --zoom;
    removeMaps();
    path.zoom(provider->createProjection(), QPoint(posX, posY), zoom);
    // Distances halve here. With posX = -500 and x = 300 the place lies 800 from the corner, then
    // 400, so the corner moves by 400 to -100.
    translateMaps((x - posX) / 2, (y - posY) / 2);
    updateMapViewport();
    loadQueuedMaps();
}

// Here x and y are the wanted posX and posY, as save writes them, and not a point to centre on.
// translateMaps may still limit or wrap them.
void WidgetMaps::setZoomAndCenter(int z, int x, int y)
{
    zoom = z;
    removeMaps();
    translateMaps(x - posX, y - posY);
    updateMapViewport();
    loadQueuedMaps();
}

void WidgetMaps::setCenter(const GPSPoint& point)
{
    if (!provider)
        return;
    // getCoords gives the point's pixel in the widget under the current offset; the gap to the
    // widget's middle is the move needed.
    const QPoint p = provider->createProjection().getCoords(point, QPoint(posX, posY), zoom);
    translateMaps(width() / 2 - p.x(), height() / 2 - p.y());
    updateMapViewport();
    loadQueuedMaps();
}

void WidgetMaps::zoomInButtonClicked()
{
    zoomIn(width() / 2, height() / 2);
}

void WidgetMaps::zoomOutButtonClicked()
{
    zoomOut(width() / 2, height() / 2);
}

// Brings the marker to the middle. From a deep zoom it first drops to a coarse level, centres
// there, then zooms back in around the middle.
void WidgetMaps::centerButtonClicked()
{
    if (path.getPoints().isEmpty())
        return;
    const int z0 = zoom;
    if (z0 > 10) {
        // Setting 10 and zooming in once lands on 11 with the tiles cleared and the track
        // rescaled, which a bare assignment would not do.
        zoom = 10;
        zoomIn(width() / 2, height() / 2);
    }
    if (provider && !path.getCache().isEmpty()) {
        const MapsPointCombined q = path.findPoint(int(currentTimestamp));
        translateMaps(width() / 2 - int(std::lround(q.pixel.x())), height() / 2 - int(std::lround(q.pixel.y())));
        updateMapViewport();
        loadQueuedMaps();
    }
    // Returns to the former zoom but no deeper than 16: from 14 it runs 11, 12, 13, 14, and from
    // 18 it ends at 16. A zoom of 10 or less was not changed, so the loop is skipped. The check on
    // before stops it when zoomIn refuses.
    while (zoom != z0 && zoom < 16) {
        const int before = zoom;
        zoomIn(width() / 2, height() / 2);
        if (zoom == before)
            break;
    }
}

void WidgetMaps::zoomInButtonPressed() { zoomInButton->setStyleSheet(QString::fromLatin1(kZoomInPressed)); }
void WidgetMaps::zoomInButtonReleased() { zoomInButton->setStyleSheet(QString::fromLatin1(kZoomInReleased)); }
void WidgetMaps::zoomOutButtonPressed() { zoomOutButton->setStyleSheet(QString::fromLatin1(kZoomOutPressed)); }
void WidgetMaps::zoomOutButtonReleased() { zoomOutButton->setStyleSheet(QString::fromLatin1(kZoomOutReleased)); }
void WidgetMaps::centerButtonPressed() { centerButton->setStyleSheet(QString::fromLatin1(kCenterPressed)); }
void WidgetMaps::centerButtonReleased() { centerButton->setStyleSheet(QString::fromLatin1(kCenterReleased)); }

// ---------------------------------------------------------------------------------------------
// Events

void WidgetMaps::mousePressEvent(QMouseEvent* event)
{
    // Being the active widget matters for sensors: addData ignores a variable while another widget
    // is active.
    if (manager != nullptr)
        manager->setActive(this);
    lastMousePos = event->position().toPoint();
    dragged = false;
    event->accept();
}

void WidgetMaps::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    translateMaps(at.x() - lastMousePos.x(), at.y() - lastMousePos.y());
    // Each move is measured from the last one, so a drag that hits the map's limit turns back at
    // once when the mouse does.
    lastMousePos = at;
    loadQueuedMaps();
    dragged = true;
    event->accept();
}

void WidgetMaps::mouseReleaseEvent(QMouseEvent* event)
{
    // Viewport data is fetched once, at the end of a drag, instead of on each move. A plain click
    // fetches nothing.
    if (dragged)
        updateMapViewport();
    event->accept();
}

void WidgetMaps::wheelEvent(QWheelEvent* event)
{
    if (manager != nullptr)
        manager->setActive(this);
    // Fine wheels and touchpads send small steps, so they are added up until they reach 120: three
    // events of 40 make one zoom step. The sum then restarts at 0, so one event of 240 also makes
    // a single step.
    wheelDelta += event->angleDelta().y();
    event->accept();
    const int x = int(event->position().x());
    const int y = int(event->position().y());
    if (wheelDelta > 119) {
        zoomIn(x, y);
        wheelDelta = 0;
    } else if (wheelDelta < -119) {
        zoomOut(x, y);
        wheelDelta = 0;
    }
}

void WidgetMaps::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Plus) {
        zoomInButtonClicked();
        event->accept();
    } else if (event->key() == Qt::Key_Minus) {
        zoomOutButtonClicked();
        event->accept();
    }
    QWidget::keyPressEvent(event);
}

void WidgetMaps::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No move, but a new size changes the vertical limits and may uncover tiles that were not
    // queued before.
    translateMaps(0, 0);
    loadQueuedMaps();
}

void WidgetMaps::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintMaps(painter);
}

void WidgetMaps::paintMaps(QPainter& painter)
{
    if (!provider)
        return;
    const int W = width();
    const int H = height();
    const int S = provider->createProjection().mapSize(zoom);
    // A map shorter than the widget is centred when painted only: height 600 and size 256 give
    // 172. posY does not contain this shift.
    const int yOff = H - 1 >= S ? (H - S) / 2 : 0;
    for (const MapPicture& tile : std::as_const(tiles)) {
        const int sx = posX + tile.x;
        const int sy = posY + tile.y;
        if (sx + tile.pixmap.width() > 0 && sx <= W - 1 && sy + tile.pixmap.height() > 0 && sy <= H - 1)
            painter.drawPixmap(sx, sy + yOff, tile.pixmap);
    }
    // The shift is lent to the track for the length of this method and taken back at the end. Left
    // in, it would add up with each repaint.
    path.offsetY += yOff;
    int added = 0;
    // Draws the track and marker once per repetition of the map, each one map width further right.
    // With S = 512 and W = 800 the bound is 1056, so k runs over 0, 1 and 2. The 64-bit counter
    // keeps k * S from overflowing at deep zooms.
    for (qint64 k = 0; k * S < S / 2 + W; ++k) {
        painter.save();
        if (!path.getPoints().isEmpty())
            pathImage.paintPath(painter, QSize(W, H));
        const MapsPointCombined q = path.findPoint(int(currentTimestamp));
        // No marker is drawn for a position that rounds to 0, 0.
        if (int(std::lround(q.pixel.x())) != 0 || int(std::lround(q.pixel.y())) != 0) {
            painter.setBrush(Qt::white);
            painter.setPen(QPen(QColor(79, 108, 171), 3.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.drawEllipse(QRectF(q.pixel.x() - 8, q.pixel.y() - 8, 16, 16));
        }
        path.offsetX += S;
        added += S;
        painter.restore();
    }
    // Undoes the sum of the sideways shifts. translateMaps and appendPoints rely on the offsets
    // holding only the panning.
    path.offsetX -= added;
    path.offsetY -= yOff;
}

QPointF WidgetMaps::markerPosition() const
{
    return path.findPoint(int(currentTimestamp)).pixel;
}

void WidgetMaps::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(kGpsMime)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void WidgetMaps::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(kGpsMime)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void WidgetMaps::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(QString::fromLatin1(kGpsMime))) {
        event->ignore();
        return;
    }
    // Must come before addData, which refuses a variable unless this widget is the active one.
    if (manager != nullptr)
        manager->setActive(this);
    QByteArray bytes = event->mimeData()->data(QString::fromLatin1(kGpsMime));
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    qint32 id = 0;
    qint8 param = 0;
    stream >> id >> param;
    if (const TelemetryDataPackage* p = package()) {
        if (const TelemetrySensor* sensor = p->getConstSensor(uint32_t(id))) {
            // The parameter travels as a signed byte, so 200 arrives as -56 and the cast through
            // uint8_t makes it 200 again. An unknown sensor or parameter changes nothing.
            if (const TelemetryVar* var = sensor->getConstVar(int(uint8_t(param))))
                addData(var);
        }
    }
    event->acceptProposedAction();
}

// ---------------------------------------------------------------------------------------------
// Track

void WidgetMaps::updatePath()
{
    if (package() == nullptr)
        return;
    path.clear();
    pathImage.clearTiles();
    pathItems = 0;
    latHint = 0;
    valueHint = 0;
    havePrevious = false;
    appendPoints(0);
    path.update(false);
    update();
}

// Appends a point for each longitude sample from index first on and returns how many were
// accepted. Longitude sets the pace; latitude and colour value are interpolated at its times.
// Without telemetry or either coordinate it returns 0 and leaves pathItems as it was.
int WidgetMaps::appendPoints(int first)
{
    const TelemetryDataPackage* p = package();
    if (p == nullptr)
        return 0;
    const TelemetryVar* lon = p->getConstParamById(properties.sensorLon);
    const TelemetryVar* lat = p->getConstParamById(properties.sensorLat);
    if (lon == nullptr || lat == nullptr)
        return 0;
    const TelemetryVar* valid = p->getConstParamById(properties.sensorValid);
    const TelemetryVar* value = p->getConstParamById(properties.sensorAlti);
    const QList<TelemetryItem>& items = lon->getConstItems();
    std::unique_ptr<MapsProjection> projection;
    if (provider)
        projection = std::make_unique<MapsProjection>(provider->createProjection());
    int appended = 0;
    for (int k = first; k < items.size(); ++k) {
        const TelemetryItem& item = items[k];
        MapsPointCombined point;
        point.coordinate.longitude = item.getRawDouble();
        const qint64 t = item.getTimestamp();
        point.timestamp = int(t);
        // Timestamps are in milliseconds while the lookup takes seconds. The hint is kept between
        // calls, so live data continues from the place reached before.
        point.coordinate.latitude = lat->getRawDoubleAt(double(t) / 1000.0, TelemetryVar::Linear, &latHint);
        point.value = value != nullptr ? value->getDoubleAt(double(t) / 1000.0, TelemetryVar::Linear, &valueHint) : 0;
        if (std::isnan(point.value))
            point.value = 0;
        if (valid != nullptr) {
            // The fix flag 100 ms on; after its last sample the last one holds, so the
            // track's final fix is not lost.
            int i = valid->getIndexByTimestamp(t + 100);
            if (i < 0 && !valid->getConstItems().isEmpty() && t + 100 > valid->getMaxTime())
                i = int(valid->getConstItems().size()) - 1;
            point.valid = i >= 0 && valid->getConstItems()[i].getRawInt() == 1;
        } else {
            // Without a validity sensor a coordinate of exactly 0 stands for no fix.
            point.valid = point.coordinate.latitude != 0 && point.coordinate.longitude != 0;
        }
            // Screen pixels of the track's own frame: panning since it was built is in its offsets.
        if (projection)
            point.pixel = QPointF(
                projection->getCoords(point.coordinate, QPoint(posX - path.offsetX, posY - path.offsetY), zoom));
        // The track starts at its first valid fix; a fix a degree or more away from the last
        // accepted one in both coordinates is an outlier.
        const float flat = float(point.coordinate.latitude);
        const float flon = float(point.coordinate.longitude);
        bool accept = true;
        if (havePrevious)
            accept = std::abs(flat - previousLat) < 1.0f || std::abs(flon - previousLon) < 1.0f;
        if (accept) {
            path.append(point);
            ++appended;
            // Invalid points are appended too but do not become the reference, so a bad fix cannot
            // cause the good ones after it to be rejected.
            if (point.valid) {
                havePrevious = true;
                previousLat = flat;
                previousLon = flon;
            }
        }
    }
    // Counts the longitude samples read, rejected ones included, and not the points in path. The
    // next live call starts at this index.
    pathItems = int(items.size());
    return appended;
}

// Reads only the samples that came since the last pass and extends the cache, which spares the
// full rebuild of updatePath. With no new point, cache and image are left alone.
int WidgetMaps::appendLivePoints()
{
    const int appended = appendPoints(pathItems);
    if (appended > 0) {
        path.extendCache();
        pathImage.pathExtended();
    }
    return appended;
}

void WidgetMaps::centreOnTrack()
{
    // The cache is brought up to date first, since the centre is taken from its first entry. With
    // no cache the map stays in place, and translateMaps(0, 0) queues the tiles the callers have
    // just cleared.
    if (path.getPoints().size() > 1 && !path.isCacheValid())
        path.updateCache();
    if (!path.getCache().isEmpty()) {
        setCenter(path.getCache().first().coordinate);
    } else {
        translateMaps(0, 0);
        updateMapViewport();
        loadQueuedMaps();
    }
}

void WidgetMaps::addData(const TelemetryVar* var)
{
    const TelemetryDataPackage* p = package();
    if (var == nullptr || manager == nullptr || manager->getActiveWidget() != this || p == nullptr)
        return;
    const uint32_t id = var->getSensorID();
    const TelemetrySensor* sensor = p->getConstSensor(id);
    if (var->getType() == TelemetryItem::Gps && sensor != nullptr) {
        // For this kind of sensor the parameter numbers are fixed, so dropping any of its GPS
        // values binds the full set. Validity and colour sensors are filled only while unset,
        // which keeps a choice made earlier.
        if (ID_indextab(uint16_t(id)) == 1) {
            properties.sensorLon = TelemetrySimplePair(id, 3);
            properties.sensorLat = TelemetrySimplePair(id, 2);
            if (properties.sensorValid == TelemetrySimplePair())
                properties.sensorValid = TelemetrySimplePair(id, 4);
            if (properties.sensorAlti == TelemetrySimplePair()) {
                properties.sensorAlti = TelemetrySimplePair(id, 9);
                if (const TelemetryVar* colour = sensor->getConstVar(9)) {
                    // The colour range is taken from the data: values from 100 to 300 give a
                    // middle of 200.
                    properties.minColorValue = int(colour->getMinDouble());
                    properties.maxColorValue = int(colour->getMaxDouble());
                    properties.midColorValue = (properties.minColorValue + properties.maxColorValue) / 2;
                }
            }
        } else {
            // Latitude and longitude are separate parameters here, so the partner is looked up. If
            // there is none, the other coordinate keeps its former binding.
            const TelemetryVar* other = sensor->getSecondGPS(var);
            if (var->isGPSLat()) {
                properties.sensorLat = TelemetrySimplePair(id, var->getParam());
                if (other != nullptr)
                    properties.sensorLon = TelemetrySimplePair(id, other->getParam());
            } else {
                properties.sensorLon = TelemetrySimplePair(id, var->getParam());
                if (other != nullptr)
                    properties.sensorLat = TelemetrySimplePair(id, other->getParam());
            }
        }
    }
    // The zoom has to be set before updatePath, which computes the points' pixels for it, and
    // centring comes last because it needs the finished track.
    zoom = 15;
    removeMaps();
    copyDrawingFields();
    updatePath();
    centreOnTrack();
}

void WidgetMaps::sensorsUpdated(const QList<TelemetrySensor>*)
{
    // Comes before the rebuild, so that custom colouring is already off if its sensor has gone.
    validateSensors();
    updatePath();
    propertiesDialog->sensorsChanged();
}

void WidgetMaps::logFileLoaded()
{
    // Same sequence as at the end of addData, with the sensor bindings left as they are.
    zoom = 15;
    removeMaps();
    updatePath();
    centreOnTrack();
}

void WidgetMaps::dataUpdated(const QList<TelemetrySensor>* sensors)
{
    if (sensors == nullptr)
        return;
    // The counts start at -1, so a series that is not found can never trigger an update.
    qint64 latest = -1;
    int lonCount = -1;
    int latCount = -1;
    for (const TelemetrySensor& s : *sensors) {
        if (s.getId() == properties.sensorLon.sensorId) {
            if (const TelemetryVar* v = s.getConstVar(int(properties.sensorLon.param))) {
                lonCount = int(v->getConstItems().size());
                latest = std::max(latest, v->getMaxTime());
            }
        }
        if (s.getId() == properties.sensorLat.sensorId) {
            if (const TelemetryVar* v = s.getConstVar(int(properties.sensorLat.param))) {
                latCount = int(v->getConstItems().size());
                latest = std::max(latest, v->getMaxTime());
            }
        }
    }
    // New points wait until both series have passed the samples already read. With 10 read, 12
    // longitudes and 10 latitudes do nothing; an 11th latitude lets all 12 longitudes through.
    if (std::min(lonCount, latCount) > pathItems) {
        appendLivePoints();
        externalTimestampMoved(long(latest), true);
    }
}

// Moves the marker to a time. With follow the map also glides along when the position nears the
// edge; without it the view stays still.
void WidgetMaps::externalTimestampMoved(long timestamp, bool follow)
{
    currentTimestamp = std::max<qint64>(timestamp, 0);
    if (follow) {
        if (path.getPoints().size() > 1 && !path.isCacheValid())
            path.updateCache();
        const QList<MapsPointCombined>& cache = path.getCache();
        // The first stretch of the track that holds the time (the cache runs in time order).
        const auto at = std::lower_bound(cache.cbegin(), cache.cend(), timestamp,
            [](const MapsPointCombined& p, long t) { return p.timestamp < t; });
        // The point used is the one before the first entry not earlier than the time. For entries
        // at 0, 1000 and 2000, time 1500 gives i = 2 and the point at 1000. Time 0 gives i = 0 and
        // is raised to 1 so that the first point counts. Time 2500 lies past the end and moves
        // nothing.
        int i = int(at - cache.cbegin());
        if (i == 0 && !cache.isEmpty() && cache[0].timestamp == timestamp)
            i = 1;
        if (i >= 1 && i < cache.size()) {
            // Cached pixels belong to the frame in which the track was built; adding the offsets
            // gives the place in the widget now.
            const int px = int(std::lround(cache[i - 1].pixel.x() + path.offsetX));
            const int py = int(std::lround(cache[i - 1].pixel.y() + path.offsetY));
            const int W = width();
            const int H = height();
            int dx = 0;
            int dy = 0;
            // The view moves only when the point leaves the middle half, and by half the excess,
            // so repeated calls approach smoothly. At width 800 the bounds are 200 and 600: a
            // point at 100 moves the map by 50, one at 700 by -50.
            if (px < W / 4)
                dx = int(std::floor((W / 4 - px) / 2.0));
            else if (px > 3 * W / 4)
                dx = (3 * W / 4 - px) / 2;
            if (py < H / 4)
                dy = int(std::floor((H / 4 - py) / 2.0));
            else if (py > 3 * H / 4)
                dy = (3 * H / 4 - py) / 2;
            if (dx != 0 || dy != 0) {
                translateMaps(dx, dy);
                updateMapViewport();
                loadQueuedMaps();
            }
        }
    }
    // The window ends at the current time and reaches restrictedTime back, so it must be renewed
    // on each move of the marker.
    pathImage.restrictPath(int(currentTimestamp - properties.restrictedTime), int(currentTimestamp));
    update();
}

void WidgetMaps::validateSensors()
{
    const TelemetryDataPackage* p = package();
    if (p == nullptr)
        return;
    // The line cannot be coloured by a value that telemetry does not have, so the setting is
    // switched off and passed on to path.
    if (p->getConstParamById(properties.sensorAlti) == nullptr) {
        properties.customLineColor = false;
        copyDrawingFields();
    }
}

void WidgetMaps::updateColors()
{
    const TelemetryDataPackage* p = package();
    if (p != nullptr && p->getConstParamById(properties.sensorAlti) != nullptr)
        path.updateColors();
    update();
}

void WidgetMaps::clearMapCache()
{
    // After the files are gone the shown tiles are dropped as well, so the visible part is
    // requested anew.
    MapTileCache::clearImageCache();
    removeMaps();
    translateMaps(0, 0);
    loadQueuedMaps();
}

void WidgetMaps::showMapProperties()
{
    propertiesDialog->setProperties(properties);
    propertiesDialog->show();
}

void WidgetMaps::propertiesUpdated(const MapProperties& newProperties)
{
    const MapProperties old = properties;
    properties = newProperties;
    copyDrawingFields();
    pathImage.restrictPath(int(currentTimestamp - properties.restrictedTime), int(currentTimestamp));
    validateSensors();
    // New bindings need a full rebuild, since the points themselves change. Changed colours only
    // repaint the existing points, which is why this test comes first. The former values are kept
    // in old for the comparison.
    if (old.sensorLat != properties.sensorLat || old.sensorLon != properties.sensorLon ||
        old.sensorAlti != properties.sensorAlti) {
        updatePath();
    } else if (old.maxColor != properties.maxColor || old.maxColorValue != properties.maxColorValue ||
               old.midColor != properties.midColor || old.midColorValue != properties.midColorValue ||
               old.minColor != properties.minColor || old.minColorValue != properties.minColorValue) {
        updateColors();
    }
    update();
}

// ---------------------------------------------------------------------------------------------
// Menu and layouts

void WidgetMaps::customMenuRequested(const QPoint& pos)
{
    // Built on first use and kept, so the providers are listed only once.
    if (contextMenu == nullptr) {
        contextMenu = new QMenu(this);
        setupContextMenu(contextMenu);
    }
    contextMenu->popup(mapToGlobal(pos));
}

void WidgetMaps::setupContextMenu(QMenu* menu)
{
    QAction* exportAction = menu->addAction(QIcon(QStringLiteral(":/Icons/Program/Resources/export16x16.png")),
                                            QCoreApplication::translate("QWidget", "Export to KML..."));
    connect(exportAction, &QAction::triggered, this, &WidgetMaps::exportGPSRequest);
    QMenu* providers = menu->addMenu(QCoreApplication::translate("QWidget", "Map provider"));
    providers->setStatusTip(QCoreApplication::translate("QWidget", "Set map provider and map type"));
    // A single group spans the submenus of all providers, so just one format can be checked across
    // them.
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    for (const QString& name : MapProviderFactory::providerList()) {
        QMenu* sub = providers->addMenu(name);
        // Created only to list its formats: it gets no network manager, is never initialized and
        // is gone after this pass. The lambda below therefore captures copies of name and key.
        std::unique_ptr<MapsProvider> probe = MapProviderFactory::create(name, nullptr);
        if (!probe)
            continue;
        for (const FormatInfo& format : probe->getSupportedFormats()) {
            QAction* action = sub->addAction(QCoreApplication::translate("MapProvider", format.label));
            action->setCheckable(true);
            const QString key = QString::fromLatin1(format.key);
            action->setChecked(provider && provider->getName() == name && provider->getCurrentFormat() == key);
            group->addAction(action);
            connect(action, &QAction::triggered, this, [this, name, key] { setMap(name, key); });
        }
    }
    connect(menu->addAction(QCoreApplication::translate("QWidget", "Clear map cache")), &QAction::triggered, this,
            &WidgetMaps::clearMapCache);
    connect(menu->addAction(QCoreApplication::translate("QWidget", "Properties")), &QAction::triggered, this,
            &WidgetMaps::showMapProperties);
}

int WidgetMaps::save(Json* json, bool isExport)
{
    // load clears the tile cache when it finds any other version.
    jsonutil::writeInt(*json, "version", 2);
    jsonutil::writeInt(*json, "Zoom", zoom);
    jsonutil::writeInt(*json, "Width", width());
    jsonutil::writeInt(*json, "Height", height());
    jsonutil::writeInt(*json, "posX", posX);
    jsonutil::writeInt(*json, "posY", posY);
    if (provider) {
        jsonutil::writeString(*json, "MapProvider", provider->getName().toLocal8Bit());
        jsonutil::writeString(*json, "MapType", provider->getCurrentFormat().toLocal8Bit());
    }
    // An export carries the view and the map choice only; sensor bindings, route limits and
    // colours are left out.
    if (isExport)
        return 0;
    auto pair = [json](const char* key, const TelemetrySimplePair& p) { gauges::writePair(*json, key, p); };
    pair("Sensor-Lat", properties.sensorLat);
    pair("Sensor-Lon", properties.sensorLon);
    pair("Sensor-Valid", properties.sensorValid);
    pair("Sensor-Alti", properties.sensorAlti);
    pair("Sensor-Azim", properties.sensorAzim);
    jsonutil::writeInt(*json, "RestrictRoute", properties.restrictRoute ? 1 : 0);
    jsonutil::writeInt(*json, "RestrictedTime", properties.restrictedTime);
    jsonutil::writeInt(*json, "CustomLineColor", properties.customLineColor ? 1 : 0);
    json->openObjectVar("Colors");
    // Six entries, a colour name followed by its value for minimum, middle and maximum. load
    // relies on this order.
    json->openArray();
    json->addString(properties.minColor.name().toUtf8().constData());
    json->addInt(properties.minColorValue);
    json->addString(properties.midColor.name().toUtf8().constData());
    json->addInt(properties.midColorValue);
    json->addString(properties.maxColor.name().toUtf8().constData());
    json->addInt(properties.maxColorValue);
    json->closeArray();
    json->closeObjectVar();
    return 0;
}

// Returns 6 when the object's type is not "Maps", in any letter case, and 0 otherwise. Missing
// keys keep the current settings. The order of steps matters: size, then provider, then view, as
// each one depends on those before it.
int WidgetMaps::load(Vector<JsonKeyValue*>* object)
{
    const String* type = Json::findString("Type", object);
    if (type == nullptr || jsonutil::text(type).compare(QStringLiteral("Maps"), Qt::CaseInsensitive) != 0)
        return 6;
    const int* version = Json::findInt("version", object);
    const int* z = Json::findInt("Zoom", object);
    const int* x = Json::findInt("posX", object);
    const int* y = Json::findInt("posY", object);
    const int* w = Json::findInt("Width", object);
    const int* h = Json::findInt("Height", object);
    if (version == nullptr || *version != 2)
        clearMapCache();
    // The vertical limits in translateMaps depend on the height, so the saved size must be in
    // place before the saved offset is applied.
    if (w != nullptr && h != nullptr)
        resize(*w, *h);
    const String* providerName = Json::findString("MapProvider", object);
    const String* mapType = Json::findString("MapType", object);
    if (providerName != nullptr && mapType != nullptr)
        initializeMap(jsonutil::text(providerName), jsonutil::text(mapType));
    if (z != nullptr && x != nullptr && y != nullptr) {
        // A zoom outside what the projection serves is brought into range.
        const int deepest = provider ? provider->getTileSetInfo().maxZoom : MapsProjection::kDeepestZoom;
        // The limit itself is first brought between 0 and kDeepestZoom, because std::clamp needs a
        // lower bound no greater than the upper one. A saved zoom of 15 under a limit of 12
        // becomes 12.
        setZoomAndCenter(std::clamp(*z, 0, std::clamp(deepest, 0, int(MapsProjection::kDeepestZoom))), *x, *y);
    }
    loadParam("Sensor-Lat", &properties.sensorLat, object);
    loadParam("Sensor-Lon", &properties.sensorLon, object);
    loadParam("Sensor-Valid", &properties.sensorValid, object);
    loadParam("Sensor-Alti", &properties.sensorAlti, object);
    loadParam("Sensor-Azim", &properties.sensorAzim, object);
    if (const int* v = Json::findInt("RestrictRoute", object))
        properties.restrictRoute = *v != 0;
    if (const int* v = Json::findInt("RestrictedTime", object))
        properties.restrictedTime = *v;
    if (const int* v = Json::findInt("CustomLineColor", object))
        properties.customLineColor = *v != 0;
    if (Vector<JsonValue*>* colors = Json::findArray("Colors", object)) {
        QColor* names[3] = {&properties.minColor, &properties.midColor, &properties.maxColor};
        int* values[3] = {&properties.minColorValue, &properties.midColorValue, &properties.maxColorValue};
        for (int i = 0; i < 3; ++i) {
            // Names sit at the even places and values at the odd ones: the middle colour is at 2
            // and its value at 3. A missing entry leaves its field unchanged.
            if (const String* name = Json::findString(2 * i, colors))
                *names[i] = QColor::fromString(jsonutil::text(name));
            if (const int* v = Json::findInt(2 * i + 1, colors))
                *values[i] = *v;
        }
    }
    // Hands the loaded colours and line settings to path. The points are not rebuilt here.
    copyDrawingFields();
    return 0;
}
