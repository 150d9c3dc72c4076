// The two device classifications of the flow-meter step module kept in step,
// and the positions of each list restricted to those that fit the other
// choices. The mappings between the classifications are tables walked here.
#include "modules/flowmeters/CMFlowMeters.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQConst.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UMainOptions.h"
#include "modules/flowmeters/FlowMeterItemAids.h"
#include "modules/flowmeters/uFlowMeters.h"

#include <array>
#include <cstdint>
#include <optional>

using CalcItemAids::Chosen;
using MathUtil::IsAvail;

using namespace BasicDecl;

using namespace FlowMeterItemAids;

namespace {

using TSet = TVisibleSwitchIndexes;

void Select(TCalcListSwitch* Item, int32_t Position) {
    if (Item->GetSwitchStatus() != Position) Item->SetSwitchStatus(Position);
}
// Only the positions of Visible are offered; a position outside moves to
// Default (or the lowest one offered).
void Restrict(TCalcListSwitch* Item, const TSet& Visible, int32_t Default) {
    Item->SetVisibleIndexes(Visible);
    Item->CheckVisibleIndexes(Default);
}
void ShowAll(TCalcListSwitch* Item) {
    Item->SetVisibleIndexes(TSet());
}
bool Hidden(const TCalcListSwitch* Item) {
    const TSet& visible = Item->GetVisibleIndexes();
    return !visible.IsEmpty() && !visible.Contains(Pos(Item));
}
bool PrefersASME() {
    return UMainOptions::MainOptions()->PreferredStandard() == psASME;
}

// The newer selection of each older device (FMDevice); -1 leaves a list alone.
struct TOlderDevice {
    int8_t Device, Orifice, Nozzle, Venturi, Taps, Base;
    // Taps back to corner taps when its position is not offered.
    bool TapsIfHidden;
};
constexpr std::array<TOlderDevice, 21> cOlderDevices{{
    {1, 0, -1, -1, 0, -1, false},   // 0 corner-tap orifice
    {1, 0, -1, -1, 2, -1, false},   // 1 D and D/2 taps
    {1, 0, -1, -1, 1, -1, false},   // 2 flange taps
    {1, 4, -1, -1, -1, -1, true},   // 3 segmental orifice
    {2, -1, 0, -1, -1, -1, false},  // 4 ISA 1932 nozzle
    {2, -1, 2, -1, -1, -1, false},  // 5 long-radius nozzle
    {1, 2, -1, -1, -1, -1, true},   // 6 quarter circle: an orifice
    {3, -1, -1, 0, -1, -1, false},  // 7 Venturi tube
    {3, -1, -1, 0, -1, -1, false},  // 8 machined Venturi tube
    {3, -1, -1, 0, -1, -1, false},  // 9 sheet-metal Venturi tube
    {3, -1, -1, 1, -1, -1, false},  // 10 Venturi nozzle
    {0, -1, -1, -1, -1, -1, false}, // 11 other device
    {3, -1, -1, 2, -1, -1, false},  // 12 critical-flow Venturi nozzle
    {2, -1, 1, -1, -1, -1, false},  // 13 ASME nozzle
    {1, 1, -1, -1, 0, -1, false},   // 14 conical entrance
    {1, 3, -1, -1, -1, -1, true},   // 15 eccentric orifice
    {3, -1, -1, 3, -1, -1, false},  // 16 rectangular Venturi tube
    {1, 0, -1, -1, 3, 10, false},   // 17 2.5D and 8D taps, after Miller
    {5, -1, -1, -1, -1, -1, false}, // 18 cone
    {6, -1, -1, -1, -1, -1, false}, // 19 wedge
    {2, -1, 4, -1, -1, -1, false},  // 20 throat-tapped nozzle
}};

// The newer standard of each older ASME standard, with its edition list.
struct TStandard {
    int8_t Base;
    int8_t Edition; // -1: none
};
constexpr std::array<TStandard, 8> cASMEToBase{{
    {3, -1}, // PTC 6
    {0, -1}, // MFC-3M
    {1, 0},  // MFC-7M 1987: ASMEMFC7Edition
    {5, 1},  // AGA 3 / API 14.3 of 2013: API143Edition
    {4, -1}, // PTC 19.5
    {2, -1}, // MFC-14M
    {5, 0},  // AGA 3 / API 14.3 of 2003
    {1, 1},  // MFC-7 of 2016
}};
// The newer standard of each older ISO-family standard; the edition names
// the list by the standard: ISO5167Edition for Base 6, TR15377Edition for 8.
constexpr std::array<TStandard, 15> cNormToBase{{
    {6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4}, // ISO 5167 of 1980 to 2003
    {8, 0},                                 // ISO/TR 15377:2007
    {7, -1},                                // ISO 9300
    {9, -1},                                // VDI/VDE 2041
    {6, 5},                                 // ISO/DIS 5167-5:2015
    {10, -1},                               // Miller
    {8, 1},                                 // ISO/TR 15377:2018
    {6, 6},                                 // ISO 5167-6:2019
    {6, 7},                                 // ISO 5167-3:2020
    {11, -1},                               // GB/T 2624
    {12, -1},                               // GOST 8.586
}};
// The older ISO-family standard of each ISO 5167 edition.
constexpr std::array<int8_t, 8> cISO5167EditionToNorm{0, 1, 2, 3, 4, 8, 11, 12};

// The order in which a standard of the ISO family is preferred; GOST 8.586
// is never chosen by it.
constexpr std::array<int8_t, 12> cISOBaseOrder{6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 10, 11};

// The standards offered for a device, and whether one is chosen at all.
struct TBaseChoice {
    std::optional<TSet> Visible; // none: unchanged
    bool Utilized;
};

} // namespace

