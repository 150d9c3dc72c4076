// The zeta window and its two small windows: loading a zeta parameter into
// the grid, new, edited, copied and deleted resistances, clipboard and file,
// and OK writing list, text and sum into the parameter.
#include "DialogTestSupport.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/NumEdit.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DBClient.h"
#include "core/database/cdsZeta.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "modulebase/UDBZetaInterface.h"
#include "shared/dialogs/FNewZetaValue.h"
#include "shared/dialogs/FQDialogs.h"
#include "shared/dialogs/FZetaDialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using MathUtil::IsAvail;

namespace {

// The main module of the test document. Its two parameters are published as properties, so they
// can be reached by name; p1 is there as a parameter that exists but is not a zeta parameter.
class TZetaTestMain : public TMainCalcModule {
    Q_OBJECT
    Q_PROPERTY(tZetaModifyParameter* Zeta MEMBER fZeta)
    Q_PROPERTY(TInputParameter* p1 MEMBER fp1)

public:
    Q_INVOKABLE explicit TZetaTestMain(QObject* AOwner = nullptr)
        : TMainCalcModule(AOwner), fZeta(new tZetaModifyParameter(this, qNoUnit)),
          fp1(new TInputParameter(this, qPressureBar)) {
        fZeta->SetCaption(QStringLiteral("Widerstandsbeiwert"));
        fZeta->SetShortCaption(QStringLiteral("Zeta"));
        fp1->SetCaption(QStringLiteral("Eintrittsdruck"));
    }
    // Computes nothing and only runs the counter and the steps before and after. Zeta therefore
    // keeps exactly what a test or the window has written into it.
    void Calculate() override {
        IncCalcCounter();
        DoBeforeCalculate();
        DoAfterCalculate();
    }
    tZetaModifyParameter* Zeta() const { return fZeta; }

private:
    tZetaModifyParameter* fZeta;
    TInputParameter* fp1;
};

// Ties the class name to a function that creates the module for an owner. The registration below
// takes the address of this object, so it has to be a lasting object and is defined ahead of the
// registration.
const TClassInfo cZetaTestMainClass{
    QStringLiteral("TZetaTestMain"), nullptr,
    [](QObject* Owner) -> QObject* { return new TZetaTestMain(Owner); }};
const TClassRegistration cZetaTestMainRegistration(&cZetaTestMainClass);

// Publishes the parameters of its main module under the same names, so that a dialog whose source
// is the document can look up "Zeta" there.
class TZetaTestDocument : public TSuperCalcModule {
    Q_OBJECT
    Q_PROPERTY(tZetaModifyParameter* Zeta READ GetZeta WRITE SetZeta)
    Q_PROPERTY(TInputParameter* p1 READ Getp1 WRITE Setp1)

public:
    // The order counts: the main module gets its name and parameter list before it is installed,
    // and it is installed before Init and AfterCreate, because the property getters go through
    // Main(). The object name set here is the one that appears in brackets in the error message
    // tested below.
    Q_INVOKABLE explicit TZetaTestDocument(QObject* AOwner = nullptr) : TSuperCalcModule(AOwner) {
        auto* main = new TZetaTestMain(this);
        main->setObjectName(QStringLiteral("MainModule"));
        main->BuildParameterList();
        SetMainCalcModule(main);
        setObjectName(QStringLiteral("ZetaDocument"));
        Init();
        AfterCreate();
    }
    QString FileExtension() const override { return QStringLiteral("FZT"); }
    QString GetModuleId() const override { return QStringLiteral("Zetatest"); }
    QString ModuleDescription() const override { return QStringLiteral("Zetatest"); }
    void CheckAutoSave() override {}
    // The cast is not checked at run time. It holds because the constructor installs a
    // TZetaTestMain as main module.
    TZetaTestMain* Main() const { return static_cast<TZetaTestMain*>(fMainCalcModule); }
    tZetaModifyParameter* GetZeta() const { return Main()->Zeta(); }
    // Ignores the pointer, so writing the property leaves the main module's own parameter in
    // place. Writing p1, in contrast, replaces the pointer held there.
    void SetZeta(tZetaModifyParameter*) {}
    // Goes through the property system because the main module has no getter for p1.
    TInputParameter* Getp1() const { return Main()->property("p1").value<TInputParameter*>(); }
    void Setp1(TInputParameter* Value) { Main()->setProperty("p1", QVariant::fromValue(Value)); }
};

// The zeta window with its small windows and the file dialog answered by the test.
class TTestZetaDialog : public TFormZetaDialog {
public:
    // Stand for the user in the small windows: a handler fills in the form it is given and returns
    // the dialog code. Without a handler the window counts as cancelled.
    std::function<int(TFormNewZetaValue&)> OnNew;
    std::function<int(TFormEditZetaValue&)> OnEdit;
    QStringList SaveFilters;
    int NewForms = 0;

protected:
    // Counts before it answers, so cancelled windows are included in NewForms.
    int ExecuteNewForm(TFormNewZetaValue& Form) override {
        ++NewForms;
        return OnNew ? OnNew(Form) : QDialog::Rejected;
    }
    int ExecuteEditForm(TFormEditZetaValue& Form) override {
        return OnEdit ? OnEdit(Form) : QDialog::Rejected;
    }
    int ExecuteSaveDialog(QFileDialog& Dialog) override {
        // The filters are copied now because the file dialog is only lent for this call. Rejecting
        // it afterwards keeps the test from writing a file.
        SaveFilters = Dialog.nameFilters();
        return QDialog::Rejected;
    }
};

// Lists the rows as "number|group|type|count|single value", for example "0|Bogen|Bogen 90|2|0.5".
// The order is by number, which need not be the order in the grid.
QStringList Rows(TClientDataSet* Items) {
    QStringList rows;
    TClientDataSet view;
    // A clone shares the records but has its own position and index, so reading the rows moves
    // neither the grid's current row nor its sorting.
    view.CloneCursor(Items, true);
    view.SetIndexFieldNames(QStringLiteral("ZINumber"));
    // The five texts go into one arg call, which fills the places in a single pass; chained calls
    // would also replace a %1 inside a name.
    for (view.First(); !view.Eof(); view.Next())
        rows << QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(view.FieldByName(QStringLiteral("ZINumber"))->AsString(),
                         view.FieldByName(QStringLiteral("Group"))->AsString(),
                         view.FieldByName(QStringLiteral("Name"))->AsString(),
                         view.FieldByName(QStringLiteral("Count"))->AsString(),
                         view.FieldByName(QStringLiteral("Value"))->AsString());
    return rows;
}

// Sets up a small zeta database, a document and an answer for message boxes. The document is new
// for each test because it is a member of the fixture, but the database tables belong to a data
// module that outlasts it. They are therefore cleared both before and after each test.
class ZetaWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook replaces real message boxes, which would wait for a user. It captures this, so
        // TearDown has to remove it before the fixture goes away.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Boxes.append(c.Text);
            return Answer;
        });
        db = cdsZeta::DataModuleZeta();
        Clear();
        // The language is settled before its number is read, since the group and type names
        // entered below carry that number.
        db->CheckLanguage();
        const int32_t language = db->LanguageNo();
        // ZetaGroupNameId, ZGroupId, LanguageId, ZetaGroupName
        Fill(db->ZgName, {{1, 1, language, "Bogen"}, {2, 2, language, "Armaturen"}});
        // ZetaValueNameId, ZGroupId, ZvalueID, LanguageId, ZetaValueName
        Fill(db->ZvName, {{1, 1, 1, language, "Bogen 90"},
                          {2, 1, 2, language, "Bogen 45"},
                          {3, 2, 1, language, "Schieber"}});
        // ZGroupId, ZvalueID, ZetaValue
        Fill(db->ZetaValue, {{1, 1, 0.5}, {1, 2, 0.3}, {2, 1, 1.2}});
        // The database's current group and type are the first ones.
        db->ZgName->First();
        db->ZvName->First();
        binding.document->SetActive(true);
    }
    void TearDown() override {
        Clear();
        YRKComCtrls::SetMessageDlgHook({});
    }
    void Clear() {
        for (TClientDataSet* t : {db->ZgName, db->ZvName, db->ZetaValue, db->ZetaItems}) {
            // A test can end with a row still being edited, and that edit is dropped before the
            // table is emptied. The Active condition is needed because a closed table is not in
            // dsBrowse either, yet has nothing to cancel.
            if (t->State() != dsBrowse && t->Active()) t->Cancel();
            t->EmptyDataSet();
        }
    }
    // Values go in by position, so each row must follow the field order noted at the calls. Going
    // through text lets integers, numbers and names share one list.
    static void Fill(TClientDataSet* Table, const std::vector<std::vector<QVariant>>& Rows) {
        for (const auto& r : Rows) {
            Table->Append();
            for (size_t i = 0; i < r.size(); ++i)
                Table->Fields(int(i))->SetAsString(r[i].toString());
            Table->Post();
        }
    }
    tZetaModifyParameter* Zeta() const { return binding.document->GetZeta(); }
    // Puts resistances into the parameter's own list, not into the grid's table. They show up only
    // in a window that is opened afterwards.
    void Pick(std::initializer_list<std::tuple<const char*, const char*, int, double>> Items) {
        for (const auto& [group, type, count, value] : Items)
            Zeta()->GetZetaDescription()->AddZetaListItem(QLatin1String(group), QLatin1String(type),
                                                          count, value);
    }
    // A window bound to the document and loaded with "Zeta".
    std::unique_ptr<TTestZetaDialog> Open() {
        // The source has to be connected before the name is set, because setting the name looks up
        // the parameter in that source and loads its list into db->ZetaItems.
        auto form = std::make_unique<TTestZetaDialog>();
        EXPECT_TRUE(form->InitCalcComponents(&binding.source, true));
        form->SetZetaName(QStringLiteral("Zeta"));
        return form;
    }

    TDialogBinding<TZetaTestDocument> binding;
    TDataModuleZeta* db = nullptr;
    // Texts of the message boxes in the order they appeared; an empty list means that nothing was
    // asked or reported.
    QStringList Boxes;
    // What each message box returns. Tests change it before the action that asks.
    TModalResult Answer = mrYes;
};

