#include "updates/appslistdelegate.h"

#include "shell/config.h"
#include "transmitter/transmitterwatcher.h"
#include "updates/appslistmodel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyle>
#include <QVersionNumber>

namespace {

// Series and model designation of each position of the transmitters' hardware table.
const char* const kAppsTxSeries[] = {"Tarvo", "Tarvo", "Sorel", "Sorel", "Tarvo", "Tarvo", "Sorel",
                                     "Sorel", "Tarvo", "Sorel", "Tarvo", "Sorel", "Tarvo", "Sorel",
                                     "Tarvo", "Sorel", "Tarvo", "Sorel", "Sorel", "Tarvo", "Sorel"};
const char* const kAppsTxDesignation[] = {"Avrel", "Avrel",  "Avrel", "Calvix",  "Calvix", "Ephra", "Ephra",
                                          "Gastrel", "Hovic", "Hovic", "Jorvec", "Jorvec", "Ephra", "Ephra",
                                          "Hovic", "Hovic",  "Jorvec", "Jorvec", "Gastrel", "Lurvan", "Lurvan"};
constexpr int kAppsTxPositions = int(sizeof kAppsTxSeries / sizeof kAppsTxSeries[0]);

QStyle* appsOptionStyle(const QStyleOptionViewItem& option)
{
    return option.widget != nullptr ? option.widget->style() : QApplication::style();
}

int appsFocusMargin(const QStyleOptionViewItem& option)
{
    return appsOptionStyle(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget);
}

QFont appsTitleFont(const QStyleOptionViewItem& option)
{
    QFont font = option.font;
    font.setPointSizeF(font.pointSizeF() * AppsListDelegate::TITLE_SIZE_MULTIPLIER);
    return font;
}

QStyle* appsPlatformStyle()
{
    QStyle* style = Config::getInstance()->defaultStyle;
    return style != nullptr ? style : QApplication::style();
}

}  // namespace

AppsListDelegate::AppsListDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
    defaultIcon = QPixmap(QStringLiteral(":/Icons/Program/Resources/lua-logo.png"));
    installedIcon = appsPlatformStyle()->standardIcon(QStyle::SP_DialogApplyButton);
    updateIcon = appsPlatformStyle()->standardIcon(QStyle::SP_BrowserReload);
    if (auto* view = qobject_cast<QAbstractItemView*>(parent)) {
        if (view->selectionModel() != nullptr)
            connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                    &AppsListDelegate::onSelectionChanged);
    }
}

QRect AppsListDelegate::getDecorationRect(const QStyleOptionViewItem& option) const
{
    const int m = appsFocusMargin(option);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    return QRect(option.rect.left() + 1, option.rect.top(), 66 + 2 * m, selected ? 64 : 32);
}

QRect AppsListDelegate::getTextRect(const QStyleOptionViewItem& option) const
{
    const int m = appsFocusMargin(option);
    const QFontMetrics title(appsTitleFont(option));
    const QFontMetrics text(option.font);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const int height = title.lineSpacing() + text.lineSpacing() + (selected ? 3 * text.lineSpacing() : 0) + 4;
    const int width = title.boundingRect(option.text).width() + 2 * m + 13;
    return QRect(getDecorationRect(option).right() + 1, option.rect.top(), width, height);
}

void AppsListDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Until its own icon has arrived an app shows the Lua logo.
    if (!option->features.testFlag(QStyleOptionViewItem::HasDecoration) || option->icon.isNull()) {
        option->icon = QIcon(defaultIcon);
        option->features |= QStyleOptionViewItem::HasDecoration;
    }
    option->decorationSize = getDecorationRect(*option).size();
}

QSize AppsListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem copy(option);
    if (expanded.isValid() && expanded == index)
        copy.state |= QStyle::State_Selected;
    const QVariant font = index.data(Qt::FontRole);
    if (font.canConvert<QFont>())
        copy.font = font.value<QFont>();
    const QVariant display = index.data(Qt::DisplayRole);
    if (display.isValid() && !display.isNull()) {
        copy.features |= QStyleOptionViewItem::HasDisplay;
        copy.text = displayText(display, copy.locale);
    }
    const QRect text = getTextRect(copy);
    const QRect decoration = getDecorationRect(copy);
    return QSize(text.united(decoration).width(), qMax(text.height(), decoration.height()));
}

void AppsListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem copy(option);
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (view != nullptr && appsPlatformStyle()->objectName().compare(QLatin1String("windowsvista"), Qt::CaseInsensitive) == 0) {
        for (int group = 0; group < QPalette::NColorGroups; ++group) {
            const auto g = QPalette::ColorGroup(group);
            copy.palette.setBrush(g, QPalette::HighlightedText, QBrush(copy.palette.color(QPalette::Active, QPalette::Text)));
            copy.palette.setBrush(g, QPalette::Highlight, QBrush(copy.palette.color(QPalette::Base).darker(108)));
        }
        if (view->selectionMode() == QAbstractItemView::SingleSelection
            && !copy.state.testFlag(QStyle::State_KeyboardFocusChange))
            copy.state &= ~QStyle::State_HasFocus;
    }
    initStyleOption(&copy, index);

    QStyle* style = appsOptionStyle(copy);
    const QString text = copy.text;
    const QIcon icon = copy.icon;
    copy.text.clear();
    copy.icon = QIcon();
    style->drawControl(QStyle::CE_ItemViewItem, &copy, painter, copy.widget);
    copy.text = text;
    copy.icon = icon;

    appItemDrawIcon(painter, copy);
    appItemDrawText(painter, copy, index);

    if (index.data(AppsListModel::InstalledRole).toBool()) {
        const int side = copy.rect.height() / 3;
        const QVariant upToDate = index.data(AppsListModel::UpToDateRole);
        const bool outdated = upToDate.canConvert<bool>() && upToDate.isValid() && !upToDate.toBool();
        const QPixmap badge = (outdated ? updateIcon : installedIcon).pixmap(QSize(side, side), QIcon::Normal, QIcon::Off);
        const int vMargin = style->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, copy.widget);
        const int m = appsFocusMargin(copy);
        painter->drawPixmap(copy.rect.left() + m + 1, copy.rect.bottom() - (vMargin + 1) - badge.height(), badge);
    }
}

