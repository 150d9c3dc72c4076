// The auto-aligning group box of the module pages. It keeps its child
// controls in reading order as layout nodes that remember the spacing the
// page was designed with and re-flows them when a control appears or
// disappears, changes its size or the detail level changes; it paints its own
// head band with the caption, a symbol and the detail and print buttons, owns
// the detail level of the controls inside and hides itself when nothing inside
// is left to show.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/UsefulClasses.h"
#include "base/forms/GraphicProc.h"
#include "core/controls/ItemControls.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

Q_MOC_INCLUDE("core/controls/ExtCalcControlsField.h")

class QLabel;
class QMetaObject;
class QPainter;
class TCalcItem;
class TCalcNumContAllign;
class TCalcNumContParam;
class TCustomAutoAlignGroupBox;
class TYRKCustomTreeView;
class QTreeWidgetItem;

// A navigation bar that lists the head lines of the boxes registered with it
// (the bar of a module window); the box tells it of changes and of the focus.
class IAAGBNavBar {
public:
    virtual ~IAAGBNavBar() = default;
    virtual void RefreshGroupBox(TCustomAutoAlignGroupBox* Box) = 0;
    virtual void GroupBoxActivated(TCustomAutoAlignGroupBox* Box) = 0;
};

// When deferred alignments run: always, only after a change of the detail
// level inside the lock, or never.
enum TEAutoAlign : uint8_t { aaAlways, aaDetailLevelChange, aaNever };
using TAutoAligns = TEnumSet<TEAutoAlign>;
// The width a box takes: the least its content needs, the designed one, or
// its parent box's inner width.
enum TEFixedWidth : uint8_t { fwNo, fwDesigned, fwParent };
enum TResizeLabel : uint8_t { rlAll, rlUserSize, rlNone };
enum TEShowFrame : uint8_t { sfHeadLine, sfLeft, sfRight, sfTop, sfBottom };
using TShowFrame = TEnumSet<TEShowFrame>;
// vmInvisibleReason keeps a box shown while its controls are hidden only by
// the detail level; vmControlVisible hides it then too.
enum TEAAGBVisibleMode : uint8_t { vmEver, vmInvisibleReason, vmControlVisible };
// How the structure views show a hidden box.
enum TInvisibleStyle : uint8_t { ivsVisible, ivsGrayed, ivsInvisible };
// The edges of its parent a control keeps its distance to; a control anchored
// to the right follows the width of its box. Read from any control's
// "Anchors" property.
enum TAnchorKind : uint8_t { akLeft, akTop, akRight, akBottom };
using TAnchors = TEnumSet<TAnchorKind>;

using TBeforeAlignEvent = std::function<void(QObject* Sender, bool& CanAlign)>;
using TDetailLevelChangeEvent = std::function<void(QObject* Sender, TEDetailLevel OldDetailLevel,
                                                   TEDetailLevel NewDetailLevel)>;

// Extra spaces around nested boxes and radio groups, in design pixels.
class TAlignSpaces : public QObject {
    Q_OBJECT
    Q_PROPERTY(int AfterCalcGroupBox READ AfterCalcGroupBox WRITE SetAfterCalcGroupBox)
    Q_PROPERTY(int AfterCalcRadioGroup READ AfterCalcRadioGroup WRITE SetAfterCalcRadioGroup)
    Q_PROPERTY(
        int BeforeAutoAlignGroupBox READ BeforeAutoAlignGroupBox WRITE SetBeforeAutoAlignGroupBox)

public:
    Q_INVOKABLE explicit TAlignSpaces(QObject* AOwner = nullptr);

    // Below a nested multi-switch box that shows radio buttons.
    int32_t AfterCalcGroupBox() const { return FAfterCalcGroupBox; }
    void SetAfterCalcGroupBox(int32_t Value) { FAfterCalcGroupBox = Value; }
    // Below a calculation radio group.
    int32_t AfterCalcRadioGroup() const { return FAfterCalcRadioGroup; }
    void SetAfterCalcRadioGroup(int32_t Value) { FAfterCalcRadioGroup = Value; }
    // Above a nested auto-aligning box.
    int32_t BeforeAutoAlignGroupBox() const { return FBeforeAutoAlignGroupBox; }
    void SetBeforeAutoAlignGroupBox(int32_t Value) { FBeforeAutoAlignGroupBox = Value; }

    // From another TAlignSpaces the three values; anything else is ignored.
    void Assign(const QObject* Source);
    void AssignSpaces(const TAlignSpaces& Source);

private:
    int32_t FAfterCalcGroupBox = 0;
    int32_t FAfterCalcRadioGroup = 5;
    int32_t FBeforeAutoAlignGroupBox = 5;
};

