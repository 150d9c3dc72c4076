/*
 * Builds a ruler window from a layout table and keeps its size tied to the box that holds the
 * value fields. After the ruler source has calculated, a visible window aligns the box again, and
 * the end of that alignment resizes the window to the box. A changed unit and an accepted close go
 * the other way, to the derived class through UnitsChanged and Closed. The constructor builds the
 * box and its fields before it connects the handlers, and the destructor takes the handlers off
 * before it unlinks the source.
 */
#include "core/windows/FRulerValues.h"

#include "base/forms/GraphicProc.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/UModuleWindowPages.h"

#include <QCloseEvent>
#include <QFrame>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QWidget* WindowParent(QWidget* Owner) {
    return Owner ? Owner->window() : YRKComCtrls::DialogOwner();
}

} // namespace

// The table is read during construction and no reference to it is kept, so a temporary will do.
TFormRulerValues::TFormRulerValues(QWidget* Owner, const TLayout& Layout)
    : TFormFluvon(WindowParent(Owner)) {
    setObjectName(QLatin1String(Layout.ObjectName));
    setWindowTitle(Rtl::Translate(QStringLiteral("Linealwerte")));
    // A tool window stays above the curve window it belongs to.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Position and size follow the same switch: both take the "moved" settings or both the
    // "closed" ones.
    SetSavePos(Layout.KeptWhereMoved ? spMove : spClose);
    SetSaveSize(Layout.KeptWhereMoved ? ssSize : ssClose);
    FCalcSourceRuler = new TCalcSource(this);
    FCalcSourceRuler->setObjectName(QStringLiteral("CalcSourceRuler"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelRulerValues"));
    if (Layout.Sunken) {
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
    } else {
        panel->setFrameShape(QFrame::NoFrame);
    }
    PanelRulerValues = panel;
    layout->addWidget(panel);
    auto* inner = new QVBoxLayout(panel);
    const int margin = Layout.Sunken ? 1 : 0;
    inner->setContentsMargins(margin, margin, margin, margin);
    ScrollBox1 = new QScrollArea(panel);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // The box keeps its own size inside the scroll area. With resizing on, the area would stretch
    // the box to the window, while FitClientToBox sizes the window from the box.
    ScrollBox1->setWidgetResizable(false);
    QPalette palette = ScrollBox1->palette();
    palette.setColor(QPalette::Window,
                     GraphicProc::ToQColor(GraphicProc::GetFQColor(cciColoredBg, -1)));
    ScrollBox1->setPalette(palette);
    ScrollBox1->setAutoFillBackground(true);
    inner->addWidget(ScrollBox1);

    FCalcNumContAllign = new TCalcNumContAllign(this);
    FCalcNumContAllign->setObjectName(QStringLiteral("CalcNumContAllign1"));
    FCalcNumContAllign->SetWidth(Layout.FieldWidth);
    FCalcNumContAllign->SetEditWidth(Layout.EditWidth);
    FCalcNumContAllign->SetButtonWidth(Layout.ButtonWidth);

    // Created without a parent; setWidget below hands the box to the scroll area, which then owns
    // it.
    AutoAlignGroupBox1 = new TAutoAlignGroupBox;
    AutoAlignGroupBox1->setObjectName(QStringLiteral("AutoAlignGroupBox1"));
    AutoAlignGroupBox1->SetCaption(Rtl::Translate(QStringLiteral("Werte des Lineals")));
    AutoAlignGroupBox1->SetDetailLevel(dlLow);
    if (Layout.DetailHead) {
        // The head line carries the detail button; its band is drawn with
        // the top edge, so that the caption is readable.
        AutoAlignGroupBox1->SetShowFrame({sfHeadLine, sfTop});
        AutoAlignGroupBox1->HeadProps()->HeadLine()->SetVisible(true);
        AutoAlignGroupBox1->HeadProps()->DetailButton()->SetVisible(true);
        AutoAlignGroupBox1->HeadProps()->DetailButton()->SetAlignment(taRightJustify);
    } else {
        AutoAlignGroupBox1->SetShowFrame({});
        AutoAlignGroupBox1->HeadProps()->HeadLine()->SetVisible(false);
        AutoAlignGroupBox1->HeadProps()->DetailButton()->SetVisible(false);
    }
    AutoAlignGroupBox1->AlignProps()->SetFixedWidth(fwDesigned);
    AutoAlignGroupBox1->AlignProps()->SetSpaceHorz(5);
    AutoAlignGroupBox1->Frame()->SetLeft(3);
    AutoAlignGroupBox1->Frame()->SetRight(3);
    AutoAlignGroupBox1->Frame()->SetTop(Layout.DetailHead ? 20 : 5);
    AutoAlignGroupBox1->Frame()->SetBottom(5);
    AutoAlignGroupBox1->SetCalcNumContAllign(FCalcNumContAllign);
    // A FieldWidth of 300 gives a box 310 wide before scaling, which leaves room for the side
    // frames of 3 each.
    AutoAlignGroupBox1->resize(Scale(Layout.FieldWidth + 10), Scale(40));
    for (const char* name : Layout.Items) {
        auto* field = new TCalcNumContainer(AutoAlignGroupBox1);
        field->setObjectName(QStringLiteral("CalcNumContainer") + QLatin1String(name));
        field->SetCalcNumContAllign(FCalcNumContAllign);
        field->SetLabelStyle(ExtCalcControls::lsShort);
        field->SetShortLabelWidth(Layout.ShortLabelWidth);
        field->SetLongLabelWidth(Layout.LongLabelWidth);
        field->SetMaxSignificiantDigits(14);
        field->SetCalcInfoIcons(TCalcInfoIcons{});
        field->SetGraphicEnabled(false);
        field->SetUnitButtonParentFont(true);
        // The values belong to the ruler: only their units can be chosen.
        field->SetReadOnly(true);
        field->SetCalcSource(FCalcSourceRuler);
        field->SetCalcItemName(QLatin1String(name));
        UModuleWindowPages::AddControl(AutoAlignGroupBox1, field);
        // Appended in the order of Layout.Items, so Fields() keeps the table's order.
        fFields.append(field);
    }
    ScrollBox1->setWidget(AutoAlignGroupBox1);
    AutoAlignGroupBox1->Loaded();

    // Set after the box is filled, so that an alignment during the set-up does not resize the
    // window.
    AutoAlignGroupBox1->OnAfterAlign = [this](QObject*) { FitClientToBox(0); };
    // A hidden window skips the alignment; showEvent makes up for it.
    FCalcSourceRuler->OnAfterCalculate = [this](QObject*) {
        if (isVisible()) AutoAlignGroupBox1->DefaultAlign();
    };
    // UnitsChanged is pure virtual here, so no data change may arrive before the derived
    // constructor has begun.
    FCalcSourceRuler->OnAfterDataChange = [this](QObject*, TCalcItem*) { UnitsChanged(); };
    resize(Scale(Layout.Width), Scale(Layout.Height));
}

TFormRulerValues::~TFormRulerValues() {
    // The derived part is already gone at this point, and a late call of UnitsChanged would hit a
    // pure virtual method. The handlers therefore go before the link to the module is cut.
    FCalcSourceRuler->OnAfterCalculate = nullptr;
    FCalcSourceRuler->OnAfterDataChange = nullptr;
    FCalcSourceRuler->SetLinkedCalcModule(nullptr);
    if (AutoAlignGroupBox1) AutoAlignGroupBox1->OnAfterAlign = nullptr;
}

// Compares names exactly and returns the first match, or null when the window has no such field.
TCalcNumContainer* TFormRulerValues::Field(const QString& ItemName) const {
    for (TCalcNumContainer* field : fFields)
        if (field->CalcItemName() == ItemName) return field;
    return nullptr;
}

void TFormRulerValues::FitClientToBox(int Extra) {
    // A resize may lead to another alignment and so back here through OnAfterAlign; the flag ends
    // that circle at the first return.
    if (FFitting || !AutoAlignGroupBox1) return;
    const QScopedValueRollback<bool> guard(FFitting, true);
    // A box of 200 x 120 with Extra 4 gives a window of 204 x 124.
    resize(AutoAlignGroupBox1->size() + QSize(Extra, Extra));
}

void TFormRulerValues::showEvent(QShowEvent* Event) {
    TFormFluvon::showEvent(Event);
    AutoAlignGroupBox1->DefaultAlign();
    // Runs after the alignment, whose own handler fits with 0, so the shown window ends up 4
    // pixels larger each way.
    FitClientToBox(4);
}

void TFormRulerValues::closeEvent(QCloseEvent* Event) {
    TFormFluvon::closeEvent(Event);
    // The base class may refuse the close; the window then stays open and the curve window's
    // switch must not change.
    if (Event->isAccepted()) Closed();
}

bool TFormRulerValues::event(QEvent* Event) {
    // Both cases do their work before the base class sees the event, and the event is passed on in
    // either case.
    switch (Event->type()) {
    case QEvent::WindowActivate:
        EnterActiveControl();
        break;
    case QEvent::WindowDeactivate:
        PostChanges();
        break;
    default:
        break;
    }
    return TFormFluvon::event(Event);
}
