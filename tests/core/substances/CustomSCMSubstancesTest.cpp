// The medium document bases: wiring of the compound modules, the reset of a
// new document, the CAS number of old files, the published items, the
// thermodynamic operations and the further operating points.
#include "core/substances/CustomSCMSubstances.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/substances/CCMSubstances.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/CMSubstances.h"
#include "core/windows/UMainOptions.h"
#include "tests/core/substances/MediumBaseTestDocuments.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// The process's substance database (empty) and the program options' standard
// conditions, restored afterwards.
class MediumDocumentBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The database is set up before a test opens its first document. The options are shared by
        // the whole process, so their three values are saved here; a test that changes them would
        // otherwise influence later tests.
        CDSSubstances::Initialize();
        CDSSubstances::CDSSubstance()->FillNamesList();
        TMainOptions* options = UMainOptions::MainOptions();
        fCondition = options->StandardCondition();
        fPN0 = options->PN0Value();
        fTN0 = options->TN0Value();
    }
    void TearDown() override {
        // Googletest runs this even after a failed assertion, so the options are always put back.
        // Documents held in a test's local variables are already destroyed by then, which lets the
        // database be finalized last.
        TMainOptions* options = UMainOptions::MainOptions();
        options->SetStandardCondition(fCondition);
        options->SetPN0Value(fPN0);
        options->SetTN0Value(fTN0);
        CDSSubstances::Finalize();
    }

    // A document as a window sets it up: a container, reset, switched on.
    template <class TDocument> std::unique_ptr<TDocument> Open() {
        // The caller owns the document. The container belongs to the fixture and outlives it, so
        // the document's pointer to the container stays valid until the document is gone.
        auto document = std::make_unique<TDocument>();
        document->SetCalcMessages(&container);
        container.SetActive(true);
        // The reset comes before switching on, so the document becomes active with its starting
        // values already in place. The reset also reads the program options, so a test that needs
        // special ones sets them before Open.
        document->Storno();
        document->SetActive(true);
        return document;
    }

    std::vector<TCalcMessage*> Messages(int32_t No, const TCalcItem* Item) const {
        std::vector<TCalcMessage*> found;
        for (int32_t i = 0; i < container.GetMessageCount(); ++i) {
            TCalcMessage* message = container.GetMessageItem(i);
            // Matches the number and the item together, because the warning with number 119 can be
            // raised for the inlet and for the further points alike.
            if (message->GetNo() == No && message->GetCalcItem() == Item) found.push_back(message);
        }
        return found;
    }

    TCalcMessageContainer container;

private:
    int32_t fCondition = 0;
    double fPN0 = 0, fTN0 = 0;
};

// An own-data gas given at operating conditions by its molar mass and its
// critical data (those of air). The name first: a new medium clears its
// constants; then the phase, which clears phase-specific values.
void SetIdealGas(TCustomMCMSubstances* m) {
    m->FluidName()->SetText(QStringLiteral("Luftgemisch"));
    m->Phase()->SetSwitchStatus(phGas);
    m->GasMedium()->SetSwitchStatus(gmGasOp);
    // The switch names M as the given quantity before its value is written further down.
    m->RhoNRiM()->SetSwitchStatus(rrmM);
    m->Tc()->SetValue(-140.5L);
    m->Pc()->SetValue(37.9L);
    m->M()->SetValue(28.96L);
    // These two lines set the inlet point only. The items of further points keep their state, and
    // a test that needs them writes them itself.
    m->P1()->SetValue(5);
    m->T1()->SetValue(20);
}

} // namespace

// ---- the one-point document -------------------------------------------------------------

