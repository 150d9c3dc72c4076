// The flow table of the flow-element window: the switches it fixes while
// open and gives back on closing with the rest of the document, the note
// about the reference 2/3 qm, the document recalculated at the selected
// row's differential pressure, the cells' number format, the message panel,
// and the columns of the selected parameters with their selection dialog.
#include "windows/flowmeters/fFlowMeterTable.h"

#include "base/controls/DBGridModel.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"
#include "core/framework/CalcMessager.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/print/UValueList.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/flowmeters/DMFlowMeters.h"
#include "modules/flowmeters/SCMFlowMeters.h"
#include "modules/flowmeters/uFlowMeters.h"
#include "shared/forms/FSelectParameters.h"
#include "tests/XvfbDisplay.h"
#include "tests/modules/flowmeters/FlowElementDocumentFixture.h"
#include "windows/flowmeters/fMainFlowMeters.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableView>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fFlowMeterTableTest {

namespace {

using FlowElementDocumentTest::Type;

// The table with the parameter selection answered by the test.
class TProbeTable : public TFormFlowMeterTable {
public:
    using TFormFlowMeterTable::TFormFlowMeterTable;
    // Stands in for the modal dialog: its return value is taken as the dialog's result code. Left
    // empty, the selection counts as cancelled.
    std::function<int(TFormSelectParameters&)> OnSelect;

protected:
    int ExecuteSelectParameters(TFormSelectParameters& Form) override {
        return OnSelect ? OnSelect(Form) : QDialog::Rejected;
    }
};

// A window whose flow table is kept for the test instead of being shown.
class TProbeWindow : public TFormFluvonMainFlowMeter {
public:
    using TFormFluvonMainFlowMeter::TFormFluvonMainFlowMeter;
    std::function<void(TFormFlowMeterTable&)> OnTable;

protected:
    // Accepted is returned with or without a callback, so a test sees the form only through
    // OnTable, while the window's call is still running.
    int ExecuteFlowMeterTable(TFormFlowMeterTable& Form) override {
        if (OnTable) OnTable(Form);
        return QDialog::Accepted;
    }
};

// The class info creates a TProbeWindow, which is what makes the static_cast in SetUp valid.
const TClassInfo cProbeInfo =
    UModuleWindowPages::WindowClassInfo<TProbeWindow>(QStringLiteral("TProbeFlowTableWindow"));

// Builds a window with a calculated water orifice for each test and leaves the table closed until
// Open is called. The window supplies the document, and the table changes that document while it
// is open, so the lifetimes must nest: window outside, table inside.
class FlowMeterTable : public ::testing::Test {
protected:
    void SetUp() override {
        Window.reset(static_cast<TProbeWindow*>(cProbeInfo.Create(nullptr)));
        Doc = Window->GetMySCM();
        ASSERT_NE(Doc, nullptr);
        Doc->SetNoOptimization(true);
        Doc->SetActive(true);
        // The water orifice: qm sought from d 50 mm and Δp 100 mbar.
        FlowElementDocumentTest::WaterOrifice(*Doc, wtcQm, 50, 100, 0);
        // The flow at the full 100 mbar is the yardstick for the rows, and the given flow when a
        // test seeks Δp or d instead.
        Qm100 = Doc->Qm()->GetValue();
        ASSERT_TRUE(MathUtil::IsAvail(Qm100));
        Doc->GetTable()->SetChecked(true);
    }
    // The table goes first, because its destruction writes the switches back into the document.
    // The document is only let go with the window. Doc is still null if SetUp stopped early.
    void TearDown() override {
        Table.reset();
        if (Doc) Doc->SetActive(false);
        Window.reset();
    }
    // The table as the window opens it: the rows filled first.
    void Open() {
        Doc->ValueTableList()->RefreshList();
        Table = std::make_unique<TProbeTable>();
        Table->Init(Doc, Doc->ValueTableList());
    }
    // Names are listed in model order, so a position in the list is also the column number. Hidden
    // columns are included.
    QStringList ColumnFields() const {
        QStringList fields;
        for (int c = 0; c < Table->GridModel()->ColumnCount(); ++c)
            fields << Table->GridModel()->ColumnFieldName(c);
        return fields;
    }
    // Gives -1 for a field without a column. The match is case-sensitive, and callers check the
    // result before they build an index from it.
    int Column(const QString& Field) const { return int(ColumnFields().indexOf(Field)); }

