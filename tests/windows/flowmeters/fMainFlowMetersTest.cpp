// The flow-element window: made from its calculation kind, its document
// bound before the base steps, the flow-table command enabled by what the
// table needs, the coefficient of other devices, the straight-length tables
// in millimetres or as factors with their notes, and the caption rows of the
// inlet tables.
#include "windows/flowmeters/fMainFlowMeters.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcTypes.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/flowmeters/SCMFlowMeters.h"
#include "tests/windows/ModuleWindowFixture.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fMainFlowMetersTest {

namespace {

// The window as the kind table makes it, recording the order of the
// binding and the base steps, with its calculation end reachable.
class TProbeWindow : public ModuleWindowChecks::TStepProbe<TFormFluvonMainFlowMeter> {
public:
    using TStepProbe::TStepProbe;
    void AfterCalculation() { CalcSourceAfterCalculate(); }
    void LanguageChanged() { DoAfterLanguageChanged(); }
};

class FlowMeterWindow
    : public ModuleWindowFixture::TModuleWindowTest<TProbeWindow, TSCMFlowMeters> {
protected:
    // The tests set the values the handlers read; nothing recalculates.
    FlowMeterWindow() : TModuleWindowTest(ModuleWindowFixture::TStart::Inactive) {}

    // A calculated value, available or not.
    static void Calculated(TCalcParameter* P, bool Utilized, bool Available) {
        P->SetUtilized(Utilized);
        P->SetInputState(isCalculated);
        P->SetValue(Available ? Extended(1.5) : MathUtil::NA());
    }
};

} // namespace

TEST(FlowMeterWindowClass, IsRegisteredAndMadeFromItsKind) {
    ModuleWindowFixture::ExpectMadeFromKind<TFormFluvonMainFlowMeter, TSCMFlowMeters>(
        "TFormFluvonMainFlowMeter", ckFlowMeters);
}

TEST_F(FlowMeterWindow, BindsItsDocumentFirstAndShowsItsPagesAndCommand) {
    ASSERT_FALSE(Window->Steps.isEmpty());
    EXPECT_EQ(Window->Steps.first(), "bind");
    EXPECT_LT(Window->Steps.indexOf("bind"), Window->Steps.indexOf("base"));
    EXPECT_EQ(Window->SuperCalcModule(), Window->SCMFlowMeters1);

    QTabWidget* pages = Window->PageControlDialog;
    QStringList captions;
    for (int i = 0; i < pages->count(); ++i)
        captions << pages->tabText(i);
    EXPECT_EQ(captions, (QStringList{"Medium und Rohrleitung", "Wirkdruckgeber",
                                     "Ein- und Auslauflaengen", "Unsicherheiten"}));
    EXPECT_EQ(pages->currentWidget(), Window->cxTabSheet1);
    EXPECT_EQ(Window->ActionValueTable->text(), "Anzeige der Wertetabelle");
    // The command closes the standard bar and follows the characteristics.
    const QList<QAction*> bar = Window->Bar(QStringLiteral("Standard"))->actions();
    ASSERT_FALSE(bar.isEmpty());
    EXPECT_EQ(bar.last(), Window->ActionValueTable);
    const QList<QAction*> menu = Window->SubMenu(QStringLiteral("Berechnen"))->actions();
    EXPECT_EQ(menu.indexOf(Window->ActionValueTable), 1);
    // The program switch of the oldest builds never shows.
    Window->show();
    EXPECT_TRUE(Window->CalcCheckBoxFQ10->GetInvisible());
    Window->hide();
}

TEST_F(FlowMeterWindow, TheFlowTableNeedsTheFlowAndTheSizesItWorksWith) {
    struct TCase {
        bool DpAvail, QmAvail, DpUtil, DUtil, DAvail, APvUtil, APvAvail, BPvAvail;
        bool Enabled;
    };
    const TCase cases[] = {
        {true, true, true, false, false, false, false, false, true},
        {true, true, true, true, true, true, true, true, true},
        {false, true, true, false, false, false, false, false, false},
        {true, false, true, false, false, false, false, false, false},
        {true, true, false, false, false, false, false, false, false},
        // The bore is used but not known.
        {true, true, true, true, false, false, false, false, false},
        // The duct's sides are used: both must be known.
        {true, true, true, false, false, true, true, false, false},
        {true, true, true, false, false, true, false, true, false},
        {true, true, true, false, false, true, true, true, true},
        // Sides that are not used count for nothing.
        {true, true, true, false, false, false, false, false, true},
    };
    for (const TCase& c : cases) {
        // The switch was on: a table that cannot be had switches it off.
        Doc->GetTable()->SetChecked(true);
        Calculated(Doc->GetDp(), c.DpUtil, c.DpAvail);
        Calculated(Doc->Qm(), true, c.QmAvail);
        Calculated(Doc->GetD(), c.DUtil, c.DAvail);
        Calculated(Doc->GetAPv(), c.APvUtil, c.APvAvail);
        Calculated(Doc->GetBPv(), c.APvUtil, c.BPvAvail);
        Window->AfterCalculation();
        const int line = int(&c - cases);
        EXPECT_EQ(Window->ActionValueTable->isEnabled(), c.Enabled) << line;
        EXPECT_EQ(Window->CalcCheckBoxTable->isEnabled(), c.Enabled) << line;
        EXPECT_EQ(Doc->GetTable()->GetChecked(), c.Enabled) << line;
    }
}

