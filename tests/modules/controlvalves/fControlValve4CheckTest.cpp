// The advanced valve selection window with a linked control-valve
// document: the suggestion from its operating data, the check of its valve
// against the active criteria and the take-over of the chosen valve.
#include "modules/controlvalves/fControlValve4.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/MCMaValve.h"
#include "modules/controlvalves/SCMaValve.h"
#include "tests/modules/controlvalves/ValveSelectionFixture.h"
#include "tests/modules/controlvalves/ValveSelectionSupport.h"
#include "tests/shared/ArtefactFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fControlValve4CheckTest {

namespace {

// Answers every box with Answer and records what it showed.
struct TBoxes {
    explicit TBoxes(TModalResult Answer = mrYes) {
        YRKComCtrls::SetMessageDlgHook(
            [this, Answer](YRKComCtrls::TMessageDlgContent& c) -> TModalResult {
                Shown.push_back(c);
                return c.Buttons.Contains(mbYes) ? Answer : TModalResult(mrOk);
            });
    }
    ~TBoxes() { YRKComCtrls::SetMessageDlgHook(nullptr); }
    std::vector<YRKComCtrls::TMessageDlgContent> Shown;
};

class ValveCheck : public ::testing::Test {
protected:
    void SetUp() override {
        Forget();
        ASSERT_TRUE(Database.Loaded);
        Form = std::make_unique<TFormControlValveDataBaseAdv>();
    }
    void TearDown() override {
        if (Form) Form->SetSCM(nullptr);
        Form.reset();
        Water.reset();
        Forget();
    }
    static void Forget() {
        for (const teFQRegistryFields field : {ofCVManufacturer, ofCVSeries})
            uRegisterOptions::MainSettingsManager().DeleteValue(rkFileDialog, field, rrmOnlyUser);
    }
    // A water document linked to the initialised window.
    TCustomSCM3ControlValves& Linked() {
        Water = std::make_unique<TWaterDocument>();
        Form->SetSCM(Water->Document.get());
        Form->InitDialog();
        return *Water->Document;
    }
    // The caption of a valve of the fixture as the lists name it; the
    // lists move to the valve.
    QString Caption(int Valve) const {
        static const std::pair<int, const char*> series[] = {
            {10, "AX 100"}, {11, "AX 200"}, {12, "BX 300"}, {20, "Linea"}};
        for (const auto& v : TValveSelectionDatabase::Valves())
            if (v.Id == Valve)
                for (const auto& [id, name] : series)
                    if (id == v.Series) {
                        Form->SetVManufacturer(id == 20 ? "Beta Ventile" : "Alpha Armaturen");
                        Form->SetVSeries(name);
                    }
        TClientDataSet* list = Form->CDSBase();
        EXPECT_TRUE(list->Locate("VALVEID", Valve));
        return list->FieldByName("Caption")->AsString();
    }
    // Gives the document a valve of the fixture through its three texts.
    void Choose(TCustomSCM3ControlValves& D, const char* Manufacturer, const char* Series,
                int Valve) {
        const QString caption = Caption(Valve);
        DocumentItem(D, "VManufacturer")->SetText(Manufacturer);
        DocumentItem(D, "VSeries")->SetText(Series);
        DocumentItem(D, "OnlyFittingValves")->SetText(caption);
    }
    static tValveDescription& Description(TCustomSCM3ControlValves& D) {
        return *qobject_cast<TDNVDataListSwitch*>(DocumentItem(D, "ValveType"))
                    ->GetValveDescription();
    }
    // The numbers of the filter document's messages about the item.
    std::vector<int> MessagesOn(const char* Item) const {
        std::vector<int> found;
        TCalcMessageContainer* c = Form->SCMaValveFilter()->GetCalcMessages();
        TCalcItem* item = Form->SCMaValveFilter()->GetMainCalcModuleaValve()->CalcItemByName(Item);
        for (int32_t i = 0; c && i < c->GetMessageCount(); ++i) {
            const TCalcMessage* m = c->GetMessageItem(i);
            if (m->GetCalcItems() == std::vector<TCalcItem*>{item}) found.push_back(m->GetNo());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    TValveSelectionDatabase Database;
    std::unique_ptr<TFormControlValveDataBaseAdv> Form;
    std::unique_ptr<TWaterDocument> Water;
};

bool Checked(TCustomSCM3ControlValves& D, const char* Name) {
    const auto* s = qobject_cast<TCalcSwitch*>(DocumentItem(D, Name));
    return s && s->GetChecked();
}

} // namespace

TEST_F(ValveCheck, TheSuggestionTakesSizeAndKvFromTheDocument) {
    // 24 t/h gives Kv 12.
    TWaterDocument water(36000.0L * 12 / 18.02L);
    TCustomSCM3ControlValves& d = *water.Document;
    // The document's own suggestion of a size is left out.
    d.SetActive(false);
    for (const char* name : {"MinDN", "KvsSuggOpt", "kvsSuggMin"})
        SetValue(d, name, MathUtil::NA());
    SetValue(d, "DNV", 80);
    ASSERT_TRUE(
        MathUtil::IsNA(qobject_cast<TCalcParameter*>(DocumentItem(d, "MinDN"))->GetValue()));
    for (const char* name : {"KvsSuggOpt", "kvsSuggMin"})
        ASSERT_TRUE(
            MathUtil::IsNA(qobject_cast<TCalcParameter*>(DocumentItem(d, name))->GetValue()))
            << name;
    Form->SetSCM(&d);
    Form->InitDialog();
    EXPECT_TRUE(Form->SuggestValve());
    EXPECT_FALSE(Form->LabelCurrentNotShown()->isVisibleTo(Form.get()));
    EXPECT_TRUE(Form->FSize());
    EXPECT_EQ(double(Form->VSize()), 80);
    EXPECT_EQ(Form->VSizeAccuracy(), 2);
    EXPECT_NEAR(double(Form->aDNMin), 52, 1e-9);
    EXPECT_NEAR(double(Form->aDNMax), 1600, 1e-9);
    EXPECT_TRUE(Form->FKvs());
    EXPECT_NEAR(double(Form->VKvs()), 12, 0.01);
    EXPECT_NEAR(double(Form->aKvMin), 10.8, 0.01);
    EXPECT_NEAR(double(Form->aKvMax), 60, 0.05);
}

TEST_F(ValveCheck, TheSuggestionTakesTheMediumAndTheHardClass) {
    TCustomSCM3ControlValves& d = Linked();
    struct {
        int Phase;
        bool Flashing;
        teCvHardClass Hard;
        bool FluidFiltered;
        int Fluid;
        bool HardFiltered;
    } cases[] = {
        {phLiquid, false, haNotHardened, true, 2, false},
        {phGas, false, haHardened, true, 3, true},
        {phLiquid, true, haNA, false, -1, false},
    };
    for (const auto& c : cases) {
        SetStatus(d, "Phase", c.Phase);
        SetStatus(d, "Flashing", c.Flashing);
        // The flashing switch follows the calculation; the window reads it as it is.
        qobject_cast<TCalcSwitch*>(DocumentItem(d, "Flashing"))->SetChecked(c.Flashing);
        d.MCMControlValves1()->ValveRequirements().SuggHardClass = c.Hard;
        Form->SuggestValve();
        EXPECT_EQ(Form->FFluidPhase(), c.FluidFiltered) << c.Phase << c.Flashing;
        if (c.FluidFiltered) {
            EXPECT_EQ(Form->VFluidPhase(), c.Fluid) << c.Phase;
        }
        EXPECT_EQ(Form->FHardClass(), c.HardFiltered) << int(c.Hard);
        if (c.HardFiltered) {
            EXPECT_EQ(Form->findChild<QComboBox*>("cxComboBoxHardClass")->currentText(),
                      "Gehaertete Innengarnitur");
        }
    }
}

TEST_F(ValveCheck, TheDocumentsValveIsCheckedAgainstTheActiveRanges) {
    TCustomSCM3ControlValves& d = Linked();
    Choose(d, "Alpha Armaturen", "AX 100", 102);
    tValveDescription& valve = Description(d);
    ASSERT_TRUE(valve.GetValveFound());
    // The stroke filter 10 mm admits 9.8 to 10.2041 mm.
    Form->SetVStroke(10);
    Form->SetFStroke(true);
    const Extended top = Form->aStrokeMax;
    struct {
        Extended Stroke;
        bool Missed;
    } strokes[] = {{top, false}, {top * 1.001L, true}, {Form->aStrokeMin, false}};
    for (const auto& c : strokes) {
        valve.SetStroke(c.Stroke);
        Form->SCMaValve1AfterCalculate(nullptr);
        EXPECT_EQ(MessagesOn("Stroke"), c.Missed ? std::vector<int>{145} : std::vector<int>{})
            << double(c.Stroke);
        EXPECT_EQ(Form->LabelCurrentNotShown()->isVisibleTo(Form.get()), c.Missed);
    }
    Form->SetFStroke(false);
    // A valve rated by its Cvs alone is compared by its Kv value: Cvs 18.5
    // is Kv 16.0, inside 15.2 to 40 for the filter 16.
    valve.Setkv100m(MathUtil::NA());
    valve.Setkvs(MathUtil::NA());
    valve.SetCvs(18.5L);
    Form->SetVKvsAccuracy(1);
    Form->SetVKvs(16);
    Form->SetFKvs(true);
    Form->SCMaValve1AfterCalculate(nullptr);
    EXPECT_EQ(MessagesOn("kvs"), std::vector<int>{});
    Form->SetVKvs(18.5L); // 17.6 to 46.3: the Cvs number would pass, the Kv value does not
    Form->SCMaValve1AfterCalculate(nullptr);
    EXPECT_EQ(MessagesOn("kvs"), std::vector<int>{145});
}

TEST_F(ValveCheck, AMissedAntiCavitationCriterionAdvisesABackPressureWithoutResistors) {
    TCustomSCM3ControlValves& d = Linked();
    Choose(d, "Alpha Armaturen", "AX 100", 102);
    tValveDescription& valve = Description(d);
    ASSERT_TRUE(valve.GetValveFound());
    valve.SetAntiCav(acNo);
    auto* box = Form->findChild<QCheckBox*>("CheckBoxFilterAntiCav");
    auto* image = Form->findChild<QLabel*>("cxImageAntiCav");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(image, nullptr);
    const QString advice = "Um die Zuverlaessigkeit zu verbessern, sollten Sie eine "
                           "Nachdruckanhebung in Betracht ziehen.";
    struct {
        bool Resistors;
        std::vector<int> Messages;
        bool Advised;
    } cases[] = {{false, {145, 9994}, true}, {true, {145}, false}};
    for (const auto& c : cases) {
        SetStatus(d, "UseResistors", c.Resistors);
        Form->SetFAntiCav(false);
        Form->SetFAntiCav(true);
        EXPECT_EQ(MessagesOn("AntiCav"), c.Messages) << c.Resistors;
        EXPECT_TRUE(image->isVisibleTo(Form.get()));
        EXPECT_TRUE(box->toolTip().startsWith("Die aktuelle Armatur erfuellt nicht alle"));
        EXPECT_EQ(box->toolTip().endsWith(u'\r' + advice), c.Advised) << c.Resistors;
        EXPECT_EQ(image->toolTip(), box->toolTip());
    }
    // A valve with the trim passes; without resistors the advice stays as the hint.
    SetStatus(d, "UseResistors", 0);
    valve.SetAntiCav(acYes);
    Form->SCMaValve1AfterCalculate(nullptr);
    EXPECT_EQ(MessagesOn("AntiCav"), std::vector<int>{});
    EXPECT_FALSE(image->isVisibleTo(Form.get()));
    EXPECT_EQ(box->toolTip(), advice);
    Form->SetFAntiCav(false);
    EXPECT_EQ(box->toolTip(), QString());
}

TEST_F(ValveCheck, TakingOverTheDocumentsOwnValveWritesAndAsksNothing) {
    TCustomSCM3ControlValves& d = Linked();
    Choose(d, "Alpha Armaturen", "AX 100", 101);
    SetStatus(d, "ValveCanBeModified", 1);
    TBoxes boxes(mrNo);
    Form->CDSBase()->Locate("VALVEID", 101);
    EXPECT_TRUE(Form->ApplyValues());
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_TRUE(Checked(d, "ValveCanBeModified"));
}

TEST_F(ValveCheck, KeepingTheManualCorrectionsKeepsTheDocumentAndTheWindowOpen) {
    TCustomSCM3ControlValves& d = Linked();
    Choose(d, "Alpha Armaturen", "AX 100", 101);
    SetStatus(d, "ValveCanBeModified", 1);
    Form->CDSBase()->Locate("VALVEID", 102);
    {
        TBoxes boxes(mrNo);
        Form->setResult(-1);
        Form->findChild<QAction*>("ActionOk")->trigger();
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(boxes.Shown[0].Text,
                  "Sie haben manuellen Korrekturen an den Ventildaten vorgenommen.\r\rSollen "
                  "diese Aenderungen zurueckgenommen werden und durch die Daten des neu "
                  "gewaehlten Ventils ersetzt werden?");
        EXPECT_EQ(Form->result(), 0);
        EXPECT_EQ(DocumentItem(d, "OnlyFittingValves")->GetText(), Caption(101));
        EXPECT_TRUE(Checked(d, "ValveCanBeModified"));
    }
    TBoxes boxes(mrYes);
    Form->CDSBase()->Locate("VALVEID", 102);
    EXPECT_TRUE(Form->ApplyValues());
    EXPECT_EQ(DocumentItem(d, "OnlyFittingValves")->GetText(), Caption(102));
    EXPECT_FALSE(Checked(d, "ValveCanBeModified"));
    EXPECT_TRUE(Description(d).GetValveFound());
}

TEST_F(ValveCheck, TheValveCheckReportsTheReliability) {
    TCustomSCM3ControlValves& d = Linked();
    const QString fits = "Die aktuelle Armatur erfuellt die selektierten Kriterien.";
    struct {
        Extended Ri;
        QString Text;
    } cases[] = {
        {0.1L, fits},
        {0.11L, fits + "\rBitte beachten Sie die Bereiche mit eingeschraenkter Zuverlaessigkeit "
                       "(hoher Ri)."},
    };
    auto* ri = qobject_cast<TCalcParameter*>(DocumentItem(d, "Relii"));
    ASSERT_NE(ri, nullptr);
    // Valve 103 (Kvs 25) fits the suggestion for Kv 18; it is the
    // document's already, so the check takes nothing over.
    Choose(d, "Alpha Armaturen", "AX 100", 103);
    // Without recalculation the index keeps the value set here.
    d.SetActive(false);
    for (const auto& c : cases) {
        ri->SetValue(c.Ri);
        Form->CDSBase()->Locate("VALVEID", 103);
        TBoxes boxes;
        Form->findChild<QAction*>("ActionCheckValve")->trigger();
        ASSERT_EQ(boxes.Shown.size(), 1u) << double(c.Ri);
        EXPECT_EQ(boxes.Shown[0].DlgType, mtInformation);
        EXPECT_EQ(boxes.Shown[0].Text, c.Text) << double(c.Ri);
    }
    // Valve 101 (Kvs 4) does not.
    Form->ResetFilter();
    Choose(d, "Alpha Armaturen", "AX 100", 101);
    Form->CDSBase()->Locate("VALVEID", 101);
    TBoxes boxes;
    Form->findChild<QAction*>("ActionCheckValve")->trigger();
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].DlgType, mtWarning);
    EXPECT_EQ(boxes.Shown[0].Text, "Die aktuelle Armatur erfuellt nicht alle selektierten "
                                   "Kriterien.\rBitte waehlen Sie eine andere Armatur aus.");
    EXPECT_TRUE(Form->LabelCurrentNotShown()->isVisibleTo(Form.get()));
}

