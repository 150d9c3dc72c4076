/*
 * Shows the program's version and the builds of its loaded libraries, and compares those builds
 * with a published list. The constructor fills ModuleTable with a row for each module file, and
 * this table is what the later steps share. GetINetVersion downloads the list, ReadVersionList
 * takes it apart, and CheckBuildInfos writes the published build and a flag into the matching row,
 * from which the grid's delegate picks its colours. The check starts when the update page becomes
 * current or from PerformScheduledUpdate. The table must be filled before that, because a list
 * that matches no row counts as a failed check.
 */
#include "shared/dialogs/fAboutFluvon.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKProcs.h"
#include "base/forms/fStartFluvon.h"
#include "base/forms/GraphicProc.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "base/controls/DBGridModel.h"
#include "core/windows/GetINetFile.h"
#include "core/windows/UcxControlProcs.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include <link.h>

#include <exception>

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

QString Field(const char* Name) {
    return QString::fromLatin1(Name);
}

// The current local time as a day count with a fraction, so that differences are in days, as
// PerformScheduledUpdate needs them.
TDateTime NowDateTime() {
    return Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
}

// Removes white space at the end only, which includes a carriage return; leading blanks stay.
QString TrimEnd(QString S) {
    while (!S.isEmpty() && S.back().isSpace()) S.chop(1);
    return S;
}

// Colours a module row by its local against its published build.
class TModuleRowDelegate : public QStyledItemDelegate {
public:
    TModuleRowDelegate(QObject* Parent, int BuildColumn, int INetColumn, int FlagColumn)
        : QStyledItemDelegate(Parent), fBuild(BuildColumn), fINet(INetColumn), fFlag(FlagColumn) {}

protected:
    void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
        QStyledItemDelegate::initStyleOption(Option, Index);
        const QAbstractItemModel* model = Index.model();
        const auto text = [&](int Column) {
            return model->index(Index.row(), Column).data().toString();
        };
        const bool selected = Option->state & QStyle::State_Selected;
        // The flag column serves only to tell whether a published build was found. Which colour
        // applies comes from the two build texts.
        const auto [background, foreground] = fAboutFluvon::ModuleRowColors(
            !text(fFlag).isEmpty(), text(fBuild), text(fINet), selected);
        // An invalid colour means that the row keeps its normal look.
        if (!background.isValid()) return;
        // A selected row is painted with the palette's highlight colours, which would cover a
        // background brush. That is why the two cases set different parts of the option.
        if (selected) {
            Option->palette.setColor(QPalette::Highlight, background);
            Option->palette.setColor(QPalette::HighlightedText, foreground);
        } else {
            Option->backgroundBrush = background;
            Option->palette.setColor(QPalette::Text, foreground);
        }
    }

private:
    int fBuild, fINet, fFlag;
};

// A header picture: a click opens the home page.
class THeaderImage : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void mouseReleaseEvent(QMouseEvent* Event) override {
        // The click counts on release and for the left button only; the label still gets the event
        // afterwards.
        if (Event->button() == Qt::LeftButton) TFormAbout::ShowHomepage(this);
        QLabel::mouseReleaseEvent(Event);
    }
};

// Called back by dl_iterate_phdr for each loaded object, with the list passed through Data. A
// return value other than 0 would end the walk, so skipped entries return 0 as well.
int CollectModule(dl_phdr_info* Info, size_t, void* Data) {
    auto* files = static_cast<QStringList*>(Data);
    // The main program is reported with an empty name, so the path of the application stands in
    // for it.
    const QString name = Info->dlpi_name && *Info->dlpi_name
                             ? QString::fromLocal8Bit(Info->dlpi_name)
                             : QCoreApplication::applicationFilePath();
    const QFileInfo file(name);
    // The kernel's own helper and other entries without a file have no build.
    if (!file.isFile()) return 0;
    // The canonical path resolves symbolic links, so a library reached by two names is listed
    // once.
    const QString path = file.canonicalFilePath();
    if (!files->contains(path)) files->append(path);
    return 0;
}

} // namespace

