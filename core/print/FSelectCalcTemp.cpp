/*
 * Lets the user pick a template, name one to save or manage the stored ones, in a dialog whose
 * single list moves between a public and a private tab. The active tab decides which folder and
 * which permissions apply. InitListView rereads that folder, and InitPopup and RefreshButtonOK
 * then derive from the selection, the mode and the permissions what may be done. Renaming,
 * copying, moving and deleting go through the file list of GetAssociatedFiles, whose first entry
 * is the main file, and end with a new listing. The default template is marked in the list, and
 * its change is left to the event FOnSetDefaultTemplate.
 */
#include "core/print/FSelectCalcTemp.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "core/print/UTemplates.h"
#include "core/windows/UMainOptions.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <array>

namespace {

QString Tr(const char16_t* Text) { return Rtl::Translate(QString::fromUtf16(Text)); }

// The hook that Execute runs in place of the modal loop. As a static inside the function it exists
// from the first call on, whatever the order in which other statics are initialised.
TSelectCalcTempHook& ExecHook() {
    static TSelectCalcTempHook hook;
    return hook;
}

// Each list entry keeps the full path of its file under this role, since its text is only the
// caption, which may lack the extension.
constexpr int cFileRole = Qt::UserRole;
// The tab numbers follow the order of the addTab calls in the constructor. RefreshTabSheets also
// counts on there being just 0 and 1 when it takes 1 - current as the other tab.
constexpr int cTabPublic = 0;
constexpr int cTabPrivate = 1;
// The kinds with an image of their own: none, unit, significant-digit and
// additional-data schemes, header and footer designs, value lists.
constexpr std::array<const char16_t*, 6> cImageExts{u"unt", u"sgn", u"adt", u"lhd", u"lft", u"vtf"};
// One more than the extensions, because image 0 stands for a kind without an image of its own.
// EntryImage needs one colour for each of these images.
constexpr int cImageCount = int(cImageExts.size()) + 1;

// The entry images: a sheet tinted by kind, the second half with the mark of
// the default template.
QIcon EntryImage(int Index) {
    static const std::array<QColor, cImageCount> colours{
        QColor(0x5b, 0x7d, 0xb1), QColor(0x3c, 0x8d, 0x5a), QColor(0x9a, 0x6b, 0x2f),
        QColor(0x7b, 0x4f, 0x9d), QColor(0x2f, 0x86, 0x94), QColor(0x94, 0x4a, 0x4a),
        QColor(0x6d, 0x6d, 0x6d)};
    // An index carries the kind and the default mark together: with cImageCount 7, index 2 is the
    // plain third colour, and 9 is the same colour (9 % 7 = 2) with the mark.
    // FDefaultImageIndexOffset is set to cImageCount for this reason.
    const bool isDefault = Index >= cImageCount;
    const QColor colour = colours[std::size_t(Index % cImageCount)];
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(Qt::white);
    const QPolygonF sheet({{6, 2}, {20, 2}, {26, 8}, {26, 30}, {6, 30}});
    p.drawPolygon(sheet);
    p.setBrush(colour);
    p.drawRect(QRectF(9, 12, 14, 3));
    p.drawRect(QRectF(9, 18, 14, 3));
    p.drawRect(QRectF(9, 24, 9, 3));
    if (isDefault) {
        p.setPen(QPen(QColor(0x1b, 0x7a, 0x1b), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawPolyline(QPolygonF({{16, 23}, {21, 28}, {30, 15}}));
    }
    return QIcon(pixmap);
}

bool Exists(const QString& FileName) { return QFileInfo::exists(FileName); }

// A free name beside FileName for a file being written.
QString TemporaryBeside(const QString& FileName) {
    const QFileInfo info(FileName);
    for (;;) {
        // For "Rohr.unt" this gives something like ".Rohr.unt.0a1b2c3d.tmp" in the same folder, so
        // the later rename to the final name stays within one folder. The ending keeps a file in
        // progress out of a list filtered by "*.unt", although InitListView also reads hidden
        // files.
        const QString name =
            info.absolutePath() + QStringLiteral("/.") + info.fileName() +
            QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16,
                                          QLatin1Char('0'));
        // Only tests that the name is free now; the file is not created here.
        if (!Exists(name)) return name;
    }
}

} // namespace

// Builds the widgets first, then connects them, then sets the mode and fills the list. No
// extension is known yet, so the list stays empty until SetFileExt is called.
TFormSelectCalcTemp::TFormSelectCalcTemp(QWidget* AOwner)
    : TFormFluvon(AOwner), FPageControl(new QTabWidget(this)), FTabSheetPublic(new QWidget),
      FTabSheetPrivate(new QWidget), FList(new QListWidget(this)),
      FLabelNoFilesFound(new QLabel(Tr(u"Es sind keine Vorlagen vorhanden!"), this)),
      FPanelFileName(new QWidget(this)), FEditFileName(new QLineEdit(FPanelFileName)),
      FOk(new QPushButton(Tr(u"OK"), this)), FCancel(new QPushButton(Tr(u"Abbrechen"), this)),
      FNoTemplate(new QPushButton(Tr(u"Keine Vorlage"), this)),
      FHelp(new QPushButton(Tr(u"Hilfe"), this)), FToolBar(new QToolBar(Tr(u"Werkzeugleiste"), this)),
      FPopup(new QMenu(this)) {
    setObjectName(QStringLiteral("FormSelectCalcTemp"));
    setWindowTitle(Tr(u"Vorlage waehlen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(391, 306);
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    // Has to be set before the first listing, as ImageIndexOfFile adds it for the default
    // template.
    FDefaultImageIndexOffset = cImageCount;

    FPageControl->setObjectName(QStringLiteral("PageControl"));
    FTabSheetPublic->setObjectName(QStringLiteral("TabSheetPublic"));
    FTabSheetPrivate->setObjectName(QStringLiteral("TabSheetPrivate"));
    FPageControl->addTab(FTabSheetPublic, Tr(u"Oeffentliche"));
    FPageControl->addTab(FTabSheetPrivate, Tr(u"Private"));
    // PlaceList casts the layout of a sheet to QVBoxLayout without a test, so both sheets need
    // theirs before its first call.
    for (QWidget* sheet : {FTabSheetPublic, FTabSheetPrivate}) new QVBoxLayout(sheet);
    FPageControl->setCurrentIndex(cTabPrivate);

    FList->setObjectName(QStringLiteral("ListViewTemplates"));
    FList->setViewMode(QListView::IconMode);
    FList->setResizeMode(QListView::Adjust);
    FList->setMovement(QListView::Static);
    FList->setIconSize(QSize(32, 32));
    FList->setGridSize(QSize(150, 92));
    FList->setWordWrap(true);
    FList->setTextElideMode(Qt::ElideMiddle);
    FList->setSortingEnabled(true);
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FList->setContextMenuPolicy(Qt::CustomContextMenu);
    FList->installEventFilter(this);
    FLabelNoFilesFound->setObjectName(QStringLiteral("LabelNoFilesFound"));
    FLabelNoFilesFound->setAlignment(Qt::AlignCenter);

    FPanelFileName->setObjectName(QStringLiteral("PanelFileName"));
    FEditFileName->setObjectName(QStringLiteral("EditFileName"));
    auto* nameRow = new QHBoxLayout(FPanelFileName);
    nameRow->setContentsMargins(0, 0, 0, 0);
    auto* nameLabel = new QLabel(Tr(u"Dateiname:"), FPanelFileName);
    nameLabel->setObjectName(QStringLiteral("LabelFileName"));
    nameLabel->setBuddy(FEditFileName);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(FEditFileName, 1);

    FOk->setObjectName(QStringLiteral("ButtonOK"));
    FCancel->setObjectName(QStringLiteral("ButtonCancel"));
    FNoTemplate->setObjectName(QStringLiteral("ButtonNoTemplate"));
    FHelp->setObjectName(QStringLiteral("ButtonHelp"));
    FOk->setDefault(true);
    FNoTemplate->setVisible(false);

    // Without a hint an action shows its text as tool tip. Moving and copying use this: InitPopup
    // changes their text with the active tab, so the tool tip names the destination while the tool
    // bar caption stays short.
    const auto action = [this](const char* Name, const char16_t* Caption, const char16_t* Hint) {
        auto* a = new QAction(Tr(Caption), this);
        a->setObjectName(QString::fromLatin1(Name));
        if (Hint) a->setToolTip(Tr(Hint));
        return a;
    };
    FActionRename = action("ActionRename", u"Umbenennen", u"Vorlage umbenennen");
    FActionDelete = action("ActionDelete", u"Loeschen", u"Vorlage loeschen");
    FActionMove = action("ActionMove", u"Verschieben", nullptr);
    FActionCopy = action("ActionCopy", u"Kopieren", nullptr);
    FActionSetDefault = action("ActionSetDefault", u"Standard", u"Als Standard setzen");
    FActionDelDefault = action("ActionDelDefault", u"Standard loeschen", nullptr);
    FActionRefresh = action("ActionRefresh", u"Neu einlesen", u"Dateien neu einlesen");
    // The tool bar keeps the short captions; the menu says where to.
    FActionMove->setIconText(FActionMove->text());
    FActionCopy->setIconText(FActionCopy->text());
    FActionSetDefault->setVisible(false);
    FActionDelDefault->setVisible(false);
    FToolBar->setObjectName(QStringLiteral("Main"));
    FToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FToolBar->addAction(FActionRefresh);
    FToolBar->addSeparator();
    for (QAction* a : {FActionRename, FActionCopy, FActionMove, FActionDelete, FActionSetDefault,
                       FActionDelDefault}) {
        FToolBar->addAction(a);
        FPopup->addAction(a);
    }
    FPopup->addSeparator();
    FPopup->addAction(FActionRefresh);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FToolBar);
    layout->addWidget(FPageControl, 1);
    layout->addWidget(FPanelFileName);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FHelp);
    buttons->addStretch(1);
    buttons->addWidget(FNoTemplate);
    buttons->addWidget(FOk);
    buttons->addWidget(FCancel);
    layout->addLayout(buttons);
    PlaceList();

    connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The name and the selection are cleared before the dialog closes, so that the caller finds an
    // empty GetFileName together with an accepted dialog.
    connect(FNoTemplate, &QPushButton::clicked, this, [this] {
        ButtonNoTemplateClick();
        accept();
    });
    connect(FHelp, &QPushButton::clicked, this, [this] {
        if (UHtmlHelp::FQHtmlHelp && HelpContext() > 0)
            UHtmlHelp::FQHtmlHelp->HelpContext(uint32_t(HelpContext()), false, false);
    });
    connect(FPageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });
    // While InitListView rebuilds the list, selection changes are passing states; it refreshes the
    // actions and the OK button itself at its end.
    connect(FList, &QListWidget::itemSelectionChanged, this, [this] {
        if (!FRelisting) ListViewTemplatesChange();
    });
    // A double click stands for OK and follows its state: with OK hidden for managing, or disabled
    // because saving is not permitted, it does nothing.
    connect(FList, &QListWidget::itemDoubleClicked, this, [this] {
        if (!FEditing && FOk->isVisible() && FOk->isEnabled()) accept();
    });
    connect(FList, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* Item) { ListViewTemplatesEdited(Item); });
    // Also comes when editing is cancelled, in which case no itemChanged arrives to reset the
    // state. After a confirmed edit the text is committed before the editor closes, so
    // ListViewTemplatesEdited still finds FEditing set.
    connect(FList->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this] { SetEditing(false); });
    connect(FList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& At) { FPopup->popup(FList->viewport()->mapToGlobal(At)); });
    connect(FEditFileName, &QLineEdit::textChanged, this, [this] { RefreshButtonOK(); });
    connect(FActionRename, &QAction::triggered, this, [this] { RenameSelected(); });
    connect(FActionDelete, &QAction::triggered, this, [this] { DeleteSelected(); });
    connect(FActionMove, &QAction::triggered, this, [this] { ActionMoveExecute(); });
    connect(FActionCopy, &QAction::triggered, this, [this] { ActionCopyExecute(); });
    connect(FActionSetDefault, &QAction::triggered, this, [this] { ActionSetDefaultExecute(); });
    connect(FActionDelDefault, &QAction::triggered, this, [this] { ActionDelDefaultExecute(); });
    connect(FActionRefresh, &QAction::triggered, this, [this] { InitListView(); });

    // Sets the title and hides the file name row for plain choosing, the mode the dialog starts
    // in.
    SetWantSave(false);
    RefreshTabSheets();
    InitListView();
    RefreshActions();
    RefreshButtonOK();
}

