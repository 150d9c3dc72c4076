/*
 * Runs the dialog that shows and edits one safety valve series, and a smaller dialog that picks or
 * names a material to assign to it. After construction the caller passes the series and assignment
 * data sets to Init, which takes save points, fills the lookups and binds the mapper, the grid and
 * a row listener. Text editors are bound through the mapper, while combo and check boxes write
 * with WriteField and are redrawn from the record when a write is refused. The flags fShowing,
 * fOnlyRead and fJustRead decide whether such writes happen. Closing goes through done, which
 * posts or cancels the series row; UndoChanges returns to the save points.
 */
#include "modules/safetyvalves/fEditSiVSeries.h"

#include "base/controls/DBFieldMapper.h"
#include "base/controls/DBGridModel.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncConvert.h"
#include "core/database/DMSiVDB.h"
#include "core/windows/UcxControlProcs.h"
#include "shared/forms/FrameButtons.h"
#include "shared/forms/UDeviceGrid.h"
#include "shared/forms/UWebLink.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Captions are written as German source text in UTF-8, which the degree sign in "t,min [°C]"
// needs. The translation is fetched when the widget is built, so a window keeps the language it
// was opened with.
QString T(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

TDataModuleSIVDB* SIVDB() {
    return DMSiVDB::DataModuleSIVDB();
}

// Language number 2 counts as German; with any other number the windows fall back to the English
// names.
bool DatabaseIsGerman() {
    return SIVDB()->LanguageNo() == 2;
}

// Half of the window's size is subtracted, so the final size must be set before this call. A free
// area of 1920 x 1040 at the origin and a window of 525 x 420 give the position (697, 310).
// Without a primary screen the window stays where it is.
void CentreOnScreen(QWidget* W) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        W->move(screen->availableGeometry().center() - W->rect().center());
}

// A temperature typed into the material window: NULL (an invalid variant)
// for a text that is no number.
QVariant Temperature(const QString& Text) {
    // Blank text returns the same invalid variant as unreadable text, so AddMaterial needs just
    // isValid to tell a limit from no limit.
    if (Text.trimmed().isEmpty()) return {};
    Extended value = 0;
    if (!Rtl::TryStrToFloat(StrFunc::MakeValidFloat(Text.trimmed()), value)) return {};
    return QVariant(double(value));
}

// The position of a caption becomes the number that SelectorChanged stores, with position 0
// standing for no choice. Reordering a caption array would therefore change the meaning of stored
// records.
template <class Captions> void AddCaptions(QComboBox* Combo, const Captions& Texts) {
    for (const char16_t* text : Texts)
        Combo->addItem(Rtl::Translate(QString::fromUtf16(text)));
}

// The series' fields of application and their check boxes.
const char* const cApplicationFields[] = {"Gas",       "Liquid",       "OverheatedSteam",
                                          "Corrosive", "HeatTransfer", "CleanService"};
// Runs parallel to cApplicationFields: index 1 pairs "Fluessigkeiten" with Liquid, for example. A
// new entry has to go into both arrays at the same place, and the loops that count to 6 must
// follow.
const char* const cApplicationCaptions[] = {"Gas",       "Fluessigkeiten", "Dampf",
                                            "Korrosion", "Heizung",        "Clean Service"};
// German first, as on the page.
const char* const cMemoFields[] = {"Info", "InfoE"};
// Index 0 is German and 1 is English here, in cMemoFields and in the caption arrays of the
// description page. JustRead relies on this to hide one language.
const char* const cLinkFields[] = {"GermanLink", "EnglishLink"};

// The columns of the material grid.
enum : int { colEnglishName, colGermanName, colTMin, colTMax, colSeriesID, colMaterialId };

} // namespace

// ---- the material window ---------------------------------------------------------------------

