#include "base/settings/uRegisterOptions.h"

#include "base/declarations/BasicClasses.h"
#include "base/declarations/FQExceptions.h"
#include "base/declarations/TypUtils.h"
#include "base/declarations/UCommandLineParam.h"
#include "base/declarations/UVariantList.h"
#include "base/forms/FMinMax.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/hostedservice/FQVirtualUI_SDK.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/IntConvert.h"
#include "base/rtl/OutsideChanges.h"
#include "base/rtl/TryFinally.h"
#include "base/settings/Fluvon.Options.IniFiles.h"
#include "base/settings/Fluvon.Options.Registry.h"
#include "base/settings/RegistryStore.h"
#include "base/text/StrFunc.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QMetaProperty>
#include <QStandardPaths>

#include <optional>

using namespace uRegisterOptions;

namespace {

bool WebVirtualised() {
    return FQVirtualUI_SDK::FQVirtualUI().GetIsReady() || FQVirtualUI_SDK::WantVirtualUI();
}

std::unique_ptr<TSettingsManager>& MainManager() {
    static std::unique_ptr<TSettingsManager> manager;
    return manager;
}

// The per-user root of the registry for complete key paths; freed at exit.
TRegistry& RootRegistry() {
    static const std::unique_ptr<TRegistry> registry =
        std::make_unique<TRegistry>(BasicDecl::cRootKey);
    return *registry;
}

bool DeleteRecentEntriesAsked() {
    static const bool asked = [] {
        const TCommandLineParameter parameters;
        return parameters.GetExists(QStringLiteral("DeleteAllRecentRegEntriesOnSave")) ||
               parameters.GetExists(QStringLiteral("DelRecentRegEntries")) ||
               parameters.GetExists(QStringLiteral("drre"));
    }();
    return asked;
}

// Texts are translated before any window opens; the dictionary reads its
// folder from the settings, so this waits for the application object.
void LoadLanguageFilesAtStart() {
    if (!YRKProcs::RunningInVCL()) YRKComCtrls::YRKDictionary()->LoadLanguangeFiles(1);
}
Q_COREAPP_STARTUP_FUNCTION(LoadLanguageFilesAtStart)

// ---- Stored properties ----

enum class TStoreKind : uint8_t { None, Ordinal, Color, Float, Text, Set, Font, Strings };

constexpr int32_t cColorNone = 0x1FFFFFFF;
constexpr int32_t cColorDefault = 0x20000000;
constexpr QChar cListSeparator = u'|';

bool IsOrdinalKind(TStoreKind Kind) {
    return Kind == TStoreKind::Ordinal || Kind == TStoreKind::Color;
}

TStoreKind StoreKind(const QMetaProperty& Prop) {
    switch (ComponentStream::PropKind(Prop)) {
    case pkInteger:
    case pkChar:
    case pkWChar:
    case pkEnumeration:
    case pkBoolean:
        return TStoreKind::Ordinal;
    case pkFloat:
        return TStoreKind::Float;
    case pkString:
        return TStoreKind::Text;
    case pkSet:
        return TStoreKind::Set;
    case pkStringList:
        return TStoreKind::Strings;
    case pkUnknown:
        if (Prop.metaType() == QMetaType::fromType<QFont>()) return TStoreKind::Font;
        if (Prop.metaType() == QMetaType::fromType<QColor>()) return TStoreKind::Color;
        return TStoreKind::None;
    default:
        return TStoreKind::None;
    }
}

bool IsTStringList(const QMetaProperty& Prop) {
    return Prop.metaType() == QMetaType::fromType<TStringList*>();
}

// The properties an option object stores: a TStringList is filled in place,
// every other kind needs a setter.
TStoreKind StoredKind(const QObject* Obj, const QMetaProperty& Prop) {
    const char* name = Prop.name();
    if (qstrcmp(name, "objectName") == 0 || qstrcmp(name, "Name") == 0 ||
        qstrcmp(name, "Tag") == 0 || !Prop.isReadable())
        return TStoreKind::None;
    const TStoreKind kind = StoreKind(Prop);
    if (kind == TStoreKind::Strings && IsTStringList(Prop))
        return Prop.read(Obj).value<TStringList*>() ? kind : TStoreKind::None;
    return Prop.isWritable() ? kind : TStoreKind::None;
}

int32_t ColorToOrdinal(const QColor& Color) {
    if (!Color.isValid()) return cColorNone;
    return Color.red() | Color.green() << 8 | Color.blue() << 16;
}

// Invalid for values that are no plain RGB colour and not "none".
std::optional<QColor> OrdinalToColor(int32_t Value) {
    if (Value == cColorNone || Value == cColorDefault) return QColor();
    if (static_cast<uint32_t>(Value) & 0xFF000000u) return std::nullopt;
    return QColor(Value & 0xFF, Value >> 8 & 0xFF, Value >> 16 & 0xFF);
}

QString SetText(const QMetaProperty& Prop, const QVariant& Value) {
    int64_t bits = 0;
    ComponentStream::IntegerOf(Value, bits);
    return ComponentStream::SetToNames(Prop.enumerator(), static_cast<int>(bits)).join(u',');
}

QString LinesText(const QMetaProperty& Prop, const QVariant& Value) {
    if (IsTStringList(Prop)) {
        const TStringList* list = Value.value<TStringList*>();
        return list ? StrFunc::StringsToStr(*list, cListSeparator) : QString();
    }
    return StrFunc::StringsToStr(TStringList(Value.toStringList()), cListSeparator);
}

// The value as it is stored: an integer for ordinals and colours, else text.
QVariant StoredForm(const QObject* Obj, const QMetaProperty& Prop, TStoreKind Kind) {
    const QVariant value = Prop.read(Obj);
    switch (Kind) {
    case TStoreKind::Ordinal: {
        int64_t n = 0;
        ComponentStream::IntegerOf(value, n);
        return QVariant(static_cast<int32_t>(n));
    }
    case TStoreKind::Color:
        return QVariant(ColorToOrdinal(value.value<QColor>()));
    case TStoreKind::Float:
        return QVariant(StrFunc::FloatToStrUS(ComponentStream::FloatOf(value)));
    case TStoreKind::Text:
        return QVariant(value.toString());
    case TStoreKind::Set:
        return QVariant(SetText(Prop, value));
    case TStoreKind::Font:
        // The option objects keep fonts without a colour.
        return QVariant(StrFunc::FontToStr(value.value<QFont>(), QColor(Qt::black)));
    case TStoreKind::Strings:
        return QVariant(LinesText(Prop, value));
    case TStoreKind::None:
        break;
    }
    return QVariant();
}

// Reads one stored value over the property's current value. Values that do
// not fit the property are skipped (false).
bool LoadProperty(QObject* Obj, const QMetaProperty& Prop, TStoreKind Kind, const QString& Section,
                  const QString& Name, tRegReadMode ReadMode) {
    TSettingsManager& manager = MainSettingsManager();
    const QVariant current = StoredForm(Obj, Prop, Kind);
    bool found = false;
    if (IsOrdinalKind(Kind)) {
        const int32_t v = manager.ReadInt(Section, Name, current.toInt(), found, ReadMode);
        if (!found) return true;
        if (Kind == TStoreKind::Color) {
            const std::optional<QColor> color = OrdinalToColor(v);
            return color && Prop.write(Obj, QVariant::fromValue(*color));
        }
        if (Prop.isEnumType() && !Prop.enumerator().valueToKey(v)) return false;
        const QVariant value = ComponentStream::IntegerVariant(Prop, v);
        return value.isValid() && Prop.write(Obj, value);
    }
    if (Kind == TStoreKind::Float) {
        // Floats read the user's and the machine's value, or the machine's alone.
        const QString text = manager.ReadString(Section, Name, current.toString(), found,
                                                ReadMode == rrmOnlyLM ? rrmOnlyLM : rrmUserAndLM);
        // The default stays exact: its text may hold fewer digits.
        if (!found) return true;
        const Extended x = StrFunc::StrToFloatUS(text);
        return Prop.write(Obj, ComponentStream::FloatVariant(Prop, x));
    }
    const QString text = manager.ReadString(Section, Name, current.toString(), found, ReadMode);
    if (!found) return true;
    switch (Kind) {
    case TStoreKind::Text:
        return Prop.write(Obj, QVariant(text));
    case TStoreKind::Set: {
        QString inner = text.trimmed();
        if (inner.startsWith(u'[')) inner = inner.mid(1);
        if (inner.endsWith(u']')) inner.chop(1);
        QStringList names = inner.split(u',', Qt::SkipEmptyParts);
        for (QString& n : names)
            n = n.trimmed();
        int bits = 0;
        QString bad;
        if (!ComponentStream::NamesToSet(Prop.enumerator(), names, bits, bad)) return false;
        const QVariant value = ComponentStream::IntegerVariant(Prop, bits);
        return value.isValid() && Prop.write(Obj, value);
    }
    case TStoreKind::Font: {
        QFont font = Prop.read(Obj).value<QFont>();
        StrFunc::StrToFont(&font, text);
        return Prop.write(Obj, QVariant::fromValue(font));
    }
    case TStoreKind::Strings:
        if (IsTStringList(Prop)) {
            StrFunc::StrToStrings(*Prop.read(Obj).value<TStringList*>(), text, cListSeparator);
            return true;
        } else {
            TStringList lines;
            StrFunc::StrToStrings(lines, text, cListSeparator);
            return Prop.write(Obj, QVariant(lines.ToQStringList()));
        }
    default:
        return false;
    }
}

// Copies what the property copy of published properties leaves out: fonts,
// colours and string lists.
void CopyValueProperties(const QObject* Source, QObject* Target) {
    const QMetaObject* mo = Source->metaObject();
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty prop = mo->property(i);
        const TStoreKind kind = StoredKind(Source, prop);
        if (kind != TStoreKind::Font && kind != TStoreKind::Color && kind != TStoreKind::Strings)
            continue;
        const int index = Target->metaObject()->indexOfProperty(prop.name());
        if (index < 0) continue;
        const QMetaProperty target = Target->metaObject()->property(index);
        if (target.metaType() != prop.metaType() || StoredKind(Target, target) != kind) continue;
        if (IsTStringList(prop))
            target.read(Target).value<TStringList*>()->Assign(
                *prop.read(Source).value<TStringList*>());
        else
            target.write(Target, prop.read(Source));
    }
}

