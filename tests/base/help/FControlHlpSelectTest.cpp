// The dialog in which the help author picks a control: the relevant controls
// of a window as a tree, scroll areas with them.
#include "base/help/FControlHlpSelect.h"
#include "base/help/HelpFunc.h"
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"

#include <QDir>
#include <QFontMetrics>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Controls are relevant by their names; the title is the name.
class TNamedInfos : public THlpInfos {
public:
    // The title is the plain object name whatever the other two arguments are; a null control
    // gives an empty title.
    QString GetCtrlTitle(QObject* AControl, int32_t, bool) const override {
        return AControl ? AControl->objectName() : QString();
    }
    // A null control gets an empty name, which matches no case and so is not valid. Of the window
    // below, lblNote, sbMain and Content are rejected here.
    bool IsValidCtrl(QObject* AControl) const override {
        const QString name = AControl ? AControl->objectName() : QString();
        return name.startsWith(QLatin1String("ed")) || name.startsWith(QLatin1String("gb")) ||
               name == QLatin1String("Form");
    }
};

// The parent owns the new widget; with a null parent the caller has to hand it over to an owner.
QWidget* Named(QWidget* AParent, const QString& AName) {
    auto* widget = new QWidget(AParent);
    widget->setObjectName(AName);
    return widget;
}

// A window of group box, scroll area and edits, the provider registered.
struct TControlWindow {
    TControlWindow() {
        // Only the address of the member is registered, so the destructor takes it back before
        // Infos goes out of existence.
        HelpFunc::RegisterHlpInfo(&Infos);
        Form.setObjectName(QStringLiteral("Form"));
        QWidget* group = Named(&Form, QStringLiteral("gbPressure"));
        EdA = Named(group, QStringLiteral("edInlet"));
        Named(group, QStringLiteral("edOutlet"));
        Named(&Form, QStringLiteral("lblNote"));
        Scroll = new QScrollArea(&Form);
        Scroll->setObjectName(QStringLiteral("sbMain"));
        auto* content = Named(nullptr, QStringLiteral("Content"));
        InScroll = Named(content, QStringLiteral("edFlow"));
        // The scroll area takes ownership of the content and puts it below its viewport, so edFlow
        // is not a direct child of sbMain in the widget hierarchy.
        Scroll->setWidget(content);
        Temp = Named(&Form, QStringLiteral("edTemperature"));
    }
    ~TControlWindow() { HelpFunc::RegisterHlpInfo(nullptr); }

    // Gives one line per item in display order, indented by one blank per level: edInlet at depth
    // 2 becomes two blanks and the name. Collapsed items get a suffix, so comparing with plain
    // names also proves that the whole tree is expanded.
    QStringList Tree(const QTreeWidget& ATree) const {
        QStringList lines;
        // A std::function captured by reference, because a lambda held in an auto variable could
        // not call itself by name.
        std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* AItem, int ADepth) {
            lines << QString(ADepth, u' ') + AItem->text(0) +
                         (AItem->isExpanded() ? QString() : QStringLiteral(" (closed)"));
            for (int i = 0; i < AItem->childCount(); ++i)
                walk(AItem->child(i), ADepth + 1);
        };
        for (int i = 0; i < ATree.topLevelItemCount(); ++i)
            walk(ATree.topLevelItem(i), 0);
        return lines;
    }

    TNamedInfos Infos;
    QWidget Form;
    QWidget* EdA = nullptr;
    QScrollArea* Scroll = nullptr;
    QWidget* InScroll = nullptr;
    QWidget* Temp = nullptr;
};

} // namespace

