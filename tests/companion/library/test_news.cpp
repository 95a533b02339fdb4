// The news widget against a feed served by Python's http.server on 127.0.0.1.
#include "librarysupport.h"

#include "shell/widgetrss.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

using namespace library;

namespace {

// python3 -m http.server over a folder, on a free port of 127.0.0.1.
class FeedServer
{
public:
    // The constructor returns once the server has announced its port, or after about 10 seconds
    // (100 waits of 100 ms) with port still 0. It reports no failure itself, so a test checks port
    // > 0 before it builds addresses.
    explicit FeedServer(const QString& folder)
    {
        server.setProcessChannelMode(QProcess::MergedChannels);
        // Port 0 lets the system pick a free port, which is known only from the line the server
        // prints. Without -u Python would hold that line back in its buffer, as its output is a
        // pipe here.
        server.start(QStringLiteral(LIBRARY_PYTHON), {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                                                      QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                                                      QStringLiteral("--directory"), folder, QStringLiteral("0")});
        QByteArray said;
        for (int i = 0; i < 100 && port == 0; ++i) {
            server.waitForReadyRead(100);
            // The output is collected over the rounds, since the announcement may arrive in
            // pieces.
            said += server.readAll();
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("port (\\d+)")).match(QString::fromLatin1(said));
            if (m.hasMatch())
                port = m.captured(1).toInt();
        }
    }
    ~FeedServer()
    {
        server.kill();
        // Waiting lets the killed process end before the QProcess member is destroyed.
        server.waitForFinished(3000);
    }
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(path); }
    int port = 0;

private:
    QProcess server;
};

// One feed entry. Escaping keeps the markup of a text from becoming elements of the feed: "<p>" is
// written as "&lt;p&gt;" and the XML reader hands back "<p>". The number only varies the white
// space between entries, an even one adding a blank after the line feed.
QByteArray item(int n, const QString& title, const QString& link, const QString& description)
{
    return QStringLiteral("<item><title>%1</title><link>%2</link><description>%3</description></item>\n")
        .arg(title.toHtmlEscaped(), link.toHtmlEscaped(), description.toHtmlEscaped())
        .toUtf8()
        + QByteArray(n % 2 ? "" : " ");
}

class NewsTest : public LibraryTest
{
protected:
    // A failed ASSERT leaves only this helper, not the test that called it. The file is closed,
    // and so flushed, on return.
    void write(const QString& name, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(site.filePath(name)).absolutePath());
        QFile f(site.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A widget reading the feed at that address, once it has shown the feed or a message.
    std::unique_ptr<WidgetRSS> read(const QString& address)
    {
        // The address is set before the widget is built, so that the widget finds it from its
        // construction on.
        Config::getInstance()->newsFeedUrl = address;
        auto widget = std::make_unique<WidgetRSS>(nullptr);
        // The text right after construction is the baseline. The wait runs the event loop, in
        // which the reply is handled, and ends at the first change. A timeout is not reported
        // here; it shows in the caller's checks of the text.
        const QString start = widget->document()->toPlainText();
        (void)QTest::qWaitFor([&] { return widget->document()->toPlainText() != start; }, 15000);
        return widget;
    }

    QTemporaryDir site;
};

}  // namespace

