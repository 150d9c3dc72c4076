// The substance, material and pipe module bases and their three-point
// variants: the start of a new document, the pipe class's units and
// captions, the reduced view of the inside diameter, the flow inputs, the
// switching of the further operating points by their count and the internal
// point's switch, the points' view rules and messages, and the checked cast
// of the owning document.
#include "modulebase/CustomSCMSubstancesMaterialPipe.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "core/framework/CompCalcLink.h"
#include "core/substances/CCMSubstances.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/CMSubstances.h"
#include "core/windows/UMainOptions.h"
#include "modulebase/CCMAllFLOW.h"
#include "modulebase/CCMMaterialData.h"
#include "modulebase/CCMNormPipeThickness.h"
#include "modulebase/CMFlow.h"
#include "modulebase/CMNormPipeThickness.h"
#include "modulebase/CustomSCMSubstancesMaterialPipeFlow.h"
#include "tests/modulebase/PipeTablesFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CustomSCMSubstancesMaterialPipeTest {

using MathUtil::NA;

namespace {

// The documents as a domain module builds them; they count the update
// brackets they open.
template <class TBase> class TCounting : public TBase {
public:
    using TBase::TBase;
    QString FileExtension() const override { return QStringLiteral("FTM"); }
    QString GetModuleId() const override { return QStringLiteral("MaterialPipe"); }
    QString ModuleDescription() const override { return QStringLiteral("MaterialPipe"); }
    // Counts openings, not closings, and nested ones count as well. Tests therefore compare the
    // number before and after a call, and check through OwnUpdateCounter that each bracket was
    // closed again. The base call has to stay, as it does the actual opening.
    void BeginUpdate() override {
        ++Brackets;
        TBase::BeginUpdate();
    }
    // Brackets opened while the base constructor runs are not counted: virtual calls do not reach
    // this class then, and the member gets its 0 only after the base is built.
    int Brackets = 0;
};

using TPipeDocument = TCounting<TSCMSubstancesMaterialPipe>;
using TThreePointDocument = TCounting<TSCM3SubstancesMaterialPipe>;
using TThreePointFlowDocument = TCounting<TSCM3SubstancesMaterialPipe3Flow>;

// The one-point flow variant has no ready classes: a domain module supplies both.
class TFlowMain : public TCustomMCMSubstancesMaterialPipeFlow {
public:
    // The list is built in the derived constructor's body, when the base constructor has finished.
    explicit TFlowMain(QObject* AOwner) : TCustomMCMSubstancesMaterialPipeFlow(AOwner) {
        BuildParameterList();
    }
};

// Puts together by hand what the ready one-point document brings along: a main module, its name
// and the start-up calls. TCounting is then laid over it as over the other documents.
class TFlowDocumentBase : public TCustomSCMSubstancesMaterialPipeFlow {
public:
    explicit TFlowDocumentBase(QObject* AOwner = nullptr)
        : TCustomSCMSubstancesMaterialPipeFlow(AOwner) {
        // The main module gets this document as owner and the same object name that the ready
        // one-point document gives its own. It has to be installed before Init and AfterCreate
        // run, so that both find a main module in place.
        auto* main = new TFlowMain(this);
        main->setObjectName(QStringLiteral("fMCMSubstancesMaterialPipe1"));
        SetMainCalcModule(main);
        Init();
        AfterCreate();
    }
};
using TFlowDocument = TCounting<TFlowDocumentBase>;

// The pipe tables of the pipe tests, two delivery conditions, the process's
// substance database (empty) and the program options' pipe class, restored afterwards.
class MaterialPipeBases : public PipeTables {
protected:
    // Sets up in the order tables, conditions, substances, option; TearDown goes back the opposite
    // way, with the base fixture's tables last. Keep the two in step when adding something here.
    void SetUp() override {
        PipeTables::SetUp();
        TDataModuleMaterial* m = CDS::DataModuleMaterial();
        // Rows left over from elsewhere go first, so that the condition tables hold exactly the
        // two entries filled in below.
        ClearConditions();
        // CondNameId, ConditionId, LanguageId, ConditionName
        Fill(m->MATCondName, {{1, 1, 0, "neu"}, {2, 2, 0, "angerostet"}});
        // The same two ids that the names above refer to: 1 for "neu", 2 for "angerostet".
        Fill(m->MATCondition, {{1}, {2}});
        // The substance database must exist before its names list can be filled; Finalize in
        // TearDown is the counterpart.
        CDSSubstances::Initialize();
        CDSSubstances::CDSSubstance()->FillNamesList();
        // The option belongs to the whole process and tests overwrite it, so its value is kept
        // here until TearDown writes it back.
        fPipeClass = UMainOptions::MainOptions()->PreferredPipeClass();
    }
    void TearDown() override {
        UMainOptions::MainOptions()->SetPreferredPipeClass(fPipeClass);
        CDSSubstances::Finalize();
        ClearConditions();
        PipeTables::TearDown();
    }

    // Used both before filling and after the test, so it must cope with tables in any state: a
    // closed table is opened before it is emptied, and a filter left on is switched off.
    static void ClearConditions() {
        TDataModuleMaterial* m = CDS::DataModuleMaterial();
        for (TClientDataSet* t : {m->MATCondName, m->MATCondition}) {
            if (!t->Active()) t->Open();
            t->SetFiltered(false);
            t->EmptyDataSet();
        }
    }

    // A document as a window sets it up: a container, reset, switched on.
    template <class TDocument> std::unique_ptr<TDocument> Open(bool Activate = true) {
        auto document = std::make_unique<TDocument>();
        // The container is attached and active before the reset and the activation, so that
        // messages from these steps already have a place to go.
        document->SetCalcMessages(&container);
        container.SetActive(true);
        document->Storno();
        // With Activate false the document stays reset but inactive, which lets a test watch what
        // activation itself does.
        if (Activate) document->SetActive(true);
        return document;
    }

    // Tells modules apart by address, not by class or name. The three-point documents hold several
    // step modules of the same class, and all of them post to one container.
    int MessagesOfModule(const TCalcModule* Module) const {
        int n = 0;
        for (int32_t i = 0; i < container.GetMessageCount(); ++i)
            if (container.GetMessageItem(i)->GetCalcModule() == Module) ++n;
        return n;
    }

