#include "modules/thermodynamics/MCMRUB.h"

#include "modules/thermodynamics/CMRUB.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Translate.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/uSwitchValues.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/substances/uCustomRUBDLLInterface.h"
#include "core/substances/uExtSubstances.h"
#include "modules/thermodynamics/SCMRUB.h"

#include <span>
#include <vector>

using namespace CompCalcLink;
using CalcItemAids::Make;
using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// The two-phase state, its saturation values missing, and a temperature
// below the triple point.
constexpr int32_t cTwoPhase = 126, cTwoPhaseIncomplete = 127, cBelowTriplePoint = 114;
// Engine error i is posted as -(cEngineMessages + i).
constexpr int32_t cEngineMessages = 10000;
// No property values for the substance: no engine serves it, or the
// library of its engine could not be loaded.
constexpr int32_t cNoEngine = 20001, cLibraryNotLoaded = 20002;

struct TCaption {
    TCalcItem* Item;
    const char16_t* Caption;
    // Null: not set; empty: no short caption.
    const char16_t* Short;
};

} // namespace

TMCMRUB::TMCMRUB(QObject* AOwner)
    : TMainCalcModule(AOwner), fUpperBound(NA()), fLowerBound(NA()), fStep(NA()) {
#define RUB_ITEM(Name, Kind, Quantity) f##Name = Make<RUB_CLASS_##Kind>(this, Quantity);
#define RUB_STEP_ITEM(Name, Kind, Quantity)
#include "modules/thermodynamics/CMRUBItems.h"
#undef RUB_ITEM
#undef RUB_STEP_ITEM
    fFluidname->SetSorted(true);
    fFluidname->SetInputState(isDataBase);
    fConcentration->SetSorted(true);
    // The only stored composition is picked like any other.
    fConcentration->SetOneValueSettable(true);
    for (TCalcListSwitch* phase : {fDisplayPhase, fCalculatedPhase})
        uSwitchValues::AssignCaptions(phase, BasicDecl::cCalculatedPhase);
    for (TCalcListSwitch* s : {fSubstanceType, fDisplayPhase, fCalculatedPhase}) {
        s->SetInputState(isDataBase);
        s->SetCanBeModified(false);
    }
    fCalculatedPhase->SetIsUsed(true);
    uSwitchValues::AssignCaptions(fSaturatedPhase, BasicDecl::cSaturatedPhase);
    // The two-phase side is the step module's own.
    CalcItemAids::ChangeVisible(fSaturatedPhase, {spTwoPhase}, false);
    fSaturatedPhase->SetSwitchStatus(spLiquid);
    uSwitchValues::AssignCaptions(fSubstanceType, BasicDecl::cSubstanceType);
    CMRUB::AssignInputs(fInput1);
    fInput1->SetSwitchStatus(-1);
    fInput2->SetSwitchStatus(-1);
    fEnableIsoLines->SetInputState(isCalculated);
    fEnableIsoLines->SetCanBeOverruled(false);
    for (tCalcString* s : {fFormula, fCasNo}) {
        s->SetInputState(isDataBase);
        s->SetCanBeModified(false);
    }
    for (TModifyParameter* c : {ftc, fTt, fpc, fM, frhoc, fMRhoC, fhmax})
        c->SetCanBeModified(false);
    if (QString::fromLatin1(metaObject()->className()).compare(u"tMCMRUB", Qt::CaseInsensitive) ==
        0)
        BuildParameterList();

    const TCaption captions[] = {
        {fFluidname, u"Medium", u""},
        {fDisplayPhase, u"Zustand", u""},
        {fCalculatedPhase, u"Zustand", u""},
        {fSaturatedPhase, u"Auf der Siedelinie", u""},
        {fInput1, u"Erster Eingabewert (Iso-Linie: fest)", u""},
        {fInput2, u"Zweiter Eingabewert (Iso-Linie: variabel)", u""},
        {fEnableIsoLines, u"Iso-Linien verfuegbar", u""},
        {fConcentration, u"Stoffzusammensetzung", u""},
        {fUseMols, u"Molare Groessen verwenden", nullptr},
        {fDoCalcRhoZ, u"Zweiten Dichtewert berechnen", nullptr},
        {fT, u"Betriebstemperatur", u"t"},
        {fP, u"Betriebsdruck (absolut)", u"p"},
        {fRho, u"Betriebsdichte (t1,p1)", u"ϱ"},
        {fX, u"Dampfgehalt", u"x"},
        {fV, u"Spezifisches Volumen (t1,p1)", u"v"},
        {fH, u"Spezifische Enthalpie", u"h."},
        {fS, u"Spezifische Entropie", u"s"},
        {fdpdt, u"Partielle Ableitung bei konst. ϱ", u"(∂p/∂T)ϱ"},
        {fdpdd, u"Partielle Ableitung bei konst. T", u"(∂p/∂ϱ)T"},
        {fdddt, u"Partielle Ableitung bei konst. p", u"(∂ϱ/∂T)p"},
        {ffug, u"Fugazitaet", u"f*"},
        {fcv, u"Spezifische isochore Waermekapazitaet", u"cv"},
        {fcp, u"Spezifische isobare Waermekapazitaet", u"cp"},
        {fw, u"Schallgeschwindigkeit", u"c"},
        {ff, u"Spezifische freie Energie", u"f"},
        {fu, u"Spezifische innere Energie", u"u"},
        {fg, u"Spezifische freie Enthalpie", u"g"},
        {fjtc, u"Joule-Thomson Koeffizient", u"μ"},
        {fkappa, u"Isentropenexponent (t1,p1)", u"ϰ"},
        {fdelta, u"Isothermer Drosselkoeffizient", u"ΔT"},
        {feta, u"Dynamische Viskositaet (t1,p1)", u"η"},
        {fny, u"Kinematische Viskositaet (t1,p1)", u"ν"},
        {fBVir, u"Zweiter Virialkoeffizient", u"B"},
        {fCVir, u"Dritter Virialkoeffizient", u"C"},
        {fts, u"Siedetemperatur (p1)", u"tv"},
        {ftl, u"Tautemperatur (p1)", u"tl"},
        {fTsRho, u"Siedetemperatur (ϱ)", u"tvϱ"},
        {fps, u"Siededruck (t1)", u"pv"},
        {fpl, u"Taudruck (t1)", u"pl"},
        // Boiling (bubble-point) density is the saturated liquid's, dew density
        // the saturated vapour's.
        {fRhoL, u"Siededichte (t1)", u"ϱl"},
        {fRhoV, u"Taudichte (t1)", u"ϱv"},
        {fPr, u"Prandtl-Zahl", u"Pr"},
        {fLambda, u"Waermeleitfaehigkeit", u"λ"},
        {fSigma, u"Oberflaechenspannung", u"σ"},
        {fZ, u"Realgasfaktor (t1,p1)", u"Z"},
        {fTt, u"Tripeltemperatur", u"tt"},
        {ftc, u"Kritische Temperatur", u"tc"},
        {fpc, u"Kritischer Druck", u"pc"},
        {fM, u"Molare Masse", u"M"},
        {frhoc, u"Kritische Dichte", u"ϱc"},
        {fhmax, u"Enthalpie_", u"h,max"},
        {fFormula, u"Formel", u""},
        {fSubstanceType, u"Stoffart", u""},
        {fCasNo, u"CAS Registrierungsnummer", u""},
        {fMrho, u"Betriebsdichte (t1,p1)", nullptr},
        {fMv, u"Molares Volumen", nullptr},
        {fMs, u"Molare Entropie", nullptr},
        {fMh, u"Molare Enthalpie", nullptr},
        {fMcp, u"Molare isobare Waermekapazitaet", nullptr},
        {fMcv, u"Molare isochore Waermekapazitaet", nullptr},
        {fMdelta, u"Isothermer Drosselkoeffizient", nullptr},
        {fMb, u"Zweiter Virialkoeffizient", nullptr},
        {fMc, u"Dritter Virialkoeffizient", nullptr},
        {fMdddt, u"Partielle Ableitung bei konst. p", nullptr},
        {fMdpdd, u"Partielle Ableitung bei konst. T", nullptr},
        {fMF, u"Molare freie Energie", nullptr},
        {fMU, u"Molare innere Energie", nullptr},
        {fMG, u"Molare freie Enthalpie", nullptr},
    };
    for (const TCaption& c : captions) {
        c.Item->SetCaption(QString::fromUtf16(c.Caption));
        if (c.Short) c.Item->SetShortCaption(QString::fromUtf16(c.Short));
    }
    // The molar items are shown under the short captions of the specific ones.
    const std::pair<TCalcItem*, TCalcItem*> shortOf[] = {
        {fMrho, fRho},   {fMv, fV},         {fMs, fS},    {fMh, fH},    {fMcp, fcp},
        {fMcv, fcv},     {fMdelta, fdelta}, {fMb, fBVir}, {fMc, fCVir}, {fMdddt, fdddt},
        {fMdpdd, fdpdd}, {fMF, ff},         {fMU, fu},    {fMG, fg},    {fMRhoC, frhoc},
        {fMrhoL, fRhoL}, {fMrhoV, fRhoV}};
    for (const auto& [molar, specific] : shortOf)
        molar->SetShortCaption(specific->GetShortCaption());
    for (const auto& [molar, specific] :
         {std::pair<TCalcItem*, TCalcItem*>{fMRhoC, frhoc}, {fMrhoL, fRhoL}, {fMrhoV, fRhoV}})
        molar->SetCaption(specific->GetCaption());
    fCalculatedPhase->AssignCaptions(fDisplayPhase);
}

