/*
 * Builds the dialog for one additional data field and keeps its panels in step with the chosen
 * kind. Choosing a kind runs TypeChange, which lets the kind fill the special panel, replaces the
 * value control, shows or hides the formula panel and then lets the window grow. The "Wert:" box
 * decides whether the value control or the formula inputs are enabled. The formula box carries raw
 * pointers into the dialog's own formula list, so a reload of that list has to be followed by
 * FillFormulaList before an entry is used again. The dialog stores no field itself; a caller sets
 * and reads the input through the accessors.
 */
#include "core/framework/FNewAddData.h"

#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/Translate.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/document/FFormulaList.h"
#include "core/document/UFQFormula.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/FQAddDataTypes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// In pixels. With cInputLeft at 141 an input ends at 371, so the panels ask for at least 373.
constexpr int32_t cEditWidth = 230;

// The panels have no layout, so adjustSize gives the label its size here and the caller moves it.
// The buddy takes the focus for the "&" letter in the text, which is why inputs are created before
// their labels. AParent owns the label.
QLabel* NewLabel(QWidget* AParent, const char* AName, const QString& AText, QWidget* ABuddy) {
    auto* label = new QLabel(AText, AParent);
    label->setObjectName(QLatin1String(AName));
    label->setBuddy(ABuddy);
    label->adjustSize();
    return label;
}

} // namespace

