// The dialogs of the help editor's trees: what an entry needs before it can
// be confirmed, the symbol buttons, the switch tree and its refusal of
// sections, and where a moved entry goes.
#include "base/declarations/SubProcs.h"
#include "base/forms/YRKComCtrls.h"
#include "core/controls/AAGroupBox.h"
#include "core/helpauthoring/FHelpTreeDialogs.h"
#include "core/windows/YRKNavBar.h"
#include "tests/core/helpauthoring/HelpInfoWindow.h"

#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FHelpTreeDialogsTest {

namespace {

// Walks the nodes below ANode depth first and gives one line per node: the class name of its
// control, indented by two blanks for each level. A child of ANode has no indent, a grandchild two
// blanks. ANode itself is left out. Each node below it must carry a control, because the class
// name is read through it directly.
QStringList Texts(const QTreeWidgetItem* ANode, int ADepth = 0) {
    QStringList texts;
    for (int i = 0; i < ANode->childCount(); ++i) {
        const QTreeWidgetItem* child = ANode->child(i);
        texts << QString(ADepth * 2, u' ') + QString::fromLatin1(
                                                  TFormSelectSwitch::ControlOfNode(child)
                                                      ->metaObject()
                                                      ->className());
        texts << Texts(child, ADepth + 1);
    }
    return texts;
}

} // namespace

TEST(HelpTreeDialogs, AnEntryNeedsAnIdAndAnIdentAndKeepsItsSymbol) {
    TFormNewHelpTreeEntry form;
    EXPECT_FALSE(form.ButtonOK->isEnabled());
    const struct {
        const char* Id;
        const char* Ident;
        bool Ok;
    } cases[] = {
        {"0", "edA", false}, {"abc", "edA", false}, {"-3", "edA", false},
        {"12", "", false},   {"12", "edA", true},   {" 7 ", "a", true},
    };
    // Both fields are set before the button is read, so no row leans on the one before. "0" and
    // "-3" are refused although they are numbers, while " 7 " passes with its blanks.
    for (const auto& c : cases) {
        form.EditID->setText(QString::fromLatin1(c.Id));
        form.EditIdent->setText(QString::fromLatin1(c.Ident));
        EXPECT_EQ(form.ButtonOK->isEnabled(), c.Ok) << c.Id << " / " << c.Ident;
    }
    // Text that is no number reads as 0, a value the first row has shown to be refused as an ID.
    form.EditID->setText(QStringLiteral("abc"));
    EXPECT_EQ(form.ID(), 0);
    form.SetID(42);
    EXPECT_EQ(form.EditID->text(), QStringLiteral("42"));
    EXPECT_EQ(form.ID(), 42);
    // The blank is replaced by an underscore and the dot is kept, so the identifier read back can
    // differ from the one set.
    form.SetIdent(QStringLiteral("a b.c"));
    EXPECT_EQ(form.Ident(), QStringLiteral("a_b.c"));
    form.SetTitle(QStringLiteral("Meldung 1"));
    form.SetComponentName(QStringLiteral("Form1"));
    EXPECT_EQ(form.Title(), QStringLiteral("Meldung 1"));
    EXPECT_EQ(form.ComponentName(), QStringLiteral("Form1"));

    TImageList images(16, 16);
    // The strip is 128 pixels wide and the list takes images of 16, which gives the eight buttons
    // expected below. AddMasked returns the index of the first image added, 0 in an empty list.
    QImage strip(16 * 8, 16, QImage::Format_ARGB32);
    strip.fill(Qt::blue);
    ASSERT_EQ(images.AddMasked(strip, SubProcs::cTransparentColor), 0);
    form.SetImageList(&images);
    ASSERT_EQ(form.ImageButtons().size(), 8);
    EXPECT_EQ(form.ImageIndex(), -1) << "no symbol is down at the start";
    // The buttons stand side by side without a gap, so button 3 starts at three button widths.
    EXPECT_EQ(form.ImageButtons()[3]->x(), 3 * form.ImageButtons()[0]->width());
    form.SetImageIndex(6);
    EXPECT_EQ(form.ImageIndex(), 6);
    form.ImageButtons()[2]->click();
    EXPECT_EQ(form.ImageIndex(), 2);
    EXPECT_FALSE(form.ImageButtons()[6]->isChecked()) << "one symbol at a time";
    // A second click on the pressed button releases it. An ordinary exclusive group would keep it
    // down and -1 could not be reached with the mouse.
    form.ImageButtons()[2]->click();
    EXPECT_EQ(form.ImageIndex(), -1) << "every symbol up";
    form.SetImageIndex(99);
    EXPECT_EQ(form.ImageIndex(), -1);
}

