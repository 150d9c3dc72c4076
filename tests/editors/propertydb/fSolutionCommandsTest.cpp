// The commands of the solutions list that go through the main window: a new
// solution, a copy edited with its source as template, the search with the
// substance selection dialog, the transfer into the exchange database and
// the main window showing the solution the list stood on.
#include "tests/editors/propertydb/PropertyDbEditorFixture.h"

#include "core/substances/FSubstances.h"
#include "editors/PropertyDbEditor/fEditSolution.h"
#include "editors/PropertyDbEditor/fNewName.h"
#include "editors/PropertyDbEditor/fSolutions.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

using PropertyDbTest::Add;

class SolutionCommandsTest : public PropertyDbEditorTest {
protected:
    // A user solution "Lauge" (8) with a density curve of its own and two
    // rows of a density table, stored before the window opens.
    void SetUp() override {
        PropertyDbEditorTest::SetUp();
        TDataModuleCDSSubstance db;
        QString path = Folder;
        bool readOnly = false;
        ASSERT_TRUE(db.LoadDatabase(path, readOnly, true, false, false, false));
        Add(db.PROBase, {{"SUBSTANCESID", 8},
                         {"FORMULA", "NaOH"},
                         {"COLLECTOR", "U"},
                         {"SolutionType", 1},
                         {"M", 30.0},
                         {"TC", 50.0},
                         {"MSolv", 18.02},
                         {"MDiss", 40.0}});
        Add(db.PROName, {{"SubstanceNameId", 100},
                         {"SubstancesId", 8},
                         {"LanguageId", 3},
                         {"SubstanceName", "Lauge"}});
        Add(db.PROCross, {{"PropertyId", 1}, {"SubstancesId", 8}, {"CurveId", 20}});
        Add(db.PROCurve, {{"CurveId", 20},
                          {"FunctionTypeId", 1},
                          {"tmin", 0.0},
                          {"tmax", 80.0},
                          {"k0", 1100.0}});
        for (int row = 1; row <= 2; ++row)
            Add(db.PROValueTab, {{"SubstancesID", 8},
                                 {"PropType", 1},
                                 {"SolValueTab", row},
                                 {"c", 10.0 * row},
                                 {"t1", 20.0},
                                 {"y1", 1000.0 + row}});
        path = Folder;
        ASSERT_TRUE(db.SaveDatabase(path, true, false, false));
    }
    // Answers the name dialog with an English name (Cancel without one) and
    // the solution editor with Edit, then OK, or with Cancel.
    void Answer(const QString& English, std::function<void(TFormEditSolution&)> Edit = {},
                bool Ok = false) {
        Form->OnDialog = [=, this](QDialog& D) -> int {
            if (auto* n = qobject_cast<TFormNewName*>(&D)) {
                if (English.isEmpty()) return QDialog::Rejected;
                n->cxEditEnglish->setText(English);
                return QDialog::Accepted;
            }
            if (auto* e = qobject_cast<TFormEditSolution*>(&D)) {
                EditorTitle = e->windowTitle();
                EditorOk = e->ButtonOk->isEnabled();
                EditorTc = e->ValueEdit(QStringLiteral("Tc"))->text();
                if (Edit) Edit(*e);
                if (!Ok) return QDialog::Rejected;
                e->done(QDialog::Accepted);
                return e->result();
            }
            return QDialog::Rejected;
        };
    }
    static int Crosses(int Id) {
        return Rows(DB()->PROCross, QStringLiteral("SubstancesId"), Id);
    }
    static int Tables(int Id) {
        return Rows(DB()->PROValueTab, QStringLiteral("SubstancesID"), Id);
    }
    QString EditorTitle, EditorTc;
    bool EditorOk = false;
};

