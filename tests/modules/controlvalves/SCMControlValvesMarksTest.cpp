// The display and use marks a new control-valve document gives the items of
// its main module, the groups of parameters that show one unit, the items it
// marks important, and the stage tables that show their pressures in the unit
// of p2. The lists are written out here one by one, as in a data sheet, and
// compared with the document's own tables and with a new document.
#include "modules/controlvalves/SCMControlValvesMarks.h"
#include "base/declarations/MathUtil.h"
#include "base/units/CalcUnit.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/UMainOptions.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/SCMControlValvesTables.h"
#include "modules/throttling/uResistor.h"

#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMControlValvesMarksTest {

namespace {

// Splits a list at its blanks. Adjacent string pieces are joined by the language with nothing
// between them, so each piece but the last has to end in a blank; without it the last name of one
// piece and the first of the next would fuse into one unknown name. Empty parts are dropped, so a
// doubled blank does no harm.
QStringList Words(const char* List) {
    return QString::fromLatin1(List).split(u' ', Qt::SkipEmptyParts);
}

// Turns a table of the document into a list that can be compared with Words. A null entry, which
// closes a group in the table of unit groups, becomes a bar, so the borders between groups take
// part in the comparison.
QStringList Names(std::span<const char* const> Table) {
    QStringList result;
    for (const char* name : Table)
        result << (name ? QLatin1String(name) : QStringLiteral("|"));
    return result;
}

// The order counts as well as the names, because the first test compares this list with the
// document's table entry by entry. A name may stand in several lists, since the marks are
// independent: Phi0 is of high detail and also kept out of the graphics.
const char* const cHighDetail =
    "Z1 Z2 dp dpc dpXc dpLimit x rho2Star cf2 cf2Star kappa2Star rho2r rho2v tv2 CpL2 PhiRel2 "
    "ViscosityType ViscosityNorm Eta1 Ny1 ManualDN fl2_75 Kc_75 xt_75 zy_75 fd_75 fd_75c fl2 Kc "
    "xt fk KcStar FlStar zy fd fr fp Aeta AEtaL Stp SigmaV SigmaMr SigmaI SigmaId SigmaCh Sigma "
    "SigmaP f1 f2 g1 g2 dLGas0500 dLGas1000 dLGas2000 dLGas4000 dLLiq0500 dLLiq1000 dLLiq2000 "
    "dLLiq4000 ValveCanBeModified FilterValveDatabase AllValves PNV UsekvLimit StraightUpstream "
    "NoDownstreamPipe DN1 DN PN1 PN DaP1 DaP tp tp1 DiP1 DiP PVertot PVertotAp2 PVertotAp3 "
    "PVertotApX tvc tvcAp2 tvcAp3 pvc pvcAp2 pvcAp3 pv2 pv2Ap2 pv2Ap3 t2 t2Ap2 t2Ap3 t2ApX xAp2 "
    "Z1Ap2 Z2Ap2 dpAp2 dpLimitAp2 dpcAp2 dpXcAp2 rho2StarAp2 cf2Ap2 cf2StarAp2 kappa2StarAp2 "
    "rho2rAp2 rho2vAp2 tv2Ap2 CpL2Ap2 Eta1Ap2 Ny1Ap2 PhiRel2Ap2 fl2Ap2 KcAp2 xtAp2 fkAp2 "
    "KcStarAp2 FlStarAp2 zyAp2 fdAp2 frAp2 fpAp2 SigmaVAp2 SigmaMrAp2 SigmaIAp2 SigmaIdAp2 "
    "SigmaChAp2 SigmaAp2 SigmaPAp2 xAp3 Z1Ap3 Z2Ap3 dpAp3 dpLimitAp3 dpcAp3 dpXcAp3 rho2StarAp3 "
    "cf2Ap3 cf2StarAp3 kappa2StarAp3 rho2rAp3 rho2vAp3 tv2Ap3 CpL2Ap3 Eta1Ap3 Ny1Ap3 PhiRel2Ap3 "
    "fl2Ap3 KcAp3 xtAp3 fkAp3 KcStarAp3 FlStarAp3 zyAp3 fdAp3 frAp3 fpAp3 SigmaVAp3 SigmaMrAp3 "
    "SigmaIAp3 SigmaIdAp3 SigmaChAp3 SigmaAp3 SigmaPAp3 KvRed Phi0 aMin p2Design t2Design "
    "tMinDesign Re flp2 fl2func Kcfunc xtfunc zyfunc fdfunc MechDamage MechDamageAp2 "
    "MechDamageAp3 Strut SndDN Stroke cvr pr dr aPSE bSSE ValvedpMax ValveXMax ValveXmin "
    "tmaxValve tminValve pmaxValve dk ApproximateResistor dLaCoRes fl2Res xtRes zyRes xRes RhoM "
    "CM NoOfEnteredOps Cf CfAp2 CfAp3 Rp022 Rp102 EM2 StMax2 kvkvs kvkvsAp2 kvkvsAp3 uDiP1 uDiP2 "
    "uDiP1Ap2 uDiP2Ap2 uDiP1Ap3 uDiP2Ap3 LoopGainRatio OptGain H1 h2 S1 dhv2 h1Ap2 h2Ap2 s1Ap2 "
    "dhv2Ap2 h1Ap3 h2Ap3 s1Ap3 dhv2Ap3 pvwi tvwi An";
// Compared in order, like the list above. ViscosityType, ManualDN and the dLLiq and dLGas items
// stand in both, and a new document has to show both marks on them.
const char* const cNotInGraphics =
    "ResistorType Regime PrintTable ViscosityType PipeClass WhatToCalculate EnterDi1 EnterDi "
    "QmOrQv QmOrQvMoist Compressible RecommendChar Control ControlRange CiBase SetPoint "
    "Measurement LevelDisturbance PressureControl ApplicationOf HeaterDisturbance hTP Ci CiRHC "
    "CiRLC CiRFR RiChar tMinDesign tmaxValve tminValve pmaxValve ValvedpMax ValveXMax ValveXmin "
    "ValveType EN13480Name EN13480No EN13480NameRes EN13480NoRes ValveTypeRes InwardFlowRes "
    "LineSize LineValveSize Optimization NoiseAnalysis ManualDN dLLiq0500 dLLiq1000 dLLiq2000 "
    "dLLiq4000 dLGas0500 dLGas1000 dLGas2000 dLGas4000 Phi0 aMin VManufacturer VSeries "
    "AllValves LoopGainRatio OptGain Material ExpansionClass MaterialClass Alin Blin Phase "
    "GasMedium RhoNRiM KvOrH KvLimOrHLim P2OrDp T2orDtv KvnorAn WIApplication WIType MaxUMD1 "
    "MaxUMD2 MaxUMD1Ap2 MaxUMD2Ap2 MaxUMD1Ap3 MaxUMD2Ap3 MaxUMD1ApX MaxUMD2ApX";
// OptGain is the one name that stands here, in the list of high detail and in the list of items
// kept out of graphics, so three separate marks are checked on it.
const char* const cNotUtilized = "xFG2L xFG2LAp2 xFG2LAp3 xFG2LApX OptGain CiBase Corrosive";
// These names are expected to report that they are used in a new document, before any calculation
// is asked for by the test.
const char* const cIsUsed =
    "SteamConverter SteamCooler InjectionValve Flashing BadPressureCurves hLimit p2Star "
    "p2StarAp2 p2StarAp3 p2StarApX P2NC fk fkAp2 fkAp3 KcStar FlStar KcStarAp2 FlStarAp2 "
    "KcStarAp3 FlStarAp3 vDyn hTP Ci RiChar CiRLC CiRHC CiRFR ax a1 qmax Qmin AllValves kvApX "
    "hApX kvkvsApX Kappa1ApX Eta1ApX Tv1ApX xFGApX rho2ApX rho2StarApX cf2StarApX kappa2StarApX "
    "cvr pr dr aPSE bSSE Sigma SigmaAp2 SigmaAp3 SigmaApX SigmaP SigmaPAp2 SigmaPAp3 SigmaPApX "
    "dp dpAp2 dpAp3 dpApX dpLimit dpLimitAp2 dpLimitAp3 dpLimitApX tmaxValve tminValve "
    "pmaxValve ValvedpMax ValveXMax ValveXmin";
// One group a line.
const char* const cUnitGroups[] = {
    "Rho1 rho2 rho2Star rho2r rho2v Rho1Ap2 Rho1Ap3 rho2Ap2 rho2Ap3 rho2StarAp2 rho2StarAp3 "
    "rho2rAp2 rho2rAp3 rho2vAp2 rho2vAp3",
    "Cf cf2 cf2Star CfAp2 CfAp3 cf2StarAp2 cf2StarAp3",
    "Kappa1 kappa2Star Kappa1Ap2 Kappa1Ap3 kappa2StarAp2 kappa2StarAp3",
    "T1 t2 t2r t2v tvc T1Ap2 T1Ap3 t2rAp2 t2rAp3 t2vAp2 t2vAp3 t2Ap2 t2Ap3 tvcAp2 tvcAp3 t2Star "
    "t2StarAp2 t2StarAp3",
    "Pv1 Pl1 pv2 Pv1Ap2 Pv1Ap3 pv2Ap2 pv2Ap3 Pl1Ap2 pl1Ap3",
    "pvc pvcAp2 pvcAp3",
    "dt dtAp2 dtAp3",
    "ds dsAp2 dsAp3",
    "P1 P1Ap2 P1Ap3 p2 p2Ap2 p2Ap3 dp dpAp2 dpAp3 dpin dpinAp2 dpinAp3 dpc dpcAp2 dpcAp3 dpXc "
    "dpXcAp2 dpXcAp3 dpLimit dpLimitAp2 dpLimitAp3 p2Res p2ResAp2 p2ResAp3 p2Star p2StarAp2 "
    "p2StarAp3 PNV P2NC",
    "Eta1 Eta1Ap2 Eta1Ap3",
    "Z1 Z1Ap2 Z1Ap3",
    "Z2 Z2Ap2 Z2Ap3",
    "Tv1 Tv1Ap2 Tv1Ap3",
    "Ny1 Ny1Ap2 Ny1Ap3",
    "PvW1 PvW1Ap2 PvW1Ap3",
    "PhiRel PhiRelAp2 PhiRelAp3",
    "Qm QmAp2 QmAp3 qmax Qmin",
    "Qv QvAp2 QvAp3",
    "Qn QnAp2 QnAp3",
    "QnTr QnTrAp2 QnTrAp3",
    "QnF QnFAp2 QnFAp3",
    "kv kvAp2 kvAp3 KvRed KvRedAp2 KvRedAp3 KvTot kvTotAp2 kvTotAp3 kvs kvLimit kvsSuggMax "
    "KvsSuggOpt kvsSuggMin kvRes",
    "hin hinAp2 hinAp3",
    "x xAp2 xAp3",
    "xc xcAp2 xcAp3",
    "fl2 fl2Ap2 fl2Ap3",
    "Kc KcAp2 KcAp3",
    "zy zyAp2 zyAp3",
    "xt xtAp2 xtAp3",
    "fk fkAp2 fkAp3",
    "KcStar KcStarAp2 KcStarAp3",
    "FlStar FlStarAp2 FlStarAp3",
    "fd fdAp2 fdAp3",
    "h hAp2 hAp3 hLimit hSuggOpt",
    "kvkvs kvkvsAp2 kvkvsAp3",
    "fp fpAp2 fpAp3",
    "fr frAp2 frAp3",
    "Re ReAp2 ReAp3",
    "flp2 flp2Ap2 flp2Ap3",
    "LpAa LpAaAp2 LpAaAp3",
    "eRes eMinRes",
    "u u2 u2v u2r uDiP1 uDiP2 MaxU1 MaxU2 MaxU1Ap1 MaxU2Ap1 MaxU1Ap2 MaxU2Ap2 MaxU1Ap3 MaxU2Ap3 "
    "MaxU1ApX MaxU2ApX MaxUMD1 MaxUMD2 MaxUMD1Ap2 MaxUMD1Ap3 MaxUMD2Ap2 MaxUMD2Ap3 uAp2 uAp3 "
    "u2Ap2 u2Ap3 u2vAp2 u2vAp3 u2rAp2 u2rAp3 uDiP1Ap2 uDiP1Ap3 uDiP2Ap2 uDiP2Ap3",
    "LARes LAResAp2 LAResAp3",
    "LpiRes LpiResAp2 LpiResAp3",
    "H1 h1Ap2 h1Ap3 h2 h2Ap2 h2Ap3 Dhv",
    "S1 s1Ap2 s1Ap3",
    "dhv2 dhv2Ap2 dhv2Ap3",
    "PVer PVerAp2 PVerAp3",
    "PVertot PVertotAp2 PVertotAp3",
    "pDesign p2Design pMaxPN pMaxPNRes pmaxValve",
    "tDesign t2Design tMinDesign",
    "DNV DaP1 DNV1 DNVBody DiP1 tp1 DaP DiP tp DNSug10 DNSug07 DNSug03 DNSug100 DNRes DNcalc "
    "DNResMa DNResSel MinDN MinDN1",
    "xFG xFG1 xFGAp2 xFGAp3 xFG1Ap2 xFG1Ap3",
    "pwi pwiAp2 pwiAp3",
    "twi twiAp2 twiAp3",
    "pvwi pvwiAp2 pvwiAp3",
    "tvwi tvwiAp2 tvwiAp3",
    "qmwi qmwiAp2 qmwiAp3",
};
// Tested through the caption colour rather than through a mark of the item. The three DNV names
// are also the ones whose values are fixed; kvs is important but stays open to change.
const char* const cImportant = "Fluidname kvs DNV DNV1 DNVBody ListDN ListDN1 LpAa";

// A new document for one test, owned here and deleted with the struct. Tests change units and
// switches, so each makes its own and no change carries over into the next. Pointers got from Item
// and Parameter should not be used after the struct is gone.
struct TDocument {
    TDocument() : Doc(std::make_unique<TSCM3ControlValves>()) {}
    TCustomMCM3ControlValves* M() const { return Doc->MCMControlValves1(); }
    TCalcItem* Item(const QString& Name) const { return M()->CalcItemByName(Name); }
    // Gives null for an item that is no parameter. The group test uses this to leave such names
    // out of its sets; the other callers name parameters and use the result at once.
    TCalcParameter* Parameter(const QString& Name) const {
        return CompCalcLink::ParameterCast(Item(Name));
    }
    TCalcParameter* Parameter(const char* Name) const { return Parameter(QLatin1String(Name)); }
    std::unique_ptr<TSCM3ControlValves> Doc;
};

// The unit number of every parameter of the main module, by name.
std::map<QString, int32_t> Units(const TDocument& D) {
    // The keys keep the spelling of the module's own entries, and the map tells capitals from
    // small letters. A later at() with another spelling, such as "P2" for "p2", would throw
    // instead of finding the unit.
    std::map<QString, int32_t> result;
    // Items that are no parameters have no unit and get no entry.
    for (const TCalcItemEntry& e : D.M()->GetCalcItems())
        if (const TCalcParameter* p = CompCalcLink::ParameterCast(e.Item))
            result[e.Name] = p->GetCalcUnitNo();
    return result;
}

// The names of the parameters whose unit differs between two snapshots.
QStringList Changed(const std::map<QString, int32_t>& Before,
                    const std::map<QString, int32_t>& After) {
    // Both snapshots have to come from the same set of items: a name found only in After makes
    // at() throw, and one found only in Before is not reported.
    QStringList result;
    for (const auto& [name, unit] : After)
        if (Before.at(name) != unit) result << name;
    result.sort();
    return result;
}

// The number is an index into the units of one quantity, so it has no meaning for another.
// Pressures and pressure differences have separate lists, in which the matching units are even
// named differently, "kPa(a)" and "kPa".
int32_t UnitNo(TQuantity Quantity, const char* Name) {
    return TCalcUnits(Quantity).UnitNoByName(QString::fromUtf8(Name));
}

} // namespace