    // A member of the fixture, so it outlives the documents that point to it: those are locals of
    // the test bodies and are gone before the fixture is destroyed.
    TCalcMessageContainer container;

private:
    tPipeClass fPipeClass = pcUnknown;
};

// A gas without its critical data at operating points 1 to 3: every
// point's step module misses them.
void SetGasWithoutCriticalData(TCustomMCM3SubstancesMaterialPipe* m) {
    // Describes the medium by a name, a gas phase and a molar mass, and leaves Tc and Pc unset.
    // The conversion test further down starts from the same values but adds these two, and there
    // the densities are available.
    m->FluidName()->SetText(QStringLiteral("Luftgemisch"));
    m->Phase()->SetSwitchStatus(phGas);
    m->GasMedium()->SetSwitchStatus(gmGasOp);
    m->M()->SetValue(28.96L);
    // Pressure 5 and temperature 20 are given at all three points, so a missing state is not what
    // the points complain about.
    for (TCalcParameter* p : std::vector<TCalcParameter*>{m->P1(), m->P1Ap2(), m->P1Ap3()})
        p->SetValue(5);
    for (TCalcParameter* p : std::vector<TCalcParameter*>{m->T1(), m->T1Ap2(), m->T1Ap3()})
        p->SetValue(20);
}

} // namespace

// ---- one operating point ----------------------------------------------------------------

TEST_F(MaterialPipeBases, NewDocumentEntersThePipeByClassDnAndPnOfThePreferredStandard) {
    // The option is set before each document is opened, because the new document takes its pipe
    // class from it. Two different classes show that the class really follows the option and is
    // not a fixed default.
    for (tPipeClass preferred : {pcANSI, pcDIN}) {
        UMainOptions::MainOptions()->SetPreferredPipeClass(preferred);
        auto d = Open<TPipeDocument>();
        TCustomMCMSubstancesMaterialPipe* m = d->GetMainCalcModuleSubstancesMaterialPipe();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->objectName(), QStringLiteral("fMCMSubstancesMaterialPipe1"));
        EXPECT_EQ(m->EnterDi()->GetSwitchStatus(), edDnAndPn);
        EXPECT_EQ(m->EnterDi()->GetText(), QStringLiteral("Rohrklasse, DN und PN"));
        EXPECT_TRUE(m->CheckP1()->GetChecked());
        EXPECT_FALSE(m->NoPNFilter()->GetChecked());
        EXPECT_EQ(m->NormInput()->GetSwitchStatus(), 2);
        EXPECT_EQ(m->Condition()->GetSwitchStatus(), 0);
        EXPECT_EQ(m->PipeClass()->GetStandardId(), preferred);
        // The preferred class is no choice of the user's: the diameters stay
        // in the units they were shown in, even for ANSI.
        for (TCalcParameter* p : std::vector<TCalcParameter*>{m->DaP(), m->DiP(), m->tp()})
            EXPECT_EQ(p->GetCalcUnitNo(), 0) << p->Name().toStdString();

        // The material's selections are read-only at the start, while the EN 13480 number stays
        // open for input.
        EXPECT_EQ(m->Material()->GetDetailLevel(), dlInvisible);
        EXPECT_TRUE(m->Material()->GetReadOnly());
        EXPECT_TRUE(m->MaterialClass()->GetReadOnly());
        EXPECT_TRUE(m->ExpansionClass()->GetReadOnly());
        EXPECT_FALSE(m->EN13480No()->GetReadOnly());
        // The pressure and temperature limits are not offered for graphs; Rp02 is checked as the
        // counterpart that still is.
        for (TCalcItem* item : std::vector<TCalcItem*>{m->tMatMax(), m->pMaxPN(), m->tMatMin()})
            EXPECT_FALSE(item->GetUseInGraphics()) << item->Name().toStdString();
        EXPECT_TRUE(m->Rp02()->GetUseInGraphics());
    }
}

// Compares addresses, not values: a link counts as right when the embedded module's item names the
// main module's very object as its source.
TEST_F(MaterialPipeBases, DocumentJoinsPipeAndMaterialModulesAndHandsOutTheMainModulesItems) {
    auto d = Open<TPipeDocument>();
    TCustomMCMSubstancesMaterialPipe* m = d->GetMainCalcModuleSubstancesMaterialPipe();
    TCCMNormPipeThickness* pipe = d->FCCMNormPipeThickness1();
    TCCMMaterialData* material = d->FCCMMaterialData1();
    EXPECT_EQ(pipe->objectName(), QStringLiteral("FCCMNormPipeThickness1"));
    EXPECT_EQ(material->objectName(), QStringLiteral("FCCMMaterialData1"));
    EXPECT_EQ(pipe->GetCalcSource(), d->CalcSourceCustomMCM1());
    EXPECT_EQ(material->GetCalcSource(), d->CalcSourceCustomMCM1());
    // The links reach the embedded modules by the main module's item names.
    EXPECT_EQ(pipe->P1()->GetSourceCalcItem(), m->P1());
    EXPECT_EQ(pipe->EnterDi()->GetSourceCalcItem(), m->EnterDi());
    EXPECT_EQ(material->hz()->GetSourceCalcItem(), m->hz());
    // This link joins differently named items: the material module's e is fed by the main module's
    // tp.
    EXPECT_EQ(material->e()->GetSourceCalcItem(), m->tp());

    // Items are named after their properties, the wall thickness "tp".
    EXPECT_EQ(m->CalcItemByName(QStringLiteral("tp")), m->tp());
    EXPECT_EQ(m->SChar()->GetShortCaption(), QStringLiteral("K"));
    EXPECT_EQ(m->PNClass()->GetValueCount(), 9);
    EXPECT_EQ(m->NormInput()->GetValueCount(), 3);
    EXPECT_EQ(d->tP(), m->tp());
    EXPECT_EQ(d->DNV(), m->DNV());
    // The document finds the wall thickness under "tP", the main module under "tp"; both lead to
    // the same object.
    EXPECT_EQ(d->CalcItemByName(QStringLiteral("tP")), m->tp());
    EXPECT_EQ(d->CalcItemByName(QStringLiteral("EN13480No")), m->EN13480No());

    // Writing a property puts the object into the main module.
    TModifyParameter other(nullptr, qNominalDiameter);
    TModifyParameter* own = m->DaP();
    // The setter swaps the pointer held by the main module. As other is a local declared after the
    // document, it would be destroyed first, so the module's own item has to be put back before
    // the test ends.
    d->SetDaP(&other);
    EXPECT_EQ(m->DaP(), &other);
    d->SetDaP(own);
    EXPECT_EQ(d->DaP(), own);

    EXPECT_TRUE(d->CCMNormPipeThicknessActive());
    d->SetCCMNormPipeThicknessActive(false);
    EXPECT_FALSE(d->CCMNormPipeThicknessActive());
    // The property reaches through to the calculation step inside the embedded module, so that
    // step is off as well.
    EXPECT_FALSE(pipe->CMNormPipeThickness1()->GetActive());
}

