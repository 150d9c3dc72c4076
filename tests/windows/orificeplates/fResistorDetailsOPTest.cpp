// The resistor stage table of the restriction-orifice window: what it shows
// of the document's stages, which columns each kind of calculation lets the
// engineer edit, how edits go back into the document with the design limits
// applied, and the export and copy of the grid.
#include "windows/orificeplates/fResistorDetailsOP.h"

#include "base/controls/DBGridModel.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/throttling/MCMOrificePlates.h"
#include "modules/throttling/SCMOrificePlates.h"
#include "modules/throttling/SCMOrificePlatesTables.h"
#include "modules/throttling/uResistor.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A document whose stage edits are counted instead of recalculated, so
// that the records stay as the test set them.
class TStageDocument : public TSCMOrificePlates {
public:
    // Counts the calls to ReportResistorChange, so a test can tell whether an edit reached the
    // document: 0 means nothing was handed over.
    int Reports = 0;

protected:
    void ReportResistorChange() override { ++Reports; }
};

// Builds one stage whose fields the tests later trace. The raised size fnDNres is the minimum plus
// 15, so a minimum of 60 gives 75. The outlet vapour pressure is 0.5 bar for each stage, and the
// flow state is normal so that OK is not refused.
tAResistor Stage(Extended P1, Extended P2, Extended DN, Extended DNcalc) {
    tAResistor r;
    r.fp1 = P1;
    r.fp2 = P2;
    r.ft1 = 20;
    r.fkv = 12.34567L;
    r.fdRes = 8;
    r.fnBores = 30;
    r.fnDN = DN;
    r.fnDNcalc = DNcalc;
    r.fnDNres = DNcalc + 15;
    r.fpv2 = 0.5L;
    r.fla = 85;
    r.fFlowstate = fsNormal;
    return r;
}