TEST_F(MediumDocumentBaseTest, InitJoinsTheCompoundModuleToTheMainModule) {
    auto d = Open<TSubstanceTestDocument>();
    TMCMSubstances* m = d->Main();
    TCCMSubstances* medium = d->CCMSubstances1();
    // The object names are part of the contract: children can be looked up by them, as the next
    // check does for the message container.
    EXPECT_EQ(medium->objectName(), QStringLiteral("FCCMSubstances1"));
    EXPECT_NE(d->findChild<TCalcMessageContainer*>(QStringLiteral("FCalcMessageContainer1")),
              nullptr);
    EXPECT_EQ(d->GetMainCalcModuleSubstances(), m);
    EXPECT_EQ(medium->GetCalcSource(), d->CalcSourceCustomMCM1());
    // The two links run in opposite directions. For an input the step module's item has the main
    // module's as its source; for a result the main module's item has the step module's as its
    // source.
    EXPECT_EQ(medium->CMSubstancesX()->p1()->GetSourceCalcItem(), m->P1());
    EXPECT_EQ(m->Rho1()->GetSourceCalcItem(), medium->CMSubstancesX()->rho1());
    for (TCalcItem* item : std::vector<TCalcItem*>{m->RhoL(), m->Dhv(), m->Hn(), m->Zn(),
                                                   m->CASNo(), m->UseExtFluid(), m->xVv1()})
        EXPECT_EQ(item->GetDetailLevel(), dlHigh) << item->Name().toStdString();

    // The document publishes the 85 medium items of its main module.
    const QMetaObject& meta = TCustomSCMSubstances::staticMetaObject;
    // Subtracting the offset leaves out inherited properties, so only those declared by this class
    // are counted. Publishing or removing a medium item changes the number and has to be followed
    // here.
    EXPECT_EQ(meta.propertyCount() - meta.propertyOffset(), 85);
    // The document spells this name Fluidname while the main module's getter is FluidName; both
    // lead to the same object.
    EXPECT_EQ(d->CalcItemByName(QStringLiteral("Fluidname")), m->FluidName());
    EXPECT_EQ(d->CalcItemByName(QStringLiteral("XPulp")), m->XPulp());
    EXPECT_EQ(d->GraphicsDescription(), m->GraphicsDescription());
}

TEST_F(MediumDocumentBaseTest, ResetGivesTheStartingMediumWithTheOptionsStandardConditions) {
    TMainOptions* options = UMainOptions::MainOptions();
    // Set before Open, whose reset already reads the options.
    options->SetStandardCondition(sc15C1013mbar);
    options->SetPN0Value(1.01325);
    options->SetTN0Value(15);
    auto d = Open<TSubstanceTestDocument>();
    TMCMSubstances* m = d->Main();
    // The next four lines move items away from their starting state, so the second Storno has
    // something to undo.
    m->Zn()->SetValue(0.99L);
    m->RhoNRiM()->SetSwitchStatus(rrmSg);
    m->UseExtFluid()->SetChecked(false);
    m->CASNo()->SetText(QStringLiteral("7732-18-5"));
    d->Storno();

    EXPECT_EQ(m->SubstanceType()->GetSwitchStatus(), stOthers);
    EXPECT_EQ(m->SubstanceType()->GetText(), QStringLiteral("Standard"));
    // The step module's reset at the end takes the liquid for the unselected
    // phase, and its liquid rule enters the molar mass on the liquid side of
    // the saturation line, over the reset's standard density and vapour side.
    EXPECT_EQ(m->Phase()->GetSwitchStatus(), phLiquid);
    EXPECT_EQ(m->RhoNRiM()->GetSwitchStatus(), rrmM);
    EXPECT_EQ(m->SaturatedPhase()->GetSwitchStatus(), spLiquid);
    // The value 0.99 entered above must be gone altogether: after a reset the item is not
    // available.
    EXPECT_TRUE(IsNA(m->Zn()->GetValue()));
    EXPECT_EQ(m->StandardConditions()->GetSwitchStatus(), sc15C1013mbar);
    EXPECT_EQ(double(m->TN0()->GetValue()), 15.0);
    // The option is a double and the item holds an Extended. 1.01325 has no exact binary form, so
    // the comparison is made in double; against a long double literal the last digits would
    // differ.
    EXPECT_EQ(double(m->PN0()->GetValue()), 1.01325);
    EXPECT_TRUE(m->ChangePhase()->GetChecked());
    EXPECT_TRUE(m->UseExtFluid()->GetChecked());
    EXPECT_FALSE(m->CanHandlePulp()->GetChecked());
    EXPECT_FALSE(m->DissolvedGas()->GetChecked());
    EXPECT_EQ(m->PulpeType()->GetSwitchStatus(), ptKraft);
    EXPECT_TRUE(m->CASNo()->GetText().isEmpty());

    // The options are read by the reset only.
    options->SetStandardCondition(sc20C1000mbar);
    // The options now differ from the document in all three values. A calculation must leave the
    // document as it is, so an open document does not change when the program options do.
    options->SetPN0Value(1.0);
    options->SetTN0Value(20);
    d->Calculate();
    EXPECT_EQ(m->StandardConditions()->GetSwitchStatus(), sc15C1013mbar);
    EXPECT_EQ(double(m->TN0()->GetValue()), 15.0);
    EXPECT_EQ(double(m->PN0()->GetValue()), 1.01325);
}

