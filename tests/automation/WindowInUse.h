// What the tests of module windows in use on a real X display do as a
// person: find a field of a page, scroll it into view with the wheel, click
// into its text and type, open a list field, press a bar button; and what
// they read: the window's messages, pictures left in the test artefacts.
#pragma once

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/FDropDownList.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/CDSSubstances.h"
#include "core/windows/FFluvon.h"
#include "core/windows/UMainOptions.h"
#include "tests/PersonInput.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>

namespace WindowInUse {

using WindowOnScreenChecks::WaitFor;

// The message boxes a window raises while a test lives, each answered with
// Answer as a person would; their texts stay for the test to read.
class TAnsweredBoxes : public QStringList {
public:
    explicit TAnsweredBoxes(TModalResult Answer) {
        YRKComCtrls::SetMessageDlgHook([this, Answer](YRKComCtrls::TMessageDlgContent& Content) {
            append(Content.Text);
            return Answer;
        });
    }
    ~TAnsweredBoxes() { YRKComCtrls::SetMessageDlgHook({}); }
    TAnsweredBoxes(const TAnsweredBoxes&) = delete;
    TAnsweredBoxes& operator=(const TAnsweredBoxes&) = delete;
};

// A fresh module window of the kind as the program opens it, shown and
// active (with the libraries' fluids listed for its medium); none when it
// does not become active.
inline std::unique_ptr<TFormFluvonMain> OpenActiveWindow(TECalcKind Kind) {
    if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance())
        db->InitializeExtSubstancesList();
    const TClassInfo* info = CalcTypes::CalcFormClass(Kind);
    if (!info) return nullptr;
    std::unique_ptr<TFormFluvonMain> window(qobject_cast<TFormFluvonMain*>(info->Create(nullptr)));
    if (!window) return nullptr;
    window->show();
    window->activateWindow();
    if (!WaitFor([&window] { return window->isActiveWindow(); })) return nullptr;
    return window;
}

inline TCalcNumContainer* FieldOf(QWidget& Page, const QString& ItemName) {
    for (TCalcNumContainer* field : Page.findChildren<TCalcNumContainer*>())
        if (field->CalcItemName().compare(ItemName, Qt::CaseInsensitive) == 0 &&
            field->isVisibleTo(Page.window()))
            return field;
    return nullptr;
}

inline QLineEdit* EditOf(TCalcNumContainer* Field) {
    if (!Field) return nullptr;
    if (Field->CalcNumEdit() && Field->CalcNumEdit()->isVisible()) return Field->CalcNumEdit();
    return Field->CalcTextEdit();
}

inline void Picture(QWidget& Window, const QString& Name) {
    QApplication::processEvents();
    const QPixmap shot = Window.screen()->grabWindow(Window.winId());
    EXPECT_TRUE(shot.save(QDir(XvfbDisplay::ArtefactFolder()).filePath(Name + ".png")))
        << Name.toStdString();
}

// The scroll areas around Control, the nearest first.
inline std::vector<QScrollArea*> ScrollAreasOf(QWidget* Control) {
    std::vector<QScrollArea*> boxes;
    for (QWidget* w = Control->parentWidget(); w; w = w->parentWidget())
        if (auto* box = qobject_cast<QScrollArea*>(w);
            box && box->widget() && box->widget()->isAncestorOf(Control))
            boxes.push_back(box);
    return boxes;
}

// Whether a turn of the wheel over W goes to W or a control around it (a
// list, a box of choices, a spin box, a tab bar, a scroll area of its own)
// instead of the page that Viewport shows.
inline bool TakesTheWheel(const QWidget* W, const QWidget* Viewport) {
    for (; W && W != Viewport; W = W->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(W) || qobject_cast<const QTabBar*>(W) ||
            (W->focusPolicy() & 0x4))
            return true;
    return false;
}

// Where a person turns the wheel to scroll the page: a spot of its viewport
// over no control that takes the wheel itself, the middle where it can.
inline QPoint QuietSpot(QWidget* Viewport) {
    const int w = Viewport->width(), h = Viewport->height();
    for (const int x : {w / 2, 6, w - 6})
        for (int i = 0; i < 32; ++i) {
            const QPoint at(x, h / 2 + (i % 2 ? 1 : -1) * ((i + 1) / 2) * h / 32);
            if (Viewport->rect().contains(at) && !TakesTheWheel(Viewport->childAt(at), Viewport))
                return at;
        }
    return Viewport->rect().center();
}

