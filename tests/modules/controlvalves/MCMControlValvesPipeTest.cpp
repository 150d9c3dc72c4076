/*
 * Checks the valve module's rules for suggesting pipes, switching noise standards, reporting on
 * database valve curves, captioning the Kv ratios and resetting states. A fixture joins a real
 * module to a test document, which supplies the pipe table and logs lookups, and to a message
 * container. The tests set item values and switches, call module methods or let a switch change
 * trigger them, and then read back statuses, read-only flags, links or messages. Messages can be
 * observed twice: as the module posts them and as the container folds them.
 */
#include "modules/controlvalves/MCMControlValves.h"

#include "MCMControlValvesTestDocument.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modulebase/UDBControlValveInterface.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// The main module recording every message it posts: the container folds
// messages of one number on one leading item into one.
class TPostingModule : public TMCM3ControlValves {
    Q_OBJECT

public:
    // Q_OBJECT in a class defined inside a source file needs the .moc include at the end of that
    // file; without it the generated meta-object code is not built in and linking fails.
    explicit TPostingModule(QObject* AOwner) : TMCM3ControlValves(AOwner) {}
    // The inlet of a valve with sizes of its own, as the calculation sets it
    // up when the valve is not line-sized.
    void UseInletValveSize() {
        // Points the inlet at the module's own inlet size items. A test that skips this call sees
        // both pipes follow DNV, as the first pipe test does.
        fDNV1Item = DNV1();
        fListDN1Item = ListDN1();
    }
    using TMCM3ControlValves::CreateMessage;
    // Declaring this override hides the base class's other CreateMessage overloads, so the using
    // declaration above is needed to keep them callable on this class.
    void CreateMessage(int32_t MessageNo, std::span<TCalcItem* const> Items,
                       int8_t Importance) override {
        // The span does not own its items, so the pointers are copied into a vector that outlives
        // the call. Recording comes before forwarding, which keeps the post order independent of
        // what the container does with the message.
        Posted.push_back({MessageNo, Importance, {Items.begin(), Items.end()}});
        TMCM3ControlValves::CreateMessage(MessageNo, Items, Importance);
    }
    // One call of CreateMessage. The defaulted comparison covers number, importance and the item
    // pointers in order, so two posts are equal only if they name the same item objects in the
    // same sequence.
    struct TPost {
        int32_t No;
        int8_t Importance;
        std::vector<TCalcItem*> Items;
        friend bool operator==(const TPost&, const TPost&) = default;
    };
    std::vector<TPost> Posted;
};

// Joins module, document and container for one test. The short item accessors used throughout come
// from the base template, which is instantiated with the fixture itself.
struct TPipeFixture : TModuleItems<TPipeFixture> {
    // The document is passed as the module's QObject owner, and the fixture has no delete of its
    // own for the module.
    TPipeFixture() : Module(new TPostingModule(&Document)) {
        Module->SetCalcMessages(&Container);
        for (TCustomCalcMultiSwitch* list : {L("DN"), L("DN1")})
            list->AssignValues(Document.PipeDNValues());
        // Statuses in the tests are zero-based positions in these lists: PN 10 is 0, PN 40 is 3
        // and PN 100 is 5.
        L("PN")->AssignValues(QStringLiteral("PN 10\nPN 16\nPN 25\nPN 40\nPN 63\nPN 100"));
        L("PN1")->AssignValues(QStringLiteral("PN 10\nPN 16\nPN 25\nPN 40\nPN 63\nPN 100"));
        // Both switches must be on for the pipes to follow the valve; a later test turns each off
        // in turn.
        S("LineSize")->SetChecked(true);
        S("CheckP1")->SetChecked(true);
        // The pipe ratings as a new document has them: not the user's.
        Item("PN")->SetInputState(isDataBase);
        Item("PN1")->SetInputState(isDataBase);
    }
    // The destructor body runs before the members are destroyed, so the module lets go of the
    // container while both still exist.
    ~TPipeFixture() { Module->SetCalcMessages(nullptr); }

