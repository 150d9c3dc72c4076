/*
 * Binds one calculation item to a field on screen that carries captions, a unit button, an
 * optional switch check box and either a number edit or a text edit. A shared parameter set and a
 * shared aligner hold lists of such fields and push widths, styles and fonts into them, while each
 * field checks a pushed value against its parameter set before taking it. Changes of the source,
 * the item or its value arrive through the field's link, whose callbacks choose the edit, push the
 * field's properties into it, settle visibility and enabling, and then lay out and show the value.
 * The parameter set, the aligner, the source, the dialog, the popup menu and the radio button are
 * references, not possessions, so each side clears its pointers when the other goes. Layout runs
 * through ReposAll, which the busy, locked and destroying flags hold back while it must not run.
 */
#include "core/controls/ExtCalcControlsField.h"

#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Exceptions.h"
#include "core/controls/CalcValueDialog.h"
#include "core/controls/ExtCalcControlsSchemes.h"
#include "core/controls/Fluvon.Style.Decl.h"
#include "core/controls/FormUnitList.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/FFluvon.h"
#include "core/windows/UMainOptions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

// Used in aligned fields only: when less than this scaled room is left for the long caption, the
// painting drops it and moves the short caption to its place.
constexpr int32_t cMinLongCaptionRoom = 100;
// The minimum width options take effect only in fields whose tag has this value, see
// EffectiveForceMinWidth and EffectiveUseMinWidth.
constexpr int32_t cMinWidthTag = 111;
// Measured in the ticks of TCalcNumEdit::TickCount. A press on the unit button within this span
// after the list closed does not open the list again.
constexpr qint64 cUnitListReopenDelay = 100;
// The focus background of the field's edits: a light yellow.
constexpr TColor cFocusBgColor = 0xE1FFFF;

using StdCalcControls::CaptionColorOf;

// Built during static initialization, before main runs. ClassInfo keeps its data in a
// function-local static, so it is ready here whatever the order in which other globals are built.
const TClassRegistration cCalcNumContainerRegistration(TCalcNumContainer::ClassInfo());

// The parameter set and the field both start from this set of icons, so a fresh field and a fresh
// parameter set agree. The range covers the enum values from iiNote to iiValue, with
// iiNotDefaultUnit taken out again.
TCalcInfoIcons DefaultCalcInfoIcons() {
    TCalcInfoIcons icons = TCalcInfoIcons::Range(iiNote, iiValue);
    icons.Exclude(iiNotDefaultUnit);
    return icons;
}

// Forwards the options' change notice.
class TFieldOptionsListener : public QObject {
public:
    // The handler is moved into the listener and lives as long as it does. The field passes a
    // lambda holding its own pointer and owns the listener through a unique_ptr, so the two end
    // together.
    explicit TFieldOptionsListener(std::function<void()> Handler) : fHandler(std::move(Handler)) {
        UMainOptions::MainOptions()->OnChange()->Add(this, &TFieldOptionsListener::Changed);
    }
    void Changed(QObject*) { fHandler(); }

private:
    std::function<void()> fHandler;
};

// Posted to registered controls after every change of a parameter set.
class TParamChangeEvent : public QEvent {
public:
    // The event type number comes from TCalcNumContParam, so that a receiver can compare the type
    // of an incoming event with the same constant.
    TParamChangeEvent()
        : QEvent(static_cast<QEvent::Type>(TCalcNumContParam::cParamChangeEventType)) {}
};

// Entries whose control has died are dropped first, since a QPointer turns null with its object.
// sendEvent delivers at once and does not take ownership, so the event can live on the stack, and
// the controls have handled it when this returns. Each control gets a fresh event, so the accepted
// state left by one does not reach the next.
void TellControls(std::vector<QPointer<QObject>>& Controls) {
    std::erase_if(Controls, [](const QPointer<QObject>& P) { return P.isNull(); });
    for (const QPointer<QObject>& control : Controls) {
        TParamChangeEvent event;
        QCoreApplication::sendEvent(control, &event);
    }
}

// Qt keeps override cursors on a stack, so each call must answer exactly one setOverrideCursor.
void RestoreCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace

// ---- TCalcNumContParam ----

TCalcNumContParam::TCalcNumContParam(QObject* AOwner)
    : QObject(AOwner), FOnFree(new TEventList(this)) {
    FCalcInfoIcons = DefaultCalcInfoIcons();
    // The options are read directly here because their change notice, subscribed to below, reports
    // only later changes.
    const TMainOptions* options = UMainOptions::MainOptions();
    FNumberOfTopUnits = options->RecentUnitCount();
    FFontSize = options->FontSize();
    FFontName = options->ItemFontName();
    UMainOptions::MainOptions()->OnChange()->Add(this, &TCalcNumContParam::MainOptionsChange);
}

TCalcNumContParam::~TCalcNumContParam() {
    // Listeners hear of the end first, while the field list and the quantity parameters are still
    // in place.
    FOnFree->Fire(this);
    // The fields' pointers are cleared directly and not through SetCalcNumContParam, so nothing is
    // laid out anew and the fields keep the values last pushed into them. A field that points to
    // another set by now is left alone.
    const auto fields = FFields;
    for (TCalcNumContainer* f : fields)
        if (f->FCalcNumContParam == this) f->FCalcNumContParam = nullptr;
    FFields.clear();
    if (FGlobalQuantityParams) FGlobalQuantityParams->DelCalcNumContParam(this);
}

// Only the pointer is dropped: the sender is going away itself, so this set need not be taken off
// its list.
void TCalcNumContParam::FQFreeNotify(QObject* Sender) {
    if (Sender == FGlobalQuantityParams) FGlobalQuantityParams = nullptr;
}

void TCalcNumContParam::SetGlobalQuantityParams(TGlobalQuantityParams* Value) {
    if (Value == FGlobalQuantityParams) return;
    // The old object is left completely, both its list and its free notice, before the new one is
    // stored. Otherwise its later end would still call FQFreeNotify here.
    if (FGlobalQuantityParams) {
        FGlobalQuantityParams->DelCalcNumContParam(this);
        FGlobalQuantityParams->OnFree()->Delete(this, &TCalcNumContParam::FQFreeNotify);
    }
    FGlobalQuantityParams = Value;
    if (Value) {
        // The free notice is subscribed before this set joins the list, and both happen only for a
        // non-null value; null just detaches.
        Value->OnFree()->Add(this, &TCalcNumContParam::FQFreeNotify);
        Value->AddCalcNumContParam(this);
    }
}

// Works through a copy of the field list, because applying a value can lead a field to register
// again or to leave while the loop runs. The other controls are told last, when the fields already
// hold the new value.
void TCalcNumContParam::ParamChange(const std::function<void(TCalcNumContainer*)>& Apply) {
    for (TCalcNumContainer* f : std::vector<TCalcNumContainer*>(FFields))
        Apply(f);
    TellControls(FControls);
}

// Sums unscaled widths and does not look at the label style. Labels of 150 and 40 with gaps of 5
// and 5 give 200, even if only one of the labels is shown.
int32_t TCalcNumContParam::EditPos() const {
    return FLongLabelWidth + FShortLabelWidth + FSpaceWidth1 + FSpaceWidth2;
}

int32_t TCalcNumContParam::CalcLongLabelWidth(bool IsGroup) const {
    return IsGroup ? GetGroupLongLabelWidth() : FLongLabelWidth;
}

// With fields in the set, the group width follows from the normal one: a label beside a radio
// button starts further right by the button's width and must end where the others end. A label
// width of 150 and a radio width of 16 give 134. Only a set without fields falls back on its own
// group width, scaled.
int32_t TCalcNumContParam::GetGroupLongLabelWidth() const {
    if (!FFields.empty()) return FLongLabelWidth - YRKProcs::GetRadioWidth(false);
    return YRKProcs::Scale(FGroupLongLabelWidth);
}

// Both the pushing setters and the field's own SetLongLabelWidth ask this, so the value pushed is
// the one the field accepts. The field's position decides: inside an indenting multi-switch box
// the radio button's width comes off.
int32_t TCalcNumContParam::LongWidthFor(const TCalcNumContainer* Field) const {
    return Field->IndentedByGroupBox() ? FLongLabelWidth - YRKProcs::GetRadioWidth(false)
                                       : FLongLabelWidth;
}

// The short label has a stored width of its own for indented fields, where the long label's width
// is computed. SetShortLabelWidth of the field checks against this same result.
int32_t TCalcNumContParam::ShortWidthFor(const TCalcNumContainer* Field) const {
    return Field->IndentedByGroupBox() ? FGroupShortLabelWidth : FShortLabelWidth;
}

namespace {

// The field stands for a state of the multi-switch group box it lies in,
// and the box shows its radio buttons.
bool BesideRadioButton(const TCalcNumContainer* Field) {
    const IMultiSwitchGroupBox* box = ItemControls::MultiSwitchGroupBoxOf(Field);
    // Stricter than IndentedByGroupBox, which asks only for a box that indents: here the field's
    // item must also belong to one of the box's states, as only then does a radio button stand
    // next to it.
    return box && box->IsParameter(Field->CalcItemName()) && box->GetUseIndent();
}

} // namespace

// Boldness comes from the main options and overrides whatever the stored font says. The result can
// therefore change while the stored font stays the same, which is why MainOptionsChange pushes it
// again.
QFont TCalcNumContParam::EffectiveChangedFont() const {
    QFont f = FUnitButtonChangedFont;
    f.setBold(UMainOptions::MainOptions()->BoldUnits());
    return f;
}

// Makes a setter that hands the new value to Change together with the step for each field. That
// step reads the member and not the argument, and the fields refuse a value that differs from the
// set's getter, so the member must hold the new value before the step runs.
#define PARAM_SETTER(Name, Type, Field, Apply)                                                     \
    void TCalcNumContParam::Set##Name(Type Value) {                                                \
        Change(Field, Value, [this](TCalcNumContainer* F) { Apply; });                             \
    }

// Both long label widths are pushed through LongWidthFor and both short ones through
// ShortWidthFor, so each field gets the width that fits its place whichever of the two was
// changed. ShowHint has no setter in the field and goes to Qt's tool tip duration.
PARAM_SETTER(LabelStyle, TLabelStyle, FLabelStyle, F->SetLabelStyle(FLabelStyle))
PARAM_SETTER(LongLabelWidth, int32_t, FLongLabelWidth, F->SetLongLabelWidth(LongWidthFor(F)))
PARAM_SETTER(GroupLongLabelWidth, int32_t, FGroupLongLabelWidth,
             F->SetLongLabelWidth(LongWidthFor(F)))
PARAM_SETTER(ShortLabelWidth, int32_t, FShortLabelWidth, F->SetShortLabelWidth(ShortWidthFor(F)))
PARAM_SETTER(GroupShortLabelWidth, int32_t, FGroupShortLabelWidth,
             F->SetShortLabelWidth(ShortWidthFor(F)))
PARAM_SETTER(LongLabelAlignment, TAlignment, FLongLabelAlignment,
             F->SetLongLabelAlignment(FLongLabelAlignment))
PARAM_SETTER(ShortLabelAlignment, TAlignment, FShortLabelAlignment,
             F->SetShortLabelAlignment(FShortLabelAlignment))
PARAM_SETTER(SpaceWidth1, int32_t, FSpaceWidth1, F->SetSpaceWidth1(FSpaceWidth1))
PARAM_SETTER(SpaceWidth2, int32_t, FSpaceWidth2, F->SetSpaceWidth2(FSpaceWidth2))
PARAM_SETTER(SpaceWidth3, int32_t, FSpaceWidth3, F->SetSpaceWidth3(FSpaceWidth3))
PARAM_SETTER(UnitButtonStyle, TUnitButtonStyle, FUnitButtonStyle,
             F->SetUnitButtonStyle(FUnitButtonStyle))
PARAM_SETTER(UnitButtonWidth, int32_t, FUnitButtonWidth, F->SetUnitButtonWidth(FUnitButtonWidth))
PARAM_SETTER(UnitButtonColor, TColor, FUnitButtonColor, F->SetUnitButtonColor(FUnitButtonColor))
PARAM_SETTER(UnitButtonParentFont, bool, FUnitButtonParentFont,
             F->SetUnitButtonParentFont(FUnitButtonParentFont))
PARAM_SETTER(AutoSelect, bool, FAutoSelect, F->SetAutoSelect(FAutoSelect))
PARAM_SETTER(BorderStyle, TBorderStyle, FBorderStyle, F->SetBorderStyle(FBorderStyle))
PARAM_SETTER(CalcInfoIcons, TCalcInfoIcons, FCalcInfoIcons, F->SetCalcInfoIcons(FCalcInfoIcons))
PARAM_SETTER(CalcEditVisible, bool, FCalcEditVisible, F->SetCalcEditVisible(FCalcEditVisible))
PARAM_SETTER(CheckBoxUseShortCaption, bool, FCheckBoxUseShortCaption,
             F->SetCheckBoxUseShortCaption(FCheckBoxUseShortCaption))
PARAM_SETTER(EditAlign, bool, FEditAlign, F->SetEditAlign(FEditAlign))
PARAM_SETTER(EditTabStop, bool, FEditTabStop, F->SetEditTabStop(FEditTabStop))
PARAM_SETTER(Flat, bool, FFlat, F->SetFlat(FFlat))
PARAM_SETTER(FlatButtons, bool, FFlatButtons, F->SetFlatButtons(FFlatButtons))
PARAM_SETTER(FlatInfoIcons, bool, FFlatInfoIcons, F->SetFlatInfoIcons(FFlatInfoIcons))
PARAM_SETTER(ForceMinWidth, bool, FForceMinWidth, F->SetForceMinWidth(FForceMinWidth))
PARAM_SETTER(UseMinWidth, bool, FUseMinWidth, F->SetUseMinWidth(FUseMinWidth))
PARAM_SETTER(GraphicEnabled, bool, FGraphicEnabled, F->SetGraphicEnabled(FGraphicEnabled))
PARAM_SETTER(HideSelection, bool, FHideSelection, F->SetHideSelection(FHideSelection))
PARAM_SETTER(NumberOfTopUnits, int32_t, FNumberOfTopUnits,
             F->SetNumberOfTopUnits(FNumberOfTopUnits))
