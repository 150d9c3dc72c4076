/*
 * Lets the user edit axes, counts, limits and texts of a graph window through controls bound to
 * that window. The constructor builds and wires the widgets; InitCalcSources then attaches a
 * window with its calculation sources and fills the fields. The exit handlers write a changed
 * value back to the window at once, so OK collects what is still pending and closes. While
 * fFilling is set these handlers return without effect, which keeps the dialog's own filling from
 * reaching the window. A new x or z entry changes the window's parameters, so its handler runs
 * InitCalcSources again. Title and note stay in the dialog's own fields.
 */
#include "core/graphs/fAxisOptions.h"

#include "base/controls/YRKStdCtrlsComboBox.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcUnit.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/graphs/FShowGraphics.h"
#include "core/graphs/UStdGraphSettings.h"
#include "core/graphs/fIsoLines2.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The German literal itself goes to the translator, so rewording a caption also changes the text
// that is looked up.
QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// A number field with up-down arrows that lets any whole number be typed
// and pulls it to the nearest limit when it is left.
class TCountEdit : public QSpinBox {
public:
    explicit TCountEdit(QWidget* Parent) : QSpinBox(Parent) {
        setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        // The value counts once the field is left or stepped.
        setKeyboardTracking(false);
        setAccelerated(true);
    }

    // A whole number outside the limits is Intermediate rather than Invalid, otherwise it could
    // not be typed digit by digit. With limits 11 to 1000, "5" is Intermediate on the way to "51",
    // which is Acceptable; "5000" stays Intermediate until fixup pulls it back. Letters, or a
    // number too large for int, are refused at once.
    QValidator::State validate(QString& Input, int& /*Pos*/) const override {
        const QString text = Input.trimmed();
        if (text.isEmpty() || text == QStringLiteral("-") || text == QStringLiteral("+"))
            return QValidator::Intermediate;
        bool ok = false;
        const int value = text.toInt(&ok);
        if (!ok) return QValidator::Invalid;
        return value >= minimum() && value <= maximum() ? QValidator::Acceptable
                                                        : QValidator::Intermediate;
    }
    // Called for text that validate left Intermediate. With limits 11 to 1000, "5" becomes 11 and
    // "5000" becomes 1000; an empty text or a lone sign brings back the value held before.
    void fixup(QString& Input) const override {
        bool ok = false;
        const int value = Input.trimmed().toInt(&ok);
        Input = QString::number(ok ? std::clamp(value, minimum(), maximum()) : this->value());
    }
};

// Null for a null item as well as for an item of another kind, so callers can test both cases in
// one step.
TCalcParameter* AsParameter(TCalcItem* Item) {
    return qobject_cast<TCalcParameter*>(Item);
}

// Reads the chosen list entry and not the edit line: text that was typed without selecting an
// entry counts as no choice and gives an empty string.
QString CurrentText(const QComboBox* Combo) {
    return Combo->currentIndex() >= 0 ? Combo->itemText(Combo->currentIndex()) : QString();
}

} // namespace

namespace fAxisOptions {

void ComboBoxMouseDown(TYRKcxComboBox& Combo, int X) {
    const QString text = Combo.Text();
    // The prompt for an empty box is also delivered as text, so it has to be compared with the
    // null string before the box counts as filled.
    const bool showsValue = !text.isEmpty() && text != Combo.Properties()->Nullstring();
    // The strip at the right, one scroll bar wide, belongs to the drop-down button, which opens
    // the list by itself. In a box 300 wide with a strip of 17, a press at 100 opens the list here
    // and one at 290 does not.
    if (!showsValue && X < Combo.width() - GraphicProc::ScrollBarWidth()) Combo.showPopup();
    if (QLineEdit* edit = Combo.lineEdit()) edit->selectAll();
}

bool ComboBoxPress(TYRKcxComboBox& Combo, QObject* Watched, const QMouseEvent& Press) {
    if (!Combo.isEnabled() || (Watched != &Combo && Watched != Combo.lineEdit())) return false;
    // A press on the edit comes in the edit's coordinates; ComboBoxMouseDown compares with the
    // box's width, so the point is mapped first.
    const QPoint at = static_cast<QWidget*>(Watched)->mapTo(&Combo, Press.position().toPoint());
    if (Watched == &Combo) {
        ComboBoxMouseDown(Combo, at.x());
        // A press on the box itself is consumed only if the list is now open; otherwise the box
        // goes on with its normal handling.
        return Combo.view()->isVisible();
    }
    // The caller swallows the press, so the edit would not get the focus by itself. It comes
    // before the selection is made.
    Combo.lineEdit()->setFocus(Qt::MouseFocusReason);
    ComboBoxMouseDown(Combo, at.x());
    return true;
}

} // namespace fAxisOptions

