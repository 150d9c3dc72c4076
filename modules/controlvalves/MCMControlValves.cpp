#include "modules/controlvalves/MCMControlValves.h"

#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcUnit.h"
#include "core/framework/CalculationsAfterScope.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/KeptClassAnswers.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modulebase/UDBMaterialInterface.h"
#include "modulebase/uPressureRating.h"
#include "modules/controlvalves/uRiDescription.h"
#include "modules/throttling/uControlValves.h"
#include "modules/throttling/uResistor.h"

#include <cmath>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace MCMControlValves {

Extended ApproxXfg(Extended p2, Extended t2, Extended xFGRef, Extended p2Ref, Extended t2Ref) {
    if (!MathUtil::AreAvail({p2, t2, xFGRef, p2Ref, t2Ref})) return MathUtil::NA();
    if (p2Ref <= 0) return MathUtil::NA();
    const Extended refDenominator = t2Ref + 273.15L;
    const Extended p2Power = std::pow(p2, 4.0L);
    if (refDenominator == 0 || p2Power == 0) return MathUtil::NA();
    const Extended result =
        std::pow(p2Ref, 4.0L) / refDenominator * xFGRef * (t2 + 273.15L) / p2Power;
    if (!std::isfinite(result)) return MathUtil::NA();
    return result;
}

QString PointSuffix(int Point) {
    switch (Point) {
    case 2: return Rtl::Translate(QString::fromUtf16(BasicDecl::cOP2));
    case 3: return Rtl::Translate(QString::fromUtf16(BasicDecl::cOP3));
    default: return Rtl::Translate(QString::fromUtf16(BasicDecl::cOPX));
    }
}

} // namespace MCMControlValves

namespace {

using namespace BasicDecl;
using uControlValves::cCVCanCalcText;
using uPressureRating::cStdClasses;

enum TCVKind : uint8_t {
    cvkInput,
    cvkInOut,
    cvkOverrule,
    cvkModify,
    cvkOutput,
    cvkSound,
    cvkRi,
    cvkResistor,
    cvkString,
    cvkSwitch,
    cvkList,
    cvkDataList,
    cvkValveTypeList,
    cvkDataMulti,
    cvkMatMulti
};

// Settings of a row that differ from the class defaults.
enum TCVFlag : uint32_t {
    cvNotOverrulable = 1u << 0,
    cvOverrulable = 1u << 1,
    cvStateDatabase = 1u << 2,
    cvStateCalculated = 1u << 3,
    cvStateUser = 1u << 4,
    cvInUse = 1u << 5,
    cvDetailHigh = 1u << 6,
    cvDetailOfSource = 1u << 7,
    cvDisabled = 1u << 8,
    cvNotUtilized = 1u << 9,
    cvNotModifiable = 1u << 10,
    cvReadOnly = 1u << 11,
    cvOn = 1u << 12,
    cvOff = 1u << 13,
    cvLower = 1u << 14,
    cvUpper = 1u << 15,
    cvShortFromSource = 1u << 16,
    cvCaptionFromSource = 1u << 17,
};

using TValueList = std::span<const char16_t* const>;

template <class A> TValueList ValueList(const A& List) {
    return TValueList(List.begin(), List.size());
}
const TValueList NoValues{};

struct TCVRow {
    int No;
    const char16_t* Name;
    TCVKind Kind;
    TQuantity Quantity;
    int Step;
    uint32_t Flags;
    Extended Lower;
    Extended Upper;
    TValueList Values;
    uint32_t Visible;
    const char16_t* Source;
    int Point;
    const char16_t* ShortCaption;
    const char16_t* Caption;
};

// clang-format off
const TCVRow cRows[] = {
#define CV_ITEM(No, Name, Kind, Quantity, Step, Flags, Lower, Upper, Values, Visible, Source, \
                Point, Short, Caption)                                                       \
    {No, u"" #Name, cvk##Kind, Quantity, Step, Flags, Lower, Upper, Values, Visible, Source,  \
     Point, Short, Caption},
#include "modules/controlvalves/MCMControlValvesItems.h"
#undef CV_ITEM
};
// clang-format on

