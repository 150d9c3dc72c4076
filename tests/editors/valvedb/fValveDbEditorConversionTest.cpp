// The conversion of release-6 tables into a valve database of its own: the
// question, the makers kept, the sizes mapped, the valve fields derived, the
// progress and the failure of a size nobody supplies.
#include "editors/ValveDbEditor/fValveDbEditorConversion.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/database/DMFQ6Cds.h"
#include "core/database/dmValveDB.h"
#include "modules/controlvalves/fNewDNPN.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fValveDbEditorConversionTest {

namespace {

using TValues = std::vector<std::pair<const char*, QVariant>>;

// Appends and posts one row. Fields not listed are never assigned, and some tests rely on that,
// such as a valve without a Flag.
void Add(TClientDataSet* Table, const TValues& Values) {
    Table->Append();
    for (const auto& [field, value] : Values)
        Table->FieldByName(QString::fromLatin1(field))->SetValue(value);
    Table->Post();
}

// Reads one field through a cloned cursor with its filter off, so the table's own position and
// filter stay as they are and hidden rows are found too. A missing row gives the text "<missing>",
// which is not null, so a check with isNull also proves that the row exists.
QVariant Value(TClientDataSet* Table, const char* Key, int Id, const char* Field) {
    TClientDataSet c;
    c.CloneCursor(Table, true);
    c.SetFiltered(false);
    if (!c.Locate(QString::fromLatin1(Key), Id)) return QStringLiteral("<missing>");
    return c.FieldByName(QString::fromLatin1(Field))->Value();
}

// Searches without the filter, so false means that the row is really gone and not merely hidden.
bool Exists(TClientDataSet* Table, const char* Key, int Id) {
    TClientDataSet c;
    c.CloneCursor(Table, true);
    c.SetFiltered(false);
    return c.Locate(QString::fromLatin1(Key), Id);
}

// Stands in for the progress window: it keeps every value it is given, shows nothing and never
// reports a cancel.
class TProgressRecorder : public FormProgressLink::IProgress {
public:
    // Only the current value goes back to 0. The recorded Values stay, so a test sees all steps
    // since its start.
    void Reset(bool, const QString&) override { fValue = 0; }
    void SetCaption(const QString& Value) override { Captions << Value; }
    void SetProgress(Extended Value) override {
        fValue = Value;
        Values.push_back(double(Value));
    }
    Extended Progress() const override { return fValue; }
    bool Canceled() override { return false; }
    void Show() override {}
    void Close() override {}
    bool Visible() const override { return false; }
    QStringList Captions;
    std::vector<double> Values;

private:
    Extended fValue = 0;
};

} // namespace

