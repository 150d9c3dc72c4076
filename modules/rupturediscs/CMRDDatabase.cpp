// The rupture-disc database lookup module: its items, the selection lists,
// the narrowing of manufacturer, series, disc and material, the transfer of
// the disc's data and the reactions to changed items.
#include "modules/rupturediscs/CMRDDatabase.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/SyncObjs.h"
#include "base/text/StrFuncTrim.h"
#include "core/database/DMRuptureDiscsDB.h"
#include "core/database/UDBInterface.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/RecordSwitchAids.h"
#include "modules/rupturediscs/UDBRuptureDiscInterface.h"

#include <QScopedValueRollback>

#include <initializer_list>

using MathUtil::IsAvail;
using MathUtil::NA;

using CalcItemAids::LookUpIndex;
using CalcItemAids::Make;
using UDBInterface::LocateText;
using UDBInterface::SetTableFilter;

namespace {

TDataModuleRuptureDiscsDB* Db() { return DMRuptureDiscsDB::DataModuleRuptureDiscsDB(); }

TMultiReadExclusiveWriteSynchronizer& Sync() { return DMRuptureDiscsDB::ThreadSyncRDDB(); }

QString ReduceBlanks(const QString& Text) { return StrFunc::Delete2Blanks(Text); }

QString ConditionsText(const auto& Group) {
    QStringList texts;
    for (const auto& condition : Group) texts.append(condition->CondStr);
    return texts.join(QStringLiteral("; "));
}

// A database value into a modifiable item; an undefined one releases the
// item and empties it.
void TakeOrEmpty(TModifyParameter* Item, Extended Value) { Item->AssignIfValid(Value, true); }

} // namespace

TCMRDDatabase::TCMRDDatabase(QObject* AOwner) : TCalcModule(AOwner) {
#define RDDB_ITEM(Name, Kind, Quantity) f##Name = Make<RDDB_CLASS_##Kind>(this, Quantity);
#include "modules/rupturediscs/CMRDDatabaseItems.h"
#undef RDDB_ITEM
    // The makers of a database an editor changed, read again, are offered at once.
    connect(DMRuptureDiscsDB::DataModuleRuptureDiscsDB(), &TFQDataModule::Reloaded, this,
            &TCMRDDatabase::FillManufacturers);
    fValveFromDatabase->SetEnabled(false);
    fValveFromFQ4Database->SetEnabled(false);
    for (TCalcSwitch* s : {fLiquid, fGas, fVacuumResistant, fPulsating, fNonFragmenting, fSanitary})
        s->SetCanBeModified(false);
    AssignTypeTexts();
    for (TXCalcListSwitch* s : {fRDMatTDep, fAPIRDType, fEnterDi, fISORDType})
        s->SetSwitchStatus(0);
    for (TDataListSwitch* s : {fAllValves, fOnlyFittingValves, fMDRanges, fTolerances})
        s->SetSorted(false);
    // Every value is looked up or derived, whoever reads it.
    for (QObject* child : children())
        if (auto* p = qobject_cast<TCalcParameter*>(child)) p->SetIsUsed(true);
    BuildParameterList();
}

TCMRDDatabase::~TCMRDDatabase() { SetActive(false); }

tRDDescription* TCMRDDatabase::Record() const { return fA0ord0->GetRDDescription(); }

void TCMRDDatabase::ResetChecks(bool Value) { Record()->SetRDFound(Value); }

void TCMRDDatabase::InitSwitches() { FillManufacturers(); }

// ---- the owner ----------------------------------------------------------------------------

bool TCMRDDatabase::GetUseStoredData() const {
    return RecordSwitchAids::OwnerUseStoredValveData(this);
}

void TCMRDDatabase::SetUseStoredData(bool Value) {
    RecordSwitchAids::SetOwnerUseStoredValveData(this, Value);
}

bool TCMRDDatabase::IsCloning() const {
    const auto* document = qobject_cast<const TSuperCalcModule*>(parent());
    return document && document->GetIsCloning();
}


// ---- the lists ----------------------------------------------------------------------------

