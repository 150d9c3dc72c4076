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

// The free event of one object; a copy of its owner starts with an empty one.
class TOwnEventList {
public:
    TOwnEventList();
    TOwnEventList(const TOwnEventList&);
    TOwnEventList& operator=(const TOwnEventList&) { return *this; }
    ~TOwnEventList();
    TEventList* List() const { return FList.get(); }

private:
    std::unique_ptr<TEventList> FList;
};

// One dependency graph: a result over one parameter; a template when it
// belongs to no calculation file. Printable: a graph of a file prints with
// its calculation while it is marked and valid (or not checked).
class TStdGraphSettings : public IFQPrintable {
public:
    TStdGraphSettings() = default;
    TStdGraphSettings(const TStdGraphSettings&) = default;
    TStdGraphSettings& operator=(const TStdGraphSettings&) = default;
    // Fires the free event.
    ~TStdGraphSettings() override;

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
    // Printed with the document.
    bool WantPrint = true;

    // Printing asks for valid parameters.
    bool WantCheckValid = true;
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
    // New axes; the part of the caption that was the native caption before
    // (found ignoring case) becomes the native caption after.
    void SetXParameterName(const QString& Value, const TAncestorCalcModule* Document);
    void SetYParameterName(const QString& Value, const TAncestorCalcModule* Document);
    void SetZParameterName(const QString& Value, const TAncestorCalcModule* Document);
    void SetUseZAxis(bool Value, const TAncestorCalcModule* Document);

    // A graph made for the current calculation from a template, not yet kept.
    bool IsNew = false;
    bool IsOpen() const { return FIsOpen; }
    // The graph window opened or closed. Closing a new graph releases the
    // settings (the list frees them) unless both the x and the y name are
    // set, the settings are persistent and KeepNew (the question whether to
    // keep the graph with the calculation) answers true; the graph is then
    // no longer new. False when the settings were released.
    bool SetIsOpen(bool Value, const std::function<bool()>& KeepNew);

    // The list that holds the settings; none before they are added.
    TStdGraphSettingsList* List() const { return FList; }
    // A new caption; an empty one keeps the old. In the list of a
    // calculation file it is made unique there: "C", "C (1)", "C (2)", ...
    void SetCaption(const QString& Value);

    // The identifier of the calculation of the graph's file; empty for a
    // template or a file that is not open.
    QString CalcIdent() const;
    // The graph's calculation file; none for a template or a file that is not open.
    TFQFile* File() const;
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

    // The calculation document of the list holding the graph; none without.
    const TAncestorCalcModule* SCM() const;

    // Print labels: extra texts drawn on the printed graph.
    void AddFQPrintLabel(const QString& Text, const TPoint& Pos, int32_t Angle, const QFont& Font);
    // Draws the graph into the print rectangle.
    std::function<void(TStdGraphSettings* Sender, const TFQPrintableMeta& Meta)> OnPrintRect;
    // Opens the graph's window for printing while it has none.
    std::function<void(TStdGraphSettings* Sender)> OnCreateGraphForm;
    // The open window brings its drawing up to date.
    std::function<void(TStdGraphSettings* Sender)> OnRefreshForPrint;

    // ---- IFQPrintable ----
    TEventList* Get_OnFree() override { return FOnFree.List(); }
    bool Get_CanPrint() override { return CanPrint(SCM()); }
    bool Get_WantPrintDefault() override { return false; }
    bool Get_IsChecked() override { return WantPrint; }
    void Set_IsChecked(bool Value) override;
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
    TOwnEventList FOnFree;
    std::vector<TFQPrintLabel> FPrintLabels;

    // Document when its items are the graph's facts: it is the calculation
    // of the graph's open file, or the graph has none; else none.
    const TAncestorCalcModule* LiveDocument(const TAncestorCalcModule* Document) const;
    bool CheckXZ(const TAncestorCalcModule* Document, const QString& Name,
                 int32_t MaxSwitchValues) const;
    // Runs Change; the native caption in the caption follows it.
    void ChangeAxes(const std::function<void()>& Change, const TAncestorCalcModule* Document);

    friend class TStdGraphSettingsList;
    TStdGraphSettingsList* FList = nullptr;
    bool FIsOpen = false;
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

// The graph settings of one calculation file, or the graph templates of a
// module window; follows its file.
class TStdGraphSettingsList : public TFQFileConnectorObj {
    Q_OBJECT

public:
    TStdGraphSettingsList() = default;

    // Takes the settings; the added ones.
    TStdGraphSettings* Add(std::unique_ptr<TStdGraphSettings> Settings);
    void Remove(const TStdGraphSettings* Settings);
    int32_t Count() const { return int32_t(FItems.size()); }
    TStdGraphSettings* Item(int32_t Index) const { return FItems.at(size_t(Index)).get(); }
    int32_t IndexOf(const TStdGraphSettings* Settings) const;
    int32_t TemplateCount() const;
    // None when no graph has that GUID.
    TStdGraphSettings* ByGUID(const QUuid& GUID) const;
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
    // Removes Settings again when another entry is the same graph; false then.
    bool DelIfNotIsUnique(const TStdGraphSettings* Settings);
    // Removes every template, keeping the order of the rest.
    void ClearTemplates();
    void Clear();
    // One of the list's graphs changed: the list reports a change.
    void ItemChanged(const TStdGraphSettings* Settings);

    // The calculation document whose graphs the list holds; its items are
    // the facts of those graphs while it is their calculation.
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

    std::vector<std::unique_ptr<TStdGraphSettings>> FItems;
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
