// The actuated-valve exchange data: the exchange folder and its counters,
// the copy of another database's series with sizes and classes by name, the
// look-ups of nominal sizes and pressure classes (with the dialogs that add
// a missing one answered in place of the user), and the conversion with its
// duplicates, flange classes, factor rows and the merge of a twin series.
#include "modules/actuatedvalves/DMAVValveXls.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/Exceptions.h"
#include "core/database/DMActValve.h"
#include "core/database/dmValveDB.h"
#include "modules/controlvalves/fNewDNPN.h"
#include "tests/modules/actuatedvalves/ActuatorExchangeFixture.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DMAVValveXlsTest {

using namespace BasicDecl;
using namespace ActuatorExchange;
using SiVExchangeFixture::TBoxAnswers;
using SiVExchangeFixture::TProgressProbe;

namespace {

// Builds a source database apart from the one behind Valves(), so an import test can tell what was
// read from what was written. With change logging off, rows go straight into the data and no
// change log builds up.
std::unique_ptr<TDataModuleActValve> NewValveDatabase() {
    auto db = std::make_unique<TDataModuleActValve>();
    for (TClientDataSet* t : db->ClientDataSets())
        t->SetLogChanges(false);
    return db;
}

// What the size and class dialogs were given, and their answers.
struct TDialogs {
    // Both hooks capture this, so the object has to stay at one address while they are set. Each
    // hook records what the dialog was prefilled with before the test's callback may change it,
    // then either cancels or adds the entry and returns mrOk.
    TDialogs() {
        TFormNewDN::SetHook([this](TFormNewDN& D) {
            ++DNCalls;
            DNName = D.DNText();
            DNValue = double(D.DNValue());
            ANSIName = D.ANSIDNText();
            // The dialog holds the inch size in millimetres, so it is divided back for the checks:
            // 76.2 / 25.4 gives 3 inches.
            ANSIInches = double(D.ANSIDNValue()) / 25.4;
            // Without a callback the user is taken to press Cancel. This is the default, so an
            // unplanned look-up fails instead of quietly adding a row to the table.
            if (!AddDN) return int32_t(mrCancel);
            AddDN(D);
            D.AddEntry();
            return int32_t(mrOk);
        });
        TFormNewPN::SetHook([this](TFormNewPN& D) {
            ++PNCalls;
            PNName = D.PNText();
            PNValue = double(D.PNValue());
            if (!AddPN) return int32_t(mrCancel);
            AddPN(D);
            D.AddEntry();
            return int32_t(mrOk);
        });
    }
    ~TDialogs() {
        // The hooks outlive this object unless they are cleared, and would then write through a
        // dangling this the next time a dialog is run.
        TFormNewDN::SetHook(nullptr);
        TFormNewPN::SetHook(nullptr);
    }
    int DNCalls = 0, PNCalls = 0;
    QString DNName, ANSIName, PNName;
    // Starting at -1 keeps "dialog not called" apart from a dialog that was handed 0, a value that
    // one of the tests expects for an inch text.
    double DNValue = -1, ANSIInches = -1, PNValue = -1;
    // Whether a callback is set decides between OK and Cancel. An empty lambda therefore counts as
    // OK with the prefilled values left unchanged.
    std::function<void(TFormNewDN&)> AddDN;
    std::function<void(TFormNewPN&)> AddPN;
};

// Joins the module under test to scripted message boxes, scripted dialogs and a captured log. The
// Valves() tables are the target of a conversion and the Module.DAFF... tables its source. The
// helpers fill both sides, and the tests then call the module and read the rows back.
class AVVExchange : public ActValveTest::TDatabases {
protected:
    // The constructor body runs after all members are built, so Answers and Log already exist when
    // they are handed over here.
    AVVExchange() {
        ShowPendingBoxes(Answers);
        Module.SetLogStringList(&Log);
    }

    // Compares with complete log lines, not parts of them, so the expected text must match to the
    // last character. Log.filter is the way to search for a fragment.
    bool Logged(const QString& Line) const { return Log.contains(Line); }
    // A null name or a value of 0 leaves its field unset, which lets a test build rows that have
    // only a DIN side or only an inch side. ANSIValue is in millimetres, as in 50.8 for 2 inches.
    static void Size(int Id, const char* DIN, double DN, const char* ANSI, double ANSIValue) {
        TNamed v{{"NominalDiameterId", Id}, {"StandardId", 3}};
        if (DIN) v["DNName"] = DIN;
        if (DN > 0) v["DNValue"] = DN;
        if (ANSI) v["ANSIDNName"] = ANSI;
        if (ANSIValue > 0) v["ANSIDNValue"] = ANSIValue;
        Add(Valves().FAVDNTable, v);
    }
    static void Class(int Id, const char* Name, double Value, int Standard) {
        Add(Valves().FAVPNTable, {{"PressureClassID", Id},
                                  {"PNName", Name},
                                  {"PNValue", Value},
                                  {"StandardId", Standard}});
    }
    // Adds the series without an id and reads back the one it was given. The row is located by
    // caption and maker, so that pair has to be unique in the exchange folder for the result to be
    // the new series.
    int ExchangeSeries(const QString& Caption, int Standard = 1, const QString& Maker = "M") {
        Add(Module.DAFFAVVSeries,
            {{"Manufacturer", Maker}, {"Caption", Caption}, {"StandardID", Standard}});
        TAll all(Module.DAFFAVVSeries);
        EXPECT_TRUE(all.View().Locate("Caption;Manufacturer", QVariantList{Caption, Maker}));
        return all["SeriesID"].toInt();
    }
    // Starts from a valid DN 50 / PN 16 user valve, and entries in More replace or extend these
    // defaults. The id is read from the last row in VID order, which relies on new valves getting
    // the highest number so far.
    int ExchangeValve(int Series, TNamed More = {}) {
        TNamed v{{"SID", Series}, {"DN", "DN 50"}, {"PN", "PN 16"}, {"Flag", "U"}};
        for (auto& [k, x] : More)
            v[k] = x;
        Add(Module.DAFFAVValve, v);
        TAll a(Module.DAFFAVValve, QString(), "VID");
        a.View().Last();
        return a["VID"].toInt();
    }
    // Takes the series first so that the maker can default to M, while DAFSeriesToDB expects the
    // maker first.
    void Convert(const QString& Series, const QString& Maker = "M") {
        Module.DAFSeriesToDB(Maker, Series, true);
    }
    // The standard sizes and classes most tests use.
    static void Tables() {
        Size(1, "DN 50", 50, "2\"", 50.8);
        Size(2, "DN 80", 80, "3\"", 76.2);
        Class(1, "PN 16", 16, 1);
        Class(2, "class 300", 300, 2);
    }