TEModifiedDeviceType TCustomCMFlowMeters::CurrentDeviceType() const {
    return TFlowMeters::CalculateModifiedDeviceType(
        Chosen(fDevice, deUnspecified), Chosen(fOrifice, orCentric), Chosen(fTaps, tapCorner),
        Chosen(fNozzle, nozISA1932), Chosen(fVenturi, veTube), Chosen(fBase, ba5167),
        fBase->GetUtilized(), Chosen(fIOManufacturer, iomOthers),
        Chosen(fRosemountSeries, ro405C), Chosen(fFoxboroSeries, foxIFOA));
}

void TCustomCMFlowMeters::SetFQ10CLSUtil() {
    const int32_t device = Pos(fDevice);
    const int32_t maker = Pos(fIOManufacturer);
    fOrifice->SetUtilized(device == deOrifice || (device == deIntegrated && maker == iomFoxboro &&
                                                  Pos(fFoxboroSeries) == foxIFOA));
    fTaps->SetUtilized(device == deOrifice);
    fNozzle->SetUtilized(device == deNozzle);
    fVenturi->SetUtilized(device == deVenturi);
    fIOManufacturer->SetUtilized(device == deIntegrated || device == deManufacturer);
    const bool makers = fIOManufacturer->GetUtilized();
    fRosemountSeries->SetUtilized(makers && maker == iomRosemount);
    fFoxboroSeries->SetUtilized(makers && maker == iomFoxboro);
    fTaylorSeries->SetUtilized(makers && maker == iomTaylor);

    // The entrance of an IFOA follows from its pipe and bore: a half-inch
    // pipe with a bore below 1.525 mm has the quarter-circle one.
    if (CurrentDeviceType() == mdtFoxIFOA) {
        const Extended d = fD->GetCalcValue();
        if (Pos(fAnsiPipeSize) == aps0p5 && IsAvail(d) && d < 1.525L)
            Restrict(fOrifice, {orQuarterCircle}, orQuarterCircle);
        else
            Restrict(fOrifice, {orCentric}, orCentric);
        return;
    }
    if (Pos(fSectionalAreaP) == fmsaCircle) {
        if (fOrifice->GetUtilized()) ShowAll(fOrifice);
        if (fVenturi->GetUtilized()) fVenturi->SetVisibleIndexes({veTube, veNozzle, veCrit});
        ShowAll(fDevice);
    } else {
        // A duct: no segmental orifice, no wedge, only the rectangular Venturi tube.
        if (fOrifice->GetUtilized())
            fOrifice->SetVisibleIndexes(
                {orCentric, orConicalEntrance, orQuarterCircle, orEccentric});
        if (fVenturi->GetUtilized()) Restrict(fVenturi, {veRect}, veRect);
        fDevice->SetVisibleIndexes({deUnspecified, deOrifice, deNozzle, deVenturi, dePitot,
                                    deCone, deIntegrated, deManufacturer});
    }
}

