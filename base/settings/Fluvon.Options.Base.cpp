#include "base/settings/Fluvon.Options.Base.h"

#include "base/rtl/Exceptions.h"
#include "base/rtl/IntConvert.h"
#include "base/rtl/OutsideChanges.h"
#include "base/settings/RegistryStore.h"
#include "base/text/StrFunc.h"

#include <QColor>
#include <QFont>
#include <QtGlobal>

namespace Fluvon::Options::Base {
namespace {

const QString cProductFolder = QStringLiteral("/Kelvo GmbH/Fluvon 11");
const QString cInvalid = QStringLiteral("invalid");

// The colour text is the colour part of a font text, so the one conversion
// of the text toolkit serves both: "Name (size) [Red], Stil: ..." holds "clRed".
QString ColorToText(const QColor& Color) {
    const QString font = StrFunc::FontToStr(QFont(QStringLiteral("X")), Color);
    const qsizetype open = font.indexOf(u'[');
    const qsizetype close = font.indexOf(u']', open);
    const QString name = font.mid(open + 1, close - open - 1);
    return name.startsWith(u'$') ? name : QStringLiteral("cl") + name;
}

QColor TextToColor(const QString& Text) {
    // No text, or brackets that would end the colour part early, name no
    // colour: such texts raise the conversion error of a number.
    if (Text.isEmpty() || Text.contains(u'[') || Text.contains(u']')) (void)Rtl::StrToInt(Text);
    const QString name =
        Text.startsWith(QStringLiteral("cl"), Qt::CaseInsensitive) ? Text.mid(2) : Text;
    QFont font;
    QColor color;
    StrFunc::StrToFont(&font, u'[' + name + u']', &color);
    return color;
}

// A colour that differs from Color.
QColor OtherColor(const QColor& Color) {
    return Color.isValid() ? QColor::fromRgb((Color.rgb() + 1) & 0xFFFFFF) : QColor(Qt::black);
}

} // namespace

TSettingsUserLink& SettingsUserLink() {
    static TSettingsUserLink link;
    return link;
}

bool ActAsSuperUser() {
    const TSettingsUserLink& link = SettingsUserLink();
    return link.ActAsSuperUser && link.ActAsSuperUser();
}

QString AppDataFluvonPath() {
    const TSettingsUserLink& link = SettingsUserLink();
    return link.AppDataFluvonPath ? link.AppDataFluvonPath()
                                  : RegistryStore::ConfigDir() + cProductFolder;
}

QString PrivateAppDataFluvonPath() {
    const TSettingsUserLink& link = SettingsUserLink();
    return link.PrivateAppDataFluvonPath ? link.PrivateAppDataFluvonPath()
                                         : RegistryStore::ConfigHome() + cProductFolder;
}

QString EncodeLineBreaks(const QString& S) {
    QString result = S;
    return result.replace(QStringLiteral("\r\n"), QStringLiteral("^^"));
}

QString DecodeLineBreaks(const QString& S) {
    QString result = S;
    return result.replace(QStringLiteral("^^"), QStringLiteral("\r\n"));
}

QString FileSectionName(const QString& Section) {
    return StrFunc::UnConcatPath(BasicDecl::rsProgramKey.Text(), Section, true, u'\\');
}

QString RegistrySectionKey(const QString& Section) {
    return StrFunc::ConcatPath(BasicDecl::rsProgramKey.Text(), FileSectionName(Section), false,
                               u'\\');
}

} // namespace Fluvon::Options::Base

using namespace Fluvon::Options::Base;

namespace {

bool UsesUser(tRegReadMode Mode) {
    return Mode == rrmUserAndLM || Mode == rrmOnlyUser;
}

bool UsesMachine(tRegReadMode Mode) {
    return Mode == rrmUserAndLM || Mode == rrmOnlyLM;
}

QString SectionOf(teFQRegistryKeys Key) {
    return QString::fromUtf16(BasicDecl::CRegistryKeyNames[Key]);
}

QString NameOf(teFQRegistryFields Field) {
    return QString::fromUtf16(BasicDecl::CRegistryFieldNames[Field]);
}

// Reads through the scopes of the read mode, the per-user one first.
template <typename T, typename Fn>
T ReadScopes(tRegReadMode ReadMode, const T& Default, bool& KeyFound, Fn ReadField) {
    KeyFound = false;
    T result{};
    if (UsesUser(ReadMode)) result = ReadField(smCurrentUser, KeyFound);
    if (!KeyFound && UsesMachine(ReadMode)) result = ReadField(smLocalMachine, KeyFound);
    return KeyFound ? result : Default;
}

} // namespace

