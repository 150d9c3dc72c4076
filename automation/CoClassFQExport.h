// The export object of the automation server: a list of calculation file
// names and an export template, which DoExport runs over the listed files,
// saving the results into a folder or showing them.
#pragma once

#include "automation/ComObj.h"

#include <QString>
#include <QStringList>

namespace CoClassFQFile {
class TFQFile;
}

namespace CoClassFQExport {

// Named with its unit, beside the export template classes of the core.
class TFQExport : public TAutoObject {
    Q_OBJECT

public:
    explicit TFQExport(TAutoObject* AApplication);
    ~TFQExport() override;

    const QStringList& FileList() const { return FFileList; }
    // The template's path and name without the settings extension.
    const QString& TemplateName() const { return FTemplateName; }
    void SetTemplateName(const QString& Value) { FTemplateName = Value; }

    // The application's file object of that name, loaded when needed; none
    // without an application that offers it.
    CoClassFQFile::TFQFile* FileOfName(const QString& AFileName) const;
    // Runs the template over the listed files: into the folder AFileName
    // when it is one, else shown. Without template files nothing happens; a
    // failing run raises with its message after the template is cleaned up.
    void DoExport(const QString& AFileName);

private:
    QStringList FFileList;
    QString FTemplateName;
};

} // namespace CoClassFQExport
