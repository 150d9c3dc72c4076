#include "core/windows/UFQMainFormPageList.h"

#include "base/settings/uRegisterOptions.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"

#include <QScrollArea>
#include <QTabWidget>

namespace {

template <class T> T* FirstDirectChild(QWidget* Parent) {
    if (!Parent) return nullptr;
    for (QObject* child : Parent->children())
        if (auto* found = qobject_cast<T*>(child)) return found;
    return nullptr;
}

void CollectBoxes(TCustomAutoAlignGroupBox* Box, QList<QPointer<TCustomAutoAlignGroupBox>>& List) {
    const int32_t count = Box->GetSortedControlCount();
    for (int32_t i = 0; i < count; ++i)
        if (auto* nested = qobject_cast<TCustomAutoAlignGroupBox*>(Box->GetSortControl(i))) {
            List.append(nested);
            CollectBoxes(nested, List);
        }
}

} // namespace

QWidget* TFQMainFormPage::TabSheet() const {
    return FTabSheet.data();
}

QScrollArea* TFQMainFormPage::ScrollBox() const {
    return FScrollBox.data();
}

TCustomAutoAlignGroupBox* TFQMainFormPage::MainAAGB() const {
    return FMainAAGB.data();
}

TCustomAutoAlignGroupBox* TFQMainFormPage::GetAAGB(int32_t Index) const {
    return Index >= 0 && Index < FAAGBs.size() ? FAAGBs[Index].data() : nullptr;
}

bool TFQMainFormPage::GetPageVisible() const {
    return FMainAAGB && !FMainAAGB->Invisible();
}

void TFQMainFormPage::SetPageVisible(bool Value) {
    if (FMainAAGB) FMainAAGB->SetInvisible(!Value);
}

void TFQMainFormPage::Fill(QWidget* ATabSheet) {
    FTabSheet = ATabSheet;
    FScrollBox = FirstDirectChild<QScrollArea>(ATabSheet);
    FMainAAGB = nullptr;
    if (FScrollBox) {
        // The scroll box shows its content widget; the box is that widget
        // or its first child box.
        QWidget* content = FScrollBox->widget();
        FMainAAGB = qobject_cast<TCustomAutoAlignGroupBox*>(content);
        if (!FMainAAGB) FMainAAGB = FirstDirectChild<TCustomAutoAlignGroupBox>(content);
    }
    FAAGBs.clear();
    if (FMainAAGB) CollectBoxes(FMainAAGB, FAAGBs);
}

bool TFQMainFormPageList::Refresh(QWidget* AControl, const IFQNavBarGroups* ANavBar,
                                  TPageListRefreshOptions Options) {
    FPages.clear();
    FPageControl = nullptr;
    for (QWidget* w = AControl; w && !FPageControl; w = w->parentWidget())
        FPageControl = qobject_cast<QTabWidget*>(w);
    if (FPageControl) {
        auto add = [this](QWidget* Sheet) {
            auto page = std::make_unique<TFQMainFormPage>();
            page->Fill(Sheet);
            FPages.push_back(std::move(page));
        };
        if (ANavBar) {
            auto* sender = const_cast<QObject*>(dynamic_cast<const QObject*>(ANavBar));
            for (int32_t i = 0; i < ANavBar->GroupCount(); ++i) {
                if (!Options.Contains(roVisibleOnly) || ANavBar->GroupVisible(i))
                    if (QWidget* sheet = ANavBar->GroupTabSheet(i)) add(sheet);
                if (OnChange) OnChange(sender);
            }
        } else {
            for (int32_t i = 0; i < FPageControl->count(); ++i)
                add(FPageControl->widget(i));
            if (OnChange) OnChange(FPageControl);
        }
    }
    ReorderTabs();
    return FPageControl != nullptr;
}

QTabWidget* TFQMainFormPageList::PageControl() const {
    return FPageControl.data();
}

TFQMainFormPage* TFQMainFormPageList::GetPage(int32_t Index) const {
    return Index >= 0 && Index < GetCount() ? FPages[Index].get() : nullptr;
}

int32_t TFQMainFormPageList::IndexOf(const QWidget* AControl) const {
    if (!AControl) return -1;
    for (int32_t i = 0; i < GetCount(); ++i) {
        const TFQMainFormPage& page = *FPages[i];
        if (AControl == page.TabSheet() || AControl == page.ScrollBox()) return i;
        if (page.MainAAGB() &&
            (AControl == page.MainAAGB() || page.MainAAGB()->isAncestorOf(AControl)))
            return i;
    }
    return -1;
}

TFQMainFormPage* TFQMainFormPageList::PageOfControl(const QWidget* AControl) const {
    return GetPage(IndexOf(AControl));
}

bool TFQMainFormPageList::GetPageVisible(const QWidget* AControl) const {
    const TFQMainFormPage* page = PageOfControl(AControl);
    return page && page->GetPageVisible();
}

void TFQMainFormPageList::DefaultAlignAAGBs() {
    for (const auto& page : FPages)
        if (page->MainAAGB()) page->MainAAGB()->DefaultAlign();
}

void TFQMainFormPageList::BeginUpdateAAGBs() {
    for (const auto& page : FPages)
        if (page->MainAAGB()) page->MainAAGB()->BeginUpdate();
}

void TFQMainFormPageList::EndUpdateAAGBs() {
    for (const auto& page : FPages)
        if (page->MainAAGB()) page->MainAAGB()->EndUpdate();
}

bool TFQMainFormPageList::WantChangePage(TEJumpAction AJumpAction, int32_t SourcePage,
                                         int32_t DestPage) const {
    return !OnWantChangePage || OnWantChangePage(AJumpAction, SourcePage, DestPage);
}