TFormNewMaterial::TFormNewMaterial(QWidget* AOwner)
    : TFormMinMax(AOwner), fMaterials(std::make_unique<TClientDataSet>()) {
    setObjectName(QStringLiteral("FormNewMaterial"));
    setWindowTitle(T("Material"));
    fFormIsGerman = DatabaseIsGerman();
    // Chooses the name that is listed and sorted by. The item data holds the German name in either
    // case, because AddMaterial searches for materials by GermanName.
    const QString listField =
        fFormIsGerman ? QStringLiteral("GermanName") : QStringLiteral("EnglishName");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* groupMaterial = new QGroupBox(T("Ein Material aus der Datenbank waehlen"), this);
    groupMaterial->setObjectName(QStringLiteral("GroupMaterial"));
    auto* materialLayout = new QVBoxLayout(groupMaterial);
    fLookup = new QComboBox(groupMaterial);
    fLookup->setObjectName(QStringLiteral("LookupMaterial"));
    // A name that is not in the list names a new material.
    fLookup->setEditable(true);
    // Keeps Enter from adding the typed text to the list. ButtonMaterialFromDatabaseClick reads a
    // new name from the edit text instead.
    fLookup->setInsertPolicy(QComboBox::NoInsert);
    // The combo box has a completer just because it was made editable above; on a box that is not
    // editable this pointer would be null.
    fLookup->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    materialLayout->addWidget(fLookup);
    layout->addWidget(groupMaterial);

    auto* groupLimits = new QGroupBox(T("Einsatzgrenzen"), this);
    groupLimits->setObjectName(QStringLiteral("GroupLimits"));
    auto* limits = new QGridLayout(groupLimits);
    fEditTMin = new QLineEdit(groupLimits);
    fEditTMin->setObjectName(QStringLiteral("EditTMin"));
    fEditTMax = new QLineEdit(groupLimits);
    fEditTMax->setObjectName(QStringLiteral("EditTMax"));
    auto* labelMin = new QLabel(T("t,min [°C]"), groupLimits);
    auto* labelMax = new QLabel(T("t,max [°C]"), groupLimits);
    labelMin->setBuddy(fEditTMin);
    labelMax->setBuddy(fEditTMax);
    limits->addWidget(labelMin, 0, 0);
    limits->addWidget(labelMax, 0, 1);
    limits->addWidget(fEditTMin, 1, 0);
    limits->addWidget(fEditTMax, 1, 1);
    for (QLineEdit* edit : {fEditTMin, fEditTMax})
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(groupLimits);
    layout->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    fButtonOk = new QPushButton(T("OK"), this);
    fButtonOk->setObjectName(QStringLiteral("ButtonOK"));
    fButtonOk->setDefault(true);
    fButtonCancel = new QPushButton(T("Abbrechen"), this);
    fButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addWidget(fButtonOk);
    buttons->addWidget(fButtonCancel);
    layout->addLayout(buttons);
    // The name has to be taken over before accept ends the dialog, since AddMaterial reads
    // NewMaterialName as soon as exec returns.
    connect(fButtonOk, &QPushButton::clicked, this, [this] {
        ButtonMaterialFromDatabaseClick();
        accept();
    });
    connect(fButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The materials in the order of the name shown, on a cursor of our own.
    if (SIVDB()->SIVMaterial->Active()) {
        // The clone has its own position and index, so sorting and walking it does not move the
        // current record of the shared SIVMaterial.
        fMaterials->CloneCursor(SIVDB()->SIVMaterial, true);
        fMaterials->SetIndexFieldNames(listField);
        for (fMaterials->First(); !fMaterials->Eof(); fMaterials->Next())
            fLookup->addItem(fMaterials->FieldByName(listField)->AsString(),
                             fMaterials->FieldByName(QStringLiteral("GermanName"))->AsString());
    }
    // Qt selects the first item added to an empty box. Going back to -1 clears the text, so "OK"
    // without a choice gives an empty name and nothing is assigned.
    fLookup->setCurrentIndex(-1);
    for (QWidget* w : {static_cast<QWidget*>(fLookup), static_cast<QWidget*>(fEditTMin),
                       static_cast<QWidget*>(fEditTMax)})
        w->installEventFilter(this);
    // The tab order follows the same path as Enter does in eventFilter; change the two together.
    setTabOrder(fLookup, fEditTMin);
    setTabOrder(fEditTMin, fEditTMax);
    setTabOrder(fEditTMax, fButtonOk);
    setTabOrder(fButtonOk, fButtonCancel);

    // A dialog frame of the size its captions need, at least 244 x 170.
    layout->activate();
    // The layout was activated just before, so the size hint already covers the translated
    // captions. A hint of 300 x 150 gives a window of 300 x 170.
    setFixedSize(std::max(244, sizeHint().width()), std::max(170, sizeHint().height()));
    CentreOnScreen(this);
    fLookup->setFocus();
}

TFormNewMaterial::~TFormNewMaterial() = default;

// Handles Enter in the material box and the two limits itself, because the dialog would otherwise
// take the key as a click on its default button and close too early. Other keys, and Enter on any
// other widget, go to the base class.
bool TFormNewMaterial::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter walks from the material to the limits and to "OK".
            QWidget* next = Watched == fLookup     ? static_cast<QWidget*>(fEditTMin)
                            : Watched == fEditTMin ? static_cast<QWidget*>(fEditTMax)
                            : Watched == fEditTMax ? static_cast<QWidget*>(fButtonOk)
                                                   : nullptr;
            if (next) {
                next->setFocus();
                return true;
            }
        }
    }
    return TFormMinMax::eventFilter(Watched, Event);
}

// Turns the text shown into the name that AddMaterial looks up in GermanName. In an English list,
// choosing "Brass" with the German name "Messing" as its data yields "Messing"; a text that is not
// listed is returned as typed and becomes a new material.
void TFormNewMaterial::ButtonMaterialFromDatabaseClick() {
    const QString text = fLookup->currentText().trimmed();
    // An empty name tells AddMaterial that there is nothing to assign, so a name left from an
    // earlier click must not survive.
    if (text.isEmpty()) {
        fNewMaterialName.clear();
        return;
    }
    // MatchFixedString compares whole texts without regard to case, so "messing" finds "Messing"
    // instead of being taken for a new material.
    const int index = fLookup->findText(text, Qt::MatchFixedString);
    fNewMaterialName = index >= 0 ? fLookup->itemData(index).toString() : text;
}

// ---- the series window -----------------------------------------------------------------------

