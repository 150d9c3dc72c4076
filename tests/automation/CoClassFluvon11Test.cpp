#include "automation/CoClassFluvon11.h"

#include "automation/CoClassCalculation.h"
#include "automation/ComHelpfulClasses.h"
#include "automation/ComObj.h"
#include "automation/ComServ.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FormatSettings.h"
#include "modules/controlvalves/ControlValvesLibrary.h"
#include "tests/automation/AutomationBus.h"

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>

using namespace AutomationBus;

namespace {

const QString cApp = QStringLiteral("org.fluvon.COMFluvon11.IFluvon11");
const QString cAppEvents = QStringLiteral("org.fluvon.COMFluvon11.IFluvon11Events");
const QString cData = QStringLiteral("org.fluvon.COMFluvon11.ICalculationData");
const QString cParameter = QStringLiteral("org.fluvon.COMFluvon11.IParameter");

// The plain events that reach the client, with their first argument.
class TEventLog : public QObject {
    Q_OBJECT

public:
    QStringList Names;
    QVariantList Firsts;
public slots:
    void Event(const QDBusMessage& M) {
        Names.append(M.member());
        Firsts.append(M.arguments().value(0));
    }
};

QString PathIn(const QVariant& V) {
    return V.value<QDBusObjectPath>().path();
}

class ApplicationOverBus : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        ControlValvesLibrary::Initialize();
        fApp = NewApp();
        ASSERT_NE(fApp, QStringLiteral("/"));
    }
    void TearDown() override {
        fClient->unregisterObject(QStringLiteral("/sink"));
        // The server-wide settings go back to their start values.
        TFluvon11* any =
            TFluvon11::ApplicationList().empty() ? nullptr : TFluvon11::ApplicationList().back();
        if (any) {
            any->SetRestartServerCalls(0);
            any->SetStayAlive(false);
            any->SetLinebreak(QStringLiteral("10"));
        }
        ComHelpfulClasses::SetMuteExceptions(true);
        TFluvon11::SetFallbackExceptionHandler(nullptr);
        ServerFixture::TearDown();
        EXPECT_TRUE(TFluvon11::ApplicationList().empty());
    }

    QString NewApp() {
        const QDBusMessage reply = Create(QStringLiteral("COMFluvon11.Fluvon11"));
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return PathIn(reply.arguments().value(0));
    }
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
    QVariant GetOn(const QString& Path, const char* Member, const QVariantList& Args = {}) {
        const QDBusMessage reply = DoOn(Path, Member, Args);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << Member << ": " << reply.errorMessage().toStdString();
        return reply.arguments().value(0);
    }
    QVariant GetAt(const QString& Path, const QString& Interface, const char* Member,
                   const QVariantList& Args = {}) {
        const QDBusMessage reply = Call(*fClient, Path, Interface, QLatin1String(Member), Args);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << Member << ": " << reply.errorMessage().toStdString();
        return reply.arguments().value(0);
    }
    void Release(const QString& Path) {
        ASSERT_EQ(Call(*fClient, Path, QString::fromLatin1(ComServ::cObjectInterface),
                       QStringLiteral("Release"))
                      .type(),
                  QDBusMessage::ReplyMessage);
    }
    void AdviseOn(const QString& Path) {
        fClient->registerVirtualObject(QStringLiteral("/sink"), &fSink);
        const QDBusMessage reply =
            Call(*fClient, Path, QString::fromLatin1(ComServ::cObjectInterface),
                 QStringLiteral("Advise"), {QVariant::fromValue(QDBusObjectPath("/sink"))});
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }
    void Log(const QString& Path, const char* Event, TEventLog& Log) {
        ASSERT_TRUE(fClient->connect(QString(), Path, cAppEvents, QLatin1String(Event), &Log,
                                     SLOT(Event(QDBusMessage))));
    }
    // The liquid case of the calculation object's tests: water at 20 °C in a
    // globe valve of DN 50.
    static QString LiquidCase() {
        return QStringLiteral("WhatToCalculate\t2\nPhase\t%1\nCalculatedPhase\t%2\n"
                              "ValveType\t%3\nLineSize\t3\nEnterDi\t%4\nEnterDi1\t%4\n"
                              "t1\t20\nP1\t10\np2\t6\nqm\t36000\nRho1\t998.2\nPv1\t0.02339\n"
                              "DNV\t50\nDiP\t50\nDiP1\t50\nkvs\t25\nSeat\t40\nfl2_75\t0.81\n"
                              "Kc_75\t0.6\nzy_75\t0.5\nfd_75\t0.46\nPc\t220.64\nEta1\t0.001002\n")
            .arg(int(phLiquid) + 2)
            .arg(int(cpLiquid) + 2)
            .arg(int(vtGlobe) + 2)
            .arg(int(edDi) + 2);
    }
    QString NewControlValve() { return PathIn(Get("NewCalculation", {1})); }
    QString ParamOf(const QString& Calculation, const QString& Name) {
        const QString data = PathIn(GetAt(
            Calculation, QStringLiteral("org.fluvon.COMFluvon11.ICalculation"), "CalculationData"));
        return PathIn(GetAt(data, cData, "ParamByName", {Name}));
    }

    // A sink that only takes the calls of events with answers.
    class TSink : public QDBusVirtualObject {
    public:
        QString introspect(const QString&) const override { return QString(); }
        bool handleMessage(const QDBusMessage& Message, const QDBusConnection& C) override {
            if (Message.type() != QDBusMessage::MethodCallMessage) return false;
            QDBusConnection(C).send(Message.createReply(Message.arguments().mid(1)));
            return true;
        }
    };

    QString fApp;
    TSink fSink;
};