// The sum is count times single value over the rows: 2 * 0.5 + 1 * 1.2 = 2.2. Loaded rows are
// numbered from 0, so two rows leave 2 as the next number.
TEST_F(ZetaWindow, LoadingShowsTheListItsSumAndTheCaptions) {
    Pick({{"Bogen", "Bogen 90", 2, 0.5}, {"Armaturen", "Schieber", 1, 1.2}});
    auto form = Open();
    EXPECT_EQ(Rows(db->ZetaItems),
              (QStringList{"0|Bogen|Bogen 90|2|0.5", "1|Armaturen|Schieber|1|1.2"}));
    EXPECT_EQ(form->NextNumber(), 2);
    EXPECT_NEAR(double(form->ZetaSum()), 2.2, 1E-12);
    EXPECT_EQ(form->LabelCaption()->text(), QStringLiteral("Widerstandsbeiwert"));
    EXPECT_EQ(form->LabelShortCaption()->text(), QStringLiteral("Zeta"));
    EXPECT_EQ(form->GridModel()->rowCount(), 2);
    EXPECT_TRUE(form->ActionDeleteAll()->isEnabled());
    // A second load starts from the parameter again, not from what the table holds.
    db->ZetaItems->EmptyDataSet();
    // The table was just emptied, so the two rows can only come from the parameter. The first
    // window is still alive here, which shows that loading does not depend on it being gone.
    auto again = Open();
    EXPECT_EQ(Rows(db->ZetaItems).size(), 2);
}

