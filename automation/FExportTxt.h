// The result window of the text export: each result text in a memo of its
// own page, saved as UTF-8.
#pragma once

#include "automation/FExportAsciiResult.h"

class QPlainTextEdit;

class TFormExportTxt : public TFormExportAsciiResult {
    Q_OBJECT

public:
    explicit TFormExportTxt(QWidget* AOwner = nullptr);

    // The memo of page APage; none outside the range.
    QPlainTextEdit* Memo(int32_t APage) const;
    // The memo's lines, UTF-8 with byte-order mark, lines ended by CR LF.
    void SaveToFile(int32_t APage, const QString& AFileName) override;

protected:
    QWidget* CreatePageObject(QWidget* ASheet) override;
};

namespace FExportTxt {
// Makes and shows the window of a text template's results.
void ShowResult(TExportTemplate* ATemplate);
} // namespace FExportTxt
