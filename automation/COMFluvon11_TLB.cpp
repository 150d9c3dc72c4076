#include "automation/COMFluvon11_TLB.h"

#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QTextStream>

namespace COMFluvon11_TLB {

const std::array<TCoClassInfo, 19> CoClasses = {{
    {u"Fluvon11", u"{D677990C-D290-4D48-B90B-34F6DCDE8D69}", u"IFluvon11",
     u"{5B0BA016-E796-45BC-B2E2-0423869CA58C}", u"IFluvon11Events",
     u"{5845B386-889A-4F81-A751-A3BD0755DD21}", ciMultiInstance, tmApartment},
    {u"CalculationDialog", u"{1F9B20E1-8213-4A81-8B08-DFE6B0F17F83}", u"ICalculationDialog",
     u"{1C0244E6-7F19-44D1-A4D6-2B480842EBD8}", u"ICalculationDialogEvents",
     u"{E85E6AE2-160B-4244-AE54-84F1C016CE84}", ciMultiInstance, tmApartment},
    {u"Calculation", u"{167378F8-60DD-4D00-84FC-A7E0337AD120}", u"ICalculation",
     u"{9A9C8542-512A-450B-B58C-5B00681C7013}", u"ICalculationEvents",
     u"{E555BDF4-D634-4966-958B-80DC112D7138}", ciSingleInstance, tmApartment},
    {u"CalculationData", u"{CDE22B64-1A91-43B4-BFF3-7CBC631E9529}", u"ICalculationData",
     u"{44D5B0D6-A7A3-46F7-9C5B-A10CAE2F42F1}", u"", u"", ciSingleInstance, tmSingle},
    {u"OptionalData", u"{E64D2532-9408-4FAE-80D3-4BECED67AAC2}", u"IOptionalData",
     u"{6415CD8E-D02D-4D14-ABB7-A9E2FD2ED06D}", u"", u"", ciSingleInstance, tmApartment},
    {u"Units", u"{EE2B9402-7BF8-426B-B945-FCE402F9A836}", u"IUnits",
     u"{B56FC537-2B2A-4BD6-A91B-C67C941186DA}", u"", u"", ciSingleInstance, tmApartment},
    {u"Parameter", u"{F6B351C2-4DA5-46D3-ACE6-B676662BED9D}", u"IParameter",
     u"{44CA3E2D-939A-4437-A469-C67974275126}", u"", u"", ciSingleInstance, tmApartment},
    {u"CalcUnit", u"{B4F6E684-19E4-453A-B534-8302669BBF3A}", u"ICalcUnit",
     u"{BF11844E-70BC-4AC4-89B5-63E2D3B003EE}", u"", u"", ciSingleInstance, tmApartment},
    {u"Signis", u"{3B8A80BB-8DA0-4A04-BD71-24B54AE52C53}", u"ISignis",
     u"{FEF87DCB-CC68-4457-B94C-7FCE0526EF3E}", u"", u"", ciSingleInstance, tmApartment},
    {u"MainOptions", u"{7134CA35-B7BB-454D-B098-5561334B9668}", u"IMainOptions",
     u"{1E265658-B0F1-4A94-872A-054DF42FD1EF}", u"", u"", ciMultiInstance, tmApartment},
    {u"PrintOptions", u"{B0AFC011-D8E5-41E6-8D2F-6CCCC8090A4B}", u"IPrintOptions",
     u"{52ACCB8D-9DC8-40E4-87FA-494807D25F64}", u"", u"", ciMultiInstance, tmApartment},
    {u"Templates", u"{EB870861-D546-4C6F-9548-D32225D2FA63}", u"ITemplates",
     u"{13ADE93F-C63C-43FB-A335-190B07250C50}", u"", u"", ciSingleInstance, tmApartment},
    {u"FQFile", u"{941F6E19-A581-4E05-8B87-ED60F99072C6}", u"IFQFile",
     u"{59AFD843-83E0-426B-8CA3-7069BAC379F1}", u"", u"", ciMultiInstance, tmApartment},
    {u"FQExport", u"{B6F01996-8E23-4245-A7F0-2D0E4E5ADA10}", u"IFQExport",
     u"{16960287-2EFB-415D-B53C-A652625764EE}", u"", u"", ciMultiInstance, tmApartment},
    {u"Concentrations", u"{AA645EFA-6E31-4E86-8194-07506D0AA8E3}", u"IConcentrations",
     u"{23BFB26D-14DE-4D37-9372-A0174F85C7F3}", u"", u"", ciMultiInstance, tmApartment},
    {u"CVCharacteristics", u"{E31C75CB-D8A8-463C-B763-84E1711DAD84}", u"ICVCharacteristics",
     u"{4A9FE3A9-FA18-4E57-A4FF-DF19F65F3C50}", u"", u"", ciMultiInstance, tmApartment},
    {u"LanguageOptions", u"{3CB7DC51-B540-430D-8A63-1B9C0C961B7E}", u"ILanguageOptions",
     u"{C0F2E46D-8F2E-45FC-B3A9-6A16C5EE106A}", u"", u"", ciMultiInstance, tmApartment},
    {u"Formulas", u"{AA0A66AF-111C-43F3-8AC9-DE2A3B077C05}", u"IFormulas",
     u"{A9BCB556-F879-4CBD-BE3A-710B6B101E4B}", u"", u"", ciMultiInstance, tmApartment},
    {u"Formula", u"{E24EE196-44F0-4311-B179-C94E5AAA40C0}", u"IFormula",
     u"{150E0025-EE76-49C8-9DBA-305676FCBFA9}", u"", u"", ciMultiInstance, tmApartment},
}};

const std::array<const char16_t*, 19> FactoryOrder = {
    u"FQFile",         u"FQExport",          u"CalcUnit",          u"Formulas",
    u"Formula",        u"CVCharacteristics", u"CalculationDialog", u"CalculationData",
    u"Units",          u"Calculation",       u"OptionalData",      u"Parameter",
    u"Signis",         u"MainOptions",       u"PrintOptions",      u"Templates",
    u"Concentrations", u"LanguageOptions",   u"Fluvon11",
};

QString ProgID(const TCoClassInfo& Info) {
    return QString::fromUtf16(LibraryName) + u'.' + QString::fromUtf16(Info.ClassName);
}

const TCoClassInfo* FindProgID(const QString& ProgID) {
    for (const TCoClassInfo& info : CoClasses)
        if (COMFluvon11_TLB::ProgID(info) == ProgID) return &info;
    return nullptr;
}

const TCoClassInfo* FindClass(const QString& ClassName) {
    for (const TCoClassInfo& info : CoClasses)
        if (QString::fromUtf16(info.ClassName) == ClassName) return &info;
    return nullptr;
}

QString DBusInterfaceName(const QString& Interface) {
    return QStringLiteral("org.fluvon.COMFluvon11.") + Interface;
}

QString TypeLibraryXml() {
    static const QString xml = [] {
        QFile file(QStringLiteral(":/automation/COMFluvon11.xml"));
        if (!file.open(QIODevice::ReadOnly)) return QString();
        return QString::fromUtf8(file.readAll());
    }();
    return xml;
}

QString InterfaceXml(const QString& DBusInterface) {
    static const QHash<QString, QString> interfaces = [] {
        QHash<QString, QString> result;
        QDomDocument doc;
        if (!doc.setContent(TypeLibraryXml())) return result;
        for (QDomElement e = doc.documentElement().firstChildElement(QStringLiteral("interface"));
             !e.isNull(); e = e.nextSiblingElement(QStringLiteral("interface"))) {
            QString text;
            QTextStream stream(&text);
            stream << "  ";
            e.save(stream, 2);
            result.insert(e.attribute(QStringLiteral("name")), text);
        }
        return result;
    }();
    return interfaces.value(DBusInterface);
}

bool MethodInSignature(const QString& DBusInterface, const QString& Method, QString* Signature) {
    // Interface, then method, to the types of its in arguments, in order;
    // looked up on every call, so without building a key. An interface
    // that the library names twice keeps the methods of both, the later
    // one's where a name repeats.
    static const QHash<QString, QHash<QString, QString>> signatures = [] {
        QHash<QString, QHash<QString, QString>> result;
        QDomDocument doc;
        if (!doc.setContent(TypeLibraryXml())) return result;
        for (QDomElement i = doc.documentElement().firstChildElement(QStringLiteral("interface"));
             !i.isNull(); i = i.nextSiblingElement(QStringLiteral("interface"))) {
            QHash<QString, QString>& methods = result[i.attribute(QStringLiteral("name"))];
            for (QDomElement m = i.firstChildElement(QStringLiteral("method")); !m.isNull();
                 m = m.nextSiblingElement(QStringLiteral("method"))) {
                QString in;
                for (QDomElement a = m.firstChildElement(QStringLiteral("arg")); !a.isNull();
                     a = a.nextSiblingElement(QStringLiteral("arg")))
                    if (a.attribute(QStringLiteral("direction"), QStringLiteral("in")) ==
                        QStringLiteral("in"))
                        in += a.attribute(QStringLiteral("type"));
                methods.insert(m.attribute(QStringLiteral("name")), in);
            }
        }
        return result;
    }();
    const auto methods = signatures.constFind(DBusInterface);
    if (methods == signatures.constEnd()) return false;
    const auto it = methods->constFind(Method);
    if (it == methods->constEnd()) return false;
    if (Signature) *Signature = *it;
    return true;
}

} // namespace COMFluvon11_TLB