void TCMRDDatabase::FillManufacturers() {
    TSyncWriteLocker lock(Sync());
    try {
        TClientDataSet* t = Db()->RDManufacturer;
        TStringList names;
        names.SetSorted(true);
        if (t->Active())
            for (t->First(); !t->Eof(); t->Next())
                names.Add(UDBInterface::Str(t, "ManufacturerName"));
        fVManufacturer->ClearValues();
        fVManufacturer->SetSorted(true);
        fVManufacturer->AssignValues(names);
    } catch (const Exception&) {
        fVManufacturer->ClearValues();
    }
}

void TCMRDDatabase::FillSeries() {
    TSyncWriteLocker lock(Sync());
    TClientDataSet* t = Db()->RDSeries;
    try {
        TStringList names;
        names.SetSorted(true);
        if (t->Active())
            for (t->First(); !t->Eof(); t->Next())
                names.Add(UDBInterface::Str(t, "SeriesName"));
        fVSeries->ClearValues();
        fVSeries->SetSorted(true);
        fVSeries->AssignValues(names);
        if (names.IsEmpty() && !fValveFromFQ4Database->GetChecked()) fVSeries->SetText(QString());
    } catch (const Exception&) {
        fVSeries->ClearValues();
    }
}

void TCMRDDatabase::FillValves() {
    TSyncWriteLocker lock(Sync());
    TDataModuleRuptureDiscsDB* db = Db();
    TClientDataSet* t = db->RDRuptureDiscs;
    fVMaterial->ClearValues();
    fVMaterial->SetText(QString());
    fMaterialNames.clear();
    fMaterialIds.clear();
    fAllValves->ClearValues();
    fAllValves->SetSorted(false);
    fValveNames.clear();
    fValveIds.clear();
    // The typed texts of the user stay when the series has no discs.
    const auto emptyTexts = [&] {
        if (fValveFromFQ4Database->GetChecked() || fAllValves->GetInputState() == isUser ||
            fOnlyFittingValves->GetInputState() == isUser)
            return;
        fAllValves->SetText(QString());
        fOnlyFittingValves->SetText(QString());
    };
    try {
        if (!t->Active() || t->IsEmpty()) {
            emptyTexts();
            return;
        }
        t->SetIndexFieldNames(QStringLiteral("DNValue;RDID"));
        db->RDDNTable->SetFiltered(false);
        TStringList captions;
        for (t->First(); !t->Eof(); t->Next()) {
            const QString caption = UDBInterface::Str(t, "Caption");
            captions.Add(caption);
            fValveNames.append(ReduceBlanks(caption));
            fValveIds.push_back(UDBInterface::AsInt(t, "RDID", -1));
        }
        fAllValves->AssignValues(captions);
    } catch (const Exception&) {
        fAllValves->ClearValues();
        fValveNames.clear();
        fValveIds.clear();
        emptyTexts();
    }
}

void TCMRDDatabase::FillMaterials(bool WithSelectionRule) {
    TSyncWriteLocker lock(Sync());
    TDataModuleRuptureDiscsDB* db = Db();
    TClientDataSet* t = db->RDMatCross;
    try {
        fVMaterial->ClearValues();
        fVMaterial->SetSorted(true);
        fMaterialNames.clear();
        fMaterialIds.clear();
        TStringList names;
        names.SetSorted(true);
        if (t->Active() && !t->IsEmpty() && fValvesKey >= 0) {
            for (t->First(); !t->Eof(); t->Next()) {
                const int32_t id = UDBInterface::AsInt(t, "MaterialID", -1);
                const QString name = db->GetTranslatedMaterialName(id);
                names.Add(name);
                fMaterialNames.append(name);
                fMaterialIds.push_back(id);
            }
        }
        fVMaterial->AssignValues(names);
        if (!WithSelectionRule) return;
        if (names.Count() == 1) {
            fVMaterial->SetSwitchStatus(0);
        } else if (names.Count() > 1) {
            const QString text = fVMaterial->GetText();
            bool known = false;
            for (int i = 0; i < names.Count() && !known; ++i)
                known = names[i].compare(text, Qt::CaseInsensitive) == 0;
            if (!known) fVMaterial->Storno();
        }
    } catch (const Exception&) {
        fVMaterial->ClearValues();
        fVMaterial->SetText(QString());
        fMaterialNames.clear();
        fMaterialIds.clear();
    }
}

