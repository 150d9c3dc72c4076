#include "core/controls/FormSigni.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcUnit.h"
#include "core/controls/ExtCalcControlsSchemes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

constexpr int32_t cMaxDigits = 8;
constexpr int32_t cDefaultDigits = 5;

} // namespace

TFormSigni::TFormSigni(QWidget* AOwner)
    : TFormTempDlg(AOwner), FUnitProp(new TUnitProp(this)), FListViewSigni(new QTreeWidget(this)),
      FEdit(new TYRKFilteredEdit(this)), FButtonAll(new QPushButton(Tr(u"Fuer &alle"), this)) {
    SetImageIndex(2);
    SetFileExt(QStringLiteral("sgn"));
    FListViewSigni->setObjectName(QStringLiteral("ListViewSigni"));
    FListViewSigni->setRootIsDecorated(false);
    FListViewSigni->setHeaderLabels({Tr(u"Groesse"), Tr(u"Sign. Stellen")});
    FEdit->setObjectName(QStringLiteral("YRKFilteredEditSigni"));
    FEdit->SetAllowed(QStringLiteral("0123456789"));
    auto* label = new QLabel(Tr(u"S&ignifikante Stellen:"), this);
    label->setBuddy(FEdit);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(FEdit);
    row->addWidget(FButtonAll);
    Body()->addWidget(FListViewSigni);
    Body()->addLayout(row);
    for (int q = 0; q < TUnitProp::cCount; ++q) {
        const auto quantity = static_cast<TQuantity>(q);
        if (TQuantityArray::GetHide(quantity)) continue;
        auto* item = new QTreeWidgetItem(FListViewSigni);
        item->setText(0, TQuantityArray::GetQuantityName(quantity));
        item->setData(0, Qt::UserRole, q);
    }
    connect(FListViewSigni, &QTreeWidget::currentItemChanged, this, [this] { QuantitySelected(); });
    connect(FEdit, &QLineEdit::textChanged, this, [this] { EditChanged(); });
    connect(FButtonAll, &QPushButton::clicked, this, [this] { SetForAll(); });
    RefreshData();
    if (FListViewSigni->topLevelItemCount() > 0)
        FListViewSigni->setCurrentItem(FListViewSigni->topLevelItem(0));
    QuantitySelected();
    SetTitle(Tr(u"Signifikante Stellen"));
}

int32_t TFormSigni::DigitsOfText(const QString& Text) {
    bool ok = false;
    const int32_t value = Text.toInt(&ok);
    return ok ? std::min(cMaxDigits, value) : cDefaultDigits;
}

void TFormSigni::SetGlobalQuantityParams(TGlobalQuantityParams* Value) {
    FParams = Value;
    if (Value) {
        SetIsPrivate(Value->IsPrivateSigniScheme);
        SetSchemeName(Value->SigniScheme);
    }
    RefreshData();
}

void TFormSigni::InitData() {
    FUnitProp->Init();
}

void TFormSigni::ApplyValues() {
    if (!FParams) return;
    FParams->GetUnitProp()->CopySigniFrom(*FUnitProp);
    FParams->ResetAllSigni();
    FParams->SigniScheme = SchemeName();
    FParams->IsPrivateSigniScheme = IsPrivate();
}

void TFormSigni::RefreshData() {
    for (int i = 0; i < FListViewSigni->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = FListViewSigni->topLevelItem(i);
        const auto q = static_cast<TQuantity>(item->data(0, Qt::UserRole).toInt());
        item->setText(1, QString::number(FUnitProp->SignificantDigits(q)));
    }
    QuantitySelected();
}

void TFormSigni::QuantitySelected() {
    FFilling = true;
    QTreeWidgetItem* current = FListViewSigni->currentItem();
    FEdit->setEnabled(current != nullptr);
    if (current) {
        const auto q = static_cast<TQuantity>(current->data(0, Qt::UserRole).toInt());
        FEdit->setText(QString::number(FUnitProp->SignificantDigits(q)));
    } else {
        FEdit->clear();
    }
    FFilling = false;
}

void TFormSigni::EditChanged() {
    if (FFilling) return;
    QTreeWidgetItem* current = FListViewSigni->currentItem();
    if (!current) return;
    const auto q = static_cast<TQuantity>(current->data(0, Qt::UserRole).toInt());
    const int32_t value = DigitsOfText(FEdit->text());
    if (value == FUnitProp->SignificantDigits(q)) return;
    FUnitProp->SetSignificantDigits(q, value);
    current->setText(1, QString::number(value));
    SetFileChanged(true);
}

void TFormSigni::SetForAll() {
    const int32_t value = DigitsOfText(FEdit->text());
    for (int q = 0; q < TUnitProp::cCount; ++q)
        FUnitProp->SetSignificantDigits(static_cast<TQuantity>(q), value);
    SetFileChanged(true);
    RefreshData();
}

bool TFormSigni::SaveToFile(const QString& FileName, TEDlgTriState Overwrite) {
    return SaveOfferingDefault(FileName, fqtSigni, [&] {
        return ExtCalcControls::SaveSigniScheme(FileName, *FUnitProp, Overwrite);
    });
}

bool TFormSigni::LoadFromFile(const QString& FileName) {
    return ExtCalcControls::LoadSigniScheme(FileName, *FUnitProp);
}