// The alignment settings of a box. The control and label widths follow the
// box's numeric-field containers while it has one.
class TAlignProps : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool AutoResizeControls READ AutoResizeControls WRITE SetAutoResizeControls)
    Q_PROPERTY(int ControlWidth READ GetControlWidth WRITE SetControlWidth)
    Q_PROPERTY(bool FixedHeight READ FixedHeight WRITE SetFixedHeight)
    Q_PROPERTY(TEFixedWidth FixedWidth READ FixedWidth WRITE SetFixedWidth)
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
    Q_PROPERTY(int LongLabelWidth READ GetLongLabelWidth WRITE SetLongLabelWidth)
    Q_PROPERTY(bool ResizeCalcControls READ ResizeCalcControls WRITE SetResizeCalcControls)
    Q_PROPERTY(bool ResizeHorzControls READ ResizeHorzControls WRITE SetResizeHorzControls)
    Q_PROPERTY(TResizeLabel ResizeLabel READ ResizeLabel WRITE SetResizeLabel)
    Q_PROPERTY(int ShortLabelWidth READ ShortLabelWidth WRITE SetShortLabelWidth)
    Q_PROPERTY(int SpaceHorz READ SpaceHorz WRITE SetSpaceHorz)
    Q_PROPERTY(TAlignSpaces* Spaces READ Spaces WRITE SetSpaces)
    Q_PROPERTY(int SpaceVert READ SpaceVert WRITE SetSpaceVert)
    Q_CLASSINFO("stored:ControlWidth", "IsContainerFree")
    Q_CLASSINFO("stored:LongLabelWidth", "IsContainerFree")

public:
    explicit TAlignProps(TCustomAutoAlignGroupBox* AAGroupBox = nullptr);

    TCustomAutoAlignGroupBox* AAGroupBox() const { return FAAGroupBox; }
    bool AutoResizeControls() const { return FAutoResizeControls; }
    void SetAutoResizeControls(bool Value) { FAutoResizeControls = Value; }
    TCalcNumContParam* CalcNumContParam() const { return FCalcNumContParam; }
    void SetCalcNumContParam(TCalcNumContParam* Value) { FCalcNumContParam = Value; }
    TCalcNumContAllign* CalcNumContAllign() const { return FCalcNumContAllign; }
    void SetCalcNumContAllign(TCalcNumContAllign* Value) { FCalcNumContAllign = Value; }
    // The alignment container's label column, else the least numeric-edit
    // width of the parameter set in the box font, else the stored value.
    int32_t GetControlWidth() const;
    int32_t StoredControlWidth() const { return FControlWidth; }
    void SetControlWidth(int32_t Value) { FControlWidth = Value; }
    bool FixedHeight() const { return FFixedHeight; }
    void SetFixedHeight(bool Value) { FFixedHeight = Value; }
    TEFixedWidth FixedWidth() const { return FFixedWidth; }
    void SetFixedWidth(TEFixedWidth Value) { FFixedWidth = Value; }
    bool Locked() const { return FLocked; }
    void SetLocked(bool Value) { FLocked = Value; }
    // The alignment container's long label width, else the label columns of
    // the parameter set less SpaceHorz, else the stored value.
    int32_t GetLongLabelWidth() const;
    int32_t StoredLongLabelWidth() const { return FLongLabelWidth; }
    void SetLongLabelWidth(int32_t Value) { FLongLabelWidth = Value; }
    bool ResizeCalcControls() const { return FResizeCalcControls; }
    void SetResizeCalcControls(bool Value) { FResizeCalcControls = Value; }
    bool ResizeHorzControls() const { return FResizeHorzControls; }
    void SetResizeHorzControls(bool Value) { FResizeHorzControls = Value; }
    TResizeLabel ResizeLabel() const { return FResizeLabel; }
    void SetResizeLabel(TResizeLabel Value) { FResizeLabel = Value; }
    int32_t ShortLabelWidth() const { return FShortLabelWidth; }
    void SetShortLabelWidth(int32_t Value) { FShortLabelWidth = Value; }
    int32_t SpaceHorz() const { return FSpaceHorz; }
    void SetSpaceHorz(int32_t Value) { FSpaceHorz = Value; }
    TAlignSpaces* Spaces() const { return FSpaces; }
    // Copies the values.
    void SetSpaces(TAlignSpaces* Value);
    int32_t SpaceVert() const { return FSpaceVert; }
    void SetSpaceVert(int32_t Value) { FSpaceVert = Value; }
    int32_t GetMinWidth() const { return GetControlWidth() + GetLongLabelWidth(); }

    // The two widths are stored only while no container decides them.
    Q_INVOKABLE bool IsContainerFree() const;
    // From other alignment properties every value but the container mirrors
    // (they follow the owning box), the two widths through their getters;
    // anything else is ignored.
    void Assign(const QObject* Source);

