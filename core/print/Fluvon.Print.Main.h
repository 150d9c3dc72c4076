// The page composer: walks the components of a module window in order,
// composes all pages in a measuring and a real pass (page selection,
// breaks, vertical spacing, the fixed header line, text measuring and line
// breaking, text blocks, notes and comments, the window's controls and
// tables) and draws the pages on a printer or any other canvas.
// Composition needs no printer.
#pragma once

#include "base/forms/GraphicProc.h"
#include "base/rtl/Types.h"
#include "core/print/Fluvon.Print.Decl.h"
#include "core/print/NormPrintOptions.h"

#include <QFont>
#include <QPageLayout>
#include <QHash>
#include <QSet>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QImage;
class QObject;
class QPagedPaintDevice;
class QPainter;
class QWidget;
class TBmpImageElement;
class TCalcControlGrid;
class TCalcMessageContainer;
class TCalcMessager;
class TCalcModule;
class TCalcNumContainer;
class TCalcRadioButton;
class TClientDataSet;
class TCustomAutoAlignGroupBox;
class TImageList;
class TDisplayNumFormat;
class TValList;
class tDescriptionListView;
struct TColWidthData;
class QPrinter;
class TAddDatasPanel;
class TELItem;
class TExportParamList;
class TExtraInfoList;
class IFQPrintable;
class TFormFluvonMain;
class TLabelElement;
class TLineDesign;
class QTextDocument;
class TPageElements;
class TPrintTable;
class TPrintTableRow;
class TPrintTableItem;
class TSuperCalcModule;
class TTextBlock;

// Walks a list of components and hands each to overridable steps.
class TCalcOutput {
public:
    TCalcOutput();
    virtual ~TCalcOutput();
    TCalcOutput(const TCalcOutput&) = delete;
    TCalcOutput& operator=(const TCalcOutput&) = delete;

    // Each step tells whether the walk goes on. The base raises EAbstractError.
    virtual bool DoBeforeComponent(QObject* Component, QObject* Next);
    virtual void DoAfterComponent(QObject* Component);
    virtual void DoAfterIterate() {}
    // Appends; a parameter list is also recorded once among ExportParamLists.
    virtual void AddCalcElement(QObject* Component);
    virtual void Clear();
    virtual bool Run();
    // A group box hands on its controls in layout order.
    virtual bool Iterate(QObject* Component, QObject* Next);
    // False when a step stopped the walk. A component freed meanwhile
    // raises EFQInternal "#CO001".
    virtual bool IterateAll();
    virtual void InitPrint() {}

    const std::vector<QPointer<QObject>>& ElementList() const { return FElementList; }
    const std::vector<TExportParamList*>& ExportParamLists() const { return FExportParamLists; }
    // The section being printed, repeated after a page break.
    QString LastSectionHeader;
    int32_t PixelsPerInch = 96;
    // The control being printed is alone in its row, resp. ends it.
    bool IsLonely = false;
    bool IsVerticalAligned = false;
    // A row was left open and a line feed is still due.
    bool WantNewLine = false;

private:
    std::vector<QPointer<QObject>> FElementList;
    std::vector<TExportParamList*> FExportParamLists;
};

// One room-check entry: a line kind and its count ("Units": micrometres),
// or for "ExtraInfo" the kind and print position of the pending block.
struct TLineKind {
    QString Kind;
    int32_t Count = 1;
    TEExtraInfoKind InfoKind = eikNote;
    TEPrintPos InfoPos = ppEnd;
};

// One group of the messages to print: the type text it is named by, its
// message class (none for a kind outside the five printed classes) and the
// indexes of its messages in their container.
struct TPrintMessageGroup {
    QString Name;
    TCalcMessageClass Class = nullptr;
    std::vector<int32_t> Messages;
};
using TPrintMessageGroups = std::vector<TPrintMessageGroup>;

// The page composer. Lengths are micrometres from the paper's top-left corner.
class TCalcPrint : public TCalcOutput {
public:
    TCalcPrint();
    ~TCalcPrint() override;