TFormAxisOptions::TFormAxisOptions(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("FormAxisOptions"));
    setWindowTitle(Tr("Grafik Einstellungen"));
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    CreateControls();
}

TFormAxisOptions::~TFormAxisOptions() {
    // A box losing the focus while the dialog goes takes nothing over.
    for (TYRKcxComboBox* box : {fComboBoxX, fComboBoxZ}) {
        box->removeEventFilter(this);
        if (box->lineEdit()) box->lineEdit()->removeEventFilter(this);
    }
    // The child widgets are destroyed after this body. Without a window the exit handlers return
    // at their first test, so a late signal changes nothing.
    fSenderForm = nullptr;
}

// Creates all widgets before the connections are made, since the final ChainTabOrder and
// SetAutomatic calls use nearly every one of them. The widgets belong to the dialog through their
// parents.
void TFormAxisOptions::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    // A dialog frame: the dialog keeps the size its fields need.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    const auto combo = [this](const char* Name, const char* Hint) {
        auto* box = new TYRKcxComboBox(this);
        box->setObjectName(QLatin1String(Name));
        if (Hint) box->setToolTip(Tr(Hint));
        box->SetSorted(true);
        box->SearchOptions()->SetWantFilter(true);
        box->HotListOptions()->SetWantHotList(true);
        box->HotListOptions()->SetWantListItemsOnly(true);
        box->setMinimumWidth(YRKProcs::Scale(300));
        // Box and edit are separate widgets with separate events, so both need the filter for a
        // press anywhere in the box to be noticed.
        box->installEventFilter(this);
        if (box->lineEdit()) box->lineEdit()->installEventFilter(this);
        return box;
    };
    const auto field = [this](const char* Name, bool UnitOnly) {
        auto* f = new TCalcNumContainer(this);
        f->setObjectName(QLatin1String(Name));
        f->SetLabelStyle(ExtCalcControls::lsNone);
        if (UnitOnly) {
            // The unit button alone, at the field's right edge.
            f->SetUnitButtonStyle(ExtCalcControls::ubsSingle);
            f->SetCalcEditVisible(false);
            f->SetWidth(YRKProcs::Scale(110));
            f->setMinimumSize(YRKProcs::Scale(110), f->height());
        } else {
            f->SetWidth(YRKProcs::Scale(190));
            f->setMinimumSize(YRKProcs::Scale(190), f->height());
        }
        return f;
    };
    const auto count = [this](const char* Name) {
        auto* edit = new TCountEdit(this);
        edit->setObjectName(QLatin1String(Name));
        edit->setMinimumWidth(YRKProcs::Scale(80));
        return static_cast<QSpinBox*>(edit);
    };
    const auto label = [this](const char* Caption, QWidget* Buddy) {
        auto* l = new QLabel(Tr(Caption), this);
        l->setBuddy(Buddy);
        return l;
    };

    // X
    auto* groupX = new QGroupBox(Tr("X-Achse"), this);
    auto* gridX = new QGridLayout(groupX);
    fComboBoxX = combo("ComboBoxX", "Parameter fuer die X-Achse");
    fCalcNumContainerX = field("CalcNumContainerX", true);
    fNumEditPoints = count("NumEditPoints");
    fNumEditPoints->setRange(cMinPoints, cMaxPoints);
    fNumEditPoints->setSingleStep(10);
    // Set after the range, because a spin box clamps a value to the limits in force at that
    // moment.
    fNumEditPoints->setValue(51);
    gridX->addWidget(fComboBoxX, 0, 0, 1, 2);
    gridX->addWidget(fCalcNumContainerX, 0, 2);
    gridX->addWidget(label("Punkte pro Kurve:", fNumEditPoints), 1, 0);
    gridX->addWidget(fNumEditPoints, 1, 1, Qt::AlignLeft);
    gridX->setColumnStretch(1, 1);
    layout->addWidget(groupX);

    // Y
    auto* groupY = new QGroupBox(Tr("Y-Achse"), this);
    auto* gridY = new QGridLayout(groupY);
    fComboBoxY = combo("ComboBoxY", nullptr);
    fComboBoxY->setEnabled(false);
    fCalcNumContainerY = field("CalcNumContainerY", true);
    fCheckBoxRange = new QCheckBox(Tr("Bereich einschraenken"), this);
    fCheckBoxRange->setObjectName(QStringLiteral("CheckBoxRange"));
    fCalcNumContainerLower = field("CalcNumContainerLower", false);
    fCalcNumContainerUpper = field("CalcNumContainerUpper", false);
    auto* limits = new QHBoxLayout;
    limits->addWidget(label("von:", fCalcNumContainerLower));
    limits->addWidget(fCalcNumContainerLower);
    limits->addSpacing(YRKProcs::Scale(8));
    limits->addWidget(label("bis:", fCalcNumContainerUpper));
    limits->addWidget(fCalcNumContainerUpper);
    limits->addStretch(1);
    gridY->addWidget(fComboBoxY, 0, 0, 1, 2);
    gridY->addWidget(fCalcNumContainerY, 0, 2);
    gridY->addWidget(fCheckBoxRange, 1, 0, 1, 3);
    gridY->addLayout(limits, 2, 0, 1, 3);
    gridY->setColumnStretch(1, 1);
    layout->addWidget(groupY);

    // Z
    auto* groupZ = new QGroupBox(Tr("Z-Achse"), this);
    auto* gridZ = new QGridLayout(groupZ);
    fCheckBoxUseZ = new QCheckBox(Tr("Z-Parameter verwenden"), this);
    fCheckBoxUseZ->setObjectName(QStringLiteral("CheckBoxUseZ"));
    fCheckBoxUseZ->setChecked(fUseZAxis);
    fComboBoxZ = combo("ComboBoxZ", "Parameter fuer die Z-Achse");
    fCalcNumContainerZ = field("CalcNumContainerZ", true);
    fNumEditCurves = count("NumEditCurves");
    fNumEditCurves->setRange(cMinCurves, cMaxCurves);
    fButtonIsoLines = new QPushButton(Tr("Iso-Linien..."), this);
    fButtonIsoLines->setObjectName(QStringLiteral("ButtonIsoLines"));
    fButtonIsoLines->setToolTip(Tr("Iso-Linien bearbeiten"));
    // In a dialog a push button can become the default button on getting the focus; this one must
    // not take Enter away from OK.
    fButtonIsoLines->setAutoDefault(false);
    auto* curves = new QHBoxLayout;
    curves->addWidget(fNumEditCurves);
    curves->addSpacing(YRKProcs::Scale(8));
    curves->addWidget(fButtonIsoLines);
    curves->addStretch(1);
    gridZ->addWidget(fCheckBoxUseZ, 0, 0, 1, 3);
    gridZ->addWidget(fComboBoxZ, 1, 0, 1, 2);
    gridZ->addWidget(fCalcNumContainerZ, 1, 2);
    gridZ->addWidget(label("Anzahl der Kurven:", fNumEditCurves), 2, 0);
    gridZ->addLayout(curves, 2, 1, 1, 2);
    gridZ->setColumnStretch(1, 1);
    layout->addWidget(groupZ);

    // Description
    auto* groupNote = new QGroupBox(Tr("Beschreibung"), this);
    auto* gridNote = new QGridLayout(groupNote);
    fEditTitle = new QLineEdit(this);
    fEditTitle->setObjectName(QStringLiteral("EditTitle"));
    fMemoNote = new QPlainTextEdit(this);
    fMemoNote->setObjectName(QStringLiteral("MemoNote"));
    fMemoNote->setTabChangesFocus(true);
    fMemoNote->setFixedHeight(fMemoNote->fontMetrics().lineSpacing() * 4 + 12);
    gridNote->addWidget(label("Titel:", fEditTitle), 0, 0);
    gridNote->addWidget(fEditTitle, 0, 1);
    gridNote->addWidget(label("Notiz:", fMemoNote), 1, 0, Qt::AlignTop);
    gridNote->addWidget(fMemoNote, 1, 1);
    layout->addWidget(groupNote);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    fButtonOk = new QPushButton(Tr("OK"), this);
    fButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    fButtonOk->setDefault(true);
    buttons->addWidget(fButtonOk);
    layout->addLayout(buttons);

    connect(fButtonOk, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(fButtonIsoLines, &QPushButton::clicked, this, [this] { ActionEditIsoLinesExecute(); });
    // The clicked signal comes from the user and not from setChecked, so SetAutomatic can set the
    // mark again without a loop. The new state is taken from fAutomatic, not from the mark.
    connect(fCheckBoxRange, &QCheckBox::clicked, this, [this] { SetAutomatic(!fAutomatic); });
    connect(fCheckBoxUseZ, &QCheckBox::clicked, this,
            [this](bool Checked) { SetUseZAxis(Checked); });
    // The activated signal is sent for a user's choice only; index changes made by the code do not
    // get here.
    connect(fComboBoxX, &QComboBox::activated, this, [this] { ComboBoxXExit(); });
    connect(fComboBoxZ, &QComboBox::activated, this, [this] { ComboBoxZExit(); });
    connect(fNumEditPoints, &QSpinBox::editingFinished, this, [this] { PointsExit(); });
    // Unlike activated, valueChanged is also sent when the code sets a number. Code that fills
    // this field therefore blocks its signals or sets fFilling.
    connect(fNumEditCurves, &QSpinBox::valueChanged, this,
            [this](int Value) { CurvesChanged(Value); });
    connect(fNumEditCurves, &QSpinBox::editingFinished, this, [this] { CurvesExit(); });

    ChainTabOrder();
    SetAutomatic(true);
}