TFormSelectCalcTemp::~TFormSelectCalcTemp() = default;

// ---- folders and permissions -------------------------------------------------------------

TMainOptions* TFormSelectCalcTemp::MainOptions() const {
    // Options given to the dialog take precedence over those of the program. Folders and
    // permissions are read through here at each use and not kept, so a change of them shows at the
    // next refresh.
    return FOptions ? FOptions : UMainOptions::MainOptions();
}

void TFormSelectCalcTemp::SetMainOptions(TMainOptions* Value) {
    // The tabs come before the list, because the new permissions may hide the active tab and the
    // list shows the folder of the tab that is left.
    FOptions = Value;
    RefreshTabSheets();
    InitListView();
    InitPopup();
    RefreshButtonOK();
}

const TFilePermissions& TFormSelectCalcTemp::Permissions(bool Private) const {
    TMainOptions* options = MainOptions();
    return Private ? options->PermissionsPrivate() : options->PermissionsPublic();
}

QString TFormSelectCalcTemp::Folder(bool Private) const {
    // Callers append a file name directly to the result, so it has to end with a separator.
    return StrFunc::MakeFilePath(MainOptions()->TempPath(Private));
}

bool TFormSelectCalcTemp::CanDoRead(bool Private) const { return Permissions(Private).CanRead; }
bool TFormSelectCalcTemp::CanDoWrite(bool Private) const { return Permissions(Private).CanWrite; }
bool TFormSelectCalcTemp::CanDoCreate(bool Private) const {
    return Permissions(Private).CanCreate;
}
// Renaming and deleting need two consents: the dialog's own switch and the permission of the
// folder. Reading, writing and creating depend on the folder alone.
bool TFormSelectCalcTemp::CanDoRename(bool Private) const {
    return FCanRename && Permissions(Private).CanRename;
}
bool TFormSelectCalcTemp::CanDoDelete(bool Private) const {
    return FCanDelete && Permissions(Private).CanDelete;
}

