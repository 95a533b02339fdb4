/*
 * Drives SimpleWebViewer against a small HTTP server in the same thread and event loop, so waiting
 * has to go through waitFor(), which lets both sides run. The server keeps request counts and the
 * number of picture requests it is holding back, and the tests read these to tell a cached answer
 * from a new transfer. Pages load asynchronously and show a loading text first, while local files
 * and cached pages are expected at once. The last tests cover content given as text and the scroll
 * positions after a reload.
 */
#include "desktop/simplewebviewer.h"
#include "testutil.h"

#include <QBuffer>
#include <QHostAddress>
#include <QImage>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// The buffer writes into the returned array and must be open first, since QImage::save() needs a
// writable device.
QByteArray pngBytes(QColor color)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A small HTTP server on 127.0.0.1: fixed pages, a redirect, delayed pictures and a path that
// never answers. It counts the requests of every path.
class TestServer : public QObject
{
public:
    // Listening without a port lets the system choose a free one, and url() reads it back, so
    // tests running side by side do not collide.
    TestServer()
    {
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                // Moves ownership from the QTcpServer to this object. Sockets are not deleted when
                // they disconnect, so a pointer used as a key in buffers is not taken over by a
                // later socket.
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
            }
        });
    }

    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path));
    }

    // Maps a path to its HTML body. It has to be filled before the viewer asks, as a path without
    // an entry gets a 404 answer.
    QMap<QString, QByteArray> pages;
    QMap<QString, int> requests;
    // Counts picture requests that are received but not yet answered; the highest value seen stays
    // in maxInFlight.
    int inFlight = 0;
    int maxInFlight = 0;
    // The delay makes transfers overlap. With immediate answers the limit on parallel requests
    // could not be observed.
    int pictureDelayMs = 50;

private:
    void onData(QTcpSocket *socket)
    {
        // A request can arrive in several pieces, so the bytes are kept for each socket until the
        // blank line that ends the headers has come.
        QByteArray &buffer = buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // Takes the second word of the request line: "GET /page.html HTTP/1.1" gives "/page.html".
        // value() returns an empty array if there is no such word.
        const QString path = QString::fromLatin1(buffer.split(' ').value(1));
        buffer.remove(0, end + 4);
        ++requests[path];
        // Counted but not answered, with the connection left open, so the viewer has to end the
        // wait by its own timeout.
        if (path == "/silent")
            return;
        if (path == "/redirect") {
            send(socket, "302 Found", "", "Location: " + url("/page.html").toEncoded() + "\r\n");
        } else if (path.startsWith("/img/")) {
            ++inFlight;
            maxInFlight = qMax(maxInFlight, inFlight);
            // The socket is the context of the timer, so the answer is dropped if the socket is
            // destroyed before the delay is over.
            QTimer::singleShot(pictureDelayMs, socket, [this, socket] {
                // Has to come before sending: the viewer may start its next transfer once the
                // answer arrives, and the finished one must not count beside it.
                --inFlight;
                send(socket, "200 OK", pngBytes(Qt::red), "Content-Type: image/png\r\n");
            });
        } else if (pages.contains(path)) {
            send(socket, "200 OK", pages[path], "Content-Type: text/html; charset=utf-8\r\n");
        } else {
            send(socket, "404 Not Found", "missing", "");
        }
    }

    void send(QTcpSocket *socket, const QByteArray &status, const QByteArray &body,
              const QByteArray &headers)
    {
        // The length is that of the body in bytes. Closing after each answer means that the next
        // request comes on a new connection.
        socket->write("HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Closes only after the pending bytes are written, so the answer is not cut off.
        socket->disconnectFromHost();
    }

    QTcpServer server;
    QMap<QTcpSocket *, QByteArray> buffers;
};

// The picture addresses are relative: seen from /gallery.html, "img/0.png" becomes "/img/0.png",
// which the server answers with a picture.
QByteArray pageWithPictures(int count)
{
    QByteArray html = "<html><body><p>Gallery</p>";
    for (int i = 0; i < count; ++i)
        html += "<img src=\"img/" + QByteArray::number(i) + ".png\">";
    return html + "</body></html>";
}

} // namespace

