// The Lua app manager as a task of the transmitter wizard: one page that hosts the apps
// manager for the wizard's transmitter and shows its status in the wizard's button row.
#pragma once

#include "transmitter/fileworker.h"

#include <QWizardPage>

class AppsManager;
class QHBoxLayout;
class QStatusBar;

class AppManagerPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit AppManagerPage(QWidget* parent);
    void initializePage() override;
    void cleanupPage() override;

    AppsManager* appsManager() const { return manager; }
    QStatusBar* statusBar() const { return status; }

private:
    AppsManager* manager = nullptr;
    QStatusBar* status;
    QHBoxLayout* buttonRow = nullptr;
};

class AppManagerPages : public TransmitterPages
{
public:
    static AppManagerPages* getInstance();
    ~AppManagerPages() override = default;
    int firstPage() const override { return 0; }
    int lastPage() const override { return 0; }
    QList<QWizardPage*> createPages(QWidget* parent) override;
    QString getIntent() const override { return intent; }
    QString getDescription() const override { return description; }

private:
    AppManagerPages();
    QString intent;
    QString description;
};