QString FieldName(teFQRegistryFields Field) {
    return QString::fromUtf16(BasicDecl::CRegistryFieldNames[Field]);
}

// A database folder without a value of its own takes the default database folder.
QString ReadWithDefaultDB(TSettingsManager& Manager, teFQRegistryKeys Key, teFQRegistryFields Field,
                          tRegReadMode ReadMode) {
    bool found = false;
    QString s = Manager.ReadString(Key, Field, QString(), found, ReadMode);
    if ((!found || s.isEmpty()) && BasicDecl::cFQDBRegistryFields.Contains(Field))
        s = Manager.ReadString(Key, ofDefaultDB, QString(), found, ReadMode);
    return s;
}

QString GetStringWithFallbacks(teFQRegistryKeys Key, teFQRegistryFields Field,
                               tRegReadMode ReadMode, bool Force) {
    QString s = ReadWithDefaultDB(SettingsManagerFor(Force), Key, Field, ReadMode);
    // A web-virtualised installation inherits what the server's registry holds.
    if (!Force && ReadMode != rrmOnlyUser && s.isEmpty() && MainSettingsManager().FileBased())
        s = ReadWithDefaultDB(RegistryOnlySettingsManager(), Key, Field, rrmUserAndLM);
    return s;
}

QString WindowSection(const TFormMinMax& Form) {
    return QStringLiteral("Windows\\") + Form.RegKeyName();
}

