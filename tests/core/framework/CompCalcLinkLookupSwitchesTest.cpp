/*
 * Checks the switches that choose one value from a list, and the routines that set captions from
 * such a choice. A switch holds an index, with -1 for no choice, and a text; the lookup switches
 * add a key for each value. The tests change one of these and check that the others follow or
 * deliberately stay behind, also over links and through saving to a file tag and loading back. A
 * module is attached only where events, messages or names in an exception text are checked.
 */
#include "CalcTestModules.h"

#include "base/declarations/BasicDecl.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLink.h"

#include <gtest/gtest.h>

#include <QStringList>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CompCalcLinkLookupSwitchesTest {

namespace {

// The list's Text() ends each line, the last one included, with a carriage return and line feed,
// which is why the expected texts below end that way.
TStringList Lines(std::initializer_list<const char*> Texts) {
    QStringList lines;
    for (const char* text : Texts)
        lines << QString::fromLatin1(text);
    return TStringList(lines);
}

// Wasser and Luft with the keys W and A.
void FillMedia(TLookUpMultiSwitch& s) {
    // Values and keys are paired by position: index 0 is Wasser with W, index 1 is Luft with A.
    s.AssignValues(Lines({"Wasser", "Luft"}), Lines({"W", "A"}));
}

// Each saved switch gets a tag of its own under the file's items, so one file can hold several.
TQorBinaryTag* ItemTag(TFQFile& file, const QString& name) {
    return file.ItemsTag()->AddTag(name, nullptr, true, true);
}

} // namespace

TEST(LookUpMultiSwitch, KeySelectsItsValue) {
    TLookUpMultiSwitch s;
    FillMedia(s);
    // Assigning values already selects the first one, so a filled lookup switch starts at 0 with
    // key W.
    EXPECT_EQ(s.GetSwitchStatus(), 0);
    EXPECT_EQ(s.GetValueKey(), QStringLiteral("W"));

    s.SetValueKey(QStringLiteral("A"));
    EXPECT_EQ(s.GetSwitchStatus(), 1);
    EXPECT_EQ(s.GetText(), QStringLiteral("Luft"));
    EXPECT_EQ(s.GetValueKey(), QStringLiteral("A"));
    EXPECT_EQ(s.GetValueKeyOfIndex(1), QStringLiteral("A"));
    // Index 2 lies one past the last value and gives an empty key, not an error.
    EXPECT_EQ(s.GetValueKeyOfIndex(2), QString());
    // Keys are found without regard to case.
    EXPECT_EQ(s.IndexOfValueKey(QStringLiteral("a")), 1);

    // A key that is no key becomes the text; the status stays.
    s.SetValueKey(QStringLiteral("X"));
    // Index and text may therefore disagree: the index still stands for Luft while the text reads
    // X.
    EXPECT_EQ(s.GetSwitchStatus(), 1);
    EXPECT_EQ(s.GetText(), QStringLiteral("X"));
}

TEST(LookUpMultiSwitch, TextsOutsideTheValuesAreIgnored) {
    TLookUpMultiSwitch s;
    FillMedia(s);
    s.SetText(QStringLiteral("Luft"));
    EXPECT_EQ(s.GetSwitchStatus(), 1);
    // Unlike an unknown key, an unknown text is dropped and both index and text stay as they were.
    s.SetText(QStringLiteral("Oel"));
    EXPECT_EQ(s.GetSwitchStatus(), 1);
    EXPECT_EQ(s.GetText(), QStringLiteral("Luft"));
}

TEST(LookUpMultiSwitch, WithoutKeysTheLastKeySetIsTheKey) {
    TLookUpMultiSwitch s;
    // There is no key list to search here, so the key is kept as it is given.
    s.SetValueKey(QStringLiteral("K17"));
    EXPECT_EQ(s.GetValueKey(), QStringLiteral("K17"));
    // An empty text shows the key.
    EXPECT_EQ(s.GetText(), QStringLiteral("K17"));
    EXPECT_EQ(s.GetDisplayText(), QStringLiteral("K17"));
}

