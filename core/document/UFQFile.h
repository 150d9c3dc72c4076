// The calculation file: an envelope (signature, version, flags) around a tagged
// document stored plain or raw-deflated, its fixed places, the typed attribute
// writers and readers every calculation object uses, and the file information.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Extended.h"
#include "base/rtl/ZLib.h"
#include "core/document/QorBinaryStreamData.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QFont;
class TClientDataSet;
class TEventList;
class TStream;
class TFQFile;
class TFQFileList;

class EFQFileError : public Exception {
public:
    using Exception::Exception;
};

class EFQFileReadError : public EFQFileError {
public:
    using EFQFileError::EFQFileError;
};

class EFQFileWriteError : public EFQFileError {
public:
    using EFQFileError::EFQFileError;
};

enum TECompressionMethod : uint8_t { cmNone, cmPKZip };

using TFileStreamProc = std::function<void(TFQFile* AFile, TQorBinaryTag* ATag)>;

// What a file browser shows of a calculation file on disk.
struct tSummaryInformation {
    bool fOk = false;
    QString fIdentifier;
    QString fFLUVONVersion;
    QString fFLUVOnBuild;
    QString fAuthor;
    QString fApplication;
    QString fLanguageNo;
    QString fRevision;
    QString fRevisor;
    QString fWhenModified;
    QString fWhenCreated;
    QString fSelectedDevice;
    QString fSelectedMedium;
    // The payload before deflate (0 for older files) and deflated (for
    // older files the bytes read).
    int32_t fSize = 0;
    int32_t fCSize = 0;
};

namespace UFQFile {

inline constexpr char cSignature[] = "FluvonbyKelvo"; // 13 bytes, no terminator stored
// A received file may not inflate beyond this (a decompression bomb fails cleanly).
inline constexpr qsizetype cMaxInflatedSize = qsizetype(64) * 1024 * 1024;

extern const std::array<const char*, 26> aFluvonFileTypes;
extern const std::array<const char*, 26> aFluvonFileExt;

// The file exists and begins with the signature; never raises.
bool IsFQ7File(const QString& FileName);
// At least four characters, the second "F" or "P", and one of the extensions.
bool IsFluvonExtension(const QString& Ext);

// The summary of a calculation file, or of an older component-stream file
// by the markers in its text; false (with fOk false) on any failure, never
// raises.
bool LoadSummaryInfoFromFile(const QString& AFileName, tSummaryInformation& Info);

// "File Error! (<class name>: <message>)" for a caught failure.
QString FailureText(const std::exception_ptr& Failure);

// The open calculation files of the process, made on the earliest call and
// freed when the library unloads (none from then on).
TFQFileList* FQFileList();

} // namespace UFQFile

// Summary of a file, filled by TFQFile::ReadFileInfos.
class TFQFileInfos {
public:
    explicit TFQFileInfos(TFQFile* AFile) : FQFile(AFile) {}
    QString Application;
    QString Author;
    QString FLUVONBuild;
    QString FLUVONVersion;
    QString OldFLUVONBuild;
    QString OldFLUVONVersion;
    int32_t CSize = 0;
    TFQFile* FQFile = nullptr;
    QString Identifier;
    int32_t LanguageNo = 0;
    int32_t Revision = 0;
    QString Revisor;
    QString SelectedDevice;
    QString SelectedMedium;
    int32_t Size = 0;
    TDateTime WhenModified = 0;
    TDateTime WhenCreated = 0;
};

// One calculation file in memory; it stands in the global open-file list
// from its creation to its destruction.
class TFQFile : public QObject {
public:
    TFQFile();
    ~TFQFile() override;

    // Raises EFOpenError when the file cannot be opened, EFQFileReadError for
    // a file that is not a complete calculation file (the tree is then empty).
    void Load(const QString& AFileName = QString());
    // Serialised in memory, then written to a temporary file that replaces the
    // target, so a failure leaves the old file intact; raises EFCreateError
    // (with its cause) when the folder or the file cannot be written.
    void Save(const QString& AFileName, bool SetInfos);
    void SaveAs(const QString& AFileName);
    void LoadFromStream(TStream& AStream);
    // Raises EFQFileWriteError "File Error! (...)" on any failure.
    void SaveToStream(TStream& AStream, bool ResetFileVersion);

    void SCMToFile(const QUuid& AGUID, const TFileStreamProc& ASaveToTag, const QString& AFileName);
    void FileToSCM(const QUuid& AGUID, const TFileStreamProc& ALoadFromTag);
    virtual void ResetItems();
    void CreateNewGUID();
    void ReadFileInfos();

    // Item readers: the fallback of the table when the item is missing or not in use.
    QString GetParamDisplayText(const QString& AParamName);
    QString GetParamCaption(const QString& AParamName, bool WantShort);
    QString GetParamText(const QString& AParamName);
    Extended GetParamValue(const QString& AParamName);
    int32_t GetParamSwitchIndex(const QString& AParamName);
    int32_t GetParamSwitchStatus(const QString& AParamName);
    int32_t GetParamCalcUnit(const QString& AParamName);
    QString GetParamItemType(const QString& AParamName);

