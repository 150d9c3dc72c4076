// The template editor: the layouts a template allows, the module check
// list, the workbook panel and its sheets, the changed mark, the test run
// that leaves the template as it was, and the links of the messages.
#include "core/export/FEditExportTemplate.h"

#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Exceptions.h"
#include "base/units/CalcTypes.h"
#include "core/document/UFQFile.h"
#include "core/export/Fluvon.Export.Ascii.h"
#include "core/export/Fluvon.Export.Flexcel.h"
#include "core/export/Fluvon.Export.TemplateSettings.h"
#include "core/export/Fluvon.Export.Workbook.h"
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"
#include "tests/base/settings/SettingsTestFolders.h"
#include "tests/core/export/ExportTestFiles.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FEditExportTemplateTest {

using namespace ExportTestFiles;

namespace {

// The editor with the desktop's file opening recorded in place.
class TEditor : public TFormEditExportTemplate {
public:
    using TFormEditExportTemplate::TFormEditExportTemplate;
    // Both lists are filled by the overrides below and nothing is opened on the desktop, so the
    // file names in the tests need not exist.
    QStringList Edited;
    QStringList Workbooks;

protected:
    void OpenFileForEdit(const QString& FileName) override { Edited << FileName; }
    void OpenWorkbook(const QString& FileName) override { Workbooks << FileName; }
};

// A text template that records the caption a run and its result see and
// fails its scan on demand.
class TRecordingTemplate : public TTxtExpTemplate {
public:
    using TTxtExpTemplate::TTxtExpTemplate;
    // Read at each step of an export run, so it has to be set before the run is started.
    bool Fail = false;
    QStringList RunCaptions;
    QStringList ShownCaptions;
    // The base method is not called, so a finished run leaves only an entry in ShownCaptions and
    // no result window or file is opened.
    void ShowResult() override { ShownCaptions << Caption(); }

protected:
    // Only steps in export mode are recorded; a scan in another mode goes straight to the base
    // class. The caption is noted before the throw, so a failing run still leaves one entry in
    // RunCaptions, while the base step is not reached.
    void DoParseStep() override {
        if (ExportMode() == emExport) {
            RunCaptions << Caption();
            if (Fail) throw Exception(QStringLiteral("kaputt"));
        }
        TTxtExpTemplate::DoParseStep();
    }
};

// One editor at a time works on a template in Dir. The two hooks connect it to Calc through the
// address of Form_, and TearDown takes everything down in the reverse order of SetUp.
class FEditExportTemplateTest : public TExportTest {
protected:
    void SetUp() override {
        TExportTest::SetUp();
        const QString calc = SaveCalculation(Dir, QStringLiteral("a.FCV"), QStringLiteral("V-1"));
        Calc.Load(calc);
        // Form_ is a bare QObject that plays the document window: only its address is compared,
        // and any other form gets no calculation.
        TExportTemplate::SetCurrentCalculationHook(
            [this](QObject* Form) { return Form == &Form_ ? &Calc : nullptr; });
        TExportTemplate::SetWriteDocumentHook([this](QObject* Form) {
            if (Form == &Form_) ++Written;
        });
        // Two calculation kinds with a document class, as the module
        // libraries register them.
        First = {CalcTypes::CalcSCMName(ckSpanCalc), nullptr, nullptr};
        Second = {CalcTypes::CalcSCMName(ckSteamCooler), nullptr, nullptr};
        // The registry is given addresses of fixture members, so TearDown must hand back the same
        // two before the fixture is destroyed.
        ClassRegistry::RegisterClass(&First);
        ClassRegistry::RegisterClass(&Second);
    }
    void TearDown() override {
        // The editor goes first because it was given Form_ and a template, and the base TearDown
        // at the end clears the list that frees the templates. The other way round the editor
        // would outlive its template.
        Editor.reset();
        ClassRegistry::UnRegisterClass(&Second);
        ClassRegistry::UnRegisterClass(&First);
        TExportTemplate::SetWriteDocumentHook(nullptr);
        TExportTemplate::SetCurrentCalculationHook(nullptr);
        TExportTest::TearDown();
    }
    // The new editor is built before the assignment destroys the previous one. References from an
    // earlier Open and child pointers taken from it are dead afterwards, so a test finishes with
    // one editor before it opens the next.
    TEditor& Open(TExportTemplate* T) {
        Editor = std::make_unique<TEditor>();
        Editor->SetFQForm(&Form_);
        Editor->SetTemplate(T);
        return *Editor;
    }
    // A missing child fails the test with its name but does not stop it, since the ASSERT macros
    // need a function returning void. The null pointer is still returned, so that message is the
    // one to look for when a caller then crashes.
    template <class T = QWidget> T* Child(const char* Name) const {
        T* w = Editor->findChild<T*>(QString::fromUtf8(Name));
        EXPECT_NE(w, nullptr) << Name;
        return w;
    }
    // The texts keep the order of the combo box, so comparing them checks the order of the layouts
    // as well as their number.
    QStringList CountTexts() const {
        QStringList texts;
        auto* box = Child<QComboBox>("ComboBoxCalcCount");
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    // A workbook template of two sheets with meta texts.
    TFlexcelExpTemplate* Workbook(const QString& AName = QStringLiteral("report.xlsx")) {
        // TWorkbook counts its sheets from 1, while the tab bar and WorkSheetIniSettings count
        // from 0: Sheet(2), named "Info", is tab 1 and settings index 1.
        TWorkbook book(QStringLiteral("Werte"));
        book.Sheet(1).SetCellValue(1, 1, TCellValue::OfText(QStringLiteral("{FileName}")));
        book.AddSheet(QStringLiteral("Info"));
        book.Sheet(2).SetCellValue(1, 1, TCellValue::OfText(QStringLiteral("{Caption}")));
        const QString name = Dir.filePath(AName);
        book.SaveToFile(name);
        // The settings file is the full template name plus a suffix, here report.xlsx.fqe_u8. The
        // caption "Bericht" is what the caption field starts with in the test on the X display.
        WriteText(name + QStringLiteral(".fqe_u8"),
                  "[Informations]\r\nCaption=Bericht\r\n[Calculations]\r\nCount=Continous\r\n");
        return new TFlexcelExpTemplate(name);
    }
    // Changing the state makes the list emit itemChanged, the same signal that follows a click on
    // the check box, so the editor reacts as it does to a user.
    static void Check(QListWidgetItem* Item, bool On) {
        Item->setCheckState(On ? Qt::Checked : Qt::Unchecked);
    }

    TSettingsTestFolders Settings;
    QObject Form_;
    TFQFile Calc;
    // Counts the requests to write the document of Form_; requests for other forms are not
    // counted.
    int Written = 0;
    TClassInfo First;
    TClassInfo Second;
    // Declared last, so even without the reset in TearDown it would be destroyed before Calc,
    // Form_ and the class infos.
    std::unique_ptr<TEditor> Editor;
};

// Both texts must match the entries of C_ExpTempCalcCountStr, because the layouts test compares
// them with the combo box and with that table.
const QString cContinous =
    QStringLiteral("Alle Berechnungen fortlaufend in eine einzige Datei exportieren");
const QString cMultiFile =
    QStringLiteral("Beim Export fuer jede Berechnung eine neue Datei erstellen");

} // namespace

TEST_F(FEditExportTemplateTest, OnlyTheLayoutsTheTemplateAllowsAreOffered) {
    const struct {
        const char* Name;
        QByteArray Body;
        QByteArray Count;
        QStringList Offered;
        QString Selected;
    } cases[] = {
        // A loop over the calculations writes them all itself.
        {"loop.txt", "{Loop(c, Calculations)}{FileName}{End}", "MultiFile", {cContinous},
         cContinous},
        // Text has no pages: one page per calculation is never offered.
        {"plain.txt", "{FileName}", "MultiFile", {cContinous, cMultiFile}, cMultiFile},
        {"first.txt", "{FileName}", "MultiPage", {cContinous, cMultiFile}, cContinous},
    };
    for (const auto& c : cases) {
        TExportTemplate* t =
            new TTxtExpTemplate(MakeTemplate(Dir, QString::fromUtf8(c.Name), c.Body, c.Count));
        TEditor& editor = Open(t);
        EXPECT_EQ(CountTexts(), c.Offered) << c.Name;
        EXPECT_EQ(Child<QComboBox>("ComboBoxCalcCount")->currentText(), c.Selected) << c.Name;
        // This carries the window's choice into the template, so the next check reads the
        // template's own CalcCount and not the combo box again.
        editor.RefreshTemplate();
        EXPECT_EQ(Fluvon::Export::Decl::C_ExpTempCalcCountStr[t->CalcCount()].Text(), c.Selected)
            << c.Name;
    }
    // A lower bound: three rows open an editor each, and further writes are no fault.
    EXPECT_GE(Written, 3) << "each check writes the window's document into its file first";
}

// The template expresses "all modules" as an empty module list with WantAllModules true. The first
// row of the check list stands for that state, and the test follows the switch between it and the
// single modules in both directions.
TEST_F(FEditExportTemplateTest, AllModulesComesBackWhenTheLastModuleIsUnchecked) {
    TExportTemplate* t = new TTxtExpTemplate(MakeTemplate(Dir, QStringLiteral("m.txt"), "{FileName}"));
    TEditor& editor = Open(t);
    QListWidget* list = editor.ModuleList();
    // The two kinds of the fixture, among those other tests of the run may
    // have registered.
    const auto itemOf = [list](TECalcKind Kind) -> QListWidgetItem* {
        // Row 0 is "Alle Module", so the search for a kind starts at 1. The rows are recognised by
        // the class name in their user data, not by the text shown.
        for (int i = 1; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toString() == CalcTypes::CalcSCMName(Kind))
                return list->item(i);
        return nullptr;
    };
    QListWidgetItem* const first = itemOf(ckSpanCalc);
    QListWidgetItem* const second = itemOf(ckSteamCooler);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // MakeTemplate wrote no Modules line, and a template without one starts with this row checked.
    QListWidgetItem* all = list->item(0);
    EXPECT_EQ(all->text(), QStringLiteral("Alle Module"));
    EXPECT_EQ(all->checkState(), Qt::Checked);
    // Filling the list on opening sets check states too, and that must not count as an edit.
    EXPECT_FALSE(editor.FileChanged());

    // Unchecking "Alle Module" by itself does nothing.
    Check(all, false);
    EXPECT_EQ(all->checkState(), Qt::Checked);

    Check(first, true);
    EXPECT_EQ(all->checkState(), Qt::Unchecked);
    Check(second, true);
    // The checks reach the template only through this call, so it is repeated before each look at
    // Modules().
    editor.RefreshTemplate();
    EXPECT_FALSE(t->WantAllModules());
    EXPECT_EQ(t->Modules().size(), 2);
    EXPECT_TRUE(t->Modules().contains(CalcTypes::CalcSCMName(ckSpanCalc)));

    Check(first, false);
    EXPECT_EQ(all->checkState(), Qt::Unchecked) << "one module is still checked";
    Check(second, false);
    EXPECT_EQ(all->checkState(), Qt::Checked);
    // The checks are back where they started, yet the mark stays: undoing an edit by hand does not
    // clear it.
    EXPECT_TRUE(editor.FileChanged());
    editor.RefreshTemplate();
    EXPECT_TRUE(t->WantAllModules());
    EXPECT_TRUE(t->Modules().isEmpty());

    // Checking "Alle Module" takes every module off.
    Check(second, true);
    Check(all, true);
    EXPECT_EQ(second->checkState(), Qt::Unchecked);
}

TEST_F(FEditExportTemplateTest, TheWorkbookPanelIsForWorkbookTemplatesOnly) {
    TEditor& text = Open(new TTxtExpTemplate(MakeTemplate(Dir, QStringLiteral("t.txt"), "{FileName}")));
    // The panel lies on the extended page, so it counts as hidden only when hidden itself.
    EXPECT_TRUE(Child("PanelExcel")->isHidden());
    EXPECT_EQ(text.windowTitle(), QStringLiteral("Vorlage bearbeiten - t.txt"));

    // This destroys the editor that the reference above belongs to, so the checks of the text
    // template are complete before it.
    TEditor& book = Open(Workbook());
    EXPECT_FALSE(Child("PanelExcel")->isHidden());
    EXPECT_EQ(Child<QTabBar>("TabControlWorkSheets")->count(), 2);
    EXPECT_EQ(book.windowTitle(), QStringLiteral("Vorlage bearbeiten - report.xlsx"));
    // The keys are sent straight to the field, so the window need not be shown or active. One
    // typed character is enough to set the mark and the asterisk in the title.
    QTest::keyClicks(Child<QLineEdit>("EditCaption"), QStringLiteral("!"));
    EXPECT_TRUE(book.FileChanged());
    EXPECT_EQ(book.windowTitle(), QStringLiteral("Vorlage bearbeiten - report.xlsx *"));
}

// The panel has one set of controls for all sheets. Leaving a tab must store their values for that
// sheet, and entering one must load its own, otherwise the values of one sheet would spill into
// the next.
TEST_F(FEditExportTemplateTest, SwitchingSheetsKeepsTheActionOfTheSheetLeft) {
    TFlexcelExpTemplate* t = Workbook();
    TEditor& editor = Open(t);
    auto* tabs = Child<QTabBar>("TabControlWorkSheets");
    auto* action = Child<QComboBox>("ComboBoxAction");
    auto* formulas = Child<QCheckBox>("CheckboxConvertFormulas");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Werte"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(Child<QLabel>("LabelSheetDescription")->text(),
              QStringLiteral("enthaelt evtl. Export-Tags"));

