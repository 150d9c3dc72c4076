#include "base/controls/YRKStdCtrlsComboBox.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/VCLFunc.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Classes.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncLists.h"
#include "base/text/StrFuncTrim.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <algorithm>

using namespace GraphicProc;

namespace {

const QString cHotListValue = QStringLiteral("HotList");
constexpr int cObjectRole = Qt::UserRole + 1;

QString RegistryKeyName(teFQRegistryKeys Key) {
    return QString::fromUtf16(BasicDecl::CRegistryKeyNames[Key]);
}

// The drop-down list's items are drawn by the combo box.
class TComboItemDelegate : public QStyledItemDelegate {
public:
    explicit TComboItemDelegate(TYRKcxComboBox* Combo)
        : QStyledItemDelegate(Combo), fCombo(Combo) {}

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        TOwnerDrawState state;
        if (Option.state & QStyle::State_Selected) state |= odSelected;
        if (!(Option.state & QStyle::State_Enabled)) state |= odDisabled;
        if (Option.state & QStyle::State_HasFocus) state |= odFocused;
        const QPalette& palette = Option.palette;
        Painter->save();
        Painter->setFont(fCombo->font());
        if (state & odSelected) {
            Painter->setBrush(palette.brush(QPalette::Highlight));
            Painter->setPen(palette.color(QPalette::HighlightedText));
        } else {
            Painter->setBrush(palette.brush(QPalette::Base));
            Painter->setPen(palette.color(QPalette::Text));
        }
        fCombo->DoOnDrawItem(*Painter, Index.row(), TRect::FromQRect(Option.rect), state);
        Painter->restore();
    }

private:
    TYRKcxComboBox* fCombo;
};

// Opening the drop-down list or switching windows neither enters nor leaves.
bool IsPassingFocus(const QFocusEvent* Event) {
    return Event->reason() == Qt::PopupFocusReason ||
           Event->reason() == Qt::ActiveWindowFocusReason;
}

} // namespace

namespace YRKStdCtrls {

bool IsFilterNeutralKey(int32_t Key) {
    if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24) return true;
    switch (Key) {
    case 0:
    case Qt::Key_unknown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Clear:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Pause:
    case Qt::Key_CapsLock:
    case Qt::Key_Escape:
    case Qt::Key_Space:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Select:
    case Qt::Key_Printer:
    case Qt::Key_Execute:
    case Qt::Key_Print:
    case Qt::Key_Insert:
    case Qt::Key_Help:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Menu:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

} // namespace YRKStdCtrls

// ---- TComboSearchOptions ----

TComboSearchOptions::TComboSearchOptions(TYRKcxComboBox* Owner)
    : FOnChange(std::make_unique<TEventList>()), FOwner(Owner) {
    if (FOwner) FFont = FOwner->font();
}

TComboSearchOptions::~TComboSearchOptions() = default;

void TComboSearchOptions::BeginUpdate() {
    ++FUpdateCounter;
}

void TComboSearchOptions::EndUpdate() {
    FUpdateCounter = std::max(0, FUpdateCounter - 1);
    if (FUpdateCounter == 0) DoChange();
}

void TComboSearchOptions::DoChange() {
    if (FUpdateCounter == 0) FOnChange->Fire(this);
}

void TComboSearchOptions::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    if (FOwner && Value != FOwner->Color()) FParentColor = false;
    DoChange();
}

void TComboSearchOptions::SetFont(const QFont& Value) {
    if (VCLFunc::AreFontsEqual(Value, FFont)) return;
    FFont = Value;
    if (FOwner && !VCLFunc::AreFontsEqual(Value, FOwner->font())) FParentFont = false;
    DoChange();
}

void TComboSearchOptions::SetParentColor(bool Value) {
    if (Value == FParentColor) return;
    FParentColor = Value;
    if (Value && FOwner) SetColor(FOwner->Color());
    DoChange();
}

void TComboSearchOptions::SetParentFont(bool Value) {
    if (Value == FParentFont) return;
    FParentFont = Value;
    if (Value && FOwner) SetFont(FOwner->font());
    DoChange();
}

void TComboSearchOptions::SetWantFilter(bool Value) {
    if (Value == FWantFilter) return;
    FWantFilter = Value;
    DoChange();
}

void TComboSearchOptions::SetWantListItemsOnly(bool Value) {
    if (Value == FWantListItemsOnly) return;
    FWantListItemsOnly = Value;
    DoChange();
}

