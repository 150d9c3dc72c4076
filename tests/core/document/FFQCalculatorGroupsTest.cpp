// The program's calculator: memory groups from the pages of a module
// window, chosen in the group dialog, and the value it hands back to the
// numeric edit that opened it.
#include "core/document/FFQCalculator.h"

#include "tests/base/settings/SettingsTestFolders.h"
#include "tests/XvfbDisplay.h"
#include "tests/core/document/CalculatorTestWindows.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/FormatSettings.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/windows/FFluvon.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FFQCalculatorGroupsTest {

namespace {

// One "caption=value" text per top-level row, in the order of the list. The value is the text as
// displayed, so 2.5 compares as "p1=2.5" only under the invariant format settings that the fixture
// sets.
QStringList Shown(const TFormCalculator& Calculator) {
    QStringList shown;
    const QTreeWidget* list = Calculator.ListViewMem();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        shown << list->topLevelItem(i)->text(0) + u'=' + list->topLevelItem(i)->text(1);
    return shown;
}

// The texts in row order, so a comparison checks the order of the entries as well as their
// presence.
QStringList Texts(const QListWidget* List) {
    QStringList texts;
    for (int i = 0; i < List->count(); ++i)
        texts << List->item(i)->text();
    return texts;
}

// Makes the row both current and selected, since a list widget keeps these as two separate states.
// Row must exist: item() gives null for a row out of range and is dereferenced here.
void Choose(QListWidget* List, int Row) {
    List->setCurrentRow(Row);
    List->item(Row)->setSelected(true);
}

// The calculator starts with one own value in group 0, "eigen", and knows no window yet. Each test
// hands it a window through SetMainForm, chooses pages in the group dialog and calls
// ApplyChosenGroups before it reads the memory list.
class CalculatorGroups : public ::testing::Test {
protected:
    void SetUp() override {
        Rtl::FormatSettings() = TFormatSettings::Invariant();
        calculator = new TFormFQCalculator;
        calculator->NewMem(QStringLiteral("eigen"), 0, 1.5L);
        window = std::make_unique<TPagesWindow>();
        TControlsMainModule* main = window->Binding.Main();
        // Only the pressure gets a value. The date stays without one and is expected as "<n.a.>"
        // in the list.
        main->Pressure()->SetValuesParallel(2.5L, isUser, 0, false);
        // A short hint with a blank, and equal to the pressure's once valid.
        main->Date()->SetShortCaption(QStringLiteral("p 1"));
    }
    void TearDown() override {
        // The calculator goes before the window it may still refer to. Deletions that are still
        // posted are then delivered while the settings folders exist, as those are members and
        // outlive TearDown.
        delete calculator.data();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Rtl::FormatSettings() = saved;
    }

    // Initialised when the fixture is constructed, thus before SetUp puts the invariant settings
    // in place. TearDown can so give the next test what this one found.
    TFormatSettings saved = Rtl::FormatSettings();
    TSettingsTestFolders folders;
    QPointer<TFormFQCalculator> calculator;
    std::unique_ptr<TPagesWindow> window;
};

} // namespace

TEST_F(CalculatorGroups, WithoutAMainWindowOnlyTheOwnValuesAndNoPages) {
    EXPECT_EQ(calculator->windowTitle(), QStringLiteral("Fluvon Taschenrechner"));
    EXPECT_EQ(calculator->parentWidget(), nullptr) << "independent of the opening window";
    EXPECT_EQ(calculator->GetPageList(), nullptr);
    // The dialog is available without a window too: it offers no pages, but the "Standard" group
    // of the own values is already chosen.
    TFormGroupSelect* dialog = calculator->FormGroupSelect();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Speicher-Gruppen auswaehlen"));
    EXPECT_EQ(dialog->ListBoxSections()->count(), 0);
    EXPECT_EQ(Texts(dialog->ListBoxSelection()), QStringList{"Standard"});
    EXPECT_TRUE(dialog->CheckBoxStandard()->isChecked());
    calculator->ApplyChosenGroups();
    EXPECT_EQ(Shown(*calculator), QStringList{"eigen=1.5"});
    EXPECT_EQ(calculator->ButtonGroups()->text(), QStringLiteral("Auswahl"));
}

