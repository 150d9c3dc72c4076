/*
 * Asks for a manufacturer during the import of a series, with three ways out: enter a name, take
 * one from the list, or skip. The list works on the manufacturer table of the database module
 * itself, so choosing a row moves that table's current record. Entering and OK accept the dialog
 * with the name in Edit1, skipping rejects it. The constructor sorts the table by name and the
 * destructor restores the former order.
 */
#include "modules/controlvalves/fSelValveManufacturer.h"

#include "base/controls/DBGridModel.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/database/dmValveDB.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constinit const TResourceFormat<QString> rsEnterManufacturer{
    {u"rsEnterManufacturer", u"Bitte tragen sie einen Hersteller fuer die Baureihe %s ein."}};

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

} // namespace

TFormSelValveManufacturer::TFormSelValveManufacturer(const QString& SeriesCaption, QWidget* AOwner)
    : TFormMinMax(AOwner), FManufacturers(dmValveDB::DataModuleVDB()->FOVManufacturer) {
    setObjectName(QStringLiteral("FormSelValveManufacturer"));
    setWindowTitle(T(u"Hersteller nicht gefunden"));
    // A table may be ordered by a field list or by a named index, so both are noted, and before
    // the new order below replaces them.
    FOldIndexFieldNames = FManufacturers->IndexFieldNames();
    FOldIndexName = FManufacturers->IndexName();
    if (FManufacturers->Active())
        FManufacturers->SetIndexFieldNames(QStringLiteral("ManufacturerName"));

    auto* layout = new QVBoxLayout(this);
    FMemo1 = new QLabel(rsEnterManufacturer(SeriesCaption), this);
    FMemo1->setObjectName(QStringLiteral("Memo1"));
    FMemo1->setWordWrap(true);
    layout->addWidget(FMemo1);

    auto* groupNew = new QGroupBox(T(u"Neuen Hersteller eintragen"), this);
    groupNew->setObjectName(QStringLiteral("GroupBoxNew"));
    auto* newRow = new QHBoxLayout(groupNew);
    FEdit1 = new QLineEdit(this);
    FEdit1->setObjectName(QStringLiteral("Edit1"));
    // Limits the input to the size of the database field, so an entered name fits it. Without the
    // field, or with a size of 0, the edit keeps its own limit.
    if (const TField* name = FManufacturers->FindField(QStringLiteral("ManufacturerName"));
        name && name->Size() > 0)
        FEdit1->setMaxLength(name->Size());
    FButtonEnter = new QPushButton(T(u"Eintragen"), this);
    FButtonEnter->setObjectName(QStringLiteral("ButtonEnter"));
    newRow->addWidget(FEdit1, 1);
    newRow->addWidget(FButtonEnter);
    layout->addWidget(groupNew);

    auto* groupDB = new QGroupBox(T(u"Hersteller aus Datenbank benutzen"), this);
    groupDB->setObjectName(QStringLiteral("GroupBoxDatabase"));
    auto* dbBox = new QVBoxLayout(groupDB);
    FList = new QListView(this);
    FList->setObjectName(QStringLiteral("ListManufacturers"));
    auto* choose = new QLabel(T(u"Hersteller waehlen"), this);
    choose->setBuddy(FList);
    FModel = new TDBGridModel(this);
    FModel->AddColumn(QStringLiteral("ManufacturerName"));
    FModel->SetDataSet(FManufacturers);
    FList->setModel(FModel);
    FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    FButtonOK = new QPushButton(T(u"OK"), this);
    FButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    auto* okRow = new QHBoxLayout;
    okRow->addStretch();
    okRow->addWidget(FButtonOK);
    dbBox->addWidget(choose);
    dbBox->addWidget(FList, 1);
    dbBox->addLayout(okRow);
    layout->addWidget(groupDB, 1);

    auto* groupSkip = new QGroupBox(T(u"Baureihe uebergehen"), this);
    groupSkip->setObjectName(QStringLiteral("GroupBoxSkip"));
    auto* skipRow = new QHBoxLayout(groupSkip);
    FButtonSkip = new QPushButton(T(u"Uebergehen"), this);
    FButtonSkip->setObjectName(QStringLiteral("ButtonSkip"));
    skipRow->addStretch();
    skipRow->addWidget(FButtonSkip);
    layout->addWidget(groupSkip);

    // With autoDefault off no other button becomes the default when it gets the focus, so Enter
    // stays with FButtonEnter.
    for (QPushButton* b : {FButtonEnter, FButtonOK, FButtonSkip})
        b->setAutoDefault(false);
    FButtonEnter->setDefault(true);

    // The list shows the table's current manufacturer and moves it.
    if (FManufacturers->Active() && !FManufacturers->IsEmpty())
        FList->setCurrentIndex(FModel->index(FManufacturers->RecNo() - 1, 0));
    // Connected after the first selection is made, so showing the current record does not move the
    // table.
    connect(FList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& Current) {
                // Model rows count from 0 and record numbers from 1: row 2 is record 3. The checks
                // keep the table still when the selection is cleared or the row lies past the last
                // record.
                if (Current.isValid() && FManufacturers->Active() &&
                    Current.row() < FManufacturers->RecordCount())
                    FManufacturers->SetRecNo(Current.row() + 1);
            });
    connect(FEdit1, &QLineEdit::textChanged, this, [this] { UpdateEnter(); });
    connect(FButtonEnter, &QPushButton::clicked, this, [this] {
        if (!FEdit1->text().trimmed().isEmpty()) accept();
    });
    connect(FButtonOK, &QPushButton::clicked, this, [this] {
        TakeCurrentManufacturer();
        accept();
    });
    // Skipping also copies the current name into Edit1. Only the dialog's result tells it from an
    // accepted choice, so a caller must test that before it reads the text.
    connect(FButtonSkip, &QPushButton::clicked, this, [this] {
        TakeCurrentManufacturer();
        reject();
    });
    setTabOrder(FEdit1, FButtonEnter);
    setTabOrder(FButtonEnter, FList);
    setTabOrder(FList, FButtonOK);
    setTabOrder(FButtonOK, FButtonSkip);
    UpdateEnter();
    resize(Scale(420), Scale(440));
}

TFormSelValveManufacturer::~TFormSelValveManufacturer() {
    // The model is a child object and lives on until the base class deletes it. It is detached
    // first, so it takes no part in the change of order below.
    FModel->SetDataSet(nullptr);
    // A closed table is left alone; there is no order to restore on it.
    if (!FManufacturers->Active()) return;
    try {
        // A named index takes precedence; the field list is used only when there was none.
        if (!FOldIndexName.isEmpty())
            FManufacturers->SetIndexName(FOldIndexName);
        else
            FManufacturers->SetIndexFieldNames(FOldIndexFieldNames);
    } catch (const Exception&) {
        // An order that no longer exists leaves the table sorted by name.
    }
}

// With a closed or empty table Edit1 keeps its text, so OK then accepts whatever was typed there.
void TFormSelValveManufacturer::TakeCurrentManufacturer() {
    if (!FManufacturers->Active() || FManufacturers->IsEmpty()) return;
    FEdit1->setText(FManufacturers->FieldByName(QStringLiteral("ManufacturerName"))->AsString());
}

// A name of blanks only counts as empty; the click handler makes the same test before it accepts.
void TFormSelValveManufacturer::UpdateEnter() {
    FButtonEnter->setEnabled(!FEdit1->text().trimmed().isEmpty());
}