TEST_F(MediumDocumentBaseTest, OldFilesLoseTheCASNumberOfAUserTypedMediumOnly) {
    const struct {
        const char* Build;
        tInputState FluidState;
        bool Kept;
    } cases[] = {
        {"9.0.5.719", isUser, false},
        {"9.0.4.900", isUser, false},
        {"8.2.0.1", isUser, false},
        {"9.0.5.720", isUser, true},
        {"9.0.6.100", isUser, true},
        {"11.0.0.0", isUser, true},
        // A build that cannot be read counts as not older.
        {"", isUser, true},
        {"unbekannt", isUser, true},
        {"9.0.5.719", isDataBase, true},
        {"9.0.5.720", isDataBase, true},
    };
    for (const auto& c : cases) {
        // A new document for each row, so a CAS number cleared in one row cannot affect the next.
        auto d = Open<TSubstanceTestDocument>();
        TMCMSubstances* m = d->Main();
        m->CASNo()->SetText(QStringLiteral("7732-18-5"));
        m->FluidName()->SetInputState(c.FluidState);
        // The build has to be known before Loaded runs, because that is where the decision about
        // the CAS number falls.
        d->SetFLUVONBuild(QLatin1String(c.Build));
        d->Loaded();
        EXPECT_EQ(m->CASNo()->GetText().isEmpty(), !c.Kept) << c.Build << " " << int(c.FluidState);
    }
}

TEST_F(MediumDocumentBaseTest, ReadingAnOldFileClearsTheCASNumberOfAUserTypedMedium) {
    QTemporaryDir dir;
    const struct {
        const char* Build;
        bool Kept;
    } cases[] = {{"9.0.5.700", false}, {"9.0.5.720", true}};
    for (const auto& c : cases) {
        const QString name = dir.filePath(QStringLiteral("medium.FST"));
        {
            // The inner block destroys the source document before the target is opened, so what
            // the target shows can come only from the file.
            auto source = Open<TSubstanceTestDocument>();
            source->Main()->FluidName()->SetText(QStringLiteral("Eigenes Medium"));
            source->Main()->FluidName()->SetInputState(isUser);
            source->Main()->CASNo()->SetText(QStringLiteral("7732-18-5"));
            // Stands in front of SaveToFile, so that the file is written with the build under
            // test. Both rows use the same file name; the second run replaces the first file.
            source->SavedBuild = QLatin1String(c.Build);
            ASSERT_TRUE(source->SaveToFile(name, true));
        }
        auto target = Open<TSubstanceTestDocument>();
        ASSERT_TRUE(target->ReadFromFile(name, true));
        // The name must come through in both rows: for an old build the CAS number alone is
        // dropped, not the user's medium.
        EXPECT_EQ(target->Main()->FluidName()->GetText(), QStringLiteral("Eigenes Medium"));
        EXPECT_EQ(target->Main()->CASNo()->GetText().isEmpty(), !c.Kept) << c.Build;
    }
}

TEST_F(MediumDocumentBaseTest, WritingADocumentItemPutsTheObjectIntoTheMainModule) {
    auto d = Open<TSubstanceTestDocument>();
    TMCMSubstances* m = d->Main();
    EXPECT_EQ(d->T1(), m->T1());
    EXPECT_EQ(d->Fluidname(), m->FluidName());
    // Kept so that the original object can be put back. The replacement is a local variable that
    // dies before the document does, and the main module must not be left pointing at it.
    TOverruleParameter* own = m->T1();
    TOverruleParameter other(nullptr, qTemperature);
    // The setter exchanges the pointer in the main module, so both getters return the new object
    // from here on.
    d->SetT1(&other);
    EXPECT_EQ(m->T1(), &other);
    EXPECT_EQ(d->T1(), &other);
    // Through the published property as well; nothing is copied.
    other.SetValue(42);
    // Goes through Qt's property system with the pointer packed in a QVariant, and at the same
    // time restores the original item.
    d->setProperty("T1", QVariant::fromValue(own));
    EXPECT_EQ(m->T1(), own);
    // The 42 was written to the replacement; had the setter copied values instead of pointers, it
    // would have turned up here.
    EXPECT_NE(own->GetValue(), 42);
}