TEST(WebViewer, ShowsAPageFromTheServer)
{
    TestServer server;
    server.pages["/page.html"] = "<html><body><h1>Hello from the server</h1><p>Grüße</p></body></html>";
    SimpleWebViewer viewer;
    viewer.setSource(server.url("/page.html"));
    EXPECT_TRUE(viewer.toPlainText().contains("Loading..."));
    ASSERT_TRUE(waitFor([&] { return viewer.toPlainText().contains("Hello from the server"); }));
    EXPECT_TRUE(viewer.toPlainText().contains(QString::fromUtf8("Grüße")));

    // The same address again is served from the cache.
    viewer.setSource(server.url("/page.html"));
    viewer.reload();
    // Checked without waiting, because a cached page has to be there as soon as the calls return.
    // The count of 1 shows that neither call went to the server.
    EXPECT_TRUE(viewer.toPlainText().contains("Hello from the server"));
    EXPECT_EQ(server.requests["/page.html"], 1);
}

TEST(WebViewer, RedirectedPageIsShown)
{
    TestServer server;
    server.pages["/page.html"] = "<html><body><p>Arrived after a redirect</p></body></html>";
    SimpleWebViewer viewer;
    viewer.setSource(server.url("/redirect"));
    ASSERT_TRUE(waitFor([&] { return viewer.toPlainText().contains("Arrived after a redirect"); }));
    EXPECT_EQ(server.requests["/redirect"], 1);
}

TEST(WebViewer, PicturesAtMostFiveAtATimeEachFetchedOnce)
{
    TestServer server;
    server.pages["/gallery.html"] = pageWithPictures(8);
    SimpleWebViewer viewer;
    viewer.show(); // pictures are asked for when the page is laid out
    viewer.setSource(server.url("/gallery.html"));
    // Waits until the eight pictures have been requested and the server holds none back. This
    // shows the server's side only; the last answer may still be on its way to the viewer.
    ASSERT_TRUE(waitFor([&] {
        for (int i = 0; i < 8; ++i) {
            if (!server.requests.contains(QStringLiteral("/img/%1.png").arg(i)))
                return false;
        }
        return server.inFlight == 0;
    }));
    // The viewer has taken in the last transfer: its cache answers for every picture (all of
    // them were asked for, so asking again fetches nothing).
    EXPECT_TRUE(waitFor([&] {
        for (int i = 0; i < 8; ++i) {
            const QUrl picture = server.url(QStringLiteral("/img/%1.png").arg(i));
            // The resource is a QPixmap once the picture is cached; another type means that it has
            // not arrived yet.
            if (viewer.loadResource(QTextDocument::ImageResource, picture).typeId() != QMetaType::QPixmap)
                return false;
        }
        return true;
    })) << "a picture never reached the viewer's cache";
    EXPECT_LE(server.maxInFlight, SimpleWebViewer::MaxPendingTransfers);
    // Without this lower bound a viewer that fetches one picture after the other would also pass
    // the limit above.
    EXPECT_GT(server.maxInFlight, 1);
    for (int i = 0; i < 8; ++i) {
        const QString path = QStringLiteral("/img/%1.png").arg(i);
        EXPECT_EQ(server.requests[path], 1) << qPrintable(path);
    }
}

TEST(WebViewer, AnotherAddressStartsAfresh)
{
    TestServer server;
    server.pages["/a.html"] = "<p>Page A</p>";
    server.pages["/b.html"] = "<p>Page B</p>";
    SimpleWebViewer viewer;
    viewer.setSource(server.url("/a.html"));
    ASSERT_TRUE(waitFor([&] { return viewer.toPlainText().contains("Page A"); }));
    // Leaves a transfer open on purpose: the change to /b.html has to work although this request
    // gets no answer.
    viewer.setSource(server.url("/silent"));
    EXPECT_TRUE(viewer.toPlainText().contains("Loading..."));
    viewer.setSource(server.url("/b.html"));
    ASSERT_TRUE(waitFor([&] { return viewer.toPlainText().contains("Page B"); }));
    viewer.setSource(server.url("/a.html"));
    ASSERT_TRUE(waitFor([&] { return viewer.toPlainText().contains("Page A"); }));
    // The page is fetched again after other addresses were shown, so changing the address must
    // also drop the cached content.
    EXPECT_EQ(server.requests["/a.html"], 2);
}