// All widgets, both layouts and the connections have to exist before SetFieldType near the end: it
// runs TypeChange, which uses the special, value and formula panels, the check box and the
// window's layout.
TFormAddData::TFormAddData(QWidget* AOwner)
    : TFormMinMax(AOwner), FFQFormulaList(std::make_unique<TFQFormulaList>(tsAll)) {
    setObjectName(QStringLiteral("FormAddData"));
    setWindowTitle(Tr(u"Feldeinstellungen"));
    setProperty("HelpContext", int(cHelpContext));
    SetSavePos(spNever);
    SetSaveSize(ssNever);

    FRadioGroupDataType = new QGroupBox(Tr(u"Daten&typ"), this);
    FRadioGroupDataType->setObjectName(QStringLiteral("RadioGroupDataType"));
    FButtonGroupDataType = new QButtonGroup(this);
    auto* radios = new QVBoxLayout(FRadioGroupDataType);
    QStringList names;
    FQAdditionalData::GetAddDataTypes(names, FKinds);
    // The button id is the index into names and FKinds alike. FieldType and RadioButtonOfKind
    // convert between button and kind by this number, so both lists must keep the same order.
    for (int i = 0; i < names.size(); ++i) {
        auto* radio = new QRadioButton(names.at(i), FRadioGroupDataType);
        radio->setObjectName(QStringLiteral("RadioDataType%1").arg(i));
        FButtonGroupDataType->addButton(radio, i);
        radios->addWidget(radio);
    }
    radios->addStretch(1);
    // Every kind has its line.
    FRadioGroupDataType->setMinimumHeight((int(FKinds.size()) - 1) * 24 + 26 +
                                          radios->contentsMargins().top());

    FGroupBoxProperties = new QGroupBox(Tr(u"Eigenschaften"), this);
    FGroupBoxProperties->setObjectName(QStringLiteral("GroupBoxProperties"));
    const int width = EditWidth();

    FPanelName = new QWidget(FGroupBoxProperties);
    FPanelName->setObjectName(QStringLiteral("PanelName"));
    FEditName = new QLineEdit(FPanelName);
    FEditName->setObjectName(QStringLiteral("EditName"));
    FEditName->setGeometry(cInputLeft, 2, width, FEditName->sizeHint().height());
    // Centres the text on the edit: with an edit 24 high and a font 16 high the label goes to 2 +
    // 4 = 6.
    NewLabel(FPanelName, "LabelName", Tr(u"&Name:"), FEditName)
        ->move(cLabelLeft, 2 + (FEditName->height() - FEditName->fontMetrics().height()) / 2);
    FComboBoxView = new QComboBox(FPanelName);
    FComboBoxView->setObjectName(QStringLiteral("ComboBoxView"));
    // The order is fixed by View and SetView, which compute the state as 2 minus the index.
    FComboBoxView->addItems({Tr(u"Default"), Tr(u"Immer sichtbar"), Tr(u"In Minus-Ansicht ausblenden")});
    // bottom() is the last row inside the rectangle, so adding 4 leaves 3 free rows: top 2 and
    // height 24 give bottom 25 and a next top of 29.
    const int viewTop = FEditName->geometry().bottom() + 4;
    FComboBoxView->setGeometry(cInputLeft, viewTop, width, FComboBoxView->sizeHint().height());
    NewLabel(FPanelName, "LabelView", Tr(u"&Sichtbarkeit:"), FComboBoxView)
        ->move(cLabelLeft, viewTop + 3);
    FPanelName->setFixedHeight(FComboBoxView->geometry().bottom() + 4);

    FPanelSpecial = new QWidget(FGroupBoxProperties);
    FPanelSpecial->setObjectName(QStringLiteral("PanelSpecial"));

    FPanelValue = new QWidget(FGroupBoxProperties);
    FPanelValue->setObjectName(QStringLiteral("PanelValue"));
    FCheckBoxWantValue = new QCheckBox(Tr(u"Wert:"), FPanelValue);
    FCheckBoxWantValue->setObjectName(QStringLiteral("CheckBoxWantValue"));
    FCheckBoxWantValue->adjustSize();
    FCheckBoxWantValue->move(cLabelLeft, 2);

    FPanelFormula = new QWidget(FGroupBoxProperties);
    FPanelFormula->setObjectName(QStringLiteral("PanelFormula"));
    FComboBoxFormula = new QComboBox(FPanelFormula);
    FComboBoxFormula->setObjectName(QStringLiteral("ComboBoxFormula"));
    FButtonEditFormula = new QPushButton(QStringLiteral("..."), FPanelFormula);
    FButtonEditFormula->setObjectName(QStringLiteral("ButtonEditFormula"));
    // Box and button share the width of one input: 230 - 28 - 2 = 200 for the box, a gap of 2,
    // then the button from 343 to 371.
    const int buttonWidth = 28;
    FComboBoxFormula->setGeometry(cInputLeft, 2, width - buttonWidth - 2,
                                  FComboBoxFormula->sizeHint().height());
    FButtonEditFormula->setGeometry(cInputLeft + width - buttonWidth, 2, buttonWidth,
                                    FComboBoxFormula->height());
    NewLabel(FPanelFormula, "LabelFormula", Tr(u"Formel:"), FComboBoxFormula)
        ->move(cLabelLeft, 5);
    FPanelFormula->setFixedHeight(FComboBoxFormula->geometry().bottom() + 4);

    // The panels place their inputs themselves: wide enough for them.
    for (QWidget* panel : {FPanelName, FPanelSpecial, FPanelValue, FPanelFormula})
        panel->setMinimumWidth(cInputLeft + width + 2);
    // A hidden panel takes no room in this layout, so the formula panel moves up when a kind has
    // no value. The stretch at the end takes the spare height.
    auto* properties = new QVBoxLayout(FGroupBoxProperties);
    properties->setContentsMargins(0, 4, 8, 4);
    properties->setSpacing(0);
    properties->addWidget(FPanelName);
    properties->addWidget(FPanelSpecial);
    properties->addWidget(FPanelValue);
    properties->addSpacing(1);
    properties->addWidget(FPanelFormula);
    properties->addStretch(1);
    FGroupBoxProperties->setMinimumWidth(cInputLeft + width + 12);

    FButtonHelp = new QPushButton(Tr(u"Hilfe"), this);
    FButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    FButtonOK = new QPushButton(Tr(u"&OK"), this);
    FButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    FButtonOK->setDefault(true);
    FButtonCancel = new QPushButton(Tr(u"&Abbrechen"), this);
    FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    for (QPushButton* b : {FButtonHelp, FButtonOK, FButtonCancel})
        b->setMinimumWidth(88);

    auto* body = new QHBoxLayout;
    body->addWidget(FRadioGroupDataType);
    body->addWidget(FGroupBoxProperties, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FButtonHelp);
    buttons->addStretch(1);
    buttons->addWidget(FButtonOK);
    buttons->addWidget(FButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // idClicked and clicked report the user's clicks, not setChecked. SetFieldType and
    // SetWantSaveValue therefore call TypeChange and WantValueClick themselves. textChanged also
    // fires for setText, so SetFieldName reaches NameChange without help.
    connect(FButtonGroupDataType, &QButtonGroup::idClicked, this, [this] { TypeChange(); });
    connect(FEditName, &QLineEdit::textChanged, this, &TFormAddData::NameChange);
    connect(FCheckBoxWantValue, &QCheckBox::clicked, this, &TFormAddData::WantValueClick);
    connect(FButtonEditFormula, &QPushButton::clicked, this, &TFormAddData::EditFormulas);
    connect(FButtonOK, &QPushButton::clicked, this, &TFormAddData::ConfirmOK);
    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FButtonHelp, &QPushButton::clicked, this, [] {
        if (UHtmlHelp::FQHtmlHelp) UHtmlHelp::FQHtmlHelp->HelpContext(cHelpContext, true, false);
    });

    // The string kind, fifth in the registry, to begin with.
    if (FKinds.size() > 4) SetFieldType(FKinds.at(4));
    // No module is set and the filter is off at this point, so the box offers every formula of the
    // list.
    FillFormulaList();
    adjustSize();
}

