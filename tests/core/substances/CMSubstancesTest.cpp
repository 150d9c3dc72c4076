// The medium step module: its items, the usage rules by phase and substance
// type, the reactions to item events, loading and a language change.
#include "core/substances/CMSubstances.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/DBClient.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/dmAGA.h"
#include "core/substances/dmGasMix.h"
#include "core/substances/uExtSubstances.h"
#include "core/substances/uRUB2.h"
#include "core/substances/uSubstanceCalc.h"
#include "core/windows/UMainOptions.h"
#include "tests/core/substances/FakeRUBLibrary.h"
#include "tests/core/substances/MediumTestDocument.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMSubstancesTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

using Fields = std::initializer_list<std::pair<const char*, QVariant>>;

// Writes one record. The columns are assigned in list order between Append and Post, and a column
// left out of the list is not touched, so a substance can be given without data that a test wants
// to be missing. The names go through Latin-1 because they are plain char literals.
void Add(TClientDataSet* Table, Fields Values) {
    Table->Append();
    for (const auto& [name, value] : Values)
        Table->FieldByName(QString::fromLatin1(name))->SetValue(value);
    Table->Post();
}

// Answers every box with Answer (choosing Choice where a box offers one) and
// keeps what it showed.
class TBoxes {
public:
    // The hook is installed on construction, so a TBoxes must exist before the call that may show
    // a box. The default answers with OK and, with Choice at -1, leaves a box's preselected choice
    // alone.
    explicit TBoxes(TModalResult Answer = mrOk, int32_t Choice = -1) {
        // The lambda keeps a pointer to this object and records into its Shown, so it must not run
        // once the object has moved or gone.
        YRKComCtrls::SetMessageDlgHook(
            [this, Answer, Choice](YRKComCtrls::TMessageDlgContent& Content) {
                // The copy is taken before the choice is written, so a kept ChoiceIndex is the one
                // the caller offered, not the one answered here.
                Shown.push_back(Content);
                // Content comes by reference, which is how the choice gets back to the caller. A
                // box without choices ignores Choice and receives just the button.
                if (Content.HasChoices && Choice >= 0) Content.ChoiceIndex = Choice;
                return Answer;
            });
    }
    // Sets an empty hook instead of the one found before. Where two boxes overlap in one scope,
    // the later one answers and the first to be destroyed ends the hook for both.
    ~TBoxes() { YRKComCtrls::SetMessageDlgHook({}); }
    // Copying is deleted, and with it the implicit move, because the installed hook would go on
    // pointing at the source object.
    TBoxes(const TBoxes&) = delete;
    TBoxes& operator=(const TBoxes&) = delete;
    // In the order shown. Tests use its size to prove that a box appeared once, or not at all.
    std::vector<YRKComCtrls::TMessageDlgContent> Shown;
};

// Substance ids, used as keys in the name, base and cross tables alike. A fluid added by a test
// must take an id outside 1 to 3.
constexpr int cGas = 1, cSolution = 2, cLiquid = 3;

// The process's substance database with a gas, a brine, a liquid with a
// density and a vapour-pressure curve, and water computed by its engine.
class MediumModule : public ::testing::Test {
protected:
    // The order matters: the database must exist before its tables are filled, and the names list
    // must be complete before the module is built, since the module fills its fluid switch from
    // it. A fixture that adds fluids later has to refill the list and the switch itself.
    void SetUp() override {
        CDSSubstances::Initialize();
        db = CDSSubstances::CDSSubstance();
        // The names are entered under language 2. The same SubstancesId may carry a further name
        // under another LanguageId, which the translation test uses.
        Add(db->PROName, {{"SubstanceNameId", 1},
                          {"SubstancesId", cGas},
                          {"LanguageId", 2},
                          {"SubstanceName", "Testgas"}});
        Add(db->PROName, {{"SubstanceNameId", 2},
                          {"SubstancesId", cSolution},
                          {"LanguageId", 2},
                          {"SubstanceName", "Sole"}});
        Add(db->PROName, {{"SubstanceNameId", 3},
                          {"SubstancesId", cLiquid},
                          {"LanguageId", 2},
                          {"SubstanceName", "Oel"}});
        // The gas comes with critical data, a standard density and a CAS number but no molar mass,
        // and it has no curves.
        Add(db->PROBase, {{"SUBSTANCESID", cGas},
                          {"FORMULA", "XY2"},
                          {"RHON", 1.2},
                          {"ZN", 1.0},
                          {"TS", -100.0},
                          {"TC", 10.0},
                          {"PC", 50.0},
                          {"CANo", "1-2-3"},
                          {"SolutionType", 0}});
        // SolutionType 1 makes the type of this fluid stSolution. It has no density here; the test
        // that needs one adds rows to the solution tables.
        Add(db->PROBase, {{"SUBSTANCESID", cSolution},
                          {"FORMULA", "NaCl"},
                          {"M", 30.0},
                          {"SolutionType", 1},
                          {"MSolv", 18.015},
                          {"MDiss", 58.44}});
        // The oil has a molar mass but neither critical data nor a boiling point. Tests that want
        // it to become a vapour must enter Tc and Ts themselves.
        Add(db->PROBase, {{"SUBSTANCESID", cLiquid}, {"FORMULA", "C16H34"}, {"M", 226.4}});
        // A cross record ties a property of a substance to a curve id, and the curve record holds
        // its temperature range and coefficients. This one is linear: at 20 °C the density is 1000
        // - 0.5 * 20 = 990.
        Add(db->PROCross, {{"PropertyId", piRhoL}, {"SubstancesId", cLiquid}, {"CurveId", 10}});
        Add(db->PROCurve, {{"CurveId", 10},
                           {"FunctionTypeId", 1},
                           {"tmin", 0.0},
                           {"tmax", 100.0},
                           {"k0", 1000.0},
                           {"k1", -0.5}});
        // The vapour pressure in bar is 0.01 + 0.001 * t, so 20 °C gives 0.03 and 50 °C gives
        // 0.06. Read backwards it is the boiling line: 0.04 bar boils at 30 °C. The operating
        // points of the calculation tests are chosen around these numbers, so changing a
        // coefficient moves their phases.
        Add(db->PROCross, {{"PropertyId", piPv}, {"SubstancesId", cLiquid}, {"CurveId", 11}});
        Add(db->PROCurve, {{"CurveId", 11},
                           {"FunctionTypeId", 1},
                           {"tmin", 0.0},
                           {"tmax", 100.0},
                           {"k0", 0.01},
                           {"k1", 0.001}});
        // Created without a parent and handed to the database by AddExtSubstance; the fixture does
        // not delete it.
        auto* water = new tExtSubstances(nullptr, stWater);
        water->SetName(QStringLiteral("Wasser"));
        water->SetActive(true);
        db->AddExtSubstance(QStringLiteral("Wasser"), water);
        // Must follow both the table records and the outside engine, so that all four fluids are
        // offered by the module built next.
        db->FillNamesList();
        m = NewModule();
    }
    // The module goes first because it works on the database that Finalize ends.
    void TearDown() override {
        m.reset();
        CDSSubstances::Finalize();
    }

    // A module switched on, as inside a calculation document.
    static std::unique_ptr<TCMSubstances> NewModule() {
        // An active module calculates by itself when an input changes. Tests that look at the item
        // rules alone switch it off again or build a TCMSubstances directly.
        auto module = std::make_unique<TCMSubstances>();
        module->SetActive(true);
        return module;
    }
    // Uses EXPECT because a fatal assertion cannot be used in a function that returns a value. A
    // misspelt name is therefore reported here, and null still reaches the caller, who has to cope
    // with it.
    TCalcItem* Item(const QString& Name) const {
        TCalcItem* item = m->CalcItemByName(Name);
        EXPECT_NE(item, nullptr) << Name.toStdString();
        return item;
    }
    // The names of Names that are not utilized (Utilized false: that are).
    QStringList Mismatches(const char* Names, bool Utilized) const {
        // Returns names instead of asserting, so one failure lists the wrong items together. With
        // "p1 T1" and Utilized true the result is empty if both are used, and holds "T1" if just
        // that one is not. An empty string yields an empty list. A name that does not exist is
        // reported by Item and left out of the list.
        QStringList wrong;
        for (const QString& name : QString::fromLatin1(Names).split(u' ', Qt::SkipEmptyParts))
            if (TCalcItem* item = Item(name); item && item->GetUtilized() != Utilized)
                wrong << name;
        return wrong;
    }
    // The effective type the rules read and the item the events read.
    void SetType(teSubstanceType Type) {
        // Both places must agree. The switch is set last because its change runs the event, and
        // the rules behind it must already find the new type in the substance calculation. No
        // fluid name is involved, so a type can be tested without a fluid of that type in the
        // database.
        m->SubstanceModule()->SetSubstanceType(Type);
        m->SubstanceType()->SetSwitchStatus(Type);
    }

    // Borrowed from CDSSubstances and valid until Finalize in TearDown.
    TDataModuleCDSSubstance* db = nullptr;
    // Tests may replace it. Assigning a new module builds that one first and then destroys the old
    // one, so both exist for a moment.
    std::unique_ptr<TCMSubstances> m;
};

} // namespace

// ---- items ----------------------------------------------------------------------------------