TEST(LookUpMultiSwitch, ValuesWithoutKeysAreRefused) {
    TTestModule module;
    // Both names are set because the exception text quotes the item and, in brackets, its module.
    module.setObjectName(QStringLiteral("CMMedium"));
    TLookUpMultiSwitch s(&module);
    s.SetName(QStringLiteral("Medium"));
    TStringList values(QStringList{QStringLiteral("Wasser")});
    try {
        s.AssignValues(values);
        FAIL() << "no exception";
    } catch (const ECompCalcLink& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Schwerwiegender Fehler: AssignValues(Source: tStringList) is not "
                                 "allowed with TLookUpMultiSwitch Medium (CMMedium)"));
    }
    try {
        // The overload taking a string is refused like the one taking a list, and the message
        // tells which of them was called.
        s.AssignValues(QStringLiteral("Wasser"));
        FAIL() << "no exception";
    } catch (const ECompCalcLink& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Schwerwiegender Fehler: AssignValues(Source: string) is not "
                                 "allowed with TLookUpMultiSwitch Medium (CMMedium)"));
    }
    // The refused calls must not leave any values behind.
    EXPECT_EQ(s.GetValueCount(), 0);
}

TEST(LookUpMultiSwitch, KeysFollowRemovedValuesAndOtherSwitches) {
    TLookUpMultiSwitch s;
    FillMedia(s);
    s.AddValue(QStringLiteral("Dampf"), QStringLiteral("D"));
    // Removing a value takes its key along: from W, A, D the first goes and A, D stay in order.
    // Otherwise the remaining values would be paired with the wrong keys.
    s.RemoveValue(QStringLiteral("Wasser"));
    EXPECT_EQ(s.GetValueKeyList()->Text(), QStringLiteral("A\r\nD\r\n"));

    TLookUpMultiSwitch copy;
    // Assigning from another lookup switch is allowed where plain values are not, because it
    // brings the keys along.
    copy.AssignValues(&s);
    EXPECT_EQ(copy.GetValueList()->Text(), s.GetValueList()->Text());
    EXPECT_EQ(copy.GetValueKeyList()->Text(), s.GetValueKeyList()->Text());

    s.RemoveAllValues();
    EXPECT_EQ(s.GetValueKeyList()->Count(), 0);
}

TEST(LookUpMultiSwitch, LinkedObjectIsKeptInStep) {
    TLookUpMultiSwitch s;
    FillMedia(s);
    QObject linked;
    int calls = 0;
    QObject* seen = nullptr;
    s.SetOnSyncObject([&](TLookUpMultiSwitch*, QObject* Linked) {
        ++calls;
        seen = Linked;
    });
    // Setting the callback alone calls nothing, as there is no linked object yet.
    EXPECT_EQ(calls, 0);
    // Linking an object brings it up to date at once; after that each change of the choice calls
    // again.
    s.SetLinkedObject(&linked);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, &linked);
    s.SetSwitchStatus(1);
    EXPECT_EQ(calls, 2);
}

TEST(LookUpMultiSwitch, ValuesAndKeysArriveTogetherForTheLinkedObject) {
    TLookUpMultiSwitch s;
    QObject linked;
    QStringList keysSeen;
    s.SetOnSyncObject(
        [&](TLookUpMultiSwitch* Sender, QObject*) { keysSeen << Sender->GetValueKey(); });
    s.SetLinkedObject(&linked);
    // Linking has already called the callback, before any keys existed, so that entry is dropped.
    keysSeen.clear();
    // Assigning selects the first value: the object must learn its key.
    FillMedia(s);
    // Asserted, because last() must not be called on an empty list.
    ASSERT_FALSE(keysSeen.isEmpty());
    EXPECT_EQ(keysSeen.last(), QStringLiteral("W"));
    // If the values were announced before their keys were in place, the callback would read an
    // empty key in between.
    EXPECT_FALSE(keysSeen.contains(QString())) << qPrintable(keysSeen.join(u','));

    // New keys for the same values: the choice's key changed.
    keysSeen.clear();
    // The texts and the index stay the same, only the key of the choice goes from W to H2O. That
    // alone has to reach the linked object.
    s.AssignValues(Lines({"Wasser", "Luft"}), Lines({"H2O", "AIR"}));
    ASSERT_FALSE(keysSeen.isEmpty());
    EXPECT_EQ(keysSeen.last(), QStringLiteral("H2O"));
}

