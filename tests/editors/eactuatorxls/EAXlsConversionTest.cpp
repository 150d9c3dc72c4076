// The conversion of electric-actuator exchange series into the database:
// class texts, the duplicate check, flanges, the supplies and voltages of a
// series, the overwrite question and how long its "to all" answers stand,
// a failing actuator, and the merge into an existing series with the undo
// of a merge that fails.
#include "tests/editors/eactuatorxls/EAXlsFixture.h"

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Exceptions.h"
#include "core/database/dmValveDB.h"

#include <QDate>

using namespace BasicDecl;
using namespace EAXlsFixture;

namespace {

// A value as text, null ones alike whatever their type.
QString Str(const QVariant& V) {
    // The marker keeps a null apart from an empty text; toString alone would give the same result
    // for both.
    return V.isNull() ? QStringLiteral("<null>") : V.toString();
}

class EAXlsConversion : public EAXls {
protected:
    // MAKER is also the name DbSeries gives to manufacturer 1, so a series set up there under the
    // same caption is met by the conversion as an existing one.
    void Convert(const QString& Caption) {
        Module.DAFSeriesToDB(QStringLiteral("MAKER"), Caption, true);
    }
    // A database series of MAKER (manufacturer 1).
    void DbSeries(int Sid, const QString& Name) {
        if (Rows(Db.FAEManufacturer).empty())
            Add(Db.FAEManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "MAKER"}});
        Add(Db.FAESeries, {{"SID", Sid}, {"MID", 1}, {"SeriesName", Name}});
    }
    // An entry in More replaces the default of the same name or adds a field, so a test names just
    // what differs. Model, supply, voltage and temperatures are set because they make up the
    // identity by which a merge pairs two actuators.
    void DbActuator(int Eid, int Sid, TNamed More = {}) {
        TNamed v{{"EID", Eid},       {"SID", Sid},       {"MID", 1},
                 {"Model", "M"},     {"PowerSupply", 1}, {"MaxVolt", 400.0},
                 {"MinOpT50", 20.0}, {"MaxOpT50", 30.0}, {"Flag", "U"}};
        for (auto& [k, x] : More)
            v[k] = x;
        Add(Db.FAEActuator, v);
    }
    TNamed DbSeriesNamed(const QString& Name) {
        for (const TNamed& s : Rows(Db.FAESeries, "SeriesName", Name))
            return s;
        // An empty map makes at() throw in the callers, so a series that was not created fails the
        // test instead of passing for one with null values.
        return {};
    }
};

struct TClassCase {
    const char* Field;
    const char* Text;
    QVariant Value;
    // The log line expected for a text that is not found; an empty one means that no such line may
    // appear.
    QString Line;
};

class EAXlsClassTexts : public EAXlsConversion, public ::testing::WithParamInterface<TClassCase> {};

TEST_P(EAXlsClassTexts, BecomeTheDatabaseValues) {
    const TClassCase& c = GetParam();
    const int s = ExSeries(QStringLiteral("S"), {{c.Field, c.Text}});
    ExActuator(s, QStringLiteral("A"));
    Convert(QStringLiteral("S"));
    const QString field = QLatin1String(c.Field);
    EXPECT_EQ(Str(DbSeriesNamed(QStringLiteral("S")).at(field)), Str(c.Value));
    // Every actuator carries the series' classes.
    ASSERT_EQ(Rows(Db.FAEActuator).size(), 1u);
    EXPECT_EQ(Str(Rows(Db.FAEActuator)[0].at(field)), Str(c.Value));
    // Only the complaints are picked out of the log, and then compared as a whole list, so a
    // surplus complaint fails the case just as a missing one does.
    QStringList found;
    for (const QString& l : Log)
        if (l.endsWith(QStringLiteral("nicht gefunden"))) found << l;
    EXPECT_EQ(found, c.Line.isEmpty() ? QStringList() : QStringList{c.Line});
}