// "p1" names a parameter of another type and "Missing" names nothing at all. Both must end in the
// same exception, with the document's object name in the text.
TEST_F(ZetaWindow, ANameThatIsNoZetaParameterRaisesBeforeTheWindowShows) {
    for (const char* name : {"p1", "Missing"}) {
        TTestZetaDialog form;
        ASSERT_TRUE(form.InitCalcComponents(&binding.source, true));
        try {
            form.SetZetaName(QLatin1String(name));
            ADD_FAILURE() << "no exception for " << name;
        } catch (const ECompCalcLink& e) {
            EXPECT_EQ(e.Message(),
                      QLatin1String(name) +
                          QStringLiteral(" [ZetaDocument] ist kein tZetaModifyParameter!"));
        }
    }
    // The component raises before any window shows.
    TDZeta dialog;
    dialog.SetCalcSource(&binding.source);
    dialog.SetZetaName(QStringLiteral("p1"));
    int shown = 0;
    // A safety net: if a modal window did open, its event loop would run this, count the window
    // and close it. The test would then fail instead of hanging.
    QTimer::singleShot(0, [&] {
        if (QApplication::activeModalWidget()) {
            ++shown;
            static_cast<QDialog*>(QApplication::activeModalWidget())->reject();
        }
    });
    EXPECT_THROW(dialog.Execute(nullptr), ECompCalcLink);
    // When Execute throws, no event loop has run and the timer is still pending. It is delivered
    // here, while the variable it refers to still exists.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 0);
}