    TProgressProbe Progress;
    TBoxAnswers Answers;
    TDialogs Dialogs;
    TDataModuleAVValveXls Module;
    QStringList Log;
};

// ---- Look-ups ----

TEST_F(AVVExchange, NominalSizesAreFoundByNameThenByValueInTheOrderOfTheStandard) {
    // Shows the order in which a bare number is tried. With standard 1, "50" is compared as 50 mm
    // with the inch size value, then with the DN value, and after that as 50 inches (50 * 25.4 =
    // 1270 mm) in the same order. With standard 2 the 1270 mm reading comes before the 50 mm one.
    // Rows that would match a later step are put in as decoys.
    const struct {
        const char* Case;
        const char* Text;
        int Standard;
        // The table: id, DIN name and value, inch name and value (mm).
        std::vector<std::tuple<int, const char*, double, const char*, double>> Rows;
        int Id;
        // The text as the caller finds it after the call. Of these cases only 11/2" comes back
        // changed; "dn 50" keeps its lower case although it matched "DN 50".
        const char* Rewritten;
    } cases[] = {
        {"DIN name in another case", "dn 50", 1, {{7, "DN 50", 50, "2\"", 50.8}}, 7, "dn 50"},
        {"50 mm as inch size value first",
         "50",
         1,
         {{3, "DN 50", 50, nullptr, 0}, {4, nullptr, 0, "x", 50}},
         4,
         "50"},
        {"then as DN value",
         "50",
         1,
         {{3, "DN 40", 50, nullptr, 0}, {5, nullptr, 0, "y", 1270}},
         3,
         "50"},
        {"then 50 inches against both",
         "50",
         1,
         {{3, "A", 1270, nullptr, 0}, {5, nullptr, 0, "B", 1270}},
         5,
         "50"},
        {"50 inches only by DN value", "50", 1, {{6, "A", 1270, nullptr, 0}}, 6, "50"},
        {"inch standard: 50 inches first",
         "50",
         2,
         {{3, "A", 50, nullptr, 0}, {5, "B", 1270, nullptr, 0}},
         5,
         "50"},
        {"inch standard: then as millimetres", "50", 2, {{3, "A", 50, nullptr, 0}}, 3, "50"},
        {"inch sign by name", "2\"", 1, {{8, "DN 50", 50, "2\"", 50.8}}, 8, "2\""},
        {"inch sign by value", "2 \"", 1, {{9, "DN 50", 50, "zwei", 50.8}}, 9, "2 \""},
        {"DN text by its number", "DN50", 1, {{10, "Nenn 50", 50, nullptr, 0}}, 10, "DN50"},
        {"11/2 is one and a half",
         "11/2\"",
         1,
         {{11, "DN 40", 40, "1 1/2\"", 38.1}},
         11,
         "1 1/2\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // The cases reuse ids and sizes, so a row left from the previous case could match at an
        // earlier step and hide the one being tested.
        Valves().FAVDNTable->EmptyDataSet();
        for (const auto& [id, din, dn, ansi, ansiValue] : c.Rows)
            Size(id, din, dn, ansi, ansiValue);
        // GetDNId takes the text by reference and may rewrite it, so it needs a variable of its
        // own and not the literal.
        QString text = QString::fromUtf8(c.Text);
        EXPECT_EQ(Module.GetDNId(text, c.Standard), c.Id);
        EXPECT_EQ(text, QString::fromUtf8(c.Rewritten));
        EXPECT_EQ(Dialogs.DNCalls, 0);
    }
}

// Covers both outcomes of a failed look-up. Cancel raises EConversion, and an accepted dialog
// makes the new row's id the result. The prefilled values show on which side, inch or DIN, the
// text was understood.
TEST_F(AVVExchange, AMissingNominalSizeIsOfferedToTheDialogAndCancelStopsTheValve) {
    Size(1, "DN 50", 50, "2\"", 50.8);
    // An inch text: the inch name and the inches, no DIN name.
    QString text = "3\"";
    EXPECT_THROW(Module.GetDNId(text, 1), EConversion);
    EXPECT_EQ(Dialogs.DNCalls, 1);
    EXPECT_EQ(Dialogs.ANSIName, "3\"");
    EXPECT_NEAR(Dialogs.ANSIInches, 3.0, 1e-9);
    EXPECT_EQ(Dialogs.DNName, "");
    EXPECT_DOUBLE_EQ(Dialogs.DNValue, 0.0);
    try {
        // Cancel left no entry behind, so the same text fails again. The first call has already
        // asserted the throw, and this one is there to read the message.
        QString again = "3\"";
        Module.GetDNId(again, 1);
    } catch (const EConversion& e) {
        EXPECT_EQ(e.Message(), "Nennweite 3\" ist nicht in der Datenbank vorhanden");
    }
    // 1/2 with an inch sign is no fraction to mend.
    QString half = "1/2\"";
    EXPECT_THROW(Module.GetDNId(half, 1), EConversion);
    EXPECT_EQ(Dialogs.ANSIName, "1/2\"");

    // A metric text: the DIN name and its value; the entry added is the result.
    Dialogs.AddDN = [](TFormNewDN& D) {
        D.SetANSIDNText("5\"");
        D.SetANSIDNValue(5);
    };
    QString metric = "DN 125";
    const int id = Module.GetDNId(metric, 1);
    EXPECT_EQ(Dialogs.DNName, "DN 125");
    EXPECT_DOUBLE_EQ(Dialogs.DNValue, 125.0);
    EXPECT_EQ(Dialogs.ANSIName, "");
    EXPECT_EQ(metric, "DN 125");
    // Filtering by the returned id proves that the result belongs to the row just stored and not
    // to the DN 50 row that was there before.
    TAll added(Valves().FAVDNTable, QStringLiteral("NominalDiameterId=%1").arg(id));
    ASSERT_EQ(added.Count(), 1);
    EXPECT_EQ(added["DNName"].toString(), "DN 125");
}

TEST_F(AVVExchange, PressureClassesAreNamedAfterTheStandardAndAMissingOneIsOffered) {
    Class(1, "PN 16", 16, 1);
    Class(2, "class 150", 150, 2);
    // A bare number gets its prefix from the standard: "16" with standard 1 becomes PN 16, "150"
    // with standard 2 becomes class 150. Unlike the size look-up, a match rewrites the text to the
    // spelling of the table, so "pn 16" comes back as "PN 16".
    const struct {
        const char* Text;
        int Standard;
        int Id;
        const char* Rewritten;
    } found[] = {{"pn 16", 1, 1, "PN 16"},
                 {"16", 1, 1, "PN 16"},
                 {"150", 2, 2, "class 150"},
                 {"Class 150", 2, 2, "class 150"},
                 {"PN16", 1, 1, "PN 16"}};
    for (const auto& c : found) {
        SCOPED_TRACE(c.Text);
        QString text = c.Text;
        EXPECT_EQ(Module.GetPNId(text, c.Standard), c.Id);
        EXPECT_EQ(text, c.Rewritten);
    }
    EXPECT_EQ(Dialogs.PNCalls, 0);

    QString text = "300";
    EXPECT_THROW(Module.GetPNId(text, 2), EConversion);
    EXPECT_EQ(Dialogs.PNName, "class 300");
    // The value offered for an inch class is its PN equivalent, 50 for class 300, and not the
    // class number. A metric 40 is offered as 40 further down.
    EXPECT_DOUBLE_EQ(Dialogs.PNValue, 50.0);
    try {
        QString again = "300";
        Module.GetPNId(again, 2);
    } catch (const EConversion& e) {
        EXPECT_EQ(e.Message(), "Nenndruckstufe class 300 ist nicht in der Datenbank vorhanden");
    }
    // Does nothing but is set, so the hook accepts the dialog and stores the offered name and
    // value as they are.
    Dialogs.AddPN = [](TFormNewPN&) {};
    QString metric = "40";
    const int id = Module.GetPNId(metric, 1);
    EXPECT_EQ(Dialogs.PNName, "PN 40");
    EXPECT_DOUBLE_EQ(Dialogs.PNValue, 40.0);
    EXPECT_EQ(metric, "PN 40");
    EXPECT_EQ(TAll(Valves().FAVPNTable, QStringLiteral("PressureClassID=%1").arg(id))["PNName"]
                  .toString(),
              "PN 40");
}

TEST_F(AVVExchange, ThetaTextsGiveTheOpeningAndClosingAngle) {
    // The text is split at the semicolon and each half is read by itself, so ";90" still gives a
    // closing angle. Blanks around a number and a decimal comma are accepted. A missing or
    // unreadable half has to come back as null, because 0 would be a valid angle.
    const struct {
        const char* Text;
        std::optional<double> Open, Close;
    } cases[] = {{"5;85", 5, 85},
                 {"5", 5, std::nullopt},
                 {" 7,5 ; 80 ", 7.5, 80},
                 {";90", std::nullopt, 90},
                 {"x;y", std::nullopt, std::nullopt},
                 {"", std::nullopt, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        QVariant open, close;
        TDataModuleAVValveXls::GetThetas(c.Text, open, close);
        EXPECT_EQ(open.isNull(), !c.Open.has_value());
        if (c.Open) EXPECT_DOUBLE_EQ(open.toDouble(), *c.Open);
        EXPECT_EQ(close.isNull(), !c.Close.has_value());
        if (c.Close) EXPECT_DOUBLE_EQ(close.toDouble(), *c.Close);
    }
}

// ---- Exchange folder and the copy from a database ----

TEST_F(AVVExchange, TheFolderRoundTripKeepsRowsAndCountersAndAMissingFileIsReportedOnce) {
    // Starts from empty exchange tables, so that the first series and the first valve both get id
    // 1, as checked below.
    Module.EmptyDAF();
    const int s = ExchangeSeries("S");
    const int v = ExchangeValve(s, {{"Theta", "5;85"}});
    Add(Module.DAFFAVVTorques, {{"VID", v}, {"dp", 2.0}, {"BTO", 10.0}});
    Add(Module.DAFFAVVStemMat, {{"VID", v}, {"StemMaterial", "1.4021"}, {"MAST", 300.0}});
    Add(Module.DAFFAVVFlCross, {{"VID", v}, {"Flange", "F07"}});
    Add(Module.DAFFAVODCF, {{"SeriesID", s}, {"TimeUsed", "1c0o00"}});
    EXPECT_EQ(s, 1);
    EXPECT_EQ(v, 1);
    QTemporaryDir dir;
    // The file names are appended directly to the folder, so it must end with a slash.
    const QString folder = dir.path() + u'/';
    ASSERT_TRUE(Module.SaveDAF(folder));
    Module.EmptyDAF();
    Module.LoadDAF(folder);
    EXPECT_TRUE(Answers.Texts.isEmpty());
    EXPECT_EQ(TAll(Module.DAFFAVValve)["Theta"].toString(), "5;85");
    // A field that was not set must survive saving and loading as null and not turn into 0.
    EXPECT_TRUE(TAll(Module.DAFFAVValve)["DpMax"].isNull());
    EXPECT_EQ(TAll(Module.DAFFAVODCF)["TimeUsed"].toString(), "1c0o00");
    // Rows added now continue above the loaded ids.
    const int s2 = ExchangeSeries("T");
    EXPECT_EQ(s2, 2);
    EXPECT_EQ(ExchangeValve(s2), 2);
    // The detail tables carry counters too. The loaded torque row holds VCID 1, so this one has to
    // get 2.
    Add(Module.DAFFAVVTorques, {{"VID", 2}});
    EXPECT_EQ(TAll(Module.DAFFAVVTorques, "VID=2")["VCID"].toInt(), 2);

    // Each table has a file of its own, so removing one tests a partly readable folder.
    ASSERT_TRUE(QFile::remove(folder + "DAFFAVVTorques.CDS"));
    Module.EmptyDAF();
    Module.LoadDAF(folder);
    // One box for the whole load, and the same text goes to the log.
    ASSERT_EQ(Answers.Texts.size(), 1);
    EXPECT_TRUE(Answers.Texts[0].startsWith(
        "Beim Laden des Datenaustauschformats ist ein Fehler aufgetreten: "));
    EXPECT_TRUE(Log.contains(Answers.Texts[0]));
    // A failed load must leave all six tables open, including the one whose file is gone, or later
    // access to them would fail.
    for (TClientDataSet* t : {Module.DAFFAVVSeries, Module.DAFFAVValve, Module.DAFFAVVTorques,
                              Module.DAFFAVVStemMat, Module.DAFFAVVFlCross, Module.DAFFAVODCF})
        EXPECT_TRUE(t->Active()) << t->Name().toStdString();
    // The valve table is still loaded in spite of the missing torque file. It holds one row
    // because the second valve was added after the folder was saved.
    EXPECT_EQ(TAll(Module.DAFFAVValve).Count(), 1);
}

// Builds a source with an inch series, a metric series and a hidden one, and checks how ids are
// turned into names and how the detail rows follow their valve to its new id.
TEST_F(AVVExchange, ImportNamesSizesAndClassesAndCopiesTheRowsOfEachValve) {
    auto db = NewValveDatabase();
    Add(db->FAVVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "M"}});
    Add(db->FAVVSeries, {{"SeriesID", 1},
                         {"ManufacturerID", 1},
                         {"SeriesName", "Inch"},
                         {"StandardID", 2},
                         {"Theta", 12.0}});
    Add(db->FAVVSeries,
        {{"SeriesID", 2}, {"ManufacturerID", 1}, {"SeriesName", "Metric"}, {"StandardID", 1}});
    // A negative maker id marks the series as hidden: it is left out of the copy, and its id is
    // expected to be positive again afterwards.
    Add(db->FAVVSeries, {{"SeriesID", 3}, {"ManufacturerID", -1}, {"SeriesName", "Hidden"}});
    Add(db->FAVDNTable, {{"NominalDiameterId", 1}, {"DNName", "DN 80"}, {"ANSIDNName", "3\""}});
    Add(db->FAVPNTable, {{"PressureClassID", 1}, {"PNName", "class 150"}});
    Add(db->FAVVFlange, {{"VFID", 1}, {"Name", "F07"}});
    // Has neither DNID nor PNID, so size and class must be named from the plain numbers. The two
    // angles, 5 and 85, arrive joined as the text "5;85".
    const TNamed valve{{"DNValue", 50.0},    {"PNValue", 16.0}, {"Flag", "U"},  {"x3", 5.0},
                       {"ThetaClose", 85.0}, {"FlangeID", 1},   {"kvs", 100.0}, {"x1", -10.0}};
    // The same valve goes into both series, so the difference between "2" and "50" in the exchange
    // rows can only come from the standard of the series.
    for (const auto& [vid, sid] : {std::pair{1, 1}, std::pair{2, 2}}) {
        TNamed v = valve;
        v["VID"] = vid;
        v["VSID"] = sid;
        Add(db->FAVValve, v);
    }
    // The counterpart of the valves above: it refers to table rows, so it gets the inch name 3"
    // and "class 150". With just one angle its Theta text is "5", without a semicolon.
    Add(db->FAVValve,
        {{"VID", 3}, {"VSID", 1}, {"DNID", 1}, {"PNID", 1}, {"Flag", "F"}, {"x3", 5.0}});
    Add(db->FAVVTorques, {{"VCID", 1}, {"VID", 1}, {"dp", 4.0}, {"BTO", 40.0}, {"ETC", 20.0}});
    Add(db->FAVVStemMat, {{"ID", 1}, {"VID", 1}, {"StemMaterial", "1.4021"}, {"MAST", 300.0}});
    Add(db->FAVVFlCross, {{"ID", 1}, {"VID", 1}, {"VFID", 1}});
    // VFID 0 matches no flange row, so this entry must be dropped. Of the two cross rows one is
    // left.
    Add(db->FAVVFlCross, {{"ID", 2}, {"VID", 1}, {"VFID", 0}});
    Add(db->FAVODCF, {{"ID", 1}, {"SeriesID", 1}, {"FluidMethod", 2}, {"TimeUsed", "111000"}});
    ASSERT_TRUE(Module.ImportValveSeriesFromDB(db.get(), false));

    EXPECT_TRUE(Logged("Einlesen der Baureihe \"M: Inch\" ..."));
    EXPECT_TRUE(Logged("... 2 Ventile gefunden."));
    EXPECT_TRUE(Logged("... 1 Ventile gefunden."));
    EXPECT_EQ(TAll(Module.DAFFAVVSeries).Count(), 2);
    TAll inch(Module.DAFFAVVSeries, "Caption='Inch'");
    EXPECT_DOUBLE_EQ(inch["x"].toDouble(), 12.0);
    const int e = inch["SeriesID"].toInt();
    // DN 50 of an inch series without a table entry is named "2" (DN / 25).
    TAll first(Module.DAFFAVValve, QStringLiteral("(SID=%1) and (Flag='U')").arg(e));
    EXPECT_EQ(first["DN"].toString(), "2");
    EXPECT_EQ(first["PN"].toString(), "16");
    EXPECT_EQ(first["Theta"].toString(), "5;85");
    EXPECT_EQ(first["Flange"].toString(), "F07");
    EXPECT_DOUBLE_EQ(first["Kvs"].toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(first["min_T"].toDouble(), -10.0);
    TAll maker(Module.DAFFAVValve, "Flag='F'");
    EXPECT_EQ(maker["DN"].toString(), "3\"");
    EXPECT_EQ(maker["PN"].toString(), "class 150");
    EXPECT_EQ(maker["Theta"].toString(), "5");
    TAll metric(Module.DAFFAVValve,
                QStringLiteral("SID=%1").arg(
                    TAll(Module.DAFFAVVSeries, "Caption='Metric'")["SeriesID"].toInt()));
    EXPECT_EQ(metric["DN"].toString(), "50");
    // The copies are numbered anew, so the detail rows are looked up by the exchange id and not by
    // the VID of the source.
    const int vid = first["VID"].toInt();
    TAll torque(Module.DAFFAVVTorques, QStringLiteral("VID=%1").arg(vid));
    ASSERT_EQ(torque.Count(), 1);
    EXPECT_DOUBLE_EQ(torque["dp"].toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(torque["ETC"].toDouble(), 20.0);
    EXPECT_EQ(TAll(Module.DAFFAVVStemMat, QStringLiteral("VID=%1").arg(vid))["MAST"].toDouble(),
              300.0);
    EXPECT_EQ(TAll(Module.DAFFAVVFlCross, QStringLiteral("VID=%1").arg(vid)).Count(), 1);
    TAll factor(Module.DAFFAVODCF);
    ASSERT_EQ(factor.Count(), 1);
    // The factor row must point to the id that the series has in the exchange folder.
    EXPECT_EQ(factor["SeriesID"].toInt(), e);
    EXPECT_EQ(factor["FluidMethod"].toInt(), 2);
    EXPECT_EQ(factor["TimeUsed"].toString(), "111000");
    EXPECT_EQ(TAll(db->FAVVSeries, "ManufacturerID<0").Count(), 0);
}

// Having nothing to copy is no failure: the import still returns true, and the hidden ids -1 and
// -2 must be positive again in both modes.
TEST_F(AVVExchange, ADatabaseWithEveryMakerHiddenCopiesNothingAndShowsEverySeriesAgain) {
    for (const bool automatic : {false, true}) {
        SCOPED_TRACE(automatic);
        auto db = NewValveDatabase();
        Add(db->FAVVSeries, {{"SeriesID", 1}, {"ManufacturerID", -1}, {"SeriesName", "A"}});
        Add(db->FAVVSeries, {{"SeriesID", 2}, {"ManufacturerID", -2}, {"SeriesName", "B"}});
        Add(db->FAVValve, {{"VID", 1}, {"VSID", 1}, {"Flag", "U"}});
        // The module is shared by both rounds while the source database is new in each, so the
        // exchange tables are cleared for the second one.
        Module.EmptyDAF();
        EXPECT_TRUE(Module.ImportValveSeriesFromDB(db.get(), automatic));
        EXPECT_EQ(TAll(Module.DAFFAVVSeries).Count(), 0);
        EXPECT_EQ(TAll(db->FAVVSeries, "ManufacturerID>0").Count(), 2);
    }
}

// ---- Conversion ----

TEST_F(AVVExchange, ValvesAreConvertedWithTheirRowsDuplicatesSkippedAndFlangesChecked) {
    Tables();
    Add(Valves().FAVVFlange, {{"VFID", 1}, {"Name", "F07"}});
    Add(Valves().FAVVFlange, {{"VFID", 2}, {"Name", "F10"}});
    const int s = ExchangeSeries("S");
    // The apostrophe in the seat material checks that the name survives being used in filters; the
    // query below has to double it for the same reason.
    const int a = ExchangeValve(s, {{"SeatMaterial", "O'Ring"},
                                    {"AddDescription", "soft"},
                                    {"Theta", "5;85"},
                                    {"Flange", "F07"},
                                    {"min_T", -20.0}});
    Add(Module.DAFFAVVTorques, {{"VID", a}, {"dp", 2.0}, {"BTO", 10.0}, {"ETC", 5.0}});
    Add(Module.DAFFAVVTorques, {{"VID", a}, {"dp", 4.0}, {"BTO", 20.0}});
    Add(Module.DAFFAVVStemMat, {{"VID", a}, {"StemMaterial", "1.4021"}, {"MAST", 300.0}});
    // One known flange, one unknown, and one that matches F10 only after trimming and ignoring
    // case. The result is two cross rows and a single warning, and the valve itself is still taken
    // over.
    for (const char* flange : {"F07", "X", " f10 "})
        Add(Module.DAFFAVVFlCross, {{"VID", a}, {"Flange", flange}});
    // Agrees with the first valve in size, class, seat and description. That is enough to count as
    // a duplicate, although angles, flange and temperature differ, so two of the three valves are
    // taken over.
    ExchangeValve(s, {{"SeatMaterial", "O'Ring"}, {"AddDescription", "soft"}});
    // The series is metric and the table has no PN 300, yet "300" must find class 300, whose row
    // carries the value 300.
    ExchangeValve(s, {{"DN", "DN 80"}, {"PN", "300"}, {"Theta", "5"}});
    Add(Module.DAFFAVODCF, {{"SeriesID", s}, {"FluidMethod", 3}, {"NonCleanV", 1.2}});
    Convert("S");

    EXPECT_TRUE(Logged("-> M, S"));
    EXPECT_TRUE(Logged("Aenderungen des Ventils mit DN 50 PN 16 O'Ring soft werden ignoriert."))
        << Log.join('\n').toStdString();
    EXPECT_FALSE(Module.AllValvesOvertaken());
    EXPECT_TRUE(Logged("2 von 3 Ventilen wurden uebernommen"));
    EXPECT_EQ(Log.filter("Flanschklasse").size(), 1);
    EXPECT_TRUE(Logged("Warnung: \"Flanschklasse X ist nicht in der Datenbank vorhanden\" bei "
                       "Ventil Nr. 1."));
    EXPECT_EQ(Log.last(), "");

    TAll series(Valves().FAVVSeries);
    ASSERT_EQ(series.Count(), 1);
    const int sid = series["SeriesID"].toInt();
    TAll first(Valves().FAVValve, "SeatMaterial='O''Ring'");
    ASSERT_EQ(first.Count(), 1);
    EXPECT_EQ(first["VSID"].toInt(), sid);
    EXPECT_EQ(first["DNID"].toInt(), 1);
    EXPECT_DOUBLE_EQ(first["DNValue"].toDouble(), 50.0);
    EXPECT_EQ(first["PNID"].toInt(), 1);
    EXPECT_DOUBLE_EQ(first["PNValue"].toDouble(), 16.0);
    EXPECT_DOUBLE_EQ(first["x3"].toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(first["ThetaClose"].toDouble(), 85.0);
    EXPECT_DOUBLE_EQ(first["x1"].toDouble(), -20.0);
    // The flange column stays at -1 although the exchange row names F07; the flanges of this valve
    // are found in the FAVVFlCross rows checked below.
    EXPECT_EQ(first["FlangeID"].toInt(), -1);
    // The exchange row has no date, and the converted valve is expected to carry today's.
    EXPECT_EQ(first["Modified"].toDate(), QDate::currentDate());
    const int vid = first["VID"].toInt();
    EXPECT_EQ(TAll(Valves().FAVVTorques, QStringLiteral("VID=%1").arg(vid)).Count(), 2);
    EXPECT_EQ(TAll(Valves().FAVVStemMat, QStringLiteral("VID=%1").arg(vid))["MAST"].toDouble(),
              300.0);
    TAll cross(Valves().FAVVFlCross, QStringLiteral("VID=%1").arg(vid), "VFID");
    ASSERT_EQ(cross.Count(), 2);
    EXPECT_EQ(cross["VFID"].toInt(), 1);
    TAll other(Valves().FAVValve, "DNID=2");
    EXPECT_EQ(other["PNID"].toInt(), 2);
    EXPECT_DOUBLE_EQ(other["x3"].toDouble(), 5.0);
    EXPECT_TRUE(other["ThetaClose"].isNull());
    TAll factor(Valves().FAVODCF);
    ASSERT_EQ(factor.Count(), 1);
    EXPECT_EQ(factor["SeriesID"].toInt(), sid);
    EXPECT_EQ(factor["FluidMethod"].toInt(), 3);
    EXPECT_DOUBLE_EQ(factor["NonCleanV"].toDouble(), 1.2);
}

// The maker is looked up or added before the series is searched, so it is stored even though no
// series follows. The log holds nothing but the closing blank line.
TEST_F(AVVExchange, AnUnknownSeriesOnlyFindsOrAddsItsMaker) {
    ExchangeSeries("Known");
    Convert("Unknown", "New maker");
    EXPECT_EQ(TAll(Valves().FAVVManufacturer, "ManufacturerName='New maker'").Count(), 1);
    EXPECT_EQ(TAll(Valves().FAVVSeries).Count(), 0);
    EXPECT_EQ(Log, QStringList{QString()});
}

TEST_F(AVVExchange, AValveThatFailsIsReportedByNumberAndMayStopTheSeries) {
    Tables();
    const int s = ExchangeSeries("S");
    // No size row matches DN 999 and the dialog cancels, so the look-up raises the conversion
    // error that becomes the warning.
    ExchangeValve(s, {{"DN", "DN 999"}});
    ExchangeValve(s, {{"DN", "DN 80"}});
    // The box asks whether to abort, so No means to go on with the next valve.
    Answers.Answers = {mrNo};
    Convert("S");
    ASSERT_EQ(Answers.Texts.size(), 1);
    EXPECT_EQ(Answers.Texts[0],
              "Warnung: \"Nennweite DN 999 ist nicht in der Datenbank vorhanden\" bei Ventil Nr. "
              "1.\nSoll die Konvertierung der Baureihe abgebrochen werden?");
    EXPECT_TRUE(Logged("1 von 2 Ventilen wurden uebernommen"));
    EXPECT_FALSE(Module.Canceled());
    // Yes stops the series after that valve.
    Module.EmptyDAF();
    Valves().FAVValve->EmptyDataSet();
    // A new name is needed because series S is now in the database. Converting S again would bring
    // up the overwrite question and use up the scripted answer.
    const int t = ExchangeSeries("T");
    ExchangeValve(t, {{"DN", "DN 999"}});
    ExchangeValve(t, {{"DN", "DN 80"}});
    Answers.Answers = {mrYes};
    Convert("T");
    EXPECT_TRUE(Module.Canceled());
    // The DN 80 valve would convert, but it comes after the failing one and must not be reached.
    EXPECT_EQ(TAll(Valves().FAVValve).Count(), 0);
}

// Merges a second copy of a series into the one in the database. Valves with the same identifier
// are reduced to one, chosen by flag first and by date only when the flags are equal.
TEST_F(AVVExchange, MergeModeMergesValvesByIdentifierAndKeepsTheLaterFactorRow) {
    Tables();
    Add(Valves().FAVVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "M"}});
    Add(Valves().FAVVSeries,
        {{"SeriesID", 1}, {"ManufacturerID", 1}, {"SeriesName", "S"}, {"Description", "release"}});
    Add(Valves().FAVODCF,
        {{"ID", 1}, {"SeriesID", 1}, {"FluidMethod", 1}, {"Modified", QDate(2025, 1, 1)}});
    const QDate old(2025, 1, 1), mid(2025, 2, 1), late(2025, 6, 1);
    // The valves share size and class, so the seat alone identifies each pair. An existing flag of
    // null means that the valve is found only in the exchange folder.
    const struct {
        const char* Seat;
        const char* ExistingFlag;
        QDate ExistingDate;
        const char* TwinFlag;
        QDate TwinDate;
        bool TwinWins;
    } cases[] = {
        {"maker", "F", old, "U", late, false}, // a maker valve beats a user valve
        {"older", "U", old, "U", mid, true},   // the later date wins
        {"tie", "U", mid, "U", mid, false},    // a tie keeps the existing one
        {"user", "U", late, "F", old, true},   // the maker's valve replaces the user's
        {"added", nullptr, QDate(), "U", old, true},
    };
    int id = 1;
    const int s = ExchangeSeries("S");
    for (const auto& c : cases) {
        if (c.ExistingFlag)
            Add(Valves().FAVValve, {{"VID", id++},
                                    {"VSID", 1},
                                    {"VMID", 1},
                                    {"DNID", 1},
                                    {"PNID", 1},
                                    {"SeatMaterial", c.Seat},
                                    {"Flag", c.ExistingFlag},
                                    {"Modified", c.ExistingDate},
                                    {"kvs", 1.0}});
        // The twin has Kvs 2 and the existing valve 1, so the number left in the database tells
        // which of the two survived.
        const int v = ExchangeValve(s, {{"SeatMaterial", c.Seat},
                                        {"Flag", c.TwinFlag},
                                        {"Modified", c.TwinDate},
                                        {"Kvs", 2.0}});
        // Only twins get a torque row. One row after the merge shows that the details moved with
        // the winning twin, none that a losing twin's details did not end up on the existing
        // valve.
        Add(Module.DAFFAVVTorques, {{"VID", v}, {"dp", 1.0}});
    }
    Add(Module.DAFFAVODCF, {{"SeriesID", s}, {"FluidMethod", 2}, {"Modified", QDate(2025, 3, 1)}});
    Module.SetMergeModus(true);
    Convert("S");
    Module.SetMergeModus(false);
    // Merging must run without a question, although a series S of the same maker is already there.
    EXPECT_TRUE(Answers.Texts.isEmpty()) << Answers.Texts.join('\n').toStdString();
    TAll series(Valves().FAVVSeries);
    ASSERT_EQ(series.Count(), 1);
    EXPECT_EQ(series["Description"].toString(), "release");
    // Four existing valves plus the added one; the loser of each pair has to be gone.
    EXPECT_EQ(TAll(Valves().FAVValve).Count(), 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Seat);
        TAll v(Valves().FAVValve, QStringLiteral("SeatMaterial='%1'").arg(c.Seat));
        ASSERT_EQ(v.Count(), 1);
        EXPECT_EQ(v["VSID"].toInt(), 1);
        EXPECT_DOUBLE_EQ(v["kvs"].toDouble(), c.TwinWins ? 2.0 : 1.0);
        EXPECT_EQ(
            TAll(Valves().FAVVTorques, QStringLiteral("VID=%1").arg(v["VID"].toInt())).Count(),
            c.TwinWins ? 1 : 0);
    }
    TAll factor(Valves().FAVODCF);
    ASSERT_EQ(factor.Count(), 1);
    EXPECT_EQ(factor["SeriesID"].toInt(), 1);
    // The exchange row of March is later than the stored one of January, so its method 2 replaces
    // 1.
    EXPECT_EQ(factor["FluidMethod"].toInt(), 2);
}

TEST_F(AVVExchange, TheTwinSeriesIsRemovedAlsoWhenTheMergeLoopFails) {
    Tables();
    Add(Valves().FAVVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "M"}});
    Add(Valves().FAVVSeries, {{"SeriesID", 1}, {"ManufacturerID", 1}, {"SeriesName", "S"}});
    const int s = ExchangeSeries("S");
    ExchangeValve(s, {{"SeatMaterial", "a"}});
    ExchangeValve(s, {{"SeatMaterial", "b"}});
    // No valve may be moved: the first move fails.
    Valves().FAVValve->BeforePost = [](TDataSet& D) {
        if (D.State() == dsEdit) throw Exception("refused");
    };
    Module.SetMergeModus(true);
    Convert("S");
    Module.SetMergeModus(false);
    // Taken off before the checks, so the hook does not refuse later edits of this table.
    Valves().FAVValve->BeforePost = nullptr;
    // The remaining series is the one that was there before. No valves remain either, since
    // neither was moved and those of the twin go with it.
    EXPECT_EQ(TAll(Valves().FAVVSeries).Count(), 1);
    EXPECT_EQ(TAll(Valves().FAVValve).Count(), 0);
}

