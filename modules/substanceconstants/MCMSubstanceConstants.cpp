#include "modules/substanceconstants/MCMSubstanceConstants.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLink.h"

#include <QScopedValueRollback>

#include <array>
#include <span>
#include <utility>
#include <vector>

using CalcItemAids::Make;
using MathUtil::IsAvail;

namespace {

// The curve switches by property curve (index: tePis).
constexpr std::array<const char16_t*, BasicDecl::cEnumCount<tePis>> cCurveNames = {
    u"",           u"RhoLCurve",   u"CpLCurve", u"EtaLCurve",    u"LambdaLCurve",
    u"PvLCurve",   u"KappaGCurve", u"CpGCurve", u"LambdaGCurve", u"KappaLCurve",
    u"HLCurve",    u"SLCurve",     u"SigmaLCurve", u"HGCurve"};

// The order in which the lists of entered and free curves take the names.
constexpr std::array<tePis, 13> cListOrder = {piRhoL, piEtaL,    piPv,    piCpL,     piLambdaL,
                                              piKappaL, piHL,    piSL,    piSigmaL,  piCpG,
                                              piLambdaG, piKappaG, piHG};

// A melting temperature above this (°C) moves the density reference above it.
constexpr Extended cMeltingLimit = 20;
constexpr Extended cReferenceAboveMelting = 5;
constexpr Extended cReferenceTemperature = 25;

std::span<TCalcItem* const> Items(const std::vector<TCalcItem*>& List) {
    return {List.data(), List.size()};
}

} // namespace

QString MCMSubstanceConstants::NameOfPi(tePis Pi) {
    if (Pi <= piUndef || std::size_t(Pi) >= cCurveNames.size()) return QString();
    return QString::fromUtf16(cCurveNames[Pi]);
}

tePis MCMSubstanceConstants::PiOfName(const QString& Name) {
    if (Name.isEmpty()) return piUndef;
    for (std::size_t i = piRhoL; i < cCurveNames.size(); ++i)
        if (Name.compare(QString::fromUtf16(cCurveNames[i]), Qt::CaseInsensitive) == 0)
            return tePis(i);
    return piUndef;
}

TMCMSubstanceConstants::TMCMSubstanceConstants(QObject* AOwner) : TMainCalcModule(AOwner) {
#define SCC_ITEM(Name, Kind, Quantity, Short, Caption)                                             \
    f##Name = Make<SCC_CLASS_##Kind>(this, Quantity);                                              \
    if (*(Caption)) f##Name->SetCaption(QString::fromUtf16(Caption));                              \
    if (*(Short)) f##Name->SetShortCaption(QString::fromUtf16(Short));
#include "modules/substanceconstants/MCMSubstanceConstantsItems.h"
#undef SCC_ITEM
    // The substance names itself; its own short caption would only repeat it.
    fFluidname->SetShortCaption(QString());
    fExtFluids->SetShortCaption(QString());
    BuildParameterList();
    std::vector<TCalcItem*> details{fEnteredCurves, fFreeCurves, fIsSolution};
    for (std::size_t i = piRhoL; i < cCurveNames.size(); ++i)
        details.push_back(CurveSwitch(tePis(i)));
    HideIfMinus(Items(details));
}

TMCMSubstanceConstants::~TMCMSubstanceConstants() {
    SetActive(false);
}

TCalcSwitch* TMCMSubstanceConstants::CurveSwitch(tePis Pi) const {
    switch (Pi) {
    case piRhoL:
        return fRhoLCurve;
    case piCpL:
        return fCpLCurve;
    case piEtaL:
        return fEtaLCurve;
    case piLambdaL:
        return fLambdaLCurve;
    case piPv:
        return fPvLCurve;
    case piKappaG:
        return fKappaGCurve;
    case piCpG:
        return fCpGCurve;
    case piLambdaG:
        return fLambdaGCurve;
    case piKappaL:
        return fKappaLCurve;
    case piHL:
        return fHLCurve;
    case piSL:
        return fSLCurve;
    case piSigmaL:
        return fSigmaLCurve;
    case piHG:
        return fHGCurve;
    default:
        return nullptr;
    }
}

void TMCMSubstanceConstants::Calculate() {
    if (!GetActive() || fCalculating) return;
    QScopedValueRollback<bool> guard(fCalculating, true);
    DoBeforeCalculate();
    CompCalcLink::TryFinally([&] { CalculateModule(); }, [&] { DoAfterCalculate(); });
}

void TMCMSubstanceConstants::CalculateModule() {
    TMainCalcModule::Calculate();

    // A solution is described by the molar masses of its solvent and of
    // what is dissolved in it; the constants of a pure substance do not apply.
    const bool solution = fIsSolution->GetChecked();
    fMSolv->SetUtilized(solution);
    fMDiss->SetUtilized(solution);
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             fCANo, fManufacturer, fZc, fRhoC, fM, fZn, fTt, fTs, fCf, fMy, fRho25})
        item->SetUtilized(!solution);

    ReflectCurves();
    SortCurveLists();

    const Extended tt = fTt->GetValue();
    fT1->AssignValue(IsAvail(tt) && tt > cMeltingLimit ? tt + cReferenceAboveMelting
                                                        : cReferenceTemperature,
                     0, false);

    const std::vector<TCalcItem*> checked{fFluidname, fRhoN, fRhoC, fCf,    fM,     fTt,
                                          fTs,        fTc,   fPc,   fZc,    fOmega, fMy,
                                          fZn,        fRefNo, fMSolv, fMDiss};
    CheckParameters(Items(checked), false);
}

void TMCMSubstanceConstants::ReflectCurves() {
    const tPropertyDescription* description = fFluidname->GetPropertyDescription();
    for (tePis pi : {piKappaG, piLambdaG, piCpG, piHG, piPv, piLambdaL, piKappaL, piEtaL, piCpL,
                     piRhoL, piHL, piSL, piSigmaL}) {
        const tPropertyFunctionDescription* curve =
            description ? description->GetPropertyFunctionDescription(pi) : nullptr;
        const bool valid = curve && curve->Valid();
        TCalcSwitch* curveSwitch = CurveSwitch(pi);
        if (curveSwitch->GetChecked() != valid) curveSwitch->SetChecked(valid);
    }
}

void TMCMSubstanceConstants::SortCurveLists() {
    const auto listed = [](const TCalcListSwitch* List, const QString& Name) {
        return List->GetValueList()->IndexOf(Name) >= 0;
    };
    for (tePis pi : cListOrder) {
        TCalcSwitch* curveSwitch = CurveSwitch(pi);
        curveSwitch->SetReadOnly(true);
        const QString name = MCMSubstanceConstants::NameOfPi(pi);
        if (curveSwitch->GetChecked()) {
            if (!listed(fEnteredCurves, name)) {
                fEnteredCurves->AddValue(name);
                fFreeCurves->RemoveValue(name);
            }
        } else if (!listed(fFreeCurves, name)) {
            fEnteredCurves->RemoveValue(name);
            fFreeCurves->AddValue(name);
        }
    }
}
