// The files of a transmitter update or of a Lua application as a small tree: File describes
// one downloadable file, Folder owns named children.
#pragma once

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QUrl>

class FSItem
{
public:
    virtual ~FSItem() = default;
    virtual FSItem* clone() const = 0;
    virtual bool isFolder() const = 0;
    virtual int getSize() const = 0;

    QString name;
};

class File : public FSItem
{
public:
    enum Flag { ForceRewrite = 0, Optional = 1, DownloadOnly = 2, OptionalUnchecked = 3, Standard = 4 };

    FSItem* clone() const override { return new File(*this); }
    bool isFolder() const override { return false; }
    int getSize() const override { return size; }

    // The flag of a catalogue text, compared without regard to case; Standard otherwise.
    static int parseFlags(const QString& text);

    QUrl url;
    QString hash;
    int size = 0;
    QString destination;
    int flags = Standard;
    QString description = QStringLiteral("");
};
Q_DECLARE_METATYPE(File)

class Folder : public FSItem
{
public:
    Folder() = default;
    Folder(const Folder& other);
    // Takes the other's children over; the other is left empty.
    Folder(Folder&& other) noexcept;
    Folder& operator=(const Folder& other);
    ~Folder() override;

    FSItem* clone() const override { return new Folder(*this); }
    bool isFolder() const override { return true; }
    int getSize() const override;

    // Takes ownership of the item and stores it under its name (replacing another of that name).
    void addItem(FSItem* item);
    void addItem(const FSItem& item) { addItem(item.clone()); }
    // Stores a copy of the item in the folder the path names, creating the folders between.
    void addItem(const FSItem& item, QString path);
    // The children in ascending name order; owned by the folder.
    QList<FSItem*> getContents() const { return items.values(); }

    Folder* parent = nullptr;
    QMap<QString, FSItem*> items;

private:
    void addItemPrivate(const FSItem& item, const QString& path, const QString* previous);
    void copyChildren(const Folder& other);
    void deleteChildren();
};
