/*
 * Drives the formula list window over its public and private lists: filtering, copying, moving,
 * deleting, editing, saving and a change of language. The tests fill the lists directly and then
 * have the grid rebuilt, since the grid is a view that does not follow each change of a list.
 * Actions work on the current formula, so a test selects one first. The editor is modal and is
 * therefore answered from a timer, while questions are answered by fAnswer and collected in
 * fQuestions.
 */
#include "core/document/FFormulaList.h"

#include "core/document/FEditFormula.h"
#include "base/rtl/Translate.h"
#include "core/document/UFQFormula.h"
#include "tests/core/document/FormulaWindowsFixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QScopeGuard>
#include <QTimer>

#include <functional>

namespace {

// Names reads what the grid shows and ListNames what a list holds. The two differ when the filter
// hides a formula or when the other tab is in front.
class FormulaList : public FormulaWindows {
protected:
    // Without Modules the formula counts for every kind of document. With Modules the "all
    // modules" mark must be cleared too, to limit the formula to the kinds named. The list owns
    // the result, and the pointer ends with the formula's deletion from it.
    static TFQFormula* Add(TFQFormulaList* List, const QString& Name, const QString& Text,
                           const QString& Modules = QString()) {
        TFQFormula* formula = List->Add(Name);
        formula->SetFormula(Text);
        if (!Modules.isEmpty()) {
            formula->SetModulesString(Modules);
            formula->SetWantAllModules(false);
        }
        return formula;
    }
    // Row order is display order, so comparisons also check the sorting. Only the tab in front is
    // read.
    static QStringList Names(const TFormFormulaList& Window) {
        QStringList names;
        const QTableWidget* grid = Window.GridFormulas();
        for (int row = 0; row < grid->rowCount(); ++row)
            names << grid->item(row, TFormFormulaList::cColName)->text();
        return names;
    }
    // Reads the list itself, so it also works for the list whose tab is not in front.
    static QStringList ListNames(const TFQFormulaList* List) {
        QStringList names;
        for (int32_t i = 0; i < List->Count(); ++i)
            names << List->Items(i)->Name();
        return names;
    }
    // Runs Edit while the formula editor that it opens is handled by Answer.
    static void WithEditor(const std::function<void()>& Open,
                           const std::function<void(TFormEditFormula&)>& Answer) {
        // Open blocks while the editor is modal, so the answer is queued first and runs in the
        // editor's event loop. It refers to locals of this call, so Open must run that loop before
        // it returns. The assertion leaves only the callback; seen then stays false and the check
        // at the end fails as well.
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* editor = qobject_cast<TFormEditFormula*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            seen = true;
            Answer(*editor);
        });
        Open();
        EXPECT_TRUE(seen);
    }
};

