// The filters of the advanced valve selection window: the filter values and
// states, the filter texts of the three lists and the two availability
// views, the record hooks of favourites and availability, and how a changed
// filter reaches the lists.
#include "modules/controlvalves/fControlValve4.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/text/StrFuncVariant.h"
#include "core/database/dmValveDB.h"
#include "modules/controlvalves/MCMaValve.h"
#include "modules/controlvalves/SCMaValve.h"
#include "modules/controlvalves/ValveListViews.h"
#include "modules/controlvalves/fControlValve4Support.h"
#include "shared/dialogs/fEditFQFavoritiesDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSlider>

using namespace fControlValve4;
using ValveListViews::WalkToCaption;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// Hourglass while a list is rebuilt.
struct TWaitCursor {
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

void Select(QComboBox* Combo, int32_t Index) {
    if (!Combo) return;
    const QSignalBlocker block(Combo);
    Combo->setCurrentIndex(Index >= 0 && Index < Combo->count() ? Index : -1);
}

void Move(QSlider* TrackBar, int32_t Position) {
    if (!TrackBar) return;
    const QSignalBlocker block(TrackBar);
    TrackBar->setValue(Position);
}

int32_t IntOf(TDataSet& DataSet, const char* Field) {
    const TField* field = DataSet.FieldByName(QString::fromLatin1(Field));
    return field->IsNull() ? -1 : field->AsInteger();
}

} // namespace

// ---- filter states ----------------------------------------------------------------------

bool TFormControlValveDataBaseAdv::GetFiltered(tFilterOptions Option) const {
    if (Option == foDescription) return ffDescription;
    const QCheckBox* box = fFilters[Option].CheckBox;
    return box && box->isChecked();
}

void TFormControlValveDataBaseAdv::SetFiltered(tFilterOptions Option, bool Value) {
    if (Option == foDescription) {
        SetFDescription(Value);
        return;
    }
    if (QCheckBox* box = fFilters[Option].CheckBox) box->setChecked(Value);
}

tFilterOptions TFormControlValveDataBaseAdv::GetFilterOptions(const QObject* Sender) const {
    if (!Sender) return foAll;
    for (std::size_t i = foManufacturer; i < cFilterOptionCount; ++i)
        if (fFilters[i].CheckBox == Sender || fFilters[i].Control == Sender)
            return tFilterOptions(i);
    return foAll;
}

void TFormControlValveDataBaseAdv::SetClassFilter(tFilterOptions Option, bool Value) {
    if (Value == GetFiltered(Option)) return;
    SetFiltered(Option, Value);
    SCMaValve1AfterCalculate(nullptr);
}

void TFormControlValveDataBaseAdv::SetFValveType(bool Value) {
    if (Value == FValveType()) return;
    CheckGlobeClass();
    SetFiltered(foValveType, Value);
    SCMaValve1AfterCalculate(nullptr);
}

void TFormControlValveDataBaseAdv::SetFDescription(bool Value) {
    if (Value == ffDescription) return;
    ffDescription = Value;
    SetBaseFilter(foDescription, false);
}

void TFormControlValveDataBaseAdv::CheckBoxFilterClick(const QObject* Sender) {
    FilteredChanged(GetFilterOptions(Sender));
    SetFilterMode(fmManual);
}

void TFormControlValveDataBaseAdv::CheckGlobeClass() {
    const bool offered =
        FValveType() && (aValveTypeId == 1 || aValveTypeId == 8 || aValveTypeId == 9);
    if (!offered) SetFiltered(foGlobeClass, false);
    for (QWidget* w :
         {static_cast<QWidget*>(fFilters[foGlobeClass].CheckBox), fFilters[foGlobeClass].Control})
        if (w) w->setVisible(offered);
}

void TFormControlValveDataBaseAdv::ComboChanged(tFilterOptions Option, int Index) {
    switch (Option) {
    case foValveChar:
        SetVChar(int32_t(Index));
        SetBaseFilter(Option, false);
        break;
    case foHardClass:
        SetVHardClass(int32_t(Index));
        SetBaseFilter(Option, false);
        break;
    case foGlobeClass:
        SetVGlobeClass(int32_t(Index));
        SetBaseFilter(Option, false);
        break;
    case foValveType:
        SetVValveType(Index < 0 ? -1 : Index + 1);
        SetSeriesFilter(Option, false);
        break;
    case foFlowDirection:
        SetVFlowDir(int32_t(Index));
        SetSeriesFilter(Option, false);
        SCMaValve1AfterCalculate(nullptr);
        break;
    case foFluidPhase:
        SetVFluidPhase(Index < 0 ? -1 : Index + 1);
        SetSeriesFilter(Option, false);
        SCMaValve1AfterCalculate(nullptr);
        break;
    case foStandard:
        SetSeriesFilter(Option, false);
        SCMaValve1AfterCalculate(nullptr);
        break;
    default:
        break;
    }
}

void TFormControlValveDataBaseAdv::cxComboBoxPropertiesCloseUp(const QObject* Sender) {
    const tFilterOptions option = GetFilterOptions(Sender);
    const auto* combo = qobject_cast<const QComboBox*>(Sender);
    if (option == foAll || !combo) return;
    // A plain combo with nothing chosen turns nothing on; the standard box
    // always does.
    if (option != foStandard && combo->currentIndex() < 0) return;
    SetFiltered(option, true);
}

