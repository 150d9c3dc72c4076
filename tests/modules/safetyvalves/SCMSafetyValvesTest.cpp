// The safety-valve document: its identity as a file kind, the modules it
// builds and the names it gives them, the wiring between them, the
// conversions of files of older builds and the isentropic, iteration and
// two-phase coefficient operations the sizing and the dialogs call.
#include "modules/safetyvalves/SCMSafetyValves.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modulebase/CCMAllFLOW.h"
#include "modulebase/CCMNormPipeThickness.h"
#include "modulebase/CCMSubstancesOutlet.h"
#include "modules/safetyvalves/CMFireCase.h"
#include "modules/safetyvalves/CMMixedPhaseSIV.h"
#include "modules/safetyvalves/CMSIVDatabase.h"
#include "modules/safetyvalves/CMSVPipe.h"
#include "modules/safetyvalves/CMSafetyValves.h"
#include "modules/safetyvalves/CMSoundSIV.h"
#include "modules/safetyvalves/MCMSafetyValves.h"
#include "modules/safetyvalves/UDBSafetyValvesInterface.h"
#include "modules/safetyvalves/uSafetyValves.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMSafetyValvesTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// Builds a fresh safety-valve document for nearly every check, with message boxes suppressed and
// calculation messages collected in the fixture. A test reaches the main module through M(), sets
// its items, lets the document act by Calculate, Loaded, DoIfVersionDiffers or a round trip
// through a file, and reads the outcome from the main module or from the step modules its
// connectors feed. Wiring is checked as text entries, source item first and target item second,
// and one test follows a value through the live connectors. Call order matters: build or version
// is set before the step that reads it.
struct TDoc {
    TDoc() {
        Doc = std::make_unique<TSCMSafetyValves>();
        Doc->SetSuppressMessages(true);
        Doc->SetCalcMessages(&Container);
    }
    // Runs before the members are destroyed, so the document is switched off and has let go of the
    // container by the time either of them goes.
    ~TDoc() {
        Doc->SetActive(false);
        Doc->SetCalcMessages(nullptr);
    }
    TMCMSafetyValves* M() const { return Doc->MCMSafetyValves(); }

    // Declared before Doc on purpose: members are destroyed in reverse order, so the container is
    // still alive while the document is being deleted.
    TCalcMessageContainer Container;
    std::unique_ptr<TSCMSafetyValves> Doc;
};

// An entry is looked up as one text, "source|target", so a right source wired to a wrong target
// counts as absent.
bool Has(const TConnections* List, const char* Entry) {
    return List->IndexOf(QString::fromLatin1(Entry)) >= 0;
}

// ---- identity ----

TEST(SCMSafetyValves, NamesItsFileKindAndIsCreatedByItsClassNameOnce) {
    TDoc f;
    EXPECT_EQ(f.Doc->GetModuleId(), u"SafetyValve");
    EXPECT_EQ(f.Doc->FileExtension(), u"FSR");
    EXPECT_EQ(f.Doc->Fq4FileName(), u"SICHVENT");
    EXPECT_EQ(f.Doc->HelpFileName(), u"SafetyValve.chm");
    EXPECT_EQ(f.Doc->ModuleDescription(),
              u"Berechnung nach AD Merkblatt A2, Druckverluste und Reaktionskraefte");

    // The chain a file goes through when it is opened: extension to kind, kind to class info,
    // class info to a new document.
    const TECalcKind kind = CalcTypes::CalcKindOfFileExt(QStringLiteral("FSR"));
    EXPECT_EQ(kind, ckSafetyValves);
    // The number is pinned next to the name, so an enumerator inserted ahead of this one fails
    // here.
    EXPECT_EQ(int(kind), 9);
    const TClassInfo* info = CalcTypes::CalcSCM(kind);
    ASSERT_NE(info, nullptr);
    // Create hands out a plain QObject; the unique_ptr takes it over and the cast below proves
    // which class was built.
    std::unique_ptr<QObject> created(info->Create());
    EXPECT_NE(qobject_cast<TSCMSafetyValves*>(created.get()), nullptr);

    // Registering a class that is already known must change nothing. The generation counter shows
    // this, as it would move with a new registration.
    const uint64_t before = ClassRegistry::Generation();
    ClassRegistry::RegisterClass(TSCMSafetyValves::ClassInfo());
    EXPECT_EQ(ClassRegistry::Generation(), before);
}

