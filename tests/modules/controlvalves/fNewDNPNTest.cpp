// The nominal-size and pressure-rating dialogs: the entries they add, take
// and refuse, the in-use tests of the editor mode, the in-grid editing with
// its undo, and the standard filter of the ratings.
#include "modules/controlvalves/fNewDNPN.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/NumEdit.h"
#include "base/declarations/MathUtil.h"
#include "core/database/DMActValve.h"
#include "tests/modules/controlvalves/VDBConversionFixture.h"
#include "tests/shared/ArtefactFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QTest>

namespace {

class NewDNPN : public TVDBConversionTest {
protected:
    void SetUp() override {
        TVDBConversionTest::SetUp();
        for (TClientDataSet* t : {db->FOVDNTable, db->FOVPNTable})
            t->MergeChangeLog();
        // Valve 1 uses DN 50 (id 1), PN 16 (id 1) and class 300 (id 3).
        Row(db->FOVBase, {{"VALVEID", 1},
                          {"SeriesID", 1},
                          {"NominalDiameterId", 1},
                          {"PressureClassId", 1},
                          {"ANSIclassID", 3}});
    }
    void TearDown() override {
        DMActValve::DataModuleActValve()->FAVValve->EmptyDataSet();
        TVDBConversionTest::TearDown();
    }
    static void FillDN(TFormNewDN& d, const QString& Name, Extended Value, const QString& Ansi,
                       Extended Inch) {
        d.SetDNText(Name);
        d.SetDNValue(Value);
        d.SetANSIDNText(Ansi);
        d.SetANSIDNValue(Inch);
    }
    // Moves the dialog's table and grid to the row of Id.
    static void Select(TFormNewEntryBase& d, const char* IdField, int Id) {
        TClientDataSet* t = d.Table();
        ASSERT_TRUE(t->Locate(QString::fromLatin1(IdField), Id));
        d.Grid()->setCurrentIndex(d.GridModel()->index(t->RecNo() - 1, 0));
    }
    QString LastBox() const { return Boxes.Texts.isEmpty() ? QString() : Boxes.Texts.last(); }
};

} // namespace

TEST_F(NewDNPN, TheANSIValueIsTypedInInchesAndStoredInMillimetres) {
    TFormNewDN d;
    d.SetANSIDNValue(2);
    EXPECT_NEAR(double(d.ANSIDNValue()), 50.8, 1E-12);
    EXPECT_EQ(d.EditANSIValue()->Value(), 2);
    EXPECT_EQ(d.EditANSIValue()->text(), QStringLiteral("2"));
    d.SetANSIDNValue(1.0L / 3);
    EXPECT_EQ(d.EditANSIValue()->Value(), MathUtil::RoundSignificant(1.0L / 3, 8));
    EXPECT_EQ(d.EditANSIValue()->text().size(), 10) << d.EditANSIValue()->text().toStdString();

    FillDN(d, QStringLiteral(" DN 65 "), 65, QStringLiteral("2 1/2\""), 2.5);
    EXPECT_EQ(d.DNText(), QStringLiteral("DN 65"));
    d.AddEntry();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.DNID(), 4);
    auto row = RowOf(db->FOVDNTable, QStringLiteral("NominalDiameterId=4"));
    ASSERT_TRUE(row);
    EXPECT_EQ(Value(*row, "StandardId").toInt(), 3);
    EXPECT_EQ(Value(*row, "DNName").toString(), QStringLiteral("DN 65"));
    EXPECT_EQ(Value(*row, "DNValue").toDouble(), 65);
    EXPECT_NEAR(Value(*row, "ANSIDNValue").toDouble(), 63.5, 1E-12);
}