TEST_F(MediumModule, ItemsAreRegisteredWithTheirClassesQuantitiesAndSettings) {
    // An exact count, so that an item added to or removed from the module is noticed here and gets
    // its own expectations.
    EXPECT_EQ(m->GetParameterCount(), 93);
    // The cast yields null for a missing item as well as for one of another class, so each of
    // these lines checks both.
    EXPECT_NE(qobject_cast<TFluidDataMultiSwitch*>(Item("FluidName")), nullptr);
    EXPECT_NE(qobject_cast<TDataListSwitch*>(Item("GasMixture")), nullptr);
    EXPECT_NE(qobject_cast<TOutputParameter*>(Item("pmax")), nullptr);
    EXPECT_NE(qobject_cast<TInputParameter*>(Item("p1")), nullptr);

    EXPECT_EQ(m->Phase()->GetValueCount(), 7);
    // Three of the seven phases are offered for choice. The others, such as phMixPhaseV, can still
    // be set by code, and the tests below do so.
    EXPECT_EQ(m->Phase()->GetVisibleIndexes(), (TVisibleSwitchIndexes{0, 1, 2}));
    EXPECT_EQ(m->SubstanceType()->GetValueCount(), 14);
    EXPECT_EQ(m->StandardConditions()->GetValueCount(), 13);
    EXPECT_EQ(m->Range()->GetValueCount(), 6);
    EXPECT_EQ(m->Range()->GetInputState(), isDataBase);
    EXPECT_FALSE(m->CalculatedPhase()->GetCanBeModified());
    // As created; a calculation lets it follow the phase.
    EXPECT_EQ(TCMSubstances().SaturatedPhase()->GetSwitchStatus(), spVapour);
    EXPECT_EQ(m->SaturatedPhase()->GetVisibleIndexes(), (TVisibleSwitchIndexes{0, 1}));
    EXPECT_EQ(m->RhoNRiM()->GetSwitchStatus(), rrmM);
    EXPECT_EQ(m->ViscosityType()->GetSwitchStatus(), vtDynamic);
    EXPECT_TRUE(m->ChangePhase()->GetChecked());
    EXPECT_TRUE(m->UseExtFluid()->GetChecked());
    EXPECT_FALSE(m->CanHandlePulp()->GetChecked());
    EXPECT_EQ(m->CanHandlePulp()->GetDetailLevel(), dlInvisible);
    EXPECT_FALSE(m->Description()->GetUtilized());
    EXPECT_FALSE(m->CASNo()->GetCanBeModified());

    EXPECT_EQ(m->PhiRel()->GetUpperBound(), 100000);
    EXPECT_EQ(m->xPulp()->GetUpperBound(), 16);
    // In effect no lower bound, so that a very small or negative result is not rejected.
    EXPECT_EQ(m->pv1()->GetLowerBound(), -1E20L);
    // The quantity decides unit and default bounds; a wrong one would still compile.
    EXPECT_EQ(m->Sigma1()->GetCalcQuantity(), qOberflaechenspannung);
    EXPECT_EQ(m->My()->GetCalcQuantity(), qDipoleMoment);
    EXPECT_FALSE(m->T1()->GetCanBeOverruled());
    EXPECT_TRUE(m->Zn()->GetCanBeOverruled());
    EXPECT_FALSE(m->M()->GetCanBeOverruled());
    EXPECT_FALSE(m->tv1()->GetCanBeModified());
    EXPECT_TRUE(m->cf()->GetCanBeOverruled());
    EXPECT_FALSE(m->xMv()->GetCanBeOverruled());
    EXPECT_EQ(m->Rho25()->GetDetailLevel(), dlHigh);
    EXPECT_TRUE(m->Rho25()->GetIsUsed());
    EXPECT_FALSE(m->xConc()->GetUtilized());

    // The substance calculation works on the switch's description.
    EXPECT_EQ(m->SubstanceModule()->PropertyDescription(),
              m->FluidName()->GetPropertyDescription());
    // The fluid names of the database fill the switch.
    EXPECT_GE(m->FluidName()->GetValueList()->IndexOf(QStringLiteral("Oel")), 0);
}

// ---- usage rules ----------------------------------------------------------------------------

TEST_F(MediumModule, PhaseWithoutSelectionHidesTheOptionalMediumItems) {
    // Type, medium and phase are set before RhoNRiM, and RhoNRiM is put on a value other than its
    // fallback, so that its return to rrmM below is a real change.
    SetType(stOthers);
    m->GasMedium()->SetSwitchStatus(gmGas);
    m->Phase()->SetSwitchStatus(phGas);
    m->RhoNRiM()->SetSwitchStatus(rrmRhoN);
    // Shows that the item was in use before. Without this the check for unused items could pass on
    // a module where they had not been used at all.
    ASSERT_TRUE(m->Zn()->GetUtilized());

    // -1 stands for no choice. The rules must treat it as a case of its own and not as an index.
    m->Phase()->SetSwitchStatus(-1);
    EXPECT_EQ(Mismatches("GasMedium LiqMedium RhoNRiM StandardConditions TN0 PN0 xPulp PulpeType "
                         "DissolvedGas Zc My Zn kappa1 RhoN RhoNL Ri M Sg z1 HumidityType PhiRel",
                         false),
              QStringList());
    // An unused switch does not keep its choice: rrmRhoN set above goes back to rrmM.
    EXPECT_EQ(m->RhoNRiM()->GetSwitchStatus(), rrmM);
}