void TComboSearchOptions::Assign(const TComboSearchOptions& Source) {
    if (&Source == this) return;
    BeginUpdate();
    SetColor(Source.Color());
    SetFont(Source.Font());
    SetWantFilter(Source.WantFilter());
    SetParentFont(Source.ParentFont());
    SetParentColor(Source.ParentColor());
    SetWantListItemsOnly(Source.WantListItemsOnly());
    EndUpdate();
}

// ---- TComboHotListOptions ----

TComboHotListOptions::TComboHotListOptions(TYRKcxComboBox* Owner)
    : FItems(std::make_unique<TStringList>()), FOnChange(std::make_unique<TEventList>()),
      FOwner(Owner) {
    // Taken from the owner through the setters.
    FParentColor = false;
    FParentFont = false;
    SetParentColor(true);
    SetParentFont(true);
}

TComboHotListOptions::~TComboHotListOptions() = default;

void TComboHotListOptions::BeginUpdate() {
    ++FUpdateCounter;
}

void TComboHotListOptions::EndUpdate() {
    FUpdateCounter = std::max(0, FUpdateCounter - 1);
    if (FUpdateCounter == 0) DoChange();
}

void TComboHotListOptions::DoChange() {
    if (FUpdateCounter == 0) FOnChange->Fire(this);
}

void TComboHotListOptions::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    if (FOwner && Value != FOwner->Color()) FParentColor = false;
    DoChange();
}

void TComboHotListOptions::SetFont(const QFont& Value) {
    if (VCLFunc::AreFontsEqual(Value, FFont)) return;
    FFont = Value;
    if (FOwner && !VCLFunc::AreFontsEqual(Value, FOwner->font())) FParentFont = false;
    DoChange();
}

void TComboHotListOptions::SetParentColor(bool Value) {
    if (Value == FParentColor) return;
    FParentColor = Value;
    if (Value && FOwner) SetColor(FOwner->Color());
    DoChange();
}

void TComboHotListOptions::SetParentFont(bool Value) {
    if (Value == FParentFont) return;
    FParentFont = Value;
    if (Value && FOwner) SetFont(FOwner->font());
    DoChange();
}

void TComboHotListOptions::SetMaxEntryCount(int32_t Value) {
    if (Value == FMaxEntryCount) return;
    FMaxEntryCount = Value;
    DoChange();
}

void TComboHotListOptions::SetItems(const TStringList& Value) {
    if (&Value == FItems.get()) return;
    FItems->Assign(Value);
    DoChange();
}

void TComboHotListOptions::SetWantHotList(bool Value) {
    if (Value == FWantHotList) return;
    FWantHotList = Value;
    DoChange();
}

void TComboHotListOptions::SetWantLine(bool Value) {
    if (Value == FWantLine) return;
    FWantLine = Value;
    DoChange();
}

void TComboHotListOptions::SetWantListItemsOnly(bool Value) {
    if (Value == FWantListItemsOnly) return;
    FWantListItemsOnly = Value;
    DoChange();
}

void TComboHotListOptions::SetRegIdent(const QString& Value) {
    if (Value == FRegIdent) return;
    // Before the list was loaded there is nothing of this list to keep.
    const bool stored = fAutoSave && FOwner && FOwner->IsLoaded();
    if (stored) SaveToReg();
    FRegIdent = Value;
    if (stored) LoadFromReg();
    DoChange();
}

int32_t TComboHotListOptions::EntryCount() const {
    return std::min(FItems->Count(), FMaxEntryCount);
}

QString TComboHotListOptions::GetRegPath() const {
    if (!FRegIdent.isEmpty() || !FOwner) return RegistryKeyName(rkHotLists) + u'\\' + FRegIdent;
    const QWidget* form = FOwner->window();
    if (form == FOwner || form->objectName().isEmpty() || FOwner->objectName().isEmpty()) return {};
    return RegistryKeyName(rkWindows) + u'\\' + form->objectName() + u'\\' + FOwner->objectName() +
           QStringLiteral("\\HotList");
}

void TComboHotListOptions::LoadFromReg() {
    if (OnLoadFromReg) {
        OnLoadFromReg(this, *FItems);
        return;
    }
    const QString section = GetRegPath();
    if (section.isEmpty()) return;
    FItems->SetText(uRegisterOptions::RegReadStr(section, cHotListValue, QString(), false));
}

