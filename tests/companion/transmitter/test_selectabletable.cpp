// The selectable table: a check column after the data columns whose states follow the row
// selection, a header box that selects all, clicks that toggle one row, and a double-click
// that counts only for a single selected row.
#include "cardsupport.h"

#include "transmitter/selectabletable.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Supplies text for the two data columns only. The base class adds the check column behind them,
// so with two columns set, columnCount() is 3 and the check state sits in column 2.
class Records : public SelectableTableModel
{
public:
    explicit Records(int rows) : count(rows)
    {
        setColumnCount(2);
        setHeaderData(0, Qt::Horizontal, QStringLiteral("Name"), Qt::EditRole);
        setHeaderData(1, Qt::Horizontal, QStringLiteral("Size"), Qt::EditRole);
    }
    int rowCount(const QModelIndex& = QModelIndex()) const override { return count; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Column 2 and the other roles go to the base class, which holds the check states. Index
        // (1, 0) reads "r1c0".
        if (index.column() < 2 && role == Qt::DisplayRole)
            return QStringLiteral("r%1c%2").arg(index.row()).arg(index.column());
        return SelectableTableModel::data(index, role);
    }
    int count;
};

int checked(const Records& m, int row) { return m.data(m.index(row, 2), Qt::CheckStateRole).toInt(); }

}  // namespace

TEST(SelectableTable, HeaderTextsAndTheCheckColumnKeepTheirRules)
{
    Records m(3);
    EXPECT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Name"));
    // The check column has no header text, and texts are accepted only for the horizontal data
    // sections: 2, -1 and the vertical header are refused.
    EXPECT_FALSE(m.headerData(2, Qt::Horizontal, Qt::DisplayRole).isValid());
    EXPECT_FALSE(m.setHeaderData(2, Qt::Horizontal, QStringLiteral("x")));
    EXPECT_FALSE(m.setHeaderData(-1, Qt::Horizontal, QStringLiteral("x")));
    EXPECT_FALSE(m.setHeaderData(0, Qt::Vertical, QStringLiteral("x")));
    EXPECT_FALSE(m.data(m.index(0, 2), Qt::DisplayRole).isValid());

    // A check state written through setData is stored and returns true, but sends no dataChanged.
    // The spy is attached just before the write, so it counts nothing earlier.
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(m.setData(m.index(1, 2), int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_EQ(checked(m, 1), Qt::Checked);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(m.setData(m.index(1, 0), QStringLiteral("x"), Qt::EditRole));
}

TEST(SelectableTable, ClicksToggleRowsAndTheHeaderBoxFollowsTheSelection)
{
    // The model is declared before the view, so it is destroyed after it and the view never holds
    // a dead model.
    Records m(3);
    SelectableTableView view;
    view.setModel(&m);
    view.resize(400, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    auto* header = qobject_cast<SelectableTableWidgetPrivate::SelectableHeaderWidget*>(view.horizontalHeader());
    ASSERT_NE(header, nullptr);

    // The click lands in column 0, not on the check box, which shows that the whole row reacts.
    // visualRect needs the laid-out, exposed view from above.
    const auto click = [&](int row) {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualRect(m.index(row, 0)).center());
    };
    click(0);
    click(2);
    EXPECT_EQ(checked(m, 0), Qt::Checked);
    EXPECT_EQ(checked(m, 1), Qt::Unchecked);
    EXPECT_EQ(checked(m, 2), Qt::Checked);
    EXPECT_FALSE(header->isChecked());
    click(1);
    EXPECT_TRUE(header->isChecked());
    click(0);  // a plain click on a selected row deselects only it
    EXPECT_EQ(checked(m, 0), Qt::Unchecked);
    EXPECT_EQ(checked(m, 2), Qt::Checked);
    EXPECT_FALSE(header->isChecked());

    // The header box selects every row, and again clears them all.
    view.viewport()->repaint();
    // repaint() paints at once instead of waiting for the event loop, so the box rectangle is read
    // from a header already painted. Rows 1 and 2 are selected here, so the first click on the box
    // has row 0 left to add.
    header->repaint();
    const QRect box = header->checkBoxRect();
    ASSERT_FALSE(box.isNull());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(checked(m, row), Qt::Checked) << row;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(checked(m, row), Qt::Unchecked) << row;
}

TEST(SelectableTable, ADoubleClickCountsOnlyForASingleSelectedRow)
{
    Records m(3);
    SelectableTableView view;
    view.setModel(&m);
    view.resize(400, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QSignalSpy doubled(&view, &SelectableTableView::itemDoubleClicked);
    // Select without Clear adds to the selection, so the later call for row 2 leaves two rows
    // selected and disarms the double-click.
    view.selectionModel()->select(m.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_TRUE(view.doubleClickArmed());
    // The signal is emitted directly, because real mouse presses would toggle the selection under
    // test.
    emit view.doubleClicked(m.index(1, 0));
    EXPECT_EQ(doubled.count(), 1);
    view.selectionModel()->select(m.index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_FALSE(view.doubleClickArmed());
    emit view.doubleClicked(m.index(2, 0));
    EXPECT_EQ(doubled.count(), 1);
}