// ---- construction ----

TEST(SCMSafetyValves, ConstructionNamesItsComponentsAndSetsUpTheTwoPhaseCorrections) {
    TDoc f;
    // The lookup takes direct children only, so each component must both carry this object name
    // and belong to the document itself, not to one of its compounds.
    for (const char* name : {"FCCMSubstancesOut",
                             "FCCMSubstances2nd",
                             "FCCMSubstancesOp",
                             "FMCMSafetyValves1",
                             "FCMSafetyValves1",
                             "FCMSIVdatabase1",
                             "FCMSVFeeding1",
                             "FCMFireCase1",
                             "FCMSoundSIV1",
                             "FCMSVDischarge1",
                             "FCMSVDischarge4",
                             "FCalcSourceCMSVDischarge1",
                             "FCalcConnectorDischarge4",
                             "FCCMNormPipeThickness2",
                             "FCCMNormPipeThickness3",
                             "FCCMNormPipeThickness4",
                             "FCalcSourceCMSafetyValves1",
                             "FCalcConnectorMain1",
                             "FCalcConnectorCMSIVdatabase1",
                             "FCalcConnectorFeeding1",
                             "FCalcConnectorCMFireCase1",
                             "FCalcConnectorCMSoundSIV1",
                             "FCCMNormPipeThicknessFeeding",
                             "FCCMAlphaLinF",
                             "fCalcConnectorCMMixedPhaseCorr",
                             "fCalcSourceCMMixedPhaseCorr",
                             "fCMMixedPhaseCorr",
                             "fCalcConnectorCMMixedPhaseCorr9",
                             "fCalcSourceCMMixedPhaseCorr9",
                             "fCMMixedPhaseCorr9",
                             "FCalcSourceCMFireCase1",
                             "FCalcSourceCMSoundSIV1"})
        EXPECT_NE(f.Doc->findChild<QObject*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly),
                  nullptr)
            << name;
    // The accessors take the number that stands in the object name, not an index from 0: outlet 3
    // is FCMSVDischarge3.
    EXPECT_EQ(f.Doc->CMSVDischarge(3)->objectName(), u"FCMSVDischarge3");
    EXPECT_EQ(f.Doc->CCMNormPipeThicknessExhaust(2)->objectName(), u"FCCMNormPipeThickness2");
    EXPECT_EQ(f.Doc->GetMainCalcModule(), f.M());

    // The two corrections differ in this setting: the one whose rho1 goes to rho1Mix has it on,
    // the one whose rho1 goes to rho9mix has it off.
    EXPECT_TRUE(f.Doc->CMMixedPhaseCorr()->GetUseRho1L());
    EXPECT_FALSE(f.Doc->CMMixedPhaseCorr9()->GetUseRho1L());

    EXPECT_EQ(f.M()->ptAccToAPI526()->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(f.M()->Phi()->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(f.M()->psi()->GetDetailLevel(), dlInvisible);
    EXPECT_TRUE(f.M()->kappa2()->GetIsUsed());
    EXPECT_TRUE(f.M()->cfOut()->GetIsUsed());
    // The main module's items are the document's.
    EXPECT_EQ(f.Doc->CalcItemByName(QStringLiteral("DNValve2")), f.M()->DNValve2());
}

// ---- wiring ----

TEST(SCMSafetyValves, EachConnectorCarriesItsListsBetweenTheMainModuleAndItsStep) {
    TDoc f;
    // In and Out are the lengths of the connector's two lists. An entry lost or added anywhere in
    // the wiring shows up as a changed count, even if it is not among the entries checked by name
    // below.
    struct TCase {
        const char* Name;
        TCalcConnector* Connector;
        TCalcModule* Step;
        int In, Out;
    };
    TSCMSafetyValves* d = f.Doc.get();
    // Outlet 1 returns 19 values, five more than each of the outlets 2 to 4; the lists going in
    // are equally long for all four.
    const TCase cases[] = {
        {"sizing", d->CalcConnectorMain1(), d->CMSafetyValves(), 74, 40},
        {"database", d->CalcConnectorCMSIVdatabase1(), d->CMSIVDatabase(), 19, 42},
        {"inlet line", d->CalcConnectorFeeding1(), d->CMSVFeeding(), 32, 7},
        {"fire case", d->CalcConnectorCMFireCase1(), d->CMFireCase(), 23, 6},
        {"noise", d->CalcConnectorCMSoundSIV1(), d->CMSoundSIV(), 13, 2},
        {"outlet 1", d->CalcConnectorDischarge(1), d->CMSVDischarge(1), 42, 19},
        {"outlet 2", d->CalcConnectorDischarge(2), d->CMSVDischarge(2), 42, 14},
        {"outlet 3", d->CalcConnectorDischarge(3), d->CMSVDischarge(3), 42, 14},
        {"outlet 4", d->CalcConnectorDischarge(4), d->CMSVDischarge(4), 42, 14},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Connector->InConnections()->ConnectionList().size(), c.In);
        EXPECT_EQ(c.Connector->OutConnections()->ConnectionList().size(), c.Out);
        // The fire case's connector works only while the fire case is on.
        EXPECT_EQ(c.Connector->GetEnabled(), c.Connector != d->CalcConnectorCMFireCase1());
        // All nine connectors start from the same source, that of the main module, so steps
        // exchange their values through the main module's items.
        EXPECT_EQ(c.Connector->GetCalcSource(), d->CalcSourceCustomMCM1());
        ASSERT_NE(c.Connector->GetCalcTarget(), nullptr);
        EXPECT_EQ(c.Connector->GetCalcTarget()->GetLinkedCalcModule(),
                  static_cast<TAncestorCalcModule*>(c.Step));
    }
    // One item of the main module feeds three steps under different names: DN2 in the sizing and
    // in the noise step, D1 in the first outlet.
    EXPECT_TRUE(Has(d->CalcConnectorMain1()->InConnections(), "DNValve2|DN2"));
    EXPECT_TRUE(Has(d->CalcConnectorDischarge(1)->InConnections(), "DNValve2|D1"));
    EXPECT_TRUE(Has(d->CalcConnectorCMSoundSIV1()->InConnections(), "DNValve2|DN2"));
    EXPECT_TRUE(Has(d->CalcConnectorMain1()->OutConnections(), "paeMax|deltap"));
    // The outlets are chained by their diameters: outlet 2 starts from DiP, outlet 3 takes DiPP2
    // as its D1 and DiPP3 as its D2. A shifted index would join the wrong sections.
    EXPECT_TRUE(Has(d->CalcConnectorDischarge(3)->InConnections(), "DiPP2|D1"));
    EXPECT_TRUE(Has(d->CalcConnectorDischarge(3)->InConnections(), "DiPP3|D2"));
    EXPECT_TRUE(Has(d->CalcConnectorDischarge(2)->InConnections(), "DiP|D1"));
    EXPECT_TRUE(Has(d->CalcConnectorDischarge(4)->OutConnections(), "MaEi|MaEiP4"));
    EXPECT_TRUE(Has(d->CalcConnectorDischarge(1)->OutDataPump(), "T1i|T2"));
    EXPECT_TRUE(Has(d->CalcConnectorCMMixedPhaseCorr9()->OutConnections(), "rho1|rho9mix"));
    EXPECT_TRUE(Has(d->CalcConnectorCMMixedPhaseCorr()->OutConnections(), "rho1|rho1Mix"));
    // Left to the end, because the loop above expects this connector to be off. The switch acts at
    // once, without a calculation in between.
    f.M()->ShowFireCase()->SetChecked(true);
    EXPECT_TRUE(d->CalcConnectorCMFireCase1()->GetEnabled());
}

