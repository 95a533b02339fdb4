// The configuration window of a bus device without a link: its QML pages built from the
// description, the page stack and wizards, the property maps, labels with values, dates,
// writes and the progress shown while writing.
#include "devices/widgetzetabusconfig.h"
#include "shell/config.h"
#include "testsupport.h"
#include "updates/datetime.h"
#include "zetatestdevice.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QJSEngine>
#include <QJSValue>
#include <QQmlEngine>
#include <QLocale>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

class ZetaPagesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writeZetaTestDescription(dir.path()));
        window = new WidgetZetaBusConfig(zetaTestDevice(), nullptr);
        guard.reset(window);
        ASSERT_NE(window->rootObject(), nullptr);
    }
    void TearDown() override
    {
        guard.reset();
        DeviceSettings::setDevicesFolder(QString());
    }

    void showAndFocus()
    {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->quickView()->setFocus();
    }
    QList<int> stack() const
    {
        QList<int> out;
        for (const WidgetZetaBusConfig::PageDef& p : window->pages())
            out.append(p.page);
        return out;
    }
    // The QML components of page n in creation order.
    QList<QObject*> components(int page) const
    {
        QList<QObject*> out;
        const QVariantMap all = window->rootObject()->property("componentArray").toMap();
        for (const QVariant& v : all.value(QStringLiteral("ID%1").arg(page)).toList())
            out.append(v.value<QObject*>());
        return out;
    }
    DevParamMap loaded(uint16_t addr, uint32_t value) const
    {
        DevParamMap p = *const_cast<DeviceSettings&>(window->currentSettings()).getDeviceParamByAddr(addr, nullptr);
        p.value = value;
        p.state |= ParamLoaded;
        return p;
    }

    QTemporaryDir dir;
    WidgetZetaBusConfig* window = nullptr;
    std::unique_ptr<WidgetZetaBusConfig> guard;
};

TEST_F(ZetaPagesTest, BuildsOneComponentPerDescriptionItemInOrder)
{
    EXPECT_EQ(stack(), QList<int>{1});
    EXPECT_EQ(window->windowTitle(), QStringLiteral("TESTDEV :: Zeta Bus"));
    const QList<QObject*> items = components(1);
    ASSERT_EQ(items.size(), 15);
    EXPECT_EQ(window->rootObject()->property("currentPage").toInt(), 1);
    // An input without a parameter in the description keeps its default value.
    EXPECT_EQ(items[4]->property("pValue").toInt(), 0);
    // The hidden item is a label showing "N/A".
    EXPECT_EQ(items[12]->property("pText").toString(), QStringLiteral("N/A"));

    // Three labels of automatic width share the row's 310 units; the last takes the rest.
    const double a = items[9]->property("pWidth").toDouble();
    const double b = items[10]->property("pWidth").toDouble();
    const double c = items[11]->property("pWidth").toDouble();
    EXPECT_NEAR(a, 103.33, 0.01);
    EXPECT_NEAR(b, 103.33, 0.01);
    EXPECT_DOUBLE_EQ(a + b + c, 310.0);

    // Going to page 2 and back adds nothing to page 1.
    window->goToPage(2, QString(), -1, 0);
    EXPECT_EQ(stack(), (QList<int>{1, 2}));
    EXPECT_EQ(components(2).size(), 3);
    window->goToPage(1, QString(), -1, 0);
    EXPECT_EQ(stack(), QList<int>{1});
    EXPECT_EQ(components(1).size(), 15);
    EXPECT_EQ(window->rootObject()->property("currentPage").toInt(), 1);
}

