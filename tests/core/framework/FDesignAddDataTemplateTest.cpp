/*
 * Drives the scheme template window and the field dialog it opens, and compares the field list,
 * the table and the actions after each step. Each case fills a list of its own, hands it to the
 * window, then reads the window's working list through FQAdditionalDatas() and the table through
 * ListViewFields(). Message boxes go to a hook that records the question in fQuestions and answers
 * at once, so no case waits for a user. The modal field dialog is answered by a callback queued
 * before it opens. Within a case the steps build on one another, so the row numbers expected later
 * depend on the order of the earlier calls.
 */
#include "core/framework/FDesignAddDataTemplate.h"

#include "core/framework/FNewAddData.h"
#include "core/framework/FQAddDataTypes.h"
#include "core/framework/FQAdditionalData.h"
#include "tests/TestWait.h"
#include "tests/core/document/FormulaWindowsFixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace {

// The scheme operations the template window calls, open to the test.
class TTestDesigner : public TFormDesignAddDataTemplate {
public:
    using TFormDesignAddDataTemplate::LoadFromFile;
    using TFormDesignAddDataTemplate::RefreshData;
    using TFormDesignAddDataTemplate::SaveToFile;
};

// fQuestions and fAnswer are not declared here but come from the base fixture. A test sets fAnswer
// before the step that asks, and clears fQuestions when it wants to count only the questions of
// the next step.
class SchemeDesigner : public FormulaWindows {
protected:
    void SetUp() override {
        // The base set-up runs first, so the hook installed below is the one in force when the
        // test body starts.
        FormulaWindows::SetUp();
        // Questions about unsaved changes are answered No, the others as the test says.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) -> TModalResult {
            // Recorded before the answer is chosen, so questions that are simply answered No can
            // be counted too.
            fQuestions << Content.Text;
            // The questions are told apart by part of their text. "Moechten Sie wirklich ein neues
            // Schema erstellen?" contains "neues Schema" and gets fAnswer; a question with neither
            // phrase falls through to mrNo. If the wording in the window changes, these phrases
            // must follow.
            if (Content.Text.contains(QStringLiteral("Voreinstellung")) ||
                Content.Text.contains(QStringLiteral("neues Schema")))
                return fAnswer;
            return mrNo;
        });
    }
    // All texts are derived from the name so that each column can be recognised: "Projekt" gets
    // the caption "Projekt lang", the short caption "Pr" and the value "Projekt Text". The cast
    // below relies on the class info passed to AddNewItem being that of TFQAddDataStr.
    static TFQAdditionalData* AddString(TFQAdditionalDatas& List, const QString& Name) {
        TFQAdditionalData* field = List.AddNewItem(TFQAddDataStr::ClassInfo(), Name,
                                                   Name + QStringLiteral(" lang"),
                                                   Name.left(2), nullptr, 0);
        static_cast<TFQAddDataStr*>(field)->SetData(Name + QStringLiteral(" Text"));
        return field;
    }
    static QStringList Column(const QTreeWidget* Tree, int C) {
        QStringList texts;
        for (int i = 0; i < Tree->topLevelItemCount(); ++i)
            texts << Tree->topLevelItem(i)->text(C);
        return texts;
    }
    // Runs Open while the field settings dialog it opens is handled by Answer.
    static void WithDialog(const std::function<void()>& Open,
                           const std::function<void(TFormAddData&)>& Answer) {
        // Stays false unless the callback finds a TFormAddData as the active modal window, so an
        // Open that shows no dialog fails the test instead of passing unnoticed.
        bool seen = false;
        // Has to be queued before Open, because Open returns only after the modal dialog has
        // closed. The zero timer fires inside the dialog's own event loop, and Answer must end the
        // dialog there, by accept() or ConfirmOK().
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TFormAddData*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            Answer(*dialog);
        });
        Open();
        EXPECT_TRUE(seen);
    }
};

