// The rupture-disc exchange data: the import of the series of another
// rupture-disc database in the units of each series, with the ranges and
// tolerances as texts, the overwrite questions, the maker's and the user's
// discs, the identifier counters and the exchange files of a folder.
#include "modules/rupturediscs/DMRuptureDiscsXls.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/database/DMRuptureDiscsDB.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DMRuptureDiscsXlsTest {

using namespace BasicDecl;
using SiVExchangeFixture::Add;
using SiVExchangeFixture::TBoxAnswers;
using SiVExchangeFixture::TNamed;
using SiVExchangeFixture::TProgressProbe;

namespace {

// Import tests run on in-memory tables: the fixture fills the source database with one maker and
// one material, Series adds a series with its child rows, and Import carries them into the
// exchange tables of Module. The tests then read those tables, the log, the recorded question
// boxes and the saved files. SetUp comes first because the rows of Series refer to maker 1 and
// material 1. Log collects the lines of successive imports until a test clears it, so counts of
// log lines hold for the time since the last clear.
class RDExchange : public ::testing::Test {
protected:
    void SetUp() override {
        Module.SetLogStringList(&Log);
        for (TClientDataSet* t :
             {DB->RDManufacturer, DB->RDSeries, DB->RDRuptureDiscs, DB->RDMatCross, DB->RDMaterial,
              DB->RDDesignRange, DB->RDBurstTolerance})
            t->SetLogChanges(false);
        Add(DB->RDManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Maker"}});
        Add(DB->RDMaterial,
            {{"MaterialID", 1}, {"EnglishName", "Stainless"}, {"GermanName", "Edelstahl"}});
    }
    // A series with one disc of one material, one range and one tolerance.
    void Series(int Id, const QString& Name, int PressureUnit, int SizeUnit, int TemperatureUnit,
                const char* Flag = "U", int Manufacturer = 1) {
        Add(DB->RDSeries, {{"SeriesID", Id},
                           {"ManufacturerID", Manufacturer},
                           {"SeriesName", Name},
                           {"StandardID", 1},
                           {"TypeID", 2},
                           {"PressureUnit", PressureUnit},
                           {"SizeUnit", SizeUnit},
                           {"TemperatureUnit", TemperatureUnit},
                           {"Gas", true},
                           {"OperatingRatio", 0.9},
                           {"KrG", 1.5}});
        // The child ids are derived from the series id: series 3 gets disc 30, configuration 300,
        // range 3000 and tolerance 3001. Tests look rows up by these numbers, so a change of the
        // factors must be carried into them.
        Add(DB->RDRuptureDiscs, {{"RDID", Id * 10},
                                 {"SeriesID", Id},
                                 {"DNOrigValue", 2.0},
                                 {"Type", "Forward"},
                                 {"Flag", Flag},
                                 {"Modified", QDate(2025, 1, 2)}});
        // The sizes and the temperature are chosen to come out round in imperial units: 645.16 mm²
        // is 1 in², 100 °C is 212 °F, and the 25.4 mm of the tolerance row is 1 in.
        Add(DB->RDMatCross, {{"MatCrossID", Id * 100},
                             {"RDID", Id * 10},
                             {"SeriesID", Id},
                             {"MaterialID", 1},
                             {"tMax", 100.0},
                             {"MNFA", 645.16},
                             {"pMin", 2.0},
                             {"pMax", 6.0},
                             {"KrG", 1.2}});
        // A percentage range gives the text "R5/10;p>=2": R for ProcRange, plus before minus, and
        // ">=" because EpMin includes the limit. No pMax is set, so the text has no upper limit.
        Add(DB->RDDesignRange, {{"DesignRangeID", Id * 1000},
                                {"SeriesID", Id},
                                {"RangeNo", 1},
                                {"ConditionNo", 2},
                                {"ProcRange", true},
                                {"PlusRange", 5.0},
                                {"MinusRange", 10.0},
                                {"pMin", 2.0},
                                {"EpMin", true}});
        // An absolute tolerance gives "P1;p>2;p<=6;S>25.4". EpMin is left unset, which makes the
        // lower limit a strict ">", while EpMax makes the upper one "<=".
        Add(DB->RDBurstTolerance, {{"BurstToleranceID", Id * 1000 + 1},
                                   {"SeriesID", Id},
                                   {"ToleranceNo", 1},
                                   {"ConditionNo", 1},
                                   {"ProcTolerance", false},
                                   {"Tolerance", 1.0},
                                   {"pMin", 2.0},
                                   {"pMax", 6.0},
                                   {"EpMax", true},
                                   {"SMin", 25.4}});
    }
    bool Import(bool Automatic = false) {
        return Module.ImportValveSeriesFromDB(DB.get(), Automatic);
    }
    // Reads through a clone with its own cursor, so the lookup does not move the current record of
    // the module's table. The check is an EXPECT because an ASSERT cannot be used in a method that
    // returns a value. Locate stops at the first match, which is enough as Series gives a series
    // one range and one tolerance.
    QString Text(TClientDataSet* Table, const char* Field, int Series) {
        TClientDataSet all;
        all.CloneCursor(Table, true);
        EXPECT_TRUE(all.Locate("SeriesID", Series));
        return all.FieldByName(QLatin1String(Field))->AsString();
    }
    QVariant Value(const char* Field, int Series) {
        TClientDataSet all;
        all.CloneCursor(Module.DAFRDRuptureDisc, true);
        EXPECT_TRUE(all.Locate("SeriesID", Series));
        return all.FieldByName(QLatin1String(Field))->Value();
    }
    // An appended exchange series gets its SeriesID from the table, so the id is looked up by
    // caption here instead of being taken as equal to the source id.
    int ExchangeID(const QString& Caption) {
        TClientDataSet all;
        all.CloneCursor(Module.DAFRDSeries, true);
        EXPECT_TRUE(all.Locate("Caption", Caption)) << Caption.toStdString();
        return all.FieldByName("SeriesID")->AsInteger();
    }

    // Members are built in this order and destroyed in reverse, so both probes exist before the
    // data modules do and outlive them.
    TProgressProbe Progress;
    TBoxAnswers Boxes;
    std::unique_ptr<TDataModuleRuptureDiscsDB> DB = std::make_unique<TDataModuleRuptureDiscsDB>();
    TDataModuleRuptureDiscsXls Module;
    QStringList Log;
};

TEST_F(RDExchange, RangesToleranceAndConfigurationsAreWrittenInTheUnitsOfTheSeries) {
    // The pressure unit acts separately on the range texts and on the disc pressures: 3 leaves
    // both in bar, 1 turns only the texts into psi, 4 only the disc pressures, and 2 both. Size
    // and temperature unit 2 give in² or in and °F.
    Series(1, "Bar", 3, 1, 1);
    Series(2, "Psi ranges", 1, 1, 1);
    Series(3, "Psi discs", 4, 1, 1);
    Series(4, "Imperial", 2, 2, 2);
    // 5 bar in psi reads back as 5 bar, not as 5.0000021 bar.
    ASSERT_TRUE(DB->RDMatCross->Locate("MatCrossID", 300));
    // Configuration 300 belongs to series 3, "Psi discs". The loop over the cases therefore
    // expects 5 bar for that series and 2 bar for the others.
    DB->RDMatCross->Edit();
    DB->RDMatCross->FieldByName("pMin")->SetAsFloat(5);
    DB->RDMatCross->Post();
    ASSERT_TRUE(Import());
    // Pressures in psi carry the digits that read back as the stored bar:
    // the numbers of a text, read back in bar.
    const auto inBar = [](const QString& Text, bool Psi) {
        static const QRegularExpression number(QStringLiteral(R"([0-9]+(?:\.[0-9]+)?)"));
        QString out = Text;
        QList<QRegularExpressionMatch> found;
        // The matches are collected from last to first. A replacement can change the length of the
        // text, and going backwards keeps the earlier capture positions, which refer to the
        // unchanged Text, valid in out.
        for (auto it = number.globalMatch(Text); it.hasNext();)
            found.prepend(it.next());
        for (const QRegularExpressionMatch& m : found) {
            // A number after "R" or "/" is a percentage and one after "S>" a size, so neither is
            // converted. In "R5/10;p>=2" this leaves just the 2, in "P1;p>2;p<=6;S>25.4" the 1, 2
            // and 6.
            const bool pressure = Text.mid(m.capturedStart() - 1, 1) != u"/" &&
                                  Text.mid(m.capturedStart() - 1, 1) != u"R" &&
                                  !Text.mid(0, m.capturedStart()).endsWith(u"S>");
            if (!Psi || !pressure) continue;
            const double bar = double(MathUtil::PsiToBar(m.captured().toDouble()));
            // Seventeen significant digits show any deviation of a double: an exact 2 prints as
            // "2", its neighbour as 2.0000000000000004. The text comparison thus demands that the
            // psi digits lead back to exactly the stored bar value.
            out.replace(m.capturedStart(), m.capturedLength(), QString::number(bar, 'g', 17));
        }
        return out;
    };
    const struct {
        const char* Series;
        bool PsiRanges, PsiDiscs;
        const char* Range;
        const char* Tolerance;
        double MNFA, TMax;
    } cases[] = {
        {"Bar", false, false, "R5/10;p>=2", "P1;p>2;p<=6;S>25.4", 645.16, 100},
        {"Psi ranges", true, false, "R5/10;p>=2", "P1;p>2;p<=6;S>25.4", 645.16, 100},
        {"Psi discs", false, true, "R5/10;p>=2", "P1;p>2;p<=6;S>25.4", 645.16, 100},
        {"Imperial", true, true, "R5/10;p>=2", "P1;p>2;p<=6;S>1", 1, 212},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Series);
        const int e = ExchangeID(QLatin1String(c.Series));
        const QString range = Text(Module.DAFRDDesignRange, "DesignRange", e);
        const QString tolerance = Text(Module.DAFRDBurstTolerance, "BurstTolerance", e);
        EXPECT_EQ(inBar(range, c.PsiRanges), QLatin1String(c.Range)) << range.toStdString();
        EXPECT_EQ(inBar(tolerance, c.PsiRanges), QLatin1String(c.Tolerance))
            << tolerance.toStdString();
        const double pMin = Value("pMin", e).toDouble();
        const double stored = QLatin1String(c.Series) == QLatin1String("Psi discs") ? 5 : 2;
        // Compared without a tolerance on purpose, since the psi value has to convert back to the
        // very same double. The areas and temperatures below may differ by a few units in the last
        // place.
        EXPECT_EQ(c.PsiDiscs ? double(MathUtil::PsiToBar(pMin)) : pMin, stored) << pMin;
        EXPECT_DOUBLE_EQ(Value("MNFA", e).toDouble(), c.MNFA);
        EXPECT_DOUBLE_EQ(Value("tMax", e).toDouble(), c.TMax);
        // Size, type, material and flags go as they are.
        EXPECT_DOUBLE_EQ(Value("Size", e).toDouble(), 2);
        EXPECT_EQ(Value("Material", e).toString(), QStringLiteral("Stainless"));
        EXPECT_EQ(Value("Type", e).toString(), QStringLiteral("Forward"));
        EXPECT_EQ(Value("Flag", e).toString(), QStringLiteral("U"));
        EXPECT_DOUBLE_EQ(Value("KrG", e).toDouble(), 1.2);
    }
    // The source ids of ranges and tolerances, the configuration's id as RDID.
    TClientDataSet ranges;
    ranges.CloneCursor(Module.DAFRDDesignRange, true);
    EXPECT_TRUE(ranges.Locate("DesignRangeID", 1000));
    EXPECT_EQ(ranges.FieldByName("ConditionNo")->AsInteger(), 2);
    EXPECT_EQ(Value("RDID", ExchangeID("Bar")).toInt(), 100);
    TClientDataSet series;
    series.CloneCursor(Module.DAFRDSeries, true);
    ASSERT_TRUE(series.Locate("Caption", "Imperial"));
    EXPECT_EQ(series.FieldByName("Manufacturer")->AsString(), QStringLiteral("Maker"));
    EXPECT_EQ(series.FieldByName("PressureUnit")->AsInteger(), 2);
    EXPECT_DOUBLE_EQ(series.FieldByName("OperatingRatioSer")->AsFloat(), 0.9);
    EXPECT_DOUBLE_EQ(series.FieldByName("KrGSer")->AsFloat(), 1.5);
    // Series sets no KdL, and the import has to keep such a value null; a 0 would read as an
    // entered coefficient.
    EXPECT_TRUE(series.FieldByName("KdLSer")->IsNull());

