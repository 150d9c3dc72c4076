// The rupture-disc document: its identity as a file kind, the modules it
// builds and the names it gives them, the wiring between them, the defaults
// of a new calculation, the conversions of older files, the isentropic
// operations the two-phase sizing calls, its published items and a saved
// calculation read back.
#include "modules/rupturediscs/SCMRuptureDiscs.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQConst.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/CMSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/windows/UMainOptions.h"
#include "modulebase/CCMAllFLOW.h"
#include "modulebase/CCMAlphaLin.h"
#include "modulebase/CCMSubstances2nd.h"
#include "modulebase/CCMSubstancesOutlet.h"
#include "modules/rupturediscs/CMRDDatabase.h"
#include "modules/rupturediscs/CMRuptureDiscs.h"
#include "modules/rupturediscs/UDBRuptureDiscInterface.h"
#include "modules/safetyvalves/CMMixedPhaseSIV.h"
#include "modules/safetyvalves/MCMSafetyValves.h"
#include "modules/safetyvalves/SCMSafetyValves.h"
#include "modules/safetyvalves/uSiRDFunctions.h"

#include <QMetaProperty>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMRuptureDiscsTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

struct TDoc {
    TDoc() {
        Doc = std::make_unique<TSCMRuptureDiscs>();
        Doc->SetSuppressMessages(true);
        Doc->SetCalcMessages(&Container);
    }
    ~TDoc() {
        Doc->SetActive(false);
        Doc->SetCalcMessages(nullptr);
    }
    TMCMRuptureDiscs* M() const { return Doc->MCMRuptureDiscs(); }

    TCalcMessageContainer Container;
    std::unique_ptr<TSCMRuptureDiscs> Doc;
};

bool Has(const TConnections* List, const char* Entry) {
    return List->IndexOf(QString::fromLatin1(Entry)) >= 0;
}

int Count(const TConnections* List) {
    return int(List->ConnectionList().size());
}

// The preferred standard of the program options for one test.
class TPreferredStandard {
public:
    explicit TPreferredStandard(tPreferredStandard Value)
        : fBefore(UMainOptions::MainOptions()->PreferredStandard()) {
        UMainOptions::MainOptions()->SetPreferredStandard(Value);
    }
    ~TPreferredStandard() { UMainOptions::MainOptions()->SetPreferredStandard(fBefore); }

private:
    tPreferredStandard fBefore;
};

// ---- identity ----

TEST(SCMRuptureDiscs, NamesItsFileKindAndIsCreatedByItsClassNameOnce) {
    TDoc f;
    EXPECT_EQ(f.Doc->GetModuleId(), u"RuptureDiscs");
    EXPECT_EQ(f.Doc->FileExtension(), u"FRU");
    EXPECT_TRUE(f.Doc->Fq4FileName().isEmpty());
    EXPECT_EQ(f.Doc->HelpFileName(), u"RuptureDisc.chm");
    EXPECT_EQ(f.Doc->ModuleDescription(), u"Berechnung nach EN ISO 4126");

    const TECalcKind kind = CalcTypes::CalcKindOfFileExt(QStringLiteral("FRU"));
    EXPECT_EQ(kind, ckRuptureDisc);
    EXPECT_EQ(int(kind), 21);
    const TClassInfo* info = CalcTypes::CalcSCM(kind);
    ASSERT_NE(info, nullptr);
    std::unique_ptr<QObject> created(info->Create());
    EXPECT_NE(qobject_cast<TSCMRuptureDiscs*>(created.get()), nullptr);

    const uint64_t before = ClassRegistry::Generation();
    ClassRegistry::RegisterClass(TSCMRuptureDiscs::ClassInfo());
    EXPECT_EQ(ClassRegistry::Generation(), before);
}

// ---- construction ----

