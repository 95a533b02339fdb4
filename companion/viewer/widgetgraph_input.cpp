// Mouse, wheel, drop and context-menu handling of the time graph.
#include "widgetgraph.h"

#include "shell/widgetmanager.h"
#include "widgetgraphexport.h"
#include "widgetgraphproperties.h"

#include <QAction>
#include <QApplication>
#include <QDataStream>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

namespace {

// Halves go away from zero, as std::lround has it: 10.5 becomes 11 and -10.5 becomes -11. Press,
// move and release share this conversion, so their pixel positions can be compared exactly.
QPoint rounded(const QPointF& p)
{
    return QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
}

}  // namespace

// Sets up what the move and release handlers continue from: pressPos for dragging, dragStart for
// telling a click from a drag, axisDrag for the axis column that was hit and markerTime for the
// start of a selection. With no curves shown none of these change.
void WidgetGraph::mousePressEvent(QMouseEvent* event)
{
    if (manager != nullptr)
        manager->setActive(this);
    if (shown.isEmpty()) {
        event->accept();
        return;
    }
    const QPoint pos = rounded(event->position());
    pressPos = pos;
    const int n = int(shown.size());
    // buttons() is the held state while button() is the one that caused this event, so pressing
    // another button with the middle one still down also sets markerTime anew.
    if ((event->buttons() & Qt::MiddleButton) || (picking && event->button() == Qt::LeftButton)) {
        const int x = std::clamp(pos.x(), axisColumn * n, width());
        markerTime = qint32(timeAtPosition(x, width()));
    }
    // For buttons other than the left one the point (-1, -1) makes the tests for greater than 0 in
    // mouseReleaseEvent fail, so no click is reported.
    dragStart = event->button() == Qt::LeftButton ? pos : QPoint(-1, -1);
    // -1 means that no axis was hit; a left drag then moves the time range instead of a value
    // range.
    axisDrag = -1;
    const int h = height();
    if (pos.y() > 16 && pos.y() < h - 25) {
        for (int i = 0; i < n; ++i) {
            const int left = legendColumn + axisColumn * i;
            // Both bounds are exclusive, which leaves a dead strip between neighbouring columns. A
            // column starting at 100 and 50 wide would take x from 105 to 145.
            if (left + 4 < pos.x() && pos.x() < left + axisColumn - 4) {
                axisDrag = i;
                break;
            }
        }
    }
    markDirty();
}