// Takes both ways of describing a pipe one after the other on the same document: first by outside
// diameter and wall, then by class and nominal size from the tables.
TEST_F(MaterialPipeBases, PipeDimensionsComeBackFromThePipeModule) {
    auto d = Open<TPipeDocument>();
    TCustomMCMSubstancesMaterialPipe* m = d->GetMainCalcModuleSubstancesMaterialPipe();
    m->EnterDi()->SetSwitchStatus(edDoAndT);
    m->DaP()->SetValue(100);
    m->tp()->SetValue(5);
    // Inside diameter = outside diameter less two walls: 100 - 2 * 5 = 90.
    EXPECT_EQ(m->DiP()->GetValue(), 90);

    m->EnterDi()->SetSwitchStatus(edDnAndPn);
    m->PipeClass()->SetStandardId(pcEN1092);
    m->DN()->SetText(QStringLiteral("DN 80"));
    // The test sets just the class and DN. The pressure stage, outside diameter and wall come from
    // the pipe tables, and the inside diameter follows: 88 - 2 * 3.5 = 81. These numbers have
    // exact binary forms, so comparing for equality works.
    EXPECT_EQ(m->PN()->GetText(), QStringLiteral("PN 40"));
    EXPECT_EQ(m->DaP()->GetValue(), 88);
    EXPECT_EQ(m->tp()->GetValue(), 3.5L);
    EXPECT_EQ(m->DiP()->GetValue(), 81);
}

TEST_F(MaterialPipeBases, PipeClassSetsTheCaptionsAndWhileEnteredByClassTheUnits) {
    // Starts from a class other than ANSI, so that the later step to ANSI is a real change.
    UMainOptions::MainOptions()->SetPreferredPipeClass(pcDIN);
    auto d = Open<TPipeDocument>();
    TCustomMCMSubstancesMaterialPipe* m = d->GetMainCalcModuleSubstancesMaterialPipe();
    const std::vector<TCalcParameter*> sizes{m->DaP(), m->DiP(), m->tp()};
    for (TCalcParameter* p : sizes)
        EXPECT_EQ(p->GetCalcUnitNo(), 0);

    // Set on the item itself, the class counts as a choice and moves the three sizes to unit 1.
    // The same class coming from the program option leaves them at 0, as the first test shows.
    m->PipeClass()->SetStandardId(pcANSI);
    for (TCalcParameter* p : sizes)
        EXPECT_EQ(p->GetCalcUnitNo(), 1) << p->Name().toStdString();
    EXPECT_EQ(m->DN()->GetShortCaption(), QStringLiteral("NPS"));
    EXPECT_EQ(m->PN()->GetShortCaption(), QStringLiteral("SCH"));
    // DNV is not one of the sizes that follow the class and keeps its unit.
    EXPECT_EQ(m->DNV()->GetCalcUnitNo(), 0);

    m->PipeClass()->SetStandardId(pcEN1092);
    for (TCalcParameter* p : sizes)
        EXPECT_EQ(p->GetCalcUnitNo(), 0) << p->Name().toStdString();
    EXPECT_EQ(m->DN()->GetShortCaption(), QStringLiteral("DN"));

    // Entered by diameters, the units stay; the captions still follow the class.
    for (int32_t enterDi : {int32_t(edDoAndT), int32_t(edDi)}) {
        // The way of entering is changed before the class, so that the class change already meets
        // an entry by diameters. The units are at 0 from EN 1092 and must stay there, while the
        // caption goes to SCH and back to PN.
        m->EnterDi()->SetSwitchStatus(enterDi);
        m->PipeClass()->SetStandardId(pcANSI);
        for (TCalcParameter* p : sizes)
            EXPECT_EQ(p->GetCalcUnitNo(), 0) << p->Name().toStdString();
        EXPECT_EQ(m->PN()->GetShortCaption(), QStringLiteral("SCH"));
        m->PipeClass()->SetStandardId(pcDIN);
        EXPECT_EQ(m->PN()->GetShortCaption(), QStringLiteral("PN"));
    }

    // A translation sets the class's captions again.
    m->PipeClass()->SetStandardId(pcANSI);
    // Overwrites the caption on purpose. Without this, "NPS" could simply be left from the class
    // change, and the check would not show that DoAfterTranslate writes it.
    m->DN()->SetShortCaption(QStringLiteral("x"));
    m->DoAfterTranslate();
    EXPECT_EQ(m->DN()->GetShortCaption(), QStringLiteral("NPS"));

    // The diameters and the wall share one unit.
    m->DiP()->SetCalcUnitNo(1);
    EXPECT_EQ(m->DaP()->GetCalcUnitNo(), 1);
    EXPECT_EQ(m->tp()->GetCalcUnitNo(), 1);
    m->tp()->SetCalcUnitNo(0);
    EXPECT_EQ(m->DiP()->GetCalcUnitNo(), 0);
    EXPECT_EQ(m->DaP()->GetCalcUnitNo(), 0);
}

