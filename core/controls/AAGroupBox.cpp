#include "core/controls/AAGroupBox.h"

#include "base/declarations/FQExceptions.h"
#include "base/forms/DMGui.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Translate.h"
#include "core/controls/AGTreeV.h"
#include "core/controls/ControlFunc.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/FormParentTree.h"
#include "core/controls/HiddenProperties.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLink.h"
#include "core/windows/FFluvon.h"
#include "core/windows/UMainOptions.h"

#include <QApplication>
#include <QChildEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

using GraphicProc::ColorToRGB;
using GraphicProc::ToQColor;
using YRKProcs::Scale;

namespace {

const TClassRegistration cAutoAlignGroupBoxRegistration(TAutoAlignGroupBox::ClassInfo());

// Depth of nested alignments and auto-spacings over all boxes: widths are
// taken from a parent box only by the outermost call.
int gAlignDepth = 0;
int gAutoSpaceDepth = 0;
// While a box exports into a tree, the boxes it meets on the way take in
// their new children; the tree is rebuilt anyway and is not told of them.
int gExportDepth = 0;

// The head-line colours of a box made by a structure import (BGR).
constexpr TColor cNavy = 0x800000;
constexpr TColor cBlue = 0xFF0000;

AAGroupBox::TCalcSourceChooser& CalcSourceChooser() {
    static AAGroupBox::TCalcSourceChooser chooser;
    return chooser;
}

AAGroupBox::TAutoAlignOptionsDialog& AutoAlignOptionsDialog() {
    static AAGroupBox::TAutoAlignOptionsDialog dialog;
    return dialog;
}

// The pictures of the tool-bar collection the head buttons use.
constexpr int32_t cImagePrint = 15;
constexpr int32_t cImageNoPrint = 769;
constexpr int32_t cImagePlus = 814;
constexpr int32_t cImageMinus = 815;
constexpr int32_t cImagePlusGray = 816;
constexpr int32_t cImageMinusGray = 817;

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

bool HasProperty(const QObject* Object, const char* Name) {
    return Object && Object->metaObject()->indexOfProperty(Name) >= 0;
}

TCustomAutoAlignGroupBox* BoxOf(QObject* Object) {
    return qobject_cast<TCustomAutoAlignGroupBox*>(Object);
}

TCustomAutoAlignGroupBox* ParentBoxOf(const QWidget* Widget) {
    return Widget ? BoxOf(Widget->parentWidget()) : nullptr;
}

bool IsAutoConnectRadio(const QWidget* Control) {
    const auto* radio = qobject_cast<const TCalcRadioButton*>(Control);
    return radio && radio->AutoConnect();
}

// A radio button that stands beside the control it is attached to.
bool IsAttachedRadio(const QWidget* Control) {
    const auto* radio = qobject_cast<const TCalcRadioButton*>(Control);
    return radio && radio->AutoConnect() && radio->Control();
}

// Undoes a counter of a lock on every exit.
class TCounterGuard {
public:
    explicit TCounterGuard(int& Counter) : fCounter(Counter) { ++fCounter; }
    ~TCounterGuard() { --fCounter; }
    TCounterGuard(const TCounterGuard&) = delete;
    TCounterGuard& operator=(const TCounterGuard&) = delete;

private:
    int& fCounter;
};

template <class F> class TScopeExit {
public:
    explicit TScopeExit(F Body) : fBody(std::move(Body)) {}
    ~TScopeExit() { fBody(); }
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;

private:
    F fBody;
};

// Moves or resizes a control only when the value differs.
void SetTop(QWidget* W, int Top) {
    if (W->y() != Top) W->move(W->x(), Top);
}
void SetLeft(QWidget* W, int Left) {
    if (W->x() != Left) W->move(Left, W->y());
}
void SetWidth(QWidget* W, int Width) {
    if (W->width() != Width) W->resize(Width, W->height());
}
void SetHeight(QWidget* W, int Height) {
    if (W->height() != Height) W->resize(W->width(), Height);
}
void SetGeometry(QWidget* W, const QRect& R) {
    if (W->geometry() != R) W->setGeometry(R);
}

// The labels of the box's children by the control they name.
QHash<const QWidget*, QLabel*> LabelsOf(const QWidget* Box) {
    QHash<const QWidget*, QLabel*> labels;
    for (QObject* child : Box->children()) {
        auto* label = qobject_cast<QLabel*>(child);
        if (!label) continue;
        if (QWidget* control = HiddenProperties::ControlOfLabel(label))
            if (!labels.contains(control)) labels.insert(control, label);
    }
    return labels;
}

// A label keeps its width when it sizes itself.
bool LabelSizesItself(const QLabel* Label) {
    const QVariant autoSize = Label->property("AutoSize");
    return autoSize.isValid() && autoSize.toBool();
}

int PixelsOfFontHeight(int32_t Height) {
    return std::max(1, std::abs(Height));
}

void ApplyFontStyles(QFont& Font, TMainOptions::TFontStyles Styles) {
    Font.setBold(Styles.testFlag(TMainOptions::fsBold));
    Font.setItalic(Styles.testFlag(TMainOptions::fsItalic));
    Font.setUnderline(Styles.testFlag(TMainOptions::fsUnderline));
    Font.setStrikeOut(Styles.testFlag(TMainOptions::fsStrikeOut));
}

// Rectangles with exclusive right and bottom edges, as the head drawing
// computes them.
QRect EdgeRect(int Left, int Top, int Right, int Bottom) {
    return QRect(Left, Top, Right - Left, Bottom - Top);
}

} // namespace

// ---- TAlignSpaces ----

TAlignSpaces::TAlignSpaces(QObject* AOwner) : QObject(AOwner) {}

void TAlignSpaces::Assign(const QObject* Source) {
    if (const auto* other = qobject_cast<const TAlignSpaces*>(Source)) AssignSpaces(*other);
}

void TAlignSpaces::AssignSpaces(const TAlignSpaces& Source) {
    FAfterCalcGroupBox = Source.FAfterCalcGroupBox;
    FAfterCalcRadioGroup = Source.FAfterCalcRadioGroup;
    FBeforeAutoAlignGroupBox = Source.FBeforeAutoAlignGroupBox;
}

// ---- TAlignProps ----

TAlignProps::TAlignProps(TCustomAutoAlignGroupBox* AAGroupBox)
    : QObject(AAGroupBox), FAAGroupBox(AAGroupBox), FSpaces(new TAlignSpaces(this)) {}

int32_t TAlignProps::GetControlWidth() const {
    if (FCalcNumContAllign)
        return FCalcNumContAllign->Width() - FCalcNumContAllign->EditWidth() -
               FCalcNumContAllign->ButtonWidth();
    if (FCalcNumContParam && FAAGroupBox)
        return TCalcNumEdit::CalcMinWidth(
            FCalcNumContParam->UnitButtonStyle() == ExtCalcControls::ubsEdit,
            FCalcNumContParam->UnitButtonWidth(), FCalcNumContParam->BorderStyle(),
            FCalcNumContParam->SignificantDigits(), FAAGroupBox->font(),
            FCalcNumContParam->CalcInfoIcons());
    return FControlWidth;
}

int32_t TAlignProps::GetLongLabelWidth() const {
    if (FCalcNumContAllign) return FCalcNumContAllign->LongLabelWidth();
    if (FCalcNumContParam)
        return FCalcNumContParam->LongLabelWidth() + FCalcNumContParam->ShortLabelWidth() +
               FCalcNumContParam->SpaceWidth1() + FCalcNumContParam->SpaceWidth2() - FSpaceHorz;
    return FLongLabelWidth;
}

void TAlignProps::SetSpaces(TAlignSpaces* Value) {
    if (Value) FSpaces->AssignSpaces(*Value);
}

bool TAlignProps::IsContainerFree() const {
    return !FCalcNumContAllign && !FCalcNumContParam;
}

void TAlignProps::Assign(const QObject* Source) {
    const auto* other = qobject_cast<const TAlignProps*>(Source);
    if (!other || other == this) return;
    // The containers mirror the owning box's own and stay.
    FAutoResizeControls = other->FAutoResizeControls;
    FControlWidth = other->GetControlWidth();
    FFixedHeight = other->FFixedHeight;
    FFixedWidth = other->FFixedWidth;
    FLocked = other->FLocked;
    FLongLabelWidth = other->GetLongLabelWidth();
    FResizeCalcControls = other->FResizeCalcControls;
    FResizeHorzControls = other->FResizeHorzControls;
    FResizeLabel = other->FResizeLabel;
    FShortLabelWidth = other->FShortLabelWidth;
    FSpaceHorz = other->FSpaceHorz;
    FSpaces->AssignSpaces(*other->FSpaces);
    FSpaceVert = other->FSpaceVert;
}

// ---- TControlNode and TControlList ----

TControlNode::TControlNode(QWidget* AControl, const QString& AName)
    : Name(AName), Control(AControl) {
    if (!AControl) return;
    OrigLeft = AControl->x();
    OrigWidth = AControl->width();
    if (const QWidget* parent = AControl->parentWidget())
        OrigRight = parent->width() - AControl->x() - AControl->width();
}

TControlNode* TControlNode::Next() const {
    return ParentList ? ParentList->GetControlNode(FIndex + 1) : nullptr;
}

TControlNode* TControlNode::Prev() const {
    return ParentList ? ParentList->GetControlNode(FIndex - 1) : nullptr;
}

bool TControlNode::GetLastInLine() const {
    const TControlNode* next = Next();
    return !next || next->Vertical;
}

bool TControlNode::GetLonely() const {
    const TControlNode* prev = Prev();
    const bool afterRadio = prev && qobject_cast<const TCalcRadioButton*>(prev->Control.data());
    return (afterRadio || Vertical) && GetLastInLine();
}

TControlNode* TControlList::GetControlNode(int32_t Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FNodes[std::size_t(Index)].get();
}

QString TControlList::GetControlName(int32_t Index) const {
    const TControlNode* node = GetControlNode(Index);
    return node ? node->Name : QString();
}

void TControlList::SetControlName(int32_t Index, const QString& Value) {
    if (TControlNode* node = GetControlNode(Index)) node->Name = Value;
}

TControlNode* TControlList::AddControl(QWidget* Control, const QString& Name, int32_t SpaceLeft,
                                       int32_t SpaceRight, int32_t SpaceTop, int32_t SpaceBottom) {
    auto node = std::make_unique<TControlNode>(Control, Name);
    node->SpaceLeft = SpaceLeft;
    node->SpaceRight = SpaceRight;
    node->SpaceTop = SpaceTop;
    node->SpaceBottom = SpaceBottom;
    TControlNode* result = node.get();
    Insert(Count(), std::move(node));
    return result;
}

void TControlList::Insert(int32_t Index, std::unique_ptr<TControlNode> Node) {
    if (!Node) return;
    const auto at = std::size_t(std::clamp(Index, 0, Count()));
    Node->ParentList = this;
    FNodes.insert(FNodes.begin() + std::ptrdiff_t(at), std::move(Node));
    Reindex(at);
}

std::unique_ptr<TControlNode> TControlList::Extract(int32_t Index) {
    if (Index < 0 || Index >= Count()) return nullptr;
    std::unique_ptr<TControlNode> node = std::move(FNodes[std::size_t(Index)]);
    FNodes.erase(FNodes.begin() + Index);
    node->ParentList = nullptr;
    node->FIndex = -1;
    Reindex(std::size_t(Index));
    return node;
}

void TControlList::Move(int32_t FromIndex, int32_t ToIndex) {
    if (FromIndex == ToIndex || !GetControlNode(FromIndex) || !GetControlNode(ToIndex)) return;
    std::unique_ptr<TControlNode> node = Extract(FromIndex);
    Insert(ToIndex, std::move(node));
}

int32_t TControlList::IndexOfControl(const QObject* Control) const {
    if (!Control) return -1;
    for (std::size_t i = 0; i < FNodes.size(); ++i)
        if (FNodes[i]->Control.data() == Control) return int32_t(i);
    return -1;
}

int32_t TControlList::IndexOfNode(const TControlNode* Node) const {
    return Node && Node->ParentList == this ? Node->FIndex : -1;
}

void TControlList::Clear() {
    FNodes.clear();
}

void TControlList::Reindex(std::size_t From) {
    for (std::size_t i = From; i < FNodes.size(); ++i)
        FNodes[i]->FIndex = int32_t(i);
}

// ---- TAAGHeadProps ----

TAAGHeadProps::TAAGHeadProps(QObject* AOwner)
    : THeadProps(AOwner), FSelectButton(std::make_unique<TButtonProps>(this)),
      FDetailButton(std::make_unique<TDetailButtonProps>(this)),
      FWantPrintButton(std::make_unique<TButtonProps>(this)),
      FSymbol(std::make_unique<TIconProps>(this)), FHeadLine(std::make_unique<TLabelProps>(this)) {
    FSelectButton->Name = QStringLiteral("SelectButton");
    FDetailButton->Name = QStringLiteral("DetailButton");
    FWantPrintButton->Name = QStringLiteral("WantPrintButton");
    FSymbol->Name = QStringLiteral("Symbol");
    FHeadLine->Name = QStringLiteral("HeadLine");
    for (TElementAlignProps* e : std::initializer_list<TElementAlignProps*>{
             FSelectButton.get(), FDetailButton.get(), FWantPrintButton.get()}) {
        e->SetAlignment(taRightJustify);
        e->SetMargin(5);
    }
    FWantPrintButton->SetVisible(true);
    FSymbol->SetAlignment(taLeftJustify);
    FSymbol->SetMargin(10);
    FHeadLine->SetAlignment(taLeftJustify);
    FHeadLine->SetMargin(10);
    FHeadLine->SetVisible(true);
    FHeadLine->SetShadowColor(ToQColor(GraphicProc::clBtnShadow));
    FHeadLine->SetShadowOffset(1);
    FHeadLine->SetShadowStyle(sstNoShadow);
    for (int i = 0; i <= heHeadLine; ++i)
        Element(TElement(i))->OnPropChange = [this](QObject* Sender) {
            if (OnPropChange) OnPropChange(Sender);
        };
}

