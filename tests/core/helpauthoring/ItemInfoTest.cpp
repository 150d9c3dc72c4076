#include "core/windows/FItemInfo.h"

#include "core/helpauthoring/FEditInfoTemplateName.h"
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"
#include "tests/core/helpauthoring/HelpInfoWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <memory>

namespace {

const char* const cPlaceholders[] = {
    "{ParamName}",       "{ParamShortCaption}", "{ParamCaption}",      "{ParamText}",
    "{ParamDisplayText}", "{ParamMessage}",     "{ParamDisplayState}", "{ParamNote}",
    "{ParamComment}",    "{ControlName}",       "{ControlType}",       "{ControlFontName}",
    "{ControlFontCharset}", "{ControlFontSize}", "{ControlParentFont}", "{ControlFrame}",
    "{HelpFileName}"};

class ItemInfo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        window = std::make_unique<THelpInfoWindow>();
    }

    // A detail template in the test folder; its name is returned.
    QString Template(const QString& AText) {
        const QString file = dir.filePath(QStringLiteral("InternalParamInfos.tpl"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(AText.toUtf8());
        return file;
    }

    QStringList Options(TFormItemInfo& AInfo) {
        return AInfo.MemoOptions->toPlainText().split(u'\n');
    }

    QTemporaryDir dir;
    std::unique_ptr<THelpInfoWindow> window;
};

} // namespace

TEST_F(ItemInfo, TheOverviewShowsSwitchesParametersAndThePlaceOfTheControl) {
    TControlsMainModule* main = window->Document->Main();
    QStringList values;
    for (int i = 1; i <= 25; ++i) values << QStringLiteral("Wert %1").arg(i);
    main->Medium()->AssignValues(values.join(u'\n'));
    TFormItemInfo info;
    info.SetCalcItem(main->Medium());
    info.RefreshInfos();
    QStringList options = Options(info);
    EXPECT_TRUE(options.contains(QStringLiteral("Anzahl der Werte: 25")));
    EXPECT_FALSE(options.contains(QStringLiteral("1: Wert 1")));
    EXPECT_EQ(options.first(), QStringLiteral("Klasse: TCalcListSwitch"));

    info.SetCalcItem(main->Mode());
    info.RefreshInfos();
    options = Options(info);
    EXPECT_TRUE(options.contains(QStringLiteral("Anzahl der Werte: 2")));
    EXPECT_TRUE(options.contains(QStringLiteral("1: A")));
    EXPECT_TRUE(options.contains(QStringLiteral("2: B")));

    info.SetCalcItem(main->Pressure());
    info.RefreshInfos();
    options = Options(info);
    EXPECT_TRUE(options.contains(QStringLiteral("Wert: -"))) << options.join(u'|').toStdString();
    EXPECT_TRUE(options.contains(QStringLiteral("Einheit Nr.: %1").arg(main->Pressure()->GetCalcUnitNo() + 1)));
    EXPECT_EQ(info.EditCaption->text(), QStringLiteral("Eintrittsdruck"));
    main->Pressure()->SetText(QStringLiteral("2.5"));
    info.RefreshInfos();
    EXPECT_TRUE(Options(info).contains(QStringLiteral("Wert: 2.500000e+00")))
        << Options(info).join(u'|').toStdString();

    main->Heating()->SetChecked(true);
    info.SetCalcItem(main->Heating());
    info.RefreshInfos();
    EXPECT_EQ(info.EditText->text(), QStringLiteral("ja"));

    // A label is no window control: its parent leads the hierarchy.
    auto* label = new TFQCalcLabel(window->Page);
    label->setObjectName(QStringLiteral("LabelPressure"));
    info.SetCalcControl(label);
    info.RefreshInfos();
    QStringList hierarchy = info.MemoHierarchy->toPlainText().split(u'\n');
    ASSERT_GE(hierarchy.size(), 2);
    EXPECT_EQ(hierarchy[0], QStringLiteral("Page"));
    EXPECT_EQ(hierarchy[1], window->objectName());
    info.SetCalcControl(window->Heating);
    info.RefreshInfos();
    hierarchy = info.MemoHierarchy->toPlainText().split(u'\n');
    EXPECT_EQ(hierarchy.value(0), QStringLiteral("CheckBoxHeating"));
    EXPECT_EQ(hierarchy.value(1), QStringLiteral("Page"));
}

