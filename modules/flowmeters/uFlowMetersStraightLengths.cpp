// Required straight lengths upstream and downstream of a flow element, in
// multiples of the pipe diameter, by standard, device family, fitting and β.
//
// Where a standard's table could not be had, only the entries documented for
// this engine are carried and every other entry is left empty (undefined);
// nothing is filled in by guess.
#include "modules/flowmeters/uFlowMeters.h"

#include "modules/flowmeters/uFlowMetersMath.h"

#include "base/declarations/MathUtil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

using MathUtil::IsAvail;
using MathUtil::NA;
using namespace uFlowMeters;
using namespace uFlowMetersMath;

namespace {

// One entry: length for zero additional uncertainty and for 0.5 %; 0 = none.
struct TSLPair {
    double Zero = 0, Add = 0;
};
template <std::size_t N> struct TSLRow {
    int Beta100;
    std::array<TSLPair, N> Pairs;
};
constexpr std::size_t cOrificeCodes = soAbruptExpansion + 1;
constexpr std::size_t cVenturiCodes = svShutter + 1;
using TOrificeTable = std::array<TSLRow<cOrificeCodes>, 6>;
using TVenturiTable = std::array<TSLRow<cVenturiCodes>, 6>;

// clang-format off
// ISO 5167-2:2003, Table 3: orifice plates without flow conditioner. Columns
// in the order of the orifice codes 1 to 13, then the downstream length (15).
// The further fittings of GOST 8.586 (codes 16 to 23) are not at hand.
constexpr TOrificeTable cOrifice2003{{
    {20, {{{}, {6, 3}, {10, 0}, {10, 0}, {19, 18}, {34, 17}, {3, 0}, {7, 0}, {5, 0}, {6, 0}, {12, 6}, {30, 15}, {5, 3}, {20, 10}, {}, {4, 2}}}},
    {40, {{{}, {16, 3}, {10, 0}, {10, 0}, {44, 18}, {50, 25}, {9, 3}, {30, 9}, {5, 0}, {12, 8}, {12, 6}, {30, 15}, {5, 3}, {20, 10}, {}, {6, 3}}}},
    {50, {{{}, {22, 9}, {18, 10}, {22, 10}, {44, 18}, {75, 34}, {19, 9}, {30, 18}, {8, 5}, {20, 9}, {12, 6}, {30, 15}, {5, 3}, {20, 10}, {}, {6, 3}}}},
    {60, {{{}, {42, 13}, {30, 18}, {42, 18}, {44, 18}, {65, 25}, {29, 18}, {30, 18}, {9, 5}, {26, 11}, {14, 7}, {30, 15}, {5, 3}, {20, 10}, {}, {7, 3.5}}}},
    {67, {{{}, {44, 20}, {44, 18}, {44, 20}, {44, 20}, {60, 18}, {36, 18}, {44, 18}, {12, 6}, {28, 14}, {18, 9}, {30, 15}, {5, 3}, {20, 10}, {}, {7, 3.5}}}},
    {75, {{{}, {44, 20}, {44, 18}, {44, 22}, {44, 20}, {75, 18}, {44, 18}, {44, 18}, {13, 8}, {36, 18}, {24, 12}, {30, 15}, {5, 3}, {20, 10}, {}, {8, 4}}}},
}};

// ISO 5167-1:1991 (editions 1980 to 2000), orifice plates: documented entries
// only (β 0.40: single bend, two bends in one plane, downstream).
constexpr TOrificeTable cOrifice1991{{
    {20, {}},
    {40, {{{}, {18, 3}, {10, 0}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {6, 3}}}},
    {50, {}}, {60, {}}, {67, {}}, {75, {}},
}};

// AGA 3 / API MPMS 14.3, orifice plates: documented entries only (single bend,
// any other configuration, downstream at β 0.20 and 0.75). The table has no
// 0.5 % column.
constexpr TOrificeTable cOrificeAPI{{
    {20, {{{}, {6, 0}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {70, 0}, {2.8, 0}}}},
    {40, {}}, {50, {}}, {60, {}}, {67, {}},
    {75, {{{}, {44, 0}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {145, 0}, {4.5, 0}}}},
}};

// ISO 5167-4:2003, classical Venturi tubes: the downstream length of four
// throat diameters (6.2) and the documented Table 1 entries of β 0.50 (single
// bend; reducer 3D to D). The rest of Table 1 and the further fittings of
// GOST 8.586 (codes 9 to 15) are not at hand.
constexpr TSLPair cVenturiDownstream{4, 0};
constexpr TVenturiTable cVenturi2003{{
    {30, {{{}, {}, {}, {}, {}, {}, {}, {}, cVenturiDownstream}}},
    {40, {{{}, {}, {}, {}, {}, {}, {}, {}, cVenturiDownstream}}},
    {50, {{{}, {1.5, 0.5}, {}, {}, {}, {5.5, 0.5}, {}, {}, cVenturiDownstream}}},
    {60, {{{}, {}, {}, {}, {}, {}, {}, {}, cVenturiDownstream}}},
    {70, {{{}, {}, {}, {}, {}, {}, {}, {}, cVenturiDownstream}}},
    {75, {{{}, {}, {}, {}, {}, {}, {}, {}, cVenturiDownstream}}},
}};

// ISO 5167-1:1991, classical Venturi tubes: documented entries only (β 0.30:
// single bend, reducer).
constexpr TVenturiTable cVenturi1991{{
    {30, {{{}, {8, 3}, {}, {}, {}, {4, 0}}}},
    {40, {}}, {50, {}}, {60, {}}, {70, {}}, {75, {}},
}};

// DIN 1952, orifice and nozzle group: rows β = 0.15, 0.20, … 0.75 (index 1 to
// 13), columns by nozzle code. Documented entries only: the rows 0.15 and
// 0.75 of single bend, two bends in one plane, two bends in different planes
// and reducer.
constexpr std::size_t cNozzleCodes = muAnyOther + 1;
using TDINRow = std::array<TSLPair, cNozzleCodes>;
constexpr TDINRow cDINOrifice015{{{}, {10, 6}, {14, 7}, {34, 17}, {5, 0}}};
constexpr TDINRow cDINOrifice075{{{}, {46, 23}, {50, 25}, {80, 40}, {30, 15}}};
// clang-format on

// The table pair of the fitting code, 0 for a code outside the table.
template <std::size_t N> Extended Member(const TSLRow<N>& row, std::size_t code, bool additional,
                                         bool zeroColumnOnly) {
    if (code >= N) return 0;
    const TSLPair& p = row.Pairs[code];
    return additional && !zeroColumnOnly ? p.Add : p.Zero;
}

// The ISO 5167 table lookup: the lowest row whose 100·β is at least 100·β
// (the last row above it), interpolated linearly towards the row below.
template <std::size_t N>
Extended CalculateSL_ISO5167_2003(const std::array<TSLRow<N>, 6>& table, std::size_t code,
                                  Extended Beta, bool Additional, bool Interpolate,
                                  bool ZeroColumnOnly) {
    if (!IsAvail(Beta)) return NA();
    // A β on a row (up to rounding of 100·β) takes that row.
    constexpr Extended eps = 1E-9L;
    const Extended x = 100 * Beta;
    std::size_t row = 0;
    while (row + 1 < table.size() && table[row].Beta100 < x - eps) ++row;
    Extended v = Member(table[row], code, Additional, ZeroColumnOnly);
    if (Interpolate && row > 0 && x <= table.back().Beta100 + eps && v != 0) {
        const Extended w = Member(table[row - 1], code, Additional, ZeroColumnOnly);
        if (w != 0 && w != v) {
            const Extended lo = table[row - 1].Beta100, hi = table[row].Beta100;
            v = w + (v - w) * (x - lo) / (hi - lo);
        }
    }
    return v == 0 ? NA() : v;
}

Extended CalculateSLOrifice(Extended Beta, TSLOrificeFitting Fitting, bool Additional,
                            bool Interpolate, TENormIndex NormIndex) {
    switch (NormIndex) {
    case ni5167_1980:
    case ni5167_1995:
    case ni5167_1998:
    case ni5167_2000:
        return CalculateSL_ISO5167_2003(cOrifice1991, Fitting, Beta, Additional, Interpolate,
                                        false);
    case niAPI143:
    case niAPI143_2003:
        // Always interpolated; the lengths serve both columns.
        return CalculateSL_ISO5167_2003(cOrificeAPI, Fitting, Beta, Additional, true, true);
    default:
        return CalculateSL_ISO5167_2003(cOrifice2003, Fitting, Beta, Additional, Interpolate,
                                        false);
    }
}

Extended CalculateSLVenturi(Extended Beta, TSLVenturiFitting Fitting, bool Additional,
                            bool Interpolate, TENormIndex NormIndex) {
    const bool older = NormIndex == ni5167_1980 || NormIndex == ni5167_1995 ||
                       NormIndex == ni5167_1998 || NormIndex == ni5167_2000;
    return CalculateSL_ISO5167_2003(older ? cVenturi1991 : cVenturi2003, Fitting, Beta,
                                    Additional, Interpolate, false);
}

// Row of the DIN 1952 table for β: the lowest row whose β is at least β, so
// that a β between two rows never takes the shorter length of the lower row.
// Remainder is β above the row below (0 when β lies on a row).
int32_t CalculateBetaIndex(Extended Beta, bool VenturiGroup, Extended& Remainder) {
    const int32_t lo = VenturiGroup ? 3 : 1, hi = VenturiGroup ? 12 : 13;
    const int32_t index =
        std::clamp(int32_t(std::trunc((Beta + 0.04999999999L) * 20)) - 2, lo, hi);
    Remainder = Beta - 0.05L * (index + 1);
    if (!(Remainder >= 0 && Remainder < 0.05L)) Remainder = 0;
    return index;
}

Extended DINValue(int32_t index, TSLNozzleFitting Fitting, bool Additional) {
    const TDINRow* row = index == 1 ? &cDINOrifice015 : index == 13 ? &cDINOrifice075 : nullptr;
    if (!row) return 0;
    const TSLPair& p = (*row)[Fitting];
    return Additional ? p.Add : p.Zero;
}

Extended CalculateStraightLengthDIN1952(Extended Beta, TSLNozzleFitting Fitting, bool Additional,
                                        bool Interpolate, bool VenturiGroup) {
    if (!IsAvail(Beta) || Fitting == muNotAvail || Fitting > muAnyOther) return NA();
    if (VenturiGroup) return Fitting == muMinDownstream ? Extended(4) : NA();
    Extended r;
    const int32_t index = CalculateBetaIndex(Beta, false, r);
    const Extended v = DINValue(index, Fitting, Additional);
    Extended l = v;
    if (Interpolate && index > 1 && r != 0 && v != 0) {
        const Extended w = DINValue(index - 1, Fitting, Additional);
        if (w != 0 && w != v) l = 20 * (v * r + (0.05L - r) * w);
    }
    return l > 0 ? l : NA();
}

// VDI/VDE 2040: the coefficients of its length formulas are not at hand, so
// no length is available and the DIN 1952 length stands.
Extended CalculateStraightLengthVDI2040(Extended, TSLNozzleFitting, bool, bool) {
    return NA();
}

// ASME MFC-14M: the bend, reducer, expander and valve table is not at hand.
Extended CalculateStraightLengthAsmeMfc14M(Extended Beta, TSLNozzleFitting Fitting) {
    if (!IsAvail(Beta)) return NA();
    switch (Fitting) {
    case muAbruptReduction: return Beta >= 0.5L ? Extended(30) : NA();
    case muMinDownstream: return 10;
    default: return NA();
    }
}

Extended CalculateStraightLengthCone(Extended Beta, TSLConeWedgeFitting Fitting,
                                     bool Additional) {
    if (Additional) return Fitting == cwExpander || Fitting == cwReducer ? Extended(3) : NA();
    switch (Fitting) {
    case cwBendOrT:
    case cwTwoBendsOther: return IsAvail(Beta) && Beta < 0.6L ? 3 : 6;
    case cwMinDownstream: return 2;
    case cwTwDownStream: return 5;
    case cwValvePartClosed: return 10;
    default: return NA();
    }
}

Extended CalculateStraightLengthWedge(TSLConeWedgeFitting Fitting, bool Additional) {
    if (!Additional) {
        switch (Fitting) {
        case cwMinDownstream: return 6;
        case cwTwDownStream: return 4;
        default: return NA();
        }
    }
    switch (Fitting) {
    case cwBendOrT:
    case cwExpander:
    case cwReducer: return 7;
    case cwTwoBendsOther: return 22;
    case cwValvePartClosed: return 15;
    case cwTAsElbowOrT: return 8;
    case cwTwoBendsSame: return 21;
    default: return NA();
    }
}

} // namespace

