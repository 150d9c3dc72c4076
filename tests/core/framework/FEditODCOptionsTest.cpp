// The dialogs of the torque correction settings: the modes (user's defaults,
// one calculation, prescribed by the valve database), unit switching of the
// thresholds, "Standard" and the usage grid.
#include "core/framework/FEditODCOptions.h"

#include "base/controls/NumEdit.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Dialogs.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "base/units/CalcUnit.h"
#include "core/controls/ExtCalcControls.h"
#include "core/framework/uODCF.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FEditODCOptionsTest {

namespace {

// The settings manager is the one the dialogs use as well, not a private one, so whatever a test
// stores stays until it is deleted.
TSettingsManager& Store() {
    return uRegisterOptions::MainSettingsManager();
}

// Looks for the name itself and not for its value, so a test can tell a built-in value that is
// simply in effect from one that has been written.
bool IsStored(const QString& Name) {
    return uRegisterOptions::KeyExists(uODCF::RegistrySection(), Name);
}

// Controls are found by object name, so the names used in these tests must match those set in the
// forms. A name that is not found is reported together with the failure.
template <class T> T* Child(QObject& Form, const char* Name) {
    T* child = Form.findChild<T*>(QLatin1String(Name));
    EXPECT_NE(child, nullptr) << Name;
    return child;
}

class ODCFDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before as well as after each test, so neither leftovers of an aborted run nor
        // settings stored by another test can change what counts as the user's defaults.
        Clean();
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Questions << Content.Text;
            return Answer;
        });
    }
    void TearDown() override {
        // The hook captures this fixture, so it must be taken out before the fixture is destroyed;
        // a later message box would otherwise call into a dead object.
        YRKComCtrls::SetMessageDlgHook({});
        Clean();
    }
    static void Clean() { Store().DeleteKey(uODCF::RegistrySection(), rrmUserAndLM); }

    // Settings that differ from the built-in ones in every edited part.
    static void MakeCustom(TODCFSettings& S) {
        // The built-in factor is 0.8 and the built-in method is avcmSum, as the tests of
        // "Standard" show, so 0.75 and avcmMax reveal which set a dialog is using.
        S.FluidItem(tomLubricating)->SetFactor(0.75L);
        S.TimeItem(totShort)->SetThreshold(6);
        S.TempItem(totMin)->SetThreshold(-20);
        S.TempItem(totMax)->SetThreshold(150);
        S.SetFluidMethod(avcmMax);
        TODCFUsed used = S.FluidItem(tomSlurries)->ODCFUsed();
        // The array is changed in a local variable and has to be handed back with SetODCFUsed to
        // take effect. As text the usage then reads "c11111": one character per torque, with ttBTO
        // first, c for oaFC, o for oaFO and 1 for oaYes.
        used[ttBTO] = oaFC;
        S.FluidItem(tomSlurries)->SetODCFUsed(used);
    }

    // Returned for each question until a test changes it. Questions is not emptied between steps
    // of a test, so its size counts all of them since the start.
    TModalResult Answer = mrYes;
    QStringList Questions;
};

} // namespace

TEST_F(ODCFDialogs, TheUsersDefaultsAreShownResetAndStored) {
    {
        // The settings object is gone before the form is created, so 0.75 can reach the form only
        // through the store.
        TODCFSettings stored;
        MakeCustom(stored);
        stored.SaveAsDefault();
    }
    // Without this the check at the end, that the names are gone, would also pass if they had
    // never been written.
    ASSERT_TRUE(IsStored(QStringLiteral("Lubricating_Factor")));
    TFormEditODCOptions form;
    form.SetEditDefaults(true);
    EXPECT_EQ(form.LabelDescription()->text(),
              "Hier koennen Sie die Vorgabewerte der Korrekturfaktoren fuer besondere Anwendungen "
              "(ODCF) anpassen.");
    auto* lubricating = Child<TFQNumEdit>(form, "cxCalcEditLubricating");
    EXPECT_EQ(lubricating->Value(), 0.75L);
    // The entries of the box stand in the order of the enumeration, so the index can be compared
    // with the method directly.
    EXPECT_EQ(Child<QComboBox>(form, "cxComboBoxODCFluidMethod")->currentIndex(), int(avcmMax));

    // Yes resets the usages along with the factors. The reset shows in the fields at once, and the
    // form's settings already report "111111" before OK is clicked.
    Answer = mrYes;
    form.ButtonReset()->click();
    ASSERT_EQ(Questions.size(), 1);
    EXPECT_EQ(Questions[0], "Moechten Sie auch die Zuordnungen der Faktoren zu den Drehmomenten "
                            "auf die Standardwerte zuruecksetzen?");
    EXPECT_EQ(lubricating->Value(), 0.8L);
    EXPECT_EQ(Child<QComboBox>(form, "cxComboBoxODCFluidMethod")->currentIndex(), int(avcmSum));
    EXPECT_EQ(form.ODCFSettings()->FluidItem(tomSlurries)->ODCFUsedAsString(), "111111");

    form.ButtonOK()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Built-in values are not written: the stored ones are gone.
    for (const char* name : {"Lubricating_Factor", "Long standstill 1_Threshold", "Min temp_Threshold",
                             "ODCFluidMethod", "Slurries_Usage"})
        EXPECT_FALSE(IsStored(QLatin1String(name))) << name;
}