void TCMRDDatabase::FillRangesAndTolerances() {
    TSyncWriteLocker lock(Sync());
    const tRDDescription* r = Record();
    const auto fill = [](TDataListSwitch* List, const auto& Groups) {
        try {
            TStringList texts;
            for (const auto& group : Groups) texts.Add(ConditionsText(group));
            List->ClearValues();
            List->SetSorted(false);
            List->AssignValues(texts);
            if (texts.IsEmpty())
                List->SetText(QString());
            else if (List->GetSwitchStatus() < 0)
                List->SetSwitchStatus(0);
        } catch (const Exception&) {
            List->ClearValues();
            List->SetText(QString());
        }
    };
    fill(fMDRanges, r->RangesList());
    fill(fTolerances, r->TolerancesList());
    SetBurstToleranceDetailLevel();
}

// ---- keys and filters ---------------------------------------------------------------------

void TCMRDDatabase::SetManufacturerKey(int32_t Value) {
    if (Value == fManufacturerKey) return;
    fManufacturerKey = Value;
    FilterSeries();
    FilterValves(true, true);
}

void TCMRDDatabase::SetSeriesKey(int32_t Value) {
    if (Value == fSeriesKey) return;
    fAllValves->SetText(QString());
    fValvesKey = -1;
    fSeriesKey = Value;
    FilterValves(true, true);
    fMDRanges->SetText(QString());
    fMDRangeKey = -1;
    fTolerances->SetText(QString());
    fToleranceKey = -1;
}

void TCMRDDatabase::SetValvesKey(int32_t Value) {
    if (Value == fValvesKey) return;
    fValvesKey = Value;
    FilterMaterials();
    if (!fValveFromFQ4Database->GetChecked()) GetValveValuesFromTables(true);
}

void TCMRDDatabase::SetMaterialKey(int32_t Value) {
    if (Value == fMaterialKey) return;
    fMaterialKey = Value;
    if (Value >= 0) GetValveValuesFromTables(false);
}

void TCMRDDatabase::SetMDRangeKey(int32_t Value) {
    if (Value == fMDRangeKey) return;
    fMDRangeKey = Value;
    GetSpecBPAndStuff();
}

void TCMRDDatabase::SetToleranceKey(int32_t Value) {
    if (Value == fToleranceKey) return;
    fToleranceKey = Value;
    SetBurstToleranceDetailLevel();
    GetSpecBPAndStuff();
}

void TCMRDDatabase::FilterSeries() {
    TSyncWriteLocker lock(Sync());
    try {
        SetTableFilter(Db()->RDSeries, QStringLiteral("ManufacturerID=%1").arg(fManufacturerKey));
    } catch (const Exception&) {
        fVSeries->ClearValues();
        return;
    }
    FillSeries();
    if (!fVSeries->GetText().isEmpty() || !GetIsLoading()) ResolveSeries();
}

void TCMRDDatabase::FilterValves(bool Resolve, bool Refill) {
    {
        TSyncWriteLocker lock(Sync());
        try {
            SetTableFilter(Db()->RDRuptureDiscs, QStringLiteral("SeriesID=%1").arg(fSeriesKey));
        } catch (const Exception&) {
            // An unusable filter leaves the list as the refill below finds it.
        }
        if (Refill && !IsCloning()) {
            FillValves();
            fOnlyFittingValves->ClearValues();
            fOnlyFittingValves->SetSorted(false);
            fOnlyFittingValves->AssignValues(fAllValves);
        }
    }
    if (Resolve && (!fAllValves->GetText().isEmpty() || !GetIsLoading())) ResolveValve(false);
}

void TCMRDDatabase::FilterMaterials() {
    {
        TSyncWriteLocker lock(Sync());
        try {
            SetTableFilter(Db()->RDMatCross, QStringLiteral("RDID=%1").arg(fValvesKey));
        } catch (const Exception&) {
            // The list below comes out empty.
        }
        FillMaterials(!GetTranslating());
    }
    if (!fVMaterial->GetText().isEmpty()) ResolveMaterial();
}

// ---- resolving the texts ------------------------------------------------------------------