// The value control has to go back through its kind's FreeControl, so this happens here, before
// the base class deletes the remaining child widgets.
TFormAddData::~TFormAddData() {
    FreeValueControl();
    FFQFormulaList->Clear();
}

int32_t TFormAddData::EditWidth() const {
    return cEditWidth;
}

QString TFormAddData::FieldName() const {
    return FEditName->text();
}

void TFormAddData::SetFieldName(const QString& Value) {
    FEditName->setText(Value);
}

// checkedId() is -1 while nothing is selected; the result is then null, which TypeChange accepts
// as "no kind".
TFQAdditionalDataClass TFormAddData::FieldType() const {
    const int id = FButtonGroupDataType->checkedId();
    return id >= 0 && id < int(FKinds.size()) ? FKinds.at(size_t(id)) : nullptr;
}

QRadioButton* TFormAddData::RadioButtonOfKind(TFQAdditionalDataClass AKind) const {
    const auto it = std::find(FKinds.begin(), FKinds.end(), AKind);
    if (it == FKinds.end()) return nullptr;
    return qobject_cast<QRadioButton*>(FButtonGroupDataType->button(int(it - FKinds.begin())));
}

// A kind that is not in the registry leaves the selection as it was, and the inputs are rebuilt
// for the entry still selected.
void TFormAddData::SetFieldType(TFQAdditionalDataClass Value) {
    if (QRadioButton* radio = RadioButtonOfKind(Value)) radio->setChecked(true);
    TypeChange();
}

// Entry 0 gives 2 (cbGrayed), entry 1 gives 1 (cbChecked), entry 2 gives 0 (cbUnchecked). No
// selection, index -1, counts as entry 0.
TCheckBoxState TFormAddData::View() const {
    return static_cast<TCheckBoxState>(2 - std::max(FComboBoxView->currentIndex(), 0));
}

void TFormAddData::SetView(TCheckBoxState Value) {
    FComboBoxView->setCurrentIndex(2 - int(Value));
}

bool TFormAddData::WantSaveValue() const {
    return FCheckBoxWantValue->isChecked();
}

void TFormAddData::SetWantSaveValue(bool Value) {
    FCheckBoxWantValue->setChecked(Value);
    WantValueClick();
}

// The quantity connection is cut first because its lambda holds a bare pointer to the module that
// goes with the control. The control is freed by the kind that made it, FValueControlKind, since
// FieldType() already names the new kind when TypeChange calls this. Without a control it does
// nothing more.
void TFormAddData::FreeValueControl() {
    disconnect(FQuantityConnection);
    if (!FValueControl) return;
    QWidget* control = FValueControl;
    FValueControl = nullptr;
    TFQAdditionalData::FreeControl(FValueControlKind, control);
    FValueControlKind = nullptr;
}