TEST_F(ODCFDialogs, SettingsOfTheDatabaseAreReadOnly) {
    TODCFSettings prescribed;
    MakeCustom(prescribed);
    TFormEditODCOptions form;
    form.SetODCFSettings(&prescribed);
    form.SetDefaultODCFSettings(&prescribed);
    form.SetODCFFromDatabase(true);
    EXPECT_EQ(form.LabelDescription()->text(),
              "Die Korrekturfaktoren fuer besondere Anwendungen (ODCF) des gewaehlten Ventils sind "
              "vom Hersteller vorgegeben und koennen nicht geaendert werden.");
    const auto edits = form.findChildren<TFQNumEdit*>();
    // The fixed count keeps the loop below from passing on an empty list. It has to be adjusted
    // when number fields are added to or removed from the form.
    EXPECT_EQ(edits.size(), 14);
    for (const TFQNumEdit* edit : edits) EXPECT_TRUE(edit->ReadOnly()) << edit->objectName().toStdString();
    for (const TCalcUnitButton* button : form.findChildren<TCalcUnitButton*>())
        EXPECT_TRUE(button->ReadOnly()) << button->objectName().toStdString();
    for (const QComboBox* box : form.findChildren<QComboBox*>()) EXPECT_FALSE(box->isEnabled());
    // The form is never shown, so isVisible() would be false for every control. isHidden() tells
    // whether the button itself has been hidden.
    EXPECT_TRUE(form.ButtonOK()->isHidden());
    EXPECT_TRUE(form.ButtonReset()->isHidden());
    EXPECT_FALSE(form.ButtonDetails()->isHidden());

    bool gridReadOnly = false;
    // Called with the usage dialog when the details are opened, which lets the test look at the
    // dialog before it closes.
    form.OnAdvancedDialog = [&](TFormEditODCAdvancedOptions& Dialog) {
        const QAbstractItemModel* model = Dialog.Grid()->model();
        // Set to true only here and then only ever lowered by the cells, so it ends up false both
        // when one cell is editable and when the callback is not called at all.
        gridReadOnly = true;
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                gridReadOnly &= !(model->flags(model->index(r, c)) & Qt::ItemIsEditable);
        EXPECT_TRUE(Dialog.ButtonOK()->isHidden());
        EXPECT_TRUE(Dialog.ButtonReset()->isHidden());
        // Queued, so it takes effect once the dialog's event loop runs. Without it
        // ButtonDetailsClick would wait for a user.
        QTimer::singleShot(0, &Dialog, &QDialog::reject);
    };
    form.ButtonDetailsClick();
    EXPECT_TRUE(gridReadOnly);

    // Back to a calculation's own settings: editable, "Standard" gives the user's defaults.
    form.SetODCFFromDatabase(false);
    EXPECT_EQ(form.LabelDescription()->text(),
              "Hier koennen Sie die Korrekturfaktoren fuer besondere Anwendungen (ODCF) des "
              "gewaehlten Ventils anpassen.");
    // These are the pointers collected in the read-only mode: the same controls are switched over,
    // not replaced.
    EXPECT_FALSE(edits[0]->ReadOnly());
    Answer = mrNo;
    form.ButtonReset()->click();
    // The prescribed set with its 0.75 was also passed as the default set, yet 0.8 is expected.
    // The store is empty in this test, so the user's defaults equal the built-in values.
    EXPECT_EQ(Child<TFQNumEdit>(form, "cxCalcEditLubricating")->Value(), 0.8L);
}