void TFormAxisOptions::ChainTabOrder() {
    // The limits are typed into the number edits inside their fields; the
    // unit buttons are reached by the mouse.
    const auto edit = [](TCalcNumContainer* Field) -> QWidget* {
        // Before a limit field is bound it may have no inner edit; the field itself then stands in
        // the chain, and a later call replaces it.
        return Field->CalcNumEdit() ? static_cast<QWidget*>(Field->CalcNumEdit()) : Field;
    };
    QWidget* const chain[] = {fComboBoxX,
                              fNumEditPoints,
                              fCheckBoxRange,
                              edit(fCalcNumContainerLower),
                              edit(fCalcNumContainerUpper),
                              fCheckBoxUseZ,
                              fComboBoxZ,
                              fNumEditCurves,
                              fButtonIsoLines,
                              fEditTitle,
                              fMemoNote,
                              fButtonOk};
    for (size_t i = 0; i + 1 < std::size(chain); ++i)
        setTabOrder(chain[i], chain[i + 1]);
}

// ---- binding --------------------------------------------------------------------------

void TFormAxisOptions::TakeOverList(TYRKcxComboBox* Own, TYRKcxComboBox* Window) {
    // Refilling the list moves the current index, and nothing listening to the box may take that
    // for a choice.
    const QSignalBlocker blocker(Own);
    Own->Properties()->SetNullstring(Window->Properties()->Nullstring());
    // The first binding takes the window's recent entries and their storage.
    if (Own->HotListOptions()->RegIdent().isEmpty())
        Own->SetHotListOptions(*Window->HotListOptions());
    Own->SetItems(Window->Items());
    const QString text = CurrentText(Window);
    // Index -1 leaves the box without a choice when the window has none; findText also gives -1 if
    // the entry is not in the list.
    Own->setCurrentIndex(text.isEmpty() ? -1 : Own->findText(text));
    Own->SetText(text);
}