void TCustomCMFlowMeters::SetFQ10CLS() {
    const int32_t type = Pos(fDeviceType);
    if (type == 2) {
        Select(fDevice, dePitot);
        return;
    }
    if (type == 3) {
        const int32_t series = Pos(fFMOtherSeries);
        if (series <= fmosUnspecified) {
            Select(fDevice, deUnspecified);
            return;
        }
        Select(fDevice, series <= fmosRose1595 ? deManufacturer : deIntegrated);
        if (series <= fmosRose1195) {
            Select(fIOManufacturer, iomRosemount);
            Select(fRosemountSeries, series - fmosRose405C);
        } else if (series == fmosTaylor1330L) {
            Select(fIOManufacturer, iomTaylor);
        } else {
            Select(fIOManufacturer, iomFoxboro);
            Select(fFoxboroSeries, series == fmosFoxIFOA  ? foxIFOA
                                   : series == fmosFoxIFO ? foxIFO
                                                          : foxIFOU);
        }
        return;
    }
    const int32_t older = Pos(fFMDevice);
    if (older < 0 || std::size_t(older) >= cOlderDevices.size()) return;
    const TOlderDevice& d = cOlderDevices[std::size_t(older)];
    Select(fDevice, d.Device);
    if (d.Orifice >= 0) Select(fOrifice, d.Orifice);
    if (d.Nozzle >= 0) Select(fNozzle, d.Nozzle);
    if (d.Venturi >= 0) Select(fVenturi, d.Venturi);
    if (d.Taps >= 0) Select(fTaps, d.Taps);
    if (d.TapsIfHidden && Hidden(fTaps)) Select(fTaps, tapCorner);
    if (d.Base >= 0) Select(fBase, d.Base);
    // The rectangular Venturi tube and the 2.5D and 8D taps have their own standard.
    if (older == fmdVNozzleRect || older == fmdOrifice2D8D) return;
    if (type == 1) {
        const int32_t asme = Pos(fASME);
        if (asme < 0 || std::size_t(asme) >= cASMEToBase.size()) return;
        const TStandard& s = cASMEToBase[std::size_t(asme)];
        Select(fBase, s.Base);
        if (s.Edition >= 0) Select(s.Base == baAPI143 ? fAPI143Edition : fASMEMFC7Edition, s.Edition);
    } else if (type == 0) {
        const int32_t norm = Pos(fNorm);
        if (norm < 0 || std::size_t(norm) >= cNormToBase.size()) return;
        const TStandard& s = cNormToBase[std::size_t(norm)];
        Select(fBase, s.Base);
        if (s.Edition >= 0) Select(s.Base == ba5167 ? fISO5167Edition : fTR15377Edition, s.Edition);
    }
}

