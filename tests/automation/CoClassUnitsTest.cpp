/*
 * Calls the units and the significant-digit automation objects over D-Bus as a client would and
 * compares the answers with the quantity table, the program's options and the scheme files on
 * disk. The server runs in the test's own process, so a test can also reach an object or the
 * options directly, past the bus. The fixture makes both objects anew for each test, points the
 * public scheme path at a temporary folder and records message boxes instead of showing them.
 * Calls return the raw reply; Out turns it into a value and fails the test on an error, so tests
 * that expect an error look at the reply itself.
 */
#include "automation/CoClassUnits.h"
#include "automation/CoClassSignis.h"
#include "automation/ComServerState.h"
#include "base/forms/YRKComCtrls.h"
#include "base/units/CalcUnit.h"
#include "core/controls/ExtCalcControlsSchemes.h"
#include "core/windows/UMainOptions.h"
#include "tests/automation/AutomationBus.h"

#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CoClassUnitsTest {

using namespace AutomationBus;

namespace {

// Rejected scheme names must carry this error name, so a call that fails with another kind of
// D-Bus error does not pass as a refusal.
const QString cFailed = QString::fromLatin1(ComServ::cErrorFailed);

// A units and a significant-digit object made by a client, and a public
// scheme folder of their own inside an outer folder.
class UnitObjects : public ServerFixture {
protected:
    // The base set-up comes first because Create needs its client connection. The folder, the path
    // and the box hook follow, and the two objects are made last, so that they start with all of
    // it in place.
    void SetUp() override {
        ServerFixture::SetUp();
        ASSERT_TRUE(fOuter.isValid());
        // The schemes lie one level down so that a name such as ../x still ends inside the
        // temporary folder, where Listing can see it.
        ASSERT_TRUE(QDir(fOuter.path()).mkdir(QStringLiteral("schemes")));
        // Read before the next line replaces it: the options belong to the process, and TearDown
        // needs the old value.
        fOldPath = UMainOptions::MainOptions()->PublicTemplatePath();
        UMainOptions::MainOptions()->SetPublicTemplatePath(SchemeDir() + u'/');
        // Without the hook a box would wait for a user. Its text is recorded and answered with
        // yes, so the size of fBoxes tells how often the server asked.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fBoxes << Content.Text;
            return TModalResult(mrYes);
        });
        fUnits = PathOf(Create(QStringLiteral("COMFluvon11.Units")));
        fSignis = PathOf(Create(QStringLiteral("COMFluvon11.Signis")));
        // PathOf gives an empty path when the creation failed; stopping here keeps the tests from
        // calling an object that does not exist.
        ASSERT_FALSE(fUnits.isEmpty());
        ASSERT_FALSE(fSignis.isEmpty());
    }
    void TearDown() override {
        // The flag is the whole server's.
        ComServerState::SetMuteExceptions(true);
        // The hook holds a pointer to this fixture and must be gone before the fixture is.
        YRKComCtrls::SetMessageDlgHook({});
        UMainOptions::MainOptions()->SetPublicTemplatePath(fOldPath);
        ServerFixture::TearDown();
    }

    // An error reply or one without arguments gives an empty string, since first() must not be
    // called on an empty list.
    static QString PathOf(const QDBusMessage& Reply) {
        if (Reply.type() != QDBusMessage::ReplyMessage || Reply.arguments().isEmpty())
            return QString();
        return Reply.arguments().first().value<QDBusObjectPath>().path();
    }
    QString SchemeDir() const { return fOuter.filePath(QStringLiteral("schemes")); }
    // File names of the scheme folder, then the names one level up, the folder itself included.
    // With no scheme saved and x.unt beside the folder this is "schemes", "x.unt". Only names are
    // compared, not contents.
    QStringList Listing() const {
        return QDir(SchemeDir()).entryList(QDir::Files) +
               QDir(fOuter.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    // Returns the reply unchecked, errors included; wrap it in Out where the call has to succeed.
    QDBusMessage Units(const QString& Member, const QVariantList& Args = {}) {
        return Call(*fClient, fUnits, QStringLiteral("org.fluvon.COMFluvon11.IUnits"), Member,
                    Args);
    }
    QDBusMessage Signis(const QString& Member, const QVariantList& Args = {}) {
        return Call(*fClient, fSignis, QStringLiteral("org.fluvon.COMFluvon11.ISignis"), Member,
                    Args);
    }
    // Uses EXPECT because ASSERT cannot leave a function that returns a value, so the test goes on
    // after an error. A reply without arguments gives an invalid QVariant, which reads as 0, false
    // or an empty string. Wrapping a setter in Out serves only for the success check.
    static QVariant Out(const QDBusMessage& Reply) {
        EXPECT_EQ(Reply.type(), QDBusMessage::ReplyMessage) << Reply.errorMessage().toStdString();
        return Reply.arguments().value(0);
    }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir fOuter;
    QString fOldPath;
    QStringList fBoxes;
    QString fUnits;
    QString fSignis;
};

// Positions on the bus count from 1, those of the table from 0: QuantityNames(1) is TQuantity(0),
// and unit 2 of a quantity is index 1. Position 0 and positions past the end still get a normal
// reply, since Out would fail on an error.
TEST_F(UnitObjects, QuantitiesAndUnitsFollowTheTableAndOutsidePositionsAnswerNeutrally) {
    const int count = TQuantityArray::GetQuantityCount();
    // With 83 quantities, 84 is the first position outside the table. When the table grows, this
    // number and the 84s in the tests have to change together.
    EXPECT_EQ(Out(Units(QStringLiteral("QuantityCount"))).toInt(), 83);
    EXPECT_EQ(Out(Signis(QStringLiteral("QuantityCount"))).toInt(), count);
    EXPECT_EQ(Out(Units(QStringLiteral("QuantityNames"), {1})).toString(),
              TQuantityArray::GetQuantityName(TQuantity(0)));
    EXPECT_EQ(Out(Units(QStringLiteral("QuantityNames"), {0})).toString(), QString());
    EXPECT_EQ(Out(Signis(QStringLiteral("QuantityNames"), {84})).toString(), QString());

    const int pressure = int(qPressureBar) + 1;
    const int units = TQuantityArray::GetCount(qPressureBar);
    // Unit 2 is read below, in the table too, at index 1; with fewer units that would reach past
    // its end.
    ASSERT_GE(units, 2);
    EXPECT_EQ(Out(Units(QStringLiteral("UnitCount"), {pressure})).toInt(), units);
    EXPECT_EQ(Out(Units(QStringLiteral("UnitNames"), {pressure, 2})).toString(),
              TQuantityArray::GetUnitName(qPressureBar, 1));
    // The table's value is converted to double first, the floating-point type D-Bus carries, so
    // both sides have been rounded alike.
    EXPECT_DOUBLE_EQ(Out(Units(QStringLiteral("ConvertFactor"), {pressure, 2})).toDouble(),
                     double(TQuantityArray::GetFactor(qPressureBar, 1)));
    EXPECT_DOUBLE_EQ(Out(Units(QStringLiteral("ConvertTerm"), {pressure, 2})).toDouble(),
                     double(TQuantityArray::GetTerm(qPressureBar, 1)));

    EXPECT_EQ(Out(Units(QStringLiteral("UnitCount"), {84})).toInt(), 0);
    EXPECT_EQ(Out(Units(QStringLiteral("UnitNames"), {84, 1})).toString(), QString());
    EXPECT_EQ(Out(Units(QStringLiteral("UnitNames"), {pressure, units + 1})).toString(), QString());
    // Factor 1 and term 0 are the neutral pair: multiplying by one and adding the other leaves a
    // value as it was.
    EXPECT_EQ(Out(Units(QStringLiteral("ConvertFactor"), {0, 1})).toDouble(), 1.0);
    EXPECT_EQ(Out(Units(QStringLiteral("ConvertTerm"), {0, 1})).toDouble(), 0.0);
    EXPECT_EQ(Out(Units(QStringLiteral("ConvertFactor"), {pressure, 0})).toDouble(), 1.0);
}

// Writes to one object and then reads both: a valid position changes the value, an invalid one is
// ignored without an error, and the other object keeps its own set.
TEST_F(UnitObjects, DefaultUnitAndSigniChangeOnlyTheirOwnSetWithinValidPositions) {
    const int pressure = int(qPressureBar) + 1;
    EXPECT_EQ(Out(Units(QStringLiteral("DefaultUnit"), {pressure})).toInt(), 1);
    Out(Units(QStringLiteral("SetDefaultUnit"), {pressure, 2}));
    EXPECT_EQ(Out(Units(QStringLiteral("DefaultUnit"), {pressure})).toInt(), 2);
    // Unit 0, a unit past the quantity's and a quantity outside the table change nothing.
    Out(Units(QStringLiteral("SetDefaultUnit"), {pressure, 0}));
    Out(Units(QStringLiteral("SetDefaultUnit"), {pressure, 99}));
    Out(Units(QStringLiteral("SetDefaultUnit"), {84, 1}));
    EXPECT_EQ(Out(Units(QStringLiteral("DefaultUnit"), {pressure})).toInt(), 2);
    // Valid units start at 1, so 0 cannot be mistaken for a unit.
    EXPECT_EQ(Out(Units(QStringLiteral("DefaultUnit"), {0})).toInt(), 0);

    EXPECT_EQ(Out(Signis(QStringLiteral("Signi"), {1})).toInt(), 5);
    // Zero is a digit count that can be stored, unlike unit 0 above, which is ignored.
    Out(Signis(QStringLiteral("SetSigni"), {1, 0}));
    EXPECT_EQ(Out(Signis(QStringLiteral("Signi"), {1})).toInt(), 0);
    Out(Signis(QStringLiteral("SetSigni"), {84, 7}));
    EXPECT_EQ(Out(Signis(QStringLiteral("Signi"), {84})).toInt(), 0);
    // The two objects hold sets of their own.
    auto* signis = static_cast<TSignis*>(fServer->ObjectOf(fSignis));
    // BasicUnit counts from 0, so 0 is the first unit. The units object was set to position 2; a
    // shared set would give 1 here.
    EXPECT_EQ(signis->UnitProp().BasicUnit(qPressureBar), 0);
}

// The unit tells which step took effect: 2 is saved first, 3 is saved over it, 1 is set before
// loading. Loading must bring back 3; a 2 would mean the second save was dropped, a 1 that the
// load did nothing.
TEST_F(UnitObjects, UnitSchemesAreSavedOverwrittenLoadedListedAndDeleted) {
    const int pressure = int(qPressureBar) + 1;
    Out(Units(QStringLiteral("SetDefaultUnit"), {pressure, 2}));
    EXPECT_TRUE(Out(Units(QStringLiteral("SaveScheme"), {QStringLiteral("Mine"), false})).toBool());
    Out(Units(QStringLiteral("SetDefaultUnit"), {pressure, 3}));
    // The units object overwrites without asking.
    EXPECT_TRUE(Out(Units(QStringLiteral("SaveScheme"), {QStringLiteral("Mine"), false})).toBool());
    EXPECT_TRUE(fBoxes.isEmpty());
    Out(Units(QStringLiteral("SetDefaultUnit"), {pressure, 1}));
    EXPECT_TRUE(Out(Units(QStringLiteral("LoadScheme"), {QStringLiteral("Mine"), false})).toBool());
    EXPECT_EQ(Out(Units(QStringLiteral("DefaultUnit"), {pressure})).toInt(), 3);
    // A missing scheme is answered with false, not with an error.
    EXPECT_FALSE(
        Out(Units(QStringLiteral("LoadScheme"), {QStringLiteral("Missing"), false})).toBool());

    const int count = Out(Units(QStringLiteral("GetSchemeCount"), {int(tsPublicOnly)})).toInt();
    // The temporary folder started empty, so the two saves under one name must have left a single
    // scheme.
    ASSERT_EQ(count, 1);
    EXPECT_TRUE(Out(Units(QStringLiteral("GetSchemeName"), {1, int(prmNone), int(tsPublicOnly)}))
                    .toString()
                    .contains(QStringLiteral("Mine")));
    EXPECT_EQ(Out(Units(QStringLiteral("GetSchemeName"), {2, int(prmNone), int(tsPublicOnly)}))
                  .toString(),
              QString());
    // A value outside the known scheme sets is an error, unlike a position past the last scheme,
    // which gives an empty name.
    EXPECT_EQ(Units(QStringLiteral("GetSchemeCount"), {7}).type(), QDBusMessage::ErrorMessage);

    EXPECT_TRUE(
        Out(Units(QStringLiteral("DeleteScheme"), {QStringLiteral("Mine"), false})).toBool());
    EXPECT_FALSE(QFile::exists(QDir(SchemeDir()).filePath(QStringLiteral("Mine.unt"))));
}

// A folder in the file's place makes the write fail whatever rights the user has, which a
// write-protected file would not do for root. The box mode is compared after each call because a
// save that fails must leave it as one that succeeds would.
TEST_F(UnitObjects, AFailedWriteAnswersFalseAndLeavesTheBoxModeAsItWas) {
    // A folder under the scheme's file name cannot be written.
    ASSERT_TRUE(QDir(SchemeDir()).mkdir(QStringLiteral("Blocked.unt")));
    ASSERT_TRUE(QDir(SchemeDir()).mkdir(QStringLiteral("Blocked.sgn")));
    const YRKComCtrls::TMessageDlgMode mode = YRKComCtrls::MessageDlgMode();
    EXPECT_FALSE(
        Out(Units(QStringLiteral("SaveScheme"), {QStringLiteral("Blocked"), false})).toBool());
    EXPECT_EQ(YRKComCtrls::MessageDlgMode(), mode);
    // The digit object does not overwrite what exists while muted.
    EXPECT_FALSE(
        Out(Signis(QStringLiteral("SaveScheme"), {QStringLiteral("Blocked"), false})).toBool());
    EXPECT_EQ(YRKComCtrls::MessageDlgMode(), mode);
}

// With the extension added, ../x and the absolute path both lead to x.unt in the outer folder,
// which a load would read and a delete would remove. The backslash is refused too, though it is an
// ordinary character in a Linux file name.
TEST_F(UnitObjects, SchemeNamesWithAPathFailNamingThemAndTouchNoFile) {
    // A file beside the scheme folder that a path name would reach.
    QFile outside(fOuter.filePath(QStringLiteral("x.unt")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("1 ");
    outside.close();
    // Taken once x.unt exists, so that its removal would show as well as a new file.
    const QStringList before = Listing();
    for (const QString& name : {QStringLiteral("../x"), QStringLiteral("a/b"),
                                QStringLiteral("a\\b"), fOuter.filePath(QStringLiteral("x"))}) {
        for (const QString& member : {QStringLiteral("SaveScheme"), QStringLiteral("LoadScheme"),
                                      QStringLiteral("DeleteScheme")}) {
            for (bool isPrivate : {false, true}) {
                const QDBusMessage units = Units(member, {name, isPrivate});
                ASSERT_EQ(units.type(), QDBusMessage::ErrorMessage) << member.toStdString();
                EXPECT_EQ(units.errorName(), cFailed);
                EXPECT_TRUE(units.errorMessage().contains(name)) << name.toStdString();
                EXPECT_EQ(Signis(member, {name, isPrivate}).type(), QDBusMessage::ErrorMessage);
            }
        }
    }
    EXPECT_EQ(Listing(), before);
    // The first quantity still has its starting unit, so no load has changed the set.
    EXPECT_EQ(Out(Units(QStringLiteral("DefaultUnit"), {1})).toInt(), 1);
}

// The part before ":private" is checked by itself: "Mein:private" is accepted, "..:private" and
// "a/b:private" are not. 250 characters pass, 251 fail.
TEST_F(UnitObjects, ADefaultSchemeIsANameOfTheSchemeFoldersOfFileNameLength) {
    TMainOptions* options = UMainOptions::MainOptions();
    const QString unit = options->UnitScheme(), signi = options->SigniScheme();
    const QStringList bad{QStringLiteral("../../x"),
                          QStringLiteral("a/b:private"),
                          QStringLiteral("a\\b"),
                          fOuter.filePath(QStringLiteral("x")),
                          QStringLiteral("..:private"),
                          QString(251, u'A'),
                          QStringLiteral("x:") + QString(1 << 20, u'A')};
    for (const QString& value : bad) {
        // Cut to 40 characters, as the last value has more than a million.
        SCOPED_TRACE(value.left(40).toStdString());
        for (const bool digits : {false, true}) {
            const QDBusMessage r = digits ? Signis(QStringLiteral("SetDefaultScheme"), {value})
                                          : Units(QStringLiteral("SetDefaultScheme"), {value});
            ASSERT_EQ(r.type(), QDBusMessage::ErrorMessage);
            EXPECT_EQ(r.errorName(), cFailed);
            // The answer names the value, shortened.
            EXPECT_LT(r.errorMessage().size(), 400);
        }
    }
    // Read from the options directly, to show that the refused values were not stored before the
    // error went out.
    EXPECT_EQ(options->UnitScheme(), unit);
    EXPECT_EQ(options->SigniScheme(), signi);
    for (const QString& value :
         {QStringLiteral("Mein"), QStringLiteral("Mein:private"), QString(250, u'A'), QString()}) {
        Out(Units(QStringLiteral("SetDefaultScheme"), {value}));
        EXPECT_EQ(Out(Units(QStringLiteral("DefaultScheme"))).toString(), value);
        Out(Signis(QStringLiteral("SetDefaultScheme"), {value}));
        EXPECT_EQ(Out(Signis(QStringLiteral("DefaultScheme"))).toString(), value);
    }
    // These options outlive the fixture and TearDown does not restore them.
    options->SetUnitScheme(unit);
    options->SetSigniScheme(signi);
}

// First 3 is saved, then 7 is set and its save refused, so loading gives 3. After unmuting, 7 is
// saved over it; 2 is set in between so that the 7 read at the end can only come from the file.
TEST_F(UnitObjects, SigniSchemeIsKeptWithoutAskingWhileMuted) {
    Out(Signis(QStringLiteral("SetSigni"), {1, 3}));
    EXPECT_TRUE(Out(Signis(QStringLiteral("SaveScheme"), {QStringLiteral("S"), false})).toBool());
    Out(Signis(QStringLiteral("SetSigni"), {1, 7}));
    // An unattended client: no box, the scheme stays, the answer is false.
    EXPECT_FALSE(Out(Signis(QStringLiteral("SaveScheme"), {QStringLiteral("S"), false})).toBool());
    EXPECT_TRUE(fBoxes.isEmpty());
    EXPECT_TRUE(Out(Signis(QStringLiteral("LoadScheme"), {QStringLiteral("S"), false})).toBool());
    EXPECT_EQ(Out(Signis(QStringLiteral("Signi"), {1})).toInt(), 3);

    // Not muted the server asks and saves after a yes.
    auto* signis = static_cast<TSignis*>(fServer->ObjectOf(fSignis));
    // Changes the flag for the whole server; TearDown sets it back.
    signis->SetMuteExceptions(false);
    Out(Signis(QStringLiteral("SetSigni"), {1, 7}));
    EXPECT_TRUE(Out(Signis(QStringLiteral("SaveScheme"), {QStringLiteral("S"), false})).toBool());
    EXPECT_EQ(fBoxes.size(), 1);
    Out(Signis(QStringLiteral("SetSigni"), {1, 2}));
    EXPECT_TRUE(Out(Signis(QStringLiteral("LoadScheme"), {QStringLiteral("S"), false})).toBool());
    EXPECT_EQ(Out(Signis(QStringLiteral("Signi"), {1})).toInt(), 7);
    // Still one scheme: the confirmed save replaced the file and added none.
    EXPECT_EQ(Out(Signis(QStringLiteral("GetSchemeCount"), {int(tsPublicOnly)})).toInt(), 1);
}

} // namespace

} // namespace CoClassUnitsTest
