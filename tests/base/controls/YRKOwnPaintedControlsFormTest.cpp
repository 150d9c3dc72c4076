// One form with the own-painted buttons, the file and rotated labels, the
// filter combo box and the edit list, rendered offscreen with the combo box
// dropped down; the picture is kept in the build's temp folder for a look by eye.
#include "base/controls/YRKExtCtrlsEditList.h"
#include "base/controls/YRKStdCtrlsComboBox.h"
#include "base/controls/YRKStdCtrlsLabels.h"
#include "base/controls/YRKStdCtrlsPainted.h"
#include "base/rtl/Classes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace YRKOwnPaintedControlsFormTest {

namespace {

// Kept at namespace level because a Qt message handler is a plain function pointer and cannot
// capture a local list.
QStringList gQtWarnings;

void RecordWarnings(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
    // Debug and info messages are ignored, and so are the platform plugin's notes on what it does
    // not support, which say nothing about the controls.
    if (Type != QtDebugMsg && Type != QtInfoMsg &&
        !Message.startsWith(QStringLiteral("This plugin does not support")))
        gQtWarnings << Message;
}

} // namespace

TEST(YRKOwnPaintedControlsForm, RendersEachControlWithTheComboBoxDroppedDown) {
    // The list outlives a test run, so entries from an earlier repetition must go first.
    gQtWarnings.clear();
    const QtMessageHandler old = qInstallMessageHandler(RecordWarnings);
    QImage shot;
    int popupItems = 0;
    {
        // The form lives in an inner block, so it and its children are destroyed while the handler
        // is still installed, and warnings from their destructors count as well.
        QWidget form;
        form.setObjectName(QStringLiteral("FormShot"));
        auto* grid = new QGridLayout(&form);

        auto* check = new TYRKCheckBox(&form);
        check->SetCaption(QStringLiteral("Mit <Delta>p Reserve"));
        check->SetChecked(true);
        check->setMinimumWidth(170);
        grid->addWidget(check, 0, 0);
        auto* grayed = new TYRKCheckBox(&form);
        grayed->SetCaption(QStringLiteral("Teilweise"));
        grayed->SetState(cbGrayed);
        grid->addWidget(grayed, 1, 0);
        auto* disabled = new TYRKCheckBox(&form);
        disabled->SetCaption(QStringLiteral("Gesperrt"));
        disabled->setEnabled(false);
        grid->addWidget(disabled, 2, 0);
        auto* right = new TYRKCheckBox(&form);
        right->SetCaption(QStringLiteral("Glyphe rechts"));
        right->SetAlignment(taRightJustify);
        right->setMinimumWidth(170);
        grid->addWidget(right, 3, 0);
        auto* radioA = new TYRKRadioButton(&form);
        radioA->SetCaption(QStringLiteral("DIN"));
        radioA->SetChecked(true);
        grid->addWidget(radioA, 4, 0);
        auto* radioB = new TYRKRadioButton(&form);
        radioB->SetCaption(QStringLiteral("ANSI"));
        radioB->SetStyle(psOldStyle);
        grid->addWidget(radioB, 5, 0);
        auto* paint = new TPaintButton(&form);
        paint->setFixedSize(24, 22);
        paint->OnPaint = [](QWidget*, QPainter& Canvas) {
            Canvas.setBrush(Qt::darkBlue);
            Canvas.drawEllipse(7, 6, 9, 9);
        };
        grid->addWidget(paint, 6, 0);

        auto* file = new TYRKFileLabel(&form);
        // A long path in a label fixed at 200 pixels, so the picture shows how the label copes
        // with little room.
        file->SetFileName(QStringLiteral("/home/anlage/Projekte/2024/Ventile/Regelventil.fcv"));
        file->setFixedWidth(200);
        grid->addWidget(file, 0, 1);
        auto* rotated = new TYRKRCustomLabel(&form);
        rotated->setText(QStringLiteral("Hub in %"));
        rotated->SetRotation(90);
        // Turned by 90 degrees the text needs height instead of width, hence the span of four
        // rows.
        grid->addWidget(rotated, 1, 1, 4, 1);
        auto* shadowed = new TYRKRCustomLabel(&form);
        shadowed->setText(QStringLiteral("Kennlinie"));
        shadowed->SetShadowStyle(sstHasShadow);
        shadowed->SetShadowOffset(2);
        grid->addWidget(shadowed, 5, 1);

        auto* combo = new TYRKcxComboBox(&form);
        combo->setObjectName(QStringLiteral("ComboShot"));
        // Auto save is off so that the hot list filled below stays with this form.
        combo->SetHotListAutoSave(false);
        combo->SetItems({QStringLiteral("Wasser"), QStringLiteral("Luft"), QStringLiteral("Methan"),
                         QStringLiteral("Ethan")});
        // Two hot entries above the four items make the 6 entries expected at the end.
        combo->HotListOptions()->Items().SetText(QStringLiteral("Methan\r\nLuft"));
        combo->HotListOptions()->SetColor(GraphicProc::RGBToColor(255, 244, 200));
        combo->HotListOptions()->SetWantHotList(true);
        combo->setMinimumWidth(200);
        grid->addWidget(combo, 0, 2, Qt::AlignTop);

        auto* list = new TYRKEditList(&form);
        list->SetItems({QStringLiteral("Edelstahl 1.4571"), QStringLiteral("Grauguss"),
                        QStringLiteral("Stahl P235GH")});
        // The text is the beginning of one of the entries, "Grauguss".
        list->SetText(QStringLiteral("Gr"));
        list->setMinimumSize(200, 110);
        grid->addWidget(list, 2, 2, 5, 1);

        form.resize(640, 300);
        form.show();
        // Lets pending layout and show events run, so that the picture does not catch half-placed
        // controls.
        QCoreApplication::processEvents();
        shot = form.grab().toImage();

        combo->showPopup();
        QCoreApplication::processEvents();
        // view() is only the list inside the popup; its window() is the popup itself with its
        // frame.
        QWidget* popup = combo->view()->window();
        // Read while the list is dropped down and kept outside the block, because the combo box is
        // gone by the time it is checked.
        popupItems = combo->count();
        // If the platform shows no popup, the picture lacks the list, but the number of entries is
        // still checked.
        if (popup->isVisible()) {
            const QImage dropped = popup->grab().toImage();
            // The popup is a window of its own and so is missing from the form's picture. It is
            // painted in below the combo box, at its lower left corner in form coordinates.
            QPainter painter(&shot);
            const QPoint at = combo->mapTo(&form, QPoint(0, combo->height()));
            painter.drawImage(at, dropped);
        }
        combo->hidePopup();
    }
    // Put back before the first ASSERT, since a failed one returns from the test and would leave
    // the recording handler installed.
    qInstallMessageHandler(old);
    EXPECT_TRUE(gQtWarnings.isEmpty()) << gQtWarnings.join(u'\n').toStdString();
    ASSERT_FALSE(shot.isNull());
    // The picture may be larger than the form's 640 units, for example with a device pixel ratio
    // above 1.
    EXPECT_GE(shot.width(), 640);
    EXPECT_EQ(popupItems, 6);

    // A test artefact of the build, not of the source tree.
    QDir temp(QCoreApplication::applicationDirPath() + QStringLiteral("/../temp"));
    // Creates the folder itself if needed and also succeeds if it is already there.
    ASSERT_TRUE(temp.mkpath(QStringLiteral(".")));
    const QString file = temp.absoluteFilePath(QStringLiteral("YRKOwnPaintedControls.png"));
    // The format follows from the .png suffix.
    EXPECT_TRUE(shot.save(file));
    EXPECT_TRUE(QFileInfo::exists(file));
}

} // namespace YRKOwnPaintedControlsFormTest