    TQorBinaryTag* ItemTagFromPath(const QString& APath);
    TQorBinaryAttribute* FindAttribute(const QString& APath);
    QString PathOfTag(TQorBinaryTag* ATag);
    TQorBinaryTag* AddTag(TQorBinaryTag* ATag, const QString& TagName, void* AObject, bool IsUnique,
                          bool WantClear);
    TQorBinaryTag* FindFirstTag(TQorBinaryTag* ATag, const QString& TagName, void* AObject,
                                bool ForcePath, bool CaseSensitive);

    // Typed writers: one attribute of a fixed kind under the stored name.
    void AddBooleanAttr(TQorBinaryTag* ATag, const QString& AName, bool AValue);
    void AddByteAttr(TQorBinaryTag* ATag, const QString& AName, uint8_t AValue);
    void AddAnsiCharAttr(TQorBinaryTag* ATag, const QString& AName, char AValue);
    void AddShortIntAttr(TQorBinaryTag* ATag, const QString& AName, int8_t AValue);
    void AddSmallIntAttr(TQorBinaryTag* ATag, const QString& AName, int16_t AValue);
    void AddWordAttr(TQorBinaryTag* ATag, const QString& AName, uint16_t AValue);
    void AddLongIntAttr(TQorBinaryTag* ATag, const QString& AName, int32_t AValue);
    void AddLongWordAttr(TQorBinaryTag* ATag, const QString& AName, uint32_t AValue);
    void AddInt64Attr(TQorBinaryTag* ATag, const QString& AName, int64_t AValue);
    void AddSingleAttr(TQorBinaryTag* ATag, const QString& AName, float AValue);
    void AddDoubleAttr(TQorBinaryTag* ATag, const QString& AName, double AValue);
    void AddExtendedAttr(TQorBinaryTag* ATag, const QString& AName, Extended AValue);
    void AddReal48Attr(TQorBinaryTag* ATag, const QString& AName, Extended AValue);
    void AddCompAttr(TQorBinaryTag* ATag, const QString& AName, int64_t AValue);
    void AddCurrencyAttr(TQorBinaryTag* ATag, const QString& AName, Extended AValue);
    void AddDateTimeAttr(TQorBinaryTag* ATag, const QString& AName, TDateTime AValue);
    void AddAnsiStrAttr(TQorBinaryTag* ATag, const QString& AName, const QString& AValue);
    void AddWideStrAttr(TQorBinaryTag* ATag, const QString& AName, const QString& AValue);
    // The text in code page 1252 under the name and as wide text under name + "_UC".
    void AddStrAttr(TQorBinaryTag* ATag, const QString& AName, const QString& AValue);
    // By the variant's type; other types write nothing.
    void AddAttr(TQorBinaryTag* ATag, const QString& AName, const QVariant& AValue);
    // The set-typed published property APropName of AInstance as its member
    // names ("a,b") through AddStrAttr.
    void AddSetAttr(TQorBinaryTag* ATag, const QString& AName, const QObject* AInstance,
                    const QString& APropName);
    // The whole data set, as its table file, in one client-data-set attribute;
    // only while the data set is open.
    void AddCDSAttr(TQorBinaryTag* ATag, const QString& AName, TClientDataSet* ADataSet);
    // The font's text form (name, size, colour, style) through AddStrAttr;
    // AColor is the colour integer of GraphicProc (TColor, red in the low byte).
    void SaveFont(TQorBinaryTag* ATag, const QString& AName, const QFont& AFont, int32_t AColor);

