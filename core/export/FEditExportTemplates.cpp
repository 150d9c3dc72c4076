#include "core/export/FEditExportTemplates.h"

#include "base/declarations/BasicClasses.h"
#include "base/forms/DMGui.h"
#include "base/forms/DMImages.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/document/Paths.h"
#include "core/export/FEditExportTemplate.h"
#include "core/export/FExportTempOnline.h"
#include "core/export/FSelectExportCopyDestination.h"
#include "core/export/Fluvon.Export.Decl.h"
#include "core/export/Fluvon.Export.FileExt.h"
#include "core/export/Fluvon.Export.TempDataList.h"
#include "core/export/Fluvon.Export.TempGlobalList.h"
#include "core/export/Fluvon.Export.Template.h"
#include "core/export/UExportTemplates.h"
#include "core/windows/UMainOptions.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTime>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString Tr(const char* Text) { return Rtl::Translate(QString::fromUtf8(Text)); }

QString Fmt(const char* Text, const QString& A) { return Tr(Text).replace(QStringLiteral("%s"), A); }

QString Fmt(const char* Text, const QString& A, const QString& B) {
    QString s = Tr(Text);
    const qsizetype first = s.indexOf(QStringLiteral("%s"));
    if (first >= 0) s.replace(first, 2, A);
    const qsizetype second = s.indexOf(QStringLiteral("%s"), first < 0 ? 0 : first + A.size());
    if (second >= 0) s.replace(second, 2, B);
    return s;
}

const QString cAnsiExt = QStringLiteral(".fqe");
const QString cUtf8Ext = QStringLiteral(".fqe_u8");

QString AnsiSettings(const QString& FileName) { return FileName + cAnsiExt; }
QString Utf8Settings(const QString& FileName) { return FileName + cUtf8Ext; }

QString FileNameOnly(const QString& FileName) { return QFileInfo(FileName).fileName(); }

// Whether Source may be written to Target: another template there of that
// name is replaced only when the user agrees.
bool MayWriteTemplate(const QString& Source, const QString& Target) {
    return !QFileInfo::exists(Target) ||
           QFileInfo(Target).absoluteFilePath() == QFileInfo(Source).absoluteFilePath() ||
           YRKComCtrls::YRKMessageDlg(
               Tr("Die Vorlage existiert bereits!\nMoechten Sie sie ueberschreiben?"),
               mtConfirmation, {mbYes, mbNo}, 0) == mrYes;
}

bool HasSettings(const QString& FileName) {
    return QFileInfo::exists(AnsiSettings(FileName)) || QFileInfo::exists(Utf8Settings(FileName));
}

bool PublicWritable() {
    TFilePermissions& p = UMainOptions::MainOptions()->PermissionsPublic();
    return p.CanWrite && p.CanCreate;
}

QString WithSlash(QString Folder) {
    if (!Folder.isEmpty() && !Folder.endsWith(u'/')) Folder += u'/';
    return Folder;
}

bool IsPrivateFile(const QString& FileName) {
    const QString folder = WithSlash(UMainOptions::MainOptions()->GetPrivateTemplatePath());
    return !folder.isEmpty() &&
           QFileInfo(FileName).absolutePath().append(u'/').startsWith(folder, Qt::CaseInsensitive);
}

// A template the program ships: read, copied, never changed, moved or deleted.
bool IsShippedFile(const QString& FileName) {
    return QFileInfo(FileName).absolutePath().append(u'/') == Paths::GetShippedTemplatePath();
}

// The other folder's name for a template of this folder.
QString OtherFolderTarget(const QString& FileName, bool ToPrivate) {
    return WithSlash(UMainOptions::MainOptions()->TempPath(ToPrivate)) + FileNameOnly(FileName);
}

TExportTemplate* TemplateOf(const QString& FileName) {
    try {
        return Fluvon::Export::TempGlobalList::ExpTempGlobalList().TemplateOfFileName(FileName,
                                                                                      true);
    } catch (const Exception&) {
        return nullptr;
    }
}