// Table test of the usage rules. Each row is one combination of phase, medium and type with the
// items it must switch on and off. Rows differ in few inputs from a neighbour, so that a failing
// pair points at the input whose rule broke.
TEST_F(MediumModule, UsageRulesFollowPhaseAndEffectiveSubstanceType) {
    struct Case {
        const char* Name;
        TEPhase Phase;
        TEGasMedium GasMedium;
        TELiqMedium LiqMedium;
        teSubstanceType Type;
        bool UseExtFluid;
        bool Flashing;
        bool Dissolved;
        // Item names separated by blanks. An item named in neither On nor Off is not checked for
        // that row, so a new item has to be added to the rows where its use matters.
        const char* On;
        const char* Off;
    };
    // clang-format off
    const Case cases[] = {
        {"liquid, standard", phLiquid, gmGas, lmLiquidOp, stOthers, true, false, false,
         "p1 T1 LiqMedium RhoC Ts Omega Rho25 DissolvedGas",
         "GasMedium Zc My Zn kappa1 PulpeType xPulp RhoNRiM RhoN Ri M Sg StandardConditions RhoNL "
         "TN0 PN0 HumidityType z1"},
        {"liquid, flashing", phLiquid, gmGas, lmLiquidOp, stOthers, true, true, false,
         "RhoNRiM RhoN Ri M Sg StandardConditions", "RhoNL TN0 PN0"},
        {"liquid, flashing with dissolved gas", phLiquid, gmGas, lmLiquidOp, stSolution, true, true,
         true, "RhoNRiM M DissolvedGas", "Ri Sg RhoN StandardConditions"},
        {"liquid at standard conditions", phLiquid, gmGas, lmLiquidStd, stOthers, true, false,
         false, "StandardConditions RhoNL", "RhoN TN0 PN0"},
        {"pulp, forbidden by the switch", phLiquid, gmGas, lmLiquidOp, stPulpe, true, false, false,
         "", "PulpeType xPulp Ts RhoC Omega DissolvedGas RhoNRiM RhoN Ri M Sg Rho25"},
        {"liquid mixture", phLiquid, gmGas, lmLiquidOp, stLiqMixStd, true, false, false, "M",
         "PulpeType DissolvedGas xPulp RhoC Description Rho25 Omega RhoNRiM RhoN Ri Sg"},
        {"liquid mixture, flashing", phLiquid, gmGas, lmLiquidOp, stLiqMixStd, true, true, false,
         "M RhoNRiM RhoN Ri Sg StandardConditions", "Rho25 Omega"},
        {"liquid, outside library", phLiquid, gmGas, lmLiquidOp, stRUBochum, true, true, false,
         "DissolvedGas Ts RhoNRiM RhoN M", "PulpeType xPulp RhoC Omega Ri Sg Rho25"},
        {"liquid, outside library switched off", phLiquid, gmGas, lmLiquidOp, stRUBochum, false,
         false, false, "RhoC Omega Rho25 Ts DissolvedGas", "RhoNRiM M"},
        {"liquid, natural gas", phLiquid, gmGas, lmLiquidOp, stAGA, true, true, false,
         "Ts RhoNRiM M", "DissolvedGas RhoC"},
        {"two-phase liquid/gas", phMixPhaseG, gmGas, lmLiquidOp, stOthers, true, false, false,
         "p1 T1", "LiqMedium GasMedium"},
        {"vapour, standard", phVapour, gmGas, lmLiquidOp, stOthers, true, false, false,
         "T1 p1 z1 kappa1 RhoN LiqMedium M RhoNRiM",
         "GasMedium PulpeType DissolvedGas xPulp RhoNL Zc Zn RhoC Ts Omega My Rho25 "
         "StandardConditions TN0 PN0 HumidityType"},
        {"vapour, outside library", phVapour, gmGas, lmLiquidOp, stRUBochum, true, false, false,
         "RhoN", "M RhoNRiM StandardConditions"},
        {"vapour at standard conditions", phVapour, gmGas, lmLiquidStd, stRUBochum, true, false,
         false, "M RhoNRiM StandardConditions", "RhoNL"},
        {"gas, standard", phGas, gmGas, lmLiquidOp, stOthers, true, false, false,
         "T1 p1 z1 Zn kappa1 RhoN RhoNRiM M StandardConditions GasMedium Zc Ts Omega My Ri Sg "
         "RhoC Rho25",
         "PulpeType DissolvedGas xPulp LiqMedium RhoNL HumidityType PhiRel PvW TN0 PN0"},
        {"moist gas", phGas, gmGasMoist, lmLiquidOp, stOthers, true, false, false,
         "HumidityType PhiRel PvW", "XSpec FnF FnTr FF"},
        {"gas mixture", phGas, gmGas, lmLiquidOp, stGasMixStd, true, false, false,
         "Zc Omega RhoC", "Ts My Ri Sg Rho25"},
        {"moist natural gas", phGas, gmGasMoist, lmLiquidOp, stAGA, true, false, false,
         "GasMedium", "HumidityType PhiRel Zc Ts Omega My Ri Sg RhoC Rho25"},
        {"gas, outside library", phGas, gmGas, lmLiquidOp, stRUBochum, true, false, false,
         "GasMedium RhoN", "Zc Ts Omega My Ri Sg RhoC Rho25"},
        {"gas at operating conditions by medium", phGas, gmGasOp, lmLiquidOp, stOthers, true,
         false, false,
         "GasMedium T1 p1 kappa1 z1 Zn Ts RhoN Ri Omega My M Sg RhoNRiM StandardConditions Rho25",
         "PulpeType DissolvedGas xPulp LiqMedium RhoNL Zc RhoC HumidityType"},
        {"moist gas at operating conditions", phGas, gmGasMoistOp, lmLiquidOp, stOthers, true,
         false, false, "HumidityType PhiRel PvW", "XSpec"},
        {"gas at operating conditions, outside library", phGasOp, gmGas, lmLiquidOp, stRUBochum,
         true, false, false, "T1 p1 kappa1 z1 Zn",
         "GasMedium Ts Ri Sg Omega My M RhoNRiM StandardConditions TN0 PN0 Rho25"},
        {"two-phase liquid/vapour, outside library", phMixPhaseV, gmGas, lmLiquidOp, stRUBochum,
         true, false, false, "Ts RhoN Ri Omega My M Sg RhoNRiM StandardConditions Rho25",
         "GasMedium LiqMedium"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh module for each row, because unused items can lose their ticks and choices and
        // would otherwise carry one row's outcome into the next.
        m = NewModule();
        SetType(c.Type);
        m->UseExtFluid()->SetChecked(c.UseExtFluid);
        m->Flashing()->SetChecked(c.Flashing);
        m->DissolvedGas()->SetChecked(c.Dissolved);
        m->GasMedium()->SetSwitchStatus(c.GasMedium);
        m->LiqMedium()->SetSwitchStatus(c.LiqMedium);
        // The phase comes after the type, the ticks and the media, since the rules it triggers
        // read them.
        m->Phase()->SetSwitchStatus(c.Phase);
        // Runs the rules explicitly, so that a row does not depend on whether setting Phase
        // counted as a change. A new module may already be in the phase the row asks for.
        m->DoOnPhaseChange(true);
        EXPECT_EQ(Mismatches(c.On, true), QStringList());
        EXPECT_EQ(Mismatches(c.Off, false), QStringList());
    }
}

// The substance type stays stPulpe throughout. CanHandlePulp acts through the forbidden types of
// FluidName: ticked, the type leaves that set and its items are used; unticked, it is back in the
// set and the same items are unused, Ts included.
TEST_F(MediumModule, PulpItemsAreUsedOnlyWhenPulpMayBeChosen) {
    SetType(stPulpe);
    m->CanHandlePulp()->SetChecked(true);
    EXPECT_FALSE(m->FluidName()->GetForbiddenSubstanceTypes().Contains(stPulpe));
    // The tick alters the forbidden types at once, but the item rules are run again here before
    // their outcome is read.
    m->DoOnPhaseChange(true);
    EXPECT_EQ(Mismatches("PulpeType xPulp Ts", true), QStringList());

    m->CanHandlePulp()->SetChecked(false);
    EXPECT_TRUE(m->FluidName()->GetForbiddenSubstanceTypes().Contains(stPulpe));
    m->DoOnPhaseChange(true);
    EXPECT_EQ(Mismatches("PulpeType xPulp Ts", false), QStringList());
}

// No rule is called by hand in this test: changing StandardConditions or HumidityType must by
// itself exchange the inputs. The moist gas is set up first because other phases and media use
// none of the humidity items.
TEST_F(MediumModule, UserStandardConditionsAndHumidityTypeChooseTheirInputs) {
    SetType(stOthers);
    m->GasMedium()->SetSwitchStatus(gmGasMoist);
    m->Phase()->SetSwitchStatus(phGas);
    m->StandardConditions()->SetSwitchStatus(scUser);
    EXPECT_EQ(Mismatches("TN0 PN0", true), QStringList());
    // Going back from user conditions to a fixed standard must withdraw both inputs again, not
    // merely add them once.
    m->StandardConditions()->SetSwitchStatus(sc15C1013mbar);
    EXPECT_EQ(Mismatches("TN0 PN0", false), QStringList());

    // One form of humidity, one input: the type chosen switches its own item on and the other ones
    // named in Off away. PhiRel stands in no Off list, so its use under the other types is left
    // open here.
    const struct {
        TEHumidityType Type;
        const char* On;
        const char* Off;
    } humidities[] = {{htRelative, "PhiRel", "XSpec FnF FnTr FF"},
                      {htSpecific, "XSpec", "FnF FnTr FF"},
                      {htAbsoluteHnMoist, "FnF", "XSpec FnTr FF"},
                      {htAbsoluteHnDry, "FnTr", "XSpec FnF FF"},
                      {htAbsoluteHMoist, "FF", "XSpec FnF FnTr"}};
    for (const auto& h : humidities) {
        SCOPED_TRACE(int(h.Type));
        // The types are changed one after the other on the same module, so each round also checks
        // that the item of the previous round is withdrawn.
        m->HumidityType()->SetSwitchStatus(h.Type);
        EXPECT_EQ(Mismatches(h.On, true), QStringList());
        EXPECT_EQ(Mismatches(h.Off, false), QStringList());
    }
}

TEST_F(MediumModule, WaterOffersLiquidAndVapourAndPulpOnlyLiquid) {
    // The item rules alone, without a calculation.
    m->SetActive(false);
    // Starts from a phase that water does not offer, so that the fluid name has to move the
    // choice.
    m->Phase()->SetSwitchStatus(phGas);
    // The rule reacts to the text itself: the fixture adds no fluid called "Water/Steam" or
    // "pulp".
    m->FluidName()->SetText(QStringLiteral("Water/Steam"));
    EXPECT_EQ(m->Phase()->GetVisibleIndexes(), (TVisibleSwitchIndexes{phLiquid, phVapour}));
    // phGas is no longer among the visible phases, and the gaseous choice that water does offer
    // takes its place.
    EXPECT_EQ(m->Phase()->GetSwitchStatus(), phVapour);

    m->FluidName()->SetText(QStringLiteral("pulp"));
    EXPECT_EQ(m->Phase()->GetVisibleIndexes(), (TVisibleSwitchIndexes{phLiquid}));
    // The vapour left from the water step is not possible for pulp, so the choice falls to the
    // single phase that remains.
    EXPECT_EQ(m->Phase()->GetSwitchStatus(), phLiquid);

    m->FluidName()->SetText(QStringLiteral("Oel"));
    EXPECT_EQ(m->Phase()->GetVisibleIndexes(), (TVisibleSwitchIndexes{0, 1, 2}));
    // A two-phase choice stays.
    m->Phase()->SetSwitchStatus(phMixPhaseV);
    m->FluidName()->SetText(QStringLiteral("Wasser"));
    // The two-phase choice is not one of the visible indexes of water either, yet it must not be
    // moved as phGas was above.
    EXPECT_EQ(m->Phase()->GetSwitchStatus(), phMixPhaseV);
}

// ---- events ---------------------------------------------------------------------------------

TEST_F(MediumModule, DissolvedGasLocksTheOutsideLibraryOff) {
    // The item rules alone, on a module that never calculated.
    m = std::make_unique<TCMSubstances>();
    // The ticks depend on the type, so it is fixed before the phase is changed.
    SetType(stOthers);
    // The detour over vapour makes the following liquid a real change, so the phase rules run
    // whatever phase a new module starts in.
    m->Phase()->SetSwitchStatus(phVapour);
    m->Phase()->SetSwitchStatus(phLiquid);
    // Both conditions are needed for the lock to show: the item must be in use, and the outside
    // library must be ticked so that unticking it can be seen.
    ASSERT_TRUE(m->DissolvedGas()->GetUtilized());
    ASSERT_TRUE(m->UseExtFluid()->GetChecked());

    m->DissolvedGas()->SetChecked(true);
    EXPECT_FALSE(m->UseExtFluid()->GetChecked());
    EXPECT_TRUE(m->UseExtFluid()->GetReadOnly());

    // The lock is reversible: the tick that the dissolved gas took away comes back, and the item
    // can be edited again.
    m->DissolvedGas()->SetChecked(false);
    EXPECT_TRUE(m->UseExtFluid()->GetChecked());
    EXPECT_FALSE(m->UseExtFluid()->GetReadOnly());

    // A dissolved gas that leaves the rule's items is unchecked, except at an outlet.
    m->DissolvedGas()->SetChecked(true);
    m->Phase()->SetSwitchStatus(phGas);
    EXPECT_FALSE(m->DissolvedGas()->GetChecked());
    // The outlet flag changes what happens when the item falls out of use. The module has to
    // return to liquid first, because the gas phase above has just unticked the dissolved gas.
    m->SetIsOutlet(true);
    m->Phase()->SetSwitchStatus(phLiquid);
    m->DissolvedGas()->SetChecked(true);
    m->Phase()->SetSwitchStatus(phGas);
    EXPECT_TRUE(m->DissolvedGas()->GetChecked());
    // As the tick survives at an outlet, so does its lock on the outside library.
    EXPECT_FALSE(m->UseExtFluid()->GetChecked());
}

// A change of phase separates values by where they came from. Entered phase properties are emptied
// and an overrule of one is withdrawn; operating values, linked values and database values stay.
// The test prepares one value of each origin and then changes the phase once.
TEST_F(MediumModule, PhaseChangeClearsPhaseSpecificUserValues) {
    TCMSubstances source;
    source.Pc()->SetValue(99);
    // Pc receives its 99 through a link to another module, not by an entry, and so must survive
    // where the entered Tc does not.
    m->Pc()->SetDataSourceCalcItem(source.Pc());
    m->Tc()->SetValue(150);
    m->cf()->OverruleValue(300, false);
    // Both can be calculated values. Released from that, they accept the next values as entries of
    // the user.
    for (TOverruleParameter* p : {m->T1(), m->xMv()})
        p->IsNotLongerCalculated();
    m->T1()->SetValue(20);
    m->xMv()->SetValue(40);
    // Zn is the exception among the cleared values: it goes back to 1, the factor of an ideal gas,
    // instead of becoming unavailable.
    m->Zn()->SetValue(0.9L);
    // A database value stays.
    m->Ts()->SetValuesParallel(-10, isDataBase, 0, false);
    // If these were not user values, the checks below would pass or fail for another reason.
    ASSERT_EQ(m->Tc()->GetInputState(), isUser);
    ASSERT_EQ(m->cf()->GetInputState(), isUser);
    ASSERT_EQ(m->T1()->GetInputState(), isUser);

    // Expected outcome: Tc 150 and cf 300 are gone, T1 20, xMv 40, Pc 99 and Ts -10 stay, and Zn
    // goes from 0.9 to 1.
    m->Phase()->SetSwitchStatus(phVapour);
    EXPECT_TRUE(IsNA(m->Tc()->GetValue()));
    EXPECT_TRUE(IsNA(m->cf()->GetValue()));
    EXPECT_FALSE(m->cf()->GetOverruled());
    EXPECT_EQ(m->T1()->GetValue(), 20);
    EXPECT_EQ(m->xMv()->GetValue(), 40);
    EXPECT_EQ(m->Pc()->GetValue(), 99);
    EXPECT_EQ(m->Ts()->GetValue(), -10);
    EXPECT_EQ(m->Zn()->GetValue(), 1);

    // Without ClearOnPhaseChange the values stay.
    m->SetClearOnPhaseChange(false);
    // Entered again because the first change emptied it.
    m->Tc()->SetValue(150);
    m->Phase()->SetSwitchStatus(phGas);
    EXPECT_EQ(m->Tc()->GetValue(), 150);
}

TEST_F(MediumModule, SaturatedTwoPhaseMediumTakesItsTemperatureFromTv1) {
    // The item rules alone, without a calculation.
    m->SetActive(false);
    SetType(stOthers);
    m->p1()->SetValue(5);
    // The state is set before the value, so that 150 counts as a database value. The ASSERT below
    // makes sure that setting the value did not turn it into a user value.
    m->tv1()->SetInputState(isDataBase);
    m->tv1()->SetValue(150);
    ASSERT_EQ(m->tv1()->GetInputState(), isDataBase);
    // In a liquid/vapour mixture pressure and temperature are not independent, so T1 follows tv1
    // and becomes a calculated value that may still be overruled. What is left to enter is the
    // vapour fraction, hence xMv as a user input.
    m->Phase()->SetSwitchStatus(phMixPhaseV);
    EXPECT_EQ(m->T1()->GetValue(), 150);
    EXPECT_EQ(m->T1()->GetInputState(), isCalculated);
    EXPECT_TRUE(m->T1()->GetCanBeOverruled());
    EXPECT_EQ(Mismatches("xMv xVv", true), QStringList());
    EXPECT_EQ(m->xMv()->GetInputState(), isUser);

    // An overruled temperature stays the user's.
    m->T1()->OverruleValue(120, false);
    // The new boiling temperature must not get through: T1 stays at the overruled 120 and not at
    // 160.
    m->tv1()->SetValue(160);
    EXPECT_EQ(m->T1()->GetValue(), 120);

    // Liquid/gas: T1 is the user's.
    m->Phase()->SetSwitchStatus(phMixPhaseG);
    // With a gas beside the liquid the temperature is not tied to the boiling line, so it is an
    // input again.
    EXPECT_EQ(m->T1()->GetInputState(), isUser);
    // A single phase without saturation hides the vapour fraction.
    m->Phase()->SetSwitchStatus(phLiquid);
    EXPECT_EQ(Mismatches("xMv xVv SaturatedPhase", false), QStringList());
}

// The first half calls the static rule on loose parameters, which allows raw combinations that a
// module would hardly reach. The second half checks the neighbouring rule for Zn through the
// events of a real module.
TEST_F(MediumModule, DensityOverruleDependsOnTypePhaseAndGasMedium) {
    // Declared before the parameters it owns, so that these are destroyed first.
    TCalcModuleDummy owner;
    TOverruleParameter z1(&owner, qNoUnitPositive), rho1(&owner, qDensity),
        rhoStar(&owner, qDensity);
    // Z tells whether z1 may be overruled, Rho whether both densities may. An ordinary gas or a
    // solution at standard conditions offers the factor and not the density; outside libraries,
    // natural gas and operating conditions offer the density and not the factor; a liquid offers
    // both. The last row has no type chosen and is decided by its medium.
    const struct {
        int Type, Phase, GasMedium;
        bool Z, Rho;
    } cases[] = {
        {stOthers, phGas, gmGas, true, false},     {stSolution, phGas, gmGasMoist, true, false},
        {stRUBochum, phGas, gmGasOp, false, true}, {stAGA, phGasOp, gmGas, false, true},
        {stOthers, phLiquid, gmGas, true, true},   {-1, phGas, gmGasMoistOp, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        TCMSubstances::DoCheckRhoCanBeOverruled(&z1, &rho1, &rhoStar, c.Type, c.Phase, c.GasMedium);
        EXPECT_EQ(z1.GetCanBeOverruled(), c.Z);
        EXPECT_EQ(rho1.GetCanBeOverruled(), c.Rho);
        EXPECT_EQ(rhoStar.GetCanBeOverruled(), c.Rho);
    }
    // An overrule no longer allowed is withdrawn.
    rho1.OverruleValue(5, false);
    // The last table row allowed the density, which is why the overrule just before could be made.
    // The ordinary gas forbids it, and forbidding must also remove an existing overrule, or it
    // would stay in force with no way to edit it.
    TCMSubstances::DoCheckRhoCanBeOverruled(&z1, &rho1, &rhoStar, stOthers, phGas, gmGas);
    EXPECT_FALSE(rho1.GetOverruled());

    for (teSubstanceType type : {stOthers, stSolution, stRUBochum, stGasMixStd}) {
        SetType(type);
        // For the two ordinary types Zn is an input; for the outside library and the gas mixture
        // it may be neither modified nor overruled.
        const bool standard = type == stOthers || type == stSolution;
        EXPECT_EQ(m->Zn()->GetCanBeModified(), standard);
        EXPECT_EQ(m->Zn()->GetCanBeOverruled(), standard);
    }
}

// Only one of the two viscosities is the chosen one, and its overrule moves with the choice. Both
// directions are checked: eta1 overruled makes Ny1 overruled, and after that is withdrawn,
// switching back must leave eta1 without an overrule too.
TEST_F(MediumModule, ViscosityOverruleFollowsTheOldChoice) {
    m->eta1()->OverruleValue(1E-3L, false);
    m->ViscosityType()->SetSwitchStatus(vtKinematic);
    EXPECT_TRUE(m->Ny1()->GetOverruled());
    m->Ny1()->SetOverruled(false);
    m->ViscosityType()->SetSwitchStatus(vtDynamic);
    EXPECT_FALSE(m->eta1()->GetOverruled());
}

TEST_F(MediumModule, UnknownFluidEmptiesCasNumberAndResetsTheConstants) {
    // The item rules alone, without a calculation.
    m->SetActive(false);
    // A known fluid first, because the reset is tied to leaving a found fluid for one that is not
    // found.
    m->FluidName()->SetText(QStringLiteral("Testgas"));
    ASSERT_TRUE(m->FluidName()->GetPropertyDescription()->FluidFound());
    // With the module inactive nothing fills these items from the database, so the test puts in
    // what a calculation would have left there.
    m->CASNo()->SetText(QStringLiteral("1-2-3"));
    m->Formula()->SetText(QStringLiteral("XY2"));
    // Database origin is what marks these two for the reset below.
    m->Tc()->SetValuesParallel(10, isDataBase, 0, false);
    m->M()->SetValuesParallel(26.9L, isDataBase, 0, false);
    // A user's value is not the database's to reset.
    m->Pc()->SetValue(50);

    // The name remains in the switch, but everything that described the former fluid goes: CAS
    // number, formula, Tc and M. Pc keeps 50 because the user entered it.
    m->FluidName()->SetText(QStringLiteral("Unbekannt"));
    EXPECT_FALSE(m->FluidName()->GetPropertyDescription()->FluidFound());
    EXPECT_TRUE(m->CASNo()->GetText().isEmpty());
    EXPECT_TRUE(m->Formula()->GetText().isEmpty());
    EXPECT_TRUE(IsNA(m->Tc()->GetValue()));
    EXPECT_TRUE(IsNA(m->M()->GetValue()));
    EXPECT_EQ(m->Pc()->GetValue(), 50);
    EXPECT_EQ(m->SaturatedPhase()->GetSwitchStatus(), spVapour);
}

TEST_F(MediumModule, SubstanceTypeSteersTwoPhaseHeatingValueAndConstantItems) {
    // Given before the type changes, since one of the checks is that stOthers leaves no
    // composition name behind.
    m->Concentration()->SetText(QStringLiteral("Nordsee"));
    // For this type the constants belong to the composition, so Tc and M are closed to editing,
    // while the heating values and the two-phase items come into use.
    SetType(stGERG);
    EXPECT_EQ(Mismatches("Pl1 tl1 Hg Hn", true), QStringList());
    EXPECT_FALSE(m->Tc()->GetCanBeModified());
    EXPECT_FALSE(m->M()->GetCanBeModified());
    EXPECT_EQ(m->UseExtFluid()->GetDetailLevel(), dlLow);

    // Back to an ordinary fluid, each effect has to be undone, not just the usage of the items.
    SetType(stOthers);
    EXPECT_EQ(Mismatches("Pl1 tl1 Hg Hn", false), QStringList());
    EXPECT_TRUE(m->Tc()->GetCanBeModified());
    EXPECT_TRUE(m->Concentration()->GetText().isEmpty());
    EXPECT_EQ(m->UseExtFluid()->GetDetailLevel(), dlHigh);

    // The concentration depends on the solution tick and not on the type, which is still stOthers
    // here.
    m->IsSolution()->SetChecked(true);
    EXPECT_TRUE(m->xConc()->GetUtilized());
}

TEST_F(MediumModule, NewConnectionHandsTheFluidToTheSubstanceCalculation) {
    m->FluidName()->SetText(QStringLiteral("Oel"));
    m->CASNo()->SetText(QStringLiteral("544-76-3"));
    // Called by hand in place of making a connection. It must pass on both name and CAS number,
    // and it must leave the list of fluid names filled.
    m->DoAfterNewConnection();
    EXPECT_EQ(m->SubstanceModule()->FluidName(), QStringLiteral("Oel"));
    EXPECT_EQ(m->SubstanceModule()->CasNo(), QStringLiteral("544-76-3"));
    EXPECT_GE(m->FluidName()->GetValueList()->IndexOf(QStringLiteral("Sole")), 0);
}

// ---- compositions, loading, translation -------------------------------------------------

namespace {

// Storno comes before the two fractions, so that components of an earlier composition do not stay
// in the sum. The callers pass pairs that add up to 1.
void Gas(tAGAConcentration& C, double Methane, double Ethane) {
    C.Storno();
    C.SetC(AGAMethan, Methane);
    C.SetC(AGAEthan, Ethane);
}

// A natural-gas store in a folder of its own, in place of the process's.
class MediumModuleWithStore : public MediumModule {
protected:
    // The base fixture comes first. Then the folder and rights are prepared, the store is loaded,
    // filled and saved, and registered for the process, and the module is built last. That of the
    // base fixture was created before the store existed.
    void SetUp() override {
        MediumModule::SetUp();
        ASSERT_TRUE(fDir.isValid());
        TFilePermissions rights;
        rights.Init(fDir.path() + u'/');
        // The main options are shared by the whole process, so the old values are kept here before
        // both rights are pointed at the temporary folder, and TearDown puts them back.
        fSavedPublic = UMainOptions::MainOptions()->PermissionsPublic();
        fSavedPrivate = UMainOptions::MainOptions()->PermissionsPrivate();
        UMainOptions::MainOptions()->PermissionsPublic() = rights;
        UMainOptions::MainOptions()->PermissionsPrivate() = rights;
        fStore = std::make_unique<TCDSAGA>();
        // Loading from the still empty folder must succeed; it has to come before the insertion,
        // which needs a loaded store.
        ASSERT_TRUE(fStore->LoadFromFile(fDir.path() + u'/'));
        tAGAConcentration north;
        Gas(north, 0.9, 0.1);
        ASSERT_TRUE(fStore->InsertConcentration(QStringLiteral("Nordsee"), &north, false));
        ASSERT_TRUE(fStore->SaveToFile());
        // The registration holds a plain pointer while fStore keeps the ownership, so it must be
        // taken back before fStore is emptied.
        dmAGA::SetCDSAGA(fStore.get());
        fSavedPublicPath = UMainOptions::MainOptions()->PublicTemplatePath();
        UMainOptions::MainOptions()->SetPublicTemplatePath(fDir.path() + u'/');
        m = NewModule();
    }
    void TearDown() override {
        // Reverse of SetUp: the module that uses the store, the registration, the store itself,
        // the options, and finally the database in the base class.
        m.reset();
        dmAGA::SetCDSAGA(nullptr);
        fStore.reset();
        UMainOptions::MainOptions()->PermissionsPublic() = fSavedPublic;
        UMainOptions::MainOptions()->PermissionsPrivate() = fSavedPrivate;
        UMainOptions::MainOptions()->SetPublicTemplatePath(fSavedPublicPath);
        MediumModule::TearDown();
    }
    // Loaded as at the end of reading a calculation file.
    void LoadedFromFile() {
        // The flag tells the module that its texts and composition come from a file, so Loaded
        // compares them with the store. It is also reset on an exception, because cancelling the
        // question throws and the same module is loaded again afterwards.
        m->SetIsFileLoading(true);
        try {
            m->Loaded();
        } catch (...) {
            m->SetIsFileLoading(false);
            throw;
        }
        m->SetIsFileLoading(false);
    }
    // Not a copy: tests write through this pointer to give the calculation a composition that
    // differs from the stored one.
    tAGAConcentration* Composition() const {
        return m->FluidName()->GetPropertyDescription()->AGAConcentration();
    }

    QTemporaryDir fDir;
    TFilePermissions fSavedPublic, fSavedPrivate;
    QString fSavedPublicPath;
    std::unique_ptr<TCDSAGA> fStore;
};

} // namespace

TEST_F(MediumModuleWithStore, ChosenCompositionIsReadFromTheStore) {
    ASSERT_GE(m->Concentration()->GetValueList()->IndexOf(QStringLiteral("Nordsee")), 0);
    // SetText runs the event that reads the store; SetTextOnly, used in the loading tests, changes
    // the text alone.
    m->Concentration()->SetText(QStringLiteral("Nordsee"));
    EXPECT_NEAR(double(Composition()->GetC(AGAMethan)), 0.9, 1E-12);
    EXPECT_EQ(m->Concentration()->GetInputState(), isDataBase);
    EXPECT_TRUE(m->Concentration()->GetHasComments());

    // An unknown name leaves nothing half done: the text, the comment mark and the database state
    // go, and the methane of the previous composition drops to 0.
    m->Concentration()->SetText(QStringLiteral("Unbekannt"));
    EXPECT_TRUE(m->Concentration()->GetText().isEmpty());
    EXPECT_FALSE(m->Concentration()->GetHasComments());
    EXPECT_EQ(m->Concentration()->GetInputState(), isUser);
    EXPECT_EQ(Composition()->GetC(AGAMethan), 0);
}

TEST_F(MediumModuleWithStore, LoadingADifferentCompositionAsksAndCancelAborts) {
    // The text alone is set, so the name says "Nordsee" while the calculation holds 0.8 and 0.2
    // against the stored 0.9 and 0.1. This is the conflict that loading must notice.
    m->Concentration()->SetTextOnly(QStringLiteral("Nordsee"));
    Gas(*Composition(), 0.8, 0.2);
    {
        // In a scope of its own, so that this hook is removed before the next one is installed.
        TBoxes boxes(mrCancel);
        // Cancel must stop the loading with the exception for a user's abort. The conflict is
        // still there afterwards, which is why the next loading asks again.
        EXPECT_THROW(LoadedFromFile(), EUserAbort);
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_TRUE(boxes.Shown[0].HasChoices);
        EXPECT_EQ(boxes.Shown[0].Choices.size(), 3);
        EXPECT_TRUE(boxes.Shown[0].Text.contains(QStringLiteral("Nordsee")));
    }
    // The third choice takes the store's values into the calculation.
    TBoxes boxes(mrOk, 2);
    // Choice indexes count from 0, so 2 is the third one: methane goes from the calculation's 0.8
    // to the store's 0.9.
    LoadedFromFile();
    EXPECT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(m->Concentration()->GetText(), QStringLiteral("Nordsee"));
    EXPECT_EQ(m->Concentration()->GetInputState(), isDataBase);
    EXPECT_NEAR(double(Composition()->GetC(AGAMethan)), 0.9, 1E-12);

    // The first stores the calculation's composition under a new name.
    Gas(*Composition(), 0.7, 0.3);
    // Takes over the hook from the box object above, which is still alive.
    TBoxes store(mrOk, 0);
    LoadedFromFile();
    // "Nordsee" is taken, so the new entry gets a number, and the calculation changes over to it.
    // Its 0.7 methane must be unchanged, unlike in the case before.
    EXPECT_EQ(m->Concentration()->GetText(), QStringLiteral("Nordsee(0)"));
    EXPECT_NEAR(double(Composition()->GetC(AGAMethan)), 0.7, 1E-12);
    EXPECT_TRUE(fStore->ConcentrationList().contains(QStringLiteral("Nordsee(0)")));
}

TEST_F(MediumModuleWithStore, LoadingAnUnknownCompositionStoresIt) {
    // SetText would empty a name the store does not know; SetTextOnly keeps it, as a file read on
    // another computer would.
    m->Concentration()->SetTextOnly(QStringLiteral("Ostsee"));
    Gas(*Composition(), 0.95, 0.05);
    TBoxes boxes;
    LoadedFromFile();
    // With no stored composition of that name there is nothing to decide, so it is added without a
    // question.
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_TRUE(fStore->ConcentrationList().contains(QStringLiteral("Ostsee")));
    EXPECT_EQ(m->Concentration()->GetInputState(), isDataBase);
}

TEST_F(MediumModule, TranslationRestoresCompositionTextsAndTranslatesTheFluidName) {
    // A second name for the substance "Testgas" under language 3. The shared SubstancesId is what
    // lets the text be translated.
    Add(db->PROName, {{"SubstanceNameId", 4},
                      {"SubstancesId", cGas},
                      {"LanguageId", 3},
                      {"SubstanceName", "Test gas"}});
    // Names translate through the tables of a loaded database.
    QTemporaryDir dir;
    QString path = dir.path() + u'/';
    // Saved and loaded again, because records merely added to the tables are not yet what the
    // translation looks names up in.
    ASSERT_TRUE(db->SaveDatabase(path, true, false, false));
    ASSERT_TRUE(db->LoadDatabase(path, true, false, true));
    db->SetLanguageNo(2);
    m->FluidName()->SetText(QStringLiteral("Testgas"));
    m->CASNo()->SetText(QStringLiteral("1-2-3"));
    // No store holds these names in this fixture, so the texts are set without running the events
    // that would look them up.
    m->Concentration()->SetTextOnly(QStringLiteral("Nordsee"));
    m->GasMixture()->SetTextOnly(QStringLiteral("Luftgemisch"));
    m->LiqMixture()->SetTextOnly(QStringLiteral("Sole 20"));

    // Remembers the composition texts. It has to run while they are still in place, and
    // DoAfterTranslate is its counterpart that puts them back and ends the translating state.
    m->DoBeforeTranslate();
    EXPECT_TRUE(m->GetTranslating());
    // The lists are refilled in the new language.
    m->Concentration()->SetTextOnly(QString());
    m->GasMixture()->SetTextOnly(QString());
    m->LiqMixture()->SetTextOnly(QString());
    // The language changes between the two calls, so the fluid name "Testgas" can be translated at
    // the end. The composition names are the user's own and must return unchanged.
    db->SetLanguageNo(3);
    TBoxes boxes;
    m->DoAfterTranslate();
    EXPECT_FALSE(m->GetTranslating());
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_EQ(m->FluidName()->GetText(), QStringLiteral("Test gas"));
    EXPECT_EQ(m->Concentration()->GetText(), QStringLiteral("Nordsee"));
    EXPECT_EQ(m->GasMixture()->GetText(), QStringLiteral("Luftgemisch"));
    EXPECT_EQ(m->LiqMixture()->GetText(), QStringLiteral("Sole 20"));
}

namespace {

// A gas-mixture store whose reading fails.
class TFailingMixtures : public TCDSMixture {
public:
    TFailingMixtures() : TCDSMixture(false) {}
    // Throws on any request, whatever the name, so the failure does not depend on what the store
    // contains.
    bool GetConcentration(const QString&, tCustomMixCalc*) override {
        throw Exception(QStringLiteral("Lesefehler"));
    }
};

} // namespace

TEST_F(MediumModule, FailureAfterTranslationIsShownAsWarningAndEndsTheTranslation) {
    // Lives on the stack and is registered as a plain pointer, so it has to be unregistered before
    // the test ends.
    TFailingMixtures failing;
    SetType(stGasMixStd);
    m->GasMixture()->SetTextOnly(QStringLiteral("Luftgemisch"));
    // Marks the mixture as one from the store, so that restoring it reads the store and meets the
    // failure.
    m->GasMixture()->SetInputState(isDataBase);
    dmGasMix::SetCDSMixGas(&failing);
    TBoxes boxes;
    m->DoBeforeTranslate();
    EXPECT_NO_THROW(m->DoAfterTranslate());
    // Reached even if the call above throws, because EXPECT_NO_THROW catches the exception and
    // merely records it.
    dmGasMix::SetCDSMixGas(nullptr);
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].DlgType, mtWarning);
    // The message names the method and carries the text of the exception on a second line.
    EXPECT_EQ(boxes.Shown[0].Text,
              QStringLiteral("Internal Error in TCMSubstances.DoAfterTranslate.\nLesefehler"));
    // The translating state must end despite the error, and the text must still be restored;
    // otherwise one failed read would leave the module stuck.
    EXPECT_FALSE(m->GetTranslating());
    EXPECT_EQ(m->GasMixture()->GetText(), QStringLiteral("Luftgemisch"));
}

