// The pipe dialog as a person uses it, on a real X display with key strokes
// and mouse clicks sent through the X server: the pipe dimensions typed into
// the dialog of each window that has one and taken with a click on OK are
// the calculation's; the flow element's basic view takes the pipe's inner
// diameter.
// Pictures are left in the build's test-artefacts folder.
#include "automation/UServerStart.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/units/CalcTypes.h"
#include "core/controls/AAGroupBoxMultiSwitch.h"
#include "core/controls/ExtCalcControlsEditList.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/windows/dmLanguage.h"
#include "shared/dialogs/FPipeClassDataBase.h"
#include "tests/automation/WindowInUse.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace PipeDialogInUseDisplayTest {

namespace {

using namespace WindowInUse;

std::unique_ptr<TFormFluvonMain> OpenPipeWindow(TECalcKind Kind) {
    const TClassInfo* info = CalcTypes::CalcFormClass(Kind);
    if (!info) return nullptr;
    std::unique_ptr<TFormFluvonMain> window(qobject_cast<TFormFluvonMain*>(info->Create(nullptr)));
    if (!window) return nullptr;
    window->show();
    window->activateWindow();
    if (!WaitFor([&window] { return window->isActiveWindow(); })) return nullptr;
    return window;
}

// Where a person clicks to open the field's value dialog: its button, in its
// edit, or the drop-down mark the edit draws at its right end.
QPoint DialogButtonPoint(TCalcNumContainer* Field, QWidget*& Target) {
    QLineEdit* edit = EditOf(Field);
    Target = edit;
    if (!edit) return {};
    QWidget* rightmost = nullptr;
    for (QWidget* child : edit->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && child->x() > edit->width() / 2 &&
            (!rightmost || child->x() > rightmost->x()))
            rightmost = child;
    if (rightmost) {
        Target = rightmost;
        return rightmost->rect().center();
    }
    return {edit->width() - 7, edit->height() / 2};
}

// Runs Handle with the pipe dialog once it is shown (modally, from the click
// that opened it).
void WhenPipeDialogShows(std::function<void(TFormPipeClassDataBase&)> Handle) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, Handle] {
        auto* form = qobject_cast<TFormPipeClassDataBase*>(QApplication::activeModalWidget());
        if (!form || !form->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        Handle(*form);
        if (form->isVisible()) form->reject();
    });
    timer->start();
}

// The page of the window that shows a field of the item, made the page shown.
TCalcNumContainer* ShowFieldOf(TFormFluvonMain& Window, const QString& Item) {
    for (int i = 0; i < Window.PageControlDialog->count(); ++i) {
        QWidget* page = Window.PageControlDialog->widget(i);
        for (TCalcNumContainer* field : page->findChildren<TCalcNumContainer*>())
            if (field->CalcItemName().compare(Item, Qt::CaseInsensitive) == 0 &&
                field->isVisibleTo(page)) {
                Window.PageControlDialog->setCurrentWidget(page);
                PersonInput::Settle();
                return field;
            }
    }
    return nullptr;
}

class PipeDialogInUseOnDisplay : public ::testing::TestWithParam<TECalcKind> {};

// What a person types into the dialog's pipe dimensions where they take
// typing: a pipe of its own, after the size NPS 2" was chosen.
const std::pair<TCalcNumContainer* (TFormPipeClassDataBase::*)() const, const char*> cTyped[] = {
    {&TFormPipeClassDataBase::CalcNumContainerDaP, "61.5"},
    {&TFormPipeClassDataBase::CalcNumContainerTP, "4.5"},
    {&TFormPipeClassDataBase::CalcNumContainerDiP, "52.5"}};

