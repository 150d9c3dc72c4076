/*
 * Lets the user edit three captions and translates between "empty" in the document and the default
 * text on the screen. ReadCaptions fills the edits from a document and WriteCaptions stores them
 * back; both go through the same setters and getters as a caller would. OK and Cancel only close
 * the dialog with a result, so the caller has to read before showing it and write after it was
 * accepted.
 */
#include "windows/controlvalves/fOpCaptionsDialog.h"

#include "base/declarations/BasicDecl.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkItems.h"
#include "modules/controlvalves/SCMControlValves.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// Empty text stands for "use the default". An edit filled this way shows the default in the
// language of the moment, and GetCaption turns it back into empty text.
void SetCaption(QLineEdit* Edit, const QString& Text, const TResourceString& Default) {
    Edit->setText(Text.isEmpty() ? Default.Text() : Text);
}

// Compares the whole text exactly. A default typed by hand counts as the default as well, and an
// edit the user has cleared also comes back empty, so both show the default at the next reading.
// Any other difference, even one space, makes it a caption of its own.
QString GetCaption(const QLineEdit* Edit, const TResourceString& Default) {
    return Edit->text() == Default.Text() ? QString() : Edit->text();
}

} // namespace

TFormOpCaptionsDialog::TFormOpCaptionsDialog(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("FormOpCaptionsDialog"));
    setWindowTitle(QStringLiteral("Fluvon"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Scale(12), Scale(12), Scale(12), Scale(12));
    layout->setSpacing(Scale(10));
    LabelTitle =
        new QLabel(Tr("Hier koennen Sie die Bezeichnungen der drei Betriebspunkte anpassen"), this);
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    LabelTitle->setWordWrap(true);
    layout->addWidget(LabelTitle);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(Scale(8));
    // Adds one line of the grid and returns its edit, which the caller keeps in a field. The buddy
    // ties the label to the edit for keyboard access.
    const auto row = [&](int Row, const char* Caption, const char* Name) {
        auto* label = new QLabel(Tr(Caption), this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(Name));
        edit->setMinimumWidth(Scale(240));
        label->setBuddy(edit);
        grid->addWidget(label, Row, 0);
        grid->addWidget(edit, Row, 1);
        return edit;
    };
    EditMax = row(0, "1. Betriebspunkt", "EditMax");
    EditNorm = row(1, "2. Betriebspunkt", "EditNorm");
    EditMin = row(2, "3. Betriebspunkt", "EditMin");
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    ButtonDefault = new QPushButton(Tr("Standard"), this);
    ButtonDefault->setObjectName(QStringLiteral("ButtonDefault"));
    ButtonOK = new QPushButton(Tr("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // whichever of them has the focus. With this off for Standard and Cancel, Enter goes to OK.
    ButtonDefault->setAutoDefault(false);
    ButtonCancel->setAutoDefault(false);
    ButtonOK->setDefault(true);
    buttons->addWidget(ButtonDefault);
    buttons->addStretch(1);
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);

    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonDefault, &QPushButton::clicked, this, [this] { ButtonDefaultClick(); });
    // The chain has to be set link by link from the front. It leads from the edits to OK and
    // Cancel and reaches Standard last, although that button stands leftmost.
    setTabOrder(EditMax, EditNorm);
    setTabOrder(EditNorm, EditMin);
    setTabOrder(EditMin, ButtonOK);
    setTabOrder(ButtonOK, ButtonCancel);
    setTabOrder(ButtonCancel, ButtonDefault);
    // Empty text puts the defaults, so the dialog shows usable captions even before ReadCaptions
    // has run.
    SetCaptionMax(QString());
    SetCaptionNorm(QString());
    SetCaptionMin(QString());
}

void TFormOpCaptionsDialog::SetCaptionMax(const QString& Text) {
    SetCaption(EditMax, Text, BasicDecl::rsGroessterDurchfluss);
}
void TFormOpCaptionsDialog::SetCaptionNorm(const QString& Text) {
    SetCaption(EditNorm, Text, BasicDecl::rsMittlererDurchfluss);
}
void TFormOpCaptionsDialog::SetCaptionMin(const QString& Text) {
    SetCaption(EditMin, Text, BasicDecl::rsKleinsterDurchfluss);
}

QString TFormOpCaptionsDialog::GetaptionMax() const {
    return GetCaption(EditMax, BasicDecl::rsGroessterDurchfluss);
}
QString TFormOpCaptionsDialog::GetCaptionNorm() const {
    return GetCaption(EditNorm, BasicDecl::rsMittlererDurchfluss);
}
QString TFormOpCaptionsDialog::GetCaptionMin() const {
    return GetCaption(EditMin, BasicDecl::rsKleinsterDurchfluss);
}

void TFormOpCaptionsDialog::ButtonDefaultClick() {
    SetCaptionMax(QString());
    SetCaptionNorm(QString());
    SetCaptionMin(QString());
}

void TFormOpCaptionsDialog::ReadCaptions(const TCustomSCM3ControlValves& Document) {
    // A document without one of the caption items gives empty text, which the setter shows as the
    // default.
    const auto text = [](const TCalcItem* Item) { return Item ? Item->GetText() : QString(); };
    SetCaptionMax(text(Document.GetOpCaption()));
    SetCaptionNorm(text(Document.GetOpCaptionAp2()));
    SetCaptionMin(text(Document.GetOpCaptionAp3()));
}

void TFormOpCaptionsDialog::WriteCaptions(TCustomSCM3ControlValves& Document) const {
    Document.BeginSetValues();
    const auto end = qScopeGuard([&Document] { Document.EndSetValues(); });
    // Items and texts are all fetched before the first SetText. An edit at its default gives empty
    // text, so the document stores "no caption of its own" and not the translated words. Items the
    // document lacks are passed over in the loop.
    const std::pair<TCalcItem*, QString> captions[] = {
        {Document.GetOpCaption(), GetaptionMax()},
        {Document.GetOpCaptionAp2(), GetCaptionNorm()},
        {Document.GetOpCaptionAp3(), GetCaptionMin()}};
    for (const auto& [item, text] : captions)
        if (item) item->SetText(text);
}