namespace fAboutFluvon {

// Returns the field that starts at From and sets Next to the start of the following one, or to -1
// after the last. In "a<Tab>bc<Tab>d" a call with 2 returns "bc" and sets Next to 5; the call with
// 5 returns "d" and sets Next to -1.
QString VersionListField(const QString& Line, qsizetype From, qsizetype& Next) {
    const qsizetype tab = Line.indexOf(u'\t', From);
    if (tab >= 0) {
        Next = tab + 1;
        return Line.mid(From, tab - From);
    }
    Next = -1;
    // The line may still end in the carriage return of a CR LF pair, or not.
    QString rest = Line.mid(From);
    while (!rest.isEmpty() && (rest.back() == u'\r' || rest.back() == u' ')) rest.chop(1);
    return rest;
}

// An older local build gives orange, a newer one green, each in a strong shade for the selected
// row and a pale one otherwise. Equal builds, builds that cannot be ranked and rows without a flag
// return invalid colours, which the delegate takes as "leave alone".
std::pair<QColor, QColor> ModuleRowColors(bool HasFlag, const QString& Build,
                                          const QString& INetBuild, bool Selected) {
    if (!HasFlag) return {};
    switch (BasicProc::CompareVersions(Build, INetBuild)) {
    case tviOld:
        return Selected ? std::pair{QColor(0xED, 0x7D, 0x31), QColor(Qt::white)}
                        : std::pair{QColor(0xFC, 0xE4, 0xD6), QColor(Qt::black)};
    case tviNew:
        return Selected ? std::pair{QColor(0x70, 0xAD, 0x47), QColor(Qt::white)}
                        : std::pair{QColor(0xE2, 0xEF, 0xDA), QColor(Qt::black)};
    default:
        return {};
    }
}

// The callback runs inside this call, so handing it the address of a local list is sound.
QStringList LoadedModules() {
    QStringList files;
    dl_iterate_phdr(CollectModule, &files);
    return files;
}

// Picks the text with the highest service pack number. The start value of -1 lets a number of 0
// win, and on a tie the earlier text stays: 1, 3, 3 returns the second entry. If no number is
// above -1, the result is empty, which the callers read as "no service pack".
QString ServicePackOf(const QStringList& Infos) {
    QString best;
    int32_t bestNo = -1;
    for (const QString& info : Infos) {
        const int32_t no = YRKProcs::GetServicePackNo(info);
        if (no > bestNo) {
            bestNo = no;
            best = info;
        }
    }
    return best;
}

} // namespace fAboutFluvon