    int32_t Status(const char* Name) const { return L(Name)->GetSwitchStatus(); }
    // The valve's size value, entered by the user or taken from the database.
    // The change itself suggests the pipes again; the lookups are counted
    // from here on.
    void ValveDN(Extended Value, tInputState State) {
        // The value goes in before its input state, and the log is cleared last. Clearing earlier
        // would leave the lookups set off by these two changes in the log and break the exact
        // comparisons in the tests.
        P("DNV")->SetValue(Value);
        P("DNV")->SetInputState(State);
        Document.Lookups.clear();
    }
    // The item lists of the messages of that number and importance, in the
    // order they were posted (the container puts the newest first).
    std::vector<std::vector<TCalcItem*>> Lists(int32_t No, int8_t Importance) const {
        // Inserting at the front while walking from newest to oldest reverses the order, so
        // front() is the oldest match and back() the newest.
        std::vector<std::vector<TCalcItem*>> lists;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
            if (const TCalcMessage* m = Container.GetMessageItem(i);
                m->GetNo() == No && m->GetImportance() == Importance)
                lists.insert(lists.begin(), m->GetCalcItems());
        return lists;
    }
    // Counts the container's messages of one number whatever their importance; the comparison adds
    // 0 or 1 for each message.
    std::size_t Count(int32_t No) const {
        std::size_t n = 0;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
            n += Container.GetMessageItem(i)->GetNo() == No;
        return n;
    }

    TCalcMessageContainer Container;
    TCVBuildDocument Document;
    TPostingModule* Module;
};

// ---- pipes sized like the valve -------------------------------------------------------

TEST(MCMControlValvesPipe, BothPipesTakeTheValveSizeAndTheDefaultRating) {
    // No inlet size is set up here, so the single valve size of 50 has to reach both pipes, and
    // each of the two calls leaves one entry in the lookup log.
    TPipeFixture f;
    f.ValveDN(50, isUser);
    f.Module->SuggestPipe2();
    f.Module->SuggestPipe1();
    // DN 50 is the sixth entry of the table.
    EXPECT_EQ(f.Status("DN"), 5);
    EXPECT_EQ(f.Status("DN1"), 5);
    EXPECT_EQ(f.Status("EnterDi"), 0);
    EXPECT_EQ(f.Status("EnterDi1"), 0);
    // Without a valve rating each pipe takes its table's default.
    EXPECT_EQ(f.Status("PN"), f.Document.FirstPNIndex);
    EXPECT_EQ(f.Status("PN1"), f.Document.FirstPN1Index);
    EXPECT_EQ(f.Item("PN")->GetInputState(), isDataBase);
    EXPECT_EQ(f.Status("PNClass"), 1);
    for (const char* name : {"DN", "EnterDi", "DN1", "EnterDi1"})
        EXPECT_TRUE(f.Item(name)->GetReadOnly()) << name;
    EXPECT_FALSE(f.Item("PNClass")->GetReadOnly());
    // A user size is looked up by its value only.
    EXPECT_EQ(f.Document.Lookups, (QStringList{QStringLiteral("3"), QStringLiteral("3")}));
}

// The two valve sizes differ on purpose: 80 must give index 7 at the inlet and 50 index 5 at the
// outlet, so a mix-up of the two would show. The calls also run in the opposite order to the test
// above, inlet first.
TEST(MCMControlValvesPipe, TheInletPipeFollowsTheInletSizeOfTheValve) {
    TPipeFixture f;
    f.Module->UseInletValveSize();
    f.P("DNV1")->SetValue(80);
    f.ValveDN(50, isUser);
    f.Module->SuggestPipe1();
    f.Module->SuggestPipe2();
    EXPECT_EQ(f.Status("DN1"), 7);
    EXPECT_EQ(f.Status("DN"), 5);
}

// The texts decide, not the positions: PN 40 is entry 3 of the pipe ratings but entry 2 of the
// three classes set here, and both statuses must point at it. With the rating taken from the
// database, the class is also locked.
TEST(MCMControlValvesPipe, ADatabaseValveIsMatchedByItsSizeTextAndRating) {
    TPipeFixture f;
    f.ValveDN(80, isDataBase);
    f.L("ListDN")->SetText(QStringLiteral("DN 80"));
    f.L("ListPN")->SetText(QStringLiteral("PN 40"));
    f.P("PNV")->SetInputState(isDataBase);
    f.L("PNClass")->AssignValues(QStringLiteral("PN 16\nPN 25\nPN 40"));
    // Cleared again because the texts and the rating were changed after ValveDN had emptied the
    // log. The single entry expected below then proves that the text match was enough and no
    // lookup by value followed.
    f.Document.Lookups.clear();
    f.Module->SuggestPipe2();
    EXPECT_EQ(f.Status("DN"), 7);
    EXPECT_EQ(f.Document.Lookups, QStringList{QStringLiteral("2:DN 80")});
    EXPECT_EQ(f.Status("PN"), 3);
    EXPECT_EQ(f.Status("PNClass"), 2);
    EXPECT_TRUE(f.Item("PNClass")->GetReadOnly());

    // A rating the pipe table does not know falls back to the default; a
    // pipe rating already chosen stays, and so does one the user entered.
    TPipeFixture g;
    g.ValveDN(80, isDataBase);
    g.L("ListPN")->SetText(QStringLiteral("Class 300"));
    g.P("PNV")->SetInputState(isDataBase);
    g.Module->SuggestPipe2();
    EXPECT_EQ(g.Status("PN"), g.Document.FirstPNIndex);
    EXPECT_EQ(g.Status("PNClass"), 1);
    // Status 5 differs from what the fallback chose, so a second suggestion that overwrote the
    // choice would be noticed.
    g.L("PN")->SetSwitchStatus(5);
    g.Module->SuggestPipe2();
    EXPECT_EQ(g.Status("PN"), 5);
    // Even an empty choice is kept once its input state is isUser: -1 must not be replaced by the
    // default rating.
    g.L("PN")->SetSwitchStatus(-1);
    g.Item("PN")->SetInputState(isUser);
    g.Module->SuggestPipe2();
    EXPECT_EQ(g.Status("PN"), -1);
}

