// The page builder of the configuration window: description items become calls on the QML
// root, value reports become lists for the pages, and the questions the pages ask back.
#include "devices/widgetzetabusconfig.h"

#include "fwdata/fwstring.h"
#include "devices/zetabusshared.h"
#include "updates/datetime.h"

#include <QDate>
#include <QLocale>
#include <QMetaObject>

#include <cmath>
#include <string.h>

namespace {

QString pagesUtf8(const String& text)
{
    return QString::fromUtf8(text.c_str(), int(text.getLength()));
}

// "pValue" of an item's parameter: 0 until read, else the value as a number.
void pagesAddValue(QVariantMap& map, DevParamMap* param)
{
    // With no parameter of that id in the description the key is left out, so a page can tell this
    // from a value of 0.
    if (param)
        map.insert(QStringLiteral("pValue"), ZetaBus::intValue(*param));
}

}  // namespace

// The integer "value" is present for float parameters too; "floatValue" is added only when the
// state has the ParamFloat flag.
QVariantMap WidgetZetaBusConfig::reportMap(const DevParamMap& param)
{
    QVariantMap map;
    map.insert(QStringLiteral("id"), int(param.paramId));
    map.insert(QStringLiteral("value"), ZetaBus::intValue(param));
    if (param.state & ParamFloat)
        map.insert(QStringLiteral("floatValue"), double(ZetaBus::floatValue(param)));
    return map;
}