// ---- calculation and checks -------------------------------------------------------------

namespace {

// The module posts into a container of its own.
class MediumCalculation : public MediumModule {
protected:
    // The container is activated and attached to the module that the base fixture has built. The
    // fluid added here comes after that module, so the names list and the switches have to be
    // filled once more at the end.
    void SetUp() override {
        MediumModule::SetUp();
        fMessages.SetActive(true);
        // Every item in use, as a calculation reads them.
        m->StartEdit();
        m->SetCalcMessages(&fMessages);
        // A gas far above its critical temperature, as air.
        Add(db->PROName, {{"SubstanceNameId", 4},
                          {"SubstancesId", cAirLike},
                          {"LanguageId", 2},
                          {"SubstanceName", "Feuchtgas"}});
        Add(db->PROBase, {{"SUBSTANCESID", cAirLike},
                          {"FORMULA", "N2O2"},
                          {"RHON", 1.293},
                          {"ZN", 1.0},
                          {"TC", -140.0},
                          {"PC", 37.7},
                          {"SolutionType", 0}});
        db->FillNamesList();
        m->InitSwitches();
    }
    static constexpr int cAirLike = 4;
    void TearDown() override {
        // Detached while the module still exists. Tests that build a module of their own attach
        // the container again themselves.
        m->SetCalcMessages(nullptr);
        MediumModule::TearDown();
    }
    // The numbers of the messages whose leading item is Item, in no order.
    std::vector<int32_t> On(const TCalcItem* Item) const {
        // A message can concern several items, but it is counted here for its leading one alone.
        // Sorting makes the result independent of the order of posting.
        std::vector<int32_t> numbers;
        for (int32_t i = 0; i < fMessages.GetMessageCount(); ++i)
            if (const TCalcMessage* message = fMessages.GetMessageItem(i);
                message->GetCalcItem() == Item)
                numbers.push_back(message->GetNo());
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    bool Has(const TCalcItem* Item, int32_t No) const {
        const std::vector<int32_t> numbers = On(Item);
        return std::find(numbers.begin(), numbers.end(), No) != numbers.end();
    }
    // Returns the first match, or null, and points into the container, so it must be read before
    // the next calculation.
    const TCalcMessage* Message(const TCalcItem* Item, int32_t No) const {
        for (int32_t i = 0; i < fMessages.GetMessageCount(); ++i)
            if (const TCalcMessage* message = fMessages.GetMessageItem(i);
                message->GetCalcItem() == Item && message->GetNo() == No)
                return message;
        return nullptr;
    }
    // A database fluid at an operating point.
    void Fluid(const char* Name, TEPhase Phase, Extended T, Extended P) {
        // The phase comes first, as changing it later would clear phase-specific entries, and the
        // fluid comes before the operating point. The closing Calculate gives one result with all
        // four inputs in place, whatever the single entries have set off before.
        m->Phase()->SetSwitchStatus(Phase);
        m->FluidName()->SetText(QString::fromLatin1(Name));
        m->T1()->SetValue(T);
        m->p1()->SetValue(P);
        m->Calculate();
    }

    TCalcMessageContainer fMessages;
};

} // namespace

// The types are set without a fluid name, so the calculation keeps them. The same module goes
// through three types, which also shows that bounds narrowed for one type do not linger for the
// next.
TEST_F(MediumCalculation, NaturalGasTypesNarrowTheOperatingBounds) {
    m->T1()->SetValue(20);
    m->p1()->SetValue(10);
    SetType(stAGA);
    m->Calculate();
    EXPECT_NEAR(double(m->T1()->GetLowerBound()), -80, 1E-9);
    EXPECT_NEAR(double(m->T1()->GetUpperBound()), 400, 1E-9);
    EXPECT_EQ(m->p1()->GetUpperBound(), 2800);

    SetType(stGERG);
    m->Calculate();
    // The limits of this type are given in kelvin: 60 K is -213.15 °C and 900 K is 626.85 °C.
    EXPECT_NEAR(double(m->T1()->GetLowerBound()), 60 - 273.15, 1E-9);
    EXPECT_NEAR(double(m->T1()->GetUpperBound()), 900 - 273.15, 1E-9);
    EXPECT_EQ(m->p1()->GetUpperBound(), 3000);

    SetType(stOthers);
    m->Calculate();
    // An ordinary substance gets back the general bounds of the quantities.
    EXPECT_EQ(m->T1()->GetLowerBound(), TQuantityArray::GetLowerBound(qTemperature));
    EXPECT_EQ(m->T1()->GetUpperBound(), TQuantityArray::GetUpperBound(qTemperature));
    EXPECT_EQ(m->p1()->GetUpperBound(), TQuantityArray::GetUpperBound(qPressureBar));
}

TEST_F(MediumCalculation, DatabaseLiquidTakesItsPropertiesAndConstants) {
    // At 5 bar the oil is far above its vapour pressure of 0.03 bar at 20 °C, so the state is
    // clearly liquid.
    Fluid("Oel", phLiquid, 20, 5);
    // The density curve and the vapour-pressure curve of the fixture.
    EXPECT_NEAR(double(m->rho1()->GetValue()), 990, 1E-9);
    EXPECT_EQ(m->rho1()->GetInputState(), isCalculated);
    EXPECT_NEAR(double(m->pv1()->GetValue()), 0.03, 1E-12);
    EXPECT_EQ(m->CalculatedPhase()->GetSwitchStatus(), cpLiquid);
    EXPECT_EQ(m->SubstanceType()->GetSwitchStatus(), stOthers);
    EXPECT_EQ(m->Formula()->GetText(), QStringLiteral("C16H34"));
    EXPECT_EQ(m->Formula()->GetInputState(), isDataBase);
    // The molar mass is the database's, the rest of the group is calculated.
    EXPECT_NEAR(double(m->M()->GetValue()), 226.4, 1E-9);
    EXPECT_EQ(m->M()->GetInputState(), isDataBase);
    // From the single molar mass the other three forms of the same gas data are worked out, and as
    // results they carry the calculated state, while M keeps that of the database.
    for (TModifyParameter* p : {m->RhoN(), m->Ri(), m->Sg()}) {
        SCOPED_TRACE(p->Name().toStdString());
        EXPECT_TRUE(IsAvail(p->GetValue()));
        EXPECT_EQ(p->GetInputState(), isCalculated);
    }
    // 8314.4626 / 226.4 is about 36.7. The wide tolerance leaves room for the real-gas treatment
    // and for rounded constants.
    EXPECT_NEAR(double(m->Ri()->GetValue()), 8314.4626 / 226.4, 0.5);
    // The missing properties are failed calculations, not a wrong phase.
    EXPECT_TRUE(Has(m->eta1(), 103));
    EXPECT_FALSE(Has(m->T1(), 111));
}

// A property outside its curve's range is an approximation, and hinted so,
// after every calculation of a state outside it and after none of a state
// inside, whichever state came before: the flag is the one of the value
// just worked out, not of the one before.
TEST_F(MediumCalculation, AnApproximatedPropertyIsHintedAfterEveryCalculationOfItsState) {
    // The viscosity of the oil from 0 °C to 50 °C only.
    Add(db->PROCross, {{"PropertyId", piEtaL}, {"SubstancesId", cLiquid}, {"CurveId", 12}});
    // A constant curve: the value is 0.003 inside and outside its range, so a difference can show
    // in the flag and the message alone.
    Add(db->PROCurve, {{"CurveId", 12},
                       {"FunctionTypeId", 1},
                       {"tmin", 0.0},
                       {"tmax", 50.0},
                       {"k0", 0.003},
                       {"k1", 0.0}});
    // The phase must stay liquid, so that the viscosity asked for is the one from this curve in
    // every round. At 80 °C the vapour pressure is 0.09 bar, well below 5 bar.
    m->ChangePhase()->SetChecked(false);
    Fluid("Oel", phLiquid, 80, 5);
    ASSERT_EQ(m->CalculatedPhase()->GetSwitchStatus(), cpLiquid);
    ASSERT_NEAR(double(m->eta1()->GetValue()), 0.003, 1E-12);
    // The sequence contains all four steps, from outside to inside, from inside to outside, and
    // staying in either. A flag that lags one calculation behind would be wrong at each crossing.
    for (const Extended t : {80.0L, 20.0L, 80.0L, 80.0L, 20.0L, 20.0L, 80.0L}) {
        SCOPED_TRACE(double(t));
        // One calculation of the new state, as one entry makes.
        m->T1()->SetValue(t);
        const bool outside = t > 50;
        EXPECT_NEAR(double(m->eta1()->GetValue()), 0.003, 1E-12);
        EXPECT_EQ(m->eta1()->GetIsApproximated(), outside);
        // The hint must follow the flag of the same calculation, and it must vanish again for a
        // state inside the range.
        EXPECT_EQ(Has(m->eta1(), 102), outside);
    }
}

TEST_F(MediumCalculation, LiquidAboveItsBoilingPointFailsItsProperties) {
    // Otherwise the module would change to the calculated phase by itself, and the contradiction
    // between chosen and calculated phase would not arise.
    m->ChangePhase()->SetChecked(false);
    // The vapour pressure at 50 °C is 0.06 bar.
    Fluid("Oel", phLiquid, 50, 0.02);
    // At 0.02 bar the pressure is below the 0.06 bar of the vapour pressure, so the liquid chosen
    // is not the phase calculated. The choice itself stays as entered.
    ASSERT_NE(m->CalculatedPhase()->GetSwitchStatus(), cpLiquid);
    EXPECT_EQ(m->Phase()->GetSwitchStatus(), phLiquid);
    // The contradiction is reported on temperature and pressure, and on the vapour pressure they
    // are compared with.
    EXPECT_TRUE(Has(m->T1(), 111));
    EXPECT_TRUE(Has(m->p1(), 110));
    EXPECT_TRUE(Has(m->pv1(), 110));
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{m->rho1(), m->eta1()}) {
        SCOPED_TRACE(item->Name().toStdString());
        EXPECT_TRUE(Has(item, 103));
    }
    // The values a medium may lack fail only where a module calculates with
    // them: here none does, and the vapour pressure holds its value.
    for (TCalcItem* item :
         std::initializer_list<TCalcItem*>{m->pv1(), m->Lambda1(), m->Sigma1(), m->cp1()}) {
        SCOPED_TRACE(item->Name().toStdString());
        EXPECT_FALSE(Has(item, 103));
    }
    // The message names the items concerned.
    const TCalcMessage* message = Message(m->T1(), 111);
    // A fatal check, since the lines below dereference the pointer.
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetCalcItems().size(), 3u);
    EXPECT_EQ(message->GetCalcItems()[2], m->tv1());
}