TEST_F(ValveCheck, GoingToTheDocumentsValveFiltersOnSimilarValves) {
    EXPECT_FALSE(Form->GotoSelectedValve(false));
    TCustomSCM3ControlValves& d = Linked();
    Choose(d, "Alpha Armaturen", "BX 300", 302);
    ASSERT_TRUE(Description(d).GetValveFound());
    Form->SetVKvsAccuracy(0);
    Form->SetFAntiCav(true);
    Form->ResetFilter();
    Form->CDSBase()->First();
    for (const bool filtered : {false, true}) {
        // The lists stand elsewhere; the filters kept name the document's valve.
        Form->SetVManufacturer("Beta Ventile");
        EXPECT_TRUE(Form->GotoSelectedValve(filtered)) << filtered;
        EXPECT_EQ(Form->VManufacturer(), filtered ? "Alpha Armaturen" : "Beta Ventile");
        EXPECT_EQ(Column(Form->CDSManufacturer(), "ManufacturerName").size(), filtered ? 1 : 2);
        EXPECT_EQ(Form->FilterMode(), fmCurrent);
        EXPECT_EQ(Form->CDSBase()->FieldByName("VALVEID")->AsInteger(), 302);
        EXPECT_TRUE(Form->FSize());
        EXPECT_TRUE(Form->FKvs());
        EXPECT_EQ(Form->VKvsAccuracy(), 1);
        EXPECT_FALSE(Form->FAntiCav());
        EXPECT_EQ(Form->FManufacturer(), filtered);
        EXPECT_EQ(Form->FSeries(), filtered);
    }
}

