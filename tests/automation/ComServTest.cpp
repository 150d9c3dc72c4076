/*
 * Checks the automation server from the client's side of D-Bus: the class factory creates objects
 * and answers with their paths, and later calls on those paths reach the members. Results are
 * compared with the server's own view through ObjectOf, IsExported and ExportCount. The lifetime
 * tests rest on holds: a client holds what it creates or what is exported for it, and the object
 * stays on the bus until the last hold ends by Release or by the client leaving. Introspection is
 * checked from a separate gdbus process.
 */
#include "automation/ComServ.h"
#include "automation/ComObj.h"
#include "base/rtl/Exceptions.h"
#include "tests/automation/AutomationBus.h"

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ComServTest {

using namespace AutomationBus;

namespace {

// Gives an empty string for an error reply, a reply without arguments or a first argument that is
// no object path, so a failed call shows up as a wrong path in the comparison that follows.
QString PathOf(const QDBusMessage& Reply) {
    if (Reply.type() != QDBusMessage::ReplyMessage || Reply.arguments().isEmpty()) return QString();
    return Reply.arguments().first().value<QDBusObjectPath>().path();
}

const QString cObject = QString::fromLatin1(ComServ::cObjectInterface);
const QString cFailed = QString::fromLatin1(ComServ::cErrorFailed);

using ClassFactory = ServerFixture;

TEST_F(ClassFactory, CreateObjectGivesThePathOfTheNewObjectByItsHandle) {
    const QString path = PathOf(Create(QStringLiteral("COMFluvon11.Units")));
    // Anchored at both ends: the path must end with the decimal handle, which is compared with the
    // object's own below.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^/org/fluvon/COMFluvon11/Units/(\\d+)$")).match(path);
    ASSERT_TRUE(m.hasMatch()) << path.toStdString();
    TAutoObject* obj = fServer->ObjectOf(path);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->Handle(), m.captured(1).toInt());
    EXPECT_EQ(obj->InterfaceName(), QStringLiteral("org.fluvon.COMFluvon11.IUnits"));
}

TEST_F(ClassFactory, ServesEveryClassOfTheLibrary) {
    for (const COMFluvon11_TLB::TCoClassInfo& info : COMFluvon11_TLB::CoClasses) {
        const QString className = QString::fromUtf16(info.ClassName);
        const QString path = PathOf(Create(QStringLiteral("COMFluvon11.") + className));
        EXPECT_TRUE(path.startsWith(QStringLiteral("/org/fluvon/COMFluvon11/%1/").arg(className)))
            << className.toStdString();
    }
    // One object for each class, all still held by fClient as nothing is released in between. A
    // class added to the library changes this number.
    EXPECT_EQ(fServer->ExportCount(), 19);
}

TEST_F(ClassFactory, UnknownProgIDFailsNamingIt) {
    const QDBusMessage reply = Create(QStringLiteral("COMFluvon11.Nothing"));
    ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), cFailed);
    EXPECT_TRUE(reply.errorMessage().contains(QStringLiteral("COMFluvon11.Nothing")));
    // The failed creation must leave nothing exported.
    EXPECT_EQ(fServer->ExportCount(), 0);
}

