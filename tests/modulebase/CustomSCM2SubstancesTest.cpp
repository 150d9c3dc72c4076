// The second- and third-substance bases and the outlet medium: the start of
// a new document, the captions and published items, the wiring of the
// further media, and that each medium computes only from its own inputs.
#include "modulebase/CustomSCM2Substances.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/CMSubstances.h"
#include "core/windows/UMainOptions.h"
#include "tests/modulebase/FurtherSubstanceTestDocuments.h"

#include <gtest/gtest.h>

#include <QMetaProperty>

#include <memory>
#include <set>
#include <string>

using MathUtil::IsAvail;

namespace {

class FurtherSubstances : public ::testing::Test {
protected:
    void SetUp() override {
        CDSSubstances::Initialize();
        CDSSubstances::CDSSubstance()->FillNamesList();
        TMainOptions* options = UMainOptions::MainOptions();
        fCondition = options->StandardCondition();
        fPN0 = options->PN0Value();
        fTN0 = options->TN0Value();
    }
    void TearDown() override {
        TMainOptions* options = UMainOptions::MainOptions();
        options->SetStandardCondition(fCondition);
        options->SetPN0Value(fPN0);
        options->SetTN0Value(fTN0);
        CDSSubstances::Finalize();
    }

    template <class TDocument> std::unique_ptr<TDocument> Open() {
        auto document = std::make_unique<TDocument>();
        document->SetCalcMessages(&container);
        container.SetActive(true);
        document->Storno();
        document->SetActive(true);
        return document;
    }

    TCalcMessageContainer container;

private:
    int32_t fCondition = 0;
    double fPN0 = 0, fTN0 = 0;
};

// An own-data ideal gas (air's data) at operating conditions, given by its
// molar mass: the name first, then the phase, then the values.
struct TGasItems {
    TFluidDataMultiSwitch* FluidName;
    TCalcListSwitch *Phase, *GasMedium, *RhoNRiM;
    TCalcParameter *Tc, *Pc, *M, *P1, *T1;
};

void SetIdealGas(const TGasItems& g) {
    g.FluidName->SetText(QStringLiteral("Luftgemisch"));
    g.Phase->SetSwitchStatus(phGas);
    g.GasMedium->SetSwitchStatus(gmGasOp);
    g.RhoNRiM->SetSwitchStatus(rrmM);
    g.Tc->SetValue(-140.5L);
    g.Pc->SetValue(37.9L);
    g.M->SetValue(28.96L);
    g.P1->SetValue(5);
    g.T1->SetValue(20);
}

// The properties a class declares itself whose names end with the suffix.
std::set<std::string> OwnSuffixed(const QMetaObject* Class, char Suffix) {
    std::set<std::string> names;
    for (int i = Class->propertyOffset(); i < Class->propertyCount(); ++i) {
        const std::string name = Class->property(i).name();
        if (!name.empty() && name.back() == Suffix) names.insert(name);
    }
    return names;
}

} // namespace

TEST_F(FurtherSubstances, NewDocumentStartsEveryFurtherSubstance) {
    TMainOptions* options = UMainOptions::MainOptions();
    options->SetStandardCondition(sc20C1013mbar);
    options->SetPN0Value(1.013);
    options->SetTN0Value(20);
    auto d = Open<TThirdSubstanceDocument>();
    auto* m = d->GetMainCalcModuleSubstances();
    ASSERT_NE(m, nullptr);
    m->RhoNRiM2()->SetSwitchStatus(rrmM);
    m->PulpeType2()->SetSwitchStatus(ptRecycled);
    m->RhoNRiM3()->SetSwitchStatus(rrmSg);
    m->PulpeType3()->SetSwitchStatus(ptMechanical);
    m->ChangePhase3()->SetChecked(false);
    d->Storno();

    EXPECT_EQ(m->Zn2()->GetValue(), 1.0L);
    EXPECT_EQ(m->Zn3()->GetValue(), 1.0L);
    EXPECT_FALSE(IsAvail(m->Zn()->GetValue()));
    for (TCalcListSwitch* s : {m->RhoNRiM2(), m->PulpeType2(), m->RhoNRiM3(), m->PulpeType3()})
        EXPECT_EQ(s->GetSwitchStatus(), 0) << s->Name().toStdString();
    for (TCalcSwitch* s :
         {m->ChangePhase2(), m->UseExtFluid2(), m->ChangePhase3(), m->UseExtFluid3()})
        EXPECT_TRUE(s->GetChecked()) << s->Name().toStdString();
    // The further substances take the options' standard conditions like the main one.
    for (TCalcListSwitch* s :
         {m->StandardConditions(), m->StandardConditions2(), m->StandardConditions3()})
        EXPECT_EQ(s->GetSwitchStatus(), sc20C1013mbar) << s->Name().toStdString();
    for (TCalcParameter* p : {m->TN0(), m->TN02(), m->TN03()})
        EXPECT_EQ(p->GetValue(), 20) << p->Name().toStdString();
    for (TCalcParameter* p : {m->PN0(), m->PN02(), m->PN03()})
        EXPECT_NEAR(double(p->GetValue()), 1.013, 1e-12) << p->Name().toStdString();
    for (TCalcItem* item :
         {static_cast<TCalcItem*>(m->DisplayPhase3()), static_cast<TCalcItem*>(m->SubstanceType2()),
          static_cast<TCalcItem*>(m->CalculatedPhase3())})
        EXPECT_EQ(item->GetInputState(), isDataBase) << item->Name().toStdString();
}

