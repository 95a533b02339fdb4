// The files of a transmitter update or of a Lua application as a small tree: File describes
// one downloadable file, Folder owns named children.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>

#include <array>
#include <cstring>

// Texts kept one after the other in one buffer, UTF-8 where that keeps them whole (a text with a
// lone surrogate stays UTF-16): a QString each is made only when asked for.
template <int Count>
class PackedTexts
{
public:
    QString text(int part) const
    {
        const QByteArrayView view = bytes(part);
        if (!(utf16Parts & (1u << part)))
            return QString::fromUtf8(view);
        // Copied byte by byte: the part need not lie on a QChar boundary.
        QString text(view.size() / qsizetype(sizeof(QChar)), Qt::Uninitialized);
        std::memcpy(text.data(), view.data(), size_t(text.size()) * sizeof(QChar));
        return text;
    }
    bool isEmpty(int part) const { return bytes(part).isEmpty(); }
    void setText(int part, const QString& value)
    {
        const bool utf16 = !QStringView(value).isValidUtf16();
        const QByteArray encoded = utf16 ? QByteArray(reinterpret_cast<const char*>(value.constData()),
                                                      value.size() * qsizetype(sizeof(QChar)))
                                         : value.toUtf8();
        const quint32 start = begin(part);
        const qsizetype old = qsizetype(ends[part] - start);
        QByteArray joined;
        joined.reserve(buffer.size() - old + encoded.size());
        joined.append(buffer.constData(), start).append(encoded);
        joined.append(buffer.constData() + ends[part], buffer.size() - ends[part]);
        buffer = joined;
        for (int i = part; i < Count; ++i)
            ends[i] = quint32(qint64(ends[i]) + encoded.size() - old);
        utf16Parts = utf16 ? utf16Parts | (1u << part) : utf16Parts & ~(1u << part);
    }

private:
    static_assert(Count <= 32);
    quint32 begin(int part) const { return part == 0 ? 0 : ends[part - 1]; }
    QByteArrayView bytes(int part) const
    {
        return QByteArrayView(buffer.constData() + begin(part), qsizetype(ends[part] - begin(part)));
    }

    QByteArray buffer;
    std::array<quint32, Count> ends{};
    quint32 utf16Parts = 0;
};

class FSItem
{
public:
    virtual ~FSItem() = default;
    virtual FSItem* clone() const = 0;
    virtual bool isFolder() const = 0;
    virtual int getSize() const = 0;

    QString name;
};

// An apps list holds hundreds of thousands of these: the texts are kept in one UTF-8 buffer and
// a hash of 40 lower-case hexadecimal digits as its 20 bytes; QUrl and QString are made when asked.
class File : public FSItem
{
public:
    enum Flag { ForceRewrite = 0, Optional = 1, DownloadOnly = 2, OptionalUnchecked = 3, Standard = 4 };

    FSItem* clone() const override { return new File(*this); }
    bool isFolder() const override { return false; }
    int getSize() const override { return size; }

    // The flag of a catalogue text, compared without regard to case; Standard otherwise.
    static int parseFlags(const QString& text);

    QString destination() const { return texts.text(Destination); }
    void setDestination(const QString& value) { texts.setText(Destination, value); }
    // The download address, parsed from its text as the catalogue gives it (tolerant mode).
    QUrl url() const;
    void setUrl(const QString& value) { texts.setText(Url, value); }
    QString hash() const;
    void setHash(const QString& value);
    QString description() const;
    void setDescription(const QString& value) { texts.setText(Description, value); }

    int size = 0;
    int flags = Standard;

private:
    enum Part : quint8 { Destination, Url, Hash, Description, PartCount };

    PackedTexts<PartCount> texts;
    bool digestHash = false;
    std::array<quint8, 20> digest{};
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
    QList<FSItem*> getContents() const { return items; }
    bool isEmpty() const { return items.isEmpty(); }
    // The child of that name; null when there is none.
    FSItem* find(const QString& name) const;

    Folder* parent = nullptr;

private:
    void addItemPrivate(const FSItem& item, const QString& path, const QString* previous);
    void copyChildren(const Folder& other);
    void deleteChildren();
    QList<FSItem*>::const_iterator lowerBound(const QString& key) const;

    // Sorted by name as a map of names would hold them (an absent item under the empty name).
    QList<FSItem*> items;
};
