// Every member the library declares, called with an argument too many or of
// the wrong type, is refused before it runs, and the server goes on serving.
#include "automation/COMFluvon11_TLB.h"
#include "automation/CoClassFluvon11.h"
#include "automation/ComServ.h"
#include "tests/automation/AutomationBus.h"

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDomDocument>
#include <gtest/gtest.h>

#include <climits>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ComServSignatureTest {

using namespace AutomationBus;

namespace {

const QString cInvalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");

// A value of each type a member takes.
QVariant ValueOf(QChar Type) {
    switch (Type.unicode()) {
    case u'b':
        return true;
    case u'd':
        return 1.5;
    case u'i':
        return 1;
    case u'o':
        return QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")));
    case u's':
        return QStringLiteral("x");
    case u'v':
        return QVariant::fromValue(QDBusVariant(1));
    case u'y':
        return QVariant::fromValue(uchar(1));
    }
    ADD_FAILURE() << "no value for type " << QString(Type).toStdString();
    return {};
}

struct TMethod {
    QString Name;
    QString In;
};

// The methods of a library interface with the types of their in arguments.
QList<TMethod> MethodsOf(const QString& Interface) {
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(QStringLiteral("<node>") +
                               COMFluvon11_TLB::InterfaceXml(Interface) +
                               QStringLiteral("</node>")));
    QList<TMethod> result;
    const QDomElement iface = doc.documentElement().firstChildElement(QStringLiteral("interface"));
    for (QDomElement m = iface.firstChildElement(QStringLiteral("method")); !m.isNull();
         m = m.nextSiblingElement(QStringLiteral("method"))) {
        TMethod method{m.attribute(QStringLiteral("name")), QString()};
        for (QDomElement a = m.firstChildElement(QStringLiteral("arg")); !a.isNull();
             a = a.nextSiblingElement(QStringLiteral("arg")))
            if (a.attribute(QStringLiteral("direction")) == QStringLiteral("in"))
                method.In += a.attribute(QStringLiteral("type"));
        result.append(method);
    }
    return result;
}

using ServerSignatures = ServerFixture;

