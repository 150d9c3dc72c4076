#include "core/helpauthoring/FSelectHelpFile.h"

#include "base/forms/YRKComCtrls.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpProject.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "core/helpauthoring/FHelpEditorDialogs.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

using namespace HelpFunc;
using FHelpEditorDialogs::ButtonRow;

const QString FSelectHelpFile::cHelpFileMimeType =
    QStringLiteral("application/x-fluvon-helpfile");

namespace {

const QString cCommon = QStringLiteral("Common");

QString Tr(const char* AText) {
    return Rtl::Translate(QString::fromUtf8(AText));
}

QString SourceDir() {
    QString dir = HlpInfoClass().HlpSourceDir(-1);
    if (!dir.isEmpty() && !dir.endsWith(u'/')) dir += u'/';
    return dir;
}

bool IsHTMLFile(const QString& AName) {
    const QString suffix = QFileInfo(AName).suffix();
    return suffix.compare(QStringLiteral("htm"), Qt::CaseInsensitive) == 0 ||
           suffix.compare(QStringLiteral("html"), Qt::CaseInsensitive) == 0;
}

// The file list hands the selected file's path to a drop on a folder.
class TFileListView : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    std::function<QString()> DraggedFile;

protected:
    QStringList mimeTypes() const override { return {FSelectHelpFile::cHelpFileMimeType}; }
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& AItems) const override {
        if (AItems.isEmpty() || !DraggedFile) return nullptr;
        const QString path = DraggedFile();
        if (path.isEmpty()) return nullptr;
        auto* data = new QMimeData();
        data->setData(FSelectHelpFile::cHelpFileMimeType, path.toUtf8());
        return data;
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Folder lists

QStringList FSelectHelpFile::HelpSubDirs(const QString& AProjectName) {
    const QDir source(SourceDir());
    QStringList dirs = source.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    int place = 0;
    for (const QString& name : {cCommon, AProjectName}) {
        if (name.isEmpty()) continue;
        const qsizetype index = dirs.indexOf(name);
        if (index < 0) continue;
        dirs.move(index, place);
        ++place;
    }
    return dirs;
}

void FSelectHelpFile::FillDirList(QListWidget& AList, const QString& AProjectName) {
    AList.clear();
    for (const QString& name : HelpSubDirs(AProjectName)) {
        auto* item = new QListWidgetItem(name, &AList);
        item->setData(Qt::UserRole, name);
        if (name == cCommon || (!AProjectName.isEmpty() && name == AProjectName)) {
            QFont font = AList.font();
            font.setBold(true);
            item->setFont(font);
        }
    }
}

// ---------------------------------------------------------------------------
// TFormSelectHelpFile

TFormSelectHelpFile::TFormSelectHelpFile(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("FormSelectHelpFile"));
    setWindowTitle(Tr("Datei auswaehlen..."));
    resize(Scale(820), Scale(520));

    auto* main = new QVBoxLayout(this);
    auto* bars = new QHBoxLayout();
    ToolBarView = new QToolBar(this);
    ActionAllFiles = ToolBarView->addAction(Tr("Alle Dateien"));
    ActionAllFiles->setCheckable(true);
    ActionHTMLTitles = ToolBarView->addAction(Tr("Titel anzeigen"));
    ActionHTMLTitles->setCheckable(true);
    ToolBarFiles = new QToolBar(this);
    ActionNew = ToolBarFiles->addAction(Tr("Neu"));
    ActionNew->setToolTip(Tr("Neue Datei erstellen"));
    ActionDelete = ToolBarFiles->addAction(Tr("Loeschen"));
    ActionDelete->setToolTip(Tr("Datei loeschen"));
    ActionCopy = ToolBarFiles->addAction(Tr("Kopieren"));
    ActionCut = ToolBarFiles->addAction(Tr("Ausschneiden"));
    ActionPaste = ToolBarFiles->addAction(Tr("Einfuegen"));
    bars->addWidget(ToolBarView);
    bars->addWidget(ToolBarFiles);
    bars->addStretch(1);
    main->addLayout(bars);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* dirPanel = new QWidget(splitter);
    auto* dirLayout = new QVBoxLayout(dirPanel);
    dirLayout->setContentsMargins(0, 0, 0, 0);
    dirLayout->addWidget(new QLabel(Tr("Verzeichnisse"), dirPanel));
    ListBoxDirs = new QListWidget(dirPanel);
    ListBoxDirs->setAcceptDrops(true);
    ListBoxDirs->viewport()->setAcceptDrops(true);
    ListBoxDirs->viewport()->installEventFilter(this);
    dirLayout->addWidget(ListBoxDirs, 1);

    auto* files = new TFileListView(splitter);
    files->DraggedFile = [this] { return GetFileName(); };
    ListViewFiles = files;
    ListViewFiles->setRootIsDecorated(false);
    ListViewFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewFiles->setDragEnabled(true);
    ListViewFiles->setDragDropMode(QAbstractItemView::DragOnly);
    ListViewFiles->setAcceptDrops(false);
    ListViewFiles->setSortingEnabled(true);

    auto* previewPanel = new QWidget(splitter);
    auto* previewLayout = new QVBoxLayout(previewPanel);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addWidget(new QLabel(Tr("Voransicht"), previewPanel));
    WebBrowserPreview = new QTextBrowser(previewPanel);
    previewLayout->addWidget(WebBrowserPreview, 1);
    splitter->addWidget(dirPanel);
    splitter->addWidget(ListViewFiles);
    splitter->addWidget(previewPanel);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    splitter->setStretchFactor(2, 2);
    splitter->setSizes({Scale(150), Scale(420), Scale(250)});
    main->addWidget(splitter, 1);

    ButtonEdit = new QPushButton(Tr("Bearbeiten..."), this);
    ButtonNoFile = new QPushButton(Tr("Keine Datei"), this);
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(ButtonEdit);
    buttons->addStretch(1);
    buttons->addWidget(ButtonNoFile);
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    main->addLayout(buttons);

    TimerPreview = new QTimer(this);
    TimerPreview->setSingleShot(true);
    TimerPreview->setInterval(1000);

    connect(ButtonOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(ButtonNoFile, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(ButtonEdit, &QPushButton::clicked, this, [this] { EditFile(); });
    connect(ActionAllFiles, &QAction::toggled, this, [this] { FillListView(); });
    connect(ActionHTMLTitles, &QAction::toggled, this, [this] { FillListView(); });
    connect(ActionNew, &QAction::triggered, this, [this] { NewFile(); });
    connect(ActionDelete, &QAction::triggered, this, [this] { DeleteFile(); });
    connect(ActionCopy, &QAction::triggered, this, [this] { CopyFile(false); });
    connect(ActionCut, &QAction::triggered, this, [this] { CopyFile(true); });
    connect(ActionPaste, &QAction::triggered, this, [this] { PasteFile(); });
    connect(ListBoxDirs, &QListWidget::currentRowChanged, this, [this] { FillListView(); });
    connect(ListViewFiles, &QTreeWidget::itemSelectionChanged, this,
            [this] { SelectionChanged(); });
    connect(ListViewFiles, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!GetFileName().isEmpty()) done(mrOk);
    });
    connect(TimerPreview, &QTimer::timeout, this, [this] { RefreshPreview(); });

    FillDirs();
    {
        const QSignalBlocker blockAll(ActionAllFiles);
        const QSignalBlocker blockTitles(ActionHTMLTitles);
        ActionAllFiles->setChecked(
            uRegisterOptions::RegReadBool(RegSection(), QStringLiteral("AllFiles"), false));
        ActionHTMLTitles->setChecked(
            uRegisterOptions::RegReadBool(RegSection(), QStringLiteral("HTMLTitles"), true));
    }
    FillListView();
}

