/*
 * Checks the table layouts of earlier releases that TDataModuleFQ6CDS and TDataModuleFQ8CDS
 * declare, and TransferData, which copies an old table into a current one. The transfer empties
 * the target, then copies row by row, matching fields by name first and by position where the
 * target lacks the name; at a row it cannot copy it stops and returns false. Since positions can
 * decide where a value lands, the layout tests pin field counts, single positions, types and
 * sizes. The exchange layouts do not exist until DeclareExchangeLayouts is given the current
 * layouts, so the tests build those themselves and call it first.
 */
#include "core/database/DMFQ8Cds.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/FQExceptions.h"
#include "core/database/DBLayouts.h"
#include "core/database/DMFQ6Cds.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DMFQ8CdsTest {

namespace {

TEST(EarlierLayouts, TheModulesArePublishedOnceWithOpenEmptyTables) {
    TDataModuleFQ8CDS* fq8 = DMFQ8Cds::DataModuleFQ8CDS();
    ASSERT_NE(fq8, nullptr);
    // The second call must hand out the same module, since callers share its tables.
    EXPECT_EQ(fq8, DMFQ8Cds::DataModuleFQ8CDS());
    EXPECT_TRUE(fq8->Material901->Active());
    EXPECT_EQ(fq8->Material901->RecordCount(), 0);
    TDataModuleFQ6CDS* fq6 = DMFQ6Cds::DataModuleFQ6CDS();
    ASSERT_NE(fq6, nullptr);
    EXPECT_EQ(fq6, DMFQ6Cds::DataModuleFQ6CDS());
    // This one table is not empty: its 37 sizes are built in.
    EXPECT_EQ(fq6->FQ7FOVDNTable->RecordCount(), 37);
}

// The current material table, as the materials database declares it.
class Transfer : public ::testing::Test {
protected:
    // Both targets are declared anew for each test, so a test that expects nulls cannot meet
    // values left by another.
    void SetUp() override {
        DBLayouts::DeclareTable(fMaterial, DBLayouts::Material());
        DBLayouts::DeclareTable(fMatName, DBLayouts::MatName());
    }
    // Fills the nine fields of the old layout. rho20 comes as a variant, so that a test can store
    // a null there.
    void AddOldMaterial(int32_t MatNo, const QString& DINNo, const QVariant& rho20) {
        TClientDataSet& t = *fFQ6.Material801;
        t.Append();
        t.FieldByName("MatNo")->SetAsInteger(MatNo);
        t.FieldByName("DINNo")->SetAsString(DINNo);
        t.FieldByName("GroupNo")->SetAsInteger(3);
        t.FieldByName("sMax")->SetAsFloat(180.5);
        t.FieldByName("rho20")->SetValue(rho20);
        t.FieldByName("AlValue")->SetAsFloat(16.5e-6);
        t.FieldByName("AtValue")->SetAsFloat(1.25);
        t.FieldByName("Flag")->SetAsString("U");
        t.FieldByName("Modified")->SetValue(QDate(2004, 5, 17));
        t.Post();
    }
    // Own modules instead of the published ones; rows added by one test do not reach the next.
    TDataModuleFQ6CDS fFQ6;
    TDataModuleFQ8CDS fFQ8;
    TClientDataSet fMaterial;
    TClientDataSet fMatName;
};

TEST_F(Transfer, ARelease801MaterialFillsTheFirstNineFieldsOfTheCurrentTable) {
    // The older table comes from its stored file, as a loader reads it.
    AddOldMaterial(2, QStringLiteral("1.4571Ü"), QVariant());
    // Material 1 is added after material 2, so the ascending order checked below must come from
    // the index and not from the order of entry.
    AddOldMaterial(1, QStringLiteral("1.0037"), 7.85);
    QTemporaryDir dir;
    const QString file = dir.filePath("Material.CDS");
    fFQ6.Material801->SaveToFile(file);
    // Emptied between saving and loading, so that the rows transferred are those read from the
    // file.
    fFQ6.Material801->EmptyDataSet();
    fFQ6.Material801->LoadFromFile(file);
    // The widths are asserted first: 14 - 9 = 5 fields have no source, and these are the five
    // checked for null at the end.
    ASSERT_EQ(fFQ6.Material801->FieldCount(), 9);
    ASSERT_EQ(fMaterial.FieldCount(), 14);

    // The result is asserted because the checks that follow read rows, which a failed transfer
    // would not supply.
    ASSERT_TRUE(TDataModuleFQ8CDS::TransferData(fFQ6.Material801, &fMaterial));
    ASSERT_EQ(fMaterial.RecordCount(), 2);
    fMaterial.First();
    // Copied in the order of the older table's index: MatNo.
    EXPECT_EQ(fMaterial.FieldByName("MatNo")->AsInteger(), 1);
    EXPECT_EQ(fMaterial.FieldByName("rho20")->AsFloat(), 7.85);
    fMaterial.Next();
    EXPECT_EQ(fMaterial.FieldByName("MatNo")->AsInteger(), 2);
    // The umlaut has passed through the old 8-bit field, the file and the wide field of the
    // target.
    EXPECT_EQ(fMaterial.FieldByName("DINNo")->AsString(), QStringLiteral("1.4571Ü"));
    EXPECT_TRUE(fMaterial.FieldByName("rho20")->IsNull()) << "null stays null";
    EXPECT_EQ(fMaterial.FieldByName("GroupNo")->AsInteger(), 3);
    EXPECT_EQ(fMaterial.FieldByName("sMax")->AsFloat(), 180.5);
    EXPECT_EQ(fMaterial.FieldByName("AlValue")->AsFloat(), 16.5e-6);
    EXPECT_EQ(fMaterial.FieldByName("AtValue")->AsFloat(), 1.25);
    EXPECT_EQ(fMaterial.FieldByName("Flag")->AsString(), QStringLiteral("U"));
    EXPECT_EQ(fMaterial.FieldByName("Modified")->Value().toDate(), QDate(2004, 5, 17));
    // Walks both rows, because a value left over from the first could otherwise slip into the
    // second.
    for (fMaterial.First(); !fMaterial.Eof(); fMaterial.Next())
        for (const char* name : {"CMValue", "tMin", "tMax", "TWMatClassID", "ASMEB165ID"})
            EXPECT_TRUE(fMaterial.FieldByName(name)->IsNull()) << name;
}

TEST_F(Transfer, EightBitTextBecomesWideText) {
    TClientDataSet& old = *fFQ8.MatName901;
    old.Append();
    old.FieldByName("MatNo")->SetAsInteger(1);
    old.FieldByName("MatNameNo")->SetAsInteger(1);
    old.FieldByName("MatStandardNo")->SetAsInteger(2);
    old.FieldByName("LanguageNo")->SetAsInteger(-1);
    old.FieldByName("Name")->SetAsString(QStringLiteral("Flüssigkeit"));
    old.Post();
    // The two types are asserted before the copy. If both layouts held the same type, the test
    // would pass without converting anything.
    ASSERT_EQ(old.FieldByName("Name")->DataType(), ftString);
    ASSERT_EQ(fMatName.FieldByName("Name")->DataType(), ftWideString);
    ASSERT_TRUE(TDataModuleFQ8CDS::TransferData(&old, &fMatName));
    fMatName.First();
    EXPECT_EQ(fMatName.FieldByName("Name")->AsString(), QStringLiteral("Flüssigkeit"));
    EXPECT_EQ(fMatName.FieldByName("LanguageNo")->AsInteger(), -1);
}

TEST_F(Transfer, ANarrowerTargetFailsAndAnEmptySourceEmptiesTheTarget) {
    AddOldMaterial(1, QStringLiteral("1.0037"), 7.85);
    // Fills the 14-field table, which is then the source that is too wide for the old layout.
    ASSERT_TRUE(TDataModuleFQ8CDS::TransferData(fFQ6.Material801, &fMaterial));
    ASSERT_EQ(fMaterial.RecordCount(), 1);

    // Current into the 9-field layout: the first row cannot be copied.
    EXPECT_FALSE(TDataModuleFQ8CDS::TransferData(&fMaterial, fFQ6.Material801));
    // The old table held material 1 before. Zero rows means it was emptied first and that no part
    // of the failed row was kept.
    EXPECT_EQ(fFQ6.Material801->RecordCount(), 0);
    // Back in browse state, the row begun for the copy has been cancelled. Were it still open, the
    // next move in the table could post it.
    EXPECT_EQ(fFQ6.Material801->State(), dsBrowse);

    ASSERT_EQ(fFQ6.Material801->RecordCount(), 0);
    // An empty source is a success and not an error: the result is true and the material copied
    // earlier is gone.
    EXPECT_TRUE(TDataModuleFQ8CDS::TransferData(fFQ6.Material801, &fMaterial));
    EXPECT_EQ(fMaterial.RecordCount(), 0);

    // A null on either side is answered with false and not with an exception.
    EXPECT_FALSE(TDataModuleFQ8CDS::TransferData(nullptr, &fMaterial));
    EXPECT_FALSE(TDataModuleFQ8CDS::TransferData(&fMaterial, nullptr));
}

TEST_F(Transfer, ARefusedValueEndsTheCopyAndKeepsTheRowsBefore) {
    // Two unlike layouts. Text and Number share no name and meet by their position, so each text
    // has to become an integer on the way.
    TClientDataSet from, to;
    from.FieldDefs().Add("Id", ftInteger);
    from.FieldDefs().Add("Text", ftString, 10);
    from.CreateDataSet();
    to.FieldDefs().Add("Id", ftInteger);
    to.FieldDefs().Add("Number", ftInteger);
    to.FieldDefs().Add("Extra", ftFloat);
    to.CreateDataSet();
    // The first element is spelled out as std::pair so that the type of the list can be deduced;
    // the braces after it convert to that type.
    for (auto [id, text] : {std::pair{1, "5"}, {2, "abc"}, {3, "7"}}) {
        from.Append();
        from.Fields(0)->SetAsInteger(id);
        from.Fields(1)->SetAsString(QString::fromLatin1(text));
        from.Post();
    }
    EXPECT_FALSE(TDataModuleFQ8CDS::TransferData(&from, &to));
    // "5" becomes 5, "abc" is refused, and the copy ends there. The valid third row is not tried,
    // and the first stays in the target.
    ASSERT_EQ(to.RecordCount(), 1);
    to.First();
    EXPECT_EQ(to.Fields(1)->AsInteger(), 5);
    EXPECT_EQ(to.State(), dsBrowse);
}

// Where a later release renamed a field, its value stays with the position:
// the 9.x safety-valve series keep API526Type where the current table has Type.
TEST_F(Transfer, ValuesGoByPositionAlsoWhereALaterLayoutRenamedTheField) {
    TClientDataSet& old = *fFQ8.SIVSerie9;
    old.Append();
    old.FieldByName("SeriesID")->SetAsInteger(7);
    old.FieldByName("API526Type")->SetAsInteger(4);
    old.FieldByName("CleanService")->SetAsBoolean(true);
    old.Post();
    TClientDataSet current;
    DBLayouts::DeclareTable(current, DBLayouts::SIVSerie());
    // Asserts what the test rests on: both names stand at the same index, so the position is what
    // links them.
    ASSERT_EQ(current.FieldDefs().IndexOf("Type"), old.FieldDefs().IndexOf("API526Type"));
    ASSERT_TRUE(TDataModuleFQ8CDS::TransferData(&old, &current));
    current.First();
    EXPECT_EQ(current.FieldByName("SeriesID")->AsInteger(), 7);
    EXPECT_EQ(current.FieldByName("Type")->AsInteger(), 4);
    // This field has the same name in both layouts, which shows that a renamed field before it
    // does not shift the values after it.
    EXPECT_TRUE(current.FieldByName("CleanService")->AsBoolean());
    // API526 resembles the old name API526Type but is a field of its own, so it must stay null.
    EXPECT_TRUE(current.FieldByName("API526")->IsNull());
}

// A field count and the order a table is read in; a named index gives Index.
struct TLayoutCase {
    const char* Table;
    TClientDataSet* T;
    int FieldCount;
    const char* Order;
    const char* Index;
};

TEST(EarlierLayouts, EveryLayoutHasItsFieldCountAndOrder) {
    // Declared before the list, which keeps plain pointers to their tables.
    TDataModuleFQ6CDS fq6;
    TDataModuleFQ8CDS fq8;
    // Names ending in a release number appear once for each layout. FOVBase, for instance, grows
    // from 30 over 48, 50, 55, 57 and 68 to 80 fields, so a count shows whether the right release
    // was declared.
    const TLayoutCase cases[] = {
        {"FQ7FOVDNTable", fq6.FQ7FOVDNTable, 6, "NominalDiameterId", ""},
        {"FQ6FOVDNTable", fq6.FQ6FOVDNTable, 6, "NominalDiameterId", ""},
        {"FQ6FOVSeries", fq6.FQ6FOVSeries, 7, "", ""},
        {"FQ701FOVSeries", fq6.FQ701FOVSeries, 12, "SeriesID", ""},
        {"FQ6FOVBase", fq6.FQ6FOVBase, 30, "ValveID", ""},
        {"FQ701FOVBase", fq6.FQ701FOVBase, 48, "ValveID", ""},
        {"FQ709FOVBase", fq6.FQ709FOVBase, 50, "ValveID", ""},
        {"FQ801FOVBase", fq6.FQ801FOVBase, 55, "ValveID", ""},
        {"ValveManufacturer", fq6.ValveManufacturer, 5, "ManufacturerID", ""},
        {"DNTableConvert", fq6.DNTableConvert, 3, "", ""},
        {"FOVGasSound", fq6.FOVGasSound, 13, "GasSoundId", ""},
        {"FOVLiqSound", fq6.FOVLiqSound, 13, "LiqSoundId", ""},
        {"Material801", fq6.Material801, 9, "MatNo", ""},
        {"SIVSortDNFQ7", fq6.SIVSortDNFQ7, 2, "DNVALUE", ""},
        {"SIVCPointsCopy", fq6.SIVCPointsCopy, 4, "", ""},
        {"SIVCurveCopy", fq6.SIVCurveCopy, 21, "", "SivCurveIndex1"},
        {"SIVValveFQ7", fq6.SIVValveFQ7, 25, "DN1Value;DN2Value;a0;PN1Value;PN2Value;TypNo", ""},
        {"UsedCurveIDs", fq6.UsedCurveIDs, 1, "", ""},
        {"FMManufacturer702", fq6.FMManufacturer702, 4, "ManufacturerID", ""},
        {"FMSeries704", fq6.FMSeries704, 23, "", ""},
        {"FQ6ProBase", fq6.FQ6ProBase, 20, "", ""},
        {"FQ6CdsSeries", fq6.FQ6CdsSeries, 8, "", ""},
        {"FQ6CdsValves", fq6.FQ6CdsValves, 81, "", ""},
        {"CDSValvesSiFQ7", fq6.CDSValvesSiFQ7, 50, "", ""},
        {"CdsSeriesFQ627FieldNos", fq6.CdsSeriesFQ627FieldNos, 2, "", ""},
        {"CdsValvesFQ627FieldNos", fq6.CdsValvesFQ627FieldNos, 2, "", ""},
        {"FQ804FOVSeries", fq8.FQ804FOVSeries, 20, "SeriesID", ""},
        {"FQ905FOVSeries", fq8.FQ905FOVSeries, 27, "SeriesID", ""},
        {"FQ1006FOVSeries", fq8.FQ1006FOVSeries, 34, "SeriesID", ""},
        {"FQ804FOVBase", fq8.FQ804FOVBase, 57, "ValveID", ""},
        {"FQ905FOVBase", fq8.FQ905FOVBase, 68, "ValveID", ""},
        {"FQ1006FOVBase", fq8.FQ1006FOVBase, 80, "ValveID", ""},
        {"FQ804FOVManufacturer", fq8.FQ804FOVManufacturer, 6, "ManufacturerID", ""},
        {"FQ804FOVDNTable", fq8.FQ804FOVDNTable, 6, "NominalDiameterId", ""},
        {"FQ804FOVPNTable", fq8.FQ804FOVPNTable, 4, "PressureClassID", ""},
        {"FQ804Material", fq8.FQ804Material, 10, "MatNo", ""},
        {"Material901", fq8.Material901, 13, "MatNo", ""},
        {"Material905", fq8.Material905, 13, "MatNo", ""},
        {"MatName901", fq8.MatName901, 5, "", ""},
        {"MatValueTab910", fq8.MatValueTab910, 28, "", ""},
        {"FQ804MatGroupPoly", fq8.FQ804MatGroupPoly, 7, "", ""},
        {"SIVManufacturer8", fq8.SIVManufacturer8, 6, "ManufacturerID", ""},
        {"SIVPNTable8", fq8.SIVPNTable8, 4, "", ""},
        {"SIVDNTable8", fq8.SIVDNTable8, 4, "", ""},
        {"SIVSerie8", fq8.SIVSerie8, 16, "", ""},
        {"SIVMaterial8", fq8.SIVMaterial8, 3, "", ""},
        {"SIVValve8", fq8.SIVValve8, 27, "", ""},
        {"SIVValve9", fq8.SIVValve9, 28, "", ""},
        {"SIVSerie9", fq8.SIVSerie9, 18, "", ""},
        {"SIVSerie10", fq8.SIVSerie10, 21, "", ""},
        {"ZetaValue901", fq8.ZetaValue901, 7, "ZGroupId;ZvalueID", ""},
        {"ZgName901", fq8.ZgName901, 4, "", ""},
        {"ZvName901", fq8.ZvName901, 5, "ZGroupId;ZetaValueName", ""},
        {"FMManufacturer901", fq8.FMManufacturer901, 6, "ManufacturerID", ""},
        {"FMSeries901", fq8.FMSeries901, 28, "ManufacturerID", ""},
        {"FAVVSeries10", fq8.FAVVSeries10, 15, "", ""},
        {"FAVVSeries1101", fq8.FAVVSeries1101, 16, "", ""},
        {"FAVValve10", fq8.FAVValve10, 17, "", ""},
        {"FAVValve1101", fq8.FAVValve1101, 21, "", ""},
        {"FAVActSeries10", fq8.FAVActSeries10, 15, "", ""},
        {"FAVActSeries1101", fq8.FAVActSeries1101, 16, "", ""},
        {"FAVActuator10", fq8.FAVActuator10, 35, "", ""},
        {"FAVActuator1101", fq8.FAVActuator1101, 36, "", ""},
        {"PROBase901", fq8.PROBase901, 25, "", "PROBaseIndexNo"},
        {"PROBase10", fq8.PROBase10, 25, "", "PROBaseIndexNo"},
        {"PROName901", fq8.PROName901, 5, "SubstanceName", ""},
    };
    for (const TLayoutCase& k : cases) {
        TClientDataSet* t = k.T;
        // Checked first because the lines below read through the pointer.
        ASSERT_NE(t, nullptr) << k.Table;
        EXPECT_EQ(t->Name(), QString::fromLatin1(k.Table));
        EXPECT_TRUE(t->Active()) << k.Table;
        // A field too many or missing would push the ones behind it to other positions, and a
        // value that TransferData places by position would then land in the wrong field.
        EXPECT_EQ(t->FieldCount(), k.FieldCount) << k.Table;
        EXPECT_EQ(t->IndexFieldNames(), QString::fromLatin1(k.Order)) << k.Table;
        EXPECT_EQ(t->IndexName(), QString::fromLatin1(k.Index)) << k.Table;
    }
    // Tables of the in-house class.
    for (QObject* t :
         {static_cast<QObject*>(fq6.FQ6FOVBase), static_cast<QObject*>(fq6.Material801),
          static_cast<QObject*>(fq8.FQ1006FOVSeries), static_cast<QObject*>(fq8.SIVValve9)})
        EXPECT_NE(qobject_cast<TYRKClientDataSet*>(t), nullptr) << t->objectName().toStdString();
    // The counterpart to the four tables above: qobject_cast gives null for an object that is not
    // of the in-house class, and this table is a plain one.
    EXPECT_EQ(qobject_cast<TYRKClientDataSet*>(fq8.FQ804FOVSeries), nullptr);
}

TEST(EarlierLayouts, TheReleaseSevenValveTablesMoveKcAfterValid) {
    TDataModuleFQ8CDS fq8;
    const TFieldDefs& defs = fq8.FQ804FOVBase->FieldDefs();
    const TFieldDefs& current = DBLayouts::FOVBase();
    // One field more than the widest earlier layout, which has 80. If the current table changes,
    // this fails first and points to the comparison by index below.
    ASSERT_EQ(current.Count(), 81);
    // The first 30 names, index 0 to 29, agree with the current table. Index 29 is Valid, with
    // which the list of moved fields begins again.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(defs[i].Name, current[i].Name);
    const char* moved[] = {"Valid", "KC75", "KCCurve", "kv100m", "Cvs", "Cv100m", "DNInlet"};
    // Occupies index 29 to 35: KC75 and KCCurve follow Valid directly here.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(defs[29 + i].Name, QString::fromLatin1(moved[i]));
    // Index 56 is the last of the 57 fields.
    EXPECT_EQ(defs[56].Name, QStringLiteral("MinANSIClassID"));
    // The whole definition is compared: name, type and size. The same field is 8-bit text here and
    // wide text in the 9.05 table below, both with 10 characters.
    EXPECT_EQ(defs[defs.IndexOf("SND_DN")], (TFieldDef{"SND_DN", ftString, 10}));
    const TFieldDefs& fq905 = fq8.FQ905FOVBase->FieldDefs();
    EXPECT_EQ(fq905[fq905.IndexOf("SND_DN")], (TFieldDef{"SND_DN", ftWideString, 10}));
    EXPECT_EQ(fq905[67].Name, QStringLiteral("Lch"));
}

TEST(EarlierLayouts, EarlierTextIsEightBitWhereTheReleaseHadIt) {
    TDataModuleFQ6CDS fq6;
    TDataModuleFQ8CDS fq8;
    // One field with the definition it must have. Comparing the complete definition catches a
    // wrong type or size, which a field count cannot show.
    struct Case {
        TClientDataSet* Table;
        const char* Field;
        TFieldDef Def;
    };
    // Several fields appear twice, once for each side of the change to wide text: DINNo in
    // Material801 and Material905, OriginalEditor in PROBase901 and PROBase10. Others pin a type
    // or a size of their own, such as ftMemo with size 0.
    const Case cases[] = {
        {fq6.Material801, "DINNo", {"DINNo", ftString, 10}},
        {fq8.Material905, "DINNo", {"DINNo", ftWideString, 10}},
        {fq6.FQ7FOVDNTable, "ANSIDNName", {"ANSIDNName", ftString, 20}},
        {fq8.FQ804FOVDNTable, "DNName", {"DNName", ftString, 50}},
        {fq8.SIVManufacturer8, "GermanLink", {"GermanLink", ftString, 255}},
        {fq8.SIVSerie10, "API526Type", {"API526Type", ftInteger, 0}},
        {fq8.SIVSerie10, "GermanLink", {"GermanLink", ftWideString, 255}},
        {fq8.ZetaValue901, "Flag", {"Flag", ftString, 1}},
        {fq6.FMSeries704, "InfoE", {"InfoE", ftString, 255}},
        {fq8.PROBase901, "OriginalEditor", {"OriginalEditor", ftString, 30}},
        {fq8.PROBase10, "OriginalEditor", {"OriginalEditor", ftWideString, 30}},
        {fq6.ValveManufacturer, "Info", {"Info", ftMemo, 0}},
        {fq6.FQ6CdsValves, "g2 (100%)", {"g2 (100%)", ftFloat, 0}},
        {fq6.CDSValvesSiFQ7, "HGas100", {"HGas100", ftFloat, 0}},
    };
    for (const Case& k : cases) {
        const TFieldDefs& defs = k.Table->FieldDefs();
        const int i = defs.IndexOf(QString::fromLatin1(k.Field));
        // A negative index means that the field is missing. It has to end the test here, because
        // the next line uses it as a subscript.
        ASSERT_GE(i, 0) << k.Field;
        EXPECT_EQ(defs[i], k.Def) << k.Table->Name().toStdString() << "." << k.Field;
    }
    // With 25 fields, index 22 and 23 lie close to the end, so a field left out anywhere before
    // them would show here.
    EXPECT_EQ(fq6.SIVValveFQ7->FieldDefs()[22].Name, QStringLiteral("PN2Value"));
    EXPECT_EQ(fq6.SIVValveFQ7->FieldDefs()[23].Name, QStringLiteral("Flag"));
    EXPECT_EQ(fq8.MatValueTab910->FieldDefs()[27].Name, QStringLiteral("y12"));
}

TEST(EarlierLayouts, ReleaseSevenNominalDiametersAreBuiltIn) {
    TDataModuleFQ6CDS fq6;
    TClientDataSet& t = *fq6.FQ7FOVDNTable;
    ASSERT_EQ(t.RecordCount(), 37);
    // The built-in rows must not count as pending changes, as rows that were simply appended
    // would.
    EXPECT_EQ(t.ChangeCount(), 0);
    int id = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        // The keys run from 1 without a gap in the order of reading; together with the count above
        // they end at 37.
        EXPECT_EQ(t.FieldByName("NominalDiameterId")->AsInteger(), ++id);
        EXPECT_EQ(t.FieldByName("StandardId")->AsInteger(), 3);
    }
    t.First();
    EXPECT_EQ(t.FieldByName("DNName")->AsString(), QStringLiteral("DN 6"));
    EXPECT_EQ(t.FieldByName("DNValue")->AsFloat(), 6);
    EXPECT_EQ(t.FieldByName("ANSIDNName")->AsString(), QStringLiteral("1/4\""));
    // The inch value is kept in millimetres: 1/4 x 25.4 = 6.35. The sizes below follow the same
    // way, with 1.25 x 25.4 = 31.75 and 80 x 25.4 = 2032.
    EXPECT_DOUBLE_EQ(t.FieldByName("ANSIDNValue")->AsFloat(), 6.35);
    ASSERT_TRUE(t.Locate("NominalDiameterId", 6));
    EXPECT_EQ(t.FieldByName("ANSIDNName")->AsString(), QStringLiteral("1 1/4\""));
    EXPECT_DOUBLE_EQ(t.FieldByName("ANSIDNValue")->AsFloat(), 31.75);
    t.Last();
    EXPECT_EQ(t.FieldByName("DNName")->AsString(), QStringLiteral("DN 2000"));
    EXPECT_EQ(t.FieldByName("ANSIDNName")->AsString(), QStringLiteral("80\""));
    EXPECT_DOUBLE_EQ(t.FieldByName("ANSIDNValue")->AsFloat(), 2032);
    // The table of the release before has the same number of fields, but no built-in rows.
    EXPECT_EQ(fq6.FQ6FOVDNTable->RecordCount(), 0);
}

