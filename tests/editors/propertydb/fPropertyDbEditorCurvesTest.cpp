// The property curves of the substance editor: their texts, the lists of
// entered and free curves with the buttons they allow, the curve bars of
// the detailed view, new, edited and deleted curves through the regression
// window and its close check, and the curves written with the substance.
#include "tests/editors/propertydb/PropertyDbEditorFixture.h"

#include "base/declarations/MathUtil.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"

#include <QAction>
#include <QComboBox>

namespace {

// Keeps the order of the box, so comparing the result with a list checks the sequence as well as
// the content.
QStringList Texts(const QComboBox* Combo) {
    QStringList texts;
    for (int i = 0; i < Combo->count(); ++i)
        texts << Combo->itemText(i);
    return texts;
}

// A field of the curve record of a substance's property; invalid without one.
QVariant Curve(int Substance, int Property, const char* Field) {
    // Cloned cursors share the records but have a position of their own, so the search does not
    // move the tables the editor is working on.
    TClientDataSet cross, curve;
    cross.CloneCursor(CDSSubstances::CDSSubstance()->PROCross, true);
    curve.CloneCursor(CDSSubstances::CDSSubstance()->PROCurve, true);
    // The cross table leads from substance and property to a CurveId, and the curve table is then
    // searched for that id. The first matching cross record decides. A missing link, a missing
    // curve record and an empty field all come back as an invalid QVariant, so a test that must
    // tell them apart has to ask for CurveId first.
    for (cross.First(); !cross.Eof(); cross.Next())
        if (cross.FieldByName(QStringLiteral("SubstancesId"))->AsInteger() == Substance &&
            cross.FieldByName(QStringLiteral("PropertyId"))->AsInteger() == Property)
            return curve.Locate(QStringLiteral("CurveId"),
                                cross.FieldByName(QStringLiteral("CurveId"))->AsInteger())
                       ? curve.FieldByName(QLatin1String(Field))->Value()
                       : QVariant();
    return {};
}

} // namespace

TEST_F(PropertyDbEditorTest, CurveTextsAreCaptionAndShortCaptionAndTheListsFollowTheSubstance) {
    TProbe& f = Open();
    const std::pair<tePis, const char16_t*> texts[] = {
        {piRhoL, u"Betriebsdichte - \u03f1 = f(t)"},
        {piEtaL, u"Dynamische Viskositaet - \u03b7 = f(t)"},
        {piKappaG, u"Isentropenexponent - \u03f0\" = f(t)"},
        {piKappaL, u"Isentropenexponent - \u03f0' = f(t)"},
        {piSigmaL, u"Oberflaechenspannung - \u03c3 = f(t)"}};
    for (const auto& [pi, text] : texts)
        EXPECT_EQ(f.CurveText(pi), QString::fromUtf16(text)) << int(pi);
    // The liquid isentropic exponent has handlers but no bar.
    EXPECT_EQ(f.CurvePanels.size(), 12);
    EXPECT_EQ(f.CurvePanel(piKappaL), nullptr);

    // Entered and free curves add up to 13 for each substance shown here: 2 and 11 for Aniline, 0
    // and 13 for Xylene. A curve is in one of the two lists, never in both.
    Show(QStringLiteral("Aniline"));
    EXPECT_EQ(Texts(f.ComboBoxEnteredCurves),
              (QStringList{f.CurveText(piRhoL), f.CurveText(piKappaL)}));
    EXPECT_EQ(f.ComboBoxNewCurve->count(), 11);
    EXPECT_FALSE(Texts(f.ComboBoxNewCurve).contains(f.CurveText(piRhoL)));
    EXPECT_EQ(f.CurrentCurvePi(), int(piRhoL));
    // Showing a substance that has a current curve leaves its measured values pending, but that
    // alone gives no reason to save curves.
    EXPECT_TRUE(f.MeasuredValuesPending());
    EXPECT_FALSE(f.SaveCurvesNecessary());
    Show(QStringLiteral("Xylene"));
    EXPECT_EQ(f.ComboBoxEnteredCurves->count(), 0);
    EXPECT_EQ(f.ComboBoxNewCurve->count(), 13);
    EXPECT_EQ(f.CurrentCurvePi(), 0);
}

