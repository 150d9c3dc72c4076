// The control-valve document's noise, resistor, outlet-medium, selection-aid
// and pressure-rating links, checked against the lists written out here one
// by one, and the links and items its switches steer.
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/substances/CMSubstances.h"
#include "core/windows/UMainOptions.h"
#include "modulebase/CCMAlphaLin.h"
#include "modulebase/CCMAlphaLinRes.h"
#include "modulebase/CCMMaterialData.h"
#include "modulebase/CCMNormPipeThickness.h"
#include "modulebase/CMMaterialData.h"
#include "modulebase/CMValveAids.h"
#include "modulebase/CMValveDataBase.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/SCMControlValvesEntries.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMControlValvesInitTest {

namespace {

// Lists are written as in a data sheet: names apart by blanks, "A>B" where the
// sending item A and the receiving item B differ.
QStringList Words(const char* List) {
    return QString::fromLatin1(List).split(u' ', Qt::SkipEmptyParts);
}

const char* const cSuffix[] = {"", "", "Ap2", "Ap3", "ApX"};

enum TSide { sShared, sIn, sOut };

// The entries "A|B" of a list; per-point entries carry the point's suffix on
// the main module's side: on A in an In list, on B in an Out list.
QStringList Expand(const char* List, int Op, TSide Side) {
    QStringList result;
    const QString suffix = QLatin1String(cSuffix[Op]);
    for (const QString& w : Words(List)) {
        const qsizetype arrow = w.indexOf(u'>');
        QString a = arrow < 0 ? w : w.left(arrow);
        QString b = arrow < 0 ? w : w.mid(arrow + 1);
        if (Side == sIn) a += suffix;
        if (Side == sOut) b += suffix;
        result << a + u'|' + b;
    }
    return result;
}

QStringList Sorted(QStringList List) {
    List.sort(Qt::CaseInsensitive);
    return List;
}

class TDocument : public TCustomSCM3ControlValves {
public:
    TDocument() {
        Init();
        AfterCreate();
    }
    // A component by the name it was given.
    template <class T = TCalcConnector> T* Named(const QString& Name) const {
        return findChild<T*>(Name, Qt::FindDirectChildrenOnly);
    }
    // The link of a point: the point-1 name, then "1", "2", "3" for 2, 3, X.
    TCalcConnector* Link(const char* Stem, int Op) const {
        QString name = QLatin1String(Stem);
        if (Op > 1) name += QString::number(Op - 1);
        return Named(name);
    }
    TCalcModule* Main() const { return MCMControlValves1(); }
    TCalcItem* Item(const QString& Name) const { return MCMControlValves1()->CalcItemByName(Name); }
    TCalcItem* Item(const char* Name) const { return Item(QString::fromLatin1(Name)); }
    TCCMALphaLinRes* RatingRes(int Op) const { return FCCMALphaLinRes[Op]; }
    TCCMNormPipeThickness* InletPipe() const { return FCCMNormPipeThicknessIn; }
};

struct TFixture {
    TFixture() : Document(std::make_unique<TDocument>()) {
        Document->SetCalcMessages(&Container);
        Document->SetActive(true);
    }
    ~TFixture() {
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
    }
    TCalcMessageContainer Container;
    std::unique_ptr<TDocument> Document;
};

int StatusOf(const TCalcItem* Item) {
    if (const auto* s = qobject_cast<const TCalcSwitch*>(Item)) return s->GetChecked() ? 1 : 0;
    if (const auto* m = qobject_cast<const TCustomCalcMultiSwitch*>(Item))
        return m->GetSwitchStatus();
    return -100;
}

void SetStatusOf(TCalcItem* Item, int Value) {
    if (auto* s = qobject_cast<TCalcSwitch*>(Item))
        s->SetChecked(Value != 0);
    else if (auto* m = qobject_cast<TCustomCalcMultiSwitch*>(Item))
        m->SetSwitchStatus(Value);
    else
        FAIL() << "no switch";
}

// One link of every point: its lists by kind.
struct TPointLink {
    const char* Stem;
    const char *InShared, *InPerPoint, *InPoint1, *InOthers;
    const char *PumpShared, *PumpPerPoint, *PumpPoint1, *PumpOthers;
    const char *OutPerPoint, *OutPoint1;
};

// The entries every noise standard has.
#define NOISE_IN_SHARED                                                                            \
    "Phase NoiseNormGas NoiseNormLiquid PipeClass ValveType SubstanceType GasMedium "              \
    "LowNoiseDesign LowNoise UseMaCorrection UseLNCorrection UseResistors AddNoise ResistorType "  \
    "kvs xPulp DiP DiP1 rhoN dLaCo dLaIso DNV>ValveDN DNV1>ValveDN1 ValveClass uMaxCav "           \
    "uMaxFlashing uMaxNoCav uMaxPartCav "
#define NOISE_IN_PER_POINT                                                                         \
    "CalculatedPhase x qm qmwi kv p1 p2 p2res t1 t2 cF2 rho2r rho2v rho1 pv1 pv2 pl1 kappa1 "      \
    "LaRes zy fl2 FlowState "
#define NOISE_OUT_PER_POINT                                                                        \
    "u u2 u2r u2v uDiP1 uDiP2 MaDN PVer PVertot LpAa MechDamage LaTot u2max>MaxUMD2 "              \
    "u1max>MaxUMD1 "
#define NOISE_OUT_POINT1                                                                           \
    "La1 la2 DLaMa DLaLN dLaRed dLaPulp dLaRes DNSug10 DNSug07 DNSug03 DNSug100 "
#define DLEVELS "dLGas0500 dLGas1000 dLGas2000 dLGas4000 dLLiq0500 dLLiq1000 dLLiq2000 dLLiq4000 "

const TPointLink cPointLinks[] = {
    {"FCalcConnectorVDMA79", NOISE_IN_SHARED, NOISE_IN_PER_POINT, "", "", "", "", "", "",
     NOISE_OUT_PER_POINT, NOISE_OUT_POINT1},
    {"FCalcConnectorVDMA89", NOISE_IN_SHARED "cM>cPipe rhoM>rhoP tP " DLEVELS,
     NOISE_IN_PER_POINT "xC>xCr cF>cF1", "ValveFromDatabase f1 f2 g1 g2", "", "", "", "",
     "f1 f2 g1 g2", NOISE_OUT_PER_POINT,
     NOISE_OUT_POINT1
     "fr>frIsa etaL Wm MaVC Lwi LwAa dLaCF Lwi0500 Lwi1000 Lwi2000 Lwi4000 Lwi8000 Rr0500 "
     "Rr1000 Rr2000 Rr4000 Rr8000 LwAa0500 LwAa1000 LwAa2000 LwAa4000 LwAa8000 LpAa0500 "
     "LpAa1000 LpAa2000 LpAa4000 LpAa8000 fp>fpIsa Lpi Rr"},
    {"FCalcConnectorIsa89",
     NOISE_IN_SHARED "cM>cPipe rhoM>rhoP tP rw Stp Aeta KvnOrAn An FL2n Cn nSt Lch dH",
     NOISE_IN_PER_POINT "s1 fd xT dpXc", "", "", "", "", "", "",
     NOISE_OUT_PER_POINT "tvc pvc Regime",
     NOISE_OUT_POINT1
     "etaL fr>frIsa fp>fpIsa MaVC Lpi Lwi Wm Rr LpAe0m Lwi0500 Lwi1000 Lwi2000 Lwi4000 Lwi8000 "
     "Rr0500 Rr1000 Rr2000 Rr4000 Rr8000 LwAa0500 LwAa1000 LwAa2000 LwAa4000 LwAa8000 LpAa0500 "
     "LpAa1000 LpAa2000 LpAa4000 LpAa8000"},
    {"FCalcConnectorIEC2003",
     NOISE_IN_SHARED "cM>cPipe tP rhoM>rhoP pc Seat>d0 rw AEtaL>AEta " DLEVELS,
     NOISE_IN_PER_POINT "cf>cf1 fd Re xC>xCr", "Stp f1 f2 g1 g2", "", "", "", "", "f1 f2 g1 g2",
     NOISE_OUT_PER_POINT,
     NOISE_OUT_POINT1
     "etaL fr>frIsa fp>fpIsa Lpi Wm Rr Lwaa Lpi0500>Lwi0500 Lpi1000>Lwi1000 Lpi2000>Lwi2000 "
     "Lpi4000>Lwi4000 Lpi8000>Lwi8000 Rr0500 Rr1000 Rr2000 Rr4000 Rr8000 LpAa0500 LpAa1000 "
     "LpAa2000 LpAa4000 LpAa8000 LwAa0500 LwAa1000 LwAa2000 LwAa4000 LwAa8000 MaVC Lwi dLaCF"},
    {"FCalcConnectorResistor",
     "Phase SubstanceType ValveTypeRes>ValveType InwardFlowRes>InwardFlow PipeClass UseResistors "
     "AddNoise ResistorType NonGUI SteamConverter Abrasive DNV DiP>DN2 tP cM rhoM dpl qm>q1 pc zc "
     "rhoc tc MaSug NRes Rp022>Rp02 Rp102>Rp10 StMax2>StMax EM2>EM EN13480Name2 EN13480No2 "
     "ApproximateResistor>Approximation dLaIso",
     "t2>t1 t2r>t2 u>u1 h1 eta1 cF2>cF kv qm pv2>pv1 phiRel2>phiRel xConc rho2v>rho1 "
     "rho1>rho1Valve kappa1 Z2>Z1 kappa2star>kappa2 rho2r>rho2Res p2>p1 p2Res>p2",
     "FixedResistor NKnown dRes Fl2Res>fl2 XtRes>Xt zyRes>zy ARes ResistorCalcKind", "eRes", "", "",
     "SafetyRelevant", "dRes Fl2Res>fl2 XtRes>Xt zyRes>zy ARes DNRes dLaCoRes kvRes",
     "Flowstate>FlowStateRes LaRes LpiRes KvTot",
     "eRes dLaCoRes Regime>RegimeRes xRes kvRes nbores DNRes DNcalc DNResMa DNResSel eMinRes "
     "lpi0500Res lpi1000Res lpi2000Res lpi4000Res lpi8000Res Rr0500Res Rr1000Res Rr2000Res "
     "Rr4000Res Rr8000Res LpAa0500Res LpAa1000Res LpAa2000Res LpAa4000Res LpAa8000Res"},
    {"fCalcConnectorWaterInjection", "", "", "", "", "", "", "", "", "qmwi pvwi tvwi", "WIType"},
    {"fCalcConnectorWaterInjectionFix",
     "Phase UseResistors ResistorType SubstanceType SteamConverter DNV>D2 DiP",
     "FlowState dt ds p1 u>u1 u2 h1 p2Res>p2 p2>p2v t1 qm pwi twi rho2v>rho2 dhv2 CpL2>cp2 kappa1 "
     "kappa2Star>kappa2 z1 z2 tv2 cf>cf1",
     "WIApplication dpowi phi0", "", "T2orDtv", "", "", "", "rho2r t2>t2r t2v>t2 xFG", ""},
    {"fCalcConnectorMixedDensity", "Phase SubstanceType",
     "FlowState rho1>rhoF pv1 pv2 p2 rho2Star>rhoG cf2Star>cfG cf>cfF kappa2Star>kappaG xFG z2", "",
     "", "", "", "", "", "rho>rho2v cf>cf2", ""},
    {"FCalcConnectorSubstances2",
     "FluidName CASNo Flashing Concentration GasMixture LiqMixture UseExtFluid My PulpeType Ts "
     "ViscosityType",
     "xConc P2>P1 T2>T1 PhiRel2>PhiRel", "", "",
     "GasMedium Omega Pc zc rhoc DissolvedGas RhoNRiM Tc Tt M RhoN Zn Ri Sg", "Pl1", "", "",
     "Pv1>pv2 Rho1>Rho2Star cf>cf2Star kappa1>kappa2Star H1>H2 dhvT>dhv2 Z1>Z2 tv1>tv2 xmv>xmv2 "
     "xVv>xVv2 CpL>CpL2",
     ""},
    {"FCalcConnectorSuggestDN",
     "Phase ValveType GlobeType RotaryType ButterflyType AxialType BallValveType InwardFlow "
     "ValveClass HardClass StraightUpstream NoDownstreamPipe UseResistors ResistorType "
     "LeakageCheck BalancedTrim Corrosive Abrasive PipeClass kvs DNV Seat NoiseNormGas "
     "NoiseNormLiquid LineValveSize uMaxCav uMaxFlashing uMaxNoCav uMaxPartCav PNV dLaIso "
     "nSt>nStages UseReliability MaxU1>MaxU1in Maxu2>Maxu2in",
     "CalculatedPhase FlowState qm kv t1 p1 p2 tv1 pv1 pv2 dpc rho1 rho2 cf2 cf>cf1 x xC>xCr "
     "zy>xFz KcStar SigmaP u>u1 u2 MaDN PVer LpAa LAtot",
     "", "", "", "", "", "", "", ""},
};

QStringList Lists(const TPointLink& L, int Op, int Which) {
    QStringList r;
    const auto add = [&](const char* List, TSide Side) { r << Expand(List, Op, Side); };
    switch (Which) {
    case 0:
        add(L.InShared, sShared);
        add(L.InPerPoint, sIn);
        add(Op == 1 ? L.InPoint1 : L.InOthers, sShared);
        break;
    case 1:
        add(L.PumpShared, sShared);
        add(L.PumpPerPoint, sIn);
        add(Op == 1 ? L.PumpPoint1 : L.PumpOthers, sShared);
        break;
    default:
        add(L.OutPerPoint, sOut);
        if (Op == 1) add(L.OutPoint1, sShared);
    }
    return Sorted(r);
}

// The results a further point's use switch steers, point 2's names.
const char* const cUse2ndOp =
    "kvAp2 p2Ap2 t2Ap2 dtAp2 dsAp2 dpAp2 dpcAp2 dpinAp2 hinAp2 dpXcAp2 dpLimitAp2 xAp2 xcAp2 "
    "FlowStateAp2 FlowTypeAp2 RegimeAp2 fl2Ap2 KcAp2 zyAp2 xtAp2 fkAp2 KcStarAp2 FlStarAp2 fdAp2 "
    "hAp2 kvkvsAp2 pMaxPNAp2 pMaxPNResAp2 fpAp2 frAp2 ReAp2 flp2Ap2 pwiAp2 twiAp2 pvwiAp2 "
    "tvwiAp2 qmwiAp2 KvRedAp2 rho2Ap2 rho2StarAp2 cf2StarAp2 kappa2StarAp2 rho2rAp2 t2rAp2 "
    "t2vAp2 rho2vAp2 h2Ap2 dhv2Ap2 xFGAp2 xFG1Ap2 Z2Ap2 tv2Ap2 xmv2Ap2 CpL2Ap2 PhiRel2Ap2 "
    "LpAaAp2 tvcAp2 pvcAp2 kvTotAp2 LaTotAp2 uAp2 u2Ap2 u2vAp2 u2rAp2 uDiP1Ap2 uDiP2Ap2 MaDNAp2 "
    "MaxUMD1Ap2 MaxUMD2Ap2 MechDamageAp2 p2ResAp2 p2StarAp2 t2StarAp2 LAResAp2 FlowStateResAp2 "
    "LpiResAp2 SigmaAp2 SigmaPAp2 SigmaChAp2 SigmaIdAp2 SigmaMrAp2 SigmaIAp2 SigmaVAp2";

QStringList List(const TConnections* C) {
    return Sorted(C->ConnectionList());
}

} // namespace