PARAM_SETTER(ShowHint, bool, FShowHint, F->setToolTipDuration(FShowHint ? -1 : 0))
PARAM_SETTER(SimpleBorder, bool, FSimpleBorder, F->SetSimpleBorder(FSimpleBorder))
PARAM_SETTER(Transparent, bool, FTransparent, F->SetTransparent(FTransparent))
PARAM_SETTER(FontSize, int32_t, FFontSize, F->SetFontSize(FFontSize))

#undef PARAM_SETTER

void TCalcNumContParam::SetFontName(const QString& Value) {
    Change(FFontName, Value, [this](TCalcNumContainer* F) { F->SetFontName(FFontName); });
}

void TCalcNumContParam::SetUnitButtonChangedFont(const QFont& Value) {
    // The fields receive the effective font, so a bold setting in Value does not reach them; the
    // options decide it.
    Change(FUnitButtonChangedFont, Value,
           [this](TCalcNumContainer* F) { F->SetUnitButtonChangedFont(EffectiveChangedFont()); });
}

void TCalcNumContParam::SetUnitButtonDefaultFont(const QFont& Value) {
    Change(FUnitButtonDefaultFont, Value,
           [this](TCalcNumContainer* F) { F->SetUnitButtonDefaultFont(FUnitButtonDefaultFont); });
}

// Brings a field in line with the whole set. It also runs for fields already in the list, as when
// a field's switch changes, so the entry is added only once while the values are pushed each time.
// The field's own pointer to this set must be stored before the call, because its setters compare
// with the set through that pointer.
void TCalcNumContParam::InsertCalcNumContainer(TCalcNumContainer* Field) {
    if (std::find(FFields.begin(), FFields.end(), Field) == FFields.end()) FFields.push_back(Field);
    TCalcNumContainer* f = Field;
    f->SetAutoSelect(FAutoSelect);
    f->SetBorderStyle(FBorderStyle);
    f->SetCalcInfoIcons(FCalcInfoIcons);
    f->SetCalcEditVisible(FCalcEditVisible);
    f->SetCheckBoxUseShortCaption(FCheckBoxUseShortCaption);
    f->SetEditAlign(FEditAlign);
    f->SetEditTabStop(FEditTabStop);
    f->SetFlat(FFlat);
    f->SetFlatButtons(FFlatButtons);
    f->SetFlatInfoIcons(FFlatInfoIcons);
    // An empty name means that the set has no font of its own, and the field keeps the one it has.
    if (!FFontName.isEmpty()) f->SetFontName(FFontName);
    f->SetGraphicEnabled(FGraphicEnabled);
    f->SetHideSelection(FHideSelection);
    f->SetNumberOfTopUnits(FNumberOfTopUnits);
    f->SetShortLabelWidth(ShortWidthFor(f));
    f->SetSimpleBorder(FSimpleBorder);
    f->SetSpaceWidth1(FSpaceWidth1);
    f->SetSpaceWidth2(FSpaceWidth2);
    f->SetSpaceWidth3(FSpaceWidth3);
    f->SetTransparent(FTransparent);
    f->SetUnitButtonChangedFont(EffectiveChangedFont());
    f->SetUnitButtonColor(FUnitButtonColor);
    f->SetUnitButtonDefaultFont(FUnitButtonDefaultFont);
    // Fonts and color are pushed before the style, since the style can create the separate unit
    // button, which takes its looks from the values the field holds at that moment.
    f->SetUnitButtonStyle(FUnitButtonStyle);
    f->SetUnitButtonParentFont(FUnitButtonParentFont);
    // For a field with an aligner these label and button measures are the aligner's business, so
    // the set leaves them alone.
    if (!f->CalcNumContAllign()) {
        const bool inMultiSwitchBox = ItemControls::MultiSwitchGroupBoxOf(f) != nullptr;
        f->SetForceMinWidth(inMultiSwitchBox ? FUseMinWidth : FForceMinWidth);
        f->SetLabelStyle(FLabelStyle);
        f->SetLongLabelAlignment(FLongLabelAlignment);
        f->SetShortLabelAlignment(FShortLabelAlignment);
        if (!inMultiSwitchBox)
            f->SetLongLabelWidth(FLongLabelWidth);
        else if (BesideRadioButton(f))
            f->SetLongLabelWidth(GetGroupLongLabelWidth());
        else
            f->SetLongLabelWidth(GetGroupLongLabelWidth() + YRKProcs::GetRadioWidth(false));
        f->SetUnitButtonWidth(FUnitButtonWidth);
        f->SetUseMinWidth(FUseMinWidth);
    }
    // Laid out once more at the end, when all values are in place.
    f->ReposAll();
}

// Only the list entry goes. The field clears or replaces its own pointer, as SetCalcNumContParam
// does around this call.
void TCalcNumContParam::RemoveCalcNumContainer(TCalcNumContainer* Field) {
    std::erase(FFields, Field);
}

// There is no test for duplicates: a control registered twice is told twice. The entries are weak,
// so a control may die without signing off.
void TCalcNumContParam::InsertControl(QObject* Control) {
    FControls.emplace_back(Control);
}

void TCalcNumContParam::RemoveControl(QObject* Control) {
    // Takes out each entry of the control, also when it was registered more than once.
    std::erase_if(FControls, [Control](const QPointer<QObject>& P) { return P == Control; });
}

// Each field looks up the basic unit for its own quantity. A field without units reports qNoUnit
// and is looked up with that.
void TCalcNumContParam::BasicUnitChange(const TUnitProp& Prop) {
    for (auto it = FFields.rbegin(); it != FFields.rend(); ++it)
        (*it)->SetBasicUnit(Prop.BasicUnit((*it)->Quantity()));
}

void TCalcNumContParam::ResetAllSigni(const TUnitProp& Prop) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The closing step takes back the one wait cursor set above. Without it the wait cursor would
    // stay on Qt's stack after the fields are done.
    CompCalcLink::TryFinally(
        [&] {
            for (auto it = FFields.rbegin(); it != FFields.rend(); ++it)
                (*it)->SetSignificantDigits(Prop.SignificantDigits((*it)->Quantity()));
        },
        [&] { RestoreCursor(); });
}