void TCMRDDatabase::ResolveManufacturer() {
    TSyncWriteLocker lock(Sync());
    TDataModuleRuptureDiscsDB* db = Db();
    const QString text = fVManufacturer->GetText();
    const bool loading = GetIsLoading();
    if (!text.isEmpty() && LocateText(db->RDManufacturer, "ManufacturerName", text)) {
        TClientDataSet* t = db->RDManufacturer;
        const int32_t key = UDBInterface::AsInt(t, "ManufacturerID", -1);
        if (!loading) fValveFromFQ4Database->SetChecked(false);
        fVManufacturer->IsLookedUpAgain(false);
        fVManufacturer->AssignComments(UDBInterface::Description(t, db->LanguageNo()));
        SetManufacturerKey(key);
        const QString series = fVSeries->GetText();
        if (series.isEmpty()) return;
        bool known = false;
        try {
            SetTableFilter(db->RDSeries, QStringLiteral("ManufacturerID=%1").arg(fManufacturerKey));
            known = LocateText(db->RDSeries, "SeriesName", series);
        } catch (const Exception&) {
            known = false;
        }
        if (!known) fVSeries->SetText(QString());
        return;
    }
    fVManufacturer->IsNotLongerCalculated();
    fVManufacturer->ClearComments();
    const tRDDescription* r = Record();
    if (fValveFromFQ4Database->GetChecked()) {
        if (loading) return;
        ResetChecks(false);
        SetManufacturerKey(-1);
        CheckValveSelection();
    } else if (fValveFromDatabase->GetChecked() && text == r->GetManufacturer()) {
        if (AskToUseStoredValveData()) {
            const bool held = GetUseStoredData();
            SetUseStoredData(true);
            fVSeries->SetText(r->GetSeries());
            TakeStoredValveName();
            SetUseStoredData(held);
        } else {
            ResetChecks(false);
            SetManufacturerKey(-1);
        }
    } else {
        ResetChecks(false);
        SetManufacturerKey(-1);
    }
}

void TCMRDDatabase::ResolveSeries() {
    TSyncWriteLocker lock(Sync());
    TDataModuleRuptureDiscsDB* db = Db();
    TClientDataSet* t = db->RDSeries;
    const QString text = fVSeries->GetText();
    const bool loading = GetIsLoading();
    bool found = false;
    try {
        // The table is shared by every calculation: filtered to this one's
        // manufacturer again before it is searched.
        SetTableFilter(t, QStringLiteral("ManufacturerID=%1").arg(fManufacturerKey));
        found = !text.isEmpty() && LocateText(t, "SeriesName", text);
    } catch (const Exception&) {
        found = false;
    }
    if (found) {
        const int32_t key = UDBInterface::AsInt(t, "SeriesID", -1);
        if (!loading) fValveFromFQ4Database->SetChecked(false);
        fVSeries->AssignComments(UDBInterface::Description(t, db->LanguageNo()));
        fVSeries->IsLookedUpAgain(false);
        SetSeriesKey(key);
        return;
    }
    fVSeries->ClearComments();
    fVSeries->IsNotLongerCalculated();
    const tRDDescription* r = Record();
    if (fValveFromFQ4Database->GetChecked()) {
        if (loading) return;
        ResetChecks(false);
        SetSeriesKey(-1);
        CheckValveSelection();
    } else if (fValveFromDatabase->GetChecked() &&
               fVManufacturer->GetText() == r->GetManufacturer() && text == r->GetSeries()) {
        if (AskToUseStoredValveData()) {
            const bool held = GetUseStoredData();
            SetUseStoredData(true);
            TakeStoredValveName();
            SetUseStoredData(held);
        } else {
            ResetChecks(false);
            SetSeriesKey(-1);
        }
    } else {
        ResetChecks(false);
        SetSeriesKey(-1);
    }
}

void TCMRDDatabase::TakeStoredValveName() {
    const QString name = ReduceBlanks(Record()->GetRDName());
    fOnlyFittingValves->SetText(name);
    fAllValves->SetText(name);
}

int32_t TCMRDDatabase::IndexOfValveName(const QString& Name) const {
    const QString name = ReduceBlanks(Name);
    for (qsizetype i = 0; i < fValveNames.size(); ++i)
        if (fValveNames[i].compare(name, Qt::CaseInsensitive) == 0) return int32_t(i);
    return -1;
}

