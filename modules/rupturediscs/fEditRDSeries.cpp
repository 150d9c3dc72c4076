#include "modules/rupturediscs/fEditRDSeries.h"

#include "base/controls/DBFieldMapper.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/database/DMRuptureDiscsDB.h"
#include "shared/forms/FrameButtons.h"
#include "shared/forms/UWebLink.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString T(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// The columns of "Kenndaten": the left column's editors are moved and sized
// as tag 10, the right column's editors as tag 11 and its labels as tag 12.
constexpr int32_t cTagLeft = 10;
constexpr int32_t cTagRight = 11;
constexpr int32_t cTagRightLabel = 12;

const char* const cNumberFields[] = {"OperatingRatio", "KrG", "KrL", "KdG", "KdL"};
const char* const cMemoFields[] = {"EnglishDescription", "GermanDescription"};
const char* const cLinkFields[] = {"EnglishLink", "GermanLink"};

// Pixel measures, in logical pixels.
constexpr int32_t cGroupGap = 6;
constexpr int32_t cInner = 8;
constexpr int32_t cMemoHeight = 56;
constexpr int32_t cJustReadInfoHeight = 120;

void SetTag(QWidget* W, int32_t Tag) {
    W->setProperty("Tag", Tag);
}

int32_t Tag(const QWidget* W) {
    return W->property("Tag").toInt();
}

} // namespace