TEST(SCMRuptureDiscs, ConstructionNamesItsComponentsInTheirCalculationOrder) {
    TDoc f;
    const char* const names[] = {"FCCMSubstancesOut",
                                 "FCCMSubstances2nd",
                                 "FCalcConnectorCMRDDB",
                                 "FCalcSourceCMRDDB",
                                 "FCMRDDB",
                                 "FMCMRuptureDiscs1",
                                 "FCMRuptureDiscs1",
                                 "FCalcSourceCMRuptureDiscs1",
                                 "FCalcConnectorMain1",
                                 "FCCMAlphaLinRD",
                                 "fCalcConnectorCMMixedPhaseCorr",
                                 "fCalcSourceCMMixedPhaseCorr",
                                 "fCMMixedPhaseCorr",
                                 "fCalcConnectorCMMixedPhaseCorr9",
                                 "fCalcSourceCMMixedPhaseCorr9",
                                 "fCMMixedPhaseCorr9"};
    // The document calculates its modules in the order they were created.
    int previous = -1;
    const QObjectList& children = f.Doc->children();
    for (const char* name : names) {
        QObject* child =
            f.Doc->findChild<QObject*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
        ASSERT_NE(child, nullptr) << name;
        const int index = int(children.indexOf(child));
        EXPECT_GT(index, previous) << name;
        previous = index;
    }
    EXPECT_EQ(f.Doc->GetMainCalcModule(), f.M());
    EXPECT_EQ(f.Doc->CMRuptureDiscs()->objectName(), u"FCMRuptureDiscs1");
    EXPECT_TRUE(f.Doc->CMMixedPhaseCorr()->GetUseRho1L());
    EXPECT_FALSE(f.Doc->CMMixedPhaseCorr9()->GetUseRho1L());
    EXPECT_TRUE(f.M()->kappa2()->GetIsUsed());
    // The main module finds its sizing engine through the document.
    EXPECT_EQ(f.M()->GetRuptureDiscs(), f.Doc->CMRuptureDiscs()->RuptureDiscs());
}

// ---- defaults of a new calculation ----

TEST(SCMRuptureDiscs, ANewCalculationStartsWithTheDefaults) {
    TDoc f;
    TMCMRuptureDiscs* m = f.M();
    EXPECT_EQ(m->AlphaRD()->GetValue(), 0.62L);
    EXPECT_EQ(m->Accumulation()->GetValue(), 10);
    EXPECT_EQ(m->pu()->GetValue(), 1.01325L);
    for (TCalcSwitch* s : {m->UseFlowResistanceMethod(), m->UseAccumulation(), m->CheckP1()})
        EXPECT_TRUE(s->GetChecked()) << s->Name().toStdString();
    for (TCalcSwitch* s : {m->tDependence(), m->ValveFromFQ4Database(), m->UseSteamEq()})
        EXPECT_FALSE(s->GetChecked()) << s->Name().toStdString();
    for (TCustomCalcMultiSwitch* s :
         std::initializer_list<TCustomCalcMultiSwitch*>{m->NormInput(), m->RhoNRiM(), m->Phase2()})
        EXPECT_EQ(s->GetSwitchStatus(), 2) << s->Name().toStdString();
    for (TCustomCalcMultiSwitch* s : std::initializer_list<TCustomCalcMultiSwitch*>{
             m->A0ord0(), m->FluidState(), m->EnterAPI520(), m->APIRDType(), m->NozzleType()})
        EXPECT_EQ(s->GetSwitchStatus(), 0) << s->Name().toStdString();
    EXPECT_EQ(m->tp()->GetInputState(), isDataBase);
    EXPECT_EQ(m->DaP()->GetInputState(), isDataBase);
    EXPECT_TRUE(m->RDBasicType()->GetReadOnly());
    EXPECT_EQ(m->MaterialClassRDPipe()->GetText(), u"Stahl");
    EXPECT_TRUE(m->DNV1()->GetText().isEmpty());
    EXPECT_FALSE(f.Doc->CCMSubstances2nd()->CMSubstancesX()->ChangePhase()->GetChecked());

    // Pulps, liquid mixtures and solutions cannot be the gas of a mixture.
    const teForbiddenSubstanceTypes forbidden = m->Fluidname2()->GetForbiddenSubstanceTypes();
    for (int type = 0; type < int(BasicDecl::cEnumCount<teSubstanceType>); ++type) {
        const bool expected = type == 1 || type == 7 || type == 12 || type == 13;
        EXPECT_EQ(forbidden.Contains(teSubstanceType(type)), expected) << type;
    }
}