TEST(SCMControlValvesMarks, TheDocumentsTablesAreTheListsAndTheirCounts) {
    EXPECT_EQ(Names(ControlValveMarks::HighDetail()), Words(cHighDetail));
    // The counts are written by hand as a second check. If the same name were dropped from both
    // the table and the list above, the comparison would still agree, but the count would not.
    EXPECT_EQ(ControlValveMarks::HighDetail().size(), 236u);
    EXPECT_EQ(Names(ControlValveMarks::NotInGraphics()), Words(cNotInGraphics));
    EXPECT_EQ(ControlValveMarks::NotInGraphics().size(), 84u);
    EXPECT_EQ(Names(ControlValveMarks::NotUtilized()), Words(cNotUtilized));
    EXPECT_EQ(ControlValveMarks::IsUsed().size(), 70u);
    EXPECT_EQ(Names(ControlValveMarks::IsUsed()), Words(cIsUsed));
    // The groups are laid end to end with a bar after each, the last included, so the table has to
    // end in a null entry too. The group of pvc gives pvc, pvcAp2, pvcAp3 and a bar. A name that
    // slipped into the neighbouring group would move across a bar and fail.
    QStringList groups;
    for (const char* group : cUnitGroups)
        groups << Words(group) << QStringLiteral("|");
    EXPECT_EQ(Names(ControlValveMarks::UnitGroups()), groups);
    EXPECT_EQ(Names(ControlValveMarks::Important()), Words(cImportant));
    EXPECT_EQ(Names(ControlValveMarks::FixedByTheDatabase()), Words("DNV DNV1 DNVBody"));
}

