// The pneumatic-actuator exchange data: the exchange folder and its
// identifier counters, the copy of another database's series with their
// torque rows, and the conversion into the process's actuator database with
// the fitted air-torque lines, the series' common values, duplicates, the
// overwrite questions and the merge of a twin series.
#include "modules/actuatedvalves/DMAVActuatorXls.h"

#include "base/declarations/BasicDecl.h"
#include "core/database/dmValveDB.h"
#include "tests/modules/actuatedvalves/ActuatorExchangeFixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace BasicDecl;
using namespace ActuatorExchange;
using SiVExchangeFixture::TBoxAnswers;
using SiVExchangeFixture::TProgressProbe;

namespace {

// Holds both ends of the exchange: DB is the source that Import copies into the exchange tables of
// Module, and Actuators() is the target that Convert writes to. Message boxes are answered from
// Answers and their texts recorded there, and Module logs into Log, so a test sets the answers
// before a call and reads texts and log lines after it.
class AVAExchange : public ActValveTest::TDatabases {
protected:
    // The body runs after the members are built, so Answers, Module and Log exist when they are
    // tied together. Log is handed over by address: clearing it between two conversions leaves
    // Module writing into the same list.
    AVAExchange() {
        ShowPendingBoxes(Answers);
        Module.SetLogStringList(&Log);
    }

    // Lends the module a plain pointer; the fixture stays the owner of DB. The result is false
    // when the user cancels, be it in the progress window or in the overwrite question.
    bool Import(bool Automatic = false) {
        return Module.ImportValveSeriesFromDB(DB.get(), Automatic);
    }
    // Matches a whole line, not a part of one. Where only the start or a phrase of a message is
    // known, the tests use startsWith or Log.filter instead.
    bool Logged(const QString& Line) const { return Log.contains(Line); }

    // One exchange series with its actuators (Model, torque rows as
    // (pressure, ATS, ATR, ATE)).
    int ExchangeSeries(const QString& Caption, int Acting = 1, const QString& Maker = "M") {
        Add(Module.DAFFAVActSeries, {{"Manufacturer", Maker},
                                     {"Caption", Caption},
                                     {"Acting", Acting},
                                     {"Type", 2},
                                     {"Drive", 1}});
        // The table numbers the new row itself, so the id is read back by caption and maker. That
        // pair must be unique in the exchange data, or the id of a namesake could be returned.
        TAll all(Module.DAFFAVActSeries);
        EXPECT_TRUE(all.View().Locate("Caption;Manufacturer", QVariantList{Caption, Maker}));
        return all["SID"].toInt();
    }
    int ExchangeActuator(int Series, const QString& Model, TNamed More = {}) {
        TNamed v{{"SID", Series}, {"Model", Model}, {"Flag", "U"}};
        // More is laid over the defaults, so a test can replace the flag "U" by "F" as well as add
        // fields.
        for (auto& [k, x] : More)
            v[k] = x;
        Add(Module.DAFFAVActuator, v);
        // Sorted by AID, the last row is the one just added, because the ids rise with each
        // insertion. A search by model would not do: one test puts the same model into a series
        // twice.
        TAll a(Module.DAFFAVActuator, QString(), "AID");
        a.View().Last();
        return a["AID"].toInt();
    }
    // Pressure and torques are variants so that QVariant() can leave a field null, which the fit
    // must tell apart from zero. More carries the torques of the second set, such as ATS2.
    void ExchangeTorque(int Actuator, QVariant p, QVariant ats, QVariant atr, QVariant ate,
                        TNamed More = {}) {
        TNamed v{{"AID", Actuator}, {"AirPressure", p}, {"ATS", ats}, {"ATR", atr}, {"ATE", ate}};
        for (auto& [k, x] : More)
            v[k] = x;
        Add(Module.DAFFAVActTorques, v);
    }
    // The module takes the maker before the series. The order is turned round here so that the
    // maker can default to "M", matching ExchangeSeries.
    void Convert(const QString& Series, const QString& Maker = "M") {
        Module.DAFSeriesToDB(Maker, Series, true);
    }
    // The converted actuator of that model.
    QVariant Converted(const QString& Model, const char* Field) {
        // Searches by model alone, so it suits tests in which the model occurs once in the target
        // database. A miss is reported as a failure but does not leave the function, and the value
        // returned then means nothing.
        TAll a(Actuators().FAVActuator);
        EXPECT_TRUE(a.Find("Model", Model)) << Model.toStdString();
        return a[Field];
    }

