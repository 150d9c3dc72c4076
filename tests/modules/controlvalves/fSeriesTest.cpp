/*
 * Drives the series editor through its widgets and compares what reaches the series, sound-level
 * and material data sets. The fixture class prepares a stored record, opens the form on it and
 * takes snapshots of records or tables for comparisons before and after. Store merges its edits
 * into the base data, so a later ChangeCount of 0 means that the editor itself left no change.
 * Reports to the user are read from Messages, and what to do in a modal dialog is registered with
 * WhenModal before the call that opens it.
 */
#include "SeriesEditorFixture.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "core/database/DMMatDB.h"
#include "modules/controlvalves/fSeries.h"
#include "modules/controlvalves/fSoundValueTable.h"
#include "shared/dialogs/FMaterial.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <cmath>

namespace {

class SeriesEditor : public SeriesDatabase {
protected:
    // The form is initialised but not shown; tests that look at visibility call show() themselves.
    // The caller owns it, while the record it edits lives in the shared data set, so two forms on
    // one series work on the same data.
    std::unique_ptr<TFormEditSeries> Open(int Id) {
        auto form = std::make_unique<TFormEditSeries>();
        form->Init(Series(Id));
        return form;
    }
    // Writes stored values of a series before the editor opens.
    void Store(int Id, const TValues& Values) {
        TClientDataSet* t = Series(Id);
        t->Edit();
        for (const auto& [field, value] : Values)
            t->FieldByName(QString::fromLatin1(field))->SetValue(value);
        t->Post();
        // Without the merge this preparation would stay in the change log and be counted by the
        // ChangeCount checks as a change of the editor.
        t->MergeChangeLog();
    }
    // Every stored value of a series record.
    QVariantList Record(int Id) {
        TClientDataSet rows;
        // The clone has a cursor of its own, so reading neither moves the editor's current record
        // nor ends its edit. Resetting it drops the filter and index of the source.
        rows.CloneCursor(DB->FOVSeries, true);
        // ASSERT cannot be used in a function that returns a value, hence EXPECT here and in the
        // lookups below.
        EXPECT_TRUE(rows.Locate(QStringLiteral("SeriesID"), Id));
        QVariantList values;
        for (int i = 0; i < rows.FieldCount(); ++i)
            values << rows.Fields(i)->Value();
        return values;
    }
    // Every table the editor changes, row by row.
    QStringList Tables() {
        QStringList all;
        for (TClientDataSet* t : {DB->FOVSeries, DB->FOVSoundLevelSeries, DB->FOVMatCross}) {
            TClientDataSet rows;
            rows.CloneCursor(t, true);
            // Sorting by the first field gives the snapshots a fixed row order, whatever index the
            // source uses, so two of them differ only when contents differ.
            rows.SetIndexFieldNames(t->Fields(0)->FieldName());
            for (rows.First(); !rows.Eof(); rows.Next()) {
                QStringList row;
                for (int i = 0; i < rows.FieldCount(); ++i)
                    row << rows.Fields(i)->AsString();
                // The data set's name in front keeps rows of different tables apart in the one
                // list.
                all << t->Name() + u':' + row.join(u'|');
            }
        }
        return all;
    }
    // Controls are found by object name, so renaming one in the form means changing the name here
    // too.
    static QComboBox* Combo(QWidget& Form, const char* Name) {
        auto* combo = Form.findChild<QComboBox*>(QLatin1String(Name));
        EXPECT_NE(combo, nullptr) << Name;
        return combo;
    }
    template <class W> static W* Child(QWidget& Form, const char* Name) {
        auto* w = Form.findChild<W*>(QLatin1String(Name));
        EXPECT_NE(w, nullptr) << Name;
        return w;
    }
    // Searches by buddy and not by text, so a caption counts only if it is tied to its field.
    // Without such a label the result is an empty string.
    static QString Label(QWidget& Form, QWidget* Buddy) {
        for (QLabel* l : Form.findChildren<QLabel*>())
            if (l->buddy() == Buddy) return l->text();
        return QString();
    }
};

TEST_F(SeriesEditor, InitSelectsTheCombosByTheValueRules) {
    struct TCase {
        const char* Field;
        QVariant Value;
        const char* Combo;
        int Index;
    };
    // Some fields select the entry one below their value: FlowDirection 2 gives 1 and SSeatSealing
    // 5 gives 4. Others select the entry of the same number, as SHardened 8 does, and fall back to
    // 0 outside their range, as 9 does. FlowDirection 0, 3 and null share entry 2, a missing
    // ReferenceUnit is shown like the second unit set, and SSeatSealing 0 selects nothing.
    const TCase cases[] = {
        {"FlowDirection", 1, "cxComboBoxDirection", 0},
        {"FlowDirection", 2, "cxComboBoxDirection", 1},
        {"FlowDirection", 0, "cxComboBoxDirection", 2},
        {"FlowDirection", 3, "cxComboBoxDirection", 2},
        {"FlowDirection", QVariant(), "cxComboBoxDirection", 2},
        {"KvOrCv", 3, "cxComboBoxKvCv", 2},
        {"KvOrCv", 0, "cxComboBoxKvCv", 2},
        {"VFStandardID", 2, "cxComboBoxVFStandard", 1},
        {"VFStandardID", 7, "cxComboBoxVFStandard", 0},
        {"ReferenceUnit", QVariant(), "cxComboBoxReferenceUnits", 1},
        {"ReferenceUnit", 1, "cxComboBoxReferenceUnits", 0},
        {"ValveClass", 0, "cxComboBoxValveClass", 0},
        {"ValveClass", 6, "cxComboBoxValveClass", 0},
        {"ValveClass", 4, "cxComboBoxValveClass", 4},
        {"GlobeClass", 4, "cxComboBoxGlobeClass", 0},
        {"GlobeClass", 3, "cxComboBoxGlobeClass", 3},
        {"ActuatorType", 2, "cxComboBoxActuator", 2},
        {"ActuatorType", 9, "cxComboBoxActuator", 0},
        {"SHardened", 8, "cxComboBoxHardClass", 8},
        {"SHardened", 9, "cxComboBoxHardClass", 0},
        {"SSeatSealing", 5, "cxComboBoxSeatSealing", 4},
        {"SSeatSealing", 0, "cxComboBoxSeatSealing", -1},
        {"Application", 3, "cxComboBoxApplication", 3},
        {"Application", -1, "cxComboBoxApplication", 0},
        {"ValveTypeDetails", 14, "cxComboBoxDrosseltyp", 4},
        {"ValveTypeDetails", QVariant(), "cxComboBoxDrosseltyp", 0},
    };
    for (const TCase& c : cases) {
        // Values stored by earlier cases remain in the record, so each case looks only at the
        // combo box of its own field.
        Store(10, {{c.Field, c.Value}});
        auto form = Open(10);
        EXPECT_EQ(Combo(*form, c.Combo)->currentIndex(), c.Index)
            << c.Field << "=" << c.Value.toString().toStdString();
    }
    // A type outside 1..11 selects no valve type.
    Store(10, {{"ValveTypeId", 12}});
    // The temporary form lives until the end of the full expression, so the combo box is still
    // valid when its index is read.
    EXPECT_EQ(Combo(*Open(10), "cxComboBoxValveType")->currentIndex(), -1);
    Store(10, {{"ValveTypeId", 9}});
    // Valve type n stands at index n - 1.
    EXPECT_EQ(Combo(*Open(10), "cxComboBoxValveType")->currentIndex(), 8);
    // Showing the record changes nothing in it.
    EXPECT_EQ(DB->FOVSeries->ChangeCount(), 0);
}

TEST_F(SeriesEditor, TheReferenceLabelsFollowTheUnitSetInEveryMode) {
    for (bool justRead : {false, true}) {
        for (const auto& [id, cv, d, p] :
             {std::tuple{10, "Kv des Referenzventils:", "d [mm] des Referenzventils:",
                         "(p1-pv) [bar] im Referenztest:"},
              std::tuple{11, "Cv des Referenzventils:", "d [inch] des Referenzventils:",
                         "(p1-pv) [psi] im Referenztest:"}}) {
            auto form = Open(id);
            // JustRead comes after Init and must leave the captions for the record's unit set as
            // they are: millimetres and bar for series 10, inch and psi for series 11.
            if (justRead) form->JustRead();
            EXPECT_EQ(Label(*form, Child<QLineEdit>(*form, "cxDBEditCvr")), QString::fromUtf8(cv));
            EXPECT_EQ(Label(*form, Child<QLineEdit>(*form, "cxDBEditDr")), QString::fromUtf8(d));
            EXPECT_EQ(Label(*form, Child<QLineEdit>(*form, "cxDBEditPr")), QString::fromUtf8(p));
        }
    }
}

TEST_F(SeriesEditor, ChangingTheReferenceUnitsConvertsTheReferenceValuesAndBack) {
    // The zero diameter has to stay exactly zero in both directions, while the other two values
    // are scaled.
    Store(10, {{"cvr", 40.0}, {"dr", 0.0}, {"pr", 2.5}});
    auto form = Open(10);
    QComboBox* units = Combo(*form, "cxComboBoxReferenceUnits");
    units->setCurrentIndex(1);
    EXPECT_EQ(SeriesValue(10, "ReferenceUnit").toInt(), 2);
    // 40.0 times the factor is about 46.243969, which the editor shows below as 46.24397.
    EXPECT_DOUBLE_EQ(SeriesValue(10, "cvr").toDouble(), 40.0 * 1.15609922074612);
    EXPECT_EQ(SeriesValue(10, "dr").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(SeriesValue(10, "pr").toDouble(), 2.5 * 14.503773773020921515);
    EXPECT_EQ(Label(*form, Child<QLineEdit>(*form, "cxDBEditPr")),
              QStringLiteral("(p1-pv) [psi] im Referenztest:"));
    // The editor shows the converted value.
    EXPECT_EQ(Child<QLineEdit>(*form, "cxDBEditCvr")->text().replace(u',', u'.'),
              QStringLiteral("46.24397"));
    units->setCurrentIndex(0);
    // Converting there and back may leave a rounding difference in the last digits, so the
    // comparison allows a small tolerance.
    EXPECT_NEAR(SeriesValue(10, "cvr").toDouble(), 40.0, 1e-12);
    EXPECT_EQ(SeriesValue(10, "dr").toDouble(), 0.0);
    EXPECT_NEAR(SeriesValue(10, "pr").toDouble(), 2.5, 1e-12);
    // Inch to mm and back.
    Store(11, {{"dr", 2.0}});
    auto second = Open(11);
    Combo(*second, "cxComboBoxReferenceUnits")->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(SeriesValue(11, "dr").toDouble(), 50.8);
    Combo(*second, "cxComboBoxReferenceUnits")->setCurrentIndex(1);
    EXPECT_NEAR(SeriesValue(11, "dr").toDouble(), 2.0, 1e-12);
}

TEST_F(SeriesEditor, OkCorrectsAValveClassTheStyleDoesNotOfferAndStaysOpen) {
    // A rotary valve offers {empty, heavy duty, both multi-stage, special}.
    Store(11, {{"ValveClass", 1}});
    auto form = Open(11);
    form->show();
    EXPECT_FALSE(form->VisibleValveClasses().Contains(vcStandard));
    EXPECT_TRUE(form->VisibleValveClasses().Contains(vcHeavyDuty));
    // The first OK replaces the class in the record and in the combo box, reports it and does not
    // close.
    form->ButtonOK()->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(SeriesValue(11, "ValveClass").toInt(), vcHeavyDuty);
    EXPECT_EQ(Combo(*form, "cxComboBoxValveClass")->currentIndex(), vcHeavyDuty);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("Die gewaehlte Ventilleistungsklasse ist fuer diesen "
                                          "Ventiltyp nicht verfuegbar. Sie wird auf "
                                          "Hochleistungsventil geaendert."));
    // Now the class is one the style offers, so the same button closes the form and adds no second
    // message.
    form->ButtonOK()->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(Messages.size(), 1);
}

TEST_F(SeriesEditor, OkSwapsTheAngleProtectionClassesByValveType) {
    struct TCase {
        int ValveType;
        int Hard;
        int Expected;
    };
    // The angle class goes with valve type 9 and the outlet class with type 1. The first two cases
    // have them crossed and are corrected; the last two already fit and must close at the first
    // OK.
    for (const TCase& c :
         {TCase{1, haHardAngle, haHardOutlet}, TCase{9, haHardOutlet, haHardAngle},
          TCase{9, haHardAngle, haHardAngle}, TCase{1, haHardOutlet, haHardOutlet}}) {
        // With valve class 0 no class correction steps in; that would also keep the form open and
        // add a message to the count.
        Store(10, {{"ValveTypeId", c.ValveType}, {"SHardened", c.Hard}, {"ValveClass", 0}});
        // Messages collects over the whole test, so each case has to start with an empty list.
        Messages.clear();
        auto form = Open(10);
        form->show();
        form->ButtonOK()->click();
        EXPECT_EQ(SeriesValue(10, "SHardened").toInt(), c.Expected) << c.ValveType << " " << c.Hard;
        const bool corrected = c.Hard != c.Expected;
        EXPECT_EQ(form->isVisible(), corrected);
        EXPECT_EQ(Messages.size(), corrected ? 1 : 0);
        if (corrected) {
            EXPECT_TRUE(Messages[0].startsWith(
                QStringLiteral("Die gewaehlte Schutzeinrichtung ist fuer diesen Ventiltyp")));
        }
        // Closes a form that was kept open by a correction, before the next case stores into the
        // same record.
        form->reject();
    }
}

TEST_F(SeriesEditor, ANameOfAnotherSeriesOfTheMakerKeepsTheWindowOpen) {
    auto form = Open(11);
    form->show();
    QLineEdit* name = Child<QLineEdit>(*form, "cxDBEditSeriesName");
    name->selectAll();
    // Differs from "Globe A" in case and outer spaces only, so the comparison of names has to
    // ignore both.
    QTest::keyClicks(name, QStringLiteral(" gLOBE a "));
    form->ButtonOK()->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Messages,
              QStringList{QStringLiteral(
                  "Eine Baureihe mit gleichem Namen ist dem Hersteller bereits zugeordnet")});
    // The refused OK has not posted, and looking for the duplicate has not moved the data set away
    // from series 11, so the user can go on editing.
    EXPECT_EQ(DB->FOVSeries->State(), dsEdit);
    EXPECT_EQ(DB->FOVSeries->FieldByName("SeriesID")->AsInteger(), 11);
    // The name of a series of the other maker is free.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Other C"));
    form->ButtonOK()->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(SeriesValue(11, "SeriesName").toString(), QStringLiteral("Other C"));
    // Still the one message of the first attempt.
    EXPECT_EQ(Messages.size(), 1);
}

