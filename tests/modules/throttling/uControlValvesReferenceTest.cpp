// The sizing engine against the results it gave for a few hundred random
// operating points (fixed seed), every value to the tolerance of the stored
// results (ReferenceResults::cTolerance) on every machine: liquids and
// gases, with and without reducers, choked and not, laminar and turbulent,
// every calculation target. Each point is sized by a fresh engine, re-sized
// after a change of its flow (or, for the flow target, of its outlet
// pressure), and sized by one engine that carries every point before it.
// A second test sizes each changed point afresh and compares it with the
// re-sized one, to the solver's tolerance; others check the relations within
// each record and that an outlet-pressure point does not depend on the value
// read first.
//
// The stored results are written anew, after a deliberate change of an
// engine's result, by (one line)
//   build/bin/FQCMOrificeTests --gtest_also_run_disabled_tests
//   --gtest_filter=ControlValveReference.DISABLED_WriteFile
#include "modules/throttling/uControlValves.h"

#include "FakeValveDescription.h"
#include "FluvonTestPaths.h"
#include "ReferenceResults.h"
#include "base/declarations/MathUtil.h"
#include "core/database/UDBInterface.h"
#include "modulebase/CDSValves.h"
#include "modulebase/CMValveDataBase.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uControlValvesReferenceTest {

using MathUtil::NA;

