#include "dialogconfig.h"

#include "config.h"
#include "databasemanager.h"
#include "devices/cprogtabs.h"
#include "devices/serialcombobox.h"
#include "devices/serialportwrapper.h"
#include "viewer/maptilecache.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QReadLocker>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

DialogConfig::DialogConfig(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogConfig"));
    setWindowTitle(tr("Configuration"));
    resize(478, 580);
    setWindowIcon(QIcon(QStringLiteral(":/Icons/Program/Resources/favicon.ico")));
    setModal(true);
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    auto* layout = new QVBoxLayout(this);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->addTab(buildBasicTab(), tr("Basic"));
    auto* display = new QWidget(tabWidget);
    display->setObjectName(QStringLiteral("tab_3"));
    auto* displayLayout = new QVBoxLayout(display);
    auto* theme = new QGroupBox(tr("Theme"), display);
    comboTheme = new QComboBox(theme);
    comboTheme->setObjectName(QStringLiteral("comboTheme"));
    (new QVBoxLayout(theme))->addWidget(comboTheme);
    displayLayout->addWidget(theme);
    displayLayout->addStretch();
    tabWidget->addTab(display, tr("Display"));
    tabWidget->addTab(buildSourcesTab(), tr("Apps sources"));
    layout->addWidget(tabWidget);
    auto* buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttonBox);

    createLangMenu();
    createThemeMenu();
    tabWidget->setCurrentIndex(0);
    tabWidget->removeTab(1);  // the theme is not offered here

    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setAttribute(Qt::WA_DeleteOnClose);

    Config* config = Config::getInstance();
    {
        SerialParameters* parameters = config->serialPort->getParameters();
        QReadLocker locker(&parameters->lock);
        savedPort = parameters->portName;
    }
    savedJoystickGuid = config->joystickGuid;
    updateCheck->setChecked(config->autoUpdate);
    openTx->setChecked(config->autoOpenTx);
    COMBox->setSerial(config->serialPort);
    connect(config->serialPort, &SerialPortWrapper::detectedJoysticks, this, &DialogConfig::JoysticksDetected);
    connect(config->serialPort, &SerialPortWrapper::portOpenedStatus, this, &DialogConfig::portOpenedStatus);
    connect(config->serialPort, &SerialPortWrapper::joystickUpdated, this, &DialogConfig::JoysticksUpdated);
    connect(refreshBtn, &QPushButton::clicked, COMBox, &SerialComboBox::fillPortsInfo);
    for (const QString& source : std::as_const(config->appSources))
        appSourceTextEdit->appendPlainText(source);

    QMetaObject::connectSlotsByName(this);
    on_COMBox_currentIndexChanged(COMBox->currentIndex());
    Config::detectJoysticks();
}