TEST(MCMControlValvesPipe, AValveSizeWithoutAPipeGetsItsOwnDimensions) {
    struct Case {
        Extended DN, Thickness;
    };
    // 0.012 · DN reaches the least wall thickness of 2.5 at DN 208.33.
    for (const Case& c : {Case{110, 2.5L}, Case{300, 3.6L}, Case{208, 2.5L}}) {
        TPipeFixture f;
        f.ValveDN(c.DN, isUser);
        // DaP is locked beforehand to show that the module still writes its value and leaves the
        // lock in place.
        f.P("DaP")->SetReadOnly(true);
        f.Module->SuggestPipe2();
        EXPECT_EQ(f.Status("EnterDi"), 1) << double(c.DN);
        EXPECT_TRUE(MathUtil::Equal(f.P("tP")->GetValue(), c.Thickness, 12))
            << double(f.P("tP")->GetValue());
        EXPECT_TRUE(MathUtil::Equal(f.P("DaP")->GetValue(), c.DN + 2 * c.Thickness, 12))
            << double(f.P("DaP")->GetValue());
        EXPECT_TRUE(f.Item("DaP")->GetReadOnly());
        EXPECT_TRUE(f.Item("tP")->GetReadOnly());
        EXPECT_EQ(f.Status("DN"), -1);
    }

    // A table that cannot be searched by value is searched by the wall
    // thickness and the value.
    TPipeFixture g;
    g.ValveDN(100, isUser);
    // Set after ValveDN, because changing the valve size already runs a suggestion that may write
    // a wall thickness itself.
    g.P("tP")->SetValue(4);
    // The lookup by value is logged and then raises, so the module must catch that and try again.
    // The second log entry carries the valve size 100 and the wall 4, and the index 8 it yields
    // becomes the pipe choice with EnterDi at 0.
    g.Document.ValueLookupRaises = true;
    g.Document.ThicknessIndex = 8;
    g.Module->SuggestPipe2();
    EXPECT_EQ(g.Document.Lookups, (QStringList{QStringLiteral("3"), QStringLiteral("1:100:4")}));
    EXPECT_EQ(g.Status("DN"), 8);
    EXPECT_EQ(g.Status("EnterDi"), 0);
}

// Runs once for each switch. Turning either off must unlock class, diameter and wall, and must
// stop the suggestion from touching the size.
TEST(MCMControlValvesPipe, WithoutLineSizingThePipeIsTheUsersAgain) {
    for (const char* off : {"LineSize", "CheckP1"}) {
        TPipeFixture f;
        f.ValveDN(50, isUser);
        f.Module->SuggestPipe2();
        for (const char* name : {"PNClass", "DaP", "tP"})
            f.Item(name)->SetReadOnly(true);
        // DN 50 would be suggested as index 5, so a 2 that survives shows that no suggestion was
        // written.
        f.L("DN")->SetSwitchStatus(2);
        f.S(off)->SetChecked(false);
        f.Module->SuggestPipe2();
        for (const char* name : {"PNClass", "DaP", "tP"})
            EXPECT_FALSE(f.Item(name)->GetReadOnly()) << off << " " << name;
        EXPECT_EQ(f.Status("DN"), 2) << off;
        // The size list and entry mode follow the line-size switch only.
        const bool lineSize = f.S("LineSize")->GetChecked();
        EXPECT_EQ(f.Item("DN")->GetReadOnly(), lineSize) << off;
        EXPECT_EQ(f.Item("EnterDi")->GetReadOnly(), lineSize) << off;
    }
}

