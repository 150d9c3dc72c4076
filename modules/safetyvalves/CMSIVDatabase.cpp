#include "modules/safetyvalves/CMSIVDatabase.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQConst.h"
#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/CDS.h"
#include "core/database/DMSiVDB.h"
#include "core/database/UDBInterface.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/safetyvalves/UDBSafetyValvesInterface.h"

#include <QScopeGuard>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <numeric>

using CalcItemAids::AssignList;
using MathUtil::IsAvail;
using MathUtil::NA;
using UDBInterface::LocateText;
using UDBInterface::SetTableFilter;

namespace {

QString Field(TDataSet* Table, const char* Name) {
    return Table->FieldByName(QString::fromLatin1(Name))->AsString();
}

int32_t IntField(TDataSet* Table, const char* Name) {
    return Table->FieldByName(QString::fromLatin1(Name))->AsInteger();
}

// The database language in which German texts are shown.
constexpr int32_t cGerman = 2;

// The switch's values; sorted lists are sorted by us, so that the ids stay
// with their entries.
void SetValues(TCustomCalcMultiSwitch* Switch, const QStringList& Values) {
    TStringList lines;
    for (const QString& v : Values)
        lines.Add(v);
    Switch->SetSorted(false);
    Switch->AssignValues(lines);
}

void SortWithIds(QStringList& Names, std::vector<int32_t>& Ids) {
    std::vector<int> order(Names.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return Names[a].compare(Names[b], Qt::CaseInsensitive) < 0;
    });
    QStringList names;
    std::vector<int32_t> ids;
    for (int i : order) {
        names << Names[i];
        ids.push_back(Ids[std::size_t(i)]);
    }
    Names = names;
    Ids = ids;
}

void SetComments(TCalcItem* Item, const QString& Text) {
    TStringList comments;
    comments.SetText(Text);
    Item->SetStringListComments(&comments);
}

} // namespace

// ---- construction -------------------------------------------------------------------------

TCMSIVDatabase::TCMSIVDatabase(QObject* AOwner) : TCustomCMSafetyValves(AOwner) {
    using namespace SiRdMainItems;
#define SIRD_ITEM(Name, Kind, Quantity, Flags, CaptionOf, Short, Caption)                          \
    f##Name = CalcItemAids::Make<SIRD_CLASS_##Kind>(this, Quantity);                               \
    SetUp(f##Name, Flags, CaptionOf, Short, Caption);
#include "modules/safetyvalves/CMSIVDatabaseItems.h"
#undef SIRD_ITEM
    // The makers of a database an editor changed, read again, are offered at once.
    connect(DMSiVDB::DataModuleSIVDB(), &TFQDataModule::Reloaded, this,
            &TCMSIVDatabase::FillManufacturers);
    fValveFromFq4Database->SetEnabled(false);
    fPipeClass->SetSorted(false);
    AssignList(fOpeningChar, BasicDecl::cSIOpeningChar);
    AssignList(fAPI526Type, BasicDecl::cSIAPI526Type);
    AssignList(fConnection, BasicDecl::cSIConnection);
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             AlphaWLiquid(), AlphaWGas(), kASMEGas(), kASMELiquid(), A0Valve(), maxdp2()})
        item->SetCanBeModified(false);
    BuildParameterList();
}

TCMSIVDatabase::~TCMSIVDatabase() {
    TSyncWriteLocker lock(DMSiVDB::ThreadSyncSIVDB());
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    db->SIVSerie->OnFilterRecord = nullptr;
    db->SIVValve->OnFilterRecord = nullptr;
}

void TCMSIVDatabase::fCheckIfIsAvailableForMedium(TDataSet& /*DataSet*/, bool& Accept) {
    Accept = true;
}

void TCMSIVDatabase::fCheckIfSeriesIsAvailable(TDataSet& /*DataSet*/, bool& Accept) {
    Accept = true;
}

tSIVDescription2* TCMSIVDatabase::Record() const {
    return A0ord0()->GetSIVDescription2();
}