// The entries as the document writes them: both names, the point's suffix
// on the main-module side only, up to the first ">" the sending name.
TEST(SCMControlValvesInit, EntriesJoinBothNamesWithThePointsSuffix) {
    struct TCase {
        const char* Text;
        int Op;
        bool In;
        const char16_t* Expected;
    };
    const TCase cases[] = {
        {"qm", 0, true, u"qm|qm"},       {"t1>T1", 0, true, u"t1|T1"},
        {"qm", 1, true, u"qm|qm"},       {"qm", 2, true, u"qmAp2|qm"},
        {"qm", 3, false, u"qm|qmAp3"},   {"t1>T1", 4, true, u"t1ApX|T1"},
        {"t1>T1", 4, false, u"t1|T1ApX"}, {"a>b>c", 2, false, u"a|b>cAp2"},
        {">b", 3, true, u"Ap3|b"},       {"a>", 3, false, u"a|Ap3"},
        {"", 2, true, u"Ap2|"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const QString expected = QString::fromUtf16(c.Expected);
        if (c.Op == 0)
            EXPECT_EQ(ControlValveEntries::Entry(c.Text), expected);
        else
            EXPECT_EQ(ControlValveEntries::PointEntry(c.Text, c.Op, c.In), expected);
    }
}

TEST(SCMControlValvesInit, EveryPointLinkCarriesItsListsAtEveryPoint) {
    TFixture f;
    const TDocument& d = *f.Document;
    for (const TPointLink& l : cPointLinks)
        for (int op = 1; op <= 4; ++op) {
            SCOPED_TRACE(std::string(l.Stem) + " " + std::to_string(op));
            TCalcConnector* link = d.Link(l.Stem, op);
            ASSERT_NE(link, nullptr);
            EXPECT_EQ(List(link->InConnections()), Lists(l, op, 0));
            EXPECT_EQ(List(link->InDataPump()), Lists(l, op, 1));
            // The suggestion's results are checked on their own.
            if (qstrcmp(l.Stem, "FCalcConnectorSuggestDN") != 0) {
                EXPECT_EQ(List(link->OutConnections()), Lists(l, op, 2));
            }
            EXPECT_TRUE(link->OutDataPump()->ConnectionList().isEmpty());
            EXPECT_EQ(link->GetCalcSource(), d.CalcSourceCustomMCM1());
            ASSERT_NE(link->GetCalcTarget(), nullptr);
            EXPECT_NE(link->GetCalcTarget()->GetCalcModule(), nullptr);
            EXPECT_NE(link->GetCalcTarget()->GetCalcModule(), d.Main());
        }
    // The sizes the lists are known by.
    EXPECT_EQ(Words(NOISE_IN_SHARED).size(), 28);
    EXPECT_EQ(Words(NOISE_IN_PER_POINT).size(), 22);
    EXPECT_EQ(Words(NOISE_OUT_PER_POINT).size(), 14);
    EXPECT_EQ(Words(NOISE_OUT_POINT1).size(), 11);
    EXPECT_EQ(Words(cPointLinks[4].InShared).size(), 32);
    EXPECT_EQ(Words(cPointLinks[4].InPerPoint).size(), 19);
    EXPECT_EQ(Words(cPointLinks[4].InPoint1).size(), 8);
    EXPECT_EQ(Words(cPointLinks[9].InShared).size(), 35);
    EXPECT_EQ(Words(cPointLinks[9].InPerPoint).size(), 26);
    // The noise modules of a point are the point's own.
    EXPECT_EQ(d.Link("FCalcConnectorVDMA79", 4)->GetCalcTarget()->GetCalcModule()->objectName(),
              QStringLiteral("fCMVDMA793"));
}

TEST(SCMControlValvesInit, TheSuggestionTheAidsAndTheRatingsCarryTheirLists) {
    TFixture f;
    const TDocument& d = *f.Document;
    // The suggestion: point 1 returns every result, the others their velocity
    // limits and reliability under their own names.
    EXPECT_EQ(List(d.Link("FCalcConnectorSuggestDN", 1)->OutConnections()),
              Sorted(Expand("MaxU1>MaxU1Ap1 Maxu2>Maxu2Ap1 MinDN MinDN1 Ri>Relii SuggValveClass "
                            "SuggHardClass",
                            1, sShared)));
    EXPECT_EQ(List(d.Link("FCalcConnectorSuggestDN", 4)->OutConnections()),
              Sorted({"MaxU1|MaxU1ApX", "Maxu2|Maxu2ApX", "Ri|ReliiApX"}));

    // Outlet pressure behind a fixed resistance: the module is the link's source.
    for (int op = 2; op <= 4; ++op) {
        SCOPED_TRACE(op);
        const QString n = QLatin1String(cSuffix[op]);
        TCalcConnector* link = d.Named(QStringLiteral("FCalcConnectorP2Res") + n);
        ASSERT_NE(link, nullptr);
        EXPECT_FALSE(link->GetEnabled());
        EXPECT_EQ(link->GetCalcTarget(), d.CalcSourceCustomMCM1());
        EXPECT_EQ(List(link->InConnections()), QStringList{"P2ApX|P2" + n});
        EXPECT_EQ(List(link->OutConnections()),
                  Sorted(Expand("WhatToCalculate Phase P1 P2 P2Res qm", 1, sShared)
                         << "P1" + n + "|P1ApX"
                         << "P2Res" + n + "|P2ResApX"
                         << "qm" + n + "|qmApX"));
    }

    TCalcConnector* charIn = d.Named(QStringLiteral("fCalcConnectorCharIn"));
    const QStringList charList = List(charIn->InConnections());
    EXPECT_EQ(charList.size(), 38);
    EXPECT_EQ(
        charList,
        Sorted(Expand(
            "NoOfValidOps UseResistors Phase UseSmoothCurves p1>p11 p1Ap2>p12 p1Ap3>p13 p2>p21 "
            "p2Ap2>p22 p2Ap3>p23 pv1>pv11 pv1Ap2>pv12 pv1Ap3>pv13 pv2>pv21 pv2Ap2>pv22 "
            "pv2Ap3>pv23 phiRel>phiRel1 phiRelAp2>phiRel2 phiRelAp3>phiRel3 xFG>xFG1 "
            "xFGAp2>xFG2 xFGAp3>xFG3 xFG1>xFG11 xFG1Ap2>xFG12 xFG1Ap3>xFG13 p2Res>pr1 "
            "p2ResAp2>pr2 p2ResAp3>pr3 t1>t11 t1Ap2>t12 t1Ap3>t13 t2>t21 t2Ap2>t22 "
            "t2Ap3>t23 qm>qm1 qmAp2>qm2 qmAp3>qm3 qmax",
            1, sShared)));
    // The characteristic never sees an item of point X.
    EXPECT_TRUE(charList.filter(QStringLiteral("ApX"), Qt::CaseInsensitive).isEmpty());
    EXPECT_EQ(List(d.Named(QStringLiteral("fCalcConnectorCharOut"))->OutConnections()),
              Sorted(Expand("ax BadPressureCurves a1", 1, sShared)));

    TCalcConnector* db = d.Named(QStringLiteral("FCalcConnectorValveDatabase"));
    const char* dbIn =
        "ValveType GlobeType RotaryType ButterflyType AxialType BallValveType ValveFromDatabase "
        "ValveCanBeModified FilterValveDatabase ValveFromFQ4Database VManufacturer VSeries "
        "OnlyFittingValves AllValves EN13480NameRes EN13480NoRes CharacteristicType EnterDhOrN0 "
        "InwardFlow PipeClass Phase Flashing kv p1 MinDN kvsSuggMax>SuggestedKvs";
    const char* dbOut =
        "n0 dH ListDN ListDN1 ListPN LineValveSize DNV DNV1 ManualDN PNV Seat phi0 cvr pr dr rw "
        "Stp Aeta AEtaL aPSE bSSE Strut df SndDN Stroke kvs GlobeClass ValveClass HardClass "
        "BalancedTrim Bellows ActuatorType Shaft SeatSupport Cn An FL2n nSt Lch fl2func Kcfunc "
        "zyfunc xtfunc fdfunc Kc_75 xt_75 fd_75 fd_75c uMaxCav uMaxFlashing uMaxNoCav "
        "uMaxPartCav pmaxValve tminValve tmaxValve ValveXmax ValveXmin ValveDpMax NoiseNormGas "
        "NoiseNormLiquid LowNoiseDesign dLaCo f1 f2 g1 g2 " DLEVELS;
    EXPECT_EQ(Words(dbIn).size(), 26);
    EXPECT_EQ(Words(dbOut).size(), 74);
    EXPECT_EQ(List(db->InConnections()), Sorted(Expand(dbIn, 1, sShared)));
    EXPECT_EQ(List(db->OutConnections()), Sorted(Expand(dbOut, 1, sShared)));
    EXPECT_EQ(List(d.Named(QStringLiteral("FCalcConnectorValveDatabaseLN"))->OutConnections()),
              Sorted(Expand("fl2_75 zy_75", 1, sShared)));

    // Pressure rating of the resistor.
    const TCalcConnector* res1 = d.RatingRes(1)->CalcConnectorAlphaLinRes1();
    EXPECT_EQ(List(res1->InConnections()),
              Sorted(Expand("ExpansionClassRes>ExpansionClass NormInputRes>NormInput "
                            "EN13480NoRes>EN13480No EN13480NameRes>EN13480Name "
                            "MaterialRes>Material MaterialClassRes>MaterialClass T1 "
                            "T1max>TDesign p1 PipeClass PNV>PNValue PNClassRes>PNClass",
                            1, sShared)));
    EXPECT_EQ(List(res1->OutConnections()),
              Sorted(Expand("Alpha>AlphaRes K>KRes tMatMax>tMatMaxRes tMatMin>tMatMinRes "
                            "pMaxPN>pMaxPNRes",
                            1, sShared)));
    const TCalcConnector* res3 = d.RatingRes(3)->CalcConnectorAlphaLinRes1();
    EXPECT_EQ(List(res3->InConnections()),
              Sorted(Expand("ExpansionClassRes>ExpansionClass NormInputRes>NormInput "
                            "MaterialRes>Material MaterialClassRes>MaterialClass T1max>TDesign "
                            "PipeClass PNV>PNValue PNClassRes>PNClass",
                            1, sShared)
                     << "p1Ap3|p1"
                     << "t1Ap3|t1"));
    EXPECT_EQ(List(res3->InDataPump()),
              Sorted(Expand("EN13480NameRes>EN13480Name EN13480NoRes>EN13480No", 1, sShared)));
    EXPECT_EQ(List(res3->OutConnections()), QStringList{"pMaxPN|pMaxPNResAp3"});

    // Pressure rating of the valve outlet at point 2: at its outlet pressure.
    const TCalcConnector* out2 = d.CCMALphaLin(2)->CalcConnectorAlphaLin1();
    EXPECT_EQ(List(out2->InConnections()),
              Sorted(Expand("Condition NormInput ExpansionClass Material MaterialClass PipeClass "
                            "PNValue PNClass T1max>TDesign",
                            1, sShared)
                     << "p2StarAp2|p1"
                     << "t1Ap2|t1"));
    EXPECT_EQ(List(out2->InDataPump()), Sorted(Expand("EN13480Name EN13480No", 1, sShared)));
    EXPECT_EQ(List(out2->OutConnections()), QStringList{"pMaxPN|pMaxPNAp2"});

    // The outlet pipe's material at the outlet state, the outlet pipe's class fed.
    const TCalcConnector* material = d.FCCMMaterialData1()->CalcConnectorMaterialData1();
    const QStringList materialIn = List(material->InConnections());
    for (const char* e : {"p2Star|p1", "t2Max|tDesign", "t2|t1"})
        EXPECT_TRUE(materialIn.contains(QLatin1String(e))) << e;
    for (const char* e : {"p1|p1", "t1|t1", "t1Max|tDesign"})
        EXPECT_FALSE(materialIn.contains(QLatin1String(e), Qt::CaseInsensitive)) << e;
    const TCalcConnector* outletPipe =
        d.FCCMNormPipeThickness1()->CalcConnectorNormPipeThickness1();
    EXPECT_GE(outletPipe->InConnections()->IndexOf(QStringLiteral("p2max|p1")), 0);
    EXPECT_LT(outletPipe->InConnections()->IndexOf(QStringLiteral("p1|p1")), 0);
    EXPECT_LT(outletPipe->InConnections()->IndexOf(QStringLiteral("PipeClass|PipeClass")), 0);
    EXPECT_GE(outletPipe->InDataPump()->IndexOf(QStringLiteral("PipeClass|PipeClass")), 0);

    // The inlet pipe works on the main module's inlet-pipe items.
    TCCMNormPipeThickness* inlet = d.InletPipe();
    EXPECT_EQ(
        List(inlet->CalcConnectorNormPipeThickness1()->InConnections()),
        Sorted(Expand("EnterDi1>EnterDi CheckP1 NoPNFilter p1Max>p1 DN1>DN PN1>PN", 1, sShared)));
    EXPECT_TRUE(
        inlet->CalcConnectorNormPipeThickness1()->OutConnections()->ConnectionList().isEmpty());
    EXPECT_EQ(List(inlet->CalcConnectorNormPipeThickness1()->InDataPump()),
              QStringList{"PipeClass|PipeClass"});
    EXPECT_EQ(List(inlet->CalcConnectorPNDN()->OutConnections()),
              Sorted(Expand("DaP>DaP1 DiP>DiP1 tP>tP1", 1, sShared)));
    EXPECT_EQ(List(inlet->CalcConnectorDaTp()->InConnections()),
              Sorted(Expand("DaP1>DaP tP1>tP", 1, sShared)));
    EXPECT_EQ(List(inlet->CalcConnectorDaTp()->OutConnections()), QStringList{"DiP|DiP1"});
    EXPECT_EQ(inlet->CalcConnectorNormPipeThickness1()->GetCalcSource(), d.CalcSourceCustomMCM1());

    // The outlet densities and vapour fractions join items of the main module.
    const struct {
        const char* Name;
        const char* From;
        const char* To;
    } inner[] = {
        {"fCCRho2v", "rho2v", "rho2"}, {"fCCRho2r", "rho2r", "rho2"}, {"fCCxMv", "xMv1", "XFG1"}};
    for (const auto& i : inner) {
        TCalcConnector* link = d.Named(QLatin1String(i.Name));
        QStringList expected;
        for (int op = 1; op <= 4; ++op)
            expected << QLatin1String(i.From) + cSuffix[op] + u'|' + QLatin1String(i.To) +
                            cSuffix[op];
        EXPECT_EQ(List(link->OutConnections()), Sorted(expected)) << i.Name;
        EXPECT_EQ(link->GetCalcSource(), d.CalcSourceCustomMCM1());
        EXPECT_EQ(link->GetCalcTarget(), d.CalcSourceCustomMCM1());
    }
}

TEST(SCMControlValvesInit, PointOnesSecondBodyMaterialWorksOnTheMainModulesItems) {
    TFixture f;
    const TDocument& d = *f.Document;
    TCCMAlphaLin2* second = d.CCMALphaLin2();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetCalcSource(), d.CalcSourceCustomMCM1());
    EXPECT_TRUE(second->CalcConnectorAlphaLin21()->GetEnabled());
    EXPECT_EQ(second->CalcConnectorAlphaLin21()->InConnections()->ConnectionList().size(), 8);
    EXPECT_EQ(second->CalcConnectorAlphaLin21()->OutConnections()->ConnectionList().size(), 7);
    // Into the material: the document's material, temperature and design
    // temperature; back: its strength values.
    EXPECT_EQ(second->EN13480No2()->GetSourceCalcItem(), d.Item("EN13480No2"));
    EXPECT_EQ(second->EN13480Name2()->GetSourceCalcItem(), d.Item("EN13480Name2"));
    EXPECT_EQ(second->T1()->GetSourceCalcItem(), d.Item("t1"));
    EXPECT_EQ(second->TDesign()->GetSourceCalcItem(), d.Item("t1Max"));
    for (const char* name : {"Rp022", "Rp102", "StMax2", "EM2"}) {
        ASSERT_NE(d.Item(name), nullptr) << name;
        EXPECT_EQ(d.Item(name)->GetSourceCalcItem(),
                  second->CMAlphaLin1()->CalcItemByName(QString::fromLatin1(name).chopped(1)))
            << name;
    }
}