TEST_F(ItemInfo, TheDetailPageFillsThePlaceholdersAndListsTheNamedChildren) {
    QString text = QStringLiteral("<html><body>");
    for (const char* p : cPlaceholders) text += QString::fromLatin1(p) + u'|';
    text += QStringLiteral("<table><!-- ControlList Begin --><tr><td>{SubControlName}</td>"
                           "<td>{SubControlItem}</td></tr><!-- ControlList End --></table>"
                           "</body></html>");
    TFormItemInfo info;
    info.SetDetailTemplateFileName(Template(text));
    info.show();
    QStringList dashes;
    for (int i = 0; i < 17; ++i) dashes << QStringLiteral("-");
    EXPECT_TRUE(info.HasDetailTemplate());
    EXPECT_EQ(info.PageControl->currentWidget(), info.TabSheetDetails);
    EXPECT_EQ(info.size(), QSize(640, 480));
    EXPECT_TRUE(info.DetailHtml().contains(dashes.join(u'|') + u'|')) << info.DetailHtml().toStdString();
    info.hide();

    // Two unnamed and three named children, one of them bound.
    QWidget box;
    box.setObjectName(QStringLiteral("Box"));
    new QWidget(&box);
    new QLineEdit(&box);
    for (const char* name : {"A", "B"}) (new QWidget(&box))->setObjectName(QLatin1String(name));
    auto* field = new TCalcNumContainer(&box);
    field->setObjectName(QStringLiteral("C"));
    field->SetCalcSource(window->CalcSource);
    field->SetCalcItemName(QStringLiteral("Pressure"));
    window->Document->Main()->Pressure()->GetStringListNotes()->SetText(
        QStringLiteral("<i>a</i>\r\nb\r\n"));
    info.SetCalcItem(window->Document->Main()->Pressure());
    info.SetCalcControl(&box);
    info.show();
    const QString page = info.DetailHtml();
    EXPECT_EQ(page.count(QStringLiteral("<tr>")), 3) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("<tr><td>A</td><td>-</td></tr><tr><td>B</td><td>-</td>"
                                             "</tr><tr><td>C</td><td>Pressure</td></tr>")))
        << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("ControlList")));
    EXPECT_TRUE(page.startsWith(QStringLiteral("<html><body>Pressure|p1|Eintrittsdruck|")));
    EXPECT_TRUE(page.contains(QStringLiteral("|&lt;i&gt;a&lt;/i&gt;<br>b|"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("|Box|QWidget|")));
}

TEST_F(ItemInfo, WithoutTheDetailTemplateOnlyTheOverviewShows) {
    TFormItemInfo info;
    info.SetDetailTemplateFileName(dir.filePath(QStringLiteral("missing.tpl")));
    info.SetCalcItem(window->Document->Main()->Pressure());
    info.show();
    EXPECT_FALSE(info.HasDetailTemplate());
    EXPECT_EQ(info.PageControl->currentWidget(), info.TabSheetOverview);
    EXPECT_FALSE(info.PageControl->tabBar()->isVisible());
    EXPECT_EQ(info.EditName->text(), QStringLiteral("Pressure"));
}

TEST(InfoTemplateName, ConfirmedUntouchedTheNameIsDefault) {
    TFormEditInfoTemplateName form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Name fuer die Vorlage eingeben"));
    EXPECT_EQ(form.ITName(), QStringLiteral("default"));
    EXPECT_TRUE(form.ButtonOK->isDefault());
    QObject::connect(&form, &QDialog::finished, &form, [] {});
    QMetaObject::invokeMethod(form.ButtonOK, "click", Qt::QueuedConnection);
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_EQ(form.ITName(), QStringLiteral("default"));
}

TEST_F(ItemInfo, PicturesOfTheDetailPageAndTheNameDialogAndTypingReachesTheName) {
    FLUVON_RUN_ON_X_DISPLAY();
    TFormItemInfo info;
    info.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    info.SetDetailTemplateFileName(Template(QStringLiteral(
        "<html><body><h2>{ParamCaption}</h2><table>"
        "<tr><td>Name</td><td>{ParamName}</td></tr><tr><td>Control</td><td>{ControlName}</td></tr>"
        "<tr><td>Frame</td><td>{ControlFrame}</td></tr><tr><td>Help</td><td>{HelpFileName}</td></tr>"
        "</table></body></html>")));
    info.SetCalcItem(window->Document->Main()->Pressure());
    info.SetCalcControl(window->Pressure);
    info.show();
    ASSERT_TRUE(TestWait::Exposed(&info));
    EXPECT_TRUE(info.grab().toImage().save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("ItemInfoDetails.png"))));
    // No label of the overview is cut.
    for (QLabel* label : info.TabSheetOverview->findChildren<QLabel*>())
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    info.PageControl->setCurrentWidget(info.TabSheetOverview);
    QApplication::processEvents();
    EXPECT_TRUE(info.grab().toImage().save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("ItemInfoOverview.png"))));

    TFormEditInfoTemplateName form;
    form.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    form.show();
    ASSERT_TRUE(TestWait::Exposed(&form));
    form.activateWindow();
    ASSERT_TRUE(TestWait::Active(&form));
    EXPECT_EQ(QApplication::focusWidget(), form.EditName);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Eigene"));
    EXPECT_EQ(form.ITName(), QStringLiteral("Eigene"));
    EXPECT_GE(form.Label1->width(), form.Label1->sizeHint().width());
    for (QPushButton* button : {form.ButtonOK, form.ButtonCancel})
        EXPECT_GE(button->width(), button->sizeHint().width());
    EXPECT_TRUE(form.grab().toImage().save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("InfoTemplateName.png"))));
}
