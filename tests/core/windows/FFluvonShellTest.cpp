/*
 * Drives the shell commands of the module's main window through their actions and checks the state
 * they leave behind. A derived test window overrides virtual methods of the real one with counters
 * and switches, so a test can trigger a command and read what was reached without a modal dialog
 * opening. The file panel goes away through Qt's deferred deletion, so tests deliver those events
 * by hand before they look at the result. The dictionary, the hooks and the bridge's module data
 * outlive a single window, so the code that sets them also resets them.
 */
#include "core/windows/FFluvon.h"

#include "tests/core/controls/CalcControlsTestDocument.h"

#include "base/forms/DMGui.h"
#include "base/forms/YRKComCtrls.h"
#include "base/hostedservice/Fluvon.VirtualUI.JSRO.h"
#include "base/rtl/Translate.h"
#include "core/framework/CalcMessager.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/windows/FFileWindow.h"
#include "core/windows/FMainOptions.h"
#include "core/windows/Fluvon.VirtualUI.JSROCalculation.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

class TShellDocument : public TControlsDocument {
    Q_OBJECT

public:
    explicit TShellDocument(QObject* AOwner = nullptr) : TControlsDocument(AOwner) {}
    // Names TSuperCalcModule explicitly, so a call records a real history step whatever the class
    // in between does; the undo test depends on that.
    void AddToHistory() override { TSuperCalcModule::AddToHistory(); }
};

// A module window over the test document that records what the shell
// commands reach.
class TShellWindow : public TFormFluvonMain {
    Q_OBJECT

public:
    // The document must be set before FormCreate runs. Calls to virtual methods from here already
    // reach this class's overrides, but not those of a class derived from it. The calculation
    // count is zeroed last, so that calculations during set-up are not counted.
    TShellWindow() {
        Document = new TShellDocument(this);
        SetSuperCalcModule(Document);
        FormCreate();
        Document->Storno();
        Document->SetActive(true);
        Document->InitHistory();
        Document->Main()->Calculations = 0;
    }

    // Does not call the base, so no calculation is created. It notes whether the panel pointer was
    // already null at the moment the command ran.
    void NewBlankCalculation() override {
        ++NewBlanks;
        PanelGoneAtCommand = FileWindow() == nullptr;
    }
    // The pointer is kept only to show that the window asked; tests compare it with null and must
    // not dereference it, as the dialog may be gone once the command returns.
    bool DoBeforeShowOptionsDialog(TFormMainOptions* Dialog) override {
        OptionsDialog = Dialog;
        return AllowOptions;
    }
    // Answers as if the user had cancelled, without entering a modal loop that would block the
    // test.
    int ExecuteOptionsDialog(TFormMainOptions&) override {
        ++OptionsShown;
        return QDialog::Rejected;
    }
    // Counts the pass and still runs the base, because the language test checks the texts the real
    // refresh sets.
    void DoAfterLanguageChanged() override {
        ++LanguageRefreshes;
        TFormFluvonMain::DoAfterLanguageChanged();
    }
    bool IsWebMode() const override { return Web; }
    QAction* Action(const char* Name) const { return FrameAction(QString::fromLatin1(Name)); }

    TShellDocument* Document = nullptr;
    int NewBlanks = 0;
    bool PanelGoneAtCommand = false;
    bool AllowOptions = true;
    TFormMainOptions* OptionsDialog = nullptr;
    int OptionsShown = 0;
    int LanguageRefreshes = 0;
    // Read at each IsWebMode call, so a test can switch one window from desktop to web halfway
    // through.
    bool Web = false;
};

