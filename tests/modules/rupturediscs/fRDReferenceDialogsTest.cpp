// The nominal-size and material dialogs of the rupture-disc database,
// without a screen: DIN and ANSI sizes at once, the validity tests, the
// in-use rules of editor mode and the undo through the tables' save points.
#include "modules/rupturediscs/fRDNewDN.h"
#include "modules/rupturediscs/fRDNewMat.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "tests/TestWait.h"
#include "tests/modules/rupturediscs/RDSelectionDatabase.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

#include <gtest/gtest.h>

#include <tuple>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fRDReferenceDialogsTest {

using namespace BasicDecl;
using SiVExchangeFixture::Add;
using SiVExchangeFixture::TBoxAnswers;

namespace {

// Drives the size and material dialogs through their methods and actions, then compares message
// boxes, results and table contents. Entries 1 are tied to a disc and entries 2 are free, which
// decides whether the dialogs let them be edited or deleted. In plain mode a successful add closes
// the dialog as accepted; in editor mode it stays open for more changes, which UndoChanges() takes
// back together. Boxes supplies the answers to questions and keeps each text shown.
class RDReferenceDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        TDataModuleRuptureDiscsDB* db = Db.DB;
        Add(db->RDDNTable, {{"NominalDiameterID", 1},
                            {"StandardID", 1},
                            {"DNName", "DN 25"},
                            {"DNValue", 25.0},
                            {"ANSIDNName", "1\""},
                            {"ANSIDNValue", 25.4},
                            {"ANSIOrigDNValue", 1.0}});
        Add(db->RDDNTable, {{"NominalDiameterID", 2},
                            {"StandardID", 1},
                            {"DNName", "DN 50"},
                            {"DNValue", 50.0},
                            {"ANSIDNName", "2\""},
                            {"ANSIDNValue", 50.8},
                            {"ANSIOrigDNValue", 2.0}});
        Add(db->RDMaterial, {{"MaterialID", 1},
                             {"EnglishName", "Stainless steel"},
                             {"GermanName", "Edelstahl"},
                             {"TypicalMaxTemperature", 400.0},
                             {"TemperatureDependenceID", 0}});
        // Nickel has neither a temperature nor a dependence; the material test uses it to see how
        // null fields reach the dialog.
        Add(db->RDMaterial,
            {{"MaterialID", 2}, {"EnglishName", "Nickel"}, {"GermanName", "Nickel"}});
        // DN 25 and stainless steel are used.
        Add(db->RDRuptureDiscs, {{"RDID", 1}, {"SeriesID", 1}, {"DNID", 1}});
        Add(db->RDMatCross, {{"MatCrossID", 1}, {"RDID", 1}, {"SeriesID", 1}, {"MaterialID", 1}});
        // Merging makes these records the starting state, so the change log holds just what a
        // dialog does afterwards.
        for (TClientDataSet* t : {db->RDDNTable, db->RDMaterial})
            t->MergeChangeLog();
    }
    // Gives the table's contents as sorted lines, so two states compare equal whatever the record
    // order. The clone, with its reset settings, reads past a filter on the table and does not
    // move the table's cursor.
    static QStringList Rows(TClientDataSet* Table) {
        TClientDataSet all;
        all.CloneCursor(Table, true);
        QStringList rows;
        for (all.First(); !all.Eof(); all.Next()) {
            QStringList row;
            for (int i = 0; i < all.FieldCount(); ++i)
                row << all.Fields(i)->AsString();
            rows << row.join(u'|');
        }
        rows.sort();
        return rows;
    }
    // The DIN value is in millimetres and the ANSI value in inches; the dialog converts the latter
    // itself.
    static void Fill(TFormRDNewDN& Dialog, const char* Din, double DinValue, const char* Ansi,
                     double Inches) {
        Dialog.SetDNText(QLatin1String(Din));
        Dialog.SetDNValue(DinValue);
        Dialog.SetANSIDNText(QLatin1String(Ansi));
        Dialog.SetANSIDNValue(Inches);
    }

    RDSelectionTest::TSelectionDatabase Db;
    TBoxAnswers Boxes;
};

