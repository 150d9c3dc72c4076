/*
 * Checks the lists of recently used units, which are kept in CConvert[q].Top5 as ten unit numbers
 * with -1 for a free place, and their copy as text in the settings store. AddToTop5 and SetTop5
 * change a list in memory, and a change by AddToTop5 also writes the lists to the store;
 * LoadFromReg and SaveToReg carry them in one direction each. Lists and store belong to the whole
 * process, so the fixture saves them before a test and puts them back after it.
 */
#include "base/units/URecentUnits.h"
#include "base/declarations/FQExceptions.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "base/units/CalcUnit.h"
#include "base/units/uCalcUnitTable.h"

#include <algorithm>
#include <array>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace URecentUnitsTest {

using uCalcUnitTable::CConvert;
using uCalcUnitTable::cQuantityCount;

namespace {

const QString cSection = QStringLiteral("RecentUnits");

QString Stored(int q) {
    return uRegisterOptions::RegReadStr(cSection, URecentUnits::RecentUnitsValueName(q),
                                        QStringLiteral("<none>"));
}

// Writes text straight to the store, so a test can leave a mark there and see later whether it was
// overwritten.
void Store(int q, const QString& value) {
    uRegisterOptions::RegWriteStr(cSection, URecentUnits::RecentUnitsValueName(q), value);
}

// Keeps the recent lists and stored values of all quantities and restores
// them afterwards; the store exists before each test.
class RecentUnits : public ::testing::Test {
protected:
    void SetUp() override {
        // Called first, so that the lists saved below are the ones found once the store exists.
        URecentUnits::FQUnitOptions();
        for (int q = 0; q < cQuantityCount; ++q) {
            std::copy(std::begin(CConvert[q].Top5), std::end(CConvert[q].Top5), fSaved[q].begin());
            fStored[q] = Stored(q);
        }
    }
    void TearDown() override {
        // One write-back of the store for all quantities.
        TSettingsManager& manager = uRegisterOptions::SettingsManagerFor(false);
        manager.BeginUpdate();
        for (int q = 0; q < cQuantityCount; ++q) {
            // Copied straight into the table, because SetTop5 would merge the saved units with
            // those the test left behind.
            std::copy(fSaved[q].begin(), fSaved[q].end(), CConvert[q].Top5);
            Store(q, fStored[q]);
        }
        manager.EndUpdate();
    }
    // Changes the table alone and leaves the store as it is. Give all ten numbers: places left out
    // become 0, which is the basic unit and not a free place.
    static void SetList(TQuantity q, std::array<int32_t, 10> units) {
        std::copy(units.begin(), units.end(), CConvert[q].Top5);
    }

