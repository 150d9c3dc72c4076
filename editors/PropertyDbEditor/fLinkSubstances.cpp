/*
 * Offers the names of possible replacement substances and, on OK, deletes the substance fSID in
 * favour of the chosen one. ProBaseClone holds the candidates and its cursor marks the one on
 * offer; FilterNames turns that position into a filter on ProNameClone, and FillList copies the
 * resulting rows into the list box. A change of the filter, the candidate or fSID therefore has to
 * pass through FilterNames before the list is right again. Browsing moves the clones' own cursors
 * and leaves the database's tables where they stand.
 */
#include "editors/PropertyDbEditor/fLinkSubstances.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/substances/CDSSubstances.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// A text for a filter expression: quoted, inner quotes doubled.
QString Quoted(const QString& Text) {
    // replace works in place, hence the copy. The text a'b comes out as 'a''b'.
    QString t = Text;
    return u'\'' + t.replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace

TFormLinkSubstances::TFormLinkSubstances(TDataModuleCDSSubstance* Database, QWidget* AOwner)
    : TFormMinMax(AOwner), fDB(Database) {
    setObjectName(QStringLiteral("FormLinkSubstances"));
    setWindowTitle(T(u"Verknuepfen"));
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    ProNameClone = new TClientDataSet(this);
    ProNameClone->SetName(QStringLiteral("ProNameClone"));
    ProBaseClone = new TClientDataSet(this);
    ProBaseClone->SetName(QStringLiteral("ProBaseClone"));
    // Clones without the master link and the language filter of the tables.
    TClientDataSet* master = fDB->PROBase->MasterSource();
    // With the master link on, the base table is limited to the record of the current name, and a
    // clone made then could miss the other candidates. The link is put back below, before fSID is
    // read.
    fDB->PROBase->SetMasterSource(nullptr);
    ProNameClone->CloneCursor(fDB->PROName, true);
    // FillList walks this clone from first to last, so the index gives the list its order by name.
    ProNameClone->SetIndexFieldNames(QStringLiteral("SubstanceName"));
    ProBaseClone->CloneCursor(fDB->PROBase, true);
    // Forward and Back step through the candidates in the order of this index.
    ProBaseClone->SetIndexFieldNames(QStringLiteral("SUBSTANCESID"));
    fDB->PROBase->SetMasterSource(master);

    auto* layout = new QVBoxLayout(this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Label1 = new QLabel(T(u"verknuepfen mit:"), this);
    DBLookupListBox1 = new QListWidget(this);
    DBLookupListBox1->setObjectName(QStringLiteral("DBLookupListBox1"));
    Label1->setBuddy(DBLookupListBox1);
    layout->addWidget(Edit1);
    layout->addWidget(Label1);
    layout->addWidget(DBLookupListBox1, 1);
    auto* bar = new QHBoxLayout;
    CheckBoxFilter = new QCheckBox(T(u"Filter"), this);
    CheckBoxFilter->setObjectName(QStringLiteral("CheckBoxFilter"));
    ButtonBack = new QToolButton(this);
    ButtonBack->setObjectName(QStringLiteral("ButtonBack"));
    ButtonBack->setText(T(u"Zurueck"));
    ButtonBack->setArrowType(Qt::LeftArrow);
    ButtonBack->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ButtonForward = new QToolButton(this);
    ButtonForward->setObjectName(QStringLiteral("ButtonForward"));
    ButtonForward->setText(T(u"Vorwaerts"));
    ButtonForward->setArrowType(Qt::RightArrow);
    ButtonForward->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addWidget(CheckBoxFilter);
    bar->addWidget(ButtonBack);
    bar->addWidget(ButtonForward);
    bar->addStretch(1);
    layout->addLayout(bar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonOK = new QPushButton(T(u"OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(T(u"Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);
    setTabOrder(DBLookupListBox1, CheckBoxFilter);
    setTabOrder(CheckBoxFilter, ButtonBack);
    setTabOrder(ButtonBack, ButtonForward);
    setTabOrder(ButtonForward, ButtonOK);
    setTabOrder(ButtonOK, ButtonCancel);
    // clicked reports the user's click but not setChecked, so the setChecked inside
    // SetFormulaFilter does not lead back here.
    connect(CheckBoxFilter, &QCheckBox::clicked, this,
            [this](bool Checked) { SetFormulaFilter(Checked); });
    connect(ButtonBack, &QToolButton::clicked, this, &TFormLinkSubstances::Back);
    connect(ButtonForward, &QToolButton::clicked, this, &TFormLinkSubstances::Forward);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(359, 285);
    // Without a record fSID keeps its -1.
    if (fDB->PROBase->Active() && !fDB->PROBase->IsEmpty())
        fSID = fDB->PROBase->FieldByName(QStringLiteral("SUBSTANCESID"))->AsInteger();
    // Has to come last: it uses the buttons, both clones and fSID.
    SetFormulaFilter(true);
}

TFormLinkSubstances::~TFormLinkSubstances() = default;

// The filter is run again with its present setting, because fSID decides where the candidate
// cursor starts and which names are left out.
void TFormLinkSubstances::SetSID(int32_t Value) {
    fSID = Value;
    SetFormulaFilter(fFormulaFilter);
}

void TFormLinkSubstances::SetFormulaFilter(bool Value) {
    fFormulaFilter = Value;
    CheckBoxFilter->setChecked(Value);
    ButtonBack->setEnabled(Value);
    ButtonForward->setEnabled(Value);
    if (!ProBaseClone->Active()) return;
    if (!Value) {
        ProBaseClone->SetFiltered(false);
        FilterNames();
        return;
    }
    // The current substance of the database decides the candidates.
    QString formula, manufacturer;
    TYRKClientDataSet* base = fDB->PROBase;
    if (base->Active() && !base->IsEmpty()) {
        formula = base->FieldByName(QStringLiteral("FORMULA"))->AsString();
        manufacturer = base->FieldByName(QStringLiteral("MANUFACTURER"))->AsString();
    }
    // The formula H2O gives FORMULA = 'H2O'. With an empty formula the manufacturer is compared
    // instead, as an empty one would bring together substances that have nothing in common but the
    // missing entry.
    ProBaseClone->SetFilter(formula.isEmpty()
                                ? QStringLiteral("MANUFACTURER = %1").arg(Quoted(manufacturer))
                                : QStringLiteral("FORMULA = %1").arg(Quoted(formula)));
    ProBaseClone->SetFiltered(true);
    // Stops on the first candidate other than fSID. If fSID is the sole match, the loop runs to
    // the end and FilterNames, finding fSID there, lists nothing for it.
    for (ProBaseClone->First(); !ProBaseClone->Eof(); ProBaseClone->Next())
        if (ProBaseClone->FieldByName(QStringLiteral("SUBSTANCESID"))->AsInteger() != fSID) break;
    FilterNames();
}

void TFormLinkSubstances::Forward() {
    if (!fFormulaFilter || ProBaseClone->Eof()) return;
    ProBaseClone->Next();
    // Next past the last candidate sets Eof; Last puts the cursor back on a record, so the last
    // candidate stays listed.
    if (ProBaseClone->Eof()) ProBaseClone->Last();
    FilterNames();
}

void TFormLinkSubstances::Back() {
    if (!fFormulaFilter || ProBaseClone->Bof()) return;
    ProBaseClone->Prior();
    FilterNames();
}

void TFormLinkSubstances::FilterNames() {
    if (!ProNameClone->Active()) return;
    if (!fFormulaFilter) {
        ProNameClone->SetFilter(QStringLiteral("SubstancesID <> %1").arg(fSID));
        ProNameClone->SetFiltered(true);
    } else {
        // The value -1 stands for no candidate. It is also used when the cursor has been stepped
        // onto fSID itself, which shows as an empty list between two candidates.
        int32_t id = -1;
        if (!ProBaseClone->IsEmpty() && !ProBaseClone->Eof())
            id = ProBaseClone->FieldByName(QStringLiteral("SUBSTANCESID"))->AsInteger();
        else if (!ProBaseClone->IsEmpty())
            id = ProBaseClone->FieldByName(QStringLiteral("SUBSTANCESID"))->AsInteger();
        // The substance to be replaced is no candidate of its own.
        if (id == fSID) id = -1;
        ProNameClone->SetFilter(QStringLiteral("SubstancesID = %1").arg(id));
        ProNameClone->SetFiltered(true);
    }
    FillList();
}

void TFormLinkSubstances::FillList() {
    DBLookupListBox1->clear();
    for (ProNameClone->First(); !ProNameClone->Eof(); ProNameClone->Next()) {
        auto* item = new QListWidgetItem(
            ProNameClone->FieldByName(QStringLiteral("SubstanceName"))->AsString(), DBLookupListBox1);
        // The id travels with the item, so LinkSelected needs no search by name, which could hit
        // the same name in another language.
        item->setData(Qt::UserRole,
                      ProNameClone->FieldByName(QStringLiteral("SubstancesID"))->AsInteger());
    }
}

QStringList TFormLinkSubstances::ListedNames() const {
    QStringList names;
    for (int i = 0; i < DBLookupListBox1->count(); ++i)
        names << DBLookupListBox1->item(i)->text();
    return names;
}

void TFormLinkSubstances::LinkSelected() {
    QListWidgetItem* chosen = DBLookupListBox1->currentItem();
    // A list widget can have a current item that is not selected; that does not count as a choice.
    if (!chosen || !chosen->isSelected()) return;
    const int32_t target = chosen->data(Qt::UserRole).toInt();
    if (target == fSID) return;
    if (!fDB->DeleteSubstanceID(fSID, true)) {
        TClientDataSet* names = fDB->PROName;
        if (names->Active() && !names->IsEmpty()) names->Delete();
    }
    fSID = target;
}

void TFormLinkSubstances::done(int Result) {
    // The link is made before the base class closes the dialog, so SID() already gives the new
    // substance when the caller gets control back. Cancel skips it.
    if (Result == QDialog::Accepted) LinkSelected();
    TFormMinMax::done(Result);
}