// A deleted or moved file's object must not stand for a later file of that name.
void ForgetTemplate(const QString& FileName) {
    TExpTempGlobalList& list = Fluvon::Export::TempGlobalList::ExpTempGlobalList();
    if (TExportTemplate* t = list.TemplateOfFileName(FileName, false)) delete t;
}

QIcon MainIcon(int32_t Index) {
    const QImage image = DMImages::DataModuleImages().ImageListMain().Image(Index);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

} // namespace

TFormEditExportTemplates::TFormEditExportTemplates(QWidget* Window, TECalcKind Kind)
    : QDialog(Window), FFQForm(Window) {
    setObjectName(QStringLiteral("FormEditExportTemplates"));
    setWindowTitle(Tr("Export-Vorlagen verwalten"));
    setMinimumSize(462, 346);
    auto* layout = new QVBoxLayout(this);

    auto* toolbar = new QToolBar(Tr("Module"), this);
    toolbar->setObjectName(QStringLiteral("Modules"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto makeAction = [&](const char* Name, const char* Caption, const char* Hint,
                               void (TFormEditExportTemplates::*Run)(), bool OnToolbar = true) {
        auto* a = new QAction(Tr(Caption), this);
        a->setObjectName(QString::fromUtf8(Name));
        a->setToolTip(Tr(Hint));
        a->setStatusTip(Tr(Hint));
        if (Run) connect(a, &QAction::triggered, this, Run);
        if (OnToolbar) toolbar->addAction(a);
        this->addAction(a);
        return a;
    };
    QAction* copy = makeAction("ActionTemplateCopy", "Vorlage kopieren",
                              "Vorlage kopieren oder verschieben",
                              &TFormEditExportTemplates::TemplateCopy);
    QAction* del = makeAction("ActionTemplateDelete", "Vorlage loeschen", "Vorlage loeschen",
                             &TFormEditExportTemplates::TemplateDelete);
    makeAction("ActionTemplateImport", "Vorlage importieren", "Vorlage importieren",
              &TFormEditExportTemplates::TemplateImport);
    QAction* edit = makeAction("ActionTemplateEdit", "Vorlage bearbeiten", "Vorlage bearbeiten",
                              &TFormEditExportTemplates::TemplateEdit);
    QAction* settings = makeAction("ActionTemplateEditSettings", "Vorlage-Optionen",
                                   "Einstellungen der Vorlage bearbeiten",
                                   &TFormEditExportTemplates::TemplateEditSettings);
    makeAction("ActionTemplateOnline", "Online-Vorlagen", "Vorlagen auf den Fluvon-Homepage suchen",
               &TFormEditExportTemplates::TemplateOnline);
    QAction* filter = makeAction("ActionTemplateModuleFilter", "Filter",
                                "Filtern auf das aktuelle Berechnungsmodul", nullptr);
    filter->setCheckable(true);
    connect(filter, &QAction::toggled, this, &TFormEditExportTemplates::SetUseCurrentModule);
    makeAction("ActionTemplateSave", "Export", "Export der Vorlagen",
              &TFormEditExportTemplates::TemplateExport);
    makeAction("ActionTemplateLoad", "Import", "Import der Vorlagen",
              &TFormEditExportTemplates::TemplateImport);
    layout->addWidget(toolbar);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    FList = new QTreeWidget(splitter);
    FList->setObjectName(QStringLiteral("cxTLExpTemp"));
    FList->setRootIsDecorated(false);
    FList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FList->setHeaderLabels({Tr("Name der Vorlage"), Tr("Sichtbarkeit"), Tr("Typ"),
                            Tr("Dateiname"), Tr("Im Dateimenue")});
    FList->setColumnHidden(colFileName, true);
    FList->header()->setStretchLastSection(false);
    FList->header()->setSectionResizeMode(colCaption, QHeaderView::Stretch);
    FList->setColumnWidth(colVisibility, 90);
    FList->setColumnWidth(colType, 130);
    FList->setColumnWidth(colInMenu, 110);
    FList->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* popup = new QMenu(this);
    popup->addAction(edit);
    popup->addAction(settings);
    popup->addSeparator();
    popup->addAction(copy);
    popup->addAction(del);
    connect(FList, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& P) { popup->popup(FList->viewport()->mapToGlobal(P)); });
    connect(FList, &QTreeWidget::itemSelectionChanged, this,
            &TFormEditExportTemplates::UpdateActions);
    connect(FList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* Row, int Column) {
        // A double click on the menu check box only toggles it.
        if (Column == colInMenu) return;
        FList->setCurrentItem(Row);
        TemplateEditSettings();
    });
    // The menu flag: one toggle per click on the check box.
    connect(FList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* Row, int Column) {
        if (FRefreshing || Column != colInMenu) return;
        SetInMenu(Row, Row->checkState(colInMenu) == Qt::Checked);
    });
    FLog = new QTreeWidget(splitter);
    FLog->setObjectName(QStringLiteral("cxTLLog"));
    FLog->setHeaderLabels({Tr("Meldungen")});
    splitter->addWidget(FList);
    splitter->addWidget(FLog);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    auto* bottom = new QHBoxLayout;
    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("StatusBar"));
    bottom->addWidget(FStatus, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(Tr("Schliessen"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    auto* selectAll = new QAction(this);
    selectAll->setShortcut(QKeySequence::SelectAll);
    connect(selectAll, &QAction::triggered, FList, &QTreeWidget::selectAll);
    addAction(selectAll);

    UExportTemplates::DefaultExportTemplateFiles().LoadFromReg();
    // Wide enough that every tool button shows.
    resize(std::max(640, toolbar->sizeHint().width() + layout->contentsMargins().left() +
                             layout->contentsMargins().right()),
           420);
    filter->setVisible(false);
    SetCurrentModule(Kind);
    RefreshTemplateList();
}

TFormEditExportTemplates::~TFormEditExportTemplates() {
    UExportTemplates::DefaultExportTemplateFiles().SaveToReg();
}

QAction* TFormEditExportTemplates::Action(const QString& Name) const {
    return findChild<QAction*>(Name);
}

QString TFormEditExportTemplates::StatusText() const { return FStatus->text(); }

void TFormEditExportTemplates::SetCurrentModule(TECalcKind Kind) {
    FCurrentModule = Kind;
    QAction* filter = Action(QStringLiteral("ActionTemplateModuleFilter"));
    const bool known = Kind < cCalcKindCount;
    filter->setVisible(known);
    if (known) filter->setChecked(true); // switches the filter on and rebuilds
}

void TFormEditExportTemplates::SetUseCurrentModule(bool Value) {
    QAction* filter = Action(QStringLiteral("ActionTemplateModuleFilter"));
    if (filter->isChecked() != Value) {
        filter->setChecked(Value); // comes back here
        return;
    }
    if (FUseCurrentModule == Value) return;
    FUseCurrentModule = Value;
    RefreshTemplateList();
}

void TFormEditExportTemplates::RefreshTemplateList() {
    if (QTreeWidgetItem* focused = FList->currentItem())
        FBookmark = focused->data(colCaption, Qt::UserRole).toString();
    FRefreshing = true;
    FList->clear();
    TExpTempDataList list;
    list.SetFqeMustExist(false);
    list.BuildList();
    const TExportTemplateFileNameList& menu = UExportTemplates::DefaultExportTemplateFiles();
    QTreeWidgetItem* bookmarked = nullptr;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const QString file = list.GetFullFileNames(i);
        if (!HasSettings(file)) continue;
        TExportTemplate* t = TemplateOf(file);
        if (!t) continue;
        if (FUseCurrentModule && FCurrentModule < cCalcKindCount && !t->WantAllModules() &&
            !t->CalcKinds().Contains(FCurrentModule))
            continue;
        const bool changed =
            FChangedTemplates.contains(Utf8Settings(file), Qt::CaseInsensitive);
        const bool isPrivate = IsPrivateFile(file);
        const TEExportTemplateKind kind = list.GetTemplate(i)->TemplKind();
        auto* row = new QTreeWidgetItem(FList);
        row->setText(colCaption, t->Caption() + (changed ? QStringLiteral(" *") : QString()));
        row->setToolTip(colCaption, t->Hint());
        row->setIcon(colCaption, MainIcon(DMGui::CExpTempTypeMainImageIndex[kind]));
        row->setData(colCaption, Qt::UserRole, file);
        row->setText(colVisibility, isPrivate ? Tr("Privat") : Tr("Oeffentlich"));
        row->setText(colType, Fluvon::Export::Decl::C_ExportTemplateKindStr[kind]());
        row->setText(colFileName, file);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(colInMenu,
                           menu.IndexOfFullFileName(file) >= 0 ? Qt::Checked : Qt::Unchecked);
        if (isPrivate)
            for (int c = 0; c <= colInMenu; ++c) row->setBackground(c, QColor(0xE2, 0xEF, 0xDA));
        if (file.compare(FBookmark, Qt::CaseInsensitive) == 0) bookmarked = row;
        // The visibility is chosen from a list in the row itself.
        auto* box = new QComboBox(FList);
        box->addItems({Tr("Oeffentlich"), Tr("Privat")});
        box->setCurrentIndex(isPrivate ? 1 : 0);
        box->setEnabled(!IsShippedFile(file));
        FList->setItemWidget(row, colVisibility, box);
        connect(box, &QComboBox::activated, this, [this, file](int Index) {
            // The row and its box go with the rebuild, so the move runs later.
            const bool toPrivate = Index == 1;
            QMetaObject::invokeMethod(
                this,
                [this, file, toPrivate] {
                    for (int r = 0; r < FList->topLevelItemCount(); ++r)
                        if (FList->topLevelItem(r)->data(colCaption, Qt::UserRole) == file)
                            SetVisibility(FList->topLevelItem(r), toPrivate);
                },
                Qt::QueuedConnection);
        });
    }
    if (bookmarked) FList->setCurrentItem(bookmarked);
    FRefreshing = false;
    FStatus->setText(Tr("%d Vorlagen gefunden")
                         .replace(QStringLiteral("%d"), QString::number(FList->topLevelItemCount())));
    UpdateActions();
}

void TFormEditExportTemplates::UpdateActions() {
    const bool one = FList->selectedItems().size() == 1;
    const QStringList selected = SelectedFileNames();
    const bool shipped = one && IsShippedFile(selected.value(0));
    Action(QStringLiteral("ActionTemplateCopy"))->setEnabled(one);
    for (const char* name : {"ActionTemplateDelete", "ActionTemplateEdit", "ActionTemplateEditSettings"})
        Action(QString::fromUtf8(name))->setEnabled(one && !shipped);
}

QStringList TFormEditExportTemplates::SelectedFileNames() const {
    QStringList files;
    for (int r = 0; r < FList->topLevelItemCount(); ++r)
        if (FList->topLevelItem(r)->isSelected())
            files << FList->topLevelItem(r)->data(colCaption, Qt::UserRole).toString();
    return files;
}

void TFormEditExportTemplates::SelectFileNames(const QStringList& FileNames) {
    FList->clearSelection();
    for (int r = 0; r < FList->topLevelItemCount(); ++r) {
        QTreeWidgetItem* row = FList->topLevelItem(r);
        if (FileNames.contains(row->data(colCaption, Qt::UserRole).toString(),
                               Qt::CaseInsensitive)) {
            row->setSelected(true);
            FList->setCurrentItem(row, 0, QItemSelectionModel::Select);
        }
    }
}

QString TFormEditExportTemplates::CaptionOf(const QString& FileName) const {
    TExportTemplate* t =
        Fluvon::Export::TempGlobalList::ExpTempGlobalList().TemplateOfFileName(FileName, false);
    return t ? t->Caption() : QFileInfo(FileName).completeBaseName();
}

void TFormEditExportTemplates::MarkChanged(const QString& FileName) {
    const QString u8 = Utf8Settings(FileName);
    if (!FChangedTemplates.contains(u8, Qt::CaseInsensitive)) FChangedTemplates << u8;
}

void TFormEditExportTemplates::UnmarkChanged(const QString& FileName) {
    FChangedTemplates.removeIf([u8 = Utf8Settings(FileName)](const QString& S) {
        return S.compare(u8, Qt::CaseInsensitive) == 0;
    });
}

void TFormEditExportTemplates::MakeCaptionUnique(const QString& FileName) {
    if (TExportTemplate* t = TemplateOf(FileName)) {
        const QString before = t->Caption();
        t->MakeUniqueCaption();
        if (t->Caption() != before) t->SaveToIni();
    }
}

// ---- Log ----

QTreeWidgetItem* TFormEditExportTemplates::AddLogEntry(const QString& Text,
                                                       QTreeWidgetItem* Parent) {
    const QString line = QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) +
                         QStringLiteral("   ") + Text;
    QTreeWidgetItem* entry = Parent ? new QTreeWidgetItem(Parent, {line})
                                    : new QTreeWidgetItem(FLog, {line});
    if (Parent) {
        Parent->setExpanded(true);
    } else {
        FLog->setCurrentItem(entry);
    }
    return entry;
}