// The expectations come from the lists written above and not from the document's tables, so a
// table that is right but not applied to the items is noticed here. Unit groups and important
// items have tests of their own.
TEST(SCMControlValvesMarks, ANewDocumentCarriesTheMarksOfTheLists) {
    TDocument d;
    // The pipe's wall and bore are hidden while the valve sits in a pipe of
    // line size, as a new document has it.
    ASSERT_TRUE(d.M()->LineSize()->Checked());
    // All four are in the list of high detail too. The loop below therefore expects them to be
    // invisible instead of high, and the spelling here has to match the list exactly, as the set
    // tells capitals from small letters.
    const QSet<QString> hiddenByThePipe{"tp", "tp1", "DiP", "DiP1"};
    for (const QString& name : Words(cHighDetail)) {
        TCalcItem* item = d.Item(name);
        // A missing item ends the test at once, since the next line reads through the pointer. A
        // wrong mark is only recorded, so one run shows all the names that differ.
        ASSERT_NE(item, nullptr) << qPrintable(name);
        EXPECT_EQ(item->GetDetailLevel(), hiddenByThePipe.contains(name) ? dlInvisible : dlHigh)
            << qPrintable(name);
    }
    for (const QString& name : Words(cNotInGraphics)) {
        ASSERT_NE(d.Item(name), nullptr) << qPrintable(name);
        EXPECT_FALSE(d.Item(name)->GetUseInGraphics()) << qPrintable(name);
    }
    for (const QString& name : Words(cNotUtilized)) {
        ASSERT_NE(d.Item(name), nullptr) << qPrintable(name);
        EXPECT_FALSE(d.Item(name)->GetUtilized()) << qPrintable(name);
    }
    for (const QString& name : Words(cIsUsed)) {
        ASSERT_NE(d.Item(name), nullptr) << qPrintable(name);
        EXPECT_TRUE(d.Item(name)->GetIsUsed()) << qPrintable(name);
    }
    // Items of no list keep the marks they are made with.
    EXPECT_EQ(d.Item(QStringLiteral("kv"))->GetDetailLevel(), dlLow);
    // kv belongs to a unit group but to none of the four mark lists, which makes it the
    // counterexample: setting the marks on all items alike would pass the loops above and fail
    // here.
    EXPECT_TRUE(d.Item(QStringLiteral("kv"))->GetUseInGraphics());
    EXPECT_TRUE(d.Item(QStringLiteral("kv"))->GetUtilized());
}

