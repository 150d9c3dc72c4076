#include "windows/regression/fEditXYProperties.h"

#include "base/forms/GraphicProc.h"
#include "base/rtl/Translate.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/UFQMainFormPageList.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// The example field: a long label of 158 pixels, the value and the unit.
constexpr int32_t cLongLabelWidth = 158;
constexpr int32_t cExampleWidth = 440;

} // namespace

TFormXYProperties::TFormXYProperties(QWidget* AOwner) : TFormFluvon(AOwner) {
    setObjectName(QStringLiteral("FormXYProperties"));
    setWindowTitle(Tr("XY-Parameter"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    CalcSource1 = new TCalcSource(this);
    CalcSource1->setObjectName(QStringLiteral("CalcSource1"));

    auto* layout = new QVBoxLayout(this);
    // One page without tabs.
    PageControl1 = new QWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* page = new QVBoxLayout(PageControl1);
    page->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1, 1);

    GroupBoxSettings = new QGroupBox(Tr("Einstellungen"), PageControl1);
    GroupBoxSettings->setObjectName(QStringLiteral("GroupBoxSettings"));
    auto* grid = new QGridLayout(GroupBoxSettings);
    LabelCaption = new QLabel(Tr("Bezeichnung"), GroupBoxSettings);
    EditCaption = new QLineEdit(GroupBoxSettings);
    EditCaption->setObjectName(QStringLiteral("EditCaption"));
    LabelShortCaption = new QLabel(Tr("Kuerzel"), GroupBoxSettings);
    EditShortCaption = new QLineEdit(GroupBoxSettings);
    EditShortCaption->setObjectName(QStringLiteral("EditShortCaption"));
    LabelQuantity = new QLabel(Tr("Physikalische Groesse"), GroupBoxSettings);
    EditQuantity = new QLineEdit(GroupBoxSettings);
    EditQuantity->setObjectName(QStringLiteral("EditQuantity"));
    EditQuantity->setReadOnly(true);
    EditQuantity->setFocusPolicy(Qt::NoFocus);
    QPalette face = EditQuantity->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    EditQuantity->setPalette(face);
    Button1 = new QPushButton(QStringLiteral("..."), GroupBoxSettings);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(Tr("Physikalische Groesse auswaehlen"));
    Button1->setMinimumWidth(Button1->sizeHint().width());
    LabelCaption->setBuddy(EditCaption);
    LabelShortCaption->setBuddy(EditShortCaption);
    grid->addWidget(LabelCaption, 0, 0);
    grid->addWidget(EditCaption, 0, 1, 1, 2);
    grid->addWidget(LabelShortCaption, 1, 0);
    grid->addWidget(EditShortCaption, 1, 1, 1, 2);
    grid->addWidget(LabelQuantity, 2, 0);
    grid->addWidget(EditQuantity, 2, 1);
    grid->addWidget(Button1, 2, 2);
    grid->setColumnStretch(1, 1);
    page->addWidget(GroupBoxSettings);

    GroupBoxExample = new QGroupBox(Tr("Beispiel"), PageControl1);
    GroupBoxExample->setObjectName(QStringLiteral("GroupBoxExample"));
    auto* example = new QVBoxLayout(GroupBoxExample);
    CalcNumContainer1 = new TCalcNumContainer(GroupBoxExample);
    CalcNumContainer1->setObjectName(QStringLiteral("CalcNumContainer1"));
    CalcNumContainer1->SetDetailLevel(dlHigh);
    CalcNumContainer1->SetCalcInfoIcons(TCalcInfoIcons{});
    CalcNumContainer1->SetLabelStyle(ExtCalcControls::lsBoth);
    CalcNumContainer1->SetLongLabelWidth(cLongLabelWidth);
    CalcNumContainer1->SetWidth(Scale(cExampleWidth));
    CalcNumContainer1->setMinimumSize(Scale(cExampleWidth), CalcNumContainer1->height());
    example->addWidget(CalcNumContainer1);
    page->addWidget(GroupBoxExample);
    page->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonOk = new QPushButton(Tr("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);

    connect(EditCaption, &QLineEdit::editingFinished, this, [this] { EditCaptionExit(); });
    connect(EditShortCaption, &QLineEdit::editingFinished, this,
            [this] { EditShortCaptionExit(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(int(mrCancel)); });
    setTabOrder(EditCaption, EditShortCaption);
    setTabOrder(EditShortCaption, Button1);

    resize(std::max(Scale(479), sizeHint().width()), std::max(Scale(224), sizeHint().height()));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFormXYProperties::~TFormXYProperties() {
    // The example leaves the document before the source goes.
    CalcNumContainer1->SetCalcSource(nullptr);
    CalcSource1->SetLinkedCalcModule(nullptr);
}

void TFormXYProperties::Initialize(tVarQuantityParameter* x) {
    fx = x;
    if (!x) return;
    CalcSource1->SetLinkedCalcModule(x->CalcModule());
    CalcNumContainer1->SetCalcSource(CalcSource1);
    CalcNumContainer1->SetCalcItemName(x->Name());
    EditCaption->setText(x->GetCaption());
    EditShortCaption->setText(x->GetShortCaption());
    EditQuantity->setText(x->GetQuantityName());
}

void TFormXYProperties::EditCaptionExit() {
    if (fx && fx->GetCaption() != EditCaption->text()) fx->SetCaption(EditCaption->text());
}

void TFormXYProperties::EditShortCaptionExit() {
    if (fx && fx->GetShortCaption() != EditShortCaption->text())
        fx->SetShortCaption(EditShortCaption->text());
}

void TFormXYProperties::Button1Click() {
    if (!fx) return;
    fx->SelectQuantity();
    EditQuantity->setText(fx->GetQuantityName());
    Navigate(jaReturn, true);
}

void TFormXYProperties::ButtonOkClick() {
    // What is still being typed counts: a value in the example, a caption.
    PostChanges();
    if (EditCaption->hasFocus()) EditCaptionExit();
    if (EditShortCaption->hasFocus()) EditShortCaptionExit();
    done(int(mrOk));
}
