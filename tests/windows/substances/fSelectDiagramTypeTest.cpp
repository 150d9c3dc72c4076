// "Diagrammwahl" of the substance property calculation: what a new and a
// described document start from, which properties are offered, the counts,
// edited iso lines, OK storing the choice in the document and computing
// the diagram, a document of another kind refused; and the dialog as a
// person sees it on a real X display (picture in the build's test
// artefacts).
#include "windows/substances/fSelectDiagramType.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/controls/YRKStdCtrlsComboBox.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/HorzUpDown.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/graphs/FShowGraphics.h"
#include "core/graphs/fIsoLines2.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/CustomMCMSubstances.h"
#include "modules/substances/SCMsubstances.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVariant>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

using MathUtil::IsAvail;
using WindowOnScreenChecks::ClippedBy;
using WindowOnScreenChecks::WaitFor;

namespace {

// Appends one record and posts it once its listed fields are filled. QVariant lets one list mix
// numbers and texts, and a field that is not listed is not touched here.
void Add(TClientDataSet* Table, std::initializer_list<std::pair<const char*, QVariant>> Values) {
    Table->Append();
    for (const auto& [name, value] : Values)
        Table->FieldByName(QString::fromLatin1(name))->SetValue(value);
    Table->Post();
}

// A liquid of the database with curves of constant value from −50 °C to 200 °C.
void AddTestLiquid() {
    // The number 7 ties the records together: the name and base data carry it directly, and each
    // cross record leads from it and a property to a curve. A changed id has to change in all of
    // these places.
    TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
    Add(db->PROName, {{"SubstanceNameId", 7},
                      {"SubstancesId", 7},
                      {"LanguageId", 2},
                      {"SubstanceName", "Testfluessigkeit"}});
    Add(db->PROBase,
        {{"SUBSTANCESID", 7}, {"FORMULA", "H2O"}, {"M", 18.015}, {"TC", 373.95}, {"PC", 220.64}});
    // Counts up so that each property gets a curve of its own: piRhoL takes 70, piEtaL 71 and piPv
    // 72. The cross record and the curve record of one pass must carry the same number, so the
    // increment stands after both.
    int curve = 70;
    for (const auto& [pi, value] : {std::pair{piRhoL, 1000.0}, {piEtaL, 1E-3}, {piPv, 0.02339}}) {
        Add(db->PROCross, {{"PropertyId", pi}, {"SubstancesId", 7}, {"CurveId", curve}});
        Add(db->PROCurve, {{"CurveId", curve},
                           {"FunctionTypeId", 1},
                           {"tmin", -50.0},
                           {"tmax", 200.0},
                           {"k0", value}});
        ++curve;
    }
    // Comes after the records are posted, so that the names list can take in the new liquid, which
    // SetUp then selects by its name.
    db->FillNamesList();
}

// The dialog with the iso-line editor answered by the test.
class TDialogProbe : public TfSelectDiagramType {
public:
    using TfSelectDiagramType::TfSelectDiagramType;
    // The answer the test wants from the editor, to be set before ActionEditIsoLinesExecute is
    // called. Entries past Count keep their initial zero.
    tIsoLines Lines{};
    int Count = 0;

protected:
    // Fills the editor as a person would and returns at once, so no modal dialog waits for input.
    // Accepted makes the calling code treat the lines as confirmed with OK.
    int ExecuteIsoLines(TFormIsoLines& Editor) override {
        Editor.SetNoOfIsoLines(Count);
        Editor.SetIsoLines(Lines);
        Editor.ReturnMeasuredValues();
        return QDialog::Accepted;
    }
};

// A document of another kind.
class TOtherDocument : public TSuperCalcModule {
public:
    // Builds just enough of a document to be linked to a calculation source. It is not a
    // TSCMsubstances, which is what the refusal test needs. The main module is named and set
    // before Init and AfterCreate run.
    TOtherDocument() {
        auto* main = new TMainCalcModule(this);
        main->setObjectName(QStringLiteral("MainModule"));
        SetMainCalcModule(main);
        Init();
        AfterCreate();
    }
};

} // namespace