void TFormControlValveDataBaseAdv::TrackBarChanged(tFilterOptions Option, int Position) {
    switch (Option) {
    case foKvs:
        SetVKvsAccuracy(Position);
        break;
    case foSeries:
        SetVSeriesAccuracy(Position);
        break;
    case foSize:
        SetVSizeAccuracy(Position);
        break;
    default:
        return;
    }
    SetFiltered(Option, true);
}

// ---- filter values ----------------------------------------------------------------------

void TFormControlValveDataBaseAdv::RebuildListOf(tFilterOptions Option) {
    switch (ListOf(Option)) {
    case flManufacturer:
        SetManufacturerFilter(Option, false);
        break;
    case flSeries:
        SetSeriesFilter(Option, false);
        break;
    case flValves:
        SetBaseFilter(Option, false);
        break;
    }
}

void TFormControlValveDataBaseAdv::ValueChanged(tFilterOptions Option) {
    if (GetFiltered(Option)) RebuildListOf(Option);
}

void TFormControlValveDataBaseAdv::WriteFilterItem(const char* Name, const QString& Text) {
    TCalcItem* item =
        fSCMaValveFilter->GetMainCalcModuleaValve()->CalcItemByName(QString::fromLatin1(Name));
    if (!item) return;
    const QScopedValueRollback<bool> guard(fWritingFilterItems, true);
    item->SetText(Text);
}

void TFormControlValveDataBaseAdv::WriteFilterValue(const char* Name, Extended Value) {
    auto* item = qobject_cast<TCalcParameter*>(
        fSCMaValveFilter->GetMainCalcModuleaValve()->CalcItemByName(QString::fromLatin1(Name)));
    if (!item) return;
    const QScopedValueRollback<bool> guard(fWritingFilterItems, true);
    item->SetValue(Value);
}

void TFormControlValveDataBaseAdv::SetVManufacturer(const QString& Value) {
    if (!Value.isEmpty() && CurrentText(fCDSManufacturer, "ManufacturerName") != Value &&
        fCDSManufacturer->Locate(QStringLiteral("ManufacturerName"), Value,
                                 TLocateOptions{loCaseInsensitive}))
        GridsChanged();
    if (Value == fVManufacturer) return;
    fVManufacturer = Value;
    if (FManufacturer()) WriteFilterItem("VManufacturer", Value);
    ValueChanged(foManufacturer);
}

void TFormControlValveDataBaseAdv::SetVSeries(const QString& Value) {
    if (!Value.isEmpty() && CurrentText(fCDSSeries, "SeriesName") != Value &&
        fCDSSeries->Locate(QStringLiteral("SeriesName"), Value, TLocateOptions{loCaseInsensitive}))
        GridsChanged();
    if (Value == fVSeries) return;
    fVSeries = Value;
    if (FSeries()) WriteFilterItem("VSeries", Value);
    ValueChanged(foSeries);
}

void TFormControlValveDataBaseAdv::SetVSize(Extended Value) {
    if (SameValue(Value, fVSize)) return;
    // The value snaps to the listed nominal size of that name.
    WriteFilterItem("DNV", StrFunc::GetDNName(Value, fDB->UseDIN(), true));
    const Extended snapped =
        StrFunc::GetDNValue(fSCMaValveFilter->GetMainCalcModuleaValve()->DNV()->GetText());
    if (SameValue(snapped, fVSize)) return;
    fVSize = snapped;
    ValueChanged(foSize);
}

#define FLOAT_SETTER(Setter, Field, Item, Option)                                                  \
    void TFormControlValveDataBaseAdv::Setter(Extended Value) {                                    \
        if (SameValue(Value, Field)) return;                                                       \
        Field = Value;                                                                             \
        WriteFilterValue(Item, Value);                                                             \
        ValueChanged(Option);                                                                      \
    }
FLOAT_SETTER(SetVKvs, fVKvs, "kvs", foKvs)
FLOAT_SETTER(SetVSeat, fVSeat, "Seat", foSeat)
FLOAT_SETTER(SetVStroke, fVStroke, "Stroke", foStroke)
FLOAT_SETTER(SetVpMax, fVPmax, "pMaxValve", fopMax)
FLOAT_SETTER(SetVtMax, fVTmax, "tMaxValve", fotMax)
FLOAT_SETTER(SetVdpMax, fVdPmax, "ValveDpmax", fodpMax)
#undef FLOAT_SETTER

void TFormControlValveDataBaseAdv::SetVRef1(const QString& Value) {
    if (Value == fVRef1) return;
    fVRef1 = Value;
    WriteFilterItem("Ref1", Value);
    ValueChanged(foRef1);
}

void TFormControlValveDataBaseAdv::SetVRef2(const QString& Value) {
    if (Value == fVRef2) return;
    fVRef2 = Value;
    WriteFilterItem("Ref2", Value);
    ValueChanged(foRef2);
}

void TFormControlValveDataBaseAdv::SetVDescription(const QString& Value) {
    if (Value == fVDescription) return;
    fVDescription = Value;
    if (ffDescription) SetBaseFilter(foDescription, false);
}

