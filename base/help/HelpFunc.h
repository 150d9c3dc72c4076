// The help-info provider and where help files lie: the help folder of a
// language and its source sub-folder, topic, project and context files, the
// provider's registration and the switch that enables help authoring.
#pragma once

#include "base/rtl/ResourceString.h"

#include <QString>
#include <cstdint>

class QMetaObject;
class QObject;
class QWidget;
class TStringList;

// Answers the help code asks of the application about controls and files.
// Stateless: the base answers apply until the application registers its own
// provider (RegisterHlpInfo). Calls between the operations go through the
// object that received the call, so a descendant's overrides are used by the
// base's other answers. Controls are QObjects: a windowed control is a
// QWidget, the child list is the QObject children in order, the name the
// objectName and the help context the "HelpContext" property.
// Language ids: 0 German, 1 English, -1 the current language. Folders are
// disk paths with "/" and a trailing separator; a switch index of -1 means
// the control as a whole, an empty dependent switch no dependency.
class THlpInfos {
public:
    constexpr THlpInfos() = default;
    virtual ~THlpInfos() = default;

    // ---- Controls ----

    // The base name of the control's topic file: GetCtrlName.
    virtual QString InternalGetTopicFN(QObject* AControl) const;
    virtual const QMetaObject* GetCtrlClass(QObject* AControl) const;
    virtual QString GetCtrlClassName(QObject* AControl) const;
    // -1: no image for the class.
    virtual int32_t GetCtrlClassImage(QObject* AControl) const;
    virtual QString GetCtrlName(QObject* AControl) const;
    // UseForTOC: the title is wanted for the table of contents.
    virtual QString GetCtrlTitle(QObject* AControl, int32_t SwitchIndex, bool UseForTOC) const;
    // The titles of the valid controls from below ARootControl down to
    // AControl, joined by " / "; AControl's own title when it is the root.
    virtual QString GetCtrlTitlePath(QObject* AControl, QObject* ARootControl,
                                     int32_t SwitchIndex) const;
    // The published string property "Caption"; empty when there is none.
    virtual QString GetCtrlCaption(QObject* AControl) const;
    virtual QObject* GetCtrlRlvParent(QObject* AControl) const;
    // The help context of the relevant control.
    virtual int32_t GetCtrlHelpContext(QObject* AControl, int32_t SwitchIndex,
                                       const QString& DepSwitch, int32_t DepSwitchIndex) const;
    virtual int32_t GetDsgHelpContext(QObject* AControl, int32_t SwitchIndex,
                                      const QString& DepSwitch, int32_t DepSwitchIndex) const;
    virtual int32_t GetCtrlBaseContext(QObject* AControl) const;
    // Sets the help context of the relevant control.
    virtual void SetCtrlHelpContext(QObject* AControl, int32_t Value) const;
    // The control that carries the help of AControl.
    virtual QObject* GetRlvCtrl(QObject* AControl) const;
    virtual bool IsValidCtrl(QObject* AControl) const;
    virtual bool IsRlvCtrl(QObject* AControl) const;
    // The help project of the control; empty for the shared folder "Common".
    virtual QString GetCtrlProjName(QObject* AControl) const;
    // The first windowed child of AParent; nullptr when none.
    virtual QWidget* GetFirstCtrl(QObject* AParent) const;
    // The first windowed child of AParent after APrevControl; nullptr when
    // either is missing, APrevControl is no child or none follows.
    virtual QWidget* GetNextCtrl(QObject* APrevControl, QObject* AParent) const;
    virtual bool CtrlIsSwitch(QObject* AControl) const;
    virtual bool WantStates(QObject* AControl) const;
    // Group boxes and the page controls and tab sheets.
    virtual bool CtrlIsSection(QObject* AControl) const;
    // The switch state the control stands for; -1 for none.
    virtual int32_t CtrlSwitchState(QObject* AControl) const;
    // Fills AList with the captions of the states (the base clears it).
    virtual void SwitchStates(QObject* AControl, TStringList& AList) const;
    virtual int32_t SwitchStateCount(QObject* AControl) const;
    virtual QString SwitchState(QObject* AControl, int32_t Index) const;

    // ---- Identifiers ----

    virtual int32_t GetDsgHelpContext(const QString& Ident, const QString& ProjName) const;
    virtual int32_t GetIdentBaseContext(const QString& ProjName) const;
    virtual int32_t GetIdentHelpContext(const QString& Ident, const QString& ProjName) const;
    virtual void SetIdentHelpContext(const QString& Ident, int32_t Value,
                                     const QString& ProjName) const;

    // ---- Topic files ----