    std::array<std::array<int32_t, 10>, cQuantityCount> fSaved{};
    std::array<QString, cQuantityCount> fStored;
};

constexpr std::array<int32_t, 10> cEmpty{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

} // namespace

TEST_F(RecentUnits, AddToTop5MovesTheUnitToTheFront) {
    SetList(qForce, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // Unit 5 goes from the fifth place to the front; 1 to 4 move down by one, and 6 to 10 stay
    // where they are.
    TQuantityArray::AddToTop5(qForce, 5);
    EXPECT_EQ(TQuantityArray::GetTop5(qForce), QStringLiteral("5,1,2,3,4,6,7,8,9,10"));
    // Every quantity's list is written.
    EXPECT_EQ(Stored(qForce), QStringLiteral("5,1,2,3,4,6,7,8,9,10"));
    EXPECT_EQ(Stored(qSpeed), TQuantityArray::GetTop5(qSpeed));

    SetList(qForce, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // Unit 11 is new, so the whole list moves down and the last entry, 10, drops out.
    TQuantityArray::AddToTop5(qForce, 11);
    EXPECT_EQ(TQuantityArray::GetTop5(qForce), QStringLiteral("11,1,2,3,4,5,6,7,8,9"));
}

TEST_F(RecentUnits, AddToTop5OfTheFirstUnitChangesNothing) {
    SetList(qForce, {3, 2, -1, -1, -1, -1, -1, -1, -1, -1});
    Store(qForce, QStringLiteral("untouched"));
    Store(qMass, QStringLiteral("untouched"));
    // Unit 3 is already in front, so the write to the store is left out as well, for the other
    // quantities too; qMass stands for them.
    TQuantityArray::AddToTop5(qForce, 3);
    EXPECT_EQ(TQuantityArray::GetTop5(qForce), QStringLiteral("3,2,-1,-1,-1,-1,-1,-1,-1,-1"));
    EXPECT_EQ(Stored(qForce), QStringLiteral("untouched"));
    EXPECT_EQ(Stored(qMass), QStringLiteral("untouched"));
}

TEST_F(RecentUnits, AddToTop5IgnoresTheSIUnitAndAcceptsNegatives) {
    SetList(qForce, {3, 2, 1, -1, -1, -1, -1, -1, -1, -1});
    Store(qForce, QStringLiteral("untouched"));
    TQuantityArray::AddToTop5(qForce, 41);
    EXPECT_EQ(TQuantityArray::GetTop5(qForce), QStringLiteral("3,2,1,-1,-1,-1,-1,-1,-1,-1"));
    EXPECT_EQ(Stored(qForce), QStringLiteral("untouched"));
    // -1 is treated like a unit: it goes to the front, 3, 2 and 1 move down, and six free places
    // remain behind them.
    TQuantityArray::AddToTop5(qForce, -1);
    EXPECT_EQ(TQuantityArray::GetTop5(qForce), QStringLiteral("-1,3,2,1,-1,-1,-1,-1,-1,-1"));
}

TEST_F(RecentUnits, SetTop5FromText) {
    SetList(qForce, cEmpty);
    TQuantityArray::SetTop5(qForce, QStringLiteral("3,1,-1"));
    EXPECT_EQ(TQuantityArray::GetTop5(qForce), QStringLiteral("3,1,-1,-1,-1,-1,-1,-1,-1,-1"));

    // Not cleared first: the former units follow as far as room remains.
    SetList(qForce, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    // The result is as if the entries were put in front one by one from the last to the first. The
    // run of -1 counts once, then 1 and 3 come before it; 5 to 11 fill the seven places left, and
    // 12 to 14 drop out.
    TQuantityArray::SetTop5(qForce, QStringLiteral("3,1,-1,-1,-1,-1,-1,-1,-1,-1"));
    EXPECT_EQ(TQuantityArray::GetTop5(qForce), QStringLiteral("3,1,-1,5,6,7,8,9,10,11"));

    // Leading commas are skipped, runs of commas count as one, a word counts as -1.
    SetList(qForce, cEmpty);
    TQuantityArray::SetTop5(qForce, QStringLiteral(",,3,,x,1"));
    EXPECT_EQ(TQuantityArray::GetTop5(qForce), QStringLiteral("3,-1,1,-1,-1,-1,-1,-1,-1,-1"));

    // More than ten entries: the first ten count.
    SetList(qForce, cEmpty);
    TQuantityArray::SetTop5(qForce, QStringLiteral("0,1,2,3,4,5,6,7,8,9,10,11"));
    EXPECT_EQ(TQuantityArray::GetTop5(qForce), QStringLiteral("0,1,2,3,4,5,6,7,8,9"));
}

TEST_F(RecentUnits, SetTop5FromArray) {
    SetList(qForce, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    const int32_t units[] = {4, 2};
    // The places missing in a short array count as -1, which is why one -1 stands between 2 and
    // the former units.
    TQuantityArray::SetTop5(qForce, units);
    EXPECT_EQ(TQuantityArray::GetTop5(qForce), QStringLiteral("4,2,-1,5,6,7,8,9,10,11"));
}

TEST_F(RecentUnits, Top5ListSkipsEmptyEntriesAndUnknownUnits) {
    // Temperature has the units 0 to 3, so 9 is unknown. Of 2, -1, 1, 9, 0 the units 2, 1 and 0
    // remain, in this order.
    SetList(qTemperature, {2, -1, 1, 9, 0, -1, -1, -1, -1, -1});
    TStringList list;
    TQuantityArray::Top5StringList(qTemperature, list, smNormal);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Strings(0), QStringLiteral("°F"));
    EXPECT_EQ(list.Strings(1), QStringLiteral("K"));
    EXPECT_EQ(list.Strings(2), QStringLiteral("°C"));
    const auto* f = static_cast<TRefUnit*>(list.Objects(0));
    EXPECT_EQ(f->Number(), 2);
    EXPECT_EQ(f->Index(), 2);
    EXPECT_EQ(f->Factor(), 5.0L / 9);
    for (int i = 0; i < list.Count(); ++i)
        delete list.Objects(i);

    TStringList target;
    TCalcUnits units(qTemperature);
    // The alphabet goes before the order of use: K comes first here, although °F heads the recent
    // list.
    units.Top5Strings(target, smAlphabet);
    ASSERT_EQ(target.Count(), 3);
    EXPECT_EQ(target.Strings(0), QStringLiteral("K"));
    for (int i = 0; i < target.Count(); ++i)
        delete target.Objects(i);
}

TEST_F(RecentUnits, LoadRestoresTheStoredListsWithoutWriting) {
    // The empty list shows the loaded units alone; the full one shows that loading merges as
    // SetTop5 does and does not clear first.
    SetList(qForce, cEmpty);
    SetList(qMass, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    Store(qForce, QStringLiteral("2,0"));
    Store(qMass, QStringLiteral("garbage"));
    TFQUnitOptions* store = URecentUnits::FQUnitOptions();
    store->LoadFromReg();
    EXPECT_FALSE(store->Loading());
    EXPECT_EQ(TQuantityArray::GetTop5(qForce), QStringLiteral("2,0,-1,-1,-1,-1,-1,-1,-1,-1"));
    // A word counts as -1: it comes first, the old units follow.
    EXPECT_EQ(TQuantityArray::GetTop5(qMass), QStringLiteral("-1,1,2,3,4,5,6,7,8,9"));
    // Loading wrote nothing back.
    EXPECT_EQ(Stored(qForce), QStringLiteral("2,0"));
    // A write-back would have put the ten numbers of the list here, so the unchanged word shows
    // that none took place.
    EXPECT_EQ(Stored(qMass), QStringLiteral("garbage"));
}

TEST_F(RecentUnits, SaveAndReset) {
    SetList(qForce, {4, 1, -1, -1, -1, -1, -1, -1, -1, -1});
    TFQUnitOptions* store = URecentUnits::FQUnitOptions();
    store->SaveToReg();
    for (int q = 0; q < cQuantityCount; ++q)
        EXPECT_EQ(Stored(q), TQuantityArray::GetTop5(static_cast<TQuantity>(q)));

    // The reset writes to the store and leaves the lists in memory alone. Its text has seven
    // numbers, so it differs from the ten of GetTop5 even for an empty list.
    store->ResetAllRecentUnits();
    for (int q = 0; q < cQuantityCount; ++q)
        EXPECT_EQ(Stored(q), QStringLiteral("-1,-1,-1,-1,-1,-1,-1"));
    EXPECT_EQ(TQuantityArray::GetTop5(qForce), QStringLiteral("4,1,-1,-1,-1,-1,-1,-1,-1,-1"));
}

TEST_F(RecentUnits, OneStorePerProcess) {
    TFQUnitOptions* store = URecentUnits::FQUnitOptions();
    EXPECT_EQ(URecentUnits::FQUnitOptions(), store);
    // The fixture has already created the store, so a second object must be refused.
    EXPECT_THROW(TFQUnitOptions(), ESingletonException);
    // The value name is built from the number of the quantity, so renumbering quantities would
    // connect stored lists with the wrong ones.
    EXPECT_EQ(URecentUnits::RecentUnitsValueName(82), QStringLiteral("Quantity82"));
}

// No unit list is touched, so the fixture is not needed. The test does not remove its entry from
// the store, and the key Missing must stay unwritten for the first check.
TEST(uRegisterOptions, ValuesByCaseInsensitiveSectionAndKey) {
    EXPECT_EQ(uRegisterOptions::RegReadStr(QStringLiteral("TestSection"), QStringLiteral("Missing"),
                                           QStringLiteral("default")),
              QStringLiteral("default"));
    uRegisterOptions::RegWriteStr(QStringLiteral("TestSection"), QStringLiteral("Key"),
                                  QStringLiteral("value"));
    EXPECT_EQ(uRegisterOptions::RegReadStr(QStringLiteral("testsection"), QStringLiteral("KEY"),
                                           QString()),
              QStringLiteral("value"));
}

} // namespace URecentUnitsTest
