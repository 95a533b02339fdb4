#pragma once

#include <QMap>
#include <QNetworkAccessManager>
#include <QSet>
#include <QTextBrowser>
#include <QUrl>
#include <QVariant>

class QNetworkReply;

// A read-only HTML viewer that fetches its page and the page's pictures and style sheets over
// HTTP with its own network access manager and keeps them in a cache for the current page.
// "Loading..." is shown until the page has arrived; each transfer is aborted after 5 s.
// Without a source address (content given with setHtml), relative resources are looked up
// under the search paths, which are then URLs such as "file:///some/dir".
class SimpleWebViewer : public QTextBrowser
{
    Q_OBJECT

public:
    static constexpr int MaxPendingTransfers = 5;
    static constexpr int TransferTimeoutMs = 5000;

    explicit SimpleWebViewer(QWidget *parent = nullptr);
    ~SimpleWebViewer() override;

    Q_INVOKABLE QVariant loadResource(int type, const QUrl &name) override;
    // Aborts every pending transfer.
    void abort();

public slots:
    // Shows the page again from the cache, keeping both scroll positions.
    void reload() override;
    // Clears the document, forgets the pending transfers and empties the cache.
    void clear();

protected:
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override;

private slots:
    void onReplyFinished(QNetworkReply *reply);

private:
    void downloadResource(const QUrl &url);
    QUrl resolveRelative(const QUrl &url) const;
    static QString pageFrame(const QString &text);

    QSet<QNetworkReply *> pendingReplies;
    QNetworkAccessManager networkManager;
    QMap<QUrl, QVariant> resources;
};
