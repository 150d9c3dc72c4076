#include "core/database/dmValveDB.h"

#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// A table of DN 40/50/65/80 with the ANSI sizes 1.5/2/2.5/3, one row without
// an ANSI size; the process's table is left as found.
class ValveDBSuggestDN : public ::testing::Test {
protected:
    void SetUp() override {
        db = dmValveDB::DataModuleVDB();
        QWriteLocker lock(&dmValveDB::ThreadSyncVDB());
        saved = db->DNTable();
        db->ClearDN();
        db->AppendDN(65, 2.5L);
        db->AppendDN(40, 1.5L);
        db->AppendDN(50, 2);
        db->AppendDN(80, 3);
        db->AppendDN(100, NA());
    }
    void TearDown() override {
        QWriteLocker lock(&dmValveDB::ThreadSyncVDB());
        db->ClearDN();
        for (const TDNTableRow& row : saved)
            db->AppendDN(row.DNValue, row.ANSIDNValue);
    }
    TDataModuleVDB* db = nullptr;
    std::vector<TDNTableRow> saved;
};

TEST_F(ValveDBSuggestDN, TheSmallestDNNotBelowTheValue) {
    EXPECT_EQ(db->SuggestDN(47, 0), 50);
    EXPECT_EQ(db->SuggestDN(50, 0), 50);
    EXPECT_EQ(db->SuggestDN(12, 0), 40);
    EXPECT_EQ(db->SuggestDN(81, 0), 100);
}

TEST_F(ValveDBSuggestDN, StandardOneReadsTheANSIColumn) {
    EXPECT_EQ(db->SuggestDN(2.2L, 1), 2.5L);
    EXPECT_EQ(db->SuggestDN(1, 1), 1.5L);
}

TEST_F(ValveDBSuggestDN, ANegativeStandardReadsTheDNColumn) {
    EXPECT_EQ(db->SuggestDN(47, -1), 50);
}

TEST_F(ValveDBSuggestDN, WithoutAFittingRowTheValueIsRounded) {
    EXPECT_EQ(db->SuggestDN(123.4L, 0), 123);
    EXPECT_EQ(db->SuggestDN(3.6L, 1), 4);
    EXPECT_EQ(db->SuggestDN(122.5L, 0), 122);
    EXPECT_EQ(db->SuggestDN(123.5L, 0), 124);
}

TEST_F(ValveDBSuggestDN, AnUndefinedValueStaysUndefined) {
    EXPECT_FALSE(IsAvail(db->SuggestDN(NA(), 0)));
}

TEST_F(ValveDBSuggestDN, AnEmptyTableRoundsTheValue) {
    {
        QWriteLocker lock(&dmValveDB::ThreadSyncVDB());
        db->ClearDN();
    }
    EXPECT_EQ(db->SuggestDN(46.7L, 0), 47);
}

} // namespace
