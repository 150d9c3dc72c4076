/*
 * Checks switches that hold a list of values and the index of the chosen one, mostly as lone
 * objects and, where links, events or cloning matter, inside small test modules. A test usually
 * fills the values first, then sets a status, a text or visible indexes, and reads the choice back
 * through the same switch, a linked target, a copy or a saved tag. The order matters, because
 * filling the values of a list switch without a choice already chooses index 0. Dialogs are
 * answered by hooks that belong to no single switch, so a helper that sets one has to take it off
 * again when its scope ends.
 */
#include "CalcLinkTestModules.h"
#include "CalcSwitchTestModule.h"
#include "CalcTestModules.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Exceptions.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLink.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace {

// Given as lines, these become the values with the indexes 0, 1 and 2. The text read back from a
// switch ends every line with "\r\n", so it never equals this string.
const QString cABC = QStringLiteral("A\nB\nC");

// Answers every message box in place of the user and keeps what was asked.
struct TAnsweringBoxes {
    // One entry for each box in the order of asking, so a test can check the wording as well as
    // how often it was asked.
    QStringList Questions;
    // The hook writes to this very object through the captured pointer, so the object has to stay
    // where it is until its destructor has cleared the hook.
    explicit TAnsweringBoxes(TModalResult Answer) {
        YRKComCtrls::SetMessageDlgHook([this, Answer](YRKComCtrls::TMessageDlgContent& Content) {
            Questions << Content.Text;
            return Answer;
        });
    }
    // Sets an empty hook instead of putting an earlier one back. Two of these must not overlap:
    // the end of the inner one would leave the outer one without its hook.
    ~TAnsweringBoxes() { YRKComCtrls::SetMessageDlgHook({}); }
};

// Answers the item-names dialog with a fixed entry and keeps what it was shown.
struct TAnsweringChooser {
    QString Header;
    QStringList Items;
    // The hook found at construction. The destructor puts it back, so choosers may be nested as
    // long as they end in reverse order.
    CompCalcLink::TChooseMSItemHook Previous;
    // Answer counts among the items offered in the dialog, not among the values of the switch:
    // with C and D offered, 1 means D.
    explicit TAnsweringChooser(int32_t Answer) {
        Previous = CompCalcLink::SetChooseMSItemHook(
            [this, Answer](const QString& H, const QStringList& I, int32_t& Index) {
                Header = H;
                Items = I;
                Index = Answer;
                // True together with Index reports that an item was chosen.
                return true;
            });
    }
    ~TAnsweringChooser() { CompCalcLink::SetChooseMSItemHook(Previous); }
};

// Sw offers A, B and C.
struct TListSwitchedModules : TSwitchedTestModules<TCalcListSwitch> {
    TListSwitchedModules() { Sw->AssignValues(cABC); }
};

} // namespace

TEST(CalcMultiSwitch, NewSwitchHasNoValuesNoChoiceAndNoText) {
    TXCalcMultiSwitch s;
    // -1 stands for no choice; index 0 would already be the first value.
    EXPECT_EQ(s.GetSwitchStatus(), -1);
    EXPECT_EQ(s.GetValueCount(), 0);
    EXPECT_TRUE(s.GetText().isEmpty());
    TCalcListSwitch l;
    // An empty set means that nothing is restricted, not that nothing is visible: a switch with
    // three values and no visible indexes set ranges from 0 to 2.
    EXPECT_TRUE(l.GetVisibleIndexes().IsEmpty());
    EXPECT_EQ(l.GetSwitchStatus(), -1);
}

TEST(CalcMultiSwitch, TextSelectsItsValueIgnoringCase) {
    TXCalcMultiSwitch s;
    for (const char* value : {"Wasser", "Luft", "Dampf"})
        s.AddValue(QString::fromLatin1(value));
    // Differs from "Luft" only in case, so it counts as a duplicate and is not added: the count
    // stays at 3.
    s.AddValue(QStringLiteral("LUFT"));
    EXPECT_EQ(s.GetValueCount(), 3);

    s.SetText(QStringLiteral("Luft"));
    EXPECT_EQ(s.GetSwitchStatus(), 1);
    s.SetSwitchStatus(2);
    EXPECT_EQ(s.GetText(), QStringLiteral("Dampf"));
    EXPECT_EQ(s.GetSelectedValue(), QStringLiteral("Dampf"));
    // A text among none of the values selects nothing and is kept.
    s.SetText(QStringLiteral("Oel"));
    EXPECT_EQ(s.GetSwitchStatus(), -1);
    EXPECT_EQ(s.GetText(), QStringLiteral("Oel"));
    // Lookups that find nothing answer with -1 or an empty string and do not throw; 7 lies beyond
    // the three values.
    EXPECT_EQ(s.IndexOfText(QString()), -1);
    EXPECT_EQ(s.GetValueOfIndex(7), QString());

    // Storno goes to the first value even from a text that names none: from -1 and "Oel" to 0 and
    // "Wasser".
    s.Storno();
    EXPECT_EQ(s.GetSwitchStatus(), 0);
    EXPECT_EQ(s.GetText(), QStringLiteral("Wasser"));
}

TEST(CalcMultiSwitch, PublishedSwitchStatusAlwaysReadsMinusOne) {
    TCalcListSwitch s;
    s.AssignValues(cABC);
    s.SetSwitchStatus(1);
    // The property reads -1 although the status is 1, and writing 2 to it below leaves the status
    // alone. Code that works through properties has to use SwitchIndex for a list switch.
    EXPECT_EQ(s.property("SwitchStatus").toInt(), -1);
    s.setProperty("SwitchStatus", 2);
    EXPECT_EQ(s.GetSwitchStatus(), 1);
    // The list switch publishes the real index.
    EXPECT_EQ(s.property("SwitchIndex").toInt(), 1);
    // Writing this property makes a real choice, so the text follows from B to C.
    EXPECT_TRUE(s.setProperty("SwitchIndex", 2));
    EXPECT_EQ(s.GetText(), QStringLiteral("C"));
}

