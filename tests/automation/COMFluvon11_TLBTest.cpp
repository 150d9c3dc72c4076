/*
 * Checks the type library's XML text against the tables and constants of the same header. Library
 * parses the text, and Interfaces and Annotations turn its elements into maps that the first two
 * tests compare with CoClasses, the enumeration constants and a few fixed texts. The third test
 * needs no XML: it checks the class table, the factory order and the lookup functions against each
 * other. The tests share only the parsed document and do not change it, so they can run in any
 * order.
 */
#include "automation/COMFluvon11_TLB.h"

#include <QDomDocument>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace COMFluvon11_TLBTest {

using namespace COMFluvon11_TLB;

namespace {

const QString cPrefix = QStringLiteral("org.fluvon.COMFluvon11.");

// The static document is filled on first use and kept. QDom elements are handles into their
// document, so what this returns, and what Interfaces stores, refers to this one tree and is not a
// copy of it.
QDomElement Library() {
    static QDomDocument doc;
    if (doc.isNull()) doc.setContent(TypeLibraryXml());
    return doc.documentElement();
}

// The annotations of one interface by their names without the prefix.
QMap<QString, QString> Annotations(const QDomElement& Interface) {
    // The prefix is cut by length alone: its 23 characters go, so "org.fluvon.COMFluvon11.ClassID"
    // is stored as "ClassID". Of two annotations with the same name the later one stays.
    QMap<QString, QString> result;
    for (QDomElement a = Interface.firstChildElement(QStringLiteral("annotation")); !a.isNull();
         a = a.nextSiblingElement(QStringLiteral("annotation")))
        result.insert(a.attribute(QStringLiteral("name")).mid(cPrefix.size()),
                      a.attribute(QStringLiteral("value")));
    return result;
}

// The keys are full names with the prefix. Only direct children of the root are taken, among them
// the event interfaces and the TypeLibrary entry that carries the library's own annotations.
QMap<QString, QDomElement> Interfaces() {
    QMap<QString, QDomElement> result;
    for (QDomElement e = Library().firstChildElement(QStringLiteral("interface")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("interface")))
        result.insert(e.attribute(QStringLiteral("name")), e);
    return result;
}

TEST(TypeLibrary, HoldsTheTwentyTwoInterfacesWithTheirIdentifiers) {
    ASSERT_FALSE(Library().isNull());
    const QMap<QString, QDomElement> interfaces = Interfaces();
    int automation = 0;
    // The added "I" keeps the TypeLibrary entry out of the count, while event interfaces such as
    // IFluvon11Events are counted.
    for (const QString& name : interfaces.keys())
        if (name.startsWith(cPrefix + u'I')) ++automation;
    EXPECT_EQ(automation, 22);
    for (const TCoClassInfo& c : CoClasses) {
        const QString name = DBusInterfaceName(QString::fromUtf16(c.DefaultInterface));
        // Fatal, because the lookups below would give a null element for a missing name and bury
        // the cause under follow-up failures.
        ASSERT_TRUE(interfaces.contains(name)) << name.toStdString();
        const QMap<QString, QString> a = Annotations(interfaces[name]);
        EXPECT_EQ(a.value(QStringLiteral("InterfaceID")), QString::fromUtf16(c.InterfaceID));
        EXPECT_EQ(a.value(QStringLiteral("ClassID")), QString::fromUtf16(c.ClassID));
        EXPECT_EQ(a.value(QStringLiteral("ClassName")), QString::fromUtf16(c.ClassName));
        // Any instancing other than ciSingleInstance is expected as "multiple use".
        EXPECT_EQ(a.value(QStringLiteral("Instancing")), c.Instancing == ciSingleInstance
                                                             ? QStringLiteral("single use")
                                                             : QStringLiteral("multiple use"));
        // A class without events has an empty name here and skips the check of the event
        // interface.
        const QString events = QString::fromUtf16(c.EventInterface);
        if (!events.isEmpty()) {
            ASSERT_TRUE(interfaces.contains(DBusInterfaceName(events)));
            EXPECT_EQ(Annotations(interfaces[DBusInterfaceName(events)])
                          .value(QStringLiteral("InterfaceID")),
                      QString::fromUtf16(c.EventInterfaceID));
        }
        // Every member is a method, so that each can fail.
        QSet<QString> methods;
        for (QDomElement m = interfaces[name].firstChildElement(QStringLiteral("method"));
             !m.isNull(); m = m.nextSiblingElement(QStringLiteral("method")))
            methods.insert(m.attribute(QStringLiteral("name")));
        // Values are reached through pairs of methods such as Tag and SetTag, so no property
        // element may appear.
        EXPECT_TRUE(interfaces[name].firstChildElement(QStringLiteral("property")).isNull());
        for (const char* common : {"Application", "Parent", "Tag", "SetTag"})
            EXPECT_TRUE(methods.contains(QString::fromLatin1(common))) << common;
    }
    // The umlaut also shows that text beyond ASCII survives the way through the XML.
    EXPECT_EQ(Annotations(interfaces[cPrefix + QStringLiteral("IFQExport")])
                  .value(QStringLiteral("Documentation")),
              QStringLiteral("Dispatch-Schnittstelle für Export-Objekt"));
    EXPECT_EQ(Annotations(interfaces[cPrefix + QStringLiteral("IFluvon11Events")])
                  .value(QStringLiteral("Documentation")),
              QStringLiteral("Ereignis-Schnittstelle für Fluvon11-Objekt"));
    // Asks with contains, since value would return an empty string both for a missing annotation
    // and for an empty one.
    EXPECT_FALSE(Annotations(interfaces[cPrefix + QStringLiteral("IUnits")])
                     .contains(QStringLiteral("Documentation")));
}

TEST(TypeLibrary, HoldsTheTwelveEnumerationsWithTheirGapsAsInTheCode) {
    const QMap<QString, QString> a =
        Annotations(Interfaces().value(cPrefix + QStringLiteral("TypeLibrary")));
    QMap<QString, QMap<QString, int>> enums;
    for (auto it = a.constBegin(); it != a.constEnd(); ++it) {
        // Keys such as "EnumID.ENumMixType" do not pass this test, because their fifth character
        // is "I" and not the dot.
        if (!it.key().startsWith(QStringLiteral("Enum."))) continue;
        // A value is a list of name=number pairs: "a=0;b=2" splits into "a=0" and "b=2", then into
        // name and number. A semicolon at the end would leave an empty pair and fail the size
        // check.
        for (const QString& pair : it.value().split(u';')) {
            const QStringList nv = pair.split(u'=');
            ASSERT_EQ(nv.size(), 2) << pair.toStdString();
            enums[it.key().mid(5)].insert(nv[0], nv[1].toInt());
        }
        EXPECT_TRUE(a.contains(QStringLiteral("EnumID.") + it.key().mid(5)));
    }
    // Must come before the lookups below: the map is not const, so operator[] adds an entry for a
    // name it lacks and would change the count.
    EXPECT_EQ(enums.size(), 12);
    const QList<int> templates = enums[QStringLiteral("ENumTemplateType")].values();
    EXPECT_FALSE(templates.contains(2));
    EXPECT_EQ(templates.size(), 7);
    const QList<int> mixes = enums[QStringLiteral("ENumMixType")].values();
    EXPECT_FALSE(mixes.contains(1));
    EXPECT_EQ(enums[QStringLiteral("ENumMixType")].value(QStringLiteral("mixtypGas")), mixtypGas);
    EXPECT_EQ(enums[QStringLiteral("ENumTemplateType")].value(QStringLiteral("ttHeader")),
              ttHeader);
    EXPECT_EQ(enums[QStringLiteral("ENumMessageType")].value(QStringLiteral("msgtypNoError")),
              msgtypNoError);
    EXPECT_EQ(enums[QStringLiteral("ENumDetailLevel")].value(QStringLiteral("dlDefault")),
              dlDefault);
    EXPECT_EQ(a.value(QStringLiteral("LibraryID")), QString::fromUtf16(LIBID_COMFluvon11));
    EXPECT_EQ(a.value(QStringLiteral("Version")), QStringLiteral("1.0"));
}

TEST(TypeLibrary, ProgIDsAndFactoryOrderCoverEveryClassOnce) {
    // A set drops repeated names, so the size of 19 counts distinct classes in the factory order.
    QSet<QString> ordered;
    for (const char16_t* c : FactoryOrder)
        ordered.insert(QString::fromUtf16(c));
    EXPECT_EQ(ordered.size(), 19);
    for (const TCoClassInfo& c : CoClasses) {
        EXPECT_TRUE(ordered.contains(QString::fromUtf16(c.ClassName)));
        // Compares addresses: the lookup has to return the entry of CoClasses itself, which is why
        // the loop variable is a reference.
        EXPECT_EQ(FindProgID(ProgID(c)), &c);
    }
    EXPECT_EQ(ProgID(*FindClass(QStringLiteral("Fluvon11"))),
              QStringLiteral("COMFluvon11.Fluvon11"));
    EXPECT_EQ(FindProgID(QStringLiteral("COMFluvon11.Nothing")), nullptr);
    EXPECT_EQ(FindClass(QStringLiteral("CalculationData"))->ThreadingModel, tmSingle);
    EXPECT_EQ(FindClass(QStringLiteral("Units"))->Instancing, ciSingleInstance);
    EXPECT_EQ(FindClass(QStringLiteral("Formulas"))->Instancing, ciMultiInstance);
}

} // namespace

} // namespace COMFluvon11_TLBTest
