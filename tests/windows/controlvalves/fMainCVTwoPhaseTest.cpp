// The two-phase control-valve window as the shell makes it: its class found
// by name, its pages over the two-phase document, where its action rules,
// characteristics, printing, plant system, graphic optimisation and water
// injection differ from the single-phase window, and the rights of the user
// role checked in the handlers themselves.
#include "windows/controlvalves/fMainCVTwoPhase.h"

#include "tests/modules/controlvalves/AirInWaterDocument.h"
#include "tests/windows/ModuleWindowFixture.h"
#include "tests/windows/controlvalves/CVWindowTestWindow.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Exceptions.h"
#include "base/units/CalcTypes.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ExtCalcControlsIconEdit.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/graphs/FShowGraphics.h"
#include "core/windows/CalculationList.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/controlvalves/ControlValvesLibrary.h"
#include "modules/controlvalves/SCMCVMixPhase.h"
#include "modules/controlvalves/SCMSteamConverter.h"
#include "modules/controlvalves/SCMSteamCooler.h"
#include "shared/dialogs/FQDialogs.h"
#include "windows/controlvalves/fKurzSchluss.h"
#include "windows/controlvalves/fMainSteamConverter.h"
#include "windows/controlvalves/fMainSteamCooler.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace {

// A two-phase document that says its characteristics cannot be had, and
// that lists the steps of the characteristics' preparation it runs.
class TRecordingMixPhase : public TSCMCVMixPhase {
public:
    using TSCMCVMixPhase::TSCMCVMixPhase;
    bool GetCharIsPossible() const override { return Possible; }
    void CalculateQMax(bool DoUpdate) override {
        Steps << QStringLiteral("CalculateQMax");
        TSCMCVMixPhase::CalculateQMax(DoUpdate);
    }
    void CalculateQmin() override {
        Steps << QStringLiteral("CalculateQmin");
        TSCMCVMixPhase::CalculateQmin();
    }
    void AddToHistory() override {
        Steps << QStringLiteral("AddToHistory");
        TSCMCVMixPhase::AddToHistory();
    }
    void DoAfterLastCalculate(bool Initializing) override {
        if (Initializing) Steps << QStringLiteral("DoAfterLastCalculate");
        TSCMCVMixPhase::DoAfterLastCalculate(Initializing);
    }
    bool Possible = true;
    QStringList Steps;
};

// The window with the recording document in place of its own, its dialogs
// and graph window seen by the test instead of the screen.
class TTwoPhaseProbe : public TFormFluvonMainCVTwoPhase {
public:
    explicit TTwoPhaseProbe(QWidget* AOwner = nullptr) : TFormFluvonMainCVTwoPhase(AOwner) {
        TSCMCVMixPhase* own = SCMCVMixPhase1;
        Recording = UModuleWindowPages::AddDocument<TRecordingMixPhase>(*this, "SCMCVMixPhase1");
        SCMCVMixPhase1 = Recording;
        delete own;
    }
    int ExecuteDialog(QDialog& Dialog) override {
        Dialogs << Dialog.metaObject()->className();
        return QDialog::Rejected;
    }
    void ShowOptimizationGraph(TFormShowGraphics& Form) override { Graph = &Form; }
    bool RightGranted(TECustomRestrictions Restriction) const override {
        return !Restricted.count(Restriction);
    }
    void AfterCalculate() { CalcSourceAfterCalculate(); }

    TRecordingMixPhase* Recording = nullptr;
    QStringList Dialogs;
    TFormShowGraphics* Graph = nullptr;
    static inline std::set<TECustomRestrictions> Restricted;
};

class TwoPhaseWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ControlValvesLibrary::Initialize();
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& C) {
            Texts << C.Text;
            return Answer ? Answer(C.Text) : TModalResult(mrOk);
        });
        window.reset(static_cast<TTwoPhaseProbe*>(
            UModuleWindowPages::NewModuleWindow<TTwoPhaseProbe>(nullptr)));
        doc = window->Recording;
        ASSERT_EQ(window->GetMySCM(), doc);
        doc->SetActive(true);
        ASSERT_TRUE(ControlValveTest::SetAirInWater(*doc));
    }
    void TearDown() override {
        if (doc) doc->SetActive(false);
        window.reset();
        TTwoPhaseProbe::Restricted.clear();
        YRKComCtrls::SetMessageDlgHook({});
    }
    TCalcSwitch* Switch(const char* Name) const {
        return qobject_cast<TCalcSwitch*>(doc->CalcItemByName(QLatin1String(Name)));
    }
    void SetSwitch(const char* Name, bool On) {
        ASSERT_NE(Switch(Name), nullptr) << Name;
        doc->BeginSetValues();
        Switch(Name)->SetChecked(On);
        doc->EndSetValues();
    }
    Extended Calc(const char* Name) const {
        TCalcParameter* p = doc->CalcParameterByName(QLatin1String(Name));
        return p ? p->GetCalcValue() : MathUtil::NA();
    }
    // Enabled whatever the case allows: the test is about what follows.
    void OfferCharacteristics() { window->ActionChars()->setEnabled(true); }

    std::unique_ptr<TTwoPhaseProbe> window;
    TRecordingMixPhase* doc = nullptr;
    QStringList Texts;
    std::function<TModalResult(const QString&)> Answer;
};

constexpr const char* cFlowOrder =
    "Fuer eine Kennlinienberechnung muss Q,max > Q,norm > Q,min gelten.";
constexpr const char* cOnePoint =
    "Mit nur einem Arbeitspunkt ist eine Kennlinienberechnung nicht moeglich.";

TEST(TwoPhaseWindowClasses, TheLibraryRegistersExactlyItsThreeWindowsByName) {
    ControlValvesLibrary::Initialize();
    EXPECT_EQ(ClassRegistry::FindClass(QStringLiteral("TFormFluvonMainCVTwoPhase")),
              TFormFluvonMainCVTwoPhase::ClassInfo());
    EXPECT_EQ(ClassRegistry::FindClass(QStringLiteral("TFormFluvonMainSteamConverter")),
              TFormFluvonMainSteamConverter::ClassInfo());
    EXPECT_EQ(ClassRegistry::FindClass(QStringLiteral("TFormFluvonMainSteamCooler")),
              TFormFluvonMainSteamCooler::ClassInfo());
    // The base is never made by name.
    EXPECT_THROW(ClassRegistry::FindClass(QStringLiteral("TFormFluvonMainCVCustom")), Exception);
    EXPECT_EQ(ClassRegistry::GetClass(QStringLiteral("TFormFluvonMainCVCustom")), nullptr);
    ModuleWindowFixture::ExpectMadeFromKind<TFormFluvonMainCVTwoPhase, TSCMCVMixPhase>(
        "TFormFluvonMainCVTwoPhase", ckControlValvesTwoPhase);
    ModuleWindowFixture::ExpectMadeFromKind<TFormFluvonMainSteamConverter, TSCMSteamConverter>(
        "TFormFluvonMainSteamConverter", ckSteamConverter);
    ModuleWindowFixture::ExpectMadeFromKind<TFormFluvonMainSteamCooler, TSCMSteamCooler>(
        "TFormFluvonMainSteamCooler", ckSteamCooler);
}

