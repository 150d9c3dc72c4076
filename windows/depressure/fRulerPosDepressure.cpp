#include "windows/depressure/fRulerPosDepressure.h"

#include "base/forms/GraphicProc.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/UModuleWindowPages.h"
#include "windows/depressure/fDepressureCurves.h"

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
constexpr int cFieldWidth = 226;
constexpr int cEditWidth = 96;
constexpr int cButtonWidth = 64;
constexpr int cShortLabelWidth = 60;
constexpr int cLongLabelWidth = 211;

} // namespace

TFormRulerPosDepressure::TFormRulerPosDepressure(TFormDepressureCurves* AOwner)
    : TFormFluvon(WindowParent(AOwner)), FOwner(AOwner) {
    setObjectName(QStringLiteral("FormRulerPosDepressure"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Linealwerte")));
    // A tool window stays above the curve window it belongs to.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Kept where the user moves it and as large as the user makes it.
    SetSavePos(spMove);
    SetSaveSize(ssSize);
    FCalcSourceRuler = new TCalcSource(this);
    FCalcSourceRuler->setObjectName(QStringLiteral("CalcSourceRuler"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelRulerValues"));
    panel->setFrameShape(QFrame::NoFrame);
    PanelRulerValues = panel;
    layout->addWidget(panel);
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(0, 0, 0, 0);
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
    // The head line carries the detail button that shows the temperatures;
    // its band is drawn with the top edge, so that the caption is readable.
    AutoAlignGroupBox1->SetShowFrame({sfHeadLine, sfTop});
    AutoAlignGroupBox1->HeadProps()->HeadLine()->SetVisible(true);
    AutoAlignGroupBox1->HeadProps()->DetailButton()->SetVisible(true);
    AutoAlignGroupBox1->HeadProps()->DetailButton()->SetAlignment(taRightJustify);
    AutoAlignGroupBox1->AlignProps()->SetFixedWidth(fwDesigned);
    AutoAlignGroupBox1->AlignProps()->SetSpaceHorz(5);
    AutoAlignGroupBox1->Frame()->SetLeft(3);
    AutoAlignGroupBox1->Frame()->SetRight(3);
    AutoAlignGroupBox1->Frame()->SetTop(20);
    AutoAlignGroupBox1->Frame()->SetBottom(5);
    AutoAlignGroupBox1->SetCalcNumContAllign(FCalcNumContAllign);
    AutoAlignGroupBox1->resize(Scale(cFieldWidth + 10), Scale(40));
    for (const char* name :
         {"te", "p1", "p2", "qm", "kv", "LpAa", "p1v", "p2v", "p2c", "Ma", "t1", "t2"}) {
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
    resize(Scale(262), Scale(344));
}

TFormRulerPosDepressure::~TFormRulerPosDepressure() {
    FCalcSourceRuler->OnAfterCalculate = nullptr;
    FCalcSourceRuler->OnAfterDataChange = nullptr;
    FCalcSourceRuler->SetLinkedCalcModule(nullptr);
    if (AutoAlignGroupBox1) AutoAlignGroupBox1->OnAfterAlign = nullptr;
}

TCalcNumContainer* TFormRulerPosDepressure::Field(const QString& ItemName) const {
    for (TCalcNumContainer* field : fFields)
        if (field->CalcItemName() == ItemName) return field;
    return nullptr;
}

void TFormRulerPosDepressure::FitClientToBox(int Extra) {
    if (FFitting || !AutoAlignGroupBox1) return;
    const QScopedValueRollback<bool> guard(FFitting, true);
    resize(AutoAlignGroupBox1->size() + QSize(Extra, Extra));
}

void TFormRulerPosDepressure::showEvent(QShowEvent* Event) {
    TFormFluvon::showEvent(Event);
    AutoAlignGroupBox1->DefaultAlign();
    FitClientToBox(4);
}

void TFormRulerPosDepressure::closeEvent(QCloseEvent* Event) {
    TFormFluvon::closeEvent(Event);
    // The owner's switch follows, so that it offers the window again.
    if (Event->isAccepted() && FOwner && FOwner->ShowRuler()) FOwner->SetShowRuler(false);
}

bool TFormRulerPosDepressure::event(QEvent* Event) {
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