// An item that cannot be bound disables its own field and leaves the rest of the dialog usable.
// The field is enabled first, so a failure in an earlier binding does not outlast a later good
// one. When it is to be hidden it is bound to an empty name.
void TFormAxisOptions::BindUnitField(TCalcNumContainer* Field, TCalcSource* Source,
                                     const QString& ItemName, bool Visible) {
    try {
        Field->setEnabled(true);
        Field->SetCalcSource(Source);
        Field->SetCalcItemName(Visible ? ItemName : QString());
        Field->setVisible(Visible);
    } catch (const std::exception&) {
        Field->setEnabled(false);
    }
}

bool TFormAxisOptions::XIsParameter() const {
    return fSenderForm && AsParameter(fSenderForm->XCalcParameter());
}

bool TFormAxisOptions::ZIsParameter() const {
    return fSenderForm && AsParameter(fSenderForm->ZCalcParameter());
}

// Runs on the first binding and again after each new x or z choice. A null window drops the
// binding and leaves the controls as they are. CheckZOptions can choose the only z entry and so
// enter this method a second time from inside; fChoosingZ ends that nesting after one level.
void TFormAxisOptions::InitCalcSources(TFormShowGraphics* Sender, TCalcSource* CalcSource,
                                       TCalcSource* CalcSourceY) {
    fSenderForm = Sender;
    fCalcSource = CalcSource;
    fCalcSourceY = CalcSourceY;
    if (!Sender) return;
    QScopedValueRollback<bool> filling(fFilling, true);

    // x
    TakeOverList(fComboBoxX, Sender->ComboBoxX());
    TCalcItem* x = Sender->XCalcParameter();
    BindUnitField(fCalcNumContainerX, CalcSource, x ? x->Name() : QString(), AsParameter(x));
    // One entry is no choice: the box is usable from two entries on, and not at all for a diagram
    // of fixed points.
    fComboBoxX->setEnabled(!fGERGGraph && Sender->XEntries().size() > 1);

    // z
    TakeOverList(fComboBoxZ, Sender->ComboBoxZ());
    TCalcItem* z = Sender->ZCalcParameter();
    BindUnitField(fCalcNumContainerZ, CalcSource, z ? z->Name() : QString(), AsParameter(z));
    fButtonIsoLines->setEnabled(fUseZAxis && ZIsParameter());

    // y: shown, not chosen here
    TCalcParameter* y = Sender->YCalcParameter();
    {
        const QSignalBlocker blocker(fComboBoxY);
        // The y box has no entries, so the parameter's hint is shown as its prompt.
        fComboBoxY->Properties()->SetNullstring(y ? y->GetHint(ahAuto) : QString());
        fComboBoxY->SetItems(QStringList());
        fComboBoxY->SetText(QString());
        fComboBoxY->setEnabled(fComboBoxY->Items().Count() > 1);
    }
    BindUnitField(fCalcNumContainerY, CalcSource, y ? y->Name() : QString(), y != nullptr);
    for (auto [limit, name] : {std::pair{fCalcNumContainerLower, "LowerBound"},
                               {fCalcNumContainerUpper, "UpperBound"}}) {
        try {
            limit->setEnabled(true);
            limit->SetCalcSource(CalcSourceY);
            limit->SetCalcItemName(CalcSourceY ? QString::fromLatin1(name) : QString());
            limit->SetReadOnly(fAutomatic);
        } catch (const std::exception&) {
            limit->setEnabled(false);
        }
    }

    // The limit fields create their edits when bound.
    ChainTabOrder();
    CheckZOptions();
    UpdatePointsEnabled();

    // Filling the counts is no change of the user's: the window keeps its
    // iso lines whatever happens.
    const bool isoLines = Sender->UseIsoLines();
    const auto restore = qScopeGuard([&] {
        if (fSenderForm && fSenderForm->UseIsoLines() != isoLines)
            fSenderForm->SetUseIsoLines(isoLines);
    });
    const QSignalBlocker points(fNumEditPoints);
    const QSignalBlocker curves(fNumEditCurves);
    fNumEditPoints->setRange(cMinPoints, cMaxPoints);
    fNumEditCurves->setRange(cMinCurves, cMaxCurves);
    // A count outside 2 to 100 is clamped by the field; the window's own count is not changed by
    // this.
    fNumEditCurves->setValue(Sender->MaxNoOfCurves());
    fNumEditPoints->setValue(Sender->MaxNoOfPoints());
}