TEST_F(MediumDocumentBaseTest, ThermodynamicOperationsAreTheStepModulesOwn) {
    auto d = Open<TSubstanceTestDocument>();
    // Gives the step module a medium with which it can reach an outlet temperature; the assertion
    // on t2a below depends on it.
    SetIdealGas(d->Main());
    TCMSubstances* step = d->CCMSubstances1()->CMSubstancesX();

    Extended t2a = NA(), xa = NA(), t2b = NA(), xb = NA();
    bool appA = true, appB = true;
    // The document and its step module get identical arguments, so any difference in the results
    // would come from the forwarding.
    d->CalculateT2(t2a, xa, appA, 5, 2, NA(), 1000, 40, 50, 20, 1.4L, 343, 1, fsNormal, 1, NA(),
                   NA(), false, false);
    step->CalculateT2(t2b, xb, appB, 5, 2, NA(), 1000, 40, 50, 20, 1.4L, 343, 1, fsNormal, 1, NA(),
                      NA(), false, false);
    // Rules out the empty success in which both calls return nothing and the comparison means
    // little.
    ASSERT_TRUE(IsAvail(t2a));
    EXPECT_EQ(t2a, t2b);
    EXPECT_EQ(appA, appB);
    EXPECT_TRUE(IsNA(xa) && IsNA(xb));

    // The two variables start with different numbers on purpose. If neither call wrote its result,
    // 1 would meet 2 and the check would fail.
    Extended sa = 1, sb = 2;
    d->CalculateEntropy(sa, 20, 5);
    step->CalculateEntropy(sb, 20, 5);
    // Availability is compared first and the values only when there are some, so the check holds
    // whether or not this medium yields an entropy.
    EXPECT_TRUE(IsNA(sa) == IsNA(sb) && (IsNA(sa) || sa == sb));
    // The starting values differ between the two pairs for the same reason as with the entropy.
    Extended rhoA = 1, tA = 1, rhoB = 2, tB = 2;
    d->CalculateRhoIsentrop(rhoA, tA, 2, 6.8L);
    step->CalculateRhoIsentrop(rhoB, tB, 2, 6.8L);
    EXPECT_TRUE(IsNA(rhoA) == IsNA(rhoB) && (IsNA(rhoA) || rhoA == rhoB));
    EXPECT_TRUE(IsNA(tA) == IsNA(tB) && (IsNA(tA) || tA == tB));
}

TEST_F(MediumDocumentBaseTest, ADocumentWithoutMediumMainModuleHasNoMediumItems) {
    // The bare base class has no main module. Its getters then answer with null, so code that
    // works on the base has to expect that.
    TCustomSCMSubstances bare;
    EXPECT_EQ(bare.GetMainCalcModuleSubstances(), nullptr);
    EXPECT_EQ(bare.T1(), nullptr);
    EXPECT_EQ(bare.GraphicsDescription(), nullptr);
    TOverruleParameter other(nullptr, qTemperature);
    // With no main module to receive the object, the call must simply return; the reset after it
    // must not throw either.
    bare.SetT1(&other);
    EXPECT_NO_THROW(bare.Storno());
    // Its medium has no engine: isentropic states are undefined.
    Extended rho = 1, t = 1;
    // Both results start at 1 and must be overwritten with not available, so a caller never takes
    // an old number for a result.
    bare.CalculateRhoIsentrop(rho, t, 2, 6.8L);
    EXPECT_TRUE(IsNA(rho) && IsNA(t));
}

// ---- three operating points -------------------------------------------------------------