TFormEditRDSeries::TFormEditRDSeries(QWidget* AOwner)
    : TFormMinMax(AOwner), fMapper(std::make_unique<TDBFieldMapper>()),
      fManufacturers(std::make_unique<TClientDataSet>()) {
    setObjectName(QStringLiteral("FormEditRDSeries"));
    setWindowTitle(T("Baureihe"));
    SetSavePos(spClose);
    SetSaveSize(ssClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(2);
    fScroll = new QScrollArea(this);
    fScroll->setObjectName(QStringLiteral("ScrollBox"));
    fScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fScroll->setFrameShape(QFrame::NoFrame);
    fContent = new QWidget;
    fContent->setObjectName(QStringLiteral("ScrollBoxContent"));
    fScroll->setWidget(fContent);
    layout->addWidget(fScroll, 1);
    fButtons = new TFrameBaseButtons(this);
    ButtonOK()->setText(T("Ok"));
    layout->addWidget(fButtons);

    // "Kenndaten": two columns of labelled editors.
    fGroupData = new QGroupBox(T("Kenndaten"), fContent);
    fGroupData->setObjectName(QStringLiteral("GroupKenndaten"));
    const char* const labels[] = {"Baureihe:",
                                  "Berstscheibentyp:",
                                  "Stroemungswiderstand (Gas/Dampf):",
                                  "Durchflusskoeffizient (Gas/Dampf):",
                                  "Hersteller:",
                                  "Maximales Arbeitsverhaeltnis:",
                                  "Stroemungswiderstand (Fluessigkeit):",
                                  "Durchflusskoeffizient (Fluessigkeit):"};
    for (int32_t i = 0; i < 8; ++i) {
        fDataLabels[i] = new QLabel(T(labels[i]), fGroupData);
        if (i >= 4) SetTag(fDataLabels[i], cTagRightLabel);
    }
    fEditSeriesName = new QLineEdit(fGroupData);
    fEditSeriesName->setObjectName(QStringLiteral("EditSeriesName"));
    SetTag(fEditSeriesName, cTagLeft);
    fMapper->AddText(fEditSeriesName, QStringLiteral("SeriesName"));
    fComboISOType = new QComboBox(fGroupData);
    fComboISOType->setObjectName(QStringLiteral("ComboISOType"));
    fComboISOType->addItems(FEditRDSeries::DiscTypeTexts(true));
    fComboAPIType = new QComboBox(fGroupData);
    fComboAPIType->setObjectName(QStringLiteral("ComboAPIType"));
    fComboAPIType->addItems(FEditRDSeries::DiscTypeTexts(false));
    for (QComboBox* combo : {fComboISOType, fComboAPIType})
        SetTag(combo, cTagLeft);
    fLookupManufacturer = new QComboBox(fGroupData);
    fLookupManufacturer->setObjectName(QStringLiteral("LookupManufacturer"));
    SetTag(fLookupManufacturer, cTagRight);
    connect(fLookupManufacturer, &QComboBox::activated, this, [this](int Index) {
        if (!fLookupManufacturer->isEnabled()) return;
        if (!fMapper->WriteField(QStringLiteral("ManufacturerID"),
                                 fLookupManufacturer->itemData(Index)))
            ShowManufacturer();
    });
    for (int32_t i = 0; i < 5; ++i) {
        fNumbers[i] = new QLineEdit(fGroupData);
        fNumbers[i]->setObjectName(QStringLiteral("Edit") + QLatin1String(cNumberFields[i]));
        fNumbers[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // KrG and KdG stand in the left column, the others in the right.
        SetTag(fNumbers[i], i == 1 || i == 3 ? cTagLeft : cTagRight);
        fMapper->AddNumber(fNumbers[i], QLatin1String(cNumberFields[i]), 4);
    }
    QWidget* const leftEditors[] = {fEditSeriesName, fComboAPIType, fNumbers[1], fNumbers[3]};
    QWidget* const rightEditors[] = {fLookupManufacturer, fNumbers[0], fNumbers[2], fNumbers[4]};
    for (int32_t i = 0; i < 4; ++i) {
        fDataLabels[i]->setBuddy(leftEditors[i]);
        fDataLabels[4 + i]->setBuddy(rightEditors[i]);
    }

    // "Information" and "Links".
    fGroupInfo = new QGroupBox(T("Information"), fContent);
    fGroupInfo->setObjectName(QStringLiteral("GroupInformation"));
    fGroupLinks = new QGroupBox(T("Links"), fContent);
    fGroupLinks->setObjectName(QStringLiteral("GroupLinks"));
    const char* const memoLabels[] = {"Beschreibung (Englisch):", "Beschreibung (Deutsch):"};
    const char* const linkLabels[] = {"Link (Englisch):", "Link (Deutsch):"};
    const char* const actionNames[] = {"ActionILinkE", "ActionILinkG"};
    for (int32_t l = 0; l < 2; ++l) {
        fMemoLabels[l] = new QLabel(T(memoLabels[l]), fGroupInfo);
        fMemos[l] = new QPlainTextEdit(fGroupInfo);
        fMemos[l]->setObjectName(QStringLiteral("Memo") + QLatin1String(cMemoFields[l]));
        fMemos[l]->setTabChangesFocus(true);
        fMemoLabels[l]->setBuddy(fMemos[l]);
        fMapper->AddMemo(fMemos[l], QLatin1String(cMemoFields[l]));
        fLinkLabels[l] = new QLabel(T(linkLabels[l]), fGroupLinks);
        fLinks[l] = new QLineEdit(fGroupLinks);
        fLinks[l]->setObjectName(QStringLiteral("Edit") + QLatin1String(cLinkFields[l]));
        fLinkLabels[l]->setBuddy(fLinks[l]);
        fMapper->AddText(fLinks[l], QLatin1String(cLinkFields[l]));
        fLinkActions[l] = new QAction(T("Gehe zu"), this);
        fLinkActions[l]->setObjectName(QLatin1String(actionNames[l]));
        fLinkActions[l]->setToolTip(T("Gehe zur Internet-Seite"));
        connect(fLinkActions[l], &QAction::triggered, this,
                [this, l] { UWebLink::OpenWebLink(FieldText(cLinkFields[l]).trimmed()); });
        fLinkButtons[l] = new QPushButton(fLinkActions[l]->text(), fGroupLinks);
        fLinkButtons[l]->setObjectName(l == 0 ? QStringLiteral("ButtonILinkE")
                                              : QStringLiteral("ButtonILinkG"));
        fLinkButtons[l]->setToolTip(fLinkActions[l]->toolTip());
        fLinkButtons[l]->setAutoDefault(false);
        connect(fLinkButtons[l], &QPushButton::clicked, fLinkActions[l], &QAction::trigger);
    }
    fMapper->OnDataChange = [this] { SeriesRowChanged(); };

    // Tab follows the columns row by row, then the texts and the buttons.
    QList<QWidget*> chain;
    for (int32_t i = 0; i < 4; ++i) {
        chain << leftEditors[i];
        if (i == 1) chain << fComboISOType;
        chain << rightEditors[i];
    }
    chain << fMemos[0] << fMemos[1] << fLinks[0] << fLinkButtons[0] << fLinks[1] << fLinkButtons[1]
          << ButtonOK() << ButtonCancel();
    for (int32_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);

    // The narrowest window in which every caption and disc type of a column fits.
    int32_t widest = 0;
    for (QLabel* label : fDataLabels)
        widest = std::max(widest, label->sizeHint().width());
    for (QComboBox* combo : {fComboAPIType, fComboISOType})
        widest = std::max(widest, combo->sizeHint().width());
    const int32_t scrollBar = fScroll->verticalScrollBar()->sizeHint().width();
    setMinimumSize(std::max(400, 2 * (widest + 15) + 2 * 4 + 2 * 4 + scrollBar + 8), 260);
    resize(std::max(560, minimumWidth()), 520);
    SetOnlyRead(false);
    Relayout();
    SetMaxHeight();
    SeriesRowChanged();
    // As high as its content, centred.
    resize(width(), maximumHeight());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    fEditSeriesName->setFocus();
}

TFormEditRDSeries::~TFormEditRDSeries() {
    fMapper->OnDataChange = nullptr;
    fMapper->SetDataSet(nullptr);
}

QPushButton* TFormEditRDSeries::ButtonOK() const {
    return fButtons->ButtonOK();
}

QPushButton* TFormEditRDSeries::ButtonCancel() const {
    return fButtons->ButtonCancel();
}

QString TFormEditRDSeries::FieldText(const char* Name) const {
    if (!fSeries || !fSeries->Active()) return {};
    const TField* field = fSeries->FindField(QLatin1String(Name));
    return field ? field->AsString() : QString();
}

void TFormEditRDSeries::Init(TClientDataSet* aCdsSeries) {
    fSeries = aCdsSeries;
    // The manufacturers in the order of their names, on a cursor of our own.
    fManufacturers->Close();
    TClientDataSet* makers = DMRuptureDiscsDB::DataModuleRuptureDiscsDB()->RDManufacturer;
    {
        const QSignalBlocker block(fLookupManufacturer);
        fLookupManufacturer->clear();
        if (makers->Active()) {
            fManufacturers->CloneCursor(makers, true);
            fManufacturers->SetIndexFieldNames(QStringLiteral("ManufacturerName"));
            for (fManufacturers->First(); !fManufacturers->Eof(); fManufacturers->Next())
                fLookupManufacturer->addItem(
                    fManufacturers->FieldByName(QStringLiteral("ManufacturerName"))->AsString(),
                    fManufacturers->FieldByName(QStringLiteral("ManufacturerID"))->Value());
        }
    }
    fMapper->SetDataSet(aCdsSeries);
    if (TField* name = fMapper->Field(QStringLiteral("SeriesName")); name && name->Size() > 0)
        fEditSeriesName->setMaxLength(name->Size());
    ShowType();
    SeriesRowChanged();
}

void TFormEditRDSeries::ShowType() {
    const TField* field =
        fSeries && fSeries->Active() ? fSeries->FindField(QStringLiteral("TypeID")) : nullptr;
    const int32_t type = field && !field->IsNull() ? field->AsInteger() : 0;
    const QSignalBlocker blockAPI(fComboAPIType);
    const QSignalBlocker blockISO(fComboISOType);
    const bool api = type <= 10;
    fComboISOType->setVisible(!api);
    fComboAPIType->setVisible(api);
    if (api)
        fComboAPIType->setCurrentIndex(type >= 1 && type <= 6 ? type - 1 : 0);
    else
        fComboISOType->setCurrentIndex(type >= 11 && type <= 21 ? type - 11 : 0);
}

void TFormEditRDSeries::ShowManufacturer() {
    const TField* field = fMapper->Field(QStringLiteral("ManufacturerID"));
    const QSignalBlocker block(fLookupManufacturer);
    fLookupManufacturer->setCurrentIndex(
        field && !field->IsNull() ? fLookupManufacturer->findData(field->Value()) : -1);
}

void TFormEditRDSeries::SetOnlyRead(bool a) {
    fOnlyRead = a;
    fEditSeriesName->setReadOnly(a);
    for (QLineEdit* edit : fNumbers)
        edit->setReadOnly(a);
    for (int32_t l = 0; l < 2; ++l) {
        fMemos[l]->setReadOnly(a);
        fLinks[l]->setReadOnly(a);
    }
    for (QComboBox* combo : {fComboAPIType, fComboISOType})
        combo->setEnabled(!a);
    fMapper->SetReadOnly(a);
    if (!fJustRead) ButtonOK()->setEnabled(!a);
    SetParKelvo(FParKelvo);
}

void TFormEditRDSeries::SetParKelvo(bool Value) {
    FParKelvo = Value;
    fLookupManufacturer->setEnabled(Value && !fOnlyRead);
}

void TFormEditRDSeries::JustRead() {
    fJustRead = true;
    SetOnlyRead(true);
    ButtonCancel()->setVisible(false);
    // "Ok" takes the place of "Abbrechen" and closes the view as it would.
    QObject::disconnect(ButtonOK(), &QPushButton::clicked, fButtons, nullptr);
    connect(ButtonOK(), &QPushButton::clicked, this, &QDialog::reject);
    ButtonOK()->setEnabled(true);
    ButtonOK()->setDefault(true);
    for (int32_t l = 0; l < 2; ++l) {
        fMemoLabels[l]->setVisible(false);
        fLinkLabels[l]->setVisible(false);
    }
    fGermanText = ShowsGerman(FieldText(cMemoFields[0]), FieldText(cMemoFields[1]));
    fGermanLink = ShowsGerman(FieldText(cLinkFields[0]), FieldText(cLinkFields[1]));
    fMemos[fGermanText ? 0 : 1]->setVisible(false);
    fMemos[fGermanText ? 1 : 0]->setVisible(true);
    fLinks[fGermanLink ? 0 : 1]->setVisible(false);
    fLinks[fGermanLink ? 1 : 0]->setVisible(true);
    SeriesRowChanged();
    SetMaxHeight();
}

bool TFormEditRDSeries::ShowsGerman(const QString& English, const QString& German) const {
    if (German.trimmed().isEmpty()) return false;
    return English.trimmed().isEmpty() ||
           DMRuptureDiscsDB::DataModuleRuptureDiscsDB()->LanguageNo() == 2;
}

void TFormEditRDSeries::SeriesRowChanged() {
    ShowManufacturer();
    for (int32_t l = 0; l < 2; ++l) {
        const bool enabled = !FieldText(cLinkFields[l]).trimmed().isEmpty();
        fLinkActions[l]->setEnabled(enabled);
        fLinkButtons[l]->setEnabled(enabled);
        // In the information view only the link shown has its button.
        const bool shown = !fJustRead || (l == 1) == fGermanLink;
        fLinkButtons[l]->setVisible(enabled && shown);
    }
    Relayout();
}

void TFormEditRDSeries::resizeEvent(QResizeEvent* Event) {
    TFormMinMax::resizeEvent(Event);
    Relayout();
}

void TFormEditRDSeries::showEvent(QShowEvent* Event) {
    TFormMinMax::showEvent(Event);
    Relayout();
    SetMaxHeight();
}

void TFormEditRDSeries::Relayout() {
    if (fShowing) return;
    const QScopedValueRollback<bool> guard(fShowing, true);
    // Room is kept for the scroll bar, which shows when the window is low.
    const int32_t width =
        std::max(fScroll->width() - fScroll->verticalScrollBar()->sizeHint().width(), 200);
    const QFontMetrics metrics(font());
    const int32_t labelHeight = metrics.height() + 2;
    const int32_t editHeight =
        std::max(fEditSeriesName->sizeHint().height(), fComboAPIType->sizeHint().height());
    const int32_t title = metrics.height() + 6;
    const int32_t pitch = labelHeight + editHeight + 6;
    const int32_t groupWidth = width - 8;

    // "Kenndaten": the columns split the group in halves.
    const int32_t dataHeight = title + 4 * pitch + 2;
    fGroupData->setGeometry(4, 4, groupWidth, dataHeight);
    const int32_t half = groupWidth / 2;
    QWidget* const rows[][2] = {{fEditSeriesName, fLookupManufacturer},
                                {fComboAPIType, fNumbers[0]},
                                {fNumbers[1], fNumbers[2]},
                                {fNumbers[3], fNumbers[4]}};
    for (int32_t r = 0; r < 4; ++r) {
        const int32_t top = title + r * pitch;
        fDataLabels[r]->setGeometry(cInner, top, half - 15, labelHeight);
        fDataLabels[4 + r]->setGeometry(0, top, half - 15, labelHeight);
        for (QWidget* editor : rows[r])
            editor->setGeometry(cInner, top + labelHeight, half - 15, editHeight);
    }
    fComboISOType->setGeometry(fComboAPIType->geometry());
    for (QWidget* w : fGroupData->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const int32_t tag = Tag(w);
        if (tag == cTagRight || tag == cTagRightLabel) w->move(half + 3, w->y());
        if (tag == cTagLeft || tag == cTagRight) w->resize(half - 15, w->height());
    }

    // "Information": both descriptions, or the one of the information view.
    const int32_t infoTop = fGroupData->geometry().bottom() + 1 + cGroupGap;
    const int32_t memoWidth = groupWidth - 2 * cInner;
    int32_t infoHeight = 0;
    if (fJustRead) {
        infoHeight = cJustReadInfoHeight;
        for (QPlainTextEdit* memo : fMemos)
            memo->setGeometry(cInner, title, memoWidth, infoHeight - title - cInner);
    } else {
        int32_t top = title;
        for (int32_t l = 0; l < 2; ++l) {
            fMemoLabels[l]->setGeometry(cInner, top, memoWidth, labelHeight);
            fMemos[l]->setGeometry(cInner, top + labelHeight, memoWidth, cMemoHeight);
            top += labelHeight + cMemoHeight + 4;
        }
        infoHeight = top + cInner - 4;
    }
    fGroupInfo->setGeometry(4, infoTop, groupWidth, infoHeight);

    // "Links": an editor beside its button, or as wide as the descriptions.
    const int32_t linksTop = infoTop + infoHeight + cGroupGap;
    int32_t top = title;
    for (int32_t l = 0; l < 2; ++l) {
        const bool shown = !fJustRead || (l == 1) == fGermanLink;
        if (fJustRead && !shown) continue;
        if (!fJustRead) {
            fLinkLabels[l]->setGeometry(cInner, top, memoWidth, labelHeight);
            top += labelHeight;
        }
        QPushButton* button = fLinkButtons[l];
        const int32_t buttonWidth = std::max(button->sizeHint().width(), 80);
        button->setGeometry(groupWidth - cInner - buttonWidth, top - 1, buttonWidth,
                            editHeight + 2);
        const int32_t editWidth =
            button->isVisibleTo(fGroupLinks) ? groupWidth - buttonWidth - 34 : fMemos[0]->width();
        fLinks[l]->setGeometry(cInner, top, editWidth, editHeight);
        top += editHeight + 4;
    }
    const int32_t linksHeight = top + cInner - 4;
    fGroupLinks->setGeometry(4, linksTop, groupWidth, linksHeight);
    fContent->resize(width, linksTop + linksHeight + 4);
}

void TFormEditRDSeries::SetMaxHeight() {
    fScroll->verticalScrollBar()->setValue(0);
    Relayout();
    // Everything below the scroll box: the spacing, the buttons and the margin.
    const QMargins margins = layout()->contentsMargins();
    const int32_t below = layout()->spacing() + fButtons->sizeHint().height() + margins.bottom();
    const int32_t content = fGroupLinks->geometry().bottom() + 1 + 4;
    setMaximumHeight(std::max(minimumHeight(), margins.top() + content + below));
    // The information view is lower: it shrinks with its content.
    if (height() > maximumHeight()) resize(width(), maximumHeight());
}