TEST(MCMControlValvesPipe, NothingIsLookedUpWithoutAValveSize) {
    TPipeFixture f;
    f.ValveDN(NA(), isUser);
    // Unlocked first, so that the read-only flag checked at the end must come from SuggestPipe2
    // itself. Line sizing locks the list even when there is no size to look for, while size and
    // rating both stay at -1, without the default rating.
    f.Item("DN")->SetReadOnly(false);
    f.Module->SuggestPipe2();
    EXPECT_TRUE(f.Document.Lookups.isEmpty());
    EXPECT_EQ(f.Status("DN"), -1);
    EXPECT_EQ(f.Status("PN"), -1);
    EXPECT_TRUE(f.Item("DN")->GetReadOnly());
}

// ---- noise standards ------------------------------------------------------------------

// The families switched on at every point: ISA89, VDMA79, VDMA89, IEC2003.
std::string Links(const TCVBuildDocument& D) {
    std::string all;
    for (int point = 1; point <= 4; ++point) {
        if (point > 1) all += ' ';
        all += D.NoiseState(point).toStdString();
    }
    return all;
}

// Standards 0 and 1 lead to the same families for both phases. From 2 upwards they part: gas goes
// to ISA89 and liquid to IEC2003. The check methods are called directly here, with the module not
// activated and no phase set.
TEST(MCMControlValvesPipe, EachPointEnablesTheNoiseStepOfTheChosenStandard) {
    const struct {
        bool Gas;
        int32_t Norm;
        const char* Expected;
    } cases[] = {
        {true, 0, "0100 0100 0100 0100"},  {true, 1, "0010 0010 0010 0010"},
        {true, 2, "1000 1000 1000 1000"},  {true, 3, "1000 1000 1000 1000"},
        {true, 4, "1000 1000 1000 1000"},  {false, 0, "0100 0100 0100 0100"},
        {false, 1, "0010 0010 0010 0010"}, {false, 2, "0001 0001 0001 0001"},
        {false, 3, "0001 0001 0001 0001"},
    };
    for (const auto& c : cases) {
        TPipeFixture f;
        f.L(c.Gas ? "NoiseNormGas" : "NoiseNormLiquid")->SetSwitchStatus(c.Norm);
        if (c.Gas)
            f.Module->CheckGasNoiseConnectors();
        else
            f.Module->CheckLiquidNoiseConnectors();
        EXPECT_EQ(Links(f.Document), c.Expected) << c.Gas << " " << c.Norm;
    }
    // Without a chosen standard the links stay as they are.
    TPipeFixture g;
    g.L("NoiseNormGas")->SetSwitchStatus(-1);
    g.Module->CheckGasNoiseConnectors();
    EXPECT_EQ(Links(g.Document), "1111 1111 1111 1111");
}

// Collects the items of the five octave bands from 500 to 8000 by appending the band to the stem,
// so "Lwi" gives Lwi0500 to Lwi8000. The item named by the stem alone is not among them.
std::vector<TCalcItem*> Bands(const TPipeFixture& F, const char* Stem) {
    std::vector<TCalcItem*> bands;
    for (const char* band : {"0500", "1000", "2000", "4000", "8000"})
        bands.push_back(F.Item((std::string(Stem) + band).c_str()));
    return bands;
}

// Asking for false proves that none of the items is in use, which is stronger than the negation of
// asking for true. An empty list passes either way.
bool AllUtilized(const std::vector<TCalcItem*>& Items, bool Value) {
    for (const TCalcItem* item : Items)
        if (item->GetUtilized() != Value) return false;
    return true;
}

