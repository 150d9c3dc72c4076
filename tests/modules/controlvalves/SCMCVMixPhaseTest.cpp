// The two-phase control-valve document: its identity and hidden documents,
// the published items, the links to the hidden documents and the correction
// steps written out here as lists, the edits of the single-phase wiring, a
// new document, the points 2 and 3, and its files.
#include "modules/controlvalves/SCMCVMixPhase.h"

#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLink.h"
#include "core/substances/CCMSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modules/controlvalves/CMControlValves.h"
#include "modules/controlvalves/CMMixedPhaseCorr.h"
#include "modules/controlvalves/MCMCvMixPhase.h"
#include "base/declarations/MathUtil.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/IControlValveOwner.h"
#include "modules/controlvalves/uMixedPhaseCorr.h"

#include "tests/modules/controlvalves/AirInWaterDocument.h"

#include <QMetaProperty>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMCVMixPhaseTest {

namespace {

// Answers message dialogs with mrOk as long as the object lives, so a test that raises a dialog
// runs on without a user. The destructor takes the hook away again. Tests that build documents
// without TFixture need one of these of their own.
struct TDlgScope {
    TDlgScope() {
        // The lambda captures nothing and ignores the dialog's content, so whatever a dialog asks
        // is answered in the same way. A test that has to see the question or give another answer
        // needs a hook of its own.
        YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) { return mrOk; });
    }
    ~TDlgScope() { YRKComCtrls::SetMessageDlgHook(nullptr); }
};

// Gives a test one active two-phase document with its messages collected. The order of the members
// matters: Dialogs and Container are constructed before Doc and destroyed after it, so the
// document has its dialog answers and its message list during its whole life. A member that the
// document uses must stand above Doc.
struct TFixture {
    TFixture() : Doc(std::make_unique<TSCMCVMixPhase>()) {
        // The container is attached before the document is activated, so messages raised by the
        // activation land in it as well.
        Doc->SetCalcMessages(&Container);
        Doc->SetActive(true);
    }
    ~TFixture() {
        // Runs before the members are destroyed: the document is deactivated and let go of the
        // container while both still exist. After this body Doc goes first, as it is the last
        // member.
        Doc->SetActive(false);
        Doc->SetCalcMessages(nullptr);
    }
    TMCMCvMixPhase* M() const { return Doc->MCMCvMixPhase(); }
    // Looks an item up by name in the main calculation module and records a failure when there is
    // none. EXPECT is used because ASSERT cannot leave a function that returns a value; the null
    // pointer is then handed on, so a wrong name shows its text in the log just before the caller
    // uses the pointer.
    TCalcItem* Item(const QString& Name) const {
        TCalcItem* item = M()->CalcItemByName(Name);
        EXPECT_NE(item, nullptr) << Name.toStdString();
        return item;
    }
    TCalcItem* Item(const char* Name) const { return Item(QLatin1String(Name)); }
    // Null for an unknown name and also for an item that is no TCalcParameter, such as a switch.
    // Item reports the first case, but the second passes without a message here, so use it for
    // numeric items.
    TCalcParameter* P(const char* Name) const { return qobject_cast<TCalcParameter*>(Item(Name)); }
    TDlgScope Dialogs;
    TCalcMessageContainer Container;
    std::unique_ptr<TSCMCVMixPhase> Doc;
};

// Lists as in a data sheet: names apart by blanks, "A>B" where the item A
// of the sending side and B of the receiving side differ, "+" after an entry
// that repeats for the points 2, 3 and X with the suffix on both sides.
QStringList Sheet(const char* Text) {
    // Turns a sheet into link entries of the form "sender|receiver". "DN" gives "DN|DN". "Qv>QvV+"
    // gives four entries: "Qv|QvV", "QvAp2|QvVAp2", "QvAp3|QvVAp3" and "QvApX|QvVApX".
    QStringList result;
    // Empty parts are skipped because the sheets are joined from several literals with blanks at
    // their ends. The loop takes each word by value, since the plus sign is cut off the copy
    // below.
    for (QString w : QString::fromLatin1(Text).split(u' ', Qt::SkipEmptyParts)) {
        const bool perPoint = w.endsWith(u'+');
        // The plus sign must go before the names are taken apart. Left in place it would end up in
        // the receiver's name, and the point suffix would follow it.
        if (perPoint) w.chop(1);
        const qsizetype arrow = w.indexOf(u'>');
        // Without an arrow both sides carry the same name. With one, left(arrow) is the text
        // before it and mid(arrow + 1) the text after it, so the arrow itself is in neither.
        const QString a = arrow < 0 ? w : w.left(arrow);
        const QString b = arrow < 0 ? w : w.mid(arrow + 1);
        result << a + u'|' + b;
        if (perPoint)
            for (const char* s : {"Ap2", "Ap3", "ApX"})
                result << a + QLatin1String(s) + u'|' + b + QLatin1String(s);
    }
    return result;
}

// Makes two lists comparable without regard to letter case or order. Duplicates stay, so an entry
// that is linked twice still makes the lists differ. The parameter is taken by value and the
// caller's list is left as it was.
QStringList Lower(QStringList List) {
    for (QString& s : List)
        s = s.toLower();
    // Sorted after the change to lower case: sorted before, entries that differ in case could
    // stand in different places in the two lists and the comparison would fail.
    List.sort();
    return List;
}

// Brings a link's own entries into the same form as a sheet, so that both sides of a comparison
// have gone through the same conversion.
QStringList Lower(const TConnections* List) {
    return Lower(List->ConnectionList());
}

// Written as macros because adjacent string literals are joined at compile time: a case can append
// names to a list, as the vapour link does with GAS_IN_PUMPS. A continued line must end with a
// blank inside its literal, otherwise its last name runs into the first one of the next line. The
// #undef lines at the end of the file keep the names out of sources compiled in the same unit.
#define LIQUID_IN                                                                                  \
    "WhatToCalculate ChangePhase Alin AllValves Alpha ApplicationOf ARes Blin CharacteristicType " \
    "CheckP1 NoPNFilter CM Concentration LiqMixture GasMixture Condition Control dLaCo dLaIso "    \
    "dLLiq0500 dLLiq1000 dLLiq2000 dLLiq4000 DN DN1 DNRes DNV DNV1 PNV dRes dt EnterDi EnterDi1 "  \
    "EnterXorH EnterDhOrN0 ExpansionClass ExtFluids f1 f2 fd_75 Fd_75c fdfunc "                    \
    "FilterValveDatabase "                                                                         \
    "FixedResistor RecalculateResistor NonGUI n0 fl2_75 fl2func kc_75 kcfunc fl2Res "              \
    "HeaterDisturbance HumidityType InjectionValve InwardFlow InwardFlowRes UsekvLimit kvLimit "   \
    "LevelDisturbance LineSize LineValveSize ManualDN ListDN ListPN ListDN1 LoopGainRatio "        \
    "OptGain "                                                                                     \
    "LowNoise LowNoiseDesign Manufacturer MaSug Material MaterialClass MaxU1 MaxU2 Measurement "   \
    "MessageIfChangePhase NBores NKnown NoiseNormLiquid NRes OnlyFittingValves Optimization P1+ "  \
    "xConc+ p2ordp p2+ dpin+ p2Res+ p2Star+ Phi0 PhiRel+ PipeClass PN PN1 PressureControl "        \
    "PulpeType DissolvedGas QmL>Qm+ RecommendChar ResistorType RhoM Seat SetPoint "                \
    "StandardConditions TN0 PN0 SteamConverter Stroke Strut SuggestedDN T1+ Use2ndOp Use3rdOp "    \
    "UseExtFluid UseLNCorrection UseResistors UseSmoothCurves UseXthOp ValveCanBeModified "        \
    "ValveFromFQ4Database ValveFromDatabase ValveType GlobeType RotaryType ButterflyType "         \
    "AxialType BallValveType ValveTypeRes ViscosityNorm ViscosityType VManufacturer VSeries "      \
    "xFG1+ "                                                                                       \
    "xPulp"
// Serves two links, the gas link as it stands and the vapour link without its FluidnameV entry. On
// the left are the two-phase document's items, on the right those of the hidden vapour document:
// "QmV>Qm+" hands the vapour flow of each of the four points to the hidden document as its whole
// flow.
#define GAS_IN                                                                                     \
    "WhatToCalculate ChangePhase Alin AllValves Alpha ApplicationOf ARes Blin CheckP1 NoPNFilter " \
    "CM ConcentrationV>Concentration GasMixtureV>GasMixture Condition Control dLaCo dLaIso "       \
    "dLGas0500 dLGas1000 dLGas2000 dLGas4000 DN DN1 DNRes DNV DNV1 PNV dRes dt EnterDi EnterDi1 "  \
    "EnterXorH EnterDhOrN0 ExpansionClass ExtFluids g1 g2 fd_75 Fd_75c fdfunc "                    \
    "FilterValveDatabase "                                                                         \
    "FixedResistor RecalculateResistor NonGUI n0 fl2_75 fl2func kc_75 kcfunc fl2Res "              \
    "HeaterDisturbance HumidityType InjectionValve UsekvLimit kvLimit LevelDisturbance LineSize "  \
    "LineValveSize ManualDN ListDN ListPN ListDN1 LoopGainRatio OptGain LowNoise LowNoiseDesign "  \
    "Manufacturer MaSug Material MaterialClass Measurement MessageIfChangePhase NBores NKnown "    \
    "NoiseNormGas NRes OnlyFittingValves Optimization P1+ p2ordp p2+ dpin+ p2Res+ p2Star+ Phi0 "   \
    "PhiRel+ PipeClass PN PN1 PressureControl PulpeType QmV>Qm+ RecommendChar ResistorType RhoM "  \
    "Seat SetPoint StandardConditions TN0 PN0 SteamConverter Stroke Strut SuggestedDN T1+ "        \
    "Use2ndOp Use3rdOp UseLNCorrection UseResistors UseSmoothCurves UseXthOp ValveCanBeModified "  \
    "ValveFromFQ4Database ValveFromDatabase ValveType GlobeType RotaryType ButterflyType "         \
    "AxialType BallValveType ValveTypeRes ViscosityNorm ViscosityTypeV>ViscosityType "             \
    "VManufacturer "                                                                               \
    "VSeries xFG1+ xPulp PhaseV>Phase GasMediumV>GasMedium UseMaCorrection FluidnameV>Fluidname "  \
    "RhoNRiMV>RhoNRiM"
// Expected entries of the data pump into the vapour document, compared apart from the connections
// above. 18 names stand for themselves and 6 carry a plus sign, which gives 18 + 6 * 4 = 42
// entries, the count the gas case expects.
#define GAS_IN_PUMPS                                                                               \
    "CharacteristicType DaP DaP1 DiP DiP1 dh InwardFlow InwardFlowRes kvs tp tp1 UseExtFluid "     \
    "xt_75 xtfunc xtRes zy_75 zyfunc zyRes fd+ fl2+ kc+ zy+ fk+ xt+"
// The way back, so the hidden vapour document's item stands on the left and the two-phase
// document's on the right. 16 plain names and 13 with a plus sign give 16 + 13 * 4 = 68 entries.
// "T2>T2VP+" yields "T2Ap2|T2VPAp2" for point 2: the point suffix follows the whole receiving
// name.
#define GAS_OUT                                                                                    \
    "SubstanceType>SubstanceTypeV Kv>KvV+ LpAa>LpAaV+ PVer>PVerV+ Qv>QvV+ T2>T2VP+ "               \
    "Kappa1>Kappa1V+ M>MV My>MyV Omega>OmegaV Pc>PcV Pv1>Pv1V RhoC>RhoCV RhoN>RhoNV Ri>RiV "       \
    "Sg>SgV Tc>TcV Ts>TsV Tt>TtV Tv1>Tv1V Z1>Z1V+ Zc>ZcV Zn>ZnV Rho1>Rho1V+ rho2>rho2Star+ "       \
    "cf2>cf2Star+ Eta1>Eta1V+ ny1>ny1V+ CalculatedPhase>CalculatedPhaseV+"

} // namespace

// ---- identity, hidden documents and published items ----------------------------------------

TEST(SCMCVMixPhase, ATwoPhaseDocumentHasItsIdentityAndTwoHiddenPhaseDocuments) {
    TFixture f;
    // The identity texts are written out as literals, so that a change of one of them in the
    // document shows up here. The file tests below also save and open under the extension FVM.
    EXPECT_EQ(f.Doc->GetModuleId(), u"ControlsValvesTwoPhase");
    EXPECT_EQ(f.Doc->FileExtension(), u"FVM");
    EXPECT_EQ(f.Doc->Fq4FileName(), u"FLUVONRV");
    EXPECT_EQ(f.Doc->HelpFileName(), u"ControlValveTwoPhase.CHM");
    EXPECT_EQ(f.Doc->GetIterationLimit(), 200);
    // Tells the document apart from its two hidden ones, which answer true in the loop below. The
    // iteration limits differ as well: 200 for the document and 400 for each hidden one.
    EXPECT_FALSE(f.Doc->GetIsPhaseMCM());
    const struct {
        TSCM3ControlValves* Part;
        const char* Name;
    } parts[] = {{f.Doc->SCMLiquid(), "FSCMLiquid"}, {f.Doc->SCMVapour(), "FSCMVapour"}};
    // Both hidden documents have to meet the same conditions. The parent check also settles
    // ownership: a QObject deletes its children, so the hidden documents live exactly as long as
    // the document and must not be deleted by anyone else.
    for (const auto& p : parts) {
        // ASSERT, since the lines after it use the pointer; the name in the message tells which of
        // the two documents is missing.
        ASSERT_NE(p.Part, nullptr) << p.Name;
        EXPECT_EQ(p.Part->objectName(), QLatin1String(p.Name));
        EXPECT_EQ(p.Part->parent(), f.Doc.get());
        EXPECT_EQ(p.Part->GetIterationLimit(), 400);
        EXPECT_TRUE(p.Part->GetIsPhaseMCM());
    }
    EXPECT_EQ(f.Doc->SCMLiquid()->MCMControlValves1()->Phase()->GetSwitchStatus(), phLiquid);
    // The vapour document takes the phase of the gas part.
    EXPECT_EQ(f.M()->PhaseV()->GetSwitchStatus(), phGas);
    EXPECT_EQ(f.Doc->SCMVapour()->MCMControlValves1()->Phase()->GetSwitchStatus(), phGas);
    // The correction steps are numbered 1 to 4 for the points 1, 2, 3 and X, the numbering that
    // the suffix tables further down use too.
    for (int op = 1; op <= 4; ++op) {
        ASSERT_NE(f.Doc->CMMixedPhaseCorr(op), nullptr);
        EXPECT_EQ(f.Doc->CMMixedPhaseCorr(op)->parent(), f.Doc.get());
    }
}