#define INDEX_SETTER(Setter, Field, Combo, Index, Option)                                          \
    void TFormControlValveDataBaseAdv::Setter(int32_t Value) {                                     \
        if (Value == Field) return;                                                                \
        Field = Value;                                                                             \
        Select(Combo, Index);                                                                      \
        ValueChanged(Option);                                                                      \
    }
INDEX_SETTER(SetVChar, fVChar, fComboValveChar, Value, foValveChar)
INDEX_SETTER(SetVHardClass, fVHardClass, fComboHardClass, Value, foHardClass)
INDEX_SETTER(SetVGlobeClass, fVGLobeClass, fComboGlobeClass, Value, foGlobeClass)
INDEX_SETTER(SetVValveType, fVValveType, fComboValveType, Value - 1, foValveType)
INDEX_SETTER(SetVFlowDir, fVFlowDir, fComboFlowDirection, Value, foFlowDirection)
INDEX_SETTER(SetVFluidPhase, fVFluidPhase, fComboFluidPhase, Value > 0 ? Value - 1 : -1,
             foFluidPhase)
#undef INDEX_SETTER

int32_t TFormControlValveDataBaseAdv::VStandard() const {
    const QVariant key = fComboStandard->currentData();
    return key.isValid() ? key.toInt() : 0;
}

void TFormControlValveDataBaseAdv::SetVStandard(int32_t Value) {
    if (Value == VStandard()) return;
    {
        const QSignalBlocker block(fComboStandard);
        fComboStandard->setCurrentIndex(fComboStandard->findData(Value));
    }
    ValueChanged(foStandard);
}

void TFormControlValveDataBaseAdv::SetVChar(teCharacteristicType Value) {
    switch (Value) {
    case ctLinear:
    case ctMVLin:
        SetVChar(int32_t(1));
        break;
    case ctOnOff:
    case ctMVOO:
        SetVChar(int32_t(2));
        break;
    case ctEqualPercentage:
    case ctModified_eq:
    case ctMeasuredValues:
    case ctMVEQ:
    case ctMVMODEQ:
        SetVChar(int32_t(0));
        break;
    default:
        SetVChar(int32_t(-1));
    }
}

void TFormControlValveDataBaseAdv::SetVChar(teRecommendedCharacteristic Value) {
    switch (Value) {
    case rcLinear:
    case rcModLinear:
        SetVChar(int32_t(1));
        break;
    case rcEqualPercentage:
    case rcModEQP:
    case rcEQP_h08:
    case rcEQP_IEC:
        SetVChar(int32_t(0));
        break;
    default:
        SetVChar(int32_t(-1));
    }
}

void TFormControlValveDataBaseAdv::SetVHardClass(teCvHardClass Value) {
    switch (Value) {
    case haNotHardened:
        SetVHardClass(int32_t(0));
        break;
    case haHardened:
        SetVHardClass(int32_t(1));
        break;
    case haHardAngle:
    case haHardOutlet:
        SetVHardClass(int32_t(2));
        break;
    case haSoftSeated:
    case haPTFElining:
        SetVHardClass(int32_t(3));
        break;
    case haCeramicTrim:
    case haCeramicBody:
        SetVHardClass(int32_t(4));
        break;
    default:
        SetVHardClass(int32_t(-1));
    }
}

void TFormControlValveDataBaseAdv::SetVGlobeClass(teCVGlobeDetails Value) {
    switch (Value) {
    case gdNA:
        SetVGlobeClass(int32_t(-1));
        break;
    case gdMultiholePlug:
        SetVGlobeClass(int32_t(1));
        break;
    case gdMultiChannel:
        SetVGlobeClass(int32_t(2));
        break;
    default:
        SetVGlobeClass(int32_t(0));
    }
}

void TFormControlValveDataBaseAdv::SetVSeriesAccuracy(int32_t Value) {
    if (Value == FVSeriesAccuracy) return;
    FVSeriesAccuracy = Value;
    Move(fTrackBarSeries, Value);
    SetSeriesFilter(foSeries, false);
}

void TFormControlValveDataBaseAdv::SetVSizeAccuracy(int32_t Value) {
    if (Value == FVSizeAccuracy) return;
    FVSizeAccuracy = Value;
    Move(fTrackBarSize, Value);
    SetBaseFilter(foSize, false);
}

void TFormControlValveDataBaseAdv::SetVKvsAccuracy(int32_t Value) {
    if (Value == FVKvsAccuracy) return;
    FVKvsAccuracy = Value;
    Move(fTrackBarKvs, Value);
    SetBaseFilter(foKvs, false);
}

// ---- filter texts -----------------------------------------------------------------------

QString TFormControlValveDataBaseAdv::BuildManufacturerFilter() const {
    if (FManufacturer() && !fVManufacturer.isEmpty())
        return Like(QStringLiteral("ManufacturerName"), u'%' + fVManufacturer + u'%');
    return QString();
}

