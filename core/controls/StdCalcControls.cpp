#include "core/controls/StdCalcControls.h"

#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/UsefulClasses.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/AssignError.h"
#include "base/rtl/Classes.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "core/controls/Fluvon.Style.Decl.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/FFluvon.h"
#include "core/windows/UMainOptions.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

// Forwards the notices a bound control receives from its source and from the
// program options; a QObject, so that the event lists drop it by themselves.
class TCalcBindingNotifier : public QObject {
public:
    explicit TCalcBindingNotifier(TCalcBoundControl* Binding) : fBinding(Binding) {}
    void SourceFreed(QObject*) { fBinding->CalcSourceFreed(); }
    void OptionsChanged(QObject*) { fBinding->MainOptionsChange(); }

private:
    TCalcBoundControl* fBinding;
};

namespace {

using namespace Fluvon::Style::Decl;

const TClassRegistration cFQCalcLabelRegistration(TFQCalcLabel::ClassInfo());
const TClassRegistration cFQCalcEditRegistration(TFQCalcEdit::ClassInfo());
const TClassRegistration cCalcCheckBoxRegistration(TCalcCheckBox::ClassInfo());
const TClassRegistration cCalcRadioGroupRegistration(TCalcRadioGroup::ClassInfo());
const TClassRegistration cCalcComboBoxRegistration(TCalcComboBox::ClassInfo());
const TClassRegistration cCalcListBoxRegistration(TCalcListBox::ClassInfo());
const TClassRegistration cCalcRadioButtonRegistration(TCalcRadioButton::ClassInfo());

// The focus colours of every control with colour sets: a light yellow.
constexpr TColor cFocusBgColor = 0xE1FFFF;

// A caption as a button shows it literally (no mnemonic).
QString Literal(const QString& Text) {
    return QString(Text).replace(u'&', QStringLiteral("&&"));
}

QString CaptionOf(const TCalcItem* Item, bool UseShortCaption) {
    if (!Item) return QString();
    return UseShortCaption ? Item->GetShortCaption() : Item->GetCaption();
}

void SetWidgetColor(QWidget* Widget, QPalette::ColorRole Role, TColor Color) {
    QPalette palette = Widget->palette();
    palette.setColor(Role, GraphicProc::ToQColor(Color));
    Widget->setPalette(palette);
}

// The translated values of the item when it is a multi-state switch.
TCustomCalcMultiSwitch* MultiSwitchOf(TCalcItem* Item) {
    return qobject_cast<TCustomCalcMultiSwitch*>(Item);
}

QStringList ValuesOf(const TCustomCalcMultiSwitch* Switch) {
    return Switch->GetTranslatedValueList()->ToQStringList();
}

// The character a key event types, 0 for none.
char16_t TypedChar(const QKeyEvent* Event) {
    const QString text = Event->text();
    return text.isEmpty() ? char16_t(0) : text.at(0).unicode();
}

// The characters that start an edit: Backspace, Ctrl+V, Ctrl+X and the
// printable characters of the first code page.
bool StartsEdit(const QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Backspace) return true;
    const char16_t c = TypedChar(Event);
    return c == 8 || c == 22 || c == 24 || (c >= 32 && c <= 255);
}

// A focus change that does not leave the control: its window or a pop-up
// of its own took the focus for a while.
bool IsPassingFocusChange(const QFocusEvent* Event) {
    return Event->reason() == Qt::ActiveWindowFocusReason ||
           Event->reason() == Qt::PopupFocusReason;
}

// Takes the focus back once the current focus change is over.
void RefocusLater(QWidget* Widget) {
    QTimer::singleShot(0, Widget, [Widget] { Widget->setFocus(Qt::OtherFocusReason); });
}

bool EqualTextIgnoringCase(const QString& A, const QString& B) {
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

} // namespace

namespace StdCalcControls {

TColor CaptionColorOf(const TCalcItem* Item) {
    const TMainOptions* options = UMainOptions::MainOptions();
    if (options->WantMissing() && Item->GetInputState() == isUser &&
        Item->GetTroubleType() == cmMissingParameter)
        return options->EditTxColorMissing();
    if (options->WantImportant() && Item->GetImportant()) return options->EditTxColorImportant();
    return GraphicProc::clBlack;
}

} // namespace StdCalcControls

using StdCalcControls::CaptionColorOf;

// ---- TFQCalcEditColors ----

TFQCalcEditColors::TFQCalcEditColors(QObject* AOwner) : QObject(AOwner) {}

void TFQCalcEditColors::Change(TColor& Field, TColor Value, TFQCalcEditElement Element) {
    if (Field == Value) return;
    Field = Value;
    if (OnChange) OnChange(Element);
}

void TFQCalcEditColors::SetCalcBgColor(TColor Value) {
    Change(FCalcBgColor, Value, elBg);
}
void TFQCalcEditColors::SetCalcFontColor(TColor Value) {
    Change(FCalcFontColor, Value, elFont);
}
void TFQCalcEditColors::SetDisBgColor(TColor Value) {
    Change(FDisBgColor, Value, elBg);
}
void TFQCalcEditColors::SetDisFontColor(TColor Value) {
    Change(FDisFontColor, Value, elFont);
}
void TFQCalcEditColors::SetNormBgColor(TColor Value) {
    Change(FNormBgColor, Value, elBg);
}
void TFQCalcEditColors::SetNormFontColor(TColor Value) {
    Change(FNormFontColor, Value, elFont);
}

TColor TFQCalcEditColors::Color(TECalcEditColors Which) const {
    switch (Which) {
    case ecNormFont:
        return FNormFontColor;
    case ecNormBg:
        return FNormBgColor;
    case ecDisFont:
        return FDisFontColor;
    case ecDisBg:
        return FDisBgColor;
    case ecCalcFont:
        return FCalcFontColor;
    case ecCalcBg:
        return FCalcBgColor;
    }
    return FNormBgColor;
}

void TFQCalcEditColors::Assign(const QObject* Source) {
    const auto* source = qobject_cast<const TFQCalcEditColors*>(Source);
    if (!source) Rtl::RaiseAssignError(Source, "TFQCalcEditColors");
    FCalcBgColor = source->FCalcBgColor;
    FCalcFontColor = source->FCalcFontColor;
    FDisBgColor = source->FDisBgColor;
    FDisFontColor = source->FDisFontColor;
    FNormBgColor = source->FNormBgColor;
    FNormFontColor = source->FNormFontColor;
    if (OnChange) OnChange(elFont);
}

bool TFQCalcEditColors::EqualsTo(const TFQCalcEditColors& Other) const {
    return FCalcBgColor == Other.FCalcBgColor && FCalcFontColor == Other.FCalcFontColor &&
           FDisBgColor == Other.FDisBgColor && FDisFontColor == Other.FDisFontColor &&
           FNormBgColor == Other.FNormBgColor && FNormFontColor == Other.FNormFontColor;
}

void TFQCalcEditColors::GetColorsOfState(tDisplayState State, TColor& Bg, TColor& Font) const {
    switch (State) {
    case dsDisabled:
    case dsCutOff:
        Bg = FDisBgColor;
        Font = FDisFontColor;
        return;
    case dsReadOnly:
        Bg = FCalcBgColor;
        Font = FCalcFontColor;
        return;
    case dsNormal:
    case dsInvisible:
        Bg = FNormBgColor;
        Font = FNormFontColor;
        return;
    }
    throw EFQInternal(QStringLiteral("#SC001"));
}

// ---- Print options ----

TCalcControlPrintOptions::TCalcControlPrintOptions(QObject* AOwner)
    : QObject(AOwner), FMargins(new TFrameProp(this)) {}

TCalcControlPrintOptions::~TCalcControlPrintOptions() = default;

void TCalcControlPrintOptions::SetMargins(TFrameProp* Value) {
    if (Value) FMargins->Assign(Value);
}

