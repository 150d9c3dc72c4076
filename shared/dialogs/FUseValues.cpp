/*
 * Shows a calculated item read-only and, on OK, writes it into an input item of the same module.
 * The base class builds the window and carries out the copy; a derived class sets the shown name
 * in its constructor, names the target through TargetName() and picks number or text through
 * CopyAsNumber(). Without a module to look the names up in, OK closes the window and changes
 * nothing.
 */
#include "shared/dialogs/FUseValues.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/GraphicProc.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkParameters.h"

#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TFormUseValue::TFormUseValue(QWidget* AOwner) : TFormValueDialog(AOwner) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window,
                     GraphicProc::ToQColor(GraphicProc::GetFQColor(cciColoredBg, 0)));
    setPalette(palette);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    FGroupBox = new TAutoAlignGroupBox(this);
    FGroupBox->setObjectName(QStringLiteral("AutoAlignGroupBox1"));
    // One field needs no head line.
    FGroupBox->SetShowFrame({});
    FField = new TCalcNumContainer(FGroupBox);
    FField->setObjectName(QStringLiteral("CalcNumContainer1"));
    FField->SetLongLabelWidth(155);
    FField->SetMaxSignificiantDigits(14);
    FField->SetReadOnly(true);
    // Provisional height, replaced in InitCalcComponents() once the field has been aligned and its
    // position can be measured.
    FGroupBox->setMinimumHeight(FField->height() + 8);
    layout->addWidget(FGroupBox, 1);

    auto* buttons = new QHBoxLayout;
    FButtonOk = new QPushButton(Rtl::Translate(QStringLiteral("OK")), this);
    FButtonCancel = new QPushButton(Rtl::Translate(QStringLiteral("Abbrechen")), this);
    FButtonOk->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(FButtonOk);
    buttons->addWidget(FButtonCancel);
    layout->addLayout(buttons);
    // accept() follows whatever ApplyValues() did, so an accepted window does not prove that a
    // value was written.
    connect(FButtonOk, &QPushButton::clicked, this, [this] {
        ApplyValues();
        accept();
    });
    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(Scale(420), 110);
}

// Read back from the field, so that the item copied is the item on display and no second name has
// to be kept in step.
QString TFormUseValue::ShownName() const {
    return FField->CalcItemName();
}

bool TFormUseValue::InitCalcComponents(TCalcSource* Source, bool ConnectControls) {
    const bool result = TFormValueDialog::InitCalcComponents(Source, ConnectControls);
    // Align before measuring: a field then at y 10 and 22 high gives the box at least 36. This
    // runs even if the binding reported false.
    FGroupBox->DefaultAlign();
    FGroupBox->setMinimumHeight(FField->y() + FField->height() + 4);
    resize(width(), sizeHint().height());
    // The value is only shown: the buttons take the keys.
    FButtonOk->setFocus();
    return result;
}

void TFormUseValue::showEvent(QShowEvent* Event) {
    TFormValueDialog::showEvent(Event);
    // Laid out now, the box has its width: the field spans it, so that the
    // number has room beside the unit.
    FGroupBox->DefaultAlign();
    // Leaves the same margin right as left: in a box 400 wide, a field at x 8 becomes 384 wide. A
    // wider field is not shrunk.
    FField->resize(std::max(FField->width(), FGroupBox->width() - 2 * FField->x()),
                   FField->height());
}

void TFormUseValue::ApplyValues() {
    TAncestorCalcModule* module = CalcModuleClone();
    if (!module) return;
    auto* target = module->CalcItemByName(TargetName());
    auto* shown = dynamic_cast<TCalcParameter*>(module->CalcItemByName(ShownName()));
    if (!target || !shown || !MathUtil::IsAvail(shown->GetValue())) return;
    // The number keeps digits that the display text may round away, but needs a TCalcParameter as
    // target; the text path does not.
    if (CopyAsNumber()) {
        auto* parameter = dynamic_cast<TCalcParameter*>(target);
        if (!parameter) return;
        parameter->SetValue(shown->GetValue());
    } else {
        target->SetText(shown->GetText());
    }
    // Comes after the write; the early returns above bypass it, so a refused copy records no undo
    // step.
    TFormValueDialog::ApplyValues();
}

TFormUsePv::TFormUsePv(QWidget* AOwner) : TFormUseValue(AOwner) {
    setObjectName(QStringLiteral("FormUsePv"));
    Setpv1Name(QStringLiteral("pv1"));
}

QString TFormUsePv::pv1Name() const {
    return CalcNumContainer()->CalcItemName();
}

// The name is stored in the field, which the base constructor has already created when the derived
// constructor calls this.
void TFormUsePv::Setpv1Name(const QString& Value) {
    CalcNumContainer()->SetCalcItemName(Value);
}

TFormUseTv::TFormUseTv(QWidget* AOwner) : TFormUseValue(AOwner) {
    setObjectName(QStringLiteral("FormUseTv"));
    Settv1Name(QStringLiteral("tv1"));
}

QString TFormUseTv::tv1Name() const {
    return CalcNumContainer()->CalcItemName();
}

void TFormUseTv::Settv1Name(const QString& Value) {
    CalcNumContainer()->SetCalcItemName(Value);
}

TFormUsePnc::TFormUsePnc(QWidget* AOwner) : TFormUseValue(AOwner) {
    setObjectName(QStringLiteral("FormUsePnc"));
    CalcNumContainer()->SetCalcItemName(QStringLiteral("p2nc"));
}

TFormUsehOpt::TFormUsehOpt(QWidget* AOwner) : TFormUseValue(AOwner) {
    setObjectName(QStringLiteral("FormUsehOpt"));
    SethOptName(QStringLiteral("HSugg"));
}

QString TFormUsehOpt::hOptName() const {
    return CalcNumContainer()->CalcItemName();
}

// Also changes what OK copies, since ShownName() reads the same field; the target name is held
// separately.
void TFormUsehOpt::SethOptName(const QString& Value) {
    CalcNumContainer()->SetCalcItemName(Value);
}
