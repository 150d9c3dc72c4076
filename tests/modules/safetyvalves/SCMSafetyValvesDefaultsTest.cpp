// A new safety-valve document: the defaults of a new calculation by the
// preferred standard, the bounds of its inputs, which item of a group is
// the user's input, the units that follow one another and the detail levels
// and graph exclusions it gives its items.
#include "modules/safetyvalves/SCMSafetyValves.h"

#include "base/declarations/FQConst.h"
#include "base/declarations/MathUtil.h"
#include "core/database/CDS.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/windows/UMainOptions.h"
#include "modulebase/CCMSubstances2nd.h"
#include "modules/safetyvalves/MCMSafetyValves.h"
#include "modules/safetyvalves/UDBSafetyValvesInterface.h"
#include "modules/safetyvalves/uSiRDFunctions.h"

#include "tests/modules/safetyvalves/SafetyValveDocumentFixture.h"

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMSafetyValvesDefaultsTest {

namespace {

using SafetyValveDocumentTest::TSafetyValveDocumentFixture;

// Sets the program option for the lifetime of the object.
struct TPreferredStandard {
    // Before is filled in the initialiser list, ahead of the body, so it holds the option as it
    // was and not the new Value.
    explicit TPreferredStandard(tPreferredStandard Value)
        : Before(UMainOptions::MainOptions()->PreferredStandard()) {
        UMainOptions::MainOptions()->SetPreferredStandard(Value);
    }
    // Restoring in the destructor also covers a test that returns early from a failed ASSERT, so
    // later tests in the same process meet the option as it was.
    ~TPreferredStandard() { UMainOptions::MainOptions()->SetPreferredStandard(Before); }
    tPreferredStandard Before;
};

// Counts matches instead of asking for an index, because an index shows only that an entry is
// there. An entry added twice gives 2 here. Case is ignored, so two spellings of one entry count
// as duplicates.
int Entries(const TStringList* List, const QString& Entry) {
    int n = 0;
    for (int i = 0; i < List->Count(); ++i)
        if ((*List)[i].compare(Entry, Qt::CaseInsensitive) == 0) ++n;
    return n;
}

TEST(SCMSafetyValvesDefaults, TheStandardOfANewCalculationFollowsThePreferredStandard) {
    // The default option stands for the standard of the user's locale.
    const tPreferredStandard localeBefore = FQConst::cPreferredStandard;
    // The first two rows leave the choice to the locale. The last two pair an explicit preference
    // with the opposite locale, so a document that looked at the locale there would give the wrong
    // norm: psISO with psASME must still give svISO4126.
    const struct {
        tPreferredStandard Preferred;
        tPreferredStandard Locale;
        TeSIVNorm Norm;
    } cases[] = {{psDefault, psISO, svISO4126},
                 {psDefault, psASME, svAPI520},
                 {psISO, psASME, svISO4126},
                 {psASME, psISO, svAPI520}};
    for (const auto& c : cases) {
        // Both settings have to be in place before the fixture builds its document, since the
        // first expectation reads the norm without any further step. The guard is declared ahead
        // of the fixture and so outlives the document in each round.
        FQConst::cPreferredStandard = c.Locale;
        TPreferredStandard preferred(c.Preferred);
        TSafetyValveDocumentFixture f;
        SCOPED_TRACE(std::to_string(c.Preferred) + " " + std::to_string(c.Locale));
        EXPECT_EQ(f.M()->Norm()->GetSwitchStatus(), c.Norm);
        // A reset reads the option again.
        f.M()->Norm()->SetSwitchStatus(svAd2000A2);
        // The norm was just set to a value that no row expects. Finding c.Norm afterwards
        // therefore shows that the reset chose it again and did not merely leave it alone.
        f.Doc->Storno();
        EXPECT_EQ(f.M()->Norm()->GetSwitchStatus(), c.Norm);
    }
    // This global has no guard object and is put back by hand. The loop uses only EXPECT, which
    // does not return, so a failed comparison still reaches this line. An ASSERT added above would
    // skip it and leak the last locale into later tests.
    FQConst::cPreferredStandard = localeBefore;
}

TEST(SCMSafetyValvesDefaults, ANewCalculationStartsWithTheValuesOfASafetyValve) {
    TSafetyValveDocumentFixture f;
    TMCMSafetyValves* m = f.M();
    EXPECT_EQ(m->maxdp2()->GetValue(), 15);
    // The comparison is exact, hence the L suffix: 1.01325 rounded to double is not the same
    // number as 1.01325 rounded to a wider long double.
    EXPECT_EQ(m->pu()->GetValue(), 1.01325L);
    // The expected text comes from the same translation the program offers, so the test does not
    // depend on the language in use. The check for an empty result keeps two empty texts from
    // passing as a match.
    const QString steel =
        CDS::DataModuleMaterial()->TranslateMaterialClassName(QStringLiteral("Stahl"));
    EXPECT_FALSE(steel.isEmpty());
    EXPECT_EQ(m->MaterialClass()->GetText(), steel);
    EXPECT_EQ(m->MaterialClass1()->GetText(), steel);
    EXPECT_FALSE(m->MaterialClass()->GetReadOnly());
    EXPECT_FALSE(m->MaterialClass()->GetUtilized());
    EXPECT_FALSE(m->Condition()->GetUtilized());
    for (TCalcSwitch* on : {m->CheckP1(), m->UseAccumulation(), m->UseSteamEq()})
        EXPECT_TRUE(on->GetChecked()) << on->Name().toStdString();
    for (TCalcSwitch* off :
         {m->UseRD(), m->ManualDN(), m->ShowFireCase(), m->FilterValveDatabase(), m->BellowsUsed()})
        EXPECT_FALSE(off->GetChecked()) << off->Name().toStdString();
    // The document and its second substance module each have a ChangePhase switch, and they start
    // in opposite states.
    EXPECT_TRUE(f.Doc->ChangePhase()->GetChecked());
    EXPECT_FALSE(f.Doc->MessageIfChangePhase()->GetChecked());
    EXPECT_FALSE(f.Doc->CCMSubstances2nd()->ChangePhase()->GetChecked());
    EXPECT_EQ(m->RhoNRiM()->GetSwitchStatus(), rrmM);
    EXPECT_EQ(m->NormInput()->GetSwitchStatus(), 2);
    EXPECT_EQ(m->A0ord0()->GetSwitchStatus(), svA0);
    EXPECT_EQ(m->FluidState()->GetSwitchStatus(), fsSinglePhase);
    EXPECT_EQ(m->Phase2()->GetSwitchStatus(), phGas);
    EXPECT_EQ(m->EnterFGas()->GetSwitchStatus(), coNo);
    EXPECT_EQ(m->AllowedOverpressure()->GetDetailLevel(), dlInvisible);
    EXPECT_TRUE(m->DNV1()->GetText().isEmpty());
    // The whole set is compared, so a further forbidden type fails just as a missing one does.
    EXPECT_EQ(m->Fluidname2()->GetForbiddenSubstanceTypes(),
              (teForbiddenSubstanceTypes{stPulpe, stLiqMixStd, stLiqMixNist, stSolution}));
}

TEST(SCMSafetyValvesDefaults, AResetAddsNoSecondEntryToTheSizingFactorSwitch) {
    TSafetyValveDocumentFixture f;
    TMCMSafetyValves* m = f.M();
    // Moving the switch and maxdp2 off their defaults first gives the last two expectations their
    // meaning: coNo and 15 can then only come back through the reset.
    m->EnterFGas()->SetSwitchStatus(coYes);
    m->maxdp2()->SetValue(40);
    f.Doc->Storno();
    // The second reset makes an entry that is added per reset show up as a growing count.
    f.Doc->Storno();
    const TStringList* parameters = m->EnterFGas()->ParameterNameList();
    EXPECT_EQ(Entries(parameters, m->EnterFGas()->ParameterEntry(QStringLiteral("TWall"), coNo)),
              1);
    for (int32_t state : {coNo, coYes})
        EXPECT_EQ(Entries(parameters, m->EnterFGas()->ParameterEntry(
                                          QStringLiteral("ficaSizingFactor"), state)),
                  1);
    // One TWall entry for coNo plus one ficaSizingFactor entry for each of coNo and coYes makes 3.
    // The total also catches an extra entry under a name the counts above do not look for.
    EXPECT_EQ(parameters->Count(), 3);
    EXPECT_EQ(m->EnterFGas()->GetSwitchStatus(), coNo);
    EXPECT_EQ(m->maxdp2()->GetValue(), 15);
}

TEST(SCMSafetyValvesDefaults, InputsOutsideTheirBoundsAreOutOfBounds) {
    TSafetyValveDocumentFixture f;
    // Switched off, so that no calculation replaces the values given.
    f.Doc->SetActive(false);
    TMCMSafetyValves* m = f.M();
    // Most limits are tested as a pair, the limit itself and a value just past it, which fixes
    // them as inclusive: 25 is inside for Accumulation and 25.01 is not. The last rows try only
    // the outer side. Rows for one item overwrite each other's value and do not build on one
    // another.
    const struct {
        TCalcParameter* Item;
        Extended Value;
        bool Inside;
    } cases[] = {
        {m->Accumulation(), 25, true},
        {m->Accumulation(), 25.01L, false},
        {m->maxdp2(), 1, true},
        {m->maxdp2(), 0.99L, false},
        {m->maxdp2(), 75, true},
        {m->maxdp2(), 75.01L, false},
        {m->Kc(), 0, true},
        {m->Kc(), 1, true},
        {m->Kc(), -0.01L, false},
        {m->Kc(), 1.01L, false},
        {m->x(), 90, true},
        {m->x(), 89.9L, false},
        {m->TIns(), 904.44L, true},
        {m->TIns(), 904.45L, false},
        {m->EnvFactor(), 1.01L, false},
        {m->ficaSizingFactor(), 0.009L, false},
        {m->hMaxValve(), 0.9L, false},
        {m->ficaF(), -0.1L, false},
    };
    for (const auto& c : cases) {
        c.Item->SetValue(c.Value);
        EXPECT_EQ(c.Item->GetInBounds(), c.Inside)
            << c.Item->Name().toStdString() << " " << double(c.Value);
    }
    // 1660 °F.
    EXPECT_NEAR(double(m->TIns()->GetUpperBound()), 904.4444444, 1e-6);
}

TEST(SCMSafetyValvesDefaults, TheStateOfAnEntrySwitchNamesTheItemTheUserTypes) {
    TSafetyValveDocumentFixture f;
    TMCMSafetyValves* m = f.M();
    // The starting state has to be read before the loop, which moves this switch through its other
    // states.
    EXPECT_EQ(m->EnterDi1()->GetSwitchStatus(), edDnAndPn);
    // Others lists items that must belong to a different state than Input. It is not a full list
    // of the group: the edDoAndT row leaves out tp1 and the edDnAndPn row leaves out PN1, so
    // nothing is claimed about those two there.
    const struct {
        TCustomCalcMultiSwitch* Switch;
        int32_t State;
        TCalcItem* Input;
        std::vector<TCalcItem*> Others;
    } cases[] = {
        {m->A0ord0(), svd0, m->d0Valve(), {m->A0Valve()}},
        {m->A0ord0(), svA0, m->A0Valve(), {m->d0Valve()}},
        {m->EnterDi1(), edDi, m->DiP1(), {m->DN1(), m->PN1(), m->DaP1(), m->tp1()}},
        {m->EnterDi1(), edDoAndT, m->DaP1(), {m->DN1(), m->PN1(), m->DiP1()}},
        {m->EnterDi1(), edDnAndPn, m->DN1(), {m->DaP1(), m->tp1(), m->DiP1()}},
        {m->EnterDi(), edDi, m->DiPP3(), {m->DNP3(), m->PNP3(), m->DaPP3(), m->tpP3()}},
        {m->RhoNRiM2(), rrmRi, m->Ri2(), {m->M2(), m->RhoN2(), m->Sg2()}},
        {m->RhoNRiM2(), rrmSg, m->Sg2(), {m->Ri2(), m->M2(), m->RhoN2()}},
    };
    for (const auto& c : cases) {
        c.Switch->SetSwitchStatus(c.State);
        // Switch and item are linked by name, so renaming an item without its radio entry breaks
        // this lookup.
        EXPECT_EQ(c.Switch->StateOfRadioItem(c.Input->Name()), c.State)
            << c.Input->Name().toStdString();
        for (TCalcItem* other : c.Others)
            EXPECT_NE(c.Switch->StateOfRadioItem(other->Name()), c.State)
                << c.Input->Name().toStdString() << " " << other->Name().toStdString();
    }
    // Sizes and walls count only in the states that enter them.
    m->EnterDi1()->SetSwitchStatus(edDi);
    for (TCalcItem* item :
         std::initializer_list<TCalcItem*>{m->DN1(), m->PN1(), m->DaP1(), m->tp1()})
        EXPECT_FALSE(item->GetEnabled()) << item->Name().toStdString();
    m->EnterDi1()->SetSwitchStatus(edDoAndT);
    EXPECT_TRUE(m->DaP1()->GetEnabled());
    EXPECT_FALSE(m->DN1()->GetEnabled());
    m->EnterDi1()->SetSwitchStatus(edDnAndPn);
    for (TCalcItem* item :
         std::initializer_list<TCalcItem*>{m->DN1(), m->PN1(), m->DaP1(), m->tp1()})
        EXPECT_TRUE(item->GetEnabled()) << item->Name().toStdString();
    // The pipe class is no input of the outlet pipe's size entry.
    EXPECT_FALSE(m->EnterDi()->HasRadioItem(QStringLiteral("PipeClass")));
}

TEST(SCMSafetyValvesDefaults, TheInletSizeUnitIsTheUnitOfEveryPipeDiameterAndWall) {
    TSafetyValveDocumentFixture f;
    TMCMSafetyValves* m = f.M();
    TCalcParameter* const followers[] = {m->DNValve2(), m->DiP(),   m->DaP(),   m->tp(),
                                         m->tp1(),      m->DiP1(),  m->DaP1(),  m->tpP2(),
                                         m->DiPP2(),    m->DaPP2(), m->tpP3(),  m->DiPP3(),
                                         m->DaPP3(),    m->tpP4(),  m->DiPP4(), m->DaPP4()};
    ASSERT_EQ(std::size(followers), 16u);
    const int32_t before = m->DNValve1()->GetCalcUnitNo();
    // Picks a unit that differs from the current one, 1 if the current is 0 and otherwise 0, so
    // that the change below is a real one.
    const int32_t other = before == 0 ? 1 : 0;
    m->DNValve1()->ChangeUnit(other, false);
    // If the leading unit had not moved, the loop over the followers would say nothing about
    // following, so the test stops here.
    ASSERT_EQ(m->DNValve1()->GetCalcUnitNo(), other);
    for (TCalcParameter* p : followers)
        EXPECT_EQ(p->GetCalcUnitNo(), other) << p->Name().toStdString();
    // The pressures follow the set pressure.
    m->psp()->ChangeUnit(1, false);
    for (TCalcParameter* p :
         std::initializer_list<TCalcParameter*>{m->P1(), m->p0a(), m->pu(), m->MAWP()})
        EXPECT_EQ(p->GetCalcUnitNo(), 1) << p->Name().toStdString();
}

TEST(SCMSafetyValvesDefaults, DetailLevelsGraphsAndImportantItems) {
    TSafetyValveDocumentFixture f;
    TMCMSafetyValves* m = f.M();
    // The list type is spelled out because the items are pointers to different classes, from which
    // a bare braced list cannot deduce one element type.
    for (TCalcItem* high : std::initializer_list<TCalcItem*>{
             m->zetalP4(), m->MaEiP3(), m->maxdp2(), m->pu(), m->Kc(), m->rho9(), m->tOperate()})
        EXPECT_EQ(high->GetDetailLevel(), dlHigh) << high->Name().toStdString();
    for (TCalcItem* hidden :
         std::initializer_list<TCalcItem*>{m->rho9mix(), m->rho9l(), m->rho9v(), m->qmType(),
                                           m->ptAccToAPI526(), m->Phi(), m->psi()})
        EXPECT_EQ(hidden->GetDetailLevel(), dlInvisible) << hidden->Name().toStdString();
    for (TCalcItem* noGraph : std::initializer_list<TCalcItem*>{
             m->EnterDi1(), m->Phase(), m->t2(), m->kappa2(), m->cfOut(), m->EnterFGas()})
        EXPECT_FALSE(noGraph->GetUseInGraphics()) << noGraph->Name().toStdString();
    // Counterpart to the loop above: it would fail if the flag were off for every item.
    EXPECT_TRUE(m->A0Calc()->GetUseInGraphics());
    for (TCalcItem* important : std::initializer_list<TCalcItem*>{
             m->FluidName(), m->P1(), m->A0Calc(), m->AlphaWCalc(), m->QmT()})
        EXPECT_TRUE(important->GetImportant()) << important->Name().toStdString();
    for (TCalcItem* unused :
         std::initializer_list<TCalcItem*>{m->Re(), m->lambdaPipe(), m->u(), m->zetaZ()})
        EXPECT_FALSE(unused->GetUtilized()) << unused->Name().toStdString();
    // The switches carry their parameters and the fire case its connector.
    EXPECT_GE(m->UsePipe()->ParameterNameList()->IndexOf(QStringLiteral("pae")), 0);
    EXPECT_GE(m->UseAccumulation()->ParameterNameList()->IndexOf(QStringLiteral("Accumulation")),
              0);
    // The connector is listed by its object name, so the expected name is read from the connector
    // itself and not written out a second time.
    EXPECT_GE(m->ShowFireCase()->ConnectorNameList()->IndexOf(
                  f.Doc->CalcConnectorCMFireCase1()->objectName()),
              0);
}

} // namespace

} // namespace SCMSafetyValvesDefaultsTest