// Fills the keys common to all items, then those of the item's type, reading only the member of
// block that matches itemType. A later insert replaces an earlier one of the same key, which the
// default case uses to overwrite pText.
QVariantMap WidgetZetaBusConfig::itemProperties(GuiParam* item)
{
    QVariantMap map;
    const bool readOnly = settings.isGuiItemReadOnly(item);
    map.insert(QStringLiteral("pFont"), item->font);
    // A width of 0 in the description means none was given and reaches the page as -1.
    map.insert(QStringLiteral("pWidth"), item->width == 0 ? -1 : int(item->width));
    map.insert(QStringLiteral("pHeight"), int(item->height));
    map.insert(QStringLiteral("pReadOnly"), readOnly);
    map.insert(QStringLiteral("pMeaning"), item->meaning);
    map.insert(QStringLiteral("pGroup"), int(item->paramGroup));
    map.insert(QStringLiteral("pText"), pagesUtf8(item->text));
    map.insert(QStringLiteral("visible"), settings.isGuiItemVisible(item));
    map.insert(QStringLiteral("enabled"), !readOnly);
    const GuiParam::Block& b = item->block;
    switch (item->itemType) {
    case GuiOpenRow:
        map.insert(QStringLiteral("pItems"), int(b.openRow.items));
        break;
    case GuiLabel:
        map.insert(QStringLiteral("pAlignRight"), bool(b.label.align));
        map.insert(QStringLiteral("pDynamic"), bool(b.label.dynamic));
        break;
    case GuiLink: {
        map.insert(QStringLiteral("pPage"), int(b.link.page));
        map.insert(QStringLiteral("pAlignRight"), bool(b.link.align));
        // The cast keeps the sign: a byte of 0xFF arrives as -1, which goToPage treats differently
        // from both 0 and positive modes.
        map.insert(QStringLiteral("pWizardMode"), int(int8_t(b.link.wizard)));
        // The field may be filled to its end without a terminator, so the search is bounded by its
        // size. A name over 7 bytes would not fit PageDef::file and is passed as empty, which
        // makes goToPage keep the current page's file.
        const size_t n = qstrnlen(b.link.file, sizeof b.link.file);
        map.insert(QStringLiteral("pFile"), n <= 7 ? QString::fromLocal8Bit(b.link.file, int(n)) : QString());
        break;
    }
    case GuiList: {
        map.insert(QStringLiteral("pParam"), int(b.list.paramId));
        QVariantList choices;
        const auto choice = [](const QString& text, int value) {
            return QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("value"), value}};
        };
        // Meaning 1 ignores the description's list and offers 33 fixed choices: "..." for 0 and
        // the channels 1 to 32.
        if (item->meaning == 1) {
            choices.append(choice(QStringLiteral("..."), 0));
            for (int n = 1; n <= 32; n++)
                choices.append(choice(tr("Channel %1").arg(n), n));
        } else {
            // count stays 0 when the list is not found, leaving the choices empty. Without a value
            // table the position serves as the value, and a missing text still takes its place as
            // an empty string so that later positions do not shift.
            int count = 0;
            short* values = nullptr;
            if (String** texts = settings.getListbox(b.list.listId, &count, &values))
                for (int i = 0; i < count; i++)
                    choices.append(choice(texts[i] ? pagesUtf8(*texts[i]) : QString(), values ? values[i] : i));
        }
        map.insert(QStringLiteral("pKeyValues"), choices);
        pagesAddValue(map, settings.getParamById(b.list.paramId));
        break;
    }
    case GuiInt: {
        map.insert(QStringLiteral("pMin"), b.intItem.min);
        map.insert(QStringLiteral("pMax"), b.intItem.max);
        map.insert(QStringLiteral("pDecimals"), int(b.intItem.decimals));
        map.insert(QStringLiteral("pParam"), int(b.intItem.paramId));
        DevParamMap* p = settings.getParamById(b.intItem.paramId);
        pagesAddValue(map, p);
        // pValue carries the number as an integer, so a float parameter gets its exact value under
        // a second key.
        if (p && (p->state & ParamFloat))
            map.insert(QStringLiteral("pFloatValue"), double(ZetaBus::floatValue(*p)));
        break;
    }
    case GuiChannel:
        map.insert(QStringLiteral("pParam"), int(b.channel.paramId));
        map.insert(QStringLiteral("pValueId"), int(b.channel.valueId));
        map.insert(QStringLiteral("pProportional"), int(b.channel.prop));
        pagesAddValue(map, settings.getParamById(b.channel.paramId));
        break;
    case GuiCommand:
        map.insert(QStringLiteral("pCommand"), int(b.command.commandId));
        // Here pValue is the fixed value sent with the command, not the current value of a
        // parameter.
        map.insert(QStringLiteral("pValue"), b.command.value);
        map.insert(QStringLiteral("pAlignRight"), bool(b.command.align));
        map.insert(QStringLiteral("pPage"), int(b.command.page));
        map.insert(QStringLiteral("pWizard"), int(int8_t(b.command.wizard)));
        break;
    case GuiButton:
        map.insert(QStringLiteral("pParam"), int(b.button.paramId));
        // A byte of 0xFF becomes -1, which writeBit takes as the whole value instead of a single
        // bit.
        map.insert(QStringLiteral("pBitNo"), int(int8_t(b.button.bitNo)));
        pagesAddValue(map, settings.getParamById(b.button.paramId));
        break;
    case GuiTime:
        map.insert(QStringLiteral("pAllowHour"), bool(b.time.hour));
        map.insert(QStringLiteral("pDecimals"), int(b.time.decimals));
        map.insert(QStringLiteral("pParam"), int(b.time.paramId));
        pagesAddValue(map, settings.getParamById(b.time.paramId));
        break;
    case GuiDate:
        map.insert(QStringLiteral("pParam"), int(b.date.paramId));
        pagesAddValue(map, settings.getParamById(b.date.paramId));
        break;
    case GuiBitmap: {
        map.insert(QStringLiteral("pAlign"), int(b.bitmap.align));
        // The flags are tested from the highest down, so 6 (4 and 2 both set) gives "jpg", and
        // none of the three gives an empty string.
        const int ext = b.bitmap.ext;
        map.insert(QStringLiteral("pExt"), (ext & 4)   ? QStringLiteral("jpg")
                                           : (ext & 2) ? QStringLiteral("png")
                                           : (ext & 1) ? QStringLiteral("bmp")
                                                       : QString());
        break;
    }
    case GuiChart:
        map.insert(QStringLiteral("pFormat"), 0);
        map.insert(QStringLiteral("pMin"), int(b.chart.min));
        map.insert(QStringLiteral("pMax"), int(b.chart.max));
        map.insert(QStringLiteral("pDecimals"), int(b.chart.decimals));
        map.insert(QStringLiteral("pParam"), int(b.chart.paramId));
        map.insert(QStringLiteral("pValues"), int(b.chart.values));
        break;
    case GuiText:
        map.insert(QStringLiteral("pParam"), int(b.text.paramId));
        map.insert(QStringLiteral("pValues"), int(b.text.values));
        map.insert(QStringLiteral("pAlignRight"), bool(b.text.align));
        break;
    default:
        // An unknown type becomes a visible "N/A" label, matching the default in loadGui, so the
        // remaining items keep their places.
        map.insert(QStringLiteral("pAlignRight"), false);
        map.insert(QStringLiteral("pText"), QStringLiteral("N/A"));
        break;
    }
    return map;
}

// Functions written in QML are seen by the meta-object system with QVariant arguments and results.
// The map is wrapped for that reason; passed as a QVariantMap it would not match the signature.
// root must not be null here, which loadGui checks.
void WidgetZetaBusConfig::callRoot(const char* function, const QVariantMap& map)
{
    QVariant ignored;
    QMetaObject::invokeMethod(root, function, Q_RETURN_ARG(QVariant, ignored), Q_ARG(QVariant, QVariant(map)));
}

