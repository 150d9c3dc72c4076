#include "core/helpauthoring/FHelpOptions.h"

#include "base/forms/YRKComCtrls.h"
#include "base/help/UHelpOptions.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "core/helpauthoring/FrSingleList.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

QString Tr(const char* AText) {
    return Rtl::Translate(QString::fromUtf8(AText));
}

// The edit states on the fixed colour of their index while not selected.
class TStateColorDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
        QStyledItemDelegate::initStyleOption(Option, Index);
        if (Option->state.testFlag(QStyle::State_Selected)) return;
        Option->backgroundBrush = GraphicProc::ToQColor(THelpOptions::GetStateColor(Index.row()));
        Option->palette.setColor(QPalette::Text, Qt::black);
    }
};

QLabel* Headline(const QString& AText, QWidget* AParent) {
    auto* label = new QLabel(AText, AParent);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}


} // namespace

TFormHelpOptions::TFormHelpOptions(QWidget* AOwner)
    : TFormOptionsDlg(AOwner), FOptions(std::make_unique<THelpOptions>()) {
    setObjectName(QStringLiteral("FormHelpOptions"));
    setWindowTitle(Tr("Optionen"));
    resize(Scale(760), Scale(460));

    TabSheetEditor = new QWidget;
    TabSheetEditor->setObjectName(QStringLiteral("TabSheetEditor"));
    {
        auto* layout = new QVBoxLayout(TabSheetEditor);
        layout->addWidget(Headline(Tr("Waehlen Sie hier den HTML-Editor aus:"), TabSheetEditor));
        auto* row = new QHBoxLayout();
        ComboBoxEditor = new QComboBox(TabSheetEditor);
        ComboBoxEditor->setEditable(true);
        ComboBoxEditor->setInsertPolicy(QComboBox::NoInsert);
        ComboBoxEditor->setMinimumContentsLength(30);
        ButtonEditor = new QPushButton(QStringLiteral("..."), TabSheetEditor);
        ButtonEditor->setMaximumWidth(
            ButtonEditor->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 24);
        row->addWidget(ComboBoxEditor, 1);
        row->addWidget(ButtonEditor);
        layout->addLayout(row);
        layout->addStretch(1);
    }
    AddPage(TabSheetEditor, Tr("HTML-Editor"));

    TabSheetNotes = new QWidget;
    TabSheetNotes->setObjectName(QStringLiteral("TabSheetNotes"));
    {
        auto* layout = new QVBoxLayout(TabSheetNotes);
        layout->addWidget(Headline(Tr("Einstellungen fuer die Anmerkungen:"), TabSheetNotes));
        auto* row = new QHBoxLayout();
        MemoSample = new QPlainTextEdit(TabSheetNotes);
        MemoSample->setPlainText(Tr("Dies ist eine Notiz.") + u'\n' +
                                 Tr("Dieser Text ist nur ein Test."));
        MemoSample->setMaximumHeight(Scale(80));
        auto* buttons = new QVBoxLayout();
        ButtonFont = new QPushButton(Tr("Schrift..."), TabSheetNotes);
        ButtonColor = new QPushButton(Tr("Hintergrundfarbe..."), TabSheetNotes);
        buttons->addWidget(ButtonFont);
        buttons->addWidget(ButtonColor);
        buttons->addStretch(1);
        row->addWidget(MemoSample, 1);
        row->addLayout(buttons);
        layout->addLayout(row);
        FrameStates = new TFrameSingleList(TabSheetNotes);
        FrameStates->ListBox->setItemDelegate(new TStateColorDelegate(FrameStates->ListBox));
        layout->addWidget(FrameStates, 1);
    }
    AddPage(TabSheetNotes, Tr("Anmerkungen"));

    TabSheetMore = new QWidget;
    TabSheetMore->setObjectName(QStringLiteral("TabSheetMore"));
    {
        auto* layout = new QVBoxLayout(TabSheetMore);
        layout->addWidget(Headline(Tr("Waehlen Sie hier weitere Einstellungen:"), TabSheetMore));
        auto* question = new QLabel(
            Tr("Nach wievielen Tagen sollen geaenderte Dateien nicht mehr markiert werden?"),
            TabSheetMore);
        question->setWordWrap(true);
        EditDays = new QLineEdit(QStringLiteral("1"), TabSheetMore);
        EditDays->setMaximumWidth(Scale(100));
        question->setBuddy(EditDays);
        layout->addWidget(question);
        layout->addWidget(EditDays);
        layout->addStretch(1);
    }
    AddPage(TabSheetMore, Tr("Weitere Einstellungen"));
    SetWantTree(true);

    connect(ButtonEditor, &QPushButton::clicked, this, [this] { ChooseEditor(); });
    connect(ButtonFont, &QPushButton::clicked, this, [this] { ChooseFont(); });
    connect(ButtonColor, &QPushButton::clicked, this, [this] { ChooseColor(); });
    SetOptions(*FOptions);
}

TFormHelpOptions::~TFormHelpOptions() = default;

QStringList TFormHelpOptions::FixedEditors() {
    return {THelpOptions::cDefaultEditor, THelpOptions::cExpression, THelpOptions::cFrontpage,
            THelpOptions::cHomesite};
}

