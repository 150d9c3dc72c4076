#include "core/controls/FormParentTree.h"

#include "ExtCalcControlsFieldTest.h"

#include "base/forms/YRKComCtrlsWidgets.h"
#include "base/help/HelpFunc.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FormParentTreeTest {

namespace {

QStringList Lines(const QTreeWidget& Tree) {
    QStringList lines;
    std::function<void(const QTreeWidgetItem*, int)> add = [&](const QTreeWidgetItem* Node,
                                                               int Depth) {
        lines << QString(2 * Depth, QLatin1Char(' ')) + Node->text(0);
        for (int i = 0; i < Node->childCount(); ++i)
            add(Node->child(i), Depth + 1);
    };
    for (int i = 0; i < Tree.topLevelItemCount(); ++i)
        add(Tree.topLevelItem(i), 0);
    return lines;
}

class TBoxHelp : public THlpInfos {
public:
    int32_t GetCtrlHelpContext(QObject* AControl, int32_t, const QString&, int32_t) const override {
        return AControl->objectName() == QStringLiteral("Top") ? 4711 : 0;
    }
};

} // namespace

TEST(FormParentTree, ShowsTheControlsBelowABoxAndThePickedOnesProperties) {
    TBoxHelp help;
    // The program's own provider is put back afterwards.
    const THlpInfos* registered = &HelpFunc::HlpInfoClass();
    HelpFunc::RegisterHlpInfo(&help);
    QWidget form;
    auto* top = new TAutoAlignGroupBox(&form);
    top->setObjectName(QStringLiteral("Top"));
    top->SetCaption(QStringLiteral("Abschnitt"));
    top->setGeometry(0, 0, 400, 300);
    auto* edit = new QLineEdit(top);
    edit->setObjectName(QStringLiteral("EditName"));
    edit->setText(QStringLiteral("abc"));
    edit->setGeometry(10, 30, 100, 20);
    auto* panel = new QWidget(top);
    panel->setGeometry(10, 60, 200, 100);
    new QLineEdit(panel);

    TFormParentTree* inspector = FormParentTree::ShowParentTree(top);
    ASSERT_NE(inspector, nullptr);
    EXPECT_EQ(FormParentTree::Instance(), inspector);
    EXPECT_TRUE(inspector->isVisible());
    EXPECT_FALSE(inspector->isModal());
    EXPECT_FALSE(inspector->CheckBoxClip->isChecked());
    EXPECT_EQ(Lines(*inspector->TreeViewParent),
              (QStringList{"Abschnitt [4711]", "  EditName: QLineEdit", "  <Kein Name>: QWidget",
                           "    <Kein Name>: QLineEdit"}));
    inspector->TreeViewParent->setCurrentItem(inspector->TreeViewParent->topLevelItem(0)->child(0));
    EXPECT_EQ(inspector->Detail(QStringLiteral("Name")), QStringLiteral("EditName"));
    EXPECT_EQ(inspector->Detail(QStringLiteral("Caption")), QStringLiteral("abc"));
    EXPECT_EQ(inspector->Detail(QStringLiteral("ContextID")), QStringLiteral("0"));

    // The plain view names every control with its class; the check box imports again.
    inspector->CheckBoxFQ->click();
    EXPECT_EQ(Lines(*inspector->TreeViewParent),
              (QStringList{"Top.TAutoAlignGroupBox", "  <Kein Name>.TAAGBImageButton",
                           "  <Kein Name>.TAAGBImageButton", "  <Kein Name>.TAAGBImageButton",
                           "  <Kein Name>.TAAGBImageButton", "  EditName.QLineEdit",
                           "  <Kein Name>.QWidget", "    <Kein Name>.QLineEdit"}));
    inspector->CheckBoxFQ->click();
    // The same window shows the next box.
    EXPECT_EQ(FormParentTree::ShowParentTree(top), inspector);
    HelpFunc::RegisterHlpInfo(registered);
    inspector->Import(nullptr);
    inspector->hide();
}

TEST(FormParentTree, ShowsTheItemOfABoundFieldAndCopiesItsCaptionWhenAsked) {
    TFieldTestBinding binding;
    QWidget form;
    auto* top = new TAutoAlignGroupBox(&form);
    top->SetCaption(QStringLiteral("Abschnitt"));
    top->setGeometry(0, 0, 400, 300);
    auto* field = new TCalcNumContainer(top);
    field->setObjectName(QStringLiteral("CalcNumContainerPressure"));
    field->SetCalcItemName(QStringLiteral("Pressure"));
    field->SetCalcSource(&binding.source);
    field->setGeometry(5, 25, 300, 22);

    TFormParentTree inspector;
    inspector.CheckBoxClip->setChecked(true);
    inspector.Import(top);
    // The parts of a numeric field are not listed.
    EXPECT_EQ(Lines(*inspector.TreeViewParent),
              (QStringList{"Abschnitt [0]", "  Eintrittsdruck - p1: TCalcNumContainer"}));
    QGuiApplication::clipboard()->clear();
    inspector.TreeViewParent->setCurrentItem(inspector.TreeViewParent->topLevelItem(0)->child(0));
    EXPECT_EQ(inspector.Detail(QStringLiteral("Item.Class")), QStringLiteral("TInputParameter"));
    EXPECT_EQ(inspector.Detail(QStringLiteral("Item.LongCaption")),
              QStringLiteral("Eintrittsdruck"));
    EXPECT_EQ(inspector.Detail(QStringLiteral("Item.ShortCaption")), QStringLiteral("p1"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Eintrittsdruck"));
    // Without the check box the clipboard stays.
    inspector.CheckBoxClip->setChecked(false);
    QGuiApplication::clipboard()->clear();
    inspector.TreeViewParent->setCurrentItem(inspector.TreeViewParent->topLevelItem(0));
    inspector.TreeViewParent->setCurrentItem(inspector.TreeViewParent->topLevelItem(0)->child(0));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

} // namespace FormParentTreeTest
