// The stage table of the control-valve windows and its value dialog: the
// kinds of resistor calculation it offers, how edits of a point go back into
// the control-valve document with the design limits applied, that a cell
// which is no number changes nothing, and which list the value dialog
// opens the table with.
#include "windows/controlvalves/fResistorDetailsCV.h"
#include "windows/controlvalves/DResistors.h"

#include "base/controls/DBGridModel.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/controlvalves/ControlValvesLibrary.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/SCMControlValvesTables.h"
#include "modules/throttling/uResistor.h"
#include "tests/XvfbDisplay.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// A document whose stage edits are counted instead of recalculated, so that
// the records stay as the test set them.
class TStageDocument : public TSCM3ControlValves {
public:
    int Reports = 0;

protected:
    void ReportResistorChange() override { ++Reports; }
};

tAResistor Stage(Extended P1, Extended P2, Extended DN, Extended DNcalc) {
    tAResistor r;
    r.fp1 = P1;
    r.fp2 = P2;
    r.ft1 = 20;
    r.fkv = 12.5L;
    r.fdRes = 8;
    r.fnBores = 30;
    r.fnDN = DN;
    r.fnDNcalc = DNcalc;
    r.fnDNres = DNcalc + 15;
    r.fdn10 = DNcalc + 5;
    r.fpv2 = 0.5L;
    r.fla = 85;
    r.fFlowstate = fsNormal;
    return r;
}

const std::vector<Extended> cUntouched{99};

// A gas through a valve and three indirect silencer stages (10 → 6 → 3 →
// 1 bar), nominal sizes 50, 80 and 100 against minima 40, 60 and 80.
class CVStageTable : public ::testing::Test {
protected:
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            return mrOk;
        });
        ControlValvesLibrary::Initialize();
        Doc = std::make_unique<TStageDocument>();
        Doc->Phase()->SetSwitchStatus(phGas);
        Doc->GetResistorType()->SetSwitchStatus(rtSilencerIndirect);
        Doc->Identifier()->SetText(QStringLiteral("PV 4711"));
        Doc->GetLARes()->SetResistorList(
            {Stage(10, 6, 50, 40), Stage(6, 3, 80, 60), Stage(3, 1, 100, 80)});
        *Doc->ResistorKvList() = cUntouched;
        *Doc->ResistorP1List() = cUntouched;
        *Doc->ResistorDNList() = cUntouched;
        Source = new TCalcSource(Doc.get());
        Source->SetLinkedCalcModule(Doc.get());
        Gas = new tDescriptionListViewGasCV(Doc.get());
        Gas->SetCalcSource(Source);
    }
    void TearDown() override {
        Form.reset();
        YRKComCtrls::SetMessageDlgHook({});
    }

    // Opens point 1 as the windows do, in the kind given.
    void Open(TEResistorCalcKind Kind) {
        Doc->GetResistorCalcKind()->SetSwitchStatus(Kind);
        Form = std::make_unique<TFormResistorDetailsCV>();
        Gas->SetResistorType(teResistorType(Doc->GetResistorType()->GetSwitchStatus()));
        Form->InitFromDocument(Doc.get(), Gas);
    }
    TDBGridModel* Model() const { return qobject_cast<TDBGridModel*>(Form->cxGrid1->model()); }
    bool Type(int Row, const char* Field, const QString& Text) {
        return Model()->setData(Model()->index(Row, Form->ColumnOfField(QLatin1String(Field))),
                                Text, Qt::EditRole);
    }
    const std::vector<Extended>& KvList() const { return *Doc->ResistorKvList(); }
    const std::vector<Extended>& P1List() const { return *Doc->ResistorP1List(); }
    const std::vector<Extended>& DNList() const { return *Doc->ResistorDNList(); }

    std::unique_ptr<TStageDocument> Doc;
    TCalcSource* Source = nullptr;
    tDescriptionListViewGasCV* Gas = nullptr;
    std::unique_ptr<TFormResistorDetailsCV> Form;
    QStringList Messages;
};

