/*
 * Drives one control-valve calculation object as a client would, through D-Bus calls and signals,
 * and checks the answers against hand-computed numbers or the document behind it. The main fixture
 * creates the calculation, exports it to a client connection and keeps its object path. Calls go
 * out by that path, while the helper for parameters reads the same document in process, so one
 * test can compare both sides. Event tests register a sink or connect counters first, trigger a
 * change and then make one more call, whose answer shows that earlier events have arrived. The
 * later tests use no bus and check which handlers stay on a document once its calculation is
 * deleted.
 */
#include "automation/CoClassCalculation.h"

#include "automation/COMFluvon11_TLB.h"
#include "automation/CoClassFluvon11.h"
#include "automation/ComObj.h"
#include "automation/ComServ.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/FQAdditionalData.h"
#include "modules/controlvalves/ControlValvesLibrary.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/throttling/uResistor.h"
#include "tests/automation/AutomationBus.h"
#include "tests/automation/ControlValveLiquidCase.h"
#include "tests/modules/controlvalves/ValveSelectionFixture.h"

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

using namespace AutomationBus;
using CoClassCalculation::TCalculation;

namespace {

// Counts the plain events of one name that reach the client.
class TEventCounter : public QObject {
    Q_OBJECT

public:
    // Grows only while the client's events are being delivered, so a test has to wait or make
    // another call before it compares the number.
    int Count = 0;
public slots:
    void Event(const QDBusMessage&) { ++Count; }
};

// The client's sink: answers the events with references with Answer.
class TCalculationSink : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return QString(); }
    // Answers calls in place of a real client object. Anything but a method call is handed back
    // with false, which leaves it to the connection. The member name is logged before the reply is
    // built, so a test can tell that an event was asked even if it was refused.
    bool handleMessage(const QDBusMessage& Message, const QDBusConnection& Connection) override {
        if (Message.type() != QDBusMessage::MethodCallMessage) return false;
        Received.append(Message.member());
        // The reply repeats the arguments as they came, which is how values passed by reference
        // return unchanged. Only BeforeSave with its two arguments gets a new second one: a call
        // with (calculation, true) is answered with (calculation, false) while CanSave is false.
        QVariantList answer = Message.arguments();
        if (Message.member() == QStringLiteral("BeforeSave") && answer.size() == 2)
            answer[1] = CanSave;
        QDBusConnection(Connection).send(Message.createReply(answer));
        // True marks the message as handled, so Qt does not answer the call a second time with an
        // error.
        return true;
    }
    // Read anew at each BeforeSave, so a test may switch it between two saves without registering
    // the sink again.
    bool CanSave = true;
    QStringList Received;
};

// Holds both ends of the connection for a test: the calculation on the server's side and the
// client that calls it. Do returns the raw reply for tests that expect an error, Get also demands
// success, and Param goes past the bus straight to the document.
class CalculationOverBus : public ServerFixture {
protected:
    void SetUp() override {
        // The base comes first because the export below needs its fServer and fClient. The library
        // is initialised before CalcSCM is asked for the control-valve class, and the application
        // exists before the calculation that is given a pointer to it.
        ServerFixture::SetUp();
        ControlValvesLibrary::Initialize();
        fApplication = std::make_unique<TFluvon11>();
        fCalculation = new TCalculation(CalcTypes::CalcSCM(ckControlValves), fApplication.get(),
                                        fApplication.get());
        // The object is exported for this client's bus name, and the returned path is the address
        // that the helpers below use for their calls.
        fPath = fServer->Export(fCalculation, fClient->baseService());
    }
    void TearDown() override {
        // Takes things down in the reverse order of use: first the sink, then the calculation,
        // then the application it points to, and the connections last. Unregistering a path at
        // which no sink was ever set does no harm, and neither does deleting through a QPointer
        // that is already null.
        fClient->unregisterObject(QStringLiteral("/sink"));
        delete fCalculation.data();
        fApplication.reset();
        ServerFixture::TearDown();
    }

    QDBusMessage Do(const char* Member, const QVariantList& Args = {}) {
        return Call(*fClient, fPath, fCalculation->InterfaceName(), QLatin1String(Member), Args);
    }
    // A call that fails is recorded as a test failure but does not stop the test. The result is
    // then an invalid QVariant, which reads as 0, false or an empty string, so later checks of the
    // same test may fail as a consequence of the first.
    QVariant Get(const char* Member, const QVariantList& Args = {}) {
        const QDBusMessage reply = Do(Member, Args);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << Member << ": " << reply.errorMessage().toStdString();
        return reply.arguments().value(0);
    }
    // Wraps the value so that it travels as a D-Bus variant. The same argument can therefore carry
    // a unit name such as "kPa", a unit number such as 1, or plain bytes as in the SetData test.
    static QVariant Unit(const QVariant& V) { return QVariant::fromValue(QDBusVariant(V)); }
    // Asks the server for the path at each use instead of keeping it, which costs one extra call.
    // The benchmark below therefore fetches it once, before the clock starts.
    QString DataPath() { return Get("CalculationData").value<QDBusObjectPath>().path(); }
    QDBusMessage SetParams(const QString& Lines) {
        return Call(*fClient, DataPath(), QStringLiteral("org.fluvon.COMFluvon11.ICalculationData"),
                    QStringLiteral("SetMultipleParams"), {Lines});
    }
    // Gives null when the document has no item of that name or the item is not a TCalcParameter.
    // The tests dereference the result directly, so they may only pass names that the
    // control-valve document has.
    TCalcParameter* Param(const char* Name) const {
        return qobject_cast<TCalcParameter*>(
            fCalculation->Document()->CalcItemByName(QLatin1String(Name)));
    }
    // The sink is registered under its path before the server is told of it, since the server may
    // call that path from then on. A failing ASSERT leaves only this helper, not the test that
    // called it.
    void Advise() {
        ASSERT_TRUE(fClient->registerVirtualObject(QStringLiteral("/sink"), &fSink));
        const QDBusMessage reply =
            Call(*fClient, fPath, QString::fromLatin1(ComServ::cObjectInterface),
                 QStringLiteral("Advise"), {QVariant::fromValue(QDBusObjectPath("/sink"))});
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }
    // The empty service name accepts the signal from any sender, so path, interface and event name
    // alone select it. Events raised before this connection are not counted, which lets a test
    // prepare its document first. The counter must live as long as events are expected.
    void Count(const char* Event, TEventCounter& Counter) {
        ASSERT_TRUE(fClient->connect(QString(), fPath, fCalculation->EventInterfaceName(),
                                     QLatin1String(Event), &Counter, SLOT(Event(QDBusMessage))));
    }

