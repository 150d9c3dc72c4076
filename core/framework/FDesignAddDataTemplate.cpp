#include "core/framework/FDesignAddDataTemplate.h"

#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/FQAddDataTypes.h"
#include "core/framework/FQAdditionalData.h"

#include <QHeaderView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

QString VisibilityText(TCheckBoxState State) {
    switch (State) {
    case cbUnchecked:
        return Tr(u"Ausblenden");
    case cbChecked:
        return Tr(u"Sichtbar");
    default:
        return Tr(u"Default");
    }
}

} // namespace

TFormDesignAddDataTemplate::TFormDesignAddDataTemplate(QWidget* AOwner)
    : TFormTempDlg(AOwner), FFQAdditionalDatas(new TFQAdditionalDatas(nullptr)),
      FListViewFields(new QTreeWidget(this)) {
    SetTitle(Tr(u"Benutzerdefinierte Daten verwalten"));
    SetFileExt(QStringLiteral("adt"));
    SetImageIndex(4);
    FListViewFields->setObjectName(QStringLiteral("ListViewFields"));
    FListViewFields->setRootIsDecorated(false);
    FListViewFields->setSelectionBehavior(QAbstractItemView::SelectRows);
    FListViewFields->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FListViewFields->setHeaderLabels({Tr(u"Name"), Tr(u"Sichtbarkeit"), Tr(u"Lange Beschriftung"),
                                      Tr(u"Kuerzel"), Tr(u"Typ"), Tr(u"Quantity"), Tr(u"Wert")});
    int column = 0;
    for (const int width : {138, 80, 173, 58, 104, 92, 138})
        FListViewFields->header()->resizeSection(column++, width);
    Body()->addWidget(FListViewFields);
    auto* edit = new QToolBar(Tr(u"Bearbeiten"), this);
    edit->setObjectName(QStringLiteral("BarBearbeiten"));
    edit->addAction(Tr(u"Loeschen"), this, &TFormDesignAddDataTemplate::DeleteField);
    // Empties the edited scheme; it keeps its name.
    edit->addAction(Tr(u"Alle Felder loeschen"), this, [this] {
        InitData();
        RefreshData();
        SetFileChanged(true);
    });
    edit->addAction(Tr(u"Nach oben"), this, [this] { MoveField(true); });
    edit->addAction(Tr(u"Nach unten"), this, [this] { MoveField(false); });
    Body()->insertWidget(0, edit);
}

TFormDesignAddDataTemplate::~TFormDesignAddDataTemplate() {
    delete FFQAdditionalDatas;
}

void TFormDesignAddDataTemplate::SetFQAdditionalDatas(const TFQAdditionalDatas* Value) {
    FFQAdditionalDatas->Assign(Value);
    RefreshData();
}

int32_t TFormDesignAddDataTemplate::Row() const {
    QTreeWidgetItem* item = FListViewFields->currentItem();
    return item ? FListViewFields->indexOfTopLevelItem(item) : -1;
}

void TFormDesignAddDataTemplate::SetRow(int32_t Value) {
    QTreeWidgetItem* item = FListViewFields->topLevelItem(Value);
    FListViewFields->setCurrentItem(item);
    if (item) FListViewFields->setFocus();
}

void TFormDesignAddDataTemplate::DeleteField() {
    const int32_t row = Row();
    if (row < 0 || row >= FFQAdditionalDatas->Count()) return;
    FFQAdditionalDatas->Delete(row);
    SetFileChanged(true);
    RefreshData();
    SetRow(std::min(row, FFQAdditionalDatas->Count() - 1));
}

void TFormDesignAddDataTemplate::MoveField(bool Up) {
    const int32_t row = Row();
    const int32_t target = Up ? row - 1 : row + 1;
    if (row < 0 || !FFQAdditionalDatas->Move(row, target)) return;
    SetFileChanged(true);
    RefreshData();
    SetRow(target);
}

void TFormDesignAddDataTemplate::InitData() {
    FFQAdditionalDatas->Clear();
}

void TFormDesignAddDataTemplate::ApplyValues() {
    if (FOnApply) FOnApply(FFQAdditionalDatas);
}

void TFormDesignAddDataTemplate::RefreshData() {
    FListViewFields->clear();
    for (int32_t i = 0; i < FFQAdditionalDatas->Count(); ++i) {
        const TFQAdditionalData* field = FFQAdditionalDatas->Items(i);
        const auto* captions = qobject_cast<const TFQAddDataLongCaption*>(field);
        const auto* shortCaptions = qobject_cast<const TFQAddDataCaptions*>(field);
        const auto* parameter = qobject_cast<const TFQAddDataParameter*>(field);
        new QTreeWidgetItem(
            FListViewFields,
            {field->Name(), VisibilityText(field->PermanentlyVisible()),
             captions ? captions->Caption() : QString(),
             shortCaptions ? shortCaptions->ShortCaption() : QString(), field->TypeName(),
             parameter && parameter->CalcItem() ? parameter->CalcItem()->GetQuantityName()
                                                : QStringLiteral("-"),
             field->WantSaveValue() ? field->DataStr() : QString()});
    }
}

bool TFormDesignAddDataTemplate::SaveToFile(const QString& FileName, TEDlgTriState /*Overwrite*/) {
    // The field list asks itself before it overwrites a file.
    return SaveOfferingDefault(FileName, fqtAddData,
                               [&] { return FFQAdditionalDatas->SaveToFile(FileName); });
}

bool TFormDesignAddDataTemplate::LoadFromFile(const QString& FileName) {
    return FFQAdditionalDatas->LoadFromFile(FileName, false);
}