TEST(SCMControlValvesInit, ANewDocumentEnablesTheLinksItStartsWith) {
    TFixture f;
    const TDocument& d = *f.Document;
    ASSERT_EQ(StatusOf(d.Item(QStringLiteral("Phase"))), int(phLiquid));
    for (int op = 1; op <= 4; ++op) {
        SCOPED_TRACE(op);
        // A new document is a liquid one calculated after IEC 60534-8-4 (2015).
        EXPECT_TRUE(d.Link("FCalcConnectorIEC2003", op)->GetEnabled());
        for (const char* stem :
             {"FCalcConnectorVDMA79", "FCalcConnectorVDMA89", "FCalcConnectorIsa89",
              "FCalcConnectorResistor", "fCalcConnectorWaterInjection"})
            EXPECT_FALSE(d.Link(stem, op)->GetEnabled()) << stem;
        for (const char* stem : {"fCalcConnectorWaterInjectionFix", "fCalcConnectorMixedDensity",
                                 "FCalcConnectorSubstances2", "FCalcConnectorSuggestDN"})
            EXPECT_TRUE(d.Link(stem, op)->GetEnabled()) << stem;
    }
    EXPECT_TRUE(d.Named(QStringLiteral("fCCRho2v"))->GetEnabled());
    EXPECT_TRUE(d.Named(QStringLiteral("fCCxMv"))->GetEnabled());
    EXPECT_FALSE(d.Named(QStringLiteral("fCCRho2r"))->GetEnabled());
    EXPECT_TRUE(d.Named(QStringLiteral("fCalcConnectorCharIn"))->GetEnabled());
    EXPECT_TRUE(d.Named(QStringLiteral("FCalcConnectorValveDatabase"))->GetEnabled());
    EXPECT_EQ(StatusOf(d.Item("LowNoiseDesign")), 0);
    EXPECT_EQ(StatusOf(d.Item("SteamConverter")), 0);

    TCalcConnector* charOut = d.Named(QStringLiteral("fCalcConnectorCharOut"));
    EXPECT_EQ(charOut->GetEnabled(), StatusOf(d.Item("Optimization")) == 1);
    for (int on : {1, 0}) {
        SetStatusOf(d.Item("Optimization"), on);
        EXPECT_EQ(charOut->GetEnabled(), on == 1);
    }
    // The water injection follows the steam converter.
    SetStatusOf(d.Item("SteamConverter"), 1);
    for (int op = 1; op <= 4; ++op)
        EXPECT_TRUE(d.Link("fCalcConnectorWaterInjection", op)->GetEnabled()) << op;
    SetStatusOf(d.Item("SteamConverter"), 0);
    for (int op = 1; op <= 4; ++op)
        EXPECT_FALSE(d.Link("fCalcConnectorWaterInjection", op)->GetEnabled()) << op;

    TCalcConnector* ln = d.Named(QStringLiteral("FCalcConnectorValveDatabaseLN"));
    auto* lowNoise = qobject_cast<TCustomCalcMultiSwitch*>(d.Item("LowNoiseDesign"));
    ASSERT_NE(lowNoise, nullptr);
    // At option 0 from the start: the typical FL² and xFz come through.
    EXPECT_TRUE(ln->GetEnabled());
    for (int option = lowNoise->GetLastIndex(); option >= 0; --option) {
        lowNoise->SetSwitchStatus(option);
        if (lowNoise->GetSwitchStatus() != option) continue;
        EXPECT_EQ(ln->GetEnabled(), option <= 3) << option;
    }
}

