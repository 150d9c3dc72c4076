// The safety-valve entry document: its identity, the curve switches and
// lists that follow the record's curves, the texts shown by detail level,
// the set-pressure check, the curve kinds by name and the size and class
// lookups of the database.
#include "modules/safetyvalves/SCMaSValve.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "tests/modules/safetyvalves/SafetyValveEntryFixture.h"

#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMaSValveTest {

namespace {

// Copies the switch's value list into a QStringList, so that the tests can compare it as a whole,
// count a name in it or check that it is empty. Switch and its list must not be null, as both are
// dereferenced here.
QStringList Values(const TCustomCalcMultiSwitch* Switch) {
    QStringList list;
    const TStringList& values = *Switch->GetValueList();
    for (int i = 0; i < values.Count(); ++i)
        list << values[i];
    return list;
}

// The item names of every message of a number, main item first.
std::vector<QStringList> MessagesOf(const TSCMaSValve& Document, int32_t No) {
    std::vector<QStringList> found;
    const TCalcMessageContainer* c = Document.GetCalcMessages();
    for (int32_t i = 0; i < c->GetMessageCount(); ++i) {
        const TCalcMessage* m = c->GetMessageItem(i);
        // Messages of other numbers are passed over, so the size of the result is the count of
        // messages with number No, and an empty result means there was none.
        if (m->GetNo() != No) continue;
        QStringList items;
        for (const TCalcItem* item : m->GetCalcItems())
            items << item->Name();
        found.push_back(items);
    }
    return found;
}

// Adds nothing to the fixture it derives from; it gives the tests of this source a suite name of
// their own.
class SafetyValveEntry : public TSafetyValveEntryTest {};

// The index in this array is the bit number in the masks of the switch test: 0b1010 has bits 1 and
// 3 set and so stands for hGas and pGas.
const teAWs2 cKinds[] = {aw2hLiq, aw2hGas, aw2pLiq, aw2pGas};

} // namespace

TEST_F(SafetyValveEntry, IsNoCalculationKindAndOwnsItsModules) {
    TSCMaSValve d;
    EXPECT_TRUE(d.FileExtension().isEmpty());
    EXPECT_TRUE(d.GetModuleId().isEmpty());
    EXPECT_EQ(d.ModuleDescription(), QStringLiteral("-"));
    EXPECT_EQ(d.GetMainCalcModuleaSValve()->objectName(), QStringLiteral("FMCMaSValve1"));
    EXPECT_EQ(d.GetCalcMessages()->objectName(), QStringLiteral("FCalcMessageContainer1"));
    EXPECT_FALSE(d.GetParKelvo());
    TMCMaSValve* m = d.GetMainCalcModuleaSValve();
    // The curve switches are read only because Calculate sets them from the record's curves.
    for (teAWs2 kind : cKinds)
        EXPECT_TRUE(m->CurveSwitch(kind)->GetReadOnly()) << kind;
    // Before the first Calculate both lists are empty: the four names do not start out in the free
    // list.
    EXPECT_TRUE(Values(m->EnteredCurves()).isEmpty());
    EXPECT_TRUE(Values(m->FreeCurves()).isEmpty());
    EXPECT_EQ(Values(m->CharGas()),
              (QStringList{QStringLiteral(" "), QStringLiteral("Normal"), QStringLiteral("Vollhub"),
                           QStringLiteral("Proportional")}));
    // Each kind of curve has a point series of its own.
    d.GetPointSeries(aw2hGas)->Add(1, 2);
    EXPECT_EQ(d.GetPointSeries(aw2hGas)->Count(), 1);
    EXPECT_EQ(d.GetPointSeries(aw2pGas)->Count(), 0);
}

TEST_F(SafetyValveEntry, EachSwitchFollowsItsCurveAndEachNameStandsInOneList) {
    auto d = NewDocument();
    TMCMaSValve* m = d->GetMainCalcModuleaSValve();
    // Fetched once and used in all passes below, so the document has to keep working on this same
    // record from one Calculate to the next.
    tSIVDescription2* record = m->GetSIVDescription();
    // Masks of valid curves over hLiq, hGas, pLiq, pGas, one after the other
    // on the same document, so that names move between the lists both ways.
    for (int mask : {0, 0b0001, 0b1010, 0b1111, 0b0100, 0}) {
        for (int i = 0; i < 4; ++i) {
            // With mask 0b1010 the curves hGas and pGas are loaded, while hLiq and pLiq are
            // cleared, which also removes what the pass before had loaded.
            if (mask & (1 << i))
                LoadCurve(*d, cKinds[i], {0.5L}, 0, 1);
            else
                record->GetAlphaWFunction(cKinds[i])->Storno();
        }
        // The switches and lists are read after this call, when all four curves have reached the
        // state the mask asks for.
        d->Calculate();
        const QStringList entered = Values(m->EnteredCurves());
        const QStringList free = Values(m->FreeCurves());
        for (int i = 0; i < 4; ++i) {
            // Any non-zero result counts as true: for i = 3 and mask 0b1010 the result is 8, hence
            // valid.
            const bool valid = mask & (1 << i);
            TCalcSwitch* s = m->CurveSwitch(cKinds[i]);
            EXPECT_EQ(s->GetChecked(), valid) << mask << " " << i;
            EXPECT_EQ(entered.count(s->Name()), valid ? 1 : 0) << mask << " " << i;
            EXPECT_EQ(free.count(s->Name()), valid ? 0 : 1) << mask << " " << i;
        }
        // Together with the counts above, the total of four rules out names that belong to no
        // curve switch. Mask 0b1010 gives two entered and two free names.
        EXPECT_EQ(entered.size() + free.size(), 4) << mask;
    }
    // Clearing the document empties both lists. This differs from the last pass with mask 0, after
    // which the free list holds all four names.
    d->Storno();
    EXPECT_TRUE(Values(m->EnteredCurves()).isEmpty());
    EXPECT_TRUE(Values(m->FreeCurves()).isEmpty());
}