// Walks one document through four standards in a row, so each step must also undo what the one
// before it switched on. No check or apply method is called: with the module active, changing the
// list is enough.
TEST(MCMControlValvesPipe, AGasDocumentChangingItsNoiseStandard) {
    TPipeFixture f;
    f.Module->SetActive(true);
    f.L("Phase")->SetSwitchStatus(phGas);
    f.L("NoiseNormGas")->SetSwitchStatus(1);
    EXPECT_EQ(Links(f.Document), "0010 0010 0010 0010");
    for (const char* stem : {"Lwi", "Rr", "LwAa", "LpAa"})
        EXPECT_TRUE(AllUtilized(Bands(f, stem), true)) << stem;
    EXPECT_TRUE(f.Item("LwAa")->GetUtilized());
    EXPECT_TRUE(f.Item("dLGas0500")->GetUtilized());
    EXPECT_FALSE(f.Item("Lpi")->GetUtilized());
    // The band items borrow the caption of the quantity they are split from: Lwi under this
    // standard, Lpi under the next one.
    EXPECT_EQ(f.Item("Lwi2000")->GetShortCaption(), f.Item("Lwi")->GetShortCaption());

    // "IEC 60534-8-3 (2000)" gives no octave bands.
    f.L("NoiseNormGas")->SetSwitchStatus(2);
    EXPECT_EQ(Links(f.Document), "1000 1000 1000 1000");
    for (const char* stem : {"Lwi", "Rr", "LwAa", "LpAa"})
        EXPECT_TRUE(AllUtilized(Bands(f, stem), false)) << stem;
    EXPECT_FALSE(f.Item("LwAa")->GetUtilized());
    EXPECT_FALSE(f.Item("g1")->GetUtilized());
    EXPECT_TRUE(f.Item("fpISA")->GetUtilized());
    EXPECT_TRUE(f.Item("Lpi")->GetUtilized());
    EXPECT_TRUE(f.Item("MaDN")->GetUtilized());
    EXPECT_TRUE(f.Item("DNSug10")->GetUtilized());
    EXPECT_FALSE(f.Item("f1")->GetUtilized());
    EXPECT_EQ(f.Item("Lwi2000")->GetShortCaption(), f.Item("Lpi")->GetShortCaption());

    // The edition of 2010 brings them back, except the A-weighted power bands.
    f.L("NoiseNormGas")->SetSwitchStatus(4);
    // Standards 2 and 4 set the same links, 1000 at each point, so the link string cannot tell
    // them apart; the bands in use can.
    for (const char* stem : {"Lwi", "Rr", "LpAa"})
        EXPECT_TRUE(AllUtilized(Bands(f, stem), true)) << stem;
    EXPECT_TRUE(AllUtilized(Bands(f, "LwAa"), false));

    f.L("NoiseNormGas")->SetSwitchStatus(0);
    EXPECT_EQ(Links(f.Document), "0100 0100 0100 0100");
    for (const char* stem : {"Lwi", "Rr", "LwAa", "LpAa"})
        EXPECT_TRUE(AllUtilized(Bands(f, stem), false)) << stem;
    EXPECT_FALSE(f.Item("fpISA")->GetUtilized());
    f.Module->SetActive(false);
}

// A standard chosen for the phase not in use is stored but has no effect until the phase changes.
// Gas standard 4 set under liquid leaves 0001 standing, and turns the links to 1000 once the phase
// is gas; liquid standard 1 then waits in the same way until the phase returns to liquid and gives
// 0010.
TEST(MCMControlValvesPipe, TheOtherPhasesStandardLeavesTheNoiseStepsAlone) {
    TPipeFixture f;
    f.Module->SetActive(true);
    f.L("Phase")->SetSwitchStatus(phLiquid);
    f.L("NoiseNormLiquid")->SetSwitchStatus(3);
    // An assertion rather than an expectation, since the next checks mean nothing unless the links
    // start from this state.
    ASSERT_EQ(Links(f.Document), "0001 0001 0001 0001");
    // As the reset does: the gas standard set after the liquid one.
    f.L("NoiseNormGas")->SetSwitchStatus(4);
    EXPECT_EQ(Links(f.Document), "0001 0001 0001 0001");
    EXPECT_FALSE(f.Item("MaDN")->GetUtilized());
    f.L("Phase")->SetSwitchStatus(phGas);
    EXPECT_EQ(Links(f.Document), "1000 1000 1000 1000");
    f.L("NoiseNormLiquid")->SetSwitchStatus(1);
    EXPECT_EQ(Links(f.Document), "1000 1000 1000 1000");
    f.L("Phase")->SetSwitchStatus(phLiquid);
    EXPECT_EQ(Links(f.Document), "0010 0010 0010 0010");
    f.Module->SetActive(false);
}