bool TCMSIVDatabase::GetUseStoredData() const {
    // By name: the safety-valve document is built on this module.
    const QObject* owner = parent();
    return owner && owner->metaObject()->indexOfProperty("UseStoredValveData") >= 0 &&
           owner->property("UseStoredValveData").toBool();
}

void TCMSIVDatabase::SetUseStoredData(bool Value) {
    QObject* owner = parent();
    if (owner && owner->metaObject()->indexOfProperty("UseStoredValveData") >= 0)
        owner->setProperty("UseStoredValveData", Value);
}

int32_t TCMSIVDatabase::ValveIdOf(int32_t Index) const {
    return Index >= 0 && std::size_t(Index) < fValveIds.size() ? fValveIds[std::size_t(Index)] : -1;
}

int32_t TCMSIVDatabase::MaterialIdOf(int32_t Index) const {
    return Index >= 0 && std::size_t(Index) < fMaterialIds.size() ? fMaterialIds[std::size_t(Index)]
                                                                  : -1;
}

// ---- lists --------------------------------------------------------------------------------

void TCMSIVDatabase::InitSwitches() {
    FillSeries();
    FillManufacturers();
    FillPipeClasses();
    FillDNLists();
}

void TCMSIVDatabase::FillManufacturers() {
    TSyncWriteLocker lock(DMSiVDB::ThreadSyncSIVDB());
    QStringList names;
    try {
        TClientDataSet* t = DMSiVDB::DataModuleSIVDB()->SIVManufacturer;
        if (t->Active())
            for (t->First(); !t->Eof(); t->Next())
                names << Field(t, "ManufacturerName");
    } catch (const Exception&) {
        names.clear();
    }
    names.sort(Qt::CaseInsensitive);
    SetValues(fVManufacturer, names);
}

void TCMSIVDatabase::FillSeries() {
    TSyncWriteLocker lock(DMSiVDB::ThreadSyncSIVDB());
    QStringList names;
    try {
        TClientDataSet* t = DMSiVDB::DataModuleSIVDB()->SIVSerie;
        if (t->Active())
            for (t->First(); !t->Eof(); t->Next())
                names << Field(t, "SeriesName");
    } catch (const Exception&) {
        names.clear();
        fVSeries->SetText(QString());
    }
    names.sort(Qt::CaseInsensitive);
    SetValues(fVSeries, names);
}

void TCMSIVDatabase::FillValves() {
    TSyncWriteLocker lock(DMSiVDB::ThreadSyncSIVDB());
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    QStringList names;
    fValveIds.clear();
    try {
        TClientDataSet* t = db->SIVValve;
        if (fSIVSeriesKey >= 0 && t->Active() && !t->IsEmpty()) {
            t->SetIndexFieldNames(QStringLiteral("A0;pMax"));
            for (t->First(); !t->Eof(); t->Next()) {
                names << db->BuildValveName(*t);
                fValveIds.push_back(IntField(t, "ValveId"));
            }
        }
    } catch (const Exception&) {
        names.clear();
        fValveIds.clear();
        if (!GetUseStoredData()) {
            AllValves()->SetText(QString());
            OnlyFittingValves()->SetText(QString());
        }
    }
    SetValues(fAllValves, names);
    SetValues(OnlyFittingValves(), names);
}

void TCMSIVDatabase::FillMaterials(bool SelectionRule) {
    TSyncWriteLocker lock(DMSiVDB::ThreadSyncSIVDB());
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    QStringList names;
    fMaterialIds.clear();
    try {
        TClientDataSet* t = db->SIVMatCross;
        if (fSIVSeriesKey >= 0 && t->Active())
            for (t->First(); !t->Eof(); t->Next()) {
                const int32_t id = IntField(t, "MaterialId");
                names << db->GetTranslatedMaterialName(id);
                fMaterialIds.push_back(id);
            }
        SortWithIds(names, fMaterialIds);
    } catch (const Exception&) {
        names.clear();
        fMaterialIds.clear();
        fVMaterial->SetText(QString());
    }
    SetValues(fVMaterial, names);
    if (!SelectionRule) return;
    if (names.size() == 1)
        fVMaterial->SetSwitchStatus(0);
    else if (!names.contains(fVMaterial->GetText(), Qt::CaseInsensitive))
        fVMaterial->Storno();
}