TEST_F(ValveCheck, APictureOfTheMarksOfMissedCriteria) {
    TCustomSCM3ControlValves& d = Linked();
    Choose(d, "Alpha Armaturen", "AX 100", 102);
    Description(d).SetAntiCav(acNo);
    Description(d).SetLowNoise(lnNo);
    Form->resize(780, 900);
    Form->show();
    Form->SetFAntiCav(true);
    Form->SetFLowNoise(true);
    QApplication::processEvents();
    EXPECT_TRUE(Form->LabelCurrentNotShown()->isVisible());
    EXPECT_TRUE(Form->findChild<QLabel*>("cxImageLowNoise")->isVisible());
    EXPECT_TRUE(Form->grab().save(ArtefactFile("valve-selection-check.png")));
    Form->hide();
}

TEST_F(ValveCheck, ATypedKvLimitIsKeptOrDroppedByTheAnswer) {
    TCustomSCM3ControlValves& d = Linked();
    Choose(d, "Alpha Armaturen", "AX 100", 101);
    auto* limit = qobject_cast<TCalcParameter*>(DocumentItem(d, "kvLimit"));
    ASSERT_NE(limit, nullptr);
    for (const auto& [answer, kept] : {std::pair{mrNo, true}, std::pair{mrYes, false}}) {
        Choose(d, "Alpha Armaturen", "AX 100", 101);
        SetStatus(d, "ValveCanBeModified", 0);
        SetStatus(d, "UsekvLimit", 1);
        limit->SetValue(20);
        const QString line =
            QStringLiteral("%1 = %2 %3")
                .arg(limit->GetHint(ahAuto), limit->GetDisplayText(), limit->GetCalcUnitName());
        Form->CDSBase()->Locate("VALVEID", 102);
        TBoxes boxes(answer);
        EXPECT_TRUE(Form->ApplyValues());
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(boxes.Shown[0].Text,
                  "Sie haben manuellen Korrekturen an den Ventildaten vorgenommen.\r" + line +
                      "\r\rSollen diese Aenderungen zurueckgenommen werden und durch die Daten "
                      "des neu gewaehlten Ventils ersetzt werden?");
        EXPECT_EQ(Checked(d, "UsekvLimit"), kept) << answer;
        EXPECT_EQ(DocumentItem(d, "OnlyFittingValves")->GetText(), Caption(102));
    }
}

} // namespace fControlValve4CheckTest