// Copying and moving go from the active folder to that of the other tab, so they are offered only
// while both can be seen.
bool TFormSelectCalcTemp::BothTabsShown() const {
    return FPageControl->isTabVisible(cTabPublic) && FPageControl->isTabVisible(cTabPrivate);
}

// With the extension "unt", "Rohr" becomes "Rohr.unt", while "Rohr.unt" and "Rohr.UNT" stay as
// they are. Without an extension the name comes back unchanged.
QString TFormSelectCalcTemp::WithExt(const QString& Name) const {
    if (FFileExt.isEmpty()) return Name;
    const QString suffix = QStringLiteral(".") + FFileExt;
    return Name.endsWith(suffix, Qt::CaseInsensitive) ? Name : Name + suffix;
}

// ---- modes -------------------------------------------------------------------------------

void TFormSelectCalcTemp::SetWantSave(bool Value) {
    // The flag decides where GetFileName takes the name from, the edit field when saving and the
    // selected entry otherwise, so the OK button is judged anew at the end.
    FWantSave = Value;
    RefreshTabSheets();
    FPanelFileName->setVisible(Value && !FWantManage);
    // While managing, the title belongs to SetWantManage and OK is hidden, so both are left alone.
    if (!FWantManage) {
        setWindowTitle(Value ? Tr(u"Als Vorlage speichern...") : Tr(u"Vorlage auswaehlen"));
        FOk->setText(Value ? Tr(u"Speichern") : Tr(u"OK"));
    }
    RefreshButtonOK();
}

void TFormSelectCalcTemp::SetWantManage(bool Value) {
    FWantManage = Value;
    RefreshTabSheets();
    // Managing hides the file name row even when saving is set, and turning it off brings the row
    // back, because FWantSave is kept.
    FPanelFileName->setVisible(FWantSave && !Value);
    FOk->setVisible(!Value);
    setWindowTitle(Value ? Tr(u"Vorlagen verwalten") : Tr(u"Vorlage auswaehlen"));
    FCancel->setText(Value ? Tr(u"Schliessen") : Tr(u"Abbrechen"));
    RefreshButtonOK();
}

void TFormSelectCalcTemp::SetWantSelectNone(bool Value) {
    FWantSelectNone = Value;
    FNoTemplate->setVisible(Value);
    RefreshButtonOK();
}

void TFormSelectCalcTemp::SetWantSelectNoDefault(bool Value) {
    FWantSelectNoDefault = Value;
    RefreshActions();
}

void TFormSelectCalcTemp::SetWantShowFileExt(bool Value) {
    FWantShowFileExt = Value;
    {
        // Entries are matched by caption, and "Rohr" and "Rohr.unt" are different captions for the
        // same file. The list is therefore emptied and filled anew; the selection is lost with it,
        // as InitListView finds nothing selected to restore.
        const QSignalBlocker blocker(FList);
        FList->clear();
    }
    InitListView();
}

void TFormSelectCalcTemp::SetOnSetDefaultTemplate(TSetDefaultTemplateEvent Value) {
    // The actions for the default template are shown or hidden by WantDefaultTemplateChangeOption,
    // so they are refreshed after each change of the event.
    FOnSetDefaultTemplate = std::move(Value);
    RefreshActions();
}

void TFormSelectCalcTemp::RefreshActions() {
    FActionSetDefault->setVisible(WantDefaultTemplateChangeOption());
    FActionDelDefault->setVisible(WantDefaultTemplateChangeOption() && FWantSelectNoDefault);
    InitPopup();
}