// The rule depends on two things together: the inside diameter is the entered size, and the choice
// EnterDi itself is at the low detail level. The test keeps the first fixed and varies the second.
TEST_F(MaterialPipeBases, InsideDiameterEnteredInTheReducedViewMovesTheClassItemsOut) {
    auto d = Open<TPipeDocument>();
    TCustomMCMSubstancesMaterialPipe* m = d->GetMainCalcModuleSubstancesMaterialPipe();
    const std::vector<TCalcItem*> classItems{m->PipeClass(), m->DN(), m->PN(), m->DaP(), m->tp()};
    m->EnterDi()->SetSwitchStatus(edDi);

    // Shown in the full view only, the choice changes nothing.
    m->EnterDi()->SetDetailLevel(dlHigh);
    // All class items start low, so that any move made by the calculation would be visible.
    for (TCalcItem* item : classItems)
        item->SetDetailLevel(dlLow);
    d->Calculate();
    // The check after this means something only if the calculation has left EnterDi at the high
    // level, hence the assertion that ends the test.
    ASSERT_EQ(m->EnterDi()->GetDetailLevel(), dlHigh);
    for (TCalcItem* item : classItems)
        EXPECT_EQ(item->GetDetailLevel(), dlLow) << item->Name().toStdString();

    m->EnterDi()->SetDetailLevel(dlLow);
    // Nothing but EnterDi's level differs from the first calculation. DiP stays in the reduced
    // view, as it is the size the user enters, and the five class items leave it.
    d->Calculate();
    EXPECT_EQ(m->DiP()->GetDetailLevel(), dlLow);
    for (TCalcItem* item : classItems)
        EXPECT_EQ(item->GetDetailLevel(), dlHigh) << item->Name().toStdString();
}

// Uses the document put together above, since the flow variant with one operating point exists
// here only in that form.
TEST_F(MaterialPipeBases, FlowInputsCarryTheirRadioItemsAndChoicesStayOutOfGraphs) {
    auto d = Open<TFlowDocument>();
    auto* m = d->GetMCMSubstancesMaterialPipeFow();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(d->FCCMFlow1()->objectName(), QStringLiteral("FCCMFlow1"));
    EXPECT_EQ(d->FCCMFlow1()->GetCalcSource(), d->CalcSourceCustomMCM1());
    EXPECT_EQ(d->FCCMFlow1()->Qm()->GetSourceCalcItem(), m->Qm());

    TCalcListSwitch* qmOrQv = m->QmOrQv();
    EXPECT_EQ(qmOrQv->GetSwitchStatus(), qoqQm);
    EXPECT_EQ(qmOrQv->GetShortCaption(), QStringLiteral("qm,qv,qn"));
    EXPECT_EQ(qmOrQv->StateOfRadioItem(QStringLiteral("Qm")), qoqQm);
    // Three radio items share two states: Qn and Qv both stand for qoqQv, while Qm has qoqQm to
    // itself. Code that goes from the state back to a radio item cannot tell Qn from Qv.
    EXPECT_EQ(qmOrQv->StateOfRadioItem(QStringLiteral("Qn")), qoqQv);
    EXPECT_EQ(qmOrQv->StateOfRadioItem(QStringLiteral("Qv")), qoqQv);
    EXPECT_EQ(qmOrQv->RadioItemNameList()->Count(), 3);
    TCalcListSwitch* moist = m->QmOrQvMoist();
    EXPECT_EQ(moist->GetSwitchStatus(), qqmQm);
    // In the moist switch the dry and the moist form have states of their own, unlike Qn and Qv
    // above.
    EXPECT_EQ(moist->StateOfRadioItem(QStringLiteral("QnTr")), qqmQnTr);
    EXPECT_EQ(moist->StateOfRadioItem(QStringLiteral("QnF")), qqmQnF);

    const std::vector<TCalcItem*> outOfGraphs{
        d->ViscosityType(), d->PipeClass(),      d->EnterDi(),       d->QmOrQv(), d->QmOrQvMoist(),
        d->Material(),      d->ExpansionClass(), d->MaterialClass(), d->Alin(),   d->Blin(),
        d->Phase(),         d->GasMedium(),      d->RhoNRiM()};
    for (TCalcItem* item : outOfGraphs)
        EXPECT_FALSE(item->GetUseInGraphics()) << item->Name().toStdString();
    // Quantities with a numeric course stay available for graphs, and so does DN, although the
    // other pipe choices are out.
    for (TCalcItem* item : std::vector<TCalcItem*>{d->Qm(), d->Qv(), d->DN(), d->Rp02()})
        EXPECT_TRUE(item->GetUseInGraphics()) << item->Name().toStdString();
}

// ---- three operating points -------------------------------------------------------------

TEST_F(MaterialPipeBases, EnteredPointCountSwitchesThePointsMediumModules) {
    auto d = Open<TThreePointDocument>();
    TCustomMCM3SubstancesMaterialPipe* m = d->GetMainCalcModuleSubstancesMaterialPipe3();
    ASSERT_NE(m, nullptr);
    // The entered number is cut to a whole one and held between 1 and 3: 2.9 gives 2, 7 gives 3, 0
    // gives 1. Point 2 takes part from a count of 2, point 3 from 3.
    const struct {
        Extended Entered;
        bool Second, Third;
        teNoOs Count;
    } cases[] = {{1, false, false, 1}, {2, true, false, 2},  {3, true, true, 3},
                 {7, true, true, 3},   {0, false, false, 1}, {2.9L, true, false, 2}};
    // The cases run on one document in turn, so the count goes down as well as up (3 to 1, then to
    // 2) and modules must be switched off again, not just on.
    for (const auto& c : cases) {
        m->NoOfEnteredOps()->SetValue(c.Entered);
        EXPECT_EQ(d->NoOfOps(), c.Count) << double(c.Entered);
        EXPECT_EQ(d->CCMSubstances2()->GetActive(), c.Second) << double(c.Entered);
        EXPECT_EQ(d->CCMSubstances3()->GetActive(), c.Third) << double(c.Entered);
    }
    // An undefined count changes nothing.
    m->NoOfEnteredOps()->SetValue(3);
    // Set right after 3, so that falling back to another count, such as 1, would show.
    m->NoOfEnteredOps()->SetValue(NA());
    EXPECT_EQ(d->NoOfOps(), 3);
    EXPECT_TRUE(d->CCMSubstances3()->GetActive());

    // The same count again opens no bracket; another one opens one and closes it.
    const int brackets = d->Brackets;
    d->SetNoOfOps(3);
    EXPECT_EQ(d->Brackets, brackets);
    d->SetNoOfOps(1);
    // Tests for more, not for exactly one more, because nested brackets are counted too. The
    // counter at 0 afterwards proves that all of them were closed.
    EXPECT_GT(d->Brackets, brackets);
    EXPECT_EQ(d->OwnUpdateCounter(), 0);

    // Switching the document on again leaves the points not in use off.
    d->SetActive(false);
    d->SetActive(true);
    // The count is 1 from the step before and the internal point was not switched on. Activation
    // therefore brings back the inlet's module and respects both settings.
    EXPECT_TRUE(d->CCMSubstances1()->GetActive());
    EXPECT_FALSE(d->CCMSubstances2()->GetActive());
    EXPECT_FALSE(d->CCMSubstancesX()->GetActive());
}