    // setCurrentIndex does not emit activated, which Qt sends for a choice by the user only, so
    // the signal is emitted by hand.
    action->setCurrentIndex(wspmCopy);
    emit action->activated(wspmCopy);
    EXPECT_EQ(t->WorkSheetIniSettings(0)->ProcessMode, wspmCopy) << "the action is stored at once";
    // Nothing checks this one at once: it has to be in the settings of sheet 0 after the tab
    // change below.
    formulas->setChecked(true);
    tabs->setCurrentIndex(1);
    EXPECT_EQ(t->WorkSheetIniSettings(0)->ProcessMode, wspmCopy);
    EXPECT_TRUE(t->WorkSheetIniSettings(0)->WantConvertFormulas);
    // A sheet after the first starts ignored.
    EXPECT_EQ(action->currentIndex(), int(wspmIgnore)) << "sheet 2 shows its own action";
    EXPECT_FALSE(formulas->isChecked());

    tabs->setCurrentIndex(0);
    EXPECT_EQ(action->currentIndex(), int(wspmCopy));
    EXPECT_TRUE(formulas->isChecked());

    // Rebuilding the tabs keeps what was set.
    Child<QCheckBox>("CheckboxDeleteHidden")->setChecked(true);
    // No tab change follows the new check mark, so it must be in the settings of sheet 0 before
    // the rebuilt tabs load the controls again.
    editor.RefreshSheets();
    EXPECT_TRUE(t->WorkSheetIniSettings(0)->WantDeleteHidden);
    EXPECT_EQ(t->WorkSheetIniSettings(0)->ProcessMode, wspmCopy);
    EXPECT_EQ(t->WorkSheetIniSettings(1)->ProcessMode, wspmIgnore);
}

