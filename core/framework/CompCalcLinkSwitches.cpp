/*
 * Lets a switch in a calculation module turn other parts of it on and off by name. A status change
 * enters through SetSwitchStatus, which hands it to the source switch if one is linked and
 * otherwise opens an update bracket and calls SetLocalSwitchStatus. That stores status and text,
 * looks up the listed connectors and items, enables or disables them and then raises the change
 * event. The lists hold names, not pointers. SetText, SetChecked and RestoreField end in the same
 * path, while CallEventIfNecessary enters at SetLocalSwitchStatus and so bypasses the source.
 */
#include "core/framework/CompCalcLinkSwitches.h"

#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/KeptClassAnswers.h"

using namespace CompCalcLink;

// ---- tCustomCalcSwitch ----------------------------------------------------------------

tCustomCalcSwitch::tCustomCalcSwitch(QObject* AOwner) : TCalcItem(AOwner) {}

// The derived part is already gone here, so the virtual calls reach this class's own
// RemoveConnector and not an override.
tCustomCalcSwitch::~tCustomCalcSwitch() {
    RemoveAllConnectors();
    RemoveAllParameters();
}

const TClassInfo* tCustomCalcSwitch::ClassInfo() {
    static const TClassInfo info = ItemClassInfo<tCustomCalcSwitch>(TCalcItem::ClassInfo());
    return &info;
}

void tCustomCalcSwitch::Assign(const QObject* Source) {
    TCalcItem::Assign(Source);
    const auto* source = qobject_cast<const tCustomCalcSwitch*>(Source);
    if (!source) return;
    if (fConnectorNameList.Text() != source->fConnectorNameList.Text())
        fConnectorNameList.Assign(source->fConnectorNameList);
    if (fParameterNameList.Text() != source->fParameterNameList.Text())
        fParameterNameList.Assign(source->fParameterNameList);
}

void tCustomCalcSwitch::RemoveAllConnectors() {
    // Through RemoveConnector so derived switches see every name; stop when
    // an override keeps the front entry.
    while (fConnectorNameList.Count() > 0) {
        // An override that leaves the count unchanged would make the loop endless; deleting the
        // front entry directly lets it go on to the next name.
        const int before = fConnectorNameList.Count();
        RemoveConnector(fConnectorNameList[0]);
        if (fConnectorNameList.Count() == before) fConnectorNameList.Delete(0);
    }
}

void tCustomCalcSwitch::RemoveAllParameters() {
    fParameterNameList.Clear();
}

void tCustomCalcSwitch::Notification(QObject* AComponent, TOperation Operation) {
    if (Operation != opRemove) return;
    if (auto* connector = CastKept<TCalcConnector>(AComponent))
        RemoveConnector(connector->objectName());
}

void tCustomCalcSwitch::RemoveConnector(const QString& CalcConnectorName) {
    // Only the first match goes: of a name added twice, one entry stays after one call. An unknown
    // name changes nothing.
    const int index = fConnectorNameList.IndexOf(CalcConnectorName);
    if (index >= 0) fConnectorNameList.Delete(index);
}

void tCustomCalcSwitch::RemoveParameter(const QString& CalcParameterName) {
    const int index = fParameterNameList.IndexOf(CalcParameterName);
    if (index >= 0) fParameterNameList.Delete(index);
}

void tCustomCalcSwitch::SetConnectorNameList(const TStringList* Value) {
    // Null leaves the list as it is, and so does the pointer ConnectorNameList() hands out, which
    // would assign the list to itself.
    if (Value && Value != &fConnectorNameList) fConnectorNameList.Assign(*Value);
}

void tCustomCalcSwitch::SetParameterNameList(const TStringList* Value) {
    if (Value && Value != &fParameterNameList) fParameterNameList.Assign(*Value);
}

// ---- TCalcSwitch ----------------------------------------------------------------------

TCalcSwitch::TCalcSwitch(QObject* AOwner) : tCustomCalcSwitch(AOwner) {}

TCalcSwitch::~TCalcSwitch() {
    PrepareDestruction();
}

const TClassInfo* TCalcSwitch::ClassInfo() {
    static const TClassInfo info = ItemClassInfo<TCalcSwitch>(tCustomCalcSwitch::ClassInfo());
    return &info;
}

void TCalcSwitch::Assign(const QObject* Source) {
    if (!qobject_cast<const TCalcItem*>(Source)) return;
    // The name lists are copied before the status is set, so a changed status already steers the
    // newly copied names.
    tCustomCalcSwitch::Assign(Source);
    if (const auto* source = qobject_cast<const TCalcSwitch*>(Source))
        SetSwitchStatus(source->GetSwitchStatus());
}

TCheckBoxState TCalcSwitch::GetSwitchStatus() const {
    if (const TCalcSwitch* source = SourceSwitch()) return source->GetSwitchStatus();
    return fSwitchStatus;
}

void TCalcSwitch::SetSwitchStatus(TCheckBoxState Value) {
    if (TCalcSwitch* source = SourceSwitch()) {
        source->SetSwitchStatus(Value);
        return;
    }
    // The status it has already: a bracket around nothing is only counted
    // where that is all it would do.
    if (Value == fSwitchStatus && fCalcModule && fCalcModule->CountEmptyBracket()) return;
    // Stays open until SetLocalSwitchStatus has returned, so the changes to all named connectors
    // and items fall into one bracket.
    TModuleUpdateScope bracket(fCalcModule, true);
    SetLocalSwitchStatus(Value);
}

void TCalcSwitch::SetChecked(bool Value) {
    SetSwitchStatus(Value ? cbChecked : cbUnchecked);
}