TEST_F(ODCFDialogs, TemperatureThresholdsShareOneUnitAndAreStoredInTheBaseUnit) {
    TODCFSettings settings;
    MakeCustom(settings);
    TFormEditODCOptions form;
    form.SetODCFSettings(&settings);
    auto* minEdit = Child<TFQNumEdit>(form, "cxCalcEditMinTempThreshold");
    auto* maxEdit = Child<TFQNumEdit>(form, "cxCalcEditMaxTempThreshold");
    auto* minUnit = Child<TCalcUnitButton>(form, "CalcUnitButtonMinTemp");
    auto* maxUnit = Child<TCalcUnitButton>(form, "CalcUnitButtonMaxTemp");
    EXPECT_EQ(minEdit->Value(), -20);

    // Changing one unit button takes the other along and converts both fields: -20 °C becomes -20
    // * 1.8 + 32 = -4 °F, and 150 °C becomes 302 °F.
    maxUnit->SetCalcUnit(2); // °F
    EXPECT_EQ(minUnit->CalcUnit(), 2);
    EXPECT_NEAR(double(minEdit->Value()), -4.0, 1e-9);
    EXPECT_NEAR(double(maxEdit->Value()), 302.0, 1e-9);
    // Back and forth through kelvin: both fields still agree.
    minUnit->SetCalcUnit(1);
    EXPECT_EQ(maxUnit->CalcUnit(), 1);
    // 150 °C is 150 + 273.15 K. Had only the label changed, or had one field been left in °F, the
    // numbers would no longer agree.
    EXPECT_NEAR(double(maxEdit->Value()), 423.15, 1e-9);
    minUnit->SetCalcUnit(2);

    form.ButtonOK()->click();
    const TODCFSettings* result = form.ODCFSettings();
    EXPECT_EQ(result->TempUnitNo(), 2);
    // The threshold is handed back in °C although the unit number kept is that of °F. A tolerance
    // is needed because the value has been through several conversions.
    EXPECT_NEAR(double(result->TempItem(totMin)->Threshold()), -20.0, 1e-9);
    EXPECT_NEAR(double(result->TempItem(totMax)->Threshold()), 150.0, 1e-9);

    // A number typed but not confirmed is taken along by a unit change.
    TFormEditODCOptions again;
    again.SetODCFSettings(&settings);
    auto* lss = Child<TFQNumEdit>(again, "cxCalcEditLSSThreshold");
    // setText only fills the field, as typing would. If the unit change ignored it, the old
    // threshold of 6 months would be converted and 0.5 years shown, not 2.
    lss->setText(QStringLiteral("24"));
    Child<TCalcUnitButton>(again, "CalcUnitButtonLSSThreshold")->SetCalcUnit(3); // years
    EXPECT_NEAR(double(lss->Value()), 2.0, 1e-9);
    again.ButtonOK()->click();
    EXPECT_EQ(again.ODCFSettings()->LSS1UnitNo(), 3);
    // Two years on screen go back to 24 months, the unit in which the threshold is kept.
    EXPECT_NEAR(double(again.ODCFSettings()->TimeItem(totShort)->Threshold()), 24.0, 1e-9);
}

TEST_F(ODCFDialogs, StandardAsksWhetherTheUsagesGoBackToo) {
    TODCFSettings settings;
    MakeCustom(settings);
    // A unit other than the one the form would start with, to show that "Standard" leaves the
    // choice of unit alone.
    settings.SetTempUnitNo(2);
    const struct {
        TModalResult Answer;
        Extended Lubricating;
        const char* SlurriesUsage;
    } cases[] = {{mrNo, 0.8L, "c11111"}, {mrYes, 0.8L, "111111"}, {mrNone, 0.75L, "c11111"}};
    for (const auto& c : cases) {
        // Each round starts with a new form on the same settings. The last round still expects
        // 0.75 and "c11111" after the Yes round has reset both, so the form must work on its own
        // copy.
        TFormEditODCOptions form;
        form.SetODCFSettings(&settings);
        Answer = c.Answer;
        form.ButtonReset()->click();
        EXPECT_EQ(Child<TFQNumEdit>(form, "cxCalcEditLubricating")->Value(), c.Lubricating)
            << int(c.Answer);
        EXPECT_EQ(form.ODCFSettings()->FluidItem(tomSlurries)->ODCFUsedAsString(),
                  c.SlurriesUsage)
            << int(c.Answer);
        EXPECT_EQ(form.ODCFSettings()->TempUnitNo(), 2) << int(c.Answer);
        EXPECT_EQ(Child<TCalcUnitButton>(form, "CalcUnitButtonMinTemp")->CalcUnit(), 2);
    }
}

