// The about box of the programs: the program's version, every loaded program
// file and library with its build, and the check whether newer builds are
// published. The published version list is outside input: it is only shown
// and compared, never acted on, and its failures end in the status texts.
#pragma once

#include "base/rtl/DateUtils.h"
#include "core/windows/fAbout.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <utility>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;
class TClientDataSet;
class TDBGridModel;
class TStringList;
class tCustomINetDownload;

namespace fAboutFluvon {
// Module rows: one per loaded module.
inline constexpr const char* cFieldModul = "Modul";
inline constexpr const char* cFieldBuild = "Build";
inline constexpr const char* cFieldINetBuild = "iNetBuild";
inline constexpr const char* cFieldInfo = "Info";
inline constexpr const char* cFieldFlag = "Flag";

// A field of the version list: the text up to the next TAB from From, or the
// rest of the line without its trailing carriage returns and blanks; Next is
// where the field after it starts (-1 when none follows).
QString VersionListField(const QString& Line, qsizetype From, qsizetype& Next);

// The colours of a module row: background and text, invalid for the view's
// own. Only a row with a flag is coloured, by its local against its
// published build.
std::pair<QColor, QColor> ModuleRowColors(bool HasFlag, const QString& Build,
                                          const QString& INetBuild, bool Selected);

// The text with the highest service-pack number ("SP" and a number at
// its start); the earlier one on a tie.
QString ServicePackOf(const QStringList& Infos);

// The loaded modules of the process: the program file first, each once, as
// full paths of existing files.
QStringList LoadedModules();
} // namespace fAboutFluvon

class TFormAboutFluvon : public TFormAbout {
    Q_OBJECT

public:
    // Reads the update settings and the versions and lists the loaded modules.
    explicit TFormAboutFluvon(QWidget* AOwner = nullptr);
    ~TFormAboutFluvon() override;

    QString GetVersionNo() const override { return fVersionNo; }
    QString GetBuildNo() const override { return fBuildNo; }
    QString GetReleaseNo() const override { return fReleaseNo; }
    // While the update tab is the active one.
    bool GetUpdateMode() const override;
    void SetUpdateMode(bool Value) override;
    // Checks when due (at once with Immediate); whether the check was due.
    bool PerformScheduledUpdate(bool Immediate) override;

    TDateTime LastUpdateRequest() const { return fLastUpdateRequest; }
    tUpdateInterval UpdateInterval() const { return fUpdateInterval; }
    const QString& ServicePack() const { return fServicePack; }
    // The published release found by the last check.
    const QString& NewRelease() const { return fNewRelease; }

    // Reads the update settings.
    void GetFromRegistry();
    // Lists the loaded modules anew.
    void GetLocalVersion();
    // Lists these files (each a full path) as the loaded modules.
    void SetModules(const QStringList& Files);
    void ShowVersion(const QString& Version, const QString& Release, const QString& ServicePack);
    void InitUpdatePanel();
    // Fetches and compares the version list; whether the check succeeded.
    bool GetINetVersion(bool& UpToDate);
    // Compares the lines of a version list with the module rows; the number
    // of data lines that matched a row. UpToDate turns false for an older
    // local build; Successor is the opening data line's successor text.
    int ReadVersionList(const TStringList& Lines, bool& UpToDate, QString& Successor);

    // The address of the version list; the translated configured one unless set.
    QString VersionURL() const;
    void SetVersionURL(const QString& Value) { fVersionURL = Value; }

    // The hint of the status text, as plain text.
    const QString& StatusHint() const { return fStatusHint; }

    // The grid's rows as text, TAB between the columns.
    QString DetailsText() const;

    QTabWidget* PageControl = nullptr;
    QWidget* TabInformation = nullptr;
    QWidget* TabUpdate = nullptr;
    QWidget* TabDetails = nullptr;
    QLabel* LabelHeaderInfo = nullptr;
    QLabel* LabelHeaderUpdate = nullptr;
    QLabel* ImageHeaderInfo = nullptr;
    QLabel* ImageHeaderUpdate = nullptr;
    QLabel* LabelVersion = nullptr;
    QLabel* LabelReleaseCaption = nullptr;
    QLabel* LabelRelease = nullptr;
    QLabel* LabelStatus = nullptr;
    QLabel* LinkDownload = nullptr;
    QLabel* LinkServiceReleases = nullptr;
    QTableView* Grid = nullptr;
    QPushButton* ButtonExport = nullptr;
    QPushButton* ButtonCopy = nullptr;
    TClientDataSet* ModuleTable = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;
    void changeEvent(QEvent* Event) override;
    // Whether the hosted-service configuration allows a scheduled check.
    virtual bool ScheduledUpdateAllowed() const;
    // Shows the window modally (update mode).
    virtual int ShowModal();
    // Exports the grid to a file the user chooses.
    virtual void ExportDetails();

private:
    void SetFileInfos();
    void SetColumnCaptions();
    void CheckBuildInfos(const QString& Module, const QString& INetBuild, bool& UpToDate,
                         int& Matches);
    void SetStatus(const QString& Status, const QString& Hint = {});

    QString fBuildNo;
    QString fVersionNo;
    QString fReleaseNo;
    QString fServicePack;
    QString fNewRelease;
    TDateTime fLastUpdateRequest = 0;
    tUpdateInterval fUpdateInterval = uiUndefined;
    bool fCheckProgramUpdates = true;
    bool fStoreInitFQModuleVisible = false;
    bool fUpdateMode = false;
    QString fVersionURL;
    QString fStatusHint;
    TDBGridModel* fGridModel = nullptr;
    int fInfoColumn = -1;
};