TEST_F(FlowMeterWindow, TheCoefficientOfOtherDevicesAndTheStraightLengthTables) {
    struct TCoefficient {
        int32_t DeviceType, Series;
        bool Shown;
    };
    for (const TCoefficient& c : {TCoefficient{dtOther, 0, true}, TCoefficient{dtOther, 1, false},
                                  TCoefficient{dtISO, 0, false}, TCoefficient{dtAnubar, 0, false}}) {
        Doc->GetDeviceType()->SetSwitchStatus(c.DeviceType);
        Doc->GetFMOtherSeries()->SetSwitchStatus(c.Series);
        Window->AfterCalculation();
        EXPECT_EQ(Window->CalcNumContainerCForOthers->Invisible(), !c.Shown)
            << c.DeviceType << " " << c.Series;
    }
    // The field of the element's defining-data group ("Spezifizierung"); the side values keep their own.
    EXPECT_TRUE(Window->findChild<QWidget*>(QStringLiteral("cxTabSheet3"))
                    ->isAncestorOf(Window->CalcNumContainerCForOthers));
    EXPECT_EQ(Window->CalcNumContainerCForOthers->CalcItemName(), "C");

    struct TLengths {
        bool Utilized, On, AddUtilized;
        bool Millimetres, Factors;
    };
    const TLengths cases[] = {
        {true, false, true, true, false},
        {true, true, false, false, true},
        {false, true, true, true, false},
        {false, false, false, true, false},
        {true, true, true, false, true},
    };
    for (const TLengths& c : cases) {
        Doc->GetShowFactor()->SetUtilized(c.Utilized);
        Doc->GetShowFactor()->SetChecked(c.On);
        Doc->GetAddFactor()->SetUtilized(c.AddUtilized);
        Window->AfterCalculation();
        const int line = int(&c - cases);
        EXPECT_EQ(!Window->AutoAlignGroupBoxSLInmm->Invisible(), c.Millimetres) << line;
        EXPECT_EQ(!Window->AutoAlignGroupBoxSLInFactor->Invisible(), c.Factors) << line;
        EXPECT_EQ(!Window->PanelAddFactorInfo->isHidden(), c.AddUtilized) << line;
        EXPECT_EQ(!Window->PanelAddFactorInfo2->isHidden(), c.AddUtilized) << line;
    }
}

TEST_F(FlowMeterWindow, TheStraightLengthTablesBindTheirItems) {
    struct TCell {
        TCalcControlGrid* Grid;
        int Col, Row;
        const char* Item;
    };
    const TCell cells[] = {
        {Window->CalcControlGridInmm, 0, 1, "BendOrT"},
        {Window->CalcControlGridInmm, 1, 1, "AddBendOrT"},
        {Window->CalcControlGridInFactor, 0, 28, "FactorAnyOther"},
        {Window->CalcControlGridInFactor, 1, 28, "AddFactorAnyOther"},
        {Window->CalcControlGridOutmm, 1, 0, "AddMinDownstream"},
        {Window->CalcControlGridOutFactor, 0, 1, "FactorTwDownstream"},
    };
    for (const TCell& c : cells) {
        EXPECT_EQ(c.Grid->GetCalcItemNames(c.Col, c.Row), c.Item);
        EXPECT_NE(c.Grid->GetCalcItems(c.Col, c.Row), nullptr) << c.Item;
    }
    for (TCalcControlGrid* grid : {Window->CalcControlGridInmm, Window->CalcControlGridInFactor}) {
        ASSERT_EQ(grid->Rows().Count(), 29);
        EXPECT_EQ(grid->GetPrintCaption(0), "0 %");
        EXPECT_EQ(grid->GetPrintCaption(1), "0,5 %");
        // On the screen the caption row heads the columns.
        const TCcgRow* caption = grid->Rows().Items(0);
        ASSERT_EQ(caption->GetControlCount(), 2);
        EXPECT_EQ(caption->GetCalcControls(0)->property("Caption").toString(), "0 %");
        EXPECT_EQ(caption->GetCalcControls(1)->property("Caption").toString(), "0,5 %");
    }
    EXPECT_EQ(Window->CalcControlGridOutmm->Rows().Count(), 2);
    EXPECT_TRUE(Window->CalcControlGridOutmm->GetPrintCaption(0).isEmpty());
}

TEST_F(FlowMeterWindow, TheInletCaptionRowsNeverPrintAndFollowTheLanguage) {
    for (TCalcControlGrid* grid : {Window->CalcControlGridInmm, Window->CalcControlGridInFactor}) {
        EXPECT_FALSE(grid->WantPrintRow(0)) << grid->objectName().toStdString();
        // A shown row prints (the calculation shows the rows of a section in use).
        grid->Rows().Items(1)->Visible = true;
        EXPECT_TRUE(grid->WantPrintRow(1)) << grid->objectName().toStdString();
        ASSERT_NE(grid->Rows().Items(0)->LongLabel, nullptr);
        EXPECT_EQ(grid->Rows().Items(0)->LongLabel->UserCaption(), "Zusatzunsicherheit");
    }
    // The outlet tables have no caption row.
    EXPECT_TRUE(Window->CalcControlGridOutmm->WantPrintRow(0));

    Rtl::SetTranslator([](const QString& Text) {
        return Text == QLatin1String("Zusatzunsicherheit") ? QStringLiteral("Additional uncertainty")
                                                          : Text;
    });
    Window->LanguageChanged();
    Rtl::SetTranslator(nullptr);
    for (TCalcControlGrid* grid : {Window->CalcControlGridInmm, Window->CalcControlGridInFactor})
        EXPECT_EQ(grid->Rows().Items(0)->LongLabel->UserCaption(), "Additional uncertainty");
}

} // namespace fMainFlowMetersTest