TEST_F(FormulaList, FilterShowsTheFormulasOfTheDocumentsKindAndAnEmptyListDisablesTheActions) {
    TFormulaPump pump;
    TFormFormulaList window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Formeln"));
    EXPECT_TRUE(window.WantFilter());
    EXPECT_TRUE(window.ActionFilter()->isChecked());
    EXPECT_TRUE(window.GridFormulas()->isColumnHidden(TFormFormulaList::cColGUID));
    EXPECT_EQ(window.TabControlMain()->tabText(0), QStringLiteral("Oeffentlich"));
    EXPECT_EQ(window.TabControlMain()->tabText(1), QStringLiteral("Privat"));

    // Added out of order on purpose of the comparison below: "kv 9" comes before "Kv 10" only if
    // case is ignored and 9 and 10 compare as numbers. By characters, "1" would sort before "9".
    Add(window.ListPublic(), QStringLiteral("Kv 10"), QStringLiteral("10"));
    Add(window.ListPublic(), QStringLiteral("Ventil"), QStringLiteral("1"),
        QStringLiteral("TSCM3ControlValves"));
    Add(window.ListPublic(), QStringLiteral("kv 9"), QStringLiteral("9"));
    // Setting the document also rebuilds the grid, as nothing else refreshes it after the three
    // additions.
    window.SetSCM(&pump.document);
    // No formula names the pump's class: only those for all kinds, in natural order.
    EXPECT_EQ(Names(window), (QStringList{"kv 9", "Kv 10"}));
    EXPECT_EQ(window.CurrentFormula()->Name(), QStringLiteral("kv 9"));
    // The action and the property are two ways to the same state. Triggering the action clears
    // WantFilter, and setting the property checks the action again; either way the grid is
    // rebuilt.
    window.ActionFilter()->trigger();
    EXPECT_FALSE(window.WantFilter());
    EXPECT_EQ(Names(window), (QStringList{"kv 9", "Kv 10", "Ventil"}));
    window.SetWantFilter(true);
    EXPECT_TRUE(window.ActionFilter()->isChecked());
    EXPECT_EQ(Names(window).size(), 2);
    EXPECT_TRUE(window.PanelGrid()->isEnabled());
    for (QAction* a : {window.ActionCopyFormula(), window.ActionDeleteFormula(),
                       window.ActionEditFormula(), window.ActionMoveFormula()})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    // The hint names the target of the move, so it depends on the tab in front and is the reverse
    // on the private tab.
    EXPECT_EQ(window.ActionMoveFormula()->toolTip(), QStringLiteral("In die privaten verschieben"));

    // The private tab holds nothing: only the header row.
    window.TabControlMain()->setCurrentIndex(TFormFormulaList::cTabPrivate);
    EXPECT_EQ(window.GridFormulas()->rowCount(), 0);
    EXPECT_EQ(window.CurrentFormula(), nullptr);
    EXPECT_FALSE(window.PanelGrid()->isEnabled());
    for (QAction* a : {window.ActionCopyFormula(), window.ActionDeleteFormula(),
                       window.ActionEditFormula(), window.ActionMoveFormula()})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // A new formula needs no current one, so this action stays enabled where copy, delete, edit
    // and move have nothing to work on.
    EXPECT_TRUE(window.ActionNewFormula()->isEnabled());
    EXPECT_EQ(window.ActionMoveFormula()->toolTip(),
              QStringLiteral("In die oeffentlichen verschieben"));

    // A row whose formula the list no longer holds is no current formula.
    window.TabControlMain()->setCurrentIndex(TFormFormulaList::cTabPublic);
    // The formula is deleted from the list behind the grid's back, with no refresh. The row is
    // still there, so the current formula has to be checked against the list and not taken from
    // the row alone.
    TFQFormula* shown = window.CurrentFormula();
    ASSERT_NE(shown, nullptr);
    window.ListPublic()->Delete(shown, true);
    EXPECT_EQ(window.CurrentFormula(), nullptr);
}

TEST_F(FormulaList, CopyMoveAndDeleteKeepNamesUniqueAndAskFirst) {
    TFormFormulaList window;
    // An empty name is replaced by "Neue Formel". The private list may hold the same name, as
    // names are unique only within one list.
    TFQFormula* first = Add(window.ListPublic(), QString(), QStringLiteral("1"));
    EXPECT_EQ(first->Name(), QStringLiteral("Neue Formel"));
    Add(window.ListPrivate(), QStringLiteral("Neue Formel"), QStringLiteral("2"));
    window.RefreshGrid();
    window.Select(first);
    EXPECT_EQ(window.TabControlMain()->currentIndex(), TFormFormulaList::cTabPublic);

    // The copy is a separate formula with the same text. Its name is taken in the public list, so
    // it gets " [1]", and it becomes the current formula.
    window.ActionCopyFormula()->trigger();
    EXPECT_EQ(Names(window), (QStringList{"Neue Formel", "Neue Formel [1]"}));
    ASSERT_NE(window.CurrentFormula(), nullptr);
    EXPECT_EQ(window.CurrentFormula()->Name(), QStringLiteral("Neue Formel [1]"));
    EXPECT_EQ(window.CurrentFormula()->Formula(), QStringLiteral("1"));
    EXPECT_NE(window.CurrentFormula(), first);

    // Into the private list, where the name is taken: the next free index; the tab stays.
    window.Select(first);
    window.ActionMoveFormula()->trigger();
    EXPECT_EQ(window.TabControlMain()->currentIndex(), TFormFormulaList::cTabPublic);
    EXPECT_EQ(Names(window), (QStringList{"Neue Formel [1]"}));
    // The moved formula was "Neue Formel" and is renamed on arrival, since the private list
    // already has that name. It is the same object in its new list, so the pointer first stays
    // valid and its scope changes along.
    EXPECT_EQ(ListNames(window.ListPrivate()), (QStringList{"Neue Formel", "Neue Formel [1]"}));
    EXPECT_EQ(first->TempScope(), tsPrivateOnly);
    // Selecting a formula shows the tab of its list.
    window.Select(first->GUID());
    EXPECT_EQ(window.TabControlMain()->currentIndex(), TFormFormulaList::cTabPrivate);
    EXPECT_EQ(window.CurrentFormula(), first);

    // "Loeschen" asks; No keeps the formula.
    fAnswer = mrNo;
    window.ActionDeleteFormula()->trigger();
    // Exactly one question so far, which also shows that copying and moving ask nothing.
    EXPECT_EQ(fQuestions, QStringList{QStringLiteral("Formel loeschen?")});
    EXPECT_EQ(window.ListPrivate()->Count(), 2);
    fAnswer = mrYes;
    window.ActionDeleteFormula()->trigger();
    // The formula deleted is the selected one, "Neue Formel [1]", so first must not be used from
    // here on. The remaining row becomes current.
    EXPECT_EQ(ListNames(window.ListPrivate()), (QStringList{"Neue Formel"}));
    EXPECT_NE(window.CurrentFormula(), nullptr);
}

