/*
 * Exercises a ring of stored mass flux integrations: which inlet states count as equal, which
 * entry answers when two share a key, what a full ring overwrites, and how a stored result
 * replaces a new integration. A lookup with Valid selects an entry and Get then reads it without a
 * key, so the lookup has to come first. Numbered states tie a flux of 1000 + i to state i, which
 * lets a test tell from the flux which entry answered.
 */
#include "modules/safetyvalves/uSafetyValves.h"

#include "base/declarations/MathUtil.h"

#include "tests/modules/safetyvalves/FakeSiRdDocument.h"

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uSafetyValvesStoreTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// Inlet state number i: all six keys differ from those of every other i.
struct TState {
    Extended p, p0a, t, rho, s, sv;
};

// Neighbouring states stay far outside the matching tolerance. The smallest step is that of the
// density, 0.1 in 900 or about 1.1e-4 relative, while a difference of 2e-6 already counts as
// another state.
TState StateOf(int i) {
    return {10 + i * 0.01L, 1 + i * 0.001L, 20 + i * 0.1L,
            900 - i * 0.1L, 1 + i * 1e-3L,  2 + i * 1e-3L};
}

void StoreState(tStoreGapiStore& store, int i) {
    const TState s = StateOf(i);
    store.Store(s.p, s.p0a, s.t, s.rho, s.s, s.sv, 1000 + i, 5 + i, 10 + i, 50 + i);
}

// More than a query: a hit makes the entry found the current one, so the store cannot be const
// here.
bool Finds(tStoreGapiStore& store, const TState& s) {
    return store.Valid(s.p, s.p0a, s.t, s.rho, s.s, s.sv);
}

// Get takes no key and reads the current entry, so call this after a Finds that succeeded.
Extended StoredFlux(const tStoreGapiStore& store) {
    Extended g = NA(), p = NA(), t = NA(), rho = NA();
    store.Get(g, p, t, rho);
    return g;
}

} // namespace

TEST(uSafetyValvesStore, AStateEqualToSixDigitsIsFound) {
    auto store = std::make_unique<tStoreGapiStore>();
    EXPECT_FALSE(Finds(*store, StateOf(0)));
    StoreState(*store, 0);
    StoreState(*store, 1);
    const TState s = StateOf(0);
    struct Case {
        const char* name;
        TState state;
        bool found;
    } const cases[] = {
        {"the same", s, true},
        {"pressure to 7 digits", {s.p * (1 + 2e-7L), s.p0a, s.t, s.rho, s.s, s.sv}, true},
        {"pressure off in the 6th digit", {s.p * (1 + 2e-6L), s.p0a, s.t, s.rho, s.s, s.sv}, false},
        {"back pressure", {s.p, s.p0a * (1 + 2e-6L), s.t, s.rho, s.s, s.sv}, false},
        {"density", {s.p, s.p0a, s.t, s.rho * (1 + 2e-6L), s.s, s.sv}, false},
        {"liquid entropy", {s.p, s.p0a, s.t, s.rho, s.s * (1 + 2e-6L), s.sv}, false},
        {"vapour entropy", {s.p, s.p0a, s.t, s.rho, s.s, s.sv * (1 + 2e-6L)}, false},
        // 20 °C and 20.0002 °C agree to 6 digits in kelvin, not in °C.
        {"temperature in kelvin", {s.p, s.p0a, s.t + 0.0002L, s.rho, s.s, s.sv}, true},
        {"temperature off in kelvin", {s.p, s.p0a, s.t + 0.001L, s.rho, s.s, s.sv}, false},
    };
    // Together the cases bracket the tolerance: 0.0002 K in 293.15 K, about 6.8e-7 relative, still
    // matches, and 2e-6 does not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Finds(*store, c.state), c.found);
    }
    // The last case was a miss, so the state is looked up again before Get reads the current
    // entry.
    ASSERT_TRUE(Finds(*store, s));
    Extended g = NA(), pVC = NA(), tVC = NA(), rhoVC = NA();
    store->Get(g, pVC, tVC, rhoVC);
    EXPECT_EQ(g, 1000);
    EXPECT_EQ(pVC, 5);
    EXPECT_EQ(tVC, 10);
    EXPECT_EQ(rhoVC, 50);
}