TEST_F(ZetaPagesTest, PropertyMapsFollowTheItems)
{
    DeviceSettings& s = const_cast<DeviceSettings&>(window->currentSettings());
    // The int box of a known parameter carries its value; one without a parameter none.
    QVariantMap gain = window->itemProperties(s.getGuiParam(1));
    EXPECT_EQ(gain.value(QStringLiteral("pDecimals")).toInt(), 2);
    EXPECT_TRUE(gain.contains(QStringLiteral("pValue")));
    EXPECT_FALSE(window->itemProperties(s.getGuiParam(4)).contains(QStringLiteral("pValue")));

    // A described list gives its texts with its values; the channel meaning 33 channels.
    const QVariantList list = window->itemProperties(s.getGuiParam(2)).value(QStringLiteral("pKeyValues")).toList();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[2].toMap().value(QStringLiteral("text")).toString(), QStringLiteral("Auto"));
    EXPECT_EQ(list[2].toMap().value(QStringLiteral("value")).toInt(), 9);
    const QVariantList channels = window->itemProperties(s.getGuiParam(3)).value(QStringLiteral("pKeyValues")).toList();
    ASSERT_EQ(channels.size(), 33);
    EXPECT_EQ(channels[0].toMap().value(QStringLiteral("text")).toString(), QStringLiteral("..."));
    EXPECT_EQ(channels[32].toMap().value(QStringLiteral("text")).toString(), QStringLiteral("Channel 32"));
    EXPECT_EQ(channels[32].toMap().value(QStringLiteral("value")).toInt(), 32);

    // Links: default wizard mode -1; a file name of 8 characters is dropped.
    const QVariantMap link = window->itemProperties(s.getGuiParam(6));
    EXPECT_EQ(link.value(QStringLiteral("pWizardMode")).toInt(), -1);
    EXPECT_EQ(link.value(QStringLiteral("pPage")).toInt(), 2);
    EXPECT_EQ(window->itemProperties(s.getGuiParam(7)).value(QStringLiteral("pFile")).toString(), QString());
    // Commands: wizard -1 unless given; 0 stays 0.
    EXPECT_EQ(window->itemProperties(s.getGuiParam(13)).value(QStringLiteral("pWizard")).toInt(), -1);
    EXPECT_EQ(window->itemProperties(s.getGuiParam(14)).value(QStringLiteral("pWizard")).toInt(), 0);
    // Width 0 is shared out (-1); read-only follows the parameter's W flag.
    EXPECT_EQ(gain.value(QStringLiteral("pWidth")).toInt(), -1);
    EXPECT_FALSE(gain.value(QStringLiteral("pReadOnly")).toBool());
    EXPECT_TRUE(gain.value(QStringLiteral("enabled")).toBool());
}

