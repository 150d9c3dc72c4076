// The export templates offered directly in a module window's sub-menu
// "Exportieren" and in the file panel: every template of the template
// folders, but those the user took out of the menus.
#pragma once

#include "base/declarations/BasicDecl.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QMenu;

// One entry offered for a calculation kind.
struct TExportTemplateOffer {
    // The template's caption, with its scope word when another template of
    // its kind has the same caption.
    QString Caption;
    QString FileName;
    TEExportTemplateKind Kind = etkNone;
    // The entry exports as PDF.
    bool IsPdf = false;
    int32_t ImageIndex = 0;
    QString IconName;
};

// Identifiers of the offered templates: file name and scope marker
// ("report.txt:private").
class TExportTemplateFileNameList {
public:
    // The identifier of AFileName (without folder) in the private or public
    // folder; appended when missing. Its index.
    int32_t Add(const QString& AFileName, bool IsPrivate);
    // The same for a full file name; -1 when it names no template file.
    int32_t AddFullFileName(const QString& AFullFileName);
    void Delete(const QString& AIdent);
    void DeleteFullFileName(const QString& AFullFileName);
    // Identifiers compare without case.
    int32_t IndexOf(const QString& AIdent) const;
    int32_t IndexOfFullFileName(const QString& AFullFileName) const;
    void Clear() { FIdents.clear(); }
    int32_t Count() const { return int32_t(FIdents.size()); }
    QString GetFileNames(int32_t AIndex) const;
    QString GetFullFileNames(int32_t AIndex) const;

    // Every template of the folders but those stored as taken out of the
    // menus ("HotLists", "ExportTemplateNotAddToMenu").
    void LoadFromReg();
    // Stores the templates of the folders that are not in the list.
    void SaveToReg() const;

    // The templates of AKind in the list, each with a second PDF entry when
    // it offers PDF; the list is loaded from the folders and settings first,
    // so a template copied into a folder is offered at once.
    std::vector<TExportTemplateOffer> Offers(TECalcKind AKind);
    // Appends the offers to AMenu: the file in the entry's data and tool
    // tip, tag (property "Tag") 1 for PDF, the image index in the property
    // "ImageIndex"; a click calls OnClick. With WantSeparator a separator
    // comes first. The number of entries made.
    int32_t BuildMenu(TECalcKind AKind, QMenu* AMenu, bool WantSeparator,
                      const std::function<void(const QString& FileName, bool WantPDF)>& OnClick);
    // Hands each offer to AddItem; a PDF offer's caption ends in " (pdf)".
    void BuildItems(TECalcKind AKind, const std::function<void(const TExportTemplateOffer&)>& AddItem);

private:
    QStringList FIdents;
};

namespace UExportTemplates {
// The program's list, loaded on first use.
TExportTemplateFileNameList& DefaultExportTemplateFiles();
} // namespace UExportTemplates
