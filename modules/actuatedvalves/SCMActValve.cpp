/*
 * Assembles the document for selecting a valve together with its actuator, joining a main
 * calculation module, a pipe dimension module and a database module. Construction creates these
 * components and then calls Init, which wires them up: operating conditions go from the main
 * module to the database module, and the valve, actuator and torque data found come back over the
 * same connector. Init ends in Storno, which holds the starting values. After a file is read,
 * Loaded adapts data of earlier builds and then has the correction settings processed again. The
 * item accessors of the document hold no state of their own and forward to the main module.
 */
#include "modules/actuatedvalves/SCMActValve.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/database/DMElAct.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/CompoundLinks.h"
#include "core/framework/uODCF.h"
#include "modulebase/CCMNormPipeThickness.h"
#include "modulebase/CMNormPipeThickness.h"
#include "modules/actuatedvalves/CMActValveDB.h"
#include "modules/actuatedvalves/MCMActValve.h"
#include "modules/actuatedvalves/UDBActValveActuatorInterface.h"
#include "modules/actuatedvalves/UDBActValveEActuatorInterface.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

using CompoundLinks::AddConnections;
using CompoundLinks::AddSame;
using MathUtil::IsAvail;

namespace {

// Hands back the pointer it was given, with its concrete type, so that creating, naming and
// storing a component fit in one expression.
template <class T> T* Named(T* Component, const char* Stem) {
    BasicProc::NickName(QString::fromLatin1(Stem), Component);
    return Component;
}

// Files of builds before these lack the stem materials of the valve record,
// or hold a typed stem torque as a plain value.
const QString cStemMaterialsBuild = QStringLiteral("11.0.2.1032");
// A typed torque has to be marked as overruled to be told apart from one that the database or the
// calculation supplied; Loaded uses this threshold to add that mark to earlier files.
const QString cOverruledMastBuild = QStringLiteral("11.2.0.0");

bool OlderThan(const QString& Build, const QString& FileBuild) {
    return BasicProc::CompareVersions(Build, FileBuild) == tviNew;
}

// The two limits are passed on as given, without a check that Lower is below Upper; the caller has
// to keep that order.
void Bounds(TCalcParameter* Item, Extended Lower, Extended Upper) {
    Item->SetLowerBound(Lower);
    Item->SetUpperBound(Upper);
}

} // namespace

// The order matters here: Init dereferences the main module, both calc sources, the connector, the
// pipe module and the database module, so they have to exist before it runs. A further component
// that Init wires up has to be created above that call. Each one gets this document as its owner.
TSCMActValve::TSCMActValve(QObject* AOwner) : TCustomSCMMaterial(AOwner) {
    CreateMainCalcModule();
    FCalcSourceMCM = Named(new TCalcSource(this), "FCalcSourceMCM");
    FCCMNormPipeThickness = Named(new TCCMNormPipeThickness(this), "FCCMNormPipeThickness");
    FCalcConnectorCMActValveDBout =
        Named(new TCalcConnector(this), "FCalcConnectorCMActValveDBout");
    FCalcSourceActValveDB = Named(new TCalcSource(this), "FCalcSourceActValveDB");
    FCMActValveDB = Named(new TCMActValveDB(this), "FCMActValveDB");
    SetMainCalcModule(fMCMMaterial1);
    Init();
    AfterCreate();
}

// Nothing is deleted by hand, since the components were created with this document as their owner.
TSCMActValve::~TSCMActValve() = default;

// The static local is built on the first call and keeps its address, so the returned pointer stays
// valid and is the same for each caller. The lambda captures nothing and lets a document be
// created from the class info and an owner alone.
const TClassInfo* TSCMActValve::ClassInfo() {
    static const TClassInfo info{
        QStringLiteral("TSCMActValve"), nullptr,
        [](QObject* Owner) -> QObject* { return new TSCMActValve(Owner); }};
    return &info;
}