TEST_F(PropertyDbEditorTest, TheCurveButtonsFollowTheCurvesAndTheReadOnlyRules) {
    TProbe& f = Open();
    struct TCase {
        const char* Substance;
        bool Maker;
        // "Neu", "Loeschen", "Anzeigen", "Bearbeiten" of density and viscosity.
        std::array<bool, 4> Density, Viscosity;
    };
    const TCase cases[] = {
        {"Aniline", false, {false, true, true, true}, {true, false, false, false}},
        // Outside the maker mode water of the outside libraries is only shown.
        {"Water", false, {false, false, true, false}, {false, false, false, false}},
        {"Water", true, {false, true, true, true}, {true, false, false, false}},
        {"Sole", false, {false, false, false, false}, {false, false, false, false}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Substance) + (c.Maker ? " maker" : ""));
        // The mode is set before the substance is shown, so the buttons are read after both are in
        // place. Water appears twice to show that the mode alone changes its buttons.
        f.SetParKelvo(c.Maker);
        Show(QString::fromLatin1(c.Substance));
        for (auto [pi, expected] : {std::pair{piRhoL, c.Density}, std::pair{piEtaL, c.Viscosity}}) {
            const TFormPropertyDbEditor::TCurvePanel* p = f.CurvePanel(pi);
            // Ends the test on a missing bar, since the next lines go through the pointer. Such a
            // bar is possible: the liquid isentropic exponent has none.
            ASSERT_NE(p, nullptr);
            EXPECT_EQ((std::array<bool, 4>{p->New->isEnabled(), p->Delete->isEnabled(),
                                           p->Show->isEnabled(), p->Edit->isEnabled()}),
                      expected)
                << int(pi);
        }
    }
    // A solution shows no curve groups.
    EXPECT_TRUE(f.GroupCurvesLiq->Invisible());
    EXPECT_TRUE(f.GroupCurvesGas->Invisible());
    Show(QStringLiteral("Aniline"));
    EXPECT_FALSE(f.GroupCurvesLiq->Invisible());

    // The bars show only at the detailed level of their group.
    const auto shown = [&f](tePis Pi) { return !f.CurvePanel(Pi)->Bar->isHidden(); };
    // The lambda reads isHidden, the widget's own flag. isVisible would also depend on whether the
    // window around the bar is on the screen.
    EXPECT_FALSE(shown(piRhoL));
    EXPECT_FALSE(shown(piCpG));
    f.GroupCurvesLiq->SetDetailLevel(dlHigh);
    EXPECT_TRUE(shown(piRhoL));
    EXPECT_FALSE(shown(piCpG));
    // The two groups are set to opposite levels, which shows that neither level carries over to
    // the other group's bars.
    f.GroupCurvesGas->SetDetailLevel(dlHigh);
    f.GroupCurvesLiq->SetDetailLevel(dlLow);
    EXPECT_FALSE(shown(piRhoL));
    EXPECT_TRUE(shown(piCpG));
}