void TCMSIVDatabase::FillPipeClasses() {
    TSyncWriteLocker lock(CDS::ThreadSyncMaterial());
    QStringList names;
    try {
        TClientDataSet* t = CDS::DataModuleMaterial()->MATPipeClasses;
        if (t->Active())
            for (t->First(); !t->Eof(); t->Next())
                if (!FQConst::IsStandardPipeClass(tPipeClass(IntField(t, "StandardId"))))
                    names << Field(t, "PipeClassName");
    } catch (const Exception&) {
        names.clear();
    }
    fPipeClass->ClearValues();
    for (const QString& name : names)
        fPipeClass->AddValue(name);
}

void TCMSIVDatabase::FillDNLists() {
    TSyncWriteLocker lock(DMSiVDB::ThreadSyncSIVDB());
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    QStringList names;
    try {
        TClientDataSet* source = db->SIVDNTable;
        TClientDataSet* sort = db->SIVDNSort;
        sort->EmptyDataSet();
        if (source->Active())
            for (source->First(); !source->Eof(); source->Next()) {
                sort->Append();
                sort->FieldByName(QStringLiteral("DNValue"))
                    ->SetValue(source->FieldByName(QStringLiteral("DNValue"))->AsVariant());
                sort->FieldByName(QStringLiteral("DNName"))->SetValue(Field(source, "DNName"));
                sort->Post();
            }
        sort->SetIndexFieldNames(QStringLiteral("DNValue"));
        for (sort->First(); !sort->Eof(); sort->Next())
            names << Field(sort, "DNName");
    } catch (const Exception&) {
        names.clear();
    }
    for (TDataMultiSwitch* list : {fDNV1, fDNV2}) {
        const QString text = list->GetText();
        BeginUpdate();
        const auto end = qScopeGuard([&] { EndUpdate(); });
        SetValues(list, names);
        list->SetText(names.contains(text, Qt::CaseInsensitive) ? text : QString());
    }
}

void TCMSIVDatabase::FillListPN() {
    TSyncWriteLocker lock(DMSiVDB::ThreadSyncSIVDB());
    const QString text = fListPN->GetText();
    fListPN->ClearValues();
    fListPN->SetModified(false);
    fListPN->SetText(QString());
    bool api526 = false;
    QStringList list;
    try {
        list = InletRatings(*Record(), fPipeClassKey, api526);
    } catch (const Exception&) {
        list.clear();
    }
    SetValues(fListPN, list);
    if (list.size() == 1)
        fListPN->SetSwitchStatus(0);
    else if (list.contains(text))
        fListPN->SetText(text);
    if (Record()->GetAPI526Type() > 0) fptAccToAPI526->SetChecked(api526);
}

void TCMSIVDatabase::FillListPN2() {
    TSyncWriteLocker lock(DMSiVDB::ThreadSyncSIVDB());
    const QString text = fListPN2->GetText();
    fListPN2->ClearValues();
    fListPN2->SetModified(false);
    fListPN2->SetText(QString());
    QStringList list;
    try {
        list = OutletRatings(*Record(), fPipeClassKey);
    } catch (const Exception&) {
        list.clear();
    }
    SetValues(fListPN2, list);
    if (list.size() == 1)
        fListPN2->SetSwitchStatus(0);
    else if (list.contains(text))
        fListPN2->SetText(text);
}

// ---- keys and filters ---------------------------------------------------------------------

void TCMSIVDatabase::SetManufacturerKey(int32_t Value) {
    if (Value == fManufacturerKey) return;
    fManufacturerKey = Value;
    FilterSeries();
    FilterValves();
    FilterMaterials();
}

void TCMSIVDatabase::SetSeriesKey(int32_t Value) {
    if (Value == fSIVSeriesKey) return;
    fAllValves->SetText(QString());
    fSIVValvesKey = -1;
    fSIVSeriesKey = Value;
    FilterValves();
    FilterMaterials();
}