TEST(CalcListSwitch, AssigningValuesWithoutChoiceSelectsTheFirst) {
    TCalcListSwitch s;
    ASSERT_EQ(s.GetSwitchStatus(), -1);
    s.AssignValues(cABC);
    EXPECT_EQ(s.GetSwitchStatus(), 0);
    EXPECT_EQ(s.GetText(), QStringLiteral("A"));
    // Each line of the text ends with a break, the last one too, and the "\n" of the input has
    // become "\r\n".
    EXPECT_EQ(s.GetTranslatedValueList()->Text(), QStringLiteral("A\r\nB\r\nC\r\n"));

    // The same values again change nothing; a choice survives new values.
    s.SetSwitchStatus(2);
    s.AssignValues(cABC);
    EXPECT_EQ(s.GetSwitchStatus(), 2);
    s.AssignValues(QStringLiteral("A\nB\nC\nD"));
    EXPECT_EQ(s.GetSwitchStatus(), 2);
    EXPECT_EQ(s.GetText(), QStringLiteral("C"));
}

// New values are taken exactly when their text differs from the values'
// text: lines that hold a line break, or another line break, may give the
// same text from other lines, and other lines of the same length do not.
TEST(CalcListSwitch, AssignedValuesAreTakenByTheirText) {
    struct TCase {
        const char* What;
        QStringList Old;
        QStringList New;
        // Put after each line when the text of New is built. With "\n" the lines "A\r", "B\r" and
        // "C\r" give "A\r\nB\r\nC\r\n", which is also the text of A, B and C with the usual break.
        QString NewLineBreak;
        // True if the switch holds the lines of New after the second assignment, false if it still
        // holds those of Old.
        bool Taken;
    };
    const QString crlf = QStringLiteral("\r\n");
    // In the moved break, "A\r\n" and "B" give "A\r\n\r\nB\r\n", and so do "A" and "\r\nB". Both
    // lists have two lines and the same text, so the old lines stay.
    const TCase cases[] = {
        {"the same lines", {"A", "B", "C"}, {"A", "B", "C"}, crlf, false},
        {"one line holding the breaks", {"A", "B", "C"}, {"A\r\nB\r\nC"}, crlf, false},
        {"a break moved to the next line", {"A\r\n", "B"}, {"A", "\r\nB"}, crlf, false},
        {"another break, the same text", {"A", "B", "C"}, {"A\r", "B\r", "C\r"},
         QStringLiteral("\n"), false},
        {"other lines of the same length", {"A", "B", "C"}, {"A", "B", "D"}, crlf, true},
        {"other lines holding a break", {"A\r\n", "B"}, {"A", "\r\nC"}, crlf, true},
        {"one line less", {"A", "B", "C"}, {"A", "B"}, crlf, true},
    };
    // Reads line by line, because comparing the texts could not tell old from new in just those
    // cases where the texts are equal.
    const auto lines = [](const TStringList& List) {
        QStringList result;
        for (int i = 0; i < List.Count(); ++i)
            result << List[i];
        return result;
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TCalcListSwitch s;
        TStringList old;
        for (const QString& line : c.Old)
            old.Add(line);
        s.AssignValues(old);
        // Makes sure that a line holding a break went in as one line; if it had been split, the
        // comparison after the second assignment would prove nothing.
        ASSERT_EQ(lines(*s.GetValueList()), c.Old);
        TStringList source;
        source.SetLineBreak(c.NewLineBreak);
        for (const QString& line : c.New)
            source.Add(line);
        s.AssignValues(source);
        EXPECT_EQ(lines(*s.GetValueList()), c.Taken ? c.New : c.Old);
    }
}

TEST(CalcListSwitch, VisibleIndexesDecideReadOnlyAndRange) {
    TCalcListSwitch s;
    s.AssignValues(cABC);
    EXPECT_EQ(s.GetFirstIndex(), 0);
    EXPECT_EQ(s.GetLastIndex(), 2);
    EXPECT_FALSE(s.GetReadOnly());

    // The range now runs from the lowest to the highest visible index, and two values still leave
    // something to choose, so the switch is not read-only.
    s.SetVisibleIndexes({1, 2});
    EXPECT_EQ(s.GetFirstIndex(), 1);
    EXPECT_EQ(s.GetLastIndex(), 2);
    EXPECT_EQ(s.GetNoOfVisibleIndexes(), 2);
    EXPECT_FALSE(s.GetReadOnly());
    EXPECT_EQ(s.GetDisplayState(), dsNormal);

    // A single visible index leaves nothing to choose. That alone makes the switch read-only;
    // nobody set it so.
    s.SetVisibleIndexes({2});
    EXPECT_EQ(s.GetNoOfVisibleIndexes(), 1);
    EXPECT_TRUE(s.GetReadOnly());
    EXPECT_EQ(s.GetDisplayState(), dsReadOnly);

    s.SetVisibleIndexes({0, 2});
    // The list is made for the caller, who has to delete it, hence the unique_ptr. Hidden B is
    // left out, so positions in this list are not indexes of the switch: C is at 1 here and at 2
    // there.
    std::unique_ptr<TStringList> visible(s.CreateVisibleValueList());
    EXPECT_EQ(visible->Text(), QStringLiteral("A\r\nC\r\n"));
}

TEST(CalcListSwitch, GetNextStepsOverHiddenIndexes) {
    TCalcListSwitch s;
    s.AssignValues(QStringLiteral("A\nB\nC\nD"));
    // At either end of the values there is nothing to step to, so the start index comes back;
    // there is no wrapping round.
    EXPECT_EQ(s.GetNext(0, -1), 0);
    EXPECT_EQ(s.GetNext(3, 1), 3);
    s.SetVisibleIndexes({1, 3});
    // Index 0 is hidden and nothing visible lies below it, so the step ends at the lowest visible
    // index instead of the hidden start.
    EXPECT_EQ(s.GetNext(0, -1), 1);
    // Index 2 is hidden, so one step leads from 1 to 3.
    EXPECT_EQ(s.GetNext(1, 1), 3);
    EXPECT_EQ(s.GetNext(3, -1), 1);
    EXPECT_EQ(s.GetNext(3, 1), 3);
    // Without a direction from a hidden index it stays there.
    EXPECT_EQ(s.GetNext(2, 0), 2);
}

