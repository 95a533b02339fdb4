/*
 * Shows the logs on a transmitter volume as a filtered tree and lets the user choose the library
 * model for each log. The source model turns folder and file names into dates and times, and reads
 * a model name from a log's first line. That model is held as a position in libraryModels, and the
 * same number travels as edit value and combo box data between model and delegate. The filter and
 * the sort work on raw file names, since the displayed text is localised. assemble() joins the
 * parts and sets the root path before the filter needs it.
 */
#include "transmitter/transmitterlogs.h"

#include "shell/config.h"
#include "updates/datetime.h"

#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

TransmitterLogsModel::TransmitterLogsModel(QObject* parent)
    : CheckableFileSystemModel(parent), logIcon(QStringLiteral(":/Icons/Program/Resources/chart16x16.png"))
{
    // Files that fail the name filter are hidden; with the default setting they would stay in the
    // tree, greyed out.
    setNameFilterDisables(false);
    setNameFilters({QStringLiteral("*.log")});
    libraryModels = Config::getDatabase()->getModels();
    connect(this, &QAbstractItemModel::rowsInserted, this, &TransmitterLogsModel::newModelRows);
}

int TransmitterLogsModel::columnCount(const QModelIndex&) const { return 3; }

bool TransmitterLogsModel::isLogFile(const QModelIndex& index) const { return index.isValid() && !isDir(index); }

// Forgets the cached model position of the inserted log rows, so that resolveModel() reads the
// file anew. A choice made in the combo box sits in the same hash and is dropped with it.
void TransmitterLogsModel::newModelRows(const QModelIndex& parent, int firstRow, int lastRow)
{
    // Rows that come back under a path seen before (a refreshed folder) read their file again.
    for (int row = firstRow; row <= lastRow; ++row) {
        const QModelIndex column2 = index(row, 2, parent);
        if (column2.isValid() && !isDir(column2))
            logModels.remove(filePath(column2));
    }
}

QVariant TransmitterLogsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (section == 0)
            return tr("Date");
        if (section == 2)
            return tr("Model");
    }
    return CheckableFileSystemModel::headerData(section, orientation, role);
}

// Accepts an index of any column, since it moves to column 0 first. A log "14-05-09.log" in the
// folder "20240131" gives 31 January 2024, 14:05:09.
QDateTime TransmitterLogsModel::logDateTime(const QModelIndex& index) const
{
    const QModelIndex file = index.siblingAtColumn(0);
    const QDate date = data(file.parent(), DateTimeRole).toDate();
    const QTime time = data(file, DateTimeRole).toTime();
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time);
}

// Asks the library for a log with the same recording time and remembers the answer, found or not,
// under the time in milliseconds. Entries are not removed again, so an answer holds for the life
// of this model.
bool TransmitterLogsModel::isStored(const QModelIndex& column0) const
{
    QDateTime when = logDateTime(column0);
    if (!when.isValid()) {
        qDebug() << "Unexpected log datetime.";
        // Names that give no date or time fall back to the file's modification time, which then
        // also serves as the cache key.
        when = fileInfo(column0).lastModified();
    }
    if (!when.isValid())
        return false;
    const qint64 key = when.toMSecsSinceEpoch();
    const auto cached = storedCache.constFind(key);
    if (cached != storedCache.constEnd())
        return *cached;
    const bool stored = !Config::getDatabase()->findLog(when).isEmpty();
    storedCache.insert(key, stored);
    return stored;
}

// Column 0 decides whether a log can be ticked, column 2 whether its model can be edited.
// TransmitterLogsView::drawRow() reads both flags before it opens a combo box, so a change here
// also changes which rows get one.
Qt::ItemFlags TransmitterLogsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = CheckableFileSystemModel::flags(index);
    if (!isLogFile(index))
        return result;
    if (index.column() == 2)
        return result | Qt::ItemIsEditable;
    // The size is tested first, so an empty file loses its check box without a database query.
    if (index.column() == 0 && (size(index) == 0 || isStored(index)))
        result &= ~Qt::ItemIsUserCheckable;
    return result;
}