TEST_F(MediumCalculation, MoistGasBelowFreezingAndOversaturatedIsReported) {
    // Phase and medium first: the humidity items belong to a moist gas and are not in use before.
    m->Phase()->SetSwitchStatus(phGas);
    m->GasMedium()->SetSwitchStatus(gmGasMoist);
    m->HumidityType()->SetSwitchStatus(htRelative);
    m->PhiRel()->SetValue(50);
    Fluid("Feuchtgas", phGas, -5, 1);
    ASSERT_EQ(m->CalculatedPhase()->GetSwitchStatus(), cpGas);
    EXPECT_TRUE(Has(m->T1(), 113));
    EXPECT_TRUE(Has(m->T1(), 122));

    // Both conditions are exchanged at once: 20 °C is above freezing, so 113 must disappear, and
    // 120 % is more than the gas can hold as vapour, so 125 appears on the humidity and on the
    // calculated phase.
    m->T1()->SetValue(20);
    m->PhiRel()->SetValue(120);
    m->Calculate();
    EXPECT_FALSE(Has(m->T1(), 113));
    EXPECT_TRUE(Has(m->PhiRel(), 125));
    EXPECT_TRUE(Has(m->CalculatedPhase(), 125));
}

TEST_F(MediumCalculation, DatabaseFluidChangesToTheCalculatedPhase) {
    // Runs the same change once without and once with the information box. A new module each time
    // is needed because the phase has already changed after a run.
    const auto run = [&](bool Box) {
        TBoxes boxes;
        m = NewModule();
        m->StartEdit();
        m->SetCalcMessages(&fMessages);
        m->MessageIfChangePhase()->SetChecked(Box);
        m->Phase()->SetSwitchStatus(phLiquid);
        m->FluidName()->SetText(QStringLiteral("Oel"));
        // Critical data above the state make the medium a vapour; they are the
        // user's and stay through the change.
        m->Tc()->ModifyValue(300);
        // At 50 °C and 0.02 bar the state is below the vapour pressure of 0.06 bar and below the
        // critical temperature of 300 °C, so it is a vapour and not a gas.
        m->Ts()->ModifyValue(150);
        m->T1()->SetValue(50);
        m->p1()->SetValue(0.02);
        m->Calculate();
        EXPECT_EQ(m->CalculatedPhase()->GetSwitchStatus(), cpVapour);
        EXPECT_EQ(m->Phase()->GetSwitchStatus(), phVapour);
        // Unlike a phase chosen by hand, this automatic change must not clear the entered Tc, or
        // the next calculation would lack the data that led to the vapour.
        EXPECT_EQ(m->Tc()->GetValue(), 300);
        EXPECT_EQ(m->Tc()->GetInputState(), isUser);
        EXPECT_FALSE(Has(m->T1(), 111));
        return boxes.Shown;
    };
    // The phase changes in both runs; the tick decides just whether the user is told.
    EXPECT_TRUE(run(false).empty());
    const auto shown = run(true);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, QStringLiteral("Phasenwechsel"));
    EXPECT_EQ(shown[0].DlgType, mtInformation);
    m->SetCalcMessages(nullptr);
}

