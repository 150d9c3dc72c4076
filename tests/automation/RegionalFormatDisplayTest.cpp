// The module windows in the regional format the engineer chooses in the
// language settings (German, with the system's format off), on a real X
// display: every window shows its numbers and the dates of its header so, a
// field takes numbers typed so, and the automation's clients still read and
// write numbers as the program started with them (here the C format of the
// test run). The format and the settings are put back afterwards.
#include "automation/CoClassFluvon11.h"
#include "automation/CoClassParameter.h"
#include "automation/ComObj.h"
#include "automation/UServerStart.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/FormatSettings.h"
#include "base/units/CalcTypes.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "core/substances/CDSSubstances.h"
#include "core/windows/FFluvon.h"
#include "core/windows/dmLanguage.h"
#include "tests/PersonInput.h"
#include "tests/automation/WindowInUse.h"

#include <QDate>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace RegionalFormatDisplayTest {

namespace {

using namespace WindowInUse;

// A regional format chosen in the language settings, as the dialog
// "Spracheinstellungen" chooses it, over the databases of a fresh
// installation: German unless another locale is named.
struct TGermanFormat {
    explicit TGermanFormat(uint32_t Locale = 0x0407) {
        Saved = Rtl::FormatSettings();
        SavedLocale = YRKComCtrls::YRKDictionary()->Locale();
        Loaded = UServerStart::LoadDatabases();
        Languages.SetUseWindowsLocale(false);
        Languages.SetLocaleNo(Locale);
    }
    ~TGermanFormat() {
        Languages.SetUseWindowsLocale(true);
        // Nothing of it is stored for the tests after this one.
        Languages.SetExplicitUserSettings(false);
        try {
            YRKComCtrls::YRKDictionary()->SetLocale(SavedLocale);
        } catch (...) {
        }
        Rtl::FormatSettings() = Saved;
        FormatSettingsSwitcher().RefreshCurrentFormatSettings();
    }
    TFormatSettings Saved;
    uint32_t SavedLocale = 0;
    TDataModuleLanguages Languages;
    QStringList Loaded;
};

void CloseUnchanged(std::unique_ptr<TFormFluvonMain>& Window) {
    Window->SetDataChanged(false);
    QPointer<TFormFluvonMain> alive(Window.get());
    Window->close();
    WaitFor([&alive] { return !alive || !alive->isVisible(); });
    if (!alive) Window.release();
    Window.reset();
}

// A number as the German format writes it: thousands grouped by points, a
// decimal comma, an exponent after a blank or not.
const QRegularExpression& GermanNumber() {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^-?(\d{1,3}(\.\d{3})+|\d+)(,\d+)?( ?[eE][-+]?\d+)?$)"));
    return pattern;
}

TEST(RegionalFormatOnDisplay, EveryModuleWindowShowsNumbersAndDatesInTheChosenFormat) {
    FLUVON_RUN_ON_X_DISPLAY();
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrNo); });
    const auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    TGermanFormat german;
    ASSERT_EQ(Rtl::FormatSettings().DecimalSeparator, u',');
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    const QRegularExpression germanDate(QStringLiteral(R"(^\d\d\.\d\d\.\d{4})"));
    int opened = 0;
    int decimals = 0;
    for (int k = 0; k <= int(BasicDecl::MaxCalcKind); ++k) {
        std::unique_ptr<TFormFluvonMain> window = OpenWindow(static_cast<TECalcKind>(k));
        if (!window) continue;
        ++opened;
        SCOPED_TRACE(window->metaObject()->className());
        window->SetDetailLevel(dlHigh);
        QApplication::processEvents();
        for (int p = 0; p < window->PageControlDialog->count(); ++p) {
            QWidget* page = window->PageControlDialog->widget(p);
            for (TCalcNumContainer* field : page->findChildren<TCalcNumContainer*>()) {
                TCalcNumEdit* edit = field->CalcNumEdit();
                if (!edit || !edit->isVisibleTo(window.get()) || edit->text().trimmed().isEmpty())
                    continue;
                // The header's dates are read below.
                if (germanDate.match(edit->text()).hasMatch()) continue;
                const QString text = edit->text().trimmed();
                EXPECT_TRUE(GermanNumber().match(text).hasMatch())
                    << field->CalcItemName().toStdString() << " reads [" << text.toStdString()
                    << "]";
                if (text.contains(u',')) ++decimals;
            }
        }
        // The header's dates beside author and revisor.
        for (TFQCalcEdit* edit : window->findChildren<TFQCalcEdit*>()) {
            if (!edit->CalcItem() || !edit->isVisibleTo(window.get())) continue;
            const QString name = edit->CalcItem()->Name();
            if (name != QLatin1String("WhenCreated") && name != QLatin1String("WhenModified"))
                continue;
            if (k == ckMaterials)
                EXPECT_TRUE(edit->text().isEmpty() || germanDate.match(edit->text()).hasMatch())
                    << "[" << edit->text().toStdString() << "]";
            else
                EXPECT_TRUE(edit->text().startsWith(today)) << "[" << edit->text().toStdString() << "]";
        }
        if (k == ckControlValves) Picture(*window, QStringLiteral("regional-format-german-kind1"));
        window->SetDetailLevel(dlLow);
        CloseUnchanged(window);
    }
    EXPECT_EQ(opened, 26);
    EXPECT_GT(decimals, 0) << "no number with a decimal comma shown";
}

