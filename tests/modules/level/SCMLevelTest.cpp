// The level document and its main module: identity and registration, the
// defaults, connectors and unit coupling of a new document, a calculation
// through the connectors in each input mode, the boiler mode, the leg
// media and the upgrade of older files.
#include "modules/level/SCMLevel.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DBClient.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/CCMSubstances.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modules/level/CMLevel.h"

#include <QMetaProperty>
#include <QVariant>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

using MathUtil::IsAvail;

namespace {

void Add(TClientDataSet* Table, std::initializer_list<std::pair<const char*, QVariant>> Values) {
    Table->Append();
    for (const auto& [name, value] : Values)
        Table->FieldByName(QString::fromLatin1(name))->SetValue(value);
    Table->Post();
}

// "Glykol": 1100 kg/m³ at every temperature from −50 °C to 200 °C.
void AddLegLiquid() {
    TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
    constexpr int id = 9;
    Add(db->PROName, {{"SubstanceNameId", id},
                      {"SubstancesId", id},
                      {"LanguageId", 2},
                      {"SubstanceName", "Glykol"}});
    Add(db->PROBase,
        {{"SUBSTANCESID", id}, {"FORMULA", "C2H6O2"}, {"M", 62.07}, {"TC", 446.85}, {"PC", 82.0}});
    int curve = 90;
    for (const auto& [property, value] :
         {std::pair{piRhoL, 1100.0}, std::pair{piEtaL, 0.016}, std::pair{piPv, 0.0001}}) {
        Add(db->PROCross, {{"PropertyId", property}, {"SubstancesId", id}, {"CurveId", curve}});
        Add(db->PROCurve, {{"CurveId", curve},
                           {"FunctionTypeId", 1},
                           {"tmin", -50.0},
                           {"tmax", 200.0},
                           {"k0", value}});
        ++curve;
    }
    db->FillNamesList();
}

struct TDoc {
    TDoc() {
        CDSSubstances::Initialize();
        AddLegLiquid();
        Doc = std::make_unique<TSCMLevel>();
        Doc->SetNoOptimization(true);
        Doc->SetCalcMessages(&Container);
        Doc->SetActive(true);
    }
    ~TDoc() {
        Doc->SetActive(false);
        Doc->SetCalcMessages(nullptr);
        Doc.reset();
        CDSSubstances::Finalize();
    }
    TMCMLevel* M() const { return Doc->MCMLevel(); }
    TCMLevel* S() const { return Doc->CMLevel(); }
    int Count(int32_t No, const TCalcItem* Item = nullptr) const {
        int n = 0;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i) {
            const TCalcMessage* m = Container.GetMessageItem(i);
            if (m->GetNo() == No && (!Item || m->GetCalcItem() == Item)) ++n;
        }
        return n;
    }
    // The wet reference leg: water under air, both legs entered by hand.
    void WetLeg() const {
        TMCMLevel* m = M();
        TModuleUpdateScope update(Doc.get(), true);
        m->Tx()->SetValue(0);
        m->BTap()->SetValue(500);
        m->TTap()->SetValue(3000);
        m->HMin()->SetValue(600);
        m->HMax()->SetValue(2800);
        m->Rho1()->OverruleValue(1000, false);
        m->Rho12()->OverruleValue(1, false);
        m->RhoHLeg()->SetValue(1000);
        m->RhoLLeg()->SetValue(1000);
        m->Range()->SetValue(50);
    }

    TCalcMessageContainer Container;
    std::unique_ptr<TSCMLevel> Doc;
};

double V(const TCalcParameter* Item) {
    return double(Item->GetValue());
}

