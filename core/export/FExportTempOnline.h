// "Export-Vorlagen aus dem Internet": the templates of the template server,
// those not yet on this system marked, and the download of the marked ones
// into the private or the public template folder. Downloaded templates are
// data: they are only written into the template folder, never opened or run.
#pragma once

#include "base/rtl/Classes.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QTreeWidget;
class TFormSubProgress;

// One template of the server's list.
struct TOnlineTemplate {
    QString Caption;
    // The settings file's name, without any folder.
    QString FileName;
    QString ID;
    // The template file's name: FileName without its last extension.
    QString TempFileName;
    // A local template is that entry or has its identifier (a template
    // without identifier is matched by the entry alone).
    bool Present = false;
};

class TFormExportTempOnline : public QDialog {
    Q_OBJECT

public:
    explicit TFormExportTempOnline(QWidget* Parent = nullptr);
    ~TFormExportTempOnline() override;

    // The server's address the list, settings and templates are fetched
    // from (ends with "/"): the setting "ExportTemplatesURL" of the section
    // "UpdateOptions", else the default.
    static QString BaseURL();
    // The settings file's name of a list entry: the part after the last "/",
    // "\" or ":"; empty when it is no name a template may be stored under.
    static QString EntryFileName(const QString& Entry);

    // Fetches the list and fills the tree; on failure shows the error and
    // gives false.
    bool ReadTemplateListFromInet();
    // Fetches the marked templates into the chosen template folder.
    void ImportTemplates();

    // One row per template: caption, visibility (empty), kind, template
    // file name; checked when it is to be fetched.
    QTreeWidget* TemplateList() const { return FTree; }
    const TOnlineTemplate* TemplateOfRow(int Row) const;
    TFormSubProgress* Progress() const { return FProgress; }

private:
    void RefreshTempList();
    // Fetches URL into FileName through the download client, the sub bar
    // following the bytes.
    bool DownloadFile(const QString& URL, const QString& FileName);

    TStringList FList;
    std::vector<TOnlineTemplate> FTemplates;
    QTreeWidget* FTree;
    TFormSubProgress* FProgress;
};