TEST(SCMControlValvesMarks, NoiseResultsKeepTheirMarksWhateverStandardTheyComeFrom) {
    // The noise results are linked to the module of the standard the reset
    // chooses; the marks reach that module as they reach the others.
    TDocument d;
    for (const char* name : {"PVertot", "PVertotApX", "MechDamage", "MechDamageAp3"}) {
        TCalcItem* item = d.Item(QLatin1String(name));
        // The link is asserted first because the test is about linked items. If the item had no
        // source, its level could be right without showing that marks reach the module behind a
        // link.
        ASSERT_NE(item->GetSourceCalcItem(), nullptr) << name;
        EXPECT_EQ(item->GetDetailLevel(), dlHigh) << name;
    }
    for (const char* name : {"MaxUMD1", "MaxUMD2ApX"}) {
        ASSERT_NE(d.Item(QLatin1String(name))->GetSourceCalcItem(), nullptr) << name;
        EXPECT_FALSE(d.Item(QLatin1String(name))->GetUseInGraphics()) << name;
    }
}

TEST(SCMControlValvesMarks, APressureOfAPointGivesItsUnitToTheGroup) {
    TDocument d;
    // A number above 0 shows that the unit was found and is not the first of its list.
    const int32_t kPa = UnitNo(qPressureBar, "kPa(a)");
    ASSERT_GT(kPa, 0);
    const auto before = Units(d);
    // The change starts at a pressure of the third point, neither the first name of its group nor
    // one of the main point, to show that a group has no leading member. Names are compared below
    // instead of numbers, because the group mixes two quantities with separate unit lists.
    d.Parameter("p2Ap3")->SetCalcUnitNo(kPa);
    for (const char* name : {"P1", "PNV", "p2", "P1Ap2", "p2Star", "P2NC", "p2ResAp2"})
        EXPECT_EQ(d.Parameter(name)->GetCalcUnitName(), u"kPa(a)") << name;
    // Differences take the difference unit of the same name.
    for (const char* name : {"dpAp2", "dp", "dpinAp3", "dpLimit", "dpXcAp2"})
        EXPECT_EQ(d.Parameter(name)->GetCalcUnitName(), u"kPa") << name;
    // Other groups keep theirs.
    EXPECT_EQ(d.Parameter("pv2")->GetCalcUnitNo(), before.at(QStringLiteral("pv2")));
    EXPECT_EQ(d.Parameter("pDesign")->GetCalcUnitNo(), before.at(QStringLiteral("pDesign")));

    // A pressure difference chosen gives the pressures the matching unit.
    const int32_t mbar = UnitNo(qPressureDropBar, "mbar");
    ASSERT_GT(mbar, 0);
    d.Parameter("dpAp2")->SetCalcUnitNo(mbar);
    EXPECT_EQ(d.Parameter("P1")->GetCalcUnitName(), u"mbar(a)");
    EXPECT_EQ(d.Parameter("p2Ap3")->GetCalcUnitName(), u"mbar(a)");
}