    // Typed readers: the default when the attribute is missing.
    bool AttributeAsBoolean(TQorBinaryTag* ATag, const QString& AName, bool DefaultValue,
                            bool CaseSensitive = true);
    char AttributeAsAnsiChar(TQorBinaryTag* ATag, const QString& AName, char DefaultValue,
                             bool CaseSensitive = true);
    TDateTime AttributeAsDateTime(TQorBinaryTag* ATag, const QString& AName, TDateTime DefaultValue,
                                  bool CaseSensitive = true);
    Extended AttributeAsFloat(TQorBinaryTag* ATag, const QString& AName, Extended DefaultValue,
                              bool CaseSensitive = true);
    int64_t AttributeAsInteger(TQorBinaryTag* ATag, const QString& AName, int64_t DefaultValue,
                               bool CaseSensitive = true);
    // The wide copy (name + "_UC") when there is one.
    QString AttributeAsString(TQorBinaryTag* ATag, const QString& AName,
                              const QString& DefaultValue, bool CaseSensitive = true);
    QVariant AttributeAsVariant(TQorBinaryTag* ATag, const QString& AName,
                                const QVariant& DefaultValue, bool CaseSensitive = true);
    TQorBinaryAttribute* AttributeByName(TQorBinaryTag* ATag, const QString& AName,
                                         bool CaseSensitive = true);
    bool AttributeExists(TQorBinaryTag* ATag, const QString& AName, bool CaseSensitive = true);
    // Assigns the stored member names to the set-typed property (default: its
    // current value); a name the set does not know raises EPropertyError.
    void AttributeAsSet(TQorBinaryTag* ATag, const QString& AName, QObject* AInstance,
                        const QString& APropName, bool CaseSensitive = true);
    // Loads a stored data set into ADataSet; a missing or null attribute
    // changes nothing. Stored bytes that are no table file raise
    // EDatabaseError and leave the data set as it was.
    void AttributeAsCDS(TQorBinaryTag* ATag, const QString& AName, TClientDataSet* ADataSet,
                        bool CaseSensitive = true);
    // Only with a tag: applies the stored font text to the font and colour
    // (default: their current form); EConvertError for a bad size or colour.
    void LoadFont(TQorBinaryTag* ATag, const QString& AName, QFont& AFont, int32_t& AColor,
                  bool CaseSensitive = true);

    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& Value);
    const QUuid& GUID() const { return FGUID; }
    void SetGUID(const QUuid& Value);
    QString Identifier();
    int32_t SaveCounter() const { return FSaveCounter; }
    TDateTime LastSave() const { return FLastSave; }
    TECompressionMethod CompressionMethod() const { return FCompressionMethod; }
    void SetCompressionMethod(TECompressionMethod Value) { FCompressionMethod = Value; }
    bool WantAttrDefaults() const { return FWantAttrDefaults; }
    void SetWantAttrDefaults(bool Value) { FWantAttrDefaults = Value; }
    bool WantAttrRefs() const { return FWantAttrRefs; }
    void SetWantAttrRefs(bool Value) { FWantAttrRefs = Value; }
    TQorBinaryStreamData* StreamData() const { return FStreamData.get(); }
    TQorBinaryStreamData* RuntimeData() const { return FRuntimeData.get(); }
    int32_t FileSize();
    int32_t CompressedFileSize();
    TFQFileInfos* FileInfos() const { return FFileInfos.get(); }
    // 255 when the calculation's "Infos" or its "ClassName" is missing or unknown.
    TECalcKind CalcKind();
    const QStringList& AttributeTable() const { return FAttributes; }
    const QString& FLUVONVersion() const { return FFLUVONVersion; }

    TQorBinaryTag* AttrTag();
    TQorBinaryTag* InfoTag();
    TQorBinaryTag* CalculationListTag();
    TQorBinaryTag* CalculationTag();
    TQorBinaryTag* CalculationInfoTag();
    TQorBinaryTag* ItemsTag();
    TQorBinaryTag* GraphicsTag();
    TQorBinaryTag* MessagesTag();
    TQorBinaryTag* StructureTag();
    TQorBinaryTag* PrintOptionsTag();
    TQorBinaryTag* AddParameterListTag();
    TQorBinaryTag* ParameterTag(const QString& Name);
    TQorBinaryTag* AddParameterTag(const QString& Name);
    // A child of the calculation tag (the tag itself for an empty name), none
    // when it or a tag above is missing; unlike the fixed places it adds nothing.
    TQorBinaryTag* ExistingCalcTag(const QString& Name);
    TQorBinaryTag* RuntimeTag() const { return FRuntimeData.get(); }
    QString CalcMapping();
    void SetCalcMapping(const QString& Value);
    QString LastMapping();
    void SetLastMapping(const QString& Value);
    QString SourceFileName();
    void SetSourceFileName(const QString& Value);

    TEventList* OnAfterLoad() const { return FOnAfterLoad.get(); }
    TEventList* OnBeforeSave() const { return FOnBeforeSave.get(); }
    TEventList* OnFileNameChange() const { return FOnFileNameChange.get(); }
    TEventList* OnFree() const { return FOnFree.get(); }
    TEventList* OnGUIDChange() const { return FOnGUIDChange.get(); }

private:
    // With references on, the name's number (appended when Append and new).
    QString StoredName(const QString& AName, bool Append);
    // The default rule: true when the zero value is to be left out (and the
    // attribute of the plain name removed).
    bool OmitDefault(TQorBinaryTag* ATag, const QString& AName, bool IsZero);
    void RefreshAttrTable();
    void RefreshFileInfos();
    void ReadVersionFromInfos();
    QByteArray PayloadBytes();
    void WriteFile(const QString& AFileName, bool ResetFileVersion);
    QString CalcTagText(const QString& AName);
    void SetCalcTagText(const QString& AName, const QString& Value);

    QStringList FAttributes;
    QString FFLUVONVersion;
    QString FFileName;
    QUuid FGUID;
    int32_t FSaveCounter = 0;
    std::unique_ptr<TQorBinaryStreamData> FStreamData;
    std::unique_ptr<TQorBinaryStreamData> FRuntimeData;
    TECompressionMethod FCompressionMethod = cmPKZip;
    bool FWantAttrDefaults = false;
    bool FWantAttrRefs = false;
    std::unique_ptr<TFQFileInfos> FFileInfos;
    TDateTime FLastSave = 0;
    std::unique_ptr<TEventList> FOnAfterLoad;
    std::unique_ptr<TEventList> FOnBeforeSave;
    std::unique_ptr<TEventList> FOnFileNameChange;
    std::unique_ptr<TEventList> FOnFree;
    std::unique_ptr<TEventList> FOnGUIDChange;
};
