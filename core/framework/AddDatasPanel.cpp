/*
 * Lays out the visible fields of an additional data list as rows of child widgets, each a control
 * with an optional long and short label, and sizes the panel to fit them. The list belongs to the
 * document behind the calculation source or, without one, is the list set directly. Changes of
 * list, source, parent, parameters, detail level and options all lead to CreateDataControls, which
 * makes the labels anew but reuses the controls; Remeasure then passes a new size on to the
 * enclosing group box. The panel filters the events of its rows for hovering, focus and the
 * information click.
 */
#include "core/framework/AddDatasPanel.h"

#include "base/controls/YRKStdCtrls.h"
#include "base/forms/YRKProcs.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/Fluvon.Style.Decl.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/FQAdditionalData.h"
#include "core/windows/FFluvon.h"
#include "core/windows/UMainOptions.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScopeGuard>

#include <algorithm>

using YRKProcs::Scale;

namespace {

constexpr int32_t cRowHeight = 21;
// The label a panel shows in the form designer while there is nothing to show.
const char* const cDesignCaption = "Additional Data Panel";

// Value of the "Tag" property on labels the panel made itself. A label without that property reads
// as 0 and so counts neither as own nor as disposed.
constexpr int cLabelTag = -1;
// A label of an earlier build, waiting for its deletion.
constexpr int cDisposedTag = -2;

bool IsOwnLabel(const QObject* Object) {
    return qobject_cast<const TYRKGreekLabel*>(Object) != nullptr &&
           Object->property("Tag").toInt() == cLabelTag;
}

bool IsDisposedLabel(const QObject* Object) {
    return qobject_cast<const TYRKGreekLabel*>(Object) != nullptr &&
           Object->property("Tag").toInt() == cDisposedTag;
}

QColor ColorOf(TColor Color) {
    return GraphicProc::ToQColor(Color);
}

} // namespace

// The override of event() is not yet in force while QWidget is constructed, so a parent passed
// here has to be taken over by hand. The link must exist before that, because the row building
// asks it for the source.
TAddDatasPanel::TAddDatasPanel(QWidget* AOwner)
    : QWidget(AOwner), FCalcLink(std::make_unique<TFieldCalcLink>()) {
    FPixelsPerInch = logicalDpiY();
    UMainOptions::MainOptions()->OnChange()->Add(this, &TAddDatasPanel::MainOptionsChange);
    FCalcLink->SetCalcItemName(QStringLiteral("Identifier"));
    FCalcLink->SetWinControl(this);
    FCalcLink->OnEditingChange = [this](QObject* Sender) { CalcLinkEditingChange(Sender); };
    // A parent given here is set as later ones are: its parameters count.
    if (parentWidget())
        TakeParentParams();
    else
        CreateDataControls();
    RefreshVisible();
}

TAddDatasPanel::~TAddDatasPanel() {
    // The options forget the panel by themselves when it is destroyed.
    StopListening(FSCMAdditionalDatas);
    StopListening(FAdditionalDatas);
    // From here on nothing that happens to the link calls back into the panel.
    FCalcLink->OnEditingChange = nullptr;
    // The rows go while the panel is still whole: their notifications reach it.
    FSortedControls.clear();
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    FCalcLink.reset();
}

// ---- properties ---------------------------------------------------------------------

TCalcSource* TAddDatasPanel::CalcSource() const {
    return FCalcLink ? FCalcLink->GetCalcSource() : nullptr;
}

// The old list is forgotten before the link changes, so that CalcLinkEditingChange sees a
// difference and listens again even when the new source shows the same document. The final refresh
// is needed for a source without a document, where that method returns early and the old rows
// would stay.
void TAddDatasPanel::SetCalcSource(TCalcSource* Value) {
    StopListening(FSCMAdditionalDatas);
    FSCMAdditionalDatas = nullptr;
    FCalcLink->SetCalcSource(Value);
    CalcLinkEditingChange(FCalcLink.get());
    RefreshControls();
}

