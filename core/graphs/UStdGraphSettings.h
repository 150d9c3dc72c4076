// The standard graph settings kept for every open calculation file: one list
// per file, made and freed by the graph-settings file connector; and the
// graph templates of a calculation class, kept as files in the user's
// template folder.
#pragma once

#include "base/forms/GraphicProc.h"
#include "base/forms/UPrintables.h"
#include "base/rtl/Extended.h"
#include "core/document/UFQFileList.h"

#include <QList>
#include <QPointer>
#include <QSignalBlocker>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <vector>

class TAncestorCalcModule;
class TCalcItem;
struct TStdGraphGridRow;
class TFQFile;
class TQorBinaryTag;
class TStdGraphSettingsList;
class TEventList;

// One dependency graph: a result over one parameter; a template when it
// belongs to no calculation file. Several lists may hold one settings object:
// the first it joined is its master list (its calculation document), and it
// frees itself when the last list lets it go. Printable: a graph of a file
// prints with its calculation while it is marked and valid (or not checked);
// every object is in the global list of printable components.
class TStdGraphSettings : public QObject, public IFQPrintable {
    Q_OBJECT

public:
    explicit TStdGraphSettings(QObject* Owner = nullptr);
    TStdGraphSettings(const TStdGraphSettings&) = delete;
    TStdGraphSettings& operator=(const TStdGraphSettings&) = delete;
    // Closes an open window, fires OnFree and leaves every list.
    ~TStdGraphSettings() override;

    // The stored values are read here; written through their setters, which
    // are ignored while the settings are locked and report a change.
    QUuid GUID = QUuid::createUuid();
    QString Title;
    // The parameter the graph shows.
    QString YParameter;
    QString XParameterName;
    QString ZParameterName;
    // The user's note; may hold line breaks.
    QString Description;
    QString FormClassName = QStringLiteral("TFormShowGraphics");
    bool UseZAxis = false;
    bool ZVisible = false;
    bool XVisible = false;
    bool XLog = false;
    bool YLog = false;
    bool XInv = false;
    bool YInv = false;
    Extended XMin = 0;
    Extended XMax = 0;
    Extended YMin = 0;
    Extended YMax = 0;
    Extended ZMin = 0;
    Extended ZMax = 0;
    // Bounds of an axis that is a switch: its index or its text.
    QString XMinStr;
    QString XMaxStr;
    QString ZMinStr;
    QString ZMaxStr;
    bool UseYBounds = false;
    bool ShowLegend = false;
    int32_t ActiveCurveIndex = 0;
    bool UseIsoLines = false;
    QList<double> IsoLines;
    // Written into the calculation file.
    bool IsPersistent = true;
    int32_t MaxNoOfPoints = 0;
    int32_t MaxNoOfCurves = 0;
    // Kept and restored; nothing gives them a meaning.
    int32_t SubDiagram1 = 0;
    int32_t SubDiagram2 = 0;
    // The calculation file the graph belongs to; null for a template.
    QUuid FileGUID;
    bool IsTemplate() const { return FileGUID.isNull(); }
    // The same template as Other: the same parameters, legend, highlighted
    // curve, caption and note.
    bool SameAs(const TStdGraphSettings& Other) const {
        return Title == Other.Title && YParameter == Other.YParameter &&
               XParameterName == Other.XParameterName && ZParameterName == Other.ZParameterName &&
               ShowLegend == Other.ShowLegend && ActiveCurveIndex == Other.ActiveCurveIndex &&
               Description == Other.Description;
    }
    // Judged by the receiver: a template is equal to Other as SameAs says, a
    // graph when every value Assign copies is equal (floats exactly, so a
    // NaN is never equal).
    bool IsEqual(const TStdGraphSettings& Other) const;
    // Printed with the document.
    bool WantPrint = true;

    // Printing asks for valid parameters.
    bool WantCheckValid = true;
    // The graph window stays visible when another calculation becomes current.
    bool WantPin = false;

