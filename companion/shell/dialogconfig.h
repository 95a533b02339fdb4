// The settings window: language, serial port with a test, joystick choice, apps sources,
// start-up options and the deletion of cached data.
#pragma once

#include "desktop/sdljoystick.h"

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class SerialComboBox;

class DialogConfig : public QDialog
{
    Q_OBJECT
public:
    explicit DialogConfig(QWidget* parent);

    QComboBox* languageBox() const { return comboLang; }
    SerialComboBox* portBox() const { return COMBox; }
    QPushButton* testButton() const { return testBtn; }
    QPushButton* deleteButton() const { return delBtn; }
    QCheckBox* sensorsBox() const { return delSensors; }
    QCheckBox* mapsBox() const { return delMaps; }
    QCheckBox* updatesBox() const { return delUpdates; }
    QCheckBox* updateCheckBox() const { return updateCheck; }
    QCheckBox* openTxCheckBox() const { return openTx; }
    QPlainTextEdit* appSourcesEdit() const { return appSourceTextEdit; }
    QTabWidget* tabs() const { return tabWidget; }
    QLabel* portInfo() const { return portInfoLabel; }
    QComboBox* joystickBox() const { return JoysBox; }
    QProgressBar* axisBar(int axis) const { return axisBars.at(size_t(axis)); }

    static constexpr int kAxisBars = 8;

signals:
    void configUpdated();

public slots:
    void portOpenedStatus(bool opened);
    void JoysticksDetected(JoystickVector found);
    void JoysticksUpdated(JoystickAxisMap axes);

private slots:
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();
    void on_delBtn_clicked();
    void on_testBtn_clicked();
    void on_COMBox_currentIndexChanged(int index);
    void on_JoysBox_currentIndexChanged(int index);

private:
    QWidget* buildBasicTab();
    QWidget* buildSourcesTab();
    void createLangMenu();
    void createThemeMenu();

    QTabWidget* tabWidget = nullptr;
    QComboBox* comboLang = nullptr;
    QComboBox* comboTheme = nullptr;
    SerialComboBox* COMBox = nullptr;
    QPushButton* refreshBtn = nullptr;
    QPushButton* testBtn = nullptr;
    QLabel* portInfoLabel = nullptr;
    QComboBox* JoysBox = nullptr;
    std::array<QProgressBar*, kAxisBars> axisBars{};
    JoystickVector joysticks;
    QCheckBox* delSensors = nullptr;
    QCheckBox* delMaps = nullptr;
    QCheckBox* delUpdates = nullptr;
    QPushButton* delBtn = nullptr;
    QCheckBox* openTx = nullptr;
    QCheckBox* updateCheck = nullptr;
    QPlainTextEdit* appSourceTextEdit = nullptr;
    QString savedPort;
    QString savedJoystickGuid;
};