// The liquid at 20 °C and 10 bar, its window's calculation source, a
// diagram window and the dialog prepared for them.
class DiagramTypeDialog : public ::testing::Test {
protected:
    // The order matters: the tables must exist before the liquid is added, and the liquid before
    // the document asks for it by name. The dialog comes last, because it reads its starting
    // choice from the finished document.
    void SetUp() override {
        CDSSubstances::Initialize();
        AddTestLiquid();
        Doc = std::make_unique<TSCMsubstances>();
        Doc->SetNoOptimization(true);
        // The document keeps using this container, so TearDown detaches it before the document is
        // destroyed.
        Doc->SetCalcMessages(&Container);
        Doc->SetActive(true);
        {
            // The braces end the update scope before StartEdit, so liquid, temperature and
            // pressure are entered as one group.
            TModuleUpdateScope update(Doc.get(), true);
            Doc->Fluidname()->SetText(QStringLiteral("Testfluessigkeit"));
            Doc->T1()->SetValue(20);
            Doc->P1()->SetValue(10);
        }
        // The items are in use, as the fields of the document's window use them.
        Doc->StartEdit();
        Source = std::make_unique<TCalcSource>();
        Source->SetLinkedCalcModule(Doc.get());
        Open();
    }
    // Undoes SetUp from the end: the dialog goes before the graph and the source it was given, the
    // source is unlinked before the document goes, and EndEdit answers StartEdit. The substance
    // tables are finalized last, after the document that draws on them.
    void TearDown() override {
        Dialog.reset();
        Graph.reset();
        Source->SetLinkedCalcModule(nullptr);
        Source.reset();
        Doc->EndEdit();
        Doc->SetActive(false);
        Doc->SetCalcMessages(nullptr);
        Doc.reset();
        CDSSubstances::Finalize();
    }
    // A new diagram command: a new window and a new dialog.
    void Open() {
        // The old dialog was given a plain pointer to the old graph. Assigning the new graph
        // destroys the old one, so the dialog has to be gone by then.
        Dialog.reset();
        Graph = std::make_unique<TFormShowGraphics>();
        Dialog = std::make_unique<TDialogProbe>();
        // With true the dialog works on the document itself, so MainSCM is Doc. With false it
        // works on a copy, as the copy test further down shows.
        Dialog->InitCalcSources(Source.get(), Graph.get(), true);
    }
    // A missing item gives an empty name, so a comparison fails with a readable message instead of
    // ending the run on a null pointer.
    QString Name(const TCalcItem* Item) const { return Item ? Item->Name() : QString(); }

    TCalcMessageContainer Container;
    std::unique_ptr<TSCMsubstances> Doc;
    std::unique_ptr<TCalcSource> Source;
    std::unique_ptr<TFormShowGraphics> Graph;
    std::unique_ptr<TDialogProbe> Dialog;
};