TMCMRUB::~TMCMRUB() = default;

TCMRUB* TMCMRUB::StepModule() const {
    auto* document = qobject_cast<TSCMRUB*>(SuperCalcModule());
    return document ? document->CMRUB1() : nullptr;
}

void TMCMRUB::Post(int32_t No, std::initializer_list<TCalcItem*> Items) {
    CreateMessage(No, std::span<TCalcItem* const>(Items.begin(), Items.size()), 0);
}

void TMCMRUB::CheckInputs() {
    QString name1, name2;
    uCustomRUBDLLInterface::CheckInputs(fInput1->GetSwitchStatus(), fInput2->GetSwitchStatus(),
                                        fUseMols->GetChecked(), fInputFlags, name1, name2);
    // The names are those of the parameters; the saturation line has none.
    const auto parameter = [this](const QString& Name) -> TInOutParameter* {
        for (TInOutParameter* item : {fT, fP, fRho, fH, fS, fV, fX, fMrho, fMv, fMs, fMh})
            if (item->Name().compare(Name, Qt::CaseInsensitive) == 0) return item;
        return nullptr;
    };
    FInputParameter1 = parameter(name1);
    FInputParameter2 = parameter(name2);
}

void TMCMRUB::Calculate() {
    if (!GetActive()) return;
    DoBeforeCalculate();
    CompCalcLink::TryFinally([&] { CalculateModule(); }, [&] { DoAfterCalculate(); });
}