bool TCalcControlPrintOptions::IsMarginsStored() const {
    return !FMargins->IsNull();
}

void TCalcControlPrintOptions::Assign(const QObject* Source) {
    const auto* source = qobject_cast<const TCalcControlPrintOptions*>(Source);
    if (!source) Rtl::RaiseAssignError(Source, metaObject()->className());
    FMargins->Assign(source->FMargins);
}

TFQCalcLabelPrintOptions::TFQCalcLabelPrintOptions(QObject* AOwner)
    : TCalcControlPrintOptions(AOwner) {}

void TFQCalcLabelPrintOptions::Assign(const QObject* Source) {
    TCalcControlPrintOptions::Assign(Source);
    if (const auto* source = qobject_cast<const TFQCalcLabelPrintOptions*>(Source))
        FPrintLabelStyle = source->FPrintLabelStyle;
}

// ---- TCalcBoundControl ----

TCalcBoundControl::TCalcBoundControl(QWidget* Self, QWidget* Owner, bool WantUpdateData,
                                     bool SetWinControl)
    : fSelf(Self), fNotifier(std::make_unique<TCalcBindingNotifier>(this)) {
    // The parts of a numeric field show the field's item through its link.
    TFieldCalcLink* shared = nullptr;
    if (Owner && Owner->inherits("TCalcNumContainer"))
        shared = ItemControls::CalcLinkOfControl(Owner);
    fOwnsLink = !shared;
    fCalcLink = shared ? shared : new TFieldCalcLink();
    if (fOwnsLink) {
        if (SetWinControl) fCalcLink->SetWinControl(Self);
        fCalcLink->OnDataChange = [this](QObject*) { DataChange(); };
        fCalcLink->OnEditingChange = [this](QObject*) { EditingChange(); };
        if (WantUpdateData) fCalcLink->OnUpdateData = [this](QObject*) { UpdateData(); };
    }
    UMainOptions::MainOptions()->OnChange()->Add(fNotifier.get(),
                                                 &TCalcBindingNotifier::OptionsChanged);
}

TCalcBoundControl::~TCalcBoundControl() {
    // The toolkit's part of the control outlives the link: signals it sends
    // while it goes (a focus change, an emptied list) must not reach here.
    QObject::disconnect(fSelf, nullptr, fSelf, nullptr);
    if (qApp) QObject::disconnect(qApp, nullptr, fSelf, nullptr);
    WatchSource(nullptr);
    if (fOwnsLink) {
        fCalcLink->OnDataChange = nullptr;
        fCalcLink->OnEditingChange = nullptr;
        fCalcLink->OnUpdateData = nullptr;
        delete fCalcLink;
    }
}

void TCalcBoundControl::InitBinding() {
    // Unbound yet: shown unless Invisible, but disabled and empty, as a
    // control whose item is lost.
    EditingChange();
    MainOptionsChange();
}

TCalcSource* TCalcBoundControl::GetCalcSource() const {
    return fCalcLink->GetCalcSource();
}

void TCalcBoundControl::SetCalcSource(TCalcSource* Value) {
    if (Value == fWatchedSource && Value == GetCalcSource()) return;
    fCalcLink->SetCalcSource(Value);
    // A part of a numeric field shows the field's link, whose source is the
    // field's: the field hears of the source's end and unbinds its parts.
    // Unbinding the shared link from here would rebuild the field's edits
    // while this control is still at work.
    WatchSource(fOwnsLink ? Value : nullptr);
}

void TCalcBoundControl::WatchSource(TCalcSource* Source) {
    if (Source == fWatchedSource) return;
    if (fWatchedSource)
        fWatchedSource->OnFree()->Delete(fNotifier.get(), &TCalcBindingNotifier::SourceFreed);
    fWatchedSource = Source;
    if (Source) Source->OnFree()->Add(fNotifier.get(), &TCalcBindingNotifier::SourceFreed);
}

void TCalcBoundControl::CalcSourceFreed() {
    SetCalcSource(nullptr);
}

QString TCalcBoundControl::GetCalcItemName() const {
    return fCalcLink->GetCalcItemName();
}

void TCalcBoundControl::SetCalcItemName(const QString& Value) {
    fCalcLink->SetCalcItemName(Value);
}

TCalcItem* TCalcBoundControl::GetCalcItem() const {
    return fCalcLink->GetCalcItem();
}

void TCalcBoundControl::SetDetailLevel(TEDetailLevel Value) {
    if (Value == FDetailLevel) return;
    // The group box owns the level of the page.
    if (IAutoAlignGroupBox* box = ItemControls::AutoAlignGroupBoxOf(fSelf))
        FDetailLevel = box->GetDetailLevel();
    else
        FDetailLevel = Value;
    RefreshVisible();
}

void TCalcBoundControl::SetInvisible(bool Value) {
    if (Value == fInvisible) return;
    fInvisible = Value;
    RefreshVisible();
}

void TCalcBoundControl::SetHideOnItemHide(bool Value) {
    if (Value == FHideOnItemHide) return;
    FHideOnItemHide = Value;
    RefreshVisible();
}

TCalcItem* TCalcBoundControl::VisibilityItem() const {
    return fCalcLink->GetCalcItem();
}

tDisplayState TCalcBoundControl::VisibilityDisplayState() const {
    return fCalcLink->GetDisplayState();
}

TInvisibleReason TCalcBoundControl::GetInvisibleReason() const {
    TInvisibleReason reason;
    if (fInvisible) reason.Include(irInvisible);
    if (const TCalcItem* item = VisibilityItem()) {
        if (VisibilityDisplayState() == dsInvisible) reason.Include(irDisplayState);
        if (item->GetPlaceDetailLevel() < FDetailLevel) reason.Include(irDetailLevel);
    }
    return reason;
}

bool TCalcBoundControl::GetVisible() const {
    return !fSelf->isHidden();
}

bool TCalcBoundControl::GetCanActivate() const {
    return GetVisible() || GetInvisibleReason() == TInvisibleReason{irDetailLevel};
}

void TCalcBoundControl::SetActivate(bool Value) {
    if (!Value || !GetCanActivate()) return;
    auto* box = dynamic_cast<IAutoAlignGroupBox*>(fSelf->parentWidget());
    if (!box) return;
    // The more detailed of the two levels: the smaller ordinal.
    TEDetailLevel level = box->GetDetailLevel();
    if (const TCalcItem* item = VisibilityItem()) level = std::min(level, item->GetDetailLevel());
    box->SetDetailLevel(level);
}

void TCalcBoundControl::RefreshVisible() {
    bool visible = !fInvisible;
    if (const TCalcItem* item = VisibilityItem())
        visible = visible && (VisibilityDisplayState() != dsInvisible || !FHideOnItemHide) &&
                  item->GetPlaceDetailLevel() >= FDetailLevel;
    // A control without parent is never shown as a window of its own.
    if (fSelf->isHidden() == visible && (visible ? fSelf->parentWidget() != nullptr : true))
        fSelf->setVisible(visible);
    const TInvisibleReason reason = GetInvisibleReason();
    if (ICalcControlGrid* grid = ItemControls::CalcControlGridOf(fSelf)) grid->RefreshVisible();
    if (IAutoAlignGroupBox* box = ItemControls::AutoAlignGroupBoxOf(fSelf)) {
        if (reason != FOldInvisibleReason) {
            box->SetDetailValid(false);
            FOldInvisibleReason = reason;
        }
        box->RefreshDetailLevel();
        box->RefreshVisible();
    }
}

void TCalcBoundControl::MainOptionsChange() {
    const TMainOptions* options = UMainOptions::MainOptions();
    QFont font = fSelf->font();
    font.setPointSize(options->FontSize());
    if (!options->ItemFontName().isEmpty()) font.setFamily(options->ItemFontName());
    fSelf->setFont(font);
}

