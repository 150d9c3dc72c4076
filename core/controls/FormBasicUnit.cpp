/*
 * Edits a unit scheme on a private copy, FUnitProp, and hands it to the caller's quantity
 * parameters only in ApplyValues. Selecting a quantity fills the unit list, and selecting a unit
 * writes its number into FUnitProp and marks the scheme as changed. Both lists carry numbers in
 * Qt::UserRole, which link the rows back to the unit table. FFilling separates a selection made by
 * the user from one made while the unit list is being rebuilt.
 */
#include "core/controls/FormBasicUnit.h"

#include "base/rtl/Classes.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcUnit.h"
#include "core/controls/ExtCalcControlsSchemes.h"
#include "core/windows/UMainOptions.h"

#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

} // namespace

TFormBasicUnit::TFormBasicUnit(QWidget* AOwner)
    : TFormTempDlg(AOwner), FUnitProp(new TUnitProp(this)),
      FListViewQuantity(new QTreeWidget(this)), FListViewUnit(new QTreeWidget(this)) {
    SetImageIndex(1);
    SetFileExt(QStringLiteral("unt"));
    FListViewQuantity->setObjectName(QStringLiteral("ListViewQuantity"));
    FListViewQuantity->setRootIsDecorated(false);
    FListViewQuantity->setHeaderLabels({Tr(u"Groesse"), Tr(u"Einheit")});
    FListViewUnit->setObjectName(QStringLiteral("ListViewUnit"));
    FListViewUnit->setRootIsDecorated(false);
    FListViewUnit->setHeaderLabels({Tr(u"Einheit")});
    auto* row = new QHBoxLayout;
    row->addWidget(FListViewQuantity, 2);
    row->addWidget(FListViewUnit, 1);
    Body()->addLayout(row);
    for (int q = 0; q < TUnitProp::cCount; ++q) {
        const auto quantity = static_cast<TQuantity>(q);
        // Hidden quantities get no row, so a row's position is not its quantity number. If only
        // quantity 2 is hidden, row 2 stands for quantity 3; use the number stored in UserRole
        // instead.
        if (TQuantityArray::GetHide(quantity)) continue;
        auto* item = new QTreeWidgetItem(FListViewQuantity);
        item->setText(0, TQuantityArray::GetQuantityName(quantity));
        item->setData(0, Qt::UserRole, q);
    }
    connect(FListViewQuantity, &QTreeWidget::currentItemChanged, this, [this] { FillUnits(); });
    connect(FListViewUnit, &QTreeWidget::currentItemChanged, this, [this] { UnitSelected(); });
    // No quantity is current yet, so this fills the unit column and leaves the unit list empty and
    // disabled. Choosing the first row below then fires currentItemChanged, which fills the unit
    // list; the connections must therefore exist before it.
    RefreshData();
    if (FListViewQuantity->topLevelItemCount() > 0)
        FListViewQuantity->setCurrentItem(FListViewQuantity->topLevelItem(0));
    SetTitle(Tr(u"Vorgegebene Einheiten"));
}

void TFormBasicUnit::SetGlobalQuantityParams(TGlobalQuantityParams* Value) {
    // The pointer is kept, not owned, and has to stay valid until ApplyValues has used it. With
    // null the scheme name and scope stay as they are, and ApplyValues does nothing.
    FParams = Value;
    if (Value) {
        SetIsPrivate(Value->IsPrivateUnitScheme);
        SetSchemeName(Value->UnitScheme);
    }
    RefreshData();
}

void TFormBasicUnit::InitData() {
    FUnitProp->Init();
}

void TFormBasicUnit::ApplyValues() {
    if (!FParams) return;
    FParams->GetUnitProp()->CopyUnitsFrom(*FUnitProp);
    FParams->ResetAllUnits();
    FParams->UnitScheme = SchemeName();
    FParams->IsPrivateUnitScheme = IsPrivate();
}

void TFormBasicUnit::RefreshData() {
    for (int i = 0; i < FListViewQuantity->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = FListViewQuantity->topLevelItem(i);
        const auto q = static_cast<TQuantity>(item->data(0, Qt::UserRole).toInt());
        item->setText(1, TQuantityArray::GetUnitName(q, FUnitProp->BasicUnit(q)));
    }
    FillUnits();
}

void TFormBasicUnit::FillUnits() {
    // Clearing the list and setting its current row both emit currentItemChanged. Without this
    // flag UnitSelected would take them for a choice and mark the scheme as changed when the user
    // merely looks at another quantity.
    FFilling = true;
    FListViewUnit->clear();
    QTreeWidgetItem* current = FListViewQuantity->currentItem();
    FListViewUnit->setEnabled(current != nullptr);
    if (current) {
        const auto q = static_cast<TQuantity>(current->data(0, Qt::UserRole).toInt());
        TStringList units;
        TQuantityArray::UnitStrings(q, units, smAlphabet,
                                    UMainOptions::MainOptions()->PreferredStandard());
        for (int i = 0; i < units.Count(); ++i) {
            auto* ref = static_cast<TRefUnit*>(units.Objects(i));
            auto* row = new QTreeWidgetItem(FListViewUnit);
            row->setText(0, units[i]);
            // An entry without a TRefUnit falls back to its list position as the number and is
            // never preselected.
            row->setData(0, Qt::UserRole, ref ? ref->Number() : i);
            if (ref && ref->Number() == FUnitProp->BasicUnit(q)) {
                FListViewUnit->setCurrentItem(row);
                FListViewUnit->scrollToItem(row);
            }
            // UnitStrings leaves the TRefUnit objects to its caller, so each is freed here once
            // its number has been copied into the row.
            delete ref;
        }
    }
    FFilling = false;
}

void TFormBasicUnit::UnitSelected() {
    if (FFilling) return;
    QTreeWidgetItem* quantity = FListViewQuantity->currentItem();
    QTreeWidgetItem* unit = FListViewUnit->currentItem();
    if (!quantity || !unit) return;
    const auto q = static_cast<TQuantity>(quantity->data(0, Qt::UserRole).toInt());
    FUnitProp->SetBasicUnit(q, unit->data(0, Qt::UserRole).toInt());
    // Only this quantity's text is renewed; a full RefreshData would rebuild the unit list while
    // its own selection signal is still being handled.
    quantity->setText(1, TQuantityArray::GetUnitName(q, FUnitProp->BasicUnit(q)));
    SetFileChanged(true);
}

bool TFormBasicUnit::SaveToFile(const QString& FileName, TEDlgTriState Overwrite) {
    return SaveOfferingDefault(FileName, fqtUnit, [&] {
        return ExtCalcControls::SaveUnitScheme(FileName, *FUnitProp, Overwrite);
    });
}

bool TFormBasicUnit::LoadFromFile(const QString& FileName) {
    // Reads straight into FUnitProp; the lists show the loaded units only after RefreshData.
    return ExtCalcControls::LoadUnitScheme(FileName, *FUnitProp);
}
