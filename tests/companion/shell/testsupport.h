// Helpers of the shell tests: a small leaf widget kind with settings of its own, and a driver
// that answers modal windows (message boxes, file dialogs, pop-up menus) while a test runs.
#pragma once

#include "devices/serialportwrapper.h"
#include "shell/config.h"
#include "shell/jsonutil.h"
#include "shell/studiowidget.h"
#include "shell/widgetfactory.h"
#include "shell/widgetmanager.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

// A leaf with two settings: "Value" (kept in exports) and "Text" (bound to the loaded log,
// left out of exports). It counts the sensors it took while being the active widget.
class TestLeaf : public StudioWidget<QWidget>
{
public:
    explicit TestLeaf(QWidget* parent) : StudioWidget<QWidget>(parent) {}

    int load(Vector<JsonKeyValue*>* object) override
    {
        if (const int* v = Json::findInt("Value", object))
            value = *v;
        if (const String* t = Json::findString("Text", object))
            text = jsonutil::text(t);
        return 0;
    }
    int save(Json* json, bool isExport) override
    {
        jsonutil::writeInt(*json, "Value", value);
        if (!isExport)
            jsonutil::writeString(*json, "Text", text.toUtf8());
        return 0;
    }
    void connectManager(WidgetManager* hub) override
    {
        manager = hub;
        QObject::connect(hub, &WidgetManager::addSensorRequest, this, [this](const TelemetryVar*) {
            if (manager->getActiveWidget() == this)
                ++sensorsAdded;
        });
    }

    int value = 0;
    QString text;
    int sensorsAdded = 0;
    WidgetManager* manager = nullptr;
};

// Settings of a previous run that start no update check, written where the settings object
// reads them (which is made afresh); false when they could not be written.
inline bool writeQuietSettings()
{
    Config::resetInstance();
    QDir().mkpath(Config::configLocation());
    QFile settings(Config::configLocation() + QStringLiteral("/config.jsn"));
    if (!settings.open(QIODevice::WriteOnly) || settings.write("{\"Version\":\"1.2.3\",\"AutoUpdate\":0}") < 0)
        return false;
    settings.close();
    Config::resetInstance();
    return true;
}

// The serial link's thread has handled everything asked of it before this call, and this
// thread the answers it sent back meanwhile; false when the link's thread never got to it.
inline bool settleSerialLink(int ms = 10000)
{
    auto reached = std::make_shared<std::atomic<bool>>(false);
    QMetaObject::invokeMethod(
        Config::getInstance()->serialPort, [reached] { reached->store(true); }, Qt::QueuedConnection);
    if (!QTest::qWaitFor([&] { return reached->load(); }, ms))
        return false;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return true;
}

// Waits until the settings' serial port is closed (after Config::setSerialPort(QString())).
inline bool waitForPortClosed(int ms = 10000)
{
    return QTest::qWaitFor([] { return !Config::getInstance()->serialPort->getParameters()->openStatus; }, ms);
}

// The kinds "Alpha" and "Beta" of TestLeaf; registered once for the whole test program.
inline void registerTestKinds()
{
    WidgetFactory& factory = WidgetFactory::getInstance();
    factory.registerCreator(new WidgetCreator<TestLeaf>(QStringLiteral("Alpha"), QStringLiteral("Alpha view"), QIcon()));
    factory.registerCreator(new WidgetCreator<TestLeaf>(QStringLiteral("Beta"), QStringLiteral("Beta view"), QIcon()));
}

// Answers modal windows while alive. Message boxes are recorded and closed with their
// escape (or default) button unless a handler takes them; file dialogs get the next queued
// answer (an empty answer cancels); menus are handed to the menu handler.
class ModalDriver : public QObject
{
public:
    struct Box
    {
        QString title;
        QString text;
    };

    ModalDriver()
    {
        connect(&timer, &QTimer::timeout, this, [this] { poll(); });
        timer.start(5);
    }

    void answerFile(const QString& path) { files.append(path); }
    void onMenu(std::function<void(QMenu*)> handler) { menuHandler = std::move(handler); }
    void onBox(std::function<void(QMessageBox*)> handler) { boxHandler = std::move(handler); }
    // The next modal dialog that is neither a message box nor a file dialog.
    void onDialog(std::function<void(QDialog*)> handler) { dialogHandler = std::move(handler); }
    // While `keep` holds for the modal window on top, it is left open (a test lets something
    // happen under it first).
    void hold(std::function<bool(QWidget*)> keep) { holdHandler = std::move(keep); }

    QList<Box> boxes;
    int fileDialogs = 0;

private:
    void poll()
    {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            if (menuHandler) {
                auto handler = menuHandler;
                menuHandler = nullptr;
                handler(menu);
            } else {
                menu->close();
            }
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && holdHandler && holdHandler(modal))
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (!box->isVisible())
                return;
            boxes.append({box->windowTitle(), box->text()});
            if (boxHandler) {
                boxHandler(box);
                return;
            }
            QAbstractButton* button = box->escapeButton();
            if (button == nullptr)
                button = box->defaultButton();
            if (button != nullptr)
                button->click();
            else
                box->done(0);
        } else if (qobject_cast<QDialog*>(modal) != nullptr && qobject_cast<QFileDialog*>(modal) == nullptr) {
            if (!modal->isVisible())
                return;
            if (!dialogHandler) {
                // A question for a text (the library's new model) that no test answers.
                if (auto* input = qobject_cast<QInputDialog*>(modal))
                    input->reject();
                return;
            }
            auto handler = std::move(dialogHandler);
            dialogHandler = nullptr;
            // Run outside this timer's slot: the handler may open further modal windows,
            // which this timer must still be able to answer.
            QPointer<QDialog> dialog = static_cast<QDialog*>(modal);
            QTimer::singleShot(0, this, [handler, dialog] {
                if (dialog)
                    handler(dialog);
            });
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (!dialog->isVisible())
                return;
            ++fileDialogs;
            const QString path = files.isEmpty() ? QString() : files.takeFirst();
            if (path.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(path);
                static_cast<QDialog*>(dialog)->accept();
            }
        }
    }

    QTimer timer;
    QStringList files;
    std::function<void(QMenu*)> menuHandler;
    std::function<void(QMessageBox*)> boxHandler;
    std::function<void(QDialog*)> dialogHandler;
    std::function<bool(QWidget*)> holdHandler;
};

// Settings and a workspace of one device tree, as a previous run of the program left them in
// the settings folder; the settings object is made again over them.
inline bool writeDeviceTreeWorkspace()
{
    if (!writeQuietSettings())
        return false;
    QFile layout(Config::configLocation() + QStringLiteral("/layout.jsn"));
    if (!layout.open(QIODevice::WriteOnly))
        return false;
    layout.write("{\"Main-Container\":{\"Type\":\"Container\",\"Vertical\":0,\"Items\":[{\"Type\":\"ZetaBusDevices\"}],"
                 "\"Sizes\":[100]},\"Container\":[]}");
    layout.close();
    Config::resetInstance();
    return true;
}