namespace {

const char* const cReferenceFile = FLUVON_TEST_DATA "/control-valve-sizing-reference.txt";
constexpr int cPoints = 320;
constexpr uint64_t cSeed = 20240611;

using TRandom = ReferenceResults::TRandom<Extended>;

// Evenly spread over the decades.
Extended LogUniform(TRandom& r, Extended Low, Extended High) {
    return std::exp(r.Uniform(std::log(Low), std::log(High)));
}

enum TKind { kLiquid, kLiquidChoked, kLiquidLaminar, kGas, kGasChoked, kGasLaminar };

// Everything the engine is given for one point, in the order it is given.
struct TPoint {
    TKind Kind = kLiquid;
    teCVCanCalcRest Target = ccKv;
    TEPhase Phase = phLiquid;
    teCalculatedPhase CalculatedPhase = cpLiquid;
    int32_t ValveType = vtGlobe, Detail = 0, TrimType = 0;
    teCvViscosityNorm Norm = vnEN60534_2011;
    bool Curves = false, OverruleFl2 = false, OverruleFd = false, Reducers = false;
    Extended nStages = 0;
    Extended DNV = 50, DN1 = 50, DN2 = 50, Kvs = NA(), Kv = NA();
    Extended Fl2_75 = NA(), Xt_75 = NA(), Fd_75 = NA(), Zy_75 = NA(), Kc_75 = NA();
    Extended Fl2 = NA(), Fd = NA();
    Extended P1 = NA(), P2 = NA(), Qm = NA(), Rho1 = NA(), Rho2 = NA(), Eta1 = NA();
    Extended Pv1 = NA(), Pc = NA(), Kappa1 = NA(), Z1 = NA();
    Extended Change = 1;
};

constexpr int32_t cValveTypes[] = {vtGlobe, vtRotary, vtButterfly, vtBall, vtAngle, vtAxial};
constexpr teCvViscosityNorm cNorms[] = {vnIEC89, vnIEC94, vnEN60534_2000, vnEN60534_2011,
                                        vnvnEN60534_mod};

TPoint MakePoint(TRandom& r, int index) {
    TPoint p;
    p.Kind = TKind(index % 6);
    const bool liquid = p.Kind <= kLiquidLaminar;
    const bool choked = p.Kind == kLiquidChoked || p.Kind == kGasChoked;
    const bool laminar = p.Kind == kLiquidLaminar || p.Kind == kGasLaminar;
    const int target = r.Pick(10);
    p.Target = target < 6 ? ccKv : target < 8 ? ccQm : target < 9 ? ccP2 : ccP1;
    p.Phase = liquid ? phLiquid : r.Chance(0.2L) ? phVapour : phGas;
    p.CalculatedPhase = liquid ? cpLiquid : p.Phase == phVapour ? cpVapour : cpGas;
    p.ValveType = cValveTypes[r.Pick(6)];
    p.Detail = r.Pick(6);
    p.TrimType = tValveDescription::GetValveTypedetails(
        TStandardValveData::EquivalentValveTypeID(p.ValveType + 1) - 1, p.Detail);
    p.Norm = cNorms[r.Pick(5)];
    p.Curves = r.Chance(0.25L);
    p.OverruleFl2 = r.Chance(0.25L);
    p.OverruleFd = r.Chance(0.3L);
    p.Reducers = r.Chance(0.5L);
    if (!liquid && r.Chance(0.15L)) p.nStages = 2 + r.Pick(3);
    constexpr Extended sizes[] = {15, 25, 40, 50, 80, 100, 150, 200};
    p.DNV = sizes[r.Pick(8)];
    p.DN1 = p.Reducers ? p.DNV * r.Uniform(1.2L, 2.5L) : p.DNV;
    p.DN2 = p.Reducers ? p.DNV * r.Uniform(1.2L, 3) : p.DNV;
    if (r.Chance(0.6L)) p.Kvs = 0.016L * p.DNV * p.DNV * r.Uniform(0.3L, 1.2L);
    p.Fl2_75 = std::pow(r.Uniform(0.55L, 0.95L), 2);
    p.Xt_75 = r.Uniform(0.2L, 0.8L);
    p.Fd_75 = r.Uniform(0.3L, 1);
    p.Zy_75 = r.Uniform(0.2L, 0.6L);
    p.Kc_75 = p.Fl2_75 * r.Uniform(0.6L, 0.95L);
    p.Fl2 = std::pow(r.Uniform(0.55L, 0.95L), 2);
    p.Fd = r.Uniform(0.3L, 1);
    // The Kv the flow is made for: small for a laminar flow.
    const Extended kv =
        0.016L * p.DNV * p.DNV * (laminar ? r.Uniform(0.005L, 0.1L) : r.Uniform(0.05L, 0.8L));
    p.Kv = kv * r.Uniform(0.8L, 1.3L);
    p.P1 = r.Uniform(1.5L, 40);
    if (liquid) {
        p.Rho1 = r.Uniform(600, 1100);
        p.Rho2 = p.Rho1 * r.Uniform(0.97L, 1);
        p.Pv1 = p.P1 * (choked ? r.Uniform(0.05L, 0.5L) : r.Uniform(0.001L, 0.05L));
        p.Pc = r.Uniform(30, 250);
        p.P2 = p.P1 * (choked ? r.Uniform(0.02L, 0.4L) : r.Uniform(0.6L, 0.97L));
        p.Eta1 = laminar ? LogUniform(r, 5E-3L, 20) : r.Uniform(1E-4L, 3E-3L);
    } else {
        p.Rho1 = p.P1 * r.Uniform(0.4L, 2.5L);
        p.Kappa1 = r.Uniform(1.1L, 1.67L);
        p.Z1 = r.Uniform(0.85L, 1);
        p.P2 = p.P1 * (choked ? r.Uniform(0.05L, 0.35L) : r.Uniform(0.6L, 0.97L));
        p.Rho2 = p.Rho1 * p.P2 / p.P1;
        p.Eta1 = laminar ? LogUniform(r, 1E-4L, 2) : r.Uniform(8E-6L, 3E-5L);
    }
    // A gas passes at most the choked drop, about p1·xT·(2/3)².
    const Extended dp = liquid ? p.P1 - p.P2 : std::min(p.P1 - p.P2, 0.3L * p.P1 * p.Xt_75);
    p.Qm = kv * std::sqrt(1000 * p.Rho1 * dp);
    p.Change = r.Uniform(0.8L, 1.25L);
    return p;
}

// Curves of the valve factors over the relative opening, for the points that
// read them.
void AddCurves(FakeValveDescription& valve) {
    valve.Curves[vmFl2] = [](Extended x) { return 0.9L - 0.25L * x * x; };
    valve.Curves[vmXt] = [](Extended x) { return 0.75L - 0.3L * x; };
    valve.Curves[vmFd] = [](Extended x) { return 0.3L + 0.5L * std::sqrt(x); };
    valve.Curves[vmZy] = [](Extended x) { return 0.6L - 0.2L * x; };
    valve.Curves[vmKc] = [](Extended x) { return 0.55L - 0.15L * x; };
}

void Give(tControlValve& v, const TPoint& p) {
    v.SetCanCalc(p.Target);
    v.SetPhase(p.Phase);
    v.SetCalculatedPhase(p.CalculatedPhase);
    v.SetValveType(p.ValveType);
    v.SetTrimType(p.TrimType);
    v.SetViscosityNorm(p.Norm);
    v.SetnStages(p.nStages);
    v.SetFl2func(p.Curves);
    v.SetXtfunc(p.Curves);
    v.SetFdfunc(p.Curves);
    v.SetZyfunc(p.Curves);
    v.SetKcfunc(p.Curves);
    v.SetKvS(p.Kvs);
    v.SetFl2_75(p.Fl2_75);
    v.SetXt_75(p.Xt_75);
    v.SetFd_75(p.Fd_75);
    v.SetFd_75c(p.Fd_75);
    v.SetZy_75(p.Zy_75);
    v.SetKc_75(p.Kc_75);
    v.SetFl2(p.Fl2, p.OverruleFl2);
    v.SetFd(p.Fd, p.OverruleFd);
    v.SetDNV(p.DNV);
    v.SetDN1(p.DN1);
    v.SetDN2(p.DN2);
    v.SetRho1(p.Rho1);
    v.Setrho2(p.Rho2);
    v.SetEta1(p.Eta1);
    v.SetPv1(p.Pv1);
    v.SetPc(p.Pc);
    v.SetKappa1(p.Kappa1);
    v.Setz1(p.Z1);
    v.SetP1(p.P1);
    v.SetP2(p.P2);
    if (p.Target != ccQm) v.SetQm(p.Qm);
    if (p.Target != ccKv) v.SetKv(p.Kv);
}

std::string Bits(Extended x) {
    if (MathUtil::IsNAExact(x)) return "NA";
    char text[64];
    std::snprintf(text, sizeof text, "%La", x);
    return text;
}

// The names of the values of one record, in the order they are read.
const char* const cValueNames =
    "target FlowState FlowType Kv Qm P1 P2 Fl2 Flp2 XT Fd Zy Kc fpQm frQm Re Dp DpX Dpc DpLimit "
    "X fk RhoX Zeta1 EZeta";

// Reads the target first, as a window does, then the rest.
std::vector<std::string> Record(tControlValve& v) {
    std::vector<std::string> values;
    const auto add = [&values](Extended x) { values.push_back(Bits(x)); };
    switch (v.GetCanCalc()) {
    case ccKv:
        add(v.GetKv());
        break;
    case ccQm:
        add(v.GetQm());
        break;
    case ccP1:
        add(v.GetP1());
        break;
    case ccP2:
        add(v.GetP2());
        break;
    case ccNone:
        add(NA());
        break;
    }
    values.push_back(std::to_string(int(v.GetFlowState())));
    values.push_back(std::to_string(int(v.GetFlowType())));
    for (Extended x :
         {v.GetKv(), v.GetQm(),   v.GetP1(),    v.GetP2(),   v.GetFl2(),     v.GetFlp2(),
          v.GetXT(), v.GetFd(),   v.GetZy(),    v.GetKc(),   v.GetfpQm(),    v.GetfrQm(),
          v.GetRe(), v.GetDp(),   v.GetDpX(),   v.GetDpc(),  v.GetDpLimit(), v.GetX(),
          v.Getfk(), v.GetRhoX(), v.GetZeta1(), v.GetEZeta()})
        add(x);
    return values;
}

// One line; a value the same as in the point's first record stands as "=".
std::string Line(int index, const char* label, const std::vector<std::string>& values,
                 const std::vector<std::string>* first) {
    std::string line = std::to_string(index) + ' ' + label;
    for (size_t k = 0; k < values.size(); ++k)
        line += ' ' + (first && (*first)[k] == values[k] ? std::string("=") : values[k]);
    return line;
}

// The valve of a point, with the typical data of its style as the selection
// of a valve gives them.
void PrepareValve(FakeValveDescription& Valve, const TPoint& P) {
    if (P.Curves) AddCurves(Valve);
    TCMValveDatabase::RefillTypicalData(Valve, P.ValveType, P.Detail, ifOpening, vcStandard, P.Kvs,
                                        NA(), P.DNV, P.nStages);
}

// The change a point is re-sized after: its flow, or for the flow target its
// outlet pressure.
void ApplyChange(tControlValve& V, TPoint& P) {
    if (P.Target == ccQm) {
        P.P2 *= P.Change;
        V.SetP2(P.P2);
    } else {
        P.Qm *= P.Change;
        V.SetQm(P.Qm);
    }
}

// Every record of every point, in order.
std::vector<std::string> ReferenceRecords() {
    TRandom random(cSeed);
    std::vector<std::string> lines;
    // The carried engine keeps the description of its last point.
    std::vector<std::unique_ptr<FakeValveDescription>> valves;
    tControlValve carried;
    for (int i = 0; i < cPoints; ++i) {
        const TPoint p = MakePoint(random, i);
        FakeValveDescription& valve = *valves.emplace_back(new FakeValveDescription);
        PrepareValve(valve, p);
        tControlValve fresh;
        fresh.SetValveDescription(&valve);
        Give(fresh, p);
        const std::vector<std::string> first = Record(fresh);
        lines.push_back(Line(i, "fresh", first, nullptr));
        TPoint changed = p;
        ApplyChange(fresh, changed);
        lines.push_back(Line(i, "changed", Record(fresh), &first));
        carried.SetValveDescription(&valve);
        Give(carried, p);
        lines.push_back(Line(i, "carried", Record(carried), &first));
    }
    return lines;
}

// The records with each "=" replaced by the value of the point's first record.
std::vector<std::vector<std::string>> Expanded(const std::vector<std::string>& Lines) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> first;
    for (const std::string& line : Lines) {
        std::vector<std::string> words = ReferenceResults::Words(line);
        if (words.size() > 1 && words[1] == "fresh") first = words;
        for (size_t k = 2; k < words.size(); ++k)
            if (words[k] == "=" && k < first.size()) words[k] = first[k];
        records.push_back(std::move(words));
    }
    return records;
}