// Case and outer blanks do not matter: " 12K " is found. In a list the known parts survive an
// unknown one: "iia; IIB; X" gives ";IIA;IIB;" and a line about X. If no part is known the value
// is null and not an empty text, while an empty text gives null without a complaint.
INSTANTIATE_TEST_SUITE_P(
    Texts, EAXlsClassTexts,
    ::testing::Values(
        TClassCase{"NEMAProtection", "4x", 6, {}}, TClassCase{"NEMAProtection", " 12K ", 15, {}},
        TClassCase{"NEMAProtection", "99", QVariant(), "NEMA protection \"99\" nicht gefunden"},
        TClassCase{"ExTempClass", "t3", 7, {}},
        TClassCase{"ExTempClass", "T7", QVariant(), "Ex temp. class \"T7\" nicht gefunden"},
        TClassCase{"ExGroupIEC", "iia; IIB; X", ";IIA;IIB;", "Ex group IECex \"X\" nicht gefunden"},
        TClassCase{"ExGroupIEC", "Q", QVariant(), "Ex group IECex \"Q\" nicht gefunden"},
        TClassCase{"ExGroupNEC", "A;B;Q", "AB", "Ex group NEC 500 \"Q\" nicht gefunden"},
        TClassCase{"ExGroupNEC", "", QVariant(), {}}));

// A second actuator of the same series, supply, model and times: taken or
// left out by its maximum voltage.
struct TDuplicateCase {
    // Variants and not doubles, because a voltage that is missing is a case of its own next to
    // zero.
    QVariant First;
    QVariant Second;
    bool Duplicate;
};

class EAXlsDuplicates : public EAXlsConversion,
                        public ::testing::WithParamInterface<TDuplicateCase> {};

TEST_P(EAXlsDuplicates, AreFoundByTheVoltageWithinAThousandth) {
    const TDuplicateCase& c = GetParam();
    const int s = ExSeries(QStringLiteral("S"));
    ExActuator(s, QStringLiteral("M"), {{"MaxVolt", c.First}});
    ExActuator(s, QStringLiteral("M"), {{"MaxVolt", c.Second}});
    // Set to true beforehand, so that the check below shows the conversion clearing it when an
    // actuator is left out, and leaving it as it is otherwise.
    Module.SetAllValvesOvertaken(true);
    Convert(QStringLiteral("S"));
    EXPECT_EQ(Rows(Db.FAEActuator).size(), c.Duplicate ? 1u : 2u);
    EXPECT_EQ(Module.AllValvesOvertaken(), !c.Duplicate);
    // The line names the voltage of the second actuator, the one left out, and writes a missing
    // voltage as 0.
    const QString line =
        QStringLiteral("Aenderungen des Antriebs M; PowerSupply = 1; MaxVoltage = %1; "
                       "MinOpT50 = 20; MaxOpT50 = 30; MinOpT60 = 0; MaxOpT60 = 0; werden "
                       "ignoriert.")
            .arg(c.Second.isNull() ? 0 : c.Second.toDouble());
    EXPECT_EQ(Logged(line), c.Duplicate) << Log.join(u'\n').toStdString();
    EXPECT_TRUE(
        Logged(QStringLiteral("%1 von 2 Antrieben wurden uebernommen").arg(c.Duplicate ? 1 : 2)));
}

// A thousandth of 400 is 0.4: 399.61 is 0.39 away and a duplicate, 399.59 is 0.41 away and not.
// Above, 400.4 still matches and 400.5 does not. Null, zero and -5 are treated as no voltage and
// match one another in the pairs given, but null never matches 400.
INSTANTIATE_TEST_SUITE_P(
    Voltages, EAXlsDuplicates,
    ::testing::Values(TDuplicateCase{399.61, 400.0, true}, TDuplicateCase{399.59, 400.0, false},
                      TDuplicateCase{400.4, 400.0, true}, TDuplicateCase{400.5, 400.0, false},
                      TDuplicateCase{QVariant(), QVariant(), true},
                      TDuplicateCase{0.0, QVariant(), true}, TDuplicateCase{-5.0, 0.0, true},
                      TDuplicateCase{400.0, QVariant(), false},
                      TDuplicateCase{QVariant(), 400.0, false}));

