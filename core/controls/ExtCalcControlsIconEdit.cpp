/*
 * Implements a line edit bound to a calculation item, with the item's condition shown as small
 * icons in the text margins, and a descendant that adds a drop-down list, stepping by keys and a
 * value dialog. Notifications from the link end in RefreshInfoIcons, which works out the set of
 * icons that apply, creates or hides them and then sets margins and positions from that set. Keys
 * run through KeyDown, which for items with named states turns the typed part into a full state
 * name and records that state's index in FSwitchStatus. FEditText holds what was really typed
 * while the field shows a completed name with the added part marked. Notes are held in FNote while
 * the edit has the focus and are written back to the item on leaving.
 */
#include "core/controls/ExtCalcControlsIconEdit.h"

#include "base/controls/YRKStdCtrls.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncLists.h"
#include "core/controls/CalcValueDialog.h"
#include "core/controls/ExtCalcControlsEditList.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/FDropDownList.h"
#include "core/controls/Fluvon.Style.Decl.h"
#include "core/controls/FormNote.h"
#include "core/controls/FormTroubleMaker.h"
#include "core/controls/ItemControls.h"
#include "core/database/FQDMInterface.h"
#include "core/framework/CalcMessager.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/graphs/FShowGraphics.h"
#include "core/windows/FFluvon.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <memory>

using namespace Fluvon::Style::Decl;
using CompCalcLink::IconText;

namespace {

// Constructed during static initialisation. ClassInfo keeps its record in a function-local static,
// so it is ready however early these objects are built.
const TClassRegistration cCalcIconEditRegistration(TCalcIconEdit::ClassInfo());
const TClassRegistration cCalcTextEditRegistration(TCalcTextEdit::ClassInfo());

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// A null list gives no lines, so callers can hand over a list pointer without testing it first.
QStringList LinesOf(const TStringList* List) {
    QStringList lines;
    if (!List) return lines;
    for (int i = 0; i < List->Count(); ++i)
        lines << List->Strings(i);
    return lines;
}

// The TStringList lives for the length of this call and is destroyed on return.
void AssignNotesOf(TCalcItem* Item, const QStringList& Lines) {
    TStringList list(Lines);
    Item->AssignNotes(list);
}

// Opening a menu or switching windows neither enters nor leaves.
bool IsPassingFocus(const QFocusEvent* Event) {
    // focusInEvent and focusOutEvent both ask this, so opening a menu does not reload the note
    // lines, mark the text or run DoEnter and DoExit.
    return Event->reason() == Qt::PopupFocusReason ||
           Event->reason() == Qt::ActiveWindowFocusReason;
}

// Qt also reports a keypad modifier for keys of the number pad. Masking it off lets those keys
// compare as unmodified.
constexpr Qt::KeyboardModifiers cModifierMask =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// The code the key would have as a platform key: the navigation and
// deletion sets and the keys passed on unchanged are given in these codes.
int32_t VirtualKeyOf(const QKeyEvent* Event) {
    const int key = Event->key();
    // F1 gives 112 and F24 gives 112 + 23 = 135, the range PassedOnUnchanged tests for.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        break;
    }
    // Qt numbers these keys by their upper-case ASCII codes, which are the platform codes too:
    // Key_A is 65 in both.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    // Punctuation has platform codes of its own that belong to no set.
    return 255;
}

bool PassedOnUnchanged(int32_t Code, Qt::KeyboardModifiers Mods) {
    // Shift counts here as well, so Shift with a letter gives true. KeyDown still sends such a key
    // on to CharTyped, because it also yields a character.
    if (Mods & cModifierMask) return true;
    switch (Code) {
    case 13:
    case 16:
    case 17:
    case 18:
    case 27:
    case 33:
    case 34:
    case 38:
    case 40:
    case 45:
        return true;
    default:
        return Code >= 112 && Code <= 135;
    }
}

// An empty Text counts as the beginning of a non-empty entry.
bool BeginsWith(const QString& Entry, const QString& Text) {
    return Entry.startsWith(Text, Qt::CaseInsensitive);
}

// With a marked part this is its left end, wherever the caret stands. After a completion that is
// the length of the typed part, which is how the other methods get the typed prefix back.
// QLineEdit gives -1 as selection start when nothing is marked, hence the caret position then.
int32_t SelStart(const QLineEdit* Edit) {
    return Edit->hasSelectedText() ? Edit->selectionStart() : Edit->cursorPosition();
}

int32_t SelLength(const QLineEdit* Edit) {
    return int32_t(Edit->selectedText().size());
}

// Selects from Start over Length characters; a negative length selects
// backwards and leaves the caret at Start + Length.
void SetSel(QLineEdit* Edit, int32_t Start, int32_t Length) {
    const int32_t size = int32_t(Edit->text().size());
    Start = std::clamp(Start, 0, size);
    // Both ends are clamped, so a selection taken from a longer text can be put back on a shorter
    // one and shrinks to a caret position if nothing of it is left.
    const int32_t end = std::clamp(Start + Length, 0, size);
    if (end == Start)
        Edit->setCursorPosition(Start);
    else
        Edit->setSelection(Start, end - Start);
}

// The first state named exactly as typed, letter case aside; -1 for none
// and without a list. A state so named is the one meant, before any that
// begins so ("Wasser" is not "Wasserstoff").
int32_t ExactlyNamed(const TStringList* List, const QString& Typed) {
    for (int32_t j = 0; List && j < List->Count(); ++j)
        if (List->Strings(j).compare(Typed, Qt::CaseInsensitive) == 0) return j;
    return -1;
}

} // namespace

// ---- TCalcIconEdit ----

const TClassInfo* TCalcIconEdit::ClassInfo() {
    static const TClassInfo info = ItemControls::ControlClassInfo<TCalcIconEdit>();
    return &info;
}

TCalcIconEdit::TCalcIconEdit(QWidget* AOwner) : TFQCalcEdit(AOwner) {
    SetBevelAndBorder(this);
}

TCalcIconEdit::~TCalcIconEdit() {
    // Set first, so that notifications arriving while the parts are taken down return early in
    // DataChange, EditingChange and RefreshInfoIcons.
    FDestroying = true;
    delete FGeneratedPopup.data();
}

// Slots stay null until an icon of that kind has been needed, so each one is tested before its
// name is read.
TInfoIcon* TCalcIconEdit::FindInfoIcon(const QString& Name) const {
    for (TInfoIcon* icon : FInfoIcons)
        if (icon && icon->objectName().compare(Name, Qt::CaseInsensitive) == 0) return icon;
    return nullptr;
}

TCalcValueDialog* TCalcIconEdit::Dialog() const {
    return FDialog.data();
}

void TCalcIconEdit::SetDialog(TCalcValueDialog* Value) {
    // The old dialog is unsubscribed before the pointer changes; otherwise its release would still
    // be reported to this edit.
    if (FDialog) FDialog->OnFree()->Delete(this, &TCalcIconEdit::FQFreeNotify);
    FDialog = Value;
    if (Value) Value->OnFree()->Add(this, &TCalcIconEdit::FQFreeNotify);
    RefreshInfoIcons();
}

TYRKPopupMenu* TCalcIconEdit::PopupMenu() const {
    return FPopupMenu.data();
}

void TCalcIconEdit::SetPopupMenu(TYRKPopupMenu* Value) {
    // The menu's own lifetime is watched through the guarded pointer.
    FPopupMenu = Value;
}

TYRKPopupMenu* TCalcIconEdit::GeneratedPopupMenu() const {
    return FGeneratedPopup.data();
}

void TCalcIconEdit::FQFreeNotify(QObject* Sender) {
    if (Sender == FPopupMenu.data()) FPopupMenu = nullptr;
}

void TCalcIconEdit::CalcSourceFreed() {
    TFQCalcEdit::CalcSourceFreed();
    // The icons are worked out again after the base class has dealt with the loss of the source,
    // because they depend on the item.
    RefreshInfoIcons();
}

void TCalcIconEdit::SetBorderStyle(TBorderStyle Value) {
    FBorderStyle = Value;
    update();
}

// This set says which kinds the edit may have at all: RefreshInfoIcons creates no icon outside it
// and CalcMargins reserves no room for one. FShowInfoIcons instead filters which conditions of the
// item are let into the visible set.
void TCalcIconEdit::SetCalcInfoIcons(TCalcInfoIcons Value) {
    if (Value == FCalcInfoIcons) return;
    FCalcInfoIcons = Value;
    CalcMargins();
    RefreshInfoIcons();
}

void TCalcIconEdit::SetShowInfoIcons(TCalcInfoIcons Value) {
    FShowInfoIcons = Value;
    RefreshInfoIcons();
}