// Handles a move in stages: selecting a time span, dragging an edge while adjusting, then panning
// time or values. A pan returns early, so message tooltips and hover times are worked out for the
// other moves.
void WidgetGraph::mouseMoveEvent(QMouseEvent* event)
{
    if (shown.isEmpty()) {
        event->accept();
        return;
    }
    const QPoint pos = rounded(event->position());
    const Qt::MouseButtons held = event->buttons();
    const int h = height();
    const graphmath::Geometry g = geometryFor(width(), h);
    if ((held & Qt::MiddleButton) || (picking && (held & Qt::LeftButton))) {
        selecting = true;
        setCursor(Qt::SplitHCursor);
        timestampOverride = false;
        // Starting a middle-button selection ends the adjusting of edges, so the branch below no
        // longer moves them.
        if (adjusting && (held & Qt::MiddleButton))
            adjusting = false;
    }
    if (adjusting) {
        // Without the left button the hover flags are dropped along with the drag flags. While it
        // is held, the drag flag keeps the same edge attached even if its hover flag goes away;
        // the left edge is tested first and wins if both apply.
        if (!(held & Qt::LeftButton)) {
            leftHover = rightHover = leftDrag = rightDrag = false;
        } else if (leftHover || leftDrag) {
            leftDrag = true;
            leftEdge = pos.x();
        } else if (rightHover || rightDrag) {
            rightDrag = true;
            rightEdge = pos.x();
        }
    }
    bool acted = false;
    if ((held & Qt::LeftButton) && !picking && !adjusting) {
        acted = true;
        if (axisDrag < 0) {
            // The pixel distance becomes a share of the visible time. Moving 50 pixels right on a
            // plot 500 wide with a window of 30000 ms takes firstTime back by 3000 ms, so the
            // curve follows the pointer.
            firstTime -= std::llround(double(pos.x() - pressPos.x()) / g.plotWidth() * timeWindow);
            // Each step is measured from the previous event, as firstTime already contains the
            // earlier ones. Keeping the first press position would count the distance again and
            // again.
            pressPos = pos;
            checkStickToEnd();
            redraw();
        } else {
            // axisDrag was an index at the time of the press, so it is checked against the present
            // size before it is used.
            if (!axesLock && axisDrag < shown.size()) {
                const TelemetryVar* var = shown.at(axisDrag);
                TelemetryProperties* record = findRecord(TelemetrySimplePair(var->getSensorID(), var->getParam()));
                if (record != nullptr && !record->locked) {
                    const double dy = pos.y() - pressPos.y();
                    if (!record->autoRange) {
                        // Both limits move by the same amount, so the span stays. With h = 441, a
                        // drag of 40 pixels down on a range of 0 to 100 gives d = 40 / 400 * 100 =
                        // 10 and a range of 10 to 110, which moves the curve down.
                        const double d = dy / (h - 41) * (record->rangeMax - record->rangeMin);
                        record->rangeMin += d;
                        record->rangeMax += d;
                    } else {
                        // An automatic range takes its limits from the data, so the shift is kept
                        // in valueOffset instead. paintChart adds that offset to the height of a
                        // value, hence the minus sign for a downward drag.
                        record->valueOffset -= dy / (h - 41) * (var->getMaxDouble() - var->getMinDouble());
                    }
                    redraw();
                }
            }
            // Updated even when the record is locked or missing, so movement made meanwhile is not
            // applied in one jump later.
            pressPos = pos;
        }
    }
    if (acted)
        return;

    const TelemetryDataPackage* pkg = package();
    if (showMessages && pkg != nullptr) {
        const int iconY = h - 41 - helpIcon.height();
        const int hw = helpIcon.width();
        const int hh = helpIcon.height();
        bool hit = false;
        const auto& messages = pkg->getConstMessages();
        // Searched from the back because paintMessages draws in list order: where icons overlap,
        // the later one lies on top and is the one found here.
        for (int i = int(messages.size()) - 1; i >= 0; --i) {
            const TelemetryMessage& m = messages.at(i);
            if (m.getTimestamp() < firstTime || m.getTimestamp() > firstTime + timeWindow)
                continue;
            // The product is formed in 64 bits: 1000 pixels times an offset of several days in
            // milliseconds exceeds 32 bits.
            const long mx = std::lround(double(qint64(g.plotWidth()) * (m.getTimestamp() - firstTime)) / timeWindow +
                                        g.plotLeft());
            if (mx - hw / 2 <= pos.x() && pos.x() <= mx + hw / 2 && iconY <= pos.y() && pos.y() <= iconY + hh) {
                hit = true;
                // Remembering the message's time keeps the tooltip from being shown again with
                // every small move over the same icon. Leaving the icons resets it to 0, so coming
                // back shows the text again.
                if (m.getTimestamp() != lastTooltipTime) {
                    QToolTip::showText(event->globalPosition().toPoint(), m.getMessage(), window(),
                                       QRect(int(mx) - hw / 2, iconY, hw, hh), 5000);
                    lastTooltipTime = m.getTimestamp();
                }
                break;
            }
        }
        if (!hit)
            lastTooltipTime = 0;
    }
    if (!timestampOverride) {
        if (pos.x() >= g.plotLeft() && pos.y() > 15 && pos.y() < h - 24) {
            const qint64 t = std::llround(g.timeAt(pos.x()));
            // Moves of 100 ms or less from the last reported time are not signalled, which limits
            // the signals on a closely zoomed plot.
            if (std::llabs(t - lastHoverTime) > 100) {
                lastHoverTime = t;
                emit mouseOverTimestamp(long(t), false);
            }
        } else if (lastHoverTime != -1) {
            // Leaving the plot is reported once as time -1; lastHoverTime then holds -1 as well
            // and stops repeats.
            emit mouseOverTimestamp(-1, false);
            lastHoverTime = -1;
        }
    }
}

