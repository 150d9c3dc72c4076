// The editing state of help pages and of the help of controls (created, in
// progress, done, at the translator, translated, each with a note), kept per
// help language in "fluvon.hud" of the language's source folder, and the
// bookmarks of the authoring trees of a help project.
#pragma once

#include "base/rtl/Classes.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

class TEventList;
class THelpFileList;
class THelpProject;
class TStream;

// One help page. Written to the list file as a component record of its
// properties in this order.
class THelpFile : public QObject, public TObject {
    Q_OBJECT
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
    Q_PROPERTY(QString RelPath READ RelPath WRITE SetRelPath)
    Q_PROPERTY(int State READ State WRITE SetState)
    Q_PROPERTY(TStringList* Note READ Note WRITE SetNote)
    // The state is written also when it is 0.
    Q_CLASSINFO("nodefault:State", "")

public:
    // Entries are made by their list; this one serves the record defaults.
    Q_INVOKABLE THelpFile();
    // Initialising until the list has taken it (EndInit): no change events.
    explicit THelpFile(THelpFileList* AHelpFileList);
    ~THelpFile() override;

    const QString& FileName() const { return FFileName; }
    // With a project and no sub-folder yet, the sub-folder becomes the
    // project's when the page lies there, else "Common" when it lies there.
    void SetFileName(const QString& Value);
    const QString& RelPath() const { return FRelPath; }
    void SetRelPath(const QString& Value);
    int32_t State() const { return FState; }
    void SetState(int32_t Value);
    TStringList* Note() const { return FNote.get(); }
    void SetNote(TStringList* Value);

    // RelPath and FileName joined with "\\": the entry's key in its list.
    QString FNRelPath() const;
    // The page on disk in the current language's source folder.
    QString FNPath() const;
    THelpFileList* HelpFileList() const { return FHelpFileList; }
    THelpProject* HelpProject() const { return FHelpProject; }
    bool Initializing() const { return FInitializing; }
    void EndInit() { FInitializing = false; }

    // Raises EFQInternal "Invalid call \"Assign\"" for anything but a THelpFile.
    void Assign(const QObject* Source);

private:
    void Changed();

    QString FFileName;
    QString FRelPath;
    int32_t FState = 0;
    std::unique_ptr<TStringList> FNote;
    THelpProject* FHelpProject = nullptr;
    THelpFileList* FHelpFileList = nullptr;
    bool FInitializing = true;
};

// The help of one control (or of one state of a switch, or dependent on the
// state of another switch), keyed "name.state.switch.switchstate".
class TControlForList : public QObject, public TObject {
    Q_OBJECT
    Q_PROPERTY(QString ControlName READ ControlName WRITE SetControlName)
    Q_PROPERTY(int SwitchState READ SwitchState WRITE SetSwitchState)
    Q_PROPERTY(QString DepSwitch READ DepSwitch WRITE SetDepSwitch)
    Q_PROPERTY(int DepSwitchIndex READ DepSwitchIndex WRITE SetDepSwitchIndex)
    Q_PROPERTY(int State READ State WRITE SetState)
    Q_PROPERTY(TStringList* Note READ Note WRITE SetNote)
    Q_CLASSINFO("nodefault:SwitchState", "")
    Q_CLASSINFO("nodefault:DepSwitchIndex", "")
    Q_CLASSINFO("nodefault:State", "")

public:
    Q_INVOKABLE TControlForList();
    explicit TControlForList(THelpFileList* AHelpFileList);
    ~TControlForList() override;

    static QString ControlString(const QString& AControlName, int32_t ASwitchState,
                                 const QString& ADepSwitch, int32_t ADepSwitchIndex);
    void InitControl(const QString& AControlName, int32_t ASwitchState, const QString& ADepSwitch,
                     int32_t ADepSwitchIndex);
    // The key; setting it parses the four parts (numbers -1 when missing).
    QString Control() const;
    void SetControl(const QString& Value);

    const QString& ControlName() const { return FControlName; }
    void SetControlName(const QString& Value) { FControlName = Value; }
    int32_t SwitchState() const { return FSwitchState; }
    void SetSwitchState(int32_t Value) { FSwitchState = Value; }
    const QString& DepSwitch() const { return FDepSwitch; }
    void SetDepSwitch(const QString& Value) { FDepSwitch = Value; }
    int32_t DepSwitchIndex() const { return FDepSwitchIndex; }
    void SetDepSwitchIndex(int32_t Value) { FDepSwitchIndex = Value; }
    int32_t State() const { return FState; }
    void SetState(int32_t Value) { FState = Value; }
    TStringList* Note() const { return FNote.get(); }
    void SetNote(TStringList* Value);
    THelpFileList* HelpFileList() const { return FHelpFileList; }
    THelpProject* HelpProject() const { return FHelpProject; }

private:
    QString FControlName;
    int32_t FSwitchState = -1;
    QString FDepSwitch;
    int32_t FDepSwitchIndex = -1;
    int32_t FState = 0;
    std::unique_ptr<TStringList> FNote;
    THelpFileList* FHelpFileList = nullptr;
    THelpProject* FHelpProject = nullptr;
};