// Nothing has been stored in the document's graphics description by the test, so this pins down
// the defaults of the dialog and what it passes on to the graph.
TEST_F(DiagramTypeDialog, ANewDocumentPlotsTheDensityOverTemperatureAtConstantPressure) {
    EXPECT_EQ(Dialog->windowTitle(), u"Diagrammwahl");
    EXPECT_EQ(Name(Dialog->YCalcParameter()), u"Rho1");
    EXPECT_EQ(Dialog->MainSCM(), Doc.get());
    // The box shows the parameter's hint, not its name, so tests that choose an entry must set the
    // hint text.
    EXPECT_EQ(Dialog->YRKFormatTextComboBoxY->Text(), Doc->Rho1()->GetHint(ahAuto));
    // The radio buttons name the value held constant. Pressure checked therefore means P1 on the
    // iso axis and T1 on the x axis.
    EXPECT_TRUE(Dialog->RadioPressure->isChecked());
    EXPECT_EQ(Dialog->RadioPressure->text(), Doc->P1()->GetHint(ahAuto));
    EXPECT_EQ(Dialog->RadioTemperature->text(), Doc->T1()->GetHint(ahAuto));
    EXPECT_EQ(Dialog->XName(), u"T1");
    EXPECT_EQ(Dialog->ZName(), u"P1");
    EXPECT_EQ(Name(Graph->YCalcParameter()), u"Rho1");
    EXPECT_EQ(Name(Graph->XCalcParameter()), u"T1");
    EXPECT_EQ(Name(Graph->ZCalcParameter()), u"P1");
    EXPECT_TRUE(Graph->UseZAxis());
    EXPECT_FALSE(Graph->Automatic());
    EXPECT_EQ(Dialog->GroupBoxXRange->title(), Doc->T1()->GetCaption());
    EXPECT_EQ(Dialog->GroupBoxZRange->title(), Doc->P1()->GetCaption());
    // The range fields show the window's ranges.
    EXPECT_EQ(Dialog->CalcNumContainerMinX->CalcSource(), Graph->CalcSourceInputX());
    EXPECT_EQ(Dialog->CalcNumContainerMaxZ->CalcSource(), Graph->CalcSourceInputZ());
    EXPECT_EQ(Dialog->CalcNumContainerMinX->CalcItemName(), Graph->ContainerLowerX()->CalcItemName());
    EXPECT_EQ(Dialog->NumEditPoints->text().toInt(), Graph->MaxNoOfPoints());
    EXPECT_EQ(Dialog->NumEditCurves->text().toInt(), Graph->MaxNoOfCurves());
}

TEST_F(DiagramTypeDialog, ADescribedTemperatureIsoValuePutsPressureOnTheXAxis) {
    // The description has to be filled before Open, because the dialog reads it while it is being
    // prepared. The dialog that SetUp made has already started from the defaults.
    tGraphicsDescription* d = Doc->GraphicsDescription();
    d->SetZParameter(QStringLiteral("T1"));
    d->SetXParameter(QStringLiteral("P1"));
    d->SetYParameter(QStringLiteral("Eta1"));
    d->SetMinX(2);
    d->SetMaxX(30);
    d->SetMinZ(10);
    d->SetMaxZ(90);
    Open();
    // The stored iso parameter T1 decides the radio button. The ranges follow their axes: 2 to 30
    // is the pressure on x, and 10 to 90 the temperature of the iso lines.
    EXPECT_TRUE(Dialog->RadioTemperature->isChecked());
    EXPECT_EQ(Dialog->XName(), u"P1");
    EXPECT_EQ(Dialog->ZName(), u"T1");
    EXPECT_EQ(Name(Graph->XCalcParameter()), u"P1");
    EXPECT_EQ(Name(Graph->ZCalcParameter()), u"T1");
    EXPECT_EQ(Name(Dialog->YCalcParameter()), u"Eta1");
    EXPECT_NEAR(double(Graph->GetXmin()), 2, 1E-12);
    EXPECT_NEAR(double(Graph->GetXMax()), 30, 1E-12);
    EXPECT_NEAR(double(Graph->GetZmin()), 10, 1E-12);
    EXPECT_NEAR(double(Graph->GetZmax()), 90, 1E-12);
    // A stored name that is no parameter falls back to the density.
    d->SetYParameter(QStringLiteral("KeinParameter"));
    Open();
    EXPECT_EQ(Name(Dialog->YCalcParameter()), u"Rho1");
}

