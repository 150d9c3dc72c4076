/*
 * Puts "|" in place of line breaks in the one-line edit: a paste is converted on the clipboard
 * before it is inserted, and other key presses are followed by a pass over the finished text. The
 * paste key and the context menu share one paste routine. Inner margins are applied again after
 * font, style, size and focus changes. The numeric and date edits translate their empty state:
 * infinity stands for an undefined number, the least date for a null value.
 */
#include "core/framework/ADControls.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKProcs.h"
#include "core/controls/Fluvon.Style.Decl.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <cmath>
#include <limits>

using YRKProcs::Scale;

namespace {

constexpr int cEditHeight = 21;

void SetDesignHeight(QWidget* Control) {
    Control->resize(Control->width(), Scale(cEditHeight));
}

} // namespace

namespace ADControls {

QString ReplaceLineBreaks(const QString& Text) {
    QString result = Text;
    // The pair goes before the single characters; otherwise "a\r\nb" would become "a||b" instead
    // of "a|b".
    result.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
    result.replace(u'\r', u'|');
    result.replace(u'\n', u'|');
    return result;
}

} // namespace ADControls

// ---- TADEdit ------------------------------------------------------------------------

TADEdit::TADEdit(QWidget* AOwner) : QLineEdit(AOwner) {
    setFrame(false);
    Fluvon::Style::Decl::SetBevelAndBorder(this);
    SetDesignHeight(this);
    SetMargins();
}

void TADEdit::SetMargins() {
    if (hasFrame()) return;
    const QMargins margins(Scale(2), Scale(2), Scale(4), 0);
    if (textMargins() != margins) setTextMargins(margins);
}

void TADEdit::ReplaceBreaksInText() {
    const QString current = text();
    const QString replaced = ADControls::ReplaceLineBreaks(current);
    // setText drops the selection and the undo history, so an unchanged text must not reach it.
    if (replaced == current) return;
    const int cursor = cursorPosition();
    // A CR LF pair shrinks to one character: the cursor keeps its place in the text.
    const int before = static_cast<int>(ADControls::ReplaceLineBreaks(current.left(cursor)).size());
    setText(replaced);
    // setText leaves the cursor at the end. With "ab\r\ncd" and the cursor at 4, the part before
    // it becomes "ab|", so it goes to 3 in "ab|cd".
    setCursorPosition(before);
}

void TADEdit::PasteConverted() {
    if (isReadOnly()) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString original = clipboard->text();
    const QString converted = ADControls::ReplaceLineBreaks(original);
    // Without line breaks the clipboard stays untouched, with whatever formats it holds.
    if (converted == original) {
        paste();
        return;
    }
    // paste() reads the clipboard, so the converted text must be there first and the original may
    // return only afterwards.
    clipboard->setText(converted);
    paste();
    clipboard->setText(original);
}

void TADEdit::keyPressEvent(QKeyEvent* Event) {
    // Accepted but not passed on, the key neither emits returnPressed nor travels to the parent,
    // where it could press a dialog's default button.
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        Event->accept();
        return;
    }
    if (Event->matches(QKeySequence::Paste)) {
        PasteConverted();
        Event->accept();
        return;
    }
    QLineEdit::keyPressEvent(Event);
    ReplaceBreaksInText();
}

void TADEdit::contextMenuEvent(QContextMenuEvent* Event) {
    QMenu* menu = createStandardContextMenu();
    // The menu's paste converts the line breaks as the key does.
    if (auto* pasteAction = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        // Qt's own slot must go first, else one click would paste twice.
        disconnect(pasteAction, &QAction::triggered, nullptr, nullptr);
        connect(pasteAction, &QAction::triggered, this, &TADEdit::PasteConverted);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(Event->globalPos());
}

void TADEdit::changeEvent(QEvent* Event) {
    QLineEdit::changeEvent(Event);
    if (Event->type() == QEvent::FontChange || Event->type() == QEvent::StyleChange) SetMargins();
}

void TADEdit::resizeEvent(QResizeEvent* Event) {
    QLineEdit::resizeEvent(Event);
    SetMargins();
}

void TADEdit::focusInEvent(QFocusEvent* Event) {
    QLineEdit::focusInEvent(Event);
    SetMargins();
}

void TADEdit::focusOutEvent(QFocusEvent* Event) {
    QLineEdit::focusOutEvent(Event);
    SetMargins();
}

// ---- TADMemo ------------------------------------------------------------------------

TADMemo::TADMemo(QWidget* AOwner) : QPlainTextEdit(AOwner) {
    Fluvon::Style::Decl::SetBevelAndBorder(this);
    setViewportMargins(Scale(2), Scale(2), Scale(4), 0);
}

// ---- TADFQNumEdit -------------------------------------------------------------------

TADFQNumEdit::TADFQNumEdit(QWidget* AOwner) : TFQNumEdit(AOwner) {
    Fluvon::Style::Decl::SetBevelAndBorder(this);
    SetDesignHeight(this);
}

double TADFQNumEdit::FieldValue() const {
    const Extended value = Value();
    return MathUtil::IsNA(value) ? std::numeric_limits<double>::infinity()
                                 : static_cast<double>(value);
}

void TADFQNumEdit::SetFieldValue(double Value) {
    // NaN and both infinities become undefined, so a NaN written here reads back as infinity,
    // while 12.5 stays 12.5.
    SetValue(std::isfinite(Value) ? static_cast<Extended>(Value) : MathUtil::NA());
}

// ---- TADcxDateEdit ------------------------------------------------------------------

TADcxDateEdit::TADcxDateEdit(QWidget* AOwner) : QDateEdit(AOwner) {
    setCalendarPopup(true);
    // The least date stands for no date and shows as an empty edit.
    setSpecialValueText(QStringLiteral(" "));
    // A new edit thus starts empty. Qt shows the special text only at the minimum, and an empty
    // string would switch it off, hence the single space.
    setDate(minimumDate());
    Fluvon::Style::Decl::SetBevelAndBorder(this);
    SetDesignHeight(this);
}

bool TADcxDateEdit::IsNull() const {
    return date() == minimumDate();
}

QVariant TADcxDateEdit::Value() const {
    if (IsNull()) return QVariant();
    return QVariant(QDateTime(date(), QTime(0, 0)));
}

void TADcxDateEdit::SetValue(const QVariant& Value) {
    QDate day;
    if (Value.isValid() && !Value.isNull()) day = Value.toDateTime().date();
    // A day on or before the minimum cannot be told from an empty edit, so it empties the edit
    // too.
    setDate(day.isValid() && day > minimumDate() ? day : minimumDate());
}

void TADcxDateEdit::enterEvent(QEnterEvent* Event) {
    QDateEdit::enterEvent(Event);
    if (OnMouseEnter) OnMouseEnter(this);
}

void TADcxDateEdit::leaveEvent(QEvent* Event) {
    QDateEdit::leaveEvent(Event);
    if (OnMouseLeave) OnMouseLeave(this);
}
