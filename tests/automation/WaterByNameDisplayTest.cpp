// A medium set by its name "Wasser" in a module window's document is water:
// the name as a client or a test sets it on the medium item (SetText, or
// SetValuesParallel as the server sets a value) chooses the program's water,
// whose density at 20 degC and 10 bar is 998.6 kg/m3, in the control-valve
// and the orifice window, with the databases as the server loads them; and
// typed into the medium field of the windows whose cases the message tests
// enter, it is water too, not hydrogen ("Wasserstoff"), whose name begins so.
#include "automation/UServerStart.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/windows/dmLanguage.h"
#include "tests/PersonInput.h"
#include "tests/automation/WindowInUse.h"

#include <gtest/gtest.h>

#include <memory>

namespace WaterByNameDisplayTest {

namespace {

std::unique_ptr<TFormFluvonMain> OpenFreshWindow(TECalcKind Kind) {
    const TClassInfo* info = CalcTypes::CalcFormClass(Kind);
    if (!info) return nullptr;
    std::unique_ptr<TFormFluvonMain> window(qobject_cast<TFormFluvonMain*>(info->Create(nullptr)));
    if (!window) return nullptr;
    window->show();
    QApplication::processEvents();
    return window;
}

void SetNumber(TSuperCalcModule& Document, const char* Name, Extended Value) {
    auto* item = qobject_cast<TCalcParameter*>(Document.CalcItemByName(QLatin1String(Name)));
    ASSERT_NE(item, nullptr) << Name;
    Document.BeginSetValues();
    item->SetInputState(isUser);
    item->SetValue(Value);
    Document.EndSetValues();
    QApplication::processEvents();
}

TEST(WaterByNameOnDisplay, WasserSetOnTheMediumItemIsWater) {
    FLUVON_RUN_ON_X_DISPLAY();
    WindowInUse::TAnsweredBoxes boxes(mrOk);
    TDataModuleLanguages languages;
    ASSERT_TRUE(UServerStart::LoadDatabases().isEmpty());
    for (const TECalcKind kind : {ckControlValves, ckOrificePlates}) {
        for (const bool parallel : {true, false}) {
            SCOPED_TRACE(QString::fromUtf16(BasicDecl::C_RegClassName[kind]).toStdString() +
                         (parallel ? " SetValuesParallel" : " SetText"));
            std::unique_ptr<TFormFluvonMain> window = OpenFreshWindow(kind);
            ASSERT_NE(window, nullptr);
            auto* document = qobject_cast<TSuperCalcModule*>(window->SuperCalcModule());
            ASSERT_NE(document, nullptr);
            auto* medium = qobject_cast<TFluidDataMultiSwitch*>(
                document->CalcItemByName(QStringLiteral("Fluidname")));
            ASSERT_NE(medium, nullptr);
            if (parallel)
                medium->SetValuesParallel(QStringLiteral("Wasser"), isUser);
            else
                medium->SetText(QStringLiteral("Wasser"));
            QApplication::processEvents();
            SetNumber(*document, "T1", 20);
            SetNumber(*document, "P1", 10);
            const tPropertyDescription* d = medium->GetPropertyDescription();
            EXPECT_EQ(medium->GetText(), QStringLiteral("Wasser"));
            EXPECT_EQ(d->FluidNameText(), QStringLiteral("Wasser"));
            EXPECT_TRUE(d->FluidFound());
            EXPECT_EQ(int(d->CalcSubstanceType()), int(stWater));
            auto* rho =
                qobject_cast<TCalcParameter*>(document->CalcItemByName(QStringLiteral("rho1")));
            ASSERT_NE(rho, nullptr);
            EXPECT_NEAR(double(rho->GetCalcValue()), 998.6, 0.05);
        }
    }
}

// Typed into the medium field of the first page as a person types it, "Wasser"
// is water in each window whose medium the field shows, not hydrogen, whose
// name begins so.
TEST(WaterByNameOnDisplay, WasserTypedIntoTheMediumFieldIsWater) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    WindowInUse::TAnsweredBoxes boxes(mrOk);
    TDataModuleLanguages languages;
    ASSERT_TRUE(UServerStart::LoadDatabases().isEmpty());
    for (const TECalcKind kind :
         {ckControlValves, ckOrificePlates, ckPressureSurge, ckCondenser, ckLevel, ckSizing}) {
        SCOPED_TRACE(QString::fromUtf16(BasicDecl::C_RegClassName[kind]).toStdString());
        std::unique_ptr<TFormFluvonMain> window = OpenFreshWindow(kind);
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        ASSERT_TRUE(WindowInUse::WaitFor([&window] { return window->isActiveWindow(); }));
        QWidget* page =
            window->PageControlDialog ? window->PageControlDialog->currentWidget() : window.get();
        WindowInUse::ClickAndType(*page, "Fluidname", QStringLiteral("Wasser"));
        auto* document = qobject_cast<TSuperCalcModule*>(window->SuperCalcModule());
        ASSERT_NE(document, nullptr);
        auto* medium = qobject_cast<TFluidDataMultiSwitch*>(
            document->CalcItemByName(QStringLiteral("Fluidname")));
        ASSERT_NE(medium, nullptr);
        EXPECT_TRUE(WindowInUse::WaitFor([medium] {
            return medium->GetText() == QLatin1String("Wasser");
        })) << medium->GetText().toStdString();
        EXPECT_EQ(int(medium->GetPropertyDescription()->CalcSubstanceType()), int(stWater));
    }
}

} // namespace

} // namespace WaterByNameDisplayTest