TEST(SCMSafetyValves, TheCompoundsAreRewiredForTheValve) {
    TDoc f;
    TSCMSafetyValves* d = f.Doc.get();
    const TConnections* flow = d->CCMFlow1()->CalcConnectorFlowX()->InConnections();
    // The mixture density replaces the plain one. Both entries together would write the same
    // target twice, so the absence of the old entry matters as much as the presence of the new
    // one.
    EXPECT_TRUE(Has(flow, "Rho1Mix|Rho"));
    EXPECT_FALSE(Has(flow, "Rho1|Rho"));

    // The inlet comes first, then the outlets 2 to 4. An index is therefore one less than the
    // outlet's number: dimensions[2] belongs to outlet 3 and dimensions[3] to outlet 4.
    TCCMNormPipeThickness* dimensions[] = {
        d->CCMNormPipeThicknessFeeding(), d->CCMNormPipeThicknessExhaust(2),
        d->CCMNormPipeThicknessExhaust(3), d->CCMNormPipeThicknessExhaust(4)};
    for (TCCMNormPipeThickness* c : dimensions) {
        SCOPED_TRACE(c->objectName().toStdString());
        // This connector is switched off but keeps its entries; the check of "tPP4|tP" below reads
        // the list of a disabled connector.
        EXPECT_FALSE(c->CalcConnectorDaTp()->GetEnabled());
        EXPECT_TRUE(c->CalcConnectorPNDN()->GetEnabled());
        EXPECT_EQ(c->CalcConnectorNormPipeThickness1()->InConnections()->ConnectionList().size(),
                  4);
        EXPECT_EQ(c->GetCalcSource(), d->CalcSourceCustomMCM1());
    }
    EXPECT_TRUE(Has(dimensions[0]->CalcConnectorPNDN()->OutConnections(), "DiP|DiP1"));
    EXPECT_TRUE(Has(dimensions[2]->CalcConnectorNormPipeThickness1()->InConnections(), "p1iP3|p1"));
    EXPECT_TRUE(Has(dimensions[3]->CalcConnectorDaTp()->InConnections(), "tPP4|tP"));

    const TConnections* operating =
        d->CCMSubstancesOp()->CalcConnectorSubstancesX()->OutConnections();
    // The count shows that the list was replaced and not merely extended.
    EXPECT_EQ(operating->ConnectionList().size(), 4);
    EXPECT_TRUE(Has(operating, "pv1|pvOP"));
}