TEST(LookUpMultiSwitch, OwnTranslationRebuildsTheShownValues) {
    TLookUpMultiSwitch s;
    FillMedia(s);
    // The function is set after the values were assigned, so the translated list has to be built
    // again. Values asked by index then come out translated, "Luft" as "LUFT".
    s.SetOnTranslateString([](const QString& Text) { return Text.toUpper(); });
    EXPECT_EQ(s.GetTranslatedValueList()->Text(), QStringLiteral("WASSER\r\nLUFT\r\n"));
    EXPECT_EQ(s.GetValueOfIndex(1), QStringLiteral("LUFT"));
}

TEST(LookUpMultiSwitch, AssignCopiesKeysAndTheKey) {
    TLookUpMultiSwitch a, b;
    FillMedia(a);
    // The second value is chosen, because a copy that took only the lists would stand at index 0
    // and be noticed.
    a.SetValueKey(QStringLiteral("A"));
    b.Assign(&a);
    EXPECT_EQ(b.GetValueKeyList()->Text(), QStringLiteral("W\r\nA\r\n"));
    EXPECT_EQ(b.GetSwitchStatus(), 1);
    EXPECT_EQ(b.GetValueKey(), QStringLiteral("A"));
    EXPECT_EQ(b.GetText(), QStringLiteral("Luft"));
}

TEST(LookUpMultiSwitch, TargetAsksAndSetsTheKeysOfItsSource) {
    TLookUpMultiSwitch source, target;
    FillMedia(source);
    target.SetSourceCalcItem(&source);
    // The pointers are compared: the target hands out the source's own key list, not a copy.
    EXPECT_EQ(target.GetValueKeyList(), source.GetValueKeyList());
    // The key is looked up in the source's list and moves the source's choice, which the target
    // then reads back.
    target.SetValueKey(QStringLiteral("A"));
    EXPECT_EQ(source.GetSwitchStatus(), 1);
    EXPECT_EQ(target.GetValueKey(), QStringLiteral("A"));
}

TEST(LookUpMultiSwitch, TagCarriesIndexAndKey) {
    TLookUpMultiSwitch s;
    FillMedia(s);
    s.SetValueKey(QStringLiteral("A"));
    TFQFile file;
    TQorBinaryTag* tag = ItemTag(file, QStringLiteral("Medium"));
    s.SaveToTag(&file, tag);
    // The default of -1 can be told apart from a stored index, so a missing attribute would fail
    // here.
    EXPECT_EQ(file.AttributeAsInteger(tag, QStringLiteral("SwitchIndex"), -1), 1);
    EXPECT_EQ(file.AttributeAsString(tag, QStringLiteral("Value"), QString()), QStringLiteral("A"));

    TLookUpMultiSwitch back;
    // The reading switch needs its values first. Filling it selects index 0, so the 1 expected
    // below can only come from the tag.
    FillMedia(back);
    back.LoadFromTag(&file, tag);
    EXPECT_EQ(back.GetSwitchStatus(), 1);
    EXPECT_EQ(back.GetValueKey(), QStringLiteral("A"));
}

TEST(LookUpMultiSwitch, StornoOfTheEmptyVariantLeavesNoChoice) {
    TLookUpEmptyMultiSwitch s;
    FillMedia(s);
    s.SetSwitchStatus(1);
    s.Storno();
    EXPECT_EQ(s.GetSwitchStatus(), -1);
    // The base class is asked for the text, since a lookup switch may show a key in place of an
    // empty text.
    EXPECT_TRUE(s.TCalcItem::GetText().isEmpty());

    TLookUpMultiSwitch plain;
    FillMedia(plain);
    plain.SetSwitchStatus(1);
    plain.Storno();
    // The plain variant goes back to its first value, where the empty variant ends without a
    // choice.
    EXPECT_EQ(plain.GetSwitchStatus(), 0);
}