TEST_F(TwoPhaseWindow, ItsPagesShowTheTwoPhasesAndOneNoisePage) {
    QStringList pages;
    for (int i = 0; i < window->PageControlDialog->count(); ++i)
        pages << window->PageControlDialog->widget(i)->objectName();
    EXPECT_EQ(pages, (QStringList{"cxTabSheetMain", "cxTabSheetPipelines", "cxTabSheetValve",
                                  "cxTabSheetNNVDMA79", "cxTabSheetOptimization"}));
    QStringList rows;
    for (const TCitRow& row : window->GridOperatingData->CalcItemTable()->Rows())
        rows << row.RowName;
    EXPECT_EQ(rows.mid(0, 4), (QStringList{"Qmlin", "QmVin", "xFG1", "xFG"}));
    ASSERT_NE(window->CalcControlGridLiquidPhase, nullptr);
    ASSERT_NE(window->CalcControlGridCompressible, nullptr);
    ASSERT_NE(window->DSubstancesV, nullptr);
    EXPECT_TRUE(window->DSubstancesV->HideSol());
    EXPECT_TRUE(window->DSubstancesV->CalcItems().contains(QStringLiteral("FluidnameV")));
    EXPECT_FALSE(window->ActionChangeView->isVisible());
    EXPECT_FALSE(window->ActionToggleView->isVisible());
    // The noise groups follow the noise analysis.
    for (bool on : {false, true}) {
        SetSwitch("NoiseAnalysis", on);
        window->AfterCalculate();
        EXPECT_EQ(window->AutoAlignGroupBox30->Invisible(), !on);
        EXPECT_EQ(window->AutoAlignGroupBox18->Invisible(), !on);
    }
    EXPECT_TRUE(Texts.filter(QStringLiteral("CalcSourceAfterCalculate")).isEmpty()) << Texts.join('|').toStdString();
}

TEST_F(TwoPhaseWindow, CancelInTheFlowOrderQuestionEndsTheCharacteristicsWithFalse) {
    doc->Possible = false;
    SetSwitch("Optimization", true);
    // Point 3 without point 2 is out of order whatever the flows.
    SetSwitch("Use2ndOp", false);
    SetSwitch("Use3rdOp", true);
    Answer = [](const QString& Text) {
        return Text.startsWith(QLatin1String(cFlowOrder)) ? TModalResult(mrCancel)
                                                          : TModalResult(mrYes);
    };
    OfferCharacteristics();
    EXPECT_FALSE(window->HandleGraphics(true, false, false));
    EXPECT_EQ(Texts.filter(QLatin1String(cFlowOrder)).size(), 1) << Texts.join('|').toStdString();
    EXPECT_EQ(window->GetCharacteristics(), nullptr);
    EXPECT_TRUE(window->ActionChars()->isEnabled());

    // The single-phase window's answer to the same question stays true.
    TCVTestWindow single;
    single.EnterLiquidCase();
    single.Document->BeginSetValues();
    qobject_cast<TCalcSwitch*>(single.Item("Use2ndOp"))->SetChecked(false);
    qobject_cast<TCalcSwitch*>(single.Item("Use3rdOp"))->SetChecked(true);
    single.Document->EndSetValues();
    ASSERT_FALSE(single.Document->GetExtendedCharIsPossible());
    single.ActionChars()->setEnabled(true);
    Texts.clear();
    EXPECT_TRUE(single.HandleGraphics(true, false, false));
    EXPECT_EQ(Texts.filter(QLatin1String(cFlowOrder)).size(), 1) << Texts.join('|').toStdString();
    single.Document->SetActive(false);
}

TEST_F(TwoPhaseWindow, TheOnePointQuestionEndsTrueWithNoAndFalseWithCancel) {
    ASSERT_EQ(Calc("NoOfEnteredOps"), 1);
    const struct {
        TModalResult Answer;
        bool Result;
        bool Optimization;  // afterwards
    } cases[] = {{mrNo, true, false}, {mrCancel, false, true}};
    for (const auto& c : cases) {
        SetSwitch("Optimization", true);
        Texts.clear();
        Answer = [&c](const QString&) { return c.Answer; };
        OfferCharacteristics();
        EXPECT_EQ(window->HandleGraphics(true, false, false), c.Result) << c.Answer;
        ASSERT_FALSE(Texts.isEmpty());
        EXPECT_TRUE(Texts[0].startsWith(QLatin1String(cOnePoint)));
        EXPECT_EQ(Texts.size(), 1);
        EXPECT_EQ(window->GetCharacteristics(), nullptr);
        EXPECT_EQ(Switch("Optimization")->GetChecked(), c.Optimization) << c.Answer;
    }
}

