/*
 * Shows one device's configuration as a stack of QML pages and carries edits and commands from
 * them to the bus. goToPage and goBackPage change the stack, then buildMenu loads the description
 * for its top entry, draws it through loadGui and hands the settings to the bus. A command's
 * follow-up page waits in pendingCommand until the bus confirms the command's address. The closing
 * flag and the dialog guard are shared by these paths, because message boxes run nested event
 * loops in which further signals can arrive.
 */
#include "devices/widgetzetabusconfig.h"

#include "devices/serialportwrapper.h"
#include "devices/zetabusshared.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QMessageBox>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QTimer>
#include <QVBoxLayout>

WidgetZetaBusConfig::WidgetZetaBusConfig(const Device& dev, SerialPortWrapper* serial, QWidget* parent)
    : QWidget(parent, Qt::Window), bus(serial), device(dev)
{
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    // parseDate takes a uint16_t, and a call from QML needs that type name registered with the
    // meta-object system.
    qRegisterMetaType<uint16_t>("uint16_t");

    quickWidget = new QQuickWidget(this);
    quickWidget->setResizeMode(QQuickWidget::SizeRootObjectToView);
    // Context properties are set before setSource, so the first evaluation of the QML bindings
    // already finds them.
    quickWidget->rootContext()->setContextProperty(QStringLiteral("MainWindow"), this);
    quickWidget->rootContext()->setContextProperty(QStringLiteral("AppPath"),
                                                   QStringLiteral("file:///") + QCoreApplication::applicationDirPath());
    quickWidget->setMinimumSize(345, 320);
    quickWidget->setSource(QUrl(QStringLiteral("qrc:///Qml/Qml/ZetaRoot.qml")));
    if (quickWidget->status() == QQuickWidget::Error)
        for (const QQmlError& e : quickWidget->errors())
            qWarning() << e.toString();
    // Null when the QML failed to load, which is why the users of root test it first.
    root = quickWidget->rootObject();

    visibilityTimer = new QTimer(this);
    connect(visibilityTimer, &QTimer::timeout, this, [this] { updateRootVisibility(); });
    visibilityTimer->start(20);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(quickWidget);

    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(tr("Zeta Bus Device Properties"));
    resize(640, 480);

    // Pushes page 1 with an empty file name, since the stack has no entry to inherit one from. An
    // error or version box can therefore appear while the constructor is still running.
    goToPage(1, QString(), 0, 0);
    if (bus) {
        // Queued delivery runs the slots from this window's event loop, so a message box opened in
        // one does not hold up the code that emitted the signal.
        connect(bus, &SerialPortWrapper::percentageChanged, this, &WidgetZetaBusConfig::serialPercentage,
                Qt::QueuedConnection);
        connect(bus, &SerialPortWrapper::ZetaBusValuesLoaded, this, &WidgetZetaBusConfig::checkLoaded,
                Qt::QueuedConnection);
        connect(bus, &SerialPortWrapper::ZetaBusError, this, &WidgetZetaBusConfig::ZetaBusError, Qt::QueuedConnection);
        connect(bus, &SerialPortWrapper::ZetaBusCommandConfirmed, this, &WidgetZetaBusConfig::ZetaBusCommandConfirmed,
                Qt::QueuedConnection);
    }
}

void WidgetZetaBusConfig::updateRootVisibility()
{
    if (root)
        QMetaObject::invokeMethod(root, "updateVisibility");
}

// Leaves settings empty until buildMenu loads them again, so callers go on to buildMenu without
// reading parameters in between.
void WidgetZetaBusConfig::resetActive()
{
    settings.reset();
    ZetaBus::activate(bus, settings);
}