// Models are compared with their case, so M and m are both taken. Two actuators without a model
// name are duplicates of each other, which leaves three of the four.
TEST_F(EAXlsConversion, AModelOfOtherCaseIsNoDuplicate) {
    const int s = ExSeries(QStringLiteral("S"));
    ExActuator(s, QStringLiteral("M"));
    ExActuator(s, QStringLiteral("m"));
    ExActuator(s, QString());
    ExActuator(s, QString());
    Convert(QStringLiteral("S"));
    EXPECT_EQ(Rows(Db.FAEActuator).size(), 3u);
}

TEST_F(EAXlsConversion, TheSuppliesSeenSetTheSeriesVoltages) {
    const int s = ExSeries(QStringLiteral("S"));
    // Each supply gets the widest range its actuators span: for supply 1 the lower of 380 and 220
    // and the higher of 400 and 690. A and B overlap so that neither of them supplies the result
    // by being first or last alone.
    ExActuator(s, QStringLiteral("A"),
               {{"PowerSupply", 1}, {"MinVolt", 380.0}, {"MaxVolt", 400.0}});
    ExActuator(s, QStringLiteral("B"),
               {{"PowerSupply", 1}, {"MinVolt", 220.0}, {"MaxVolt", 690.0}});
    // A missing minimum must stay null in the series. Taken as 0 it would pass for a real lower
    // limit.
    ExActuator(s, QStringLiteral("C"),
               {{"PowerSupply", 3}, {"MinVolt", QVariant()}, {"MaxVolt", 24.0}});
    // A series without actuators is still created, with its three supplies off and its voltages
    // null.
    ExSeries(QStringLiteral("Empty"));
    Convert(QStringLiteral("S"));
    Convert(QStringLiteral("Empty"));
    const TNamed v = DbSeriesNamed(QStringLiteral("S"));
    EXPECT_EQ(v.at(QStringLiteral("Power1")), true);
    EXPECT_EQ(v.at(QStringLiteral("Power2")), false);
    EXPECT_EQ(v.at(QStringLiteral("Power3")), true);
    EXPECT_EQ(v.at(QStringLiteral("MinVolt1")).toDouble(), 220);
    EXPECT_EQ(v.at(QStringLiteral("MaxVolt1")).toDouble(), 690);
    // Supply 2 has no actuator at all, supply 3 has one without a minimum; both end as null.
    EXPECT_TRUE(v.at(QStringLiteral("MinVolt2")).isNull());
    EXPECT_TRUE(v.at(QStringLiteral("MinVolt3")).isNull());
    EXPECT_EQ(v.at(QStringLiteral("MaxVolt3")).toDouble(), 24);
    const TNamed e = DbSeriesNamed(QStringLiteral("Empty"));
    for (const char* n : {"Power1", "Power2", "Power3"})
        EXPECT_EQ(e.at(QLatin1String(n)), false) << n;
    for (const char* n : {"MinVolt1", "MaxVolt1", "MinVolt2", "MaxVolt2", "MinVolt3", "MaxVolt3"})
        EXPECT_TRUE(e.at(QLatin1String(n)).isNull()) << n;
    EXPECT_TRUE(Logged(QStringLiteral("0 von 0 Antrieben wurden uebernommen")));
    EXPECT_TRUE(Logged(QStringLiteral("-> MAKER, Empty")));
    // A new manufacturer with the next number, the series in order.
    ASSERT_EQ(Rows(Db.FAEManufacturer).size(), 1u);
    EXPECT_EQ(Rows(Db.FAEManufacturer)[0].at(QStringLiteral("ManufacturerName")).toString(),
              u"MAKER");
    // The series were converted in this order, so their numbers must follow each other directly.
    EXPECT_EQ(e.at(QStringLiteral("SID")).toInt(), v.at(QStringLiteral("SID")).toInt() + 1);
}

