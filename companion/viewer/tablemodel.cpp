/*
 * Samples telemetry variables on an even time grid, serves the result to a view and writes it to
 * CSV or XLSX. The filling is done one column at a time by addItemsPrivate, which appends rows
 * when a variable reaches past the last one. A row maps column numbers to values, so a column
 * number must mean the same variable in the rows, in titles and in the caller's list. A missing
 * key and a NaN both come out as an empty cell. New settings rebuild the table, while new data
 * only extends each column below its last filled row.
 */
#include "tablemodel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTime>

#include <xlsxwriter.h>

#include <cmath>
#include <cstdio>

namespace {

// One CSV field: quoted (with doubled quotes) when it holds the separator, a quote or a
// line break, so a title cannot shift the columns.
QByteArray csvField(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.contains(';') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r')) {
        // Inner quotes are doubled before the outer pair is added; the other way round the outer
        // pair would be doubled too. A title Speed "A" becomes "Speed ""A""".
        bytes.replace("\"", "\"\"");
        bytes = '"' + bytes + '"';
    }
    return bytes;
}

// An export's progress dialog. Once shown, each update handles the window's events and may
// repaint the bar, which costs far more than a row (on a desktop, a round trip to the display
// for every row); so it is brought up to date every 40 ms, not for every row. A cancel is seen
// at the next update.
class ExportProgress
{
public:
    ExportProgress(const QString& label, const QString& cancel, int rows) : dialog(label, cancel, 0, rows)
    {
        // A modal dialog handles pending events inside setValue, and that is how a click on Cancel
        // gets through while the export loop holds the thread.
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setValue(0);
        sinceUpdate.start();
    }

    // False once the export is cancelled.
    bool at(int row)
    {
        if (sinceUpdate.hasExpired(40)) {
            dialog.setValue(row);
            sinceUpdate.restart();
        }
        return !dialog.wasCanceled();
    }

    void done() { dialog.setValue(dialog.maximum()); }

private:
    QProgressDialog dialog;
    QElapsedTimer sinceUpdate;
};

}  // namespace

DataTableModel::DataTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int DataTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows.size());
}

int DataTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(titles.size());
}

QString DataTableModel::timeText(qint64 ms)
{
    // The last time with a text is 86399999 ms, "23:59:59.999"; 3723004 ms gives "1:02:03.004" in
    // the untranslated format.
    if (ms < 0 || ms >= 86400000)
        return QString();
    return QTime::fromMSecsSinceStartOfDay(int(ms)).toString(tr("H:mm:ss.zzz"));
}

QString DataTableModel::valueText(double value)
{
    // QString::number ignores the locale, so the decimal sign is a dot everywhere: 3.14159 gives
    // "3.14".
    return QString::number(value, 'f', 2);
}

QVariant DataTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows.size() || index.column() >= titles.size())
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::DisplayRole) {
        const auto& values = rows[index.row()].values;
        auto it = values.constFind(index.column());
        if (it != values.constEnd() && !std::isnan(*it))
            return valueText(*it);
    }
    return {};
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < titles.size() ? QVariant(titles[section]) : QVariant();
    return section >= 0 && section < rows.size() ? QVariant(timeText(rows[section].time)) : QVariant();
}

Qt::ItemFlags DataTableModel::flags(const QModelIndex& index) const
{
    return QAbstractTableModel::flags(index);
}

TelemetryVar::Method DataTableModel::method() const
{
    // Interpolation wins over validOnly, which counts only when interpolation is off.
    if (interpolate)
        return TelemetryVar::Linear;
    return validOnly ? TelemetryVar::HoldWithGaps : TelemetryVar::Hold;
}

