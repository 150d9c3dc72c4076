// The solution editor: its constants and tables written back on OK with the
// flag of the mode, the value rows renumbered, and a protected solution.
#include "tests/editors/propertydb/PropertyDbEditorFixture.h"

#include "editors/PropertyDbEditor/fEditSolution.h"
#include "editors/PropertyDbEditor/fSolutions.h"
#include "editors/PropertyDbEditor/fProValueTable.h"
#include "tests/shared/ArtefactFile.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Each test gets three cursors of its own, with BaseClone standing on substance 5. The editors are
// handed these cursors and started with InitSol(-1), which works on the record BaseClone stands
// on, so the Locate in SetUp decides which solution is edited.
class EditSolutionTest : public PropertyDbEditorTest {
protected:
    void SetUp() override {
        PropertyDbEditorTest::SetUp();
        Open();
        BaseClone.CloneCursor(DB()->PROBase, true);
        Values.CloneCursor(DB()->PROValueTab, true);
        Names.CloneCursor(DB()->PROName, true);
        ASSERT_TRUE(BaseClone.Locate(QStringLiteral("SUBSTANCESID"), 5));
    }
    // "type|number|c|t1:y1 ..." of the solution's stored rows.
    static QStringList Stored(int Id) {
        TClientDataSet all;
        all.CloneCursor(DB()->PROValueTab, true);
        // The expected lists depend on this order: rows come out by PropType and then by
        // SolValueTab, whatever order they were written in.
        all.SetIndexFieldNames(QStringLiteral("SubstancesID;PropType;SolValueTab"));
        QStringList rows;
        for (all.First(); !all.Eof(); all.Next()) {
            if (all.FieldByName("SubstancesID")->AsInteger() != Id) continue;
            QStringList pairs;
            // A pair is listed only where its t field is filled, so a row with two points gives
            // two pairs, such as "1|1|10|20:1020 40:1010".
            for (int i = 1; i <= 20; ++i)
                if (!all.FieldByName(QStringLiteral("t%1").arg(i))->IsNull())
                    pairs << all.FieldByName(QStringLiteral("t%1").arg(i))->AsString() + u':' +
                                 all.FieldByName(QStringLiteral("y%1").arg(i))->AsString();
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(all.FieldByName("PropType")->AsString(),
                             all.FieldByName("SolValueTab")->AsString(),
                             all.FieldByName("c")->AsString(), pairs.join(u' '));
        }
        return rows;
    }

    TClientDataSet BaseClone, Values, Names;
};

// Both passes edit the same stored solution. The second one starts from what the first one saved,
// so it also shows that saving again neither doubles nor reorders the value rows.
TEST_F(EditSolutionTest, OKWritesTheConstantsTheTablesAndTheFlagOfTheMode) {
    for (const bool maker : {false, true}) {
        TFormEditSolution editor(Form->TableState(), &BaseClone, &Values, &Names);
        editor.SetParKelvo(maker);
        editor.InitSol(-1);
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Sole"));
        // A decimal comma is used here and a decimal point in the next field; both have to arrive
        // as numbers, 120.5 and 18.02.
        editor.ValueEdit("Tc")->setText(maker ? QStringLiteral("130") : QStringLiteral("120,5"));
        editor.ValueEdit("MSolv")->setText(QStringLiteral("18.02"));
        // The table is entered once; the second pass keeps it as stored.
        if (!maker) QTimer::singleShot(0, [&editor] {
            auto* dialog = qobject_cast<TFormProValueTable*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Sole"));
            // CDS2 holds the column heads. They are entered falling, 40 before 20, to show that
            // the stored pairs are sorted by t and that each y value moves along with its column.
            editor.CDS2->First();
            editor.CDS2->Edit();
            editor.CDS2->FieldByName("x1")->SetAsFloat(40);
            editor.CDS2->FieldByName("x2")->SetAsFloat(20);
            editor.CDS2->Post();
            // The rows are entered falling too. The row with c = 10 gets y1 = 1010 under 40 and y2
            // = 1020 under 20, and is stored as number 1 with "20:1020 40:1010"; the row with c =
            // 20 becomes number 2.
            for (double c : {20.0, 10.0}) {
                editor.CDS1->Append();
                editor.CDS1->FieldByName("zValue")->SetAsFloat(c);
                editor.CDS1->FieldByName("y1")->SetAsFloat(1000 + c);
                editor.CDS1->FieldByName("y2")->SetAsFloat(1010 + c);
                editor.CDS1->Post();
            }
            // The click ends the modal loop, which lets OpenTable return true to the test.
            dialog->ButtonOk->click();
        });
        if (!maker) ASSERT_TRUE(editor.OpenTable(1));
        // In the second pass nothing was entered, so this holds only if InitSol has read the
        // stored rows.
        EXPECT_TRUE(editor.TableFilled(1));
        editor.done(QDialog::Accepted);
        EXPECT_EQ(editor.result(), int(QDialog::Accepted));
        EXPECT_DOUBLE_EQ(Base(5, "TC").toDouble(), maker ? 130 : 120.5);
        EXPECT_DOUBLE_EQ(Base(5, "MSolv").toDouble(), 18.02);
        EXPECT_EQ(Base(5, "COLLECTOR").toString(), maker ? QStringLiteral("F") : QStringLiteral("U"));
        EXPECT_TRUE(Base(5, "Modified").isValid());
        EXPECT_EQ(Stored(5), (QStringList{"1|1|10|20:1020 40:1010", "1|2|20|20:1030 40:1020"}));
    }
}