// Objects released with deleteLater are destroyed only when an event loop delivers the event, and
// these tests run none. The null receiver delivers the pending deletions of all objects.
void ProcessReleases() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(TFormFluvonMainShell, CtrlShiftDOpensAndClosesTheFilePanel) {
    TShellWindow window;
    QAction* menu = window.Action("ActionApplicationMenu");
    QAction* close = window.Action("ActionCloseFileWindow");
    ASSERT_TRUE(menu && close);
    EXPECT_EQ(menu->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+D")));
    EXPECT_FALSE(close->isVisible());

    menu->trigger();
    ASSERT_NE(window.FileWindow(), nullptr);
    EXPECT_TRUE(menu->isChecked());
    EXPECT_TRUE(close->isVisible());
    EXPECT_EQ(window.FileWindow()->parentWidget(), &window);
    EXPECT_EQ(window.FileWindow()->width(), window.width());

    menu->trigger();
    ProcessReleases();
    EXPECT_EQ(window.FileWindow(), nullptr);
    EXPECT_FALSE(menu->isChecked());
    EXPECT_FALSE(close->isVisible());
    // Closing the panel without choosing anything must not run a command.
    EXPECT_EQ(window.NewBlanks, 0);

    // The close command ends it the same way.
    menu->trigger();
    close->trigger();
    ProcessReleases();
    EXPECT_EQ(window.FileWindow(), nullptr);
    EXPECT_FALSE(menu->isChecked());
    EXPECT_FALSE(close->isVisible());
}

TEST(TFormFluvonMainShell, ABarCommandOrClosingTheWindowEndsThePanel) {
    auto* window = new TShellWindow;
    window->Action("ActionApplicationMenu")->trigger();
    ASSERT_NE(window->FileWindow(), nullptr);
    // Emitting the bar's signal by hand does not trigger ActionUndo, so only the bar's effect on
    // the panel is tested and no undo runs.
    emit window->Bar(QStringLiteral("Standard"))->actionTriggered(window->ActionUndo);
    ProcessReleases();
    EXPECT_EQ(window->FileWindow(), nullptr);
    EXPECT_FALSE(window->Action("ActionApplicationMenu")->isChecked());

    // A window destroyed with its panel open runs no command of the panel.
    window->Action("ActionApplicationMenu")->trigger();
    // The choice is only noted here; it would run when the panel is released. Deleting the window
    // before the releases are processed must therefore drop it.
    window->FileWindow()->Choose(fwaFileNew);
    EXPECT_EQ(window->NewBlanks, 0);
    // The panel is a child of the window and dies with it. The counter can no longer be read, so
    // the flush that follows only has to finish without reaching the deleted window.
    delete window;
    ProcessReleases();
}

TEST(TFormFluvonMainShell, AChosenCommandRunsOnceAfterThePanelHasGone) {
    TShellWindow window;
    window.Action("ActionApplicationMenu")->trigger();
    TFormFileWindow* panel = window.FileWindow();
    ASSERT_NE(panel, nullptr);
    emit panel->ListTemplates->itemClicked(
        TFormFileWindow::ItemByName(panel->ListTemplates, QStringLiteral("Leere Berechnung")));
    // A second choice while the panel is closing must not replace the first. If it did, NewBlanks
    // would stay 0 after the release instead of going to 1.
    panel->Choose(fwaFileOpen);
    EXPECT_EQ(window.NewBlanks, 0);
    ProcessReleases();
    EXPECT_EQ(window.NewBlanks, 1);
    EXPECT_TRUE(window.PanelGoneAtCommand);
    EXPECT_FALSE(window.Action("ActionApplicationMenu")->isChecked());
    EXPECT_FALSE(window.Action("ActionCloseFileWindow")->isVisible());
}

TEST(TFormFluvonMainShell, ARefusedOptionsDialogIsNeverShown) {
    TShellWindow window;
    window.AllowOptions = false;
    window.Action("ActionProgramOptions")->trigger();
    EXPECT_NE(window.OptionsDialog, nullptr);
    EXPECT_EQ(window.OptionsShown, 0);
    EXPECT_EQ(window.LanguageRefreshes, 0) << "nothing taken over, nothing refreshed";
    // The refusal must leave the command usable, as the next trigger needs it.
    EXPECT_TRUE(window.Action("ActionProgramOptions")->isEnabled());

    // Cancelled: shown, nothing taken over.
    window.AllowOptions = true;
    window.Action("ActionProgramOptions")->trigger();
    EXPECT_EQ(window.OptionsShown, 1);
    EXPECT_EQ(window.LanguageRefreshes, 0);
    EXPECT_EQ(window.Action("ActionProgramOptions")->shortcut(), QKeySequence(Qt::Key_F7));
}

// The process's dictionary on a German and an English column.
class ShellLanguageTest : public ::testing::Test {
protected:
    // Writes a tab-separated dictionary whose TEXT lines hold the German source word, then its
    // English translation. SetLanguage(0) picks that English column, while cNoLanguage leaves the
    // source words. An assertion that fails here skips the test body, but TearDown still runs.
    void SetUp() override {
        const QString file = fDir.filePath(QStringLiteral("Fluvon.MLD"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(
            "FLUVON-MLD\t1\nLANG\ten\tEnglish\tEnglish\n"
            "TEXT\tRueckgaengig\tUndo\nTEXT\tKennung\tIdentifier\nTEXT\tSteuerelemente\tControls\n"
            "TEXT\tExtras\tTools\nTEXT\tDatei\tFile\n");
        // Closing flushes the buffered text to disk, so it must come before the dictionary opens
        // the file.
        out.close();
        YRKComCtrls::YRKDictionary()->SetFileName(file);
        YRKComCtrls::YRKDictionary()->Open();
        YRKComCtrls::YRKDictionary()->SetLanguage(tYRKDictionary::cNoLanguage);
    }
    void TearDown() override {
        FFluvon::SetLanguageCommandHook(nullptr);
        YRKComCtrls::YRKDictionary()->Close();
        YRKComCtrls::YRKDictionary()->SetFileName(QString());
        Rtl::SetTranslator(nullptr);
    }
    // Destroyed with the fixture, after TearDown has closed the dictionary, so the file is not
    // removed while in use.
    QTemporaryDir fDir;
};

TEST_F(ShellLanguageTest, AfterALanguageChangeTheWindowSpeaksTheNewLanguage) {
    TShellWindow window;
    int asked = 0;
    // Stands in for the user's choice: it switches the language itself and returns true to report
    // a change, which starts the refresh.
    FFluvon::SetLanguageCommandHook([&](QWidget* Window) {
        ++asked;
        EXPECT_EQ(Window, &window);
        YRKComCtrls::YRKDictionary()->SetLanguage(0);
        return true;
    });
    // Zeroed again so that a count above 0 below can only come from the language command.
    window.Document->Main()->Calculations = 0;
    QAction* language = window.Action("ActionLanguage");
    EXPECT_EQ(language->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    language->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(window.ActionUndo->text(), QStringLiteral("Undo"));
    EXPECT_EQ(window.Action("ActionApplicationMenu")->text(), QStringLiteral("File"));
    EXPECT_EQ(window.Bar(QStringLiteral("Kennung"))->windowTitle(), QStringLiteral("Identifier"));
    EXPECT_EQ(window.Bar(QStringLiteral("Extras"))->windowTitle(), QStringLiteral("Tools"));
    EXPECT_EQ(window.GetModuleName(), QStringLiteral("Controls"));
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("Controls")))
        << window.windowTitle().toStdString();
    EXPECT_GT(window.Document->Main()->Calculations, 0) << "the document was recalculated";
    EXPECT_GE(window.LanguageRefreshes, 1);
    EXPECT_EQ(language->property("ImageIndex").toInt(),
              DMGui::DataModuleGUI()->ImageCollectionTB().IndexOf(QStringLiteral("en")));
    EXPECT_TRUE(language->isEnabled());

    // Back to German: the originals come back, not translations of translations.
    FFluvon::SetLanguageCommandHook([](QWidget*) {
        YRKComCtrls::YRKDictionary()->SetLanguage(tYRKDictionary::cNoLanguage);
        return true;
    });
    language->trigger();
    // The dictionary is keyed by the German words, so "Undo" could not be looked up to get back;
    // the text has to come from the kept source word.
    EXPECT_EQ(window.ActionUndo->text(), QStringLiteral("Rueckgaengig"));
    EXPECT_EQ(window.Bar(QStringLiteral("Kennung"))->windowTitle(), QStringLiteral("Kennung"));

    // No change reported: no pass.
    const int refreshes = window.LanguageRefreshes;
    FFluvon::SetLanguageCommandHook([](QWidget*) { return false; });
    language->trigger();
    EXPECT_EQ(window.LanguageRefreshes, refreshes);
}

TEST(TFormFluvonMainShell, UndoIsDisabledAfterTheLastChangeWasUndone) {
    TShellWindow window;
    TInputParameter* pressure = window.Document->Main()->Pressure();
    const long double before = pressure->GetValue();
    pressure->SetValue(before + 7);
    window.Document->AddToHistory();
    ASSERT_TRUE(window.Document->GetCanUndo());
    // Enabled by hand, so that finding it disabled after the trigger shows that the command
    // switched it off.
    window.ActionUndo->setEnabled(true);
    EXPECT_EQ(window.ActionUndo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    window.ActionUndo->trigger();
    EXPECT_EQ(pressure->GetValue(), before);
    EXPECT_FALSE(window.ActionUndo->isEnabled());
    EXPECT_FALSE(window.Document->GetCanUndo());
    // The history is still in use, so GetCanUndo is false because no step is left, not because
    // recording stopped.
    EXPECT_TRUE(window.Document->GetUseHistory());
}

TEST(TFormFluvonMainShell, DebugShowsUnlinkedMessagesUntilUnchecked) {
    TShellWindow window;
    QAction* debug = window.Action("ActionDebug");
    EXPECT_FALSE(debug->isVisible());
    EXPECT_TRUE(window.CalcMessager1->GetHiddenMessages().Contains(cmNoLink));
    debug->trigger();
    EXPECT_TRUE(debug->isChecked());
    EXPECT_FALSE(window.CalcMessager1->GetHiddenMessages().Contains(cmNoLink));
    debug->trigger();
    EXPECT_FALSE(debug->isChecked());
    EXPECT_TRUE(window.CalcMessager1->GetHiddenMessages().Contains(cmNoLink));
}

// Page data that set the pressure.
class TPressureData : public TJSROModuleData {
public:
    // The counter is borrowed and must outlive this object, which the bridge owns once it is
    // handed over.
    explicit TPressureData(int* Applied) : FApplied(Applied) {}
    void ApplyDataTo(QObject* AModule) override {
        ++*FApplied;
        // The cast is unchecked and holds only because TShellWindow always installs a
        // TShellDocument.
        static_cast<TShellDocument*>(AModule)->Main()->Pressure()->SetValue(42);
    }
    int* FApplied;
};

// The shell window of a kind the bridge keeps data for.
class TKindShellWindow : public TShellWindow {
public:
    TECalcKind CalcKind() const override { return ckOrificePlates; }
};

TEST(TFormFluvonMainShell, WebDataAskBeforeOverwritingChanges) {
    TKindShellWindow window;
    int applied = 0;
    Fluvon::VirtualUI::JSRO::FluvonJSRO().SetModuleData(window.CalcKind(),
                                                        std::make_unique<TPressureData>(&applied));
    QStringList asked;
    // Records the question and answers no, so no message box opens. The lambda refers to a local
    // list and is removed before the test ends.
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        asked << Content.Text;
        return mrNo;
    });
    TInputParameter* pressure = window.Document->Main()->Pressure();

    // On the desktop the message does nothing.
    window.DoNewJSROData(1);
    EXPECT_EQ(applied, 0);

    window.Web = true;
    // With no changes to lose, the data is applied without a question: applied goes to 1 and the
    // pressure to 42.
    window.SetDataChanged(false);
    window.DoNewJSROData(1);
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(pressure->GetValue(), 42.0L);
    EXPECT_FALSE(window.GetDataChanged()) << "an unchanged document stays unchanged";

    pressure->SetValue(3);
    // Now there is input to lose, so the question comes. After the answer no, applied stays at 1
    // and the pressure at 3 instead of 42.
    window.SetDataChanged(true);
    window.DoNewJSROData(0);
    EXPECT_EQ(applied, 1);
    // Fatal on failure, because asked[0] below needs an entry.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral(
                            "Es wurden vordefinierte Felder vom Webinterface empfangen. Wollen Sie "
                            "die Daten uebernehmen und dadurch ggf. Ihre Eingaben ueberschreiben?"));
    EXPECT_EQ(pressure->GetValue(), 3.0L);
    EXPECT_TRUE(window.GetDataChanged());

    YRKComCtrls::SetMessageDlgHook(nullptr);
    // Replaces the test data, which holds a pointer to the local counter, with fresh data of the
    // same kind.
    Fluvon::VirtualUI::JSRO::FluvonJSRO().SetModuleData(
        window.CalcKind(), std::make_unique<TJSROCalcModuleData>(window.CalcKind()));
}

} // namespace

#include "FFluvonShellTest.moc"