// Puts the valve's own module into the inherited member fMCMMaterial1. MCMActValve depends on this
// exact type, so a replacement here has to be a TMCMActValve or derive from it. When called from
// the constructor this version runs, even if a derived class overrides it.
void TSCMActValve::CreateMainCalcModule() {
    fMCMMaterial1 = Named(new TMCMActValve(this), "FMCMActValve");
    SetMainCalcModule(fMCMMaterial1);
}

// The cast is unchecked. It holds because CreateMainCalcModule stores a TMCMActValve in this
// member, and it must not be used before that call has been made.
TMCMActValve* TSCMActValve::MCMActValve() const {
    return static_cast<TMCMActValve*>(fMCMMaterial1);
}

// The item list is included with this macro defined, so each entry expands to a getter and a
// setter on the document that forward to the main module. Name is the accessor on the module and
// DocName the one on the document, which lets the two differ: an entry with Name X and DocName Y
// gives Y() returning MCMActValve()->X(). Quantity, Caption, Short and Values are ignored in this
// expansion. A new item therefore goes into the list, not here.
#define AV_ITEM(Name, Kind, Quantity, Caption, Short, Values, DocName)                             \
    AV_CLASS_##Kind* TSCMActValve::DocName() const {                                               \
        return MCMActValve()->Name();                                                              \
    }                                                                                              \
    void TSCMActValve::Set##DocName(AV_CLASS_##Kind* Value) {                                      \
        MCMActValve()->Set##Name(Value);                                                           \
    }
#include "modules/actuatedvalves/MCMActValveItems.h"
#undef AV_ITEM

// Returned without a leading dot.
QString TSCMActValve::FileExtension() const {
    return QStringLiteral("FAV");
}

// Unlike the module description, this identifier is not translated, so it is the same in every
// user interface language.
QString TSCMActValve::GetModuleId() const {
    return QStringLiteral("ActuatedValve");
}

QString TSCMActValve::HelpFileName() const {
    return QStringLiteral("ActuatedValve.chm");
}

// The German text is the key for the translation. It is looked up on each call instead of being
// stored, so no translated copy is kept here.
QString TSCMActValve::ModuleDescription() const {
    return Rtl::Translate(QStringLiteral("Auswahl AV nach RP"));
}