TEST(WebViewer, ServerThatDoesNotAnswer)
{
    TestServer server;
    SimpleWebViewer viewer;
    viewer.setSource(server.url("/silent"));
    EXPECT_TRUE(viewer.toPlainText().contains("Loading..."));
    // Allows three times the viewer's own timeout instead of the default 10000 ms, so a slow
    // machine does not fail the test.
    ASSERT_TRUE(waitFor([&] { return viewer.toPlainText().contains("Connection error."); },
                        3 * SimpleWebViewer::TransferTimeoutMs));
}

TEST(WebViewer, LocalFilesAndRelativePicturesOfSetHtml)
{
    ProjectDir dir;
    dir.write("page.html", "<p>Local page</p>");
    dir.write("img/local.png", pngBytes(Qt::blue));
    SimpleWebViewer viewer;
    viewer.setSource(QUrl::fromLocalFile(dir.path("page.html")));
    // Not waited for: a local file has to be shown by the time setSource() returns.
    EXPECT_TRUE(viewer.toPlainText().contains("Local page"));

    // Content given as text: relative pictures come from the search path, remote ones are fetched.
    TestServer server;
    SimpleWebViewer preview;
    preview.show();
    preview.setSearchPaths({QUrl::fromLocalFile(dir.path()).toString()});
    // Asks for the picture directly, as a relative name that does not resolve would not show in
    // the plain text.
    const QVariant local = preview.loadResource(QTextDocument::ImageResource, QUrl("img/local.png"));
    EXPECT_FALSE(local.isNull());
    preview.setHtml("<p>Preview</p><img src=\"img/local.png\"><img src=\"" + server.url("/img/r.png").toString() + "\">");
    // The answer has left the server at this point; the next wait covers its way into the viewer's
    // cache.
    ASSERT_TRUE(waitFor([&] { return server.requests.value("/img/r.png") == 1 && server.inFlight == 0; }));
    ASSERT_TRUE(waitFor([&] {
        return preview.loadResource(QTextDocument::ImageResource, server.url("/img/r.png")).typeId()
            == QMetaType::QPixmap;
    }));
    EXPECT_TRUE(preview.toPlainText().contains("Preview"));
    // The relative name must stay in the document and not be replaced by the resolved path.
    EXPECT_TRUE(preview.toHtml().contains("img/local.png"));
}

TEST(WebViewer, ReloadKeepsTheScrollPositions)
{
    ProjectDir dir;
    QByteArray html = "<table>";
    for (int i = 0; i < 300; ++i)
        html += "<tr><td>line " + QByteArray::number(i) + "</td><td>" + QByteArray(400, 'w') + "</td></tr>";
    dir.write("long.html", html + "</table>");
    SimpleWebViewer viewer;
    // Without wrapping, the cells of 400 letters are much wider than the window of 300 pixels, so
    // there is a horizontal range to scroll in; the 300 rows give the vertical one.
    viewer.setLineWrapMode(QTextEdit::NoWrap);
    viewer.resize(300, 200);
    viewer.show();
    viewer.setSource(QUrl::fromLocalFile(dir.path("long.html")));
    // Lets the layout finish, because the scroll bars have no valid range before that.
    QCoreApplication::processEvents();
    ASSERT_GT(viewer.verticalScrollBar()->maximum(), 100);
    ASSERT_GT(viewer.horizontalScrollBar()->maximum(), 100);
    // A position in the middle shows both a jump to the start and a jump to the end.
    viewer.verticalScrollBar()->setValue(viewer.verticalScrollBar()->maximum() / 2);
    viewer.horizontalScrollBar()->setValue(50);
    const int vertical = viewer.verticalScrollBar()->value();
    viewer.reload();
    EXPECT_EQ(viewer.verticalScrollBar()->value(), vertical);
    EXPECT_EQ(viewer.horizontalScrollBar()->value(), 50);

    SimpleWebViewer preview;
    preview.setLineWrapMode(QTextEdit::NoWrap);
    preview.resize(300, 200);
    preview.show();
    preview.setHtml(QString::fromUtf8(html));
    QCoreApplication::processEvents();
    preview.verticalScrollBar()->setValue(preview.verticalScrollBar()->maximum() / 3);
    const int previewVertical = preview.verticalScrollBar()->value();
    preview.reload();
    EXPECT_EQ(preview.verticalScrollBar()->value(), previewVertical);
    EXPECT_TRUE(preview.toPlainText().contains("line 299"));
}