    // The base name from InternalGetTopicFN of the registered provider made a
    // file name with ".htm", then "_index<n>" for a switch state and
    // "_<switch>_index<n>" for a dependency; empty for a nameless control.
    virtual QString GetTopicFN(QObject* AControl, int32_t SwitchIndex, const QString& DepSwitch,
                               int32_t DepSwitchIndex) const;
    // Ident with ".htm" unless it ends so (letter case ignored).
    virtual QString GetTopicFN(const QString& Ident) const;
    // HlpSourceDir followed by SubDir and the topic file name.
    virtual QString GetTopicFNDir(QObject* AControl, const QString& SubDir, int32_t SwitchIndex,
                                  const QString& DepSwitch, int32_t DepSwitchIndex,
                                  int32_t LanguageId) const;
    virtual QString GetTopicFNDir(const QString& Ident, const QString& SubDir,
                                  int32_t LanguageId) const;
    // HlpSourceDir followed by GetTopicFNRelPath.
    virtual QString GetTopicFNPath(QObject* AControl, int32_t SwitchIndex, const QString& ProjName,
                                   const QString& DepSwitch, int32_t DepSwitchIndex,
                                   int32_t LanguageId) const;
    virtual QString GetTopicFNPath(const QString& Ident, const QString& ProjName,
                                   int32_t LanguageId) const;
    // GetTopicRelPath followed by the topic file name.
    virtual QString GetTopicFNRelPath(QObject* AControl, int32_t SwitchIndex,
                                      const QString& ProjName, const QString& DepSwitch,
                                      int32_t DepSwitchIndex) const;
    virtual QString GetTopicFNRelPath(const QString& Ident, const QString& ProjName) const;
    // The topic's sub-folder of the current language's source folder:
    // "Common" for an empty project; the project when the file is in its
    // folder, else "Common" when it is there, else the project (where it is
    // to be made).
    virtual QString GetTopicRelPath(QObject* AControl, int32_t SwitchIndex, const QString& ProjName,
                                    const QString& DepSwitch, int32_t DepSwitchIndex) const;
    virtual QString GetTopicRelPath(const QString& Ident, const QString& ProjName) const;

    // ---- Folders and files ----

    // The option CHMHelpPath of the machine (read at every call), else the
    // program's folder; then RelHlpDir.
    virtual QString HlpDir(int32_t LanguageId) const;
    // "Hilfe/" for 0, "Help/" for 1, else rsHilfeDir translated (untranslated:
    // "Hilfe/").
    virtual QString RelHlpDir(int32_t LanguageId) const;
    // HlpDir followed by rsHelpSourceDir translated.
    virtual QString HlpSourceDir(int32_t LanguageId) const;
    // AFileName relative to the current language's source folder.
    virtual QString RelToSourceDir(const QString& AFileName, bool WantBackSlash) const;
    // Program folder, rsHilfeDir untranslated ("Hilfe/"), program name, ".ccx".
    virtual QString CCXFNPath() const;
    // Project files in the current language's source folder, named after the
    // project made a valid file name (or after the component's name).
    virtual QString HHCFNPath(const QString& ProjName) const;
    virtual QString HHCFNPath(QObject* AComponent) const;
    virtual QString HHKFNPath(const QString& ProjName) const;
    virtual QString HHKFNPath(QObject* AComponent) const;
    virtual QString HHPFNPath(const QString& ProjName, int32_t LanguageId) const;
    virtual QString HHPFNPath(QObject* AComponent) const;
    // An empty project name gives "fluvon.hud" in the source folder.
    virtual QString HUDFNPath(const QString& ProjName, int32_t LanguageId) const;
    virtual QString HUDFNPath(QObject* AComponent) const;
    // In the program's folder; an empty project name gives "fluvon.bkm"
    // without folder.
    virtual QString BKMFNPath(const QString& ProjName) const;
    virtual QString BKMFNPath(QObject* AComponent) const;
    // An empty project name gives "fluvon.haf" in the source folder.
    virtual QString HAFFNPath(const QString& ProjName, int32_t LanguageId) const;
    virtual QString HAFFNPath(QObject* AComponent) const;
    // rs_FqhpName translated; the language id is not used.
    virtual QString FqhpFNPath(int32_t LanguageId) const;
    virtual QString HHPTitle(QObject* AComponent) const;
    // The text of the HTML file's title element; empty when it has none or
    // the file cannot be read.
    virtual QString HTMLTitle(const QString& AFileName) const;

    // ---- Help of controls ----

    // A new context id for the control from the design-time table of its
    // project; nothing is changed.
    virtual int32_t AddCtrlHlp(QObject* AControl) const;
    // Clears the control's help context and removes its entry from the
    // design-time table of its project.
    virtual void DelCtrlHlp(QObject* AControl) const;
    // As CCXFNPath with ".fhi".
    virtual QString FHIFNPath() const;
    virtual QString GetCtrlModuleName(QObject* AControl) const;

    // 0 when rsHilfeDir translates to "Hilfe\" or has no translation, else 1.
    int32_t ActLangId() const;
    int32_t LangCount() const { return 2; }

    // ---- Topic pages ----
    // Page names are relative to the current language's source folder when
    // they do not exist as given; "\" and "/" both separate folders.