TEST_F(FormulaList, NewFormulaCancelledIsDeletedAndTheEditorsOKIsCopiedBack) {
    TFormulaPump pump;
    TFormFormulaList window;
    window.SetSCM(&pump.document);
    window.SetCalculationFileName(QStringLiteral("/tmp/Pumpe.FPU"));
    TFQFormula* kv = Add(window.ListPublic(), QStringLiteral("Kv"), QStringLiteral("1"));
    Add(window.ListPublic(), QStringLiteral("Zeta"), QStringLiteral("2"));
    // The formulas were added after SetSCM and straight to the list, so the grid has to be rebuilt
    // before a row can be selected.
    window.RefreshGrid();
    window.Select(kv);

    // While the editor is open the new formula already has its default name. Cancelling must leave
    // no trace of it: the list is as before and the selection returns to "Kv".
    WithEditor([&] { window.NewFormula(); },
               [](TFormEditFormula& Editor) {
                   EXPECT_EQ(Editor.EditName()->text(), QStringLiteral("Neue Formel"));
                   Editor.reject();
               });
    EXPECT_EQ(ListNames(window.ListPublic()), (QStringList{"Kv", "Zeta"}));
    EXPECT_EQ(window.CurrentFormula(), kv);

    // The editor gets the document and the file: the result reads the document.
    WithEditor([&] { window.NewFormula(); },
               [](TFormEditFormula& Editor) {
                   EXPECT_EQ(Editor.CalculationFileName(), QStringLiteral("/tmp/Pumpe.FPU"));
                   Editor.EditName()->setText(QStringLiteral("Durchmesser"));
                   Editor.MemoFormula()->setPlainText(QStringLiteral("param('Diameter')"));
                   // The 40.0 is the pump's diameter, read through the document that the list
                   // window passed on. Only the start of the text is compared, as more follows the
                   // number.
                   EXPECT_TRUE(Editor.LabelCalcResult()->text().startsWith(
                       QStringLiteral("Ergebnis: 40.0 - ")));
                   Editor.AcceptFormula();
               });
    // The accepted formula is sorted in by name, ahead of "Kv", and is the current one.
    EXPECT_EQ(Names(window), (QStringList{"Durchmesser", "Kv", "Zeta"}));
    EXPECT_EQ(window.CurrentFormula()->Formula(), QStringLiteral("param('Diameter')"));

    // Edit: a name that is taken becomes unique; cancel changes nothing.
    window.Select(kv);
    // EditFormula returns true only when the editor was accepted. "Zeta" belongs to the other
    // formula, so this one becomes "Zeta [1]" and stays selected under its new name.
    WithEditor([&] { EXPECT_TRUE(window.EditFormula()); },
               [](TFormEditFormula& Editor) {
                   Editor.EditName()->setText(QStringLiteral("Zeta"));
                   Editor.AcceptFormula();
               });
    EXPECT_EQ(kv->Name(), QStringLiteral("Zeta [1]"));
    EXPECT_EQ(window.CurrentFormula(), kv);
    // The text 3 was typed in the editor but not accepted, so it must not reach the formula, which
    // keeps "1".
    WithEditor([&] { EXPECT_FALSE(window.EditFormula()); },
               [](TFormEditFormula& Editor) {
                   Editor.MemoFormula()->setPlainText(QStringLiteral("3"));
                   Editor.reject();
               });
    EXPECT_EQ(kv->Formula(), QStringLiteral("1"));
}