void TCustomCMFlowMeters::SetFQ9CLS() {
    const int32_t device = Pos(fDevice);
    // A device of both families keeps the family chosen, else takes the preferred one.
    const auto family = [&] {
        if (Pos(fDeviceType) != 0 && Pos(fDeviceType) != 1)
            Select(fDeviceType, PrefersASME() ? 1 : 0);
    };
    const auto older = [&](int32_t DeviceType, int32_t FMDevice) {
        if (DeviceType >= 0) Select(fDeviceType, DeviceType);
        if (FMDevice >= 0) Select(fFMDevice, FMDevice);
    };
    switch (device) {
    case deUnspecified:
        older(3, -1);
        Select(fFMOtherSeries, fmosUnspecified);
        break;
    case deOrifice:
        switch (Pos(fOrifice)) {
        case orCentric: {
            family();
            constexpr std::array<int8_t, 5> byTaps{0, 2, 1, 17, -1};
            const int32_t taps = Pos(fTaps);
            if (taps >= 0 && std::size_t(taps) < byTaps.size()) older(-1, byTaps[std::size_t(taps)]);
            break;
        }
        case orConicalEntrance: older(0, fmdOrificeConical); break;
        case orQuarterCircle: older(0, fmdNozzleQuadrant); break;
        case orEccentric: older(0, fmdOrificeEccentric); break;
        case orSegmental: older(0, fmdOrificeSegmental); break;
        default: break;
        }
        break;
    case deNozzle:
        switch (Pos(fNozzle)) {
        case nozISA1932:
            family();
            older(-1, fmdNozzleISA1932);
            break;
        case nozLongRadius:
            family();
            older(-1, fmdNozzleLongRadius);
            break;
        case nozASMEPTC6: older(1, fmdPTC6); break;
        case nozQuarterCircle: older(0, fmdNozzleQuadrant); break;
        case nozThroatTapped:
            if (Pos(fDeviceType) == 2 || Pos(fDeviceType) == 3) Select(fDeviceType, 0);
            older(-1, fmdNozzleThroatTapped);
            break;
        default: break;
        }
        break;
    case deVenturi: {
        constexpr std::array<int8_t, 4> byVenturi{7, 10, 12, 16};
        const int32_t venturi = Pos(fVenturi);
        family();
        if (venturi >= 0 && std::size_t(venturi) < byVenturi.size())
            older(-1, byVenturi[std::size_t(venturi)]);
        break;
    }
    case dePitot: older(2, -1); break;
    case deCone: older(0, fmdCone); break;
    case deWedge: older(0, fmdWedge); break;
    case deIntegrated:
    case deManufacturer:
        switch (Pos(fIOManufacturer)) {
        case iomOthers:
            // An integral orifice of another maker: an ASME corner-tap orifice.
            older(1, fmdOrificeCorner);
            Select(fASME, fAsmeMfc14M_2003);
            fDrainhole->SetChecked(false);
            return;
        case iomRosemount:
            Select(fFMOtherSeries, Pos(fRosemountSeries) + fmosRose405C);
            older(3, -1);
            break;
        case iomFoxboro: {
            constexpr std::array<int8_t, 3> byFoxboro{fmosFoxIFOA, fmosFoxIFO, fmosFoxIFOU};
            const int32_t series = Pos(fFoxboroSeries);
            if (series >= 0 && std::size_t(series) < byFoxboro.size())
                Select(fFMOtherSeries, byFoxboro[std::size_t(series)]);
            older(3, -1);
            break;
        }
        case iomTaylor:
            Select(fFMOtherSeries, fmosTaylor1330L);
            older(3, -1);
            break;
        default: break;
        }
        break;
    default: break;
    }
    // The standard with its edition.
    if (fISO5167Edition->GetUtilized()) {
        const int32_t edition = Pos(fISO5167Edition);
        if (edition >= 0 && std::size_t(edition) < cISO5167EditionToNorm.size())
            Select(fNorm, cISO5167EditionToNorm[std::size_t(edition)]);
    } else if (fTR15377Edition->GetUtilized()) {
        Select(fNorm, Pos(fTR15377Edition) == 0 ? ISOTR15377_2007 : ISOTR15377_2018);
    }
    if (fAPI143Edition->GetUtilized())
        Select(fASME, Pos(fAPI143Edition) == 0 ? fAPIMpms143_2003 : fAPIMpms143);
    else if (fASMEMFC7Edition->GetUtilized())
        Select(fASME, Pos(fASMEMFC7Edition) == 0 ? fAsmeMfc7M_2001 : fAsmeMfc7_2016);
}

