/*
 * The document engine asks for the page and whatever it refers to through loadResource, which
 * answers from the cache or starts a transfer and returns an empty value for now. onReplyFinished
 * stores what arrived and, once no transfer is pending, reloads so that the document asks again.
 * pendingReplies decides which endings count: a reply that has left the set is only deleted.
 */
#include "desktop/simplewebviewer.h"

#include <QCoreApplication>
#include <QImage>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPixmap>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

SimpleWebViewer::SimpleWebViewer(QWidget *parent) : QTextBrowser(parent)
{
    // Redirections are followed, but not from https down to http.
    networkManager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    connect(&networkManager, &QNetworkAccessManager::finished, this,
            &SimpleWebViewer::onReplyFinished);
    setOpenExternalLinks(true);
}

SimpleWebViewer::~SimpleWebViewer()
{
    // The manager deletes its replies after this body: nothing may reach this object then.
    networkManager.disconnect(this);
    pendingReplies.clear();
}

QString SimpleWebViewer::pageFrame(const QString &text)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><h1>%1"
                          "</h1></body></html>")
        .arg(text);
}

void SimpleWebViewer::doSetSource(const QUrl &name, QTextDocument::ResourceType type)
{
    if (name != source()) {
        // The cache belongs to one page. Forget the transfers before aborting them, so that
        // their endings don't reload the page being left.
        const QSet<QNetworkReply *> replies = pendingReplies;
        pendingReplies.clear();
        for (QNetworkReply *reply : replies)
            reply->abort();
        clear();
    }
    QTextBrowser::doSetSource(name, type);
}

void SimpleWebViewer::abort()
{
    // abort() can emit finished at once, and onReplyFinished then takes the reply out of
    // pendingReplies, so the loop has to walk a copy.
    const QSet<QNetworkReply *> replies = pendingReplies;
    for (QNetworkReply *reply : replies)
        reply->abort();
}

void SimpleWebViewer::clear()
{
    QTextBrowser::clear();
    pendingReplies.clear();
    resources.clear();
}

void SimpleWebViewer::reload()
{
    const int vertical = verticalScrollBar()->value();
    const int horizontal = horizontalScrollBar()->value();
    if (source().isValid())
        QTextBrowser::reload();
    else
        setHtml(toHtml()); // content given with setHtml: lay it out again from the cache
    verticalScrollBar()->setValue(vertical);
    horizontalScrollBar()->setValue(horizontal);
}

QUrl SimpleWebViewer::resolveRelative(const QUrl &url) const
{
    if (!url.isRelative())
        return url;
    if (source().isValid())
        return source().resolved(url);
    const QStringList paths = searchPaths();
    for (const QString &path : paths) {
        const QString base = path.endsWith(u'/') ? path : path + u'/';
        const QUrl candidate(base + url.path());
        if (candidate.isValid())
            return candidate;
    }
    return url;
}

QVariant SimpleWebViewer::loadResource(int type, const QUrl &name)
{
    const QUrl url = resolveRelative(name);
    // Local files are read by the base class at once and don't enter the cache.
    if (url.isLocalFile())
        return QTextBrowser::loadResource(type, url);

    QVariant value;
    auto it = resources.find(url);
    if (it == resources.end()) {
        downloadResource(url);
    } else {
        value = it.value();
        if (type == QTextDocument::ImageResource && value.typeId() == QMetaType::QByteArray) {
            // Decode once; later requests take the picture from the cache.
            const QByteArray bytes = value.toByteArray();
            // A QPixmap may be made only in the GUI thread, so other threads store a QImage. Bytes
            // that can't be decoded stay in the cache as they are.
            if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
                QPixmap pixmap;
                if (pixmap.loadFromData(bytes))
                    value = pixmap;
            } else {
                QImage image;
                if (image.loadFromData(bytes))
                    value = image;
            }
            it.value() = value;
        }
    }
    // downloadResource has already inserted the page's own entry, so a size of 1 means that
    // nothing but the page was asked for. The frame is returned without being cached.
    if (type == QTextDocument::HtmlResource && resources.size() == 1 && value.isNull())
        return pageFrame(tr("Loading..."));
    return value;
}

void SimpleWebViewer::downloadResource(const QUrl &url)
{
    if (pendingReplies.size() >= MaxPendingTransfers)
        return; // asked again on the next reload
    // The empty entry marks the address as asked for, so a second request for it starts no second
    // transfer.
    resources.insert(url, QVariant());
    QNetworkReply *reply = networkManager.get(QNetworkRequest(url));
    pendingReplies.insert(reply);
    // The reply is the timer's context object: deleting it cancels the timeout.
    QTimer::singleShot(TransferTimeoutMs, reply, &QNetworkReply::abort);
}

void SimpleWebViewer::onReplyFinished(QNetworkReply *reply)
{
    if (!pendingReplies.contains(reply)) {
        reply->deleteLater();
        return;
    }
    // Keyed by the address asked for, not the one reached after redirections: that is the
    // address the document asks for again.
    const QUrl url = reply->request().url();
    if (reply->error() != QNetworkReply::NoError) {
        // With fewer than two entries the failed transfer was the page itself. Otherwise the
        // failed resource keeps its empty entry and the page stays visible.
        if (resources.size() < 2)
            resources.insert(url, pageFrame(tr("Connection error.")));
    } else {
        resources.insert(url, reply->readAll());
    }
    pendingReplies.remove(reply);
    if (pendingReplies.isEmpty())
        reload();
    reply->deleteLater();
}