TEST_F(FormulaList, TheWindowNeverSavesByItselfSaveListWritesBothFiles) {
    {
        // The inner block destroys the window with unsaved formulas in both lists. Neither file
        // may appear from that.
        TFormFormulaList window;
        Add(window.ListPublic(), QStringLiteral("Oeffentlich"), QStringLiteral("1"));
        Add(window.ListPrivate(), QStringLiteral("Privat"), QStringLiteral("2"));
        window.RefreshGrid();
    }
    EXPECT_FALSE(QFile::exists(PublicFile()));
    EXPECT_FALSE(QFile::exists(PrivateFile()));
    {
        TFormFormulaList window;
        // A new window starts empty, so the formulas of the first one were not kept anywhere else
        // either.
        EXPECT_EQ(window.ListPublic()->Count(), 0);
        Add(window.ListPublic(), QStringLiteral("Oeffentlich"), QStringLiteral("1"));
        Add(window.ListPrivate(), QStringLiteral("Privat"), QStringLiteral("2"));
        window.SaveList();
    }
    EXPECT_TRUE(QFile::exists(PublicFile()));
    EXPECT_TRUE(QFile::exists(PrivateFile()));
    // A third window loads both files when constructed, and each formula comes back in the list it
    // was saved from.
    TFormFormulaList window;
    EXPECT_EQ(ListNames(window.ListPublic()), QStringList{QStringLiteral("Oeffentlich")});
    EXPECT_EQ(ListNames(window.ListPrivate()), QStringList{QStringLiteral("Privat")});
    // Covers all three windows: closing with unsaved formulas did not ask either.
    EXPECT_EQ(fQuestions, QStringList());
}

} // namespace

namespace {

TEST_F(FormulaList, ALanguageChangeSetsEveryCaptionAgain) {
    // Both windows are built before the translator is set, so their first captions have no
    // brackets. A bracket found later proves that the caption was set again and went through the
    // translator.
    TFormFormulaList window;
    TFormEditFormula editor;
    Rtl::SetTranslator([](const QString& Text) { return QStringLiteral("[%1]").arg(Text); });
    // The translator is global, so it is taken back when the test ends, whichever way it is left,
    // and does not reach the tests that follow.
    const auto restore = qScopeGuard([] { Rtl::SetTranslator({}); });
    QEvent change(QEvent::LanguageChange);
    // The event is delivered synchronously to each window, so one event on the stack serves both
    // and the captions can be read right after.
    QApplication::sendEvent(&window, &change);
    QApplication::sendEvent(&editor, &change);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("[Formeln]"));
    EXPECT_EQ(window.ActionNewFormula()->text(), QStringLiteral("[Neu]"));
    EXPECT_EQ(window.ActionOpenDBPath()->text(), QStringLiteral("[Dateipfad oeffnen]"));
    EXPECT_EQ(window.TabControlMain()->tabText(1), QStringLiteral("[Privat]"));
    // This hint also depends on the tab in front. The public one is shown, so the renewed text
    // must still name the private list.
    EXPECT_EQ(window.ActionMoveFormula()->toolTip(),
              QStringLiteral("[In die privaten verschieben]"));
    EXPECT_EQ(editor.ActionToggleParamList()->text(),
              QStringLiteral("[Parameterliste aus- / einblenden]"));
    EXPECT_EQ(editor.ActionOpen()->text(), QStringLiteral("[Datei oeffnen]"));
    EXPECT_EQ(editor.CheckComboBoxModules()->itemText(0), QStringLiteral("[Alle Module]"));
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("[Formel bearbeiten]"));
}

} // namespace