    std::unique_ptr<TProbeWindow> Window;
    std::unique_ptr<TProbeTable> Table;
    // Not owned; it comes from Window and must not be used after Window is reset.
    TSCMFlowMeters* Doc = nullptr;
    Extended Qm100 = 0;
};

} // namespace

TEST_F(FlowMeterTable, FixesTheSwitchesWhileOpenAndGivesTheDocumentBack) {
    struct TCase {
        TEFMWhatToCalc What;
        int32_t Reference, Uncertainty;
        bool Sensitivity;
    };
    // The first case differs from the table's fixed settings in all four switches. The second
    // already equals them, so opening and closing must leave it as it is. The third differs only
    // in the quantity sought and the sensitivity.
    for (const TCase& c : {TCase{wtcDp, fmccwQ23, udpRel, true}, TCase{wtcQm, fmccwQ, udpAbs, false},
                           TCase{wtcD, fmccwQ, udpRel, true}}) {
        // d 50 mm, Δp 100 mbar and Qm100 belong together, so each direction of calculation starts
        // from the same operating point.
        FlowElementDocumentTest::WaterOrifice(*Doc, c.What, 50, 100, Qm100);
        Doc->GetCalcCAndEWith()->SetSwitchStatus(c.Reference);
        Doc->GetudpRelOrAbs()->SetSwitchStatus(c.Uncertainty);
        Doc->GetShowSensitivity()->SetChecked(c.Sensitivity);
        // Read after the switches are set and before Open, since opening changes the switches and
        // selecting a row changes Δp and qm.
        const Extended d = Doc->GetD()->GetValue(), dp = Doc->GetDp()->GetValue();
        const Extended qm = Doc->Qm()->GetValue();
        Open();
        const std::string label = std::to_string(int(c.What)) + "/" + std::to_string(c.Reference);
        // The note about the reference shows for "2/3 qm" only.
        EXPECT_EQ(!Table->PanelHeader->isHidden(), c.Reference == fmccwQ23) << label;
        EXPECT_EQ(Table->LabelHeader->text(),
                  "Beachten Sie bitte, dass sich die Werte der Tabelle immer auf den "
                  "Berechnungsbezug qm und nicht 2/3 qm beziehen.");
        // The same four settings are expected whatever the case started with; they are the ones
        // every row is calculated under.
        EXPECT_EQ(Doc->GetFMWhatToCalc()->GetSwitchStatus(), wtcQm) << label;
        EXPECT_EQ(Doc->GetCalcCAndEWith()->GetSwitchStatus(), fmccwQ) << label;
        EXPECT_EQ(Doc->GetudpRelOrAbs()->GetSwitchStatus(), udpAbs) << label;
        EXPECT_FALSE(Doc->GetShowSensitivity()->GetChecked()) << label;
        EXPECT_EQ(Table->GridModel()->rowCount(), 10) << label;
        // What the user does meanwhile goes as well.
        Table->cxGrid1->setCurrentIndex(Table->GridModel()->index(4, 0));
        // Destroying the table is what closes it here. Row 4 had put the document at 50 mbar, so
        // the checks below need Δp back at 100 mbar as well as the switches.
        Table.reset();
        EXPECT_EQ(Doc->GetFMWhatToCalc()->GetSwitchStatus(), c.What) << label;
        EXPECT_EQ(Doc->GetCalcCAndEWith()->GetSwitchStatus(), c.Reference) << label;
        EXPECT_EQ(Doc->GetudpRelOrAbs()->GetSwitchStatus(), c.Uncertainty) << label;
        EXPECT_EQ(Doc->GetShowSensitivity()->GetChecked(), c.Sensitivity) << label;
        EXPECT_TRUE(MathUtil::Equal(Doc->GetD()->GetValue(), d, 6)) << label;
        EXPECT_TRUE(MathUtil::Equal(Doc->GetDp()->GetValue(), dp, 6)) << label;
        EXPECT_TRUE(MathUtil::Equal(Doc->Qm()->GetValue(), qm, 6)) << label;
        // A counter other than zero would mean that an update was begun and not ended.
        EXPECT_EQ(Doc->GetUpdateCounter(), 0) << label;
    }
    // Without a document nothing is fixed and nothing given back.
    TFormFlowMeterTable empty;
    // The destructor of this table also runs at the end of the test, so closing without a document
    // is covered too.
    empty.Init(nullptr, nullptr);
    EXPECT_EQ(empty.GetValList(), nullptr);
}