const QString cGeneralSection = QStringLiteral("General");
const QString cAutoSaveKey = QStringLiteral("AutoSave");
const QString cHistorySection = QStringLiteral("History");
const QString cExportFolderKey = QStringLiteral("ExcelExportFolder");

} // namespace

// ---------------------------------------------------------------- TRegComp

TRegComp::TRegComp(QObject* AOwner, const QString& ASection, const QString& AKey)
    : QObject(AOwner), FSection(ASection), FKey(AKey), FAddParams(std::make_unique<TStringList>()),
      FValueList(std::make_unique<TVariantList>()), FOnChange(std::make_unique<TEventList>()),
      FOnFree(std::make_unique<TEventList>()),
      FWantDeleteAllRecentRegEntriesOnSave(DeleteRecentEntriesAsked()) {}

TRegComp::~TRegComp() {
    FOnFree->Fire(this);
}

QString TRegComp::Section() const {
    if (!FSection.isEmpty()) return FSection;
    // The class is known only once construction is over, so the default is made here.
    QString name = QString::fromLatin1(metaObject()->className());
    name = name.mid(name.lastIndexOf(u':') + 1);
    return BasicDecl::rsProgramKey.Text() + StrFunc::ElimT(name);
}

void TRegComp::BeginUpdate() {
    // Loading and assigning also write fields past the setters.
    Rtl::CountOutsideChange();
    ++FUpdateCounter;
}

void TRegComp::EndUpdate() {
    Rtl::CountOutsideChange();
    --FUpdateCounter;
    if (FUpdateCounter > 0) return;
    FUpdateCounter = 0;
    if (FWantUpdate) DoChange();
    FWantUpdate = false;
}