void TCalcNumContParam::ResetAllUnits(const TUnitProp& Prop) {
    // While the owner is being taken down its fields are left as they are. A property that was not
    // set reads as false, so an ordinary owner passes. The test comes before the cursor is
    // changed, so this return has nothing to restore.
    if (QObject* owner = parent(); owner && owner->property("Destroying").toBool()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CompCalcLink::TryFinally(
        [&] {
            // Runs from the last field to the first and passes over fields already in their
            // destructor, whose units and edits may be gone.
            for (auto it = FFields.rbegin(); it != FFields.rend(); ++it)
                if (!(*it)->FDestroying) (*it)->SetCalcUnit(Prop.BasicUnit((*it)->Quantity()));
        },
        [&] { RestoreCursor(); });
}

// Touches only the fields of this quantity. A unit number the quantity has no name for becomes 0
// in the field's SetCalcUnit.
void TCalcNumContParam::ResetUnit(TQuantity Q, int32_t Unit) {
    for (auto it = FFields.rbegin(); it != FFields.rend(); ++it)
        if ((*it)->Quantity() == Q) (*it)->SetCalcUnit(Unit);
}

// Works like ResetUnit but for the digits; fields that already show this number return early from
// their setter.
void TCalcNumContParam::ResetSigni(TQuantity Q, int32_t Digits) {
    for (auto it = FFields.rbegin(); it != FFields.rend(); ++it)
        if ((*it)->Quantity() == Q) (*it)->SetSignificantDigits(Digits);
}

void TCalcNumContParam::MainOptionsChange(QObject*) {
    // The stored font has not changed here, only the bold option that EffectiveChangedFont adds,
    // so the font is pushed to the fields directly and not through its setter.
    ParamChange(
        [this](TCalcNumContainer* F) { F->SetUnitButtonChangedFont(EffectiveChangedFont()); });
    const TMainOptions* options = UMainOptions::MainOptions();
    SetFontSize(options->FontSize());
    SetFontName(options->ItemFontName());
}

// Font size and name are taken from the options once more, replacing whatever was set since
// construction.
void TCalcNumContParam::Loaded() {
    const TMainOptions* options = UMainOptions::MainOptions();
    SetFontSize(options->FontSize());
    SetFontName(options->ItemFontName());
}

// ---- TCalcNumContAllign ----

TCalcNumContAllign::TCalcNumContAllign(QObject* AOwner)
    : QObject(AOwner), FOnFree(new TEventList(this)) {}

// Works like the end of the parameter set: listeners first, then the fields' pointers, without a
// new layout. The fields keep the size they have.
TCalcNumContAllign::~TCalcNumContAllign() {
    FOnFree->Fire(this);
    for (TCalcNumContainer* f : std::vector<TCalcNumContainer*>(FFields))
        if (f->FCalcNumContAllign == this) f->FCalcNumContAllign = nullptr;
}

// The widths are stored unscaled and scaled on each request, so a changed scale takes effect at
// the next layout without any update here.
int32_t TCalcNumContAllign::ScaledWidth() const {
    return YRKProcs::Scale(FWidth);
}
int32_t TCalcNumContAllign::ScaledRadioWidth() const {
    return YRKProcs::Scale(FRadioWidth);
}
int32_t TCalcNumContAllign::ScaledButtonWidth() const {
    return YRKProcs::Scale(FButtonWidth);
}
int32_t TCalcNumContAllign::ScaledEditWidth() const {
    return YRKProcs::Scale(FEditWidth);
}
// What the edit and the button leave over. At a scale of one, a width of 400 with an edit of 100
// and a button of 60 leaves 240. The scaled parts are subtracted, not the difference scaled, so
// that rounding cannot make the three parts miss the whole.
int32_t TCalcNumContAllign::ScaledLongLabelWidth() const {
    return ScaledWidth() - ScaledEditWidth() - ScaledButtonWidth();
}

// Gives the field the properties on which an aligned row rests: both labels, the long one at the
// left and the short one against the edit. They pass through the field's setters, so a field that
// also has a parameter set takes only those that agree with it.
void TCalcNumContAllign::InsertCalcNumContainer(TCalcNumContainer* Field) {
    if (std::find(FFields.begin(), FFields.end(), Field) == FFields.end()) FFields.push_back(Field);
    Field->SetForceMinWidth(false);
    Field->SetLabelStyle(lsBoth);
    Field->SetLongLabelAlignment(taLeftJustify);
    // In a multi-switch box the label gets the rest of the row, less the room of the radio button
    // if the field stands beside one. A width of 400, a button of 60, an edit of 100 and a radio
    // width of 20 give 220.
    if (ItemControls::MultiSwitchGroupBoxOf(Field))
        Field->SetLongLabelWidth(FWidth - FButtonWidth - FEditWidth -
                                 (BesideRadioButton(Field) ? FRadioWidth : 0));
    Field->SetShortLabelAlignment(taRightJustify);
    Field->SetUnitButtonWidth(FButtonWidth);
    Field->SetUseMinWidth(false);
    Field->ReposAll();
}

void TCalcNumContAllign::RemoveCalcNumContainer(TCalcNumContainer* Field) {
    std::erase(FFields, Field);
}

void TCalcNumContAllign::InsertControl(QObject* Control) {
    FControls.emplace_back(Control);
}

void TCalcNumContAllign::RemoveControl(QObject* Control) {
    std::erase_if(FControls, [Control](const QPointer<QObject>& P) { return P == Control; });
}

// ---- TCNCCalcCheckBox ----

TCNCCalcCheckBox::TCNCCalcCheckBox(QWidget* AOwner) : TCalcCheckBox(AOwner) {}

// The caption comes from the field, so a new field means a new caption at once.
void TCNCCalcCheckBox::SetCalcNumContainer(TCalcNumContainer* Value) {
    if (Value == FCalcNumContainer) return;
    FCalcNumContainer = Value;
    CalcSwitchStateChange();
}

// The caption is that of the field's item, not of the switch the box is bound to: the box stands
// in place of the field's long label. An item caption of "A & B" is set as "A && B". The field
// hears of the change afterwards through OnSwitchChanged.
void TCNCCalcCheckBox::CalcSwitchStateChange() {
    // A button shows "&" literally only when it is doubled.
    const QString caption = FCalcNumContainer ? FCalcNumContainer->LongCaption() : QString();
    setText(QString(caption).replace(u'&', QStringLiteral("&&")));
    if (OnSwitchChanged) OnSwitchChanged(this);
}

// ---- TCalcNumContainer ----

const TClassInfo* TCalcNumContainer::ClassInfo() {
    // Built on the first call and kept for the rest of the run, so the returned pointer stays
    // valid and is the same for each caller.
    static const TClassInfo info = ItemControls::ControlClassInfo<TCalcNumContainer>();
    return &info;
}

TCalcNumContainer::TCalcNumContainer(QWidget* AOwner)
    : TCalcContainerControl(AOwner), FCalcLink(new TFieldCalcLink(this)),
      FUnitChangeEvent(new TEventList(this)), FFocusColors(new TFQCalcEditColors(this)),
      FNormColors(new TFQCalcEditColors(this)) {
    FCalcInfoIcons = DefaultCalcInfoIcons();
    FShowInfoIcons = TCalcInfoIcons::Range(iiNote, iiValue);
    FNumberOfTopUnits = UMainOptions::MainOptions()->RecentUnitCount();
    FFocusColors->setObjectName(QStringLiteral("FocusColors"));
    FNormColors->setObjectName(QStringLiteral("NormColors"));
    // Set before the change handlers are attached, so this first color does not start a refresh.
    FFocusColors->SetNormBgColor(cFocusBgColor);
    // A change in either set of colors is carried to the edit through the common refresh.
    FFocusColors->OnChange = [this](TFQCalcEditElement) { RefreshEditProperties(); };
    FNormColors->OnChange = [this](TFQCalcEditElement) { RefreshEditProperties(); };
    FCalcLink->SetWinControl(this);
    // The link reports through these four handlers. EditingChange settles which edit there is,
    // DataChange brings the value in, and UpdateData asks the edit to deliver its text.
    FCalcLink->OnDataChange = [this](QObject* S) { DataChange(S); };
    FCalcLink->OnNotesChange = [this](QObject* S) { NotesChange(S); };
    FCalcLink->OnEditingChange = [this](QObject* S) { EditingChange(S); };
    FCalcLink->OnUpdateData = [this](QObject* S) { UpdateData(S); };
    // The field does not take focus by tab or click; its edits and its check box do. Focus given
    // to it by code is passed on in focusInEvent.
    setFocusPolicy(Qt::NoFocus);
    // Tells Qt that the field covers its whole area itself, so Qt need not paint a background
    // first. SetTransparent turns this off.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    resize(310, 21);
    RefreshVisible();
    // Made last, as its handler lays the field out and needs the members set up above.
    FOptionsListener = std::make_unique<TFieldOptionsListener>([this] { MainOptionsChange(); });
}

TCalcNumContainer::~TCalcNumContainer() {
    // Must come first: the steps below can call back into the field, and the handlers return early
    // once this is set.
    FDestroying = true;
    delete FFormUnitList.data();
    // Leaves both lists, so that neither the set nor the aligner pushes values into a dead field.
    if (FCalcNumContParam) FCalcNumContParam->RemoveCalcNumContainer(this);
    if (FCalcNumContAllign) FCalcNumContAllign->RemoveCalcNumContainer(this);
    // The subscriptions name this object, so they are taken back from everything that may live
    // longer than the field.
    if (FCalcSource) FCalcSource->OnFree()->Delete(this, &TCalcNumContainer::FQFreeNotify);
    if (FRadioButton) FRadioButton->OnFree()->Delete(this, &TCalcNumContainer::FQFreeNotify);
    if (FDialog) {
        FDialog->OnFree()->Delete(this, &TCalcNumContainer::FQFreeNotify);
        FDialog->OnForceDropDownButtonChange()->Delete(this,
                                                       &TCalcNumContainer::DialogForceChanged);
    }
    if (FPopupMenu) FPopupMenu->OnFree()->Delete(this, &TCalcNumContainer::FQFreeNotify);
    // The edits and the box go now, while the link and the color objects they were built around
    // still exist. Left to Qt, they would be deleted as children only in the base destructor,
    // after the field's own members are gone.
    delete FCalcNumEdit;
    delete FCalcTextEdit;
    delete FCalcCheckBox;
    FCalcNumEdit = nullptr;
    FCalcTextEdit = nullptr;
    FCalcCheckBox = nullptr;
    // The handlers hold a bare pointer to the field. They are cleared so that a late report from
    // the link cannot reach a field that is half gone.
    FCalcLink->OnDataChange = nullptr;
    FCalcLink->OnNotesChange = nullptr;
    FCalcLink->OnEditingChange = nullptr;
    FCalcLink->OnUpdateData = nullptr;
}

TCalcSource* TCalcNumContainer::CalcSource() const {
    return FCalcSource.data();
}

// The link is the one place where the item's name and the item are kept; the field holds no copy
// that could go stale.
QString TCalcNumContainer::CalcItemName() const {
    return FCalcLink->GetCalcItemName();
}

TCalcItem* TCalcNumContainer::CalcItem() const {
    return FCalcLink->GetCalcItem();
}

QString TCalcNumContainer::LongCaption() const {
    const TCalcItem* item = CalcItem();
    return item ? item->GetCaption() : QString();
}

QString TCalcNumContainer::ShortCaption() const {
    const TCalcItem* item = CalcItem();
    return item ? item->GetShortCaption() : QString();
}

// Tells how wide the whole field must be to show the widest text of its text edit. Zero means that
// there is no such wish: no text edit, a hidden one, an aligned field, or an edit that reports
// none.
int32_t TCalcNumContainer::WidestTextWidth() const {
    // An aligned field keeps its edit's width whatever width it is given.
    if (!FCalcTextEdit || !FCalcEditVisible || FCalcNumContAllign) return 0;
    const int32_t whole = FCalcTextEdit->WidestTextWidth();
    if (whole <= 0) return 0;
    // Beside the edit as ReposAll lays it out: the labels and a unit button
    // of its own. Reckoned, not measured: a hidden field lays its edit out
    // only once it shows.
    int32_t labels = 0;
    if (FLabelStyle == lsLong || FLabelStyle == lsBoth) labels = FLongLabelWidth + FSpaceWidth1;
    if (FLabelStyle == lsShort || FLabelStyle == lsBoth)
        labels += FShortLabelWidth + FSpaceWidth2;
    const bool separate = FCalcUnitButton && FUnitButtonStyle == ubsSingle;
    const int32_t button = separate ? FCalcUnitButton->width() + FSpaceWidth3 : 0;
    // The labels are summed unscaled and then scaled, while the button and the text are already in
    // pixels. Labels of 150 and 40 with gaps of 5 each, no separate button and a text of 120 give
    // 200 + 0 + 120 = 320 at a scale of one.
    return Scale(labels) + button + whole;
}

// Everything that is not a numeric parameter, such as a switch, is edited as text. Without an item
// the answer is false, so a field with a source but no item gets the number edit.
bool TCalcNumContainer::UseCalcTextEdit() const {
    const TCalcItem* item = CalcItem();
    return item && !qobject_cast<const TCalcParameter*>(item);
}

namespace {
// The field whose refresh of its editing state ran last on this thread: a
// setter whose link reported the change itself, the field's refresh being
// the last thing it did, need not refresh the field once more (a window's
// fields refreshed two to three times each while they were bound).
thread_local const TCalcNumContainer* tEditingChanged = nullptr;
} // namespace

void TCalcNumContainer::SetCalcSource(TCalcSource* Value) {
    if (Value == FCalcSource) return;
    if (FCalcSource) FCalcSource->OnFree()->Delete(this, &TCalcNumContainer::FQFreeNotify);
    // The field's own reference changes first: the link reports the change
    // at once, and the edit chosen then must see the new source, not the old.
    // The field also registers before its edits can, so that it hears of
    // the source's end first.
    FCalcSource = Value;
    if (Value) Value->OnFree()->Add(this, &TCalcNumContainer::FQFreeNotify);
    // Cleared first, so that the mark can be set again only by a refresh that runs inside the
    // link's setter. If it then names this field, the refresh has been done and is not repeated.
    tEditingChanged = nullptr;
    FCalcLink->SetCalcSource(Value);
    if (tEditingChanged != this) EditingChange();
    // The check box has a link of its own and is not reached through the field's link.
    if (FCalcCheckBox) FCalcCheckBox->SetCalcSource(Value);
}

void TCalcNumContainer::SetCalcItemName(const QString& Value) {
    if (Value == FCalcLink->GetCalcItemName()) return;
    // The same exchange as in SetCalcSource: the mark tells whether the link has already refreshed
    // this field for the new name.
    tEditingChanged = nullptr;
    FCalcLink->SetCalcItemName(Value);
    if (tEditingChanged != this) EditingChange();
}

// ---- the check box of a switch ----

QString TCalcNumContainer::CalcSwitchName() const {
    return FCalcCheckBox ? FCalcCheckBox->GetCalcItemName() : QString();
}

// An empty name removes the check box. Any other name creates the box if needed and binds it to
// that item; whether the box then shows is decided in CheckBoxSwitchChanged.
void TCalcNumContainer::SetCalcSwitchName(const QString& Value) {
    if (Value.isEmpty()) {
        if (!FCalcCheckBox) return;
        // Read before the box is deleted: only a box that was showing took room from the label, so
        // only then is a new layout due.
        const bool wasVisible = CheckBoxVisible();
        delete FCalcCheckBox;
        FCalcCheckBox = nullptr;
        if (wasVisible) ReposAll();
        update();
        return;
    }
    if (!FCalcCheckBox) {
        // Made without the field as owner, so that it keeps a link of its own
        // for the switch.
        FCalcCheckBox = new TCNCCalcCheckBox();
        FCalcCheckBox->setParent(this);
        FCalcCheckBox->setObjectName(objectName() + QStringLiteral("_CheckBox"));
        // The box starts invisible and without height, and stays so until its name turns out to
        // belong to a switch.
        FCalcCheckBox->setGeometry(0, 0, FCalcCheckBox->width(), 0);
        FCalcCheckBox->SetInvisible(true);
        FCalcCheckBox->SetCalcNumContainer(this);
        // Attached after the field is set on the box, as that step reports a change itself and the
        // box has neither source nor name yet.
        FCalcCheckBox->OnSwitchChanged = [this](QObject* S) { CheckBoxSwitchChanged(S); };
        FCalcCheckBox->SetUseShortCaption(FCheckBoxUseShortCaption);
        // The source comes before the name, so the name can be looked up as soon as it is set.
        FCalcCheckBox->SetCalcSource(FCalcSource);
    }
    FCalcCheckBox->SetCalcItemName(Value);
    // Called outright, so the box's visibility is settled whether or not binding the name reported
    // a change.
    CheckBoxSwitchChanged(FCalcCheckBox);
}

bool TCalcNumContainer::CheckBoxVisible() const {
    // Asks isHidden and not isVisible: the answer is then about the box itself and stays the same
    // while the window around it is not shown.
    return FCalcCheckBox && !FCalcCheckBox->GetInvisible() && !FCalcCheckBox->isHidden();
}

void TCalcNumContainer::CheckBoxSwitchChanged(QObject*) {
    if (!FCalcCheckBox || FSwitchChanging || FDestroying) return;
    // Showing the box and pushing the parameter set below can make the box report again. The guard
    // ends such a nested call, and its rollback clears the flag on each way out.
    const QScopedValueRollback<bool> guard(FSwitchChanging, true);
    const bool wasVisible = CheckBoxVisible();
    TCalcModule* module = FCalcSource ? FCalcSource->GetCalcModule() : nullptr;
    // Without a module there is nothing to look up, so the box is hidden. With one, the item's
    // kind decides: a switch shows the box at the field's height, another item hides it and takes
    // its height away.
    if (!module) {
        FCalcCheckBox->SetInvisible(true);
        FCalcCheckBox->resize(FCalcCheckBox->width(), 0);
    } else if (TCalcItem* item = module->CalcItemByName(FCalcCheckBox->GetCalcItemName())) {
        const bool isSwitch = qobject_cast<TCalcSwitch*>(item) != nullptr;
        FCalcCheckBox->SetInvisible(!isSwitch);
        FCalcCheckBox->resize(FCalcCheckBox->width(), isSwitch ? height() : 0);
    }
    // A name that names nothing leaves the box as it is.
    if (FCalcNumContParam) FCalcNumContParam->InsertCalcNumContainer(this);
    // The layout changes only if the box appeared or vanished, but the captions are repainted in
    // each case, since a visible box takes over the long caption.
    if (wasVisible != CheckBoxVisible()) ReposAll();
    update();
}

// ---- references that others free ----

void TCalcNumContainer::FQFreeNotify(QObject* Sender) {
    if (!Sender) return;
    if (Sender == FRadioButton.data()) {
        FRadioButton = nullptr;
        update();
    } else if (Sender == FDialog.data()) {
        SetDialog(nullptr);
    } else if (Sender == FPopupMenu.data()) {
        SetPopupMenu(nullptr);
    } else if (Sender == FCalcSource.data()) {
        // The source tells before it takes anything down: both edits go, then
        // the field is unbound as if the source were set to none.
        delete FCalcNumEdit;
        delete FCalcTextEdit;
        FCalcNumEdit = nullptr;
        FCalcTextEdit = nullptr;
        // With the edits already gone, the setter runs its normal course for null: it
        // unsubscribes, unbinds the link and refreshes the field, and ChooseEdit makes no new edit
        // without a source.
        SetCalcSource(nullptr);
        update();
    }
}

TCalcRadioButton* TCalcNumContainer::RadioButton() const {
    return FRadioButton.data();
}

// The button stays the property of others; the field subscribes to its end and moves that
// subscription when the button is replaced. It uses the button's palette and enabled state when
// painting.
void TCalcNumContainer::SetRadioButton(TCalcRadioButton* Value) {
    if (Value == FRadioButton) return;
    if (FRadioButton) FRadioButton->OnFree()->Delete(this, &TCalcNumContainer::FQFreeNotify);
    FRadioButton = Value;
    if (Value) Value->OnFree()->Add(this, &TCalcNumContainer::FQFreeNotify);
    update();
}

void TCalcNumContainer::RadioDataChange(QObject*) {
    update();
}

TCalcValueDialog* TCalcNumContainer::Dialog() const {
    return FDialog.data();
}

void TCalcNumContainer::SetDialog(TCalcValueDialog* Value) {
    if (Value == FDialog) return;
    // Two subscriptions hang on the old dialog, its end and its forced button. Both go, or the old
    // dialog would go on refreshing this field.
    if (FDialog) {
        FDialog->OnFree()->Delete(this, &TCalcNumContainer::FQFreeNotify);
        FDialog->OnForceDropDownButtonChange()->Delete(this,
                                                       &TCalcNumContainer::DialogForceChanged);
    }
    FDialog = Value;
    if (Value) {
        Value->OnFree()->Add(this, &TCalcNumContainer::FQFreeNotify);
        Value->OnForceDropDownButtonChange()->Add(this, &TCalcNumContainer::DialogForceChanged);
    }
    RefreshEditProperties();
    // Comes after the refresh above, which hands the new dialog to the edit, so that the icons are
    // worked out with it.
    if (FCalcNumEdit) FCalcNumEdit->RefreshInfoIcons();
}

void TCalcNumContainer::DialogForceChanged(QObject*) {
    if (FCalcNumEdit) FCalcNumEdit->RefreshInfoIcons();
}

TYRKPopupMenu* TCalcNumContainer::PopupMenu() const {
    return FPopupMenu.data();
}

// Null is allowed and takes the menu out of the edit through the refresh. The subscription to the
// menu's end moves with the reference.
void TCalcNumContainer::SetPopupMenu(TYRKPopupMenu* Value) {
    if (Value == FPopupMenu) return;
    if (FPopupMenu) FPopupMenu->OnFree()->Delete(this, &TCalcNumContainer::FQFreeNotify);
    FPopupMenu = Value;
    if (Value) Value->OnFree()->Add(this, &TCalcNumContainer::FQFreeNotify);
    RefreshEditProperties();
}

// ---- the edits ----

void TCalcNumContainer::CreateNumEdit() {
    if (FCalcNumEdit) return;
    // Binding and showing the new edit can report a new width, which leads to ReposAll. The lock
    // holds the layout back until the edit is complete; EditingChange lays out afterwards.
    FLocked = true;
    FCalcNumEdit = new TCalcNumEdit(this);
    FCalcNumEdit->setObjectName(objectName() + QStringLiteral("_NumEdit"));
    FCalcNumEdit->OnUnitChange = [this](QObject* S) { DoUnitChange(S); };
    // Any later change of the edit's own width moves its neighbors too, so the whole field is laid
    // out.
    FCalcNumEdit->OnWidthChange = [this](QObject*) { ReposAll(); };
    FCalcNumEdit->SetCalcSource(FCalcSource);
    FCalcNumEdit->show();
    FLocked = false;
}

// Created like the number edit but without the lock and without handlers for unit and width, as a
// text has no unit.
void TCalcNumContainer::CreateTextEdit() {
    if (FCalcTextEdit) return;
    FCalcTextEdit = new TCalcTextEdit(this);
    FCalcTextEdit->setObjectName(objectName() + QStringLiteral("_TextEdit"));
    FCalcTextEdit->SetCalcSource(FCalcSource);
    FCalcTextEdit->show();
}

void TCalcNumContainer::ChooseEdit() {
    // After this step at most one of the two edits exists, and the code that tests for the text
    // edit first relies on that. The unwanted edit is deleted before the other is made.
    if (FDestroying) return;
    // The edit of the wrong kind goes even without a source (an unbound
    // switch field keeps no text edit); a new edit is made only for a source.
    if (UseCalcTextEdit()) {
        delete FCalcNumEdit;
        FCalcNumEdit = nullptr;
        if (FCalcSource) CreateTextEdit();
        if (FCalcTextEdit) FCalcTextEdit->EditingChange();
    } else {
        delete FCalcTextEdit;
        FCalcTextEdit = nullptr;
        if (FCalcSource) CreateNumEdit();
        if (FCalcNumEdit) FCalcNumEdit->EditingChange();
    }
}

// Brings the field in line with a new binding. The order matters: number format and units are
// settled first, as the refresh pushes them into the edit, then the edit is chosen and gets its
// properties, and only then do visibility, enabling, layout and value follow.
void TCalcNumContainer::EditingChange(QObject*) {
    if (FDestroying) return;
    const auto* p = qobject_cast<const TCalcParameter*>(CalcItem());
    SetNumberFormat(p && p->GetCalcQuantity() == qInteger ? nfInteger : nfScientific);
    if (p && FCalcUnitButton) FCalcUnitButton->SetQuantity(p->GetCalcQuantity());
    // Units belong to a quantity, so they are rebuilt here only if there are none yet or the new
    // parameter measures something else.
    if (p && (!FCalcUnits || FCalcUnits->Quantity() != p->GetCalcQuantity())) RebuildUnits();
    ChooseEdit();
    RefreshEditProperties();
    RefreshVisible();
    if (FRadioButton) FRadioButton->ControlChange();
    RefreshEnabled();
    ReposAll();
    // A newly bound edit shows the item's current value at once.
    if (CalcItem()) DataChange();
    // Set as the last step, so the setters of source and name can tell a completed refresh from
    // one that did not run.
    tEditingChanged = this;
}

void TCalcNumContainer::RebuildUnits() {
    // An item that is not a parameter has no units. Quantity then answers qNoUnit and CalcUnit
    // answers -1.
    const auto* p = qobject_cast<const TCalcParameter*>(CalcItem());
    if (!p) {
        FCalcUnits.reset();
        return;
    }
    FCalcUnits = std::make_unique<TCalcUnits>(p->GetCalcQuantity());
    const int32_t unit = p->GetCalcUnitNo();
    // A unit number without a name in this quantity is shown as unit 0.
    FCalcUnits->SetCalcUnit(
        TQuantityArray::GetUnitName(p->GetCalcQuantity(), unit).isEmpty() ? 0 : unit);
    if (FCalcUnitButton) {
        FCalcUnitButton->SetQuantity(p->GetCalcQuantity());
        FCalcUnitButton->SetCalcUnit(FCalcUnits->CalcUnit());
    }
}

// Brings the item's current value, unit and notes on detail level into the field, without choosing
// another edit or laying the field out itself.
void TCalcNumContainer::DataChange(QObject*) {
    if (FDestroying) return;
    const auto* p = qobject_cast<const TCalcParameter*>(CalcItem());
    SetNumberFormat(p && p->GetCalcQuantity() == qInteger ? nfInteger : nfScientific);
    if (FCalcTextEdit)
        FCalcTextEdit->DataChange();
    else if (FCalcNumEdit)
        FCalcNumEdit->DataChange();
    if (p) {
        // The parameter's unit may have changed along with its value, so the units are built again
        // from the parameter each time.
        RebuildUnits();
        if (FCalcUnitButton) FCalcUnitButton->SetStdUnit(FBasicUnit);
        if (FCalcNumEdit) {
            FCalcNumEdit->SetQuantity(p->GetCalcQuantity());
            FCalcNumEdit->SetStdUnit(FBasicUnit);
        }
    }
    update();
    // Visibility is worked out anew only when the item's detail level differs from the one last
    // seen, which spares the group box and grid that work at each value.
    if (const TCalcItem* item = CalcItem(); item && item->GetDetailLevel() != FOldDetailLevel) {
        FOldDetailLevel = item->GetDetailLevel();
        RefreshVisible();
    }
    // Building a hint costs more than the rest of a refresh, so the hint is
    // kept up to date only while the mouse is over the field and is built
    // when the mouse comes over it otherwise.
    if (FMouseOver)
        RefreshHint();
    else
        FHintStale = true;
}

void TCalcNumContainer::NotesChange(QObject*) {
    // Notes are forwarded only to the number edit; with a text edit the field is just repainted.
    if (!FCalcTextEdit && FCalcNumEdit) FCalcNumEdit->NotesChange();
    update();
}

// Called by the link when it wants what the user has typed. Only the one existing edit can answer;
// without an edit nothing happens.
void TCalcNumContainer::UpdateData(QObject*) {
    if (FCalcTextEdit)
        FCalcTextEdit->UpdateData();
    else if (FCalcNumEdit)
        FCalcNumEdit->UpdateData();
}

// Without any edit there is no unsaved input, and the answer is false.
bool TCalcNumContainer::ValueChanged() const {
    if (FCalcTextEdit) return FCalcTextEdit->ValueChanged();
    return FCalcNumEdit && FCalcNumEdit->ValueChanged();
}

void TCalcNumContainer::DoEnterChild() {
    if (FCalcNumEdit)
        FCalcNumEdit->DoEnter();
    else if (FCalcTextEdit)
        FCalcTextEdit->DoEnter();
}

void TCalcNumContainer::DoExitChild() {
    if (FCalcNumEdit)
        FCalcNumEdit->DoExit();
    else if (FCalcTextEdit)
        FCalcTextEdit->DoExit();
}

TCalcInfoIcons TCalcNumContainer::ShownInfoIcons() const {
    if (FCalcNumEdit) return FCalcNumEdit->ShownInfoIcons();
    return {};
}

// Without a number edit there is no icon to ask, and the answer is tiHint.
TTroubleIcon TCalcNumContainer::TroubleIcon() const {
    // The trouble icon's states follow the order of TTroubleIcon.
    if (const TInfoIcon* icon = GetInfoIcon(iiTroubleMaker))
        return static_cast<TTroubleIcon>(icon->State());
    return tiHint;
}

// The icon belongs to the number edit and goes with it. Null stands for no number edit, so callers
// test the result.
TInfoIcon* TCalcNumContainer::GetInfoIcon(TCalcInfoIcon Icon) const {
    return FCalcNumEdit ? FCalcNumEdit->InfoIcon(Icon) : nullptr;
}

TCalcInfoIcons TCalcNumContainer::VisibleInfoIcons() const {
    TCalcInfoIcons icons;
    // Walks the enum by number, so the icons must stay consecutive from iiNote to iiValue.
    for (int i = iiNote; i <= iiValue; ++i) {
        const auto kind = static_cast<TCalcInfoIcon>(i);
        if (const TInfoIcon* icon = GetInfoIcon(kind); icon && icon->Visible()) icons.Include(kind);
    }
    return icons;
}

TQuantity TCalcNumContainer::Quantity() const {
    return FCalcUnits ? FCalcUnits->Quantity() : qNoUnit;
}

int32_t TCalcNumContainer::CalcUnit() const {
    return FCalcUnits ? FCalcUnits->CalcUnit() : -1;
}

namespace {

// A unit number the quantity has a unit for, else 0.
int32_t ValidUnit(TQuantity Q, int32_t Unit) {
    // The range is tested before the name is looked up, so the lookup sees only 0 to 40. Both -1
    // and 41 give 0, as does a number in range whose name is empty.
    return Unit >= 0 && Unit <= 40 && !TQuantityArray::GetUnitName(Q, Unit).isEmpty() ? Unit : 0;
}

} // namespace

// Does nothing without units. With a number edit the unit is set through the edit; only without
// one is it written to the parameter here. The field's own units and the separate button then
// follow, so all of them show the same unit.
void TCalcNumContainer::SetCalcUnit(int32_t Value) {
    if (!FCalcUnits) return;
    const int32_t unit = ValidUnit(Quantity(), Value);
    if (FCalcNumEdit) {
        FCalcNumEdit->SetCalcUnit(unit);
    } else if (auto* p = qobject_cast<TCalcParameter*>(CalcItem())) {
        p->SetCalcUnitNo(unit);
    }
    FCalcUnits->SetCalcUnit(unit);
    if (FCalcUnitButton) FCalcUnitButton->SetCalcUnit(unit);
    update();
}

void TCalcNumContainer::SetBasicUnit(int32_t Value) {
    // Compared after the check, so an unknown unit counts as 0 and changes nothing if the basic
    // unit is 0 already. The value is kept in the field as well, and an edit made later gets it
    // from there.
    const int32_t unit = ValidUnit(Quantity(), Value);
    if (unit == FBasicUnit) return;
    FBasicUnit = unit;
    if (FCalcNumEdit) FCalcNumEdit->SetStdUnit(unit);
    if (FCalcUnitButton) FCalcUnitButton->SetStdUnit(unit);
}

void TCalcNumContainer::SetSignificantDigits(int32_t Value) {
    if (Value == FSignificantDigits) return;
    FSignificantDigits = Value;
    RefreshEditProperties();
    // With a minimum width in force the edit's width may depend on the number of digits, so the
    // field is laid out again. Otherwise the width comes from the field and the digits do not
    // matter to it.
    if (EffectiveForceMinWidth() || EffectiveUseMinWidth()) ReposAll();
}

void TCalcNumContainer::SetMaxSignificiantDigits(int32_t Value) {
    Store(FMaxSignificiantDigits, Value, false);
}

void TCalcNumContainer::SetNumberFormat(TNumberFormat Value) {
    Store(FNumberFormat, Value, false);
}

// ---- properties a parameter set decides ----

#define FIELD_PARAM_SETTER(Name, Type, Field, ParamGetter, Layout)                                 \
    void TCalcNumContainer::Set##Name(Type Value) {                                                \
        if (FCalcNumContParam && (Value != FCalcNumContParam->ParamGetter())) return;              \
        Store(Field, Value, Layout);                                                               \
    }