TEST_F(PropertyDbEditorTest, ANewCurveWithoutResultLeavesNothingAndATakenResultIsWritten) {
    TProbe& f = Open();
    Show(QStringLiteral("Aniline"));
    const QString viscosity = f.CurveText(piEtaL);
    // No Regression action is set yet, so the window opens and ends without a result. The count of
    // 1 proves that it did open; the new curve must then be back among the free ones, with its
    // check mark off and the substance unchanged.
    f.ToolButtonNewDynViskositaetClick();
    EXPECT_EQ(f.Regressions, 1);
    EXPECT_FALSE(Texts(f.ComboBoxEnteredCurves).contains(viscosity));
    EXPECT_TRUE(Texts(f.ComboBoxNewCurve).contains(viscosity));
    EXPECT_FALSE(f.DataChanged());
    EXPECT_FALSE(f.SCMSubstanceConstants1->GetMainCalcModuleProConst()->EtaLCurve()->GetChecked());

    // The arguments are k0, k1, the function type and the two range bounds. NA as the upper bound
    // stands for an open range, which is followed into the empty tMax below.
    f.Regression = PropertyDbTest::Fit(2.5, -0.01, rtPolynomial, 0, MathUtil::NA());
    f.ToolButtonNewDynViskositaetClick();
    EXPECT_EQ(Texts(f.ComboBoxEnteredCurves).last(), viscosity);
    EXPECT_TRUE(f.DataChanged());
    EXPECT_TRUE(f.SaveCurvesNecessary());
    EXPECT_TRUE(f.CurvePanel(piEtaL)->Edit->isEnabled());
    // A taken result lives in the window's calculation module at first. The curve table gets its
    // record only with ActionSaveDataExecute.
    EXPECT_FALSE(Curve(1, piEtaL, "CurveId").isValid());
    f.ActionSaveDataExecute();
    EXPECT_FALSE(f.DataChanged());
    EXPECT_DOUBLE_EQ(Curve(1, piEtaL, "K0").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(Curve(1, piEtaL, "K1").toDouble(), -0.01);
    EXPECT_EQ(Curve(1, piEtaL, "FunctionTypeId").toInt(), 1);
    // Coefficients the fit does not use are 0; an open range bound stays empty.
    EXPECT_EQ(Curve(1, piEtaL, "K5"), QVariant(0.0));
    EXPECT_DOUBLE_EQ(Curve(1, piEtaL, "tMin").toDouble(), 0.0);
    EXPECT_FALSE(Curve(1, piEtaL, "tMax").isValid());
    for (const char* unwritten : {"PolyLevel", "MeanError", "MaxError"})
        EXPECT_FALSE(Curve(1, piEtaL, unwritten).isValid()) << unwritten;
    // The other curves stay, the liquid isentropic exponent among them.
    EXPECT_DOUBLE_EQ(Curve(1, piKappaL, "K0").toDouble(), 1.1);
    EXPECT_DOUBLE_EQ(Curve(1, piRhoL, "K0").toDouble(), 900.0);
}

TEST_F(PropertyDbEditorTest, AStoredSplineIsEditedAsAPolynomialAndWrittenAsTheChosenType) {
    struct TCase {
        int Chosen;
        int Written;
    };
    // The rounds share one database, so each edit starts from what the round before has written:
    // the second opens type 2, the third type 1. Reordering the cases changes what they test.
    const TCase cases[] = {{rtSpline, 2}, {rtPolynomial, 1}, {rtSpline, 2}};
    TProbe& f = Open();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Chosen);
        Show(QStringLiteral("Aniline"));
        f.Regression = PropertyDbTest::Fit(880.0, -0.8, c.Chosen, 0, 90);
        f.ToolButtonEditBetriebsdichteClick();
        // A stored spline, as each of these is before the edit, opens as a polynomial.
        EXPECT_EQ(f.OpenedType, int(rtPolynomial));
        EXPECT_EQ(f.OpenedPoints, 2);
        f.ActionSaveDataExecute();
        EXPECT_EQ(Curve(1, piRhoL, "FunctionTypeId").toInt(), c.Written);
        EXPECT_DOUBLE_EQ(Curve(1, piRhoL, "K0").toDouble(), 880.0);
        // The fit supplies k0 and k1 only. A K2 of 0 shows that no higher coefficient of the
        // earlier curve survives the save.
        EXPECT_EQ(Curve(1, piRhoL, "K2"), QVariant(0.0));
    }
}