TEST_F(NewsTest, FiveItemsWithEscapedTextsPicturesAndOnlyWebLinks)
{
    // 160 x 120 has the same 4:3 shape as 80 x 60, so the scaled size is exact.
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    write(QStringLiteral("pic.png"), png);
    FeedServer server(site.path());
    ASSERT_GT(server.port, 0);

    // The feed is built after the server has started because the picture's address holds the port.
    QByteArray feed = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>News</title>\n";
    feed += item(0, QStringLiteral("First <script>x</script> & more"), QStringLiteral("http://example.org/a?b=1&c=2"),
                 QStringLiteral("<p>Hello <b>pilots</b></p><img src=\"%1\" alt=\"\">").arg(server.url(QStringLiteral("pic.png"))));
    feed += item(1, QStringLiteral("Second"), QStringLiteral("javascript:alert(1)"),
                 QStringLiteral("<img src=\"file:///etc/passwd\">Local picture"));
    // With the two above this makes eight entries, 0 to 7. The first five end with "Item 4", so
    // "Item 5" must be absent.
    for (int n = 2; n < 8; ++n)
        feed += item(n, QStringLiteral("Item %1").arg(n), QStringLiteral("https://example.org/%1").arg(n), QStringLiteral("Text %1").arg(n));
    feed += "</channel></rss>\n";
    // Served from a folder: the address without the slash is redirected first.
    write(QStringLiteral("en/rss/index.html"), feed);

    std::unique_ptr<WidgetRSS> widget = read(server.url(QStringLiteral("en/rss")));
    const QString html = widget->document()->toHtml();
    const QString text = widget->document()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("First <script>x</script> & more"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Hello pilots")));
    EXPECT_TRUE(text.contains(QStringLiteral("Item 4")));
    EXPECT_FALSE(text.contains(QStringLiteral("Item 5")));  // five items at most
    // One "Detail" for each entry shown, the second included although its javascript: address must
    // not appear.
    EXPECT_EQ(text.count(QStringLiteral("Detail")), 5);
    // toHtml() escapes the ampersand again, hence &amp; in the expected address.
    EXPECT_TRUE(html.contains(QStringLiteral("http://example.org/a?b=1&amp;c=2")));
    EXPECT_FALSE(html.contains(QStringLiteral("javascript:")));
    EXPECT_FALSE(html.contains(QStringLiteral("file:///etc/passwd")));

    // The picture arrives after the page, scaled into 80 x 60.
    const QUrl pic(server.url(QStringLiteral("pic.png")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->document()->resource(QTextDocument::ImageResource, pic).isValid(); }, 15000));
    EXPECT_EQ(widget->document()->resource(QTextDocument::ImageResource, pic).value<QImage>().size(), QSize(80, 60));
}

TEST_F(NewsTest, FeedsThatCannotBeReadSaySo)
{
    // The unclosed <br> makes this malformed as XML, while empty.xml is well-formed but has no
    // items, so the two lead to different messages.
    write(QStringLiteral("page.html"), "<html><body><p>Not a feed<br></body></html>");
    write(QStringLiteral("empty.xml"), "<?xml version=\"1.0\"?><notes><note>x</note></notes>");
    FeedServer server(site.path());
    ASSERT_GT(server.port, 0);

    struct Case
    {
        QString address;
        const char* says;
    };
    const Case cases[] = {
        {server.url(QStringLiteral("page.html")), "not valid RSS"},
        {server.url(QStringLiteral("empty.xml")), "holds no news"},
        {server.url(QStringLiteral("missing.xml")), "The news could not be loaded"},
        {QStringLiteral("http://127.0.0.1:1/en/rss/"), "The news could not be loaded"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<WidgetRSS> widget = read(c.address);
        const QString text = widget->document()->toPlainText();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.says))) << c.address.toStdString() << ": " << text.toStdString();
    }
}

namespace {

// Relative luminance as WCAG defines it, from 0 for black to 1 for white: each sRGB channel is
// made linear, then weighted.
double luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

}  // namespace

// The title of the news page reads against the white page (a contrast a person can read).
TEST_F(NewsTest, TheTitleReadsOnThePage)
{
    Config::getInstance()->newsFeedUrl = QStringLiteral("http://127.0.0.1:1/en/rss/");
    WidgetRSS widget(nullptr);
    // find() gives a null cursor when the text is absent. Otherwise the cursor stands at the end
    // of the match, and charFormat() describes the title's last character.
    const QTextCursor title = widget.document()->find(QStringLiteral("Korvan model RSS"));
    ASSERT_FALSE(title.isNull()) << widget.document()->toPlainText().toStdString();
    const QColor ink = title.charFormat().foreground().color();
    // White has luminance 1.0, so black ink would give 1.05 / 0.05 = 21. The 4.5 asked for below
    // allows an ink luminance up to about 0.183.
    const double contrast = (1.0 + 0.05) / (luminance(ink) + 0.05);
    EXPECT_GE(contrast, 4.5) << ink.name().toStdString();
}
