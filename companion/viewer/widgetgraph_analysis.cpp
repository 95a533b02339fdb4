// Interval analysis of the time graph: the analysis button, the dialog, the analysis windows
// and the bands that mark analysed intervals on the plot.
#include "widgetgraph.h"

#include "graphstats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace {

// One row describes a statistic in all its places: its bit in statMask, its cell in the dialog and
// its row in the analysis window.
struct StatisticDef
{
    int bit;
    const char* name;
    int dialogRow, dialogColumn, windowRow;
};

// Bits must stay distinct and in falling order, because analyse ticks its boxes by subtracting
// from the largest down. The order also has to match the texts array in makeAnalysisWindow, which
// shares the index.
const StatisticDef kStatistics[12] = {
    {0x800, QT_TRANSLATE_NOOP("WidgetGraph", "Number of values"), 3, 0, 1},
    {0x400, QT_TRANSLATE_NOOP("WidgetGraph", "Maximum"), 3, 1, 2},
    {0x200, QT_TRANSLATE_NOOP("WidgetGraph", "Minimum"), 4, 0, 3},
    {0x100, QT_TRANSLATE_NOOP("WidgetGraph", "Average"), 4, 1, 4},
    {0x80, QT_TRANSLATE_NOOP("WidgetGraph", "Median"), 5, 0, 5},
    {0x40, QT_TRANSLATE_NOOP("WidgetGraph", "Mode"), 5, 1, 6},
    {0x20, QT_TRANSLATE_NOOP("WidgetGraph", "Variance"), 6, 0, 7},
    {0x10, QT_TRANSLATE_NOOP("WidgetGraph", "Standard deviation"), 6, 1, 8},
    {0x8, QT_TRANSLATE_NOOP("WidgetGraph", "Start time"), 8, 0, 9},
    {0x4, QT_TRANSLATE_NOOP("WidgetGraph", "Initial value"), 8, 1, 10},
    {0x2, QT_TRANSLATE_NOOP("WidgetGraph", "End time"), 9, 0, 11},
    {0x1, QT_TRANSLATE_NOOP("WidgetGraph", "End value"), 9, 1, 12},
};

const char* const kButtonIdle =
    "background: rgb(255, 80, 80);color: white;font-weight: bold;font-size: 13px;border-radius: 5px;"
    "text-align: center;padding: 10px";
const char* const kButtonPicking =
    "background: rgb(235, 80, 80);color: white;font-weight: bold;font-size: 12px;border-radius: 5px;"
    "text-align: center;padding: 10px;margin: 2px";

// Index of the first item after time t; the last item when none lies after it.
int itemAfter(const TelemetryVar& var, qint64 t)
{
    // Relies on items being in time order. With items at 100, 200 and 300, a time of 50 gives
    // index 0, 200 gives 2 and 400 gives 2. An empty list gives -1, which analyse tests for.
    const QList<TelemetryItem>& items = var.getConstItems();
    if (t > var.getMaxTime())
        return int(items.size()) - 1;
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).getTimestamp() > t)
            return i;
    }
    return int(items.size()) - 1;
}

}  // namespace

int WidgetGraph::positionOf(qint64 t, int w) const
{
    // Maps a time linearly onto the plot. With a plot starting at 100 and 400 wide, and a view of
    // 0 to 30000, a time of 15000 lands on 100 + 200 + 1 = 301. Times outside the view give
    // positions outside the plot, so callers clip.
    const graphmath::Geometry g = geometryFor(w, height());
    return int(std::trunc(g.plotLeft() + double(t - firstTime) / timeWindow * g.plotWidth() + 1));
}

qint64 WidgetGraph::timeAtPosition(int x, int w) const
{
    // The way back from a pixel to a time, on the same linear scale. Positions left of the plot
    // give times before firstTime, which can be negative; analyse clamps them for display.
    const graphmath::Geometry g = geometryFor(w, height());
    return qint32(std::trunc(firstTime + double(x - g.plotLeft()) / g.plotWidth() * timeWindow));
}

QMainWindow* WidgetGraph::analysisWindow(int slot) const
{
    // Null for a slot out of range and also for one whose window has been destroyed, since the
    // slot holds a QPointer.
    return slot >= 0 && slot < slotCount ? analysisSlots[size_t(slot)].window.data() : nullptr;
}