    static QString LiquidCase() { return AutomationTest::ControlValveLiquidCase(); }

    std::unique_ptr<TFluvon11> fApplication;
    // Becomes null by itself when the calculation is destroyed, so TearDown cannot delete it
    // twice.
    QPointer<TCalculation> fCalculation;
    QString fPath;
    TCalculationSink fSink;
};

TEST_F(CalculationOverBus, AWindowLessControlValveCalculationIsReadyWithItsOwnDocument) {
    EXPECT_EQ(Get("CalculationKind").toInt(), 1);
    EXPECT_EQ(Get("FileExtension").toString(), QStringLiteral("FCV"));
    EXPECT_TRUE(Get("Assigned").toBool());
    EXPECT_TRUE(Get("IsCalculated").toBool());
    // One reference pressure is asked for in two units: 1.01325 bar times 100 gives 101.325 kPa.
    // The tolerance grows with the size of the number.
    EXPECT_NEAR(Get("GetRefPressure", {Unit(QStringLiteral("bar"))}).toDouble(), 1.01325, 1e-12);
    EXPECT_NEAR(Get("GetRefPressure", {Unit(QStringLiteral("kPa"))}).toDouble(), 101.325, 1e-9);
    // A unit as a number n is unit n - 1: 1 is the basic unit bar.
    EXPECT_NEAR(Get("GetRefPressure", {Unit(1)}).toDouble(), 1.01325, 1e-12);
    // The path "/" stands for no object in these tests, so any other path shows that the
    // calculation handed out a real one.
    EXPECT_NE(Get("CalculationData").value<QDBusObjectPath>().path(), QStringLiteral("/"));
    EXPECT_NE(Get("OptionalData").value<QDBusObjectPath>().path(), QStringLiteral("/"));
    // An unknown unit is an error, not a silent bar.
    EXPECT_EQ(Do("GetRefPressure", {Unit(QStringLiteral("Furlong"))}).type(),
              QDBusMessage::ErrorMessage);
}

TEST_F(CalculationOverBus, TheLiquidCaseIsSizedThroughTheCalculationData) {
    const QDBusMessage reply = SetParams(LiquidCase());
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // IEC 60534-2-1, turbulent, not choked: Kv = qm / sqrt(1000 rho1 dp).
    const double expected = 36000 / std::sqrt(1000 * 998.2 * 4);
    // Checks the formula itself against a number worked out by hand: 1000 * 998.2 * 4 is 3992800,
    // its root about 1998.2, and 36000 / 1998.2 about 18.02. The calculation may then differ from
    // it by half a percent, about 0.09.
    EXPECT_NEAR(expected, 18.02, 0.01);
    EXPECT_NEAR(double(Param("kv")->GetValue()), expected, expected * 0.005);
    // Read back over the bus as a client would.
    const QDBusMessage kv =
        Call(*fClient, DataPath(), QStringLiteral("org.fluvon.COMFluvon11.ICalculationData"),
             QStringLiteral("ParamByName"), {QStringLiteral("kv")});
    ASSERT_EQ(kv.type(), QDBusMessage::ReplyMessage);
    const QString kvPath = kv.arguments().value(0).value<QDBusObjectPath>().path();
    const QVariant value =
        Call(*fClient, kvPath, QStringLiteral("org.fluvon.COMFluvon11.IParameter"),
             QStringLiteral("Value"))
            .arguments()
            .value(0);
    EXPECT_NEAR(value.toDouble(), expected, expected * 0.005);
    // The messages of the calculation reach the client without a box (the
    // noise needs the acoustic data of a database valve, which this case
    // leaves open).
    const int count = Get("MessageCount").toInt();
    // Message numbers start at 1 and include the count itself, so the loop runs from 1 to count.
    // Without the check for more than zero the loop could run no round and prove nothing.
    EXPECT_GT(count, 0);
    for (int i = 1; i <= count; ++i)
        EXPECT_FALSE(Get("Messages", {i}).toString().isEmpty()) << i;
}

TEST_F(CalculationOverBus, PressureValuesCrossInTheClientsUnitAndAsGaugeValues) {
    ASSERT_EQ(SetParams(LiquidCase()).type(), QDBusMessage::ReplyMessage);
    const QVariant kPa = Unit(QStringLiteral("kPa"));
    // The inlet pressure of 10 bar is 1000 kPa absolute. With the last argument true, the
    // reference pressure is taken off: 1000 - 101.325 = 898.675 kPa.
    EXPECT_NEAR(Get("GetPressureValue", {QStringLiteral("P1"), kPa, false}).toDouble(), 1000, 1e-9);
    EXPECT_NEAR(Get("GetPressureValue", {QStringLiteral("P1"), kPa, true}).toDouble(), 898.675,
                1e-9);
    ASSERT_EQ(Do("SetPressureValue", {QStringLiteral("P1"), 500.0, kPa, true}).type(),
              QDBusMessage::ReplyMessage);
    // The way in is the reverse: 500 kPa gauge is 5 bar, plus the reference of 1.01325 bar gives
    // the stored absolute 6.01325 bar. The input state shows that the value counts as entered by
    // the user.
    EXPECT_NEAR(double(Param("P1")->GetValue()), 6.01325, 1e-9);
    EXPECT_EQ(Param("P1")->GetInputState(), isUser);
    // A changed reference pressure moves the gauge values.
    ASSERT_EQ(Do("SetRefPressure", {1.0, Unit(QStringLiteral("bar"))}).type(),
              QDBusMessage::ReplyMessage);
    // The stored absolute pressure stays at 6.01325 bar when the reference changes. Only the
    // difference moves: 6.01325 - 1.0 = 5.01325 bar gauge.
    EXPECT_NEAR(Get("GetPressureValue", {QStringLiteral("P1"), Unit(QStringLiteral("bar")), true})
                    .toDouble(),
                5.01325, 1e-9);
    // A name the document does not have gives 0; a parameter without value an error naming it.
    EXPECT_EQ(Get("GetPressureValue", {QStringLiteral("Unbekannt"), kPa, false}).toDouble(), 0);
    // The value is taken away in process, past the bus, to reach a state in which the parameter
    // exists but has nothing to return. That case must be an error, unlike the unknown name above,
    // which answers 0.
    Param("p2")->SetValueState(vsUndefined);
    const QDBusMessage empty = Do("GetPressureValue", {QStringLiteral("p2"), kPa, false});
    ASSERT_EQ(empty.type(), QDBusMessage::ErrorMessage);
    EXPECT_TRUE(empty.errorMessage().contains(QStringLiteral("p2")));
    // A looked-up value the client may not change refuses the new one by name.
    Param("P1")->SetCanBeModified(false);
    // The refusal needs both conditions set here: the parameter may not be modified, and its value
    // counts as looked up in a database. The value is remembered next so that the refused call can
    // be shown to change neither it nor its input state.
    Param("P1")->SetInputState(isDataBase);
    const Extended looked = Param("P1")->GetValue();
    const QDBusMessage refused = Do("SetPressureValue", {QStringLiteral("P1"), 700.0, kPa, false});
    ASSERT_EQ(refused.type(), QDBusMessage::ErrorMessage);
    EXPECT_TRUE(refused.errorMessage().contains(QStringLiteral("P1")))
        << refused.errorMessage().toStdString();
    EXPECT_EQ(Param("P1")->GetValue(), looked);
    EXPECT_EQ(Param("P1")->GetInputState(), isDataBase);
}