void TMCMRUB::CalculateModule() {
    TMainCalcModule::Calculate();
    CheckInputs();
    fDoCalcRhoZ->SetUtilized(fInputFlags.fInputH && fInputFlags.fInputT);
    fTsRho->SetUtilized(fInputFlags.fInputD);

    if (GetMessageCount() == 0) {
        if (fUseMols->GetChecked()) {
            TCalcItem* const items[] = {fFluidname, fT, fP, fMrho, fMs, fMh, fMv};
            CheckParameters(items, false);
        } else {
            TCalcItem* const items[] = {fFluidname, fT, fP, fRho, fS, fH, fV};
            CheckParameters(items, false);
        }
        if (fConcentration->GetUtilized()) {
            TCalcItem* const items[] = {fConcentration};
            CheckParameters(items, false);
        }
    }

    if (fCalculatedPhase->GetSwitchStatus() == cpZweiPhasig) {
        if (AreAvail({fts->GetValue(), fT->GetValue(), ftl->GetValue()}))
            Post(cTwoPhase, {fT, fts, fT, ftl});
        else
            Post(cTwoPhaseIncomplete, {fT});
        if (AreAvail({fps->GetValue(), fP->GetValue(), fpl->GetValue()}))
            Post(cTwoPhase, {fP, fpl, fP, fps});
        else
            Post(cTwoPhaseIncomplete, {fP});
        Post(cTwoPhaseIncomplete, {fCalculatedPhase});
    }

    // Without an engine every result stays empty: the list says why.
    if (ReportMissingEngine()) return;

    const Extended t = fT->GetValue(), tt = fTt->GetValue();
    if (AreAvail({t, tt}) && t < tt)
        // Below the triple point the engine's own errors say nothing more.
        Post(cBelowTriplePoint, {fT, fT, fTt});
    else
        CreateRUBMessages();
}

bool TMCMRUB::ReportMissingEngine() {
    TCMRUB* step = StepModule();
    TCalcMessageContainer* messages = GetCalcMessages();
    if (!step || !messages || fFluidname->GetText().trimmed().isEmpty()) return false;
    TCalcItem* const items[] = {fFluidname};
    tExtSubstances* engine = step->ExtSub();
    if (!engine) {
        messages->CreateMessage(
            tceCalculationError::ClassType(), cNoEngine, 0, {}, items, this,
            Rtl::Translate(QStringLiteral("Fuer das Medium \"$0\" steht keine "
                                          "Stoffdatenberechnung zur Verfuegung.")),
            -1, -1);
        return true;
    }
    if (engine->Active()) return false;
    tCustomRUBDLLInterface* dll = step->RUBSub();
    const QString library = dll ? dll->GetDLLName() : QString();
    messages->CreateMessage(
        tceCalculationError::ClassType(), cLibraryNotLoaded, 0,
        {library.isEmpty() ? QStringLiteral("?") : library}, items, this,
        Rtl::Translate(QStringLiteral("Die Stoffdatenbibliothek \"%s\" fuer das Medium \"$0\" "
                                      "konnte nicht geladen werden.")),
        -1, -1);
    return true;
}

void TMCMRUB::CreateRUBMessages() {
    TCMRUB* step = StepModule();
    if (!step || !step->RUBSub()) return;
    const tErrorCodes codes = step->GetErrorCodes();
    if (codes.none()) return;
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (codes.test(i)) Post(-(cEngineMessages + int32_t(i)), {fFluidname});
}

void TMCMRUB::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    if (Event == ceValueFieldChange && Info == fInput1 && !IsDestroying())
        CMRUB::FillSecondInput(fInput1, fInput2);
    if (Event == ceValueFieldChange && Info == fInput2) {
        // A new second input invalidates the iso-line range.
        fUpperBound = NA();
        fLowerBound = NA();
        fStep = NA();
    }
    TMainCalcModule::CalcEvent(Event, Info);
}

void TMCMRUB::Storno() {
    TMainCalcModule::Storno();
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{fDisplayPhase, fCalculatedPhase,
                                                             fSubstanceType, fFluidname})
        item->SetInputState(isDataBase);
}