TFormSelectHelpFile::~TFormSelectHelpFile() {
    uRegisterOptions::RegWriteBool(RegSection(), QStringLiteral("AllFiles"),
                                   ActionAllFiles->isChecked());
    uRegisterOptions::RegWriteBool(RegSection(), QStringLiteral("HTMLTitles"),
                                   ActionHTMLTitles->isChecked());
}

QString TFormSelectHelpFile::RegSection() {
    return QStringLiteral("Windows\\TFormSelectHelpFile");
}

void TFormSelectHelpFile::FillDirs() {
    const QString selected = SelectedDir();
    const QSignalBlocker block(ListBoxDirs);
    FSelectHelpFile::FillDirList(*ListBoxDirs, FProjectName);
    FPaths = QStringList{SourceDir()};
    for (int i = 0; i < ListBoxDirs->count(); ++i) {
        QListWidgetItem* item = ListBoxDirs->item(i);
        FPaths << FPaths[0] + item->text() + u'/';
        item->setData(Qt::UserRole + 1, i + 1);
    }
    ListBoxDirs->setCurrentRow(RowOfDir(selected));
}

int TFormSelectHelpFile::RowOfDir(const QString& ADir) const {
    if (ADir.isEmpty()) return -1;
    for (int i = 0; i < ListBoxDirs->count(); ++i)
        if (ListBoxDirs->item(i)->text() == ADir) return i;
    return -1;
}