QString TFormControlValveDataBaseAdv::BuildSeriesFilter() {
    QString filter;
    if (FSeries() && !fVSeries.isEmpty()) {
        switch (FVSeriesAccuracy) {
        case 1:
            And(filter, Like(QStringLiteral("SeriesName"), fVSeries + u'%'));
            break;
        case 2:
            And(filter, Like(QStringLiteral("SeriesName"), u'%' + fVSeries + u'%'));
            break;
        default:
            And(filter, Like(QStringLiteral("SeriesName"), fVSeries));
        }
    }
    aStandardId = -1;
    if (FStandard() && !fComboStandard->currentText().isEmpty()) {
        aStandardId = VStandard();
        const char* format = nullptr;
        int32_t id = 0;
        switch (aStandardId) {
        case 1:
            format = "(StandardId = NULL) or (StandardId <> %1)", id = 2;
            break;
        case 2:
            format = "(StandardId = NULL) or (StandardId <> %1)", id = 1;
            break;
        case 3:
            format = "(StandardId = NULL) or (StandardId = %1)", id = 3;
            break;
        default:
            break;
        }
        if (format) And(filter, QString::fromLatin1(format).arg(id));
    }
    aValveTypeId = -1;
    if (FValveType() && fVValveType >= 0) {
        And(filter, QStringLiteral("ValveTypeId = %1").arg(fVValveType));
        aValveTypeId = fVValveType;
    }
    CheckGlobeClass();
    if (FBalanced()) And(filter, QStringLiteral("BalancedTrim > 0"));
    aFlowDirection = -1;
    if (FFlowDir() && fVFlowDir >= 0) {
        aFlowDirection = fVFlowDir;
        if (fVFlowDir == 0)
            And(filter, QStringLiteral("(FlowDirection = NULL) or (FlowDirection <> 2)"));
        else if (fVFlowDir == 1)
            And(filter, QStringLiteral("(FlowDirection = NULL) or (FlowDirection <> 1)"));
        else if (fVFlowDir == 2)
            And(filter, QStringLiteral("(FlowDirection = NULL) or (FlowDirection = 3)"));
    }
    aFluidPhase.reset();
    if (FFluidPhase() && fVFluidPhase > 0) {
        aFluidPhase.set(0);
        if (fVFluidPhase < 256) aFluidPhase.set(size_t(fVFluidPhase));
        if (fVFluidPhase == 1)
            And(filter, QStringLiteral("(Application = NULL) or (Application = 1)"));
        else if (fVFluidPhase == 2)
            And(filter, QStringLiteral("(Application = NULL) or (Application <> 3)"));
        else if (fVFluidPhase == 3)
            And(filter, QStringLiteral("(Application = NULL) or (Application <> 2)"));
    }
    return filter;
}

void TFormControlValveDataBaseAdv::TranslateReferences(QString& Ref1, QString& Ref2) {
    // The table maps the reference numbers of the maker's sizing tool to the
    // database's; a number it does not list stands for itself.
    if (!fCDSReferences->Active() || fCDSReferences->IsEmpty()) return;
    const bool one = FRef1() && !Ref1.isEmpty();
    const bool two = FRef2() && !Ref2.isEmpty();
    const auto number = [](const QString& Text, QVariant& Value) {
        bool ok = false;
        const int32_t n = Text.toInt(&ok);
        if (ok) Value = n;
        return ok;
    };
    QVariant first, second;
    if (one && !FRef2()) {
        if (!number(Ref1, first)) return;
        const QVariant found =
            fCDSReferences->Lookup(QStringLiteral("SearchRefNo"), first, QStringLiteral("RefNo"));
        if (found.isValid() && !found.isNull()) Ref1 = found.toString();
    } else if (two && !FRef1()) {
        if (!number(Ref2, second)) return;
        const QVariant found = fCDSReferences->Lookup(QStringLiteral("SearchLineNo"), second,
                                                      QStringLiteral("LineNo"));
        if (found.isValid() && !found.isNull()) Ref2 = found.toString();
    } else if (one && two) {
        if (!number(Ref1, first) || !number(Ref2, second)) return;
        const QVariantList found =
            fCDSReferences
                ->Lookup(QStringLiteral("SearchRefNo;SearchLineNo"), QVariantList{first, second},
                         QStringLiteral("RefNo;LineNo"))
                .toList();
        if (found.size() == 2) {
            Ref1 = found[0].toString();
            Ref2 = found[1].toString();
        }
    }
}