    // Prints a control of the window as its kind asks, a table for grids,
    // lists and in-memory tables; false only when the composition was cancelled.
    bool DoBeforeComponent(QObject* Component, QObject* Next) override;
    void DoAfterComponent(QObject* Component) override;
    void DoAfterIterate() override;
    bool Run() override;
    // Both passes; false when a step cancelled the composition.
    virtual bool MakePageList();
    virtual int32_t PrintFixedHeader();
    virtual int32_t PrintFixedFooter() { return 0; }
    // Draws the pages on the current printer (MiscFunc::Printer) under the
    // job title; false when nothing or not everything was printed. Without
    // the printer nothing is drawn.
    bool PrintPageList(const QString& Title, bool AUsePrinter);
    // Draws the pages on a paged device (a printer, a PDF writer, the
    // preview's printer), which takes the paper of the options; false when
    // it cannot paint or a page failed, with the reason in Error when the
    // device failed. Shows nothing.
    bool PaintPageList(QPagedPaintDevice& Device, const QString& Title, QString* Error = nullptr);
    // Draws page PageIndex (from 0) on a canvas whose paper is (0, 0,
    // PageWidth, PageHeight); the page's paint result.
    bool PaintPage(int32_t PageIndex, QPainter& Canvas, int32_t PageWidth, int32_t PageHeight);
    TPageElements* GetCurrentPage() const;

    // ---- Pages and lines ----
    void NextPage();
    // A page break when the lines listed do not fit.
    void NextPage(const std::vector<TLineKind>& Lines);
    // A line height of -1 is CurrentLineHeight.
    void NewLine(int32_t LineHeight, bool IsHeadline, bool SpaceBefore = false, bool ResetX = true);
    void PrintHeadline(int32_t Level, const QString& Caption);
    // False in the measuring pass; else by the options' page selection.
    bool WantPrintCurrentPage() const;
    // Whether page Page is among the option's user pages.
    static bool IsUserPage(const QString& UserPages, int32_t Page);
    bool IsControlExcluded(const QObject* Control) const;
    // The extra texts of a printable are not printed.
    void AddLabels(IFQPrintable*) {}

    // ---- Measuring ----
    // A length measured on the canvas (in its current font) in micrometres.
    int32_t TransformToNorm(const QPainter& Canvas, int32_t PixelLength) const;
    int32_t CalcTextHeight(const QFont& AFont);
    int32_t FontHeight(const QFont& AFont) { return CalcTextHeight(AFont); }
    // PerWord: the widest piece between blanks and after hyphens.
    int32_t CalcTextWidth(const QString& Text, const QFont& AFont, bool PerWord = false);
    // Lines of the text broken for Width (0: the printable width), plus one.
    int32_t GetTextLineCount(const QString& Text, int32_t Width);
    int32_t GetTextHeight(const QString& Text, int32_t Width);
    // Breaks the lines in place; blank lines at the top are removed.
    void PrepareStringList(QStringList& Lines, int32_t Width);
    void MultiLineTextToStrList(const QString& Text, const QString& Prefix, QStringList& List);
    int32_t CalcMultiLineText(const QString& Text, const QString& Prefix);
    // The height estimate of a block for page breaks: its first two lines.
    int32_t GetTextBlockHeight(const TTextBlock* Block);

    // ---- Headers and footers ----
    // Replaces the placeholders of a header or footer text in place,
    // regardless of letter case and keeping the formatting around them:
    // page number and count, print time and date, file names, identifier,
    // calculation name, then "&[AD_", "&[P_", "&[PL_" and "&[PS_" with a
    // name up to "]". Inserted text is never scanned again; a prefix without
    // "]" behind it stays as it is.
    void ReplacePlaceholders(QTextDocument& Document) const;

    // ---- Placing text ----
    // A label element on the current page when it is selected.
    TLabelElement* PrintText(const QString& Text, const TRect& R, TAlignment Alignment,
                             bool WordWrap);
    TLabelElement* PrintTextConditional(const QString& Text, const TRect& R, TAlignment Alignment,
                                        bool WordWrap) {
        return PrintText(Text, R, Alignment, WordWrap);
    }
    // A caption in the column R: one label when it fits the width, else one
    // label per line broken for the width, one font height apart, and the
    // current line as high as all of them, so that no caption is cut.
    void PrintCaption(const QString& Text, const TRect& R, TAlignment Alignment);
    int32_t SimplePrint(const QString& Text, bool WordWrap = false);
    int32_t SimplePrintConditional(const QString& Text, bool WordWrap = false) {
        return SimplePrint(Text, WordWrap);
    }
    void PrintMultiLineText(const QString& Text, const QString& Prefix);
    void PrintTextBlock(TTextBlock* Block, bool RepeatKindHeadline, bool WithHeadline);