    TProgressProbe Progress;
    TBoxAnswers Answers;
    // A database of its own, apart from Actuators(), so that the rows an import reads never mix
    // with those a conversion writes.
    std::unique_ptr<TDataModuleAVActuator> DB = NewDatabase();
    TDataModuleAVActuatorXls Module;
    QStringList Log;
};

// ---- Exchange folder ----

TEST_F(AVAExchange, EmptiedTablesNumberFromOneAndAFolderRoundTripKeepsNullsAndTheCounters) {
    // This row uses up the first series number. The SID of 1 expected further down therefore shows
    // that emptying also sets the counter back, not only that it removes the rows.
    Add(Module.DAFFAVActSeries, {{"Manufacturer", "M"}, {"Caption", "S"}});
    Module.EmptyDAF();
    Add(Module.DAFFAVActSeries, {{"Manufacturer", "M"}, {"Caption", "S"}, {"Acting", 2}});
    Add(Module.DAFFAVActSeries, {{"Manufacturer", "M"}, {"Caption", "T"}});
    // The fields left out here, such as Weight, and ATR in the torque row below, stay null. They
    // are the ones checked for null after the round trip.
    Add(Module.DAFFAVActuator, {{"SID", 1}, {"Model", "A"}, {"MAWP", 8.0}});
    Add(Module.DAFFAVActTorques, {{"AID", 1}, {"SID", 1}, {"AirPressure", 4.0}, {"ATS", 40.0}});
    Add(Module.DAFFAVAFlCross, {{"AID", 1}, {"Flange", "F07"}});
    EXPECT_EQ(TAll(Module.DAFFAVActSeries, "Caption='S'")["SID"].toInt(), 1);
    EXPECT_EQ(TAll(Module.DAFFAVActSeries, "Caption='T'")["SID"].toInt(), 2);
    EXPECT_EQ(TAll(Module.DAFFAVActuator)["AID"].toInt(), 1);
    EXPECT_EQ(TAll(Module.DAFFAVActTorques)["ATID"].toInt(), 1);
    EXPECT_EQ(TAll(Module.DAFFAVAFlCross)["ID"].toInt(), 1);

    QTemporaryDir dir;
    // The separator at the end belongs to the folder name, since file names are appended to it
    // directly, as the next test does.
    const QString folder = dir.path() + u'/';
    ASSERT_TRUE(Module.SaveDAF(folder));
    // Rows added after the save must not survive the load.
    Add(Module.DAFFAVActuator, {{"SID", 1}, {"Model", "extra"}});
    // The counters start from one again here. The higher ids expected at the end of the test can
    // therefore come only from what the load finds in the files.
    Module.EmptyDAF();
    Module.LoadDAF(folder);
    EXPECT_TRUE(Answers.Texts.isEmpty());
    EXPECT_EQ(TAll(Module.DAFFAVActSeries).Count(), 2);
    TAll actuator(Module.DAFFAVActuator);
    ASSERT_EQ(actuator.Count(), 1);
    EXPECT_DOUBLE_EQ(actuator["MAWP"].toDouble(), 8.0);
    // Null must not come back as 0: a weight or a torque of zero is a value, while null says that
    // none was given.
    EXPECT_TRUE(actuator["Weight"].isNull());
    TAll torque(Module.DAFFAVActTorques);
    EXPECT_DOUBLE_EQ(torque["ATS"].toDouble(), 40.0);
    EXPECT_TRUE(torque["ATR"].isNull());
    EXPECT_EQ(TAll(Module.DAFFAVAFlCross)["Flange"].toString(), "F07");

    // Rows added now continue above the loaded ids: no actuator shares the
    // loaded one's torques or flanges.
    Add(Module.DAFFAVActSeries, {{"Manufacturer", "M"}, {"Caption", "U"}});
    Add(Module.DAFFAVActuator, {{"SID", 3}, {"Model", "B"}});
    Add(Module.DAFFAVActTorques, {{"AID", 2}});
    Add(Module.DAFFAVAFlCross, {{"AID", 2}});
    // Two series were loaded with the ids 1 and 2, so the next is 3. The other three tables held
    // one row each and go on with 2. Without this the new actuator B would get AID 1 and share the
    // torque row and the flange of A.
    EXPECT_EQ(TAll(Module.DAFFAVActSeries, "Caption='U'")["SID"].toInt(), 3);
    EXPECT_EQ(TAll(Module.DAFFAVActuator, "Model='B'")["AID"].toInt(), 2);
    EXPECT_EQ(TAll(Module.DAFFAVActTorques, "AID=2")["ATID"].toInt(), 2);
    EXPECT_EQ(TAll(Module.DAFFAVAFlCross, "AID=2")["ID"].toInt(), 2);
}

TEST_F(AVAExchange, AFolderWithoutTheTorqueFileIsReportedOnceAndLeavesEveryTableOpen) {
    Add(Module.DAFFAVActSeries, {{"Manufacturer", "M"}, {"Caption", "S"}});
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    ASSERT_TRUE(Module.SaveDAF(folder));
    // One of the four table files is now missing, which makes the load fail part of the way. The
    // other three remain readable.
    ASSERT_TRUE(QFile::remove(folder + "DAFFAVActTorques.CDS"));
    // A name in another case is the same file.
    ASSERT_TRUE(QFile::rename(folder + "DAFFAVActSeries.CDS", folder + "daffavactseries.cds"));
    Module.EmptyDAF();
    Module.LoadDAF(folder);
    // One box for the whole load, not one per table, and the same text goes into the log.
    ASSERT_EQ(Answers.Texts.size(), 1);
    const QString head = "Beim Laden des Datenaustauschformats ist ein Fehler aufgetreten: ";
    EXPECT_TRUE(Answers.Texts[0].startsWith(head)) << Answers.Texts[0].toStdString();
    EXPECT_EQ(Answers.Types[0], mtError);
    EXPECT_TRUE(Log.contains(Answers.Texts[0]));
    EXPECT_EQ(Log.first(), "Import Datenaustauschformat aus Ordner: " + folder);
    // A failed load must not leave a table closed, because later insertions and the next save work
    // on these tables directly.
    for (TClientDataSet* t : {Module.DAFFAVActSeries, Module.DAFFAVActuator,
                              Module.DAFFAVActTorques, Module.DAFFAVAFlCross})
        EXPECT_TRUE(t->Active()) << t->Name().toStdString();
    // The tables were emptied before the load, so this series was read from the file renamed to
    // lower case, in spite of the error about the torques.
    EXPECT_EQ(TAll(Module.DAFFAVActSeries).Count(), 1);
}

// ---- Database to exchange data ----

TEST_F(AVAExchange, ImportLogsEachSeriesAndCopiesActuatorsTorquesAndFlanges) {
    Maker(*DB, 1, "Maker");
    Series(*DB, 1, 1, "S");
    // Maker 7 has no row in the database. The copy must not drop such a series; it makes up the
    // name "Manufacturer7" from the id, in the log as well as in the exchange row.
    Series(*DB, 2, 7, "Orphan");
    Add(DB->FAVVFlange, {{"VFID", 3}, {"Name", "F10"}});
    Actuator(*DB, 10, 1, "A", "U", {{"FlangeID", 3}});
    Actuator(*DB, 11, 1, "B", "F");
    Torque(*DB, 1, 10, 1, 4);
    Torque(*DB, 2, 10, 1, 6);
    Add(DB->FAVAFlCross, {{"ID", 1}, {"AID", 10}, {"VFID", 3}});
    // VFID 99 belongs to no flange row. The exchange data store flanges by name, and here there is
    // no name to store.
    Add(DB->FAVAFlCross, {{"ID", 2}, {"AID", 10}, {"VFID", 99}});
    ASSERT_TRUE(Import());

    ASSERT_GE(Log.size(), 4);
    EXPECT_TRUE(Log[0].startsWith("------------- Import vom ")) << Log[0].toStdString();
    EXPECT_TRUE(Log[0].endsWith(" -------------"));
    EXPECT_TRUE(Log[2].startsWith("DB aus Ordner: "));
    EXPECT_TRUE(Logged("Einlesen der Baureihe \"Maker: S\" ..."));
    EXPECT_TRUE(Logged("... 2 Antriebe gefunden."));
    EXPECT_TRUE(Logged("Einlesen der Baureihe \"Manufacturer7: Orphan\" ..."));
    EXPECT_TRUE(Logged("... 0 Antriebe gefunden."));
    // Checked by position from the end: one more line follows the closing line, so it is the last
    // but one.
    EXPECT_EQ(Log[Log.size() - 2],
              "------------- Einlesen beendet ------------------------------------------");

    TAll a(Module.DAFFAVActuator, "Model='A'");
    // The id 3 of the source became the name F10. Flange ids hold only within one database,
    // whereas the name can be looked up in another.
    EXPECT_EQ(a["Flange"].toString(), "F10");
    EXPECT_EQ(a["Details"].toInt(), 1);
    EXPECT_DOUBLE_EQ(a["pMin"].toDouble(), 2.0);
    // The exchange tables number their rows themselves, so the 10 of the source cannot be used to
    // find the torque rows. The new AID is read from the copied actuator.
    const int aid = a["AID"].toInt();
    TAll rows(Module.DAFFAVActTorques, QStringLiteral("AID=%1").arg(aid), "ATID");
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_DOUBLE_EQ(rows["AirPressure"].toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(rows["ATS"].toDouble(), 40.0);
    // The cross of a flange the database lacks stays behind.
    TAll cross(Module.DAFFAVAFlCross, QStringLiteral("AID=%1").arg(aid));
    ASSERT_EQ(cross.Count(), 1);
    EXPECT_EQ(cross["Flange"].toString(), "F10");
    TAll orphan(Module.DAFFAVActSeries, "Caption='Orphan'");
    EXPECT_EQ(orphan["Manufacturer"].toString(), "Manufacturer7");
}

TEST_F(AVAExchange, AutomaticCopiesOnlyUserActuatorsAndHiddenSeriesComeBackHoweverTheCopyEnds) {
    struct {
        // In each case the answer is set beforehand, but it is used only if the copy gets as far
        // as the question. With CancelAt 1 the progress window already cancels at its first call.
        const char* Case;
        int CancelAt;           // progress cancel from this call on (0: never)
        TModalResult Overwrite; // answer to the overwrite question, when asked
        bool Result;
    } const cases[] = {
        {"normal", 0, mrNo, true},
        {"cancelled in the progress window", 1, mrYes, false},
        {"cancelled in the overwrite question", 0, mrCancel, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TProgressProbe progress(c.CancelAt);
        // Each case needs a fresh source, as the import changes the maker ids of hidden series,
        // and empty exchange data, as an "S" left from the case before would raise the question
        // too early.
        DB = NewDatabase();
        Module.EmptyDAF();
        Log.clear();
        Maker(*DB, 1, "M");
        Series(*DB, 1, 1, "S");
        // A negative maker id marks a hidden series. The import leaves it out of the copy and
        // turns the id positive in the source, which the loop over the series checks.
        Series(*DB, 2, -1, "Hidden");
        Series(*DB, 3, 1, "s");
        Actuator(*DB, 10, 1, "User", "U");
        Actuator(*DB, 11, 1, "Maker", "F");
        // Series "s" meets "S" read before: the overwrite question.
        Answers.Answers = {c.Overwrite};
        EXPECT_EQ(Import(true), c.Result);
        // Checked after each of the three endings: restoring the hidden series must not depend on
        // the copy running to its end.
        TAll series(DB->FAVActSeries);
        for (series.View().First(); !series.View().Eof(); series.View().Next())
            EXPECT_GT(series["MID"].toInt(), 0) << series["SeriesName"].toString().toStdString();
        EXPECT_FALSE(TAll(Module.DAFFAVActSeries, "Caption='Hidden'").Count() > 0);
        // After a cancel in the progress window nothing is said about the actuators, since the
        // copy may stop before the first one. In the two other cases "S" was read before the
        // question came up, so its user actuator is there, while the one with flag "F" was left
        // out.
        if (c.CancelAt == 0) {
            EXPECT_EQ(TAll(Module.DAFFAVActuator).Count(), 1);
            EXPECT_EQ(TAll(Module.DAFFAVActuator)["Model"].toString(), "User");
        }
        if (c.Overwrite == mrCancel)
            EXPECT_TRUE(Logged("Der Vorgang wurde durch den Benutzer abgebrochen"));
    }
}

// The rows are calculated as torque = m * (p - p0) at two pressures. For A with m = 5 and p0 = 1,
// ATR is 20 at pressure 5 and 45 at pressure 10.
TEST_F(AVAExchange, AnActuatorWithoutTorqueRowsGetsTwoRowsFromItsLines) {
    Maker(*DB, 1, "M");
    Series(*DB, 1, 1, "S");
    // Equal pressures give 5 and 10; a missing m or p0 leaves that torque null.
    Actuator(
        *DB, 10, 1, "A", "U",
        {{"Apmin", 4.0}, {"Apmax", 4.0}, {"p0ATR", 1.0}, {"mATE", QVariant()}, {"mATS2", 2.0}});
    // The limits stand the wrong way round here. The rows still come out with the lower pressure
    // first, 3 and then 6.
    Actuator(*DB, 11, 1, "B", "U", {{"Apmin", 6.0}, {"Apmax", 3.0}});
    ASSERT_TRUE(Import());
    const struct {
        const char* Model;
        double p1, p2;
    } cases[] = {{"A", 5, 10}, {"B", 3, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Model);
        const int aid =
            TAll(Module.DAFFAVActuator, QStringLiteral("Model='%1'").arg(c.Model))["AID"].toInt();
        // Sorting by ATID gives the rows in the order in which they were written, which the loop
        // over p1 and p2 relies on.
        TAll rows(Module.DAFFAVActTorques, QStringLiteral("AID=%1").arg(aid), "ATID");
        ASSERT_EQ(rows.Count(), 2);
        for (const double p : {c.p1, c.p2}) {
            EXPECT_DOUBLE_EQ(rows["AirPressure"].toDouble(), p);
            EXPECT_DOUBLE_EQ(rows["ATS"].toDouble(), 10 * p);
            // One side must be a std::string: comparing two character pointers would compare
            // addresses, not the text.
            if (c.Model == std::string("A")) {
                EXPECT_DOUBLE_EQ(rows["ATR"].toDouble(), 5 * (p - 1));
                EXPECT_TRUE(rows["ATE"].isNull());
                // m without p0.
                EXPECT_TRUE(rows["ATS2"].isNull());
            }
            rows.View().Next();
        }
    }
}

// ---- Exchange data to the database ----

TEST_F(AVAExchange, TheAirTorqueLinesAreFittedThroughTheTorqueRows) {
    const int s = ExchangeSeries("S");
    const int one = ExchangeActuator(s, "One");
    // A single row gives a line through the origin: 40 / 4 = 10, 20 / 4 = 5 and 30 / 4 = 7.5, with
    // p0 = 0 for each.
    ExchangeTorque(one, 4.0, 40.0, 20.0, 30.0);
    const int zero = ExchangeActuator(s, "Zero");
    // At pressure 0 the quotient of torque and pressure does not exist, so the single row yields
    // no line and the actuator is not taken over.
    ExchangeTorque(zero, 0.0, 40.0, 20.0, 30.0);
    const int three = ExchangeActuator(s, "Three");
    // ATS and ATR rise by 10 and 5 per unit of pressure and pass through zero. ATE is 5 * p + 1,
    // which is 5 * (p + 0.2), hence m = 5 and p0 = -0.2.
    ExchangeTorque(three, 2.0, 20.0, 10.0, 11.0);
    ExchangeTorque(three, 4.0, 40.0, 20.0, 21.0);
    ExchangeTorque(three, 6.0, 60.0, 30.0, 31.0);
    // A row with an empty torque adds no point to that line.
    ExchangeTorque(three, 8.0, 80.0, QVariant(), 41.0);
    // Rows far off a straight line.
    const int scatter = ExchangeActuator(s, "Scatter", {{"Modified", QDate(2024, 5, 6)}});
    // The ATS values 20, 80 and 60 do not lie on a line, while ATR and ATE do. That is why exactly
    // one deviation is logged for this actuator. It is a notice, not a refusal: Scatter is still
    // converted.
    ExchangeTorque(scatter, 2.0, 20.0, 10.0, 15.0);
    ExchangeTorque(scatter, 4.0, 80.0, 20.0, 30.0);
    ExchangeTorque(scatter, 6.0, 60.0, 30.0, 45.0);
    // Two rows, but only one with a start torque: no line through one point.
    const int half = ExchangeActuator(s, "Half");
    // Unlike One, this actuator has two rows, so the rule of the line through the origin does not
    // apply. Its ATS has a point at pressure 2 and none at 4, and one missing line is enough to
    // refuse the whole actuator.
    ExchangeTorque(half, 2.0, 20.0, 10.0, 15.0);
    ExchangeTorque(half, 4.0, QVariant(), 20.0, 30.0);
    Convert("S");

    const struct {
        const char* Model;
        double m[3];
        double p0[3];
    } cases[] = {{"One", {10, 5, 7.5}, {0, 0, 0}}, {"Three", {10, 5, 5}, {0, 0, -0.2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Model);
        const char* m[] = {"mATS", "mATR", "mATE"};
        const char* p0[] = {"p0ATS", "p0ATR", "p0ATE"};
        // The three names and the three expected values share one index: ATS, ATR, ATE. The names
        // are printed on failure, as the index alone would not say which line is wrong.
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(Converted(c.Model, m[i]).toDouble(), c.m[i], 1e-9) << m[i];
            EXPECT_NEAR(Converted(c.Model, p0[i]).toDouble(), c.p0[i], 1e-9) << p0[i];
        }
        // A single-acting series keeps no set-2 line.
        EXPECT_TRUE(Converted(c.Model, "mATS2").isNull());
    }
    // The pressure range is taken from the torque rows, so a single row at 4 gives the same lower
    // and upper limit. That is the case of equal pressures which the copy in the other direction
    // widens to 5 and 10.
    EXPECT_DOUBLE_EQ(Converted("One", "Apmin").toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(Converted("One", "Apmax").toDouble(), 4.0);
    EXPECT_TRUE(Logged("One: Only one record for air pressure torques given"));
    const QStringList deviations = Log.filter("Maximum deviation");
    ASSERT_EQ(deviations.size(), 1) << Log.join('\n').toStdString();
    EXPECT_TRUE(deviations[0].startsWith("Scatter: Maximum deviation "))
        << deviations[0].toStdString();
    EXPECT_TRUE(deviations[0].endsWith('%'));
    // Missing dates become today's; given ones stay.
    EXPECT_EQ(Converted("One", "Modified").toDate(), QDate::currentDate());
    EXPECT_EQ(Converted("One", "Created").toDate(), QDate::currentDate());
    EXPECT_EQ(Converted("Scatter", "Modified").toDate(), QDate(2024, 5, 6));
    EXPECT_TRUE(Logged("Der Antrieb Zero wurde nicht uebernommen, da nicht alle "
                       "Luftdrehmomentkurven (ATS, ATR, ATE) erzeugt werden konnten."));
    EXPECT_FALSE(TAll(Actuators().FAVActuator, "Model='Zero'").Count() > 0);
    EXPECT_TRUE(Logged("Der Antrieb Half wurde nicht uebernommen, da nicht alle "
                       "Luftdrehmomentkurven (ATS, ATR, ATE) erzeugt werden konnten."));
    EXPECT_FALSE(TAll(Actuators().FAVActuator, "Model='Half'").Count() > 0);
    const int threeId = Converted("Three", "AID").toInt();
    // Three keeps four rows, including the one whose empty ATR gave that line no point. With one
    // row of One and three of Scatter this makes the eight expected below; the rows of Zero and
    // Half are gone.
    EXPECT_EQ(TAll(Actuators().FAVActTorques, QStringLiteral("AID=%1").arg(threeId)).Count(), 4);
    // Nothing of the failed actuator stays: its torque row neither.
    EXPECT_EQ(TAll(Actuators().FAVActTorques).Count(), 8);
    // Two actuators were refused, and a single one is enough to make this false. The count in the
    // log names the three converted: One, Three and Scatter.
    EXPECT_FALSE(Module.AllValvesOvertaken());
    EXPECT_TRUE(Logged("3 von 5 Antrieben wurden uebernommen"));
}

// Acting 2 stands for double acting here. A has no torques of the second set in any row, so its
// lines of the first set are used again for the second.
TEST_F(AVAExchange, ADoubleActingSeriesWithoutSetTwoTorquesTakesTheLinesOfSetOne) {
    const int s = ExchangeSeries("S", 2);
    const int a = ExchangeActuator(s, "A");
    ExchangeTorque(a, 2.0, 20.0, 10.0, 15.0);
    ExchangeTorque(a, 4.0, 40.0, 20.0, 30.0);
    const int b = ExchangeActuator(s, "B");
    ExchangeTorque(b, 2.0, 20.0, 10.0, 15.0, {{"ATS2", 6.0}});
    ExchangeTorque(b, 4.0, 40.0, 20.0, 30.0, {{"ATS2", 10.0}});
    Convert("S");
    EXPECT_NEAR(Converted("A", "mATS2").toDouble(), 10, 1e-9);
    EXPECT_NEAR(Converted("A", "mATR2").toDouble(), 5, 1e-9);
    EXPECT_NEAR(Converted("A", "mATE2").toDouble(), 7.5, 1e-9);
    EXPECT_NEAR(Converted("A", "p0ATE2").toDouble(), 0, 1e-9);
    // A set-2 line of its own stays.
    EXPECT_NEAR(Converted("B", "mATS2").toDouble(), 2, 1e-9);
    EXPECT_NEAR(Converted("B", "p0ATS2").toDouble(), -1, 1e-9);
    EXPECT_EQ(Converted("A", "Acting").toInt(), 2);
}

// A series takes over a value that its actuators have in common and stays null where they differ.
// A null counts as a difference: fail directions 1 and null give null, not 1, while details 3 and
// 3 give 3.
TEST_F(AVAExchange, CommonValuesDuplicatesAndFlangesOfASeries) {
    Add(Actuators().FAVVFlange, {{"VFID", 4}, {"Name", "F07"}});
    Add(Actuators().FAVVFlange, {{"VFID", 5}, {"Name", "F10"}});
    const struct {
        const char* Series;
        QVariant Fail1, Fail2, Details1, Details2;
        QVariant SerFail, SerDetails;
    } cases[] = {
        {"Same", 1, 1, 1, 2, 1, QVariant()},
        {"OneNull", 1, QVariant(), 3, 3, QVariant(), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Series);
        const int s = ExchangeSeries(c.Series);
        // The quote in the model name would break a filter or search text that is put together
        // without doubling it. The same model occurs in both series, which is no duplicate, as
        // models are compared within one series.
        const int a = ExchangeActuator(
            s, "O'Brien",
            {{"FailDirection", c.Fail1}, {"Details", c.Details1}, {"Flange", " f07 "}});
        ExchangeTorque(a, 4.0, 40.0, 20.0, 30.0);
        const int b = ExchangeActuator(s, QStringLiteral("Other"),
                                       {{"FailDirection", c.Fail2}, {"Details", c.Details2}});
        ExchangeTorque(b, 4.0, 40.0, 20.0, 30.0);
        Convert(c.Series);
        TAll series(Actuators().FAVActSeries);
        ASSERT_TRUE(series.Find("SeriesName", c.Series));
        for (const auto& [field, expected] :
             {std::pair{"SerFailDirection", c.SerFail}, std::pair{"SerATDetails", c.SerDetails}}) {
            // Null is compared apart from the number, because toInt() turns null into 0 and a
            // wrong 0 would otherwise pass for null.
            EXPECT_EQ(series[field].isNull(), expected.isNull()) << field;
            if (!expected.isNull()) EXPECT_EQ(series[field].toInt(), expected.toInt()) << field;
        }
    }
    EXPECT_TRUE(Module.AllValvesOvertaken());

    // A second model of the same name in a series, and flange crosses.
    const int s = ExchangeSeries("Twice");
    // An unknown flange does not stop the conversion. The actuator is written with FlangeID -1 and
    // a warning names the flange.
    const int a = ExchangeActuator(s, "O'Brien", {{"Flange", "nowhere"}});
    ExchangeTorque(a, 4.0, 40.0, 20.0, 30.0);
    // F07 and f10 are found as the ids 4 and 5 whatever their case. X is not in the database, so
    // it only leaves a warning and two crosses remain.
    Add(Module.DAFFAVAFlCross, {{"AID", a}, {"Flange", "F07"}});
    Add(Module.DAFFAVAFlCross, {{"AID", a}, {"Flange", "f10"}});
    Add(Module.DAFFAVAFlCross, {{"AID", a}, {"Flange", "X"}});
    const int b = ExchangeActuator(s, "O'Brien");
    ExchangeTorque(b, 4.0, 40.0, 20.0, 30.0);
    // O'Brien was already converted in the two series before, so their messages are removed to
    // make the lines checked below belong to this conversion.
    Log.clear();
    Convert("Twice");
    // The first actuator of that name wins. The second one is skipped with a message and counts as
    // not taken over, which gives 1 of 2.
    EXPECT_TRUE(Logged("Aenderungen des Antriebs O'Brien werden ignoriert."));
    EXPECT_FALSE(Module.AllValvesOvertaken());
    EXPECT_TRUE(Logged("1 von 2 Antrieben wurden uebernommen"));
    EXPECT_TRUE(Logged("Warnung: \"Flanschklasse nowhere ist nicht in der Datenbank vorhanden\" "
                       "bei Antrieb O'Brien."));
    EXPECT_TRUE(Logged("Warnung: \"Flanschklasse X ist nicht in der Datenbank vorhanden\" bei "
                       "Antrieb O'Brien."));
    // The model name exists in three series by now, so the kept actuator has to be found through
    // the id of its series.
    const int series = TAll(Actuators().FAVActSeries, "SeriesName='Twice'")["SID"].toInt();
    TAll kept(Actuators().FAVActuator, QStringLiteral("SID=%1").arg(series));
    ASSERT_EQ(kept.Count(), 1);
    EXPECT_EQ(kept["FlangeID"].toInt(), -1);
    TAll cross(Actuators().FAVAFlCross, QStringLiteral("AID=%1").arg(kept["AID"].toInt()), "VFID");
    ASSERT_EQ(cross.Count(), 2);
    EXPECT_EQ(cross["VFID"].toInt(), 4);
    // The flange named on the actuator row itself, its name trimmed and in any case.
    EXPECT_EQ(TAll(Actuators().FAVActuator, "FlangeID=4").Count(), 2);
}

TEST_F(AVAExchange, TheOverwriteQuestionsAndTheirAnswersForTheRestOfAJob) {
    // The database already holds both series.
    Maker(Actuators(), 1, "M");
    Series(Actuators(), 1, 1, "S");
    Series(Actuators(), 2, 1, "T");
    Actuator(Actuators(), 1, 1, "Old", "U");
    Actuator(Actuators(), 2, 2, "Old", "U");
    // The actuators in the exchange data carry another name than those in the database. Whether a
    // series was replaced can then be seen from the models alone.
    for (const char* name : {"S", "T"}) {
        const int s = ExchangeSeries(name);
        const int a = ExchangeActuator(s, "New");
        ExchangeTorque(a, 4.0, 40.0, 20.0, 30.0);
    }
    const QString question = "Die Baureihe %1 existiert bereits in der Datenbank. Sollen ihre "
                             "Werte ueberschrieben werden?";
    // A filter of the database's user is kept, switched off.
    Actuators().FAVActuator->SetFilter("Flag='U'");
    // The conversion may change the filters of the target tables for its own searches. Both must
    // have their text back afterwards and be inactive, as they were set here.
    Actuators().FAVActSeries->SetFilter("MID>0");
    // One answer for two conversions: the second series must not ask, because "yes to all" holds
    // for the rest of the job.
    Answers.Answers = {mrYesToAll};
    Convert("S");
    Convert("T");
    EXPECT_EQ(Actuators().FAVActuator->Filter(), "Flag='U'");
    EXPECT_FALSE(Actuators().FAVActuator->Filtered());
    EXPECT_EQ(Actuators().FAVActSeries->Filter(), "MID>0");
    EXPECT_FALSE(Actuators().FAVActSeries->Filtered());
    Actuators().FAVActuator->SetFilter(QString());
    Actuators().FAVActSeries->SetFilter(QString());
    ASSERT_EQ(Answers.Texts.size(), 1) << Answers.Texts.join(u'\n').toStdString();
    EXPECT_EQ(Answers.Texts[0], question.arg("S"));
    EXPECT_TRUE(Logged("Die Baureihe S wird ueberschrieben"));
    EXPECT_TRUE(Logged("Die Baureihe T wird ueberschrieben"));
    // Overwriting replaces the contents of a series, so the old actuators are gone. The series
    // count stays at two, as no second row is added beside the existing one.
    EXPECT_EQ(TAll(Actuators().FAVActuator, "Model='Old'").Count(), 0);
    EXPECT_EQ(TAll(Actuators().FAVActuator, "Model='New'").Count(), 2);
    EXPECT_EQ(TAll(Actuators().FAVActSeries).Count(), 2);

    // A new job asks again; No keeps the series.
    Module.EmptyDAF();
    // S is in the database from the conversion before, so it meets an existing series again.
    // Emptying the exchange data has ended the job and with it the earlier "yes to all".
    const int s = ExchangeSeries("S");
    ExchangeTorque(ExchangeActuator(s, "Newer"), 4.0, 40.0, 20.0, 30.0);
    Answers.Answers = {mrNo};
    Convert("S");
    // Texts goes on collecting through the whole test, so the second question makes it two.
    ASSERT_EQ(Answers.Texts.size(), 2);
    EXPECT_EQ(Answers.Texts[1], question.arg("S"));
    EXPECT_TRUE(Logged("Die Aenderungen der Baureihenparameter S werden ignoriert."));
    EXPECT_EQ(TAll(Actuators().FAVActuator, "Model='Newer'").Count(), 0);
}

TEST_F(AVAExchange, CancelInTheExchangeOverwriteQuestionEndsTheImport) {
    Maker(*DB, 1, "M");
    Series(*DB, 1, 1, "S");
    // Two series of the same maker and name in the source. The second meets the first one, already
    // copied into the exchange data, and this raises a question with a wording of its own,
    // different from the one about the target database.
    Series(*DB, 2, 1, "S");
    Series(*DB, 3, 1, "Later");
    Answers.Answers = {mrCancel};
    EXPECT_FALSE(Import());
    ASSERT_EQ(Answers.Texts.size(), 1);
    EXPECT_EQ(Answers.Texts[0], "Baureihe S ueberschreiben?");
    EXPECT_TRUE(Logged("Der Vorgang wurde durch den Benutzer abgebrochen"));
    // Cancel ends the whole import and does not merely skip the series in question, so the series
    // after it is never read. The closing line is logged all the same.
    EXPECT_FALSE(TAll(Module.DAFFAVActSeries, "Caption='Later'").Count() > 0);
    EXPECT_EQ(Log[Log.size() - 2],
              "------------- Einlesen beendet ------------------------------------------");
}

// Each model is decided by its flag first: "F" beats "U" whatever the dates. Between equal flags
// the later date wins, and on a tie the existing record stays. A model without a counterpart is
// added.
TEST_F(AVAExchange, MergeModeMergesTheTwinSeriesModelByModel) {
    Maker(Actuators(), 1, "M");
    Series(Actuators(), 1, 1, "S", {{"Description", "release"}});
    const QDate old(2025, 1, 1), mid(2025, 2, 1), late(2025, 6, 1);
    // These records get no torque rows and are expected to have a weight of 1. The twins below
    // have a weight of 2 and one torque row, so both fields show which record survived.
    Actuator(Actuators(), 1, 1, "Maker", "F", {{"Modified", old}});
    Actuator(Actuators(), 2, 1, "Newer user", "U", {{"Modified", old}});
    Actuator(Actuators(), 3, 1, "Same date", "U", {{"Modified", mid}});
    Actuator(Actuators(), 4, 1, "Newer maker", "F", {{"Modified", old}});
    Actuator(Actuators(), 5, 1, "User", "U", {{"Modified", late}});
    const int s = ExchangeSeries("S");
    const struct {
        const char* Model;
        const char* Flag;
        QDate Modified;
        bool TwinWins;
    } cases[] = {
        {"Maker", "U", late, false},      // a maker record beats a user record
        {"Newer user", "U", mid, true},   // the later date wins
        {"Same date", "U", mid, false},   // a tie keeps the existing one
        {"Newer maker", "F", late, true}, // among maker records too
        {"User", "F", old, true},         // the maker's record replaces the user's
        {"maker", "U", old, true},        // another case is another model
        {"Added", "U", old, true},
    };
    for (const auto& c : cases) {
        const int a = ExchangeActuator(
            s, c.Model, {{"Flag", c.Flag}, {"Modified", c.Modified}, {"Weight", 2.0}});
        ExchangeTorque(a, 4.0, 40.0, 20.0, 30.0);
    }
    // In merge mode an existing series is no reason to ask. The series row in the database stays,
    // with its description, and only the actuators are compared.
    Module.SetMergeModus(true);
    Convert("S");
    EXPECT_TRUE(Answers.Texts.isEmpty()) << Answers.Texts.join('\n').toStdString();
    TAll series(Actuators().FAVActSeries);
    ASSERT_EQ(series.Count(), 1);
    EXPECT_EQ(series["Description"].toString(), "release");
    TAll all(Actuators().FAVActuator);
    // Five actuators were there, five models are matched and two are new: "maker", which differs
    // from "Maker" in case, and "Added". That makes seven.
    EXPECT_EQ(all.Count(), 7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Model);
        TAll a(Actuators().FAVActuator, QStringLiteral("Model='%1'").arg(c.Model));
        ASSERT_EQ(a.Count(), 1);
        // Actuators from the exchange data must come under the series that was there before, not
        // under one of their own.
        EXPECT_EQ(a["SID"].toInt(), 1);
        EXPECT_DOUBLE_EQ(a["Weight"].toDouble(), c.TwinWins ? 2.0 : 1.0);
        // Each actuator keeps its own torque rows.
        EXPECT_EQ(
            TAll(Actuators().FAVActTorques, QStringLiteral("AID=%1").arg(a["AID"].toInt())).Count(),
            c.TwinWins ? 1 : 0);
    }
    // The five winners from the exchange data bring one row each. Losers must not leave theirs
    // behind, which would show here as a higher total.
    EXPECT_EQ(TAll(Actuators().FAVActTorques).Count(), 5);
    Module.SetMergeModus(false);
}

} // namespace