private:
    TCustomAutoAlignGroupBox* FAAGroupBox;
    bool FAutoResizeControls = true;
    QPointer<TCalcNumContParam> FCalcNumContParam;
    QPointer<TCalcNumContAllign> FCalcNumContAllign;
    int32_t FControlWidth = 226;
    bool FFixedHeight = false;
    TEFixedWidth FFixedWidth = fwParent;
    bool FLocked = false;
    int32_t FLongLabelWidth = 211;
    bool FResizeCalcControls = true;
    bool FResizeHorzControls = false;
    TResizeLabel FResizeLabel = rlUserSize;
    int32_t FShortLabelWidth = 60;
    int32_t FSpaceHorz = 5;
    TAlignSpaces* FSpaces;
    int32_t FSpaceVert = 1;
};

class TControlList;

// One child control of a box in layout order, with the spaces around it.
class TControlNode {
public:
    // Captures the control's left, its distance to the right edge of its
    // parent and its width.
    explicit TControlNode(QWidget* AControl, const QString& AName = QString());

    // The control's name when the node was made.
    QString Name;
    QPointer<QWidget> Control;
    int32_t OrigLeft = 0;
    int32_t OrigRight = 0;
    int32_t OrigWidth = 0;
    TControlList* ParentList = nullptr;
    // The node starts a line.
    bool Vertical = false;
    int32_t SpaceLeft = 0;
    int32_t SpaceRight = 0;
    int32_t SpaceTop = 0;
    int32_t SpaceBottom = 0;

    TControlNode* Next() const;
    TControlNode* Prev() const;
    // The next node starts a line, or there is none.
    bool GetLastInLine() const;
    // Alone in its line (a radio button before it does not count).
    bool GetLonely() const;

private:
    friend class TControlList;
    int32_t FIndex = -1;
};

// The nodes of a box; it owns them.
class TControlList {
public:
    TControlList() = default;
    TControlList(const TControlList&) = delete;
    TControlList& operator=(const TControlList&) = delete;

    int32_t Count() const { return static_cast<int32_t>(FNodes.size()); }
    // nullptr outside the range.
    TControlNode* GetControlNode(int32_t Index) const;
    // Empty outside the range; a name outside the range is ignored.
    QString GetControlName(int32_t Index) const;
    void SetControlName(int32_t Index, const QString& Value);
    // Appends a node for the control.
    TControlNode* AddControl(QWidget* Control, const QString& Name, int32_t SpaceLeft,
                             int32_t SpaceRight, int32_t SpaceTop, int32_t SpaceBottom);
    // Index is clamped into 0..Count.
    void Insert(int32_t Index, std::unique_ptr<TControlNode> Node);
    // Takes the node out of the list; nullptr outside the range.
    std::unique_ptr<TControlNode> Extract(int32_t Index);
    void Move(int32_t FromIndex, int32_t ToIndex);
    // -1 when absent.
    int32_t IndexOfControl(const QObject* Control) const;
    int32_t IndexOfNode(const TControlNode* Node) const;
    void Clear();

private:
    void Reindex(std::size_t From);

    std::vector<std::unique_ptr<TControlNode>> FNodes;
};

// The five head elements of a box, in the order the head layout treats them.
class TAAGHeadProps : public THeadProps {
    Q_OBJECT
    Q_PROPERTY(TButtonProps* SelectButton READ SelectButton)
    Q_PROPERTY(TDetailButtonProps* DetailButton READ DetailButton)
    Q_PROPERTY(TButtonProps* WantPrintButton READ WantPrintButton)
    Q_PROPERTY(TIconProps* Symbol READ Symbol)
    Q_PROPERTY(TLabelProps* HeadLine READ HeadLine)

public:
    enum TElement : uint8_t {
        heSelectButton,
        heDetailButton,
        heWantPrintButton,
        heSymbol,
        heHeadLine
    };
    using TPositions = std::array<int32_t, 5>;

    explicit TAAGHeadProps(QObject* AOwner = nullptr);
    ~TAAGHeadProps() override;

    TButtonProps* SelectButton() const { return FSelectButton.get(); }
    TDetailButtonProps* DetailButton() const { return FDetailButton.get(); }
    TButtonProps* WantPrintButton() const { return FWantPrintButton.get(); }
    TIconProps* Symbol() const { return FSymbol.get(); }
    TLabelProps* HeadLine() const { return FHeadLine.get(); }
    TElementAlignProps* Element(TElement Which) const;

