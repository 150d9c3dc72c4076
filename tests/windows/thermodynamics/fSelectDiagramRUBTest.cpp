// "Diagrammwahl" on the fake library: the axis pairs of each plotted
// property, the counts within their limits, edited iso lines, and OK
// configuring the copy and the diagram window and remembered for next time.
#include "tests/windows/thermodynamics/ThermoWindowFixture.h"

#include "base/settings/uRegisterOptions.h"
#include "core/graphs/fIsoLines2.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// The dialog with the iso-line editor answered with seven values.
class TDialogProbe : public TfSelectDiagramTypeRUB {
public:
    using TfSelectDiagramTypeRUB::TfSelectDiagramTypeRUB;
    tIsoLines Lines{};

protected:
    // Replaces running the editor: the count and the values are put in, ReturnMeasuredValues hands
    // them on as the editor's result, and Accepted makes the caller take them.
    int ExecuteIsoLines(TFormIsoLines& Editor) override {
        Editor.SetNoOfIsoLines(7);
        Editor.SetIsoLines(Lines);
        Editor.ReturnMeasuredValues();
        return QDialog::Accepted;
    }
};

// Entries are looked up by the enum value in their item data, because their positions depend on
// what the engine can compute. The result is -1 when the kind is not offered.
int IndexOfKind(const QComboBox* Box, int Kind) {
    for (int i = 0; i < Box->count(); ++i)
        if (Box->itemData(i).toInt() == Kind) return i;
    return -1;
}

} // namespace

// Adds an initialised dialog and its diagram window to the thermodynamics window. The fluid is set
// before Init, which works on the window's CalcSource, and the dialog holds a plain pointer to
// Graph, so Graph is made first and destroyed last.
class DiagramDialog : public ThermoWindow {
protected:
    void SetUp() override {
        ThermoWindow::SetUp();
        Fluid(20, 10);
        Graph = std::make_unique<TFormShowGraphicsRUB>();
        Dialog = std::make_unique<TDialogProbe>();
        Dialog->Init(Window->CalcSource, Graph.get());
    }
    // Taken down in reverse order: the dialog before the graph it points to, and both before the
    // module window and the substance database.
    void TearDown() override {
        Dialog.reset();
        Graph.reset();
        ThermoWindow::TearDown();
    }
    void Choose(tRUBDiagram1 Main) {
        const int at = IndexOfKind(Dialog->ComboBoxMainDiagram, Main);
        ASSERT_GE(at, 0) << int(Main);
        Dialog->ComboBoxMainDiagram->setCurrentIndex(at);
        // Qt sends no change signal when the index stays the same, so the handler is called
        // directly and the choice takes effect in that case too.
        Dialog->ComboBoxMainDiagramChange();
    }
    // The main diagram has to be chosen first, since it decides which pairs are listed. A failed
    // ASSERT leaves only this helper, and the test itself goes on.
    void Choose(tRUBDiagram2 Pair) {
        const int at = IndexOfKind(Dialog->ComboBoxSubDiagram, Pair);
        ASSERT_GE(at, 0) << int(Pair);
        Dialog->ComboBoxSubDiagram->setCurrentIndex(at);
        Dialog->ComboBoxSubDiagramChange();
    }
    std::unique_ptr<TFormShowGraphicsRUB> Graph;
    std::unique_ptr<TDialogProbe> Dialog;
};

TEST_F(DiagramDialog, EachPlottedPropertyOffersItsAxisPairs) {
    const struct {
        tRUBDiagram1 Main;
        int Pairs;
    } cases[] = {{rd1P, 6}, {rd1T, 3}, {rd1H, 6},   {rd1cp, 4}, {rd1cv, 4},
                 {rd1w, 4}, {rd1z, 2}, {rd1eta, 2}, {rd1ny, 2}};
    // The fake library computes no conductivity: nine properties.
    ASSERT_EQ(Dialog->ComboBoxMainDiagram->count(), 9);
    EXPECT_LT(IndexOfKind(Dialog->ComboBoxMainDiagram, rd1lambda), 0);
    // PairsOf does not depend on the engine: conductivity has its two pairs there although the
    // dialog does not offer it.
    EXPECT_EQ(fSelectDiagramRUB::PairsOf(rd1lambda).size(), 2);
    for (const auto& c : cases) {
        Choose(c.Main);
        EXPECT_EQ(Dialog->ComboBoxSubDiagram->count(), c.Pairs) << int(c.Main);
        EXPECT_EQ(fSelectDiagramRUB::PairsOf(c.Main).size(), c.Pairs) << int(c.Main);
    }
    Choose(rd1z);
    for (tRUBDiagram2 pair : {rd2TP, rd2PT})
        EXPECT_GE(IndexOfKind(Dialog->ComboBoxSubDiagram, pair), 0);
}

TEST_F(DiagramDialog, AnEngineWithoutViscosityOffersNeitherViscosity) {
    // The fixture's dialog filled its lists in SetUp, before this change, so a fresh dialog is
    // initialised. Of the nine properties eta and ny drop out, which leaves seven.
    Fake->SetVisMode(0);
    TFormShowGraphicsRUB graph;
    TDialogProbe dialog;
    dialog.Init(Window->CalcSource, &graph);
    EXPECT_EQ(dialog.ComboBoxMainDiagram->count(), 7);
    EXPECT_LT(IndexOfKind(dialog.ComboBoxMainDiagram, rd1eta), 0);
    EXPECT_LT(IndexOfKind(dialog.ComboBoxMainDiagram, rd1ny), 0);
}