void TRegComp::DoChange() {
    // Options that a calculation reads: counted also inside a bracket, where
    // the change is made before OnChange tells of it.
    Rtl::CountOutsideChange();
    if (FUpdateCounter != 0) {
        FWantUpdate = true;
        return;
    }
    BeforeChangeEvent();
    FOnChange->Fire(this);
    AfterChangeEvent();
}

void TRegComp::Init() {
    BasicDecl::RaiseAbstract(QString::fromLatin1(metaObject()->className()),
                             QStringLiteral("Init"));
}

void TRegComp::Assign(const TRegComp* Source) {
    BeginUpdate();
    Rtl::TryFinally(
        [&] {
            TypUtils::CopyObject(Source, this);
            CopyValueProperties(Source, this);
        },
        [&] { EndUpdate(); });
}

std::unique_ptr<TRegComp> TRegComp::NewReference() {
    const QMetaObject* mo = metaObject();
    QObject* made =
        mo->newInstance(Q_ARG(QObject*, this), Q_ARG(QString, Section()), Q_ARG(QString, FKey));
    std::unique_ptr<QObject> owned(made);
    if (!made || made->metaObject() != mo)
        throw EFQInternal(this, QStringLiteral("%1 has no constructor (QObject*, QString, QString) "
                                               "for its default values")
                                    .arg(QLatin1String(mo->className())));
    return std::unique_ptr<TRegComp>(static_cast<TRegComp*>(owned.release()));
}

void TRegComp::SaveToReg() {
    BeforeSave();
    const bool superUser = Fluvon::Options::Base::ActAsSuperUser();
    const tRegReadMode writeMode = superUser ? rrmUserAndLM : rrmOnlyUser;
    std::unique_ptr<TRegComp> reference;
    if (!superUser) {
        reference = NewReference();
        if (WebVirtualised()) reference->LoadFromReg(rrmOnlyLM);
    }
    const QString section = Section();
    TStringList names;
    TypUtils::FQGetPropList(this, names);
    if (FWantDeleteAllRecentRegEntriesOnSave) {
        if (!FKey.isEmpty())
            RegDelAllValuesIdent(section, FKey);
        else
            RegDelAllValues(section);
    }
    TSettingsManager& manager = MainSettingsManager();
    manager.BeginUpdate();
    Rtl::TryFinally(
        [&] {
            const QMetaObject* mo = metaObject();
            for (int i = 0; i < names.Count(); ++i) {
                const QMetaProperty prop =
                    mo->property(mo->indexOfProperty(names[i].toLatin1().constData()));
                const TStoreKind kind = StoredKind(this, prop);
                if (kind == TStoreKind::None) continue;
                const QString name = FKey + names[i];
                const QVariant value = StoredForm(this, prop, kind);
                if (reference && StoredForm(reference.get(), prop, kind) == value) {
                    // A machine value that differs would otherwise replace the
                    // user's choice of the default.
                    bool machineFound = false;
                    const QVariant machine =
                        IsOrdinalKind(kind)
                            ? QVariant(manager.ReadInt(section, name, 0, machineFound, rrmOnlyLM))
                            : QVariant(manager.ReadString(section, name, QString(), machineFound,
                                                          rrmOnlyLM));
                    if (!machineFound || machine == value) {
                        if (!FWantDeleteAllRecentRegEntriesOnSave)
                            manager.DeleteValue(section, name, rrmOnlyUser);
                        continue;
                    }
                }
                if (IsOrdinalKind(kind))
                    manager.WriteInt(section, name, value.toInt(), writeMode);
                else
                    manager.WriteString(section, name, value.toString(), writeMode);
            }
        },
        [&] { manager.EndUpdate(); });
    reference.reset();
    for (int i = 0; i < FAddParams->Count(); ++i) {
        const QString name = FKey + FAddParams->Strings(i);
        if (FAddTypes.at(i) == rtInt)
            manager.WriteInt(section, name, FValueList->GetItem(i).toInt(), rrmOnlyUser);
        else
            manager.WriteString(section, name, FValueList->GetItem(i).toString(), rrmOnlyUser);
    }
    AfterSave();
}