TEST_F(NewDNPN, AddIsEnabledOnlyWithBothNamesAndBothValues) {
    struct TCase {
        const char* Din;
        double DinValue;
        const char* Ansi;
        double Inch;
        bool Enabled;
    };
    TFormNewDN d;
    EXPECT_FALSE(d.ButtonAdd()->isEnabled());
    for (const TCase& c : {TCase{"DN 65", 65, "2 1/2\"", 2.5, true}, TCase{"", 65, "x", 2.5, false},
                           TCase{"DN 65", 65, " ", 2.5, false}, TCase{"DN 65", 0, "x", 2.5, false},
                           TCase{"DN 65", 65, "x", -1, false}}) {
        FillDN(d, QString::fromUtf8(c.Din), c.DinValue, QString::fromUtf8(c.Ansi), c.Inch);
        EXPECT_EQ(d.ButtonAdd()->isEnabled(), c.Enabled) << c.Din << "|" << c.Ansi;
    }
    // Typing reaches the decision.
    FillDN(d, QStringLiteral("DN 65"), 65, QStringLiteral("2 1/2\""), 2.5);
    d.EditDNValue()->setText(QStringLiteral("0"));
    EXPECT_FALSE(d.ButtonAdd()->isEnabled());
    d.EditDNValue()->setText(QStringLiteral("66"));
    EXPECT_TRUE(d.ButtonAdd()->isEnabled());

    TFormNewPN p;
    p.SetPNText(QStringLiteral("PN 25"));
    p.SetPNValue(0);
    EXPECT_FALSE(p.ButtonAdd()->isEnabled());
    p.SetPNValue(25);
    EXPECT_TRUE(p.ButtonAdd()->isEnabled());
}

TEST_F(NewDNPN, ARefusedSizeNamesItsColumn) {
    struct TCase {
        const char* Din;
        double DinValue;
        const char* Ansi;
        double Inch;
        const char* Message;
    };
    for (const TCase& c :
         {TCase{"DN 65", 50.00005, "2 1/2\"", 2.5,
                "Das Feld \"Wert (DIN) [mm]\" muss eindeutig sein."},
          TCase{"", 65, "2 1/2\"", 2.5, "Das Feld \"Name (DIN)\" darf nicht leer bleiben."},
          TCase{"DN 65", 65, "", 2.5, "Das Feld \"Name (ANSI)\" darf nicht leer bleiben."},
          TCase{"DN 65", 0, "2 1/2\"", 2.5, "\"Wert (DIN) [mm]\" muss groesser als 0 sein"},
          TCase{"dn 80", 65, "2 1/2\"", 2.5, "Das Feld \"Name (DIN)\" muss eindeutig sein."},
          TCase{"DN 65", 65, "3\"", 2.5, "Das Feld \"Name (ANSI)\" muss eindeutig sein."},
          TCase{"DN 65", 65, "2 1/2\"", 2.000001,
                "Das Feld \"Wert (ANSI) [mm]\" muss eindeutig sein."}}) {
        TFormNewDN d;
        FillDN(d, QString::fromUtf8(c.Din), c.DinValue, QString::fromUtf8(c.Ansi), c.Inch);
        const int before = Count(db->FOVDNTable);
        d.AddEntry();
        EXPECT_EQ(LastBox(), QString::fromUtf8(c.Message)) << c.Din << "|" << c.DinValue;
        EXPECT_EQ(Count(db->FOVDNTable), before);
        EXPECT_NE(d.result(), QDialog::Accepted);
    }
}

