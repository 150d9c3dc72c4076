// A list of the export templates in the private and public template
// folders, filtered by kind, scope and the calculation kinds they serve,
// sorted and named for lists and menus.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/export/Fluvon.Export.Decl.h"
#include "core/export/Fluvon.Export.TempDataForList.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

using TExportTemplateKinds = TEnumSet<TEExportTemplateKind>;

class TExpTempDataList {
public:
    TExpTempDataList();
    ~TExpTempDataList();
    TExpTempDataList(const TExpTempDataList&) = delete;
    TExpTempDataList& operator=(const TExpTempDataList&) = delete;

    // The calculation kinds a template must serve; all kinds by default.
    TCalcKinds CalcKinds() const { return FCalcKinds; }
    void SetCalcKinds(TCalcKinds Value) { FCalcKinds = Value; }
    // Text, HTML, XML, JSON and spreadsheets by default.
    TExportTemplateKinds ExportKinds() const { return FExportKinds; }
    void SetExportKinds(TExportTemplateKinds Value) { FExportKinds = Value; }
    TETempScope TempScope() const { return FTempScope; }
    void SetTempScope(TETempScope Value) { FTempScope = Value; }
    // A template counts only when its settings file exists.
    bool FqeMustExist() const { return FFqeMustExist; }
    void SetFqeMustExist(bool Value) { FFqeMustExist = Value; }
    // Folder entries named like a template file are searched in turn.
    bool WantRecursive() const { return FWantRecursive; }
    void SetWantRecursive(bool Value) { FWantRecursive = Value; }
    TEExpTempFNListSortKinds SortKind() const { return FSortKind; }
    void SetSortKind(TEExpTempFNListSortKinds Value) { FSortKind = Value; }
    TETemplDataFormat IdentFormat() const { return FIdentFormat; }
    void SetIdentFormat(TETemplDataFormat Value) { FIdentFormat = Value; }

    // Searches the folders again, filters, sorts and names the entries.
    void BuildList();
    // The identifiers of the entries by IdentFormat; with tdfUniqueCaption,
    // captions that two entries of one kind share get their scope word.
    void RefreshIdents();

    int32_t Count() const { return int32_t(FItems.size()); }
    TTemplDataForList* GetTemplate(int32_t AIndex) const;
    QString GetIdent(int32_t AIndex) const;
    // The file name without folder.
    QString GetFileNames(int32_t AIndex) const;
    QString GetFullFileNames(int32_t AIndex) const;
    // The last entry of exactly that full file name; -1 when none.
    int32_t IndexOfFN(const QString& AFileName) const;
    // The identifiers.
    QStringList ToStrings() const;

private:
    struct TEntry {
        std::unique_ptr<TTemplDataForList> Data;
        QString Ident;
    };
    // A file that ShadowFolder holds under the same name is left out.
    void SearchFolder(const QString& AFolder, TEExportTemplateKind AKind, bool IsPrivate,
                      const QString& ShadowFolder = QString());
    void AddFile(const QString& AFileName, bool IsPrivate);
    void Sort();

    TCalcKinds FCalcKinds;
    TExportTemplateKinds FExportKinds;
    TETempScope FTempScope = tsAll;
    bool FFqeMustExist = true;
    bool FWantRecursive = true;
    TEExpTempFNListSortKinds FSortKind = skPrivateKindCaption;
    TETemplDataFormat FIdentFormat = tdfUniqueCaption;
    std::vector<TEntry> FItems;
};

namespace Fluvon::Export::TempDataList {
// Every calculation kind.
TCalcKinds AllCalcKinds();
// The identifier with scope marker of a template file ("name.ext:private").
QString IdentWithMarker(const QString& AFullFileName);
// The full file name of such an identifier; empty when it names none.
QString FullFileNameOfIdent(const QString& AIdent);
} // namespace Fluvon::Export::TempDataList
