/*
 * Asks for the number that belongs to a given size text. The caller sets the name, and a value if
 * there is one, and reads SizeValue() afterwards. The number lives only as text in the edit and is
 * parsed at each reading, so the caller has to test the result for the undefined value.
 */
#include "editors/ValveDbEditor/fNewValveSize.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "shared/forms/FrameButtons.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

TFormNewValveSize::TFormNewValveSize(QWidget* AOwner)
    : TFormFluvon(AOwner), fName(new QLineEdit(this)), fValue(new QLineEdit(this)),
      fButtons(new TFrameBaseButtons(this)) {
    setObjectName(QStringLiteral("FormNewValveSize"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Valve Size")));
    fName->setObjectName(QStringLiteral("EditName"));
    fName->setReadOnly(true);
    // Reachable by mouse for selecting and copying, but left out of the Tab sequence.
    fName->setFocusPolicy(Qt::ClickFocus);
    fValue->setObjectName(QStringLiteral("EditValue"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* fields = new QGridLayout();
    const int m = YRKProcs::Scale(8);
    fields->setContentsMargins(m, m, m, 0);
    fields->setColumnStretch(1, 1);
    auto* nameLabel = new QLabel(Rtl::Translate(QStringLiteral("Name")), this);
    nameLabel->setBuddy(fName);
    auto* valueLabel = new QLabel(Rtl::Translate(QStringLiteral("Value")), this);
    valueLabel->setBuddy(fValue);
    auto* unit = new QLabel(Rtl::Translate(QStringLiteral("inch")), this);
    unit->setObjectName(QStringLiteral("LabelUnit"));
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(fName, 0, 1, 1, 2);
    fields->addWidget(valueLabel, 1, 0);
    fields->addWidget(fValue, 1, 1);
    fields->addWidget(unit, 1, 2);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addWidget(fButtons);
    setTabOrder(fValue, ButtonOK());
    setTabOrder(ButtonOK(), ButtonCancel());
    setMinimumWidth(YRKProcs::Scale(280));
    // The height comes from the layout, so this has to follow the adding of the widgets.
    resize(YRKProcs::Scale(320), sizeHint().height());
    fValue->setFocus();
}

QPushButton* TFormNewValveSize::ButtonOK() const {
    return fButtons->ButtonOK();
}

QPushButton* TFormNewValveSize::ButtonCancel() const {
    return fButtons->ButtonCancel();
}

QString TFormNewValveSize::SizeName() const {
    return fName->text();
}

void TFormNewValveSize::SetSizeName(const QString& Value) {
    fName->setText(Value);
    // setText leaves the cursor at the end; moving it to the front shows the start of a long name.
    fName->setCursorPosition(0);
}

// A text that does not parse, or is not finite, gives NA and not 0, so a typed 0 stays distinct
// from a missing value.
Extended TFormNewValveSize::SizeValue() const {
    Extended v = 0;
    if (!Rtl::TryStrToFloatAnySeparator(fValue->text(), v) || !std::isfinite(double(v)))
        return MathUtil::NA();
    return v;
}

// NA becomes an empty field, so no marker number is shown.
void TFormNewValveSize::SetSizeValue(Extended Value) {
    fValue->setText(MathUtil::IsNA(Value) ? QString() : Rtl::FloatToStr(Value));
}