TEST(EarlierLayouts, ReleaseSixFieldNumbersMapOntoReleaseSeven) {
    TDataModuleFQ6CDS fq6;
    TClientDataSet& valves = *fq6.CdsValvesFQ627FieldNos;
    // The numbers from 0 to 152 are 153; without 3 and 4, which have no counterpart, 151 rows
    // remain.
    EXPECT_EQ(valves.RecordCount(), 151);
    // The samples lie where the distance between old and new number jumps. 11 stays 11 but 12
    // becomes 13; 41 becomes 42 but 42 becomes 54; 74 becomes 86 but 75 becomes 98. An entry
    // dropped at such a place would shift the ones behind it.
    const std::pair<int, int> maps[] = {{0, 0},     {2, 2},     {5, 5},     {11, 11},
                                        {12, 13},   {41, 42},   {42, 54},   {74, 86},
                                        {75, 98},   {99, 122},  {100, 124}, {102, 126},
                                        {103, 128}, {150, 175}, {151, 182}, {152, 183}};
    for (auto [from, to] : maps)
        EXPECT_EQ(valves.Lookup("FQ6FieldNo", from, "FQ7FieldNo").toInt(), to) << from;
    // Tested with isValid, because an invalid variant also reads as 0, and 0 is a real field
    // number in this map.
    for (int missing : {3, 4, 153})
        EXPECT_FALSE(valves.Lookup("FQ6FieldNo", missing, "FQ7FieldNo").isValid()) << missing;

    TClientDataSet& series = *fq6.CdsSeriesFQ627FieldNos;
    // Asserted, since the loop below uses the row number as an index into a list of seven pairs.
    ASSERT_EQ(series.RecordCount(), 7);
    // Number 6 has no row: 5 moves to 6, and 7 keeps its number.
    const std::pair<int, int> seriesMaps[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3},
                                              {4, 4}, {5, 6}, {7, 7}};
    int row = 0;
    for (series.First(); !series.Eof(); series.Next(), ++row) {
        EXPECT_EQ(series.Fields(0)->AsInteger(), seriesMaps[row].first);
        EXPECT_EQ(series.Fields(1)->AsInteger(), seriesMaps[row].second);
    }
}