void TCalcIconEdit::SetFlatInfoIcons(bool Value) {
    if (Value == FFlatInfoIcons) return;
    FFlatInfoIcons = Value;
    // Icons created later take the flag over in CreateInfoIcon.
    for (TInfoIcon* icon : FInfoIcons)
        if (icon && icon->Button()) icon->SetFlat(Value);
}

void TCalcIconEdit::SetWantNote(bool Value) {
    if (Value == FWantNote) return;
    FWantNote = Value;
    RefreshInfoIcons();
}

void TCalcIconEdit::SetHideSelection(bool Value) {
    FHideSelection = Value;
    update();
}

void TCalcIconEdit::SetForceDialogButtonVisible(TEForceDialogButtonVisible Value) {
    if (Value == FForceDialogButtonVisible) return;
    FForceDialogButtonVisible = Value;
    RefreshInfoIcons();
}

TCustomCalcMultiSwitch* TCalcIconEdit::MultiSwitch() const {
    return qobject_cast<TCustomCalcMultiSwitch*>(GetCalcItem());
}

bool TCalcIconEdit::IsMultiSwitch() const {
    return MultiSwitch() != nullptr;
}

// Records the state chosen in the edit and leaves the item untouched. The call does nothing when
// there is no item or when the item or the edit cannot be changed, so callers read FSwitchStatus
// afterwards instead of relying on the value they passed.
void TCalcIconEdit::SetSwitchIndex(int32_t Value) {
    const TCalcItem* item = GetCalcItem();
    if (!item || !item->GetCanModify() || isReadOnly()) return;
    FSwitchStatus = Value;
    // The help pane follows the state being chosen in the active edit.
    if (auto* form = qobject_cast<TFormFluvonMain*>(window()); form && form->focusWidget() == this)
        form->RequestRefreshHelp(this);
}

void TCalcIconEdit::SetStyle(TEEditListStyle Value) {
    // For these two item classes free typing is replaced by choosing from the list. The
    // replacement comes before the comparison below, so asking for esDropDown again on such an
    // item does not raise StyleChanged each time.
    if (GetCalcLink() && Value == esDropDown) {
        const TCalcItem* item = GetCalcItem();
        if (qobject_cast<const TDataListSwitch*>(item) ||
            qobject_cast<const TCalcListSwitch*>(item))
            Value = esDropDownList;
    }
    if (Value == FStyle) return;
    FStyle = Value;
    StyleChanged();
}

void TCalcIconEdit::StyleChanged() {
    if (FStyle == esDropDown)
        unsetCursor();
    else
        setCursor(Qt::ArrowCursor);
    if (OnStyleChanged) OnStyleChanged(this);
}

// Tells DeleteCaretChar whether a state name may hold markup that has to be removed as one piece.
bool TCalcIconEdit::UseFormattedText() const {
    const TCalcItem* item = GetCalcItem();
    return FStyle == esDropDownList && qobject_cast<const TCustomCalcMultiSwitch*>(item) &&
           !qobject_cast<const TDataMultiSwitch*>(item);
}

TTroubleIcon TCalcIconEdit::TroubleIcon() const {
    const TCalcItem* item = GetCalcItem();
    // Without an item the type counts as a calculation error, which ends in the default branch and
    // gives tiError, as do the types not listed.
    switch (item ? item->GetTroubleType() : cmCalculationError) {
    case cmFatalWarning:
        return tiFatalWarning;
    case cmMissingParameter:
        return tiMissingParameter;
    case cmWarning:
        return tiWarning;
    case cmHint:
        return tiHint;
    case cmCorrect:
        return tiCorrect;
    default:
        return tiError;
    }
}

bool TCalcIconEdit::GetValueButtonInPopup() const {
    return false;
}

// Compares what is shown with the item's own text, so it holds as long as typed text has not
// reached the item.
bool TCalcIconEdit::ValueChanged() const {
    const TCalcItem* item = GetCalcItem();
    return GetCalcLink() && item && item->GetText() != text();
}

// Descendants supply the action. The error names the real class of the object, taken from its meta
// object.
void TCalcIconEdit::ValueButtonClick(QObject*) {
    BasicDecl::RaiseAbstract(QLatin1String(metaObject()->className()),
                             QStringLiteral("ValueButtonClick"));
}

void TCalcIconEdit::RestoreValue(QObject*) {
    if (TFieldCalcLink* link = GetCalcLink()) link->Reset();
    selectAll();
}

void TCalcIconEdit::SetNoteLines(const QStringList& Lines) {
    FNote = Lines;
    // Marks FNote as loaded, even when it is empty. DoExit writes notes back only with this flag
    // set, so an edit whose notes were not loaded cannot wipe those of its item.
    FHasNote = true;
}

void TCalcIconEdit::NotesChange(QObject*) {
    const TCalcItem* item = GetCalcItem();
    if (GetCalcLink() && item) {
        // Once the item has notes, the buffer counts as loaded and follows the item from here on.
        if (!FHasNote && item->GetHasNotes()) FHasNote = true;
        if (FHasNote) FNote = LinesOf(item->GetStringListNotes());
    }
    RefreshInfoIcons();
}

// ---- link notifications ----

void TCalcIconEdit::DataChange() {
    if (FDestroying) return;
    TFQCalcEdit::DataChange();
    RefreshInfoIcons();
    RefreshHint();
}

void TCalcIconEdit::EditingChange() {
    if (FDestroying) return;
    TFQCalcEdit::EditingChange();
    // The link may have moved to another item, so the current style is applied again: on a list
    // switch SetStyle turns esDropDown into esDropDownList.
    SetStyle(FStyle);
    RefreshInfoIcons();
    if (OnEditingChanged) OnEditingChanged(this);
}

// ---- info icons ----

bool TCalcIconEdit::DialogButtonWanted() const {
    // Lets the dialog's button appear even on a value that cannot be edited: in every case with
    // fdbvTrue, or when the dialog itself asks for it with fdbvDialog.
    return FDialog && (FForceDialogButtonVisible == fdbvTrue ||
                       (FForceDialogButtonVisible == fdbvDialog && FDialog->ForceDropDownButton()));
}

// Works in three passes: collect the kinds that apply, then hide, create or update each icon, then
// set positions and margins. The flag keeps calls that arrive in the meantime, such as those set
// off by showing an icon, from starting a second run inside the first.
void TCalcIconEdit::RefreshInfoIcons() {
    if (FDestroying || FRefreshingIcons) return;
    FRefreshingIcons = true;
    TCalcInfoIcons applying;
    const TCalcItem* item = GetCalcItem();
    // A disabled or unlinked edit gets none of the icons below, so those still showing are hidden
    // in the loop.
    if (isEnabled() && GetCalcLink() && item) {
        const bool canModify = item->GetCanModify();
        auto apply = [this, &applying](TCalcInfoIcon Kind, bool Applies) {
            if (Applies && FShowInfoIcons.Contains(Kind)) applying.Include(Kind);
        };
        // The two icons for overwritten values offer to restore the original, which needs an item
        // that can be modified.
        apply(iiLookOverwritten, item->GetModified() && canModify);
        apply(iiLookedUp, item->GetInputState() == isDataBase);
        apply(iiCalcOverwritten, item->GetOverruled() && canModify);
        apply(iiCalculated, item->GetInputState() == isCalculated);
        // A missing parameter is left unmarked only where nothing can be entered: the item cannot
        // be modified and the edit is read-only. Other kinds of trouble show regardless.
        apply(iiTroubleMaker,
              item->GetTroubleMaker() &&
                  (item->GetTroubleType() != cmMissingParameter || canModify || !isReadOnly()));
        // Buffered lines count too, so a note not yet written to the item already has its icon.
        apply(iiNote, FWantNote && (item->GetHasNotes() || !FNote.isEmpty()));
    }
    // A plain string item has no values to choose from, so it gets the button only with a dialog.
    if (isEnabled() && item && (!qobject_cast<const tCalcString*>(item) || FDialog) &&
        ((item->GetCanModify() && !isReadOnly()) || DialogButtonWanted()) &&
        FShowInfoIcons.Contains(iiValue))
        applying.Include(iiValue);
    // Stored before the icons are touched, because CalcMargins below sums its widths from this
    // set.
    FVisibleInfoIcons = applying;
    for (std::size_t i = 0; i < BasicDecl::cEnumCount<TCalcInfoIcon>; ++i) {
        const auto kind = static_cast<TCalcInfoIcon>(i);
        TInfoIcon* icon = FInfoIcons[kind];
        // An icon that no longer applies is hidden and kept, ready for its next use.
        if (!applying.Contains(kind) || !FCalcInfoIcons.Contains(kind)) {
            if (icon && icon->Visible()) icon->SetVisible(false);
            continue;
        }
        if (!icon) icon = CreateInfoIcon(kind);
        // Creation can fail and give null; the edit then goes on without this icon.
        if (!icon) continue;
        if (!icon->Visible()) icon->SetVisible(true);
        switch (kind) {
        case iiTroubleMaker:
            // The item exists here, since this kind is put into the set only when there is one.
            icon->SetState(int32_t(TroubleIcon()));
            icon->setToolTip(item->GetCalcMessage());
            break;
        case iiValue:
            if (FDialog) {
                // With a dialog the button bears the dialog's caption and picture. The index is
                // clamped to the pictures there are: with an ImageCount of 3 it stays within 0 to
                // 2.
                icon->setToolTip(Rtl::Translate(FDialog->GetCaption()) + QStringLiteral(" - (F2)"));
                icon->SetState(
                    std::clamp(FDialog->IconIndex(), 0, IconText[iiValue].ImageCount - 1));
            } else {
                icon->setToolTip(Tr(u"Werteauswahl") + QStringLiteral(" - (F2)"));
            }
            break;
        case iiNote: {
            if (!FHasNote) FHasNote = true;
            if (GetCalcLink() && item) FNote = LinesOf(item->GetStringListNotes());
            QString hint;
            for (const QString& line : FNote)
                hint += line + u'\n';
            // The note itself is the tooltip, one line of it per row; the general hint stands in
            // when there are no lines.
            icon->setToolTip(hint.isEmpty() ? Tr(IconText[iiNote].Hint) : hint);
            break;
        }
        default:
            break;
        }
    }
    ReposAll();
    CalcMargins();
    FRefreshingIcons = false;
}