// Opens the window of the kind, its pipe dialog from the size's field, types
// the dimensions that take typing (after choosing a size, with SizeFirst),
// each confirmed with Return, and takes them with OK.
void TypeIntoThePipeDialog(TECalcKind kind, bool SizeFirst) {
    SCOPED_TRACE(SizeFirst ? "size chosen first" : "no size");
    TAnsweredBoxes boxes(mrOk);
    std::unique_ptr<TFormFluvonMain> window = OpenPipeWindow(kind);
    ASSERT_NE(window, nullptr);
    TCalcNumContainer* opener = ShowFieldOf(*window, QStringLiteral("DN"));
    if (!opener) return; // no pipe size in view
    QWidget& page = *window->PageControlDialog->currentWidget();
    WheelIntoView(page, opener);
    QWidget* button = nullptr;
    const QPoint at = DialogButtonPoint(opener, button);
    ASSERT_NE(button, nullptr) << "the field has no edit";
    bool shown = false;
    std::vector<std::pair<QString, double>> typed;
    WhenPipeDialogShows([&](TFormPipeClassDataBase& Form) {
        shown = true;
        // The size first, from its list: the dimensions typed then are the
        // pipe's own, where they differ from the table's.
        if (QListWidget* sizes = Form.ColumnDN().List->ListBox();
            SizeFirst && sizes && sizes->isVisible()) {
            const QList<QListWidgetItem*> row = sizes->findItems(QStringLiteral("2\""), Qt::MatchExactly);
            if (row.size() == 1) {
                sizes->scrollToItem(row[0]);
                PersonInput::Settle();
                ASSERT_TRUE(PersonInput::Click(sizes->viewport(), sizes->visualItemRect(row[0]).center()));
                PersonInput::Settle();
            }
        }
        for (const auto& [container, text] : cTyped) {
            TCalcNumContainer* dimension = (Form.*container)();
            QLineEdit* field = EditOf(dimension);
            if (!dimension->isVisible() || !field || field->isReadOnly() || !field->isEnabled())
                continue;
            SCOPED_TRACE(dimension->CalcItemName().toStdString());
            ASSERT_TRUE(PersonInput::Click(field, TextPoint(field)));
            ASSERT_TRUE(WaitFor([field] { return field->hasFocus(); }));
            ASSERT_TRUE(PersonInput::Key(QStringLiteral("ctrl+a")));
            ASSERT_TRUE(PersonInput::Type(QLatin1String(text)));
            // A person confirms an entry with Return.
            ASSERT_TRUE(PersonInput::Key(QStringLiteral("Return")));
            if (!Form.isVisible()) {
                typed.emplace_back(dimension->CalcItemName(), QString::fromLatin1(text).toDouble());
                return;
            }
            typed.emplace_back(dimension->CalcItemName(), QString::fromLatin1(text).toDouble());
        }
        Picture(Form, QStringLiteral("pipe-dialog-typed-%1-%2").arg(int(kind)).arg(int(SizeFirst)));
        QPushButton* ok = Form.ButtonOk();
        ASSERT_TRUE(PersonInput::Click(ok, ok->rect().center()));
        WaitFor([&Form] { return !Form.isVisible(); });
    });
    ASSERT_TRUE(PersonInput::Click(button, at));
    ASSERT_TRUE(WaitFor([&shown] { return shown; })) << "the button opened no pipe dialog";
    for (QTimer* timer : qApp->findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) delete timer;
    auto* scm = qobject_cast<TSuperCalcModule*>(window->SuperCalcModule());
    ASSERT_NE(scm, nullptr);
    for (const auto& [name, value] : typed) {
        SCOPED_TRACE(name.toStdString());
        auto* item = qobject_cast<TCalcParameter*>(scm->CalcItemByName(name));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(WaitFor([item, value] {
            return std::fabs(double(item->GetDisplayValue()) - value) < 1e-9;
        })) << double(item->GetDisplayValue());
    }
    Picture(*window, QStringLiteral("pipe-dialog-taken-%1-%2").arg(int(kind)).arg(int(SizeFirst)));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_P(PipeDialogInUseOnDisplay, PipeDimensionsTypedAndTakenWithOkAreTheCalculations) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    TDataModuleLanguages languages;
    ASSERT_TRUE(UServerStart::LoadDatabases().isEmpty());
    for (const bool sizeFirst : {false, true}) TypeIntoThePipeDialog(GetParam(), sizeFirst);
}