// Builds the three pages first, then loads settings and versions into them, and last applies a
// customer's configuration. The later steps write into labels and the grid, so they cannot move
// ahead of the pages.
TFormAboutFluvon::TFormAboutFluvon(QWidget* AOwner) : TFormAbout(AOwner) {
    setObjectName(QStringLiteral("FormAboutFluvon"));
    // Wide enough for a library's full path beside its builds.
    resize(780, 460);
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl);

    // Both header pages share this builder. It returns the panel and stores label and picture in
    // the members passed by reference, as the colours and tool tips are set on them later.
    const auto header = [this](QWidget* Page, const char* Title, QLabel*& Label,
                               QLabel*& Image) {
        auto* panel = new QFrame(Page);
        panel->setObjectName(QStringLiteral("PanelHeader"));
        // A plain frame does not paint its background by itself; without this the window colour
        // set below would not show.
        panel->setAutoFillBackground(true);
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, Qt::white);
        panel->setPalette(p);
        auto* row = new QHBoxLayout(panel);
        Label = new QLabel(Tr(Title), panel);
        QFont bold = Label->font();
        bold.setBold(true);
        bold.setPixelSize(16);
        Label->setFont(bold);
        row->addWidget(Label, 1);
        Image = new THeaderImage(QString::fromUtf16(BasicDecl::cProgNameFLUVON), panel);
        Image->setFont(bold);
        Image->setCursor(Qt::PointingHandCursor);
        row->addWidget(Image);
        return panel;
    };

    TabInformation = new QWidget(PageControl);
    TabInformation->setObjectName(QStringLiteral("TabInformation"));
    auto* info = new QVBoxLayout(TabInformation);
    info->addWidget(header(TabInformation, "Info ueber Fluvon", LabelHeaderInfo, ImageHeaderInfo));
    auto* product = new QLabel(QString::fromUtf16(BasicDecl::cProgNameAndVersion), TabInformation);
    info->addWidget(product);
    info->addWidget(new QLabel(Tr("Versionsinformation:"), TabInformation));
    LabelVersion = new QLabel(TabInformation);
    LabelVersion->setObjectName(QStringLiteral("LabelVersion"));
    LabelVersion->setTextInteractionFlags(Qt::TextSelectableByMouse);
    info->addWidget(LabelVersion);
    auto* contacts = new QLabel(TabInformation);
    contacts->setObjectName(QStringLiteral("LabelContacts"));
    contacts->setTextFormat(Qt::RichText);
    // The label is rich text, so the inserted texts are escaped. The arg call with two values
    // fills both places in one pass, and a percent sign in the first text cannot be taken for a
    // place to fill.
    contacts->setText(QStringLiteral("<b>%1</b><br>%2")
                          .arg(QString::fromUtf16(BasicDecl::cCompanyNameKelvo).toHtmlEscaped(),
                               QString::fromUtf16(BasicDecl::cHomePage).toHtmlEscaped()));
    info->addWidget(contacts);
    info->addStretch();
    info->addWidget(new QLabel(Tr("Alle Rechte vorbehalten."), TabInformation));
    PageControl->addTab(TabInformation, Tr("Informationen"));

    TabUpdate = new QWidget(PageControl);
    TabUpdate->setObjectName(QStringLiteral("TabUpdate"));
    auto* update = new QVBoxLayout(TabUpdate);
    update->addWidget(
        header(TabUpdate, "Pruefung auf Updates", LabelHeaderUpdate, ImageHeaderUpdate));
    LabelReleaseCaption = new QLabel(Tr("Die aktuell verfuegbare Version ist:"), TabUpdate);
    LabelReleaseCaption->setObjectName(QStringLiteral("LabelReleaseCaption"));
    update->addWidget(LabelReleaseCaption);
    LabelRelease = new QLabel(TabUpdate);
    LabelRelease->setObjectName(QStringLiteral("LabelRelease"));
    QFont releaseFont = LabelRelease->font();
    releaseFont.setBold(true);
    LabelRelease->setFont(releaseFont);
    // The published texts are shown as they are, never as markup.
    LabelRelease->setTextFormat(Qt::PlainText);
    update->addWidget(LabelRelease);
    LabelStatus = new QLabel(TabUpdate);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    LabelStatus->setTextFormat(Qt::PlainText);
    LabelStatus->setWordWrap(true);
    update->addWidget(LabelStatus);
    update->addStretch();
    // Both links are set up alike through pointers to the members. Their texts are still empty
    // here; showEvent fills them.
    for (QLabel** link : {&LinkDownload, &LinkServiceReleases}) {
        *link = new QLabel(TabUpdate);
        (*link)->setTextFormat(Qt::RichText);
        (*link)->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                         Qt::LinksAccessibleByKeyboard);
        connect(*link, &QLabel::linkActivated, this,
                [](const QString& Url) { QDesktopServices::openUrl(QUrl(Url)); });
        update->addWidget(*link);
    }
    LinkDownload->setObjectName(QStringLiteral("LinkDownload"));
    LinkServiceReleases->setObjectName(QStringLiteral("LinkServiceReleases"));
    PageControl->addTab(TabUpdate, Tr("Updatepruefung"));

    TabDetails = new QWidget(PageControl);
    TabDetails->setObjectName(QStringLiteral("TabDetails"));
    auto* details = new QVBoxLayout(TabDetails);
    ModuleTable = new TClientDataSet(this);
    ModuleTable->setObjectName(QStringLiteral("ModuleTable"));
    // The field definitions have to be complete before CreateDataSet builds the table from them.
    for (const char* name : {fAboutFluvon::cFieldModul, fAboutFluvon::cFieldBuild,
                             fAboutFluvon::cFieldINetBuild, fAboutFluvon::cFieldInfo})
        ModuleTable->FieldDefs().Add(Field(name), ftWideString, 255);
    // The flag has three states: true for a local build that is current or newer, false for an
    // older one, and empty as long as nothing was compared.
    ModuleTable->FieldDefs().Add(Field(fAboutFluvon::cFieldFlag), ftBoolean);
    ModuleTable->CreateDataSet();
    Grid = new QTableView(TabDetails);
    Grid->setObjectName(QStringLiteral("Grid"));
    fGridModel = new TDBGridModel(Grid);
    fGridModel->SetReadOnly(true);
    fGridModel->SetDataSet(ModuleTable);
    const int modul = fGridModel->AddColumn(Field(fAboutFluvon::cFieldModul));
    const int build = fGridModel->AddColumn(Field(fAboutFluvon::cFieldBuild));
    // The index is kept in a member because SetColumnCaptions hides or shows this column each time
    // the service pack becomes known.
    fInfoColumn = fGridModel->AddColumn(Field(fAboutFluvon::cFieldInfo));
    const int inet = fGridModel->AddColumn(Field(fAboutFluvon::cFieldINetBuild));
    const int flag = fGridModel->AddColumn(Field(fAboutFluvon::cFieldFlag));
    fGridModel->SetColumnCaption(inet, QStringLiteral("Internet"));
    fGridModel->SetColumnCaption(flag, QStringLiteral("Flag"));
    Grid->setModel(fGridModel);
    // The delegate gets grid columns, not field positions: here the info column stands before the
    // published build, while in the table it comes after it.
    Grid->setItemDelegate(new TModuleRowDelegate(Grid, build, inet, flag));
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setTabKeyNavigation(false);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 6);
    // The builds and the flag always in sight; a long path is shortened in
    // its middle, where the folders are.
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Grid->horizontalHeader()->setSectionResizeMode(modul, QHeaderView::Stretch);
    Grid->setTextElideMode(Qt::ElideMiddle);
    details->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    ButtonExport = new QPushButton(Tr("Exportieren"), TabDetails);
    ButtonExport->setObjectName(QStringLiteral("ButtonExport"));
    ButtonCopy = new QPushButton(Tr("Kopieren"), TabDetails);
    ButtonCopy->setObjectName(QStringLiteral("ButtonCopy"));
    for (QPushButton* button : {ButtonExport, ButtonCopy}) {
        button->setToolTip(Tr("Versionsinformationen exportieren"));
        buttons->addWidget(button);
    }
    details->addLayout(buttons);
    // The export and the copy both take their content from the grid, so they follow its columns
    // and its order.
    connect(ButtonExport, &QPushButton::clicked, this, [this] { ExportDetails(); });
    connect(ButtonCopy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(DetailsText()); });
    PageControl->addTab(TabDetails, Tr("Details"));

    auto* close = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    close->setObjectName(QStringLiteral("ButtonBox"));
    connect(close, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(close);

    // The check starts when the update page becomes current, be it by a click or through
    // SetUpdateMode. Choosing the page that is already open fires no change and so starts no
    // second check.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int Index) {
        if (PageControl->widget(Index) != TabUpdate) return;
        fUpdateMode = true;
        bool upToDate = false;
        GetINetVersion(upToDate);
    });
    connect(PageControl, &QTabWidget::tabBarClicked, this, [this](int Index) {
        if (PageControl->widget(Index) == TabUpdate) fUpdateMode = true;
    });

    GetFromRegistry();
    // The version numbers have to be known before GetLocalVersion, since SetModules ends by
    // writing them into the version label.
    SetFileInfos();
    GetLocalVersion();
    InitUpdatePanel();
    SetColumnCaptions();

    try {
        const auto& configuration = Fluvon::SaaS::Configuration::SaaSConfiguration();
        if (configuration.UseCustomization()) {
            int32_t color = 0;
            // The colour variable serves both questions and is used only when the call reports
            // that a colour is set, so header text and panel can be customised independently.
            if (configuration.AssignCustomColor(color, ccFluvonHeaderLabel))
                for (QLabel* label : {LabelHeaderInfo, LabelHeaderUpdate}) {
                    QPalette p = label->palette();
                    p.setColor(QPalette::WindowText, GraphicProc::ToQColor(color));
                    label->setPalette(p);
                }
            if (configuration.AssignCustomColor(color, ccFluvonHeaderPanel))
                for (QLabel* label : {LabelHeaderInfo, LabelHeaderUpdate}) {
                    // The panel is not kept in a member. It is reached as the label's parent, so
                    // the label must stay a direct child of its panel.
                    QWidget* panel = label->parentWidget();
                    QPalette p = panel->palette();
                    p.setColor(QPalette::Window, GraphicProc::ToQColor(color));
                    panel->setPalette(p);
                }
        }
        if (configuration.UseGlobalRestrictions()) {
            const std::pair<QWidget*, TECustomGuiStates> pages[] = {
                {TabUpdate, cgsAbout_UpdateCheck}, {TabDetails, cgsAbout_Details}};
            for (const auto& [page, state] : pages) {
                configuration.SetStatusByKey(page, state, true);
                const int index = PageControl->indexOf(page);
                PageControl->setTabVisible(index, !page->isHidden());
                PageControl->setTabEnabled(index, page->isEnabled());
            }
        }
    } catch (const Exception&) {
        // Without a configuration the designed look stays.
    }
    // The dialog opens on the details. The handler for page changes is already connected by now
    // but ignores this page, so opening the window loads nothing from the network.
    PageControl->setCurrentWidget(TabDetails);
}