Extended TFlowMeters::CalculateStraightLength(bool VDI2040, Extended Beta,
                                              TSLNozzleFitting Nozzle, TSLOrificeFitting Orifice,
                                              TSLVenturiFitting Venturi,
                                              TSLConeWedgeFitting ConeWedge, bool Additional,
                                              bool IsVTube, bool IsOrificeOrSimilar,
                                              bool InterpolateSL,
                                              TEModifiedDeviceType ModifiedDeviceType,
                                              TENormIndex NormIndex) {
    switch (ModifiedDeviceType) {
    case mdtRose405C:
    case mdtRose405P:
    case mdtRose1595: return CalculateStraightLengthRosemount(ModifiedDeviceType, Nozzle, Beta);
    case mdtAsmeMfc14M: return CalculateStraightLengthAsmeMfc14M(Beta, Nozzle);
    case mdtCone: return CalculateStraightLengthCone(Beta, ConeWedge, Additional);
    case mdtWedge:
        return NormIndex == ni5167_2003ff ? CalculateStraightLengthWedge(ConeWedge, Additional)
                                          : NA();
    default: break;
    }
    const bool olderNozzle = ModifiedDeviceType == mdtISO5167 && !IsOrificeOrSimilar &&
                             !IsVTube &&
                             (NormIndex == ni5167_1980 || NormIndex == ni5167_1995 ||
                              NormIndex == ni5167_1998);
    if (ModifiedDeviceType == mdtPTC6 || ModifiedDeviceType == mdtASME195 || olderNozzle) {
        if (VDI2040 && ModifiedDeviceType == mdtISO5167) {
            const Extended l = CalculateStraightLengthVDI2040(Beta, Nozzle, Additional, IsVTube);
            if (IsAvail(l)) return l;
        }
        return CalculateStraightLengthDIN1952(Beta, Nozzle, Additional, InterpolateSL, IsVTube);
    }
    if (IsOrificeOrSimilar)
        return CalculateSLOrifice(Beta, Orifice, Additional, InterpolateSL, NormIndex);
    if (IsVTube) return CalculateSLVenturi(Beta, Venturi, Additional, InterpolateSL, NormIndex);
    return CalculateStraightLengthDIN1952(Beta, Nozzle, Additional, InterpolateSL, false);
}