TEST_F(CalculationOverBus, FilesOpenSaveAndClose) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(SetParams(LiquidCase()).type(), QDBusMessage::ReplyMessage);
    // A missing file changes nothing.
    EXPECT_FALSE(Get("Open", {dir.filePath(QStringLiteral("fehlt.FCV"))}).toBool());
    EXPECT_NEAR(double(Param("qm")->GetValue()), 36000, 1e-9);
    // The document has no file name yet, so a plain Save answers false. The same call answers true
    // further down, once SaveAs has given it the name.
    EXPECT_FALSE(Get("Save").toBool());
    const QString file = dir.filePath(QStringLiteral("Ventil.FCV"));
    EXPECT_TRUE(Get("SaveAs", {file}).toBool());
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(Get("FileName").toString(), file);
    // Save now writes to the name that SaveAs left behind. The file then serves as the source for
    // Open after Clear, so it has to be complete at this point.
    EXPECT_TRUE(Get("Save").toBool());
    // The saved document has its open calculation file, which a client reads.
    const QString filePath = Get("FQFile").value<QDBusObjectPath>().path();
    ASSERT_NE(filePath, QStringLiteral("/"));
    EXPECT_EQ(Call(*fClient, filePath, QStringLiteral("org.fluvon.COMFluvon11.IFQFile"),
                   QStringLiteral("CalculationKind"))
                  .arguments()
                  .value(0)
                  .toInt(),
              1);
    // Clear resets, Open reads the saved state back.
    ASSERT_EQ(Do("Clear").type(), QDBusMessage::ReplyMessage);
    // After Clear the flow may have no value at all or a default one, and both are accepted.
    // IsAvail is asked first, so the comparison with 36000 is made only on a value that exists.
    EXPECT_FALSE(MathUtil::IsAvail(Param("qm")->GetValue()) && Param("qm")->GetValue() == 36000);
    EXPECT_TRUE(Get("Open", {file}).toBool());
    EXPECT_NEAR(double(Param("qm")->GetValue()), 36000, 1e-9);
    ASSERT_EQ(Do("New").type(), QDBusMessage::ReplyMessage);
    // New leaves the calculation with a document, whereas Close below takes it away. That
    // difference is what Assigned reports in the two places.
    EXPECT_TRUE(Get("Assigned").toBool());
    // Close frees the document; a second Close does nothing.
    ASSERT_EQ(Do("Close").type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(Get("Assigned").toBool());
    EXPECT_EQ(Do("Close").type(), QDBusMessage::ReplyMessage);
    // The file extension comes from the document, so asking for it after Close is an error and not
    // an empty string. Close itself may be called in that state.
    EXPECT_EQ(Do("FileExtension").type(), QDBusMessage::ErrorMessage);
}

TEST_F(CalculationOverBus, DataReadAndPutBackGivesTheSameDocument) {
    ASSERT_EQ(SetParams(LiquidCase()).type(), QDBusMessage::ReplyMessage);
    const QDBusMessage data = Do("Data");
    ASSERT_EQ(data.type(), QDBusMessage::ReplyMessage) << data.errorMessage().toStdString();
    // The bytes stay in the form in which they arrived and go back that way. Clear comes between
    // reading and putting back, so the flow of 36000 and the Kv checked afterwards come from these
    // bytes and not from what the document held before.
    const QVariant bytes = data.arguments().value(0);
    ASSERT_EQ(Do("Clear").type(), QDBusMessage::ReplyMessage);
    const QDBusMessage put = Do("SetData", {bytes});
    ASSERT_EQ(put.type(), QDBusMessage::ReplyMessage) << put.errorMessage().toStdString();
    EXPECT_NEAR(double(Param("qm")->GetValue()), 36000, 1e-9);
    const double expected = 36000 / std::sqrt(1000 * 998.2 * 4);
    EXPECT_NEAR(double(Param("kv")->GetValue()), expected, expected * 0.005);
    // Bytes that are no document are refused.
    EXPECT_EQ(Do("SetData", {Unit(QByteArray("kein Dokument"))}).type(),
              QDBusMessage::ErrorMessage);
}

TEST_F(CalculationOverBus, MessagesOutsideTheirRangeAreEmpty) {
    ASSERT_EQ(SetParams(LiquidCase()).type(), QDBusMessage::ReplyMessage);
    const int count = Get("MessageCount").toInt();
    // Valid numbers run from 1 to count. The tests ask just outside both ends, 0 and count + 1,
    // and expect an empty text or 0. Since Get also demands a normal reply, an error would not
    // pass for an empty message.
    EXPECT_EQ(Get("Messages", {0}).toString(), QString());
    EXPECT_EQ(Get("Messages", {count + 1}).toString(), QString());
    EXPECT_EQ(Get("MessageClasses", {0}).toInt(), 0);
    EXPECT_EQ(Get("MessageClasses", {count + 1}).toInt(), 0);
    EXPECT_EQ(Get("MessageID", {0}).toInt(), 0);
    EXPECT_EQ(Get("MessageID", {count + 1}).toInt(), 0);
    if (count > 0) {
        // Takes an identifier that the calculation has really reported and finds it again through
        // HasMessage. The number -12345 below serves as one that was not reported. With no
        // messages there is nothing to look up, hence the condition.
        const int id = Get("MessageID", {1}).toInt();
        EXPECT_TRUE(Get("HasMessage", {id}).toBool());
    }
    EXPECT_FALSE(Get("HasMessage", {-12345}).toBool());
}