    EXPECT_EQ(Log.count(QStringLiteral("... 1 Berstscheiben gefunden.")), 4);
    EXPECT_TRUE(Log.contains(QStringLiteral("Einlesen der Baureihe \"Maker: Bar\" ...")));
    EXPECT_EQ(Log[2], QStringLiteral("DB aus Ordner: ") + DB->ImportPath());
    EXPECT_EQ(Log[Log.size() - 2],
              QStringLiteral(
                  "------------- Einlesen beendet ------------------------------------------"));
}

TEST_F(RDExchange, TheExampleTextOfAPressureRange) {
    Series(1, "Bar", 3, 1, 1);
    TClientDataSet* r = DB->RDDesignRange;
    ASSERT_TRUE(r->Locate("SeriesID", 1));
    // Clearing ProcRange changes the prefix from R to P, clearing EpMin changes ">=" to ">", and
    // the new pMax with EpMax adds "p<=6". SMin 25 stays as it is, because size unit 1 needs no
    // conversion.
    r->Edit();
    r->FieldByName("ProcRange")->SetAsBoolean(false);
    r->FieldByName("EpMin")->SetAsBoolean(false);
    r->FieldByName("pMax")->SetAsFloat(6);
    r->FieldByName("EpMax")->SetAsBoolean(true);
    r->FieldByName("SMin")->SetAsFloat(25);
    r->Post();
    ASSERT_TRUE(Import());
    EXPECT_EQ(Text(Module.DAFRDDesignRange, "DesignRange", 1),
              QStringLiteral("P5/10;p>2;p<=6;S>25"));
}

TEST_F(RDExchange, AnAutomaticImportTakesNoMakersDiscsButTheSeries) {
    Series(1, "Maker only", 3, 1, 1, "F");
    Series(2, "Hidden", 3, 1, 1, "U", -4);
    // Only "U" marks a user's disc: an empty flag is the maker's, as the
    // marking of the maker's and the user's records reads it.
    Series(3, "No flag", 3, 1, 1, "");
    EXPECT_TRUE(Import(true));
    EXPECT_EQ(Progress.CancelButton, 0);
    EXPECT_EQ(Module.DAFRDSeries->RecordCount(), 2);
    EXPECT_EQ(Module.DAFRDRuptureDisc->RecordCount(), 0);
    EXPECT_EQ(Module.DAFRDDesignRange->RecordCount(), 2);
    // The series with the negative maker id is left out, although its disc is a user's one. The
    // import also turns the -4 in the source table back into 4, so the mark is gone after one run.
    ASSERT_TRUE(DB->RDSeries->Locate("SeriesID", 2));
    EXPECT_EQ(DB->RDSeries->FieldByName("ManufacturerID")->AsInteger(), 4);
}

TEST_F(RDExchange, OverwriteQuestionsKeepReplaceOrCancelSilently) {
    Series(1, "A", 3, 1, 1);
    Series(2, "B", 3, 1, 1);
    ASSERT_TRUE(Import());
    Log.clear();
    // The answers are used up in the order of the questions: A is kept, B is replaced. The first
    // import asked nothing, as the exchange tables were still empty.
    Boxes.Answers = {mrNo, mrYes};
    EXPECT_TRUE(Import());
    ASSERT_EQ(Boxes.Texts.size(), 2);
    EXPECT_EQ(Boxes.Texts[0], QStringLiteral("Baureihe A ueberschreiben?"));
    EXPECT_EQ(Log.count(QStringLiteral("Die Baureihe wurde bereits eingelesen")), 2);
    EXPECT_EQ(Log.count(QStringLiteral("wird nicht ueberschrieben")), 1);
    EXPECT_EQ(Log.count(QStringLiteral("wird ueberschrieben")), 1);
    // Replaced, not doubled.
    EXPECT_EQ(Module.DAFRDSeries->RecordCount(), 2);
    EXPECT_EQ(Module.DAFRDRuptureDisc->RecordCount(), 2);
    EXPECT_EQ(Module.DAFRDBurstTolerance->RecordCount(), 2);
    // The disc count is logged just for B. The series that is kept is skipped before its discs are
    // read.
    EXPECT_EQ(Log.count(QStringLiteral("... 1 Berstscheiben gefunden.")), 1);

    Log.clear();
    Boxes.Texts.clear();
    // Cancel at the question for A ends the whole import: no question follows for B, its series is
    // not begun, Import returns false and the progress display is still closed.
    Boxes.Answers = {mrCancel};
    EXPECT_FALSE(Import());
    EXPECT_EQ(Boxes.Texts.size(), 1);
    EXPECT_TRUE(Log.contains(QStringLiteral("Der Vorgang wurde durch den Benutzer abgebrochen")));
    EXPECT_FALSE(Log.contains(QStringLiteral("Einlesen der Baureihe \"Maker: B\" ...")));
    EXPECT_TRUE(Progress.Closed);
}

TEST_F(RDExchange, CountersFilesAndADamagedFolder) {
    Series(1, "A", 3, 1, 1);
    Series(2, "B", 1, 2, 2);
    ASSERT_TRUE(Import());
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    ASSERT_TRUE(Module.SaveDAF(folder));
    for (const char* name : {"DAFRDSeries.CDS", "DAFRDRuptureDisc.CDS", "DAFRDDesignRange.CDS",
                             "DAFRDBurstTolerance.CDS"})
        EXPECT_TRUE(QFile::exists(folder + name)) << name;

    const auto rows = [](TClientDataSet* Table) {
        TClientDataSet all;
        all.CloneCursor(Table, true);
        QStringList out;
        for (all.First(); !all.Eof(); all.Next()) {
            QStringList row;
            for (int i = 0; i < all.FieldCount(); ++i)
                row << all.Fields(i)->AsString();
            out << row.join(u'|');
        }
        // Sorting makes the comparison independent of the row order, which may differ once a table
        // has been saved and loaded again.
        out.sort();
        return out;
    };
    const std::vector<TClientDataSet*> tables{Module.DAFRDSeries, Module.DAFRDRuptureDisc,
                                              Module.DAFRDDesignRange, Module.DAFRDBurstTolerance};
    std::vector<QStringList> before;
    for (TClientDataSet* t : tables)
        before.push_back(rows(t));

    Module.EmptyDAF();
    Add(Module.DAFRDSeries, {{"Caption", "New"}});
    EXPECT_EQ(Module.DAFRDSeries->FieldByName("SeriesID")->AsInteger(), 1);
    // Removes the row "New", which would otherwise mix with the loaded ones, and starts the
    // numbering again. The files then bring ids 1 and 2, so the next appended series must get 3.
    Module.EmptyDAF();
    Module.LoadDAF(folder);
    for (std::size_t i = 0; i < tables.size(); ++i)
        EXPECT_EQ(rows(tables[i]), before[i]) << tables[i]->Name().toStdString();
    // Loading resets no counter; no identifier is handed out twice.
    Add(Module.DAFRDSeries, {{"Caption", "Next"}});
    EXPECT_EQ(Module.DAFRDSeries->FieldByName("SeriesID")->AsInteger(), 3);

    QFile damaged(folder + "DAFRDDesignRange.CDS");
    // ReadWrite keeps the content on opening, whereas WriteOnly alone would empty the file.
    // Cutting it to half its size leaves a file that exists but cannot be read in full.
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    ASSERT_TRUE(damaged.resize(damaged.size() / 2));
    damaged.close();
    Boxes.Texts.clear();
    Log.clear();
    Module.LoadDAF(folder);
    ASSERT_EQ(Boxes.Texts.size(), 1);
    EXPECT_TRUE(Boxes.Texts[0].startsWith(
        "Beim Laden des Datenaustauschformats ist ein Fehler aufgetreten: "));
    EXPECT_EQ(Log.last(), Boxes.Texts[0]);
    for (TClientDataSet* t : tables)
        EXPECT_TRUE(t->Active()) << t->Name().toStdString();
    // before[2] is the design range table, the third entry of tables. After the failed load it
    // still holds the rows of the good load before, and the other tables stay open as well.
    EXPECT_EQ(rows(Module.DAFRDDesignRange), before[2]);

    Boxes.Texts.clear();
    // The subfolder does not exist and saving does not create it, so SaveDAF returns false and
    // shows one message box.
    EXPECT_FALSE(Module.SaveDAF(folder + "missing/"));
    ASSERT_EQ(Boxes.Texts.size(), 1);
    EXPECT_TRUE(Boxes.Texts[0].startsWith(
        "Beim Speichern des Datenaustauschformats ist ein Fehler aufgetreten: "));
}

TEST_F(RDExchange, TheLibraryStartsItsExchangeDataInMakerMode) {
    ASSERT_NE(DMRuptureDiscsXls::DataModuleRuptureDiscsXls(), nullptr);
    EXPECT_TRUE(DMRuptureDiscsXls::DataModuleRuptureDiscsXls()->ParKelvo());
    // A module built on the spot has the mode too, so it comes from construction and not from a
    // later setting on the shared instance.
    EXPECT_TRUE(TDataModuleRuptureDiscsXls().ParKelvo());
}

} // namespace

} // namespace DMRuptureDiscsXlsTest
