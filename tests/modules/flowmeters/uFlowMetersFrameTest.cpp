#include "modules/flowmeters/uFlowMeters.h"

#include "FlowMeterFixture.h"
#include "base/declarations/MathUtil.h"
#include "modules/throttling/uOrificePlates.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cmath>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// The dependency table of the engine, written out by value name.
constexpr const char* cRuleTable = R"(Dit: Di AlphaLinP T1
Bcrt: Bcr AlphaLinP T1
BetaT: AnsiPipeSize Bcrt D dCorr Device Dit ModifiedDeviceType NormIndex UseCarrierRing
ModifiedDeviceType: Base BaseUtil Device FoxboroSeries IOManufacturer Nozzle Orifice RosemountSeries Taps Venturi
NormIndex: API143Edition ASMEMFC7Edition Base BaseUtil ISO5167Edition ModifiedDeviceType
LimitNo: Device Orifice Taps Nozzle Venturi Base BaseUtil NormIndex NoPipe VNozzleCriticalType VTubeType
dCorr: Device Dit Dk Drainhole Dt EPlate NormIndex Nozzle Orifice ReD SubStandardTR15377 Taps Theta
B1: CalcCAndEWith
ReD: Qm Dit Eta1 B1 AP BP AlphaLinP T1 SectionalAreaP
Rent: AlphaLinF APv B1 BetaT BPv dCorr Eta1 ModifiedDeviceType Qm ReD T1
KRel: K Dit SectionalAreaP AP BP AlphaLinP T1
UP: Qm Rho1 Dit
UF: BetaT CfStar dCorr Device Dp ModifiedDeviceType P1 Phase Qm Rho1 UP Venturi
fStag: Kappa1 Cf UP
Tau: P1 Dp B1 Phase
Epsilon: B1 BetaT BsAn Device Dp Dt EpsilonCalculationAn IOManufacturer Kappa1 ModifiedDeviceType NoPipe NormIndex Nozzle Orifice P1 Phase ProbeSizeAn Taps Tau Venturi
Br: BetaT Device Dit K ModifiedDeviceType NormIndex Nozzle Orifice ReD Taps Venturi
Bk: Rk D ModifiedDeviceType NormIndex
Fs: AnsiPipeSize BetaT ModifiedDeviceType PipeSchedule
fCorr: Bk Br Fs
R: Base BetaT Device Dt Nozzle Orifice
TapDistance: BetaT Di Orifice
Dw: AlphaLinP AP Base BetaT BP BsAn C Dit Dp EpsilonCalculationAn Eta1 K ModifiedDeviceType PhiDiff ProbeSizeAn ReD Rho1 T1 UP
Pdw: Qm Rho1 Kappa1 P1 Dw Phase
Pdp: Qm Rho1 Kappa1 P1 Dp Phase
UseBearing: Dit CheckBearing DiOS Dp
DeltapMaxAn: A0dpMax A1dpMax A2dpMax A3dpMax Rp02An Rp10An Dit DpMaxMatDependent
LEntMin: Di VTubeType Device Venturi
LCon: Di D Device Venturi
LThr: D Device Venturi
LDivMax: Di D PhiDiff Device Venturi
LDivMin: Di D PhiDiff Device Venturi
sMinAct: BetaT Device Di Dp EmAn FoxboroSeries IOManufacturer ModifiedDeviceType Nozzle Rp02An Rp10An C StMaxAn NormIndex
UnB: Br
UnK: Bk
UnAdd: AddFactor
UnC: AlphaLinP AnsiPipeSize AP Base BetaT BP D Device dFoxIFOU Dit Dk Drainhole Dt Eta1 FoxboroSeries IOManufacturer K NoPipe NormIndex Nozzle Orifice ReD Rent Rho1 RosemountSeries SubStandardTR15377 T1 TapOrientation Taps UnCAn UP Venturi VNozzleCriticalType VTubeType ZetaAn
UnE: B1 BetaT Device Dp Epsilon Kappa1 ModifiedDeviceType NoPipe NormIndex Nozzle Orifice P1 Phase Taps Venturi
UnCb: UnB UnK UnAdd UnC
UnD: ModifiedDeviceType Device Orifice Nozzle Venturi
UnDi: ModifiedDeviceType Device Orifice Nozzle Venturi
UnCir: Di Device ModifiedDeviceType Orifice Taps
UnQ: BetaT Device ModifiedDeviceType NoPipe Orifice UnC UnCb UnCir UnCst UnD UnDi UnDp UnE UnP UnRho UnSys
Alpha: C BetaT Known NoPipe
C: Alpha AlphaLinP AnsiPipeSize AP Base BetaT BP Known Device dFoxIFOU Dit Dk Drainhole Dt Eta1 fCorr FoxboroSeries K ModifiedDeviceType NoPipe NormIndex Nozzle Orifice ReD Rent Rho1 RosemountSeries SubStandardTR15377 T1 TapOrientation Taps UP Venturi VNozzleCriticalType VTubeType ZetaAn
FactorBendOrT: BetaT Device FoxboroSeries IOManufacturer ModifiedDeviceType NormIndex Nozzle VDI2040 InterpolateSL Venturi
FactorTwoBendsSame: BetaT Device FoxboroSeries IOManufacturer ModifiedDeviceType NormIndex Nozzle VDI2040 InterpolateSL Venturi
FactorTwoBendsOther: BetaT Device FoxboroSeries IOManufacturer ModifiedDeviceType NormIndex Nozzle VDI2040 InterpolateSL Venturi
FactorReducer: BetaT Device FoxboroSeries IOManufacturer ModifiedDeviceType NormIndex Nozzle VDI2040 InterpolateSL Venturi
FactorExpander: BetaT Device FoxboroSeries IOManufacturer ModifiedDeviceType NormIndex Nozzle VDI2040 InterpolateSL Venturi
FactorValveOpen: BetaT Device FoxboroSeries IOManufacturer ModifiedDeviceType NormIndex Nozzle VDI2040 InterpolateSL Venturi
FactorGateOpen: BetaT Device FoxboroSeries IOManufacturer ModifiedDeviceType NormIndex Nozzle VDI2040 InterpolateSL Venturi
FactorAbruptReduction: BetaT Device FoxboroSeries IOManufacturer ModifiedDeviceType NormIndex Nozzle VDI2040 InterpolateSL Venturi
FactorTermPocket1: BetaT Device FoxboroSeries IOManufacturer ModifiedDeviceType NormIndex Nozzle VDI2040 InterpolateSL Venturi
FactorTermPocket2: BetaT Device FoxboroSeries IOManufacturer ModifiedDeviceType NormIndex Nozzle VDI2040 InterpolateSL Venturi
FactorMinDownstream: BetaT Device FoxboroSeries IOManufacturer ModifiedDeviceType NormIndex Nozzle VDI2040 InterpolateSL Venturi
FactorAnyOther: BetaT Device FoxboroSeries IOManufacturer ModifiedDeviceType NormIndex Nozzle VDI2040 InterpolateSL Venturi
FactorAbruptExpansion: BetaT Device FoxboroSeries IOManufacturer ModifiedDeviceType NormIndex Nozzle VDI2040 InterpolateSL Venturi
FactorPlug: BetaT Device FoxboroSeries IOManufacturer ModifiedDeviceType NormIndex Nozzle VDI2040 InterpolateSL Venturi
FactorShutoff: BetaT Device FoxboroSeries IOManufacturer ModifiedDeviceType NormIndex Nozzle VDI2040 InterpolateSL Venturi
FactorShutter: BetaT Device FoxboroSeries IOManufacturer ModifiedDeviceType NormIndex Nozzle VDI2040 InterpolateSL Venturi
FactorSingleTMix: BetaT Device FoxboroSeries IOManufacturer ModifiedDeviceType NormIndex Nozzle VDI2040 InterpolateSL Venturi
FactorSingleTSep: BetaT Device FoxboroSeries IOManufacturer ModifiedDeviceType NormIndex Nozzle VDI2040 InterpolateSL Venturi
FactorBend90G30: BetaT NormIndex InterpolateSL
FactorBend90G10Plain: BetaT NormIndex InterpolateSL
FactorBend90K10Plain: BetaT NormIndex InterpolateSL
FactorBend90G10Ortho: BetaT NormIndex InterpolateSL
FactorBend90K10Ortho: BetaT NormIndex InterpolateSL
FactorBend90K10PlainU: BetaT NormIndex InterpolateSL
FactorSingleT: BetaT NormIndex InterpolateSL
FactorSingleTPass: BetaT NormIndex InterpolateSL
FactorBend45G22: BetaT NormIndex InterpolateSL
FactorTAsElbowOrT: Device
FactorTwDownstream: Device
FactorValvePartClosed: Device)";