TEST_F(SeriesEditor, OkStoresAMaterialRangeTheRightWayRoundOnlyWhenBothBoundsAreGiven) {
    Add(DB->FOVMatCross,
        {{"MCID", 3}, {"SeriesID", 10}, {"MatNo", "1.4571"}, {"tMin", 200.0}, {"tMax", 100.0}});
    // The missing upper bound must not be read as 0, or 300 would look larger than it and the two
    // would be exchanged.
    Add(DB->FOVMatCross, {{"MCID", 4}, {"SeriesID", 10}, {"MatNo", "1.0460"}, {"tMin", 300.0}});
    // Another series' rows are not this editor's.
    Add(DB->FOVMatCross,
        {{"MCID", 5}, {"SeriesID", 11}, {"MatNo", "1.0460"}, {"tMin", 90.0}, {"tMax", 80.0}});
    auto form = Open(10);
    form->show();
    form->ButtonOK()->click();
    EXPECT_FALSE(form->isVisible());
    // After the two rows already in the table come the added ones: 200/100 has become 100/200, 300
    // keeps its open end, and 90/80 of series 11 stays reversed.
    EXPECT_EQ(Column(DB->FOVMatCross, "tMin"), (QStringList{"-10", "-196", "100", "300", "90"}));
    EXPECT_EQ(Column(DB->FOVMatCross, "tMax"), (QStringList{"400", "550", "200", "", "80"}));
}

