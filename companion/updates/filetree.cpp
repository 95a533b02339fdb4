#include "updates/filetree.h"

#include <QDebug>

#include <algorithm>

int File::parseFlags(const QString& text)
{
    static const char* const names[] = {"forceRewrite", "optional", "downloadOnly", "optionalUnchecked", "standard"};
    for (int i = 0; i < 5; ++i) {
        if (text.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return i;
    }
    qDebug() << "Invalid string flag, setting to standard";
    return Standard;
}

QUrl File::url() const
{
    return QUrl(texts.text(Url), QUrl::TolerantMode);
}

QString File::hash() const
{
    if (!digestHash)
        return texts.text(Hash);
    return QString::fromLatin1(QByteArray::fromRawData(reinterpret_cast<const char*>(digest.data()), qsizetype(digest.size())).toHex());
}

void File::setHash(const QString& value)
{
    const bool lowerHex = value.size() == qsizetype(digest.size()) * 2
        && std::all_of(value.begin(), value.end(), [](QChar c) {
               return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
           });
    digestHash = lowerHex;
    if (lowerHex) {
        const QByteArray bytes = QByteArray::fromHex(value.toLatin1());
        std::copy(bytes.begin(), bytes.end(), digest.begin());
        texts.setText(Hash, QString());
    } else {
        digest.fill(0);
        texts.setText(Hash, value);
    }
}

QString File::description() const
{
    // Empty but not null, as an unset description always was.
    const QString value = texts.text(Description);
    return value.isEmpty() ? QStringLiteral("") : value;
}

namespace {
QString keyOf(const FSItem* item)
{
    return item != nullptr ? item->name : QString();
}
}  // namespace

Folder::Folder(const Folder& other) : FSItem(other), parent(nullptr)
{
    copyChildren(other);
}

Folder::Folder(Folder&& other) noexcept : FSItem(other), parent(nullptr), items(std::move(other.items))
{
    other.items.clear();
    for (FSItem* item : std::as_const(items))
        if (item != nullptr && item->isFolder())
            static_cast<Folder*>(item)->parent = this;
}

Folder& Folder::operator=(const Folder& other)
{
    name = other.name;
    if (&other == this)
        return *this;
    deleteChildren();
    copyChildren(other);
    return *this;
}

Folder::~Folder()
{
    deleteChildren();
}

void Folder::copyChildren(const Folder& other)
{
    items.reserve(other.items.size());
    for (const FSItem* child : other.items) {
        FSItem* copy = child != nullptr ? child->clone() : nullptr;
        if (copy != nullptr && copy->isFolder())
            static_cast<Folder*>(copy)->parent = this;
        items.append(copy);
    }
}

void Folder::deleteChildren()
{
    const QList<FSItem*> children = items;
    items.clear();
    qDeleteAll(children);
}

int Folder::getSize() const
{
    quint32 sum = 0;
    for (const FSItem* item : items)
        if (item != nullptr)
            sum += quint32(item->getSize());
    return int(sum);
}

QList<FSItem*>::const_iterator Folder::lowerBound(const QString& key) const
{
    return std::lower_bound(items.cbegin(), items.cend(), key,
                            [](const FSItem* item, const QString& k) { return keyOf(item) < k; });
}

FSItem* Folder::find(const QString& key) const
{
    const auto it = lowerBound(key);
    return it != items.cend() && keyOf(*it) == key ? *it : nullptr;
}

void Folder::addItem(FSItem* item)
{
    if (item == this)
        return;
    if (items.isEmpty() && item == nullptr)
        return;
    const QString key = keyOf(item);
    const qsizetype at = lowerBound(key) - items.cbegin();
    if (at < items.size() && keyOf(items.at(at)) == key) {
        FSItem* old = items.at(at);
        if (old == item)
            return;
        items[at] = item;
        delete old;
        return;
    }
    items.insert(at, item);
}

void Folder::addItem(const FSItem& item, QString path)
{
    while (path.indexOf(QLatin1Char('/')) == 0)
        path.remove(0, 1);
    addItemPrivate(item, path, nullptr);
}

void Folder::addItemPrivate(const FSItem& item, const QString& path, const QString* previous)
{
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    if (path.isEmpty() || slash < 0) {
        addItem(item.clone());
        return;
    }
    const QString segment = path.left(slash);
    const QString rest = path.mid(slash + 1);
    FSItem* target = nullptr;
    if (parent == nullptr && previous == nullptr && segment == name) {
        target = this;
    } else if (parent != nullptr && previous != nullptr && *previous == parent->name && segment == name) {
        target = this;
    } else if (FSItem* child = find(segment)) {
        target = child;
    } else {
        auto* folder = new Folder();
        folder->name = segment;
        folder->parent = this;
        target = folder;
    }
    if (!target->isFolder())
        return;
    addItem(target);
    static_cast<Folder*>(target)->addItemPrivate(item, rest, &segment);
}