void TComboHotListOptions::SaveToReg() {
    if (OnSaveToReg) {
        OnSaveToReg(this, *FItems);
        return;
    }
    const QString section = GetRegPath();
    if (section.isEmpty()) return;
    uRegisterOptions::RegWriteStr(section, cHotListValue,
                                  FItems->ToQStringList().join(QStringLiteral("\r\n")), false);
}

void TComboHotListOptions::Assign(const TComboHotListOptions& Source) {
    if (&Source == this) return;
    BeginUpdate();
    SetMaxEntryCount(Source.MaxEntryCount());
    SetRegIdent(Source.RegIdent());
    SetItems(Source.Items());
    SetWantHotList(Source.WantHotList());
    SetFont(Source.Font());
    SetColor(Source.Color());
    SetParentFont(Source.ParentFont());
    SetParentColor(Source.ParentColor());
    SetWantLine(Source.WantLine());
    SetWantListItemsOnly(Source.WantListItemsOnly());
    EndUpdate();
}

// ---- TYRKComboBoxProperties ----

TYRKComboBoxProperties::TYRKComboBoxProperties(TYRKcxComboBox* Owner)
    : QObject(Owner), FOwner(Owner) {}

void TYRKComboBoxProperties::SetNullstring(const QString& Value) {
    if (Value == FNullstring) return;
    const QString shown = FOwner ? FOwner->Text() : QString();
    const bool empty = shown.isEmpty() || shown == FNullstring;
    FNullstring = Value;
    if (FOwner && empty) FOwner->SetText(QString());
}

QString TYRKComboBoxProperties::DisplayValue(const QString& EditValue) const {
    return EditValue.isEmpty() ? FNullstring : EditValue;
}

// ---- TYRKcxComboBox ----

TYRKcxComboBox::TYRKcxComboBox(QWidget* Owner)
    : QComboBox(Owner), FItems(std::make_unique<TStringList>()),
      FProperties(new TYRKComboBoxProperties(this)) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setItemDelegate(new TComboItemDelegate(this));
    FSearchOptions = std::make_unique<TComboSearchOptions>(this);
    FSearchOptions->OnChange()->Add(this, &TYRKcxComboBox::SearchOptionsChange);
    FHotListOptions = std::make_unique<TComboHotListOptions>(this);
    FHotListOptions->OnChange()->Add(this, &TYRKcxComboBox::HotListOptionsChange);
}

TYRKcxComboBox::~TYRKcxComboBox() {
    ApplyText();
    // A list never loaded would replace the stored one by nothing.
    if (FLoaded && HotListAutoSave()) FHotListOptions->SaveToReg();
    FHotListOptions.reset();
    FSearchOptions.reset();
}

void TYRKcxComboBox::SearchOptionsChange(QObject*) {
    RefreshItemList();
}

void TYRKcxComboBox::HotListOptionsChange(QObject*) {
    RefreshItemList();
}

void TYRKcxComboBox::Loaded() {
    if (FLoaded) return;
    FLoaded = true;
    if (YRKProcs::RunningInVCL()) return;
    if (HotListAutoSave()) FHotListOptions->LoadFromReg();
    FindHotListObjects();
}

bool TYRKcxComboBox::event(QEvent* Event) {
    // The form has named and set up the combo box by its first showing;
    // polishing may come earlier, while the combo box is still being built.
    if (Event->type() == QEvent::Show && !FLoaded) Loaded();
    return QComboBox::event(Event);
}

bool TYRKcxComboBox::HotListAutoSave() const {
    return FHotListOptions && FHotListOptions->AutoSave();
}

void TYRKcxComboBox::SetHotListAutoSave(bool Value) {
    if (FHotListOptions) FHotListOptions->SetAutoSave(Value);
}

TColor TYRKcxComboBox::Color() const {
    return FromQColor(palette().color(QPalette::Base));
}

void TYRKcxComboBox::SetColor(TColor Value) {
    QPalette p = palette();
    p.setColor(QPalette::Base, ToQColor(Value));
    setPalette(p);
}

QString TYRKcxComboBox::Text() const {
    return lineEdit() ? lineEdit()->text() : currentText();
}

void TYRKcxComboBox::SetText(const QString& Value) {
    if (lineEdit()) lineEdit()->setText(FProperties->DisplayValue(Value));
}

void TYRKcxComboBox::SetItems(const TStringList& Value) {
    if (&Value != FItems.get()) FItems->Assign(Value);
    FindHotListObjects();
    RefreshItemList();
}