// The disabled OK button is what marks the solution as protected. It is set before InitSol, after
// which the constants are locked.
TEST_F(EditSolutionTest, AProtectedSolutionOpensOnlyItsTablesAndCannotBeSaved) {
    TFormEditSolution editor(Form->TableState(), &BaseClone, &Values, &Names);
    editor.ButtonOk->setEnabled(false);
    editor.InitSol(-1);
    EXPECT_FALSE(editor.ValueEdit("Tc")->isEnabled());
    // No timer is queued to close a dialog here, so OpenTable(2) must return without opening one;
    // otherwise the test would hang.
    EXPECT_FALSE(editor.OpenTable(2));
    const QVariant tc = Base(5, "TC");
    // setText also works on a disabled field. The changed text therefore reaches the editor, and
    // it is done() that has to refuse the save.
    editor.ValueEdit("Tc")->setText(QStringLiteral("999"));
    editor.done(QDialog::Accepted);
    // The result stays 0, the value of QDialog::Rejected, although done() was called with
    // Accepted.
    EXPECT_EQ(editor.result(), 0);
    EXPECT_EQ(Base(5, "TC"), tc);
}

TEST_F(EditSolutionTest, TheShownEditorKeepsLabelsWholeAndConstantsWideEnough) {
    TFormEditSolution editor(Form->TableState(), &BaseClone, &Values, &Names);
    editor.InitSol(-1);
    editor.show();
    // The layout gives the widgets their final widths only once the show events have been handled,
    // so measuring earlier would compare default sizes.
    QCoreApplication::processEvents();
    for (QLabel* label : editor.findChildren<QLabel*>())
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->text().toStdString();
    for (QPushButton* button : editor.findChildren<QPushButton*>())
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()))
            << button->text().toStdString();
    // Nine characters in the editor's own font set the least width, so the limit follows the font
    // of the platform.
    const int value = editor.fontMetrics().horizontalAdvance(QStringLiteral("12345,678"));
    for (const char* key : {"Tc", "Pc", "Omega", "MSolv", "MDiss"})
        EXPECT_GE(editor.ValueEdit(QLatin1String(key))->width(), value) << key;
    editor.grab().save(ArtefactFile(QStringLiteral("FormEditSolution.png")));
    editor.hide();
}

} // namespace

namespace {

class SolutionsTest : public PropertyDbEditorTest {};

TEST_F(SolutionsTest, TheListShowsSolutionsWithTheirNamesAndProtectsMakerSolutions) {
    auto& f = Open();
    ASSERT_TRUE(f.ActionEditSol->isEnabled());
    TFormSolutions list(&f);
    list.InitSol(-1, false);
    // The expected total is counted in the table. Both markers in the status text are %1, so one
    // arg() fills them both: 3 solutions would read "3 von 3".
    const int all = Rows(DB()->PROBase, QStringLiteral("SolutionType"), 1);
    ASSERT_GT(all, 0);
    EXPECT_EQ(list.StatusText(), QStringLiteral("%1 von %1 Loesungen angezeigt").arg(all));
    ASSERT_TRUE(list.SelectSolNo(5));
    EXPECT_EQ(list.SolName(5), QStringLiteral("Sole"));
    list.show();
    QCoreApplication::processEvents();
    const QFontMetrics header(list.Grid->horizontalHeader()->font());
    for (int c = 0; c < list.Grid->model()->columnCount(); ++c)
        if (!list.Grid->isColumnHidden(c))
            EXPECT_GE(list.Grid->columnWidth(c),
                      header.horizontalAdvance(list.Grid->model()->headerData(c, Qt::Horizontal).toString()));
    list.grab().save(ArtefactFile(QStringLiteral("FormSolutions.png")));
    list.hide();
    // A name only in another language leaves the name empty.
    EXPECT_EQ(list.SolName(9999), QString());
    // A maker solution opens read-only outside maker mode, a user one not.
    const bool maker = Base(5, "COLLECTOR").toString() == QLatin1String("F");
    QColor text, back, selText, selBack;
    EXPECT_EQ(list.RowColours(list.Grid->currentIndex().row(), text, back, selText, selBack), maker);
    bool okEnabled = true;
    // The hook answers in place of the user. It notes the state of the OK button and returns
    // Rejected, so the edit action reports false and the solution stays in place for the delete
    // steps.
    f.OnDialog = [&okEnabled](QDialog& Dialog) {
        if (auto* editor = qobject_cast<TFormEditSolution*>(&Dialog))
            okEnabled = editor->ButtonOk->isEnabled();
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(list.ActionEditSolutionExecute());
    EXPECT_EQ(okEnabled, !maker);
    list.SetParKelvo(true);
    list.ActionEditSolutionExecute();
    EXPECT_TRUE(okEnabled);
    // Deleting asks once; No keeps the solution, Yes deletes it, maker or not.
    Answers = {mrNo};
    EXPECT_FALSE(list.ActionDeleteSolutionExecute());
    EXPECT_TRUE(Base(5, "SUBSTANCESID").isValid());
    // The solution is selected again so that the second delete does not depend on where the first
    // one left the list.
    ASSERT_TRUE(list.SelectSolNo(5));
    // With the list emptied, entry 0 below is the question of the second delete.
    Messages.clear();
    Answers = {mrYes};
    EXPECT_TRUE(list.ActionDeleteSolutionExecute());
    EXPECT_EQ(Messages.value(0), QStringLiteral("Den Stoff \"Sole\" aus der Stoffdatenbank loeschen?"));
    EXPECT_FALSE(Base(5, "SUBSTANCESID").isValid());
    EXPECT_EQ(list.StatusText(), QStringLiteral("%1 von %1 Loesungen angezeigt").arg(all - 1));
}

} // namespace