TEST_F(MediumCalculation, ForbiddenTypesAndOutsideLibrariesAreReported) {
    // stOthers is the type of the oil, so the chosen fluid itself is now a forbidden one.
    m->FluidName()->SetForbiddenSubstanceTypes(teForbiddenSubstanceTypes{stOthers});
    Fluid("Oel", phLiquid, 20, 5);
    const TCalcMessage* forbidden = Message(m->FluidName(), 99);
    ASSERT_NE(forbidden, nullptr);
    EXPECT_TRUE(forbidden->GetMessageText().contains(
        QStringLiteral("Medien ohne erweiterte Stoffdatenberechnung")));

    // Without a fluid name the type stays as set.
    m = NewModule();
    m->StartEdit();
    m->SetCalcMessages(&fMessages);
    m->FluidName()->SetForbiddenSubstanceTypes(teForbiddenSubstanceTypes{stPulpe});
    // Pulp is reported under a number of its own, 100, and the general 99 must not be added to it.
    SetType(stPulpe);
    m->Calculate();
    EXPECT_TRUE(Has(m->FluidName(), 100));
    EXPECT_FALSE(Has(m->FluidName(), 99));

    SetType(stRUBochum);
    // The type needs its outside library, but the use of it is switched off. The message leads to
    // both the fluid and the tick, and the tick has to stay in use so that the user can reach it.
    m->UseExtFluid()->SetChecked(false);
    m->Calculate();
    EXPECT_TRUE(Has(m->FluidName(), 128));
    EXPECT_TRUE(Has(m->UseExtFluid(), 128));
    EXPECT_TRUE(m->UseExtFluid()->GetUtilized());

    SetType(stGERG);
    // A water content of 0.2 is reported and one of 0.05 is not, so the limit tested lies between
    // them. The second calculation also shows that the message does not outlive its cause.
    m->FluidName()->GetPropertyDescription()->AGAConcentration()->SetC(AGAWasser, 0.2);
    m->Calculate();
    EXPECT_TRUE(Has(m->Concentration(), 131));
    m->FluidName()->GetPropertyDescription()->AGAConcentration()->SetC(AGAWasser, 0.05);
    m->Calculate();
    EXPECT_FALSE(Has(m->Concentration(), 131));
    m->SetCalcMessages(nullptr);
}

