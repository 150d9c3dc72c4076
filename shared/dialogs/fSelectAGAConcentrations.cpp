#include "shared/dialogs/fSelectAGAConcentrations.h"

#include "base/declarations/BasicDecl.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/substances/dmAGA.h"
#include "shared/dialogs/fEditAGAConcentration.h"

#include <QAction>
#include <QDir>
#include <QTableView>

namespace {

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// The store's file name.
const QString cStoreFile = QStringLiteral("AGA.CDS");

} // namespace

TFormSelectAGAConcentrations::TFormSelectAGAConcentrations(QWidget* AOwner, TCDSAGA* Module)
    : TFormSelectCompositions(AOwner), FModule(Module ? Module : dmAGA::CDSAGA()) {
    setObjectName(QStringLiteral("FormSelectAGAConcentrations"));
    setWindowTitle(Tr(u"Erdgaszusammensetzungen"));
    setMinimumSize(300, 420);
    ActionImportSpreadsheet = new QAction(Tr(u"Import von Excel"), this);
    ActionImportSpreadsheet->setObjectName(QStringLiteral("ActionImportSpreadsheet"));
    ActionImportSpreadsheet->setToolTip(Tr(u"Gemische aus Excel importieren"));
    connect(ActionImportSpreadsheet, &QAction::triggered, this,
            [this] { Guarded([this] { ImportSpreadsheetClick(); }); });
    fEditor = [this](TCDSAGA& Store, bool IsNew) {
        TFormEditAGAConcentration editor(Store, this);
        editor.InitialConvert(IsNew);
        return editor.exec() == QDialog::Accepted;
    };
    std::vector<std::pair<QString, QString>> description{
        {QStringLiteral("ConcName"), Tr(u"Name")},
        {QStringLiteral("LastUsed"), Tr(u"Datum")},
        {QStringLiteral("IsAGA8"), FModule->DisplayLabel(QStringLiteral("IsAGA8"))},
        {QStringLiteral("IsGERG2004"), FModule->DisplayLabel(QStringLiteral("IsGERG2004"))}};
    std::vector<std::pair<QString, QString>> components;
    for (int i = 0; i < int(BasicDecl::cEnumCount<tAGAItems>); ++i) {
        const QString field = QStringLiteral("X%1").arg(i);
        components.emplace_back(field, FModule->DisplayLabel(field));
    }
    components.emplace_back(QStringLiteral("XSum"), FModule->DisplayLabel(QStringLiteral("XSum")));
    Init(description, components, 800, false);
    ShowModeColumns();
    resize(minimumWidth() < 420 ? 420 : minimumWidth(), 480);
    ApplyShowComponents();
}

TClientDataSet* TFormSelectAGAConcentrations::Table() const {
    return FModule->ClientDataSetAGA();
}

bool TFormSelectAGAConcentrations::StorePrivate() const {
    return FModule->PrivateStored();
}

void TFormSelectAGAConcentrations::SwitchStore(bool Private) {
    FModule->SetPrivateStored(Private);
}

bool TFormSelectAGAConcentrations::StoreCanSave() const {
    return FModule->CanSave();
}

bool TFormSelectAGAConcentrations::StoreCanMove() const {
    return FModule->CanMove();
}

void TFormSelectAGAConcentrations::StoreSave() {
    FModule->SaveToFile();
}

void TFormSelectAGAConcentrations::StoreSetDataChanged(bool Value) {
    FModule->SetDataChanged(Value);
}

QStringList TFormSelectAGAConcentrations::StoreNames() {
    FModule->FillConcentrationList();
    return FModule->ConcentrationList();
}

void TFormSelectAGAConcentrations::StoreTouch() {
    FModule->Touch();
}

QString TFormSelectAGAConcentrations::StoreFileName() const {
    return DBClient::TableFileName(FModule->DBPath(), cStoreFile);
}

void TFormSelectAGAConcentrations::Reconcile(QString& Name, bool& Cancel) {
    TCalcItem* fluid = nullptr;
    if (TAncestorCalcModule* module = CalcModuleOriginal()) {
        const QString fluidName = CalcNumContainerFluidName->CalcItemName();
        if (!fluidName.isEmpty()) fluid = module->CalcItemByName(fluidName);
    }
    auto* medium = dynamic_cast<TFluidDataMultiSwitch*>(fluid);
    tPropertyDescription* description = medium ? medium->GetPropertyDescription() : nullptr;
    if (!description) return;
    FModule->CompareConcentrations(Name, description->AGAConcentration(), Cancel);
}

std::vector<QAction*> TFormSelectAGAConcentrations::ImportActions() const {
    if (!ActionImportSpreadsheet) return {};
    return {ActionImportSpreadsheet};
}

void TFormSelectAGAConcentrations::ShowModeColumns() {
    const int aga8 = ColumnOf(QStringLiteral("IsAGA8"));
    const int gerg = ColumnOf(QStringLiteral("IsGERG2004"));
    Grid->setColumnHidden(aga8, FModule->AGA8());
    Grid->setColumnHidden(gerg, !FModule->AGA8());
}

void TFormSelectAGAConcentrations::Edit(bool IsNew) {
    if (!fEditor) return;
    TakeGridRow();
    fEditor(*FModule, IsNew);
    StoreNames();
    ShowCurrentRecord();
    UpdateActions();
}

void TFormSelectAGAConcentrations::NewClick() {
    Edit(true);
}

void TFormSelectAGAConcentrations::EditClick() {
    if (Table()->IsEmpty()) return;
    Edit(false);
}

void TFormSelectAGAConcentrations::CopyClick() {
    TakeGridRow();
    if (FModule->CopyConcentration()) Edit(false);
}

void TFormSelectAGAConcentrations::MoveClick() {
    TakeGridRow();
    FModule->MoveConcentration();
    Refill();
    UpdateActions();
}

void TFormSelectAGAConcentrations::ImportDatabaseClick() {
    FModule->AGAMerge();
    Refill();
    UpdateActions();
}

void TFormSelectAGAConcentrations::ImportSpreadsheetClick() {
    FModule->ImportFlexcel();
    Refill();
    UpdateActions();
}

void TFormSelectAGAConcentrations::ExportTo(const QString& FileName) {
    const bool date = ShowDateColumn();
    const bool components = ShowDetailColumns();
    const bool aga8 = FModule->AGA8();
    SetShowDateColumn(false);
    SetShowDetailColumns(true);
    FModule->SetAGA8(false);
    Refill();
    try {
        TFormSelectCompositions::ExportTo(FileName);
    } catch (...) {
        FModule->SetAGA8(aga8);
        Refill();
        SetShowDetailColumns(components);
        SetShowDateColumn(date);
        throw;
    }
    FModule->SetAGA8(aga8);
    Refill();
    SetShowDetailColumns(components);
    SetShowDateColumn(date);
}