TEST_F(MediumDocumentBaseTest, PointItemsTakeTheInletCaptionsWithThePointsSuffix) {
    auto d = Open<TThreePointTestDocument>();
    TMCM3Substances* m = d->Main();
    // The short caption is the inlet's with a suffix: s1 becomes s1,Bp2. The item names end in Ap2
    // while the captions say Bp2, and the point X gets just an x.
    EXPECT_EQ(m->s1Ap2()->GetShortCaption(), QStringLiteral("s1,Bp2"));
    // The long caption is taken over without a suffix, so only the short one tells the points
    // apart.
    EXPECT_EQ(m->s1Ap2()->GetCaption(), QStringLiteral("Spezifische Entropie"));
    EXPECT_EQ(m->T1Ap3()->GetShortCaption(), QStringLiteral("t1,Bp3"));
    EXPECT_EQ(m->Rho1ApX()->GetShortCaption(), QStringLiteral("ϱ1,x"));
    EXPECT_EQ(m->PvW1Ap2()->GetShortCaption(), QStringLiteral("pv,w,Bp2"));
    EXPECT_EQ(m->CalculatedPhaseAp2()->GetCaption(), QStringLiteral("Zustand"));
    // An empty short caption stays empty; no suffix is added to it.
    EXPECT_TRUE(m->CalculatedPhaseAp2()->GetShortCaption().isEmpty());
    EXPECT_EQ(m->CalculatedPhaseApX()->GetInputState(), isDataBase);
    EXPECT_EQ(m->Use2ndOp()->GetCaption(), QStringLiteral("Zweiter Betriebspunkt bekannt"));
    // The points differ here: xConc is not utilized at points 2 and 3, but it is at point X.
    EXPECT_FALSE(m->xConcAp2()->GetUtilized());
    EXPECT_FALSE(m->xConcAp3()->GetUtilized());
    EXPECT_TRUE(m->xConcApX()->GetUtilized());
    EXPECT_FALSE(m->PhiRelAp3()->GetCanBeOverruled());
    EXPECT_EQ(m->PhiRelAp3()->GetUpperBound(), 100000);
    EXPECT_EQ(m->CStarAp2()->GetCalcQuantity(), qNoUnitPositive);
    EXPECT_EQ(m->tStarAp2()->GetCalcQuantity(), qTemperature);
    EXPECT_EQ(m->pStarAp2()->GetCalcQuantity(), qPressureBar);
    EXPECT_EQ(m->rhoStarAp2()->GetCalcQuantity(), qDensity);
    EXPECT_NE(qobject_cast<TModifyParameter*>(m->CfAp3()), nullptr);
    EXPECT_EQ(m->NoOfValidOps()->GetCalcQuantity(), qInteger);
    // The ready module shows the inlet results.
    EXPECT_EQ(m->Kappa1()->GetDetailLevel(), dlLow);
    // Moved to the full view by the document.
    EXPECT_EQ(m->Tv1()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(m->RhoNL()->GetDetailLevel(), dlHigh);

    // The document reaches the point items by getter and setter.
    EXPECT_EQ(d->GetT1Ap2(), m->T1Ap2());
    EXPECT_EQ(d->GetCalculatedPhaseApX(), m->CalculatedPhaseApX());
    // The original is remembered because the replacement is a local object; it is put back at the
    // end, before the replacement is destroyed.
    TOverruleParameter* own = m->H1Ap3();
    TOverruleParameter other(nullptr, qEnthalpy);
    d->SetH1Ap3(&other);
    EXPECT_EQ(m->H1Ap3(), &other);
    d->SetH1Ap3(own);
}

TEST_F(MediumDocumentBaseTest, EachPointComputesItsOwnStateOfTheInletsMedium) {
    auto d = Open<TThreePointTestDocument>();
    TMCM3Substances* m = d->Main();
    SetIdealGas(m);
    // The index follows the points: 0 is the inlet, 1 and 2 are points 2 and 3, and 3 is point X.
    // The checks below rely on this order.
    TCMSubstances* steps[] = {
        d->CCMSubstances1()->CMSubstancesX(), d->CCMSubstances2()->CMSubstancesX(),
        d->CCMSubstances3()->CMSubstancesX(), d->CCMSubstancesX()->CMSubstancesX()};
    // Every point works on the inlet's medium.
    for (TCMSubstances* step : steps) {
        EXPECT_EQ(step->FluidName()->GetText(), QStringLiteral("Luftgemisch"));
        EXPECT_EQ(step->M()->GetValue(), 28.96L);
    }

    // The pressure equals the inlet's 5, so only the 80 against the inlet's 20 can show whether
    // the points are kept apart.
    m->P1Ap2()->SetValue(5);
    m->T1Ap2()->SetValue(80);
    // The value has arrived without a calculation: the step module's item follows its source as
    // soon as that is written.
    EXPECT_EQ(steps[1]->T1()->GetValue(), 80);
    EXPECT_EQ(steps[1]->p1()->GetValue(), 5);
    for (TCMSubstances* other : {steps[0], steps[2], steps[3]})
        EXPECT_NE(other->T1()->GetValue(), 80);
    EXPECT_EQ(steps[0]->T1()->GetValue(), 20);

    // The point's step module delivers into the point's items, the inlet's into the inlet's.
    EXPECT_EQ(m->Rho1Ap2()->GetSourceCalcItem(), steps[1]->rho1());
    // A result linked to the wrong step module would show another point's state under this point's
    // caption, so the links are checked by object and not by value.
    EXPECT_EQ(m->Rho1Ap3()->GetSourceCalcItem(), steps[2]->rho1());
    EXPECT_EQ(m->s1ApX()->GetSourceCalcItem(), steps[3]->S1());
    EXPECT_EQ(m->PvW1Ap2()->GetSourceCalcItem(), steps[1]->PvW());
    EXPECT_EQ(m->CalculatedPhaseAp2()->GetSourceCalcItem(), steps[1]->CalculatedPhase());
    EXPECT_EQ(m->Rho1()->GetSourceCalcItem(), steps[0]->rho1());
    // A density in the point's step module (switched off, so that it keeps
    // the value) arrives in the point's item alone.
    const Extended rho1 = m->Rho1()->GetValue();
    // While active, the step module could replace the number with its own result; switched off, it
    // leaves 7.25 as a marker that can be followed.
    steps[1]->SetActive(false);
    steps[1]->rho1()->SetValue(7.25L);
    EXPECT_EQ(m->Rho1Ap2()->GetValue(), 7.25L);
    // The inlet is compared with the value saved before the marker was written, so the test needs
    // no assumption about what its density is.
    EXPECT_EQ(m->Rho1()->GetValue(), rho1);
    EXPECT_NE(m->Rho1Ap3()->GetValue(), 7.25L);

    // The inlet's phase and standard conditions reach every point.
    m->StandardConditions()->SetSwitchStatus(sc20C1013mbar);
    // Written once in the main module and read back from all four step modules: phase and standard
    // conditions belong to the medium, not to a single point.
    m->Phase()->SetSwitchStatus(phVapour);
    for (TCMSubstances* step : steps) {
        EXPECT_EQ(step->Phase()->GetSwitchStatus(), phVapour);
        EXPECT_EQ(step->StandardConditions()->GetSwitchStatus(), sc20C1013mbar);
    }
    // Only the inlet changes its phase by itself.
    EXPECT_TRUE(steps[0]->ChangePhase()->GetChecked());
    for (TCMSubstances* step : {steps[1], steps[2], steps[3]})
        EXPECT_FALSE(step->ChangePhase()->GetChecked());
}

TEST_F(MediumDocumentBaseTest, NumberOfPointsDecidesWhichPointsReport) {
    auto d = Open<TThreePointTestDocument>();
    // No point beyond the inlet reports at first, whatever container the window sets.
    EXPECT_EQ(d->CCMSubstances1()->GetCalcMessageContainer(), &container);
    for (TCCMSubstances* point : {d->CCMSubstances2(), d->CCMSubstances3(), d->CCMSubstancesX()})
        EXPECT_EQ(point->GetCalcMessageContainer(), nullptr);

    // The number includes the inlet, so 2 adds point 2 and 3 adds point 3 as well. Going back to 1
    // takes the container away from both.
    d->SetNoOfOps(2);
    EXPECT_EQ(d->CCMSubstances2()->GetCalcMessageContainer(), &container);
    EXPECT_EQ(d->CCMSubstances3()->GetCalcMessageContainer(), nullptr);
    d->SetNoOfOps(3);
    EXPECT_EQ(d->CCMSubstances3()->GetCalcMessageContainer(), &container);
    d->SetNoOfOps(1);
    EXPECT_EQ(d->CCMSubstances2()->GetCalcMessageContainer(), nullptr);
    EXPECT_EQ(d->CCMSubstances3()->GetCalcMessageContainer(), nullptr);

    // The same value again opens no bracket.
    const int brackets = d->Brackets;
    d->SetNoOfOps(1);
    d->SetOpXEnabled(false);
    EXPECT_EQ(d->Brackets, brackets);
    d->SetNoOfOps(2);
    EXPECT_GT(d->Brackets, brackets);
    // Every bracket opened by the change has been closed again; a counter left above zero would
    // mean an update still pending.
    EXPECT_EQ(d->OwnUpdateCounter(), 0);

    // Point X has its own switch and is independent of the number of points, which stands at 2 at
    // this moment.
    d->SetOpXEnabled(true);
    EXPECT_EQ(d->CCMSubstancesX()->GetCalcMessageContainer(), &container);
    const int afterX = d->Brackets;
    d->SetOpXEnabled(true);
    EXPECT_EQ(d->Brackets, afterX);
    d->SetOpXEnabled(false);
    EXPECT_EQ(d->CCMSubstancesX()->GetCalcMessageContainer(), nullptr);
}

TEST_F(MediumDocumentBaseTest, OnlyCountedPointsPostTheirMessages) {
    auto d = Open<TThreePointTestDocument>();
    TMCM3Substances* m = d->Main();
    // A gas without its critical data: every step module misses them.
    m->FluidName()->SetText(QStringLiteral("Luftgemisch"));
    m->Phase()->SetSwitchStatus(phGas);
    m->GasMedium()->SetSwitchStatus(gmGasOp);
    // Tc and Pc are left out on purpose. Every point gets this same incomplete medium, so each one
    // has a reason to complain.
    m->M()->SetValue(28.96L);
    for (TCalcParameter* p : std::vector<TCalcParameter*>{m->P1(), m->P1Ap2(), m->P1Ap3()})
        p->SetValue(5);
    // Points 2 and 3 are filled exactly like the inlet; if one stays silent, that is due to the
    // number of points and not to its inputs.
    for (TCalcParameter* p : std::vector<TCalcParameter*>{m->T1(), m->T1Ap2(), m->T1Ap3()})
        p->SetValue(20);
    // Tells the points apart by the step module that posted a message, since they all share one
    // container.
    const auto count = [&](TCCMSubstances* Point) {
        int n = 0;
        for (int32_t i = 0; i < container.GetMessageCount(); ++i)
            if (container.GetMessageItem(i)->GetCalcModule() == Point->CMSubstancesX()) ++n;
        return n;
    };
    d->SetNoOfOps(1);
    d->Calculate();
    // Proves that the missing data really do produce messages; without that the zeros for points 2
    // and 3 would say nothing.
    ASSERT_GT(count(d->CCMSubstances1()), 0);
    EXPECT_EQ(count(d->CCMSubstances2()), 0);
    EXPECT_EQ(count(d->CCMSubstances3()), 0);
    d->SetNoOfOps(2);
    d->Calculate();
    EXPECT_GT(count(d->CCMSubstances2()), 0);
    EXPECT_EQ(count(d->CCMSubstances3()), 0);
    // Back to one point: point 2's messages go with its container.
    d->SetNoOfOps(1);
    // No calculation runs in between: lowering the number is itself enough to clear the messages
    // of point 2.
    EXPECT_EQ(count(d->CCMSubstances2()), 0);
}

TEST_F(MediumDocumentBaseTest, KappaOfAFurtherPointWarnsOnThatItemAlone) {
    auto d = Open<TThreePointTestDocument>();
    TMCM3Substances* m = d->Main();
    SetIdealGas(m);
    // Three cases side by side: the inlet's value lies inside the bounds, that of point 3 outside,
    // and point 2 is given none.
    m->Kappa1()->SetValue(1.4L);
    m->Kappa1Ap3()->SetValue(2.5L);
    d->Calculate();
    // The number of points was never raised, so the step module of point 3 has no container. The
    // warning still appears, which shows that this check does not depend on that number.
    EXPECT_EQ(Messages(119, m->Kappa1Ap3()).size(), 1u);
    EXPECT_TRUE(Messages(119, m->Kappa1()).empty());
    EXPECT_TRUE(Messages(119, m->Kappa1Ap2()).empty());

    // A liquid has no isentropic exponent to check.
    m->Phase()->SetSwitchStatus(phLiquid);
    d->Calculate();
    EXPECT_TRUE(Messages(119, m->Kappa1Ap3()).empty());
    // For a liquid the item of point 3 comes into the reduced view, although with a gas it stays
    // in the full one.
    EXPECT_EQ(m->Pv1Ap3()->GetDetailLevel(), dlLow);
}

TEST_F(MediumDocumentBaseTest, PointRulesFollowThePhaseAndTheGasMedium) {
    auto d = Open<TThreePointTestDocument>();
    TMCM3Substances* m = d->Main();
    // With gmGas the points show Z1 and hide Rho1; after the change to gmGasOp below, the two
    // change places.
    m->Phase()->SetSwitchStatus(phGas);
    m->GasMedium()->SetSwitchStatus(gmGas);
    d->Calculate();
    for (TCalcItem* item :
         std::vector<TCalcItem*>{m->Z1Ap2(), m->Z1Ap3(), m->Z1ApX(), m->Kappa1ApX()})
        EXPECT_EQ(item->GetDetailLevel(), dlLow) << item->Name().toStdString();
    for (TCalcItem* item : std::vector<TCalcItem*>{m->Rho1Ap2(), m->Pv1Ap3(), m->Pl1ApX()})
        EXPECT_EQ(item->GetDetailLevel(), dlHigh) << item->Name().toStdString();

    m->GasMedium()->SetSwitchStatus(gmGasOp);
    d->Calculate();
    EXPECT_EQ(m->Rho1Ap2()->GetDetailLevel(), dlLow);
    EXPECT_EQ(m->Z1Ap2()->GetDetailLevel(), dlHigh);

    // An engine medium shows the densities whatever the gas medium and checks
    // no bounds (the module alone: in a document the step module names the type).
    TCalcMessageContainer own;
    // A container of its own, so that the count of zero at the end speaks for this module alone.
    // It is declared before the module and therefore outlives it.
    own.SetActive(true);
    TMCM3Substances alone;
    alone.SetCalcMessages(&own);
    alone.SetActive(true);
    alone.Phase()->SetSwitchStatus(phGas);
    alone.GasMedium()->SetSwitchStatus(gmGas);
    alone.SubstanceType()->SetSwitchStatus(stGERG);
    // 2.5 lies outside the permitted 1 to 2 and would warn on the own-data path; for stGERG the
    // container must stay empty.
    alone.Kappa1Ap3()->SetValue(2.5L);
    alone.Calculate();
    EXPECT_EQ(alone.Rho1Ap3()->GetDetailLevel(), dlLow);
    EXPECT_EQ(alone.Kappa1Ap2()->GetDetailLevel(), dlLow);
    EXPECT_EQ(alone.Pv1ApX()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(own.GetMessageCount(), 0);
    // With the phase changed to liquid, the engine medium brings Pl1 of the further points into
    // the reduced view as well.
    alone.Phase()->SetSwitchStatus(phLiquid);
    alone.Calculate();
    EXPECT_EQ(alone.Pl1Ap2()->GetDetailLevel(), dlLow);
}

TEST_F(MediumDocumentBaseTest, PointSwitchesEnableTheirPointsItems) {
    auto d = Open<TThreePointTestDocument>();
    TMCM3Substances* m = d->Main();
    EXPECT_FALSE(m->Use2ndOp()->GetChecked());
    // At first the items of the further points are disabled, matching the switch that is off.
    EXPECT_FALSE(m->T1Ap2()->GetEnabled());
    EXPECT_FALSE(m->xConcAp3()->GetEnabled());
    // Takes effect at once, without a calculation, and for point 2 alone: the items of point 3
    // stay disabled.
    m->Use2ndOp()->SetChecked(true);
    EXPECT_TRUE(m->T1Ap2()->GetEnabled());
    EXPECT_TRUE(m->CalculatedPhaseAp2()->GetEnabled());
    EXPECT_FALSE(m->T1Ap3()->GetEnabled());
    // The specific volumes depend on no switch.
    EXPECT_TRUE(m->V1Ap3()->GetEnabled());
    m->UseXthOp()->SetChecked(true);
    EXPECT_TRUE(m->P1ApX()->GetEnabled());

    // A new document switches the further points off again.
    m->GasMedium()->SetSwitchStatus(gmGasMoistOp);
    // Two switches are on and the gas medium has been moved to gmGasMoistOp, so the reset has real
    // changes to undo.
    d->Storno();
    EXPECT_FALSE(m->Use2ndOp()->GetChecked());
    EXPECT_FALSE(m->UseXthOp()->GetChecked());
    EXPECT_EQ(m->GasMedium()->GetSwitchStatus(), gmGas);
    // Not altered in this test, so this confirms the starting value; the gas medium above it is
    // the one that had to be brought back.
    EXPECT_EQ(m->ViscosityType()->GetSwitchStatus(), vtDynamic);
}