void TCMRDDatabase::ResolveValve(bool ClearValues) {
    const QString text = fAllValves->GetText();
    const bool loading = GetIsLoading();
    if (loading && text.isEmpty()) return;
    TSyncWriteLocker lock(Sync());
    const int32_t index = IndexOfValveName(text);
    bool found = false;
    if (index >= 0) {
        try {
            found = Db()->RDRuptureDiscs->Locate(QStringLiteral("RDID"), fValveIds[index],
                                                 {loCaseInsensitive});
        } catch (const Exception&) {
            found = false;
        }
    }
    if (found) {
        if (ClearValues && !GetTranslating()) ClearAllValveSpecificValues();
        fValveFromFQ4Database->SetChecked(false);
        fOnlyFittingValves->IsLookedUpAgain(false);
        fAllValves->IsLookedUpAgain(false);
        SetValvesKey(fValveIds[index]);
        return;
    }
    fOnlyFittingValves->IsNotLongerCalculated();
    fAllValves->IsNotLongerCalculated();
    const tRDDescription* r = Record();
    if (fValveFromFQ4Database->GetChecked()) {
        SetValvesKey(-2);
    } else if (fValveFromDatabase->GetChecked() &&
               fVManufacturer->GetText() == r->GetManufacturer() &&
               fVSeries->GetText() == r->GetSeries() && (text == r->GetRDName() || loading)) {
        if (!AskToUseStoredValveData()) {
            ResetChecks(false);
            SetValvesKey(-1);
        }
    } else {
        ResetChecks(false);
        SetValvesKey(-1);
    }
}

void TCMRDDatabase::ResolveMaterial() {
    const QString text = fVMaterial->GetText();
    if (GetIsLoading() && text.isEmpty()) return;
    TSyncWriteLocker lock(Sync());
    int32_t id = -1;
    for (qsizetype i = 0; i < fMaterialNames.size() && id < 0; ++i)
        if (fMaterialNames[i].compare(text, Qt::CaseInsensitive) == 0) id = fMaterialIds[i];
    bool found = false;
    if (id >= 0) {
        try {
            found = Db()->RDMaterial->Locate(QStringLiteral("MaterialID"), id);
        } catch (const Exception&) {
            found = false;
        }
    }
    if (found) {
        fVMaterial->IsLookedUpAgain(false);
        SetMaterialKey(id);
    } else {
        fVMaterial->IsNotLongerCalculated();
        SetMaterialKey(-1);
    }
}

// A range text stored with the other decimal separator is found as well.
void TCMRDDatabase::ResolveCondition(TDataListSwitch* List, bool Tolerance) {
    const QString text = List->GetText();
    if (GetIsLoading() && text.isEmpty()) return;
    TSyncWriteLocker lock(Sync());
    const TStringList* values = List->GetValueList();
    const auto indexOf = [values](const QString& Text) {
        for (int i = 0; i < values->Count(); ++i)
            if ((*values)[i] == Text) return i;
        return -1;
    };
    int32_t index = indexOf(text);
    if (index < 0) index = indexOf(QString(text).replace(u',', u'.'));
    if (index < 0) index = indexOf(QString(text).replace(u'.', u','));
    if (index >= 0)
        List->IsLookedUpAgain(false);
    else
        List->IsNotLongerCalculated();
    if (Tolerance)
        SetToleranceKey(index);
    else
        SetMDRangeKey(index);
}

bool TCMRDDatabase::AskToUseStoredValveData() {
    if (GetUseStoredData() && fValveFromFQ4Database->GetChecked()) return true;
    const tRDDescription* r = Record();
    const bool answer = !r->GetManufacturer().isEmpty() || !r->GetSeries().isEmpty() ||
                        !r->GetRDName().isEmpty() || !r->GetMaterial().isEmpty();
    if (answer) fValveFromFQ4Database->SetChecked(true);
    SetUseStoredData(answer);
    return answer;
}

void TCMRDDatabase::CheckValveSelection() {
    const bool quiet = GetIsLoading() || GetTranslating();
    const QString text = fOnlyFittingValves->GetText();
    if (text.isEmpty()) {
        if (quiet) return;
        if (fValveFromFQ4Database->GetChecked())
            fValveFromDatabase->SetChecked(false);
        else
            fAllValves->SetText(QString());
        return;
    }
    const int32_t index = IndexOfValveName(text);
    if (index >= 0) {
        fAllValves->SetSwitchStatus(index);
        fOnlyFittingValves->IsLookedUpAgain(false);
        return;
    }
    fOnlyFittingValves->IsNotLongerCalculated();
    if (!quiet) fValveFromDatabase->SetChecked(false);
}