TEST_F(ODCFDialogs, OkWritesMethodsFactorsAndThresholdsButNotTheUsages) {
    TODCFSettings settings;
    MakeCustom(settings);
    TFormEditODCOptions form;
    form.SetODCFSettings(&settings);
    auto* fluid = Child<QComboBox>(form, "cxComboBoxODCFluidMethod");
    auto* combined = Child<QComboBox>(form, "cxComboBoxODCCombinedMethod");
    // The order of the entries matters and not just their texts, because the enumeration value is
    // used as the index below.
    for (const QComboBox* box : {fluid, combined}) {
        ASSERT_EQ(box->count(), 3);
        EXPECT_EQ(box->itemText(0), "Maximum");
        EXPECT_EQ(box->itemText(1), "Summe");
        EXPECT_EQ(box->itemText(2), "Produkt");
    }
    fluid->setCurrentIndex(int(avcmProduct));
    combined->setCurrentIndex(int(avcmMax));
    // The values are compared exactly afterwards. 1.9 has no exact binary form, so it would no
    // longer match if it were rounded to double on its way through the field.
    Child<TFQNumEdit>(form, "cxCalcEditNonLubricating")->SetValue(2.5L);
    Child<TFQNumEdit>(form, "cxCalcEditLSSODCF2")->SetValue(1.9L);
    Child<TFQNumEdit>(form, "cxCalcEditMaxTempODCF")->SetValue(1.25L);
    form.ButtonOK()->click();
    const TODCFSettings* s = form.ODCFSettings();
    EXPECT_EQ(s->FluidMethod(), avcmProduct);
    EXPECT_EQ(s->CombinedMethod(), avcmMax);
    EXPECT_EQ(s->FluidItem(tomNonLubricating)->Factor(), 2.5L);
    EXPECT_EQ(s->TimeItem(totLong)->Factor(), 1.9L);
    EXPECT_EQ(s->TempItem(totMax)->Factor(), 1.25L);
    // Fields that were not touched keep the calculation's own values and do not fall back to the
    // defaults.
    EXPECT_EQ(s->FluidItem(tomLubricating)->Factor(), 0.75L);
    EXPECT_EQ(s->FluidItem(tomSlurries)->ODCFUsedAsString(), "c11111");
    // A calculation's settings are not the user's defaults.
    EXPECT_FALSE(IsStored(QStringLiteral("Non-lubricating dry gas_Factor")));
    EXPECT_FALSE(IsStored(QStringLiteral("Dry gas_Factor")));
}

TEST_F(ODCFDialogs, TheUsageGridListsTheItemsAndWritesTheirUsages) {
    TODCFSettings settings;
    MakeCustom(settings);
    TFormEditODCAdvancedOptions dialog;
    dialog.SetODCFSettings(&settings);
    // With no default set given, "Standard" at the end of this test has to find its usages
    // elsewhere; it shows "FC/FO" for the slurries.
    dialog.SetDefaultODCFSettings(nullptr);
    EXPECT_EQ(dialog.LabelAssignment()->text(),
              "Hier koennen Sie waehlen, welche Drehmomente von den einzelnen Faktoren beeinflusst "
              "werden. Dabei wird zwischen nur bei Feder schliesst (FC), nur bei Feder oeffnet (FO) "
              "oder unabhaengig von der Betriebsart (FC/FO) unterschieden.");
    TClientDataSet* table = dialog.CDSODCFUseage();
    // One standstill item, two temperatures and six fluids make nine records.
    ASSERT_EQ(table->RecordCount(), 9);
    QStringList names;
    QList<int> groups;
    for (table->First(); !table->Eof(); table->Next()) {
        names << table->FieldByName(QStringLiteral("ODCFName"))->AsString();
        groups << table->FieldByName(QStringLiteral("ODCFIndex"))->AsInteger();
    }
    EXPECT_EQ(names, (QStringList{"Lange Stillstandszeit", "Min. Temperatur", "Max. Temperatur",
                                  "Verschmutztes Medium", "Schmierende Fluessigkeit", "Suspensionen",
                                  "Klebrige, nicht schmierende Fluessigkeit",
                                  "Kristallisierende oder polymerisierende Medien",
                                  "Trockenes, nicht schmierendes Gas"}));
    EXPECT_EQ(groups, (QList<int>{0, 1, 1, 2, 2, 2, 2, 2, 2}));

    // Three group lines and nine item lines; the slurries' first cell reads "FC".
    QAbstractItemModel* model = dialog.Grid()->model();
    // The grid has a heading line for each group. Row 0 heads the standstill group, 1 is its item,
    // 2 heads the temperatures in 3 and 4, and 5 heads the fluids from 6 on. The slurries are the
    // third fluid and so stand in row 8.
    ASSERT_EQ(model->rowCount(), 12);
    EXPECT_EQ(model->index(0, 0).data().toString(), uODCF::ODCFTypeCaption(totTime));
    const int slurries = 8;
    EXPECT_EQ(model->index(slurries, 0).data().toString(), "Suspensionen");
    EXPECT_EQ(model->index(slurries, 1).data().toString(), "FC");
    EXPECT_EQ(model->index(slurries, 2).data().toString(), "FC/FO");
    // Column 0 holds the name and columns 1 to 6 the torques, so column 6 is the last character of
    // the usage text: "c11111" becomes "c1111o" after OK.
    EXPECT_TRUE(model->setData(model->index(slurries, 6), int(oaFO), Qt::EditRole));
    EXPECT_EQ(model->index(slurries, 6).data().toString(), "FO");
    EXPECT_TRUE(model->setData(model->index(1, 1), int(oaNo), Qt::EditRole));
    EXPECT_EQ(model->index(1, 1).data().toString(), "-");
    // The name column takes no usage, so the model has to refuse the value.
    EXPECT_FALSE(model->setData(model->index(slurries, 0), int(oaNo), Qt::EditRole));

    dialog.ButtonOK()->click();
    const TODCFSettings* s = dialog.ODCFSettings();
    EXPECT_EQ(s->FluidItem(tomSlurries)->ODCFUsedAsString(), "c1111o");
    EXPECT_EQ(s->TimeItem(totShort)->ODCFUsed()[ttBTO], oaNo);
    // The second standstill item has no line and keeps its usage.
    EXPECT_EQ(s->TimeItem(totLong)->ODCFUsedAsString(),
              settings.TimeItem(totLong)->ODCFUsedAsString());

    // "Standard" restores the usages at once.
    dialog.ButtonReset()->click();
    // This dialog edits nothing but usages, so unlike the main form it resets them without asking.
    EXPECT_TRUE(Questions.isEmpty());
    EXPECT_EQ(model->index(slurries, 1).data().toString(), "FC/FO");
}

