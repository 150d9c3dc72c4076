/*
 * Edits one manufacturer record through text editors that are kept in step with the table by hand.
 * Typing goes through WriteField into the current record, and TRecordLink brings changes of the
 * record back through RefreshFromRecord; the flags fWriting and fFilling keep one direction from
 * setting off the other. Init has to come first, as it attaches the table and takes the save point
 * for UndoChanges. done posts or cancels the edit; for an empty or duplicate name it calls
 * EditAgain and leaves the dialog open.
 */
#include "editors/shared/fManufacturer2.h"

#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "shared/forms/FrameButtons.h"
#include "shared/forms/UWebLink.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

QString T(const char* Text) {
    return Rtl::Translate(QString::fromLatin1(Text));
}

} // namespace

// Tells the dialog of every change of the table's current record.
class TFormEditManufacturer2::TRecordLink : public TDataLink {
public:
    explicit TRecordLink(TFormEditManufacturer2* Form) : fForm(Form) {}
    // While the dialog itself writes, events are ignored, so a half-finished change is not read
    // back into the editors. The kind of event does not matter, because RefreshFromRecord compares
    // all the editors anyway.
    void DataEvent(TDataEvent) override {
        if (!fForm->fWriting) fForm->RefreshFromRecord();
    }

private:
    TFormEditManufacturer2* fForm;
};

TFormEditManufacturer2::TFormEditManufacturer2(QWidget* AOwner)
    : TFormFluvon(AOwner), fButtons(new TFrameBaseButtons(this)) {
    setObjectName(QStringLiteral("FormEditManufacturer2"));
    setWindowTitle(T("Ventilhersteller"));
    SetHelpFile(QStringLiteral("FLUVON.CHM"));
    // Enter ends a line of the description instead of moving the focus.
    SetKeyNavigate(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* fields = new QGridLayout();
    fields->setContentsMargins(YRKProcs::Scale(8), YRKProcs::Scale(8), YRKProcs::Scale(8), 0);
    fields->setColumnStretch(1, 1);
    // The connected lambda keeps the pointer Field, not a copy of its text, so the name passed in
    // must outlive the dialog, as a string literal does.
    const auto line = [this, fields](int Row, const char* Label, const char* Field) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit") + QLatin1String(Field));
        auto* label = new QLabel(T(Label), this);
        label->setBuddy(edit);
        fields->addWidget(label, Row, 0);
        fields->addWidget(edit, Row, 1);
        // textEdited fires for typing but not for setText, so filling the editor from the record
        // writes nothing back.
        connect(edit, &QLineEdit::textEdited, this,
                [this, Field](const QString& Text) { WriteField(Field, Text); });
        return edit;
    };
    fName = line(0, "Name:", "ManufacturerName");
    fGroup = line(1, "Gruppe:", "GroupName");
    fLink = line(2, "Link:", "Link");
    ActionILinkE = new QAction(T("Gehe zu"), this);
    ActionILinkE->setObjectName(QStringLiteral("ActionILinkE"));
    ActionILinkE->setToolTip(T("Gehe zur Internet-Seite"));
    connect(ActionILinkE, &QAction::triggered, this, [this] { ActionILinkEExecute(); });
    fLinkButton = new QPushButton(ActionILinkE->text(), this);
    fLinkButton->setObjectName(QStringLiteral("ButtonILinkE"));
    fLinkButton->setToolTip(ActionILinkE->toolTip());
    // Keeps this button from becoming the default one, which Enter in a line editor would press.
    fLinkButton->setAutoDefault(false);
    connect(fLinkButton, &QPushButton::clicked, ActionILinkE, &QAction::trigger);
    fields->addWidget(fLinkButton, 2, 2);
    auto* descriptionLabel = new QLabel(T("Beschreibung:"), this);
    fDescription = new QPlainTextEdit(this);
    fDescription->setObjectName(QStringLiteral("EditDescription"));
    // Tab moves on to the buttons instead of entering a tab character into the text.
    fDescription->setTabChangesFocus(true);
    descriptionLabel->setBuddy(fDescription);
    // Unlike textEdited, textChanged also fires for setPlainText, so fFilling has to hold back the
    // write while the record is being loaded.
    connect(fDescription, &QPlainTextEdit::textChanged, this, [this] {
        if (!fFilling) WriteField("Description", fDescription->toPlainText());
    });
    // The description takes the whole width below its label.
    fields->addWidget(descriptionLabel, 3, 0, 1, 3);
    fields->addWidget(fDescription, 4, 0, 1, 3);
    fields->setRowStretch(4, 1);
    layout->addLayout(fields, 1);
    layout->addWidget(fButtons);

    setTabOrder(fName, fGroup);
    setTabOrder(fGroup, fLink);
    setTabOrder(fLink, fLinkButton);
    setTabOrder(fLinkButton, fDescription);
    setTabOrder(fDescription, ButtonOK());
    setTabOrder(ButtonOK(), ButtonCancel());
    setMinimumSize(YRKProcs::Scale(260), YRKProcs::Scale(280));
    resize(YRKProcs::Scale(472), YRKProcs::Scale(305));
    fName->setFocus();
}