TFormAboutFluvon::~TFormAboutFluvon() = default;

void TFormAboutFluvon::GetFromRegistry() {
    using namespace uRegisterOptions;
    // A missing entry gives 0, the earliest point of the day count, so the first scheduled check
    // is due at once.
    fLastUpdateRequest = GetDateTimeFromRegistry(rkUpdate, ofLastRequest, 0);
    fCheckProgramUpdates = GetIntFromRegistry(rkUpdate, ofCheckProgramUpdates, 1) != 0;
    const int32_t interval = GetIntFromStringRegistry(rkUpdate, ofCheckInterval, uiUndefined);
    // The stored number is tested before the cast, and anything outside the known range becomes
    // uiUndefined, which switches the scheduled check off.
    fUpdateInterval = interval >= uiDaily && interval <= uiUndefined ? tUpdateInterval(interval)
                                                                     : uiUndefined;
}

void TFormAboutFluvon::SetFileInfos() {
    YRKProcs::GetFLUVONVersion(fVersionNo, fReleaseNo, fBuildNo);
}

void TFormAboutFluvon::GetLocalVersion() {
    SetModules(fAboutFluvon::LoadedModules());
}

// Fills the table anew from a list of files and derives the service pack from their comments. The
// wait cursor and the disabled controls are undone on both ways out: after the loop, and in the
// catch block before the exception goes on.
void TFormAboutFluvon::SetModules(const QStringList& Files) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString programDir = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    QStringList infos;
    ModuleTable->DisableControls();
    try {
        ModuleTable->EmptyDataSet();
        for (const QString& file : Files) {
            const QFileInfo fileInfo(file);
            // A file beside the program is listed by its bare name, others by their full path. The
            // published list is compared by bare names, so only the program's own files can match
            // it and a system library with a similar name stays out.
            const QString name =
                fileInfo.absolutePath() == programDir ? fileInfo.fileName() : file;
            QString product, version, shortBuild, comments;
            YRKProcs::GetVersionInfo(file, product, version, shortBuild, comments);
            // A file whose row cannot be stored is left out and the loop goes on. Its comment is
            // added only after the post, so it has no say in the service pack either.
            try {
                ModuleTable->Append();
                ModuleTable->FieldByName(Field(fAboutFluvon::cFieldModul))
                    ->SetAsString(name.toLower());
                ModuleTable->FieldByName(Field(fAboutFluvon::cFieldBuild))->SetAsString(version);
                ModuleTable->FieldByName(Field(fAboutFluvon::cFieldInfo))->SetAsString(comments);
                ModuleTable->Post();
                infos << comments;
            } catch (const Exception&) {
                ModuleTable->Cancel();
            }
        }
        // The cursor stands on the last row after the loop; the grid should start at the top.
        ModuleTable->First();
    } catch (...) {
        ModuleTable->EnableControls();
        QApplication::restoreOverrideCursor();
        throw;
    }
    ModuleTable->EnableControls();
    QApplication::restoreOverrideCursor();
    // The service pack has to be known before the next two calls: one shows it beside the release,
    // the other hides the info column when there is none.
    fServicePack = fAboutFluvon::ServicePackOf(infos);
    ShowVersion(fVersionNo, fReleaseNo, fServicePack);
    SetColumnCaptions();
}