void TFormSelectCalcTemp::SetFileExt(const QString& Value) {
    FFileExt = Value;
    while (FFileExt.startsWith(u'.')) FFileExt.remove(0, 1);
    // Image 0 remains when no known extension matches. A match is exact in case and shifts by one:
    // "sgn" stands at position 1 and gets image 2.
    int image = 0;
    for (std::size_t i = 0; i < cImageExts.size(); ++i)
        if (Value == QString::fromUtf16(cImageExts[i])) image = int(i) + 1;
    FImageIndex = image;
    {
        // The old entries belong to another kind of file. They must not survive by having the same
        // caption as a file of the new kind.
        const QSignalBlocker blocker(FList);
        FList->clear();
    }
    InitListView();
    RefreshButtonOK();
}

void TFormSelectCalcTemp::SetImageIndex(int Value) {
    FImageIndex = Value;
    InitListView();
}

// ---- tabs and list -----------------------------------------------------------------------

void TFormSelectCalcTemp::RefreshTabSheets() {
    // A tab is shown as soon as its folder may be read, written or created in. Without the right
    // to write it stays visible, and its caption says that it is read only.
    const auto show = [this](int Tab, bool Private, const char16_t* Caption) {
        const TFilePermissions& p = Permissions(Private);
        FPageControl->setTabVisible(Tab, p.CanCreate || p.CanWrite || p.CanRead);
        QString caption = Tr(Caption);
        if (!p.CanWrite) caption += QStringLiteral(" ") + Tr(u"[nur lesen]");
        FPageControl->setTabText(Tab, caption);
    };
    // Keeps PageControlChange from running while the tabs are half set up. What it would have done
    // for the list's place is made up for by PlaceList below; the callers reread the folder
    // themselves where they need it.
    const QSignalBlocker blocker(FPageControl);
    show(cTabPublic, false, u"Oeffentlich");
    show(cTabPrivate, true, u"Privat");
    // If the active tab is hidden, the other one is taken when it is visible, for example 1 - 0 =
    // 1 from public to private. With both hidden the current tab stays, so GetIsPrivate still has
    // an answer.
    const int current = FPageControl->currentIndex();
    if (!FPageControl->isTabVisible(current) && FPageControl->isTabVisible(1 - current))
        FPageControl->setCurrentIndex(1 - current);
    PlaceList();
}

bool TFormSelectCalcTemp::GetIsPrivate() const {
    return FPageControl->currentIndex() == cTabPrivate;
}

// After a request for a hidden tab the active one stays, so GetIsPrivate tells which folder is
// really in use. The refresh runs in either case.
void TFormSelectCalcTemp::SetIsPrivate(bool Value) {
    // A folder without a tab cannot be chosen.
    const int tab = Value ? cTabPrivate : cTabPublic;
    if (FPageControl->isTabVisible(tab)) {
        const QSignalBlocker blocker(FPageControl);
        FPageControl->setCurrentIndex(tab);
    }
    PlaceList();
    InitListView();
    RefreshActions();
    RefreshButtonOK();
}

// The one list and its label go with the active tab.
void TFormSelectCalcTemp::PlaceList() {
    QWidget* sheet = FPageControl->currentWidget();
    // Adding the widgets to the layout of the sheet also makes them its children, which takes them
    // off the other tab. When the list is already there nothing is moved.
    if (!sheet) return;
    auto* layout = static_cast<QVBoxLayout*>(sheet->layout());
    if (FList->parentWidget() != sheet) {
        layout->addWidget(FList);
        layout->addWidget(FLabelNoFilesFound);
    }
}

void TFormSelectCalcTemp::PageControlChange() {
    PlaceList();
    InitListView();
    RefreshActions();
    RefreshButtonOK();
}

QString TFormSelectCalcTemp::CaptionFromFileName(const QString& FileName) const {
    const QFileInfo info(FileName);
    // Only the last extension is dropped: "Pumpe 1.5.unt" is shown as "Pumpe 1.5".
    return FWantShowFileExt ? info.fileName() : info.completeBaseName();
}

bool TFormSelectCalcTemp::ItemIsDefault(const QListWidgetItem* Item) const {
    return Item && !FDefaultTemplate.isEmpty() &&
           StrFunc::IsSameFile(Item->data(cFileRole).toString(), FDefaultTemplate);
}

// Brings the list in line with the folder without emptying it: known captions keep their entry,
// new ones get one, and entries whose file is gone are deleted. The text in the file name field is
// not touched, so a name typed for saving survives a refresh.
void TFormSelectCalcTemp::InitListView() {
    const QScopedValueRollback<bool> relisting(FRelisting, true);
    const bool isPrivate = GetIsPrivate();
    const QString folder = Folder(isPrivate);
    // The selection is remembered as a caption and not as a pointer, because its entry may be
    // deleted below.
    const QString selected = Selected() ? Selected()->text() : QString();
    FList->setUpdatesEnabled(false);
    {
        const QSignalBlocker blocker(FList);
        // An open editor belongs to an entry that may be deleted further down, so it is closed
        // first and editing ends without a rename.
        if (FEditing) {
            if (QListWidgetItem* item = FList->currentItem())
                FList->closePersistentEditor(item);
            SetEditing(false);
        }
        const bool editable = CanDoRename(isPrivate);
        QStringList met;
        const QDir dir(folder);
        // Without an extension nothing is listed, rather than the whole folder.
        const QStringList files =
            FFileExt.isEmpty() ? QStringList()
                               : dir.entryList({QStringLiteral("*.") + FFileExt},
                                               QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString& name : files) {
            const QString file = folder + name;
            if (!WantListFile(file)) continue;
            const QString caption = CaptionFromFileName(file);
            QListWidgetItem* item = nullptr;
            // Finds the entry by its exact caption. Whoever changes the caption of an entry after
            // a file operation must do so before calling this method, or the entry is taken for a
            // vanished file.
            for (int i = 0; i < FList->count() && !item; ++i)
                if (FList->item(i)->text() == caption) item = FList->item(i);
            if (!item) item = new QListWidgetItem(caption, FList);
            item->setData(cFileRole, file);
            const bool isDefault =
                !FDefaultTemplate.isEmpty() && StrFunc::IsSameFile(file, FDefaultTemplate);
            item->setIcon(EntryImage(ImageIndexOfFile(file, isDefault)));
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled |
                           (editable ? Qt::ItemIsEditable : Qt::NoItemFlags));
            met << caption;
        }
        // Runs from the end because takeItem moves the following entries up. takeItem also hands
        // over the entry, which therefore has to be deleted here.
        for (int i = FList->count() - 1; i >= 0; --i)
            if (!met.contains(FList->item(i)->text())) delete FList->takeItem(i);
        FList->sortItems();
        // Signals are still blocked, so restoring the selection does not overwrite the file name
        // field through ListViewTemplatesChange.
        if (!selected.isEmpty())
            for (int i = 0; i < FList->count(); ++i)
                if (FList->item(i)->text() == selected) FList->setCurrentItem(FList->item(i));
    }
    FList->setUpdatesEnabled(true);
    const bool any = FList->count() > 0;
    // The list and the label share one place in the tab; just one of them is visible.
    FList->setVisible(any);
    FLabelNoFilesFound->setVisible(!any);
    FList->setToolTip(folder);
    FPageControl->currentWidget()->setToolTip(folder);
    InitPopup();
    RefreshButtonOK();
}