TEST(SCMRuptureDiscs, ThePreferredStandardChoosesTheStandardOfANewCalculation) {
    // The option's default stands for the standard of the user's locale.
    const struct {
        tPreferredStandard Preferred;
        tPreferredStandard OfLocale;
        TeSIVNorm Norm;
    } cases[] = {{psDefault, psISO, svISO4126},
                 {psDefault, psASME, svAPI520},
                 {psISO, psASME, svISO4126},
                 {psASME, psISO, svAPI520}};
    const tPreferredStandard ofLocale = FQConst::cPreferredStandard;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Preferred) * 10 + int(c.OfLocale));
        FQConst::cPreferredStandard = c.OfLocale;
        TPreferredStandard option(c.Preferred);
        TDoc f;
        EXPECT_EQ(f.M()->Norm()->GetSwitchStatus(), c.Norm);
    }
    FQConst::cPreferredStandard = ofLocale;
}

// ---- wiring ----

TEST(SCMRuptureDiscs, EachConnectorCarriesItsListsBetweenTheMainModuleAndItsStep) {
    TDoc f;
    TSCMRuptureDiscs* d = f.Doc.get();
    const struct {
        const char* Name;
        TCalcConnector* Connector;
        TCalcModule* Step;
        int In, InPump, Out;
    } cases[] = {
        {"lookup", d->CalcConnectorCMRDDB(), d->CMRDDatabase(), 15, 0, 26},
        {"sizing", d->CalcConnectorMain1(), d->CMRuptureDiscs(), 76, 0, 50},
        {"two-phase inlet", d->CalcConnectorCMMixedPhaseCorr(), d->CMMixedPhaseCorr(), 10, 0, 2},
        {"two-phase at 90 %", d->CalcConnectorCMMixedPhaseCorr9(), d->CMMixedPhaseCorr9(), 2, 5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Count(c.Connector->InConnections()), c.In);
        EXPECT_EQ(Count(c.Connector->InDataPump()), c.InPump);
        EXPECT_EQ(Count(c.Connector->OutConnections()), c.Out);
        EXPECT_TRUE(c.Connector->GetEnabled());
        EXPECT_EQ(c.Connector->GetCalcSource(), d->CalcSourceCustomMCM1());
        ASSERT_NE(c.Connector->GetCalcTarget(), nullptr);
        EXPECT_EQ(c.Connector->GetCalcTarget()->GetLinkedCalcModule(),
                  static_cast<TAncestorCalcModule*>(c.Step));
    }
    EXPECT_TRUE(Has(d->CalcConnectorCMRDDB()->OutConnections(), "MNFA|A0Valve"));
    EXPECT_TRUE(Has(d->CalcConnectorMain1()->InConnections(), "u|uP"));
    EXPECT_TRUE(Has(d->CalcConnectorMain1()->InConnections(), "Qm|QmE"));
    EXPECT_TRUE(Has(d->CalcConnectorCMMixedPhaseCorr()->InConnections(), "h2|hv"));

    // The compounds.
    const TConnections* flow = d->CCMFlow1()->CalcConnectorFlowX()->InConnections();
    EXPECT_TRUE(Has(flow, "Rho1Mix|Rho"));
    EXPECT_FALSE(Has(flow, "Rho1|Rho"));
    const TCalcConnector* outlet = d->CCMSubstancesOut()->CalcConnectorSubstancesX();
    EXPECT_TRUE(Has(outlet->InConnections(), "p0a|p1"));
    EXPECT_FALSE(Has(outlet->InConnections(), "p2|p1"));
    EXPECT_FALSE(Has(outlet->InConnections(), "ChangePhase|ChangePhase"));
    const TCalcConnector* outletM = d->CCMSubstancesOut()->CalcConnectorEnterMX();
    EXPECT_FALSE(Has(outletM->InConnections(), "M|M"));
    EXPECT_TRUE(Has(outletM->InDataPump(), "M|M"));
    EXPECT_TRUE(Has(outletM->InDataPump(), "SaturatedPhase|SaturatedPhase"));
    const TCalcConnector* second = d->CCMSubstances2nd()->CalcConnectorSubstancesX();
    EXPECT_FALSE(Has(second->InConnections(), "T12|T1"));
    EXPECT_TRUE(Has(second->InConnections(), "TN0|TN0"));
    EXPECT_TRUE(Has(second->InDataPump(), "UseExtFluid|UseExtFluid"));
    const TCalcConnector* material = d->CCMAlphaLinRD()->CalcConnectorAlphaLin1();
    EXPECT_EQ(Count(material->InConnections()), 2);
    EXPECT_EQ(Count(material->OutConnections()), 1);
    EXPECT_TRUE(Has(material->OutConnections(), "K|KRDPipe"));
    EXPECT_TRUE(material->GetEnabled());
    EXPECT_FALSE(d->CCMAlphaLinRD()->Alin()->GetUtilized());
    EXPECT_EQ(d->CCMSubstancesOut()->GetCalcSource(), d->CalcSourceCustomMCM1());
    EXPECT_EQ(d->CCMSubstances2nd()->GetCalcSource(), d->CalcSourceCustomMCM1());
    EXPECT_EQ(d->CCMAlphaLinRD()->GetCalcSource(), d->CalcSourceCustomMCM1());
}

