// The pitot-tube record document: its items, the range checks with their
// messages, the lower coefficients it fills in and the inputs it enables.
#include "modules/flowmeters/SCMaPitot.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLink.h"
#include "modules/flowmeters/MCMaPitot.h"
#include "modules/flowmeters/uFlowMeters.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// Doc is active from construction on and is switched off in the destructor body, which runs before
// the unique_ptr frees it. The pointer M() returns belongs to Doc and ends with the record.
struct TRecord {
    TRecord() : Doc(std::make_unique<TSCMaPitot>()) { Doc->SetActive(true); }
    ~TRecord() { Doc->SetActive(false); }
    tMCMaPitot* M() const { return Doc->GetMainCalcModuleaPitot(); }
    // Each message 1102 as its item, then the items its text names.
    QStringList NotGreater() const {
        // Two equal ends of 10 give, for instance, "pMin:pMin,pMax,pMin": the item carrying the
        // message, a colon, then the message's item list in its own order. An item may therefore
        // appear twice after the colon.
        QStringList found;
        const TCalcMessageContainer* c = Doc->GetCalcMessages();
        for (int32_t i = 0; i < c->GetMessageCount(); ++i) {
            const TCalcMessage* m = c->GetMessageItem(i);
            // Messages with other numbers are passed over, so the tests compare this one check
            // whatever else the document reports.
            if (m->GetNo() != tMCMaPitot::cMsgNotGreater) continue;
            QStringList items;
            for (const TCalcItem* item : m->GetCalcItems())
                items << item->Name();
            found << m->GetCalcItem()->Name() + u':' + items.join(u',');
        }
        // Sorting makes the result independent of the order in which the messages were raised. The
        // items within one message stay unsorted, because their order is part of what is tested.
        found.sort();
        return found;
    }
    std::unique_ptr<TSCMaPitot> Doc;
};