TEST_F(SafetyValveEntry, ReferenceTextsAreShownAtTheLowDetailLevelOnlyWhenGiven) {
    auto d = NewDocument();
    TMCMaSValve* m = d->GetMainCalcModuleaSValve();
    m->GUID()->SetText(QStringLiteral("{0F1E-22}"));
    m->Ref2()->SetText(QString());
    d->Calculate();
    EXPECT_EQ(m->GUID()->GetDetailLevel(), dlLow);
    EXPECT_EQ(m->Ref2()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(m->Ref1()->GetDetailLevel(), dlHigh);
    // The second round goes the other way: a text taken back must raise the level again, and a
    // value given to Ref1 must lower it.
    m->GUID()->SetText(QString());
    m->Ref1()->SetValue(0.03L);
    d->Calculate();
    EXPECT_EQ(m->GUID()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(m->Ref1()->GetDetailLevel(), dlLow);
}

TEST_F(SafetyValveEntry, AnEmptySetPressureRangeIsReportedOnBothLimits) {
    struct TCase {
        double pMin, pMax;
        bool Reported;
    };
    // Equal limits count as an empty range too: 5 to 5 and 6 to 5 are reported, 4 to 5 is not.
    for (const TCase& c : {TCase{5, 5, true}, TCase{6, 5, true}, TCase{4, 5, false}}) {
        // A new document for each case, so that no message of an earlier case is counted.
        auto d = NewDocument();
        TMCMaSValve* m = d->GetMainCalcModuleaSValve();
        m->pMin()->SetValue(c.pMin);
        m->pMax()->SetValue(c.pMax);
        d->Calculate();
        const std::vector<QStringList> messages = MessagesOf(*d, TMCMaSValve::cMsgPressureRange);
        if (!c.Reported) {
            EXPECT_TRUE(messages.empty()) << c.pMin;
            continue;
        }
        // MessagesOf puts the main item first. Both messages then name pMax and pMin, so the main
        // item appears a second time in its own list.
        const QStringList onMin{QStringLiteral("pMin"), QStringLiteral("pMax"),
                                QStringLiteral("pMin")};
        const QStringList onMax{QStringLiteral("pMax"), QStringLiteral("pMax"),
                                QStringLiteral("pMin")};
        // One message on each limit, in whichever order the container keeps them.
        ASSERT_EQ(messages.size(), 2u) << c.pMin;
        // Looks at the first message to find out which limit it belongs to. Indexing is possible
        // because the assertion before has ended the test unless there are exactly two messages.
        const bool minFirst = messages[0].first() == QStringLiteral("pMin");
        EXPECT_EQ(messages[minFirst ? 0 : 1], onMin) << c.pMin;
        EXPECT_EQ(messages[minFirst ? 1 : 0], onMax) << c.pMin;
    }
}

TEST_F(SafetyValveEntry, MissingValuesAreReportedAndTheLiftCoefficientsOnlyWithTheirCurves) {
    auto d = NewDocument();
    TMCMaSValve* m = d->GetMainCalcModuleaSValve();
    // As the editor's fields make them.
    for (TCalcItem* item : {m->A0(), m->pap0(), m->pMin(), m->pMax(), m->AlphaWL(), m->AlphaWG()})
        item->SetIsUsed(true);
    // Collects the main items of the messages numbered 101. Sorting makes the result independent
    // of the container's order; it is case-sensitive, so "pMax" and "pMin" come before "pap0".
    const auto missing = [&] {
        QStringList items;
        for (const QStringList& message : MessagesOf(*d, 101))
            items << message.first();
        items.sort();
        return items;
    };
    d->Calculate();
    // AlphaWL and AlphaWG are marked as used as well, but they are not in the list as long as no
    // curve is loaded.
    EXPECT_EQ(missing(), (QStringList{QStringLiteral("A0"), QStringLiteral("pMax"),
                                      QStringLiteral("pMin"), QStringLiteral("pap0")}));
    LoadCurve(*d, aw2hGas, {0.5L}, 0, 1);
    d->Calculate();
    // The gas lift curve makes the gas coefficient required and leaves the liquid one alone.
    EXPECT_TRUE(missing().contains(QStringLiteral("AlphaWG")));
    EXPECT_FALSE(missing().contains(QStringLiteral("AlphaWL")));
}

TEST_F(SafetyValveEntry, CurveKindsAreFoundByTheExactSwitchName) {
    TSCMaSValve d;
    struct TCase {
        const char* Name;
        teAWs2 Kind;
    };
    for (const TCase& c :
         {TCase{"funchL", aw2hLiq}, TCase{"funchG", aw2hGas}, TCase{"funcpL", aw2pLiq},
          TCase{"funcpG", aw2pGas}, TCase{"funchl", aw2Undef}, TCase{"FUNCPG", aw2Undef},
          TCase{"", aw2Undef}}) {
        EXPECT_EQ(d.GetAW2ByName(QString::fromLatin1(c.Name)), c.Kind) << c.Name;
        // The way back from kind to name is checked for real kinds. A misspelt name such as
        // "funchl" gives aw2Undef, from which no name can be regained.
        if (c.Kind != aw2Undef) {
            EXPECT_EQ(d.GetNameByAW2(c.Kind), QString::fromLatin1(c.Name));
        }
    }
    EXPECT_TRUE(d.GetNameByAW2(aw2Undef).isEmpty());
}

TEST_F(SafetyValveEntry, SizesAndClassesAreLookedUpByNameWithinTheStandard) {
    // The filter set below hides both "DN 25" rows, whose values are 25.0 and 25.4. The lookups
    // must find them nevertheless and leave the filter in place.
    TSCMaSValve d;
    // The editor's filter of the size table stays as it was.
    db->SIVDNTable->SetFilter(QStringLiteral("DNValue > 30"));
    db->SIVDNTable->SetFiltered(true);
    struct TCase {
        const char* Name;
        int Standard;
        int Id;
        double Value;
    };
    // The same name gives id 5 in standard 1 and id 8 in standard 2. Names are matched exactly and
    // with their case, and quotes inside a name are part of it, so the last one matches no row.
    for (const TCase& c :
         {TCase{"DN 25", 1, 5, 25.0}, TCase{"DN 25", 2, 8, 25.4}, TCase{"DN 40", 2, -1, 0},
          TCase{"DN 99", 1, -1, 0}, TCase{"dn 25", 1, -1, 0}, TCase{"", 1, -1, 0},
          TCase{"DN 25' or 'a'='a", 1, -1, 0}}) {
        // Starts with a value no case expects, so that a null after a failed lookup shows that the
        // lookup itself cleared it.
        QVariant value = 17;
        EXPECT_EQ(d.GetDNIdByName(QString::fromLatin1(c.Name), c.Standard, value), c.Id) << c.Name;
        if (c.Id < 0)
            EXPECT_TRUE(value.isNull()) << c.Name;
        else
            EXPECT_DOUBLE_EQ(value.toDouble(), c.Value) << c.Name;
    }
    EXPECT_EQ(db->SIVDNTable->Filter(), QStringLiteral("DNValue > 30"));
    EXPECT_TRUE(db->SIVDNTable->Filtered());
    // The count shows that the filter still acts on the rows and not just that its text was
    // restored: without it the two "DN 25" rows would be counted too.
    EXPECT_EQ(db->SIVDNTable->RecordCount(), 1);

    QVariant value;
    EXPECT_EQ(d.GetPNIdByName(QStringLiteral("PN 40"), 1, value), 2);
    EXPECT_DOUBLE_EQ(value.toDouble(), 40.0);
    // The value still holds 40 from the lookup before; a class missing in standard 2 has to reset
    // it to null.
    EXPECT_EQ(d.GetPNIdByName(QStringLiteral("PN 40"), 2, value), -1);
    EXPECT_TRUE(value.isNull());
    EXPECT_FALSE(db->SIVPNTable->Filtered());
}

TEST_F(SafetyValveEntry, FilterPartsAreJoinedInParentheses) {
    TSCMaSValve d;
    d.AddToMyYRKFilter(QStringLiteral("a=1"));
    EXPECT_EQ(d.MyYRKFilter(), QStringLiteral("(a=1)"));
    // A part is put in parentheses even when it stands alone, so an "or" inside one part stays
    // bound to that part when another is joined with "and".
    d.AddToMyYRKFilter(QStringLiteral("b=2"));
    EXPECT_EQ(d.MyYRKFilter(), QStringLiteral("(a=1) and (b=2)"));
}

} // namespace SCMaSValveTest
