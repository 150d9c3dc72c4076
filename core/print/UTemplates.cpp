#include "core/print/UTemplates.h"

#include "base/declarations/BasicClasses.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Classes.h"
#include "base/rtl/ResourceString.h"
#include "base/text/StrFuncFiles.h"
#include "base/units/CalcTypes.h"
#include "core/document/Paths.h"
#include "core/windows/UMainOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace {

constinit const TResourceString rsBenutzerdefiniert{u"rsBenutzerdefiniert", u"Benutzerdefiniert"};
constinit const TResourceString rsKeinSchema{u"rsKeinSchema", u"<Kein Schema>"};
constinit const TResourceString rsKeineVorlage{u"rsKeineVorlage", u"<Keine Vorlage>"};

// The kind a file extension stands for, with the calculation kind of a
// calculation file.
TEFQTemplateKind KindOfExt(const QString& Ext, const TClassInfo*& SCMClass,
                           TECalcKind& CalcKind) {
    SCMClass = nullptr;
    CalcKind = CalcTypes::cNoCalcKind;
    if (Ext.isEmpty()) return fqtNone;
    for (int k = fqtHead; k <= fqtFormula; ++k) {
        const auto kind = static_cast<TEFQTemplateKind>(k);
        const QString ext = QString::fromUtf16(BasicDecl::C_FQTemplateExt[kind]);
        if (StrFunc::IsSameFileExt(ext, Ext)) return kind;
    }
    const TECalcKind calcKind = CalcTypes::CalcKindOfFileExt(Ext);
    if (calcKind == CalcTypes::cNoCalcKind) return fqtOther;
    SCMClass = CalcTypes::CalcSCM(calcKind);
    CalcKind = calcKind;
    return fqtCalc;
}

TObject* DefaultMark(bool IsDefault) {
    return reinterpret_cast<TObject*>(quintptr(IsDefault ? 1 : 0));
}

} // namespace

TTempData::TTempData(TMainOptions* AOptions) {
    Bind(AOptions ? AOptions : UMainOptions::MainOptions());
}

TTempData::~TTempData() {
    Unbind();
}

TMainOptions* TTempData::Options() const {
    // The program's options were freed and made anew since.
    if (!FOptions) const_cast<TTempData*>(this)->Bind(UMainOptions::MainOptions());
    return FOptions;
}

void TTempData::SetOptions(TMainOptions* Value) {
    const bool wasMain = FIsMainOptions;
    Unbind();
    if (Value)
        Bind(Value);
    else if (!wasMain)
        Bind(UMainOptions::MainOptions());
}

void TTempData::Bind(TMainOptions* Value) {
    Unbind();
    FOptions = Value;
    if (!Value) return;
    FIsMainOptions = Value->IsMainObject();
    Value->OnChange()->Add(this, &TTempData::OptionsChanged);
    Value->OnFree()->Add(this, &TTempData::OptionsFreed);
    OptionsChanged(Value);
}

void TTempData::Unbind() {
    if (FOptions) {
        FOptions->OnChange()->Delete(this, &TTempData::OptionsChanged);
        FOptions->OnFree()->Delete(this, &TTempData::OptionsFreed);
    }
    FOptions = nullptr;
    FIsMainOptions = false;
    FPrivatePath.clear();
    FPublicPath.clear();
}

void TTempData::OptionsChanged(QObject*) {
    FPrivatePath = FOptions->GetPrivateTemplatePath();
    FPublicPath = FOptions->PublicTemplatePath();
}

void TTempData::OptionsFreed(QObject*) {
    SetOptions(nullptr);
}

TTempData& TTempData::Clear() {
    FKind = fqtNone;
    FSCMClass = nullptr;
    FCalcKind = CalcTypes::cNoCalcKind;
    FFileExt.clear();
    FIdent.clear();
    FScope = sNone;
    FCustomPath.clear();
    return *this;
}