namespace {

// The standards that a device may follow (positions of Base).
TBaseChoice BaseChoice(int32_t Device, int32_t Orifice, int32_t Taps, int32_t Nozzle,
                       int32_t Venturi, int32_t CriticalType, int32_t Maker, int32_t Foxboro) {
    switch (Device) {
    case deOrifice:
        switch (Orifice) {
        case orCentric:
            if (Taps == tapCorner || Taps == tapFlange) return {TSet{0, 2, 4, 5, 6, 11, 12}, true};
            if (Taps == tapDD2) return {TSet{0, 4, 5, 6, 11, 12}, true};
            if (Taps == tap2D8D) return {TSet{10}, true};
            return {std::nullopt, true};
        case orConicalEntrance: return {TSet{8}, true};
        case orQuarterCircle: return {TSet{8, 9, 10}, true};
        case orEccentric:
            if (Taps == tapCorner) return {TSet{8}, true};
            if (Taps == tapFlange || Taps == tapVC) return {TSet{10}, true};
            return {std::nullopt, true};
        case orSegmental:
            if (Taps == tapCorner) return {TSet{9}, true};
            if (Taps == tapFlange || Taps == tapVC) return {TSet{10}, true};
            return {std::nullopt, true};
        default: return {std::nullopt, true};
        }
    case deNozzle:
        switch (Nozzle) {
        case nozISA1932:
        case nozLongRadius: return {TSet{0, 6, 11, 12}, true};
        case nozASMEPTC6: return {TSet{3, 4}, true};
        case nozQuarterCircle: return {TSet{8, 9, 10}, true};
        case nozThroatTapped: return {TSet{3, 6}, true};
        default: return {std::nullopt, true};
        }
    case deVenturi:
        switch (Venturi) {
        case veTube:
        case veNozzle: return {TSet{0, 4, 6, 11, 12}, true};
        case veCrit: return {CriticalType == 1 ? TSet{4, 7} : TSet{1, 4, 7}, true};
        default: return {std::nullopt, false};
        }
    case deCone: return {TSet{6}, true};
    case deWedge: return {TSet{6, 10}, true};
    case deIntegrated:
    case deManufacturer:
        if (Maker == iomOthers) return {TSet{2}, true};
        if (Maker == iomFoxboro && (Foxboro == foxIFO || Foxboro == foxIFOU))
            return {TSet{10}, true};
        return {std::nullopt, false};
    default: return {std::nullopt, false};
    }
}

} // namespace

void TCustomCMFlowMeters::SetISOBaseSwitch() {
    const TSet& visible = fBase->GetVisibleIndexes();
    for (const int8_t base : cISOBaseOrder)
        if (visible.IsEmpty() || visible.Contains(base)) {
            Select(fBase, base);
            return;
        }
}

void TCustomCMFlowMeters::SetBaseVisibleIndexes() {
    const int32_t device = Pos(fDevice);
    const bool fq10 = fFQ10->GetChecked();
    if (device == deOrifice) {
        switch (Pos(fOrifice)) {
        case orCentric: fTaps->SetVisibleIndexes({0, 1, 2, 3}); break;
        case orQuarterCircle: fTaps->SetVisibleIndexes({0, 1}); break;
        case orEccentric:
        case orSegmental: fTaps->SetVisibleIndexes({0, 1, 4}); break;
        default: fTaps->SetVisibleIndexes({0}); break;
        }
        if (fq10) fTaps->CheckVisibleIndexes(tapCorner);
    }
    const TBaseChoice choice =
        BaseChoice(device, Pos(fOrifice), Pos(fTaps), Pos(fNozzle), Pos(fVenturi),
                   Pos(fVNozzleCriticalType), Pos(fIOManufacturer), Pos(fFoxboroSeries));
    if (choice.Visible) fBase->SetVisibleIndexes(*choice.Visible);
    fBase->SetUtilized(choice.Utilized);
    const bool base = fBase->GetUtilized();
    const int32_t b = Pos(fBase);
    fISO5167Edition->SetUtilized(base && b == ba5167);
    fTR15377Edition->SetUtilized(base && b == baTR15377);
    fAPI143Edition->SetUtilized(base && b == baAPI143);
    fGBT2624Edition->SetUtilized(base && b == baGBT2624);
    fGOST8586Edition->SetUtilized(base && b == baGOST8586);
    fASMEMFC7Edition->SetUtilized(base && b == baMFC7M);
    if (fISO5167Edition->GetUtilized()) {
        if (device == deCone)
            fISO5167Edition->SetVisibleIndexes({5});
        else if (device == deWedge)
            fISO5167Edition->SetVisibleIndexes({6});
        else if (device == deNozzle && Pos(fNozzle) == nozThroatTapped)
            fISO5167Edition->SetVisibleIndexes({7});
        else if (IsDevice5167_3())
            fISO5167Edition->SetVisibleIndexes({0, 1, 2, 3, 4, 7});
        else
            fISO5167Edition->SetVisibleIndexes({0, 1, 2, 3, 4});
    }
    if (!base || !fq10) return;

    if (fBase->GetNoOfVisibleIndexes() == 1 || PrefersASME())
        fBase->CheckVisibleIndexes(0);
    else if (Hidden(fBase))
        SetISOBaseSwitch();
    if (fISO5167Edition->GetUtilized()) fISO5167Edition->CheckVisibleIndexes(te5167_2003);
    if (device == deIntegrated || device == deManufacturer) return;

    // The older classification follows the standard.
    const int32_t standard = Pos(fBase);
    Select(fDeviceType, standard < ba5167 ? 1 : 0);
    switch (standard) {
    case baMFC3M: Select(fASME, fAsmeMfc3M_2004); break;
    case baMFC7M:
        Select(fASME, Pos(fASMEMFC7Edition) == 0 ? fAsmeMfc7M_2001 : fAsmeMfc7_2016);
        break;
    case baMFC14M: Select(fASME, fAsmeMfc14M_2003); break;
    case baPTC6: Select(fASME, fAsmePtc6_1996); break;
    case baPTC195: Select(fASME, fAsmePtc195_2004); break;
    case baAPI143: Select(fASME, Pos(fAPI143Edition) == 0 ? fAPIMpms143_2003 : fAPIMpms143); break;
    case ba5167: {
        const int32_t edition = Pos(fISO5167Edition);
        if (edition >= 0 && std::size_t(edition) < cISO5167EditionToNorm.size())
            Select(fNorm, cISO5167EditionToNorm[std::size_t(edition)]);
        break;
    }
    case ba9300: Select(fNorm, ISO9300_2005); break;
    case baTR15377:
        Select(fNorm, Pos(fTR15377Edition) == 0 ? ISOTR15377_2007 : ISOTR15377_2018);
        break;
    case baVDIVDE: Select(fNorm, fmnVDIVDE2041); break;
    case baMiller: Select(fNorm, fmnMiller); break;
    case baGBT2624: Select(fNorm, fmnGBT2624); break;
    case baGOST8586: Select(fNorm, fmnGOST8586); break;
    default: break;
    }
}