TAAGHeadProps::~TAAGHeadProps() = default;

TElementAlignProps* TAAGHeadProps::Element(TElement Which) const {
    switch (Which) {
    case heSelectButton:
        return FSelectButton.get();
    case heDetailButton:
        return FDetailButton.get();
    case heWantPrintButton:
        return FWantPrintButton.get();
    case heSymbol:
        return FSymbol.get();
    case heHeadLine:
        return FHeadLine.get();
    }
    return nullptr;
}

TAAGHeadProps::TPositions TAAGHeadProps::CalcPositions(const TPositions& Widths,
                                                       int32_t Total) const {
    TPositions x{};
    std::array<bool, 5> placed{};
    for (int i = 0; i <= heHeadLine; ++i) {
        const TElementAlignProps* e = Element(TElement(i));
        if (!e->Visible()) continue;
        const int w = Widths[std::size_t(i)];
        const int m = e->Margin();
        int shift = 0;
        switch (e->Alignment()) {
        case taLeftJustify:
            shift = 0;
            break;
        case taRightJustify:
            shift = -(w + m);
            break;
        case taCenter:
            shift = -(w + m) / 2;
            break;
        default:
            throw EFQInternal(QStringLiteral("#AG002"));
        }
        int d = 0;
        for (int j = 0; j < i; ++j) {
            const TElementAlignProps* other = Element(TElement(j));
            if (!placed[std::size_t(j)] || other->Alignment() != e->Alignment()) continue;
            d += other->Margin() + Widths[std::size_t(j)];
            x[std::size_t(j)] += shift;
        }
        switch (e->Alignment()) {
        case taLeftJustify:
            x[std::size_t(i)] = d + m;
            break;
        case taRightJustify:
            x[std::size_t(i)] = Total - m - w;
            break;
        case taCenter:
            x[std::size_t(i)] = (d + Total + m - w) / 2;
            break;
        default:
            throw EFQInternal(QStringLiteral("#AG003"));
        }
        placed[std::size_t(i)] = true;
    }
    return x;
}

// ---- TAAGBImageButton ----

TAAGBImageButton::TAAGBImageButton(QWidget* AOwner) : QToolButton(AOwner) {
    // Head buttons never take the focus from the fields.
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setIconSize(QSize(16, 16));
}

void TAAGBImageButton::SetImageIndex(int32_t Value) {
    if (Value == FImageIndex) return;
    FImageIndex = Value;
    QIcon icon;
    if (const TDataModuleGUI* gui = DMGui::DataModuleGUI())
        if (const TImageCollectionItem* item = gui->ImageCollectionTB().Item(Value))
            icon = QIcon(QPixmap::fromImage(item->Image(iconSize().width(), iconSize().height())));
    setIcon(icon);
}

// ---- TCustomAutoAlignGroupBox: life ----

TCustomAutoAlignGroupBox::TCustomAutoAlignGroupBox(QWidget* AOwner)
    : QWidget(AOwner), FAlignProps(new TAlignProps(this)), FFrame(new TFrameProp(this)),
      FHeadProps(new TAAGHeadProps(this)), FOnFree(new TEventList(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    FFrame->SetTop(20);
    FHeadLineFont = font();
    FHotHeadLineFont = font();
    FHeadProps->OnPropChange = [this](QObject*) { HeadPropChange(); };
    if (!YRKProcs::RunningInVCL()) {
        FSelectButton = new TAAGBImageButton(this);
        FSelectButton->setToolTip(
            Tr(u"Details ein- bzw. ausblenden (Gilt auch fuer den Ausdruck)"));
        connect(FSelectButton, &QToolButton::clicked, this,
                [this] { ButtonClicked([this] { NextDetailLevel(true, true, true); }); });
        FMoreDetailButton = new TAAGBImageButton(this);
        FMoreDetailButton->setToolTip(Tr(u"Mehr Details (Gilt auch fuer den Ausdruck)"));
        FMoreDetailButton->SetImageIndex(cImagePlus);
        FMoreDetailButton->hide();
        connect(FMoreDetailButton, &QToolButton::clicked, this,
                [this] { ButtonClicked([this] { MoreDetails(); }); });
        FLessDetailButton = new TAAGBImageButton(this);
        FLessDetailButton->setToolTip(Tr(u"Weniger Details (Gilt auch fuer den Ausdruck)"));
        FLessDetailButton->SetImageIndex(cImageMinus);
        FLessDetailButton->hide();
        connect(FLessDetailButton, &QToolButton::clicked, this,
                [this] { ButtonClicked([this] { LessDetails(); }); });
        FWantPrintButton = new TAAGBImageButton(this);
        FWantPrintButton->setToolTip(Tr(u"Abschnitt drucken"));
        FWantPrintButton->SetImageIndex(cImagePrint);
        connect(FWantPrintButton, &QToolButton::clicked, this,
                [this] { ButtonClicked([this] { SetWantPrint(!FWantPrint); }); });
    }
    SetDetailValid(false);
    FDetailValidChange = true;
    RegisterWithParentBox();
    CheckParentForStructure();
    GraphicProc::FqStyle()->AddControl(this, [this](TFqStyle*) {
        ButtonClicked([this] { DefaultAlign(); });
        update();
    });
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        FFocusConnection =
            connect(app, &QApplication::focusChanged, this, [this] { FocusChanged(); });
    AlignHeadButtons();
}

TCustomAutoAlignGroupBox::~TCustomAutoAlignGroupBox() {
    FDestroying = true;
    // The children are deleted after this body, while the QObject still
    // lives: nothing may reach the members from then on.
    disconnect(FFocusConnection);
    GraphicProc::FqStyle()->DelControl(this);
    FOnFree->Fire(this);
    for (const QPointer<TYRKCustomTreeView>& tree : FTreeViews)
        if (tree) tree->OnFree()->Delete(this, &TCustomAutoAlignGroupBox::FQFreeNotify);
    FTreeViews.clear();
    if (FCalcNumContParam) {
        FCalcNumContParam->RemoveControl(this);
        FCalcNumContParam->OnFree()->Delete(this, &TCustomAutoAlignGroupBox::FQFreeNotify);
    }
    if (FCalcNumContAllign) {
        FCalcNumContAllign->RemoveControl(this);
        FCalcNumContAllign->OnFree()->Delete(this, &TCustomAutoAlignGroupBox::FQFreeNotify);
    }
    for (QObject* child : children())
        child->removeEventFilter(this);
    for (const QPointer<TCustomAutoAlignGroupBox>& box : FAutoAlignGroupBoxes)
        if (box) box->FRegisteredParent = nullptr;
    FAutoAlignGroupBoxes.clear();
    UnregisterFromParentBox();
    if (TCustomAutoAlignGroupBox* parent = ParentBoxOf(this)) {
        parent->DelControl(this);
        parent->NotifyTreesExist(this, false);
    }
    FSortedControls.reset();
}

void TCustomAutoAlignGroupBox::FQFreeNotify(QObject* Sender) {
    if (Sender)
        FTreeViews.removeIf([Sender](const QPointer<TYRKCustomTreeView>& Tree) {
            return !Tree || static_cast<QObject*>(Tree.data()) == Sender;
        });
    if (Sender && Sender == FCalcNumContParam.data()) {
        FCalcNumContParam = nullptr;
        FAlignProps->SetCalcNumContParam(nullptr);
    }
    if (Sender && Sender == FCalcNumContAllign.data()) {
        FCalcNumContAllign = nullptr;
        FAlignProps->SetCalcNumContAllign(nullptr);
    }
}

void TCustomAutoAlignGroupBox::Loaded() {
    ApplyMainOptionsSettings();
    SetDetailValid(false);
    BuildSortedControls(false);
    if (!Designing() && !FAutoSpacing && !FAligning && !FImporting)
        AlignAll(false, false, true, false, true);
    if (!Designing()) {
        RefreshDetailLevel();
        RequestVisibleChanged();
    }
}

void TCustomAutoAlignGroupBox::RegisterWithParentBox() {
    TCustomAutoAlignGroupBox* parent = ParentBoxOf(this);
    if (parent == FRegisteredParent) return;
    UnregisterFromParentBox();
    if (!parent) return;
    if (!parent->FAutoAlignGroupBoxes.contains(this)) parent->FAutoAlignGroupBoxes.append(this);
    FRegisteredParent = parent;
}

void TCustomAutoAlignGroupBox::UnregisterFromParentBox() {
    if (FRegisteredParent)
        FRegisteredParent->FAutoAlignGroupBoxes.removeAll(QPointer<TCustomAutoAlignGroupBox>(this));
    FRegisteredParent = nullptr;
}

QList<TCustomAutoAlignGroupBox*> TCustomAutoAlignGroupBox::AutoAlignGroupBoxes() const {
    QList<TCustomAutoAlignGroupBox*> boxes;
    for (const QPointer<TCustomAutoAlignGroupBox>& box : FAutoAlignGroupBoxes)
        if (box) boxes.append(box.data());
    return boxes;
}

bool TCustomAutoAlignGroupBox::IsHeadButton(const QObject* Object) const {
    return Object && (Object == FSelectButton || Object == FWantPrintButton ||
                      Object == FMoreDetailButton || Object == FLessDetailButton);
}

void TCustomAutoAlignGroupBox::ButtonClicked(const std::function<void()>& Action) {
    try {
        Action();
    } catch (...) {
        ItemControls::ApplicationHandleException();
    }
}

// ---- Children ----

namespace {

// The child controls that take part in the layout and visibility.
QList<QWidget*> ChildControlsOf(const QWidget* Box,
                                const std::function<bool(const QObject*)>& IsHeadButton) {
    QList<QWidget*> controls;
    for (QObject* child : Box->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isWindow() && !IsHeadButton(w)) controls.append(w);
    }
    return controls;
}

} // namespace

bool TCustomAutoAlignGroupBox::event(QEvent* Event) {
    switch (Event->type()) {
    case QEvent::ChildAdded: {
        QObject* child = static_cast<QChildEvent*>(Event)->child();
        if (child->isWidgetType()) {
            child->installEventFilter(this);
            // Still being built: its node is made when the box next looks.
            FNewChildren.emplace_back(child);
        }
        break;
    }
    case QEvent::ChildRemoved: {
        QObject* child = static_cast<QChildEvent*>(Event)->child();
        std::erase_if(FNewChildren,
                      [child](const QPointer<QObject>& p) { return !p || p.data() == child; });
        if (child->isWidgetType() && !FDestroying && !FImporting) {
            DelControl(child);
            NotifyTreesExist(static_cast<QWidget*>(child), false);
        }
        break;
    }
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (!FDestroying) {
            try {
                UpdateNavBars(true);
            } catch (...) {
                ItemControls::ApplicationHandleException();
            }
        }
        if (FShowInTreeView && !FDestroying) {
            try {
                UpdateTrees(true);
            } catch (...) {
                ItemControls::ApplicationHandleException();
            }
        }
        break;
    case QEvent::ParentChange:
        RegisterWithParentBox();
        if (!FDestroying) {
            try {
                ParentChange();
            } catch (...) {
                ItemControls::ApplicationHandleException();
            }
        }
        break;
    default:
        if (Event->type() == QEvent::Type(TCalcNumContParam::cParamChangeEventType)) {
            try {
                ImportCNCParamValues();
            } catch (...) {
                ItemControls::ApplicationHandleException();
            }
            return true;
        }
        break;
    }
    return QWidget::event(Event);
}