// Builds an icon completely before it is entered in FInfoIcons. If a step throws, the half-made
// icon is deleted and the slot stays null, so the next refresh that needs this kind tries again.
TInfoIcon* TCalcIconEdit::CreateInfoIcon(TCalcInfoIcon Kind) {
    TInfoIcon* icon = nullptr;
    try {
        icon = new TInfoIcon(this);
        icon->DoNoRefresh();
        icon->SetState(0);
        icon->SetInfoIconType(Kind);
        icon->resize(icon->width(), contentsRect().height() + YRKProcs::Scale(1));
        // The icon keeps a tooltip of its own instead of taking over that of the edit.
        icon->SetParentHint(false);
        icon->SetParentShowHint(false);
        icon->SetSimpleBorder(true);
        icon->SetFlat(FFlatInfoIcons);
        // Parked below the visible area until ReposAll moves it to its row, so it does not flash
        // up over the text at the left.
        icon->move(0, icon->height() + 10);
        // The graph is offered only when it was allowed before the icon existed.
        const bool graphic = FGraphicEnabled;
        // The looked-up and unit icons are pure signs without an action, and the calculated icon
        // reacts only where a graph is allowed.
        if (Kind != iiLookedUp && Kind != iiNotDefaultUnit && (Kind != iiCalculated || graphic))
            icon->OnClick = [this, Kind](QObject*) { Guarded([this, Kind] { IconClick(Kind); }); };
        // An icon created after the menu was generated has missed the loop at the end of
        // UpdatePopup, so it is connected here.
        if (FGeneratedPopup) AttachMenu(icon);
        icon->show();
        icon->DoRefresh();
    } catch (...) {
        delete icon;
        return nullptr;
    }
    FInfoIcons[Kind] = icon;
    update();
    return icon;
}

void TCalcIconEdit::IconClick(TCalcInfoIcon Kind) {
    switch (Kind) {
    case iiNote:
        NoteClick();
        break;
    case iiLookOverwritten:
        LookOverwrittenClick();
        break;
    case iiCalcOverwritten:
        CalcOverwrittenClick();
        break;
    case iiCalculated:
        CalculatedClick();
        break;
    case iiTroubleMaker:
        ShowTroubleMaker();
        break;
    case iiValue:
        ValueButtonClick(this);
        break;
    case iiLookedUp:
    case iiNotDefaultUnit:
        break;
    }
}

// Gives the width to reserve for icons whatever value the item takes, so that typing does not
// change the size the edit asks for.
int32_t TCalcIconEdit::WidestIconRoom() const {
    // The icons RefreshInfoIcons can show for the item, less what depends on
    // its value: whether it is looked up, calculated, overwritten, in trouble
    // or noted changes with what is typed.
    const TCalcItem* item = GetCalcItem();
    // Having no item counts as read-only. The lines below reach the item only behind !readOnly or
    // an item test, which keeps them off a null pointer.
    const bool readOnly = !item || item->GetReadOnly();
    const bool lookOverwritten = !readOnly && item->GetCanBeModified();
    const bool calcOverwritten = !readOnly && item->GetCanBeOverruled();
    // True where the user can enter a value: it is a user's input by nature, or it may replace a
    // looked-up or calculated one.
    const bool typed =
        !readOnly && (item->GetInputState() == isUser || lookOverwritten || calcOverwritten);
    const bool value = item && (!qobject_cast<const tCalcString*>(item) || FDialog) &&
                       (typed || DialogButtonWanted());
    // Uses the same width per icon as CalcMargins, so the reserved room and the margins set later
    // agree.
    const auto room = [this](TCalcInfoIcon Kind, bool Possible) {
        return Possible && FCalcInfoIcons.Contains(Kind) && FShowInfoIcons.Contains(Kind)
                   ? IconText[Kind].Width() + YRKProcs::Scale(2)
                   : 0;
    };
    // An item has one input state: looked up or calculated, never both.
    return room(iiNote, FWantNote) + room(iiLookOverwritten, lookOverwritten) +
           std::max(room(iiLookedUp, true), room(iiCalculated, true)) +
           room(iiCalcOverwritten, calcOverwritten) + room(iiTroubleMaker, true) +
           room(iiValue, value);
}

// Returns 0 when there is no width to ask for: in another style, without a state list or with
// nothing but empty names. Otherwise, with 4 px of frame, 36 px of icon room and a widest name of
// 50 px, the result is 4 + 36 + 4 + 50 = 94.
int32_t TCalcIconEdit::WidestTextWidth() const {
    if (FStyle != esDropDownList) return 0;
    const TCustomCalcMultiSwitch* ms = MultiSwitch();
    const TStringList* list = ms ? ms->GetTranslatedValueList() : nullptr;
    if (!list) return 0;
    // Every state the item can take, not the one it has: a typed value that
    // changes the state must not change the width the edit asks for. Measured
    // as paintEvent draws them: formatted, in the edit's font.
    bool same = FMeasuredFont == font() && FMeasuredTexts.size() == list->Count();
    for (int32_t i = 0; same && i < list->Count(); ++i)
        same = FMeasuredTexts[i] == list->Strings(i);
    if (!same) {
        // One pixel is enough: the image serves only to give the painter something to measure on
        // outside a paint event.
        QImage image(1, 1, QImage::Format_ARGB32);
        QPainter canvas(&image);
        canvas.setFont(font());
        FMeasuredTexts.clear();
        FMeasuredWidest = 0;
        for (int32_t i = 0; i < list->Count(); ++i) {
            FMeasuredTexts << list->Strings(i);
            FMeasuredWidest = std::max<int32_t>(
                FMeasuredWidest,
                GraphicProc::GetFormatTextExtent(list->Strings(i), canvas).width());
        }
        FMeasuredFont = font();
    }
    const int32_t widest = FMeasuredWidest;
    if (widest == 0) return 0;
    // As painted: the text starts 2 px into the room between the icons, and
    // keeps 2 px clear of the right border; the room is kept for every icon
    // that can show, whether it shows now or not.
    return width() - contentsRect().width() + WidestIconRoom() + 4 + widest;
}

// Sums the widths of the visible icons for each side and makes the text keep clear of them. With
// icons 16 px wide and a scaled gap of 2, two left icons give a left margin of 36.
void TCalcIconEdit::CalcMargins() {
    int left = 0;
    int right = 0;
    for (std::size_t i = 0; i < BasicDecl::cEnumCount<TCalcInfoIcon>; ++i) {
        const auto kind = static_cast<TCalcInfoIcon>(i);
        if (!FCalcInfoIcons.Contains(kind) || !FVisibleInfoIcons.Contains(kind)) continue;
        const int w = IconText[kind].Width() + YRKProcs::Scale(2);
        if (IconText[kind].InfoIconAlign == iiaLeft)
            left += w;
        else
            right += w;
    }
    const QMargins now = textMargins();
    // The margins are set only when they differ, which spares the line edit needless layout work
    // on each refresh.
    if (now.left() != left || now.right() != right) setTextMargins(left, 0, right, 0);
    RefreshIconAlign();
}