// Runs once the constructor has created all components. The base class goes first, then the
// sources get their modules, because the connectors below refer to these sources and not to the
// modules themselves.
void TSCMActValve::Init() {
    TCustomSCMMaterial::Init();
    TMCMActValve* m = MCMActValve();
    FCalcSourceMCM->SetLinkedCalcModule(m);
    FCalcSourceActValveDB->SetLinkedCalcModule(FCMActValveDB);

    // The pipe dimensions take neither pressure, its check nor the nominal
    // size from this document, and are not entered by the inner diameter.
    CompoundLinks::RemoveConnections(
        FCCMNormPipeThickness->CalcConnectorNormPipeThickness1()->InConnections(),
        {"p1|p1", "Checkp1|Checkp1", "DNV|DNV"});
    // The source is attached after the unwanted pairs have been taken out, so the pipe module is
    // not connected to them even for a moment. The pairs that remain are fed from the same source
    // as the database connector.
    FCCMNormPipeThickness->SetCalcSource(FCalcSourceMCM);
    FCCMNormPipeThickness->CMNormPipeThickness1()->EnterDi()->RemoveValue(QStringLiteral("Di"));

    // One connector serves both directions between the main module as source and the database
    // module as target. The in-list hands over the conditions that the selection depends on, and
    // the out-list returns what was found.
    TCalcConnector* link = FCalcConnectorCMActValveDBout;
    link->SetCalcSource(FCalcSourceMCM);
    link->SetCalcTarget(FCalcSourceActValveDB);
    // AddSame is for items that have the same name on both sides. The names are plain strings, so
    // the compiler does not notice a misspelt or renamed one; renaming an item means changing it
    // here too.
    AddSame(link->InConnections(), {"SSF",
                                    "FailSafe",
                                    "pMaxAirSupply",
                                    "pMinAirSupply",
                                    "Theta",
                                    "ThetaEnd",
                                    "UseODCCorrection",
                                    "ODC_NonCleanService",
                                    "ODC_NonLubricating",
                                    "ODC_StickingService",
                                    "ODC_Slurries",
                                    "ODC_Lubricating",
                                    "ODC_Chrystallizing",
                                    "DesExClassNEC505IEC",
                                    "DesExClassNEC500",
                                    "LongStandStillTime",
                                    "t1Max",
                                    "t1Min",
                                    "DesCurrentType",
                                    "DesCurrentFrequency"});
    // The results cover the correction factors, the identity of valve and actuators, their torques
    // and their limits. VStemMaterial and MAST arrive by this way as well, which is why Loaded can
    // find a stem torque that came from the database.
    AddSame(link->OutConnections(), {"ODCF_LongStandStill",
                                     "ODCF_NonCleanService",
                                     "ODCF_NonLubricating",
                                     "ODCF_StickingService",
                                     "ODCF_Slurries",
                                     "ODCF_Lubricating",
                                     "ODCF_Chrystallizing",
                                     "ODCF_Temperature",
                                     "VManufacturer",
                                     "VSeries",
                                     "VPN",
                                     "VSize",
                                     "SeatMaterial",
                                     "AddDescription",
                                     "VStemMaterial",
                                     "AManufacturer",
                                     "ASeries",
                                     "AModel",
                                     "EAManufacturer",
                                     "EASeries",
                                     "EAModel",
                                     "EAModelName",
                                     "AType",
                                     "ScotchYokeType",
                                     "Acting",
                                     "DesActing",
                                     "DesDriveMedium",
                                     "ADriveMedium",
                                     "VFlange",
                                     "AFlange",
                                     "BTCnet",
                                     "RTCnet",
                                     "ETCnet",
                                     "ETCbanet",
                                     "ETObanet",
                                     "BTOnet",
                                     "BTObanet",
                                     "BTCbanet",
                                     "RTOnet",
                                     "ETOnet",
                                     "BTC",
                                     "RTC",
                                     "ETC",
                                     "ETCba",
                                     "ETOba",
                                     "BTO",
                                     "BTOba",
                                     "BTCba",
                                     "RTO",
                                     "ETO",
                                     "CF_BTC",
                                     "CF_RTC",
                                     "CF_ETC",
                                     "CF_BTO",
                                     "CF_RTO",
                                     "CF_ETO",
                                     "STS",
                                     "STR",
                                     "STRba",
                                     "STRbaEnd",
                                     "STE",
                                     "ATS",
                                     "ATR",
                                     "ATRba",
                                     "ATRbaEnd",
                                     "ATE",
                                     "ATSmax",
                                     "ATRmax",
                                     "ATEmax",
                                     "STSmax",
                                     "STRmax",
                                     "STEmax",
                                     "MaxAirTorque",
                                     "p0ATS",
                                     "p0ATR",
                                     "p0ATE",
                                     "mATS",
                                     "mATR",
                                     "mATE",
                                     "p0ATS2",
                                     "p0ATR2",
                                     "p0ATE2",
                                     "mATS2",
                                     "mATR2",
                                     "mATE2",
                                     "MAST",
                                     "MaxFlangeTorque",
                                     "VdpMin",
                                     "VdpMax",
                                     "VtMin",
                                     "VtMax",
                                     "pMinActuatorSupply",
                                     "pMaxActuatorSupply",
                                     "Vdp",
                                     "VType",
                                     "VDesign",
                                     "VDirection",
                                     "VPortType",
                                     "SeatDesign",
                                     "SeatingMethod",
                                     "ButterflyDetails",
                                     "BallDetails",
                                     "Area",
                                     "Springs",
                                     "AirVolumeOpen",
                                     "AirVolumeClose",
                                     "MAWP",
                                     "AWeight",
                                     "AtMin",
                                     "AtMax",
                                     "ETorqueMax",
                                     "ETorqueMin",
                                     "ETorqueRun",
                                     "ETorqueStall",
                                     "ETorquePreSet",
                                     "EAFlange",
                                     "EAExGroupIEC",
                                     "EAExGroupNEC",
                                     "EAWeight",
                                     "EAMinVolt",
                                     "EAMaxVolt",
                                     "EAtMin",
                                     "EAtMax",
                                     "EAEngineSpeed",
                                     "EANomPower",
                                     "EANomCurrent",
                                     "EAMaxCurrent",
                                     "EAStartUpCurrent",
                                     "EACosPhi",
                                     "EAHandWheelD",
                                     "EAHandWheelTurns",
                                     "EAMaxCylShaft",
                                     "EAMaxSqShaft",
                                     "EAMaxTwoFlatShaft",
                                     "EAOperatingTimeMin",
                                     "EAOperatingTimeMax",
                                     "EAOutputSpeedMin",
                                     "EAOutputSpeedMax",
                                     "EAMotorModel",
                                     "EAType",
                                     "EACurrentType",
                                     "EADuty",
                                     "EAFailSafe",
                                     "SelfLocking",
                                     "EACorrosion",
                                     "EAIECprotection",
                                     "EANEMAprotection",
                                     "EAExTempClass",
                                     "EASIL"});
    // These four have different names on the two sides and so need explicit pairs. The names after
    // the bar, such as MinOpT50, are the items of the main module that BuildEAModelName reads.
    AddConnections(link->OutConnections(),
                   {"EAOperatingTimeMin50|MinOpT50", "EAOperatingTimeMax50|MaxOpT50",
                    "EAOperatingTimeMin60|MinOpT60", "EAOperatingTimeMax60|MaxOpT60"});
    // Switched on last, when both ends and both lists are complete, so that the connector does not
    // work with a partly filled list.
    link->SetEnabled(true);

    // Hiding an item in graphics is independent of its detail level below, and the two lists
    // differ on purpose of use: VManufacturer is in this one alone, ADriveMedium in the other
    // alone. A new item has to be considered for both.
    const std::vector<TCalcItem*> noGraphics{m->VManufacturer(),
                                             m->VSeries(),
                                             m->VPN(),
                                             m->VSize(),
                                             m->VFlange(),
                                             m->AManufacturer(),
                                             m->EAManufacturer(),
                                             m->EAModelName(),
                                             m->ASeries(),
                                             m->EASeries(),
                                             m->AModel(),
                                             m->EAModel(),
                                             m->AFlange(),
                                             m->DesDutyClass(),
                                             m->DesEActuatorType(),
                                             m->DesSIL(),
                                             m->DesCorrosionClass(),
                                             m->DesEFailSafe(),
                                             m->SelfLocking(),
                                             m->ConsiderStallTorque(),
                                             m->EAFlange(),
                                             m->EAWeight(),
                                             m->EAMinVolt(),
                                             m->EAMaxVolt(),
                                             m->EAtMin(),
                                             m->EAtMax(),
                                             m->AtMin(),
                                             m->AtMax(),
                                             m->EAEngineSpeed(),
                                             m->EANomPower(),
                                             m->EANomCurrent(),
                                             m->EAMaxCurrent(),
                                             m->EAStartUpCurrent(),
                                             m->EACosPhi(),
                                             m->EAHandWheelD(),
                                             m->EAHandWheelTurns(),
                                             m->EAMaxCylShaft(),
                                             m->EAMaxSqShaft(),
                                             m->EAMaxTwoFlatShaft(),
                                             m->EAMotorModel(),
                                             m->EAType(),
                                             m->EADuty(),
                                             m->EAFailSafe(),
                                             m->EACorrosion(),
                                             m->EAIECprotection(),
                                             m->EANEMAprotection(),
                                             m->EAExTempClass(),
                                             m->EASIL(),
                                             m->EAExGroupIEC(),
                                             m->EAExGroupNEC(),
                                             m->EAOperatingTimeMin(),
                                             m->EAOperatingTimeMax(),
                                             m->EAOutputSpeedMin(),
                                             m->EAOutputSpeedMax()};
    m->HideInGraphics(noGraphics);

    // The element type has to be spelled out because the accessors return pointers to different
    // classes; a bare braced list of them would not compile. The conversion to TCalcItem*
    // suffices, as the loop body uses nothing beyond that class.
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{m->ShowDataSheet(),
                                                             m->ADriveMedium(),
                                                             m->pMinActuatorSupply(),
                                                             m->pMaxActuatorSupply(),
                                                             m->AFlange(),
                                                             m->DesEActuatorType(),
                                                             m->ThetaEnd(),
                                                             m->DesSIL(),
                                                             m->DesCorrosionClass(),
                                                             m->DesEFailSafe(),
                                                             m->SelfLocking(),
                                                             m->EAFlange(),
                                                             m->EAMinVolt(),
                                                             m->EAMaxVolt(),
                                                             m->EAEngineSpeed(),
                                                             m->EANomPower(),
                                                             m->EANomCurrent(),
                                                             m->EAMaxCurrent(),
                                                             m->EAStartUpCurrent(),
                                                             m->EACosPhi(),
                                                             m->EAHandWheelD(),
                                                             m->EAHandWheelTurns(),
                                                             m->EAMaxCylShaft(),
                                                             m->EAMaxSqShaft(),
                                                             m->EAMaxTwoFlatShaft(),
                                                             m->EAMotorModel(),
                                                             m->EAType(),
                                                             m->EADuty(),
                                                             m->EAFailSafe(),
                                                             m->EACorrosion(),
                                                             m->EAWeight(),
                                                             m->EAtMin(),
                                                             m->EAtMax(),
                                                             m->EAIECprotection(),
                                                             m->EANEMAprotection(),
                                                             m->EAExTempClass(),
                                                             m->EASIL(),
                                                             m->EAExGroupIEC(),
                                                             m->EAExGroupNEC()})
        item->SetDetailLevel(dlHigh);
    // These two are still filled through the out-list above; the detail level changes whether they
    // are shown, not whether they carry a value.
    m->EAModelName()->SetDetailLevel(dlInvisible);
    m->VdpMin()->SetDetailLevel(dlInvisible);

    // Ties a group of parameters to one lead parameter by one SynchronizeUnits call per follower.
    // The followers are not linked to each other directly, so a new parameter of the same quantity
    // has to be added to the group of its lead to share the unit.
    const auto synchronize = [](TCalcParameter* Lead, std::initializer_list<TCalcParameter*> With) {
        for (TCalcParameter* p : With)
            Lead->SynchronizeUnits(p);
    };
    // The torques of the valve, the required torques, those of both kinds of actuator and the
    // limits of stem and flange are compared with one another, so they form one group under
    // BTCnet. The CF_ correction factors are not torques and stay out.
    synchronize(m->BTCnet(),
                {m->RTCnet(),      m->ETCnet(),      m->ETCbanet(),     m->ETObanet(),
                 m->BTOnet(),      m->BTObanet(),    m->BTCbanet(),     m->RTOnet(),
                 m->ETOnet(),      m->BTC(),         m->RTC(),          m->ETC(),
                 m->ETCba(),       m->ETOba(),       m->BTO(),          m->BTOba(),
                 m->BTCba(),       m->RTO(),         m->ETO(),          m->STS(),
                 m->STR(),         m->STRba(),       m->STRbaEnd(),     m->STE(),
                 m->ATS(),         m->ATR(),         m->ATRba(),        m->ATRbaEnd(),
                 m->ATE(),         m->STSReq(),      m->STRReq(),       m->STRbaReq(),
                 m->STRbaEndReq(), m->STEReq(),      m->ATSReq(),       m->ATRReq(),
                 m->ATRbaReq(),    m->ATRbaEndReq(), m->ATEReq(),       m->ATSmax(),
                 m->ATRmax(),      m->ATEmax(),      m->STSmax(),       m->STRmax(),
                 m->STEmax(),      m->MAST(),        m->MaxAirTorque(), m->MaxFlangeTorque(),
                 m->MKMAST(),      m->RTCssf(),      m->BTCssf(),       m->ETCssf(),
                 m->ETCbassf(),    m->ETObassf(),    m->BTOssf(),       m->BTObassf(),
                 m->BTCbassf(),    m->RTOssf(),      m->ETOssf(),       m->ETorqueMin(),
                 m->ETorqueMax(),  m->ETorqueRun(),  m->ETorqueStall(), m->ETorquePreSet()});
    synchronize(m->Vdp(), {m->VdpMax(), m->VdpMin()});
    // The supply pressures form a group apart from the differential pressures led by Vdp, so a
    // change of unit in one does not carry over to the other through these calls.
    synchronize(m->pMaxAirSupply(),
                {m->pMinAirSupply(), m->pMinActuatorSupply(), m->pMaxActuatorSupply(),
                 m->AppAirSupplyPressureMin(), m->AppAirSupplyPressureMax(), m->MAWP()});
    // Medium, ambient and component temperature limits share one unit, so that the limits can be
    // read against the conditions they apply to.
    synchronize(m->t1Max(), {m->t1Min(), m->tAmbientMin(), m->tAmbientMax(), m->VtMin(), m->VtMax(),
                             m->EAtMin(), m->EAtMax(), m->AtMin(), m->AtMax()});
    synchronize(m->AirVolumeOpen(), {m->AirVolumeClose()});
    // Travel and response times are grouped apart from the EAOperatingTime pair further down, so
    // the two sets can be shown in different time units.
    synchronize(m->TravelTimeOpen(),
                {m->TravelTimeClose(), m->ResponseTimeOpen(), m->ResponseTimeClose()});
    synchronize(m->Voltage(), {m->EAMinVolt(), m->EAMaxVolt()});
    synchronize(m->AWeight(), {m->EAWeight()});
    synchronize(m->EANomCurrent(), {m->EAMaxCurrent(), m->EAStartUpCurrent()});
    // The handwheel diameter leads the shaft sizes because they are all lengths; the number of
    // handwheel turns is not one and is left out.
    synchronize(m->EAHandWheelD(), {m->EAMaxCylShaft(), m->EAMaxSqShaft(), m->EAMaxTwoFlatShaft()});
    synchronize(m->EAOperatingTimeMin(), {m->EAOperatingTimeMax()});
    synchronize(m->EAOutputSpeedMin(), {m->EAOutputSpeedMax()});

    // Each standard has its own class parameter, and these calls tie it to the choice it belongs
    // to: ectNEC505IEC goes with DesExClassNEC505IEC and ectNEC500 with DesExClassNEC500. The
    // protection classes below follow the same pattern. Parameter and constant have to be changed
    // as a pair.
    m->ExClassType()->AddParameter(m->DesExClassNEC505IEC(), ectNEC505IEC);
    m->ExClassType()->AddParameter(m->DesExClassNEC500(), ectNEC500);
    m->ProtectionClassType()->AddParameter(m->DesProtectionClassNema(), pctNEMA);
    m->ProtectionClassType()->AddParameter(m->DesProtectionClassIEC(), pctIECIP);
    // The starting values are kept in Storno alone, so a newly created document and one that has
    // been reset begin in the same state. It comes last because it sets items that the steps above
    // have connected and grouped.
    Storno();
}