void TCMSIVDatabase::SetValveKey(int32_t Value) {
    if (Value == fSIVValvesKey) return;
    fSIVValvesKey = Value;
    GetValveValuesFromTables(true);
    FillListPN();
    FillListPN2();
}

void TCMSIVDatabase::SetMaterialKey(int32_t Value) {
    if (Value == fSIVMaterialKey) return;
    fSIVMaterialKey = Value;
    GetValveValuesFromTables(false);
    FillListPN();
    FillListPN2();
}

void TCMSIVDatabase::SetPipeClassKey(int32_t Value) {
    const int32_t key = BasicProc::BasicPipeClass(tPipeClass(Value));
    if (key == fPipeClassKey) return;
    fPipeClassKey = key;
    bool ansi = false;
    {
        TSyncReadLocker lock(CDS::ThreadSyncMaterial());
        TClientDataSet* t = CDS::DataModuleMaterial()->MATPipeClasses;
        ansi = t->Active() && !t->IsEmpty() && IntField(t, "StandardId") == pcANSI;
    }
    for (TModifyParameter* dn : {DN1(), DN2()})
        dn->SetCalcUnitNo(ansi ? 1 : 0);
}

void TCMSIVDatabase::FilterSeries() {
    {
        TSyncWriteLocker lock(DMSiVDB::ThreadSyncSIVDB());
        TClientDataSet* t = DMSiVDB::DataModuleSIVDB()->SIVSerie;
        t->OnFilterRecord = [this](TDataSet& DataSet, bool& Accept) {
            fCheckIfSeriesIsAvailable(DataSet, Accept);
        };
        SetTableFilter(t, QStringLiteral("ManufacturerID=%1").arg(fManufacturerKey));
    }
    FillSeries();
    if (fVSeries->GetText().isEmpty() && GetIsLoading()) return;
    Resolve(slSeries);
    FilterValves();
    FilterMaterials();
}

void TCMSIVDatabase::FilterValves() {
    {
        TSyncWriteLocker lock(DMSiVDB::ThreadSyncSIVDB());
        SetTableFilter(DMSiVDB::DataModuleSIVDB()->SIVValve,
                       QStringLiteral("SeriesID=%1").arg(fSIVSeriesKey));
    }
    FillValves();
    if (!fAllValves->GetText().isEmpty()) Resolve(slValve);
}

void TCMSIVDatabase::FilterMaterials() {
    {
        TSyncWriteLocker lock(DMSiVDB::ThreadSyncSIVDB());
        SetTableFilter(DMSiVDB::DataModuleSIVDB()->SIVMatCross,
                       QStringLiteral("SeriesID=%1").arg(fSIVSeriesKey));
    }
    FillMaterials(!GetTranslating());
    if (!fVMaterial->GetText().isEmpty()) Resolve(slMaterial);
}

void TCMSIVDatabase::FilterDNTable() {
    {
        TSyncWriteLocker materials(CDS::ThreadSyncMaterial());
        TSyncWriteLocker lock(DMSiVDB::ThreadSyncSIVDB());
        SetTableFilter(DMSiVDB::DataModuleSIVDB()->SIVDNTable,
                       QStringLiteral("(StandardId=%1)").arg(fPipeClassKey));
    }
    FillDNLists();
}

// ---- resolving a selection ----------------------------------------------------------------