// Sets the horizontal positions alone. Left icons are lined up from 0 rightwards, the others from
// the right border inwards, so the first of those stands outermost: in a field 200 px wide with a
// single border, two icons of 16 px land at 182 and 166.
void TCalcIconEdit::RefreshIconAlign() {
    int usable = width();
    if (FBorderStyle == bsSingle) usable -= 2;
    int x = 0;
    for (TInfoIcon* icon : FInfoIcons) {
        if (!icon || !icon->Visible()) continue;
        if (icon->InfoIconAlign() == iiaLeft) {
            icon->move(x, icon->y());
            x += icon->width();
        } else {
            usable -= icon->width();
            icon->move(usable, icon->y());
        }
    }
}

// Sets heights and vertical positions and leaves the horizontal ones to RefreshIconAlign. Hidden
// icons are moved 10 px below the lower edge, the same parking place CreateInfoIcon uses.
void TCalcIconEdit::ReposAll() {
    const int h = contentsRect().height();
    for (TInfoIcon* icon : FInfoIcons)
        if (icon) {
            const bool visible = icon->Visible();
            icon->resize(icon->width(), h);
            icon->move(icon->x(),
                       visible ? contentsRect().top() : contentsRect().top() + height() + 10);
        }
    RefreshIconAlign();
}

void TCalcIconEdit::resizeEvent(QResizeEvent* Event) {
    TFQCalcEdit::resizeEvent(Event);
    ReposAll();
    CalcMargins();
}

void TCalcIconEdit::changeEvent(QEvent* Event) {
    TFQCalcEdit::changeEvent(Event);
    switch (Event->type()) {
    case QEvent::EnabledChange:
        // Disabling empties the set of icons and enabling fills it again, so this also runs around
        // the value dialog, which TCalcTextEdit opens with the edit disabled.
        if (parentWidget()) RefreshInfoIcons();
        break;
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        CalcMargins();
        break;
    default:
        break;
    }
}

bool TCalcIconEdit::event(QEvent* Event) {
    // The hint is brought up to date at the moment it is about to be shown, then the base class
    // displays it.
    if (Event->type() == QEvent::ToolTip) RefreshHint();
    return TFQCalcEdit::event(Event);
}

// ---- focus ----

void TCalcIconEdit::focusInEvent(QFocusEvent* Event) {
    // Asked before the base class handles the event, because Focused() changes there. The note
    // lines are loaded from the item on a real entry only, so lines still waiting in FNote survive
    // a menu or a change of window.
    const bool entering = !Focused() && !IsPassingFocus(Event);
    if (entering && GetCalcLink()) {
        if (const TCalcItem* item = GetCalcItem())
            SetNoteLines(LinesOf(item->GetStringListNotes()));
    }
    TFQCalcEdit::focusInEvent(Event);
    if (entering) {
        DoEnter();
        selectAll();
    }
}

void TCalcIconEdit::focusOutEvent(QFocusEvent* Event) {
    const bool leaving = Focused() && !IsPassingFocus(Event);
    TFQCalcEdit::focusOutEvent(Event);
    // A failed commit keeps the focus state; nothing is left then.
    if (leaving && !Focused()) DoExit();
}

void TCalcIconEdit::DoEnter() {}

void TCalcIconEdit::DoExit() {
    TCalcItem* item = GetCalcItem();
    // The item is written to only if the buffer was loaded and really differs. FAllowDataChange is
    // off meanwhile, so the notification this causes does not make TCalcTextEdit::DataChange
    // replace the chosen state by the item's.
    if (GetCalcLink() && item && FHasNote && LinesOf(item->GetStringListNotes()) != FNote) {
        FAllowDataChange = false;
        AssignNotesOf(item, FNote);
        FAllowDataChange = true;
    }
    RefreshInfoIcons();
}

// ---- typing ----

QString TCalcIconEdit::NormalizeText(const QString& Text) const {
    QString s = Text;
    // The two-character line ends go before the single ones; the other way round each of them
    // would leave two spaces.
    s.replace(QStringLiteral("\n\r"), QStringLiteral(" "));
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(u'\n', u' ');
    s.replace(u'\r', u' ');
    s.replace(u'\t', u' ');
    // Line ends and tabs have become spaces by now. Removed here instead, they would let the words
    // on both sides run together.
    s.removeIf([](QChar c) { return c.unicode() < 32; });
    if (OnNormalizeText) s = OnNormalizeText(const_cast<TCalcIconEdit*>(this), s);
    return s;
}

void TCalcIconEdit::NormalizeWholeText() {
    const QString normal = NormalizeText(text());
    if (normal == text()) return;
    // setText moves the caret to the end, so its place is noted first and limited to the new
    // length, which may be shorter. Text that is already normal returned above with caret and
    // selection untouched.
    const int caret = cursorPosition();
    setText(normal);
    setCursorPosition(std::min<int>(caret, int(normal.size())));
}

bool TCalcIconEdit::WholeTextSelected() const {
    // An empty field does not count as wholly selected, since nothing is marked in it.
    return hasSelectedText() && selectionStart() == 0 && selectedText().size() == text().size();
}

// Looks for the state that Text stands for, shows its full name and marks the part beyond Text.
// Text is the typed prefix; with Cycling it is a single character that steps through the states
// beginning with it. A non-empty Text that matches no state changes nothing, so such a key has no
// effect.
void TCalcIconEdit::SetNewText(const QString& Text, bool Cycling) {
    TCustomCalcMultiSwitch* ms = MultiSwitch();
    if (!ms) return;
    // Owns the list of visible states made below. It must live as long as list is read, which is
    // to the end of the method.
    std::unique_ptr<TStringList> visible;
    const TStringList* list = ms->GetTranslatedValueList();
    if (Cycling) {
        if (auto* ls = qobject_cast<TXCalcListSwitch*>(ms);
            ls && !ls->GetVisibleIndexes().IsEmpty()) {
            visible.reset(ls->CreateVisibleValueList());
            list = visible.get();
        }
    }
    const int32_t count = list ? list->Count() : 0;
    auto firstBeginning = [&](const QString& Prefix, int32_t From) {
        for (int32_t j = From; j < count; ++j)
            if (BeginsWith(list->Strings(j), Prefix)) return j;
        return -1;
    };
    int32_t index = -1;
    // The current state already begins with the typed letter, so the search goes on behind it and
    // wraps round. With "Luft", "Wasser", "Wasserstoff" and "Wasser" chosen, a "w" gives index 2;
    // the next finds nothing from 3 on and returns to 1.
    if (Cycling && !Text.isEmpty() && FSwitchStatus >= 0 && FSwitchStatus < count &&
        !list->Strings(FSwitchStatus).isEmpty() &&
        list->Strings(FSwitchStatus).at(0).toUpper() == Text.at(0).toUpper()) {
        index = firstBeginning(Text.left(1), FSwitchStatus + 1);
        if (index < 0) index = firstBeginning(Text, 0);
    } else {
        // A state named exactly as typed is the one meant ("Wasser" is not
        // "Wasserstoff", wherever either stands in the list).
        if (!Text.isEmpty()) index = ExactlyNamed(list, Text);
        if (index < 0) index = firstBeginning(Text, 0);
    }
    if (index >= 0) {
        SetSwitchIndex(index);
        // Read back from FSwitchStatus, because SetSwitchIndex ignores the new index where the
        // value cannot be changed; the field then keeps showing the state that holds.
        if (FSwitchStatus >= 0 && FSwitchStatus < count) {
            const QString entry = list->Strings(FSwitchStatus);
            setText(entry);
            SetSel(this, int32_t(entry.size()), int32_t(Text.size() - entry.size()));
        }
    } else if (Text.isEmpty()) {
        setText(QString());
        SetSwitchIndex(-1);
    }
}

// Takes one more character of the shown name into the typed part and searches again. In "Wasser"
// with "ser" marked the selection starts at 3, so the new prefix is "Wass". A wholly marked name
// is accepted as it stands, with the caret put at its end.
void TCalcIconEdit::AddCaretChar() {
    if (WholeTextSelected()) {
        setCursorPosition(int(text().size()));
        return;
    }
    SetNewText(text().left(SelStart(this) + 1), false);
}

