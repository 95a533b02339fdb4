// The news widget: the maker's RSS feed as a page of at most five items with their pictures;
// a clicked link opens in the desktop's browser.
#pragma once

#include "studiowidget.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <QXmlStreamReader>

class QTextBrowser;
class QTextDocument;

class WidgetRSS : public StudioWidget<QWidget>
{
    Q_OBJECT
public:
    // Redirects followed for one request at most.
    static constexpr int kMaxRedirects = 5;

    explicit WidgetRSS(QWidget* parent);

    int save(Json* json, bool isExport) override;
    int load(Vector<JsonKeyValue*>* object) override;
    void connectManager(WidgetManager* manager) override;

    // The feed's address: the setting, else the translatable default.
    static QUrl feedUrl();

    QTextDocument* document() const { return page; }
    QTextBrowser* browser() const { return view; }
    bool feedRead() const { return phase; }

public slots:
    void fetch();
    void readyRead();
    void metaDataChanged();
    void itemActivated(const QUrl& url);
    void error(QNetworkReply::NetworkError code);

private:
    void get(const QUrl& url, int redirects = 0);
    void parseXml();
    void loadHttpImages();
    void dropReply();
    void showProblem(const QString& text);
    static bool isWebUrl(const QUrl& url);

    QXmlStreamReader xml;
    QString currentTag;
    QString linkString;
    QString titleString;
    QString descriptionString;
    QByteArray imageBytes;
    QList<QString> images;
    QNetworkAccessManager manager;
    QNetworkReply* currentReply = nullptr;
    QTextBrowser* view;
    QTextDocument* page;
    bool phase = false;
    int redirectCount = 0;
};