// The mark is set beforehand so that its clearing can be seen. Two resistances confirmed by one OK
// must make a single undo step, so changes in the grid do not enter the history one by one.
TEST_F(ZetaWindow, OkWritesListTextAndSumAndClearsTheModifiedMark) {
    auto form = Open();
    Zeta()->SetModified(true);
    const int32_t steps = binding.document->HistoryCount();
    // Two resistances through the new-resistance window.
    form->OnNew = [](TFormNewZetaValue& New) {
        // No single value is set: it has to come from the database entry for this group and type,
        // 0.5, and gives 2 * 0.5 = 1.
        New.SetZetaGroup(QStringLiteral("Bogen"));
        New.SetZetaType(QStringLiteral("Bogen 90"));
        New.SetZetaCount(2);
        EXPECT_TRUE(New.CheckValues());
        return int(QDialog::Accepted);
    };
    form->NewExecute();
    form->OnNew = [](TFormNewZetaValue& New) {
        // Setting only the group must bring its first type and that type's value along. The count
        // is left alone and has to start at 1, or the sum of 1 + 1.2 = 2.2 below would not come
        // out.
        New.SetZetaGroup(QStringLiteral("Armaturen"));
        EXPECT_EQ(New.ZetaType(), QStringLiteral("Schieber"));
        EXPECT_NEAR(double(New.ZetaValue()), 1.2, 1E-12);
        return int(QDialog::Accepted);
    };
    form->NewExecute();
    EXPECT_NEAR(double(form->ZetaSum()), 2.2, 1E-12);
    form->ButtonOk()->click();

    EXPECT_NEAR(double(Zeta()->GetValue()), 2.2, 1E-12);
    EXPECT_FALSE(Zeta()->GetModified());
    QStringList comments;
    const TStringList* lines = Zeta()->GetStringListComments();
    for (int i = 0; i < lines->Count(); ++i)
        comments << (*lines)[i];
    // In the order of the grid, by resistance.
    EXPECT_EQ(comments, (QStringList{"1 Armaturen, Schieber (1.2)", "2 Bogen, Bogen 90 (1)"}));
    EXPECT_EQ(Zeta()->GetZetaDescription()->ZetaList().size(), 2u);
    EXPECT_EQ(binding.document->HistoryCount(), steps + 1);
}