    // The x position of every element for the element widths and the total
    // width (0 for an element that is not shown). Left elements line up from
    // the left edge, right ones at the right edge (a later one right of an
    // earlier one), centred ones form a centred group. An alignment outside
    // the three raises EFQInternal "#AG002".
    TPositions CalcPositions(const TPositions& Widths, int32_t Total) const;

    // Called with the element on every change of one of its properties.
    TNotifyEvent OnPropChange;

private:
    std::unique_ptr<TButtonProps> FSelectButton;
    std::unique_ptr<TDetailButtonProps> FDetailButton;
    std::unique_ptr<TButtonProps> FWantPrintButton;
    std::unique_ptr<TIconProps> FSymbol;
    std::unique_ptr<TLabelProps> FHeadLine;
};

// A small head button that shows a picture of the tool-bar image collection.
class TAAGBImageButton : public QToolButton {
    Q_OBJECT

public:
    explicit TAAGBImageButton(QWidget* AOwner = nullptr);

    // -1: no picture.
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t Value);

private:
    int32_t FImageIndex = -1;
};

// One text drawing of the head line: where and in which colour.
struct THeadTextDraw {
    QPoint At;
    TColor Color = 0;
    friend bool operator==(const THeadTextDraw&, const THeadTextDraw&) = default;
};

// The entries of a structure list: a box under its name.
using TStructureList = QList<QPair<QString, TCustomAutoAlignGroupBox*>>;

class TCustomAutoAlignGroupBox : public QWidget, public IAutoAlignGroupBox {
    Q_OBJECT
    Q_PROPERTY(TAlignProps* AlignProps READ AlignProps WRITE SetAlignProps)
    Q_PROPERTY(TEAutoAlign AutoAlign READ AutoAlign WRITE SetAutoAlign)
    Q_PROPERTY(TCalcNumContParam* CalcNumContParam READ CalcNumContParam WRITE SetCalcNumContParam)
    Q_PROPERTY(
        TCalcNumContAllign* CalcNumContAllign READ CalcNumContAllign WRITE SetCalcNumContAllign)
    Q_PROPERTY(TEDetailLevel DetailLevel READ GetDetailLevel WRITE SetDetailLevel)
    Q_PROPERTY(bool FixedHighDetail READ FixedHighDetail WRITE SetFixedHighDetail)
    Q_PROPERTY(TFrameProp* Frame READ Frame WRITE SetFrame)
    Q_PROPERTY(QFont HeadLineFont READ HeadLineFont WRITE SetHeadLineFont)
    Q_PROPERTY(QFont HotHeadLineFont READ HotHeadLineFont WRITE SetHotHeadLineFont)
    Q_PROPERTY(TAAGHeadProps* HeadProps READ HeadProps)
    Q_PROPERTY(QImage Icon READ Icon WRITE SetIcon)
    Q_PROPERTY(bool Invisible READ Invisible WRITE SetInvisible)
    Q_PROPERTY(TShowFrame ShowFrame READ ShowFrame WRITE SetShowFrame)
    Q_PROPERTY(bool ShowInTreeView READ ShowInTreeView WRITE SetShowInTreeView)
    Q_PROPERTY(bool SpaceHidedHorz READ SpaceHidedHorz WRITE SetSpaceHidedHorz)
    Q_PROPERTY(bool SpaceHidedVert READ SpaceHidedVert WRITE SetSpaceHidedVert)
    Q_PROPERTY(TEAAGBVisibleMode VisibleMode READ VisibleMode WRITE SetVisibleMode)
    Q_PROPERTY(TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)

public:
    explicit TCustomAutoAlignGroupBox(QWidget* AOwner = nullptr);
    // Fires OnFree first.
    ~TCustomAutoAlignGroupBox() override;

    // The page around the box is built: the program's head fonts, the nodes
    // of the designed arrangement, one alignment, the level and visibility.
    virtual void Loaded();

    // ---- Alignment ----