// The pages and controls of one help language with their editing states.
class THelpFileList : public QObject {
    Q_OBJECT

public:
    // A THelpProject as owner is the list's project.
    explicit THelpFileList(QObject* AOwner = nullptr);
    ~THelpFileList() override;

    // nullptr for an invalid index.
    THelpFile* HelpFile(int32_t Index) const;
    // The entry of the (checked) name, made and added when there is none.
    THelpFile* HelpFileByName(const QString& AFileName);
    TControlForList* Control(int32_t Index) const;
    TControlForList* ControlByName(const QString& AControlStr);
    int32_t HelpFileCount() const;
    int32_t ControlCount() const;
    THelpFile* DefaultHelpFile() const { return FDefaultHelpFile.get(); }
    // Fired with the changed file entry as sender.
    TEventList& OnChange() const { return *FOnChange; }
    THelpProject* HelpProject() const { return FHelpProject; }
    const QString& FileName() const { return FFileName; }

    void Clear();
    THelpFile* NewHelpFile(const QString& AFileName);
    // Takes the entry; when one of its file exists already, the given one is
    // freed and the old one kept.
    void AddHelpFile(THelpFile* AHelpFile);
    // The entry must exist (EListError otherwise).
    void DelHelpFile(const QString& AFileName);
    void DelHelpFile(int32_t Index);
    int32_t IndexOfHelpFile(const THelpFile* AHelpFile) const;
    int32_t IndexOfHelpFile(const QString& AFileName) const;
    TControlForList* NewControl(const QString& AControlName, int32_t ASwitchState,
                                const QString& ADepSwitch, int32_t ADepSwitchIndex);
    TControlForList* NewControl(const QString& AControlStr);
    // Takes the entry; duplicates are not checked.
    void AddControl(TControlForList* AControl);
    void DelControl(const QString& AControlName, int32_t ASwitchState, const QString& ADepSwitch,
                    int32_t ADepSwitchIndex);
    void DelControl(const QString& AControlStr);
    void DelControl(int32_t Index);
    // Copies the entries of the other list whose files this one lacks.
    void AddHelpFileList(const THelpFileList& AHelpFileList);
    void PrepareDoubleTOCEntries() {}
    void RestoreDoubleTOCEntries() {}

    // Reading never raises: a damaged file gives the entries before the damage.
    void LoadFromFile(const QString& AFileName);
    // Only with help authoring switched on; an empty name is the remembered
    // one. Nothing is written when the file holds the list already, or when
    // it is missing and the list is empty. The old file goes to the session
    // backup first; the new one replaces it whole, and a failed write leaves
    // it as it was. Never raises.
    void SaveToFile(const QString& AFileName = QString());
    virtual void LoadFromStream(TStream& AStream);
    virtual void SaveToStream(TStream& AStream) const;

    // A name without folder completed by the sub-folder where the page lies
    // (the project's first, then "Common"); relative to the source folder.
    QString CheckFileName(const QString& AFileName) const;

private:
    std::unique_ptr<TEventList> FOnChange;
    QString FFileName;
    std::unique_ptr<TStringList> FHelpFileList;
    std::unique_ptr<THelpFile> FDefaultHelpFile;
    THelpProject* FHelpProject = nullptr;
    std::unique_ptr<TStringList> FControlList;
};

// Ten bookmarks per authoring tree; an unset one is "Not assigned".
class THelpBookmarkList : public QObject {
    Q_OBJECT

public:
    // Raises EInvalidCast for an owner that is no help project.
    explicit THelpBookmarkList(QObject* AOwner = nullptr);
    ~THelpBookmarkList() override;

    // The tree's bookmarks, made with ten unset ones when missing.
    TStringList* GetBookmarks(const QString& AVTree);
    void ClearBookmarkList(const QString& AVTree);
    void Clear();
    int32_t TreeCount() const;
    QString TreeName(int32_t Index) const;
    const QString& FileName() const { return FFileName; }
    // Whether any tree has a bookmark set.
    bool HoldsBookmarks() const;

    void LoadFromFile(const QString& AFileName);
    // As the file list's: nothing is written when the file holds the
    // bookmarks already, or when it is missing and no bookmark is set.
    void SaveToFile(const QString& AFileName = QString());
    void LoadFromStream(TStream& AStream);
    void SaveToStream(TStream& AStream) const;

private:
    THelpProject* FHelpProject = nullptr;
    std::unique_ptr<TStringList> FBookmarks;
    QString FFileName;
};

namespace UHelpFileList {

extern const QString cNotAssigned;

// The list of a help language (0 German, 1 English, -1 the current one),
// loaded from "fluvon.hud" of its source folder on first use and saved (with
// help authoring switched on) when the application ends.
THelpFileList& MainHelpFileList(int32_t LanguageId);

} // namespace UHelpFileList