// With a parameter set, these setters silently ignore a value that differs from the set's: if the
// set says lsBoth, setting lsLong on the field does nothing. To change such a property, change the
// set, which pushes it to its fields. A last argument of true marks the properties that move or
// resize parts of the field.
FIELD_PARAM_SETTER(LabelStyle, TLabelStyle, FLabelStyle, LabelStyle, true)
FIELD_PARAM_SETTER(LongLabelAlignment, TAlignment, FLongLabelAlignment, LongLabelAlignment, false)
FIELD_PARAM_SETTER(ShortLabelAlignment, TAlignment, FShortLabelAlignment, ShortLabelAlignment,
                   false)
FIELD_PARAM_SETTER(SpaceWidth1, int32_t, FSpaceWidth1, SpaceWidth1, true)
FIELD_PARAM_SETTER(SpaceWidth2, int32_t, FSpaceWidth2, SpaceWidth2, true)
FIELD_PARAM_SETTER(SpaceWidth3, int32_t, FSpaceWidth3, SpaceWidth3, true)
FIELD_PARAM_SETTER(AutoSelect, bool, FAutoSelect, AutoSelect, false)
FIELD_PARAM_SETTER(BorderStyle, TBorderStyle, FBorderStyle, BorderStyle, false)
FIELD_PARAM_SETTER(CalcInfoIcons, TCalcInfoIcons, FCalcInfoIcons, CalcInfoIcons, true)
FIELD_PARAM_SETTER(EditTabStop, bool, FEditTabStop, EditTabStop, false)
FIELD_PARAM_SETTER(EditAlign, bool, FEditAlign, EditAlign, false)
FIELD_PARAM_SETTER(Flat, bool, FFlat, Flat, false)
FIELD_PARAM_SETTER(FlatButtons, bool, FFlatButtons, FlatButtons, false)
FIELD_PARAM_SETTER(FlatInfoIcons, bool, FFlatInfoIcons, FlatInfoIcons, false)
FIELD_PARAM_SETTER(HideSelection, bool, FHideSelection, HideSelection, false)
FIELD_PARAM_SETTER(SimpleBorder, bool, FSimpleBorder, SimpleBorder, false)
FIELD_PARAM_SETTER(NumberOfTopUnits, int32_t, FNumberOfTopUnits, NumberOfTopUnits, false)
FIELD_PARAM_SETTER(ForceMinWidth, bool, FForceMinWidth, ForceMinWidth, true)

#undef FIELD_PARAM_SETTER

void TCalcNumContainer::SetCheckBoxUseShortCaption(bool Value) {
    // The same rule as for the macro's setters; written out because the value goes to the check
    // box and not to the edit.
    if (FCalcNumContParam && (Value != FCalcNumContParam->CheckBoxUseShortCaption())) return;
    if (Value == FCheckBoxUseShortCaption) return;
    FCheckBoxUseShortCaption = Value;
    if (FCalcCheckBox) FCalcCheckBox->SetUseShortCaption(Value);
}