TEST(HelpTreeDialogs, TheSwitchTreeShowsSectionsAndSwitchesAndRefusesASection) {
    THelpInfoWindow window;
    // Mode and Pressure are moved from the window onto the sheet, so the expected tree is page
    // control, sheet, and below the sheet the switch and the group box.
    auto* pages = new TYRKcxPageControl(&window);
    auto* sheet = new QWidget;
    pages->addTab(sheet, QStringLiteral("Seite 1"));
    window.Mode->setParent(sheet);
    window.Pressure->setParent(sheet);
    auto* box = new TAutoAlignGroupBox(sheet);

    TFormSelectSwitch form;
    // The root control gets no node of its own: the page control inside the window is the single
    // top node.
    form.SetRootControl(&window);
    QTreeWidget& tree = *form.TreeControls;
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* top = tree.topLevelItem(0);
    EXPECT_EQ(TFormSelectSwitch::ControlOfNode(top), pages);
    EXPECT_TRUE(top->isExpanded());
    ASSERT_EQ(top->childCount(), 1) << Texts(top).join(u'\n').toStdString();
    QTreeWidgetItem* page = top->child(0);
    EXPECT_EQ(TFormSelectSwitch::ControlOfNode(page), sheet) << "the page below its control";
    // The children are collected first so that the checks do not depend on their order. The
    // position in this list is also the child's index, which is used to pick the nodes further
    // down.
    QList<QObject*> below;
    for (int i = 0; i < page->childCount(); ++i)
        below << TFormSelectSwitch::ControlOfNode(page->child(i));
    EXPECT_TRUE(below.contains(window.Mode));
    EXPECT_TRUE(below.contains(box));
    EXPECT_FALSE(below.contains(window.Pressure)) << "a parameter is no switch";

    QStringList warnings;
    // The hook answers in place of a message box, which would wait for a person. It writes to the
    // local list by reference.
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        warnings << Content.Text;
        return mrOk;
    });
    // The dialog is shown and not executed, so control stays with the test and its visibility
    // tells whether OK has closed it.
    form.show();
    tree.setCurrentItem(page->child(int(below.indexOf(box))));
    form.ButtonOK->click();
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Bitte waehlen Sie eine Auswahlliste aus!")});
    EXPECT_TRUE(form.isVisible());
    // The same button now closes the dialog, because the chosen node is a switch. The warning
    // count stays at 1, so no second message came up.
    tree.setCurrentItem(page->child(int(below.indexOf(window.Mode))));
    EXPECT_EQ(form.SwitchControl(), window.Mode);
    EXPECT_TRUE(TFormSelectSwitch::NodeIsSwitch(tree.currentItem()));
    form.ButtonOK->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), mrOk);
    EXPECT_EQ(warnings.size(), 1);
    // The hook refers to the list of this test and has to go before that list does.
    YRKComCtrls::SetMessageDlgHook(nullptr);
}

TEST(HelpTreeDialogs, TheMoveDialogReturnsBehindBeforeOrChild) {
    TFormTreeDD form;
    form.setWindowTitle(QStringLiteral("Eintrag verschieben"));
    EXPECT_EQ(form.ItemIndex(), -1);
    for (int index : {0, 1, 2}) {
        form.SetItemIndex(index);
        EXPECT_EQ(form.ItemIndex(), index);
    }
    // Starting from 0 makes sure that the 2 read after the dialog comes from the click on
    // RadioChild.
    form.SetItemIndex(0);
    // exec does not return before the dialog closes, so the clicks are queued ahead of it and run
    // in its event loop, first the choice and then OK.
    QTimer::singleShot(0, form.RadioChild, &QRadioButton::click);
    QTimer::singleShot(0, form.ButtonOK, &QPushButton::click);
    EXPECT_EQ(form.exec(), mrOk);
    EXPECT_EQ(form.ItemIndex(), 2);
    QTimer::singleShot(0, form.ButtonCancel, &QPushButton::click);
    EXPECT_EQ(form.exec(), mrCancel);

    TFormCheckHelpIDs check;
    // A null project is accepted and leaves the list empty.
    check.SetHelpProject(nullptr);
    EXPECT_EQ(check.ListBoxIDs->count(), 0);
}

} // namespace FHelpTreeDialogsTest