void TRegComp::LoadFromReg(tRegReadMode ReadMode) {
    if (FLoading) return;
    BeginUpdate();
    FLoading = true;
    Rtl::TryFinally(
        [&] {
            Init();
            BeforeLoad();
            const QString section = Section();
            const QMetaObject* mo = metaObject();
            for (int i = 0; i < mo->propertyCount(); ++i) {
                const QMetaProperty prop = mo->property(i);
                const TStoreKind kind = StoredKind(this, prop);
                if (kind == TStoreKind::None) continue;
                const QString name = FKey + QLatin1String(prop.name());
                bool loaded = false;
                try {
                    loaded = LoadProperty(this, prop, kind, section, name, ReadMode);
                } catch (const Exception&) {
                    loaded = false;
                }
                // One damaged value must not cost the others.
                if (!loaded)
                    qWarning("Stored value %s\\%s does not fit its option; the default stays",
                             qPrintable(section), qPrintable(name));
            }
            TSettingsManager& manager = MainSettingsManager();
            for (int i = 0; i < FAddParams->Count(); ++i) {
                const QString name = FKey + FAddParams->Strings(i);
                const QVariant current = FValueList->GetItem(i);
                bool found = false;
                FValueList->SetItem(
                    i,
                    FAddTypes.at(i) == rtInt
                        ? QVariant(manager.ReadInt(section, name, current.toInt(), found, ReadMode))
                        : QVariant(manager.ReadString(section, name, current.toString(), found,
                                                      ReadMode)));
            }
            AfterLoad();
        },
        [&] {
            FLoading = false;
            EndUpdate();
        });
}

void TRegComp::RegisterAddProp(const QString& Name, TERegType RegType, const QVariant& Default,
                               tRegReadMode ReadMode) {
    if (FAddParams->IndexOf(Name) >= 0) return;
    FAddParams->Add(Name);
    FAddTypes.append(RegType);
    const int32_t index = FValueList->Add(QString());
    TSettingsManager& manager = MainSettingsManager();
    const QString name = FKey + Name;
    bool found = false;
    FValueList->SetItem(
        index,
        RegType == rtInt
            ? QVariant(manager.ReadInt(Section(), name, Default.toInt(), found, ReadMode))
            : QVariant(manager.ReadString(Section(), name, Default.toString(), found, ReadMode)));
}

void TRegComp::SetAddProp(const QString& Name, const QVariant& Value) {
    const int index = FAddParams->IndexOf(Name);
    if (index < 0) return;
    FValueList->SetItem(index, Value);
    Rtl::CountOutsideChange();
}

QVariant TRegComp::GetAddProp(const QString& Name) const {
    const int index = FAddParams->IndexOf(Name);
    return index >= 0 ? FValueList->GetItem(index) : QVariant(QString());
}

// ---------------------------------------------------------------- TSubRegList

TSubRegList::TSubRegList() = default;

TSubRegList::~TSubRegList() {
    Clear();
}

int32_t TSubRegList::Count() const {
    return FList.Count();
}

TSubRegObject* TSubRegList::Items(int32_t Index) const {
    return static_cast<TSubRegObject*>(FList.Items(Index));
}

void TSubRegList::SetItems(int32_t Index, TSubRegObject* Item) {
    FList.SetItem(Index, Item);
}

int32_t TSubRegList::Add(TSubRegObject* Item) {
    return FList.Add(Item);
}

TSubRegObject* TSubRegList::Add() {
    auto item = std::make_unique<TSubRegObject>();
    FList.Add(item.get());
    return item.release();
}

void TSubRegList::Insert(int32_t Index, TSubRegObject* Item) {
    FList.Insert(Index, Item);
}

TSubRegObject* TSubRegList::Insert(int32_t Index) {
    auto item = std::make_unique<TSubRegObject>();
    FList.Insert(Index, item.get());
    return item.release();
}

void TSubRegList::Delete(int32_t Index) {
    TSubRegObject* item = Items(Index);
    FList.Delete(Index);
    delete item;
}

void TSubRegList::Delete(TSubRegObject* Item) {
    Delete(IndexOf(Item));
}

void TSubRegList::Clear() {
    while (Count() > 0)
        Delete(0);
}

int32_t TSubRegList::IndexOf(const TSubRegObject* Item) const {
    return FList.IndexOf(Item);
}

// ---------------------------------------------------------------- free functions