TEST(SCMControlValvesMarks, PointXTakesNoPartExceptItsVelocityLimits) {
    TDocument d;
    const auto before = Units(d);
    d.Parameter("p2ApX")->SetCalcUnitNo(UnitNo(qPressureBar, "kPa(a)"));
    // Comparing snapshots of the whole module proves more than checking chosen names: p2ApX itself
    // is the single parameter allowed to change, and a tie to any other one would add a name to
    // the list.
    EXPECT_EQ(Changed(before, Units(d)), QStringList{QStringLiteral("p2ApX")});
    for (const char* name : {"T1ApX", "kvApX", "P1ApX", "dpApX"})
        EXPECT_FALSE(d.Parameter(name)->HasSynchronizedUnits()) << name;

    TCalcParameter* u = d.Parameter("u");
    // Unit number 1 is the second unit, so the quantity needs at least two for the next step to be
    // valid.
    ASSERT_GT(TCalcUnits(u->GetCalcQuantity()).Count(), 1);
    u->SetCalcUnitNo(1);
    EXPECT_EQ(d.Parameter("MaxU1ApX")->GetCalcUnitNo(), 1);
    EXPECT_EQ(d.Parameter("MaxU2ApX")->GetCalcUnitNo(), 1);
    EXPECT_EQ(d.Parameter("uDiP2Ap3")->GetCalcUnitNo(), 1);
}