// The table over a document with three stages (10 → 6 → 3 → 1 bar), nominal
// sizes 50, 80 and 100 against minima 40, 60 and 80.
class StageTable : public ::testing::Test {
protected:
    // The message hook goes in first, so that a box is recorded and answered by the test instead
    // of waiting for a person. The switches and stages are set before any table exists, because
    // Open reads them.
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            return Answer;
        });
        Doc = std::make_unique<TStageDocument>();
        M()->Phase()->SetSwitchStatus(phGas);
        M()->ResistorType()->SetSwitchStatus(rtSilencerIndirect);
        Doc->Identifier()->SetText(QStringLiteral("Abblase/Leitung 7"));
        M()->La()->SetResistorList(
            {Stage(10, 6, 50, 40), Stage(6, 3, 80, 60), Stage(3, 1, 100, 80)});
        Source = new TCalcSource(Doc.get());
        Source->SetLinkedCalcModule(Doc.get());
        Gas = new tDescriptionListViewGasOP(Doc.get());
        Gas->SetCalcSource(Source);
        Liquid = new tDescriptionListViewLiquidOP(Doc.get());
        Liquid->SetCalcSource(Source);
    }
    // The form goes first, while the document whose lists it was given still exists. The hook is
    // cleared because it captures this fixture, which is about to be destroyed.
    void TearDown() override {
        Form.reset();
        YRKComCtrls::SetMessageDlgHook({});
    }
    TMCMOrificePlates* M() const { return Doc->MCMOrificePlates1(); }

    // Opens the table as the window does, in the kind given.
    void Open(TEResistorCalcKind Kind, int32_t ValidOps = 1) {
        // The kind is set in the document as well as passed to InitResistors, so both start out
        // agreeing. Phase and resistor type must be set before this call, since the view is chosen
        // and configured from them. A second call replaces the earlier form.
        M()->ResistorCalcKind()->SetSwitchStatus(Kind);
        Form = std::make_unique<TFormResistorDetailsOP>();
        tDescriptionListViewResistor* view =
            M()->Phase()->GetSwitchStatus() == phLiquid
                ? static_cast<tDescriptionListViewResistor*>(Liquid)
                : static_cast<tDescriptionListViewResistor*>(Gas);
        view->SetResistorType(teResistorType(M()->ResistorType()->GetSwitchStatus()));
        // The form receives pointers to the document's own lists, so the document has to outlive
        // it. The stage count is taken from the list of operating point 0, so new stages need a
        // new Open.
        Form->InitResistors(Doc.get(), ValidOps, Kind, &Doc->GetResistorKvList(),
                            &Doc->GetResistorDList(), &Doc->GetResistorNList(),
                            &Doc->GetResistorP1List(), &Doc->GetResistorDNList(),
                            Doc->Identifier()->GetText(), view,
                            int32_t(Doc->GetResistorList(0)->size()), 0,
                            M()->Kv()->GetShortCaption());
    }
    TDBGridModel* Model() const { return qobject_cast<TDBGridModel*>(Form->cxGrid1->model()); }
    // Columns are looked up by field name, so the expectations do not depend on where a column
    // stands in the grid.
    QString Cell(int Row, const char* Field) const {
        return Model()->data(Model()->index(Row, Form->ColumnOfField(QLatin1String(Field))))
            .toString();
    }
    // A field without a column gives a negative index and counts as not editable. Row 0 stands for
    // the whole column, so the table must have at least one row.
    bool Editable(const char* Field) const {
        const int column = Form->ColumnOfField(QLatin1String(Field));
        return column >= 0 && (Model()->flags(Model()->index(0, column)) & Qt::ItemIsEditable);
    }
    // Collects the names in column order, so expected lists must follow that order too: F6 before
    // F15.
    QStringList EditableFields() const {
        QStringList fields;
        for (int c = 0; c < Model()->ColumnCount(); ++c)
            if (Model()->flags(Model()->index(0, c)) & Qt::ItemIsEditable)
                fields << Model()->ColumnFieldName(c);
        return fields;
    }
    // Types a value into a cell as the grid's editor hands it over.
    bool Type(int Row, const char* Field, const QString& Text) {
        // The result of setData tells whether the cell took the text, which lets a test check a
        // refused edit as well as an accepted one.
        return Model()->setData(Model()->index(Row, Form->ColumnOfField(QLatin1String(Field))),
                                Text, Qt::EditRole);
    }

    std::unique_ptr<TStageDocument> Doc;
    TCalcSource* Source = nullptr;
    tDescriptionListViewGasOP* Gas = nullptr;
    tDescriptionListViewLiquidOP* Liquid = nullptr;
    // Declared after the document, so that it is destroyed before it even without TearDown.
    std::unique_ptr<TFormResistorDetailsOP> Form;
    QStringList Messages;
    // Read at the moment a message appears, so a test must set it before the action that triggers
    // the question.
    TModalResult Answer = mrOk;
};

} // namespace

TEST_F(StageTable, FillsOneRowPerStageRoundedToFourDigits) {
    Open(rkDesignAuto);
    ASSERT_EQ(Form->dxBarComboMethod->count(), 3);
    EXPECT_EQ(Form->dxBarComboMethod->itemText(0), "Auslegung (Automatik)");
    EXPECT_EQ(Form->dxBarComboMethod->itemText(1), "Auslegung (Vorgabe der Druecke)");
    EXPECT_EQ(Form->dxBarComboMethod->itemText(2), "Nachrechnung (Vorgabe der Geometrie)");
    EXPECT_EQ(Form->dxBarComboMethod->currentIndex(), 0);
    EXPECT_EQ(Form->windowTitle(), "Widerstandsstrukturen");

    ASSERT_EQ(Model()->rowCount(), 3);
    EXPECT_EQ(Cell(0, "F0"), "1");
    EXPECT_EQ(Cell(2, "F0"), "3");
    // 12.34567 to four significant digits; the table starts unchanged.
    EXPECT_EQ(Form->ClientDataSet1->FieldByName(QStringLiteral("F4"))->AsFloat(), 12.35);
    EXPECT_EQ(Cell(1, "F6"), "80.0");
    EXPECT_FALSE(Form->HasChanges());

    // One valid operating point: no choice of the point.
    const auto spinShown = [this] {
        // A toolbar holds a plain widget through an action, so the spin box is found by way of the
        // widget of each action, and the action's visibility is what counts. Not finding it also
        // gives false; the check with two operating points rules that out.
        for (QAction* action : Form->ToolBar->actions())
            if (QWidget* w = Form->ToolBar->widgetForAction(action);
                w && w->isAncestorOf(Form->dxBarSpinEditOp))
                return action->isVisible();
        return false;
    };
    EXPECT_FALSE(spinShown());
    Open(rkDesignAuto, 2);
    EXPECT_TRUE(spinShown());
    EXPECT_EQ(Form->dxBarSpinEditOp->maximum(), 2);

    // The height fits the rows, the bars and 20 pixels, within two thirds of
    // the screen and not below the window's least height.
    const int limit = Form->screen()->geometry().height() / 3 * 2;
    // Three sizes cover the range: at 22 units a row plus one extra row, 3 stages need 88, 12 need
    // 286 and 60 need 1342 before scaling and bars. The limit divides first, so a screen height of
    // 1000 gives 333 * 2 = 666.
    for (const int stages : {3, 12, 60}) {
        // Each outlet equals the next inlet: stage 0 runs from 10 to 9.9, stage 1 from 9.9 to 9.8.
        // With 60 stages the last outlet is still 4.0, so no pressure drops to zero.
        std::vector<tAResistor> list;
        for (int i = 0; i < stages; ++i)
            list.push_back(Stage(10 - i * 0.1L, 9.9L - i * 0.1L, 50, 40));
        M()->La()->SetResistorList(list);
        Open(rkDesignAuto);
        const int wanted = YRKProcs::Scale(22) * (stages + 1) + Form->PanelBottom->height() +
                           Form->ToolBar->sizeHint().height() + YRKProcs::Scale(20);
        // The minimum height is applied last and therefore wins even over the two-thirds limit.
        EXPECT_EQ(Form->height(), std::max(Form->minimumHeight(), std::min(wanted, limit)))
            << stages << " stages";
    }
}