void TCalcBoundControl::RefreshHint() {
    ItemControls::SetHintOfControl(fSelf, nullptr);
}

bool TCalcBoundControl::BindingEvent(QEvent* Event) {
    switch (Event->type()) {
    case QEvent::ToolTip: {
        RefreshHint();
        QString hint = fSelf->toolTip();
        if (hint.isEmpty()) {
            QToolTip::hideText();
            Event->ignore();
            return true;
        }
        // The hint's lines end with carriage returns.
        hint.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        QToolTip::showText(static_cast<QHelpEvent*>(Event)->globalPos(), hint, fSelf);
        return true;
    }
    case QEvent::ParentChange:
        RefreshVisible();
        return false;
    default:
        return false;
    }
}

void TCalcBoundControl::ShowItemInfos() {
    if (auto* form = qobject_cast<TFormFluvon*>(fSelf->window())) form->ShowControlInfos(fSelf);
}

bool TCalcBoundControl::BoundButtonKey(const QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape) {
        fCalcLink->Reset();
        return true;
    }
    if (Event->key() == Qt::Key_Backspace || Event->key() == Qt::Key_Space)
        Guarded([this] { fCalcLink->Edit(); });
    return false;
}

bool TCalcBoundControl::BoundInfoClick(const QMouseEvent* Event) {
    const auto both = Qt::ShiftModifier | Qt::ControlModifier;
    if (Event->button() != Qt::LeftButton || (Event->modifiers() & both) != both) return false;
    ShowItemInfos();
    return true;
}

bool TCalcBoundControl::ItemAllowsEnabled(bool RefuseReadOnly) const {
    const TCalcItem* item = fCalcLink->GetCalcItem();
    if (!item) return false;
    const tDisplayState state = fCalcLink->GetDisplayState();
    if (state == dsDisabled || (RefuseReadOnly && state == dsReadOnly)) return false;
    return item->GetUtilized();
}

// ---- TFQCalcLabel ----

const TClassInfo* TFQCalcLabel::ClassInfo() {
    static const TClassInfo info = ItemControls::ControlClassInfo<TFQCalcLabel>();
    return &info;
}

TFQCalcLabel::TFQCalcLabel(QWidget* AOwner)
    : TYRKCustomLabel(AOwner), TCalcBoundControl(this, AOwner, false, false),
      FPrintOptions(new TFQCalcLabelPrintOptions(this)) {
    // Captions are shown as written, accelerator characters included.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    FDefaultColor = FColor;
    InitBinding();
    RefreshCaption();
}

TFQCalcLabel::~TFQCalcLabel() = default;

void TFQCalcLabel::SetUseShortCaption(bool Value) {
    FUseShortCaption = Value;
    RefreshCaption();
}

void TFQCalcLabel::SetUserCaption(const QString& Value) {
    FUserCaption = Value;
    RefreshCaption();
}

void TFQCalcLabel::SetForceEnabled(bool Value) {
    FForceEnabled = Value;
    RefreshEnabled();
}

void TFQCalcLabel::SetPrintOptions(TFQCalcLabelPrintOptions* Value) {
    if (Value) FPrintOptions->Assign(Value);
}

QString TFQCalcLabel::GetPrintCaption() const {
    const TCalcItem* item = GetCalcItem();
    switch (FPrintOptions->PrintLabelStyle()) {
    case plsNone:
        return QString();
    case plsShort:
        return item ? item->GetShortCaption() : QString();
    case plsLong:
        return item ? item->GetCaption() : QString();
    case plsBoth:
        return item ? item->GetCaption() + QStringLiteral(" - ") + item->GetShortCaption()
                    : QString();
    case plsDefault:
    case plsInherited:
        break;
    }
    return GetCaption();
}

void TFQCalcLabel::SetTransparent(bool Value) {
    FTransparent = Value;
    setAutoFillBackground(!Value);
    SetColor(FColor);
}

void TFQCalcLabel::SetColor(TColor Value) {
    FColor = Value;
    if (!FTransparent) SetWidgetColor(this, QPalette::Window, Value);
    update();
}

TCalcRadioButton* TFQCalcLabel::RadioButton() const {
    return FRadioButton;
}

void TFQCalcLabel::SetRadioButton(TCalcRadioButton* Value) {
    FRadioButton = Value;
}

QString TFQCalcLabel::GetLabelText() const {
    if (!FUserCaption.isEmpty()) return FUserCaption;
    return CaptionOf(GetCalcItem(), FUseShortCaption);
}

void TFQCalcLabel::RefreshCaption() {
    QString caption = GetLabelText();
    // With a focus control the toolkit reads "&" as an accelerator.
    if (buddy()) caption = Literal(caption);
    if (caption != text()) setText(caption);
}

void TFQCalcLabel::RefreshTextColor() {
    const TCalcItem* item = GetCalcItem();
    if (!item) return;
    const QColor color = GraphicProc::ToQColor(CaptionColorOf(item));
    if (palette().color(QPalette::WindowText) != color) {
        QPalette p = palette();
        p.setColor(QPalette::WindowText, color);
        setPalette(p);
    }
}

void TFQCalcLabel::RefreshEnabled() {
    setEnabled(FForceEnabled || ItemAllowsEnabled(false));
}

void TFQCalcLabel::DataChange() {
    RefreshCaption();
    RefreshTextColor();
    if (FRadioButton) FRadioButton->ControlChange();
    RefreshHint();
}

void TFQCalcLabel::EditingChange() {
    RefreshVisible();
    RefreshEnabled();
    RefreshCaption();
    RefreshTextColor();
    if (FRadioButton) FRadioButton->ControlChange();
}

void TFQCalcLabel::RefreshVisible() {
    TCalcBoundControl::RefreshVisible();
}

void TFQCalcLabel::MainOptionsChange() {
    TCalcBoundControl::MainOptionsChange();
    RefreshTextColor();
}

bool TFQCalcLabel::event(QEvent* Event) {
    if (BindingEvent(Event)) return true;
    return TYRKCustomLabel::event(Event);
}

void TFQCalcLabel::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() == Qt::LeftButton &&
        (Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
        ShowItemInfos();
    TYRKCustomLabel::mousePressEvent(Event);
}

void TFQCalcLabel::enterEvent(QEnterEvent* Event) {
    TYRKCustomLabel::enterEvent(Event);
    Hover(C_ColorCNCHoover);
}

void TFQCalcLabel::leaveEvent(QEvent* Event) {
    TYRKCustomLabel::leaveEvent(Event);
    Hover(FDefaultColor);
}

void TFQCalcLabel::Hover(TColor Value) {
    SetColor(Value);
    if (ICalcControlGrid* grid = ItemControls::CalcControlGridOf(this)) grid->Hoover(this, Value);
    if (FRadioButton) FRadioButton->SetColor(Value);
}

// ---- TFQCalcEdit ----

const TClassInfo* TFQCalcEdit::ClassInfo() {
    static const TClassInfo info = ItemControls::ControlClassInfo<TFQCalcEdit>();
    return &info;
}

TFQCalcEdit::TFQCalcEdit(QWidget* AOwner)
    : TYRKCustomEdit(AOwner), TCalcBoundControl(this, AOwner, true, true),
      FNormColors(new TFQCalcEditColors(this)), FFocusColors(new TFQCalcEditColors(this)) {
    FFocusColors->SetNormBgColor(cFocusBgColor);
    FNormColors->OnChange = [this](TFQCalcEditElement) { ColorChange(); };
    FFocusColors->OnChange = [this](TFQCalcEditElement) { ColorChange(); };
    resize(210, sizeHint().height());
    SetBevelAndBorder(this);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) OnChange(this);
    });
    ColorChange();
    InitBinding();
}

TFQCalcEdit::~TFQCalcEdit() = default;