// ---- the disc's data ----------------------------------------------------------------------

void TCMRDDatabase::ClearAllValveSpecificValues() {
    const QScopedValueRollback<bool> clearing(fClearAllValveSpecificValues, true);
    const bool loading = GetIsLoading();
    for (TCalcItem* item : GetCalcItemsUnsorted()) {
        if (!qobject_cast<TModifyParameter*>(item) && !qobject_cast<TOverruleParameter*>(item))
            continue;
        if (item->GetInputState() != isUser && !item->GetShowAlways()) continue;
        if (loading && item->GetModified()) continue;
        item->Storno();
    }
}

void TCMRDDatabase::GetValveValuesFromTables(bool SetDatabaseSwitch) {
    if (fValveFromFQ4Database->GetChecked()) return;
    tRDDescription* r = Record();
    {
        TSyncWriteLocker lock(Sync());
        const QString manufacturer = fVManufacturer->GetText();
        const QString series = fVSeries->GetText();
        const QString disc = fAllValves->GetText();
        const QString material = fVMaterial->GetText();
        try {
            r->LocateRD(fManufacturerKey, fSeriesKey, fValvesKey, fMaterialKey, manufacturer,
                        series, disc, material,
                        !manufacturer.isEmpty() && !series.isEmpty() && !disc.isEmpty() &&
                            !material.isEmpty());
        } catch (const Exception&) {
            // The record is left without a disc: the calculation goes on
            // without one.
        }
        if (r->GetRDFound()) FillRangesAndTolerances();
    }
    if (SetDatabaseSwitch) fValveFromDatabase->SetChecked(r->GetRDFound());
    if (fResetProc) fResetProc();
}

void TCMRDDatabase::GetDNFromTable() {
    TSyncWriteLocker lock(Sync());
    if (fValveFromDatabase->GetChecked()) {
        const Extended dn = Record()->GetDN();
        if (IsAvail(dn))
            fDiP->AssignValue(dn, 0, false);
        else
            fDiP->IsNotLongerLookedUp();
        return;
    }
    fDiP->IsNotLongerLookedUp();
    fDiP->SetValue(NA());
}

void TCMRDDatabase::GetValveModifiers() {
    GetSpecBPAndStuff();
    const tRDDescription* r = Record();
    const std::initializer_list<std::pair<TCalcSwitch*, bool>> flags{
        {fLiquid, r->GetLiquid()},
        {fGas, r->GetGas()},
        {fVacuumResistant, r->GetVacuumResistant()},
        {fPulsating, r->GetPulsating()},
        {fNonFragmenting, r->GetNonFragmenting()},
        {fSanitary, r->GetSanitary()}};
    if (!fValveFromDatabase->GetChecked()) {
        if (fEnterDi->GetSwitchStatus() == 2) {
            fDiP->SetInputState(isUser);
            TCalcItem* const items[] = {fDiP};
            CheckParameters(items, false);
        }
        for (TModifyParameter* p : {fKrG, fKrL, ftMax, fpMax, fpMin})
            p->IsNotLongerLookedUp();
        if (fA0ord0->GetSwitchStatus() == 0) fMNFA->IsNotLongerLookedUp();
        for (const auto& [flag, value] : flags) {
            if (flag->GetInputState() == isUser) continue;
            flag->SetInputState(isUser);
            flag->SetChecked(false);
        }
        for (TXCalcListSwitch* s : {fRDMatTDep, fAPIRDType, fISORDType, fEnterDi})
            s->SetInputState(isUser);
        return;
    }
    GetDNFromTable();
    const Extended standardKr = StandardKr();
    fKrG->AssignValue(IsAvail(r->GetKrG()) ? r->GetKrG() : standardKr, 0, false);
    fKrL->AssignValue(IsAvail(r->GetKrL()) ? r->GetKrL() : standardKr, 0, false);
    for (const auto& [flag, value] : flags) {
        if (flag->GetChecked() != value) flag->SetChecked(value);
        flag->SetInputState(isDataBase);
    }
    // The size of a database disc is the database's, unless the user may
    // change the disc's data.
    fDiP->SetCanBeModified(fValveCanBeModified->GetChecked());
    if (r->GetTempDepID() == -1)
        fRDMatTDep->SetInputState(isUser);
    else
        LookUpIndex(fRDMatTDep, r->GetTempDepID());
    LookUpIndex(fAPIRDType, r->GetAPIRDType());
    LookUpIndex(fISORDType, r->GetISORDType());
    fEnterDi->SetSwitchStatus(2);
    TakeOrEmpty(ftMax, r->GettMax());
    TakeOrEmpty(fpMax, r->GetpMax());
    TakeOrEmpty(fpMin, r->GetpMin());
    const Extended dip = fDiP->GetCalcValue();
    // Without its own figure the net flow area is taken as 55 % of the
    // square of the nominal size.
    const Extended mnfa = IsAvail(r->GetMNFA()) ? r->GetMNFA()
                          : IsAvail(dip)        ? 0.55L * dip * dip
                                                : NA();
    fMNFA->AssignValue(mnfa, 0, false);
}

