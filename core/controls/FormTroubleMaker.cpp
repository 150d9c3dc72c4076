#include "core/controls/FormTroubleMaker.h"

#include "base/help/UHtmlHelp.h"
#include "base/rtl/Translate.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CalcMessager.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/FFluvon.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TFormTrouble::TFormTrouble(QWidget* AOwner) : TFormMinMax(AOwner) {
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    resize(565, 223);
    setMinimumSize(330, 200);
    FFilteredCalcMessager = new TFilteredCalcMessager(this);
    FFilteredCalcMessager->setObjectName(QStringLiteral("FilteredCalcMessager"));
    FFilteredCalcMessager->SetTabOnReturn(true);
    FFilteredCalcMessager->SetLinkBoxWidth(545);
    FFilteredCalcMessager->SetLinkBoxHeight(75);
    FFilteredCalcMessager->SetHideLinkBox(false);
    FFilteredCalcMessager->SetHiddenMessages(tsCalcMessageTypes{cmNoLink});
    FFilteredCalcMessager->SetShowHorizontalScrollBar(true);
    FFilteredCalcMessager->SetSmartHideHints(false);
    FFilteredCalcMessager->OnGetHelpContextId = [this](int32_t& HelpContext, int32_t MessageNo,
                                                       TCalcItem*) {
        const int32_t context = MessageHelpContext(MessageNo);
        if (context > 0) HelpContext = context;
    };
    FButtonClose = new QPushButton(QStringLiteral("OK"), this);
    FButtonClose->setDefault(true);
    connect(FButtonClose, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FButtonClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(FFilteredCalcMessager, 1);
    layout->addLayout(buttons);
}

TFormTrouble::~TFormTrouble() = default;

int32_t TFormTrouble::FormHelpContext() const {
    int32_t context = FFilteredCalcMessager->GetHelpContext();
    if (context <= 0)
        if (auto* form = qobject_cast<TFormFluvonBasic*>(FParentForm.data()))
            context = form->GetHelpContext(FFilteredCalcMessager->GetHelpWinControl());
    return context;
}

int32_t TFormTrouble::MessageHelpContext(int32_t /*MessageNumber*/) const {
    // The topics of the messages belong to the module's help project, whose
    // context table the help authoring tools supply; without them the
    // messager's own context stays.
    return FFilteredCalcMessager->GetHelpContext();
}

void TFormTrouble::Execute(QWidget* AControl) {
    const TCalcItem* item = FFilteredCalcMessager->GetCalcItem();
    setWindowTitle(Rtl::Translate(QStringLiteral("Meldungen")) + QStringLiteral(" - ") +
                   (item ? item->GetCaption() : QString()));
    if (!AControl) {
        FParentForm = nullptr;
        exec();
        return;
    }
    FParentForm = AControl->window();
    FHelpFile.clear();
    if (TCalcSource* source = ItemControls::CalcSourceOfControl(AControl))
        if (auto* document = qobject_cast<TSuperCalcModule*>(source->GetLinkedCalcModule()))
            FHelpFile = document->HelpFileName();
    if (FHelpFile.isEmpty())
        if (auto* main = qobject_cast<TFormFluvonMain*>(FParentForm.data()))
            if (!main->HelpProjectName().isEmpty())
                FHelpFile = main->HelpProjectName() + QStringLiteral(".chm");
    if (UHtmlHelp::FQHtmlHelp)
        UHtmlHelp::FQHtmlHelp->RegisterForm(
            this, FHelpFile.isEmpty() ? QStringList() : QStringList{FHelpFile},
            [this](uint16_t, int32_t& Data, bool& CallHelp) {
                Data = FormHelpContext();
                CallHelp = true;
                return true;
            });
    if (AControl->parentWidget()) {
        QPoint p = AControl->mapToGlobal(QPoint(0, AControl->height()));
        QScreen* screen = AControl->screen();
        if (!screen) screen = QGuiApplication::primaryScreen();
        if (screen) {
            const QRect area = screen->geometry();
            const QSize size = frameGeometry().size();
            if (p.y() + size.height() >= area.bottom() + 1)
                p.setY(AControl->mapToGlobal(QPoint(0, 0)).y() - size.height());
            if (p.x() < area.left()) p.setX(area.left());
            if (p.x() + size.width() >= area.right() + 1) p.setX(area.right() + 1 - size.width());
        }
        move(p);
    }
    show();
    activateWindow();
}

bool TFormTrouble::event(QEvent* Event) {
    // A click elsewhere closes the window.
    if (Event->type() == QEvent::WindowDeactivate && isVisible() && !IsModal()) {
        const bool result = TFormMinMax::event(Event);
        close();
        return result;
    }
    return TFormMinMax::event(Event);
}