TEST_F(CalculationOverBus, SchemesAreReadOnlyFromTheTemplateFolders) {
    // The unit number of P1 shows whether a scheme took effect. The three names climb out of a
    // folder or start at the root. Each must answer false, and the unit must be the same as before
    // the three calls.
    const int unit = Param("P1")->GetCalcUnitNo();
    EXPECT_FALSE(Get("LoadUnitScheme", {QStringLiteral("../../etc/passwd"), false}).toBool());
    EXPECT_FALSE(Get("LoadUnitScheme", {QStringLiteral("/tmp/Schema"), true}).toBool());
    EXPECT_FALSE(Get("LoadSigniScheme", {QStringLiteral("../Schema"), false}).toBool());
    EXPECT_EQ(Param("P1")->GetCalcUnitNo(), unit);
}

TEST_F(CalculationOverBus, ModuleFunctionsRunOnlyByTheirListedNames) {
    const QString list = Get("ModuleFuncList").toString();
    // The line end belongs to the text searched for, since the list holds one name per line, each
    // closed by CR and LF. A name that merely starts with "Calculate" and goes on would not match.
    EXPECT_TRUE(list.contains(QStringLiteral("RefreshResistors\r\n")));
    EXPECT_TRUE(list.contains(QStringLiteral("Calculate\r\n")));
    ASSERT_EQ(SetParams(LiquidCase()).type(), QDBusMessage::ReplyMessage);
    const double kv = double(Param("kv")->GetValue());
    // Unknown and unlisted names (a destructive one among them) do nothing.
    for (const char* name : {"GibtEsNicht", "deleteLater", "Storno"})
        EXPECT_EQ(Do("ModuleFunc", {QLatin1String(name)}).type(), QDBusMessage::ReplyMessage)
            << name;
    // An unlisted name gets an ordinary reply, so the reply alone does not show that nothing ran.
    // The document that is still there and the unchanged flow do. "deleteLater" is a slot of each
    // QObject, which a call by name without the list could reach.
    EXPECT_TRUE(Get("Assigned").toBool());
    EXPECT_NEAR(double(Param("qm")->GetValue()), 36000, 1e-9);
    EXPECT_EQ(Do("ModuleFunc", {QStringLiteral("Calculate")}).type(), QDBusMessage::ReplyMessage);
    EXPECT_NEAR(double(Param("kv")->GetValue()), kv, 1e-9);
    // A document without resistor stages lists none.
    EXPECT_EQ(Get("GetResistors").toString(), QString());
}

TEST_F(CalculationOverBus, EachSetOfValuesBringsOneCalculationPairOfEvents) {
    ASSERT_EQ(SetParams(LiquidCase()).type(), QDBusMessage::ReplyMessage);
    // The sink and the counters are set up only after the liquid case, so its calculation is not
    // counted. The three values sent next must then bring one pair of events together, not one
    // pair each.
    Advise();
    TEventCounter before, after;
    Count("BeforeCalculate", before);
    Count("AfterCalculate", after);
    ASSERT_EQ(SetParams(QStringLiteral("qm\t30000\nP1\t11\np2\t7\n")).type(),
              QDBusMessage::ReplyMessage);
    // Waiting for at least one event and then comparing with exactly one are separate steps. A
    // surplus pair that is still on its way would be missed if the counts were compared right
    // after the wait.
    ASSERT_TRUE(WaitFor([&] { return after.Count >= 1; }));
    // Anything still under way arrives before this answer.
    Get("Assigned");
    EXPECT_EQ(before.Count, 1);
    EXPECT_EQ(after.Count, 1);
    // Nothing goes out while the application does not want events.
    fApplication->SetWantEvents(false);
    ASSERT_EQ(SetParams(QStringLiteral("qm\t25000\n")).type(), QDBusMessage::ReplyMessage);
    Get("Assigned");
    EXPECT_EQ(before.Count, 1);
    EXPECT_EQ(after.Count, 1);
}

TEST_F(CalculationOverBus, ASinkThatRefusesTheSaveKeepsTheFileUnwritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Advise();
    fSink.CanSave = false;
    const QString file = dir.filePath(QStringLiteral("Ventil.FCV"));
    // SaveAs is called on the object itself, so its return value comes straight back. The sink's
    // answer decides it: false keeps the file from being written, and the same call with true
    // writes it.
    EXPECT_FALSE(fCalculation->SaveAs(file));
    EXPECT_TRUE(fSink.Received.contains(QStringLiteral("BeforeSave")));
    EXPECT_FALSE(QFileInfo::exists(file));
    fSink.CanSave = true;
    EXPECT_TRUE(fCalculation->SaveAs(file));
    EXPECT_TRUE(QFileInfo::exists(file));
    // While events are off the sink is not asked.
    fApplication->SetWantEvents(false);
    // The log still holds the names from the two saves before. Emptying it makes the check below
    // speak only of the save made while events are off.
    fSink.Received.clear();
    EXPECT_TRUE(fCalculation->SaveAs(file));
    EXPECT_TRUE(fSink.Received.isEmpty());
}