TEST_F(SeriesEditor, HidingTheSeriesNegatesItsSortOrder) {
    auto form = Open(10);
    form->SetParKelvo(true);
    auto* hide = Child<QCheckBox>(*form, "cxCheckBoxHideSeries");
    EXPECT_FALSE(hide->isChecked());
    hide->setChecked(true);
    // The sign alone carries the hidden state, and the number behind it is kept: 1 becomes -1 and
    // returns to 1, just as -7 becomes 7 further down.
    EXPECT_EQ(SeriesValue(10, "SortCategory").toInt(), -1);
    hide->setChecked(false);
    EXPECT_EQ(SeriesValue(10, "SortCategory").toInt(), 1);
    // A sort order typed follows into the check box.
    QLineEdit* sort = Child<QLineEdit>(*form, "cxDBSortOrder");
    sort->selectAll();
    QTest::keyClicks(sort, QStringLiteral("-7"));
    // Return hands the typed number over before the field and the check box are read.
    QTest::keyClick(sort, Qt::Key_Return);
    EXPECT_EQ(SeriesValue(10, "SortCategory").toInt(), -7);
    EXPECT_TRUE(hide->isChecked());
    hide->setChecked(false);
    EXPECT_EQ(SeriesValue(10, "SortCategory").toInt(), 7);
    // Outside the maker's mode the sort order is not offered.
    auto plain = Open(10);
    // isVisible() is false for every child of a form that is not shown, so without this call the
    // two checks below would prove nothing.
    plain->show();
    EXPECT_FALSE(Child<QCheckBox>(*plain, "cxCheckBoxHideSeries")->isVisible());
    EXPECT_FALSE(Child<QLineEdit>(*plain, "cxDBSortOrder")->isVisible());
}

