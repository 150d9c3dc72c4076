// The orifice engine gives the same results fresh and after it sized another
// plate: liquids (also viscous ones) and gases, every approach and tap,
// solving for the bore, the pressure loss and the mass flow.
#include "modules/throttling/uOrificePlates.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"

#include "tests/FreshAndUsedEngine.h"

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uOrificePlatesFreshTest {

using FreshAndUsed::OneOf;
using FreshAndUsed::Uniform;
using MathUtil::NA;

namespace {

struct TCase {
    bool Gas;
    tOPDoCalcRest Target;
    TEOPApproach Approach;
    TEOPTaps Taps;
    tOPBoreType Bore;
    Extended T, P, Pv, Rho, Eta, Kappa, Di, D, EPlate, Dp, Qm;
};

TCase NewCase(std::mt19937& R) {
    TCase c{};
    c.Gas = OneOf(R, {true, false});
    c.Target = OneOf(R, {dcD, dcDp, dcQm});
    c.Approach = OneOf(R, {apFQ9, apIEC, apMiller});
    c.Taps = OneOf(R, {tpPipe, tpRadius});
    c.Bore = OneOf(R, {bt45Degree, btSharpe});
    c.T = Uniform(R, 0, 150);
    c.P = Uniform(R, 2, 60);
    c.Di = OneOf<Extended>(R, {50, 80, 100, 150, 200});
    c.D = c.Di * Uniform(R, 0.25, 0.7);
    c.EPlate = Uniform(R, 2, 10);
    c.Dp = c.P * Uniform(R, 0.02, 0.5);
    if (c.Gas) {
        c.Rho = c.P * Uniform(R, 0.5, 2);
        c.Eta = Uniform(R, 1E-5, 3E-5);
        c.Kappa = Uniform(R, 1.1, 1.66);
        c.Pv = NA();
    } else {
        c.Rho = Uniform(R, 700, 1200);
        c.Eta = OneOf(R, {true, true, false}) ? Uniform(R, 2E-4, 2E-3) : Uniform(R, 0.05, 1);
        c.Kappa = NA();
        c.Pv = c.P * Uniform(R, 0.001, 0.2);
    }
    // A flow near the one the bore passes at the pressure loss.
    const double area = 3.14159 / 4 * double(c.D * c.D) * 1E-6;
    c.Qm = Extended(0.6 * area * std::sqrt(2 * double(c.Dp) * 1E5 * double(c.Rho)) * 3600) *
           Uniform(R, 0.5, 1.5);
    return c;
}

void Apply(tOrificePlate& o, const TCase& c) {
    o.SetCanCalc(c.Target);
    o.SetPhase(c.Gas ? phGas : phLiquid);
    o.SetApproach(c.Approach);
    o.SetTaps(c.Taps);
    o.SetBoreType(c.Bore);
    o.SetT(c.T);
    o.SetP(c.P);
    o.SetPv(c.Pv);
    o.SetRho(c.Rho);
    o.SetEta(c.Eta);
    o.SetKappa(c.Kappa);
    o.SetDi(c.Di);
    o.SetEPlate(c.EPlate);
    o.SetAlphaLin(NA());
    // The quantity solved for is left as it is.
    if (c.Target != dcD) o.SetD(c.D);
    if (c.Target != dcDp) o.SetDp(c.Dp);
    if (c.Target != dcQm) o.SetQm(c.Qm);
}

FreshAndUsed::TResults Read(tOrificePlate& o) {
    Extended solved = NA();
    switch (o.GetCanCalc()) {
    case dcD:
        solved = o.GetD();
        break;
    case dcDp:
        solved = o.GetDp();
        break;
    case dcQm:
        solved = o.GetQm();
        break;
    default:
        break;
    }
    return {{"solved", solved},
            {"D", o.GetD()},
            {"Dt", o.GetDt()},
            {"BetaT", o.GetBetaT()},
            {"C", o.GetC()},
            {"Alpha", o.GetAlpha()},
            {"E", o.GetE()},
            {"Dp", o.GetDp()},
            {"Dw", o.GetDw()},
            {"Qm", o.GetQm()},
            {"Dpc", o.GetDpc()},
            {"Fr", o.GetFr()},
            {"Fl2", o.GetFl2()},
            {"XT", o.GetXT()},
            {"Kv", o.GetKv()},
            {"Re", o.GetRe()},
            {"ReD", o.GetReD()},
            {"FlowType", Extended(o.GetFlowType())},
            {"FlowState", Extended(o.GetFlowState())}};
}

} // namespace

TEST(OrificePlateFresh, ASizingAfterAnotherPlateGivesTheFreshResults) {
    const int sized = FreshAndUsed::ExpectAgree<tOrificePlate, TCase>(
        400, 5167, NewCase, [] { return std::make_unique<tOrificePlate>(); }, Apply, Read);
    EXPECT_GT(sized, 300);
}

} // namespace uOrificePlatesFreshTest