const QString cSizeRaised = QStringLiteral(
    "Die Nennweite des Widerstands wurde auf die konstruktionsbedingte Mindestnennweite "
    "angehoben.");
const QString cTwoPhase =
    QStringLiteral("Die Widerstandsberechnung fuer zweiphasige Stroemung wird nicht unterstuetzt.");

} // namespace

TEST_F(CVStageTable, OffersTheThreeKindsAndHandsTheChoiceToTheDocument) {
    Open(rkDesignAuto);
    ASSERT_EQ(Form->dxBarComboMethod->count(), 3);
    EXPECT_EQ(Form->dxBarComboMethod->itemText(0), "Auslegung (Automatik)");
    EXPECT_EQ(Form->dxBarComboMethod->itemText(1), "Auslegung (Vorgabe der Druecke)");
    EXPECT_EQ(Form->dxBarComboMethod->itemText(2), "Nachrechnung (Vorgabe des Kv-Werts)");
    EXPECT_EQ(Form->windowTitle(), "Widerstandsstrukturen");
    ASSERT_EQ(Model()->rowCount(), 3);
    EXPECT_EQ(Form->Index(), 1);
    for (const int kind : {2, 1, 0}) {
        Form->dxBarComboMethod->setCurrentIndex(kind);
        EXPECT_EQ(Doc->GetResistorCalcKind()->GetSwitchStatus(), kind);
        EXPECT_EQ(Form->ResistorCalcKind(), TEResistorCalcKind(kind));
    }
    // A recalculation edits the Kv column.
    Form->dxBarComboMethod->setCurrentIndex(2);
    EXPECT_TRUE(Model()->flags(Model()->index(0, Form->ColumnOfField("F4"))) & Qt::ItemIsEditable);
}

TEST_F(CVStageTable, OkWithoutEditsWritesNothingUnlessAStoredSizeIsTooSmall) {
    Open(rkDesignAuto);
    Form->ButtonOK->click();
    EXPECT_EQ(Form->result(), QDialog::Accepted);
    EXPECT_EQ(KvList(), cUntouched);
    EXPECT_EQ(DNList(), cUntouched);
    EXPECT_EQ(P1List(), cUntouched);
    EXPECT_EQ(Doc->Reports, 0);
    EXPECT_TRUE(Messages.isEmpty());

    // 37 is below 40 / 1.07: the table is written back with the size raised.
    Doc->GetLARes()->SetResistorList(
        {Stage(10, 6, 37, 40), Stage(6, 3, 80, 60), Stage(3, 1, 100, 80)});
    Open(rkDesignAuto);
    EXPECT_FALSE(Form->ApplyChanges(1));
    EXPECT_EQ(Messages, QStringList{cSizeRaised});
    EXPECT_EQ(DNList(), (std::vector<Extended>{55, 80, 100}));
    EXPECT_EQ(KvList(), (std::vector<Extended>{12.5L, 12.5L, 12.5L}));
    EXPECT_EQ(P1List(), (std::vector<Extended>{10, 6, 3, 1}));
    EXPECT_EQ(Doc->GetResistorList(1)->at(0).fnDN, 55);
}

TEST_F(CVStageTable, ATypedSizeBelowItsLimitIsRaisedByTheResistorType) {
    struct TCase {
        teResistorType Type;
        TEPhase Phase;
        const char* Typed;
        Extended Written;
        bool Raised;
    };
    // DNV 65; stage 1 has the minimum 40, the resistor size 55, the size at
    // Mach 1 45 and the bore 8.
    const TCase cases[] = {
        {rtValve, phGas, "60", 65, true},
        {rtValve, phGas, "62", 62, false},
        {rtSingleHole, phGas, "30", 45, true},
        {rtSingleHole, phLiquid, "7", 8, true},
        {rtSingleHole, phLiquid, "7.8", 7.8L, false},
        {rtSilencerIndirect, phGas, "37", 55, true},
        {rtPerforatedPlug, phGas, "38", 38, false},
    };
    Doc->DNV()->SetValue(65);
    for (const TCase& c : cases) {
        Messages.clear();
        Doc->Phase()->SetSwitchStatus(c.Phase);
        Doc->GetResistorType()->SetSwitchStatus(c.Type);
        Open(rkDesignAuto);
        ASSERT_TRUE(Type(0, "F6", QLatin1String(c.Typed))) << c.Typed;
        EXPECT_EQ(Form->ApplyChanges(1), !c.Raised) << int(c.Type) << " " << c.Typed;
        ASSERT_FALSE(DNList().empty());
        EXPECT_NEAR(double(DNList()[0]), double(c.Written), 1e-9) << int(c.Type) << " " << c.Typed;
        EXPECT_EQ(Messages.contains(cSizeRaised), c.Raised) << int(c.Type) << " " << c.Typed;
    }
}