// The counterpart of AddCaretChar: shortens the typed part by one character and completes again,
// so "Wass" becomes the prefix "Was".
void TCalcIconEdit::DeleteCaretChar() {
    if (WholeTextSelected()) {
        // The full name finds its own state again and nothing remains to be marked, so the mark is
        // lifted and the caret goes to the end.
        SetNewText(text(), false);
        return;
    }
    const QString before = text().left(SelStart(this));
    // With nothing typed this is -1 and is raised to 0 below, which gives an empty prefix. In
    // formatted text the cut may lie further left, where GreekBefore puts it.
    int32_t cut = int32_t(before.size()) - 1;
    if (UseFormattedText())
        cut = std::min(cut, GraphicProc::GreekBefore(before, int32_t(before.size()) - 1));
    SetNewText(before.left(std::max(cut, 0)), false);
}

// Runs the platform's key handling on the typed text alone and completes the result afterwards.
// With "w" typed and "Wasser" shown, "a" first puts the field back to "w", is then inserted to
// give "wa", and the name is completed anew. Left in place, the marked part would be all that a
// Backspace removes.
void TCalcIconEdit::CompleteAround(int32_t Code, bool IsChar,
                                   const std::function<void()>& Platform) {
    // IsChar keeps characters and keys with the same number apart: 37 is the percent sign as a
    // character and the Left key as a key, 46 the full stop and Delete.
    const bool nav =
        Code <= 255 && (IsChar ? (Code == 13 || Code == 27)
                               : (Code == 13 || Code == 27 || (Code >= 35 && Code <= 40)));
    const bool del = !IsChar && Code == 46;
    if (nav) {
        // Moving the caret, Return and Escape accept the completed name as if it had been typed in
        // full.
        FEditText = text();
    } else if (!del && text() != FEditText) {
        const int32_t start = SelStart(this);
        const int32_t length = SelLength(this);
        setText(FEditText);
        // Positions behind the restored, shorter text are clamped by SetSel, so the mark on the
        // removed completion turns into a plain caret.
        SetSel(this, start, length);
    }
    Platform();
    // No completion follows here. After Delete it would put back at once what was just removed.
    if (nav || del) {
        FEditText = text();
        return;
    }
    if (text() == FEditText) return;
    const QString typed = text();
    TCustomCalcMultiSwitch* ms = MultiSwitch();
    const TStringList* list = ms ? ms->GetTranslatedValueList() : nullptr;
    // An exact name goes before the general search, and without a list the index stays -1, which
    // ends the method below with the typed text left as it is.
    int32_t index = ExactlyNamed(list, typed);
    if (index < 0 && list)
        index = StrFunc::SearchMatch(typed, *list, false, -1, soExact, nullptr, false);
    FEditText = typed;
    if (index < 0) return;
    const QString entry = list->Strings(index);
    setText(entry);
    SetSwitchIndex(index);
    SetSel(this, int32_t(entry.size()), int32_t(typed.size() - entry.size()));
}

void TCalcIconEdit::CopyStatesToClipboard() {
    // Pending events may change the item, so it is asked for after they have run.
    QApplication::processEvents();
    TCustomCalcMultiSwitch* ms = MultiSwitch();
    if (!ms) return;
    const QStringList lines = LinesOf(ms->GetTranslatedValueList());
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\n");
    QGuiApplication::clipboard()->setText(text);
}

// Replaces the line edit's own paste, so that line ends and control characters do not get into the
// field.
void TCalcIconEdit::PasteText() {
    const QString clip = QGuiApplication::clipboard()->text();
    if (isReadOnly()) return;
    if (IsMultiSwitch() && FStyle == esDropDownList) {
        // In a pure list the clipboard text is added to the typed prefix and treated as typing: it
        // takes effect only if a state begins with the result.
        SetNewText(NormalizeText(text().left(SelStart(this)) + clip), false);
        update();
        return;
    }
    Guarded([this] { GetCalcLink()->Edit(); });
    const int32_t start = SelStart(this);
    const int32_t length = SelLength(this);
    const QString joined = text().left(start) + clip + text().mid(start + length);
    const QString normal = NormalizeText(joined);
    // The caret belongs behind the pasted part, and normalising may have shortened that. Pasting
    // "x", CR LF, "y" behind "ab" gives "abx y" with the caret at 5, where the raw count would be
    // 6.
    const int caret = int(NormalizeText(joined.left(start + int32_t(clip.size()))).size());
    setText(normal);
    setCursorPosition(std::min(caret, int(normal.size())));
}

void TCalcIconEdit::CutText() {
    // The text of a pure list is the name of a state, so no piece of it can be cut out.
    if (IsMultiSwitch() && FStyle == esDropDownList) return;
    if (isReadOnly() || !hasSelectedText()) return;
    Guarded([this] { GetCalcLink()->Edit(); });
    cut();
}

void TCalcIconEdit::CharTyped(QKeyEvent* Event, QChar Char) {
    const int32_t c = Char.unicode();
    switch (FStyle) {
    case esDropDownListEdit: {
        // The marked completion is left out, so the new character goes directly behind what was
        // typed.
        const QString prefix = text().left(SelStart(this));
        if (c == 8) {
            if (WholeTextSelected())
                SetNewText(QString(), false);
            else
                DeleteCaretChar();
        } else if (c >= 32 && c <= 255) {
            SetNewText(prefix + Char, false);
        }
        // Kept equal to the shown text, so that CompleteAround has nothing to take back if it runs
        // next.
        FEditText = text();
        update();
        break;
    }
    case esDropDownList:
        // Just the one character is searched for, with cycling; no prefix builds up from key to
        // key in this style.
        if (c >= 32 && c <= 255) SetNewText(QString(Char), true);
        update();
        break;
    case esDropDown:
        CompleteAround(c, true, [this, Event] { TFQCalcEdit::keyPressEvent(Event); });
        // Leaves without accepting the event, because the platform handler has already decided
        // that.
        return;
    }
    Event->accept();
}

// Splits a key press into a key part and a character part. The key part goes to the platform, is
// handled here or prepares the completion, depending on the style; a printable character or
// Backspace then goes on to CharTyped.
bool TCalcIconEdit::KeyDown(QKeyEvent* Event) {
    const Qt::KeyboardModifiers mods = Event->modifiers() & cModifierMask;
    // Paste and cut are taken before everything else, for all items, so that PasteText and CutText
    // run in place of the line edit's own versions.
    if (Event->matches(QKeySequence::Paste)) {
        PasteText();
        Event->accept();
        return true;
    }
    if (Event->matches(QKeySequence::Cut)) {
        CutText();
        Event->accept();
        return true;
    }
    // Items without named states need no completion: the platform handles the key and the result
    // is normalised.
    if (!IsMultiSwitch()) {
        TFQCalcEdit::keyPressEvent(Event);
        NormalizeWholeText();
        return Event->isAccepted();
    }
    if (Event->key() == Qt::Key_C && mods == (Qt::ShiftModifier | Qt::ControlModifier)) {
        CopyStatesToClipboard();
        Event->accept();
        return true;
    }
    const int32_t code = VirtualKeyOf(Event);
    const QString typed = Event->text();
    QChar ch;
    // Backspace counts as the character 8, whatever text the event carries. Other keys count as
    // characters only if printable and pressed without Ctrl or Alt.
    if (Event->key() == Qt::Key_Backspace)
        ch = QChar(8);
    else if (!typed.isEmpty() && typed.at(0).unicode() >= 32 && !(mods & ~Qt::ShiftModifier))
        ch = typed.at(0);
    const bool isChar = !ch.isNull();
    if (PassedOnUnchanged(code, mods)) {
        if (!isChar) {
            TFQCalcEdit::keyPressEvent(Event);
            // Return and Escape end the typed part.
            if (FStyle == esDropDown && (code == 13 || code == 27)) FEditText = text();
            return Event->isAccepted();
        }
    } else if (FStyle == esDropDownList) {
        // Keys with no case here, such as Home, do nothing and are still accepted, so a pure list
        // is not edited character by character.
        switch (code) {
        case 35:
            setCursorPosition(int(text().size()));
            break;
        case 37:
            DeleteCaretChar();
            break;
        case 39:
            AddCaretChar();
            break;
        case 46:
            // Delete empties the field only when the whole name is marked; a marked completion
            // alone stays.
            if (WholeTextSelected()) setText(QString());
            break;
        default:
            break;
        }
        update();
        Event->accept();
    } else if (!isChar) {
        // Normalising belongs to the platform step, so that CompleteAround compares and completes
        // the cleaned text.
        CompleteAround(code, false, [this, Event] {
            TFQCalcEdit::keyPressEvent(Event);
            NormalizeWholeText();
        });
        return Event->isAccepted();
    } else {
        // The key-down half of a typed character; the character follows.
        CompleteAround(code, false, [] {});
    }
    if (isChar) CharTyped(Event, ch);
    return true;
}

void TCalcIconEdit::keyPressEvent(QKeyEvent* Event) {
    KeyDown(Event);
}

// ---- mouse and painting ----