// Checks both directions: what is offered meets the conditions, and calculated results that miss
// one of them are absent. It does not demand that each suitable result is offered.
TEST_F(DiagramTypeDialog, OnlyCalculatedShownResultsWithAValueAreOffered) {
    const QStringList entries = Dialog->YEntries();
    ASSERT_FALSE(entries.isEmpty());
    QStringList offered;
    // Entries are display texts, so each is turned back into its parameter name before it is
    // looked up in the document.
    for (const QString& text : entries) offered << Dialog->ParameterOfEntry(text);
    EXPECT_TRUE(offered.contains(u"Rho1"));
    // Inputs are no results.
    for (const char* input : {"T1", "P1"}) EXPECT_FALSE(offered.contains(QLatin1String(input)));
    for (const QString& name : offered) {
        const TCalcParameter* p = Doc->CalcParameterByName(name);
        // Stops the test here if a name is unknown, since the checks below use the pointer.
        ASSERT_NE(p, nullptr) << name.toStdString();
        EXPECT_EQ(p->GetInputState(), isCalculated) << name.toStdString();
        EXPECT_EQ(p->GetValueState(), vsNormal) << name.toStdString();
        EXPECT_TRUE(p->GetDisplayState() == dsNormal || p->GetDisplayState() == dsReadOnly)
            << name.toStdString();
    }
    // A result without a valid value, or one that is hidden, is not offered.
    std::vector<QString> left;
    // Collects the calculated parameters that are hidden or have no normal value. Items that are
    // not parameters, and inputs, are skipped, as they say nothing about this rule.
    for (const TCalcItemEntry& entry : Doc->GetCalcItems()) {
        const auto* p = qobject_cast<const TCalcParameter*>(entry.Item);
        if (!p || p->GetInputState() != isCalculated) continue;
        const bool shown = p->GetDisplayState() == dsNormal || p->GetDisplayState() == dsReadOnly;
        if (!shown || p->GetValueState() != vsNormal) left.push_back(entry.Name);
    }
    // Without at least one such result the loop below would have nothing to check and would pass
    // unnoticed.
    EXPECT_FALSE(left.empty());
    for (const QString& name : left) EXPECT_FALSE(offered.contains(name)) << name.toStdString();
    // The list is sorted by its texts.
    QStringList sorted = entries;
    // The comparison ignores case, so the expected order has to be made the same way. A plain sort
    // would put capitals ahead of small letters.
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(entries, sorted);
}

TEST_F(DiagramTypeDialog, ChoosingAnEntryPlotsItsParameter) {
    const QString hint = Doc->Eta1()->GetHint(ahAuto);
    // Makes sure the entry exists first, so that a later failure points to the exit handler and
    // not to a missing entry.
    ASSERT_GE(Dialog->YRKFormatTextComboBoxY->findText(hint), 0);
    Dialog->YRKFormatTextComboBoxY->SetText(hint);
    // Setting the text alone is not the choice. The exit handler, called here directly, looks the
    // text up and passes the parameter to the graph.
    Dialog->YRKFormatTextComboBoxYExit();
    EXPECT_EQ(Dialog->YCalcParameter(), Doc->Eta1());
    EXPECT_EQ(Name(Graph->YCalcParameter()), u"Eta1");
    // The x and iso parameters stay.
    EXPECT_EQ(Name(Graph->XCalcParameter()), u"T1");
    EXPECT_EQ(Name(Graph->ZCalcParameter()), u"P1");
    // A text that is no entry changes nothing.
    Dialog->YRKFormatTextComboBoxY->SetText(QStringLiteral("gibt es nicht"));
    Dialog->YRKFormatTextComboBoxYExit();
    // The unknown text finds no parameter, so the last valid choice stays in place.
    EXPECT_EQ(Dialog->YCalcParameter(), Doc->Eta1());
}