TEST_F(MaterialPipeBases, InternalPointFollowsItsSwitchOnlyWhileTheDocumentIsActive) {
    auto d = Open<TThreePointDocument>(false);
    TCustomMCM3SubstancesMaterialPipe* m = d->GetMainCalcModuleSubstancesMaterialPipe3();
    // The box is ticked while the document is inactive: the item keeps its tick, but the document
    // does not take the point into use.
    m->UseXthOp()->SetChecked(true);
    EXPECT_FALSE(d->OpXEnabled());
    EXPECT_FALSE(d->CCMSubstancesX()->GetActive());

    // Activation does not catch up on the earlier tick, so the box and the document's state differ
    // at this moment.
    d->SetActive(true);
    EXPECT_FALSE(d->OpXEnabled());
    // The box is already ticked, so it has to go off and on again to give a change the document
    // can react to.
    m->UseXthOp()->SetChecked(false);
    m->UseXthOp()->SetChecked(true);
    EXPECT_TRUE(d->OpXEnabled());
    EXPECT_TRUE(d->CCMSubstancesX()->GetActive());
    const int brackets = d->Brackets;
    // Asking for the state already in force opens no update bracket, just as with an unchanged
    // point count.
    d->SetOpXEnabled(true);
    EXPECT_EQ(d->Brackets, brackets);
    m->UseXthOp()->SetChecked(false);
    EXPECT_FALSE(d->CCMSubstancesX()->GetActive());
}

TEST_F(MaterialPipeBases, PointSwitchesEnableTheirPointsItems) {
    auto d = Open<TThreePointDocument>();
    TCustomMCM3SubstancesMaterialPipe* m = d->GetMainCalcModuleSubstancesMaterialPipe3();
    const std::vector<TCalcItem*> second{
        m->CalculatedPhaseAp2(), m->T1Ap2(),   m->P1Ap2(), m->Rho1Ap2(), m->V1Ap2(),
        m->PhiRelAp2(),          m->xConcAp2()};
    // Each of these boxes is set explicitly before its items are checked, so the outcome does not
    // rest on the state a new document starts with.
    m->Use2ndOp()->SetChecked(false);
    for (TCalcItem* item : second)
        EXPECT_FALSE(item->GetEnabled()) << item->Name().toStdString();
    m->Use2ndOp()->SetChecked(true);
    for (TCalcItem* item : second)
        EXPECT_TRUE(item->GetEnabled()) << item->Name().toStdString();
    m->Use3rdOp()->SetChecked(false);
    EXPECT_FALSE(m->T1Ap3()->GetEnabled());
    m->UseXthOp()->SetChecked(false);
    EXPECT_FALSE(m->CalculatedPhaseApX()->GetEnabled());
    EXPECT_FALSE(m->xConcApX()->GetEnabled());
    m->UseXthOp()->SetChecked(true);
    EXPECT_TRUE(m->CalculatedPhaseApX()->GetEnabled());
    EXPECT_TRUE(m->Pv1ApX()->GetEnabled());

    // A new document makes the points' phases database values again.
    m->CalculatedPhaseAp2()->SetInputState(isUser);
    d->Storno();
    EXPECT_EQ(m->CalculatedPhaseAp2()->GetInputState(), isDataBase);

    // Captions come from the inlet's items, with the point's suffix.
    EXPECT_EQ(m->T1Ap2()->GetCaption(), m->T1()->GetCaption());
    // The suffix is added to the inlet's short caption: "t1" becomes "t1,Bp2" at point 2, while
    // the internal point uses ",x".
    EXPECT_EQ(m->T1Ap2()->GetShortCaption(), QStringLiteral("t1,Bp2"));
    EXPECT_EQ(m->Rho1ApX()->GetShortCaption(), m->Rho1()->GetShortCaption() + QStringLiteral(",x"));
    EXPECT_EQ(m->CalculatedPhaseAp3()->GetCaption(), m->CalculatedPhase()->GetCaption());
    // Enabled and utilized are separate: xConcAp2 follows its point's box above and still does not
    // take part here, whereas the internal point's counterpart does.
    EXPECT_FALSE(m->xConcAp2()->GetUtilized());
    EXPECT_TRUE(m->xConcApX()->GetUtilized());
    EXPECT_EQ(m->NoOfEnteredOps()->GetCaption(), QStringLiteral("Eingegebene Betriebspunkte"));
    EXPECT_EQ(d->T1Ap2(), m->T1Ap2());
    EXPECT_EQ(d->CalcItemByName(QStringLiteral("UseXthOp")), m->UseXthOp());
}