TEST_F(SeriesEditor, AMaterialIsAssignedOnceWithTheNextFreeId) {
    auto form = Open(10);
    // Series 10 already has this material, so the call returns false, reports the number and must
    // add no row.
    EXPECT_FALSE(form->AddMaterial(QStringLiteral("1.0619"), QStringLiteral("GP240GH")));
    EXPECT_EQ(Messages,
              QStringList{QStringLiteral(
                  "Der Werkstoff mit der Nr. 1.0619 ist der Baureihe bereits zugewiesen.")});
    EXPECT_EQ(DB->FOVMatCross->ChangeCount(), 0);
    // Another series' material is free for this one.
    EXPECT_TRUE(form->AddMaterial(QStringLiteral("1.4408"), QStringLiteral("GX5CrNiMo19-11-2")));
    // Ids are given over the rows of all series: with 1 and 2 taken, the new row gets 3, although
    // series 10 had only one material.
    EXPECT_EQ(Column(DB->FOVMatCross, "MCID"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Column(DB->FOVMatCross, "SeriesID"), (QStringList{"10", "11", "10"}));
    // The table now has three rows, but the model shows only the two of the series being edited.
    EXPECT_EQ(form->MaterialModel()->rowCount(), 2);
    // Deleting takes the current row.
    form->MaterialGrid()->setCurrentIndex(form->MaterialGrid()->model()->index(0, 0));
    auto* remove = form->findChild<QAction*>(QStringLiteral("ActionDeleteMaterial"));
    ASSERT_TRUE(remove->isEnabled());
    remove->trigger();
    // Row 0 of the grid was 1.0619. The rows left are the 1.4408 of series 11 and the one just
    // added to series 10.
    EXPECT_EQ(Column(DB->FOVMatCross, "MatNo"), (QStringList{"1.4408", "1.4408"}));
    // Read only nothing is assigned.
    form->SetOnlyRead(true);
    EXPECT_FALSE(form->AddMaterial(QStringLiteral("1.0460"), QString()));
    EXPECT_FALSE(remove->isEnabled());
}

TEST_F(SeriesEditor, CancellingTheSoundTableReturnsTheCorrectionsToTheirSavePoint) {
    auto form = Open(10);
    const QStringList before = Column(DB->FOVSoundLevelSeries, "SLCID");
    // The cancelled round has to come first: it expects two rows in the dialog and an unchanged id
    // list afterwards, and an accepted row would upset both.
    for (bool accept : {false, true}) {
        WhenModal<TFormSoundValueTable>([accept](TFormSoundValueTable& table) {
            EXPECT_EQ(table.windowTitle(), QStringLiteral("Soundlevelkorrektur (fluessig)"));
            EXPECT_EQ(table.Model()->rowCount(), 2);
            table.NewRow();
            (accept ? table.ButtonOK() : table.ButtonCancel())->click();
        });
        // The dialog is handled by the function registered above while this call runs, so the
        // table can be compared as soon as it returns.
        form->OpenSoundTable(1);
        if (!accept) {
            EXPECT_EQ(Column(DB->FOVSoundLevelSeries, "SLCID"), before);
            EXPECT_FALSE(form->SoundTableButton(2)->property("HasRows").toBool());
        }
    }
    // Accepted, the new row (the next free id) stays.
    EXPECT_EQ(Column(DB->FOVSoundLevelSeries, "SLCID"), before + QStringList{"8"});
}

TEST_F(SeriesEditor, ReadOnlyTheSoundTableOfAStateWithoutRowsDoesNotOpen) {
    auto form = Open(10);
    form->SetOnlyRead(true);
    EXPECT_TRUE(form->SoundTableButton(1)->property("HasRows").toBool());
    EXPECT_FALSE(form->SoundTableButton(2)->property("HasRows").toBool());
    bool opened = false;
    // The timer fires in the event loop of a dialog, should one open, and closes it, so a failure
    // shows up in the flag and does not block the test.
    QTimer::singleShot(0, [&opened] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            modal->reject();
        }
    });
    form->OpenSoundTable(2);
    // If no dialog has opened, the timer is still pending. It is run here, while the captured flag
    // still exists.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    // A state with rows shows them read only.
    WhenModal<TFormSoundValueTable>([](TFormSoundValueTable& table) {
        EXPECT_TRUE(table.ReadOnly());
        EXPECT_FALSE(table.ButtonCancel()->isVisibleTo(&table));
        EXPECT_FALSE(table.ActionNewRow()->isEnabled());
        // OK is the button that closes the table in this state, as Cancel is hidden.
        table.ButtonOK()->click();
    });
    form->OpenSoundTable(1);
    EXPECT_EQ(DB->FOVSoundLevelSeries->ChangeCount(), 0);
}