// An empty list and a sum of 0 are different things for the parameter: the window shows 0, but OK
// must write "undefined".
TEST_F(ZetaWindow, AnEmptyListGivesTheUndefinedValueNotZero) {
    Pick({{"Bogen", "Bogen 90", 2, 0.5}});
    // Gives the parameter a defined value first, so the undefined one at the end can only come
    // from OK.
    Zeta()->AssignValue(1, 0, true);
    auto form = Open();
    Answer = mrYes;
    form->DeleteAllExecute();
    // value(0) yields an empty string when no box appeared, so a missing question fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(Boxes.value(0), QStringLiteral("Moechten Sie alle Stroemungswiderstaende loeschen?"));
    EXPECT_EQ(db->ZetaItems->RecordCount(), 0);
    EXPECT_EQ(form->ZetaSum(), 0);
    form->ButtonOk()->click();
    EXPECT_FALSE(IsAvail(Zeta()->GetValue()));
    EXPECT_FALSE(Zeta()->GetHasZetaList());
}

// Edits in the window work on the table only; the parameter changes with OK. After Cancel it must
// still have its value 1 and its one resistance.
TEST_F(ZetaWindow, CancelAndNoToDeleteAllLeaveEverything) {
    Pick({{"Bogen", "Bogen 90", 2, 0.5}});
    Zeta()->AssignValue(1, 0, true);
    auto form = Open();
    Answer = mrNo;
    form->DeleteAllExecute();
    EXPECT_EQ(db->ZetaItems->RecordCount(), 1);
    // The answer is still mrNo, yet the row goes: deleting one row does not depend on a
    // confirmation, unlike deleting all.
    form->DeleteExecute();
    EXPECT_EQ(db->ZetaItems->RecordCount(), 0);
    form->ButtonCancel()->click();
    EXPECT_EQ(Zeta()->GetValue(), 1);
    EXPECT_EQ(Zeta()->GetZetaDescription()->ZetaList().size(), 1u);
}

// Complete means a group, a type, a count that is a number other than 0, and a value that is a
// number other than 0. The last case also requires a comma to be accepted as decimal sign, as in
// "0,25".
TEST_F(ZetaWindow, AnIncompleteResistanceCannotBeConfirmed) {
    struct TCase {
        const char *Group, *Type, *Count, *Value;
        bool Complete;
    };
    const TCase cases[] = {
        {"Bogen", "Bogen 90", "1", "0.5", true},  {"Bogen", "Bogen 90", "0", "0.5", false},
        {"Bogen", "Bogen 90", "2", "0", false},   {"Bogen", "Bogen 90", "x", "0.5", false},
        {"Bogen", "Bogen 90", "1", "abc", false}, {"", "Bogen 90", "1", "0.5", false},
        {"Bogen", "", "1", "0.5", false},         {"Bogen", "Bogen 90", "3", "0,25", true}};
    for (const TCase& c : cases) {
        // The same cases are tried twice, on the plain check and on the OK button of the edit
        // window, so the two cannot drift apart.
        EXPECT_EQ(FNewZetaValue::ValuesComplete(c.Group, c.Type, c.Count, c.Value), c.Complete)
            << c.Count << " " << c.Value;
        TFormEditZetaValue edit;
        edit.SetZetaGroup(QLatin1String(c.Group));
        edit.SetZetaType(QLatin1String(c.Type));
        edit.EditCount()->setText(QLatin1String(c.Count));
        edit.EditValue()->setText(QLatin1String(c.Value));
        EXPECT_EQ(edit.ButtonOk()->isEnabled(), c.Complete) << c.Count << " " << c.Value;
    }
    // In the new-resistance window a count of 0 disables OK, also while typed.
    auto form = Open();
    form->OnNew = [](TFormNewZetaValue& New) {
        // The window starts with complete values from the database. The count is then typed key by
        // key, to show that OK follows each change and comes back once the 0 is replaced by 3.
        EXPECT_TRUE(New.ButtonOk()->isEnabled());
        New.EditCount()->clear();
        QTest::keyClicks(New.EditCount(), QStringLiteral("0"));
        EXPECT_FALSE(New.ButtonOk()->isEnabled());
        QTest::keyClick(New.EditCount(), Qt::Key_Backspace);
        QTest::keyClicks(New.EditCount(), QStringLiteral("3"));
        EXPECT_TRUE(New.ButtonOk()->isEnabled());
        New.EditValue()->setText(QStringLiteral("0"));
        EXPECT_FALSE(New.ButtonOk()->isEnabled());
        return int(QDialog::Rejected);
    };
    form->NewExecute();
    EXPECT_EQ(db->ZetaItems->RecordCount(), 0);
}