// Values stored by indexes out of their reading order (tube passes 1, 2, 4,
// 8, 6) are stepped through as shown; the indexes stay what they were, and a
// target steps as its source shows.
TEST(CalcListSwitch, AShownOrderStepsAsShownAndKeepsTheIndexes) {
    TCalcListSwitch s;
    s.AssignValues(QStringLiteral("1\n2\n4\n8\n6"));
    // Lists the indexes in the order they are shown. Index 4 holds "6" and comes before index 3,
    // which holds "8", so the values read 1, 2, 4, 6, 8.
    s.SetShownOrder({0, 1, 2, 4, 3});
    EXPECT_EQ(s.ShownIndexes(), (std::vector<int32_t>{0, 1, 2, 4, 3}));
    // One step from "4" leads to "6", which is index 4, and not to index 3, the next one by
    // number.
    EXPECT_EQ(s.GetNext(2, 1), 4);
    EXPECT_EQ(s.GetNext(4, 1), 3);
    EXPECT_EQ(s.GetNext(3, 1), 3);
    EXPECT_EQ(s.GetNext(3, -1), 4);
    EXPECT_EQ(s.GetNext(0, -1), 0);
    // The second argument is a number of steps, not only a sign: index 1 is at position 1 of the
    // order, and two positions further stands index 4.
    EXPECT_EQ(s.GetNext(1, 2), 4);
    s.SetText(QStringLiteral("6"));
    // The order changes stepping only. "6" is still found at index 4, so statuses stored earlier
    // keep their meaning.
    EXPECT_EQ(s.GetSwitchStatus(), 4);
    // A hidden value is stepped over in the shown order too.
    s.SetVisibleIndexes({0, 1, 2, 3});
    // With index 4 hidden, the step from "4" passes over "6" and ends at "8", index 3.
    EXPECT_EQ(s.GetNext(2, 1), 3);
    // Indexes the order leaves out follow in index order; unknown ones go.
    s.SetShownOrder({3, 9});
    // 9 has no value and is dropped; 3 comes first as asked, then the rest as 0, 1, 2, 4.
    EXPECT_EQ(s.ShownIndexes(), (std::vector<int32_t>{3, 0, 1, 2, 4}));
    TCalcListSwitch source, target;
    source.AssignValues(QStringLiteral("1\n2\n4\n8\n6"));
    source.SetShownOrder({0, 1, 2, 4, 3});
    // The target was given neither values nor an order, so the step checked next can only come
    // from its source.
    target.SetSourceCalcItem(&source);
    EXPECT_EQ(target.GetNext(2, 1), 4);
    TCalcListSwitch copy;
    copy.Assign(&source);
    EXPECT_EQ(copy.ShownOrder(), source.ShownOrder());
}

TEST(CalcListSwitch, CheckVisibleIndexesMovesAHiddenStatus) {
    TCalcListSwitch s;
    s.AssignValues(cABC);
    s.SetVisibleIndexes({1, 2});
    // The argument is the index to go to if the present one is hidden. The status is 0 from
    // assigning the values and not visible, so the wished 2 is taken.
    s.CheckVisibleIndexes(2);
    EXPECT_EQ(s.GetSwitchStatus(), 2);
    EXPECT_EQ(s.GetText(), QStringLiteral("C"));
    s.SetVisibleIndexes({1});
    // The wished 0 is hidden as well as the present 2, so the lowest visible index, 1, is chosen.
    s.CheckVisibleIndexes(0);
    EXPECT_EQ(s.GetSwitchStatus(), 1);
    EXPECT_EQ(s.GetText(), QStringLiteral("B"));
}

TEST(CalcListSwitch, NoVisibleIndexBelowTheCountLeavesTheStatus) {
    TCalcListSwitch s;
    s.AssignValues(cABC);
    s.SetSwitchStatus(1);
    // The set is not empty, yet none of its indexes has one of the three values. A search for a
    // visible value has to end without a result here, and the status and each step stay at 1.
    s.SetVisibleIndexes({7, 200});
    s.CheckVisibleIndexes(0);
    EXPECT_EQ(s.GetSwitchStatus(), 1);
    EXPECT_EQ(s.GetText(), QStringLiteral("B"));
    EXPECT_EQ(s.GetNext(1, 1), 1);
    EXPECT_EQ(s.GetNext(1, -1), 1);
    EXPECT_EQ(s.GetNext(1, 0), 1);

    // Removing a value runs the same check: no hang, no change of status.
    s.RemoveValue(QStringLiteral("C"));
    EXPECT_EQ(s.GetSwitchStatus(), 1);
}

TEST(CalcListSwitch, CheckVisibleIndexesSelectsOnlyIndexesWithAValue) {
    TCalcListSwitch s;
    s.AssignValues(cABC);
    s.SetVisibleIndexes({1, 5});
    // Index 5 is visible but has no value: the lowest visible value is chosen.
    s.CheckVisibleIndexes(5);
    EXPECT_EQ(s.GetSwitchStatus(), 1);
    EXPECT_EQ(s.GetText(), QStringLiteral("B"));

    // A status beyond the values (read from a file made with more values)
    // counts as hidden too.
    s.SetSwitchStatus(5);
    s.CheckVisibleIndexes(0);
    EXPECT_EQ(s.GetSwitchStatus(), 1);
    EXPECT_EQ(s.GetText(), QStringLiteral("B"));
}

