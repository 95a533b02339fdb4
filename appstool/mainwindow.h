#pragma once

#include "appconfig.h"
#include "prompts.h"

#include <QMainWindow>
#include <memory>

class QCheckBox;
namespace Ui {
class MainWindow;
}

// The catalogue editor: one project, its applications and their description pages.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // prompts answers the window's questions and dialogs; the Qt dialogs when null.
    explicit MainWindow(QWidget *parent = nullptr, std::unique_ptr<Prompts> prompts = nullptr);
    ~MainWindow() override;

    const AppConfigModel &appModel() const { return model; }
    QString projectFilePath() const { return projectFile; }
    QString openDescriptionFile() const { return descriptionFile; }

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_actionNew_project_triggered();
    void on_actionOpen_project_triggered();
    void on_actionSave_triggered();
    void on_actionSave_generate_JSON_triggered();
    void on_repository_editingFinished();
    void on_listApps_currentRowChanged(int row);
    void on_listApps_itemClicked();
    void on_btnNewApp_clicked();
    void on_btnDeleteApp_clicked();
    void on_check1_2_stateChanged(int state);
    void on_check1_3_stateChanged(int state);
    void on_check1_4_stateChanged(int state);
    void on_applyButton_clicked();
    void on_iconBtn_clicked();
    void on_btnAddFile_clicked();
    void on_btnAddFolder_clicked();
    void on_btnDeleteFile_clicked();
    void on_tableWidget_currentCellChanged(int currentRow, int currentColumn, int previousRow,
                                           int previousColumn);
    void on_descriptionEdit_textChanged();
    void on_btnAutosave_clicked();
    void on_btnNewDescription_clicked();
    void on_btnOpenDescription_clicked();
    void on_btnDeleteDescription_clicked();

    void appIndexChanged(int index);
    void appsChanged();
    void descriptionUpdated();

private:
    void readSettings();
    void writeSettings();
    void setProjectFile(const QString &path);
    void updateAppButtons();
    void showRepository();
    void openProject(const QString &path);
    QString projectDir() const;
    bool saveAppsCfg();
    void storeRepository();
    bool saveCurrenDescription();
    void forgetDescription();
    void setDescriptionEdited(bool edited);
    bool hasUnsavedWork() const;
    bool confirmUnsaved(const QString &text, bool *discard);
    // keep: set when the apps shown without a project go on into the new one.
    QString chooseProjectFile(bool open, bool *keep = nullptr);
    void createNewApp();
    void checkAsterisk();
    void addAppEntry(const QStringList &nameFilters);
    void storeAppFiles();
    void addDescription(bool create);
    QMap<QString, QString> tableDescriptions() const;
    void showError(const QString &text);

    AppConfigModel model;
    QString projectFile;
    QString descriptionFile;
    Ui::MainWindow *ui;
    std::unique_ptr<Prompts> prompts;
    bool descriptionEdited = false; // the open page differs from its file
    QString settingsRepository;     // the address of the settings, for projects without one
    QList<QPair<QCheckBox *, QList<TxType>>> compatibility;
};