static_assert(std::size(cRows) == TCustomMCM3ControlValves::cItemCount);

TCalcItem* NewItem(QObject* Owner, const TCVRow& Row) {
    const TQuantity q = Row.Quantity;
    switch (Row.Kind) {
    case cvkInput: return new TInputParameter(Owner, q);
    case cvkInOut: return new TInOutParameter(Owner, q);
    case cvkOverrule: return new TOverruleParameter(Owner, q);
    case cvkModify: return new TModifyParameter(Owner, q);
    case cvkOutput: return new TOutputParameter(Owner, q);
    case cvkSound: return new tSoundOutputParameter(Owner, q);
    case cvkRi: return new tRiOutputParameter(Owner, q);
    case cvkResistor: return new TResistorOutputParameter(Owner, q);
    case cvkString: return new TCalcRelevantString(Owner);
    case cvkSwitch: return new TCalcSwitch(Owner);
    case cvkList: return new TCalcListSwitch(Owner);
    case cvkDataList: return new TDataListSwitch(Owner);
    case cvkValveTypeList: return new TDNVDataListSwitch(Owner);
    case cvkDataMulti: return new TDataMultiSwitch(Owner);
    case cvkMatMulti: return new TMatDataMultiSwitch(Owner);
    }
    return nullptr;
}

// Value list, visible entries, bounds and flags of a new item, in that order.
void SetUp(TCalcItem* Item, const TCVRow& Row, const TCalcItem* Source) {
    if (auto* list = CompCalcLink::CastKept<TCalcListSwitch>(Item)) {
        for (const char16_t* value : Row.Values) list->AddValue(QString::fromUtf16(value));
        if (Row.Visible) {
            TVisibleSwitchIndexes visible;
            for (int i = 0; i < 32; ++i)
                if (Row.Visible & (1u << i)) visible.Include(i);
            list->SetVisibleIndexes(visible);
        }
    }
    if (auto* parameter = CompCalcLink::ParameterCast(Item)) {
        if (Row.Flags & cvLower) parameter->SetLowerBound(Row.Lower);
        if (Row.Flags & cvUpper) parameter->SetUpperBound(Row.Upper);
    }
    const uint32_t f = Row.Flags;
    if (f & cvNotOverrulable) Item->SetCanBeOverruled(false);
    if (f & cvOverrulable) Item->SetCanBeOverruled(true);
    if (f & cvStateDatabase) Item->SetInputState(isDataBase);
    if (f & cvStateCalculated) Item->SetInputState(isCalculated);
    if (f & cvStateUser) Item->SetInputState(isUser);
    if (f & cvInUse) Item->SetIsUsed(true);
    if (f & cvDetailHigh) Item->SetDetailLevel(dlHigh);
    if ((f & cvDetailOfSource) && Source) Item->SetDetailLevel(Source->GetDetailLevel());
    if (f & cvDisabled) Item->SetEnabled(false);
    if (f & cvNotUtilized) Item->SetUtilized(false);
    if (f & cvNotModifiable) Item->SetCanBeModified(false);
    if (f & cvReadOnly) Item->SetReadOnly(true);
    if (auto* onOff = CompCalcLink::ItemCast<TCalcSwitch>(Item)) {
        if (f & cvOn) onOff->SetChecked(true);
        if (f & cvOff) onOff->SetChecked(false);
    }
}

QString OwnCaption(const TCVRow& Row, const TCalcItem* Source) {
    if ((Row.Flags & cvCaptionFromSource) && Source) return Source->GetCaption();
    return QString::fromUtf16(Row.Caption);
}

} // namespace

// ---- TCustomMCM3ControlValves -----------------------------------------------------------