void TAddDatasPanel::CalcLinkEditingChange(QObject*) {
    TCalcSource* source = CalcSource();
    // While the source changes documents the link already sees the new
    // module; the source names the new document only afterwards.
    const TCalcModule* module = source ? source->GetCalcModule() : nullptr;
    TSuperCalcModule* document = module ? module->GetOwnerSuperCalcModule() : nullptr;
    if (!document && source)
        document = qobject_cast<TSuperCalcModule*>(source->GetLinkedCalcModule());
    // The same list again ends here, so repeated notifications neither add a second listener nor
    // rebuild the rows.
    if (!document || document->AdditionalDatas() == FSCMAdditionalDatas) return;
    StopListening(FSCMAdditionalDatas);
    FSCMAdditionalDatas = document->AdditionalDatas();
    Listen(FSCMAdditionalDatas);
    RefreshVisible();
    RefreshControls();
}

// A source that has a module takes precedence even when its list is null; the list set directly
// counts only without such a module.
TFQAdditionalDatas* TAddDatasPanel::AdditionalDatas() const {
    const TCalcSource* source = CalcSource();
    // While the source changes documents it may hold the module only.
    if (source && (source->GetLinkedCalcModule() || source->GetCalcModule()))
        return FSCMAdditionalDatas;
    return FAdditionalDatas;
}

// Only the listener moves here. CreateDataControls picks up the new list through AdditionalDatas
// when it next runs.
void TAddDatasPanel::SetAdditionalDatas(TFQAdditionalDatas* Value) {
    if (Value == FAdditionalDatas) return;
    StopListening(FAdditionalDatas);
    FAdditionalDatas = Value;
    Listen(Value);
}

void TAddDatasPanel::Listen(TFQAdditionalDatas* AList) {
    // Values need nothing: the fields write their controls themselves.
    if (AList)
        AList->AddControlMsg(this, nullptr, [this](QObject* Sender) { ListEditingChange(Sender); });
}

void TAddDatasPanel::StopListening(TFQAdditionalDatas* AList) {
    if (AList) AList->DelControlMsg(this);
}

void TAddDatasPanel::ListEditingChange(QObject*) {
    RefreshControls();
}

void TAddDatasPanel::SetCalcNumContParam(TCalcNumContParam* Value) {
    FCalcNumContParam = Value;
    RefreshControls();
}

void TAddDatasPanel::SetCalcNumContAllign(TCalcNumContAllign* Value) {
    FCalcNumContAllign = Value;
    RefreshControls();
}

// Inside a group box the level of the box wins and Value is ignored. Remeasure is called
// separately because RefreshVisible returns early while the document is in an update bracket.
void TAddDatasPanel::SetDetailLevel(TEDetailLevel Value) {
    const TCustomAutoAlignGroupBox* box = ParentAAGB();
    FDetailLevel = box ? box->GetDetailLevel() : Value;
    RefreshVisible();
    Remeasure();
}

void TAddDatasPanel::SetInvisible(bool Value) {
    FInvisible = Value;
    RefreshVisible();
}

// The reasons add up. Without a calculation item only the panel's own switch can contribute one.
TInvisibleReason TAddDatasPanel::InvisibleReason() const {
    TInvisibleReason reason;
    if (FInvisible) reason.Include(irInvisible);
    if (const TCalcItem* item = FCalcLink ? FCalcLink->GetCalcItem() : nullptr) {
        if (FCalcLink->GetDisplayState() == dsInvisible) reason.Include(irDisplayState);
        if (item->GetDetailLevel() < FDetailLevel) reason.Include(irDetailLevel);
    }
    return reason;
}

// Finds the nearest group box at any depth, whereas TakeParentParams looks at the direct parent
// only.
TCustomAutoAlignGroupBox* TAddDatasPanel::ParentAAGB() const {
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(p)) return box;
    return nullptr;
}

QString TAddDatasPanel::CalculationFileName() const {
    const TFQAdditionalDatas* list = AdditionalDatas();
    return list ? list->CalculationFileName() : QString();
}

void TAddDatasPanel::SetCalculationFileName(const QString& Value) {
    // Without a list the name is dropped, and reading it gives an empty string.
    if (TFQAdditionalDatas* list = AdditionalDatas()) list->SetCalculationFileName(Value);
}

// The result can be null for a valid index too, once the widget has been deleted elsewhere. Labels
// and controls share one numbering: a labelled first row has its long label at 0, short label at 1
// and control at 2, and an unlabelled second row has its control at 3.
QWidget* TAddDatasPanel::SortedControls(int32_t Index) const {
    if (Index < 0 || Index >= SortedControlCount()) return nullptr;
    return FSortedControls[static_cast<size_t>(Index)];
}