TEST_F(EAXlsConversion, FlangesAreLookedUpByName) {
    const int s = ExSeries(QStringLiteral("S"));
    // The blanks and the small letter do not keep this name from being found as F14, which is
    // flange 2.
    ExActuator(s, QStringLiteral("One"), {{"FlangeID", " f14 "}});
    const int two = ExActuator(s, QStringLiteral("Two"), {{"MaxVolt", 500.0}});
    // The unknown F99 comes first on purpose: it costs a warning, but the flanges after it must
    // still be taken over.
    Add(Module.DAFFAEFlCross, {{"EID", two}, {"Flange", "F99"}});
    Add(Module.DAFFAEFlCross, {{"EID", two}, {"Flange", "F10"}});
    Add(Module.DAFFAEFlCross, {{"EID", two}, {"Flange", "f14"}});
    ExActuator(s, QStringLiteral("Three"), {{"MaxVolt", 600.0}, {"FlangeID", "F77"}});
    Convert(QStringLiteral("S"));
    const std::vector<TNamed> a = Rows(Db.FAEActuator);
    ASSERT_EQ(a.size(), 3u);
    // A single flange is stored in the actuator itself. The actuator with several gets -1 there
    // and its flanges as records of the cross table, while an unknown name gives null, so that the
    // two cases can be told apart.
    EXPECT_EQ(a[0].at(QStringLiteral("FlangeID")).toInt(), 2);
    EXPECT_EQ(a[1].at(QStringLiteral("FlangeID")).toInt(), -1);
    EXPECT_TRUE(a[2].at(QStringLiteral("FlangeID")).isNull());
    QStringList cross;
    for (const TNamed& r : Rows(Db.FAEFlCross))
        cross << QStringLiteral("%1:%2")
                     .arg(r.at(QStringLiteral("EID")).toInt())
                     .arg(r.at(QStringLiteral("VFID")).toInt());
    // Read from the database, because the conversion gives the actuator its number there; the
    // number in the exchange tables need not be the same.
    const int eid = a[1].at(QStringLiteral("EID")).toInt();
    EXPECT_EQ(cross,
              (QStringList{QStringLiteral("%1:1").arg(eid), QStringLiteral("%1:2").arg(eid)}));
    EXPECT_TRUE(Logged(QStringLiteral(
        "Warnung: \"Flanschklasse F99 ist nicht in der Datenbank vorhanden\" bei Antrieb Two.")));
    EXPECT_TRUE(Logged(QStringLiteral(
        "Warnung: \"Flanschklasse F77 ist nicht in der Datenbank vorhanden\" bei Antrieb Three.")));
    // Dates the exchange leaves empty are today's.
    EXPECT_EQ(a[0].at(QStringLiteral("Created")).toDate(), QDate::currentDate());
}