void TYRKcxComboBox::SetItems(const QStringList& Value) {
    FItems->Clear();
    FItems->AddStrings(Value);
    FindHotListObjects();
    RefreshItemList();
}

void TYRKcxComboBox::SetSorted(bool Value) {
    FSorted = Value;
    RefreshItemList();
}

void TYRKcxComboBox::SetSearchOptions(const TComboSearchOptions& Value) {
    FSearchOptions->Assign(Value);
}

void TYRKcxComboBox::SetHotListOptions(const TComboHotListOptions& Value) {
    FHotListOptions->Assign(Value);
}

void TYRKcxComboBox::SetFilter(const QString& Value) {
    if (Value == FFilter) return;
    FFilter = Value;
    if (FSearchOptions->WantFilter()) RefreshItemList();
    if (OnFilterChange) OnFilterChange(this);
}

void TYRKcxComboBox::FindHotListObjects() {
    if (!FHotListOptions) return;
    TStringList& hot = FHotListOptions->Items();
    for (int32_t i = 0; i < hot.Count(); ++i) {
        const int32_t k = FItems->IndexOf(hot[i]);
        if (k >= 0) hot.PutObject(i, FItems->Objects(k));
    }
}

TObject* TYRKcxComboBox::ListObject(int32_t Index) const {
    return reinterpret_cast<TObject*>(itemData(Index, cObjectRole).value<quintptr>());
}

void TYRKcxComboBox::AddListItem(const QString& Text, TObject* Object) {
    addItem(Text);
    setItemData(count() - 1, QVariant::fromValue(reinterpret_cast<quintptr>(Object)), cObjectRole);
}

void TYRKcxComboBox::RefreshItemList() {
    if (YRKProcs::RunningInVCL() || FRefreshing || !FSearchOptions || !FHotListOptions) return;
    FRefreshing = true;
    // Rebuilding the items must not change what the user typed.
    QLineEdit* edit = lineEdit();
    const QString text = edit ? edit->text() : QString();
    const int32_t cursor = edit ? edit->cursorPosition() : 0;
    const int32_t selStart = edit ? edit->selectionStart() : -1;
    const int32_t selLength = edit ? int32_t(edit->selectedText().size()) : 0;
    const QString current = currentIndex() >= 0 ? itemText(currentIndex()) : QString();
    {
        const QSignalBlocker blocker(this);
        clear();

        TStringList work;
        work.SetCaseSensitive(FItems->CaseSensitive());
        if (FSearchOptions->WantFilter() && !FFilter.isEmpty()) {
            const TEFilterOptions options;
            for (int32_t i = 0; i < FItems->Count(); ++i)
                if (StrFunc::FilterMatch(FFilter, FItems->Strings(i), options))
                    work.AddObject(FItems->Strings(i), FItems->Objects(i));
        } else {
            work.AddStrings(*FItems);
        }
        if (FSorted) work.Sort();

        int32_t visible = 0;
        if (FHotListOptions->WantHotList()) {
            const TStringList& hot = FHotListOptions->Items();
            const bool onlyEntries = FHotListOptions->WantListItemsOnly();
            for (int32_t i = 0; i < hot.Count(); ++i) {
                if (onlyEntries && work.IndexOf(hot[i]) < 0) continue;
                AddListItem(hot[i], hot.Objects(i));
                ++visible;
            }
        }
        FHotListOptions->SetVisibleItemCount(visible);
        for (int32_t i = 0; i < work.Count(); ++i)
            AddListItem(work[i], work.Objects(i));

        setCurrentIndex(current.isEmpty() ? -1 : findText(current, Qt::MatchFixedString));
        if (edit) {
            edit->setText(text);
            if (selStart >= 0 && selLength > 0)
                edit->setSelection(selStart, selLength);
            else
                edit->setCursorPosition(cursor);
        }
    }
    FRefreshing = false;
    // An open list follows its new size.
    if (view() && view()->isVisible()) {
        hidePopup();
        showPopup();
    }
}

void TYRKcxComboBox::ApplyText() {
    if (!FSearchOptions || !FHotListOptions) return;
    QString text = Text();
    if (FSearchOptions->WantListItemsOnly() && FItems->IndexOf(text) < 0) {
        const int32_t selected = currentIndex();
        text = selected >= 0 ? itemText(selected) : FOldText;
        if (lineEdit()) lineEdit()->setText(text);
    }
    TStringList& hot = FHotListOptions->Items();
    const int32_t old = hot.IndexOf(text);
    if (old >= 0) hot.Delete(old);
    const int32_t entry = FItems->IndexOf(text);
    if (FHotListOptions->WantListItemsOnly() && entry < 0) return;
    hot.InsertObject(0, text, entry >= 0 ? FItems->Objects(entry) : nullptr);
    // The stored list would otherwise grow with every entry ever chosen.
    while (hot.Count() > std::max(0, FHotListOptions->MaxEntryCount()))
        hot.Delete(hot.Count() - 1);
}