int32_t TAddDatasPanel::IndexOfControl(const QWidget* AControl) const {
    for (size_t i = 0; i < FSortedControls.size(); ++i)
        if (FSortedControls[i] == AControl) return static_cast<int32_t>(i);
    return -1;
}

// The owner named by the list comes first; the module linked to the source is the fallback when
// there is no list or it names none.
TSuperCalcModule* TAddDatasPanel::Document() const {
    if (const TFQAdditionalDatas* list = AdditionalDatas())
        if (TSuperCalcModule* document = list->SuperCalcModule()) return document;
    const TCalcSource* source = CalcSource();
    return qobject_cast<TSuperCalcModule*>(source ? source->GetLinkedCalcModule() : nullptr);
}

// ---- options, parent, refreshing ----------------------------------------------------

void TAddDatasPanel::ApplyItemFont() {
    const TMainOptions* options = UMainOptions::MainOptions();
    QFont f = font();
    // A size of 0 or less, or an empty family name, leaves that part of the font as it is.
    if (options->FontSize() > 0) f.setPointSize(options->FontSize());
    if (!options->ItemFontName().isEmpty()) f.setFamily(options->ItemFontName());
    if (f != font()) setFont(f);
}

void TAddDatasPanel::Loaded() {
    ApplyItemFont();
}

void TAddDatasPanel::MainOptionsChange(QObject*) {
    RefreshVisible();
    ApplyItemFont();
}

void TAddDatasPanel::TakeParentParams() {
    // Under any other parent the parameters taken earlier stay in use. Without a parent nothing is
    // rebuilt.
    if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(parentWidget())) {
        FCalcNumContParam = box->CalcNumContParam();
        FCalcNumContAllign = box->CalcNumContAllign();
    }
    if (parentWidget()) RefreshControls();
}

bool TAddDatasPanel::event(QEvent* Event) {
    const bool result = QWidget::event(Event);
    // Handled after the event has been passed on; parentWidget() already returns the new parent.
    if (Event->type() == QEvent::ParentChange) TakeParentParams();
    return result;
}

void TAddDatasPanel::RefreshEditColors() {
    if (auto* form = qobject_cast<TFormFluvonBasic*>(window())) form->RefreshEditColors();
}

void TAddDatasPanel::RefreshControls() {
    CreateDataControls();
    RefreshEditColors();
}

// Rebuilds the rows, then brings the panel's visibility and the group box up to date. Showing is
// tied to a parent, since a widget without one would open as a window of its own. isHidden is
// compared rather than isVisible, which is also false while only an ancestor is hidden.
void TAddDatasPanel::RefreshVisible() {
    // Inside an update bracket the fields may be half built.
    if (const TSuperCalcModule* document = Document();
        document && document->GetUpdateCounter() >= 1)
        return;
    CreateDataControls();
    // Switched off, the panel is hidden with its rows.
    if (parentWidget() && isHidden() != FInvisible) setVisible(!FInvisible);
    if (TCustomAutoAlignGroupBox* box = ParentAAGB()) {
        const TInvisibleReason reason = InvisibleReason();
        // The detail state of the box is invalidated only when the set of reasons differs from the
        // one last seen here.
        if (reason != FOldInvisibleReason) {
            box->SetDetailValid(false);
            FOldInvisibleReason = reason;
        }
        box->RefreshDetailLevel();
    }
    RefreshEditColors();
}

// ---- rows ---------------------------------------------------------------------------

bool TAddDatasPanel::FieldVisible(const TFQAdditionalData* AField) const {
    // Hiding by the field itself outranks each detail level.
    if (AField->WantHideParameter()) return false;
    switch (FDetailLevel) {
    case dlHigh:
        return true;
    // At the low level a checked field shows regardless of the options, a grayed one only while
    // HideAddDatas is off, and an unchecked one not at all.
    case dlLow:
        return AField->PermanentlyVisible() == cbChecked ||
               (AField->PermanentlyVisible() == cbGrayed &&
                !UMainOptions::MainOptions()->HideAddDatas());
    default:
        return false;
    }
}