TEST_F(SeriesEditor, UndoChangesRestoresTheSeriesItsCorrectionsAndItsMaterials) {
    // Taken over all three tables before the form opens, since the steps below change each of
    // them.
    const QStringList before = Tables();
    auto form = Open(10);
    form->show();
    QLineEdit* name = Child<QLineEdit>(*form, "cxDBEditSeriesName");
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Globe Z"));
    Combo(*form, "cxComboBoxValveType")->setCurrentIndex(6);
    Combo(*form, "cxComboBoxReferenceUnits")->setCurrentIndex(1);
    form->AddMaterial(QStringLiteral("1.4571"), QStringLiteral("X6CrNiMoTi17-12-2"));
    WhenModal<TFormSoundValueTable>([](TFormSoundValueTable& table) {
        table.NewRow();
        table.ButtonOK()->click();
    });
    // State 2 has no rows in this series; in an editable form its table opens all the same, and
    // the new row is its first.
    form->OpenSoundTable(2);
    // OK is pressed before undoing, so UndoChanges has to take back accepted changes and not just
    // an edit still pending.
    form->ButtonOK()->click();
    ASSERT_FALSE(form->isVisible());
    // Makes sure there is something to undo; otherwise the comparison at the end would hold even
    // if nothing had been stored.
    EXPECT_NE(Tables(), before);
    EXPECT_EQ(SeriesValue(10, "ValveTypeId").toInt(), 7);
    // The throttle type belonged to the old valve type and was cleared along with the change.
    EXPECT_TRUE(SeriesValue(10, "ValveTypeDetails").isNull());
    form->UndoChanges();
    EXPECT_EQ(Tables(), before);
}

