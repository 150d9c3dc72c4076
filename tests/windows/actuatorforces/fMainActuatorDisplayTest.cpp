// The page "Antriebskraefte" of the actuator-force window as a person sees
// it on a real X display, unlinked and linked to a control-valve
// calculation: every field in view whole with its captions and unit, the
// buttons and check boxes with their texts whole, and a seat diameter typed
// in reaching the document. Pictures of the page are left in the build's
// test-artefacts folder.
#include "tests/windows/actuatorforces/ActuatorWindowFixture.h"

#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using WindowOnScreenChecks::ClippedBy;
using WindowOnScreenChecks::WaitFor;

TCalcNumContainer* FieldOf(QWidget& Page, const QString& ItemName) {
    for (TCalcNumContainer* field : Page.findChildren<TCalcNumContainer*>())
        if (field->CalcItemName().compare(ItemName, Qt::CaseInsensitive) == 0 &&
            field->isVisibleTo(&Page))
            return field;
    return nullptr;
}

// The buttons and check boxes of the page in view show their texts whole.
int CheckButtons(QWidget* Window, QWidget* Page, const std::string& Context) {
    int checked = 0;
    for (QAbstractButton* button : Page->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(Window) || button->text().isEmpty()) continue;
        ++checked;
        const std::string name = Context + " " + button->text().toStdString();
        EXPECT_EQ(ClippedBy(button, Page), QString()) << name;
        EXPECT_GE(button->width(), button->sizeHint().width()) << name << " cuts its text";
    }
    return checked;
}

} // namespace

TEST_F(ActuatorWindow, ThePageCanBeUsedUnlinkedAndLinked) {
    FLUVON_RUN_ON_X_DISPLAY();
    TSCMActuator* doc = Doc;
    // No valve database here: the nominal pressure as the user enters it.
    doc->PN()->SetValue(41);
    doc->hp()->SetValue(40);
    doc->p1a()->SetValue(17);
    doc->p2a()->SetValue(1);
    doc->p1_100()->SetValue(10);
    doc->p2_100()->SetValue(6);
    doc->dp0()->SetValue(10);
    doc->dst()->SetValue(16);
    // Bellows and balancing on, so that their fields show too.
    doc->Faltenbalg()->SetChecked(true);
    doc->df()->SetValue(30);
    doc->Druckentlastung()->SetChecked(true);
    doc->dk()->SetValue(55);
    Window->resize(1300, 1100);
    Window->show();
    Window->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return Window->isActiveWindow(); }));
    Window->FrameAction(QStringLiteral("ActionViewDetails"))->trigger();
    QWidget* page = Window->cxTabSheet1;
    Window->PageControlDialog->setCurrentWidget(page);
    QApplication::processEvents();

    // Typing a seat diameter reaches the document.
    TCalcNumContainer* seat = FieldOf(*page, QStringLiteral("ds"));
    ASSERT_TRUE(seat && seat->CalcNumEdit());
    ExtCalcControls::MakeControlVisible(seat, true, true);
    TCalcNumEdit* edit = seat->CalcNumEdit();
    QTest::mouseClick(edit, Qt::LeftButton, {},
                      QPoint(edit->MaxLeftMargin() + 4, edit->height() / 2));
    ASSERT_TRUE(WaitFor([edit] { return edit->hasFocus(); }));
    QTest::keyClicks(edit, QStringLiteral("50"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(WaitFor([doc] { return doc->ds()->GetDisplayValue() == 50; }))
        << double(doc->ds()->GetDisplayValue());
    EXPECT_TRUE(WaitFor([doc] { return MathUtil::IsAvail(doc->fs0()->GetValue()); }));
    // Tab moves on to the stem diameter below it.
    TCalcNumContainer* stem = FieldOf(*page, QStringLiteral("dst"));
    ASSERT_NE(stem, nullptr);
    EXPECT_TRUE(WaitFor([stem] { return stem->isAncestorOf(QApplication::focusWidget()); }))
        << "Tab leaves the seat for the stem diameter";

    const auto look = [&](const char* State) {
        QApplication::processEvents();
        // Each part of the page scrolled into view in turn.
        int fields = 0, buttons = 0;
        for (QWidget* group : {static_cast<QWidget*>(Window->AutoAlignGroupBoxHeader),
                               static_cast<QWidget*>(Window->AutoAlignGroupBoxInput),
                               static_cast<QWidget*>(Window->AutoAlignGroupBoxResults)}) {
            ExtCalcControls::MakeControlVisible(group, true, true);
            QApplication::processEvents();
            EXPECT_TRUE(Window->grab().save(
                QDir(XvfbDisplay::ArtefactFolder())
                    .filePath(QStringLiteral("actuator-%1-%2.png")
                                  .arg(QLatin1String(State), group->objectName()))));
            fields += WindowOnScreenChecks::CheckFieldsInView(Window.get(), page, State);
            buttons += CheckButtons(Window.get(), page, State);
        }
        return std::pair{fields, buttons};
    };
    const auto [unlinkedFields, unlinkedButtons] = look("unlinked");
    EXPECT_GE(unlinkedFields, 30);
    // The two commands, the link, bellows and balancing, the entry choice.
    EXPECT_GE(unlinkedButtons, 5);
    EXPECT_FALSE(Window->ButtonLinked->isEnabled());

    // Linked to a valve calculation.
    Import(WriteValve([](TSCM3ControlValves& Valve) {
        ParamOf(&Valve, "Seat")->SetValue(45);
        ParamOf(&Valve, "Strut")->SetValue(14);
        SwitchOf(&Valve, "BalancedTrim")->SetChecked(true);
    }));
    ASSERT_TRUE(Window->Linked());
    EXPECT_TRUE(WaitFor([this] { return Window->ButtonLinked->isEnabled(); }));
    EXPECT_DOUBLE_EQ(double(doc->ds()->GetValue()), 45);
    const auto [linkedFields, linkedButtons] = look("linked");
    EXPECT_GE(linkedFields, 30);
    EXPECT_GE(linkedButtons, 5);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
}
