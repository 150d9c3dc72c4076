#include "core/export/UExportTemplates.h"

#include <QAction>
#include <QMenu>

int TDefaultExportTemplateFiles::BuildItems(
    TECalcKind Kind, QMenu* Menu,
    const std::function<void(const QString& FileName, bool WantPDF)>& OnClick) const {
    if (!Menu) return 0;
    int made = 0;
    for (const TDefaultExportTemplate& item : FItems) {
        if (item.Kind != Kind) continue;
        QAction* action =
            Menu->addAction(item.IsPdf ? item.Caption + QStringLiteral(" (pdf)") : item.Caption);
        action->setToolTip(item.FileName);
        action->setData(item.FileName);
        action->setProperty("Tag", item.IsPdf ? 1 : 0);
        const QString file = item.FileName;
        const bool pdf = item.IsPdf;
        QObject::connect(action, &QAction::triggered, Menu, [OnClick, file, pdf] {
            if (OnClick) OnClick(file, pdf);
        });
        ++made;
    }
    return made;
}

namespace UExportTemplates {

TDefaultExportTemplateFiles& DefaultExportTemplateFiles() {
    static TDefaultExportTemplateFiles list;
    return list;
}

} // namespace UExportTemplates
