#include "automation/CoClassMainOptions.h"

#include "automation/CoClassUnits.h"
#include "automation/ComHelpfulClasses.h"
#include "automation/ComServ.h"
#include "base/declarations/TypUtils.h"
#include "base/rtl/Classes.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/print/NormPrintOptions.h"
#include "core/substances/uDLLList.h"
#include "core/windows/UMainOptions.h"

#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QMetaProperty>

#include <cmath>
#include <limits>

namespace {

const QString cName = QStringLiteral("Name");
const QString cTag = QStringLiteral("Tag");

// The unsigned byte 0 that an option without a value reads as.
QVariant NoValue() {
    return QVariant::fromValue<uchar>(0);
}

QString VariantTypeName(const QVariant& Value) {
    switch (Value.metaType().id()) {
    case QMetaType::QString:
        return QStringLiteral("String");
    case QMetaType::Bool:
        return QStringLiteral("Boolean");
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("Double");
    case QMetaType::Int:
    case QMetaType::Short:
        return QStringLiteral("Integer");
    case QMetaType::UInt:
    case QMetaType::UShort:
        return QStringLiteral("LongWord");
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QStringLiteral("Int64");
    case QMetaType::UChar:
        return QStringLiteral("Byte");
    default:
        return Value.isValid() ? QString::fromLatin1(Value.metaType().name())
                               : QStringLiteral("Empty");
    }
}

[[noreturn]] void CastError(const QVariant& Value, const char16_t* Target) {
    throw EConvertError(
        Rtl::Translate(QStringLiteral("Variante des Typs (%1) konnte nicht in Typ (%2) "
                                      "konvertiert werden"))
            .arg(VariantTypeName(Value), QString::fromUtf16(Target)));
}

[[noreturn]] void OverflowError(const QVariant& Value) {
    throw EConvertError(Rtl::Translate(QStringLiteral("Überlauf bei der Konvertierung einer "
                                                      "Variante des Typs (%1) in Typ (Integer)"))
                            .arg(VariantTypeName(Value)));
}

int32_t CheckedInt(long double Number, const QVariant& Value) {
    if (!std::isfinite(Number) || Number < std::numeric_limits<int32_t>::min() ||
        Number > std::numeric_limits<int32_t>::max())
        OverflowError(Value);
    return static_cast<int32_t>(Number);
}

double TextToDouble(const QString& Text, bool& Ok) {
    const QString text = Text.trimmed();
    double x = text.toDouble(&Ok);
    if (!Ok) x = QLocale::system().toDouble(text, &Ok);
    return x;
}

bool IsIntegerType(int TypeId) {
    switch (TypeId) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// Numbers keep their value, floating point is rounded half to even; text
// must spell a number.
int32_t VariantToInt(const QVariant& Value) {
    const int type = Value.metaType().id();
    if (IsIntegerType(type))
        return type == QMetaType::ULongLong
                   ? CheckedInt(static_cast<long double>(Value.toULongLong()), Value)
                   : CheckedInt(static_cast<long double>(Value.toLongLong()), Value);
    switch (type) {
    case QMetaType::Bool:
        return Value.toBool() ? 1 : 0;
    case QMetaType::Double:
    case QMetaType::Float:
        return CheckedInt(std::nearbyint(static_cast<long double>(Value.toDouble())), Value);
    case QMetaType::QString: {
        bool ok = false;
        const qlonglong n = Value.toString().trimmed().toLongLong(&ok);
        if (ok) return CheckedInt(static_cast<long double>(n), Value);
        const double x = TextToDouble(Value.toString(), ok);
        if (ok) return CheckedInt(std::nearbyint(static_cast<long double>(x)), Value);
        break;
    }
    default:
        break;
    }
    CastError(Value, u"Integer");
}

double VariantToDouble(const QVariant& Value) {
    const int type = Value.metaType().id();
    if (IsIntegerType(type)) return Value.toDouble();
    switch (type) {
    case QMetaType::Bool:
        return Value.toBool() ? 1 : 0;
    case QMetaType::Double:
    case QMetaType::Float:
        return Value.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double x = TextToDouble(Value.toString(), ok);
        if (ok) return x;
        break;
    }
    default:
        break;
    }
    CastError(Value, u"Double");
}

QString VariantToString(const QVariant& Value) {
    if (Value.metaType().id() == QMetaType::QString) return Value.toString();
    if (Value.canConvert<QString>()) return Value.toString();
    CastError(Value, u"String");
}

bool IsOrdinalKind(TPropKind Kind) {
    return Kind == pkInteger || Kind == pkChar || Kind == pkEnumeration || Kind == pkBoolean;
}

QVariant Wrapped(const QVariant& Value) {
    return QVariant::fromValue(QDBusVariant(Value));
}

TOptionHandler& Checked(TOptionHandler* Handler) {
    if (!Handler)
        throw Exception(Rtl::Translate(
            QStringLiteral("Dieses Optionsobjekt gehört zu keinem Anwendungsobjekt; seine "
                           "Optionen sind nur über Fluvon11 erreichbar.")));
    return *Handler;
}

// The options of both objects that name a scheme or design of the template
// folders, stored as "Name" or "Name:private".
const QStringList cSchemeOptions = {
    QStringLiteral("UnitScheme"),           QStringLiteral("SigniScheme"),
    QStringLiteral("FlowElementDefScheme"), QStringLiteral("DefaultAddDataScheme"),
    QStringLiteral("HeadScheme"),           QStringLiteral("FootScheme"),
    QStringLiteral("HeadScheme1"),          QStringLiteral("FootScheme1"),
    QStringLiteral("HeadScheme2"),          QStringLiteral("FootScheme2")};

// A text option is stored with every write of the set: it stays short, and a
// scheme stays a name of the template folders.
void CheckText(const QString& Name, const QVariant& Value) {
    if (Value.metaType().id() != QMetaType::QString) return;
    const QString text = Value.toString();
    if (cSchemeOptions.contains(Name, Qt::CaseInsensitive)) CoClassUnits::CheckSchemeOption(text);
    constexpr qsizetype cMaxText = 4096;
    if (text.size() > cMaxText)
        throw Exception(Rtl::Translate(QStringLiteral("Die Option %1 nimmt hoechstens %2 Zeichen "
                                                      "an, nicht %3."))
                            .arg(Name)
                            .arg(cMaxText)
                            .arg(text.size()));
}

// The members both option objects share. Reload brings the option object up
// to the stored set before a read or write; Store saves it after a write.
void AddOptionMembers(TAutoObject& Obj, TOptionHandler* Handler,
                      const std::function<void()>& Reload,
                      const std::function<void(const QString&, const QVariant&)>& CheckWrite,
                      const std::function<void()>& Store) {
    Obj.AddMember(QStringLiteral("OptionCount"), QString(), [Handler](const QVariantList&) {
        return QVariantList{Checked(Handler).OptionCount()};
    });
    Obj.AddMember(QStringLiteral("Options"), QStringLiteral("i"), [Handler](const QVariantList& A) {
        return QVariantList{Checked(Handler).GetOptionName(ComHelpfulClasses::ZeroBased(A[0].toInt()))};
    });
    Obj.AddMember(QStringLiteral("GetOption"), QStringLiteral("s"),
                  [Handler, Reload](const QVariantList& A) {
                      TOptionHandler& handler = Checked(Handler);
                      if (Reload) Reload();
                      return QVariantList{Wrapped(handler.GetOption(A[0].toString()))};
                  });
    Obj.AddMember(QStringLiteral("SetOption"), QStringLiteral("sv"),
                  [Handler, Reload, CheckWrite, Store](const QVariantList& A) {
                      TOptionHandler& handler = Checked(Handler);
                      const QString name = A[0].toString();
                      const QVariant value = ComServ::Unwrapped(A[1]);
                      CheckText(handler.ListedName(name), value);
                      if (CheckWrite) CheckWrite(handler.ListedName(name), value);
                      // The set is stored as a whole: what another program
                      // stored meanwhile is kept.
                      if (Reload) Reload();
                      handler.SetOption(name, value);
                      Store();
                      return QVariantList{};
                  });
}

[[maybe_unused]] const bool cRegistered = [] {
    ComServ::RegisterFactory(QStringLiteral("MainOptions"),
                             [] { return new CoClassMainOptions::TMainOptions(nullptr, false); });
    ComServ::RegisterFactory(QStringLiteral("PrintOptions"),
                             [] { return new TPrintOptions(nullptr, false); });
    return true;
}();

// The folder options of the program options; SQLDBPath names a server's
// database and is no folder.
const QStringList cFolderOptions = {
    QStringLiteral("AppDataPath"),        QStringLiteral("AVActuatorsDBPath"),
    QStringLiteral("AVEActuatorsDBPath"), QStringLiteral("AVValvesDBPath"),
    QStringLiteral("CHMHelpPath"),        QStringLiteral("ControlValvesDBPath"),
    QStringLiteral("DefaultDBPath"),      QStringLiteral("ExamplePath"),
    QStringLiteral("FlowMeterDBPath"),    QStringLiteral("InfoImagePath"),
    QStringLiteral("InfoTemplatePath"),   QStringLiteral("MaterialsDBPath"),
    QStringLiteral("OverflowDBPath"),     QStringLiteral("PropertiesDBPath"),
    QStringLiteral("PublicTemplatePath"), QStringLiteral("PumpMotorDBPath"),
    QStringLiteral("RefPropPath"),        QStringLiteral("RuptureDiscDBPath"),
    QStringLiteral("SafetyValvesDBPath"), QStringLiteral("ZetaValuesDBPath")};

} // namespace