tDisplayState TFQCalcEdit::GetDisplayState() const {
    if (!fCalcLink) return dsDisabled;
    if (isReadOnly()) return dsReadOnly;
    return fCalcLink->GetDisplayState();
}

bool TFQCalcEdit::GetCanModify() const {
    return !isReadOnly() && fCalcLink && fCalcLink->GetCanModify();
}

void TFQCalcEdit::SetReadOnly(bool Value) {
    if (Value == isReadOnly()) return;
    setReadOnly(Value);
    ColorChange();
}

void TFQCalcEdit::SetNormColors(TFQCalcEditColors* Value) {
    if (Value) FNormColors->Assign(Value);
}

void TFQCalcEdit::SetFocusColors(TFQCalcEditColors* Value) {
    if (Value) FFocusColors->Assign(Value);
}

void TFQCalcEdit::SetMaxLength(int32_t Value) {
    FMaxLength = std::max(Value, 0);
    setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
}

void TFQCalcEdit::SetEnabled(bool Value) {
    // The change of the enabled state recolours the edit.
    if (Value != isEnabled()) setEnabled(Value);
}

void TFQCalcEdit::SetEditText(const QString& Value) {
    if (Value != text()) setText(Value);
}

void TFQCalcEdit::DataChange() {
    const TCalcItem* item = GetCalcItem();
    if (item && item->GetUtilized() && item->GetDisplayState() != dsInvisible) {
        const auto* parameter = qobject_cast<const TCalcParameter*>(item);
        const bool editable = fFocused && !qobject_cast<const TCalcSwitch*>(item) &&
                              !(parameter && parameter->GetCalcQuantity() == qDateTime);
        SetEditText(editable ? item->GetText() : item->GetDisplayText());
    } else {
        SetMaxLength(0);
        SetEditText(QString());
    }
    RefreshHint();
}

void TFQCalcEdit::EditingChange() {
    DataChange();
    RefreshVisible();
    SetEnabled(ItemAllowsEnabled(false));
    ColorChange();
}

void TFQCalcEdit::ColorChange() {
    TFQCalcEditColors* colors = fFocused ? FFocusColors : FNormColors;
    if (OnGetColors) OnGetColors(colors);
    if (!colors) return;
    TColor bg = GraphicProc::clWindow;
    TColor font = GraphicProc::clWindowText;
    colors->GetColorsOfState(GetDisplayState(), bg, font);
    const TCalcItem* item = GetCalcItem();
    if (!item || !item->GetUtilized() || !isEnabled()) {
        bg = colors->DisBgColor();
        font = colors->DisFontColor();
    }
    ApplyColors(bg, font);
}

void TFQCalcEdit::ApplyColors(TColor Bg, TColor Font) {
    if (Bg == FColor && Font == FFontColor) return;
    FColor = Bg;
    FFontColor = Font;
    QPalette p = palette();
    p.setColor(QPalette::Base, GraphicProc::ToQColor(Bg));
    p.setColor(QPalette::Text, GraphicProc::ToQColor(Font));
    setPalette(p);
    update();
}

void TFQCalcEdit::MainOptionsChange() {
    TCalcBoundControl::MainOptionsChange();
}

void TFQCalcEdit::UpdateData() {
    TCalcItem* item = GetCalcItem();
    if (!item) return;
    const QString typed = text();
    if (auto* parameter = qobject_cast<TCalcParameter*>(item)) {
        try {
            const Extended value = Rtl::StrToFloat(typed);
            // The focused edit shows the parameter's text, which holds the
            // base unit's number: what is typed over it is in the base unit too.
            const Extended current = parameter->GetValue();
            if (MathUtil::IsNA(value) || MathUtil::IsNA(current) || value != current)
                parameter->SetValuesParallel(value, isUser, parameter->GetCalcUnitNo(),
                                             typed.trimmed().isEmpty());
        } catch (...) {
            // Not a number: the parameter reads the text itself.
            if (item->GetText() != typed) item->SetValuesParallel(typed, isUser);
        }
        return;
    }
    if (item->GetText() != typed) item->SetValuesParallel(typed, isUser);
}

void TFQCalcEdit::SetFocused(bool Value) {
    if (Value == fFocused) return;
    fFocused = Value;
    fCalcLink->Reset();
    ColorChange();
}

bool TFQCalcEdit::event(QEvent* Event) {
    if (BindingEvent(Event)) return true;
    return TYRKCustomEdit::event(Event);
}

void TFQCalcEdit::changeEvent(QEvent* Event) {
    TYRKCustomEdit::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange) ColorChange();
}

void TFQCalcEdit::focusInEvent(QFocusEvent* Event) {
    if (fFocused) {
        TYRKCustomEdit::focusInEvent(Event);
        return;
    }
    FSavedReadOnly = isReadOnly();
    setReadOnly(!GetCanModify());
    TYRKCustomEdit::focusInEvent(Event);
    SetFocused(true);
    if (FAutoSelect) selectAll();
}

void TFQCalcEdit::focusOutEvent(QFocusEvent* Event) {
    if (IsPassingFocusChange(Event) || !fFocused) {
        TYRKCustomEdit::focusOutEvent(Event);
        return;
    }
    const TCalcItem* item = GetCalcItem();
    if (item && !isReadOnly() && item->GetText() != text()) {
        try {
            fCalcLink->UpdateData();
        } catch (...) {
            // The user stays in the field and sees the error.
            selectAll();
            TYRKCustomEdit::focusOutEvent(Event);
            RefocusLater(this);
            ItemControls::ApplicationHandleException();
            return;
        }
    }
    setReadOnly(FSavedReadOnly);
    SetFocused(false);
    TYRKCustomEdit::focusOutEvent(Event);
}

void TFQCalcEdit::keyPressEvent(QKeyEvent* Event) {
    const int key = Event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Only Alt+Enter reaches the window; Enter alone stays here.
        if (Event->modifiers() == Qt::AltModifier)
            TYRKCustomEdit::keyPressEvent(Event);
        else
            Event->accept();
        return;
    }
    if (key == Qt::Key_Escape) {
        fCalcLink->Reset();
        selectAll();
        Event->accept();
        return;
    }
    if (key == Qt::Key_Delete ||
        (key == Qt::Key_Insert && Event->modifiers() == Qt::ShiftModifier) ||
        Event->matches(QKeySequence::Paste) || Event->matches(QKeySequence::Cut))
        Guarded([this] { fCalcLink->Edit(); });
    TYRKCustomEdit::keyPressEvent(Event);
    if (StartsEdit(Event)) Guarded([this] { fCalcLink->Edit(); });
}

void TFQCalcEdit::contextMenuEvent(QContextMenuEvent* Event) {
    QMenu* menu = createStandardContextMenu();
    // Cutting and pasting change the value: the link is asked first.
    for (QAction* action : menu->actions()) {
        const QString name = action->objectName();
        const bool cut = name == QLatin1StringView("edit-cut");
        if (!cut && name != QLatin1StringView("edit-paste")) continue;
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this, cut] {
            try {
                fCalcLink->Edit();
            } catch (...) {
                ItemControls::ApplicationHandleException();
                return;
            }
            if (cut)
                this->cut();
            else
                paste();
        });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(Event->globalPos());
}