TEST_F(CVStageTable, ADesignByPressuresLiftsALaterInletToTheVapourPressure) {
    std::vector<tAResistor> stages{Stage(10, 6, 50, 40), Stage(6, 3, 80, 60), Stage(3, 1, 100, 80)};
    stages[1].fpv2 = 4;
    Doc->GetLARes()->SetResistorList(stages);
    Open(rkDesignP1);
    // The inlet of the second stage, the outlet of the first, below 4 bar.
    ASSERT_TRUE(Type(1, "F2", QStringLiteral("3.5")));
    // A size below its limit after the lifted row is no longer checked.
    ASSERT_TRUE(Type(2, "F6", QStringLiteral("20")));
    EXPECT_FALSE(Form->ApplyChanges(1));
    EXPECT_EQ(Messages,
              QStringList{"Der Nachdruck des 1. Widerstands wurde auf den Siededruck angehoben."});
    ASSERT_EQ(P1List().size(), 4U);
    EXPECT_EQ(P1List()[0], 10);
    EXPECT_NEAR(double(P1List()[1]), 4 * 1.005, 1e-12);
    EXPECT_EQ(P1List()[2], 3);
    EXPECT_EQ(P1List()[3], 1);
    EXPECT_EQ(DNList(), (std::vector<Extended>{50, 80}));

    // The first stage's inlet is the valve's outlet: never lifted.
    stages[0].fpv2 = 20;
    stages[1].fpv2 = 0.5L;
    Doc->GetLARes()->SetResistorList(stages);
    Messages.clear();
    Open(rkDesignP1);
    ASSERT_TRUE(Type(0, "F2", QStringLiteral("9")));
    EXPECT_TRUE(Form->ApplyChanges(1));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(P1List()[0], 9);
}

