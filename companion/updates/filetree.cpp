#include "updates/filetree.h"

#include <QDebug>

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
    for (auto it = other.items.cbegin(); it != other.items.cend(); ++it) {
        FSItem* copy = it.value() != nullptr ? it.value()->clone() : nullptr;
        if (copy != nullptr && copy->isFolder())
            static_cast<Folder*>(copy)->parent = this;
        items.insert(it.key(), copy);
    }
}

void Folder::deleteChildren()
{
    const QList<FSItem*> children = items.values();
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

void Folder::addItem(FSItem* item)
{
    if (item == this)
        return;
    if (items.isEmpty() && item == nullptr)
        return;
    const QString key = item != nullptr ? item->name : QString();
    auto it = items.find(key);
    if (it != items.end()) {
        if (it.value() == item)
            return;
        delete it.value();
    }
    items.insert(key, item);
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
    } else if (FSItem* child = items.value(segment, nullptr)) {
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
