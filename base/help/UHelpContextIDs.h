// The help context numbers of each module: the context table names a control
// by its window class and name (optionally refined by a switch state or a
// dependent switch) or an identifier, and holds its context number; the
// other-identifier table lists free and message topics as a tree. Both are
// kept in Windows-1252 text files beside the program and written back only
// while help authoring is enabled.
#pragma once

#include "base/rtl/Classes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class TFormSelectOne;

// One entry of a context table.
class THelpID : public TObject {
public:
    THelpID() = default;
    // Reads a file line (see LineString).
    explicit THelpID(const QString& ALine);

    QString CtrlName;
    // Class name of the window; empty for identifiers without window.
    QString FormName;
    int32_t ID = 0;
    // State of the control itself when it is a switch; -1 for any.
    int32_t SwitchIndex = -1;
    // Switch on whose state the entry depends; empty for none.
    QString DepSwitch;
    // -1 whenever DepSwitch is empty.
    int32_t DepSwitchIndex = -1;

    // "FormName.CtrlName", the key the table is sorted by.
    QString Key() const;
    // Key, ID, SwitchIndex, DepSwitch, DepSwitchIndex separated by tabs.
    QString LineString() const;
    // LineString without the ID column.
    QString LineStringNoID() const;
    // Fields that are no integers read as 0 (ID) and -1 (the indexes).
    void SetLineString(const QString& ALine);
};

// The context table of one module, in ascending order of the key ignoring
// case. Controls are first replaced by their relevant control; their window
// is the top-level widget that holds them.
class THelpContextIDs : public TObject {
public:
    // A Postfix without a leading "_" gets one. From the help file pack, or
    // from the first existing of B_M_X.ccx, B_M.ccx, B_X.ccx and B.ccx (B the
    // base name, M the module, X the postfix); a table not read from B_M_X.ccx
    // is saved there at once.
    THelpContextIDs(const QString& AModulename, const QString& APostfix, bool WantHelpFilePack);
    // Saves the table unless it came from the help file pack.
    ~THelpContextIDs() override;
    THelpContextIDs(const THelpContextIDs&) = delete;
    THelpContextIDs& operator=(const THelpContextIDs&) = delete;

    // Copies the entries.
    virtual void Assign(const THelpContextIDs& Source);

    // ---- By control ----

    // Id -1 stands for the control's current help context. A positive Id or
    // a dependency sets the control's help context and adds or updates the
    // entry; otherwise the entry is deleted.
    void ControlToList(QObject* AControl, int32_t Id, int32_t ASwitchIndex,
                       const QString& ADepSwitch, int32_t ADepSwitchIndex);
    // Deletes the entry without dependency or with DelFromSwitch, else sets
    // its ID to 0.
    void DelControl(QObject* AControl, int32_t ASwitchIndex, const QString& ADepSwitch,
                    int32_t ADepSwitchIndex, bool DelFromSwitch);
    int32_t IndexOf(QObject* AControl, int32_t ASwitchIndex, const QString& ADepSwitch,
                    int32_t ADepSwitchIndex) const;
    // The entry's ID; 0 when there is none.
    int32_t HlpIndexOf(QObject* AControl, int32_t ASwitchIndex, const QString& ADepSwitch,
                       int32_t ADepSwitchIndex) const;
    // The control has an entry with a context number.
    bool HlpIndexExists(QObject* AControl, int32_t ASwitchIndex, const QString& ADepSwitch,
                        int32_t ADepSwitchIndex) const;
    // A number for a newly documented control: one above its help context
    // (MinId without a control; the table's highest ID when that is not
    // positive), at least MinId, and not used in the table.
    int32_t NewContextId(QObject* AControl, int32_t MinId) const;

    // ---- By names ----

    // Names compare ignoring case, DepSwitch exactly (its index too when it
    // is not empty); -1 when there is no such entry.
    int32_t IndexOf(const QString& ACtrlName, const QString& AFormName, int32_t ASwitchIndex,
                    const QString& ADepSwitch, int32_t ADepSwitchIndex) const;
    int32_t HlpIndexOf(const QString& ACtrlName, const QString& AFormName, int32_t ASwitchIndex,
                       const QString& ADepSwitch, int32_t ADepSwitchIndex) const;

    // ---- By identifier ----