QString TFormControlValveDataBaseAdv::BuildBaseFilter() {
    aDNMin = aDNMax = aKvMin = aKvMax = aSeatMin = aSeatMax = aStrokeMin = aStrokeMax = apMin =
        atMin = adpMin = NA();
    aValveClass.reset();
    aCharType.reset();
    aHardClass.reset();
    aGlobeClass.reset();
    // The fluid phase is a series criterion: the series text keeps it.
    aAntiCav = aLowNoise = false;
    QString filter;
    // An outside reference names its valves alone.
    if (FRef1() || FRef2()) {
        QString ref1 = fVRef1, ref2 = fVRef2;
        TranslateReferences(ref1, ref2);
        if (FRef1() && !ref1.isEmpty()) And(filter, Like(QStringLiteral("Ref1"), ref1));
        if (FRef2() && !ref2.isEmpty()) And(filter, Like(QStringLiteral("Ref2"), ref2));
    }
    if (FManufacturer()) {
        TCalcItem* item = fSCMaValveFilter->GetMainCalcModuleaValve()->VManufacturer();
        if (item->GetText().isEmpty())
            item->SetText(CurrentText(fCDSManufacturer, "ManufacturerName"));
    }
    if (!filter.isEmpty()) return filter;

    if (FUnreferenced)
        And(filter,
            QStringLiteral("( (Ref1 IS NULL) or (Ref1 = '') or (Ref2 IS NULL) or (Ref2 = '') )"));
    if (FSize() && IsAvail(fVSize)) {
        const Extended v = fVSize;
        switch (FVSizeAccuracy) {
        case 1:
            aDNMin = 0.85L * v, aDNMax = 5 * v;
            break;
        case 2:
            aDNMin = 0.65L * v, aDNMax = 20 * v;
            break;
        default:
            aDNMin = 0.94L * v, aDNMax = v / 0.94L;
        }
        And(filter, QStringLiteral("DNValue >= ") + G(aDNMin));
        And(filter, QStringLiteral("DNValue <= ") + G(aDNMax));
    }
    if (FKvs() && IsAvail(fVKvs)) {
        const Extended v = fVKvs;
        switch (FVKvsAccuracy) {
        case 1:
            aKvMin = 0.95L * v, aKvMax = 2.5L * v;
            break;
        case 2:
            aKvMin = 0.9L * v, aKvMax = 5 * v;
            break;
        case 3:
            aKvMin = 0.9L * v, aKvMax = 20 * v;
            break;
        default:
            aKvMin = 0.9999L * v, aKvMax = 1.0001L * v;
        }
        And(filter, QStringLiteral("(KV100m >= %1)").arg(G(aKvMin)));
        And(filter, QStringLiteral("(KV100m <= %1)").arg(G(aKvMax)));
    }
    if (FpMax() && IsAvail(fVPmax)) {
        apMin = 0.99L * fVPmax;
        And(filter, QStringLiteral("((max_p > %1) or (max_p = NULL))").arg(G(apMin)));
    }
    if (FtMax() && IsAvail(fVTmax)) {
        // One degree below the value.
        atMin = fVTmax - 1;
        And(filter, QStringLiteral("((max_t > %1) or (max_t = NULL))").arg(G(atMin)));
    }
    if (FdpMax() && IsAvail(fVdPmax)) {
        adpMin = 0.99L * fVdPmax;
        And(filter, QStringLiteral("((dp > %1) or (dp = NULL))").arg(G(adpMin)));
    }
    if (ffDescription && !fVDescription.isEmpty())
        And(filter, Like(QStringLiteral("SND_DN"), fVDescription));
    if (FSeat() && IsAvail(fVSeat)) {
        aSeatMin = 0.98L * fVSeat, aSeatMax = fVSeat / 0.98L;
        And(filter, QStringLiteral("((SEAT >= %1) or (SEAT = NULL))").arg(G(aSeatMin)));
        And(filter, QStringLiteral("((SEAT <= %1) or (SEAT = NULL))").arg(G(aSeatMax)));
    }
    if (FStroke() && IsAvail(fVStroke)) {
        aStrokeMin = 0.98L * fVStroke, aStrokeMax = fVStroke / 0.98L;
        And(filter, QStringLiteral("((Stroke >= %1) or (Stroke = NULL))").arg(G(aStrokeMin)));
        And(filter, QStringLiteral("((Stroke <= %1) or (Stroke = NULL))").arg(G(aStrokeMax)));
    }
    if (FMultiStage()) {
        And(filter, QStringLiteral("(VValveClass = %1) or (VValveClass = %2)")
                        .arg(int(vcMultiStageStd))
                        .arg(int(vcMultiStageHD)));
        aValveClass.set(vcMultiStageStd);
        aValveClass.set(vcMultiStageHD);
    }
    if (FAntiCav()) {
        And(filter, QStringLiteral("(vAntiCav = 1)"));
        aAntiCav = true;
    }
    if (FLowNoise()) {
        And(filter, QStringLiteral("(vLowNoise = 1)"));
        aLowNoise = true;
    }
    const auto anyOf = [&filter](const char* Field, std::initializer_list<int> Values,
                                 bool OrNull) {
        QString term;
        for (const int v : Values)
            StrFunc::AddToFilter(term, QStringLiteral("%1 = %2").arg(QLatin1String(Field)).arg(v),
                                 false);
        if (OrNull)
            StrFunc::AddToFilter(term, QString::fromLatin1(Field) + QStringLiteral(" = NULL"),
                                 false);
        And(filter, term);
    };
    const auto setOf = [](tSmallIntSet& Set, std::initializer_list<int> Values) {
        for (const int v : Values)
            Set.set(size_t(v));
    };
    if (FChar() && fVChar >= 0) {
        // CharTypeID is the characteristic's ordinal plus one.
        if (fVChar == 0) {
            anyOf("CharTypeID", {1, 6, 3, 9, 5}, false);
            setOf(aCharType, {0, 2, 4, 5, 8});
        } else if (fVChar == 1) {
            anyOf("CharTypeID", {2, 7}, false);
            setOf(aCharType, {1, 6});
        } else if (fVChar == 2) {
            anyOf("CharTypeID", {4, 8}, false);
            setOf(aCharType, {3, 7});
        }
    }
    if (FGlobeClass() && fVGLobeClass >= 0) {
        // Trim types are the valve type times ten plus the trim index.
        if (fVGLobeClass == 0) {
            And(filter, QStringLiteral("(ValveTrimType <> 14) and (ValveTrimType <> 84) and "
                                       "(ValveTrimType <> 94) and (ValveTrimType <> 16) and "
                                       "(ValveTrimType <> 86) and (ValveTrimType <> 96)"));
            for (int code = 10; code <= 99; ++code)
                if ((code <= 19 || code >= 80) && code % 10 != 4 && code % 10 != 6)
                    aGlobeClass.set(size_t(code));
        } else if (fVGLobeClass == 1) {
            anyOf("ValveTrimType", {14, 84, 94}, false);
            setOf(aGlobeClass, {14, 84, 94});
        } else if (fVGLobeClass == 2) {
            anyOf("ValveTrimType", {16, 86, 96}, false);
            setOf(aGlobeClass, {16, 86, 96});
        }
    }
    if (FHardClass()) {
        switch (fVHardClass) {
        case 0:
            anyOf("Hardened", {1, 0}, true);
            setOf(aHardClass, {0, 1});
            break;
        case 1:
            anyOf("Hardened", {2, 0, 7, 8}, true);
            setOf(aHardClass, {0, 2, 7, 8});
            break;
        case 2:
            anyOf("Hardened", {2, 0, 3, 4, 8}, true);
            setOf(aHardClass, {0, 2, 3, 4, 8});
            break;
        case 3:
            anyOf("Hardened", {5, 6}, false);
            setOf(aHardClass, {5, 6});
            break;
        case 4:
            anyOf("Hardened", {7, 8}, false);
            setOf(aHardClass, {7, 8});
            break;
        default:
            break;
        }
    }
    return filter;
}

