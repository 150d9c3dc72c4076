// The edit controls of additional data fields: a one-line text edit that
// keeps line breaks out of its text, a memo, a numeric edit and a date edit
// that can be empty. Each takes the program's bevel and border on creation and
// offers the "ReadOnly" and "Hint" properties the fields set by name.
#pragma once

#include "base/controls/NumEdit.h"
#include "base/declarations/BasicClasses.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariant>

namespace ADControls {

// Every CR LF, CR and LF of the text as "|".
QString ReplaceLineBreaks(const QString& Text);

} // namespace ADControls

// One line of text, 21 high, without frame and with inner margins; Enter is
// swallowed and line breaks, typed or pasted, become "|".
class TADEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText USER true)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip)

public:
    Q_INVOKABLE explicit TADEdit(QWidget* AOwner = nullptr);

    // Pastes the clipboard text with its line breaks as "|"; the clipboard
    // holds its own text again afterwards.
    void PasteConverted();

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    // The text rectangle inside the edit: left 2, top 2, right 4 (scaled),
    // while the edit has no frame.
    void SetMargins();
    void ReplaceBreaksInText();
};

// Lines of text with the inner margins of TADEdit.
class TADMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ toPlainText WRITE setPlainText USER true)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip)

public:
    Q_INVOKABLE explicit TADMemo(QWidget* AOwner = nullptr);
};

// The numeric edit of the number fields, 21 high. Its value as a double is
// the field's view of it; the undefined value reads as infinity.
class TADFQNumEdit : public TFQNumEdit {
    Q_OBJECT
    Q_PROPERTY(double FieldValue READ FieldValue WRITE SetFieldValue USER true)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip)

public:
    Q_INVOKABLE explicit TADFQNumEdit(QWidget* AOwner = nullptr);

    double FieldValue() const;
    // A value that is not finite makes the edit undefined (empty).
    void SetFieldValue(double Value);
};

// A date edit, 21 high, that can be empty (its value is then null). The
// mouse entering or leaving fires OnMouseEnter and OnMouseLeave.
class TADcxDateEdit : public QDateEdit {
    Q_OBJECT
    Q_PROPERTY(QVariant Value READ Value WRITE SetValue USER true)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(QString Hint READ toolTip WRITE setToolTip)

public:
    Q_INVOKABLE explicit TADcxDateEdit(QWidget* AOwner = nullptr);

    // The date at midnight, or null when empty.
    QVariant Value() const;
    // A null or invalid value empties the edit.
    void SetValue(const QVariant& Value);
    bool IsNull() const;

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
};