// The control-valve document's own published names in their order, the
// document flag first; xPulp redeclares the medium base's property at the
// base's place.
#define CONTROL_VALVE_PUBLISHED                                                                    \
    "UseStoredValveData "                                                                          \
    "CalculatedPhaseAp2 T1Ap2 t2Ap2 dtAp2 dsAp2 P1Ap2 Eta1Ap2 Pv1Ap2 pv2Ap2 Pl1Ap2 Rho1Ap2 "       \
    "Kappa1Ap2 Z1Ap2 Z2Ap2 Tv1Ap2 Ny1Ap2 CfAp2 PhiRelAp2 PvW1Ap2 xMv1Ap2 xVv1Ap2 xConcAp2 "        \
    "CalculatedPhaseAp3 T1Ap3 t2Ap3 dtAp3 dsAp3 P1Ap3 Eta1Ap3 Pv1Ap3 pv2Ap3 pl1Ap3 Rho1Ap3 "       \
    "Kappa1Ap3 Z1Ap3 Z2Ap3 Tv1Ap3 Ny1Ap3 CfAp3 PhiRelAp3 PvW1Ap3 xMv1Ap3 xVv1Ap3 xConcAp3 "        \
    "CalculatedPhaseApX T1ApX t2ApX dtApX dsApX P1ApX Eta1ApX Pv1ApX pv2ApX pl1ApX Rho1ApX "       \
    "Kappa1ApX Z1ApX Z2ApX Tv1ApX Ny1ApX CfApX PhiRelApX PvW1ApX xMv1ApX xVv1ApX xConcApX "        \
    "WhatToCalculate ValveFromDatabase ValveCanBeModified FilterValveDatabase "                    \
    "ValveFromFQ4Database VManufacturer VSeries OnlyFittingValves AllValves ValveType "            \
    "GlobeClass ValveClass HardClass GlobeType RotaryType ButterflyType AxialType BallValveType "  \
    "NoiseNormLiquid NoiseNormGas CharacteristicType FlowState Flashing BadPressureCurves "        \
    "FlowType EnterXorH InwardFlow ViscosityNorm PrintTable SteamConverter InjectionValve "        \
    "T2orDtv P2OrDp KvnorAn WIApplication WIType EnterDhOrN0 Bellows NoOfEnteredOps "              \
    "NoOfValidOps Use3rdOp Use2ndOp UseXthOp SuggestedDN ListDN ListDNBody ListPN ListDN1 "        \
    "LowNoiseDesign LowNoise AntiCav UseMaCorrection UseLNCorrection UseResistors "                \
    "SafetyRelevant UseReliability UseSmoothCurves HasSigmaData Origin fl2func Kcfunc zyfunc "     \
    "xtfunc fdfunc MechDamage MechDamageAp2 MechDamageAp3 MechDamageApX EnterDi1 DN1 PN1 n0 "      \
    "fl2_75 Kc_75 zy_75 dH xt_75 fd_75 fd_75c ActuatorType Shaft SeatSupport Cn An FL2n nSt Lch "  \
    "df ModelCode OpCaption OpCaptionAp2 OpCaptionAp3 uMaxNoCav uMaxCav uMaxPartCav "              \
    "uMaxFlashing pmaxValve tminValve tmaxValve DNV DNV1 DNVBody PNV Seat MinDN MinDN1 Relii "     \
    "ReliiAp2 ReliiAp3 ReliiApx Strut SndDN Stroke kvs StraightUpstream NoDownstreamPipe "         \
    "BalancedTrim LeakageCheck Abrasive Corrosive UsekvLimit KvLimOrHLim kvLimit hLimit cvr pr "   \
    "dr rw Stp Aeta AEtaL aPSE bSSE kv p2 t2 dt ds xPulp fPulp fPulpAp2 fPulpAp3 fPulpApX "        \
    "SigmaP SigmaPAp2 SigmaPAp3 SigmaPApX SigmaId SigmaIdAp2 SigmaIdAp3 SigmaIdApX SigmaI "        \
    "SigmaIAp2 SigmaIAp3 SigmaIApX SigmaMr SigmaMrAp2 SigmaMrAp3 SigmaMrApX SigmaV SigmaVAp2 "     \
    "SigmaVAp3 SigmaVApX SigmaCh SigmaChAp2 SigmaChAp3 SigmaChApX Sigma SigmaAp2 SigmaAp3 "        \
    "SigmaApX f1 f2 g1 g2 dLGas0500 dLGas1000 dLGas2000 dLGas4000 dLLiq0500 dLLiq1000 dLLiq2000 "  \
    "dLLiq4000 rho2 cf2 pv2 rho2Star cf2Star kappa2Star rho2r t2r t2v rho2v h2 dhv2 xFG "          \
    "Compressible Z2 tv2 xmv2 CpL2 PhiRel2 dLaCo dLaIso dLaCoRes Phi0 aMin tDesign t2Design "      \
    "tMinDesign pDesign p2Design DaP1 tp1 DiP1 dp dpc dpin dpXc dpLimit x xc fl2 Kc zy xt fk "     \
    "KcStar FlStar fd h fp fr Re flp2 KvRed KvNC QmNC P1NC P2NC kvsSuggMax KvsSuggOpt hSuggOpt "   \
    "kvsSuggMin kvkvs u u2 u2v u2r uDiP1 uDiP2 MaxU1 MaxU2 MaxU1Ap1 MaxU2Ap1 MaxU1Ap2 MaxU2Ap2 "   \
    "MaxU1Ap3 MaxU2Ap3 MaxU1ApX MaxU2ApX MaxUMD1 MaxUMD2 PVer PVertot La1 la2 MaDN MaDNsound "     \
    "LpAa LaTot DLaMa DLaLN dLaRed dLaPulp dLaRes DNSug10 DNSug07 DNSug03 DNSug100 frISA fpISA "   \
    "etaL MaVC Lwi Lpi tvc pvc Wm Rr LpAe0m Regime cfc LwAa dLaCF Lwi0500 Lwi1000 Lwi2000 "        \
    "Lwi4000 Lwi8000 Rr0500 Rr1000 Rr2000 Rr4000 Rr8000 LwAa0500 LwAa1000 LwAa2000 LwAa4000 "      \
    "LwAa8000 LpAa0500 LpAa1000 LpAa2000 LpAa4000 LpAa8000 EN13480NameRes EN13480NoRes "           \
    "PNClassRes tMatMaxRes tMatMinRes pMaxPNRes pMaxPNResAp2 pMaxPNResAp3 pMaxPNResApX "           \
    "pMaxPNAp2 pMaxPNAp3 pMaxPNApX EN13480Name2 EN13480No2 Rp022 StMax2 Rp102 EM2 ResistorType "   \
    "FixedResistor ApproximateResistor ResistorCalcKind NonGUI FlowStateRes FlowStateResAp2 "      \
    "FlowStateResAp3 FlowStateResApX RegimeRes InwardFlowRes ValveTypeRes NKnown AddNoise MaSug "  \
    "NRes dRes dpl p2Res p2Star t2Star fl2Res zyRes xtRes xRes LARes LpiRes kvRes KvTot NBores "   \
    "ARes eRes eMinRes DNRes DNcalc DNResMa DNResSel lpi0500Res lpi1000Res lpi2000Res "            \
    "lpi4000Res lpi8000Res Rr0500Res Rr1000Res Rr2000Res Rr4000Res Rr8000Res LpAa0500Res "         \
    "LpAa1000Res LpAa2000Res LpAa4000Res LpAa8000Res kvAp2 p2Ap2 dpAp2 dpcAp2 dpinAp2 dpXcAp2 "    \
    "dpLimitAp2 xAp2 xcAp2 FlowStateAp2 FlowTypeAp2 RegimeAp2 fl2Ap2 KcAp2 zyAp2 xtAp2 fkAp2 "     \
    "KcStarAp2 FlStarAp2 fdAp2 hAp2 kvkvsAp2 fpAp2 frAp2 ReAp2 flp2Ap2 KvRedAp2 rho2Ap2 cf2Ap2 "   \
    "rho2StarAp2 cf2StarAp2 kappa2StarAp2 rho2rAp2 t2rAp2 t2vAp2 rho2vAp2 h1Ap2 s1Ap2 h2Ap2 "      \
    "dhv2Ap2 xFGAp2 tv2Ap2 xmv2Ap2 CpL2Ap2 PhiRel2Ap2 LpAaAp2 tvcAp2 pvcAp2 kvTotAp2 LaTotAp2 "    \
    "uAp2 u2Ap2 u2vAp2 u2rAp2 uDiP1Ap2 uDiP2Ap2 cfcAp2 PVerAp2 PVertotAp2 MaDNAp2 MaxUMD1Ap2 "     \
    "MaxUMD2Ap2 p2ResAp2 p2StarAp2 t2StarAp2 LAResAp2 LpiResAp2 kvAp3 p2Ap3 dpAp3 dpcAp3 "         \
    "dpinAp3 dpXcAp3 dpLimitAp3 xAp3 xcAp3 FlowStateAp3 FlowTypeAp3 RegimeAp3 fl2Ap3 KcAp3 "       \
    "zyAp3 xtAp3 fkAp3 KcStarAp3 FlStarAp3 fdAp3 hAp3 kvkvsAp3 fpAp3 frAp3 ReAp3 flp2Ap3 "         \
    "KvRedAp3 rho2Ap3 cf2Ap3 rho2StarAp3 cf2StarAp3 kappa2StarAp3 rho2rAp3 t2rAp3 t2vAp3 "         \
    "rho2vAp3 h1Ap3 s1Ap3 h2Ap3 dhv2Ap3 xFGAp3 tv2Ap3 xmv2Ap3 CpL2Ap3 PhiRel2Ap3 LpAaAp3 tvcAp3 "  \
    "pvcAp3 kvTotAp3 LaTotAp3 uAp3 u2Ap3 u2vAp3 u2rAp3 uDiP1Ap3 uDiP2Ap3 cfcAp3 PVerAp3 "          \
    "PVertotAp3 MaDNAp3 MaxUMD1Ap3 MaxUMD2Ap3 p2ResAp3 p2StarAp3 t2StarAp3 LAResAp3 LpiResAp3 "    \
    "kvApX p2ApX dpApX dpcApX dpinApX dpXcApX dpLimitApX xApX xcApX FlowStateApX FlowTypeApX "     \
    "RegimeApX fl2ApX KcApX zyApX xtApX fkApX KcStarApX FlStarApX fdApX hApX kvkvsApX fpApX "      \
    "frApX ReApX flp2ApX KvRedApX rho2ApX cf2ApX h1ApX s1ApX h2ApX dhv2ApX xFGApX rho2StarApX "    \
    "cf2StarApX kappa2StarApX rho2rApX t2rApX t2vApX rho2vApX tv2ApX xmv2ApX CpL2ApX PhiRel2ApX "  \
    "LpAaApX tvcApX pvcApX kvTotApX LaTotApX uApX u2ApX u2vApX u2rApX uDiP1ApX uDiP2ApX cfcApX "   \
    "PVerApX PVertotApX MaDNApX MaxUMD1ApX MaxUMD2ApX p2ResApX p2StarApX t2StarApX LAResApX "      \
    "LpiResApX t1Max t2max p1Max p2Max DQDH ddpdh dp2dh dp1dh dq2dh QQ100 VdynX vDyn hTP Ci "      \
    "RiChar CiRFR CiRLC ax qmax Qmin LoopGainRatio OptGain RecommendedCharacteristic "             \
    "RecommendChar Control ControlRange CiBase SetPoint Measurement LevelDisturbance "             \
    "PressureControl ApplicationOf HeaterDisturbance LineSize LineValveSize ManualDN "             \
    "Optimization NoiseAnalysis pwi twi dpowi qmwi pvwi tvwi pwiAp2 twiAp2 qmwiAp2 pvwiAp2 "       \
    "tvwiAp2 pwiAp3 twiAp3 qmwiAp3 pvwiAp3 tvwiAp3 pwiApX twiApX qmwiApX pvwiApX tvwiApX xFG1 "    \
    "xFG1Ap2 xFG1Ap3 xFG1ApX xFG2L xFG2LAp2 xFG2LAp3 xFG2LApX ValvedpMax ValveXMax ValveXmin dk "
// What the module bases publish: the medium, the material and pipe, and the
// flow items of the four points.
#define MEDIUM_PUBLISHED                                                                           \
    "ChangePhase CanHandlePulp MessageIfChangePhase Fluidname ExtFluids Phase GasMedium "          \
    "LiqMedium PulpeType DissolvedGas DisplayPhase CalculatedPhase SubstanceType Concentration "   \
    "GasMixture LiqMixture UseExtFluid HumidityType RhoNRiM StandardConditions ViscosityType "     \
    "IsSolution T1 P1 TN0 PN0 SaturatedPhase Eta1 Pv1 Pl1 Rho1 RhoV rhoVp RhoL Kappa1 Hn Hg "      \
    "Lambda1 Sigma1 Ef H1 Dhv dHvT dHvp S1 Cp1 Cv1 XSpec XPulp FnTr FnF FF Z1 Tv1 Tl1 Ny1 Cf "     \
    "CStar tStar pStar cfStar rhoStar M RhoN RhoNL Ri Sg Tt Ts Tc Pc Zc Omega My RhoC Zn PhiRel "  \
    "PvW1 xMv1 xVv1 xConc Description Manufacturer Formula CASNo "