TEST_F(ClassFactory, MembersAnswerWithValuesOrTheFailureOfTheirException) {
    auto* obj = new TAutoObject(QStringLiteral("Formula"));
    // The "d" declares one double as the in argument; a call that doesn't fit is refused, so the
    // function can read Args[0] without a check. With 1.25 it gives 2.5, both exact in binary, so
    // the test can compare for equality.
    obj->AddMember(QStringLiteral("Twice"), QStringLiteral("d"),
                   [](const QVariantList& Args) { return QVariantList{2 * Args[0].toDouble()}; });
    // The return type is spelled out because a body that only throws would be deduced as void.
    obj->AddMember(QStringLiteral("Broken"), QString(), [](const QVariantList&) -> QVariantList {
        throw Exception(QStringLiteral("Formel kaputt"));
    });
    const QString path = fServer->Export(obj, fClient->baseService());
    const QString iface = obj->InterfaceName();

    const QDBusMessage twice = Call(*fClient, path, iface, QStringLiteral("Twice"), {1.25});
    ASSERT_EQ(twice.type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(twice.arguments().value(0).toDouble(), 2.5);

    const QDBusMessage broken = Call(*fClient, path, iface, QStringLiteral("Broken"));
    ASSERT_EQ(broken.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(broken.errorName(), cFailed);
    EXPECT_EQ(broken.errorMessage(), QStringLiteral("Formel kaputt"));
    // The error carries its message and no value.
    EXPECT_EQ(broken.arguments(), QVariantList{QStringLiteral("Formel kaputt")});

    // Calls that never reach a member's function: a string where Twice takes a double, and a name
    // that was not added. They get the standard D-Bus error names, while an exception from a
    // member gets cFailed.
    struct TCase {
        QString Member;
        QVariantList Args;
        QString Error;
    } cases[] = {
        {QStringLiteral("Twice"),
         {QStringLiteral("x")},
         QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs")},
        {QStringLiteral("Missing"), {}, QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod")},
    };
    for (const TCase& c : cases) {
        const QDBusMessage reply = Call(*fClient, path, iface, c.Member, c.Args);
        EXPECT_EQ(reply.errorName(), c.Error) << c.Member.toStdString();
    }
    // The object is still served.
    EXPECT_EQ(fServer->ObjectOf(path), obj);
}

TEST_F(ClassFactory, CommonMembersGiveNilAsRootPathAndKeepTheTag) {
    const QString path = PathOf(Create(QStringLiteral("COMFluvon11.Signis")));
    const QString iface = QStringLiteral("org.fluvon.COMFluvon11.ISignis");
    // An object made by the factory has no application or parent here. D-Bus has no null or empty
    // object path, so nil travels as the root path.
    EXPECT_EQ(PathOf(Call(*fClient, path, iface, QStringLiteral("Application"))),
              QStringLiteral("/"));
    EXPECT_EQ(PathOf(Call(*fClient, path, iface, QStringLiteral("Parent"))), QStringLiteral("/"));
    // QDBusVariant makes the value travel as a D-Bus variant; the answer of Tag has to be
    // unwrapped in the same way.
    const QDBusMessage set = Call(*fClient, path, iface, QStringLiteral("SetTag"),
                                  {QVariant::fromValue(QDBusVariant(QStringLiteral("Merker")))});
    ASSERT_EQ(set.type(), QDBusMessage::ReplyMessage);
    const QDBusMessage tag = Call(*fClient, path, iface, QStringLiteral("Tag"));
    ASSERT_EQ(tag.type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(tag.arguments().value(0).value<QDBusVariant>().variant().toString(),
              QStringLiteral("Merker"));
}

TEST_F(ClassFactory, ObjectsReturnedByMembersGoOnTheBusForTheCaller) {
    auto* app = new TAutoObject(QStringLiteral("Fluvon11"));
    // The two further arguments are what Application and Parent answer below. They are separate
    // from the QObject parent set next, which makes app the owner that frees units.
    auto* units = new TAutoObject(QStringLiteral("Units"), app, app);
    units->setParent(app);
    // The member returns the bare pointer; the server puts the object on the bus and sends its
    // path instead.
    app->AddMember(QStringLiteral("Units"), QString(), [units](const QVariantList&) {
        return QVariantList{QVariant::fromValue(units)};
    });
    const QString appPath = fServer->Export(app, fClient->baseService());
    const QString unitsPath =
        PathOf(Call(*fClient, appPath, app->InterfaceName(), QStringLiteral("Units")));
    // The test never exports units itself, so this path exists only because the call was answered.
    EXPECT_EQ(unitsPath, ComServ::ObjectPath(QStringLiteral("Units"), units->Handle()));
    // The app is already on the bus, so the answer is its existing path and not a second one.
    EXPECT_EQ(PathOf(Call(*fClient, unitsPath, units->InterfaceName(), QStringLiteral("Parent"))),
              appPath);
    EXPECT_EQ(
        PathOf(Call(*fClient, unitsPath, units->InterfaceName(), QStringLiteral("Application"))),
        appPath);
}

using LiveObjects = ServerFixture;

TEST_F(LiveObjects, ReleaseTakesTheObjectOffTheBusAndFreesWhatNothingOwns) {
    const QString path = PathOf(Create(QStringLiteral("COMFluvon11.Templates")));
    // A QPointer turns null when the object is deleted, which a plain pointer could not show.
    QPointer<TAutoObject> created = fServer->ObjectOf(path);
    ASSERT_TRUE(created);
    bool lastReleased = false;
    const QMetaObject::Connection watch = QObject::connect(
        fServer.get(), &TComServer::LastObjectReleased, [&lastReleased] { lastReleased = true; });
    ASSERT_EQ(Call(*fClient, path, cObject, QStringLiteral("Release")).type(),
              QDBusMessage::ReplyMessage);
    // Checked without a wait: the object is gone by the time the reply to Release is in.
    EXPECT_FALSE(created);
    EXPECT_TRUE(lastReleased);
    // The function writes to a local variable and would otherwise stay connected as long as the
    // server lives, past the end of this test.
    QObject::disconnect(watch);
    EXPECT_EQ(Call(*fClient, path, QString(), QStringLiteral("Tag")).errorName(),
              QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"));

    // An object the server owns leaves the bus but lives on.
    TAutoObject owner(QStringLiteral("Fluvon11"));
    auto* owned = new TAutoObject(QStringLiteral("Units"), &owner, &owner);
    // Ownership by a QObject parent is what sets this object apart from the created one: Release
    // ends its export but does not delete it.
    owned->setParent(&owner);
    const QString ownedPath = fServer->Export(owned, fClient->baseService());
    ASSERT_EQ(Call(*fClient, ownedPath, cObject, QStringLiteral("Release")).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_FALSE(fServer->IsExported(owned));
    // Looked up among the owner's children, since a deleted child would no longer be found there.
    EXPECT_EQ(owner.findChild<TAutoObject*>(), owned);
}

TEST_F(LiveObjects, ObjectHeldByTwoClientsStaysUntilBothRelease) {
    const QString path = PathOf(Create(QStringLiteral("COMFluvon11.Units")));
    TAutoObject* obj = fServer->ObjectOf(path);
    QDBusConnection other = Connect(QStringLiteral("fluvon-other-client"));
    // Exporting the same object again keeps its path and adds a hold for the second client.
    fServer->Export(obj, other.baseService());
    Call(*fClient, path, cObject, QStringLiteral("Release"));
    EXPECT_EQ(fServer->ObjectOf(path), obj);
    Call(other, path, cObject, QStringLiteral("Release"));
    // The first Release left one hold, this one leaves none. From here on obj must not be used.
    EXPECT_EQ(fServer->ObjectOf(path), nullptr);
    QDBusConnection::disconnectFromBus(QStringLiteral("fluvon-other-client"));
}

TEST_F(LiveObjects, ClientLeavingTheBusReleasesEverythingItHeld) {
    const QString leaving = QStringLiteral("fluvon-leaving-client");
    QString first, second;
    {
        // The handle has to go out of scope before disconnectFromBus, or the connection stays open
        // and the server never sees the client leave.
        QDBusConnection client = Connect(leaving);
        ASSERT_TRUE(client.isConnected());
        first = PathOf(Call(client, QString::fromLatin1(ComServ::cRootPath),
                            QString::fromLatin1(ComServ::cClassFactoryInterface),
                            QStringLiteral("CreateObject"), {QStringLiteral("COMFluvon11.Units")}));
        // Called without an interface name, which reaches CreateObject just as the call above
        // does.
        second = PathOf(Call(client, QString::fromLatin1(ComServ::cRootPath), QString(),
                             QStringLiteral("CreateObject"),
                             {QStringLiteral("COMFluvon11.Calculation")}));
    }
    // Held by the client that stays, to show that only the leaving client's objects go.
    const QString kept = PathOf(Create(QStringLiteral("COMFluvon11.Units")));
    ASSERT_NE(fServer->ObjectOf(first), nullptr);
    ASSERT_NE(fServer->ObjectOf(second), nullptr);
    QDBusConnection::disconnectFromBus(leaving);
    // The server learns of the departure through the bus, some time after the disconnect, so both
    // objects are waited for.
    EXPECT_TRUE(WaitFor([&] { return !fServer->ObjectOf(first) && !fServer->ObjectOf(second); }));
    EXPECT_NE(fServer->ObjectOf(kept), nullptr);
}

// What gdbus, a client of its own process, sees of the server.
QString Introspect(const QString& Path) {
    QProcess gdbus;
    gdbus.start(QStringLiteral("gdbus"),
                {QStringLiteral("introspect"), QStringLiteral("--session"),
                 QStringLiteral("--dest"), QString::fromLatin1(ComServ::cBusName),
                 QStringLiteral("--object-path"), Path});
    // The server that gdbus asks lives in this process, so blocking in waitForFinished here would
    // keep it from answering. Only a process that is still running after the wait is killed, and
    // then waited for so that it has ended before the QProcess is destroyed.
    if (!WaitFor([&gdbus] { return gdbus.state() == QProcess::NotRunning; })) {
        gdbus.kill();
        gdbus.waitForFinished();
    }
    // Both streams are joined because gdbus writes failures to standard error, and the
    // UnknownObject check reads them.
    return QString::fromUtf8(gdbus.readAllStandardOutput() + gdbus.readAllStandardError());
}

TEST_F(LiveObjects, IntrospectionShowsTheFactoryAndEachObjectsInterfaces) {
    const QString root = Introspect(QString::fromLatin1(ComServ::cRootPath));
    EXPECT_TRUE(root.contains(QStringLiteral("interface org.fluvon.COMFluvon11.ClassFactory")))
        << root.toStdString();
    // The two spaces after "in" are the column padding of gdbus and have to match its output.
    EXPECT_TRUE(root.contains(QStringLiteral("CreateObject(in  s ProgID,")));
    EXPECT_TRUE(root.contains(QStringLiteral("interface org.fluvon.COMFluvon11.TypeLibrary")));

    const QString path = PathOf(Create(QStringLiteral("COMFluvon11.Calculation")));
    const QString object = Introspect(path);
    // The brace at the end keeps ICalculationEvents from matching in place of ICalculation.
    EXPECT_TRUE(object.contains(QStringLiteral("interface org.fluvon.COMFluvon11.ICalculation {")))
        << object.toStdString();
    EXPECT_TRUE(object.contains(QStringLiteral("interface org.fluvon.COMFluvon11.Object")));
    EXPECT_TRUE(
        object.contains(QStringLiteral("interface org.fluvon.COMFluvon11.ICalculationEvents")));
    // Read anew, as the first text was taken before the Calculation object existed.
    EXPECT_TRUE(Introspect(QString::fromLatin1(ComServ::cRootPath))
                    .contains(QStringLiteral("node Calculation")));
    // A well-formed path whose handle belongs to no object gets an error instead of an empty
    // description.
    EXPECT_TRUE(Introspect(QStringLiteral("/org/fluvon/COMFluvon11/Units/999999"))
                    .contains(QStringLiteral("UnknownObject")));
}

} // namespace

} // namespace ComServTest
