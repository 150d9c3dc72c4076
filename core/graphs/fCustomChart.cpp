#include "core/graphs/fCustomChart.h"

#include "base/rtl/Translate.h"
#include "core/graphs/UCharacteristics.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace {

tCharacteristics* CharOf(const QComboBox* Box, int Index) {
    return Index < 0 ? nullptr
                     : reinterpret_cast<tCharacteristics*>(Box->itemData(Index).value<quintptr>());
}

int IndexOfChar(const QComboBox* Box, const tCharacteristics* Characteristic) {
    for (int i = 0; Characteristic && i < Box->count(); ++i)
        if (CharOf(Box, i) == Characteristic) return i;
    return -1;
}

} // namespace

TFormCustomCurves::TFormCustomCurves(QWidget* AOwner)
    : TFormFluvon(AOwner), FComboBoxChars(new QComboBox(this)) {
    setObjectName(QStringLiteral("FormCustomCurves"));
    setWindowTitle(Rtl::Translate(GetTitle()));
    FComboBoxChars->setObjectName(QStringLiteral("ComboBoxChars"));
    FComboBoxChars->setToolTip(Rtl::Translate(QStringLiteral("Liste der berechneten Kennlinien")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FComboBoxChars);
    layout->addStretch();
    connect(FComboBoxChars, &QComboBox::activated, this, [this] { SelectionChanged(); });
}

void TFormCustomCurves::AddCharacteristic(tCharacteristics* Characteristic) {
    if (!Characteristic || !Characteristic->Valid) return;
    FComboBoxChars->addItem(Characteristic->Title, QVariant::fromValue(quintptr(Characteristic)));
    SelectLastCharacteristic();
    CheckCharCount();
}

tCharacteristics* TFormCustomCurves::GetSelectedCharacteristic() const {
    return CharOf(FComboBoxChars, FComboBoxChars->currentIndex());
}

int32_t TFormCustomCurves::CharacteristicCount() const {
    return FComboBoxChars->count();
}

void TFormCustomCurves::SelectLastCharacteristic() {
    if (FComboBoxChars->count() == 0) return;
    FComboBoxChars->setCurrentIndex(FComboBoxChars->count() - 1);
    SelectionChanged();
}

void TFormCustomCurves::SelectCharacteristic(tCharacteristics* Characteristic, bool Refresh) {
    const int index = IndexOfChar(FComboBoxChars, Characteristic);
    if (index < 0) {
        SetCharacteristic(nullptr);
        return;
    }
    if (!Refresh && FComboBoxChars->currentIndex() == index && FCharacteristic == Characteristic)
        return;
    FComboBoxChars->setItemText(index, Characteristic->Title);
    FComboBoxChars->setCurrentIndex(index);
    SelectionChanged();
}

void TFormCustomCurves::DeleteCharacteristic(tCharacteristics* Characteristic) {
    const int index = IndexOfChar(FComboBoxChars, Characteristic);
    if (index >= 0) FComboBoxChars->removeItem(index);
    CheckCharCount();
    FCharacteristic = nullptr;
}

void TFormCustomCurves::RenameCharacteristic(const QString& Title, const QString& /*Identifier*/) {
    tCharacteristics* selected = GetSelectedCharacteristic();
    if (!selected || (FComboBoxChars->currentText() == Title && selected->Title == Title)) return;
    selected->Title = Title;
    FComboBoxChars->setItemText(FComboBoxChars->currentIndex(), Title);
}

void TFormCustomCurves::SetUpToDate(bool Value) {
    FUpToDate = Value;
}

void TFormCustomCurves::SetCharacteristic(tCharacteristics* Characteristic) {
    FCharacteristic = Characteristic;
    if (Characteristic) SetUpToDate(Characteristic->IsCalculated());
}

void TFormCustomCurves::SelectionChanged() {
    SetCharacteristic(GetSelectedCharacteristic());
}

void TFormCustomCurves::CheckCharCount() {
    if (FComboBoxChars->count() == 0) close();
}