TEST(DataListSwitch, OneValueMakesItReadOnly) {
    TDataListSwitch s;
    EXPECT_TRUE(s.GetReadOnly());
    s.AssignValues(QStringLiteral("DN 50"));
    // With one value there is still nothing to choose, so the switch stays read-only. It becomes
    // writable with the second value and read-only again when the list is emptied.
    EXPECT_TRUE(s.GetReadOnly());
    s.AssignValues(QStringLiteral("DN 50\nDN 80"));
    EXPECT_FALSE(s.GetReadOnly());
    s.RemoveAllValues();
    EXPECT_TRUE(s.GetReadOnly());
}

TEST(DataListSwitch, HoldsATextOutsideItsValues) {
    TDataListSwitch s;
    s.AssignValues(QStringLiteral("DN 50\nDN 80"));
    s.SetText(QStringLiteral("DN 65"));
    // The foreign text is kept and the index goes to -1, where a lookup switch would have ignored
    // it.
    EXPECT_EQ(s.GetSwitchStatus(), -1);
    EXPECT_EQ(s.GetText(), QStringLiteral("DN 65"));
    // SetTextOnly does not look the text up: "DN 80" is the value at index 1, yet the choice stays
    // at -1 until CheckValue is called.
    s.SetTextOnly(QStringLiteral("DN 80"));
    EXPECT_EQ(s.GetSwitchStatus(), -1);
    s.CheckValue();
    EXPECT_EQ(s.GetSwitchStatus(), 1);

    // Withdrawing a user's change clears a text that matches no value.
    s.SetText(QStringLiteral("DN 65"));
    // The flag has to be set first, because clearing it is what withdraws the change.
    s.SetModified(true);
    s.SetModified(false);
    EXPECT_TRUE(s.GetText().isEmpty());

    s.SetText(QStringLiteral("DN 50"));
    // Storno clears even a text that is one of the values, and the choice with it.
    s.Storno();
    EXPECT_TRUE(s.GetText().isEmpty());
    EXPECT_EQ(s.GetSwitchStatus(), -1);
}

TEST(DataMultiSwitch, NewSourceWithoutValuesTakesTheTargetsValues) {
    TDataMultiSwitch source, target;
    target.AssignValues(QStringLiteral("X\nY"));
    // The source has no values of its own and takes over X and Y when it is linked. From then on
    // both switches use one list, as the equal pointers below show.
    target.SetSourceCalcItem(&source);
    EXPECT_EQ(source.GetValueList()->Text(), QStringLiteral("X\r\nY\r\n"));
    EXPECT_EQ(target.GetValueList(), source.GetValueList());
    // The source may not name its own target in turn.
    EXPECT_THROW(source.SetSourceCalcItem(&target), ECompCalcLink);
}

TEST(DataMultiSwitch, LinkingAndUnlinkingMoveTheLinksStampAndTellTheModule) {
    TTestModule module;
    auto* source = new TDataMultiSwitch(&module);
    auto* target = new TDataMultiSwitch(&module);
    module.Forget();
    // The stamp is shared by all items, and only a difference is checked, since how far it moves
    // is not fixed.
    const uint64_t before = TCalcItem::LinksStamp();
    target->SetSourceCalcItem(source);
    const uint64_t linked = TCalcItem::LinksStamp();
    EXPECT_NE(linked, before);
    EXPECT_TRUE(source->HasTargetCalcItem(target));
    EXPECT_GE(module.Count(ceUpdateState, target), 1);

    target->SetSourceCalcItem(nullptr);
    // Unlinking must move the stamp again, or an answer kept for the linked state would be taken
    // as still valid.
    EXPECT_NE(TCalcItem::LinksStamp(), linked);
    EXPECT_FALSE(source->GetIsSource());
    EXPECT_FALSE(target->GetIsTarget());
}