// ---------------------------------------------------------------- TOptionHandler

TOptionHandler::TOptionHandler() = default;
TOptionHandler::~TOptionHandler() = default;

void TOptionHandler::AutoRegister() {
    if (!FOptionsObject) return;
    TStringList names;
    TypUtils::FQGetPropList(FOptionsObject, names);
    QStringList list = names.ToQStringList();
    // QObject's objectName is the component's Name.
    for (const QString& drop : {cTag, cName, QStringLiteral("objectName")}) {
        const qsizetype index = list.indexOf(drop);
        if (index >= 0) list.removeAt(index);
    }
    FOptions << list;
}

void TOptionHandler::RegisterOption(const QString& Name) {
    FOptions << Name;
}

QString TOptionHandler::GetOptionName(int32_t Index) const {
    return Index >= 0 && Index < OptionCount() ? FOptions[Index] : QString();
}

QString TOptionHandler::ListedName(const QString& Name) const {
    for (const QString& option : FOptions)
        if (option.compare(Name, Qt::CaseInsensitive) == 0) return option;
    return QString();
}

QVariant TOptionHandler::GetOption(const QString& Name) const {
    QObject* obj = FOptionsObject;
    if (!obj) return NoValue();
    const QString listed = ListedName(Name);
    if (listed.isEmpty()) {
        if (Name.compare(cName, Qt::CaseInsensitive) == 0) return QVariant(obj->objectName());
        if (Name.compare(cTag, Qt::CaseInsensitive) == 0) return QVariant(0);
        if (auto* options = qobject_cast<::TMainOptions*>(obj);
            options &&
            Name.compare(QStringLiteral("PrivateTemplatePath"), Qt::CaseInsensitive) == 0)
            return QVariant(options->GetPrivateTemplatePath());
        return NoValue();
    }
    const QMetaObject* mo = obj->metaObject();
    const QMetaProperty prop = mo->property(ComponentStream::FindProperty(mo, listed));
    const TPropKind kind = ComponentStream::PropKind(prop);
    if (IsOrdinalKind(kind)) return QVariant(TypUtils::GetOrdProperty(obj, listed));
    switch (kind) {
    case pkFloat:
        return QVariant(double(TypUtils::GetFloatProperty(obj, listed)));
    case pkString:
        return QVariant(TypUtils::GetStrProperty(obj, listed));
    case pkSet:
        return QVariant(TypUtils::GetSetProperty(obj, listed));
    default:
        return NoValue();
    }
}