    // ---- setters of the stored values ----
    void SetDescription(const QString& Value) { SetValue(Description, Value); }
    void SetFormClassName(const QString& Value) { SetValue(FormClassName, Value); }
    void SetZVisible(bool Value) { SetValue(ZVisible, Value); }
    void SetXVisible(bool Value) { SetValue(XVisible, Value); }
    void SetXLog(bool Value) { SetValue(XLog, Value); }
    void SetYLog(bool Value) { SetValue(YLog, Value); }
    void SetXInv(bool Value) { SetValue(XInv, Value); }
    void SetYInv(bool Value) { SetValue(YInv, Value); }
    void SetXMin(Extended Value) { SetValue(XMin, Value); }
    void SetXMax(Extended Value) { SetValue(XMax, Value); }
    void SetYMin(Extended Value) { SetValue(YMin, Value); }
    void SetYMax(Extended Value) { SetValue(YMax, Value); }
    void SetZMin(Extended Value) { SetValue(ZMin, Value); }
    void SetZMax(Extended Value) { SetValue(ZMax, Value); }
    void SetXMinStr(const QString& Value) { SetValue(XMinStr, Value); }
    void SetXMaxStr(const QString& Value) { SetValue(XMaxStr, Value); }
    void SetZMinStr(const QString& Value) { SetValue(ZMinStr, Value); }
    void SetZMaxStr(const QString& Value) { SetValue(ZMaxStr, Value); }
    void SetUseYBounds(bool Value) { SetValue(UseYBounds, Value); }
    void SetShowLegend(bool Value) { SetValue(ShowLegend, Value); }
    void SetActiveCurveIndex(int32_t Value) { SetValue(ActiveCurveIndex, Value); }
    void SetMaxNoOfPoints(int32_t Value) { SetValue(MaxNoOfPoints, Value); }
    void SetMaxNoOfCurves(int32_t Value) { SetValue(MaxNoOfCurves, Value); }
    void SetSubDiagram1(int32_t Value) { SetValue(SubDiagram1, Value); }
    void SetSubDiagram2(int32_t Value) { SetValue(SubDiagram2, Value); }
    void SetUseIsoLines(bool Value) { SetValue(UseIsoLines, Value); }
    void SetWantPrint(bool Value) { SetValue(WantPrint, Value); }
    void SetIsPersistent(bool Value) { SetValue(IsPersistent, Value); }
    // Not blocked by the lock.
    void SetWantCheckValid(bool Value);
    // The iso lines change without a change report.
    void AddIsoLine(double Value) { IsoLines << Value; }
    void ClearIsoLines() { IsoLines.clear(); }
    double GetIsoLine(int32_t Index) const { return IsoLines.at(Index); }
    int32_t IsoLineCount() const { return int32_t(IsoLines.size()); }
    void IsoLinesFromArray(const QList<double>& Values) { IsoLines = Values; }

    // Changes inside BeginUpdate/EndUpdate report one change at the end.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    // While locked every setter but SetWantCheckValid is ignored; the last
    // Unlock lets the caption follow the native caption, which may have
    // changed meanwhile.
    void Lock();
    void Unlock();
    bool IsLocked() const { return FLockCount > 0; }
    // Fires ChangeEvent with the settings unless an update is running.
    void DataChanged();
    // Fired with the settings on every change.
    TEventList* ChangeEvent() const { return FChangeEvent.get(); }
    // The values of Source, inside one update: the axes and their bounds,
    // the scaling, legend, curve, resolution, caption, note and print mark.
    // Not the identity, the file, the window class, the sub-diagrams and the
    // iso lines.
    void Assign(const TStdGraphSettings& Source);
    // Assign, and the window class, the sub-diagrams, the iso lines and the
    // print and storage flags too: a copy of the graph but its identity and file.
    void AssignAll(const TStdGraphSettings& Source);

