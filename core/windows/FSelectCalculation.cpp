/*
 * Lets the user pick the source of a value import and the mapping for it, through lists that
 * depend on one another. The selected module narrows the open calculations, the chosen source and
 * the destination kind determine the mappings, and RefreshControls finally decides what is
 * enabled. A change handler refills the lists after its own and ends in RefreshControls, whose
 * flag FControlRefreshing stops nested runs. The list entries carry their data as objects: a kind
 * for a module, a pointer for a calculation or a mapping. Callers set the allowed kinds, the
 * destination kind and the source before they select a mapping by GUID, because each of these can
 * refill the mapping list.
 */
#include "core/windows/FSelectCalculation.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKStdCtrlsComboBox.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "base/units/CalcTypes.h"
#include "core/document/FQDialogs.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/windows/CalculationList.h"
#include "core/windows/FFluvon.h"
#include "core/windows/UCalcMapping.h"
#include "core/windows/UModuleList.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

const TECalcKind cNoKind = CalcTypes::cNoCalcKind;

TCalcKinds AllCalcKinds() {
    TCalcKinds kinds;
    for (int k = 0; k < cCalcKindCount; ++k)
        kinds.Include(TECalcKind(k));
    return kinds;
}

// Kinds 0 to 31 give a set of one. Anything higher, such as the 255 for no kind, gives the empty
// set.
TCalcKinds SetOf(TECalcKind AKind) {
    return AKind <= 31 ? TCalcKinds{AKind} : TCalcKinds();
}

// The module list carries each line's kind in place of an object.
TObject* KindObject(TECalcKind AKind) {
    // The pointer is just a number and must not be dereferenced. Kind 0 becomes a null pointer, so
    // null does not mean "no entry" in the module list.
    return reinterpret_cast<TObject*>(static_cast<quintptr>(AKind));
}

TECalcKind KindOfObject(TObject* AObject) {
    return static_cast<TECalcKind>(reinterpret_cast<quintptr>(AObject));
}

TObject* SelectedObject(const TYRKcxComboBox* ACombo) {
    const int32_t i = ACombo->currentIndex();
    // Null means that nothing is selected, except in the module list, where it can also be kind 0.
    return i >= 0 ? ACombo->ListObject(i) : nullptr;
}

// Replaces the entries without firing the change handlers; nothing selected.
void Fill(TYRKcxComboBox* ACombo, const TStringList& AList) {
    // With signals on, clearing and resetting the index would run the change handlers on a
    // half-filled list. Callers choose an entry afterwards and decide themselves whether the
    // handlers hear of it.
    const QSignalBlocker blocker(ACombo);
    ACombo->Items().Clear();
    ACombo->Items().AddStrings(AList);
    ACombo->RefreshItemList();
    ACombo->setCurrentIndex(-1);
    ACombo->SetText(QString());
}

// The kind comes from the runtime class name of the window's calculation module; a null window or
// one without a module has no kind.
TECalcKind KindOfWindow(const TFormFluvonMain* AForm) {
    const TAncestorCalcModule* scm = AForm ? AForm->SuperCalcModule() : nullptr;
    return scm ? CalcTypes::CalcKindOfSCMName(QString::fromLatin1(scm->metaObject()->className()))
               : cNoKind;
}

} // namespace