TTempData& TTempData::SetKind(TEFQTemplateKind Value) {
    FKind = Value;
    if (Value >= fqtHead && Value <= fqtFormula) {
        FFileExt = QString::fromUtf16(BasicDecl::C_FQTemplateExt[Value]);
    } else if (Value == fqtCalc && (FSCMClass || FCalcKind != CalcTypes::cNoCalcKind)) {
        if (FSCMClass) FCalcKind = CalcTypes::CalcKindOfSCM(FSCMClass);
        FFileExt =
            FCalcKind == CalcTypes::cNoCalcKind ? QString() : CalcTypes::CalcFileExt(FCalcKind);
    } else {
        FFileExt.clear();
    }
    return *this;
}

TTempData& TTempData::SetFileExt(const QString& Value) {
    qsizetype points = 0;
    while (points < Value.size() && Value[points] == u'.')
        ++points;
    FFileExt = Value.mid(points);
    FKind = KindOfExt(FFileExt, FSCMClass, FCalcKind);
    return *this;
}

TTempData& TTempData::SetSCMClass(const TClassInfo* Value) {
    FSCMClass = Value;
    FCalcKind = Value ? CalcTypes::CalcKindOfSCM(Value) : CalcTypes::cNoCalcKind;
    if (FKind == fqtCalc) SetKind(fqtCalc);
    return *this;
}

TTempData& TTempData::SetCalcKind(TECalcKind Value) {
    FCalcKind = Value;
    FSCMClass = Value == CalcTypes::cNoCalcKind ? nullptr : CalcTypes::CalcSCM(Value);
    if (Value == CalcTypes::cNoCalcKind) {
        if (FKind == fqtCalc) FFileExt.clear();
        return *this;
    }
    FKind = fqtCalc;
    FFileExt = CalcTypes::CalcFileExt(Value);
    return *this;
}

TTempData& TTempData::SetFN(const QString& Value) {
    const qsizetype point = Value.lastIndexOf(u'.');
    FIdent = point < 0 ? Value : Value.left(point);
    if (point < 0) return *this;
    return SetFileExt(Value.mid(point + 1));
}

TTempData& TTempData::SetPath(const QString& Value) {
    SetScopeOfFolder(Value.isEmpty() ? QString() : StrFunc::MakeFilePath(Value));
    return *this;
}

void TTempData::SetScopeOfFolder(const QString& Folder) {
    FCustomPath.clear();
    if (Folder.isEmpty())
        FScope = sNone;
    else if (!FolderOf(sPrivate).isEmpty() && StrFunc::IsSamePath(Folder, FolderOf(sPrivate)))
        FScope = sPrivate;
    else if ((!FolderOf(sPublic).isEmpty() && StrFunc::IsSamePath(Folder, FolderOf(sPublic))) ||
             StrFunc::IsSamePath(Folder, Paths::GetShippedTemplatePath()))
        // A template the program ships is a public one.
        FScope = sPublic;
    else {
        FScope = sCustom;
        FCustomPath = Folder;
    }
}

TTempData& TTempData::SetMarkerStrInt(const QString& Value) {
    const QString marker = QString(Value).remove(u':');
    FCustomPath.clear();
    if (marker == QLatin1String("private"))
        FScope = sPrivate;
    else if (marker == QLatin1String("public"))
        FScope = sPublic;
    else if (marker == QLatin1String("custom"))
        FScope = sCustom;
    else
        FScope = sNone;
    return *this;
}

TTempData& TTempData::SetTempName(const QString& Value) {
    if (Value.contains(u'/')) return SetFullFN(Value);
    if (Value.contains(u':')) return SetIdentMarkerInt(Value);
    if (Value.contains(u'.')) return SetFN(Value);
    return SetIdent(Value);
}

TTempData& TTempData::SetIdent(const QString& Value) {
    FIdent = Value;
    return *this;
}

TTempData& TTempData::SetIsPrivate(bool Value) {
    FScope = Value ? sPrivate : sPublic;
    FCustomPath.clear();
    return *this;
}

TTempData& TTempData::SetIdentMarkerInt(const QString& Value) {
    if (Value.isEmpty()) {
        FIdent.clear();
        FScope = sNone;
        return *this;
    }
    const qsizetype colon = Value.indexOf(u':');
    if (colon < 0) return *this;
    FIdent = Value.left(colon);
    return SetMarkerStrInt(Value.mid(colon + 1));
}