TEST_F(StageTable, EachKindEditsItsOwnColumns) {
    struct TCase {
        TEResistorCalcKind Kind;
        teResistorType Type;
        TEPhase Phase;
        QStringList Fields;
    };
    const TCase cases[] = {
        {rkDesignAuto, rtSilencerIndirect, phGas, {"F6"}},
        {rkDesignP1, rtSilencerIndirect, phGas, {"F3", "F6"}},
        {rkRecalc, rtSilencerIndirect, phGas, {"F5", "F6"}},
        // A direct silencer is recalculated by its number of bores.
        {rkRecalc, rtSilencerDirect, phGas, {"F6", "F15"}},
        {rkRecalc, rtSilencerDirect, phLiquid, {"F6", "F12"}},
    };
    for (const TCase& c : cases) {
        // Both switches come before Open, which picks the gas or liquid view from the phase and
        // passes the type on to it.
        M()->ResistorType()->SetSwitchStatus(c.Type);
        M()->Phase()->SetSwitchStatus(c.Phase);
        Open(c.Kind);
        const std::string label = QStringLiteral("kind %1 type %2 phase %3")
                                      .arg(int(c.Kind))
                                      .arg(int(c.Type))
                                      .arg(int(c.Phase))
                                      .toStdString();
        EXPECT_TRUE(Form->ActionEditResistors->isChecked()) << label;
        // Compares the full list, so a column that is editable by mistake fails the case just as a
        // missing one does.
        EXPECT_EQ(EditableFields(), c.Fields) << label;
        for (const QString& field : c.Fields)
            EXPECT_TRUE(Model()->ColumnBold(Form->ColumnOfField(field))) << label;
        EXPECT_FALSE(Model()->ColumnBold(Form->ColumnOfField(QStringLiteral("F4")))) << label;
        // Leaving the edit mode leaves nothing editable or bold.
        Form->CancelEdit();
        EXPECT_TRUE(EditableFields().isEmpty()) << label;
        EXPECT_FALSE(Model()->ColumnBold(Form->ColumnOfField(QStringLiteral("F6")))) << label;
    }
}