TEST_F(FlowMeterTable, TheWindowOpensItWithTheTableSwitchedOn) {
    Doc->GetTable()->SetChecked(false);
    // Both start with values that fail the checks below, so a callback that is never called cannot
    // pass unnoticed.
    int rows = -1;
    bool switched = false;
    Window->OnTable = [&](TFormFlowMeterTable& Form) {
        rows = Form.GridModel()->rowCount();
        switched = Doc->GetTable()->GetChecked();
        EXPECT_EQ(Form.SCM(), Doc);
        EXPECT_EQ(Form.Index(), -1);
    };
    // The trigger runs through to ExecuteFlowMeterTable before it returns, so rows and switched
    // are filled by the next line.
    Window->ActionValueTable->trigger();
    EXPECT_TRUE(switched);
    EXPECT_EQ(rows, 10);
}

TEST_F(FlowMeterTable, ARowRecalculatesTheDocumentAtItsDifferentialPressure) {
    Open();
    TDBGridModel* model = Table->GridModel();
    const int dp = Column(QStringLiteral("dp"));
    const int qm = Column(QStringLiteral("qm"));
    ASSERT_GE(dp, 0);
    ASSERT_GE(qm, 0);
    // The rows are visited out of order, so a result left over from the row before would not fit.
    for (const int row : {2, 7, 0}) {
        Table->cxGrid1->setCurrentIndex(model->index(row, 0));
        const Extended shown = Rtl::StrToFloat(model->index(row, dp).data().toString());
        // Δp 10 % steps of 100 mbar, entered in mbar and held in the base unit.
        EXPECT_NEAR(double(shown), 10.0 * (row + 1), 1e-9) << row;
        EXPECT_TRUE(MathUtil::Equal(Doc->GetDp()->GetValue(), Doc->GetDp()->ConvertToBasic(shown), 9))
            << row;
        // Flow goes with the root of Δp: row 2 at 30 mbar gives √0.3, about 0.548 of Qm100. The
        // tolerance of 0.01 leaves room for the discharge coefficient, which shifts a little with
        // the flow.
        EXPECT_NEAR(double(Doc->Qm()->GetValue() / Qm100), std::sqrt(0.1 * (row + 1)), 0.01)
            << row;
        EXPECT_EQ(Table->CalcMessager1->GetMessageContainer(), Doc->GetCalcMessages()) << row;
        EXPECT_EQ(model->rowCount(), 10) << "the rows stay";
        EXPECT_EQ(Doc->GetUpdateCounter(), 0);
    }
}

TEST_F(FlowMeterTable, FloatCellsShowFiveDigitsAndTheMessagePanelToggles) {
    Open();
    TDBGridModel* model = Table->GridModel();
    const int qm = Column(QStringLiteral("qm"));
    ASSERT_GE(qm, 0);
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex cell = model->index(row, qm);
        // CellText is the formatted text on screen, while the cell's own data keeps the unrounded
        // number to compare with.
        const QString text = Table->CellText(cell);
        const Extended raw = Rtl::StrToFloat(cell.data().toString());
        QString digits = text;
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        // Leading zeros are not significant: 0.012345 becomes 0012345 without its separator and
        // then 12345, which is five digits.
        while (digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        EXPECT_LE(digits.size(), 5) << text.toStdString();
        QString plain = text;
        plain.remove(Rtl::FormatSettings().ThousandSeparator);
        // Rounding to five digits is worst just above a power of ten: 10000.5 shown as 10000 is
        // off by 0.5 in 10000, which is 5e-5.
        EXPECT_NEAR(double(Rtl::StrToFloat(plain) / raw), 1.0, 5e-5) << text.toStdString();
    }
    // Texts that are no numbers stay as written.
    const int norm = Column(QStringLiteral("NormOK"));
    ASSERT_GE(norm, 0);
    EXPECT_EQ(Table->CellText(model->index(0, norm)), model->index(0, norm).data().toString());

    Table->show();
    // The splitter has its real sizes only after the window is shown and its layout events have
    // run.
    QApplication::processEvents();
    EXPECT_GT(Table->MessagePanelHeight(), 0);
    EXPECT_TRUE(Table->ActionShowMessages->isChecked());
    Table->ActionShowMessages->trigger();
    EXPECT_EQ(Table->MessagePanelHeight(), 0);
    EXPECT_FALSE(Table->ActionShowMessages->isChecked());
    Table->ActionShowMessages->trigger();
    // The panel comes back at four default row heights, not at the height it had before: with rows
    // of 30 pixels that is 120.
    EXPECT_EQ(Table->MessagePanelHeight(),
              4 * Table->cxGrid1->verticalHeader()->defaultSectionSize());
    EXPECT_TRUE(Table->ActionShowMessages->isChecked());
}