TEST_F(SchemeDesigner, TheTableShowsEveryFieldAndAChangedKindKeepsNameAndCaptions) {
    TFQAdditionalDatas fields(nullptr);
    AddString(fields, QStringLiteral("Projekt"));
    TFQAdditionalData* kept = AddString(fields, QStringLiteral("Kunde"));
    // This field wants its value saved and "Projekt" does not; the two changes of kind below
    // differ in just that.
    kept->SetWantSaveValue(true);
    kept->SetPermanentlyVisible(cbUnchecked);
    // A field of another kind with empty captions gives the table blank cells and a size other
    // than "-", which the string fields do not have.
    fields.AddNewItem(TFQAddDataParameter::ClassInfo(), QStringLiteral("Druck"), QString(),
                      QString(), nullptr, 0);
    TFormDesignAddDataTemplate designer;
    designer.SetFQAdditionalDatas(&fields);
    QTreeWidget* tree = designer.ListViewFields();
    QStringList headers;
    for (int c = 0; c < tree->columnCount(); ++c)
        headers << tree->headerItem()->text(c);
    EXPECT_EQ(headers, (QStringList{"Name", "Sichtbarkeit", "Lange Beschriftung", "Kuerzel", "Typ",
                                    "Groesse", "Wert"}));
    EXPECT_EQ(Column(tree, 0), (QStringList{"Projekt", "Kunde", "Druck"}));
    EXPECT_EQ(Column(tree, 1), (QStringList{"Default", "Ausblenden", "Default"}));
    EXPECT_EQ(Column(tree, 2), (QStringList{"Projekt lang", "Kunde lang", ""}));
    EXPECT_EQ(Column(tree, 5).at(0), QStringLiteral("-"));
    EXPECT_NE(Column(tree, 5).at(2), QStringLiteral("-"));
    EXPECT_EQ(Column(tree, 6), (QStringList{"", "Kunde Text", ""}));
    // The designer works on a copy.
    EXPECT_NE(designer.FQAdditionalDatas()->Items(0), fields.Items(0));

    // String to integer: name and captions stay, the text goes.
    designer.SetRow(0);
    WithDialog([&] { designer.EditField(); },
               [](TFormAddData& Dialog) {
                   EXPECT_EQ(Dialog.FieldName(), QStringLiteral("Projekt"));
                   EXPECT_EQ(Dialog.FieldType(), TFQAddDataStr::ClassInfo());
                   Dialog.SetFieldType(TFQAddDataInt::ClassInfo());
                   Dialog.accept();
               });
    const TFQAdditionalData* changed = designer.FQAdditionalDatas()->Items(0);
    // The kind is checked before the casts below, which are valid only if the item really has
    // become a TFQAddDataInt.
    EXPECT_EQ(changed->ClassType(), TFQAddDataInt::ClassInfo());
    EXPECT_EQ(changed->Name(), QStringLiteral("Projekt"));
    EXPECT_EQ(static_cast<const TFQAddDataInt*>(changed)->Caption(), QStringLiteral("Projekt lang"));
    EXPECT_EQ(static_cast<const TFQAddDataInt*>(changed)->ShortCaption(), QStringLiteral("Pr"));
    // "Projekt Text" is not carried over; the new integer field starts at 0.
    EXPECT_EQ(changed->DataStr(), QStringLiteral("0"));
    EXPECT_EQ(tree->topLevelItem(0)->text(4), changed->TypeName());

    // With "Wert:" the new kind takes the value given.
    designer.SetRow(1);
    WithDialog([&] { designer.EditField(); },
               [](TFormAddData& Dialog) {
                   EXPECT_TRUE(Dialog.WantSaveValue());
                   EXPECT_EQ(qobject_cast<QLineEdit*>(Dialog.ValueControl())->text(),
                             QStringLiteral("Kunde Text"));
                   Dialog.SetFieldType(TFQAddDataInt::ClassInfo());
                   // Set once more after the change of kind, so the result does not depend on
                   // whether the setting survives the switch.
                   Dialog.SetWantSaveValue(true);
                   Dialog.accept();
               });
    EXPECT_EQ(designer.FQAdditionalDatas()->Items(1)->ClassType(), TFQAddDataInt::ClassInfo());
    // The dialog callback never touches the visibility, so it has to come through the change of
    // kind by itself.
    EXPECT_EQ(designer.FQAdditionalDatas()->Items(1)->PermanentlyVisible(), cbUnchecked);

    // A new field from the dialog, with its captions and value.
    WithDialog([&] { designer.NewField(); },
               [](TFormAddData& Dialog) {
                   // Only the name and the short caption are entered. The long caption is left
                   // alone and is expected below to equal the name, "Bemerkung".
                   Dialog.EditName()->setText(QStringLiteral("Bemerkung"));
                   Dialog.PanelSpecial()
                       ->findChild<QLineEdit*>(QStringLiteral("EditShortCaption"))
                       ->setText(QStringLiteral("Bem"));
                   Dialog.SetWantSaveValue(true);
                   qobject_cast<QLineEdit*>(Dialog.ValueControl())->setText(QStringLiteral("frei"));
                   Dialog.ConfirmOK();
               });
    // Fatal on failure, because Items(3) below needs a fourth entry: three fields from the start
    // plus the new one.
    ASSERT_EQ(designer.FQAdditionalDatas()->Count(), 4);
    const auto* added = qobject_cast<const TFQAddDataStr*>(designer.FQAdditionalDatas()->Items(3));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Caption(), QStringLiteral("Bemerkung"));
    EXPECT_EQ(added->ShortCaption(), QStringLiteral("Bem"));
    EXPECT_EQ(added->Data(), QStringLiteral("frei"));
    EXPECT_EQ(designer.Row(), 3);
    EXPECT_EQ(Column(tree, 6).at(3), QStringLiteral("frei"));

    // OK hands the list to the caller; Cancel does not.
    TFQAdditionalDatas* applied = nullptr;
    designer.SetOnApply([&](TFQAdditionalDatas* Value) { applied = Value; });
    // Cancel comes first, while applied is still null; after OK the pointer would no longer show
    // whether Cancel had called the callback.
    designer.CancelButton()->click();
    EXPECT_EQ(applied, nullptr);
    designer.OkButton()->click();
    // The caller receives the window's own list, not another copy. The list passed in at the start
    // still has three fields although the window now holds four, so taking over the result is up
    // to the callback.
    EXPECT_EQ(applied, designer.FQAdditionalDatas());
    EXPECT_EQ(fields.Count(), 3);
}