// On every machine: the numbers to the tolerance of the stored results, the
// flow state and type as they stand. The largest move is told.
TEST(ControlValveReference, EveryPointGivesItsStoredResults) {
    std::vector<std::string> stored;
    ASSERT_TRUE(ReferenceResults::Read(cReferenceFile, stored)) << cReferenceFile;
    const std::vector<std::vector<std::string>> now = Expanded(ReferenceRecords());
    const std::vector<std::vector<std::string>> before = Expanded(stored);
    ASSERT_EQ(now.size(), before.size());
    const QStringList names = QString::fromLatin1(cValueNames).split(u' ');
    long double largest = 0;
    std::string where;
    int differing = 0;
    for (size_t i = 0; i < now.size(); ++i) {
        const ReferenceResults::TAgreement a = ReferenceResults::Compare(now[i], before[i]);
        if (a.LargestMove > largest) {
            largest = a.LargestMove;
            where = before[i][0] + ' ' + before[i][1];
        }
        if (a.Agree || ++differing > 10) continue;
        ADD_FAILURE() << "point " << before[i][0] << ' ' << before[i][1] << ", "
                      << names.value(a.Word - 2).toStdString() << ": " << a.Now << " instead of "
                      << a.Stored;
    }
    std::printf("largest relative move against the stored results: %s (point %s)\n",
                ReferenceResults::MoveText(largest).c_str(), where.c_str());
    RecordProperty("LargestRelativeMove", ReferenceResults::MoveText(largest));
}