namespace uRegisterOptions {

TSettingsManager& MainSettingsManager() {
    std::unique_ptr<TSettingsManager>& manager = MainManager();
    if (!manager) {
        if (WebVirtualised())
            manager = std::make_unique<TIniFileSettings>();
        else
            manager = std::make_unique<TRegistrySettings>();
    }
    return *manager;
}

TSettingsManager& RegistryOnlySettingsManager() {
    static TRegistrySettings manager;
    return manager;
}

TSettingsManager& SettingsManagerFor(bool ForceRegistry) {
    return ForceRegistry ? RegistryOnlySettingsManager() : MainSettingsManager();
}

void ReCreateMainSettingsManager() {
    if (!WebVirtualised()) return;
    MainManager().reset();
    MainSettingsManager();
}

void SetPersistentSettingsStatus(bool Value) {
    MainSettingsManager().SetPersistentSettingsStatus(Value);
}

// ---- By section and value name ----

void RegWriteStr(const QString& Section, const QString& Key, const QString& Value, bool Force) {
    SettingsManagerFor(Force).WriteString(Section, Key, Value, rrmOnlyUser);
}

void RegWriteInt(const QString& Section, const QString& Key, int32_t Value, bool Force) {
    SettingsManagerFor(Force).WriteInt(Section, Key, Value, rrmOnlyUser);
}

void RegWriteBool(const QString& Section, const QString& Key, bool Value, bool Force) {
    SettingsManagerFor(Force).WriteBool(Section, Key, Value, rrmOnlyUser);
}

void RegWriteColor(const QString& Section, const QString& Key, const QColor& Value, bool Force) {
    SettingsManagerFor(Force).WriteColor(Section, Key, Value, rrmOnlyUser);
}

void RegWriteFont(const QString& Section, const QString& Key, const QFont& Font,
                  const QColor& Color, bool Force) {
    SettingsManagerFor(Force).WriteFont(Section, Key, Font, Color, rrmOnlyUser);
}

void RegWriteStrings(const QString& Section, const QString& Key, const TStringList& Strings,
                     bool Force) {
    RegWriteStr(Section, Key, StrFunc::StringsToStr(Strings, cListSeparator), Force);
}

namespace {

QString ReadStr(const QString& Section, const QString& Key, const QString& Default, bool Force,
                tRegReadMode ReadMode) {
    bool found = false;
    return SettingsManagerFor(Force).ReadString(Section, Key, Default, found, ReadMode);
}

int32_t ReadInt(const QString& Section, const QString& Key, int32_t Default, bool Force,
                tRegReadMode ReadMode) {
    bool found = false;
    return SettingsManagerFor(Force).ReadInt(Section, Key, Default, found, ReadMode);
}

bool ReadBool(const QString& Section, const QString& Key, bool Default, bool Force,
              tRegReadMode ReadMode) {
    bool found = false;
    return SettingsManagerFor(Force).ReadBool(Section, Key, Default, found, ReadMode);
}

QColor ReadColor(const QString& Section, const QString& Key, const QColor& Default, bool Force,
                 tRegReadMode ReadMode) {
    bool found = false;
    return SettingsManagerFor(Force).ReadColor(Section, Key, Default, found, ReadMode);
}

void ReadFont(const QString& Section, const QString& Key, QFont& Font, QColor& Color, bool Force,
              tRegReadMode ReadMode) {
    bool found = false;
    SettingsManagerFor(Force).ReadFont(Section, Key, Font, Color, found, ReadMode);
}

void ReadStrings(const QString& Section, const QString& Key, TStringList& Strings, bool Force,
                 tRegReadMode ReadMode) {
    StrFunc::StrToStrings(Strings, ReadStr(Section, Key, QString(), Force, ReadMode),
                          cListSeparator);
}

} // namespace

QString RegReadStr(const QString& Section, const QString& Key, const QString& Default, bool Force) {
    return ReadStr(Section, Key, Default, Force, rrmUserAndLM);
}

int32_t RegReadInt(const QString& Section, const QString& Key, int32_t Default, bool Force) {
    return ReadInt(Section, Key, Default, Force, rrmUserAndLM);
}

bool RegReadBool(const QString& Section, const QString& Key, bool Default, bool Force) {
    return ReadBool(Section, Key, Default, Force, rrmUserAndLM);
}

QColor RegReadColor(const QString& Section, const QString& Key, const QColor& Default, bool Force) {
    return ReadColor(Section, Key, Default, Force, rrmUserAndLM);
}

void RegReadFont(const QString& Section, const QString& Key, QFont& Font, QColor& Color,
                 bool Force) {
    ReadFont(Section, Key, Font, Color, Force, rrmUserAndLM);
}

void RegReadStrings(const QString& Section, const QString& Key, TStringList& Strings, bool Force) {
    ReadStrings(Section, Key, Strings, Force, rrmUserAndLM);
}

QString RegReadDefaultStr(const QString& Section, const QString& Key, const QString& Default,
                          bool Force) {
    return ReadStr(Section, Key, Default, Force, rrmOnlyLM);
}

int32_t RegReadDefaultInt(const QString& Section, const QString& Key, int32_t Default, bool Force) {
    return ReadInt(Section, Key, Default, Force, rrmOnlyLM);
}

bool RegReadDefaultBool(const QString& Section, const QString& Key, bool Default, bool Force) {
    return ReadBool(Section, Key, Default, Force, rrmOnlyLM);
}

QColor RegReadDefaultColor(const QString& Section, const QString& Key, const QColor& Default,
                           bool Force) {
    return ReadColor(Section, Key, Default, Force, rrmOnlyLM);
}

void RegReadDefaultFont(const QString& Section, const QString& Key, QFont& Font, QColor& Color,
                        bool Force) {
    ReadFont(Section, Key, Font, Color, Force, rrmOnlyLM);
}

void RegReadDefaultStrings(const QString& Section, const QString& Key, TStringList& Strings,
                           bool Force) {
    ReadStrings(Section, Key, Strings, Force, rrmOnlyLM);
}

void RegDeleteValue(const QString& Section, const QString& Key) {
    MainSettingsManager().DeleteValue(Section, Key, rrmOnlyUser);
}

void RegDelAllValues(const QString& Section) {
    MainSettingsManager().DeleteAllValues(Section, rrmOnlyUser);
}

void RegDelAllValuesIdent(const QString& Section, const QString& Prefix) {
    MainSettingsManager().DeleteAllValuesIdent(Section, Prefix, rrmOnlyUser);
}

bool SectionExists(const QString& Section) {
    return MainSettingsManager().SectionExists(Section);
}

bool KeyExists(const QString& Section, const QString& Key) {
    return MainSettingsManager().KeyExists(Section, Key);
}

void ReadKeyNames(const QString& Section, TStringList& Strings) {
    MainSettingsManager().ReadKeyNames(Section, Strings);
}

void ReadKeyValues(const QString& Section, TStringList& Strings) {
    MainSettingsManager().ReadKeyValues(Section, Strings);
}

void ReadRegSection(const QString& Section, TStringList& Strings) {
    MainSettingsManager().ReadRegSection(Section, Strings);
}

namespace {

// Key paths start at the root of the store.
QString FromRoot(const QString& KeyPath) {
    return KeyPath.startsWith(u'\\') ? KeyPath : u'\\' + KeyPath;
}

} // namespace

void RegCreateKey(const QString& KeyPath) {
    TRegistry& registry = RootRegistry();
    registry.SetAccess(raWrite);
    // No key stays open, so the accessor follows the store the environment names.
    if (registry.OpenKey(FromRoot(KeyPath), true)) registry.CloseKey();
}

void RegDeleteKey(const QString& KeyPath) {
    if (KeyPath.isEmpty()) return;
    TRegistry& registry = RootRegistry();
    registry.SetAccess(raAllAccess);
    registry.DeleteKey(FromRoot(KeyPath));
}

QString GetRegStr(BasicDecl::TRootKey Root, const QString& KeyPath, const QString& ValueName) {
    TRegistry registry(Root);
    registry.SetAccess(raRead);
    if (!registry.OpenKeyReadOnly(FromRoot(KeyPath))) return QString();
    return registry.ReadString(ValueName);
}

// ---- By key and field ----

QString GetStringFromRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, tRegReadMode ReadMode,
                              bool Force) {
    return GetStringWithFallbacks(Key, Field, ReadMode, Force);
}

