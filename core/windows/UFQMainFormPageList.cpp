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

void TFQMainFormPageList::SavePageOrderToReg(const TFormMinMax& Form) const {
    QStringList order;
    for (const auto& page : FPages)
        if (page->TabSheet()) order.append(page->TabSheet()->objectName());
    QStringList natural;
    if (FPageControl)
        for (int32_t i = 0; i < FPageControl->count(); ++i)
            natural.append(FPageControl->widget(i)->objectName());
    uRegisterOptions::SetWindowStringInRegistry(Form, ofPageOrder, order.join(QLatin1Char('|')),
                                                natural.join(QLatin1Char('|')));
}

QStringList TFQMainFormPageList::LoadPageOrderFromReg(const TFormMinMax& Form) const {
    return uRegisterOptions::GetWindowStringFromRegistry(Form, ofPageOrder, QString())
        .split(QLatin1Char('|'), Qt::SkipEmptyParts);
}