TEST_F(FlowMeterTable, ColumnsFollowTheSelectedParametersThatAreFields) {
    Open();
    TValList* list = Doc->ValueTableList();
    const QStringList selected = list->SelParams();
    // The expected columns are the selected names in their order, less those the row dataset has
    // no field for. The comparison ignores case.
    QStringList expected;
    for (const QString& name : selected)
        if (Doc->DMFlowMeters()->CDSValueTable->FindField(name)) expected << name;
    EXPECT_EQ(ColumnFields().join(',').toLower(), expected.join(',').toLower());
    const int norm = Column(QStringLiteral("NormOK"));
    ASSERT_GE(norm, 0);
    EXPECT_EQ(Table->GridModel()->HeaderAlignment(norm), Qt::AlignCenter);
    // The mask drops the vertical flags, which may be set together with the horizontal ones.
    EXPECT_EQ(Table->GridModel()->HeaderAlignment(Column(QStringLiteral("qm"))) &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);

    // A name that is no field of the rows is left out; a disabled one hides.
    list->AddSelParam(QStringLiteral("E_Sys"));
    list->SetIsDisabledByName(QStringLiteral("qv"), true);
    // The two changes to the list reach the grid through this call.
    Table->RefreshColumns();
    EXPECT_EQ(Column(QStringLiteral("E_Sys")), -1);
    // A disabled parameter keeps its column in the model and is hidden in the view only, so the
    // numbers of the other columns do not move.
    ASSERT_GE(Column(QStringLiteral("qv")), 0);
    EXPECT_TRUE(Table->cxGrid1->isColumnHidden(Column(QStringLiteral("qv"))));
    EXPECT_FALSE(Table->cxGrid1->isColumnHidden(Column(QStringLiteral("qm"))));
    list->SetIsDisabledByName(QStringLiteral("qv"), false);

    // The selection dialog starts from the list's scheme and hands its own back.
    list->IsPrivate = true;
    list->SchemeName = QStringLiteral("before");
    bool startedPrivate = false;
    QString startedScheme;
    // The values seen on entry are noted before they are overwritten with different ones, so both
    // directions of the hand-over can be told apart. ApplyValues is called here because no button
    // is pressed.
    Table->OnSelect = [&](TFormSelectParameters& Form) {
        startedPrivate = Form.IsPrivate();
        startedScheme = Form.SchemeName();
        Form.SetIsPrivate(false);
        Form.SetSchemeName(QStringLiteral("after"));
        Form.ApplyValues();
        return int(QDialog::Accepted);
    };
    Table->ActionSelParams->trigger();
    EXPECT_TRUE(startedPrivate);
    EXPECT_EQ(startedScheme, "before");
    EXPECT_FALSE(list->IsPrivate);
    EXPECT_EQ(list->SchemeName, "after");
    // E_Sys is still selected but has no field, so the columns equal those from the start.
    EXPECT_EQ(ColumnFields().join(',').toLower(), expected.join(',').toLower());
}

TEST_F(FlowMeterTable, PictureOfTheFlowTable) {
    // With this reference the note panel appears in the picture.
    Doc->GetCalcCAndEWith()->SetSwitchStatus(fmccwQ23);
    Open();
    Table->show();
    Table->cxGrid1->setCurrentIndex(Table->GridModel()->index(4, 0));
    // Pending layout and paint events must run before the grab.
    QApplication::processEvents();
    const QImage picture = Table->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("flowmeter-table.png"))));
    // The table is still open, so the window is pictured with the switches fixed and the document
    // at row 4.
    Window->resize(1200, 1100);
    Window->PageControlDialog->setCurrentWidget(Window->cxTabSheetStraitLength);
    QApplication::processEvents();
    EXPECT_TRUE(Window->grab().save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("flowmeter-lengths.png"))));
}

} // namespace fFlowMeterTableTest