// The rules of each solved quantity.
constexpr const char* cSolvingRules[] = {
    R"(Dt: BetaT C CStar1 dCorr Device Dit Dp Epsilon FMWhatToCalc fStag ModifiedDeviceType NoPipe P1 Qm Rho1 Z1
D: AlphaLinF Dt T1 Dit FMWhatToCalc)",
    R"(Dt: AlphaLinF D T1 FMWhatToCalc
Dp: BetaT C dCorr Dit Epsilon FMWhatToCalc ModifiedDeviceType NoPipe P1 Qm Rho1)",
    R"(Dt: AlphaLinF D T1 FMWhatToCalc
Qm: BetaT C CStar1 dCorr Dit Dp Dt Epsilon FMWhatToCalc fStag ModifiedDeviceType NoPipe P1 Rho1 Z1)"};

using TRuleMap = QHash<QString, QSet<QString>>;

TRuleMap ParseRules(const QString& text) {
    TRuleMap rules;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(u':');
        const QStringList sources = line.mid(colon + 1).split(u' ', Qt::SkipEmptyParts);
        rules.insert(line.left(colon), QSet<QString>(sources.begin(), sources.end()));
    }
    return rules;
}

TRuleMap EngineRules(const TFlowMeters& fm) {
    const QStringList names = uFlowMeters::ValueNames();
    TRuleMap rules;
    for (const TRule& r : fm.CalcSet().Rules()) {
        QSet<QString> sources;
        for (int32_t i = 0; i < names.size(); ++i)
            if (r.GetInSource(i)) sources.insert(names[i]);
        rules.insert(names[r.Target()], sources);
    }
    return rules;
}