    // Replaces the content of the page's first title element, writing the
    // page back in its encoding.
    void SetHTMLTitle(const QString& AFileName, const QString& ATitle) const;
    // The content of the page's first "p" element of the class "banner", else
    // of its first "h1"; empty for an empty name or a missing page. With
    // WantPlainText without line breaks at the ends, tags and entities.
    QString HTMLBanner(const QString& AFileName, bool WantPlainText) const;
    // The redirect page of an external topic: "Common\edQ.htm" gives
    // "Common\Extern_edQ.htm.htm".
    QString HTMLFNExternal(const QString& AFileName) const;
    // A headline's HTML as a one-line title safe inside a sitemap file.
    QString HeadlineToTitle(const QString& AHeadline) const;
    // The control's topic page exists and is still exactly what the template
    // makes of it: it was never edited.
    bool FileIsOriginal(QObject* AControl, const QString& SubDir, int32_t SwitchIndex) const;
    bool FileIsOriginal(QObject* AControl, const QString& SubDir, int32_t SwitchIndex,
                        const QString& AFileName) const;
    // APage exists and reads as the template makes the control's page; a
    // page is never taken for original when the template cannot be read.
    bool PageIsOriginal(const QString& APage, QObject* AControl, int32_t SwitchIndex) const;
    // Deletes the control's topic page when it exists.
    void DelFile(QObject* AControl, const QString& SubDir, int32_t SwitchIndex) const;
    // Adds the pages and images the page (relative to the source folder)
    // links to, and theirs in turn, each once, with "\" as separator.
    void GetDependedFiles(TStringList& AFileList, const QString& AFileName) const;
    // The session backup folder "Hilfe-Backups/Session <start time>/" in the
    // program's folder, fixed at the first call of the process.
    QString GetBackupDir() const;
    // Copies the file into the session backup folder as "<name> <time><n>.<ext>",
    // never over an existing copy; a failed copy is silent.
    static void BackupFile(const QString& AFileName);
    // Appends AText to the session log of that file name in the backup folder
    // (before every "<!-- Append Here -->" with IsHTML); the log must exist.
    void AppendSessionLog(const QString& AFileName, const QString& AText, bool IsHTML) const;
};

namespace HelpFunc {

extern const TResourceString rsHilfeDir;
extern const TResourceString rsHelpSourceDir;
extern const TResourceString rsNeuerEintrag;
extern const TResourceString rs_FqhpName;

// The registered provider; the base provider until one is registered.
const THlpInfos& HlpInfoClass();
// AInfos stays the caller's and must outlive its registration; nullptr puts
// the base provider back.
void RegisterHlpInfo(const THlpInfos* AInfos);

// The user-scope key "<program key>Help" holds "CanEdit" as a nonzero
// integer. Read from the key store directly, also when the settings live in
// ini files; false for a missing key or value, never raises.
bool CanEditHelp();
// The folder of the help files the program keeps beside itself (the help
// folders of both languages, the context tables, the authoring's backups,
// bookmarks and lists), with a trailing "/": the program's folder. While
// help may be edited, the user's own copy in "$XDG_DATA_HOME/fluvon/", made
// from the program's help and context tables the first time it is asked
// for, so that authoring never writes below the program, also for one who
// may (root on an installation): unless the machine's options name a help
// folder ("CHMHelpPath", the program's folder to author the program's own
// help) and the program's folder takes files.
QString HelpFilesFolder();
// The base of the help folders: the machine's "CHMHelpPath" of the program
// options when set, else HelpFilesFolder(); with a trailing "/".
QString HelpBaseFolder();
// Nothing to build at run time; asks CanEditHelp only.
void BuildProjectFiles(const QString& AFileName, QObject* AControl);

// The template page of the current language with its title and banner
// markers replaced by the control's escaped title; nothing is written.
// Raises EFOpenError when the template is missing.
QString CreateTopicFile(QObject* AControl, int32_t SwitchIndex);
// The path of the control's topic page (AFileName when given), made from the
// template of that language and saved in UTF-8 when it does not exist yet.
QString CreateTopicFile(QObject* AControl, const QString& SubDir, int32_t SwitchIndex,
                        const QString& DepSwitch, int32_t DepSwitchIndex, const QString& AFileName,
                        int32_t LanguageId);
// The page "<title as file name>.htm" in AFolder, made from the template
// when it does not exist yet.
QString CreateTopicFile(const QString& ATitle, const QString& AFolder);
// The page at APath (a full path), made from the template of that language
// with the title when it does not exist yet; for entries without a control.
// Raises EFOpenError when the template is missing.
QString CreateTopicFileAt(const QString& ATitle, const QString& APath, int32_t LanguageId);
// The checksum of a file's text (lines joined by CR LF, the final line feed
// not counted), in the wrap-around arithmetic of signed 32-bit integers so
// that it matches the sums stored earlier.
int32_t CheckSumOfFile(const QString& AFileName);

} // namespace HelpFunc