// Scrolls the page with the wheel until the control is in view whole, as a
// person does before clicking it: a turn at a time over an empty spot of the
// page, each taken by the page before the next (on a busy machine the page
// may scroll well after the turn was given, and a click aimed meanwhile
// lands elsewhere).
inline void WheelIntoView(QScrollArea* box, QWidget* Control);
inline void WheelIntoView(QWidget& Page, QWidget* Control) {
    std::vector<QScrollArea*> boxes = ScrollAreasOf(Control);
    if (boxes.empty())
        if (auto* box = Page.findChild<QScrollArea*>()) boxes.push_back(box);
    // The wheel scrolls the page only while the options say so, not where it
    // moves between the fields; a test run before in the same process may
    // have stored that.
    TMainOptions* options = UMainOptions::MainOptions();
    const TEScrollMouseMode mode = options->ScrollMouseMode();
    options->SetScrollMouseMode(smmDefault);
    const auto restore = qScopeGuard([options, mode] { options->SetScrollMouseMode(mode); });
    // A box within the page scrolls first; where it ends before the field is
    // in view, the page around it takes the rest.
    for (QScrollArea* box : boxes) WheelIntoView(box, Control);
}

inline void WheelIntoView(QScrollArea* box, QWidget* Control) {
    QScrollBar* bar = box->verticalScrollBar();
    // What one notch scrolled, once known: a person turns the wheel as far as
    // the field is away, not a notch at a time.
    int perNotch = 0;
    for (int i = 0; i < 40; ++i) {
        const QRect r(Control->mapTo(box->viewport(), QPoint(0, 0)), Control->size());
        if (r.top() >= 0 && r.bottom() < box->viewport()->height()) return;
        const bool up = r.top() < 0;
        const int before = bar->value();
        if (before == (up ? bar->minimum() : bar->maximum())) return;
        const int away = up ? -r.top() : r.bottom() - box->viewport()->height() + 1;
        const int notches = perNotch > 0 ? std::clamp(away / perNotch, 1, 10) : 1;
        const QPoint at = QuietSpot(box->viewport());
        if (!PersonInput::Wheel(box->viewport(), at, up ? -notches : notches)) return;
        EXPECT_TRUE(TestWait::For([bar, before] { return bar->value() != before; },
                                  "the page scrolled by a turn of the wheel"))
            << " (over " << TestWait::NameOf(box->viewport()->childAt(at)) << " at " << at.x()
            << "," << at.y() << " of " << TestWait::NameOf(box) << ", its bar at " << before
            << " of " << bar->minimum() << ".." << bar->maximum() << ")";
        if (perNotch == 0) perNotch = std::abs(bar->value() - before) / notches;
    }
}

// Where a person clicks to type into the edit: the middle of its text, left
// of the unit button and the icons the edit holds.
// Children placed outside the edit (a grid's unit button) are not in the way.
inline QPoint TextPoint(QLineEdit* Edit) {
    const auto inTheWay = [Edit](const QWidget* Child) {
        return Child->isVisible() && Child->geometry().intersects(Edit->rect());
    };
    int right = Edit->width();
    for (QWidget* child : Edit->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (inTheWay(child) && child->x() > Edit->width() / 3) right = std::min(right, child->x());
    int left = 0;
    for (QWidget* child : Edit->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (inTheWay(child) && child->geometry().right() < right && child->x() <= Edit->width() / 3)
            left = std::max(left, child->geometry().right() + 1);
    return {(left + right) / 2, Edit->height() / 2};
}

// Clicks into the field of the item, selects what it holds and types Text;
// Tab leaves it.
inline void ClickAndType(QWidget& Page, const char* Item, const QString& Text) {
    SCOPED_TRACE(Item);
    // A field the last input brings shows once the window has taken it in.
    TCalcNumContainer* field = nullptr;
    WaitFor([&] { return (field = FieldOf(Page, QLatin1String(Item))) != nullptr; });
    ASSERT_NE(field, nullptr) << "no field";
    QLineEdit* edit = EditOf(field);
    ASSERT_NE(edit, nullptr);
    WheelIntoView(Page, edit);
    ASSERT_TRUE(PersonInput::Click(edit, TextPoint(edit)));
    ASSERT_TRUE(WaitFor([edit] { return edit->hasFocus(); }))
        << "the click leaves the focus in "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : std::string("nothing"));
    ASSERT_TRUE(PersonInput::Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(PersonInput::Type(Text));
    EXPECT_TRUE(WaitFor([edit, &Text] { return edit->text() == Text; }))
        << edit->text().toStdString();
    ASSERT_TRUE(PersonInput::Key(QStringLiteral("Tab")));
}

// Clicks into the list field of the item: its list of states opens.
inline TFormDropDownList* OpenList(QWidget& Page, const char* Item) {
    QLineEdit* edit = EditOf(FieldOf(Page, QLatin1String(Item)));
    if (!edit) return nullptr;
    WheelIntoView(Page, edit);
    if (!PersonInput::Click(edit, TextPoint(edit))) return nullptr;
    TFormDropDownList* list = nullptr;
    WaitFor([&list] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<TFormDropDownList*>(w); l && l->isVisible()) list = l;
        return list != nullptr;
    });
    return list;
}