    // Places the nodes; while locked only the request is kept. Re-entry
    // into the same box is dropped.
    virtual void AlignAll(bool RebuildSortedControls, bool Recurse, bool UseSpaceProperty,
                          bool ChildSpaceHided, bool DoExport);
    void DefaultAlign();
    // The argument is not used.
    void RequestResize(bool AlignParent = false);
    void LockAlign();
    // Alignments requested while locked run once at the outermost unlock,
    // when the box's AutoAlign value is among the reasons given meanwhile.
    void UnLockAlign(TEAutoAlign WhyAlign);
    // Nested over this box and its nested boxes; the last EndUpdate aligns.
    void BeginUpdate();
    void EndUpdate();
    // Normalised spacing of the nodes (a design tool).
    virtual void AutoSpace(bool Vert, bool Hori, bool Tabs, bool Recurse, bool UseSpaceProperty,
                           bool ChildSpaces, bool AllVert);
    // Asks the auto-align options and spaces with them.
    void UserAutoAlign();
    // Captures the present arrangement of the children as the nodes.
    void BuildSortedControls(bool DoExport);
    // The least width the visible content needs; 0 without nodes.
    int32_t GetMinWidth();
    virtual int32_t CalcWidth(int32_t Depth);
    virtual int32_t LabelWidth(QLabel* Label);
    virtual int32_t SpecialIndent(QWidget* Control);
    virtual void OtherAlignments();
    virtual void SetNewWidthOfChildGroupBoxes(bool Recurse);
    virtual void ImportCNCParamValues();

    // ---- Nodes ----

    QWidget* GetSortControl(int32_t Index);
    int32_t GetSortedControlCount();
    TControlNode* GetSortedControlNode(int32_t Index);
    int32_t IndexOf(const QWidget* Control);
    // The node list as built so far, nullptr before the first build.
    TControlList* SortedControls() const { return FSortedControls.get(); }
    // A new node at Index that starts a line; the detail data become invalid.
    void InsertControl(int32_t Index, QWidget* Control);
    void InsertControlNode(int32_t Index, std::unique_ptr<TControlNode> Node);
    // The nodes taken out are handed back; dropping them frees them.
    std::unique_ptr<TControlNode> DeleteControlNode(TControlNode* Node);
    std::unique_ptr<TControlNode> DeleteIndex(int32_t Index);
    void MoveControlNode(int32_t FromIndex, int32_t ToIndex);
    std::unique_ptr<TControlNode> DeleteControl(QWidget* Control);
    // One line per node: "name: vert.|hori., SpaceLeft, SpaceTop".
    void GetControlList(QStringList& Strings);
    // The last control in layout order bound to the item (and of the class
    // when one is given).
    QWidget* ControlOfItem(const TCalcItem* Item, const QMetaObject* ControlClass = nullptr);
    // From the node of Box backwards, the first node that holds an
    // auto-aligning box; nullptr when Box has no node.
    TCustomAutoAlignGroupBox* GetLastAAGroupBox(TCustomAutoAlignGroupBox* Box);
    QList<TCustomAutoAlignGroupBox*> AutoAlignGroupBoxes() const;

    // ---- Other operations ----

    // Scrolls the nearest scrolling ancestor so that the box is in view.
    void AlignTop(bool TopAlignSection);
    bool SelectFirstFocusable();
    // Fills the box with controls for the items a chooser names.
    void CalcSourceExpert();
    void MakeVisible() override;
    // The warnings of the structure rules for a box with a head line: an
    // enclosing box with a head line, several boxes on one scroll box.
    QStringList StructureWarnings() const;
    virtual void CheckParentForStructure();

    // ---- Structure trees ----

    // Registers the tree once and exports into it, controls hidden.
    void AddTreeView(TYRKCustomTreeView* Tree);
    // Unregisters the tree and clears its nodes.
    void DelTreeView(TYRKCustomTreeView* Tree);
    // Fills the tree with this box and the boxes below it (and the other
    // controls when ShowControls); at run time a hidden control is left out
    // (ivsInvisible) or dimmed (ivsGrayed), and so is a nested box without
    // head line, with its contents.
    void ExportStructure(TYRKCustomTreeView* Tree, bool ShowControls,
                         TInvisibleStyle InvisibleStyle);
    // Exports into every registered tree again, with Climb also the trees of
    // the boxes above. During an update only the request is kept.
    void UpdateTrees(bool Climb);
    // Rebuilds the boxes from an edited tree (a design tool): captions, new
    // boxes for new box nodes, and controls moved to where their nodes are.
    void ImportStructure(TYRKCustomTreeView* Tree);
    // The inspector window of the control tree below the box.
    void ShowParentTree();
    QList<TYRKCustomTreeView*> TreeViews() const;
    bool WantUpdateTrees() const { return FWantUpdateTrees; }

    // ---- Navigation bars ----

    // The bars the box is registered with, each once.
    const QList<IAAGBNavBar*>& NavBars() const { return FNavBars; }
    void AddNavBar(IAAGBNavBar* Bar);
    void DelNavBar(IAAGBNavBar* Bar);
    // Every bar refreshes the box's entries, with Climb also the bars of the
    // boxes above. During an update only the request is kept.
    void UpdateNavBars(bool Climb);
    // The focus entered Box: a box without bars passes it to the box above,
    // otherwise its bars select Box's entry.
    void InformNavBar(TCustomAutoAlignGroupBox* Box);

