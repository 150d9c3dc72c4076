#include "core/controls/ExtCalcControlsEditList.h"

#include "base/forms/FMinMax.h"
#include "base/rtl/Classes.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkSources.h"

#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>

#include <algorithm>
#include <memory>

namespace {

const TClassRegistration cFQCalcEditListRegistration(TFQCalcEditList::ClassInfo());

bool IsPassingFocus(const QFocusEvent* Event) {
    return Event->reason() == Qt::PopupFocusReason ||
           Event->reason() == Qt::ActiveWindowFocusReason;
}

QStringList LinesOf(const TStringList* List) {
    QStringList lines;
    if (!List) return lines;
    for (int i = 0; i < List->Count(); ++i)
        lines << List->Strings(i);
    return lines;
}

} // namespace

// ---- TCalcIconEditForEditList ----

TCalcIconEditForEditList::TCalcIconEditForEditList(QWidget* AOwner) : TCalcIconEdit(AOwner) {}

void TCalcIconEditForEditList::ValueButtonClick(QObject*) {
    if (OnValueClick) OnValueClick(this);
}

void TCalcIconEditForEditList::DoEnter() {
    TCalcIconEdit::DoEnter();
    if (FFormKeyPreview || FPreviewSaved) return;
    if (auto* form = qobject_cast<TFormMinMax*>(window())) {
        FSavedKeyPreview = form->KeyPreview();
        FPreviewSaved = true;
        form->SetKeyPreview(false);
    }
}

void TCalcIconEditForEditList::DoExit() {
    TCalcIconEdit::DoExit();
    if (FFormKeyPreview || !FPreviewSaved) return;
    FPreviewSaved = false;
    if (auto* form = qobject_cast<TFormMinMax*>(window())) form->SetKeyPreview(FSavedKeyPreview);
}

void TCalcIconEditForEditList::changeEvent(QEvent* Event) {
    TCalcIconEdit::changeEvent(Event);
    if (Event->type() == QEvent::PaletteChange && OnColorChanged) OnColorChanged(this);
    if (Event->type() == QEvent::FontChange && OnFontChanged) OnFontChanged(this);
}

void TCalcIconEditForEditList::resizeEvent(QResizeEvent* Event) {
    TCalcIconEdit::resizeEvent(Event);
    if (OnSize) OnSize(this);
}

void TCalcIconEditForEditList::contextMenuEvent(QContextMenuEvent* Event) {
    if (FContextMenu) TCalcIconEdit::contextMenuEvent(Event);
}

void TCalcIconEditForEditList::mouseReleaseEvent(QMouseEvent* Event) {
    TCalcIconEdit::mouseReleaseEvent(Event);
    if (Event->button() == Qt::LeftButton && OnClick) OnClick(this);
}

// ---- TFQCalcEditList ----

const TClassInfo* TFQCalcEditList::ClassInfo() {
    static const TClassInfo info = ItemControls::ControlClassInfo<TFQCalcEditList>();
    return &info;
}

TFQCalcEditList::TFQCalcEditList(QWidget* AOwner)
    : TYRKEditList(AOwner), TCalcBoundControl(this, AOwner, true, true) {
    // The base could only build its own edit line.
    FRecreated = true;
    RecreateEdit();
    InitBinding();
}

TFQCalcEditList::~TFQCalcEditList() {
    if (Edit()) Edit()->removeEventFilter(this);
    // The edit outlives this part of the list: a focused edit still loses
    // its focus while the list's base goes, and must not call back here then.
    if (TCalcIconEditForEditList* edit = CalcEdit()) {
        edit->OnFontChanged = nullptr;
        edit->OnSize = nullptr;
        edit->OnGetColors = nullptr;
        edit->OnEditingChanged = nullptr;
        edit->OnStyleChanged = nullptr;
    }
}

TYRKCustomEdit* TFQCalcEditList::CreateEdit() {
    if (!FRecreated) return TYRKEditList::CreateEdit();
    auto* edit = new TCalcIconEditForEditList(this);
    edit->move(0, 0);
    edit->clear();
    edit->OnFontChanged = [this](QObject*) { EditTextFontChanged(); };
    edit->OnSize = [this](QObject*) { DoResize(); };
    edit->OnGetColors = [this](TFQCalcEditColors*& Colors) { Colors = EditTextGetColors(); };
    edit->OnEditingChanged = [this](QObject*) { EditFormattedChanged(); };
    edit->OnStyleChanged = [this](QObject*) { EditFormattedChanged(); };
    if (GetCalcLink()) {
        edit->SetCalcSource(GetCalcSource());
        edit->SetCalcItemName(GetCalcItemName());
    }
    return edit;
}