TEST_F(DiagramTypeDialog, CountsAreKeptWithinTheirLimits) {
    // Points are held between 11 and 1000 and curves between 2 and 100: 5000 becomes 1000, and 3
    // becomes 11. Values inside the limits stay as typed, so 77 is not rounded to a step.
    const struct {
        QLineEdit* Edit;
        const char* Typed;
        int Kept;
    } cases[] = {{Dialog->NumEditPoints, "5000", 1000}, {Dialog->NumEditPoints, "3", 11},
                 {Dialog->NumEditPoints, "500", 500},   {Dialog->NumEditPoints, "77", 77},
                 {Dialog->NumEditCurves, "1", 2},       {Dialog->NumEditCurves, "200", 100},
                 {Dialog->NumEditCurves, "9", 9}};
    for (const auto& c : cases) {
        c.Edit->setText(QLatin1String(c.Typed));
        const bool points = c.Edit == Dialog->NumEditPoints;
        // Each edit has its own exit handler, which corrects the text and hands the count to the
        // graph. Both are compared below, because they could otherwise drift apart.
        points ? Dialog->NumEditPointsExit() : Dialog->NumEditCurvesExit();
        EXPECT_EQ(c.Edit->text().toInt(), c.Kept) << c.Typed;
        EXPECT_EQ(points ? Graph->MaxNoOfPoints() : Graph->MaxNoOfCurves(), c.Kept) << c.Typed;
    }
    // The up-downs stop at their limits too.
    for (int i = 0; i < 120; ++i) Dialog->UpDownPointsClick(true);
    EXPECT_EQ(Dialog->NumEditPoints->text().toInt(), 1000);
    for (int i = 0; i < 120; ++i) Dialog->UpDownCurvesClick(false);
    EXPECT_EQ(Dialog->NumEditCurves->text().toInt(), 2);
    // No exit handler is called for the curves here: their up-down passes the count to the graph
    // at once, unlike the one for the points.
    EXPECT_EQ(Graph->MaxNoOfCurves(), 2);
}

// One click adds ten, so 51 becomes 61 in the edit while the graph stays at 51. The graph follows
// when the exit handler runs.
TEST_F(DiagramTypeDialog, ThePointUpDownChangesOnlyTheEditUntilItIsLeft) {
    Dialog->NumEditPoints->setText(QStringLiteral("51"));
    Dialog->NumEditPointsExit();
    ASSERT_EQ(Graph->MaxNoOfPoints(), 51);
    Dialog->UpDownPointsClick(true);
    EXPECT_EQ(Dialog->NumEditPoints->text(), u"61");
    EXPECT_EQ(Graph->MaxNoOfPoints(), 51);
    Dialog->NumEditPointsExit();
    EXPECT_EQ(Graph->MaxNoOfPoints(), 61);
}

TEST_F(DiagramTypeDialog, SevenEditedIsoLinesSetTheIsoRangeAndTheCountUntilTheUpDownTurns) {
    Dialog->Count = 7;
    // The values are unevenly spaced on purpose of the checks below: equal steps from 2 to 35
    // would give 18.5 at index 3, so finding 8 there proves that the edited lines themselves were
    // taken.
    const double values[] = {2, 4, 5, 8, 12, 20, 35};
    for (int i = 0; i < 7; ++i) Dialog->Lines[size_t(i)] = values[i];
    // Runs the dialog's own action, which gets its answer from ExecuteIsoLines of the probe.
    Dialog->ActionEditIsoLinesExecute();
    EXPECT_EQ(Dialog->NumEditCurves->text(), u"7");
    EXPECT_EQ(Graph->MaxNoOfCurves(), 7);
    EXPECT_TRUE(Graph->UseIsoLines());
    // The iso range is taken from the edited lines: 2 is the first and 35 the last.
    EXPECT_NEAR(double(Graph->GetZmin()), 2, 1E-9);
    EXPECT_NEAR(double(Graph->GetZmax()), 35, 1E-9);
    EXPECT_EQ(double(Graph->IsoLines()[3]), 8);
    // Leaving the edit unchanged keeps them; turning the up-down drops them.
    Dialog->NumEditCurvesExit();
    EXPECT_TRUE(Graph->UseIsoLines());
    // The click makes eight curves of seven. The edited list no longer fits that count, so the
    // graph stops using it.
    Dialog->UpDownCurvesClick(true);
    EXPECT_FALSE(Graph->UseIsoLines());
    EXPECT_EQ(Graph->MaxNoOfCurves(), 8);
    EXPECT_EQ(Dialog->NumEditCurves->text(), u"8");
}