    // ---- Detail levels ----

    TEDetailLevel GetDetailLevel() const override { return FDetailLevel; }
    void SetDetailLevel(TEDetailLevel Value) override;
    virtual void SetNewDetailLevel(TEDetailLevel Value);
    void MoreDetails();
    void LessDetails();
    void NextDetailLevel(bool More, bool Unused, bool Cycle);
    bool GetMoreDetailsEnabled();
    bool GetLessDetailsEnabled();
    bool IsMostDetail(bool Recursive);
    bool IsLeastDetail(bool Recursive);
    // Some control would appear or disappear at that level.
    bool HasDetailChanges(TEDetailLevel Level);
    TEDetailLevel GetMostDetails();
    TEDetailLevel GetLeastDetails() const { return dlLow; }
    virtual void RecalcMostAndLeastDetails();
    bool DetailValid() const { return FDetailValid; }
    void SetDetailValid(bool Value) override;
    void RefreshDetailLevel() override;
    void RefreshDetailButtonState();
    void RefreshLocalDetailButtonState();
    void LockRefreshDetailLevel();
    void UnlockRefreshDetailLevel();
    void LockDetailButtonState();
    void UnlockDetailButtonState();
    void SetChildDetailLevel();
    void GetStructureInformation(TStructureList& List);
    // One digit per entry of the structure list: "1" dlLow, "0" dlHigh.
    void GetDetailInformation(QString& Text);
    // Nothing unless the text has a digit for every entry.
    void SetDetailInformation(const QString& Text);
    bool FixedHighDetail() const { return FFixedHighDetail; }
    void SetFixedHighDetail(bool Value);

    // ---- Visibility ----

    bool Invisible() const { return FInvisible; }
    virtual void SetInvisible(bool Value);
    TEAAGBVisibleMode VisibleMode() const { return FVisibleMode; }
    void SetVisibleMode(TEAAGBVisibleMode Value);
    void RefreshVisible() override;
    void RequestVisibleChanged() { RefreshVisible(); }
    bool GetChildVisible();

    // ---- Head ----

    virtual bool WantHeadline() const;
    // The focused control of the window lies in this box and no box between
    // shows a head line.
    bool WantHotHead() const;
    bool IsHot() const { return FIsHot; }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    virtual void CaptionChange(QObject* Sender);
    void IconChange(QObject* Sender);
    virtual void HeadPropChange();
    void HeadFontChanged();
    void HotHeadFontChanged();
    const QFont& HeadLineFont() const { return FHeadLineFont; }
    void SetHeadLineFont(const QFont& Value);
    const QFont& HotHeadLineFont() const { return FHotHeadLineFont; }
    void SetHotHeadLineFont(const QFont& Value);
    TColor HeadLineFontColor() const { return FHeadLineFontColor; }
    void SetHeadLineFontColor(TColor Value);
    TColor HotHeadLineFontColor() const { return FHotHeadLineFontColor; }
    void SetHotHeadLineFontColor(TColor Value);
    bool EqualHeadFonts() const { return FEqualHeadFonts; }
    const QImage& Icon() const { return FIcon; }
    void SetIcon(const QImage& Value);
    TShowFrame ShowFrame() const { return FShowFrame; }
    void SetShowFrame(TShowFrame Value);
    bool WantPrint() const { return FWantPrint; }
    void SetWantPrint(bool Value);
    TAAGHeadProps* HeadProps() const { return FHeadProps; }
    void InvalidateButtons();
    void ApplyMainOptionsSettings();
    void SelectNextGroupBox() {}
    // The height of the head band in the head font.
    int32_t HeadHeight(bool Hot) const;
    // The caption drawings of the head line in painting order: the shadow
    // (for a style with one), then the caption. A shadow style outside the
    // five raises EFQInternal "#AG004".
    QList<THeadTextDraw> HeadLineTextDraws();
    // Positions the head buttons after the head layout.
    void AlignHeadButtons();

    TAAGBImageButton* SelectButton() const { return FSelectButton; }
    TAAGBImageButton* WantPrintButton() const { return FWantPrintButton; }
    TAAGBImageButton* MoreDetailButton() const { return FMoreDetailButton; }
    TAAGBImageButton* LessDetailButton() const { return FLessDetailButton; }

    // ---- Properties ----