// ---- states ---------------------------------------------------------------------------

void TFormAxisOptions::SetAutomatic(bool Value) {
    // The check box says "restrict the range", the opposite of automatic: with Value true the mark
    // is off and both limits are read-only.
    fAutomatic = Value;
    {
        const QSignalBlocker blocker(fCheckBoxRange);
        fCheckBoxRange->setChecked(!Value);
    }
    for (TCalcNumContainer* limit : {fCalcNumContainerLower, fCalcNumContainerUpper})
        limit->SetReadOnly(Value);
}

void TFormAxisOptions::SetUseZAxis(bool Value) {
    fUseZAxis = Value;
    {
        const QSignalBlocker blocker(fCheckBoxUseZ);
        fCheckBoxUseZ->setChecked(Value);
    }
    CheckZOptions();
}

void TFormAxisOptions::SetGERGGraph(bool Value) {
    fGERGGraph = Value;
    UpdatePointsEnabled();
    fComboBoxX->setEnabled(!Value && fSenderForm && fSenderForm->XEntries().size() > 1);
}

void TFormAxisOptions::UpdatePointsEnabled() {
    fNumEditPoints->setEnabled(!fGERGGraph && XIsParameter());
}

// Brings the z controls, the x box and the iso-line controls in line with the use of z, the entry
// lists and the kind of z item. It works without a window too: the entry count is then 0 and
// boxes, curve count and iso-line button are disabled.
void TFormAxisOptions::CheckZOptions() {
    const qsizetype zEntries = fSenderForm ? fSenderForm->ZEntries().size() : 0;
    if (fUseZAxis && zEntries == 1 && CurrentText(fComboBoxZ).isEmpty()) {
        // The only choice is made at once; the guard keeps a window that
        // refuses it from being asked again and again.
        if (!fChoosingZ) {
            QScopedValueRollback<bool> guard(fChoosingZ, true);
            // Taken over as on leaving the box, also while the dialog is filled.
            QScopedValueRollback<bool> taken(fFilling, false);
            {
                const QSignalBlocker blocker(fComboBoxZ);
                fComboBoxZ->setCurrentIndex(fComboBoxZ->findText(fSenderForm->ZEntries().front()));
            }
            ComboBoxZExit();
        }
    }
    fComboBoxZ->setEnabled(fUseZAxis && zEntries > 1);
    fCalcNumContainerZ->setEnabled(fUseZAxis);
    fComboBoxX->setEnabled(!fGERGGraph && fSenderForm && fSenderForm->XEntries().size() > 1);
    // Iso lines and the curve count need a z parameter; a z item of another kind leaves both
    // disabled even when z is used.
    const bool iso = fUseZAxis && ZIsParameter();
    fButtonIsoLines->setEnabled(iso);
    fNumEditCurves->setEnabled(iso);
}