TEST(CalcListSwitch, ChosenIndexSteersConnectorsAndItems) {
    TListSwitchedModules t;
    t.M1.SetActive(true);
    // C1 is named for the indexes 0 and 2, P1 for 1. An item is enabled while the status is one of
    // its indexes, so status 1 turns C1 off and P1 on.
    t.Sw->AddConnector(t.C1, 0);
    t.Sw->AddConnector(t.C1, 2);
    t.Sw->AddParameter(t.P1, 1);
    t.Sw->SetSwitchStatus(1);
    EXPECT_FALSE(t.C1->GetEnabled());
    EXPECT_TRUE(t.P1->GetEnabled());

    t.Sw->SetSwitchStatus(0);
    EXPECT_TRUE(t.C1->GetEnabled());
    EXPECT_FALSE(t.P1->GetEnabled());
    // An enabled connector makes A of M1 the source of B of M2, so the link shows that enabling
    // had its effect and was not just a flag.
    EXPECT_EQ(t.M2.B()->GetSourceCalcItem(), t.M1.A());

    // Named for 0 and 2: disabled and enabled again on the way, so its links
    // are set up anew.
    std::vector<bool> seen;
    // Records the enabled state at each update. Looking only before and after the change from 0 to
    // 2 would show enabled both times and miss the step between.
    t.C1->OnUpdateState = [&](QObject*) { seen.push_back(t.C1->GetEnabled()); };
    t.Sw->SetSwitchStatus(2);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(t.C1->GetEnabled());
    EXPECT_EQ(t.M2.B()->GetSourceCalcItem(), t.M1.A());
    // The list of states is declared after the modules and so is destroyed before them; the
    // handler that refers to it must be gone by then.
    t.C1->OnUpdateState = {};

    // A disabled switch disables every item it names.
    t.Sw->SetSwitchStatus(1);
    EXPECT_TRUE(t.P1->GetEnabled());
    t.Sw->SetEnabled(false);
    EXPECT_FALSE(t.P1->GetEnabled());
    // The status was still 1 while the switch was disabled, so enabling it turns P1 on again
    // without a new choice.
    t.Sw->SetEnabled(true);
    EXPECT_TRUE(t.P1->GetEnabled());
}

TEST(CalcListSwitch, UnknownAndFailingEntriesAreSkipped) {
    TListSwitchedModules t;
    t.M1.SetActive(true);
    // One entry names no connector and one has no number for its index. The good entry comes last
    // on purpose: it takes effect only if the bad ones do not end the pass over the list.
    t.Sw->ConnectorNameList()->SetText(QStringLiteral("Nowhere|1\nC1|x\nC1|1"));
    t.Sw->ParameterNameList()->SetText(QStringLiteral("Missing|1\nP1|1"));
    t.Sw->SetSwitchStatus(1);
    EXPECT_TRUE(t.C1->GetEnabled());
    EXPECT_TRUE(t.P1->GetEnabled());
    t.Sw->SetSwitchStatus(0);
    EXPECT_FALSE(t.C1->GetEnabled());
    EXPECT_FALSE(t.P1->GetEnabled());
}

TEST(CalcListSwitch, TargetSharesValuesAndStatusOfItsSource) {
    TCalcListSwitch source, target;
    source.AssignValues(cABC);
    target.SetSourceCalcItem(&source);
    EXPECT_EQ(target.GetValueCount(), 3);
    // The target passes the choice on to its source, and both then read 2. Visible indexes set on
    // the target reach the source the same way.
    target.SetText(QStringLiteral("C"));
    EXPECT_EQ(source.GetSwitchStatus(), 2);
    EXPECT_EQ(target.GetSwitchStatus(), 2);
    target.SetVisibleIndexes({0, 2});
    EXPECT_EQ(source.GetVisibleIndexes(), (TVisibleSwitchIndexes{0, 2}));
    // Unlinked, the target keeps the status it showed.
    target.SetSourceCalcItem(nullptr);
    EXPECT_EQ(target.GetSwitchStatus(), 2);
}

// A target reads the source it has now: after a new source, after its
// source was taken apart, and when its source is no switch, made where the
// switch it read before used to be.
TEST(CalcListSwitch, TargetReadsTheSourceItHasNow) {
    TCalcListSwitch target, first, second;
    // All three get the same values but different statuses, so the status read from the target
    // tells which switch it came from: 0 its own, 1 the first, 2 the second.
    for (TCalcListSwitch* s : {&target, &first, &second})
        s->AssignValues(cABC);
    target.SetSwitchStatus(0);
    first.SetSwitchStatus(1);
    second.SetSwitchStatus(2);
    target.SetSourceCalcItem(&first);
    EXPECT_EQ(target.GetSwitchStatus(), 1);
    target.SetSourceCalcItem(&second);
    EXPECT_EQ(target.GetSwitchStatus(), 2);
    // Compares pointers: a linked target hands out the list of its source itself, not an equal
    // copy.
    EXPECT_EQ(target.GetTranslatedValueList(), second.GetTranslatedValueList());
    second.SetSwitchStatus(1);
    EXPECT_EQ(target.GetSwitchStatus(), 1);

    // Large and aligned enough for either type, so that the second object can be made at exactly
    // the address of the first.
    alignas(std::max_align_t) unsigned char place[std::max(sizeof(TCalcListSwitch),
                                                           sizeof(TInputParameter))];
    auto* source = new (place) TCalcListSwitch;
    source->AssignValues(cABC);
    source->SetSwitchStatus(2);
    target.SetSourceCalcItem(source);
    EXPECT_EQ(target.GetSwitchStatus(), 2);
    // Made by placement new in local storage, so the destructor is called directly and delete must
    // not be used. The source is still linked at this moment, and the target has to let go of it.
    source->~TCalcListSwitch();
    // Unlinked, it keeps the status it showed; so with a source of another kind.
    EXPECT_EQ(target.GetSwitchStatus(), 2);
    EXPECT_EQ(target.GetTranslatedValueList()->Count(), 3);
    // Stands where the destroyed switch stood. A target that knew its switch by the address alone
    // would take this parameter for it and read it as a switch.
    auto* other = new (place) TInputParameter(nullptr, qTemperature);
    target.SetSourceCalcItem(other);
    EXPECT_EQ(target.GetSwitchStatus(), 2);
    EXPECT_EQ(target.GetTranslatedValueList()->Count(), 3);
    // The link is taken off before the parameter is destroyed, so the target does not refer to it
    // any more at that point.
    target.SetSourceCalcItem(nullptr);
    other->~TInputParameter();
}

TEST(CalcListSwitch, ModuleOfATargetCalculatesWithTheNewText) {
    TTestModule m1, m2;
    auto* source = new TCalcListSwitch(&m1);
    auto* target = new TCalcListSwitch(&m2);
    source->AssignValues(cABC);
    target->SetSourceCalcItem(source);
    QStringList seen;
    m2.OnCalculate = [&] {
        // Joins index and text as they are when the module calculates. The single entry "2C" shows
        // one calculation with both up to date; a text that lagged behind the index would give
        // "2A".
        seen << QString::number(target->GetSwitchStatus()) + target->GetText();
    };
    source->SetSwitchStatus(2);
    EXPECT_EQ(seen, QStringList{QStringLiteral("2C")});
}

