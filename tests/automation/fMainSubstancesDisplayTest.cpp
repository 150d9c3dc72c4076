// The property window as a person uses it, on a real X display: values typed
// into its fields reach the document on Enter and on leaving the field, every
// visible field is wide enough for its value at the display digits and for
// its unit, and no label or button text is cut. A picture of the window is
// left in the build's test-artefacts folder.
#include "automation/fMainSubstances.h"

#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ExtCalcControlsIconEdit.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "modules/substances/SCMsubstances.h"
#include "tests/XvfbDisplay.h"
#include "tests/automation/AutomationBus.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fMainSubstancesDisplayTest {

namespace {

TCalcNumContainer* FieldOf(QWidget& Window, const QString& ItemName) {
    for (TCalcNumContainer* field : Window.findChildren<TCalcNumContainer*>())
        if (field->CalcItemName().compare(ItemName, Qt::CaseInsensitive) == 0) return field;
    return nullptr;
}

// Where the widget is cut off by one of its parents, up to Top; empty when
// it is shown whole.
QString ClippedBy(const QWidget* Widget, const QWidget* Top) {
    QRect r = Widget->rect();
    for (const QWidget* w = Widget; w != Top && w->parentWidget(); w = w->parentWidget()) {
        r.translate(w->pos());
        const QWidget* parent = w->parentWidget();
        if (!parent->rect().contains(r))
            return QStringLiteral("%1 cut by %2 (%3 not inside %4 wide)")
                .arg(Widget->objectName(), parent->objectName())
                .arg(r.right())
                .arg(parent->width());
    }
    return QString();
}

// The widest texts the field's display format makes at its digits.
int WidestValueText(const TCalcNumEdit& Edit, const QFontMetrics& Metrics) {
    int widest = Metrics.horizontalAdvance(Edit.DisplayText());
    for (const Extended sample : {-888888.888888888L, -0.000888888888888L, -8.88888888888E-100L,
                                  -8.88888888888E+100L, 88888888888.8888L})
        widest = std::max(
            widest, Metrics.horizontalAdvance(Edit.FormatString(sample, *Edit.DisplayFormat())));
    return widest;
}

// Clicks into the field's edit, types Text and ends with Key.
void TypeInto(TCalcNumContainer& Field, const QString& Text, Qt::Key Key) {
    TCalcNumEdit* edit = Field.CalcNumEdit();
    ASSERT_NE(edit, nullptr) << Field.CalcItemName().toStdString();
    QTest::mouseClick(edit, Qt::LeftButton, {},
                      QPoint(edit->MaxLeftMargin() + 4, edit->height() / 2));
    ASSERT_TRUE(AutomationBus::WaitFor([edit] { return edit->hasFocus(); }))
        << Field.CalcItemName().toStdString() << " takes no focus";
    QTest::keyClicks(edit, Text);
    QTest::keyClick(edit, Key);
}

TEST(PropertyWindowOnDisplay, TypedValuesAreTakenAndEveryFieldShowsItsValueAndUnit) {
    FLUVON_RUN_ON_X_DISPLAY();
    QStringList boxes;
    YRKComCtrls::SetMessageDlgHook([&boxes](YRKComCtrls::TMessageDlgContent& Content) {
        boxes << Content.Text;
        return TModalResult(mrOk);
    });
    auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });

    TFormFluvonMainSubstances window;
    window.resize(1100, 1000);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(AutomationBus::WaitFor([&window] { return window.isActiveWindow(); }));

    TCalcNumContainer* p1 = FieldOf(window, QStringLiteral("p1"));
    TCalcNumContainer* t1 = FieldOf(window, QStringLiteral("t1"));
    ASSERT_TRUE(p1 && t1);
    auto* pressure = qobject_cast<TCalcParameter*>(p1->CalcItem());
    auto* temperature = qobject_cast<TCalcParameter*>(t1->CalcItem());
    ASSERT_TRUE(pressure && temperature);

    // Enter takes the value and moves on; so does leaving the field with Tab.
    TypeInto(*p1, QStringLiteral("10"), Qt::Key_Return);
    EXPECT_TRUE(AutomationBus::WaitFor([pressure] { return pressure->GetDisplayValue() == 10; }))
        << pressure->GetDisplayValue();
    EXPECT_FALSE(p1->CalcNumEdit()->hasFocus()) << "Enter leaves the field";
    TypeInto(*t1, QStringLiteral("20"), Qt::Key_Tab);
    EXPECT_TRUE(AutomationBus::WaitFor([temperature] {
        return temperature->GetDisplayValue() == 20;
    })) << temperature->GetDisplayValue();
    EXPECT_EQ(pressure->GetInputState(), isUser);
    EXPECT_EQ(temperature->GetInputState(), isUser);
    EXPECT_EQ(pressure->GetCalcUnitName(), p1->CalcNumEdit()->CalcUnitButton()->Caption());
    for (const auto& [field, value] : {std::pair{p1, 10.0}, {t1, 20.0}})
        EXPECT_EQ(field->CalcNumEdit()->DisplayText().replace(u',', u'.').toDouble(), value);

    const QPixmap picture = window.grab();
    const QString file = QDir(XvfbDisplay::ArtefactFolder()).filePath("property-window.png");
    EXPECT_TRUE(picture.save(file)) << file.toStdString();

    QWidget* page = window.PageControlDialog->currentWidget();
    ASSERT_NE(page, nullptr);
    int checked = 0;
    for (TCalcNumContainer* field : page->findChildren<TCalcNumContainer*>()) {
        if (!field->isVisibleTo(&window)) continue;
        ++checked;
        const std::string name = field->CalcItemName().toStdString();
        EXPECT_EQ(ClippedBy(field, page), QString()) << name;
        // Painted whole, each caption ends before the edit starts.
        EXPECT_EQ(field->PaintedShortCaption(), field->ShortCaption()) << name;
        if (!field->PaintedLongCaption().isEmpty()) {
            EXPECT_EQ(field->PaintedLongCaption(), field->LongCaption()) << name;
        }
        const QFontMetrics metrics(field->font());
        QWidget* edit = field->CalcNumEdit() ? static_cast<QWidget*>(field->CalcNumEdit())
                                             : static_cast<QWidget*>(field->CalcTextEdit());
        ASSERT_NE(edit, nullptr) << name;
        EXPECT_LE(field->PaintedShortLeft() +
                      metrics.horizontalAdvance(field->PaintedShortCaption()),
                  edit->x())
            << name;
        if (TCalcNumEdit* num = field->CalcNumEdit()) {
            const QFontMetrics editMetrics(num->font());
            const TCalcUnitButton* unit = num->CalcUnitButton();
            const int textEnd = unit && unit->isVisible() ? unit->x() : num->ClientWidth();
            EXPECT_GE(textEnd - num->MaxLeftMargin(), WidestValueText(*num, editMetrics))
                << name << " cannot show its values";
            if (unit && num->UnitButtonVisible()) {
                EXPECT_TRUE(unit->isVisibleTo(&window)) << name;
                EXPECT_GE(unit->width(), editMetrics.horizontalAdvance(unit->Caption()) + 4)
                    << name << " cuts its unit " << unit->Caption().toStdString();
            }
        } else if (auto* text = field->CalcTextEdit()) {
            const QMargins margins = text->textMargins();
            EXPECT_GE(text->width() - margins.left() - margins.right(),
                      QFontMetrics(text->font()).horizontalAdvance(text->text()) + 4)
                << name << " cuts " << text->text().toStdString();
        }
    }
    EXPECT_GE(checked, 8);
    for (TYRKButtonControl* button : page->findChildren<TYRKButtonControl*>()) {
        // A switch the medium's state does not use keeps its place disabled,
        // its caption painted by its field (checked whole above).
        if (!button->isVisibleTo(&window) || !button->isEnabled()) continue;
        const std::string caption = button->Caption().toStdString();
        EXPECT_EQ(ClippedBy(button, page), QString()) << caption;
        EXPECT_GE(button->width(),
                  QFontMetrics(button->font()).horizontalAdvance(button->Caption()) +
                      YRKProcs::GetRadioWidth(true))
            << caption;
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

} // namespace

} // namespace fMainSubstancesDisplayTest