TEST_F(DiagramTypeDialog, OkStoresTheChoiceInTheDocumentAndTheNextCommandStartsFromIt) {
    Dialog->YRKFormatTextComboBoxY->SetText(Doc->Eta1()->GetHint(ahAuto));
    Dialog->YRKFormatTextComboBoxYExit();
    Dialog->RadioTemperature->setChecked(true);
    // The handler is called after the button is checked and swaps the axes. The ranges are set
    // after this, so that 5 to 50 belongs to pressure on x and 20 to 80 to temperature.
    Dialog->RadioGroupIsoValueClick();
    Graph->SetXmin(5);
    Graph->SetXMax(50);
    Graph->SetZmin(20);
    Graph->SetZmax(80);
    Dialog->ButtonOkClick();
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(Graph->Automatic());
    // The description is read from the document, not from the dialog, to show that OK has written
    // the choice back.
    const tGraphicsDescription* d = Doc->GraphicsDescription();
    EXPECT_EQ(d->YParameter(), u"Eta1");
    EXPECT_EQ(d->XParameter(), u"P1");
    EXPECT_EQ(d->ZParameter(), u"T1");
    EXPECT_NEAR(double(d->MinX()), 5, 1E-12);
    EXPECT_NEAR(double(d->MaxX()), 50, 1E-12);
    EXPECT_NEAR(double(d->MinZ()), 20, 1E-12);
    EXPECT_NEAR(double(d->MaxZ()), 80, 1E-12);
    // The diagram is computed.
    EXPECT_TRUE(WaitFor([this] { return Graph->ThreadFinished(); }));

    // Both the window and the dialog are new, so the values checked next can only have come
    // through the document.
    Open();
    EXPECT_EQ(Name(Dialog->YCalcParameter()), u"Eta1");
    EXPECT_TRUE(Dialog->RadioTemperature->isChecked());
    EXPECT_EQ(Name(Graph->XCalcParameter()), u"P1");
    EXPECT_NEAR(double(Graph->GetXmin()), 5, 1E-12);
    EXPECT_NEAR(double(Graph->GetXMax()), 50, 1E-12);
    EXPECT_NEAR(double(Graph->GetZmin()), 20, 1E-12);
    EXPECT_NEAR(double(Graph->GetZmax()), 80, 1E-12);
}

TEST_F(DiagramTypeDialog, ACopyLeavesTheDocumentAloneUntilOk) {
    // Repeats the steps of Open by hand, in the same order, because Open always passes true and a
    // copy needs false.
    Dialog.reset();
    Graph = std::make_unique<TFormShowGraphics>();
    Dialog = std::make_unique<TDialogProbe>();
    Dialog->InitCalcSources(Source.get(), Graph.get(), false);
    ASSERT_NE(Dialog->MainSCM(), nullptr);
    EXPECT_NE(Dialog->MainSCM(), Doc.get());
    // The dialog still knows the document it was copied from, which is where OK has to store the
    // choice.
    EXPECT_EQ(Dialog->MainSCMOriginal(), Doc.get());
    EXPECT_EQ(Name(Dialog->YCalcParameter()), u"Rho1");
    // A QPointer turns null when its object is destroyed, so it can be asked about the copy after
    // the dialog has gone.
    QPointer<TAncestorCalcModule> copy = Dialog->MainSCM();
    Dialog->ButtonOkClick();
    EXPECT_EQ(Doc->GraphicsDescription()->YParameter(), u"Rho1");
    // Waits for the computation to end before the dialog is destroyed, since the copy goes with
    // it.
    EXPECT_TRUE(WaitFor([this] { return Graph->ThreadFinished(); }));
    Dialog.reset();
    EXPECT_TRUE(copy.isNull());
}

