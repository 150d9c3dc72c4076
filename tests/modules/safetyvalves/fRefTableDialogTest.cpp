// The reference-table dialogs of the safety-valve database, without a
// screen: the validity tests of new and changed pressure classes and
// nominal sizes, the in-use rules of editor mode, the undo through the
// tables' save points, and the material dialog of the conversion.
#include "modules/safetyvalves/fNewDNSiV.h"
#include "modules/safetyvalves/fNewPNSiV.h"
#include "modules/safetyvalves/fSelMaterial.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "tests/TestWait.h"
#include "tests/modules/safetyvalves/SafetyValveSelectionDatabase.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fRefTableDialogTest {

using namespace BasicDecl;
using SiVExchangeFixture::TBoxAnswers;

namespace {

// Pressure classes and nominal sizes report a taken name with the same words.
const QString cNameUnique = QStringLiteral("Das Feld \"Name\" muss eindeutig sein.");

// Fixture for driving the dialogs by calls instead of keys. Helpers read a whole table, fill a
// grid cell and wait for an edit to end.
class SiVReferenceDialogs : public ::testing::Test {
protected:
    // Each table holds entries of both standards, so a rule that applies within one standard can
    // be told from one that applies to the whole table. The single valve makes PN 16, DN 50 and DN
    // 25 entries in use, while PN 40 stays free to be changed or deleted.
    void SetUp() override {
        Db.PressureClass(1, 1, "PN 16", 16);
        Db.PressureClass(2, 1, "PN 40", 40);
        Db.PressureClass(3, 2, "Class 150", 20);
        Db.Size(1, 1, "DN 25", 25);
        Db.Size(2, 2, "1\"", 25.4);
        Db.Size(3, 1, "DN 50", 50);
        Db.Manufacturer(1, "Maker");
        Db.Series(1, 1, "S");
        // Uses PN 16 and DN 25 (outlet).
        Db.Valve(1, 1, 100, {{"PN1", 1}, {"DN1", 3}, {"DN2", 1}});
        // Folds the seeded rows into the base data. The change log then starts empty and holds
        // just what a dialog does, which is what an undo takes back.
        for (TClientDataSet* t : {Db.DB->SIVPNTable, Db.DB->SIVDNTable, Db.DB->SIVMaterial})
            t->MergeChangeLog();
    }
    // Every row of a table, filter aside, in the order of its identifier.
    static QStringList Rows(TClientDataSet* Table) {
        // The clone moves on its own, so taking a snapshot does not change the dialog's current
        // record.
        TClientDataSet all;
        all.CloneCursor(Table, true);
        QStringList rows;
        for (all.First(); !all.Eof(); all.Next()) {
            QStringList row;
            // All fields go into the text, so a change in any column makes two snapshots differ.
            for (int i = 0; i < all.FieldCount(); ++i)
                row << all.Fields(i)->AsString();
            rows << row.join(u'|');
        }
        // The joined texts are sorted, which makes the snapshot independent of the index the table
        // has at the moment. The dialogs change that index while they are open.
        rows.sort();
        return rows;
    }
    // A grid edit is checked after the call that wrote the cell has returned, so the end of the
    // editing state is waited for. The outcome of the wait is not reported here; callers test
    // Editing() themselves.
    static void Settle(TFormRefTableDialog& Dialog) {
        TestWait::Until([&Dialog] { return !Dialog.Editing(); });
    }
    // Types Text into a cell of the current row, as the grid's editor does.
    static bool TypeIntoCell(TFormRefTableDialog& Dialog, int Column, const QString& Text) {
        // Record numbers start at 1, model rows at 0. Column 0 is the name and column 1 the value.
        // Returns what the model says about accepting the text.
        const int row = Dialog.ClientDataSet()->RecNo() - 1;
        return Dialog.Model()->setData(Dialog.Model()->index(row, Column), Text);
    }