void TCalcIconEdit::mousePressEvent(QMouseEvent* Event) {
    TFQCalcEdit::mousePressEvent(Event);
    // Needed for esDropDownList, where paintEvent draws the whole field itself.
    update();
    if (Event->button() == Qt::LeftButton &&
        (Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
        ShowItemInfos();
}

void TCalcIconEdit::mouseReleaseEvent(QMouseEvent* Event) {
    TFQCalcEdit::mouseReleaseEvent(Event);
    update();
}

// Two ways of painting: in the other styles the line edit draws its text and just the margins are
// filled here; in esDropDownList everything is drawn here, so that formatted names can be shown.
void TCalcIconEdit::paintEvent(QPaintEvent* Event) {
    const QMargins m = textMargins();
    if (FStyle != esDropDownList) {
        // The line edit paints its text area only; the margins hold the info
        // icons, which paint their pictures alone. Left unpainted, the margins
        // showed what stood there before the page moved (a stray glyph of a
        // neighbouring field beside the database icon).
        if (!m.isNull()) {
            QPainter margins(this);
            const QBrush base = palette().brush(QPalette::Base);
            margins.fillRect(QRect(0, 0, m.left(), height()), base);
            margins.fillRect(QRect(width() - m.right(), 0, m.right(), height()), base);
        }
        TFQCalcEdit::paintEvent(Event);
        return;
    }
    QPainter canvas(this);
    // The whole field: its margins hold the info icons.
    canvas.fillRect(rect(), palette().color(QPalette::Base));
    QRect r = contentsRect().adjusted(m.left(), 0, -m.right(), 0);
    // QRect's bottom row is inclusive. With a height of 20 and a top of 0 it becomes 18, which
    // leaves row 19 free for the base line drawn at the end.
    r.setBottom(height() + r.top() - 2);
    canvas.setFont(font());
    const bool inList = parentWidget() && parentWidget()->inherits("TFQCalcEditList");
    // A calculated or read-only list keeps its read-only colours with the
    // focus, as the read-only numbers do: marked, it looked like an input.
    const bool marked = (hasFocus() || !FHideSelection) && !inList && GetDisplayState() == dsNormal;
    const QPalette& p = palette();
    canvas.fillRect(r, marked ? p.color(QPalette::Highlight) : p.color(QPalette::Base));
    canvas.setPen(marked ? p.color(QPalette::HighlightedText) : p.color(QPalette::Text));
    const TCalcItem* item = GetCalcItem();
    // An item that is not in use shows an empty field although the edit still has its text.
    const QString shown = item && item->GetUtilized() ? text() : QString();
    // The 2 px offset is part of the sum in WidestTextWidth; the two have to change together.
    GraphicProc::DrawFormatText(shown, canvas, TRect::FromQRect(r.adjusted(2, 0, 0, 0)), false,
                                taLeftJustify, false);
    if (WantEditBaseLine(this) && C_ControlStyle != csDrawLine) {
        canvas.setPen(GraphicProc::ToQColor(C_ColorEditBaseLine));
        canvas.drawLine(0, height() - 1, width(), height() - 1);
    }
}

// ---- context menu ----

void TCalcIconEdit::DoPopup() {
    // focusInEvent does not take this reason for an entry, so DoEnter and selectAll are not run
    // and the selection that Cut and Copy work on stays.
    setFocus(Qt::PopupFocusReason);
    for (TInfoIcon* icon : FInfoIcons)
        if (icon) icon->DoPopup();
}

void TCalcIconEdit::contextMenuEvent(QContextMenuEvent* Event) {
    // The menu is built anew for each right click on the edit, because its entries depend on the
    // item's state, the selection and the clipboard.
    UpdatePopup();
    if (FGeneratedPopup) FGeneratedPopup->popup(Event->globalPos());
}

void TCalcIconEdit::UpdatePopup() {
    // Deleting the old menu takes its actions and their connections with it. The guarded pointer
    // may be null here, which delete accepts.
    delete FGeneratedPopup.data();
    auto* menu = new TYRKPopupMenu(this);
    FGeneratedPopup = menu;
    connect(menu, &QMenu::aboutToShow, this, [this] { DoPopup(); });
    auto add = [this, menu](const char* Name, const QString& Caption, const QKeySequence& Key,
                            bool Enabled, std::function<void()> Action) {
        // Doubled, an ampersand in a caption is shown as such instead of turning the next letter
        // into a shortcut.
        QAction* a = menu->addAction(QString(Caption).replace(u'&', QStringLiteral("&&")));
        a->setObjectName(QLatin1String(Name));
        if (!Key.isEmpty()) a->setShortcut(Key);
        a->setEnabled(Enabled);
        connect(a, &QAction::triggered, this, [this, Action] { Guarded(Action); });
        return a;
    };
    TCalcItem* item = GetCalcItem();
    const bool linked = GetCalcLink() && item;
    const bool canModify = item && item->GetCanModify();
    if (linked && item->GetTroubleMaker()) {
        add("PopupToubleMaker1", Tr(u"Fehler anzeigen..."), QKeySequence(Qt::CTRL | Qt::Key_E),
            true, [this] { ShowTroubleMaker(); });
        QWidget* first = ExtCalcControls::FirstTroubleMakerControl(item);
        // The jump is offered only if it leads elsewhere: not for this edit and not for the
        // control that contains it.
        if (first && first != this && first != parentWidget()) {
            add("PopupToubleMaker2", Tr(u"Zum naechsten Fehlerverursacher"), QKeySequence(), true,
                [this] { NextTroubleMaker(); });
            menu->addSeparator();
        }
    }
    if (FVisibleInfoIcons.Contains(iiValue) && FDialog)
        add("PopupDialog", Rtl::Translate(FDialog->GetCaption()), QKeySequence(Qt::Key_F2), true,
            [this] { ValueButtonClick(this); });
    else if (GetValueButtonInPopup() && item && canModify && !isReadOnly())
        add("PopupDialog", Tr(u"Werteauswahl"), QKeySequence(Qt::Key_F2), true,
            [this] { ValueButtonClick(this); });
    if (item && item->GetInputState() == isCalculated && FGraphicEnabled)
        add("PopupGraphic", Tr(u"Grafik..."), QKeySequence(Qt::Key_F6), true,
            [this] { CalculatedClick(); });
    if (item && item->GetOverruled() && canModify)
        add("PopupCalc", Tr(u"Ueberschriebenen Wert wiederherstellen"),
            QKeySequence(Qt::CTRL | Qt::Key_R), true, [this] { CalcOverwrittenClick(); });
    if (item && item->GetModified() && canModify)
        add("PopupLook", Tr(u"Ueberschriebenen Wert wiederherstellen"),
            QKeySequence(Qt::CTRL | Qt::Key_R), true, [this] { LookOverwrittenClick(); });
    if (menu->actions().size() > 1) menu->addSeparator();
    if (FWantNote) {
        add("PopupNote", Tr(u"Notiz bearbeiten"), QKeySequence(Qt::Key_F8), true,
            [this] { NoteClick(); });
        // There is something to clear only while the note icon shows.
        if (FVisibleInfoIcons.Contains(iiNote))
            add("PopupNoteClear", Tr(u"Notiz loeschen"), QKeySequence(), true,
                [this] { ClearNote(); });
    }
    if (FPopupMenu) {
        menu->addSeparator();
        ExtCalcControls::AppendPopupMenuCopies(menu, FPopupMenu, true);
    }
    menu->addSeparator();
    if (linked)
        add("PopupESC", Tr(u"Rueckgaengig"), QKeySequence(Qt::Key_Escape),
            text() != item->GetText(), [this] { RestoreValue(this); });
    menu->addSeparator();
    const bool editable = item && canModify && !isReadOnly();
    const bool selection = hasSelectedText();
    add("PopupCut", Tr(u"Ausschneiden"), QKeySequence(), selection && editable,
        [this] { CutText(); });
    add("PopupCopy", Tr(u"Kopieren"), QKeySequence(), selection, [this] { copy(); });
    const QClipboard* clipboard = QGuiApplication::clipboard();
    add("PopupPaste", Tr(u"Einfuegen"), QKeySequence(),
        clipboard && !clipboard->text().isEmpty() && editable, [this] { PasteText(); });
    add("PopupClear", Tr(u"Loeschen"), QKeySequence(), selection && editable, [this] {
        // The link is told of the change before the text is altered, in the same order as in
        // CutText and PasteText.
        Guarded([this] { GetCalcLink()->Edit(); });
        del();
    });
    menu->addSeparator();
    add("PopupSelectAll", Tr(u"Alles markieren"), QKeySequence(),
        selectedText().size() != text().size(), [this] { selectAll(); });
    for (TInfoIcon* icon : FInfoIcons)
        if (icon) AttachMenu(icon);
}

void TCalcIconEdit::AttachMenu(TInfoIcon* Icon) {
    // A right click on an icon opens the edit's menu.
    Icon->setContextMenuPolicy(Qt::CustomContextMenu);
    // UpdatePopup comes here for the same icons each time. Without the disconnect the connections
    // would add up and one click would open the menu several times.
    disconnect(Icon, &QWidget::customContextMenuRequested, this, nullptr);
    connect(Icon, &QWidget::customContextMenuRequested, this, [this, Icon](const QPoint& At) {
        // The menu is looked up at the time of the click, since the one that existed when the icon
        // was connected may have been deleted.
        if (FGeneratedPopup) FGeneratedPopup->popup(Icon->mapToGlobal(At));
    });
}

// ---- icon and menu actions ----

void TCalcIconEdit::NoteClick() {
    TCalcItem* item = GetCalcItem();
    if (!GetCalcLink() || !item) return;
    // Taking the focus first loads the item's current lines into FNote if the edit is really being
    // entered, so the form starts from those.
    setFocus(Qt::OtherFocusReason);
    TFormNote* form = new TFormNote(this);
    FFormNote = form;
    form->SetNoteStr(FNote.join(u'\n'));
    const int result = form->Execute(this);
    // The form is a child of this edit and may go away while it is open; the guarded pointer tells
    // whether it is still there to be read.
    if (result == QDialog::Accepted && FFormNote) {
        const QString note = form->GetNoteStr();
        // Splitting an empty string would give one empty line, and the item would seem to have a
        // note.
        SetNoteLines(note.isEmpty() ? QStringList() : note.split(u'\n'));
        FAllowDataChange = false;
        AssignNotesOf(item, FNote);
        FAllowDataChange = true;
    }
    delete FFormNote.data();
    RefreshInfoIcons();
}

void TCalcIconEdit::ClearNote() {
    setFocus(Qt::OtherFocusReason);
    // A question is asked from three lines on; a note of one or two lines is cleared at once.
    if (FNote.size() > 2 &&
        YRKComCtrls::YRKMessageDlg(Tr(u"Moechten Sie die Notiz wirklich loeschen?"), mtConfirmation,
                                   {mbYes, mbNo}, 0) != mrYes)
        return;
    FNote.clear();
    if (TCalcItem* item = GetCalcItem()) {
        FAllowDataChange = false;
        AssignNotesOf(item, FNote);
        FAllowDataChange = true;
    }
    RefreshInfoIcons();
}

void TCalcIconEdit::LookOverwrittenClick() {
    if (YRKComCtrls::YRKMessageDlg(Tr(u"Nachgeschlagenen Wert wiederherstellen?"), mtConfirmation,
                                   {mbYes, mbNo}, 0) != mrYes)
        return;
    try {
        // Leaving the edit commits its text first.
        if (QWidget* w = window(); w && w->focusWidget() == this) clearFocus();
        TCalcItem* item = GetCalcItem();
        // Done after the commit above. In the reverse order the typed text would be written over
        // the value just restored.
        if (GetCalcLink() && item && !item->GetReadOnly()) item->SetModified(false);
        setFocus(Qt::OtherFocusReason);
        if (item && item->GetHasNotes()) NoteClick();
    } catch (...) {
        // Restoring is offered again from the icon; nothing to report.
    }
}

void TCalcIconEdit::CalcOverwrittenClick() {
    if (isReadOnly()) return;
    if (YRKComCtrls::YRKMessageDlg(Tr(u"Berechneten Wert wiederherstellen?"), mtConfirmation,
                                   {mbYes, mbNo}, 0) != mrYes)
        return;
    TCalcItem* item = GetCalcItem();
    if (GetCalcLink() && item && !item->GetReadOnly()) item->SetOverruled(false);
    setFocus(Qt::OtherFocusReason);
    if (item && item->GetHasNotes()) NoteClick();
}

void TCalcIconEdit::CalculatedClick() {
    TCalcItem* item = GetCalcItem();
    if (!GetCalcLink() || !item) return;
    const tCalcMessageType type = item->GetTroubleType();
    // An item in one of these two states has no valid value to draw a graph from.
    if (type == cmCalculationError || type == cmOutOfBounds) return;
    auto* parameter = qobject_cast<TCalcParameter*>(item);
    if (!parameter) return;
    auto* form = new TFormShowGraphics(window());
    // The window's new graph joins the graphs of the document's file.
    if (form->InitParameters(GetCalcSource(), parameter, true)) {
        form->NewSettings();
        form->show();
    } else {
        delete form;
    }
}

void TCalcIconEdit::ShowTroubleMaker() {
    TCalcItem* item = GetCalcItem();
    if (!GetCalcLink() || !item) return;
    setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    auto* form = new TFormTrouble(this);
    FFormTrouble = form;
    if (TCalcModule* module = item->CalcModule())
        form->FilteredCalcMessager()->SetMessageContainer(module->GetCalcMessages());
    form->FilteredCalcMessager()->SetCalcItem(item);
    form->Execute(this);
}

void TCalcIconEdit::NextTroubleMaker() {
    TCalcItem* item = GetCalcItem();
    if (!item) return;
    if (QWidget* first = ExtCalcControls::FirstTroubleMakerControl(item))
        first->setFocus(Qt::OtherFocusReason);
}

// ---- TCalcTextEdit ----

const TClassInfo* TCalcTextEdit::ClassInfo() {
    static const TClassInfo info = ItemControls::ControlClassInfo<TCalcTextEdit>();
    return &info;
}

TCalcTextEdit::TCalcTextEdit(QWidget* AOwner) : TCalcIconEdit(AOwner) {
    SetFreeInput(true);
    SetBorderStyle(bsNone);
}

TCalcTextEdit::~TCalcTextEdit() {
    // The form's OnClose handler refers to this edit, so the form has to go before the edit does.
    delete FDropDownForm.data();
}

// All conditions for opening the list in one place: a linked item with at least one state,
// changeable in both item and edit. F4 asks first, so that the key is accepted only when a list
// can open; DoDropDown asks again for all other ways in.
bool TCalcTextEdit::CanDropDown() const {
    const TCustomCalcMultiSwitch* ms = MultiSwitch();
    return GetCalcSource() && ms && ms->GetCanModify() && !isReadOnly() &&
           ms->GetTranslatedValueList() && ms->GetTranslatedValueList()->Count() > 0 &&
           FWantDropDown && GetCalcLink();
}

void TCalcTextEdit::NextSwitchState(int32_t Step) {
    TCustomCalcMultiSwitch* ms = MultiSwitch();
    if (!ms || Step == 0) return;
    const TStringList* list = ms->GetTranslatedValueList();
    int32_t target;
    // An empty field starts at the end the step comes from: Up gives the last state and Down the
    // first. Text without a known state (-1) is looked up in the list; otherwise the step counts
    // from the current state.
    if (text().isEmpty())
        target = Step < 0 ? ms->GetLastIndex() : ms->GetFirstIndex();
    else if (FSwitchStatus == -1)
        target = list ? StrFunc::SearchMatch(text(), *list, false, -1, soNext, nullptr, false) : -1;
    else
        target = ms->GetNext(FSwitchStatus, Step);
    // A target beyond either end, or none found, leaves the field unchanged, so this method does
    // not wrap round.
    if (target < ms->GetFirstIndex() || target > ms->GetLastIndex() || target < 0) return;
    SetSwitchIndex(target);
    if (list && FSwitchStatus >= 0 && FSwitchStatus < list->Count())
        setText(list->Strings(FSwitchStatus));
    // The whole name now counts as typed; otherwise CompleteAround would take it for a completion
    // and remove it at the next key.
    FEditText = text();
}

bool TCalcTextEdit::KeyDown(QKeyEvent* Event) {
    // The general handling comes first and the shortcuts are looked at afterwards, even if the
    // event was accepted. The icons are refreshed in between, because F2 and F6 act only while
    // their icon is visible.
    TCalcIconEdit::KeyDown(Event);
    RefreshInfoIcons();
    const Qt::KeyboardModifiers mods = Event->modifiers() & cModifierMask;
    const int key = Event->key();
    auto step = [this, Event](int32_t Step) {
        NextSwitchState(Step);
        // Marked as a whole, the name is replaced by whatever is typed next.
        selectAll();
        Event->accept();
    };
    if (mods == Qt::AltModifier) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up ||
            key == Qt::Key_Down) {
            DropDown();
            Event->accept();
        }
    } else if (mods == Qt::ControlModifier) {
        if (key == Qt::Key_E) {
            Guarded([this] { ShowTroubleMaker(); });
        } else if (key == Qt::Key_R) {
            const TCalcItem* item = GetCalcItem();
            if (item && item->GetOverruled() && item->GetCanModify())
                Guarded([this] { CalcOverwrittenClick(); });
            // The first question may have changed the item, so it is asked for again before the
            // second test. An item that is both overruled and modified brings up both questions in
            // turn.
            item = GetCalcItem();
            if (item && item->GetModified() && item->GetCanModify())
                Guarded([this] { LookOverwrittenClick(); });
        }
    } else if (mods == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_Up:
            step(-1);
            break;
        case Qt::Key_Down:
            step(1);
            break;
        case Qt::Key_PageUp:
            // A page is as many states as the open list shows rows.
            step(-FDropDownCount);
            break;
        case Qt::Key_PageDown:
            step(FDropDownCount);
            break;
        case Qt::Key_F2:
            if (TInfoIcon* icon = GetInfoIcon(iiValue); icon && icon->Visible())
                Guarded([this] { ValueButtonClick(this); });
            break;
        case Qt::Key_F4:
            // The key of a list field's list, as in the platform's list boxes.
            if (CanDropDown()) {
                Guarded([this] { DropDown(); });
                Event->accept();
            }
            break;
        case Qt::Key_F6:
            if (TInfoIcon* icon = GetInfoIcon(iiCalculated);
                icon && icon->Visible() && GraphicEnabled())
                Guarded([this] { CalculatedClick(); });
            break;
        case Qt::Key_F8:
            Guarded([this] { NoteClick(); });
            break;
        default:
            break;
        }
    }
    return Event->isAccepted();
}

