/*
 * Checks how calc items hold text, states and flags, share them over links, and tell their module
 * about changes. Where announcements matter, a recording test module collects events, messages and
 * recalculations, and Forget() drops the events of the set-up so that the following counts belong
 * to the step under test. A source link makes the target read and write the state of its root,
 * while a data link only copies values across. Modules on the stack are declared before their
 * items, so the items are destroyed first, while their module still lives.
 */
#include "CalcTestModules.h"

#include "base/declarations/FQExceptions.h"
#include "core/framework/CompCalcLink.h"

#include <gtest/gtest.h>

namespace {

TEST(CalcItem, NewItemHasTheDocumentedStartState) {
    TTestModule module;
    tCalcString owned(&module);
    tCalcString alone;
    // Read through base pointers, so the start state is that of the common TCalcItem interface,
    // with and without a module.
    for (const TCalcItem* item : std::initializer_list<const TCalcItem*>{&owned, &alone}) {
        EXPECT_EQ(item->GetText(), QString());
        EXPECT_EQ(item->GetInputState(), isUser);
        EXPECT_EQ(item->GetDetailLevel(), dlLow);
        EXPECT_EQ(item->GetDisplayState(), dsNormal);
        EXPECT_TRUE(item->GetEnabled());
        EXPECT_TRUE(item->GetUtilized());
        EXPECT_TRUE(item->GetCanBeModified());
        EXPECT_FALSE(item->GetCanBeOverruled());
        EXPECT_TRUE(item->GetCanModify());
        EXPECT_FALSE(item->GetOverruled());
        EXPECT_FALSE(item->GetModified());
    }
    EXPECT_EQ(owned.CalcModule(), &module);
    EXPECT_EQ(alone.CalcModule(), nullptr);
}

// The constructor accepts a plain QObject at compile time, so a wrong owner shows up only at run
// time, as EFQInternal.
TEST(CalcItem, OwnerMustBeAModule) {
    QObject notAModule;
    EXPECT_THROW(tCalcString item(&notAModule), EFQInternal);
}

TEST(CalcItem, TextChangesAreAnnouncedInsideTheUpdateBracket) {
    TTestModule module;
    tCalcString text(&module);
    // This type differs from tCalcString in what a new text raises: ceValueFieldChange in place of
    // ceFieldChange, and with it a recalculation.
    TCalcRelevantString relevant(&module);

    text.SetText(QStringLiteral("A"));
    ASSERT_EQ(module.Events.size(), 2u);
    // The order is part of the rule: the announcement comes first, the change second.
    EXPECT_EQ(module.Events[0].Event, ceBeforeFieldChange);
    EXPECT_EQ(module.Events[1].Event, ceFieldChange);
    // A depth of at least 1 means the event arrived while the module was still inside an update.
    // The counter back at 0 on the next line shows that the bracket was closed again.
    EXPECT_GE(module.Events[1].Depth, 1);
    EXPECT_EQ(module.OwnUpdateCounter(), 0);
    EXPECT_EQ(module.Calculations, 0);

    module.Forget();
    // Setting the text the item already has is no change, so not even the event before the change
    // is raised.
    text.SetText(QStringLiteral("A"));
    EXPECT_TRUE(module.Events.empty());

    relevant.SetText(QStringLiteral("B"));
    EXPECT_EQ(module.Count(ceBeforeFieldChange, &relevant), 1);
    EXPECT_EQ(module.Count(ceValueFieldChange, &relevant), 1);
    EXPECT_EQ(module.Count(ceFieldChange, &relevant), 0);
    EXPECT_EQ(module.Calculations, 1);
}

TEST(CalcItem, HeaderTextsRaiseNoChangeEvents) {
    TTestModule module;
    THeaderString header(&module);
    header.SetText(QStringLiteral("Projekt"));
    // Both kinds of change event are ruled out, while the text itself is still stored.
    EXPECT_EQ(module.Count(ceFieldChange), 0);
    EXPECT_EQ(module.Count(ceValueFieldChange), 0);
    EXPECT_EQ(header.GetText(), QStringLiteral("Projekt"));
}

TEST(CalcItem, TargetSharesItsRootsStateButKeepsCaptionsAndNotes) {
    TTestModule moduleA, moduleB;
    // The two items lie in different modules, so the link crosses a module border.
    tCalcString source(&moduleA), target(&moduleB);
    source.SetText(QStringLiteral("Wasser"));
    source.SetCaption(QStringLiteral("Medium"));
    target.SetCaption(QStringLiteral("Fluid"));
    CompCalcLink::AddToNotes(&target, QStringLiteral("eigene Notiz"));
    // Linking replaces the target's text by the source's "Wasser". The caption and the note set
    // before it belong to the target and survive.
    target.SetSourceCalcItem(&source);

    EXPECT_TRUE(target.GetIsTarget());
    EXPECT_TRUE(source.GetIsSource());
    EXPECT_EQ(target.GetText(), QStringLiteral("Wasser"));
    EXPECT_EQ(target.GetCaption(), QStringLiteral("Fluid"));

    // Writes to the target go through to the source: text, enabled flag and comments are all read
    // back there.
    target.SetText(QStringLiteral("Luft"));
    target.SetEnabled(false);
    target.AssignComments(QStringLiteral("Kommentar"));
    EXPECT_EQ(source.GetText(), QStringLiteral("Luft"));
    EXPECT_FALSE(source.GetEnabled());
    EXPECT_TRUE(source.GetHasComments());
    // Notes do not travel: the target still has its own, and the source has gained none.
    EXPECT_TRUE(target.GetHasNotes());
    EXPECT_FALSE(source.GetHasNotes());

    // Unlinked, the target keeps what it showed as its own.
    target.SetSourceCalcItem(nullptr);
    EXPECT_FALSE(source.GetIsSource());
    EXPECT_EQ(target.GetText(), QStringLiteral("Luft"));
    // The flag was switched off through the link and is kept like the text.
    EXPECT_FALSE(target.GetEnabled());
    // A later change of the former source shows that the target now holds a copy and no longer
    // reads through.
    source.SetText(QStringLiteral("Dampf"));
    EXPECT_EQ(target.GetText(), QStringLiteral("Luft"));
}

TEST(CalcItem, ItemsThatWouldNameEachOtherAreNotLinked) {
    TTestModule module;
    module.setObjectName(QStringLiteral("CM"));
    tCalcString a(&module), b(&module);
    a.SetName(QStringLiteral("A"));
    b.SetName(QStringLiteral("B"));
    // Now b names a, so a link from a to b would close the circle.
    b.SetSourceCalcItem(&a);
    try {
        a.SetSourceCalcItem(&b);
        // Reached only if the setter returns without throwing.
        FAIL() << "circular link accepted";
    } catch (const ECompCalcLink& e) {
        // The message names the item being linked first and the wanted source second, each with
        // its module's object name in brackets.
        EXPECT_EQ(e.Message(), QStringLiteral("Schwerwiegender Fehler: CalcItems A (CM) und B (CM) "
                                              "haben zirkulaere Verweise"));
    }
    // A refused link must leave the item unlinked, not half set.
    EXPECT_FALSE(a.GetIsTarget());
    // An item naming itself is the shortest circle and is refused in the same way.
    EXPECT_THROW(a.SetSourceCalcItem(&a), ECompCalcLink);
    EXPECT_FALSE(a.GetIsTarget());
    // Data links are checked apart from source links: a may take data from b although b already
    // has a as its source. Only the data link back from b to a is refused.
    a.SetDataSourceCalcItem(&b);
    EXPECT_THROW(b.SetDataSourceCalcItem(&a), ECompCalcLink);
    EXPECT_FALSE(b.GetIsDataTarget());
}

TEST(CalcItem, DestroyedSourceLeavesItsTargetsTheirLastText) {
    TTestModule module;
    tCalcString target(&module);
    {
        // The inner scope destroys the source while the target is still alive, which has to end
        // the link and leave "X" with the target.
        tCalcString source(&module);
        source.SetText(QStringLiteral("X"));
        target.SetSourceCalcItem(&source);
    }
    EXPECT_FALSE(target.GetIsTarget());
    EXPECT_EQ(target.GetText(), QStringLiteral("X"));
}

TEST(CalcItem, DataTargetsGetTheTextAndFlagsPumped) {
    TTestModule module;
    tCalcString source(&module), copy(&module);
    source.SetText(QStringLiteral("A"));
    // The text is copied at once when the data link is made, and again with every later change of
    // the source.
    copy.SetDataSourceCalcItem(&source);
    EXPECT_EQ(copy.GetText(), QStringLiteral("A"));
    // A data target is marked as not to be calculated, since its value comes from elsewhere.
    EXPECT_TRUE(copy.GetDoNotCalculate());
    source.SetText(QStringLiteral("B"));
    EXPECT_EQ(copy.GetText(), QStringLiteral("B"));
    copy.SetDataSourceCalcItem(nullptr);
    // After unlinking, "C" no longer arrives and the last pumped text "B" stays.
    source.SetText(QStringLiteral("C"));
    EXPECT_EQ(copy.GetText(), QStringLiteral("B"));
}

TEST(CalcItem, DatabaseValueLeavesWhatTheUserTypedAlone) {
    TTestModule module;
    tCalcString item(&module);
    item.SetText(QStringLiteral("getippt"));
    // The item is in state isUser, so a value offered as isDataBase changes neither the text nor
    // the state.
    item.SetValuesParallel(QStringLiteral("aus Datenbank"), isDataBase);
    EXPECT_EQ(item.GetText(), QStringLiteral("getippt"));
    EXPECT_EQ(item.GetInputState(), isUser);

    // A database value typed over by the user becomes a modified user value.
    tCalcString looked(&module);
    // The state has to be isDataBase first. Otherwise the database text would be ignored, as for
    // the item above.
    looked.SetInputState(isDataBase);
    looked.SetValuesParallel(QStringLiteral("DN 50"), isDataBase);
    EXPECT_EQ(looked.GetText(), QStringLiteral("DN 50"));
    EXPECT_EQ(looked.GetInputState(), isDataBase);
    looked.SetValuesParallel(QStringLiteral("DN 65"), isUser);
    EXPECT_EQ(looked.GetInputState(), isUser);
    EXPECT_TRUE(looked.GetModified());
    EXPECT_EQ(looked.GetText(), QStringLiteral("DN 65"));
    // Withdrawing the modification returns the state to isDataBase, so the item remembers where
    // its value came from.
    looked.SetModified(false);
    EXPECT_EQ(looked.GetInputState(), isDataBase);
}

TEST(CalcItem, DetailLevelDecidesVisibilityAgainstTheModule) {
    TTestModule module;
    tCalcString item(&module);
    item.SetDetailLevel(dlHigh);
    // An item whose level is above the module's is hidden: dlHigh against dlLow gives dsInvisible,
    // and raising the module to dlHigh shows it again.
    module.SetDetailLevel(dlLow);
    EXPECT_EQ(item.GetDisplayState(), dsInvisible);
    module.SetDetailLevel(dlHigh);
    EXPECT_EQ(item.GetDisplayState(), dsNormal);
    item.SetEnabled(false);
    EXPECT_EQ(item.GetDisplayState(), dsDisabled);
    // Each flag is put back before the next one is set, so that every display state below has a
    // single cause.
    item.SetEnabled(true);
    item.SetReadOnly(true);
    EXPECT_EQ(item.GetDisplayState(), dsReadOnly);
    item.SetReadOnly(false);
    // The module's read-only flag reaches the item although the item's own flag is off.
    module.SetReadOnly(true);
    EXPECT_EQ(item.GetDisplayState(), dsReadOnly);
    module.SetReadOnly(false);
    item.SetUtilized(false);
    EXPECT_EQ(item.GetDisplayState(), dsInvisible);
}

TEST(CalcItem, HintCombinesCaptions) {
    struct Case {
        const char16_t* Caption;
        const char16_t* Short;
        TEAutoHint Kind;
        const char16_t* Hint;
    };
    // Equal captions are shown once, and an empty one drops the separator: "" with "P1" gives
    // "P1", while "Eintrittsdruck" with "P1" gives "Eintrittsdruck - P1". With ahShort and no
    // short caption the long one steps in, and ahNo gives an empty hint.
    const Case cases[] = {
        {u"Druck", u"Druck", ahAuto, u"Druck"},
        {u"", u"P1", ahAuto, u"P1"},
        {u"Eintrittsdruck", u"P1", ahAuto, u"Eintrittsdruck - P1"},
        {u"Eintrittsdruck", u"", ahShort, u"Eintrittsdruck"},
        {u"Eintrittsdruck", u"P1", ahLongShort, u"Eintrittsdruck - P1"},
        {u"Eintrittsdruck", u"P1", ahNo, u""},
    };
    for (const Case& c : cases) {
        tCalcString item;
        item.SetCaption(QString::fromUtf16(c.Caption));
        item.SetShortCaption(QString::fromUtf16(c.Short));
        // The kind is printed on failure, because the loop alone would not tell which row failed.
        EXPECT_EQ(item.GetHint(c.Kind), QString::fromUtf16(c.Hint)) << int(c.Kind);
    }
}

TEST(CalcItem, WithdrawnOverrulingRecalculatesTheModule) {
    TTestModule step;
    tCalcString item(&step);
    item.SetInputState(isCalculated);
    item.SetCanBeOverruled(true);
    // Overruling turns a calculated value into a user value; withdrawing it below restores
    // isCalculated, and the module has to calculate once to replace the user's value.
    item.SetOverruled(true);
    EXPECT_EQ(item.GetInputState(), isUser);
    step.Forget();
    item.SetOverruled(false);
    EXPECT_EQ(item.GetInputState(), isCalculated);
    EXPECT_EQ(step.Calculations, 1);

    // A main module is asked through a value event instead.
    TTestMainModule main;
    tCalcString mainItem(&main);
    mainItem.SetInputState(isCalculated);
    mainItem.SetOverruled(true);
    main.Forget();
    mainItem.SetOverruled(false);
    // The event is counted for this item alone, and exactly one may be raised.
    EXPECT_EQ(main.Count(ceValueFieldChange, &mainItem), 1);
}

TEST(CalcItem, OutdatedTextGetsItsMessage) {
    TTestModule module;
    tCalcString item(&module);
    item.SetText(QStringLiteral("alt"));
    item.SetOutDated(true);
    // Asserted, not just expected, because the next lines read element 0, which an empty list does
    // not have.
    ASSERT_EQ(module.Messages.size(), 1u);
    EXPECT_EQ(module.Messages[0].No, 925);
    EXPECT_EQ(module.Messages[0].Importance, -13);
    item.SetOutDated(false);
    // Clearing the flag is recorded as a removal with the same number 925 that the message was
    // added with.
    ASSERT_EQ(module.Removals.size(), 1u);
    EXPECT_EQ(module.Removals[0].No, 925);
}

TEST(CalcItem, NotesAreAddedOnceAndAnnounced) {
    TTestModule module;
    tCalcString item(&module);
    CompCalcLink::AddToNotes(&item, QStringLiteral("Hinweis"));
    EXPECT_EQ(module.Count(ceNotesChange), 1);
    // Having a note makes the item shown always, without the flag being set here.
    EXPECT_TRUE(item.GetShowAlways());
    module.Forget();
    // Notes are compared without regard to case, so "hinweis" repeats "Hinweis": nothing is added
    // and nothing is announced.
    CompCalcLink::AddToNotes(&item, QStringLiteral("hinweis"));
    EXPECT_TRUE(module.Events.empty());
    EXPECT_EQ(item.GetStringListNotes()->Count(), 1);
    CompCalcLink::DelFromNotes(&item, QStringLiteral("Hinweis"));
    EXPECT_FALSE(item.GetHasNotes());
    EXPECT_EQ(module.Count(ceNotesChange), 1);
}

TEST(CalcItem, ItemsFreedWithTheirModuleTellItNothing) {
    auto* module = new TTestModule;
    // The item belongs to the module and goes with it, so it is not deleted here. Its end must
    // still unlink the other item, which has no module.
    auto* item = new tCalcString(module);
    tCalcString other;
    other.SetSourceCalcItem(item);
    delete module;
    EXPECT_FALSE(other.GetIsTarget());
}

// An item is in use when an item linked to it lies in a step module, and
// through a main module only when that item is in use itself; modules of
// both kinds are asked in turn, so that no answer may stick to the other kind.
TEST(CalcItem, UseFollowsTheKindOfTheTargetsModule) {
    TTestMainModule main;
    TTestModule step;
    TTestModule own;
    TInputParameter source(&own, qNoUnit);
    TInputParameter inMain(&main, qNoUnit);
    TInputParameter inStep(&step, qNoUnit);
    EXPECT_FALSE(source.GetIsUsed());
    inMain.SetSourceCalcItem(&source);
    // The link from the main module alone is not enough, because inMain is not in use itself.
    EXPECT_FALSE(source.GetIsUsed());
    // Putting inMain in use passes on to its source, and taking it back to 0 withdraws that again.
    inMain.SetXTimesInUse(1);
    EXPECT_TRUE(source.GetIsUsed());
    inMain.SetXTimesInUse(0);
    EXPECT_FALSE(source.GetIsUsed());
    inStep.SetSourceCalcItem(&source);
    EXPECT_TRUE(source.GetIsUsed());
    inStep.SetSourceCalcItem(nullptr);
    EXPECT_FALSE(source.GetIsUsed());
    inMain.SetSourceCalcItem(nullptr);
    // This time the step link stands alone, after the main link was asked and removed, so an
    // answer kept from the main module would show here.
    inStep.SetSourceCalcItem(&source);
    EXPECT_TRUE(source.GetIsUsed());
}

// root <- mid <- leaf, each in a module of its own: the level, the flags and
// their events belong to the root, a high level shows low for every item
// whose notes or root's flags make it shown always.
TEST(CalcItem, LinkedParametersReadAndWriteTheRootsLevelAndFlags) {
    // The values serve as indexes into the array of noted items below, so both must keep the same
    // order, with onNone standing for the null entry.
    enum TNotesOn { onNone, onLeaf, onMid, onRoot };
    struct TCase {
        TNotesOn Notes;
        TEDetailLevel RootLevel;
        bool RootShowAlways;
        TEDetailLevel Leaf, Mid, Root;
    };
    // Notes act on the item that has them and on those linked below it. With a note on mid and a
    // root level of dlHigh, leaf and mid show dlLow while root stays at dlHigh. A note on the leaf
    // lowers the leaf alone. dlInvisible is not raised by notes or flags.
    const TCase cases[] = {
        {onNone, dlLow, false, dlLow, dlLow, dlLow},
        {onNone, dlHigh, false, dlHigh, dlHigh, dlHigh},
        {onNone, dlHigh, true, dlLow, dlLow, dlLow},
        {onNone, dlInvisible, true, dlInvisible, dlInvisible, dlInvisible},
        {onLeaf, dlHigh, false, dlLow, dlHigh, dlHigh},
        {onMid, dlHigh, false, dlLow, dlLow, dlHigh},
        {onRoot, dlHigh, false, dlLow, dlLow, dlLow},
        {onMid, dlInvisible, false, dlInvisible, dlInvisible, dlInvisible},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "notes " << c.Notes << ", level " << int(c.RootLevel)
                                        << ", shown always " << c.RootShowAlways);
        TTestModule rootModule, midModule, leafModule;
        TInputParameter root(&rootModule, qNoUnit), mid(&midModule, qNoUnit),
            leaf(&leafModule, qNoUnit);
        mid.SetSourceCalcItem(&root);
        leaf.SetSourceCalcItem(&mid);
        TInputParameter* const noted[] = {nullptr, &leaf, &mid, &root};
        if (noted[c.Notes]) CompCalcLink::AddToNotes(noted[c.Notes], QStringLiteral("Notiz"));
        root.SetDetailLevel(c.RootLevel);
        root.SetShowAlways(c.RootShowAlways);
        EXPECT_EQ(leaf.GetDetailLevel(), c.Leaf);
        EXPECT_EQ(mid.GetDetailLevel(), c.Mid);
        EXPECT_EQ(root.GetDetailLevel(), c.Root);
        // The leaf is the end of the chain, so a note on any of the three items counts for it, as
        // does the root's flag.
        EXPECT_EQ(leaf.GetShowAlways(), c.Notes != onNone || c.RootShowAlways);

        // Written through the leaf, everything lands at the root, told once
        // by the root's module, and a value the root has tells nothing.
        for (TTestModule* m : {&rootModule, &midModule, &leafModule})
            m->Forget();
        // Picks a level the root does not have: dlHigh becomes dlLow, while dlLow and dlInvisible
        // become dlHigh.
        const TEDetailLevel other = c.RootLevel == dlHigh ? dlLow : dlHigh;
        leaf.SetDetailLevel(c.RootLevel);
        leaf.SetShowAlways(c.RootShowAlways);
        EXPECT_TRUE(rootModule.Events.empty());
        leaf.SetDetailLevel(other);
        // The qualified call reads the stored level past the rule that shows a high level as low.
        // In the row with dlInvisible and the flag set, the stored level is now dlHigh although
        // the item's own getter would report dlLow.
        EXPECT_EQ(root.TCalcItem::GetDetailLevel(), other);
        EXPECT_EQ(rootModule.Count(ceUpdateState, &root), 1);
        leaf.SetShowAlways(!c.RootShowAlways);
        EXPECT_EQ(rootModule.Count(ceFieldChange, &root), 1);
        // For the root only its own notes and its flag count; notes on leaf or mid do not reach
        // up.
        EXPECT_EQ(root.GetShowAlways(), c.Notes == onRoot || !c.RootShowAlways);
        leaf.SetEnabled(false);
        EXPECT_FALSE(root.GetEnabled());
        EXPECT_FALSE(mid.GetEnabled());
        root.SetEnabled(true);
        EXPECT_TRUE(leaf.GetEnabled());
        // Earlier writes have raised this event already, so the count is taken now and the
        // utilized flag must add exactly one.
        const int states = rootModule.Count(ceUpdateState, &root);
        leaf.SetUtilized(false);
        EXPECT_FALSE(root.GetUtilized());
        EXPECT_EQ(rootModule.Count(ceUpdateState, &root), states + 1);
        EXPECT_FALSE(leaf.GetUtilized());
        EXPECT_FALSE(mid.GetUtilized());
        root.SetUtilized(true);
        EXPECT_TRUE(mid.GetUtilized());
        EXPECT_TRUE(leaf.GetUtilized());
        // Through all these writes the modules of mid and leaf were told nothing, since the state
        // belongs to the root.
        EXPECT_TRUE(midModule.Events.empty());
        EXPECT_TRUE(leafModule.Events.empty());
    }
}

} // namespace