// Brings the document back to its starting state, both at the end of Init and on a later reset.
// The base class resets first, so that the values set here are the ones that remain.
void TSCMActValve::Storno() {
    TCustomSCMMaterial::Storno();
    TMCMActValve* m = MCMActValve();
    m->ShowDataSheet()->SetChecked(true);
    // Clearing the texts drops the chosen valve and actuators together, from manufacturer down to
    // model, so no part of an earlier selection is left next to an empty one.
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             m->VManufacturer(), m->VSeries(), m->VPN(), m->VSize(), m->SeatMaterial(),
             m->AddDescription(), m->VStemMaterial(), m->VType(), m->AManufacturer(), m->ASeries(),
             m->AModel(), m->EAManufacturer(), m->EASeries(), m->EAModel(), m->EAModelName()})
        item->SetText(QString());
    m->DesActing()->SetSwitchStatus(actSpring);
    m->DesDriveMedium()->SetSwitchStatus(drPneumatic);
    m->DesDutyClass()->SetSwitchStatus(dcOnOff);
    // The starting value 5 lies inside the range of 1 to 40 set below. ThetaEnd starts as not
    // available, so no end angle is assumed until one is given.
    m->Theta()->SetValue(5);
    m->ThetaEnd()->SetValue(MathUtil::NA());
    m->ConsiderStallTorque()->SetChecked(true);
    m->Vdp()->SetLowerBound(0);
    // The ranges of the two angles do not overlap: the largest Theta is 40 and the smallest
    // ThetaEnd is 50, so a pair within its bounds has Theta below ThetaEnd without a separate
    // comparison. Widening one range past the other would lose that property.
    Bounds(m->Theta(), 1, 40);
    Bounds(m->ThetaEnd(), 50, 89);
    Bounds(m->SSF(), 1, 10);
    // With the valve selection cleared there is no record to supply the net torques, so they go
    // back to being user input. A state left over from an earlier lookup would otherwise mark them
    // as database values.
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             m->BTOnet(), m->BTObanet(), m->BTCbanet(), m->RTOnet(), m->ETOnet(), m->BTCnet(),
             m->RTCnet(), m->ETCnet(), m->ETCbanet(), m->ETObanet()})
        item->SetInputState(isUser);
    // The bounds of 1E20 in both directions amount to no limit in practice. The negative side
    // matters, since a margin goes below zero when the requirement exceeds what is available, and
    // that value has to stay displayable. Here the list needs no explicit type, as all elements
    // are TOutputParameter pointers.
    for (TOutputParameter* margin :
         {m->MarginSTS(), m->MarginSTR(), m->MarginSTRba(), m->MarginSTRbaEnd(), m->MarginSTE(),
          m->MarginATS(), m->MarginATR(), m->MarginATRba(), m->MarginATRbaEnd(), m->MarginATE(),
          m->MarginMAST(), m->MarginMACT(), m->MarginFL()}) {
        margin->SetIsUsed(true);
        Bounds(margin, -1E20L, 1E20L);
    }
    // The reset marks these as used again whatever state they were in before, so factors, torques
    // with SSF and required torques take part from the start.
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             m->CF_BTO(),   m->CF_RTO(), m->CF_ETO(),   m->CF_BTC(),   m->CF_RTC(),
             m->CF_ETC(),   m->BTOssf(), m->BTObassf(), m->BTCbassf(), m->RTOssf(),
             m->ETOssf(),   m->BTCssf(), m->RTCssf(),   m->ETCssf(),   m->ETCbassf(),
             m->ETObassf(), m->STSReq(), m->STRReq(),   m->STRbaReq(), m->STRbaEndReq(),
             m->STEReq(),   m->ATSReq(), m->ATRReq(),   m->ATRbaReq(), m->ATRbaEndReq(),
             m->ATEReq(),   m->VDesign()})
        item->SetIsUsed(true);
}