    // The axes against the items of the calculation: x and z must name
    // different inputs the graph can vary (x a switch of at most 1000
    // states, z of at most 100), y a used result that misses no input; a y
    // the calculation does not have counts as valid. The items are those of
    // Document while it is the calculation of the graph's file (or the graph
    // is a template), else the item tags the file was saved with. Without
    // either every check fails.
    bool IsXValid(const TAncestorCalcModule* Document) const;
    bool IsYValid(const TAncestorCalcModule* Document) const;
    bool IsZValid(const TAncestorCalcModule* Document) const;
    bool IsValid(const TAncestorCalcModule* Document) const;
    // Valid, or printable without the check.
    bool CanPrint(const TAncestorCalcModule* Document) const {
        return !WantCheckValid || IsValid(Document);
    }
    // An input of Document the graph can vary: a parameter with a normal
    // value or a switch of 2 to MaxSwitchValues states, used in graphs,
    // shown normally, used by the calculation and modifiable.
    static bool CheckXZParam(const TAncestorCalcModule* Document, const QString& Name,
                             int32_t MaxSwitchValues);
    // The same against the item tags of a calculation file.
    static bool CheckXZParam(TFQFile* File, const QString& Name, int32_t MaxSwitchValues);

    // The caption the axes give the graph, from the short hints of the
    // calculation's items (or their short captions in the file's item tags,
    // the caption where a short one is empty; items as for IsXValid):
    // "y = f(x, z)" (with a z axis), "y = f(x)" or "y = f()"; empty without
    // the y item.
    QString GetNativeCaption(const TAncestorCalcModule* Document) const;
    // The native caption as the caption while there is none.
    void RefreshCaption();
    // New axes; the part of the caption that was the native caption before
    // (found ignoring case) becomes the native caption after. Without a
    // document the master list's.
    void SetXParameterName(const QString& Value, const TAncestorCalcModule* Document);
    void SetYParameterName(const QString& Value, const TAncestorCalcModule* Document);
    void SetZParameterName(const QString& Value, const TAncestorCalcModule* Document);
    void SetUseZAxis(bool Value, const TAncestorCalcModule* Document);
    void SetXParameterName(const QString& Value) { SetXParameterName(Value, SCM()); }
    void SetYParameterName(const QString& Value) { SetYParameterName(Value, SCM()); }
    void SetZParameterName(const QString& Value) { SetZParameterName(Value, SCM()); }
    void SetUseZAxis(bool Value) { SetUseZAxis(Value, SCM()); }

    // A graph made for the current calculation from a template, not yet kept.
    bool IsNew = false;
    bool IsOpen() const { return FIsOpen; }
    // The graph window opened or closed. Closing a new graph releases the
    // settings (they free themselves) unless both the x and the y name are
    // set, the settings are persistent and KeepNew (the question whether to
    // keep the graph with the calculation) answers true; the graph is then
    // no longer new. Settings marked WantRelease (the window's question was
    // answered No) are released without KeepNew. False when the settings
    // were released. Nothing changes while the settings are locked.
    bool SetIsOpen(bool Value, const std::function<bool()>& KeepNew);
    // The open graph window; none while the graph is closed.
    QObject* GraphForm() const { return FGraphForm.data(); }
    // Attaches the window that shows the graph (none: it closed) and opens
    // or closes the graph (KeepNew as for SetIsOpen). The window names the
    // form class; a window that is no standard graph window makes the
    // settings not persistent. False when the settings were released.
    bool SetGraphForm(QObject* Window, const std::function<bool()>& KeepNew = {});
    // Closes an open graph window; the graph is then no longer new.
    void CloseForm();
    // The graph window asks on closing whether a new graph stays with the
    // calculation: Ask gives mrYes, mrNo or mrCancel and is not called for
    // a graph that is not new or cannot be kept (the answer is mrNo then).
    // Yes keeps it, No releases it on closing (WantRelease), Cancel changes
    // nothing.
    int32_t SaveWithFileQuery(const std::function<int32_t()>& Ask);
    bool WantRelease = false;
    // The graph belongs to the calculation the module window shows: its open
    // window shows, and hides when another becomes current unless pinned.
    bool IsCurrentCalc() const { return FIsCurrentCalc; }
    void SetIsCurrentCalc(bool Value);

