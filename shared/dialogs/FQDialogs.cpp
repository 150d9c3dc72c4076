/*
 * Opens the value dialogs of a calculation from non-visual components. An Execute generally runs
 * the base class first, builds its window, hands it the names of the items to work on, binds it to
 * the calculation source and shows it modally; if binding fails, no window appears. The item-name
 * classes hold those names and can fill them from default sets. What happens after closing
 * differs: the pipe-class dialog undoes a cancelled choice itself, the concentration dialogs apply
 * or restore, the material dialog keeps the chosen number, and others leave the outcome to their
 * window.
 */
#include "shared/dialogs/FQDialogs.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/database/cdsZeta.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/substances/FSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "shared/dialogs/FMaterial.h"
#include "shared/dialogs/FPipeClassDataBase.h"
#include "shared/dialogs/FUseValues.h"
#include "shared/dialogs/FZetaDialog.h"
#include "shared/dialogs/fLaDetails.h"
#include "shared/dialogs/fSelectAGAConcentrations.h"
#include "shared/dialogs/fSelectGasMixConcentrations.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <memory>

namespace {

// The document module of a source; nullptr for a step module or when the
// module cannot be had.
TSuperCalcModule* DocumentOf(TCalcSource* Source) {
    try {
        // A cast of a null module gives null too, so callers need one null check for a missing
        // source, a missing module and a module of another kind.
        return Source ? qobject_cast<TSuperCalcModule*>(Source->GetLinkedCalcModule()) : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Hourglass while a window is built.
struct TWaitCursor {
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so one set needs exactly one restore; a copy would
    // restore twice.
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

} // namespace

// ---- TPipeClassItemNames ----

void TPipeClassItemNames::SetName(QString& Field, const QString& Value) {
    // An equal value ends here, so OnPropChange reports real changes only.
    if (Field == Value) return;
    Field = Value;
    Changed();
}

void TPipeClassItemNames::Changed() {
    FDefaultSet = pcdfAll;
    if (OnPropChange) OnPropChange(this);
}

void TPipeClassItemNames::SetDefaultSet(TEPipeClassDefaultSet Value) {
    if (Value == FDefaultSet) return;
    FDefaultSet = Value;
    if (Value == pcdfAll) {
        // The fields are written directly instead of through SetName, so the whole set causes one
        // notification, from Changed below, and not one per name.
        FPipeClass = QStringLiteral("PipeClass");
        FDN = QStringLiteral("DN");
        FPN = QStringLiteral("PN");
        FPNclass = QStringLiteral("PNclass");
        FDiP = QStringLiteral("DiP");
        FDaP = QStringLiteral("DaP");
        FTP = QStringLiteral("TP");
    }
    Changed();
}

void TPipeClassItemNames::Assign(const TPipeClassItemNames& Source) {
    SetPipeClass(Source.PipeClass());
    SetDN(Source.DN());
    SetPN(Source.PN());
    SetPNclass(Source.PNclass());
    SetDiP(Source.DiP());
    SetDaP(Source.DaP());
    SetTP(Source.TP());
    SetDefaultSet(Source.DefaultSet());
}

// ---- TMaterialItemNames ----

void TMaterialItemNames::SetName(QString& Field, const QString& Value) {
    if (Field == Value) return;
    Field = Value;
    // A name of one's own ends the default set. A later SetDefaultSet(dfAll) then differs from the
    // stored value and really refills the names instead of stopping at its first line.
    FDefaultSet = dfNone;
    if (OnPropChange) OnPropChange(this);
}

void TMaterialItemNames::SetDefaultSet(TEMaterialDefaultSet Value) {
    if (Value == FDefaultSet) return;
    FDefaultSet = Value;
    // dfNone empties all five names; TDMaterial::Execute turns an empty name into a null item.
    if (Value == dfNone) {
        FMatDINNo.clear();
        Ftmin.clear();
        Ftmax.clear();
        FMatName.clear();
        FCondition.clear();
        return;
    }
    FMatDINNo = QStringLiteral("EN13480No");
    FMatName = QStringLiteral("EN13480Name");
    Ftmin = QStringLiteral("tMatMin");
    Ftmax = QStringLiteral("tMatMax");
    // Sets other than dfNone share four names and differ only here: dfAll also names the condition
    // item, another set leaves it empty.
    FCondition = Value == dfAll ? QStringLiteral("Condition") : QString();
}

void TMaterialItemNames::Assign(const TMaterialItemNames& Source) {
    SetCondition(Source.Condition());
    SetMatName(Source.MatName());
    SetMatDINNo(Source.MatDINNo());
    Settmin(Source.tmin());
    Settmax(Source.tmax());
    SetDefaultSet(Source.DefaultSet());
}

// ---- TSubstancesItemNames ----

TSubstancesItemNames::TSubstancesItemNames(QObject* AOwner) : QObject(AOwner) {}

void TSubstancesItemNames::SetName(QString& Field, const QString& Value) {
    if (Field == Value) return;
    Field = Value;
    Changed();
}

void TSubstancesItemNames::Changed() {
    FDefaultSet = sdfIndividuell;
    if (OnPropChange) OnPropChange(this);
}

// The order is a contract with the two name tables in SetDefaultSet, which are matched by
// position. Position 2 is FCf and receives "Cf" or "cF2", position 3 is FKappa1 and receives
// "Kappa1" or "Kappa2". A field added here needs a name at the same position in both tables,
// because the loop there runs to the size of this list and would read past a shorter table.
std::vector<QString*> TSubstancesItemNames::DefaultFields() {
    return {&FFluidName,
            &FExtFluids,
            &FCf,
            &FKappa1,
            &FM,
            &FRi,
            &FSg,
            &FMy,
            &FOmega,
            &FPc,
            &FRhoC,
            &FRhoN,
            &FTc,
            &FTs,
            &FTt,
            &FZc,
            &FZn,
            &FRhoNRiM,
            &FStandardConditions,
            &FFormula,
            &FCASNo,
            &FManufacturer};
}

void TSubstancesItemNames::SetDefaultSet(TESubstancesDefaultSet Value) {
    if (Value == FDefaultSet) return;
    FDefaultSet = Value;
    static const char* const first[] = {"FluidName",
                                        "ExtFluids",
                                        "Cf",
                                        "Kappa1",
                                        "M",
                                        "Ri",
                                        "Sg",
                                        "My",
                                        "Omega",
                                        "Pc",
                                        "RhoC",
                                        "RhoN",
                                        "Tc",
                                        "Ts",
                                        "Tt",
                                        "Zc",
                                        "Zn",
                                        "RhoNRiM",
                                        "StandardConditions",
                                        "Formula",
                                        "CASNo",
                                        "Manufacturer"};
    static const char* const second[] = {"FluidName2",
                                         "ExtFluids2",
                                         "cF2",
                                         "Kappa2",
                                         "M2",
                                         "Ri2",
                                         "Sg2",
                                         "My2",
                                         "Omega2",
                                         "Pc2",
                                         "RhoC2",
                                         "RhoN2",
                                         "Tc2",
                                         "Ts2",
                                         "Tt2",
                                         "Zc2",
                                         "Zn2",
                                         "RhoNRiM2",
                                         "StandardConditions2",
                                         "Formula2",
                                         "CASNo2",
                                         "Manufacturer2"};
    // sdfIndividuell leaves the names as they are. For other values the pointers write straight
    // into the fields, past SetName, so listeners hear of the 22 names once, through Changed.
    if (Value != sdfIndividuell) {
        const char* const* names = Value == sdfFirstSubstance ? first : second;
        const std::vector<QString*> fields = DefaultFields();
        for (std::size_t i = 0; i < fields.size(); ++i)
            *fields[i] = QLatin1String(names[i]);
    }
    Changed();
}

// ---- TDPipeClass ----

TDPipeClass::TDPipeClass(QObject* AOwner)
    : TCalcValueDialog(AOwner), FItemNames(new TPipeClassItemNames(this)) {}

void TDPipeClass::SetItemNames(TPipeClassItemNames* Value) {
    // Copies the names into the component's own object and does not keep the pointer, so Value
    // stays with the caller. Null and the own object are ignored.
    if (Value && Value != FItemNames) FItemNames->Assign(*Value);
}

TSuperCalcModule* TDPipeClass::SuperCalcModule() const {
    return DocumentOf(CalcSource());
}

// Prepares the window before it is bound: ties the columns and results to their items and records
// the present texts, which Execute needs to undo a cancelled choice. The record is emptied first,
// so nothing from an earlier run is written back.
void TDPipeClass::InitForm(TFormPipeClassDataBase* Form) {
    fRemembered.clear();
    // Taken directly from the source and not through DocumentOf, so a module that is no document
    // serves as well.
    TAncestorCalcModule* module = CalcSource() ? CalcSource()->GetLinkedCalcModule() : nullptr;
    const QString columns[] = {FItemNames->PipeClass(), FItemNames->DN(), FItemNames->PN(),
                               FItemNames->PNclass()};
    const TFormPipeClassDataBase::TColumn* panels[] = {&Form->ColumnPipeClass(), &Form->ColumnDN(),
                                                       &Form->ColumnPN()};
    for (int32_t i = 0; i < 4; ++i) {
        const QString& name = columns[i];
        Form->SetColumnItem(i, name);
        // The order of the tests matters: module and name are checked before the lookup, and the
        // text is read below only for an item the module has reported.
        const bool shown = module && !name.isEmpty() && module->HasCalcItem(name);
        // The PN-class column comes and goes with its item's use (the window's rule).
        if (i == 3)
            Form->SetShowPNClass(shown);
        else
            panels[i]->Panel->setHidden(!shown);
        // Only items the module has are recorded, in column order. If PNclass does not exist, the
        // list holds PipeClass, DN and PN, and a cancel touches just these three.
        if (shown) fRemembered.emplace_back(name, module->CalcItemByName(name)->GetText());
    }
    const std::pair<TCalcNumContainer*, QString> results[] = {
        {Form->CalcNumContainerDiP(), FItemNames->DiP()},
        {Form->CalcNumContainerDaP(), FItemNames->DaP()},
        {Form->CalcNumContainerTP(), FItemNames->TP()}};
    for (const auto& [field, name] : results) {
        field->SetCalcItemName(name);
        // The window's showEvent reads this state and hides the whole result panel if one of the
        // three is invisible.
        field->SetInvisible(name.isEmpty());
    }
}

void TDPipeClass::Execute(QObject* Sender) {
    TCalcValueDialog::Execute(Sender);
    auto form = std::make_unique<TFormPipeClassDataBase>();
    InitForm(form.get());
    // InitForm has to run before this binding, as it supplies the item names. On failure the
    // method ends without showing the window or writing a text.
    if (!form->InitCalcComponents(CalcSource(), true)) return;
    if (form->exec() == QDialog::Accepted) return;
    // Reached only when the window was not accepted. The items are looked up again by name, and
    // one that no longer exists is skipped. BeginUpdate and EndUpdate bracket all the texts, so
    // the restored values belong to one update, with EndUpdate handed over as the closing step.
    if (TAncestorCalcModule* module =
            CalcSource() ? CalcSource()->GetLinkedCalcModule() : nullptr) {
        module->BeginUpdate();
        CompCalcLink::TryFinally(
            [&] {
                for (const auto& [name, text] : fRemembered)
                    if (TCalcItem* item = module->CalcItemByName(name)) item->SetText(text);
            },
            [&] { module->EndUpdate(true); });
    }
    form->Restore();
}

// ---- TDMaterial ----

TDMaterial::TDMaterial(QObject* AOwner)
    : TCalcValueDialog(AOwner), FItemNames(new TMaterialItemNames(this)) {}

void TDMaterial::SetItemNames(TMaterialItemNames* Value) {
    if (Value && Value != FItemNames) FItemNames->Assign(*Value);
}

TSuperCalcModule* TDMaterial::SuperCalcModule() const {
    return DocumentOf(CalcSource());
}

// FMatNo works in both directions: for a database caller it goes in as the preselected number, and
// after the window closes it holds the chosen one. An empty FMatNo afterwards means that the
// window was cancelled, or that there is no number item or it has no text.
void TDMaterial::Execute(QObject* Sender) {
    TCalcValueDialog::Execute(Sender);
    auto form = std::make_unique<TFormMaterial>(nullptr, FCaller);
    TSuperCalcModule* module = SuperCalcModule();
    auto item = [&](const QString& Name) -> TCalcItem* {
        return module && !Name.isEmpty() ? module->CalcItemByName(Name) : nullptr;
    };
    // The cast gives null for a missing item as well as for an item that is no parameter.
    auto parameter = [&](const QString& Name) { return dynamic_cast<TCalcParameter*>(item(Name)); };
    TCalcItem* dinNo = item(FItemNames->MatDINNo());
    form->SetConditionItem(item(FItemNames->Condition()));
    form->SetMatNameItem(item(FItemNames->MatName()));
    form->SetMatDINNoItem(dinNo);
    form->SetTMinParameter(parameter(FItemNames->tmin()));
    form->SetTMaxParameter(parameter(FItemNames->tmax()));
    // Written before InitCalcComponents, so the item already carries the number when the window is
    // bound. Other callers, or an empty number, leave the item's text alone.
    if (FCaller == mdcDatabase && !FMatNo.isEmpty() && dinNo) dinNo->SetText(FMatNo);
    form->SetAvailableMaterials(FAvailableMaterials);
    if (!form->InitCalcComponents(CalcSource(), true)) return;
    if (form->exec() == QDialog::Accepted)
        FMatNo = dinNo ? dinNo->GetText() : QString();
    else
        FMatNo.clear();
}

// ---- TDSubstances ----

TDSubstances::TDSubstances(QObject* AOwner)
    : TCalcValueDialog(AOwner), FItemNames(new TSubstancesItemNames(this)) {
    FItemNames->SetDefaultSet(sdfFirstSubstance);
}

TSuperCalcModule* TDSubstances::SuperCalcModule() const {
    return DocumentOf(CalcSource());
}

// Three cases: without a medium item the five types listed first are forbidden; a
// TFluidDataMultiSwitch answers with its own set; an item of another kind forbids nothing.
teForbiddenSubstanceTypes TDSubstances::ForbiddenSubstanceTypes() const {
    TAncestorCalcModule* module = CalcSource() ? CalcSource()->GetLinkedCalcModule() : nullptr;
    TCalcItem* item = module ? module->CalcItemByName(FItemNames->FluidName()) : nullptr;
    if (!item) return {stPulpe, stGERG, stAGA, stGasMixStd, stLiqMixStd};
    if (auto* medium = dynamic_cast<TFluidDataMultiSwitch*>(item))
        return medium->GetForbiddenSubstanceTypes();
    return {};
}

void TDSubstances::Execute(QObject* Sender) {
    TCalcValueDialog::Execute(Sender);
    // Declared outside the block because the window must outlive the hourglass. The cursor is
    // restored at the closing brace, before exec, and also on the early return when binding fails.
    std::unique_ptr<TFormSubstances> form;
    {
        TWaitCursor wait;
        form = std::make_unique<TFormSubstances>(nullptr, FCaller);
        form->CalcNumContainerName->SetCalcItemName(FItemNames->FluidName());
        form->CalcNumContainerCasNo->SetCalcItemName(FItemNames->CASNo());
        form->SetOnlyRUB(FOnlyRUB);
        const teForbiddenSubstanceTypes forbidden = ForbiddenSubstanceTypes();
        // The Show switches are the reverse of the forbidden set. If it holds only stAGA, AGA is
        // hidden and pulp, GERG and both mixtures are offered.
        form->SetShowPulp(!forbidden.Contains(stPulpe));
        form->SetShowGERG(!forbidden.Contains(stGERG));
        form->SetShowAGA(!forbidden.Contains(stAGA));
        form->SetShowGasMix(!forbidden.Contains(stGasMixStd));
        form->SetShowLiqMix(!forbidden.Contains(stLiqMixStd));
        form->SetForbiddenSubstanceTypes(forbidden);
        if (!FOnlyRUB) form->SetHideSol(forbidden.Contains(stSolution));
        if (!form->InitCalcComponents(CalcSource(), true)) return;
    }
    form->exec();
}

// ---- the take-over dialogs ----

namespace {

// Caption, names and placement are set; shows the window modally.
void RunTakeOver(TCalcValueDialog& Dialog, TFormUseValue& Form, QObject* Sender,
                 const QString& Target) {
    Form.setWindowTitle(Rtl::Translate(Dialog.GetCaption()));
    TAncestorCalcModule* module =
        Dialog.CalcSource() ? Dialog.CalcSource()->GetLinkedCalcModule() : nullptr;
    TCalcItem* target = module ? module->CalcItemByName(Target) : nullptr;
    // Target is the item whose read-only state blocks OK; the window can still be opened to look
    // at the values. A target that is not found leaves OK enabled.
    if (target && target->GetReadOnly()) Form.ButtonOk()->setEnabled(false);
    if (!Form.InitCalcComponents(Dialog.CalcSource(), true)) return;
    // The frame is known once the window exists; the placement counts it.
    Form.winId();
    Dialog.AutoPos(qobject_cast<QWidget*>(Sender), &Form);
    Form.exec();
}

} // namespace

TDUsePv::TDUsePv(QObject* AOwner) : TCalcValueDialog(AOwner) {}

TSuperCalcModule* TDUsePv::SuperCalcModule() const {
    return DocumentOf(CalcSource());
}

void TDUsePv::Execute(QObject* Sender) {
    TCalcValueDialog::Execute(Sender);
    auto form = std::make_unique<TFormUsePv>();
    form->Setpv1Name(FPv1Name);
    form->Setp1Name(FP1Name);
    // The item names must be set before this call, as RunTakeOver binds the window and shows it.
    RunTakeOver(*this, *form, Sender, FP1Name);
}

TDUseTv::TDUseTv(QObject* AOwner) : TCalcValueDialog(AOwner) {}

TSuperCalcModule* TDUseTv::SuperCalcModule() const {
    return DocumentOf(CalcSource());
}

void TDUseTv::Execute(QObject* Sender) {
    TCalcValueDialog::Execute(Sender);
    auto form = std::make_unique<TFormUseTv>();
    form->Settv1Name(Ftv1Name);
    form->Sett1Name(Ft1Name);
    RunTakeOver(*this, *form, Sender, Ft1Name);
}

TDUsePnc::TDUsePnc(QObject* AOwner) : TCalcValueDialog(AOwner) {}

TSuperCalcModule* TDUsePnc::SuperCalcModule() const {
    return DocumentOf(CalcSource());
}

// Follows the steps of RunTakeOver but leaves out the target check, so OK is not disabled here. No
// item names are passed to the window either.
void TDUsePnc::Execute(QObject* Sender) {
    TCalcValueDialog::Execute(Sender);
    auto form = std::make_unique<TFormUsePnc>();
    // The outlet pressure's read-only state does not matter here: the window
    // only copies into it on OK.
    form->setWindowTitle(Rtl::Translate(GetCaption()));
    if (!form->InitCalcComponents(CalcSource(), true)) return;
    form->winId();
    AutoPos(qobject_cast<QWidget*>(Sender), form.get());
    form->exec();
}

TDUseHOpt::TDUseHOpt(QObject* AOwner) : TCalcValueDialog(AOwner) {}

TSuperCalcModule* TDUseHOpt::SuperCalcModule() const {
    return DocumentOf(CalcSource());
}

void TDUseHOpt::Execute(QObject* Sender) {
    TCalcValueDialog::Execute(Sender);
    auto form = std::make_unique<TFormUsehOpt>();
    form->SethOptName(FHSuggName);
    form->SethMaxValveName(FhMaxValveName);
    // The read-only check applies to the maximum valve item, not to the suggested value.
    RunTakeOver(*this, *form, Sender, FhMaxValveName);
}

// ---- the zeta, composition and noise dialogs ----

TSuperCalcModule* TDZeta::SuperCalcModule() const {
    return DocumentOf(CalcSource());
}

void TDZeta::Execute(QObject* Sender) {
    TCalcValueDialog::Execute(Sender);
    // The group and type names of the database language.
    cdsZeta::DataModuleZeta()->CheckLanguage();
    auto form = std::make_unique<TFormZetaDialog>();
    form->setWindowTitle(Rtl::Translate(GetCaption()));
    if (!form->InitCalcComponents(CalcSource(), true)) return;
    // Unlike the item names of the other dialogs, this one is handed over after the binding has
    // succeeded.
    form->SetZetaName(FZetaName);
    form->exec();
}

TDCustomConcentration::TDCustomConcentration(QObject* AOwner) : TCalcValueDialog(AOwner) {
    SetForceDropDownButton(true);
}

TSuperCalcModule* TDCustomConcentration::SuperCalcModule() const {
    return DocumentOf(CalcSource());
}

void TDCustomConcentration::InitForm(TFormSelectCompositions* Form) {
    Form->CalcNumContainerFluidName->SetCalcItemName(FFluidName);
    Form->CalcNumContainerConcentration->SetCalcItemName(ConcentrationItemName());
    Form->CalcNumContainerSubstanceType->SetCalcItemName(FSubstanceType);
}

// The common course of the concentration dialogs. A derived class supplies the window through
// CreateForm, and ConcentrationItemName gives the item to bind. Applying and restoring are done
// here after exec, so closing the window in any way other than by accepting it restores the
// values.
void TDCustomConcentration::Execute(QObject* Sender) {
    TCalcValueDialog::Execute(Sender);
    // CreateForm returns a bare pointer whose ownership passes to the caller; the window is
    // deleted on every way out of the method.
    std::unique_ptr<TFormSelectCompositions> form(CreateForm());
    InitForm(form.get());
    if (!form->InitCalcComponents(CalcSource(), true)) return;
    if (form->exec() == QDialog::Accepted)
        form->ApplyValues();
    else
        form->Restore();
}

TFormSelectCompositions* TDConcentration::CreateForm() {
    return new TFormSelectAGAConcentrations;
}

TFormSelectCompositions* TDGasConcentration::CreateForm() {
    // Gas and liquid mixtures share one window class; the flag is false for gas and true for
    // liquid.
    return new TFormSelectGasMixConcentrations(nullptr, false);
}

TFormSelectCompositions* TDLiqConcentration::CreateForm() {
    return new TFormSelectGasMixConcentrations(nullptr, true);
}

TDLaDetails::TDLaDetails(QObject* AOwner) : TCalcValueDialog(AOwner) {
    SetIconIndex(2);
    SetForceDropDownButton(true);
}

TSuperCalcModule* TDLaDetails::SCM() const {
    return DocumentOf(CalcSource());
}

// Ends silently without a document or when FLaName does not lead to a sound output parameter. Only
// missing data for an existing parameter is reported to the user.
void TDLaDetails::Execute(QObject* Sender) {
    TCalcValueDialog::Execute(Sender);
    TSuperCalcModule* module = SCM();
    if (!module) return;
    auto* item = qobject_cast<tSoundOutputParameter*>(module->CalcItemByName(FLaName));
    if (!item) return;
    const Extended first = item->GetLpi_fi()[0];
    // The first entry decides for the whole list: 0 or NA there brings the message instead of the
    // window.
    if (first == 0 || MathUtil::IsNA(first)) {
        YRKComCtrls::YRKMessageDlg(
            Rtl::Translate(QStringLiteral(
                "Es stehen keine Detailinformationen zur Frequenzverteilung zur Verfuegung.")),
            mtInformation, {mbOK}, 0);
        return;
    }
    auto form = std::make_unique<TFormLaDetails>();
    // This window gets the module directly and does not go through InitCalcComponents. Refresh
    // comes after module and name are both set, and before exec, so the window opens filled.
    form->SetLinkedCalcModule(module);
    form->SetLaName(FLaName);
    form->Refresh();
    form->exec();
}