// Adapts a document after its items have been read. The steps depend on their order: the stem
// material step may look up the valve again, the stem torque step then judges the state this
// leaves, and the correction settings are processed at the end. A file older than both thresholds
// passes through all of them.
void TSCMActValve::Loaded() {
    TCustomSCMMaterial::Loaded();
    TMCMActValve* m = MCMActValve();
    const QString& build = GetFLUVONBuild();
    if (OlderThan(cStemMaterialsBuild, build)) {
        TActValveListSwitch* seat = m->SeatMaterial();
        const tActValveDescription* r = seat->GetActValveDescription();
        // A new lookup is made for a seat that came from the database, has a valid choice and a
        // found valve, but no stem materials. Seats entered by the user, or records that already
        // hold a stem list, are left as loaded.
        if (seat->GetInputState() == isDataBase && seat->GetSwitchStatus() >= 0 &&
            r->GetValveFound() && r->StemList().empty()) {
            // Looked up again; the correction settings the file holds survive.
            TODCFSettings kept;
            // A copy is needed, not a pointer to the settings, because the lookup below changes
            // the description that SSF holds.
            kept.Assign(m->SSF()->GetODCFDescription());
            // The text is copied before it is cleared. Emptying it first makes the second call a
            // real change of text, which brings back the same seat with the current record.
            const QString text = seat->GetText();
            seat->SetText(QString());
            seat->SetText(text);
            m->SSF()->SetODCFDescription(&kept);
        }
    }
    if (OlderThan(cOverruledMastBuild, build)) {
        TModifyParameter* mast = m->MAST();
        // The mark is taken off for each file before the second threshold, also when the value is
        // kept as it is.
        mast->SetIsApproximated(false);
        const bool fromDatabase =
            mast->GetInputState() == isDataBase || mast->GetInputState() == isCalculated;
        // The torque is left alone if a stem material is chosen and the value comes from the
        // database or a calculation, or is already marked as overruled or modified. A status of -1
        // means that no material is chosen; then even a database value is not kept, since no
        // material stands behind it.
        const bool keep = m->VStemMaterial()->GetSwitchStatus() != -1 &&
                          (fromDatabase || mast->GetOverruled() || mast->GetModified());
        // Turns the remaining plain value into an overruled one with the same number, so that it
        // counts as set by the user. With a material chosen, a value in state isUser that is
        // neither overruled nor modified ends up here; one in state isCalculated does not. A value
        // that is not available is skipped, as there is nothing to preserve.
        if (IsAvail(mast->GetValue()) && !keep) mast->OverruleValue(mast->GetValue(), false);
    }
    // Done for files of every build, and after the kept settings have been put back, so that it
    // works on the final ones.
    ReloadODCSettings();
}