    TAlignProps* AlignProps() const { return FAlignProps; }
    void SetAlignProps(TAlignProps* Value);
    TEAutoAlign AutoAlign() const { return FAutoAlign; }
    void SetAutoAlign(TEAutoAlign Value);
    TCalcNumContParam* CalcNumContParam() const { return FCalcNumContParam; }
    void SetCalcNumContParam(TCalcNumContParam* Value);
    TCalcNumContAllign* CalcNumContAllign() const { return FCalcNumContAllign; }
    void SetCalcNumContAllign(TCalcNumContAllign* Value);
    TFrameProp* Frame() const { return FFrame; }
    void SetFrame(TFrameProp* Value);
    bool ShowInTreeView() const { return FShowInTreeView; }
    void SetShowInTreeView(bool Value);
    bool SpaceHidedHorz() const { return FSpaceHidedHorz; }
    void SetSpaceHidedHorz(bool Value);
    bool SpaceHidedVert() const { return FSpaceHidedVert; }
    void SetSpaceHidedVert(bool Value);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors Value) { FAnchors = Value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);
    int32_t OrigHeight() const { return FOrigHeight; }
    int32_t OrigWidth() const { return FOrigWidth; }
    bool Aligning() const { return FAligning; }
    bool Importing() const { return FImporting; }
    int32_t AlignLockCount() const { return FAlignLock; }
    int32_t UpdateCounter() const { return FUpdateCounter; }
    int32_t RefreshDetailLevelLockCount() const { return FRefreshDetailLevelLock; }
    int32_t DetailButtonStateLockCount() const { return FDetailButtonStateLock; }
    TEventList* OnFree() const { return FOnFree; }

    TNotifyEvent OnAfterAlign;
    TBeforeAlignEvent OnBeforeAlign;
    TDetailLevelChangeEvent OnDetailLevelChange;
    TNotifyEvent OnInternalDetailLevelChange;
    TNotifyEvent OnBeforeAControlBecomesVisible;
    TNotifyEvent OnWantPrintChange;

protected:
    virtual void TriggerAfterAlignEvent();
    virtual void TriggerBeforeAlignEvent(bool& CanAlign);
    virtual void ParentChange();
    // The platform's request to realign the children (a child shown,
    // hidden or resized).
    virtual void AlignControls();
    // There is no form designer: never.
    bool Designing() const { return false; }

    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void changeEvent(QEvent* Event) override;

    bool FImporting = false;

private:
    void FQFreeNotify(QObject* Sender);
    // Children added since the last look get their nodes.
    void TakeNewChildren();
    void ExistChange(QWidget* Child, bool Inserted);
    // Places the nodes from the top; FPlacedBottom is where they end.
    void PlaceNodes(bool UseSpaceProperty);
    void AddControl(QWidget* Control);
    void DelControl(QObject* Control);
    void RegisterWithParentBox();
    void UnregisterFromParentBox();
    bool IsHeadButton(const QObject* Object) const;
    void SetWidthInternal(int32_t Value);
    int32_t NumEditMinWidth() const;
    void ApplyRightAnchors();
    void FocusChanged();
    // Tells the structure trees of this box and the boxes above.
    void NotifyTreesExist(QWidget* Child, bool Inserted);
    void ExportControl(TYRKCustomTreeView* Tree, QWidget* Control, QTreeWidgetItem* ParentNode,
                       bool ShowControls, TInvisibleStyle InvisibleStyle);
    void ImportNode(QTreeWidgetItem* Node, int32_t Position, QWidget* Target);
    void MoveIntoBox(QWidget* Control, QWidget* Target, int32_t Position);
    void PaintTo(QPainter& Canvas, const QRect& Clip);
    TAAGHeadProps::TPositions HeadPositions(bool Hot, TColor& TextColor, TColor& ShadowColor,
                                            int32_t& Offset);
    int32_t ShadowOf(TColor& TextColor, TColor& ShadowColor) const;
    void ButtonClicked(const std::function<void()>& Action);

    bool FAligning = false;
    TAlignProps* FAlignProps;
    TEAutoAlign FAutoAlign = aaDetailLevelChange;
    bool FAutoSpacing = false;
    QList<QPointer<TCustomAutoAlignGroupBox>> FAutoAlignGroupBoxes;
    QPointer<TCustomAutoAlignGroupBox> FRegisteredParent;
    QMetaObject::Connection FFocusConnection;
    QPointer<TCalcNumContParam> FCalcNumContParam;
    QPointer<TCalcNumContAllign> FCalcNumContAllign;
    TEDetailLevel FDetailLevel = dlLow;
    bool FDetailValidChange = true;
    bool FFixedHighDetail = false;
    TFrameProp* FFrame;
    QFont FHeadLineFont;
    QFont FHotHeadLineFont;
    TColor FHeadLineFontColor = GraphicProc::clWindowText;
    TColor FHotHeadLineFontColor = GraphicProc::clWindowText;
    bool FEqualHeadFonts = true;
    TAAGHeadProps* FHeadProps;
    QImage FIcon;
    int32_t FOrigHeight = 0;
    int32_t FOrigWidth = 0;
    TAAGBImageButton* FSelectButton = nullptr;
    TAAGBImageButton* FWantPrintButton = nullptr;
    TAAGBImageButton* FMoreDetailButton = nullptr;
    TAAGBImageButton* FLessDetailButton = nullptr;
    TShowFrame FShowFrame{sfHeadLine, sfTop};
    bool FShowInTreeView = true;
    QList<QPointer<TYRKCustomTreeView>> FTreeViews;
    bool FWantUpdateTrees = false;
    QList<IAAGBNavBar*> FNavBars;
    bool FWantUpdateNavBars = false;
    bool FEndingUpdate = false;
    std::unique_ptr<TControlList> FSortedControls;
    std::vector<QPointer<QObject>> FNewChildren;
    bool FSpaceHidedHorz = false;
    bool FSpaceHidedVert = false;
    bool FInvisible = false;
    TEAAGBVisibleMode FVisibleMode = vmInvisibleReason;
    bool FDetailValid = false;
    TEDetailLevel FLeastDetails = dlLow;
    TEDetailLevel FMostDetails = dlHigh;
    bool FWantPrint = true;
    bool FIsHot = false;
    bool FRefreshing = false;
    int32_t FUpdateCounter = 0;
    int32_t FAlignLock = 0;
    TAutoAligns FWhyAlign{aaAlways};
    bool FWantAlign = false;
    int32_t FRefreshDetailLevelLock = 0;
    bool FWantRefreshDetailLevel = false;
    int32_t FDetailButtonStateLock = 0;
    bool FWantDetailButtonState = false;
    bool FAlignRebuildSortedControls = false;
    bool FAlignRecurse = false;
    bool FAlignUseSpaceProperty = false;
    bool FAlignChildSpaceHided = false;
    bool FAlignDoExport = false;
    TEventList* FOnFree;
    QString FCaption;
    TColor FColor = GraphicProc::clBtnFace;
    bool FCtl3D = true;
    TAnchors FAnchors{akLeft, akTop};
    bool FDestroying = false;
    bool FPaintFailed = false;
    int32_t FPlacedBottom = 0;
};

