/*
 * Edits one manufacturer record through five rows whose order is that of TERow. Typing goes
 * through WriteField into the table field, and the table's events come back through TRecordLink,
 * which refills the editors or, during a write, updates just the link buttons; fWriting and
 * fFilling keep the two directions from chasing each other. Every refresh ends in LayoutRows,
 * which places the rows by hand. Init has to bind a table before typed text is stored, and
 * JustRead turns the window into a view that stores none. Closing runs through done, which posts
 * or cancels the record or keeps the window open.
 */
#include "shared/forms/FEditManufacturer.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/database/dmValveDB.h"
#include "shared/forms/FrameButtons.h"
#include "shared/forms/UWebLink.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QUrl>

#include <algorithm>

namespace {

constinit const TResourceFormat<QString> rsManufacturerExists{
    {u"rsManufacturerExists", u"Der Hersteller %s existiert bereits in der Datenbank."}};

// Indexed by TERow, as cLabels is: entry i names the table field that row i shows. Reordering the
// enum or one of the arrays alone would store a text in the wrong field.
const char* const cFieldNames[] = {"ManufacturerName", "EnglishLink", "GermanLink",
                                   "EnglishDescription", "GermanDescription"};
const char* const cLabels[] = {"Name:", "Link (Englisch):", "Link (Deutsch):",
                               "Beschreibung (Englisch):", "Beschreibung (Deutsch):"};

// Pixel measures of a row, designed at 96 dots per inch.
constexpr int32_t cMargin = 8;
constexpr int32_t cEditorTop = 20;
constexpr int32_t cRowHeight = 41;
// Widths the editor gives up. In a window 420 wide at 96 dots per inch, an editor with a button is
// 420 - 118 = 302 wide and ends at 310; its button starts at 420 - 118 + 8 + 7 = 317 and ends at
// 411. Without a button the editor is 420 - 17 = 403 wide and ends at 411 too.
constexpr int32_t cNarrowWithButton = 118;
constexpr int32_t cNarrowWithoutButton = 17;
constexpr int32_t cButtonWidth = 94;
constexpr int32_t cMemoLower = 24;

} // namespace

// Tells the window of every change of the table's current record.
class TFormEditManufacturer::TRecordLink : public TDataLink {
public:
    explicit TRecordLink(TFormEditManufacturer* Form) : fForm(Form) {}
    // While the window writes a field the editors already show the text.
    void DataEvent(TDataEvent) override {
        if (fForm->fWriting)
            fForm->RefreshLinks();
        else
            fForm->RefreshFromRecord();
    }

private:
    TFormEditManufacturer* fForm;
};

