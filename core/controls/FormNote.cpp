#include "core/controls/FormNote.h"

#include "base/rtl/Translate.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStringConverter>
#include <QTextStream>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QAction* NewAction(QWidget* Owner, const char* Name, const QString& Caption, const QString& Hint,
                   const QKeySequence& Shortcut) {
    auto* action = new QAction(Rtl::Translate(Caption), Owner);
    action->setObjectName(QLatin1String(Name));
    if (!Hint.isEmpty()) action->setToolTip(Rtl::Translate(Hint));
    if (!Shortcut.isEmpty()) action->setShortcut(Shortcut);
    Owner->addAction(action);
    return action;
}

} // namespace

TFormNote::TFormNote(QWidget* AOwner) : TFormMinMax(AOwner) {
    // The caller frees the window once it has read the text.
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    resize(472, 299);
    setWindowTitle(Rtl::Translate(QStringLiteral("Notiz")));
    FMemoNote = new QPlainTextEdit(this);
    FMemoNote->setObjectName(QStringLiteral("MemoNote"));
    FMemoNote->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    FMemoNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    const QString filter = Rtl::Translate(QStringLiteral("Textdatei (*.txt)|*.txt"));
    // The filter is written as "caption|pattern"; the dialog wants "caption".
    const QString qtFilter = filter.section(u'|', 0, 0);
    FOpenDialog = new QFileDialog(this);
    FOpenDialog->setFileMode(QFileDialog::ExistingFile);
    FOpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
    FOpenDialog->setDefaultSuffix(QStringLiteral("txt"));
    FOpenDialog->setNameFilter(qtFilter);
    // A note may be saved under a new name.
    FSaveDialog = new QFileDialog(this);
    FSaveDialog->setFileMode(QFileDialog::AnyFile);
    FSaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    FSaveDialog->setDefaultSuffix(QStringLiteral("txt"));
    FSaveDialog->setNameFilter(qtFilter);

    QAction* actionNew =
        NewAction(this, "ActionNew", QStringLiteral("Notiz loeschen"),
                  QStringLiteral("Notiz loeschen"), QKeySequence(Qt::CTRL | Qt::Key_N));
    QAction* actionOpen = NewAction(this, "ActionOpen", QStringLiteral("Oeffnen"),
                                    QStringLiteral("Notiz aus Datei laden"), QKeySequence::Open);
    QAction* actionSave = NewAction(this, "ActionSave", QStringLiteral("Speichern"),
                                    QStringLiteral("Notiz in Datei speichern"), QKeySequence::Save);
    QAction* cut = NewAction(this, "EditCut", QStringLiteral("Ausschneiden"),
                             QStringLiteral("Ausschneiden"), QKeySequence::Cut);
    QAction* copy = NewAction(this, "EditCopy", QStringLiteral("Kopieren"),
                              QStringLiteral("Kopieren"), QKeySequence::Copy);
    QAction* paste = NewAction(this, "EditPaste", QStringLiteral("Einfuegen"),
                               QStringLiteral("Einfuegen"), QKeySequence::Paste);
    QAction* del = NewAction(this, "EditDelete", QStringLiteral("Loeschen"),
                             QStringLiteral("Markierung loeschen"), QKeySequence());
    QAction* selectAll = NewAction(this, "EditSelectAll", QStringLiteral("Alles markieren"),
                                   QString(), QKeySequence());
    QAction* undo = NewAction(this, "EditUndo", QStringLiteral("Rueckgaengig"), QString(),
                              QKeySequence(Qt::ALT | Qt::Key_Backspace));
    connect(actionNew, &QAction::triggered, FMemoNote, &QPlainTextEdit::clear);
    connect(actionOpen, &QAction::triggered, this, [this] {
        if (FOpenDialog->exec() == QDialog::Accepted && !FOpenDialog->selectedFiles().isEmpty())
            LoadFromFile(FOpenDialog->selectedFiles().constFirst());
    });
    connect(actionSave, &QAction::triggered, this, [this] {
        if (FSaveDialog->exec() == QDialog::Accepted && !FSaveDialog->selectedFiles().isEmpty())
            SaveToFile(FSaveDialog->selectedFiles().constFirst());
    });
    connect(cut, &QAction::triggered, FMemoNote, &QPlainTextEdit::cut);
    connect(copy, &QAction::triggered, FMemoNote, &QPlainTextEdit::copy);
    connect(paste, &QAction::triggered, FMemoNote, &QPlainTextEdit::paste);
    connect(del, &QAction::triggered, FMemoNote,
            [this] { FMemoNote->textCursor().removeSelectedText(); });
    connect(selectAll, &QAction::triggered, FMemoNote, &QPlainTextEdit::selectAll);
    connect(undo, &QAction::triggered, FMemoNote, &QPlainTextEdit::undo);

    auto* toolBar = new QToolBar(QStringLiteral("Standard"), this);
    toolBar->addAction(actionNew);
    toolBar->addAction(actionOpen);
    toolBar->addAction(actionSave);
    toolBar->addSeparator();
    toolBar->addAction(cut);
    toolBar->addAction(copy);
    toolBar->addAction(paste);
    toolBar->addAction(del);

    FMemoNote->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FMemoNote, &QWidget::customContextMenuRequested, this, [=, this](const QPoint& At) {
        QMenu menu(this);
        menu.addActions({actionNew, actionOpen, actionSave});
        menu.addSeparator();
        menu.addActions({cut, copy, paste, del});
        menu.exec(FMemoNote->mapToGlobal(At));
    });

    FButtonDelete = new QPushButton(actionNew->text(), this);
    connect(FButtonDelete, &QPushButton::clicked, actionNew, &QAction::trigger);
    FButtonOK = new QPushButton(Rtl::Translate(QStringLiteral("&OK")), this);
    FButtonOK->setDefault(true);
    connect(FButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    FButtonCancel = new QPushButton(Rtl::Translate(QStringLiteral("&Abbrechen")), this);
    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FButtonDelete);
    buttons->addWidget(FButtonOK);
    buttons->addWidget(FButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setMenuBar(toolBar);
    layout->addWidget(FMemoNote);
    layout->addLayout(buttons);
    setMinimumSize(260, 236);
}

TFormNote::~TFormNote() = default;

QAction* TFormNote::Action(const QString& Name) const {
    return findChild<QAction*>(Name);
}

void TFormNote::SetNoteStr(const QString& Value) {
    FMemoNote->setPlainText(Value);
}

QString TFormNote::GetNoteStr() const {
    return FMemoNote->toPlainText();
}

QPoint TFormNote::PositionBeside(const QWidget* AControl) const {
    QPoint p = AControl->mapToGlobal(QPoint(0, AControl->height()));
    QScreen* screen = AControl->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1 << 20, 1 << 20);
    const QSize size = frameGeometry().size();
    if (p.y() + size.height() >= area.bottom() + 1)
        p.setY(AControl->mapToGlobal(QPoint(0, 0)).y() - size.height());
    if (p.x() < area.left()) p.setX(area.left());
    if (p.x() + size.width() >= area.right() + 1) p.setX(area.right() + 1 - size.width());
    return p;
}

int TFormNote::Execute(QWidget* AControl) {
    if (AControl) move(PositionBeside(AControl));
    return exec();
}

bool TFormNote::LoadFromFile(const QString& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    FMemoNote->setPlainText(in.readAll());
    return true;
}

bool TFormNote::SaveToFile(const QString& FileName) const {
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    QString text = GetNoteStr();
    if (!text.isEmpty() && !text.endsWith(u'\n')) text += u'\n';
    file.write(text.toUtf8());
    return file.commit();
}