TEST_F(ZetaPagesTest, LabelsWriteExpressionsWithTheirFormats)
{
    const QByteArray point = QLocale::system().decimalPoint().toLocal8Bit();
    const QString sep = point.isEmpty() ? QStringLiteral(".") : QString::fromLocal8Bit(point.left(1));
    struct Case
    {
        const char* label;
        QString expected;
    } cases[] = {
        {"{1234}2 V", QStringLiteral("12") + sep + QStringLiteral("34 V")},
        {"{1234}4x", QStringLiteral("04D2")},
        {"{1234}2x", QStringLiteral("D2")},
        {"{1234}x", QStringLiteral("4D2")},
        {"ab{1234", QStringLiteral("ab")},
        {"a{1234}", QStringLiteral("a1234")},
        {"{5}2", QStringLiteral("0") + sep + QStringLiteral("05")},
        {"{0-5}2", QStringLiteral("-0") + sep + QStringLiteral("05")},
        {"x{1}y{2}3z", QStringLiteral("x1y0") + sep + QStringLiteral("002z")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(window->parseExprLabel(QString::fromUtf8(c.label)), c.expected) << c.label;

    // A parameter's value once the device reported it.
    window->checkLoaded(DevParamVector{loaded(40, 1234)});
    EXPECT_EQ(window->parseExprLabel(QStringLiteral("{p(2)}2 V")), QStringLiteral("12") + sep + QStringLiteral("34 V"));
    EXPECT_EQ(window->parseExpr(QStringLiteral("p(2)+1")), 1235);
    // The dynamic label of page 1 follows the report.
    EXPECT_EQ(components(1)[0]->property("shown").toString(), QStringLiteral("Gain 12") + sep + QStringLiteral("34 V"));
}

TEST_F(ZetaPagesTest, DatesArePackedAsInTheFileSystem)
{
    const QString expected = QLocale().toString(QDate(2025, 1, 1), DateTime::shortDateFormat(QLocale()));
    EXPECT_EQ(window->parseDate(0x5A21), expected);
    EXPECT_TRUE(expected.contains(QStringLiteral("2025")));
}

TEST_F(ZetaPagesTest, ReportsReachThePagesAndTheDescription)
{
    QSignalSpy spy(window, &WidgetZetaBusConfig::paramsReceived);
    window->checkLoaded(DevParamVector{});
    EXPECT_TRUE(spy.isEmpty());

    DevParamMap stranger;
    stranger.paramId = 900;
    stranger.addr = 900;
    stranger.size = 2;
    stranger.value = 0xFFFE;
    stranger.state = ParamLoaded;
    window->checkLoaded(DevParamVector{loaded(40, 4660), stranger});
    ASSERT_EQ(spy.size(), 1);
    const QVariantList list = spy.first().first().toList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].toMap().value(QStringLiteral("id")).toInt(), 2);
    EXPECT_EQ(list[0].toMap().value(QStringLiteral("value")).toInt(), 4660);
    EXPECT_EQ(list[1].toMap().value(QStringLiteral("value")).toInt(), -2);  // sign-extended
    EXPECT_FALSE(list[0].toMap().contains(QStringLiteral("floatValue")));
    EXPECT_EQ(const_cast<DeviceSettings&>(window->currentSettings()).getParamById(2)->value, 4660u);
    // The int box of page 1 shows it with its two decimals.
    QObject* box = components(1)[1];
    EXPECT_EQ(box->property("pValue").toInt(), 4660);
    QObject* spin = box->findChild<QObject*>(QStringLiteral("spin"));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->property("displayText").toString(), QLocale().toString(46.60, 'f', 2));

    // A float register reports its float.
    float f = 2.5f;
    uint32_t bits;
    memcpy(&bits, &f, 4);
    spy.clear();
    window->checkLoaded(DevParamVector{loaded(44, bits)});
    ASSERT_EQ(spy.size(), 1);
    const QVariantMap trim = spy.first().first().toList().first().toMap();
    EXPECT_DOUBLE_EQ(trim.value(QStringLiteral("floatValue")).toDouble(), 2.5);
    EXPECT_EQ(trim.value(QStringLiteral("value")).toInt(), 2);
}