TEST_F(CalculationOverBus, ResistorStagesAreLinesOfTheStageNumberAndThirteenColumns) {
    auto* stages = qobject_cast<TResistorOutputParameter*>(
        fCalculation->Document()->CalcItemByName(QStringLiteral("LARes")));
    ASSERT_NE(stages, nullptr);
    // The values of a stage are given as kv, p1, p2 and size. In the text the order is different:
    // for the first stage 10 stands in column 2, 8 in column 3, 12.5 in column 4 and 50 in column
    // 13.
    stages->AssignResistorList({{12.5L, 10, 8, 50}, {20, 8, 6, 65}});
    const QString text = Get("GetResistors").toString();
    const QStringList lines = text.split(u'\n');
    // Each stage's line ends with a line feed, so two stages split into three parts, of which the
    // last is empty. The fourteen columns of a line are the stage number, counted from 1, and
    // thirteen values.
    ASSERT_EQ(lines.size(), 3) << text.toStdString();
    EXPECT_TRUE(lines[2].isEmpty());
    for (int i = 0; i < 2; ++i) {
        const QStringList columns = lines[i].split(u'\t');
        ASSERT_EQ(columns.size(), 14) << lines[i].toStdString();
        EXPECT_EQ(columns[0], QString::number(i + 1));
    }
    // p1, p2 and kv stand in their columns, the size in the last.
    const QStringList first = lines[0].split(u'\t');
    EXPECT_DOUBLE_EQ(first[2].toDouble(), 10);
    EXPECT_DOUBLE_EQ(first[3].toDouble(), 8);
    EXPECT_DOUBLE_EQ(first[4].toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(first[13].toDouble(), 50);
}

// Two valve stages of Kv 30 and 40 behind the valve of the liquid case,
// recalculated for the chain outlet of 4 bar: each line carries the stage's
// computed values, the pressures falling from the valve outlet to 4 bar. The
// case gives the medium by its properties only: the water injection, which
// cannot throttle it, gives the inlet temperature as the valve's outlet
// temperature.
TEST_F(CalculationOverBus, AGivenChainIsPrintedWithTheStageValuesOfItsCalculation) {
    auto* document = qobject_cast<TCustomSCM3ControlValves*>(fCalculation->Document());
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(SetParams(LiquidCase()).type(), QDBusMessage::ReplyMessage);
    const QDBusMessage reply = SetParams(QStringLiteral("UseResistors\t3\nResistorType\t%1\n"
                                                        "ResistorCalcKind\t%2\nNRes\t2\n"
                                                        "p2Res\t4\n")
                                             .arg(int(rtValve) + 2)
                                             .arg(int(rkRecalc) + 2));
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_EQ(Param("t2")->GetValue(), 20);
    // The stages of the chain as the resistor table gives them.
    document->MCMControlValves1()->ResistorDNList() = {50, 50};
    // The sizes and Kv values each have two entries, in step with NRes 2. The first entry belongs
    // to the stage next to the valve, the last to the stage at the chain outlet.
    document->SetResistorKvValues({30, 40}, true);

    const QString text = Get("GetResistors").toString();
    ASSERT_TRUE(text.endsWith(u'\n')) << text.toStdString();
    const QStringList lines = text.split(u'\n');
    ASSERT_EQ(lines.size(), 3) << text.toStdString();
    // The volume flow is 36000 / 998.2, about 36.06 m3/h. A stage's pressure drop is then roughly
    // (q / kv) squared: 1300.7 / 1600 = 0.81 bar at Kv 40 and 1300.7 / 900 = 1.45 bar at Kv 30.
    // The two percent allowed below cover the density, which this short form leaves out.
    const Extended q = 36000 / 998.2L;
    double outlet = 0;
    // Runs from the last stage back to the first, because only the pressure at the chain outlet is
    // known. The last stage must end at 4 bar and start at about 4.81 bar. That start is carried
    // in outlet and must be the end of the stage before it, which starts at about 6.26 bar.
    for (int i = 1; i >= 0; --i) {
        SCOPED_TRACE(i);
        const QStringList columns = lines[i].split(u'\t');
        ASSERT_EQ(columns.size(), 14) << lines[i].toStdString();
        EXPECT_EQ(columns[0], QString::number(i + 1));
        // t1, p1, p2, kv and the inlet density of the water are computed.
        EXPECT_NEAR(columns[1].toDouble(), 20, 0.5);
        const double p1 = columns[2].toDouble(), p2 = columns[3].toDouble();
        const double kv = i == 0 ? 30 : 40;
        EXPECT_NEAR(p2, i == 1 ? 4 : outlet, 1e-6);
        EXPECT_NEAR(columns[4].toDouble(), kv, kv * 1e-3);
        EXPECT_NEAR(p1 - p2, double(q * q) / (kv * kv), 0.02 * double(q * q) / (kv * kv));
        EXPECT_NEAR(columns[6].toDouble(), 998.2, 1);
        outlet = p1;
    }
    // The first stage starts at the valve outlet, and the valve is sized
    // for the drop that is left to it.
    EXPECT_NEAR(double(Param("p2")->GetValue()), outlet, 1e-3);
    // With about 6.26 bar at its outlet the valve has 10 - 6.26 = 3.74 bar left, so its Kv comes
    // to about 36.06 / 1.934 = 18.6. It is larger than the 18.02 of the liquid case because the
    // drop is smaller than 4 bar.
    const double kv = double(q) / std::sqrt(10 - outlet);
    EXPECT_NEAR(double(Param("kv")->GetValue()), kv, kv * 0.01);
}

namespace {

QStringList Lines(const QString& Text) {
    EXPECT_TRUE(Text.isEmpty() || Text.endsWith(QStringLiteral("\r\n"))) << Text.toStdString();
    // As each entry is closed by a line end, "A\r\nB\r\n" splits into "A", "B" and an empty rest,
    // which is removed. An empty text splits into a single empty string, so the same removal gives
    // an empty list.
    QStringList lines = Text.split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

} // namespace

TEST_F(CalculationOverBus, AnEmptyValveDatabaseSuggestsNothing) {
    dmValveDB::DataModuleVDB()->ClearValveDatabase();
    ASSERT_EQ(SetParams(LiquidCase()).type(), QDBusMessage::ReplyMessage);
    const QDBusMessage reply = Do("SuggestedValves");
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // The reply keeps its two results even with nothing to offer: both are empty strings, and the
    // call is no error.
    EXPECT_EQ(reply.arguments(), (QVariantList{QString(), QString()}));
}

TEST_F(CalculationOverBus, WithoutAFlowCoefficientEveryValveOfTheFirstSeriesIsSuggested) {
    TValveSelectionDatabase database;
    ASSERT_TRUE(database.Loaded);
    const QDBusMessage reply = Do("SuggestedValves");
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    ASSERT_EQ(reply.arguments().size(), 2);
    // The first result lists the series, compared here with their order, and the second the valves
    // of the first of them. No values were set in this test, so there is no Kv that could narrow
    // either list.
    EXPECT_EQ(Lines(reply.arguments()[0].toString()), (QStringList{"AX 100", "AX 200", "BX 300"}));
    const QStringList valves = Lines(reply.arguments()[1].toString());
    EXPECT_EQ(valves.size(), 6);
    for (const QString& caption : valves)
        EXPECT_FALSE(caption.isEmpty());
}

TEST_F(CalculationOverBus, TheLiquidCaseIsOfferedTheSeriesForLiquidsWithFittingValves) {
    TValveSelectionDatabase database;
    ASSERT_TRUE(database.Loaded);
    ASSERT_EQ(SetParams(LiquidCase()).type(), QDBusMessage::ReplyMessage);
    const QDBusMessage reply = Do("SuggestedValves");
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // The suggested Kvs: the optimum, else the minimum, else the Kv itself.
    Extended v = Param("KvsSuggOpt")->GetValue();
    // The reference Kvs is found in steps, each used only if the one before has no value. With v =
    // 20, for example, the band below would run from 18 to 100.
    if (!MathUtil::IsAvail(v)) v = Param("kvsSuggMin")->GetValue();
    if (!MathUtil::IsAvail(v)) v = Param("kv")->GetValue();
    ASSERT_TRUE(MathUtil::IsAvail(v));
    // The gas series goes; the valves listed are those of the first series
    // within 0.9 to 5 times the suggested Kvs.
    const QStringList series = Lines(reply.arguments()[0].toString());
    EXPECT_FALSE(series.contains("AX 200"));
    EXPECT_TRUE(series.contains("AX 100"));
    // Counts the valves of the first series within the band from the fixture's own table,
    // independently of the answer. The count is an upper limit, so the calculation may list fewer.
    // It has to be above zero, or the check for a list that is not empty would make no sense.
    int fitting = 0;
    for (const auto& valve : TValveSelectionDatabase::Valves())
        if (valve.Series == 10 && valve.Kvs >= 0.9 * double(v) && valve.Kvs <= 5 * double(v))
            ++fitting;
    ASSERT_GT(fitting, 0);
    const QStringList valves = Lines(reply.arguments()[1].toString());
    EXPECT_GE(fitting, valves.size());
    EXPECT_FALSE(valves.isEmpty());
    // The document keeps its values.
    EXPECT_NEAR(double(Param("kv")->GetValue()), 36000 / std::sqrt(1000 * 998.2 * 4), 0.1);
    // A Kvs shown in another unit than Kv asks for Cv first; the unit stays the client's.
    Param("kvs")->SetCalcUnitNo(2);
    const QDBusMessage again = Do("SuggestedValves");
    ASSERT_EQ(again.type(), QDBusMessage::ReplyMessage) << again.errorMessage().toStdString();
    // The second answer must list as many valves as the first although the unit of kvs was changed
    // in between, and asking must leave the client's choice of unit 2 as it is.
    EXPECT_EQ(Lines(again.arguments()[1].toString()).size(), valves.size());
    EXPECT_EQ(Param("kvs")->GetCalcUnitNo(), 2);
}

TEST_F(CalculationOverBus, ACalculationMadeByTheClassFactoryHasNoDocument) {
    const QDBusMessage made = Create(QStringLiteral("COMFluvon11.Calculation"));
    ASSERT_EQ(made.type(), QDBusMessage::ReplyMessage) << made.errorMessage().toStdString();
    const QString path = made.arguments().value(0).value<QDBusObjectPath>().path();
    const QString iface = fCalculation->InterfaceName();
    EXPECT_FALSE(
        Call(*fClient, path, iface, QStringLiteral("Assigned")).arguments().value(0).toBool());
    // An object made by the factory answers like one whose document was closed: Assigned is false,
    // the file extension is an error, and Close is accepted.
    EXPECT_EQ(Call(*fClient, path, iface, QStringLiteral("FileExtension")).type(),
              QDBusMessage::ErrorMessage);
    EXPECT_EQ(Call(*fClient, path, iface, QStringLiteral("Close")).type(),
              QDBusMessage::ReplyMessage);
}

namespace {

// The parameter events that reach the client, each with the path of its parameter.
class TParamEventLog : public QObject {
    Q_OBJECT

public:
    // Names and Paths belong together by index: entry i of both describes the same event. Event
    // appends to both and Clear empties both, so they stay the same length.
    QStringList Names;
    QStringList Paths;
    // The events of one name that carry that parameter.
    int Of(const QString& Name, const QString& Path) const {
        int n = 0;
        for (qsizetype i = 0; i < Names.size(); ++i)
            n += Names[i] == Name && Paths[i] == Path;
        return n;
    }
    void Clear() {
        Names.clear();
        Paths.clear();
    }
public slots:
    void Event(const QDBusMessage& M) {
        Names.append(M.member());
        Paths.append(M.arguments().value(0).value<QDBusObjectPath>().path());
    }
};

const QString cIOptionalData = QStringLiteral("org.fluvon.COMFluvon11.IOptionalData");
const QString cIParameter = QStringLiteral("org.fluvon.COMFluvon11.IParameter");

// Adds to the bus fixture the object with the user's own fields and a log of the parameter events.
// The log is connected before a test adds its first field, so tests call Settle and then Clear to
// begin with an empty one.
class CalculationFieldEvents : public CalculationOverBus {
protected:
    void SetUp() override {
        CalculationOverBus::SetUp();
        fOptional = Get("OptionalData").value<QDBusObjectPath>().path();
        Advise();
        // Both events go to the same slot of the same log, so the order in which Before and After
        // arrive can be checked as well.
        for (const char* event : {"BeforeParamChange", "AfterParamChange"})
            ASSERT_TRUE(fClient->connect(QString(), fPath, fCalculation->EventInterfaceName(),
                                         QLatin1String(event), &fLog, SLOT(Event(QDBusMessage))));
    }
    QVariant OnOptional(const char* Member, const QVariantList& Args = {}) {
        const QDBusMessage reply =
            Call(*fClient, fOptional, cIOptionalData, QLatin1String(Member), Args);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << Member << ": " << reply.errorMessage().toStdString();
        return reply.arguments().value(0);
    }
    // Returns the path of the new field's parameter. Adding a further field makes the parameter
    // objects again, so a path kept from an earlier call must be fetched once more with FieldPath.
    QString AddFloatField(const char* Name) {
        EXPECT_TRUE(OnOptional("AddParam", {QLatin1String(Name), QStringLiteral("Feld"),
                                            int(COMFluvon11_TLB::odpkFloat)})
                        .toBool());
        return FieldPath(Name);
    }
    QString FieldPath(const char* Name) {
        return OnOptional("ParamByName", {QLatin1String(Name)}).value<QDBusObjectPath>().path();
    }
    QDBusMessage SetValueOf(const QString& Param, double Value) {
        return Call(*fClient, Param, cIParameter, QStringLiteral("SetValue"), {Value});
    }
    // Every event under way has arrived once the server answered a later call.
    void Settle() { Get("Assigned"); }

    QString fOptional;
    TParamEventLog fLog;
};

} // namespace

TEST_F(CalculationFieldEvents, AFieldsValueChangeBringsOnePairWithTheFieldsParameter) {
    const QString f1 = AddFloatField("F1");
    ASSERT_NE(f1, QStringLiteral("/"));
    Settle();
    fLog.Clear();
    int relayedBefore = 0, relayedAfter = 0;
    fCalculation->OnBeforeParamChange = [&](TAutoObject*) { ++relayedBefore; };
    fCalculation->OnAfterParamChange = [&](TAutoObject*) { ++relayedAfter; };
    ASSERT_EQ(SetValueOf(f1, 2.5).type(), QDBusMessage::ReplyMessage);
    // Waits for the After event first and then settles, so that a second pair would also be in the
    // log when it is compared with exactly one Before and one After.
    ASSERT_TRUE(WaitFor([&] { return fLog.Names.contains(QStringLiteral("AfterParamChange")); }));
    Settle();
    EXPECT_EQ(fLog.Names, (QStringList{"BeforeParamChange", "AfterParamChange"}))
        << fLog.Names.join(u' ').toStdString();
    EXPECT_EQ(fLog.Paths, (QStringList{f1, f1}));
    // The handlers set on the calculation in process are called once each, beside the two signals
    // that reach the client.
    EXPECT_EQ(relayedBefore, 1);
    EXPECT_EQ(relayedAfter, 1);
    EXPECT_DOUBLE_EQ(
        Call(*fClient, f1, cIParameter, QStringLiteral("Value")).arguments().value(0).toDouble(),
        2.5);
    // Clearing every field at once names no single field: no parameter event.
    fLog.Clear();
    EXPECT_TRUE(OnOptional("ClearAll").toBool());
    Settle();
    EXPECT_TRUE(fLog.Names.isEmpty()) << fLog.Names.join(u' ').toStdString();
}

TEST_F(CalculationFieldEvents, ItemsKeepTheirOwnEventsBesideTheFields) {
    AddFloatField("F1");
    const QString p1 =
        Call(*fClient, DataPath(), QStringLiteral("org.fluvon.COMFluvon11.ICalculationData"),
             QStringLiteral("ParamByName"), {QStringLiteral("P1")})
            .arguments()
            .value(0)
            .value<QDBusObjectPath>()
            .path();
    ASSERT_NE(p1, QStringLiteral("/"));
    Settle();
    fLog.Clear();
    ASSERT_EQ(SetValueOf(p1, 12.0).type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(WaitFor([&] { return fLog.Of(QStringLiteral("AfterParamChange"), p1) >= 1; }));
    Settle();
    // Only the first entry is pinned down, since the log may hold more events after the one for
    // P1. What must not appear among them is an event for the field F1.
    EXPECT_EQ(fLog.Names.value(0), QStringLiteral("BeforeParamChange"));
    EXPECT_EQ(fLog.Paths.value(0), p1);
    EXPECT_EQ(fLog.Of(QStringLiteral("BeforeParamChange"), FieldPath("F1")), 0);
}

TEST_F(CalculationFieldEvents, NothingGoesOutWhileTheApplicationWantsNoEvents) {
    const QString f1 = AddFloatField("F1");
    int relayed = 0;
    fCalculation->OnAfterParamChange = [&](TAutoObject*) { ++relayed; };
    fApplication->SetWantEvents(false);
    Settle();
    fLog.Clear();
    ASSERT_EQ(SetValueOf(f1, 4.0).type(), QDBusMessage::ReplyMessage);
    // With events off there is no arrival to wait for. The further calls give a signal sent by
    // mistake the time to show up before the log is checked.
    Settle();
    Settle();
    EXPECT_TRUE(fLog.Names.isEmpty()) << fLog.Names.join(u' ').toStdString();
    // The component's relay still hears of it: only the client is spared.
    EXPECT_EQ(relayed, 1);
    // Switched on again, the same change is heard.
    fApplication->SetWantEvents(true);
    ASSERT_EQ(SetValueOf(f1, 5.0).type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(WaitFor([&] { return fLog.Of(QStringLiteral("AfterParamChange"), f1) == 1; }));
}

TEST_F(CalculationFieldEvents, AfterAFieldIsAddedEachFieldsEventsCarryItsNewParameter) {
    AddFloatField("F1");
    const QString f2 = AddFloatField("F2");
    // The holders were made again: F1 has a new parameter object too.
    const QString f1 = FieldPath("F1");
    ASSERT_NE(f2, QStringLiteral("/"));
    ASSERT_NE(f1, f2);
    Settle();
    fLog.Clear();
    // F2 is changed before F1, the reverse of the order in which they were added. The expected
    // paths f2, f2, f1, f1 thus show that each pair follows the field that changed and not its
    // place in the list.
    ASSERT_EQ(SetValueOf(f2, 7.0).type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(SetValueOf(f1, 8.0).type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(WaitFor([&] { return fLog.Of(QStringLiteral("AfterParamChange"), f1) == 1; }));
    Settle();
    EXPECT_EQ(fLog.Paths, (QStringList{f2, f2, f1, f1}));
    // A field changed by the document itself is reported the same way.
    fLog.Clear();
    // Items counts from 0, so item 1 is F2, the second field added. The change is made on the
    // document without any call from the client, and still has to bring one Before and one After
    // event.
    fCalculation->Document()->AdditionalDatas()->Items(1)->SetDataStr(QStringLiteral("9"));
    ASSERT_TRUE(WaitFor([&] { return fLog.Of(QStringLiteral("AfterParamChange"), f2) == 1; }));
    EXPECT_EQ(fLog.Of(QStringLiteral("BeforeParamChange"), f2), 1);
}

// A window's handlers of its document's first and last calculation keep
// running beside the calculation a client reaches it by (the rupture-disc,
// safety-valve, pressure-loss and actuated-valve windows refresh their
// pages there), and are the document's again once the calculation is gone.
TEST(CalculationOfAForeignDocument, KeepsTheWindowsCalculationHandlers) {
    ControlValvesLibrary::Initialize();
    std::unique_ptr<QObject> made(CalcTypes::CalcSCM(ckControlValves)->Create(nullptr));
    auto* document = qobject_cast<TSuperCalcModule*>(made.get());
    ASSERT_NE(document, nullptr);
    int windowBefore = 0, windowAfter = 0;
    // The window's handlers are set before the calculation is made, so the calculation meets them
    // when it attaches itself to the document. It has to call them along with its own and put them
    // back when it is deleted.
    document->BeforeFirstCalculate = [&windowBefore](QObject*) { ++windowBefore; };
    document->AfterLastCalculate = [&windowAfter](QObject*) { ++windowAfter; };
    auto* calculation = new TCalculation(document, nullptr, nullptr, nullptr, nullptr);
    int clientAfter = 0;
    calculation->OnAfterCalculate = [&clientAfter](TCalculation*) { ++clientAfter; };
    calculation->Clear();
    EXPECT_GE(windowBefore, 1);
    EXPECT_GE(windowAfter, 1);
    // The window and the client must hear of the same calculations. How many a Clear brings is
    // left open above, with at least one demanded, but both counts have to agree.
    EXPECT_EQ(clientAfter, windowAfter);
    delete calculation;
    // The calculation is gone, and the document's handler is now called by hand. The count must
    // rise by exactly one, which shows that the window's own handler is in place again and is not
    // called twice.
    const int after = windowAfter;
    ASSERT_TRUE(document->AfterLastCalculate);
    document->AfterLastCalculate(document);
    EXPECT_EQ(windowAfter, after + 1);
}

TEST(CalculationOfAForeignDocument, LeavesNoHandlerOnTheFieldsWhenFreed) {
    ControlValvesLibrary::Initialize();
    std::unique_ptr<QObject> made(CalcTypes::CalcSCM(ckControlValves)->Create(nullptr));
    auto* document = qobject_cast<TSuperCalcModule*>(made.get());
    ASSERT_NE(document, nullptr);
    TFQAdditionalDatas* fields = document->AdditionalDatas();
    TFQAdditionalData* field =
        fields->AddNewItem(TFQAddDataStr::ClassInfo(), QStringLiteral("Notiz"),
                           QStringLiteral("Notiz"), QString(), nullptr, 0);
    ASSERT_NE(field, nullptr);
    // The numbers of handlers before the calculation exists are the measure for the end: after its
    // deletion both lists must be back at them.
    const int before = fields->OnBeforeDataChange()->Count();
    const int after = fields->OnAfterDataChange()->Count();
    auto* calculation = new TCalculation(document, nullptr, nullptr, nullptr, nullptr);
    int heard = 0;
    calculation->OnAfterParamChange = [&heard](TAutoObject*) { ++heard; };
    // Shows first that the calculation does listen to the field. Without this, equal numbers of
    // handlers at the end would also be found if it had never attached itself.
    field->SetDataStr(QStringLiteral("eins"));
    EXPECT_EQ(heard, 1);
    delete calculation;
    EXPECT_EQ(fields->OnBeforeDataChange()->Count(), before);
    EXPECT_EQ(fields->OnAfterDataChange()->Count(), after);
    // The document lives on; changing its field calls nobody that is gone.
    field->SetDataStr(QStringLiteral("zwei"));
    EXPECT_EQ(field->GetDataStr(), QStringLiteral("zwei"));
    EXPECT_EQ(heard, 1);
}

TEST(CalculationComp, MakesTheCalculationOfItsClassAndRelaysItsEvents) {
    ControlValvesLibrary::Initialize();
    TCalculationComp comp(nullptr, nullptr, nullptr);
    int after = 0;
    // The handler is set on the component before any calculation exists. SetSCMClass makes the
    // calculation afterwards, and its events must still reach this handler.
    comp.OnAfterCalculate = [&after](TCalculation*) { ++after; };
    comp.SetSCMClass(CalcTypes::CalcSCM(ckControlValves));
    ASSERT_NE(comp.Calculation(), nullptr);
    EXPECT_EQ(comp.SCMClass(), CalcTypes::CalcSCM(ckControlValves));
    EXPECT_EQ(comp.Calculation()->CalcKind(), 1);
    comp.Calculation()->Clear();
    EXPECT_GE(after, 1);
    QPointer<TCalculation> calculation = comp.Calculation();
    // Close gives up the document but not the calculation object, which is asked once more on the
    // next line through the pointer taken before.
    comp.Calculation()->Close();
    EXPECT_FALSE(calculation->Assigned());
}

// Not a test of behaviour: how long one set of ten values and one Kv read take over the bus.
TEST_F(CalculationOverBus, BenchmarkTenValuesAndOneKvRead) {
    ASSERT_EQ(SetParams(LiquidCase()).type(), QDBusMessage::ReplyMessage);
    const QString data = DataPath();
    const QString kvPath =
        Call(*fClient, data, QStringLiteral("org.fluvon.COMFluvon11.ICalculationData"),
             QStringLiteral("ParamByName"), {QStringLiteral("kv")})
            .arguments()
            .value(0)
            .value<QDBusObjectPath>()
            .path();
    QElapsedTimer timer;
    // The total time is divided by these twenty rounds, so 100 ms in all would be printed as 5.00
    // ms. A round is two calls, one that sets the ten values and one that reads kv.
    constexpr int cRounds = 20;
    const QString tenValues = QStringLiteral("t1\t20\nP1\t10\np2\t6\nqm\t36000\nRho1\t998.2\n"
                                             "Pv1\t0.02339\nDNV\t50\nDiP\t50\nDiP1\t50\nkvs\t25\n");
    // The client keeps the data object, as a client repeating its request does.
    timer.start();
    for (int i = 0; i < cRounds; ++i) {
        Call(*fClient, data, QStringLiteral("org.fluvon.COMFluvon11.ICalculationData"),
             QStringLiteral("SetMultipleParams"), {tenValues});
        Call(*fClient, kvPath, QStringLiteral("org.fluvon.COMFluvon11.IParameter"),
             QStringLiteral("Value"));
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6 / cRounds;
    // The time goes into the test report and to the console. It is compared with no limit, so a
    // slow machine does not make the test fail.
    RecordProperty("MillisecondsPerRound", QString::number(ms, 'f', 2).toStdString());
    std::printf("SetMultipleParams of ten values and one kv read: %.2f ms\n", ms);
}

} // namespace

#include "CoClassCalculationTest.moc"