TEST(SCMControlValvesInit, EveryValveStyleWithoutADatabaseValveGivesItsTypicalFactors) {
    TFixture f;
    TDocument& d = *f.Document;
    const auto value = [&](const char* Name) {
        return qobject_cast<TCalcParameter*>(d.Item(Name))->GetValue();
    };
    // Each valve type with each of its trims, as the typical table of the
    // style gives them (FL² and xT from the size where Kvs and DN are known).
    const struct {
        int Type;
        const char* Details;
    } types[] = {{vtGlobe, "GlobeType"},       {vtRotary, "RotaryType"},
                 {vtButterfly, "ButterflyType"}, {vtBall, "BallValveType"},
                 {vtAxial, "AxialType"}};
    int styles = 0;
    for (const auto& t : types) {
        SetStatusOf(d.Item("ValveType"), t.Type);
        auto* details = qobject_cast<TCustomCalcMultiSwitch*>(d.Item(t.Details));
        ASSERT_NE(details, nullptr) << t.Details;
        for (int detail = 0; detail <= details->GetLastIndex(); ++detail) {
            details->SetSwitchStatus(detail);
            if (details->GetSwitchStatus() != detail) continue;
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(t.Type).arg(detail).toStdString());
            ++styles;
            for (const char* name : {"fl2_75", "xt_75", "fd_75"}) {
                const Extended v = value(name);
                EXPECT_TRUE(MathUtil::IsAvail(v) && v > 0 && v <= 1) << name;
            }
        }
    }
    EXPECT_GE(styles, 24);
}