// Two records of one point agree to the solver's tolerance; the flow state
// and type are compared as they stand.
void ExpectAgreeing(const std::vector<std::string>& got, const std::vector<std::string>& expected,
                    const std::string& where) {
    const QStringList names = QString::fromLatin1(cValueNames).split(u' ');
    for (size_t k = 0; k < got.size(); ++k) {
        if (got[k] == expected[k]) continue;
        const bool number = k == 0 || k > 2;
        const bool defined = got[k] != "NA" && expected[k] != "NA";
        const Extended a = std::strtold(got[k].c_str(), nullptr);
        const Extended b = std::strtold(expected[k].c_str(), nullptr);
        EXPECT_TRUE(number && defined &&
                    std::fabs(a - b) <= 1E-9L * std::max(std::fabs(a), std::fabs(b)))
            << where << ", " << names.value(int(k)).toStdString() << ": " << got[k]
            << " instead of " << expected[k];
    }
}

// What an engine gives for a point after a change, worked out again or from
// scratch, agrees to the solver's tolerance: nothing calculated before the
// change is left stale.
TEST(ControlValveReference, AResizedPointAgreesWithAFreshSizingOfItsNewInputs) {
    TRandom random(cSeed);
    int compared = 0;
    for (int i = 0; i < cPoints; ++i) {
        TPoint p = MakePoint(random, i);
        FakeValveDescription valve;
        PrepareValve(valve, p);
        tControlValve resized;
        resized.SetValveDescription(&valve);
        Give(resized, p);
        Record(resized);
        // The outlet-pressure solve lifts the engine's Kv to the Kv the flow
        // needs: the lifted Kv is the valve the change meets.
        if (p.Target == ccP2) p.Kv = resized.GetKv();
        ApplyChange(resized, p);
        const std::vector<std::string> again = Record(resized);
        tControlValve fresh;
        fresh.SetValveDescription(&valve);
        Give(fresh, p);
        const std::vector<std::string> anew = Record(fresh);
        ++compared;
        ExpectAgreeing(again, anew, "point " + std::to_string(i) + " re-sized against fresh");
    }
    EXPECT_GT(compared, 250);
}