void TCalcNumContainer::SetUnitButtonWidth(int32_t Value) {
    if (FCalcNumContParam && (Value != FCalcNumContParam->UnitButtonWidth())) return;
    if (Value == FUnitButtonWidth) return;
    FUnitButtonWidth = Value;
    // The button is resized here because the layout without an aligner reads the button's real
    // width and not FUnitButtonWidth.
    if (FCalcUnitButton)
        FCalcUnitButton->resize(Scale(FUnitButtonWidth), FCalcUnitButton->height());
    RefreshEditProperties();
    ReposAll();
}

void TCalcNumContainer::SetUnitButtonColor(TColor Value) {
    if (FCalcNumContParam && (Value != FCalcNumContParam->UnitButtonColor())) return;
    if (Value == FUnitButtonColor) return;
    FUnitButtonColor = Value;
    // The separate button is told directly; the button inside the number edit gets the color
    // through the refresh.
    if (FCalcUnitButton) FCalcUnitButton->SetColor(Value);
    RefreshEditProperties();
}

void TCalcNumContainer::SetUnitButtonParentFont(bool Value) {
    if (FCalcNumContParam && (Value != FCalcNumContParam->UnitButtonParentFont())) return;
    if (Value == FUnitButtonParentFont) return;
    FUnitButtonParentFont = Value;
    if (FCalcUnitButton) FCalcUnitButton->SetUseParentFontNameAndCharset(Value);
    RefreshEditProperties();
}

void TCalcNumContainer::SetLongLabelWidth(int32_t Value) {
    // Compares with the width meant for this field's place and not with the set's plain label
    // width, so an indented field accepts its reduced value.
    if (FCalcNumContParam && (Value != FCalcNumContParam->LongWidthFor(this))) return;
    Store(FLongLabelWidth, Value, true);
}

void TCalcNumContainer::SetShortLabelWidth(int32_t Value) {
    if (FCalcNumContParam && (Value != FCalcNumContParam->ShortWidthFor(this))) return;
    Store(FShortLabelWidth, Value, true);
}

void TCalcNumContainer::SetUseMinWidth(bool Value) {
    // Even when the value is refused the edit is refreshed, so it ends up with the width rule that
    // is in force.
    if (FCalcNumContParam && (Value != FCalcNumContParam->UseMinWidth())) {
        RefreshEditProperties();
        return;
    }
    Store(FUseMinWidth, Value, true);
}

// Taken as given: this setter does not compare the value with the parameter set.
void TCalcNumContainer::SetGraphicEnabled(bool Value) {
    Store(FGraphicEnabled, Value, false);
}

void TCalcNumContainer::SetTransparent(bool Value) {
    // The set can forbid only one direction: turning transparency on is refused if the set is
    // opaque, while turning it off is accepted in any case.
    if (Value && FCalcNumContParam && !FCalcNumContParam->Transparent()) return;
    if (Value == FTransparent) return;
    FTransparent = Value;
    // A transparent field does not fill its background, so it must not claim to cover its whole
    // area.
    setAttribute(Qt::WA_OpaquePaintEvent, !Value);
    update();
}

void TCalcNumContainer::SetCalcEditVisible(bool Value) {
    if (FCalcNumContParam && (Value != FCalcNumContParam->CalcEditVisible())) return;
    if (Value == FCalcEditVisible) return;
    FCalcEditVisible = Value;
    // Hiding the edit also gives up its tab stop. Showing it again does not bring the tab stop
    // back; that takes a call of SetEditTabStop.
    FEditTabStop = Value && FEditTabStop;
    RefreshEditProperties();
    ReposAll();
}

void TCalcNumContainer::SetUnitButtonStyle(TUnitButtonStyle Value) {
    // Unlike the other setters this one does not refuse a differing value but replaces it with the
    // set's style, and then applies it in any case.
    FUnitButtonStyle = FCalcNumContParam ? FCalcNumContParam->UnitButtonStyle() : Value;
    ApplyUnitButtonStyle(false);
}

void TCalcNumContainer::SetUnitButtonReadOnly(bool Value) {
    // There are two buttons that can offer units, the separate one and the one inside the number
    // edit, and both must follow.
    FUnitButtonReadOnly = Value;
    if (FCalcUnitButton) FCalcUnitButton->SetReadOnly(Value);
    if (FCalcNumEdit) FCalcNumEdit->SetUnitButtonReadOnly(Value);
}

void TCalcNumContainer::SetUnitButtonChangedFont(const QFont& Value) {
    // Stored and passed on without comparing it with the set, which may push a font whose boldness
    // differs from the one it keeps.
    FUnitButtonChangedFont = Value;
    if (FCalcUnitButton) FCalcUnitButton->SetChangedFont(Value);
    if (FCalcNumEdit) FCalcNumEdit->CalcUnitButton()->SetChangedFont(Value);
}

void TCalcNumContainer::SetUnitButtonDefaultFont(const QFont& Value) {
    FUnitButtonDefaultFont = Value;
    if (FCalcUnitButton) FCalcUnitButton->SetDefaultFont(Value);
    if (FCalcNumEdit) FCalcNumEdit->CalcUnitButton()->SetDefaultFont(Value);
}

void TCalcNumContainer::SetUnitSort(TSortMode Value) {
    Store(FUnitSort, Value, false);
}

void TCalcNumContainer::SetShowInfoIcons(TCalcInfoIcons Value) {
    Store(FShowInfoIcons, Value, true);
}

void TCalcNumContainer::SetReadOnly(bool Value) {
    Store(FReadOnly, Value, false);
}

void TCalcNumContainer::SetWantNote(bool Value) {
    Store(FWantNote, Value, false);
}

void TCalcNumContainer::SetAutoSize(bool Value) {
    FAutoSize = Value;
    // Switching it off leaves the height as it is; only the next change of size from outside
    // alters it.
    if (Value) AdjustHeight();
}

void TCalcNumContainer::SetAutoHint(TEAutoHint Value) {
    Store(FAutoHint, Value, false);
}

void TCalcNumContainer::SetFreeInput(bool Value) {
    Store(FFreeInput, Value, false);
}

void TCalcNumContainer::SetWantDropDown(bool Value) {
    FWantDropDown = Value;
    if (FCalcTextEdit) FCalcTextEdit->SetWantDropDown(Value);
}

namespace {

bool IsListSwitch(const TCalcItem* Item) {
    return qobject_cast<const TDataListSwitch*>(Item) || qobject_cast<const TCalcListSwitch*>(Item);
}

} // namespace

void TCalcNumContainer::SetComboStyle(TEEditListStyle Value) {
    // A list switch offers only its values.
    if (Value == esDropDown && IsListSwitch(CalcItem())) Value = esDropDownList;
    Store(FComboStyle, Value, false);
}

void TCalcNumContainer::SetForceDialogButtonVisible(TEForceDialogButtonVisible Value) {
    if (Value == FForceDialogButtonVisible) return;
    FForceDialogButtonVisible = Value;
    RefreshEditProperties();
    RefreshVisible();
}

void TCalcNumContainer::SetFocusColors(TFQCalcEditColors* Value) {
    // The colors are copied into the field's own object, which its edits and handlers refer to;
    // the pointer passed in is not kept. Null and equal colors are ignored, so no needless change
    // notice goes out.
    if (Value && Value != FFocusColors && !Value->EqualsTo(*FFocusColors))
        FFocusColors->Assign(Value);
}

void TCalcNumContainer::SetNormColors(TFQCalcEditColors* Value) {
    if (Value && Value != FNormColors && !Value->EqualsTo(*FNormColors)) FNormColors->Assign(Value);
}

void TCalcNumContainer::SetInvisible(bool Value) {
    if (Value == FInvisible) return;
    FInvisible = Value;
    RefreshVisible();
}

void TCalcNumContainer::SetHideOnItemHide(bool Value) {
    if (Value == FHideOnItemHide) return;
    FHideOnItemHide = Value;
    RefreshEditProperties();
    RefreshVisible();
}

void TCalcNumContainer::SetDetailLevel(TEDetailLevel Value) {
    // Inside an auto-aligning group box the box's level counts, and the value passed in is
    // dropped.
    if (IAutoAlignGroupBox* box = ItemControls::AutoAlignGroupBoxOf(this))
        Value = box->GetDetailLevel();
    FDetailLevel = Value;
    RefreshVisible();
}

void TCalcNumContainer::SetUserEnabled(bool Value) {
    FUserEnabled = Value;
    // The edits are told before RefreshEnabled runs, because that step reads their state back to
    // decide whether the field is enabled.
    if (FCalcNumEdit) FCalcNumEdit->SetUserEnabled(Value);
    if (FCalcTextEdit) FCalcTextEdit->SetEnabled(Value);
    RefreshEnabled();
}

void TCalcNumContainer::SetColor(TColor Value) {
    // FBgColor is what gets painted, and it differs from FColor while the mouse is over the field.
    // Then only FColor changes, and the new color appears when the mouse leaves.
    if (FBgColor == FColor) FBgColor = Value;
    FColor = Value;
    update();
}

void TCalcNumContainer::SetFontSize(int32_t Value) {
    // Zero and negative sizes count as not set and leave the font alone.
    if (Value <= 0 || Value == font().pointSize()) return;
    QFont f = font();
    f.setPointSize(Value);
    setFont(f);
    RefreshEditProperties();
    update();
}

void TCalcNumContainer::SetFontName(const QString& Value) {
    // An empty name leaves the font alone, as an unset size does.
    if (Value.isEmpty() || Value == font().family()) return;
    QFont f = font();
    f.setFamily(Value);
    setFont(f);
    RefreshEditProperties();
    update();
}

void TCalcNumContainer::SetUseIndent(bool Value) {
    if (Value == FUseIndent) return;
    FUseIndent = Value;
    ReposAll();
}

// The option alone is not enough: the field's tag must single it out as well. The options can thus
// be switched on for a whole set while only the marked fields react.
bool TCalcNumContainer::EffectiveForceMinWidth() const {
    return FForceMinWidth && FTag == cMinWidthTag;
}

bool TCalcNumContainer::EffectiveUseMinWidth() const {
    return FUseMinWidth && FTag == cMinWidthTag;
}

void TCalcNumContainer::SetCalcNumContParam(TCalcNumContParam* Value) {
    if (Value == FCalcNumContParam) return;
    if (FCalcNumContParam) FCalcNumContParam->RemoveCalcNumContainer(this);
    // Stored before the field is inserted, since the insertion pushes values through setters that
    // compare with this pointer. Set to null, the field keeps its last values but is free to
    // change them.
    FCalcNumContParam = Value;
    if (Value) Value->InsertCalcNumContainer(this);
    ReposAll();
}

void TCalcNumContainer::SetCalcNumContAllign(TCalcNumContAllign* Value) {
    if (Value == FCalcNumContAllign) return;
    if (FCalcNumContAllign) FCalcNumContAllign->RemoveCalcNumContainer(this);
    // Stored first because the layout at the end of the insertion already looks at this pointer to
    // choose the aligned arrangement.
    FCalcNumContAllign = Value;
    if (Value) Value->InsertCalcNumContainer(this);
    ReposAll();
}

bool TCalcNumContainer::IndentedByGroupBox() const {
    const IMultiSwitchGroupBox* box = ItemControls::MultiSwitchGroupBoxOf(this);
    return box && box->GetUseIndent();
}

int32_t TCalcNumContainer::CalcLongLabelWidth() const {
    // With a parameter set the field's stored width is not used. For a set width of 150 and a
    // radio width of 16, an indented field belonging to one of the box's states gets 134; one that
    // belongs to none gets 134 + 16 = 150, as it starts further left and must end at the same
    // place.
    int32_t width = FLongLabelWidth;
    if (FCalcNumContParam)
        width = IndentedByGroupBox() ? FCalcNumContParam->GetGroupLongLabelWidth()
                                     : FCalcNumContParam->GetLongLabelWidth();
    // A field of the box's switch that belongs to none of its states stands left of the buttons.
    if (const IMultiSwitchGroupBox* box = ItemControls::MultiSwitchGroupBoxOf(this)) {
        if (!(FCalcSource && box->GetCalcSource() == FCalcSource &&
              box->IsParameter(CalcItemName())))
            width += YRKProcs::GetRadioWidth(false);
    }
    return width;
}

void TCalcNumContainer::RefreshWidth() {
    SetLongLabelWidth(CalcLongLabelWidth());
}

void TCalcNumContainer::ScaleUnitButton() {
    // The aligner's width goes before that of the parameter set. If neither differs from the
    // stored width, nothing is done.
    int32_t width = FUnitButtonWidth;
    if (FCalcNumContAllign && FCalcNumContAllign->ButtonWidth() != FUnitButtonWidth)
        width = FCalcNumContAllign->ButtonWidth();
    else if (FCalcNumContParam && FCalcNumContParam->UnitButtonWidth() != FUnitButtonWidth)
        width = FCalcNumContParam->UnitButtonWidth();
    else
        return;
    SetUnitButtonWidth(width);
    RefreshEditProperties();
    ReposAll();
}

int32_t TCalcNumContainer::Scale(int32_t N) const {
    // A field that is a window of its own is left unscaled.
    return window() != this ? YRKProcs::Scale(N) : N;
}

int32_t TCalcNumContainer::Unscale(int32_t N) const {
    // Finds the scale by scaling 100, then divides with rounding to the nearest. At a scale of
    // 1.25 the probe gives 125, and 101 becomes (10100 + 62) / 125 = 81.
    const int32_t hundred = Scale(100);
    return hundred == 100 ? N : (N * 100 + hundred / 2) / hundred;
}

bool TCalcNumContainer::CheckColor(TColor Color, TColor Ref1, TColor Ref2) {
    return Color == Ref1 || Color == Ref2;
}

// ---- what the form file keeps ----

bool TCalcNumContainer::IsUnitButtonFontStored() const {
    // With a parameter set the fonts come from there, and with the parent's font there is nothing
    // of its own to keep.
    return !FCalcNumContParam && !FUnitButtonParentFont;
}