// Returns -1 for folders. Otherwise it reads the log's model name once and looks it up in
// libraryModels, adding an entry when there is none. Positions stay valid because entries are only
// appended or replaced in place; removing or reordering them would point the cached positions and
// the combo box data at other models.
int TransmitterLogsModel::resolveModel(const QModelIndex& column2) const
{
    if (!isLogFile(column2))
        return -1;
    // Keyed by path: the rows of a file system model move as it sorts and fills in.
    const QString key = filePath(column2);
    const auto known = logModels.constFind(key);
    if (known != logModels.constEnd())
        return *known;
    const QString name = readLogModel(filePath(column2));
    int position = -1;
    for (int i = 0; i < libraryModels.size(); ++i) {
        // The comparison is case-sensitive and the first match wins, so models that share a name
        // resolve to the earliest one.
        if (libraryModels.at(i).name == name) {
            position = i;
            break;
        }
    }
    // An unknown name gets an entry with the default layout. It joins the list, so the next log
    // with this name finds the same entry. A log without a readable name comes here with an empty
    // name and is treated alike.
    if (position < 0) {
        ModelData model;
        model.name = name;
        QFile layout(QStringLiteral(":/Data/Resources/defaultLayout.jsn"));
        if (layout.open(QIODevice::ReadOnly))
            model.layout = layout.readAll();
        libraryModels.append(model);
        position = int(libraryModels.size()) - 1;
    }
    logModels.insert(key, position);
    return position;
}

ModelData TransmitterLogsModel::getIndexModelData(const QModelIndex& index) const
{
    const int position = resolveModel(index.siblingAtColumn(2));
    if (position < 0 || position >= libraryModels.size())
        return ModelData();
    return libraryModels.at(position);
}

// Takes the text after the first '#' of the first line: "Date,Time#Glider 2" gives "Glider 2". The
// result is empty when the file can't be opened or the line has no '#'. At most 4096 bytes are
// read, so a file without line breaks is not loaded whole.
QString TransmitterLogsModel::readLogModel(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "Unable to open logfile: " + path;
        return QString();
    }
    const QByteArray line = file.readLine(4096);
    file.close();
    const qsizetype hash = line.indexOf('#');
    if (hash < 0)
        return QString();
    return QString::fromUtf8(line.mid(hash + 1)).trimmed();
}

// Answers the roles for the three columns, partly by calling itself: the display text of column 0
// is built from DateTimeRole. Roles and columns not handled here go to the base class.
QVariant TransmitterLogsModel::data(const QModelIndex& index, int role) const
{
    if (isForeign(index))
        return QVariant();
    const bool folder = isDir(index);
    const int column = index.column();
    if (role == FileNameRole)
        return CheckableFileSystemModel::data(index, Qt::DisplayRole);
    if (role == DateTimeRole) {
        if (column != 0)
            return CheckableFileSystemModel::data(index, role);
        // The name comes straight from QFileSystemModel. Asking this class for the display text
        // would lead back to DateTimeRole and recurse without end.
        const QString name = QFileSystemModel::data(index.siblingAtColumn(0), Qt::DisplayRole).toString();
        if (folder) {
            const QDate date = QDate::fromString(name, QStringLiteral("yyyyMMdd"));
            return date.isValid() ? QVariant(date) : QVariant();
        }
        const QTime time = QTime::fromString(name, QStringLiteral("hh-mm-ss.log"));
        return time.isValid() ? QVariant(time) : QVariant();
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (column == 0) {
            const QString name = QFileSystemModel::data(index.siblingAtColumn(0), Qt::DisplayRole).toString();
            if (folder) {
                // Only the displayed text changes; FileNameRole still gives the name on disk,
                // which the filter pattern matches.
                if (name.compare(QLatin1String("Log"), Qt::CaseInsensitive) == 0)
                    return tr("Log files");
                const QDate date = data(index, DateTimeRole).toDate();
                return date.isValid() ? date.toString(DateTime::shortDateFormat(QLocale())) : name;
            }
            const QTime time = data(index, DateTimeRole).toTime();
            return time.isValid() ? time.toString(Qt::TextDate) : name;
        }
        if (column == 2) {
            if (folder)
                return QVariant();
            // Column 2 shows the model's name but edits its position in libraryModels. The
            // delegate needs both: the name to find the combo box entry, the position to store the
            // choice.
            if (role == Qt::DisplayRole)
                return getIndexModelData(index).name;
            return resolveModel(index);
        }
        return CheckableFileSystemModel::data(index, role);
    }
    if (role == Qt::DecorationRole && column == 0 && !folder)
        return logIcon;
    if (role == ModelListRole && column == 2 && !folder)
        return QVariant::fromValue(libraryModels);
    if (role == ModelDataRole && column == 2 && !folder)
        return QVariant::fromValue(getIndexModelData(index));
    return CheckableFileSystemModel::data(index, role);
}