TEST(SCMControlValvesInit, UsingResistorsSwitchesTheFourResistorsAtOnce) {
    TFixture f;
    TDocument& d = *f.Document;
    // The main module shows point 2's resistor flow state only while point 2 is in use.
    d.SetNoOfOps(2);
    SetStatusOf(d.Item("Use2ndOp"), 1);
    TCalcItem* use = d.Item("UseResistors");
    const auto expect = [&](bool On) {
        for (int op = 1; op <= 4; ++op) {
            EXPECT_EQ(d.Link("FCalcConnectorResistor", op)->GetEnabled(), On) << op;
            EXPECT_EQ(d.Item(QStringLiteral("FlowStateRes") + cSuffix[op])->GetEnabled(), On) << op;
        }
    };
    expect(false);
    SetStatusOf(use, 1);
    expect(true);
    SetStatusOf(use, 0);
    expect(false);
    SetStatusOf(d.Item("Use2ndOp"), 0);
    SetStatusOf(use, 1);
    EXPECT_TRUE(d.Link("FCalcConnectorResistor", 2)->GetEnabled());
    EXPECT_FALSE(d.Item("FlowStateResAp2")->GetEnabled());
}

TEST(SCMControlValvesInit, TheUseOfAPointSteersItsResults) {
    TFixture f;
    const TDocument& d = *f.Document;
    const QStringList second = Words(cUse2ndOp);
    EXPECT_EQ(second.size(), 83);
    for (int op = 2; op <= 4; ++op) {
        SCOPED_TRACE(op);
        const char* switchName = op == 2 ? "Use2ndOp" : op == 3 ? "Use3rdOp" : "UseXthOp";
        auto* use = qobject_cast<TCalcSwitch*>(d.Item(switchName));
        ASSERT_NE(use, nullptr);
        QStringList expected = second;
        expected.replaceInStrings(QStringLiteral("Ap2"), QLatin1String(cSuffix[op]));
        if (op == 3) expected.removeAll(QStringLiteral("KvRedAp3"));
        if (op == 4) expected.removeAll(QStringLiteral("xFG1ApX"));
        EXPECT_EQ(expected.size(), op == 2 ? 83 : 82);
        QStringList registered;
        for (int i = 0; i < use->ParameterNameList()->Count(); ++i)
            registered << use->ParameterNameList()->operator[](i);
        for (const QString& name : expected)
            if (d.Item(name)) {
                EXPECT_TRUE(registered.contains(name, Qt::CaseInsensitive)) << name.toStdString();
            }
        SetStatusOf(use, 1);
        SetStatusOf(use, 0);
        EXPECT_FALSE(d.Item(QStringLiteral("kv") + cSuffix[op])->GetEnabled());
    }
}