TFormSelectCalculation::TFormSelectCalculation(QWidget* AOwner)
    : QDialog(AOwner), FAllowedCalcKinds(AllCalcKinds()) {
    setObjectName(QStringLiteral("FormSelectCalculation"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Berechnung auswaehlen")));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(470, 151);
    setFont(QFont(QStringLiteral("Segoe UI"), 9));

    auto label = [this](const char* Name, const char* Text, int Y) {
        auto* l = new QLabel(Rtl::Translate(QString::fromLatin1(Text)), this);
        l->setObjectName(QString::fromLatin1(Name));
        l->setGeometry(8, Y + 3, 170, 17);
        return l;
    };
    auto combo = [this](const char* Name, bool Editable, int Y) {
        auto* c = new TYRKcxComboBox(this);
        c->setObjectName(QString::fromLatin1(Name));
        c->setEditable(Editable);
        c->setGeometry(180, Y, 282, 23);
        return c;
    };
    Label2 = label("Label2", "Berechnungsmodul:", 8);
    ComboBoxModules = combo("ComboBoxModules", false, 8);
    RadiobuttonOpenCalc = new TYRKcxRadiobutton(this);
    RadiobuttonOpenCalc->setObjectName(QStringLiteral("RadiobuttonOpenCalc"));
    RadiobuttonOpenCalc->setText(Rtl::Translate(QStringLiteral("Geoeffnete Berechnung:")));
    RadiobuttonOpenCalc->setGeometry(8, 34, 172, 21);
    // The two radio buttons are siblings under the dialog, so checking one unchecks the other.
    RadiobuttonOpenCalc->setChecked(true);
    ComboBoxOpenCalc = combo("ComboBoxOpenCalc", true, 33);
    ComboBoxOpenCalc->SearchOptions()->SetWantFilter(true);
    RadiobuttonCalcFile = new TYRKcxRadiobutton(this);
    RadiobuttonCalcFile->setObjectName(QStringLiteral("RadiobuttonCalcFile"));
    RadiobuttonCalcFile->setText(Rtl::Translate(QStringLiteral("Berechnungsdatei:")));
    RadiobuttonCalcFile->setGeometry(8, 59, 172, 21);
    ComboBoxCalcFile = new QLineEdit(this);
    ComboBoxCalcFile->setObjectName(QStringLiteral("ComboBoxCalcFile"));
    ComboBoxCalcFile->setGeometry(180, 58, 258, 23);
    ButtonCalcFile = new QToolButton(this);
    ButtonCalcFile->setObjectName(QStringLiteral("ButtonCalcFile"));
    ButtonCalcFile->setText(QStringLiteral("..."));
    ButtonCalcFile->setGeometry(439, 58, 23, 23);
    Label1 = label("Label1", "Werteuebernahme:", 83);
    ComboBoxMappings = combo("ComboBoxMappings", false, 83);

    PanelModelDialog = new QWidget(this);
    PanelModelDialog->setObjectName(QStringLiteral("PanelModelDialog"));
    PanelModelDialog->setGeometry(0, 112, 470, 39);
    auto button = [this](const char* Name, const char* Text, int X) {
        auto* b = new QPushButton(Rtl::Translate(QString::fromLatin1(Text)), PanelModelDialog);
        b->setObjectName(QString::fromLatin1(Name));
        b->setGeometry(X, 7, 88, 25);
        return b;
    };
    ButtonHelp = button("ButtonHelp", "Hilfe", 8);
    ButtonHelp->setEnabled(false);
    ButtonOK = button("ButtonOK", "OK", 280);
    ButtonOK->setDefault(true);
    ButtonCancel = button("ButtonCancel", "Abbrechen", 374);
    OpenDialog = new TFQOpenDialog(this);

    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonCalcFile, &QToolButton::clicked, this,
            &TFormSelectCalculation::ButtonCalcFileClick);
    // textChanged also reports text set by code, so SetCalcFileName passes through CalcFileChange
    // as typing does.
    connect(ComboBoxCalcFile, &QLineEdit::textChanged, this,
            &TFormSelectCalculation::CalcFileChange);
    connect(ComboBoxOpenCalc, &QComboBox::currentIndexChanged, this,
            &TFormSelectCalculation::OpenCalcChange);
    connect(ComboBoxModules, &QComboBox::currentIndexChanged, this,
            &TFormSelectCalculation::ModulesChange);
    connect(ComboBoxMappings, &QComboBox::currentIndexChanged, this,
            &TFormSelectCalculation::RefreshControls);
    // clicked reports the user's clicks and not setChecked, so RefreshControls can switch the
    // buttons without calling itself.
    connect(RadiobuttonOpenCalc, &QRadioButton::clicked, this,
            &TFormSelectCalculation::RefreshControls);
    connect(RadiobuttonCalcFile, &QRadioButton::clicked, this,
            &TFormSelectCalculation::RefreshControls);

    // The handlers are already connected, so a stored file name updates the source choice and the
    // mappings on its way in.
    LoadFromReg();
    FControlRefreshing = false;
}

TFormSelectCalculation::~TFormSelectCalculation() {
    // Runs however the dialog ended, cancelled or not. It reads the combo boxes, so it has to run
    // while the child widgets still exist.
    SaveToReg();
    delete OpenDialog;
}

// ---- set-up and results -----------------------------------------------------------

void TFormSelectCalculation::SetAllowedCalcKinds(TCalcKinds Value) {
    if (Value == FAllowedCalcKinds) return;
    FAllowedCalcKinds = Value;
    RefreshCalculationList();
    RefreshModules();
}

void TFormSelectCalculation::SetDestCalcKind(TECalcKind Value) {
    FDestCalcKind = Value;
    // The destination kind is half of the mapping filter, so the list is rebuilt and its first
    // mapping selected; an earlier choice is lost.
    RefreshMappingList();
}

void TFormSelectCalculation::SetCalcFileName(const QString& Value) {
    FCalcFileName = Value;
    // A changed text runs CalcFileChange, which switches the source to the file and refills the
    // mappings.
    ComboBoxCalcFile->setText(Value);
    // An empty name has no extension to go by and leaves the module as it is.
    if (!Value.isEmpty())
        SetSelectedModule(CalcTypes::CalcKindOfFileExt(QFileInfo(Value).suffix()));
}

// Searches just the mappings now listed, so the source and the destination kind must be set first.
void TFormSelectCalculation::SetCalcMappingGUID(const QString& Value) {
    for (int32_t i = 0; i < ComboBoxMappings->count(); ++i)
        if (auto* map = static_cast<TCalcMap*>(ComboBoxMappings->ListObject(i));
            map && map->GUID() == Value) {
            ComboBoxMappings->setCurrentIndex(i);
            return;
        }
}

QString TFormSelectCalculation::GetCalcMappingGUID() const {
    TCalcMap* map = GetCalcMapping();
    return map ? map->GUID() : QString();
}

TCalcMap* TFormSelectCalculation::GetCalcMapping() const {
    return static_cast<TCalcMap*>(SelectedObject(ComboBoxMappings));
}

// The pointer is the one RefreshCalculationList took from the window's own calculation list; this
// dialog makes no copy of it.
tCalculationDescription* TFormSelectCalculation::GetOpenCalc() const {
    return static_cast<tCalculationDescription*>(SelectedObject(ComboBoxOpenCalc));
}

bool TFormSelectCalculation::GetWantOpenCalculations() const {
    return RadiobuttonOpenCalc->isChecked();
}

// False checks the other button, since an exclusive radio button cannot be unchecked directly.
void TFormSelectCalculation::SetWantOpenCalculations(bool Value) {
    (Value ? RadiobuttonOpenCalc : RadiobuttonCalcFile)->setChecked(true);
}

bool TFormSelectCalculation::GetWantSavedCalculations() const {
    return RadiobuttonCalcFile->isChecked();
}

void TFormSelectCalculation::SetWantSavedCalculations(bool Value) {
    (Value ? RadiobuttonCalcFile : RadiobuttonOpenCalc)->setChecked(true);
}

TECalcKind TFormSelectCalculation::GetSelectedModule() const {
    // The index has to be tested here, because the object alone cannot tell kind 0 from no
    // selection.
    return ComboBoxModules->currentIndex() >= 0 ? KindOfObject(SelectedObject(ComboBoxModules))
                                                : cNoKind;
}

// A kind that is not listed gives index -1. If that changes the selection, the refresh that
// follows falls back to the first module.
void TFormSelectCalculation::SetSelectedModule(TECalcKind Value) {
    int32_t index = -1;
    for (int32_t i = 0; i < ComboBoxModules->count() && index < 0; ++i)
        if (KindOfObject(ComboBoxModules->ListObject(i)) == Value) index = i;
    ComboBoxModules->setCurrentIndex(index);
}

// Tests the text in the field; an empty name and a folder both count as no file.
bool TFormSelectCalculation::CalcFileExists() const {
    const QString name = ComboBoxCalcFile->text();
    return !name.isEmpty() && QFileInfo(name).isFile();
}

// An open calculation has the kind of its window, a file that of its extension. A file must exist
// to have a kind, so a half-typed path gives none and the mappings are then looked up with an
// empty source set.
TECalcKind TFormSelectCalculation::GetSourceCalcKind() const {
    if (RadiobuttonOpenCalc->isChecked()) {
        tCalculationDescription* desc = GetOpenCalc();
        return desc ? KindOfWindow(desc->fForm) : cNoKind;
    }
    if (!CalcFileExists()) return cNoKind;
    return CalcTypes::CalcKindOfFileExt(QFileInfo(ComboBoxCalcFile->text()).suffix());
}

// ---- settings ---------------------------------------------------------------------

QString TFormSelectCalculation::RegSection() const {
    // The path ends in the name of the module selected at the time of the call, so another
    // selection leads to another section.
    return QStringLiteral("Windows\\TFormSelectCalculation\\") +
           CalcTypes::CalcName(GetSelectedModule());
}

void TFormSelectCalculation::LoadFromReg() {
    SetCalcFileName(
        uRegisterOptions::RegReadStr(RegSection(), QStringLiteral("CalcFileName"), QString()));
    // Setting the file name can already have led to a selected open calculation; that one is kept.
    if (GetOpenCalc()) return;
    const QString name = uRegisterOptions::RegReadStr(
        RegSection(), QStringLiteral("OpenCalculationName"), QString());
    // MatchFixedString ignores case and compares the whole entry, that is "identifier [module
    // name]", the form in which SaveToReg stores it.
    const int32_t index =
        name.isEmpty() ? -1 : ComboBoxOpenCalc->findText(name, Qt::MatchFixedString);
    if (index >= 0)
        ComboBoxOpenCalc->setCurrentIndex(index);
    else
        ComboBoxOpenCalc->SetText(name);
}

void TFormSelectCalculation::SaveToReg() {
    uRegisterOptions::RegWriteStr(RegSection(), QStringLiteral("CalcFileName"), FCalcFileName);
    // Without a selected calculation the stored name stays as it was. The entry's text is written
    // and not the edit text, which the user may have changed while filtering.
    if (GetOpenCalc())
        uRegisterOptions::RegWriteStr(RegSection(), QStringLiteral("OpenCalculationName"),
                                      ComboBoxOpenCalc->itemText(ComboBoxOpenCalc->currentIndex()));
}

// ---- lists ------------------------------------------------------------------------

void TFormSelectCalculation::RefreshModules() {
    TStringList list;
    for (int k = 0; k < cCalcKindCount; ++k) {
        const auto kind = TECalcKind(k);
        const TClassInfo* scm =
            FAllowedCalcKinds.Contains(kind) ? CalcTypes::CalcSCM(kind) : nullptr;
        if (scm) list.AddObject(UModuleList::ModuleNameOfClass(scm), KindObject(kind));
    }
    Fill(ComboBoxModules, list);
    // Fill leaves nothing selected, so this is a change: ModulesChange runs and refills the open
    // calculations and the mappings for the first module.
    if (ComboBoxModules->count() > 0) ComboBoxModules->setCurrentIndex(0);
    RefreshControls();
}

void TFormSelectCalculation::RefreshCalculationList() {
    const TECalcKind module = GetSelectedModule();
    // Without a selected module, the windows of all allowed kinds are listed.
    const TCalcKinds filter = module != cNoKind ? SetOf(module) : FAllowedCalcKinds;
    TStringList list;
    int32_t selected = -1;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<TFormFluvonMain*>(w);
        tCalculationList* calculations = form ? form->CalculationList() : nullptr;
        // Skips widgets that are no module windows, windows without a calculation list and windows
        // of a kind outside the filter.
        if (!calculations || !UCalcMapping::KindInSet(filter, KindOfWindow(form))) continue;
        for (int32_t i = 0; i < calculations->Count(); ++i) {
            tCalculationDescription* desc = calculations->Desc(i);
            const int32_t line = list.AddObject(
                desc->Identifier() + QStringLiteral(" [") + form->GetModuleName() + u']', desc);
            // Preselects the calculation that is current in its window. With several windows the
            // last match wins.
            if (desc->GUID() == form->GetCurrentGUID()) selected = line;
        }
    }
    Fill(ComboBoxOpenCalc, list);
    {
        // With signals on, this would run OpenCalcChange, which switches the source to the open
        // calculations although the user chose nothing.
        const QSignalBlocker blocker(ComboBoxOpenCalc);
        ComboBoxOpenCalc->setCurrentIndex(selected);
    }
    RefreshControls();
}