TEST(DataMultiSwitch, RefreshSelectsTheValueOfTheText) {
    TTestModule module;
    auto* s = new TDataMultiSwitch(&module);
    s->AssignValues(QStringLiteral("X\nY"));
    s->SetTextOnly(QStringLiteral("Y"));
    // The refresh below proves something only if text and choice differ beforehand.
    ASSERT_EQ(s->GetSwitchStatus(), -1);
    module.Forget();
    // The refresh looks up "Y", selects index 1 and raises a change event for the switch.
    s->RefreshControls(ceFieldChange);
    EXPECT_EQ(s->GetSwitchStatus(), 1);
    EXPECT_GE(module.Count(ceFieldChange, s), 1);
}

TEST(DataMultiSwitch, TargetRemovesTheValuesOfItsSource) {
    TDataMultiSwitch source, target;
    source.AssignValues(QStringLiteral("X\nY"));
    target.SetSourceCalcItem(&source);
    // The list belongs to the source while the link exists, so removing through the target empties
    // it there.
    target.RemoveAllValues();
    EXPECT_EQ(source.GetValueCount(), 0);
}

TEST(DataListSwitch, CheckParametersLooksTheTextUp) {
    TCalcMessageContainer container;
    TCalcModule module;
    // CheckParameters puts its messages into this container, so it is attached before the first
    // check.
    module.SetCalcMessages(&container);
    TDataListSwitch s(&module);
    s.SetName(QStringLiteral("Size"));
    s.AssignValues(QStringLiteral("DN 50\nDN 80"));
    TCalcItem* const items[] = {&s};

    s.SetText(QStringLiteral("DN 65"));
    module.CheckParameters(items, false);
    // "DN 65" is not among the two values, which gives exactly one message, number 118.
    ASSERT_EQ(container.GetMessageCount(), 1);
    EXPECT_EQ(container.GetMessageItem(0)->GetNo(), 118);

    // Found: the text selects its value, no message.
    container.RemoveAllMessages();
    s.SetTextOnly(QStringLiteral("DN 80"));
    ASSERT_EQ(s.GetSwitchStatus(), -1);
    module.CheckParameters(items, false);
    EXPECT_EQ(container.GetMessageCount(), 0);
    EXPECT_EQ(s.GetSwitchStatus(), 1);

    // A database text is looked up only while nothing is chosen.
    s.SetInputState(isDataBase);
    // Index 1 is still chosen from the step before, so the unknown text is neither looked up nor
    // reported.
    s.SetTextOnly(QStringLiteral("DN 65"));
    module.CheckParameters(items, false);
    EXPECT_EQ(container.GetMessageCount(), 0);
    EXPECT_EQ(s.GetSwitchStatus(), 1);
    // With the choice cleared the lookup runs again and finds "DN 50" at index 0.
    s.SetSwitchStatus(-1);
    s.SetTextOnly(QStringLiteral("DN 50"));
    module.CheckParameters(items, false);
    EXPECT_EQ(s.GetSwitchStatus(), 0);

    // A user's change is the user's business.
    s.SetModified(true);
    // The same text that gave message 118 above gives none now that the switch is modified.
    s.SetTextOnly(QStringLiteral("DN 65"));
    module.CheckParameters(items, false);
    EXPECT_EQ(container.GetMessageCount(), 0);
}

TEST(PipeClassSwitch, OffersTheThreeStandards) {
    TPipeClassSwitch s;
    EXPECT_EQ(s.GetValueList()->Text(),
              QStringLiteral("ANSI\r\nDIN (veraltet)\r\nEN (metrisch)\r\n"));
    // Without a choice the standard is pcUnknown, and setting pcUnknown below clears the choice in
    // turn.
    EXPECT_EQ(s.GetStandardId(), pcUnknown);
    s.SetStandardId(pcDIN);
    EXPECT_EQ(s.GetSwitchStatus(), 1);
    s.SetStandardId(pcANSI);
    EXPECT_EQ(s.GetSwitchStatus(), 0);
    EXPECT_EQ(s.GetStandardId(), pcANSI);
    // The short name is accepted as input, but the text then shown is that of the value, "DIN
    // (veraltet)".
    s.SetText(QStringLiteral("DIN"));
    EXPECT_EQ(s.GetStandardId(), pcDIN);
    EXPECT_EQ(s.GetText(), QStringLiteral("DIN (veraltet)"));
    s.SetStandardId(pcUnknown);
    EXPECT_EQ(s.GetSwitchStatus(), -1);
    // Storno selects EN here, neither the first value nor none.
    s.Storno();
    EXPECT_EQ(s.GetStandardId(), pcEN1092);
}