    // ---- Notes and comments ----
    void AddExtraInfo(TEExtraInfoKind Kind, const QString& Caption, const QStringList& Lines,
                      bool ParamVisible, TNormPrintOptions::TPrintPoss Poss);
    void AddExtraInfo(TEExtraInfoKind Kind, const QString& Caption, const QString& Text,
                      bool ParamVisible, TNormPrintOptions::TPrintPoss Poss);
    void PrintExtraInfos(TEExtraInfoKind Kind, bool WithKindHeadline, bool WithBlockHeadlines,
                         TEPrintPos Pos);

    // ---- Pictures and shapes (placed only when the page is selected) ----
    // A bitmap resource of the core library ("RBCHECKED", "CBCHECKED", ...);
    // nothing for an unknown name.
    TBmpImageElement* PrintImageRessource(const QString& ResName, const TRect& R, TAlign Alignment);
    // A picture of the shared information-icon collection, drawn 55 x 65
    // pixels; its index is recorded in PrintedIconList even on pages not printed.
    TBmpImageElement* PrintImageCollectionItem(int32_t ImageIndex, const TRect& R,
                                               TAlign Alignment);
    // A picture of an image list, copied; nothing for an index out of range.
    void PrintImageListItem(const TImageList& List, int32_t Index, const TRect& R);
    // A picture file stretched into R.
    void PrintImage(const QString& FileName, const TRect& R);
    // A bitmap the caller keeps alive until the pages are gone.
    void PrintBmpImage(const QImage* Bitmap, const TRect& R);
    void PrintLine(TColor Color, int32_t Width, Qt::PenStyle Style, const TRect& R);
    void PrintRectangle(TColor PenColor, TColor FillColor, int32_t PenWidth, Qt::PenStyle Style,
                        const TRect& R, bool Transparent);
    void PrintEllipse(TColor PenColor, TColor FillColor, int32_t PenWidth, Qt::PenStyle Style,
                      const TRect& R);
    // A shape box (check and radio images) and an icon box at Left on the current line.
    TRect ShapeBox(int32_t Left) const;
    TRect IconBox(int32_t Left) const;

    // ---- Numbers ----
    // The width of the widest number of a format in the font (micrometres).
    int32_t NumberWidth(const TDisplayNumFormat& Format, bool Maximum, const QFont& AFont);
    // Places a number in R: right-aligned, or lined up on its decimal
    // separator (and its exponent) as the options' number alignment says.
    void PrintNumber(const QString& Text, const TRect& R, const TDisplayNumFormat& Format,
                     bool AllInOne);
    // The format that sizes the value column of a field alone in its row.
    static const TDisplayNumFormat& LonelyNumFormat();

    // ---- Controls ----
    // Whether a control of the window is printed.
    bool WantPrint(QObject* Control);
    // The additional data of the document, laid out in the panel's width.
    void PrintAddDatas(TAddDatasPanel* Panel);

    // ---- Tables ----
    // The table made for Source in this composer, or nullptr.
    TPrintTable* FindTable(const QObject* Source) const;
    int32_t GroupIdOfTable(const QObject* Component) const;
    TPrintTable* CreatePrintTable(TCalcControlGrid* Grid);
    TPrintTable* CreatePrintTable(tDescriptionListView* List);
    TPrintTable* CreatePrintTable(TValList* List);
    TPrintTable* CreatePrintTable(TClientDataSet* DataSet);
    // Lays the table out at the current position, breaking pages with its
    // caption and header rows repeated.
    void PrintTable(TPrintTable* Table);

    // ---- Graphs, messages, parameter lists and the legend ----
    // The window's checked graphs, two in a row or each in full width, then
    // the module's own graph; false when the user cancelled.
    bool PrintGraphic();
    // The messages of the container to print, grouped by kind: error,
    // alarm, warning, hint, correct, then other kinds as they come; each
    // text once in its group. Only messages of the printed document and
    // the modules it owns are taken.
    void BuildMessageList(TPrintMessageGroups& List, const TCalcMessageContainer* Container) const;
    static void FreeMessageList(TPrintMessageGroups& List) { List.clear(); }
    // The messages of every column of the parameter lists met.
    void ProcessExportListMessages();
    // The module is the printed document or one owned by it.
    bool IsOwnModule(const QObject* Module) const;

