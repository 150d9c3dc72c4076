#include "core/helpauthoring/FHelpFileInfos.h"

#include "base/forms/GraphicProc.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpOptions.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Translate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTime>
#include <QEnterEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace HelpFunc;

const QString TFormHelpFileInfos::cNoFile = QStringLiteral("Keine Datei");
const QString TFormHelpFileInfos::cMultipleFiles = QStringLiteral("Mehrere Dateien");
const QString TFormHelpFileInfos::cDifferentNotes = QStringLiteral("Unterschiedliche Notizen");

namespace {

const QString cTimeFormat = QStringLiteral("dd.MM.yyyy hh:mm:ss");

QString Tr(const char* AText) {
    return Rtl::Translate(QString::fromUtf8(AText));
}

} // namespace

TFormHelpFileInfos::TFormHelpFileInfos(QWidget* AOwner) : TFormMinMax(AOwner) {
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setWindowTitle(Tr("Infos ueber die Datei"));
    setMinimumSize(370, 310);
    auto* main = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);

    auto* filePage = new QWidget(PageControl);
    auto* fileLayout = new QVBoxLayout(filePage);
    ListFileInfos = new QListWidget(filePage);
    fileLayout->addWidget(ListFileInfos, 1);
    auto* fileStateRow = new QHBoxLayout();
    auto* fileStateLabel = new QLabel(Tr("Status:"), filePage);
    ComboFileState = new QComboBox(filePage);
    fileStateLabel->setBuddy(ComboFileState);
    fileStateRow->addWidget(fileStateLabel);
    fileStateRow->addWidget(ComboFileState, 1);
    fileLayout->addLayout(fileStateRow);
    MemoFileNote = new QPlainTextEdit(filePage);
    fileLayout->addWidget(MemoFileNote, 1);
    PageControl->addTab(filePage, Tr("Datei-Infos"));

    auto* controlPage = new QWidget(PageControl);
    auto* controlLayout = new QVBoxLayout(controlPage);
    ListControlInfos = new QListWidget(controlPage);
    controlLayout->addWidget(ListControlInfos, 1);
    MemoControlNote = new QPlainTextEdit(controlPage);
    controlLayout->addWidget(MemoControlNote, 1);
    auto* controlStateRow = new QHBoxLayout();
    auto* controlStateLabel = new QLabel(Tr("Status:"), controlPage);
    ComboControlState = new QComboBox(controlPage);
    controlStateLabel->setBuddy(ComboControlState);
    controlStateRow->addWidget(controlStateLabel);
    controlStateRow->addWidget(ComboControlState, 1);
    controlLayout->addLayout(controlStateRow);
    PageControl->addTab(controlPage, Tr("Dialogelement-Infos"));

    PagePreview = new QTabWidget(PageControl);
    BrowserDE = new QTextBrowser(PagePreview);
    BrowserEN = new QTextBrowser(PagePreview);
    SplitterCompare = new QSplitter(Qt::Horizontal, PagePreview);
    BrowserCompareEN = new QTextBrowser(SplitterCompare);
    BrowserCompareDE = new QTextBrowser(SplitterCompare);
    SplitterCompare->addWidget(BrowserCompareEN);
    SplitterCompare->addWidget(BrowserCompareDE);
    PagePreview->addTab(BrowserDE, Tr("Deutsch"));
    PagePreview->addTab(BrowserEN, QStringLiteral("English"));
    PagePreview->addTab(SplitterCompare, Tr("Vergleich"));
    PageControl->addTab(PagePreview, Tr("Vorschau"));
    main->addWidget(PageControl, 1);

    auto* buttons = new QHBoxLayout();
    ButtonPin = new QToolButton(this);
    ButtonPin->setCheckable(true);
    ButtonPin->setText(Tr("Fixieren"));
    ButtonPin->setToolTip(Tr("Groesse festhalten"));
    ButtonApply = new QPushButton(Tr("Aenderungen uebernehmen"), this);
    ButtonDiscard = new QPushButton(Tr("Aenderungen verwerfen"), this);
    buttons->addWidget(ButtonPin);
    buttons->addStretch(1);
    buttons->addWidget(ButtonApply);
    buttons->addWidget(ButtonDiscard);
    main->addLayout(buttons);

    TimerRefresh = new QTimer(this);
    TimerRefresh->setSingleShot(true);
    TimerRefresh->setInterval(600);
    TimerResize = new QTimer(this);
    TimerResize->setSingleShot(true);
    TimerResize->setInterval(200);
    connect(TimerRefresh, &QTimer::timeout, this, [this] { TimerRefreshTimer(); });
    connect(TimerResize, &QTimer::timeout, this, [this] { TimerResizeTimer(); });
    connect(ButtonApply, &QPushButton::clicked, this, [this] { DoApply(); });
    connect(ButtonDiscard, &QPushButton::clicked, this, [this] { DoDiscard(); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { RefreshBrowser(); });
    connect(PagePreview, &QTabWidget::currentChanged, this, [this] { RefreshBrowser(); });
    for (QComboBox* combo : {ComboFileState, ComboControlState}) {
        FillStates(combo);
        connect(combo, &QComboBox::activated, this, [this] { SetHasChanged(true); });
    }
    connect(MemoFileNote, &QPlainTextEdit::textChanged, this,
            [this] { NoteEdited(MemoFileNote, FFileNoteIgnore); });
    connect(MemoControlNote, &QPlainTextEdit::textChanged, this,
            [this] { NoteEdited(MemoControlNote, FControlNoteIgnore); });
    for (QPlainTextEdit* memo : {MemoFileNote, MemoControlNote}) {
        memo->viewport()->installEventFilter(this);
        const THelpOptions& options = UHelpOptions::HelpOptions();
        memo->setFont(options.NoteFont());
        NoteColours(memo, false);
    }
    PagePreview->setCurrentIndex(
        Rtl::Translate(QStringLiteral("de")) == QStringLiteral("de") ? 0 : 1);
    ButtonApply->setEnabled(false);
    FClientSize = size();
    RefreshFileInfos();
}