QString TFormAxisOptions::GetPrintTitle() const {
    return fEditTitle->text();
}

void TFormAxisOptions::SetPrintTitle(const QString& Value) {
    fEditTitle->setText(Value);
}

QString TFormAxisOptions::GetNote() const {
    return fMemoNote->toPlainText();
}

void TFormAxisOptions::SetNote(const QString& Value) {
    fMemoNote->setPlainText(Value);
}

void TFormAxisOptions::RefreshPrintTitle() {
    if (!fSenderForm) return;
    const TStdGraphSettings* settings = fSenderForm->Settings();
    SetPrintTitle(settings ? settings->Title : fSenderForm->windowTitle());
}

// ---- leaving the fields ---------------------------------------------------------------

void TFormAxisOptions::PointsExit() {
    // Turns typed but uncommitted text into a value first, so that a 5 still in the field is
    // handed over as 11.
    fNumEditPoints->interpretText();
    if (fFilling || !fSenderForm) return;
    if (fNumEditPoints->value() != fSenderForm->MaxNoOfPoints())
        fSenderForm->SetMaxNoOfPoints(fNumEditPoints->value());
}

void TFormAxisOptions::CurvesChanged(int32_t Value) {
    if (fFilling || !fSenderForm) return;
    // One edit can arrive twice, through valueChanged and through editingFinished. The second time
    // the window already has the value, and its iso lines are left alone.
    if (Value == fSenderForm->MaxNoOfCurves()) return;
    fSenderForm->SetUseIsoLines(false);
    fSenderForm->SetMaxNoOfCurves(Value);
}

void TFormAxisOptions::CurvesExit() {
    fNumEditCurves->interpretText();
    CurvesChanged(fNumEditCurves->value());
}

void TFormAxisOptions::ComboBoxXExit() {
    if (fFilling || !fSenderForm) return;
    const QString text = CurrentText(fComboBoxX);
    // An empty box or the entry the window already shows changes nothing, so just leaving the
    // field does not make the window choose again.
    if (!text.isEmpty() && text != CurrentText(fSenderForm->ComboBoxX())) {
        fSenderForm->ChooseXEntry(text);
        // The window may now offer other entries, units and counts, so the whole dialog is filled
        // again from it with the same sources.
        InitCalcSources(fSenderForm.data(), fCalcSource.data(), fCalcSourceY.data());
        UpdatePointsEnabled();
    }
    if (QLineEdit* edit = fComboBoxX->lineEdit()) edit->selectAll();
    RefreshPrintTitle();
}