QListWidgetItem* TFormSelectCalcTemp::Selected() const {
    const QList<QListWidgetItem*> items = FList->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

void TFormSelectCalcTemp::InitPopup() {
    const bool isPrivate = GetIsPrivate();
    if (isPrivate) {
        // The destination is the other tab, so the texts change with the active one.
        FActionMove->setText(Tr(u"In die oeffentlichen verschieben"));
        FActionCopy->setText(Tr(u"In die oeffentlichen kopieren"));
    } else {
        FActionMove->setText(Tr(u"In die privaten verschieben"));
        FActionCopy->setText(Tr(u"In die privaten kopieren"));
    }
    const QListWidgetItem* item = Selected();
    const bool chosen = item != nullptr;
    const bool both = BothTabsShown();
    FActionRename->setEnabled(chosen && CanDoRename(isPrivate));
    FActionDelete->setEnabled(chosen && CanDoDelete(isPrivate));
    // Moving takes a file away here and creates one there, so it needs the right to delete in the
    // active folder and to create in the other. Copying needs only the latter.
    FActionMove->setEnabled(chosen && CanDoDelete(isPrivate) && CanDoCreate(!isPrivate) && both);
    FActionCopy->setEnabled(chosen && CanDoCreate(!isPrivate) && both);
    FActionSetDefault->setEnabled(chosen && !ItemIsDefault(item));
    FActionDelDefault->setEnabled(!FDefaultTemplate.isEmpty());
}

void TFormSelectCalcTemp::RefreshButtonOK() {
    // OK normally needs a name; with FWantSelectNone an empty choice is accepted too. Saving into
    // a folder without the right to write disables it in any case, whatever the name.
    bool enabled = FWantSelectNone || !GetTempName().isEmpty();
    if (FWantSave && !CanDoWrite(GetIsPrivate())) enabled = false;
    FOk->setEnabled(enabled);
}

// ---- names -------------------------------------------------------------------------------

QString TFormSelectCalcTemp::GetFileName() const {
    QString name;
    if (FWantSave)
        name = FEditFileName->text().trimmed();
    else if (const QListWidgetItem* item = Selected())
        name = item->text();
    if (name.isEmpty()) return QString();
    return Folder(GetIsPrivate()) + WithExt(name);
}

void TFormSelectCalcTemp::SetFileName(const QString& Value) {
    // Expects a name with its extension, since the part after the last dot is cut off: "Rohr.unt"
    // gives "Rohr", but a bare "Pumpe 1.5" would give "Pumpe 1". SetTempName adds the extension
    // first for this reason.
    FEditFileName->setText(QFileInfo(Value).completeBaseName());
}

QString TFormSelectCalcTemp::GetTempName() const {
    const QString file = GetFileName();
    return file.isEmpty() ? QString() : QFileInfo(file).completeBaseName();
}

void TFormSelectCalcTemp::SetTempName(const QString& Value) {
    const QString file = Folder(GetIsPrivate()) + WithExt(Value);
    SetFileName(file);
    const QString caption = CaptionFromFileName(file);
    // A name without an entry leaves the selection as it is, which is the usual case for a new
    // name when saving.
    for (int i = 0; i < FList->count(); ++i)
        if (FList->item(i)->text() == caption) FList->setCurrentItem(FList->item(i));
    RefreshButtonOK();
}

bool TFormSelectCalcTemp::SelectTemplate(const QString& Name, bool Private) {
    // The tab has to change first, because the loop searches the list and that holds the active
    // folder only. Unlike SetTempName the search ignores case, stops at the first match and
    // reports whether there was one.
    SetIsPrivate(Private);
    const QString caption = CaptionFromFileName(Folder(Private) + WithExt(Name));
    for (int i = 0; i < FList->count(); ++i)
        if (FList->item(i)->text().compare(caption, Qt::CaseInsensitive) == 0) {
            FList->setCurrentItem(FList->item(i));
            return true;
        }
    return false;
}

void TFormSelectCalcTemp::ListViewTemplatesChange() {
    if (const QListWidgetItem* item = Selected()) {
        const QSignalBlocker blocker(FEditFileName);
        // The extension is added before the base name is taken, so that a dot in the caption
        // survives: "Pumpe 1.5" becomes "Pumpe 1.5.unt" and then "Pumpe 1.5" again.
        FEditFileName->setText(QFileInfo(WithExt(item->text())).completeBaseName());
    }
    RefreshButtonOK();
    InitPopup();
}

void TFormSelectCalcTemp::ButtonNoTemplateClick() {
    // Both sources of GetFileName are cleared, the field for saving and the selection for
    // choosing, so the result is empty in either mode.
    FEditFileName->clear();
    FList->clearSelection();
    FList->setCurrentItem(nullptr);
}

// ---- the default template ----------------------------------------------------------------

void TFormSelectCalcTemp::ChangeDefaultTemplateTo(const QString& FileName) {
    QString name = FileName;
    // A bare file name is completed with the active folder; a path stays as given. An empty name
    // is passed on as it is and asks for the default to be removed.
    if (!name.isEmpty() && !name.contains(u'/')) name = Folder(GetIsPrivate()) + name;
    // The event has the last word: what it returns becomes the default, which may differ from the
    // name asked for. Without an event nothing changes.
    if (FOnSetDefaultTemplate) SetDefaultTemplate(FOnSetDefaultTemplate(name));
}

void TFormSelectCalcTemp::ActionSetDefaultExecute() {
    if (!FOnSetDefaultTemplate) return;
    if (const QListWidgetItem* item = Selected()) ChangeDefaultTemplateTo(WithExt(item->text()));
}

// Only where removing the default is offered: some kinds always keep one.
void TFormSelectCalcTemp::ActionDelDefaultExecute() {
    if (FWantSelectNoDefault) ChangeDefaultTemplateTo(QString());
}

void TFormSelectCalcTemp::SetDefaultTemplate(const QString& Value) {
    FDefaultTemplate = Value;
    // All entries get their image anew, since the mark has to leave the old default as well as
    // reach the new one.
    for (int i = 0; i < FList->count(); ++i) {
        QListWidgetItem* item = FList->item(i);
        item->setIcon(EntryImage(ImageIndexOfFile(item->data(cFileRole).toString(),
                                                  ItemIsDefault(item))));
    }
    // Leads the user to the default template only if nothing is chosen yet and no file is being
    // saved, so an existing choice is never replaced. A default in neither of the two folders is
    // marked but not looked for.
    if (!Selected() && !FWantSave && !Value.isEmpty()) {
        TTempData data(FOptions);
        data.SetFullFN(Value);
        if (data.IsPrivate() || data.IsPublic()) {
            SetIsPrivate(data.IsPrivate());
            const QString caption = FWantShowFileExt ? data.FN() : data.Ident();
            for (int i = 0; i < FList->count(); ++i)
                if (FList->item(i)->text() == caption) FList->setCurrentItem(FList->item(i));
        }
    }
    InitPopup();
}

// ---- the file operations ----------------------------------------------------------------

int TFormSelectCalcTemp::ImageIndexOfFile(const QString& /*FileName*/, bool IsDefault) const {
    return FImageIndex + (IsDefault ? FDefaultImageIndexOffset : 0);
}

// The files that make up one template, here just the one. Callers treat the first as the main file
// and pair the lists of an old and a new name by position, so both must have the same length and
// order; renaming, copying and moving refuse lists of different length.
void TFormSelectCalcTemp::GetAssociatedFiles(const QString& FileName, QStringList& List) const {
    List = QStringList{FileName};
}

// Answers how a file may be deleted: 0 without a further question, 1 not at all, 2 only after
// asking. Here a file of the dialog's own extension gives 0 and any other 2; the comparison is
// exact, so with "unt" the file "Rohr.UNT" gives 2.
int TFormSelectCalcTemp::WantDeleteFile(const QString& FileName) const {
    return QFileInfo(FileName).suffix() == FFileExt ? 0 : 2;
}

bool TFormSelectCalcTemp::WantListFile(const QString& /*FileName*/) const { return true; }

// Returns the function itself by reference, so assigning to the result replaces the key state for
// every dialog of this kind. The default asks the system for the keys held now, not those of the
// last event handled.
std::function<Qt::KeyboardModifiers()>& TFormSelectCalcTemp::KeyboardState() {
    static std::function<Qt::KeyboardModifiers()> state = [] {
        return QGuiApplication::queryKeyboardModifiers();
    };
    return state;
}

// Into the trash, unless exactly Shift is held: then for good.
bool TFormSelectCalcTemp::RemoveFile(const QString& FileName, bool Confirm, bool* Declined) {
    // Read once before the question, so that the wording and the deletion agree even if the key is
    // released while the box is open. With Ctrl and Shift together the file goes to the trash.
    const bool forGood = KeyboardState()() == Qt::ShiftModifier;
    if (Declined) *Declined = false;
    if (Confirm) {
        const QString question =
            forGood ? Tr(u"Moechten Sie die Datei \"%1\" endgueltig loeschen?")
                    : Tr(u"Moechten Sie die Datei \"%1\" in den Papierkorb verschieben?");
        if (YRKComCtrls::YRKMessageDlg(question.arg(QFileInfo(FileName).fileName()),
                                       mtConfirmation, mbYesNo, 0) != mrYes) {
            // Lets the caller tell a No from a failed deletion, as both return false. Callers that
            // pass no pointer treat a No as a failure.
            if (Declined) *Declined = true;
            return false;
        }
    }
    return forGood ? QFile::remove(FileName) : QFile::moveToTrash(FileName);
}

void TFormSelectCalcTemp::DeleteSelected() {
    const QListWidgetItem* item = Selected();
    const bool isPrivate = GetIsPrivate();
    if (!item || !CanDoDelete(isPrivate)) return;
    // Taken before anything is deleted and from the path stored in the entry, not from its
    // caption.
    GetAssociatedFiles(item->data(cFileRole).toString(), FAssociatedFiles);
    for (qsizetype i = 0; i < FAssociatedFiles.size(); ++i) {
        const QString& file = FAssociatedFiles[i];
        const int answer = WantDeleteFile(file);
        bool declined = false;
        // The main file is always asked about; a further file only if WantDeleteFile gives 2. With
        // answers 0, 0 and 2 for three files, the questions come for the first and the third.
        const bool removed = answer != 1 && RemoveFile(file, i == 0 || answer == 2, &declined);
        // The user's No ends the deletion; it is no failure.
        if (declined) break;
        if (!removed) {
            YRKComCtrls::YRKMessageDlg(Tr(u"Die Datei konnte nicht geloescht werden!"), mtWarning,
                                       {mbOK}, 0);
            // If the main file stays, its companions must stay too. A companion that cannot be
            // deleted gives a warning, and the rest are still tried.
            if (i == 0) break;
        }
    }
    InitListView();
}

void TFormSelectCalcTemp::SetEditing(bool Value) {
    FEditing = Value;
    // Enter belongs to the caption being edited (Esc reaches its editor
    // first anyway).
    FOk->setDefault(!Value);
    FOk->setAutoDefault(!Value);
}

void TFormSelectCalcTemp::RenameSelected() {
    QListWidgetItem* item = Selected();
    if (!item || !CanDoRename(GetIsPrivate())) return;
    // Editing overwrites the text of the entry, so the old caption is kept to find the file and to
    // restore the text after a refused rename. This method only opens the editor; the renaming
    // happens in ListViewTemplatesEdited.
    FEditOldCaption = item->text();
    SetEditing(true);
    FList->editItem(item);
}

void TFormSelectCalcTemp::ListViewTemplatesEdited(QListWidgetItem* Item) {
    // itemChanged also comes when an image, a flag or the stored path changes, for example from
    // SetDefaultTemplate. Only a change during editing is a rename.
    if (FRelisting || !FEditing) return;
    SetEditing(false);
    const QString text = Item->text().trimmed();
    if (text == FEditOldCaption) return;
    const QString folder = Folder(GetIsPrivate());
    // An empty caption or one with a slash, which would lead into another folder, is refused
    // without a message, and the old caption returns.
    const bool ok = !text.isEmpty() && !text.contains(u'/') &&
                    RenameTemplate(folder + WithExt(FEditOldCaption), folder + WithExt(text));
    if (!ok) {
        const QSignalBlocker blocker(FList);
        Item->setText(FEditOldCaption);
        return;
    }
    {
        const QSignalBlocker blocker(FList);
        // The entry gets its new caption and path before the relisting, so InitListView recognises
        // it and keeps it together with its selection. A typed "Rohr.unt" also turns into the
        // caption "Rohr" here if extensions are not shown.
        Item->setText(CaptionFromFileName(folder + WithExt(text)));
        Item->setData(cFileRole, folder + WithExt(text));
    }
    InitListView();
    ListViewTemplatesChange();
}

// Renames the files of a template one after the other and, on a failure, gives those already
// renamed their old names. The result is thus either the whole template under the new name or, if
// the way back succeeds, the whole one under the old.
bool TFormSelectCalcTemp::RenameTemplate(const QString& OldName, const QString& NewName) {
    QStringList from, to;
    GetAssociatedFiles(OldName, from);
    GetAssociatedFiles(NewName, to);
    qsizetype done = 0;
    bool ok = from.size() == to.size();
    for (; ok && done < from.size(); ++done) {
        if (Exists(to[done])) {
            YRKComCtrls::YRKMessageDlg(Tr(u"Eine Datei mit diesem Namen existiert bereits!"),
                                       mtError, {mbOK}, 0);
            ok = false;
        } else if (!QFile::rename(from[done], to[done])) {
            YRKComCtrls::YRKMessageDlg(Tr(u"Die Datei konnte nicht umbenannt werden!"), mtWarning,
                                       {mbOK}, 0);
            ok = false;
        }
        // Leaves done at the file that failed, so it counts exactly the files renamed before it.
        if (!ok) break;
    }
    if (!ok) {
        // If the third of three files fails, done is 2, and the files 1 and 0 are renamed back in
        // that order.
        for (qsizetype i = done - 1; i >= 0; --i)
            if (!QFile::rename(to[i], from[i]))
                YRKComCtrls::YRKMessageDlg(Tr(u"Die Datei konnte nicht umbenannt werden!"),
                                           mtWarning, {mbOK}, 0);
    } else if (!FDefaultTemplate.isEmpty() && StrFunc::IsSameFile(OldName, FDefaultTemplate)) {
        // The default is stored by its path, so it has to follow the file to the new name.
        ChangeDefaultTemplateTo(NewName);
    }
    SetEditing(false);
    return ok;
}

// The new file is written beside the destination first: a copy that fails
// leaves the destination as it was.
bool TFormSelectCalcTemp::CopyOver(const QString& Source, const QString& Destination,
                                   bool Replace, bool Confirm) {
    // The folder must exist before the temporary file can be written into it.
    MainOptions()->MakeTemplateFolderOf(Destination);
    const QString temporary = TemporaryBeside(Destination);
    if (!QFile::copy(Source, temporary)) {
        // A failed copy may have left a part of the file behind.
        QFile::remove(temporary);
        return false;
    }
    // An existing destination goes only when Replace permits it and the deletion succeeds;
    // otherwise the new file is dropped and the old one stays. It has to go before the rename,
    // because QFile::rename does not overwrite.
    if (Exists(Destination) && !(Replace && RemoveFile(Destination, Confirm))) {
        QFile::remove(temporary);
        return false;
    }
    if (QFile::rename(temporary, Destination)) return true;
    QFile::remove(temporary);
    return false;
}

// A template of several files failed after some destination files went.
void TFormSelectCalcTemp::WarnPartlyDeleted() {
    YRKComCtrls::YRKMessageDlg(
        Tr(u"Der Vorgang konnte nicht abgeschlossen werden aber es wurden bereits Dateien "
           u"geloescht!\rBitte pruefen Sie manuell, den Zustand der Dateien."),
        mtWarning, {mbOK}, 0);
}

bool TFormSelectCalcTemp::CopyTemplate(const QString& Source, const QString& Destination) {
    // The destination is taken to be the folder of the other tab, and the permissions are checked
    // for that one. Destination must therefore be a path in it, as ActionCopyExecute builds it.
    const bool toPrivate = !GetIsPrivate();
    // Where copying is not offered, nothing is copied, no message appears, and the result is still
    // true. True alone does not prove that a file was written.
    if (!CanDoCreate(toPrivate) || !BothTabsShown()) return true;
    QStringList from, to;
    GetAssociatedFiles(Source, from);
    GetAssociatedFiles(Destination, to);
    bool ok = from.size() == to.size();
    bool removedAny = false;
    for (qsizetype i = 0; ok && i < from.size(); ++i) {
        const bool existed = Exists(to[i]);
        if (existed) {
            if (!CanDoDelete(toPrivate)) {
                ok = false;
            } else if (i == 0 && YRKComCtrls::YRKMessageDlg(
                                     Tr(u"Diese Vorlage existiert bereits. Moechten Sie sie "
                                        u"ueberschreiben?"),
                                     mtConfirmation, mbYesNo, 0) != mrYes) {
                ok = false;
            }
        }
        if (ok) {
            const int answer = existed ? WantDeleteFile(to[i]) : 0;
            // A template of one file with answer 0 is replaced without a second question after the
            // one above. With several files, or with answer 2, RemoveFile asks again for each
            // existing file; with answer 1 an existing file is not replaced and the copy fails.
            ok = CopyOver(from[i], to[i], answer != 1, from.size() > 1 || answer == 2);
            removedAny = removedAny || (ok && existed);
        }
        if (!ok)
            YRKComCtrls::YRKMessageDlg(Tr(u"Die Vorlage konnte nicht kopiert werden."), mtWarning,
                                       {mbOK}, 0);
    }
    // Files copied so far are not taken back. If old files were replaced before the failure, the
    // destination may be a mixture of old and new ones, and the user is told to look at it.
    if (!ok && removedAny && from.size() > 1) WarnPartlyDeleted();
    InitListView();
    return ok;
}

// Unlike CopyTemplate this undoes the files already moved when a later one fails. As there, the
// destination must lie in the folder of the other tab, and true is returned without any move where
// moving is not offered.
bool TFormSelectCalcTemp::MoveTemplate(const QString& Source, const QString& Destination) {
    const bool toPrivate = !GetIsPrivate();
    if (!CanDoCreate(toPrivate) || !BothTabsShown()) return true;
    QStringList from, to;
    GetAssociatedFiles(Source, from);
    GetAssociatedFiles(Destination, to);
    bool ok = from.size() == to.size();
    bool removedAny = false;
    qsizetype done = 0;
    for (; ok && done < from.size(); ++done) {
        const QString& dst = to[done];
        const bool existed = Exists(dst);
        // The file goes beside the destination first, so that a move that
        // fails leaves the destination as it was.
        MainOptions()->MakeTemplateFolderOf(dst);
        const QString temporary = TemporaryBeside(dst);
        // The permission is tested before the source file leaves its place. From here until the
        // second rename the file exists only under its temporary name, so a failure in between has
        // to bring it back.
        ok = (!existed || CanDoDelete(toPrivate)) && QFile::rename(from[done], temporary);
        if (ok && existed) {
            const int answer = WantDeleteFile(dst);
            // For the main file the question about the existing destination is always asked, for
            // the others only if WantDeleteFile gives 2. Any No ends the move like a failure.
            ok = answer != 1 && RemoveFile(dst, done == 0 || answer == 2);
            removedAny = removedAny || ok;
        }
        ok = ok && QFile::rename(temporary, dst);
        if (!ok) {
            // Returns the current file to its old place; the files moved before it follow in the
            // loop below. The test is needed because the first rename may already have failed.
            if (Exists(temporary)) QFile::rename(temporary, from[done]);
            YRKComCtrls::YRKMessageDlg(Tr(u"Die Vorlage konnte nicht verschoben werden."),
                                       mtWarning, {mbOK}, 0);
            break;
        }
    }
    if (!ok) {
        // Moving back restores the source files, but not the destination files that were deleted
        // to make room, hence the warning.
        if (removedAny && from.size() > 1) WarnPartlyDeleted();
        for (qsizetype i = done - 1; i >= 0; --i)
            if (!QFile::rename(to[i], from[i]))
                YRKComCtrls::YRKMessageDlg(Tr(u"Die Vorlage konnte nicht verschoben werden."),
                                           mtWarning, {mbOK}, 0);
    } else if (!FDefaultTemplate.isEmpty() && StrFunc::IsSameFile(Source, FDefaultTemplate)) {
        ChangeDefaultTemplateTo(Destination);
    }
    InitListView();
    return ok;
}

void TFormSelectCalcTemp::ActionCopyExecute() {
    const QListWidgetItem* item = Selected();
    if (!item) return;
    // The template keeps its file name in the other folder; the name is made from the caption,
    // which may lack the extension.
    const QString name = WithExt(item->text());
    CopyTemplate(Folder(GetIsPrivate()) + name, Folder(!GetIsPrivate()) + name);
}

void TFormSelectCalcTemp::ActionMoveExecute() {
    const QListWidgetItem* item = Selected();
    if (!item) return;
    const QString name = WithExt(item->text());
    MoveTemplate(Folder(GetIsPrivate()) + name, Folder(!GetIsPrivate()) + name);
}

// ---- keys and the modal loop ---------------------------------------------------------------

bool TFormSelectCalcTemp::eventFilter(QObject* Watched, QEvent* Event) {
    // While a caption is edited these keys belong to the text. Returning true keeps the list from
    // handling them as well, and deleting and renaming check the permissions themselves, so the
    // keys allow no more than the actions do.
    if (Watched == FList && Event->type() == QEvent::KeyPress && !FEditing) {
        switch (static_cast<QKeyEvent*>(Event)->key()) {
        case Qt::Key_Delete: DeleteSelected(); return true;
        case Qt::Key_F2: RenameSelected(); return true;
        case Qt::Key_F5: InitListView(); return true;
        default: break;
        }
    }
    return TFormFluvon::eventFilter(Watched, Event);
}

int TFormSelectCalcTemp::Execute() {
    // With a hook set no window is opened; the hook gets the dialog and its result stands for that
    // of exec.
    if (ExecHook()) return ExecHook()(*this);
    return exec();
}

TSelectCalcTempHook TFormSelectCalcTemp::SetExecHook(TSelectCalcTempHook Hook) {
    // The former hook is handed back so that the caller can restore it later. An empty hook brings
    // the modal loop back.
    TSelectCalcTempHook old = std::move(ExecHook());
    ExecHook() = std::move(Hook);
    return old;
}