TEST(SCMSafetyValves, TheValveSizeReachesTheSizingTheOutletAndTheNoise) {
    TDoc f;
    // The document is active before the size is set, so both the assignment and the calculation
    // are checked for exceptions.
    f.Doc->SetActive(true);
    // Entries naming items the main module lacks (pvOP, tvOP) are skipped.
    ASSERT_NO_THROW(f.M()->DNValve2()->SetValue(80));
    ASSERT_NO_THROW(f.Doc->Calculate());
    EXPECT_EQ(f.Doc->CMSafetyValves()->DN2()->GetValue(), 80);
    EXPECT_EQ(f.Doc->CMSVDischarge(1)->D1()->GetValue(), 80);
    EXPECT_EQ(f.Doc->CMSoundSIV()->DN2()->GetValue(), 80);
}

// ---- files of older builds ----

struct TBuildCase {
    // Set as text before Loaded; it may be empty or hold no number at all.
    const char* Build;
    // True if Loaded is expected to change the items as for an older file.
    bool Converted;
};

class SCMSafetyValvesBuilds : public ::testing::TestWithParam<TBuildCase> {};

TEST_P(SCMSafetyValvesBuilds, OnlyOlderBuildsAreConverted) {
    TDoc f;
    TMCMSafetyValves* m = f.M();
    // Each item starts in the state that a conversion would change, so both outcomes can be told
    // apart: 0 becomes 2 here, and the two pipe switches go from off to on.
    m->EnterAPI520()->SetSwitchStatus(0);
    m->gAPI()->SetCanBeOverruled(true);
    m->gAPI()->OverruleValue(0.9L, false);
    m->UsePipe1()->SetChecked(false);
    m->UsePipe()->SetChecked(false);
    // 1 and 2.5 differ so that the value left in p0a tells where it came from: 2.5 is the user's
    // own entry, 1 the static back pressure.
    m->pu()->SetValue(1);
    m->p0a()->SetValue(2.5L);
    // State 1 combined with a hidden item is a contradiction that Loaded has to resolve for every
    // build, converted or not.
    m->qmType()->SetSwitchStatus(1);
    m->qmType()->SetDetailLevel(dlInvisible);
    // The build must be known before Loaded, which decides by it whether to convert.
    f.Doc->SetFLUVONBuild(QString::fromLatin1(GetParam().Build));
    f.Doc->Loaded();

    const bool c = GetParam().Converted;
    EXPECT_EQ(m->EnterAPI520()->GetSwitchStatus(), c ? 2 : 0);
    EXPECT_EQ(m->UsePipe1()->GetChecked(), c);
    EXPECT_EQ(m->UsePipe()->GetChecked(), c);
    EXPECT_EQ(m->p0a()->GetOverruled(), c);
    // An older file's back pressure stays as the user's; otherwise the
    // calculation gives the static back pressure without an outlet pipe.
    EXPECT_EQ(m->p0a()->GetValue(), c ? 2.5L : m->pu()->GetValue());
    // Always: the mass-flow kind shows while its state is 1.
    EXPECT_EQ(m->qmType()->GetDetailLevel(), dlLow);
}