void TFormEditExportTemplates::MarkLogEntry(QTreeWidgetItem* Entry, bool Success) {
    if (!Entry) return;
    Entry->setText(0, Entry->text(0) + QStringLiteral(" - ") +
                          (Success ? Tr("OK") : Tr("Fehlgeschlagen!")));
    Entry->setIcon(0, MainIcon(Success ? 102 : 106));
}

// ---- File operations ----

bool TFormEditExportTemplates::DoCopyFile(const QString& Source, const QString& Target,
                                          QTreeWidgetItem* Log) {
    if (QFileInfo(Source).absoluteFilePath() == QFileInfo(Target).absoluteFilePath()) {
        AddLogEntry(Fmt("Quelle und Ziel identisch: \"%s\"", Source), Log);
        return true;
    }
    if (QFileInfo::exists(Target) || QFileInfo(Target).isSymLink()) {
        QFile::setPermissions(Target, QFile::permissions(Target) | QFileDevice::WriteOwner);
        if (!QFile::remove(Target)) return false;
    }
    if (!QFile::copy(Source, Target)) return false;
    AddLogEntry(Fmt("Datei \"%s\" nach \"%s\" kopiert", Source, Target), Log);
    return true;
}

bool TFormEditExportTemplates::DoDeleteFile(const QString& FileName, QTreeWidgetItem* Log) {
    const QFileInfo info(FileName);
    if (!info.exists() && !info.isSymLink()) return true;
    if (!info.isWritable()) {
        if (YRKComCtrls::YRKMessageDlg(
                Fmt("Die Datei \"%s\" ist schreibgeschuetzt. Moechten sie sie dennoch loeschen?",
                    FileName),
                mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
            return false;
        QFile::setPermissions(FileName, QFile::permissions(FileName) | QFileDevice::WriteOwner);
    }
    if (!QFile::remove(FileName)) return false;
    AddLogEntry(Fmt("Datei \"%s\" geloescht", FileName), Log);
    return true;
}

bool TFormEditExportTemplates::DoCopyTemplateFiles(const QString& Source, const QString& Target,
                                                   QTreeWidgetItem* Log) {
    bool ok = DoCopyFile(Source, Target, Log);
    if (ok && QFileInfo::exists(AnsiSettings(Source)))
        ok = DoCopyFile(AnsiSettings(Source), AnsiSettings(Target), Log);
    if (ok && QFileInfo::exists(Utf8Settings(Source)))
        ok = DoCopyFile(Utf8Settings(Source), Utf8Settings(Target), Log);
    return ok;
}

bool TFormEditExportTemplates::DoTemplateCopy(const QString& Source, const QString& Target,
                                              const QString& Caption) {
    QTreeWidgetItem* log = AddLogEntry(Fmt("Vorlage \"%s\" kopiert", Caption));
    const bool ok = DoCopyTemplateFiles(Source, Target, log);
    if (ok) {
        ForgetTemplate(Target);
        UExportTemplates::DefaultExportTemplateFiles().AddFullFileName(Target);
        MarkChanged(Target);
    }
    MarkLogEntry(log, ok);
    return ok;
}

bool TFormEditExportTemplates::DoTemplateMove(const QString& Source, const QString& Target,
                                              const QString& Caption) {
    QTreeWidgetItem* log = AddLogEntry(Fmt("Vorlage \"%s\" verschoben", Caption));
    // Every copy first: the sources go only when all three files arrived,
    // so a failure never leaves the template split between the folders.
    const QStringList sources = {Source, AnsiSettings(Source), Utf8Settings(Source)};
    const QStringList targets = {Target, AnsiSettings(Target), Utf8Settings(Target)};
    QStringList copied;
    bool ok = true;
    for (int i = 0; i < sources.size() && ok; ++i) {
        if (i > 0 && !QFileInfo::exists(sources[i])) continue;
        ok = DoCopyFile(sources[i], targets[i], log);
        if (ok) copied << targets[i];
    }
    if (!ok) {
        for (const QString& file : copied)
            QFile::remove(file);
        MarkLogEntry(log, false);
        return false;
    }
    for (const QString& file : sources)
        ok = DoDeleteFile(file, log) && ok;
    if (ok) {
        TExportTemplateFileNameList& menu = UExportTemplates::DefaultExportTemplateFiles();
        if (menu.IndexOfFullFileName(Source) >= 0) {
            menu.DeleteFullFileName(Source);
            menu.AddFullFileName(Target);
        }
        ForgetTemplate(Source);
        ForgetTemplate(Target);
        UnmarkChanged(Source);
        MarkChanged(Target);
    }
    MarkLogEntry(log, ok);
    return ok;
}

bool TFormEditExportTemplates::DoDeleteTemplate(const QString& FileName, const QString& Caption) {
    QTreeWidgetItem* log = AddLogEntry(Fmt("Vorlage \"%s\" geloescht", Caption));
    const bool ok = DoDeleteFile(FileName, log) && DoDeleteFile(AnsiSettings(FileName), log) &&
                    DoDeleteFile(Utf8Settings(FileName), log);
    if (ok) {
        UExportTemplates::DefaultExportTemplateFiles().DeleteFullFileName(FileName);
        UnmarkChanged(FileName);
        ForgetTemplate(FileName);
    }
    MarkLogEntry(log, ok);
    return ok;
}

QString TFormEditExportTemplates::MakeUniqueTempFN(const QString& FileName) {
    if (!QFileInfo::exists(FileName)) return FileName;
    const QFileInfo info(FileName);
    const QString folder = WithSlash(info.path());
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString base = info.fileName().chopped(suffix.size());
    static const QRegularExpression counted(QStringLiteral("^(.*) \\((\\d+)\\)$"));
    int number = 0;
    if (const QRegularExpressionMatch m = counted.match(base); m.hasMatch()) {
        base = m.captured(1);
        number = m.captured(2).toInt();
    }
    QString name;
    do {
        name = folder + base + QStringLiteral(" (") + QString::number(++number) + u')' + suffix;
    } while (QFileInfo::exists(name));
    return name;
}

// ---- Commands ----

int TFormEditExportTemplates::ExecuteDialog(QDialog& Dialog) {
    return YRKComCtrls::CanShowBox() ? Dialog.exec() : int(QDialog::Rejected);
}

bool TFormEditExportTemplates::ChooseImportFiles(QStringList& Files) {
    if (!YRKComCtrls::CanShowBox()) return false;
    QFileDialog dialog(this, Tr("Neue Vorlage auswaehlen"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // "Caption (*.a;*.b)|*.a;*.b|..." into the dialog's filters, the last
    // group (all supported types) preselected.
    const QStringList parts =
        Fluvon::Export::FileExt::ExportTemplFileExt().GetFilterStr().split(u'|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i].section(u'(', 0, 0).trimmed() + QStringLiteral(" (") +
                       QString(parts[i + 1]).replace(u';', u' ') + u')';
    dialog.setNameFilters(filters);
    for (const QString& f : filters)
        if (f.startsWith(Tr("Alle unterstuetzten Typen"))) dialog.selectNameFilter(f);
    if (dialog.exec() != QDialog::Accepted) return false;
    Files = dialog.selectedFiles();
    return !Files.isEmpty();
}

bool TFormEditExportTemplates::ChooseFolder(QString& Folder) {
    return UMainOptions::MainOptions()->GetFolderPath(Folder, Tr("Zielverzeichnis waehlen"), false,
                                                      teFQRegistryFields(0), QString());
}

void TFormEditExportTemplates::TemplateCopy() {
    const QStringList files = SelectedFileNames();
    if (files.isEmpty()) return;
    TFormSelectExportCopyDestination destination(this);
    const bool fromPrivate = IsPrivateFile(files.first());
    destination.SelectPrivate(!(fromPrivate && PublicWritable()));
    if (ExecuteDialog(destination) != QDialog::Accepted) return;
    const QString folder = destination.GetCopyPath();
    if (!folder.isEmpty()) CopyTemplatesTo(folder);
}

void TFormEditExportTemplates::CopyTemplatesTo(const QString& Folder) {
    QStringList copied;
    for (const QString& source : SelectedFileNames()) {
        const QString target = MakeUniqueTempFN(WithSlash(Folder) + FileNameOnly(source));
        if (QFileInfo(target).absoluteFilePath() == QFileInfo(source).absoluteFilePath()) continue;
        if (DoTemplateCopy(source, target, CaptionOf(source))) {
            for (const QString& f : {target, AnsiSettings(target), Utf8Settings(target)})
                if (QFileInfo::exists(f))
                    QFile::setPermissions(f, QFile::permissions(f) | QFileDevice::WriteOwner);
            copied << target;
        }
    }
    RefreshTemplateList();
    for (const QString& target : copied)
        MakeCaptionUnique(target);
    RefreshTemplateList();
}

void TFormEditExportTemplates::SetVisibility(QTreeWidgetItem* Row, bool Private) {
    if (!Row) return;
    const QString source = Row->data(colCaption, Qt::UserRole).toString();
    if (IsPrivateFile(source) == Private || IsShippedFile(source)) return;
    const QString target = MakeUniqueTempFN(OtherFolderTarget(source, Private));
    FBookmark = target;
    FList->setCurrentItem(nullptr);
    const bool moved = DoTemplateMove(source, target, CaptionOf(source));
    if (!moved) FBookmark = source;
    RefreshTemplateList();
    if (moved) {
        MakeCaptionUnique(target);
        RefreshTemplateList();
    }
}

void TFormEditExportTemplates::TemplateDelete() {
    const QStringList files = SelectedFileNames();
    if (files.isEmpty()) return;
    if (YRKComCtrls::YRKMessageDlg(Tr("Moechten Sie die Vorlagen loeschen"), mtConfirmation,
                                   {mbYes, mbNo}, 0) != mrYes)
        return;
    for (const QString& file : files) {
        if (IsShippedFile(file)) continue;
        TFilePermissions p;
        p.Init(QFileInfo(file).absolutePath());
        if (p.CanDelete) DoDeleteTemplate(file, CaptionOf(file));
    }
    RefreshTemplateList();
}

void TFormEditExportTemplates::TemplateEdit() {
    for (const QString& file : SelectedFileNames()) {
        TExportTemplate* t = TemplateOf(file);
        if (!t) continue;
        t->OpenTemplate();
        MarkLogEntry(AddLogEntry(Fmt("Vorlage \"%s\" bearbeitet", t->Caption())), true);
        MarkChanged(file);
    }
    RefreshTemplateList();
}

void TFormEditExportTemplates::TemplateEditSettings() {
    QTreeWidgetItem* row = FList->currentItem();
    if (!row) return;
    const QString file = row->data(colCaption, Qt::UserRole).toString();
    TExportTemplate* t = TemplateOf(file);
    if (!t) return;
    TFormEditExportTemplate editor(this);
    editor.SetFQForm(FFQForm);
    editor.SetTemplate(t);
    if (ExecuteDialog(editor) != QDialog::Accepted) return;
    editor.RefreshTemplate();
    const bool saved = t->SaveToIni();
    if (saved) {
        MarkChanged(file);
        RefreshTemplateList();
    }
    MarkLogEntry(AddLogEntry(Fmt("Vorlage-Einstellungen \"%s\" bearbeitet", t->Caption())), saved);
}

void TFormEditExportTemplates::TemplateImport() {
    QStringList files;
    if (ChooseImportFiles(files)) ImportFiles(files);
}

void TFormEditExportTemplates::ImportFiles(const QStringList& Files) {
    if (Files.isEmpty()) return;
    bool toPrivate = true;
    if (PublicWritable())
        toPrivate = YRKComCtrls::YRKMessageDlg(Tr("Moechten Sie eine oeffentliche Vorlage erstellen?"),
                                               mtConfirmation, {mbYes, mbNo}, 0) != mrYes;
    const QString folder = WithSlash(UMainOptions::MainOptions()->TempPath(toPrivate));
    QDir().mkpath(folder);
    for (const QString& source : Files) {
        const QString name = FileNameOnly(source);
        const QString target = folder + name;
        if (!MayWriteTemplate(source, target)) continue;
        QTreeWidgetItem* log = AddLogEntry(Fmt("Export-Vorlage \"%s\" importiert", name));
        bool ok = DoCopyTemplateFiles(source, target, log);
        ForgetTemplate(target);
        if (ok && !QFileInfo::exists(Utf8Settings(source))) {
            TExportTemplate* t = TemplateOf(target);
            ok = t != nullptr;
            if (t) {
                t->SetCaption(QFileInfo(name).completeBaseName());
                t->SetWantAllModules(true);
                t->SetModules({});
                if (t->GetTemplateKind() == etkHtml) {
                    t->SetBeginMeta(QStringLiteral("{*"));
                    t->SetEndMeta(QStringLiteral("*}"));
                }
                ok = t->SaveToIni();
                AddLogEntry(Fmt("Neues Template erstellt: \"%s\"", target), log);
            }
        }
        if (ok) {
            UExportTemplates::DefaultExportTemplateFiles().Add(name, toPrivate);
            MarkChanged(target);
        }
        MarkLogEntry(log, ok);
    }
    RefreshTemplateList();
}

void TFormEditExportTemplates::TemplateExport() {
    if (SelectedFileNames().isEmpty()) return;
    QString folder;
    if (ChooseFolder(folder)) ExportTemplatesTo(folder);
}

void TFormEditExportTemplates::ExportTemplatesTo(const QString& Folder) {
    for (const QString& source : SelectedFileNames()) {
        const QString target = WithSlash(Folder) + FileNameOnly(source);
        // A template of that name in the folder is replaced only when the
        // user agrees, as on import.
        if (!MayWriteTemplate(source, target)) continue;
        DoTemplateCopy(source, target, CaptionOf(source));
    }
    RefreshTemplateList();
}

void TFormEditExportTemplates::SetInMenu(QTreeWidgetItem* Row, bool InMenu) {
    if (!Row) return;
    const QString file = Row->data(colCaption, Qt::UserRole).toString();
    TExportTemplateFileNameList& menu = UExportTemplates::DefaultExportTemplateFiles();
    if (InMenu) menu.Add(FileNameOnly(file), IsPrivateFile(file));
    else menu.DeleteFullFileName(file);
    FRefreshing = true;
    Row->setCheckState(colInMenu, InMenu ? Qt::Checked : Qt::Unchecked);
    FRefreshing = false;
}

void TFormEditExportTemplates::TemplateOnline() {
    const bool filtered = FUseCurrentModule;
    SetUseCurrentModule(false);
    {
        TFormExportTempOnline online(this);
        if (online.ReadTemplateListFromInet() && ExecuteDialog(online) == QDialog::Accepted)
            online.ImportTemplates();
    }
    SetUseCurrentModule(filtered);
    RefreshTemplateList();
}