    // The lists that hold the settings, in the order they joined; the first
    // is the master list. None before they are added.
    const QList<TStdGraphSettingsList*>& Lists() const { return FLists; }
    TStdGraphSettingsList* MasterList() const { return FLists.value(0); }
    TStdGraphSettingsList* List() const { return MasterList(); }
    bool IsInList(const TStdGraphSettingsList* List) const;
    // Blocks the Qt signal of every list holding the settings while the
    // result lives: for changes of state that are no change of a calculation.
    std::vector<QSignalBlocker> BlockListSignals() const;
    // Membership bookkeeping of the lists: joining the first list takes its
    // file; leaving the last frees the settings.
    void AddToList(TStdGraphSettingsList* List);
    void RemoveFromList(TStdGraphSettingsList* List);
    // A new caption; an empty one keeps the old. In every list of a
    // calculation file that holds it, it is made unique: "C", "C (1)", ...
    void SetCaption(const QString& Value);
    QString MakeUniqueCaption(const QString& Value) const;

    // The identifier of the calculation of the graph's file; empty for a
    // template or a file that is not open.
    QString CalcIdent() const;
    // The graph's calculation file; none for a template or a file that is not open.
    TFQFile* File() const;
    TFQFile* FQFile() const { return File(); }
    // Binds the graph to File (none: a template); when the file is freed the
    // graph becomes a template.
    void SetFQFile(TFQFile* File);
    // Rich-text hint of a grid row: caption, the calculation or "Vorlage",
    // and the first lines of the note.
    QString GetAsHint() const;
    // The graph's row in a grid of graphs; CurrentFile is the file of the
    // current calculation, ImageWidth the width of the grid's image list.
    TStdGraphGridRow GetGridRow(const TAncestorCalcModule* Document, const QUuid& CurrentFile,
                                int32_t ImageWidth) const;

    // Template files: XML in UTF-8 with the document element "StdGrTemplate".
    // Reading keeps the current value of every element that is missing; false
    // when the file cannot be read or parsed (nothing is changed then).
    bool LoadFromFile(const QString& FileName);
    bool SaveToFile(const QString& FileName) const;

    // The graph as a child tag of the file's "Graphics" tag. Reading takes
    // every attribute that is there; a bad iso-line text raises EConvertError
    // after the attributes before it were taken.
    void LoadFromTag(TFQFile* File, TQorBinaryTag* Tag);
    void SaveToTag(TFQFile* File, TQorBinaryTag* Tag) const;
    // The iso-line values joined by "|", each the shortest text with a point
    // that reads back the same ("INF" for infinity). Read back, "." and ","
    // both are decimal separators and an empty field is 0; a field that is
    // no number ends the values there (Complete false).
    static QString IsoLinesToText(const QList<double>& Values);
    static QList<double> IsoLinesFromText(const QString& Text, bool* Complete = nullptr);

    // The calculation document of the master list; none without.
    const TAncestorCalcModule* SCM() const;

    // Print labels: extra texts drawn on the printed graph.
    void AddFQPrintLabel(const QString& Text, const TPoint& Pos, int32_t Angle, const QFont& Font);
    // Draws the graph into the print rectangle.
    std::function<void(TStdGraphSettings* Sender, const TFQPrintableMeta& Meta)> OnPrintRect;
    // Opens the graph's window for printing while it has none; the window
    // returned (if any) is attached.
    std::function<QObject*(TStdGraphSettings* Sender)> OnCreateGraphForm;
    // The open window brings its drawing up to date.
    std::function<void(TStdGraphSettings* Sender)> OnRefreshForPrint;

    // ---- IFQPrintable ----
    TEventList* Get_OnFree() override { return FOnFree.get(); }
    bool Get_CanPrint() override { return CanPrint(SCM()); }
    bool Get_WantPrintDefault() override { return false; }
    bool Get_IsChecked() override { return WantPrint; }
    void Set_IsChecked(bool Value) override { SetWantPrint(Value); }
    bool Get_CheckedByObject() override { return true; }
    TEFQPrinableKind Get_PrintableKind() override { return IsTemplate() ? pkNone : pkGraphic; }
    // The GUID, also as the title in the print selection.
    QString Get_PrintIdent() override { return GUID.toString(QUuid::WithBraces); }
    QString Get_ListTitle() override { return Get_PrintIdent(); }
    QString Get_PrintTitle() override { return Title; }
    QString Get_Note() override { return Description; }
    TColor Get_ColorInList() override { return GraphicProc::clWhite; }
    // The GUID of the graph's calculation file; null for a template.
    QUuid Get_CalculationID() override { return FileGUID; }
    int32_t Get_FQPrintLabelCount() override { return int32_t(FPrintLabels.size()); }
    TFQPrintLabel* Get_FQPrintLabel(int32_t Index) override;
    void PrintRect(TFQPrintableMeta& Meta) override;
    void RefreshForPrint() override;

private:
    template <class T> void SetValue(T& Field, const T& Value) {
        if (IsLocked() || Field == Value) return;
        Field = Value;
        DataChanged();
    }
    void FQFileFree(QObject* Sender);

