// The configuration window of one bus device: the QML pages its description defines, the
// stack of pages walked through, and the user's edits and commands sent to the bus master.
#pragma once

#include "devices/device.h"
#include "devices/devicesettings.h"
#include "shell/dialogguard.h"

#include <QList>
#include <QVariant>
#include <QWidget>

class QQuickWidget;
class QTimer;
class SerialPortWrapper;

class WidgetZetaBusConfig : public QWidget
{
    Q_OBJECT
public:
    struct PageDef
    {
        uint8_t page = 0;
        char file[8] = {};
    };
    struct PendingCommand
    {
        bool waiting = false;
        uint16_t commandId = 0;
        int value = 0;
        int meaning = 0;
        uint8_t page = 0;
        int8_t wizard = 0;
    };

    WidgetZetaBusConfig(const Device& device, SerialPortWrapper* bus, QWidget* parent = nullptr);

    void buildMenu();
    void loadGui(uint8_t pageId);

    // The item map the pages get for one description item, and the value report of one
    // parameter.
    QVariantMap itemProperties(GuiParam* item);
    static QVariantMap reportMap(const DevParamMap& param);

    Q_INVOKABLE bool isComponentVisible(int index);
    Q_INVOKABLE int parseExpr(QString expr);
    Q_INVOKABLE QString parseExprLabel(QString label);
    Q_INVOKABLE QString parseDate(uint16_t date);

    const QList<PageDef>& pages() const { return pageStack; }
    const DeviceSettings& currentSettings() const { return settings; }
    const PendingCommand& pending() const { return pendingCommand; }
    QObject* rootObject() const { return root; }
    QQuickWidget* quickView() const { return quickWidget; }
    int wizardStart() const { return wizardStartPage; }

signals:
    void paramsReceived(QVariantList params);

public slots:
    void goToPage(int pageId, QString file, int wizardMode, int meaning);
    void goBackPage();
    void executeCommand(int commandId, int value, int meaning, int page, int wizard, int retries = 0);
    void writeParam(int paramId, int value);
    void writeBit(int paramId, int bitNo, bool val);
    void checkLoaded(DevParamVector params);
    void importData();
    void exportData();
    void setStatusMessage(QString msg);

private slots:
    void serialPercentage(int percent);
    void ZetaBusError(QString error);
    void ZetaBusCommandConfirmed(int addr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void resetActive();
    void callRoot(const char* function, const QVariantMap& map);
    void updateRootVisibility();

    SerialPortWrapper* bus;
    Device device;
    DeviceSettings settings;
    QList<PageDef> pageStack;
    bool checkVersion = true;
    bool writing = false;
    int wizardStartPage = 0;
    PendingCommand pendingCommand;
    QQuickWidget* quickWidget = nullptr;
    QObject* root = nullptr;
    QTimer* visibilityTimer = nullptr;
    bool closing = false;
    // Its message boxes and file dialogs: a bus error during one closes the window after it.
    DialogGuard dialogs{this};
};
