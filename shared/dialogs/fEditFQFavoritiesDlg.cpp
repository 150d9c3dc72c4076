/*
 * Shows the available and the favourite manufacturers in two sorted lists and moves entries
 * between them. TFavoritesPage::Fill distributes a table's records over the lists, the buttons and
 * double clicks move entries through MoveSelected and MoveAll, and TakeInto writes the favourites'
 * list back. The dialog wraps one such page: InitCDS has to come before SetFavorites, since only
 * the latter fills the lists. The caller's string list is kept by pointer and read again in
 * OkProcess, so it must live until the dialog is closed.
 */
#include "shared/dialogs/fEditFQFavoritiesDlg.h"

#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The item data slot that carries the manufacturer number; it has to travel with the name on every
// move, because TakeInto reads it back.
constexpr int cNumberRole = Qt::UserRole;

// Both lists keep their entries sorted as names are compared everywhere in
// the program: ignoring case.
void AddSorted(QListWidget* List, const QString& Name, const QVariant& Number) {
    int32_t row = 0;
    // With <= a name equal to an existing one goes behind it, so equal names keep the order in
    // which they arrive. "beta" put into "Alpha", "Beta", "Gamma" passes rows 0 and 1 and lands at
    // row 2.
    while (row < List->count() && List->item(row)->text().compare(Name, Qt::CaseInsensitive) <= 0)
        ++row;
    auto* item = new QListWidgetItem(Name);
    item->setData(cNumberRole, Number);
    List->insertItem(row, item);
}