// The liquid counterpart of the gas walk. The gas items must stay out of use under standard 1, and
// the switch to 2 or 3 exchanges Lwi for Lpi, both as the item in use and as the caption of the
// bands.
TEST(MCMControlValvesPipe, ALiquidDocumentChangingItsNoiseStandard) {
    TPipeFixture f;
    f.Module->SetActive(true);
    f.L("Phase")->SetSwitchStatus(phLiquid);
    f.L("NoiseNormLiquid")->SetSwitchStatus(1);
    EXPECT_EQ(Links(f.Document), "0010 0010 0010 0010");
    for (const char* name : {"f1", "dLLiq4000", "MaVC", "Lwi", "dLaCF", "dLaCo"})
        EXPECT_TRUE(f.Item(name)->GetUtilized()) << name;
    for (const char* name : {"fpISA", "Lpi", "g1", "dLGas0500", "DNSug10", "MaDN", "DLaMa"})
        EXPECT_FALSE(f.Item(name)->GetUtilized()) << name;
    EXPECT_TRUE(AllUtilized(Bands(f, "Rr"), true));
    EXPECT_EQ(f.Item("Lwi0500")->GetShortCaption(), f.Item("Lwi")->GetShortCaption());

    // Both standards must give the same result. The second pass starts from the state left by the
    // first, so going from 2 to 3 must change nothing checked here.
    for (int32_t norm : {2, 3}) {
        f.L("NoiseNormLiquid")->SetSwitchStatus(norm);
        EXPECT_EQ(Links(f.Document), "0001 0001 0001 0001") << norm;
        for (const char* name : {"fpISA", "Lpi", "dLaCo"})
            EXPECT_TRUE(f.Item(name)->GetUtilized()) << name;
        for (const char* name : {"f1", "MaVC", "Lwi", "dLaCF"})
            EXPECT_FALSE(f.Item(name)->GetUtilized()) << name;
        EXPECT_TRUE(AllUtilized(Bands(f, "LpAa"), true));
        EXPECT_EQ(f.Item("Lwi0500")->GetShortCaption(), f.Item("Lpi")->GetShortCaption());
    }
    f.L("NoiseNormLiquid")->SetSwitchStatus(0);
    EXPECT_EQ(Links(f.Document), "0100 0100 0100 0100");
    // Lpi stays in use under standard 0 although the octave bands are switched off.
    EXPECT_TRUE(f.Item("Lpi")->GetUtilized());
    EXPECT_TRUE(AllUtilized(Bands(f, "Lwi"), false));
    EXPECT_FALSE(f.Item("f1")->GetUtilized());
    f.Module->SetActive(false);
}

// The links are first brought to 1000 by gas standard 2. Standard 1 would turn them to 0010 in a
// gas document, so links that stay at 1000 show that a two-phase document ignores the choice. The
// module is not activated, hence the explicit calls to ApplyGasNoiseStandard.
TEST(MCMControlValvesPipe, ATwoPhaseDocumentKeepsItsNoiseLinks) {
    TPipeFixture f;
    f.L("NoiseNormGas")->SetSwitchStatus(2);
    f.Module->ApplyGasNoiseStandard();
    ASSERT_EQ(Links(f.Document), "1000 1000 1000 1000");
    // Switched on by hand as a marker: if the two-phase branch cleared the gas items, the last
    // check in the loop would fail.
    f.Item("g1")->SetUtilized(true);
    for (int32_t phase : {phMixPhaseV, phMixPhaseG}) {
        f.L("Phase")->SetSwitchStatus(phase);
        f.L("NoiseNormGas")->SetSwitchStatus(1);
        f.Module->ApplyGasNoiseStandard();
        EXPECT_EQ(Links(f.Document), "1000 1000 1000 1000") << phase;
        EXPECT_TRUE(f.Item("dLaCo")->GetUtilized());
        for (const char* name : {"fpISA", "Lpi", "MaVC", "Lwi", "dLaCF", "f1", "dLLiq0500"})
            EXPECT_FALSE(f.Item(name)->GetUtilized()) << name;
        // The gas items are not its business.
        EXPECT_TRUE(f.Item("g1")->GetUtilized());
    }
}

// ---- database valve records -----------------------------------------------------------

// A database valve with the curves of the given kinds.
class TRecordValve : public tValveDescription {
public:
    // Sets the inherited found flag directly, since no database search runs in these tests.
    TRecordValve() { fValveFound = true; }
    tValveFunction GetValveFunction(teVMs Kind) const override {
        tValveFunction f;
        // Curves is a bit set indexed by kind: 1u << vmXt makes the curve for vmXt valid and
        // leaves the others invalid. The default of 0 means a valve without any curve.
        f.fValid = (Curves >> Kind) & 1u;
        return f;
    }
    unsigned Curves = 0;
};

class TRecordValveSwitch : public TDNVDataListSwitch {
public:
    tValveDescription* GetValveDescription() const override { return &fValve; }
    // Mutable because the const getter hands out a non-const pointer to it. The switch keeps
    // ownership of the description.
    mutable TRecordValve fValve;
};