TEST(CalcMultiSwitch, TargetShowsTheValuesAsItsSourceShowsThem) {
    TLookUpMultiSwitch source;
    // The prefix makes the shown text differ from the stored value, so the checks below can tell
    // which of the two a target works with.
    source.SetOnTranslateString([](const QString& Text) { return QStringLiteral("en:") + Text; });
    source.AssignValues(TStringList(QStringList{QStringLiteral("Wasser"), QStringLiteral("Luft")}),
                        TStringList(QStringList{QStringLiteral("W"), QStringLiteral("A")}));
    // Has no values and no translation of its own, so an "en:" in its answers must come from the
    // source.
    TXCalcMultiSwitch target;
    target.SetSourceCalcItem(&source);
    EXPECT_EQ(target.GetTranslatedValueList(), source.GetTranslatedValueList());
    EXPECT_EQ(target.GetValueOfIndex(1), QStringLiteral("en:Luft"));
    EXPECT_EQ(target.IndexOfText(QStringLiteral("en:Luft")), 1);
    // The text is looked up in its shown form, and the index found is set on the source.
    target.SetText(QStringLiteral("en:Luft"));
    EXPECT_EQ(source.GetSwitchStatus(), 1);
}

TEST(CalcListSwitch, AssignCopiesValuesTranslationsAndChoice) {
    TCalcListSwitch a, b;
    a.AssignValues(cABC);
    a.SetSwitchStatus(1);
    a.SetVisibleIndexes({1, 2});
    a.RadioItemNameList()->Add(QStringLiteral("P1|1"));
    // b has no values, choice or visible indexes before this, so all that is found in it below
    // came from a.
    b.Assign(&a);
    EXPECT_EQ(b.GetValueList()->Text(), a.GetValueList()->Text());
    EXPECT_EQ(b.GetTranslatedValueList()->Text(), a.GetTranslatedValueList()->Text());
    EXPECT_EQ(b.RadioItemNameList()->Text(), a.RadioItemNameList()->Text());
    EXPECT_EQ(b.GetVisibleIndexes(), a.GetVisibleIndexes());
    EXPECT_EQ(b.GetSwitchStatus(), 1);
    EXPECT_EQ(b.GetText(), QStringLiteral("B"));
}

TEST(CalcListSwitch, AssignFromAPlainMultiSwitchShowsItsValuesAll) {
    TXCalcMultiSwitch plain;
    plain.AssignValues(cABC);
    plain.SetSwitchStatus(2);
    TCalcListSwitch s;
    s.AssignValues(QStringLiteral("X\nY"));
    // The plain switch has no visible indexes to copy, so Assign must clear this set. If it
    // stayed, only index 1 would be visible and the copied choice, 2, would be hidden.
    s.SetVisibleIndexes({1});
    s.Assign(&plain);
    EXPECT_EQ(s.GetTranslatedValueList()->Text(), plain.GetValueList()->Text());
    EXPECT_TRUE(s.GetVisibleIndexes().IsEmpty());
    EXPECT_EQ(s.GetSwitchStatus(), 2);
    EXPECT_EQ(s.GetText(), QStringLiteral("C"));
}

TEST(CalcListSwitch, ValuesAreRenamedAndNeverSorted) {
    TCalcListSwitch s;
    s.AssignValues(QStringLiteral("C\nB\nA"));
    // Has no effect. Sorting would move values away from the indexes that name lists and stored
    // choices refer to. The values are in falling order, so a sort would show.
    s.SetSorted(true);
    EXPECT_FALSE(s.GetSorted());
    EXPECT_EQ(s.GetValueOfIndex(0), QStringLiteral("C"));
    s.RenameValue(1, QStringLiteral("Bravo"));
    EXPECT_EQ(s.GetValueList()->Text(), QStringLiteral("C\r\nBravo\r\nA\r\n"));
    EXPECT_EQ(s.GetValueOfIndex(1), QStringLiteral("Bravo"));
    // No value has the index 7; the call changes nothing and does not throw.
    s.RenameValue(7, QStringLiteral("Nowhere"));
    EXPECT_EQ(s.GetValueCount(), 3);

    // A target sets the values of its source.
    TXCalcMultiSwitch source, target;
    target.SetSourceCalcItem(&source);
    const TStringList values(QStringList{QStringLiteral("X"), QStringLiteral("Y")});
    target.SetValueList(&values);
    EXPECT_EQ(source.GetValueList()->Text(), QStringLiteral("X\r\nY\r\n"));
}

TEST(CalcMultiSwitch, OptimizedIndexOnlyActsOnAChange) {
    TTestModule module;
    auto* s = new TCalcListSwitch(&module);
    s->AssignValues(cABC);
    // Drops the events recorded while the values were filled, so the counts below start from zero.
    module.Forget();
    // Filling the values has already chosen 0, so this is no change and no event may come. The
    // later step to 2 brings one event before and one after it.
    s->SetOptimizedIndex(0);
    EXPECT_EQ(module.Count(ceBeforeFieldChange, s), 0);
    s->SetOptimizedIndex(2);
    EXPECT_EQ(module.Count(ceBeforeFieldChange, s), 1);
    EXPECT_EQ(module.Count(ceValueFieldChange, s), 1);
    EXPECT_EQ(s->GetText(), QStringLiteral("C"));
}

TEST(CalcMultiSwitch, HostedRestrictionChoosesTheStandardIndex) {
    // The desktop allows every restriction.
    TCalcListSwitch s;
    s.AssignValues(cABC);
    // On the desktop the switch goes to the first index given, 2, and not to the second, 1, and it
    // stays enabled.
    s.CheckSaasAvailability(2, 1, crsShowCrashWarning);
    EXPECT_EQ(s.GetSwitchStatus(), 2);
    EXPECT_TRUE(s.GetEnabled());
}

