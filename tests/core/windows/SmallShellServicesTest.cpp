/*
 * Exercises the name dialog, the list of document classes, the factory for module information tabs
 * and the table of diagnostic counters. The name dialog runs modally, so each of its tests first
 * queues an answer with AnswerNameDialog and then calls Execute, in whose event loop the queued
 * typing and click take place. The class list tests use one constant class record and recognise it
 * by its address. The tab factory is registered for the whole process, so its test takes the
 * registration back before it ends.
 */
#include "core/windows/Count.h"
#include "core/windows/FFluvon.h"
#include "core/windows/FNameDialog.h"
#include "core/windows/NameDialog.h"
#include "core/windows/UModuleInfoTabFactory.h"
#include "core/windows/UModuleList.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "tests/core/controls/CalcControlsTestDocument.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Sends key presses straight to the widget, so neither focus nor an active window is needed. The
// key code is 0 because a line edit inserts the event's text; each character still passes the
// edit's own filter and length limit.
void TypeInto(QWidget* Edit, const QString& Text) {
    for (QChar c : Text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(Edit, &press);
    }
}

// Types into the name dialog once it is shown, then presses the button.
void AnswerNameDialog(const QString& Typed, bool PressOK, bool SelectAllFirst = false) {
    // Must be queued before Execute, which blocks until the dialog closes; the zero timer fires
    // inside that inner loop. The captures are copies because this function has returned by then.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<TFormNameDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (SelectAllFirst)
            dialog->EditName->selectAll();
        else
            dialog->EditName->end(false);
        // With the cursor at the end the typed text is appended, so " 2" turns "Ventil" into
        // "Ventil 2"; with everything selected it replaces the old text.
        TypeInto(dialog->EditName, Typed);
        (PressOK ? dialog->ButtonOK : dialog->ButtonCancel)->click();
    });
}

const TClassInfo cControlsDocumentInfo{QStringLiteral("TControlsDocument"), nullptr,
                                       [](QObject* owner) { return new TControlsDocument(owner); }};

} // namespace

TEST(NameDialog, CancelledAfterTypingReturnsFalseButKeepsTheText) {
    TNameDialog names;
    names.SetIdent(QStringLiteral("Ventil"));
    AnswerNameDialog(QStringLiteral(" 2"), false);
    EXPECT_FALSE(names.Execute());
    EXPECT_EQ(names.Ident(), QStringLiteral("Ventil 2"));

    // Starts from the text kept after the cancelled round: "Ventil 2" and "3" make "Ventil 23".
    // Only the return value tells the two buttons apart.
    AnswerNameDialog(QStringLiteral("3"), true);
    EXPECT_TRUE(names.Execute());
    EXPECT_EQ(names.Ident(), QStringLiteral("Ventil 23"));
}

TEST(NameDialog, FiltersNotAllowedCharactersAndKeepsMaxLength) {
    TNameDialog names;
    EXPECT_EQ(names.NotAllowed(), QStringLiteral("<>:\"/\\|?*"));
    // Refused characters drop out singly and the letters around them still arrive.
    AnswerNameDialog(QStringLiteral("a<b>c:d/e*f?"), true);
    EXPECT_TRUE(names.Execute());
    EXPECT_EQ(names.Ident(), QStringLiteral("abcdef"));

    names.SetIdent(QStringLiteral("abc"));
    names.SetMaxLength(4);
    // "abc" leaves room for one more character under the limit of 4, so "x" lands and "y" and "z"
    // are lost.
    AnswerNameDialog(QStringLiteral("xyz"), true);
    names.Execute();
    EXPECT_EQ(names.Ident(), QStringLiteral("abcx"));
    // Typing over a selection is allowed at the limit.
    AnswerNameDialog(QStringLiteral("q"), true, true);
    names.Execute();
    EXPECT_EQ(names.Ident(), QStringLiteral("q"));

    names.SetIdent(QString());
    AnswerNameDialog(QString(), true);
    EXPECT_FALSE(names.Execute()) << "an empty name is no answer";
}