// After the entries of a case, every field on every page of a window shows
// its numbers in the chosen format, German and English: the numbers of the
// number fields, and those of the texts of the other fields (the walls of
// the metric pipe classes in their list, which the material database names
// with a decimal comma).
TEST(RegionalFormatOnDisplay, EveryFieldOfACaseShowsItsNumbersInTheChosenFormat) {
    FLUVON_RUN_ON_X_DISPLAY();
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrNo); });
    const auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    for (const auto& [locale, decimal, thousands] :
         {std::tuple{0x0407u, u',', u'.'}, std::tuple{0x0409u, u'.', u','}}) {
        SCOPED_TRACE(locale);
        TGermanFormat chosen(locale);
        ASSERT_EQ(Rtl::FormatSettings().DecimalSeparator, decimal);
        const QString d = QRegularExpression::escape(QString(QChar(decimal)));
        const QString g = QRegularExpression::escape(QString(QChar(thousands)));
        // A whole number with its groups, its decimals, an exponent.
        const QRegularExpression number(
            QStringLiteral(R"(^-?(\d{1,3}(%1\d{3})+|\d+)(%2\d+)?(\s*[eE]\s*[-+]?\s*\d+)?$)")
                .arg(g, d));
        // A number with decimals in a text, written with the other separator.
        const QRegularExpression otherDecimals(
            QStringLiteral(R"(\d%1\d+\s*mm)")
                .arg(QRegularExpression::escape(QString(QChar(decimal == u',' ? u'.' : u',')))));
        std::unique_ptr<TFormFluvonMain> window = OpenWindow(ckPressureLoss);
        ASSERT_NE(window, nullptr);
        Enter(*window, {{"Fluidname", "Wasser"},
                        {"PipeClass", "EN (metrisch)"},
                        {"DN", "DN 100"},
                        {"EN13480No", "1.0345"},
                        {"K", "0.05"},
                        {"L", "100"},
                        {"T1", "20"},
                        {"T2", "20"},
                        {"P1", "10"},
                        {"Qm", "36000"}});
        // The wall of 3.6 mm, chosen from its list.
        auto* document = qobject_cast<TSuperCalcModule*>(window->SuperCalcModule());
        auto* walls =
            qobject_cast<TCustomCalcMultiSwitch*>(document->CalcItemByName(QStringLiteral("PN")));
        ASSERT_NE(walls, nullptr);
        const QString wall = QStringLiteral("3") + QChar(decimal) + QStringLiteral("6 mm");
        const int32_t index = walls->IndexOfText(wall);
        ASSERT_GE(index, 0) << wall.toStdString();
        Enter(*window, {{"PN", QByteArray::number(index).constData()}});
        EXPECT_EQ(walls->GetText(), wall);
        auto* tp = qobject_cast<TCalcParameter*>(document->CalcItemByName(QStringLiteral("tp")));
        ASSERT_NE(tp, nullptr);
        EXPECT_NEAR(double(tp->GetValue()), 3.6, 1e-12);
        window->SetDetailLevel(dlHigh);
        int numbers = 0;
        for (int p = 0; p < window->PageControlDialog->count(); ++p) {
            window->PageControlDialog->setCurrentIndex(p);
            QApplication::processEvents();
            QWidget* page = window->PageControlDialog->widget(p);
            for (TCalcNumContainer* field : page->findChildren<TCalcNumContainer*>()) {
                QLineEdit* edit = EditOf(field);
                if (!edit || !edit->isVisibleTo(window.get())) continue;
                const QString text = edit->text().trimmed();
                if (text.isEmpty()) continue;
                if (edit == field->CalcNumEdit()) {
                    ++numbers;
                    EXPECT_TRUE(number.match(text).hasMatch())
                        << field->CalcItemName().toStdString() << " reads [" << text.toStdString()
                        << "]";
                } else {
                    EXPECT_FALSE(otherDecimals.match(text).hasMatch())
                        << field->CalcItemName().toStdString() << " reads [" << text.toStdString()
                        << "]";
                }
            }
        }
        EXPECT_GT(numbers, 10);
        for (int32_t i = 0; i < walls->GetValueCount(); ++i)
            EXPECT_FALSE(otherDecimals.match(walls->GetValueOfIndex(i)).hasMatch())
                << walls->GetValueOfIndex(i).toStdString();
        Picture(*window,
                QStringLiteral("regional-format-fields-%1").arg(locale, 4, 16, QChar(u'0')));
        window->SetDetailLevel(dlLow);
        CloseUnchanged(window);
    }
}