// Vertical correction of a label against its control, in device pixels that the caller adds
// unscaled. At 144 dpi a memo gets -1 + 1 = 0 and a date 0; at 192 dpi a memo gets -1, a date 0 -
// 2 = -2 and other fields -1 - 2 = -3. A value between two steps falls into the higher one: 120
// counts as 144.
int32_t TAddDatasPanel::LabelYOffset(const TFQAdditionalData* AField, int32_t PixelsPerInch) {
    const bool isText =
        qobject_cast<const TFQAddDataMemo*>(AField) || qobject_cast<const TFQAddDataStr*>(AField);
    int32_t offset = qobject_cast<const TFQAddDataDate*>(AField) ? 0 : -1;
    const int32_t p = PixelsPerInch;
    if (p <= 96) return offset;
    if (p <= 144) return offset + (isText ? 1 : 0);
    if (p <= 168) return offset + (isText ? 2 : 0);
    if (p <= 192) return offset - (isText ? 0 : 2);
    if (p <= 240) return offset - (isText ? 0 : 3);
    return offset;
}

// Left, Top and Width are taken as device pixels, while the height is scaled here. The width is
// held at 0 or more because the long label's column is a difference that can turn negative.
QLabel* TAddDatasPanel::NewLabel(const QString& Text, int32_t Left, int32_t Top, int32_t Width,
                                 Qt::Alignment Alignment) {
    auto* label = new TYRKGreekLabel(this);
    label->setProperty("Tag", cLabelTag);
    // Needed for hovering: the highlight is the label's Window colour, which is painted only with
    // a filled background.
    label->setAutoFillBackground(true);
    label->setAlignment(Alignment | Qt::AlignVCenter);
    label->setText(Text);
    label->setGeometry(Left, Top, std::max(0, Width), Scale(cRowHeight));
    label->installEventFilter(this);
    label->show();
    return label;
}