// The run works on the edited caption "Neu", and afterwards the template has "Liste" from its
// settings file again. The second round throws inside the run, so the values must come back on the
// way out of an exception as well.
TEST_F(FEditExportTemplateTest, ATestRunUsesTheEditedValuesAndLeavesTheTemplateAsItWas) {
    for (const bool fail : {false, true}) {
        auto* t = new TRecordingTemplate(MakeTemplate(
            Dir, fail ? QStringLiteral("fails.txt") : QStringLiteral("runs.txt"), "{FileName}"));
        t->Fail = fail;
        TEditor& editor = Open(t);
        auto* caption = Child<QLineEdit>("EditCaption");
        caption->clear();
        QTest::keyClicks(caption, QStringLiteral("Neu"));
        // Boxes that came up while the editor opened do not belong to the run.
        Boxes.clear();
        editor.findChild<QAction*>(QStringLiteral("ActionTestTemplate"))->trigger();
        // The whole run happens inside trigger(), so its records can be compared without turning
        // the event loop. Exactly one export step per run is expected, with or without the
        // failure.
        EXPECT_EQ(t->RunCaptions, QStringList({"Neu"})) << fail;
        EXPECT_EQ(t->ShownCaptions, fail ? QStringList() : QStringList({"Neu"})) << fail;
        EXPECT_EQ(Boxes.size(), fail ? 1 : 0) << fail;
        if (fail && !Boxes.isEmpty()) {
            EXPECT_TRUE(Boxes[0].contains(QStringLiteral("kaputt")));
        }
        EXPECT_EQ(t->Caption(), QStringLiteral("Liste")) << fail;
        EXPECT_EQ(caption->text(), QStringLiteral("Neu")) << "the window keeps the edit";
        EXPECT_TRUE(editor.FileChanged());
    }
}