TEST(CalcListSwitch, DataTargetTakesTheChoiceWithVisibleIndexesAndTranslations) {
    TTestModule module;
    auto* source = new TCalcListSwitch(&module);
    auto* target = new TCalcListSwitch(&module);
    source->AssignValues(cABC);
    target->AssignValues(cABC);
    // A data target keeps values and a status of its own and takes over what its source has,
    // whereas a target of SetSourceCalcItem reads through to the source.
    target->SetDataSourceCalcItem(source);
    source->SetVisibleIndexes({1, 2});
    source->SetModified(true);
    source->SetSwitchStatus(2);
    EXPECT_EQ(target->GetSwitchStatus(), 2);
    EXPECT_EQ(target->GetText(), QStringLiteral("C"));
    EXPECT_EQ(target->GetVisibleIndexes(), (TVisibleSwitchIndexes{1, 2}));
    EXPECT_TRUE(target->GetModified());

    // A target that finds the text at another place is only told.
    auto* other = new TCalcListSwitch(&module);
    // B is at index 1 in this order and in that of the source, so the status 1 fits both. It is
    // the comparison of the lists below that shows the source's order was taken over.
    other->AssignValues(QStringLiteral("C\nB\nA"));
    other->SetDataSourceCalcItem(source);
    module.Forget();
    source->SetSwitchStatus(1);
    // The translations were taken over first: B is at the same place now.
    EXPECT_EQ(other->GetTranslatedValueList()->Text(), source->GetTranslatedValueList()->Text());
    EXPECT_EQ(other->GetSwitchStatus(), 1);
}