TEST_F(SolutionCommandsTest, NewMakesASolutionWithItsNamesWithoutOpeningTheEditor) {
    auto& f = Open();
    TFormSolutions list(&f);
    list.InitSol(-1, false);
    ASSERT_TRUE(list.ActionInsertSolution->isEnabled());
    const int bases = Rows(DB()->PROBase);
    Answer({});
    EXPECT_FALSE(list.ActionInsertSolutionExecute());
    EXPECT_EQ(Rows(DB()->PROBase), bases);
    EXPECT_EQ(list.StatusText(), QStringLiteral("2 von 2 Loesungen angezeigt"));

    Answer(QStringLiteral("Kochsalzloesung"));
    f.Dialogs.clear();
    ASSERT_TRUE(list.ActionInsertSolutionExecute());
    EXPECT_EQ(f.Dialogs, QStringList{"TFormNewName"});
    EXPECT_EQ(f.SolInsertSID(), 9);
    EXPECT_EQ(Base(9, "SolutionType").toInt(), 1);
    EXPECT_EQ(Base(9, "COLLECTOR").toString(), QStringLiteral("U"));
    EXPECT_EQ(Names(9, 3), QStringList{"Kochsalzloesung"});
    EXPECT_EQ(list.CurrentSolNo(), 9);
    EXPECT_EQ(list.SolName(9), QStringLiteral("Kochsalzloesung"));
    EXPECT_EQ(list.StatusText(), QStringLiteral("3 von 3 Loesungen angezeigt"));
    // The main window's own new substance is no solution.
    Answer(QStringLiteral("Nur ein Stoff"));
    f.ActionInsertDataExecute();
    EXPECT_EQ(f.SolInsertSID(), 10);
    EXPECT_TRUE(Base(10, "SolutionType").isNull());
}

TEST_F(SolutionCommandsTest, CopyTakesTheListsSolutionAndCancellingTheEditorKeepsTheCopy) {
    auto& f = Open();
    Show(QStringLiteral("Aniline"));
    TFormSolutions list(&f);
    list.InitSol(-1, false);
    ASSERT_TRUE(list.SelectSolNo(8));
    // No name: nothing is copied and the list stays on the source.
    Answer({});
    EXPECT_FALSE(list.ActionCopySolutionExecute());
    EXPECT_FALSE(Base(9, "SUBSTANCESID").isValid());
    EXPECT_EQ(list.CurrentSolNo(), 8);

    Answer(QStringLiteral("Lauge Kopie"));
    ASSERT_TRUE(list.ActionCopySolutionExecute());
    EXPECT_EQ(EditorTitle, QStringLiteral("Lauge Kopie"));
    EXPECT_TRUE(EditorOk);
    EXPECT_EQ(EditorTc, QStringLiteral("50"));
    // The copy of the source, not of the substance the main window showed.
    EXPECT_EQ(Base(9, "SolutionType").toInt(), 1);
    EXPECT_DOUBLE_EQ(Base(9, "TC").toDouble(), 50);
    EXPECT_EQ(Base(9, "FORMULA").toString(), QStringLiteral("NaOH"));
    EXPECT_EQ(Crosses(9), Crosses(8));
    EXPECT_NE(Crosses(9), Crosses(1));
    // Cancelled: the copy keeps what the copy command gave it.
    EXPECT_EQ(Tables(9), 0);
    EXPECT_EQ(list.CurrentSolNo(), 9);
    EXPECT_EQ(list.StatusText(), QStringLiteral("3 von 3 Loesungen angezeigt"));
}

