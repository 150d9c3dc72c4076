#include "automation/FExportAsciiResult.h"

#include "core/export/Fluvon.Export.Ascii.h"

TAsciiExpTemplate* TFormExportAsciiResult::AsciiTemplate() const {
    return dynamic_cast<TAsciiExpTemplate*>(Template());
}

QString TFormExportAsciiResult::PageCaption(int32_t APage) const {
    if (TAsciiExpTemplate* ascii = AsciiTemplate())
        if (const TAsciiExpFile* file = ascii->GetExpFiles(APage)) return file->Name();
    return TFormExportResult::PageCaption(APage);
}