// Two series already stored are converted again, and a single Yes to all has to cover both.
TEST_F(AVVExchange, YesToAllOverwritesLaterSeriesOfTheJobWithoutAsking) {
    Tables();
    Add(Valves().FAVVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "M"}});
    for (const int id : {1, 2}) {
        Add(Valves().FAVVSeries,
            {{"SeriesID", id}, {"ManufacturerID", 1}, {"SeriesName", id == 1 ? "S" : "T"}});
        Add(Valves().FAVValve, {{"VID", id}, {"VSID", id}, {"SeatMaterial", "old"}});
        Add(Valves().FAVODCF, {{"ID", id}, {"SeriesID", id}});
        ExchangeValve(ExchangeSeries(id == 1 ? "S" : "T"), {{"SeatMaterial", "new"}});
    }
    Answers.Answers = {mrYesToAll};
    Convert("S");
    Convert("T");
    // One scripted answer and one box for two conversions: the second series is overwritten with
    // just a log line.
    EXPECT_EQ(Answers.Texts.size(), 1);
    EXPECT_EQ(TAll(Valves().FAVValve, "SeatMaterial='old'").Count(), 0);
    EXPECT_EQ(TAll(Valves().FAVValve, "SeatMaterial='new'").Count(), 2);
    // Overwriting also deletes the old factor rows. The exchange folder holds none, so the table
    // ends up empty.
    EXPECT_EQ(TAll(Valves().FAVODCF).Count(), 0);
    EXPECT_TRUE(Logged("Die Baureihe T wird ueberschrieben"));

    // A new job asks again.
    Module.EmptyDAF();
    ExchangeValve(ExchangeSeries("S"), {{"SeatMaterial", "newer"}});
    Answers.Answers = {mrNo};
    Convert("S");
    // The texts add up over the whole test: one box from the first job and one from this.
    EXPECT_EQ(Answers.Texts.size(), 2);
    EXPECT_EQ(TAll(Valves().FAVValve, "SeatMaterial='newer'").Count(), 0);
    EXPECT_TRUE(Logged("Die Aenderungen der Baureihenparameter S werden ignoriert."));
}

} // namespace

} // namespace DMAVValveXlsTest
