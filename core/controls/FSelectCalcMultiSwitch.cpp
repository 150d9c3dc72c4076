#include "core/controls/FSelectCalcMultiSwitch.h"

#include "base/controls/YRKStdCtrls.h"
#include "base/rtl/Translate.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/FSelectCalcSource.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkSources.h"

#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <vector>

using namespace FSelectCalcSource;

namespace {

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

QListWidget* AddList(QWidget* Page, const QString& Name) {
    auto* list = new QListWidget(Page);
    list->setObjectName(Name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    Page->layout()->addWidget(list);
    return list;
}

} // namespace

TFormSelectCalcMultiSwitch::TFormSelectCalcMultiSwitch(QWidget* AOwner)
    : TFormFluvon(AOwner), FPageControl(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("FormSelectCalcMultiSwitch"));
    setWindowTitle(Tr(u"CalcSource auswaehlen"));
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    FPageControl->setObjectName(QStringLiteral("PageControl"));
    FTabSheetCalcSource =
        AddPage(QStringLiteral("TabSheetCalcSource"), Tr(u"CalcSource auswaehlen"));
    FListBoxCalcSources = AddList(FTabSheetCalcSource, QStringLiteral("ListBoxCalcSources"));
    FTabSheetMultiSwitch =
        AddPage(QStringLiteral("TabSheetMultiSwitch"), Tr(u"Parameter auswaehlen"));
    FListBoxMultiSwitch = AddList(FTabSheetMultiSwitch, QStringLiteral("ListBoxMultiSwitch"));
    FTabSheetCalcNumContParam =
        AddPage(QStringLiteral("TabSheetCalcNumContParam"), Tr(u"CalcNumContParam auswaehlen"));
    FListBoxCalcNumContParam =
        AddList(FTabSheetCalcNumContParam, QStringLiteral("ListBoxCalcNumContParam"));
    FTabSheetNames = AddPage(QStringLiteral("TabSheetNames"), Tr(u"Namenskonventionen"));
    FRadioGroupNames = AddNamingGroup(FTabSheetNames, QStringLiteral("RadioGroupNames"), 0);
    static_cast<QVBoxLayout*>(FTabSheetNames->layout())->addStretch();

    const TWalkButtons walk =
        AddWalkButtons(*this, *FPageControl, [this](bool Forward) { GoNextPage(Forward); });
    FButtonBack = walk.Back;
    FButtonOK = walk.OK;
    FButtonCancel = walk.Cancel;

    for (int i = 0; i < FPageControl->count(); ++i)
        SetTakesPart(FPageControl->widget(i), true);
    FillLists();
}

TFormSelectCalcMultiSwitch::~TFormSelectCalcMultiSwitch() = default;

QWidget* TFormSelectCalcMultiSwitch::AddPage(const QString& Name, const QString& Caption) {
    return FSelectCalcSource::AddPage(*FPageControl, Name, Caption);
}

void TFormSelectCalcMultiSwitch::SetForm(QWidget* Value) {
    if (Value == FForm) return;
    FForm = Value;
    FillLists();
}

void TFormSelectCalcMultiSwitch::FillLists() {
    FillCalcSources(FListBoxCalcSources, FForm);
    FillCalcNumContParams(FListBoxCalcNumContParam, FForm, QStringLiteral("<n.a>"));
}

void TFormSelectCalcMultiSwitch::FillMultiSwitches() {
    FListBoxMultiSwitch->clear();
    auto* source = qobject_cast<TCalcSource*>(EntryObject(SelectedEntry(FListBoxCalcSources)));
    // The source's calculation module: the linked module itself, or the main
    // module of a linked document, which holds the document's items.
    TAncestorCalcModule* module = source ? source->GetCalcModule() : nullptr;
    if (!module) return;
    std::vector<TCalcItemEntry> switches;
    module->GetParameters(switches, &TCustomCalcMultiSwitch::staticMetaObject, true,
                          CompCalcLink::qsComplete);
    for (const TCalcItemEntry& entry : switches)
        AddEntry(FListBoxMultiSwitch, source->objectName() + u'.' + entry.Name, entry.Item);
    if (FListBoxMultiSwitch->count() > 0)
        FListBoxMultiSwitch->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    FListBoxMultiSwitch->scrollToTop();
}

void TFormSelectCalcMultiSwitch::showEvent(QShowEvent* Event) {
    FPageControl->setCurrentIndex(std::max(0, FirstPage(*FPageControl)));
    IndexChange();
    TFormFluvon::showEvent(Event);
}

void TFormSelectCalcMultiSwitch::GoNextPage(bool Forward) {
    MovePage(*FPageControl, Forward);
    IndexChange();
}

void TFormSelectCalcMultiSwitch::IndexChange() {
    RefreshWalk(*this, *FPageControl, FButtonBack, FButtonOK);
    if (FPageControl->currentWidget() == FTabSheetMultiSwitch) FillMultiSwitches();
}

TCustomCalcMultiSwitch* TFormSelectCalcMultiSwitch::SelectedMultiSwitch() const {
    return qobject_cast<TCustomCalcMultiSwitch*>(EntryObject(SelectedEntry(FListBoxMultiSwitch)));
}

TCalcNumContParam* TFormSelectCalcMultiSwitch::SelectedCalcNumContParam() const {
    return qobject_cast<TCalcNumContParam*>(
        EntryObject(SelectedEntry(FListBoxCalcNumContParam)));
}

int32_t TFormSelectCalcMultiSwitch::NamingKind() const {
    return FRadioGroupNames->ItemIndex();
}