TCalcIconEditForEditList* TFQCalcEditList::CalcEdit() const {
    return qobject_cast<TCalcIconEditForEditList*>(Edit());
}

TCustomCalcMultiSwitch* TFQCalcEditList::CalcMultiSwitch() const {
    return qobject_cast<TCustomCalcMultiSwitch*>(GetCalcItem());
}

void TFQCalcEditList::SetCalcSource(TCalcSource* Value) {
    if (TCalcIconEditForEditList* edit = CalcEdit()) edit->SetCalcSource(Value);
    TCalcBoundControl::SetCalcSource(Value);
}

void TFQCalcEditList::SetCalcItemName(const QString& Value) {
    if (TCalcIconEditForEditList* edit = CalcEdit()) edit->SetCalcItemName(Value);
    TCalcBoundControl::SetCalcItemName(Value);
}

TCalcInfoIcons TFQCalcEditList::CalcInfoIcons() const {
    return CalcEdit() ? CalcEdit()->CalcInfoIcons() : TCalcInfoIcons();
}

void TFQCalcEditList::SetCalcInfoIcons(TCalcInfoIcons Value) {
    if (TCalcIconEditForEditList* edit = CalcEdit()) edit->SetCalcInfoIcons(Value);
}

TFQCalcEditColors* TFQCalcEditList::NormColors() const {
    return CalcEdit()->NormColors();
}

TFQCalcEditColors* TFQCalcEditList::FocusColors() const {
    return CalcEdit()->FocusColors();
}

void TFQCalcEditList::SetNormColors(TFQCalcEditColors* Value) {
    CalcEdit()->SetNormColors(Value);
}

void TFQCalcEditList::SetFocusColors(TFQCalcEditColors* Value) {
    CalcEdit()->SetFocusColors(Value);
}

bool TFQCalcEditList::GetCanModify() const {
    if (ReadOnly()) return false;
    return GetCalcLink() && GetCalcLink()->GetCanModify();
}

tDisplayState TFQCalcEditList::GetDisplayState() const {
    if (!GetCalcLink()) return dsDisabled;
    if (ReadOnly()) return dsReadOnly;
    return GetCalcLink()->GetDisplayState();
}

void TFQCalcEditList::SetEnabled(bool Value) {
    if (Value == isEnabled()) return;
    setEnabled(Value);
    if (Edit()) Edit()->setEnabled(Value);
}

TFQCalcEditColors* TFQCalcEditList::EditTextGetColors() const {
    const QWidget* focused = window() ? window()->focusWidget() : nullptr;
    TCalcIconEditForEditList* edit = CalcEdit();
    if (focused && (focused == edit || focused == ListBox())) return edit->FocusColors();
    return edit->NormColors();
}

void TFQCalcEditList::EditTextFontChanged() {
    if (Edit() && ListBox()) ListBox()->setFont(Edit()->font());
}

void TFQCalcEditList::EditFormattedChanged() {
    if (TCalcIconEditForEditList* edit = CalcEdit(); edit && ListBox())
        ListBox()->SetIsFormatedListBox(edit->UseFormattedText());
}

void TFQCalcEditList::StyleChanged() {
    TYRKEditList::StyleChanged();
    if (TCalcIconEditForEditList* edit = CalcEdit()) edit->SetStyle(Style());
}

void TFQCalcEditList::DoResize() {
    TYRKEditList::DoResize();
    // An edit line of a fixed height (the drop-down's, over its text edit) keeps it.
    QWidget* edit = Edit();
    if (!edit || !ListBox() || edit->minimumHeight() != edit->maximumHeight()) return;
    const int top = edit->height() + Space();
    ListBox()->setGeometry(0, top, width(), std::max(0, height() - top));
}