void TCalcTextEdit::mousePressEvent(QMouseEvent* Event) {
    // In both list styles a left click opens the list instead of placing the caret, and the base
    // class does not see the press.
    if (Event->button() == Qt::LeftButton && Style() != esDropDown) {
        Guarded([this] { DropDown(); });
        return;
    }
    TCalcIconEdit::mousePressEvent(Event);
}

void TCalcTextEdit::DoDropDown() {
    if (!CanDropDown()) return;
    // A database an editor changed is read again first: its lists follow.
    FQDMInterface::ReloadChangedDatabases();
    // Typed text is handed to the item before the form reads it, so that the list opens on the
    // present value.
    GetCalcLink()->UpdateData();
    auto* form = new TFormDropDownList(this);
    FDropDownForm = form;
    form->CalcEditList()->Edit()->setFixedHeight(height());
    form->setFont(font());
    form->SetCalcSource(GetCalcSource());
    form->SetCalcMultiSwitch(MultiSwitch());
    form->SetDropDownCount(FDropDownCount);
    form->OnClose = [this](TFormDropDownList* F) { FormDropDownListClose(F); };
    auto* line = form->CalcEditList()->CalcEdit();
    // The form's line takes over the selection, so the border between typed and completed text is
    // the same there and typing can go on.
    const int32_t start = SelStart(this);
    const int32_t length = SelLength(this);
    SetSel(line, start, length);
    line->SetContextMenuFlag(false);
    form->CalcEditList()->SetFocusColors(FocusColors());
    form->CalcEditList()->SetNormColors(NormColors());
    form->CalcEditList()->SetStyle(Style());
    form->ResetEscape();
    form->show();
    // Set once the form is up. FormDropDownListClose acts only while this is true.
    FDroppedDown = true;
}