TEST_F(ODCFDialogs, TheUsageDialogsOkReplacesTheUsagesOnly) {
    TODCFSettings settings;
    MakeCustom(settings);
    TFormEditODCOptions form;
    form.SetODCFSettings(&settings);
    auto* lubricating = Child<TFQNumEdit>(form, "cxCalcEditLubricating");
    // Typed into the field but not yet applied, to show that the round trip through the usage
    // dialog does not overwrite it.
    lubricating->SetValue(0.5L);
    form.OnAdvancedDialog = [](TFormEditODCAdvancedOptions& Dialog) {
        QAbstractItemModel* model = Dialog.Grid()->model();
        // Row 8, column 1 is the first torque of the slurries, so "c11111" turns into "111111".
        model->setData(model->index(8, 1), int(oaYes), Qt::EditRole);
        QTimer::singleShot(0, Dialog.ButtonOK(), &QPushButton::click);
    };
    form.ButtonDetailsClick();
    // The usages arrive in the form's settings as soon as the usage dialog is accepted, before the
    // form's own OK.
    EXPECT_EQ(form.ODCFSettings()->FluidItem(tomSlurries)->ODCFUsedAsString(), "111111");
    // The field typed before stays on screen and is applied by the dialog's own OK.
    EXPECT_EQ(lubricating->Value(), 0.5L);
    form.ButtonOK()->click();
    EXPECT_EQ(form.ODCFSettings()->FluidItem(tomLubricating)->Factor(), 0.5L);
}

TEST_F(ODCFDialogs, HelpIsShownOnlyWithAFile) {
    TFormEditODCOptions form;
    TFormEditODCAdvancedOptions dialog;
    // Neither dialog has been given a file name yet, so the button starts out hidden.
    EXPECT_TRUE(form.ButtonHelp()->isHidden());
    EXPECT_TRUE(dialog.ButtonHelp()->isHidden());
    form.SetHelpFileName(QStringLiteral("actuated.chm"));
    dialog.SetHelpFileName(QStringLiteral("actuated.chm"));
    EXPECT_FALSE(form.ButtonHelp()->isHidden());
    EXPECT_FALSE(dialog.ButtonHelp()->isHidden());
    // An empty name counts as no file, so the button disappears again and does not keep its
    // earlier state.
    form.SetHelpFileName(QString());
    EXPECT_TRUE(form.ButtonHelp()->isHidden());
}

} // namespace FEditODCOptionsTest
