#include "windows/controlvalves/fCustomEditCVCurves.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/GraphicProc.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkHistory.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/controlvalves/SCMControlValves.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// The field columns of the pages.
constexpr int cFieldWidth = 420;
constexpr int cEditWidth = 150;
// The smallest height limit of a page (pixels).
constexpr int cMinHeightLimit = 480;

enum { rowDefault, rowCheckBox, rowSwitchGroup };

} // namespace

TFormCustomEditCVCurves::TFormCustomEditCVCurves(QWidget* AOwner) : TFormFluvon(AOwner) {
    setObjectName(QStringLiteral("FormCustomEditCVCurves"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    SetSavePos(spClose);
    SetSaveSize(ssNever);
    CalcSource1 = new TCalcSource(this);
    CalcSource1->setObjectName(QStringLiteral("CalcSource1"));
    CalcSource1->OnBeforeCalculate = [this](QObject*) { CalcSource1BeforeCalculate(); };
    CalcSource1->OnAfterCalculate = [this](QObject*) { CalcSource1AfterCalculate(); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PanelGroup = new QWidget(this);
    PanelGroup->setObjectName(QStringLiteral("PanelGroup"));
    auto* groupLayout = new QVBoxLayout(PanelGroup);
    groupLayout->setContentsMargins(Scale(5), Scale(5), Scale(5), Scale(5));
    ScrollBox = new QScrollArea(PanelGroup);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setWidgetResizable(false);
    QPalette palette = ScrollBox->palette();
    palette.setColor(QPalette::Window,
                     GraphicProc::ToQColor(GraphicProc::GetFQColor(cciColoredBg, 0)));
    ScrollBox->setPalette(palette);
    ScrollBox->setAutoFillBackground(true);
    groupLayout->addWidget(ScrollBox);
    layout->addWidget(PanelGroup, 1);

    PanelButtons = new QWidget(this);
    PanelButtons->setObjectName(QStringLiteral("PanelButtons"));
    PanelButtons->setFixedHeight(Scale(40));
    auto* buttons = new QHBoxLayout(PanelButtons);
    buttons->setContentsMargins(Scale(8), Scale(6), Scale(8), Scale(6));
    buttons->addStretch(1);
    ButtonOk = new QPushButton(Tr("OK"), PanelButtons);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), PanelButtons);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setAutoDefault(false);
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    layout->addWidget(PanelButtons);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormCustomEditCVCurves::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    auto* params = new TCalcNumContParam(this);
    params->setObjectName(QStringLiteral("CalcNumContParam1"));
    auto* align = new TCalcNumContAllign(this);
    align->setObjectName(QStringLiteral("CalcNumContAllign1"));
    align->SetWidth(cFieldWidth);
    align->SetEditWidth(cEditWidth);
    align->SetButtonWidth(50);
    AutoAlignGroupBox = new TAutoAlignGroupBox;
    AutoAlignGroupBox->setObjectName(QStringLiteral("AutoAlignGroupBox"));
    AutoAlignGroupBox->SetDetailLevel(dlHigh);
    AutoAlignGroupBox->setProperty("HelpContext", 1001);
    AutoAlignGroupBox->SetShowFrame({});
    AutoAlignGroupBox->AlignProps()->SetFixedWidth(fwDesigned);
    AutoAlignGroupBox->Frame()->SetLeft(5);
    AutoAlignGroupBox->Frame()->SetTop(0);
    AutoAlignGroupBox->HeadProps()->DetailButton()->SetVisible(false);
    AutoAlignGroupBox->HeadProps()->HeadLine()->SetVisible(false);
    AutoAlignGroupBox->SetCalcNumContParam(params);
    AutoAlignGroupBox->SetCalcNumContAllign(align);
    AutoAlignGroupBox->resize(Scale(cFieldWidth + 30), Scale(40));
    ScrollBox->setWidget(AutoAlignGroupBox);
    AutoAlignGroupBox->OnAfterAlign = [this](QObject*) { AutoAlignGroupBoxAfterAlign(); };
}

TFormCustomEditCVCurves::~TFormCustomEditCVCurves() {
    CalcSource1->OnBeforeCalculate = nullptr;
    CalcSource1->OnAfterCalculate = nullptr;
    if (AutoAlignGroupBox) AutoAlignGroupBox->OnAfterAlign = nullptr;
    // The controls go before the source they are bound through.
    delete ScrollBox->takeWidget();
    CalcSource1->SetLinkedCalcModule(nullptr);
}

TCustomSCM3ControlValves* TFormCustomEditCVCurves::SCM() const {
    return fSCM.data();
}

TCalcMessageContainer* TFormCustomEditCVCurves::StoredCalcMessageContainer() const {
    return fStoreCalcMessageContainer.data();
}

void TFormCustomEditCVCurves::StoreSCM(TCustomSCM3ControlValves* ASCM) {
    fSnapShot.reset();
    if (!ASCM) return;
    fSnapShot = std::make_unique<TSnapShot>(ASCM);
    fSnapShot->Take();
}

void TFormCustomEditCVCurves::Restore() {
    if (!fSCM || !fSnapShot) return;
    // Restored through the document, with its own snapshot set aside meanwhile.
    std::unique_ptr<TSnapShot> other = fSCM->ExchangeSnapShot(std::move(fSnapShot));
    auto putBack = qScopeGuard([this, &other] {
        if (fSCM) fSnapShot = fSCM->ExchangeSnapShot(std::move(other));
    });
    fSCM->RestoreFromSnapShot();
}

void TFormCustomEditCVCurves::SetSCM3ControlValves(TCustomSCM3ControlValves* ASCM) {
    StoreSCM(ASCM);
    fSCM = ASCM;
    CalcSource1->SetLinkedCalcModule(ASCM);
    // The controls are made once; a page initialised again rebinds them.
    if (!fBuilt && ASCM) {
        fBuilt = true;
        BuildPage();
        // The nested groups sort their controls first, the innermost first.
        QList<TCustomAutoAlignGroupBox*> boxes =
            AutoAlignGroupBox->findChildren<TCustomAutoAlignGroupBox*>();
        for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
            (*it)->Loaded();
    }
    AutoAlignGroupBox->Loaded();
    AutoAlignGroupBox->DefaultAlign();
    fCharIsCalculated = true;
    if (UHtmlHelp::FQHtmlHelp && ASCM) {
        QStringList files;
        if (const QString file = ASCM->HelpFileName(); !file.isEmpty()) files << file;
        UHtmlHelp::FQHtmlHelp->RegisterForm(this, files,
                                            [this](uint16_t Command, int32_t& Data, bool& Call) {
                                                return MyFormContextIdHelp(Command, Data, Call);
                                            });
    }
}

void TFormCustomEditCVCurves::Initialize(TCustomSCM3ControlValves* aSCM, const QString& aCaption) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool changeCursor = aSCM ? aSCM->GetChangeScreenCursor() : true;
    if (aSCM) aSCM->SetChangeScreenCursor(false);
    auto finally = qScopeGuard([this, aSCM, changeCursor] {
        fInitOk = true;
        QApplication::restoreOverrideCursor();
        if (aSCM) aSCM->SetChangeScreenCursor(changeCursor);
    });
    fStoreCalcMessageContainer = aSCM ? aSCM->GetCalcMessages() : nullptr;
    SetSCM3ControlValves(aSCM);
    setWindowTitle(aCaption);
    AutoAlignGroupBox->MoreDetails();
}

