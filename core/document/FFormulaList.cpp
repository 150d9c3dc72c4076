#include "core/document/FFormulaList.h"

#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/Translate.h"
#include "core/document/FEditFormula.h"
#include "core/document/UFQFormula.h"
#include "core/framework/CompCalcLinkDocument.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// The grid's own sorting compares cell texts ignoring letter case.
class TCaseInsensitiveItem : public QTableWidgetItem {
public:
    explicit TCaseInsensitiveItem(const QString& AText) : QTableWidgetItem(AText) {}
    bool operator<(const QTableWidgetItem& AOther) const override {
        return text().compare(AOther.text(), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

TFormFormulaList::TFormFormulaList(QWidget* AOwner)
    : TFormMinMax(AOwner), FListPrivate(std::make_unique<TFQFormulaList>(tsPrivateOnly)),
      FListPublic(std::make_unique<TFQFormulaList>(tsPublicOnly)) {
    setObjectName(QStringLiteral("FormFormulaList"));
    setProperty("HelpContext", int(cHelpContext));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    MinTrackSize()->SetPoint({Scale(450), Scale(270)});
    resize(Scale(552), Scale(417));

    auto action = [this](const char* Name) {
        auto* a = new QAction(this);
        a->setObjectName(QLatin1String(Name));
        return a;
    };
    FActionNewFormula = action("ActionNewFormula");
    FActionEditFormula = action("ActionEditFormula");
    FActionCopyFormula = action("ActionCopyFormula");
    FActionDeleteFormula = action("ActionDeleteFormula");
    FActionMoveFormula = action("ActionMoveFormula");
    FActionFilter = action("ActionFilter");
    FActionFilter->setCheckable(true);
    FActionFilter->setChecked(FWantFilter);
    FActionOpenDBPath = action("ActionOpenDBPath");

    FToolBar = new QToolBar(this);
    FToolBar->setObjectName(QStringLiteral("ToolBar"));
    FToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FToolBar->addActions({FActionNewFormula, FActionEditFormula});
    FToolBar->addSeparator();
    FToolBar->addActions({FActionCopyFormula, FActionMoveFormula, FActionDeleteFormula});
    FToolBar->addSeparator();
    FToolBar->addActions({FActionFilter, FActionOpenDBPath});

    FPopupMenu = new QMenu(this);
    FPopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    FPopupMenu->addActions({FActionNewFormula, FActionEditFormula});
    FPopupMenu->addSeparator();
    FPopupMenu->addActions({FActionCopyFormula, FActionMoveFormula, FActionDeleteFormula});
    FPopupMenu->addSeparator();
    FPopupMenu->addAction(FActionOpenDBPath);

    FTabControlMain = new QTabBar(this);
    FTabControlMain->setObjectName(QStringLiteral("TabControlMain"));
    FTabControlMain->setExpanding(false);
    FTabControlMain->addTab(QString());
    FTabControlMain->addTab(QString());

    FPanelGrid = new QWidget(this);
    FPanelGrid->setObjectName(QStringLiteral("PanelGrid"));
    FGridFormulas = new QTableWidget(0, 3, FPanelGrid);
    FGridFormulas->setObjectName(QStringLiteral("GridFormulas"));
    FGridFormulas->verticalHeader()->hide();
    FGridFormulas->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGridFormulas->setSelectionMode(QAbstractItemView::SingleSelection);
    FGridFormulas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGridFormulas->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    FGridFormulas->horizontalHeader()->setStretchLastSection(true);
    FGridFormulas->horizontalHeader()->setSectionsClickable(true);
    FGridFormulas->setColumnWidth(cColName, Scale(160));
    FGridFormulas->setColumnHidden(cColGUID, true);
    FGridFormulas->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* gridLayout = new QVBoxLayout(FPanelGrid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(FGridFormulas);

    FButtonHelp = new QPushButton(this);
    FButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    FButtonOK = new QPushButton(this);
    FButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    FButtonOK->setDefault(true);
    FButtonCancel = new QPushButton(this);
    FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    for (QPushButton* b : {FButtonHelp, FButtonOK, FButtonCancel})
        b->setMinimumWidth(Scale(88));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(Scale(6));
    buttons->addWidget(FButtonHelp);
    buttons->addStretch(1);
    buttons->addWidget(FButtonOK);
    buttons->addWidget(FButtonCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(FToolBar);
    layout->setSpacing(0);
    layout->addWidget(FTabControlMain);
    layout->addWidget(FPanelGrid, 1);
    layout->addSpacing(Scale(8));
    layout->addLayout(buttons);

    connect(FActionNewFormula, &QAction::triggered, this, &TFormFormulaList::NewFormula);
    connect(FActionEditFormula, &QAction::triggered, this, [this] { EditFormula(); });
    connect(FActionCopyFormula, &QAction::triggered, this, &TFormFormulaList::CopyFormula);
    connect(FActionDeleteFormula, &QAction::triggered, this, &TFormFormulaList::DeleteFormula);
    connect(FActionMoveFormula, &QAction::triggered, this, &TFormFormulaList::MoveFormula);
    connect(FActionFilter, &QAction::toggled, this, &TFormFormulaList::SetWantFilter);
    connect(FActionOpenDBPath, &QAction::triggered, this, &TFormFormulaList::OpenDBPath);
    connect(FTabControlMain, &QTabBar::currentChanged, this, [this] { RefreshGrid(); });
    connect(FGridFormulas, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!FRefreshing) RefreshActions();
    });
    connect(FGridFormulas, &QTableWidget::cellClicked, this, [this] { RefreshActions(); });
    connect(FGridFormulas, &QTableWidget::cellDoubleClicked, this, [this] {
        if (CurrentFormula()) accept();
    });
    connect(FGridFormulas, &QWidget::customContextMenuRequested, this, [this](const QPoint& At) {
        FPopupMenu->exec(FGridFormulas->viewport()->mapToGlobal(At));
    });
    connect(FGridFormulas->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int Column) {
                QHeaderView* header = FGridFormulas->horizontalHeader();
                const Qt::SortOrder order =
                    header->sortIndicatorSection() == Column &&
                            header->sortIndicatorOrder() == Qt::AscendingOrder
                        ? Qt::DescendingOrder
                        : Qt::AscendingOrder;
                header->setSortIndicatorShown(true);
                header->setSortIndicator(Column, order);
                FGridFormulas->sortItems(Column, order);
            });
    connect(FButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FButtonHelp, &QPushButton::clicked, this, [] {
        if (UHtmlHelp::FQHtmlHelp) UHtmlHelp::FQHtmlHelp->HelpContext(cHelpContext, true, false);
    });

    ApplyTexts();
    RefreshGrid();
    // Wide enough for every caption of the toolbar.
    const QMargins margins = layout->contentsMargins();
    resize(std::max(width(), FToolBar->sizeHint().width() + margins.left() + margins.right()),
           height());
}

TFormFormulaList::~TFormFormulaList() {
    // A list leaves its formulas alive when it goes.
    FListPrivate->Clear();
    FListPublic->Clear();
}

void TFormFormulaList::ApplyTexts() {
    setWindowTitle(Tr(u"Formeln"));
    const struct {
        QAction* Action;
        const char16_t* Caption;
        const char16_t* Hint;
    } actions[] = {
        {FActionNewFormula, u"Neu", u"Neue Formel"},
        {FActionEditFormula, u"Bearbeiten", u"Formel bearbeiten"},
        {FActionCopyFormula, u"Kopieren", u"Formel kopieren"},
        {FActionDeleteFormula, u"Loeschen", u"Formel loeschen"},
        {FActionMoveFormula, u"Verschieben", nullptr},
        {FActionFilter, u"Filter", u"Filtern auf das aktuelle Berechnungsmodul"},
        {FActionOpenDBPath, u"Dateipfad oeffnen", nullptr},
    };
    for (const auto& a : actions) {
        a.Action->setText(Tr(a.Caption));
        if (a.Hint) a.Action->setToolTip(Tr(a.Hint));
    }
    FTabControlMain->setTabText(cTabPublic, Tr(u"Oeffentlich"));
    FTabControlMain->setTabText(cTabPrivate, Tr(u"Privat"));
    FGridFormulas->setHorizontalHeaderLabels({Tr(u"Name"), Tr(u"Formel"), Tr(u"GUID")});
    FButtonHelp->setText(Tr(u"Hilfe"));
    FButtonOK->setText(Tr(u"&OK"));
    FButtonCancel->setText(Tr(u"&Abbrechen"));
    RefreshActions();
}

void TFormFormulaList::changeEvent(QEvent* Event) {
    if (Event->type() == QEvent::LanguageChange) ApplyTexts();
    TFormMinMax::changeEvent(Event);
}

TFQFormulaList* TFormFormulaList::CurrentList() const {
    return FTabControlMain->currentIndex() == cTabPrivate ? FListPrivate.get() : FListPublic.get();
}

int32_t TFormFormulaList::CurrentFormulaIndex() const {
    const QList<QTableWidgetSelectionRange> ranges = FGridFormulas->selectedRanges();
    if (ranges.isEmpty()) return -1;
    return ranges.constFirst().topRow();
}

TFQFormula* TFormFormulaList::CurrentFormula() const {
    const int32_t row = CurrentFormulaIndex();
    if (row < 0) return nullptr;
    const QTableWidgetItem* cell = FGridFormulas->item(row, cColGUID);
    if (!cell) return nullptr;
    const QUuid guid = QUuid::fromString(cell->text());
    if (guid.isNull()) return nullptr;
    const int32_t index = CurrentList()->IndexOf(guid);
    return index >= 0 ? CurrentList()->Items(index) : nullptr;
}

QString TFormFormulaList::DocumentClassName() const {
    return FSCM ? QLatin1String(FSCM->metaObject()->className()) : QString();
}

int32_t TFormFormulaList::RowOfGUID(const QString& AGUIDText) const {
    for (int32_t row = FGridFormulas->rowCount() - 1; row >= 0; --row) {
        const QTableWidgetItem* cell = FGridFormulas->item(row, cColGUID);
        if (cell && cell->text() == AGUIDText) return row;
    }
    return -1;
}

void TFormFormulaList::RefreshGrid() {
    const QScopedValueRollback<bool> refreshing(FRefreshing, true);
    TFQFormulaList* list = CurrentList();
    list->Sort();
    FGridFormulas->setColumnHidden(cColGUID, true);
    TFQFormula* remembered = CurrentFormula();
    const int32_t rememberedRow = CurrentFormulaIndex();

    const bool filtered = FWantFilter && FSCM;
    const QString className = DocumentClassName();
    FGridFormulas->clearSelection();
    FGridFormulas->setSortingEnabled(false);
    FGridFormulas->horizontalHeader()->setSortIndicatorShown(false);
    FGridFormulas->setRowCount(0);
    int32_t row = 0;
    for (int32_t i = 0; i < list->Count(); ++i) {
        const TFQFormula* formula = list->Items(i);
        if (filtered && !formula->WantModule(className)) continue;
        FGridFormulas->insertRow(row);
        FGridFormulas->setItem(row, cColName, new TCaseInsensitiveItem(formula->Name()));
        FGridFormulas->setItem(row, cColFormula,
                               new TCaseInsensitiveItem(formula->FormulaInOneLine()));
        FGridFormulas->setItem(row, cColGUID, new TCaseInsensitiveItem(formula->GUIDString()));
        ++row;
    }

    QPalette palette = FGridFormulas->palette();
    if (row > 0) {
        FPanelGrid->setEnabled(true);
        palette.setBrush(QPalette::Highlight, FGridFormulas->style()->standardPalette().highlight());
        int32_t select = -1;
        if (remembered)
            for (int32_t i = 0; i < row && select < 0; ++i) {
                const int32_t index =
                    list->IndexOf(QUuid::fromString(FGridFormulas->item(i, cColGUID)->text()));
                if (index >= 0 && list->Items(index)->IsEqual(remembered)) select = i;
            }
        if (select < 0) select = std::clamp(rememberedRow, 0, row - 1);
        FGridFormulas->selectRow(select);
        FGridFormulas->setCurrentCell(select, cColName);
    } else {
        // Nothing to choose: no highlighted row.
        palette.setBrush(QPalette::Highlight, palette.window());
        FPanelGrid->setEnabled(false);
    }
    FGridFormulas->setPalette(palette);
    RefreshActions();
}

void TFormFormulaList::RefreshActions() {
    const bool has = CurrentFormula() != nullptr;
    for (QAction* a : {FActionCopyFormula, FActionDeleteFormula, FActionEditFormula,
                       FActionMoveFormula})
        a->setEnabled(has);
    FActionMoveFormula->setToolTip(FTabControlMain->currentIndex() == cTabPrivate
                                       ? Tr(u"In die oeffentlichen verschieben")
                                       : Tr(u"In die privaten verschieben"));
}

void TFormFormulaList::Select(TFQFormula* AFormula) {
    if (!AFormula) return;
    const int32_t tab =
        FListPrivate->IndexOf(AFormula->GUID()) >= 0 ? cTabPrivate : cTabPublic;
    if (FTabControlMain->currentIndex() != tab) {
        const QSignalBlocker blocker(FTabControlMain);
        FTabControlMain->setCurrentIndex(tab);
    }
    RefreshGrid();
    const int32_t row = RowOfGUID(AFormula->GUIDString());
    if (row >= 0) {
        const QScopedValueRollback<bool> refreshing(FRefreshing, true);
        FGridFormulas->selectRow(row);
        FGridFormulas->setCurrentCell(row, cColName);
    }
    RefreshActions();
}

void TFormFormulaList::Select(const QUuid& AGUID) {
    int32_t index = FListPrivate->IndexOf(AGUID);
    if (index >= 0) {
        Select(FListPrivate->Items(index));
        return;
    }
    index = FListPublic->IndexOf(AGUID);
    if (index >= 0) Select(FListPublic->Items(index));
}

void TFormFormulaList::SetSCM(TSuperCalcModule* Value) {
    FSCM = Value;
    RefreshGrid();
}

void TFormFormulaList::SetWantFilter(bool Value) {
    if (Value == FWantFilter) return;
    FWantFilter = Value;
    {
        const QSignalBlocker blocker(FActionFilter);
        FActionFilter->setChecked(Value);
    }
    RefreshGrid();
}

void TFormFormulaList::SaveList() {
    const QString privateFile = UFQFormula::FormulaFileName(true);
    // Without the user's folder there is no private file to write.
    if (!privateFile.isEmpty()) FListPrivate->SaveToFile(privateFile, tsAll);
    FListPublic->SaveToFile(UFQFormula::FormulaFileName(false), tsAll);
}

void TFormFormulaList::NewFormula() {
    TFQFormula* previous = CurrentFormula();
    TFQFormula* formula = CurrentList()->Add(QString());
    RefreshGrid();
    Select(formula);
    if (!EditFormula()) {
        CurrentList()->Delete(formula, true);
        RefreshGrid();
        Select(previous);
    }
}

bool TFormFormulaList::EditFormula() {
    TFQFormula* formula = CurrentFormula();
    if (!formula) return false;
    TFormEditFormula editor(this);
    editor.SetFormula(formula);
    editor.SetSCM(FSCM.data());
    editor.SetCalculationFileName(FCalculationFileName);
    if (editor.exec() != QDialog::Accepted) return false;
    formula->Assign(editor.Formula());
    RefreshGrid();
    Select(formula);
    return true;
}

void TFormFormulaList::CopyFormula() {
    const TFQFormula* formula = CurrentFormula();
    if (!formula) return;
    TFQFormula* copy = CurrentList()->Add(formula->Name());
    copy->Assign(formula);
    RefreshGrid();
    Select(copy);
}

void TFormFormulaList::DeleteFormula() {
    TFQFormula* formula = CurrentFormula();
    if (!formula) return;
    if (YRKComCtrls::YRKMessageDlg(Tr(u"Formel loeschen?"), mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    CurrentList()->Delete(formula, true);
    RefreshGrid();
    RefreshActions();
}

void TFormFormulaList::MoveFormula() {
    TFQFormula* formula = CurrentFormula();
    if (!formula) return;
    formula->MoveToList(CurrentList() == FListPrivate.get() ? FListPublic.get()
                                                            : FListPrivate.get());
    RefreshGrid();
}

void TFormFormulaList::OpenDBPath() {
    BasicProc::OpenFolderAndSelectFile(
        UFQFormula::FormulaFileName(FTabControlMain->currentIndex() == cTabPrivate));
}