TEST(ControlHlpSelect, TheTreeShowsRelevantControlsAndScrollAreasWithTheirs) {
    TControlWindow window;
    TFormControlHlpSelect dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Waehlen Sie ein Steuerelement aus"));
    dialog.SetRootControl(&window.Form);
    // lblNote is left out, while sbMain appears although the provider rejects its name. The
    // viewport and Content are skipped and edFlow moves up to the scroll area.
    EXPECT_EQ(window.Tree(*dialog.TreeViewControls()),
              (QStringList{QStringLiteral("Form"), QStringLiteral(" gbPressure"),
                           QStringLiteral("  edInlet"), QStringLiteral("  edOutlet"),
                           QStringLiteral(" sbMain"), QStringLiteral("  edFlow"),
                           QStringLiteral(" edTemperature")}));
    // Filling the tree selects the root.
    EXPECT_EQ(dialog.SelectedControl(), &window.Form);
    dialog.SetSelectedControl(window.InScroll);
    EXPECT_EQ(dialog.SelectedControl(), window.InScroll);
    dialog.SetSelectedControl(window.Scroll);
    EXPECT_EQ(dialog.SelectedControl(), window.Scroll);
    QWidget stranger;
    // A control outside the tree clears the selection instead of leaving the former one, here the
    // scroll area, in place.
    dialog.SetSelectedControl(&stranger);
    EXPECT_EQ(dialog.SelectedControl(), nullptr);
    dialog.SetSelectedControl(window.EdA);
    EXPECT_EQ(dialog.SelectedControl(), window.EdA);
    dialog.SetSelectedControl(nullptr);
    EXPECT_EQ(dialog.SelectedControl(), nullptr);
    // The same root again does not fill the tree twice.
    dialog.SetRootControl(&window.Form);
    EXPECT_EQ(dialog.TreeViewControls()->topLevelItemCount(), 1);
}

TEST(ControlHlpSelect, OnTheScreenTheTreeAndButtonsAreWholeAndKeysMoveTheSelection) {
    FLUVON_RUN_ON_X_DISPLAY();
    TControlWindow window;
    TFormControlHlpSelect dialog;
    dialog.SetRootControl(&window.Form);
    dialog.show();
    dialog.activateWindow();
    // A widget has the keyboard focus only in the active window, so the focus check further down
    // depends on this.
    ASSERT_TRUE(TestWait::Active(&dialog));
    QTreeWidget* tree = dialog.TreeViewControls();
    for (QPushButton* button : {dialog.ButtonOK(), dialog.ButtonCancel()}) {
        EXPECT_TRUE(button->isVisible());
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 8)
            << button->text().toStdString();
        // Mapped to the dialog, since a button's own geometry is relative to its direct parent,
        // which need not be the dialog.
        const QRect inDialog(button->mapTo(&dialog, QPoint(0, 0)), button->size());
        EXPECT_TRUE(dialog.rect().contains(inDialog)) << button->text().toStdString();
    }
    QTreeWidgetItemIterator it(tree);
    for (; *it; ++it) {
        // The rectangle is in viewport coordinates, hence the comparisons with the viewport and
        // not with the tree widget.
        const QRect row = tree->visualItemRect(*it);
        EXPECT_TRUE(tree->viewport()->rect().contains(row.topLeft()))
            << (*it)->text(0).toStdString();
        // The text must end inside the viewport, or the name would be cut off or need scrolling.
        EXPECT_LE(row.left() + tree->fontMetrics().horizontalAdvance((*it)->text(0)),
                  tree->viewport()->width())
            << (*it)->text(0).toStdString();
    }
    tree->setFocus();
    ASSERT_TRUE(TestWait::Until([tree] { return tree->hasFocus(); }, TestWait::Deadline(30000)));
    // The root is current at first, so the first key press reaches the group box and the second
    // its first child.
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(dialog.SelectedControl()->objectName(), QStringLiteral("gbPressure"));
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(dialog.SelectedControl(), window.EdA);
    // The item view joins quickly typed keys to one search text; "edT" fits only edTemperature,
    // while "ed" alone would also fit the other edits.
    QTest::keyClicks(tree, QStringLiteral("edT"));
    EXPECT_EQ(dialog.SelectedControl(), window.Temp);
    const QImage picture = dialog.grab().toImage();
    EXPECT_TRUE(picture.save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("FControlHlpSelect.png"))));
}