class ValveDbConversionTest : public ::testing::Test {
protected:
    // Builds the same small old database for each test: two makers, three series, two sizes and
    // one pair of sound rows. The tests add the valves themselves, since those decide which sizes
    // are needed.
    void SetUp() override {
        TDataModuleFQ6CDS& old = *DMFQ6Cds::DataModuleFQ6CDS();
        // The old tables belong to a module outside this fixture, so rows left by another test
        // would be converted along with these. They are emptied here and again in TearDown.
        for (TClientDataSet* t : OldTables())
            t->EmptyDataSet();
        // Not part of OldTables, so it needs its own call in both places.
        old.DNTableConvert->EmptyDataSet();
        // Records the question and its buttons. Answer is read only when the question comes, so a
        // test can change it after SetUp.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            Buttons = Content.Buttons;
            return Answer;
        });
        FormProgressLink::SetProgress(&Progress);
        // Notes which size was asked for as "DN text|ANSI text" and always cancels, so a size the
        // conversion cannot find by itself is never supplied.
        TFormNewDN::SetHook([this](TFormNewDN& Dialog) {
            AskedFor << Dialog.DNText() + u'|' + Dialog.ANSIDNText();
            return int32_t(mrCancel);
        });
        // Makers: one with the control-valve mark, one without.
        Add(old.ValveManufacturer, {{"ManufacturerID", 1},
                                    {"ManufacturerName", "Alpha"},
                                    {"ControlValves", true},
                                    {"Info", "Seit 1900"}});
        Add(old.ValveManufacturer,
            {{"ManufacturerID", 2}, {"ManufacturerName", "Sicher"}, {"ControlValves", false}});
        // This series has no KvOrCv. The conversion is expected to fill in 1, while series 11
        // below keeps its 2.
        Add(old.FQ6FOVSeries,
            {{"SeriesID", 10}, {"ManufacturerID", 1}, {"SeriesName", "Kv"}, {"StandardId", 1}});
        Add(old.FQ6FOVSeries, {{"SeriesID", 11},
                               {"ManufacturerID", 1},
                               {"SeriesName", "Cv"},
                               {"StandardId", 2},
                               {"KvOrCv", 2}});
        // Belongs to the maker without the mark, so the series and its valves must vanish from the
        // result.
        Add(old.FQ6FOVSeries, {{"SeriesID", 20}, {"ManufacturerID", 2}, {"SeriesName", "SV"}});
        // Sizes: one by value only, one unused, one only the shared module has.
        Add(old.FQ6FOVDNTable, {{"NominalDiameterId", 1},
                                {"StandardId", 1},
                                {"DNName", "NW 50"},
                                {"DNValue", 50.005}});
        Add(old.FQ6FOVDNTable,
            {{"NominalDiameterId", 2}, {"StandardId", 1}, {"DNName", "Nie"}, {"DNValue", 9999.0}});
        Add(old.FOVLiqSound,
            {{"LiqSoundId", 3}, {"dla", 1.5}, {"Intercept", 2.5}, {"Inclination", 3.5}});
        Add(old.FOVGasSound,
            {{"GasSoundId", 4}, {"dla", 4.5}, {"Intercept", 5.5}, {"Inclination", 6.5}});
        // The curves the data module loaded: a measured characteristic.
        Add(Target.FOVCurve, {{"CurveId", 7},
                              {"SeriesID", 10},
                              {"CurveTypeID", 7},
                              {"Curvename", "Messwerte (lin)"}});
    }
    // The hooks capture this fixture and the progress pointer refers to one of its members. Both
    // must be taken back before the fixture is destroyed, or a later caller would reach a dead
    // object.
    void TearDown() override {
        for (TClientDataSet* t : OldTables())
            t->EmptyDataSet();
        DMFQ6Cds::DataModuleFQ6CDS()->DNTableConvert->EmptyDataSet();
        YRKComCtrls::SetMessageDlgHook(nullptr);
        FormProgressLink::SetProgress(nullptr);
        TFormNewDN::SetHook(nullptr);
    }
    static std::vector<TClientDataSet*> OldTables() {
        TDataModuleFQ6CDS& old = *DMFQ6Cds::DataModuleFQ6CDS();
        return {old.ValveManufacturer, old.FQ6FOVSeries, old.FQ6FOVDNTable,
                old.FQ6FOVBase,        old.FOVLiqSound,  old.FOVGasSound};
    }
    static TClientDataSet* OldValves() { return DMFQ6Cds::DataModuleFQ6CDS()->FQ6FOVBase; }
    // Runs the conversion into this fixture's own Target. An exception passes through to the test.
    bool Convert() {
        QString backup;
        return ValveDbEditorConversion::ConvertOldFormatDatabase(backup, Target);
    }

    // googletest builds a new fixture for every test, so each conversion starts with a module of
    // its own, apart from the one DataModuleVDB returns.
    TDataModuleVDB Target;
    QStringList Messages;
    TMsgDlgButtons Buttons;
    // Agrees to the conversion unless a test says otherwise.
    TModalResult Answer = mrOk;
    TProgressRecorder Progress;
    QStringList AskedFor;
};