void TFormHelpOptions::SetOptions(const THelpOptions& Value) {
    if (&Value != FOptions.get()) {
        FOptions->SetHTMLEditor(Value.HTMLEditor());
        FOptions->SetHTMLEditors(Value.HTMLEditors());
        FOptions->SetFileChangeMarker(Value.FileChangeMarker());
        FOptions->SetEditStates(Value.EditStates());
        FOptions->SetNoteFont(Value.NoteFont());
        FOptions->SetNoteBgColor(Value.NoteBgColor());
    }
    ComboBoxEditor->clear();
    // The options store "Default Editor"; a person reads it in German.
    for (const QString& editor : FixedEditors())
        ComboBoxEditor->addItem(editor == THelpOptions::cDefaultEditor ? Tr("Standard-Editor") : editor,
                                editor);
    ComboBoxEditor->addItems(FOptions->HTMLEditors()->ToQStringList());
    int current = ComboBoxEditor->findData(FOptions->HTMLEditor(), Qt::UserRole, Qt::MatchFixedString);
    if (current < 0) current = ComboBoxEditor->findText(FOptions->HTMLEditor(), Qt::MatchFixedString);
    if (current >= 0)
        ComboBoxEditor->setCurrentIndex(current);
    else
        ComboBoxEditor->setEditText(FOptions->HTMLEditor());
    EditDays->setText(Rtl::FormatFloat(QStringLiteral("0.0##"), FOptions->FileChangeMarker()));
    FrameStates->SetItems(FOptions->EditStates()->ToQStringList());
    MemoSample->setFont(FOptions->NoteFont());
    SetSampleColor(FOptions->NoteBgColor());
}

THelpOptions& TFormHelpOptions::GetOptions() {
    const QStringList fixed = FixedEditors();
    TStringList editors;
    for (int i = fixed.size(); i < ComboBoxEditor->count(); ++i) {
        const QString editor = ComboBoxEditor->itemText(i);
        if (!fixed.contains(editor)) editors.Add(editor);
    }
    FOptions->SetHTMLEditors(&editors);
    // A fixed entry chosen (or its shown name typed) stores its own name.
    const QString shown = ComboBoxEditor->currentText();
    const int index = ComboBoxEditor->findText(shown, Qt::MatchFixedString);
    const QVariant stored = index >= 0 ? ComboBoxEditor->itemData(index) : QVariant();
    FOptions->SetHTMLEditor(stored.isValid() ? stored.toString() : shown);
    FOptions->SetFileChangeMarker(double(Rtl::StrToFloat(EditDays->text())));
    TStringList states;
    states.AddStrings(FrameStates->Items());
    FOptions->SetEditStates(&states);
    FOptions->SetNoteFont(MemoSample->font());
    FOptions->SetNoteBgColor(FNoteBgColor);
    return *FOptions;
}

void TFormHelpOptions::accept() {
    try {
        Rtl::StrToFloat(EditDays->text());
    } catch (const Exception& E) {
        YRKComCtrls::YRKMessageDlg(E.Message(), mtError, {mbOK}, 0);
        PageControlMain()->setCurrentWidget(TabSheetMore);
        EditDays->setFocus();
        EditDays->selectAll();
        return;
    }
    TFormOptionsDlg::accept();
}

void TFormHelpOptions::SetSampleColor(TColor AColor) {
    FNoteBgColor = AColor;
    QPalette palette = MemoSample->palette();
    palette.setColor(QPalette::Base, GraphicProc::ToQColor(AColor));
    MemoSample->setPalette(palette);
}

std::unique_ptr<QFileDialog> TFormHelpOptions::CreateEditorDialog() {
    auto dialog = std::make_unique<QFileDialog>(this, Tr("HTML-Editor waehlen"));
    // Qt's own dialog: only it lets the first filter offer what may be run.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Programs carry no extension here: both filters list every name, the
    // first only the files that may be run.
    dialog->setOption(QFileDialog::HideNameFilterDetails, true);
    dialog->setNameFilters({QStringLiteral("Executables (*)"), QStringLiteral("All files (*)")});
    const QDir::Filters base = QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives;
    dialog->setFilter(base | QDir::Files | QDir::Executable);
    QFileDialog* raw = dialog.get();
    connect(raw, &QFileDialog::filterSelected, raw, [raw, base](const QString& AFilter) {
        raw->setFilter(AFilter.startsWith(QStringLiteral("Executables"))
                           ? base | QDir::Files | QDir::Executable
                           : base | QDir::Files | QDir::Hidden);
    });
    const QFileInfo start(ComboBoxEditor->currentText());
    if (start.isAbsolute()) {
        dialog->setDirectory(start.absolutePath());
        if (start.isFile()) dialog->selectFile(start.absoluteFilePath());
    }
    return dialog;
}

void TFormHelpOptions::ChooseEditor() {
    const std::unique_ptr<QFileDialog> dialog = CreateEditorDialog();
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return;
    const QString file = dialog->selectedFiles().first();
    ComboBoxEditor->addItem(file);
    ComboBoxEditor->setCurrentIndex(ComboBoxEditor->count() - 1);
}

void TFormHelpOptions::ChooseFont() {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, MemoSample->font(), this);
    if (ok) MemoSample->setFont(font);
}

void TFormHelpOptions::ChooseColor() {
    const QColor color =
        QColorDialog::getColor(GraphicProc::ToQColor(FNoteBgColor), this);
    if (color.isValid()) SetSampleColor(GraphicProc::FromQColor(color));
}
