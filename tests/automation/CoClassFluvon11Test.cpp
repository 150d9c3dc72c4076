/*
 * Tests the automation application object mainly from the client's side: calls go over D-Bus
 * through fClient, and the results are checked both in the replies and in the server objects,
 * which live in the same process. Objects travel as object paths, so a test typically makes an
 * application, asks it for a calculation or dialog, and calls on with the path it got. Events come
 * back in two ways, as signals caught by a log object and as method calls on a registered sink
 * whose reply steers the server. Stay-alive, muting, line break code and the application list
 * outlive a single test, so the fixture puts settings back before it tears the server down. The
 * last tests need no bus and call the classes directly.
 */
#include "automation/CoClassFluvon11.h"

#include "automation/CoClassCalculation.h"
#include "automation/CoClassCalculationDialog.h"
#include "automation/ComHelpfulClasses.h"
#include "automation/ComObj.h"
#include "automation/ComServ.h"
#include "automation/ComServerState.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FormatSettings.h"
#include "base/units/CalcTypes.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/windows/WindowProcs.h"
#include "core/windows/dmLanguage.h"
#include "modules/controlvalves/ControlValvesLibrary.h"
#include "modules/controlvalves/fControlValve4.h"
#include "tests/automation/AutomationBus.h"
#include "tests/automation/ControlValveLiquidCase.h"
#include "tests/automation/LeftOutWindow.h"
#include "windows/controlvalves/fMainCVCustom.h"

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace AutomationBus;

namespace {

// Interface names as they stand in the bus messages. The events name serves to connect to signals,
// the others to address calls. Several objects can offer different interfaces, so a call needs the
// path and the matching name.
const QString cApp = QStringLiteral("org.fluvon.COMFluvon11.IFluvon11");
const QString cAppEvents = QStringLiteral("org.fluvon.COMFluvon11.IFluvon11Events");
const QString cCalculation = QStringLiteral("org.fluvon.COMFluvon11.ICalculation");
const QString cData = QStringLiteral("org.fluvon.COMFluvon11.ICalculationData");
const QString cDialog = QStringLiteral("org.fluvon.COMFluvon11.ICalculationDialog");
const QString cParameter = QStringLiteral("org.fluvon.COMFluvon11.IParameter");

// The plain events that reach the client, with their first argument.
class TEventLog : public QObject {
    Q_OBJECT

public:
    // Names and Firsts grow together: entry i of one belongs to entry i of the other, and tests
    // walk them with a common index. Clear both, or read only Names afterwards.
    QStringList Names;
    QVariantList Firsts;
public slots:
    // An event without arguments adds an invalid QVariant through value(0), so the two lists keep
    // the same length.
    void Event(const QDBusMessage& M) {
        Names.append(M.member());
        Firsts.append(M.arguments().value(0));
    }
};

// The server answers "/" where there is no object, and the tests compare with that. A variant that
// holds no object path gives an empty string instead, which is not the same answer.
QString PathIn(const QVariant& V) {
    return V.value<QDBusObjectPath>().path();
}

// Fixture with one application object, made over the bus, at path fApp. Do and DoOn hand back the
// whole reply for calls that may fail; Get, GetOn and GetAt expect success and hand back the first
// value.
class ApplicationOverBus : public ServerFixture {
protected:
    void SetUp() override {
        // The base class comes first because NewApp needs its client and server. A failed ASSERT
        // in SetUp makes the test framework skip the test body.
        ServerFixture::SetUp();
        ControlValvesLibrary::Initialize();
        fApp = NewApp();
        ASSERT_NE(fApp, QStringLiteral("/"));
    }
    // Runs after a test that stopped at an ASSERT too, so it resets what a test may have changed,
    // whether or not the test got that far.
    void TearDown() override {
        fClient->unregisterObject(QStringLiteral("/sink"));
        // The server-wide settings go back to their start values.
        TFluvon11* any =
            TFluvon11::ApplicationList().empty() ? nullptr : TFluvon11::ApplicationList().back();
        // Tests that let go of their last application leave the list empty, and then there is no
        // object to set the values through. Setting the restart count can itself switch the
        // stay-alive, as the test of RestartServerCalls shows, so SetStayAlive comes after it.
        if (any) {
            any->SetRestartServerCalls(0);
            any->SetStayAlive(false);
            any->SetLinebreak(QStringLiteral("10"));
        }
        // These two are static and need no application object. The fallback handler may hold a
        // reference to a local variable of the finished test and must go before another exception
        // can reach it.
        ComServerState::SetMuteExceptions(true);
        TFluvon11::SetFallbackExceptionHandler(nullptr);
        ServerFixture::TearDown();
        // The list is static, so an application left over here would be counted by the next test,
        // which expects to start with its own one alone.
        EXPECT_TRUE(TFluvon11::ApplicationList().empty());
    }

    // Each call makes a further application object for the same client, which is how the tests get
    // a second and third one. The failure is reported with EXPECT because ASSERT cannot be used in
    // a function that returns a value.
    QString NewApp() {
        const QDBusMessage reply = Create(QStringLiteral("COMFluvon11.Fluvon11"));
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return PathIn(reply.arguments().value(0));
    }
    // Leads from a bus path to the object inside the server. The result is null when nothing
    // stands at the path or when the object there is of another class.
    TFluvon11* Object(const QString& Path) const {
        return qobject_cast<TFluvon11*>(fServer->ObjectOf(Path));
    }
    QDBusMessage Do(const char* Member, const QVariantList& Args = {}) {
        return DoOn(fApp, Member, Args);
    }
    QDBusMessage DoOn(const QString& Path, const char* Member, const QVariantList& Args = {}) {
        return Call(*fClient, Path, cApp, QLatin1String(Member), Args);
    }
    QVariant Get(const char* Member, const QVariantList& Args = {}) {
        return GetOn(fApp, Member, Args);
    }
    // An error reply fails the test here but does not stop it: the caller goes on with an invalid
    // QVariant, which converts to 0, false or an empty string. Use Do where an error is the
    // expected answer.
    QVariant GetOn(const QString& Path, const char* Member, const QVariantList& Args = {}) {
        const QDBusMessage reply = DoOn(Path, Member, Args);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << Member << ": " << reply.errorMessage().toStdString();
        return reply.arguments().value(0);
    }
    // The same for objects other than the application, whose interface has to be named.
    QVariant GetAt(const QString& Path, const QString& Interface, const char* Member,
                   const QVariantList& Args = {}) {
        const QDBusMessage reply = Call(*fClient, Path, Interface, QLatin1String(Member), Args);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << Member << ": " << reply.errorMessage().toStdString();
        return reply.arguments().value(0);
    }
    // Gives up the client's reference through the interface that the bus objects share. The ASSERT
    // leaves this helper only; the calling test runs on with the failure noted.
    void Release(const QString& Path) {
        ASSERT_EQ(Call(*fClient, Path, QString::fromLatin1(ComServ::cObjectInterface),
                       QStringLiteral("Release"))
                      .type(),
                  QDBusMessage::ReplyMessage);
    }
    // The sink is put on the client's connection first, so that its path can already answer when
    // the server learns of it through Advise.
    void AdviseOn(const QString& Path) {
        fClient->registerVirtualObject(QStringLiteral("/sink"), &fSink);
        const QDBusMessage reply =
            Call(*fClient, Path, QString::fromLatin1(ComServ::cObjectInterface),
                 QStringLiteral("Advise"), {QVariant::fromValue(QDBusObjectPath("/sink"))});
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }
    // Plain events are signals, not calls to the sink, so they need this connection. The empty
    // service name accepts the signal from any sender at that path. The slot is found by its text,
    // which is why the log class needs the moc output included at the end.
    void Log(const QString& Path, const char* Event, TEventLog& Log) {
        ASSERT_TRUE(fClient->connect(QString(), Path, cAppEvents, QLatin1String(Event), &Log,
                                     SLOT(Event(QDBusMessage))));
    }
    // The liquid case of the calculation object's tests.
    static QString LiquidCase() { return AutomationTest::ControlValveLiquidCase(); }
    // Kind 1 is the control valve; kinds count from one.
    QString NewControlValve() { return PathIn(Get("NewCalculation", {1})); }
    // Two steps: the calculation gives its data object, and that finds the parameter by name.
    QString ParamOf(const QString& Calculation, const QString& Name) {
        const QString data = PathIn(GetAt(Calculation, cCalculation, "CalculationData"));
        return PathIn(GetAt(data, cData, "ParamByName", {Name}));
    }