// The grid must not react to the Insert key with an empty row of its own in addition to the
// window. A single opening, an unchanged row count and a table at rest in dsBrowse rule that out
// after a cancelled window.
TEST_F(ZetaWindow, InsertInTheGridOpensTheNewWindowOnceAndInsertsNothingElse) {
    Pick({{"Bogen", "Bogen 90", 2, 0.5}});
    auto form = Open();
    form->show();
    form->Grid()->setFocus();
    form->OnNew = [](TFormNewZetaValue&) { return int(QDialog::Rejected); };
    QTest::keyClick(form->Grid(), Qt::Key_Insert);
    EXPECT_EQ(form->NewForms, 1);
    EXPECT_EQ(db->ZetaItems->RecordCount(), 1);
    EXPECT_EQ(db->ZetaItems->State(), dsBrowse);
    // Confirmed, one row more under the next number, with the database's
    // current group and its current type (the types are in the order of their names).
    form->OnNew = [](TFormNewZetaValue&) { return int(QDialog::Accepted); };
    QTest::keyClick(form->Grid(), Qt::Key_Insert);
    EXPECT_EQ(form->NewForms, 2);
    // The new row gets number 3 although only row 0 was loaded. A row copied straight after the
    // same loading gets 2 in the copy test, so the cancelled window has used up a number. Numbers
    // have to rise, but gaps are allowed.
    EXPECT_EQ(Rows(db->ZetaItems),
              (QStringList{"0|Bogen|Bogen 90|2|0.5", "3|Bogen|Bogen 45|1|0.3"}));
    form->hide();
}

TEST_F(ZetaWindow, EditCopyAndUndo) {
    Pick({{"Bogen", "Bogen 90", 2, 0.5}});
    auto form = Open();
    form->OnEdit = [](TFormEditZetaValue& Edit) {
        EXPECT_EQ(Edit.ZetaGroup(), QStringLiteral("Bogen"));
        EXPECT_EQ(Edit.ZetaCount(), 2);
        Edit.SetZetaCount(4);
        return int(QDialog::Accepted);
    };
    // The copy is made after the edit and must take over the new count. Each row then adds 4 * 0.5
    // = 2, which makes the sum 4.
    form->EditExecute();
    form->CopyRowExecute();
    EXPECT_EQ(Rows(db->ZetaItems),
              (QStringList{"0|Bogen|Bogen 90|4|0.5", "2|Bogen|Bogen 90|4|0.5"}));
    EXPECT_NEAR(double(form->ZetaSum()), 4, 1E-12);
    // A cancelled edit changes nothing.
    form->OnEdit = [](TFormEditZetaValue& Edit) {
        // The 9 goes into the small window only; without Accepted it must not reach the row.
        Edit.SetZetaCount(9);
        return int(QDialog::Rejected);
    };
    form->EditExecute();
    EXPECT_EQ(Rows(db->ZetaItems).first(), QStringLiteral("0|Bogen|Bogen 90|4|0.5"));
    // Undo while a row is edited cancels the edit.
    db->ZetaItems->Edit();
    // Brings the enabled states up to date by hand, since the table was put into edit mode behind
    // the window's back. After UndoExecute no such call is needed.
    form->UpdateActions();
    EXPECT_TRUE(form->ActionUndo()->isEnabled());
    form->UndoExecute();
    EXPECT_EQ(db->ZetaItems->State(), dsBrowse);
    EXPECT_FALSE(form->ActionUndo()->isEnabled());
}