TEST_F(ValveDbConversionTest, CancelLeavesTheTablesUntouched) {
    // A row that would disappear if the target were emptied before the question is answered.
    Add(Target.FOVManufacturer, {{"ManufacturerID", 77}, {"ManufacturerName", "Bleibt"}});
    Answer = mrCancel;
    EXPECT_FALSE(Convert());
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Die Stellventildatenbank ist im Fluvon "
                                                   "6-Format.\r\rSoll sie in das Fluvon 7-Format "
                                                   "konvertiert werden?")});
    EXPECT_TRUE(Buttons.Contains(mbOK) && Buttons.Contains(mbCancel));
    EXPECT_TRUE(Exists(Target.FOVManufacturer, "ManufacturerID", 77));
    // None of the old series may have been copied either.
    EXPECT_EQ(Target.FOVSeries->RecordCount(), 0);
}

TEST_F(ValveDbConversionTest, MakersSeriesSizesAndValvesAreConverted) {
    // Carries most of the mappings at once: a size matched by value, a negative Characteristic for
    // a standard type, links to both sound rows, and -1 for no pressure class.
    Add(OldValves(), {{"VALVEID", 1},
                      {"SeriesID", 10},
                      {"NominalDiameterId", 1},
                      {"Characteristic", -3},
                      {"LiqSoundId", 3},
                      {"GasSoundId", 4},
                      {"KVS", 4.0},
                      {"PressureClassId", -1}});
    // Belongs to the Cv series with StandardId 2, so its KVS is expected in Cvs and its class in
    // ANSIclassID. It already has a Flag, which must survive.
    Add(OldValves(),
        {{"VALVEID", 2}, {"SeriesID", 11}, {"KVS", 12.0}, {"PressureClassId", 5}, {"Flag", "U"}});
    // Hangs on the series of the maker that is left out.
    Add(OldValves(), {{"VALVEID", 3}, {"SeriesID", 20}, {"KVS", 1.0}});
    // Characteristic 7 names the curve loaded in SetUp, while 99 on the next valve names no curve
    // at all.
    Add(OldValves(), {{"VALVEID", 4}, {"SeriesID", 10}, {"Characteristic", 7}});
    Add(OldValves(), {{"VALVEID", 5}, {"SeriesID", 10}, {"Characteristic", 99}});
    EXPECT_TRUE(Convert());
    // Makers without the control-valve mark go with their series and valves.
    EXPECT_TRUE(Exists(Target.FOVManufacturer, "ManufacturerID", 1));
    EXPECT_FALSE(Exists(Target.FOVManufacturer, "ManufacturerID", 2));
    EXPECT_EQ(Value(Target.FOVManufacturer, "ManufacturerID", 1, "GermanDescription").toString(),
              QStringLiteral("Seit 1900"));
    EXPECT_FALSE(Exists(Target.FOVSeries, "SeriesID", 20));
    EXPECT_FALSE(Exists(Target.FOVBase, "VALVEID", 3));
    EXPECT_EQ(Value(Target.FOVSeries, "SeriesID", 10, "KvOrCv").toInt(), 1);
    EXPECT_EQ(Value(Target.FOVSeries, "SeriesID", 11, "KvOrCv").toInt(), 2);
    // Valve 1: the size by value, the flag, the type, the sound values.
    TClientDataSet sizes;
    // The id is looked up by the name "DN 50" instead of being written here, so the test does not
    // depend on the numbering of the size table.
    sizes.CloneCursor(Target.FOVDNTable, true);
    ASSERT_TRUE(sizes.Locate(QStringLiteral("DNName"), QStringLiteral("DN 50")));
    EXPECT_EQ(Value(Target.FOVBase, "VALVEID", 1, "NominalDiameterId").toInt(),
              sizes.FieldByName(QStringLiteral("NominalDiameterId"))->AsInteger());
    // The old size says 50.005. The exact 50.0 shows that the value comes from the size matched
    // and not from the old row.
    EXPECT_DOUBLE_EQ(Value(Target.FOVBase, "VALVEID", 1, "DNValue").toDouble(), 50.0);
    // The old valve had no Flag, and the conversion gives it "F".
    EXPECT_EQ(Value(Target.FOVBase, "VALVEID", 1, "Flag").toString(), QStringLiteral("F"));
    // The old -3 becomes type 3.
    EXPECT_EQ(Value(Target.FOVBase, "VALVEID", 1, "CharTypeID").toInt(), 3);
    EXPECT_TRUE(Value(Target.FOVBase, "VALVEID", 1, "PressureClassId").isNull());
    // Intercept and Inclination of the liquid row become f1Value and f2Value, those of the gas row
    // g1Value and g2Value. The two dla values go to fields of their own, so all six numbers differ
    // to reveal a mix-up.
    const std::pair<const char*, double> sound[] = {{"f1Value", 2.5},     {"f2Value", 3.5},
                                                    {"dlaLiqValue", 1.5}, {"g1Value", 5.5},
                                                    {"g2Value", 6.5},     {"dlaGasValue", 4.5}};
    for (const auto& [field, value] : sound)
        EXPECT_DOUBLE_EQ(Value(Target.FOVBase, "VALVEID", 1, field).toDouble(), value) << field;
    EXPECT_DOUBLE_EQ(Value(Target.FOVBase, "VALVEID", 1, "KVS").toDouble(), 4.0);
    // Valve 2: a Cv series, an ANSI class.
    EXPECT_DOUBLE_EQ(Value(Target.FOVBase, "VALVEID", 2, "Cvs").toDouble(), 12.0);
    // The number must move and not be copied: a Cv valve has no KVS afterwards.
    EXPECT_TRUE(Value(Target.FOVBase, "VALVEID", 2, "KVS").isNull());
    EXPECT_EQ(Value(Target.FOVBase, "VALVEID", 2, "ANSIclassID").toInt(), 5);
    EXPECT_TRUE(Value(Target.FOVBase, "VALVEID", 2, "PressureClassId").isNull());
    EXPECT_EQ(Value(Target.FOVBase, "VALVEID", 2, "Flag").toString(), QStringLiteral("U"));
    // Valves 4 and 5: a named measured curve, and a curve the series lacks.
    EXPECT_EQ(Value(Target.FOVBase, "VALVEID", 4, "CharTypeID").toInt(), 7);
    // A Characteristic without a curve falls back to type 5.
    EXPECT_EQ(Value(Target.FOVBase, "VALVEID", 5, "CharTypeID").toInt(), 5);
    // The unused size was never asked for; the curves are as loaded.
    EXPECT_TRUE(AskedFor.isEmpty());
    // Curve 7 was already in the target and must be neither lost nor doubled.
    EXPECT_EQ(Target.FOVCurve->RecordCount(), 1);
    EXPECT_FALSE(Target.FOVCurve->ControlsDisabled());
}