// The box as pages use it.
class TAutoAlignGroupBox : public TCustomAutoAlignGroupBox {
    Q_OBJECT

public:
    explicit TAutoAlignGroupBox(QWidget* AOwner = nullptr);

    static const TClassInfo* ClassInfo();
};

namespace AAGroupBox {

// The more detailed of two levels (the smaller ordinal), resp. the less detailed.
TEDetailLevel MaxDetail(TEDetailLevel A, TEDetailLevel B);
TEDetailLevel MinDetail(TEDetailLevel A, TEDetailLevel B);
// A multi-switch box that shows its radio buttons indents the fields after them.
bool CtrlUseIndent(const QWidget* Control);
// Two controls share a line when their vertical overlap is at least half the
// smaller height and larger than their horizontal overlap.
bool SameLine(const QRect& A, const QRect& B);
bool SameLine(const QWidget* A, const QWidget* B);
// A comes before B in reading order.
bool ComesBefore(const QWidget* A, const QWidget* B);
// The control's "Anchors" contain akRight.
bool AnchoredRight(const QObject* Control);

// What the calculation-source chooser returns: source and item names, the
// field parameter set, the alignment object and the naming kind of
// ItemControls::GetControlPostfix.
struct TCalcSourceChoice {
    QList<QPair<QString, QString>> Entries;
    TCalcNumContParam* Params = nullptr;
    TCalcNumContAllign* Allign = nullptr;
    int32_t NamingKind = 0;
};
// Shows the chooser for the window; false when the user cancelled.
using TCalcSourceChooser = std::function<bool(QWidget* Form, TCalcSourceChoice& Choice)>;
void SetCalcSourceChooser(TCalcSourceChooser Chooser);

// The choices of the auto-align options dialog.
struct TAutoAlignOptions {
    bool Vertical = true;
    bool Horizontal = true;
    bool Tabs = true;
    bool Recursive = true;
    bool Spaces = true;
    bool AllVert = false;
};
// Shows the options dialog for the box; false when the user cancelled.
using TAutoAlignOptionsDialog =
    std::function<bool(TCustomAutoAlignGroupBox* Box, TAutoAlignOptions& Options)>;
void SetAutoAlignOptionsDialog(TAutoAlignOptionsDialog Dialog);

} // namespace AAGroupBox