void TFormAxisOptions::ComboBoxZExit() {
    if (fFilling || !fSenderForm) return;
    const QString text = CurrentText(fComboBoxZ);
    if (!text.isEmpty() && text != CurrentText(fSenderForm->ComboBoxZ())) {
        fSenderForm->ChooseZEntry(text);
        InitCalcSources(fSenderForm.data(), fCalcSource.data(), fCalcSourceY.data());
    }
    if (QLineEdit* edit = fComboBoxZ->lineEdit()) edit->selectAll();
    RefreshPrintTitle();
}

// Presses on the x and z boxes go to ComboBoxPress and are swallowed if taken. Losing the focus
// triggers the exit handler, but the event still goes on to the box.
bool TFormAxisOptions::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::MouseButtonPress) {
        for (TYRKcxComboBox* box : {fComboBoxX, fComboBoxZ})
            if (box && fAxisOptions::ComboBoxPress(*box, Watched,
                                                   *static_cast<QMouseEvent*>(Event)))
                return true;
    }
    if (Event->type() == QEvent::FocusOut) {
        if (Watched == fComboBoxX)
            ComboBoxXExit();
        else if (Watched == fComboBoxZ)
            ComboBoxZExit();
    }
    return TFormMinMax::eventFilter(Watched, Event);
}

// Enter can press the default button while a field keeps the focus, so no field may have been left
// yet. Each exit handler is run here; those without a change do nothing to the window.
void TFormAxisOptions::OkClick() {
    PointsExit();
    CurvesExit();
    ComboBoxXExit();
    ComboBoxZExit();
    accept();
}

// ---- iso lines ------------------------------------------------------------------------

int TFormAxisOptions::ExecuteIsoLines(TFormIsoLines& Dialog) {
    return Dialog.exec();
}

void TFormAxisOptions::ActionEditIsoLinesExecute() {
    TFormShowGraphics* sender = fSenderForm.data();
    if (!sender) return;
    TFormIsoLines dialog(this);
    dialog.SetNoOfIsoLines(sender->MaxNoOfCurves());
    // A window without iso lines gets a generated set first, so the table opens filled. This
    // happens before the dialog is shown, and Cancel does not take it back.
    if (!sender->UseIsoLines()) sender->GenerateIsoLines();
    TQuantity quantity = qNoUnit;
    int32_t unit = 0;
    // Without a z input holder the values are shown without a unit; otherwise quantity and unit
    // follow its lower bound.
    if (const fShowGraphics::TCalcModuleDummy* holder = sender->CalcModuleInputZ()) {
        quantity = holder->LowerBound()->GetCalcQuantity();
        unit = holder->LowerBound()->GetCalcUnitNo();
    }
    dialog.SetQuantity(quantity);
    dialog.SetCalcUnitNo(unit);
    dialog.SetIsoLines(sender->IsoLines());
    if (TCalcItem* z = sender->ZCalcParameter()) {
        // The unit of the values as the table shows them.
        dialog.SetTitle(AsParameter(z)
                            ? QStringLiteral("%1 [%2]").arg(
                                  z->GetHint(ahAuto), TQuantityArray::GetUnitName(quantity, unit))
                            : z->GetHint(ahAuto));
    }
    if (ExecuteIsoLines(dialog) != QDialog::Accepted) return;
    const int32_t lines = dialog.NoOfIsoLines();
    if (lines < cMinCurves) {
        // Fewer than two lines give no family of curves: the window goes
        // back to curves spread evenly over its z range.
        sender->SetUseIsoLines(false);
        return;
    }
    const tIsoLines& values = dialog.IsoLines();
    {
        // Without the blocker this would reach CurvesChanged, which switches the iso lines off
        // again.
        const QSignalBlocker blocker(fNumEditCurves);
        fNumEditCurves->setValue(lines);
    }
    // The z range runs from the first line to the last: with 5 lines it takes values[0] and
    // values[4]. The values are used in the order the dialog gives them.
    sender->SetZmin(values[0]);
    sender->SetZmax(values[size_t(lines - 1)]);
    sender->SetMaxNoOfCurves(lines);
    sender->SetIsoLines(values);
    // Switched on last, when range, count and values already belong together.
    sender->SetUseIsoLines(true);
}