void TFormSelectHelpFile::SetProjectName(const QString& Value) {
    FProjectName = Value;
    FillDirs();
    FillListView();
}

void TFormSelectHelpFile::SetItemName(const QString& Value) {
    FItemName = Value;
    setWindowTitle(Tr("Datei auswaehlen") + QStringLiteral(" [") + Value + u']');
}

bool TFormSelectHelpFile::AllFiles() const { return ActionAllFiles->isChecked(); }
void TFormSelectHelpFile::SetAllFiles(bool Value) { ActionAllFiles->setChecked(Value); }
bool TFormSelectHelpFile::HTMLTitles() const { return ActionHTMLTitles->isChecked(); }
void TFormSelectHelpFile::SetHTMLTitles(bool Value) { ActionHTMLTitles->setChecked(Value); }

QString TFormSelectHelpFile::SelectedDir() const {
    const QListWidgetItem* item = ListBoxDirs->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

QString TFormSelectHelpFile::SelectedDirPath() const {
    const QListWidgetItem* item = ListBoxDirs->currentItem();
    if (!item || !item->isSelected()) return QString();
    const int index = item->data(Qt::UserRole + 1).toInt();
    return index > 0 && index < FPaths.size() ? FPaths[index] : QString();
}

QString TFormSelectHelpFile::SelectedFileName() const {
    const QList<QTreeWidgetItem*> items = ListViewFiles->selectedItems();
    return items.size() == 1 ? items.first()->data(0, Qt::UserRole).toString() : QString();
}

QString TFormSelectHelpFile::GetFileName() const {
    const QString dir = SelectedDirPath();
    const QString name = SelectedFileName();
    return dir.isEmpty() || name.isEmpty() ? QString() : dir + name;
}

void TFormSelectHelpFile::SetFileName(const QString& Value) {
    QString path = QString(Value).replace(u'\\', u'/');
    const QString source = SourceDir();
    if (path.startsWith(source)) path = path.mid(source.size());
    const qsizetype slash = path.indexOf(u'/');
    int row = -1;
    if (slash < 0) {
        row = ListBoxDirs->count() > 0 ? 0 : -1;
        FSelectName = path;
    } else {
        row = RowOfDir(path.left(slash));
        FSelectName = path.mid(slash + 1);
    }
    {
        const QSignalBlocker block(ListBoxDirs);
        ListBoxDirs->setCurrentRow(row);
        if (row < 0) ListBoxDirs->clearSelection();
    }
    FillListView();
}

void TFormSelectHelpFile::FillListView() {
    // Kept up to date by every selection, so it survives a change of folder.
    const QString remembered = FSelectName;
    const bool titles = ActionHTMLTitles->isChecked();
    const QSignalBlocker block(ListViewFiles);
    ListViewFiles->clear();
    ListViewFiles->setSortingEnabled(false);
    if (titles) {
        ListViewFiles->setColumnCount(2);
        ListViewFiles->setHeaderLabels({Tr("Titel"), Tr("Dateiname")});
        ListViewFiles->setColumnWidth(0, Scale(300));
        ListViewFiles->setColumnWidth(1, Scale(150));
    } else {
        ListViewFiles->setColumnCount(1);
        ListViewFiles->setHeaderLabels({Tr("Dateiname")});
        ListViewFiles->setColumnWidth(0, Scale(300));
    }
    const QString dir = SelectedDirPath();
    QTreeWidgetItem* select = nullptr;
    if (!dir.isEmpty()) {
        const QStringList names =
            QDir(dir).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& name : names) {
            const bool html = IsHTMLFile(name);
            if (!html && !ActionAllFiles->isChecked()) continue;
            auto* item = new QTreeWidgetItem(ListViewFiles);
            item->setData(0, Qt::UserRole, name);
            if (titles) {
                item->setText(0, html ? HlpInfoClass().HTMLBanner(dir + name, true) : QString());
                item->setText(1, name);
            } else {
                item->setText(0, name);
            }
            if (!select && name.compare(remembered, Qt::CaseInsensitive) == 0) select = item;
        }
    }
    ListViewFiles->setSortingEnabled(true);
    ListViewFiles->sortByColumn(0, Qt::AscendingOrder);
    if (select) {
        select->setSelected(true);
        ListViewFiles->setCurrentItem(select);
        ListViewFiles->scrollToItem(select);
    }
    SelectionChanged();
    FSelectName = remembered;
}

