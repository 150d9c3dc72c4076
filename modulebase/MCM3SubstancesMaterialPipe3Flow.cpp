#include "modulebase/MCM3SubstancesMaterialPipe3Flow.h"

#include "base/declarations/BasicDecl.h"
#include "base/units/CalcUnit.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/UDBPropertyInterface.h"

#include <array>

namespace {

enum TBaseKind : uint8_t {
    bkInOut,
    bkOverrule,
    bkModify,
    bkOutput,
    bkSwitch,
    bkList,
    bkDataList,
    bkDataMulti,
    bkFluidMulti,
    bkPipeClass
};

struct TBaseItem {
    const char* Name;
    TBaseKind Kind;
    TQuantity Quantity;
    bool PerPoint; // with copies for points 2, 3 and X
};

// In the order the items are published.
constexpr std::array<TBaseItem, 34> cBaseItems{{
    {"T1", bkOverrule, qTemperature, true},
    {"P1", bkInOut, qPressureBar, true},
    {"Pv1", bkOverrule, qPressureBar, true},
    {"Rho1", bkOverrule, qDensity, true},
    {"H1", bkOverrule, qEnthalpy, true},
    {"Qm", bkInOut, qMassFlowrate, true},
    {"Tt", bkModify, qTemperature, true},
    {"Tv1", bkOverrule, qTemperature, true},
    {"M", bkModify, qMolarMass, true},
    {"Ri", bkModify, qSpecificGasConstant, true},
    {"Sg", bkModify, qNoUnitPositive, true},
    {"RhoN", bkModify, qDensity, true},
    {"RhoNRiM", bkList, qNoUnit, true},
    {"DissolvedGas", bkSwitch, qNoUnit, true},
    {"SubstanceType", bkList, qNoUnit, true},
    {"Fluidname", bkFluidMulti, qNoUnit, true},
    {"Phase", bkList, qNoUnit, true},
    {"CalculatedPhase", bkList, qNoUnit, true},
    {"EnterDi", bkList, qNoUnit, false},
    {"PipeClass", bkPipeClass, qNoUnit, false},
    {"DN", bkDataList, qNoUnit, false},
    {"PN", bkDataList, qNoUnit, false},
    {"DaP", bkModify, qNominalDiameter, false},
    {"tP", bkModify, qNominalDiameter, false},
    {"DiP", bkInOut, qNominalDiameter, false},
    {"DNV", bkModify, qNominalDiameter, false},
    {"CheckP1", bkSwitch, qNoUnit, false},
    {"PNClass", bkList, qNoUnit, false},
    {"EN13480Name", bkDataMulti, qNoUnit, false},
    {"tMatMin", bkModify, qTemperature, false},
    {"tMatMax", bkModify, qTemperature, false},
    {"pMaxPN", bkModify, qPressureBar, false},
    {"A", bkOutput, qAreaQMM, false},
    {"NoOfEnteredOps", bkOutput, qInteger, false},
}};

constexpr std::array<const char*, 2> cPointSwitches{"Use2ndOp", "Use3rdOp"};

TCalcItem* NewItem(QObject* Owner, TBaseKind Kind, TQuantity Quantity) {
    switch (Kind) {
    case bkInOut: return new TInOutParameter(Owner, Quantity);
    case bkOverrule: return new TOverruleParameter(Owner, Quantity);
    case bkModify: return new TModifyParameter(Owner, Quantity);
    case bkOutput: return new TOutputParameter(Owner, Quantity);
    case bkSwitch: return new TCalcSwitch(Owner);
    case bkList: return new TCalcListSwitch(Owner);
    case bkDataList: return new TDataListSwitch(Owner);
    case bkDataMulti: return new TDataMultiSwitch(Owner);
    case bkFluidMulti: return new TFluidDataMultiSwitch(Owner);
    case bkPipeClass: return new TPipeClassSwitch(Owner);
    }
    return nullptr;
}

} // namespace

