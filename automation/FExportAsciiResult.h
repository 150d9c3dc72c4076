// What the result windows of the text and HTML exports share: the pages are
// the files of an ASCII export template, each named after its file.
#pragma once

#include "core/export/FExportResult.h"

class TAsciiExpTemplate;

class TFormExportAsciiResult : public TFormExportResult {
    Q_OBJECT

public:
    using TFormExportResult::TFormExportResult;

protected:
    // The template shown, when it is an ASCII template.
    TAsciiExpTemplate* AsciiTemplate() const;
    // The name of the page's file, else the page's own caption.
    QString PageCaption(int32_t APage) const override;
};