TEST_F(SeriesEditor, CancelLeavesTheSeriesAsItWas) {
    const QVariantList before = Record(10);
    auto form = Open(10);
    form->show();
    QLineEdit* name = Child<QLineEdit>(*form, "cxDBEditSeriesName");
    QTest::keyClicks(name, QStringLiteral(" neu"));
    // Index 3 is a ball valve, a choice that also writes the flow direction without the user
    // touching it.
    Combo(*form, "cxComboBoxValveType")->setCurrentIndex(3);
    Combo(*form, "cxComboBoxDirection")->setCurrentIndex(2);
    QLineEdit* pr = Child<QLineEdit>(*form, "cxDBEditPr");
    pr->selectAll();
    QTest::keyClicks(pr, QStringLiteral("9,5"));
    form->ButtonCancel()->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(DB->FOVSeries->State(), dsBrowse);
    // The whole record is compared, not only the fields edited above, because a new valve type
    // changes other fields as well.
    EXPECT_EQ(Record(10), before);
    EXPECT_EQ(DB->FOVSeries->ChangeCount(), 0);
}

TEST_F(SeriesEditor, TypingReachesTheFields) {
    auto form = Open(10);
    QLineEdit* name = Child<QLineEdit>(*form, "cxDBEditSeriesName");
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Globe Neu"));
    EXPECT_EQ(DB->FOVSeries->FieldByName("SeriesName")->AsString(), QStringLiteral("Globe Neu"));
    QLineEdit* a = Child<QLineEdit>(*form, "cxDBEditA");
    QTest::keyClicks(a, QStringLiteral("0,25"));
    // The number is completed with Return before the field is read, whereas the name above is in
    // its field directly after typing.
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(DB->FOVSeries->FieldByName("a")->AsFloat(), 0.25);
    auto* memo = Child<QPlainTextEdit>(*form, "cxDBMemoEnglishDescription");
    QTest::keyClicks(memo, QStringLiteral("Globe valve"));
    EXPECT_EQ(DB->FOVSeries->FieldByName("EnglishDescription")->AsString(),
              QStringLiteral("Globe valve"));
    // A field changed by code shows in its editor.
    DB->FOVSeries->FieldByName("SeriesName")->SetAsString(QStringLiteral("Von aussen"));
    EXPECT_EQ(name->text(), QStringLiteral("Von aussen"));
    Child<QCheckBox>(*form, "cxCheckBoxLowNoise")->click();
    EXPECT_EQ(DB->FOVSeries->FieldByName("LowNoise")->AsInteger(), 1);
    Child<QCheckBox>(*form, "cxCheckBoxLowNoise")->click();
    // An unchecked box is stored as null, not as 0.
    EXPECT_TRUE(DB->FOVSeries->FieldByName("LowNoise")->IsNull());
}

TEST_F(SeriesEditor, AChangedValveTypeRefillsTheThrottleTypesAndClearsTheOldOne) {
    auto form = Open(10);
    QComboBox* throttle = Combo(*form, "cxComboBoxDrosseltyp");
    EXPECT_EQ(throttle->currentIndex(), 3);
    const int globeTypes = throttle->count();
    Combo(*form, "cxComboBoxValveType")->setCurrentIndex(2); // butterfly
    // Throttle types depend on the valve type, so the stored one is set to null and the list, now
    // of another length, returns to its first entry.
    EXPECT_TRUE(DB->FOVSeries->FieldByName("ValveTypeDetails")->IsNull());
    EXPECT_EQ(throttle->currentIndex(), 0);
    EXPECT_NE(throttle->count(), globeTypes);
    throttle->setCurrentIndex(2);
    // The stored number joins the valve type and the entry: type 3 and entry 2 give 32, just as 14
    // selects entry 4 in the Init test.
    EXPECT_EQ(DB->FOVSeries->FieldByName("ValveTypeDetails")->AsInteger(), 32);
    // A ball valve leaves the flow direction to chance.
    Combo(*form, "cxComboBoxValveType")->setCurrentIndex(3);
    EXPECT_EQ(Combo(*form, "cxComboBoxDirection")->currentIndex(), 2);
    EXPECT_FALSE(Combo(*form, "cxComboBoxDirection")->isEnabled());
    // Entry 2 is stored as 3, and the field is written even though the user can no longer open the
    // combo box.
    EXPECT_EQ(DB->FOVSeries->FieldByName("FlowDirection")->AsInteger(), 3);
}

