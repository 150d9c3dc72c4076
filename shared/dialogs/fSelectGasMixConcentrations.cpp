/*
 * Implements the selection window for stored mixtures, one class serving both gas and liquid, with
 * the kind fixed at construction. The kind picks the shared table module and the type of the work
 * mixture. The base window drives selection and saving through small overrides that forward to
 * that module. New, edit and copy end in one path: the work mixture is filled, the editor runs on
 * it, and the result is inserted into the module and the grid brought up to date. Reconciling with
 * the document loads the same work mixture, so each operation has to fill it first.
 */
#include "shared/dialogs/fSelectGasMixConcentrations.h"

#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/substances/dmGasMix.h"
#include "core/substances/fEditGasMixConcentration.h"
#include "core/substances/uGasMixture.h"
#include "shared/dialogs/fSelectAGAConcentrations.h"

#include <QAction>
#include <QDir>

namespace {

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

QAction* NewAction(QObject* Owner, const char* Name, const char16_t* Caption,
                   const char16_t* Hint) {
    auto* action = new QAction(Tr(Caption), Owner);
    action->setObjectName(QLatin1String(Name));
    action->setToolTip(Tr(Hint));
    return action;
}

} // namespace

// The cast gives both branches of the conditional a common pointer type, since the two mixture
// classes are otherwise unrelated to the operator.
TFormSelectGasMixConcentrations::TFormSelectGasMixConcentrations(QWidget* AOwner, bool Liquid)
    : TFormSelectCompositions(AOwner), FLiquid(Liquid),
      FModule(Liquid ? dmGasMix::CDSMixLiq() : dmGasMix::CDSMixGas()),
      FMixture(Liquid ? static_cast<tCustomMixCalc*>(new tLiqMixCalc) : new tGasMixCalc) {
    setObjectName(Liquid ? QStringLiteral("FormSelectLiqMixConcentrations")
                         : QStringLiteral("FormSelectGasMixConcentrations"));
    setWindowTitle(Liquid ? Tr(u"Fluessigkeitsgemische") : Tr(u"Gasgemische"));
    setMinimumSize(420, 250);
    // Exists only in the gas window; the pointer stays null in the liquid one, so users of it have
    // to check.
    if (!Liquid)
        ActionImportNaturalGas =
            NewAction(this, "ActionImportNaturalGas", u"AGA/GERG-Gemisch importieren",
                      u"Import eines einzelnen AGA/GERG-Gemischs");
    ActionImportOtherKind =
        Liquid ? NewAction(this, "ActionImportOtherKind", u"Gasgemisch importieren",
                           u"Import eines einzelnen Gasgemischs")
               : NewAction(this, "ActionImportOtherKind", u"Fluessigkeitsgemisch importieren",
                           u"Import eines einzelnen Fluessigkeitsgemischs");
    if (ActionImportNaturalGas)
        connect(ActionImportNaturalGas, &QAction::triggered, this,
                [this] { Guarded([this] { ImportNaturalGasClick(); }); });
    connect(ActionImportOtherKind, &QAction::triggered, this,
            [this] { Guarded([this] { ImportOtherKindClick(); }); });
    // Name is written back only when the dialog is accepted; after a cancel the caller still holds
    // the name it passed in.
    fEditor = [this](QString& Name, tCustomMixCalc* Mixture) {
        TFormEditMixConcentration editor(this, FLiquid);
        editor.SetMixtureName(Name);
        editor.SetMixture(Mixture);
        if (editor.exec() != QDialog::Accepted) return false;
        Name = editor.MixtureName();
        return true;
    };
    fImportChooser = [this](TFormSelectCompositions& Window) { return RunImportWindow(Window); };

    std::vector<std::pair<QString, QString>> description;
    for (const char* field : {"ConcName", "LastUsed"})
        description.emplace_back(QLatin1String(field),
                                 TCDSMixture::DisplayLabel(QLatin1String(field)));
    std::vector<std::pair<QString, QString>> components{
        {QStringLiteral("ConcCount"), TCDSMixture::DisplayLabel(QStringLiteral("ConcCount"))}};
    // Two columns per substance, Conc1 and Conc1x up to Conc5 and Conc5x, so with ConcCount the
    // components part has 11 fields.
    for (int k = 1; k <= 5; ++k)
        for (const QString& field :
             {QStringLiteral("Conc%1").arg(k), QStringLiteral("Conc%1x").arg(k)})
            components.emplace_back(field, TCDSMixture::DisplayLabel(field));
    // Called from this constructor's body because the base constructor could not yet reach the
    // overrides of this class, such as Table.
    Init(description, components, 1000, true);
    resize(420, 420);
    ApplyShowComponents();
}

// Defined here because the header only forward-declares tCustomMixCalc, and the unique_ptr needs
// the complete type to delete it.
TFormSelectGasMixConcentrations::~TFormSelectGasMixConcentrations() = default;

void TFormSelectGasMixConcentrations::InitAsImportSource() {
    TFormSelectCompositions::InitAsImportSource();
    move(pos() + QPoint(50, 20));
}

TClientDataSet* TFormSelectGasMixConcentrations::Table() const {
    return FModule->ClientDataSetMixture();
}

bool TFormSelectGasMixConcentrations::StorePrivate() const {
    return FModule->PrivateStored();
}

void TFormSelectGasMixConcentrations::SwitchStore(bool Private) {
    FModule->SetPrivateStored(Private);
}

bool TFormSelectGasMixConcentrations::StoreCanSave() const {
    return FModule->CanSave();
}

bool TFormSelectGasMixConcentrations::StoreCanMove() const {
    return FModule->CanMove();
}

void TFormSelectGasMixConcentrations::StoreSave() {
    FModule->SaveToFile();
}

