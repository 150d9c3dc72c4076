// The print options window: paper format and orientation, contents, line
// designs, pages offered, cancel, apply and the defaults of a page, the
// options passing through unseen, and the painted page previews.
#include "core/print/FNormPrintOptions.h"

#include "base/controls/NumEdit.h"
#include "base/controls/YRKExtCtrls.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Classes.h"
#include "core/print/FLineDesign.h"
#include "core/print/FNormPrintOptionsDlg.h"
#include "core/print/NormPrintOptions.h"
#include "core/print/ULineDesign.h"

#include "FixPrintTestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <memory>

#include <QButtonGroup>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QResource>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FNormPrintOptionsDialogTest {

namespace {

// The dialog component stores under this section as well: Stored() reads back what its runs have
// saved.
const QString cSection = QStringLiteral("MaskPrintOptions");

// The stored print options are the defaults again after each test.
class PrintOptionsDialog : public ::testing::Test {
protected:
    // Resetting before the test too makes it independent of options left in the store by an
    // earlier run.
    void SetUp() override { Reset(); }
    void TearDown() override {
        // A hook set by a test refers to that test's local variables and must not be called after
        // it.
        YRKComCtrls::SetMessageDlgHook(nullptr);
        Reset();
    }
    static void Reset() {
        // A new object holds the defaults as long as LoadFromReg is not called, so saving it at
        // once overwrites the stored options with them.
        TNormPrintOptions defaults(nullptr, cSection);
        defaults.SaveToReg();
    }
    static std::unique_ptr<TNormPrintOptions> Stored() {
        // A new object for each call, so the result is what the store holds at that moment and not
        // a value kept in memory.
        auto stored = std::make_unique<TNormPrintOptions>(nullptr, cSection);
        stored->LoadFromReg();
        return stored;
    }
};

// Types into a numeric edit as the user does: it gets the focus first.
void Type(TFQNumEdit* Edit, const QString& Text) {
    // The focus events are sent straight to the edit, as the form is not shown and cannot count on
    // real focus. Selecting all makes the typed text replace the old one, and the focus leaving
    // ends the entry before the test reads the value.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(Edit, &in);
    Edit->selectAll();
    QTest::keyClicks(Edit, Text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(Edit, &out);
}

QStringList TreePages(const TFormNormPrintOptions& Form) {
    QStringList pages;
    for (int i = 0; i < Form.TreeViewMain()->topLevelItemCount(); ++i)
        pages << Form.TreeViewMain()->topLevelItem(i)->text(0);
    return pages;
}

TEST_F(PrintOptionsDialog, TypedWidthIsCustomAndAFormatKeepsTheOrientation) {
    TFormNormPrintOptions form;
    TNormPrintOptions options;
    form.SetOptions(options);
    EXPECT_EQ(form.ComboBoxPageFormats->currentText(), QStringLiteral("DIN A4"));
    // The edits show the stored lengths divided by 10000: a width of 210200 reads 21.02.
    EXPECT_NEAR(double(form.NumEditWidth->Value()), 21.02, 1e-9);

    Type(form.NumEditWidth, QStringLiteral("25"));
    EXPECT_NEAR(double(form.NumEditWidth->Value()), 25, 1e-9);
    EXPECT_EQ(form.ComboBoxPageFormats->currentText(), QStringLiteral("Benutzerdefiniertes Format"));
    // The entry for a custom format is the last one in the box.
    EXPECT_EQ(form.ComboBoxPageFormats->currentIndex(), form.ComboBoxPageFormats->count() - 1);

    form.ComboBoxPageFormats->setCurrentIndex(form.ComboBoxPageFormats->findText("DIN A4"));
    EXPECT_NEAR(double(form.NumEditWidth->Value()), 21.02, 1e-9);
    EXPECT_NEAR(double(form.NumEditHeight->Value()), 29.73, 1e-9);
    EXPECT_TRUE(form.RadioButtonVert->isChecked());

    form.RadioButtonHorz->setChecked(true);
    EXPECT_NEAR(double(form.NumEditWidth->Value()), 29.73, 1e-9);
    EXPECT_NEAR(double(form.NumEditHeight->Value()), 21.02, 1e-9);
    EXPECT_EQ(form.ComboBoxPageFormats->currentText(), QStringLiteral("DIN A4"));
    const TNormPrintOptions& result = form.GetOptions();
    // Lying is kept as a flag beside the upright size. The edits show 29.73 x 21.02, while the
    // options still hold a width of 210200 and a height of 297300; storing the swapped values as
    // well would turn the page twice.
    EXPECT_EQ(result.PageFormat(), pfHorizontal);
    EXPECT_EQ(result.GetPageWidth(), 210200);
    EXPECT_EQ(result.GetPageHeight(), 297300);

    // Landscape from the start: the edits show it lying, a format choice too.
    TNormPrintOptions lying;
    lying.SetPageFormat(pfHorizontal);
    lying.SetPageFormatName(QStringLiteral("DIN A5"));
    form.SetOptions(lying);
    EXPECT_TRUE(form.RadioButtonHorz->isChecked());
    // An upright DIN A5 is 14.87 wide and 21.02 high, so the edits have to show the two exchanged.
    EXPECT_NEAR(double(form.NumEditWidth->Value()), 21.02, 1e-9);
    EXPECT_NEAR(double(form.NumEditHeight->Value()), 14.87, 1e-9);
    form.RadioButtonVert->setChecked(true);
    EXPECT_NEAR(double(form.NumEditWidth->Value()), 14.87, 1e-9);
    EXPECT_NEAR(double(form.NumEditHeight->Value()), 21.02, 1e-9);
}

TEST_F(PrintOptionsDialog, WithoutTheCalculationInfosPrintAtTheEndOnly) {
    TFormNormPrintOptions form;
    TNormPrintOptions options;
    // The three settings start at different places, and two of them do not include the end, so the
    // result below cannot come from values that were simply kept.
    options.SetNotesPoss(TNormPrintOptions::ppParameter | TNormPrintOptions::ppEnd);
    options.SetCommentsPoss(TNormPrintOptions::ppParameter);
    options.SetAddDataPos(ppBegin);
    form.SetOptions(options);
    EXPECT_TRUE(form.CheckListBoxNotesPos->Checked(0));
    EXPECT_TRUE(form.CheckListBoxNotesPos->isEnabled());

    // click() works like the user's mouse and sends clicked() too, which setChecked would not.
    form.CheckBoxCalculation->click();
    EXPECT_FALSE(form.CheckListBoxNotesPos->isEnabled());
    EXPECT_FALSE(form.CheckBoxPrintEmpty->isEnabled());
    const TNormPrintOptions& result = form.GetOptions();
    EXPECT_FALSE(result.PrintCalculation());
    // Without the calculation there are no parameters to print beside, so each position collapses
    // to the end. The qualified ppEnd is a flag for a set of positions, the plain ppEnd further
    // down the value of a single position.
    const TNormPrintOptions::TPrintPoss end(TNormPrintOptions::ppEnd);
    EXPECT_EQ(result.NotesPoss(), end);
    EXPECT_EQ(result.CommentsPoss(), end);
    EXPECT_EQ(result.AddDataPos(), ppEnd);
}

TEST_F(PrintOptionsDialog, MessageCategoriesRoundTripBoundToTheirClasses) {
    TFormNormPrintOptions form;
    TNormPrintOptions options;
    form.SetOptions(options);
    ASSERT_EQ(form.CheckListBoxMessageClasses->count(), 5);
    EXPECT_EQ(form.CheckListBoxMessageClasses->CheckedCount(), 5);
    form.CheckListBoxMessageClasses->SetChecked(2, false);
    TNormPrintOptions& result = form.GetOptions();
    // Entry 2 is missing, so "Hinweis" moves from 3 to 2 in the result. It must bring its message
    // class along, which is why entry 2 here is compared with entry 3 of the full list.
    EXPECT_EQ(result.MessageClasses1()->ToQStringList(),
              QStringList({"Fehler", "Alarm", "Hinweis", "Korrekt"}));
    TStringList all;
    TNormPrintOptions::GetMessageClasses(all, false);
    EXPECT_EQ(result.MessageClasses1()->Objects(2), all.Objects(3));
    form.ApplyOptions();
    // The four stored names must find their boxes by class. Going by position they would tick 0 to
    // 3 and leave 4 empty; as it is, 2 stays off and 3 on.
    EXPECT_FALSE(form.CheckListBoxMessageClasses->Checked(2));
    EXPECT_TRUE(form.CheckListBoxMessageClasses->Checked(3));
}

TEST_F(PrintOptionsDialog, FontAndColourDialogsStartFromTheShownValuesAndStoreTheChosen) {
    TFormNormPrintOptions form;
    TNormPrintOptions options;
    form.SetOptions(options);
    QFont started;
    QColor startedColor;
    // Takes the place of running the dialog: it notes what the dialog starts with, enters a choice
    // and returns the result code. The same handler serves both kinds of dialog, and the casts
    // tell them apart.
    form.OnExecDialog = [&](QDialog& Dialog) {
        if (auto* fonts = qobject_cast<QFontDialog*>(&Dialog)) {
            started = fonts->currentFont();
            QFont chosen = started;
            chosen.setPointSize(21);
            fonts->setCurrentFont(chosen);
            return int(QDialog::Accepted);
        }
        if (auto* colours = qobject_cast<QColorDialog*>(&Dialog)) {
            startedColor = colours->currentColor();
            colours->setCurrentColor(QColor(0x12, 0x34, 0x56));
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    };
    // The "Aendern..." button beside a panel opens the panel's font.
    form.ButtonFonts[4]->click();
    EXPECT_EQ(started.pointSize(), options.FontValue().pointSize());
    EXPECT_EQ(started.italic(), options.FontValue().italic());
    // The panel shows the chosen font at once. In the options only the value font may differ; the
    // next but one line checks that a neighbour is unchanged.
    EXPECT_EQ(form.PanelValue->font().pointSize(), 21);
    EXPECT_EQ(form.GetOptions().FontValue().pointSize(), 21);
    EXPECT_EQ(form.GetOptions().HeadFont1().pointSize(), options.HeadFont1().pointSize());

    form.ButtonCommentFrameFillColor->click();
    EXPECT_EQ(startedColor, QColor(0xFF, 0xFF, 0xF0)) << "the comment fill colour $F0FFFF";
    // Colours are stored with red in the lowest byte: red 12, green 34 and blue 56 become
    // 0x563412. For the same reason $F0FFFF above opens the dialog with FF, FF, F0.
    EXPECT_EQ(form.GetOptions().CommentFrameFillColor(), 0x563412);
    EXPECT_EQ(form.GetOptions().NoteFrameFillColor(), options.NoteFrameFillColor());

    // A cancelled dialog changes nothing.
    form.OnExecDialog = [](QDialog&) { return int(QDialog::Rejected); };
    form.ButtonNoteFrameFillColor->click();
    form.ButtonFonts[0]->click();
    EXPECT_EQ(form.GetOptions().NoteFrameFillColor(), options.NoteFrameFillColor());
    EXPECT_EQ(form.PanelMainHead->font(), options.HeadFont1());
}

TEST_F(PrintOptionsDialog, LineDesignsOpenWithTheirScopeAndStoreTheChosenOne) {
    TFormNormPrintOptions form;
    TNormPrintOptions options;
    // A design is stored as its name and its scope, separated by a colon.
    options.SetHeadScheme(QStringLiteral("Firma:custom"));
    options.SetFootScheme1(QStringLiteral("Eigen:private"));
    form.SetOptions(options);
    // What the editor showed when it was opened. Image starts at -1, so an editor that was never
    // reached cannot pass for 4 or 5.
    struct TSeen {
        QString Ext, Title, Scheme;
        bool Private = false;
        int Image = -1;
    };
    TSeen seen;
    bool choosePublic = true;
    form.OnExecDialog = [&](QDialog& Dialog) {
        auto* editor = qobject_cast<TFormLineDesign*>(&Dialog);
        if (!editor) return int(QDialog::Rejected);
        // Must be noted before SetIsPublic below, which changes the scope being recorded.
        seen = {editor->FileExt(), editor->Title(), editor->SchemeName(), editor->IsPrivate(),
                editor->ImageIndex()};
        editor->SetIsPublic(choosePublic);
        return int(QDialog::Accepted);
    };
    form.ButtonHead[0]->click();
    EXPECT_EQ(seen.Ext, QStringLiteral("lhd"));
    EXPECT_EQ(seen.Image, 4);
    EXPECT_EQ(seen.Title, QStringLiteral("Kopfzeile definieren"));
    EXPECT_EQ(seen.Scheme, QStringLiteral("Firma"));
    EXPECT_FALSE(seen.Private) << "a custom design opens as a public one";
    // The scope comes from the editor as it was closed: the name stays Firma while custom turns
    // into public.
    EXPECT_EQ(form.GetOptions().HeadScheme(), QStringLiteral("Firma:public"));

    // The first-page footer row needs its own check box to be reachable.
    form.CheckBoxHeadFoot1->setChecked(true);
    // The handler holds a reference, so this already applies to the next click.
    choosePublic = false;
    form.ButtonFoot[1]->click();
    EXPECT_EQ(seen.Ext, QStringLiteral("lft"));
    EXPECT_EQ(seen.Image, 5);
    EXPECT_EQ(seen.Title, QStringLiteral("Fusszeile der ersten Seite definieren"));
    EXPECT_TRUE(seen.Private);
    EXPECT_EQ(form.GetOptions().FootScheme1(), QStringLiteral("Eigen:private"));
    EXPECT_TRUE(form.EditFootScheme[1]->text().startsWith(QStringLiteral("Eigen")));
    // Row 2 was not touched and has to show the readable form of its original scheme.
    EXPECT_EQ(form.EditHeadScheme[2]->text(),
              TFormNormPrintOptions::TemplIdentReadable(options.HeadScheme2(), fqtHead));
    EXPECT_EQ(TFormNormPrintOptions::TemplIdentReadable(QString(), fqtHead),
              QStringLiteral("<Kein Schema>"));
}

// The program carries the fixed designs while the object lives.
struct TFixedDesigns {
    TFixedDesigns() { Registered = QResource::registerResource(QStringLiteral(FIXPRINT_RCC)); }
    // Unregisters only what was registered, so a failed start leaves nothing to undo.
    ~TFixedDesigns() {
        if (Registered) QResource::unregisterResource(QStringLiteral(FIXPRINT_RCC));
    }
    bool Registered = false;
};

TEST_F(PrintOptionsDialog, AFixedInternalHeaderCannotBeEdited) {
    // Made before the form, so the designs are there while the form is built and filled, and go
    // only after the form is destroyed.
    TFixedDesigns fixed;
    ASSERT_TRUE(fixed.Registered);
    ASSERT_TRUE(ULineDesign::WantFixPrintHeader());
    TFormNormPrintOptions form;
    TNormPrintOptions options;
    form.SetOptions(options);
    int editors = 0;
    form.OnExecDialog = [&](QDialog&) {
        ++editors;
        return int(QDialog::Rejected);
    };
    for (size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(form.EditHeadScheme[row]->text(), QStringLiteral("Internes Schema"));
        EXPECT_FALSE(form.ButtonHead[row]->isEnabled());
    }
    // A click on a disabled button does nothing in Qt, so the handler is called directly: it has
    // to refuse by itself and open no editor.
    form.ButtonHeadClick(0);
    EXPECT_EQ(editors, 0);
    EXPECT_EQ(form.GetOptions().HeadScheme(), options.HeadScheme());
}

TEST_F(PrintOptionsDialog, ModuleSpecialPagesAreOfferedOnlyWhenWanted) {
    TFormNormPrintOptions form;
    const QStringList common = {"Inhalte", "Seitenraender", "Papierformat", "Seitenlayout",
                                "Kopf- und Fusszeilen"};
    EXPECT_EQ(TreePages(form), common);
    form.SetWantModuleSpecials(true);
    // The two extra pages take the places 1 and 2, right after the contents, and push the others
    // down. Switching them off again has to restore the short list in its old order.
    EXPECT_EQ(TreePages(form),
              QStringList({"Inhalte", "Grafiken und Tabellen", "Abschnitte", "Seitenraender",
                           "Papierformat", "Seitenlayout", "Kopf- und Fusszeilen"}));
    form.SetWantModuleSpecials(false);
    EXPECT_EQ(TreePages(form), common);
    // Picking a node shows its page.
    form.TreeViewMain()->setCurrentItem(form.TreeViewMain()->topLevelItem(2));
    // In the short list node 2 is "Papierformat". The tree must lead to the page that belongs to
    // the node.
    EXPECT_EQ(form.PageControlMain()->currentWidget(), form.TabSheetPage);
}

TEST_F(PrintOptionsDialog, HostedServiceSwitchesHidePagesAndLockControls) {
    const std::set<TECustomRestrictions> off = {crsPrintOptions_Fonts, crsPrintOptions_Params,
                                                crsPrintOptions_EditMargins,
                                                crsPrintOptions_PrintHeadFoot,
                                                crsPrintOptions_EditSettings};
    // The hook answers false for the restrictions listed above and true for the rest. It holds a
    // reference to that set and is static, so it has to be removed before the set goes; the guard,
    // declared later, is destroyed first.
    TFormNormPrintOptions::SetRestrictionHook([&](TECustomRestrictions Restriction, bool& Value) {
        Value = !off.count(Restriction);
        return true;
    });
    const auto restore = qScopeGuard([] { TFormNormPrintOptions::SetRestrictionHook(nullptr); });
    // Created after the hook is set, so the restrictions hold from the start.
    TFormNormPrintOptions form;
    form.SetWantModuleSpecials(true);
    // Of the seven pages the full tree has, "Abschnitte" and "Seitenlayout" are gone even though
    // module specials are wanted.
    EXPECT_EQ(TreePages(form), QStringList({"Inhalte", "Grafiken und Tabellen", "Seitenraender",
                                            "Papierformat", "Kopf- und Fusszeilen"}));
    TNormPrintOptions options;
    options.SetPages(pUser);
    form.SetOptions(options);
    form.show();
    // Locking goes control by control and is separate from hiding pages: "Seitenraender" stays in
    // the tree with its edit locked, and the button for the header design stays open although
    // CheckBoxHeadFoot is locked.
    for (QWidget* locked : std::initializer_list<QWidget*>{
             form.NumEditTopMargin, form.CheckBoxOppositePages, form.RadioButtonAllPages,
             form.YRKFilteredEditPages, form.CheckBoxHeadFoot, form.CheckBoxHeadFoot1,
             form.CheckBoxCalculation, form.CheckListBoxNotesPos, form.ButtonNoteFrameFillColor})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    for (QWidget* open : std::initializer_list<QWidget*>{form.NumEditWidth, form.ComboBoxPageFormats,
                                                         form.ButtonFonts[0], form.ButtonHead[0],
                                                         form.CheckBoxGraphics})
        EXPECT_TRUE(open->isEnabled()) << open->objectName().toStdString();
    form.hide();
}

TEST_F(PrintOptionsDialog, CancelKeepsTheStoredOptionsAndApplySavesWhileOpen) {
    TNormPrintOptionsDlg component;
    bool appliedWhileOpen = false;
    // Plays the user inside Execute(): the handler changes the form, presses Apply and returns the
    // result the dialog is to end with.
    component.OnExecDialog = [&](QDialog& Dialog) {
        auto* form = qobject_cast<TFormNormPrintOptions*>(&Dialog);
        if (!form) return int(QDialog::Rejected);
        // The form is never shown here, so isVisible() would be false in any case. isVisibleTo
        // tells whether the button would appear together with the form.
        EXPECT_TRUE(form->ButtonApply->isVisibleTo(form));
        form->NumEditTopMargin->SetValue(3.5L);
        form->ButtonApply->click();
        // Checked while the dialog still runs: 3.5 must be in the store as 35000 and the component
        // must know its open form. The 4.25 set afterwards comes too late for Apply and is lost
        // with the rejection.
        appliedWhileOpen = Stored()->TopMargin() == 35000 && component.Dialog() == form;
        form->NumEditTopMargin->SetValue(4.25L);
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(component.Execute());
    EXPECT_TRUE(appliedWhileOpen);
    EXPECT_EQ(Stored()->TopMargin(), 35000) << "the cancelled change is not stored";
    // The pointer to the form is cleared once the dialog has ended.
    EXPECT_EQ(component.Dialog(), nullptr);

    component.SetWantApply(false);
    component.OnExecDialog = [&](QDialog& Dialog) {
        auto* form = qobject_cast<TFormNormPrintOptions*>(&Dialog);
        if (!form) return int(QDialog::Rejected);
        EXPECT_FALSE(form->ButtonApply->isVisibleTo(form));
        // The second run starts from the applied 3.5, not from the 4.25 that was cancelled.
        EXPECT_NEAR(double(form->NumEditTopMargin->Value()), 3.5, 1e-9);
        form->NumEditTopMargin->SetValue(4.25L);
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(component.Execute());
    EXPECT_EQ(Stored()->TopMargin(), 42500);
    EXPECT_EQ(component.Options()->TopMargin(), 42500);
}

TEST_F(PrintOptionsDialog, SetValuesPassesTheOptionsThroughUnseen) {
    {
        TNormPrintOptions stored(nullptr, cSection);
        stored.LoadFromReg();
        stored.SetLeftMargin(22000);
        // The loaded options bring the default categories along, so the list is emptied first. The
        // category is then added by name alone, without a message class, so the class found at the
        // end must have been bound on the way through the window.
        stored.MessageClasses1()->Clear();
        stored.MessageClasses1()->Add(QStringLiteral("Warnung"));
        stored.SaveToReg();
    }
    TNormPrintOptionsDlg component;
    int shown = 0;
    component.OnExecDialog = [&](QDialog&) {
        ++shown;
        return int(QDialog::Accepted);
    };
    // Takes the options through the window and back without running it as a dialog, so the handler
    // must not be called.
    component.SetValues();
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(component.Dialog(), nullptr);
    EXPECT_EQ(component.Options()->LeftMargin(), 22000);
    EXPECT_EQ(Stored()->LeftMargin(), 22000);
    // The window binds the category to its message class.
    TStringList all;
    TNormPrintOptions::GetMessageClasses(all, false);
    ASSERT_EQ(component.Options()->MessageClasses1()->ToQStringList(), QStringList({"Warnung"}));
    // The single category stands at 0 here but carries the class that has index 2 in the full
    // list.
    EXPECT_EQ(component.Options()->MessageClasses1()->Objects(0), all.Objects(2));
}

TEST_F(PrintOptionsDialog, StandardResetsOnlyTheActivePagesGroup) {
    TFormNormPrintOptions form;
    TNormPrintOptions options;
    options.SetLeftMargin(40000);
    options.SetOppositePages(true);
    QFont big = options.HeadFont1();
    big.setPointSize(30);
    options.SetHeadFont1(big);
    form.SetOptions(options);
    // With facing pages the left margin is the inner one, and the label says so; after the reset
    // it reads "Links:" again.
    EXPECT_EQ(form.LabelLeftMargin->text(), QStringLiteral("Innen:"));
    form.NumEditTopMargin->SetValue(7);
    // Takes the 7 over into the options. The width entered next stays in its edit alone, which
    // makes the difference at the end of the test.
    form.GetOptions();
    form.NumEditWidth->SetValue(12); // on another page, not taken over yet

    QStringList questions;
    TModalResult answer = mrNo;
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        questions << Content.Text;
        return answer;
    });
    // The page shown decides which group of options is reset and which name the question gives.
    form.PageControlMain()->setCurrentWidget(form.TabSheetMargins);
    form.ButtonDefault->click();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QStringLiteral("Moechten Sie wirklich die Standardeinstellungen der "
                                           "Druckoptionen \"Seitenraender\" wiederherstellen?"));
    EXPECT_NEAR(double(form.NumEditTopMargin->Value()), 7, 1e-9) << "No changes nothing";

    answer = mrYes;
    form.ButtonDefault->click();
    // The 7 was already part of the options and still goes back to the default of 1, as it belongs
    // to the group being reset.
    EXPECT_NEAR(double(form.NumEditTopMargin->Value()), 1, 1e-9);
    EXPECT_NEAR(double(form.NumEditLeftMargin->Value()), 1.5, 1e-9);
    EXPECT_FALSE(form.CheckBoxOppositePages->isChecked());
    EXPECT_EQ(form.LabelLeftMargin->text(), QStringLiteral("Links:"));
    EXPECT_EQ(form.PanelMainHead->font().pointSize(), 30) << "the fonts keep theirs";
    EXPECT_NEAR(double(form.NumEditWidth->Value()), 21.02, 1e-9)
        << "edits not taken over are refilled from the options";
}

TEST(PrintOptionsPreview, FacingPagesMirrorTheMarginsOnTheLeftPage) {
    TPrintPreviewValues v;
    v.Width = 21;
    v.Height = 29.7;
    v.LeftMargin = 3;
    v.RightMargin = 1;
    v.TopMargin = 2;
    v.BottomMargin = 1.5;
    v.HeadHeight = 1;
    v.FootHeight = 0.5;
    v.HeadFoot = true;
    v.OppositePages = true;
    const int bw = 400;
    const int bh = 300;
    const std::vector<TPrintPreviewPage> pages = TFormNormPrintOptions::PreviewPages(bw, bh, v);
    ASSERT_EQ(pages.size(), 2u);
    // Each page may take (400 - 40) / 2 = 180 pixels: round(180 x 29.7 / 21) = 255 high,
    // round(255 x 21 / 29.7) = 180 wide.
    const int ph = 255;
    const int pw = 180;
    // A gap of 20 lies between the pages. The left one starts at (400 - 360 - 20) / 2 = 10 and
    // ends at 189, the right one starts at 210, and both begin at height 22.
    EXPECT_EQ(pages[0].Page, QRect((bw - 2 * pw - 20) / 2, (bh - ph) / 2, pw, ph));
    EXPECT_EQ(pages[1].Page, QRect((bw + 20) / 2, (bh - ph) / 2, pw, ph));
    // Turns a length into pixels with the scale of the page height, 255 / 29.7, or about 8.59: 3
    // gives 26 pixels, 2 gives 17 and 1 gives 9.
    const auto px = [&](double Cm) { return int(std::lround(Cm * ph / 29.7)); };
    // The right page has the inner (left) margin at its left, the left page at its right.
    EXPECT_EQ(pages[1].PrintArea.left() - pages[1].Page.left(), px(3));
    EXPECT_EQ(pages[1].Page.right() - pages[1].PrintArea.right(), px(1));
    EXPECT_EQ(pages[0].PrintArea.left() - pages[0].Page.left(), px(1));
    EXPECT_EQ(pages[0].Page.right() - pages[0].PrintArea.right(), px(3));
    // A band reaches from the page edge over margin and band height together: 2 + 1 = 3 at the
    // top, 1.5 + 0.5 = 2 at the bottom.
    EXPECT_EQ(pages[1].HeadBand.bottom(), pages[1].Page.top() + px(3));
    EXPECT_EQ(pages[1].FootBand.top(), pages[1].Page.bottom() - px(2));

    QImage image(bw, bh, QImage::Format_RGB32);
    {
        // The block ends the painter before the image is read.
        QPainter painter(&image);
        TFormNormPrintOptions::PaintPreviewBox(painter, bw, bh, v, QColor(Qt::blue));
    }
    // The pages start at 10 across and 22 down, so this pixel shows the plain background.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::blue));
    const int y = bh / 2;
    // Each page: white inside, the dotted print-area edge in grey where the mirrored margins put it.
    const auto greyColumns = [&](const QRect& Page) {
        // Three neighbouring rows are searched because a dotted line may have a gap in one of
        // them. The page's own first and last columns are left out, so that the frame is not taken
        // for a print-area edge.
        QList<int> columns;
        for (int x = Page.left() + 1; x < Page.right(); ++x)
            for (int dy = 0; dy < 3; ++dy)
                if (image.pixelColor(x, y + dy) == QColor(Qt::gray) && !columns.contains(x))
                    columns << x;
        return columns;
    };
    for (const TPrintPreviewPage& page : pages) {
        EXPECT_EQ(image.pixelColor(page.Page.center().x(), page.Page.center().y()),
                  QColor(Qt::white));
        // Exactly two columns may be grey: 19 and 163 on the left page, 236 and 380 on the right
        // one.
        EXPECT_EQ(greyColumns(page.Page), QList<int>({page.PrintArea.left(), page.PrintArea.right()}));
        EXPECT_EQ(image.pixelColor(page.Page.right() + 2, page.Page.center().y()),
                  QColor(Qt::gray))
            << "the shadow at the right";
    }

    // A page without height leaves the box empty.
    v.Height = 0;
    // Scaling divides by the page height, so a height of 0 must give no pages instead of a size
    // without meaning.
    EXPECT_TRUE(TFormNormPrintOptions::PreviewPages(bw, bh, v).empty());
    v.Height = 29.7;
    v.OppositePages = false;
    const std::vector<TPrintPreviewPage> single = TFormNormPrintOptions::PreviewPages(bw, bh, v);
    ASSERT_EQ(single.size(), 1u);
    // One page may take 380 pixels: round(380 x 29.7 / 21) = 537 is capped at 300 - 20.
    EXPECT_EQ(single[0].Page, QRect((bw - 198) / 2, 10, 198, 280));
    // A single page is not mirrored: the left margin of 3 stays at the left, with 28 pixels at
    // this larger scale.
    EXPECT_EQ(single[0].PrintArea.left() - single[0].Page.left(),
              int(std::lround(3 * 280 / 29.7)));
}

} // namespace

} // namespace FNormPrintOptionsDialogTest