TEST_F(RDReferenceDialogs, ANominalSizeIsUniqueByBothNamesAndBothValuesInMillimetres) {
    TClientDataSet* dn = Db.DB->RDDNTable;
    TFormRDNewDN dialog;
    dialog.SetEditFromValveDbEditor(true);
    // Each refused case collides in one field only. Names match without regard to case, "dn 50"
    // with "DN 50". Values count as equal when nearly so: 25.00005 is 0.00005 mm from 25 and is
    // refused, while 1.00001" is 25.400254 mm, 0.000254 mm from 25.4, and is accepted.
    const struct {
        const char* Din;
        double DinValue;
        const char* Ansi;
        double Inches;
        const char* Message; // null: accepted
    } cases[] = {
        {"DN 30", 30, "2\"", 3, "Das Feld \"Name (ANSI)\" muss eindeutig sein."},
        {"dn 50", 30, "3\"", 3, "Das Feld \"Name (DIN)\" muss eindeutig sein."},
        {"DN 30", 25.00005, "3\"", 3, "Das Feld \"Wert (DIN) [mm]\" muss eindeutig sein."},
        // 1.000001" is 0.0000254 mm from 1".
        {"DN 30", 30, "3\"", 1.000001, "Das Feld \"Wert (ANSI) [\"]\" muss eindeutig sein."},
        {"DN 30", 30, "3\"", 1.00001, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Din);
        Boxes.Texts.clear();
        // The filter is set anew for each case, because the test for uniqueness switches it off.
        dn->SetFilter(QStringLiteral("StandardID=1"));
        dn->SetFiltered(true);
        Fill(dialog, c.Din, c.DinValue, c.Ansi, c.Inches);
        dialog.ButtonNewClick();
        if (c.Message) {
            ASSERT_EQ(Boxes.Texts.size(), 1);
            EXPECT_EQ(Boxes.Texts[0], QLatin1String(c.Message));
        } else {
            EXPECT_TRUE(Boxes.Texts.isEmpty()) << Boxes.Texts.join(u'\n').toStdString();
        }
        // After a test the table is unfiltered.
        EXPECT_FALSE(dn->Filtered());
    }
    // The four refused cases used up no number, so the accepted one follows 1 and 2 as 3. The
    // result is still Rejected, since editor mode does not close the dialog after an add.
    EXPECT_EQ(dialog.DNID(), 3);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(RDReferenceDialogs, ANewSizeStoresTheInchValueAndItsMillimetresRoundedToEightDigits) {
    TFormRDNewDN dialog;
    // Blanks around both names are dropped, while the one inside "1 1/8" stays.
    Fill(dialog, " DN 28 ", 28.5, " 1 1/8\" ", 1.123456789);
    EXPECT_EQ(dialog.ANSIDNText(), QStringLiteral("1 1/8\""));
    EXPECT_DOUBLE_EQ(double(dialog.ANSIOrigDNValue()), 1.1234568);
    // The inches are rounded first and then converted: 1.1234568 × 25.4 = 28.53580272, which gives
    // 28.535803. Converting the unrounded 1.123456789 would give 28.535802, so the order of the
    // two steps shows in the last digit.
    EXPECT_DOUBLE_EQ(double(dialog.ANSIDNValue()), 28.535803);
    dialog.ButtonNewClick();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    TClientDataSet all;
    all.CloneCursor(Db.DB->RDDNTable, true);
    ASSERT_TRUE(all.Locate("NominalDiameterID", dialog.DNID()));
    // A size added here gets standard 3, not the 1 of the fixture's records.
    EXPECT_EQ(all.FieldByName("StandardID")->AsInteger(), 3);
    EXPECT_EQ(all.FieldByName("DNName")->AsString(), QStringLiteral("DN 28"));
    EXPECT_DOUBLE_EQ(all.FieldByName("DNValue")->AsFloat(), 28.5);
    EXPECT_EQ(all.FieldByName("ANSIDNName")->AsString(), QStringLiteral("1 1/8\""));
    EXPECT_DOUBLE_EQ(all.FieldByName("ANSIDNValue")->AsFloat(), 28.535803);
    EXPECT_DOUBLE_EQ(all.FieldByName("ANSIOrigDNValue")->AsFloat(), 1.1234568);

    // "Hinzufuegen" needs both names and both values above 0.
    TFormRDNewDN other;
    // The first row is complete and each of the others spoils one field. A name of blanks counts
    // as empty, and an empty, zero or negative value keeps the button disabled.
    const struct {
        const char* Din;
        const char* DinValue;
        const char* Ansi;
        const char* Inches;
        bool Enabled;
    } boxes[] = {{"DN 80", "80", "3\"", "3", true}, {"", "80", "3\"", "3", false},
                 {"DN 80", "0", "3\"", "3", false}, {"DN 80", "80", " ", "3", false},
                 {"DN 80", "80", "3\"", "", false}, {"DN 80", "80", "3\"", "-3", false}};
    for (const auto& b : boxes) {
        other.EditName()->setText(QLatin1String(b.Din));
        other.EditValue()->setText(QLatin1String(b.DinValue));
        other.EditANSIName()->setText(QLatin1String(b.Ansi));
        other.EditANSIValue()->setText(QLatin1String(b.Inches));
        EXPECT_EQ(other.ButtonNew()->isEnabled(), b.Enabled)
            << b.Din << "|" << b.DinValue << "|" << b.Ansi << "|" << b.Inches;
    }
}

TEST_F(RDReferenceDialogs, ASizeOrMaterialInUseStaysUnlessInMakerMode) {
    TFormRDNewDN sizes;
    sizes.SetEditFromValveDbEditor(true);
    EXPECT_FALSE(sizes.ActionDiscard()->isVisible());
    EXPECT_EQ(sizes.windowTitle(), QStringLiteral("Nennweiten"));
    // Delete and edit act on the table's current record, here the size that the disc uses.
    ASSERT_TRUE(Db.DB->RDDNTable->Locate("NominalDiameterID", 1));
    sizes.ActionDeleteExecute();
    sizes.ActionEditExecute();
    // No answer was prepared: a size in use is refused with a message before there is a question
    // to confirm. The two texts come in the order of the calls.
    ASSERT_EQ(Boxes.Texts.size(), 2);
    EXPECT_EQ(Boxes.Texts[0],
              QStringLiteral("Die Nennweite kann nicht geloescht werden, da sie mindestens einer "
                             "Berstscheibe in der Datenbank zugeordnet ist."));
    EXPECT_EQ(Boxes.Texts[1],
              QStringLiteral("Die Nennweite kann nicht bearbeitet werden, da sie mindestens einer "
                             "Berstscheibe in der Datenbank zugeordnet ist."));

    TClientDataSet* mat = Db.DB->RDMaterial;
    const QStringList before = Rows(mat);
    // The cross table's filter hides the use; it still counts.
    Db.DB->RDMatCross->SetFilter(QStringLiteral("MaterialID=99"));
    // With this filter the cross table shows no row for material 1, so a check that read the
    // filtered table would take the material for unused.
    Db.DB->RDMatCross->SetFiltered(true);
    TFormRDNewMat materials;
    materials.SetEditFromValveDbEditor(true);
    EXPECT_EQ(materials.windowTitle(), QStringLiteral("Materialien"));
    ASSERT_TRUE(mat->Locate("MaterialID", 1));
    Boxes.Texts.clear();
    materials.ActionDeleteExecute();
    materials.ActionEditExecute();
    ASSERT_EQ(Boxes.Texts.size(), 2);
    EXPECT_EQ(Boxes.Texts[0],
              QStringLiteral("Das Material kann nicht geloescht werden, da es mindestens einer "
                             "Berstscheibe in der Datenbank zugeordnet ist."));
    EXPECT_EQ(Boxes.Texts[1],
              QStringLiteral("Das Material kann nicht bearbeitet werden, da es mindestens einer "
                             "Berstscheibe in der Datenbank zugeordnet ist."));
    EXPECT_FALSE(materials.Editing());
    EXPECT_EQ(Rows(mat), before);
    // The check leaves the filter text as it found it.
    EXPECT_EQ(Db.DB->RDMatCross->Filter(), QStringLiteral("MaterialID=99"));

    // Maker mode lifts the in-use rule, so the same material can now be edited and deleted.
    materials.SetParKelvo(true);
    ASSERT_TRUE(mat->Locate("MaterialID", 1));
    materials.ActionEditExecute();
    EXPECT_TRUE(materials.Editing());
    Boxes.Answers = {mrYes};
    materials.ActionDiscardExecute();
    // The record is located again, because delete takes whatever is current after the discarded
    // edit.
    ASSERT_TRUE(mat->Locate("MaterialID", 1));
    materials.ActionDeleteExecute();
    // The question to confirm has taken the place of the refusal.
    EXPECT_EQ(Boxes.Texts.last(),
              QStringLiteral("Soll das ausgewaehlte Material geloescht werden?"));
    EXPECT_FALSE(mat->Locate("MaterialID", 1));
    materials.UndoChanges();
    // Undo restores the deleted material with all its fields, although it was deleted in maker
    // mode.
    EXPECT_EQ(Rows(mat), before);
}

TEST_F(RDReferenceDialogs, TheMaterialDialogNeedsATemperatureAndListsTheDependences) {
    TFormRDNewMat dialog;
    QComboBox* list = dialog.ComboTDep();
    // Seven entries, numbered 0 to 6. With nothing chosen TDep() is -1, since 0 is a real entry,
    // and 7 lies past the end and selects nothing.
    ASSERT_EQ(list->count(), 7);
    EXPECT_EQ(list->itemText(0), QStringLiteral("Edelstahl (0)"));
    EXPECT_EQ(list->itemText(6), QStringLiteral("Hastelloy C (6)"));
    EXPECT_EQ(dialog.TDep(), -1);
    dialog.SetTDep(7);
    EXPECT_EQ(dialog.TDep(), -1);
    dialog.SetEnglishName(QStringLiteral("Monel 400"));
    dialog.SetGermanName(QStringLiteral("Monel 400"));
    EXPECT_FALSE(dialog.ButtonNew()->isEnabled());
    // An empty temperature reads as not available instead of 0, which keeps it apart from a true 0
    // °C.
    EXPECT_TRUE(MathUtil::IsNA(dialog.TMax()));
    // 0 °C is a temperature.
    dialog.EditValue()->setText(QStringLiteral("0"));
    EXPECT_TRUE(dialog.ButtonNew()->isEnabled());
    dialog.SetGermanName(QStringLiteral(" "));
    EXPECT_FALSE(dialog.ButtonNew()->isEnabled());

    // Names are unique without regard to case.
    for (const auto& [english, german, message] :
         std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"NICKEL", "Reinnickel", "Das Feld \"Name (englisch)\" muss eindeutig sein."},
             {"Pure nickel", "edelstahl", "Das Feld \"Name (deutsch)\" muss eindeutig sein."}}) {
        Boxes.Texts.clear();
        // The other name is new in each pass, so one field alone can be at fault. The temperature
        // of 0 entered above is still there and does not stand in the way.
        dialog.SetEnglishName(QLatin1String(english));
        dialog.SetGermanName(QLatin1String(german));
        dialog.ButtonNewClick();
        ASSERT_EQ(Boxes.Texts.size(), 1) << english;
        EXPECT_EQ(Boxes.Texts[0], QLatin1String(message));
        // As with the sizes, no filter of the uniqueness test is left on the table.
        EXPECT_FALSE(Db.DB->RDMaterial->Filtered());
    }
    Boxes.Texts.clear();
    dialog.SetEnglishName(QStringLiteral(" Monel 400 "));
    dialog.SetGermanName(QStringLiteral("Monel 400"));
    dialog.SetTMax(425);
    dialog.SetTDep(5);
    dialog.ButtonNewClick();
    EXPECT_TRUE(Boxes.Texts.isEmpty());
    // The refused attempts left the dialog open, so the same one can go on to a valid entry; that
    // one closes it, as this is not editor mode.
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    TClientDataSet all;
    all.CloneCursor(Db.DB->RDMaterial, true);
    ASSERT_TRUE(all.Locate("MaterialID", dialog.MatID()));
    EXPECT_EQ(dialog.MatID(), 3);
    EXPECT_EQ(all.FieldByName("EnglishName")->AsString(), QStringLiteral("Monel 400"));
    EXPECT_DOUBLE_EQ(all.FieldByName("TypicalMaxTemperature")->AsFloat(), 425);
    EXPECT_EQ(all.FieldByName("TemperatureDependenceID")->AsInteger(), 5);

    // The grid's "OK" takes an entry; an empty field leaves its box empty.
    TFormRDNewMat choose;
    // The button beside the grid takes the current record, nickel.
    ASSERT_TRUE(Db.DB->RDMaterial->Locate("MaterialID", 2));
    choose.ButtonDB()->click();
    EXPECT_EQ(choose.result(), QDialog::Accepted);
    EXPECT_EQ(choose.MatID(), 2);
    EXPECT_EQ(choose.GermanName(), QStringLiteral("Nickel"));
    // Null fields must not turn into 0 on the way: that would read as 0 °C, and as the dependence
    // "Edelstahl (0)" in the next line.
    EXPECT_TRUE(MathUtil::IsNA(choose.TMax()));
    EXPECT_EQ(choose.TDep(), -1);
}