TEST_F(EAXlsConversion, YesToAllStandsForOneTransferOnly) {
    DbSeries(1, QStringLiteral("S1"));
    DbSeries(2, QStringLiteral("S2"));
    DbActuator(1, 1);
    ExActuator(ExSeries(QStringLiteral("S1")), QStringLiteral("New"));
    ExSeries(QStringLiteral("S2"));
    // The No is held ready for a second question. If S2 asked as well, it would be used up there
    // and S2 would not be overwritten.
    Boxes.Answers = {mrYesToAll, mrNo};
    Convert(QStringLiteral("S1"));
    Convert(QStringLiteral("S2"));
    ASSERT_EQ(Boxes.Texts.size(), 1);
    EXPECT_EQ(Boxes.Texts[0], u"Die Baureihe S1 existiert bereits in der Datenbank. Sollen ihre "
                              u"Werte ueberschrieben werden?");
    EXPECT_TRUE(Logged(QStringLiteral("Die Baureihe S1 wird ueberschrieben")));
    EXPECT_TRUE(Logged(QStringLiteral("Die Baureihe S2 wird ueberschrieben")));
    // The old actuator made way for the new one, in the series' own number.
    ASSERT_EQ(Rows(Db.FAEActuator).size(), 1u);
    EXPECT_EQ(Rows(Db.FAEActuator)[0].at(QStringLiteral("Model")).toString(), u"New");
    EXPECT_EQ(Rows(Db.FAEActuator)[0].at(QStringLiteral("SID")).toInt(), 1);
    // Overwriting reuses the records of the two series; a third record would mean that one had
    // been added beside the old one.
    EXPECT_EQ(Rows(Db.FAESeries).size(), 2u);

    // The next transfer asks again; No leaves the series alone.
    Module.EmptyDAF();
    // Emptying the exchange tables has ended the transfer, so the earlier answer no longer holds
    // and the No still waiting is used now.
    ExSeries(QStringLiteral("S1"));
    Convert(QStringLiteral("S1"));
    EXPECT_EQ(Boxes.Texts.size(), 2);
    EXPECT_TRUE(
        Logged(QStringLiteral("Die Aenderungen der Baureihenparameter S1 werden ignoriert.")));
    // This S1 comes without actuators, so overwriting would have removed the one stored before.
    // That it is still there shows the No was followed.
    EXPECT_EQ(Rows(Db.FAEActuator).size(), 1u);
}

// The second Convert of the same series must not ask, and the Yes must still be waiting when the
// files have been loaded.
TEST_F(EAXlsConversion, NoToAllStandsUntilExchangeFilesAreLoaded) {
    DbSeries(1, QStringLiteral("S1"));
    ExSeries(QStringLiteral("S1"));
    Boxes.Answers = {mrNoToAll, mrYes};
    Convert(QStringLiteral("S1"));
    Convert(QStringLiteral("S1"));
    EXPECT_EQ(Boxes.Texts.size(), 1);
    const QString folder = Dir.path() + u'/';
    // Saving alone changes nothing in the tables; it just provides files for LoadDAF, which is the
    // step that makes the answer lapse.
    Module.SaveDAF(folder);
    Module.LoadDAF(folder);
    Convert(QStringLiteral("S1"));
    EXPECT_EQ(Boxes.Texts.size(), 2);
    EXPECT_TRUE(Logged(QStringLiteral("Die Baureihe S1 wird ueberschrieben")));
}

// A failing actuator: the warning, and the question whether to stop.
struct TFailCase {
    const char* Name;
    TModalResult Answer;
    bool Canceled;
    // Actuators in the database afterwards. Stopping at Bad keeps Good, which was stored before
    // it; going on adds Later, so 1 and 2.
    std::size_t Taken;
};

class EAXlsFailingActuator : public EAXlsConversion,
                             public ::testing::WithParamInterface<TFailCase> {};

TEST_P(EAXlsFailingActuator, AsksWhetherToStop) {
    const TFailCase& c = GetParam();
    const int s = ExSeries(QStringLiteral("S"));
    ExActuator(s, QStringLiteral("Good"));
    ExActuator(s, QStringLiteral("Bad"), {{"MaxVolt", 500.0}});
    ExActuator(s, QStringLiteral("Later"), {{"MaxVolt", 600.0}});
    // Refuses one actuator by its model and lets the ones before and after it through.
    Db.FAEActuator->BeforePost = [](TDataSet& D) {
        if (D.FieldByName(QStringLiteral("Model"))->AsString() == u"Bad")
            throw EDatabaseError(QStringLiteral("refused"));
    };
    Boxes.Answers = {c.Answer};
    // The refusal must not leave the conversion as an exception. Whether the user stopped is read
    // from Canceled instead.
    EXPECT_NO_THROW(Convert(QStringLiteral("S")));
    EXPECT_EQ(Module.Canceled(), c.Canceled);
    EXPECT_EQ(Rows(Db.FAEActuator).size(), c.Taken);
    const QString warning = QStringLiteral("Warnung: \"refused\" bei Antrieb Bad.");
    EXPECT_TRUE(Logged(warning));
    ASSERT_EQ(Boxes.Texts.size(), 1)
        << Boxes.Texts.join(u'|').toStdString() << Log.join(u'\n').toStdString();
    EXPECT_EQ(Boxes.Texts[0],
              warning +
                  QStringLiteral("\nSoll die Konvertierung der Baureihe abgebrochen werden?"));
}

