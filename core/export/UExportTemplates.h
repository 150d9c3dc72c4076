// The default export templates: the template files offered in a module
// window's sub-menu "Exportieren" for the window's calculation kind.
#pragma once

#include "base/units/CalcTypes.h"

#include <QString>

#include <functional>
#include <vector>

class QMenu;

struct TDefaultExportTemplate {
    TECalcKind Kind;
    QString FileName;
    QString Caption;
    // Exports as PDF.
    bool IsPdf = false;
};

class TDefaultExportTemplateFiles {
public:
    void Add(const TDefaultExportTemplate& Template) { FItems.push_back(Template); }
    void Clear() { FItems.clear(); }
    const std::vector<TDefaultExportTemplate>& Items() const { return FItems; }
    // Adds one entry per template of Kind to Menu: its caption, with " (pdf)"
    // for a PDF template, the file in the entry's tool tip and data, tag 1
    // (the entry's property "Tag") for PDF; a click calls OnClick with the
    // file and whether it is a PDF template. The entries made.
    int BuildItems(TECalcKind Kind, QMenu* Menu,
                   const std::function<void(const QString& FileName, bool WantPDF)>& OnClick) const;

private:
    std::vector<TDefaultExportTemplate> FItems;
};

namespace UExportTemplates {
// The program's list, empty until templates are registered.
TDefaultExportTemplateFiles& DefaultExportTemplateFiles();
} // namespace UExportTemplates
