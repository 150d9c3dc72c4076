// "Export-Vorlagen verwalten": the export templates offered for a
// calculation kind, with their captions and files.
#pragma once

#include "base/units/CalcTypes.h"

#include <QDialog>

class QTreeWidget;

class TFormEditExportTemplates : public QDialog {
    Q_OBJECT

public:
    TFormEditExportTemplates(QWidget* Window, TECalcKind Kind);
    // One row per template of the kind: caption, file.
    QTreeWidget* TemplateList() const { return FList; }

private:
    QTreeWidget* FList;
};