TEST(SCMControlValvesMarks, EveryGroupSharesOneUnitAndNoMore) {
    // Each parameter reaches exactly the others of its group through the ties.
    TDocument d;
    // Maps each parameter to the full set of its group, itself included. A name should stand in
    // one group only, because a second group would replace the first here without notice.
    std::map<QString, QSet<QString>> groupOf;
    for (const char* group : cUnitGroups) {
        // Names are held in small letters, since the spelling in the lists need not be that of the
        // parameters, as with H1 and h1Ap2. The walk below looks parameters up by these lowered
        // names and so relies on a lookup that ignores case.
        QSet<QString> members;
        for (const QString& name : Words(group))
            if (d.Parameter(name)) members.insert(name.toLower());
        for (const QString& name : members)
            groupOf[name] = members;
    }
    // Walks the ties outward from one parameter until nothing new turns up. Members need not be
    // tied to each other directly; a chain is enough. Starting once from each member also shows
    // that the ties lead back, for a one-way tie could leave a walk from its far end short of the
    // full set.
    for (const auto& [name, members] : groupOf) {
        QSet<QString> reached{name};
        QList<TCalcParameter*> open{d.Parameter(name)};
        while (!open.isEmpty())
            for (TCalcParameter* p : open.takeFirst()->GetListSynchronizedUnits())
                if (!reached.contains(p->Name().toLower())) {
                    // Noted as reached before it is queued, so a parameter enters the queue once
                    // and ties that run in a circle cannot keep the walk going.
                    reached.insert(p->Name().toLower());
                    open << p;
                }
        // Equality tests both sides: a missing tie leaves the reached set too small, and a tie
        // into another group makes it too large.
        EXPECT_EQ(reached, members) << qPrintable(name);
    }
    // The travel input keeps its own unit, apart from the travel.
    EXPECT_FALSE(groupOf.at(QStringLiteral("hin")).contains(QStringLiteral("h")));
}

TEST(SCMControlValvesMarks, TemperaturesTravelsAndEnthalpiesFollowTheirGroup) {
    // One parameter to change, the names that must take its unit number and the names that must
    // keep theirs. Numbers can be compared directly here, unlike in the pressure group, where
    // differences have their own unit list.
    struct TCase {
        const char* Changed;
        const char* Followers;
        const char* Apart;
    };
    for (const TCase& c : {
             TCase{"t2Star", "t2StarAp2 t2StarAp3 T1 t2 t2r t2v tvc T1Ap3 t2rAp2 t2vAp3 tvcAp3",
                   "tDesign"},
             TCase{"hin", "hinAp2 hinAp3", "h hAp2 hLimit"},
             TCase{"H1", "h2 Dhv h1Ap2 h2Ap3", "dhv2 S1"},
         }) {
        TDocument d;
        TCalcParameter* changed = d.Parameter(c.Changed);
        ASSERT_NE(changed, nullptr) << c.Changed;
        // Picks a unit that is sure to differ from the present one: 0 gives 1, 1 gives 2 and 2
        // gives 1. Setting the present unit again would prove nothing about the followers. The
        // next line makes sure that the quantity has a unit of that number.
        const int32_t unit = changed->GetCalcUnitNo() == 1 ? 2 : 1;
        ASSERT_LT(unit, TCalcUnits(changed->GetCalcQuantity()).Count()) << c.Changed;
        // Taken before the change, as the names kept apart are compared with their own earlier
        // units, which need not be those of the changed parameter.
        const auto before = Units(d);
        changed->SetCalcUnitNo(unit);
        for (const QString& name : Words(c.Followers))
            EXPECT_EQ(d.Parameter(name)->GetCalcUnitNo(), unit)
                << c.Changed << " " << qPrintable(name);
        for (const QString& name : Words(c.Apart))
            EXPECT_EQ(d.Parameter(name)->GetCalcUnitNo(), before.at(name))
                << c.Changed << " " << qPrintable(name);
    }
}