TEST_F(ApplicationOverBus, AClientMakesTheApplicationAndSizesALiquidCaseThroughIt) {
    ASSERT_EQ(TFluvon11::ApplicationList().size(), 1u);
    EXPECT_EQ(TFluvon11::ApplicationList().front(), Object(fApp));
    const QString calculation = NewControlValve();
    ASSERT_NE(calculation, QStringLiteral("/"));
    EXPECT_EQ(Get("CalculationCount").toInt(), 1);
    EXPECT_EQ(PathIn(Get("Calculations", {1})), calculation);
    // The calculation's application is this object.
    EXPECT_EQ(PathIn(GetAt(calculation, QStringLiteral("org.fluvon.COMFluvon11.ICalculation"),
                           "Application")),
              fApp);
    const QString data = PathIn(GetAt(
        calculation, QStringLiteral("org.fluvon.COMFluvon11.ICalculation"), "CalculationData"));
    ASSERT_EQ(
        Call(*fClient, data, cData, QStringLiteral("SetMultipleParams"), {LiquidCase()}).type(),
        QDBusMessage::ReplyMessage);
    const double kv =
        GetAt(ParamOf(calculation, QStringLiteral("kv")), cParameter, "Value").toDouble();
    // IEC 60534-2-1, turbulent, not choked: Kv = qm / sqrt(1000 rho1 dp).
    EXPECT_NEAR(kv, 36000 / std::sqrt(1000 * 998.2 * 4), 0.09);
    EXPECT_NEAR(kv, 18.02, 0.1);
    // A released calculation leaves its slot: nothing, no error.
    Release(calculation);
    EXPECT_EQ(Get("CalculationCount").toInt(), 1);
    EXPECT_EQ(PathIn(Get("Calculations", {1})), QStringLiteral("/"));
    EXPECT_EQ(PathIn(Get("Calculations", {2})), QStringLiteral("/"));
}

TEST_F(ApplicationOverBus, TheKindsOneToTwentySixAreOfferedAndOthersGiveNothing) {
    EXPECT_EQ(Get("CalculationKindCount").toInt(), 26);
    EXPECT_EQ(PathIn(Get("NewDialog", {0})), QStringLiteral("/"));
    EXPECT_EQ(PathIn(Get("NewDialog", {27})), QStringLiteral("/"));
    EXPECT_EQ(PathIn(Get("NewCalculation", {-1})), QStringLiteral("/"));
    EXPECT_EQ(PathIn(Get("NewCalculation", {27})), QStringLiteral("/"));
    EXPECT_EQ(Get("CalculationCount").toInt(), 0);
    // Orifice plates have no document class in this server.
    const QDBusMessage missing = Do("NewCalculation", {2});
    ASSERT_EQ(missing.type(), QDBusMessage::ErrorMessage);
    EXPECT_FALSE(missing.errorMessage().isEmpty());
    EXPECT_EQ(Get("CalculationCount").toInt(), 0);

    EXPECT_EQ(Get("CalculationKinds", {1}).toString(), QStringLiteral("ControlValve"));
    EXPECT_EQ(Get("CalculationKinds", {2}).toString(), QString());
    EXPECT_EQ(Get("CalculationKinds", {27}).toString(), QString());
    EXPECT_EQ(Get("IndexOfCalculationKind", {QStringLiteral("ControlValve")}).toInt(), 1);
    EXPECT_EQ(Get("IndexOfCalculationKind", {QStringLiteral("controlvalve")}).toInt(), 1);
    EXPECT_EQ(Get("IndexOfCalculationKind", {QStringLiteral("Kein Modul")}).toInt(), -1);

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
        {"FileExtension", 2, ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Get(c.Member, {c.Kind}).toString(), QLatin1String(c.Expected))
            << c.Member << " " << c.Kind;
    EXPECT_FALSE(Get("ModuleDescription", {1}).toString().isEmpty());
}