void TCMSIVDatabase::Resolve(TSelection Selection) {
    TDataMultiSwitch* item = Selection == slManufacturer ? fVManufacturer
                             : Selection == slSeries     ? fVSeries
                             : Selection == slValve ? static_cast<TDataMultiSwitch*>(fAllValves)
                                                    : fVMaterial;
    const QString text = item->GetText();
    if (GetIsLoading() && text.isEmpty() && (Selection == slValve || Selection == slMaterial))
        return;
    int32_t id = -1;
    bool found = false;
    {
        TSyncWriteLocker lock(DMSiVDB::ThreadSyncSIVDB());
        TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
        try {
            switch (Selection) {
            case slManufacturer:
                found =
                    !text.isEmpty() && LocateText(db->SIVManufacturer, "ManufacturerName", text);
                if (found) {
                    id = IntField(db->SIVManufacturer, "ManufacturerID");
                    SetComments(item,
                                UDBInterface::Description(db->SIVManufacturer, db->LanguageNo()));
                }
                break;
            case slSeries:
                found = !text.isEmpty() && LocateText(db->SIVSerie, "SeriesName", text);
                if (found) id = IntField(db->SIVSerie, "SeriesID");
                break;
            case slValve: {
                const int32_t index = fAllValves->IndexOfText(text);
                id = ValveIdOf(index);
                found = id >= 0;
                break;
            }
            case slMaterial: {
                const int32_t index = fVMaterial->IndexOfText(text);
                id = MaterialIdOf(index);
                found = id >= 0;
                break;
            }
            }
        } catch (const Exception&) {
            found = false;
        }
    }
    const auto setKey = [&](int32_t Key) {
        switch (Selection) {
        case slManufacturer:
            SetManufacturerKey(Key);
            break;
        case slSeries:
            SetSeriesKey(Key);
            break;
        case slValve:
            SetValveKey(Key);
            break;
        case slMaterial:
            SetMaterialKey(Key);
            break;
        }
    };
    if (found) {
        fValveFromFq4Database->SetChecked(false);
        item->IsLookedUpAgain(false);
        setKey(id);
        return;
    }
    if (Selection == slMaterial) {
        SetMaterialKey(-1);
        return;
    }
    item->IsNotLongerCalculated();
    if (Selection == slManufacturer) SetComments(item, QString());
    if (fValveFromFq4Database->GetChecked()) {
        if (Selection == slValve) {
            SetValveKey(-2);
        } else if (!GetIsLoading()) {
            ValveFromDatabase()->SetChecked(false);
            setKey(-1);
        }
        return;
    }
    const tSIVDescription2* r = Record();
    bool match = fVManufacturer->GetText() == r->GetManufacturer();
    if (match && Selection != slManufacturer) match = fVSeries->GetText() == r->GetSeries();
    if (match && Selection == slValve)
        match = fAllValves->GetText() == r->GetSIVValveName() || GetIsLoading();
    if (ValveFromDatabase()->GetChecked() && match && AskToUseStoredValveData()) {
        const bool stored = GetUseStoredData();
        SetUseStoredData(true);
        const auto restore = qScopeGuard([&] { SetUseStoredData(stored); });
        if (Selection == slManufacturer) fVSeries->SetText(r->GetSeries());
        if (Selection != slValve) {
            OnlyFittingValves()->SetText(r->GetSIVValveName());
            fAllValves->SetText(r->GetSIVValveName());
        }
        return;
    }
    ValveFromDatabase()->SetChecked(false);
    setKey(-1);
}

bool TCMSIVDatabase::AskToUseStoredValveData() {
    if (GetUseStoredData() && fValveFromFq4Database->GetChecked()) return true;
    const tSIVDescription2* r = Record();
    const bool answer = !r->GetManufacturer().isEmpty() || !r->GetSeries().isEmpty() ||
                        !r->GetSIVValveName().isEmpty();
    if (answer) fValveFromFq4Database->SetChecked(true);
    SetUseStoredData(answer);
    return answer;
}

void TCMSIVDatabase::SelectValve() {
    TDataListSwitch* fitting = OnlyFittingValves();
    const QString text = fitting->GetText();
    const bool busy = GetIsLoading() || GetTranslating();
    if (text.isEmpty()) {
        if (busy) return;
        if (fValveFromFq4Database->GetChecked())
            ValveFromDatabase()->SetChecked(false);
        else
            fAllValves->SetText(QString());
        return;
    }
    const int32_t index = fAllValves->IndexOfText(text);
    if (index >= 0) {
        fAllValves->SetSwitchStatus(index);
        fitting->IsLookedUpAgain(false);
        return;
    }
    fitting->IsNotLongerCalculated();
    if (!busy) ValveFromDatabase()->SetChecked(false);
}