TSettingsManager::TSettingsManager() = default;

TSettingsManager::~TSettingsManager() = default;

QString TSettingsManager::ReadString(const QString& Section, const QString& Key,
                                     const QString& Default, bool& KeyFound,
                                     tRegReadMode ReadMode) {
    return ReadScopes(ReadMode, Default, KeyFound, [&](TESettingsMode m, bool& found) {
        return ReadFieldString(m, Section, Key, found);
    });
}

int32_t TSettingsManager::ReadInt(const QString& Section, const QString& Key, int32_t Default,
                                  bool& KeyFound, tRegReadMode ReadMode) {
    return ReadScopes(ReadMode, Default, KeyFound, [&](TESettingsMode m, bool& found) {
        return ReadFieldInt(m, Section, Key, found);
    });
}

bool TSettingsManager::ReadBool(const QString& Section, const QString& Key, bool Default,
                                bool& KeyFound, tRegReadMode ReadMode) {
    return ReadScopes(ReadMode, Default, KeyFound, [&](TESettingsMode m, bool& found) {
        return ReadFieldBool(m, Section, Key, found);
    });
}

QColor TSettingsManager::ReadColor(const QString& Section, const QString& Key,
                                   const QColor& Default, bool& KeyFound, tRegReadMode ReadMode) {
    const QString text = ReadString(Section, Key, QString(), KeyFound, ReadMode);
    return KeyFound ? TextToColor(text) : Default;
}

void TSettingsManager::ReadFont(const QString& Section, const QString& Key, QFont& Font,
                                QColor& Color, bool& KeyFound, tRegReadMode ReadMode) {
    const QString text = ReadString(Section, Key, QString(), KeyFound, ReadMode);
    if (KeyFound) StrFunc::StrToFont(&Font, text, &Color);
}

QString TSettingsManager::ReadString(teFQRegistryKeys Key, teFQRegistryFields Field,
                                     const QString& Default, bool& KeyFound,
                                     tRegReadMode ReadMode) {
    return ReadString(SectionOf(Key), NameOf(Field), Default, KeyFound, ReadMode);
}

int32_t TSettingsManager::ReadInt(teFQRegistryKeys Key, teFQRegistryFields Field, int32_t Default,
                                  bool& KeyFound, tRegReadMode ReadMode) {
    return ReadInt(SectionOf(Key), NameOf(Field), Default, KeyFound, ReadMode);
}

bool TSettingsManager::ReadBool(teFQRegistryKeys Key, teFQRegistryFields Field, bool Default,
                                bool& KeyFound, tRegReadMode ReadMode) {
    return ReadBool(SectionOf(Key), NameOf(Field), Default, KeyFound, ReadMode);
}

namespace {

template <typename T, typename Fn>
T ConvertStored(const QString& Text, bool KeyFound, T Default, Fn Convert) {
    if (!KeyFound || Text == cInvalid) return Default;
    try {
        return Convert(Text);
    } catch (const EConvertError&) {
        return Default;
    }
}

} // namespace

Extended TSettingsManager::ReadFloat(teFQRegistryKeys Key, teFQRegistryFields Field,
                                     Extended Default, bool& KeyFound, tRegReadMode ReadMode) {
    const QString text = ReadString(Key, Field, cInvalid, KeyFound, ReadMode);
    return ConvertStored(text, KeyFound, Default, StrFunc::StrToFloatUS);
}

TDateTime TSettingsManager::ReadDate(teFQRegistryKeys Key, teFQRegistryFields Field,
                                     TDateTime Default, bool& KeyFound, tRegReadMode ReadMode) {
    const QString text = ReadString(Key, Field, cInvalid, KeyFound, ReadMode);
    return ConvertStored(text, KeyFound, Default, StrFunc::StrToDateUS);
}