TEST_F(CalculatorGroups, ChosenPagesListTheirParametersUnderValidNames) {
    calculator->SetMainForm(window.get());
    TFormGroupSelect* dialog = calculator->FormGroupSelect();
    // The tab captions of the window become the sections at once, while the memory list stays as
    // it is until a page is chosen and applied.
    EXPECT_EQ(Texts(dialog->ListBoxSections()), (QStringList{"Eingabe", "Optionen"}));
    EXPECT_EQ(Shown(*calculator), QStringList{"eigen=1.5"}) << "no page chosen yet";

    Choose(dialog->ListBoxSections(), 0);
    dialog->AddSelected();
    dialog->AddSelected();
    EXPECT_EQ(Texts(dialog->ListBoxSelection()), (QStringList{"Standard", "Eingabe"}))
        << "a page is chosen once";
    // Entry 0 is "Standard" and entry 1 the page "Eingabe" with group id 1. The value p10 reports
    // the same id below, which ties a parameter to the page it came from.
    ASSERT_EQ(dialog->GetGroupIdCount(), 2);
    EXPECT_EQ(dialog->GetGroupId(1), 1);
    calculator->ApplyChosenGroups();
    // "p 1" loses its blank and, taken by the pressure, gets "0".
    EXPECT_EQ(Shown(*calculator), (QStringList{"eigen=1.5", "p1=2.5", "p10=<n.a.>"}));
    EXPECT_EQ(calculator->MemGroupIdByIndex(calculator->MemIndex(QStringLiteral("p10"))), 1);
    calculator->ShowMemoryPanel(true);
    calculator->show();
    EXPECT_TRUE(calculator->grab().save(QDir(XvfbDisplay::ArtefactFolder())
                                            .absoluteFilePath(QStringLiteral(
                                                "calculator-memory-groups-offscreen.png"))));

    // The switch page has no parameter.
    Choose(dialog->ListBoxSections(), 1);
    // The chosen list is now "Standard", "Eingabe", "Optionen". The count stays at 3 (eigen, p1,
    // p10), so a page without parameters adds nothing and the earlier page is not listed twice.
    dialog->AddSelected();
    calculator->ApplyChosenGroups();
    EXPECT_EQ(calculator->MemCount(), 3);

    // Without "Standard" the own values are kept but not shown.
    Choose(dialog->ListBoxSelection(), 0);
    // The key event is sent straight to the list, so the test needs neither the focus nor a shown
    // dialog.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(dialog->ListBoxSelection(), &del);
    EXPECT_FALSE(dialog->CheckBoxStandard()->isChecked());
    EXPECT_EQ(dialog->ListBoxSelection()->currentRow(), 0) << "the entry now at its place";
    calculator->ApplyChosenGroups();
    EXPECT_EQ(Shown(*calculator), (QStringList{"p1=2.5", "p10=<n.a.>"}));
    // Removing the group only hides its values: "eigen" is gone from the list but is still found
    // by its caption.
    EXPECT_EQ(calculator->MemValueByCaption(QStringLiteral("eigen")), 1.5L);
    // Checking the box appends "Standard" at the end of the chosen groups, yet the memory list
    // below shows "eigen" first again. The order of choosing does not set the order of the values.
    dialog->CheckBoxStandard()->setChecked(true);
    EXPECT_EQ(Texts(dialog->ListBoxSelection()), (QStringList{"Eingabe", "Optionen", "Standard"}));
    calculator->ApplyChosenGroups();
    EXPECT_EQ(Shown(*calculator), (QStringList{"eigen=1.5", "p1=2.5", "p10=<n.a.>"}));
    dialog->CheckBoxStandard()->setChecked(false);
    EXPECT_EQ(Texts(dialog->ListBoxSelection()), (QStringList{"Eingabe", "Optionen"}));
}

TEST_F(CalculatorGroups, AnotherWindowReplacesTheValuesAndAGoneWindowTakesThemAlong) {
    calculator->SetMainForm(window.get());
    TFormGroupSelect* dialog = calculator->FormGroupSelect();
    Choose(dialog->ListBoxSections(), 0);
    dialog->AddSelected();
    calculator->ApplyChosenGroups();
    ASSERT_EQ(calculator->MemCount(), 3);

    // The second window keeps the date's own hint, so no name collides here and the list shows
    // "Datum" instead of "p10".
    auto other = std::make_unique<TPagesWindow>();
    other->Tabs->setTabText(0, QStringLiteral("Daten"));
    other->Binding.Main()->Pressure()->SetValuesParallel(7.0L, isUser, 0, false);
    // No ApplyChosenGroups follows: changing the window alone reads the values anew. The page
    // chosen as "Eingabe" stays chosen although its caption is now "Daten", so the choice does not
    // hang on the caption.
    calculator->SetMainForm(other.get());
    EXPECT_EQ(Shown(*calculator), (QStringList{"eigen=1.5", "p1=7", "Datum=<n.a.>"}));
    EXPECT_EQ(Texts(dialog->ListBoxSelection()), (QStringList{"Standard", "Daten"}))
        << "the chosen page takes the new window's caption";
    EXPECT_EQ(dialog->ListBoxSections()->item(0)->text(), QStringLiteral("Daten"));

    // The window is destroyed without telling the calculator first. It has to drop the window, its
    // pages and their values by itself and keep the own value; setting no window afterwards
    // changes nothing more.
    other.reset();
    EXPECT_EQ(calculator->MainForm(), nullptr);
    EXPECT_EQ(Shown(*calculator), QStringList{"eigen=1.5"});
    EXPECT_EQ(dialog->ListBoxSections()->count(), 0);
    calculator->SetMainForm(nullptr);
    EXPECT_EQ(calculator->MemCount(), 1);
}