void TFQCalcEdit::paintEvent(QPaintEvent* Event) {
    TYRKCustomEdit::paintEvent(Event);
    if (!property(cBevelBottomProperty).toBool()) return;
    QPainter painter(this);
    painter.setPen(GraphicProc::ToQColor(C_ColorEditBevel));
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

// ---- TCalcCheckBox ----

const TClassInfo* TCalcCheckBox::ClassInfo() {
    static const TClassInfo info = ItemControls::ControlClassInfo<TCalcCheckBox>();
    return &info;
}

TCalcCheckBox::TCalcCheckBox(QWidget* AOwner)
    : QCheckBox(AOwner), TCalcBoundControl(this, AOwner, true, true) {
    // Grayed shows an undefined switch.
    setTristate(true);
    setCheckState(Qt::Unchecked);
    resize(423, sizeHint().height());
    connect(this, &QAbstractButton::clicked, this, [this] { Guarded([this] { Click(); }); });
    InitBinding();
}

TCalcCheckBox::~TCalcCheckBox() = default;

TCalcSwitch* TCalcCheckBox::CalcSwitch() const {
    return qobject_cast<TCalcSwitch*>(GetCalcItem());
}

TCheckBoxState TCalcCheckBox::State() const {
    switch (checkState()) {
    case Qt::Unchecked:
        return cbUnchecked;
    case Qt::Checked:
        return cbChecked;
    case Qt::PartiallyChecked:
        break;
    }
    return cbGrayed;
}

void TCalcCheckBox::SetState(TCheckBoxState Value) {
    const Qt::CheckState state = Value == cbChecked     ? Qt::Checked
                                 : Value == cbUnchecked ? Qt::Unchecked
                                                        : Qt::PartiallyChecked;
    if (state != checkState()) setCheckState(state);
}

void TCalcCheckBox::SetUseShortCaption(bool Value) {
    FUseShortCaption = Value;
    CalcSwitchStateChange();
}

void TCalcCheckBox::SetEnabled(bool Value) {
    FUserEnabled = Value;
    setEnabled(Value && CalcSwitch() && ItemAllowsEnabled(true));
}

void TCalcCheckBox::Toggle() {
    if (!fCalcLink->GetActive() || fCalcLink->GetDisplayState() != dsNormal || !CalcSwitch() ||
        FReadOnly)
        return;
    switch (State()) {
    case cbUnchecked:
        SetState(FAllowGrayed ? cbGrayed : cbChecked);
        break;
    case cbChecked:
        SetState(cbUnchecked);
        break;
    case cbGrayed:
        SetState(cbChecked);
        break;
    }
    fCalcLink->UpdateData();
}

void TCalcCheckBox::CalcSwitchStateChange() {
    setText(Literal(CaptionOf(GetCalcItem(), FUseShortCaption)));
    if (OnSwitchChanged) OnSwitchChanged(this);
}

void TCalcCheckBox::DataChange() {
    const TCalcSwitch* calcSwitch = CalcSwitch();
    SetState(calcSwitch ? calcSwitch->GetSwitchStatus() : cbGrayed);
    CalcSwitchStateChange();
    RefreshHint();
}

void TCalcCheckBox::EditingChange() {
    RefreshVisible();
    SetEnabled(CalcSwitch() && ItemAllowsEnabled(false));
}

void TCalcCheckBox::UpdateData() {
    TCalcSwitch* calcSwitch = CalcSwitch();
    if (calcSwitch && calcSwitch->GetSwitchStatus() != State())
        calcSwitch->SetValuesParallel(State(), isUser);
}

void TCalcCheckBox::Click() {
    fCalcLink->UpdateData();
}

bool TCalcCheckBox::event(QEvent* Event) {
    if (BindingEvent(Event)) return true;
    return QCheckBox::event(Event);
}

void TCalcCheckBox::keyPressEvent(QKeyEvent* Event) {
    if (BoundButtonKey(Event)) {
        Event->accept();
        return;
    }
    QCheckBox::keyPressEvent(Event);
}

void TCalcCheckBox::mousePressEvent(QMouseEvent* Event) {
    if (BoundInfoClick(Event)) {
        Event->accept();
        return;
    }
    QCheckBox::mousePressEvent(Event);
}

void TCalcCheckBox::CalcSourceFreed() {
    TCalcBoundControl::CalcSourceFreed();
    if (OnSwitchChanged) OnSwitchChanged(this);
}

// ---- TCalcRadioGroup ----

const TClassInfo* TCalcRadioGroup::ClassInfo() {
    static const TClassInfo info = ItemControls::ControlClassInfo<TCalcRadioGroup>();
    return &info;
}

TCalcRadioGroup::TCalcRadioGroup(QWidget* AOwner)
    : TYRKRadioGroup(AOwner), TCalcBoundControl(this, AOwner, true, true) {
    TYRKRadioGroup::OnClick = [this](QObject*) {
        if (!FSettingValue) Guarded([this] { Click(); });
    };
    // Leaving the group: the focus goes from one of its buttons elsewhere.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* Old, QWidget* Now) {
        auto inside = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
        if (inside(Old) && !inside(Now)) Leave();
    });
    InitBinding();
}

TCalcRadioGroup::~TCalcRadioGroup() = default;

TCustomCalcMultiSwitch* TCalcRadioGroup::MultiSwitch() const {
    return MultiSwitchOf(GetCalcItem());
}

void TCalcRadioGroup::SetUseShortCaption(bool Value) {
    FUseShortCaption = Value;
    RefreshCaption();
}

QString TCalcRadioGroup::GetButtonValue(int32_t Index) const {
    if (Index >= 0 && Index < FValues.size() && !FValues[Index].isEmpty()) return FValues[Index];
    if (Index >= 0 && Index < Items().size()) return Items()[Index];
    return QString();
}

bool TCalcRadioGroup::CanModify() const {
    return !FReadOnly && fCalcLink && fCalcLink->GetDisplayState() == dsNormal;
}

void TCalcRadioGroup::TakeItems(const QStringList& Value) {
    TYRKRadioGroup::SetItems(Value);
    for (int32_t i = 0; i < Value.size(); ++i)
        if (QRadioButton* button = Buttons(i)) button->installEventFilter(this);
    MarkValue();
}

void TCalcRadioGroup::MarkValue() {
    int32_t index = -1;
    for (int32_t i = 0; i < Items().size() && index < 0; ++i)
        if (GetButtonValue(i) == FValue) index = i;
    FSettingValue = true;
    SetItemIndex(index);
    FSettingValue = false;
}

void TCalcRadioGroup::SetItems(const QStringList& Value) {
    if (MultiSwitch()) {
        YRKComCtrls::YRKMessageDlg(
            QStringLiteral(
                "The RadioGroup is connected to a MultiSwitch. Therefore Items is readonly!"),
            mtInformation, {mbOK}, 0);
        return;
    }
    TakeItems(Value);
    DataChange();
}

void TCalcRadioGroup::SetValues(const QStringList& Value) {
    FValues = Value;
    MarkValue();
    DataChange();
}

void TCalcRadioGroup::SetValue(const QString& Value) {
    if (Value == FValue) return;
    FSettingValue = true;
    CompCalcLink::TryFinally(
        [&] {
            int32_t index = -1;
            for (int32_t i = 0; i < Items().size() && index < 0; ++i)
                if (GetButtonValue(i) == Value) index = i;
            SetItemIndex(index);
            FValue = Value;
            if (CanModify()) fCalcLink->UpdateData();
        },
        [&] { FSettingValue = false; });
    if (OnChange) OnChange(this);
}

void TCalcRadioGroup::RefreshCaption() {
    setTitle(Literal(CaptionOf(GetCalcItem(), FUseShortCaption)));
}

void TCalcRadioGroup::DataChange() {
    if (const TCustomCalcMultiSwitch* multi = MultiSwitch()) {
        const QStringList values = ValuesOf(multi);
        if (values != Items()) {
            TakeItems(values);
            if (OnChange) OnChange(this);
        }
    }
    const TCalcItem* item = GetCalcItem();
    SetValue(item ? item->GetText() : QString());
    RefreshCaption();
    RefreshHint();
}

void TCalcRadioGroup::EditingChange() {
    RefreshVisible();
    setEnabled(ItemAllowsEnabled(false));
    TakeItems({});
    if (const TCustomCalcMultiSwitch* multi = MultiSwitch()) {
        TakeItems(ValuesOf(multi));
        if (OnChange) OnChange(this);
    }
    const TCalcItem* item = GetCalcItem();
    SetValue(item ? item->GetText() : QString());
    RefreshCaption();
}