TEST_F(RDReferenceDialogs, AChangeInPlaceThatFailsIsUndoneAndCancelRestoresTheTable) {
    TClientDataSet* dn = Db.DB->RDDNTable;
    const QStringList before = Rows(dn);
    TFormRDNewDN dialog;
    dialog.SetEditFromValveDbEditor(true);
    ASSERT_TRUE(dn->Locate("NominalDiameterID", 2));
    dialog.ActionEditExecute();
    ASSERT_TRUE(dialog.Editing());
    // The row is taken while the cursor stands on size 2; RecNo() counts from 1 and the model from
    // 0.
    const int row = dn->RecNo() - 1;
    // The ANSI name of the other size, in other letters.
    ASSERT_TRUE(dialog.Model()->setData(dialog.Model()->index(row, 2), QStringLiteral("1\"")));
    // setData() accepts the text, and the uniqueness test refuses it only as the edit ends. That
    // happens later through the event loop, hence the wait.
    EXPECT_TRUE(TestWait::For([&dialog] { return !dialog.Editing(); }, "the edit ended"));
    ASSERT_EQ(Boxes.Texts.size(), 1);
    EXPECT_EQ(Boxes.Texts[0], QStringLiteral("Das Feld \"Name (ANSI)\" muss eindeutig sein."));
    // The refused name is rolled back on its own, with no call to UndoChanges().
    EXPECT_EQ(Rows(dn), before);

    Fill(dialog, "DN 80", 80, "3\"", 3);
    dialog.ButtonNewClick();
    Fill(dialog, "DN 100", 100, "4\"", 4);
    dialog.ButtonNewClick();
    // Size 2 is assigned to no disc, so deleting it needs just the confirmation prepared below.
    ASSERT_TRUE(dn->Locate("NominalDiameterID", 2));
    Boxes.Answers = {mrYes};
    dialog.ActionDeleteExecute();
    // Two sizes at the start, two added and one deleted leave three.
    EXPECT_EQ(Rows(dn).size(), 3);
    // One call takes back both additions and the deletion, back to the state before the dialog
    // changed the table.
    dialog.UndoChanges();
    EXPECT_EQ(Rows(dn), before);
}

} // namespace

} // namespace fRDReferenceDialogsTest