TDateTime TSettingsManager::ReadDateTime(teFQRegistryKeys Key, teFQRegistryFields Field,
                                         TDateTime Default, bool& KeyFound, tRegReadMode ReadMode) {
    const QString text = ReadString(Key, Field, cInvalid, KeyFound, ReadMode);
    return ConvertStored(text, KeyFound, Default, StrFunc::StrToDateTimeUS);
}

// The machine scope for the modes that name it or a super user; the per-user
// scope only where the value differs from what the user sees now. OtherValue
// is a default that cannot equal Value, so a missing value counts as different.
template <typename T, typename ReadFn, typename WriteFn>
void TSettingsManager::WriteValue(const QString& Section, const QString& Key, const T& Value,
                                  const T& OtherValue, tRegReadMode WriteMode, ReadFn Read,
                                  WriteFn Write) {
    if (!C_SaveSettings) return;
    const bool superUser = ActAsSuperUser();
    if (UsesMachine(WriteMode) || superUser) {
        Write(smLocalMachine);
        FlagOrDoUpdate(smLocalMachine);
    }
    if (UsesUser(WriteMode)) {
        // A stored value that cannot be read as this type (no colour text,
        // another registry type) counts as different, so it can be replaced.
        bool found = false;
        T current = OtherValue;
        try {
            current = Read(Section, Key, OtherValue, found);
        } catch (const Exception&) {
        }
        if (!(current == Value) || superUser) {
            Write(smCurrentUser);
            FlagOrDoUpdate(smCurrentUser);
        }
    }
}

void TSettingsManager::WriteString(const QString& Section, const QString& Key, const QString& Value,
                                   tRegReadMode WriteMode) {
    WriteValue(
        Section, Key, Value, Value + u'.', WriteMode,
        [this](const QString& s, const QString& k, const QString& d, bool& f) {
            return ReadString(s, k, d, f, rrmUserAndLM);
        },
        [&](TESettingsMode m) { WriteFieldString(m, Section, Key, Value); });
}

void TSettingsManager::WriteInt(const QString& Section, const QString& Key, int32_t Value,
                                tRegReadMode WriteMode) {
    // Wraps at the top of the range: still a different value.
    const int32_t other = static_cast<int32_t>(static_cast<uint32_t>(Value) + 1u);
    WriteValue(
        Section, Key, Value, other, WriteMode,
        [this](const QString& s, const QString& k, int32_t d, bool& f) {
            return ReadInt(s, k, d, f, rrmUserAndLM);
        },
        [&](TESettingsMode m) { WriteFieldInt(m, Section, Key, Value); });
}

void TSettingsManager::WriteBool(const QString& Section, const QString& Key, bool Value,
                                 tRegReadMode WriteMode) {
    WriteValue(
        Section, Key, Value, !Value, WriteMode,
        [this](const QString& s, const QString& k, bool d, bool& f) {
            return ReadBool(s, k, d, f, rrmUserAndLM);
        },
        [&](TESettingsMode m) { WriteFieldBool(m, Section, Key, Value); });
}

void TSettingsManager::WriteColor(const QString& Section, const QString& Key, const QColor& Value,
                                  tRegReadMode WriteMode) {
    const QString text = ColorToText(Value);
    WriteValue(
        Section, Key, Value, OtherColor(Value), WriteMode,
        [this](const QString& s, const QString& k, const QColor& d, bool& f) {
            return ReadColor(s, k, d, f, rrmUserAndLM);
        },
        [&](TESettingsMode m) { WriteFieldString(m, Section, Key, text); });
}

void TSettingsManager::WriteFont(const QString& Section, const QString& Key, const QFont& Font,
                                 const QColor& Color, tRegReadMode WriteMode) {
    if (!C_SaveSettings) return;
    const QString text = StrFunc::FontToStr(Font, Color);
    if (UsesMachine(WriteMode) || ActAsSuperUser()) {
        WriteFieldString(smLocalMachine, Section, Key, text);
        FlagOrDoUpdate(smLocalMachine);
    }
    if (UsesUser(WriteMode)) {
        WriteFieldString(smCurrentUser, Section, Key, text);
        FlagOrDoUpdate(smCurrentUser);
    }
}

void TSettingsManager::WriteString(teFQRegistryKeys Key, teFQRegistryFields Field,
                                   const QString& Value, tRegReadMode WriteMode) {
    WriteString(SectionOf(Key), NameOf(Field), Value, WriteMode);
}