// Stand-ins for the current exchange tables: 36 series and 221 valve fields
// with the names the earlier layouts refer to.
TFieldDefs ExchangeSeries() {
    // Eight single fields and the four texts of 255 characters make twelve, the width of the 7.01
    // series. ManufacturerName and Caption have to be among them, because the declared series
    // tables are ordered by these two.
    TFieldDefs d;
    d.Add("SeriesID", ftInteger);
    d.Add("ValveTypeID", ftInteger);
    d.Add("StandardID", ftInteger);
    d.Add("KVorCV", ftInteger);
    d.Add("FlowDirection", ftInteger);
    d.Add("Caption", ftWideString, 30);
    d.Add("Description", ftWideString, 20);
    d.Add("ManufacturerName", ftWideString, 30);
    for (const char* name :
         {"EnglishDescription", "GermanDescription", "EnglishLink", "GermanLink"})
        d.Add(name, ftWideString, 255);
    // The name is built before the field is added, so it carries the field's own index: the first
    // filler is S12 and the last S35.
    while (d.Count() < 36)
        d.Add(QStringLiteral("S%1").arg(d.Count()), ftInteger);
    return d;
}

TFieldDefs ExchangeValves() {
    // The named fields have to stand at fixed places, because the earlier layouts are cut off by
    // count. The loops fill the gaps with V and the index.
    TFieldDefs d;
    d.Add("ValveID", ftInteger);
    d.Add("SeriesID", ftInteger);
    for (const char* name : {"DN", "PN", "DNInlet", "Class"})
        d.Add(name, ftWideString, 50);
    d.Add("AddDescription", ftWideString, 50);
    while (d.Count() < 150)
        d.Add(QStringLiteral("V%1").arg(d.Count()), ftFloat);
    // Eleven fields from 0 to 100 percent take index 150 to 160, and Sigma_mrMin follows at 161.
    for (int p = 0; p <= 100; p += 10)
        d.Add(QStringLiteral("Sigma_mr (%1%)").arg(p), ftFloat);
    d.Add("Sigma_mrMin", ftFloat);
    while (d.Count() < 187)
        d.Add(QStringLiteral("V%1").arg(d.Count()), ftFloat);
    // Index 187, so it lies within the first 189 fields that the 7.09 layout takes.
    d.Add("UMaxFlashing", ftFloat);
    while (d.Count() < 194)
        d.Add(QStringLiteral("V%1").arg(d.Count()), ftFloat);
    // Index 194 and 195. The layout with 194 fields ends just before them, and the one with 196
    // includes both.
    d.Add("MinPN", ftWideString, 50);
    d.Add("MinClass", ftWideString, 50);
    while (d.Count() < 221)
        d.Add(QStringLiteral("V%1").arg(d.Count()), ftFloat);
    return d;
}