    // ---- Sizes ----
    int32_t IconHeight() const;
    int32_t IconWidth() const;
    int32_t IconSpc() const;
    int32_t ShapeHeight() const;
    int32_t ShapeSpc() const;
    int32_t PrinterCoord(int32_t Width, int32_t Value) const;
    int32_t GetPageElementWidth(int32_t LeftMargin, int32_t RightMargin) const;
    // Paper width and height for the orientation.
    int32_t GetW() const;
    int32_t GetH() const;

    TNormPrintOptions* Options() const { return FOptions.get(); }
    // Copies the options.
    void SetOptions(const TNormPrintOptions& Value);
    TSuperCalcModule* SuperCalcModule() const { return FSuperCalcModule; }
    void SetSuperCalcModule(TSuperCalcModule* Value) { FSuperCalcModule = Value; }
    // The document's owner as module window, or nullptr.
    TFormFluvonMain* ModuleForm() const;
    const std::vector<std::unique_ptr<TPageElements>>& PageList() const { return FPageList; }
    TExtraInfoList* ExtraInfos() const { return FExtraInfos.get(); }
    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& Value) { FFont = Value; }

    bool UsePrinter = false;
    bool Simulate = false;
    TDateTime PrintTime = 0;
    int32_t Page = 0;
    int32_t PageCount = 0;
    TRect Rect;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t CurrentLineHeight = 0;
    int32_t FooterHeight = 0;
    int32_t HeaderHeight = 0;
    int32_t FontLongCaptionHeight = 0;
    int32_t FontUnitHeight = 0;
    int32_t FontValueHeight = 0;
    int32_t HeadFont1Height = 0;
    int32_t HeadFont2Height = 0;
    int32_t HeadFont3Height = 0;
    int32_t HeadFont4Height = 0;
    // The image index of every icon placed during the run.
    std::vector<int32_t> PrintedIconList;
    std::vector<std::unique_ptr<TPrintTable>> PrintTables;
    TAddDatasPanel* AddDatasPanel = nullptr;

    // The registered class the print manager makes: a factory, by default
    // of TCalcPrint; an empty one restores the default.
    using TCalcOutputFactory = std::function<std::unique_ptr<TCalcPrint>()>;
    static void RegisterCalcOutputClass(TCalcOutputFactory Factory);
    static std::unique_ptr<TCalcPrint> CreateCalcOutput();

    // Whether the program still prints on that printer (tests answer in its
    // place).
    using TPrinterBusy = std::function<bool(const QString& PrinterName)>;
    static void SetPrinterBusyHook(TPrinterBusy Hook);
    static bool PrinterIsBusy(const QString& PrinterName);
    // The paper of the options: page size and orientation, no margins.
    QPageLayout PageLayout() const;

protected:
    virtual bool DoPrint(bool ASimulate);
    virtual void DoBeforePage();
    virtual void DoAfterPage() {}
    // The line height of the long-caption font.
    int32_t LineHeight() const;
    QPainter& HelpCanvas() const;