void TCustomCMFlowMeters::SetOtherVisibleIndexes() {
    const int32_t type = Pos(fDeviceType);
    const bool circular = Pos(fSectionalAreaP) == fmsaCircle;
    const int32_t older = Pos(fFMDevice);
    if (type == 0)
        fFMDevice->SetVisibleIndexes(circular ? TSet{0, 1, 2, 3, 4, 5, 6, 7, 10, 12, 14, 15, 17,
                                                     18, 19, 20}
                                              : TSet{0, 1, 2, 4, 5, 6, 14, 15, 16, 17, 18, 20});
    else if (type == 1)
        fFMDevice->SetVisibleIndexes(circular ? TSet{0, 1, 2, 4, 5, 7, 10, 12, 13, 17, 20}
                                              : TSet{0, 1, 2, 4, 5, 13, 16, 17, 20});
    if (type == 1) {
        switch (older) {
        case 12: Restrict(fASME, {2, 4, 7}, 7); break;
        case 13:
        case 20: Restrict(fASME, {0, 4}, 4); break;
        case 0:
        case 2: Restrict(fASME, {1, 3, 4, 5, 6}, 1); break;
        case 1: Restrict(fASME, {1, 3, 4, 6}, 1); break;
        case 7:
        case 10: Restrict(fASME, {1, 4}, 1); break;
        default: Restrict(fASME, {1}, 1); break;
        }
    } else if (type == 0) {
        const bool corner = Pos(fTaps) == tapCorner;
        switch (older) {
        case 12: Restrict(fNorm, {6}, 6); break;
        case 6: Restrict(fNorm, {5, 7, 9, 10}, 10); break;
        case 18: Restrict(fNorm, {8}, 8); break;
        case 3: Restrict(fNorm, corner ? TSet{7} : TSet{9}, corner ? 7 : 9); break;
        case 14: Restrict(fNorm, {5, 10}, 10); break;
        case 15: Restrict(fNorm, corner ? TSet{5, 10} : TSet{9}, corner ? 10 : 9); break;
        case 17: Restrict(fNorm, {9}, 9); break;
        case 19: Restrict(fNorm, {9, 11}, 11); break;
        case 4:
        case 5:
        case 10: Restrict(fNorm, {0, 1, 2, 3, 4, 12, 13, 14}, 12); break;
        case 20: Restrict(fNorm, {12}, 12); break;
        default: Restrict(fNorm, {0, 1, 2, 3, 4, 13, 14}, 4); break;
        }
    }
    const int32_t device = Pos(fDevice);
    if (device == deManufacturer) {
        Restrict(fIOManufacturer, {iomRosemount}, iomRosemount);
        Restrict(fRosemountSeries, {ro405C, ro405P, ro1595}, ro405P);
    } else if (device == deIntegrated) {
        ShowAll(fIOManufacturer);
        Restrict(fRosemountSeries, {ro1195}, ro1195);
    }
    // The pipe sizes each maker's series is made for.
    switch (FFlowMeters->GetModifiedDeviceType()) {
    case mdtRose405C:
        fAnsiPipeSize->SetVisibleIndexes({8, 10, 12, 14, 15});
        ShowAll(fPipeSchedule);
        break;
    case mdtRose405P:
        fAnsiPipeSize->SetVisibleIndexes(Pos(fRosemountSeries) == ro1195
                                             ? TSet{3, 5, 7}
                                             : TSet{3, 5, 7, 8, 10, 12, 14, 15});
        ShowAll(fPipeSchedule);
        break;
    case mdtFoxIFOA:
    case mdtTaylor1330L:
        fAnsiPipeSize->SetVisibleIndexes({3, 5, 7});
        Restrict(fPipeSchedule, {psc40}, psc40);
        break;
    case mdtFoxIFOU:
        Restrict(fAnsiPipeSize, {aps0p5}, aps0p5);
        Restrict(fPipeSchedule, {psc40}, psc40);
        break;
    default: break;
    }
    CheckMessage1163();
}