TEST(ModuleList, ListsAClassOnceAndFindsItsNameIgnoringCase) {
    TFQModules modules;
    modules.Add(&cControlsDocumentInfo);
    modules.Add(&cControlsDocumentInfo);
    ASSERT_EQ(modules.GetCount(), 1);
    EXPECT_EQ(modules.GetModuleNames(0), QStringLiteral("Steuerelemente"));
    EXPECT_EQ(modules.SCMOfName(QStringLiteral("STEUERelemente")), &cControlsDocumentInfo);
    EXPECT_EQ(modules.SCMOfName(QStringLiteral("Anderes")), nullptr);
    // Reading outside the list gives null or an empty string, and writing to index 5 or deleting
    // null changes nothing, so the count stays 1.
    EXPECT_EQ(modules.GetItems(1), nullptr);
    EXPECT_EQ(modules.GetModuleNames(-1), QString());
    modules.SetItems(5, nullptr);
    modules.Del(nullptr);
    EXPECT_EQ(modules.GetCount(), 1);
    modules.Del(&cControlsDocumentInfo);
    EXPECT_EQ(modules.IndexOf(&cControlsDocumentInfo), -1);
}

TEST(ModuleList, AClassIsAskedItsNameOnlyWhenTheNameIsWanted) {
    // A library lists its document while it loads, before any document may
    // be made: listing makes none.
    static int made = 0;
    static const TClassInfo counted{
        QStringLiteral("TCountedDocument"), nullptr, [](QObject* Owner) -> QObject* {
            ++made;
            return cControlsDocumentInfo.Create(Owner);
        }};
    // Statics outlive the test body, so a repeated run in the same process has to start counting
    // from zero again.
    made = 0;
    TFQModules modules;
    modules.Add(&counted);
    EXPECT_EQ(made, 0);
    // The first search by name has to make one document to learn its caption. The later
    // GetModuleNames uses the remembered one, so the counter stops at 1.
    EXPECT_EQ(modules.SCMOfName(QStringLiteral("steuerelemente")), &counted);
    EXPECT_EQ(modules.GetModuleNames(0), QStringLiteral("Steuerelemente"));
    EXPECT_EQ(made, 1);
}

TEST(ModuleInfoTabFactory, NoneUntilRegisteredAndBaseCountsNoPages) {
    EXPECT_FALSE(UModuleInfoTabFactory::ModuleInfoTabFactoryClass());
    TFormFluvonMain window;
    UModuleInfoTabFactory::RegisterModuleInfoTabFactory(
        [](TFormFluvonMain* Form) { return new TModuleInfoTabFactory(Form); });
    // Declared after the window and therefore destroyed before the form it points to.
    std::unique_ptr<TModuleInfoTabFactory> factory(
        UModuleInfoTabFactory::ModuleInfoTabFactoryClass()(&window));
    // Takes the registration back, or the first check would fail when the test is repeated. The
    // factory already made keeps working.
    UModuleInfoTabFactory::RegisterModuleInfoTabFactory({});
    EXPECT_EQ(factory->ModuleForm(), &window);
    EXPECT_EQ(factory->GetPageCount(), 0);
    EXPECT_EQ(factory->GetTabCount(), 0);
    EXPECT_EQ(factory->GetTabs(0), nullptr);
}

// Valid indexes run from 0 to 1000 in both tables, and a name belongs to the counter with the same
// index.
TEST(DiagnosticCounters, ThousandAndOneCountersWithTheFirstFiveNamed) {
    EXPECT_EQ(Count::gc.size(), 1001u);
    EXPECT_EQ(Count::gcn.size(), 1001u);
    EXPECT_EQ(Count::gcn[0], QStringLiteral("CalcNumContainer.Create"));
    EXPECT_EQ(Count::gcn[1], QStringLiteral("TInfoIcon.Resize"));
    EXPECT_EQ(Count::gcn[2], QStringLiteral("CalcNumEdit.CreateWnd"));
    EXPECT_EQ(Count::gcn[3], QStringLiteral("CalcNumEdit.UpdateData"));
    EXPECT_EQ(Count::gcn[4], QStringLiteral("TInfoIcon.Create"));
    EXPECT_TRUE(Count::gcn[5].isEmpty());
}