TEST(PipeClassSwitch, TagStoresTheStandardsNameNotItsShownText) {
    TPipeClassSwitch s;
    s.SetSwitchStatus(1);
    TFQFile file;
    TQorBinaryTag* tag = ItemTag(file, QStringLiteral("PipeClass"));
    s.SaveToTag(&file, tag);
    // "Text" is written twice: first the shown text, then replaced by the
    // standard's name, in both the code-page and the wide copy. The item's
    // display text keeps what the user saw.
    EXPECT_EQ(file.AttributeAsString(tag, QStringLiteral("Text"), QString()),
              QStringLiteral("DIN"));
    EXPECT_EQ(tag->AttributeAsString(QStringLiteral("Text"), QString(), true),
              QStringLiteral("DIN"));
    EXPECT_EQ(tag->AttributeAsString(QStringLiteral("Text_UC"), QString(), true),
              QStringLiteral("DIN"));
    EXPECT_EQ(file.AttributeAsString(tag, QStringLiteral("DisplayText"), QString()),
              QStringLiteral("DIN (veraltet)"));
    EXPECT_EQ(file.AttributeAsInteger(tag, QStringLiteral("PipeClass"), -1),
              static_cast<int64_t>(pcDIN));
    // The number itself is pinned as well, because it is stored in files: renumbering the
    // constants would pass the check before and fail here.
    EXPECT_EQ(file.AttributeAsInteger(tag, QStringLiteral("PipeClass"), -1), 1);
    // The pipe class is stored in place of the index, so no SwitchIndex may appear.
    EXPECT_FALSE(file.AttributeExists(tag, QStringLiteral("SwitchIndex")));

    TPipeClassSwitch back;
    back.LoadFromTag(&file, tag);
    EXPECT_EQ(back.GetSwitchStatus(), 1);
    EXPECT_EQ(back.GetStandardId(), pcDIN);

    // EN keeps its shown text.
    s.SetSwitchStatus(2);
    TQorBinaryTag* en = ItemTag(file, QStringLiteral("En"));
    s.SaveToTag(&file, en);
    EXPECT_EQ(file.AttributeAsString(en, QStringLiteral("Text"), QString()),
              QStringLiteral("EN (metrisch)"));
    // The stored number is not the index: EN stands at index 2 and is stored as 3, while for DIN
    // both happen to be 1.
    EXPECT_EQ(file.AttributeAsInteger(en, QStringLiteral("PipeClass"), -1), 3);
}

TEST(PipeClassSwitch, TagWithoutPipeClassAndUnknownTextEndsAtEN) {
    TFQFile file;
    TQorBinaryTag* tag = ItemTag(file, QStringLiteral("PipeClass"));
    // The tag offers only a text that none of the three values matches and no pipe class, so
    // loading falls back to EN at index 2.
    file.AddStrAttr(tag, QStringLiteral("Text"), QStringLiteral("JIS"));
    TPipeClassSwitch s;
    s.LoadFromTag(&file, tag);
    EXPECT_EQ(s.GetStandardId(), pcEN1092);
    EXPECT_EQ(s.GetSwitchStatus(), 2);
}

