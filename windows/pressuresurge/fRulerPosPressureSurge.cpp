#include "windows/pressuresurge/fRulerPosPressureSurge.h"

#include "base/forms/GraphicProc.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/UModuleWindowPages.h"
#include "windows/pressuresurge/fPSChart2.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QWidget* WindowParent(QWidget* Owner) {
    return Owner ? Owner->window() : QApplication::activeWindow();
}

// The field columns: the short label, the value with 14 digits and the unit.
constexpr int cFieldWidth = 256;
constexpr int cEditWidth = 110;
constexpr int cButtonWidth = 70;
constexpr int cShortLabelWidth = 60;
constexpr int cLongLabelWidth = 170;

} // namespace

TFormRulerPosPressureSurge::TFormRulerPosPressureSurge(TFormPressureSurgeCurves* AOwner)
    : TFormFluvon(WindowParent(AOwner)), FOwner(AOwner) {
    setObjectName(QStringLiteral("FormRulerPosPressureSurge"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Linealwerte")));
    // A tool window stays above the curve window it belongs to.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    FCalcSourceRuler = new TCalcSource(this);
    FCalcSourceRuler->setObjectName(QStringLiteral("CalcSourceRuler"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelRulerValues"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    PanelRulerValues = panel;
    layout->addWidget(panel);
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(1, 1, 1, 1);
    ScrollBox1 = new QScrollArea(panel);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(false);
    QPalette palette = ScrollBox1->palette();
    palette.setColor(QPalette::Window,
                     GraphicProc::ToQColor(GraphicProc::GetFQColor(cciColoredBg, -1)));
    ScrollBox1->setPalette(palette);
    ScrollBox1->setAutoFillBackground(true);
    inner->addWidget(ScrollBox1);

    FCalcNumContAllign = new TCalcNumContAllign(this);
    FCalcNumContAllign->setObjectName(QStringLiteral("CalcNumContAllign1"));
    FCalcNumContAllign->SetWidth(cFieldWidth);
    FCalcNumContAllign->SetEditWidth(cEditWidth);
    FCalcNumContAllign->SetButtonWidth(cButtonWidth);

    AutoAlignGroupBox1 = new TAutoAlignGroupBox;
    AutoAlignGroupBox1->setObjectName(QStringLiteral("AutoAlignGroupBox1"));
    AutoAlignGroupBox1->SetCaption(Rtl::Translate(QStringLiteral("Werte des Lineals")));
    AutoAlignGroupBox1->SetDetailLevel(dlLow);
    AutoAlignGroupBox1->SetShowFrame({});
    AutoAlignGroupBox1->HeadProps()->HeadLine()->SetVisible(false);
    AutoAlignGroupBox1->HeadProps()->DetailButton()->SetVisible(false);
    AutoAlignGroupBox1->AlignProps()->SetFixedWidth(fwDesigned);
    AutoAlignGroupBox1->AlignProps()->SetSpaceHorz(5);
    AutoAlignGroupBox1->Frame()->SetLeft(3);
    AutoAlignGroupBox1->Frame()->SetRight(3);
    AutoAlignGroupBox1->Frame()->SetTop(5);
    AutoAlignGroupBox1->Frame()->SetBottom(5);
    AutoAlignGroupBox1->SetCalcNumContAllign(FCalcNumContAllign);
    AutoAlignGroupBox1->resize(Scale(cFieldWidth + 10), Scale(40));
    for (const char* name : {"ts1", "p1max", "Qm", "qv"}) {
        auto* field = new TCalcNumContainer(AutoAlignGroupBox1);
        field->setObjectName(QStringLiteral("CalcNumContainer") + QLatin1String(name));
        field->SetCalcNumContAllign(FCalcNumContAllign);
        field->SetLabelStyle(ExtCalcControls::lsShort);
        field->SetShortLabelWidth(cShortLabelWidth);
        field->SetLongLabelWidth(cLongLabelWidth);
        field->SetMaxSignificiantDigits(14);
        field->SetCalcInfoIcons(TCalcInfoIcons{});
        field->SetGraphicEnabled(false);
        field->SetUnitButtonParentFont(true);
        // The values belong to the ruler: only their units can be chosen.
        field->SetReadOnly(true);
        field->SetCalcSource(FCalcSourceRuler);
        field->SetCalcItemName(QLatin1String(name));
        UModuleWindowPages::AddControl(AutoAlignGroupBox1, field);
        fFields.append(field);
    }
    ScrollBox1->setWidget(AutoAlignGroupBox1);
    AutoAlignGroupBox1->Loaded();

    AutoAlignGroupBox1->OnAfterAlign = [this](QObject*) { FitClientToBox(0); };
    FCalcSourceRuler->OnAfterCalculate = [this](QObject*) {
        if (isVisible()) AutoAlignGroupBox1->DefaultAlign();
    };
    FCalcSourceRuler->OnAfterDataChange = [this](QObject*, TCalcItem*) {
        if (FOwner) FOwner->CheckOnUnitsChange();
    };
    resize(Scale(264), Scale(123));
}

TFormRulerPosPressureSurge::~TFormRulerPosPressureSurge() {
    FCalcSourceRuler->OnAfterCalculate = nullptr;
    FCalcSourceRuler->OnAfterDataChange = nullptr;
    FCalcSourceRuler->SetLinkedCalcModule(nullptr);
    if (AutoAlignGroupBox1) AutoAlignGroupBox1->OnAfterAlign = nullptr;
}

TCalcNumContainer* TFormRulerPosPressureSurge::Field(const QString& ItemName) const {
    for (TCalcNumContainer* field : fFields)
        if (field->CalcItemName() == ItemName) return field;
    return nullptr;
}

void TFormRulerPosPressureSurge::FitClientToBox(int Extra) {
    if (FFitting || !AutoAlignGroupBox1) return;
    const QScopedValueRollback<bool> guard(FFitting, true);
    resize(AutoAlignGroupBox1->size() + QSize(Extra, Extra));
}

void TFormRulerPosPressureSurge::showEvent(QShowEvent* Event) {
    TFormFluvon::showEvent(Event);
    AutoAlignGroupBox1->DefaultAlign();
    FitClientToBox(4);
}

void TFormRulerPosPressureSurge::closeEvent(QCloseEvent* Event) {
    TFormFluvon::closeEvent(Event);
    // The owner's switch follows, so that it offers the window again.
    if (Event->isAccepted() && FOwner && FOwner->ShowRuler()) FOwner->SetShowRuler(false);
}

bool TFormRulerPosPressureSurge::event(QEvent* Event) {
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