TEST_F(NewDNPN, ARatingNameIsUniqueWithinItsStandardAndTakenLiterally) {
    Row(db->FOVPNTable,
        {{"PressureClassID", 4}, {"PNName", "PN 10'"}, {"StandardId", 1}, {"PNValue", 10}});
    struct TCase {
        const char* Name;
        int Standard;
        double Value;
        bool Accepted;
    };
    for (const TCase& c :
         {TCase{"pn 16", 1, 17, false}, TCase{"PN 16", 2, 17, true}, TCase{"PN 10'", 1, 11, false},
          TCase{"x') or ('a'='a", 1, 12, true}, TCase{"PN 40", 1, 40.00005, false}}) {
        SetUp();
        Row(db->FOVPNTable,
            {{"PressureClassID", 4}, {"PNName", "PN 10'"}, {"StandardId", 1}, {"PNValue", 10}});
        TFormNewPN p;
        p.SetPNStandardID(c.Standard);
        p.SetPNText(QString::fromUtf8(c.Name));
        p.SetPNValue(c.Value);
        Boxes.Texts.clear();
        p.AddEntry();
        EXPECT_EQ(p.result() == QDialog::Accepted, c.Accepted) << c.Name << " " << c.Standard;
        EXPECT_EQ(Boxes.Texts.isEmpty(), c.Accepted) << c.Name << " " << LastBox().toStdString();
        if (c.Accepted) {
            auto row = RowOf(db->FOVPNTable, QStringLiteral("PressureClassID=%1").arg(p.PNID()));
            ASSERT_TRUE(row);
            EXPECT_EQ(Value(*row, "StandardId").toInt(), c.Standard);
            EXPECT_EQ(Value(*row, "PNName").toString(), QString::fromUtf8(c.Name));
        }
    }
}

TEST_F(NewDNPN, AnotherTableGetsTheEntryAndTheValveDatabaseToo) {
    TClientDataSet other;
    other.FieldDefs().Assign(db->FOVDNTable->FieldDefs());
    other.CreateDataSet();
    Row(&other, {{"NominalDiameterId", 7},
                 {"StandardId", 1},
                 {"DNName", "DN 15"},
                 {"DNValue", 15.0},
                 {"ANSIDNName", "1/2\""},
                 {"ANSIDNValue", 12.7}});
    for (const bool ignore : {false, true}) {
        TFormNewDN d;
        d.SetDNClientDataSet(&other);
        d.SetIgnoreVDB(ignore);
        FillDN(d, ignore ? QStringLiteral("DN 32") : QStringLiteral("DN 65"),
               ignore ? 32 : 65.123456789,
               ignore ? QStringLiteral("1 1/4\"") : QStringLiteral("2 1/2\""), ignore ? 1.25 : 2.5);
        d.AddEntry();
        EXPECT_EQ(d.DNID(), ignore ? 9 : 8);
        EXPECT_EQ(Count(&other), ignore ? 3 : 2);
        // The valve database's own table has its own next id.
        EXPECT_EQ(Count(db->FOVDNTable), 4) << ignore;
    }
    auto own = RowOf(db->FOVDNTable, QStringLiteral("NominalDiameterId=4"));
    ASSERT_TRUE(own);
    EXPECT_EQ(Value(*own, "DNName").toString(), QStringLiteral("DN 65"));
    EXPECT_EQ(Value(*own, "DNValue").toDouble(), 65.123457);
}

TEST_F(NewDNPN, TheGridsOKTakesTheRowsEntry) {
    TFormNewDN d;
    Select(d, "NominalDiameterId", 2);
    EXPECT_TRUE(d.ButtonTake()->isEnabled());
    d.ButtonTake()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.DNID(), 2);
    EXPECT_EQ(d.DNText(), QStringLiteral("DN 80"));
    EXPECT_EQ(d.DNValue(), 80);

    TFormNewPN p;
    p.SetPNStandardID(2);
    Select(p, "PressureClassID", 3);
    p.ButtonTake()->click();
    EXPECT_EQ(p.PNID(), 3);
    EXPECT_EQ(p.PNText(), QStringLiteral("class 300"));
    EXPECT_EQ(p.PNValue(), 50);
}