TEST_F(MaterialPipeBases, EachPointComputesItsOwnStateOfTheInletsMedium) {
    auto d = Open<TThreePointDocument>();
    TCustomMCM3SubstancesMaterialPipe* m = d->GetMainCalcModuleSubstancesMaterialPipe3();
    // With a count of 3 the step modules of points 2 and 3 are switched on.
    m->NoOfEnteredOps()->SetValue(3);
    TCMSubstances* second = d->CCMSubstances2()->CMSubstancesX();
    m->P1Ap2()->SetValue(7);
    m->T1Ap2()->SetValue(60);
    EXPECT_EQ(second->p1()->GetValue(), 7);
    EXPECT_EQ(second->T1()->GetValue(), 60);
    // The temperature entered for point 2 must not reach the inlet's module.
    EXPECT_NE(d->CCMSubstances1()->CMSubstancesX()->T1()->GetValue(), 60);
    // Results run the other way from inputs: here the main module's item has the step module's
    // item as its source.
    EXPECT_EQ(m->Rho1Ap2()->GetSourceCalcItem(), second->rho1());
    EXPECT_EQ(m->h1Ap3()->GetSourceCalcItem(), d->CCMSubstances3()->CMSubstancesX()->H1());
    EXPECT_EQ(m->PvW1ApX()->GetSourceCalcItem(), d->CCMSubstancesX()->CMSubstancesX()->PvW());
    // The inlet's phase reaches the points, which never change it by themselves.
    m->Phase()->SetSwitchStatus(phVapour);
    EXPECT_EQ(second->Phase()->GetSwitchStatus(), phVapour);
    // The inlet's module may change the phase and hands it on. A further point doing so itself
    // could end in another phase than the inlet's.
    EXPECT_FALSE(second->ChangePhase()->GetChecked());
    EXPECT_TRUE(d->CCMSubstances1()->CMSubstancesX()->ChangePhase()->GetChecked());
}

// Looks at the connectors' entry lists themselves, not at the values they carry, so that a single
// entry lost or left over shows.
TEST_F(MaterialPipeBases, PointConnectorsCarryOnlyTheirPointsEntries) {
    auto d = Open<TThreePointDocument>();
    // Looks for the whole entry, source name before the bar and target name after it. For inputs
    // the main module's item comes first ("PhiRelAp2|PhiRel"), for outputs the step module's
    // ("PvW|PvW1Ap2").
    const auto has = [](TConnections* List, const char* Entry) {
        return List->IndexOf(QString::fromLatin1(Entry)) >= 0;
    };
    for (TCCMSubstances* point : {d->CCMSubstances2(), d->CCMSubstances3(), d->CCMSubstancesX()}) {
        const std::string name = point->objectName().toStdString();
        TCalcConnector* enterM = point->CalcConnectorEnterMX();
        // The entry is not dropped but moved: it leaves the connections and turns up in the data
        // pump instead.
        EXPECT_FALSE(has(enterM->InConnections(), "M|M")) << name;
        EXPECT_TRUE(has(enterM->InDataPump(), "M|M")) << name;
        EXPECT_FALSE(has(enterM->OutConnections(), "Ri|Ri")) << name;
        EXPECT_FALSE(has(point->CalcConnectorEnterRhoNX()->OutConnections(), "M|M")) << name;
        EXPECT_FALSE(has(point->CalcConnectorEnterRiX()->OutConnections(), "Sg|Sg")) << name;
        EXPECT_FALSE(has(point->CalcConnectorEnterSgX()->OutConnections(), "RhoN|RhoN")) << name;
        TCalcConnector* main = point->CalcConnectorSubstancesX();
        // The inlet's own pressure and temperature must not feed a further point, which has
        // entries from its own items instead, such as "T1ApX|T1" for the internal point.
        for (const char* gone : {"P1|P1", "T1|T1", "Phase|Phase", "TN0|TN0"})
            EXPECT_FALSE(has(main->InConnections(), gone)) << name << " " << gone;
        for (const char* pumped : {"Phase|Phase", "RhoNRiM|RhoNRiM", "PN0|PN0"})
            EXPECT_TRUE(has(main->InDataPump(), pumped)) << name << " " << pumped;
        // The number of outputs is the same for each of the three points; an output added for the
        // points changes this number.
        EXPECT_EQ(main->OutConnections()->ConnectionList().size(), 16) << name;
        EXPECT_EQ(point->GetCalcSource(), d->CalcSourceCustomMCM1()) << name;
    }
    // Point 2 takes the gas medium once; points 3 and X keep the inlet's entries too.
    TCalcConnector* second = d->CCMSubstances2()->CalcConnectorSubstancesX();
    EXPECT_FALSE(has(second->InConnections(), "GasMedium|GasMedium"));
    EXPECT_FALSE(has(second->InConnections(), "PhiRel|PhiRel"));
    EXPECT_TRUE(has(second->InDataPump(), "GasMedium|GasMedium"));
    EXPECT_TRUE(has(second->InConnections(), "PhiRelAp2|PhiRel"));
    EXPECT_TRUE(has(second->OutConnections(), "PvW|PvW1Ap2"));
    TCalcConnector* third = d->CCMSubstances3()->CalcConnectorSubstancesX();
    // The opposite of point 2: here the gas medium comes through the connections and is missing
    // from the data pump. Do not expect the three connectors to be alike.
    EXPECT_TRUE(has(third->InConnections(), "GasMedium|GasMedium"));
    EXPECT_FALSE(has(third->InDataPump(), "GasMedium|GasMedium"));
    EXPECT_TRUE(has(third->InConnections(), "xConcAp3|xConc"));
    TCalcConnector* x = d->CCMSubstancesX()->CalcConnectorSubstancesX();
    EXPECT_TRUE(has(x->InConnections(), "T1ApX|T1"));
    EXPECT_TRUE(has(x->OutConnections(), "Kappa1|Kappa1ApX"));

    // The main module's starting choices.
    TCustomMCM3SubstancesMaterialPipe* m = d->GetMainCalcModuleSubstancesMaterialPipe3();
    EXPECT_TRUE(m->ChangePhase()->GetChecked());
    EXPECT_FALSE(m->MessageIfChangePhase()->GetChecked());
    EXPECT_EQ(m->ViscosityType()->GetSwitchStatus(), vtDynamic);
    for (TCalcItem* item : std::vector<TCalcItem*>{m->CfAp2(), m->CfAp3(), m->M(), m->xVv1()})
        EXPECT_EQ(item->GetDetailLevel(), dlHigh) << item->Name().toStdString();
}