TEST(CalculatorInstance, OneInstanceUntilItsWindowCloses) {
    TSettingsTestFolders folders;
    QPointer<TFormFQCalculator> first = FFQCalculator::FormFQCalculator();
    EXPECT_EQ(FFQCalculator::FormFQCalculator(), first.data());
    first->close();
    // Closing only posts the deletion, and no event loop runs here to carry it out. Once it is
    // delivered the guarded pointer reads null, and the next call has to build a new calculator.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    QPointer<TFormFQCalculator> second = FFQCalculator::FormFQCalculator();
    EXPECT_NE(second.data(), nullptr);
    delete second.data();
}

namespace {

// The numeric edit of the pressure on a plain form; the calculator it
// opens is answered once it runs.
class CalculatorFromEdit : public ::testing::Test {
protected:
    void SetUp() override {
        Rtl::FormatSettings() = TFormatSettings::Invariant();
        Edit = new TCalcNumEdit(&form);
        Edit->resize(200, 24);
        // The source and the item name together link the edit to the pressure. The value set
        // afterwards reaches the edit through this link, as the tests expect 2.5 in it.
        Edit->SetCalcSource(&binding.source);
        ItemControls::SetItemOfControl(Edit, QStringLiteral("Pressure"));
        binding.Main()->Pressure()->SetValuesParallel(2.5L, isUser, 0, false);
        form.resize(300, 100);
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Rtl::FormatSettings() = saved;
    }
    // Runs the calculator from the edit; while it runs it notes what it was
    // given and closes with OK after taking Result.
    void Run(Extended Result) {
        // The timer is set before the calculator opens, because ShowCalculator returns only after
        // it has closed. The callback runs in the calculator's event loop, where FormFQCalculator
        // returns the instance that is open.
        QTimer::singleShot(0, [this, Result] {
            TFormFQCalculator* calculator = FFQCalculator::FormFQCalculator();
            Given = calculator->GetValue();
            Modal = calculator->isModal();
            ApplyShown = calculator->GetWantApplyButton();
            calculator->SetValue(Result);
            calculator->ButtonApply()->click();
        });
        Edit->ShowCalculator();
        // Delivers the deletion of the closed calculator, so that it is gone before the test goes
        // on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TFormatSettings saved = Rtl::FormatSettings();
    TSettingsTestFolders folders;
    TControlsTestBinding binding;
    // Declared after the binding and so destroyed before it: the form deletes the edit, its child,
    // while the source the edit points to still exists.
    QWidget form;
    TCalcNumEdit* Edit = nullptr;
    Extended Given = 0;
    bool Modal = false;
    bool ApplyShown = false;
};

} // namespace

TEST_F(CalculatorFromEdit, AWritableEditTakesTheResultThroughItsFieldLink) {
    Run(42);
    EXPECT_EQ(Given, 2.5L) << "the number the edit shows";
    EXPECT_TRUE(Modal);
    EXPECT_TRUE(ApplyShown);
    // The result passes two stages. OK puts 42 into the edit while the parameter keeps 2.5, and
    // UpdateData then writes 42 to the parameter.
    EXPECT_EQ(Edit->Value(), 42.0L);
    EXPECT_EQ(binding.Main()->Pressure()->GetValue(), 2.5L) << "entered, not yet posted";
    Edit->UpdateData();
    EXPECT_EQ(binding.Main()->Pressure()->GetValue(), 42.0L);
}

TEST_F(CalculatorFromEdit, AReadOnlyEditTakesNothingEvenWithOK) {
    // The calculator still opens on a read-only edit and receives 2.5, but the 42 confirmed with
    // OK is dropped. UpdateData then has nothing new to write, and the parameter keeps 2.5 as
    // well.
    Edit->SetUserReadOnly(true);
    ASSERT_TRUE(Edit->isReadOnly());
    Run(42);
    EXPECT_EQ(Given, 2.5L);
    EXPECT_EQ(Edit->Value(), 2.5L);
    Edit->UpdateData();
    EXPECT_EQ(binding.Main()->Pressure()->GetValue(), 2.5L);
}

} // namespace FFQCalculatorGroupsTest