    std::unique_ptr<TEventList> FOnFree;
    std::unique_ptr<TEventList> FChangeEvent;
    std::vector<TFQPrintLabel> FPrintLabels;

    // Document when its items are the graph's facts: it is the calculation
    // of the graph's open file, or the graph has none; else none.
    const TAncestorCalcModule* LiveDocument(const TAncestorCalcModule* Document) const;
    bool CheckXZ(const TAncestorCalcModule* Document, const QString& Name,
                 int32_t MaxSwitchValues) const;
    // Runs Change; the native caption in the caption follows it.
    void ChangeAxes(const std::function<void()>& Change, const TAncestorCalcModule* Document);

    QList<TStdGraphSettingsList*> FLists;
    QPointer<QObject> FFQFile;
    QPointer<QObject> FGraphForm;
    bool FIsOpen = false;
    bool FIsCurrentCalc = false;
    bool FDestroying = false;
    int32_t FUpdateCount = 0;
    int32_t FLockCount = 0;
    QString FLockedNativeCaption;
};

// Whether the grid of graphs lists the templates: never, by themselves
// while there are no graphs, always, or nothing but them.
enum TETemplatesInGrid : uint8_t { tigNone, tigAuto, tigYes, tigTemplatesOnly };

// The columns of a grid of graphs: the row's text, an image, and the key
// (the graph's GUID or the kind of a hint row), which is not shown.
struct TGraphGridSettings {
    int32_t ColCaption = 0;
    int32_t ColImage = 1;
    int32_t ColGUID = 2;
};

// One row of a grid of graphs. Text is rich text in the grid's own form:
// images are "idx:" and an index into the grid's image list, a link
// "print" toggles the print mark, colours are named ("clGrayText"), and
// every "&" is doubled.
struct TStdGraphGridRow {
    QString Text;
    // The graph's GUID in braces, or "Hint" and "TemplateHint" for the hint rows.
    QString Key;
    TColor Color = GraphicProc::clWhite;
    TColor FontColor = GraphicProc::clBlack;
    const TStdGraphSettings* Settings = nullptr;
};

// The graph settings of one calculation file, the graphs and templates a
// module window lists, or the templates a dialog offers. The list holds its
// items without owning them alone: an item is freed when the last list
// holding it lets it go. A list may join other lists as sub-lists and then
// holds their items too.
class TStdGraphSettingsList : public TFQFileConnectorObj {
    Q_OBJECT

public:
    TStdGraphSettingsList();
    // Fires OnFree, lets every item go and leaves its sub-lists.
    ~TStdGraphSettingsList() override;