TEST_F(StageTable, PendingEditsAreOfferedBeforeThePointOrKindChanges) {
    Open(rkRecalc);
    // The decimal comma is accepted on input, while the cell shows the value with a point.
    ASSERT_TRUE(Type(0, "F5", QStringLiteral("9,5")));
    EXPECT_EQ(Cell(0, "F5"), "9.5");
    EXPECT_TRUE(Form->HasChanges());
    // No: the edit is dropped and the kind changes.
    Answer = mrNo;
    Form->dxBarComboMethod->setCurrentIndex(0);
    ASSERT_EQ(Messages, QStringList{"Wollen Sie die Aenderungen uebernehmen?"});
    EXPECT_FALSE(Form->HasChanges());
    EXPECT_EQ(M()->ResistorCalcKind()->GetSwitchStatus(), int(rkDesignAuto));
    EXPECT_EQ(Doc->Reports, 0);
    // A cell that is not editable takes nothing.
    EXPECT_FALSE(Type(0, "F4", QStringLiteral("1")));

    // Yes: the edit goes to the document first.
    Messages.clear();
    // Back to recalculation, because F5 is not editable in the automatic design that the previous
    // step selected. Nothing is pending at this point, so no question is raised.
    Form->dxBarComboMethod->setCurrentIndex(2);
    ASSERT_TRUE(Type(1, "F5", QStringLiteral("7")));
    Answer = mrYes;
    Form->dxBarSpinEditOp->setValue(1);
    // A spin box sends no change signal when it is set to the value it already has, so the handler
    // is called directly. The question is still expected just once.
    Form->dxBarSpinEditOpChange();
    ASSERT_EQ(Messages, QStringList{"Wollen Sie die Aenderungen uebernehmen?"});
    // The list comes back with an entry for each of the three stages, not just the edited one;
    // index 1 is the stage that was typed into.
    ASSERT_EQ(Doc->GetResistorDList().size(), 3u);
    EXPECT_EQ(Doc->GetResistorDList()[1], 7);
    EXPECT_GE(Doc->Reports, 1);
}

TEST_F(StageTable, OkWithoutEditsChangesNothing) {
    Open(rkRecalc);
    Form->ButtonOKClick();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Form->result(), QDialog::Accepted);
    EXPECT_EQ(Doc->Reports, 0);
    EXPECT_EQ((*Doc->GetResistorList(0))[0].fnDN, 50);
}

TEST_F(StageTable, NominalSizesBelowTheDesignMinimumAreRaised) {
    const QString raised = QStringLiteral(
        "Die Nennweite des Widerstands wurde auf die konstruktionsbedingte Mindestnennweite "
        "angehoben.");
    Open(rkDesignAuto);
    // Equal to the minimum divided by 1.07 is accepted; below is raised to
    // the resistor's own size.
    ASSERT_TRUE(Type(0, "F6", QString::number(40 / 1.07, 'g', 17)));
    // The limit here is 60 / 1.07, about 56.07, so 50 is too small and becomes the stage's fnDNres
    // of 60 + 15 = 75.
    ASSERT_TRUE(Type(1, "F6", QStringLiteral("50")));
    Form->ButtonOKClick();
    EXPECT_EQ(Messages, QStringList{raised});
    EXPECT_NE(Form->result(), QDialog::Accepted) << "the table stays open";
    const std::vector<tAResistor>& stages = *Doc->GetResistorList(0);
    EXPECT_NEAR(double(stages[0].fnDN), 40 / 1.07, 1e-9);
    EXPECT_EQ(stages[1].fnDN, 75);
    EXPECT_EQ(stages[2].fnDN, 100);
    EXPECT_EQ(Cell(1, "F6"), "75.0");

    // A size on file below its minimum is raised by OK alone.
    Messages.clear();
    // 30 lies below 40 / 1.07, so the first stage becomes 40 + 15 = 55 although no cell is edited.
    // The second stage, 80 against 60, stays as it is.
    M()->La()->SetResistorList({Stage(10, 6, 30, 40), Stage(6, 1, 80, 60)});
    Open(rkDesignAuto);
    Form->ButtonOKClick();
    EXPECT_EQ(Messages, QStringList{raised});
    EXPECT_EQ((*Doc->GetResistorList(0))[0].fnDN, 55);
}