TTempData& TTempData::SetFullFN(const QString& Value) {
    const QFileInfo info(Value);
    const QString folder = StrFunc::MakeFilePath(info.path());
    FFileExt = info.suffix();
    FIdent = info.completeBaseName();
    FKind = KindOfExt(FFileExt, FSCMClass, FCalcKind);
    SetScopeOfFolder(folder);
    return *this;
}

QString TTempData::FolderOf(TScope Scope) const {
    switch (Scope) {
    case sPrivate:
        if (!FOptions) Options();
        return FPrivatePath;
    case sPublic:
        if (!FOptions) Options();
        return FPublicPath;
    case sCustom:
        return FCustomPath;
    case sNone:
        break;
    }
    return QString();
}

QString TTempData::Path() const {
    return FolderOf(FScope);
}

QString TTempData::FN() const {
    if (FIdent.isEmpty()) return QString();
    return FFileExt.isEmpty() ? FIdent : FIdent + u'.' + FFileExt;
}

QString TTempData::FullFN() const {
    const QString name = FN();
    const QString folder = Path();
    if (name.isEmpty() || folder.isEmpty()) return QString();
    // The ident is a name of the folder (a stored or given one might lead
    // out of it).
    if (name.contains(u'/') || name.contains(u'\\') || FIdent == QLatin1String("..") ||
        FIdent == QLatin1String("."))
        return QString();
    if (FScope == sPublic) return Options()->PublicTemplateFileToRead(name);
    return folder + name;
}

QString TTempData::MarkerStrInt() const {
    switch (FScope) {
    case sPrivate:
        return QStringLiteral(":private");
    case sPublic:
        return QStringLiteral(":public");
    case sCustom:
        return QStringLiteral(":custom");
    case sNone:
        break;
    }
    return QString();
}

QString TTempData::MarkerStrLang() const {
    switch (FScope) {
    case sPrivate:
        return QStringLiteral(" [") + BasicDecl::rsPrivat() + u']';
    case sPublic:
        return QStringLiteral(" [") + BasicDecl::rsOeffentlich() + u']';
    case sCustom:
        return QStringLiteral(" [") + rsBenutzerdefiniert() + u']';
    case sNone:
        break;
    }
    return QString();
}

namespace {

QString EmptyIdentText(TEEmptyIdentMarker Empty) {
    switch (Empty) {
    case eimScheme:
        return rsKeinSchema();
    case eimTemplate:
        return rsKeineVorlage();
    case eimEmpty:
        break;
    }
    return QString();
}

} // namespace

QString TTempData::IdentMarkerInt(TEEmptyIdentMarker Empty) const {
    if (FIdent.isEmpty() || FScope == sNone) return EmptyIdentText(Empty);
    return FIdent + MarkerStrInt();
}

QString TTempData::IdentMarkerLang(TEEmptyIdentMarker Empty) const {
    if (FIdent.isEmpty() || FScope == sNone) return EmptyIdentText(Empty);
    return FIdent + MarkerStrLang();
}

bool TTempData::TempFileExists() const {
    const QString file = FullFN();
    return !file.isEmpty() && QFileInfo(file).isFile();
}

bool TTempData::Delete() const {
    const QString file = FullFN();
    return !file.isEmpty() && QFile::remove(file);
}

TTempData& TTempData::Default(bool ForceDetails) {
    TMainOptions* options = Options();
    switch (FKind) {
    case fqtAddData:
        if (options->OnlyOneDefaultADS() && !ForceDetails)
            SetIdentMarkerInt(options->DefaultAddDataScheme());
        else if (FSCMClass)
            SetIdentMarkerInt(options->GetDefaultAddDataSchemeSCM(FSCMClass));
        break;
    case fqtUnit:
        SetSchemeOption(options->UnitScheme());
        break;
    case fqtSigni:
        SetSchemeOption(options->SigniScheme());
        break;
    case fqtFlowElementValTable:
        SetSchemeOption(options->FlowElementDefScheme());
        break;
    case fqtCalc:
        if (FSCMClass) SetIdentMarkerInt(options->GetDefaultCalcTemplateSCM(FSCMClass));
        break;
    default:
        break;
    }
    return *this;
}