TEST(SCMRuptureDiscs, TheRadioItemsAndTheDisplaySettingsOfTheItems) {
    TDoc f;
    TMCMRuptureDiscs* m = f.M();
    EXPECT_EQ(m->A0ord0()->StateOfRadioItem(QStringLiteral("A0Valve")), 0);
    EXPECT_EQ(m->A0ord0()->StateOfRadioItem(QStringLiteral("d0Valve")), 1);
    EXPECT_EQ(m->RhoNRiM2()->StateOfRadioItem(QStringLiteral("RhoN2")), 0);
    EXPECT_EQ(m->RhoNRiM2()->StateOfRadioItem(QStringLiteral("Ri2")), 1);
    EXPECT_EQ(m->RhoNRiM2()->StateOfRadioItem(QStringLiteral("M2")), 2);
    EXPECT_EQ(m->RhoNRiM2()->StateOfRadioItem(QStringLiteral("Sg2")), 3);
    EXPECT_GE(m->UseAccumulation()->ParameterNameList()->IndexOf(QStringLiteral("Accumulation")),
              0);

    const struct {
        TCalcItem* Item;
        TEDetailLevel Level;
    } levels[] = {
        // Raised to the high level first, then hidden: the later setting wins.
        {m->p0a(), dlInvisible},
        {m->UseAccumulation(), dlInvisible},
        {m->Accumulation(), dlInvisible},
        {m->psi(), dlHigh},
        {m->Ksh(), dlHigh},
        {m->Eta1(), dlLow},
        {m->DiP(), dlLow},
        {m->RDBasicType(), dlInvisible},
        {m->rho9mix(), dlInvisible},
    };
    for (const auto& c : levels)
        EXPECT_EQ(c.Item->GetDetailLevel(), c.Level) << c.Item->Name().toStdString();
    for (TCalcItem* item :
         {static_cast<TCalcItem*>(m->FluidName()), static_cast<TCalcItem*>(m->AlphaRD()),
          static_cast<TCalcItem*>(m->A0Calc())})
        EXPECT_TRUE(item->GetImportant()) << item->Name().toStdString();
    EXPECT_FALSE(m->Re()->GetUtilized());
    EXPECT_TRUE(m->Qmmax()->GetIsUsed());
    // A unit chosen for the master shows on the items that share it.
    const int32_t unit = m->psp()->GetCalcUnitNo() == 0 ? 1 : 0;
    m->psp()->ChangeUnit(unit, false);
    EXPECT_EQ(m->SpecBP()->GetCalcUnitNo(), m->psp()->GetCalcUnitNo());
    EXPECT_EQ(m->p0a()->GetCalcUnitNo(), m->psp()->GetCalcUnitNo());
}

TEST(SCMRuptureDiscs, TheValuesTravelOverTheirConnections) {
    TDoc f;
    TMCMRuptureDiscs* m = f.M();
    f.Doc->SetActive(true);
    // The record's minimum net flow area is the disc's area; A0ord0 still
    // chooses between area and diameter.
    m->A0ord0()->SetSwitchStatus(svA0);
    f.Doc->CMRDDatabase()->MNFA()->AssignValue(1800, 0, false);
    ASSERT_NO_THROW(f.Doc->Calculate());
    EXPECT_EQ(m->A0Valve()->GetValue(), 1800);
    EXPECT_EQ(f.Doc->CMRuptureDiscs()->A0Valve()->GetValue(), 1800);
    EXPECT_EQ(m->A0ord0()->GetSwitchStatus(), svA0);
    EXPECT_NEAR(double(m->d0Valve()->GetValue()), 47.87, 0.05);

    // The list switches reach the steps too.
    m->Norm()->SetSwitchStatus(svASME_VIII);
    m->NozzleType()->SetSwitchStatus(1);
    f.Doc->Calculate();
    EXPECT_EQ(f.Doc->CMRuptureDiscs()->Norm()->GetSwitchStatus(), svASME_VIII);
    EXPECT_EQ(f.Doc->CMRDDatabase()->Norm()->GetSwitchStatus(), svASME_VIII);
    EXPECT_EQ(f.Doc->CMRDDatabase()->NozzleType()->GetSwitchStatus(), 1);

    // The outlet state is taken at the back pressure at the disc.
    m->p0a()->OverruleValue(2.5L, false);
    m->p2()->OverruleValue(1.5L, false);
    f.Doc->Calculate();
    EXPECT_EQ(f.Doc->CCMSubstancesOut()->CMSubstancesX()->p1()->GetValue(), 2.5L);
}