// The number tells what the record offers in place of the curve: 961 when it has a value at 75 %,
// here 0.7, and 962 when that is NA. One post goes to the valve's own point and one to each
// further operating point, so the first case makes three posts; the second makes four, as the
// absent value is reported first.
TEST(MCMControlValvesPipe, ADatabaseValveWithoutAnXtCurve) {
    for (bool record : {false, true}) {
        TPipeFixture f;
        TRecordValveSwitch valve;
        valve.fValve.SetXt75(record ? 0.7L : NA());
        f.Module->ValveType()->SetDataSourceCalcItem(&valve);
        f.S("ValveFromDatabase")->SetChecked(true);
        f.S("Use2ndOp")->SetChecked(true);
        f.S("Use3rdOp")->SetChecked(true);
        // Confirms that both further points were accepted, as the expected posts for xtAp2 and
        // xtAp3 depend on them.
        ASSERT_TRUE(f.S("Use2ndOp")->GetChecked());
        ASSERT_TRUE(f.S("Use3rdOp")->GetChecked());
        f.Module->CheckValveDescription(vmXt);
        TCalcItem* xt = f.Item("xt");
        const int32_t no = record ? 961 : 962;
        using TPost = TPostingModule::TPost;
        std::vector<TPost> expected{{no, CompCalcLink::cNegligible, {xt, xt}},
                                    {no, -11, {xt, f.Item("xtAp2")}},
                                    {no, -12, {xt, f.Item("xtAp3")}}};
        if (!record)
            expected.insert(
                expected.begin(),
                TPost{962, CompCalcLink::cNegligible, {f.Item("xt_75"), f.Item("xt_75")}});
        EXPECT_TRUE(f.Module->Posted == expected) << record;
        // The container shows one message on xT (and one on the value at 75 %).
        using TLists = std::vector<std::vector<TCalcItem*>>;
        TLists own{{xt, xt}};
        if (!record) own.insert(own.begin(), {f.Item("xt_75"), f.Item("xt_75")});
        EXPECT_EQ(f.Lists(no, CompCalcLink::cNegligible), own) << record;
        EXPECT_EQ(f.Count(record ? 962 : 961), 0u);

        // Without the further points only the own messages remain.
        f.Module->Posted.clear();
        f.S("Use3rdOp")->SetChecked(false);
        f.S("Use2ndOp")->SetChecked(false);
        f.Module->CheckValveDescription(vmXt);
        EXPECT_EQ(f.Module->Posted.size(), record ? 1u : 2u);
    }
}

// A message needs a valve from the database and a kind that is checked but has no valid curve. The
// kind vmZy counts for the multi-stage class and not for the standard one, and vmKc gives no
// message even without a curve. A null Item marks the cases that must stay silent.
TEST(MCMControlValvesPipe, WhichValveRecordsAreChecked) {
    const struct {
        teVMs Kind;
        unsigned Curves;
        bool FromDatabase;
        int32_t ValveClass;
        const char* Item;
    } cases[] = {
        {vmFl2, 0, true, vcStandard, "fl2"},           {vmFd, 0, true, vcStandard, "fd"},
        {vmZy, 0, true, vcMultiStageStd, "zy"},        {vmZy, 0, true, vcStandard, nullptr},
        {vmXt, 1u << vmXt, true, vcStandard, nullptr}, {vmXt, 0, false, vcStandard, nullptr},
        {vmKc, 0, true, vcStandard, nullptr},
    };
    for (const auto& c : cases) {
        TPipeFixture f;
        TRecordValveSwitch valve;
        valve.fValve.Curves = c.Curves;
        // Set for all cases, but it matters for vmFd alone, which therefore reports 961 once while
        // the other reported kinds give 962 twice.
        valve.fValve.SetFd100(1);
        f.Module->ValveType()->SetDataSourceCalcItem(&valve);
        f.S("ValveFromDatabase")->SetChecked(c.FromDatabase);
        f.L("ValveClass")->SetSwitchStatus(c.ValveClass);
        f.Module->CheckValveDescription(c.Kind);
        if (!c.Item) {
            EXPECT_EQ(f.Container.GetMessageCount(), 0) << int(c.Kind);
            continue;
        }
        TCalcItem* x = f.Item(c.Item);
        // Fd has a record value here, the others have none.
        const bool hasValue = c.Kind == vmFd;
        // back() is the newest message, the one on the item itself; where two are posted, the
        // other comes before it.
        EXPECT_EQ(f.Lists(hasValue ? 961 : 962, CompCalcLink::cNegligible).back(),
                  (std::vector<TCalcItem*>{x, x}))
            << c.Item;
        EXPECT_EQ(f.Count(962), hasValue ? 0u : 2u) << c.Item;
        // No further point is in use.
        EXPECT_EQ(f.Module->Posted.size(), hasValue ? 1u : 2u) << c.Item;
    }
}

