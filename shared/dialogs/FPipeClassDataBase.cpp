/*
 * Shows the values of a pipe class in up to four list columns above three result fields.
 * SetColumnItem ties a column to a calculation item, and LayoutColumns places the column panels by
 * hand, since no Qt layout manages them. The fourth column needs two flags: the caller sets one
 * before showing, CheckPNClass works out the other on show and after a calculation of the cloned
 * source. OK applies the values before closing, while Cancel only rejects and leaves the undoing
 * to the caller.
 */
#include "shared/dialogs/FPipeClassDataBase.h"

#include "base/help/UHtmlHelp.h"
#include "base/rtl/Translate.h"
#include "core/controls/ExtCalcControlsEditList.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkModules.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>

#include <QVBoxLayout>
#include <algorithm>

TFormPipeClassDataBase::TFormPipeClassDataBase(QWidget* AOwner) : TFormValueDialog(AOwner) {
    setObjectName(QStringLiteral("FormPipeClassDataBase"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Rohrleitung")));
    setMinimumWidth(550);
    setMaximumWidth(550);
    setMinimumHeight(346);
    resize(550, 346);

    auto* layout = new QVBoxLayout(this);
    FColumnArea = new QWidget(this);
    FColumnArea->setObjectName(QStringLiteral("PanelColumns"));
    FColumnArea->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(FColumnArea, 1);
    FColumnArea->installEventFilter(this);
    static const char* const names[] = {"PipeClass", "DN", "PN", "PNclass"};
    // The index is the column number that SetColumnItem, LayoutColumns and CheckPNClass count on;
    // 3 is the column that can drop out. Index 1 yields PanelDN, FQCalcLabelDN and
    // FQCalcEditListDN.
    for (int32_t i = 0; i < 4; ++i) {
        TColumn& column = FColumns[i];
        column.Panel = new QWidget(FColumnArea);
        column.Panel->setObjectName(QStringLiteral("Panel") + QLatin1String(names[i]));
        auto* box = new QVBoxLayout(column.Panel);
        box->setContentsMargins(0, 0, 0, 0);
        column.Label = new TFQCalcLabel(column.Panel);
        column.Label->setObjectName(QStringLiteral("FQCalcLabel") + QLatin1String(names[i]));
        column.Label->setWordWrap(true);
        column.List = new TFQCalcEditList(column.Panel);
        column.List->setObjectName(QStringLiteral("FQCalcEditList") + QLatin1String(names[i]));
        // A click on an entry, or walking to it with the keys, takes it: the
        // choice does not wait for a double click before OK.
        column.List->SetSelectOnClick(true);
        column.List->SetSelectOnWalk(true);
        QPalette palette = column.List->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        column.List->setPalette(palette);
        box->addWidget(column.Label);
        box->addWidget(column.List, 1);
    }

    FResultPanel = new QWidget(this);
    FResultPanel->setObjectName(QStringLiteral("PanelResults"));
    auto* results = new QVBoxLayout(FResultPanel);
    results->setContentsMargins(4, 0, 4, 0);
    auto field = [&](const char* Name) {
        auto* f = new TCalcNumContainer(FResultPanel);
        f->setObjectName(QLatin1String(Name));
        // The height a field has on creation becomes its minimum, so the layout cannot squeeze it.
        f->setMinimumHeight(f->height());
        results->addWidget(f);
        return f;
    };
    FDiP = field("CalcNumContainerDiP");
    FDaP = field("CalcNumContainerDaP");
    FTP = field("CalcNumContainerTP");
    layout->addWidget(FResultPanel);

    auto* buttons = new QHBoxLayout;
    FButtonHelp = new QPushButton(Rtl::Translate(QStringLiteral("Hilfe")), this);
    FButtonOk = new QPushButton(Rtl::Translate(QStringLiteral("OK")), this);
    FButtonCancel = new QPushButton(Rtl::Translate(QStringLiteral("Abbrechen")), this);
    FButtonOk->setDefault(true);
    buttons->addWidget(FButtonHelp);
    buttons->addStretch();
    buttons->addWidget(FButtonOk);
    buttons->addWidget(FButtonCancel);
    layout->addLayout(buttons);
    connect(FButtonOk, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FButtonHelp, &QPushButton::clicked, this, [this] { HelpClick(); });
}

void TFormPipeClassDataBase::SetColumnItem(int32_t Column, const QString& Name) {
    if (Column < 0 || Column > 3) return;
    // CheckPNClass reads this name back from the label of column 3 to find the item.
    FColumns[Column].Label->SetCalcItemName(Name);
    FColumns[Column].List->SetCalcMultiSwitchName(Name);
}

// The last visible column takes what the others leave, which absorbs rounding and the Scale(5)
// deduction. With w = 500 and Scale(5) = 5, four columns get 120, 120, 120 and 140, three get 161,
// 161 and 178.
void TFormPipeClassDataBase::LayoutColumns() {
    const QMargins margins = FColumnArea->contentsMargins();
    const int32_t w = FColumnArea->width() - margins.left() - margins.right();
    const int32_t h = FColumnArea->height() - margins.top() - margins.bottom();
    int32_t x = margins.left();
    auto place = [&](int32_t Index, int32_t Width) {
        FColumns[Index].Panel->setGeometry(x, margins.top(), Width, h);
        x += Width;
    };
    if (FShowPNClass && FPNClassInLayout) {
        const int32_t each = w / 4 - Scale(5);
        place(0, each);
        place(1, each);
        place(2, each);
        place(3, std::max(0, w - 3 * each));
        FColumns[3].Panel->setVisible(true);
    } else {
        const int32_t each = w / 3 - Scale(5);
        place(0, each);
        place(1, each);
        place(2, std::max(0, w - 2 * each));
        FColumns[3].Panel->setGeometry(x, margins.top(), 0, h);
        FColumns[3].Panel->setVisible(false);
    }
    FColumnArea->update();
}

void TFormPipeClassDataBase::CheckPNClass() {
    if (!FShowPNClass) return;
    bool utilized = false;
    // Without a clone, a name or an item, the column counts as not utilized and leaves the layout.
    if (TAncestorCalcModule* module = CalcModuleClone()) {
        const QString name = FColumns[3].Label->GetCalcItemName();
        TCalcItem* item = name.isEmpty() ? nullptr : module->CalcItemByName(name);
        utilized = item && item->GetUtilized();
    }
    // This can run after a calculation, so the columns are laid out only when the state flips.
    if (utilized == FPNClassInLayout) return;
    FPNClassInLayout = utilized;
    LayoutColumns();
}

void TFormPipeClassDataBase::CalcSourceCloneAfterCalculate(QObject* Sender) {
    TFormValueDialog::CalcSourceCloneAfterCalculate(Sender);
    CheckPNClass();
}

void TFormPipeClassDataBase::showEvent(QShowEvent* Event) {
    TFormValueDialog::showEvent(Event);
    // One invisible field hides the whole panel, so a single result name left empty in
    // TDPipeClass::InitForm takes the other two results with it.
    FResultPanel->setVisible(!FDiP->Invisible() && !FDaP->Invisible() && !FTP->Invisible());
    CheckPNClass();
    // CheckPNClass returns without a layout when its flag is unchanged or the column is not
    // offered, so the columns are placed here in either case.
    LayoutColumns();
}

bool TFormPipeClassDataBase::eventFilter(QObject* Watched, QEvent* Event) {
    // The panels do not follow their parent by themselves. The event still goes on to the base
    // class.
    if (Watched == FColumnArea && Event->type() == QEvent::Resize) LayoutColumns();
    return TFormValueDialog::eventFilter(Watched, Event);
}

void TFormPipeClassDataBase::OkClick() {
    // Must come before accept: TDPipeClass::Execute returns at once on Accepted and writes no
    // values itself.
    ApplyValues();
    accept();
}

void TFormPipeClassDataBase::HelpClick() {
    // Without a help object the button does nothing.
    if (UHtmlHelp::FQHtmlHelp)
        UHtmlHelp::FQHtmlHelp->HelpContext(uint32_t(HelpContext()), false, true);
}