// An engine that sized a point reads the Kv of the next one at once as a
// fresh engine does: at these points of another seed a large valve is
// followed by a small one with a viscous liquid, where the fittings and the
// laminar factor at the earlier Kv lead the first passes to a Kv too big for
// the valve size.
TEST(ControlValveReference, TheFirstKvReadAfterAnEarlierPointIsTheFreshOne) {
    TRandom random(4242);
    std::vector<TPoint> points;
    for (int i = 0; i <= 2990; ++i)
        points.push_back(MakePoint(random, i));
    for (const int i : {1277, 1622, 2756, 2912, 2990}) {
        const TPoint& earlier = points[size_t(i - 1)];
        const TPoint& p = points[size_t(i)];
        ASSERT_EQ(p.Target, ccKv);
        FakeValveDescription before, valve;
        PrepareValve(before, earlier);
        PrepareValve(valve, p);
        tControlValve fresh;
        fresh.SetValveDescription(&valve);
        Give(fresh, p);
        const Extended kv = fresh.GetKv();
        ASSERT_TRUE(MathUtil::IsAvail(kv)) << "point " << i;
        tControlValve carried;
        carried.SetValveDescription(&before);
        Give(carried, earlier);
        Record(carried);
        carried.SetValveDescription(&valve);
        Give(carried, p);
        const Extended first = carried.GetKv();
        EXPECT_TRUE(MathUtil::IsAvail(first) && std::fabs(first - kv) <= 1E-9L * kv)
            << "point " << i << ": " << double(first) << " instead of " << double(kv);
    }
}