TFormHelpFileInfos::~TFormHelpFileInfos() = default;

void TFormHelpFileInfos::FillStates(QComboBox* ACombo) {
    const TStringList* states = UHelpOptions::HelpOptions().EditStates();
    if (!states) return;
    for (int i = 0; i < states->Count(); ++i)
        ACombo->addItem((*states)[i]);
}

// ---- Properties ----

void TFormHelpFileInfos::SetFileName(const QString& Value) {
    FFileName = Value;
    RefreshFileInfos();
    TimerRefresh->start();
    SetHasChanged(false);
}

void TFormHelpFileInfos::SetParamName(const QString& Value) {
    FParamName = Value;
    RefreshFileInfos();
    TimerRefresh->start();
}

void TFormHelpFileInfos::SetControlName(const QString& Value) {
    FControlName = Value;
    RefreshFileInfos();
    TimerRefresh->start();
}

void TFormHelpFileInfos::SetNewFileName(const QString& Value) {
    FNewFileName = Value;
    RefreshFileInfos();
    TimerRefresh->start();
}

int32_t TFormHelpFileInfos::FileState() const { return ComboFileState->currentIndex(); }

void TFormHelpFileInfos::SetFileState(int32_t Value) {
    ComboFileState->setCurrentIndex(Value);
    SetHasChanged(false);
}

int32_t TFormHelpFileInfos::ControlState() const { return ComboControlState->currentIndex(); }

void TFormHelpFileInfos::SetControlState(int32_t Value) {
    ComboControlState->setCurrentIndex(Value);
    SetHasChanged(false);
}