inline QString MessagesOf(const TFormFluvonMain& Window) {
    QStringList texts;
    const TCalcMessageContainer* container = Window.CalcMessageContainer;
    for (int32_t i = 0; container && i < container->GetMessageCount(); ++i) {
        const TCalcMessage* m = container->GetMessageItem(i);
        texts << QStringLiteral("%1@%2: %3")
                     .arg(m->GetNo())
                     .arg(m->GetCalcItem() ? m->GetCalcItem()->Name() : QString())
                     .arg(m->GetMessageText());
    }
    return texts.join(u'\n');
}

inline QToolButton* BarButton(QWidget& Window, const QString& Caption) {
    for (QToolButton* button : Window.findChildren<QToolButton*>())
        if (button->isVisible() && button->text().remove(u'&') == Caption) return button;
    return nullptr;
}

// A fresh window of the kind, shown and active; nullptr for a kind without
// a window or one that does not come up.
inline std::unique_ptr<TFormFluvonMain> OpenWindow(TECalcKind Kind) {
    if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance())
        db->InitializeExtSubstancesList();
    const TClassInfo* info = CalcTypes::CalcFormClass(Kind);
    if (!info) return nullptr;
    std::unique_ptr<TFormFluvonMain> window(qobject_cast<TFormFluvonMain*>(info->Create(nullptr)));
    if (!window) return nullptr;
    window->show();
    window->activateWindow();
    if (!WaitFor([&window] { return window->isActiveWindow(); })) return nullptr;
    return window;
}

// Entries as a person makes them in the window: a value typed into its
// field, a medium chosen by its name, a list or a switch set to a state (an
// item without a field in reach is set in the document).
struct TEntry {
    const char* Item;
    const char* Value;
};

inline void Enter(TFormFluvonMain& Window, std::initializer_list<TEntry> Entries) {
    auto* document = qobject_cast<TSuperCalcModule*>(Window.SuperCalcModule());
    ASSERT_NE(document, nullptr);
    for (const TEntry& e : Entries) {
        SCOPED_TRACE(e.Item);
        TCalcItem* item = document->CalcItemByName(QLatin1String(e.Item));
        ASSERT_NE(item, nullptr);
        const QString value = QString::fromUtf8(e.Value);
        // A value is typed into its field, brought into view.
        TCalcNumContainer* field = nullptr;
        if (qobject_cast<TCalcParameter*>(item))
            for (TCalcNumContainer* f : Window.findChildren<TCalcNumContainer*>())
                if (f->CalcItem() == item && ExtCalcControls::MakeControlVisible(f, true, false)) {
                    field = f;
                    break;
                }
        // A number goes into a parameter, a whole number sets a list or a
        // switch; any other text (a medium, a material number) is chosen by
        // its name, as from its list.
        bool number = false, whole = false;
        value.toDouble(&number);
        value.toInt(&whole);
        const bool isParameter = qobject_cast<TCalcParameter*>(item) != nullptr;
        if (isParameter ? !number : !whole) {
            item->SetValuesParallel(value, isUser);
            QApplication::processEvents();
            continue;
        }
        if (QLineEdit* edit = EditOf(field);
            edit && edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()) {
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, value);
            QTest::keyClick(edit, Qt::Key_Return);
            QApplication::processEvents();
            continue;
        }
        document->BeginSetValues();
        if (auto* multi = qobject_cast<TCustomCalcMultiSwitch*>(item)) {
            multi->SetSwitchStatus(value.toInt());
        } else if (auto* flag = qobject_cast<TCalcSwitch*>(item)) {
            flag->SetChecked(value == QLatin1String("1"));
        } else if (auto* parameter = qobject_cast<TCalcParameter*>(item)) {
            parameter->SetInputState(isUser);
            parameter->SetValue(value.toDouble());
        } else {
            ADD_FAILURE() << "no kind of entry";
        }
        document->EndSetValues();
        QApplication::processEvents();
    }
}

} // namespace WindowInUse