    // A positive Id tells the help info provider and adds or updates the
    // entry (the part before the first "." is its window); otherwise the
    // entry is deleted.
    void IdentToList(const QString& Ident, int32_t Id);
    void DelIdent(const QString& Ident);
    // Exact, with leading "T" characters (and a leading "." of Ident) not
    // counted: Ident names the control, or the window and the control.
    int32_t IndexOf(const QString& Ident) const;
    int32_t HlpIndexOfIdent(const QString& Ident) const;
    // As NewContextId, starting from 1 for the identifier.
    int32_t NewIdentContextId(const QString& Ident, int32_t MinId) const;
    // IdentToList without telling the provider, for "T" + Ident unless Ident
    // begins with "T" or "t".
    void ComponentToList(const QString& Ident, int32_t Id);

    // ---- By component ----

    // The entry "<class of the nearest owner that is a window>.<name>", exact.
    int32_t IndexOfComponent(QObject* AComponent) const;
    // Adds the component's entry when it has none and sets its ID.
    THelpID* AddComponent(QObject* AComponent, int32_t Id);

    // ---- Queries ----

    // The distinct dependent switches of the control's entries.
    void DepSwitchesOfCtrl(QObject* AControl, TStringList& AList) const;
    // The same joined by ", ".
    QString DepSwitchesOfCtrl(QObject* AControl) const;
    // The distinct controls of the switch's window whose entries depend on
    // it; empty unless the provider calls it a switch.
    void DepCtrlsOfSwitch(QObject* ASwitch, TStringList& AList) const;
    bool HasDepControls(QObject* ASwitch) const;
    // Appends the IDs of the entries of the window (exact name).
    void HlpIndexesOfForm(const QString& AFormName, QList<int32_t>& AList) const;
    bool IdIsUsed(int32_t Id) const;
    bool IndexExists(int32_t Id) const { return IdIsUsed(Id); }
    // Appends the line of every entry with the ID, the entry attached.
    void FindCtrlsOfId(int32_t Id, TStringList& AList) const;

    // ---- Callbacks of the help editor's list ----

    // Data's first line is an entry's line without ID: its entries are
    // offered in the selection window and all but the chosen one deleted.
    // False when the user cancels.
    bool LEDeleteDoubCtrls(const QString& Caption, const TStringList& Data);
    // Deletes every entry with the ID in Data's first line.
    bool LEDeleteID(const QString& Caption, const TStringList& Data);

    // ---- Files ----

    void Clear();
    // A position outside the table does nothing.
    void DelIndex(int32_t Index);
    // An empty name is ccxFileName. A missing or unreadable file gives an
    // empty table; nothing is reported.
    void LoadFromFile(const QString& AFileName = QString());
    void LoadFromStringList(const TStringList& AList);
    void LoadFromHelpPack();
    // Only while help authoring is enabled, and only when the lines differ
    // from the file's: backs the file up, then replaces it as a whole. A
    // failure keeps the previous file; nothing is reported.
    void SaveToFile(const QString& AFileName = QString()) const;
    // Replaces AList's lines by the sorted lines of the table.
    void SaveToStringList(TStringList& AList) const;
    // The sorted lines of the table.
    QStringList Lines() const;
    // Whether the table differs from what was last read from or saved to
    // its own file.
    bool Unsaved() const;
    // Saves, then binds the table to the context file of its module (or the
    // shared one when the module has none) and reloads it; from the help
    // file pack only reloads.
    void BuildccxFileName();

    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    THelpID* Items(int32_t Index) const;
    QString ccxFileName() const { return FccxFileName; }
    void SetccxFileName(const QString& Value) { FccxFileName = Value; }
    QString Modulename() const { return FModulename; }
    QString Postfix() const { return FPostfix; }
    QString DefaultForm() const { return FDefaultForm; }
    void SetDefaultForm(const QString& Value) { FDefaultForm = Value; }
    bool WantRTHelpFiles() const { return FWantRTHelpFiles; }
    void SetWantRTHelpFiles(bool Value) { FWantRTHelpFiles = Value; }

private:
    QString ContextFileName(bool WithModule, bool WithPostfix) const;
    // Position of the first entry whose key is not smaller, ignoring case.
    int32_t InsertPosition(const QString& AKey) const;
    THelpID* InsertEntry(const QString& AFormName, const QString& ACtrlName);
    // First and one past the last entry of the key, ignoring case.
    std::pair<int32_t, int32_t> KeyRange(const QString& AKey) const;
    void DeleteWhere(const std::function<bool(const THelpID&)>& Match);
    void IdentOrComponentToList(const QString& Ident, int32_t Id, bool TellProvider);