// Columns count from 0: group, type, count, single value and sum. Writing through the model takes
// the same path to the table as a cell editor, so the sum follows at once: 3 * 0.5 = 1.5.
TEST_F(ZetaWindow, TypingIntoTheCountCellChangesTheRowAndARefusedCountKeepsIt) {
    Pick({{"Bogen", "Bogen 90", 2, 0.5}});
    auto form = Open();
    QTableView* grid = form->Grid();
    const QModelIndex count = form->GridModel()->index(0, 2);
    EXPECT_TRUE(form->GridModel()->setData(count, QStringLiteral("3")));
    EXPECT_NEAR(double(form->ZetaSum()), 1.5, 1E-12);
    // A count of 0 is refused by the row check (with its warning) and the row stays.
    EXPECT_FALSE(form->GridModel()->setData(count, QStringLiteral("0")));
    EXPECT_EQ(Boxes, QStringList{"Die Daten des Widerstands sind fehlerhaft!"});
    EXPECT_EQ(Rows(db->ZetaItems), QStringList{"0|Bogen|Bogen 90|3|0.5"});
    // The refused row must not stay in edit mode; the edit is dropped, and the earlier count of 3
    // is back.
    EXPECT_EQ(db->ZetaItems->State(), dsBrowse);
    // The single value can be edited in the grid, the group cannot.
    EXPECT_NE(grid->model()->flags(form->GridModel()->index(0, 3)) & Qt::ItemIsEditable, 0);
    EXPECT_EQ(grid->model()->flags(form->GridModel()->index(0, 0)) & Qt::ItemIsEditable, 0);
}

// Of the five pasted lines, the headings, the count of 0 and the missing group are dropped without
// a message. The two good rows join the existing one, and all three are numbered again from 0,
// with Armaturen ahead of Bogen. The sum is 1.2 + 2 * 0.5 + 2 * 0.3 = 2.8.
TEST_F(ZetaWindow, PasteChecksEachRowQuietlyAndRenumbers) {
    Pick({{"Bogen", "Bogen 90", 2, 0.5}});
    auto form = Open();
    QApplication::clipboard()->setText(QStringLiteral("Widerstand\tTyp\tAnzahl\tEinzelwert\tSumme\n"
                                                      "Armaturen\tSchieber\t1\t1.2\t1.2\n"
                                                      "Armaturen\tSchieber\t0\t1.2\t0\n"
                                                      "\tSchieber\t1\t1.2\t1.2\n"
                                                      "Bogen\tBogen 45\t2\t0.3\t0.6\n"));
    form->PasteExecute();
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'|').toStdString();
    EXPECT_EQ(Rows(db->ZetaItems),
              (QStringList{"0|Armaturen|Schieber|1|1.2", "1|Bogen|Bogen 90|2|0.5",
                           "2|Bogen|Bogen 45|2|0.3"}));
    EXPECT_EQ(form->NextNumber(), 3);
    EXPECT_NEAR(double(form->ZetaSum()), 2.8, 1E-12);
    // Copying the table gives the rows back as tab-separated text.
    form->CopyTableExecute();
    const QStringList lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    // One line of headings and three rows. Empty parts are skipped above, so a line break at the
    // end does not count as a line.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Widerstand\tTyp\tAnzahl\tEinzelwert\tSumme")));
}

TEST_F(ZetaWindow, SaveOffersTheFourFormats) {
    auto form = Open();
    form->SaveExecute();
    EXPECT_EQ(form->SaveFilters, (QStringList{"Excel-Datei (*.xls)", "HTML-Datei (*.htm)",
                                              "Text-Datei (*.txt)", "XML-Datei (*.xml)"}));
}

