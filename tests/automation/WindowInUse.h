// What the tests of module windows in use on a real X display do as a
// person: find a field of a page, scroll it into view with the wheel, click
// into its text and type, open a list field, press a bar button; and what
// they read: the window's messages, pictures left in the test artefacts.
#pragma once

#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/FDropDownList.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "base/forms/YRKComCtrls.h"
#include "core/windows/FFluvon.h"
#include "tests/PersonInput.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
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

// Scrolls the page with the wheel until the control is in view whole, as a
// person does before clicking it: a turn at a time, each taken by the page
// before the next (on a busy machine the page may scroll well after the turn
// was given, and a click aimed meanwhile lands elsewhere).
inline void WheelIntoView(QWidget& Page, QWidget* Control) {
    auto* box = Page.findChild<QScrollArea*>();
    if (!box) return;
    QScrollBar* bar = box->verticalScrollBar();
    for (int i = 0; i < 40; ++i) {
        const QRect r(Control->mapTo(box->viewport(), QPoint(0, 0)), Control->size());
        if (r.top() >= 0 && r.bottom() < box->viewport()->height()) return;
        const bool up = r.top() < 0;
        const int before = bar->value();
        if (before == (up ? bar->minimum() : bar->maximum())) return;
        if (!PersonInput::Wheel(box->viewport(), box->viewport()->rect().center(), up ? -1 : 1))
            return;
        EXPECT_TRUE(TestWait::For([bar, before] { return bar->value() != before; },
                                  "the page scrolled by a turn of the wheel"));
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

} // namespace WindowInUse