    std::vector<std::unique_ptr<THelpID>> FItems;
    QString FModulename;
    QString FPostfix;
    QString FccxFileName;
    QString FDefaultForm;
    bool FWantRTHelpFiles = false;
    mutable QStringList FStoredLines;
};

// One entry of an other-identifier table.
class TOtherHelpID : public TObject {
public:
    TOtherHelpID(const QString& AIdent, int32_t AId);
    explicit TOtherHelpID(const QString& ALine);

    // Depth in the tree; 1 for the top.
    int32_t Level = 1;
    QString Ident;
    QString ComponentName;
    QString Caption;
    int32_t ID = 0;
    int32_t ImageIndex = 0;

    // Level, Ident, ComponentName, Caption, ID, ImageIndex separated by tabs.
    QString LineString() const;
    // Level reads as 1, ID and ImageIndex as 0 when they are no integers.
    void SetLineString(const QString& ALine);
    void Assign(const TOtherHelpID& Source);
};

// The other-identifier table of one module, in file order (a tree in
// pre-order by Level).
class TOtherHelpIDs : public TObject {
public:
    // Loads B_M.ohi, else B.ohi and then saves it as B_M.ohi.
    explicit TOtherHelpIDs(const QString& AModulename);
    // Saves the table.
    ~TOtherHelpIDs() override;
    TOtherHelpIDs(const TOtherHelpIDs&) = delete;
    TOtherHelpIDs& operator=(const TOtherHelpIDs&) = delete;

    // Updates the ID of the entry of Ident, or inserts one before the first
    // entry whose Ident is not smaller (ignoring case).
    TOtherHelpID* AddIdent(const QString& AIdent, int32_t AId);
    // Appends an entry.
    TOtherHelpID* Add(const QString& AIdent, int32_t AId);
    void DelIdent(const QString& AIdent);
    // Exact; -1 when absent.
    int32_t IndexOf(const QString& AIdent) const;
    bool IdIsUsed(int32_t AId) const;
    // The nearest earlier entry with a lower Level, else the entry itself;
    // nullptr when Ident is absent.
    TOtherHelpID* ParentOf(const QString& AIdent) const;

    void Clear();
    // An empty name is ohiFileName; a missing or unreadable file gives an
    // empty table.
    void LoadFromFile(const QString& AFileName = QString());
    void LoadFromStringList(const TStringList& AList);
    // As THelpContextIDs::SaveToFile, the lines in table order.
    void SaveToFile(const QString& AFileName = QString()) const;
    void SaveToStringList(TStringList& AList) const;
    QStringList Lines() const;
    // As THelpContextIDs::Unsaved.
    bool Unsaved() const;

    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    TOtherHelpID* GetItems(int32_t Index) const;
    QString Modulename() const { return FModulename; }
    QString ohiFileName() const { return FohiFileName; }

private:
    std::vector<std::unique_ptr<TOtherHelpID>> FItems;
    QString FModulename;
    QString FohiFileName;
    mutable QStringList FStoredLines;
};

namespace UHelpContextIDs {

// "_message" for N < 0, else "_message_<N>".
QString MessageStr(int32_t N);
// "_freehelp" for N < 0, else "_freehelp_<N>".
QString OtherStr(int32_t N);

// The base name B of the context and identifier files: the program's folder
// followed by "fluvon".
QString HelpIDsBaseName();
// Puts the files in another folder (tests); empty returns to the program's.
void SetHelpIDsFolder(const QString& AFolder);

// The tables of the process by module name (letter case ignored), made on
// first use and saved and freed when the library unloads: the run-time
// context table (from the help file pack unless help authoring is enabled),
// the design-time table (postfix "_Design") and the other identifiers.
THelpContextIDs& ActHelpContextIDs(const QString& AModulename);
THelpContextIDs& DsgHelpContextIDs(const QString& AModulename);
TOtherHelpIDs& OhiOfModule(const QString& AModulename);

// BuildccxFileName of every design-time table, then of every run-time table.
void BuildccxFileName();

// Answers the selection window in its place (tests): gets the window filled
// as it would be shown and returns its modal result; the window's current
// row is the choice. Returns the hook set before.
using TSelectOneHook = std::function<int(TFormSelectOne& Form)>;
TSelectOneHook SetSelectOneHook(TSelectOneHook Hook);
// Shows the filled selection window modally, or lets the hook answer.
int ExecSelectOne(TFormSelectOne& Form);

} // namespace UHelpContextIDs