void TCalcRadioGroup::UpdateData() {
    TCalcItem* item = GetCalcItem();
    if (item && item->GetText() != FValue) item->SetValuesParallel(FValue, isUser);
}

void TCalcRadioGroup::Click() {
    if (OnClick) OnClick(this);
    const int32_t index = ItemIndex();
    if (index >= 0) SetValue(GetButtonValue(index));
}

void TCalcRadioGroup::Leave() {
    try {
        fCalcLink->UpdateData();
    } catch (...) {
        QRadioButton* button = Buttons(std::max(ItemIndex(), 0));
        if (button) RefocusLater(button);
        ItemControls::ApplicationHandleException();
    }
}

bool TCalcRadioGroup::event(QEvent* Event) {
    if (BindingEvent(Event)) return true;
    return TYRKRadioGroup::event(Event);
}

bool TCalcRadioGroup::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress && BoundButtonKey(static_cast<QKeyEvent*>(Event)))
        return true;
    return TYRKRadioGroup::eventFilter(Watched, Event);
}

// ---- TCalcComboBox ----

const TClassInfo* TCalcComboBox::ClassInfo() {
    static const TClassInfo info = ItemControls::ControlClassInfo<TCalcComboBox>();
    return &info;
}

TCalcComboBox::TCalcComboBox(QWidget* AOwner)
    : TYRKFormatTextComboBox(AOwner), TCalcBoundControl(this, AOwner, true, true),
      FNormColors(new TFQCalcEditColors(this)), FFocusColors(new TFQCalcEditColors(this)) {
    FFocusColors->SetNormBgColor(cFocusBgColor);
    FNormColors->OnChange = [this](TFQCalcEditElement) { ColorChange(); };
    FFocusColors->OnChange = [this](TFQCalcEditElement) { ColorChange(); };
    setMaxVisibleItems(8);
    resize(210, sizeHint().height());
    SetStyle(csOwnerDrawVariable);
    connect(this, &QComboBox::activated, this, [this](int) { Guarded([this] { Activated(); }); });
    ColorChange();
    InitBinding();
}

TCalcComboBox::~TCalcComboBox() = default;

void TCalcComboBox::SetStyle(TComboBoxStyle Value) {
    const TCalcItem* item = GetCalcItem();
    if (Value == csDropDown &&
        (qobject_cast<const TDataListSwitch*>(item) || qobject_cast<const TCalcListSwitch*>(item)))
        Value = csDropDownList;
    FStyle = Value;
    const bool editable = Value == csDropDown || Value == csSimple;
    if (editable != isEditable()) {
        const QString text = GetComboText();
        setEditable(editable);
        if (editable) {
            setEditText(text);
            connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
                if (OnChange) OnChange(this);
            });
        }
    }
    ApplyEditReadOnly();
}

void TCalcComboBox::ApplyEditReadOnly() {
    if (QLineEdit* edit = lineEdit()) edit->setReadOnly(!CanModify());
}

void TCalcComboBox::SetNormColors(TFQCalcEditColors* Value) {
    if (Value) FNormColors->Assign(Value);
}

void TCalcComboBox::SetFocusColors(TFQCalcEditColors* Value) {
    if (Value) FFocusColors->Assign(Value);
}

tDisplayState TCalcComboBox::GetDisplayState() const {
    if (!fCalcLink) return dsDisabled;
    if (FReadOnly) return dsReadOnly;
    return fCalcLink->GetDisplayState();
}

QStringList TCalcComboBox::Items() const {
    QStringList items;
    for (int32_t i = 0; i < count(); ++i)
        items << itemText(i);
    return items;
}

void TCalcComboBox::TakeItems(const QStringList& Value) {
    clear();
    addItems(Value);
}

void TCalcComboBox::SetItems(const QStringList& Value) {
    if (MultiSwitchOf(GetCalcItem())) {
        YRKComCtrls::YRKMessageDlg(
            QStringLiteral(
                "The Combobox is connected to a MultiSwitch. Therefore Items is readonly!"),
            mtInformation, {mbOK}, 0);
        return;
    }
    TakeItems(Value);
    DataChange();
}

QString TCalcComboBox::GetComboText() const {
    if (isEditable()) return currentText();
    return currentIndex() >= 0 ? itemText(currentIndex()) : QString();
}

void TCalcComboBox::SetComboText(const QString& Value) {
    if (GetComboText() == Value) return;
    if (FStyle != csDropDown) {
        int32_t index = -1;
        for (int32_t i = 0; i < count() && index < 0 && !Value.isEmpty(); ++i)
            if (EqualTextIgnoringCase(itemText(i), Value)) index = i;
        setCurrentIndex(index);
        if (index >= 0) return;
    }
    if (FStyle == csDropDown || FStyle == csSimple) setEditText(Value);
}

bool TCalcComboBox::CanModify() const {
    return !FReadOnly && fCalcLink && fCalcLink->GetDisplayState() == dsNormal;
}

void TCalcComboBox::SetEnabled(bool Value) {
    FUserEnabled = Value;
    const bool enabled = Value && ItemAllowsEnabled(true);
    setEnabled(enabled);
    if (enabled != Value) ColorChange();
}

void TCalcComboBox::DataChange() {
    if (const TCustomCalcMultiSwitch* multi = MultiSwitchOf(GetCalcItem())) {
        const QStringList values = ValuesOf(multi);
        if (values != Items()) TakeItems(values);
    }
    const TCalcItem* item = GetCalcItem();
    SetComboText(item ? item->GetText() : QString());
    RefreshHint();
}

void TCalcComboBox::EditingChange() {
    RefreshVisible();
    SetEnabled(ItemAllowsEnabled(false));
    SetStyle(FStyle);
    ApplyEditReadOnly();
    ColorChange();
}

void TCalcComboBox::ColorChange() {
    TFQCalcEditColors* colors = fFocused ? FFocusColors : FNormColors;
    TColor bg = GraphicProc::clWindow;
    TColor font = GraphicProc::clWindowText;
    colors->GetColorsOfState(GetDisplayState(), bg, font);
    if (bg == FColor && font == FFontColor) return;
    FColor = bg;
    FFontColor = font;
    QPalette p = palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button})
        p.setColor(role, GraphicProc::ToQColor(bg));
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText})
        p.setColor(role, GraphicProc::ToQColor(font));
    setPalette(p);
    update();
}

void TCalcComboBox::UpdateData() {
    TCalcItem* item = GetCalcItem();
    if (!item) return;
    // A list without a chosen entry has nothing to hand over; the item keeps
    // a text that is not among the entries.
    if (!isEditable() && currentIndex() < 0) return;
    const QString text = GetComboText();
    if (item->GetText() != text) item->SetValuesParallel(text, isUser);
}

void TCalcComboBox::showPopup() {
    Guarded([this] { fCalcLink->Edit(); });
    TYRKFormatTextComboBox::showPopup();
}

void TCalcComboBox::Activated() {
    fCalcLink->Edit();
    if (OnChange) OnChange(this);
    if (CanModify())
        fCalcLink->UpdateData();
    else
        fCalcLink->Reset();
}

void TCalcComboBox::SetFocused(bool Value) {
    if (Value == fFocused) return;
    fFocused = Value;
    ColorChange();
    fCalcLink->Reset();
}

bool TCalcComboBox::event(QEvent* Event) {
    if (BindingEvent(Event)) return true;
    return TYRKFormatTextComboBox::event(Event);
}

void TCalcComboBox::changeEvent(QEvent* Event) {
    TYRKFormatTextComboBox::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange) ColorChange();
}

void TCalcComboBox::focusInEvent(QFocusEvent* Event) {
    TYRKFormatTextComboBox::focusInEvent(Event);
    SetFocused(true);
}