INSTANTIATE_TEST_SUITE_P(Builds, SCMSafetyValvesBuilds,
                         ::testing::Values(TBuildCase{"8.0.0.100", true},
                                           TBuildCase{"11.2.0.1047", false},
                                           TBuildCase{"12.0.0.0", false}, TBuildCase{"", false},
                                           TBuildCase{"unbekannt", false}));

TEST(SCMSafetyValves, OldFormatVersionsLoseAccumulationAndLiftLimitAndTakeTheStoredSetPressure) {
    // Two limits meet here: P1 is stored for files below version 9, but items are converted up to
    // version 7 only. Version 8 lies between them, so it stores P1 and yet keeps its switches and
    // its set pressure.
    for (int version : {5, 7, 8}) {
        SCOPED_TRACE(version);
        TDoc f;
        TMCMSafetyValves* m = f.M();
        m->UseAccumulation()->SetChecked(true);
        m->UsehMax()->SetChecked(true);
        // Differs from the 6.5 given to P1 below, so psp shows whether the stored pressure was
        // taken over: 6.5 for versions 5 and 7, still 3 for version 8.
        m->psp()->SetValue(3);
        // The main module stores P1 while a file older than version 9 is read.
        f.Doc->SetVersionNo(version);
        // Has to follow SetVersionNo; the value is put into p1Store on assignment, depending on
        // the version set by then.
        m->P1()->SetValue(6.5L);
        EXPECT_EQ(f.Doc->p1Store(), 6.5L);
        f.Doc->DoIfVersionDiffers(version, 1100, QStringLiteral("alt.FSR"));
        const bool old = version <= 7;
        EXPECT_EQ(m->UseAccumulation()->GetChecked(), !old);
        EXPECT_EQ(m->UsehMax()->GetChecked(), !old);
        EXPECT_EQ(m->psp()->GetValue(), old ? 6.5L : 3.0L);
    }
}

