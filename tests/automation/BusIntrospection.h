// The methods of the server's objects as another program finds them: from
// the introspection data of the bus.
#pragma once

#include "automation/ComServ.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QString>
#include <QXmlStreamReader>

#include <functional>
#include <vector>

namespace BusIntrospection {

inline const QString cPrefix = QStringLiteral("org.fluvon.COMFluvon11.");

struct TMethod {
    QString Interface;
    QString Name;
    QString In;  // the signature of the arguments
    QString Out; // the signature of the results
};

// The methods of the server's interfaces at a path (events left out).
inline std::vector<TMethod> MethodsOf(const QDBusConnection& Client, const QString& Path) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(ComServ::cBusName), Path,
        QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    const QDBusMessage reply = ComServ::CallWithEventLoop(Client, call, 5000);
    std::vector<TMethod> methods;
    if (reply.type() != QDBusMessage::ReplyMessage) return methods;
    QXmlStreamReader xml(reply.arguments().value(0).toString());
    QString iface;
    TMethod* method = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == u"interface") {
                iface = xml.attributes().value(QLatin1StringView("name")).toString();
            } else if (name == u"method" && iface.startsWith(cPrefix) &&
                       !iface.endsWith(QStringLiteral("Events"))) {
                methods.push_back(
                    {iface, xml.attributes().value(QLatin1StringView("name")).toString(), {}, {}});
                method = &methods.back();
            } else if (name == u"arg" && method) {
                const QString type = xml.attributes().value(QLatin1StringView("type")).toString();
                if (xml.attributes().value(QLatin1StringView("direction")) == u"out")
                    method->Out += type;
                else
                    method->In += type;
            }
        } else if (xml.isEndElement() && xml.name() == u"method") {
            method = nullptr;
        }
    }
    return methods;
}

// Arguments for a method's signature: Value gives the value of each
// argument of type s, i, b, d or v from its type and, for texts and
// variants, their position among them (a variant's value goes out wrapped);
// an object path is "/". False for a type no value is made for.
inline bool ArgumentsFor(const QString& Signature,
                         const std::function<QVariant(QChar Type, qsizetype Text)>& Value,
                         QVariantList& Args) {
    Args.clear();
    qsizetype text = 0;
    for (const QChar c : Signature) {
        switch (c.unicode()) {
        case u's':
            Args << Value(c, text++);
            break;
        case u'v':
            Args << QVariant::fromValue(QDBusVariant(Value(c, text++)));
            break;
        case u'i':
        case u'b':
        case u'd':
            Args << Value(c, -1);
            break;
        case u'o':
            Args << QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")));
            break;
        default:
            return false;
        }
    }
    return true;
}

} // namespace BusIntrospection