TEST_F(ValveDbConversionTest, ASizeOnlyTheSharedModuleHoldsIsCopiedInUnderTheNextId) {
    // This table is used by other tests too, so the row added to it has to be taken out again.
    TClientDataSet* shared = dmValveDB::DataModuleVDB()->FOVDNTable;
    const bool logged = shared->LogChanges();
    Add(shared, {{"NominalDiameterId", 500},
                 {"StandardId", 1},
                 {"DNName", "Sonder 77"},
                 {"DNValue", 77.7}});
    // The guard also runs when an ASSERT leaves the test early. It deletes the row through a
    // cloned cursor and puts LogChanges back to the value read above.
    const auto back = qScopeGuard([&] {
        TClientDataSet c;
        c.CloneCursor(shared, true);
        if (c.Locate(QStringLiteral("NominalDiameterId"), 500)) c.Delete();
        shared->SetLogChanges(logged);
    });
    // The old id is 3 and the shared one 500, so the name and the value are all that link the two
    // rows.
    Add(DMFQ6Cds::DataModuleFQ6CDS()->FQ6FOVDNTable,
        {{"NominalDiameterId", 3}, {"StandardId", 1}, {"DNName", "Sonder 77"}, {"DNValue", 77.7}});
    Add(OldValves(), {{"VALVEID", 1}, {"SeriesID", 10}, {"NominalDiameterId", 3}});
    EXPECT_TRUE(Convert());
    EXPECT_TRUE(AskedFor.isEmpty());
    TClientDataSet sizes;
    sizes.CloneCursor(Target.FOVDNTable, true);
    ASSERT_TRUE(sizes.Locate(QStringLiteral("DNName"), QStringLiteral("Sonder 77")));
    const int id = sizes.FieldByName(QStringLiteral("NominalDiameterId"))->AsInteger();
    // Neither 3 nor 500 is kept: the copy takes the number after the rows of FQ7FOVDNTable, for
    // example 41 if that table has 40 rows.
    EXPECT_EQ(id, DMFQ6Cds::DataModuleFQ6CDS()->FQ7FOVDNTable->RecordCount() + 1);
    EXPECT_EQ(Value(Target.FOVBase, "VALVEID", 1, "NominalDiameterId").toInt(), id);
    EXPECT_DOUBLE_EQ(Value(Target.FOVBase, "VALVEID", 1, "DNValue").toDouble(), 77.7);
}

