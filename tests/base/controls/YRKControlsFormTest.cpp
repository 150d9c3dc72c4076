// One form with a control of each in-house family, rendered offscreen; the
// picture is kept in the build's temp folder for a look by eye.
#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKStdCtrls.h"
#include "base/forms/DMGui.h"
#include "base/forms/YRKComCtrlsWidgets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace YRKControlsFormTest {

namespace {

// Filled by the message handler, a plain function without access to the test's variables, so the
// test clears it first.
QStringList gQtWarnings;

// The offscreen platform reports what it cannot do for any window.
void RecordWarnings(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
    // Drops debug and info messages as well as the platform's notes, which are known by how they
    // begin. What is left counts as a failure, and its text appears in the test's output.
    if (Type != QtDebugMsg && Type != QtInfoMsg &&
        !Message.startsWith(QStringLiteral("This plugin does not support")))
        gQtWarnings << Message;
}

} // namespace

// Checks no control by itself: a failure here means that building, laying out, painting or
// destroying one of them made Qt complain, or that the picture could not be made or saved.
TEST(YRKControlsForm, RendersOneControlOfEachFamilyWithoutQtWarnings) {
    gQtWarnings.clear();
    const QtMessageHandler old = qInstallMessageHandler(RecordWarnings);
    QImage shot;
    {
        // Owns the controls directly or through their parents. The block ends before the old
        // handler returns, so messages from their destruction are recorded too.
        QWidget form;
        auto* outer = new QVBoxLayout(&form);
        auto* toolBar = new TYRKToolBar(&form);
        // The module with the shared images may not exist in this process. The tool bar then goes
        // without a list, while its buttons keep their image numbers.
        if (const TDataModuleGUI* gui = DMGui::DataModuleGUI())
            toolBar->SetImages(&gui->ImageListTB16());
        toolBar->AddButton(QStringLiteral("Neu"), 1, QStringLiteral("Neue Berechnung"), 1, nullptr);
        toolBar->AddButton(QStringLiteral("Speichern"), 2, QStringLiteral("Speichern"), 2, nullptr);
        // The separator has no text, and its image index of -1 stands for no picture.
        toolBar->AddButton(QString(), -1, QString(), 0, nullptr, tbsSeparator);
        toolBar->AddButton(QStringLiteral("Mehr"), 3, QString(), 3, nullptr, tbsDropDown);
        outer->addWidget(toolBar);

        auto* grid = new QGridLayout;
        outer->addLayout(grid);
        auto* label = new TYRKLabel(&form);
        label->setText(QStringLiteral("Druck p<sub>1</sub>:"));
        grid->addWidget(label, 0, 0);
        auto* edit = new TYRKEdit(&form);
        edit->setText(QStringLiteral("12,5"));
        grid->addWidget(edit, 0, 1);
        auto* filtered = new TYRKFilteredEdit(&form);
        filtered->setText(QStringLiteral("Dateiname"));
        grid->addWidget(filtered, 0, 2);
        auto* button = new TYRKButton(&form);
        button->setText(QStringLiteral("Berechnen"));
        grid->addWidget(button, 0, 3);

        auto* combo = new TYRKFormatTextComboBox(&form);
        combo->addItems(
            {QStringLiteral("<Delta>p in bar"), QStringLiteral("<rho> in kg/m<sup>3</sup>")});
        // Spans two columns, as the radio group beside it does, so the second row fills the four
        // columns set up by the first.
        grid->addWidget(combo, 1, 0, 1, 2);
        auto* radio = new TYRKRadioGroup(&form);
        radio->setTitle(QStringLiteral("Norm"));
        radio->SetItems({QStringLiteral("DIN"), QStringLiteral("ANSI")});
        radio->SetColumns(2);
        radio->SetItemIndex(0);
        grid->addWidget(radio, 1, 2, 1, 2);

        auto* list = new TYRKFormatTextListBox(&form);
        list->addItems({QStringLiteral("<alpha> Winkel"), QStringLiteral("<lambda> Reibung"),
                        QStringLiteral("<zeta> Widerstand")});
        // Indexes start at 0, so this greys the third entry, "<zeta> Widerstand", and has one
        // entry painted in that state.
        list->OnIsGrayed = [](QObject*, int32_t Index) { return Index == 2; };
        list->SetHorzScrollBar(true);
        grid->addWidget(list, 2, 0);
        auto* checks = new TYRKCheckListBox(&form);
        checks->AddItem(QStringLiteral("Diagramm"), true);
        checks->AddItem(QStringLiteral("Tabelle"));
        grid->addWidget(checks, 2, 1);
        auto* actions = new TYRKActionStatusList(&form);
        actions->AddAction(QStringLiteral("Datenbank laden"));
        actions->AddAction(QStringLiteral("Rechnen"));
        // The indexes refer to the two actions added just before, so the entries must exist first.
        // The two states differ so that both get painted.
        actions->SetActAction(0, asOk);
        actions->SetActAction(1, asProcess);
        grid->addWidget(actions, 2, 2);
        auto* tree = new TYRKTreeView(&form);
        tree->setHeaderHidden(true);
        auto* root = new QTreeWidgetItem(tree, {QStringLiteral("Ventil")});
        // The items belong to the parent they are given, so no pointer has to be kept or deleted.
        new QTreeWidgetItem(root, {QStringLiteral("Eintritt")});
        new QTreeWidgetItem(root, {QStringLiteral("Austritt")});
        root->setExpanded(true);
        grid->addWidget(tree, 2, 3);

        auto* group = new TYRKExtGroupBox(&form);
        group->SetCaption(QStringLiteral("Betriebspunkte"));
        group->SetHeight(90);
        auto* inside = new QVBoxLayout(group);
        inside->addWidget(new TYRKLabel(group));
        auto* rich = new TYRKRichEdit(group);
        rich->setHtml(QStringLiteral("<b>Hinweis:</b> Werte in <i>bar</i>"));
        inside->addWidget(rich);
        grid->addWidget(group, 3, 0, 1, 2);
        auto* collapsed = new TYRKExtGroupBox(&form);
        collapsed->SetCaption(QStringLiteral("Zusatzdaten"));
        collapsed->SetHeight(90);
        // Collapsed after its height was set to the same 90 as its open neighbour, so the picture
        // shows both states side by side.
        collapsed->SetIsCollapsed(true);
        // Aligned to the top because the open box makes this row taller; without it the grid would
        // stretch the collapsed box to the row's height.
        grid->addWidget(collapsed, 3, 2, 1, 2, Qt::AlignTop);

        auto* status = new TYRKStatusBar(&form);
        for (const char* text : {"<Delta>p = 1,2 bar", "<eta> = 0,8"}) {
            TYRKStatusPanel* panel = status->AddPanel();
            // A fixed width per panel leaves room for the marked-up text, which is set afterwards.
            panel->SetWidth(140);
            panel->SetText(QString::fromLatin1(text));
        }
        outer->addWidget(status);
        auto* dxStatus = new TYRKdxStatusBar(&form);
        dxStatus->AddPanel()->SetText(QStringLiteral("Bereit"));
        outer->addWidget(dxStatus);

        form.resize(760, 460);
        // The form is really shown here, and the pending events are handled before the grab, so
        // layout and delayed updates have taken effect in the picture.
        form.show();
        QCoreApplication::processEvents();
        shot = form.grab().toImage();
    }
    // Put back before the checks, so an ASSERT that ends the test early cannot leave the recording
    // handler installed.
    qInstallMessageHandler(old);
    EXPECT_TRUE(gQtWarnings.isEmpty()) << gQtWarnings.join(u'\n').toStdString();
    ASSERT_FALSE(shot.isNull());
    // At least the requested width: a scaled screen gives more pixels, and the layout may need
    // more room than asked for.
    EXPECT_GE(shot.width(), 760);

    // A test artefact of the build, not of the source tree.
    QDir temp(QCoreApplication::applicationDirPath() + QStringLiteral("/../temp"));
    ASSERT_TRUE(temp.mkpath(QStringLiteral(".")));
    const QString file = temp.absoluteFilePath(QStringLiteral("YRKControlsForm.png"));
    EXPECT_TRUE(shot.save(file));
    EXPECT_TRUE(QFileInfo::exists(file));
}

} // namespace YRKControlsFormTest