TEST(SCMLevel, NamesItsModuleAndIsCreatedByClassName) {
    TDoc f;
    EXPECT_EQ(f.Doc->GetModuleId(), u"Level");
    EXPECT_EQ(f.Doc->FileExtension(), u"FLV");
    EXPECT_TRUE(f.Doc->Fq4FileName().isEmpty());
    EXPECT_EQ(f.Doc->HelpFileName(), u"Level.chm");
    EXPECT_EQ(f.Doc->ModuleDescription(), u"Berechnung von Fuellstaenden");
    const TClassInfo* info = CalcTypes::CalcSCM(ckLevel);
    ASSERT_NE(info, nullptr);
    std::unique_ptr<QObject> created(info->Create());
    EXPECT_NE(qobject_cast<TSCMLevel*>(created.get()), nullptr);
}

TEST(SCMLevel, PublishesTheMainModulesItems) {
    TDoc f;
    const char* names[] = {
        "LevelInput", "BoilerModus", "MediumFromDrum", "IsSolutionH", "IsSolutionL",
        "FluidnameH", "FluidnameL", "Tx", "BTap", "HMin", "HMax", "TTap", "RhoHLeg", "RhoLLeg",
        "RhoHLegDB", "RhoLLegDB", "tHLeg", "tLLeg", "xConcHLeg", "xConcLLeg", "pLeg", "ERhoHLeg",
        "ERhoLLeg", "RhoHLegMin", "RhoHLegMax", "RhoLLegMin", "RhoLLegMax", "SensitivityRhoLeg",
        "E_Range", "cMin", "cMax", "HLeg", "LLeg", "dpHLeg", "dpLLeg", "dpMax", "dpAct", "dpMin",
        "HAct", "Range", "dpOut", "IOut", "T1", "P1", "Rho1", "Rho12", "Phase2"};
    for (const char* name : names) {
        const QVariant doc = f.Doc->property(name);
        ASSERT_TRUE(doc.isValid()) << name;
        EXPECT_NE(doc.value<QObject*>(), nullptr) << name;
        EXPECT_EQ(doc.value<QObject*>(), f.M()->property(name).value<QObject*>()) << name;
    }
    EXPECT_EQ(f.Doc->property("Fluidname2").value<QObject*>(), f.M()->FluidName2());
    EXPECT_EQ(f.M()->Tx()->GetCaption(), u"Hoehe des Messumformers");
    EXPECT_EQ(f.M()->BTap()->GetShortCaption(), u"h,BT");
    EXPECT_EQ(f.M()->Rho12()->GetShortCaption(), u"ϱ2");
    EXPECT_EQ(f.M()->xConcHLeg()->GetCaption(), f.M()->xConc()->GetCaption());
}

TEST(SCMLevel, ANewDocumentEntersTheRelativeLevelOfALiquidUnderItsVapour) {
    TDoc f;
    TMCMLevel* m = f.M();
    EXPECT_EQ(m->LevelInput()->GetSwitchStatus(), liR);
    EXPECT_EQ(m->LevelInput()->GetText(), u"r");
    EXPECT_EQ(m->Phase()->GetSwitchStatus(), 0);
    EXPECT_EQ(m->Phase2()->GetSwitchStatus(), 1);
    EXPECT_FALSE(m->MediumFromDrum()->GetChecked());
    EXPECT_DOUBLE_EQ(V(m->pLeg()), 1.01325);
    for (TCalcItem* hidden : std::initializer_list<TCalcItem*>{
             m->RhoHLegMin(), m->RhoHLegMax(), m->RhoLLegMin(), m->RhoLLegMax(), m->pLeg(),
             m->ERhoLLeg()})
        EXPECT_EQ(hidden->GetDetailLevel(), dlInvisible) << hidden->Name().toStdString();
    TSCMLevel& d = *f.Doc;
    EXPECT_TRUE(d.CalcConnectorMain()->GetEnabled());
    EXPECT_TRUE(d.CalcConnectorInputR()->GetEnabled());
    EXPECT_FALSE(d.CalcConnectorInputDp()->GetEnabled());
    EXPECT_FALSE(d.CalcConnectorInputI()->GetEnabled());
    EXPECT_EQ(m->Range()->GetSourceCalcItem(), nullptr);
    EXPECT_EQ(f.S()->Range()->GetSourceCalcItem(), m->Range());
}

