// The value table of a flow-element document: its columns in order, their
// kinds and headings, and the order by "Nr".
#include "modules/flowmeters/DMFlowMeters.h"

#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"

#include <gtest/gtest.h>

#include <QStringList>

// Columns are checked by position first, so one that is added, dropped or moved shows up at its
// index. After that come the headings that differ from the field name, and finally the sorting.
TEST(DMFlowMetersTable, ColumnsInOrderWithTheirHeadings) {
    TDataModuleFlowMeters dm;
    TClientDataSet* t = dm.CDSValueTable;
    const QStringList names{"Nr",  "Portion", "dp",    "qm",   "qv",   "qn",    "QnF",
                            "QnTr", "Dt",     "Dit",   "BetaT", "Dw",  "DwMax", "DwMin",
                            "Pdw", "Pdp",     "UP",    "UF",   "ReD",  "KRel",  "BR",
                            "BK",  "Tau",     "Epsilon", "R",  "E_E",  "E_Cb",  "E_q",
                            "NormOK", "C"};
    // This is an ASSERT because the loop below reads Fields(i) for every expected name, so a
    // shorter table would be read past its end.
    ASSERT_EQ(t->FieldCount(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        const TField* field = t->Fields(i);
        EXPECT_EQ(field->FieldName(), names[i]);
        const TFieldType type = i == 0 ? ftInteger : names[i] == "NormOK" ? ftBoolean : ftFloat;
        EXPECT_EQ(field->DataType(), type) << names[i].toStdString();
    }
    // Asked for as "nr" although the column is "Nr": the lookup by name ignores case.
    EXPECT_EQ(TDataModuleFlowMeters::DisplayLabel(t->FieldByName("nr")), "Nr.");
    EXPECT_EQ(TDataModuleFlowMeters::DisplayLabel(t->FieldByName("Portion")), "Anteil [%]");
    EXPECT_EQ(TDataModuleFlowMeters::DisplayLabel(t->FieldByName("NormOK")), "Norm erfuellt?");
    // A column without a heading of its own shows its field name.
    EXPECT_EQ(TDataModuleFlowMeters::DisplayLabel(t->FieldByName("ReD")), "ReD");
    EXPECT_EQ(t->FieldByName("Portion")->DisplayFormat(), "0");
    EXPECT_EQ(t->IndexFieldNames(), "Nr");

    // Rows come back in the order of their numbers.
    for (const int nr : {3, 1, 2}) {
        // The rows go in as 3, 1, 2 and must be read back as 1, 2, 3, so insertion order cannot
        // pass for the index.
        t->Append();
        t->FieldByName("Nr")->SetValue(nr);
        t->FieldByName("Portion")->SetValue(nr * 10.0);
        t->Post();
    }
    t->First();
    for (const int nr : {1, 2, 3}) {
        ASSERT_FALSE(t->Eof());
        EXPECT_EQ(t->FieldByName("Nr")->AsInteger(), nr);
        t->Next();
    }
}