    // A sink that only takes the calls of events with answers.
    class TSink : public QDBusVirtualObject {
    public:
        QString introspect(const QString&) const override { return QString(); }
        // Returning false tells Qt that the message was not handled here, which is right for
        // anything but a method call. A method call must get a reply, since the server acts on the
        // answer.
        bool handleMessage(const QDBusMessage& Message, const QDBusConnection& C) override {
            if (Message.type() != QDBusMessage::MethodCallMessage) return false;
            // The first argument is dropped and the rest goes back as it came: a call with a, b, c
            // is answered with b, c. The server thus reads its own proposals back and carries on
            // unchanged.
            QDBusConnection(C).send(Message.createReply(Message.arguments().mid(1)));
            return true;
        }
    };

    // Path of the application that SetUp made; Do and Get without a path go to it.
    QString fApp;
    TSink fSink;
};

TEST_F(ApplicationOverBus, AClientMakesTheApplicationAndSizesALiquidCaseThroughIt) {
    // SetUp has made exactly one application, and the list must hold the very object that the
    // client reaches at fApp.
    ASSERT_EQ(TFluvon11::ApplicationList().size(), 1u);
    EXPECT_EQ(TFluvon11::ApplicationList().front(), Object(fApp));
    const QString calculation = NewControlValve();
    ASSERT_NE(calculation, QStringLiteral("/"));
    EXPECT_EQ(Get("CalculationCount").toInt(), 1);
    // Positions count from one, so the first calculation is at 1.
    EXPECT_EQ(PathIn(Get("Calculations", {1})), calculation);
    // The calculation's application is this object.
    EXPECT_EQ(PathIn(GetAt(calculation, cCalculation, "Application")), fApp);
    const QString data = PathIn(GetAt(calculation, cCalculation, "CalculationData"));
    // The inputs go in with one call; the Kv value is read only after that, as a result.
    ASSERT_EQ(
        Call(*fClient, data, cData, QStringLiteral("SetMultipleParams"), {LiquidCase()}).type(),
        QDBusMessage::ReplyMessage);
    const double kv =
        GetAt(ParamOf(calculation, QStringLiteral("kv")), cParameter, "Value").toDouble();
    // IEC 60534-2-1, turbulent, not choked: Kv = qm / sqrt(1000 rho1 dp).
    EXPECT_NEAR(kv, 36000 / std::sqrt(1000 * 998.2 * 4), 0.09);
    // Both checks rest on the same figure: sqrt(1000 * 998.2 * 4) is about 1998.2, and 36000 /
    // 1998.2 is about 18.016. The first tolerance, 0.09, is half a percent of it.
    EXPECT_NEAR(kv, 18.02, 0.1);
    // The calculation keeps its data object when the client lets go of it.
    Release(data);
    EXPECT_EQ(PathIn(GetAt(calculation, cCalculation, "CalculationData")), data);
    // A released calculation leaves its slot: nothing, no error.
    Release(calculation);
    // The count does not fall with the release, so the positions of later calculations do not
    // shift.
    EXPECT_EQ(Get("CalculationCount").toInt(), 1);
    // An emptied slot and a position that was never filled, here 2, give the client the same
    // answer.
    EXPECT_EQ(PathIn(Get("Calculations", {1})), QStringLiteral("/"));
    EXPECT_EQ(PathIn(Get("Calculations", {2})), QStringLiteral("/"));
}

TEST_F(ApplicationOverBus, TheKindsOneToTwentySixAreOfferedAndOthersGiveNoWindow) {
    EXPECT_EQ(Get("CalculationKindCount").toInt(), 26);
    // A kind outside the table has no window: an error, as for a kind whose
    // window is missing, never a dialog path of nothing.
    for (const int kind : {0, 27}) {
        // Do is used instead of Get because the error reply is what is being checked. 0 and 27 lie
        // just outside the two ends of the range.
        const QDBusMessage none = Do("NewDialog", {kind});
        ASSERT_EQ(none.type(), QDBusMessage::ErrorMessage) << kind;
        EXPECT_TRUE(none.errorMessage().contains(
            QStringLiteral("Das Fenster der Berechnungsart %1 ist nicht verfügbar").arg(kind)))
            << none.errorMessage().toStdString();
    }
    // A refused dialog must not use up a slot either.
    EXPECT_EQ(Get("DialogCount").toInt(), 0);
    // Nor a calculation: the same clear error, not a silent path of nothing.
    for (const int kind : {-1, 0, 27}) {
        const QDBusMessage none = Do("NewCalculation", {kind});
        ASSERT_EQ(none.type(), QDBusMessage::ErrorMessage) << kind;
        EXPECT_TRUE(none.errorMessage().contains(
            QStringLiteral("Die Berechnungsart %1 ist nicht verfügbar").arg(kind)))
            << none.errorMessage().toStdString();
    }
    EXPECT_EQ(Get("CalculationCount").toInt(), 0);
    // A kind whose classes this server does not have fails with an error;
    // once every document is built, a kind whose window is missing still
    // opens no dialog. With every window built, one is left out here.
    std::unique_ptr<TLeftOutWindow> leftOut;
    // An empty result means that no kind lacks its classes, and the search below would find
    // nothing to test. The pointer is declared outside the if so that the window stays left out
    // until the test ends.
    if (CalcTypes::CheckModules(BasicDecl::MaxCalcKind, static_cast<TECalcKind>(0)).isEmpty())
        leftOut = std::make_unique<TLeftOutWindow>(ckSpanCalc);
    // 0 means not found, which is free to use since kinds start at 1.
    int missingKind = 0, windowless = 0;
    // The search starts at 2 because kind 1 is linked into this program and has its own checks
    // below. The client counts kinds from one and the enumeration from zero, hence kind - 1.
    for (int kind = 2; kind <= 26; ++kind) {
        const bool document = CalcTypes::CalcSCM(static_cast<TECalcKind>(kind - 1)) != nullptr;
        const bool window = CalcTypes::CalcFormClass(static_cast<TECalcKind>(kind - 1)) != nullptr;
        // The two cases fail at different points: without document and window neither a
        // calculation nor a dialog can be made, while with a document alone it is the dialog that
        // fails.
        if (!document && !window && missingKind == 0) missingKind = kind;
        if (document && !window && windowless == 0) windowless = kind;
    }
    // At least one of the two branches below has to run, or the test would pass without having
    // tried a failing kind.
    ASSERT_TRUE(missingKind != 0 || windowless != 0);
    if (missingKind != 0) {
        for (const char* member : {"NewCalculation", "NewDialog"}) {
            const QDBusMessage missing = Do(member, {missingKind});
            ASSERT_EQ(missing.type(), QDBusMessage::ErrorMessage) << member;
            EXPECT_FALSE(missing.errorMessage().isEmpty());
        }
        // Asking for the texts of such a kind is no error, unlike making one: the answers are
        // simply empty.
        EXPECT_EQ(Get("CalculationKinds", {missingKind}).toString(), QString());
        EXPECT_EQ(Get("FileExtension", {missingKind}).toString(), QString());
    }
    if (windowless != 0) {
        const QDBusMessage missing = Do("NewDialog", {windowless});
        ASSERT_EQ(missing.type(), QDBusMessage::ErrorMessage) << windowless;
        EXPECT_FALSE(missing.errorMessage().isEmpty());
    }
    EXPECT_EQ(Get("CalculationCount").toInt(), 0);
    EXPECT_EQ(Get("DialogCount").toInt(), 0);

    EXPECT_EQ(Get("CalculationKinds", {1}).toString(), QStringLiteral("ControlValve"));
    EXPECT_EQ(Get("CalculationKinds", {27}).toString(), QString());
    // The way back from name to kind ignores upper and lower case. An unknown name gives -1, which
    // cannot be mistaken for a kind.
    EXPECT_EQ(Get("IndexOfCalculationKind", {QStringLiteral("ControlValve")}).toInt(), 1);
    EXPECT_EQ(Get("IndexOfCalculationKind", {QStringLiteral("controlvalve")}).toInt(), 1);
    EXPECT_EQ(Get("IndexOfCalculationKind", {QStringLiteral("Kein Modul")}).toInt(), -1);

    // One row is one question with its expected text. The rows with 0 and 27 show that the text
    // members answer with an empty string outside the range instead of failing.
    struct TCase {
        const char* Member;
        int Kind;
        const char* Expected;
    };
    const TCase cases[] = {
        {"FileExtension", 1, "FCV"},
        {"ModuleName", 1, "ControlValve"},
        {"HelpFileName", 1, "ControlValve.CHM"},
        {"FQ4FileName", 1, "FLUVONRV"},
        {"FileExtension", 27, ""},
        {"ModuleName", 27, ""},
        {"HelpFileName", 0, ""},
        {"FQ4FileName", 27, ""},
        {"ModuleDescription", 27, ""},
        {"FileExtension", 2, "FOP"},
        {"ModuleName", 2, "RestrictionOrificePlate"},
        {"FQ4FileName", 2, "LOCHSCHB"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Get(c.Member, {c.Kind}).toString(), QLatin1String(c.Expected))
            << c.Member << " " << c.Kind;
    // The description is checked for being there, not for its wording.
    EXPECT_FALSE(Get("ModuleDescription", {1}).toString().isEmpty());
}

TEST_F(ApplicationOverBus, SeparatorsGiveWayToEachOther) {
    // A reference to the settings of this process, which the server changes too. That lets the
    // test see the effect directly, and it also means that the values must be put back.
    TFormatSettings& settings = Rtl::FormatSettings();
    // A copy, not a second reference, or there would be nothing to restore at the end.
    const TFormatSettings saved = settings;
    // Separators travel as a D-Bus byte, for which Qt uses uchar; a wider type would give the call
    // another signature.
    const auto byte = [](char C) { return QVariant::fromValue<uchar>(uchar(C)); };
    ASSERT_EQ(Do("SetDecimalSeparator", {byte('.')}).type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(Do("SetThousandSeparator", {byte(',')}).type(), QDBusMessage::ReplyMessage);
    // The comma is taken by the thousand separator at this point. Setting it as decimal separator
    // pushes the other one to the point, so the pair ". ," becomes ", ." and the two never
    // coincide.
    ASSERT_EQ(Do("SetDecimalSeparator", {byte(',')}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Get("DecimalSeparator").value<uchar>(), uchar(','));
    EXPECT_EQ(Get("ThousandSeparator").value<uchar>(), uchar('.'));
    EXPECT_EQ(settings.ThousandSeparator, u'.');
    // The same from the other side: the thousand separator takes the comma back and the decimal
    // separator moves to the point.
    ASSERT_EQ(Do("SetThousandSeparator", {byte(',')}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(settings.DecimalSeparator, u'.');
    ASSERT_EQ(Do("SetShortDateFormat", {QStringLiteral("dd.MM.yyyy")}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(Get("ShortDateFormat").toString(), QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(settings.ShortDateFormat, QStringLiteral("dd.MM.yyyy"));
    settings = saved;
}

TEST_F(ApplicationOverBus, TheLineBreakCodeChoosesTheSeparatorOfParameterNotes) {
    // "10" is the start value, which TearDown also restores.
    EXPECT_EQ(Get("Linebreak").toString(), QStringLiteral("10"));
    ASSERT_EQ(Do("SetLinebreak", {QStringLiteral("13")}).type(), QDBusMessage::ReplyMessage);
    // An unknown code is answered without an error and leaves the last valid one in force, so "13"
    // is still read below.
    ASSERT_EQ(Do("SetLinebreak", {QStringLiteral("xyz")}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Get("Linebreak").toString(), QStringLiteral("13"));
    EXPECT_EQ(ComServerState::LineSeparator(), QStringLiteral("\r"));
    // Codes are character numbers written one after the other, so 1310 means 13 then 10. The word
    // "excel" is a name of its own: it is read back as given but yields the same separator as
    // "10".
    ASSERT_EQ(Do("SetLinebreak", {QStringLiteral("excel")}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Get("Linebreak").toString(), QStringLiteral("excel"));
    EXPECT_EQ(ComServerState::LineSeparator(), QStringLiteral("\n"));

    // From here on the note is set once and read under different codes. The separator is thus
    // applied when the note is read, and a change of the code affects notes already entered.
    const QString p1 = ParamOf(NewControlValve(), QStringLiteral("P1"));
    ASSERT_EQ(
        Call(*fClient, p1, cParameter, QStringLiteral("SetNote"), {QStringLiteral("erste\nzweite")})
            .type(),
        QDBusMessage::ReplyMessage);
    EXPECT_EQ(GetAt(p1, cParameter, "Note").toString(), QStringLiteral("erste\nzweite"));
    ASSERT_EQ(Do("SetLinebreak", {QStringLiteral("1310")}).type(), QDBusMessage::ReplyMessage);
    // For 1310 the single line feed of the note comes out as carriage return and line feed; 1013
    // below gives the reverse order.
    EXPECT_EQ(GetAt(p1, cParameter, "Note").toString(), QStringLiteral("erste\r\nzweite"));
    ASSERT_EQ(Do("SetLinebreak", {QStringLiteral("1013")}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(GetAt(p1, cParameter, "Note").toString(), QStringLiteral("erste\n\rzweite"));
}

TEST_F(ApplicationOverBus, ANewApplicationEndsThePreviousStayAlive) {
    ASSERT_EQ(Do("SetStayAlive", {true}).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(Get("StayAlive").toBool());
    // This client and the server's hold.
    EXPECT_EQ(Get("Instances").toInt(), 2);
    // Making another application is enough to end the stay-alive that the first one had switched
    // on.
    const QString second = NewApp();
    EXPECT_FALSE(Get("StayAlive").toBool());
    EXPECT_FALSE(GetOn(second, "StayAlive").toBool());
    // Down from 2 to 1: the server's own hold is gone and the client's reference remains, so the
    // first object lives on and the list has two entries.
    EXPECT_EQ(Get("Instances").toInt(), 1);
    EXPECT_EQ(TFluvon11::ApplicationList().size(), 2u);
    EXPECT_EQ(GetOn(second, "RestartServerCalls").toInt(), 0);
}

TEST_F(ApplicationOverBus, StayAliveKeepsTheServerUntilItIsSwitchedOff) {
    bool lastReleased = false;
    // The signal tells when the server has no object left, which is the moment at which it could
    // end.
    QObject::connect(fServer.get(), &TComServer::LastObjectReleased,
                     [&lastReleased] { lastReleased = true; });
    ASSERT_EQ(Do("SetStayAlive", {true}).type(), QDBusMessage::ReplyMessage);
    // The client gives up its last reference, yet the object stays in the list because the
    // stay-alive still holds it.
    Release(fApp);
    EXPECT_FALSE(lastReleased);
    ASSERT_EQ(TFluvon11::ApplicationList().size(), 1u);
    // A later client: with RestartServerCalls 0 its object ends the stay-alive.
    const QString second = NewApp();
    // The old object was held by the stay-alive alone, so it goes once that ends. This is waited
    // for, since it need not have happened when NewApp returns.
    EXPECT_TRUE(WaitFor([] { return TFluvon11::ApplicationList().size() == 1; }));
    EXPECT_EQ(TFluvon11::ApplicationList().front(), Object(second));
    // The second application exists before the first one goes, so the number of objects does not
    // reach zero in between.
    EXPECT_FALSE(lastReleased);
    Release(second);
    EXPECT_TRUE(lastReleased);
    EXPECT_TRUE(TFluvon11::ApplicationList().empty());
}

TEST_F(ApplicationOverBus, RestartServerCallsKeepsTheServerAliveForThatManyObjects) {
    // The count covers the applications made in this process, including those of earlier tests, so
    // the limit must be set relative to it.
    const int32_t created = TFluvon11::CreationCount();
    // With 5 made so far the limit becomes 6: the second object is number 6 and still within it,
    // the third is number 7 and ends the stay-alive. Setting a limit that is not yet reached
    // switches the stay-alive on by itself.
    ASSERT_EQ(Do("SetRestartServerCalls", {created + 1}).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(Get("StayAlive").toBool());
    // One more object is still within the count: the stay-alive stays.
    const QString second = NewApp();
    EXPECT_TRUE(GetOn(second, "StayAlive").toBool());
    EXPECT_TRUE(Get("StayAlive").toBool());
    // The next one is beyond it.
    const QString third = NewApp();
    EXPECT_FALSE(Get("StayAlive").toBool());
    EXPECT_FALSE(GetOn(third, "StayAlive").toBool());
    // More than one application has been made by now, so a limit of 1 is already passed and does
    // not switch the stay-alive on again.
    ASSERT_EQ(Do("SetRestartServerCalls", {1}).type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(Get("StayAlive").toBool());
}

TEST_F(ApplicationOverBus, TheSmallMembersAnswerAsClientsExpect) {
    // An empty name counts as a calculation file, whereas a path to a file that does not exist
    // does not.
    EXPECT_TRUE(Get("IsFQ7File", {QString()}).toBool());
    EXPECT_FALSE(Get("IsFQ7File", {QStringLiteral("/nowhere/x.FCV")}).toBool());
    // For these two calls the test asks no more than that they are answered without an error.
    EXPECT_EQ(Do("Close").type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Do("EnableLogging", {QStringLiteral("/tmp/never.ini")}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_TRUE(Get("MuteExceptions").toBool());
    ASSERT_EQ(Do("SetMuteExceptions", {false}).type(), QDBusMessage::ReplyMessage);
    // Read from the server state directly, to show that the member changes the setting of the
    // whole server and not a copy in the application object.
    EXPECT_FALSE(ComServerState::MuteExceptions());
    ASSERT_EQ(Do("SetMuteExceptions", {true}).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(Get("WantEvents").toBool());
    for (const char* service : {"Units", "Signis", "Formulas", "MainOptions", "PrintOptions",
                                "Templates", "Concentrations", "LanguageOptions"}) {
        // The member names are passed as text, so one loop can cover the objects that the
        // application hands out.
        const QString path = PathIn(Get(service));
        ASSERT_NE(path, QStringLiteral("/")) << service;
        // The application keeps its object when the client lets go.
        Release(path);
        // The same path after the release means that it is still the same object, not one made
        // anew on the second request.
        EXPECT_EQ(PathIn(Get(service)), path) << service;
    }
    // Languages count from one as well, and position 0 gives an empty name.
    EXPECT_EQ(Get("LanguageNames", {0}).toString(), QString());
    // Without a main window there is nothing to show.
    EXPECT_FALSE(Get("Visible").toBool());
    EXPECT_EQ(Get("FQFileCount").toInt(), 0);
    EXPECT_EQ(PathIn(Get("FQFiles", {1})), QStringLiteral("/"));
    const QString exportObject = PathIn(Get("NewFQExport"));
    EXPECT_NE(exportObject, QStringLiteral("/"));
    // The new export object has taken position 1; position 2 is past the end and gives no object.
    EXPECT_EQ(Get("FQExportCount").toInt(), 1);
    EXPECT_EQ(PathIn(Get("FQExports", {1})), exportObject);
    EXPECT_EQ(PathIn(Get("FQExports", {2})), QStringLiteral("/"));
    EXPECT_EQ(PathIn(Get("FileOfName", {QStringLiteral("/nowhere/x.FCV"), false})),
              QStringLiteral("/"));
}

TEST_F(ApplicationOverBus, TheValveSelectionIsFilteredAsTheClientAsks) {
    using CoClassFluvon11::TValveQuery;
    {
        // The filter is first checked on the window without the bus. Each block makes a window of
        // its own, so no filter carries over from one to the other.
        TFormControlValveDataBaseAdv dialog;
        TValveQuery query;
        query.Manufacturer = QStringLiteral("Hersteller");
        query.Series = QStringLiteral("Reihe");
        query.Size = QStringLiteral("NPS 2\"");
        query.Seat = QStringLiteral("1 1/2");
        // This is the Cv that corresponds to a Kv of 1, since Cv is about 1.156 times Kv. The
        // window works with Kvs and must therefore show 1.
        query.Cv = 1.15609922074612;
        // The client counts characteristics from one and the window from zero, so 2 arrives as 1
        // below.
        query.Char = 2;
        query.WantANSI = true;
        CoClassFluvon11::SetUpValveSelection(dialog, query);
        EXPECT_TRUE(dialog.PreferANSI());
        EXPECT_TRUE(dialog.PreferCv());
        EXPECT_TRUE(dialog.FSize());
        // 50.8 mm goes in; the window keeps the nominal size of that name.
        bool inches = false;
        // 2 inches are 2 * 25.4 = 50.8 mm. The window holds 50 instead, which is why this check
        // and the next one differ.
        EXPECT_NEAR(CoClassFluvon11::ReadValveSize(query.Size, true, inches), 50.8, 1e-12);
        EXPECT_NEAR(double(dialog.VSize()), 50, 1e-9);
        EXPECT_TRUE(dialog.FSeat());
        // The seat is not replaced by a nominal size: 1.5 * 25.4 = 38.1 stays as calculated.
        EXPECT_NEAR(double(dialog.VSeat()), 38.1, 1e-9);
        // No stroke was given in the query, so that filter stays off.
        EXPECT_FALSE(dialog.FStroke());
        EXPECT_TRUE(dialog.FKvs());
        EXPECT_NEAR(double(dialog.VKvs()), 1, 1e-12);
        EXPECT_TRUE(dialog.FManufacturer());
        EXPECT_EQ(dialog.VManufacturer(), QStringLiteral("Hersteller"));
        EXPECT_TRUE(dialog.FSeries());
        EXPECT_EQ(dialog.VSeriesAccuracy(), 2);
        EXPECT_EQ(dialog.VSizeAccuracy(), 0);
        EXPECT_EQ(dialog.VKvsAccuracy(), 0);
        EXPECT_TRUE(dialog.FChar());
        EXPECT_EQ(dialog.VChar(), 1);
        // The reference filters must be off here, because a reference would switch the others off,
        // as the next block shows.
        EXPECT_FALSE(dialog.FRef1());
        EXPECT_FALSE(dialog.FRef2());
    }
    {
        // A reference alone decides: manufacturer, series, seat, stroke and
        // characteristic stay open; a size without digits filters nothing.
        TFormControlValveDataBaseAdv dialog;
        TValveQuery query;
        query.Manufacturer = QStringLiteral("Hersteller");
        // The text has no number to read, so the size filter stays off by itself, independently of
        // the reference.
        query.Size = QStringLiteral("DN");
        // Seat and characteristic are valid values here. That their filters are off below is due
        // to the reference alone.
        query.Seat = QStringLiteral("40");
        query.Char = 1;
        query.Ref1 = QStringLiteral("4711");
        CoClassFluvon11::SetUpValveSelection(dialog, query);
        EXPECT_TRUE(dialog.FRef1());
        EXPECT_EQ(dialog.VRef1(), QStringLiteral("4711"));
        EXPECT_FALSE(dialog.FRef2());
        EXPECT_FALSE(dialog.FManufacturer());
        EXPECT_FALSE(dialog.FSize());
        EXPECT_FALSE(dialog.FSeat());
        EXPECT_FALSE(dialog.FChar());
        // No Cv was put into this query, so there is nothing to filter by.
        EXPECT_FALSE(dialog.FKvs());
        EXPECT_FALSE(dialog.PreferANSI());
    }
    // Nothing in the valve database fits: series and valve come back empty,
    // the manufacturer as passed, and no window was shown.
    const QDBusMessage reply =
        Do("FindValve",
           {QStringLiteral("Hersteller"), QStringLiteral("Reihe"), QStringLiteral("NPS 2\""),
            QString(), QString(), 0.0, 0, QStringLiteral("Ventil"), false, true});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // The reply carries the values that the call may change, and a flag at the end that says
    // whether a valve was found.
    ASSERT_EQ(reply.arguments().size(), 4);
    EXPECT_EQ(reply.arguments()[0].toString(), QStringLiteral("Hersteller"));
    EXPECT_EQ(reply.arguments()[1].toString(), QString());
    EXPECT_EQ(reply.arguments()[2].toString(), QString());
    EXPECT_FALSE(reply.arguments()[3].toBool());
    // The extended call takes references too. Its reply has six values, with the first reference
    // in fourth place, returned as passed, and the found flag last.
    const QDBusMessage ex =
        Do("FindValveEx", {QString(), QString(), QString(), QString(), QString(), 0.0, 0, QString(),
                           QStringLiteral("R1"), QString(), false, false, false});
    ASSERT_EQ(ex.type(), QDBusMessage::ReplyMessage) << ex.errorMessage().toStdString();
    ASSERT_EQ(ex.arguments().size(), 6);
    EXPECT_EQ(ex.arguments()[3].toString(), QStringLiteral("R1"));
    EXPECT_FALSE(ex.arguments()[5].toBool());
}

TEST_F(ApplicationOverBus, ParameterChangesOfACalculationReachTheApplicationsSink) {
    const QString calculation = NewControlValve();
    // The path is kept because the event must later name exactly this object.
    const QString p1 = ParamOf(calculation, QStringLiteral("P1"));
    // The sink answers the events that ask something, while the two logs catch the plain ones.
    // Both are in place before the value is changed.
    AdviseOn(fApp);
    TEventLog log;
    Log(fApp, "BeforeParamChange", log);
    Log(fApp, "AfterParamChange", log);
    ASSERT_EQ(Call(*fClient, p1, cParameter, QStringLiteral("SetValue"), {12.0}).type(),
              QDBusMessage::ReplyMessage);
    ASSERT_TRUE(WaitFor([&] { return log.Names.contains(QStringLiteral("AfterParamChange")); }));
    // The value is of no interest; the call is a round trip. Messages from the server arrive in
    // the order sent, so signals that went out before this reply have come in by then.
    Get("WantEvents");
    ASSERT_GE(log.Names.size(), 2);
    // First the parameter the client set, as the very object it holds; the
    // calculation then changes others.
    EXPECT_EQ(log.Names.first(), QStringLiteral("BeforeParamChange"));
    EXPECT_EQ(PathIn(log.Firsts.first()), p1);
    // The place of this event in the log is left open, because setting one input makes the
    // calculation change other parameters and report them too.
    bool afterOfP1 = false;
    for (qsizetype i = 0; i < log.Names.size(); ++i)
        afterOfP1 |=
            log.Names[i] == QStringLiteral("AfterParamChange") && PathIn(log.Firsts[i]) == p1;
    EXPECT_TRUE(afterOfP1);
    // Nothing while the client wants no events.
    ASSERT_EQ(Do("SetWantEvents", {false}).type(), QDBusMessage::ReplyMessage);
    // Emptied so that the final check sees only what comes after events were switched off.
    log.Names.clear();
    ASSERT_EQ(Call(*fClient, p1, cParameter, QStringLiteral("SetValue"), {13.0}).type(),
              QDBusMessage::ReplyMessage);
    // One cannot wait for something that must not happen. These round trips give a wrongly sent
    // event the time to arrive before the log is checked.
    Get("WantEvents");
    Get("WantEvents");
    EXPECT_TRUE(log.Names.isEmpty()) << log.Names.join(u' ').toStdString();
}

TEST_F(ApplicationOverBus, ExceptionsOfTheLoopGoToTheNewestLiveApplication) {
    // The application made last is the one that hears of exceptions first, so the order of
    // creation matters in this test.
    const QString second = NewApp();
    AdviseOn(fApp);
    // The second object has a sink of its own: the same client's other path.
    const QDBusMessage advised =
        Call(*fClient, second, QString::fromLatin1(ComServ::cObjectInterface),
             QStringLiteral("Advise"), {QVariant::fromValue(QDBusObjectPath("/sink"))});
    ASSERT_EQ(advised.type(), QDBusMessage::ReplyMessage);
    TEventLog first, newest;
    Log(fApp, "Exception", first);
    Log(second, "Exception", newest);
    // Thrown from a timer, the exception starts in the event loop and not in the test's own call
    // stack. It therefore takes the way of an exception in a running program, and the test has to
    // wait for its effect.
    const auto raise = [](const QString& Text) {
        QTimer::singleShot(0, qApp, [Text] { throw Exception(Text); });
    };
    raise(QStringLiteral("eins"));
    ASSERT_TRUE(WaitFor([&] { return !newest.Names.isEmpty(); }));
    EXPECT_EQ(newest.Firsts.value(0).toString(), QStringLiteral("eins"));
    // The newest goes: the previous one takes over.
    Release(second);
    ASSERT_TRUE(TFluvon11::ApplicationList().size() == 1);
    raise(QStringLiteral("zwei"));
    ASSERT_TRUE(WaitFor([&] { return !first.Names.isEmpty(); }));
    EXPECT_EQ(first.Firsts.value(0).toString(), QStringLiteral("zwei"));
    // The second exception went to the remaining application alone; the log of the released one
    // has not grown.
    EXPECT_EQ(newest.Names.size(), 1);
    // With no application object left the fallback handler hears of it.
    QString fallback;
    // The handler writes to a local variable by reference, so it must not outlive this test;
    // TearDown takes it out.
    TFluvon11::SetFallbackExceptionHandler([&fallback](const QString& M) { fallback = M; });
    Release(fApp);
    ASSERT_TRUE(TFluvon11::ApplicationList().empty());
    raise(QStringLiteral("drei"));
    ASSERT_TRUE(WaitFor([&] { return !fallback.isEmpty(); }));
    EXPECT_EQ(fallback, QStringLiteral("drei"));
    // Still one entry: the third exception reached the fallback handler and no application.
    EXPECT_EQ(first.Names.size(), 1);
}

// A control-valve module window with its own document, as a module library
// builds one.
class TDialogTestWindow : public TFormFluvonMainCVCustom {
public:
    TDialogTestWindow() {
        // The document class has to be registered before CalcSCM can give it, and this window may
        // be made without the fixture's SetUp being relied on.
        ControlValvesLibrary::Initialize();
        auto* document =
            qobject_cast<TSuperCalcModule*>(CalcTypes::CalcSCM(ckControlValves)->Create(this));
        // The document is handed over before FormCreate runs, so that the window is set up with
        // its document in place, and it is made active last.
        SetSuperCalcModule(document);
        FormCreate();
        document->SetActive(true);
    }
};

// The module window of kind 1: the control-valve window library's when the
// program links it, else that test window, registered as the library does.
const TClassInfo* TestWindowClass() {
    // A window class that is already registered is used as it is, so a second call and a program
    // with the real window library both end here.
    if (const TClassInfo* registered = CalcTypes::CalcFormClass(ckControlValves)) return registered;
    // Both objects are static because the registration is given the address of info, which has to
    // stay valid after this function returns. They are made once, on the first call that finds no
    // class.
    static const TClassInfo info{CalcTypes::CalcFormClassName(ckControlValves), nullptr,
                                 [](QObject*) -> QObject* { return new TDialogTestWindow(); }};
    static const TClassRegistration registration(&info);
    return &info;
}

// A sink for both the dialog's and the application's events: it writes down
// what it was called with and answers "may close" for each as told.
class TCloseSink : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return QString(); }
    bool handleMessage(const QDBusMessage& Message, const QDBusConnection& C) override {
        if (Message.type() != QDBusMessage::MethodCallMessage) return false;
        // Keeps the last part of the interface name with the member, as in
        // "IFluvon11Events.BeforeCloseDialog". One sink serves two objects, and this is how the
        // calls are told apart.
        Calls.append(Message.interface().section(u'.', -1) + u'.' + Message.member());
        QVariantList answer;
        // The two closing questions get a single yes or no as reply. Other calls get their
        // arguments back unchanged, so they influence nothing.
        if (Message.member() == QStringLiteral("BeforeClose"))
            answer = {DialogCanClose};
        else if (Message.member() == QStringLiteral("BeforeCloseDialog"))
            answer = {ApplicationCanClose};
        else
            answer = Message.arguments();
        QDBusConnection(C).send(Message.createReply(answer));
        return true;
    }
    // In the order in which the calls came, which the test compares as a whole.
    QStringList Calls;
    bool DialogCanClose = true;
    bool ApplicationCanClose = true;
};

TEST_F(ApplicationOverBus, ADialogAsksItsOwnSinkThenTheApplicationsBeforeItCloses) {
    // Makes sure that kind 1 has a window class before NewDialog asks for one.
    ASSERT_NE(TestWindowClass(), nullptr);
    QStringList boxes;
    // The hook takes the place of the message box: it records the text and answers at once, so the
    // test does not stop at a window that nobody closes.
    YRKComCtrls::SetMessageDlgHook([&boxes](YRKComCtrls::TMessageDlgContent& C) {
        boxes.append(C.Text);
        return mrOk;
    });
    const QString dialog = PathIn(Get("NewDialog", {1}));
    ASSERT_NE(dialog, QStringLiteral("/"));
    EXPECT_EQ(Get("DialogCount").toInt(), 1);
    EXPECT_EQ(PathIn(Get("Dialogs", {1})), dialog);
    EXPECT_EQ(PathIn(GetAt(dialog, cDialog, "Application")), fApp);

    TCloseSink sink;
    ASSERT_TRUE(fClient->registerVirtualObject(QStringLiteral("/closesink"), &sink));
    // The same path is advised on the dialog and on the application, so that the order of their
    // questions shows up in one list.
    for (const QString& path : {dialog, fApp})
        ASSERT_EQ(Call(*fClient, path, QString::fromLatin1(ComServ::cObjectInterface),
                       QStringLiteral("Advise"),
                       {QVariant::fromValue(QDBusObjectPath("/closesink"))})
                      .type(),
                  QDBusMessage::ReplyMessage);
    // The server runs in this process, so its window can be reached and closed as a user would do
    // it.
    QWidget* window = qobject_cast<TCalculationDialog*>(fServer->ObjectOf(dialog))->ModuleForm();
    ASSERT_NE(window, nullptr);
    // Turns null when the window is destroyed, which a plain pointer could not show.
    QPointer<QWidget> guard(window);
    sink.ApplicationCanClose = false;
    window->close();
    // The dialog's own sink said yes, so the question went on to the application's sink, whose no
    // decides.
    EXPECT_EQ(sink.Calls, QStringList({QStringLiteral("ICalculationDialogEvents.BeforeClose"),
                                       QStringLiteral("IFluvon11Events.BeforeCloseDialog")}));
    // The application's sink said no: the window stays.
    ASSERT_TRUE(guard);
    EXPECT_EQ(PathIn(Get("Dialogs", {1})), dialog);

    // Closed: the slot stays counted and gives nothing, without a box while muted.
    ASSERT_EQ(Call(*fClient, dialog, cDialog, QStringLiteral("Close")).type(),
              QDBusMessage::ReplyMessage);
    // ApplicationCanClose is still false here, so the answer that kept the window open above does
    // not hold back a Close called by the client.
    ASSERT_TRUE(WaitFor([&guard] { return guard.isNull(); }));
    EXPECT_EQ(Get("DialogCount").toInt(), 1);
    EXPECT_EQ(PathIn(Get("Dialogs", {1})), QStringLiteral("/"));
    EXPECT_TRUE(boxes.isEmpty());
    // With exceptions no longer muted the same request still gives no object and no error reply,
    // but it now shows the text about the index as well.
    ASSERT_EQ(Do("SetMuteExceptions", {false}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(PathIn(Get("Dialogs", {1})), QStringLiteral("/"));
    EXPECT_EQ(boxes, QStringList({QStringLiteral("Index ausserhalb des zulaessigen Bereichs!")}));
    // A second dialog takes the next slot.
    const QString next = PathIn(Get("NewDialog", {1}));
    // The slot of the closed dialog is not used again, so the positions a client has noted stay
    // valid.
    EXPECT_EQ(Get("DialogCount").toInt(), 2);
    EXPECT_EQ(PathIn(Get("Dialogs", {2})), next);
    // Exit closes the windows of the dialogs.
    auto* nextWindow = qobject_cast<TCalculationDialog*>(fServer->ObjectOf(next))->ModuleForm();
    QPointer<QWidget> nextGuard(nextWindow);
    qobject_cast<TFluvon11*>(fServer->ObjectOf(fApp))->CloseDialogs();
    // Checked without waiting: the window must be gone when CloseDialogs returns.
    EXPECT_TRUE(nextGuard.isNull());
    // The hook refers to the local list boxes and the connection to the local sink, so both are
    // removed before these go out of scope.
    YRKComCtrls::SetMessageDlgHook({});
    fClient->unregisterObject(QStringLiteral("/closesink"));
}

TEST_F(ApplicationOverBus, AtTheEndEveryLiveApplicationIsFreed) {
    ASSERT_EQ(Do("SetStayAlive", {true}).type(), QDBusMessage::ReplyMessage);
    const QString second = NewApp();
    // Making the second application ends the stay-alive. The object is looked up first, because a
    // Get on a path that is gone would fail the test.
    ASSERT_TRUE(WaitFor([this] { return Object(fApp) == nullptr || !Get("StayAlive").toBool(); }));
    // Switched on again so that FreeAll meets applications that are held by the client as well as
    // by the server.
    ASSERT_EQ(Do("SetStayAlive", {true}).type(), QDBusMessage::ReplyMessage);
    TFluvon11::FreeAll();
    EXPECT_TRUE(TFluvon11::ApplicationList().empty());
    // Leaving the list is not enough: the objects must also be gone from their bus paths, although
    // the client never released them.
    EXPECT_EQ(fServer->ObjectOf(fApp), nullptr);
    EXPECT_EQ(fServer->ObjectOf(second), nullptr);
}

// Answers the save question of the application's sink as told.
class TSaveSink : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return QString(); }
    // Notes the call and its sender, then gives the second argument back as it came, followed by
    // CanDo as the decision.
    bool handleMessage(const QDBusMessage& Message, const QDBusConnection& C) override {
        if (Message.type() != QDBusMessage::MethodCallMessage) return false;
        Calls.append(Message.member());
        // The sender comes wrapped in a D-Bus variant, so it has to be unwrapped before PathIn can
        // read the path.
        Senders.append(Message.arguments().value(0).value<QDBusVariant>().variant());
        QDBusConnection(C).send(Message.createReply({Message.arguments().value(1), CanDo}));
        return true;
    }
    QStringList Calls;
    QVariantList Senders;
    bool CanDo = true;
};

TEST_F(ApplicationOverBus, TheApplicationsSinkDecidesWhetherACalculationIsSaved) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString calculation = NewControlValve();
    TSaveSink sink;
    ASSERT_TRUE(fClient->registerVirtualObject(QStringLiteral("/savesink"), &sink));
    ASSERT_EQ(Call(*fClient, fApp, QString::fromLatin1(ComServ::cObjectInterface),
                   QStringLiteral("Advise"), {QVariant::fromValue(QDBusObjectPath("/savesink"))})
                  .type(),
              QDBusMessage::ReplyMessage);
    TEventLog log;
    Log(fApp, "AfterSave", log);
    const QString file = dir.filePath(QStringLiteral("Ventil.FCV"));
    // A lambda because the same save is tried twice, once refused and once allowed.
    const auto saveAs = [&] { return GetAt(calculation, cCalculation, "SaveAs", {file}).toBool(); };
    sink.CanDo = false;
    // A refusal is a normal answer of false and not an error reply, and no file may have been
    // written.
    EXPECT_FALSE(saveAs());
    EXPECT_EQ(sink.Calls, QStringList{QStringLiteral("BeforeSave")});
    // The sender travels as the calculation's path in a variant.
    EXPECT_EQ(PathIn(sink.Senders.value(0)), calculation);
    EXPECT_FALSE(QFileInfo::exists(file));
    sink.CanDo = true;
    EXPECT_TRUE(saveAs());
    // AfterSave is a signal and can arrive after the reply to SaveAs, so it is waited for.
    ASSERT_TRUE(WaitFor([&log] { return !log.Names.isEmpty(); }));
    EXPECT_EQ(PathIn(log.Firsts.value(0).value<QDBusVariant>().variant()), calculation);

    // The saved file is a calculation file the application wraps on request.
    EXPECT_TRUE(Get("IsFQ7File", {file}).toBool());
    // Counted beforehand because the checks need the change and not the total: the loaded file
    // must get position before + 1.
    const int32_t before = Get("FQFileCount").toInt();
    const QString loaded = PathIn(Get("LoadFQFile", {file}));
    ASSERT_NE(loaded, QStringLiteral("/"));
    EXPECT_EQ(Get("FQFileCount").toInt(), before + 1);
    EXPECT_EQ(PathIn(Get("FQFiles", {before + 1})), loaded);
    // The file is found by its name in capitals too, so the comparison ignores case.
    EXPECT_EQ(PathIn(Get("FileOfName", {file.toUpper(), false})), loaded);
    // The sink is a local object and must leave the bus before it is destroyed.
    fClient->unregisterObject(QStringLiteral("/savesink"));
}

TEST_F(ApplicationOverBus, FilesTheOpenFileListAddsGetAFileObjectOnce) {
    TFQFileList* list = UFQFile::FQFileList();
    ASSERT_NE(list, nullptr);
    // The list belongs to the whole process and may already hold files, so the test compares with
    // this number.
    const int32_t before = Get("FQFileCount").toInt();
    ::TFQFile* file = list->Add();
    // Adding to the list is enough; the application has made its file object without being called
    // by the test.
    EXPECT_EQ(Get("FQFileCount").toInt(), before + 1);
    TFluvon11* app = Object(fApp);
    ASSERT_NE(app->ComFQFileOfFQFile(file), nullptr);
    // Reports the same file a second time. The count must stay, since a file that already has its
    // object gets no other.
    app->FileAdded(file);
    EXPECT_EQ(Get("FQFileCount").toInt(), before + 1);
    // Takes the file out of the shared list again, so that later tests do not find it there.
    list->Delete(file, true);
}

TEST_F(ApplicationOverBus, TheMainWindowIsShownHiddenAndKeptInFrontForTheClient) {
    QWidget* saved = WindowProcs::ApplicationMainForm();
    QWidget main;
    WindowProcs::SetApplicationMainForm(&main);
    EXPECT_FALSE(Get("Visible").toBool());
    ASSERT_EQ(Do("Show").type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(Get("Visible").toBool());
    // In Qt a visible window is hidden when its window flags change, so staying in front must not
    // cost the window its visibility.
    ASSERT_EQ(Do("SetAlwaysInFront", {true}).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(Get("AlwaysInFront").toBool());
    // Still shown after the change of style.
    EXPECT_TRUE(main.isVisible());
    ASSERT_EQ(Do("SetAlwaysInFront", {false}).type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(Get("AlwaysInFront").toBool());
    ASSERT_EQ(Do("Hide").type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(Get("Visible").toBool());
    // The property works like Show and Hide, and the client can use either.
    ASSERT_EQ(Do("SetVisible", {true}).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(main.isVisible());
    // Exit closes it, which ends a server whose main window it is.
    ASSERT_EQ(Do("Exit").type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(main.isVisible());
    WindowProcs::SetApplicationMainForm(saved);
}

TEST(ApplicationLanguages, LanguagesCountFromOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("test.MLD"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first language holds the texts as written and is not offered.
    f.write("FLUVON-MLD\t1\n"
            "LANG\tsrc\tOriginal\tOriginal\n"
            "LANG\tde\tGerman\tDeutsch\n"
            "LANG\ten\tEnglish\tEnglish\n");
    // Closed first, so that the contents are on disk before the dictionary reads the file.
    f.close();
    tYRKDictionary* dictionary = YRKComCtrls::YRKDictionary();
    // The dictionary is shared by the process, so its file name is kept and set again at the end.
    const QString savedFile = dictionary->FileName();
    dictionary->SetFileName(file);
    dictionary->Open();
    // Answers message boxes at once, so that none can hold up the test.
    YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) { return mrOk; });
    {
        // The inner block ends the life of both objects before the dictionary is closed underneath
        // them.
        TDataModuleLanguages languages;
        TFluvon11 app;
        // Calls the object as the bus would, but without a bus. The signature is "i" as soon as
        // there is an argument, so this helper suits calls with one integer or none.
        const auto get = [&app](const char* Member, const QVariantList& Args = {}) {
            return app
                .Invoke(QLatin1String(Member), Args.isEmpty() ? QString() : QStringLiteral("i"),
                        Args)
                .value(0);
        };
        // The file has three LANG lines; without the first, German is number 1 and English number
        // 2.
        EXPECT_EQ(get("LanguageCount").toInt(), 2);
        EXPECT_EQ(get("LanguageNames", {1}).toString(), QStringLiteral("German"));
        EXPECT_EQ(get("LanguageNames", {2}).toString(), QStringLiteral("English"));
        EXPECT_EQ(get("LanguageNames", {3}).toString(), QString());
        // The language module counts from zero and the client from one, so each value differs by
        // one between them.
        const int32_t active = languages.GetActiveLanguageNo();
        EXPECT_EQ(get("ActiveLanguage").toInt(), active + 1);
        app.Invoke(QStringLiteral("SetActiveLanguage"), QStringLiteral("i"), {2});
        // Number 2 of the client, English, is number 1 of the language module.
        EXPECT_EQ(languages.GetActiveLanguageNo(), 1);
        EXPECT_EQ(get("ActiveLanguage").toInt(), 2);
        app.Invoke(QStringLiteral("SetActiveLanguage"), QStringLiteral("i"), {1});
        EXPECT_EQ(get("ActiveLanguage").toInt(), 1);
    }
    YRKComCtrls::SetMessageDlgHook({});
    dictionary->Close();
    dictionary->SetFileName(savedFile);
}

TEST(ApplicationVersion, AProgramFileWithoutVersionInformationReadsADash) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("program"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no version here");
    f.close();
    // A file that carries no version information gives a dash for version and build, not an empty
    // text or an error.
    EXPECT_EQ(CoClassFluvon11::ProgramVersion(file), QStringLiteral("-"));
    EXPECT_EQ(CoClassFluvon11::ProgramBuild(file), QStringLiteral("-"));
}

TEST(ValveSizeReader, ReadsNumbersAndInchFractions) {
    // Inches says whether the number is to be converted from inches to millimetres.
    struct TCase {
        const char* Text;
        bool Inches;
        double Expected;
    };
    // With Inches the number is multiplied by 25.4: 2 gives 50.8 and 1 1/2 gives 38.1. A fraction
    // needs a blank before it, so "1-1/2" reads as 0, and so does a fraction with 0 above or below
    // the line. The row of twenty nines shows that long numbers are not limited to the integer
    // range.
    const TCase cases[] = {
        {"NPS 2\"", true, 50.8},
        {"1 1/2", false, 1.5},
        {"3/4", false, 0.75},
        {"1-1/2", false, 0},
        {"50", false, 50},
        {"2.5", true, 63.5},
        {"DN", false, 0},
        {"", false, 0},
        {"3", true, 76.2},
        {"NPS 1 1/2\"", true, 38.1},
        {"0/4", false, 0},
        {"1 1/0", false, 0},
        // The whole part comes first: a leading word reads nothing.
        {"DN 50", false, 0},
        {"  npS 4\" ", true, 101.6},
        {"99999999999999999999", false, 1e20},
    };
    for (const TCase& c : cases) {
        // Starts as true so that the rows without a usable number prove that the function sets it
        // to false itself.
        bool filter = true;
        EXPECT_NEAR(CoClassFluvon11::ReadValveSize(QLatin1String(c.Text), c.Inches, filter),
                    c.Expected, 1e-12)
            << c.Text;
        // The flag goes with the value: a size of 0 means that nothing is to be filtered.
        EXPECT_EQ(filter, c.Expected != 0) << c.Text;
    }
}

} // namespace

#include "CoClassFluvon11Test.moc"
