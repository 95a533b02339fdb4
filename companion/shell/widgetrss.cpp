/*
 * Downloads a news feed over HTTP, turns its first items into an HTML page and then fetches their
 * pictures one after another. Requests go through get(), which keeps at most one reply in
 * currentReply; the reply's signals lead to metaDataChanged() for redirects, error() for failures
 * and readyRead() for a finished answer. The flag phase tells readyRead() what has arrived: false
 * means the feed, true a picture. parseXml() fills the images queue, and loadHttpImages() takes
 * one address from it per call.
 */
#include "widgetrss.h"

#include "config.h"

#include <QDebug>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QImage>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

namespace {

// Odd rows get a grey background; parseXml() also writes the class even, which has no rule here
// and keeps the default look.
const char* const kRssStyle =
    ".article { padding-top:10px; padding-right:10px; padding-bottom: 5px; padding-left: 10px;  } a {color: #fa0103; }"
    "h1 {font-size:16px;color:#222222}.odd {background-color:#eeeeee}";
const char* const kRssStartPage =
    "<html><head><link rel='stylesheet' type='text/css' href='format.css'></head><body><table width=\"100%\"><tr>"
    "<td></td> <td width=\"300\"><table><h1 align=\"center\">%1</h1></table></td><td></td></tr></body></html>";
const char* const kRssFeedPage =
    "<html><head><link rel='stylesheet' type='text/css' href='format.css'></head><body><table width=\"100%\"><tr>"
    "<td></td> <td width=\"320\"><table>%1</table></td><td></td></tr></body></html>";

const QRegularExpression& rssPicturePattern()
{
    // Group 1 is the text between the double quotes after src, so src = "a.png" gives a.png; a
    // single-quoted src does not match. The static object is built once, on the first call.
    static const QRegularExpression pattern(QStringLiteral("\\<img[^\\>]*src\\s*=\\s*\"([^\"]*)\"[^\\>]*\\>"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& rssTagPattern()
{
    static const QRegularExpression pattern(QStringLiteral("<[^>]*>"));
    return pattern;
}

}  // namespace

WidgetRSS::WidgetRSS(QWidget* parent)
    : StudioWidget<QWidget>(parent)
{
    auto* layout = new QHBoxLayout(this);
    view = new QTextBrowser(this);
    // With link opening off, a click only emits anchorClicked, so itemActivated() decides what
    // happens instead of the view loading the target itself.
    view->setOpenLinks(false);
    layout->addWidget(view);
    setMinimumSize(350, 100);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    page = new QTextDocument(this);
    // The style sheet has to be registered before setHtml(), which looks up format.css while it
    // reads the page.
    page->addResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("format.css")), QString::fromLatin1(kRssStyle));
    page->setHtml(QString::fromLatin1(kRssStartPage).arg(tr("Korvan model RSS").toHtmlEscaped()));
    view->setDocument(page);
    connect(view, &QTextBrowser::anchorClicked, this, &WidgetRSS::itemActivated);
    QTimer::singleShot(500, this, &WidgetRSS::fetch);
}

QUrl WidgetRSS::feedUrl()
{
    const QString setting = Config::getInstance()->newsFeedUrl;
    return QUrl(setting.isEmpty() ? tr("http://news.korvan-models.com/en/rss/") : setting);
}

bool WidgetRSS::isWebUrl(const QUrl& url)
{
    // QUrl keeps the scheme in lower case, so an address typed with HTTP passes too; file, ftp and
    // relative addresses do not.
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

void WidgetRSS::fetch()
{
    xml.clear();
    get(feedUrl());
}

void WidgetRSS::dropReply()
{
    if (currentReply == nullptr)
        return;
    // The slots look at currentReply and not at the sender, so a late signal of the old reply
    // would be taken for one of its successor. deleteLater() is needed because this also runs
    // inside slots called by the reply itself.
    disconnect(currentReply, nullptr, this, nullptr);
    currentReply->deleteLater();
    currentReply = nullptr;
}

void WidgetRSS::get(const QUrl& url, int redirects)
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.network.ssl.warning=false"));
    dropReply();
    redirectCount = redirects;
    QNetworkRequest request(url);
    // Redirects are counted here, not followed by the network layer.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(15000);
    currentReply = manager.get(request);
    connect(currentReply, &QNetworkReply::finished, this, &WidgetRSS::readyRead);
    connect(currentReply, &QNetworkReply::metaDataChanged, this, &WidgetRSS::metaDataChanged);
    connect(currentReply, &QNetworkReply::errorOccurred, this, &WidgetRSS::error);
}

void WidgetRSS::metaDataChanged()
{
    if (currentReply == nullptr)
        return;
    const QUrl target = currentReply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (!target.isValid())
        return;
    const QUrl next = currentReply->url().resolved(target);
    // The count starts at 0 and grows by one per hop: redirects met at counts 0 to 4 are followed,
    // the sixth, met at 5, is refused.
    if (redirectCount >= kMaxRedirects || !isWebUrl(next)) {
        qWarning() << "RSS: redirect refused";
        dropReply();
        if (!phase)
            showProblem(tr("Too many redirects."));
        else
            loadHttpImages();
        return;
    }
    get(next, redirectCount + 1);
}

void WidgetRSS::showProblem(const QString& text)
{
    // The template puts its argument inside a heading, so the text closes that heading, adds a
    // paragraph and opens an empty heading for the template's own end tag.
    page->setHtml(QString::fromLatin1(kRssStartPage)
                      .arg(tr("Korvan model RSS").toHtmlEscaped() + QStringLiteral("</h1><p>")
                           + tr("The news could not be loaded: %1").arg(text.toHtmlEscaped()) + QStringLiteral("</p><h1>")));
    view->setDocument(page);
}

// Connected to the reply's finished signal, so readAll() gives the whole body at once. After a
// network error there is no reply left here, since error() has dropped it.
void WidgetRSS::readyRead()
{
    QNetworkReply* reply = currentReply;
    if (reply == nullptr)
        return;
    // Without an HTTP status toInt() gives 0, which fails the range check below.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) {
        if (!phase && reply->error() == QNetworkReply::NoError)
            showProblem(tr("the server answered with status %1.").arg(status));
        dropReply();
        return;
    }
    const QByteArray bytes = reply->readAll();
    if (!phase) {
        // Dropped before parsing, because parseXml() may start the first picture request and put
        // its reply in currentReply. That reply's signals come later, from the event loop, when
        // phase is already true.
        dropReply();
        xml.addData(bytes);
        parseXml();
        phase = true;
    } else {
        const QUrl url = reply->request().url();
        dropReply();
        QImage image = QImage::fromData(bytes);
        // The picture is fitted into 80 by 60 with its proportions kept: 400 by 400 becomes 60 by
        // 60, and 160 by 90 becomes 80 by 45.
        if (!image.isNull())
            image = image.scaled(80, 60, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        page->addResource(QTextDocument::ImageResource, url, image);
        view->setDocument(page);
        loadHttpImages();
    }
}

void WidgetRSS::error(QNetworkReply::NetworkError code)
{
    qWarning() << "error retrieving RSS feed";
    // The text has to be read before dropReply() clears currentReply.
    const QString text = currentReply ? currentReply->errorString() : QString::number(int(code));
    dropReply();
    if (!phase)
        showProblem(text);
}

void WidgetRSS::itemActivated(const QUrl& url)
{
    // Only web pages leave the program: the feed is outside input.
    if (isWebUrl(url))
        QDesktopServices::openUrl(url);
}

void WidgetRSS::parseXml()
{
    QStringList rows;
    bool odd = true;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("item")) {
                linkString = xml.attributes().value(QStringLiteral("rss:about")).toString();
                // The channel's own title and description were collected in these same strings and
                // must not run into the item's.
                titleString.clear();
                descriptionString.clear();
            }
            currentTag = xml.name().toString();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("item")) {
            const QString cls = odd ? QStringLiteral("odd") : QStringLiteral("even");
            QString picture;
            const QRegularExpressionMatch match = rssPicturePattern().match(descriptionString);
            if (match.hasMatch())
                picture = match.captured(1);
            QString text = descriptionString;
            text.remove(rssTagPattern());
            QString cell;
            const QUrl pictureUrl(picture.trimmed());
            if (!picture.isEmpty() && isWebUrl(pictureUrl)) {
                images.append(pictureUrl.toString());
                cell = QStringLiteral("<img  src=\"%1\" >").arg(pictureUrl.toString().toHtmlEscaped());
            }
            const QUrl link(linkString.trimmed());
            const QString href = isWebUrl(link) ? link.toString().toHtmlEscaped() : QString();
            // One arg() call with all five strings fills the places in a single pass, so a %2
            // inside a title stays plain text.
            rows << tr("<tr class=\"%3\"><td class=\"article\"><b>%1</b><br><table cellpadding=\"5\"><tr><td bgcolor=\"#ffffff\" "
                       "valign=\"middle\">%5</td><td  valign=\"top\"><div align=\"justify\">%4</div><div align=\"right\"><a "
                       "href=\"%2\">Detail</a></td></tr></table></td></tr>")
                        .arg(titleString.toHtmlEscaped(), href, cls, text.toHtmlEscaped(), cell);
            odd = !odd;
            titleString.clear();
            linkString.clear();
            descriptionString.clear();
            // The fifth row ends the loop and leaves the rest of the feed unread.
            if (rows.size() > 4)
                break;
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            // The reader may hand over one element's text in several pieces, hence the appending.
            if (currentTag == QLatin1String("title"))
                titleString += xml.text();
            else if (currentTag == QLatin1String("link"))
                linkString += xml.text();
            else if (currentTag == QLatin1String("description"))
                descriptionString += xml.text();
        }
    }
    // A feed that merely stops early does not count as broken. Rows completed before an error are
    // still shown, as the page reports a problem only when there are none.
    const bool broken = xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError;
    if (broken)
        qWarning() << "XML ERROR:" << QStringLiteral("%1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    if (rows.isEmpty()) {
        showProblem(broken ? tr("the feed is not valid RSS (line %1: %2).").arg(xml.lineNumber()).arg(xml.errorString())
                           : tr("the feed holds no news items."));
        return;
    }
    page->setHtml(QString::fromLatin1(kRssFeedPage).arg(rows.join(QLatin1Char(' '))));
    view->setDocument(page);
    loadHttpImages();
}

void WidgetRSS::loadHttpImages()
{
    if (images.isEmpty())
        return;
    const QString next = images.takeFirst();
    if (next.isEmpty())
        return;
    qDebug() << QStringLiteral("Loading Image: %1").arg(next);
    imageBytes.clear();
    get(QUrl(next));
}

int WidgetRSS::save(Json*, bool)
{
    return 0;
}

int WidgetRSS::load(Vector<JsonKeyValue*>*)
{
    return 0;
}

void WidgetRSS::connectManager(WidgetManager*)
{
}