// Takes over the chosen value unless the list was left with Escape. Closed by key, it first moves
// on as Return does; closed by mouse, it stays on this field.
void TCalcTextEdit::FormDropDownListClose(TFormDropDownList* Form) {
    if (!FDroppedDown) return;
    if (!Form->Escape()) {
        const QString newText = Form->NewValue();
        if (auto* window = qobject_cast<TFormFluvon*>(this->window())) {
            // While this is set, ValueChanged also compares with the text at entry, so a choice
            // already passed on to the item still counts as a change. Each way out of this block
            // clears it, including the two that rethrow.
            FNavigating = true;
            if (!Form->ClosedByMouse()) {
                try {
                    window->Navigate(jaReturn, true, true);
                } catch (...) {
                    FNavigating = false;
                    throw;
                }
            }
        }
        // An empty value, or the one already shown, is not written.
        if (!newText.isEmpty() && newText != text()) {
            setText(newText);
            try {
                GetCalcLink()->UpdateData();
            } catch (...) {
                FNavigating = false;
                throw;
            }
        }
        FNavigating = false;
    }
    // Cleared before the form is asked to close, so a further close notification from it returns
    // at the top.
    FDroppedDown = false;
    Form->RequestClose();
    // The list was a window of its own: the keys go back to this window, to
    // the field that Return moved on to or to this one.
    if (isVisible()) {
        QWidget* own = window();
        own->activateWindow();
        if (!own->focusWidget() || !own->focusWidget()->isVisible())
            setFocus(Qt::OtherFocusReason);
    }
    selectAll();
}

bool TCalcTextEdit::GetValueButtonInPopup() const {
    const TCustomCalcMultiSwitch* ms = MultiSwitch();
    const bool states = GetCalcSource() && ms && ms->GetTranslatedValueList() &&
                        ms->GetTranslatedValueList()->Count() > 0;
    return states || Dialog();
}

// During navigation the field and the item may already agree. The text noted in DoEnter then
// decides whether the user changed something on this visit.
bool TCalcTextEdit::ValueChanged() const {
    const bool changed = TCalcIconEdit::ValueChanged();
    if (!changed && FNavigating) return text() != FEnterText;
    return changed;
}

void TCalcTextEdit::FQFreeNotify(QObject* Sender) {
    TCalcIconEdit::FQFreeNotify(Sender);
    // SetDialog also refreshes the icons, so the button of a dialog that is gone disappears with
    // it.
    if (Sender == Dialog()) SetDialog(nullptr);
}

void TCalcTextEdit::ValueButtonClick(QObject*) {
    if (!isEnabled()) return;
    setFocus(Qt::OtherFocusReason);
    TCalcValueDialog* dialog = Dialog();
    if (!dialog) {
        const TCalcItem* item = GetCalcItem();
        // Without a dialog the button opens the list of states, as long as the value can be
        // changed.
        if (item && item->GetCanModify() && !isReadOnly()) DropDown();
        return;
    }
    if (!dialog->CalcSource()) {
        YRKComCtrls::YRKMessageDlg(Tr(u"Schwerwiegender Fehler: ") +
                                       Tr(u"Der Auswahldialog ist nicht verfuegbar"),
                                   mtError, {mbOK}, 0);
        return;
    }
    if (!GetCalcLink()) return;
    // Disabled while the dialog is open, the edit gives its focus away; it
    // takes it back when the dialog closes, so that Tab and Return go on
    // from here instead of from nowhere.
    const auto enableAndRefocus = [this] {
        setEnabled(true);
        if (isVisible()) setFocus(Qt::OtherFocusReason);
    };
    setEnabled(false);
    try {
        // The dialog starts from the item, so text still waiting in the edit is committed before
        // it opens.
        GetCalcLink()->UpdateData();
        dialog->Execute(this);
    } catch (...) {
        // Runs before the exception goes on; otherwise a failed commit or dialog would leave the
        // edit disabled.
        enableAndRefocus();
        if (parentWidget()) parentWidget()->update();
        throw;
    }
    enableAndRefocus();
    if (auto* field = qobject_cast<TCalcNumContainer*>(parentWidget())) field->update();
}

void TCalcTextEdit::DataChange() {
    TCalcIconEdit::DataChange();
    // Off while notes are being assigned. The notification they cause must not replace a state
    // chosen in the edit but not yet committed.
    if (FAllowDataChange) {
        if (const TCustomCalcMultiSwitch* ms = MultiSwitch()) FSwitchStatus = ms->GetSwitchStatus();
    }
}

void TCalcTextEdit::DoEnter() {
    TCalcIconEdit::DoEnter();
    // The text on arrival, against which ValueChanged compares, and the start value of the typed
    // text, so that no completion is pending at the first key.
    FEnterText = text();
    FEditText = text();
    // The item's own state is the starting point for stepping with the arrow keys. SetSwitchIndex
    // ignores it where the value cannot be changed.
    if (const TCustomCalcMultiSwitch* ms = MultiSwitch()) SetSwitchIndex(ms->GetSwitchStatus());
}

void TCalcTextEdit::DoExit() {
    // The base class writes back the notes first; then the text is committed through the link.
    TCalcIconEdit::DoExit();
    if (GetCalcLink() && GetCalcItem()) GetCalcLink()->UpdateData();
}