TEST(SCMLevel, TheLegFluidsOfferNoMixtures) {
    TDoc f;
    for (TFluidDataMultiSwitch* fluid : {f.M()->FluidnameH(), f.M()->FluidnameL()}) {
        const teForbiddenSubstanceTypes types = fluid->GetForbiddenSubstanceTypes();
        for (teSubstanceType t :
             {stPulpe, stAGA, stGERG, stGasMixStd, stLiqMixStd, stGasMixNist, stLiqMixNist})
            EXPECT_TRUE(types.Contains(t)) << int(t);
        EXPECT_FALSE(types.Contains(stSolution));
    }
}

TEST(SCMLevel, TheLeadingUnitsDriveTheirGroups) {
    TDoc f;
    TMCMLevel* m = f.M();
    m->Tx()->ChangeUnit(m->Tx()->GetCalcUnitNo() + 1, false);
    for (TCalcParameter* p : std::initializer_list<TCalcParameter*>{
             m->BTap(), m->HMin(), m->HMax(), m->TTap(), m->HLeg(), m->LLeg(), m->HAct()})
        EXPECT_EQ(p->GetCalcUnitNo(), m->Tx()->GetCalcUnitNo()) << p->Name().toStdString();
    m->cMin()->ChangeUnit(m->cMin()->GetCalcUnitNo() + 1, false);
    for (TCalcParameter* p : std::initializer_list<TCalcParameter*>{
             m->cMax(), m->dpHLeg(), m->dpLLeg(), m->dpOut(), m->dpMax(), m->dpAct(), m->dpMin()})
        EXPECT_EQ(p->GetCalcUnitNo(), m->cMin()->GetCalcUnitNo()) << p->Name().toStdString();
    EXPECT_NE(m->cMin()->GetCalcUnitNo(), m->Tx()->GetCalcUnitNo() - 100);
}

TEST(SCMLevel, CalculatesThroughItsConnectorsInEachInputMode) {
    TDoc f;
    f.WetLeg();
    TMCMLevel* m = f.M();
    EXPECT_NEAR(V(m->cMin()), -235.1242, 1e-4);
    EXPECT_NEAR(V(m->cMax()), -19.5937, 1e-4);
    EXPECT_NEAR(V(m->dpOut()), -127.359, 1e-3);
    EXPECT_NEAR(V(m->IOut()), 12, 1e-9);
    EXPECT_NEAR(V(m->HAct()), 1700, 1e-9);
    EXPECT_NEAR(V(m->SensitivityRhoLeg()), 1.1375, 1e-4);

    m->LevelInput()->SetSwitchStatus(liDp);
    EXPECT_TRUE(f.Doc->CalcConnectorInputDp()->GetEnabled());
    EXPECT_FALSE(f.Doc->CalcConnectorInputR()->GetEnabled());
    m->dpOut()->SetValue(-19.5937);
    EXPECT_EQ(m->dpOut()->GetInputState(), isUser);
    EXPECT_EQ(m->Range()->GetInputState(), isCalculated);
    EXPECT_EQ(m->IOut()->GetInputState(), isCalculated);
    EXPECT_NEAR(V(m->Range()), 100, 1e-3);
    EXPECT_NEAR(V(m->IOut()), 20, 1e-3);

    m->LevelInput()->SetSwitchStatus(liI);
    m->IOut()->SetValue(4);
    EXPECT_NEAR(V(m->Range()), 0, 1e-9);
    EXPECT_NEAR(V(m->dpOut()), -235.1242, 1e-4);

    m->LevelInput()->SetSwitchStatus(liR);
    EXPECT_EQ(m->IOut()->GetInputState(), isCalculated);
    EXPECT_NEAR(V(m->IOut()), 4, 1e-9);
    EXPECT_EQ(m->Range()->GetInputState(), isUser);
    EXPECT_TRUE(m->Range()->GetCanModify());
    m->Range()->SetValue(25);
    EXPECT_NEAR(V(m->IOut()), 8, 1e-9);
    EXPECT_EQ(m->IOut()->GetInputState(), isCalculated);
}