// Samples var into one column from startRow downwards and returns whether rows were appended. The
// column may be at most titles.size(), which adds a title; a smaller one overwrites its title.
// Rows that exist already get the value added under this column and keep their time, and rows past
// the end are created holding this column alone.
bool DataTableModel::addItemsPrivate(const TelemetryVar* var, int column, TelemetryVar::Method m, int startRow)
{
    const QString title = QStringLiteral("%1 [%2]").arg(var->getName(), var->getUnit());
    if (column == titles.size())
        titles.append(title);
    else
        titles[column] = title;
    qint64 t;
    // Zero is tested first, so an empty table never gets as far as rows.last().
    if (startRow == 0)
        t = period;
    else if (startRow == rows.size())
        t = rows.last().time + period;
    else
        t = rows[startRow].time;
    int position = 0;
    bool added = false;
    const qint64 end = var->getMaxTime();
    // The end is exclusive: with a period of 100 and a maximum time of 350 the rows are 100, 200
    // and 300, with a maximum of 300 only 100 and 200.
    for (int r = startRow; t < end; ++r, t += period) {
        const double value = var->getDoubleAtMs(t, m, &position);
        if (r < rows.size()) {
            // A NaN is stored like any other value. The key then marks the row as sampled, which
            // updateSensor relies on to find where the column ends.
            rows[r].values.insert(column, value);
            const QModelIndex cell = index(r, column);
            emit dataChanged(cell, cell);
        } else {
            beginInsertRows(QModelIndex(), r, r);
            TableItem item;
            item.time = t;
            item.values.insert(column, value);
            rows.append(item);
            endInsertRows();
            added = true;
        }
    }
    return added;
}

void DataTableModel::addSensor(const TelemetryVar* var)
{
    // addItemsPrivate extends titles without a column signal, so it is the reset that tells a view
    // about the new column.
    beginResetModel();
    addItemsPrivate(var, int(titles.size()), method(), 0);
    endResetModel();
}

bool DataTableModel::resetSensors(const QList<const TelemetryVar*>& vars)
{
    beginResetModel();
    ++resets;
    // With titles empty, each variable i meets column == titles.size() and is appended, so the
    // columns follow the order of vars.
    titles.clear();
    rows.clear();
    for (int i = 0; i < vars.size(); ++i)
        addItemsPrivate(vars[i], i, method(), 0);
    endResetModel();
    return true;
}

void DataTableModel::clear()
{
    beginResetModel();
    titles.clear();
    rows.clear();
    endResetModel();
}

bool DataTableModel::updateSensor(const TelemetryVar* var, int column)
{
    int start = 0;
    // Looks from the bottom for the last row holding this column and goes on below it; a column
    // with no value starts at row 0. If column 0 has just added rows 5 and 6, column 1 still ends
    // at row 4, starts at row 5 and fills those two before adding any of its own.
    for (int r = int(rows.size()) - 1; r >= 0; --r) {
        if (rows[r].values.contains(column)) {
            start = r + 1;
            break;
        }
    }
    return addItemsPrivate(var, column, method(), start);
}

bool DataTableModel::updateSensors(const QList<const TelemetryVar*>& vars)
{
    bool added = false;
    // The call stands left of the || on purpose: with added first, the columns after the first one
    // that grew would be skipped.
    for (int i = 0; i < vars.size(); ++i)
        added = updateSensor(vars[i], i) || added;
    return added;
}

void DataTableModel::setSamplingPeriod(int newPeriod, bool newInterpolate, bool newValidOnly,
                                       const QList<const TelemetryVar*>& vars)
{
    // Unchanged settings must not cost a rebuild, as the widget calls this whenever an edit of the
    // period ends.
    if (newPeriod == period && newInterpolate == interpolate && newValidOnly == validOnly)
        return;
    period = newPeriod;
    interpolate = newInterpolate;
    validOnly = newValidOnly;
    resetSensors(vars);
}

QByteArray DataTableModel::csvTitleLine() const
{
    QByteArray line = csvField(tr("Time")) + ';';
    for (int c = 0; c < titles.size(); ++c) {
        if (c > 0)
            line += ';';
        line += csvField(titles[c]);
    }
    return line + '\n';
}