// Handles two kinds of change in column 2. EditRole points this one log at another position, while
// ModelDataRole replaces the entry itself and so affects all logs that share the position.
bool TransmitterLogsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    const bool logColumn2 = index.column() == 2 && isLogFile(index);
    if (role == Qt::EditRole) {
        if (!logColumn2)
            return CheckableFileSystemModel::setData(index, value, role);
        bool ok = false;
        const int position = value.toInt(&ok);
        if (!ok || position < 0 || position >= libraryModels.size())
            return false;
        logModels.insert(filePath(index), position);
        emit dataChanged(index, index);
        return true;
    }
    if (role == ModelDataRole) {
        // The type must match exactly, because canConvert() alone would also accept a value that
        // merely converts to ModelData.
        if (!logColumn2 || !value.canConvert<ModelData>() || value.metaType() != QMetaType::fromType<ModelData>())
            return false;
        const int position = resolveModel(index);
        if (position < 0 || position >= libraryModels.size())
            return false;
        libraryModels[position] = value.value<ModelData>();
        return true;
    }
    return CheckableFileSystemModel::setData(index, value, role);
}

TransmitterLogsFilterModel::TransmitterLogsFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setFilterRole(TransmitterLogsModel::FileNameRole);
}

// Lets through rows whose path is no longer than the root path, which covers the root and its
// parent folders. They don't match the name pattern, and a rejected parent would hide the whole
// tree. With the root "/media/tx", "/media" passes by length and "/media/tx/Log" has to match the
// pattern.
bool TransmitterLogsFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (auto* logs = qobject_cast<TransmitterLogsModel*>(sourceModel())) {
        const QModelIndex index = logs->index(sourceRow, 0, sourceParent);
        if (logs->filePath(index).length() <= logs->rootPath().length())
            return true;
    }
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

TransmitterLogsView::TransmitterLogsView(QWidget* parent) : QTreeView(parent)
{
    setItemDelegateForColumn(2, new ComboBoxItemDelegate(this));
    // No click or key starts editing; combo boxes are opened by drawRow() alone.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// Opens the combo box as a persistent editor when a row is first painted, so rows that never
// scroll into view cost no widgets. Painting is const, hence the cast.
void TransmitterLogsView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    const QAbstractItemModel* m = index.model();
    const QModelIndex first = m->index(index.row(), 0, index.parent());
    const QModelIndex cell = m->index(index.row(), 2, index.parent());
    const Qt::ItemFlags firstFlags = m->flags(first);
    if ((firstFlags & Qt::ItemIsUserCheckable) && (firstFlags & Qt::ItemIsEnabled) && (m->flags(cell) & Qt::ItemIsEditable)
        && !isPersistentEditorOpen(cell))
        const_cast<TransmitterLogsView*>(this)->openPersistentEditor(cell);
    QTreeView::drawRow(painter, option, index);
}

// An ignored wheel event passes on to the parent widget, so the wheel scrolls the tree instead of
// changing a log's model under the pointer.
bool ComboBoxItemDelegate::FilteredComboBox::event(QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        event->ignore();
        return false;
    }
    return QComboBox::event(event);
}