TEST_F(DiagramTypeDialog, ADocumentOfAnotherKindIsRefused) {
    TOtherDocument other;
    TCalcSource source;
    source.SetLinkedCalcModule(&other);
    TFormShowGraphics graph;
    TDialogProbe dialog;
    // The refusal must come before the dialog takes the document over, so MainSCM is still null
    // afterwards.
    EXPECT_THROW(dialog.InitCalcSources(&source, &graph, true), EInvalidCast);
    EXPECT_EQ(dialog.MainSCM(), nullptr);
    TCalcSource empty;
    // A source without a linked document is refused with the same exception as one linked to the
    // wrong kind.
    EXPECT_THROW(dialog.InitCalcSources(&empty, &graph, true), EInvalidCast);
    source.SetLinkedCalcModule(nullptr);
}

TEST_F(DiagramTypeDialog, OnScreen) {
    FLUVON_RUN_ON_X_DISPLAY();
    Dialog->show();
    Dialog->activateWindow();
    ASSERT_TRUE(WaitFor([this] { return Dialog->isActiveWindow(); }));
    // The box may widen for its text: the layout follows from the event loop.
    auto* box = Dialog->YRKFormatTextComboBoxY;
    // The result of this wait is not used. If the layout does not settle in time, the checks that
    // follow fail and report the sizes.
    WaitFor([&] {
        return ClippedBy(box, Dialog.get()).isEmpty() &&
               box->width() >= box->fontMetrics().horizontalAdvance(box->Text()) + 20;
    });
    EXPECT_EQ(ClippedBy(Dialog->YRKFormatTextComboBoxY, Dialog.get()), QString());
    // The 20 pixels on top of the text leave room for the frame and the arrow of the box.
    EXPECT_GE(Dialog->YRKFormatTextComboBoxY->width(),
              Dialog->YRKFormatTextComboBoxY->fontMetrics().horizontalAdvance(
                  Dialog->YRKFormatTextComboBoxY->Text()) +
                  20);
    for (QRadioButton* radio : {Dialog->RadioPressure, Dialog->RadioTemperature}) {
        EXPECT_EQ(ClippedBy(radio, Dialog.get()), QString()) << radio->text().toStdString();
        EXPECT_GE(radio->width(), radio->sizeHint().width()) << radio->text().toStdString();
    }
    // Each group must show two fields, the lower and the upper bound of its axis.
    for (QGroupBox* group : {Dialog->GroupBoxXRange, Dialog->GroupBoxZRange})
        EXPECT_EQ(WindowOnScreenChecks::CheckFieldsInView(Dialog.get(), group,
                                                          group->objectName().toStdString()),
                  2);
    for (QLineEdit* edit : {Dialog->NumEditPoints, Dialog->NumEditCurves}) {
        EXPECT_EQ(ClippedBy(edit, Dialog.get()), QString());
        // 1000 is the largest count the dialog accepts. The edit for the curves is measured by it
        // too, although its own limit is 100.
        EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(QStringLiteral("1000")));
    }
    // The widgets have different types, so the list names QWidget* explicitly; a bare list in
    // braces would not compile.
    for (QWidget* w : std::initializer_list<QWidget*>{Dialog->ButtonEditIsoLines, Dialog->ButtonOk,
                                                       Dialog->ButtonCancel, Dialog->UpDownPoints,
                                                       Dialog->UpDownCurves})
        EXPECT_EQ(ClippedBy(w, Dialog.get()), QString()) << w->objectName().toStdString();
    // Typing reaches the range fields: the lower x bound takes 15 °C.
    TCalcNumContainer* minX = Dialog->CalcNumContainerMinX;
    TCalcNumEdit* edit = minX->CalcNumEdit();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    ASSERT_TRUE(WaitFor([edit] { return edit->hasFocus(); }));
    // Selecting the old text lets the typed digits replace it. Otherwise 15 would be added to the
    // number already there.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("15"));
    // Tab leaves the field, so the entry is finished the way a person would finish it.
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(WaitFor([this] { return std::abs(double(Graph->GetXmin()) - 15) < 1E-9; }))
        << double(Graph->GetXmin());
    // Taken at the end, so the picture shows the dialog with the typed lower bound.
    Dialog->grab().save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("substances-diagram-type.png")));
}