// ---- the valve's data -----------------------------------------------------------------------

void TCMSIVDatabase::GetValveValuesFromTables(bool SetDatabaseSwitch) {
    if (fValveFromFq4Database->GetChecked()) return;
    tSIVDescription2* r = Record();
    {
        TSyncWriteLocker lock(DMSiVDB::ThreadSyncSIVDB());
        const QString manufacturer = fVManufacturer->GetText();
        const QString series = fVSeries->GetText();
        const QString valve = fAllValves->GetText();
        try {
            r->LocateSIV(fManufacturerKey, fSIVSeriesKey, fSIVValvesKey, fSIVMaterialKey,
                         manufacturer, series, valve, fVMaterial->GetText(),
                         !manufacturer.isEmpty() && !series.isEmpty() && !valve.isEmpty());
        } catch (const Exception&) {
            // The record is left without a valve: the sizing goes on without one.
        }
    }
    if (SetDatabaseSwitch) ValveFromDatabase()->SetChecked(r->GetSIVFound());
}

void TCMSIVDatabase::GetSeriesData() {
    const std::initializer_list<TCalcSwitch*> media{
        fGas,       fLiquid,       fWater,        fSaturatedSteam, fOverheatedSteam,
        fCorrosive, fHeatTransfer, fCleanService, fHotWater};
    if (!ValveFromDatabase()->GetChecked()) {
        fPipeClass->SetCanBeModified(true);
        for (tCalcString* info : {fSeriesInfo, fSeriesInfoE})
            if (info->GetInputState() != isUser) {
                info->SetInputState(isUser);
                info->SetText(QString());
            }
        for (TCalcSwitch* medium : media)
            if (medium->GetInputState() != isUser) {
                medium->SetInputState(isUser);
                medium->SetChecked(false);
            }
        for (TCalcItem* item : std::initializer_list<TCalcItem*>{fConnection, fOpeningChar,
                                                                 fAPI526Type, PRVType(), Bellows()})
            item->SetInputState(isUser);
        SetComments(fVSeries, QString());
        return;
    }
    TSyncReadLocker lock(DMSiVDB::ThreadSyncSIVDB());
    const tSIVDescription2* r = Record();
    if (!fPipeClass->GetModified()) {
        if (r->GetStandard() == QLatin1String("DIN") && fPipeClassKey != pcDIN)
            fPipeClass->SetStandardId(pcEN1092);
        else if (r->GetStandard() == QLatin1String("ANSI"))
            fPipeClass->SetStandardId(pcANSI);
    }
    const auto info = [](tCalcString* Item, const TStringList* Text) {
        if (Item->GetModified()) return;
        Item->SetText(Text ? Text->Text() : QString());
        Item->SetInputState(isDataBase);
    };
    info(fSeriesInfo, r->GetInfo());
    info(fSeriesInfoE, r->GetInfoE());
    const bool german = DMSiVDB::DataModuleSIVDB()->LanguageNo() == cGerman;
    SetComments(fVSeries, german && !fSeriesInfo->GetText().isEmpty() ? fSeriesInfo->GetText()
                                                                      : fSeriesInfoE->GetText());
    const bool flags[] = {r->GetGas(),
                          r->GetLiquid(),
                          r->GetWater(),
                          r->GetSaturatedSteam(),
                          r->GetOverheatedSteam(),
                          r->GetCorrosive(),
                          r->GetHeatTransfer(),
                          r->GetCleanService(),
                          r->GetHotWater()};
    std::size_t i = 0;
    for (TCalcSwitch* medium : media)
        medium->SetChecked(flags[i++]);
    if (!fOpeningChar->GetModified()) {
        const int32_t phase = Phase()->GetSwitchStatus();
        const bool liquid = phase == phLiquid || phase == phMixPhaseV || phase == phMixPhaseG;
        const int32_t id = liquid ? r->GetCharIDLiq() : r->GetCharIDGas();
        const int32_t status = id >= ocNormal && id <= ocProportional ? id : ocUndef;
        fOpeningChar->SetSwitchStatus(status);
        fOpeningChar->SetInputState(isDataBase);
        fOpeningChar->SetCanBeModified(status == ocUndef);
    }
    fAPI526Type->SetSwitchStatus(r->GetAPI526Type());
    fAPI526Type->SetInputState(isDataBase);
    if (!fConnection->GetModified()) {
        fConnection->SetSwitchStatus(r->GetConnection());
        fConnection->SetInputState(isDataBase);
        fConnection->SetCanBeModified(r->GetConnection() == 0);
    }
    if (!PRVType()->GetModified()) PRVType()->SetCanBeModified(r->GetPRVType() == 0);
    PRVType()->SetSwitchStatus(r->GetPRVType());
    PRVType()->SetInputState(isDataBase);
    Bellows()->SetSwitchStatus(r->GetBellows());
    Bellows()->SetInputState(isDataBase);
    for (TCalcSwitch* medium : media)
        medium->SetInputState(isDataBase);
}

