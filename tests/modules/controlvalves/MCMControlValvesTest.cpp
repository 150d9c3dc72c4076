/*
 * Pins down what a freshly built control valve module exposes and how it behaves when an older
 * document is opened or the module is deleted. Apart from the ApproxXfg check, each test builds
 * its own module, so no state passes between tests. Items are reached by list position, number,
 * name, accessor and Qt property, and the list test requires these routes to end at the same
 * objects. The repair tests go through a fixture that puts the module under a document carrying a
 * build string, which must be set before DoAfterOpen is called. The moc include at the end is
 * needed because a Q_OBJECT class is defined in this source file.
 */
#include "core/substances/CCMSubstances.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "MCMControlValvesTestDocument.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLink.h"
#include "modulebase/CustomSCMSubstancesMaterialPipeFlow.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/controlvalves/SCMCVMixPhase.h"
#include "modules/controlvalves/uRiDescription.h"
#include "modules/throttling/uControlValves.h"
#include "modules/throttling/uResistor.h"

#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QPointer>

#include <algorithm>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// A derived main module that adds an item of its own before building the list.
class TCVDerivedModule : public TCustomMCM3ControlValves {
    Q_OBJECT
    Q_PROPERTY(TInputParameter* Extra READ Extra WRITE SetExtra)

public:
    // The base constructor has finished before fExtra is created, so the base items exist first.
    // The new item gets no name here, yet the derived-module test finds it as "Extra", the name of
    // the property that returns it.
    explicit TCVDerivedModule(QObject* AOwner = nullptr)
        : TCustomMCM3ControlValves(AOwner), fExtra(new TInputParameter(this, qNoUnit)) {
        // Must stay in the body, after the initializer list has set fExtra. Otherwise the Extra
        // property would hand out an uninitialised pointer while the list is being built.
        BuildParameterList();
    }
    TInputParameter* Extra() const { return fExtra; }
    void SetExtra(TInputParameter* Value) { fExtra = Value; }

private:
    TInputParameter* fExtra;
};

// Reads the class name from the Qt meta-object, so a subclass without its own Q_OBJECT macro is
// reported under the nearest base that has one.
QString ClassOf(const TCalcItem* Item) {
    return QString::fromLatin1(Item->metaObject()->className());
}

// Looks up an item and casts it to a parameter. The result is null both for an unknown name and
// for an item of another kind, such as a switch. GoogleTest's ASSERT macros need a void function,
// so a miss is recorded with EXPECT and null is still returned. Callers dereference the result at
// once and must pass names of existing parameters.
TCalcParameter* Parameter(const TMCM3ControlValves& M, const char* Name) {
    auto* p = qobject_cast<TCalcParameter*>(M.CalcItemByName(QString::fromLatin1(Name)));
    EXPECT_NE(p, nullptr) << Name;
    return p;
}

// Stores the value and then asks the parameter whether it lies within its bounds. The value is not
// put back, so the parameter keeps the last number tried, even a rejected one.
bool Accepts(TCalcParameter* P, Extended Value) {
    P->SetValue(Value);
    return P->GetInBounds();
}

// ---- item list ----