TEST_F(TwoPhaseWindow, TheCharacteristicsTakeTheLargestFlowFirstAndEndWithTheHistoryStep) {
    SetSwitch("Optimization", true);
    OfferCharacteristics();
    doc->Steps.clear();
    // Silent: no question, the characteristics are computed at once.
    window->HandleGraphics(false, false, true);
    const QStringList& steps = doc->Steps;
    const qsizetype qmax = steps.indexOf(QStringLiteral("CalculateQMax"));
    const qsizetype qmin = steps.indexOf(QStringLiteral("CalculateQmin"));
    ASSERT_GE(qmax, 0) << steps.join(' ').toStdString();
    ASSERT_GT(qmin, qmax) << steps.join(' ').toStdString();
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.last(), QStringLiteral("AddToHistory"));
    EXPECT_EQ(steps.mid(qmin).count(QStringLiteral("DoAfterLastCalculate")), 0)
        << steps.join(' ').toStdString();
    EXPECT_TRUE(window->ActionChars()->isEnabled());
}

TEST_F(TwoPhaseWindow, CalculatingP1NeedsTheMassFlowItself) {
    doc->SetActive(false);
    doc->BeginSetValues();
    qobject_cast<TCustomCalcMultiSwitch*>(doc->CalcItemByName(QStringLiteral("WhatToCalculate")))
        ->SetSwitchStatus(2);
    for (const auto& [name, value] : {std::pair{"p2", 8.0L}, {"kv", 20.0L}, {"qv", 36.0L}})
        doc->CalcParameterByName(QLatin1String(name))->SetValue(value);
    doc->CalcParameterByName(QStringLiteral("qm"))->SetValue(MathUtil::NA());
    doc->EndSetValues();
    ASSERT_FALSE(MathUtil::IsAvail(Calc("qm")));
    ASSERT_TRUE(MathUtil::IsAvail(Calc("qv")));
    window->AfterCalculate();
    EXPECT_TRUE(window->ActionCalculateP1->isVisible());
    EXPECT_FALSE(window->ActionCalculateP1->isEnabled());
    doc->CalcParameterByName(QStringLiteral("qm"))->SetValue(36000);
    window->AfterCalculate();
    EXPECT_TRUE(window->ActionCalculateP1->isEnabled());
}

TEST_F(TwoPhaseWindow, TheInflowSharesAreNeverPrintedAndThePointColumnsAreNamed) {
    TCalcControlGrid* grid = window->GridOperatingData;
    bool found = false;
    for (int32_t r = 0; r < grid->Rows().Count(); ++r) {
        const QString& name = grid->Rows().Items(r)->RowName;
        if (name == QLatin1String("Qmlin") || name == QLatin1String("QmVin")) {
            EXPECT_FALSE(grid->WantPrintRow(r)) << name.toStdString();
            found = true;
        } else if (name == QLatin1String("t1")) {
            EXPECT_TRUE(grid->WantPrintRow(r));
        }
    }
    EXPECT_TRUE(found);
    SetSwitch("Use3rdOp", false);
    doc->BeginSetValues();
    doc->CalcItemByName(QStringLiteral("OpCaption"))->SetText(QStringLiteral("Volllast"));
    doc->EndSetValues();
    ASSERT_EQ(window->Op1Header(), QStringLiteral("Volllast"));
    window->BeforePrintElements(false);
    for (TCalcControlGrid* g : {window->GridOperatingData, window->CalcControlGridLiquidPhase,
                                window->CalcControlGridCompressible}) {
        EXPECT_EQ(g->CalcItemTable()->Columns()[0].Caption, QStringLiteral("Volllast"));
        EXPECT_EQ(g->CalcItemTable()->Columns()[1].Caption, QStringLiteral("Kleinste Menge"));
    }
    window->AfterPrintElements(false);
}

TEST_F(TwoPhaseWindow, ThePlantSystemSwitchesTheOptimisationOnWithoutAsking) {
    SetSwitch("Optimization", false);
    Texts.clear();
    window->ActionPressureSystemExecute();
    EXPECT_TRUE(Switch("Optimization")->GetChecked());
    EXPECT_TRUE(Texts.isEmpty()) << Texts.join('|').toStdString();
    EXPECT_EQ(window->Dialogs, QStringList{QStringLiteral("TFormKurzSchluss")});
}