ComboBoxItemDelegate::ComboBoxItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Relies on the structure built in createEditor(): the combo box is the first item of the editor's
// layout. Other widgets give null, which the callers check. The class has no Q_OBJECT macro, hence
// dynamic_cast.
ComboBoxItemDelegate::FilteredComboBox* ComboBoxItemDelegate::comboOf(QWidget* editor)
{
    if (editor == nullptr || editor->layout() == nullptr || editor->layout()->itemAt(0) == nullptr)
        return nullptr;
    return dynamic_cast<FilteredComboBox*>(editor->layout()->itemAt(0)->widget());
}

QWidget* ComboBoxItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new QWidget(parent);
    auto* layout = new QHBoxLayout(editor);
    layout->setContentsMargins(0, 1, 0, 1);
    auto* combo = new FilteredComboBox(editor);
    combo->setEditable(false);
    const QList<ModelData> models = index.data(TransmitterLogsModel::ModelListRole).value<QList<ModelData>>();
    for (int i = 0; i < models.size(); ++i) {
        // Only models with a positive id are offered, yet the item data is the position in the
        // full list. With ids 5, 0 and 7 the combo box rows 0 and 1 carry the positions 0 and 2.
        if (models.at(i).id > 0)
            combo->addItem(QIcon(), models.at(i).name, i);
    }
    layout->addWidget(combo);
    return editor;
}

// Runs again whenever the cell's data changes, so it must bear repeating: a name is inserted only
// if absent, and the commit signal is connected once, guarded by a property on the combo box.
void ComboBoxItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    FilteredComboBox* combo = comboOf(editor);
    if (combo == nullptr)
        return;
    const QString text = index.data(Qt::DisplayRole).toString();
    const int found = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Without the block, filling in the value would count as a user's choice and be committed back
    // to the model.
    combo->blockSignals(true);
    if (found >= 0) {
        combo->setCurrentIndex(found);
    } else {
        // The log's model is not among those offered, so its name is put on top with its own
        // position, and committing that entry leaves the log where it was.
        combo->insertItem(0, QIcon(), text, index.data(Qt::EditRole));
        combo->setCurrentIndex(0);
    }
    combo->blockSignals(false);
    combo->setEnabled(index.flags() & Qt::ItemIsEnabled);
    if (!combo->property("commitConnected").toBool()) {
        combo->setProperty("commitConnected", true);
        connect(combo, &QComboBox::currentIndexChanged, this,
                [this, editor](int) { emit const_cast<ComboBoxItemDelegate*>(this)->commitData(editor); });
    }
}

void ComboBoxItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (FilteredComboBox* combo = comboOf(editor))
        model->setData(index, combo->currentData(Qt::UserRole), Qt::EditRole);
}

TransmitterLogsFilterModel* TransmitterLogs::assemble(TransmitterLogsModel* model, TransmitterLogsView* view,
                                                      const QString& volume)
{
    model->setReadOnly(false);
    const QString root = QDir(volume).absolutePath();
    model->setRootPath(root);
    auto* filter = new TransmitterLogsFilterModel(model);
    filter->setSourceModel(model);
    filter->setFilterKeyColumn(0);
    // Accepts the "Log" folder, day folders such as "20240131" and logs such as "14-05-09.log".
    filter->setFilterRegularExpression(QRegularExpression(QStringLiteral("^Log$|^\\d{8}$|^\\d{2}-\\d{2}-\\d{2}\\.log$"),
                                                          QRegularExpression::CaseInsensitiveOption));
    filter->setSortRole(TransmitterLogsModel::FileNameRole);
    // The names have fixed widths and run from the largest unit to the smallest, so descending
    // text order puts the newest day and log first.
    filter->sort(0, Qt::DescendingOrder);
    view->setModel(filter);
    view->setRootIndex(filter->mapFromSource(model->index(root)));
    view->expand(filter->mapFromSource(model->index(QDir(root).filePath(QStringLiteral("Log")))));
    view->setWordWrap(false);
    // Moves the model column next to the date on screen only. The logical column number stays 2,
    // on which the delegate and the model rely.
    view->header()->swapSections(1, 2);
    view->header()->resizeSection(0, 180);
    view->header()->resizeSection(2, 150);
    return filter;
}