void TAddDatasPanel::CreateDataControls() {
    // Deleting, creating and writing controls can notify the panel and ask for another rebuild.
    // Such a nested call is dropped, and the guard clears the flag on each way out, including the
    // early return.
    if (FBuilding) return;
    FBuilding = true;
    const auto done = qScopeGuard([this] { FBuilding = false; });
    TFQAdditionalDatas* list = AdditionalDatas();

    // Labels are made again; controls of fields that are gone go with them.
    // A rebuild may run inside a label's own mouse event: labels go later.
    FSortedControls.clear();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (IsDisposedLabel(child)) continue;
        if (IsOwnLabel(child)) {
            // The field still links the label to its control; unlinking it now keeps a label that
            // awaits deletion from being found through the list.
            if (TFQAdditionalData* field = list ? list->AddDataOfControl(child) : nullptr)
                field->Controls()->DeleteLabel(child);
            child->removeEventFilter(this);
            // The label remains a child until the event loop deletes it. The new tag makes later
            // rebuilds pass over it, and hiding it keeps it out of Remeasure.
            child->setProperty("Tag", cDisposedTag);
            child->hide();
            child->deleteLater();
        } else if (!list || list->IndexOfControl(child) < 0) {
            delete child;
        }
    }

    if (!FCalcNumContParam || !list) {
        if (YRKProcs::RunningInVCL() && !FDesignLabelCreated) {
            NewLabel(QLatin1String(cDesignCaption), 10, 5, 150, Qt::AlignLeft);
            FDesignLabelCreated = true;
        }
        Remeasure();
        return;
    }

    // Columns in design pixels (the minimum width of a numeric edit is measured).
    const TCustomAutoAlignGroupBox* box = ParentAAGB();
    const int32_t f = box && box->Frame() ? box->Frame()->Left() : 0;
    const TCalcNumContParam& params = *FCalcNumContParam;
    const int32_t s = params.GetShortLabelWidth();
    int32_t shortLeft = 0;
    int32_t controlLeft = 0;
    int32_t controlWidth = 0;
    int32_t longWidth = 0;
    if (const TCalcNumContAllign* align = FCalcNumContAllign) {
        // The columns are counted back from the right edge. With a width of 400, edit 100, button
        // 50, s = 40 and SpaceWidth2 = 5, the control starts at 400 - 100 - 50 = 250 and the short
        // label at 250 - 40 - 5 = 205.
        controlLeft = align->Width() - align->EditWidth() - align->ButtonWidth();
        shortLeft = controlLeft - s - params.SpaceWidth2();
        controlWidth = Scale(align->EditWidth() + align->ButtonWidth());
        longWidth = align->LongLabelWidth() - s;
    } else {
        // Without an alignment the columns are counted from the left. With a long label of 150,
        // frame 2, SpaceWidth1 = 4, s = 40 and SpaceWidth2 = 5, the short label starts at 156 and
        // the control at 40 + 156 + 5 = 201.
        shortLeft = params.GetLongLabelWidth() + f + params.SpaceWidth1();
        controlLeft = s + shortLeft + params.SpaceWidth2();
        controlWidth = TCalcNumEdit::CalcMinWidth(
            params.UnitButtonStyle() == ExtCalcControls::ubsEdit, params.GetUnitButtonWidth(),
            params.BorderStyle(), params.SignificantDigits(), font(), params.CalcInfoIcons());
        longWidth = params.GetLongLabelWidth();
    }

    // Top of the next row, in device pixels.
    int32_t y = 0;
    for (int32_t i = 0; i < list->Count(); ++i) {
        TFQAdditionalData* field = list->Items(i);
        const bool visible = FieldVisible(field);
        field->SetVisible(visible);
        // The control this field already has on this panel, or null when it must be created.
        auto* existing = qobject_cast<QWidget*>(field->Controls()->ControlOfParent(this));
        if (!visible) {
            // The control is kept hidden for reuse, and its row takes no height.
            if (existing) existing->hide();
            continue;
        }

        QLabel* longLabel = nullptr;
        QLabel* shortLabel = nullptr;
        // A field without labels starts at the frame's left edge instead of the control column.
        int32_t left = Scale(f);
        if (field->WantLabel()) {
            const int32_t top = y + LabelYOffset(field, FPixelsPerInch);
            const auto* captions = qobject_cast<const TFQAddDataCaptions*>(field);
            const auto* longCaption = qobject_cast<const TFQAddDataLongCaption*>(field);
            // A field that wants labels but has no caption of a kind still gets that label, with
            // an empty text, so each labelled row adds three entries to FSortedControls.
            longLabel = NewLabel(longCaption ? longCaption->Caption() : QString(), Scale(f), top,
                                 Scale(longWidth), Qt::AlignLeft);
            FSortedControls.emplace_back(longLabel);
            shortLabel = NewLabel(captions ? captions->ShortCaption() : QString(), Scale(shortLeft),
                                  top, Scale(s), Qt::AlignRight);
            FSortedControls.emplace_back(shortLabel);
            left = Scale(controlLeft);
        }

        // Starting values for the field to adjust. A reused control offers its present height and
        // a new one 0; if the height is still not positive afterwards, a reused control keeps its
        // own.
        TRControlDimensions dims{controlWidth, existing ? existing->height() : 0, 0, Scale(1)};
        field->GetControlDimensions(this, dims);
        QWidget* control = existing;
        if (control) {
            control->setGeometry(left, y + dims.SpcBefore, dims.Width,
                                 dims.Height > 0 ? dims.Height : control->height());
        } else {
            control =
                field->CreateControl(this, this, left, y + dims.SpcBefore, dims.Width, dims.Height);
        }
        // Repeating this on a reused control is harmless, as Qt keeps one entry per filter object.
        control->installEventFilter(this);
        control->show();

        // The labels are new on each build, so they are linked again; Hover and ControlOfLabel
        // depend on these links.
        if (longLabel) field->AddLabel(control, longLabel);
        if (shortLabel) field->AddLabel(control, shortLabel);
        FSortedControls.emplace_back(control);
        field->WriteToControls();

        if (auto* numeric = qobject_cast<TCalcNumContainer*>(control)) {
            numeric->SetCalcNumContParam(FCalcNumContParam);
            numeric->SetCalcNumContAllign(FCalcNumContAllign);
            numeric->ScaleUnitButton();
        }
        // The control's actual height counts, not the one asked for. At height 21 with 0 before
        // and 1 after, the second row starts at 22.
        y += control->height() + dims.SpcBefore + dims.SpcAfter;
    }

    // The tab order follows the rows.
    QWidget* previous = nullptr;
    for (const QPointer<QWidget>& control : FSortedControls) {
        // Labels are left out of the chain, and so are controls deleted since they were entered.
        if (!control || IsOwnLabel(control)) continue;
        if (previous) QWidget::setTabOrder(previous, control);
        previous = control;
    }
    Remeasure();
}