// A link is a kind, a file and optional further parts, separated by bars. "excel|/tmp/b.xlsx" has
// two parts and goes to OpenFileForEdit, while a third part, as in "excel|/tmp/b.xlsx|2", sends it
// to OpenWorkbook. An empty file name or an unknown kind opens nothing.
TEST_F(FEditExportTemplateTest, MessageLinksOpenTheFileTheyName) {
    TEditor& editor =
        Open(new TTxtExpTemplate(MakeTemplate(Dir, QStringLiteral("l.txt"), "{FileName}")));
    const struct {
        const char* Link;
        QStringList Edited;
        QStringList Workbooks;
    } cases[] = {
        {"txt|/tmp/vorlage.txt", {"/tmp/vorlage.txt"}, {}},
        {"excel|/tmp/b.xlsx", {"/tmp/b.xlsx"}, {}},
        // Sheet and cell cannot be chosen here: the workbook opens.
        {"excel|/tmp/b.xlsx|2|3|4", {}, {"/tmp/b.xlsx"}},
        {"excel|/tmp/b.xlsx|2", {}, {"/tmp/b.xlsx"}},
        {"txt|", {}, {}},
        {"mail|x", {}, {}},
    };
    for (const auto& c : cases) {
        editor.Edited.clear();
        editor.Workbooks.clear();
        editor.OpenMessageLink(QString::fromUtf8(c.Link));
        EXPECT_EQ(editor.Edited, c.Edited) << c.Link;
        EXPECT_EQ(editor.Workbooks, c.Workbooks) << c.Link;
    }
}

