// The kinds of export templates by file extension: the extension groups
// with their captions for file dialogs, the extension a kind's results
// get, and the texts and icons of each kind.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "core/export/Fluvon.Export.Decl.h"

#include <QString>

class TExportTemplFileExt : public TFileExtCatList {
public:
    // Built with the captions in the current language.
    TExportTemplFileExt();
    // The groups again, text, HTML, XML, JSON, spreadsheet and all types,
    // with their captions translated.
    void Build();
    // Builds again when the program language changed since the last build.
    void Refresh();

    // The first extension of the kind's group; the second one (xlsx) for
    // spreadsheets. etkNone gives the first of all types (txt); a kind
    // without group gives an empty text.
    QString ExtOfKind(TEExportTemplateKind AKind) const;
    // The kind of the first group holding the extension (any case, leading
    // points ignored); etkNone when none does.
    TEExportTemplateKind KindOfExt(const QString& AExt) const;
    // The group of the kind; none for a kind without extensions.
    TFileExtList* ItemOfKind(TEExportTemplateKind AKind) const;
    // What is said of a kind's results when saving, showing or sending them.
    static QString TextOfKind(TEExportTemplateKind AKind, TEExportTextKind ATextKind);

private:
    // The translated caption the groups were last built with.
    QString FBuiltCaption;
};

namespace Fluvon::Export::FileExt {
// The list of the process, made on first use and kept in the current language.
TExportTemplFileExt& ExportTemplFileExt();
} // namespace Fluvon::Export::FileExt