TEST(EarlierLayouts, ExchangeLayoutsAreLeadingFieldsOfTheLayoutHandedIn) {
    TDataModuleFQ6CDS fq6;
    TDataModuleFQ8CDS fq8;
    // Before the call below the exchange tables are closed, unlike the other tables of the module,
    // because their fields depend on the layouts handed in.
    EXPECT_FALSE(fq6.ClientDataSetValves709->Active());
    const TFieldDefs series = ExchangeSeries(), valves = ExchangeValves();
    // The positions worked out in the function above hold only if the total is right, so it is
    // asserted before anything is declared.
    ASSERT_EQ(valves.Count(), 221);
    fq6.DeclareExchangeLayouts(series, valves);
    fq8.DeclareExchangeLayouts(series, valves);

    const char* bySeries = "ManufacturerName;Caption";
    // The counts are those of each release, and all are smaller than the 36 and 221 fields handed
    // in. The 7.01 valves have 176: the first 188 fields without the eleven Sigma_mr percentages
    // and Sigma_mrMin.
    const TLayoutCase cases[] = {
        {"ClientDataSetSeries701", fq6.ClientDataSetSeries701, 12, bySeries, ""},
        {"ClientDataSetValves701", fq6.ClientDataSetValves701, 176, "", ""},
        {"ClientDataSetValves709", fq6.ClientDataSetValves709, 189, "", ""},
        {"ClientDataSetValves801", fq6.ClientDataSetValves801, 194, "", ""},
        {"ClientDataSetValves802", fq6.ClientDataSetValves802, 196, "", ""},
        {"ClientDataSetSeries804", fq8.ClientDataSetSeries804, 21, bySeries, ""},
        {"ClientDataSetSeries905", fq8.ClientDataSetSeries905, 28, bySeries, ""},
        {"ClientDataSetSeries1006", fq8.ClientDataSetSeries1006, 35, bySeries, ""},
        {"ClientDataSetValves804", fq8.ClientDataSetValves804, 197, "", ""},
        {"ClientDataSetValves905", fq8.ClientDataSetValves905, 208, "", ""},
        {"ClientDataSetValves1006", fq8.ClientDataSetValves1006, 220, "SeriesID;ValveID", ""},
    };
    for (const TLayoutCase& k : cases) {
        TClientDataSet* t = k.T;
        EXPECT_EQ(t->Name(), QString::fromLatin1(k.Table));
        EXPECT_TRUE(t->Active()) << k.Table;
        EXPECT_EQ(t->FieldCount(), k.FieldCount) << k.Table;
        EXPECT_EQ(t->IndexFieldNames(), QString::fromLatin1(k.Order)) << k.Table;
    }

    // Returns a copy of the definition. The name must exist in the table, because its index is
    // used unchecked.
    const auto def = [](TClientDataSet* t, const char* name) {
        return t->FieldDefs()[t->FieldDefs().IndexOf(QString::fromLatin1(name))];
    };
    // Handed in as wide text of 50 characters and declared as 8-bit text of 20: the module puts
    // the release's own type and size in place of the current ones.
    EXPECT_EQ(def(fq6.ClientDataSetValves709, "DNInlet"), (TFieldDef{"DNInlet", ftString, 20}));
    EXPECT_EQ(def(fq6.ClientDataSetValves709, "AddDescription"),
              (TFieldDef{"AddDescription", ftString, 10}));
    EXPECT_EQ(def(fq6.ClientDataSetValves802, "MinClass"), (TFieldDef{"MinClass", ftString, 50}));
    // The later release already has wide text but still the short length of 10, so type and size
    // change independently.
    EXPECT_EQ(def(fq8.ClientDataSetValves1006, "AddDescription"),
              (TFieldDef{"AddDescription", ftWideString, 10}));
    EXPECT_EQ(def(fq6.ClientDataSetValves701, "PN"), (TFieldDef{"PN", ftString, 20}));
    // Stays as handed in, in the same table where PN is narrowed. Only certain fields are
    // replaced.
    EXPECT_EQ(def(fq6.ClientDataSetValves701, "Class"), (TFieldDef{"Class", ftWideString, 50}));
    // A negative index means absent. The twelve fields left out here move UMaxFlashing from index
    // 187 to 175, which is the last field of this layout.
    EXPECT_LT(fq6.ClientDataSetValves701->FieldDefs().IndexOf("Sigma_mr (50%)"), 0);
    EXPECT_LT(fq6.ClientDataSetValves701->FieldDefs().IndexOf("Sigma_mrMin"), 0);
    EXPECT_EQ(fq6.ClientDataSetValves701->FieldDefs()[175].Name, QStringLiteral("UMaxFlashing"));
    EXPECT_EQ(def(fq6.ClientDataSetSeries701, "Caption"), (TFieldDef{"Caption", ftString, 30}));
    EXPECT_EQ(def(fq8.ClientDataSetSeries1006, "Caption"),
              (TFieldDef{"Caption", ftWideString, 30}));
    const TFieldDefs& s905 = fq8.ClientDataSetSeries905->FieldDefs();
    // The layout handed in calls these two places S23 and S27. The names come from the module,
    // which adds the last five fields of this release itself.
    EXPECT_EQ(s905[23].Name, QStringLiteral("ActuatorType"));
    EXPECT_EQ(s905[27].Name, QStringLiteral("BalancedTrim"));
}