TFormEditManufacturer::TFormEditManufacturer(QWidget* AOwner)
    : TFormFluvon(AOwner), FButtons(new TFrameBaseButtons(this)) {
    setObjectName(QStringLiteral("FormEditManufacturer"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Ventilhersteller")));
    // Enter ends a line of a description instead of moving the focus.
    SetKeyNavigate(false);
    setMinimumSize(Scale(260), Scale(280));
    resize(Scale(420), Scale(400));

    for (int32_t i = rName; i <= rGermanDescription; ++i) {
        TRow& row = FRows[i];
        row.Panel = new QWidget(this);
        row.Panel->setObjectName(QStringLiteral("Panel") + QLatin1String(cFieldNames[i]));
        row.Label = new QLabel(Rtl::Translate(QLatin1String(cLabels[i])), row.Panel);
        const auto which = TERow(i);
        if (i <= rGermanLink) {
            auto* edit = new QLineEdit(row.Panel);
            // textEdited reports the user's typing but not setText, so this line needs no fFilling
            // test as the memo below does.
            connect(edit, &QLineEdit::textEdited, this,
                    [this, which](const QString& Text) { WriteField(which, Text); });
            row.Editor = edit;
        } else {
            auto* memo = new QPlainTextEdit(row.Panel);
            memo->setTabChangesFocus(true);
            // textChanged fires for setPlainText as well; without the fFilling test a refill would
            // write back and put the record into edit state.
            connect(memo, &QPlainTextEdit::textChanged, this, [this, which, memo] {
                if (!fFilling) WriteField(which, memo->toPlainText());
            });
            row.Editor = memo;
        }
        row.Editor->setObjectName(QStringLiteral("Edit") + QLatin1String(cFieldNames[i]));
        row.Label->setBuddy(row.Editor);
        if (i == rEnglishLink || i == rGermanLink) {
            row.Button = new QPushButton(Rtl::Translate(QStringLiteral("Gehe zu")), row.Panel);
            row.Button->setObjectName(QStringLiteral("ButtonGoTo") + QLatin1String(cFieldNames[i]));
            row.Button->setToolTip(Rtl::Translate(QStringLiteral("Gehe zur Internet-Seite")));
            // Buttons in a dialog are auto-default unless told otherwise, and Enter in a text line
            // could then open a web page.
            row.Button->setAutoDefault(false);
            const int32_t link = i - rEnglishLink;
            connect(row.Button, &QPushButton::clicked, this, [this, link] { GoToLink(link); });
        }
    }
    QWidget* previous = nullptr;
    for (const TRow& row : FRows) {
        for (QWidget* w : {row.Editor, static_cast<QWidget*>(row.Button)}) {
            if (!w) continue;
            if (previous) setTabOrder(previous, w);
            previous = w;
        }
    }
    setTabOrder(previous, ButtonOK());
    setTabOrder(ButtonOK(), ButtonCancel());
    EditName()->setFocus();
    // No table is bound yet, so this leaves the editors empty, hides both link buttons and places
    // the rows.
    RefreshFromRecord();
}

// Defined here because destroying FLink needs the complete TRecordLink, which the header merely
// declares.
TFormEditManufacturer::~TFormEditManufacturer() = default;

QLineEdit* TFormEditManufacturer::EditName() const {
    return static_cast<QLineEdit*>(FRows[rName].Editor);
}

// Numbers outside 0 and 1 are clamped: -3 gives the English line, 7 the German one. The cast holds
// because the constructor gives rows up to rGermanLink a QLineEdit and the later ones a
// QPlainTextEdit.
QLineEdit* TFormEditManufacturer::EditLink(int32_t Link) const {
    return static_cast<QLineEdit*>(FRows[rEnglishLink + std::clamp(Link, 0, 1)].Editor);
}

QPlainTextEdit* TFormEditManufacturer::MemoDescription(int32_t Language) const {
    return static_cast<QPlainTextEdit*>(
        FRows[rEnglishDescription + std::clamp(Language, 0, 1)].Editor);
}

QPushButton* TFormEditManufacturer::ButtonOK() const {
    return FButtons->ButtonOK();
}

QPushButton* TFormEditManufacturer::ButtonCancel() const {
    return FButtons->ButtonCancel();
}

void TFormEditManufacturer::Init(TClientDataSet* Table) {
    FTable = Table;
    // The link to the former table goes first, so that a null Table leaves no link behind that
    // reports changes.
    FLink.reset();
    if (Table) {
        FLink = std::make_unique<TRecordLink>(this);
        FLink->SetDataSet(Table);
        fSavePoint = Table->SavePoint();
    } else
        fSavePoint = -1;
    // A field of size 40 lets the user type 40 characters. For a field without a size, 32767, the
    // default of QLineEdit, also lifts a limit set for an earlier table.
    if (QLineEdit* name = EditName(); TField* field = FieldOf(rName))
        name->setMaxLength(field->Size() > 0 ? field->Size() : 32767);
    RefreshFromRecord();
}

void TFormEditManufacturer::UndoChanges() {
    if (fSavePoint == -1 || !FTable) return;
    FTable->SetSavePoint(fSavePoint);
}

// Gives null without a table, with a closed one or when the field is missing; callers then show an
// empty text or store nothing.
TField* TFormEditManufacturer::FieldOf(TERow Which) const {
    if (!FTable || !FTable->Active()) return nullptr;
    return FTable->FindField(QLatin1String(cFieldNames[Which]));
}

void TFormEditManufacturer::RefreshFromRecord() {
    QScopedValueRollback<bool> guard(fFilling, true);
    for (int32_t i = rName; i <= rGermanDescription; ++i) {
        const TField* field = FieldOf(TERow(i));
        const QString text = field ? field->AsString() : QString();
        if (auto* edit = qobject_cast<QLineEdit*>(FRows[i].Editor)) {
            // Setting an equal text would still move the caret, so editors that already agree with
            // the record are left alone.
            if (edit->text() != text) edit->setText(text);
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(FRows[i].Editor)) {
            if (memo->toPlainText() != text) memo->setPlainText(text);
        }
    }
    RefreshLinks();
}

void TFormEditManufacturer::WriteField(TERow Which, const QString& Text) {
    if (fJustRead) return;
    TField* field = FieldOf(Which);
    if (!field) return;
    bool refused = false;
    {
        QScopedValueRollback<bool> guard(fWriting, true);
        try {
            // A field can be set only in an editing state; a record already in dsEdit or dsInsert
            // simply goes on.
            if (FTable->State() == dsBrowse) FTable->Edit();
            field->SetAsString(Text);
        } catch (const Exception&) {
            refused = true;
        }
    }
    // The table refused the change: the editors show the record again.
    if (refused) RefreshFromRecord();
}

QUrl TFormEditManufacturer::WebLink(const QString& Text) {
    return UWebLink::WebLink(Text);
}

void TFormEditManufacturer::GoToLink(int32_t Link) {
    UWebLink::OpenWebLink(EditLink(Link)->text());
}

// German is chosen if it has text and either the English text is blank or LanguageNo is 2. With
// both blank the English row is shown, empty.
bool TFormEditManufacturer::ShowsGerman(TERow English, TERow German) const {
    auto text = [this](TERow Row) {
        if (auto* edit = qobject_cast<QLineEdit*>(FRows[Row].Editor)) return edit->text().trimmed();
        return static_cast<QPlainTextEdit*>(FRows[Row].Editor)->toPlainText().trimmed();
    };
    if (text(German).isEmpty()) return false;
    return text(English).isEmpty() || dmValveDB::DataModuleVDB()->LanguageNo() == 2;
}

void TFormEditManufacturer::RefreshLinks() {
    for (int32_t link = 0; link < 2; ++link) {
        const bool enabled = !EditLink(link)->text().trimmed().isEmpty();
        ButtonLink(link)->setEnabled(enabled);
        ButtonLink(link)->setVisible(enabled);
    }
    // Comes after the visibility is set, because LayoutRows derives the editor widths from it.
    LayoutRows();
}

void TFormEditManufacturer::JustRead() {
    fJustRead = true;
    ButtonCancel()->setVisible(false);
    // OK takes the place of "Abbrechen" and closes the window as it would.
    ButtonOK()->setDefault(true);
    for (int32_t i = rEnglishLink; i <= rGermanLink; ++i)
        FRows[i].Label->setText(Rtl::Translate(QStringLiteral("Link:")));
    for (int32_t i = rEnglishDescription; i <= rGermanDescription; ++i)
        FRows[i].Label->setText(BasicDecl::rsBeschreibung());
    EditName()->setReadOnly(true);
    for (int32_t link = 0; link < 2; ++link) {
        EditLink(link)->setReadOnly(true);
        MemoDescription(link)->setReadOnly(true);
    }
    RefreshLinks();
}

void TFormEditManufacturer::resizeEvent(QResizeEvent* Event) {
    TFormFluvon::resizeEvent(Event);
    LayoutRows();
}

void TFormEditManufacturer::LayoutRows() {
    const int32_t width = this->width();
    const int32_t editHeight = EditName()->sizeHint().height();
    // An editor 24 high needs 20 + 24 + 2 = 46 and outgrows the designed 41; one 18 high needs 40,
    // so 41 stays.
    const int32_t rowHeight = std::max(Scale(cRowHeight), Scale(cEditorTop) + editHeight + 2);
    const int32_t buttonsHeight = FButtons->sizeHint().height();
    FButtons->setGeometry(0, height() - buttonsHeight, width, buttonsHeight);

    auto placeLine = [&](TERow Which, int32_t Top) {
        const TRow& row = FRows[Which];
        row.Panel->setGeometry(0, Top, width, rowHeight);
        row.Panel->setVisible(true);
        row.Label->setGeometry(Scale(cMargin), 2, width - Scale(cNarrowWithoutButton),
                               Scale(cEditorTop) - 3);
        // isVisibleTo tells whether the button would show along with its panel, so the width is
        // right even before the window is on screen, when isVisible is false.
        const bool button = row.Button && row.Button->isVisibleTo(row.Panel);
        const int32_t narrower = Scale(button ? cNarrowWithButton : cNarrowWithoutButton);
        row.Editor->setGeometry(Scale(cMargin), Scale(cEditorTop), width - narrower, editHeight);
        if (row.Button)
            row.Button->setGeometry(width - Scale(cNarrowWithButton) + Scale(cMargin) + Scale(7),
                                    Scale(cEditorTop) - 1, Scale(cButtonWidth), editHeight + 2);
    };
    auto placeMemo = [&](TERow Which, int32_t Top, int32_t Height) {
        const TRow& row = FRows[Which];
        row.Panel->setGeometry(0, Top, width, Height);
        row.Panel->setVisible(true);
        row.Label->setGeometry(Scale(cMargin), 2, width - Scale(cNarrowWithoutButton),
                               Scale(cEditorTop) - 3);
        row.Editor->setGeometry(Scale(cMargin), Scale(cEditorTop),
                                width - Scale(cNarrowWithoutButton),
                                std::max(0, Height - Scale(cMemoLower)));
    };

    placeLine(rName, 0);
    int32_t top = rowHeight;
    if (fJustRead) {
        const bool germanLink = ShowsGerman(rEnglishLink, rGermanLink);
        // Both languages share the same place here, so the unused row must be hidden; placeLine
        // and placeMemo show the row they place.
        FRows[germanLink ? rEnglishLink : rGermanLink].Panel->setVisible(false);
        placeLine(germanLink ? rGermanLink : rEnglishLink, top);
        top += rowHeight;
        const bool germanText = ShowsGerman(rEnglishDescription, rGermanDescription);
        FRows[germanText ? rEnglishDescription : rGermanDescription].Panel->setVisible(false);
        placeMemo(germanText ? rGermanDescription : rEnglishDescription, top,
                  std::max(0, height() - buttonsHeight - top));
        return;
    }
    placeLine(rEnglishLink, top);
    placeLine(rGermanLink, top + rowHeight);
    top += 2 * rowHeight;
    // With a height of 400, buttons of 40 and rows of 46, top is 138 and each description gets
    // (400 - 40 - 138) / 2 = 111. The max keeps a low window from producing negative heights.
    const int32_t half = std::max(0, height() - buttonsHeight - top) / 2;
    placeMemo(rEnglishDescription, top, half);
    placeMemo(rGermanDescription, top + half, half);
}

// Keeps the entry alive after a refused close. The cursor may stand on another manufacturer by
// now, so the record is found by its number; a number the table does not hold, as after a
// cancelled insert, leads to a new record.
void TFormEditManufacturer::EditAgain(const QString& Name, const QVariant& Id) {
    // A record still being edited stays as it is; moving would post it.
    if (FTable->State() != dsEdit && FTable->State() != dsInsert) {
        if (Id.isValid() && FTable->Locate(QStringLiteral("ManufacturerID"), Id))
            FTable->Edit();
        else
            FTable->Insert();
    }
    {
        // Events of the two assignments must not refill the editors from a half restored record;
        // the refresh below does it once.
        QScopedValueRollback<bool> guard(fWriting, true);
        FTable->FieldByName(QStringLiteral("ManufacturerName"))->SetAsString(Name);
        FTable->FieldByName(QStringLiteral("ManufacturerID"))->SetValue(Id);
    }
    RefreshFromRecord();
}

void TFormEditManufacturer::done(int Result) {
    // A read-only window, a missing name field and a nested call during a running close all go
    // straight to the base class.
    if (fJustRead || fClosing || !FieldOf(rName)) {
        TFormFluvon::done(Result);
        return;
    }
    QScopedValueRollback<bool> closing(fClosing, true);
    // Read before Post and Cancel, because Cancel discards the typed values that the message and
    // EditAgain still need.
    const QString name = FieldOf(rName)->AsString();
    const TField* idField = FTable->FindField(QStringLiteral("ManufacturerID"));
    const QVariant id = idField ? idField->Value() : QVariant();
    const bool editing = FTable->State() == dsEdit || FTable->State() == dsInsert;
    if (Result == Accepted && name.trimmed().isEmpty()) {
        YRKComCtrls::YRKMessageDlg(
            Rtl::Translate(QStringLiteral("Der Herstellername darf nicht leer bleiben.")), mtError,
            {mbOK}, 0);
        EditAgain(name, id);
        return;
    }
    try {
        if (Result == Accepted && editing)
            FTable->Post();
        else if (editing)
            FTable->Cancel();
    } catch (const std::exception&) {
        FTable->Cancel();
        // After the failed Post, a record with the same name in any case, such as "ABC" for "abc",
        // shows that the name is taken. Locate moves the cursor to that record, which is why
        // EditAgain searches by number.
        if (FTable->Locate(QStringLiteral("ManufacturerName"), name, {loCaseInsensitive})) {
            YRKComCtrls::YRKMessageDlg(rsManufacturerExists(name), mtError, {mbOK}, 0);
            EditAgain(name, id);
            return;
        }
    }
    TFormFluvon::done(Result);
}