void TFQCalcEditList::RefreshItemList() {
    QStringList entries;
    if (TCustomCalcMultiSwitch* ms = CalcMultiSwitch()) {
        auto* ls = qobject_cast<TXCalcListSwitch*>(ms);
        if (ls && !ls->ShownOrder().empty()) {
            // The values in the order a person reads them; a choice is
            // taken by its text, so the order changes nothing else.
            const TStringList* translated = ls->GetTranslatedValueList();
            const TVisibleSwitchIndexes& visible = ls->GetVisibleIndexes();
            for (const int32_t index : ls->ShownIndexes())
                if (index < translated->Count() && (visible.IsEmpty() || visible.Contains(index)))
                    entries << translated->Strings(index);
        } else if (ls && !ls->GetVisibleIndexes().IsEmpty()) {
            const std::unique_ptr<TStringList> visible(ls->CreateVisibleValueList());
            entries = LinesOf(visible.get());
        } else {
            entries = LinesOf(ms->GetTranslatedValueList());
        }
    }
    // The same entries again would lose the mark and the scroll position.
    if (Items() != entries) SetItems(entries);
    ListBox()->viewport()->update();
}

void TFQCalcEditList::DataChange() {
    if (const TCalcItem* item = GetCalcItem()) {
        RefreshItemList();
        if (Text() != item->GetText()) SetText(item->GetText());
    } else {
        RefreshItemList();
        SetText(QString());
    }
}

void TFQCalcEditList::EditingChange() {
    RefreshVisible();
    if (GetCalcItem()) SetEnabled(GetCalcLink()->GetDisplayState() != dsDisabled);
    if (TCustomCalcMultiSwitch* ms = CalcMultiSwitch(); ms && ms->GetTranslatedValueList()) {
        RefreshItemList();
        EditFormattedChanged();
    }
    EditTextChange();
}

void TFQCalcEditList::UpdateData() {
    if (TCalcItem* item = GetCalcItem()) item->SetValuesParallel(Text(), isUser);
    if (OnUpdate) OnUpdate(this);
}

void TFQCalcEditList::PushUpdateData() {
    bool want = true;
    if (OnWantUpdateData) OnWantUpdateData(this, Text(), want);
    if (want) GetCalcLink()->UpdateData();
}

bool TFQCalcEditList::WriteIfChanged() {
    const TCalcItem* item = GetCalcItem();
    if (!item || ReadOnly() || Text() == item->GetText()) return false;
    try {
        PushUpdateData();
    } catch (...) {
        Edit()->selectAll();
        Edit()->setFocus(Qt::OtherFocusReason);
        throw;
    }
    return false;
}

void TFQCalcEditList::SelectItem() {
    TYRKEditList::SelectItem();
    WriteIfChanged();
}

void TFQCalcEditList::Entered() {
    if (!FFocused) {
        FFocused = true;
        GetCalcLink()->Reset();
    }
    FSavedReadOnly = ReadOnly();
    const bool canModify = GetCanModify();
    if (ReadOnly() != !canModify) SetReadOnly(!canModify);
}

bool TFQCalcEditList::Left() {
    try {
        WriteIfChanged();
    } catch (...) {
        ItemControls::ApplicationHandleException();
        return false;
    }
    if (ReadOnly() != FSavedReadOnly) SetReadOnly(FSavedReadOnly);
    if (FFocused) {
        FFocused = false;
        GetCalcLink()->Reset();
    }
    return true;
}

bool TFQCalcEditList::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Edit() &&
        (Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut)) {
        const bool passing = IsPassingFocus(static_cast<QFocusEvent*>(Event));
        const bool result = TYRKEditList::eventFilter(Watched, Event);
        if (!passing) {
            if (Event->type() == QEvent::FocusIn)
                Entered();
            else if (FFocused)
                Left();
        }
        return result;
    }
    if (Watched == Edit() && Event->type() == QEvent::KeyPress) {
        try {
            return TYRKEditList::eventFilter(Watched, Event);
        } catch (...) {
            ItemControls::ApplicationHandleException();
            return true;
        }
    }
    return TYRKEditList::eventFilter(Watched, Event);
}

bool TFQCalcEditList::event(QEvent* Event) {
    if (BindingEvent(Event)) return true;
    return TYRKEditList::event(Event);
}

// ---- TDropCalcEditList ----

TDropCalcEditList::TDropCalcEditList(QWidget* AOwner) : TFQCalcEditList(AOwner) {
    // A window of its own at the screen position the list had.
    const QPoint at = AOwner ? mapToGlobal(QPoint(0, 0)) : pos();
    setParent(AOwner, Qt::Tool | Qt::FramelessWindowHint);
    move(at);
    setFocus(Qt::OtherFocusReason);
}
