// The thermowell engine gives the same results fresh and after it rated
// another well: tapered and straight wells in liquids and gases after both
// editions of ASME PTC 19.3, the flow given by mass flow or by velocity.
#include "modules/thermowells/UThermowells.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"

#include "tests/FreshAndUsedEngine.h"

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UThermowellsFreshTest {

using FreshAndUsed::OneOf;
using FreshAndUsed::Uniform;

namespace {

struct TCase {
    tTWType Type;
    TeTWNorm Norm;
    TEEnteru Enter;
    tTWMatClass MatClass;
    Extended Rho, Eta, Qm, U, Di, A, B, d, L, t, p1;
};

TCase NewCase(std::mt19937& R) {
    TCase c{};
    c.Type = OneOf(R, {twtTapered, twtStraight});
    c.Norm = OneOf(R, {twASME193_2016, twASME193_1974});
    c.Enter = OneOf(R, {euQmDi, euU});
    c.MatClass = OneOf(R, {twmA, twmB});
    const bool gas = OneOf(R, {true, false});
    c.Rho = gas ? Uniform(R, 1, 60) : Uniform(R, 600, 1200);
    c.Eta = gas ? Uniform(R, 1E-5, 3E-5) : Uniform(R, 2E-4, 2E-3);
    c.Di = OneOf<Extended>(R, {80, 100, 150, 200, 300});
    c.U = gas ? Uniform(R, 5, 60) : Uniform(R, 0.5, 6);
    c.Qm = c.U * c.Rho * 3.14159L / 4 * c.Di * c.Di * 1E-6L * 3600 * Uniform(R, 0.8, 1.2);
    c.A = Uniform(R, 19, 32);
    c.B = c.Type == twtTapered ? c.A * Uniform(R, 0.6, 0.9) : c.A;
    c.d = OneOf<Extended>(R, {6.6L, 8.5L, 10.4L});
    c.L = Uniform(R, 60, 400);
    c.t = Uniform(R, 3, 8);
    c.p1 = Uniform(R, 2, 100);
    return c;
}

void Apply(TThermowells& w, const TCase& c) {
    w.SetTWType(c.Type);
    w.SetNorm(c.Norm);
    w.SetTWMatClass(c.MatClass);
    w.SetSZWhatToCalc(c.Enter);
    w.SetRho(c.Rho);
    w.SetEta(c.Eta);
    w.SetDi(c.Di);
    if (c.Enter == euQmDi)
        w.SetQm(c.Qm);
    else
        w.SetU(c.U);
    w.SetA(c.A);
    w.SetB(c.B);
    w.Setd(c.d);
    w.SetL(c.L);
    w.Sett(c.t);
    w.SetER(195000);
    w.SetER20(200000);
    w.SetRhoM(7900);
    w.SetS(138);
    w.Setp1(c.p1);
}

FreshAndUsed::TResults Read(TThermowells& w) {
    return {{"frs", w.frs()},  {"fra", w.fra()},   {"frn", w.frn()}, {"frnc", w.frnc()},
            {"Re", w.Re()},    {"Ns", w.Ns()},     {"r", w.r()},     {"Hf", w.Hf()},
            {"Hc", w.Hc()},    {"U", w.U()},       {"Sd", w.Sd()},   {"Somax", w.Somax()},
            {"Sa", w.Sa()},    {"SMax", w.SMax()}, {"SvM", w.SvM()}, {"Pr c", w.Prc()},
            {"Pr t", w.Prt()}, {"LMax", w.LMax()}, {"u80", w.u80()}, {"uIR", w.uIR()}};
}

} // namespace

TEST(ThermowellFresh, AWellRatedAfterAnotherGivesTheFreshResults) {
    const int sized = FreshAndUsed::ExpectAgree<TThermowells, TCase>(
        300, 1932, NewCase, [] { return std::make_unique<TThermowells>(); }, Apply, Read);
    EXPECT_GT(sized, 250);
}

} // namespace UThermowellsFreshTest