// The special panel is filled before the value control is made, because a numeric control looks
// there for the quantity list.
void TFormAddData::TypeChange() {
    TFQAdditionalDataClass kind = FieldType();
    // The inputs of every kind stay on the panel, hidden while not needed.
    for (QWidget* w : FPanelSpecial->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->hide();
    // SpecialPanel takes y by reference and moves it below the inputs it places; the result
    // becomes the panel's height.
    int32_t y = 2;
    TFQAdditionalData::SpecialPanel(kind, FPanelSpecial, y, EditWidth());
    FPanelSpecial->setFixedHeight(y);

    // The old control goes even if the same kind is clicked again, and its content is not carried
    // over.
    FreeValueControl();
    // Separators and headings hold no value: their controls only show.
    const std::unique_ptr<TFQAdditionalData> sample(
        kind ? TFQAdditionalData::CreateOfClass(kind, nullptr) : nullptr);
    // An instance is needed to ask whether the kind holds data; it lives until the end of this
    // method. Without a kind there is no sample and so no control.
    if (sample && sample->GetCanContainData())
        FValueControl = TFQAdditionalData::NewControl(kind, FPanelValue);
    if (FValueControl) {
        FValueControlKind = kind;
        FValueControl->setObjectName(QStringLiteral("ValueControl"));
        FValueControl->setGeometry(
            cInputLeft, 0, EditWidth(),
            std::max(FValueControl->sizeHint().height(), FCheckBoxWantValue->height() + 2));
        TFQAdditionalData::InitAnyControl(kind, FValueControl);
        // A numeric control works on a calculation parameter, so it gets parameter "A" of a dummy
        // module, reached through a source of its own.
        if (auto* number = qobject_cast<TCalcNumContainer*>(FValueControl)) {
            number->SetLabelStyle(lsNone);
            number->SetForceMinWidth(false);
            number->SetUnitButtonWidth(90);
            // A module and a source of the dialog's own, freed with the control.
            auto* module = new TDummyCalcModule(nullptr);
            auto* source = new TCalcSource(nullptr);
            source->SetLinkedCalcModule(module);
            number->SetCalcSource(source);
            number->SetCalcItemName(QStringLiteral("A"));
            if (auto* quantities = FPanelSpecial->findChild<QComboBox*>(
                    QStringLiteral("ComboBoxQuantity"), Qt::FindDirectChildrenOnly)) {
                // The item data is the TQuantity as a number. With no entry selected the parameter
                // keeps its quantity.
                const auto apply = [module, quantities] {
                    if (quantities->currentIndex() >= 0)
                        module->A()->SetCalcQuantity(
                            static_cast<TQuantity>(quantities->currentData().toInt()));
                };
                FQuantityConnection =
                    connect(quantities, &QComboBox::currentIndexChanged, this, apply);
                // The signal reports later changes; this call takes over the quantity that is
                // already selected.
                apply();
            }
            FValueControl->resize(FValueControl->width(),
                                  std::max(FValueControl->height(), FCheckBoxWantValue->height() + 2));
        }
        FValueControl->show();
        // Brings the new control in line with the check box, which keeps its state when the kind
        // changes.
        WantValueClick();
        // The control starts at 0, so a height of 24 gives bottom 23 and a panel of 28, with 4
        // rows free below.
        FPanelValue->setFixedHeight(FValueControl->geometry().bottom() + 1 + 4);
        FPanelValue->show();
    } else {
        FPanelValue->hide();
    }
    // Hiding the panel leaves its entry selected, so SelectedFormula still returns that formula.
    FPanelFormula->setVisible(kind && kind->HasFormula);
    FitHeight();
}

void TFormAddData::FitHeight() {
    // The dialog grows to what its inputs need and never shrinks.
    // The panels' new heights reach the window's layout at once, not on the
    // next turn of the event loop.
    FGroupBoxProperties->layout()->invalidate();
    // The group box comes before the window, whose size hint is built from the group's. If 430 is
    // needed at a height of 400, the window grows to 430 and stays there when a smaller kind
    // follows.
    FGroupBoxProperties->layout()->activate();
    FGroupBoxProperties->updateGeometry();
    layout()->invalidate();
    layout()->activate();
    const int needed = sizeHint().height();
    if (needed > height()) resize(width(), needed);
}

// Fixed value and formula exclude each other. This switches just the enabled state; what was
// entered on the disabled side stays.
void TFormAddData::WantValueClick() {
    const bool value = FCheckBoxWantValue->isChecked();
    if (FValueControl) FValueControl->setEnabled(value);
    FComboBoxFormula->setEnabled(!value);
    FButtonEditFormula->setEnabled(!value);
}

// FOldName is the name before this change. With "Druc" in both fields, typing "k" makes both
// "Druck"; a caption changed to "Druck max" no longer matches and is left alone.
void TFormAddData::NameChange() {
    const QString name = FEditName->text();
    // The long caption follows the name until it is edited by hand.
    if (auto* caption = FPanelSpecial->findChild<QLineEdit*>(QStringLiteral("EditLongCaption"),
                                                             Qt::FindDirectChildrenOnly);
        caption && caption->text() == FOldName)
        caption->setText(name);
    // Set after the comparison, and also without a caption field, so that one created later is
    // compared with the current name.
    FOldName = name;
}

// FSCM is a QPointer and turns null by itself when the module is destroyed; the box is not
// refilled until the next FillFormulaList.
void TFormAddData::SetSCM(TSuperCalcModule* Value) {
    if (FSCM == Value) return;
    FSCM = Value;
    FillFormulaList();
}

void TFormAddData::SetWantFilterFormulas(bool Value) {
    if (FWantFilterFormulas == Value) return;
    FWantFilterFormulas = Value;
    FillFormulaList();
}

// Rebuilds the entries and restores the selection by its text. Entry 0 is empty and means "no
// formula", which is why the searches elsewhere start at 1.
void TFormAddData::FillFormulaList() {
    FFQFormulaList->Sort();
    const QString remembered = FComboBoxFormula->currentText();
    const QString className = FSCM ? QLatin1String(FSCM->metaObject()->className()) : QString();
    // Keeps listeners from seeing the passing selections while the box is cleared and filled.
    const QSignalBlocker blocker(FComboBoxFormula);
    FComboBoxFormula->clear();
    FComboBoxFormula->addItem(QString());
    for (int32_t i = 0; i < FFQFormulaList->Count(); ++i) {
        TFQFormula* formula = FFQFormulaList->Items(i);
        // The filter needs a module to compare with; without one all formulas are listed.
        if (FWantFilterFormulas && FSCM && !formula->WantModule(className)) continue;
        FComboBoxFormula->addItem(formula->NameForList(), QVariant::fromValue<void*>(formula));
    }
    // findText gives -1 if the remembered formula is gone or filtered out, and max turns that into
    // the empty entry.
    FComboBoxFormula->setCurrentIndex(std::max(FComboBoxFormula->findText(remembered), 0));
}

// The pointer refers to an entry of the dialog's list, so look it up again after a reload instead
// of keeping it.
TFQFormula* TFormAddData::SelectedFormula() const {
    int index = FComboBoxFormula->currentIndex();
    if (index <= 0) index = FComboBoxFormula->findText(FComboBoxFormula->currentText());
    if (index <= 0) return nullptr;
    return static_cast<TFQFormula*>(FComboBoxFormula->itemData(index).value<void*>());
}

// Null and an empty formula both select the empty entry. If the filter hides the formula, no entry
// matches and the selection restored by FillFormulaList remains.
void TFormAddData::SetSelectedFormula(const TFQFormula* Value) {
    if (!Value || Value->IsEmpty()) {
        FillFormulaList();
        FComboBoxFormula->setCurrentIndex(0);
        return;
    }
    bool added = false;
    TFQFormula* formula = FFQFormulaList->FindOrAdd(Value, added);
    if (added) {
        // The list saved the new private copy: read both files again.
        FFQFormulaList->Reload();
        // The pointer from before the reload is not used again; the formula is found anew by its
        // GUID, or added if the reloaded list lacks it.
        const int32_t index = FFQFormulaList->IndexOf(Value->GUID());
        formula = index >= 0 ? FFQFormulaList->Items(index) : FFQFormulaList->FindOrAdd(Value);
    }
    FillFormulaList();
    for (int i = 1; i < FComboBoxFormula->count(); ++i)
        if (FComboBoxFormula->itemData(i).value<void*>() == formula) {
            FComboBoxFormula->setCurrentIndex(i);
            return;
        }
}

// The window works on its own list, and the two lists meet through what is saved: SaveList writes,
// Reload reads. This also happens after a cancel, where merely the choice of formula and the
// filter setting are not taken over.
void TFormAddData::EditFormulas() {
    TFormFormulaList window(this);
    window.SetSCM(FSCM.data());
    window.SetWantFilter(FWantFilterFormulas);
    window.SetCalculationFileName(FCalculationFileName);
    if (const TFQFormula* selected = SelectedFormula()) window.Select(selected->GUID());
    const bool ok = window.exec() == QDialog::Accepted;
    const TFQFormula* current = window.CurrentFormula();
    // The GUID is copied because it is what still identifies the formula once the dialog's list
    // has been read again.
    const QUuid guid = current ? current->GUID() : QUuid();
    // The window can switch the filter off but not on: true with false gives false, and false
    // stays false.
    if (ok && current) FWantFilterFormulas = FWantFilterFormulas && window.WantFilter();
    window.SaveList();
    FFQFormulaList->Reload();
    FillFormulaList();
    if (ok && !guid.isNull()) {
        const int32_t index = FFQFormulaList->IndexOf(guid);
        TFQFormula* formula = index >= 0 ? FFQFormulaList->Items(index) : nullptr;
        for (int i = 1; i < FComboBoxFormula->count(); ++i)
            if (formula && FComboBoxFormula->itemData(i).value<void*>() == formula)
                FComboBoxFormula->setCurrentIndex(i);
    }
}

// An empty name shows the message, puts the focus into the name field and keeps the dialog open.
// Otherwise the dialog closes as accepted, and the values stay readable through the accessors.
void TFormAddData::ConfirmOK() {
    if (FEditName->text().isEmpty()) {
        YRKComCtrls::YRKMessageDlg(Tr(u"Die Daten sind nicht vollstaendig."), mtError,
                                   TMsgDlgButtons{mbOK}, 0);
        FEditName->setFocus();
        return;
    }
    accept();
}