// Reads every result the engine has a getter for.
void ReadAll(TFlowMeters& fm) {
    fm.GetQm();
    fm.GetDp();
    fm.GetD();
    fm.GetC();
    fm.GetUnC();
    fm.GetAlpha();
    fm.GetEpsilon();
    fm.GetTau();
    fm.GetReD();
    fm.GetRent();
    fm.GetKRel();
    fm.GetUP();
    fm.GetUF();
    fm.GetfStag();
    fm.GetPdp();
    fm.GetPdw();
    fm.GetR();
    fm.GetTapDistance();
    fm.GetUseBearing();
    fm.GetLimitNo();
}

TSourceSet ValidSet(const TFlowMeters& fm) {
    TSourceSet s;
    for (int32_t i = 0; i < uFlowMeters::fmiCount; ++i) s[size_t(i)] = fm.CalcSet().GetValid(i);
    return s;
}

} // namespace

TEST(FlowMetersFrame, ValueNamesCoverEveryIdentifier) {
    EXPECT_EQ(uFlowMeters::ValueNames().size(), uFlowMeters::fmiCount);
    EXPECT_EQ(uFlowMeters::ValueNames()[uFlowMeters::fmiLimitNo], QStringLiteral("LimitNo"));
}

TEST(FlowMetersFrame, RulesMatchTheDependencyTableForEverySolvedQuantity) {
    for (const TEFMWhatToCalc w : {wtcD, wtcDp, wtcQm}) {
        SCOPED_TRACE(int(w));
        TFlowMeters fm;
        fm.SetFMWhatToCalc(wtcQm);
        fm.SetFMWhatToCalc(w);
        TRuleMap expected = ParseRules(QString::fromUtf8(cRuleTable));
        expected.insert(ParseRules(QString::fromUtf8(cSolvingRules[w])));
        const TRuleMap actual = EngineRules(fm);
        EXPECT_EQ(actual.size(), expected.size());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            ASSERT_TRUE(actual.contains(it.key())) << it.key().toStdString();
            EXPECT_EQ(actual[it.key()], it.value()) << it.key().toStdString();
        }
    }
}