void TCalcComboBox::focusOutEvent(QFocusEvent* Event) {
    if (IsPassingFocusChange(Event) || !fFocused) {
        TYRKFormatTextComboBox::focusOutEvent(Event);
        return;
    }
    try {
        fCalcLink->UpdateData();
    } catch (...) {
        if (QLineEdit* edit = lineEdit()) edit->selectAll();
        TYRKFormatTextComboBox::focusOutEvent(Event);
        RefocusLater(this);
        ItemControls::ApplicationHandleException();
        return;
    }
    SetFocused(false);
    TYRKFormatTextComboBox::focusOutEvent(Event);
}

void TCalcComboBox::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape) {
        fCalcLink->Reset();
        if (QLineEdit* edit = lineEdit()) edit->selectAll();
        Event->accept();
        return;
    }
    if (StartsEdit(Event)) Guarded([this] { fCalcLink->Edit(); });
    TYRKFormatTextComboBox::keyPressEvent(Event);
}

// ---- TCalcListBox ----

const TClassInfo* TCalcListBox::ClassInfo() {
    static const TClassInfo info = ItemControls::ControlClassInfo<TCalcListBox>();
    return &info;
}

TCalcListBox::TCalcListBox(QWidget* AOwner)
    : TYRKCustomListBox(AOwner), TCalcBoundControl(this, AOwner, true, true),
      FNormColors(new TFQCalcEditColors(this)), FFocusColors(new TFQCalcEditColors(this)) {
    FFocusColors->SetNormBgColor(cFocusBgColor);
    FNormColors->OnChange = [this](TFQCalcEditElement) { ColorChange(); };
    FFocusColors->OnChange = [this](TFQCalcEditElement) { ColorChange(); };
    connect(this, &QListWidget::currentRowChanged, this, [this](int) {
        if (!FSettingIndex) Guarded([this] { Click(); });
    });
    ColorChange();
    InitBinding();
}

TCalcListBox::~TCalcListBox() = default;

void TCalcListBox::SetNormColors(TFQCalcEditColors* Value) {
    if (Value) FNormColors->Assign(Value);
}

void TCalcListBox::SetFocusColors(TFQCalcEditColors* Value) {
    if (Value) FFocusColors->Assign(Value);
}

tDisplayState TCalcListBox::GetDisplayState() const {
    if (!fCalcLink) return dsDisabled;
    if (FReadOnly) return dsReadOnly;
    return fCalcLink->GetDisplayState();
}

QStringList TCalcListBox::Items() const {
    QStringList items;
    for (int32_t i = 0; i < count(); ++i)
        items << item(i)->text();
    return items;
}

void TCalcListBox::TakeItems(const QStringList& Value) {
    FSettingIndex = true;
    clear();
    addItems(Value);
    FSettingIndex = false;
}

void TCalcListBox::SetItems(const QStringList& Value) {
    if (MultiSwitchOf(GetCalcItem())) {
        YRKComCtrls::YRKMessageDlg(
            QStringLiteral(
                "The ListBox is connected to a MultiSwitch. Therefore Items is readonly!"),
            mtInformation, {mbOK}, 0);
        return;
    }
    TakeItems(Value);
    DataChange();
}

void TCalcListBox::SetItemIndex(int32_t Value) {
    FSettingIndex = true;
    setCurrentRow(Value);
    if (Value < 0) clearSelection();
    FSettingIndex = false;
}

bool TCalcListBox::CanModify() const {
    return !FReadOnly && fCalcLink && fCalcLink->GetDisplayState() == dsNormal;
}

void TCalcListBox::SetEnabled(bool Value) {
    FUserEnabled = Value;
    setEnabled(Value && ItemAllowsEnabled(true));
}

void TCalcListBox::DataChange() {
    if (const TCustomCalcMultiSwitch* multi = MultiSwitchOf(GetCalcItem())) {
        const QStringList values = ValuesOf(multi);
        if (values != Items()) TakeItems(values);
    }
    int32_t index = -1;
    if (const TCalcItem* calcItem = GetCalcItem()) {
        const QString text = calcItem->GetText();
        for (int32_t i = 0; i < count() && index < 0; ++i)
            if (EqualTextIgnoringCase(item(i)->text(), text)) index = i;
    }
    SetItemIndex(index);
    RefreshHint();
}

void TCalcListBox::EditingChange() {
    RefreshVisible();
    SetEnabled(ItemAllowsEnabled(false));
    ColorChange();
}

void TCalcListBox::ColorChange() {
    TFQCalcEditColors* colors = fFocused ? FFocusColors : FNormColors;
    TColor bg = GraphicProc::clWindow;
    TColor font = GraphicProc::clWindowText;
    colors->GetColorsOfState(GetDisplayState(), bg, font);
    if (bg == FColor && font == FFontColor) return;
    FColor = bg;
    FFontColor = font;
    QPalette p = palette();
    p.setColor(QPalette::Base, GraphicProc::ToQColor(bg));
    p.setColor(QPalette::Text, GraphicProc::ToQColor(font));
    setPalette(p);
    viewport()->update();
}

void TCalcListBox::UpdateData() {
    TCalcItem* calcItem = GetCalcItem();
    const int32_t index = currentRow();
    if (!calcItem || index < 0 || index >= count()) return;
    const QString entry = item(index)->text();
    if (entry != calcItem->GetText()) calcItem->SetValuesParallel(entry, isUser);
}

void TCalcListBox::Click() {
    fCalcLink->Edit();
    if (CanModify()) fCalcLink->UpdateData();
}

void TCalcListBox::SetFocused(bool Value) {
    if (Value == fFocused) return;
    fFocused = Value;
    fCalcLink->Reset();
    ColorChange();
}

bool TCalcListBox::event(QEvent* Event) {
    if (BindingEvent(Event)) return true;
    return TYRKCustomListBox::event(Event);
}

void TCalcListBox::changeEvent(QEvent* Event) {
    TYRKCustomListBox::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange) ColorChange();
}

void TCalcListBox::focusInEvent(QFocusEvent* Event) {
    TYRKCustomListBox::focusInEvent(Event);
    SetFocused(true);
}

void TCalcListBox::focusOutEvent(QFocusEvent* Event) {
    if (IsPassingFocusChange(Event) || !fFocused) {
        TYRKCustomListBox::focusOutEvent(Event);
        return;
    }
    try {
        fCalcLink->UpdateData();
    } catch (...) {
        TYRKCustomListBox::focusOutEvent(Event);
        RefocusLater(this);
        ItemControls::ApplicationHandleException();
        return;
    }
    SetFocused(false);
    TYRKCustomListBox::focusOutEvent(Event);
}

// ---- TCalcRadioButton ----

const TClassInfo* TCalcRadioButton::ClassInfo() {
    static const TClassInfo info = ItemControls::ControlClassInfo<TCalcRadioButton>();
    return &info;
}

TCalcRadioButton::TCalcRadioButton(QWidget* AOwner)
    : TYRKRadioButton(AOwner), TCalcBoundControl(this, AOwner, true, true),
      FCaptionLink(new TFieldCalcLink()), FOnDataChange(std::make_unique<TEventList>()),
      FOnFree(std::make_unique<TEventList>()) {
    FCaptionLink->SetWinControl(this);
    FCaptionLink->OnDataChange = [this](QObject*) { DataChange(); };
    FCaptionLink->OnEditingChange = [this](QObject*) { EditingChange(); };
    resize(423, 21);
    InitBinding();
}

TCalcRadioButton::~TCalcRadioButton() {
    FOnFree->Fire(this);
    FCaptionLink->OnDataChange = nullptr;
    FCaptionLink->OnEditingChange = nullptr;
    delete FCaptionLink;
}