// ---- record hooks -----------------------------------------------------------------------

bool TFormControlValveDataBaseAdv::IsFavorite(const QString& Name) const {
    return fFavorites->IndexOf(Name) >= 0;
}

bool TFormControlValveDataBaseAdv::IsFavorite(int32_t ManufacturerId) const {
    for (int i = 0; i < fFavorites->Count(); ++i)
        if (const auto* no = dynamic_cast<const TManufacturerNo*>(fFavorites->Objects(i));
            no && no->Value == ManufacturerId)
            return true;
    return false;
}

void TFormControlValveDataBaseAdv::GetSuitableSeries() {
    if (!fDoSetBaseFilter) return;
    fDoSetBaseFilter = false;
    const auto restore = qScopeGuard([this] { fDoSetBaseFilter = true; });
    fSuitableSeriesList.clear();
    fAvailableSeriesIds.clear();
    TField* series = fCDSBaseAvailable->FieldByName(QStringLiteral("SeriesID"));
    for (fCDSBaseAvailable->First(); !fCDSBaseAvailable->Eof(); fCDSBaseAvailable->Next()) {
        if (series->IsNull()) continue;
        const int32_t id = series->AsInteger();
        if (fAvailableSeriesIds.contains(id)) continue;
        fAvailableSeriesIds.insert(id);
        fSuitableSeriesList.append(QString::number(id));
    }
    fAvailableSeriesDirty = false;
}

const QSet<int32_t>& TFormControlValveDataBaseAdv::AvailableSeriesIds() {
    if (fAvailableSeriesDirty) GetSuitableSeries();
    return fAvailableSeriesIds;
}

const QSet<int32_t>& TFormControlValveDataBaseAdv::AvailableManufacturerIds() {
    if (fAvailableManufacturersDirty) {
        fAvailableManufacturerIds.clear();
        TField* manufacturer = fCDSSeriesAvailable->FieldByName(QStringLiteral("ManufacturerID"));
        for (fCDSSeriesAvailable->First(); !fCDSSeriesAvailable->Eof(); fCDSSeriesAvailable->Next())
            if (!manufacturer->IsNull())
                fAvailableManufacturerIds.insert(manufacturer->AsInteger());
        fAvailableManufacturersDirty = false;
    }
    return fAvailableManufacturerIds;
}

void TFormControlValveDataBaseAdv::CDSManufacturerFilterRecord(TDataSet& DataSet, bool& Accept) {
    const int32_t id = IntOf(DataSet, "ManufacturerID");
    Accept = !FOnlyFavorites || IsFavorite(id);
    if (Accept && FFilterManufacturer && fCDSSeriesAvailable->Filtered())
        Accept = AvailableManufacturerIds().contains(id);
}

bool TFormControlValveDataBaseAdv::SeriesAccepted(TDataSet& DataSet) {
    if (FOnlyFavorites && !IsFavorite(IntOf(DataSet, "ManufacturerID"))) return false;
    return !fCDSBaseAvailable->Filtered() ||
           AvailableSeriesIds().contains(IntOf(DataSet, "SeriesID"));
}

void TFormControlValveDataBaseAdv::CDSSeriesFilterRecord(TDataSet& DataSet, bool& Accept) {
    Accept = SeriesAccepted(DataSet);
}

void TFormControlValveDataBaseAdv::CDSSeriesAVFilterRecord(TDataSet& DataSet, bool& Accept) {
    Accept = SeriesAccepted(DataSet);
}

void TFormControlValveDataBaseAdv::CDSBaseAvailableFilterRecord(TDataSet& DataSet, bool& Accept) {
    // With manufacturer ids in the valve rows, Cv100m holds the valve's manufacturer.
    Accept = !FOnlyFavorites || IsFavorite(IntOf(DataSet, "Cv100m"));
}