// Items left out of a point's use keep their state when the point goes out of use.
TEST(SCMControlValvesInit, TheUseOfAPointLeavesSomeItemsAlone) {
    TFixture f;
    const TDocument& d = *f.Document;
    const auto registered = [&](const char* Switch, const char* Name) {
        auto* use = qobject_cast<TCalcSwitch*>(d.Item(Switch));
        return use->ParameterNameList()->IndexOf(QLatin1String(Name)) >= 0;
    };
    EXPECT_FALSE(registered("Use3rdOp", "KvRedAp3"));
    EXPECT_TRUE(registered("Use2ndOp", "KvRedAp2"));
    EXPECT_TRUE(registered("UseXthOp", "KvRedApX"));
    EXPECT_FALSE(registered("UseXthOp", "xFG1ApX"));
    EXPECT_TRUE(registered("Use2ndOp", "xFG1Ap2"));
    EXPECT_TRUE(registered("Use3rdOp", "xFG1Ap3"));

    TCalcItem* kept = d.Item("KvRedAp3");
    SetStatusOf(d.Item("Use3rdOp"), 1);
    for (bool state : {true, false}) {
        kept->SetEnabled(state);
        SetStatusOf(d.Item("Use3rdOp"), 0);
        EXPECT_EQ(kept->GetEnabled(), state);
        EXPECT_FALSE(d.Item("kvAp3")->GetEnabled());
        SetStatusOf(d.Item("Use3rdOp"), 1);
        EXPECT_EQ(kept->GetEnabled(), state);
        EXPECT_TRUE(d.Item("kvAp3")->GetEnabled());
    }
}