// The 9.05 exchange series keep SHardened behind ActuatorType, StP and AEta
// and BalancedTrim last; the current layout has SHardened first of the five
// and BalancedTrim behind ActuatorType. Each value keeps its field.
TEST(EarlierLayouts, AnUpgradedTableKeepsEachValueInTheFieldOfItsName) {
    // The first 23 fields are common to both layouts. The five that follow are added here in their
    // current order, at index 23 to 27.
    TFieldDefs current = DBLayouts::FirstFields(ExchangeSeries(), 23);
    current.Add("SHardened", ftInteger);
    current.Add("ActuatorType", ftInteger);
    current.Add("BalancedTrim", ftInteger);
    current.Add("StP", ftFloat);
    current.Add("AEta", ftFloat);
    while (current.Count() < 36)
        current.Add(QStringLiteral("S%1").arg(current.Count()), ftInteger);
    TDataModuleFQ8CDS fq8;
    fq8.DeclareExchangeLayouts(current, ExchangeValves());
    TClientDataSet& old = *fq8.ClientDataSetSeries905;
    // Makes sure that the two orders really differ: SHardened is at 26 in the old table and at 23
    // in the current one.
    ASSERT_EQ(old.FieldDefs()[23].Name, QStringLiteral("ActuatorType"));
    ASSERT_EQ(old.FieldDefs()[26].Name, QStringLiteral("SHardened"));
    old.Append();
    old.FieldByName("SeriesID")->SetAsInteger(12);
    old.FieldByName("Caption")->SetAsString(QStringLiteral("Serie"));
    // The five values differ from each other, so any exchange between two fields shows. By
    // position alone the 2 would land in SHardened and the 1.5 in ActuatorType.
    old.FieldByName("ActuatorType")->SetAsInteger(2);
    old.FieldByName("StP")->SetAsFloat(1.5);
    old.FieldByName("AEta")->SetAsFloat(0.8);
    old.FieldByName("SHardened")->SetAsInteger(1);
    old.FieldByName("BalancedTrim")->SetAsInteger(3);
    old.Post();

    TClientDataSet table;
    DBLayouts::DeclareTable(table, current);
    ASSERT_TRUE(TDataModuleFQ8CDS::TransferData(&old, &table));
    ASSERT_EQ(table.RecordCount(), 1);
    table.First();
    EXPECT_EQ(table.FieldByName("SeriesID")->AsInteger(), 12);
    EXPECT_EQ(table.FieldByName("Caption")->AsString(), QStringLiteral("Serie"));
    EXPECT_EQ(table.FieldByName("SHardened")->AsInteger(), 1);
    EXPECT_EQ(table.FieldByName("ActuatorType")->AsInteger(), 2);
    EXPECT_EQ(table.FieldByName("BalancedTrim")->AsInteger(), 3);
    EXPECT_EQ(table.FieldByName("StP")->AsFloat(), 1.5);
    EXPECT_EQ(table.FieldByName("AEta")->AsFloat(), 0.8);
    // The old table ends at index 27, so the first field behind it has no source and stays null.
    EXPECT_TRUE(table.FieldByName("S28")->IsNull());
}