TEST(SCMaPitot, IdentityItemsAndTheirSetUp) {
    // This document is never activated: names, captions and bounds have to be there from
    // construction alone.
    TSCMaPitot d;
    EXPECT_TRUE(d.FileExtension().isEmpty());
    EXPECT_TRUE(d.GetModuleId().isEmpty());
    EXPECT_TRUE(d.ModuleDescription().isEmpty());
    tMCMaPitot* m = d.GetMainCalcModuleaPitot();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->objectName(), QStringLiteral("FMCMaPitot1"));
    EXPECT_NE(d.findChild<TCalcMessageContainer*>(QStringLiteral("FCalcMessageContainer1")),
              nullptr);
    // The document publishes the main module's items under their names.
    EXPECT_EQ(d.GetpMin(), m->pMin());
    EXPECT_EQ(d.GetDpMaxMatDependent(), m->DpMaxMatDependent());
    // The lookup by name ignores case, since the item is found here in lower case and in the loop
    // below as DNOppSupp.
    EXPECT_EQ(m->CalcItemByName(QStringLiteral("dnoppsupp")), m->DNOppSupp());
    for (const char* name :
         {"Gas", "Vapour", "OppSupport", "Liquid", "DiMin", "Bs", "pMax", "DNOppSupp", "pMin",
          "EZeta", "DiMax", "EpsilonCalculation", "MinReynoldsNo", "ProbeSize", "A0dpMax",
          "A1dpMax", "A2dpMax", "A3dpMax", "DpMaxMatDependent"})
        EXPECT_NE(m->CalcItemByName(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(m->DNOppSupp()->GetShortCaption(), QStringLiteral("D,gl"));
    EXPECT_EQ(m->OppSupport()->GetValueCount(), 3);
    EXPECT_EQ(m->EpsilonCalculation()->GetValueCount(), 3);
    for (TCalcItem* i :
         {static_cast<TCalcItem*>(m->A0dpMax()), static_cast<TCalcItem*>(m->A3dpMax()),
          static_cast<TCalcItem*>(m->DpMaxMatDependent())})
        EXPECT_EQ(i->GetDetailLevel(), dlHigh) << i->Name().toStdString();
    EXPECT_EQ(m->pMin()->GetLowerBound(), 0);
    EXPECT_EQ(m->DNOppSupp()->GetLowerBound(), 0);
    // The ranges share their units.
    m->DiMax()->SetCalcUnitNo(m->DiMax()->GetCalcUnitNo() + 1);
    // Only DiMax was given a new unit number. Both other diameters must follow it, otherwise the
    // limits would be shown in different units.
    EXPECT_EQ(m->DiMin()->GetCalcUnitNo(), m->DiMax()->GetCalcUnitNo());
    EXPECT_EQ(m->DNOppSupp()->GetCalcUnitNo(), m->DiMax()->GetCalcUnitNo());
}

TEST(SCMaPitot, RangesWhoseLowerEndIsNotBelowTheUpperOne) {
    {
        TRecord r;
        // Equal ends already count as a violation: 10 and 10 put a message on each of the two
        // items, and raising pMax to 16 takes both away again without a restart of the document.
        r.M()->pMin()->SetValue(10);
        r.M()->pMax()->SetValue(10);
        EXPECT_EQ(r.NotGreater(), (QStringList{"pMax:pMax,pMax,pMin", "pMin:pMin,pMax,pMin"}));
        r.M()->pMax()->SetValue(16);
        EXPECT_TRUE(r.NotGreater().isEmpty());
    }
    // With DiMin 50 and DiMax 500, both ends are allowed values for DNOppSupp, unlike equal ends
    // of the ranges themselves. 40 is too small and 600 too large, and only DNOppSupp carries the
    // message. After the repeated item, the list names first the one that has to be greater:
    // DNOppSupp before DiMin for 40, DiMax before DNOppSupp for 600. An undefined value gives no
    // message.
    struct TCase {
        Extended DNOppSupp;
        QStringList Messages;
    } const cases[] = {
        {40, {"DNOppSupp:DNOppSupp,DNOppSupp,DiMin"}},
        {600, {"DNOppSupp:DNOppSupp,DiMax,DNOppSupp"}},
        {500, {}},
        {50, {}},
        {NA(), {}},
    };
    for (const TCase& c : cases) {
        TRecord r;
        tMCMaPitot* m = r.M();
        // cbCheck is the one setting under which the DNOppSupp input is enabled, as the last test
        // shows.
        m->OppSupport()->SetSwitchStatus(cbCheck);
        m->DiMin()->SetValue(50);
        m->DiMax()->SetValue(500);
        m->DNOppSupp()->SetValue(c.DNOppSupp);
        EXPECT_EQ(r.NotGreater(), c.Messages) << double(c.DNOppSupp);
    }
    // Reversed ends are reported on both items, as equal ones are. DNOppSupp is left unset and
    // adds nothing.
    TRecord r;
    r.M()->DiMin()->SetValue(500);
    r.M()->DiMax()->SetValue(50);
    EXPECT_EQ(r.NotGreater(), (QStringList{"DiMax:DiMax,DiMax,DiMin", "DiMin:DiMin,DiMax,DiMin"}));
}

TEST(SCMaPitot, LowerCoefficientsBecomeZeroBelowTheHighestGiven) {
    // Filled[i] tells whether the coefficient of order i has a value afterwards. Given 2, for
    // example, a2 keeps 2.5, a0 and a1 become 0, and a3 stays undefined.
    struct TCase {
        int Given; // order of the one coefficient entered, -1 for none
        bool Filled[4];
    } const cases[] = {
        {-1, {false, false, false, false}}, {0, {true, false, false, false}},
        {1, {true, true, false, false}},    {2, {true, true, true, false}},
        {3, {true, true, true, true}},
    };
    for (const TCase& c : cases) {
        TRecord r;
        tMCMaPitot* m = r.M();
        // The index in the array is the order of the coefficient, so Given can pick the entry
        // directly.
        TInputParameter* const a[] = {m->A0dpMax(), m->A1dpMax(), m->A2dpMax(), m->A3dpMax()};
        if (c.Given >= 0) a[c.Given]->SetValue(2.5L);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(IsAvail(a[i]->GetValue()), c.Filled[i]) << c.Given << " a" << i;
            if (c.Filled[i]) {
                EXPECT_EQ(a[i]->GetValue(), i == c.Given ? 2.5L : 0) << c.Given;
            }
        }
        // One coefficient of any order is enough to enable this input; with none it stays
        // disabled.
        EXPECT_EQ(m->DpMaxMatDependent()->GetEnabled(), c.Given >= 0) << c.Given;
    }
    // A coefficient entered keeps its value.
    TRecord r;
    // Entering a1 sets a0 to 0. Entering a3 then fills the gap at a2 only: a1 already has a value,
    // and -0.5 must not be overwritten by 0.
    r.M()->A1dpMax()->SetValue(-0.5L);
    r.M()->A3dpMax()->SetValue(1);
    EXPECT_EQ(r.M()->A1dpMax()->GetValue(), -0.5L);
    EXPECT_EQ(r.M()->A2dpMax()->GetValue(), 0);
    EXPECT_EQ(r.M()->A0dpMax()->GetValue(), 0);
}

TEST(SCMaPitot, OnlyTheInputsOfTheChosenVariantsAreEnabled) {
    TRecord r;
    tMCMaPitot* m = r.M();
    // The same record runs through all settings, so each change also has to take back what an
    // earlier one enabled.
    for (const int support : {cbNo, cbYes, cbCheck}) {
        m->OppSupport()->SetSwitchStatus(support);
        EXPECT_EQ(m->DNOppSupp()->GetEnabled(), support == cbCheck) << support;
    }
    // Bs and ProbeSize exclude each other, and ecNone disables both.
    struct TCase {
        int Epsilon;
        bool Bs, ProbeSize;
    } const cases[] = {{ecBs, true, false}, {ecProbeSize, false, true}, {ecNone, false, false}};
    for (const TCase& c : cases) {
        m->EpsilonCalculation()->SetSwitchStatus(c.Epsilon);
        EXPECT_EQ(m->Bs()->GetEnabled(), c.Bs) << c.Epsilon;
        EXPECT_EQ(m->ProbeSize()->GetEnabled(), c.ProbeSize) << c.Epsilon;
    }
}

} // namespace