// Runs the processing that follows a change of SSF without changing its value, since SSF is the
// item that carries the correction settings.
void TSCMActValve::ReloadODCSettings() {
    MCMActValve()->SSF()->DoAfterSetValueParameter();
}

// Puts the name together from the model text, the mains type, the operating times at 50 and 60 and
// the voltage range. The result is returned and not written to EAModelName, so storing it is up to
// the caller.
QString TSCMActValve::BuildEAModelName() const {
    const TMCMActValve* m = MCMActValve();
    // Without a mains type the name names none.
    const int32_t current = m->DesCurrentType()->GetSwitchStatus();
    // The status is accepted if it lies from ctAC3 to ctDC; anything outside becomes UINT8_MAX,
    // that is 255, which stands for no mains type. The test relies on the enumerators between
    // these two being mains types as well, so a new one has to be placed within that range.
    const auto mains = teCurrentType(current >= ctAC3 && current <= ctDC ? current : UINT8_MAX);
    // The six numbers go by position, minimum before maximum and 50 before 60, and the compiler
    // would not notice two of them being swapped.
    return TDataModuleEActuator::DoBuildActuatorName(
        m->EAModel()->GetText(), mains, m->MinOpT50()->GetValue(), m->MaxOpT50()->GetValue(),
        m->MinOpT60()->GetValue(), m->MaxOpT60()->GetValue(), m->EAMinVolt()->GetValue(),
        m->EAMaxVolt()->GetValue());
}