TEST(SCMSafetyValves, ASavedCalculationReadsBackWithItsItemsAndValve) {
    // Removes the directory with the file when the test ends, on a failed assertion too.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("ventil.FSR"));
    bool useRD = false;
    {
        // The inner block destroys the writing document before the file is read, so the values
        // found later can come from the file alone.
        TDoc f;
        TMCMSafetyValves* m = f.M();
        m->psp()->SetValue(12.5L);
        m->tOperate()->SetValue(65);
        // Inverted instead of set, so the saved state differs from the default whichever that is.
        m->UseRD()->SetChecked(!m->UseRD()->GetChecked());
        useRD = m->UseRD()->GetChecked();
        m->Norm()->SetSwitchStatus(svAPI520);
        // The series is no item of the module but part of the valve description held by A0ord0, so
        // it checks that nested data is saved as well.
        m->A0ord0()->GetSIVDescription2()->SetSeries(QStringLiteral("Reihe 7"));
        ASSERT_TRUE(f.Doc->SaveToFile(name, true));
    }
    TDoc g;
    ASSERT_TRUE(g.Doc->ReadFromFile(name, true));
    TMCMSafetyValves* m = g.M();
    EXPECT_EQ(m->psp()->GetValue(), 12.5L);
    EXPECT_EQ(m->tOperate()->GetValue(), 65);
    EXPECT_EQ(m->UseRD()->GetChecked(), useRD);
    EXPECT_EQ(m->Norm()->GetSwitchStatus(), svAPI520);
    EXPECT_EQ(m->A0ord0()->GetSIVDescription2()->GetSeries(), u"Reihe 7");
}

// ---- operations for the sizing and the dialogs ----

TEST(SCMSafetyValves, IsentropicStatesAndTheEntropyCheck) {
    TDoc f;
    TMCMSafetyValves* m = f.M();
    // Both start as available values, so an unavailable result proves that the call has written
    // them.
    Extended rho = 1, t = 1;
    m->FluidState()->SetSwitchStatus(fsTwoPhaseTwoFluid);
    // The two-fluid state cannot be worked out without this share, and the operation must then
    // answer with unavailable values and not with an exception.
    m->xMv1()->SetValue(NA());
    f.Doc->CalculateRhoIsentrop2(rho, t, 5, 1.2L, 2.3L);
    EXPECT_FALSE(IsAvail(rho));
    EXPECT_FALSE(IsAvail(t));

    m->FluidState()->SetSwitchStatus(fsSinglePhase);
    Extended rhoOwn = 1, tOwn = 1;
    // In a single phase the last argument, 2.3, has no influence: the call must agree with the
    // plain operation for the same 5 and 1.2.
    f.Doc->CalculateRhoIsentrop(rhoOwn, tOwn, 5, 1.2L);
    f.Doc->CalculateRhoIsentrop2(rho, t, 5, 1.2L, 2.3L);
    // Availability is compared first and the density only if there is one, so the check holds
    // whether or not the default substance yields a state.
    EXPECT_EQ(IsAvail(rho), IsAvail(rhoOwn));
    if (IsAvail(rhoOwn)) {
        EXPECT_EQ(rho, rhoOwn);
    }

    // With equal second and third arguments the fourth must be available while the fifth may be
    // missing. A difference of 0.000001 between the second and third still counts as equal.
    EXPECT_FALSE(f.Doc->CheckEntropy(20, 5, 5, NA(), 1));
    EXPECT_TRUE(f.Doc->CheckEntropy(20, 5, 5, 1.2L, NA()));
    EXPECT_TRUE(f.Doc->CheckEntropy(20, 5, 5.000001L, 1.2L, NA()));
}