void TFlowMeters::CalculateSLPair(TFMFitting Fitting) {
    const int32_t id = fmiSLFactors + int32_t(Fitting);
    if (FCalcSet.GetValid(id)) return;
    FCalcSet.MakeValid(id);
    const TFMFittingCodes& c = cFittings[Fitting];
    try {
        const Extended beta = GetBetaT();
        const TEModifiedDeviceType type = GetModifiedDeviceType();
        const TENormIndex norm = GetNormIndex();
        const auto length = [&](bool additional) {
            return CalculateStraightLength(FVDI2040, beta, c.Nozzle, c.Orifice, c.Venturi,
                                           c.ConeWedge, additional, IsVTube(),
                                           IsOrificeOrSimilar(), FInterpolateSL, type, norm);
        };
        FSLFactor[Fitting] = length(false);
        FSLAddFactor[Fitting] = length(true);
    } catch (const std::exception&) {
        FSLFactor[Fitting] = FSLAddFactor[Fitting] = NA();
    }
}

Extended TFlowMeters::GetSLFactor(TFMFitting Fitting) {
    CalculateSLPair(Fitting);
    return FSLFactor[Fitting];
}

Extended TFlowMeters::GetSLAddFactor(TFMFitting Fitting) {
    CalculateSLPair(Fitting);
    return FSLAddFactor[Fitting];
}

namespace {
Extended Times(Extended Factor, Extended Diameter) {
    return Avail(Factor, Diameter) ? Factor * Diameter : NA();
}
} // namespace

// The downstream length of a classical Venturi tube counts in throat
// diameters, every other length in pipe diameters.
Extended TFlowMeters::GetSLLength(TFMFitting Fitting) {
    const Extended f = GetSLFactor(Fitting);
    return Times(f, Fitting == slMinDownstream && IsVTube() ? GetD() : FDi);
}

Extended TFlowMeters::GetSLAddLength(TFMFitting Fitting) {
    const Extended f = GetSLAddFactor(Fitting);
    return Times(f, Fitting == slMinDownstream && IsVTube() ? GetD() : FDi);
}