TEST_F(SeriesEditor, JustReadShowsTheSeriesAndChangesNothing) {
    // Collects the addresses opened while it exists, which are compared below.
    TOpenedWebLinks links;
    const QVariantList before = Record(10);
    auto form = Open(10);
    form->JustRead();
    form->show();
    EXPECT_FALSE(form->ButtonCancel()->isVisible());
    // Here OK is how the view is closed, so it stays enabled, unlike after SetOnlyRead(true).
    EXPECT_TRUE(form->ButtonOK()->isEnabled());
    EXPECT_EQ(Label(*form, Child<QPlainTextEdit>(*form, "cxDBMemoGermanDescription")),
              QStringLiteral("Beschreibung:"));
    EXPECT_EQ(Label(*form, Child<QPlainTextEdit>(*form, "cxDBMemoEnglishDescription")),
              QStringLiteral("Beschreibung:"));
    EXPECT_EQ(Label(*form, Child<QLineEdit>(*form, "cxDBEditGermanLink")), QStringLiteral("Link:"));
    EXPECT_EQ(Label(*form, Child<QLineEdit>(*form, "cxDBEditEnglishLink")),
              QStringLiteral("Link:"));
    EXPECT_FALSE(Child<QToolBar>(*form, "ToolBarMaterials")->isVisible());
    QLineEdit* name = Child<QLineEdit>(*form, "cxDBEditSeriesName");
    QTest::keyClicks(name, QStringLiteral("x"));
    // setCurrentIndex works on a disabled combo box too, so this also shows that the code behind
    // the selection writes nothing.
    Combo(*form, "cxComboBoxValveType")->setCurrentIndex(4);
    Child<QCheckBox>(*form, "cxCheckBoxLowNoise")->click();
    EXPECT_FALSE(form->AddMaterial(QStringLiteral("1.4571"), QString()));
    // The web link opens, the local file does not, and offers no "Gehe zu".
    EXPECT_TRUE(Child<QAction>(*form, "ActionGoToEnglish")->isEnabled());
    EXPECT_FALSE(Child<QAction>(*form, "ActionGoToGerman")->isEnabled());
    // Both links are requested directly and not through their actions, so the local file has to be
    // turned down by GoToLink itself.
    form->GoToLink(0);
    form->GoToLink(1);
    EXPECT_EQ(links.Urls, QStringList{QStringLiteral("http://maker.example/globe")});
    form->ButtonOK()->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Record(10), before);
    EXPECT_EQ(DB->FOVSeries->ChangeCount(), 0);
    EXPECT_EQ(DB->FOVMatCross->ChangeCount(), 0);
}

TEST_F(SeriesEditor, ReadOnlyDisablesOkAndTheEditorsAndSwitchesBack) {
    auto form = Open(10);
    form->SetOnlyRead(true);
    EXPECT_FALSE(form->ButtonOK()->isEnabled());
    // Line edits become read-only, while the combo boxes below are disabled.
    EXPECT_TRUE(Child<QLineEdit>(*form, "cxDBEditSeriesName")->isReadOnly());
    EXPECT_FALSE(Combo(*form, "cxComboBoxValveClass")->isEnabled());
    EXPECT_FALSE(Combo(*form, "cxComboBoxDirection")->isEnabled());
    EXPECT_TRUE(form->MaterialModel()->ReadOnly());
    // The same form is switched back, so each restriction has to be lifted again without a new
    // Init.
    form->SetOnlyRead(false);
    EXPECT_TRUE(form->ButtonOK()->isEnabled());
    EXPECT_FALSE(Child<QLineEdit>(*form, "cxDBEditSeriesName")->isReadOnly());
    EXPECT_TRUE(Combo(*form, "cxComboBoxDirection")->isEnabled());
    EXPECT_FALSE(form->MaterialModel()->ReadOnly());
}

} // namespace