// The widget that took the mouse press of a click (the deepest one under the
// pointer that is enabled), to tell a click that landed beside its aim.
class TPressedWidget : public QObject {
public:
    TPressedWidget() { qApp->installEventFilter(this); }
    ~TPressedWidget() override { qApp->removeEventFilter(this); }
    QPointer<QWidget> Widget;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::MouseButtonPress && Watched->isWidgetType() && !Widget)
            Widget = static_cast<QWidget*>(Watched);
        return false;
    }
};

// The basic view, as a fresh window shows it: the pipe's inner diameter is one
// of the ways to enter the pipe, and its field comes once it is chosen.
TEST(FlowElementInUseOnDisplay, TheBasicViewTakesThePipesInnerDiameter) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    TAnsweredBoxes boxes(mrOk);
    std::unique_ptr<TFormFluvonMain> window = OpenPipeWindow(ckFlowMeters);
    ASSERT_NE(window, nullptr);
    QWidget& page = *window->PageControlDialog->currentWidget();
    EXPECT_EQ(FieldOf(page, QStringLiteral("DiP")), nullptr) << "the inner diameter shows at once";
    TCalcRadioButton* byDi = nullptr;
    for (auto* entry : page.findChildren<TMultiSwitchGroupBox*>())
        if (entry->CalcMultiSwitchName().compare(u"EnterDi", Qt::CaseInsensitive) == 0)
            for (auto* radio : entry->findChildren<TCalcRadioButton*>())
                if (radio->CalcMultiSwitchStateI() == edDi && radio->isVisible()) byDi = radio;
    ASSERT_NE(byDi, nullptr) << "the basic view offers no inner diameter";
    // A fresh window may still lay out its page or set its buttons after its
    // first calculation, late on a busy machine: a click that landed beside
    // the button is given again where the button now stands, as a person
    // does; one the button itself took must choose it.
    TPressedWidget pressed;
    for (int attempt = 0; attempt < 5; ++attempt) {
        WheelIntoView(page, byDi);
        pressed.Widget = nullptr;
        ASSERT_TRUE(PersonInput::Click(byDi, QPoint(8, byDi->height() / 2)));
        if (pressed.Widget != byDi && !byDi->Checked()) continue;
        break;
    }
    ASSERT_TRUE(WaitFor([byDi] { return byDi->Checked(); }))
        << "the click chose no inner diameter (it landed in " << TestWait::NameOf(pressed.Widget)
        << ", the button " << (byDi->isEnabled() ? "enabled" : "disabled") << ")";
    ClickAndType(page, "DiP", QStringLiteral("52.5"));
    auto* scm = qobject_cast<TSuperCalcModule*>(window->SuperCalcModule());
    ASSERT_NE(scm, nullptr);
    auto* di = qobject_cast<TCalcParameter*>(scm->CalcItemByName(QStringLiteral("DiP")));
    ASSERT_NE(di, nullptr);
    EXPECT_TRUE(WaitFor([di] { return std::fabs(double(di->GetDisplayValue()) - 52.5) < 1e-9; }))
        << double(di->GetDisplayValue());
    Picture(*window, QStringLiteral("flow-element-inner-diameter"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, PipeDialogInUseOnDisplay,
                         ::testing::Values(ckOrificePlates, ckFlowMeters, ckPipeComp,
                                           ckPressureLoss, ckPressureSurge, ckSizing, ckSpanCalc,
                                           ckWallThickness, ckSafetyValves, ckRuptureDisc,
                                           ckThermowells, ckDepressure),
                         [](const ::testing::TestParamInfo<TECalcKind>& Info) {
                             return QString::fromUtf16(BasicDecl::C_RegClassName[Info.param])
                                 .toStdString();
                         });

} // namespace

} // namespace PipeDialogInUseDisplayTest