TEST(SCMControlValvesInit, ChoiceSwitchesSteerTheirItems) {
    TFixture f;
    const TDocument& d = *f.Document;
    TCalcItem* gas = d.Item("NoiseNormGas");
    TCalcItem* liquid = d.Item("NoiseNormLiquid");
    TCalcItem* phase = d.Item("Phase");
    const struct {
        int Phase;
        bool Gas, Liquid;
    } phases[] = {{6, false, false}, {4, true, true},  {6, false, false},
                  {5, true, true},   {0, false, true}, {1, true, false}};
    for (const auto& p : phases) {
        SetStatusOf(phase, p.Phase);
        if (StatusOf(phase) != p.Phase) continue;
        EXPECT_EQ(gas->GetEnabled(), p.Gas) << p.Phase;
        EXPECT_EQ(liquid->GetEnabled(), p.Liquid) << p.Phase;
    }

    SetStatusOf(d.Item("KvnorAn"), 1);
    EXPECT_TRUE(d.Item("An")->GetEnabled());
    EXPECT_FALSE(d.Item("Cn")->GetEnabled());
    SetStatusOf(d.Item("KvnorAn"), 0);
    EXPECT_FALSE(d.Item("An")->GetEnabled());
    EXPECT_TRUE(d.Item("Cn")->GetEnabled());

    // The outlet pipe's way of entry leaves the pipe class alone.
    TCalcItem* pipeClass = d.Item("PipeClass");
    auto* enterDi = qobject_cast<TCustomCalcMultiSwitch*>(d.Item("EnterDi"));
    ASSERT_NE(enterDi, nullptr);
    EXPECT_FALSE(enterDi->HasRadioItem(QStringLiteral("PipeClass")));
    const bool before = pipeClass->GetEnabled();
    for (int option : {1, 2, 0}) {
        enterDi->SetSwitchStatus(option);
        EXPECT_EQ(pipeClass->GetEnabled(), before) << option;
    }

    // The inlet pipe's way of entry.
    TCalcItem* enterDi1 = d.Item("EnterDi1");
    EXPECT_EQ(StatusOf(enterDi1), 0);
    SetStatusOf(enterDi1, 1);
    EXPECT_FALSE(d.Item("DN1")->GetEnabled());
    EXPECT_FALSE(d.Item("PN1")->GetEnabled());
    EXPECT_TRUE(d.Item("DaP1")->GetEnabled());
    EXPECT_TRUE(d.Item("tp1")->GetEnabled());
    SetStatusOf(enterDi1, 0);
    for (const char* name : {"DN1", "PN1", "DaP1", "tp1"})
        EXPECT_TRUE(d.Item(name)->GetEnabled()) << name;
    auto* multi = qobject_cast<TCustomCalcMultiSwitch*>(enterDi1);
    EXPECT_EQ(multi->StateOfRadioItem(QStringLiteral("DiP1")), 2);
    EXPECT_EQ(multi->StateOfRadioItem(QStringLiteral("DN1")), 0);

    auto* t2 = qobject_cast<TCustomCalcMultiSwitch*>(d.Item("T2orDtv"));
    for (const char* name : {"t2r", "t2rAp2", "t2rAp3", "dsAp3"})
        EXPECT_TRUE(t2->HasRadioItem(QLatin1String(name))) << name;
    EXPECT_FALSE(t2->HasRadioItem(QStringLiteral("t2rApX")));
}

