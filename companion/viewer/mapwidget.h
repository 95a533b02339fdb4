// The map view of the workspace: map tiles of one provider with the GPS track of the log, a
// marker at the current log time, zoom and pan, and the map's settings in layouts.
#pragma once

#include "mappath.h"
#include "mapprovider.h"
#include "maptilecache.h"
#include "shell/studiowidget.h"
#include "telemetry/telemetrymodel.h"

#include <QLabel>
#include <QList>
#include <QMetaType>
#include <QPoint>
#include <QUrl>
#include <QWidget>

#include <memory>

class QMenu;
class QPushButton;
class WidgetMapsProperties;

struct MapProperties : MapDrawingFields
{
    TelemetrySimplePair sensorLat;
    TelemetrySimplePair sensorLon;
    TelemetrySimplePair sensorAlti;
    TelemetrySimplePair sensorValid;
    TelemetrySimplePair sensorAzim;

    bool operator==(const MapProperties& o) const
    {
        return sensorLat == o.sensorLat && sensorLon == o.sensorLon && sensorAlti == o.sensorAlti &&
               sensorValid == o.sensorValid && sensorAzim == o.sensorAzim && restrictRoute == o.restrictRoute &&
               restrictedTime == o.restrictedTime && sameColours(o);
    }
    bool operator!=(const MapProperties& o) const { return !(*this == o); }
    MapDrawingFields drawingFields() const { return *this; }
};
Q_DECLARE_METATYPE(MapProperties)

struct MapPicture
{
    QPixmap pixmap;
    GPSPoint center;
    int x = 0;
    int y = 0;
};

class MapLogoWidget : public QLabel
{
public:
    using QLabel::QLabel;
    QUrl link;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Reads [sensor id, parameter] from the array member key; false leaves pair unchanged.
bool loadParam(const char* key, TelemetrySimplePair* pair, Vector<JsonKeyValue*>* members);

class WidgetMaps : public StudioWidget<QWidget>
{
    Q_OBJECT
public:
    explicit WidgetMaps(QWidget* parent);
    ~WidgetMaps() override;

    int save(Json* json, bool isExport) override;
    int load(Vector<JsonKeyValue*>* object) override;
    void connectManager(WidgetManager* manager) override;

    void initializeMapProvider(MapsProvider* p);
    void initializeMap(const QString& providerName, const QString& formatKey);
    void setMap(const QString& providerName, const QString& formatKey);
    void updateMapViewport();
    void translateMaps(int dx, int dy);
    void loadQueuedMaps();
    void removeMaps();
    void zoomIn(int x, int y);
    void zoomOut(int x, int y);
    void setZoomAndCenter(int zoom, int x, int y);
    void setCenter(const GPSPoint& point);
    void paintMaps(QPainter& painter);
    void updatePath();
    void updateColors();
    void validateSensors();
    void setupContextMenu(QMenu* menu);

    // State, read by the properties dialog and the tests.
    int getZoom() const { return zoom; }
    int getPosX() const { return posX; }
    int getPosY() const { return posY; }
    qint64 getCurrentTimestamp() const { return currentTimestamp; }
    const MapProperties& getProperties() const { return properties; }
    MapsProvider* getProvider() const { return provider.get(); }
    const DataPath& getPath() const { return path; }
    const QList<MapPicture>& getTiles() const { return tiles; }
    const QList<QPoint>& getTileQueue() const { return tileQueue; }
    WidgetMapsProperties* getPropertiesDialog() const { return propertiesDialog; }
    QMenu* getContextMenu() const { return contextMenu; }
    QLabel* getAttributionLabel() const { return attributionLabel; }
    MapLogoWidget* getLogoLabel() const { return logoLabel; }
    // The notice shown while the map service cannot be reached.
    QLabel* getNoticeLabel() const { return noticeLabel; }
    // Where the marker is drawn now (widget coordinates); (0, 0) for none.
    QPointF markerPosition() const;
    // Keeps new fixes of live logging appended to the track instead of rebuilding it.
    int appendLivePoints();

public slots:
    void addData(const TelemetryVar* var);
    void sensorsUpdated(const QList<TelemetrySensor>* sensors);
    void externalTimestampMoved(long timestamp, bool follow);
    void logFileLoaded();
    void dataUpdated(const QList<TelemetrySensor>* sensors);
    void clearMapCache();
    void customMenuRequested(const QPoint& pos);
    void mapTileLoaded(const TileImage& img);
    void centerButtonClicked();
    void centerButtonPressed();
    void centerButtonReleased();
    void zoomOutButtonClicked();
    void zoomOutButtonPressed();
    void zoomOutButtonReleased();
    void zoomInButtonClicked();
    void zoomInButtonPressed();
    void zoomInButtonReleased();
    void showMapProperties();

signals:
    void exportGPSRequest();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void propertiesUpdated(const MapProperties& newProperties);
    const TelemetryDataPackage* package() const;
    // Appends the longitude items from index first on to the track; the number appended.
    int appendPoints(int first);
    void centreOnTrack();
    void copyDrawingFields();
    void setTilesUnavailable(bool unavailable);

    WidgetMapsProperties* propertiesDialog = nullptr;
    MapProperties properties;
    QList<MapPicture> tiles;
    QList<QPoint> tileQueue;
    DataPath path;
    DataPathImage pathImage;
    int zoom = 4;
    int posX = 0;
    int posY = 0;
    QPoint lastMousePos;
    qint64 currentTimestamp = 0;
    MapTileCache* tileCache = nullptr;
    std::unique_ptr<MapsProvider> provider;
    QMenu* contextMenu = nullptr;
    WidgetManager* manager = nullptr;
    int wheelDelta = 0;
    QPushButton* zoomInButton = nullptr;
    QPushButton* zoomOutButton = nullptr;
    QPushButton* centerButton = nullptr;
    QLabel* attributionLabel = nullptr;
    MapLogoWidget* logoLabel = nullptr;
    QLabel* noticeLabel = nullptr;
    bool dragged = false;
    // Walk state of the track over the longitude items, kept so live data only appends.
    int pathItems = 0;
    int latHint = 0;
    int valueHint = 0;
    bool havePrevious = false;
    float previousLat = 0;
    float previousLon = 0;
};