// Compared in this order with the class's own properties, and without any change of letter case. A
// property that is added to the base, moved or spelled differently has to be changed here too,
// unlike in the link sheets, where order and case are ignored.
#define MATERIAL_PIPE_PUBLISHED                                                                    \
    "NormInput EN13480Name EN13480No Material ExpansionClass MaterialClass Condition hz Alpha "    \
    "Alin Blin CM K EM RhoM RM Rp02 Rp10 SrTt Rp02_20 Rp10_20 Rm_20 SrTt_20 LambdaM CPM A SChar "  \
    "tMatMin tMatMax pMaxPN EnterDi PipeClass PNValue PNClass DN PN CheckP1 NoPNFilter DaP DiP "   \
    "tP "
// One group of flow items for each point: the first four names, two of them choices, belong to
// point 1 or to the document as a whole, and the groups with Ap2, Ap3 and ApX repeat Qm, Qv, Qn,
// QnTr and QnF.
#define FLOW_PUBLISHED                                                                             \
    "QmOrQv QmOrQvMoist Qm Qv Qn QnTr QnF QmAp2 QvAp2 QnAp2 QnTrAp2 QnFAp2 QmAp3 QvAp3 QnAp3 "     \
    "QnTrAp3 QnFAp3 QmApX QvApX QnApX QnTrApX QnFApX "

// The document publishes every item of the control-valve document, the 98
// that the two-phase calculation does not use among them, and the
// two-phase items: a copy, an undo step and a file carry them all.
TEST(SCMCVMixPhase, ItPublishesTheControlValveItemsPlusTheTwoPhaseOnes) {
    // This test builds its documents without TFixture, as it compares two bare ones and calculates
    // nothing; the dialog answers are therefore set up here.
    TDlgScope dialogs;
    // The single-phase document is the yardstick: its properties are read at run time and checked
    // against the written list, and the two-phase document is then measured against both.
    TSCM3ControlValves single;
    TSCMCVMixPhase doc;
    const QStringList unused =
        QString::fromLatin1(
            "dtAp2 dsAp2 xMv1Ap2 xVv1Ap2 dtAp3 dsAp3 xMv1Ap3 xVv1Ap3 dtApX dsApX xMv1ApX xVv1ApX "
            "SafetyRelevant UseReliability DNVBody ds t2v tv2 xmv2 CpL2 KvsSuggOpt hSuggOpt "
            "MaxU1Ap1 "
            "MaxU2Ap1 MaxU1Ap2 MaxU2Ap2 MaxU1Ap3 MaxU2Ap3 MaxU1ApX MaxU2ApX PVertot MaDNsound pvc "
            "EN13480Name2 EN13480No2 Rp022 StMax2 Rp102 EM2 ResistorCalcKind FlowStateResAp2 "
            "FlowStateResAp3 FlowStateResApX RegimeRes AddNoise LpiRes kvRes KvTot eRes eMinRes "
            "DNcalc "
            "DNResSel lpi0500Res lpi1000Res lpi2000Res lpi4000Res lpi8000Res Rr0500Res Rr1000Res "
            "Rr2000Res Rr4000Res Rr8000Res LpAa0500Res LpAa1000Res LpAa2000Res LpAa4000Res "
            "LpAa8000Res "
            "RegimeAp2 t2vAp2 tv2Ap2 xmv2Ap2 CpL2Ap2 pvcAp2 kvTotAp2 PVertotAp2 LpiResAp2 "
            "RegimeAp3 "
            "t2vAp3 tv2Ap3 xmv2Ap3 CpL2Ap3 pvcAp3 kvTotAp3 PVertotAp3 LpiResAp3 RegimeApX t2vApX "
            "tv2ApX "
            "xmv2ApX CpL2ApX pvcApX kvTotApX PVertotApX LpiResApX t2max RiChar ControlRange CiBase")
            .split(u' ');
    // Guards the list itself: a name lost or run together with its neighbour while editing the
    // literals would otherwise shorten the check without a sign.
    ASSERT_EQ(unused.size(), 98);
    // Built from three groups: 26 stems at four points make 104 names, 4 stems at the points 2, 3
    // and X make 12, and 55 names stand alone, 171 together.
    QStringList twoPhase;
    for (const char* stem :
         {"Qmlin", "QmVin",           "QmL",   "QmV",   "QvL",  "QvV",  "KvL",   "KvV",
          "LpAaL", "LpAaV",           "PVerL", "PVerV", "T2LP", "T2VP", "rho1L", "eta1L",
          "rho2L", "rho2Lv",          "cf2L",  "xv1",   "fmss", "MpSS", "Fss",   "MaSS",
          "Z1V",   "CalculatedPhaseV"})
        for (const char* suffix : {"", "Ap2", "Ap3", "ApX"})
            twoPhase << QLatin1String(stem) + QLatin1String(suffix);
    // These four have no entry for point 1 here because their point 1 names are spelled with a
    // capital, as Rho1V and Kappa1V, and are part of the single names below. Property names are
    // compared with their case, so the two spellings must not be mixed.
    for (const char* stem : {"rho1V", "eta1V", "ny1V", "kappa1V"})
        for (const char* suffix : {"Ap2", "Ap3", "ApX"})
            twoPhase << QLatin1String(stem) + QLatin1String(suffix);
    twoPhase
        << QString::fromLatin1(
               "XorQM ChangePhaseV UseExtFluidV MessageIfChangePhaseV FluidnameV ExtFluidsV "
               "ConcentrationV GasMixtureV PhaseV GasMediumV PulpeTypeV HumidityTypeV "
               "RhoNRiMV StandardConditionsV ViscosityTypeV DisplayPhaseV SubstanceTypeV "
               "SaturatedPhaseV Eta1V Ny1V Pv1V Tv1V Rho1V V1V Kappa1V LambdaV H1V Dhv1V SV "
               "CpV CvV Cf1V MV RhoNV RiV SgV TtV TsV TcV PcV ZcV OmegaV MyV RhoCV ZnV "
               "PhiRelV XSpecV XPulpV FnTrV FnFV FFV PvW1V DescriptionV ManufacturerV FormulaV")
               .split(u' ');
    // 104 + 12 + 55 names. A new two-phase item changes this number as well as the sum 724 - 1 +
    // 171 further down.
    ASSERT_EQ(twoPhase.size(), 171);

    // Collects the property names of an object from index 0 on, which includes those inherited
    // from its bases down to QObject. The list for one class alone comes from the lambda levels
    // below.
    const auto names = [](const QObject& Object) {
        QStringList list;
        const QMetaObject* meta = Object.metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i)
            list << QLatin1String(meta->property(i).name());
        return list;
    };
    const QStringList own = names(doc);
    const QStringList base = names(single);
    // Besides being published in both documents, each name must lead to the same item whether it
    // is asked of the document or of its main module. Two items under one name would let a user
    // edit one while the calculation reads the other.
    for (const QString& name : unused) {
        EXPECT_TRUE(base.contains(name)) << name.toStdString();
        EXPECT_TRUE(own.contains(name)) << name.toStdString();
        EXPECT_EQ(doc.CalcItemByName(name), doc.MCMCvMixPhase()->CalcItemByName(name))
            << name.toStdString();
    }
    for (const QString& name : twoPhase) {
        EXPECT_TRUE(own.contains(name)) << name.toStdString();
        // Each reads the main module's item of its name.
        EXPECT_EQ(doc.CalcItemByName(name), doc.MCMCvMixPhase()->CalcItemByName(name))
            << name.toStdString();
    }
    EXPECT_TRUE(own.contains(QStringLiteral("UseStoredValveData")));
    // Together with the checks by name this rules out extras: the two-phase document may have 171
    // properties more than the single-phase one and no further ones, inherited ones counted on
    // both sides.
    EXPECT_EQ(own.size(), base.size() + twoPhase.size());

    // The full lists, name for name.
    const auto split = [](const char* Text) {
        // Skips empty parts, because the published lists end their literals with a blank, the last
        // one included, and a plain split would add an empty name.
        return QString::fromLatin1(Text).split(u' ', Qt::SkipEmptyParts);
    };
    QStringList singleList = split(CONTROL_VALVE_PUBLISHED);
    ASSERT_EQ(singleList.size(), 724);
    // 724 names are written, but xPulp is not among the class's own properties, so 723 remain to
    // be compared with the first level.
    singleList.removeOne(QStringLiteral("xPulp"));
    // Each class's own names, from the document's class down to QObject.
    const auto levels = [](const QObject& Object) {
        // Walks from the object's class up to QObject and keeps a class name with its property
        // names for each step. A property's place in the hierarchy is thus checked too, not just
        // that it exists somewhere.
        std::vector<std::pair<QString, QStringList>> result;
        for (const QMetaObject* meta = Object.metaObject(); meta; meta = meta->superClass()) {
            // propertyOffset is the index of the first property a class declares itself; the loop
            // from there to propertyCount leaves the inherited ones out.
            QStringList list;
            for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
                list << QLatin1String(meta->property(i).name());
            result.emplace_back(QLatin1String(meta->className()), list);
        }
        return result;
    };
    const auto singleLevels = levels(single);
    const auto mixLevels = levels(doc);
    ASSERT_EQ(singleLevels.front().first, QStringLiteral("TSCM3ControlValves"));
    // The list is compared unsorted: for the single-phase document the order of declaration
    // counts.
    EXPECT_EQ(singleLevels.front().second, singleList);
    // For the two-phase document the expected list is put together from two sources that say
    // nothing about the order, so both sides are sorted and only the names themselves count. The
    // size is 723 + 171 = 894.
    QStringList expected = singleList;
    expected += twoPhase;
    expected.sort();
    ASSERT_EQ(mixLevels.front().first, QStringLiteral("TSCMCVMixPhase"));
    QStringList mixOwn = mixLevels.front().second;
    mixOwn.sort();
    EXPECT_EQ(mixOwn, expected);
    EXPECT_EQ(mixOwn.size(), 724 - 1 + 171);
    // Both stand on the same bases, whose lists are the medium's, the
    // material and pipe base's and the flow base's.
    ASSERT_EQ(mixLevels.size(), singleLevels.size());
    // Starts at 1 because level 0 holds the two documents' own classes, which differ. From there
    // on both must have the same class name and the same properties in the same order. The size
    // check before keeps the index inside both lists.
    for (std::size_t k = 1; k < mixLevels.size(); ++k)
        EXPECT_EQ(mixLevels[k], singleLevels[k]) << mixLevels[k].first.toStdString();
    const std::pair<const char*, const char*> bases[] = {
        {"TCustomSCMSubstances", MEDIUM_PUBLISHED},
        {"TCustomSCMSubstancesMaterialPipe", MATERIAL_PIPE_PUBLISHED},
        {"TCustomSCM3SubstancesMaterialPipe3Flow", FLOW_PUBLISHED}};
    // The bases are looked up by class name, so another class put between them does not disturb
    // the check. The ASSERT must come before level is used, as a missing class gives the end
    // iterator.
    for (const auto& [cls, list] : bases) {
        const auto level = std::find_if(mixLevels.begin(), mixLevels.end(), [&](const auto& L) {
            return L.first == QLatin1String(cls);
        });
        ASSERT_NE(level, mixLevels.end()) << cls;
        EXPECT_EQ(level->second, split(list)) << cls;
    }
    // The main module keeps the gas part's humidity fraction to itself.
    EXPECT_NE(doc.MCMCvMixPhase()->CalcItemByName(u"XVolV"_qs), nullptr);
    // Some items belong to the module alone. XVolV exists there, as the line before shows, but the
    // document does not offer it as a property.
    EXPECT_FALSE(own.contains(QStringLiteral("XVolV")));
}

namespace {

// Inputs among the items of the control-valve document that the two-phase
// calculation does not use, which a user can set and the control-valve
// document keeps in a copy. (The others are results, are kept off by the
// two-phase calculation (UseReliability), are worked out again (xVv1 of the
// points 2, 3 and X) or are reset by a loaded document without resistor
// stages (ResistorCalcKind), in a control-valve document as well.)
const char* const cUnusedInputs[] = {"dtAp2",          "dsAp2",   "dtAp3",       "dsAp3",
                                     "dtApX",          "dsApX",   "xMv1Ap2",     "xMv1Ap3",
                                     "xMv1ApX",        "ds",      "DNVBody",     "SafetyRelevant",
                                     "AddNoise",       "ControlRange", "CiBase"};

// What a user sees of an item: its text, its switch position and how its
// value came about.
QString Look(const TCalcItem* Item) {
    // A missing item gives a text of its own instead of a crash, so a comparison of two documents
    // shows it as a difference whenever one of them has the item.
    if (!Item) return QStringLiteral("(none)");
    // The input state is part of the look: two items can show the same text while one was entered
    // and the other calculated, and a copy that mixes them up has to fail.
    QString look = Item->GetText() + u'|' + QString::number(int(Item->GetInputState()));
    // Switches add their position, check boxes add on or off; other kinds, such as numbers and
    // strings, are described by text and input state alone.
    if (const auto* multi = qobject_cast<const TCustomCalcMultiSwitch*>(Item))
        look += u'|' + QString::number(multi->GetSwitchStatus());
    else if (const auto* box = qobject_cast<const TCalcSwitch*>(Item))
        look += box->GetChecked() ? QStringLiteral("|on") : QStringLiteral("|off");
    return look;
}

std::vector<QString> Looks(const TSuperCalcModule& Doc) {
    // The looks come in the order of cUnusedInputs, whatever document is read, so two results can
    // be compared index by index. The name in front of each makes a failure readable. Taking a
    // TSuperCalcModule lets the same function read a clone.
    std::vector<QString> looks;
    for (const char* name : cUnusedInputs)
        looks.push_back(QLatin1String(name) + u'=' + Look(Doc.CalcItemByName(QLatin1String(name))));
    return looks;
}

// Another value than a new document's, as a user sets it.
void Change(TCalcItem* Item) {
    // The kind of the item decides how it is changed. An item of none of these kinds stays as it
    // is; the test that calls this compares each item with its earlier look and reports such a
    // case.
    if (auto* multi = qobject_cast<TCustomCalcMultiSwitch*>(Item)) {
        // Moves to the next position and wraps round at the end: with three positions, 2 becomes
        // (2 + 1) % 3 = 0. The max keeps the divisor at 1 or more when a switch has no positions.
        multi->SetSwitchStatus((multi->GetSwitchStatus() + 1) % std::max(1, multi->GetValueCount()));
    } else if (auto* box = qobject_cast<TCalcSwitch*>(Item)) {
        box->SetChecked(!box->GetChecked());
    } else if (auto* parameter = qobject_cast<TCalcParameter*>(Item)) {
        // The old value is read before the input state is set to isUser, so the new one is derived
        // from what the item held untouched.
        const Extended value = parameter->GetValue();
        parameter->SetInputState(isUser);
        // An available value other than zero grows by half, 4 becoming 6. Zero times 1.5 would
        // still be zero, and a value that is not available cannot be multiplied, so both cases
        // take 7.25 instead.
        parameter->SetValue(MathUtil::IsAvail(value) && value != 0 ? value * 1.5L : 7.25L);
    } else if (auto* text = qobject_cast<tCalcString*>(Item)) {
        text->SetText(QStringLiteral("Eigener Wert"));
    }
}

} // namespace