TEST_F(MediumCalculation,
       SolutionOutsideItsTablesIsReportedOnConcentrationDensityAndVapourPressure) {
    // Density rows of the brine for 10 % and 50 %, from 0 °C to 30 °C.
    for (const auto& [no, c] : {std::pair{1, 10.0}, std::pair{2, 50.0}}) {
        // Each record describes one concentration by two points of temperature and density, here
        // 1100 at 0 °C and 1090 at 30 °C. Both concentrations get the same densities, so the table
        // limits alone decide the outcome.
        TClientDataSet* table = db->PROValueTab;
        table->Append();
        table->FieldByName(QStringLiteral("SubstancesID"))->SetAsInteger(cSolution);
        table->FieldByName(QStringLiteral("PropType"))->SetAsInteger(1);
        table->FieldByName(QStringLiteral("SolValueTab"))->SetAsInteger(no);
        table->FieldByName(QStringLiteral("c"))->SetAsFloat(c);
        table->FieldByName(QStringLiteral("t1"))->SetAsFloat(0);
        table->FieldByName(QStringLiteral("y1"))->SetAsFloat(1100);
        table->FieldByName(QStringLiteral("t2"))->SetAsFloat(30);
        table->FieldByName(QStringLiteral("y2"))->SetAsFloat(1090);
        table->Post();
    }
    m->ChangePhase()->SetChecked(false);
    // Inside the tabled range of 10 to 50, so that the first calculation finds a density. The
    // ASSERTs after it show that the failures below come from the concentration.
    m->xConc()->SetValue(30);
    Fluid("Sole", phLiquid, 20, 5);
    ASSERT_EQ(m->SubstanceModule()->SubstanceType(), stSolution);
    ASSERT_TRUE(IsAvail(m->rho1()->GetValue()));

    const struct {
        Extended Concentration;
        int32_t No;
    } cases[] = {{60, 148}, {5, 149}};
    // 60 is above the highest table and gives 148; 5 is below the lowest and gives 149. The
    // density is then unavailable instead of being extended beyond the tables.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.No);
        m->xConc()->SetValue(c.Concentration);
        m->Calculate();
        EXPECT_TRUE(IsNA(m->rho1()->GetValue()));
        for (TCalcItem* item : std::initializer_list<TCalcItem*>{m->xConc(), m->rho1(), m->pv1()})
            EXPECT_TRUE(Has(item, c.No)) << item->Name().toStdString();
        const TCalcMessage* message = Message(m->rho1(), c.No);
        ASSERT_NE(message, nullptr);
        // The concentration is the cause, so it is also named in the message that leads with the
        // density.
        EXPECT_EQ(message->GetCalcItems().back(), m->xConc());
    }
}

TEST_F(MediumCalculation, TwoPhaseStateAtTheBoilingLineTakesTheBoilingTemperature) {
    // The comparison of T1 with the boiling temperature has to be switched on, or the state would
    // not be recognised as saturated.
    ASSERT_TRUE(m->SatT1Check());
    // The boiling temperature at 0.04 bar is 30 °C: the state is saturated.
    Fluid("Oel", phLiquid, 30, 0.04);
    // 0.01 + 0.001 * 30 = 0.04, which puts the point exactly on the boiling line. There the phase
    // is open, and SaturatedPhase comes into use so that the user can decide it.
    ASSERT_EQ(m->DisplayPhase()->GetSwitchStatus(), cpSaturated);
    ASSERT_TRUE(m->SaturatedPhase()->GetUtilized());
    m->SaturatedPhase()->SetSwitchStatus(spTwoPhase);
    m->Calculate();
    ASSERT_EQ(m->CalculatedPhase()->GetSwitchStatus(), cpZweiPhasig);
    // The two-phase choice is held by SaturatedPhase and shown in CalculatedPhase; Phase itself
    // keeps the liquid that was chosen.
    EXPECT_EQ(m->Phase()->GetSwitchStatus(), phLiquid);
    EXPECT_NEAR(double(m->tv1()->GetValue()), 30, 1E-9);
    EXPECT_NEAR(double(m->T1()->GetValue()), 30, 1E-9);
    // T1 was entered as 30 and is a result from now on, although the number has not changed.
    EXPECT_EQ(m->T1()->GetInputState(), isCalculated);
    EXPECT_TRUE(Has(m->CalculatedPhase(), 125));
}

TEST_F(MediumCalculation, ThermodynamicOperationsForwardToTheSubstanceCalculation) {
    Extended rhoS = NA(), t = NA();
    m->CalculateRhoIsentrop(rhoS, t, 20, 10, 5, 1.4L, 10);
    Extended rhoRef = NA(), tRef = NA();
    // Reference from the static function with the same arguments. Exact equality is right here
    // because the module is expected to pass the call on without arithmetic of its own.
    TSubstanceCalc::CalculateRhoIsentrop(rhoRef, tRef, 20, 10, 5, 1.4L, 10);
    EXPECT_EQ(rhoS, rhoRef);
    EXPECT_EQ(t, tRef);
    EXPECT_TRUE(IsAvail(rhoS));
    // Without an engine the entropy is undefined.
    Extended s = 0;
    // The variable starts at 0, so an unavailable result proves that the call has written to it.
    m->CalculateEntropy(s, 20, 1);
    EXPECT_TRUE(IsNA(s));
}

// ---- compound module ------------------------------------------------------------------

namespace {

// The document as a window sets it up: active, with a container of its own.
class MediumDocument : public MediumModule {
protected:
    void SetUp() override {
        MediumModule::SetUp();
        fDocument = std::make_unique<TMediumTestDocument>();
        // The container is attached and active before the document is, so that messages from its
        // first calculation have somewhere to go.
        fDocument->SetCalcMessages(&fContainer);
        fContainer.SetActive(true);
        fDocument->SetActive(true);
    }
    void TearDown() override {
        // The document is destroyed while the database and the container still exist.
        fDocument.reset();
        MediumModule::TearDown();
    }
    // Data runs from Main over the connectors of Medium into Step, and the results run back the
    // same way. Tests enter values at Main and look at either end.
    TMediumTestMain& Main() const { return *fDocument->Main(); }
    TCCMSubstances& Medium() const { return *fDocument->Medium(); }
    TCMSubstances& Step() const { return *Medium().CMSubstancesX(); }

    TCalcMessageContainer fContainer;
    std::unique_ptr<TMediumTestDocument> fDocument;
};

} // namespace