void TTempData::SetSchemeOption(const QString& Value) {
    // Name before the first colon; private only for exactly "private" after it.
    const qsizetype colon = Value.indexOf(u':');
    FIdent = colon < 0 ? Value : Value.left(colon);
    FCustomPath.clear();
    if (FIdent.isEmpty())
        FScope = sNone;
    else
        FScope =
            colon >= 0 && Value.mid(colon + 1) == QLatin1String("private") ? sPrivate : sPublic;
}

void TTempData::SetDefault(bool ForceDetails) {
    TMainOptions* options = Options();
    switch (FKind) {
    case fqtAddData:
        if (options->OnlyOneDefaultADS() && !ForceDetails)
            options->SetDefaultAddDataScheme(IdentMarkerInt());
        else if (FSCMClass)
            options->SetDefaultAddDataSchemeSCM(FSCMClass, IdentMarkerInt());
        else
            return;
        break;
    case fqtUnit:
        options->SetUnitScheme(IdentMarkerInt());
        break;
    case fqtSigni:
        options->SetSigniScheme(IdentMarkerInt());
        break;
    case fqtFlowElementValTable:
        options->SetFlowElementDefScheme(IdentMarkerInt());
        break;
    case fqtCalc:
        if (!FSCMClass) return;
        options->SetDefaultCalcTemplateSCM(FSCMClass, IdentMarkerInt());
        break;
    default:
        return;
    }
    options->SaveToReg();
}

QString TTempData::DefaultFullFN() const {
    TTempData other(Options());
    other.FKind = FKind;
    other.FSCMClass = FSCMClass;
    other.FCalcKind = FCalcKind;
    other.FFileExt = FFileExt;
    other.Default(false);
    return other.FullFN();
}

bool TTempData::IsDefault() const {
    const QString file = FullFN();
    return !file.isEmpty() && file == DefaultFullFN();
}

QString TTempData::Entry(TETempListKind ListKind, TEPrivateMarker MarkerKind) const {
    switch (ListKind) {
    case tlkIdent:
        return FIdent;
    case tlkIdentMarker:
        switch (MarkerKind) {
        case prmInternational:
            return IdentMarkerInt();
        case prmLanguage:
            return IdentMarkerLang();
        case prmNone:
            break;
        }
        return FIdent;
    case tlkFileName:
        return FN();
    case tlkFullFileName:
        return FullFN();
    }
    return QString();
}

void TTempData::List(TStringList& Strings, TETempListKind ListKind, TEPrivateMarker MarkerKind,
                     TETempScope Scope) {
    Strings.Clear();
    const QString defaultFile = DefaultFullFN();
    const auto listFolder = [&](bool Private) {
        const QString folder = FolderOf(Private ? sPrivate : sPublic);
        // Without a known folder of the user there is nothing of the user's to list.
        if (folder.isEmpty() || FFileExt.isEmpty()) return;
        QStringList folders{folder};
        // The templates the program ships count as public ones until the
        // machine-wide folder holds a file of the same name.
        if (!Private && !StrFunc::IsSamePath(folder, Paths::GetShippedTemplatePath()))
            folders << Paths::GetShippedTemplatePath();
        QMap<QString, QString> idents;
        for (const QString& f : std::as_const(folders)) {
            const QFileInfoList files = QDir(f).entryInfoList(
                {QStringLiteral("*.") + FFileExt}, QDir::Files | QDir::Hidden);
            for (const QFileInfo& file : files) {
                const QString key = file.fileName().toLower();
                if (!idents.contains(key)) idents.insert(key, file.completeBaseName());
            }
        }
        for (const QString& ident : std::as_const(idents)) {
            SetIsPrivate(Private);
            FIdent = ident;
            Strings.AddObject(Entry(ListKind, MarkerKind),
                              DefaultMark(!defaultFile.isEmpty() && FullFN() == defaultFile));
        }
    };
    if (Scope == tsAll || Scope == tsPublicOnly) listFolder(false);
    if (Scope == tsAll || Scope == tsPrivateOnly) listFolder(true);
}

int32_t TTempData::ListCount(TETempScope Scope) {
    TStringList list;
    List(list, tlkIdent, prmNone, Scope);
    return list.Count();
}

namespace UTemplates {

TTempData& TempData() {
    static TTempData data;
    return data;
}

} // namespace UTemplates