// ---- the calculation ----------------------------------------------------------------------

void TCMRDDatabase::Calculate() {
    if (!GetActive()) return;
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            if (fVManufacturer->GetValueCount() == 0) FillManufacturers();
            if (fValveFromDatabase->GetChecked()) {
                fA0ord0->SetSwitchStatus(0);
                fA0ord0->SetReadOnly(true);
            } else {
                fA0ord0->SetReadOnly(false);
            }
            GetValveModifiers();
            CalculateKd();
            if (fValveFromDatabase->GetChecked() && fValveCanBeModified->GetChecked()) {
                TCalcItem* const items[] = {fValveCanBeModified};
                CreateMessage(970, items, CompCalcLink::cNormal);
                fValveCanBeModified->SetDetailLevel(dlLow);
            } else {
                fValveCanBeModified->SetDetailLevel(dlHigh);
            }
        },
        [&] { DoAfterCalculate(); });
}

// ---- the events ---------------------------------------------------------------------------

void TCMRDDatabase::DatabaseSwitchesChanged(TCalcItem* Info) {
    const bool fromDatabase = fValveFromDatabase->GetChecked();
    const bool canBeModified = fValveCanBeModified->GetChecked();
    fValveFromDatabase->SetEnabled(fromDatabase);
    fDiP->SetCanBeModified(!fromDatabase || canBeModified);
    if (!canBeModified) fDiP->SetModified(false);
    if (fromDatabase) {
        if (Info == fValveCanBeModified && !canBeModified) {
            fValveFromFQ4Database->SetChecked(false);
            GetValveValuesFromTables(true);
        }
        return;
    }
    if (Info == fValveFromDatabase) fValveCanBeModified->SetChecked(false);
    ResetChecks(false);
    fValveFromFQ4Database->SetChecked(false);
    fOnlyFittingValves->SetText(QString());
}

void TCMRDDatabase::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    if (Event == ceValueFieldChange && Info && !GetCreating() && !IsDestroying() &&
        !fClearAllValveSpecificValues) {
        if (Info == fValveFromFQ4Database) {
            if (fValveFromFQ4Database->GetChecked()) {
                SetValvesKey(-2);
                FillRangesAndTolerances();
            } else {
                ResolveValve(true);
            }
        }
        if ((Info == fValveFromDatabase || Info == fValveCanBeModified) && !GetTranslating())
            DatabaseSwitchesChanged(Info);
        if (Info == fVManufacturer) ResolveManufacturer();
        if (Info == fVSeries) ResolveSeries();
        if (Info == fAllValves) ResolveValve(true);
        if (Info == fVMaterial) ResolveMaterial();
        if (Info == fMDRanges) ResolveCondition(fMDRanges, false);
        if (Info == fTolerances) ResolveCondition(fTolerances, true);
        if (Info == fNorm) SetBurstToleranceDetailLevel();
        if (Info == fOnlyFittingValves) CheckValveSelection();
    }
    TCalcModule::CalcEvent(Event, Info);
}

void TCMRDDatabase::DoAfterTranslate() {
    const bool fromDatabase = fValveFromDatabase->GetChecked();
    const QString material = fromDatabase ? fVMaterial->GetText() : QString();
    TCalcModule::DoAfterTranslate();
    TDataModuleRuptureDiscsDB* db = Db();
    db->CheckLanguage();
    FillMaterials(false);
    if (fromDatabase) fVMaterial->SetText(db->GetTranslatedMaterialName(material));
}
