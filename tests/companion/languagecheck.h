// Reading the program's windows in a shipped language: which English texts have a translation
// there, and which texts of a shown window are English left over or not shown whole.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <QTabWidget>
#include <QTextDocument>
#include <QTranslator>
#include <QCoreApplication>
#include <QWidget>
#include <QXmlStreamReader>

namespace langcheck {

// The messages of a translation file: (source, translation) pairs.
inline QList<QPair<QString, QString>> messagesOf(const QString& tsPath)
{
    QFile file(tsPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QList<QPair<QString, QString>> messages;
    QString source;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation"))
            messages.append({source, xml.readElementText(QXmlStreamReader::IncludeChildElements)});
    }
    return messages;
}

// The English texts that read otherwise in the language: every source that some shipped file
// translates differently, less the language's own translations (a word that stays as it is
// there is no English left over).
inline QSet<QString> englishTextsFor(const QString& code)
{
    const QDir folder(QStringLiteral(KORVAN_TRANSLATIONS_DIR));
    QSet<QString> english;
    QSet<QString> own;
    for (const QString& name : folder.entryList({QStringLiteral("KorvanStudio_*.ts")})) {
        const bool ours = name == QStringLiteral("KorvanStudio_%1.ts").arg(code);
        for (const auto& [source, translation] : messagesOf(folder.filePath(name))) {
            if (!translation.isEmpty() && translation != source)
                english << source;
            if (ours)
                own << translation;
        }
    }
    return english - own;
}

// What a widget shows as text, as the user reads it (rich text as plain text).
inline QString shownText(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

struct Finding
{
    QStringList english;
    QStringList cut;
};

// Texts of the window's visible widgets: English ones left over, and those not shown whole.
// `unchecked` names widgets whose words are not asked to be in the language (their size is
// still measured).
inline Finding inspect(QWidget* window, const QSet<QString>& english, const QSet<const QWidget*>& unchecked = {})
{
    Finding found;
    const auto check = [&](const QString& text, const QString& what) {
        if (!text.isEmpty() && (english.contains(text) || english.contains(shownText(text))))
            found.english << QStringLiteral("%1 \"%2\"").arg(what, text);
    };
    check(window->windowTitle(), QStringLiteral("window title"));
    const QRect inside = window->rect();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        const QString name = QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()), w->objectName());
        QString text;
        bool whole = true;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            text = label->text();
            if (!label->wordWrap() && !text.isEmpty())
                whole = label->width() >= label->minimumSizeHint().width();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            text = button->text();
            if (!text.isEmpty())
                whole = button->width() >= button->sizeHint().width();
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            text = box->title();
            if (!text.isEmpty())
                whole = box->width() >= box->fontMetrics().horizontalAdvance(text);
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                check(tabs->tabText(i), name + QStringLiteral(" tab"));
        } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
            QAbstractItemModel* model = header->model();
            for (int i = 0; model && i < header->count(); ++i) {
                if (header->isSectionHidden(i))
                    continue;
                const QString heading = model->headerData(i, header->orientation()).toString();
                check(heading, name + QStringLiteral(" heading"));
                if (header->orientation() == Qt::Horizontal && !heading.isEmpty() &&
                    header->sectionSize(i) < header->fontMetrics().horizontalAdvance(heading))
                    found.cut << QStringLiteral("%1 heading \"%2\"").arg(name, heading);
            }
        }
        if (text.isEmpty())
            continue;
        if (!unchecked.contains(w))
            check(text, name);
        const QRect area(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!whole || !inside.contains(area))
            found.cut << QStringLiteral("%1 \"%2\" (%3 wide, %4 inside %5x%6)")
                             .arg(name, text)
                             .arg(w->width())
                             .arg(w->x())
                             .arg(window->width())
                             .arg(window->height());
    }
    return found;
}

// Qt's and the program's translators of a language, installed as the program's start-up
// installs them, and taken away again with the object; with the English texts that read
// otherwise in the language.
class InstalledLanguage
{
public:
    bool install(const QString& code)
    {
        english = englishTextsFor(code);
        if (english.isEmpty())
            return false;
        QLocale::setDefault(QLocale(code));
        if (!qt.load(QStringLiteral("qt_") + QLocale().name(), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
            !program.load(QStringLiteral(":/Translations/KorvanStudio_") + code))
            return false;
        QCoreApplication::installTranslator(&qt);
        QCoreApplication::installTranslator(&program);
        return true;
    }
    ~InstalledLanguage()
    {
        QCoreApplication::removeTranslator(&program);
        QCoreApplication::removeTranslator(&qt);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    QSet<QString> english;

private:
    QTranslator qt;
    QTranslator program;
};

}  // namespace langcheck