// The item's parameter object as a client holds it.
std::unique_ptr<TParameter> ClientParameter(TFormFluvonMain& Window, const char* Name) {
    TAncestorCalcModule* document = Window.SuperCalcModule();
    if (!document) return nullptr;
    const auto& items = document->GetCalcItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].Item->Name().compare(QLatin1String(Name), Qt::CaseInsensitive) == 0)
            return std::make_unique<TParameter>(document, int32_t(i), false, nullptr, nullptr);
    return nullptr;
}

QVariant Answer(TAutoObject& Object, const char* Member, const QString& Signature = {},
                const QVariantList& Args = {}) {
    return Object.Invoke(QLatin1String(Member), Signature, Args).value(0);
}

TEST(RegionalFormatOnDisplay, FieldsTakeNumbersTypedSoWhileClientsKeepTheirFormat) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    WindowInUse::TAnsweredBoxes boxes(mrCancel);
    TGermanFormat german;
    std::unique_ptr<TFormFluvonMain> window = OpenWindow(ckControlValves);
    ASSERT_NE(window, nullptr);
    QWidget* page = window->PageControlDialog->currentWidget();
    ASSERT_NE(page, nullptr);
    ClickAndType(*page, "t1", QStringLiteral("20"));
    ClickAndType(*page, "P1", QStringLiteral("10,5"));
    ClickAndType(*page, "p2", QStringLiteral("0,5"));
    ClickAndType(*page, "qm", QStringLiteral("36000"));
    const auto value = [&window](const char* Item) {
        TCalcNumContainer* field = FieldOf(*window, QLatin1String(Item));
        auto* p = field ? qobject_cast<TCalcParameter*>(field->CalcItem()) : nullptr;
        return p ? double(p->GetDisplayValue()) : -1.0;
    };
    EXPECT_TRUE(WaitFor([&] { return value("qm") == 36000; })) << value("qm");
    EXPECT_DOUBLE_EQ(value("P1"), 10.5);
    EXPECT_DOUBLE_EQ(value("p2"), 0.5);
    EXPECT_DOUBLE_EQ(value("t1"), 20);
    // Shown grouped, with the decimal comma.
    QLineEdit* qm = EditOf(FieldOf(*window, QStringLiteral("qm")));
    ASSERT_NE(qm, nullptr);
    EXPECT_EQ(qm->text().trimmed(), QStringLiteral("36.000,0"));
    EXPECT_EQ(EditOf(FieldOf(*window, QStringLiteral("P1")))->text().trimmed(),
              QStringLiteral("10,5"));
    Picture(*window, QStringLiteral("regional-format-german-typed"));

    // A client reads and writes the numbers of the same window with a point.
    TFluvon11 application;
    EXPECT_EQ(Answer(application, "DecimalSeparator").value<uchar>(), uchar('.'));
    EXPECT_EQ(Answer(application, "ThousandSeparator").value<uchar>(), uchar(','));
    std::unique_ptr<TParameter> p1 = ClientParameter(*window, "P1");
    std::unique_ptr<TParameter> flow = ClientParameter(*window, "qm");
    ASSERT_TRUE(p1 && flow);
    EXPECT_EQ(Answer(*p1, "Text").toString(), QStringLiteral("10.5"));
    EXPECT_EQ(Answer(*p1, "DisplayText").toString(), QStringLiteral("10.5"));
    EXPECT_EQ(Answer(*flow, "Text").toString(), QStringLiteral("36000"));
    Answer(*flow, "SetText", QStringLiteral("s"), {QStringLiteral("1,000.5")});
    EXPECT_DOUBLE_EQ(value("qm"), 1000.5);
    Answer(*p1, "SetText", QStringLiteral("s"), {QStringLiteral("12.25")});
    EXPECT_DOUBLE_EQ(value("P1"), 12.25);
    EXPECT_EQ(Answer(*p1, "Text").toString(), QStringLiteral("12.25"));
    EXPECT_TRUE(WaitFor([qm] { return qm->text().trimmed() == QStringLiteral("1.000,5"); }))
        << qm->text().toStdString();
    p1.reset();
    flow.reset();
    CloseUnchanged(window);
}

} // namespace

} // namespace RegionalFormatDisplayTest