void TFormControlValveDataBaseAdv::HookManufacturers() {
    if (FOnlyFavorites || FFilterManufacturer)
        fCDSManufacturer->OnFilterRecord = [this](TDataSet& DataSet, bool& Accept) {
            CDSManufacturerFilterRecord(DataSet, Accept);
        };
    else
        fCDSManufacturer->OnFilterRecord = nullptr;
}

// ---- applying the texts -----------------------------------------------------------------

void TFormControlValveDataBaseAdv::ApplyFilter(TYRKClientDataSet* List, const QString& Text,
                                               bool Filtered, bool Anew) {
    const TWaitCursor wait;
    const TBookmark kept = List->GetBookmark();
    // The handlers hear of the list once, when it is done.
    List->DisableControls();
    const auto enable = qScopeGuard([List] { List->EnableControls(); });
    if (List == fCDSBaseAvailable) fAvailableSeriesDirty = true;
    if (List == fCDSBaseAvailable || List == fCDSSeriesAvailable)
        fAvailableManufacturersDirty = true;
    // Off and on again asks the record hooks anew.
    if (Anew) List->SetFiltered(false);
    List->SetFilter(Text);
    List->SetFiltered(Filtered);
    if (List->BookmarkValid(kept))
        List->GotoBookmark(kept);
    else
        List->First();
}

void TFormControlValveDataBaseAdv::Refilter(TYRKClientDataSet* List) {
    if (List->Filtered()) ApplyFilter(List, List->Filter(), true, true);
}

bool TFormControlValveDataBaseAdv::SeriesViewsFiltered(const QString& Text) const {
    return FOnlyFavorites ||
           (FFilterManufacturer && (!Text.isEmpty() || fCDSBaseAvailable->Filtered()));
}

void TFormControlValveDataBaseAdv::SetManufacturerFilter(tFilterOptions /*Option*/, bool Force) {
    if (!Force && !fInitialized) return;
    if (FManufacturer()) {
        TCalcItem* item = fSCMaValveFilter->GetMainCalcModuleaValve()->VManufacturer();
        if (item->GetText().isEmpty())
            item->SetText(CurrentText(fCDSManufacturer, "ManufacturerName"));
    }
    const QString text = BuildManufacturerFilter();
    if (text != fCDSManufacturer->Filter()) ApplyFilter(fCDSManufacturer, text, true);
}

void TFormControlValveDataBaseAdv::SetSeriesFilter(tFilterOptions /*Option*/, bool Force) {
    if ((!Force && !fInitialized) || fFiltering) return;
    if (FSeries()) {
        TCalcItem* item = fSCMaValveFilter->GetMainCalcModuleaValve()->VSeries();
        if (item->GetText().isEmpty()) item->SetText(CurrentText(fCDSSeries, "SeriesName"));
    }
    const QString text = BuildSeriesFilter();
    if (text == fCDSSeries->Filter()) return;
    ApplyFilter(fCDSSeriesAvailable, text, SeriesViewsFiltered(text));
    ApplyFilter(fCDSSeries, text, !text.isEmpty() || fCDSBaseAvailable->Filtered());
    RefreshManufacturerFilter(true, true);
}

void TFormControlValveDataBaseAdv::SetBaseFilter(tFilterOptions Option, bool Force) {
    if ((!Force && !fInitialized) || fFiltering) return;
    const QString criteria = BuildBaseFilter();
    const auto withSeries = [&] {
        QString text = criteria;
        And(text, QStringLiteral("SeriesID = %1").arg(CurrentId(fCDSSeries, "SeriesID")));
        return text;
    };
    QString text = withSeries();
    if (text == fCDSBase->Filter()) return;
    {
        fFiltering = true;
        const auto done = qScopeGuard([this] { fFiltering = false; });
        const TBookmark series = fCDSSeries->GetBookmark();
        ApplyFilter(fCDSBase, text, fCDSBase->Filtered());
        if (Option != foSeries) SetBaseAvailableFilter(Option, Force);
        // The series may have left the list with its last fitting valve.
        if (!fCDSSeries->BookmarkValid(series)) text = withSeries();
        ApplyFilter(fCDSBase, text, true);
    }
    // The handlers skipped while the lists were rebuilt catch up with the
    // rows the lists are on now.
    if (fInitialized) {
        if (CurrentId(fCDSManufacturer, "ManufacturerID") != FActiveManId)
            DataSourceManufacturerDataChange();
        if (CurrentId(fCDSSeries, "SeriesID") != FActiveSerisId) DataSourceSeriesDataChange();
    }
    SCMaValve1AfterCalculate(nullptr);
}

void TFormControlValveDataBaseAdv::SetBaseAvailableFilter(tFilterOptions /*Option*/, bool Force) {
    if (!Force && !fInitialized) return;
    QString text = BuildBaseFilter();
    // Valve rows carry their manufacturer only in databases of the current
    // layout; in older ones Cv100m is a flow coefficient.
    if (!text.isEmpty() && !FFilterManufacturer && fDB->ManIDinBase())
        And(text, QStringLiteral("Cv100m = %1").arg(CurrentId(fCDSManufacturer, "ManufacturerID")));
    if (!fCDSBaseAvailable->Filtered() || text != fCDSBaseAvailable->Filter()) {
        if (!text.isEmpty())
            ApplyFilter(fCDSBaseAvailable, text, true);
        else
            ApplyFilter(fCDSBaseAvailable, fCDSBaseAvailable->Filter(), false);
    }
    RefreshSeriesFilter(true, true);
    RefreshManufacturerFilter(true, true);
}