TEST(SCMControlValvesInit, AtPointXTheNoiseModulesSeeThePointsPhase) {
    TFixture f;
    TDocument& d = *f.Document;
    d.SetOpXEnabled(true);
    SetStatusOf(d.Item("UseXthOp"), 1);
    // The new document is a liquid one: its liquid standard picks the link.
    SetStatusOf(d.Item("NoiseNormLiquid"), 0);
    ASSERT_TRUE(d.Link("FCalcConnectorVDMA79", 4)->GetEnabled());
    TCalcModule* noise = d.Link("FCalcConnectorVDMA79", 4)->GetCalcTarget()->GetCalcModule();
    TCalcItem* phase = noise->CalcItemByName(QStringLiteral("CalculatedPhase"));
    ASSERT_NE(phase, nullptr);
    for (int option : {1, 0, 2}) {
        SetStatusOf(d.Item("CalculatedPhaseApX"), option);
        EXPECT_EQ(StatusOf(phase), StatusOf(d.Item("CalculatedPhaseApX"))) << option;
    }
}

namespace {
Extended ValueOf(const TCalcItem* Item) {
    const auto* p = qobject_cast<const TCalcParameter*>(Item);
    return p ? p->GetValue() : -1;
}
void SetValueOf(TCalcItem* Item, Extended Value) {
    auto* p = qobject_cast<TCalcParameter*>(Item);
    ASSERT_NE(p, nullptr) << (Item ? Item->objectName().toStdString() : "no item");
    p->SetValue(Value);
}
} // namespace

TEST(SCMControlValvesInit, TheGasNoiseModuleOfPointThreeReturnsItsStateButNoSpectrum) {
    TFixture f;
    TDocument& d = *f.Document;
    d.SetNoOfOps(3);
    SetStatusOf(d.Item("Use3rdOp"), 1);
    // The main module enables the link of the standard the phase calls for.
    TCalcConnector* link = d.Link("FCalcConnectorIsa89", 3);
    link->SetEnabled(true);
    TCalcModule* gas = link->GetCalcTarget()->GetCalcModule();
    for (const char* name : {"tvc", "pvc", "Regime"}) {
        SCOPED_TRACE(name);
        TCalcItem* own = gas->CalcItemByName(QLatin1String(name));
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(d.Item(QLatin1String(name) + QStringLiteral("Ap3"))->GetSourceCalcItem(), own);
    }
    // The spectrum of the main module is point 1's only.
    TCalcItem* lwi = d.Item("Lwi0500");
    ASSERT_NE(lwi, nullptr);
    EXPECT_NE(lwi->GetSourceCalcItem(), gas->CalcItemByName(QStringLiteral("Lwi0500")));
    EXPECT_EQ(d.Item("Lwi0500Ap3"), nullptr);
}

TEST(SCMControlValvesInit, PointThreesOutletMediumIsEvaluatedAtItsOutletState) {
    TFixture f;
    TDocument& d = *f.Document;
    d.SetNoOfOps(3);
    SetStatusOf(d.Item("Use3rdOp"), 1);
    TCalcModule* outlet = d.Link("FCalcConnectorSubstances2", 3)->GetCalcTarget()->GetCalcModule();
    ASSERT_EQ(outlet, static_cast<TCalcModule*>(d.CMSubstances2(3)));
    SetValueOf(d.Item("P2Ap3"), 3.25e5L);
    // The outlet temperature is the water injection's; a liquid it cannot
    // throttle leaves at its inlet temperature.
    SetValueOf(d.Item("T1Ap3"), 333.15L);
    ASSERT_EQ(ValueOf(d.Item("T2Ap3")), 333.15L);
    EXPECT_EQ(ValueOf(outlet->CalcItemByName(QStringLiteral("P1"))), 3.25e5L);
    EXPECT_EQ(ValueOf(outlet->CalcItemByName(QStringLiteral("T1"))), 333.15L);
    EXPECT_EQ(d.Item("Pv2Ap3")->GetSourceCalcItem(), outlet->CalcItemByName(QStringLiteral("Pv1")));
    // Point 1's outlet medium stays at point 1's outlet.
    EXPECT_NE(ValueOf(d.CMSubstances2(1)->CalcItemByName(QStringLiteral("P1"))), 3.25e5L);
}

TEST(SCMControlValvesInit, WithoutTheSteamConverterNoWaterInjectionShowsItsFlow) {
    TFixture f;
    const TDocument& d = *f.Document;
    for (int op = 1; op <= 4; ++op)
        if (TCalcItem* qmwi = d.Item(QStringLiteral("qmwi") + cSuffix[op])) {
            EXPECT_EQ(qmwi->GetSourceCalcItem(), nullptr) << op;
        }
}

TEST(SCMControlValvesInit, PointTwosOutletRatingUsesItsOutletPressure) {
    TFixture f;
    TDocument& d = *f.Document;
    d.SetNoOfOps(2);
    SetStatusOf(d.Item("Use2ndOp"), 1);
    TCCMALphaLin* rating = d.CCMALphaLin(2);
    TCalcItem* p1 = rating->CMAlphaLin1()->CalcItemByName(QStringLiteral("p1"));
    ASSERT_NE(p1, nullptr);
    // The calculation fills p2StarAp2 from point 2's outlet pressure (no resistor in use).
    SetValueOf(d.Item("p2Ap2"), 7.5e5L);
    SetValueOf(d.Item("P1"), 9.5e5L);
    EXPECT_EQ(ValueOf(d.Item("p2StarAp2")), 7.5e5L);
    EXPECT_EQ(ValueOf(p1), 7.5e5L);
}

} // namespace SCMControlValvesInitTest

#undef NOISE_IN_SHARED
#undef NOISE_IN_PER_POINT
#undef NOISE_OUT_PER_POINT
#undef NOISE_OUT_POINT1
#undef DLEVELS