void TFormAboutFluvon::ShowVersion(const QString& Version, const QString& Release,
                                   const QString& ServicePack) {
    // A release of 12 with the service pack text "SP1" is shown as "12 SP1"; without a service
    // pack there is no trailing blank.
    const QString release = ServicePack.isEmpty() ? Release : Release + u' ' + ServicePack;
    LabelVersion->setText(
        Rtl::Format(Rtl::Translate(QStringLiteral("Version %s (Build %s)")), {Version, release}));
}

// Called again after a change of language, so it sets just the captions that are translated. The
// indexes 0 and 1 rely on the constructor adding module and local build first.
void TFormAboutFluvon::SetColumnCaptions() {
    fGridModel->SetColumnCaption(0, Tr("Modul"));
    fGridModel->SetColumnCaption(1, Tr("Lokal"));
    Grid->setColumnHidden(fInfoColumn, fServicePack.isEmpty());
}

// Puts the page back to its waiting state, so that the result of an earlier check does not stand
// beside the new message.
void TFormAboutFluvon::InitUpdatePanel() {
    LabelRelease->hide();
    LabelReleaseCaption->hide();
    SetStatus(Tr("Die Update-Informationen werden geladen..."));
}

// The hint is kept as plain text in fStatusHint too, while the tool tip gets an escaped copy. The
// pre-wrap style keeps its line breaks, which rich text would otherwise fold into blanks.
void TFormAboutFluvon::SetStatus(const QString& Status, const QString& Hint) {
    LabelStatus->setText(Status);
    fStatusHint = Hint;
    // The hint may carry a text of the server's: shown as it is, never as markup.
    LabelStatus->setToolTip(
        Hint.isEmpty() ? QString()
                       : QStringLiteral("<p style='white-space:pre-wrap'>%1</p>")
                             .arg(Hint.toHtmlEscaped()));
}