// ---- files of older builds and versions ----

TEST(SCMRuptureDiscs, FilesOfBuildsBefore11_2_0_1047TakeAnEnteredFlashingMassFlux) {
    const struct {
        const char* Build;
        bool Overruled;
        int State;
    } cases[] = {{"11.1.9.3000", true, 2},
                 {"11.1.9.3000", false, 0},
                 {"11.2.0.1047", true, 0},
                 {"12.0.0.0", true, 0},
                 {"", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Build) + (c.Overruled ? " overruled" : ""));
        TDoc f;
        TMCMRuptureDiscs* m = f.M();
        m->EnterAPI520()->SetSwitchStatus(0);
        m->EnterAPI520()->SetReadOnly(true);
        m->gAPI()->SetCanBeOverruled(true);
        if (c.Overruled) m->gAPI()->OverruleValue(9000, false);
        f.Doc->SetFLUVONBuild(QString::fromLatin1(c.Build));
        f.Doc->Loaded();
        EXPECT_EQ(m->EnterAPI520()->GetSwitchStatus(), c.State);
        const bool older = c.State == 2 || !c.Overruled;
        EXPECT_EQ(m->EnterAPI520()->GetReadOnly(), !older);
    }
}

TEST(SCMRuptureDiscs, ADiscWhoseListWasTypedIsADiscOfTheStoredData) {
    const struct {
        bool FromDatabase;
        tInputState Typed;
        bool Stored;
    } cases[] = {{true, isUser, true}, {true, isDataBase, false}, {false, isUser, false}};
    for (const auto& c : cases) {
        TDoc f;
        TMCMRuptureDiscs* m = f.M();
        m->ValveFromDatabase()->SetChecked(c.FromDatabase);
        m->ValveFromFQ4Database()->SetChecked(false);
        m->AllValves()->SetInputState(c.Typed);
        f.Doc->Loaded();
        EXPECT_EQ(m->ValveFromFQ4Database()->GetChecked(), c.Stored)
            << c.FromDatabase << ' ' << int(c.Typed);
    }
}

TEST(SCMRuptureDiscs, OldFormatVersionsLoseTheAccumulationAndTakeTheStoredInletPressure) {
    for (int version : {5, -7, 7, 8}) {
        SCOPED_TRACE(version);
        TDoc f;
        TMCMRuptureDiscs* m = f.M();
        m->UseAccumulation()->SetChecked(true);
        m->psp()->SetValue(3);
        // The main module stores P1 while a file older than version 9 is read.
        f.Doc->SetVersionNo(version);
        m->P1()->SetValue(6.5L);
        EXPECT_EQ(f.Doc->p1Store(), 6.5L);
        f.Doc->DoIfVersionDiffers(version, 1100, QStringLiteral("alt.FRU"));
        const bool old = std::abs(version) <= 7;
        EXPECT_EQ(m->UseAccumulation()->GetChecked(), !old);
        EXPECT_EQ(m->psp()->GetValue(), old ? 6.5L : 3.0L);
    }
}

// ---- calculation cycle ----

TEST(SCMRuptureDiscs, TheWatchdogRunsFromTheFirstToTheLastCalculationOfABurst) {
    TDoc f;
    tWatchDog& watchdog = CompCalcLink::WatchDog();
    f.Doc->DoBeforeFirstCalculate();
    EXPECT_TRUE(watchdog.GetEnabled());
    EXPECT_EQ(watchdog.GetMinDigits(), 3);
    f.Doc->DoAfterLastCalculate(false);
    EXPECT_FALSE(watchdog.GetEnabled());
}

// ---- isentropic states ----

