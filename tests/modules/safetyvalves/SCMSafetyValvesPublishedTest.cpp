// The published properties of the safety-valve document: the names windows,
// dialogs, files and automation clients use, in their order and with the
// class of their item, and that each reads and replaces the main module's
// item itself.
#include "modules/safetyvalves/SCMSafetyValves.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/CustomSCMSubstances.h"
#include "modules/safetyvalves/MCMSafetyValves.h"

#include "tests/modules/safetyvalves/SafetyValveDocumentFixture.h"

#include <QMetaProperty>

#include <gtest/gtest.h>

#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMSafetyValvesPublishedTest {

namespace {

using SafetyValveDocumentTest::TSafetyValveDocumentFixture;

// One row of the expected interface. Both members are plain texts that are compared with what the
// meta-object reports, so the compiler does not notice when a row and the class drift apart; the
// first test below does.
struct TPublished {
    // Spelled with the exact case of the property, since the lookup by name distinguishes case.
    const char* Name;
    // The type as the meta-object spells it, with the star for a pointer: "TCalcSwitch*" for an
    // item, "bool" for a plain value.
    const char* Type;
};

// The interface, letter for letter and in order.
const TPublished cPublished[] = {
    {"UseStoredValveData", "bool"},
    {"FluidState", "TCalcListSwitch*"},
    {"Fluidname2", "TFluidDataMultiSwitch*"},
    {"ExtFluids2", "TDataListSwitch*"},
    {"Phase2", "TCalcListSwitch*"},
    {"DisplayPhase2", "TCalcListSwitch*"},
    {"DisplayPhaseOp", "TCalcListSwitch*"},
    {"CalculatedPhase2", "TCalcListSwitch*"},
    {"CalculatedPhaseOut", "TCalcListSwitch*"},
    {"CalculatedPhaseOp", "TCalcListSwitch*"},
    {"SubstanceType2", "TCalcListSwitch*"},
    {"Concentration2", "TDataListSwitch*"},
    {"SaturatedPhase2", "TCalcListSwitch*"},
    {"EnterFGas", "TCalcListSwitch*"},
    {"Connection", "TCalcListSwitch*"},
    {"API526Type", "TCalcListSwitch*"},
    {"OpeningChar", "TCalcListSwitch*"},
    {"PRVType", "TCalcListSwitch*"},
    {"ExtPType", "TCalcListSwitch*"},
    {"Bellows", "TCalcListSwitch*"},
    {"RhoNRiM2", "TCalcListSwitch*"},
    {"Rho12", "TOverruleParameter*"},
    {"s2", "TOverruleParameter*"},
    {"rho1Mix", "TOverruleParameter*"},
    {"Kappa12", "TOverruleParameter*"},
    {"Dhv2", "TOverruleParameter*"},
    {"Z12", "TOverruleParameter*"},
    {"Tv12", "TOverruleParameter*"},
    {"Pv12", "TOverruleParameter*"},
    {"M2", "TModifyParameter*"},
    {"RhoN2", "TModifyParameter*"},
    {"Ri2", "TModifyParameter*"},
    {"Sg2", "TModifyParameter*"},
    {"Tc2", "TModifyParameter*"},
    {"Pc2", "TModifyParameter*"},
    {"Zn2", "TModifyParameter*"},
    {"Description2", "tCalcString*"},
    {"Manufacturer2", "tCalcString*"},
    {"Formula2", "tCalcString*"},
    {"CASNo2", "tCalcString*"},
    {"ValveFromDatabase", "TCalcSwitch*"},
    {"ValveFromFq4Database", "TCalcSwitch*"},
    {"A0ord0", "TSIVDataMultiSwitch2*"},
    {"VManufacturer", "TDataMultiSwitch*"},
    {"VSeries", "TDataMultiSwitch*"},
    {"AllValves", "TDataMultiSwitch*"},
    {"OnlyFittingValves", "TDataMultiSwitch*"},
    {"VMaterial", "TDataMultiSwitch*"},
    {"FilterValveDatabase", "TCalcSwitch*"},
    {"UseAccumulation", "TCalcSwitch*"},
    {"LineSize", "TCalcSwitch*"},
    {"UseRD", "TCalcSwitch*"},
    {"ManualDN", "TCalcSwitch*"},
    {"UsehMax", "TCalcSwitch*"},
    {"UsePipe1", "TCalcSwitch*"},
    {"Flashing", "TCalcSwitch*"},
    {"Accumulation", "TModifyParameter*"},
    {"Kc", "TModifyParameter*"},
    {"psp", "TInputParameter*"},
    {"p0a", "TOverruleParameter*"},
    {"paf", "TOverruleParameter*"},
    {"pae", "TOverruleParameter*"},
    {"dp1", "TOverruleParameter*"},
    {"pu", "TInputParameter*"},
    {"maxdp2", "TInputParameter*"},
    {"cdtp", "TInputParameter*"},
    {"MAWP", "TInputParameter*"},
    {"UseMAWP", "TCalcSwitch*"},
    {"pDesign", "TModifyParameter*"},
    {"tDesign", "TModifyParameter*"},
    {"tMinDesign", "TModifyParameter*"},
    {"AlphaWLiquid", "TInputParameter*"},
    {"AlphaWGas", "TInputParameter*"},
    {"kASMELiquid", "TInputParameter*"},
    {"kASMEGas", "TInputParameter*"},
    {"AlphaWMix", "TOverruleParameter*"},
    {"A0Valve", "TInOutParameter*"},
    {"hMaxValve", "TInOutParameter*"},
    {"d0Valve", "TInOutParameter*"},
    {"DNValve1", "TInputParameter*"},
    {"DNValve2", "TInputParameter*"},
    {"PNV", "TInputParameter*"},
    {"PNV2", "TInputParameter*"},
    {"t2", "TOverruleParameter*"},
    {"p2", "TOverruleParameter*"},
    {"rho2", "TOverruleParameter*"},
    {"kappa2", "TOverruleParameter*"},
    {"eta2", "TOverruleParameter*"},
    {"cf2", "TOverruleParameter*"},
    {"cfOut", "TOverruleParameter*"},
    {"pv2", "TOverruleParameter*"},
    {"h2", "TOverruleParameter*"},
    {"tv2", "TOverruleParameter*"},
    {"x2", "TOverruleParameter*"},
    {"Z2", "TOverruleParameter*"},
    {"PhiRel2", "TOverruleParameter*"},
    {"psi", "TOutputParameter*"},
    {"AlphaWCalc", "TOutputParameter*"},
    {"AlphaWxLiquid", "TOverruleParameter*"},
    {"AlphaWxGas", "TOverruleParameter*"},
    {"A0Calc", "TOutputParameter*"},
    {"hSugg", "TOutputParameter*"},
    {"Fr", "TOutputParameter*"},
    {"QmT", "TOutputParameter*"},
    {"QvT", "TOutputParameter*"},
    {"QnT", "TOutputParameter*"},
    {"Res", "TOutputParameter*"},
    {"Qmmax", "TOutputParameter*"},
    {"Lw", "TOutputParameter*"},
    {"LA", "TOutputParameter*"},
    {"UsePipe", "TCalcSwitch*"},
    {"qmType", "TCalcListSwitch*"},
    {"ZetaI", "tZetaModifyParameter*"},
    {"linp", "TInputParameter*"},
    {"pui", "TInputParameter*"},
    {"dpZeta", "TOutputParameter*"},
    {"dpl", "TOutputParameter*"},
    {"dpE", "TOutputParameter*"},
    {"dp", "TOutputParameter*"},
    {"zetal", "TOutputParameter*"},
    {"zetaE", "TOutputParameter*"},
    {"zeta", "TOutputParameter*"},
    {"p2i", "TOutputParameter*"},
    {"pEi", "TOutputParameter*"},
    {"p1i", "TOutputParameter*"},
    {"t2i", "TOutputParameter*"},
    {"t1i", "TOutputParameter*"},
    {"Ma2i", "TOutputParameter*"},
    {"MaEi", "TOutputParameter*"},
    {"Ma1i", "TOutputParameter*"},
    {"umi", "TOutputParameter*"},
    {"lambdai", "TOutputParameter*"},
    {"rhoMi", "TOutputParameter*"},
    {"UsePipeP2", "TCalcSwitch*"},
    {"KP2", "TModifyParameter*"},
    {"ZetaIP2", "tZetaModifyParameter*"},
    {"puiP2", "TInputParameter*"},
    {"DNP2", "TDataListSwitch*"},
    {"PNP2", "TDataListSwitch*"},
    {"DaPP2", "TModifyParameter*"},
    {"tpP2", "TModifyParameter*"},
    {"DiPP2", "TInputParameter*"},
    {"linpP2", "TInputParameter*"},
    {"dpZetaP2", "TOutputParameter*"},
    {"dplP2", "TOutputParameter*"},
    {"dpEP2", "TOutputParameter*"},
    {"dpP2", "TOutputParameter*"},
    {"zetalP2", "TOutputParameter*"},
    {"zetaEP2", "TOutputParameter*"},
    {"zetaP2", "TOutputParameter*"},
    {"p2iP2", "TOutputParameter*"},
    {"pEiP2", "TOutputParameter*"},
    {"p1iP2", "TOutputParameter*"},
    {"t2iP2", "TOutputParameter*"},
    {"t1iP2", "TOutputParameter*"},
    {"Ma2iP2", "TOutputParameter*"},
    {"MaEiP2", "TOutputParameter*"},
    {"Ma1iP2", "TOutputParameter*"},
    {"umiP2", "TOutputParameter*"},
    {"lambdaiP2", "TOutputParameter*"},
    {"rhoMiP2", "TOutputParameter*"},
    {"UsePipeP3", "TCalcSwitch*"},
    {"KP3", "TModifyParameter*"},
    {"ZetaIP3", "tZetaModifyParameter*"},
    {"puiP3", "TInputParameter*"},
    {"DNP3", "TDataListSwitch*"},
    {"PNP3", "TDataListSwitch*"},
    {"DaPP3", "TModifyParameter*"},
    {"tpP3", "TModifyParameter*"},
    {"DiPP3", "TInputParameter*"},
    {"linpP3", "TInputParameter*"},
    {"dpZetaP3", "TOutputParameter*"},
    {"dplP3", "TOutputParameter*"},
    {"dpEP3", "TOutputParameter*"},
    {"dpP3", "TOutputParameter*"},
    {"zetalP3", "TOutputParameter*"},
    {"zetaEP3", "TOutputParameter*"},
    {"zetaP3", "TOutputParameter*"},
    {"p2iP3", "TOutputParameter*"},
    {"pEiP3", "TOutputParameter*"},
    {"p1iP3", "TOutputParameter*"},
    {"t2iP3", "TOutputParameter*"},
    {"t1iP3", "TOutputParameter*"},
    {"Ma2iP3", "TOutputParameter*"},
    {"MaEiP3", "TOutputParameter*"},
    {"Ma1iP3", "TOutputParameter*"},
    {"umiP3", "TOutputParameter*"},
    {"lambdaiP3", "TOutputParameter*"},
    {"rhoMiP3", "TOutputParameter*"},
    {"UsePipeP4", "TCalcSwitch*"},
    {"KP4", "TModifyParameter*"},
    {"ZetaIP4", "tZetaModifyParameter*"},
    {"puiP4", "TInputParameter*"},
    {"DNP4", "TDataListSwitch*"},
    {"PNP4", "TDataListSwitch*"},
    {"DaPP4", "TModifyParameter*"},
    {"tpP4", "TModifyParameter*"},
    {"DiPP4", "TInputParameter*"},
    {"linpP4", "TInputParameter*"},
    {"dpZetaP4", "TOutputParameter*"},
    {"dplP4", "TOutputParameter*"},
    {"dpEP4", "TOutputParameter*"},
    {"dpP4", "TOutputParameter*"},
    {"zetalP4", "TOutputParameter*"},
    {"zetaEP4", "TOutputParameter*"},
    {"zetaP4", "TOutputParameter*"},
    {"p2iP4", "TOutputParameter*"},
    {"pEiP4", "TOutputParameter*"},
    {"p1iP4", "TOutputParameter*"},
    {"t2iP4", "TOutputParameter*"},
    {"t1iP4", "TOutputParameter*"},
    {"Ma2iP4", "TOutputParameter*"},
    {"MaEiP4", "TOutputParameter*"},
    {"Ma1iP4", "TOutputParameter*"},
    {"umiP4", "TOutputParameter*"},
    {"lambdaiP4", "TOutputParameter*"},
    {"rhoMiP4", "TOutputParameter*"},
    {"deltap", "TOutputParameter*"},
    {"t0", "TOutputParameter*"},
    {"U", "TOutputParameter*"},
    {"LambdaPipe", "TOutputParameter*"},
    {"Re", "TOutputParameter*"},
    {"zetaZ", "TOutputParameter*"},
    {"l", "TOutputParameter*"},
    {"MaterialClass1", "TDataMultiSwitch*"},
    {"Condition1", "TDataMultiSwitch*"},
    {"K1", "TModifyParameter*"},
    {"ZetaI1", "tZetaModifyParameter*"},
    {"EnterDi1", "TCalcListSwitch*"},
    {"DN1", "TDataListSwitch*"},
    {"PN1", "TDataListSwitch*"},
    {"DaP1", "TModifyParameter*"},
    {"tp1", "TModifyParameter*"},
    {"DiP1", "TInputParameter*"},
    {"deltap1", "TOutputParameter*"},
    {"u1", "TOutputParameter*"},
    {"LambdaPipe1", "TOutputParameter*"},
    {"Re1", "TOutputParameter*"},
    {"zetaZ1", "TOutputParameter*"},
    {"l1inp", "TInputParameter*"},
    {"l1", "TOutputParameter*"},
    {"Norm", "TCalcListSwitch*"},
    {"KviAct", "TOutputParameter*"},
    {"KviReq", "TOutputParameter*"},
    {"KviReq2", "TOutputParameter*"},
    {"ReAct", "TOutputParameter*"},
    {"ReReq", "TOutputParameter*"},
    {"ReReq2", "TOutputParameter*"},
    {"x", "TInputParameter*"},
    {"Showx", "TCalcSwitch*"},
    {"Kw", "TOverruleParameter*"},
    {"Kb", "TOverruleParameter*"},
    {"AllowedOverpressure", "TCalcListSwitch*"},
    {"BellowsUsed", "TCalcSwitch*"},
    {"pOperate", "TInputParameter*"},
    {"tOperate", "TInputParameter*"},
    {"UseSteamEq", "TCalcSwitch*"},
    {"ShowUseSteamEq", "TCalcSwitch*"},
    {"Ksh", "TOutputParameter*"},
    {"Kn", "TOutputParameter*"},
    {"etaB", "TOutputParameter*"},
    {"etaCr", "TOutputParameter*"},
    {"EnterAPI520", "TCalcListSwitch*"},
    {"FlashType", "TCalcListSwitch*"},
    {"FlowType", "TCalcListSwitch*"},
    {"OmegaS", "TOverruleParameter*"},
    {"gAPI", "TOverruleParameter*"},
    {"gISO", "TOverruleParameter*"},
    {"cISO", "TOutputParameter*"},
    {"NISO", "TOverruleParameter*"},
    {"rho9", "TOverruleParameter*"},
    {"rho9mix", "TOverruleParameter*"},
    {"rho9v", "TOverruleParameter*"},
    {"rho9l", "TOverruleParameter*"},
    {"dh", "TOverruleParameter*"},
    {"pVC", "TOverruleParameter*"},
    {"tVC", "TOverruleParameter*"},
    {"rhoVC", "TOverruleParameter*"},
    {"DNV1", "TDataListSwitch*"},
    {"DNV2", "TDataListSwitch*"},
    {"ListPN", "TDataListSwitch*"},
    {"ListPN2", "TDataListSwitch*"},
    {"pmax", "TOverruleParameter*"},
    {"hgmax", "TModifyParameter*"},
    {"hlmax", "TModifyParameter*"},
    {"pmin", "TModifyParameter*"},
    {"tmax", "TModifyParameter*"},
    {"tmin", "TModifyParameter*"},
    {"Pa0p0", "TModifyParameter*"},
    {"OverheatedSteam", "TCalcSwitch*"},
    {"SaturatedSteam", "TCalcSwitch*"},
    {"Water", "TCalcSwitch*"},
    {"Liquid", "TCalcSwitch*"},
    {"Gas", "TCalcSwitch*"},
    {"Corrosive", "TCalcSwitch*"},
    {"HeatTransfer", "TCalcSwitch*"},
    {"CleanService", "TCalcSwitch*"},
    {"HotWater", "TCalcSwitch*"},
    {"ptAccToAPI526", "TCalcSwitch*"},
    {"MustCorrosive", "TCalcSwitch*"},
    {"Description", "tCalcString*"},
    {"TypeNo", "tCalcString*"},
    {"SeriesInfo", "tCalcString*"},
    {"SeriesInfoE", "tCalcString*"},
    {"NoMatCurve", "TCalcSwitch*"},
    {"NoClassCurve", "TCalcSwitch*"},
    {"NoCreepValues", "TCalcSwitch*"},
    {"TempTooHigh", "TCalcSwitch*"},
    {"ptAccTo", "tCalcString*"},
    {"ShowFireCase", "TCalcSwitch*"},
    {"FireSizingMethod", "TCalcListSwitch*"},
    {"Tankshape", "TCalcListSwitch*"},
    {"CylEnds", "TCalcListSwitch*"},
    {"Orientation", "TCalcListSwitch*"},
    {"ficaLs", "TInOutParameter*"},
    {"ficaLt", "TInOutParameter*"},
    {"ficaD", "TInputParameter*"},
    {"ficaH", "TInputParameter*"},
    {"ficaF", "TInputParameter*"},
    {"WettedArea", "TOverruleParameter*"},
    {"EnvFactor", "TOverruleParameter*"},
    {"ficaSizingFactor", "TOverruleParameter*"},
    {"TWall", "TInputParameter*"},
    {"KIns", "TInputParameter*"},
    {"TIns", "TInputParameter*"},
    {"DIns", "TInputParameter*"},
    {"ficaQ", "TOutputParameter*"},
    {"Insulation", "TCalcListSwitch*"},
    {"GoodDrainage", "TCalcSwitch*"},
    {"LsOrLt", "TCalcListSwitch*"},
    {"xacp", "TOutputParameter*"},
    {"Phi", "TOutputParameter*"},
};

// The class's own properties apart from the value older files fill in.
std::vector<QMetaProperty> OwnPublished() {
    // The static meta-object is enough to list the properties, so no document has to be built for
    // it.
    const QMetaObject& meta = TSCMSafetyValves::staticMetaObject;
    std::vector<QMetaProperty> result;
    // Property indices run through the base classes first. Starting at propertyOffset skips the
    // inherited ones, while propertyCount includes them and is thus the right end: an offset of 10
    // and a count of 13 give the indices 10, 11 and 12. The order of the result is the order of
    // declaration in the class.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        if (QByteArray(meta.property(i).name()) != "p1Store") result.push_back(meta.property(i));
    return result;
}

// Goes through the property system by name, as a client without the C++ class would. The variant
// holds a pointer to the item's own class, which Qt converts to QObject*. An unknown name or a
// value that is no object, such as the bool UseStoredValveData, gives null, so callers check the
// result before they use it.
QObject* Read(const QObject* Doc, const char* Name) {
    return Doc->property(Name).value<QObject*>();
}

TEST(SCMSafetyValvesPublished, TheDocumentPublishesItsNamesInOrderWithTheirKinds) {
    const std::vector<QMetaProperty> own = OwnPublished();
    // This has to be an ASSERT: the loop runs over own and uses the same index in cPublished, so a
    // longer class would read past the end of the table. A property added to the class needs a row
    // at the same position, or the test stops here.
    ASSERT_EQ(own.size(), std::size(cPublished));
    for (size_t i = 0; i < own.size(); ++i) {
        // Adds the expected name to each failure in this round. Two properties that swap places
        // show up as two failing rows, each with the name that belongs there.
        SCOPED_TRACE(cPublished[i].Name);
        // Compares the characters, not the pointers, and distinguishes case, so "psp" and "PSP"
        // are different names.
        EXPECT_STREQ(own[i].name(), cPublished[i].Name);
        // The type is compared as text too. An alias for the same class, or a spelling qualified
        // with a namespace, would count as a change.
        EXPECT_STREQ(own[i].typeName(), cPublished[i].Type);
        // A property without a write accessor would still pass the two checks above, yet could not
        // be replaced by name.
        EXPECT_TRUE(own[i].isWritable());
    }
}

TEST(SCMSafetyValvesPublished, EachNameReadsTheMainModulesItemOfThatName) {
    TSafetyValveDocumentFixture f;
    const TMCMSafetyValves* m = f.M();
    for (const TPublished& p : cPublished) {
        // Its value is a bool and not an item, so Read would give null; it has a test of its own
        // below.
        if (QByteArray(p.Name) == "UseStoredValveData") continue;
        SCOPED_TRACE(p.Name);
        QObject* item = Read(f.Doc.get(), p.Name);
        // Ends the test at the first name without an item. Otherwise a null on both sides could
        // pass as equal further down.
        ASSERT_NE(item, nullptr);
        // A second read must give the same object, which rules out a getter that makes a new item
        // on each call.
        EXPECT_EQ(Read(f.Doc.get(), p.Name), item);
        // The main module publishes its items under the same names, but for
        // the case of a few.
        const QMetaObject* meta = m->metaObject();
        // The exact name is tried first and gives -1 if there is none. Only then does the loop
        // below search without regard to case, so an exact match wins over one that differs in
        // case.
        int index = meta->indexOfProperty(p.Name);
        // The condition index < 0 skips the loop after an exact hit and ends it at the first match
        // otherwise. Starting at 0 includes the properties the main module inherits.
        for (int i = 0; index < 0 && i < meta->propertyCount(); ++i)
            if (QString::fromLatin1(meta->property(i).name())
                    .compare(QLatin1String(p.Name), Qt::CaseInsensitive) == 0)
                index = i;
        // Reached with -1 if neither search found the name; property(index) below needs a valid
        // index.
        ASSERT_GE(index, 0);
        // Compares addresses. An equal copy of the item would fail, because a value set on a copy
        // would not reach the main module.
        EXPECT_EQ(meta->property(index).read(m).value<QObject*>(), item);
    }
    // The loop compares one property with another. These two lines tie the names to the C++
    // getters as well, for two names whose case differs from that of the getter: U and u(),
    // LambdaPipe1 and lambdaPipe1().
    EXPECT_EQ(Read(f.Doc.get(), "U"), m->u());
    EXPECT_EQ(Read(f.Doc.get(), "LambdaPipe1"), m->lambdaPipe1());
}

TEST(SCMSafetyValvesPublished, TheDescriptionIsTheBasesMediumDescription) {
    TSafetyValveDocumentFixture f;
    const QMetaObject& base = TCustomSCMSubstances::staticMetaObject;
    // The name exists in the base class and again in the document class. Looking it up in the
    // meta-object of the base finds the base's declaration, whereas property() on the document
    // finds the one of the derived class.
    const QMetaProperty inherited = base.property(base.indexOfProperty("Description"));
    QObject* description = Read(f.Doc.get(), "Description");
    ASSERT_NE(description, nullptr);
    // Both declarations must lead to the same object. If they did not, code that knows only the
    // base class would read and write a different text than code that uses the document's own
    // property.
    EXPECT_EQ(inherited.read(f.Doc.get()).value<QObject*>(), description);
    EXPECT_EQ(description, f.M()->Description());
    // Description2 is published as a separate item, so a mix-up of the two similar names would
    // show here.
    EXPECT_NE(Read(f.Doc.get(), "Description2"), description);
}

TEST(SCMSafetyValvesPublished, UseStoredValveDataStartsFalseAndKeepsWhatIsSet) {
    TSafetyValveDocumentFixture f;
    EXPECT_EQ(f.Doc->property("UseStoredValveData"), QVariant(false));
    // setProperty returns true only for a property the class declares. For an unknown name Qt
    // stores a dynamic property and returns false, and a later property() call would still give
    // the value back.
    EXPECT_TRUE(f.Doc->setProperty("UseStoredValveData", true));
    // Read through the C++ getter this time, so the value must have reached the document itself
    // and not just the property system.
    EXPECT_TRUE(f.Doc->UseStoredValveData());
}

TEST(SCMSafetyValvesPublished, WritingANameReplacesTheMainModulesReference) {
    TSafetyValveDocumentFixture f;
    // Kept so that the original item can be put back at the end.
    TInputParameter* own = f.M()->psp();
    // Lives on the stack and is declared after the fixture, so it is destroyed before the
    // document. It must not stay referenced when the test ends, or the main module would be left
    // with a pointer to a dead object.
    TInputParameter other;
    // The variant carries the type TInputParameter*, which is the declared type of psp;
    // setProperty returns false if a value cannot be converted to the property's type.
    ASSERT_TRUE(f.Doc->setProperty("psp", QVariant::fromValue(&other)));
    // An EXPECT on purpose of the order: a failure here still goes on to the step that puts the
    // original item back, where an ASSERT would leave the test with the local object in place.
    EXPECT_EQ(f.M()->psp(), &other);
    // Undoes the replacement while both objects are still alive.
    ASSERT_TRUE(f.Doc->setProperty("psp", QVariant::fromValue(own)));
    EXPECT_EQ(f.M()->psp(), own);
}

TEST(SCMSafetyValvesPublished, AValueSetThroughANameStartsTheCalculation) {
    TSafetyValveDocumentFixture f;
    f.ApiExample1();
    // Read before the change, so that the expected pressure below is computed from the set
    // pressure of the example and not from a number written out again.
    const Extended psp = f.M()->psp()->GetValue();
    // Fixes the starting point. Without a known relieving pressure before the change, the later
    // comparison would not show that the new accumulation moved it, so the test stops if the
    // example gives something else.
    ASSERT_NEAR(double(f.M()->P1()->GetValue()), 6.70, 1e-9);
    // Read returns the general QObject*, and the cast gives null if the item is of another class.
    // The check below guards the call through this pointer.
    auto* accumulation = qobject_cast<TModifyParameter*>(Read(f.Doc.get(), "Accumulation"));
    ASSERT_NE(accumulation, nullptr);
    // The value is a percentage, which is why 20 appears as 0.2 in the formula. No calculation is
    // requested between this call and the next read of P1, so the change itself must start it.
    accumulation->ModifyValue(20);
    // The relieving pressure follows: pSet + 0.2·(pSet − 1.01325).
    EXPECT_NEAR(double(f.M()->P1()->GetValue()), double(psp + 0.2L * (psp - 1.01325L)), 1e-9);
    EXPECT_TRUE(f.On(104, f.M()->Accumulation()));
}

TEST(SCMSafetyValvesPublished, NamesDifferingInCaseAreNotFound) {
    // A lookup here covers the base classes too, so none of the names below may exist there in
    // that spelling either.
    const QMetaObject& meta = TSCMSafetyValves::staticMetaObject;
    // Each entry is a published name in the wrong case, such as "a0valve" for A0Valve or "PSP" for
    // psp. The search without regard to case in the test of the main module's items is that test's
    // own loop; the property system itself offers none, and a client has to use the exact
    // spelling.
    for (const char* name : {"PSP", "usestoredvalvedata", "a0valve", "description", "dnv1"})
        EXPECT_LT(meta.indexOfProperty(name), 0) << name;
    // Shows that the lookup works at all, since the loop above would also pass on a class that
    // published nothing.
    EXPECT_GE(meta.indexOfProperty("psp"), 0);
}

} // namespace

} // namespace SCMSafetyValvesPublishedTest