// An address set on the dialog wins. The built-in one passes through the translation, so a
// language can supply its own.
QString TFormAboutFluvon::VersionURL() const {
    return fVersionURL.isEmpty() ? Rtl::Translate(QString::fromUtf16(BasicDecl::cVersionURL))
                                 : fVersionURL;
}

// Answers from the page that is open now, not from fUpdateMode, which merely records that the
// update page was asked for.
bool TFormAboutFluvon::GetUpdateMode() const {
    return PageControl->currentWidget() == TabUpdate;
}

// Turning the mode on makes the update page current, and with it the handler of the page change
// runs the check. Turning it off leads to the information page.
void TFormAboutFluvon::SetUpdateMode(bool Value) {
    fUpdateMode = Value;
    PageControl->setCurrentWidget(Value ? TabUpdate : TabInformation);
}

// Compares one published build with the local one. UpToDate is only ever lowered here, so a single
// outdated module decides the result whatever follows it, and the caller has to start with true.
// Modules that are not in the table change nothing.
void TFormAboutFluvon::CheckBuildInfos(const QString& Module, const QString& INetBuild,
                                       bool& UpToDate, int& Matches) {
    if (!ModuleTable->Locate(Field(fAboutFluvon::cFieldModul), Module,
                             TLocateOptions{loCaseInsensitive}))
        return;
    // A match counts even if writing the row fails below, as it shows that the list really is
    // about this program.
    ++Matches;
    try {
        ModuleTable->Edit();
        ModuleTable->FieldByName(Field(fAboutFluvon::cFieldINetBuild))->SetAsString(INetBuild);
        TField* flag = ModuleTable->FieldByName(Field(fAboutFluvon::cFieldFlag));
        const QString local = ModuleTable->FieldByName(Field(fAboutFluvon::cFieldBuild))->AsString();
        switch (BasicProc::CompareVersions(local, INetBuild)) {
        case tviOld:
            flag->SetAsBoolean(false);
            UpToDate = false;
            break;
        case tviSame:
        case tviNew:
            flag->SetAsBoolean(true);
            break;
        default:
            // Builds that cannot be compared leave the flag empty and do not make the program
            // count as outdated.
            flag->Clear();
            break;
        }
        ModuleTable->Post();
    } catch (const Exception&) {
        ModuleTable->Cancel();
    }
}

// Returns how many lines named a module of the table; the caller takes 0 as "no usable list". The
// first line is passed over, and lines without a tab are skipped wherever they stand.
int TFormAboutFluvon::ReadVersionList(const TStringList& Lines, bool& UpToDate,
                                      QString& Successor) {
    int matches = 0;
    bool opening = true;
    for (int i = 1; i < Lines.Count(); ++i) {
        const QString& line = Lines[i];
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0) continue;
        const QString field1 = line.left(tab);
        qsizetype next = -1;
        const QString field2 = fAboutFluvon::VersionListField(line, tab + 1, next);
        // The first line with a tab announces the release. "A<Tab>1<Tab>B" sets fNewRelease to "A
        // 1" and Successor to "B"; without a third field Successor is empty and no later product
        // is mentioned.
        if (opening) {
            opening = false;
            qsizetype after = -1;
            Successor =
                next >= 0 ? TrimEnd(fAboutFluvon::VersionListField(line, next, after)) : QString();
            fNewRelease = TrimEnd(field1) + u' ' + TrimEnd(field2);
        } else if (fNewRelease.isEmpty() &&
                   field1.compare(QStringLiteral("fluvon.exe"), Qt::CaseInsensitive) == 0) {
            fNewRelease = QString::fromUtf16(BasicDecl::cProgNameAndVersion) + u' ' +
                          YRKProcs::ShortBuildNo(field2);
        }
        QString module = field1;
        // Either kind of slash may separate folders in the list, so the later of the two counts:
        // "bin\x.so" becomes "x.so". Without a slash both searches give -1 and the name stays
        // whole.
        const qsizetype slash = std::max(module.lastIndexOf(u'/'), module.lastIndexOf(u'\\'));
        if (slash >= 0) module = module.mid(slash + 1);
        CheckBuildInfos(module, field2, UpToDate, matches);
    }
    return matches;
}