TEST(SCMRuptureDiscs, TheEntropyCheckAndTheMixtureWithoutGasFraction) {
    TDoc f;
    TMCMRuptureDiscs* m = f.M();
    EXPECT_FALSE(f.Doc->CheckEntropy(20, 5, 5, NA(), 1));
    // Equal pressures at 5 digits: true, whatever the entropies say.
    m->FluidState()->SetSwitchStatus(fsTwoPhaseTwoFluid);
    for (Extended pv : {5.0L, 5.00001L, 4.99999L})
        EXPECT_TRUE(f.Doc->CheckEntropy(20, 5, pv, 1E6L, -1E6L)) << double(pv);

    Extended rho = 1, t = 1;
    m->xMv1()->SetValue(NA());
    f.Doc->CalculateRhoIsentrop2(rho, t, 5, 1.2L, 2.3L);
    EXPECT_FALSE(IsAvail(rho));
    EXPECT_FALSE(IsAvail(t));
}

// An ideal gas (cp 1.0, R 0.287 kJ/(kg K)) stands in for the medium's
// property engine, so that both documents combine known states.
template <class TDocument> class TIdealGasDocument : public TDocument {
public:
    static constexpr Extended cCp = 1.0L, cR = 0.287L, cT0 = 273.15L;
    void CalculateEntropy(Extended& s, Extended t, Extended p) override {
        s = cCp * std::log((t + cT0) / cT0) - cR * std::log(p);
    }
    void CalculateRhoIsentrop(Extended& rhoS, Extended& t, Extended p, Extended s) override {
        const Extended T = cT0 * std::exp((s + cR * std::log(p)) / cCp);
        t = T - cT0;
        rhoS = p * 100 / (cR * T);
    }
};

// The state after expanding from 10 bar and 20 °C to 2 bar, and whether the
// entropy check finds it, and a state 5 K off, on the isentrope.
template <class TDocument> struct TExpansion {
    explicit TExpansion(TDocument& Doc) {
        Doc.CalculateEntropy(s, 20, 10);
        Doc.CalculateRhoIsentrop2(rho, t, 2, s, NA());
        OnIsentrope = Doc.CheckEntropy(t, 2, NA(), s, NA());
        OffIsentrope = Doc.CheckEntropy(t + 5, 2, NA(), s, NA());
    }
    Extended s = NA(), rho = NA(), t = NA();
    bool OnIsentrope = false, OffIsentrope = true;
};

TEST(SCMRuptureDiscs, SafetyValveAndRuptureDiscGiveTheSameIsentropicStates) {
    TIdealGasDocument<TSCMRuptureDiscs> rd;
    TIdealGasDocument<TSCMSafetyValves> sv;
    for (TSuperCalcModule* d :
         {static_cast<TSuperCalcModule*>(&rd), static_cast<TSuperCalcModule*>(&sv)})
        d->SetSuppressMessages(true);
    const TExpansion<TSCMSiRd> a(rd), b(sv);
    // T2 = T1 (p2 / p1)^(R / cp).
    EXPECT_NEAR(double(a.t), 293.15 * std::pow(0.2, 0.287) - 273.15, 1e-9);
    EXPECT_NEAR(double(a.rho), 200 / (0.287 * (a.t + 273.15L)), 1e-9);
    EXPECT_TRUE(a.OnIsentrope);
    EXPECT_FALSE(a.OffIsentrope);
    EXPECT_EQ(a.rho, b.rho);
    EXPECT_EQ(a.t, b.t);
    EXPECT_EQ(a.OnIsentrope, b.OnIsentrope);
    EXPECT_EQ(a.OffIsentrope, b.OffIsentrope);

    // A liquid with the gas of a second substance whose engine gives no
    // state: no mixture state in either document.
    rd.MCMRuptureDiscs()->FluidState()->SetSwitchStatus(fsTwoPhaseTwoFluid);
    sv.MCMSafetyValves()->FluidState()->SetSwitchStatus(fsTwoPhaseTwoFluid);
    rd.MCMRuptureDiscs()->xMv1()->SetValue(10);
    sv.MCMSafetyValves()->xMv1()->SetValue(10);
    const TExpansion<TSCMSiRd> c(rd), d(sv);
    EXPECT_FALSE(IsAvail(c.rho));
    EXPECT_FALSE(IsAvail(c.t));
    EXPECT_EQ(IsAvail(d.rho), IsAvail(c.rho));
    EXPECT_EQ(c.OnIsentrope, d.OnIsentrope);
}

// ---- published items ----