int WidgetGraph::recordingSlot() const
{
    // Prefers a slot whose window is gone or hidden, then the next unused one. With two visible
    // windows the result is 2, an index not yet counted in slotCount; with all 30 visible it is
    // -1. The order matches the one in analyse, so both settle on the same slot.
    for (int i = 0; i < slotCount; ++i) {
        const QMainWindow* window = analysisSlots[size_t(i)].window.data();
        if (window == nullptr || window->isHidden())
            return i;
    }
    return slotCount < kAnalysisSlots ? slotCount : -1;
}

void WidgetGraph::setPicking(bool on)
{
    picking = on;
    analysisBtn->setStyleSheet(QLatin1String(on ? kButtonPicking : kButtonIdle));
    setCursor(on ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void WidgetGraph::graphAnalysisButtonClicked()
{
    setPicking(!picking);
}

void WidgetGraph::endAnalysis(bool madeWindow)
{
    selecting = false;
    setPicking(false);
    // The adjustment state is reset only when a window was made. After a cancelled or empty
    // analysis an adjustment in progress goes on with its edges as they are.
    if (madeWindow) {
        adjusting = false;
        changeValues = false;
        leftHover = rightHover = false;
        freshAdjustment = true;
    }
}

// The dialog's controls are built even while adjusting, when it is not shown, because the sensor
// and the statistics are read from them either way. start may be later than end when the interval
// was drawn from right to left.
void WidgetGraph::analyse(qint64 start, qint64 end)
{
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Graph Analysis"));
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    dialog.setStyleSheet(QStringLiteral("font: 11px"));
    auto* grid = new QGridLayout(&dialog);
    grid->setHorizontalSpacing(0);
    grid->addWidget(new QLabel(tr("Pick a sensor to analyze"), &dialog), 0, 0, 1, 2);
    auto* combo = new QComboBox(&dialog);
    combo->setFocusPolicy(Qt::NoFocus);
    // Entries are added in the order of shown, since the chosen index is used to look the variable
    // up there.
    for (const TelemetryVar* var : shown)
        combo->addItem(QStringLiteral("%1 [%2]").arg(var->getName(), var->getUnit()));
    if (lastSensor >= 0 && lastSensor < combo->count())
        combo->setCurrentIndex(lastSensor);
    grid->addWidget(combo, 1, 0, 1, 2);
    // A mask of 0 is what a cancelled dialog leaves behind, so the previous choice is brought back
    // before the boxes are ticked.
    if (statMask == 0)
        statMask = savedMask;
    savedMask = statMask;
    QCheckBox* boxes[12];
    // Peels the bits off from the largest down. The default 3850 ticks 2048, 1024, 512 and 256,
    // leaving 10, which ticks 8 and 2: number, maximum, minimum, average, start time and end time.
    int remaining = statMask;
    for (int i = 0; i < 12; ++i) {
        boxes[i] = new QCheckBox(tr(kStatistics[i].name), &dialog);
        boxes[i]->setChecked(remaining >= kStatistics[i].bit);
        if (remaining >= kStatistics[i].bit)
            remaining -= kStatistics[i].bit;
        grid->addWidget(boxes[i], kStatistics[i].dialogRow, kStatistics[i].dialogColumn);
    }
    auto* ok = new QPushButton(tr("Ok"), &dialog);
    ok->setStyleSheet(QStringLiteral("margin-right: 5px;padding: 5px;"));
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* cancel = new QPushButton(tr("Cancel"), &dialog);
    cancel->setStyleSheet(QStringLiteral("margin-left: 5px;padding: 5px;"));
    connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    grid->addWidget(ok, 10, 0);
    grid->addWidget(cancel, 10, 1);

    // Starts below any real time, so that without curves a selected interval counts as lying past
    // the data and the dialog does not open.
    qint64 latest = -9999;
    for (const TelemetryVar* var : shown)
        latest = std::max(latest, var->getMaxTime());
    bool made = false;
    // Refuses an interval wholly before time 0 or wholly after the newest value. One that only
    // partly overlaps goes through.
    if (!((start < 0 && end < 0) || std::min(start, end) > latest)) {
        const bool accepted = adjusting || dialog.exec() == QDialog::Accepted;
        if (!accepted) {
            statMask = 0;
        } else if (combo->currentIndex() >= 0 && combo->currentIndex() < shown.size()) {
            const TelemetryVar* var = shown.at(combo->currentIndex());
            const QList<TelemetryItem>& items = var->getConstItems();
            const int startIndex = itemAfter(*var, start);
            const int endIndex = itemAfter(*var, end);
            // Equal indices mean that no item separates the two times, and a negative one means
            // the variable is empty; neither gives an interval to compute.
            if (startIndex != endIndex && startIndex >= 0 && endIndex >= 0) {
                QVector<double> values;
                // Sorted for the copy only. startIndex and endIndex keep their direction, so the
                // initial and end values below follow the way the interval was drawn.
                const int from = std::min(startIndex, endIndex);
                const int to = std::max(startIndex, endIndex);
                values.reserve(to - from + 1);
                for (int i = from; i <= to; ++i)
                    values.append(items.at(i).getDouble(var));
                // Rebuilt before the window is made, because makeAnalysisWindow reads statMask to
                // choose its rows. The bits are distinct, so adding them is the same as combining
                // them.
                statMask = 0;
                for (int i = 0; i < 12; ++i)
                    statMask += boxes[i]->isChecked() ? kStatistics[i].bit : 0;
                int slot = -1;
                // Closing an analysis window hides it, so its slot is reused before a new one is
                // taken.
                for (int i = 0; i < slotCount && slot < 0; ++i) {
                    const QMainWindow* window = analysisSlots[size_t(i)].window.data();
                    if (window == nullptr || window->isHidden())
                        slot = i;
                }
                if (slot < 0 && slotCount < kAnalysisSlots)
                    slot = slotCount++;
                if (slot < 0) {
                    QMessageBox::information(this, tr("Analysis wasn't created"),
                                             tr("You have reached the maximum amount of analyses you can create"),
                                             QMessageBox::Ok);
                } else {
                    const qint64 maxTime = var->getMaxTime();
                    // Only the displayed times are clamped to the variable's data. The slot keeps
                    // the interval as drawn, which is what the bands and a later change of values
                    // work from.
                    makeAnalysisWindow(slot, var, values, std::clamp<qint64>(start, 0, maxTime),
                                       std::clamp<qint64>(end, 0, maxTime), items.at(startIndex).getDouble(var),
                                       items.at(endIndex).getDouble(var));
                    analysisSlots[size_t(slot)].start = start;
                    analysisSlots[size_t(slot)].end = end;
                    made = true;
                }
            }
            lastSensor = combo->currentIndex();
        }
    }
    // Runs on every path, also after a refusal or a cancel, so the graph always leaves the picking
    // mode.
    endAnalysis(made);
    markDirty();
}

void WidgetGraph::makeAnalysisWindow(int slot, const TelemetryVar* var, const QVector<double>& input,
                                     qint64 shownStart, qint64 shownEnd, double initialValue, double endValue)
{
    QVector<double> values = input;
    const graphstats::Statistics s = graphstats::compute(values);
    AnalysisSlot& entry = analysisSlots[size_t(slot)];
    delete entry.window.data();

    auto* window = new QMainWindow(this);
    window->setWindowTitle(tr("Graph analysis"));
    window->setWindowFlags(window->windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    window->setStyleSheet(QStringLiteral("font: 12px; padding: 5px 5px 5px 5px"));
    auto* central = new QWidget(window);
    auto* grid = new QGridLayout(central);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    const QString unit = var->getUnit();
    grid->addWidget(new QLabel(tr("Sensor name: "), central), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("%1 [%2]").arg(var->getName(), unit), central), 0, 1);
    // Six significant digits followed by the unit, so 1234567 reads 1.23457e+06.
    auto number = [&unit](double v) { return QString::number(v, 'g', 6) + QLatin1Char(' ') + unit; };
    const QString texts[12] = {QString::number(s.count), number(s.maximum), number(s.minimum), number(s.average),
                               number(s.median), number(s.mode), number(s.variance), number(s.deviation),
                               graphstats::timeText(shownStart), number(initialValue),
                               graphstats::timeText(shownEnd), number(endValue)};
    // Counts the rows shown rather than the table index, so the shading alternates properly when
    // statistics are left out: without Maximum, Number of values is shaded, Minimum plain and
    // Average shaded.
    int shownCount = 0;
    for (int i = 0; i < 12; ++i) {
        if (!(statMask & kStatistics[i].bit))
            continue;
        auto* name = new QLabel(tr("%1: ").arg(tr(kStatistics[i].name)), central);
        auto* value = new QLabel(texts[i], central);
        // Named after the fixed row, not the position shown, so value2 is the maximum whichever
        // other boxes are ticked.
        name->setObjectName(QStringLiteral("name%1").arg(kStatistics[i].windowRow));
        value->setObjectName(QStringLiteral("value%1").arg(kStatistics[i].windowRow));
        if (shownCount % 2 == 0) {
            for (QLabel* label : {name, value}) {
                label->setAutoFillBackground(true);
                QPalette pal = label->palette();
                pal.setColor(QPalette::All, QPalette::Window, pal.color(QPalette::AlternateBase));
                label->setPalette(pal);
            }
        }
        ++shownCount;
        grid->addWidget(name, kStatistics[i].windowRow, 0);
        grid->addWidget(value, kStatistics[i].windowRow, 1);
    }
    auto* change = new QPushButton(tr("Change values"), central);
    auto* adjust = new QPushButton(tr("Adjust time"), central);
    // Both buttons carry their slot number as text; the click handlers read it back from the
    // sender, which lets one handler serve all windows.
    change->setWhatsThis(QString::number(slot));
    adjust->setWhatsThis(QString::number(slot));
    connect(change, &QPushButton::clicked, this, &WidgetGraph::changeValuesClicked);
    connect(adjust, &QPushButton::clicked, this, &WidgetGraph::adjustTimeClicked);
    grid->addWidget(change, 14, 0);
    grid->addWidget(adjust, 14, 1);
    window->setCentralWidget(central);
    entry.window = window;
    currentSlot = slot;
    window->show();
}

void WidgetGraph::adjustTimeClicked()
{
    const auto* button = qobject_cast<const QPushButton*>(sender());
    const int slot = button != nullptr ? button->whatsThis().toInt() : -1;
    if (slot < 0 || slot >= slotCount)
        return;
    adjustedSlot = slot;
    // Only switches the mode on; paintAnalysis then draws the slot's interval with edges that can
    // be moved. Closing the window also takes the slot out of the bands painted for visible
    // windows, so it is not drawn twice.
    adjusting = true;
    if (QMainWindow* window = analysisSlots[size_t(slot)].window.data())
        window->close();
    markDirty();
}

void WidgetGraph::changeValuesClicked()
{
    const auto* button = qobject_cast<const QPushButton*>(sender());
    const int slot = button != nullptr ? button->whatsThis().toInt() : -1;
    if (slot < 0 || slot >= slotCount)
        return;
    changedSlot = slot;
    changeValues = true;
    // Closed before the new analysis, so that the slot counts as free and can be taken again even
    // when all the others are in use.
    if (QMainWindow* window = analysisSlots[size_t(slot)].window.data())
        window->close();
    analyse(analysisSlots[size_t(slot)].start, analysisSlots[size_t(slot)].end);
}

// More than painting: while an interval is selected or adjusted, this step also writes its times
// into the slots and sets the cursor. Those times are therefore only as fresh as the last frame.
void WidgetGraph::paintAnalysis(QPainter& painter, int w, int h)
{
    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
    if (shown.isEmpty())
        return;
    const graphmath::Geometry geo = geometryFor(w, h);
    // Left limit for the bands, past the axis columns: with two curves and a column of 60 pixels
    // it is 4 * 60 = 240.
    const int g = analysisLimit(w);
    auto band = [&](int a, int b, const QColor& fill) {
        // A selection drawn leftwards has b smaller than a; normalized() swaps the corners so that
        // the rectangle is still filled.
        painter.fillRect(QRect(QPoint(a, 16), QPoint(b - 1, h - 27)).normalized(), fill);
    };
    auto edge = [&](int x) { painter.drawLine(x, 17, x, h - 25); };
    auto hoverX = [&]() {
        return int(std::lround(geo.plotLeft() + double((externalTime - firstTime) * geo.plotWidth()) / timeWindow));
    };
    const int rec = recordingSlot();
    if (selecting) {
        const int xm = positionOf(markerTime, w);
        painter.setPen(QPen(QColor(200, 100, 100), 3, Qt::SolidLine));
        const QColor fill(150, 100, 100, 200);
        int to = g;
        int from = g;
        if (externalTime == -1) {
            from = xm;
            band(g, xm, fill);
            edge(g);
            edge(xm);
        } else {
            from = xm > g ? xm : g;
            to = hoverX();
            band(from, to, fill);
            edge(from);
            edge(to);
        }
        // Records the interval on each frame while it is drawn. With no free slot the band is
        // still shown, but nothing is stored.
        if (rec >= 0) {
            analysisSlots[size_t(rec)].start = markerTime;
            analysisSlots[size_t(rec)].end = timeAtPosition(to, w);
        }
    }
    painter.setPen(QPen(QColor(200, 100, 100, 150), 3, Qt::SolidLine));
    for (int i = 0; i < slotCount; ++i) {
        const QMainWindow* window = analysisSlots[size_t(i)].window.data();
        if (window == nullptr || !window->isVisible())
            continue;
        const int xs = positionOf(analysisSlots[size_t(i)].start, w);
        const int xe = positionOf(analysisSlots[size_t(i)].end, w);
        const int lo = std::min(xs, xe);
        const int hi = std::max(xs, xe);
        const QColor fill(150, 100, 100, 100);
        // An interval right of the limit gets both edges. One that crosses it is cut there and
        // keeps only its right edge: with the limit at 240, an interval from 200 to 300 is filled
        // from 240 to 300. One wholly to the left is not drawn.
        if (lo > g) {
            band(xs, xe, fill);
            edge(xs);
            edge(xe);
        } else if (lo <= g && g <= hi) {
            band(g, hi, fill);
            edge(hi);
        }
    }
    if (adjusting && !picking && adjustedSlot < slotCount) {
        timestampOverride = false;
        AnalysisSlot& slot = analysisSlots[size_t(adjustedSlot)];
        const int xs = positionOf(slot.start, w);
        const int xe = positionOf(slot.end, w);
        // The edge pixels are taken from the slot once per adjustment. Afterwards the flow is
        // reversed and the slot's times come from the pixels, so taking them again on each frame
        // would discard a moved edge.
        if (freshAdjustment) {
            leftEdge = xs;
            rightEdge = xe;
            freshAdjustment = false;
        }
        painter.setPen(QPen(QColor(200, 100, 100), 3, Qt::SolidLine));
        const QColor fill(150, 100, 100, 200);
        const int lo = std::min(xs, xe);
        const int hi = std::max(xs, xe);
        if (lo > g) {
            band(xs, xe, fill);
            edge(xs);
            edge(xe);
        } else if (g <= hi) {
            band(g, hi, fill);
            edge(hi);
        }
        const int xh = hoverX();
        // An edge is held within 14 pixels on either side, so one at 300 answers from 286 to 314.
        // A drag keeps hold beyond that distance, when the pointer runs ahead of the edge.
        // markerTime takes the opposite end, the one that stays put.
        if (leftDrag || std::abs(xh - xs) <= 14) {
            setCursor(Qt::SizeHorCursor);
            leftHover = true;
            slot.start = timeAtPosition(leftEdge, w);
            markerTime = qint32(slot.end);
        } else {
            setCursor(Qt::ArrowCursor);
        }
        if (rightDrag || std::abs(xh - xe) <= 14) {
            setCursor(Qt::SizeHorCursor);
            rightHover = true;
            slot.end = timeAtPosition(rightEdge, w);
            // The cursor is put back here only when the left edge is not held; otherwise this
            // second test would undo the resize cursor set just above.
            markerTime = qint32(slot.start);
        } else if (!leftHover) {
            setCursor(Qt::ArrowCursor);
        }
    }
}
