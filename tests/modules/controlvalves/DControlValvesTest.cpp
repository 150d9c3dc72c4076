// The value dialog that opens the advanced valve selection window from a
// module window: what it sets on the window for a control-valve document,
// its error without a calculation source and the take-over on another module.
#include "modules/controlvalves/DControlValves.h"

#include "base/declarations/MathUtil.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "modules/controlvalves/MCMaValve.h"
#include "modules/controlvalves/SCMaValve.h"
#include "modules/controlvalves/fControlValve4.h"
#include "tests/modules/controlvalves/ValveSelectionFixture.h"
#include "tests/modules/controlvalves/ValveSelectionSupport.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

class ValveDialog : public ::testing::Test {
protected:
    void SetUp() override {
        Forget();
        ASSERT_TRUE(Database.Loaded);
    }
    void TearDown() override { Forget(); }
    static void Forget() {
        for (const teFQRegistryFields field : {ofCVManufacturer, ofCVSeries})
            uRegisterOptions::MainSettingsManager().DeleteValue(rkFileDialog, field, rrmOnlyUser);
    }
    static bool Run(TDControlValves& Dialog,
                    const std::function<void(TFormControlValveDataBaseAdv&)>& Look) {
        return RunModal<TFormControlValveDataBaseAdv>(Dialog, Look);
    }

    TValveSelectionDatabase Database;
};

} // namespace

TEST_F(ValveDialog, WithoutACalculationSourceItRaisesAndOpensNoWindow) {
    TDControlValves dialog;
    EXPECT_TRUE(dialog.ForceDropDownButton());
    EXPECT_EQ(dialog.GetCaption(), "Ventilauswahl");
    EXPECT_THROW(dialog.Execute(nullptr), ECompCalcLink);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TFormControlValveDataBaseAdv*>(w), nullptr);
}

TEST_F(ValveDialog, ADocumentWithAKvValueGetsTheSuggestionInItsUnits) {
    TWaterDocument water;
    TCustomSCM3ControlValves& d = *water.Document;
    qobject_cast<TCalcParameter*>(DocumentItem(d, "kvs"))->SetCalcUnitNo(1);
    auto* pipeClass = qobject_cast<TPipeClassSwitch*>(DocumentItem(d, "PipeClass"));
    ASSERT_NE(pipeClass, nullptr);
    pipeClass->SetStandardId(pcEN1092);
    TCalcSource source;
    source.SetLinkedCalcModule(&d);
    TDControlValves dialog;
    dialog.SetCalcSource(&source);
    dialog.SetHideManufacturer(true);
    EXPECT_TRUE(Run(dialog, [&](TFormControlValveDataBaseAdv& f) {
        EXPECT_EQ(f.SCM(), &d);
        EXPECT_TRUE(f.PreferCv());
        EXPECT_FALSE(f.PreferANSI());
        EXPECT_TRUE(f.HideManufacturer());
        EXPECT_EQ(f.FilterMode(), fmSuggested);
        EXPECT_TRUE(f.FKvs());
    }));
    // Without a Kv value the window starts unfiltered.
    qobject_cast<TCalcParameter*>(DocumentItem(d, "kvs"))->SetCalcUnitNo(0);
    pipeClass->SetStandardId(pcANSI);
    SetValue(d, "qm", MathUtil::NA());
    ASSERT_TRUE(MathUtil::IsNA(qobject_cast<TCalcParameter*>(DocumentItem(d, "kv"))->GetValue()));
    EXPECT_TRUE(Run(dialog, [&](TFormControlValveDataBaseAdv& f) {
        EXPECT_FALSE(f.PreferCv());
        EXPECT_TRUE(f.PreferANSI());
        EXPECT_EQ(f.FilterMode(), fmNoFilter);
        EXPECT_FALSE(f.FKvs());
    }));
}

TEST_F(ValveDialog, AnotherModuleGetsTheChosenTextsAfterOk) {
    TSCMaValve record;
    TMCMaValve* m = record.GetMainCalcModuleaValve();
    m->VManufacturer()->SetText("Alpha Armaturen");
    m->VSeries()->SetText("BX 300");
    TCalcSource source;
    source.SetLinkedCalcModule(&record);
    TDControlValves dialog;
    dialog.SetCalcSource(&source);
    EXPECT_TRUE(Run(dialog, [&](TFormControlValveDataBaseAdv& f) {
        EXPECT_EQ(f.SCM(), nullptr);
        EXPECT_EQ(f.FilterMode(), fmNoFilter);
        EXPECT_EQ(f.CDSSeries()->FieldByName("SeriesName")->AsString(), "BX 300");
        f.CDSBase()->Locate("VALVEID", 302);
        f.findChild<QAction*>("ActionOk")->trigger();
    }));
    EXPECT_EQ(m->VManufacturer()->GetText(), "Alpha Armaturen");
    EXPECT_EQ(m->VSeries()->GetText(), "BX 300");
    // Cancel writes nothing.
    m->VSeries()->SetText("AX 100");
    EXPECT_TRUE(Run(dialog, [&](TFormControlValveDataBaseAdv& f) {
        f.CDSSeries()->Locate("SeriesName", "AX 200");
    }));
    EXPECT_EQ(m->VSeries()->GetText(), "AX 100");
}