TEST(CompCalcLinkRoutines, PipeCaptionsFollowTheStandard) {
    TPipeClassSwitch pipeClass;
    TCalcListSwitch size, rating;
    pipeClass.SetStandardId(pcANSI);
    // The fourth argument is appended to both short captions, NPS to NPS1 and SCH to SCH1.
    CompCalcLink::SetPipeCaptions(&size, &rating, &pipeClass, QStringLiteral("1"), QString());
    EXPECT_EQ(size.GetShortCaption(), QStringLiteral("NPS1"));
    EXPECT_EQ(rating.GetShortCaption(), QStringLiteral("SCH1"));
    EXPECT_EQ(rating.GetCaption(), QStringLiteral("Schedule"));

    pipeClass.SetStandardId(pcEN1092);
    // The last argument is appended to the caption of the rating, after a space. With an empty
    // suffix the short captions stay plain DN and PN.
    CompCalcLink::SetPipeCaptions(&size, &rating, &pipeClass, QString(), QStringLiteral("Flansch"));
    EXPECT_EQ(size.GetShortCaption(), QStringLiteral("DN"));
    EXPECT_EQ(rating.GetShortCaption(), QStringLiteral("PN"));
    EXPECT_EQ(rating.GetCaption(), QStringLiteral("Nenndruckstufe Flansch"));

    // Any other standard counts as EN 1092.
    pipeClass.SetSwitchStatus(6);
    CompCalcLink::SetPipeCaptions(&size, &rating, &pipeClass, QString(), QString());
    EXPECT_EQ(size.GetShortCaption(), QStringLiteral("DN"));
}

TEST(CompCalcLinkRoutines, ValveDimCaptionsForInletAndOutlet) {
    TPipeClassSwitch pipeClass;
    pipeClass.SetStandardId(pcANSI);
    TCalcListSwitch a, b, c;
    TInputParameter p1(nullptr, qNoUnit), p2(nullptr, qNoUnit), p3(nullptr, qNoUnit),
        p4(nullptr, qNoUnit);
    TCalcSwitch inlet;
    // With the inlet switch checked, the short captions carry no side number, as "NPS" and
    // "NPS,min".
    inlet.SetChecked(true);
    CompCalcLink::SetValveDimCaptions(&a, &b, &c, &p1, &p2, &p3, &p4, &pipeClass, &inlet);
    EXPECT_EQ(a.GetCaption(), QStringLiteral("Ventilnennweite"));
    EXPECT_EQ(a.GetShortCaption(), QStringLiteral("NPS"));
    EXPECT_EQ(b.GetShortCaption(), QStringLiteral("NPS"));
    EXPECT_EQ(p3.GetShortCaption(), QStringLiteral("NPS,min"));
    EXPECT_EQ(c.GetShortCaption(), QStringLiteral("class"));

    // Unchecked, the sizes are told apart by number: a, p1 and p3 carry the 2 of the outlet, b, p2
    // and p4 carry the 1. The minimum sizes put the number before the ending, as in "NPS2,min".
    inlet.SetChecked(false);
    CompCalcLink::SetValveDimCaptions(&a, &b, &c, &p1, &p2, &p3, &p4, &pipeClass, &inlet);
    EXPECT_EQ(a.GetCaption(), QStringLiteral("Ventilnennweite im Ausgang"));
    EXPECT_EQ(a.GetShortCaption(), QStringLiteral("NPS2"));
    EXPECT_EQ(p1.GetShortCaption(), QStringLiteral("NPS2"));
    EXPECT_EQ(p2.GetShortCaption(), QStringLiteral("NPS1"));
    EXPECT_EQ(b.GetShortCaption(), QStringLiteral("NPS1"));
    EXPECT_EQ(p3.GetShortCaption(), QStringLiteral("NPS2,min"));
    EXPECT_EQ(p4.GetShortCaption(), QStringLiteral("NPS1,min"));
}

TEST(CompCalcLinkRoutines, MolarMassCaptionFollowsTheSwitch) {
    TInputParameter m(nullptr, qNoUnit);
    TCalcSwitch dissolved;
    dissolved.SetChecked(true);
    CompCalcLink::SetMCaption(&m, &dissolved);
    EXPECT_EQ(m.GetCaption(), QStringLiteral("Molare Masse des geloesten Gases"));
    // The switch is still checked but no longer utilized, and that is enough to count as off.
    dissolved.SetUtilized(false);
    CompCalcLink::SetMCaption(&m, &dissolved);
    EXPECT_EQ(m.GetCaption(), QStringLiteral("Molare Masse"));
    // No item to caption is allowed: the call must simply return, and a crash would be the
    // failure.
    CompCalcLink::SetMCaption(nullptr, &dissolved);
}

} // namespace CompCalcLinkLookupSwitchesTest