    // Appends Settings unless it is an item already, or an equal item is
    // there while the list has no sub-lists; the settings then join the
    // list. The settings added, none when refused (the caller keeps them).
    TStdGraphSettings* Add(TStdGraphSettings* Settings);
    // New settings, always appended (they are freed with their last list).
    TStdGraphSettings* Add();
    TStdGraphSettings* Add(std::unique_ptr<TStdGraphSettings> Settings);
    void Remove(const TStdGraphSettings* Settings);
    void Remove(int32_t Index);
    int32_t Count() const { return int32_t(FItems.size()); }
    TStdGraphSettings* Item(int32_t Index) const { return FItems.at(Index); }
    bool IsValidIndex(int32_t Index) const { return Index >= 0 && Index < Count(); }
    int32_t IndexOf(const TStdGraphSettings* Settings) const;
    void Move(int32_t CurIndex, int32_t NewIndex);
    int32_t TemplateCount() const;
    int32_t CountOfFile(const TFQFile* File) const;
    // None when no graph has that GUID; the last match counts.
    TStdGraphSettings* ByGUID(const QUuid& GUID) const;
    int32_t IndexOfGUID(const QUuid& GUID) const;
    // Adds every item of Source.
    void Assign(const TStdGraphSettingsList& Source);
    // The items of List become items here too, and follow it while it lives.
    void AddList(TStdGraphSettingsList* List);
    void RemoveList(TStdGraphSettingsList* List);
    const QList<TStdGraphSettingsList*>& SubLists() const { return FSubLists; }
    // Whether Item may be an axis of a new graph: a parameter with a normal
    // value or a switch of 2 to MaxSwitchValues states, used in graphs, shown
    // normally, used, and a user input (modifiable with WantModifiable).
    static bool ParameterAllowed(const TCalcItem* Item, bool WantModifiable,
                                 int32_t MaxSwitchValues);
    // Caption, or Caption followed by " (1)", " (2)", ... : the first that
    // no entry but Settings has.
    QString GetUniqueCaption(const TStdGraphSettings* Settings, const QString& Caption) const;
    // Inserts the chosen entries into Into (which may hold entries already):
    // templates when WithTemplates; graphs of a file unless TemplatesOnly,
    // those of the file CurrentFile, or all with AllCalc. The order:
    // templates by caption, the graphs of the current calculation by
    // caption, the others by calculation identifier and caption (character
    // codes); among equal keys the later entry comes first.
    void GetSortedList(QList<TStdGraphSettings*>& Into, bool AllCalc, bool WithTemplates,
                       bool TemplatesOnly, const QUuid& CurrentFile) const;
    // The rows of a grid of graphs: a hint row when nothing is listed, a
    // hint row before the templates when they are shown, then the sorted
    // graphs (all calculations with WantAllCalc). Templates show with tigYes
    // and tigTemplatesOnly (then alone), and with tigAuto while the list
    // holds nothing but templates.
    QList<TStdGraphGridRow> GetGridRows(const TAncestorCalcModule* Document,
                                        const QUuid& CurrentFile, bool WantAllCalc,
                                        TETemplatesInGrid WantTemplates, int32_t ImageWidth) const;
    // The rows of graphs already chosen and sorted: the hint row when there
    // are none, the template hint row when a template is among them, then one
    // row per graph.
    static QList<TStdGraphGridRow> GridRowsOf(const QList<TStdGraphSettings*>& Sorted,
                                              const TAncestorCalcModule* Document,
                                              const QUuid& CurrentFile, int32_t ImageWidth);
    // Nothing in the list has a file (also when it is empty).
    bool TemplatesOnly() const { return TemplateCount() == Count(); }
    // Some item equal to Settings (as Settings judges), itself included.
    bool IsAlreadyInList(const TStdGraphSettings* Settings) const;
    // No item but Settings itself (only templates with WantTemplatesOnly) is equal to it.
    bool IsUnique(const TStdGraphSettings* Settings, bool WantTemplatesOnly = false) const;
    // Removes Settings again when another entry is the same graph; false then.
    bool DelIfNotIsUnique(const TStdGraphSettings* Settings, bool WantTemplatesOnly = false);
    // Removes every template, keeping the order of the rest.
    void ClearTemplates();
    void Clear();
    // One of the list's graphs changed outside its setters: the list reports a change.
    void ItemChanged(const TStdGraphSettings* Settings);

    // Fired with the list on every change of it or of an item; Changed is
    // emitted with it.
    TEventList* ChangeEvent() const { return FChangeEvent.get(); }
    // Fired with the list when it is freed.
    TEventList* OnFree() const { return FOnFree.get(); }
    // The window an aggregating list belongs to; none for a file's list.
    QObject* Form() const { return FForm.data(); }
    void SetForm(QObject* Value) { FForm = Value; }
    const TGraphGridSettings& GraphGridSettings() const { return FGraphGridSettings; }
    // The calculation identifier of the file, else the window's name, else
    // the class name in brackets.
    QString GetName() const;