TEST_F(FEditExportTemplateTest, TheEditorAsPicture) {
    TEditor& editor = Open(Workbook());
    editor.show();
    // The window grows from its first size to what its layout needs from the
    // event loop, some rounds after the show or the page change that asked
    // for it, the more the busier the machine (seen under load: the combo
    // box at its full width on a page still of the first size). Each page
    // is checked once it fits, or once a generous while has passed.
    const auto fits = [&editor] {
        // The same conditions as the checks in the loop below, but answered with yes or no, so
        // asking repeatedly while waiting records no failures. Labels with word wrap are left out
        // because they may be narrower than their hint.
        for (QLabel* label : editor.findChildren<QLabel*>())
            if (label->isVisibleTo(&editor) && !label->text().isEmpty() && !label->wordWrap() &&
                label->width() < label->sizeHint().width())
                return false;
        for (QComboBox* box : editor.findChildren<QComboBox*>())
            if (box->isVisibleTo(&editor) && !WindowOnScreenChecks::ClippedBy(box, &editor).isEmpty())
                return false;
        return true;
    };
    EXPECT_TRUE(TestWait::Exposed(&editor));
    for (const char* page : {"main", "extended"}) {
        // The result is ignored on purpose: after ten seconds without a fit, the expectations
        // below fail and name the label or combo box concerned.
        WindowOnScreenChecks::WaitFor(fits, 10000);
        for (QLabel* label : editor.findChildren<QLabel*>()) {
            if (!label->isVisibleTo(&editor) || label->text().isEmpty() || label->wordWrap())
                continue;
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
        for (QComboBox* box : editor.findChildren<QComboBox*>()) {
            if (!box->isVisibleTo(&editor)) continue;
            EXPECT_EQ(WindowOnScreenChecks::ClippedBy(box, &editor), QString())
                << box->objectName().toStdString();
        }
        // The page name goes into the file name, giving export-template-editor-main.png and
        // export-template-editor-extended.png.
        EXPECT_TRUE(editor.grab().save(
            QDir(XvfbDisplay::ArtefactFolder())
                .filePath(QStringLiteral("export-template-editor-%1.png").arg(page))));
        // Changes the page for the next round. The click after the last round has no check behind
        // it.
        Child<QPushButton>("ButtonExtended")->click();
    }
}

TEST_F(FEditExportTemplateTest, TheEditorOnAnXDisplay) {
    FLUVON_RUN_ON_X_DISPLAY();
    TEditor& editor = Open(Workbook());
    editor.show();
    editor.activateWindow();
    // Keyboard focus needs an active window, so each wait is asserted before the next keys are
    // sent; otherwise a focus problem would look like lost typing.
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return editor.isActiveWindow(); }));
    auto* caption = Child<QLineEdit>("EditCaption");
    caption->setFocus();
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return caption->hasFocus(); }));
    // The keys are added at the end of the caption from the settings file, so "Bericht" becomes
    // "Bericht 2".
    QTest::keyClicks(caption, QStringLiteral(" 2"));
    EXPECT_EQ(caption->text(), QStringLiteral("Bericht 2"));
    // Tab reaches the description next, and typing lands there.
    QTest::keyClick(caption, Qt::Key_Tab);
    auto* memo = Child<QPlainTextEdit>("MemoDescription");
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return memo->hasFocus(); }));
    QTest::keyClicks(memo, QStringLiteral("Kurz"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Kurz"));
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Vorlage bearbeiten - report.xlsx *"));
    EXPECT_TRUE(editor.grab().save(QDir(XvfbDisplay::ArtefactFolder())
                                       .filePath(QStringLiteral("export-template-editor-x.png"))));
}

} // namespace FEditExportTemplateTest