// A copy (as the characteristics window takes one) and an undo step give
// back what the user set in the items the two-phase calculation does not
// use, ControlRange and CiBase among them.
TEST(SCMCVMixPhase, ACopyAndAnUndoStepKeepTheItemsTheTwoPhaseCalculationDoesNotUse) {
    TFixture f;
    // The history has to be on and initialised before the first change, as the undo step at the
    // end needs a state to go back to.
    f.Doc->SetUseHistory(true);
    f.Doc->InitHistory();
    const std::vector<QString> fresh = Looks(*f.Doc);
    // All changes go into one bracket, so the document takes them together and the undo history is
    // not filled with a step for each item.
    f.Doc->BeginSetValues();
    for (const char* name : cUnusedInputs)
        Change(f.Item(name));
    f.Doc->EndSetValues();
    const std::vector<QString> set = Looks(*f.Doc);
    // Makes sure that each item really changed and kept its change through the calculation.
    // Without it, a copy that loses a value and falls back to the default would still compare
    // equal below.
    for (std::size_t i = 0; i < set.size(); ++i)
        EXPECT_NE(set[i], fresh[i]) << "unchanged: " << set[i].toStdString();

    TAncestorCalcModule* copy = nullptr;
    f.Doc->Clone(nullptr, copy, nullptr);
    // Clone hands the new document over through its reference parameter. The unique_ptr takes it
    // at once, so it is deleted even when the ASSERT after the cast leaves the test.
    std::unique_ptr<TAncestorCalcModule> owner(copy);
    auto* clone = qobject_cast<TSuperCalcModule*>(copy);
    ASSERT_NE(clone, nullptr);
    const std::vector<QString> copied = Looks(*clone);
    for (std::size_t i = 0; i < set.size(); ++i)
        EXPECT_EQ(copied[i], set[i]);

    // An undo step after another change gives them back as they were.
    f.M()->QmVin()->SetValue(150);
    ASSERT_TRUE(f.Doc->UnDo());
    const std::vector<QString> undone = Looks(*f.Doc);
    for (std::size_t i = 0; i < set.size(); ++i)
        EXPECT_EQ(undone[i], set[i]);
}

// The hidden documents carry their links under numbered names (the framework
// makes names unique in the whole document): the calculation switches the
// outlet-density links and those behind the resistors all the same.
TEST(SCMCVMixPhase, TheHiddenDocumentsSwitchTheirOutletLinks) {
    TFixture f;
    TSCM3ControlValves* liquid = f.Doc->SCMLiquid();
    // The links are fetched through the interface's getters and not by name, since the name is
    // what differs in a hidden document: the check below shows that it is not fCCRho2v.
    auto* owner = static_cast<IControlValveOwner*>(liquid);
    auto* rho2v = qobject_cast<TCalcConnector*>(owner->GetCalcConnectorRho2v());
    auto* rho2r = qobject_cast<TCalcConnector*>(owner->GetCalcConnectorRho2r());
    auto* p2Res = qobject_cast<TCalcConnector*>(owner->GetCalcConnectorP2Res(2));
    // The three casts are checked at once: a getter that gives nothing, or something other than a
    // TCalcConnector, ends the test before the links are used.
    ASSERT_TRUE(rho2v && rho2r && p2Res);
    EXPECT_NE(rho2v->objectName(), QStringLiteral("fCCRho2v")) << "a name of its own";
    // The liquid part with resistors of its own: a perforated plug, laid out.
    TCustomMCM3ControlValves* m = liquid->MCMControlValves1();
    ASSERT_NE(m, nullptr);
    // The three settings stand in one bracket so that the document does not calculate with a
    // half-set resistor. The read-only mark is taken off before the switch is set.
    liquid->BeginSetValues();
    m->UseResistors()->SetReadOnly(false);
    m->UseResistors()->SetChecked(true);
    m->ResistorType()->SetSwitchStatus(rtPerforatedPlug);
    liquid->EndSetValues();
    // With the perforated plug chosen, the rho2v link is off and the rho2r link on. The two change
    // places in the next step, so at both stages exactly one of them is enabled.
    EXPECT_FALSE(rho2v->GetEnabled());
    EXPECT_TRUE(rho2r->GetEnabled());
    liquid->BeginSetValues();
    // An unknown resistor type with the automatic design as the kind of calculation swaps the two
    // density links back. The resistors themselves stay on, which is why the p2Res link is still
    // enabled.
    m->ResistorType()->SetSwitchStatus(rtUnknown);
    m->ResistorCalcKind()->SetSwitchStatus(rkDesignAuto);
    liquid->EndSetValues();
    EXPECT_TRUE(rho2v->GetEnabled());
    EXPECT_FALSE(rho2r->GetEnabled());
    EXPECT_TRUE(p2Res->GetEnabled());
    liquid->BeginSetValues();
    // Switching the resistors off must reach the p2Res link without any change to the type or the
    // kind of calculation.
    m->UseResistors()->SetChecked(false);
    liquid->EndSetValues();
    EXPECT_FALSE(p2Res->GetEnabled());
}

// ---- links ------------------------------------------------------------------------------------