TEST(SCMRuptureDiscs, PublishesTheMainModulesItemsUnderTheirNames) {
    TDoc f;
    TMCMRuptureDiscs* m = f.M();
    const QMetaObject* meta = f.Doc->metaObject();
    QStringList own;
    for (int i = TSCMRuptureDiscs::staticMetaObject.propertyOffset(); i < meta->propertyCount();
         ++i)
        own << QString::fromLatin1(meta->property(i).name());
    // The names are those windows, files and clients use, in their order.
    // clang-format off
    const QStringList published{
        "UseStoredValveData",
        "FluidState", "Fluidname2", "ExtFluids2", "Phase2", "DisplayPhase2", "CalculatedPhase2",
        "CalculatedPhaseOut", "SubstanceType2", "Concentration2", "SaturatedPhase2", "RhoNRiM2",
        "Rho12", "s2", "rho1Mix", "Kappa12", "Dhv2", "Z12", "Tv12", "Pv12", "M2", "RhoN2", "Ri2",
        "Sg2", "Tc2", "Pc2", "Zn2", "Description2", "Manufacturer2", "Formula2", "CASNo2", "m",
        "A0ord0", "UseAccumulation", "Flashing", "Accumulation", "psp", "p0a", "paf", "pu",
        "AlphaRD", "A0Valve", "d0Valve",
        "t2", "p2", "rho2", "kappa2", "eta2", "cf2", "pv2", "h2", "tv2", "x2", "Z2", "PhiRel2",
        "psi", "AlphaWCalc", "A0Calc", "d0Calc", "Fr", "QmT", "Qmmax", "Lw", "LA", "t0", "U",
        "LambdaPipe", "Re", "Norm", "KviAct", "KviReq", "KviReq2", "ReAct", "ReReq", "ReReq2", "x",
        "Showx", "pOperate", "UseSteamEq", "ShowUseSteamEq", "Ksh", "Kn", "xacp",
        "EnterAPI520", "FlashType", "FlowType", "OmegaS", "gAPI", "gISO", "cISO", "NISO", "rho9",
        "rho9mix", "rho9v", "rho9l", "dh", "pVC", "tVC", "rhoVC",
        "UseFlowResistanceMethod", "ZetaRD", "LRDPipe", "kRDPipe", "MaterialClassRDPipe",
        "ConditionRDPipe", "ZetaiRDPipe", "ZetaLRDPipe", "ReRDPipe", "LambdaRDPipe", "DReq",
        "AReq", "NetExpansionFactor", "DpRD", "NozzleType",
        "APIRDType", "ISORDType", "RDBasicType", "MaxOperatingRatio", "SpecBP", "APIPosMDR",
        "APINegMDR", "BurstTolerance", "APIMarkedBP", "MinRatedBP", "MaxRatedBP", "APIMinBP",
        "APIMaxBP", "OperatingRatio", "ISOPosTolerance", "ISONegTolerance", "DesignPressure",
        "tDependence", "tBurst", "tBurst2", "RDMatTDep", "SpecBP2", "MinRatedBP2", "MaxRatedBP2",
        "OperatingRatio2",
        "DNV1", "DNV2", "ValveFromDatabase", "ValveFromFQ4Database", "VManufacturer", "VSeries",
        "AllValves", "OnlyFittingValves", "VMaterial", "MDRanges", "Tolerances", "Liquid", "Gas",
        "VacuumResistant", "Pulsating", "NonFragmenting", "Sanitary", "pmax", "pmin", "tmax",
        "tmin", "KrG", "KrL", "KdG", "KdL"
    };
    // clang-format on
    ASSERT_EQ(published.size(), 164);
    own.removeAll(QStringLiteral("p1Store"));
    EXPECT_EQ(own, published);

    // m is the main module's molar mass, U and LambdaPipe its u and lambdaPipe.
    EXPECT_EQ(f.Doc->property("m").value<QObject*>(), m->M());
    EXPECT_EQ(f.Doc->property("U").value<QObject*>(), m->u());
    EXPECT_EQ(f.Doc->property("LambdaPipe").value<QObject*>(), m->lambdaPipe());
    EXPECT_EQ(f.Doc->CalcItemByName(QStringLiteral("rho1Mix")), m->rho1Mix());
    EXPECT_EQ(f.Doc->CalcItemByName(QStringLiteral("MDRanges")), m->MDRanges());

    // Not published: the main module keeps them to itself.
    for (const char* name : {"Kb",    "GasMixture2", "dpZeta", "dpl", "dpE",     "dp",   "zetal",
                             "zetaE", "zeta",        "p2i",    "pEi", "p1i",     "t2i",  "t1i",
                             "Ma2i",  "MaEi",        "Ma1i",   "umi", "lambdai", "rhoMi"}) {
        EXPECT_EQ(f.Doc->CalcItemByName(QString::fromLatin1(name)), nullptr) << name;
        EXPECT_NE(m->CalcItemByName(QString::fromLatin1(name)), nullptr) << name;
        EXPECT_LT(meta->indexOfProperty(name), 0) << name;
    }
}