TEST_F(SchemeDesigner, DeletingMovingAndDraggingKeepTheSelectionAndTheActions) {
    TFQAdditionalDatas fields(nullptr);
    for (const char* name : {"A", "B", "C"})
        AddString(fields, QLatin1String(name));
    TFormDesignAddDataTemplate designer;
    designer.SetFQAdditionalDatas(&fields);
    designer.show();
    designer.activateWindow();
    // Key presses that work through shortcuts need an active window, so the test stops here if the
    // window does not become active.
    ASSERT_TRUE(TestWait::Active(&designer));
    QTreeWidget* tree = designer.ListViewFields();

    designer.SetRow(0);
    EXPECT_FALSE(designer.ActionUp()->isEnabled());
    EXPECT_TRUE(designer.ActionDown()->isEnabled());
    // Ctrl+Down swaps the selected row with the next one and the selection follows the field: A
    // moves from row 0 to row 1.
    QTest::keyClick(tree, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Column(tree, 0), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(designer.Row(), 1);
    QTest::keyClick(tree, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Column(tree, 0), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(designer.Row(), 0);
    designer.SetRow(2);
    EXPECT_FALSE(designer.ActionDown()->isEnabled());

    // A row dropped on another takes its place; dropped below all rows, the end.
    designer.DropField(0, 2);
    // A is taken out of A, B, C, which leaves B, C, and is put back at index 2. The selection goes
    // with it.
    EXPECT_EQ(Column(tree, 0), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(designer.Row(), 2);
    designer.DropField(0, -1);
    // The target -1 stands for the end: B leaves B, C, A and is appended, giving C, A, B.
    EXPECT_EQ(Column(tree, 0), (QStringList{"C", "A", "B"}));
    EXPECT_EQ(designer.FQAdditionalDatas()->Items(2)->Name(), QStringLiteral("B"));

    // Deleting the last row selects the new last; the Delete key deletes too.
    designer.SetRow(2);
    designer.ActionDelField()->trigger();
    EXPECT_EQ(Column(tree, 0), (QStringList{"C", "A"}));
    EXPECT_EQ(designer.Row(), 1);
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_EQ(designer.Row(), 0);
    designer.ActionDelField()->trigger();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_EQ(designer.Row(), -1);
    // With no field left there is nothing to delete, edit, move or save, so these five are off,
    // while adding a field stays possible.
    for (QAction* a : {designer.ActionDelField(), designer.ActionEditField(), designer.ActionUp(),
                       designer.ActionDown(), designer.ActionSaveAs()})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(designer.ActionNewField()->isEnabled());
}

TEST_F(SchemeDesigner, OpeningMergesSavingOffersTheDefaultAndDeleteAllAsks) {
    QTemporaryDir dir;
    const QString scheme = dir.filePath(QStringLiteral("Projekt.adt"));
    {
        // The list lives only in this block, so the file is the one thing that carries the scheme
        // to the designer below.
        TFQAdditionalDatas fields(nullptr);
        AddString(fields, QStringLiteral("Kunde"));
        ASSERT_TRUE(fields.SaveToFile(scheme));
    }
    TFQAdditionalDatas present(nullptr);
    AddString(present, QStringLiteral("Projekt"));
    TTestDesigner designer;
    designer.SetFQAdditionalDatas(&present);
    ASSERT_TRUE(designer.LoadFromFile(scheme));
    // LoadFromFile is called directly here, not through an action, so the table is refreshed
    // before its rows are compared.
    designer.RefreshData();
    // Added at its place in the scheme, without its value.
    EXPECT_EQ(Column(designer.ListViewFields(), 0), (QStringList{"Kunde", "Projekt"}));
    EXPECT_EQ(designer.FQAdditionalDatas()->Items(0)->DataStr(), QString());
    // Nothing to read again for a list without a file.
    EXPECT_FALSE(designer.LoadFromFile(QString()));

    // No: a default scheme would outlast the test in the program's settings.
    designer.SetWantSetDefaultTemplate(true);
    fAnswer = mrNo;
    const QString saved = dir.filePath(QStringLiteral("Neu.adt"));
    ASSERT_TRUE(designer.SaveToFile(saved, TEDlgTriState{}));
    // Exactly one question is expected: the file is new, so nothing is asked about overwriting.
    EXPECT_EQ(fQuestions,
              QStringList{QStringLiteral("Moechten Sie das Schema als Voreinstellung verwenden?")});
    {
        // Values the fields do not want saved stay out of the scheme.
        TFQAdditionalDatas reread(nullptr);
        ASSERT_TRUE(reread.LoadFromFile(saved, false));
        ASSERT_EQ(reread.Count(), 2);
        EXPECT_EQ(reread.Items(1)->Name(), QStringLiteral("Projekt"));
        EXPECT_EQ(reread.Items(1)->DataStr(), QString());
    }
    // Leaving the value out of the file does not remove it from the list being edited.
    EXPECT_EQ(designer.FQAdditionalDatas()->Items(1)->DataStr(), QStringLiteral("Projekt Text"));

    // Over the same file it asks first; declined, the file stays and nothing
    // is asked about the default.
    fQuestions.clear();
    EXPECT_FALSE(designer.SaveToFile(saved, TEDlgTriState{}));
    EXPECT_EQ(fQuestions.size(), 1);
    EXPECT_FALSE(fQuestions.contains(
        QStringLiteral("Moechten Sie das Schema als Voreinstellung verwenden?")));

    // Emptied again so that the first entry read below is the question of ActionNew and not the
    // one about overwriting.
    fQuestions.clear();
    fAnswer = mrNo;
    designer.ActionNew()->trigger();
    EXPECT_EQ(designer.FQAdditionalDatas()->Count(), 2);
    ASSERT_FALSE(fQuestions.isEmpty());
    EXPECT_EQ(fQuestions.at(0), QStringLiteral("Moechten Sie wirklich ein neues Schema erstellen?\r\r"
                                               "Die aktuellen Felder werden dann geloescht."));
    fAnswer = mrYes;
    designer.ActionNew()->trigger();
    EXPECT_EQ(designer.FQAdditionalDatas()->Count(), 0);
    EXPECT_EQ(designer.ListViewFields()->topLevelItemCount(), 0);
}

} // namespace