TEST(SCMSafetyValves, TheIterationFailsOnlyForACheckedOutletThatDidNotSettle) {
    TDoc f;
    TMCMSafetyValves* m = f.M();
    TCMDischargePipe* first = f.Doc->CMSVDischarge(1);
    // With all four outlet pipes off there is no outlet whose iteration could count as failed.
    for (TCalcSwitch* s : {m->UsePipe(), m->UsePipeP2(), m->UsePipeP3(), m->UsePipeP4()})
        s->SetChecked(false);
    f.Doc->SetActive(true);
    // One burst: the sections count their assignments until it ends.
    f.Doc->BeginUpdate();
    // Twelve runs take the counter past ten.
    for (int i = 0; i < 12; ++i)
        first->Calculate();
    // A precondition of what follows: with a lower count the first expectation would hold for the
    // wrong reason.
    ASSERT_GT(first->Getn(), 10);
    first->CalculatedPhase()->SetSwitchStatus(cpLiquid);
    m->P1()->SetValue(10);
    // The count is past ten, but the outlet is not in use, so it does not matter.
    EXPECT_FALSE(f.Doc->IterationFailed());

    // The same section now counts, and with its p1i unavailable it has not settled.
    m->UsePipe()->SetChecked(true);
    first->p1i()->SetValue(NA());
    EXPECT_TRUE(f.Doc->IterationFailed());
    // Ends the burst after the last check, because the section's count is valid only until then.
    f.Doc->EndUpdate();
}

TEST(SCMSafetyValves, TheTwoPhaseCoefficientTakesTheGasDensityByPhase) {
    TDoc f;
    TMCMSafetyValves* m = f.M();
    // The API group weighs the coefficients by the gas's volume share.
    m->Norm()->SetSwitchStatus(svAPI520);
    m->CalculatedPhase()->SetSwitchStatus(cpZweiPhasig);
    m->OmegaS()->SetValue(4);
    m->etaCr()->SetValue(0.6L);
    m->etaB()->SetValue(0.1L);
    m->rho1Mix()->SetValue(300);
    m->xMv1()->SetValue(5);
    // The two liquid densities (900 and 880) and the two gas densities (12 and 25) all differ, so
    // a wrong choice changes the coefficient.
    m->Rho1()->SetValue(900);
    m->RhoL()->SetValue(880);
    m->Rho12()->SetValue(12);
    m->RhoV()->SetValue(25);
    // Calls the sizing's own function with the inputs set above and varies just phase and
    // densities. The test thus checks which densities the document chooses, not the formula. The
    // coefficients stand in reverse order here: 0.8 before 0.5.
    auto expected = [&](TEPhase Phase, Extended RhoL, Extended RhoG) {
        Extended a = NA();
        tSafetyValves::CalculatealphaWMix(a, false, svAPI520, cpZweiPhasig, Phase, 4, 0.6L, 0.1L,
                                          300, RhoL, RhoG, 5, 0.8L, 0.5L);
        return a;
    };
    // This phase takes Rho1 and Rho12, the next one RhoL and RhoV.
    m->Phase()->SetSwitchStatus(phMixPhaseG);
    EXPECT_EQ(f.Doc->CalculateKdrMix(0.5L, 0.8L), expected(phMixPhaseG, 900, 12));
    m->Phase()->SetSwitchStatus(phMixPhaseV);
    EXPECT_EQ(f.Doc->CalculateKdrMix(0.5L, 0.8L), expected(phMixPhaseV, 880, 25));
    // Guards the test itself: if the gas density had no effect, the comparison above would prove
    // nothing.
    EXPECT_NE(expected(phMixPhaseV, 880, 25), expected(phMixPhaseV, 880, 12));

    // For a liquid there is nothing to weigh, and the first argument comes back unchanged.
    m->Phase()->SetSwitchStatus(phLiquid);
    m->CalculatedPhase()->SetSwitchStatus(cpLiquid);
    EXPECT_EQ(f.Doc->CalculateKdrMix(0.5L, 0.8L), 0.5L);
}

} // namespace

} // namespace SCMSafetyValvesTest