TEST_F(MediumDocument, CompoundModuleCreatesItsPartsAndLinksTheMediumItems) {
    TCCMSubstances& medium = Medium();
    EXPECT_EQ(medium.CMSubstancesX()->objectName(), QStringLiteral("fCMSubstancesX"));
    EXPECT_EQ(medium.CalcSourceSubstancesX()->objectName(),
              QStringLiteral("fCalcSourceSubstancesX"));
    EXPECT_EQ(medium.CalcConnectorEnterSgX()->objectName(),
              QStringLiteral("fCalcConnectorEnterSgX"));
    EXPECT_EQ(medium.GetCalcSource(), fDocument->CalcSourceCustomMCM1());
    EXPECT_EQ(medium.CalcConnectorEnterRiX()->GetCalcSource(), fDocument->CalcSourceCustomMCM1());
    // The connectors for entered gas data lead from the main module into the step module, so their
    // source is the document's and their target the one of the step module.
    EXPECT_EQ(medium.CalcConnectorEnterMX()->GetCalcTarget(), medium.CalcSourceSubstancesX());
    EXPECT_EQ(medium.GetCalcMessageContainer(), &fContainer);
    // The properties are the step module's items under their own names.
    EXPECT_EQ(medium.P1(), Step().p1());
    EXPECT_EQ(medium.Fluidname(), Step().FluidName());
    EXPECT_EQ(medium.Lambda(), Step().Lambda1());
    TOverruleParameter other(nullptr, qDensity);
    TOverruleParameter* own = Step().rho1();
    // Shows that the compound's property is a passage to the step module and holds nothing itself.
    // The own item must be put back, because the other one is a local variable that ends with the
    // test.
    medium.SetRho1(&other);
    EXPECT_EQ(Step().rho1(), &other);
    medium.SetRho1(own);

    // "P1" reaches p1, and the outputs arrive under the main module's names.
    EXPECT_EQ(Step().p1()->GetSourceCalcItem(), Main().P1());
    EXPECT_EQ(Step().T1()->GetSourceCalcItem(), Main().T1());
    EXPECT_EQ(Main().PvW1()->GetSourceCalcItem(), Step().PvW());
    EXPECT_EQ(Main().xMv1()->GetSourceCalcItem(), Step().xMv());
    EXPECT_EQ(Main().xVv1()->GetSourceCalcItem(), Step().xVv());
    EXPECT_EQ(Main().Rho1()->GetSourceCalcItem(), Step().rho1());
}

TEST_F(MediumDocument, RhoNRiMChoosesWhichOfTheGasDataIsEntered) {
    ASSERT_EQ(Main().RhoNRiM()->GetSwitchStatus(), rrmM);
    // One of the four ways to enter the gas data is open at a time. If two were enabled, an item
    // would be both entered and calculated.
    EXPECT_TRUE(Medium().CalcConnectorEnterMX()->GetEnabled());
    EXPECT_FALSE(Medium().CalcConnectorEnterRhoNX()->GetEnabled());
    EXPECT_FALSE(Medium().CalcConnectorEnterRiX()->GetEnabled());
    EXPECT_FALSE(Medium().CalcConnectorEnterSgX()->GetEnabled());
    EXPECT_EQ(Step().M()->GetSourceCalcItem(), Main().M());
    EXPECT_EQ(Main().RhoN()->GetSourceCalcItem(), Step().RhoN());

    // An entered molar mass reaches the step module, the others come back.
    Main().P1()->SetValue(5);
    Main().T1()->SetValue(20);
    Main().M()->SetValue(30);
    // 30 goes down to the step module; the gas constant comes back as 8314.4626 / 30, about 277.1.
    EXPECT_EQ(Step().M()->GetValue(), 30);
    EXPECT_NEAR(double(Main().Ri()->GetValue()), 8314.4626 / 30, 0.5);
    for (TCalcParameter* p :
         {static_cast<TCalcParameter*>(Main().RhoN()), static_cast<TCalcParameter*>(Main().Sg())})
        EXPECT_TRUE(IsAvail(p->GetValue()));

    // The standard density entered: the roles of M and RhoN swap.
    Main().RhoNRiM()->SetSwitchStatus(rrmRhoN);
    // The new connector must be enabled and the former one disabled in the same change, and with
    // them the direction of both links turns round.
    EXPECT_TRUE(Medium().CalcConnectorEnterRhoNX()->GetEnabled());
    EXPECT_FALSE(Medium().CalcConnectorEnterMX()->GetEnabled());
    EXPECT_EQ(Step().RhoN()->GetSourceCalcItem(), Main().RhoN());
    EXPECT_EQ(Main().M()->GetSourceCalcItem(), Step().M());
}

TEST_F(MediumDocument, CompoundEventsArePassedOnWithTheCompoundAsSender) {
    // Unassigned events are skipped.
    Main().T1()->SetValue(20);
    std::vector<QObject*> senders;
    // The step module does the calculating, but a listener at the compound must see the compound
    // as sender, not the step module inside it.
    Medium().OnAfterCalculate = [&](QObject* Sender) { senders.push_back(Sender); };
    Step().Calculate();
    ASSERT_FALSE(senders.empty());
    EXPECT_EQ(senders.back(), &Medium());
}

// A property library of our own kind may throw anything from any entry: the
// value it should give becomes undefined, and the document, changed as a
// keystroke changes it, goes on calculating and recovers with the library.
TEST_F(MediumDocument, ALibraryThatThrowsLeavesTheDocumentCalculatingWithItsMessages) {
    // A library no other part of the process asks for, so that none has
    // tried it from another folder before.
    TFakeRUB::UseFolder();
    // Stands in for the library file whose name the engine is given below; the two names must
    // match.
    TFakeRUB fake(QStringLiteral("IdealGas.CDS"));
    ASSERT_TRUE(fake.Loaded());
    // Present for the whole test, to show at the end that no failure was brought to the user as a
    // box.
    TBoxes boxes;
    auto* engine = new tRUBDLLInterface(nullptr, stRUBochum);
    engine->SetName(QStringLiteral("Bochumfluid"));
    engine->SetDLLName(QStringLiteral("IdealGas.CDS"));
    engine->SetActive(true);
    db->AddExtSubstance(QStringLiteral("Bochumfluid"), engine);
    db->FillNamesList();
    Step().StartEdit();
    Main().Phase()->SetSwitchStatus(phGas);
    Step().FluidName()->SetText(QStringLiteral("Bochumfluid"));
    Main().P1()->SetValue(5);
    Main().T1()->SetValue(100);
    ASSERT_EQ(Step().SubstanceType()->GetSwitchStatus(), stRUBochum);
    // Kept as the reference for the recovery: after each failure the same state must give exactly
    // this density again.
    const Extended rho = Main().Rho1()->GetValue();
    ASSERT_TRUE(IsAvail(rho));
    // Looks for the message that a value cannot be calculated, leading with the viscosity of the
    // step module. It is the visible sign that a failure has reached the results.
    const auto failed = [this] {
        for (int32_t i = 0; i < fContainer.GetMessageCount(); ++i)
            if (fContainer.GetMessageItem(i)->GetMessageText().endsWith(
                    QStringLiteral(" kann nicht berechnet werden.")) &&
                fContainer.GetMessageItem(i)->GetCalcItem() == Step().eta1())
                return true;
        return false;
    };
    ASSERT_FALSE(failed());

    // Entry names the library function that throws and Kind selects what it throws; 0 switches it
    // off. Losing DOTP costs the density and the viscosity, while the other two entries can fail
    // without either being lost.
    const struct {
        const char* Entry;
        int Kind;
        bool DensityLost;
    } cases[] = {
        {"DOTP", 1, true}, {"DOTP", 2, true}, {"TCRIT", 1, false}, {"SUBSTMOLM", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Entry) + " " + std::to_string(c.Kind));
        fake.SetThrows(c.Entry, c.Kind);
        // A new temperature, as an unchanged one might not lead to a calculation.
        EXPECT_NO_THROW(Main().T1()->SetValue(120));
        // Proves that the failing entry was really asked for; otherwise a row expecting no loss
        // would pass without testing anything.
        EXPECT_GT(fake.CallsOf(c.Entry), 0);
        EXPECT_EQ(IsNA(Main().Rho1()->GetValue()), c.DensityLost);
        EXPECT_EQ(failed(), c.DensityLost);
        fake.SetThrows(c.Entry, 0);
        // Back to the first state with a working library. Neither the undefined value nor the
        // message may be left over from the failure.
        EXPECT_NO_THROW(Main().T1()->SetValue(100));
        EXPECT_EQ(Main().Rho1()->GetValue(), rho);
        EXPECT_FALSE(failed());
    }
    EXPECT_TRUE(boxes.Shown.empty());
}

TEST_F(MediumCalculation, ATwoPhaseTemperatureFollowsTheBoilingTemperatureToANewPressure) {
    // At 0.04 bar the boiling temperature is 30 °C, at 0.06 bar 50 °C. After a
    // change of p1 the state was worked out at the old boiling temperature,
    // found liquid, and T1 went back to 30 °C as the user's value.
    Fluid("Oel", phLiquid, 30, 0.04);
    // The point lies on the boiling line, so two-phase can be chosen, and T1 becomes a calculated
    // value tied to the pressure.
    m->SaturatedPhase()->SetSwitchStatus(spTwoPhase);
    m->Calculate();
    ASSERT_EQ(m->CalculatedPhase()->GetSwitchStatus(), cpZweiPhasig);
    ASSERT_EQ(m->T1()->GetInputState(), isCalculated);
    // Only the pressure is changed. With (0.06 - 0.01) / 0.001 the new boiling temperature is 50
    // °C, and T1 must move along instead of being compared at its old 30 °C.
    m->p1()->SetValue(0.06L);
    m->Calculate();
    EXPECT_NEAR(double(m->tv1()->GetValue()), 50, 1E-9);
    EXPECT_NEAR(double(m->T1()->GetValue()), 50, 1E-9);
    EXPECT_EQ(m->T1()->GetInputState(), isCalculated);
    EXPECT_EQ(m->CalculatedPhase()->GetSwitchStatus(), cpZweiPhasig);
    // The user's choice of two-phase must survive the change of pressure as well.
    EXPECT_EQ(m->SaturatedPhase()->GetSwitchStatus(), spTwoPhase);

    // The same for a liquid/vapour mixture, whose temperature always follows.
    m->Phase()->SetSwitchStatus(phMixPhaseV);
    // Here the phase itself says two-phase, so no choice in SaturatedPhase is needed. The pressure
    // goes down and up again to show that T1 follows in both directions.
    m->p1()->SetValue(0.04L);
    m->Calculate();
    ASSERT_NEAR(double(m->T1()->GetValue()), 30, 1E-9);
    m->p1()->SetValue(0.06L);
    m->Calculate();
    EXPECT_NEAR(double(m->T1()->GetValue()), 50, 1E-9);
    EXPECT_EQ(m->T1()->GetInputState(), isCalculated);

    // A temperature the user overrules stays the user's.
    m->T1()->OverruleValue(45, false);
    // The boiling temperature at this pressure would be 30 °C, but the overruled 45 must hold.
    m->p1()->SetValue(0.04L);
    m->Calculate();
    EXPECT_EQ(m->T1()->GetValue(), 45);
}

} // namespace CMSubstancesTest