TFormEditSiVSeries::TFormEditSiVSeries(QWidget* AOwner)
    : TFormFluvon(AOwner), fMapper(std::make_unique<TDBFieldMapper>()),
      fManufacturers(std::make_unique<TClientDataSet>()) {
    setObjectName(QStringLiteral("FormEditSiVSeries"));
    setWindowTitle(T("Baureihe"));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    // Enter ends a line of a description instead of moving the focus.
    SetKeyNavigate(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    fPages = new QTabWidget(this);
    fPages->setObjectName(QStringLiteral("PageControl"));
    auto* pageValve = new QWidget;
    pageValve->setObjectName(QStringLiteral("TabSheetValve"));
    auto* pageMaterials = new QWidget;
    pageMaterials->setObjectName(QStringLiteral("TabSheetMaterials"));
    auto* pageDescription = new QWidget;
    pageDescription->setObjectName(QStringLiteral("TabSheetDescription"));
    fPages->addTab(pageValve, T("Sicherheitsventil"));
    fPages->addTab(pageMaterials, T("Werkstoffe"));
    fPages->addTab(pageDescription, T("Beschreibung"));
    layout->addWidget(fPages, 1);
    fButtons = new TFrameBaseButtons(this);
    ButtonOK()->setText(T("OK"));
    layout->addWidget(fButtons);
    // The three pages must exist before SetOnlyRead and SeriesRowChanged run below, since both use
    // the pages' widgets without checking the pointers.
    CreatePageValve(pageValve);
    CreatePageMaterials(pageMaterials);
    CreatePageDescription(pageDescription);
    // When the mapper reports a change in the data, the selectors that it does not bind itself
    // have to be redrawn, along with the state of the link buttons.
    fMapper->OnDataChange = [this] { SeriesRowChanged(); };

    setFixedWidth(525);
    setMinimumHeight(420);
    // The width is fixed, while the height starts at what the captions need and can be changed by
    // the user down to 420.
    resize(525, std::max(420, sizeHint().height()));
    CentreOnScreen(this);
    SetOnlyRead(false);
    // There is no data set yet, so this first call just puts the window into its empty state, with
    // the link buttons disabled.
    SeriesRowChanged();
    fEditSeriesName->setFocus();
}

// Cuts the callbacks before the members go. OnDataChange is cleared first, so that detaching the
// mapper cannot call SeriesRowChanged during destruction. The data sets come from the caller and
// are detached here, not closed or deleted.
TFormEditSiVSeries::~TFormEditSiVSeries() {
    fMapper->OnDataChange = nullptr;
    fMatCrossLink.reset();
    fMapper->SetDataSet(nullptr);
    fMaterialModel->SetDataSet(nullptr);
}

// The buttons belong to the frame, so this works just after fButtons has been created in the
// constructor.
QPushButton* TFormEditSiVSeries::ButtonOK() const {
    return fButtons->ButtonOK();
}

QPushButton* TFormEditSiVSeries::ButtonCancel() const {
    return fButtons->ButtonCancel();
}

// Builds the first page with two kinds of editor. The series name is bound to the mapper; the
// combo and check boxes get handlers that write their field themselves and are filled by
// ShowSelections.
void TFormEditSiVSeries::CreatePageValve(QWidget* Page) {
    auto* layout = new QGridLayout(Page);
    layout->setColumnStretch(1, 1);
    int row = 0;
    // Row is captured by reference, so each call moves on by one line, and the check box and group
    // below continue from the row reached here.
    auto addRow = [&](const char* Caption, QWidget* Editor) {
        auto* label = new QLabel(T(Caption), Page);
        label->setBuddy(Editor);
        layout->addWidget(label, row, 0);
        layout->addWidget(Editor, row, 1);
        ++row;
    };
    fEditSeriesName = new QLineEdit(Page);
    fEditSeriesName->setObjectName(QStringLiteral("EditSeriesName"));
    // The binding lets the mapper carry the text between the editor and the field, which is why
    // this editor has no handler here.
    fMapper->AddText(fEditSeriesName, QStringLiteral("SeriesName"));
    addRow("Baureihe:", fEditSeriesName);
    fLookupManufacturer = new QComboBox(Page);
    fLookupManufacturer->setObjectName(QStringLiteral("LookupManufacturer"));
    addRow("Hersteller:", fLookupManufacturer);
    fLookupStandard = new QComboBox(Page);
    fLookupStandard->setObjectName(QStringLiteral("LookupStandard"));
    addRow("Standard:", fLookupStandard);
    auto newCombo = [&](const char* Name) {
        auto* combo = new QComboBox(Page);
        combo->setObjectName(QLatin1String(Name));
        return combo;
    };
    fComboCharGas = newCombo("ComboCharGas");
    AddCaptions(fComboCharGas, BasicDecl::cSIOpeningChar);
    addRow("Oeffnungscharak.Gas/Dampf:", fComboCharGas);
    fComboCharLiq = newCombo("ComboCharLiq");
    AddCaptions(fComboCharLiq, BasicDecl::cSIOpeningChar);
    addRow("Oeffnungscharakt. Fluessigkeiten:", fComboCharLiq);
    fComboType = newCombo("ComboType");
    AddCaptions(fComboType, BasicDecl::cSIType);
    addRow("Typ", fComboType);
    fComboConnection = newCombo("ComboConnection");
    AddCaptions(fComboConnection, BasicDecl::cSIConnection);
    addRow("Anschluss", fComboConnection);
    fComboBellows = newCombo("ComboBellows");
    AddCaptions(fComboBellows, BasicDecl::cSIBellows);
    addRow("Faltenbalg", fComboBellows);
    fCheckAPI526 = new QCheckBox(T("Berechnung nach API 526"), Page);
    fCheckAPI526->setObjectName(QStringLiteral("CheckAPI526"));
    // Column 0 stays empty, because the check box carries its own caption.
    layout->addWidget(fCheckAPI526, row++, 1);

    auto* application = new QGroupBox(T("Einsatzbereich"), Page);
    application->setObjectName(QStringLiteral("GroupApplication"));
    auto* checks = new QGridLayout(application);
    for (int32_t i = 0; i < 6; ++i) {
        fApplication[i] = new QCheckBox(T(cApplicationCaptions[i]), application);
        fApplication[i]->setObjectName(QStringLiteral("Check") +
                                       QLatin1String(cApplicationFields[i]));
        // Three boxes to a line: index 4, HeatTransfer, lands in row 1, column 1.
        checks->addWidget(fApplication[i], i / 3, i % 3);
        const char* field = cApplicationFields[i];
        // The signal clicked comes from the user's action and not from setChecked, so redrawing
        // the boxes does not write them back. The captured field points to a string literal and
        // stays valid after the loop.
        connect(fApplication[i], &QCheckBox::clicked, this, [this, field](bool Checked) {
            if (fShowing || fOnlyRead) return;
            // The box has already changed its tick by now. When the write is refused, it is set
            // back to what the record holds.
            if (!fMapper->WriteField(QLatin1String(field), Checked)) ShowSelections();
        });
    }
    layout->addWidget(application, row++, 0, 1, 2);
    // Row is now one past the last used line; the stretch there takes up spare height and keeps
    // the editors together at the top.
    layout->setRowStretch(row, 1);

    // The signal activated is sent for a choice by the user, not for setCurrentIndex. The last
    // argument of SelectorChanged says how "no choice" is stored: 0 for the two opening
    // characteristics and the type, NULL for connection and bellows.
    connect(fComboCharGas, &QComboBox::activated, this,
            [this] { SelectorChanged(fComboCharGas, "CharIdGas", false); });
    connect(fComboCharLiq, &QComboBox::activated, this,
            [this] { SelectorChanged(fComboCharLiq, "CharIdLiq", false); });
    connect(fComboType, &QComboBox::activated, this,
            [this] { SelectorChanged(fComboType, "Type", false); });
    connect(fComboConnection, &QComboBox::activated, this,
            [this] { SelectorChanged(fComboConnection, "Connection", true); });
    connect(fComboBellows, &QComboBox::activated, this,
            [this] { SelectorChanged(fComboBellows, "Bellows", true); });
    connect(fCheckAPI526, &QCheckBox::clicked, this, [this](bool Checked) {
        if (fShowing || fOnlyRead) return;
        // This field takes the numbers 1 and 0, unlike the fields of application, which are
        // written as booleans.
        if (!fMapper->WriteField(QStringLiteral("API526"), Checked ? 1 : 0)) ShowSelections();
    });
    // What is stored is the id kept as item data, not the position in the list, which depends on
    // the sorting by name.
    connect(fLookupManufacturer, &QComboBox::activated, this, [this](int Index) {
        if (fOnlyRead) return;
        if (!fMapper->WriteField(QStringLiteral("ManufacturerID"),
                                 fLookupManufacturer->itemData(Index)))
            ShowSelections();
    });
    connect(fLookupStandard, &QComboBox::activated, this, [this](int Index) {
        // SetOnlyRead leaves the standard disabled, so a write can happen just after the caller
        // has enabled the box.
        if (fOnlyRead || !fLookupStandard->isEnabled()) return;
        if (!fMapper->WriteField(QStringLiteral("StandardId"), fLookupStandard->itemData(Index)))
            ShowSelections();
    });
}

// Sets up the grid as a chain: the data set feeds fMaterialModel, the proxy fMaterialSort orders
// it, and the view shows the proxy. A row number from the view must be mapped back before it is
// used on the data set.
void TFormEditSiVSeries::CreatePageMaterials(QWidget* Page) {
    auto* layout = new QVBoxLayout(Page);
    auto* bar = new QToolBar(Page);
    bar->setObjectName(QStringLiteral("BarMaterials"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    fActionAddMat = new QAction(T("Hinzufuegen"), this);
    fActionAddMat->setObjectName(QStringLiteral("ActionAddMat"));
    fActionAddMat->setToolTip(T("Material hinzufuegen"));
    fActionDelMat = new QAction(T("Loeschen"), this);
    fActionDelMat->setObjectName(QStringLiteral("ActionDelMat"));
    fActionDelMat->setToolTip(T("Material loeschen"));
    bar->addAction(fActionAddMat);
    bar->addAction(fActionDelMat);
    connect(fActionAddMat, &QAction::triggered, this, [this] { AddMaterial(); });
    connect(fActionDelMat, &QAction::triggered, this, [this] { DeleteMaterial(); });
    layout->addWidget(bar);

    fMaterialModel = new TDBGridModel(this);
    // The order must match the column enum above, since captions, editing, hiding and sorting
    // address columns by those numbers: "tMin" is the third field and colTMin is 2.
    for (const char* field :
         {"EnglishName", "GermanName", "tMin", "tMax", "SeriesID", "MaterialId"})
        fMaterialModel->AddColumn(QLatin1String(field));
    fMaterialModel->SetColumnCaption(colEnglishName, T("Material (Englisch)"));
    fMaterialModel->SetColumnCaption(colGermanName, T("Material (Deutsch)"));
    fMaterialModel->SetColumnCaption(colTMin, T("t,min [°C]"));
    fMaterialModel->SetColumnCaption(colTMax, T("t,max [°C]"));
    // The limits belong to the assignment and can be changed in place. The names come from the
    // material and stay fixed in the grid.
    for (const int column : {colTMin, colTMax})
        fMaterialModel->SetColumnEditable(column, true);
    fMaterialSort = new QSortFilterProxyModel(this);
    fMaterialSort->setSourceModel(fMaterialModel);
    fMaterialSort->setSortCaseSensitivity(Qt::CaseInsensitive);
    fGridMaterial = new QTableView(Page);
    fGridMaterial->setObjectName(QStringLiteral("GridMaterial"));
    fGridMaterial->setModel(fMaterialSort);
    fGridMaterial->setSelectionBehavior(QAbstractItemView::SelectRows);
    fGridMaterial->setSelectionMode(QAbstractItemView::SingleSelection);
    fGridMaterial->setEditTriggers(QAbstractItemView::DoubleClicked |
                                   QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
    fGridMaterial->verticalHeader()->hide();
    fGridMaterial->horizontalHeader()->setSectionResizeMode(colEnglishName, QHeaderView::Stretch);
    fGridMaterial->horizontalHeader()->setSectionResizeMode(colGermanName, QHeaderView::Stretch);
    // The two key columns are part of the model but mean nothing to the user.
    fGridMaterial->setColumnHidden(colSeriesID, true);
    fGridMaterial->setColumnHidden(colMaterialId, true);
    for (const int column : {colTMin, colTMax})
        UcxControlProcs::ConvertToSpinEditColumn(*fGridMaterial, column);
    fGridMaterial->sortByColumn(colEnglishName, Qt::AscendingOrder);
    // Header clicks do not sort. The order is set in code, by the English name here and in Init,
    // and by the name shown in JustRead.
    fGridMaterial->setSortingEnabled(false);
    layout->addWidget(fGridMaterial, 1);
}

// Builds a memo and a link line for each language, German at index 0 and English at 1. The groups
// are kept in arrays so that JustRead can hide one language by its index.
void TFormEditSiVSeries::CreatePageDescription(QWidget* Page) {
    auto* layout = new QVBoxLayout(Page);
    const char* const memoCaptions[] = {"Beschreibung (Deutsch):", "Beschreibung (Englisch):"};
    const char* const linkCaptions[] = {"Link (Deutsch):", "Link (Englisch):"};
    for (int32_t l = 0; l < 2; ++l) {
        fDescriptionGroups[l] = new QGroupBox(T(memoCaptions[l]), Page);
        fDescriptionGroups[l]->setObjectName(QStringLiteral("GroupDescription") +
                                             QLatin1String(cMemoFields[l]));
        auto* memoLayout = new QVBoxLayout(fDescriptionGroups[l]);
        auto* memo = new QPlainTextEdit(fDescriptionGroups[l]);
        memo->setObjectName(QStringLiteral("Memo") + QLatin1String(cMemoFields[l]));
        // Tab moves on to the next editor instead of putting a tab character into the text.
        memo->setTabChangesFocus(true);
        memoLayout->addWidget(memo);
        fMapper->AddMemo(memo, QLatin1String(cMemoFields[l]));
        layout->addWidget(fDescriptionGroups[l], 1);
    }
    for (int32_t l = 0; l < 2; ++l) {
        fLinkGroups[l] = new QGroupBox(T(linkCaptions[l]), Page);
        fLinkGroups[l]->setObjectName(QStringLiteral("GroupLink") + QLatin1String(cLinkFields[l]));
        auto* linkLayout = new QHBoxLayout(fLinkGroups[l]);
        fLinks[l] = new QLineEdit(fLinkGroups[l]);
        fLinks[l]->setObjectName(QStringLiteral("Edit") + QLatin1String(cLinkFields[l]));
        fMapper->AddText(fLinks[l], QLatin1String(cLinkFields[l]));
        fLinkActions[l] = new QAction(T("Gehe zu"), this);
        fLinkActions[l]->setObjectName(l == 0 ? QStringLiteral("ActionLinkG")
                                              : QStringLiteral("ActionLinkE"));
        fLinkActions[l]->setToolTip(T("Gehe zur Internet-Seite"));
        const char* field = cLinkFields[l];
        // The address is read from the current record at the moment of the click, so the handler
        // stays right when the series row changes.
        connect(fLinkActions[l], &QAction::triggered, this,
                [this, field] { UWebLink::OpenWebLink(FieldText(field).trimmed()); });
        fLinkButtons[l] = new QPushButton(fLinkActions[l]->text(), fLinkGroups[l]);
        fLinkButtons[l]->setObjectName(QStringLiteral("ButtonGoTo") + QLatin1String(field));
        // A push button in a dialog becomes the default when it has the focus; without this line
        // Enter could open a web page instead of confirming the window.
        fLinkButtons[l]->setAutoDefault(false);
        // The button passes its click to the action, so there is one place that opens the link.
        connect(fLinkButtons[l], &QPushButton::clicked, fLinkActions[l], &QAction::trigger);
        linkLayout->addWidget(fLinks[l], 1);
        linkLayout->addWidget(fLinkButtons[l]);
        layout->addWidget(fLinkGroups[l]);
    }
}

// No data set, a closed one and an unknown field name give an empty text, which spares the callers
// these checks before Init has run.
QString TFormEditSiVSeries::FieldText(const char* Name) const {
    if (!fSeries || !fSeries->Active()) return {};
    const TField* field = fSeries->FindField(QLatin1String(Name));
    return field ? field->AsString() : QString();
}

// Returns -1 when there is no series row with an id. In done this value switches off the search
// for the series after posting.
int32_t TFormEditSiVSeries::CurrentSeriesId() const {
    const TField* field =
        fSeries && fSeries->Active() ? fSeries->FindField(QStringLiteral("SeriesID")) : nullptr;
    return field && !field->IsNull() ? field->AsInteger() : -1;
}

// Clears both lists before filling them, so a repeated Init does not double the entries. The items
// carry their ids as data, which ShowSelections searches and the handlers write. A source table
// that is not active leaves its list empty.
void TFormEditSiVSeries::FillLookups() {
    const QSignalBlocker blockMakers(fLookupManufacturer);
    const QSignalBlocker blockStandards(fLookupStandard);
    fLookupManufacturer->clear();
    fLookupStandard->clear();
    // The manufacturers in the order of their names, on a cursor of our own.
    fManufacturers->Close();
    if (SIVDB()->SIVManufacturer->Active()) {
        fManufacturers->CloneCursor(SIVDB()->SIVManufacturer, true);
        fManufacturers->SetIndexFieldNames(QStringLiteral("ManufacturerName"));
        for (fManufacturers->First(); !fManufacturers->Eof(); fManufacturers->Next())
            fLookupManufacturer->addItem(
                fManufacturers->FieldByName(QStringLiteral("ManufacturerName"))->AsString(),
                fManufacturers->FieldByName(QStringLiteral("ManufacturerID"))->Value());
    }
    // No index is set on this clone, so the standards are not sorted by name as the manufacturers
    // are. The clone is needed just for this loop.
    TClientDataSet standards;
    if (SIVDB()->FluvonStandard->Active()) {
        standards.CloneCursor(SIVDB()->FluvonStandard, true);
        for (standards.First(); !standards.Eof(); standards.Next())
            fLookupStandard->addItem(
                standards.FieldByName(QStringLiteral("StandardName"))->AsString(),
                standards.FieldByName(QStringLiteral("StandardId"))->Value());
    }
}

// Binds the window to the caller's data sets, either of which may be null. The lookups are filled
// before the mapper gets its data set, because ShowSelections can find an id just when its item
// already exists.
void TFormEditSiVSeries::Init(TClientDataSet* aCdsSeries, TClientDataSet* aCdsMatCross) {
    fSeries = aCdsSeries;
    fMatCross = aCdsMatCross;
    FillLookups();
    // The save points are taken before anything is bound or edited, so UndoChanges can go back to
    // the state on opening. The value -1 marks a data set that was missing or closed.
    fSavePoint = aCdsSeries && aCdsSeries->Active() ? aCdsSeries->SavePoint() : -1;
    fSavePointMat = SIVDB()->SIVMaterial->Active() ? SIVDB()->SIVMaterial->SavePoint() : -1;
    fSavePointMatCross = aCdsMatCross && aCdsMatCross->Active() ? aCdsMatCross->SavePoint() : -1;
    fMapper->SetDataSet(aCdsSeries);
    // Limits typing to the size of the database field; a field that reports no size leaves the
    // editor unlimited.
    if (TField* name = fMapper->Field(QStringLiteral("SeriesName")); name && name->Size() > 0)
        fEditSeriesName->setMaxLength(name->Size());
    fMaterialModel->SetDataSet(aCdsMatCross);
    // Drops a listener from an earlier Init before a new one is set, so that the old data set no
    // longer calls this window.
    fMatCrossLink.reset();
    if (aCdsMatCross)
        fMatCrossLink = std::make_unique<UDeviceGrid::TListLink>(aCdsMatCross,
                                                                 [this] { MaterialRowsChanged(); });
    fGridMaterial->sortByColumn(colEnglishName, Qt::AscendingOrder);
    fMaterialSort->sort(colEnglishName, Qt::AscendingOrder);
    // Both refreshes are called directly, so the window is right even if binding the data sets has
    // reported no change.
    SeriesRowChanged();
    MaterialRowsChanged();
}

// Reads the selections back from the record, both after a change of row and after a refused write.
// While it runs fShowing is true, and the handlers that test it write nothing; the guard restores
// the former value on leaving.
void TFormEditSiVSeries::ShowSelections() {
    const QScopedValueRollback<bool> guard(fShowing, true);
    // A missing or NULL field counts as 0, which is the entry for no choice.
    const auto value = [this](const char* Name) {
        const TField* field = fMapper->Field(QLatin1String(Name));
        return field && !field->IsNull() ? field->AsInteger() : 0;
    };
    // Stored numbers are item positions from 1 to Last, and anything else shows item 0. With Last
    // 3, a 2 selects item 2, while -1, 0 and 4 select item 0.
    const auto select = [](QComboBox* Combo, int32_t Value, int32_t Last) {
        const QSignalBlocker block(Combo);
        Combo->setCurrentIndex(Value >= 1 && Value <= Last ? Value : 0);
    };
    select(fComboConnection, value("Connection"), 3);
    select(fComboType, value("Type"), 3);
    select(fComboCharGas, value("CharIdGas"), 3);
    select(fComboCharLiq, value("CharIdLiq"), 3);
    // Bellows has one choice fewer than the other selectors, hence the 2.
    select(fComboBellows, value("Bellows"), 2);
    fCheckAPI526->setChecked(value("API526") != 0);
    for (int32_t i = 0; i < 6; ++i) {
        const TField* field = fMapper->Field(QLatin1String(cApplicationFields[i]));
        fApplication[i]->setChecked(field && !field->IsNull() && field->AsBoolean());
    }
    const auto lookup = [this](QComboBox* Combo, const char* Name) {
        const TField* field = fMapper->Field(QLatin1String(Name));
        const QSignalBlocker block(Combo);
        // An id without an item makes findData return -1. The box is then empty, as it is for
        // NULL, instead of keeping the entry of the previous series.
        Combo->setCurrentIndex(field && !field->IsNull() ? Combo->findData(field->Value()) : -1);
    };
    lookup(fLookupManufacturer, "ManufacturerID");
    lookup(fLookupStandard, "StandardId");
}

// Brings everything that depends on the current series row up to date. A link made up of blanks
// counts as empty.
void TFormEditSiVSeries::SeriesRowChanged() {
    ShowSelections();
    for (int32_t l = 0; l < 2; ++l) {
        const bool enabled = !FieldText(cLinkFields[l]).trimmed().isEmpty();
        // Action and button are separate objects joined just by the click, so both need their
        // state set.
        fLinkActions[l]->setEnabled(enabled);
        fLinkButtons[l]->setEnabled(enabled);
    }
}

// Deleting needs an assigned material and a window that can be edited. This is called by the
// listener on the assignments and by SetOnlyRead, as either condition can change alone.
void TFormEditSiVSeries::MaterialRowsChanged() {
    const bool rows = fMatCross && fMatCross->Active() && !fMatCross->IsEmpty();
    fActionDelMat->setEnabled(!fOnlyRead && rows);
}

// Writes the position of the chosen item as the value of the field. Position 2 writes 2; position
// 0 writes NULL if NullForNone is set and 0 otherwise.
void TFormEditSiVSeries::SelectorChanged(QComboBox* Combo, const char* Field, bool NullForNone) {
    if (fOnlyRead || fShowing) return;
    const int32_t index = Combo->currentIndex();
    const QVariant value = index > 0 ? QVariant(index) : NullForNone ? QVariant() : QVariant(0);
    // After a refused write the box would show a choice that the record does not have, so it is
    // read back.
    if (!fMapper->WriteField(QLatin1String(Field), value)) ShowSelections();
}

// Switches the window between editing and viewing, and can be called before Init. It disables the
// standard in both modes, so a caller that wants it open for a new series has to enable it after
// this call.
void TFormEditSiVSeries::SetOnlyRead(bool a) {
    fOnlyRead = a;
    // In a view opened by JustRead, "OK" is the button that closes the window and must stay
    // usable.
    ButtonOK()->setEnabled(!a || fJustRead);
    fActionAddMat->setEnabled(!a);
    MaterialRowsChanged();
    fMapper->SetReadOnly(a);
    fMaterialModel->SetReadOnly(a);
    // The selection mode goes with the read-only state, so a plain view has no chosen row that
    // suggests an action.
    fGridMaterial->setSelectionMode(a ? QAbstractItemView::NoSelection
                                      : QAbstractItemView::SingleSelection);
    fEditSeriesName->setReadOnly(a);
    // The memos are not kept as members, so they are found through the object tree.
    for (QPlainTextEdit* memo : findChildren<QPlainTextEdit*>())
        memo->setReadOnly(a);
    for (QLineEdit* link : fLinks)
        link->setReadOnly(a);
    // An existing series keeps its standard; the caller opens it for a new one.
    fLookupStandard->setEnabled(false);
    fLookupManufacturer->setEnabled(!a);
    for (QWidget* w : std::initializer_list<QWidget*>{fComboType, fComboConnection, fComboBellows,
                                                      fCheckAPI526, fComboCharGas, fComboCharLiq})
        w->setEnabled(!a);
    for (QCheckBox* check : fApplication)
        check->setEnabled(!a);
}

// Turns the window into a plain view in the language of the database; there is no way back to
// editing. Call it after Init, which sorts by the English name and would undo the German sorting
// set here.
void TFormEditSiVSeries::JustRead() {
    fJustRead = true;
    SetOnlyRead(true);
    ButtonCancel()->setVisible(false);
    // "OK" takes the place of "Abbrechen" and closes the view as it would.
    QObject::disconnect(ButtonOK(), &QPushButton::clicked, fButtons, nullptr);
    // The frame's own handler was removed just before, so the click leads to reject alone. Then
    // done sees fJustRead and neither posts nor cancels the series.
    connect(ButtonOK(), &QPushButton::clicked, this, &QDialog::reject);
    ButtonOK()->setEnabled(true);
    ButtonOK()->setDefault(true);
    // With one language left on the page, the titles no longer need to name it.
    for (QGroupBox* group : fDescriptionGroups)
        group->setTitle(BasicDecl::rsBeschreibung());
    for (QGroupBox* group : fLinkGroups)
        group->setTitle(BasicDecl::rsLink());
    const bool german = DatabaseIsGerman();
    // German first on the page: index 0 is the German group, 1 the English.
    const int32_t hidden = german ? 1 : 0;
    // A German database hides index 1, the English group, and leaves 1 - 1 = 0, the German one,
    // visible; otherwise it is the other way round.
    fDescriptionGroups[hidden]->setVisible(false);
    fLinkGroups[hidden]->setVisible(false);
    fLinks[hidden]->setVisible(false);
    fDescriptionGroups[1 - hidden]->setVisible(true);
    fLinkGroups[1 - hidden]->setVisible(true);
    // The grid follows the same choice: one name column is hidden, and the other is shown,
    // stretched and sorted by.
    fGridMaterial->setColumnHidden(german ? colEnglishName : colGermanName, true);
    fGridMaterial->setColumnHidden(german ? colGermanName : colEnglishName, false);
    const int sorted = german ? colGermanName : colEnglishName;
    fGridMaterial->horizontalHeader()->setSectionResizeMode(sorted, QHeaderView::Stretch);
    fGridMaterial->sortByColumn(sorted, Qt::AscendingOrder);
    fMaterialSort->sort(sorted, Qt::AscendingOrder);
}

// Returns the three data sets to the marks taken in Init, which also removes materials and
// assignments that AddMaterial has posted since then. A data set without a mark, or one closed in
// the meantime, is skipped.
void TFormEditSiVSeries::UndoChanges() {
    if (fSavePoint != -1 && fSeries && fSeries->Active()) fSeries->SetSavePoint(fSavePoint);
    if (fSavePointMat != -1 && SIVDB()->SIVMaterial->Active())
        SIVDB()->SIVMaterial->SetSavePoint(fSavePointMat);
    if (fSavePointMatCross != -1 && fMatCross && fMatCross->Active())
        fMatCross->SetSavePoint(fSavePointMatCross);
}

bool TFormEditSiVSeries::ExecuteNewMaterial(TFormNewMaterial& Form) {
    return Form.exec() == QDialog::Accepted;
}

// Assigns a material to the series in three steps: find the material by name or create it, refuse
// it if it is already assigned, then append the assignment with its limits. The dialog object
// lives until the end, because the limits are read from its editors after it has closed.
void TFormEditSiVSeries::AddMaterial() {
    if (fOnlyRead || !fMatCross || !fMatCross->Active()) return;
    auto form = std::make_unique<TFormNewMaterial>(this);
    // Nothing has been written up to here, so cancelling or leaving the name empty has no effect
    // on the data.
    if (!ExecuteNewMaterial(*form) || form->NewMaterialName().isEmpty()) return;
    const QString name = form->NewMaterialName();
    TClientDataSet* materials = SIVDB()->SIVMaterial;
    QVariant materialId;
    {
        TClientDataSet search;
        // The clone is opened with its settings reset, so a filter on the material table cannot
        // hide a material that exists, and the table's current record stays in place.
        search.CloneCursor(materials, true);
        // Ignoring case avoids a second material that differs just in capitals: "messing" takes
        // the id of "Messing".
        if (search.Locate(QStringLiteral("GermanName"), name, {loCaseInsensitive}))
            materialId = search.FieldByName(QStringLiteral("MaterialId"))->Value();
    }
    // The variant is still invalid when the search found nothing, which means the name is new.
    if (!materialId.isValid()) {
        const int32_t id = SIVDB()->GetMaxMaterialID();
        materials->Append();
        materials->FieldByName(QStringLiteral("MaterialId"))->SetAsInteger(id);
        materials->FieldByName(QStringLiteral("GermanName"))->SetAsString(name);
        // The user enters a single name, so it serves for both languages and the English list is
        // not left with a blank entry.
        materials->FieldByName(QStringLiteral("EnglishName"))->SetAsString(name);
        materials->Post();
        materialId = id;
    }
    const int32_t seriesId = CurrentSeriesId();
    {
        TClientDataSet search;
        search.CloneCursor(fMatCross, true);
        // Series and material together identify an assignment. The same material may belong to
        // other series, so searching by MaterialId alone would refuse too much.
        if (search.Locate(QStringLiteral("SeriesID;MaterialId"),
                          QVariantList{seriesId, materialId})) {
            YRKComCtrls::YRKMessageDlg(
                QStringLiteral("Fehler: Das Material ist der Baureihe schon zugeordnet."), mtCustom,
                {mbOK}, 0);
            return;
        }
    }
    QVariant tMin = Temperature(form->EditTMin()->text());
    QVariant tMax = Temperature(form->EditTMax()->text());
    // Limits typed the wrong way round are exchanged: 200 and -10 are stored as -10 and 200. With
    // one limit missing there is nothing to compare, and the missing one is stored as NULL.
    if (tMin.isValid() && tMax.isValid() && tMax.toDouble() < tMin.toDouble())
        std::swap(tMin, tMax);
    try {
        fMatCross->Append();
        fMatCross->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(seriesId);
        fMatCross->FieldByName(QStringLiteral("MaterialId"))->SetValue(materialId);
        fMatCross->FieldByName(QStringLiteral("tMin"))->SetValue(tMin);
        fMatCross->FieldByName(QStringLiteral("tMax"))->SetValue(tMax);
        fMatCross->Post();
    } catch (...) {
        // Cancel drops the row begun by Append, which would otherwise leave the data set in insert
        // state. The exception is passed on so that the caller learns of the failure.
        fMatCross->Cancel();
        fMatCross->First();
        throw;
    }
}

// Removes the assignment to this series; the material itself stays in the material table.
void TFormEditSiVSeries::DeleteMaterial() {
    if (fOnlyRead || !fMatCross || !fMatCross->Active() || fMatCross->IsEmpty()) return;
    if (YRKComCtrls::YRKMessageDlg(T("Material aus Baureihe loeschen?"), mtConfirmation,
                                   {mbOK, mbCancel}, 0) != mrOk)
        return;
    // The row chosen in the grid, else the data set's current one.
    const QModelIndex current = fGridMaterial->currentIndex();
    // The view is sorted, so its row is mapped back to the model first. View row 0 may be model
    // row 3, which is record 4, because record numbers start at 1.
    if (current.isValid()) {
        const int row = fMaterialSort->mapToSource(current).row();
        if (row >= 0 && row < fMatCross->RecordCount()) fMatCross->SetRecNo(row + 1);
    }
    fMatCross->Delete();
    fMatCross->First();
}

// Stops Enter inside the grid, including the editors of its cells, from reaching the dialog, where
// it would press the default button and close the window in the middle of entering a limit.
void TFormEditSiVSeries::keyPressEvent(QKeyEvent* Event) {
    const bool enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    QWidget* focus = QApplication::focusWidget();
    if (enter && focus && fGridMaterial->isAncestorOf(focus)) {
        Event->accept();
        return;
    }
    TFormFluvon::keyPressEvent(Event);
}

// Accepting and rejecting both end here. Accept writes pending editor text, checks the name for
// duplicates and posts; reject cancels an open edit of the series. A duplicate name returns early
// and keeps the window open.
void TFormEditSiVSeries::done(int Result) {
    // A second call during closing, for example while a message is shown, returns at once. The
    // guard below resets the flag on the early return too, so the user can try again.
    if (fClosing) return;
    const QScopedValueRollback<bool> closing(fClosing, true);
    // The mapper and the model are opened for the final writes. The path that keeps the window
    // open sets both back to fOnlyRead.
    fMapper->SetReadOnly(false);
    fMaterialModel->SetReadOnly(false);
    if (!fJustRead && fSeries && fSeries->Active()) {
        const bool editing = fSeries->State() == dsEdit || fSeries->State() == dsInsert;
        if (Result == Accepted) {
            // Text still in an editor goes to the record first, so the name checked below is the
            // one the user sees.
            fMapper->PostEditors();
            const int32_t id = CurrentSeriesId();
            const QString name = FieldText("SeriesName");
            // Another series under the data set's filter with the same name.
            TClientDataSet others;
            // The argument false keeps the filter of the series data set, so the names are
            // compared within the rows it lets through.
            others.CloneCursor(fSeries, false);
            bool duplicate = false;
            for (others.First(); !others.Eof() && !duplicate; others.Next()) {
                const TField* otherId = others.FieldByName(QStringLiteral("SeriesID"));
                // The series itself is skipped by its id; otherwise its own stored name would
                // count as a duplicate.
                if (!otherId->IsNull() && otherId->AsInteger() == id) continue;
                // Case is ignored, so "Series A" and "series a" clash.
                duplicate = others.FieldByName(QStringLiteral("SeriesName"))
                                ->AsString()
                                .compare(name, Qt::CaseInsensitive) == 0;
            }
            if (duplicate) {
                YRKComCtrls::YRKMessageDlg(
                    T("Eine Baureihe mit gleichem Namen ist dem Hersteller bereits zugeordnet"),
                    mtConfirmation, {mbOK}, 0);
                // Puts the row back into edit state if it has left it, so that the name can be
                // corrected in the open window.
                if (fSeries->State() == dsBrowse) fSeries->Edit();
                fMapper->SetReadOnly(fOnlyRead);
                fMaterialModel->SetReadOnly(fOnlyRead);
                return;
            }
            try {
                if (editing) fSeries->Post();
            } catch (...) {
            }
            try {
                // A limit changed in the grid belongs to another data set with an edit state of
                // its own, so posting the series does not cover it.
                if (fMatCross && fMatCross->Active() &&
                    (fMatCross->State() == dsEdit || fMatCross->State() == dsInsert))
                    fMatCross->Post();
            } catch (...) {
            }
            // Posting can move the current record, for example when a changed name alters the sort
            // order. The caller should find the edited series current; without an id there is
            // nothing to search for.
            if (id != -1 && CurrentSeriesId() != id)
                fSeries->Locate(QStringLiteral("SeriesID"), id);
        } else if (editing) {
            // This drops the unposted edits of the series row alone. Assignments already posted
            // stay until UndoChanges is called.
            fSeries->Cancel();
        }
    }
    // The base class ends the dialog and hands Result to exec, so it comes after the data has been
    // dealt with.
    TFormFluvon::done(Result);
}