TEST(MCMLevel, TheUncertaintyOfTheHLegAppliesToTheLLeg) {
    TDoc f;
    TMCMLevel* m = f.M();
    m->ERhoHLeg()->SetValue(7);
    EXPECT_EQ(V(m->ERhoLLeg()), 7);
    // The L leg's own value does not reach the calculation.
    f.WetLeg();
    m->ERhoLLeg()->SetValue(20);
    EXPECT_NEAR(V(m->RhoLLegMin()), 930, 1e-9);
}

TEST(MCMLevel, BoilerModusMakesTheMediumAboveTheVapourOfTheLiquid) {
    TDoc f;
    TMCMLevel* m = f.M();
    m->FluidName()->SetText(QStringLiteral("Wasser"));
    m->Phase()->SetSwitchStatus(1);
    m->BoilerModus()->SetChecked(true);
    EXPECT_EQ(m->Phase()->GetSwitchStatus(), 0);
    EXPECT_EQ(V(m->xMv1()), 0);
    EXPECT_EQ(m->FluidName2()->GetText(), u"Wasser");
    EXPECT_FALSE(m->FluidName2()->GetCanModify());
    EXPECT_EQ(m->FluidName2()->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(m->Phase2()->GetSwitchStatus(), 1);
    EXPECT_TRUE(m->Phase2()->GetReadOnly());
    // A new liquid is the new vapour too.
    m->FluidName()->SetText(QStringLiteral("Ethanol"));
    EXPECT_EQ(m->FluidName2()->GetText(), u"Ethanol");
    EXPECT_EQ(f.Count(2801), 0);

    m->BoilerModus()->SetChecked(false);
    EXPECT_TRUE(m->FluidName2()->GetCanModify());
    EXPECT_EQ(m->FluidName2()->GetDetailLevel(), dlLow);
    EXPECT_FALSE(m->Phase2()->GetReadOnly());
    // The same substance above the liquid without boiler mode is suspicious.
    m->T1()->SetValue(20);
    EXPECT_EQ(f.Count(2801, m->FluidName()), 1);
    EXPECT_EQ(f.Count(2801, m->FluidName2()), 1);
    m->IsSolution()->SetChecked(true);
    EXPECT_EQ(f.Count(2801), 0);
}

TEST(MCMLevel, ABoilingLiquidStandsAtItsBoilingTemperature) {
    TDoc f;
    TMCMLevel* m = f.M();
    m->T1()->SetValue(20);
    m->BoilerModus()->SetChecked(true);
    m->Tv1()->OverruleValue(120, false);
    // Without a pressure the temperature stays the user's.
    EXPECT_EQ(m->T1()->GetInputState(), isUser);
    EXPECT_EQ(V(m->T1()), 20);
    m->P1()->SetValue(2);
    ASSERT_TRUE(IsAvail(m->Tv1()->GetValue()));
    EXPECT_EQ(V(m->T1()), V(m->Tv1()));
    EXPECT_EQ(m->T1()->GetInputState(), isCalculated);
    EXPECT_FALSE(m->T1()->GetCanBeOverruled());
    m->BoilerModus()->SetChecked(false);
    EXPECT_EQ(m->T1()->GetInputState(), isUser);
    EXPECT_TRUE(m->T1()->GetCanBeOverruled());
}

TEST(MCMLevel, ThePhaseAboveTheLiquidIsLiquidOrVapour) {
    TDoc f;
    TMCMLevel* m = f.M();
    const TVisibleSwitchIndexes& visible = m->Phase2()->GetVisibleIndexes();
    EXPECT_TRUE(visible.Contains(0));
    EXPECT_TRUE(visible.Contains(1));
    for (int i = 2; i < 7; ++i)
        EXPECT_FALSE(visible.Contains(i)) << i;
    m->Phase2()->SetSwitchStatus(0);
    m->T1()->SetValue(20);
    EXPECT_EQ(m->Phase2()->GetSwitchStatus(), 0);
    m->Phase2()->SetSwitchStatus(2);
    m->T1()->SetValue(21);
    EXPECT_EQ(m->Phase2()->GetSwitchStatus(), 1);
}

TEST(MCMLevel, LegsFilledFromTheVesselAndFromTheDatabase) {
    TDoc f;
    f.WetLeg();
    TMCMLevel* m = f.M();
    m->Rho1()->OverruleValue(990, false);
    m->FluidName()->SetText(QStringLiteral("Wasser"));
    m->MediumFromDrum()->SetChecked(true);
    for (TFluidDataMultiSwitch* leg : {m->FluidnameH(), m->FluidnameL()}) {
        EXPECT_EQ(leg->GetText(), u"Wasser");
        EXPECT_FALSE(leg->GetCanModify());
        EXPECT_EQ(leg->GetDetailLevel(), dlInvisible);
    }
    m->MediumFromDrum()->SetChecked(false);
    for (TFluidDataMultiSwitch* leg : {m->FluidnameH(), m->FluidnameL()}) {
        EXPECT_TRUE(leg->GetCanModify());
        EXPECT_EQ(leg->GetDetailLevel(), dlLow);
    }

    // A database medium in the H leg at the leg temperature.
    m->tHLeg()->SetValue(20);
    m->FluidnameH()->SetText(QStringLiteral("Glykol"));
    m->FluidnameH()->SetInputState(isDataBase);
    m->T1()->SetValue(25);
    EXPECT_NEAR(V(m->RhoHLegDB()), 1100, 1e-9);
    EXPECT_NEAR(V(m->RhoHLeg()), 1100, 1e-9);
    EXPECT_NEAR(V(f.S()->RhoHLeg()), 1100, 1e-9);
    EXPECT_TRUE(m->tHLeg()->GetUtilized());
    EXPECT_FALSE(m->tLLeg()->GetUtilized());
    EXPECT_NEAR(V(m->RhoLLeg()), 1000, 1e-9);
}

// A leg medium the database does not know gives no density: a leg filled
// from the vessel then takes the vessel liquid's.
TEST(MCMLevel, AnUnknownLegMediumFromTheVesselTakesTheLiquidsDensity) {
    for (const bool fromDrum : {true, false}) {
        TDoc f;
        f.WetLeg();
        TMCMLevel* m = f.M();
        m->Rho1()->OverruleValue(990, false);
        m->FluidName()->SetText(QStringLiteral("Wasser"));
        m->MediumFromDrum()->SetChecked(fromDrum);
        m->FluidnameH()->SetText(QStringLiteral("Wasser"));
        m->FluidnameH()->SetInputState(isDataBase);
        m->T1()->SetValue(25);
        SCOPED_TRACE(fromDrum);
        EXPECT_FALSE(IsAvail(m->RhoHLegDB()->GetValue()));
        if (fromDrum) {
            EXPECT_NEAR(V(m->RhoHLeg()), 990, 1e-9);
        } else {
            EXPECT_FALSE(IsAvail(m->RhoHLeg()->GetValue()));
        }
    }
}

TEST(SCMLevel, OlderFilesTakeTheLargerUncertaintyForBothLegs) {
    const struct {
        const char* Build;
        Extended H, L, Loaded;
    } cases[] = {{"10.0.0.0", 2, 5, 5}, {"10.0.0.0", 5, 2, 5}, {"11.0.0.0", 2, 5, 2}};
    for (const auto& c : cases) {
        TDoc f;
        TMCMLevel* m = f.M();
        m->ERhoHLeg()->SetValue(c.H);
        m->ERhoLLeg()->SetValue(c.L);
        f.Doc->SetFLUVONBuild(QString::fromLatin1(c.Build));
        f.Doc->Loaded();
        EXPECT_EQ(V(m->ERhoHLeg()), double(c.Loaded)) << c.Build << " " << double(c.H);
    }
}

} // namespace