TEST(SCMRuptureDiscs, WritingAPublishedItemReplacesOnlyThatItemOfTheMainModule) {
    TDoc f;
    TMCMRuptureDiscs* m = f.M();
    TOverruleParameter* paf = m->paf();
    TOverruleParameter* own = m->h2();
    auto* other = new TOverruleParameter(m);
    ASSERT_TRUE(f.Doc->setProperty("h2", QVariant::fromValue<QObject*>(other)));
    EXPECT_EQ(m->h2(), other);
    EXPECT_EQ(f.Doc->h2(), other);
    EXPECT_EQ(m->paf(), paf);
    m->Seth2(own);
}

// ---- a saved calculation ----

TEST(SCMRuptureDiscs, ASavedCalculationReadsBackWithItsItemsDiscAndConditionGroups) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("scheibe.FRU"));
    {
        TDoc f;
        TMCMRuptureDiscs* m = f.M();
        m->psp()->SetValue(12.5L);
        m->pOperate()->SetValue(9);
        m->Norm()->SetSwitchStatus(svAPI520);
        m->UseFlowResistanceMethod()->SetChecked(false);
        m->tBurst()->SetValue(150);
        m->ValveFromDatabase()->SetChecked(true);
        tRDDescription* r = m->A0ord0()->GetRDDescription();
        r->SetManufacturer(QStringLiteral("Scheibenbau"));
        r->SetSeries(QStringLiteral("S 10"));
        r->SetRDName(QStringLiteral("DN 100, C"));
        r->SetMNFA(5500);
        r->AddRangeCondition(true, 10, 5, NA(), 0.5L, NA(), NA(), true, false, true, false, false,
                             QStringLiteral("bis 0.5 bar"));
        r->AddRangeCondition(false, 5, 5, 0.5L, NA(), NA(), NA(), true, true, false, false, false,
                             QStringLiteral("ueber 0.5 bar"));
        r->AddToleranceCondition(true, 0.14L, NA(), 2.76L, NA(), NA(), false, false, true, false,
                                 false, QStringLiteral("bis 40 psi"));
        ASSERT_TRUE(f.Doc->SaveToFile(name, true));
    }
    TDoc g;
    ASSERT_TRUE(g.Doc->ReadFromFile(name, true));
    TMCMRuptureDiscs* m = g.M();
    EXPECT_EQ(m->psp()->GetValue(), 12.5L);
    EXPECT_EQ(m->pOperate()->GetValue(), 9);
    EXPECT_EQ(m->tBurst()->GetValue(), 150);
    EXPECT_EQ(m->Norm()->GetSwitchStatus(), svAPI520);
    EXPECT_FALSE(m->UseFlowResistanceMethod()->GetChecked());
    EXPECT_TRUE(m->ValveFromDatabase()->GetChecked());
    const tRDDescription* r = m->A0ord0()->GetRDDescription();
    EXPECT_EQ(r->GetManufacturer(), u"Scheibenbau");
    EXPECT_EQ(r->GetSeries(), u"S 10");
    EXPECT_EQ(r->GetRDName(), u"DN 100, C");
    EXPECT_EQ(r->GetMNFA(), 5500);
    ASSERT_EQ(r->RangesList().size(), 1u);
    ASSERT_EQ(r->RangesList()[0].size(), 2u);
    EXPECT_EQ(r->RangesList()[0][1]->CondStr, u"ueber 0.5 bar");
    EXPECT_EQ(r->RangesList()[0][0]->MinusRange, 10);
    ASSERT_EQ(r->TolerancesList().size(), 1u);
    ASSERT_EQ(r->TolerancesList()[0].size(), 1u);
    EXPECT_EQ(r->TolerancesList()[0][0]->Tolerance, 0.14L);
}

} // namespace

} // namespace SCMRuptureDiscsTest