void TOptionHandler::SetOption(const QString& Name, const QVariant& Value) {
    QObject* obj = FOptionsObject;
    const QString listed = ListedName(Name);
    if (!obj || listed.isEmpty())
        throw EPropertyError(QStringLiteral("Klasse %1 hat keine Property %2")
                                 .arg(obj ? QString::fromLatin1(obj->metaObject()->className())
                                          : QStringLiteral("nil"),
                                      Name));
    const QMetaObject* mo = obj->metaObject();
    const QMetaProperty prop = mo->property(ComponentStream::FindProperty(mo, listed));
    const TPropKind kind = ComponentStream::PropKind(prop);
    if (IsOrdinalKind(kind)) {
        TypUtils::SetOrdProperty(obj, listed, VariantToInt(Value));
        return;
    }
    switch (kind) {
    case pkFloat:
        TypUtils::SetFloatProperty(obj, listed, VariantToDouble(Value));
        break;
    case pkString:
        TypUtils::SetStrProperty(obj, listed, VariantToString(Value));
        break;
    case pkSet: {
        QString text = VariantToString(Value);
        if (!text.startsWith(u'[')) text = u'[' + text + u']';
        TypUtils::SetSetProperty(obj, listed, text);
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------- program options

namespace CoClassMainOptions {

TMainOptions::TMainOptions(TAutoObject* AApplication, bool AWithHandler)
    : TAutoObject(QStringLiteral("MainOptions"), AApplication, AApplication) {
    if (AWithHandler) {
        FOptionHandler = std::make_unique<TOptionHandler>();
        FOptionHandler->SetOptionsObject(UMainOptions::MainOptions());
        FOptionHandler->AutoRegister();
    }
    AddOptionMembers(*this, FOptionHandler.get(), {}, &TMainOptions::CheckFolderOption,
                     [] { UMainOptions::MainOptions()->SaveToReg(); });
}

TMainOptions::~TMainOptions() = default;

void TMainOptions::CheckFolderOption(const QString& Name, const QVariant& Value) {
    if (!cFolderOptions.contains(Name, Qt::CaseInsensitive)) return;
    const QString folder = VariantToString(Value);
    const QFileInfo info(folder);
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !info.isDir())
        throw Exception(Rtl::Translate(QStringLiteral("Die Option %1 nimmt nur einen "
                                                      "bestehenden Ordner mit vollständigem "
                                                      "Pfad an, nicht \"%2\"."))
                            .arg(Name, ComHelpfulClasses::Shown(folder)));
    if (Name.compare(QStringLiteral("RefPropPath"), Qt::CaseInsensitive) != 0) return;
    // Links and ".." are resolved first, so that the folder really lies inside.
    const QString library = QFileInfo(uDLLList::DLLList()->LibraryFolder()).canonicalFilePath();
    const QString target = info.canonicalFilePath();
    const bool inside = !library.isEmpty() && !target.isEmpty() &&
                        (target == library || target.startsWith(library + u'/'));
    if (!inside)
        throw Exception(Rtl::Translate(QStringLiteral("Der REFPROP-Ordner muss im "
                                                      "Bibliotheksordner der Installation "
                                                      "\"%1\" liegen, nicht \"%2\"."))
                            .arg(library, folder));
}

} // namespace CoClassMainOptions

// ---------------------------------------------------------------- print options

TPrintOptions::TPrintOptions(TAutoObject* AApplication, bool AWithHandler)
    : TAutoObject(QStringLiteral("PrintOptions"), AApplication, AApplication) {
    if (AWithHandler) {
        FNormPrintOptions = std::make_unique<TNormPrintOptions>(nullptr,
                                                                QStringLiteral("MaskPrintOptions"));
        FNormPrintOptions->LoadFromReg(rrmUserAndLM);
        FOptionHandler = std::make_unique<TOptionHandler>();
        FOptionHandler->SetOptionsObject(FNormPrintOptions.get());
        FOptionHandler->AutoRegister();
    }
    TNormPrintOptions* options = FNormPrintOptions.get();
    // Another program may have changed the stored set meanwhile.
    AddOptionMembers(
        *this, FOptionHandler.get(), [options] { options->LoadFromReg(rrmUserAndLM); }, {},
        [options] { options->SaveToReg(); });
}

TPrintOptions::~TPrintOptions() = default;