// Fits the panel to the right and bottom edges of its children that are not hidden; with no rows
// it shrinks to 0 by 0. In the form designer it has a fixed size instead.
void TAddDatasPanel::Remeasure() {
    if (YRKProcs::RunningInVCL()) {
        resize(160, 20);
        return;
    }
    QWidget* parent = parentWidget();
    if (!parent) return;
    if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(parent); box && !box->SortedControls())
        return;
    int32_t w = 0;
    int32_t h = 0;
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isHidden also works before the window is shown, when isVisible would be false for each
        // child and the size would come out as 0.
        if (child->isHidden()) continue;
        w = std::max(w, child->x() + child->width());
        h = std::max(h, child->y() + child->height());
    }
    // An unchanged size ends here, so the group box is realigned only when there is something to
    // align.
    if (w == width() && h == height()) return;
    resize(w, h);
    if (TCustomAutoAlignGroupBox* box = ParentAAGB()) box->DefaultAlign();
}

// ---- mouse --------------------------------------------------------------------------

QWidget* TAddDatasPanel::ControlOfLabel(const QObject* ALabel) const {
    // Goes from the label to its field and from there to the control linked with it; null when a
    // link is absent, as for the caption shown in the designer.
    const TFQAdditionalDatas* list = AdditionalDatas();
    const TFQAdditionalData* field = list ? list->AddDataOfControl(ALabel) : nullptr;
    if (!field) return nullptr;
    const TFQAddDataControl* link = field->Controls()->DataControlOfLabel(ALabel);
    return link ? qobject_cast<QWidget*>(link->Control()) : nullptr;
}

// Source may be a label or the control of a row; both lead to the same link, so the row's labels
// change colour together. Leaving restores the panel's own Window colour, and the control keeps
// its colours.
void TAddDatasPanel::Hover(QObject* Source, bool Enter) {
    const TFQAdditionalDatas* list = AdditionalDatas();
    const TFQAdditionalData* field = list ? list->AddDataOfControl(Source) : nullptr;
    if (!field) return;
    const TFQAddDataControl* link = IsOwnLabel(Source)
                                        ? field->Controls()->DataControlOfLabel(Source)
                                        : field->Controls()->DataOfControl(Source);
    if (!link) return;
    const QColor color =
        Enter ? ColorOf(Fluvon::Style::Decl::C_ColorCNCHoover) : palette().color(QPalette::Window);
    for (int32_t i = 0; i < link->LabelCount(); ++i) {
        auto* label = qobject_cast<QWidget*>(link->Labels(i));
        if (!label) continue;
        QPalette p = label->palette();
        p.setColor(QPalette::Window, color);
        label->setPalette(p);
    }
}

// Sees the events of labels and controls before they do. Only the information click is consumed;
// the rest goes on to the widget.
bool TAddDatasPanel::eventFilter(QObject* Watched, QEvent* Event) {
    switch (Event->type()) {
    case QEvent::Enter:
        Hover(Watched, true);
        break;
    case QEvent::Leave:
        Hover(Watched, false);
        break;
    case QEvent::MouseButtonPress:
        if (IsOwnLabel(Watched)) {
            const auto* mouse = static_cast<QMouseEvent*>(Event);
            // Left button with Shift or Ctrl, either one being enough.
            if (mouse->button() == Qt::LeftButton &&
                (mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
                if (auto* form = qobject_cast<TFormFluvon*>(window()))
                    form->ShowControlInfos(static_cast<QWidget*>(Watched));
                // Handled: the boxes around must not show their own information too.
                return true;
            }
        }
        break;
    case QEvent::MouseButtonRelease:
        // Releasing the left button on a label moves the focus to the control of its row.
        if (IsOwnLabel(Watched) && static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton)
            if (QWidget* control = ControlOfLabel(Watched)) control->setFocus();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(Watched, Event);
}