bool TCalcNumContainer::IsForceMinWidthStored() const {
    return !FCalcNumContParam && !EffectiveForceMinWidth();
}

bool TCalcNumContainer::IsUseMinWidthStored() const {
    return !FCalcNumContParam && !EffectiveUseMinWidth();
}

bool TCalcNumContainer::ColorsStored(const TFQCalcEditColors* Colors, TColor NormBg1,
                                     TColor NormBg2, TColor NormFont2) const {
    // Colors that a parameter set accompanies are not kept. Otherwise one color that equals
    // neither the built-in default nor the current option is enough to keep the whole group.
    if (FCalcNumContParam) return false;
    const TMainOptions* o = UMainOptions::MainOptions();
    using namespace GraphicProc;
    return !CheckColor(Colors->CalcBgColor(), clBtnFace, o->EditBgColorCalc()) ||
           !CheckColor(Colors->CalcFontColor(), clBtnText, o->EditTxColorCalc()) ||
           !CheckColor(Colors->DisBgColor(), clBtnFace, o->EditBgColorDisabled()) ||
           !CheckColor(Colors->DisFontColor(), clGrayText, o->EditTxColorDisabled()) ||
           !CheckColor(Colors->NormBgColor(), NormBg1, NormBg2) ||
           !CheckColor(Colors->NormFontColor(), clWindowText, NormFont2);
}

bool TCalcNumContainer::IsFocusColorsStored() const {
    const TMainOptions* o = UMainOptions::MainOptions();
    // The two groups differ in their defaults for normal text: the focus colors are measured
    // against the light yellow background, the normal ones against the window color.
    return ColorsStored(FFocusColors, cFocusBgColor, o->EditBgColorFocus(), o->EditTxColorFocus());
}

bool TCalcNumContainer::IsNormColorsStored() const {
    const TMainOptions* o = UMainOptions::MainOptions();
    return ColorsStored(FNormColors, GraphicProc::clWindow, o->EditBgColorNormal(),
                        o->EditTxColorNormal());
}

// ---- push-down ----

void TCalcNumContainer::RefreshEditProperties() {
    // Carries the field's values into whichever edit exists. The edits are deleted and made again
    // as the item changes, so a property that is not pushed here would be missing in the next
    // edit. Most values are compared first, so that an unchanged one does not set off work in the
    // edit.
    if (FDestroying) return;
    if (TCalcNumEdit* e = FCalcNumEdit) {
        if (e->GetAutoHint() != FAutoHint) e->SetAutoHint(FAutoHint);
        if (e->AutoSelect() != FAutoSelect) e->SetAutoSelect(FAutoSelect);
        if (e->BorderStyle() != FBorderStyle) e->SetBorderStyle(FBorderStyle);
        if (e->CalcInfoIcons() != FCalcInfoIcons) e->SetCalcInfoIcons(FCalcInfoIcons);
        if (e->Dialog() != FDialog) e->SetDialog(FDialog);
        if (e->EditAlign() != FEditAlign) e->SetEditAlign(FEditAlign);
        if (e->FlatButtons() != FFlatButtons) e->SetFlatButtons(FFlatButtons);
        if (e->FlatInfoIcons() != FFlatInfoIcons) e->SetFlatInfoIcons(FFlatInfoIcons);
        if (!e->FocusColors()->EqualsTo(*FFocusColors)) e->FocusColors()->Assign(FFocusColors);
        if (!e->NormColors()->EqualsTo(*FNormColors)) e->NormColors()->Assign(FNormColors);
        if (e->font() != font()) e->setFont(font());
        if (e->ForceDialogButtonVisible() != FForceDialogButtonVisible)
            e->SetForceDialogButtonVisible(FForceDialogButtonVisible);
        e->SetGraphicEnabled(FGraphicEnabled);
        if (e->GetHideOnItemHide() != FHideOnItemHide) e->SetHideOnItemHide(FHideOnItemHide);
        if (e->NumberOfTopUnits() != FNumberOfTopUnits) e->SetNumberOfTopUnits(FNumberOfTopUnits);
        e->SetNumberFormat(FNumberFormat);
        if (e->PopupMenu() != FPopupMenu) e->SetPopupMenu(FPopupMenu);
        if (e->UserReadOnly() != FReadOnly) e->SetUserReadOnly(FReadOnly);
        if (e->ShowInfoIcons() != FShowInfoIcons) e->SetShowInfoIcons(FShowInfoIcons);
        if (e->SignificantDigits() != FSignificantDigits)
            e->SetSignificantDigits(FSignificantDigits);
        // Without a tab stop the edit can still be clicked into; it is only left out of the tab
        // order.
        e->setFocusPolicy(FEditTabStop ? Qt::StrongFocus : Qt::ClickFocus);
        if (e->StdUnit() != FBasicUnit) e->SetStdUnit(FBasicUnit);
        TCalcUnitButton* button = e->CalcUnitButton();
        if (button->Color() != FUnitButtonColor) button->SetColor(FUnitButtonColor);
        // The button inside the edit shows only in the style ubsEdit; in the style ubsSingle the
        // field has its own button beside the edit.
        if (e->UnitButtonVisible() != (FUnitButtonStyle == ubsEdit))
            e->SetUnitButtonVisible(FUnitButtonStyle == ubsEdit);
        if (e->UnitButtonWidth() != FUnitButtonWidth) e->SetUnitButtonWidth(FUnitButtonWidth);
        if (e->UnitButtonReadOnly() != FUnitButtonReadOnly)
            e->SetUnitButtonReadOnly(FUnitButtonReadOnly);
        if (e->UseMinWidth() != EffectiveUseMinWidth()) e->SetUseMinWidth(EffectiveUseMinWidth());
        if (e->WantNote() != FWantNote) e->SetWantNote(FWantNote);
        if (button->UseParentFontNameAndCharset() != FUnitButtonParentFont)
            button->SetUseParentFontNameAndCharset(FUnitButtonParentFont);
        if (button->ChangedFont() != FUnitButtonChangedFont)
            button->SetChangedFont(FUnitButtonChangedFont);
        if (button->DefaultFont() != FUnitButtonDefaultFont)
            button->SetDefaultFont(FUnitButtonDefaultFont);
        if (e->DisplayFormat()->MaxSignificiantDigits() != FMaxSignificiantDigits)
            e->DisplayFormat()->SetMaxSignificiantDigits(FMaxSignificiantDigits);
        if (e->UnitSort() != FUnitSort) e->SetUnitSort(FUnitSort);
        // Without units the edit keeps its quantity; it is not reset to qNoUnit.
        if (FCalcUnits && e->Quantity() != FCalcUnits->Quantity())
            e->SetQuantity(FCalcUnits->Quantity());
        // Fields indented in a multi-switch group box keep the edit's own minimum width.
        const bool force = IndentedByGroupBox() ? e->UseMinWidth() : EffectiveForceMinWidth();
        if (e->ForceMinWidth() != force) e->SetForceMinWidth(force);
        // The handlers are copied, so one assigned to the field later reaches the edit only with
        // the next refresh.
        e->OnChange = OnChange;
        e->OnEnter = OnEnter;
        e->OnExit = OnExit;
        e->OnKeyPress = OnKeyPress;
        e->OnValidate = OnValidate;
    }
    // The text edit gets none of the unit and number properties, as it has no use for them.
    if (TCalcTextEdit* t = FCalcTextEdit) {
        if (t->GetAutoHint() != FAutoHint) t->SetAutoHint(FAutoHint);
        if (t->AutoSelect() != FAutoSelect) t->SetAutoSelect(FAutoSelect);
        if (t->BorderStyle() != FBorderStyle) t->SetBorderStyle(FBorderStyle);
        if (t->CalcInfoIcons() != FCalcInfoIcons) t->SetCalcInfoIcons(FCalcInfoIcons);
        if (t->Style() != FComboStyle) t->SetStyle(FComboStyle);
        if (t->Dialog() != FDialog) t->SetDialog(FDialog);
        t->setFocusPolicy(FEditTabStop ? Qt::StrongFocus : Qt::ClickFocus);
        if (t->FlatInfoIcons() != FFlatInfoIcons) t->SetFlatInfoIcons(FFlatInfoIcons);
        if (t->ForceDialogButtonVisible() != FForceDialogButtonVisible)
            t->SetForceDialogButtonVisible(FForceDialogButtonVisible);
        if (t->FreeInput() != FFreeInput) t->SetFreeInput(FFreeInput);
        if (!t->FocusColors()->EqualsTo(*FFocusColors)) t->FocusColors()->Assign(FFocusColors);
        if (!t->NormColors()->EqualsTo(*FNormColors)) t->NormColors()->Assign(FNormColors);
        if (t->font() != font()) t->setFont(font());
        if (t->GetHideOnItemHide() != FHideOnItemHide) t->SetHideOnItemHide(FHideOnItemHide);
        if (t->HideSelection() != FHideSelection) t->SetHideSelection(FHideSelection);
        if (t->PopupMenu() != FPopupMenu) t->SetPopupMenu(FPopupMenu);
        if (t->isReadOnly() != FReadOnly) t->SetReadOnly(FReadOnly);
        if (t->ShowInfoIcons() != FShowInfoIcons) t->SetShowInfoIcons(FShowInfoIcons);
        if (t->WantNote() != FWantNote) t->SetWantNote(FWantNote);
        if (t->WantDropDown() != FWantDropDown) t->SetWantDropDown(FWantDropDown);
    }
    // Passes true to leave out the layout, which those callers that need it do themselves
    // afterwards.
    ApplyUnitButtonStyle(true);
}

// Shows one of the two unit buttons or none, according to the style. The set's style replaces the
// field's own, so the stored value agrees with the set from here on. Force leaves out the closing
// layout.
void TCalcNumContainer::ApplyUnitButtonStyle(bool Force) {
    const TUnitButtonStyle style =
        FCalcNumContParam ? FCalcNumContParam->UnitButtonStyle() : FUnitButtonStyle;
    FUnitButtonStyle = style;
    switch (style) {
    case ubsNone:
    case ubsEdit:
        if (FCalcNumEdit) FCalcNumEdit->SetUnitButtonVisible(style == ubsEdit);
        if (FCalcUnitButton) {
            FCalcUnitButton->hide();
            // The hidden button is also moved below its own height, so one of height 19 goes to
            // 29. The style ubsSingle moves it back to the top.
            FCalcUnitButton->move(FCalcUnitButton->x(), FCalcUnitButton->height() + 10);
            if (style == ubsEdit) FCalcUnitButton->SetWantBaseLine(false);
        }
        break;
    case ubsSingle:
        if (FCalcNumEdit) FCalcNumEdit->SetUnitButtonVisible(false);
        // The separate button is made when it is first needed and then kept: other styles hide it
        // and do not delete it. What changes while it is hidden still reaches it through the
        // setters.
        if (!FCalcUnitButton) {
            FCalcUnitButton = new TCalcUnitButton(this);
            FCalcUnitButton->setObjectName(QStringLiteral("CalcUnitButton"));
            // Stands at the right edge and is two pixels lower than the field, but at least one
            // pixel high: a field height of 21 gives 19, a height of 2 gives 1.
            FCalcUnitButton->setGeometry(width() - Scale(FUnitButtonWidth), 0,
                                         Scale(FUnitButtonWidth), std::max(1, height() - 2));
            FCalcUnitButton->SetColor(FUnitButtonColor);
            FCalcUnitButton->SetUseParentFontNameAndCharset(FUnitButtonParentFont);
            FCalcUnitButton->SetChangedFont(FUnitButtonChangedFont);
            FCalcUnitButton->SetDefaultFont(FUnitButtonDefaultFont);
            FCalcUnitButton->SetReadOnly(FUnitButtonReadOnly);
            // A click comes in two steps: the press notes whether the list may open, and the click
            // that follows acts on that note.
            FCalcUnitButton->OnMouseDown = [this](QObject*, Qt::MouseButton B,
                                                  Qt::KeyboardModifiers) {
                UnitButtonMouseDown(B);
            };
            FCalcUnitButton->OnClick = [this](QObject*) {
                if (!FUnitButtonReadOnly) ChooseUnit(FUnitClickOK);
            };
            // A button made after the field was bound has missed the earlier notices, so it gets
            // quantity and unit now.
            if (FCalcUnits) {
                FCalcUnitButton->SetQuantity(FCalcUnits->Quantity());
                FCalcUnitButton->SetCalcUnit(FCalcUnits->CalcUnit());
            }
        }
        FCalcUnitButton->move(FCalcUnitButton->x(), 0);
        FCalcUnitButton->SetWantBaseLine(true);
        FCalcUnitButton->show();
        break;
    }
    if (!Force) ReposAll();
}

// ---- unit choice ----

TFormUnitList* TCalcNumContainer::FormUnitList() const {
    return FFormUnitList.data();
}

void TCalcNumContainer::UnitButtonMouseDown(Qt::MouseButton Button) {
    if (Button != Qt::LeftButton || FUnitButtonReadOnly) return;
    // Keeps a press right after the list closed from opening it at once again. If the list closed
    // at tick 5000, a press at 5050 gives 50, which is not above 100, so the click is ignored; a
    // press at 5200 is accepted.
    FUnitClickOK =
        std::abs(TCalcNumEdit::TickCount()() - FFormUnitListCloseTime) > cUnitListReopenDelay;
}