QByteArray DataTableModel::csvLine(int row) const
{
    const TableItem& item = rows[row];
    QByteArray line = timeText(item.time).toUtf8();
    for (int c = 0; c < titles.size(); ++c) {
        // The separator is written for an empty cell too, which keeps the columns aligned: a row
        // at 100 ms with 5 in the second of two columns gives 0:00:00.100;;5.00.
        line += ';';
        auto it = item.values.constFind(c);
        if (it != item.values.constEnd() && !std::isnan(*it))
            line += valueText(*it).toUtf8();
    }
    return line + '\n';
}

bool DataTableModel::exportCSV(const QString& path)
{
    // Written beside the target and renamed over it only when complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    ExportProgress progress(tr("Exporting to CSV file..."), tr("Cancel"), int(rows.size()));
    bool ok = file.write(csvTitleLine()) >= 0;
    for (int n = 0; ok && n < rows.size(); ++n) {
        if (!progress.at(n)) {
            ok = false;
            break;
        }
        const QByteArray line = csvLine(n);
        // A short write counts as a failure, as on a full disk.
        ok = file.write(line) == line.size();
    }
    progress.done();
    if (!ok) {
        // A cancel and a failed write both end here and return false, with an earlier file at path
        // left as it was.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool DataTableModel::exportExcel(const QString& path)
{
    ExportProgress progress(tr("Exporting to Excel file..."), tr("Cancel"), int(rows.size()));

    // The workbook is written beside the target and renamed over it when complete.
    const QFileInfo target(path);
    QString temporary;
    {
        // Only the unique name is wanted: the probe removes its file at the end of the block, and
        // the workbook is then created under that name. The target's own directory is used so that
        // the later rename stays within one file system.
        QTemporaryFile probe(target.absoluteDir().filePath(QStringLiteral(".xlsx-XXXXXX")));
        if (!probe.open())
            return false;
        temporary = probe.fileName();
    }
    const QByteArray temporaryName = QFile::encodeName(temporary);
    // Rows go to the sheet's file as they are written (they come in order) instead of a cell
    // at a time into memory: a table of a hundred thousand rows made a million small
    // allocations, which a process's first export paid in fresh memory.
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(temporaryName.constData(), &options);
    if (workbook == nullptr)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format* timeFormat = workbook_add_format(workbook);
    // The bracketed hour does not wrap at a day: 90000000 ms is stored as about 1.0417 and shown
    // as 25:00:00.000, where the CSV has an empty time.
    format_set_num_format(timeFormat, "[h]:mm:ss.000");

    // The titles go first because a row can't be revisited in constant memory mode. They take
    // sheet row 0 and the time takes column 0, so table row n and column c land at n + 1 and c +
    // 1.
    worksheet_write_string(sheet, 0, 0, tr("Time").toUtf8().constData(), bold);
    for (int c = 0; c < titles.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c + 1), titles[c].toUtf8().constData(), bold);
    bool cancelled = false;
    for (int n = 0; n < rows.size(); ++n) {
        if (!progress.at(n)) {
            cancelled = true;
            break;
        }
        const TableItem& item = rows[n];
        const lxw_row_t s = lxw_row_t(n + 1);
        // The time of day as a fraction of a day: a spreadsheet time.
        worksheet_write_number(sheet, s, 0, double(item.time) / 86400000.0, timeFormat);
        for (auto it = item.values.constBegin(); it != item.values.constEnd(); ++it) {
            // Cells get the full double, not the two decimals of valueText; a NaN is left out and
            // its cell stays blank.
            if (!std::isnan(it.value()))
                worksheet_write_number(sheet, s, lxw_col_t(it.key() + 1), it.value(), nullptr);
        }
    }
    progress.done();
    // Closing also frees the workbook with its sheet and formats, so it is done after a cancel as
    // well, and the file it leaves is then removed.
    const lxw_error result = workbook_close(workbook);
    if (cancelled || result != LXW_NO_ERROR) {
        QFile::remove(temporary);
        return false;
    }
    if (std::rename(temporaryName.constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}