private:
    // The found table cleared, or a new one kept in PrintTables.
    TPrintTable* TableFor(const QObject* Source);
    void PrintTableRow(const TPrintTable& Table, const TPrintTableRow& Row,
                       const std::vector<TColWidthData>& Cols, int32_t Gap);
    // Where each cell of a row prints: its column's start, where its text
    // begins after the icons, and how far a left-aligned text may run (over
    // empty cells up to the next content). Prints: it has text or icons.
    struct TTableCellPlace {
        int32_t Start = 0;
        int32_t TextLeft = 0;
        int32_t RoomEnd = 0;
        bool Prints = false;
    };
    std::vector<TTableCellPlace> TableCellPlaces(const TPrintTable& Table,
                                                 const TPrintTableRow& Row,
                                                 const std::vector<TColWidthData>& Cols,
                                                 int32_t Gap);
    // The lines of a cell's text: one, or a left-aligned text too wide for
    // its room broken for it.
    QStringList TableCellLines(const TPrintTableItem& Item, const TTableCellPlace& Place);
    // The height of the row's tallest cell, its lines counted.
    int32_t TableRowHeight(const TPrintTable& Table, const TPrintTableRow& Row,
                           const std::vector<TColWidthData>& Cols, int32_t Gap);
    void PrintTableCaption(const TPrintTable& Table, bool Opening);
    // The graphs, then the messages of the window's message list; false
    // when the user cancelled.
    bool PrintMessageList(TCalcMessager* Messager);
    void PrintMessages(TCalcMessageContainer* Container);
    // The module's own graph.
    void PrintModuleGraphic();
    // The parameter list as tables of at most five value columns.
    void PrintExportParamList(TExportParamList* List);
    // The information and message icons of one value of a row at X; their width.
    int32_t PrintValueIcons(const TELItem& Row, int32_t Value);
    // The legend of the icons placed during the run.
    void PrintLegend();
    // The printing test without the option PrintCalculation; InGroupTest:
    // asked for the content of a group box.
    bool BasicWantPrint(QObject* Control, bool InGroupTest);
    bool BaseWantPrint(const QWidget* Control) const;
    bool NumContainerWantPrint(TCalcNumContainer* Field);
    bool NumContainerIsEmpty(TCalcNumContainer* Field) const;
    bool RowHasContent(TCalcNumContainer* Field);
    bool RadioStateMatters(TCalcRadioButton* Button);
    // End of a printed control: a line feed when it ends its row.
    void EndOfControl();
    // The control's parent width for PrinterCoord.
    int32_t ParentWidth(const QWidget* Control) const;
    int32_t ControlLeft(const QWidget* Control);
    void PrintGroupBoxHead(TCustomAutoAlignGroupBox* Box);
    void PrintRadioButton(TCalcRadioButton* Button);
    void PrintCheckBox(QWidget* Box, bool Checked, const QString& Caption);
    void PrintNumContainer(TCalcNumContainer* Field);
    void PrintLabel(QWidget* Label);
    void PrintEdit(QWidget* Edit, const QString& Text, bool IsDate);
    void PrintPanelLabels(QWidget* Panel);
    // Notes and comments of the control's item, and those due at its row end.
    void AfterPrintedControl(QObject* Control);
    // The panel of additional data whose controls are printed now.
    TAddDatasPanel* FPrintingAddDatas = nullptr;
    // Breaks the lines for Width; with Allowance two blanks are added to
    // every measured piece. The measure is the block font's.
    void BreakLines(QStringList& Lines, int32_t Width, const QFont& AFont, bool Allowance);
    int32_t MeasureWidth(const QString& Text, const QFont& AFont);
    void PlaceFrame(const TTextBlock& Block, int32_t LineCount);
    void RoomCheckForBlock(TTextBlock* Block, bool RepeatKindHeadline);
    // Notes, then comments, for the page foot into its reserved area.
    void PrintPageFoot();
    // The header and footer of the page: the design of the page kind, the
    // heights, the contents and the separator lines.
    void PrintHeaderAndFooter();
    // The tallest part of the design, picture and text; 0 without a design.
    int32_t LineDesignHeight(const TLineDesign* Design, bool IsHeader);
    // The height of a part's text after the placeholders were replaced.
    int32_t SectionTextHeight(const QByteArray& Rtf);
    void PrintLineDesign(const TLineDesign& Design, const TRect& Area, bool IsHeader);
    // The text of a part with its placeholders replaced, in the helper's
    // rich-text surface.
    QTextDocument& LoadSectionText(const QByteArray& Rtf);
    // The value of a placeholder's name behind its prefix.
    QString ParameterValue(const QString& Prefix, const QString& Name) const;

    std::unique_ptr<TNormPrintOptions> FOptions;
    std::unique_ptr<TExtraInfoList> FExtraInfos;
    QFont FFont;
    std::vector<std::unique_ptr<TPageElements>> FPageList;
    TSuperCalcModule* FSuperCalcModule = nullptr;
    bool FOwnsHelper = false;
    // Notes and comments are printed into the reserved page foot.
    bool FInPageFoot = false;
    QHash<QString, int32_t> FHeights;
    // Header and footer designs of this run that could not be read.
    QSet<QString> FUnreadableDesigns;
};