TEST(SCMControlValvesMarks, TheValveSizesAreFixedAndTheImportantItemsShowSo) {
    TDocument d;
    for (const char* name : {"DNV", "DNV1", "DNVBody"})
        EXPECT_FALSE(d.Item(QLatin1String(name))->GetCanBeModified()) << name;
    EXPECT_TRUE(d.Item(QStringLiteral("kvs"))->GetCanBeModified());

    TMainOptions* options = UMainOptions::MainOptions();
    // The options are shared by the whole program, so the setting is kept here and put back at the
    // end. The lines between use EXPECT only, which goes on after a failure; a failing ASSERT
    // would leave the test and carry the changed option into those that follow.
    const bool wanted = options->WantImportant();
    options->SetWantImportant(true);
    for (const QString& name : Words(cImportant))
        EXPECT_EQ(StdCalcControls::CaptionColorOf(d.Item(name)), options->EditTxColorImportant())
            << qPrintable(name);
    for (const char* name : {"kv", "P1", "Qm", "kvAp2", "DNRes"}) {
        const TCalcItem* item = d.Item(QLatin1String(name));
        // A name without an item is passed over, as these are only samples of items that must not
        // have the colour.
        if (!item) continue;
        EXPECT_NE(StdCalcControls::CaptionColorOf(item), options->EditTxColorImportant()) << name;
    }
    // With the option off, kvs loses the colour although it is still an important item: the colour
    // needs both the mark and the option.
    options->SetWantImportant(false);
    EXPECT_NE(StdCalcControls::CaptionColorOf(d.Item(QStringLiteral("kvs"))),
              options->EditTxColorImportant());
    options->SetWantImportant(wanted);
}

TEST(SCMControlValvesMarks, ADocumentReadBackCarriesTheMarksOfANewOne) {
    // Both switched on, so that the rules of the calculation act on both alike.
    TCalcMessageContainer messages;
    // Declared after its message container and therefore destroyed before it, so the container
    // outlives the document that holds a pointer to it. The second pair below keeps the same
    // order.
    TDocument fresh;
    fresh.Doc->SetCalcMessages(&messages);
    fresh.Doc->SetActive(true);
    // The directory is removed with its file when the test ends, whether it passes or not.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("valve.FCV"));
    ASSERT_TRUE(fresh.Doc->SaveToFile(name, true));
    TCalcMessageContainer readMessages;
    TDocument read;
    read.Doc->SetCalcMessages(&readMessages);
    // Switched on before reading, so the marks compared are those left after a file is read into a
    // document already active.
    read.Doc->SetActive(true);
    ASSERT_TRUE(read.Doc->ReadFromFile(name, true));
    const QStringList all = Words(cHighDetail) + Words(cNotInGraphics) + Words(cNotUtilized) +
                            Words(cIsUsed) + Words(cImportant);
    // Names in several lists come up more than once, which only repeats a check. The new document
    // serves as the measure instead of the lists, since an active calculation may have changed
    // marks that the lists give for an idle one.
    for (const QString& n : all) {
        const TCalcItem* a = fresh.Item(n);
        const TCalcItem* b = read.Item(n);
        ASSERT_NE(b, nullptr) << qPrintable(n);
        EXPECT_EQ(int(b->GetDetailLevel()), int(a->GetDetailLevel())) << qPrintable(n);
        EXPECT_EQ(b->GetUseInGraphics(), a->GetUseInGraphics()) << qPrintable(n);
        EXPECT_EQ(b->GetIsUsed(), a->GetIsUsed()) << qPrintable(n);
        EXPECT_EQ(b->GetImportant(), a->GetImportant()) << qPrintable(n);
    }
    for (const char* n : {"DNV", "DNV1", "DNVBody"})
        EXPECT_FALSE(read.Item(QLatin1String(n))->GetCanBeModified()) << n;
    // Each document is switched off before its messages are taken away, the reverse of the order
    // in which they were set, so it is not active without a container.
    read.Doc->SetActive(false);
    read.Doc->SetCalcMessages(nullptr);
    fresh.Doc->SetActive(false);
    fresh.Doc->SetCalcMessages(nullptr);
}