// Opens a page on the QML root and adds the items in description order, as each call appends to
// what the earlier ones built. The loop ends at the first index without an item.
void WidgetZetaBusConfig::loadGui(uint8_t pageId)
{
    if (!root)
        return;
    QVariant created;
    QMetaObject::invokeMethod(root, "addPage", Q_RETURN_ARG(QVariant, created),
                              Q_ARG(QVariant, QVariant(pagesUtf8(settings.name))), Q_ARG(QVariant, QVariant(int(pageId))));
    // If the root reports that no page was created, there is nothing to add the items to.
    if (!created.toBool())
        return;
    for (int i = 0; GuiParam* item = settings.getGuiParam(i); i++) {
        const char* function;
        switch (item->itemType) {
        case GuiOpenRow: function = "addRow"; break;
        case GuiLabel: function = "addLabel"; break;
        case GuiLink: function = "addLink"; break;
        case GuiList: function = "addSelectbox"; break;
        case GuiInt: function = "addIntbox"; break;
        case GuiChannel: function = "addChannelbox"; break;
        case GuiCommand: function = "addCommand"; break;
        case GuiButton: function = "addButton"; break;
        case GuiTime: function = "addTimebox"; break;
        case GuiDate: function = "addDatebox"; break;
        case GuiBitmap: function = "addBitmap"; break;
        case GuiChart: function = "addChart"; break;
        case GuiText: function = "addTextbox"; break;
        default: function = "addLabel"; break;
        }
        callRoot(function, itemProperties(item));
    }
}

// Takes values read by the bus as well as those from importData, and passes them to the pages in
// one signal.
void WidgetZetaBusConfig::checkLoaded(DevParamVector params)
{
    if (!root)
        return;
    QVariantList reports;
    for (const DevParamMap& p : params) {
        // The window's own copy is updated before the signal goes out, so expressions and
        // visibility that the pages ask for in response use the new values. A value at an address
        // these settings do not have is still reported.
        if (DevParamMap* own = settings.getDeviceParamByAddr(p.addr, nullptr))
            *own = p;
        reports.append(reportMap(p));
    }
    if (!reports.isEmpty())
        emit paramsReceived(reports);
}

// The index is the same one loadGui counts with; an index without an item counts as hidden.
bool WidgetZetaBusConfig::isComponentVisible(int index)
{
    GuiParam* item = settings.getGuiParam(index);
    return item && settings.isGuiItemVisible(item);
}

int WidgetZetaBusConfig::parseExpr(QString expr)
{
    String text(expr.toUtf8().constData());
    return settings.parseExpr(text);
}

// Replaces each {expression} in a label by its value. A digit after the closing brace sets the
// width and an x after that selects hexadecimal; of several digits the last one counts. If a
// evaluates to 300 (0x12C), "{a}2x" masks it to 0x2C, while "{a}3 V" prints it in decimal with
// width 3 and goes on with " V".
QString WidgetZetaBusConfig::parseExprLabel(QString label)
{
    const QByteArray point = QLocale::system().decimalPoint().toLocal8Bit();
    const char separator = point.isEmpty() ? '.' : point.at(0);
    const QByteArray bytes = label.toUtf8();
    enum { TextState, ExprState, FormatState } state = TextState;
    String out;
    QByteArray expression;
    int value = 0;
    int width = 0;
    // Working on single bytes is sound for UTF-8, because braces, digits and x do not occur inside
    // a multi-byte character.
    for (const char c : bytes) {
        if (state == ExprState) {
            if (c == '}') {
                String text(expression.constData());
                value = settings.parseExpr(text);
                width = 0;
                state = FormatState;
            } else {
                expression.append(c);
            }
            continue;
        }
        if (state == FormatState) {
            if (c >= '0' && c <= '9') {
                width = c - '0';
                continue;
            }
            if (c == 'x' || c == 'X') {
                uint32_t v = uint32_t(value);
                // Keeps the lowest width hex digits, for example 0xFF for width 2. From 8 on the
                // full mask is used, since shifting a 32-bit value by 32 is undefined.
                if (width != 0)
                    v &= width >= 8 ? 0xFFFFFFFFu : ((1u << (4 * width)) - 1u);
                out.hex2string(v, uint8_t(width), true);
                state = TextState;
                continue;
            }
            // The character that ends the format is not consumed; it falls through to the text
            // handling below, so "{a}{b}" works without a separator.
            out.int2string(value, uint8_t(width), 0, separator);
            state = TextState;
        }
        if (c == '{') {
            expression.clear();
            state = ExprState;
        } else {
            out.append(c);
        }
    }
    // A label can end right after the brace or the width, with no further character to trigger the
    // output.
    if (state == FormatState)
        out.int2string(value, uint8_t(width), 0, separator);
    return QString::fromUtf8(out.c_str(), int(out.getLength()));
}

// The date is packed into 16 bits: years since 1980 in the top 7, the month in the next 4 and the
// day in the low 5. 23151 is 45 * 512 + 3 * 32 + 15 and so 15 March 2025. A value of 0 has month
// 0, is no valid date and gives an empty string.
QString WidgetZetaBusConfig::parseDate(uint16_t date)
{
    const QDate d(1980 + (date >> 9), (date >> 5) & 0x0F, date & 0x1F);
    return QLocale().toString(d, DateTime::shortDateFormat(QLocale()));
}