void TCustomCMFlowMeters::CheckMessage1163() {
    const auto post = [this](TCalcItem* On, TCalcItem* Because) {
        TCalcItem* const items[] = {On, On, Because};
        CreateMessage(1163, items, CompCalcLink::cNormal);
    };
    const int32_t device = Pos(fDevice);
    if (fBase->GetUtilized() && Hidden(fBase)) {
        TCalcItem* because = fDevice;
        if (device == deOrifice)
            because = fOrifice;
        else if (device == deNozzle)
            because = fNozzle;
        else if (device == deVenturi)
            because = Pos(fVenturi) == veTube   ? static_cast<TCalcItem*>(fVTubeType)
                      : Pos(fVenturi) == veCrit ? static_cast<TCalcItem*>(fVNozzleCriticalType)
                                                : static_cast<TCalcItem*>(fVenturi);
        post(fBase, because);
    }
    if (Hidden(fFMDevice)) {
        const int32_t older = Pos(fFMDevice);
        if (Pos(fSectionalAreaP) == fmsaCircle) {
            if (older == fmdVNozzleRect) post(fVenturi, fSectionalAreaP);
        } else if (older == fmdOrificeSegmental) {
            post(fOrifice, fSectionalAreaP);
        } else if (older == fmdVTubeRoughCast || older == fmdVNozzle ||
                   older == fmdVNozzleCritical) {
            post(fVenturi, fSectionalAreaP);
        } else if (older == fmdWedge) {
            post(fDevice, fSectionalAreaP);
        }
        if (Pos(fDeviceType) == 1) {
            if (older == fmdOrificeSegmental || older == fmdOrificeConical ||
                older == fmdOrificeEccentric)
                post(fOrifice, fDeviceType);
            else if (older == fmdNozzleQuadrant)
                post(fOrifice->GetUtilized() ? static_cast<TCalcItem*>(fOrifice)
                                             : static_cast<TCalcItem*>(fNozzle),
                     fDeviceType);
            else if (older == fmdCone || older == fmdWedge)
                post(fDevice, fDeviceType);
        } else if (older == fmdPTC6) {
            post(fNozzle, fDeviceType);
        }
    }
    const TEModifiedDeviceType type = FFlowMeters->GetModifiedDeviceType();
    const TEPhase phase = FFlowMeters->GetPhase();
    // A critical nozzle needs a vapour or a gas at rest conditions.
    if (phase != phVapour && phase != phGas && type == mdtVNozzleCritical) post(fVenturi, fPhase);
    const int32_t toCalc = Pos(fFMWhatToCalc);
    if (fVenturi->GetUtilized() && Pos(fVenturi) == veCrit && toCalc == wtcDp)
        post(fFMWhatToCalc, fVenturi);
    if (device == dePitot && toCalc == wtcD) post(fFMWhatToCalc, fDevice);
    if (type == mdtFoxIFOU && toCalc == wtcD) post(fFMWhatToCalc, fFoxboroSeries);
}