namespace {

// One material in the material database for a test, gone afterwards.
struct TOneMaterial {
    // The two records belong together through MatNo 1: Material carries the DIN number and MatName
    // the name that the test later selects.
    TOneMaterial() {
        TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
        db->Material->Append();
        db->Material->FieldByName(QStringLiteral("MatNo"))->SetAsInteger(1);
        db->Material->FieldByName(QStringLiteral("DINNo"))->SetAsString(QStringLiteral("1.4571"));
        db->Material->FieldByName(QStringLiteral("Flag"))->SetAsString(QStringLiteral("F"));
        db->Material->Post();
        db->MatName->Append();
        db->MatName->FieldByName(QStringLiteral("MatNo"))->SetAsInteger(1);
        db->MatName->FieldByName(QStringLiteral("MatNameNo"))->SetAsInteger(1);
        db->MatName->FieldByName(QStringLiteral("LanguageNo"))->SetAsInteger(-1);
        db->MatName->FieldByName(QStringLiteral("Name"))
            ->SetAsString(QStringLiteral("X6CrNiMoTi17-12-2"));
        db->MatName->Post();
        // The lists are filled only after both records are posted, so that they contain the new
        // material.
        db->FillLists();
    }
    ~TOneMaterial() {
        TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
        // Empties both tables completely, not just of the rows added here, so no other materials
        // can be kept in them beside this object. The lists are then filled again to match.
        db->Material->EmptyDataSet();
        db->MatName->EmptyDataSet();
        db->FillLists();
    }
};

TEST_F(SeriesEditor, NewAssignsTheMaterialChosenInTheMaterialSelection) {
    // Declared before the form, so it is destroyed after it and the material exists as long as the
    // form does.
    const TOneMaterial material;
    auto form = Open(10);
    // Cancelled, nothing is assigned.
    WhenModal<TFormMaterial>([](TFormMaterial& dialog) { dialog.ButtonCancel()->click(); });
    Child<QAction>(*form, "ActionNewMaterial")->trigger();
    EXPECT_EQ(DB->FOVMatCross->ChangeCount(), 0);
    // The selection for a valve body, on the items of the material document.
    auto choose = [](TFormMaterial& dialog) {
        EXPECT_EQ(dialog.Caller(), mdcValve);
        ASSERT_NE(dialog.MatNameItem(), nullptr);
        ASSERT_NE(dialog.MatDINNoItem(), nullptr);
        EXPECT_EQ(dialog.MatNameItem()->Name(), QStringLiteral("EN13480Name"));
        EXPECT_EQ(dialog.MatDINNoItem()->Name(), QStringLiteral("EN13480No"));
        // What choosing the material in the database leaves in the items.
        dialog.MatDINNoItem()->SetText(QStringLiteral("1.4571"));
        // The tab is chosen first, and the name is then selected on that same tab.
        dialog.SetShowTab(TFormMaterial::stDatabase);
        ASSERT_TRUE(
            dialog.SelectName(TFormMaterial::stDatabase, QStringLiteral("X6CrNiMoTi17-12-2")));
        dialog.ButtonOk()->click();
    };
    WhenModal<TFormMaterial>(choose);
    Child<QAction>(*form, "ActionNewMaterial")->trigger();
    EXPECT_EQ(Column(DB->FOVMatCross, "MatNo"), (QStringList{"1.0619", "1.4408", "1.4571"}));
    EXPECT_EQ(Column(DB->FOVMatCross, "MatName").last(), QStringLiteral("X6CrNiMoTi17-12-2"));
    // The same material a second time is refused.
    WhenModal<TFormMaterial>(choose);
    // Refused as in AddMaterial: the table keeps its three rows and one message appears, the first
    // of the test.
    Child<QAction>(*form, "ActionNewMaterial")->trigger();
    EXPECT_EQ(Column(DB->FOVMatCross, "MatNo").size(), 3);
    EXPECT_EQ(Messages.size(), 1);
}

} // namespace

namespace {

TEST_F(SeriesEditor, TheStyleAtInitCountsTheBalancedTrimOfTheRecord) {
    // A parabolic plug on a stem-guided globe valve is left to the pressure;
    // with a balanced trim it is a heavy-duty valve.
    Store(10, {{"ValveTypeDetails", 11}, {"GlobeClass", 1}, {"BalancedTrim", QVariant()}});
    // The expected result without a balanced trim; the next Store changes that field alone, so the
    // difference below comes from it.
    EXPECT_TRUE(Open(10)->VisibleValveClasses().Contains(vcStandard));
    Store(10, {{"BalancedTrim", 1}});
    auto form = Open(10);
    // Read directly after Init, before any control is touched, so the trim must already have been
    // counted when the form was filled.
    EXPECT_FALSE(form->VisibleValveClasses().Contains(vcStandard));
    EXPECT_EQ(Child<QCheckBox>(*form, "cxCheckBoxBalancedTrim")->checkState(), Qt::Checked);
    // Unchecking it offers the standard valve again.
    Child<QCheckBox>(*form, "cxCheckBoxBalancedTrim")->click();
    // The click recalculates the offered classes at once, without OK or a new Init, and the field
    // goes back to null, the value it had at first.
    EXPECT_TRUE(form->VisibleValveClasses().Contains(vcStandard));
    EXPECT_TRUE(DB->FOVSeries->FieldByName("BalancedTrim")->IsNull());
}

} // namespace
