#include "windows/controlvalves/fRulerPos.h"

#include "base/forms/GraphicProc.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "windows/controlvalves/fPressureCurves.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QWidget* WindowParent(QWidget* Owner) {
    return Owner ? Owner->window() : YRKComCtrls::DialogOwner();
}

// The field columns: a short label (room for a word such as the flow state's),
// the value with up to 14 digits and the unit.
constexpr int cFieldWidth = 320;
constexpr int cShortLabelWidth = 80;
constexpr int cEditWidth = 140;
constexpr int cButtonWidth = 90;
constexpr int cSignificantDigits = 14;
// The room around the group box when the window shows.
constexpr int cShowExtra = 4;

} // namespace

TFormRulerPos::TFormRulerPos(TFormPressureCurves* AOwner)
    : TFormFluvon(WindowParent(AOwner)), FOwner(AOwner) {
    FCalcSourceRuler = new TCalcSource(this);
    FCalcSourceRuler->setObjectName(QStringLiteral("CalcSourceRuler"));
    setObjectName(QStringLiteral("FormRulerPos"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Linealwerte")));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    SetSavePos(spMove);
    SetSaveSize(ssSize);
    SetHelpContext(cDefaultHelpContext);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette palette = ScrollBox1->palette();
    palette.setColor(QPalette::Window,
                     GraphicProc::ToQColor(GraphicProc::GetFQColor(cciColoredBg, 0)));
    ScrollBox1->setPalette(palette);
    ScrollBox1->setAutoFillBackground(true);
    layout->addWidget(ScrollBox1);

    FCalcNumContAllign = new TCalcNumContAllign(this);
    FCalcNumContAllign->setObjectName(QStringLiteral("CalcNumContAllign1"));
    FCalcNumContAllign->SetWidth(cFieldWidth);
    FCalcNumContAllign->SetEditWidth(cEditWidth);
    FCalcNumContAllign->SetButtonWidth(cButtonWidth);

    AutoAlignGroupBox1 = new TAutoAlignGroupBox;
    AutoAlignGroupBox1->setObjectName(QStringLiteral("AutoAlignGroupBox1"));
    AutoAlignGroupBox1->SetCaption(Rtl::Translate(QStringLiteral("Linealwerte")));
    AutoAlignGroupBox1->SetDetailLevel(dlLow);
    AutoAlignGroupBox1->SetShowFrame({sfHeadLine, sfTop});
    AutoAlignGroupBox1->HeadProps()->HeadLine()->SetVisible(true);
    AutoAlignGroupBox1->HeadProps()->DetailButton()->SetVisible(true);
    AutoAlignGroupBox1->HeadProps()->DetailButton()->SetAlignment(taRightJustify);
    AutoAlignGroupBox1->AlignProps()->SetFixedWidth(fwDesigned);
    AutoAlignGroupBox1->Frame()->SetLeft(5);
    AutoAlignGroupBox1->SetCalcNumContAllign(FCalcNumContAllign);
    AutoAlignGroupBox1->resize(Scale(cFieldWidth + 20), Scale(40));
    for (const QString& name : TFormPressureCurves::RulerItemNames()) {
        auto* field = new TCalcNumContainer(AutoAlignGroupBox1);
        field->setObjectName(QStringLiteral("CalcNumContainer") + name);
        field->SetCalcNumContAllign(FCalcNumContAllign);
        field->SetLabelStyle(ExtCalcControls::lsShort);
        field->SetShortLabelWidth(cShortLabelWidth);
        field->SetMaxSignificiantDigits(cSignificantDigits);
        field->SetCalcInfoIcons(TCalcInfoIcons{iiTroubleMaker});
        // The values belong to the ruler: the clone is read, not edited.
        field->SetReadOnly(true);
        field->SetCalcSource(FCalcSourceRuler);
        field->SetCalcItemName(name);
        // One below the other: the box takes that order as its own.
        UModuleWindowPages::AddControl(AutoAlignGroupBox1, field);
        fFields.append(field);
    }
    ScrollBox1->setWidget(AutoAlignGroupBox1);
    AutoAlignGroupBox1->Loaded();

    AutoAlignGroupBox1->OnAfterAlign = [this](QObject*) { FitClientToBox(0); };
    FCalcSourceRuler->OnAfterCalculate = [this](QObject*) {
        if (isVisible()) AutoAlignGroupBox1->DefaultAlign();
    };

    resize(Scale(cFieldWidth + 40), Scale(600));
    if (QWidget* parent = parentWidget())
        move(parent->geometry().center() - rect().center());
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFormRulerPos::~TFormRulerPos() {
    FCalcSourceRuler->OnAfterCalculate = nullptr;
    if (AutoAlignGroupBox1) AutoAlignGroupBox1->OnAfterAlign = nullptr;
}

TCustomSCM3ControlValves* TFormRulerPos::GetSCM() const {
    return qobject_cast<TCustomSCM3ControlValves*>(FCalcSourceRuler->GetLinkedCalcModule());
}

void TFormRulerPos::LinkDocument(TCustomSCM3ControlValves* Document) {
    FCalcSourceRuler->SetLinkedCalcModule(Document);
}

QStringList TFormRulerPos::FieldItemNames() const {
    QStringList names;
    for (TCalcNumContainer* field : fFields)
        names.append(field->CalcItemName());
    return names;
}

int32_t TFormRulerPos::HelpContextOf(QWidget* Control) const {
    TCalcNumContainer* field = nullptr;
    for (QWidget* w = Control; w && !field; w = w->parentWidget())
        field = qobject_cast<TCalcNumContainer*>(w);
    TFormFluvonMain* main = FOwner ? FOwner->OwnerForm() : nullptr;
    int32_t context = 0;
    if (main && field && !field->CalcItemName().isEmpty()) {
        try {
            context = main->ContextIdOfItem(field->CalcItemName());
        } catch (const std::exception&) {
            context = 0;
        }
    }
    return context != 0 ? context : cDefaultHelpContext;
}

void TFormRulerPos::RegisterHelp() {
    if (!UHtmlHelp::FQHtmlHelp) return;
    TCustomSCM3ControlValves* module = GetSCM();
    if (!module) return;
    QStringList files;
    if (const QString file = module->HelpFileName(); !file.isEmpty()) files << file;
    UHtmlHelp::FQHtmlHelp->RegisterForm(this, files,
                                        [this](uint16_t, int32_t& Data, bool&) {
                                            Data = HelpContextOf(focusWidget());
                                            return true;
                                        });
}

void TFormRulerPos::FitClientToBox(int Extra) {
    if (FFitting || !AutoAlignGroupBox1) return;
    const QScopedValueRollback<bool> guard(FFitting, true);
    QSize wanted = AutoAlignGroupBox1->size() + QSize(Extra, Extra);
    // Beyond the screen the scroll box scrolls: room for its bar.
    if (const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const int frame = frameGeometry().height() - geometry().height();
        const int most = std::max(Scale(100), area.height() - std::max(frame, 0) - Scale(20));
        if (wanted.height() > most) {
            wanted.setHeight(most);
            wanted.rwidth() += ScrollBox1->verticalScrollBar()->sizeHint().width();
        }
    }
    resize(wanted);
}

void TFormRulerPos::showEvent(QShowEvent* Event) {
    TFormFluvon::showEvent(Event);
    AutoAlignGroupBox1->DefaultAlign();
    FitClientToBox(cShowExtra);
}

void TFormRulerPos::reject() {
    // The close button and Escape both end here.
    TFormFluvon::reject();
    // The owner's switch follows, so that it shows the window again.
    if (FOwner && FOwner->ShowRuler()) FOwner->SetShowRuler(false);
}

void TFormRulerPos::changeEvent(QEvent* Event) {
    TFormFluvon::changeEvent(Event);
    if (Event->type() == QEvent::LanguageChange) {
        setWindowTitle(Rtl::Translate(QStringLiteral("Linealwerte")));
        AutoAlignGroupBox1->SetCaption(Rtl::Translate(QStringLiteral("Linealwerte")));
    }
}

bool TFormRulerPos::event(QEvent* Event) {
    switch (Event->type()) {
    case QEvent::WindowActivate:
        EnterActiveControl();
        RegisterHelp();
        break;
    case QEvent::WindowDeactivate:
        PostChanges();
        break;
    default:
        break;
    }
    return TFormFluvon::event(Event);
}