int32_t GetIntFromRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, int32_t Default,
                           tRegReadMode ReadMode, bool Force) {
    bool found = false;
    const int32_t value = SettingsManagerFor(Force).ReadInt(Key, Field, Default, found, ReadMode);
    if (!found && !Force && ReadMode != rrmOnlyUser && MainSettingsManager().FileBased())
        return RegistryOnlySettingsManager().ReadInt(Key, Field, Default, found, rrmUserAndLM);
    return value;
}

int32_t GetIntFromStringRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, int32_t Default,
                                 tRegReadMode ReadMode, bool Force) {
    const QString s = GetStringWithFallbacks(Key, Field, ReadMode, Force);
    int32_t value = Default;
    if (s.isEmpty() || !Rtl::TryStrToInt(s, value)) return Default;
    return value;
}

namespace {

template <typename T, typename Convert>
T ConvertedFromRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, T Default,
                        tRegReadMode ReadMode, bool Force, Convert Conversion) {
    const QString s = GetStringWithFallbacks(Key, Field, ReadMode, Force);
    if (s.isEmpty()) return Default;
    try {
        return Conversion(s);
    } catch (const Exception&) {
        return Default;
    }
}

} // namespace

Extended GetFloatFromRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, Extended Default,
                              tRegReadMode ReadMode, bool Force) {
    return ConvertedFromRegistry(Key, Field, Default, ReadMode, Force, StrFunc::StrToFloatUS);
}

TDateTime GetDateFromRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, TDateTime Default,
                              tRegReadMode ReadMode, bool Force) {
    return ConvertedFromRegistry(Key, Field, Default, ReadMode, Force, StrFunc::StrToDateUS);
}