QStringList TFormHelpFileInfos::FileNote() const {
    const QString text = MemoFileNote->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

QStringList TFormHelpFileInfos::ControlNote() const {
    const QString text = MemoControlNote->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void TFormHelpFileInfos::SetNoteText(QPlainTextEdit* AMemo, const QStringList& ALines) {
    FSettingNote = true;
    AMemo->setPlainText(ALines.join(u'\n'));
    FSettingNote = false;
}

void TFormHelpFileInfos::SetFileNote(const QStringList& Value) {
    SetNoteText(MemoFileNote, Value);
}

void TFormHelpFileInfos::SetControlNote(const QStringList& Value) {
    SetNoteText(MemoControlNote, Value);
}

void TFormHelpFileInfos::NoteColours(QPlainTextEdit* AMemo, bool APlaceholder) {
    QPalette palette = AMemo->palette();
    palette.setColor(QPalette::Base,
                     APlaceholder ? palette.color(QPalette::Button)
                                  : GraphicProc::ToQColor(UHelpOptions::HelpOptions().NoteBgColor()));
    AMemo->setPalette(palette);
}

void TFormHelpFileInfos::ShowNotePlaceholder(QPlainTextEdit* AMemo) {
    SetNoteText(AMemo, {Tr("Unterschiedliche Notizen")});
    NoteColours(AMemo, true);
}

void TFormHelpFileInfos::SetFileNoteIgnore(bool Value) {
    FFileNoteIgnore = Value;
    if (Value)
        ShowNotePlaceholder(MemoFileNote);
    else
        NoteColours(MemoFileNote, false);
}

void TFormHelpFileInfos::SetControlNoteIgnore(bool Value) {
    FControlNoteIgnore = Value;
    if (Value)
        ShowNotePlaceholder(MemoControlNote);
    else
        NoteColours(MemoControlNote, false);
}

void TFormHelpFileInfos::SetHasChanged(bool Value) {
    FHasChanged = Value;
    ButtonApply->setEnabled(Value);
}

// A note that stands for several different ones is edited only after the
// author said so; No brings the placeholder back.
void TFormHelpFileInfos::NoteEdited(QPlainTextEdit* AMemo, bool& AIgnore) {
    if (FSettingNote) return;
    if (AIgnore) {
        if (YRKComCtrls::YRKMessageDlg(Tr("Notiz bearbeiten?"), mtConfirmation, {mbYes, mbNo},
                                       0) != mrYes) {
            ShowNotePlaceholder(AMemo);
            return;
        }
        AIgnore = false;
        NoteColours(AMemo, false);
    }
    SetHasChanged(true);
}

void TFormHelpFileInfos::NoFile() {
    SetFileName(Tr("Keine Datei"));
    ComboFileState->setEnabled(false);
    MemoFileNote->setEnabled(false);
}

void TFormHelpFileInfos::MultipleFiles() {
    SetFileName(Tr("Mehrere Dateien"));
    ComboFileState->setEnabled(true);
    MemoFileNote->setEnabled(true);
}

QString TFormHelpFileInfos::FileNameOfLanguage(int32_t ALanguage) const {
    const THlpInfos& infos = HlpInfoClass();
    const QString active = infos.HlpSourceDir(-1);
    if (!FFileName.startsWith(active)) return FFileName;
    return infos.HlpSourceDir(ALanguage) + FFileName.mid(active.size());
}

QString TFormHelpFileInfos::GetFileNameDE() const { return FileNameOfLanguage(0); }
QString TFormHelpFileInfos::GetFileNameEN() const { return FileNameOfLanguage(1); }

bool TFormHelpFileInfos::IsComboBoxDroppedDown() const {
    for (const QComboBox* combo : {ComboFileState, ComboControlState})
        if (combo->view() && combo->view()->isVisible()) return true;
    return false;
}

void TFormHelpFileInfos::DoApply() {
    if (OnApply) OnApply(this);
}

void TFormHelpFileInfos::DoDiscard() {
    if (OnDiscard) OnDiscard(this);
}

// ---- Facts and preview ----

void TFormHelpFileInfos::FillList(QListWidget* AList, const QStringList& ALines) {
    AList->clear();
    for (int i = 0; i < ALines.size(); ++i) {
        auto* item = new QListWidgetItem(ALines[i], AList);
        // A long path scrolls; the tip shows it whole.
        item->setToolTip(ALines[i]);
        item->setBackground(i % 2 == 1 ? QColor(224, 224, 224) : QColor(Qt::white));
        item->setForeground(QColor(Qt::black));
    }
}

void TFormHelpFileInfos::RefreshFileInfos() {
    QStringList facts{Tr("Dateiname") + QStringLiteral(": ") + FFileName};
    const QFileInfo info(FFileName);
    if (!FFileName.isEmpty() && info.isFile()) {
        QDateTime created = info.birthTime();
        if (!created.isValid()) created = info.metadataChangeTime();
        QLocale grouping(QLocale::C);
        grouping.setNumberOptions(QLocale::DefaultNumberOptions);
        facts << Tr("Titel") + QStringLiteral(": ") + HlpInfoClass().HTMLBanner(FFileName, true)
              << Tr("Dateigroesse") + QStringLiteral(": ") + grouping.toString(info.size()) +
                     QStringLiteral(" Bytes")
              << Tr("Erstelldatum") + QStringLiteral(": ") + created.toLocalTime().toString(cTimeFormat)
              << Tr("Bearbeitungsdatum") + QStringLiteral(": ") +
                     info.lastModified().toLocalTime().toString(cTimeFormat);
        ComboFileState->setEnabled(true);
        MemoFileNote->setEnabled(true);
    }
    FillList(ListFileInfos, facts);
    FillList(ListControlInfos,
             {Tr("Parametername") + QStringLiteral(": ") + FParamName,
              Tr("Name des Dialogelements") + QStringLiteral(": ") + FControlName,
              Tr("automatischer Dateiname") + QStringLiteral(": ") + FNewFileName});
}

void TFormHelpFileInfos::RefreshBrowser() {
    if (!isVisible() || PageControl->currentWidget() != PagePreview) return;
    auto show = [](QTextBrowser* ABrowser, const QString& AFile) {
        if (QFileInfo(AFile).isFile())
            ABrowser->setSource(QUrl::fromLocalFile(AFile));
        else
            ABrowser->clear();
    };
    const QWidget* page = PagePreview->currentWidget();
    if (page == BrowserDE) show(BrowserDE, GetFileNameDE());
    if (page == BrowserEN) show(BrowserEN, GetFileNameEN());
    if (page == SplitterCompare) {
        show(BrowserCompareDE, GetFileNameDE());
        show(BrowserCompareEN, GetFileNameEN());
    }
}

void TFormHelpFileInfos::TimerRefreshTimer() {
    RefreshBrowser();
}

// ---- Size, leaving and keys ----

void TFormHelpFileInfos::TimerResizeTimer() {
    if (ButtonPin->isChecked()) return;
    FAutoResizing = true;
    setMinimumSize(370, 310);
    resize(FClientSize);
    FAutoResizing = false;
}

void TFormHelpFileInfos::enterEvent(QEnterEvent* Event) {
    TimerResize->start();
    TFormMinMax::enterEvent(Event);
}

void TFormHelpFileInfos::leaveEvent(QEvent* Event) {
    TimerResize->start();
    TFormMinMax::leaveEvent(Event);
}

void TFormHelpFileInfos::resizeEvent(QResizeEvent* Event) {
    TFormMinMax::resizeEvent(Event);
    if (FAutoResizing) return;
    FClientSize = size();
    const int half = SplitterCompare->width() / 2;
    SplitterCompare->setSizes({SplitterCompare->width() - half, half});
}

void TFormHelpFileInfos::showEvent(QShowEvent* Event) {
    TFormMinMax::showEvent(Event);
    RefreshBrowser();
}

void TFormHelpFileInfos::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TFormMinMax::keyPressEvent(Event);
}

void TFormHelpFileInfos::changeEvent(QEvent* Event) {
    TFormMinMax::changeEvent(Event);
    if (Event->type() != QEvent::ActivationChange || isActiveWindow() || !FHasChanged ||
        FAsking)
        return;
    // Once: the question's own box takes the focus as well.
    FAsking = true;
    SetHasChanged(false);
    if (YRKComCtrls::YRKMessageDlg(Tr("Wollen Sie die Aenderungen uebernehmen?"), mtConfirmation,
                                   {mbYes, mbNo}, 0) == mrYes)
        DoApply();
    else
        DoDiscard();
    FAsking = false;
}

bool TFormHelpFileInfos::eventFilter(QObject* Watched, QEvent* Event) {
    // A click on the placeholder selects it, so that typing replaces it.
    if (Event->type() == QEvent::MouseButtonRelease) {
        if (Watched == MemoFileNote->viewport() && FFileNoteIgnore) MemoFileNote->selectAll();
        if (Watched == MemoControlNote->viewport() && FControlNoteIgnore)
            MemoControlNote->selectAll();
    }
    return TFormMinMax::eventFilter(Watched, Event);
}