TEST(FlowMetersFrame, KnownCoefficientsDropTheirRules) {
    TFlowMeters fm;
    fm.SetCKnown(true);
    EXPECT_FALSE(fm.CalcSet().GetExists(uFlowMeters::fmiC));
    EXPECT_TRUE(fm.CalcSet().GetExists(uFlowMeters::fmiAlpha));
    fm.SetAlphaKnown(true);
    fm.SetCKnown(false);
    EXPECT_TRUE(fm.CalcSet().GetExists(uFlowMeters::fmiC));
    EXPECT_FALSE(fm.CalcSet().GetExists(uFlowMeters::fmiAlpha));
}

TEST(FlowMetersFrame, EqualPressureKeepsEveryCacheAndTheTr15377EditionInvalidatesNothing) {
    TFlowMeters fm;
    LoadRoundTripOrifice(fm, wtcQm);
    ReadAll(fm);
    const TSourceSet before = ValidSet(fm);
    ASSERT_TRUE(before[uFlowMeters::fmiQm]);
    fm.SetP1(5 * (1 + 1E-13L));
    EXPECT_EQ(ValidSet(fm), before);
    fm.SetTR15377Edition(tetr15377_2018);
    EXPECT_EQ(ValidSet(fm), before);
    fm.SetP1(5.5L);
    EXPECT_NE(ValidSet(fm), before);
}

TEST(FlowMetersFrame, KnownCIsTheStoredInputUntilUnchecked) {
    TFlowMeters fm;
    LoadRoundTripOrifice(fm, wtcQm);
    fm.SetC(0.61L);
    fm.SetCKnown(true);
    EXPECT_EQ(fm.GetC(), 0.61L);
    const Extended qm = fm.GetQm();
    EXPECT_NEAR(double(qm), 19823.19 * 0.61 / 0.6077802, 0.05);
    fm.SetRho1(990);
    EXPECT_TRUE(fm.CalcSet().GetValid(uFlowMeters::fmiC));
    EXPECT_EQ(fm.GetC(), 0.61L);
    fm.SetCKnown(false);
    EXPECT_NEAR(double(fm.GetC()), 0.6078, 5E-5);
}

TEST(FlowMetersFrame, OverrulingWithoutActiveStoresSilently) {
    TFlowMeters fm;
    int calls = 0;
    fm.OnResultsChange = [&](QObject*) { ++calls; };
    fm.SetUnC(1.5L, true);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(fm.GetUnC(), 1.5L);
    fm.Active = true;
    fm.SetUnD(0.2L, true);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(fm.Active);
    // The handler runs with Active cleared, so a nested change does not notify again.
    fm.OnResultsChange = [&](QObject*) {
        ++calls;
        EXPECT_FALSE(fm.Active);
        fm.SetUnDi(0.5L, true);
    };
    fm.SetUnCir(0.3L, true);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(fm.Active);
}

TEST(FlowMetersFrame, PitotTubeBoreIsThePipe) {
    for (const TEFMWhatToCalc w : {wtcD, wtcDp, wtcQm}) {
        TFlowMeters fm;
        fm.SetFMWhatToCalc(w);
        fm.SetDevice(dePitot);
        fm.SetT1(120);
        fm.SetAlphaLinP(12E-6L);
        fm.SetDi(300);
        fm.SetD(40);
        EXPECT_EQ(fm.GetDt(), fm.GetDit()) << int(w);
        EXPECT_NEAR(double(fm.GetDt()), 300 * (1 + 12E-6 * 100), 1E-9);
        EXPECT_EQ(fm.GetD(), 300) << int(w);
        EXPECT_EQ(fm.GetBetaT(), 0);
    }
}