TEST_F(ZetaPagesTest, LinksPushPopAndWizardsReturnToTheirStart)
{
    window->goToPage(2, QString(), -1, 0);
    window->goToPage(2, QString(), -1, 0);  // the page on top: rebuilt only
    EXPECT_EQ(stack(), (QList<int>{1, 2}));
    window->goToPage(255, QString(), -1, 0);
    EXPECT_EQ(stack(), QList<int>{1});
    window->goToPage(0, QString(), -1, 0);
    EXPECT_EQ(stack(), QList<int>{1});

    // A wizard from page 3 through 4, 5 and 6; wizard mode 0 returns to page 3.
    window->goToPage(2, QString(), -1, 0);
    window->goToPage(3, QString(), -1, 0);
    window->goToPage(4, QString(), 1, 0);
    EXPECT_EQ(window->wizardStart(), 3);
    window->goToPage(5, QString(), -1, 0);
    window->goToPage(6, QString(), -1, 0);
    EXPECT_EQ(stack(), (QList<int>{1, 2, 3, 4, 5, 6}));
    window->goToPage(0, QString(), 0, 0);
    EXPECT_EQ(stack(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(window->wizardStart(), 0);
    EXPECT_EQ(window->rootObject()->property("currentPage").toInt(), 3);

    // Going back onto the start page leaves the wizard and reloads the description.
    window->goToPage(4, QString(), 1, 0);
    window->goToPage(5, QString(), -1, 0);
    window->goBackPage();
    EXPECT_EQ(window->wizardStart(), 3);
    window->goBackPage();
    EXPECT_EQ(stack(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(window->wizardStart(), 0);
    EXPECT_EQ(window->currentSettings().deviceId, kZetaPeerId);
    window->goBackPage();
    window->goBackPage();
    window->goBackPage();  // nothing below the first page
    EXPECT_EQ(stack(), QList<int>{1});
}

TEST_F(ZetaPagesTest, EscapeInThePagesGoesBack)
{
    showAndFocus();
    window->goToPage(2, QString(), -1, 0);
    QQuickItem* stackView = window->rootObject()->findChild<QQuickItem*>(QStringLiteral("stack"));
    ASSERT_NE(stackView, nullptr);
    stackView->forceActiveFocus();
    QTest::keyClick(window->quickView(), Qt::Key_Escape);
    EXPECT_EQ(stack(), QList<int>{1});
    EXPECT_EQ(window->rootObject()->property("currentPage").toInt(), 1);
    QTest::keyClick(window->quickView(), Qt::Key_Escape);
    EXPECT_EQ(stack(), QList<int>{1});
}

TEST_F(ZetaPagesTest, WritesStoreByWidthAndBitsFlipOneBit)
{
    DeviceSettings& s = const_cast<DeviceSettings&>(window->currentSettings());
    window->checkLoaded(DevParamVector{loaded(16, 0xFD)});  // -3 in one byte
    struct Case
    {
        int bitNo;
        bool val;
        uint32_t expected;
    } cases[] = {{0, false, 0xFC}, {1, true, 0xFF}, {34, false, 0xF9}, {-1, true, 1}, {-1, false, 0}, {7, false, 0x7D}};
    for (const Case& c : cases) {
        window->checkLoaded(DevParamVector{loaded(16, 0xFD)});
        window->writeBit(1, c.bitNo, c.val);
        EXPECT_EQ(s.getParamById(1)->value, c.expected) << c.bitNo;
        EXPECT_TRUE(s.getParamById(1)->state & ParamWritePending);
    }
    window->writeParam(1, 0x1234);
    EXPECT_EQ(s.getParamById(1)->value, 0x34u);
    window->writeParam(2, -1);
    EXPECT_EQ(s.getParamById(2)->value, 0xFFFFu);
    window->writeParam(99, 5);  // unknown: nothing happens

    // While a write is in flight, progress below 100 is not shown; 100 ends the write.
    QObject* root = window->rootObject();
    QMetaObject::invokeMethod(window, "serialPercentage", Q_ARG(int, 100));
    window->writeParam(2, 7);
    QMetaObject::invokeMethod(window, "serialPercentage", Q_ARG(int, 40));
    EXPECT_EQ(root->property("percentLoaded").toInt(), 100);
    QMetaObject::invokeMethod(window, "serialPercentage", Q_ARG(int, 100));
    QMetaObject::invokeMethod(window, "serialPercentage", Q_ARG(int, 40));
    EXPECT_EQ(root->property("percentLoaded").toInt(), 40);
    EXPECT_TRUE(root->property("loading").toBool());
}

TEST_F(ZetaPagesTest, ClickingABitButtonWritesTheOppositeBit)
{
    showAndFocus();
    QMetaObject::invokeMethod(window, "serialPercentage", Q_ARG(int, 100));
    window->checkLoaded(DevParamVector{loaded(16, 4)});
    QQuickItem* button = qobject_cast<QQuickItem*>(components(1)[5]);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->property("isSet").toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->isVisible() && button->height() > 0; }, 30000));
    // Bring the button into view and click its middle.
    const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    QTest::mouseClick(window->quickView(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    const DevParamMap* mode = const_cast<DeviceSettings&>(window->currentSettings()).getParamById(1);
    EXPECT_EQ(mode->value, 0u);
    EXPECT_TRUE(mode->state & ParamWritePending);
}

TEST_F(ZetaPagesTest, ComponentsFormatTheirValues)
{
    const auto call = [](QObject* obj, const char* method, const QVariant& arg) {
        QVariant out;
        EXPECT_TRUE(QMetaObject::invokeMethod(obj, method, Q_RETURN_ARG(QVariant, out), Q_ARG(QVariant, arg)));
        return out;
    };
    // Links: forward and back arrows, plain links as they are.
    const QList<QObject*> page1 = components(1);
    EXPECT_TRUE(page1[6]->property("forward").toBool());
    EXPECT_EQ(page1[6]->property("shownText").toString(), QStringLiteral("Settings"));
    window->goToPage(2, QString(), -1, 0);
    const QList<QObject*> page2 = components(2);
    EXPECT_TRUE(page2[0]->property("back").toBool());
    EXPECT_EQ(page2[0]->property("shownText").toString(), QStringLiteral("Back"));

    // Times: minutes and seconds, hours in front when allowed.
    QObject* time = page2[2];
    EXPECT_EQ(call(time, "formatTime", 3725).toString(), QStringLiteral("01:02:05"));
    time->setProperty("pAllowHour", false);
    EXPECT_EQ(call(time, "formatTime", 90).toString(), QStringLiteral("01:30"));

    // Int boxes: typed text is rounded to the decimals, the suffix is not part of the number.
    QObject* spin = page1[1]->findChild<QObject*>(QStringLiteral("spin"));
    ASSERT_NE(spin, nullptr);
    const QVariant fromText = spin->property("valueFromText");
    QJSValue parse = fromText.value<QJSValue>();
    ASSERT_TRUE(parse.isCallable());
    QJSEngine* engine = qjsEngine(spin);
    ASSERT_NE(engine, nullptr);
    const QJSValue locale = engine->toScriptValue(QLocale::c());
    EXPECT_EQ(parse.call({QJSValue(QStringLiteral("12.345")), locale}).toInt(), 1235);
    EXPECT_EQ(parse.call({QJSValue(QStringLiteral("0.5")), locale}).toInt(), 50);
}

TEST_F(ZetaPagesTest, CommandsNobodyAcceptsEndInAMessage)
{
    ModalDriver driver;
    // Command 2 needs no confirmation; without a bus master nothing accepts it.
    window->executeCommand(2, 1, 0, 3, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !driver.boxes.isEmpty(); }, 30000));
    EXPECT_EQ(driver.boxes.first().title, QStringLiteral("Device error"));
    EXPECT_EQ(driver.boxes.first().text, QStringLiteral("Error executing command"));
    EXPECT_FALSE(window->pending().waiting);
    EXPECT_EQ(stack(), QList<int>{1});

    // A command that asks first: No sends nothing and asks once only.
    driver.boxes.clear();
    driver.onBox([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
    window->executeCommand(1, 7, 0, 2, -1);
    ASSERT_EQ(driver.boxes.size(), 1);
    EXPECT_EQ(driver.boxes.first().text, QStringLiteral("<b>Execude command?</b><p>- Reset counters</p>"));
    driver.onBox(nullptr);
    // Unknown commands do nothing.
    window->executeCommand(42, 0, 0, 0, 0);
    // A command sent goes on in retries 100 ms apart, ten at most, and ends in a box. A chain of
    // eleven 100 ms steps started now ends after all of them: timers of one length fire in the
    // order they were started, so its end is the marker after which nothing more can come.
    bool chainDone = false;
    std::function<void(int)> chain = [&](int left) {
        if (left == 0)
            chainDone = true;
        else
            QTimer::singleShot(100, window, [&, left] { chain(left - 1); });
    };
    chain(11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chainDone; }, 60000));
    EXPECT_EQ(driver.boxes.size(), 1);
}

TEST_F(ZetaPagesTest, ADescriptionThatCannotBeLoadedClosesTheWindow)
{
    guard.reset();
    ModalDriver driver;
    Device stranger = zetaTestDevice();
    strcpy(stranger.name, "NOFILE");
    QPointer<WidgetZetaBusConfig> w = new WidgetZetaBusConfig(stranger, nullptr);
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, 30000));
    ASSERT_EQ(driver.boxes.size(), 1);
    EXPECT_EQ(driver.boxes.first().text, QStringLiteral("Error loading device configuration file: NOFILE"));
}

}  // namespace