TEST_F(TwoPhaseWindow, TheGraphicOptimisationDrawsTheTotalLevelForOneToTenResistors) {
    window->ActionResOptimizationExecute();
    ASSERT_NE(window->Graph, nullptr);
    std::unique_ptr<TFormShowGraphics> graph(window->Graph);
    EXPECT_EQ(graph->MaxNoOfCurves(), 10);
    EXPECT_EQ(graph->MaxNoOfPoints(), 50);
    EXPECT_EQ(graph->YParameterName(), QStringLiteral("LaTot"));
    EXPECT_TRUE(graph->UseZAxis());
    EXPECT_TRUE(graph->Automatic());
    EXPECT_FALSE(graph->OnAfterCloned);
    EXPECT_EQ(graph->ZMin(), 1);
    EXPECT_EQ(graph->Zmax(), 10);
    EXPECT_EQ(double(graph->XMax()), double(Calc("P1")));
    const Extended p2Res = Calc("p2Res");
    if (MathUtil::IsAvail(p2Res)) EXPECT_EQ(double(graph->XMin()), double(p2Res));
}

TEST_F(TwoPhaseWindow, WaterInjectionIsNeverVisibleAndMakesAWaterCalculation) {
    TCalcSwitch* converter = Switch("SteamConverter");
    ASSERT_NE(converter, nullptr);
    for (bool on : {false, true}) {
        SetSwitch("SteamConverter", on);
        window->AfterCalculate();
        EXPECT_FALSE(window->ActionWaterInjection->isVisible());
        EXPECT_EQ(window->WaterInjectionOffered(), on);
    }
    if (window->CalculationList()->Count() == 0)
        window->InsertInWindowsList(QString(), cNoFileHandle, false, false, true);
    doc->BeginSetValues();
    doc->CalcItemByName(QStringLiteral("Identifier"))->SetText(QStringLiteral("Gemisch 1"));
    doc->EndSetValues();
    Texts.clear();
    window->ActionWaterInjectionExecute();
    TCustomSCM3ControlValves* made = window->GetMySCM();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->CalcItemByName(QStringLiteral("Identifier"))->GetText(),
              QStringLiteral("Einspritzventil (Gemisch 1)"));
    EXPECT_EQ(made->CalcItemByName(QStringLiteral("Fluidname"))->GetText(),
              QStringLiteral("*Wasser/Wasserdampf"));
    // Only the notice of the new calculation, no failure.
    EXPECT_EQ(Texts.size(), 1) << Texts.join('|').toStdString();
}

// A window whose new calculation fails.
class TFailingTwoPhase : public TTwoPhaseProbe {
public:
    using TTwoPhaseProbe::TTwoPhaseProbe;
    void NewCalculation(const QString&) override {
        throw Exception(QStringLiteral("Keine Vorlage"));
    }
};

TEST(TwoPhaseWindowFailures, AFailedWaterInjectionIsShownWithTheWindowInOrder) {
    ControlValvesLibrary::Initialize();
    QStringList texts;
    QList<TMsgDlgType> types;
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& C) {
        texts << C.Text;
        types << C.DlgType;
        return TModalResult(mrOk);
    });
    std::unique_ptr<TFailingTwoPhase> window(static_cast<TFailingTwoPhase*>(
        UModuleWindowPages::NewModuleWindow<TFailingTwoPhase>(nullptr)));
    window->PageControlDialog->setCurrentWidget(window->cxTabSheetValve);
    window->ActionWaterInjectionExecute();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.last(), QStringLiteral("Keine Vorlage"));
    EXPECT_EQ(types.last(), mtError);
    EXPECT_EQ(window->PageControlDialog->currentWidget(), window->cxTabSheetMain);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    window.reset();
    YRKComCtrls::SetMessageDlgHook({});
}