const TFormMinMax* TFQMainFormPageList::SettingsForm() const {
    for (QWidget* w = FPageControl ? FPageControl->parentWidget() : nullptr; w;
         w = w->parentWidget())
        if (auto* form = qobject_cast<TFormMinMax*>(w)) return form;
    return nullptr;
}

void TFQMainFormPageList::SavePageOrderToReg() const {
    const TFormMinMax* form = SettingsForm();
    if (!form) return;
    QStringList names;
    bool changed = false;
    for (int32_t i = 0; i < GetCount(); ++i) {
        const TFQMainFormPage& page = *FPages[static_cast<size_t>(i)];
        names.append(page.MainAAGB() ? page.MainAAGB()->objectName() : QString());
        if (page.TabSheet() != FPageControl->widget(i)) changed = true;
    }
    if (changed)
        uRegisterOptions::SetWindowStringInRegistry(*form, ofPageOrder,
                                                    names.join(QLatin1Char('|')), QString());
    else
        uRegisterOptions::DelValueWindowInRegistry(*form, ofPageOrder);
}

void TFQMainFormPageList::LoadPageOrderFromReg() {
    const TFormMinMax* form = SettingsForm();
    if (!form) return;
    const QString stored =
        uRegisterOptions::GetWindowStringFromRegistry(*form, ofPageOrder, QString());
    if (stored.isEmpty()) return;
    int32_t target = 0;
    for (const QString& part : stored.split(QLatin1Char('|'))) {
        if (target >= GetCount()) break;
        const QString name = part.trimmed();
        const TCustomAutoAlignGroupBox* box = FPages[static_cast<size_t>(target)]->MainAAGB();
        if (box && box->objectName() == name) {
            ++target;
            continue;
        }
        const int32_t index = IndexOfGroup(name);
        if (index < 0) continue;
        MovePage(index, target++);
    }
}

TFQMainFormPage* TFQMainFormPageList::GetVisiblePage(int32_t Index) const {
    if (Index < 0) return nullptr;
    for (const auto& page : FPages)
        if (page->GetPageVisible() && Index-- == 0) return page.get();
    return nullptr;
}

int32_t TFQMainFormPageList::GetVisiblePageCount() const {
    int32_t count = 0;
    for (const auto& page : FPages)
        if (page->GetPageVisible()) ++count;
    return count;
}

TFQMainFormPage* TFQMainFormPageList::GetCurrentPage() const {
    if (!FPageControl) return nullptr;
    const QWidget* current = FPageControl->currentWidget();
    for (const auto& page : FPages)
        if (current && page->TabSheet() == current) return page.get();
    return nullptr;
}

TFQMainFormPage* TFQMainFormPageList::FirstVisiblePage() const {
    return GetVisiblePage(0);
}

TFQMainFormPage* TFQMainFormPageList::LastVisiblePage() const {
    for (auto it = FPages.rbegin(); it != FPages.rend(); ++it)
        if ((*it)->GetPageVisible()) return it->get();
    return nullptr;
}

int32_t TFQMainFormPageList::IndexOfGroup(const QString& AGroupName) const {
    for (int32_t i = 0; i < GetCount(); ++i) {
        const TCustomAutoAlignGroupBox* box = FPages[static_cast<size_t>(i)]->MainAAGB();
        if (box && box->objectName() == AGroupName) return i;
    }
    return -1;
}

int32_t TFQMainFormPageList::IndexOfGroup(const TCustomAutoAlignGroupBox* AGroupBox) const {
    for (int32_t i = 0; i < GetCount(); ++i)
        if (AGroupBox && FPages[static_cast<size_t>(i)]->MainAAGB() == AGroupBox) return i;
    return -1;
}

void TFQMainFormPageList::MovePage(int32_t SrcIndex, int32_t DestIndex) {
    if (SrcIndex < 0 || SrcIndex >= GetCount() || DestIndex < 0 || DestIndex >= GetCount()) return;
    auto page = std::move(FPages[static_cast<size_t>(SrcIndex)]);
    FPages.erase(FPages.begin() + SrcIndex);
    FPages.insert(FPages.begin() + DestIndex, std::move(page));
}

void TFQMainFormPageList::SetPageVisible(const QWidget* AControl, bool WantVisible) {
    if (TFQMainFormPage* page = PageOfControl(AControl)) page->SetPageVisible(WantVisible);
}

void TFQMainFormPageList::SetAllVisibleBut(const QList<const QWidget*>& AControls,
                                           bool WantVisible) {
    QList<int32_t> listed;
    for (const QWidget* control : AControls)
        listed.append(IndexOf(control));
    for (int32_t i = 0; i < GetCount(); ++i)
        FPages[static_cast<size_t>(i)]->SetPageVisible(listed.contains(i) ? !WantVisible
                                                                          : WantVisible);
}

void TFQMainFormPageList::ReorderTabs() {
    if (!FWantReorderTabs) return;
    QWidget* previous = nullptr;
    for (const auto& page : FPages) {
        QWidget* sheet = page->TabSheet();
        if (!sheet) continue;
        if (previous && previous->window() == sheet->window())
            QWidget::setTabOrder(previous, sheet);
        previous = sheet;
    }
}

void TFQMainFormPageList::SetWantReorderTabs(bool Value) {
    if (Value == FWantReorderTabs) return;
    FWantReorderTabs = Value;
    ReorderTabs();
}

const QList<QWidget*>& TFQMainFormPageList::AsList() const {
    FAsList.clear();
    for (const auto& page : FPages)
        FAsList.append(page->TabSheet());
    return FAsList;
}
