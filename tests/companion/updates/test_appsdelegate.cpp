// The app list's rows: the supported-transmitter summary, the row heights of a plain and of
// the last selected row, and the badge of installed apps.
#include "updates/appslistdelegate.h"
#include "updates/appslistmodel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QVersionNumber>

namespace {

// Gives every row the same author, version and minimum firmware, so rows differ only by the
// arguments. upToDate is a QVariant and not a bool because a row has three states: true, false and
// invalid. The caller owns the item until a model's appendRow takes it.
QStandardItem* appItem(const QString& name, bool installed, const QVariant& upToDate, const QList<int>& hw = {3866})
{
    auto* item = new QStandardItem(name);
    item->setData(QStringLiteral("Korvan"), AppsListModel::AuthorRole);
    item->setData(QStringLiteral("1.0"), AppsListModel::VersionRole);
    item->setData(installed, AppsListModel::InstalledRole);
    item->setData(upToDate, AppsListModel::UpToDateRole);
    item->setData(QVariant::fromValue(hw), AppsListModel::HardwareIdsRole);
    item->setData(QVariant::fromValue(QVersionNumber(5, 3)), AppsListModel::MinFirmwareRole);
    return item;
}

// Every row is painted into the same 300 by 48 rectangle at the origin on white, whatever its
// number, so two images can be compared pixel by pixel.
QImage paintRow(QListView& view, AppsListDelegate& delegate, int row)
{
    // initFrom also sets the rectangle, to the whole view, so the row's own rectangle has to be
    // assigned after it.
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.widget = &view;
    option.rect = QRect(0, 0, 300, 48);
    QImage image(300, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, view.model()->index(row, 0));
    return image;
}

}  // namespace

TEST(AppsListDelegate, SupportedTransmittersSummary)
{
    struct Case
    {
        QList<int> ids;
        const char* text;
    };
    // An empty id list stands for every transmitter. In the third case four ids give two names, as
    // the repeated 673 is not listed twice. Ids the delegate does not know add nothing, so {99999,
    // 17} leaves only the space between the two halves.
    const Case cases[] = {{{}, "Sorel/Tarvo Avrel,Calvix,Ephra,Gastrel,Hovic,Jorvec,Lurvan"},
                          {{3866}, "Tarvo Lurvan"},
                          {{3858, 675, 673, 673}, "Sorel/Tarvo Avrel,Jorvec"},
                          {{99999, 17}, " "},
                          {{680, 3865}, "Sorel Gastrel"}};
    for (const Case& c : cases)
        EXPECT_EQ(AppsListDelegate::getSupportedTransmittersString(c.ids), QLatin1String(c.text));
}

TEST(AppsListDelegate, TheLastSelectedRowIsTall)
{
    QStandardItemModel model;
    model.appendRow(appItem(QStringLiteral("Clock"), false, false));
    model.appendRow(appItem(QStringLiteral("Logger"), false, false));
    QListView view;
    view.setModel(&model);
    // setItemDelegate does not take ownership; the view frees the delegate as its parent.
    auto* delegate = new AppsListDelegate(&view);
    view.setItemDelegate(delegate);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.widget = &view;
    QFont title = option.font;
    title.setPointSizeF(title.pointSizeF() * AppsListDelegate::TITLE_SIZE_MULTIPLIER);
    const int line = QFontMetrics(option.font).lineSpacing();
    const int titleLine = QFontMetrics(title).lineSpacing();
    // The heights are derived from the font in use, so the test holds for any font. With a title
    // line of 20 and a text line of 16, plain is max(32, 20 + 16 + 4) = 40 and tall is max(64, 20
    // + 64 + 4) = 88.
    const int plain = qMax(32, titleLine + line + 4);
    const int tall = qMax(64, titleLine + 4 * line + 4);
    EXPECT_EQ(delegate->sizeHint(option, model.index(0, 0)).height(), plain);

    view.selectionModel()->select(model.index(0, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(delegate->sizeHint(option, model.index(0, 0)).height(), tall);
    EXPECT_EQ(delegate->sizeHint(option, model.index(1, 0)).height(), plain);
    // A cleared selection keeps the row tall; a new one moves the tall row.
    view.selectionModel()->clearSelection();
    EXPECT_EQ(delegate->sizeHint(option, model.index(0, 0)).height(), tall);
    view.selectionModel()->select(model.index(1, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(delegate->sizeHint(option, model.index(0, 0)).height(), plain);
    EXPECT_EQ(delegate->sizeHint(option, model.index(1, 0)).height(), tall);
    // The row leaving the model takes the tall layout with it.
    model.removeRow(1);
    EXPECT_FALSE(delegate->expandedIndex().isValid());
}

TEST(AppsListDelegate, InstalledAppsCarryABadge)
{
    QStandardItemModel model;
    // All four rows carry the same name and texts; only the installed and up-to-date roles can
    // change the picture.
    model.appendRow(appItem(QStringLiteral("Clock"), false, QVariant()));
    model.appendRow(appItem(QStringLiteral("Clock"), true, true));
    model.appendRow(appItem(QStringLiteral("Clock"), true, false));
    model.appendRow(appItem(QStringLiteral("Clock"), true, QVariant()));
    QListView view;
    view.setModel(&model);
    AppsListDelegate delegate(&view);
    // Only the badge's corner differs between the rows.
    const int side = 48 / 3;
    const int m = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view);
    // With side 16 and a margin m of 2, the rectangle starts at x = 3 and y = 47 - 16 - 3 = 28 and
    // covers 16 by 18 pixels.
    const QRect corner(m + 1, 47 - side - 3, side, side + 2);
    QList<QImage> corners;
    // Glyphs and icon sizes are cached on their first paint, which may differ in a pixel.
    for (int row = 0; row < 4; ++row)
        paintRow(view, delegate, row);
    for (int row = 0; row < 4; ++row) {
        const QImage full = paintRow(view, delegate, row);
        // Pictures are written only when the variable names a folder, so a normal run leaves no
        // files.
        if (!qEnvironmentVariableIsEmpty("KORVAN_KEEP_SHOTS"))
            full.save(qEnvironmentVariable("KORVAN_KEEP_SHOTS") + QStringLiteral("/row%1.png").arg(row));
        corners << full.copy(corner);
    }
    EXPECT_NE(corners.at(0), corners.at(1));  // no badge / check mark
    EXPECT_NE(corners.at(1), corners.at(2));  // check mark / reload symbol
    EXPECT_EQ(corners.at(1), corners.at(3));  // unverifiable main file: check mark
}