    // The calculation document whose graphs the list holds; its items are
    // the facts of those graphs while it is their calculation. Sub-lists
    // joined later take it too.
    const TAncestorCalcModule* SCM() const;
    void SetSCM(const TAncestorCalcModule* Value);

    // The file extension of the calculation class whose templates the list
    // holds (for example "FCV"); without one no template file is read or written.
    const QString& SCMFileExtension() const { return FSCMFileExtension; }
    void SetSCMFileExtension(const QString& Value) { FSCMFileExtension = Value; }
    // The template folder, ending with "/": the one set, else "StdGraphs" in
    // the user's private template folder; empty while that is unknown.
    QString GetTempPath() const;
    void SetTempPath(const QString& Value) { FTempPath = Value; }
    // The file a template is saved under: extension, "_", the first 12
    // characters of the caption as a file name, a counter 0, 1, ... when
    // the name is taken, ".fqsgx". Empty without extension or folder.
    QString GetFileName(const TStdGraphSettings& Settings) const;
    // Replaces the list's templates by those of the template folder; a
    // template equal to one already listed is dropped, a file that cannot be
    // read is skipped.
    void LoadTemplatesFromFiles();
    // Replaces the template files of the class by the list's templates:
    // each is written first (the names as in an empty folder), then the
    // files that hold no template any more are removed. False when one could
    // not be written, and the old files all stay then.
    bool SaveTemplatesToFiles() const;

    // The file's graphs: read after the file was loaded, written before it
    // is saved; its graphs follow a new GUID of the file.
    void AfterLoad(QObject* Sender) override;
    void BeforeSave(QObject* Sender) override;
    void GUIDChange(QObject* Sender) override;
    // The list and every item belong to Value.
    void SetFQFile(TFQFile* Value) override;
    // Without a tag the file's "Graphics" tag. Reading replaces the list's
    // graphs and stops silently at the first graph that cannot be read;
    // writing leaves out the graphs that are not persistent.
    void LoadFromTag(TFQFile* File, TQorBinaryTag* Tag);
    void SaveToTag(TFQFile* File, TQorBinaryTag* Tag) const;

signals:
    void Changed();

private:
    // The template name rule; Taken says which names are in use.
    QString TemplateFileName(const TStdGraphSettings& Settings,
                             const std::function<bool(const QString&)>& Taken) const;
    void FireChange(QObject* Sender);
    void SettingChanged(QObject* Sender);
    void ItemFree(QObject* Sender);
    void SubListFree(QObject* Sender);
    // Appends and follows Settings; Release lets them go again.
    void Join(TStdGraphSettings* Settings);
    void Release(TStdGraphSettings* Settings);

    std::vector<TStdGraphSettings*> FItems;
    QList<TStdGraphSettingsList*> FSubLists;
    // Above 0 while one change is made of many: no single report.
    int32_t FQuiet = 0;
    std::unique_ptr<TEventList> FChangeEvent;
    std::unique_ptr<TEventList> FOnFree;
    TGraphGridSettings FGraphGridSettings;
    QPointer<QObject> FForm;
    // Forgotten when the document goes.
    QPointer<const QObject> FSCM;
    QString FSCMFileExtension;
    QString FTempPath;
};

// A window's place and the screen configuration it was taken on: the
// desktop and work area, the number of monitors and each monitor's work
// area, and a fingerprint of that text.
class TFormPos {
public:
    // The configuration of the screens of the running application.
    TFormPos();

    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    const QString& ScreenStr() const { return FScreenStr; }
    void SetScreenStr(const QString& Value) { FScreenStr = Value; }
    // The ELF hash of ScreenStr as 8 upper-case hexadecimal digits.
    QString ScreenHash() const;

private:
    QString FScreenStr;
};

namespace UStdGraphSettings {

// The one connector, made on the earliest call and attached to the global
// list of open calculation files; freed when the library unloads.
TFQFileConnector<TStdGraphSettingsList>* SGSFileConnector();

} // namespace UStdGraphSettings