TEST(MCMControlValvesPipe, TheMessageCheckLooksAtTheValveRecord) {
    TPipeFixture f;
    TRecordValveSwitch valve;
    // Two kinds get a valid curve, so they must stay silent. That leaves vmXt to be reported,
    // while zy is not checked because no multi-stage class is chosen.
    valve.fValve.Curves = 1u << vmFl2 | 1u << vmFd;
    f.Module->ValveType()->SetDataSourceCalcItem(&valve);
    f.S("ValveFromDatabase")->SetChecked(true);
    TCalcItem* dn = nullptr;
    TCalcItem* dn1 = nullptr;
    // Runs before CheckMessages, which receives the same two pointers; both start as null.
    f.Module->CheckPipesBeforeCalculation(dn, dn1);
    f.Module->CheckMessages(dn, dn1, false);
    TCalcItem* xt = f.Item("xt");
    EXPECT_EQ(f.Lists(962, CompCalcLink::cNegligible).back(), (std::vector<TCalcItem*>{xt, xt}));
    for (const char* other : {"fl2", "fd", "zy"})
        for (int32_t no : {961, 962})
            for (const auto& items : f.Lists(no, CompCalcLink::cNegligible))
                EXPECT_NE(items.front(), f.Item(other)) << other;
}

// ---- captions and reset ---------------------------------------------------------------

TEST(MCMControlValvesPipe, TheKvRatioCaptionsFollowTheUnitOfKvs) {
    TPipeFixture f;
    f.P("kvs")->SetCalcUnitNo(1);
    f.Module->ChangePhi0ShortCaption();
    EXPECT_EQ(f.Item("Phi0")->GetShortCaption(), u"Cv0/Cv100");
    EXPECT_EQ(f.Item("KvKvs")->GetShortCaption(), u"Cv/Cv100");
    f.P("kvs")->SetCalcUnitNo(0);
    f.Module->ChangePhi0ShortCaption();
    EXPECT_EQ(f.Item("Phi0")->GetShortCaption(), u"Kv0/Kv100");
    EXPECT_EQ(f.Item("KvKvs")->GetShortCaption(), u"Kv/Kv100");
    // A change of the field of kvs is what changes them.
    f.P("kvs")->SetCalcUnitNo(1);
    f.P("kvs")->DoAfterSetParameter();
    EXPECT_EQ(f.Item("Phi0")->GetShortCaption(), u"Cv0/Cv100");
    EXPECT_EQ(f.Item("KvKvs")->GetShortCaption(), u"Cv/Cv100");
}

// Everything is first put into a state the reset must not leave: both flags raised, three visible
// low-noise entries, and isUser on items that belong to isCalculated or isDataBase. Without this,
// a Storno that did nothing could pass.
TEST(MCMControlValvesPipe, TheResetRestoresTheModulesOwnStates) {
    TPipeFixture f;
    f.Module->SetCharacteristicsOutDated(true);
    f.Module->SetQmaxOutDated(true);
    auto* lowNoise = qobject_cast<TCalcListSwitch*>(f.Item("LowNoiseDesign"));
    lowNoise->SetVisibleIndexes(TVisibleSwitchIndexes{0, 1, 2});
    const char* calculated[] = {"t2", "rho2", "xFG", "Z2", "PhiRel2", "xFGAp2", "xFGApX"};
    const char* database[] = {"FlowState",
                              "ListDN",
                              "ListDN1",
                              "RegimeRes",
                              "FlowStateResApX",
                              "FlowStateAp3",
                              "RecommendedCharacteristic"};
    for (const char* name : calculated)
        f.Item(name)->SetInputState(isUser);
    for (const char* name : database)
        f.Item(name)->SetInputState(isUser);
    f.Module->Storno();
    EXPECT_FALSE(f.Module->GetCharacteristicsOutDated());
    EXPECT_FALSE(f.Module->GetQmaxOutDated());
    EXPECT_EQ(lowNoise->GetVisibleIndexes(), TVisibleSwitchIndexes{0});
    for (const char* name : calculated)
        EXPECT_EQ(f.Item(name)->GetInputState(), isCalculated) << name;
    for (const char* name : database)
        EXPECT_EQ(f.Item(name)->GetInputState(), isDataBase) << name;
}

} // namespace

#include "MCMControlValvesPipeTest.moc"