// A positive wizardMode remembers the current page as the wizard's start, zero ends the wizard and
// unwinds to that start, and a negative one leaves it alone. With pages 1, 4 on the stack, going
// to 7 with mode 1 stores 4 and gives 1, 4, 7; going to 9 with mode 0 then drops 7 and gives 1, 4,
// 9.
void WidgetZetaBusConfig::goToPage(int pageId, QString file, int wizardMode, int meaning)
{
    if (closing)
        return;
    if (wizardMode > 0) {
        if (!pageStack.isEmpty())
            wizardStartPage = pageStack.last().page;
    } else if (wizardMode == 0 && wizardStartPage != 0) {
        // The bottom page stays even if the start page is not on the stack.
        while (pageStack.size() > 1 && pageStack.last().page != wizardStartPage)
            pageStack.removeLast();
        wizardStartPage = 0;
    }
    if (meaning == 3)
        resetActive();

    // Asking for the page just below the top, or for 255, is a step back and not a new entry. With
    // 1, 4 on the stack, both 1 and 255 leave only 1.
    if (pageStack.size() >= 2 && (pageId == pageStack.at(pageStack.size() - 2).page || pageId == 255)) {
        pageStack.removeLast();
    } else if (pageId < 1 || (!pageStack.isEmpty() && pageId == pageStack.last().page)) {
        // the page on top is shown again
    } else {
        PageDef def;
        // A page without a file name of its own inherits the one of the page it was opened from. A
        // given name is cut to 7 bytes to leave room for the terminator.
        def.page = uint8_t(pageId);
        if (!file.isEmpty())
            qstrncpy(def.file, file.toLocal8Bit().left(7).constData(), sizeof def.file);
        else if (!pageStack.isEmpty())
            memcpy(def.file, pageStack.last().file, sizeof def.file);
        pageStack.append(def);
    }
    buildMenu();
}

void WidgetZetaBusConfig::buildMenu()
{
    if (pageStack.isEmpty() || closing)
        return;
    const PageDef& top = pageStack.last();
    if (settings.loadAllSettings(&device, top.page, top.file, checkVersion) != 0) {
        // Set before the box opens, so page changes and bus errors arriving during it return at
        // once.
        closing = true;
        dialogs.run([&] {
            QMessageBox::critical(this, tr("Error"),
                                  tr("Error loading device configuration file: %1").arg(ZetaBus::deviceName(device)));
        });
        dialogs.close();
        return;
    }
    setWindowTitle(tr("%1 :: Zeta Bus").arg(ZetaBus::deviceName(device)));
    loadGui(top.page);
    if (checkVersion) {
        checkVersion = false;
        const QString notice = ZetaBus::outdatedNotice(device, settings);
        if (!notice.isEmpty())
            dialogs.run([&] { QMessageBox::information(this, tr("Device information"), notice); });
        // The window may have been told to close while the notice was open; its settings must not
        // be activated on the bus after that.
        if (dialogs.closing())
            return;
    }
    ZetaBus::activate(bus, settings);
}

// The first page cannot be left this way. Stepping back onto the wizard's start page ends the
// wizard and clears the active settings before they are reloaded.
void WidgetZetaBusConfig::goBackPage()
{
    if (pageStack.size() <= 1)
        return;
    pageStack.removeLast();
    if (wizardStartPage != 0 && pageStack.last().page == wizardStartPage) {
        resetActive();
        wizardStartPage = 0;
    }
    buildMenu();
}

void WidgetZetaBusConfig::writeParam(int paramId, int value)
{
    if (DevParamMap* p = settings.getParamById(uint16_t(paramId))) {
        // Holds back progress reports below 100 in serialPercentage, so a small write does not
        // make the page show loading progress.
        writing = true;
        ZetaBus::storeValue(*p, uint32_t(value));
        ZetaBus::write(bus, DevParamVector{*p});
    }
    updateRootVisibility();
}

// A negative bitNo makes the whole value 1 or 0; otherwise one bit changes and the rest keep their
// known state. From 5, setting bit 1 gives 7, and clearing bit 0 then gives 6. The bit number
// wraps at 32, because a wider shift is undefined.
void WidgetZetaBusConfig::writeBit(int paramId, int bitNo, bool val)
{
    if (DevParamMap* p = settings.getParamById(uint16_t(paramId))) {
        writing = true;
        uint32_t value = uint32_t(p->knownValue());
        if (bitNo < 0)
            value = val ? 1u : 0u;
        else if (val)
            value |= 1u << (unsigned(bitNo) % 32u);
        else
            value &= ~(1u << (unsigned(bitNo) % 32u));
        ZetaBus::storeValue(*p, value);
        ZetaBus::write(bus, DevParamVector{*p});
    }
    updateRootVisibility();
}