TEST_F(MaterialPipeBases, PointViewRulesFollowThePhaseOfADatabaseMedium) {
    auto d = Open<TThreePointDocument>();
    TCustomMCM3SubstancesMaterialPipe* m = d->GetMainCalcModuleSubstancesMaterialPipe3();
    m->Phase()->SetSwitchStatus(phGas);
    d->Calculate();
    // The expected levels apply to a medium that uses its own data, so the test stops here if that
    // does not hold.
    ASSERT_TRUE(m->UsesOwnData());
    // For a gas the reduced view shows Z1 and Kappa1 and puts density and Pv1 into the full view.
    // For a liquid, further down, density and Pv1 come forward and Z1 goes back.
    EXPECT_EQ(m->Z1Ap2()->GetDetailLevel(), dlLow);
    EXPECT_EQ(m->Rho1Ap2()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(m->Kappa1Ap3()->GetDetailLevel(), dlLow);
    EXPECT_EQ(m->Pv1Ap2()->GetDetailLevel(), dlHigh);
    // Point X keeps its levels.
    EXPECT_EQ(m->Z1ApX()->GetDetailLevel(), dlHigh);

    // Kept from the gas calculation: the change to liquid leaves Kappa1 at whatever level it had,
    // so the comparison is with this value and not with a fixed level.
    const TEDetailLevel kappa = m->Kappa1Ap2()->GetDetailLevel();
    m->Phase()->SetSwitchStatus(phLiquid);
    d->Calculate();
    EXPECT_EQ(m->Pv1Ap2()->GetDetailLevel(), dlLow);
    EXPECT_EQ(m->Rho1Ap2()->GetDetailLevel(), dlLow);
    EXPECT_EQ(m->Z1Ap2()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(m->Kappa1Ap2()->GetDetailLevel(), kappa);
}

TEST_F(MaterialPipeBases, MessagesOfOnePointCanBeRemoved) {
    auto d = Open<TThreePointDocument>();
    TCustomMCM3SubstancesMaterialPipe* m = d->GetMainCalcModuleSubstancesMaterialPipe3();
    SetGasWithoutCriticalData(m);
    m->NoOfEnteredOps()->SetValue(3);
    d->Calculate();
    TCMSubstances* second = d->CCMSubstances2()->CMSubstancesX();
    TCMSubstances* third = d->CCMSubstances3()->CMSubstancesX();
    // Both points must have posted something first, or the removal checks below would hold with
    // nothing to remove.
    ASSERT_GT(MessagesOfModule(second), 0);
    ASSERT_GT(MessagesOfModule(third), 0);
    const int32_t all = container.GetMessageCount();
    // Numbers that stand for no point, below and above the range, leave the total untouched.
    for (int32_t j : {0, 5, -1}) {
        d->RemoveMessagesOfOp(j);
        EXPECT_EQ(container.GetMessageCount(), all) << j;
    }
    // Points 2 and 3 post the same kind of messages, so those of point 3 still being there shows
    // that removal goes by module and not by message.
    d->RemoveMessagesOfOp(2);
    EXPECT_EQ(MessagesOfModule(second), 0);
    EXPECT_GT(MessagesOfModule(third), 0);
    // Number 1 is the inlet.
    d->RemoveMessagesOfOp(1);
    EXPECT_EQ(MessagesOfModule(d->CCMSubstances1()->CMSubstancesX()), 0);
}

TEST_F(MaterialPipeBases, MainModuleOfAnotherDocumentClassRaisesInvalidCastOnThePointCount) {
    auto d = Open<TPipeDocument>();
    // A three-point main module whose owner is a one-point document. It is not installed as that
    // document's main module; the owner alone matters, since it is what the module casts when the
    // count or the internal point's box changes.
    auto* m = new TMCM3SubstancesMaterialPipe(d.get());
    EXPECT_THROW(m->NoOfEnteredOps()->SetValue(2), EInvalidCast);
    // An undefined count is no reason to look at the owner.
    EXPECT_NO_THROW(m->NoOfEnteredOps()->SetValue(NA()));
    EXPECT_THROW(m->UseXthOp()->SetChecked(true), EInvalidCast);
    // Without owner there is no document to tell.
    TMCM3SubstancesMaterialPipe alone;
    // A module without owner skips the cast, so it can be used on its own.
    EXPECT_NO_THROW(alone.NoOfEnteredOps()->SetValue(2));
    // Removed while its owner is still alive.
    delete m;
}

// ---- three operating points with flow ---------------------------------------------------

TEST_F(MaterialPipeBases, FlowPointsTakeTheirOwnStateAndFlowAndReturnTheOtherForms) {
    {
        // All points in use from the start; a new document's switch then turns point X off.
        TThreePointFlowDocument fresh;
        // Built directly and not through Open, which would already reset the document and hide the
        // state straight after construction.
        EXPECT_EQ(fresh.NoOfOps(), 3);
        EXPECT_TRUE(fresh.OpXEnabled());
        fresh.Storno();
        EXPECT_FALSE(fresh.OpXEnabled());
        // The reset affects the internal point alone; the count of 3 stays.
        EXPECT_EQ(fresh.NoOfOps(), 3);
    }
    auto d = Open<TThreePointFlowDocument>();
    auto* m = d->GetMCM3SubstancesMaterialPipe3Flow();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->objectName(), QStringLiteral("fMCMSubstances1"));
    // Both getters give the same object, so the base class's code and the flow code work on one
    // set of items.
    EXPECT_EQ(d->GetMainCalcModuleSubstancesMaterialPipe3(), m);

    TCMAllFlow* second = d->FCCMFlow2()->CMFlowX();
    // Each flow module reads pressure, density and mass flow from the items of its own point. The
    // density there is in turn a result of that point's substance module, so the substance
    // calculation comes before the flow in the chain.
    EXPECT_EQ(second->p1()->GetSourceCalcItem(), m->P1Ap2());
    EXPECT_EQ(second->Rho()->GetSourceCalcItem(), m->Rho1Ap2());
    EXPECT_EQ(second->Qm()->GetSourceCalcItem(), m->QmAp2());
    // The converted forms flow back from the step module into the main module's items for the
    // point.
    EXPECT_EQ(m->QvAp2()->GetSourceCalcItem(), second->Qv());
    EXPECT_EQ(m->QnAp2()->GetSourceCalcItem(), second->Qn());
    EXPECT_EQ(d->FCCMFlow1()->CMFlowX()->p1()->GetSourceCalcItem(), m->P1());
    EXPECT_EQ(m->Qv()->GetSourceCalcItem(), d->FCCMFlow1()->CMFlowX()->Qv());
    EXPECT_EQ(d->FCCMFlowX()->CMFlowX()->Qm()->GetSourceCalcItem(), m->QmApX());
    EXPECT_EQ(d->FCCMFlowX()->CMFlowX()->QmOrQv()->GetSwitchStatus(), qoqQm);
    EXPECT_EQ(m->QmAp3()->GetShortCaption(), QStringLiteral("qm,Bp3"));
    EXPECT_EQ(m->QnTrAp2()->GetCaption(), m->QnTr()->GetCaption());

    // The point items of the flow follow their points' switches.
    m->Use2ndOp()->SetChecked(false);
    EXPECT_FALSE(m->QvAp2()->GetEnabled());
    m->Use2ndOp()->SetChecked(true);
    EXPECT_TRUE(m->QvAp2()->GetEnabled());
    EXPECT_EQ(m->QmOrQv()->StateOfRadioItem(QStringLiteral("Qv")), qoqQv);
    EXPECT_FALSE(m->QmOrQvMoist()->GetUseInGraphics());
    EXPECT_EQ(d->QmAp2(), m->QmAp2());
    EXPECT_EQ(d->CalcItemByName(QStringLiteral("QnFApX")), m->QnFApX());
}

TEST_F(MaterialPipeBases, EachPointConvertsItsOwnFlowWithItsOwnDensity) {
    auto d = Open<TThreePointFlowDocument>();
    auto* m = d->GetMCM3SubstancesMaterialPipe3Flow();
    // A gas given by its molar mass and critical data (those of air), at
    // twice the inlet's pressure in point 2.
    m->FluidName()->SetText(QStringLiteral("Luftgemisch"));
    m->Phase()->SetSwitchStatus(phGas);
    m->GasMedium()->SetSwitchStatus(gmGasOp);
    // Makes the molar mass the given quantity, which matches the value set below.
    m->RhoNRiM()->SetSwitchStatus(rrmM);
    m->Tc()->SetValue(-140.5L);
    m->Pc()->SetValue(37.9L);
    m->M()->SetValue(28.96L);
    m->P1()->SetValue(5);
    m->P1Ap2()->SetValue(10);
    m->T1()->SetValue(20);
    m->T1Ap2()->SetValue(20);
    // Both points get the same mass flow and temperature, so the volume flows can differ only
    // through the densities.
    m->Qm()->SetValue(1000);
    m->QmAp2()->SetValue(1000);
    d->Calculate();
    const Extended rho1 = m->Rho1()->GetValue(), rho2 = m->Rho1Ap2()->GetValue();
    ASSERT_TRUE(MathUtil::IsAvail(rho1));
    ASSERT_TRUE(MathUtil::IsAvail(rho2));
    // At equal temperature, twice the pressure gives about twice the density; the factor 1.9
    // leaves room for departures from the ideal gas. Had point 2 used the inlet's pressure, the
    // two densities would be equal and the check would fail.
    EXPECT_GT(rho2, 1.9L * rho1);
    // Volume flow = mass flow / density; a density of 5, for example, would give 1000 / 5 = 200.
    // Each line divides by its own point's density, so mixed-up points would miss the narrow
    // tolerance.
    EXPECT_NEAR(double(m->Qv()->GetValue()), double(1000 / rho1), 1e-9);
    EXPECT_NEAR(double(m->QvAp2()->GetValue()), double(1000 / rho2), 1e-9);
}

TEST_F(MaterialPipeBases, FlowModulesOfFurtherPointsPostOnlyWhileTheirPointsAreCounted) {
    auto d = Open<TThreePointFlowDocument>();
    auto* m = d->GetMCM3SubstancesMaterialPipe3Flow();
    EXPECT_EQ(d->FCCMFlow2()->GetCalcMessageContainer(), &container);
    EXPECT_EQ(d->FCCMFlow3()->GetCalcMessageContainer(), &container);

    // A point leaves the count in two ways at once: its flow module loses the container, so it
    // cannot post, and its substance module is switched off.
    m->NoOfEnteredOps()->SetValue(1);
    EXPECT_EQ(d->FCCMFlow2()->GetCalcMessageContainer(), nullptr);
    EXPECT_EQ(d->FCCMFlow3()->GetCalcMessageContainer(), nullptr);
    EXPECT_FALSE(d->CCMSubstances2()->GetActive());
    EXPECT_EQ(d->FCCMFlow1()->GetCalcMessageContainer(), &container);
    // A container the window sets later does not reach the points not in use.
    TCalcMessageContainer later;
    later.SetActive(true);
    // Handing over a new container reaches the modules in use and must not give the left-out
    // points a container again.
    d->SetCalcMessages(&later);
    EXPECT_EQ(d->FCCMFlow1()->GetCalcMessageContainer(), &later);
    EXPECT_EQ(d->FCCMFlow2()->GetCalcMessageContainer(), nullptr);
    // The local container is destroyed before the document, so the document gets the fixture's
    // container back first. Point 2 then picks up this current one when it is counted again below.
    d->SetCalcMessages(&container);

    m->NoOfEnteredOps()->SetValue(2);
    EXPECT_EQ(d->FCCMFlow2()->GetCalcMessageContainer(), &container);
    EXPECT_EQ(d->FCCMFlow3()->GetCalcMessageContainer(), nullptr);
    EXPECT_TRUE(d->CCMSubstances2()->GetActive());

    // The reset has left the internal point off, so it is switched on first to make switching off
    // a real change.
    m->UseXthOp()->SetChecked(true);
    m->UseXthOp()->SetChecked(false);
    EXPECT_EQ(d->FCCMFlowX()->GetCalcMessageContainer(), nullptr);
    EXPECT_FALSE(d->CCMSubstancesX()->GetActive());
    m->UseXthOp()->SetChecked(true);
    // Switching on again restores the container, so the loss is not permanent.
    EXPECT_EQ(d->FCCMFlowX()->GetCalcMessageContainer(), &container);
}

} // namespace CustomSCMSubstancesMaterialPipeTest