TEST_F(FurtherSubstances, FurtherItemsAreCaptionedLikeTheMainSubstancesAndPublished) {
    auto d = Open<TThirdSubstanceDocument>();
    auto* m = d->GetMainCalcModuleSubstances();
    EXPECT_EQ(m->T1()->GetCaption(), QStringLiteral("Betriebstemperatur"));
    EXPECT_EQ(m->T12()->GetCaption(), QStringLiteral("Betriebstemperatur"));
    EXPECT_EQ(m->T13()->GetCaption(), QStringLiteral("Betriebstemperatur"));
    EXPECT_EQ(m->Rho13()->GetShortCaption(), m->Rho1()->GetShortCaption());
    EXPECT_EQ(m->Lambda2()->GetCaption(), m->Lambda1()->GetCaption());
    EXPECT_EQ(m->Phase2()->GetValueCount(), m->Phase()->GetValueCount());
    EXPECT_FALSE(m->xConc2()->GetUtilized());
    EXPECT_FALSE(m->xMv13()->GetCanBeOverruled());
    EXPECT_EQ(m->RhoN2()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(m->Rho12()->GetDetailLevel(), dlLow);

    // Every suffixed item is published but the ones the documents leave out.
    const struct {
        const QMetaObject* Main;
        const QMetaObject* Document;
        char Suffix;
        std::set<std::string> Unpublished;
    } levels[] = {
        {&TCustomMCM2Substances::staticMetaObject,
         &TCustomSCM2Substances::staticMetaObject,
         '2',
         {"DissolvedGas2", "XVol2"}},
        {&CustomMCM3Substances::TCustomMCM3Substances::staticMetaObject,
         &CustomSCM3Substances::TCustomSCM3Substances::staticMetaObject,
         '3',
         {"DissolvedGas3", "GasMixture3", "LiqMixture3", "XVol3"}},
    };
    for (const auto& level : levels) {
        const std::set<std::string> items = OwnSuffixed(level.Main, level.Suffix);
        const std::set<std::string> published = OwnSuffixed(level.Document, level.Suffix);
        EXPECT_GT(items.size(), 60u);
        for (const std::string& name : items) {
            const std::string documentName =
                name.rfind("FluidName", 0) == 0 ? "Fluidname" + name.substr(9) : name;
            EXPECT_EQ(published.count(documentName), level.Unpublished.count(name) ? 0u : 1u)
                << name;
        }
        EXPECT_EQ(published.size(), items.size() - level.Unpublished.size());
    }
    EXPECT_EQ(d->Fluidname3(), m->FluidName3());
    EXPECT_EQ(d->T12(), m->T12());
}

TEST_F(FurtherSubstances, ThirdSubstanceDocumentWiresBothFurtherMedia) {
    auto d = Open<TThirdSubstanceDocument>();
    auto* m = d->GetMainCalcModuleSubstances();
    EXPECT_EQ(d->CCMSubstances2()->objectName(), QStringLiteral("FCCMSubstances2"));
    EXPECT_EQ(d->CCMSubstances3()->objectName(), QStringLiteral("FCCMSubstances3"));
    EXPECT_EQ(d->CCMSubstances2()->GetCalcSource(), d->CalcSourceCustomMCM1());
    EXPECT_EQ(d->CCMSubstances3()->GetCalcSource(), d->CalcSourceCustomMCM1());
    TCMSubstances* second = d->CCMSubstances2()->CMSubstancesX();
    TCMSubstances* third = d->CCMSubstances3()->CMSubstancesX();
    EXPECT_EQ(m->Rho12()->GetSourceCalcItem(), second->rho1());
    EXPECT_EQ(m->Rho13()->GetSourceCalcItem(), third->rho1());
    EXPECT_EQ(m->Rho1()->GetSourceCalcItem(), d->CCMSubstances1()->CMSubstancesX()->rho1());

    // With the molar mass chosen, the third substance's reaches its step module as data.
    m->RhoNRiM3()->SetSwitchStatus(rrmM);
    m->M3()->SetValue(44.01L);
    EXPECT_EQ(third->M()->GetValue(), 44.01L);
    EXPECT_NE(second->M()->GetValue(), 44.01L);
}

TEST_F(FurtherSubstances, TheSecondSubstanceComputesFromItsOwnInputsOnly) {
    auto d = Open<TSecondSubstanceDocument>();
    auto* m = d->GetMainCalcModuleSubstances();
    SetIdealGas({m->FluidName(), m->Phase(), m->GasMedium(), m->RhoNRiM(), m->Tc(), m->Pc(), m->M(),
                 m->P1(), m->T1()});
    TCMSubstances* main = d->CCMSubstances1()->CMSubstancesX();
    TCMSubstances* second = d->CCMSubstances2()->CMSubstancesX();

    // The second substance's name and temperature reach its step module alone.
    m->FluidName2()->SetText(QStringLiteral("Kohlendioxid"));
    m->T12()->SetValue(80);
    m->P12()->SetValue(3);
    EXPECT_EQ(second->FluidName()->GetText(), QStringLiteral("Kohlendioxid"));
    EXPECT_EQ(second->T1()->GetValue(), 80);
    EXPECT_EQ(second->p1()->GetValue(), 3);
    EXPECT_EQ(main->FluidName()->GetText(), QStringLiteral("Luftgemisch"));
    EXPECT_EQ(main->T1()->GetValue(), 20);
    EXPECT_EQ(m->T1()->GetValue(), 20);

    // Its density arrives in Rho12 alone (the step module switched off keeps the value).
    const Extended rho1 = m->Rho1()->GetValue();
    second->SetActive(false);
    second->rho1()->SetValue(7.25L);
    EXPECT_EQ(m->Rho12()->GetValue(), 7.25L);
    EXPECT_EQ(m->Rho12()->GetSourceCalcItem(), second->rho1());
    EXPECT_EQ(m->Rho1()->GetValue(), rho1);
    // No flashing, liquid kind or liquid normal density reaches the second medium.
    EXPECT_EQ(second->Flashing()->GetSourceCalcItem(), nullptr);
    EXPECT_EQ(second->RhoNL()->GetSourceCalcItem(), nullptr);
}

TEST_F(FurtherSubstances, OutletFollowsTheInletsDataAndNeverWritesGasDataBack) {
    auto d = Open<TOutletTestDocument>();
    TOutletTestMain* m = d->Main;
    SetIdealGas({m->FluidName(), m->Phase(), m->GasMedium(), m->RhoNRiM(), m->Tc(), m->Pc(), m->M(),
                 m->P1(), m->T1()});
    m->fP2->SetValue(2.5L);
    m->fT2->SetValue(15);
    TCMSubstances* out = d->Outlet->CMSubstancesX();
    EXPECT_TRUE(out->IsOutlet());
    // The outlet's operating point is the device's outlet state.
    EXPECT_EQ(out->p1()->GetValue(), 2.5L);
    EXPECT_EQ(out->T1()->GetValue(), 15);
    // The inlet's constants are the outlet's data, not its inputs.
    EXPECT_EQ(out->Tc()->GetValue(), -140.5L);
    EXPECT_EQ(out->Phase()->GetSwitchStatus(), phGas);
    EXPECT_EQ(out->Tc()->GetDataSourceCalcItem(), m->Tc());
    EXPECT_EQ(out->Zn()->GetDataSourceCalcItem(), m->Zn());
    EXPECT_EQ(out->Phase()->GetDataSourceCalcItem(), m->Phase());
    EXPECT_EQ(out->Tc()->GetSourceCalcItem(), nullptr);

    // Its density and phase are reported as the outlet's; the inlet's stay.
    const Extended rho1 = m->Rho1()->GetValue();
    const Extended rhoN = m->RhoN()->GetValue();
    out->SetActive(false);
    out->rho1()->SetValue(3.5L);
    out->RhoN()->SetValue(9.75L);
    out->Ri()->SetValue(123);
    EXPECT_EQ(m->fRho2->GetValue(), 3.5L);
    EXPECT_EQ(m->Rho1()->GetValue(), rho1);
    EXPECT_EQ(m->fCalculatedPhaseOut->GetSourceCalcItem(), out->CalculatedPhase());
    // The gas data of the main module are never the outlet's.
    EXPECT_EQ(m->RhoN()->GetValue(), rhoN);
    EXPECT_NE(m->Ri()->GetValue(), 123);
    EXPECT_EQ(m->M()->GetValue(), 28.96L);
    for (TCalcItem* item : {static_cast<TCalcItem*>(m->M()), static_cast<TCalcItem*>(m->RhoN()),
                            static_cast<TCalcItem*>(m->Ri()), static_cast<TCalcItem*>(m->Sg())})
        EXPECT_NE(item->GetSourceCalcItem() ? item->GetSourceCalcItem()->CalcModule() : nullptr,
                  static_cast<TCalcModule*>(out))
            << item->Name().toStdString();
}