TEST_F(ApplicationOverBus, SeparatorsGiveWayToEachOther) {
    TFormatSettings& settings = Rtl::FormatSettings();
    const TFormatSettings saved = settings;
    const auto byte = [](char C) { return QVariant::fromValue<uchar>(uchar(C)); };
    ASSERT_EQ(Do("SetDecimalSeparator", {byte('.')}).type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(Do("SetThousandSeparator", {byte(',')}).type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(Do("SetDecimalSeparator", {byte(',')}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Get("DecimalSeparator").value<uchar>(), uchar(','));
    EXPECT_EQ(Get("ThousandSeparator").value<uchar>(), uchar('.'));
    EXPECT_EQ(settings.ThousandSeparator, u'.');
    ASSERT_EQ(Do("SetThousandSeparator", {byte(',')}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(settings.DecimalSeparator, u'.');
    ASSERT_EQ(Do("SetShortDateFormat", {QStringLiteral("dd.MM.yyyy")}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(Get("ShortDateFormat").toString(), QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(settings.ShortDateFormat, QStringLiteral("dd.MM.yyyy"));
    settings = saved;
}

TEST_F(ApplicationOverBus, TheLineBreakCodeChoosesTheSeparatorOfParameterNotes) {
    EXPECT_EQ(Get("Linebreak").toString(), QStringLiteral("10"));
    ASSERT_EQ(Do("SetLinebreak", {QStringLiteral("13")}).type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(Do("SetLinebreak", {QStringLiteral("xyz")}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Get("Linebreak").toString(), QStringLiteral("13"));
    EXPECT_EQ(ComHelpfulClasses::LineSeparator(), QStringLiteral("\r"));
    ASSERT_EQ(Do("SetLinebreak", {QStringLiteral("excel")}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Get("Linebreak").toString(), QStringLiteral("excel"));
    EXPECT_EQ(ComHelpfulClasses::LineSeparator(), QStringLiteral("\n"));

    const QString p1 = ParamOf(NewControlValve(), QStringLiteral("P1"));
    ASSERT_EQ(
        Call(*fClient, p1, cParameter, QStringLiteral("SetNote"), {QStringLiteral("erste\nzweite")})
            .type(),
        QDBusMessage::ReplyMessage);
    EXPECT_EQ(GetAt(p1, cParameter, "Note").toString(), QStringLiteral("erste\nzweite"));
    ASSERT_EQ(Do("SetLinebreak", {QStringLiteral("1310")}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(GetAt(p1, cParameter, "Note").toString(), QStringLiteral("erste\r\nzweite"));
    ASSERT_EQ(Do("SetLinebreak", {QStringLiteral("1013")}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(GetAt(p1, cParameter, "Note").toString(), QStringLiteral("erste\n\rzweite"));
}

TEST_F(ApplicationOverBus, ANewApplicationEndsThePreviousStayAlive) {
    ASSERT_EQ(Do("SetStayAlive", {true}).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(Get("StayAlive").toBool());
    // This client and the server's hold.
    EXPECT_EQ(Get("Instances").toInt(), 2);
    const QString second = NewApp();
    EXPECT_FALSE(Get("StayAlive").toBool());
    EXPECT_FALSE(GetOn(second, "StayAlive").toBool());
    EXPECT_EQ(Get("Instances").toInt(), 1);
    EXPECT_EQ(TFluvon11::ApplicationList().size(), 2u);
    EXPECT_EQ(GetOn(second, "RestartServerCalls").toInt(), 0);
}

TEST_F(ApplicationOverBus, StayAliveKeepsTheServerUntilItIsSwitchedOff) {
    bool lastReleased = false;
    QObject::connect(fServer.get(), &TComServer::LastObjectReleased,
                     [&lastReleased] { lastReleased = true; });
    ASSERT_EQ(Do("SetStayAlive", {true}).type(), QDBusMessage::ReplyMessage);
    Release(fApp);
    EXPECT_FALSE(lastReleased);
    ASSERT_EQ(TFluvon11::ApplicationList().size(), 1u);
    // A later client: with RestartServerCalls 0 its object ends the stay-alive.
    const QString second = NewApp();
    EXPECT_TRUE(WaitFor([] { return TFluvon11::ApplicationList().size() == 1; }));
    EXPECT_EQ(TFluvon11::ApplicationList().front(), Object(second));
    EXPECT_FALSE(lastReleased);
    Release(second);
    EXPECT_TRUE(lastReleased);
    EXPECT_TRUE(TFluvon11::ApplicationList().empty());
}

TEST_F(ApplicationOverBus, RestartServerCallsKeepsTheServerAliveForThatManyObjects) {
    const int32_t created = TFluvon11::CreationCount();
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
    ASSERT_EQ(Do("SetRestartServerCalls", {1}).type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(Get("StayAlive").toBool());
}

TEST_F(ApplicationOverBus, TheSmallMembersAnswerAsClientsExpect) {
    EXPECT_TRUE(Get("IsFQ7File", {QString()}).toBool());
    EXPECT_FALSE(Get("IsFQ7File", {QStringLiteral("/nowhere/x.FCV")}).toBool());
    EXPECT_EQ(Do("Close").type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Do("EnableLogging", {QStringLiteral("/tmp/never.ini")}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_TRUE(Get("MuteExceptions").toBool());
    ASSERT_EQ(Do("SetMuteExceptions", {false}).type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(ComHelpfulClasses::MuteExceptions());
    ASSERT_EQ(Do("SetMuteExceptions", {true}).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(Get("WantEvents").toBool());
    EXPECT_NE(PathIn(Get("Units")), QStringLiteral("/"));
    EXPECT_NE(PathIn(Get("Signis")), QStringLiteral("/"));
    EXPECT_NE(PathIn(Get("Formulas")), QStringLiteral("/"));
    EXPECT_EQ(Get("LanguageNames", {0}).toString(), QString());
    // Without a main window there is nothing to show.
    EXPECT_FALSE(Get("Visible").toBool());
    EXPECT_EQ(Get("FQFileCount").toInt(), 0);
    EXPECT_EQ(PathIn(Get("FQFiles", {1})), QStringLiteral("/"));
    const QString exportObject = PathIn(Get("NewFQExport"));
    EXPECT_NE(exportObject, QStringLiteral("/"));
    EXPECT_EQ(Get("FQExportCount").toInt(), 1);
    EXPECT_EQ(PathIn(Get("FQExports", {1})), exportObject);
    EXPECT_EQ(PathIn(Get("FQExports", {2})), QStringLiteral("/"));
    EXPECT_EQ(PathIn(Get("FileOfName", {QStringLiteral("/nowhere/x.FCV"), false})),
              QStringLiteral("/"));
}

TEST(ApplicationVersion, AProgramFileWithoutVersionInformationReadsADash) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("program"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no version here");
    f.close();
    EXPECT_EQ(CoClassFluvon11::ProgramVersion(file), QStringLiteral("-"));
    EXPECT_EQ(CoClassFluvon11::ProgramBuild(file), QStringLiteral("-"));
}

TEST(ValveSizeReader, ReadsNumbersAndInchFractions) {
    struct TCase {
        const char* Text;
        bool Inches;
        double Expected;
    };
    const TCase cases[] = {
        {"NPS 2\"", true, 50.8}, {"1 1/2", false, 1.5},
        {"3/4", false, 0.75},    {"1-1/2", false, 0},
        {"50", false, 50},       {"2.5", true, 63.5},
        {"DN", false, 0},        {"", false, 0},
        {"3", true, 76.2},       {"NPS 1 1/2\"", true, 38.1},
        {"0/4", false, 0},       {"1 1/0", false, 0},
    };
    for (const TCase& c : cases) {
        bool filter = true;
        EXPECT_NEAR(CoClassFluvon11::ReadValveSize(QLatin1String(c.Text), c.Inches, filter),
                    c.Expected, 1e-12)
            << c.Text;
        EXPECT_EQ(filter, c.Expected != 0) << c.Text;
    }
}

} // namespace

#include "CoClassFluvon11Test.moc"