void TFormSelectHelpFile::SelectionChanged() {
    const QString name = SelectedFileName();
    if (!name.isEmpty()) FSelectName = name;
    TimerPreview->start();
    const bool one = !GetFileName().isEmpty();
    ButtonOK->setEnabled(one);
    ButtonEdit->setEnabled(one);
    RefreshActions();
}

void TFormSelectHelpFile::RefreshPreview() {
    const QString file = GetFileName();
    if (!file.isEmpty() && QFileInfo(file).isFile())
        WebBrowserPreview->setSource(QUrl::fromLocalFile(file));
    else
        WebBrowserPreview->clear();
}

void TFormSelectHelpFile::RefreshActions() {
    const bool folder = !SelectedDirPath().isEmpty();
    const bool file = !GetFileName().isEmpty();
    ActionNew->setEnabled(folder);
    ActionDelete->setEnabled(file);
    ActionCopy->setEnabled(file);
    ActionCut->setEnabled(file);
    ActionPaste->setEnabled(folder && !FClipFile.isEmpty() && SelectedDir() != FClipDir);
}

void TFormSelectHelpFile::NewFile() {
    const QString dir = SelectedDirPath();
    if (dir.isEmpty()) return;
    TFormNewHelpFile form(this);
    form.SetDir(dir);
    form.SetTitle(QString());
    if (form.exec() != mrOk) return;
    try {
        const QString path = CreateTopicFile(form.Title(), dir);
        FSelectName = QFileInfo(path).fileName();
        ListViewFiles->clearSelection();
    } catch (const Exception& E) {
        YRKComCtrls::YRKMessageDlg(E.Message(), mtError, {mbOK}, 0);
    }
    FillListView();
}