// Tries up to 11 times, 100 ms apart, before reporting an error; the user is asked to confirm on
// the first try only. Without a bus, result stays 1 and the same retries run out.
void WidgetZetaBusConfig::executeCommand(int commandId, int value, int meaning, int page, int wizard, int retries)
{
    Command* command = settings.getCommandById(uint16_t(commandId));
    if (!command || closing || dialogs.closing())
        return;
    if (command->confirm && retries == 0) {
        const auto answer = dialogs.run([&] {
            return QMessageBox::question(
                this, windowTitle(),
                tr("<b>Execude command?</b><p>- %1</p>").arg(QString::fromUtf8(command->text.c_str()).toHtmlEscaped()),
                QMessageBox::Yes | QMessageBox::No);
        });
        if (answer != QMessageBox::Yes)
            return;
        // The answer may have come after the window started closing.
        command = settings.getCommandById(uint16_t(commandId));
        if (!command || closing || dialogs.closing())
            return;
    }
    int result = 1;
    if (bus)
        QMetaObject::invokeMethod(bus, "ZetaBusDeviceExecCommand",
                                  bus->thread() == thread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection,
                                  Q_RETURN_ARG(int, result), Q_ARG(int, command->addr), Q_ARG(int, value),
                                  Q_ARG(int, command->size));
    if (result == 0) {
        // Zero means the bus took the command, not that it was carried out. There is one slot, so
        // a newer command replaces one still waiting.
        pendingCommand = {true, uint16_t(commandId), value, meaning, uint8_t(page), int8_t(wizard)};
        return;
    }
    if (retries + 1 <= 10) {
        qDebug() << "Retries " << retries + 1;
        QTimer::singleShot(100, this, [=] { executeCommand(commandId, value, meaning, page, wizard, retries + 1); });
        return;
    }
    dialogs.run([&] { QMessageBox::critical(this, tr("Device error"), tr("Error executing command")); });
}

void WidgetZetaBusConfig::ZetaBusCommandConfirmed(int addr)
{
    if (!pendingCommand.waiting)
        return;
    const Command* command = settings.getCommandById(pendingCommand.commandId);
    if (!command || command->addr != addr)
        return;
    const PendingCommand done = pendingCommand;
    // Cleared before goToPage, which may open a message box, so a repeated confirmation during it
    // finds nothing waiting.
    pendingCommand = PendingCommand();
    goToPage(done.page, QString(), done.wizard, done.meaning);
}

void WidgetZetaBusConfig::serialPercentage(int percent)
{
    // While a write is under way only 100 gets through, and it also ends the writing state.
    if (root && (!writing || percent == 100)) {
        writing = false;
        root->setProperty("percentLoaded", percent);
    }
}

void WidgetZetaBusConfig::setStatusMessage(QString msg)
{
    if (root)
        root->setProperty("statusMsg", msg);
}

void WidgetZetaBusConfig::ZetaBusError(QString error)
{
    // One box: errors after the first find the window closing.
    if (closing || dialogs.closing())
        return;
    dialogs.run([&] { QMessageBox::critical(this, tr("Device error"), error); });
    dialogs.close();
}

void WidgetZetaBusConfig::exportData()
{
    ZetaBus::exportSettings(this, dialogs, settings);
}

void WidgetZetaBusConfig::importData()
{
    DevParamVector written;
    if (!ZetaBus::importSettings(this, dialogs, settings, &written))
        return;
    // Updates the window's own values and the pages first, then sends the same values to the
    // device.
    checkLoaded(written);
    ZetaBus::write(bus, written);
}

void WidgetZetaBusConfig::closeEvent(QCloseEvent* event)
{
    // Set first, so page changes, commands and bus errors still queued before the window is
    // deleted have no effect.
    closing = true;
    visibilityTimer->stop();
    ZetaBus::release(bus, settings);
    qDebug() << "Close";
    event->accept();
}