TEST(uSafetyValvesStore, TheCurrentEntryIsTriedFirst) {
    auto store = std::make_unique<tStoreGapiStore>();
    // Two entries with the same key: the earlier one is found in the search,
    // but once the later is current it answers.
    StoreState(*store, 0);
    const TState s = StateOf(0);
    store->Store(s.p, s.p0a, s.t, s.rho, s.s, s.sv, 2222, 0, 0, 0);
    EXPECT_TRUE(Finds(*store, s));
    EXPECT_EQ(StoredFlux(*store), 2222);
    // Storing state 1 makes it current, so the next lookup of state 0 has to search and meets the
    // flux 1000 before 2222.
    StoreState(*store, 1);
    EXPECT_TRUE(Finds(*store, s));
    EXPECT_EQ(StoredFlux(*store), 1000);
    // The entry found becomes current.
    EXPECT_TRUE(Finds(*store, StateOf(1)));
    EXPECT_EQ(StoredFlux(*store), 1001);
}

TEST(uSafetyValvesStore, TheRingOverwritesTheOldestAndResetEmptiesIt) {
    auto store = std::make_unique<tStoreGapiStore>();
    // States 0 to 500 fill the ring exactly, so state 0 is still there.
    for (int i = 0; i < 501; ++i)
        StoreState(*store, i);
    EXPECT_EQ(store->Count(), 501);
    EXPECT_TRUE(Finds(*store, StateOf(0)));
    // The 502nd state takes the slot of state 0; the count stays at 501 and state 1 is now the
    // oldest.
    StoreState(*store, 501);
    EXPECT_EQ(store->Count(), 501);
    EXPECT_FALSE(Finds(*store, StateOf(0)));
    for (int i : {1, 250, 500, 501}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Finds(*store, StateOf(i)));
        EXPECT_EQ(StoredFlux(*store), 1000 + i);
    }
    store->Reset();
    EXPECT_EQ(store->Count(), 0);
    EXPECT_FALSE(Finds(*store, StateOf(501)));
}

TEST(uSafetyValvesStore, AStoredIntegrationIsAnsweredWithoutADensityCall) {
    auto store = std::make_unique<tStoreGapiStore>();
    TFakeSiRdDocument doc;
    Extended pVC = NA(), tVC = NA(), rhoVC = NA();
    const Extended G = uSafetyValves::CalculateGApiStored(*store, 10, 10, 1, 20, 1000, 1, 2, pVC,
                                                          tVC, rhoVC, &doc);
    // This is √(2·ρ·Δp) at 1000 kg/m³ over 9 bar: √(2 · 1000 · 9e5) = 42426.4 kg/(m²·s).
    EXPECT_NEAR(double(G), 42426.4, 0.05);
    const size_t calls = doc.Pressures.size();
    // Without a recorded call here, the unchanged counts below would prove nothing.
    ASSERT_GT(calls, 0u);
    Extended p2 = NA(), t2 = NA(), rho2 = NA();
    // The same state to 6 digits.
    const Extended again = uSafetyValves::CalculateGApiStored(*store, 10 * (1 + 1e-8L), 10, 1, 20,
                                                              1000, 1, 2, p2, t2, rho2, &doc);
    EXPECT_EQ(doc.Pressures.size(), calls);
    EXPECT_EQ(again, G);
    EXPECT_EQ(p2, pVC);
    EXPECT_EQ(t2, tVC);
    EXPECT_EQ(rho2, rhoVC);
    // A failed integration is stored as such and not repeated.
    doc.EntropyBelongs = false;
    EXPECT_FALSE(IsAvail(
        uSafetyValves::CalculateGApiStored(*store, 9, 9, 1, 20, 1000, 1, 2, p2, t2, rho2, &doc)));
    // The flag that made the integration fail is reset, so a result that is still NA comes from
    // the stored failure.
    doc.EntropyBelongs = true;
    EXPECT_FALSE(IsAvail(
        uSafetyValves::CalculateGApiStored(*store, 9, 9, 1, 20, 1000, 1, 2, p2, t2, rho2, &doc)));
    EXPECT_EQ(doc.Pressures.size(), calls);
    // The process-wide store is one.
    EXPECT_EQ(&uSafetyValves::StoreGapi(), &uSafetyValves::StoreGapi());
}

} // namespace uSafetyValvesStoreTest