TFormEditManufacturer2::~TFormEditManufacturer2() = default;

QPushButton* TFormEditManufacturer2::ButtonOK() const {
    return fButtons->ButtonOK();
}

QPushButton* TFormEditManufacturer2::ButtonCancel() const {
    return fButtons->ButtonCancel();
}

// With nullptr the dialog is detached and its editors are emptied. The old link goes before a new
// one is made, so only one table is ever listened to. The save point marks the state before the
// edits of this dialog.
void TFormEditManufacturer2::Init(TClientDataSet* ADataSet) {
    fTable = ADataSet;
    fRecordLink.reset();
    fSavePoint = -1;
    if (ADataSet) {
        fRecordLink = std::make_unique<TRecordLink>(this);
        fRecordLink->SetDataSet(ADataSet);
        fSavePoint = ADataSet->SavePoint();
    }
    const auto limit = [this](QLineEdit* Edit, const char* Field) {
        // A field of Size 40 limits its editor to 40 characters. A Size of 0 states no length, so
        // Qt's default of 32767 applies; a missing field leaves the limit untouched.
        if (TField* f = FieldOf(Field)) Edit->setMaxLength(f->Size() > 0 ? f->Size() : 32767);
    };
    limit(fName, "ManufacturerName");
    limit(fGroup, "GroupName");
    limit(fLink, "Link");
    RefreshFromRecord();
}

// Takes back the changes made to the table since Init, not just those of the current record. A
// save point of -1 means that none was taken.
void TFormEditManufacturer2::UndoChanges() {
    if (fSavePoint == -1 || !fTable) return;
    fTable->SetSavePoint(fSavePoint);
}

// Answers nullptr for no table, a closed table or an unknown field alike; callers use this one
// test for all three cases.
TField* TFormEditManufacturer2::FieldOf(const char* Field) const {
    if (!fTable || !fTable->Active()) return nullptr;
    return fTable->FindField(QLatin1String(Field));
}

// An editor is set only when its text differs, since setting it would move the text cursor under
// the user's hands. A missing field shows as empty text.
void TFormEditManufacturer2::RefreshFromRecord() {
    QScopedValueRollback<bool> guard(fFilling, true);
    const auto text = [this](const char* Field) {
        const TField* f = FieldOf(Field);
        return f ? f->AsString() : QString();
    };
    for (auto [edit, field] : {std::pair{fName, "ManufacturerName"}, std::pair{fGroup, "GroupName"},
                               std::pair{fLink, "Link"}})
        if (edit->text() != text(field)) edit->setText(text(field));
    if (fDescription->toPlainText() != text("Description"))
        fDescription->setPlainText(text("Description"));
}

