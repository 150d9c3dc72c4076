/*
 * Builds a small frameless window around one label and controls how it blocks the program's other
 * windows. fModal holds what the program asked for, fWindowList the windows disabled at present.
 * Hiding and showing change just the list, so a modal window that is hidden and shown again blocks
 * once more, while closing resets fModal too. SetText translates the label's text and then the
 * form's other labels and buttons.
 */
#include "base/forms/fStartFluvon.h"

#include "base/forms/fCustomProgress.h"
#include "base/rtl/Translate.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFrame>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QShowEvent>
#include <QVBoxLayout>

namespace fStartFluvon {

QPointer<TFormInitFQModul> FormInitFQModul;

} // namespace fStartFluvon

namespace {

const QString cPleaseWait = QStringLiteral("Please wait...");

// Without auto fill a child widget such as Panel1 would not paint its Window colour, and its
// parent would show through.
void SetBackground(QWidget* Widget, const QColor& Color) {
    QPalette palette = Widget->palette();
    palette.setColor(QPalette::Window, Color);
    Widget->setPalette(palette);
    Widget->setAutoFillBackground(true);
}

} // namespace

TFormInitFQModul::TFormInitFQModul(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("FormInitFQModul"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    SetBackground(this, Qt::white);

    auto* formLayout = new QVBoxLayout(this);
    formLayout->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    SetBackground(Panel1, QColor(160, 160, 160));
    formLayout->addWidget(Panel1);
    auto* outerLayout = new QVBoxLayout(Panel1);
    outerLayout->setContentsMargins(1, 1, 1, 1);
    Panel2 = new QFrame(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    SetBackground(Panel2, Qt::white);
    outerLayout->addWidget(Panel2);
    fInnerLayout = new QVBoxLayout(Panel2);
    fInnerLayout->setContentsMargins(Scale(8), Scale(4), Scale(8), Scale(8));
    fInnerLayout->addStretch(1);

    LabelSearch = new QLabel(Panel2);
    LabelSearch->setObjectName(QStringLiteral("LabelSearch"));
    LabelSearch->setTextFormat(Qt::PlainText);
    LabelSearch->setAlignment(Qt::AlignCenter);
    LabelSearch->setWordWrap(true);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(Scale(12));
    LabelSearch->setFont(font);
    LabelSearch->setMinimumHeight(Scale(48));
    fInnerLayout->addWidget(LabelSearch);

    AddDragHandles({Panel1, Panel2, LabelSearch});
    resize(Scale(270), Scale(122));
    // Must come last, as SetText writes to LabelSearch. The widgets of a derived form do not exist
    // yet at this point, so that form has to call TranslateForm itself.
    FormCreate();
}

TFormInitFQModul::~TFormInitFQModul() {
    // A window freed while modal must not leave the program disabled.
    SetModal(false);
}

void TFormInitFQModul::FormCreate() {
    SetText(Rtl::Translate(cPleaseWait));
}

QString TFormInitFQModul::Text() const {
    return LabelSearch->text();
}

void TFormInitFQModul::SetText(const QString& Value) {
    LabelSearch->setText(Rtl::Translate(Value));
    LabelSearch->setVisible(!Value.isEmpty());
    TranslateForm();
    update();
}

void TFormInitFQModul::SetModal(bool Value) {
    if (fModal == Value) return;
    fModal = Value;
    if (Value)
        DisableOtherWindows();
    else
        EnableOtherWindows();
}

void TFormInitFQModul::DisableOtherWindows() {
    // A second request, such as the show event after SetModal(true) on a hidden window, keeps the
    // first list; a new one would replace the record of what to enable again.
    if (fWindowList) return;
    fWindowList = std::make_unique<fCustomProgress::TTaskWindowList>(
        fCustomProgress::DisableTaskWindows(this));
}

void TFormInitFQModul::EnableOtherWindows() {
    if (!fWindowList) return;
    // The member is emptied before the windows are enabled, so a call that comes back here
    // meanwhile finds null and returns.
    const std::unique_ptr<fCustomProgress::TTaskWindowList> list = std::move(fWindowList);
    fCustomProgress::EnableTaskWindows(*list);
}

void TFormInitFQModul::TranslateForm() {
    // Translating an already translated text finds nothing and keeps it.
    for (QLabel* label : findChildren<QLabel*>())
        if (label != LabelSearch && !label->text().isEmpty())
            label->setText(Rtl::Translate(label->text()));
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        if (!button->text().isEmpty()) button->setText(Rtl::Translate(button->text()));
}

void TFormInitFQModul::AddDragHandles(std::initializer_list<QWidget*> Handles) {
    fCustomProgress::InstallWindowDrag(this, Handles);
}

void TFormInitFQModul::setVisible(bool Visible) {
    // Centred before the first show alone: the window does not jump, and later shows leave it
    // where the user dragged it.
    if (Visible && !fPlaced && !isVisible()) {
        fPlaced = true;
        fCustomProgress::CenterOnScreen(this);
    }
    TFormMinMax::setVisible(Visible);
}

void TFormInitFQModul::closeEvent(QCloseEvent* Event) {
    // Resets fModal as well, so to block again after a close the program must call SetModal(true).
    SetModal(false);
    SetAnimated(false);
    TFormMinMax::closeEvent(Event);
}

void TFormInitFQModul::showEvent(QShowEvent* Event) {
    TFormMinMax::showEvent(Event);
    // Spontaneous events come from the window system, for example on restoring a minimised window,
    // and leave the other windows alone.
    if (!Event->spontaneous() && fModal) DisableOtherWindows();
}

void TFormInitFQModul::hideEvent(QHideEvent* Event) {
    TFormMinMax::hideEvent(Event);
    // Hidden, the window blocks nothing, whether it was closed or not.
    if (!Event->spontaneous()) EnableOtherWindows();
}

void TFormInitFQModul::keyPressEvent(QKeyEvent* Event) {
    // The waiting window is closed by its program, not by Escape.
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        Event->accept();
        return;
    }
    TFormMinMax::keyPressEvent(Event);
}