TEST(MCMControlValves, ListsTheInheritedItemsThenItsOwnInDeclarationOrder) {
    TMCM3ControlValves m;
    const std::vector<TCalcItem*>& items = m.GetCalcItemsUnsorted();
    // Guards the unsigned subtraction below, which would wrap to a huge count if the list held
    // fewer than 671 items.
    ASSERT_GT(items.size(), 671u);
    const std::size_t inherited = items.size() - 671;
    EXPECT_EQ(items[0], m.Identifier());
    for (const char* name : {"P1", "Rho1", "H1", "DN", "DNV", "pMaxPN", "P1Ap2", "QmApX", "tp", "A",
                             "QmOrQv", "NoOfValidOps", "NoOfEnteredOps", "Use2ndOp"}) {
        TCalcItem* item = m.CalcItemByName(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        // An item missing from the list gives a position equal to the list size, which is not
        // below the inherited count, so that case fails here too.
        const auto pos = std::find(items.begin(), items.end(), item) - items.begin();
        EXPECT_LT(std::size_t(pos), inherited) << name;
    }
    // The inherited part is the item list of the three-point flow base.
    TMCM3SubstancesMaterialPipe3Flow base;
    // Fatal on a mismatch because the loop below indexes both lists up to the same count.
    ASSERT_EQ(base.GetCalcItemsUnsorted().size(), inherited);
    for (std::size_t i = 0; i < inherited; ++i)
        EXPECT_EQ(items[i]->Name(), base.GetCalcItemsUnsorted()[i]->Name()) << i;
    // Item numbers start at 1 while list positions start at 0. Number 1 sits at position
    // inherited, and number 671 at inherited + 670, the last position in the list.
    for (int no = 1; no <= 671; ++no) {
        ASSERT_EQ(items[inherited + no - 1], m.ItemByNo(no)) << no;
        EXPECT_EQ(m.ItemByNo(no)->Name(), TCustomMCM3ControlValves::ItemName(no));
    }
    // The loop above shows that list, numbers and names agree with each other, but not that a
    // number belongs to a given accessor. These anchors do: one item inserted before number 96
    // would move kv to 97 and fail here, as would the later anchors.
    EXPECT_EQ(m.ItemByNo(1), m.WhatToCalculate());
    EXPECT_EQ(m.ItemByNo(96), m.kv());
    EXPECT_EQ(m.ItemByNo(375), m.kvAp2());
    EXPECT_EQ(m.ItemByNo(378), m.t2wiAp2());
    EXPECT_EQ(m.ItemByNo(453), m.t2wiAp3());
    EXPECT_EQ(m.ItemByNo(525), m.kvApX());
    EXPECT_EQ(m.ItemByNo(599), m.t1Max());
    EXPECT_EQ(m.ItemByNo(671), m.dk());
    // Numbers just outside 1 to 671 give null, not a neighbouring or inherited item.
    EXPECT_EQ(m.ItemByNo(0), nullptr);
    EXPECT_EQ(m.ItemByNo(672), nullptr);
    EXPECT_EQ(m.CalcItemByName(QStringLiteral("kv")), m.kv());
    EXPECT_EQ(m.CalcItemByName(QStringLiteral("kvApX")), m.kvApX());
    // Published as properties of the same names, in the same order.
    const QMetaObject& mo = TCustomMCM3ControlValves::staticMetaObject;
    // propertyCount includes the properties of the base classes, so the difference is what this
    // class declares itself. A new item therefore needs a property as well, and the count 671 must
    // be changed throughout these tests.
    ASSERT_EQ(mo.propertyCount() - mo.superClass()->propertyCount(), 671);
    for (int no = 1; no <= 671; ++no) {
        // A class's own properties start at the index equal to its superclass's count, so number 1
        // maps to offset 0.
        const QMetaProperty prop = mo.property(mo.superClass()->propertyCount() + no - 1);
        ASSERT_EQ(QLatin1String(prop.name()), TCustomMCM3ControlValves::ItemName(no));
        EXPECT_TRUE(prop.isWritable());
        // Reading through QObject* lets one comparison serve properties of different item classes,
        // and it proves that the property returns the item itself.
        EXPECT_EQ(prop.read(&m).value<QObject*>(), m.ItemByNo(no));
    }
    EXPECT_EQ(m.property("vDyn").value<QObject*>(), m.vDyn());
}

TEST(MCMControlValves, ADerivedModuleListsItsOwnItemsAfterThese) {
    TCVDerivedModule m;
    const std::vector<TCalcItem*>& items = m.GetCalcItemsUnsorted();
    // The derived module adds one item to the 671, so at least 672 entries must exist before the
    // positions below are counted back from the end.
    ASSERT_GT(items.size(), 672u);
    EXPECT_EQ(items.back(), m.Extra());
    EXPECT_EQ(items[items.size() - 2], m.dk());
    // With N items, Extra is at N-1, number 671 at N-2 and number 1 at N-672, which is 670 places
    // before number 671.
    EXPECT_EQ(items[items.size() - 672], m.WhatToCalculate());
    EXPECT_EQ(m.CalcItemByName(QStringLiteral("Extra")), m.Extra());
    // No caption was set for this item, so its name is shown instead.
    EXPECT_EQ(m.Extra()->GetCaption(), u"Extra");
}

TEST(MCMControlValves, CountsItsItemsByClass) {
    TMCM3ControlValves m;
    std::map<QString, int> counts;
    for (int no = 1; no <= 671; ++no) ++counts[ClassOf(m.ItemByNo(no))];
    // The counts add up to 671, the number of the module's own items. Moving an item to another
    // class therefore changes two entries, and adding an item changes one entry as well as the
    // total.
    const std::map<QString, int> expected{
        {"TOutputParameter", 264},        {"TOverruleParameter", 123},
        {"TModifyParameter", 82},         {"TInOutParameter", 40},
        {"TInputParameter", 17},          {"tSoundOutputParameter", 8},
        {"tRiOutputParameter", 5},        {"TResistorOutputParameter", 4},
        {"TCalcRelevantString", 5},       {"TCalcSwitch", 45},
        {"TCalcListSwitch", 59},          {"TDataListSwitch", 9},
        {"TDNVDataListSwitch", 2},        {"TDataMultiSwitch", 6},
        {"TMatDataMultiSwitch", 2}};
    // Comparing whole maps also fails on a class that is not listed above, not just on a wrong
    // count.
    EXPECT_EQ(counts, expected);
    // Totals would stay the same if two items exchanged classes, so some special sound, resistor
    // and Ri items are checked one by one.
    EXPECT_EQ(ClassOf(m.LpAaAp3()), u"tSoundOutputParameter");
    EXPECT_EQ(ClassOf(m.LaTotApX()), u"tSoundOutputParameter");
    EXPECT_EQ(ClassOf(m.LAResAp2()), u"TResistorOutputParameter");
    EXPECT_EQ(ClassOf(m.ReliiAp2()), u"tRiOutputParameter");
    EXPECT_NE(m.RiChar()->GetRiDescription(), nullptr);
    EXPECT_TRUE(m.LARes()->GetResistorList().empty());
}

TEST(MCMControlValves, FindsTheIrregularlySpelledNames) {
    TMCM3ControlValves m;
    for (const char* name :
         {"ValveFromFQ4Database", "FlowStateResApX", "tP1", "dtApX", "hLimit", "dH", "KvsSuggOpt",
          "SigmaCH", "MaxU2", "p2res", "SigmaCHAp2", "tvcAp2", "SigmaCHAp3", "SigmaCHApX", "vDyn",
          "ApplicationOf", "kvkvsAp2", "cfcAP2", "cfcAPX"}) {
        const TCalcItem* item = m.CalcItemByName(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        // Comparing the name back pins the exact letter case, as in cfcAP2 with a capital P beside
        // kvkvsAp2.
        EXPECT_EQ(item->Name(), QString::fromLatin1(name));
    }
    // The base item and its copies can differ: cfc starts as not utilized, while cfcAP3 is
    // utilized.
    EXPECT_EQ(m.CalcItemByName(QStringLiteral("cfc"))->GetUtilized(), false);
    EXPECT_EQ(m.cfcAP3()->GetUtilized(), true);
}

// ---- captions ----

TEST(MCMControlValves, CaptionsInGerman) {
    TMCM3ControlValves m;
    struct TCase {
        TCalcItem* Item;
        QString Short;
        QString Caption;
    };
    // Copies usually keep the long caption and add a suffix to the short one: "Kv" becomes
    // "Kv,Bp2" for Ap2 and "Kv,x" for ApX. The suffix is added even to an empty short caption,
    // which gives ",Bp3" for MechDamageAp3. There are exceptions, such as Maxu1Ap3 with plain
    // "u1,max". Where the caption equals the item's name, as for lpi2000Res, the name is what is
    // displayed.
    const TCase cases[] = {
        {m.kv(), u"Kv"_qs, u"Durchflusskoeffizient"_qs},
        {m.kvAp2(), u"Kv,Bp2"_qs, u"Durchflusskoeffizient"_qs},
        {m.kvApX(), u"Kv,x"_qs, u"Durchflusskoeffizient"_qs},
        {m.rho2StarAp2(), u"ϱ2\",Bp2"_qs, u"Gasdichte (t2,p2)"_qs},
        {m.t2r(), u"t2"_qs, u"Betriebstemperatur (Ventilausgang)"_qs},
        {m.t2rApX(), u"t2,x"_qs, u"Betriebstemperatur (Ventilausgang)"_qs},
        {m.t2vAp2(), u""_qs, u"t2vAp2"_qs},
        {m.Maxu1Ap3(), u"u1,max"_qs, u"Max. zulaessige Stroemungsgeschwindigkeit"_qs},
        {m.uAp3(), u"u1,Bp3"_qs, u"Stroemungsgeschwindigkeit"_qs},
        {m.P1(), u"p1"_qs, u"Absoluter Druck vor dem Ventil"_qs},
        {m.DNV(), u"DN2"_qs, u"Ventilnennweitenwert im Ausgang"_qs},
        {m.DNV1(), u"DN1"_qs, u"Ventilnennweitenwert im Eingang"_qs},
        {m.Rho1(), u"ϱ1"_qs, u"Betriebsdichte (t1,p1)"_qs},
        {m.H1(), u"h1'"_qs, u"Spezifische Enthalpie"_qs},
        {m.DaP(), u"Do2"_qs, u"Rohraussendurchmesser nach dem Ventil"_qs},
        {m.PipeClass(), u""_qs, u"Baulaenge und Druckstufe nach"_qs},
        {m.lpi2000Res(), u"Lpi"_qs, u"lpi2000Res"_qs},
        {m.LpAa4000(), u"LpAe"_qs, u"LpAa4000"_qs},
        {m.pMaxPNResAp2(), u"p,max,Bp2"_qs, u"Maximaler Betriebsdruck"_qs},
        {m.FlowStateResAp2(), u""_qs, u"Durchflussbedingungen"_qs},
        {m.FlowTypeAp2(), u"Stroemung,Bp2"_qs, u"Stroemungszustand"_qs},
        {m.RegimeApX(), u"r,x"_qs, u"Regime nach DIN/IEC 534"_qs},
        {m.MechDamageAp3(), u",Bp3"_qs, u"Beschaedigung, hohe Geschwindigkeit!"_qs},
        {m.dtAp2(), u"Δtv,Bp2"_qs, u"Temperaturdifferenz zum Siedepunkt"_qs},
        {m.hinAp2(), u"h/h100,Bp2"_qs, u"Hub-/Drehwinkelverhaeltnis"_qs},
        {m.pwiAp2(), u"p1,i,Bp2"_qs, u"Abs. Druck (Einspritzwasser)"_qs},
        {m.xFG2LApX(), u"x2',x"_qs, u"Massenflashanteil (Ventilaustritt)"_qs},
        {m.OpCaptionAp2(), u""_qs, u"Mittlere Menge"_qs},
        {m.Ci(), u"Ci"_qs, u"Static controllability index"_qs},
        {m.p2StarAp3(), u",Bp3"_qs, u"p2StarAp3"_qs},
        {m.Compressible(), u""_qs, u"Kompressibel"_qs},
        {m.KvOrH(), u"Cv,s"_qs, u"Eingabe"_qs},
        {m.KvLimOrHLim(), u"CvLim,sLim"_qs, u"Eingabe"_qs},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(c.Item->GetShortCaption(), c.Short) << c.Item->Name().toStdString();
        EXPECT_EQ(c.Item->GetCaption(), c.Caption) << c.Item->Name().toStdString();
    }
    EXPECT_EQ(m.hinAp2()->GetShortCaption(), m.hAp2()->GetShortCaption());
    // The copies of the inherited pipe limit follow it.
    EXPECT_EQ(m.pMaxPNAp2()->GetShortCaption(), m.pMaxPN()->GetShortCaption() + u",Bp2"_qs);
    // The copy's detail level is compared with the inherited item rather than with a constant, so
    // a change of level in the base must reach the copy too.
    EXPECT_EQ(m.pMaxPNApX()->GetDetailLevel(), m.pMaxPN()->GetDetailLevel());
    EXPECT_EQ(m.pMaxPNResAp2()->GetDetailLevel(), dlHigh);
}

// ---- switches and lists ----

QStringList Values(const TCalcListSwitch* S) {
    // Gathers the stored entries in index order without asking which are visible, so hidden
    // entries are included. An empty list gives an empty result.
    QStringList values;
    for (int i = 0; i < S->GetValueCount(); ++i) values << S->GetValueList()->Strings(i);
    return values;
}

TEST(MCMControlValves, ListSwitchesHoldTheirEntriesAndOfferTheVisibleOnes) {
    TMCM3ControlValves m;
    EXPECT_EQ(Values(m.WhatToCalculate()), (QStringList{"Kv/Cv", "qm", "p1", "p2", "-"}));
    // Index 4, the "-" entry, is stored but not offered. Hiding an entry leaves the indexes of the
    // others unchanged, so a switch status keeps its meaning.
    EXPECT_EQ(m.WhatToCalculate()->GetVisibleIndexes(), (TVisibleSwitchIndexes{0, 1, 2, 3}));
    EXPECT_EQ(m.HardClass()->GetValueCount(), 9);
    // Nine entries are stored and seven are offered; indexes 0 and 3 are hidden.
    EXPECT_EQ(m.HardClass()->GetVisibleIndexes(), (TVisibleSwitchIndexes{1, 2, 4, 5, 6, 7, 8}));
    for (TCalcListSwitch* s :
         {m.GlobeType(), m.AxialType(), m.RotaryType(), m.ButterflyType(), m.BallValveType()}) {
        // Index 0 is a blank placeholder that is held but not offered, so the first entry a user
        // can pick is index 1.
        EXPECT_EQ(s->GetValueList()->Strings(0), u" ") << s->Name().toStdString();
        EXPECT_FALSE(s->GetVisibleIndexes().Contains(0)) << s->Name().toStdString();
        EXPECT_TRUE(s->GetVisibleIndexes().Contains(1)) << s->Name().toStdString();
    }
    // Fatal on a mismatch because the next line reads index 10, the last of eleven entries.
    ASSERT_EQ(m.FlowStateAp3()->GetValueCount(), 11);
    EXPECT_EQ(m.FlowStateAp3()->GetValueList()->Strings(10), u"Choked Flow, Rohrleitungsstress!");
    EXPECT_EQ(Values(m.FlowStateResApX()), Values(m.FlowState()));
    // Not all copies take over the entries of their base: RegimeAp3 starts empty although Regime
    // has six, whereas FlowStateResApX matches FlowState in full.
    EXPECT_EQ(m.FlowTypeAp3()->GetValueCount(), 0);
    EXPECT_EQ(m.RegimeAp3()->GetValueCount(), 0);
    EXPECT_EQ(m.Regime()->GetValueCount(), 6);
    EXPECT_EQ(Values(m.KvOrH()), (QStringList{"Cv", "s"}));
    EXPECT_EQ(Values(m.KvLimOrHLim()), (QStringList{"Cv", "s"}));
    EXPECT_EQ(Values(m.Compressible()), (QStringList{"nein", "ja"}));
    EXPECT_EQ(Values(m.ValveTypeRes()), Values(m.ValveType()));
    EXPECT_EQ(m.ValveType()->GetValueCount(), 11);
    EXPECT_EQ(m.PNClassRes()->GetValueCount(), 9);
    EXPECT_EQ(m.CharacteristicType()->GetValueList()->Strings(4), u"Messwerte");
    EXPECT_EQ(m.ListDN()->GetValueCount(), 0);
}

TEST(MCMControlValves, OnlyTheSteamSwitchesStartSet) {
    TMCM3ControlValves m;
    EXPECT_TRUE(m.SteamConverter()->GetChecked());
    EXPECT_FALSE(m.SteamCooler()->GetChecked());
    EXPECT_EQ(m.SteamConverter()->GetSwitchStatus(), cbChecked);
    EXPECT_EQ(m.SteamCooler()->GetSwitchStatus(), cbUnchecked);
    // Compared with a default-constructed switch instead of a fixed status, so the test states
    // that the module leaves this switch untouched, whatever that default is.
    EXPECT_EQ(m.InjectionValve()->GetSwitchStatus(), TCalcSwitch().GetSwitchStatus());
}

// ---- bounds ----

TEST(MCMControlValves, BoundsOfTheLimitedParameters) {
    TMCM3ControlValves m;
    struct TCase {
        const char* Name;
        Extended Value;
        bool InBounds;
    };
    // Limits are inclusive: aMin accepts 5 and 50 but not 4.9 or 50.1, and NRes accepts 1 to 25. A
    // copy need not share the limit of its base: 1001 is rejected for Maxu1 and accepted for
    // Maxu1Ap2, while PhiRel2 and PhiRel2Ap2 both accept 100000. The cases run on one module, each
    // overwriting the value left by the previous one.
    const TCase cases[] = {
        {"aMin", 4.9L, false},       {"aMin", 5, true},           {"aMin", 50, true},
        {"aMin", 50.1L, false},      {"PhiRel2", 100000, true},   {"PhiRel2Ap2", 100000, true},
        {"PhiRel2Ap2", 100001, false}, {"PhiRel2Ap2", -1, false}, {"Maxu1", 1000, true},
        {"Maxu1", 1001, false},      {"MaxU2", 1001, false},      {"Maxu1Ap2", 1001, true},
        {"MaxUMD1", 1001, true},     {"Maxu1Ap1", 1001, true},    {"NRes", 0, false},
        {"NRes", 1, true},           {"NRes", 25, true},          {"NRes", 26, false},
        {"dpowi", -0.1L, false},     {"dpowi", 0, true},          {"dpowi", 3, true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Accepts(Parameter(m, c.Name), c.Value), c.InBounds)
            << c.Name << " " << double(c.Value);
    EXPECT_TRUE(m.aMin()->GetIsUsed());
}

TEST(MCMControlValves, CavitationIndexesAndTheirCopiesAreBoundedFromOne) {
    TMCM3ControlValves m;
    for (const char* index : {"Sigma", "SigmaP", "SigmaV", "SigmaMR", "SigmaI", "SigmaID", "SigmaCH"})
        for (const char* suffix : {"", "Ap2", "Ap3", "ApX"}) {
            // Held in a local so that the character data stays valid for the lookup and for the
            // failure messages. Seven indexes with four suffixes make 28 parameters.
            const QByteArray name = QByteArray(index) + suffix;
            TCalcParameter* p = Parameter(m, name.constData());
            EXPECT_EQ(p->GetLowerBound(), 1) << name.constData();
            EXPECT_EQ(p->GetUpperBound(), 1E20L) << name.constData();
            // The lower bound itself is allowed: 0.99 is refused and exactly 1 is accepted.
            EXPECT_FALSE(Accepts(p, 0.99L)) << name.constData();
            EXPECT_TRUE(Accepts(p, 1)) << name.constData();
        }
}

// ---- flags ----

TEST(MCMControlValves, FlagsAtConstruction) {
    TMCM3ControlValves m;
    EXPECT_FALSE(m.p2()->GetCanBeOverruled());
    EXPECT_FALSE(m.p2Ap3()->GetCanBeOverruled());
    // Flags are set per item and cannot be inferred from the base: rho2 cannot be overruled but
    // rho2Ap3 can, whereas p2 and p2Ap3 are both locked.
    EXPECT_FALSE(m.rho2()->GetCanBeOverruled());
    EXPECT_TRUE(m.rho2Ap3()->GetCanBeOverruled());
    EXPECT_TRUE(m.Z2ApX()->GetCanBeOverruled());
    EXPECT_EQ(m.ValvedpMax()->GetInputState(), isDataBase);
    EXPECT_FALSE(m.ValvedpMax()->GetCanBeModified());
    EXPECT_TRUE(m.ValveXmax()->GetCanBeModified());
    // Naming the element type lets accessors that return different item classes stand in one list,
    // since each pointer converts to TCalcItem*.
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{m.vDyn(), m.hTP(), m.Ci(), m.CiRFR()}) {
        EXPECT_EQ(item->GetInputState(), isCalculated) << item->Name().toStdString();
        EXPECT_FALSE(item->GetCanBeOverruled()) << item->Name().toStdString();
    }
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{m.DaP1(), m.tP1(), m.DiP1(), m.dqdh()})
        EXPECT_EQ(item->GetDetailLevel(), dlHigh) << item->Name().toStdString();
    EXPECT_EQ(m.fPulpAp2()->GetDetailLevel(), dlLow);
    EXPECT_EQ(m.t2()->GetInputState(), isCalculated);
    // The base and its copy start from different sources: t2 is calculated, while t2Ap2 counts as
    // user input.
    EXPECT_EQ(m.t2Ap2()->GetInputState(), isUser);
    EXPECT_TRUE(m.t2Ap3()->GetCanBeOverruled());
    // The two flow switches of the same point are opposites: the state comes from the database and
    // is locked, while the type belongs to the user and can be modified.
    EXPECT_EQ(m.FlowStateAp2()->GetInputState(), isDataBase);
    EXPECT_FALSE(m.FlowStateAp2()->GetCanBeModified());
    EXPECT_EQ(m.FlowTypeAp2()->GetInputState(), isUser);
    EXPECT_TRUE(m.FlowTypeAp2()->GetCanBeModified());
    EXPECT_FALSE(m.ValveFromDatabase()->GetEnabled());
    EXPECT_FALSE(m.FilterValveDatabase()->GetUtilized());
    EXPECT_TRUE(m.Flashing()->GetReadOnly());
    EXPECT_FALSE(m.ds()->GetUtilized());
    EXPECT_TRUE(m.dsAp2()->GetUtilized());
    // Marked in use, or not, at construction.
    EXPECT_TRUE(m.frApX()->GetIsUsed());
    // Copies of one item do not share this mark. frApX is in use and frAp2 is not, while for uDiP1
    // it is Ap3 that is in use and ApX that is not.
    EXPECT_FALSE(m.frAp2()->GetIsUsed());
    EXPECT_TRUE(m.cf2Ap2()->GetIsUsed());
    EXPECT_FALSE(m.rho2StarAp2()->GetIsUsed());
    EXPECT_TRUE(m.uDiP1Ap3()->GetIsUsed());
    EXPECT_FALSE(m.uDiP1ApX()->GetIsUsed());
    EXPECT_TRUE(m.MechDamageApX()->GetIsUsed());
    EXPECT_TRUE(m.DaP()->GetIsUsed());
    EXPECT_TRUE(m.hSuggOpt()->GetIsUsed());
}

TEST(MCMControlValves, ReferencesAndStateAtConstruction) {
    TMCM3ControlValves m;
    EXPECT_EQ(m.DNV1Item(), m.DNV());
    EXPECT_EQ(m.ListDN1Item(), m.ListDN());
    // Both pressure limits refer to the same pDesign item, and both upper temperature limits to
    // tDesign, so a change to one design item is seen on both sides of the valve.
    EXPECT_EQ(m.P1maxParam(), m.pDesign());
    EXPECT_EQ(m.P2maxParam(), m.pDesign());
    EXPECT_EQ(m.T1maxParam(), m.tDesign());
    EXPECT_EQ(m.T2maxParam(), m.tDesign());
    EXPECT_EQ(m.TminParam(), m.tMinDesign());
    // The index counts from 0, with the base item first and the ApX copy at 3.
    EXPECT_EQ(m.p2Test(0), m.p2());
    EXPECT_EQ(m.p2Test(3), m.p2ApX());
    EXPECT_FALSE(m.GetCheckingMessages());
    EXPECT_FALSE(m.GetIsPhaseMCM());
    EXPECT_TRUE(m.ResistorKvList().empty());
    EXPECT_EQ(m.GetClone(), nullptr);
    // A value that has not been entered or calculated is NA, not zero, and is tested through IsNA.
    EXPECT_TRUE(IsNA(m.kv()->GetValue()));
}

// ---- ApproxXfg ----

TEST(MCMControlValves, ApproxXfgScalesTheReferenceVapourFraction) {
    using MCMControlValves::ApproxXfg;
    // Worked through: 0.1 * 16 * 373.15 / 393.15 = 1.518606. The temperatures are passed in
    // degrees Celsius and enter the ratio as absolute values, 100 + 273.15 over 120 + 273.15. The
    // result may exceed 1; it is not clipped.
    const Extended x = ApproxXfg(2, 100, 0.1L, 4, 120);
    EXPECT_NEAR(double(x), 1.518606, 5E-7);
    // The tolerance is a few units in the last place of a double, so this checks the formula
    // itself, while the check above checks the six printed decimals.
    EXPECT_NEAR(double(x), double(0.1L * 16 * 373.15L / 393.15L), 1E-15);
    EXPECT_TRUE(IsNA(ApproxXfg(2, 100, 0.1L, 0, 120)));
    EXPECT_TRUE(IsNA(ApproxXfg(2, 100, 0.1L, -1, 120)));
    EXPECT_TRUE(IsNA(ApproxXfg(0, 100, 0.1L, 4, 120)));
    // -273.15 makes the absolute temperature in the denominator zero, and the answer is NA instead
    // of a division by zero.
    EXPECT_TRUE(IsNA(ApproxXfg(2, 100, 0.1L, 4, -273.15L)));
    for (int i = 0; i < 5; ++i) {
        // The array is rebuilt on each pass, so exactly one argument is NA at a time and each is
        // shown to be enough to make the result NA.
        Extended a[5] = {2, 100, 0.1L, 4, 120};
        a[i] = NA();
        EXPECT_TRUE(IsNA(ApproxXfg(a[0], a[1], a[2], a[3], a[4]))) << i;
    }
}

// ---- after-open repairs ----

struct TOpenFixture {
    // The build string is in place before the module is created. The module becomes a child of the
    // document, which deletes it, so tests must not delete it themselves.
    explicit TOpenFixture(const char* Build) {
        Document.SetFLUVONBuild(QString::fromLatin1(Build));
        Module = new TMCM3ControlValves(&Document);
    }
    // Declared before Document so that it is destroyed after it. The module, which may still refer
    // to this valve as a data source, is gone by then.
    TCharacteristicValveSwitch Valve;
    TCVBuildDocument Document;
    TMCM3ControlValves* Module;
};

TEST(MCMControlValves, OldFilesWithAModifiedValveSizeButNoSizeTextLoseTheModification) {
    for (const auto& [build, keeps] : {std::pair{"5.9.9", false}, std::pair{"6.0.0.0", true},
                                      std::pair{"7.0.2", true}, std::pair{"unreadable", true}}) {
        TOpenFixture f(build);
        f.Module->DNV()->SetModified(true);
        f.Module->DoAfterOpen(QStringLiteral("old.FCV"), true);
        EXPECT_EQ(f.Module->DNV()->GetModified(), keeps) << build;
    }
    // With a size text present the same old build keeps its modification, so both conditions, old
    // build and empty text, are needed for the repair.
    TOpenFixture withText("5.9.9");
    withText.Module->ListDN()->SetText(QStringLiteral("DN 50"));
    withText.Module->DNV()->SetModified(true);
    withText.Module->DoAfterOpen(QStringLiteral("old.FCV"), true);
    EXPECT_TRUE(withText.Module->DNV()->GetModified());
}

TEST(MCMControlValves, MeasuredCharacteristicsOfDatabaseValvesAreRestoredUpToBuild701) {
    struct TCase {
        const char* Build;
        bool FromDatabase;
        bool ValidCurve;
        int32_t Expected;
    };
    // The build limit is not a single threshold: 6.0.14 is repaired and 6.0.15 is not, although
    // 7.0.1 is repaired again and 7.0.2 is not. Replacing this with one comparison against 7.0.1
    // would break the 6.0.15 case. The repair also needs a valve from the database and a valid
    // curve; if either is missing, or the build is unreadable, the characteristic stays as it was.
    const TCase cases[] = {
        {"7.0.1", true, true, ctMeasuredValues}, {"6.0.14", true, true, ctMeasuredValues},
        {"7.0.2", true, true, ctModified_eq},    {"6.0.15", true, true, ctModified_eq},
        {"7.0.1", false, true, ctModified_eq},   {"7.0.1", true, false, ctModified_eq},
        {"x", true, true, ctModified_eq},
    };
    for (const TCase& c : cases) {
        TOpenFixture f(c.Build);
        // The fixture's valve stands in for the database record that supplies the curve. Without
        // it the switch has no data source, which is the case of no valid curve.
        if (c.ValidCurve) f.Module->ValveType()->SetDataSourceCalcItem(&f.Valve);
        f.Module->ValveFromDatabase()->SetChecked(c.FromDatabase);
        // A known starting status other than measured values, so finding it unchanged after
        // opening means that no repair took place.
        f.Module->CharacteristicType()->SetSwitchStatus(ctModified_eq);
        f.Module->DoAfterOpen(QStringLiteral("old.FCV"), true);
        EXPECT_EQ(f.Module->CharacteristicType()->GetSwitchStatus(), c.Expected)
            << c.Build << " " << c.FromDatabase << " " << c.ValidCurve;
        // Unlinks the fixture's valve before the fixture is torn down, so the module holds no
        // pointer to it during destruction.
        f.Module->ValveType()->SetDataSourceCalcItem(nullptr);
    }
}

// ---- destruction ----

TEST(MCMControlValves, DestructionFreesTheItemsAndTheCloneOnly) {
    QObject owner;
    // A sibling under the same owner, used to show that deleting the module leaves the owner's
    // other children alone.
    QPointer<QObject> neighbour = new QObject(&owner);
    auto* m = new TMCM3ControlValves(&owner);
    // A QPointer turns null when its object is destroyed, so it can be tested after the delete
    // where a raw pointer could not. The samples cover an own item, the last own item and an
    // inherited one.
    QPointer<TCalcItem> kv = m->kv(), last = m->dk(), inherited = m->P1();
    m->ResistorKvList().push_back(1);
    delete m;
    EXPECT_TRUE(kv.isNull());
    EXPECT_TRUE(last.isNull());
    EXPECT_TRUE(inherited.isNull());
    EXPECT_FALSE(neighbour.isNull());

    auto* withClone = new TMCM3ControlValves(&owner);
    // Created without a parent, so nothing but the module can free it. Once passed to SetClone it
    // belongs to the module, and the caller must not delete it.
    QPointer<TCVBuildDocument> clone = new TCVBuildDocument;
    withClone->SetClone(clone);
    EXPECT_EQ(withClone->GetClone(), clone.data());
    delete withClone;
    EXPECT_TRUE(clone.isNull());
    EXPECT_FALSE(neighbour.isNull());
}

} // namespace

#include "MCMControlValvesTest.moc"