bool TCalcSwitch::GetChecked() const {
    return GetSwitchStatus() == cbChecked;
}

void TCalcSwitch::SetLocalSwitchStatus(TCheckBoxState Value) {
    if (Value == fSwitchStatus) return;
    // Raised while fSwitchStatus still holds the old status; moving it below the assignment would
    // hide that status from the handlers.
    if (fCalcModule) fCalcModule->CalcEvent(ceBeforeFieldChange, this);
    fSwitchStatus = Value;
    fText = CheckBoxStateText(Value);
    // Without a live module the status and text are kept, but nothing is steered and no change
    // event follows.
    if (!HasLiveModule()) return;
    for (int i = 0; i < fConnectorNameList.Count(); ++i) {
        try {
            if (TCalcConnector* connector = fCalcModule->ConnectorByName(fConnectorNameList[i]))
                connector->SetEnabled(Value != cbUnchecked);
        } catch (const Exception&) {
            // An unknown or failing connector does not stop the others.
        }
    }
    // With cbGrayed the loop above enables the connectors (not cbUnchecked) and this one disables
    // the items (not cbChecked). Names that yield no item are skipped.
    for (int i = 0; i < fParameterNameList.Count(); ++i)
        if (TCalcItem* item = fCalcModule->CalcItemByName(fParameterNameList[i]))
            item->SetEnabled(Value == cbChecked);
    // Comes last so that listeners find the connectors and items already switched.
    DoAfterSetValueParameter();
}

// Only the name is stored, so a later rename is not followed. The current status is not applied to
// the connector until the next change.
void TCalcSwitch::AddConnector(TCalcConnector* CalcConnector) {
    if (CalcConnector) fConnectorNameList.Add(CalcConnector->objectName());
}

void TCalcSwitch::AddParameter(TCalcItem* CalcItem) {
    if (CalcItem) fParameterNameList.Add(CalcItem->Name());
}

void TCalcSwitch::SetValuesParallel(TCheckBoxState Value, tInputState Initiator) {
    if (TCalcSwitch* source = SourceSwitch()) {
        TModuleUpdateScope bracket(fCalcModule, true);
        source->SetValuesParallel(Value, Initiator);
        return;
    }
    // Tested after the forwarding above, so for a linked switch the source's read-only flag
    // counts, not its own.
    if (GetReadOnly()) return;
    bool valueChanged = Value != fSwitchStatus;
    const bool sameState = fInputState == Initiator;
    if (!valueChanged && sameState) return;
    {
        TModuleUpdateScope bracket(fCalcModule, true);
        auto apply = [&] {
            // The input state goes first so that events raised by the status change already see
            // the new initiator.
            SetInputState(Initiator);
            SetSwitchStatus(Value);
        };
        valueChanged = ApplyParallel(valueChanged, sameState, Initiator, apply);
    }
    // Covers the case where only the input state changed, e.g. cbChecked set again by another
    // initiator; a changed status has its own event from SetLocalSwitchStatus.
    if (HasLiveModule() && !valueChanged && !sameState) DoAfterSetParameter();
}

void TCalcSwitch::CheckSaasAvailability(bool StdValue, bool ResValue,
                                        TECustomRestrictions SaasRestriction) {
    if (Fluvon::SaaS::Configuration::SaaSConfiguration().RestrictionSetting(SaasRestriction)) {
        SetChecked(StdValue);
        return;
    }
    SetChecked(ResValue);
    // From here on SetValuesParallel returns early for a switch without a source; SetSwitchStatus
    // does not look at this flag.
    SetReadOnly(true);
    SetEnabled(false);
    SetDetailLevel(dlInvisible);
}

void TCalcSwitch::SetText(const QString& InpText) {
    if (TCalcSwitch* source = SourceSwitch()) {
        source->SetText(InpText);
        return;
    }
    // A status change replaces this text with the standard one in SetLocalSwitchStatus. If the
    // status stays, the input stays too: "xyz" on a cbGrayed switch remains "xyz".
    fText = InpText;
    SetSwitchStatus(CheckBoxStateOfText(InpText));
}

QString TCalcSwitch::GetDisplayText() const {
    return Rtl::Translate(TCalcItem::GetDisplayText());
}

void TCalcSwitch::StoreField() {
    fEnabledStore = GetEnabled();
    // Keeps the effective status, the source's if there is one. CallEventIfNecessary later
    // compares against this value.
    fSwitchStatusStore = GetSwitchStatus();
}

void TCalcSwitch::RestoreField() {
    SetEnabled(fEnabledStore);
    SetSwitchStatus(fSwitchStatusStore);
}

void TCalcSwitch::CallEventIfNecessary() {
    // A switch just linked to a source applies the source's status to its own
    // connectors and items.
    const TCheckBoxState status = GetSwitchStatus();
    // If cbUnchecked was stored and the new source is cbChecked, the switch takes cbChecked into
    // its own field and steers its own names, without writing to the source.
    if (status != fSwitchStatusStore) SetLocalSwitchStatus(status);
}

void TCalcSwitch::AddTarget(TCalcItem* Item) {
    TCalcItem::AddTarget(Item);
}

void TCalcSwitch::DoAfterSetValueParameter() {
    NotifyModule(ceValueFieldChange);
}

void TCalcSwitch::Storno() {
    TCalcItem::Storno();
    // Ends at cbUnchecked, not at the initial cbGrayed; on a linked switch this turns the source
    // off.
    SetChecked(false);
}

void TCalcSwitch::RemoveConnector(const QString& CalcConnectorName) {
    tCustomCalcSwitch::RemoveConnector(CalcConnectorName);
}