void TCalcRadioButton::SetCalcSource(TCalcSource* Value) {
    if (Value == GetCalcSource() && Value == FCaptionLink->GetCalcSource()) return;
    TCalcBoundControl::SetCalcSource(Value);
    FCaptionLink->SetCalcSource(Value);
}

void TCalcRadioButton::CalcSourceFreed() {
    TCalcBoundControl::CalcSourceFreed();
    if (OnSwitchChanged) OnSwitchChanged(this);
}

TCustomCalcMultiSwitch* TCalcRadioButton::CalcMultiSwitch() const {
    return MultiSwitchOf(GetCalcItem());
}

TCalcItem* TCalcRadioButton::CalcItemForCaption() const {
    return FCaptionLink->GetCalcItem();
}

QString TCalcRadioButton::CalcItemNameForCaption() const {
    return FCaptionLink->GetCalcItemName();
}

void TCalcRadioButton::SetCalcItemNameForCaption(const QString& Value) {
    FCaptionLink->SetCalcItemName(Value);
}

QString TCalcRadioButton::CalcMultiSwitchState() const {
    const TCustomCalcMultiSwitch* multi = CalcMultiSwitch();
    return multi ? multi->GetValueOfIndex(FStateIndex) : QString();
}

void TCalcRadioButton::SetCalcMultiSwitchState(const QString& Value) {
    if (Value == CalcMultiSwitchState()) return;
    FStateText = Value;
    const TCustomCalcMultiSwitch* multi = CalcMultiSwitch();
    if (!multi) {
        // Found once the switch is known.
        FStateIndex = -2;
        return;
    }
    FStateIndex = multi->GetTranslatedValueList()->IndexOf(Value);
    CalcMultiSwitchStateChange();
}

void TCalcRadioButton::SetCalcMultiSwitchStateI(int32_t Value) {
    if (Value < -1 || Value == FStateIndex) return;
    FStateIndex = Value;
    CalcMultiSwitchStateChange();
}

bool TCalcRadioButton::GetSwitchState() const {
    const TCustomCalcMultiSwitch* multi = CalcMultiSwitch();
    return multi && FStateIndex >= 0 && multi->GetSwitchStatus() == FStateIndex;
}

void TCalcRadioButton::SetControl(QWidget* Value) {
    if (Value == FControl) return;
    if (FControl) ItemControls::SetRadioButtonOfControl(FControl, nullptr);
    FControl = Value;
    ControlChange();
}

void TCalcRadioButton::SetUserCaption(const QString& Value) {
    FUserCaption = Value;
    RefreshCaption();
    update();
}

void TCalcRadioButton::SetUseShortCaption(bool Value) {
    FUseShortCaption = Value;
    RefreshCaption();
}

bool TCalcRadioButton::CanModify() const {
    return !FReadOnly && fCalcLink->GetCanModify();
}

void TCalcRadioButton::SetChecked(bool Value) {
    TYRKRadioButton::SetChecked(Value);
    if (!FSettingFromSwitch) fCalcLink->UpdateData();
}

bool TCalcRadioButton::IsSameGroup(const QWidget* Control) const {
    const auto* other = qobject_cast<const TCalcRadioButton*>(Control);
    return other && other->CalcMultiSwitch() == CalcMultiSwitch();
}

void TCalcRadioButton::CheckFromSwitch() {
    const bool checked = GetSwitchState();
    if (checked == Checked()) return;
    FSettingFromSwitch = true;
    CompCalcLink::TryFinally([&] { TYRKRadioButton::SetChecked(checked); },
                             [&] { FSettingFromSwitch = false; });
}

void TCalcRadioButton::CalcMultiSwitchStateChange() {
    RefreshCaption();
    if (const TCustomCalcMultiSwitch* multi = CalcMultiSwitch()) {
        if (FStateIndex == -2) {
            const TStringList* values = multi->GetTranslatedValueList();
            int32_t index = values->IndexOf(FStateText);
            if (index < 0) index = values->IndexOf(Rtl::Translate(FStateText));
            FStateIndex = index;
            RefreshCaption();
        } else {
            FStateText = multi->GetValueOfIndex(FStateIndex);
        }
    }
    CheckFromSwitch();
}

void TCalcRadioButton::RefreshCaption() {
    const TCalcItem* captionItem = CalcItemForCaption();
    const TCustomCalcMultiSwitch* multi = CalcMultiSwitch();
    QString caption;
    if (!FUserCaption.isEmpty()) {
        caption = FUserCaption;
    } else if (FControl) {
        caption = ItemControls::RadioButtonCaption(FControl, FUseShortCaption);
        QPalette p = palette();
        p.setColor(QPalette::WindowText, FControl->palette().color(QPalette::WindowText));
        setPalette(p);
    } else if (captionItem) {
        caption = CaptionOf(captionItem, FUseShortCaption);
    } else if (FStateIndex >= 0 && multi) {
        caption = multi->GetValueOfIndex(FStateIndex);
    }
    if (caption != Caption()) SetCaption(caption);
    if (captionItem) SetWidgetColor(this, QPalette::WindowText, CaptionColorOf(captionItem));
}

void TCalcRadioButton::ControlChange() {
    if (FControl) ItemControls::SetRadioButtonOfControl(FControl, this);
    CalcMultiSwitchStateChange();
}

void TCalcRadioButton::DataChange() {
    CheckFromSwitch();
    RefreshCaption();
    if (OnSwitchChanged) OnSwitchChanged(this);
    const TCustomCalcMultiSwitch* multi = CalcMultiSwitch();
    const tDisplayState state = multi ? multi->GetDisplayState() : dsCutOff;
    setEnabled(multi && state != dsDisabled && state != dsReadOnly && multi->GetUtilized());
    CalcMultiSwitchStateChange();
    RefreshHint();
    FOnDataChange->Fire(this);
}

void TCalcRadioButton::EditingChange() {
    RefreshVisible();
    const TCustomCalcMultiSwitch* multi = CalcMultiSwitch();
    const tDisplayState state = multi ? multi->GetDisplayState() : dsCutOff;
    setEnabled(multi && state != dsDisabled && state != dsReadOnly && multi->GetUtilized());
    if (auto* box = ItemControls::MultiSwitchGroupBoxOf(this)) box->ConnectRadioButtons();
    CalcMultiSwitchStateChange();
}

void TCalcRadioButton::UpdateData() {
    // A button that may not modify never writes, whatever checked it.
    TCustomCalcMultiSwitch* multi = CalcMultiSwitch();
    if (multi && Checked() && CanModify() && multi->GetText() != FStateText)
        multi->SetText(FStateText);
}

TCalcItem* TCalcRadioButton::VisibilityItem() const {
    return CalcMultiSwitch();
}

tDisplayState TCalcRadioButton::VisibilityDisplayState() const {
    const TCustomCalcMultiSwitch* multi = CalcMultiSwitch();
    return multi ? multi->GetControlDisplayState() : dsCutOff;
}

void TCalcRadioButton::Click() {
    Guarded([this] {
        fCalcLink->Edit();
        if (CanModify()) {
            fCalcLink->UpdateData();
        } else if (TCustomCalcMultiSwitch* multi = CalcMultiSwitch()) {
            // Back to the switch's state.
            multi->RefreshControls(ceFieldChange);
        }
    });
    TYRKRadioButton::Click();
}

bool TCalcRadioButton::event(QEvent* Event) {
    if (BindingEvent(Event)) return true;
    return TYRKRadioButton::event(Event);
}

void TCalcRadioButton::keyPressEvent(QKeyEvent* Event) {
    if (BoundButtonKey(Event)) {
        Event->accept();
        return;
    }
    TYRKRadioButton::keyPressEvent(Event);
}

void TCalcRadioButton::mousePressEvent(QMouseEvent* Event) {
    if (BoundInfoClick(Event)) {
        Event->accept();
        return;
    }
    TYRKRadioButton::mousePressEvent(Event);
}
