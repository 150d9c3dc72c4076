#include "core/controls/FSelectCalcSource.h"

#include "base/controls/YRKStdCtrls.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkSources.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// The entry's object, its source name and its item name.
constexpr int cObjectRole = Qt::UserRole;
constexpr int cSourceNameRole = Qt::UserRole + 1;
constexpr int cItemNameRole = Qt::UserRole + 2;

void SelectRow(QListWidget* List, int Row) {
    if (Row < 0 || Row >= List->count()) return;
    List->setCurrentRow(Row, QItemSelectionModel::ClearAndSelect);
}

template <class T> void FillChoice(QListWidget* List, const QWidget* Form, const QString& None) {
    List->clear();
    FSelectCalcSource::AddEntry(List, None, nullptr);
    if (Form)
        for (T* component : Form->findChildren<T*>())
            FSelectCalcSource::AddEntry(List, component->objectName(), component);
    SelectRow(List, List->count() > 1 ? 1 : 0);
}

} // namespace

namespace FSelectCalcSource {

void SetTakesPart(QWidget* Page, bool Value) {
    Page->setProperty("Tag", Value ? 1 : 0);
}

QWidget* AddPage(QStackedWidget& Pages, const QString& Name, const QString& Caption) {
    auto* page = new QWidget;
    page->setObjectName(Name);
    page->setWindowTitle(Caption);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    Pages.addWidget(page);
    return page;
}

TWalkButtons AddWalkButtons(QDialog& Dialog, QStackedWidget& Pages,
                            std::function<void(bool Forward)> GoNextPage) {
    TWalkButtons walk;
    walk.Back = new QPushButton(Tr(u"< &Zurueck"), &Dialog);
    walk.Back->setObjectName(QStringLiteral("ButtonBack"));
    walk.Back->setAutoDefault(false);
    walk.Back->hide();
    walk.OK = new QPushButton(Tr(u"&Weiter >"), &Dialog);
    walk.OK->setObjectName(QStringLiteral("ButtonOK"));
    walk.OK->setDefault(true);
    walk.Cancel = new QPushButton(Tr(u"Abbrechen"), &Dialog);
    walk.Cancel->setObjectName(QStringLiteral("ButtonCancel"));
    walk.Cancel->setAutoDefault(false);
    QObject::connect(walk.Cancel, &QPushButton::clicked, &Dialog, &QDialog::reject);
    QObject::connect(walk.Back, &QPushButton::clicked, &Dialog,
                     [GoNextPage] { GoNextPage(false); });
    QObject::connect(walk.OK, &QPushButton::clicked, &Dialog,
                     [&Dialog, OK = walk.OK, GoNextPage] {
                         if (OK->property("ModalResult").toInt() == QDialog::Accepted)
                             Dialog.accept();
                         else
                             GoNextPage(true);
                     });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(walk.Back);
    buttons->addWidget(walk.OK);
    buttons->addWidget(walk.Cancel);
    auto* layout = new QVBoxLayout(&Dialog);
    layout->addWidget(&Pages, 1);
    layout->addLayout(buttons);
    Dialog.resize(420, 360);
    return walk;
}

bool TakesPart(const QWidget* Page) {
    return Page->property("Tag").toInt() == 1;
}

int32_t NextPage(const QStackedWidget& Pages, int32_t From, bool Forward) {
    const int32_t count = Pages.count();
    if (count == 0) return -1;
    const int32_t step = Forward ? 1 : -1;
    int32_t i = From;
    for (int32_t n = 0; n < count; ++n) {
        i = ((i + step) % count + count) % count;
        if (i == From) return -1;
        // Wrapping round only finds pages on the far side of the start.
        if (Forward ? i < From : i > From) return -1;
        if (TakesPart(Pages.widget(i))) return i;
    }
    return -1;
}

int32_t FirstPage(const QStackedWidget& Pages) {
    for (int32_t i = 0; i < Pages.count(); ++i)
        if (TakesPart(Pages.widget(i))) return i;
    return -1;
}

bool MovePage(QStackedWidget& Pages, bool Forward) {
    const int32_t next = NextPage(Pages, Pages.currentIndex(), Forward);
    if (next < 0) return false;
    Pages.setCurrentIndex(next);
    return true;
}

void RefreshWalk(QDialog& Dialog, const QStackedWidget& Pages, QPushButton* ButtonBack,
                 QPushButton* ButtonOK) {
    if (const QWidget* page = Pages.currentWidget()) Dialog.setWindowTitle(page->windowTitle());
    const int32_t active = Pages.currentIndex();
    ButtonBack->setVisible(NextPage(Pages, active, false) >= 0);
    const bool last = NextPage(Pages, active, true) < 0;
    ButtonOK->setText(last ? Tr(u"Fertigstellen") : Tr(u"&Weiter >"));
    ButtonOK->setProperty("ModalResult", last ? int(QDialog::Accepted) : 0);
}

QObject* EntryObject(const QListWidgetItem* Entry) {
    return Entry ? Entry->data(cObjectRole).value<QObject*>() : nullptr;
}

QListWidgetItem* AddEntry(QListWidget* List, const QString& Text, QObject* Object) {
    auto* item = new QListWidgetItem(Text, List);
    item->setData(cObjectRole, QVariant::fromValue(Object));
    return item;
}

QListWidgetItem* SelectedEntry(const QListWidget* List) {
    const QList<QListWidgetItem*> selected = List->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void FillCalcSources(QListWidget* List, const QWidget* Form) {
    List->clear();
    if (Form)
        for (TCalcSource* source : Form->findChildren<TCalcSource*>())
            AddEntry(List, source->objectName(), source);
    SelectRow(List, 0);
}

void FillCalcNumContParams(QListWidget* List, const QWidget* Form, const QString& None) {
    FillChoice<TCalcNumContParam>(List, Form, None);
}

void FillCalcNumContAlligns(QListWidget* List, const QWidget* Form, const QString& None) {
    FillChoice<TCalcNumContAllign>(List, Form, None);
}

QStringList NamingConventions() {
    return {QStringLiteral("ControlT1"), QStringLiteral("ControlCalcSourceSubstT1"),
            QStringLiteral("ControlT1CalcSourceSubst"), QStringLiteral("ControlSubstT1"),
            QStringLiteral("ControlT1Subst")};
}

TYRKRadioGroup* AddNamingGroup(QWidget* Page, const QString& Name, int32_t ItemIndex) {
    auto* group = new TYRKRadioGroup(Page);
    group->setObjectName(Name);
    group->setTitle(Tr(u"Benennung: CalcSourceSubst, T1"));
    group->SetItems(NamingConventions());
    group->SetItemIndex(ItemIndex);
    Page->layout()->addWidget(group);
    return group;
}

} // namespace FSelectCalcSource

using namespace FSelectCalcSource;

TFormSelectCalcSource::TFormSelectCalcSource(QWidget* Parent)
    : QDialog(Parent), FPageControl(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("FormSelectCalcSource"));
    setWindowTitle(Tr(u"CalcSource auswaehlen"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    FPageControl->setObjectName(QStringLiteral("PageControl"));

    auto listPage = [this](const QString& Name, const QString& Caption, const QString& ListName,
                           QAbstractItemView::SelectionMode Mode) {
        QWidget* page = AddPage(Name, Caption);
        auto* list = new QListWidget(page);
        list->setObjectName(ListName);
        list->setSelectionMode(Mode);
        page->layout()->addWidget(list);
        // A double click chooses and moves on.
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { GoNextPage(true); });
        return list;
    };
    FListBoxControlTypes =
        listPage(QStringLiteral("TabSheetControlType"), Tr(u"Typ auswaehlen"),
                 QStringLiteral("ListBoxControlTypes"), QAbstractItemView::SingleSelection);
    FTabSheetControlType = FListBoxControlTypes->parentWidget();
    connect(FListBoxControlTypes, &QListWidget::itemSelectionChanged, this,
            [this] { RefreshEditName(); });
    FListBoxCalcSources =
        listPage(QStringLiteral("TabSheetCalcSource"), Tr(u"CalcSource auswaehlen"),
                 QStringLiteral("ListBoxCalcSources"), QAbstractItemView::ExtendedSelection);
    FTabSheetCalcSource = FListBoxCalcSources->parentWidget();
    FListBoxCalcNumContParam = listPage(
        QStringLiteral("TabSheetCalcNumContParam"), Tr(u"CalcNumContParam auswaehlen"),
        QStringLiteral("ListBoxCalcNumContParam"), QAbstractItemView::SingleSelection);
    FTabSheetCalcNumContParam = FListBoxCalcNumContParam->parentWidget();
    FListBoxCalcNumContAllign = listPage(
        QStringLiteral("TabSheetCalcNumContAllign"), Tr(u"CalcNumContAllign auswaehlen"),
        QStringLiteral("ListBoxCalcNumContAllign"), QAbstractItemView::SingleSelection);
    FTabSheetCalcNumContAllign = FListBoxCalcNumContAllign->parentWidget();
    FListBoxParameter =
        listPage(QStringLiteral("TabSheetParameter"), Tr(u"Parameter auswaehlen"),
                 QStringLiteral("ListBoxParameter"), QAbstractItemView::ExtendedSelection);
    FTabSheetParameter = FListBoxParameter->parentWidget();

    FTabSheetNames = AddPage(QStringLiteral("TabSheetNames"), Tr(u"Namenskonventionen"));
    FRadioGroupNames = AddNamingGroup(FTabSheetNames, QStringLiteral("RadioGroupNames"), 3);
    static_cast<QVBoxLayout*>(FTabSheetNames->layout())->addStretch();

    FTabSheetName = AddPage(QStringLiteral("TabSheetName"), Tr(u"Namen waehlen"));
    FRadioGroupName = AddNamingGroup(FTabSheetName, QStringLiteral("RadioGroupName"), 0);
    FRadioGroupName->OnClick = [this](QObject*) { RefreshEditName(); };
    FEditName = new QLineEdit(FTabSheetName);
    FEditName->setObjectName(QStringLiteral("EditName"));
    FTabSheetName->layout()->addWidget(FEditName);
    static_cast<QVBoxLayout*>(FTabSheetName->layout())->addStretch();
    // A name of the user's own follows no convention.
    connect(FEditName, &QLineEdit::textEdited, this, [this] {
        if (!FRefreshingName) FRadioGroupName->SetItemIndex(-1);
    });

    const TWalkButtons walk =
        AddWalkButtons(*this, *FPageControl, [this](bool Forward) { GoNextPage(Forward); });
    FButtonBack = walk.Back;
    FButtonOK = walk.OK;
    FButtonCancel = walk.Cancel;

    FillLists();
    for (int i = 0; i < FPageControl->count(); ++i)
        SetTakesPart(FPageControl->widget(i), false);
}

TFormSelectCalcSource::~TFormSelectCalcSource() = default;

QWidget* TFormSelectCalcSource::AddPage(const QString& Name, const QString& Caption) {
    return FSelectCalcSource::AddPage(*FPageControl, Name, Caption);
}

void TFormSelectCalcSource::SetForm(QWidget* Value) {
    if (Value == FForm) return;
    FForm = Value;
    FillLists();
}

void TFormSelectCalcSource::SetCalcItem(TCalcItem* Value) {
    if (Value == FCalcItem) return;
    FCalcItem = Value;
    FillControlTypes();
}

void TFormSelectCalcSource::FillLists() {
    FillCalcSources(FListBoxCalcSources, FForm);
    FillCalcNumContParams(FListBoxCalcNumContParam, FForm, QStringLiteral("<n.a.>"));
    FillCalcNumContAlligns(FListBoxCalcNumContAllign, FForm, QStringLiteral("<n.a.>"));
}

void TFormSelectCalcSource::FillControlTypes() {
    FListBoxControlTypes->clear();
    for (const QString& className : ItemControls::ControlClassesOfItem(FCalcItem))
        new QListWidgetItem(className, FListBoxControlTypes);
    SelectRow(FListBoxControlTypes, 0);
}

void TFormSelectCalcSource::FillParameters() {
    QListWidget* list = FListBoxParameter;
    list->clear();
    for (int i = 0; i < FListBoxCalcSources->count(); ++i) {
        const QListWidgetItem* entry = FListBoxCalcSources->item(i);
        if (!entry->isSelected()) continue;
        auto* source = qobject_cast<TCalcSource*>(EntryObject(entry));
        TCalcModule* module = source ? source->GetCalcModule() : nullptr;
        if (!module) continue;
        const QString sourceName = source->objectName();
        QList<QListWidgetItem*> added;
        for (const TCalcItemEntry& item : module->GetCalcItems()) {
            QListWidgetItem* row =
                AddEntry(list, sourceName + u'.' + item.Name, item.Item);
            row->setData(cSourceNameRole, sourceName);
            row->setData(cItemNameRole, item.Name);
            row->setSelected(true);
            added << row;
        }
        // Items that a multi-state switch shows as its radio buttons come
        // with the switch.
        for (const QListWidgetItem* row : added) {
            const auto* multi = qobject_cast<TCustomCalcMultiSwitch*>(EntryObject(row));
            if (!multi) continue;
            const TStringList& radios = *multi->RadioItemNameList();
            for (int r = 0; r < radios.Count(); ++r) {
                const QString name = radios[r].section(u'|', 0, 0);
                const QString text = sourceName + u'.' + name;
                for (QListWidgetItem* other : list->findItems(text, Qt::MatchFixedString))
                    other->setSelected(false);
            }
        }
    }
    list->scrollToTop();
}

void TFormSelectCalcSource::SetDlgTyp(TDlgTyp Value) {
    FDlgTyp = Value;
    const bool import = Value == dtCalcSourceImport;
    const bool one = Value == dtOneParameter;
    SetTakesPart(FTabSheetControlType, one);
    SetTakesPart(FTabSheetCalcSource, import);
    SetTakesPart(FTabSheetCalcNumContParam, true);
    SetTakesPart(FTabSheetCalcNumContAllign, true);
    SetTakesPart(FTabSheetParameter, import);
    SetTakesPart(FTabSheetNames, !one);
    SetTakesPart(FTabSheetName, one);
    const int32_t first = FirstPage(*FPageControl);
    if (first >= 0) FPageControl->setCurrentIndex(first);
    IndexChange();
}

void TFormSelectCalcSource::GoNextPage(bool Forward) {
    // Only a numeric field takes a parameter set and an alignment object.
    if (const QListWidgetItem* type = SelectedEntry(FListBoxControlTypes)) {
        const bool field = type->text() == QLatin1StringView("TCalcNumContainer");
        SetTakesPart(FTabSheetCalcNumContParam, field);
        SetTakesPart(FTabSheetCalcNumContAllign, field);
    }
    MovePage(*FPageControl, Forward);
    IndexChange();
}

void TFormSelectCalcSource::IndexChange() {
    RefreshWalk(*this, *FPageControl, FButtonBack, FButtonOK);
    RefreshEditName();
    if (FPageControl->currentWidget() == FTabSheetParameter) FillParameters();
}

void TFormSelectCalcSource::RefreshEditName() {
    const QListWidgetItem* type = SelectedEntry(FListBoxControlTypes);
    const int32_t kind = FRadioGroupName->ItemIndex();
    // A name the user typed follows no convention and stays.
    if (!type || kind < 0) return;
    const QString source = FCalcSource ? FCalcSource->objectName() : QString();
    const QString item = FCalcItem ? FCalcItem->Name() : QString();
    FRefreshingName = true;
    FEditName->setText(type->text().mid(1) + ItemControls::GetControlPostfix(kind, source, item));
    FRefreshingName = false;
}

void TFormSelectCalcSource::showEvent(QShowEvent* Event) {
    RefreshEditName();
    QDialog::showEvent(Event);
}

QList<QPair<QString, QString>> TFormSelectCalcSource::SelectedParameters() const {
    QList<QPair<QString, QString>> result;
    for (int i = 0; i < FListBoxParameter->count(); ++i) {
        const QListWidgetItem* row = FListBoxParameter->item(i);
        if (row->isSelected())
            result.append(
                {row->data(cSourceNameRole).toString(), row->data(cItemNameRole).toString()});
    }
    return result;
}

QList<TCalcItem*> TFormSelectCalcSource::SelectedItems() const {
    QList<TCalcItem*> result;
    for (int i = 0; i < FListBoxParameter->count(); ++i) {
        const QListWidgetItem* row = FListBoxParameter->item(i);
        if (row->isSelected())
            if (auto* item = qobject_cast<TCalcItem*>(EntryObject(row))) result << item;
    }
    return result;
}

TCalcNumContParam* TFormSelectCalcSource::SelectedCalcNumContParam() const {
    return qobject_cast<TCalcNumContParam*>(EntryObject(SelectedEntry(FListBoxCalcNumContParam)));
}

TCalcNumContAllign* TFormSelectCalcSource::SelectedCalcNumContAllign() const {
    return qobject_cast<TCalcNumContAllign*>(EntryObject(SelectedEntry(FListBoxCalcNumContAllign)));
}

int32_t TFormSelectCalcSource::NamingKind() const {
    return FRadioGroupNames->ItemIndex();
}

QString TFormSelectCalcSource::SelectedControlClass() const {
    const QListWidgetItem* type = SelectedEntry(FListBoxControlTypes);
    return type ? type->text() : QString();
}

QString TFormSelectCalcSource::ControlName() const {
    return FEditName->text();
}

namespace {

// The group box's source expert asks this wizard.
bool ChooseCalcSources(QWidget* Form, AAGroupBox::TCalcSourceChoice& Choice) {
    if (!YRKComCtrls::CanShowBox()) return false;
    TFormSelectCalcSource dialog(YRKComCtrls::DialogOwner());
    dialog.SetForm(Form);
    dialog.SetDlgTyp(dtCalcSourceImport);
    if (dialog.exec() != QDialog::Accepted) return false;
    Choice.Entries = dialog.SelectedParameters();
    Choice.Params = dialog.SelectedCalcNumContParam();
    Choice.Allign = dialog.SelectedCalcNumContAllign();
    // The expert names controls by a convention; none chosen is the first.
    Choice.NamingKind = std::max(0, dialog.NamingKind());
    return true;
}

const bool cChooserInstalled = [] {
    AAGroupBox::SetCalcSourceChooser(&ChooseCalcSources);
    return true;
}();

} // namespace