    SafetyValveSelectionTest::TSelectionDatabase Db;
    TBoxAnswers Boxes;
};

// Tries the same name twice: under standard 1, where PN 16 exists, it is refused, and under
// standard 2, where it does not, it is stored.
TEST_F(SiVReferenceDialogs, APressureClassNameIsUniqueWithinItsStandardOnly) {
    TClientDataSet* pn = Db.DB->SIVPNTable;
    {
        TFormNewPNSiV dialog;
        dialog.SetPNStandardID(1);
        EXPECT_EQ(pn->Filter(), QStringLiteral("StandardID=1"));
        EXPECT_TRUE(pn->Filtered());
        EXPECT_EQ(pn->RecordCount(), 2);
        // Differs from the seeded "PN 16" in its letters' case alone, so the comparison has to
        // ignore case. The value 25 is free, which leaves the name as the one reason for refusal.
        dialog.SetPNText(QStringLiteral("pn 16"));
        dialog.SetPNValue(25);
        dialog.ButtonNewClick();
        ASSERT_EQ(Boxes.Texts.size(), 1);
        EXPECT_EQ(Boxes.Texts[0], cNameUnique);
        EXPECT_EQ(Boxes.Types[0], mtError);
        // Rejected is also the result a dialog has before it is closed, so this says that the
        // refusal did not accept it.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(dialog.PNID(), -1);
        // The check must leave the filter as it was, since the grid shows this same table.
        EXPECT_EQ(pn->Filter(), QStringLiteral("StandardID=1"));
    }
    // A second dialog, opened after the first has been destroyed at the end of its block. Standard
    // 2 holds just "Class 150", so neither the name nor the value 25 is taken there.
    TFormNewPNSiV dialog;
    dialog.SetPNStandardID(2);
    EXPECT_EQ(dialog.StandardSelector()->currentIndex(), 1);
    dialog.SetPNText(QStringLiteral(" pn 16 "));
    dialog.SetPNValue(25);
    // Blanks around the name are removed, while its small letters stay as typed.
    EXPECT_EQ(dialog.PNText(), QStringLiteral("pn 16"));
    dialog.ButtonNewClick();
    // Still the one box of the first dialog, so the second entry raised none.
    EXPECT_EQ(Boxes.Texts.size(), 1);
    // Conversion mode closes with the new entry.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The seeded identifiers end at 3, and the new entry takes the next one.
    EXPECT_EQ(dialog.PNID(), 4);
    TClientDataSet all;
    all.CloneCursor(pn, true);
    ASSERT_TRUE(all.Locate("PressureClassId", 4));
    EXPECT_EQ(all.FieldByName("PNName")->AsString(), QStringLiteral("pn 16"));
    EXPECT_EQ(all.FieldByName("StandardId")->AsInteger(), 2);
    EXPECT_EQ(all.FieldByName("PNValue")->AsFloat(), 25);
}

// Probes the tolerance on both sides of a seeded value, and whether it reaches into the other
// standard.
TEST_F(SiVReferenceDialogs, AValueCloserThanOneTenThousandthToAnotherOfTheStandardIsRefused) {
    struct TCase {
        double Value;
        int Standard;
        bool Accepted;
    };
    // Against 16 the first two values are 0.00005 and 0.00009 away and are refused. The next two
    // are 0.0001 away, and that distance is already enough. Under standard 2 the value 16 is free
    // because PN 16 belongs to standard 1, while 20.00002 is too close to the 20 of Class 150.
    const TCase cases[] = {
        {16.00005, 1, false}, {15.99991, 1, false}, {16.0001, 1, true},
        {15.9999, 1, true},   {16, 2, true},        {20.00002, 2, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value);
        Boxes.Texts.clear();
        TFormNewPNSiV dialog;
        dialog.SetEditFromValveDbEditor(true);
        dialog.SetPNStandardID(c.Standard);
        dialog.SetPNText(QStringLiteral("new"));
        dialog.SetPNValue(c.Value);
        dialog.ButtonNewClick();
        if (c.Accepted) {
            EXPECT_TRUE(Boxes.Texts.isEmpty());
            // The seeded identifiers are 1 to 3, so a larger one belongs to a newly added entry.
            EXPECT_GT(dialog.PNID(), 3);
        } else {
            ASSERT_EQ(Boxes.Texts.size(), 1);
            EXPECT_EQ(Boxes.Texts[0], QStringLiteral("Das Feld \"Wert\" muss eindeutig sein."));
        }
        // Editor mode stays open either way.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        // Takes the accepted entry back before the next case. Without this the name "new" would
        // still be there after 16.0001, and 15.9999 would be refused for its name instead of being
        // judged by its value.
        dialog.UndoChanges();
    }
}

// The two fields are guarded differently: a missing value keeps the button disabled, while a
// missing name is reported once the button is pressed.
TEST_F(SiVReferenceDialogs, APressureClassNeedsAValueToBeAddedAndReportsAnEmptyName) {
    TFormNewPNSiV dialog;
    dialog.SetPNStandardID(1);
    EXPECT_FALSE(dialog.ButtonNew()->isEnabled());
    // Zero counts as no value, just like the empty field.
    dialog.EditValue()->setText(QStringLiteral("0"));
    EXPECT_FALSE(dialog.ButtonNew()->isEnabled());
    dialog.EditValue()->setText(QStringLiteral("63"));
    EXPECT_TRUE(dialog.ButtonNew()->isEnabled());
    dialog.ButtonNew()->click();
    ASSERT_EQ(Boxes.Texts.size(), 1);
    EXPECT_EQ(Boxes.Texts[0], QStringLiteral("Das Feld \"Name\" darf nicht leer bleiben."));

    // A value of more than 8 significant digits is stored rounded to 8.
    dialog.EditName()->setText(QStringLiteral("PN 63"));
    dialog.SetPNValue(63.123456789L);
    // The same dialog is used on after the refusal, so a refusal has to leave it ready for another
    // try.
    dialog.ButtonNew()->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    TClientDataSet all;
    all.CloneCursor(Db.DB->SIVPNTable, true);
    ASSERT_TRUE(all.Locate("PressureClassId", dialog.PNID()));
    // Eight significant digits of 63.123456789 are two before and six after the decimal point; the
    // following 7 rounds the last digit up from 6 to 7.
    EXPECT_DOUBLE_EQ(all.FieldByName("PNValue")->AsFloat(), 63.123457);
}

// Sizes differ from pressure classes in two ways: the name must be unique across both standards,
// and a missing name already keeps the button disabled.
TEST_F(SiVReferenceDialogs, ANominalSizeNameIsUniqueAcrossStandardsAndNeedsNameAndValue) {
    TClientDataSet* dn = Db.DB->SIVDNTable;
    TFormNewDNSiV dialog;
    dialog.SetEditFromValveDbEditor(true);
    dialog.SetStandardID(1);
    EXPECT_EQ(dialog.StandardSelector()->currentIndex(), 0);
    EXPECT_EQ(dn->Filter(), QStringLiteral("StandardID=1"));
    // The first four rows each lack one part: a name that is empty or blank, or a value that is
    // zero or empty. The last row has both and is the one that enables the button.
    const struct {
        const char* Name;
        const char* Value;
        bool Enabled;
    } buttons[] = {{"", "30", false},
                   {"  ", "30", false},
                   {"DN 30", "0", false},
                   {"DN 30", "", false},
                   {"DN 30", "30", true}};
    for (const auto& b : buttons) {
        dialog.EditName()->setText(QLatin1String(b.Name));
        dialog.EditValue()->setText(QLatin1String(b.Value));
        EXPECT_EQ(dialog.ButtonNew()->isEnabled(), b.Enabled) << b.Name << " " << b.Value;
    }
    // The name of an ANSI size, in other letters, is taken under DIN too.
    dn->SetFilter(QStringLiteral("StandardID=1"));
    // The first name belongs to standard 2 and is hidden by the filter, so the check has to look
    // beyond the rows in view. The second is a visible entry written in small letters.
    for (const char* name : {"1\"", "dn 25"}) {
        Boxes.Texts.clear();
        dialog.SetDNText(QLatin1String(name));
        dialog.SetDNValue(30);
        dialog.ButtonNewClick();
        ASSERT_EQ(Boxes.Texts.size(), 1) << name;
        EXPECT_EQ(Boxes.Texts[0], cNameUnique);
        // Looking beyond the filter must not leave the table unfiltered, or the grid would
        // suddenly list the sizes of both standards.
        EXPECT_EQ(dn->Filter(), QStringLiteral("StandardID=1"));
        EXPECT_TRUE(dn->Filtered());
    }
    Boxes.Texts.clear();
    dialog.SetDNText(QStringLiteral("DN 30"));
    // The value 30 is still set from the loop above, so the name is the one thing that has changed
    // between refusal and success.
    dialog.ButtonNewClick();
    EXPECT_TRUE(Boxes.Texts.isEmpty());
    EXPECT_EQ(dialog.DNID(), 4);
    EXPECT_EQ(dn->Filter(), QStringLiteral("StandardID=1"));
    EXPECT_TRUE(dn->Filtered());
    // DN 25, DN 50 and the new DN 30; the inch size stays filtered out.
    EXPECT_EQ(dn->RecordCount(), 3);
    // ANSI for every other standard.
    dialog.SetStandardID(5);
    // The selector has two entries, so standard 5 is shown as the second one, while the filter
    // keeps the number that was passed in.
    EXPECT_EQ(dialog.StandardSelector()->currentIndex(), 1);
    EXPECT_EQ(dn->Filter(), QStringLiteral("StandardID=5"));
}

// Goes through the in-use rule from both sides: first delete and edit are refused with a message
// and no change, then SetParKelvo(true) lifts the rule and a question takes its place.
TEST_F(SiVReferenceDialogs, AnEntryUsedByAValveStaysUnlessInMakerMode) {
    TClientDataSet* pn = Db.DB->SIVPNTable;
    const QStringList before = Rows(pn);
    TFormNewPNSiV dialog;
    dialog.SetEditFromValveDbEditor(true);
    dialog.SetPNStandardID(1);
    ASSERT_TRUE(pn->Locate("PNName", "PN 16"));
    dialog.ActionDelete()->trigger();
    // Both actions are triggered before the boxes are looked at, so the two messages appear in
    // this order.
    dialog.ActionEdit()->trigger();
    ASSERT_EQ(Boxes.Texts.size(), 2);
    EXPECT_EQ(Boxes.Texts[0],
              QStringLiteral("Die Nenndruckstufe kann nicht geloescht werden, da sie mindestens "
                             "einem Ventil in der Datenbank zugeordnet ist."));
    EXPECT_EQ(Boxes.Texts[1],
              QStringLiteral("Die Nenndruckstufe kann nicht bearbeitet werden, da sie mindestens "
                             "einem Ventil in der Datenbank zugeordnet ist."));
    EXPECT_EQ(Boxes.Types[0], mtInformation);
    EXPECT_FALSE(dialog.Editing());
    EXPECT_EQ(Rows(pn), before);
    // The valve table's own view does not matter.
    Db.DB->SIVValve->SetFilter(QStringLiteral("ValveId=99"));
    Db.DB->SIVValve->SetFiltered(true);
    int32_t id = 0;
    // The valve table is filtered down to a valve that does not exist. The use must be found all
    // the same, and the next checks show that the foreign filter is put back.
    EXPECT_TRUE(dialog.PNFoundInDB(id));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(Db.DB->SIVValve->Filter(), QStringLiteral("ValveId=99"));
    Db.DB->SIVValve->SetFiltered(false);

    // The sizes: the outlet counts as well.
    TFormNewDNSiV sizes;
    sizes.SetEditFromValveDbEditor(true);
    sizes.SetStandardID(1);
    ASSERT_TRUE(Db.DB->SIVDNTable->Locate("DNName", "DN 25"));
    // DN 25 is entered at the valve as DN2 alone, so this refusal depends on that field being
    // searched too.
    sizes.ActionDeleteDNExecute();
    ASSERT_EQ(Boxes.Texts.size(), 3);
    EXPECT_EQ(Boxes.Texts[2],
              QStringLiteral("Die Nennweite kann nicht geloescht werden, da sie mindestens einem "
                             "Ventil in der Datenbank zugeordnet ist."));

    // The maker may.
    dialog.SetParKelvo(true);
    ASSERT_TRUE(pn->Locate("PNName", "PN 16"));
    // The answers are handed out in order: the first question is declined and PN 16 stays, the
    // second is confirmed and it goes.
    Boxes.Answers = {mrNo, mrYes};
    dialog.ActionDelete()->trigger();
    EXPECT_TRUE(pn->Locate("PNName", "PN 16"));
    dialog.ActionDelete()->trigger();
    EXPECT_EQ(Boxes.Texts.last(),
              QStringLiteral("Soll die ausgewaehlte Nenndruckstufe geloescht werden?"));
    EXPECT_FALSE(pn->Locate("PNName", "PN 16"));
    // A confirmed delete is still open to undo. The snapshot from the start of the test must match
    // again in every field.
    dialog.UndoChanges();
    EXPECT_EQ(Rows(pn), before);
}

// Covers a change to an existing row: refused texts put the old row back, accepted ones stay, and
// a discard returns to the state before the current edit.
TEST_F(SiVReferenceDialogs, AChangeInPlaceThatFailsItsTestIsUndone) {
    TClientDataSet* pn = Db.DB->SIVPNTable;
    TFormNewPNSiV dialog;
    dialog.SetEditFromValveDbEditor(true);
    dialog.SetPNStandardID(1);
    ASSERT_TRUE(pn->Locate("PNName", "PN 40"));
    dialog.ActionEdit()->trigger();
    ASSERT_TRUE(dialog.Editing());
    // While a row is being edited it can be discarded but not deleted, and the grid's cells accept
    // input.
    EXPECT_TRUE(dialog.ActionDiscard()->isEnabled());
    EXPECT_FALSE(dialog.ActionDelete()->isEnabled());
    EXPECT_TRUE(dialog.Model()->ColumnEditable(0));

    // The cases build on each other, so their order matters. The three refused texts leave PN 40
    // with the value 40, the fourth renames the row, and the fifth therefore expects the name PN
    // 63 along with its new value. The value 16.00001 is 0.00001 away from PN 16, below the
    // tolerance of 0.0001.
    const struct {
        int Column;
        const char* Text;
        const char* Message; // null: kept
        const char* Name;
        double Value;
    } cases[] = {
        {0, "pn 16", "Das Feld \"Name\" muss eindeutig sein.", "PN 40", 40},
        {1, "16.00001", "Das Feld \"Wert\" muss eindeutig sein.", "PN 40", 40},
        {1, "0", "\"Wert\" muss groesser als 0 sein", "PN 40", 40},
        {0, " PN 63 ", nullptr, "PN 63", 40},
        {1, "63", nullptr, "PN 63", 63},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        Boxes.Texts.clear();
        // Found by identifier, since the name changes during the loop.
        ASSERT_TRUE(pn->Locate("PressureClassId", 2));
        // The first round uses the edit begun above. Later rounds have to begin one, because each
        // finished cell ends the editing state.
        if (!dialog.Editing()) dialog.ActionEdit()->trigger();
        ASSERT_TRUE(TypeIntoCell(dialog, c.Column, QLatin1String(c.Text)));
        Settle(dialog);
        EXPECT_FALSE(dialog.Editing());
        if (c.Message) {
            ASSERT_EQ(Boxes.Texts.size(), 1);
            EXPECT_EQ(Boxes.Texts[0], QLatin1String(c.Message));
        } else {
            EXPECT_TRUE(Boxes.Texts.isEmpty());
        }
        TClientDataSet all;
        // Read through an unfiltered copy, so what is compared is the stored row and not the text
        // in the grid.
        all.CloneCursor(pn, true);
        ASSERT_TRUE(all.Locate("PressureClassId", 2));
        EXPECT_EQ(all.FieldByName("PNName")->AsString(), QLatin1String(c.Name));
        EXPECT_DOUBLE_EQ(all.FieldByName("PNValue")->AsFloat(), c.Value);
        // Once the edit has ended the grid is read-only again until the next edit action.
        EXPECT_FALSE(dialog.Model()->ColumnEditable(0));
    }
    // Discarding takes back what the grid posted.
    ASSERT_TRUE(pn->Locate("PressureClassId", 2));
    dialog.ActionEdit()->trigger();
    ASSERT_TRUE(TypeIntoCell(dialog, 0, QStringLiteral("PN 100")));
    dialog.ActionDiscard()->trigger();
    Settle(dialog);
    EXPECT_FALSE(dialog.Editing());
    TClientDataSet all;
    all.CloneCursor(pn, true);
    ASSERT_TRUE(all.Locate("PressureClassId", 2));
    // The name is that of the fourth case and not the seeded PN 40: a discard goes back to where
    // this edit began and leaves earlier accepted edits alone.
    EXPECT_EQ(all.FieldByName("PNName")->AsString(), QStringLiteral("PN 63"));
}

// Mixes additions with deletions in one session and expects a single undo to bring back every row,
// for both kinds of table.
TEST_F(SiVReferenceDialogs, CancellingTheEditorRestoresTheTableAsItWasWhenTheDialogOpened) {
    for (const bool sizes : {false, true}) {
        SCOPED_TRACE(sizes ? "sizes" : "pressure classes");
        TClientDataSet* table = sizes ? Db.DB->SIVDNTable : Db.DB->SIVPNTable;
        const QStringList before = Rows(table);
        // The two dialogs name their standard setter differently, so they are built as their own
        // types. After that the loop works through the common base class.
        std::unique_ptr<TFormRefTableDialog> dialog;
        if (sizes) {
            auto d = std::make_unique<TFormNewDNSiV>();
            d->SetEditFromValveDbEditor(true);
            d->SetStandardID(1);
            dialog = std::move(d);
        } else {
            auto d = std::make_unique<TFormNewPNSiV>();
            d->SetEditFromValveDbEditor(true);
            d->SetPNStandardID(1);
            dialog = std::move(d);
        }
        // Adds N 70, N 80 and N 90. Editor mode stays open after each addition, so one dialog can
        // take all three.
        for (const double value : {70.0, 80.0, 90.0}) {
            dialog->SetText(QStringLiteral("N %1").arg(value));
            dialog->SetValue(value);
            dialog->ButtonNewClick();
        }
        // The first row to go is one this session added, so the undo has to cope with an entry
        // that was both created and deleted in between.
        ASSERT_TRUE(table->Locate(sizes ? "DNValue" : "PNValue", 80.0));
        Boxes.Answers = {mrYes};
        dialog->ActionDeleteExecute();
        // The second one is a seeded row. The sizes have a 50; the pressure classes do not, so
        // there the search falls through to 40.
        ASSERT_TRUE(table->Locate(sizes ? "DNValue" : "PNValue", 50.0) ||
                    table->Locate(sizes ? "DNValue" : "PNValue", 40.0));
        Boxes.Answers = {mrYes};
        dialog->ActionDeleteExecute();
        EXPECT_NE(Rows(table), before);
        dialog->UndoChanges();
        EXPECT_EQ(Rows(table), before);
        // One box for each of the two delete calls, and none for the additions.
        EXPECT_TRUE(Boxes.Texts.size() == 2) << Boxes.Texts.join(u'\n').toStdString();
        // Emptied so that the second round counts its own boxes from zero.
        Boxes.Texts.clear();
    }
}

// Compares the two faces of the same dialogs: conversion mode shows the explanation and a fixed
// standard, editor mode the tool bar, the OK button and a selectable standard.
TEST_F(SiVReferenceDialogs, ConversionAndEditorModesShowTheirControls) {
    TClientDataSet* pn = Db.DB->SIVPNTable;
    // An index the dialog does not use itself, so that both its change on opening and its return
    // on closing can be seen.
    pn->SetIndexFieldNames(QStringLiteral("PNName"));
    {
        TFormNewPNSiV dialog;
        EXPECT_EQ(pn->IndexFieldNames(), QStringLiteral("PNValue"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Nenndruckstufe nicht gefunden"));
        EXPECT_FALSE(dialog.Explanation()->isHidden());
        EXPECT_TRUE(dialog.ToolBar()->isHidden());
        EXPECT_TRUE(dialog.ButtonOK()->isHidden());
        EXPECT_FALSE(dialog.StandardSelector()->isEnabled());
        EXPECT_FALSE(dialog.ActionDelete()->isVisible());
        dialog.SetPNStandardID(1);
        // The grid's "OK" takes the chosen entry.
        ASSERT_TRUE(pn->Locate("PNName", "PN 40"));
        EXPECT_TRUE(dialog.ButtonDB()->isEnabled());
        // The grid's selection follows the table's current record. The button below takes that
        // record, so both have to agree.
        EXPECT_EQ(dialog.Grid()->currentIndex().row(), pn->RecNo() - 1);
        dialog.ButtonDB()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // Taking an existing entry fills identifier, name and value from its row, just as if they
        // had been entered.
        EXPECT_EQ(dialog.PNID(), 2);
        EXPECT_EQ(dialog.PNText(), QStringLiteral("PN 40"));
        EXPECT_EQ(dialog.PNValue(), 40);
    }
    // Checked outside the block, because the dialog puts the former index back when it is
    // destroyed.
    EXPECT_EQ(pn->IndexFieldNames(), QStringLiteral("PNName"));

    TFormNewDNSiV dialog;
    dialog.SetEditFromValveDbEditor(true);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ventilnennweiten"));
    EXPECT_EQ(dialog.GroupDB()->title(), QStringLiteral("Ventilnennweiten in der Datenbank"));
    EXPECT_TRUE(dialog.GroupCancel()->title().isEmpty());
    EXPECT_TRUE(dialog.LabelCancel()->isHidden());
    EXPECT_TRUE(dialog.Explanation()->isHidden());
    EXPECT_TRUE(dialog.PanelDB()->isHidden());
    EXPECT_FALSE(dialog.ToolBar()->isHidden());
    EXPECT_FALSE(dialog.ButtonOK()->isHidden());
    EXPECT_TRUE(dialog.StandardSelector()->isEnabled());
    // The selector shows the other standard's sizes.
    dialog.SetStandardID(1);
    dialog.StandardSelector()->setCurrentIndex(1);
    // Setting the index from code does not send activated, which a combo box sends for a person's
    // choice. The signal is therefore sent by hand.
    emit dialog.StandardSelector()->activated(1);
    EXPECT_EQ(dialog.StandardID(), 2);
    // Standard 2 has a single size, so the selector has replaced the filter along with the number.
    EXPECT_EQ(Db.DB->SIVDNTable->RecordCount(), 1);
    // A double click copies the row into the boxes and stays open.
    dialog.GridDoubleClick();
    EXPECT_EQ(dialog.DNText(), QStringLiteral("1\""));
    EXPECT_DOUBLE_EQ(double(dialog.DNValue()), 25.4);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// Shows the three ways out: a typed name and a chosen material both accept the dialog, skipping
// rejects it.
TEST_F(SiVReferenceDialogs, TheMaterialDialogEntersChoosesOrSkips) {
    Db.Material(1, "Steel", "Stahl");
    Db.Material(2, "Cast iron", "Guss");
    TClientDataSet* mat = Db.DB->SIVMaterial;
    mat->SetIndexFieldNames(QStringLiteral("MaterialId"));
    {
        TFormSelMaterial dialog;
        // The dialog sorts by the German name, which puts "Guss" first although it has the higher
        // identifier. The positions in the combo box rest on this order.
        EXPECT_EQ(mat->IndexFieldNames(), QStringLiteral("GermanName"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Material nicht gefunden"));
        // Blanks alone count as empty. The surrounding blanks in the third case do not stand in
        // the way of enabling the button.
        for (const auto& [text, enabled] : std::initializer_list<std::pair<const char*, bool>>{
                 {"", false}, {"   ", false}, {" 1.4571 ", true}, {"x", true}}) {
            dialog.EditMaterial()->setText(QLatin1String(text));
            EXPECT_EQ(dialog.ButtonNew()->isEnabled(), enabled) << text;
        }
        EXPECT_EQ(dialog.MaterialName(), QStringLiteral("x"));
        ASSERT_EQ(dialog.ComboMaterial()->count(), 2);
        EXPECT_EQ(dialog.ComboMaterial()->itemText(0), QStringLiteral("Guss"));
        // With nothing chosen there is no material to take, so the button waits for a choice.
        EXPECT_FALSE(dialog.ButtonDB()->isEnabled());
        dialog.ComboMaterial()->setCurrentIndex(1);
        // Choosing in the combo box moves the table to that record, and the button then takes the
        // name from it.
        EXPECT_EQ(mat->FieldByName("GermanName")->AsString(), QStringLiteral("Stahl"));
        dialog.ButtonDB()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.MaterialName(), QStringLiteral("Stahl"));
    }
    EXPECT_EQ(mat->IndexFieldNames(), QStringLiteral("MaterialId"));
    TFormSelMaterial skip;
    skip.SetMaterialName(QStringLiteral("Unknown"));
    // A name set by the caller is enough for the button; nothing has to be typed.
    skip.ButtonNew()->click();
    EXPECT_EQ(skip.result(), QDialog::Accepted);
    TFormSelMaterial other;
    other.ButtonSkip()->click();
    // Rejected is how the caller learns that no material was named.
    EXPECT_EQ(other.result(), QDialog::Rejected);
}

} // namespace

} // namespace fRefTableDialogTest