// Runs a check and shows its outcome on the update page. The return value says whether the check
// worked, and UpToDate what it found; after a failure UpToDate is false as well, so callers have
// to look at the return value first.
bool TFormAboutFluvon::GetINetVersion(bool& UpToDate) {
    QString successor;
    fNewRelease.clear();
    InitUpdatePanel();
    SetStatus(LabelStatus->text());
    // The download below holds up the event loop, so the waiting message is painted at once; a
    // mere update would show it only afterwards.
    repaint();
    try {
        tINetDownload download;
        download.SetFileURL(VersionURL());
        TStringList lines;
        // True is the starting point that CheckBuildInfos can lower. It means something only
        // together with at least one match.
        UpToDate = true;
        int matches = 0;
        if (download.GetUnicodeText(lines)) matches = ReadVersionList(lines, UpToDate, successor);
        // A download alone is not enough: an error page sent with a good status holds no known
        // module and ends up in the failure branch.
        if (matches > 0) {
            // The time is stored only after a successful check, so a failed one is tried again at
            // the next occasion instead of after a whole interval.
            fLastUpdateRequest = NowDateTime();
            uRegisterOptions::SetDateTimeInRegistry(rkUpdate, ofLastRequest, fLastUpdateRequest);
            LabelRelease->show();
            LabelReleaseCaption->show();
            const QString current = Tr("Ihre Version von Fluvon 7 ist auf dem neusten Stand.");
            // An update of the installed program goes before the notice of a later product, since
            // only one release text can be shown.
            if (!UpToDate) {
                SetStatus(Tr("Eine neuere Version von Fluvon steht zum Download bereit."));
                LabelRelease->setText(fNewRelease);
            } else if (!successor.isEmpty()) {
                SetStatus(current + u'\n' + Tr("Es existiert aber eine Nachfolgeversion."));
                LabelRelease->setText(successor);
            } else {
                SetStatus(current);
                LabelRelease->setText(fNewRelease);
            }
            return true;
        }
        UpToDate = false;
        const QString failed = Tr("Die Versionspruefung konnte nicht durchgefuehrt werden.");
        const uint32_t status = download.Status();
        // A status below 300 here means that the transfer worked but brought nothing usable, which
        // for the user is the same as a missing file. Other codes are shown as a number, with the
        // longer error text in the tool tip.
        if (status < 300 || status == 404)
            SetStatus(failed + u'\n' + Tr("Es stehen keine Update-Informationen zur Verfuegung."));
        else
            SetStatus(failed + QStringLiteral("\n\"%1\"").arg(status),
                      failed + QStringLiteral("\n\"%1\"").arg(download.ErrorMessage()));
        return false;
    } catch (const std::exception& E) {
        UpToDate = false;
        // The program's own exceptions carry their text in Message; others give it through what,
        // which is read as UTF-8.
        const QString message = dynamic_cast<const Exception*>(&E)
                                    ? static_cast<const Exception&>(E).Message()
                                    : QString::fromUtf8(E.what());
        SetStatus(Tr("Die Versionspruefung konnte nicht durchgefuehrt werden.") +
                  QStringLiteral("\n\"%1\"").arg(message));
        return false;
    }
}

// A restriction can forbid the scheduled check. If the configuration cannot be read, the check is
// allowed.
bool TFormAboutFluvon::ScheduledUpdateAllowed() const {
    try {
        return Fluvon::SaaS::Configuration::SaaSConfiguration().RestrictionSetting(
            crsPerformScheduledUpdate);
    } catch (const Exception&) {
        return true;
    }
}

int TFormAboutFluvon::ShowModal() {
    return exec();
}