TEST_F(StageTable, DesignByPressuresKeepsOutletsAboveTheVapourPressure) {
    Open(rkDesignP1);
    // Stage 2 leaves at 0.3 bar, below its vapour pressure of 0.5 bar; the
    // last stage may.
    ASSERT_TRUE(Type(1, "F3", QStringLiteral("0.3")));
    ASSERT_TRUE(Type(2, "F3", QStringLiteral("0.2")));
    Form->ButtonOKClick();
    // A single message shows that the last stage passed, although its 0.2 bar is also below 0.5
    // bar.
    EXPECT_EQ(Messages,
              QStringList{"Der Nachdruck des 2. Widerstands wurde auf den Siededruck angehoben."});
    EXPECT_NE(Form->result(), QDialog::Accepted);
    const std::vector<Extended>& inlets = Doc->GetResistorP1List();
    // Three stages give four pressures: the inlet of each stage and then the outlet of the last.
    // The outlet typed for stage 2 is therefore entry 2, raised to 0.5 * 1.005 = 0.5025, and that
    // of stage 3 is entry 3.
    ASSERT_EQ(inlets.size(), 4u);
    EXPECT_EQ(inlets[0], 10);
    EXPECT_EQ(inlets[1], 6);
    EXPECT_NEAR(double(inlets[2]), 0.5025, 1e-12);
    EXPECT_NEAR(double(inlets[3]), 0.2, 1e-12);
}

TEST_F(StageTable, TwoPhaseFlowIsRefusedOutsideTheDesignByPressures) {
    // One flashing stage between two normal ones is enough for the whole calculation to be
    // refused.
    tAResistor flashing = Stage(6, 3, 80, 60);
    flashing.fFlowstate = fsFlashing;
    M()->La()->SetResistorList({Stage(10, 6, 50, 40), flashing, Stage(3, 1, 100, 80)});
    Open(rkRecalc);
    Form->ButtonOKClick();
    EXPECT_EQ(Messages, QStringList{"Die Widerstandsberechnung fuer zweiphasige Stroemung wird "
                                    "nicht unterstuetzt."});
    EXPECT_NE(Form->result(), QDialog::Accepted);
}

namespace {

// The save dialog answers with a file of the test's choice.
class TSavingTable : public TFormResistorDetailsOP {
public:
    QString Chosen;
    QString Proposed;

protected:
    // Stands in for running the dialog. The proposed name must be read before selectFile replaces
    // the selection. An empty choice acts as a cancelled dialog.
    int ExecuteSaveDialog(QFileDialog& Dialog) override {
        Proposed = Dialog.selectedFiles().value(0);
        Dialog.selectFile(Chosen);
        return Chosen.isEmpty() ? QDialog::Rejected : QDialog::Accepted;
    }
};

} // namespace

TEST_F(StageTable, SavesByExtensionAndCopiesEveryRow) {
    // Opening the ordinary table first sets the kind and gives the gas view its resistor type; the
    // saving table below is then set up by hand with that same view.
    Open(rkDesignAuto);
    TSavingTable table;
    table.InitResistors(Doc.get(), 1, rkDesignAuto, &Doc->GetResistorKvList(),
                        &Doc->GetResistorDList(), &Doc->GetResistorNList(),
                        &Doc->GetResistorP1List(), &Doc->GetResistorDNList(),
                        Doc->Identifier()->GetText(), Gas, 3, 0, QStringLiteral("Kv"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct TCase {
        const char* Chosen;
        const char* Written;
    };
    // The written name differs from the chosen one for xls, which is saved with the extension
    // xlsx.
    for (const TCase& c : {TCase{"stages.htm", "stages.htm"}, TCase{"stages.txt", "stages.txt"},
                           TCase{"stages.xml", "stages.xml"}, TCase{"stages.xls", "stages.xlsx"}}) {
        table.Chosen = dir.filePath(QLatin1String(c.Chosen));
        table.ActionSaveExecute();
        EXPECT_TRUE(QFile::exists(dir.filePath(QLatin1String(c.Written)))) << c.Chosen;
    }
    // The identifier, made a file name, is proposed.
    EXPECT_EQ(QFileInfo(table.Proposed).completeBaseName(), "Abblase_Leitung 7");
    QFile text(dir.filePath(QStringLiteral("stages.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(text.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // One heading line and three stages; the line at index 1 is therefore the first stage.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1\t")));

    table.ActionClipboardExecute();
    // The copy must match the text export line by line, headings included. Empty parts are skipped
    // on both sides, so a final line break makes no difference.
    EXPECT_EQ(QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts), lines);
}