void TFormSelectHelpFile::DeleteFile() {
    const QString file = GetFileName();
    if (file.isEmpty()) return;
    if (YRKComCtrls::YRKMessageDlg(Tr("Moechten Sie die Datei \"%1\" loeschen?").arg(file),
                                   mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
        return;
    if (!QFile::remove(file))
        YRKComCtrls::YRKMessageDlg(
            Tr("Die Datei \"%1\" konnte nicht geloescht werden.").arg(file), mtError, {mbOK}, 0);
    if (file == FClipFile) FClipFile.clear();
    FillListView();
}

void TFormSelectHelpFile::CopyFile(bool AMove) {
    const QString file = GetFileName();
    if (file.isEmpty()) return;
    FClipFile = file;
    FClipDir = SelectedDir();
    FClipMove = AMove;
    RefreshActions();
}

void TFormSelectHelpFile::PasteFile() {
    if (FClipFile.isEmpty() || SelectedDir().isEmpty() || SelectedDir() == FClipDir) return;
    if (PlaceFile(FClipFile, ListBoxDirs->currentRow(), FClipMove) && FClipMove)
        FClipFile.clear();
    RefreshActions();
}

// The target is the folder joined with the file's name; the source's path is
// never rewritten, so that a folder name elsewhere in it stays as it is.
bool TFormSelectHelpFile::PlaceFile(const QString& ASource, int AFolderRow, bool AMove) {
    if (AFolderRow < 0 || AFolderRow >= ListBoxDirs->count() || ASource.isEmpty()) return false;
    const int index = ListBoxDirs->item(AFolderRow)->data(Qt::UserRole + 1).toInt();
    if (index <= 0 || index >= FPaths.size()) return false;
    const QFileInfo source(ASource);
    if (!source.isFile()) {
        YRKComCtrls::YRKMessageDlg(Tr("Die Datei \"%1\" existiert nicht.").arg(ASource), mtError,
                                   {mbOK}, 0);
        return false;
    }
    const QString target = FPaths[index] + source.fileName();
    if (QFileInfo(target).absoluteFilePath() == source.absoluteFilePath()) return false;
    if (QFileInfo::exists(target)) {
        if (YRKComCtrls::YRKMessageDlg(
                Tr("Die Datei existiert bereits. Moechten Sie sie ueberschreiben?"),
                mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
            return false;
        QFile::remove(target);
    }
    if (!QFile::copy(ASource, target)) {
        YRKComCtrls::YRKMessageDlg(
            Tr("Die Datei \"%1\" konnte nicht nach \"%2\" kopiert werden.").arg(ASource, target),
            mtError, {mbOK}, 0);
        FillListView();
        return false;
    }
    if (AMove) QFile::remove(ASource);
    FillListView();
    return true;
}

void TFormSelectHelpFile::EditFile() {
    const QString file = GetFileName();
    if (!file.isEmpty()) THelpProject::EditHTML(file);
}

bool TFormSelectHelpFile::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == ListBoxDirs->viewport()) {
        switch (Event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(Event);
            const QListWidgetItem* item = ListBoxDirs->itemAt(drag->position().toPoint());
            if (drag->mimeData()->hasFormat(FSelectHelpFile::cHelpFileMimeType) && item) {
                drag->setDropAction(drag->modifiers().testFlag(Qt::ShiftModifier)
                                        ? Qt::MoveAction
                                        : Qt::CopyAction);
                drag->accept();
            } else if (Event->type() == QEvent::DragEnter &&
                       drag->mimeData()->hasFormat(FSelectHelpFile::cHelpFileMimeType)) {
                // Entering between the rows: the moves over the rows decide.
                drag->accept();
            } else {
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(Event);
            const QListWidgetItem* item = ListBoxDirs->itemAt(drop->position().toPoint());
            if (!item || !drop->mimeData()->hasFormat(FSelectHelpFile::cHelpFileMimeType)) {
                drop->ignore();
                return true;
            }
            const QString source =
                QString::fromUtf8(drop->mimeData()->data(FSelectHelpFile::cHelpFileMimeType));
            const bool move = drop->modifiers().testFlag(Qt::ShiftModifier);
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // Run after the drag has ended, so that questions are not asked
            // inside the drag's own event loop.
            const int row = ListBoxDirs->row(item);
            QMetaObject::invokeMethod(
                this, [this, source, row, move] { PlaceFile(source, row, move); },
                Qt::QueuedConnection);
            return true;
        }
        default:
            break;
        }
    }
    return TFormMinMax::eventFilter(Watched, Event);
}

// ---------------------------------------------------------------------------
// TFormNewHelpFile

TFormNewHelpFile::TFormNewHelpFile(QWidget* AOwner) : QDialog(AOwner) {
    setObjectName(QStringLiteral("FormNewHelpFile"));
    setWindowTitle(Tr("Neue Hilfe-Datei erstellen"));
    auto* main = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    auto field = [this, grid](int ARow, const QString& ALabel) {
        auto* label = new QLabel(ALabel, this);
        auto* edit = new QLineEdit(this);
        label->setBuddy(edit);
        grid->addWidget(label, ARow, 0);
        grid->addWidget(edit, ARow, 1, 1, ARow == 1 ? 1 : 2);
        return edit;
    };
    EditTitle = field(0, Tr("Ueberschrift:"));
    EditFileName = field(1, Tr("Dateiname:"));
    EditExtension = new QLineEdit(QStringLiteral(".htm"), this);
    EditExtension->setReadOnly(true);
    EditExtension->setFocusPolicy(Qt::NoFocus);
    EditExtension->setMaximumWidth(
        EditExtension->fontMetrics().horizontalAdvance(QStringLiteral(".html")) + 16);
    grid->addWidget(EditExtension, 1, 2);
    EditDir = field(2, Tr("Ordner:"));
    EditDir->setReadOnly(true);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 320);
    main->addLayout(grid);
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    main->addLayout(ButtonRow({ButtonOK, ButtonCancel}));
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFormNewHelpFile::ButtonOKClick() {
    if (EditTitle->text().isEmpty()) {
        YRKComCtrls::YRKMessageDlg(Tr("Sie muessen eine Ueberschrift angeben!"), mtError, {mbOK},
                                   0);
        EditTitle->setFocus();
        return;
    }
    done(mrOk);
}

QString TFormNewHelpFile::Title() const { return EditTitle->text(); }
void TFormNewHelpFile::SetTitle(const QString& Value) { EditTitle->setText(Value); }
QString TFormNewHelpFile::FileName() const { return EditFileName->text(); }
void TFormNewHelpFile::SetFileName(const QString& Value) { EditFileName->setText(Value); }
QString TFormNewHelpFile::Dir() const { return EditDir->text(); }
void TFormNewHelpFile::SetDir(const QString& Value) { EditDir->setText(Value); }

// ---------------------------------------------------------------------------
// TFormSelectHelpSubDir

TFormSelectHelpSubDir::TFormSelectHelpSubDir(QWidget* AOwner) : QDialog(AOwner) {
    setObjectName(QStringLiteral("FormSelectHelpSubDir"));
    setWindowTitle(Tr("Verzeichnisauswahl"));
    resize(320, 360);
    auto* main = new QVBoxLayout(this);
    ListBoxDirs = new QListWidget(this);
    main->addWidget(ListBoxDirs, 1);
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    main->addLayout(ButtonRow({ButtonOK, ButtonCancel}));
    connect(ButtonOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(ListBoxDirs, &QListWidget::itemSelectionChanged, this, [this] { RefreshOK(); });
    connect(ListBoxDirs, &QListWidget::itemDoubleClicked, this, [this] { done(mrOk); });
    FSelectHelpFile::FillDirList(*ListBoxDirs, QString());
    RefreshOK();
}

void TFormSelectHelpSubDir::SetProjectName(const QString& Value) {
    const QString selected = GetSubDir();
    FProjectName = Value;
    FSelectHelpFile::FillDirList(*ListBoxDirs, Value);
    SetSubDir(selected);
}

QString TFormSelectHelpSubDir::GetSubDir() const {
    const QListWidgetItem* item = ListBoxDirs->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void TFormSelectHelpSubDir::SetSubDir(const QString& Value) {
    ListBoxDirs->clearSelection();
    ListBoxDirs->setCurrentRow(-1);
    for (int i = 0; i < ListBoxDirs->count(); ++i)
        if (!Value.isEmpty() && ListBoxDirs->item(i)->text() == Value) {
            ListBoxDirs->setCurrentRow(i);
            break;
        }
    RefreshOK();
}

void TFormSelectHelpSubDir::RefreshOK() {
    ButtonOK->setEnabled(!GetSubDir().isEmpty());
}