// Finishes what press and move began: it runs the analysis for a selection or a changed edge, then
// reports a left click in the plot with the second signal argument true. Hover signals pass false
// there.
void WidgetGraph::mouseReleaseEvent(QMouseEvent* event)
{
    if (shown.isEmpty()) {
        event->accept();
        return;
    }
    const QPoint pos = rounded(event->position());
    const bool edgeRelease = adjusting && event->button() == Qt::LeftButton && (leftHover || rightHover);
    if (selecting || edgeRelease || changeValues) {
        const int x = std::max(pos.x(), analysisLimit(width()));
        // With changeValues set, the span comes from the slot numbered changedSlot and the pointer
        // position is not used; otherwise it runs from markerTime to the release position, held at
        // or right of analysisLimit.
        analyse(changeValues ? analysisSlots[size_t(changedSlot)].start : markerTime,
                changeValues ? analysisSlots[size_t(changedSlot)].end : timeAtPosition(x, width()));
    }
    if (axisDrag >= 0)
        return;
    const int h = height();
    const graphmath::Geometry g = geometryFor(width(), h);
    // A click may wander by 3 pixels counted across plus down: 2 and 1 still count, 2 and 2 do
    // not. dragStart is used because pressPos moves along while panning.
    if (dragStart.x() > 0 && dragStart.y() > 0
        && std::abs(pos.x() - dragStart.x()) + std::abs(pos.y() - dragStart.y()) <= 3 && !logging
        && dragStart.x() >= g.plotLeft() && dragStart.y() > 15 && dragStart.y() < h - 24) {
        emit mouseOverTimestamp(long(g.timeAt(dragStart.x())), true);
    }
}

void WidgetGraph::wheelEvent(QWheelEvent* event)
{
    if (shown.isEmpty()) {
        event->accept();
        return;
    }
    if (manager != nullptr)
        manager->setActive(this);
    event->accept();
    // Fine-grained wheels send small deltas, so they are summed until 120 is reached: eight events
    // of 15 make one step. The sum then returns to 0, so a single event of 240 is also one step.
    wheelSum += event->angleDelta().y();
    if (std::abs(wheelSum) <= 119)
        return;
    const bool zoomIn = wheelSum > 0;
    wheelSum = 0;
    const QPointF pos = event->position();
    const int h = height();
    const graphmath::Geometry g = geometryFor(width(), h);
    if (pos.y() > 16 && pos.y() < h - 25 && pos.x() < g.plotLeft()) {
        for (int i = 0; i < shown.size(); ++i) {
            const int left = legendColumn + axisColumn * i;
            if (!(left + 5 <= pos.x() && pos.x() <= left + axisColumn - 5) || axesLock)
                continue;
            const TelemetryVar* var = shown.at(i);
            TelemetryProperties* r = findRecord(TelemetrySimplePair(var->getSensorID(), var->getParam()));
            if (r == nullptr || r->locked)
                continue;
            // Zooming an automatic axis turns it into a manual one without a visible jump. The
            // offset is moved into the limits: data from 0 to 100 with an offset of 10 becomes the
            // range -10 to 90 with offset 0.
            if (r->autoRange) {
                r->autoRange = false;
                r->rangeMin = var->getMinDouble() - r->valueOffset;
                r->rangeMax = var->getMaxDouble() - r->valueOffset;
                r->valueOffset = 0;
            }
            const double range = r->rangeMax - r->rangeMin;
            const double s = (h - 41) / range * 0.99;
            // c is the value at the pointer's height, the fixed point of the zoom. For a range
            // below 0.01 the middle is taken instead, which avoids relying on a scale divided by
            // almost nothing.
            const double c = range < 0.01 ? (r->rangeMin + r->rangeMax) / 2 : ((h - 25) - pos.y()) / s + r->rangeMin;
            const double factor = zoomIn ? 1 / 1.5 : 1.5;
            // With limits 0 and 100 and c = 40, zooming in gives 40 - 40 / 1.5 = 13.3 and 40 + 60
            // / 1.5 = 80, so 40 stays at its height.
            r->rangeMin = (r->rangeMin - c) * factor + c;
            r->rangeMax = (r->rangeMax - c) * factor + c;
            r->valueOffset = 0;
            redraw();
        }
        // Returns even if no column was hit or the axes are locked, so turning the wheel beside
        // the axes does not zoom time.
        return;
    }
    const double rel = (pos.x() - g.plotLeft()) / g.plotWidth() * timeWindow;
    // The window stays above 100 ms and below 604800000 ms, which is seven days; a step that would
    // pass a limit is left out.
    if (zoomIn && timeWindow / 1.5 > 100) {
        timeWindow /= 1.5;
        // Keeps the time under the pointer in place. With a window of 30000 and rel = 15000 the
        // window becomes 20000 and firstTime grows by 5000; the pointer is then 10000 into the
        // window, again at 15000. Zooming out uses rel * 0.5 for the same reason.
        firstTime += std::llround(rel / 1.5 * 0.5);
    } else if (!zoomIn && timeWindow * 1.5 < 604800000.0) {
        firstTime -= std::llround(rel * 0.5);
        timeWindow *= 1.5;
    }
    checkStickToEnd();
    redraw();
}