void TCalcNumContainer::ChooseUnit(bool Accepted) {
    if (FUnitButtonReadOnly || !Accepted) return;
    // When the button does not stand apart from the edit, the edit takes the focus before the list
    // opens.
    if (FUnitButtonStyle != ubsSingle) {
        if (FCalcNumEdit) FCalcNumEdit->setFocus(Qt::OtherFocusReason);
    }
    auto* list = new TFormUnitList(this);
    list->FUnitSort = FUnitSort;
    list->OnClose = [this](TFormUnitList* Sender) { UnitListClosed(Sender); };
    // The quantity goes first, because a unit number has a meaning only within its quantity.
    list->SetQuantity(Quantity());
    list->SetCalcUnit(CalcUnit());
    const QPoint bottomLeft = mapToGlobal(QPoint(0, height()));
    if (FCalcNumEdit) {
        const bool separate = FCalcUnitButton && !FCalcUnitButton->isHidden();
        // The list hangs below the field and spans the edit and the separate button, ending at the
        // button's right edge. An edit of 200, a button of 60 and a gap of 5 make 265; with the
        // right edge at 800 the list starts at 535.
        if (separate) {
            const int w = FCalcNumEdit->width() + FCalcUnitButton->width() + FSpaceWidth3;
            const int right = mapToGlobal(QPoint(FCalcUnitButton->geometry().right() + 1, 0)).x();
            list->setGeometry(right - w, bottomLeft.y(), w, list->height());
        } else {
            list->setGeometry(mapToGlobal(FCalcNumEdit->pos()).x(), bottomLeft.y(),
                              FCalcNumEdit->width(), list->height());
        }
    } else {
        list->move(list->x(), bottomLeft.y());
    }
    list->SetStdUnit(FBasicUnit);
    list->SetNumberOfTopUnits(FNumberOfTopUnits);
    QFont f = list->font();
    f.setPointSize(font().pointSize());
    list->setFont(f);
    list->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Remembered so that the list can be asked for while it exists, and so that the field's
    // destructor can delete it.
    FFormUnitList = list;
    list->show();
}

void TCalcNumContainer::UnitListClosed(TFormUnitList* List) {
    // Noted whether or not a unit was chosen, as UnitButtonMouseDown measures its delay from here.
    FFormUnitListCloseTime = TCalcNumEdit::TickCount()();
    const int32_t unit = List->GetCalcUnit();
    // A negative unit means that nothing was chosen, and then item and recent units stay as they
    // are.
    if (unit >= 0) {
        if (FCalcNumEdit && !FCalcNumEdit->isHidden()) {
            if (unit != FCalcNumEdit->CalcUnit()) FCalcNumEdit->SetCalcUnit(unit);
        } else if (auto* p = qobject_cast<TCalcParameter*>(CalcItem())) {
            p->SetCalcUnitNo(unit);
        }
        // Counts as recently used even if the chosen unit was already the current one.
        if (FCalcUnits) FCalcUnits->AddToTop5(unit);
    }
}

void TCalcNumContainer::DoUnitChange(QObject* Sender) {
    // The field's units follow the edit before anyone is told, so that a handler asking the field
    // for its unit gets the new one.
    if (FCalcNumEdit && FCalcUnits) FCalcUnits->SetCalcUnit(FCalcNumEdit->CalcUnit());
    if (OnUnitChange) OnUnitChange(Sender);
    FUnitChangeEvent->Fire(this);
}

// ---- visibility, enabling, focus ----

TInvisibleReason TCalcNumContainer::InvisibleReason() const {
    // Collects the reasons as a set, since several can hold at once. A hidden display state is
    // listed even if HideOnItemHide is off and the field is shown all the same; RefreshVisible
    // takes that option into account, this does not.
    TInvisibleReason reason;
    if (FInvisible) reason.Include(irInvisible);
    if (const TCalcItem* item = CalcItem()) {
        if (FCalcLink->GetDisplayState() == dsInvisible) reason.Include(irDisplayState);
        if (item->GetPlaceDetailLevel() < FDetailLevel) reason.Include(irDetailLevel);
    }
    return reason;
}

void TCalcNumContainer::RefreshVisible() {
    bool show = !FInvisible;
    if (const TCalcItem* item = CalcItem()) {
        // An item in the state dsInvisible hides the field only if HideOnItemHide is set. The
        // item's place must also reach the field's detail level: for a field at ordinal 2 an item
        // at 2 or 3 shows, one at 1 does not. Without an item only the invisible flag counts.
        show = show && (FCalcLink->GetDisplayState() != dsInvisible || !FHideOnItemHide) &&
               item->GetPlaceDetailLevel() >= FDetailLevel;
    }
    // A field without parent is never shown as a window of its own.
    if (parentWidget()) {
        // The layout runs before the field appears, so that it does not show in an old arrangement
        // first.
        if (show && isHidden()) ReposAll();
        // True when the wish and the state differ, as isHidden is the opposite of being shown.
        if (show == isHidden()) setVisible(show);
    }
    // Grid and group box are told even if nothing changed here, as their own look depends on their
    // fields.
    if (ICalcControlGrid* grid = ItemControls::CalcControlGridOf(this)) grid->RefreshVisible();
    if (IAutoAlignGroupBox* box = ItemControls::AutoAlignGroupBoxOf(this)) {
        const TInvisibleReason reason = InvisibleReason();
        if (reason != FOldInvisibleReason) {
            // The box must work out its details anew only when the reasons differ from the last
            // ones; the old set is kept for that comparison.
            box->SetDetailValid(false);
            FOldInvisibleReason = reason;
        }
        box->RefreshDetailLevel();
        box->RefreshVisible();
    }
}

bool TCalcNumContainer::CanActivate() const {
    // A field hidden by the detail level alone can still be activated, because SetActivate can
    // lower the level. With any further reason that would not make it appear.
    return Visible() || InvisibleReason() == TInvisibleReason{irDetailLevel};
}

void TCalcNumContainer::SetActivate(bool Value) {
    if (!Value || !CanActivate()) return;
    // Only a box that is the direct parent is used, not one further up.
    auto* box = dynamic_cast<IAutoAlignGroupBox*>(parentWidget());
    if (!box) return;
    box->MakeVisible();
    // The more detailed of the two levels: the smaller ordinal.
    TEDetailLevel level = box->GetDetailLevel();
    if (const TCalcItem* item = CalcItem()) level = std::min(level, item->GetDetailLevel());
    box->SetDetailLevel(level);
}

void TCalcNumContainer::RefreshEnabled() {
    // The edits' own states count as they would be with the field enabled.
    bool enabled = FUserEnabled;
    if (FCalcNumEdit) enabled = enabled && FCalcNumEdit->UserEnabled();
    // isEnabledTo leaves out the field's own state. With isEnabled a disabled field would find its
    // edit disabled and could not be enabled again.
    if (FCalcTextEdit) enabled = enabled && FCalcTextEdit->isEnabledTo(this);
    if (enabled != isEnabled()) setEnabled(enabled);
    update();
}

bool TCalcNumContainer::CanFocus() const {
    if (FInvisible) return false;
    bool can = false;
    // A usable switch decides alone: if its item is in use and not disabled, the focus goes by the
    // check box, and the edit is not looked at. Otherwise the field's item must be in use and its
    // edit shown and enabled.
    const TCalcSwitch* calcSwitch = FCalcCheckBox ? FCalcCheckBox->CalcSwitch() : nullptr;
    if (calcSwitch && calcSwitch->GetUtilized() &&
        FCalcCheckBox->CalcLink()->GetDisplayState() != dsDisabled) {
        can = !FCalcCheckBox->isHidden() && FCalcCheckBox->isEnabled();
    } else {
        const TCalcItem* item = CalcItem();
        if (!item || !item->GetUtilized() || FCalcLink->GetDisplayState() == dsDisabled)
            return false;
        if (UseCalcTextEdit())
            can = FCalcTextEdit && !FCalcTextEdit->isHidden() && FCalcTextEdit->isEnabledTo(this);
        else
            can = FCalcNumEdit && !FCalcNumEdit->isHidden() && FCalcNumEdit->UserEnabled();
    }
    if (!can) return false;
    // Every control up to the window must be shown and enabled; a page that
    // is not the current one of its page control is hidden.
    for (const QWidget* w = this; w; w = w->parentWidget()) {
        if (w->isWindow()) return w->isEnabled();
        // WA_ForceDisabled marks a widget that was disabled itself, not one that is disabled
        // through its parent; the parents get their turn as the loop climbs.
        if (w->isHidden() || w->testAttribute(Qt::WA_ForceDisabled)) return false;
    }
    return true;
}

// Focus that lands on the field itself is passed on to the first part able to take it: the number
// edit, the text edit, then the check box.
void TCalcNumContainer::focusInEvent(QFocusEvent*) {
    if (FCalcNumEdit && !FCalcNumEdit->isHidden() && FCalcNumEdit->isEnabled())
        FCalcNumEdit->setFocus();
    else if (FCalcTextEdit && !FCalcTextEdit->isHidden() && FCalcTextEdit->isEnabled())
        FCalcTextEdit->setFocus();
    else if (CheckBoxVisible() && FCalcCheckBox->isEnabled())
        FCalcCheckBox->setFocus();
}

void TCalcNumContainer::keyPressEvent(QKeyEvent* Event) {
    // F3 without modifiers opens the unit list, and it is used up even if there is no list to
    // show. With one unit only, the number edit says so. Other keys go on to the base class.
    if (Event->key() == Qt::Key_F3 && Event->modifiers() == Qt::NoModifier) {
        if (FCalcUnits && FCalcUnits->Count() > 1)
            ChooseUnit(true);
        else if (FCalcNumEdit && qobject_cast<TCalcParameter*>(CalcItem()))
            FCalcNumEdit->SingleUnitMessage();
        return;
    }
    TCalcContainerControl::keyPressEvent(Event);
}

void TCalcNumContainer::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton) return;
    // With Shift or Ctrl held, a left click shows information on the field and leaves the focus
    // where it is.
    if (Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
        if (auto* form = qobject_cast<TFormFluvon*>(window())) form->ShowControlInfos(this);
        return;
    }
    if (FCalcNumEdit && !FCalcNumEdit->isHidden() && FCalcNumEdit->isEnabled())
        FCalcNumEdit->setFocus(Qt::MouseFocusReason);
    else if (FCalcTextEdit && !FCalcTextEdit->isHidden() && FCalcTextEdit->isEnabled())
        FCalcTextEdit->setFocus(Qt::MouseFocusReason);
}

// ---- hover and hint ----

void TCalcNumContainer::Hover(TColor Value) {
    // Grid and radio button take the same color, so the whole row lights up together.
    FBgColor = Value;
    if (ICalcControlGrid* grid = ItemControls::CalcControlGridOf(this)) grid->Hoover(this, Value);
    if (FRadioButton) FRadioButton->SetColor(Value);
    update();
}

void TCalcNumContainer::enterEvent(QEnterEvent*) {
    FMouseOver = true;
    // Builds the hint that DataChange put off while the mouse was elsewhere. From here until the
    // mouse leaves, DataChange keeps it current.
    if (FHintStale) RefreshHint();
    Hover(Fluvon::Style::Decl::C_ColorCNCHoover);
}

void TCalcNumContainer::leaveEvent(QEvent*) {
    FMouseOver = false;
    // Goes back to the field's own color, which may have been changed during the hover.
    Hover(FColor);
}

void TCalcNumContainer::RefreshHint() {
    // Cleared before the hint is built; the hint uses the quantity parameters if the field's set
    // has any.
    FHintStale = false;
    ItemControls::SetHintOfControl(
        this, FCalcNumContParam ? FCalcNumContParam->GlobalQuantityParams() : nullptr);
}

QString TCalcNumContainer::Hint() {
    // For callers that ask without the mouse being there: a hint that was put off is built first.
    if (FHintStale) RefreshHint();
    return toolTip();
}

bool TCalcNumContainer::event(QEvent* Event) {
    // Built anew just before the base class lets Qt show the tip, so the tip tells the state of
    // this moment.
    if (Event->type() == QEvent::ToolTip) RefreshHint();
    return TCalcContainerControl::event(Event);
}

// ---- options, size, showing ----

void TCalcNumContainer::Loaded() {
    const TMainOptions* options = UMainOptions::MainOptions();
    SetFontSize(options->FontSize());
    SetFontName(options->ItemFontName());
    FLoaded = true;
    ReposAll();
}

void TCalcNumContainer::MainOptionsChange(QObject*) {
    // The button's size is held in pixels and not computed on demand, so it has to be scaled anew
    // when the options change.
    if (FCalcUnitButton)
        FCalcUnitButton->resize(Scale(FUnitButtonWidth), FCalcUnitButton->height());
    update();
    ReposAll();
}

void TCalcNumContainer::resizeEvent(QResizeEvent*) {
    // ReposAll may resize the field itself and so arrive here again. The nested call then returns
    // at once because of the busy flag, while OnResize is still told.
    ReposAll();
    if (OnResize) OnResize(this);
}

void TCalcNumContainer::showEvent(QShowEvent*) {
    // Showing the field ends any lock, so that the layout below really runs.
    FLocked = false;
    ReposAll();
}

void TCalcNumContainer::changeEvent(QEvent* Event) {
    // A new font goes to the edits and the separate unit button.
    if (Event->type() == QEvent::FontChange) {
        RefreshEditProperties();
        // The separate button follows only if it uses the parent's font; otherwise its own fonts
        // stay.
        if (FCalcUnitButton && FUnitButtonParentFont) FCalcUnitButton->setFont(font());
    }
    TCalcContainerControl::changeEvent(Event);
}

// ---- layout ----

QWidget* TCalcNumContainer::VisibleEdit() const {
    // Names the edit in use, which may still be hidden; callers test for that and for null, which
    // stands for no edit at all.
    if (FCalcTextEdit) return FCalcTextEdit;
    return FCalcNumEdit;
}

namespace {

bool SetGeometryIfDiffers(QWidget* W, const QRect& R) {
    // Tells whether anything moved, so ReposAll can repaint only when it is needed.
    if (W->geometry() == R) return false;
    W->setGeometry(R);
    return true;
}

} // namespace