// Runs the check when its interval has passed and opens the window only if a newer version was
// found. The settings are read again first, as they may have changed since the dialog was built.
// The result true means that a check was due and dealt with, not that it succeeded.
bool TFormAboutFluvon::PerformScheduledUpdate(bool Immediate) {
    GetFromRegistry();
    // These two conditions come before Immediate, so even an immediate call does nothing when the
    // check is forbidden or has no interval.
    if (!ScheduledUpdateAllowed() || fUpdateInterval == uiUndefined) return false;
    // The difference is in days with a fraction. After 1.5 days a daily check is due, while a
    // weekly one waits until more than 7 have passed.
    const double since = NowDateTime() - fLastUpdateRequest;
    bool due = Immediate;
    if (!due) {
        switch (fUpdateInterval) {
        case uiDaily: due = since > 1; break;
        case uiWeekly: due = since > 7; break;
        case uiMonthly: due = since > 30; break;
        default: break;
        }
    }
    if (!due) return false;
    // With the program check switched off nothing is loaded, but the time is still stored, so the
    // question comes up again only after another interval.
    if (!fCheckProgramUpdates) {
        fLastUpdateRequest = NowDateTime();
        uRegisterOptions::SetDateTimeInRegistry(rkUpdate, ofLastRequest, fLastUpdateRequest);
    } else {
        bool upToDate = false;
        // A failed check stays silent here: nobody asked for it, so no window appears to report
        // it.
        if (GetINetVersion(upToDate) && !upToDate) {
            SetUpdateMode(true);
            ShowModal();
        }
    }
    return true;
}

QString TFormAboutFluvon::DetailsText() const {
    return UcxControlProcs::GridText(*Grid);
}

void TFormAboutFluvon::ExportDetails() {
    QFileDialog dialog(this);
    UcxControlProcs::PrepareGridExportDialog(dialog, QStringLiteral("FluvonInfo"));
    // The directory is set after the dialog was prepared, so that the program's folder is where it
    // opens.
    dialog.setDirectory(QCoreApplication::applicationDirPath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    UcxControlProcs::ExportGrid(dialog.selectedFiles().constFirst(), *Grid);
}

void TFormAboutFluvon::showEvent(QShowEvent* Event) {
    TFormAbout::showEvent(Event);
    // The start window would otherwise lie over this one. Whether it was visible is remembered, so
    // that done brings it back only if it was hidden here.
    fStoreInitFQModuleVisible = fStartFluvon::FormInitFQModul && fStartFluvon::FormInitFQModul->isVisible();
    if (fStoreInitFQModuleVisible) fStartFluvon::FormInitFQModul->hide();
    // The links and tool tips are built at each showing and not in the constructor, so they are in
    // the language that is current by then. Address and caption are both escaped, as the label
    // reads them as markup.
    const QString link = QStringLiteral("<a href=\"%1\">%2</a>");
    LinkDownload->setText(
        link.arg(Rtl::Translate(QString::fromUtf16(BasicDecl::cDownloadPage)).toHtmlEscaped(),
                 Tr("Fluvon Downloadbereich").toHtmlEscaped()));
    LinkServiceReleases->setText(
        link.arg(Rtl::Translate(QString::fromUtf16(BasicDecl::cServiceReleasesURL)).toHtmlEscaped(),
                 Tr("Service Releases").toHtmlEscaped()));
    for (QLabel* image : {ImageHeaderInfo, ImageHeaderUpdate})
        image->setToolTip(Rtl::Translate(QString::fromUtf16(BasicDecl::cHomePage)));
}

void TFormAboutFluvon::done(int Result) {
    // The pointer is tested again, because the start window may have gone while this dialog was
    // open.
    if (fStoreInitFQModuleVisible && fStartFluvon::FormInitFQModul)
        fStartFluvon::FormInitFQModul->show();
    // Both marks are reset, so that the same dialog object can be shown again from a clean start.
    fStoreInitFQModuleVisible = false;
    fUpdateMode = false;
    TFormAbout::done(Result);
}

void TFormAboutFluvon::changeEvent(QEvent* Event) {
    // The version parts are kept in members, so the label can be put together in the new language
    // without reading a file again. The test for the label covers an event that arrives before it
    // exists.
    if (Event->type() == QEvent::LanguageChange && LabelVersion) {
        ShowVersion(fVersionNo, fReleaseNo, fServicePack);
        SetColumnCaptions();
    }
    TFormAbout::changeEvent(Event);
}