TDateTime GetDateTimeFromRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, TDateTime Default,
                                  tRegReadMode ReadMode, bool Force) {
    return ConvertedFromRegistry(Key, Field, Default, ReadMode, Force, StrFunc::StrToDateTimeUS);
}

void SetStringInRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, const QString& Value,
                         tRegReadMode WriteMode) {
    MainSettingsManager().WriteString(Key, Field, Value, WriteMode);
}

void SetIntInRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, int32_t Value,
                      tRegReadMode WriteMode) {
    MainSettingsManager().WriteInt(Key, Field, Value, WriteMode);
}

void SetIntAsStringInRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, int32_t Value,
                              tRegReadMode WriteMode) {
    SetStringInRegistry(Key, Field, QString::number(Value), WriteMode);
}

void SetFloatInRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, Extended Value,
                        tRegReadMode WriteMode) {
    SetStringInRegistry(Key, Field, StrFunc::FloatToStrUS(Value), WriteMode);
}

void SetDateInRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, TDateTime Value,
                       tRegReadMode WriteMode) {
    SetStringInRegistry(Key, Field, StrFunc::DateToStrUS(Value), WriteMode);
}

void SetDateTimeInRegistry(teFQRegistryKeys Key, teFQRegistryFields Field, TDateTime Value,
                           tRegReadMode WriteMode) {
    SetStringInRegistry(Key, Field, StrFunc::DateTimeToStrUS(Value), WriteMode);
}

void DeleteValueInRegistry(teFQRegistryKeys Key, teFQRegistryFields Field,
                           tRegReadMode DeleteMode) {
    MainSettingsManager().DeleteValue(Key, Field, DeleteMode);
}

void DeleteKeyInRegistry(teFQRegistryKeys Key, tRegReadMode DeleteMode) {
    MainSettingsManager().DeleteKey(Key, DeleteMode);
}

// ---- Window values ----

QString GetWindowStringFromRegistry(const TFormMinMax& Form, teFQRegistryFields Field,
                                    const QString& Default) {
    const QString section = WindowSection(Form);
    bool found = false;
    const QString value =
        MainSettingsManager().ReadString(section, FieldName(Field), Default, found, rrmOnlyUser);
    if (!found && MainSettingsManager().FileBased())
        return RegistryOnlySettingsManager().ReadString(section, FieldName(Field), Default, found,
                                                        rrmOnlyUser);
    return value;
}

int32_t GetWindowIntFromRegistry(const TFormMinMax& Form, teFQRegistryFields Field,
                                 int32_t Default) {
    const QString section = WindowSection(Form);
    bool found = false;
    const int32_t value =
        MainSettingsManager().ReadInt(section, FieldName(Field), Default, found, rrmOnlyUser);
    if (!found && MainSettingsManager().FileBased())
        return RegistryOnlySettingsManager().ReadInt(section, FieldName(Field), Default, found,
                                                     rrmOnlyUser);
    return value;
}

void SetWindowStringInRegistry(const TFormMinMax& Form, teFQRegistryFields Field,
                               const QString& Value, const QString& Default) {
    if (Value == Default)
        DelValueWindowInRegistry(Form, Field);
    else
        MainSettingsManager().WriteString(WindowSection(Form), FieldName(Field), Value,
                                          rrmOnlyUser);
}

void SetWindowIntInRegistry(const TFormMinMax& Form, teFQRegistryFields Field, int32_t Value,
                            int32_t Default) {
    if (Value == Default)
        DelValueWindowInRegistry(Form, Field);
    else
        MainSettingsManager().WriteInt(WindowSection(Form), FieldName(Field), Value, rrmOnlyUser);
}

void DelValueWindowInRegistry(const TFormMinMax& Form, teFQRegistryFields Field) {
    MainSettingsManager().DeleteValue(WindowSection(Form), FieldName(Field), rrmOnlyUser);
}

// ---- Fixed options ----

bool GetAutoSaveOption() {
    return RegReadBool(cGeneralSection, cAutoSaveKey, false);
}

void SetAutoSaveOption(bool Value) {
    RegWriteBool(cGeneralSection, cAutoSaveKey, Value);
}

QString GetLastExportSaveFolder() {
    return RegReadStr(cHistorySection, cExportFolderKey,
                      YRKProcs::GetSpecialFolder(QStandardPaths::DocumentsLocation));
}

void SetLastExportSaveFolder(const QString& Folder) {
    RegWriteStr(cHistorySection, cExportFolderKey, Folder);
}

} // namespace uRegisterOptions