void TFormSelectGasMixConcentrations::StoreSetDataChanged(bool Value) {
    FModule->SetDataChanged(Value);
}

QStringList TFormSelectGasMixConcentrations::StoreNames() {
    FModule->FillConcentrationList();
    return FModule->ConcentrationList();
}

void TFormSelectGasMixConcentrations::StoreTouch() {
    FModule->Touch();
}

QString TFormSelectGasMixConcentrations::StoreFileName() const {
    return DBClient::TableFileName(FModule->DBPath(), FModule->FileName());
}

// The document's mixture is found by way of the fluid item: name, calc item, fluid switch,
// property description, components. A missing link ends the search without an error, as the
// dynamic_cast of a null item is null too, and the work mixture is then compared as it stands.
void TFormSelectGasMixConcentrations::Reconcile(QString& Name, bool& Cancel) {
    TCalcItem* fluid = nullptr;
    if (TAncestorCalcModule* module = CalcModuleOriginal()) {
        const QString fluidName = CalcNumContainerFluidName->CalcItemName();
        if (!fluidName.isEmpty()) fluid = module->CalcItemByName(fluidName);
    }
    auto* medium = dynamic_cast<TFluidDataMultiSwitch*>(fluid);
    tPropertyDescription* description = medium ? medium->GetPropertyDescription() : nullptr;
    if (description && description->MixtureComponents())
        FMixture->Assign(description->MixtureComponents());
    FModule->CompareConcentrations(Name, FMixture.get(), Cancel);
}

std::vector<QAction*> TFormSelectGasMixConcentrations::ImportActions() const {
    std::vector<QAction*> actions;
    for (QAction* action : {ActionImportNaturalGas, ActionImportOtherKind})
        if (action) actions.push_back(action);
    return actions;
}

// StoreNames is called for its side effect of refilling the module's name list; the returned copy
// is not needed.
void TFormSelectGasMixConcentrations::AfterChange() {
    StoreNames();
    ShowCurrentRecord();
    UpdateActions();
}

void TFormSelectGasMixConcentrations::EditMixture(QString Name, bool Replace) {
    if (!fEditor) return;
    const QString before = Name;
    // Name is this method's own copy, which the editor may change; before keeps the old one for
    // the rename test. After a cancel nothing is inserted, but the display is still refreshed.
    if (!fEditor(Name, FMixture.get())) {
        AfterChange();
        return;
    }
    TClientDataSet* table = Table();
    // Case is ignored, so changing "Mix A" to "mix a" does not count as a rename and skips this
    // step.
    if (Replace && Name.compare(before, Qt::CaseInsensitive) != 0) {
        // Renamed: the current row takes the new name, so that the edit
        // replaces it rather than adding another.
        try {
            table->CheckBrowseMode();
            table->Edit();
            table->FieldByName(QStringLiteral("ConcName"))->SetAsString(Name.left(30));
            table->Post();
        } catch (const std::exception&) {
            // A failed rename must not leave the table in edit state when InsertConcentration
            // works on it next.
            if (table->State() == dsEdit) table->Cancel();
        }
    }
    // The two flags are opposites: an edit passes true, false and a new mixture false, true.
    FModule->InsertConcentration(Name, FMixture.get(), Replace, !Replace);
    AfterChange();
}

void TFormSelectGasMixConcentrations::NewClick() {
    // The work mixture still holds whatever was edited or reconciled last, so it is emptied before
    // the editor opens.
    FMixture->Clear();
    EditMixture(FLiquid ? Tr(u"Neues Fluessigkeitsgemisch") : Tr(u"Neues Gasgemisch"), false);
}

void TFormSelectGasMixConcentrations::EditClick() {
    // The grid's selection and the table's current row are separate; without this step CurrentName
    // could name a row other than the one selected.
    TakeGridRow();
    const QString name = CurrentName();
    if (name.isEmpty()) return;
    FModule->GetConcentration(name, FMixture.get());
    EditMixture(name, true);
}

void TFormSelectGasMixConcentrations::CopyClick() {
    TakeGridRow();
    if (!FModule->CopyConcentration()) return;
    // Has to come before EditClick, which takes the table's row from the grid: the grid must first
    // show the copy, or the previously selected mixture would be edited. Cancelling the editor
    // afterwards does not remove the copy.
    AfterChange();
    EditClick();
}

void TFormSelectGasMixConcentrations::MoveClick() {
    TakeGridRow();
    FModule->MoveConcentration();
    Refill();
    UpdateActions();
}

void TFormSelectGasMixConcentrations::ImportDatabaseClick() {
    FModule->GasMixMerge();
    Refill();
    UpdateActions();
}

bool TFormSelectGasMixConcentrations::RunImportWindow(TFormSelectCompositions& Window) {
    return Window.exec() == QDialog::Accepted;
}

void TFormSelectGasMixConcentrations::ImportNaturalGasClick() {
    TFormSelectAGAConcentrations window;
    window.InitAsImportSource();
    if (!fImportChooser || !fImportChooser(window)) return;
    // Runs only after OK and while the import window still exists; the module gets no argument, so
    // the choice is not passed on here.
    FModule->AGAGERGImport();
    AfterChange();
}

void TFormSelectGasMixConcentrations::ImportOtherKindClick() {
    TFormSelectGasMixConcentrations window(nullptr, !FLiquid);
    // Must precede InitAsImportSource, which shifts the window by 50 and 20 from where it is: with
    // this window at 100, 100 the import window lands at 150, 120 and leaves this one partly
    // visible.
    window.move(pos());
    window.InitAsImportSource();
    if (!fImportChooser || !fImportChooser(window)) return;
    FModule->GasMixImport();
    AfterChange();
}