TEST_F(ValveDbConversionTest, ASizeNobodySuppliesFailsTheConversion) {
    Add(DMFQ6Cds::DataModuleFQ6CDS()->FQ6FOVDNTable,
        {{"NominalDiameterId", 3}, {"StandardId", 1}, {"DNName", "XYZ"}, {"DNValue", 12345.0}});
    // A valve must use the size, because unused sizes are not looked up and the conversion would
    // succeed.
    Add(OldValves(), {{"VALVEID", 1}, {"SeriesID", 10}, {"NominalDiameterId", 3}});
    try {
        Convert();
        // Reached only if Convert returns normally, which would otherwise let the test pass
        // without an exception.
        ADD_FAILURE() << "no EConversion";
    } catch (const EConversion& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Nennweite XYZ ist nicht in der Datenbank vorhanden"));
    }
    // Asked exactly once, with an empty ANSI text after the separator.
    EXPECT_EQ(AskedFor, QStringList{QStringLiteral("XYZ|")});
    // The controls must be enabled again on the way out through the exception too, or grids bound
    // to the curves would stay frozen.
    EXPECT_FALSE(Target.FOVCurve->ControlsDisabled());
    EXPECT_EQ(Target.FOVCurve->RecordCount(), 1);
    // What was written before stays.
    EXPECT_TRUE(Exists(Target.FOVManufacturer, "ManufacturerID", 1));
}

TEST_F(ValveDbConversionTest, TheProgressMovesAtEveryTenthOldValve) {
    // Odd ids go to series 10 and even ids to series 20, whose maker is left out.
    for (int id = 1; id <= 25; ++id)
        Add(OldValves(), {{"VALVEID", id}, {"SeriesID", id % 2 ? 10 : 20}});
    EXPECT_TRUE(Convert());
    // ASSERT and not EXPECT, because the next lines index into the vector.
    ASSERT_EQ(Progress.Values.size(), 2u);
    // With 25 old valves the progress moves at the 10th and the 20th, to 0.4 and 0.8 raised to the
    // power 1.15, about 0.349 and 0.774.
    EXPECT_NEAR(Progress.Values[0], std::pow(10.0 / 25.0, 1.15), 1e-12);
    EXPECT_NEAR(Progress.Values[1], std::pow(20.0 / 25.0, 1.15), 1e-12);
    // Of the ids 1 to 25 the 13 odd ones remain. The 12 dropped ones still counted for the
    // progress above.
    EXPECT_EQ(Target.FOVBase->RecordCount(), 13);
}

} // namespace fValveDbEditorConversionTest