// A field whose name the target lacks goes by position, but never into a
// field that one of its own name fills.
TEST(EarlierLayouts, AFieldTheTargetDoesNotNameGoesByPositionOrFails) {
    // Writes the values into the fields from the left and posts the row. Fields beyond the list
    // stay null.
    const auto addRow = [](TClientDataSet& Table, std::initializer_list<int> Values) {
        Table.Append();
        int i = 0;
        for (int value : Values)
            Table.Fields(i++)->SetAsInteger(value);
        Table.Post();
    };
    TClientDataSet from, to;
    // Both tables have three fields and differ only in the middle name. Id and Next find their own
    // names, and Old goes to New because both stand at index 1.
    from.FieldDefs().Add("Id", ftInteger);
    from.FieldDefs().Add("Old", ftInteger);
    from.FieldDefs().Add("Next", ftInteger);
    from.CreateDataSet();
    to.FieldDefs().Add("Id", ftInteger);
    to.FieldDefs().Add("New", ftInteger);
    to.FieldDefs().Add("Next", ftInteger);
    to.CreateDataSet();
    addRow(from, {1, 20, 30});
    ASSERT_TRUE(TDataModuleFQ8CDS::TransferData(&from, &to));
    to.First();
    EXPECT_EQ(to.FieldByName("New")->AsInteger(), 20);
    EXPECT_EQ(to.FieldByName("Next")->AsInteger(), 30);

    // "Old" stands where the target has "Next", which "Next" fills.
    TClientDataSet moved;
    // Old is the third field here, while the target ends after two. It finds neither its name nor
    // a field at its position.
    moved.FieldDefs().Add("Id", ftInteger);
    moved.FieldDefs().Add("Next", ftInteger);
    moved.FieldDefs().Add("Old", ftInteger);
    moved.CreateDataSet();
    TClientDataSet narrow;
    narrow.FieldDefs().Add("Id", ftInteger);
    narrow.FieldDefs().Add("Next", ftInteger);
    narrow.CreateDataSet();
    addRow(moved, {1, 30, 20});
    EXPECT_FALSE(TDataModuleFQ8CDS::TransferData(&moved, &narrow));
    // The 1 and the 30 would have fitted, but a row that cannot be copied whole is not kept.
    EXPECT_EQ(narrow.RecordCount(), 0);
}