void TFormSelectCalculation::RefreshMappingList() {
    TStringList list;
    // Both filters are sets of at most one kind; an unset destination or source gives an empty
    // one.
    UCalcMapping::MainCalcMapFile()->GetMapOfCalcKind(list, SetOf(GetSourceCalcKind()),
                                                      SetOf(FDestCalcKind));
    Fill(ComboBoxMappings, list);
    if (ComboBoxMappings->count() > 0) {
        // The handler of this list is RefreshControls, which is called below anyway.
        const QSignalBlocker blocker(ComboBoxMappings);
        ComboBoxMappings->setCurrentIndex(0);
    }
    RefreshControls();
}

void TFormSelectCalculation::RefreshControls() {
    // Selecting an entry below runs handlers that end here again. They return at once, and the
    // loop picks up what they changed.
    if (FControlRefreshing) return;
    FControlRefreshing = true;
    // Selecting an only entry runs its change handler, which may refill
    // another list: go round until nothing changes any more.
    for (int pass = 0; pass < 4; ++pass) {
        bool changed = false;
        for (TYRKcxComboBox* combo : {ComboBoxModules, ComboBoxMappings, ComboBoxOpenCalc}) {
            // A list with one entry or none leaves nothing to choose.
            combo->setEnabled(combo->count() > 1);
            if (combo->count() == 1 && combo->currentIndex() != 0) {
                combo->setCurrentIndex(0);
                changed = true;
            }
        }
        RadiobuttonOpenCalc->setEnabled(ComboBoxOpenCalc->count() > 0);
        // With no open calculation the file is the one source left.
        if (!RadiobuttonOpenCalc->isEnabled()) RadiobuttonCalcFile->setChecked(true);
        // A module chosen by the user stays chosen; only a list without
        // selection falls back to its first entry.
        if (ComboBoxModules->count() > 0 && ComboBoxModules->currentIndex() < 0) {
            ComboBoxModules->setCurrentIndex(0);
            changed = true;
        }
        if (!changed) break;
    }

    QPalette palette = ComboBoxCalcFile->palette();
    const bool exists = CalcFileExists();
    // The normal colours come from the application, because the field's own palette may still be
    // the red one of an earlier run. An empty field is shown red too.
    const QPalette normal = QApplication::palette(ComboBoxCalcFile);
    palette.setColor(QPalette::Base, exists ? normal.color(QPalette::Base) : QColor(Qt::red));
    palette.setColor(QPalette::Text, exists ? normal.color(QPalette::Text) : QColor(Qt::white));
    ComboBoxCalcFile->setPalette(palette);

    const bool mapping = GetCalcMapping() != nullptr;
    // Either source needs a mapping as well: an existing file without a mapping leaves OK
    // disabled.
    ButtonOK->setEnabled((RadiobuttonOpenCalc->isChecked() && GetOpenCalc() && mapping) ||
                         (RadiobuttonCalcFile->isChecked() && exists && mapping));
    // The sole exit after the flag was set. A return added further up would have to reset it too,
    // or every later refresh would do nothing.
    FControlRefreshing = false;
}