TEST_F(SolutionCommandsTest, CopyOfAMakerSolutionOutsideMakerModeIsEditedAndSavedAsTheUsers) {
    auto& f = Open();
    TFormSolutions list(&f);
    list.InitSol(-1, false);
    ASSERT_TRUE(list.SelectSolNo(8));
    Answer(QStringLiteral("Lauge 2"),
           [](TFormEditSolution& E) { E.ValueEdit(QStringLiteral("Tc"))->setText(QStringLiteral("77")); },
           true);
    ASSERT_TRUE(list.ActionCopySolutionExecute());
    EXPECT_DOUBLE_EQ(Base(9, "TC").toDouble(), 77);
    EXPECT_DOUBLE_EQ(Base(8, "TC").toDouble(), 50);
    // The source's tables become the copy's; the source keeps its own.
    EXPECT_EQ(Tables(9), 2);
    EXPECT_EQ(Tables(8), 2);
    EXPECT_EQ(Base(9, "COLLECTOR").toString(), QStringLiteral("U"));

    // The maker solution: its copy opens for editing outside maker mode.
    ASSERT_TRUE(list.SelectSolNo(5));
    Answer(QStringLiteral("Sole 2"), {}, true);
    ASSERT_TRUE(list.ActionCopySolutionExecute());
    EXPECT_EQ(EditorTitle, QStringLiteral("Sole 2"));
    EXPECT_TRUE(EditorOk);
    EXPECT_EQ(Base(10, "SolutionType").toInt(), 1);
    EXPECT_EQ(Base(10, "COLLECTOR").toString(), QStringLiteral("U"));
    EXPECT_EQ(Base(5, "COLLECTOR").toString(), QStringLiteral("F"));
    EXPECT_EQ(list.CurrentSolNo(), 10);
}

TEST_F(SolutionCommandsTest, SearchMovesTheListToTheChosenSolutionAndCancelLeavesIt) {
    auto& f = Open();
    TFormSolutions list(&f);
    list.InitSol(-1, false);
    ASSERT_TRUE(list.SelectSolNo(5));
    TClientDataSet* master = DB()->PROBase->MasterSource();
    for (const bool choose : {false, true}) {
        QString offered;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TFormSubstances*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // The base table is free of its master while the dialog runs.
            EXPECT_EQ(DB()->PROBase->MasterSource(), nullptr);
            offered = dialog->GetSelName();
            if (!choose) {
                dialog->reject();
                return;
            }
            dialog->SelectName(QStringLiteral("Lauge"));
            dialog->ButtonOk()->click();
        });
        EXPECT_EQ(list.ActionSearchExecute(), choose);
        EXPECT_EQ(offered, QStringLiteral("Sole"));
        EXPECT_EQ(list.CurrentSolNo(), choose ? 8 : 5);
        EXPECT_EQ(DB()->PROBase->MasterSource(), master);
    }
    // The main window's shown substance is untouched.
    EXPECT_FALSE(f.DataChanged());
}

TEST_F(SolutionCommandsTest, TransferTakesTheListsSolutionAndClosingShowsItInTheMainWindow) {
    auto& f = Open();
    Show(QStringLiteral("Aniline"));
    {
        TFormSolutions list(&f);
        list.InitSol(-1, false);
        ASSERT_TRUE(list.SelectSolNo(8));
        ASSERT_TRUE(list.ActionAddSubstanceToMergeDB->isEnabled());
        ASSERT_TRUE(list.ActionAddSubstanceToMergeDBExecute());
        TClientDataSet names;
        names.CloneCursor(f.MergeDatabase()->PROName, true);
        names.SetFiltered(false);
        ASSERT_EQ(names.RecordCount(), 1);
        EXPECT_EQ(names.FieldByName(QStringLiteral("SubstanceName"))->AsString(), u"Lauge");
        EXPECT_TRUE(f.ActionMerge->isEnabled());
        Messages.clear();
        Answers = {mrCancel};
        EXPECT_FALSE(list.ActionAddSubstanceToMergeDBExecute());
        EXPECT_EQ(Messages.value(0),
                  QStringLiteral("Der Stoff Lauge ist schon im Datenaustauschformat vorhanden. ueberschreiben?"));
    }
    // The main window shows the solution the list was closed on.
    f.OnDialog = [](QDialog& D) {
        if (auto* list = qobject_cast<TFormSolutions*>(&D)) list->SelectSolNo(8);
        return int(QDialog::Accepted);
    };
    f.ActionEditSolExecute();
    EXPECT_EQ(f.SubID(), 8);
    EXPECT_EQ(f.SCMSubstanceConstants1->Identifier()->GetText(), u"Lauge");
}

} // namespace