TEST(TwoPhaseWindowRights, WithoutTheRightsTheHandlersDoNothingAndTheActionsHide) {
    ControlValvesLibrary::Initialize();
    QStringList texts;
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& C) {
        texts << C.Text;
        return TModalResult(mrOk);
    });
    TTwoPhaseProbe::Restricted = {crsCVCharacteristics, crsCVDownStreamResistances};
    std::unique_ptr<TTwoPhaseProbe> window(static_cast<TTwoPhaseProbe*>(
        UModuleWindowPages::NewModuleWindow<TTwoPhaseProbe>(nullptr)));
    for (QAction* action : {window->ActionChars(), window->ActionResOptimization,
                            window->ActionPressureSystem, window->ActionShowResistors,
                            window->ActionCalcNRes})
        EXPECT_FALSE(action->isVisible()) << action->objectName().toStdString();
    EXPECT_FALSE(window->PageList()->GetPageVisible(window->cxTabSheetOptimization));
    // A hidden action can still be triggered: the handlers check for themselves.
    window->ActionChars()->setEnabled(true);
    EXPECT_TRUE(window->HandleGraphics(true, false, false));
    EXPECT_EQ(window->GetCharacteristics(), nullptr);
    window->ActionPressureSystemExecute();
    window->ActionResOptimizationExecute();
    EXPECT_TRUE(window->Dialogs.isEmpty());
    EXPECT_EQ(window->Graph, nullptr);
    EXPECT_TRUE(texts.isEmpty());
    window.reset();
    TTwoPhaseProbe::Restricted.clear();
    YRKComCtrls::SetMessageDlgHook({});
}