TEST_F(PropertyDbEditorTest, TheRegressionWindowsCloseCheckDiscardsAppliesOrStays) {
    TProbe& f = Open();
    Show(QStringLiteral("Aniline"));
    EXPECT_TRUE(f.MeasuredValuesPending());
    // Answers are the replies to the questions in their order, Applied says whether the fit
    // reaches the shown substance, and Questions is the exact number of messages expected.
    struct TCase {
        const char* Name;
        std::function<void(TFormMainRegression&)> Action;
        std::vector<TModalResult> Answers;
        bool Applied;
        int Questions;
    };
    // The last argument false makes the fit without taking it, so the window closes with an open
    // result and has to ask.
    const auto fitThenClose = PropertyDbTest::Fit(700.0, 1.0, rtPolynomial, 0, 80, false);
    const TCase cases[] = {
        {"unchanged", nullptr, {}, false, 0},
        {"empty coefficients",
         [](TFormMainRegression& W) {
             TSCMRegression* r = W.GetCurrentSCM();
             {
                 // The block ends the update scope before ActionSaveAndClose is triggered, so the
                 // command does not run while the coefficients are still being changed. With all
                 // ten of them NA there is nothing to take over: no question comes and the stored
                 // curve stays.
                 TModuleUpdateScope update(r, true);
                 for (int i = 0; i < 10; ++i)
                     r->k(i)->SetValue(MathUtil::NA());
             }
             W.ActionSaveAndClose->trigger();
         },
         {},
         false,
         0},
        {"yes", fitThenClose, {mrYes}, true, 1},
        {"no", fitThenClose, {mrNo}, false, 1},
        // Cancel keeps the window; closed again, No discards.
        {"cancel",
         [fitThenClose](TFormMainRegression& W) {
             // The first close is answered with Cancel and leaves the window open. The second
             // close asks again and gets No, hence two answers and two questions.
             fitThenClose(W);
             W.close();
         },
         {mrCancel, mrNo},
         false,
         2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The substance as stored ("Rueckgaengig").
        f.ActionUndoExecute();
        // Cleared after the undo, so that only messages of this round's edit are counted. The undo
        // itself is needed because the "yes" round leaves k0 at 700 in the window, while the next
        // round expects 900.
        Messages.clear();
        Answers = c.Answers;
        f.Regression = c.Action;
        f.ToolButtonEditBetriebsdichteClick();
        EXPECT_FALSE(f.MeasuredValuesPending());
        EXPECT_EQ(Messages.size(), c.Questions);
        if (c.Questions > 0) EXPECT_EQ(Messages.value(0), u"Aktuelle Berechnung schliessen. 'Betriebsdichte - \u03f1 = f(t)' uebernehmen?");
        // CurveIsEmpty speaks of the regression result, not of the substance: it is true after
        // "no", although the substance still has its curve with k0 at 900.
        EXPECT_EQ(f.CurveIsEmpty(), !c.Applied);
        EXPECT_EQ(f.DataChanged(), c.Applied);
        EXPECT_EQ(f.SaveCurvesNecessary(), c.Applied);
        const tPropertyFunctionDescription* d = f.SCMSubstanceConstants1->GetMainCalcModuleProConst()
                                                    ->Fluidname()
                                                    ->GetPropertyDescription()
                                                    ->GetPropertyFunctionDescription(piRhoL);
        EXPECT_DOUBLE_EQ(double(d->k0()), c.Applied ? 700.0 : 900.0);
    }
}

TEST_F(PropertyDbEditorTest, DeletingACurveAsksAndKeepsACurveRecordAnotherSubstanceUses) {
    TProbe& f = Open();
    Show(QStringLiteral("Aniline"));
    // Counted before the deletion. Aniline shares curve 10 with water, so its points must not go
    // and the total has to be the same at the end.
    const int points = Rows(DB()->PROCPoints);
    Answers = {mrNo};
    f.ToolButtonDeleteBetriebsdichteClick();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Soll die ausgewaehlte Funktion geloescht werden?")});
    EXPECT_TRUE(Texts(f.ComboBoxEnteredCurves).contains(f.CurveText(piRhoL)));
    EXPECT_FALSE(f.DataChanged());

    // The deletion first moves the curve to the free list and marks the substance as changed. The
    // link in the cross table disappears with the save.
    Answers = {mrYes};
    f.ToolButtonDeleteBetriebsdichteClick();
    EXPECT_TRUE(Texts(f.ComboBoxNewCurve).contains(f.CurveText(piRhoL)));
    EXPECT_EQ(Texts(f.ComboBoxEnteredCurves), QStringList{f.CurveText(piKappaL)});
    EXPECT_TRUE(f.DataChanged());
    EXPECT_TRUE(f.CurvePanel(piRhoL)->New->isEnabled());
    f.ActionSaveDataExecute();
    EXPECT_FALSE(Curve(1, piRhoL, "CurveId").isValid());
    // Water keeps the shared curve with its points.
    EXPECT_EQ(Curve(7, piRhoL, "CurveId").toInt(), 10);
    EXPECT_EQ(Rows(DB()->PROCPoints, QStringLiteral("CURVEID"), 10), 2);
    EXPECT_EQ(Rows(DB()->PROCPoints), points);
}

TEST_F(PropertyDbEditorTest, ACurveThatCannotBeWrittenIsReportedAndTheSubstanceStaysChanged) {
    TProbe& f = Open();
    Show(QStringLiteral("Aniline"));
    // The table refuses a curve whose first coefficient is 777.
    DB()->PROCurve->BeforePost = [](TDataSet& D) {
        // An exception thrown in BeforePost stops the post, so this one record is refused while
        // others pass. 777 is exact as a floating-point number, so comparing with == is reliable.
        if (D.FieldByName(QStringLiteral("K0"))->AsFloat() == 777.0)
            throw EDatabaseError(QStringLiteral("refused"));
    };
    f.Regression = PropertyDbTest::Fit(777.0, 0, rtPolynomial, 0, 50);
    f.ToolButtonEditIsotropenexponentLiqClick();
    // Two curves are changed so that the save meets one that fails and one that succeeds.
    f.Regression = PropertyDbTest::Fit(850.0, -1, rtPolynomial, 0, 60);
    f.ToolButtonEditBetriebsdichteClick();
    Messages.clear();
    f.ActionSaveDataExecute();
    // The hook is taken off before the checks, so it cannot refuse a later post on this table.
    DB()->PROCurve->BeforePost = nullptr;
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Fehler beim Speichern von Aniline:\r"
                                                   "Die Stoffkurven konnten nicht gespeichert werden.")});
    EXPECT_TRUE(f.DataChanged());
    // The refusal does not undo the other curve: the density with 850 is written. The substance
    // still counts as changed because the 777 is not in the table yet.
    EXPECT_DOUBLE_EQ(Curve(1, piRhoL, "K0").toDouble(), 850.0);
}