TEST_F(DiagramDialog, CountsAreKeptWithinTheirLimits) {
    // Points are held between 11 and 1000 and curves between 2 and 100: 5000 becomes 1000, 3
    // becomes 11, and 77 stays as typed.
    const struct {
        QLineEdit* Edit;
        const char* Typed;
        int Kept;
    } cases[] = {{Dialog->NumEditPoints, "5000", 1000}, {Dialog->NumEditPoints, "3", 11},
                 {Dialog->NumEditPoints, "77", 77},     {Dialog->NumEditCurves, "1", 2},
                 {Dialog->NumEditCurves, "500", 100},   {Dialog->NumEditCurves, "9", 9}};
    for (const auto& c : cases) {
        c.Edit->setText(QLatin1String(c.Typed));
        // setText moves no focus, so the exit handler is called by hand. It has to correct the
        // text in the field and pass the same number to the diagram window.
        if (c.Edit == Dialog->NumEditPoints)
            Dialog->NumEditPointsExit();
        else
            Dialog->NumEditCurvesExit();
        EXPECT_EQ(c.Edit->text().toInt(), c.Kept) << c.Typed;
        EXPECT_EQ(c.Edit == Dialog->NumEditPoints ? Graph->MaxNoOfPoints() : Graph->MaxNoOfCurves(),
                  c.Kept)
            << c.Typed;
    }
}

TEST_F(DiagramDialog, SevenEditedIsoLinesSetTheZRangeAndTheCount) {
    Choose(rd1H);
    Choose(rd2DT);
    Dialog->Lines.fill(std::numeric_limits<double>::infinity());
    const double values[] = {10, 20, 30, 45, 60, 80, 120};
    std::copy(std::begin(values), std::end(values), Dialog->Lines.begin());
    // The action reaches the probe's ExecuteIsoLines, which returns the seven values. The first
    // and last of them, 10 and 120, become the z range.
    Dialog->ActionEditIsoLinesExecute();
    EXPECT_EQ(Dialog->NumEditCurves->text(), QStringLiteral("7"));
    EXPECT_EQ(Graph->MaxNoOfCurves(), 7);
    EXPECT_NEAR(double(Graph->GetZmin()), 10, 1e-9);
    EXPECT_NEAR(double(Graph->GetZmax()), 120, 1e-9);
    EXPECT_TRUE(Graph->UseIsoLines());
    // The values are unevenly spaced on purpose of the check: seven even steps from 10 to 120
    // would put 65 at index 3, so 45 shows that the edited lines are kept.
    EXPECT_EQ(Graph->IsoLines()[3], 45);
}

TEST_F(DiagramDialog, OkConfiguresTheCopyAndTheWindowAndIsRememberedNextTime) {
    using namespace uRegisterOptions;
    Choose(rd1H);
    Choose(rd2DP);
    TSCMRUB* copy = Dialog->MainSCM();
    // Pressure is the first input (the iso lines), density the second (x).
    EXPECT_EQ(copy->Input1()->GetSwitchStatus(), inP);
    EXPECT_EQ(copy->InputParameter1(), copy->P());
    EXPECT_EQ(copy->InputParameter2(), copy->rhoParam());
    EXPECT_EQ(Graph->XParameterName(), copy->rhoParam()->Name());
    EXPECT_EQ(Graph->ZParameterName(), copy->P()->Name());
    // Only the texts are set and no exit handler is called, so OK itself has to read both counts.
    Dialog->NumEditPoints->setText(QStringLiteral("31"));
    Dialog->NumEditCurves->setText(QStringLiteral("4"));
    // The registry keeps list positions, not enum values, so the positions are noted before OK for
    // the comparisons below.
    const int main = Dialog->ComboBoxMainDiagram->currentIndex();
    const int sub = Dialog->ComboBoxSubDiagram->currentIndex();
    Dialog->ButtonOkClick();
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Graph->SubDiagram1(), rd1H);
    EXPECT_EQ(Graph->SubDiagram2(), rd2DP);
    EXPECT_EQ(GetStringFromRegistry(rkGraphics, ofNoOfPoints), QStringLiteral("31"));
    EXPECT_EQ(GetStringFromRegistry(rkGraphics, ofNoOfCurves), QStringLiteral("4"));
    EXPECT_EQ(GetStringFromRegistry(rkGraphics, ofMainDiagram), QString::number(main));
    EXPECT_EQ(GetStringFromRegistry(rkGraphics, ofSubDiagram), QString::number(sub));
    EXPECT_TRUE(Graph->ThreadFinished()) << "the diagram was computed";
    // The fake counts calls by function name: one call serves the whole diagram of H over density
    // and pressure.
    EXPECT_EQ(Fake->CallsOf("DIAGRAMHDP"), 1);

    // A new dialog with a new diagram window can know the choice only from the registry. SetUp of
    // the base fixture empties these four entries, so nothing from an earlier test is read here.
    TFormShowGraphicsRUB graph;
    TDialogProbe next;
    next.Init(Window->CalcSource, &graph);
    EXPECT_EQ(next.ComboBoxMainDiagram->currentIndex(), main);
    EXPECT_EQ(next.ComboBoxSubDiagram->currentIndex(), sub);
    // The kinds are compared as well, because a position stands for the same diagram only while
    // the lists are the same.
    EXPECT_EQ(next.MainDiagram(), rd1H);
    EXPECT_EQ(next.SubDiagram(), rd2DP);
    EXPECT_EQ(next.NumEditPoints->text(), QStringLiteral("31"));
    EXPECT_EQ(next.NumEditCurves->text(), QStringLiteral("4"));
}