TEST(FlowMetersFrame, RoundTripOfFlowDifferentialPressureAndBore) {
    TFlowMeters fm;
    LoadRoundTripOrifice(fm, wtcQm);
    const Extended qm = fm.GetQm();
    EXPECT_NEAR(double(qm), 19823.19, 0.5);
    EXPECT_NEAR(double(fm.GetC()), 0.6078, 5E-5);
    EXPECT_NEAR(double(fm.GetReD()), 70110, 5);
    EXPECT_EQ(fm.GetEpsilon(), 1);

    fm.SetFMWhatToCalc(wtcDp);
    fm.SetQm(qm);
    EXPECT_NEAR(double(fm.GetDp()), 100, 100 * 5E-6);

    fm.SetFMWhatToCalc(wtcD);
    fm.SetDp(100);
    EXPECT_NEAR(double(fm.GetD()), 50, 50 * 5E-6);
    EXPECT_NEAR(double(fm.GetBetaT()), 0.5, 5E-6);
}

TEST(FlowMetersFrame, DifferentialPressureIsClippedAtTheUpstreamPressure) {
    TFlowMeters fm;
    LoadRoundTripOrifice(fm, wtcDp);
    fm.SetP1(0.3L);
    fm.SetQm(2 * 19823.19L); // needs about 400 mbar
    EXPECT_EQ(fm.GetDp(), 300);
    fm.SetQm(19823.19L);
    EXPECT_NEAR(double(fm.GetDp()), 100, 1E-3);
}

TEST(FlowMetersFrame, BoreWithoutPipeStartsAtFiftyMillimetres) {
    TFlowMeters fm;
    LoadRoundTripOrifice(fm, wtcD);
    fm.SetDi(NA());
    fm.SetNoPipe(true);
    fm.SetQm(19823.19L);
    // Without a pipe the flow equation takes β as 0: a larger bore than in the pipe.
    const Extended d = fm.GetD();
    ASSERT_TRUE(IsAvail(d));
    EXPECT_GT(d, 50.5L);
    EXPECT_LT(d, 53);
    Extended qm;
    tOrificePlate::CalculateQm(qm, fm.GetC(), fm.GetDt(), 998, 1, 1, NA(), 100, 1, true);
    EXPECT_NEAR(double(qm), 19823.19, 0.01);
}

TEST(FlowMetersFrame, MissingFlowLeavesTheBoreUndefined) {
    TFlowMeters fm;
    LoadRoundTripOrifice(fm, wtcD);
    fm.SetQm(NA());
    EXPECT_FALSE(IsAvail(fm.GetDt()));
    EXPECT_FALSE(IsAvail(fm.GetD()));
}

TEST(FlowMetersFrame, MathErrorInsideALoopLeavesTheSoughtValueUndefined) {
    TFlowMeters fm;
    LoadRoundTripOrifice(fm, wtcD);
    fm.SetNoPipe(true);
    // A negative flow makes the bore step take the root of a negative ratio.
    fm.SetQm(-1000);
    EXPECT_NO_THROW(fm.GetD());
    EXPECT_FALSE(IsAvail(fm.GetDt()));
    EXPECT_FALSE(IsAvail(fm.GetD()));
    // The engine stays usable.
    fm.SetQm(19823.19L);
    EXPECT_TRUE(IsAvail(fm.GetD()));
}

TEST(FlowMetersFrame, UncertaintyOfTheDifferentialPressureIsKeptInLine) {
    TFlowMeters fm;
    fm.SetudpRelOrAbs(udpAbs);
    fm.SetDp(200);
    fm.SetUnDp_abs(2);
    EXPECT_NEAR(double(fm.GetUnDp()), 1.0, 1E-15);
    fm.SetDp(100);
    EXPECT_NEAR(double(fm.GetUnDp()), 2.0, 1E-15);
    fm.SetudpRelOrAbs(udpRel);
    fm.SetUnDp(0.5L);
    EXPECT_NEAR(double(fm.GetUnDp_abs()), 0.5, 1E-15);
    fm.SetDp(NA());
    EXPECT_FALSE(IsAvail(fm.GetUnDp_abs()));
}