void AppsListDelegate::appItemDrawIcon(QPainter* painter, const QStyleOptionViewItem& option) const
{
    const int m = appsFocusMargin(option);
    const QRect decoration = getDecorationRect(option);
    QRect target(QPoint(decoration.left() + m + 2, decoration.top()), QPoint(decoration.right() - m, decoration.bottom()));
    target.translate(0, (option.rect.height() - decoration.height()) / 2);
    QIcon::Mode mode = QIcon::Normal;
    if (!option.state.testFlag(QStyle::State_Enabled))
        mode = QIcon::Disabled;
    else if (option.state.testFlag(QStyle::State_Selected))
        mode = QIcon::Selected;
    const QIcon::State state = option.state.testFlag(QStyle::State_Open) ? QIcon::On : QIcon::Off;
    painter->save();
    painter->setClipRect(option.rect);
    option.icon.paint(painter, target, option.decorationAlignment, mode, state);
    painter->restore();
}

void AppsListDelegate::appItemDrawText(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int m = appsFocusMargin(option);
    const QRect textRect = getTextRect(option);
    const int x = textRect.left() + m + 8;
    const int y = textRect.top() + (option.rect.height() - textRect.height()) / 2 + 2;
    const QFont titleFont = appsTitleFont(option);
    const QFontMetrics title(titleFont);
    const QFontMetrics text(option.font);
    painter->save();
    painter->setClipRect(option.rect);
    int baseline = y + title.ascent();
    painter->setFont(titleFont);
    painter->drawText(x, baseline, index.data(Qt::DisplayRole).toString());
    baseline += title.descent() + title.leading() + text.ascent();
    painter->setFont(option.font);
    painter->drawText(x, baseline, tr("Author: %1").arg(index.data(AppsListModel::AuthorRole).toString()));
    if (option.state.testFlag(QStyle::State_Selected)) {
        const int step = text.descent() + text.leading() + text.ascent();
        baseline += step;
        painter->drawText(x, baseline, tr("Version: %1").arg(index.data(AppsListModel::VersionRole).toString()));
        baseline += step;
        painter->drawText(x, baseline, tr("Supported transmitters:"));
        baseline += step;
        const QVersionNumber minimum = index.data(AppsListModel::MinFirmwareRole).value<QVersionNumber>();
        const QString firmware = minimum.segmentCount() > 0 ? QStringLiteral("V%1+").arg(minimum.toString()) : QString();
        const QList<int> ids = index.data(AppsListModel::HardwareIdsRole).value<QList<int>>();
        painter->drawText(x, baseline, QStringLiteral("  %1 %2").arg(getSupportedTransmittersString(ids), firmware));
    }
    painter->restore();
}

QString AppsListDelegate::getSupportedTransmittersString(const QList<int>& hardwareIds)
{
    const QList<int> codes = Transmitters::hardwareCodes();
    QList<int> positions;
    if (hardwareIds.isEmpty()) {
        for (int i = 0; i < kAppsTxPositions; ++i)
            positions.append(i);
    } else {
        for (int id : hardwareIds) {
            const qsizetype at = codes.indexOf(id);
            if (at >= 0 && at < kAppsTxPositions)
                positions.append(int(at));
        }
    }
    QStringList series;
    QStringList designations;
    for (int position : std::as_const(positions)) {
        const QString s = QString::fromLatin1(kAppsTxSeries[position]);
        const QString d = QString::fromLatin1(kAppsTxDesignation[position]);
        if (!series.contains(s))
            series.append(s);
        if (!designations.contains(d))
            designations.append(d);
    }
    series.sort(Qt::CaseSensitive);
    designations.sort(Qt::CaseSensitive);
    return series.join(QLatin1Char('/')) + QLatin1Char(' ') + designations.join(QLatin1Char(','));
}

void AppsListDelegate::onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    auto* view = qobject_cast<QAbstractItemView*>(parent());
    if (view == nullptr || view->model() == nullptr)
        return;
    QList<QPersistentModelIndex> touched;
    for (const QModelIndex& index : selected.indexes())
        touched.append(index);
    for (const QModelIndex& index : deselected.indexes())
        touched.append(index);
    QAbstractItemModel* model = view->model();
    emit model->layoutAboutToBeChanged(touched, QAbstractItemModel::VerticalSortHint);
    if (!selected.indexes().isEmpty())
        expanded = selected.indexes().first();
    emit model->layoutChanged(touched, QAbstractItemModel::VerticalSortHint);
}