TEST(SCMCVMixPhase, TheLinksToTheHiddenDocumentsHoldTheirEntries) {
    TFixture f;
    // The sheets' links but the outlet-resistor switch, which steers nothing
    // in a two-phase document (it would switch the parts' resistors on).
    const auto withoutResistors = [](QStringList In) {
        // removeAll returns how many entries it took out. Expecting exactly one checks that the
        // sheet has the entry; if it were gone from the sheet, this step would do nothing and hide
        // it.
        EXPECT_EQ(In.removeAll(QStringLiteral("UseResistors|UseResistors")), 1);
        return In;
    };
    // A case holds one link with its four expected lists: connections and data pump in both
    // directions. Counts gives their sizes in the same order and is typed by hand, as a second
    // check on the sheets.
    const struct {
        const char* Name;
        TCalcConnector* Link;
        QStringList In, InPump, Out, OutPump;
        std::size_t Counts[4];
    } cases[] = {
        {"liquid",
         f.Doc->CalcConnectorLiquid(),
         withoutResistors(Sheet(LIQUID_IN)),
         Sheet("DaP DaP1 DiP DiP1 dh kvs tp tp1 xt_75 xtfunc xtRes zy_75 zyfunc zyRes fd+ fl2+ kc+ "
               "zy+ fk+ xt+ Fluidname RhoNRiM My Omega Pc RhoC M RhoN Ri Sg Tc Ts Tt Z1+"),
         Sheet("Cf+ cF2>cF2L Cf2Ap2>Cf2LAp2 Cf2Ap3>Cf2LAp3 Cf2ApX>Cf2LApX Dhv dhv2+ Formula H1 "
               "h1Ap2 h1Ap3 h1ApX s1Ap2 s1Ap3 s1ApX h2+ Pv1+ Pv2+ Tv1+ Kv>KvL+ LpAa>LpAaL+ "
               "PVer>PVerL+ Qv>QvL+ T2>T2LP+ FlowType+ Eta1+ ny1+ Rho1>Rho1L+ rho2>rho2L+ "
               "rho2Star>rho2Lv+ xFG>xFG2L+ fr+ Sigma+ SigmaP+ SigmaV+ SigmaI+ SigmaMR+ SigmaId+ "
               "SigmaCh+"),
         {},
         {165, 55, 117, 0}},
        {"gas",
         f.Doc->CalcConnectorGas(),
         withoutResistors(Sheet(GAS_IN)),
         Sheet(GAS_IN_PUMPS),
         Sheet(GAS_OUT),
         {},
         {158, 42, 68, 0}},
        {"vapour",
         f.Doc->CalcConnectorVapour(),
         [&] {
             // The vapour link gets the gas sheet without the fluid name, 158 - 1 = 157 entries.
             // The name moves to the data pump instead, which appends Fluidname and Pc to the 42
             // gas entries and so has 44.
             QStringList in = withoutResistors(Sheet(GAS_IN));
             in.removeAll(QStringLiteral("FluidnameV|Fluidname"));
             return in;
         }(),
         Sheet(GAS_IN_PUMPS " Fluidname Pc"),
         Sheet(GAS_OUT),
         Sheet("RhoNRiM M My Omega RhoC RhoN Ri Sg Tc Ts Tt Zc Zn Pv1+ Tv1+ Z1+ rho2>rho2lv+"),
         {157, 44, 68, 29}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NE(c.Link, nullptr);
        // The sizes are taken from the sheets, not from the links. A wrong number here points to a
        // mistake in the written list, while a failure in the four comparisons after it points to
        // the document or to a name.
        EXPECT_EQ(c.In.size(), qsizetype(c.Counts[0]));
        EXPECT_EQ(c.InPump.size(), qsizetype(c.Counts[1]));
        EXPECT_EQ(c.Out.size(), qsizetype(c.Counts[2]));
        EXPECT_EQ(c.OutPump.size(), qsizetype(c.Counts[3]));
        EXPECT_EQ(Lower(c.Link->InConnections()), Lower(c.In));
        EXPECT_EQ(Lower(c.Link->InDataPump()), Lower(c.InPump));
        EXPECT_EQ(Lower(c.Link->OutConnections()), Lower(c.Out));
        EXPECT_EQ(Lower(c.Link->OutDataPump()), Lower(c.OutPump));
    }
    // A second substance feeds the vapour document until Phase says otherwise.
    EXPECT_TRUE(f.Doc->CalcConnectorLiquid()->GetEnabled());
    // The gas and the vapour link both feed the hidden vapour document, so one of them is on while
    // the other is off. The test of the vapour from the liquid's own substance checks that Phase
    // changes them over.
    EXPECT_TRUE(f.Doc->CalcConnectorGas()->GetEnabled());
    EXPECT_FALSE(f.Doc->CalcConnectorVapour()->GetEnabled());
}

TEST(SCMCVMixPhase, TheCorrectionStepOfEachPointIsLinkedToThePointsItems) {
    TFixture f;
    // These seven items have no point suffix. Point 1 takes them as connections, the points 2, 3
    // and X through the data pump, and the check below sorts them accordingly.
    const char* const shared =
        "Phase SubstanceType SubstancetypeV ValveType CharacteristicType NoiseNormGas "
        "NoiseNormLiquid";
    // Pairs of the document's item and the step's item. The suffix is put on the document's side
    // alone, because each point has a correction step of its own with plain names inside: for
    // point 3 the pair p2 becomes "p2Ap3|p2".
    const char* const perPoint[][2] = {{"qm", "qm"},
                                       {"tv1", "tv1"},
                                       {"tv2", "tv2"},
                                       {"p2", "p2"},
                                       {"pv1", "pv1"},
                                       {"x", "x"},
                                       {"xFG1", "xFG1"},
                                       {"xFG2l", "xFG2l"},
                                       {"T2VP", "T2VP"},
                                       {"T2LP", "T2LP"},
                                       {"kvv", "kvv"},
                                       {"kvl", "kvl"},
                                       {"LpAav", "LpAav"},
                                       {"LpAal", "LpAal"},
                                       {"PVerv", "PVerv"},
                                       {"PVerl", "PVerl"},
                                       {"rho1v", "rho1v"},
                                       {"rho1l", "rho1l"},
                                       {"rho2Star", "rho2v"},
                                       {"rho2l", "rho2l"},
                                       {"cf2Star", "cf2v"},
                                       {"cf2l", "cf2l"},
                                       {"t1", "t1"},
                                       {"p1", "p1"},
                                       {"CalculatedPhaseV", "CalculatedPhaseV"}};
    // Results go the other way, so here the suffix belongs on the right. Sheet makes "rho2|rho2v"
    // of the arrow entry, and appending the suffix gives "rho2|rho2vAp2" for point 2.
    const char* const out =
        "qml qmv rho1 t2 rho2>rho2v cf2 xFG2>xFG kvkvs h xv1 fmss MpSS Fss MaSS kv LpAa PVer";
    // Indexed by the point number itself. Entry 0 is a filler, entry 1 is empty because the items
    // of point 1 have no suffix.
    const char* const suffix[] = {"", "", "Ap2", "Ap3", "ApX"};
    for (int op = 1; op <= 4; ++op) {
        SCOPED_TRACE(op);
        TCalcConnector* link = f.Doc->CalcConnectorCMMixedPhaseCorr(op);
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(link->GetEnabled());
        QStringList in;
        QStringList pumps;
        (op == 1 ? in : pumps) << Sheet(shared);
        in << Sheet("kvs phi0");
        for (const auto& e : perPoint)
            in << QLatin1String(e[0]) + QLatin1String(suffix[op]) + u'|' + QLatin1String(e[1]);
        QStringList outs;
        for (const QString& e : Sheet(out))
            outs << e + QLatin1String(suffix[op]);
        // 7 shared items, kvs and phi0, and 25 pairs make 34 connections for point 1. The other
        // points have the shared seven in the data pump and keep 27.
        EXPECT_EQ(in.size(), op == 1 ? 34 : 27);
        EXPECT_EQ(outs.size(), 17);
        EXPECT_EQ(Lower(link->InConnections()), Lower(in));
        EXPECT_EQ(Lower(link->InDataPump()), Lower(pumps));
        EXPECT_EQ(Lower(link->OutConnections()), Lower(outs));
    }
}

namespace {

// A component of the document by the name it was given.
TCalcConnector* Link(const TSCMCVMixPhase& Doc, const QString& Name) {
    // Searches direct children alone: the hidden documents are children of the document too and
    // have links of their own, so a search through all levels could return one of theirs. The
    // result is null when there is no link of that name.
    return Doc.findChild<TCalcConnector*>(Name, Qt::FindDirectChildrenOnly);
}

// The link of a point: the point-1 name, then "1", "2", "3" for 2, 3, X.
TCalcConnector* PointLink(const TSCMCVMixPhase& Doc, const char* Stem, int Op) {
    // Point 1 uses the stem itself, later points get the number less one. "FCalcConnectorVDMA79"
    // with Op 3 gives "FCalcConnectorVDMA792": the last digit is the count and not part of the
    // stem.
    QString name = QLatin1String(Stem);
    if (Op > 1) name += QString::number(Op - 1);
    return Link(Doc, name);
}

// Tells Holds which of a link's lists to search: incoming connections, incoming data pump or
// outgoing connections.
enum TList { lIn, lPump, lOut };

// True when the list has the entry, written "sender|receiver" as in the sheets. The link must not
// be null; the callers that look links up by name check that first.
bool Holds(const TCalcConnector* Link, TList List, const QString& Entry) {
    const TConnections* l = List == lIn     ? Link->InConnections()
                            : List == lPump ? Link->InDataPump()
                                            : Link->OutConnections();
    return l->IndexOf(Entry) >= 0;
}

} // namespace

TEST(SCMCVMixPhase, TheSinglePhaseWiringIsAdaptedToTwoPhaseFlow) {
    TFixture f;
    const char* const suffix[] = {"", "", "Ap2", "Ap3", "ApX"};
    // One row is one entry that has to be present or absent at each of the four points. Most rows
    // name entries that are taken out, so that the single-phase results do not overwrite items the
    // two-phase calculation fills.
    const struct {
        const char* Stem;
        TList List;
        // For point 1 the placeholder is replaced by nothing, so "rho2%1|rho2v" reads "rho2|rho2v"
        // there and "rho2Ap3|rho2v" for point 3.
        const char* Entry; // %1: the point's suffix
        bool Held;
        // Set for entries whose items have no counterpart at the further points, such as QmNC; the
        // loop then stops after point 1. Rows that leave it out get false.
        bool Point1Only = false;
    } cases[] = {
        {"fCalcConnectorWaterInjectionFix", lOut, "t2|t2%1", false},
        {"FCalcConnectorMain", lOut, "FlowState|FlowState%1", false},
        {"FCalcConnectorMain", lIn, "WhatToCalculate|WhatToCalculate", false},
        {"FCalcConnectorMain", lPump, "WhatToCalculate|WhatToCalculate", false},
        {"FCalcConnectorVDMA79", lIn, "rho2%1|rho2v", true},
        {"FCalcConnectorVDMA79", lOut, "LpAa|LpAa%1", false},
        {"FCalcConnectorVDMA89", lOut, "PVer|PVer%1", false},
        {"FCalcConnectorIsa89", lOut, "LpAa|LpAa%1", false},
        {"FCalcConnectorIEC2003", lOut, "PVer|PVer%1", false},
        {"FCalcConnectorIEC2003", lOut, "La1|La1", false, true},
        {"FCalcConnectorIEC2003", lOut, "la2|La2", false, true},
        {"FCalcConnectorCalcQm", lOut, "Qm|Qm%1", false},
        {"FCalcConnectorCalcQm", lOut, "QmNC|QmNC", false, true},
        {"FCalcConnectorCalcKv", lIn, "P1%1|P1", true},
        {"FCalcConnectorCalcKv", lPump, "kv%1|kv", true},
        {"FCalcConnectorCalcKv", lIn, "qm%1|qm", false},
        {"FCalcConnectorCalcKv", lOut, "kv|kv%1", false},
        {"FCalcConnectorCalcKv", lOut, "kvNC|kvNC", false, true},
    };
    for (const auto& c : cases)
        for (int op = 1; op <= (c.Point1Only ? 1 : 4); ++op) {
            SCOPED_TRACE(std::string(c.Stem) + " " + c.Entry + " " + std::to_string(op));
            TCalcConnector* link = PointLink(*f.Doc, c.Stem, op);
            // Needed for the rows that expect an entry to be absent as well: a link that was
            // renamed or dropped must stop the test here, not pass as a link without the entry.
            ASSERT_NE(link, nullptr);
            EXPECT_EQ(
                Holds(link, c.List,
                      QString::fromLatin1(c.Entry).replace(u"%1"_qs, QLatin1String(suffix[op]))),
                c.Held);
        }
    // The further points' media leave viscosity and density to the hidden documents.
    for (const char* name : {"Eta1", "Ny1", "Rho1"})
        for (int op = 2; op <= 4; ++op) {
            // The further points have a medium each, reached by separate getters: 2, 3 and, for
            // number 4, X.
            TCCMSubstances* medium = op == 2   ? f.Doc->CCMSubstances2()
                                     : op == 3 ? f.Doc->CCMSubstances3()
                                               : f.Doc->CCMSubstancesX();
            // For point 2 the entry reads "Eta1|Eta1Ap2". If it came back, the medium and the
            // hidden document would both write the same item, and the last one to calculate would
            // decide its value.
            EXPECT_FALSE(
                Holds(medium->CalcConnectorSubstancesX(), lOut,
                      QLatin1String(name) + u'|' + QLatin1String(name) + QLatin1String(suffix[op])))
                << name << op;
        }
    TCalcConnector* characteristic = Link(*f.Doc, u"fCalcConnectorCharIn"_qs);
    ASSERT_NE(characteristic, nullptr);
    EXPECT_TRUE(characteristic->GetEnabled());
    // The characteristic numbers its points 1, 2 and 3 at the end of the name, so point 1 has a
    // suffix on the receiving side although it has none in the document.
    for (const char* e : {"xFG2L|xFG2L1", "xFG2LAp2|xFG2L2", "xFG2LAp3|xFG2L3", "fmss|fmss1",
                          "fmssAp2|fmss2", "fmssAp3|fmss3"})
        EXPECT_TRUE(Holds(characteristic, lIn, QLatin1String(e))) << e;
    // Each point has its own mixed-density link and its own sizing step, hence the loop: the link
    // must be off and the step set to ccQm at all four.
    for (int op = 1; op <= 4; ++op) {
        EXPECT_FALSE(PointLink(*f.Doc, "fCalcConnectorMixedDensity", op)->GetEnabled()) << op;
        // The sizing steps get the point's Kv and give the flow.
        EXPECT_EQ(f.Doc->CMControlValves(op)->WhatToCalculate()->GetSwitchStatus(), ccQm) << op;
    }
    EXPECT_FALSE(Link(*f.Doc, u"fCCxMv"_qs)->GetEnabled());
    EXPECT_TRUE(f.Doc->SCMVapour()->MCMControlValves1()->DaP()->GetIsUsed());
    // The vapour's ρN, R, M and Sg are the entries of its choice.
    const struct {
        // The index is the place of the item in the choice and is part of the entry that
        // ParameterEntry builds. An item that moved to another place therefore fails, even if its
        // name is still in the list.
        int Index;
        TCalcItem* Item;
    } radio[] = {{0, f.M()->RhoNV()}, {1, f.M()->RiV()}, {2, f.M()->MV()}, {3, f.M()->SgV()}};
    TCalcListSwitch* choice = f.M()->RhoNRiMV();
    for (const auto& r : radio)
        EXPECT_GE(
            choice->RadioItemNameList()->IndexOf(choice->ParameterEntry(r.Item->Name(), r.Index)),
            0)
            << r.Index;
}

TEST(SCMCVMixPhase, ANewDocumentIsALiquidWithAGasEnteredAsSingleFlows) {
    TFixture f;
    TMCMCvMixPhase* m = f.M();
    EXPECT_EQ(m->Phase()->GetSwitchStatus(), phMixPhaseG);
    // Goes through all positions of the switch, so both the two offered phases and the hidden
    // others are checked. Visibility limits what is offered, not what can be set: a later test
    // sets phLiquid from code.
    for (int i = 0; i < m->Phase()->GetValueCount(); ++i)
        EXPECT_EQ(m->Phase()->GetVisibleIndexes().Contains(i), i == phMixPhaseV || i == phMixPhaseG)
            << i;
    EXPECT_EQ(m->XorQM()->GetSwitchStatus(), 1);
    EXPECT_EQ(m->XorQM()->GetText(), u"Einzelmassenstroeme");
    EXPECT_EQ(m->GasMediumV()->GetSwitchStatus(), 2);
    EXPECT_EQ(m->NoiseNormLiquid()->GetSwitchStatus(), 3);
    EXPECT_EQ(m->NoiseNormLiquid()->GetText(), u"IEC 60534-8-4 (2015)");
    EXPECT_EQ(m->NoiseNormGas()->GetSwitchStatus(), 4);
    EXPECT_EQ(m->NoiseNormGas()->GetText(), u"IEC 60534-8-3 (2010)");
    EXPECT_EQ(m->WhatToCalculate()->GetSwitchStatus(), 0);
    // WhatToCalculate, ChangePhase and UseResistors are checked for their value and for being
    // locked. The lock matters as much, since the two-phase calculation relies on these positions.
    EXPECT_TRUE(m->WhatToCalculate()->GetReadOnly());
    EXPECT_FALSE(m->ChangePhase()->GetChecked());
    EXPECT_TRUE(m->ChangePhase()->GetReadOnly());
    EXPECT_FALSE(m->UseResistors()->GetChecked());
    EXPECT_TRUE(m->UseResistors()->GetReadOnly());
    EXPECT_EQ(m->ZnV()->GetValue(), 1);
    // The vapour part is never a pulp, a liquid mixture or a solution.
    const teForbiddenSubstanceTypes forbidden = m->FluidnameV()->GetForbiddenSubstanceTypes();
    // Covers the types from stWater to stSolution and compares both ways, so a type that is
    // forbidden without need fails just like one that is wrongly allowed. A new type placed
    // between the two ends is expected to be allowed until it is added to the condition.
    for (int type = stWater; type <= stSolution; ++type)
        EXPECT_EQ(forbidden.Contains(teSubstanceType(type)),
                  type == stPulpe || type == stLiqMixStd || type == stLiqMixNist ||
                      type == stSolution)
            << type;
}

TEST(SCMCVMixPhase, SingleFlowsGiveTheTotalFlowAndTheVapourFraction) {
    TFixture f;
    TMCMCvMixPhase* m = f.M();
    // 3 of liquid and 1 of vapour give a total of 4, and the vapour fraction is 100 * 1 / 4 = 25,
    // in per cent.
    m->Qmlin()->SetValue(3);
    m->QmVin()->SetValue(1);
    EXPECT_DOUBLE_EQ(double(m->Qm()->GetValue()), 4);
    EXPECT_DOUBLE_EQ(double(m->xFG1()->GetValue()), 25);
    // While the single flows are entered, the total and the fraction are results. They must not
    // accept a value of the user's, which would contradict the two flows. The casts bring the two
    // items to one type for the list.
    for (TCalcParameter* p :
         {static_cast<TCalcParameter*>(m->Qm()), static_cast<TCalcParameter*>(m->xFG1())}) {
        EXPECT_EQ(p->GetInputState(), isCalculated) << p->Name().toStdString();
        EXPECT_FALSE(p->GetCanBeOverruled()) << p->Name().toStdString();
    }
    EXPECT_TRUE(m->QmOrQv()->GetReadOnly());
    // Without the vapour flow neither can be formed.
    m->QmVin()->SetText(QString());
    EXPECT_TRUE(MathUtil::IsNA(m->Qm()->GetValue()));
    EXPECT_TRUE(MathUtil::IsNA(m->xFG1()->GetValue()));

    // With the vapour fraction entered the single flows show the split.
    m->XorQM()->SetSwitchStatus(0);
    EXPECT_EQ(m->Qmlin()->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(m->QmVin()->GetDetailLevel(), dlInvisible);
    EXPECT_FALSE(m->QmOrQv()->GetReadOnly());
    m->Qm()->SetValue(10);
    m->xFG1()->SetValue(20);
    EXPECT_EQ(m->Qm()->GetInputState(), isUser);
    // The hidden single flows follow the calculated split, so that they already agree with it when
    // the user changes back to entering them.
    EXPECT_EQ(m->Qmlin()->GetValue(), m->QmL()->GetValue());
    EXPECT_EQ(m->QmVin()->GetValue(), m->QmV()->GetValue());
}

// ---- calculation -------------------------------------------------------------------------------

namespace {

// Reads a number by name from any module, the hidden documents' included. A missing name records a
// failure and gives the not-available value, so a calculation with it does not use a null pointer.
Extended ValueIn(const TCalcModule* Module, const char* Name) {
    auto* p = qobject_cast<TCalcParameter*>(Module->CalcItemByName(QLatin1String(Name)));
    EXPECT_NE(p, nullptr) << Name;
    return p ? p->GetValue() : MathUtil::NA();
}

// The document of air in water with its hidden documents and messages.
struct TAirInWater : TFixture {
    // The outlet pressure and the liquid's vapour pressure can be chosen to bring about flashing
    // or choked flow. Tests below rely on the other values set here, among them 36000 of liquid,
    // 100 of vapour and a kvs of 60.
    explicit TAirInWater(Extended p2 = 8, Extended Pv1 = 0.02339L) {
        EXPECT_TRUE(ControlValveTest::SetAirInWater(*Doc, p2, Pv1));
    }
    TCustomMCM3ControlValves* Liquid() const { return Doc->SCMLiquid()->MCMControlValves1(); }
    TCustomMCM3ControlValves* Vapour() const { return Doc->SCMVapour()->MCMControlValves1(); }
    // Messages of that number whose first item is On.
    int Count(int32_t No, const TCalcItem* On) const {
        // A message counts if On is its first item; one that names On in a later place does not.
        // The list is tested for being empty before its first element is read.
        int n = 0;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
            if (const TCalcMessage* m = Container.GetMessageItem(i);
                m->GetNo() == No && !m->GetCalcItems().empty() && m->GetCalcItems()[0] == On)
                ++n;
        return n;
    }
    int Count(int32_t No) const {
        // Counts by number alone, whatever items a message names. It suits the checks that a
        // message must be gone altogether.
        int n = 0;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
            n += Container.GetMessageItem(i)->GetNo() == No ? 1 : 0;
        return n;
    }
};

} // namespace

TEST(SCMCVMixPhase, TheValveKvIsTheSheldonSchuderCombinationOfThePartsKv) {
    TAirInWater f;
    TMCMCvMixPhase* m = f.M();
    const Extended kvL = ValueIn(f.Liquid(), "kv");
    const Extended kvV = ValueIn(f.Vapour(), "kv");
    // Both parts must have a Kv before anything is compared; otherwise the checks that follow
    // would work with values that are not available.
    ASSERT_TRUE(MathUtil::AreAvail({kvL, kvV}));
    // Compared exactly, as the links carry the parts' results over without calculating.
    EXPECT_EQ(m->KvL()->GetValue(), kvL);
    EXPECT_EQ(m->KvV()->GetValue(), kvV);
    // Each hidden document sizes for its own part of the flow.
    EXPECT_NEAR(double(ValueIn(f.Liquid(), "Qm")), 36000, 1e-9);
    EXPECT_NEAR(double(ValueIn(f.Vapour(), "Qm")), 100, 1e-9);
    EXPECT_DOUBLE_EQ(double(m->QmL()->GetValue() + m->QmV()->GetValue()),
                     double(m->Qm()->GetValue()));

    // The volume flow of a part is its mass flow divided by its own inlet density. From both comes
    // the vapour's share of the volume in per cent, which the combination needs and which is not
    // the mass fraction xFG1.
    const Extended ql = m->QmL()->GetValue() / ValueIn(f.Liquid(), "Rho1");
    const Extended qv = m->QmV()->GetValue() / ValueIn(f.Vapour(), "Rho1");
    const Extended xv1 = 100 * qv / (qv + ql);
    EXPECT_NEAR(double(m->xv1()->GetValue()), double(xv1), 1e-9 * double(xv1));
    // Calculatekv returns its results through the first five parameters. They start as not
    // available, so the ASSERT afterwards shows whether kv was really worked out.
    Extended kv = MathUtil::NA(), ma = kv, mp = kv, fm = kv, fmss = kv;
    TMixedPhaseCorr::Calculatekv(kv, ma, mp, fm, fmss, false, m->xFG1()->GetValue(), kvL, kvV,
                                 m->kvs()->GetValue(), m->x()->GetValue(), xv1,
                                 teCalculatedPhase(m->CalculatedPhaseV()->GetSwitchStatus()));
    ASSERT_TRUE(MathUtil::IsAvail(kv));
    // Sized together, the two parts need more than the sum of what each would need alone, so a
    // plain addition in place of the combination fails here.
    EXPECT_GT(kv, kvL + kvV);
    // The correction engine takes a new input only when it differs in six
    // significant digits.
    const double digits = 1e-6;
    EXPECT_NEAR(double(m->kv()->GetValue()), double(kv), digits * double(kv));
    EXPECT_NEAR(double(m->fmss()->GetValue()), double(fmss), digits);
    // Those digits are the only difference: the engine holds the parts' Kv
    // it last took, within six digits of their final values, and its
    // combination of them is the valve's Kv.
    TMixedPhaseCorr* e = f.Doc->CMMixedPhaseCorr(1)->MixedPhaseCorr();
    EXPECT_NEAR(double(e->Getkvl()), double(kvL), digits * double(kvL));
    EXPECT_NEAR(double(e->Getkvv()), double(kvV), digits * double(kvV));
    Extended kvTaken = MathUtil::NA();
    // The same function with the inputs the engine holds, not those the document ends with. That
    // removes the difference in the input digits, and the tolerance can be as tight as 1e-9.
    TMixedPhaseCorr::Calculatekv(kvTaken, ma, mp, fm, fmss, false, e->GetxFG1(), e->Getkvl(),
                                 e->Getkvv(), e->Getkvs(), e->Getx(), e->Getxv1(),
                                 e->GetCalculatedPhaseV());
    EXPECT_NEAR(double(m->kv()->GetValue()), double(kvTaken), 1e-9 * double(kvTaken));
    // The homogeneous inlet density of the mixture.
    const Extended x = m->xFG1()->GetValue() / 100;
    const Extended rho1 =
        1 / (x / ValueIn(f.Vapour(), "Rho1") + (1 - x) / ValueIn(f.Liquid(), "Rho1"));
    EXPECT_NEAR(double(m->Rho1()->GetValue()), double(rho1), 1e-9 * double(rho1));
}

namespace {

// Every value of the document and of its hidden documents, by module and
// item, and its two-phase noise messages (9963), by module and text.
struct TSnapshot {
    explicit TSnapshot(const TAirInWater& D) {
        // findChildren goes through all levels, so the modules inside the hidden documents are
        // found as well. The position in this list goes into the key, as the object name alone
        // need not be unique.
        const QList<TCalcModule*> modules = D.Doc->findChildren<TCalcModule*>();
        for (qsizetype m = 0; m < modules.size(); ++m)
            for (const TCalcItemEntry& e : modules[m]->GetCalcItems())
                if (const auto* p = qobject_cast<const TCalcParameter*>(e.Item))
                    Values.push_back({QString::number(m) + u' ' + modules[m]->objectName() +
                                          u'.' + e.Name,
                                      p->GetValue()});
        for (int32_t i = 0; i < D.Container.GetMessageCount(); ++i)
            if (const TCalcMessage* msg = D.Container.GetMessageItem(i); msg->GetNo() == 9963)
                Noise.push_back(QString::number(modules.indexOf(msg->GetCalcModule())) + u' ' +
                                msg->GetMessageText());
        // Sorted because the order in which messages arrive depends on the course of the
        // calculation, which is allowed to differ between two documents.
        std::sort(Noise.begin(), Noise.end());
    }
    std::vector<std::pair<QString, Extended>> Values;
    std::vector<QString> Noise;
};

// The values that differ by more than Relative, and the noise messages that
// only one snapshot holds.
std::vector<std::string> Differences(const TSnapshot& A, const TSnapshot& B, double Relative) {
    // Values are compared by position, which makes sense if both snapshots have the same items in
    // the same order. Different sizes end the comparison with a single entry instead of reading
    // past the end.
    if (A.Values.size() != B.Values.size()) return {"the documents hold different items"};
    std::vector<std::string> found;
    for (std::size_t i = 0; i < A.Values.size(); ++i) {
        const Extended a = A.Values[i].second, b = B.Values[i].second;
        // Two values that are not available count as equal, one against a number does not. The
        // tolerance is relative to the value of B: with 200 there and 1e-4 a difference of 0.02
        // passes, while a zero there demands an exact zero.
        const bool same =
            (MathUtil::IsNA(a) && MathUtil::IsNA(b)) ||
            (MathUtil::AreAvail({a, b}) && std::fabs(double(a - b)) <= Relative * std::fabs(double(b)));
        if (!same)
            found.push_back(A.Values[i].first.toStdString() + ": " + std::to_string(double(a)) +
                            " / " + std::to_string(double(b)));
    }
    if (A.Noise != B.Noise) found.push_back("the noise messages differ");
    return found;
}

} // namespace

// After a change every value of the document and of its hidden documents,
// the outlet states of the parts among them, is what a full recalculation
// of the same inputs gives, and so are the noise messages. A document
// calculated afresh from the same inputs agrees within the tolerance of the
// iterations, which start from the values a document last had (the outlet
// states used to lag by up to ten per cent).
TEST(SCMCVMixPhase, AChangeGivesTheValuesOfAFullRecalculation) {
    using TChange = void (*)(TMCMCvMixPhase*);
    // Fresh: compared with a document calculated afresh as well. After a
    // new Kvs the valve's wall thickness and the noise's peak frequency
    // still depend on the course by 1e-4.
    const struct {
        const char* Name;
        TChange Change;
        // False skips the comparison with a second document; the comparison with the document's
        // own recalculation is made in any case.
        bool Fresh;
    } cases[] = {
        {"vapour flow", [](TMCMCvMixPhase* m) { m->QmVin()->SetValue(120); }, true},
        {"liquid flow", [](TMCMCvMixPhase* m) { m->Qmlin()->SetValue(30000); }, true},
        {"inlet temperature",
         [](TMCMCvMixPhase* m) { ControlValveTest::SetTwoPhaseValue(m, "T1", 30); }, true},
        {"inlet pressure",
         [](TMCMCvMixPhase* m) { ControlValveTest::SetTwoPhaseValue(m, "P1", 12); }, true},
        {"outlet pressure",
         [](TMCMCvMixPhase* m) { ControlValveTest::SetTwoPhaseValue(m, "p2", 7); }, true},
        {"Kvs", [](TMCMCvMixPhase* m) { m->kvs()->SetValue(80); }, false},
        {"second point on", [](TMCMCvMixPhase* m) { m->Use2ndOp()->SetChecked(true); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from a newly filled document, so that no change carries over into the
        // next one.
        TAirInWater changed;
        c.Change(changed.M());
        const TSnapshot afterChange(changed);
        // A bracket without a change makes the document calculate everything again from the same
        // inputs. Values that a change left behind come right here and so show up as a difference
        // to afterChange.
        changed.Doc->BeginSetValues();
        changed.Doc->EndSetValues();
        const TSnapshot recalculated(changed);
        std::vector<std::string> differences = Differences(afterChange, recalculated, 1e-9);
        EXPECT_TRUE(differences.empty()) << differences.size() << " differ, first "
                                         << (differences.empty() ? "" : differences.front());

        if (!c.Fresh) continue;
        TAirInWater fresh;
        // The second document gets the change inside a bracket and calculates when it closes, a
        // different way to the same inputs. Its iterations start elsewhere, hence the tolerance of
        // 1e-4 in place of 1e-9.
        fresh.Doc->BeginSetValues();
        c.Change(fresh.M());
        fresh.Doc->EndSetValues();
        differences = Differences(afterChange, TSnapshot(fresh), 1e-4);
        EXPECT_TRUE(differences.empty()) << differences.size() << " differ, first "
                                         << (differences.empty() ? "" : differences.front());
        // The vapour part's outlet state, which used to lag its inputs.
        for (const char* name : {"T2VP", "rho2Star", "cf2Star"})
            EXPECT_NEAR(double(ValueIn(changed.M(), name)), double(ValueIn(fresh.M(), name)),
                        1e-4 * std::fabs(double(ValueIn(fresh.M(), name))))
                << name;
    }
}

TEST(SCMCVMixPhase, KvLimitsAndTheSuggestedKvsAreChecked) {
    TAirInWater f;
    TMCMCvMixPhase* m = f.M();
    // The cases depend on this range: with a Kv between 25 and 30, a kvs of 20 is too small and
    // one of 60 is large enough, while a limit of 25 lies below the Kv and one of 40 above it.
    ASSERT_GT(m->kv()->GetValue(), 25);
    ASSERT_LT(m->kv()->GetValue(), 30);
    const auto setKvs = [&](Extended Value) { m->kvs()->SetValue(Value); };
    // A Kv above the valve's Kvs, on both items.
    setKvs(20);
    EXPECT_GE(f.Count(935, m->kvs()), 1);
    EXPECT_GE(f.Count(935, m->kv()), 1);
    // Correcting the value must take the earlier messages away too, not just avoid new ones.
    setKvs(60);
    EXPECT_EQ(f.Count(935), 0);

    const struct {
        Extended Limit;
        bool OnKvAndLimit, OnKvsAndLimit;
    } limits[] = {{25, true, false}, {40, false, false}, {70, false, true}};
    m->UsekvLimit()->SetChecked(true);
    for (const auto& c : limits) {
        SCOPED_TRACE(double(c.Limit));
        m->kvLimit()->SetValue(c.Limit);
        // Either kind of conflict also marks the limit itself, so its message is expected in the
        // first and in the last row.
        EXPECT_EQ(f.Count(935, m->kvLimit()) > 0, c.OnKvAndLimit || c.OnKvsAndLimit);
        EXPECT_EQ(f.Count(935, m->kv()) > 0, c.OnKvAndLimit);
        EXPECT_EQ(f.Count(935, m->kvs()) > 0, c.OnKvsAndLimit);
        // A checked limit is always in view.
        EXPECT_EQ(m->kvLimit()->GetDetailLevel(), dlLow);
    }
    m->UsekvLimit()->SetChecked(false);
}

TEST(SCMCVMixPhase, KvsWellAboveTheSuggestedOneShowsTheLimitAndOneBelowItIsReported) {
    TAirInWater f;
    TMCMCvMixPhase* m = f.M();
    // The suggestion stands only with the optimisation over several points:
    // the check runs here on its own, in a bracket that calculates nothing.
    TOutputParameter* suggested = m->KvsSuggOpt();
    // All rows are measured against a suggestion of 10. A kvs of 21 brings the limit into view and
    // 20 does not, so the bound lies at about twice the suggestion. 10 / 1.1 is about 9.09 and
    // still accepted, whereas 9 is reported as too small.
    const struct {
        Extended Kvs;
        bool LimitShown, Below;
    } cases[] = {
        {21, true, false}, {20, false, false}, {10 / 1.1L, false, false}, {9, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(double(c.Kvs));
        // The bracket stays open until the checks are done. Closing it starts a calculation, which
        // would replace the suggestion that is written by hand here.
        f.Doc->BeginSetValues();
        // The limit must be off, because a checked one is shown whatever the kvs is, and the
        // detail levels below would then say nothing.
        m->UsekvLimit()->SetChecked(false);
        m->kvs()->SetValue(c.Kvs);
        suggested->SetUtilized(true);
        // Writes 10 as a calculated value, in the item's own unit, so that the check takes it for
        // a result of the optimisation and not for an entry.
        suggested->SetValuesParallel(10, isCalculated, suggested->GetCalcUnitNo(), false);
        // Clears what earlier calculations reported. The count after CheckKvLimits is then that of
        // this one run, which allows an exact 1 or 0.
        m->RemoveMessages();
        m->CheckKvLimits();
        EXPECT_EQ(m->UsekvLimit()->GetDetailLevel(), c.LimitShown ? dlLow : dlHigh);
        EXPECT_EQ(m->kvLimit()->GetDetailLevel(), c.LimitShown ? dlLow : dlHigh);
        EXPECT_EQ(f.Count(949, m->kvs()), c.Below ? 1 : 0);
        f.Doc->EndSetValues();
    }
}

TEST(SCMCVMixPhase, SubstancesThatCannotFormTheTwoPhaseFlowAreReported) {
    TAirInWater f;
    TMCMCvMixPhase* m = f.M();
    // The filled document has neither message, so those counted later come from the changes made
    // here.
    EXPECT_EQ(f.Count(978), 0);
    EXPECT_EQ(f.Count(979), 0);
    // One substance named twice, in any letter case.
    m->FluidName()->SetText(QStringLiteral("Stickstoff"));
    m->FluidnameV()->SetText(QStringLiteral("STICKSTOFF"));
    m->Calculate();
    EXPECT_EQ(f.Count(978, m->Phase()), 1);
    m->FluidnameV()->SetText(QStringLiteral("Luft"));
    m->Calculate();
    EXPECT_EQ(f.Count(978), 0);
    // A mixture is no part of a two-phase flow, nor is a GERG-2004 gas.
    const struct {
        int Liquid, Vapour;
        // The item that the message has to name, or null for a pair of types that is in order. The
        // last row is such a pair and shows that a message from the row before does not stay.
        TCalcItem* On;
    } cases[] = {{stLiqMixStd, stOthers, m->FluidName()},
                 {stGasMixNist, stOthers, m->FluidName()},
                 {stOthers, stGERG, m->FluidnameV()},
                 {stWater, stOthers, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Liquid);
        // As in the test of the suggested kvs, the open bracket keeps a calculation from setting
        // the substance types anew before CheckSubstances has read them.
        f.Doc->BeginSetValues();
        m->SubstanceType()->SetSwitchStatus(c.Liquid);
        m->SubstanceTypeV()->SetSwitchStatus(c.Vapour);
        // Makes sure that the switch took the type; a position it refused would let the check run
        // on another substance.
        ASSERT_EQ(m->SubstanceType()->GetSwitchStatus(), c.Liquid);
        m->RemoveMessages();
        m->CheckSubstances();
        EXPECT_EQ(f.Count(979), c.On ? 1 : 0);
        if (c.On) {
            EXPECT_EQ(f.Count(979, c.On), 1);
        }
        f.Doc->EndSetValues();
    }
}

TEST(SCMCVMixPhase, FlashingLiquidWinsOverChokedVapour) {
    // Liquid and Vapour are the states the hidden documents have to reach, Expected the state of
    // the whole. -1 stands for no special state: the part must not flash or choke, and the
    // document shows the liquid's state.
    const struct {
        const char* Name;
        Extended p2, Pv1;
        int Liquid, Vapour, Expected;
    } cases[] = {{"flashing and choked", 2, 9, fsFlashing, fsChokedFlow, fsFlashing},
                 {"choked vapour", 2, 0.02339L, -1, fsChokedFlow, fsChokedFlow},
                 {"plain", 9.5L, 0.02339L, -1, -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // In the first row the outlet pressure of 2 lies below the vapour pressure of 9, so the
        // liquid flashes; at 0.02339 in the second row it does not, and the choked vapour decides.
        TAirInWater f(c.p2, c.Pv1);
        const int liquid = f.Liquid()->FlowState()->GetSwitchStatus();
        const int vapour = f.Vapour()->FlowState()->GetSwitchStatus();
        // The parts' states are conditions of the case, hence ASSERT: if the inputs no longer
        // bring them about, the comparison of the document's state would prove nothing.
        if (c.Liquid >= 0) {
            ASSERT_EQ(liquid, c.Liquid);
        } else {
            ASSERT_NE(liquid, fsFlashing);
        }
        if (c.Vapour >= 0) {
            ASSERT_EQ(vapour, c.Vapour);
        } else {
            ASSERT_NE(vapour, fsChokedFlow);
        }
        // Written out, the rule is flashing liquid first, then choked vapour, and otherwise
        // whatever the liquid document reports.
        const int expected = c.Expected >= 0 ? c.Expected : liquid;
        EXPECT_EQ(f.M()->FlowState()->GetSwitchStatus(), expected);
    }
}

TEST(SCMCVMixPhase, ALiquidWithItsOwnVapourTakesTheVapourFromTheLiquidsSubstance) {
    TFixture f;
    TMCMCvMixPhase* m = f.M();
    const char* const gasGroup[] = {"RhoNRiM", "RhoN", "Ri", "Sg", "M", "Z1", "Z1Ap2", "Z1Ap3"};
    TCalcItem* const vapourSubstance[] = {m->FluidnameV(), m->Pv1V(), m->Tv1V(), m->PcV(),
                                          m->TcV()};
    // With its own vapour the liquid's substance supplies both parts. The vapour link takes over
    // from the gas link, the gas constants can no longer be entered, and the items that describe a
    // second substance are not used.
    m->Phase()->SetSwitchStatus(phMixPhaseV);
    EXPECT_TRUE(f.Doc->CalcConnectorVapour()->GetEnabled());
    EXPECT_FALSE(f.Doc->CalcConnectorGas()->GetEnabled());
    for (const char* name : gasGroup)
        EXPECT_TRUE(f.Item(name)->GetReadOnly()) << name;
    for (TCalcItem* item : vapourSubstance)
        EXPECT_FALSE(item->GetUtilized()) << item->Name().toStdString();
    // With one substance there is one name to enter, so the caption no longer speaks of liquids;
    // PhaseV changes from gas to vapour along with it.
    EXPECT_EQ(m->FluidName()->GetCaption(), u"Medium");
    EXPECT_EQ(m->PhaseV()->GetSwitchStatus(), phVapour);

    // The way back must undo each of these effects. Checked in the same document, since an item
    // that stays locked or unused would not be seen in a new one.
    m->Phase()->SetSwitchStatus(phMixPhaseG);
    EXPECT_FALSE(f.Doc->CalcConnectorVapour()->GetEnabled());
    EXPECT_TRUE(f.Doc->CalcConnectorGas()->GetEnabled());
    for (const char* name : gasGroup)
        EXPECT_FALSE(f.Item(name)->GetReadOnly()) << name;
    for (TCalcItem* item : vapourSubstance)
        EXPECT_TRUE(item->GetUtilized()) << item->Name().toStdString();
    EXPECT_EQ(m->FluidName()->GetCaption(), u"Medium - nur Fluessigkeiten");
    EXPECT_EQ(m->FluidnameV()->GetCaption(), u"Medium - nur Gase und Daempfe");
    EXPECT_EQ(m->PhaseV()->GetSwitchStatus(), phGas);
}

TEST(SCMCVMixPhase, APhaseOfOnePartCalculatesLikeTheControlValveModule) {
    TFixture f;
    TMCMCvMixPhase* m = f.M();
    m->XorQM()->SetSwitchStatus(1);
    m->Qmlin()->SetValue(3);
    m->QmVin()->SetValue(1);
    // A condition for the rest: the total is the sum of the single flows, so it is in the
    // calculated state before the phase changes.
    ASSERT_EQ(m->Qm()->GetValue(), 4);
    // Set from code, as the choice does not offer this phase to a user. The split no longer
    // applies, so an entered total of 10 must stay and not be replaced by the 4 of the single
    // flows.
    m->Phase()->SetSwitchStatus(phLiquid);
    m->Qm()->SetValue(10);
    m->Calculate();
    // No split: the flow stays as entered.
    EXPECT_EQ(m->Qm()->GetValue(), 10);
    EXPECT_EQ(m->Qm()->GetInputState(), isUser);
    // The choice offers the two-phase entries only.
    EXPECT_FALSE(m->Phase()->GetVisibleIndexes().Contains(phLiquid));
}

// ---- points 2 and 3, the calculation cycle, files ---------------------------------------------

TEST(SCMCVMixPhase, CopyingPointOneFillsOnlyTheEmptyTwoPhaseItemsOfPointTwo) {
    TFixture f;
    TMCMCvMixPhase* m = f.M();
    // Point 2 gets its vapour flow before the copy while its liquid flow is left empty, which
    // gives one item of each kind to check.
    f.Doc->BeginSetValues();
    m->Qmlin()->SetValue(3);
    m->QmVin()->SetValue(1);
    m->QmVinAp2()->SetValue(2);
    f.Doc->EndSetValues();
    f.Doc->CopyOp2();
    EXPECT_TRUE(m->Use2ndOp()->GetChecked());
    // The empty liquid flow takes the 3 of point 1. The vapour flow keeps its 2, although point 1
    // has 1: a value already entered is not overwritten.
    EXPECT_EQ(m->QmlinAp2()->GetValue(), 3);
    EXPECT_EQ(m->QmVinAp2()->GetValue(), 2);
    // The hidden documents calculate the points themselves, so both must follow when point 2 is
    // switched on, and again when StornoOp2 switches it off.
    for (TSCM3ControlValves* part : {f.Doc->SCMLiquid(), f.Doc->SCMVapour()})
        EXPECT_TRUE(part->MCMControlValves1()->Use2ndOp()->GetChecked());

    f.Doc->StornoOp2();
    EXPECT_FALSE(m->Use2ndOp()->GetChecked());
    for (TSCM3ControlValves* part : {f.Doc->SCMLiquid(), f.Doc->SCMVapour()})
        EXPECT_FALSE(part->MCMControlValves1()->Use2ndOp()->GetChecked());
}

// The outlet vapour pressures are the two-phase module's to take over: it holds the inlet ones
// of every point. Copying point 1 and then choosing two-phase flow overflowed the stack, as the
// liquid part withdrew point 2's take-over each time the two-phase module made it.
TEST(SCMCVMixPhase, CopyingPointOneBeforeChoosingTwoPhaseFlowSettlesAsInTheOtherOrder) {
    // Two documents take the same two steps in opposite order. The first lines already test
    // something: the order copy and then phase has to come to an end at all.
    TAirInWater copyFirst;
    copyFirst.Doc->CopyOp2();
    copyFirst.M()->Phase()->SetSwitchStatus(phMixPhaseV);
    TAirInWater phaseFirst;
    phaseFirst.M()->Phase()->SetSwitchStatus(phMixPhaseV);
    phaseFirst.Doc->CopyOp2();

    // Returns the parameter and not its value, since the checks also need the input state and the
    // marks.
    auto param = [](TCalcModule* Module, const char* Name) {
        auto* p = qobject_cast<TCalcParameter*>(Module->CalcItemByName(QLatin1String(Name)));
        EXPECT_NE(p, nullptr) << Name;
        return p;
    };
    for (TAirInWater* f : {&copyFirst, &phaseFirst}) {
        const Extended inlet = param(f->M(), "Pv1Ap2")->GetValue();
        EXPECT_EQ(inlet, 10); // the copied point's inlet pressure
        // The main module and the liquid part both have an outlet vapour pressure for point 2.
        // Both must hold the inlet value and both must be marked as set by the program; if one
        // withdrew it, the two would be at odds.
        TCalcModule* const modules[] = {f->M(), f->Liquid()};
        for (TCalcModule* module : modules) {
            TCalcParameter* outlet = param(module, "pv2Ap2");
            EXPECT_EQ(outlet->GetValue(), inlet);
            EXPECT_TRUE(outlet->GetSetByProgram());
        }
    }
    // The state and the overruled mark are compared along with the value, as the two orders could
    // reach the same number by different ways and then behave differently at the next change.
    for (const char* name : {"pv2", "pv2Ap2", "pv2Ap3", "pv2ApX", "Pv1Ap2", "Pv1Ap3", "Pv1ApX"}) {
        TCalcParameter* a = param(copyFirst.M(), name);
        TCalcParameter* b = param(phaseFirst.M(), name);
        EXPECT_EQ(a->GetValue(), b->GetValue()) << name;
        EXPECT_EQ(a->GetInputState(), b->GetInputState()) << name;
        EXPECT_EQ(a->GetOverruled(), b->GetOverruled()) << name;
    }
}

TEST(SCMCVMixPhase, TheWatchdogKeepsThreeDigitsWhileACycleRuns) {
    TFixture f;
    tWatchDog& watchDog = CompCalcLink::WatchDog();
    // The watchdog is shared and not part of the document, so one left running by something else
    // would spoil the test. That is checked before the cycle begins.
    ASSERT_FALSE(watchDog.GetEnabled());
    f.Doc->BeginUpdate();
    EXPECT_TRUE(watchDog.GetEnabled());
    EXPECT_EQ(watchDog.GetMinDigits(), 3);
    // The end of the cycle has to switch the watchdog off, otherwise it would stay on for other
    // documents as well.
    f.Doc->EndUpdate(false);
    EXPECT_FALSE(watchDog.GetEnabled());
}

TEST(SCMCVMixPhase, ASavedDocumentReopensWithItsValues) {
    // The directory and the file in it are removed when the test ends, also after a failed ASSERT.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("two-phase.FVM"));
    {
        // The source lives in a block of its own and is gone before the file is opened, so the
        // values found afterwards can come from nowhere but the file.
        TAirInWater source;
        source.M()->Phase()->SetSwitchStatus(phMixPhaseV);
        // A value for point 3, which this test does not switch on: entries of a point that is not
        // in use have to be stored too.
        source.M()->QmlinAp3()->SetValue(900);
        ASSERT_TRUE(source.Doc->SaveToFile(name, true));
    }
    TFixture target;
    ASSERT_TRUE(target.Doc->ReadFromFile(name, true));
    TMCMCvMixPhase* m = target.M();
    EXPECT_EQ(m->Phase()->GetSwitchStatus(), phMixPhaseV);
    EXPECT_EQ(m->XorQM()->GetSwitchStatus(), 1);
    EXPECT_EQ(m->Qmlin()->GetValue(), 36000);
    EXPECT_EQ(m->QmVin()->GetValue(), 100);
    EXPECT_EQ(m->QmlinAp3()->GetValue(), 900);
    EXPECT_EQ(m->kvs()->GetValue(), 60);
    // The links are not values in the file's sense: opening has to bring them into line with the
    // stored phase, as a change by the user would.
    EXPECT_TRUE(target.Doc->CalcConnectorVapour()->GetEnabled());
}

TEST(SCMCVMixPhase, FilesBeforeVersionTenEnteredTheVapourFraction) {
    const struct {
        const char* Version;
        int XorQM;
    } cases[] = {{"9.5.2.0", 0}, {"10.0.0.0", 1}, {"11.1.0.7", 1}, {"keine Version", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        TFixture f;
        // A new document enters single flows, so the first row shows a real change and the others
        // show that the position is left alone.
        ASSERT_EQ(f.M()->XorQM()->GetSwitchStatus(), 1);
        // The version has to be known before Loaded runs, because that is where the position is
        // adapted to it.
        f.Doc->SetFLUVONVersion(QLatin1String(c.Version));
        f.Doc->Loaded();
        EXPECT_EQ(f.M()->XorQM()->GetSwitchStatus(), c.XorQM);
    }
}

// The fluid name of a two-phase flow is the two-phase calculation's to judge:
// a document filled in one bracket shows no message about it from the steps
// that rejoin the messages last, just as after any later change.
TEST(SCMCVMixPhase, NoStepAsksForTheFluidNameTheTwoPhaseCalculationLeavesOut) {
    TAirInWater f;
    TMCMCvMixPhase* m = f.M();
    // Counts the messages that concern the fluid name in whatever module raised them. Linked items
    // are recognised by their common root item, since a step has an item of its own for the name.
    // The last condition leaves out messages of modules that belong to a hidden document.
    const auto aboutFluidName = [&] {
        int n = 0;
        for (int32_t i = 0; i < f.Container.GetMessageCount(); ++i)
            if (const TCalcMessage* msg = f.Container.GetMessageItem(i);
                msg->GetCalcItem() &&
                msg->GetCalcItem()->GetRootCalcItem() == m->FluidName()->GetRootCalcItem() &&
                msg->GetCalcModule()->GetOwnerSuperCalcModule() == f.Doc.get())
                ++n;
        return n;
    };
    EXPECT_EQ(aboutFluidName(), 0);
    // A second count after an ordinary change: the state after filling and the state after a later
    // calculation must be alike.
    m->QmVin()->SetValue(120);
    EXPECT_EQ(aboutFluidName(), 0);
}

// The two-phase calculation keeps the items it finds by name for the item
// list: an item that takes the name of another between two calculations is
// the one the next calculation treats, the renamed one is left alone.
TEST(SCMCVMixPhase, TheCalculationTreatsTheItemThatNowHasTheName) {
    TAirInWater f;
    TMCMCvMixPhase* m = f.M();
    // Both conditions decide what the calculation does with the items below: it has to be
    // two-phase flow, and point 2 has to be out of use.
    ASSERT_TRUE(m->IsTwoPhase());
    ASSERT_FALSE(m->Use2ndOp()->GetChecked());
    // Runs a calculation with the original items, so that they have been found by name and kept
    // before the names change hands.
    m->QmVin()->SetValue(120);
    struct TCase {
        const char* Name;
        // Not used at an unused point 2 / not used in two-phase flow.
        bool Enabled;
    };
    const TCase cases[] = {{"MaSSAp2", true}, {"QmlinAp2", false}, {"La1", false}};
    std::vector<std::pair<TCalcItem*, TCalcItem*>> swapped;
    for (const TCase& c : cases) {
        TCalcItem* old = f.Item(c.Name);
        ASSERT_NE(old, nullptr);
        // The old item gives its name up before the new one takes it, so that the two never bear
        // the same name. The new one is created with the module as its owner.
        old->SetName(QLatin1String(c.Name) + QStringLiteral("Old"));
        auto* replacement = new TInputParameter(m, qNoUnit);
        replacement->SetName(QLatin1String(c.Name));
        m->AddCalcItem(replacement);
        ASSERT_EQ(m->CalcItemByName(QLatin1String(c.Name)), replacement);
        // Both items start enabled and utilized. The calculation has to take one of the marks from
        // the replacement, and a mark that is still there on the old item shows that it was not
        // touched.
        for (TCalcItem* item : {old, static_cast<TCalcItem*>(replacement)}) {
            item->SetEnabled(true);
            item->SetUtilized(true);
        }
        swapped.emplace_back(old, replacement);
    }
    // Going back to 100 is the change that starts the next calculation, the first one after the
    // swap.
    m->QmVin()->SetValue(100);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto [old, replacement] = swapped[i];
        SCOPED_TRACE(cases[i].Name);
        // The column Enabled chooses the mark to look at: the first item is disabled because point
        // 2 is not in use, the other two are marked as not utilized.
        if (cases[i].Enabled)
            EXPECT_FALSE(replacement->GetEnabled());
        else
            EXPECT_FALSE(replacement->GetUtilized());
        EXPECT_TRUE(old->GetEnabled());
        EXPECT_TRUE(old->GetUtilized());
    }
}

// The same for the single items the two-phase steps read and write by name,
// the module's own and those of the parts: after a swap of names the next
// calculation treats the items that now have the names.
TEST(SCMCVMixPhase, TheStepsTreatTheSingleItemsThatNowHaveTheNames) {
    TAirInWater f;
    TMCMCvMixPhase* m = f.M();
    m->QmVin()->SetValue(120);
    // Gives the name to the replacement and returns the old item under its new name, so a test can
    // check that it is left alone. The module is a parameter because one of the items belongs to
    // the liquid part.
    const auto swap = [](TCalcModule* Module, const char* Name, TCalcParameter* Replacement) {
        TCalcItem* old = Module->CalcItemByName(QLatin1String(Name));
        EXPECT_NE(old, nullptr);
        old->SetName(QLatin1String(Name) + QStringLiteral("Old"));
        Replacement->SetName(QLatin1String(Name));
        Module->AddCalcItem(Replacement);
        EXPECT_EQ(Module->CalcItemByName(QLatin1String(Name)), Replacement);
        return old;
    };
    // Written with the outlet pressure of its point.
    auto* star = new TInputParameter(m, qNoUnit);
    swap(m, "p2Star", star);
    // Not used for water.
    auto* z1 = new TInputParameter(m, qNoUnit);
    TCalcItem* oldZ1 = swap(m, "Z1Ap2", z1);
    // Both are marked as utilized beforehand, so that the mark taken from the new item and kept on
    // the old one tells which of them the calculation treated.
    for (TCalcItem* item : {oldZ1, static_cast<TCalcItem*>(z1)})
        item->SetUtilized(true);
    // The liquid part's outlet temperature is released when the document's
    // was not entered.
    ASSERT_NE(m->t2()->GetInputState(), isUser);
    auto* t2 = new TOverruleParameter(f.Liquid(), qNoUnit);
    swap(f.Liquid(), "t2", t2);
    // Puts the replacement into the state that the calculation has to end. The ASSERT after it
    // confirms the overruling, without which the last check would hold from the start.
    t2->OverruleValue(20, false);
    ASSERT_TRUE(t2->GetOverruled());

    m->QmVin()->SetValue(100);
    // Checks the state as well as the value: the step writes p2Star as a result, with the outlet
    // pressure of its point.
    EXPECT_EQ(star->GetInputState(), isCalculated);
    EXPECT_EQ(star->GetCalcValue(), m->p2()->GetCalcValue());
    EXPECT_FALSE(z1->GetUtilized());
    EXPECT_TRUE(oldZ1->GetUtilized());
    EXPECT_FALSE(t2->GetOverruled());
}

namespace {

// Two-phase flow is sized without outlet resistors: a new document has the
// switch off and locked. Switched on all the same, alone or among other
// values of a bulk set, the document and its hidden documents calculated
// one another thousands of times, or until the stack overflowed: the switch
// goes off again and the document calculates once, as often as another
// change makes it calculate, with the values it had.
TEST(SCMCVMixPhase, ResistorsSwitchedOnGoOffAndTheDocumentCalculatesOnce) {
    // Alone, the switch starts a calculation by itself; in a bracket it is handled together with
    // other values when the bracket closes. Both ways have to end with the switch off.
    for (const bool bulk : {false, true}) {
        SCOPED_TRACE(bulk ? "among other values" : "alone");
        TAirInWater f;
        TMCMCvMixPhase* m = f.M();
        // An ordinary change serves as the yardstick: the counter read after it says how often the
        // document calculates in the normal course, and the Kv read then is the one to be kept.
        f.P("p2")->SetValue(7.5L);
        const int32_t change = f.Doc->GetCalcCounter();
        ASSERT_GT(change, 0);
        const Extended kv = f.P("kv")->GetValue();
        ASSERT_TRUE(MathUtil::IsAvail(kv));
        if (bulk) f.Doc->BeginSetValues();
        // A user finds the switch locked. The lock is taken off here to get it on at all, and
        // afterwards it has to be in place again.
        m->UseResistors()->SetReadOnly(false);
        m->UseResistors()->SetChecked(true);
        if (bulk) {
            // 100 is the flow the document already has, so the bracket holds a second entry
            // without a reason for another Kv.
            f.P("QmVin")->SetValue(100);
            f.Doc->EndSetValues();
        }
        // The bound is relative to the ordinary change, not a fixed number, so it still fits when
        // the normal count changes. Twice leaves room for the pass that puts the switch back.
        EXPECT_LE(f.Doc->GetCalcCounter(), 2 * change);
        EXPECT_FALSE(m->UseResistors()->GetChecked());
        EXPECT_TRUE(m->UseResistors()->GetReadOnly());
        EXPECT_FALSE(f.Liquid()->UseResistors()->GetChecked());
        EXPECT_EQ(f.P("p2")->GetValue(), 7.5L);
        // The ratio is compared with 1, which makes the tolerance relative: the Kv may differ by
        // one part in a million after the iterations have run again.
        EXPECT_NEAR(double(f.P("kv")->GetValue() / kv), 1, 1e-6);
    }
}

// Two-phase flow is sized without outlet resistors: a new document has the
// switch off and locked. A stored document with it on, in the document and
// in its hidden liquid document (as a hand-edited file, or one of another
// program version, has it), made the document and its hidden documents
// calculate one another until the stack overflowed at open; it opens with
// the resistors off and calculates as often as the same document without
// them.
TEST(SCMCVMixPhase, AStoredDocumentWithResistorsOnOpensWithThemOffAndCalculatesOnce) {
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.FVM"));
    const QString resistors = dir.filePath(QStringLiteral("resistors.FVM"));
    {
        TAirInWater source;
        // The plain file is written first, before the switch is touched, and differs from the
        // second one in nothing that the test sets but the resistors.
        ASSERT_TRUE(source.Doc->SaveToFile(plain, true));
        // As a file written with the switch on has it: in the document and
        // in its hidden liquid document.
        TCalcSwitch* use = source.M()->UseResistors();
        source.Doc->BeginSetValues();
        use->SetReadOnly(false);
        use->SetChecked(true);
        source.Liquid()->UseResistors()->SetChecked(true);
        source.Doc->EndSetValues();
        ASSERT_TRUE(source.Doc->SaveToFile(resistors, true));
    }
    // The plain file is opened in the same way as the other one, so its counter gives the number
    // of calculations that opening takes without resistors.
    TFixture reference;
    ASSERT_TRUE(reference.Doc->ReadFromFile(plain, true));
    const int32_t plainCount = reference.Doc->GetCalcCounter();
    TFixture target;
    ASSERT_TRUE(target.Doc->ReadFromFile(resistors, true));
    // Checked against the plain file's count and not an absolute figure, for the same reason as in
    // the test before. Reaching this line at all means that opening came to an end.
    EXPECT_LE(target.Doc->GetCalcCounter(), 2 * plainCount);
    EXPECT_FALSE(target.M()->UseResistors()->GetChecked());
    EXPECT_TRUE(target.M()->UseResistors()->GetReadOnly());
    EXPECT_FALSE(target.Doc->SCMLiquid()->MCMControlValves1()->UseResistors()->GetChecked());
    EXPECT_FALSE(target.Doc->SCMVapour()->MCMControlValves1()->UseResistors()->GetChecked());
    // A Kv has to be there too: a document that stopped calculating would also keep the counter
    // low.
    EXPECT_TRUE(MathUtil::IsAvail(target.P("kv")->GetValue()));
}

} // namespace

} // namespace SCMCVMixPhaseTest

#undef LIQUID_IN
#undef GAS_IN
#undef GAS_IN_PUMPS
#undef GAS_OUT
#undef CONTROL_VALVE_PUBLISHED
#undef MEDIUM_PUBLISHED
#undef MATERIAL_PIPE_PUBLISHED
#undef FLOW_PUBLISHED