TCustomMCM3SubstancesMaterialPipe3Flow::TCustomMCM3SubstancesMaterialPipe3Flow(QObject* AOwner)
    : TMainCalcModule(AOwner) {
    static constexpr std::array<const char*, 3> suffixes{"Ap2", "Ap3", "ApX"};
    for (const TBaseItem& item : cBaseItems)
        fPublished.push_back(
            {QString::fromLatin1(item.Name), NewItem(this, item.Kind, item.Quantity)});
    for (const char* suffix : suffixes)
        for (const TBaseItem& item : cBaseItems)
            if (item.PerPoint)
                fPublished.push_back({QString::fromLatin1(item.Name) + QLatin1String(suffix),
                                      NewItem(this, item.Kind, item.Quantity)});
    for (const char* name : cPointSwitches)
        fPublished.push_back({QString::fromLatin1(name), new TCalcSwitch(this)});
}

TCustomMCM3SubstancesMaterialPipe3Flow::~TCustomMCM3SubstancesMaterialPipe3Flow() = default;

void TCustomMCM3SubstancesMaterialPipe3Flow::PublishNamedItems(const QMetaObject* Class) {
    if (Class != &staticMetaObject) return;
    for (const TPublished& published : fPublished) AddPublishedItem(published.Name, published.Item);
}

TCalcItem* TCustomMCM3SubstancesMaterialPipe3Flow::InheritedItem(const QString& Name) const {
    for (const TPublished& published : fPublished)
        if (published.Name.compare(Name, Qt::CaseInsensitive) == 0) return published.Item;
    return nullptr;
}

template <class T> T* TCustomMCM3SubstancesMaterialPipe3Flow::Typed(const char* Name) const {
    return static_cast<T*>(InheritedItem(QString::fromLatin1(Name)));
}

TInOutParameter* TCustomMCM3SubstancesMaterialPipe3Flow::P1() const {
    return Typed<TInOutParameter>("P1");
}
TOverruleParameter* TCustomMCM3SubstancesMaterialPipe3Flow::Rho1() const {
    return Typed<TOverruleParameter>("Rho1");
}
TOverruleParameter* TCustomMCM3SubstancesMaterialPipe3Flow::H1() const {
    return Typed<TOverruleParameter>("H1");
}
TInOutParameter* TCustomMCM3SubstancesMaterialPipe3Flow::Qm() const {
    return Typed<TInOutParameter>("Qm");
}
TDataListSwitch* TCustomMCM3SubstancesMaterialPipe3Flow::DN() const {
    return Typed<TDataListSwitch>("DN");
}
TDataListSwitch* TCustomMCM3SubstancesMaterialPipe3Flow::PN() const {
    return Typed<TDataListSwitch>("PN");
}
TModifyParameter* TCustomMCM3SubstancesMaterialPipe3Flow::DaP() const {
    return Typed<TModifyParameter>("DaP");
}
TModifyParameter* TCustomMCM3SubstancesMaterialPipe3Flow::tP() const {
    return Typed<TModifyParameter>("tP");
}
TInOutParameter* TCustomMCM3SubstancesMaterialPipe3Flow::DiP() const {
    return Typed<TInOutParameter>("DiP");
}
TModifyParameter* TCustomMCM3SubstancesMaterialPipe3Flow::DNV() const {
    return Typed<TModifyParameter>("DNV");
}
TPipeClassSwitch* TCustomMCM3SubstancesMaterialPipe3Flow::PipeClass() const {
    return Typed<TPipeClassSwitch>("PipeClass");
}
TModifyParameter* TCustomMCM3SubstancesMaterialPipe3Flow::pMaxPN() const {
    return Typed<TModifyParameter>("pMaxPN");
}
TCalcSwitch* TCustomMCM3SubstancesMaterialPipe3Flow::Use2ndOp() const {
    return Typed<TCalcSwitch>("Use2ndOp");
}
TCalcSwitch* TCustomMCM3SubstancesMaterialPipe3Flow::Use3rdOp() const {
    return Typed<TCalcSwitch>("Use3rdOp");
}