// ---- calculation and events ---------------------------------------------------------------

void TCMSIVDatabase::Calculate() {
    DoBeforeCalculate();
    const auto after = qScopeGuard([&] {
        fPipeClass->SetDetailLevel(dlLow);
        DoAfterCalculate();
    });
    if (fPipeClass->GetValueCount() == 0) FillPipeClasses();
    bool fillManufacturers = false;
    {
        TSyncReadLocker lock(DMSiVDB::ThreadSyncSIVDB());
        TClientDataSet* t = DMSiVDB::DataModuleSIVDB()->SIVManufacturer;
        fillManufacturers = fVManufacturer->GetValueCount() == 0 && t->Active() && !t->IsEmpty();
    }
    if (fillManufacturers) FillManufacturers();
    if (ValveFromDatabase()->GetChecked()) {
        A0ord0()->SetSwitchStatus(0);
        A0ord0()->SetReadOnly(true);
    } else {
        A0ord0()->SetReadOnly(false);
    }
    GetValveModifiers();
    TCustomCMSafetyValves::Calculate();
}

void TCMSIVDatabase::LookUpDN(TModifyParameter* DN, TDataMultiSwitch* List) {
    if (DN->GetModified()) return;
    TSyncWriteLocker lock(DMSiVDB::ThreadSyncSIVDB());
    TClientDataSet* t = DMSiVDB::DataModuleSIVDB()->SIVDNTable;
    const QString text = List->GetText();
    Extended value = NA();
    if (!text.isEmpty() && LocateText(t, "DNName", text)) {
        const TField* field = t->FieldByName(QStringLiteral("DNValue"));
        value = field->IsNull() ? NA() : Extended(field->AsFloat());
    }
    DN->SetValue(value);
}

void TCMSIVDatabase::LookUpPN(TModifyParameter* PN, TDataMultiSwitch* List, bool Inlet) {
    TSyncWriteLocker lock(DMSiVDB::ThreadSyncSIVDB());
    TClientDataSet* t = DMSiVDB::DataModuleSIVDB()->SIVPNTable;
    const QString text = List->GetText();
    if (!text.isEmpty() && LocateText(t, "PNName", text)) {
        const TField* field = t->FieldByName(QStringLiteral("PNValue"));
        PN->AssignValue(field->IsNull() ? NA() : Extended(field->AsFloat()), 0, false);
        return;
    }
    const Extended stored = Inlet ? Record()->GetPNValve1() : Record()->GetPNValve2();
    if (ValveFromDatabase()->GetChecked() && IsAvail(stored))
        PN->AssignValue(stored, 0, false);
    else
        PN->IsNotLongerLookedUp();
}