TCustomMCM3ControlValves::TCustomMCM3ControlValves(QObject* AOwner)
    : TCustomMCM3SubstancesMaterialPipe3Flow(AOwner) {
    // The steps of the points write a dozen results each into this module;
    // it calculates once after each step, with all of them.
    CompCalcLink::CalculateAfterWriters(&TCustomMCM3ControlValves::staticMetaObject);
    AdjustInheritedItems();
    CreateItems(4);
    SetCaptions();
    CreateItems(6);
    CreateItems(7);

    fDNV1Item = DNV();
    fListDN1Item = ListDN();
    PresetEnvelopeReferences();
    fp2Test = {p2(), p2Ap2(), p2Ap3(), p2ApX()};
}

void TCustomMCM3ControlValves::PresetEnvelopeReferences() {
    fP1maxParam = pDesign();
    fP2maxParam = MathUtil::IsAvail(p2Design()->GetValue()) ? p2Design() : pDesign();
    fT1maxParam = tDesign();
    fT2maxParam = MathUtil::IsAvail(t2Design()->GetValue()) ? t2Design() : tDesign();
    fTminParam = tMinDesign();
}

TCustomMCM3ControlValves::~TCustomMCM3ControlValves() {
    fResistorDNList.clear();
    fResistorP1List.clear();
    fResistorKvList.clear();
}

void TCustomMCM3ControlValves::AdjustInheritedItems() {
    Rho1()->SetShortCaption(QStringLiteral(u"ϱ1"));
    DN()->SetShortCaption(QStringLiteral("DN2"));
    PN()->SetShortCaption(QStringLiteral("PN2"));
    DaP()->SetShortCaption(QStringLiteral("Do2"));
    tp()->SetShortCaption(QStringLiteral("tP2"));
    DiP()->SetShortCaption(QStringLiteral("Di2"));
    H1()->SetShortCaption(QStringLiteral("h1'"));
    DaP()->SetIsUsed(true);
    tp()->SetIsUsed(true);
    DiP()->SetIsUsed(true);
}

namespace {

// The rows of each name, in table order: every row made looks up its source
// by name, and the table has hundreds of rows.
const std::unordered_map<std::u16string_view, std::vector<std::size_t>>& RowsByName() {
    static const auto rows = [] {
        std::unordered_map<std::u16string_view, std::vector<std::size_t>> map;
        for (std::size_t i = 0; i < std::size(cRows); ++i)
            map[std::u16string_view(cRows[i].Name)].push_back(i);
        return map;
    }();
    return rows;
}

} // namespace

TCalcItem* TCustomMCM3ControlValves::SourceItem(const char16_t* Name) const {
    if (!Name) return nullptr;
    const auto& rows = RowsByName();
    if (const auto found = rows.find(std::u16string_view(Name)); found != rows.end())
        for (const std::size_t i : found->second)
            if (fItems[i]) return fItems[i];
    // An inherited item, by its property: the item list is not built yet.
    const QByteArray property = QString::fromUtf16(Name).toLatin1();
    return qobject_cast<TCalcItem*>(this->property(property.constData()).value<QObject*>());
}

void TCustomMCM3ControlValves::CreateItems(int Step) {
    for (std::size_t i = 0; i < std::size(cRows); ++i) {
        const TCVRow& row = cRows[i];
        if (row.Step != Step) continue;
        TCalcItem* source = SourceItem(row.Source);
        TCalcItem* item = NewItem(this, row);
        fItems[i] = item;
        SetUp(item, row, source);
        if ((row.Flags & cvShortFromSource) && source)
            item->SetShortCaption(source->GetShortCaption() +
                                  MCMControlValves::PointSuffix(row.Point));
        else
            item->SetShortCaption(QString::fromUtf16(row.ShortCaption));
        // The items made before the caption step get theirs there.
        if (Step != 4) item->SetCaption(OwnCaption(row, source));
    }
    if (Step == 4) DNV()->SetShortCaption(QStringLiteral("DN2"));
}