void TFormEditManufacturer2::WriteField(const char* Field, const QString& Text) {
    TField* field = FieldOf(Field);
    if (!field) return;
    bool refused = false;
    {
        QScopedValueRollback<bool> guard(fWriting, true);
        try {
            // Only the first change starts an edit; a running edit or insert is carried on.
            if (fTable->State() == dsBrowse) fTable->Edit();
            field->SetAsString(Text);
        } catch (const std::exception&) {
            refused = true;
        }
    }
    // The table refused the change: the editors show the record again.
    if (refused) RefreshFromRecord();
}

void TFormEditManufacturer2::ActionILinkEExecute() {
    // The link comes from imports and users: only a web address is opened.
    const TField* f = FieldOf("Link");
    // The record comes first; the editor's text serves only when there is no such field.
    const QString link = (f ? f->AsString() : fLink->text()).trimmed();
    if (link.isEmpty()) return;
    UWebLink::OpenWebLink(link);
}

// Puts a refused record back into editing. An Id that Locate finds leads to Edit of that record;
// an invalid Id, as a new record without a number has, leads to Insert.
void TFormEditManufacturer2::EditAgain(const QString& Name, const QVariant& Id) {
    // A record still being edited stays as it is; moving would post it.
    if (fTable->State() != dsEdit && fTable->State() != dsInsert) {
        if (Id.isValid() && !Id.isNull() && fTable->Locate(QStringLiteral("ManufacturerID"), Id))
            fTable->Edit();
        else
            fTable->Insert();
    }
    {
        // Holds the link back between the two assignments, so that the editors are filled once,
        // after both values are in place.
        QScopedValueRollback<bool> guard(fWriting, true);
        fTable->FieldByName(QStringLiteral("ManufacturerName"))->SetAsString(Name);
        fTable->FieldByName(QStringLiteral("ManufacturerID"))->SetValue(Id);
    }
    RefreshFromRecord();
}

void TFormEditManufacturer2::done(int Result) {
    // A call arriving while done is still at work goes straight to the base class, as does one
    // without a name field to check. Beyond this test fTable is set and open, on which the rest of
    // the method and EditAgain rely.
    if (fClosing || !FieldOf("ManufacturerName")) {
        TFormFluvon::done(Result);
        return;
    }
    QScopedValueRollback<bool> closing(fClosing, true);
    // Name and id are read now because Cancel discards the pending values, and EditAgain needs
    // them.
    const QString name = FieldOf("ManufacturerName")->AsString();
    const TField* idField = FieldOf("ManufacturerID");
    const QVariant id = idField && !idField->IsNull() ? QVariant(idField->AsInteger()) : QVariant();
    const bool editing = fTable->State() == dsEdit || fTable->State() == dsInsert;
    // Only OK demands a name, and one of blanks alone counts as empty. Cancelling goes on to close
    // the dialog without it.
    if (Result == Accepted && name.trimmed().isEmpty()) {
        YRKComCtrls::YRKMessageDlg(T("Der Herstellername darf nicht leer bleiben."),
                                   mtConfirmation, {mbOK}, 0);
        EditAgain(name, id);
        return;
    }
    try {
        if (Result == Accepted && editing)
            fTable->Post();
        else if (editing)
            fTable->Cancel();
    } catch (const std::exception& E) {
        fTable->Cancel();
        // With the pending edit dropped, a stored record of the same name marks the refusal as a
        // duplicate. Case is ignored: "abc" is found where "ABC" is stored.
        if (fTable->Locate(QStringLiteral("ManufacturerName"), name, {loCaseInsensitive})) {
            YRKComCtrls::YRKMessageDlg(
                Rtl::Format(T("Der Hersteller %s existiert bereits in der Datenbank."), {name}),
                mtConfirmation, {mbOK}, 0);
            EditAgain(name, id);
            return;
        }
        // Any other refusal is told, and the dialog ends as cancelled so that
        // the caller undoes its edits instead of taking them for saved.
        YRKComCtrls::YRKMessageDlg(QString::fromUtf8(E.what()), mtError, {mbOK}, 0);
        TFormFluvon::done(Rejected);
        return;
    }
    TFormFluvon::done(Result);
}