void TCMSIVDatabase::LookUpPipeClass() {
    {
        TSyncWriteLocker lock(CDS::ThreadSyncMaterial());
        TClientDataSet* t = CDS::DataModuleMaterial()->MATPipeClasses;
        const tPipeClass standard = fPipeClass->GetStandardId();
        bool found = false;
        try {
            found = FQConst::IsStandardPipeClass(standard)
                        ? t->Locate(QStringLiteral("StandardId"), QVariantList{int32_t(standard)})
                        : LocateText(t, "PipeClassName", fPipeClass->GetText());
        } catch (const Exception&) {
            found = false;
        }
        if (found) {
            if (!fPipeClass->GetModified()) fPipeClass->IsLookedUpAgain(false);
            SetPipeClassKey(IntField(t, "StandardId"));
        } else {
            fPipeClass->IsNotLongerCalculated();
        }
    }
    FilterDNTable();
}

void TCMSIVDatabase::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    const auto inherited = qScopeGuard([&] { TCustomCMSafetyValves::CalcEvent(Event, Info); });
    if (!Info) return;
    if (Event == ceInputStateChange) {
        if (Info == DN1()) LookUpDN(DN1(), fDNV1);
        if (Info == DN2()) LookUpDN(DN2(), fDNV2);
        if (Info == OnlyFittingValves() && OnlyFittingValves()->GetInputState() == isDataBase &&
            fAllValves->GetInputState() == isDataBase && !OnlyFittingValves()->GetText().isEmpty())
            OnlyFittingValves()->SetText(fAllValves->GetText());
        return;
    }
    if (Event != ceValueFieldChange) return;
    if (Info == fPipeClass) LookUpPipeClass();
    if (Info == fValveFromFq4Database && fValveFromFq4Database->GetChecked()) SetValveKey(-2);
    if (Info == ValveFromDatabase()) {
        const bool on = ValveFromDatabase()->GetChecked();
        ValveFromDatabase()->SetEnabled(on);
        for (TCalcItem* item :
             std::initializer_list<TCalcItem*>{fConnection, PRVType(), fOpeningChar, Bellows()})
            item->SetCanBeModified(!on);
        if (on) {
            fOpeningChar->SetModified(false);
            Bellows()->SetModified(false);
            fManualDN->SetChecked(false);
            fPipeClass->SetUtilized(false);
        } else {
            OnlyFittingValves()->SetText(QString());
            fPipeClass->SetUtilized(true);
        }
    }
    if (Info == Phase()) {
        const bool on = ValveFromDatabase()->GetChecked();
        fOpeningChar->SetCanBeModified(!on);
        if (on) fOpeningChar->SetModified(false);
    }
    if (Info == fVManufacturer) Resolve(slManufacturer);
    if (Info == fVSeries) Resolve(slSeries);
    if (Info == fAllValves) Resolve(slValve);
    if (Info == fVMaterial) Resolve(slMaterial);
    if (Info == OnlyFittingValves()) SelectValve();
    if (Info == fDNV1 || Info == fManualDN) LookUpDN(DN1(), fDNV1);
    if (Info == fDNV2 || Info == fManualDN) LookUpDN(DN2(), fDNV2);
    if (Info == fListPN) LookUpPN(fPNV, fListPN, true);
    if (Info == fListPN2) LookUpPN(fPNV2, fListPN2, false);
}

void TCMSIVDatabase::DoAfterTranslate() {
    const bool fromDatabase = ValveFromDatabase()->GetChecked();
    QString valve, material;
    if (fromDatabase) {
        valve = Record()->BuildValveName();
        material = fVMaterial->GetText();
    }
    TCustomCMSafetyValves::DoAfterTranslate();
    {
        TSyncWriteLocker lock(DMSiVDB::ThreadSyncSIVDB());
        DMSiVDB::DataModuleSIVDB()->CheckLanguage();
    }
    FillValves();
    FillMaterials(false);
    if (!fromDatabase) return;
    ValveFromDatabase()->SetChecked(true);
    QString translated;
    {
        TSyncWriteLocker lock(DMSiVDB::ThreadSyncSIVDB());
        translated = DMSiVDB::DataModuleSIVDB()->GetTranslatedMaterialName(material);
    }
    fVMaterial->SetText(translated);
    OnlyFittingValves()->SetText(valve);
    Calculate();
}