void TCustomMCM3ControlValves::SetCaptions() {
    for (std::size_t i = 0; i < std::size(cRows); ++i)
        if (cRows[i].Step == 4) fItems[i]->SetCaption(OwnCaption(cRows[i], SourceItem(cRows[i].Source)));
    P1()->SetCaption(QStringLiteral("Absoluter Druck vor dem Ventil"));
    DN()->SetCaption(QStringLiteral("Nennweite nach dem Ventil"));
    PN()->SetCaption(QStringLiteral("Nenndruckstufe nach dem Ventil"));
    DaP()->SetCaption(QStringLiteral("Rohraussendurchmesser nach dem Ventil"));
    tp()->SetCaption(QStringLiteral("Rohrwandstaerke nach dem Ventil"));
    DiP()->SetCaption(QStringLiteral("Rohrinnendurchmesser nach dem Ventil"));
    PipeClass()->SetCaption(QStringLiteral("Baulaenge und Druckstufe nach"));
    DNV()->SetCaption(QStringLiteral("Ventilnennweitenwert im Ausgang"));
}

TCalcItem* TCustomMCM3ControlValves::ItemByNo(int No) const {
    if (No < 1 || No > cItemCount) return nullptr;
    return fItems[static_cast<std::size_t>(No - 1)];
}

QString TCustomMCM3ControlValves::ItemName(int No) {
    if (No < 1 || No > cItemCount) return QString();
    return QString::fromUtf16(cRows[No - 1].Name);
}

#define CV_ITEM(No, Name, Kind, ...)                                                          \
    FQCV_CLASS_##Kind* TCustomMCM3ControlValves::Name() const {                               \
        return static_cast<FQCV_CLASS_##Kind*>(fItems[No - 1]);                               \
    }                                                                                         \
    void TCustomMCM3ControlValves::Set##Name(FQCV_CLASS_##Kind* Value) { fItems[No - 1] = Value; }
#include "modules/controlvalves/MCMControlValvesItems.h"
#undef CV_ITEM

// ---- TMCM3ControlValves -----------------------------------------------------------------

TMCM3ControlValves::TMCM3ControlValves(QObject* AOwner) : TCustomMCM3ControlValves(AOwner) {
    BuildParameterList();
}

TMCM3ControlValves::~TMCM3ControlValves() = default;

QString TMCM3ControlValves::FileBuild() const {
    if (const TSuperCalcModule* document = SuperCalcModule()) return document->GetFLUVONBuild();
    for (QObject* owner = parent(); owner; owner = owner->parent())
        if (auto* document = qobject_cast<TSuperCalcModule*>(owner))
            return document->GetFLUVONBuild();
    return QString();
}

void TMCM3ControlValves::DoAfterOpen(const QString& FileName, bool Silent) {
    const QString build = FileBuild();
    // Files before 6.0.0.0 could hold a modified valve size without a size text.
    if (BasicProc::CompareVersions(QStringLiteral("6.0.0.0"), build) == tviNew &&
        DNV()->GetModified() && ListDN()->GetText().isEmpty())
        DNV()->SetModified(false);
    // Up to 7.0.1 a measured characteristic of a database valve was stored as "Modifiziert".
    if ((BasicProc::CompareVersions(build, QStringLiteral("6.0.15")) == tviOld ||
         BasicProc::CompareVersions(build, QStringLiteral("7.0.1")) == tviSame) &&
        ValveFromDatabase()->GetChecked() &&
        ValveType()->GetValveDescription()->GetValveFunction(vmCharacteristic).fValid &&
        CharacteristicType()->GetSwitchStatus() == ctModified_eq)
        CharacteristicType()->SetSwitchStatus(ctMeasuredValues);
    TCustomMCM3ControlValves::DoAfterOpen(FileName, Silent);
}