TEST(CalcListSwitch, TranslationKeepsTheChoice) {
    TTestCompoundModule compound;
    auto* module = new TTestModule(&compound);
    auto* s = new TLookUpMultiSwitch(module);
    QString language = QStringLiteral("de:");
    // The function refers to the string, so changing the string later changes the language without
    // setting the function again.
    s->SetOnTranslateString([&](const QString& Text) { return language + Text; });
    s->AssignValues(TStringList(QStringList{QStringLiteral("A"), QStringLiteral("B")}),
                    TStringList(QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    s->SetSwitchStatus(1);
    ASSERT_EQ(s->GetText(), QStringLiteral("de:B"));

    language = QStringLiteral("en:");
    // Called on the compound module, which passes the state on to the module inside it; the switch
    // depends on that flag for the step that follows.
    compound.BeforeTranslate();
    ASSERT_TRUE(module->GetTranslating());
    // The switch still shows "de:B", which names none of the new texts. At any other time such a
    // text would set the status to -1.
    s->DoAfterTranslate();
    // While translating, the text in the new language selects nothing anew.
    EXPECT_EQ(s->GetSwitchStatus(), 1);
    EXPECT_EQ(s->GetText(), QStringLiteral("en:B"));
    compound.AfterTranslate();
    EXPECT_EQ(s->GetSwitchStatus(), 1);
    EXPECT_EQ(s->GetValueOfIndex(0), QStringLiteral("en:A"));
}

namespace {

// A list switch whose values show with the language in front.
class TLanguageListSwitch : public TCalcListSwitch {
public:
    TLanguageListSwitch(QObject* Owner, const QString& Language)
        : TCalcListSwitch(Owner), fLanguage(Language) {}
    QString TranslateString(const QString& Text) const override { return fLanguage + Text; }

private:
    // Refers to the string of the test, so a change there shows in the next TranslateString
    // without any call to the switch.
    const QString& fLanguage;
};

} // namespace

// A switch without a choice may show a text: the one a choice taken back
// leaves, or one that names no value. A change of language keeps it, a
// value's text in the new language.
TEST(CalcListSwitch, TranslationKeepsTheTextOfASwitchWithoutAChoice) {
    TTestCompoundModule compound;
    auto* module = new TTestModule(&compound);
    QString language = QStringLiteral("de:");
    auto* withdrawn = new TLanguageListSwitch(module, language);
    withdrawn->AssignValues(cABC);
    withdrawn->SetSwitchStatus(1);
    // Taking the choice back sets the status to -1 but leaves "de:B" as the text, the first of the
    // two cases below.
    withdrawn->SetSwitchStatus(-1);
    auto* free = new TLanguageListSwitch(module, language);
    free->AssignValues(cABC);
    // Names no value, so it is kept as entered and gets no language in front, neither now nor
    // after the change.
    free->SetText(QStringLiteral("X"));
    const struct {
        TXCalcListSwitch* Switch;
        const char* Before;
        const char* After;
    } cases[] = {{withdrawn, "de:B", "en:B"}, {free, "X", "X"}};
    for (const auto& c : cases) {
        // Both switches must really be without a choice here, or the checks after the translation
        // would only repeat those of a chosen value.
        ASSERT_EQ(c.Switch->GetSwitchStatus(), -1) << c.Before;
        ASSERT_EQ(c.Switch->GetText(), QLatin1String(c.Before));
    }

    language = QStringLiteral("en:");
    compound.BeforeTranslate();
    for (const auto& c : cases)
        c.Switch->DoAfterTranslate();
    compound.AfterTranslate();
    for (const auto& c : cases) {
        EXPECT_EQ(c.Switch->GetText(), QLatin1String(c.After)) << c.Before;
        // "en:B" names the value at index 1, yet the status stays -1: translating the text must
        // not bring back the choice that was taken back.
        EXPECT_EQ(c.Switch->GetSwitchStatus(), -1) << c.Before;
    }
    EXPECT_EQ(withdrawn->GetValueOfIndex(1), QStringLiteral("en:B"));
}

TEST(CalcMultiSwitch, NameListEntriesCarryNameAndIndex) {
    TXCalcMultiSwitch s;
    // An entry is the name, a bar and the index. The functions below take it apart again.
    EXPECT_EQ(s.ParameterEntry(QStringLiteral("P1"), 3), QStringLiteral("P1|3"));
    EXPECT_EQ(s.GetParameterName(QStringLiteral("P1|3")), QStringLiteral("P1"));
    EXPECT_EQ(s.GetValueNoFromParameter(QStringLiteral("P1|3")), 3);
    // Without a bar there is no name and the index is -1; the whole text is not taken as a name.
    // An index that is no number throws instead, so callers that walk over a list have to expect
    // that.
    EXPECT_EQ(s.GetConnectorName(QStringLiteral("C1")), QString());
    EXPECT_EQ(s.GetValueNoFromConnector(QStringLiteral("C1")), -1);
    EXPECT_THROW(s.GetValueNoFromConnector(QStringLiteral("C1|x")), EConvertError);

    TInputParameter p(nullptr, qNoUnit);
    p.SetName(QStringLiteral("P10"));
    s.AddRadioItem(&p, 2);
    // The same name with the same index is not entered twice.
    s.AddRadioItem(&p, 2);
    EXPECT_EQ(s.RadioItemNameList()->Count(), 1);
    // A substring test: P1 is found in P10.
    EXPECT_TRUE(s.HasRadioItem(QStringLiteral("P1")));
    EXPECT_TRUE(s.HasRadioItem(QStringLiteral("p10")));
    EXPECT_FALSE(s.HasRadioItem(QStringLiteral("P2")));
    EXPECT_EQ(s.StateOfRadioItem(QStringLiteral("p10")), 2);
    // Unlike the test above, this compares the whole name, ignoring case: "p10" finds its state 2,
    // while "P1" is not found in "P10".
    EXPECT_EQ(s.StateOfRadioItem(QStringLiteral("P1")), -1);
    s.DeleteRadioItem(&p, 2);
    EXPECT_EQ(s.RadioItemNameList()->Count(), 0);
}

TEST(CalcMultiSwitch, NameListEntriesComeAndGo) {
    TTestModule module;
    auto* s = new TXCalcMultiSwitch(&module);
    TInputParameter p(nullptr, qNoUnit);
    p.SetName(QStringLiteral("P1"));
    s->AddParameter(&p, 1);
    s->AddParameter(&p, 1);
    // The same item with another index is an entry of its own, so an item can belong to several
    // values.
    s->AddParameter(&p, 2);
    EXPECT_EQ(s->ParameterNameList()->Text(), QStringLiteral("P1|1\r\nP1|2\r\n"));
    s->DeleteParameter(&p, 1);
    // There is no entry "P1|5", so nothing is removed; name and index both have to match.
    s->DeleteParameter(&p, 5);
    EXPECT_EQ(s->ParameterNameList()->Text(), QStringLiteral("P1|2\r\n"));

    const TStringList radios(QStringList{QStringLiteral("P1|0"), QStringLiteral("P2|1")});
    s->SetRadioItemNameList(&radios);
    EXPECT_EQ(s->StateOfRadioItem(QStringLiteral("P2")), 1);
    module.Forget();
    // Takes the whole entry, not just the name, and ignores case: "p1|0" removes "P1|0".
    s->RemoveRadioItem(QStringLiteral("p1|0"));
    EXPECT_EQ(s->RadioItemNameList()->Text(), QStringLiteral("P2|1\r\n"));
    s->RemoveAllRadioItems();
    EXPECT_EQ(s->RadioItemNameList()->Count(), 0);
    // Two changes since Forget: one entry was removed, then all the rest.
    EXPECT_EQ(module.Count(ceFieldChange, s), 2);
}

TEST(CalcMultiSwitch, ExamineItemNosKeepsMovesAndAsksAboutRenamedValues) {
    const TStringList oldValues(QStringList{QStringLiteral("A"), QStringLiteral("B")});
    const TStringList newValues(QStringList{QStringLiteral("A"), QStringLiteral("C")});
    // PA belongs to A, PB and CB to B. With B named in two lists, it shows whether an answer is
    // asked for once or once for each list.
    const auto fill = [](TCustomCalcMultiSwitch& s) {
        s.ParameterNameList()->SetText(QStringLiteral("PA|0\nPB|1"));
        s.ConnectorNameList()->SetText(QStringLiteral("CB|1"));
    };
    {
        // Yes: C is the only value no old one maps to; the answer holds for
        // the later lists too.
        TAnsweringBoxes boxes(mrYes);
        TCalcListSwitch s;
        fill(s);
        // An index is carried over by the text of its value: A is at 0 before and after, so PA
        // stays at 0, while B is missing and needs an answer. Taken as renamed to C it keeps index
        // 1.
        s.ExamineItemNos(oldValues, newValues);
        EXPECT_EQ(boxes.Questions, QStringList{QStringLiteral("Do you have renamed \"B\" ?")});
        EXPECT_EQ(s.ParameterNameList()->Text(), QStringLiteral("PA|0\r\nPB|1\r\n"));
        EXPECT_EQ(s.ConnectorNameList()->Text(), QStringLiteral("CB|1\r\n"));
    }
    {
        // No: the entries of B are dropped, and each list asks again.
        TAnsweringBoxes boxes(mrNo);
        TCalcListSwitch s;
        fill(s);
        s.ExamineItemNos(oldValues, newValues);
        // One question for the parameters and one for the connectors.
        EXPECT_EQ(boxes.Questions.size(), 2);
        EXPECT_EQ(s.ParameterNameList()->Text(), QStringLiteral("PA|0\r\n"));
        EXPECT_EQ(s.ConnectorNameList()->Count(), 0);
    }
    {
        // A kept value moves to its new position without a question.
        TAnsweringBoxes boxes(mrYes);
        TCalcListSwitch s;
        s.RadioItemNameList()->SetText(QStringLiteral("PA|0"));
        s.ExamineItemNos(oldValues,
                         TStringList(QStringList{QStringLiteral("X"), QStringLiteral("A")}));
        // A went from 0 to 1 and PA follows it. B is gone as well, but no entry names its index,
        // so there is nothing to ask.
        EXPECT_TRUE(boxes.Questions.isEmpty());
        EXPECT_EQ(s.RadioItemNameList()->Text(), QStringLiteral("PA|1\r\n"));
    }
}

TEST(CalcMultiSwitch, ExamineItemNosLetsTheUserChooseAmongSeveralNewValues) {
    TAnsweringBoxes boxes(mrYes);
    // A is still among the new values and is not offered, so the choice is between C and D. Answer
    // 1 is D, which has index 2 among the new values, and PB|1 becomes PB|2.
    TAnsweringChooser chooser(1);
    TCalcListSwitch s;
    s.ParameterNameList()->SetText(QStringLiteral("PB|1"));
    s.ExamineItemNos(
        TStringList(QStringList{QStringLiteral("A"), QStringLiteral("B")}),
        TStringList(QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D")}));
    EXPECT_EQ(chooser.Header, QStringLiteral("Choose new name of \"B\""));
    EXPECT_EQ(chooser.Items, (QStringList{QStringLiteral("C"), QStringLiteral("D")}));
    EXPECT_EQ(s.ParameterNameList()->Text(), QStringLiteral("PB|2\r\n"));
}

TEST(CalcMultiSwitch, ExamineItemNosWithoutChooserDropsTheEntry) {
    // Yes only says that B was renamed. C and D are both possible new names, so the choice is
    // still open, and without one the entry of B cannot be kept.
    TAnsweringBoxes boxes(mrYes);
    // The installed dialog is not shown without a screen: the answer is no choice.
    TCalcListSwitch s;
    s.ParameterNameList()->SetText(QStringLiteral("PB|1"));
    s.ExamineItemNos(TStringList(QStringList{QStringLiteral("A"), QStringLiteral("B")}),
                     TStringList(QStringList{QStringLiteral("C"), QStringLiteral("D")}));
    EXPECT_EQ(s.ParameterNameList()->Count(), 0);
}

TEST(CalcListSwitch, TagCarriesTextCountAndIndex) {
    TCalcListSwitch s;
    s.AssignValues(cABC);
    s.SetSwitchStatus(1);
    TFQFile file;
    TQorBinaryTag* tag = file.ItemsTag()->AddTag(QStringLiteral("Sw"), nullptr, true, true);
    s.SaveToTag(&file, tag);
    EXPECT_EQ(file.AttributeAsString(tag, QStringLiteral("Text"), QString()), QStringLiteral("B"));
    EXPECT_EQ(file.AttributeAsInteger(tag, QStringLiteral("ValueCount"), -1), 3);
    EXPECT_EQ(file.AttributeAsInteger(tag, QStringLiteral("SwitchIndex"), -1), 1);

    // The module fills the values before the file is read.
    TCalcListSwitch back;
    // Filling the values sets the status to 0, so the 1 found after loading must come from the
    // tag.
    back.AssignValues(cABC);
    back.LoadFromTag(&file, tag);
    EXPECT_EQ(back.GetSwitchStatus(), 1);
    EXPECT_EQ(back.GetText(), QStringLiteral("B"));

    // A plain multi-switch stores no index.
    TXCalcMultiSwitch plain;
    TQorBinaryTag* plainTag = file.ItemsTag()->AddTag(QStringLiteral("Plain"), nullptr, true, true);
    plain.SaveToTag(&file, plainTag);
    EXPECT_FALSE(file.AttributeExists(plainTag, QStringLiteral("SwitchIndex")));
    EXPECT_THROW(plain.SaveToTag(&file, nullptr), Exception);
}

TEST(CalcMultiSwitch, DetailLevelHighShowsLowWhileModified) {
    TCalcListSwitch s;
    s.SetDetailLevel(dlHigh);
    EXPECT_EQ(s.GetDetailLevel(), dlHigh);
    s.SetModified(true);
    // The level that was set is not what is read while the switch is modified, so a caller cannot
    // count on getting back dlHigh.
    EXPECT_EQ(s.GetDetailLevel(), dlLow);
}

TEST(CalcMultiSwitch, ClassesAreRegisteredByName) {
    for (const TClassInfo* info :
         {TCustomCalcMultiSwitch::ClassInfo(), TXCalcMultiSwitch::ClassInfo(),
          TCalcListSwitch::ClassInfo(), TDataMultiSwitch::ClassInfo(), TDataListSwitch::ClassInfo(),
          TPipeClassSwitch::ClassInfo(), TLookUpMultiSwitch::ClassInfo(),
          TLookUpEmptyMultiSwitch::ClassInfo()})
        EXPECT_EQ(ClassRegistry::FindClass(info->Name), info) << info->Name.toStdString();
    EXPECT_TRUE(TLookUpMultiSwitch::ClassInfo()->InheritsFrom(TCalcListSwitch::ClassInfo()));
    std::unique_ptr<QObject> made(
        ClassRegistry::FindClass(QStringLiteral("TPipeClassSwitch"))->Create());
    // Create returns a plain QObject that the caller owns; the cast gives null if another class
    // was made under this name.
    EXPECT_NE(qobject_cast<TPipeClassSwitch*>(made.get()), nullptr);
}

TEST(CalcMultiSwitch, ModulesPublishSwitchesAndCloneTheirChoice) {
    QStringList dialogs;
    // Boxes that come up while the module is built are answered with OK, so the test does not wait
    // for a user. The hook refers to a local list and is taken off right after the construction.
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        dialogs << Content.Text;
        return TModalResult(mrOk);
    });
    TSwitchTestModule original;
    YRKComCtrls::SetMessageDlgHook({});
    // Items are found by name without regard to case.
    EXPECT_EQ(original.CalcItemByName(QStringLiteral("medium")), original.Medium());
    EXPECT_EQ(original.CalcItemByName(QStringLiteral("PipeClass")), original.PipeClass());
    EXPECT_EQ(original.CalcItemByName(QStringLiteral("Maker")), original.Maker());
    // The abstract list switch is no item.
    EXPECT_FALSE(original.HasCalcItem(QStringLiteral("Abstract")));

    // Each switch gets its choice in its own way, by index, standard or key, and the clone is
    // asked for each in the same way.
    original.Medium()->SetSwitchStatus(2);
    original.PipeClass()->SetStandardId(pcDIN);
    original.Maker()->SetValueKey(QStringLiteral("B2"));
    TCalcMessageContainer container;
    TAncestorCalcModule* clone = nullptr;
    original.Clone(nullptr, clone, &container);
    // Takes ownership at once, so the clone is deleted even if the assertion on the cast leaves
    // the test early.
    std::unique_ptr<TAncestorCalcModule> owned(clone);
    auto* copy = qobject_cast<TSwitchTestModule*>(clone);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Medium()->GetSwitchStatus(), 2);
    EXPECT_EQ(copy->Medium()->GetText(), QStringLiteral("Dampf"));
    EXPECT_EQ(copy->PipeClass()->GetStandardId(), pcDIN);
    EXPECT_EQ(copy->Maker()->GetValueKey(), QStringLiteral("B2"));
}