// ---- handlers ---------------------------------------------------------------------

void TFormSelectCalculation::ButtonCalcFileClick() {
    // The source switches to the file before the file dialog opens and stays so when that is
    // cancelled.
    RadiobuttonCalcFile->setChecked(true);
    OpenDialog->ClearFilters();
    OpenDialog->AddFilter(FAllowedCalcKinds);
    OpenDialog->SetFileName(FCalcFileName);
    if (OpenDialog->Execute()) {
        SetCalcFileName(OpenDialog->FileName());
        // Choosing the same name again changes no text and may run no handler, yet the file may
        // have appeared or gone in the meantime.
        RefreshControls();
    }
}

void TFormSelectCalculation::CalcFileChange() {
    FCalcFileName = ComboBoxCalcFile->text();
    RadiobuttonCalcFile->setChecked(true);
    // Runs at each change of the text, since the extension and the file's existence decide the
    // source kind and with it the mappings.
    RefreshMappingList();
}

void TFormSelectCalculation::OpenCalcChange() {
    // Selecting an open calculation also makes it the source, so the kind read by
    // RefreshMappingList is that of its window.
    RadiobuttonOpenCalc->setChecked(true);
    RefreshMappingList();
}

void TFormSelectCalculation::ModulesChange() {
    // The open calculations come first: the mappings depend on the kind of the calculation
    // selected there.
    RefreshCalculationList();
    RefreshMappingList();
}