void WidgetGraph::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
}

void WidgetGraph::keyReleaseEvent(QKeyEvent* event)
{
    QWidget::keyReleaseEvent(event);
}

void WidgetGraph::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(QLatin1String(kSensorMime)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void WidgetGraph::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(QLatin1String(kSensorMime)))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Expects a qint32 sensor id followed by a qint8 parameter, in QDataStream's format. Data that is
// too short, or an id or parameter not found in the package, adds no curve, yet the drop is still
// accepted and the graph becomes active.
void WidgetGraph::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(QLatin1String(kSensorMime))) {
        event->ignore();
        return;
    }
    QByteArray bytes = event->mimeData()->data(QLatin1String(kSensorMime));
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    qint32 id = 0;
    qint8 param = 0;
    stream >> id >> param;
    if (stream.status() == QDataStream::Ok) {
        if (const TelemetryDataPackage* pkg = package()) {
            if (const TelemetrySensor* sensor = pkg->getConstSensor(uint32_t(id))) {
                // The cast to quint8 restores parameters above 127, which a qint8 holds as
                // negative: 200 arrives as -56 and becomes 200 again.
                if (const TelemetryVar* var = sensor->getConstVar(int(quint8(param))))
                    addVariable(var);
            }
        }
    }
    if (manager != nullptr)
        manager->setActive(this);
    event->acceptProposedAction();
}

// Gives the curve index the menu stored in the triggering action, or -2 when the caller is not a
// QAction. Outside a slot call there is no sender.
int WidgetGraph::actionIndex() const
{
    const auto* action = qobject_cast<const QAction*>(sender());
    return action != nullptr ? action->data().toInt() : -2;
}

void WidgetGraph::removeSensor()
{
    const auto* action = qobject_cast<const QAction*>(sender());
    // Tested here rather than through actionIndex, whose -2 would be negative and so would clear
    // the whole graph below.
    if (action == nullptr)
        return;
    const int index = action->data().toInt();
    if (index < 0) {
        shown.clear();
        properties.clear();
    } else if (index < shown.size()) {
        const TelemetryVar* var = shown.at(index);
        properties.removeAll(TelemetryProperties(TelemetrySimplePair(var->getSensorID(), var->getParam())));
        shown.removeAt(index);
    }
    markDirty();
}

void WidgetGraph::sensorProperties()
{
    const int index = actionIndex();
    if (index < 0 || index >= shown.size())
        return;
    const TelemetryVar* var = shown.at(index);
    TelemetryProperties copy = recordFor(var);
    // The stored limits play no part while the range is automatic, so the dialog's copy gets the
    // present data limits as a starting point.
    if (copy.autoRange) {
        copy.rangeMin = var->getMinDouble();
        copy.rangeMax = var->getMaxDouble();
    }
    // One window is created and then reused for whichever curve is chosen, so the signals are
    // connected once and a change is not delivered twice.
    if (propertiesWindow == nullptr) {
        propertiesWindow = new WidgetGraphProperties(copy, var->getName(), window());
        connect(propertiesWindow, &WidgetGraphProperties::propertiesChanged, this, &WidgetGraph::updateProperties);
        connect(propertiesWindow, &QDialog::finished, this, &WidgetGraph::unlockAxes);
        propertiesWindow->show();
    } else {
        propertiesWindow->setProperties(copy, var->getName());
        propertiesWindow->show();
        propertiesWindow->raise();
        propertiesWindow->activateWindow();
    }
    // Blocks axis dragging and axis zooming while the window is open, so the mouse cannot change
    // ranges the dialog is showing. The dialog's finished signal leads to unlockAxes.
    axesLock = true;
}