void TYRKcxComboBox::DoAfterEnter() {
    FindHotListObjects();
    RefreshItemList();
    if (lineEdit()) lineEdit()->selectAll();
}

void TYRKcxComboBox::DoBeforeExit() {
    ApplyText();
    SetFilter(QString());
}

void TYRKcxComboBox::EleminateNullstring() {
    const QString& null = FProperties->Nullstring();
    if (null.isEmpty() || !lineEdit()) return;
    const QString text = lineEdit()->text();
    if (text.contains(null)) lineEdit()->setText(StrFunc::Eleminate(null, text));
}

void TYRKcxComboBox::focusInEvent(QFocusEvent* Event) {
    if (IsPassingFocus(Event)) {
        QComboBox::focusInEvent(Event);
        return;
    }
    FOldText = Text();
    QComboBox::focusInEvent(Event);
    DoAfterEnter();
}

void TYRKcxComboBox::focusOutEvent(QFocusEvent* Event) {
    if (!IsPassingFocus(Event)) DoBeforeExit();
    QComboBox::focusOutEvent(Event);
}

void TYRKcxComboBox::changeEvent(QEvent* Event) {
    if (Event->type() == QEvent::FontChange && FHotListOptions && FHotListOptions->ParentFont())
        FHotListOptions->SetFont(font());
    QComboBox::changeEvent(Event);
}

void TYRKcxComboBox::keyPressEvent(QKeyEvent* Event) {
    if (!Event->text().isEmpty()) EleminateNullstring();
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        ApplyText();
        Event->accept();
        return;
    }
    QComboBox::keyPressEvent(Event);
}

void TYRKcxComboBox::keyReleaseEvent(QKeyEvent* Event) {
    QComboBox::keyReleaseEvent(Event);
    if (YRKStdCtrls::IsFilterNeutralKey(Event->key()) || !lineEdit()) return;
    const QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    if (text == FProperties->Nullstring())
        SetFilter(QString());
    else if (edit->hasSelectedText() && edit->selectionStart() > 0)
        // Only the typed part, not what the completion added.
        SetFilter(text.left(edit->selectionStart()));
    else
        SetFilter(text);
}

void TYRKcxComboBox::DoOnDrawItem(QPainter& Canvas, int32_t Index, const TRect& Rect,
                                  TOwnerDrawState State) {
    const bool selected = State & odSelected;
    const TComboHotListOptions& hot = *FHotListOptions;
    const bool isHot = hot.WantHotList() && Index < hot.VisibleItemCount() && !selected;
    const QColor brush = Canvas.brush().color();
    QColor background = brush;
    if (isHot) {
        if (!hot.ParentColor()) background = ToQColor(hot.Color());
        Canvas.setFont(hot.Font());
    } else {
        Canvas.setFont(font());
        if (selected) Canvas.setPen(palette().color(QPalette::HighlightedText));
    }
    Canvas.fillRect(Rect.ToQRect(), background);
    if (hot.WantHotList() && hot.WantLine() && Index == hot.VisibleItemCount() - 1) {
        const int32_t y = Rect.Bottom - 1;
        Canvas.drawLine(Rect.Left, y, Rect.Right, y);
    }

    QFont searchFont = FSearchOptions->Font();
    searchFont.setFamily(font().family());
    if (font().pointSizeF() > 0)
        searchFont.setPointSizeF(font().pointSizeF());
    else
        searchFont.setPixelSize(font().pixelSize());
    const TColor marking =
        FSearchOptions->ParentColor()
            ? clNone
            : ColGetMinContrast(FromQColor(background), FSearchOptions->Color(), 0.4);
    const TRect textRect{Rect.Left + 2, Rect.Top, Rect.Right, Rect.Bottom};
    ExtDrawFormatText(itemText(Index), Canvas, textRect, false, taLeftJustify, false, FFilter,
                      searchFont, marking);
    if (OnDrawItem) OnDrawItem(this, Canvas, Index, Rect, State);
}