TEST(EarlierLayouts, AnExchangeLayoutWithoutANeededFieldDeclaresNothing) {
    TDataModuleFQ6CDS fq6;
    TDataModuleFQ8CDS fq8;
    // 190 fields are enough for the 7.01 and 7.09 valves, but MinPN and MinClass at index 194 and
    // 195 are cut off, so the wider layouts cannot be built.
    TFieldDefs narrowValves = DBLayouts::FirstFields(ExchangeValves(), 190);
    EXPECT_THROW(fq6.DeclareExchangeLayouts(ExchangeSeries(), narrowValves), EFQInternal);
    // The series layout was complete, and yet no series table is open. The needs of all tables are
    // therefore checked before the first is declared, and a failed call leaves no half-declared
    // module.
    EXPECT_FALSE(fq6.ClientDataSetSeries701->Active());
    EXPECT_FALSE(fq6.ClientDataSetValves701->Active());
    EXPECT_THROW(fq8.DeclareExchangeLayouts(ExchangeSeries(), narrowValves), EFQInternal);
    EXPECT_FALSE(fq8.ClientDataSetSeries804->Active());

    // A series layout without the order fields.
    TFieldDefs noCaption;
    // The number of fields is right, so what fails is the missing ManufacturerName and Caption.
    for (int i = 0; i < 36; ++i)
        noCaption.Add(QStringLiteral("S%1").arg(i), ftInteger);
    EXPECT_THROW(fq8.DeclareExchangeLayouts(noCaption, ExchangeValves()), EFQInternal);
    // The valve layout was complete this time, so the check works in the other direction too: a
    // wrong series layout keeps the valve table closed.
    EXPECT_FALSE(fq8.ClientDataSetValves1006->Active());
}

} // namespace

} // namespace DMFQ8CdsTest