// ---- the stage tables ---------------------------------------------------------------------

namespace {

// One stage with pressures in bar. The other values are the same for each stage and no test
// compares them with a result.
tAResistor Stage(Extended P1, Extended P2, Extended Pv2) {
    tAResistor r;
    r.fp1 = P1;
    r.fp2 = P2;
    r.fpv2 = Pv2;
    r.ft1 = 20;
    r.fkv = 12.5L;
    r.fFlowstate = fsNormal;
    return r;
}

struct TStageTables {
    TStageTables() {
        D.Doc->GetResistorType()->SetSwitchStatus(rtSilencerIndirect);
        // Two stages in series: the first goes from 10 to 6 bar, and the second starts at those 6
        // and ends at 3. They become rows 0 and 1 of both tables.
        D.Doc->GetLARes()->SetResistorList({Stage(10, 6, 0.5L), Stage(6, 3, 0.25L)});
        // The tables reach the stages through this source, which has to be linked to the document
        // before they are asked for entries.
        Source = new TCalcSource(D.Doc.get());
        Source->SetLinkedCalcModule(D.Doc.get());
        Gas = new tDescriptionListViewGasCV(D.Doc.get());
        Gas->SetCalcSource(Source);
        Liquid = new tDescriptionListViewLiquidCV(D.Doc.get());
        Liquid->SetCalcSource(Source);
    }
    TDocument D;
    TCalcSource* Source = nullptr;
    tDescriptionListViewGasCV* Gas = nullptr;
    tDescriptionListViewLiquidCV* Liquid = nullptr;
};

} // namespace

TEST(SCMControlValvesMarks, TheStageTablesShowTheirPressuresInTheUnitOfP2) {
    TStageTables t;
    ASSERT_EQ(t.Liquid->GetRowCount(), 2);
    // The column comes first and the row second, both as the table counts them, with rows from 0:
    // this is the outlet pressure of the second stage. It shows the stored 3 bar unchanged, before
    // the unit is switched.
    EXPECT_EQ(t.Liquid->GetEntry(3, 1), u"3.0");
    t.D.Parameter("p2")->SetCalcUnitNo(UnitNo(qPressureBar, "kPa(a)"));
    // 6 bar, 3 bar and 0.25 bar in kPa.
    EXPECT_EQ(t.Liquid->GetEntry(2, 1), u"600.0");
    EXPECT_EQ(t.Liquid->GetEntry(3, 1), u"300.0");
    EXPECT_EQ(t.Liquid->GetEntry(16, 1), u"25.0");
    // The number behind a cell is converted as well as its text, so code that reads values gets
    // kPa too.
    EXPECT_DOUBLE_EQ(double(t.Liquid->GetValueEntry(3, 1)), 300.0);
    // Row 0 is the first stage, whose 10 bar become 1000 kPa, written with a comma between the
    // thousands.
    EXPECT_EQ(t.Gas->GetEntry(2, 0), u"1,000.0");
}

TEST(SCMControlValvesMarks, AColumnBeyondTheLayoutGivesTheMissingEntryText) {
    TStageTables t;
    // The text names the row before the column, the other way round from the arguments, so column
    // 19 and row 1 give "Zeile 1, Spalte 19". The gas table ends at column 18 and the liquid table
    // at 16, so both calls ask for the first column beyond.
    EXPECT_EQ(t.Gas->GetEntry(19, 1), u"Zeile 1, Spalte 19 fehlt.");
    EXPECT_EQ(t.Liquid->GetEntry(17, 0), u"Zeile 0, Spalte 17 fehlt.");
    // A number cannot carry the text, so the value is one that IsAvail turns down; a caller should
    // ask IsAvail before calculating with it.
    EXPECT_FALSE(MathUtil::IsAvail(t.Gas->GetValueEntry(19, 1)));
    EXPECT_FALSE(MathUtil::IsAvail(t.Liquid->GetValueEntry(17, 0)));
    // Inside the layout a cell is no missing entry.
    EXPECT_FALSE(t.Gas->GetEntry(18, 1).contains(u"fehlt"));
    // The last column of each layout is tried, where a limit set one too low would show first.
    EXPECT_FALSE(t.Liquid->GetEntry(16, 0).contains(u"fehlt"));
}

} // namespace SCMControlValvesMarksTest
