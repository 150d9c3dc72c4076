// The global list of export templates: one template object per template
// file of the process, shared by every caller that asks for that file,
// and made from the file by its extension's registered class.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TExportTemplate;
class TExportTemplateBase;
class QObject;

class TExpTempGlobalList {
public:
    TExpTempGlobalList() = default;
    // Frees every template still registered.
    ~TExpTempGlobalList();
    TExpTempGlobalList(const TExpTempGlobalList&) = delete;
    TExpTempGlobalList& operator=(const TExpTempGlobalList&) = delete;

    // Registers T under its file name; a name already registered shows
    // "Internal Error UET001" and keeps the earlier entry. The list follows
    // T's OnFree in both cases.
    void AddTemplate(TExportTemplateBase* T);
    // Unless the list is clearing; an unregistered template is ignored.
    void DelTemplate(TExportTemplateBase* T);
    int32_t IndexOf(const TExportTemplateBase* T) const;
    // File names compare without case.
    int32_t IndexOfFileName(const QString& S) const;
    int32_t IndexOfID(const QString& S) const;
    // Frees every registered template.
    void Clear();
    int32_t Count() const { return int32_t(FItems.size()); }
    TExportTemplateBase* Items(int32_t AIndex) const { return FItems.at(size_t(AIndex)).Template; }

    // A new template of the class registered for S's extension; an
    // extension without class raises EFQExport "Unbekannter Export-Typ".
    TExportTemplateBase* CreateTemplateFromFileName(const QString& S);
    // S made a full path without a trailing settings extension ("fqe",
    // "fqe_u8"): the registered template of that file, else with ACreate a
    // new one, else none.
    TExportTemplate* TemplateOfFileName(const QString& S, bool ACreate);

private:
    struct TEntry {
        QString FileName;
        TExportTemplateBase* Template;
    };
    void TemplateFree(QObject* Sender);

    std::vector<TEntry> FItems;
    bool FClearing = false;
};

namespace Fluvon::Export::TempGlobalList {
// The list of the process, made on first use.
TExpTempGlobalList& ExpTempGlobalList();
// Frees the list and its templates; the next ExpTempGlobalList makes a new one.
void FreeGlobalList();
} // namespace Fluvon::Export::TempGlobalList