// Every record holds the relations the engine's rules give between its
// values, so none of them was read stale: a gas is sized with its effective
// drop (DpX = Dp) and x = (p1 − p2)/p1; a liquid's effective drop is p1 − p2.
TEST(ControlValveReference, EveryRecordHoldsTheRelationsBetweenItsPressures) {
    TRandom random(cSeed);
    std::vector<bool> gas;
    for (int i = 0; i < cPoints; ++i)
        gas.push_back(MakePoint(random, i).Phase != phLiquid);
    const QStringList names = QString::fromLatin1(cValueNames).split(u' ');
    const auto column = [&names](const char* name) { return size_t(names.indexOf(name)) + 2; };
    const size_t p1 = column("P1"), p2 = column("P2"), dp = column("Dp"), dpx = column("DpX"),
                 x = column("X");
    const auto close = [](Extended a, Extended b) {
        return std::fabs(a - b) <= 1E-9L * std::max(std::fabs(a), std::fabs(b));
    };
    std::vector<std::string> first;
    int checked = 0;
    for (const std::string& line : ReferenceRecords()) {
        std::vector<std::string> values;
        for (const QString& v : QString::fromStdString(line).split(u' '))
            values.push_back(v.toStdString());
        if (values[1] == "fresh") first = values;
        for (size_t k = 2; k < values.size(); ++k)
            if (values[k] == "=") values[k] = first[k];
        const auto value = [&values](size_t k) {
            return values[k] == "NA" ? NA() : std::strtold(values[k].c_str(), nullptr);
        };
        const Extended P1 = value(p1), P2 = value(p2), Dp = value(dp);
        if (!MathUtil::AreAvail({P1, P2, Dp}) || !(P1 > P2)) continue;
        ++checked;
        const std::string where = values[0] + ' ' + values[1];
        if (gas[size_t(std::stoi(values[0]))]) {
            EXPECT_EQ(values[dpx], values[dp]) << where << ": DpX against Dp";
            EXPECT_TRUE(close(value(x), (P1 - P2) / P1)) << where << ": X " << values[x];
        } else {
            EXPECT_TRUE(close(Dp, P1 - P2)) << where << ": Dp " << values[dp];
        }
    }
    EXPECT_GT(checked, 800);
}

// An outlet-pressure point gives the same results whichever value a window
// reads first: the solve that the first read starts runs outside the
// calculation of that value, so no value is left as it stood before the solve.
TEST(ControlValveReference, AnOutletPressurePointGivesTheSameResultsWhateverIsReadFirst) {
    using TRead = Extended (*)(tControlValve&);
    const struct {
        const char* Name;
        TRead Read;
    } firsts[] = {
        {"Dp", [](tControlValve& v) { return v.GetDp(); }},
        {"DpX", [](tControlValve& v) { return v.GetDpX(); }},
        {"X", [](tControlValve& v) { return v.GetX(); }},
        {"Dpc", [](tControlValve& v) { return v.GetDpc(); }},
        {"DpLimit", [](tControlValve& v) { return v.GetDpLimit(); }},
        {"Re", [](tControlValve& v) { return v.GetRe(); }},
    };
    TRandom random(cSeed);
    int compared = 0;
    for (int i = 0; i < cPoints; ++i) {
        const TPoint p = MakePoint(random, i);
        if (p.Target != ccP2) continue;
        FakeValveDescription valve;
        PrepareValve(valve, p);
        tControlValve targetFirst;
        targetFirst.SetValveDescription(&valve);
        Give(targetFirst, p);
        const std::vector<std::string> expected = Record(targetFirst);
        for (const auto& first : firsts) {
            tControlValve v;
            v.SetValveDescription(&valve);
            Give(v, p);
            first.Read(v);
            ++compared;
            ExpectAgreeing(Record(v), expected,
                           "point " + std::to_string(i) + ", " + first.Name + " read first");
        }
    }
    EXPECT_GT(compared, 100);
}

// Not a test: writes the stored results from the engine as it is now.
TEST(ControlValveReference, DISABLED_WriteFile) {
    std::string comment =
        "# Results of the control-valve sizing engine for random points, written by\n"
        "# uControlValvesReferenceTest.cpp; values as %La (= the same as in the\n"
        "# point's first record), one record a line:\n"
        "# point record ";
    comment += cValueNames;
    comment += '\n';
    ASSERT_TRUE(ReferenceResults::Write(cReferenceFile, comment, ReferenceRecords()))
        << cReferenceFile;
}

} // namespace

} // namespace uControlValvesReferenceTest