INSTANTIATE_TEST_SUITE_P(Answers, EAXlsFailingActuator,
                         ::testing::Values(TFailCase{"Stop", mrYes, true, 1},
                                           TFailCase{"GoOn", mrNo, false, 2}),
                         [](const ::testing::TestParamInfo<TFailCase>& I) {
                             // The name becomes part of the test's name, where googletest accepts
                             // letters and digits, so the cases are named without blanks.
                             return std::string(I.param.Name);
                         });

// The merge of a series read again into the one the database has: which of
// two actuators of one identity stays.
struct TMergeCase {
    // The old record is the one in the database, the new one comes from the exchange tables. Both
    // have the same identity and differ in flag, date and torque.
    const char* Name;
    const char* OldFlag;
    QVariant OldModified;
    const char* NewFlag;
    QVariant NewModified;
    bool KeepsOld;
};

class EAXlsMerge : public EAXlsConversion, public ::testing::WithParamInterface<TMergeCase> {};

TEST_P(EAXlsMerge, KeepsTheNewerOrTheMakersRecord) {
    const TMergeCase& c = GetParam();
    DbSeries(1, QStringLiteral("S"));
    // The torque marks the record: 1 for the old and 2 for the new. The models are alike, so they
    // could not show which of the two stayed.
    DbActuator(1, 1, {{"Flag", c.OldFlag}, {"Modified", c.OldModified}, {"MaxTorque", 1.0}});
    DbActuator(2, 1, {{"Model", "OnlyOld"}});
    // Belongs to the old M, to show that its flanges leave the database when the new record
    // replaces it and stay when it does not.
    Add(Db.FAEFlCross, {{"ID", 1}, {"EID", 1}, {"VFID", 1}});
    // The duty is given in the exchange series alone. A merge takes over actuators but keeps the
    // values of the existing series, so it must still be null afterwards.
    const int s = ExSeries(QStringLiteral("S"), {{"Duty", 7}});
    ExActuator(s, QStringLiteral("M"),
               {{"Flag", c.NewFlag}, {"Modified", c.NewModified}, {"MaxTorque", 2.0}});
    ExActuator(s, QStringLiteral("OnlyNew"));
    Module.SetMergeModus(true);
    Convert(QStringLiteral("S"));

    // One series of the name, with its own values.
    ASSERT_EQ(Rows(Db.FAESeries).size(), 1u);
    EXPECT_EQ(Rows(Db.FAESeries)[0].at(QStringLiteral("SID")).toInt(), 1);
    EXPECT_TRUE(Rows(Db.FAESeries)[0].at(QStringLiteral("Duty")).isNull());
    QStringList models;
    double torque = 0;
    for (const TNamed& a : Rows(Db.FAEActuator)) {
        EXPECT_EQ(a.at(QStringLiteral("SID")).toInt(), 1);
        models << a.at(QStringLiteral("Model")).toString();
        if (a.at(QStringLiteral("Model")).toString() == u"M")
            torque = a.at(QStringLiteral("MaxTorque")).toDouble();
    }
    // The order of the records depends on which ones were deleted or moved, so the names are
    // sorted before they are compared.
    models.sort();
    EXPECT_EQ(models, (QStringList{"M", "OnlyNew", "OnlyOld"}));
    EXPECT_EQ(torque, c.KeepsOld ? 1.0 : 2.0);
    // The flanges of a deleted actuator go with it.
    EXPECT_EQ(Rows(Db.FAEFlCross).size(), c.KeepsOld ? 1u : 0u);
}