void WidgetGraph::toggleAutoRange()
{
    const int index = actionIndex();
    if (index >= 0 && index < shown.size()) {
        const TelemetryVar* var = shown.at(index);
        if (TelemetryProperties* r = findRecord(TelemetrySimplePair(var->getSensorID(), var->getParam()))) {
            const bool wasAuto = r->autoRange;
            r->autoRange = !r->autoRange;
            // Turning automatic off brings back the earlier manual limits, unless they are less
            // than 0.1 apart; then the data limits are taken so that the axis has a usable span.
            if (wasAuto && r->rangeMax - r->rangeMin < 0.1) {
                r->rangeMax = var->getMaxDouble();
                r->rangeMin = var->getMinDouble();
            }
            r->valueOffset = 0;
        }
    }
    markDirty();
}

void WidgetGraph::exportBitmap()
{
    auto* dialog = new WidgetGraphExport(this, window());
    dialog->exec();
}

// Builds the menu anew each time, so check marks, message count and curve list match the present
// state. The menu lives on the stack and exec blocks, so its actions still exist while the slots
// they trigger ask for sender().
void WidgetGraph::customMenuRequested(QPoint pos)
{
    const TelemetryDataPackage* pkg = package();
    QMenu menu(tr("Visualization menu"), this);
    QAction* messages = menu.addAction(tr("Show alarms (%1 items)").arg(pkg != nullptr ? pkg->getConstMessages().size() : 0));
    messages->setCheckable(true);
    messages->setChecked(showMessages);
    connect(messages, &QAction::triggered, this, &WidgetGraph::setShowMessages);
    QAction* grid = menu.addAction(tr("Show time grid"));
    grid->setCheckable(true);
    grid->setChecked(showGrid);
    connect(grid, &QAction::triggered, this, &WidgetGraph::setShowGrid);
    connect(menu.addAction(tr("Reset timeline")), &QAction::triggered, this, &WidgetGraph::resetTimeline);
    connect(menu.addAction(tr("Export image...")), &QAction::triggered, this, &WidgetGraph::exportBitmap);
    QMenu* themes = menu.addMenu(tr("Theme"));
    const QString names[3] = {tr("White"), tr("Black"), tr("Gray")};
    for (int t = 0; t < 3; ++t) {
        QAction* action = themes->addAction(names[t]);
        action->setCheckable(true);
        action->setChecked(themeNumber == t);
        connect(action, &QAction::triggered, this, [this, t] {
            setTheme(t);
            // The OpenGL clear colour can be set just while the context is current, so the flag
            // leaves that to the next paintGL.
            backgroundChanged = true;
            // The curves are rebuilt from their stored defaults or the new palette; this
            // does not depend on which widget of the workspace is active.
            const QList<const TelemetryVar*> previous = shown;
            shown.clear();
            for (const TelemetryVar* var : previous)
                addVariable(var);
            redraw();
        });
    }
    menu.addSeparator();
    const QIcon stop = style()->standardIcon(QStyle::SP_BrowserStop);
    for (int i = 0; i < shown.size(); ++i) {
        const TelemetryVar* var = shown.at(i);
        QPixmap swatch(16, 16);
        swatch.fill(recordFor(var).color);
        QMenu* sub = menu.addMenu(QIcon(swatch), var->getName());
        QAction* props = sub->addAction(tr("Properties..."));
        // The curve's place in the list travels as action data; the slots check it against the
        // size of the list before use.
        props->setData(i);
        connect(props, &QAction::triggered, this, &WidgetGraph::sensorProperties);
        QAction* autoZoom = sub->addAction(tr("Auto zoom"));
        autoZoom->setCheckable(true);
        autoZoom->setChecked(recordFor(var).autoRange);
        autoZoom->setData(i);
        connect(autoZoom, &QAction::triggered, this, &WidgetGraph::toggleAutoRange);
        QAction* remove = sub->addAction(stop, tr("Remove"));
        remove->setData(i);
        connect(remove, &QAction::triggered, this, &WidgetGraph::removeSensor);
    }
    QAction* removeAll = menu.addAction(stop, tr("Remove all"));
    // A negative index makes removeSensor clear the whole list and its records.
    removeAll->setData(-1);
    connect(removeAll, &QAction::triggered, this, &WidgetGraph::removeSensor);
    menu.exec(mapToGlobal(pos));
}