// The window as the user sees it with the case typed in (artefacts), and
// typing into a cell of the operating data reaching the document.
TEST_F(TwoPhaseWindow, PictureAndTypingIntoTheOperatingData) {
    window->resize(1100, 900);
    window->show();
    QApplication::processEvents();
    QLineEdit* edit = nullptr;
    for (TCalcNumContainer* cell : window->GridOperatingData->findChildren<TCalcNumContainer*>())
        if (cell->CalcItemName() == QLatin1String("t1")) edit = cell->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("35"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(double(doc->CalcParameterByName(QStringLiteral("t1"))->GetDisplayValue()), 35.0);
    QApplication::processEvents();
    const QString folder = qEnvironmentVariableIsEmpty("FLUVON_ARTEFACT_DIR")
                               ? QDir::temp().filePath(QStringLiteral("fluvon-artefacts"))
                               : qEnvironmentVariable("FLUVON_ARTEFACT_DIR");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QImage image = window->grab().toImage();
    EXPECT_EQ(image.size(), window->size());
    EXPECT_TRUE(image.save(QDir(folder).filePath(QStringLiteral("CVTwoPhase.png"))));
    window->hide();
}

// The flow state of the operating data at the size the window takes on a
// desktop that holds it, and at one where the columns cut the longest state:
// the column of the point in use holds the longest state text where there is
// room; a typed inlet pressure that changes the state (up to partial
// cavitation, or choking the vapour) leaves the columns and every control of
// the page where they were; the grids of the liquid and the compressible
// phase stand in the point columns.
TEST_F(TwoPhaseWindow, TheFlowStateReadsWholeAndTypingMovesNothing) {
    struct TCase {
        QSize Size;
        const char* P1;
        const char* State;
    };
    const TCase cases[] = {
        {{1000, 960}, "20", "Partielle Kavitation"},
        {{1000, 960}, "40", "Choked Flow!"},
        {{784, 760}, "40", "Choked Flow!"},
    };
    const QString longest = QStringLiteral("Kavitation >> Herstellerempfehlung");
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Size.width() << " p1 " << c.P1);
        doc->SetActive(false);
        window.reset(static_cast<TTwoPhaseProbe*>(
            UModuleWindowPages::NewModuleWindow<TTwoPhaseProbe>(nullptr)));
        doc = window->Recording;
        doc->SetActive(true);
        ASSERT_TRUE(ControlValveTest::SetAirInWater(*doc));
        window->resize(c.Size);
        window->show();
        QApplication::processEvents();
        TCalcControlGrid* points = window->GridOperatingData;
        const auto cell = [](TCalcControlGrid* Grid, const QString& Name) {
            return Grid->findChild<TCalcNumContainer*>(
                Grid->GenControlName(QStringLiteral("CalcNumContainer"), Name));
        };
        TCalcTextEdit* state = cell(points, QStringLiteral("FlowState"))->CalcTextEdit();
        ASSERT_NE(state, nullptr);
        ASSERT_EQ(state->text(), QStringLiteral("Unterkritisch*"));
        const int pitch = YRKProcs::Scale(points->DesignProperties().DefaultColumnWidth);
        const QMargins m = state->textMargins();
        const int room = state->contentsRect().width() - m.left() - m.right() - 2;
        if (c.Size.width() >= 1000) {
            EXPECT_GE(room, state->fontMetrics().horizontalAdvance(longest));
        } else {
            EXPECT_GT(points->ColumnWidth(0), pitch);
        }
        EXPECT_EQ(points->ColumnWidth(1), pitch);
        EXPECT_EQ(points->ColumnWidth(2), pitch);
        const auto expectPhasesUnderPoints = [&] {
            for (TCalcControlGrid* phase :
                 {window->CalcControlGridLiquidPhase, window->CalcControlGridCompressible}) {
                for (int col = 0; col < 3; ++col) {
                    const QString suffix =
                        col == 0 ? QString() : QStringLiteral("_%1").arg(col + 1);
                    const QWidget* above = cell(points, QStringLiteral("p1") + suffix);
                    const QWidget* below = cell(phase, QStringLiteral("QmL") + suffix);
                    if (!below) below = cell(phase, QStringLiteral("QmV") + suffix);
                    ASSERT_NE(above, nullptr) << col;
                    ASSERT_NE(below, nullptr) << phase->objectName().toStdString() << col;
                    EXPECT_EQ(phase->ColumnWidth(col), points->ColumnWidth(col)) << col;
                    EXPECT_EQ(below->mapTo(window.get(), QPoint(0, 0)).x(),
                              above->mapTo(window.get(), QPoint(0, 0)).x())
                        << phase->objectName().toStdString() << col;
                    EXPECT_EQ(below->width(), above->width()) << col;
                }
            }
        };
        expectPhasesUnderPoints();

        QLineEdit* edit = cell(points, QStringLiteral("p1"))->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // Focused first: focus alone may scroll or mark.
        edit->setFocus();
        QApplication::processEvents();
        QWidget* page = points->parentWidget()->parentWidget();
        const auto geometries = [page] {
            std::map<const QWidget*, QString> shown;
            for (const QWidget* w : page->findChildren<QWidget*>()) {
                // The info icons come and go with the values of their fields.
                if (!w->isVisible() || qobject_cast<const TInfoIcon*>(w)) continue;
                const QRect r(w->mapTo(page, QPoint(0, 0)), w->size());
                shown[w] = QStringLiteral("%1 %2: %3,%4 %5x%6")
                               .arg(QLatin1String(w->metaObject()->className()), w->objectName())
                               .arg(r.x())
                               .arg(r.y())
                               .arg(r.width())
                               .arg(r.height());
            }
            return shown;
        };
        const auto before = geometries();
        const std::vector<int> widths{points->ColumnWidth(0), points->ColumnWidth(1),
                                      points->ColumnWidth(2)};
        edit->selectAll();
        QTest::keyClicks(edit, QLatin1String(c.P1));
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(state->text().toStdString(), c.State);
        EXPECT_EQ((std::vector<int>{points->ColumnWidth(0), points->ColumnWidth(1),
                                    points->ColumnWidth(2)}),
                  widths);
        const auto after = geometries();
        EXPECT_EQ(after.size(), before.size());
        for (const auto& [widget, where] : before) {
            const auto at = after.find(widget);
            EXPECT_EQ(at == after.end() ? QStringLiteral("hidden") : at->second, where)
                << where.toStdString();
        }
        expectPhasesUnderPoints();
        window->hide();
    }
}

} // namespace