void TFormCustomEditCVCurves::CheckInit() const {
    if (!fInitOk) throw EAbort(QStringLiteral("Init not performed (TFormCustomEditCVCurves)"));
}

void TFormCustomEditCVCurves::setVisible(bool Visible) {
    if (Visible) CheckInit();
    TFormFluvon::setVisible(Visible);
    if (Visible) AutoAlignGroupBox->DefaultAlign();
}

int TFormCustomEditCVCurves::exec() {
    CheckInit();
    return TFormFluvon::exec();
}

void TFormCustomEditCVCurves::ButtonOkClick() {
    PostChanges();
    done(fCharIsCalculated ? QDialog::Rejected : QDialog::Accepted);
}

void TFormCustomEditCVCurves::done(int Result) {
    if (fSCM) {
        fSCM->BeginUpdate();
        auto end = qScopeGuard([this] {
            if (fSCM) fSCM->EndUpdate(false);
        });
        CalcSource1->SetLinkedCalcModule(nullptr);
    }
    TFormFluvon::done(Result);
}

void TFormCustomEditCVCurves::CalcSource1BeforeCalculate() {
    setUpdatesEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TFormCustomEditCVCurves::CalcSource1AfterCalculate() {
    TCustomSCM3ControlValves* d = SCM();
    TCalcParameter* valid = d ? d->CalcParameterByName(QStringLiteral("NoOfValidOps")) : nullptr;
    const Extended count = valid ? valid->GetCalcValue() : 0;
    ButtonOk->setEnabled(MathUtil::IsAvail(count) && count > 0 && count < 4);
    fCharIsCalculated = false;
    // What the calculation hid or showed closes up.
    if (AutoAlignGroupBox) AutoAlignGroupBox->DefaultAlign();
    setUpdatesEnabled(true);
    // Balanced against the bracket's start; a step run without it leaves
    // the cursor as it is.
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

int32_t TFormCustomEditCVCurves::HeightLimit(const QScreen* Screen) {
    const int screen = Screen ? Screen->availableGeometry().height() : 0;
    return std::max(cMinHeightLimit, screen * 3 / 4);
}

void TFormCustomEditCVCurves::AutoAlignGroupBoxAfterAlign() {
    if (fAligning || !AutoAlignGroupBox) return;
    const QScopedValueRollback<bool> guard(fAligning, true);
    const QMargins margins = PanelGroup->layout()->contentsMargins();
    const int wanted = Scale(10) + PanelButtons->height() + margins.top() + margins.bottom() +
                       AutoAlignGroupBox->height();
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const int limit = HeightLimit(shown);
    int width = AutoAlignGroupBox->width() + Scale(10) + margins.left() + margins.right();
    if (wanted > limit) width += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    resize(width, std::min(wanted, limit));
}

bool TFormCustomEditCVCurves::MyFormContextIdHelp(uint16_t, int32_t& ContextId, bool&) {
    TCustomSCM3ControlValves* d = SCM();
    auto* main = d ? qobject_cast<TFormFluvonMain*>(d->parent()) : nullptr;
    if (main) {
        QString item;
        for (QWidget* w = focusWidget(); w && item.isEmpty() && w != this; w = w->parentWidget())
            item = ItemControls::ItemNameOfControl(w);
        int32_t context = 0;
        if (!item.isEmpty()) {
            try {
                context = main->ContextIdOfItem(item);
            } catch (const std::exception&) {
                context = 0;
            }
        }
        ContextId = context;
    }
    return true;
}

TAutoAlignGroupBox* TFormCustomEditCVCurves::AddGroup(TCustomAutoAlignGroupBox* Parent,
                                                      const QString& Caption,
                                                      int32_t HelpContext) {
    return UModuleWindowPages::AddHeadedGroup(Parent ? Parent : AutoAlignGroupBox, Caption,
                                              HelpContext, dlHigh);
}

void TFormCustomEditCVCurves::AddRow(TCustomAutoAlignGroupBox* Group, const char* Name, int Kind) {
    TCustomSCM3ControlValves* d = SCM();
    // A page serves one-phase and two-phase documents: an item the
    // document does not have gets no control.
    if (!d || !d->CalcItemByName(QLatin1String(Name))) return;
    using O = UModuleWindowPages::TEControlOption;
    UModuleWindowPages::TControlRow row{Name};
    if (Kind == rowCheckBox) row.Options = {O::coCheckBox};
    if (Kind == rowSwitchGroup) row.Options = {O::coSwitchGroup};
    // Shown at every detail level of the page.
    UModuleWindowPages::AddControls(this, CalcSource1, Group, {row}, dlLow);
}

void TFormCustomEditCVCurves::AddItems(TCustomAutoAlignGroupBox* Group,
                                       std::initializer_list<const char*> Names) {
    for (const char* name : Names)
        AddRow(Group, name, rowDefault);
    ItemControls::ConnectFQDialogs(this, Group);
}

void TFormCustomEditCVCurves::AddCheckBox(TCustomAutoAlignGroupBox* Group, const char* Name) {
    AddRow(Group, Name, rowCheckBox);
}

void TFormCustomEditCVCurves::AddSwitchGroup(TCustomAutoAlignGroupBox* Group, const char* Name) {
    AddRow(Group, Name, rowSwitchGroup);
}

QWidget* TFormCustomEditCVCurves::ControlOf(const QString& ItemName) const {
    if (!AutoAlignGroupBox) return nullptr;
    for (QWidget* w : AutoAlignGroupBox->findChildren<QWidget*>())
        if (ItemControls::ItemNameOfControl(w).compare(ItemName, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}