void TFormControlValveDataBaseAdv::RefreshManufacturerFilter(bool /*KeepPosition*/, bool Force) {
    if (!Force && !fInitialized) return;
    Refilter(fCDSManufacturer);
}

void TFormControlValveDataBaseAdv::RefreshSeriesFilter(bool /*KeepPosition*/, bool Force) {
    if (!Force && !fInitialized) return;
    const QString text = fCDSSeries->Filter();
    ApplyFilter(fCDSSeriesAvailable, fCDSSeriesAvailable->Filter(), SeriesViewsFiltered(text),
                true);
    ApplyFilter(fCDSSeries, text, !text.isEmpty() || fCDSBaseAvailable->Filtered(), true);
}

void TFormControlValveDataBaseAdv::RefreshBaseFilter(bool /*KeepPosition*/) {
    if (!fInitialized) return;
    Refilter(fCDSBase);
    GridsChanged();
}

void TFormControlValveDataBaseAdv::FilteredChanged(tFilterOptions Option) {
    SetManufacturerFilter(Option, false);
    SetSeriesFilter(Option, false);
    SetBaseFilter(Option, false);
    SCMaValve1AfterCalculate(nullptr);
}

void TFormControlValveDataBaseAdv::SetFiltering(bool Value) {
    if (Value == fFiltering) return;
    fFiltering = Value;
    if (Value) return;
    SetManufacturerFilter(foAll, false);
    SetSeriesFilter(foAll, false);
    SetBaseFilter(foAll, false);
}

void TFormControlValveDataBaseAdv::KeepRows(const std::function<void()>& Change) {
    const TBookmark manufacturer = fCDSManufacturer->GetBookmark();
    const TBookmark series = fCDSSeries->GetBookmark();
    const TBookmark valve = fCDSBase->GetBookmark();
    for (TYRKClientDataSet* list : {fCDSManufacturer, fCDSSeries, fCDSBase})
        list->DisableControls();
    const auto back = qScopeGuard([&] {
        const auto relocate = [](TYRKClientDataSet* List, const TBookmark& Kept) {
            if (List->BookmarkValid(Kept)) List->GotoBookmark(Kept);
        };
        relocate(fCDSManufacturer, manufacturer);
        fCDSManufacturer->EnableControls();
        relocate(fCDSSeries, series);
        fCDSSeries->EnableControls();
        relocate(fCDSBase, valve);
        fCDSBase->EnableControls();
    });
    Change();
}

void TFormControlValveDataBaseAdv::SetOnlyFavorites(bool Value) {
    if (Value != FOnlyFavorites) {
        KeepRows([&] {
            const bool hiding = FFilterManufacturer;
            FFilterManufacturer = false;
            ActionFilterManufacturer->setChecked(false);
            FOnlyFavorites = Value;
            SetBaseAvailableFilter(foAll, false);
            fCDSManufacturer->SetFiltered(false);
            HookManufacturers();
            FilteredChanged(foAll);
            fCDSManufacturer->SetFiltered(true);
            if (Value) SetFilterManufacturer(hiding);
        });
        GridsChanged();
    }
    ActionShowFavorites->setChecked(FOnlyFavorites);
}

void TFormControlValveDataBaseAdv::SetFilterManufacturer(bool Value) {
    // Without the valves' manufacturers nothing tells which to hide.
    if (Value && !fDB->ManIDinBase()) Value = false;
    if (Value == FFilterManufacturer) return;
    KeepRows([&] {
        FFilterManufacturer = Value;
        ActionFilterManufacturer->setChecked(Value);
        SetBaseAvailableFilter(foAll, false);
        fCDSManufacturer->SetFiltered(false);
        HookManufacturers();
        FilteredChanged(foAll);
        fCDSManufacturer->SetFiltered(true);
    });
    GridsChanged();
}

void TFormControlValveDataBaseAdv::SetUnreferenced(bool Value) {
    if (Value == FUnreferenced) return;
    FUnreferenced = Value;
    RefreshBaseFilter(true);
}

bool TFormControlValveDataBaseAdv::LocateBase(const QString& Caption, Extended Size, bool Whole) {
    if (Caption.isEmpty()) return false;
    TField* caption = fCDSBase->FieldByName(QStringLiteral("Caption"));
    if (!fCDSBase->IsEmpty() && caption->AsString().compare(Caption, Qt::CaseInsensitive) == 0)
        return true;
    bool found = false;
    {
        fCDSBase->DisableControls();
        const auto enable = qScopeGuard([this] { fCDSBase->EnableControls(); });
        if (!IsAvail(Size)) {
            fCDSBase->First();
            found = !fCDSBase->IsEmpty();
        } else {
            found =
                fCDSBase->LocateViaFilter(QStringLiteral("DNValue >= ") + G(0.9L * Size), false);
        }
        if (found) found = WalkToCaption(fCDSBase, Caption, Whole);
        if (!found) fCDSBase->First();
    }
    RefreshGrids();
    return found;
}