QListWidget* NewList(QWidget* Parent, const char* Name) {
    auto* list = new QListWidget(Parent);
    list->setObjectName(QLatin1String(Name));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

QPushButton* NewButton(QWidget* Parent, const char* Name, const QString& Caption) {
    auto* button = new QPushButton(Caption, Parent);
    button->setObjectName(QLatin1String(Name));
    // In a dialog an auto-default button takes over the Enter key while it has the focus; switched
    // off, Enter stays with the dialog's default button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The page object and all its widgets are children of APage and are deleted with it. The buttons
// must exist before their common width is measured and before UpdateButtons runs at the end.
TFavoritesPage::TFavoritesPage(QWidget* APage) : QObject(APage) {
    setObjectName(QStringLiteral("FavoritesPage"));
    auto* grid = new QGridLayout(APage);
    Hint = new QLabel(Rtl::Translate(QStringLiteral("Hier koennen Sie die Hersteller waehlen, die in "
                                                    "der Favoritenansicht angezeigt werden.")),
                      APage);
    Hint->setObjectName(QStringLiteral("LabelHint"));
    Hint->setWordWrap(true);
    grid->addWidget(Hint, 0, 0, 1, 3);
    SourceLabel = new QLabel(Rtl::Translate(QStringLiteral("Verfuegbare Hersteller:")), APage);
    DestLabel = new QLabel(Rtl::Translate(QStringLiteral("Favoriten:")), APage);
    Source = NewList(APage, "ListBoxSource");
    Dest = NewList(APage, "ListBoxDest");
    SourceLabel->setBuddy(Source);
    DestLabel->setBuddy(Dest);
    grid->addWidget(SourceLabel, 1, 0);
    grid->addWidget(DestLabel, 1, 2);
    grid->addWidget(Source, 2, 0);
    grid->addWidget(Dest, 2, 2);
    auto* buttons = new QVBoxLayout;
    IncludeButton = NewButton(APage, "ButtonInclude", QStringLiteral(">"));
    IncludeAllButton = NewButton(APage, "ButtonIncludeAll", QStringLiteral(">>"));
    ExcludeButton = NewButton(APage, "ButtonExclude", QStringLiteral("<"));
    ExcludeAllButton = NewButton(APage, "ButtonExcludeAll", QStringLiteral("<<"));
    buttons->addStretch();
    // Narrow buttons leave the width to the manufacturers' names.
    const int width = IncludeButton->fontMetrics().horizontalAdvance(QStringLiteral("<<")) +
                      2 * IncludeButton->fontMetrics().height();
    for (QPushButton* button : {IncludeButton, IncludeAllButton, ExcludeButton, ExcludeAllButton}) {
        button->setFixedWidth(width);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    grid->addLayout(buttons, 2, 1);
    // Both lists share the width, whatever their entries.
    for (QListWidget* list : {Source, Dest}) {
        list->setMinimumWidth(0);
        // Ignored drops the size hint of the contents, so the equal stretch of columns 0 and 2
        // alone decides the widths.
        list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    QWidget::setTabOrder(Source, IncludeButton);
    QWidget::setTabOrder(IncludeButton, IncludeAllButton);
    QWidget::setTabOrder(IncludeAllButton, ExcludeButton);
    QWidget::setTabOrder(ExcludeButton, ExcludeAllButton);
    QWidget::setTabOrder(ExcludeAllButton, Dest);

    // The clicks go through lambdas because the clicked signal's checked flag has no counterpart
    // in these methods.
    connect(IncludeButton, &QPushButton::clicked, this, [this] { Include(); });
    connect(IncludeAllButton, &QPushButton::clicked, this, [this] { IncludeAll(); });
    connect(ExcludeButton, &QPushButton::clicked, this, [this] { Exclude(); });
    connect(ExcludeAllButton, &QPushButton::clicked, this, [this] { ExcludeAll(); });
    connect(Source, &QListWidget::itemDoubleClicked, this, [this] { Include(); });
    connect(Dest, &QListWidget::itemDoubleClicked, this, [this] { Exclude(); });
    UpdateButtons();
}

// Both lists are emptied first, so a null or closed table leaves them empty. The loop moves the
// cursor of Table to its end, so a caller that needs its position should pass a cursor of its own.
void TFavoritesPage::Fill(TClientDataSet* Table, const QString& NameField,
                          const TStringList* Favorites, const QString& NumberField) {
    Source->clear();
    Dest->clear();
    if (Table && Table->Active()) {
        // The field objects are fetched once; each read in the loop returns the value of the
        // record the cursor is then on.
        const TField* name = Table->FieldByName(NameField);
        const TField* number =
            NumberField.isEmpty() ? Table->Fields(0) : Table->FieldByName(NumberField);
        for (Table->First(); !Table->Eof(); Table->Next()) {
            const QString text = name->AsString();
            const bool favorite = Favorites && Favorites->Contains(text);
            AddSorted(favorite ? Dest : Source, text, number->AsInteger());
        }
    }
    UpdateButtons();
}

// The old content goes first, then the names follow in the order of the list shown. A list that
// doesn't own its objects gets names only, as nobody would delete the numbers.
void TFavoritesPage::TakeInto(TStringList& Favorites) const {
    Favorites.Clear();
    for (int32_t row = 0; row < Dest->count(); ++row) {
        const QListWidgetItem* item = Dest->item(row);
        if (!Favorites.OwnsObjects()) {
            Favorites.Add(item->text());
            continue;
        }
        // The number stays with the unique_ptr until the list is found to hold this very object;
        // otherwise it is deleted at the end of the pass.
        auto number = std::make_unique<TManufacturerNo>(item->data(cNumberRole).toInt());
        // A list that ignores a duplicate name leaves its number to us.
        if (Favorites.Objects(Favorites.AddObject(item->text(), number.get())) == number.get())
            number.release();
    }
}

void TFavoritesPage::MoveSelected(QListWidget* From, QListWidget* To) {
    int32_t first = -1;
    for (int32_t row = 0; row < From->count() && first < 0; ++row)
        if (From->item(row)->isSelected()) first = row;
    // Runs from the bottom up, because taking a row out shifts the rows below it. With rows 1 and
    // 3 of five selected, row 3 goes first, then row 1; afterwards row 1, the former row 2, is
    // selected.
    for (int32_t row = From->count() - 1; row >= 0; --row) {
        if (!From->item(row)->isSelected()) continue;
        // takeItem hands over ownership. AddSorted makes a new item from the name and number, so
        // the old one is deleted here.
        std::unique_ptr<QListWidgetItem> item(From->takeItem(row));
        AddSorted(To, item->text(), item->data(cNumberRole));
    }
    SelectAfterMove(From, first < 0 ? 0 : first);
}

// Copies every entry before clearing From, which deletes its items; no row shifts during the loop.
void TFavoritesPage::MoveAll(QListWidget* From, QListWidget* To) {
    for (int32_t row = 0; row < From->count(); ++row)
        AddSorted(To, From->item(row)->text(), From->item(row)->data(cNumberRole));
    From->clear();
    SelectAfterMove(From, 0);
}

void TFavoritesPage::SelectAfterMove(QListWidget* From, int32_t Index) {
    From->setFocus();
    From->clearSelection();
    // Index 4 with three entries left gives row 2; an emptied list gives -1 and nothing is
    // selected.
    const int32_t row = std::min(Index, From->count() - 1);
    if (row >= 0) From->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    UpdateButtons();
}

void TFavoritesPage::UpdateButtons() {
    IncludeButton->setEnabled(Source->count() > 0);
    IncludeAllButton->setEnabled(Source->count() > 0);
    ExcludeButton->setEnabled(Dest->count() > 0);
    ExcludeAllButton->setEnabled(Dest->count() > 0);
}

TFormEditFQFavoritesDlg::TFormEditFQFavoritesDlg(QWidget* AOwner) : TFormOptionsDlg(AOwner) {
    setObjectName(QStringLiteral("FormEditFQFavoritesDlg"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Favoritenauswahl")));
    setMinimumSize(Scale(540), Scale(540));
    resize(Scale(640), Scale(540));

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetFavorites"));
    FPage = new TFavoritesPage(page);
    AddPage(page, Rtl::Translate(QStringLiteral("Favoriten")));
    SetWantTree(true);
    setTabOrder(FPage->Dest, ButtonOK());
    setTabOrder(ButtonOK(), ButtonCancel());
    FPage->Source->setFocus();
}

TFormEditFQFavoritesDlg::~TFormEditFQFavoritesDlg() = default;

// Works on a cloned cursor, so sorting and the walk in Fill leave the caller's position alone.
// Without an open table FTable stays null, and Fill then shows empty lists.
void TFormEditFQFavoritesDlg::InitCDS(TClientDataSet* Table, const QString& ManufacturerFieldName) {
    FManufacturerFieldName = ManufacturerFieldName;
    FTable.reset();
    if (!Table || !Table->Active()) return;
    FTable = std::make_unique<TClientDataSet>();
    FTable->CloneCursor(Table, true);
    FTable->SetIndexFieldNames(ManufacturerFieldName);
}

void TFormEditFQFavoritesDlg::SetFavorites(TStringList& Favorites, bool ActuatorProperties) {
    Q_UNUSED(ActuatorProperties);
    FFavorites = &Favorites;
    FillLists();
}

void TFormEditFQFavoritesDlg::FillLists() {
    if (FFavorites)
        FPage->Fill(FTable.get(), FManufacturerFieldName, FFavorites);
    else
        FPage->Fill(nullptr, QString(), nullptr);
}

// The one place where the caller's list is changed.
void TFormEditFQFavoritesDlg::OkProcess() {
    if (FFavorites) FPage->TakeInto(*FFavorites);
}