// The flag decides before the date: F replaces U even when it is five years older, and U never
// replaces F in these cases. With equal flags the later date wins, a tie keeps the old record, and
// an old record without a date gives way to a dated one.
INSTANTIATE_TEST_SUITE_P(
    Records, EAXlsMerge,
    ::testing::Values(
        TMergeCase{"SameDay", "U", QDate(2024, 5, 1), "U", QDate(2024, 5, 1), true},
        TMergeCase{"NewerNew", "U", QDate(2024, 5, 1), "U", QDate(2024, 6, 1), false},
        TMergeCase{"OlderNew", "U", QDate(2024, 6, 1), "U", QDate(2024, 5, 1), true},
        TMergeCase{"OldWithoutDate", "U", QVariant(), "U", QDate(2020, 1, 1), false},
        TMergeCase{"MakerReplacesUser", "U", QDate(2025, 1, 1), "F", QDate(2020, 1, 1), false},
        TMergeCase{"UserYieldsToMaker", "F", QDate(2020, 1, 1), "U", QDate(2025, 1, 1), true},
        TMergeCase{"NewerMaker", "F", QDate(2020, 1, 1), "F", QDate(2025, 1, 1), false}),
    [](const ::testing::TestParamInfo<TMergeCase>& I) { return std::string(I.param.Name); });

TEST_F(EAXlsConversion, AMergeThatFailsLeavesTheDatabaseAsItWas) {
    DbSeries(1, QStringLiteral("S"));
    DbActuator(1, 1, {{"Model", "Old"}});
    // Merging the change logs makes the records set up so far the base data, so that the undo of
    // the failing merge cannot take them back as well.
    for (TClientDataSet* t : Tables())
        t->MergeChangeLog();
    const QStringList before = Snapshot();
    const int s = ExSeries(QStringLiteral("S"));
    ExActuator(s, QStringLiteral("First"));
    ExActuator(s, QStringLiteral("Second"), {{"MaxVolt", 500.0}});
    // Moving the second actuator into the existing series fails.
    Db.FAEActuator->BeforePost = [](TDataSet& D) {
        // The merge first inserts the actuators under a series of their own and then moves them.
        // Testing for an edit with series number 1 lets that insert pass and fails the move, when
        // there is already something to undo.
        if (D.State() == dsEdit && D.FieldByName(QStringLiteral("SID"))->AsInteger() == 1 &&
            D.FieldByName(QStringLiteral("Model"))->AsString() == u"Second")
            throw EDatabaseError(QStringLiteral("refused"));
    };
    Module.SetMergeModus(true);
    // The database error is not passed on as it is: the caller gets an EConversion, and the
    // original reason goes to the log.
    EXPECT_THROW(Convert(QStringLiteral("S")), EConversion);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(Logged(QStringLiteral("Das Anlegen der Baureihe S ist fehlgeschlagen: refused")));
    // The progress window has to be closed on the way out through the exception too, or it would
    // stay open over the program.
    EXPECT_TRUE(Progress.Closed);
}

// Unlike a failing actuator, which costs a warning and a question, a failing series ends the
// conversion, as its actuators would have nothing to belong to.
TEST_F(EAXlsConversion, ASeriesThatCannotBeCreatedRaisesAndLeavesNothing) {
    const QStringList before = Snapshot();
    ExActuator(ExSeries(QStringLiteral("S")), QStringLiteral("A"));
    Db.FAESeries->BeforePost = [](TDataSet&) { throw EDatabaseError(QStringLiteral("full")); };
    EXPECT_THROW(Convert(QStringLiteral("S")), EConversion);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(Logged(QStringLiteral("Das Anlegen der Baureihe S ist fehlgeschlagen: full")));
}

} // namespace