bool TCustomAutoAlignGroupBox::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched->parent() != this || IsHeadButton(Watched) || FDestroying)
        return QWidget::eventFilter(Watched, Event);
    bool request = false;
    switch (Event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        request = true;
        break;
    case QEvent::Resize: {
        // A nested box tells its parent itself when its height changed.
        const auto* resize = static_cast<QResizeEvent*>(Event);
        request =
            !BoxOf(Watched) && resize->oldSize().isValid() && resize->oldSize() != resize->size();
        break;
    }
    default:
        break;
    }
    if (request) {
        try {
            AlignControls();
        } catch (...) {
            ItemControls::ApplicationHandleException();
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

void TCustomAutoAlignGroupBox::TakeNewChildren() {
    if (FNewChildren.empty()) return;
    std::vector<QPointer<QObject>> children;
    children.swap(FNewChildren);
    for (const QPointer<QObject>& child : children) {
        auto* w = qobject_cast<QWidget*>(child.data());
        if (w && w->parentWidget() == this) ExistChange(w, true);
    }
}

void TCustomAutoAlignGroupBox::ExistChange(QWidget* Child, bool Inserted) {
    if (FImporting) return;
    if (Inserted)
        AddControl(Child);
    else
        DelControl(Child);
    NotifyTreesExist(Child, Inserted);
}

void TCustomAutoAlignGroupBox::NotifyTreesExist(QWidget* Child, bool Inserted) {
    if (gExportDepth > 0 || FImporting) return;
    for (TCustomAutoAlignGroupBox* box = this; box; box = ParentBoxOf(box))
        for (TYRKCustomTreeView* tree : box->TreeViews())
            if (auto* ag = qobject_cast<TAGTreeView*>(tree)) ag->ExistChange(Child, Inserted);
}

void TCustomAutoAlignGroupBox::AddControl(QWidget* Control) {
    if (!FSortedControls || !Control || Control->isWindow() || IsHeadButton(Control)) return;
    // A label moves with the control it names.
    if (auto* label = qobject_cast<QLabel*>(Control);
        label && HiddenProperties::ControlOfLabel(label))
        return;
    if (FSortedControls->IndexOfControl(Control) >= 0) return;
    int32_t i = 0;
    while (i < FSortedControls->Count()) {
        const TControlNode* node = FSortedControls->GetControlNode(i);
        if (!node->Control || !AAGroupBox::ComesBefore(node->Control, Control)) break;
        ++i;
    }
    auto node = std::make_unique<TControlNode>(Control, Control->objectName());
    const TControlNode* before = FSortedControls->GetControlNode(i - 1);
    node->Vertical = !before || !before->Control || !AAGroupBox::SameLine(before->Control, Control);
    FSortedControls->Insert(i, std::move(node));
}

void TCustomAutoAlignGroupBox::DelControl(QObject* Control) {
    if (!FSortedControls) return;
    // A control being destroyed has left its guarded pointer already.
    for (int32_t i = FSortedControls->Count() - 1; i >= 0; --i) {
        const TControlNode* node = FSortedControls->GetControlNode(i);
        if (!node->Control || node->Control.data() == Control) FSortedControls->Extract(i);
    }
}

void TCustomAutoAlignGroupBox::ParentChange() {
    if (parentWidget()) UpdateTrees(true);
    CheckParentForStructure();
}

// ---- Nodes ----

void TCustomAutoAlignGroupBox::BuildSortedControls(bool DoExport) {
    if (!FSortedControls)
        FSortedControls = std::make_unique<TControlList>();
    else
        FSortedControls->Clear();
    FNewChildren.clear();
    for (QWidget* child :
         ChildControlsOf(this, [this](const QObject* o) { return IsHeadButton(o); }))
        AddControl(child);
    TControlList& nodes = *FSortedControls;
    for (int32_t i = 0; i < nodes.Count(); ++i) {
        TControlNode* node = nodes.GetControlNode(i);
        const TControlNode* prev = nodes.GetControlNode(i - 1);
        node->Vertical = !prev || IsAutoConnectRadio(prev->Control) ||
                         !AAGroupBox::SameLine(prev->Control, node->Control);
    }
    const int frameTop = FFrame->ScaledTop();
    const int frameLeft = FFrame->ScaledLeft();
    int maxBottom = frameTop;
    int lineTop = frameTop;
    TControlNode* prev = nullptr;
    auto heightOf = [this](const QWidget* Control) {
        if (const auto* box = qobject_cast<const TCustomAutoAlignGroupBox*>(Control))
            if (box->OrigHeight() != 0 && !Designing()) return box->OrigHeight();
        return Control->height();
    };
    for (int32_t i = 0; i < nodes.Count(); ++i) {
        TControlNode* node = nodes.GetControlNode(i);
        QWidget* c = node->Control;
        if (node->Vertical) {
            node->SpaceLeft = c->x() - frameLeft - SpecialIndent(c);
            node->SpaceTop = c->y() - maxBottom;
            lineTop = maxBottom;
        } else {
            node->SpaceLeft = 0;
            if (prev) prev->SpaceRight = c->x() - prev->Control->x() - prev->Control->width();
            node->SpaceTop = c->y() - lineTop;
        }
        node->SpaceRight = 0;
        node->SpaceBottom = 0;
        if (IsAutoConnectRadio(c)) continue;
        maxBottom = std::max(maxBottom, c->y() + heightOf(c));
        prev = node;
    }
    if (prev)
        prev->SpaceBottom = std::max(0, height() - prev->Control->y() - heightOf(prev->Control) -
                                            FFrame->ScaledBottom());
    if (DoExport) UpdateTrees(false);
    // The children always take the box's level.
    SetDetailValid(false);
    SetChildDetailLevel();
}

QWidget* TCustomAutoAlignGroupBox::GetSortControl(int32_t Index) {
    TControlNode* node = GetSortedControlNode(Index);
    return node ? node->Control.data() : nullptr;
}

int32_t TCustomAutoAlignGroupBox::GetSortedControlCount() {
    if (!FSortedControls) BuildSortedControls(false);
    TakeNewChildren();
    return FSortedControls->Count();
}

TControlNode* TCustomAutoAlignGroupBox::GetSortedControlNode(int32_t Index) {
    if (Index < 0 || Index >= GetSortedControlCount()) return nullptr;
    return FSortedControls->GetControlNode(Index);
}

int32_t TCustomAutoAlignGroupBox::IndexOf(const QWidget* Control) {
    if (!FSortedControls) return -1;
    TakeNewChildren();
    return FSortedControls->IndexOfControl(Control);
}

void TCustomAutoAlignGroupBox::InsertControl(int32_t Index, QWidget* Control) {
    if (!Control) return;
    if (!FSortedControls) FSortedControls = std::make_unique<TControlList>();
    auto node = std::make_unique<TControlNode>(Control, Control->objectName());
    node->Vertical = true;
    if (QLabel* label = HiddenProperties::LabelOfControl(Control))
        node->SpaceLeft = label->width() + FAlignProps->SpaceHorz();
    FSortedControls->Insert(Index, std::move(node));
    SetDetailValid(false);
}

void TCustomAutoAlignGroupBox::InsertControlNode(int32_t Index,
                                                 std::unique_ptr<TControlNode> Node) {
    if (!FSortedControls) FSortedControls = std::make_unique<TControlList>();
    FSortedControls->Insert(Index, std::move(Node));
}

std::unique_ptr<TControlNode> TCustomAutoAlignGroupBox::DeleteControlNode(TControlNode* Node) {
    if (!FSortedControls) return nullptr;
    return FSortedControls->Extract(FSortedControls->IndexOfNode(Node));
}

std::unique_ptr<TControlNode> TCustomAutoAlignGroupBox::DeleteIndex(int32_t Index) {
    if (!FSortedControls) return nullptr;
    return FSortedControls->Extract(Index);
}

void TCustomAutoAlignGroupBox::MoveControlNode(int32_t FromIndex, int32_t ToIndex) {
    if (FSortedControls) FSortedControls->Move(FromIndex, ToIndex);
}

std::unique_ptr<TControlNode> TCustomAutoAlignGroupBox::DeleteControl(QWidget* Control) {
    if (!FSortedControls) return nullptr;
    std::unique_ptr<TControlNode> node =
        FSortedControls->Extract(FSortedControls->IndexOfControl(Control));
    SetDetailValid(false);
    return node;
}

void TCustomAutoAlignGroupBox::GetControlList(QStringList& Strings) {
    Strings.clear();
    const int32_t count = GetSortedControlCount();
    for (int32_t i = 0; i < count; ++i) {
        const TControlNode* node = FSortedControls->GetControlNode(i);
        const QString name = node->Control ? node->Control->objectName() : node->Name;
        Strings << QStringLiteral("%1: %2, %3, %4")
                       .arg(name,
                            node->Vertical ? QStringLiteral("vert.") : QStringLiteral("hori."))
                       .arg(node->SpaceLeft)
                       .arg(node->SpaceTop);
    }
}

QWidget* TCustomAutoAlignGroupBox::ControlOfItem(const TCalcItem* Item,
                                                 const QMetaObject* ControlClass) {
    QWidget* result = nullptr;
    const int32_t count = GetSortedControlCount();
    for (int32_t i = 0; i < count; ++i) {
        QWidget* c = FSortedControls->GetControlNode(i)->Control;
        if (!c || ItemControls::ItemOfControl(c) != Item) continue;
        if (ControlClass && !c->metaObject()->inherits(ControlClass)) continue;
        result = c;
    }
    return result;
}

TCustomAutoAlignGroupBox*
TCustomAutoAlignGroupBox::GetLastAAGroupBox(TCustomAutoAlignGroupBox* Box) {
    GetSortedControlCount();
    for (int32_t i = FSortedControls->IndexOfControl(Box); i >= 0; --i)
        if (auto* box = BoxOf(FSortedControls->GetControlNode(i)->Control.data())) return box;
    return nullptr;
}

// ---- Alignment ----

void TCustomAutoAlignGroupBox::DefaultAlign() {
    AlignAll(false, true, true, false, false);
}

void TCustomAutoAlignGroupBox::RequestResize(bool) {
    DefaultAlign();
}

void TCustomAutoAlignGroupBox::LockAlign() {
    ++FAlignLock;
}

void TCustomAutoAlignGroupBox::UnLockAlign(TEAutoAlign WhyAlign) {
    FWhyAlign.Include(WhyAlign);
    if (FAlignLock > 0) --FAlignLock;
    if (FAlignLock > 0) return;
    // The reasons of the whole lock decide, also those of inner unlocks.
    const bool run = FWantAlign && FWhyAlign.Contains(FAutoAlign);
    FWhyAlign = TAutoAligns{aaAlways};
    if (run) AlignAll(false, false, false, false, false);
}

void TCustomAutoAlignGroupBox::BeginUpdate() {
    ++FUpdateCounter;
    if (FUpdateCounter == 1) {
        LockAlign();
        LockRefreshDetailLevel();
        LockDetailButtonState();
    }
    for (TCustomAutoAlignGroupBox* box : AutoAlignGroupBoxes())
        box->BeginUpdate();
}

void TCustomAutoAlignGroupBox::EndUpdate() {
    const bool updating = FUpdateCounter > 0;
    if (FUpdateCounter > 0) --FUpdateCounter;
    // An EndUpdate without BeginUpdate releases nobody else's locks.
    const bool last = updating && FUpdateCounter == 0;
    if (last) FEndingUpdate = true;
    TScopeExit ended([this, last] {
        if (last) FEndingUpdate = false;
    });
    for (TCustomAutoAlignGroupBox* box : AutoAlignGroupBoxes())
        box->EndUpdate();
    if (!last) return;
    UnLockAlign(aaAlways);
    UnlockRefreshDetailLevel();
    UnlockDetailButtonState();
    DefaultAlign();
    // The trees are refreshed once, from the top, when the outermost box of
    // the update ends; a box inside refreshes only its own trees it was asked for.
    TCustomAutoAlignGroupBox* parent = ParentBoxOf(this);
    const bool inner = parent && (parent->FEndingUpdate || parent->FUpdateCounter > 0);
    TCustomAutoAlignGroupBox* top = this;
    while (TCustomAutoAlignGroupBox* above = ParentBoxOf(top))
        top = above;
    if (top != this && FWantUpdateTrees) UpdateTrees(false);
    if (!inner) top->UpdateTrees(true);
    if (FWantUpdateNavBars) UpdateNavBars(true);
}

void TCustomAutoAlignGroupBox::TriggerBeforeAlignEvent(bool& CanAlign) {
    if (OnBeforeAlign) OnBeforeAlign(this, CanAlign);
}

void TCustomAutoAlignGroupBox::TriggerAfterAlignEvent() {
    if (OnAfterAlign) OnAfterAlign(this);
}

void TCustomAutoAlignGroupBox::AlignAll(bool RebuildSortedControls, bool Recurse,
                                        bool UseSpaceProperty, bool ChildSpaceHided,
                                        bool DoExport) {
    if (FDestroying) return;
    if (Designing() && FAlignProps->Locked()) RebuildSortedControls = true;
    if (FAlignLock > 0 || FUpdateCounter > 0) {
        FWantAlign = true;
        FAlignRebuildSortedControls |= RebuildSortedControls;
        FAlignRecurse |= Recurse;
        FAlignUseSpaceProperty |= UseSpaceProperty;
        FAlignChildSpaceHided |= ChildSpaceHided;
        FAlignDoExport |= DoExport;
        return;
    }
    RebuildSortedControls |= FAlignRebuildSortedControls;
    Recurse |= FAlignRecurse;
    UseSpaceProperty |= FAlignUseSpaceProperty;
    ChildSpaceHided |= FAlignChildSpaceHided;
    DoExport |= FAlignDoExport;
    FAlignRebuildSortedControls = FAlignRecurse = FAlignUseSpaceProperty = false;
    FAlignChildSpaceHided = FAlignDoExport = false;
    if (FAligning || FAlignLock != 0) return;

    FAligning = true;
    TCounterGuard depthGuard(gAlignDepth);
    // The box that a scroll box shows keeps the place the person scrolled
    // to: while the boxes inside re-align, its height passes through smaller
    // values, and the scroll bars would be cut down to them for good.
    QPointer<QScrollArea> area;
    QPoint scrolled;
    if (gAlignDepth == 1 && parentWidget())
        if (auto* holder = qobject_cast<QScrollArea*>(parentWidget()->parentWidget());
            holder && holder->widget() == this) {
            area = holder;
            scrolled = {holder->horizontalScrollBar()->value(),
                        holder->verticalScrollBar()->value()};
        }
    TScopeExit done([this, area, scrolled] {
        FAligning = false;
        FWantAlign = false;
        if (area) {
            area->horizontalScrollBar()->setValue(scrolled.x());
            area->verticalScrollBar()->setValue(scrolled.y());
        }
    });
    const int depth = gAlignDepth;
    bool canAlign = true;
    TriggerBeforeAlignEvent(canAlign);
    if (canAlign) {
        if (RebuildSortedControls) BuildSortedControls(DoExport);
        if (FSortedControls) {
            TakeNewChildren();
            const bool flexMask = UMainOptions::MainOptions()->WantFlexMask();
            if (flexMask) {
                if (FOrigWidth == 0) FOrigWidth = width();
                const int parentWidth = parentWidget() ? parentWidget()->contentsRect().width() : 0;
                SetWidthInternal(std::max(CalcWidth(depth), parentWidth - 2 * x()));
            }
            if (Recurse) {
                QList<QPointer<TCustomAutoAlignGroupBox>> boxes;
                for (int32_t i = 0; i < FSortedControls->Count(); ++i)
                    if (auto* box = BoxOf(FSortedControls->GetControlNode(i)->Control.data()))
                        boxes.append(box);
                for (const QPointer<TCustomAutoAlignGroupBox>& box : boxes) {
                    if (!box) continue;
                    if (ChildSpaceHided) {
                        box->SetSpaceHidedHorz(FSpaceHidedHorz);
                        box->SetSpaceHidedVert(FSpaceHidedVert);
                    }
                    box->AlignAll(RebuildSortedControls, Recurse, UseSpaceProperty, ChildSpaceHided,
                                  DoExport);
                }
            }
            PlaceNodes(UseSpaceProperty);
            if (FOrigHeight == 0) FOrigHeight = height();
            if (!FAlignProps->FixedHeight()) {
                const int h = std::max(FFrame->ScaledBottom() + FPlacedBottom, 5);
                if (h != height()) {
                    resize(width(), h);
                    if (TCustomAutoAlignGroupBox* parent = ParentBoxOf(this))
                        parent->RequestResize();
                }
            }
            if (!flexMask) {
                if (FOrigWidth == 0) FOrigWidth = width();
                SetWidthInternal(CalcWidth(depth));
                if (depth == 1 && Designing()) SetNewWidthOfChildGroupBoxes(Recurse);
            }
        }
        SetInvisible(FInvisible);
    }
    TriggerAfterAlignEvent();
}

void TCustomAutoAlignGroupBox::PlaceNodes(bool UseSpaceProperty) {
    const QHash<const QWidget*, QLabel*> labels = LabelsOf(this);
    const int frameLeft = FFrame->ScaledLeft();
    int y = FFrame->ScaledTop();
    int lineTop = y;
    int x = frameLeft;
    int maxRight = frameLeft;
    const bool designing = Designing();
    // The first row shown stands as far below the box's top as its first row
    // was designed to, whichever rows above it are hidden: one row taking
    // the place of another at the top moves nothing.
    int32_t leadingTop = -1;
    bool rowPlaced = false;
    for (int32_t i = 0; i < FSortedControls->Count(); ++i) {
        TControlNode* node = FSortedControls->GetControlNode(i);
        QWidget* c = node->Control;
        if (!c) continue;
        const bool shown = !c->isHidden() || designing || !UseSpaceProperty;
        const bool takesVert = FSpaceHidedVert || shown;
        const bool takesHorz = FSpaceHidedHorz || shown;
        QLabel* label = labels.value(c, nullptr);
        if (node->Vertical) {
            x = frameLeft;
            lineTop = y;
            if (IsAttachedRadio(c)) continue;
            if (leadingTop < 0) leadingTop = node->SpaceTop;
            x += SpecialIndent(c);
            // Horizontally first: a nested box that takes a new width
            // realigns at once, and its new height counts below.
            if (takesHorz) {
                x += node->SpaceLeft;
                if (label) SetLeft(label, label->x() + x - c->x());
                SetLeft(c, x);
                if (AAGroupBox::AnchoredRight(c)) {
                    const int w = width() - c->x() - node->OrigRight;
                    if (w != c->width()) {
                        SetWidth(c, w);
                        // A hidden box hears of no resize.
                        if (auto* box = BoxOf(c); box && !box->isVisible()) box->RequestResize();
                    }
                }
                x += node->SpaceRight + c->width();
                maxRight = std::max(maxRight, x);
            }
            if (takesVert) {
                y += rowPlaced ? node->SpaceTop : std::max(leadingTop, node->SpaceTop);
                rowPlaced = true;
                if (label) SetTop(label, label->y() + y - c->y());
                SetTop(c, y);
                y += node->SpaceBottom + c->height();
            }
        } else {
            if (IsAttachedRadio(c)) continue;
            if (takesHorz) {
                x += node->SpaceLeft;
                if (label) SetLeft(label, label->x() + x - c->x());
                SetLeft(c, x);
                x += node->SpaceRight + c->width();
                maxRight = std::max(maxRight, x);
            }
            if (takesVert) {
                const int top = lineTop + node->SpaceTop;
                if (label) SetTop(label, label->y() + top - c->y());
                SetTop(c, top);
                y = std::max(y, top + c->height() + node->SpaceBottom);
            }
        }
    }
    for (int32_t i = 0; i < FSortedControls->Count(); ++i) {
        QWidget* c = FSortedControls->GetControlNode(i)->Control;
        if (!c || !IsAttachedRadio(c)) continue;
        const QWidget* control = qobject_cast<TCalcRadioButton*>(c)->Control();
        SetLeft(c, control->x() - YRKProcs::GetRadioWidth(true));
        SetTop(c, control->y() - (GraphicProc::IsXPThemeActive() ? 1 : 0));
    }
    FPlacedBottom = y;
}

void TCustomAutoAlignGroupBox::SetWidthInternal(int32_t Value) {
    // At run time the box keeps the width the page gives it.
    if (Designing() && Value != width()) resize(Value, height());
}

int32_t TCustomAutoAlignGroupBox::CalcWidth(int32_t Depth) {
    int32_t w = 0;
    switch (FAlignProps->FixedWidth()) {
    case fwNo:
        w = GetMinWidth();
        break;
    case fwDesigned:
        w = width();
        break;
    case fwParent:
        if (Depth == 1) {
            if (const TCustomAutoAlignGroupBox* parent = ParentBoxOf(this))
                w = parent->width() - parent->Frame()->ScaledLeft() -
                    parent->Frame()->ScaledRight();
            else
                w = GetMinWidth();
        } else {
            w = width();
        }
        break;
    default:
        throw EFQInternal(QStringLiteral("#AG001"));
    }
    return std::max(w, 50);
}

int32_t TCustomAutoAlignGroupBox::GetMinWidth() {
    TakeNewChildren();
    if (!FSortedControls || FSortedControls->Count() == 0) return 0;
    const int frameLeft = FFrame->ScaledLeft();
    int a = frameLeft;
    int b = frameLeft;
    for (int32_t i = 0; i < FSortedControls->Count(); ++i) {
        const TControlNode* node = FSortedControls->GetControlNode(i);
        QWidget* c = node->Control;
        if (!c) continue;
        if (node->Vertical) b = frameLeft;
        if (IsAttachedRadio(c)) continue;
        b += SpecialIndent(c);
        if (FSpaceHidedHorz || !c->isHidden() || Designing()) {
            int w = c->width();
            if (auto* box = BoxOf(c); box && node->GetLonely()) {
                const int min = box->GetMinWidth();
                if (node->Vertical)
                    w = std::max(w, min);
                else if (min != 0)
                    w = min;
            }
            b += node->SpaceLeft + w + node->SpaceRight;
        }
        a = std::max(a, b);
    }
    return a + FFrame->ScaledRight();
}

void TCustomAutoAlignGroupBox::SetNewWidthOfChildGroupBoxes(bool Recurse) {
    for (TCustomAutoAlignGroupBox* box : AutoAlignGroupBoxes()) {
        if (box->AlignProps()->FixedWidth() != fwParent) continue;
        box->SetWidthInternal(width() - FFrame->ScaledLeft() - FFrame->ScaledRight());
        if (Recurse) box->SetNewWidthOfChildGroupBoxes(true);
    }
}

void TCustomAutoAlignGroupBox::AlignControls() {
    if (!Designing()) SetInvisible(FInvisible);
    if (!Designing() && FSortedControls && !FAutoSpacing && !FAligning && !FImporting &&
        FAutoAlign == aaAlways)
        AlignAll(false, false, true, false, true);
}

void TCustomAutoAlignGroupBox::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    try {
        RequestResize();
    } catch (...) {
        ItemControls::ApplicationHandleException();
    }
    AlignHeadButtons();
}

// ---- Labels, radio buttons, containers ----

int32_t TCustomAutoAlignGroupBox::LabelWidth(QLabel* Label) {
    if (!Label) return 0;
    switch (FAlignProps->ResizeLabel()) {
    case rlNone:
        return Label->width();
    case rlUserSize:
        if (LabelSizesItself(Label)) return Label->width();
        break;
    default:
        break;
    }
    if (const auto* calcLabel = qobject_cast<const TFQCalcLabel*>(Label);
        calcLabel && calcLabel->UseShortCaption())
        return FAlignProps->ShortLabelWidth();
    return FAlignProps->GetLongLabelWidth();
}

int32_t TCustomAutoAlignGroupBox::SpecialIndent(QWidget*) {
    return 0;
}

void TCustomAutoAlignGroupBox::OtherAlignments() {
    if (!FSortedControls) return;
    for (int32_t i = 0; i < FSortedControls->Count(); ++i) {
        TControlNode* node = FSortedControls->GetControlNode(i);
        auto* radio = qobject_cast<TCalcRadioButton*>(node->Control.data());
        if (!radio || !radio->AutoConnect()) continue;
        QWidget* control = radio->Control();
        const int w = (radio->isEnabled() ? ItemControls::RadioButtonWidth(control) : 0) +
                      YRKProcs::GetRadioWidth(true);
        SetWidth(radio, w);
        if (control &&
            (FSortedControls->IndexOfControl(control) >= 0 || qobject_cast<QLabel*>(control)))
            node->SpaceLeft = 0;
        if (control) SetHeight(radio, control->height());
    }
}

int32_t TCustomAutoAlignGroupBox::NumEditMinWidth() const {
    return FAlignProps->GetControlWidth();
}

void TCustomAutoAlignGroupBox::ImportCNCParamValues() {
    if (FCalcNumContParam && !FCalcNumContAllign) {
        const int32_t controlWidth = NumEditMinWidth();
        if (FAlignProps->StoredControlWidth() != controlWidth)
            FAlignProps->SetControlWidth(controlWidth);
        const int32_t longWidth = FAlignProps->GetLongLabelWidth();
        if (FAlignProps->StoredLongLabelWidth() != longWidth)
            FAlignProps->SetLongLabelWidth(longWidth);
    } else if (FCalcNumContAllign) {
        const int32_t controlWidth = FCalcNumContAllign->Width() - FCalcNumContAllign->EditWidth() -
                                     FCalcNumContAllign->ButtonWidth();
        if (FAlignProps->StoredControlWidth() != controlWidth)
            FAlignProps->SetControlWidth(controlWidth);
        if (FAlignProps->StoredLongLabelWidth() != FCalcNumContAllign->LongLabelWidth())
            FAlignProps->SetLongLabelWidth(FCalcNumContAllign->LongLabelWidth());
        if (width() != FCalcNumContAllign->ScaledWidth())
            SetWidthInternal(FCalcNumContAllign->ScaledWidth());
    }
}

void TCustomAutoAlignGroupBox::SetCalcNumContParam(TCalcNumContParam* Value) {
    if (Value == FCalcNumContParam) return;
    if (FCalcNumContParam) {
        FCalcNumContParam->RemoveControl(this);
        FCalcNumContParam->OnFree()->Delete(this, &TCustomAutoAlignGroupBox::FQFreeNotify);
    }
    FCalcNumContParam = Value;
    FAlignProps->SetCalcNumContParam(Value);
    if (Value) {
        Value->InsertControl(this);
        Value->OnFree()->Add(this, &TCustomAutoAlignGroupBox::FQFreeNotify);
    }
    ImportCNCParamValues();
}

void TCustomAutoAlignGroupBox::SetCalcNumContAllign(TCalcNumContAllign* Value) {
    if (Value == FCalcNumContAllign) return;
    if (FCalcNumContAllign) {
        FCalcNumContAllign->RemoveControl(this);
        FCalcNumContAllign->OnFree()->Delete(this, &TCustomAutoAlignGroupBox::FQFreeNotify);
    }
    FCalcNumContAllign = Value;
    FAlignProps->SetCalcNumContAllign(Value);
    if (Value) {
        Value->InsertControl(this);
        Value->OnFree()->Add(this, &TCustomAutoAlignGroupBox::FQFreeNotify);
    }
    ImportCNCParamValues();
}

// ---- Auto-spacing ----

void TCustomAutoAlignGroupBox::AutoSpace(bool Vert, bool Hori, bool Tabs, bool Recurse,
                                         bool UseSpaceProperty, bool ChildSpaces, bool AllVert) {
    if (FDestroying || FAlignProps->Locked() || FAutoSpacing) return;
    FAutoSpacing = true;
    TCounterGuard depthGuard(gAutoSpaceDepth);
    TScopeExit done([this] { FAutoSpacing = false; });
    const int depth = gAutoSpaceDepth;
    if (Designing() && (Vert || Hori || AllVert)) BuildSortedControls(true);
    TakeNewChildren();
    if (!FSortedControls || FSortedControls->Count() == 0) return;
    TControlList& nodes = *FSortedControls;
    const QHash<const QWidget*, QLabel*> labels = LabelsOf(this);
    if (AllVert)
        for (int32_t i = 0; i < nodes.Count(); ++i)
            nodes.GetControlNode(i)->Vertical = true;
    if (Recurse) {
        for (TCustomAutoAlignGroupBox* box : AutoAlignGroupBoxes()) {
            if (ChildSpaces) {
                TAlignProps* child = box->AlignProps();
                child->SetSpaceHorz(FAlignProps->SpaceHorz());
                child->SetSpaceVert(FAlignProps->SpaceVert());
                child->SetControlWidth(FAlignProps->GetControlWidth());
                child->SetLongLabelWidth(FAlignProps->GetLongLabelWidth());
                child->SetShortLabelWidth(FAlignProps->ShortLabelWidth());
                child->Spaces()->AssignSpaces(*FAlignProps->Spaces());
            }
            box->AutoSpace(Vert, Hori, Tabs, Recurse, UseSpaceProperty, ChildSpaces, AllVert);
        }
    }
    const TAlignSpaces& spaces = *FAlignProps->Spaces();
    if (Vert) {
        int maxBottom = 0;
        int lineTop = FFrame->ScaledTop();
        for (int32_t i = 0; i < nodes.Count(); ++i) {
            TControlNode* node = nodes.GetControlNode(i);
            QWidget* c = node->Control;
            if (!c || IsAutoConnectRadio(c)) continue;
            const int before =
                qobject_cast<TAutoAlignGroupBox*>(c) ? spaces.BeforeAutoAlignGroupBox() : 0;
            node->SpaceTop = FAlignProps->SpaceVert() + before;
            SetTop(c, lineTop + node->SpaceTop);
            if (QLabel* label = labels.value(c, nullptr)) {
                SetTop(label, c->y() + 3);
                SetWidth(label, LabelWidth(label));
            }
            const int after =
                (AAGroupBox::CtrlUseIndent(c) ? spaces.AfterCalcGroupBox() : 0) +
                (qobject_cast<TCalcRadioGroup*>(c) ? spaces.AfterCalcRadioGroup() : 0);
            maxBottom = std::max(maxBottom, lineTop + before + after + c->height());
            if (node->GetLastInLine()) lineTop = maxBottom + FAlignProps->SpaceVert();
            const bool isGroup = qobject_cast<QGroupBox*>(c) || BoxOf(c);
            const bool isGrid = dynamic_cast<ICalcControlGrid*>(c) != nullptr;
            if (FAlignProps->ResizeCalcControls() && !isGroup && !isGrid && !node->GetLonely() &&
                FAlignProps->ResizeHorzControls())
                SetWidth(c, FAlignProps->GetControlWidth());
            if (AAGroupBox::AnchoredRight(c)) SetWidth(c, width() - c->x() - node->OrigRight);
            node->SpaceBottom = after;
        }
        if (FOrigHeight == 0) FOrigHeight = height();
        if (!FAlignProps->FixedHeight())
            SetHeight(this, std::max(maxBottom + FFrame->ScaledBottom(), 5));
    }
    if (Hori) {
        int maxRight = 0;
        int x = FFrame->ScaledLeft();
        for (int32_t i = 0; i < nodes.Count(); ++i) {
            TControlNode* node = nodes.GetControlNode(i);
            QWidget* c = node->Control;
            if (!c || IsAutoConnectRadio(c)) continue;
            const TControlNode* prev = node->Prev();
            const bool prevRadio =
                prev && qobject_cast<const TCalcRadioButton*>(prev->Control.data()) != nullptr;
            if (prevRadio && prev->Vertical) node->Vertical = true;
            if (node->Vertical)
                x = FFrame->ScaledLeft();
            else if (!prevRadio && prev && prev->Control)
                x += prev->Control->width() + FAlignProps->SpaceHorz();
            node->SpaceLeft = 0;
            const int indent = SpecialIndent(c);
            if (QLabel* label = labels.value(c, nullptr)) {
                SetLeft(label, x + indent);
                SetWidth(label, LabelWidth(label));
                x += label->width() + FAlignProps->SpaceHorz();
                node->SpaceLeft = label->width() + FAlignProps->SpaceHorz();
            }
            SetLeft(c, x + indent);
            maxRight = std::max(maxRight, x + c->width());
            node->SpaceRight = node->GetLastInLine() ? 0 : FAlignProps->SpaceHorz();
        }
        if (FOrigWidth == 0) FOrigWidth = width();
        SetWidthInternal(CalcWidth(depth));
        if (depth == 1) SetNewWidthOfChildGroupBoxes(Recurse);
    }
    OtherAlignments();
    if (Tabs) {
        QList<QWidget*> order;
        for (int32_t i = 0; i < nodes.Count(); ++i) {
            QWidget* c = nodes.GetControlNode(i)->Control;
            if (qobject_cast<QRadioButton*>(c) || qobject_cast<TCalcRadioButton*>(c))
                order.append(c);
        }
        for (int32_t i = 0; i < nodes.Count(); ++i) {
            QWidget* c = nodes.GetControlNode(i)->Control;
            if (c && !order.contains(c) && !qobject_cast<QLabel*>(c)) order.append(c);
        }
        for (int i = 1; i < order.size(); ++i)
            QWidget::setTabOrder(order[i - 1], order[i]);
    }
    if (depth == 1) AlignAll(false, Recurse, UseSpaceProperty, false, true);
}

void TCustomAutoAlignGroupBox::UserAutoAlign() {
    const AAGroupBox::TAutoAlignOptionsDialog& dialog = AutoAlignOptionsDialog();
    if (!dialog) return;
    AAGroupBox::TAutoAlignOptions options;
    if (!dialog(this, options)) return;
    AutoSpace(options.Vertical, options.Horizontal, options.Tabs, options.Recursive, true,
              options.Spaces, options.AllVert);
}

// ---- Structure trees ----

namespace {

TInvisibleStyle InvisibleStyleOf(const TYRKCustomTreeView* Tree) {
    const auto* ag = qobject_cast<const TAGTreeView*>(Tree);
    return ag ? ag->InvisibleStyle() : ivsInvisible;
}

// Hidden on purpose: a box without parent counts as shown before it is.
bool ControlHidden(const QWidget* Control) {
    return Control->isHidden() && Control->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

} // namespace

QList<TYRKCustomTreeView*> TCustomAutoAlignGroupBox::TreeViews() const {
    QList<TYRKCustomTreeView*> trees;
    for (const QPointer<TYRKCustomTreeView>& tree : FTreeViews)
        if (tree) trees.append(tree.data());
    return trees;
}

void TCustomAutoAlignGroupBox::AddTreeView(TYRKCustomTreeView* Tree) {
    if (!Tree) return;
    if (!TreeViews().contains(Tree)) {
        FTreeViews.append(Tree);
        Tree->OnFree()->Add(this, &TCustomAutoAlignGroupBox::FQFreeNotify);
    }
    ExportStructure(Tree, false, InvisibleStyleOf(Tree));
}

void TCustomAutoAlignGroupBox::DelTreeView(TYRKCustomTreeView* Tree) {
    if (!Tree || !TreeViews().contains(Tree)) return;
    FTreeViews.removeAll(QPointer<TYRKCustomTreeView>(Tree));
    Tree->OnFree()->Delete(this, &TCustomAutoAlignGroupBox::FQFreeNotify);
    Tree->clear();
}

void TCustomAutoAlignGroupBox::ExportStructure(TYRKCustomTreeView* Tree, bool ShowControls,
                                               TInvisibleStyle InvisibleStyle) {
    if (!Tree) return;
    auto* ag = qobject_cast<TAGTreeView*>(Tree);
    if (ag && ag->ExportLock()) return;
    {
        TCounterGuard exporting(gExportDepth);
        Tree->clear();
        ExportControl(Tree, this, nullptr, ShowControls, InvisibleStyle);
        Tree->expandAll();
    }
    if (ag && TreeViews().contains(Tree)) ag->FocusChanged();
}

void TCustomAutoAlignGroupBox::ExportControl(TYRKCustomTreeView* Tree, QWidget* Control,
                                             QTreeWidgetItem* ParentNode, bool ShowControls,
                                             TInvisibleStyle InvisibleStyle) {
    if (!Control) return;
    TCustomAutoAlignGroupBox* box = BoxOf(Control);
    const bool running = !Designing();
    if (running) {
        if (InvisibleStyle == ivsInvisible && ControlHidden(Control)) return;
        // A nested box without head line shows no section of its own: it
        // leaves the tree with all it holds.
        if (box && ParentNode && !box->ShowFrame().Contains(sfHeadLine)) return;
    }
    if (box && !box->ShowInTreeView() && qobject_cast<TAGTreeView*>(Tree)) return;
    const bool cut = running && InvisibleStyle == ivsGrayed && ControlHidden(Control);
    if (!box && !ShowControls) return;
    auto* node = ParentNode ? new QTreeWidgetItem(ParentNode) : new QTreeWidgetItem(Tree);
    TYRKCustomTreeView::SetNodeData(node, static_cast<QObject*>(Control));
    TYRKCustomTreeView::SetNodeCut(node, cut);
    if (!box) {
        node->setText(0, Control->objectName());
        Tree->SetNodeImageIndex(node, TAGTreeView::cControlImage, TAGTreeView::cControlImage);
        return;
    }
    node->setText(0, box->Caption());
    if (box->Icon().isNull())
        Tree->SetNodeImageIndex(node, 0, 0);
    else
        Tree->SetNodeIcon(node, box->Icon());
    const int32_t count = box->GetSortedControlCount();
    for (int32_t i = 0; i < count; ++i)
        ExportControl(Tree, box->GetSortControl(i), node, ShowControls, InvisibleStyle);
}

void TCustomAutoAlignGroupBox::UpdateTrees(bool Climb) {
    if (FDestroying) return;
    if (FUpdateCounter > 0) {
        FWantUpdateTrees = true;
        return;
    }
    for (TYRKCustomTreeView* tree : TreeViews())
        ExportStructure(tree, false, InvisibleStyleOf(tree));
    if (Climb)
        if (TCustomAutoAlignGroupBox* parent = ParentBoxOf(this)) parent->UpdateTrees(true);
    FWantUpdateTrees = false;
}

void TCustomAutoAlignGroupBox::AddNavBar(IAAGBNavBar* Bar) {
    if (Bar && !FNavBars.contains(Bar)) FNavBars.append(Bar);
}

void TCustomAutoAlignGroupBox::DelNavBar(IAAGBNavBar* Bar) {
    FNavBars.removeAll(Bar);
}

void TCustomAutoAlignGroupBox::UpdateNavBars(bool Climb) {
    if (FDestroying) return;
    if (FUpdateCounter > 0) {
        FWantUpdateNavBars = true;
        return;
    }
    FWantUpdateNavBars = false;
    // A bar may unregister boxes while it refreshes.
    const QList<IAAGBNavBar*> bars = FNavBars;
    for (IAAGBNavBar* bar : bars)
        if (FNavBars.contains(bar)) bar->RefreshGroupBox(this);
    if (Climb)
        if (TCustomAutoAlignGroupBox* parent = ParentBoxOf(this)) parent->UpdateNavBars(true);
}

void TCustomAutoAlignGroupBox::InformNavBar(TCustomAutoAlignGroupBox* Box) {
    if (FNavBars.isEmpty()) {
        if (TCustomAutoAlignGroupBox* parent = ParentBoxOf(this)) parent->InformNavBar(Box);
        return;
    }
    const QList<IAAGBNavBar*> bars = FNavBars;
    for (IAAGBNavBar* bar : bars)
        bar->GroupBoxActivated(Box);
}

void TCustomAutoAlignGroupBox::SetShowInTreeView(bool Value) {
    if (Value == FShowInTreeView) return;
    FShowInTreeView = Value;
    UpdateTrees(true);
    update();
}

void TCustomAutoAlignGroupBox::ImportStructure(TYRKCustomTreeView* Tree) {
    if (!Tree) return;
    FImporting = true;
    {
        TScopeExit done([this] { FImporting = false; });
        if (Tree->topLevelItemCount() > 0) ImportNode(Tree->topLevelItem(0), 0, parentWidget());
    }
    UpdateTrees(true);
}

void TCustomAutoAlignGroupBox::ImportNode(QTreeWidgetItem* Node, int32_t Position,
                                          QWidget* Target) {
    auto* control =
        qobject_cast<QWidget*>(static_cast<QObject*>(TYRKCustomTreeView::NodeData(Node)));
    if (TYRKCustomTreeView::NodeImageIndex(Node) < TAGTreeView::cControlImage) {
        TCustomAutoAlignGroupBox* box = BoxOf(control);
        if (box) {
            box->SetCaption(Node->text(0));
        } else if (Target) {
            box = new TAutoAlignGroupBox(Target);
            QFont head(QStringLiteral("Segoe UI"), 10, QFont::Bold);
            box->SetHeadLineFont(head);
            box->SetHeadLineFontColor(cNavy);
            box->SetHotHeadLineFontColor(cBlue);
            box->SetCaption(Node->text(0));
            box->BuildSortedControls(false);
            box->show();
            TYRKCustomTreeView::SetNodeData(Node, static_cast<QObject*>(box));
        }
        control = box;
        if (box)
            for (int i = 0; i < Node->childCount(); ++i)
                ImportNode(Node->child(i), i, box);
    }
    if (!control || !Target) return;
    if (control->parentWidget() != Target) {
        MoveIntoBox(control, Target, Position);
    } else if (control != this) {
        if (TCustomAutoAlignGroupBox* target = BoxOf(Target)) {
            const int32_t index = target->IndexOf(control);
            if (index < 0)
                target->InsertControl(Position, control);
            else if (index != Position)
                target->MoveControlNode(index,
                                        std::min(Position, target->GetSortedControlCount() - 1));
        }
    }
}

void TCustomAutoAlignGroupBox::MoveIntoBox(QWidget* Control, QWidget* Target, int32_t Position) {
    TCustomAutoAlignGroupBox* from = ParentBoxOf(Control);
    TCustomAutoAlignGroupBox* to = BoxOf(Target);
    std::unique_ptr<TControlNode> node;
    if (from) node = from->DeleteControl(Control);
    // The boxes would take the move for a control coming or going.
    const bool fromImporting = from && from->FImporting;
    const bool toImporting = to && to->FImporting;
    if (from) from->FImporting = true;
    if (to) to->FImporting = true;
    TScopeExit restore([from, to, fromImporting, toImporting] {
        if (from) from->FImporting = fromImporting;
        if (to) to->FImporting = toImporting;
    });
    auto reparent = [Target](QWidget* W) {
        const bool shown = !W->isHidden();
        W->setParent(Target);
        if (shown) W->show();
    };
    if (QLabel* label = HiddenProperties::LabelOfControl(Control)) reparent(label);
    reparent(Control);
    if (!to) return;
    if (node)
        to->InsertControlNode(Position, std::move(node));
    else
        to->InsertControl(Position, Control);
    to->SetDetailValid(false);
}

void TCustomAutoAlignGroupBox::ShowParentTree() {
    FormParentTree::ShowParentTree(this);
}

// ---- Other operations ----

void TCustomAutoAlignGroupBox::AlignTop(bool TopAlignSection) {
    QScrollArea* area = nullptr;
    for (QWidget* w = parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    if (!area) return;
    QWidget* viewport = area->viewport();
    if (!viewport->isAncestorOf(this)) return;
    const QRect r(mapTo(viewport, QPoint(0, 0)), size());
    auto scroll = [TopAlignSection](QScrollBar* Bar, int Low, int High, int Client) {
        if (TopAlignSection || Low < 0) {
            Bar->setValue(Bar->value() + Low);
        } else if (High > Client) {
            if (High - Low > Client) High = Low + Client;
            Bar->setValue(Bar->value() + High - Client);
        }
    };
    scroll(area->horizontalScrollBar(), r.left(), r.left() + r.width(), viewport->width());
    scroll(area->verticalScrollBar(), r.top(), r.top() + r.height(), viewport->height());
}

bool TCustomAutoAlignGroupBox::SelectFirstFocusable() {
    QWidget* target = nullptr;
    QWidget* form = window();
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (!isAncestorOf(w) || IsHeadButton(w) || w->focusPolicy() == Qt::NoFocus) continue;
        if (!w->isEnabled() || !w->isVisibleTo(form)) continue;
        target = w;
        break;
    }
    if (!target) return false;
    // A hidden window is not shown for it: the field takes the focus once
    // the window is (a window choosing its first field while it is being
    // created stays hidden until it is asked to show).
    if (form->isVisible() && form->isMinimized()) form->showNormal();
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

void TCustomAutoAlignGroupBox::CalcSourceExpert() {
    const AAGroupBox::TCalcSourceChooser& chooser = CalcSourceChooser();
    if (!chooser) return;
    AAGroupBox::TCalcSourceChoice choice;
    if (!chooser(window(), choice) || choice.Entries.isEmpty()) return;
    const int32_t count = GetSortedControlCount();
    int y = FFrame->ScaledTop();
    if (count > 0)
        if (const QWidget* last = FSortedControls->GetControlNode(count - 1)->Control)
            y = last->y() + last->height() + 5;
    QWidget* owner = window();
    for (const QPair<QString, QString>& entry : choice.Entries) {
        QWidget* control = nullptr;
        QWidget* label = nullptr;
        try {
            auto* source = owner->findChild<TCalcSource*>(entry.first);
            TCalcModule* module = source ? source->GetCalcModule() : nullptr;
            if (!module || module->CalcItemIndexByName(entry.second) < 0) continue;
            TCalcItem* item = module->CalcItemByName(entry.second);
            const QString suffix =
                ItemControls::GetControlPostfix(choice.NamingKind, entry.first, entry.second);
            control = ItemControls::NewDefaultControlOfItem(item, source, suffix, this, owner,
                                                            choice.Params, choice.Allign, false);
            if (!control) continue;
            control->move(5, y);
            if (ItemControls::ControlNeedsLabel(ItemControls::ControlClassOfItem(item))) {
                auto* calcLabel = new TFQCalcLabel(this);
                label = calcLabel;
                calcLabel->setObjectName(
                    ItemControls::FindUniqueName(owner, QStringLiteral("FQCalcLabel") + suffix));
                calcLabel->SetCalcSource(source);
                calcLabel->SetCalcItemName(entry.second);
                calcLabel->move(5, y + 3);
                calcLabel->resize(LabelWidth(calcLabel), calcLabel->height());
                calcLabel->setBuddy(control);
                control->move(calcLabel->x() + calcLabel->width() + FAlignProps->SpaceHorz(), y);
                y += std::max(control->height() + 1, calcLabel->height() + 1);
            } else {
                y += control->height() + 1;
            }
            control->show();
            if (label) label->show();
        } catch (...) {
            // This entry is dropped; the others still come.
            delete label;
            delete control;
        }
    }
    if (FAutoAlign == aaAlways || Designing()) AlignAll(true, true, true, false, true);
}

void TCustomAutoAlignGroupBox::MakeVisible() {
    if (OnBeforeAControlBecomesVisible) OnBeforeAControlBecomesVisible(this);
}

QStringList TCustomAutoAlignGroupBox::StructureWarnings() const {
    QStringList warnings;
    if (WantHeadline()) {
        for (QWidget* w = parentWidget(); auto* box = BoxOf(w); w = w->parentWidget())
            if (box->WantHeadline())
                warnings << Tr(u"Uebergeordnete Group mit Ueberschrift gefunden! Das fuehrt zu "
                               u"Fehlern im Ausdruck etc.!") +
                                QStringLiteral("\r[") + objectName() + QStringLiteral(", ") +
                                box->objectName() + u']';
    }
    QScrollArea* area = nullptr;
    for (QWidget* w = parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    if (area) {
        QList<QWidget*> holders{area->viewport()};
        if (area->widget() && !BoxOf(area->widget())) holders << area->widget();
        int boxes = 0;
        for (const QWidget* holder : holders)
            for (QObject* child : holder->children())
                if (BoxOf(child)) ++boxes;
        if (boxes > 1)
            warnings << Tr(u"Mehrere Groups auf der ScrollBox! Das fuehrt zu Fehlern bei der "
                           u"Navigation!") +
                            QStringLiteral("\r[") + area->objectName() + u']';
    }
    return warnings;
}

void TCustomAutoAlignGroupBox::CheckParentForStructure() {
    if (!Designing()) return;
    for (const QString& warning : StructureWarnings())
        YRKComCtrls::YRKMessageDlg(warning, mtWarning, {mbOK}, 0);
}

// ---- Detail levels ----

void TCustomAutoAlignGroupBox::SetDetailLevel(TEDetailLevel Value) {
    if (FFixedHighDetail && Value != dlHigh) return;
    LockAlign();
    LockDetailButtonState();
    LockRefreshDetailLevel();
    TScopeExit unlock([this] {
        UnlockRefreshDetailLevel();
        UnlockDetailButtonState();
        UnLockAlign(aaDetailLevelChange);
    });
    if (Value != FDetailLevel) SetNewDetailLevel(Value);
    SetChildDetailLevel();
    if (!Designing() && (FAutoAlign == aaAlways || FAutoAlign == aaDetailLevelChange))
        RequestResize();
}

void TCustomAutoAlignGroupBox::SetNewDetailLevel(TEDetailLevel Value) {
    LockAlign();
    TScopeExit unlock([this] { UnLockAlign(aaDetailLevelChange); });
    const TEDetailLevel old = FDetailLevel;
    FDetailLevel = Value;
    if (FSelectButton) FSelectButton->update();
    RefreshDetailLevel();
    if (OnDetailLevelChange) OnDetailLevelChange(this, old, Value);
}

void TCustomAutoAlignGroupBox::SetChildDetailLevel() {
    FDetailValidChange = false;
    TScopeExit restore([this] { FDetailValidChange = true; });
    LockAlign();
    LockRefreshDetailLevel();
    {
        TScopeExit unlock([this] {
            UnlockRefreshDetailLevel();
            UnLockAlign(aaDetailLevelChange);
        });
        QList<QPointer<QObject>> children;
        for (QObject* child : this->children())
            if (child->isWidgetType() && !IsHeadButton(child)) children.append(child);
        for (const QPointer<QObject>& child : children)
            if (child) ItemControls::SetDetailLevelOfControl(child, FDetailLevel);
    }
    RefreshDetailButtonState();
}

void TCustomAutoAlignGroupBox::MoreDetails() {
    LockAlign();
    TScopeExit unlock([this] { UnLockAlign(aaDetailLevelChange); });
    NextDetailLevel(true, true, false);
}

void TCustomAutoAlignGroupBox::LessDetails() {
    NextDetailLevel(false, true, false);
}

void TCustomAutoAlignGroupBox::NextDetailLevel(bool More, bool, bool Cycle) {
    int l = FDetailLevel;
    int next = l;
    for (;;) {
        next = More ? std::max(l - 1, int(dlHigh)) : std::min(l + 1, int(dlLow));
        if (next == l) {
            // At the end of the range a cycling step starts again at the other end.
            if (Cycle && l == FDetailLevel) next = More ? dlLow : dlHigh;
            break;
        }
        if (next == FDetailLevel || HasDetailChanges(TEDetailLevel(next))) break;
        l = next;
    }
    SetDetailLevel(TEDetailLevel(next));
}

bool TCustomAutoAlignGroupBox::GetMoreDetailsEnabled() {
    return !IsMostDetail(true);
}

bool TCustomAutoAlignGroupBox::GetLessDetailsEnabled() {
    return !IsLeastDetail(true);
}

bool TCustomAutoAlignGroupBox::IsMostDetail(bool Recursive) {
    if (FFixedHighDetail) return true;
    if (!Recursive) return FDetailLevel == dlHigh;
    if (!(GetMostDetails() >= FDetailLevel)) return false;
    for (TCustomAutoAlignGroupBox* box : AutoAlignGroupBoxes()) {
        const bool counts = !box->isHidden() ||
                            (dynamic_cast<IMultiSwitchGroupBox*>(box) &&
                             ItemControls::InvisibleReasonOfControl(box).Contains(irDetailLevel));
        if (counts && !box->IsMostDetail(true)) return false;
    }
    return true;
}

bool TCustomAutoAlignGroupBox::IsLeastDetail(bool Recursive) {
    if (FFixedHighDetail) return true;
    if (!Recursive) return FDetailLevel == dlLow;
    if (!(FDetailLevel >= GetLeastDetails())) return false;
    for (TCustomAutoAlignGroupBox* box : AutoAlignGroupBoxes())
        if (!box->isHidden() && !box->IsLeastDetail(true)) return false;
    return true;
}

bool TCustomAutoAlignGroupBox::HasDetailChanges(TEDetailLevel Level) {
    if (Designing()) return true;
    const QList<QWidget*> children =
        ChildControlsOf(this, [this](const QObject* o) { return IsHeadButton(o); });
    if (children.isEmpty()) return true;
    for (QWidget* child : children) {
        if (auto* box = qobject_cast<TAutoAlignGroupBox*>(child)) {
            if (!box->isHidden() && box->HasDetailChanges(Level)) return true;
            continue;
        }
        const TCalcItem* item = ItemControls::ItemOfControl(child);
        if (!item) continue;
        const bool onlyLevel =
            HasProperty(child, "InvisibleReason") &&
            ItemControls::InvisibleReasonOfControl(child) == TInvisibleReason{irDetailLevel};
        if (child->isHidden() && !onlyLevel) continue;
        const TEDetailLevel i = item->GetPlaceDetailLevel();
        const TEDetailLevel c = FDetailLevel;
        if ((Level <= i && i < c) || (c < i && i <= Level)) return true;
    }
    return false;
}

TEDetailLevel TCustomAutoAlignGroupBox::GetMostDetails() {
    if (!FDetailValid) RecalcMostAndLeastDetails();
    return FMostDetails;
}

void TCustomAutoAlignGroupBox::RecalcMostAndLeastDetails() {
    FLeastDetails = dlLow;
    FMostDetails = dlHigh;
    SetDetailValid(true);
}

void TCustomAutoAlignGroupBox::SetDetailValid(bool Value) {
    if (Value == FDetailValid || !FDetailValidChange) return;
    FDetailValid = Value;
    if (Value) return;
    RefreshDetailLevel();
    if (TCustomAutoAlignGroupBox* parent = ParentBoxOf(this)) parent->SetDetailValid(false);
}

void TCustomAutoAlignGroupBox::RefreshDetailLevel() {
    if (FRefreshDetailLevelLock > 0) {
        FWantRefreshDetailLevel = true;
        return;
    }
    if (FRefreshing) return;
    FRefreshing = true;
    TScopeExit done([this] {
        FRefreshing = false;
        FWantRefreshDetailLevel = false;
    });
    LockAlign();
    {
        TScopeExit unlock([this] { UnLockAlign(aaDetailLevelChange); });
        // A stored dlInvisible becomes dlHigh; the children are not told.
        FDetailLevel = AAGroupBox::MinDetail(FDetailLevel, GetMostDetails());
    }
    RefreshDetailButtonState();
}

void TCustomAutoAlignGroupBox::RefreshDetailButtonState() {
    if (!FMoreDetailButton || !FLessDetailButton) return;
    if (FDetailButtonStateLock > 0) {
        FWantDetailButtonState = true;
        return;
    }
    const bool most = IsMostDetail(true);
    const bool least = IsLeastDetail(true);
    const bool moreEnabled = FMoreDetailButton->isEnabledTo(this);
    const bool lessEnabled = FLessDetailButton->isEnabledTo(this);
    if ((moreEnabled == most || lessEnabled == least) && OnInternalDetailLevelChange)
        OnInternalDetailLevelChange(this);
    if (moreEnabled != !most) FMoreDetailButton->setEnabled(!most);
    if (lessEnabled != !least) FLessDetailButton->setEnabled(!least);
    if (TCustomAutoAlignGroupBox* parent = ParentBoxOf(this)) {
        parent->SetDetailValid(false);
        parent->RefreshDetailButtonState();
    }
    FWantDetailButtonState = false;
    RefreshLocalDetailButtonState();
}

void TCustomAutoAlignGroupBox::RefreshLocalDetailButtonState() {
    if (!FMoreDetailButton || !FLessDetailButton) return;
    FMoreDetailButton->SetImageIndex(
        !FMoreDetailButton->isEnabledTo(this) || FFixedHighDetail ? cImagePlusGray : cImagePlus);
    FLessDetailButton->SetImageIndex(
        !FLessDetailButton->isEnabledTo(this) || FFixedHighDetail ? cImageMinusGray : cImageMinus);
}

void TCustomAutoAlignGroupBox::LockRefreshDetailLevel() {
    ++FRefreshDetailLevelLock;
}

void TCustomAutoAlignGroupBox::UnlockRefreshDetailLevel() {
    if (FRefreshDetailLevelLock > 0) --FRefreshDetailLevelLock;
    if (FRefreshDetailLevelLock == 0 && FWantRefreshDetailLevel) RefreshDetailLevel();
}

void TCustomAutoAlignGroupBox::LockDetailButtonState() {
    ++FDetailButtonStateLock;
}

void TCustomAutoAlignGroupBox::UnlockDetailButtonState() {
    if (FDetailButtonStateLock > 0) --FDetailButtonStateLock;
    if (FDetailButtonStateLock == 0 && FWantDetailButtonState) RefreshDetailButtonState();
}

void TCustomAutoAlignGroupBox::GetStructureInformation(TStructureList& List) {
    List.append({objectName(), this});
    for (QObject* child : children())
        if (auto* box = BoxOf(child)) {
            List.append({box->objectName(), box});
            box->GetStructureInformation(List);
        }
}

void TCustomAutoAlignGroupBox::GetDetailInformation(QString& Text) {
    Text += QString::number(int(FDetailLevel) - 1);
    for (QObject* child : children())
        if (auto* box = BoxOf(child)) {
            Text += QString::number(int(box->GetDetailLevel()) - 1);
            box->GetDetailInformation(Text);
        }
}

void TCustomAutoAlignGroupBox::SetDetailInformation(const QString& Text) {
    TStructureList list;
    GetStructureInformation(list);
    if (Text.size() != list.size()) return;
    // A stored text with anything but level digits changes nothing.
    for (QChar c : Text)
        if (c != u'0' && c != u'1') return;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (TCustomAutoAlignGroupBox* box = list[i].second)
            box->SetDetailLevel(TEDetailLevel(Text[i].digitValue() + 1));
}

void TCustomAutoAlignGroupBox::SetFixedHighDetail(bool Value) {
    FFixedHighDetail = Value;
    if (Value) {
        SetDetailLevel(dlHigh);
        update();
    }
    RefreshLocalDetailButtonState();
}

// ---- Visibility ----

void TCustomAutoAlignGroupBox::SetInvisible(bool Value) {
    if (Value == FInvisible) return;
    FInvisible = Value;
    RefreshVisible();
    AlignControls();
}

void TCustomAutoAlignGroupBox::SetVisibleMode(TEAAGBVisibleMode Value) {
    if (Value == FVisibleMode) return;
    FVisibleMode = Value;
    RefreshVisible();
}

void TCustomAutoAlignGroupBox::RefreshVisible() {
    const bool visible = !FInvisible && (FVisibleMode == vmEver || GetChildVisible());
    if (visible != isHidden()) return;
    // A box without parent is never shown as a window of its own.
    if (!visible || parentWidget()) setVisible(visible);
    if (TCustomAutoAlignGroupBox* parent = ParentBoxOf(this)) parent->RefreshVisible();
}

bool TCustomAutoAlignGroupBox::GetChildVisible() {
    if (Designing()) return true;
    const QList<QWidget*> children =
        ChildControlsOf(this, [this](const QObject* o) { return IsHeadButton(o); });
    if (children.isEmpty()) return true;
    for (QWidget* child : children) {
        if (!child->isHidden()) return true;
        if (FVisibleMode == vmInvisibleReason && HasProperty(child, "InvisibleReason") &&
            ItemControls::InvisibleReasonOfControl(child) == TInvisibleReason{irDetailLevel})
            return true;
    }
    return false;
}

// ---- Head ----

bool TCustomAutoAlignGroupBox::WantHeadline() const {
    return FShowFrame.Contains(sfHeadLine) && FHeadProps->HeadLine()->Visible() &&
           FFrame->ScaledTop() > 0;
}

bool TCustomAutoAlignGroupBox::WantHotHead() const {
    const QWidget* form = window();
    for (const QWidget* w = form ? form->focusWidget() : nullptr; w; w = w->parentWidget()) {
        const auto* box = qobject_cast<const TCustomAutoAlignGroupBox*>(w);
        if (box && box->HeadProps()->HeadLine()->Visible() && box->ShowFrame().Contains(sfHeadLine))
            return box == this;
    }
    return false;
}

void TCustomAutoAlignGroupBox::SetCaption(const QString& Value) {
    FCaption = Value;
    CaptionChange(this);
}

void TCustomAutoAlignGroupBox::CaptionChange(QObject* Sender) {
    for (TYRKCustomTreeView* tree : TreeViews())
        if (auto* ag = qobject_cast<TAGTreeView*>(tree)) ag->CaptionChange(Sender);
    if (TCustomAutoAlignGroupBox* parent = ParentBoxOf(this)) parent->CaptionChange(Sender);
    update(0, 0, width(), FFrame->ScaledTop());
    InvalidateButtons();
    AlignHeadButtons();
}

void TCustomAutoAlignGroupBox::IconChange(QObject* Sender) {
    for (TYRKCustomTreeView* tree : TreeViews())
        if (auto* ag = qobject_cast<TAGTreeView*>(tree)) ag->IconChange(Sender);
    if (TCustomAutoAlignGroupBox* parent = ParentBoxOf(this)) parent->IconChange(Sender);
    update(0, 0, width(), FFrame->ScaledTop());
    InvalidateButtons();
    AlignHeadButtons();
}

void TCustomAutoAlignGroupBox::SetIcon(const QImage& Value) {
    if (Value == FIcon) return;
    FIcon = Value;
    IconChange(this);
}

void TCustomAutoAlignGroupBox::HeadPropChange() {
    update(0, 0, width(), FFrame->ScaledTop());
    InvalidateButtons();
    CheckParentForStructure();
    AlignHeadButtons();
}

void TCustomAutoAlignGroupBox::HeadFontChanged() {
    update(0, 0, width(), FFrame->ScaledTop());
    InvalidateButtons();
    if (FEqualHeadFonts) {
        FHotHeadLineFont = FHeadLineFont;
        FHotHeadLineFontColor = FHeadLineFontColor;
        FEqualHeadFonts = true;
    }
    AlignHeadButtons();
}

void TCustomAutoAlignGroupBox::HotHeadFontChanged() {
    update(0, 0, width(), FFrame->ScaledTop());
    InvalidateButtons();
    FEqualHeadFonts = false;
    AlignHeadButtons();
}

void TCustomAutoAlignGroupBox::SetHeadLineFont(const QFont& Value) {
    if (ControlFunc::EqualFonts(FHeadLineFont, FHotHeadLineFont)) {
        FHotHeadLineFont = Value;
        HotHeadFontChanged();
    }
    FHeadLineFont = Value;
    HeadFontChanged();
}

void TCustomAutoAlignGroupBox::SetHotHeadLineFont(const QFont& Value) {
    FHotHeadLineFont = Value;
    HotHeadFontChanged();
}

void TCustomAutoAlignGroupBox::SetHeadLineFontColor(TColor Value) {
    FHeadLineFontColor = Value;
    HeadFontChanged();
}

void TCustomAutoAlignGroupBox::SetHotHeadLineFontColor(TColor Value) {
    FHotHeadLineFontColor = Value;
    HotHeadFontChanged();
}

void TCustomAutoAlignGroupBox::SetShowFrame(TShowFrame Value) {
    if (Value == FShowFrame) return;
    FShowFrame = Value;
    update();
    CheckParentForStructure();
    AlignHeadButtons();
}

void TCustomAutoAlignGroupBox::SetWantPrint(bool Value) {
    if (Value == FWantPrint) return;
    FWantPrint = Value;
    if (OnWantPrintChange) OnWantPrintChange(this);
    if (FWantPrintButton) FWantPrintButton->SetImageIndex(Value ? cImagePrint : cImageNoPrint);
}

void TCustomAutoAlignGroupBox::InvalidateButtons() {
    if (YRKProcs::RunningInVCL()) return;
    for (QWidget* button :
         {static_cast<QWidget*>(FMoreDetailButton), static_cast<QWidget*>(FLessDetailButton),
          static_cast<QWidget*>(FWantPrintButton)})
        if (button) button->update();
}

void TCustomAutoAlignGroupBox::ApplyMainOptionsSettings() {
    if (YRKProcs::RunningInVCL()) return;
    const TMainOptions* options = UMainOptions::MainOptions();
    FHeadLineFont.setPixelSize(PixelsOfFontHeight(Scale(options->HeadLineFontHeight())));
    HeadFontChanged();
    FHotHeadLineFont.setPixelSize(PixelsOfFontHeight(Scale(options->HotHeadLineFontHeight())));
    HotHeadFontChanged();
    if (!options->HeadLineFontName().isEmpty()) {
        FHeadLineFont.setFamily(options->HeadLineFontName());
        HeadFontChanged();
    }
    if (!options->HotHeadLineFontName().isEmpty()) {
        FHotHeadLineFont.setFamily(options->HotHeadLineFontName());
        HotHeadFontChanged();
    }
    ApplyFontStyles(FHeadLineFont, options->HeadLineFontStyle());
    HeadFontChanged();
    ApplyFontStyles(FHotHeadLineFont, options->HotHeadLineFontStyle());
    HotHeadFontChanged();
    QFont boxFont = font();
    if (!options->ItemFontName().isEmpty()) boxFont.setFamily(options->ItemFontName());
    boxFont.setPointSize(options->FontSize());
    setFont(boxFont);
}

int32_t TCustomAutoAlignGroupBox::HeadHeight(bool Hot) const {
    const bool classic = GraphicProc::FqStyle()->WantFluvon6Style();
    return QFontMetrics(Hot ? FHotHeadLineFont : FHeadLineFont).height() + (classic ? 0 : 2);
}

int32_t TCustomAutoAlignGroupBox::ShadowOf(TColor& TextColor, TColor& ShadowColor) const {
    ShadowColor = GraphicProc::clWhite;
    const TLabelProps* headLine = FHeadProps->HeadLine();
    switch (headLine->ShadowStyle()) {
    case sstRaised:
        return -1;
    case sstLowered:
        return 1;
    case sstHasShadow:
        ShadowColor = GraphicProc::FromQColor(headLine->ShadowColor());
        return headLine->ShadowOffset();
    case sstNormalWithDisable:
        if (isEnabled()) return 0;
        TextColor = GraphicProc::clBtnShadow;
        ShadowColor = GraphicProc::clBtnHighlight;
        return 1;
    case sstNoShadow:
        return 0;
    }
    throw EFQInternal(QStringLiteral("#AG004"));
}

TAAGHeadProps::TPositions TCustomAutoAlignGroupBox::HeadPositions(bool Hot, TColor& TextColor,
                                                                  TColor& ShadowColor,
                                                                  int32_t& Offset) {
    const bool classic = GraphicProc::FqStyle()->WantFluvon6Style();
    if (classic)
        TextColor = Hot ? FHotHeadLineFontColor : FHeadLineFontColor;
    else
        TextColor = GraphicProc::GetFQColor(Hot ? cciActiveCaptionFont : cciInactiveCaptionFont, 0);
    Offset = ShadowOf(TextColor, ShadowColor);
    const int hh = HeadHeight(Hot);
    TAAGHeadProps::TPositions widths{};
    widths[TAAGHeadProps::heSelectButton] = Scale(18);
    widths[TAAGHeadProps::heDetailButton] = 2 * Scale(18);
    widths[TAAGHeadProps::heWantPrintButton] = Scale(20);
    widths[TAAGHeadProps::heSymbol] = FHeadProps->Symbol()->Stretch() ? hh : FIcon.width();
    widths[TAAGHeadProps::heHeadLine] =
        QFontMetrics(Hot ? FHotHeadLineFont : FHeadLineFont).horizontalAdvance(FCaption) + Offset;
    return FHeadProps->CalcPositions(widths, width());
}

QList<THeadTextDraw> TCustomAutoAlignGroupBox::HeadLineTextDraws() {
    QList<THeadTextDraw> draws;
    const bool hot = WantHotHead();
    TColor textColor = 0;
    TColor shadowColor = 0;
    int32_t offset = 0;
    const TAAGHeadProps::TPositions x = HeadPositions(hot, textColor, shadowColor, offset);
    if (!FShowFrame.Contains(sfHeadLine) || !FHeadProps->HeadLine()->Visible()) return draws;
    const int left = x[TAAGHeadProps::heHeadLine];
    if (offset != 0) draws.append({QPoint(left + offset, offset), shadowColor});
    // Black text is drawn in the nearest colour that is not black.
    const TColor color = ColorToRGB(textColor) == GraphicProc::clBlack
                             ? GraphicProc::RGBToColor(0, 0, 1)
                             : textColor;
    const bool classic = GraphicProc::FqStyle()->WantFluvon6Style();
    draws.append({QPoint(left, classic ? 0 : 1), color});
    return draws;
}

void TCustomAutoAlignGroupBox::AlignHeadButtons() {
    if (!FSelectButton || !FWantPrintButton || !FMoreDetailButton || !FLessDetailButton) return;
    TAAGHeadProps::TPositions x{};
    try {
        TColor textColor = 0;
        TColor shadowColor = 0;
        int32_t offset = 0;
        x = HeadPositions(WantHotHead(), textColor, shadowColor, offset);
    } catch (const Exception&) {
        // The painting reports the bad head settings.
        return;
    }
    const bool classic = GraphicProc::FqStyle()->WantFluvon6Style();
    const TAAGHeadProps& props = *FHeadProps;
    const int s20 = Scale(20);
    const int s18 = Scale(18);
    if (props.SelectButton()->Visible())
        SetGeometry(FSelectButton, QRect(x[TAAGHeadProps::heSelectButton], 0, s20, s20));
    else
        SetGeometry(FSelectButton, QRect(FSelectButton->x(), 0, FSelectButton->width(), 0));
    FSelectButton->setVisible(props.SelectButton()->Visible());
    const int top = classic ? 0 : 1;
    if (props.WantPrintButton()->Visible() && WantHeadline())
        SetGeometry(FWantPrintButton, QRect(x[TAAGHeadProps::heWantPrintButton], top, s20, s20));
    else
        SetGeometry(FWantPrintButton,
                    QRect(FWantPrintButton->x(), top, FWantPrintButton->width(), 0));
    FWantPrintButton->setVisible(props.WantPrintButton()->Visible());
    const int detailX = x[TAAGHeadProps::heDetailButton];
    if (props.DetailButton()->Visible()) {
        SetGeometry(FLessDetailButton, QRect(detailX, top, s18, s18));
        SetGeometry(FMoreDetailButton, QRect(detailX + FLessDetailButton->width(), top, s18, s18));
    } else {
        SetGeometry(FLessDetailButton,
                    QRect(FLessDetailButton->x(), top, FLessDetailButton->width(), 0));
        SetGeometry(FMoreDetailButton,
                    QRect(FMoreDetailButton->x(), top, FMoreDetailButton->width(), 0));
    }
    FLessDetailButton->setVisible(props.DetailButton()->Visible());
    FMoreDetailButton->setVisible(props.DetailButton()->Visible());
    if (!props.DetailButton()->HintPlus().isEmpty())
        FMoreDetailButton->setToolTip(props.DetailButton()->HintPlus());
    if (!props.DetailButton()->HintMinus().isEmpty())
        FLessDetailButton->setToolTip(props.DetailButton()->HintMinus());
    RefreshLocalDetailButtonState();
}

void TCustomAutoAlignGroupBox::paintEvent(QPaintEvent* Event) {
    QString error;
    {
        QPainter canvas(this);
        try {
            PaintTo(canvas, Event->rect());
            FPaintFailed = false;
        } catch (const Exception& e) {
            error = e.Message();
        }
    }
    // Reported once, after the painting: a message box inside it would
    // paint the box again.
    if (!error.isEmpty() && !FPaintFailed) {
        FPaintFailed = true;
        QMetaObject::invokeMethod(
            this, [error] { YRKComCtrls::YRKMessageDlg(error, mtError, {mbOK}, 0); },
            Qt::QueuedConnection);
    }
}

void TCustomAutoAlignGroupBox::PaintTo(QPainter& Canvas, const QRect& Clip) {
    const bool classic = GraphicProc::FqStyle()->WantFluvon6Style();
    const bool hot = WantHotHead();
    const TColor headColor =
        GraphicProc::GetFQColor(hot ? cciActiveCaption1 : cciInactiveCaption1, 0);
    Canvas.fillRect(Clip, ToQColor(FColor));
    const QFont& font = hot ? FHotHeadLineFont : FHeadLineFont;
    FIsHot = hot;
    const int hh = HeadHeight(hot);
    const int w = width();
    const int h = height();

    // Frame.
    QRect frame = EdgeRect(0, hh / 2 - 1, w - 1, h - 1);
    auto drawFrameLines = [this, &Canvas](const QRect& R, TColor Pen) {
        const QColor color = ToQColor(Pen);
        const int l = R.left();
        const int t = R.top();
        const int r = R.left() + R.width();
        const int b = R.top() + R.height();
        if (FShowFrame.Contains(sfLeft) && FShowFrame.Contains(sfRight) &&
            FShowFrame.Contains(sfTop) && FShowFrame.Contains(sfBottom)) {
            Canvas.setPen(color);
            Canvas.setBrush(Qt::NoBrush);
            Canvas.drawRect(l, t, r - l - 1, b - t - 1);
            return;
        }
        Canvas.setPen(color);
        if (FShowFrame.Contains(sfLeft)) Canvas.drawLine(l, t, l, b);
        if (FShowFrame.Contains(sfRight)) Canvas.drawLine(r, t, r, b);
        if (FShowFrame.Contains(sfTop)) Canvas.drawLine(l, t, r, t);
        if (FShowFrame.Contains(sfBottom)) Canvas.drawLine(l, b, r, b);
    };
    TColor pen = GraphicProc::clWindowFrame;
    if (FCtl3D) {
        frame.adjust(1, 1, 0, 0);
        if (classic) drawFrameLines(frame, GraphicProc::clBtnHighlight);
        frame.translate(-1, -1);
        pen = GraphicProc::clBtnShadow;
    }
    if (classic)
        drawFrameLines(frame, pen);
    else if (FShowFrame.Contains(sfTop))
        Canvas.fillRect(EdgeRect(0, 0, w - 1, hh), ToQColor(headColor));

    // Head line.
    TColor textColor = 0;
    TColor shadowColor = 0;
    int32_t offset = 0;
    const TAAGHeadProps::TPositions x = HeadPositions(hot, textColor, shadowColor, offset);
    if (FShowFrame.Contains(sfHeadLine) && FHeadProps->HeadLine()->Visible()) {
        Canvas.setFont(font);
        const QFontMetrics metrics(font);
        const int left = x[TAAGHeadProps::heHeadLine];
        if (classic)
            Canvas.fillRect(EdgeRect(left - 1, 0,
                                     left + metrics.horizontalAdvance(FCaption) + offset,
                                     hh + offset),
                            ToQColor(FColor));
        for (const THeadTextDraw& draw : HeadLineTextDraws()) {
            Canvas.setPen(ToQColor(draw.Color));
            Canvas.drawText(draw.At + QPoint(0, metrics.ascent()), FCaption);
        }
    }

    // Symbol.
    if (FHeadProps->Symbol()->Visible() && FIcon.height() > 0) {
        const bool stretch = FHeadProps->Symbol()->Stretch();
        const QSize size =
            stretch ? QSize(int(std::lround(double(FIcon.width()) / FIcon.height() * hh)), hh)
                    : FIcon.size();
        QImage picture(size, QImage::Format_ARGB32);
        picture.fill(ToQColor(FColor));
        QImage icon = FIcon.convertToFormat(QImage::Format_ARGB32);
        // The colour of the bottom-left pixel is see-through.
        const QRgb transparent = icon.pixel(0, icon.height() - 1);
        for (int py = 0; py < icon.height(); ++py) {
            auto* line = reinterpret_cast<QRgb*>(icon.scanLine(py));
            for (int px = 0; px < icon.width(); ++px)
                if (line[px] == transparent) line[px] = qRgba(0, 0, 0, 0);
        }
        QPainter p(&picture);
        p.drawImage(QRect(QPoint(0, 0), size), icon);
        p.end();
        Canvas.drawImage(QPoint(x[TAAGHeadProps::heSymbol], 0), picture);
    }

    AlignHeadButtons();
}

void TCustomAutoAlignGroupBox::FocusChanged() {
    if (FDestroying) return;
    for (TYRKCustomTreeView* tree : TreeViews())
        if (auto* ag = qobject_cast<TAGTreeView*>(tree)) ag->FocusChanged();
    if (!isVisible()) return;
    const bool hot = WantHotHead();
    if (hot == FIsHot) return;
    if (hot) InformNavBar(this);
    if (!ControlFunc::EqualFonts(FHeadLineFont, FHotHeadLineFont)) {
        repaint();
        InvalidateButtons();
    } else {
        update();
    }
}

void TCustomAutoAlignGroupBox::mousePressEvent(QMouseEvent* Event) {
    QWidget::mousePressEvent(Event);
    if (Event->button() != Qt::LeftButton) return;
    try {
        if (Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
            if (auto* form = qobject_cast<TFormFluvon*>(window())) form->ShowControlInfos(this);
        if (!FMoreDetailButton || !FLessDetailButton || !FShowFrame.Contains(sfTop)) return;
        const QPoint at = Event->position().toPoint();
        if (at.y() >= FFrame->ScaledTop()) return;
        // The first click into a head that is not hot only activates the box.
        if (!WantHotHead() && SelectFirstFocusable()) return;
        for (const QWidget* button :
             {static_cast<QWidget*>(FMoreDetailButton), static_cast<QWidget*>(FLessDetailButton)})
            if (button->isVisible() && button->geometry().contains(at)) return;
        if (FMoreDetailButton->isEnabledTo(this))
            MoreDetails();
        else if (FLessDetailButton->isEnabledTo(this))
            LessDetails();
        if (!WantHotHead()) SelectFirstFocusable();
    } catch (...) {
        ItemControls::ApplicationHandleException();
    }
}

void TCustomAutoAlignGroupBox::changeEvent(QEvent* Event) {
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange) update();
}

// ---- Properties ----

void TCustomAutoAlignGroupBox::SetAlignProps(TAlignProps* Value) {
    FAlignProps->Assign(Value);
}

void TCustomAutoAlignGroupBox::SetAutoAlign(TEAutoAlign Value) {
    if (Value == FAutoAlign) return;
    FAutoAlign = Value;
    if (Value == aaAlways && !Designing()) AlignAll(false, false, true, false, false);
}

void TCustomAutoAlignGroupBox::SetFrame(TFrameProp* Value) {
    if (!Value || Value->IsEqual(*FFrame)) return;
    FFrame->Assign(Value);
    CheckParentForStructure();
}

void TCustomAutoAlignGroupBox::SetSpaceHidedHorz(bool Value) {
    FSpaceHidedHorz = Value;
    if (FAutoAlign == aaAlways && !Designing()) AlignAll(false, false, true, false, false);
}

void TCustomAutoAlignGroupBox::SetSpaceHidedVert(bool Value) {
    FSpaceHidedVert = Value;
    if (FAutoAlign == aaAlways && !Designing()) AlignAll(false, false, true, false, false);
}

void TCustomAutoAlignGroupBox::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    update();
}

void TCustomAutoAlignGroupBox::SetCtl3D(bool Value) {
    if (Value == FCtl3D) return;
    FCtl3D = Value;
    update();
}

// ---- TAutoAlignGroupBox ----

TAutoAlignGroupBox::TAutoAlignGroupBox(QWidget* AOwner) : TCustomAutoAlignGroupBox(AOwner) {}

const TClassInfo* TAutoAlignGroupBox::ClassInfo() {
    static const TClassInfo info = ItemControls::ControlClassInfo<TAutoAlignGroupBox>();
    return &info;
}

// ---- Free routines ----

namespace AAGroupBox {

TEDetailLevel MaxDetail(TEDetailLevel A, TEDetailLevel B) {
    return std::min(A, B);
}

TEDetailLevel MinDetail(TEDetailLevel A, TEDetailLevel B) {
    return std::max(A, B);
}

bool CtrlUseIndent(const QWidget* Control) {
    const auto* box = dynamic_cast<const IMultiSwitchGroupBox*>(Control);
    return box && box->GetUseIndent();
}

bool SameLine(const QRect& A, const QRect& B) {
    const int minHeight = std::min(A.height(), B.height());
    const int minWidth = std::min(A.width(), B.width());
    if (minHeight <= 0 || minWidth <= 0) return false;
    const double v =
        double(std::min(A.top() + A.height(), B.top() + B.height()) - std::max(A.top(), B.top())) /
        minHeight;
    const double h = double(std::min(A.left() + A.width(), B.left() + B.width()) -
                            std::max(A.left(), B.left())) /
                     minWidth;
    return v > h && v >= 0.5;
}

bool SameLine(const QWidget* A, const QWidget* B) {
    return A && B && SameLine(A->geometry(), B->geometry());
}

bool ComesBefore(const QWidget* A, const QWidget* B) {
    const QRect a = A->geometry();
    const QRect b = B->geometry();
    if (!SameLine(a, b) && a.top() != b.top()) {
        const bool radio =
            qobject_cast<const TCalcRadioButton*>(A) || qobject_cast<const TCalcRadioButton*>(B);
        if (radio && std::abs(a.top() - b.top()) < a.height()) return a.left() < b.left();
        return a.top() < b.top();
    }
    return a.left() < b.left();
}

bool AnchoredRight(const QObject* Control) {
    if (!Control) return false;
    const QVariant anchors = Control->property("Anchors");
    return anchors.isValid() && anchors.canConvert<TAnchors>() &&
           anchors.value<TAnchors>().Contains(akRight);
}

void SetCalcSourceChooser(TCalcSourceChooser Chooser) {
    CalcSourceChooser() = std::move(Chooser);
}

void SetAutoAlignOptionsDialog(TAutoAlignOptionsDialog Dialog) {
    AutoAlignOptionsDialog() = std::move(Dialog);
}

} // namespace AAGroupBox