QWidget* DialogConfig::buildBasicTab()
{
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("tab"));
    auto* layout = new QVBoxLayout(tab);

    auto* language = new QGroupBox(tr("Language"), tab);
    language->setObjectName(QStringLiteral("groupBox_4"));
    auto* languageLayout = new QVBoxLayout(language);
    comboLang = new QComboBox(language);
    comboLang->setObjectName(QStringLiteral("comboLang"));
    languageLayout->addWidget(comboLang);
    languageLayout->addWidget(new QLabel(tr("Note: The language change will take effect after restart!"), language));
    layout->addWidget(language);

    auto* port = new QGroupBox(tr("Select communication port"), tab);
    port->setObjectName(QStringLiteral("groupBox"));
    auto* portLayout = new QVBoxLayout(port);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("COM Port"), port));
    COMBox = new SerialComboBox(nullptr, port);
    COMBox->setObjectName(QStringLiteral("COMBox"));
    row->addWidget(COMBox, 1);
    refreshBtn = new QPushButton(tr("Refresh"), port);
    refreshBtn->setObjectName(QStringLiteral("refreshBtn"));
    row->addWidget(refreshBtn);
    testBtn = new QPushButton(tr("Test"), port);
    testBtn->setObjectName(QStringLiteral("testBtn"));
    row->addWidget(testBtn);
    portLayout->addLayout(row);
    portInfoLabel = new QLabel(port);
    portInfoLabel->setObjectName(QStringLiteral("portInfoLabel"));
    portLayout->addWidget(portInfoLabel);
    layout->addWidget(port);

    auto* joystick = new QGroupBox(tr("Select joystick"), tab);
    joystick->setObjectName(QStringLiteral("groupBox_2"));
    auto* joystickLayout = new QGridLayout(joystick);
    joystickLayout->addWidget(new QLabel(tr("Use joystick"), joystick), 0, 0);
    JoysBox = new QComboBox(joystick);
    JoysBox->setObjectName(QStringLiteral("JoysBox"));
    JoysBox->addItem(tr("None"), 0);
    joystickLayout->addWidget(JoysBox, 0, 1);
    auto* joyWidget = new QWidget(joystick);
    joyWidget->setObjectName(QStringLiteral("JoyWidget"));
    joyWidget->setMinimumSize(350, 70);
    auto* barsLayout = new QHBoxLayout(joyWidget);
    for (QProgressBar*& bar : axisBars) {
        bar = new QProgressBar(joyWidget);
        bar->setOrientation(Qt::Vertical);
        bar->hide();
        bar->setRange(-32768, 32767);
        bar->setStyleSheet(QStringLiteral(
            " QProgressBar {color:#ff8080;width:30px; border: 1px solid grey; border-radius: 0px; text-align: center; } "
            "QProgressBar::chunk {background-color: #f80304;  }"));
        barsLayout->addWidget(bar);
    }
    joystickLayout->addWidget(joyWidget, 1, 1);
    layout->addWidget(joystick);

    auto* cache = new QGroupBox(tr("Delete program cache"), tab);
    cache->setObjectName(QStringLiteral("groupBox_3"));
    auto* cacheLayout = new QGridLayout(cache);
    delSensors = new QCheckBox(tr("Delete cached sensors"), cache);
    delSensors->setObjectName(QStringLiteral("delSensors"));
    delMaps = new QCheckBox(tr("Delete cached maps"), cache);
    delMaps->setObjectName(QStringLiteral("delMaps"));
    delUpdates = new QCheckBox(tr("Delete cached firmware updates"), cache);
    delUpdates->setObjectName(QStringLiteral("delUpdates"));
    delBtn = new QPushButton(tr("Delete"), cache);
    delBtn->setObjectName(QStringLiteral("delBtn"));
    cacheLayout->addWidget(delSensors, 0, 0);
    cacheLayout->addWidget(delMaps, 1, 0);
    cacheLayout->addWidget(delUpdates, 2, 0);
    cacheLayout->setColumnStretch(1, 1);
    cacheLayout->addWidget(delBtn, 2, 2);
    layout->addWidget(cache);

    openTx = new QCheckBox(tr("Open \"Transmitter Wizard\" after connecting the transmitter"), tab);
    openTx->setObjectName(QStringLiteral("openTxCheckBox"));
    openTx->setChecked(true);
    layout->addWidget(openTx);
    updateCheck = new QCheckBox(tr("Check for updates on startup"), tab);
    updateCheck->setObjectName(QStringLiteral("updateCheckBox"));
    updateCheck->setChecked(true);
    layout->addWidget(updateCheck);
    layout->addStretch();
    return tab;
}

QWidget* DialogConfig::buildSourcesTab()
{
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("tab_2"));
    auto* layout = new QVBoxLayout(tab);
    auto* info = new QLabel(tr("Info: One repository per line in the following format:<br>"
                               "<a href=\"https://update.korvan-models.com/apps/apps.json\">"
                               "https://update.korvan-models.com/apps/apps.json</a>"),
                            tab);
    info->setObjectName(QStringLiteral("lblRepoInfo"));
    info->setTextFormat(Qt::RichText);
    info->setOpenExternalLinks(true);
    info->setTextInteractionFlags(Qt::TextBrowserInteraction);
    layout->addWidget(info);
    appSourceTextEdit = new QPlainTextEdit(tab);
    appSourceTextEdit->setObjectName(QStringLiteral("appSourceTextEdit"));
    layout->addWidget(appSourceTextEdit);
    return tab;
}

void DialogConfig::createLangMenu()
{
    const QString name = QLocale().name();
    const QString current = name.left(name.lastIndexOf(QLatin1Char('_')));
    comboLang->addItem(QLocale::languageToString(QLocale::English), QStringLiteral("en"));
    const QStringList files = QDir(QStringLiteral(":/Translations/")).entryList({QStringLiteral("KorvanStudio_*.qm")});
    for (const QString& file : files) {
        QString code = file.mid(file.indexOf(QLatin1Char('_')) + 1);
        code = code.left(code.lastIndexOf(QLatin1Char('.')));
        comboLang->addItem(QLocale::languageToString(QLocale(code).language()), code);
        if (code == current)
            comboLang->setCurrentIndex(comboLang->count() - 1);
    }
    connect(comboLang, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QString code = comboLang->itemData(index).toString();
        Config* config = Config::getInstance();
        if (config->language != code)
            config->language = code;
    });
}

