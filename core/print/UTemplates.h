// The store of user templates and schemes: names a template file of a kind by
// its identifier and scope ("Tag:public"), its file name or its full path,
// lists the files of a kind in the public and the private template folder and
// reads and writes the default template of a kind in the program options.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/units/CalcTypes.h"

#include <QString>
#include <cstdint>

class TMainOptions;
class QObject;
class TStringList;
struct TClassInfo;

// What a list entry shows.
enum TETempListKind : uint8_t { tlkIdent, tlkIdentMarker, tlkFileName, tlkFullFileName };
// What an empty identifier is shown as.
enum TEEmptyIdentMarker : uint8_t { eimEmpty, eimScheme, eimTemplate };

// One template file described by kind, document class, identifier and scope.
// The setters return the object, so that calls chain on the shared instance.
class TTempData {
public:
    // The options give the folders and the defaults; none means the program's.
    explicit TTempData(TMainOptions* AOptions = nullptr);
    ~TTempData();
    TTempData(const TTempData&) = delete;
    TTempData& operator=(const TTempData&) = delete;

    // The options the folders and defaults come from. The object follows
    // their changes; when they are freed it turns to the program's options
    // (to none when those were freed, until it is used again).
    TMainOptions* Options() const;
    // Nullptr: none after the program's options, else the program's options.
    void SetOptions(TMainOptions* Value);

    // No kind, no class, no calculation kind, no identifier, no scope.
    TTempData& Clear();
    // Sets the extension of the kind; kinds without a fixed one keep none.
    TTempData& SetKind(TEFQTemplateKind Value);
    // The extension (without point) and the kind it stands for.
    TTempData& SetFileExt(const QString& Value);
    // The document class of a calculation kind (nullptr for none).
    TTempData& SetSCMClass(const TClassInfo* Value);
    // A calculation kind: its document class, its extension and fqtCalc.
    TTempData& SetCalcKind(TECalcKind Value);
    TTempData& SetIdent(const QString& Value);
    // Identifier "." extension; the extension gives the kind.
    TTempData& SetFN(const QString& Value);
    // A folder: the scope of the template folder it is, custom for any other.
    TTempData& SetPath(const QString& Value);
    // Private or public scope.
    TTempData& SetIsPrivate(bool Value);
    TTempData& SetIsPublic(bool Value) { return SetIsPrivate(!Value); }
    // ":private", ":public" or ":custom" (colons optional); any other text
    // leaves the scope unknown.
    TTempData& SetMarkerStrInt(const QString& Value);
    // "Ident:private", "Ident:public" or "Ident:custom"; an empty text names
    // no template, a text without ":" changes nothing.
    TTempData& SetIdentMarkerInt(const QString& Value);
    // A name of any form: one with "/" is a full file name, else one with ":"
    // an identifier with marker, one with "." a file name, any other an identifier.
    TTempData& SetTempName(const QString& Value);
    // Folder, identifier, extension and kind of the file; the scope is the
    // template folder it lies in, custom for any other folder.
    TTempData& SetFullFN(const QString& Value);

    TEFQTemplateKind Kind() const { return FKind; }
    const TClassInfo* SCMClass() const { return FSCMClass; }
    // cNoCalcKind while none is known.
    TECalcKind CalcKind() const { return FCalcKind; }
    // Without leading point.
    const QString& FileExt() const { return FFileExt; }
    const QString& Ident() const { return FIdent; }
    bool IsPrivate() const { return FScope == sPrivate; }
    bool IsPublic() const { return FScope == sPublic; }
    // The folder of the scope with a trailing "/"; empty while the scope is unknown.
    QString Path() const;
    // Ident "." FileExt; empty without identifier.
    QString FN() const;
    // Path and FN (a public one as read, the program's own shipped copy until
    // the machine-wide folder holds it); empty without either, and for an
    // identifier with a folder separator or "." / "..", which would name a
    // file outside the folder.
    QString FullFN() const;
    // ":private", ":public", ":custom"; empty while the scope is unknown.
    QString MarkerStrInt() const;
    // " [" and the translated scope word "]".
    QString MarkerStrLang() const;
    // Identifier and marker; without identifier or scope empty, or
    // "<Kein Schema>" / "<Keine Vorlage>" (translated) as Empty asks.
    QString IdentMarkerInt(TEEmptyIdentMarker Empty = eimEmpty) const;
    QString IdentMarkerLang(TEEmptyIdentMarker Empty = eimEmpty) const;

    // The file of the full file name exists.
    bool TempFileExists() const;
    // Deletes the file of the full file name; false when it is not deleted.
    bool Delete() const;

    // Takes the default template of the kind from the options. For
    // additional-data schemes: the single default when the options keep one
    // for all calculations and details are not forced, else the default of
    // the document class; for unit and digit schemes the scheme option; for
    // calculation templates the default of the document class.
    TTempData& Default(bool ForceDetails);
    // Stores this template as that default and saves the options.
    void SetDefault(bool ForceDetails);
    // This file is the default template of its kind and document class.
    bool IsDefault() const;

    // The files of the kind's extension: the public folder's together with
    // those the program ships (scopes all and public), then the private
    // folder's (all and private), each by name regardless of case, the
    // default of the kind with the object 1, the others with 0.
    // The object describes the last file found afterwards.
    void List(TStringList& Strings, TETempListKind ListKind, TEPrivateMarker MarkerKind,
              TETempScope Scope);
    // The number of entries List gives for the scope.
    int32_t ListCount(TETempScope Scope);

private:
    enum TScope : uint8_t { sNone, sPrivate, sPublic, sCustom };

    void Bind(TMainOptions* Value);
    void Unbind();
    void OptionsChanged(QObject* Sender);
    void OptionsFreed(QObject* Sender);
    // The full file name of the default of this kind, class and extension.
    QString DefaultFullFN() const;
    // A default-scheme option "Name:private" or "Name:public" (any other marker is public).
    void SetSchemeOption(const QString& Value);
    QString FolderOf(TScope Scope) const;
    QString Entry(TETempListKind ListKind, TEPrivateMarker MarkerKind) const;
    void SetScopeOfFolder(const QString& Folder);

    // Bound lazily again after the program's options were freed.
    mutable TMainOptions* FOptions = nullptr;
    bool FIsMainOptions = false;
    QString FPrivatePath;
    QString FPublicPath;
    TECalcKind FCalcKind = CalcTypes::cNoCalcKind;
    TEFQTemplateKind FKind = fqtNone;
    const TClassInfo* FSCMClass = nullptr;
    QString FFileExt;
    QString FIdent;
    TScope FScope = sNone;
    // The folder of a custom template.
    QString FCustomPath;
};

namespace UTemplates {

// The shared instance over the program's options; callers Clear it first.
TTempData& TempData();

} // namespace UTemplates