// Goes through the component, so the real window opens rather than the test's subclass, and
// WhenShown has to act in it. Deleting a row and cancelling must leave the parameter as it was.
TEST_F(ZetaWindow, TheComponentOpensTheWindowAndCancelLeavesTheParameter) {
    Pick({{"Bogen", "Bogen 90", 2, 0.5}});
    Zeta()->AssignValue(1, 0, true);
    TDZeta dialog;
    dialog.SetCalcSource(&binding.source);
    WhenShown<TFormZetaDialog>([&](TFormZetaDialog& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Stroemungswiderstaende"));
        EXPECT_EQ(form.GridModel()->rowCount(), 1);
        form.DeleteExecute();
        form.ButtonCancel()->click();
    });
    dialog.Execute(nullptr);
    EXPECT_EQ(Zeta()->GetValue(), 1);
    EXPECT_EQ(Zeta()->GetZetaDescription()->ZetaList().size(), 1u);
}

} // namespace

#include "FZetaDialogTest.moc"

namespace {

// Checks what only a shown window can tell: whether texts fit their fields and whether typed keys
// reach the cells.
TEST_F(ZetaWindow, TheShownWindowsKeepTheirTextsWholeAndTypingReachesTheCells) {
    Pick({{"Bogen", "Bogen 90", 1, 12345.6}});
    auto form = Open();
    form->show();
    // Lets pending layout and paint events run, so the widths measured below are the final ones.
    QCoreApplication::processEvents();
    // Five significant digits, two decimals at least, thousands separated.
    EXPECT_EQ(form->EditSum()->text(), QStringLiteral("12,346.00"));
    for (const QString& text : {form->EditSum()->text(), QStringLiteral("12,345.6")})
        EXPECT_GE(form->EditSum()->width(),
                  form->EditSum()->fontMetrics().horizontalAdvance(text) + 8);
    ExpectWhole(*form);
    form->grab().save(ArtefactFile(QStringLiteral("FormZetaDialog.png")));
    // Typing into the count and the single value of the row.
    for (const auto& [column, text] : {std::pair{2, "3"}, std::pair{3, "0,5"}}) {
        const QModelIndex cell = form->GridModel()->index(0, column);
        form->Grid()->setCurrentIndex(cell);
        form->Grid()->edit(cell);
        // The cell's editor, whether or not the window is active on this display.
        QLineEdit* editor = nullptr;
        // The view creates its editors as children of the viewport. Hidden ones are passed over,
        // so a closed editor is not mistaken for the open one.
        for (QLineEdit* line : form->Grid()->viewport()->findChildren<QLineEdit*>())
            if (line->isVisible()) editor = line;
        ASSERT_NE(editor, nullptr);
        // Selecting everything makes the keys replace the old text instead of adding to it.
        editor->selectAll();
        QTest::keyClicks(editor, QLatin1String(text));
        EXPECT_EQ(editor->text(), QLatin1String(text));
        // Leaving the cell commits what was typed.
        form->Grid()->setCurrentIndex(form->GridModel()->index(0, 0));
        // The closed editor goes before the next opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(Rows(db->ZetaItems), QStringList{"0|Bogen|Bogen 90|3|0.5"});
    EXPECT_NEAR(double(form->ZetaSum()), 1.5, 1E-12);

    // Lives on the stack although the form is its parent. That works because it is declared later
    // and so is destroyed first, before the form could delete it as a child.
    TFormNewZetaValue next(form.get(), db);
    next.SetZetaGroup(QStringLiteral("Armaturen"));
    next.show();
    QCoreApplication::processEvents();
    ExpectWhole(next);
    next.grab().save(ArtefactFile(QStringLiteral("FormNewZetaValue.png")));
    next.EditCount()->setFocus();
    next.EditCount()->selectAll();
    // The old count is selected, so the key replaces it and the result is 7 alone. The type must
    // still be the one that came with the group.
    QTest::keyClicks(next.EditCount(), QStringLiteral("7"));
    EXPECT_EQ(next.ZetaCount(), 7);
    EXPECT_EQ(next.ZetaType(), QStringLiteral("Schieber"));
    next.hide();
    form->hide();
}

} // namespace