void TCalcNumContainer::ReposAll() {
    // Calls made from within the layout, while an edit is being created or during destruction end
    // here. The first case is common, as resizing the field and setting its label width both lead
    // back to this method.
    if (FBusy || FLocked || FDestroying) return;
    FBusy = true;
    bool changed = false;
    // Before the height is read, since all parts are laid out to that height.
    if (FAutoSize) AdjustHeight();
    const int h = height();
    const bool checkBox = CheckBoxVisible();
    if (FCalcCheckBox) {
        if (checkBox) {
            if (FCalcCheckBox->height() != h) {
                FCalcCheckBox->resize(FCalcCheckBox->width(), h);
                changed = true;
            }
            // A shown check box stands where the long label was, so the label width is worked out
            // for the field's place first.
            SetLongLabelWidth(CalcLongLabelWidth());
        }
        // The box is as wide as the label it stands for; without labels it gets just 18 scaled,
        // with no room for a caption.
        const int boxWidth = FLabelStyle == lsLong || FLabelStyle == lsBoth ? Scale(FLongLabelWidth)
                             : FLabelStyle == lsShort ? Scale(FShortLabelWidth)
                                                      : Scale(18);
        if (FCalcCheckBox->width() != boxWidth) {
            FCalcCheckBox->resize(boxWidth, FCalcCheckBox->height());
            changed = true;
        }
    }
    const bool separate = FCalcUnitButton && FUnitButtonStyle == ubsSingle;
    QWidget* edit = VisibleEdit();
    // If a text edit exists, the number edit stays hidden whatever CalcEditVisible says.
    if (FCalcNumEdit) FCalcNumEdit->setVisible(FCalcEditVisible && !FCalcTextEdit);
    if (FCalcTextEdit) FCalcTextEdit->setVisible(FCalcEditVisible);
    if (FCalcNumContAllign) {
        const TCalcNumContAllign* a = FCalcNumContAllign;
        // The aligner dictates the whole width. At a scale of one, with a width of 400, an edit of
        // 100 and a button of 60, the button starts at 340 and the edit at 240. The edit is 100
        // wide beside a separate button and 160 without one.
        int w = a->ScaledWidth();
        // The indented field starts further right by the radio button's width, so it is made
        // narrower by the same amount and ends in line with the others.
        if (IndentedByGroupBox()) w -= YRKProcs::GetRadioWidth(true);
        if (width() != w) {
            resize(w, h);
            changed = true;
        }
        if (checkBox) {
            changed |= SetGeometryIfDiffers(FCalcCheckBox, QRect(0, 0, FCalcCheckBox->width(), h));
            FLongLabelLeft = a->RadioWidth();
        } else {
            FLongLabelLeft = 0;
        }
        // The label positions are kept unscaled because the painting scales them; the width in
        // pixels is therefore turned back first.
        FShortLabelLeft = Unscale(w) - a->EditWidth() - a->ButtonWidth();
        const int bw = a->ScaledButtonWidth();
        const int ew = a->ScaledEditWidth();
        if (FCalcUnitButton && separate)
            changed |=
                SetGeometryIfDiffers(FCalcUnitButton, QRect(w - bw, 0, bw, std::max(1, h - 2)));
        if (edit)
            changed |=
                SetGeometryIfDiffers(edit, QRect(w - ew - bw, 0, separate ? ew : ew + bw, h));
    } else {
        if (checkBox) {
            changed |=
                SetGeometryIfDiffers(FCalcCheckBox, QRect(Scale(0), 0, FCalcCheckBox->width(), h));
            FLongLabelLeft = YRKProcs::GetRadioWidth(false);
        } else {
            FLongLabelLeft = 0;
        }
        // Collects the unscaled start of the edit. With both labels, widths of 150 and 40 and gaps
        // of 5, the short label starts at 155 and the edit at 200. In a field 310 wide with a
        // separate button of 60 and a gap of 5, the edit gets 310 - 200 - 65 = 45.
        int a = 0;
        if (FLabelStyle == lsLong || FLabelStyle == lsBoth) a = FLongLabelWidth + FSpaceWidth1;
        FShortLabelLeft = a;
        if (FLabelStyle == lsShort || FLabelStyle == lsBoth) a += FShortLabelWidth + FSpaceWidth2;
        const int b = separate ? FCalcUnitButton->width() + FSpaceWidth3 : 0;
        int editWidth = 0;
        if (edit && FCalcEditVisible) {
            // Only the number edit has a minimum width; with it the field adapts to the edit and
            // not the edit to the field.
            if (EffectiveForceMinWidth() && FCalcNumEdit && edit == FCalcNumEdit)
                editWidth = FCalcNumEdit->MinWidth();
            else
                editWidth = std::max(0, width() - Scale(a) - b);
            changed |= SetGeometryIfDiffers(edit, QRect(Scale(a), 0, editWidth, h));
        }
        const int w = Scale(a) + b + editWidth;
        // Differs when the edit has a width of its own or the field was too narrow for its labels.
        // A field of 150 whose labels need 200 leaves an edit of 0 and grows to 200.
        if (edit && FCalcEditVisible && width() != w) {
            resize(w, h);
            changed = true;
        }
        // Comes after the resize above, because the button is placed from the field's final right
        // edge.
        if (FCalcUnitButton && separate)
            changed |= SetGeometryIfDiffers(FCalcUnitButton,
                                            QRect(width() - FCalcUnitButton->width(), 0,
                                                  FCalcUnitButton->width(), std::max(1, h - 2)));
    }
    // Must be cleared on the way out, or no later layout would run.
    FBusy = false;
    if (changed) update();
}

// ---- painting ----

QString TCalcNumContainer::ShortenCaption(const QString& Caption, int32_t Room,
                                          const QPainter& Canvas) {
    // Text that fits is returned untouched. Otherwise characters are cut from the end until the
    // rest and the dots fit together; if not even the dots fit, they are returned alone. The width
    // is measured with the canvas's current font, so the font must be set before.
    if (GraphicProc::GetFormatTextExtent(Caption, Canvas).width() <= Room) return Caption;
    const QString dots = QStringLiteral("...");
    QString s = Caption;
    while (!s.isEmpty() && GraphicProc::GetFormatTextExtent(s + dots, Canvas).width() > Room)
        s.chop(1);
    return s + dots;
}

// What the aligned row leaves for the long caption. A field of 400 with an edit of 100, a button
// of 60, a short caption of 30 and a gap of 5 leaves 400 - 100 - 60 - 30 - 10 = 200. The painting
// uses the same sum, so both agree.
int32_t TCalcNumContainer::LongCaptionRoomBeside(int32_t ShortWidth) const {
    const TCalcNumContAllign* a = FCalcNumContAllign;
    return width() - a->ScaledEditWidth() - a->ScaledButtonWidth() - ShortWidth -
           Scale(FSpaceWidth1 + 5);
}

int32_t TCalcNumContainer::LongCaptionRoom() const {
    if (!FCalcNumContAllign) return Scale(FLongLabelWidth);
    // Measured as the painting measures: in the field's font, not bold.
    QImage image(1, 1, QImage::Format_ARGB32);
    // The one-pixel image serves only to have a painter to measure with; nothing is drawn on it.
    QPainter canvas(&image);
    QFont f = font();
    f.setBold(false);
    canvas.setFont(f);
    // Shortened exactly as the painting does it, since the room depends on the short caption as it
    // is finally drawn.
    const QString shortCaption = ShortenCaption(ShortCaption(), Scale(FShortLabelWidth), canvas);
    return LongCaptionRoomBeside(GraphicProc::GetFormatTextExtent(shortCaption, canvas).width());
}

void TCalcNumContainer::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    // The drawing is kept apart from the event, so it can go to any painter and not only to the
    // widget.
    PaintTo(canvas);
}

void TCalcNumContainer::PaintTo(QPainter& Canvas) {
    // These members record what was really drawn and where. They are cleared first, so a caption
    // left out this time reads as empty.
    FPaintedLong.clear();
    FPaintedShort.clear();
    const TCalcItem* item = CalcItem();
    if (FRadioButton) {
        const TColor radioColor = item ? CaptionColorOf(item) : GraphicProc::clBlack;
        const QColor color = GraphicProc::ToQColor(radioColor);
        // Compared first, because setting a palette asks for a repaint; done on each painting,
        // that would never come to rest.
        if (FRadioButton->palette().color(QPalette::WindowText) != color) {
            QPalette p = FRadioButton->palette();
            p.setColor(QPalette::WindowText, color);
            FRadioButton->setPalette(p);
        }
    }
    // Without a source or an item the field shows a frame and a text with its object name, and
    // none of the steps below, which need an item, are run.
    if (!FCalcSource || !item) {
        Canvas.fillRect(rect(), GraphicProc::ToQColor(FBgColor));
        Canvas.setPen(Qt::black);
        Canvas.drawRect(0, 0, width() - 1, height() - 1);
        FPaintedLong = QStringLiteral("Not connected (%1)").arg(objectName());
        FPaintedLongX = 1;
        Canvas.drawText(QRect(1, 1, width() - 2, height() - 2), Qt::AlignLeft | Qt::AlignTop,
                        FPaintedLong);
        return;
    }
    QFont f = font();
    f.setBold(false);
    Canvas.setFont(f);
    QString longCaption = LongCaption();
    QString shortCaption = ShortCaption();
    const QWidget* edit = VisibleEdit();
    const bool editShown = edit && !edit->isHidden();
    if (!FTransparent) {
        QRect r = rect();
        // The fill ends short of the edit. Right edges are inclusive in QRect, hence the extra 1:
        // an edit at 200 gives 197 at a scale of one.
        if (editShown) r.setRight(edit->x() - Scale(2) - 1);
        Canvas.fillRect(r, GraphicProc::ToQColor(FBgColor));
    }
    int longX = Scale(FLongLabelLeft);
    int shortX = Scale(FShortLabelLeft);
    // Both captions use the height of the taller one and so share the same top. In a field of 21
    // with captions 15 high the top is (21 - 15) / 2 - 1 = 2.
    const int captionHeight =
        std::max(GraphicProc::GetFormatTextExtent(longCaption, Canvas).height(),
                 GraphicProc::GetFormatTextExtent(shortCaption, Canvas).height());
    const int y = (height() - captionHeight) / 2 - 1;
    // A visible check box shows the long caption itself.
    bool drawLong = (FLabelStyle == lsLong || FLabelStyle == lsBoth) && !CheckBoxVisible();
    bool drawShort = FLabelStyle == lsShort || FLabelStyle == lsBoth;
    if (FCalcNumContAllign) {
        shortCaption = ShortenCaption(shortCaption, Scale(FShortLabelWidth), Canvas);
        const int shortWidth = GraphicProc::GetFormatTextExtent(shortCaption, Canvas).width();
        // The short caption ends just before the edit: from a position of 240, a caption of 30 and
        // a gap of 5 it starts at 205.
        shortX = shortX - shortWidth - Scale(FSpaceWidth2);
        const int room = LongCaptionRoomBeside(shortWidth);
        // Too little room for a readable long caption: it is left out, and the short one moves to
        // the start of the row in its stead.
        if (room < Scale(cMinLongCaptionRoom)) {
            drawLong = false;
            shortX = longX;
        } else {
            longCaption = ShortenCaption(longCaption, room, Canvas);
        }
    } else {
        // The offsets for centered and right-aligned labels are taken from the full captions,
        // before these are shortened below.
        const int longWidth = GraphicProc::GetFormatTextExtent(longCaption, Canvas).width();
        const int shortWidth0 = GraphicProc::GetFormatTextExtent(shortCaption, Canvas).width();
        if (FLongLabelAlignment == taRightJustify)
            longX += std::max(0, Scale(FLongLabelWidth) - longWidth);
        else if (FLongLabelAlignment == taCenter)
            longX += (Scale(FLongLabelWidth) - longWidth) / 2;
        if (FShortLabelAlignment == taRightJustify)
            shortX += std::max(0, Scale(FShortLabelWidth) - shortWidth0);
        else if (FShortLabelAlignment == taCenter)
            shortX += (Scale(FShortLabelWidth) - shortWidth0) / 2;
        if (drawShort) shortCaption = ShortenCaption(shortCaption, Scale(FShortLabelWidth), Canvas);
        if (drawLong) {
            const int shortWidth =
                drawShort ? GraphicProc::GetFormatTextExtent(shortCaption, Canvas).width() : 0;
            // The long caption may run on into the part of the short label's room that its caption
            // leaves free. Label widths of 150 and 40, a short caption of 25 and a gap of 5 give
            // it 160.
            longCaption = ShortenCaption(longCaption,
                                         Scale(FLongLabelWidth) + Scale(FShortLabelWidth) -
                                             shortWidth - Scale(FSpaceWidth1),
                                         Canvas);
        }
    }
    // The captions look disabled if the field or its edit is, or if the number edit reports its
    // calculation as not enabled. That last state affects only the look here, not the field's
    // enabling in RefreshEnabled.
    bool disabled = !FUserEnabled;
    if (FCalcNumEdit)
        disabled = disabled || !FCalcNumEdit->UserEnabled() || !FCalcNumEdit->CalcEnabled();
    if (FCalcTextEdit) disabled = disabled || !FCalcTextEdit->isEnabledTo(this);
    // The long label stays normal while an enabled check box or radio button stands for it.
    const bool switchEnabled = (CheckBoxVisible() && FCalcCheckBox->isEnabledTo(this)) ||
                               (FRadioButton && FRadioButton->isEnabled());
    const bool longDisabled = disabled && !switchEnabled;
    // Draws at the common top computed above and only as wide as the text itself, since alignment
    // is already contained in X.
    const auto draw = [&](const QString& Text, int X, TColor Color) {
        Canvas.setPen(GraphicProc::ToQColor(Color));
        const int w = GraphicProc::GetFormatTextExtent(Text, Canvas).width();
        GraphicProc::DrawFormatText(Text, Canvas, TRect{X, y, X + w, height()}, false,
                                    taLeftJustify, false);
    };
    const TColor textColor = CaptionColorOf(item);
    const QPen oldPen = Canvas.pen();
    // A disabled caption is drawn twice for an engraved look: a light copy one pixel to the right
    // first, then the shadow color over it. The order matters, as the second must lie on top.
    if (drawLong && longDisabled) draw(longCaption, longX + Scale(1), GraphicProc::clBtnHighlight);
    if (drawShort && disabled) draw(shortCaption, shortX + Scale(1), GraphicProc::clBtnHighlight);
    if (drawLong) {
        draw(longCaption, longX, longDisabled ? GraphicProc::clBtnShadow : textColor);
        FPaintedLong = longCaption;
        FPaintedLongX = longX;
    }
    if (drawShort) {
        draw(shortCaption, shortX, disabled ? GraphicProc::clBtnShadow : textColor);
        FPaintedShort = shortCaption;
        FPaintedShortX = shortX;
    }
    FPaintedColor = textColor;
    FPaintedDisabled = disabled;
    // The painter may belong to a caller of PaintTo, so it gets back the pen it had when the
    // captions were begun.
    Canvas.setPen(oldPen);
}