TEST_F(NewDNPN, TheEditorModeKeepsTheDialogOpenAndGuardsUsedEntries) {
    TFormNewDN d;
    d.SetEditFromValveDbEditor(true);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Ventilnennweiten"));
    EXPECT_FALSE(d.ActionDelete()->isVisible() == false);
    FillDN(d, QStringLiteral("DN 65"), 65, QStringLiteral("2 1/2\""), 2.5);
    d.AddEntry();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(Count(db->FOVDNTable), 4);

    // DN 50 is used by valve 1.
    Select(d, "NominalDiameterId", 1);
    d.DeleteCurrent();
    EXPECT_EQ(LastBox(),
              QStringLiteral("Die Nennweite kann nicht geloescht werden, da sie "
                             "mindestens einem Ventil in der Datenbank zugeordnet ist."));
    d.EditCurrent();
    EXPECT_EQ(LastBox(),
              QStringLiteral("Die Nennweite kann nicht bearbeitet werden, da sie "
                             "mindestens einem Ventil in der Datenbank zugeordnet ist."));
    EXPECT_FALSE(d.Editing());
    EXPECT_EQ(Count(db->FOVDNTable), 4);

    // DN 80 is free: asked, then deleted.
    Select(d, "NominalDiameterId", 2);
    Boxes.Answers = {mrYes};
    d.DeleteCurrent();
    EXPECT_EQ(LastBox(), QStringLiteral("Soll die ausgewaehlte Nennweite geloescht werden?"));
    EXPECT_EQ(Count(db->FOVDNTable), 3);

    // In maker mode nothing is in use.
    d.SetParKelvo(true);
    EXPECT_FALSE(d.DNFoundInDB(1));
    EXPECT_FALSE(d.DNFoundInDB(0));
    Select(d, "NominalDiameterId", 1);
    d.EditCurrent();
    EXPECT_TRUE(d.Editing());
    d.SetParKelvo(false);
    EXPECT_TRUE(d.DNFoundInDB(0));
    EXPECT_TRUE(d.DNFoundInDB(1));
    EXPECT_FALSE(d.DNFoundInDB(3));

    // With another database the actuated valves decide.
    d.SetIgnoreVDB(true);
    EXPECT_FALSE(d.DNFoundInDB(1));
    TClientDataSet* act = DMActValve::DataModuleActValve()->FAVValve;
    if (!act->Active()) act->CreateDataSet();
    Row(act, {{"DNID", 3}, {"PNID", 2}});
    EXPECT_TRUE(d.DNFoundInDB(3));

    TFormNewPN p;
    p.SetEditFromValveDbEditor(true);
    EXPECT_FALSE(p.PNFoundInDB(2));
    EXPECT_TRUE(p.PNFoundInDB(1));
    p.SetPNStandardID(2);
    EXPECT_TRUE(p.PNFoundInDB(3));
    EXPECT_FALSE(p.PNFoundInDB(1));
    p.SetIgnoreVDB(true);
    EXPECT_TRUE(p.PNFoundInDB(2));
}

TEST_F(NewDNPN, AnEditIntoADuplicateIsUndoneWhenTheRowIsLeft) {
    TFormNewDN d;
    d.SetEditFromValveDbEditor(true);
    d.SetParKelvo(true);
    Select(d, "NominalDiameterId", 3);
    d.EditCurrent();
    ASSERT_TRUE(d.Editing());
    // The name of DN 80 typed into DN 100: taken by the grid, then the row is left.
    TDBGridModel* m = d.GridModel();
    const int row = d.Table()->RecNo() - 1;
    EXPECT_TRUE(m->setData(m->index(row, 0), QStringLiteral(" DN 80 ")));
    EXPECT_EQ(LastBox(), QStringLiteral("Das Feld \"Name (DIN)\" muss eindeutig sein."));
    EXPECT_FALSE(d.Editing());
    auto r = RowOf(db->FOVDNTable, QStringLiteral("NominalDiameterId=3"));
    ASSERT_TRUE(r);
    EXPECT_EQ(Value(*r, "DNName").toString(), QStringLiteral("DN 100"));

    // A valid edit stays, trimmed; moving on ends it.
    Select(d, "NominalDiameterId", 3);
    d.EditCurrent();
    EXPECT_TRUE(m->setData(m->index(d.Table()->RecNo() - 1, 0), QStringLiteral(" DN 100 A ")));
    r = RowOf(db->FOVDNTable, QStringLiteral("NominalDiameterId=3"));
    EXPECT_EQ(Value(*r, "DNName").toString(), QStringLiteral("DN 100 A"));

    // Everything since the dialog came goes.
    d.UndoChanges();
    r = RowOf(db->FOVDNTable, QStringLiteral("NominalDiameterId=3"));
    EXPECT_EQ(Value(*r, "DNName").toString(), QStringLiteral("DN 100"));
}