void TSettingsManager::WriteInt(teFQRegistryKeys Key, teFQRegistryFields Field, int32_t Value,
                                tRegReadMode WriteMode) {
    WriteInt(SectionOf(Key), NameOf(Field), Value, WriteMode);
}

void TSettingsManager::WriteBool(teFQRegistryKeys Key, teFQRegistryFields Field, bool Value,
                                 tRegReadMode WriteMode) {
    WriteBool(SectionOf(Key), NameOf(Field), Value, WriteMode);
}

void TSettingsManager::WriteFloat(teFQRegistryKeys Key, teFQRegistryFields Field, Extended Value,
                                  tRegReadMode WriteMode) {
    WriteString(Key, Field, StrFunc::FloatToStrUS(Value), WriteMode);
}

void TSettingsManager::WriteDate(teFQRegistryKeys Key, teFQRegistryFields Field, TDateTime Value,
                                 tRegReadMode WriteMode) {
    WriteString(Key, Field, StrFunc::DateToStrUS(Value), WriteMode);
}

void TSettingsManager::WriteDateTime(teFQRegistryKeys Key, teFQRegistryFields Field,
                                     TDateTime Value, tRegReadMode WriteMode) {
    WriteString(Key, Field, StrFunc::DateTimeToStrUS(Value), WriteMode);
}

// Super-user rights play no part in deleting.
template <typename Fn> void TSettingsManager::DeleteIn(tRegReadMode DeleteMode, Fn Delete) {
    if (!C_SaveSettings) return;
    if (UsesMachine(DeleteMode)) {
        Delete(smLocalMachine);
        FlagOrDoUpdate(smLocalMachine);
    }
    if (UsesUser(DeleteMode)) {
        Delete(smCurrentUser);
        FlagOrDoUpdate(smCurrentUser);
    }
}

void TSettingsManager::DeleteValue(const QString& Section, const QString& Key,
                                   tRegReadMode DeleteMode) {
    DeleteIn(DeleteMode, [&](TESettingsMode m) { DeleteFieldValue(m, Section, Key); });
}

void TSettingsManager::DeleteAllValues(const QString& Section, tRegReadMode DeleteMode) {
    DeleteIn(DeleteMode, [&](TESettingsMode m) { DeleteFieldAllValues(m, Section); });
}

void TSettingsManager::DeleteAllValuesIdent(const QString& Section, const QString& Ident,
                                            tRegReadMode DeleteMode) {
    DeleteIn(DeleteMode, [&](TESettingsMode m) { DeleteFieldAllValuesIdent(m, Section, Ident); });
}

void TSettingsManager::DeleteKey(const QString& Section, tRegReadMode DeleteMode) {
    DeleteIn(DeleteMode, [&](TESettingsMode m) { DeleteFieldKey(m, Section); });
}

void TSettingsManager::DeleteValue(teFQRegistryKeys Key, teFQRegistryFields Field,
                                   tRegReadMode DeleteMode) {
    DeleteValue(SectionOf(Key), NameOf(Field), DeleteMode);
}

void TSettingsManager::DeleteKey(teFQRegistryKeys Key, tRegReadMode DeleteMode) {
    DeleteKey(SectionOf(Key), DeleteMode);
}

void TSettingsManager::BeginUpdate() {
    FUpdating = true;
}

void TSettingsManager::EndUpdate() {
    FUpdating = false;
    UpdateFiles();
}

void TSettingsManager::SetPersistentSettingsStatus(bool Value) {
    C_SaveSettings = Value;
}

void TSettingsManager::UpdateFiles() {
    if (Changed[smLocalMachine]) DoUpdateFile(smLocalMachine);
    if (Changed[smCurrentUser]) DoUpdateFile(smCurrentUser);
}

void TSettingsManager::FlagOrDoUpdate(TESettingsMode Mode) {
    Rtl::CountOutsideChange();
    Changed[Mode] = true;
    if (!FUpdating) DoUpdateFile(Mode);
}

void TSettingsManager::UpdateFilesOnDestroy() noexcept {
    try {
        UpdateFiles();
    } catch (const std::exception& e) {
        qWarning("Pending settings could not be written: %s", e.what());
    }
}