TEST_F(ServerSignatures, EveryMemberRefusesAnExtraOrMistypedArgument) {
    int checked = 0;
    for (const COMFluvon11_TLB::TCoClassInfo& info : COMFluvon11_TLB::CoClasses) {
        const QString className = QString::fromUtf16(info.ClassName);
        const QDBusMessage created = Create(QStringLiteral("COMFluvon11.") + className);
        ASSERT_EQ(created.type(), QDBusMessage::ReplyMessage) << className.toStdString();
        const QString path = created.arguments().value(0).value<QDBusObjectPath>().path();
        const QString iface =
            COMFluvon11_TLB::DBusInterfaceName(QString::fromUtf16(info.DefaultInterface));
        const QList<TMethod> methods = MethodsOf(iface);
        ASSERT_FALSE(methods.isEmpty()) << iface.toStdString();
        for (const TMethod& m : methods) {
            QVariantList right;
            for (const QChar type : m.In)
                right.append(ValueOf(type));
            // One more argument: a string after the declared ones.
            QVariantList extra = right;
            extra.append(QStringLiteral("extra"));
            // The first argument of another type, or an int32 where none is taken.
            QVariantList mistyped = right;
            if (mistyped.isEmpty())
                mistyped.append(1);
            else
                mistyped[0] = m.In.front() == u's' ? QVariant(7) : QVariant(QStringLiteral("7"));
            for (const QVariantList& args : {extra, mistyped}) {
                // Without and with the interface: both reach the member.
                for (const QString& named : {iface, QString()}) {
                    const QDBusMessage reply = Call(*fClient, path, named, m.Name, args);
                    EXPECT_EQ(reply.errorName(), cInvalidArgs)
                        << iface.toStdString() << '.' << m.Name.toStdString() << " with "
                        << args.size() << " arguments: " << int(reply.type()) << ' '
                        << reply.errorMessage().toStdString();
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 1500);
    // Objects' own Release and Advise, too; the object stays.
    const QString units = Create(QStringLiteral("COMFluvon11.Units"))
                              .arguments()
                              .value(0)
                              .value<QDBusObjectPath>()
                              .path();
    const QString object = QString::fromLatin1(ComServ::cObjectInterface);
    EXPECT_EQ(Call(*fClient, units, object, QStringLiteral("Release"), {1}).errorName(),
              cInvalidArgs);
    EXPECT_EQ(Call(*fClient, units, object, QStringLiteral("Advise"), {QStringLiteral("/")})
                  .errorName(),
              cInvalidArgs);
    EXPECT_NE(fServer->ObjectOf(units), nullptr);
    // A right call is still answered.
    const QDBusMessage tag = Call(*fClient, units, QStringLiteral("org.fluvon.COMFluvon11.IUnits"),
                                  QStringLiteral("Tag"));
    EXPECT_EQ(tag.type(), QDBusMessage::ReplyMessage) << tag.errorMessage().toStdString();
}

TEST_F(ServerSignatures, ExtremeNumbersAreAnsweredAndTheServerGoesOn) {
    // Every member that takes only integers (indices, positions, sizes,
    // enumerations), with the extremes and the edges around the first index.
    int called = 0;
    for (const COMFluvon11_TLB::TCoClassInfo& info : COMFluvon11_TLB::CoClasses) {
        const QString className = QString::fromUtf16(info.ClassName);
        const QString path = Create(QStringLiteral("COMFluvon11.") + className)
                                 .arguments()
                                 .value(0)
                                 .value<QDBusObjectPath>()
                                 .path();
        ASSERT_FALSE(path.isEmpty()) << className.toStdString();
        const QString iface =
            COMFluvon11_TLB::DBusInterfaceName(QString::fromUtf16(info.DefaultInterface));
        for (const TMethod& m : MethodsOf(iface)) {
            if (m.In.isEmpty() || m.In.count(u'i') != m.In.size()) continue;
            // A setter gets no value it might take: it would change the settings.
            const bool setter = m.Name.startsWith(QStringLiteral("Set"));
            for (const int value : {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX}) {
                if (setter && value > INT_MIN + 1 && value < INT_MAX - 1) continue;
                const QVariantList args(m.In.size(), QVariant(value));
                const QDBusMessage reply = Call(*fClient, path, iface, m.Name, args);
                EXPECT_TRUE(reply.type() == QDBusMessage::ReplyMessage ||
                            (reply.type() == QDBusMessage::ErrorMessage &&
                             reply.errorName() != QStringLiteral(
                                                      "org.freedesktop.DBus.Error.NoReply")))
                    << iface.toStdString() << '.' << m.Name.toStdString() << '(' << value << ')';
                ++called;
            }
        }
    }
    EXPECT_GT(called, 200);
    EXPECT_EQ(Create(QStringLiteral("COMFluvon11.Units")).type(), QDBusMessage::ReplyMessage);
    // SetRestartServerCalls takes any count, the extremes too, and the count
    // is the whole server's: later tests of this process start from none.
    if (!TFluvon11::ApplicationList().empty())
        TFluvon11::ApplicationList().back()->SetRestartServerCalls(0);
}

TEST(TypeLibrarySignatures, GiveTheInArgumentsOfADeclaredMethod) {
    struct TCase {
        const char* Interface;
        const char* Method;
        bool Found;
        const char* Signature;
    } cases[] = {
        {"org.fluvon.COMFluvon11.ICVCharacteristics", "SaveGraphic", true, "siii"},
        {"org.fluvon.COMFluvon11.ICalculation", "Tag", true, ""},
        {"org.fluvon.COMFluvon11.Object", "Advise", true, "o"},
        {"org.fluvon.COMFluvon11.ICalculation", "Nothing", false, ""},
        {"org.fluvon.COMFluvon11.INothing", "Tag", false, ""},
    };
    for (const TCase& c : cases) {
        QString signature = QStringLiteral("unset");
        EXPECT_EQ(COMFluvon11_TLB::MethodInSignature(QString::fromLatin1(c.Interface),
                                                     QString::fromLatin1(c.Method), &signature),
                  c.Found)
            << c.Interface << '.' << c.Method;
        if (c.Found) {
            EXPECT_EQ(signature, QString::fromLatin1(c.Signature)) << c.Method;
        }
    }
}

} // namespace

} // namespace ComServSignatureTest