TEST_F(CVStageTable, AFlashingStageBeforeTheLastIsRefusedOutsideADesignByPressures) {
    std::vector<tAResistor> stages{Stage(10, 6, 50, 40), Stage(6, 3, 80, 60), Stage(3, 1, 100, 80)};
    stages[1].fFlowstate = fsFlashing;
    Doc->GetLARes()->SetResistorList(stages);
    for (const TEResistorCalcKind kind : {rkDesignAuto, rkRecalc}) {
        Messages.clear();
        Open(kind);
        EXPECT_FALSE(Form->ApplyChanges(1));
        EXPECT_EQ(Messages, QStringList{cTwoPhase}) << int(kind);
    }
    // Only the stage before the last counts.
    stages[1].fFlowstate = fsNormal;
    stages[2].fFlowstate = fsFlashing;
    Doc->GetLARes()->SetResistorList(stages);
    Messages.clear();
    Open(rkDesignAuto);
    EXPECT_TRUE(Form->ApplyChanges(1));
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(CVStageTable, FurtherPointsWriteKvAndSizesButNoPressures) {
    Doc->GetLAResAp2()->SetResistorList({Stage(8, 5, 50, 40), Stage(5, 2, 80, 60)});
    Doc->GetResistorCalcKind()->SetSwitchStatus(rkRecalc);
    Form = std::make_unique<TFormResistorDetailsCV>();
    Gas->SetResistorType(rtSilencerIndirect);
    Form->InitResistors(Doc.get(), 3, rkRecalc, Doc->ResistorKvList(), nullptr, nullptr,
                        Doc->ResistorP1List(), Doc->ResistorDNList(), QStringLiteral("PV 4711"),
                        Gas, 2, 2, QStringLiteral("Kv"));
    ASSERT_EQ(Model()->rowCount(), 2);
    ASSERT_TRUE(Type(1, "F4", QStringLiteral("20")));
    EXPECT_TRUE(Form->ApplyChanges(2));
    EXPECT_EQ(KvList(), (std::vector<Extended>{12.5L, 20}));
    EXPECT_EQ(DNList(), (std::vector<Extended>{50, 80}));
    EXPECT_EQ(P1List(), cUntouched);
}

TEST_F(CVStageTable, ACellThatIsNoNumberChangesNothing) {
    Open(rkRecalc);
    ASSERT_TRUE(Type(0, "F4", QStringLiteral("20")));
    // A value the data set holds but that is no number.
    TClientDataSet* data = Form->ClientDataSet1;
    data->Last();
    data->Edit();
    data->FieldByName(QStringLiteral("F4"))->SetAsFloat(std::numeric_limits<double>::infinity());
    data->Post();
    EXPECT_FALSE(Form->ApplyChanges(1));
    EXPECT_EQ(KvList(), cUntouched);
    EXPECT_EQ(DNList(), cUntouched);
    EXPECT_EQ(P1List(), cUntouched);
    EXPECT_EQ(Doc->Reports, 0);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("kein gueltiger Gleitkommawert")))
        << Messages[0].toStdString();
    // The table stays usable and in edit mode with the edits kept.
    EXPECT_FALSE(data->ControlsDisabled());
    EXPECT_TRUE(Form->ActionEditResistors->isChecked());
    EXPECT_TRUE(Form->HasChanges());
    // OK keeps the dialog open.
    Form->setResult(QDialog::Rejected);
    Form->ButtonOK->click();
    EXPECT_EQ(Form->result(), QDialog::Rejected);
}

namespace {

// The value dialog with the table looked at instead of shown.
class TDResistorsProbe : public TDResistors {
public:
    using TDResistors::TDResistors;
    QString ViewClass;
    int Rows = -1;
    int32_t Point = 0;
    QString Identifier;

protected:
    int ShowTable(TFormResistorDetailsCV& Form) override {
        ViewClass = QString::fromLatin1(Form.DescriptionListView()->metaObject()->className());
        Rows = Form.ClientDataSet1->RecordCount();
        Point = Form.Index();
        Identifier = Form.Identifier();
        return QDialog::Rejected;
    }
};

} // namespace

TEST_F(CVStageTable, TheValueDialogOpensPointOneThroughTheListOfThePhase) {
    TDResistorsProbe dialog;
    EXPECT_TRUE(dialog.ForceDropDownButton());
    EXPECT_EQ(dialog.GetCaption(), "Widerstandsstrukturen");
    EXPECT_EQ(dialog.GetSuperCalcModule(), nullptr);
    dialog.SetCalcSource(Source);
    EXPECT_EQ(dialog.GetSuperCalcModule(), Doc.get());
    struct TCase {
        TEPhase Phase;
        const char* View;
    };
    for (const TCase& c :
         {TCase{phLiquid, "tDescriptionListViewLiquidCV"},
          TCase{phVapour, "tDescriptionListViewGasCV"}, TCase{phGas, "tDescriptionListViewGasCV"},
          TCase{phMixPhaseV, "tDescriptionListViewGasCV"}}) {
        Doc->Phase()->SetSwitchStatus(c.Phase);
        dialog.Execute(nullptr);
        EXPECT_EQ(dialog.ViewClass, QLatin1String(c.View)) << int(c.Phase);
        EXPECT_EQ(dialog.Rows, 3);
        EXPECT_EQ(dialog.Point, 1);
        EXPECT_EQ(dialog.Identifier, "PV 4711");
    }
}

TEST_F(CVStageTable, PictureOfTheStageTable) {
    Open(rkDesignP1);
    const QImage picture = Form->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("fResistorDetailsCV.png"))));
}