void DialogConfig::createThemeMenu()
{
    Config* config = Config::getInstance();
    comboTheme->addItems(config->availableThemes());
    comboTheme->setCurrentIndex(config->themeIndex);
    connect(comboTheme, &QComboBox::currentIndexChanged, this, [](int index) {
        if (index >= 0 && index != Config::getInstance()->themeIndex)
            Config::setCurrentThemeIndex(static_cast<unsigned long>(index));
    });
}

void DialogConfig::portOpenedStatus(bool opened)
{
    testBtn->setText(tr("Test (%1)").arg(opened ? tr("Opened") : tr("Closed")));
}

void DialogConfig::JoysticksDetected(JoystickVector found)
{
    joysticks = found;
    const QString chosen = Config::getInstance()->joystickGuid;
    int current = 0;
    {
        const QSignalBlocker blocker(JoysBox);
        JoysBox->clear();
        JoysBox->addItem(tr("None"), 0);
        for (const Joystick& joystick : std::as_const(joysticks)) {
            JoysBox->addItem(QStringLiteral("%1\tAxes: %2").arg(joystick.name).arg(joystick.numAxes), joystick.guid);
            // The serial link lists a chosen controller that is not attached as well: the
            // list then opens on "None".
            if (joystick.guid == chosen && joystick.index >= 0)
                current = JoysBox->count() - 1;
        }
    }
    JoysBox->setCurrentIndex(current);
}

void DialogConfig::on_JoysBox_currentIndexChanged(int index)
{
    int axes = 0;
    if (index > 0 && index - 1 < joysticks.size())
        axes = joysticks.at(index - 1).numAxes;
    for (int i = 0; i < kAxisBars; ++i)
        axisBars.at(size_t(i))->setVisible(i < axes);
    if (index >= 0)
        Config::setJoystick(JoysBox->itemData(index).toString());
}

void DialogConfig::JoysticksUpdated(JoystickAxisMap axes)
{
    for (auto it = axes.constBegin(); it != axes.constEnd(); ++it) {
        if (it.key() < kAxisBars)
            axisBars.at(it.key())->setValue(it.value());
    }
}

void DialogConfig::on_COMBox_currentIndexChanged(int index)
{
    if (index < 0) {
        portInfoLabel->clear();
        return;
    }
    const QStringList data = COMBox->itemData(index).toStringList();
    if (data.size() > 1)
        portInfoLabel->setText(tr("Device: %1").arg(data.at(1)));
    else
        portInfoLabel->clear();
}

void DialogConfig::on_testBtn_clicked()
{
    bool opened = false;
    {
        SerialParameters* parameters = Config::getInstance()->serialPort->getParameters();
        QReadLocker locker(&parameters->lock);
        opened = parameters->openStatus;
    }
    portOpenedStatus(opened);
    const QStringList data = COMBox->currentData().toStringList();
    Config::setSerialPort(data.isEmpty() ? QString() : data.first());
}

void DialogConfig::on_delBtn_clicked()
{
    // Each ticked box says how it went: a failure is never shown as "deleted".
    QStringList done;
    QStringList failed;
    if (delSensors->isChecked()) {
        DatabaseManager* db = Config::getDatabase();
        (db != nullptr && db->deleteSensors() ? done : failed) << tr("sensors");
    }
    if (delMaps->isChecked()) {
        MapTileCache::clearImageCache();
        const QDir folder(MapTileCache::cacheFolder());
        const bool empty = !folder.exists() || folder.entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty();
        (empty ? done : failed) << tr("maps");
    }
    if (delUpdates->isChecked()) {
        // A database that is not there counts as deleted.
        const bool removed = !CProgTabs::databaseExists() || CProgTabs::deleteDatabase();
        (removed ? done : failed) << tr("firmware updates");
    }
    QStringList parts;
    if (!done.isEmpty())
        parts << tr("deleted: %1").arg(done.join(QStringLiteral(", ")));
    if (!failed.isEmpty())
        parts << tr("not deleted: %1").arg(failed.join(QStringLiteral(", ")));
    delBtn->setText(parts.isEmpty() ? tr("Delete") : tr("Delete cache (%1)").arg(parts.join(QStringLiteral("; "))));
}

void DialogConfig::on_buttonBox_accepted()
{
    Config* config = Config::getInstance();
    config->autoUpdate = updateCheck->isChecked();
    QStringList sources;
    QSet<QString> seen;
    for (const QString& line : appSourceTextEdit->toPlainText().split(QLatin1Char('\n'))) {
        if (line.isEmpty() || seen.contains(line))
            continue;
        seen.insert(line);
        sources << line;
    }
    config->appSources = sources;
    config->autoOpenTx = openTx->isChecked();
    emit configUpdated();
}

void DialogConfig::on_buttonBox_rejected()
{
    Config::setJoystick(savedJoystickGuid);
    Config::setSerialPort(savedPort);
}