TEST_F(NewDNPN, TheRatingStandardFiltersTheTable) {
    TFormNewPN p;
    EXPECT_EQ(p.PNStandardID(), 1);
    EXPECT_EQ(p.StandardGroup()->checkedId(), 0);
    p.SetPNStandardID(2);
    EXPECT_EQ(db->FOVPNTable->Filter(), QStringLiteral("StandardID=2"));
    EXPECT_TRUE(db->FOVPNTable->Filtered());
    EXPECT_EQ(p.StandardGroup()->checkedId(), 1);
    EXPECT_EQ(p.StandardGroup()->checkedButton()->text(), QStringLiteral("Class"));
    EXPECT_EQ(p.GridModel()->rowCount(), 1);
    // Editable in editor mode: a click sets the standard.
    p.SetEditFromValveDbEditor(true);
    p.StandardGroup()->button(0)->click();
    EXPECT_EQ(p.PNStandardID(), 1);
    EXPECT_EQ(p.GridModel()->rowCount(), 2);
}

TEST_F(NewDNPN, TheDialogsLookRightInBothModes) {
    for (const bool editor : {false, true}) {
        TFormNewDN d;
        TFormNewPN p;
        d.SetEditFromValveDbEditor(editor);
        p.SetEditFromValveDbEditor(editor);
        FillDN(d, QStringLiteral("DN 65"), 65, QStringLiteral("2 1/2\""), 2.5);
        p.SetPNText(QStringLiteral("PN 25"));
        p.SetPNValue(25);
        for (QWidget* w : {static_cast<QWidget*>(&d), static_cast<QWidget*>(&p)}) {
            w->show();
            // Beside the other windows' screenshots, never in the folder the
            // run started in.
            const QString name = ArtefactFile(
                QStringLiteral("%1-%2.png")
                    .arg(w->objectName(),
                         editor ? QStringLiteral("editor") : QStringLiteral("conversion")));
            EXPECT_TRUE(w->grab().save(name)) << name.toStdString();
            w->hide();
        }
        // The value fields show their values whole.
        for (TFQNumEdit* e : {d.EditDNValue(), d.EditANSIValue(), p.EditPNValue()})
            EXPECT_GE(e->width(), e->fontMetrics().horizontalAdvance(e->text())) << editor;
    }
}

TEST_F(NewDNPN, TypingReachesTheEditsAndTheGridCells) {
    TFormNewDN d;
    d.SetEditFromValveDbEditor(true);
    d.SetParKelvo(true);
    d.show();
    QTest::keyClicks(d.EditDNName(), QStringLiteral("DN 65"));
    d.EditDNValue()->clear();
    QTest::keyClicks(d.EditDNValue(), QStringLiteral("65"));
    EXPECT_EQ(d.DNText(), QStringLiteral("DN 65"));
    EXPECT_EQ(d.DNValue(), 65);

    Select(d, "NominalDiameterId", 3);
    d.EditCurrent();
    ASSERT_TRUE(d.Editing());
    QTableView* grid = d.Grid();
    grid->setCurrentIndex(d.GridModel()->index(d.Table()->RecNo() - 1, 2));
    grid->setFocus();
    // F2 opens the cell's editor, which takes the typing.
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("4 in"));
    EXPECT_EQ(editor->text(), QStringLiteral("4 in"));
    // Leaving the row takes the text and ends the edit.
    grid->setCurrentIndex(d.GridModel()->index(0, 0));
    auto r = RowOf(db->FOVDNTable, QStringLiteral("NominalDiameterId=3"));
    ASSERT_TRUE(r);
    EXPECT_EQ(Value(*r, "ANSIDNName").toString(), QStringLiteral("4 in"))
        << Boxes.Texts.join(u'|').toStdString();
    EXPECT_FALSE(d.Editing());
}
