/*
 * Lists the export templates the server offers and downloads the checked ones into a template
 * folder. ReadTemplateListFromInet must succeed first: it fills FList with the server's entries,
 * and RefreshTempList then builds FTemplates and the tree from them. Row r of the tree and
 * FTemplates[r] are the same template, which is how ImportTemplates gets from a check mark to file
 * names. A template is a pair of files, the settings file and the template file named like it
 * without ".fqe_u8". The addresses all start with BaseURL.
 */
#include "core/export/FExportTempOnline.h"

#include "base/forms/DMGui.h"
#include "base/forms/DMImages.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "core/export/FSubProgress.h"
#include "core/export/Fluvon.Export.Decl.h"
#include "core/export/Fluvon.Export.FileExt.h"
#include "core/export/Fluvon.Export.TempDataList.h"
#include "core/export/Fluvon.Export.TempGlobalList.h"
#include "core/export/Fluvon.Export.Template.h"
#include "core/windows/GetINetFile.h"
#include "core/windows/UMainOptions.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString Tr(const char* Text) { return Rtl::Translate(QString::fromUtf8(Text)); }

const QString cSettingsExt = QStringLiteral(".fqe_u8");
const char16_t* const cDefaultURL = u"https://download.fluvon.example/11/Exporttemplates/";

// The first value of a "name=value" line of that name, names compared
// without case.
QString ValueOf(const TStringList& Lines, const QString& Name) {
    for (int i = 0; i < Lines.Count(); ++i) {
        const QString& line = Lines[i];
        // The first "=" splits the line, so "Caption=A=B" gives "A=B". A line that starts with "="
        // has no name and is passed over.
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && line.left(eq).trimmed().compare(Name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    // A missing name and a name with a blank value give the same empty result.
    return {};
}

} // namespace

TFormExportTempOnline::TFormExportTempOnline(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("FormExportTempOnline"));
    setWindowTitle(Tr("Export-Vorlagen aus dem Internet"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        Tr("Die folgenden Export-Vorlagen werden vom Hersteller zum Download zur Verfuegung "
           "gestellt. Laden Sie die markierten Vorlagen herunter, danach stehen sie Ihnen offline "
           "zur Verfuegung. Zu Beginn sind alle Vorlagen markiert, die noch nicht auf diesem "
           "System vorhanden sind."),
        this);
    text->setWordWrap(true);
    layout->addWidget(text);
    FTree = new QTreeWidget(this);
    FTree->setObjectName(QStringLiteral("cxTLTemplates"));
    FTree->setRootIsDecorated(false);
    FTree->setHeaderLabels({Tr("Name der Vorlage"), Tr("Sichtbarkeit"), Tr("Typ"), Tr("Dateiname")});
    // Column 0 takes the spare width; with the last section's stretch off, the other three keep
    // the widths set below.
    FTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    FTree->header()->setStretchLastSection(false);
    FTree->setColumnWidth(1, 90);
    FTree->setColumnWidth(2, 130);
    FTree->setColumnWidth(3, 180);
    layout->addWidget(FTree, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(Tr("Herunterladen"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    buttons->addButton(Tr("&Abbrechen"), QDialogButtonBox::RejectRole);
    // Accepting only closes the dialog. The download itself runs when ImportTemplates is called,
    // which reads the check marks from the tree.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    FProgress = new TFormSubProgress(this);
    resize(680, 400);
}

TFormExportTempOnline::~TFormExportTempOnline() = default;

QString TFormExportTempOnline::BaseURL() {
    QString url;
    // A setting that cannot be read leaves url empty, and a blank one is trimmed to empty, so both
    // end at the default below.
    try {
        url = uRegisterOptions::RegReadStr(QStringLiteral("UpdateOptions"),
                                           QStringLiteral("ExportTemplatesURL"),
                                           QString::fromUtf16(cDefaultURL))
                  .trimmed();
    } catch (const Exception&) {
    }
    if (url.isEmpty()) url = QString::fromUtf16(cDefaultURL);
    // Names are appended straight to the result, so the slash has to be there: "a/b" becomes
    // "a/b/".
    if (!url.endsWith(u'/')) url += u'/';
    return url;
}

QString TFormExportTempOnline::EntryFileName(const QString& Entry) {
    const QString entry = Entry.trimmed();
    // Starts at -1 so that an entry without a separator is taken whole by mid(0). For
    // "sub/Brief.docx.fqe_u8" cut is 3 and the name is "Brief.docx.fqe_u8".
    qsizetype cut = -1;
    for (const QChar c : {u'/', u'\\', u':'})
        cut = std::max(cut, entry.lastIndexOf(c));
    const QString name = entry.mid(cut + 1);
    // The name becomes a file of the template folder: nothing that names
    // another folder, hides control characters or is not a template's
    // settings file.
    if (name.isEmpty() || name == u'.' || name == QStringLiteral("..")) return {};
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control) return {};
    if (!name.endsWith(cSettingsExt, Qt::CaseInsensitive)) return {};
    // What is left must be a base name with an extension of a known template kind.
    // "Brief.docx.fqe_u8" leaves "Brief" and "docx"; "Brief.fqe_u8" leaves no extension and
    // ".docx.fqe_u8" no base name, so both are refused.
    const QString templ = name.chopped(cSettingsExt.size());
    const QString ext = QFileInfo(templ).suffix();
    if (QFileInfo(templ).completeBaseName().isEmpty() || ext.isEmpty() ||
        Fluvon::Export::FileExt::ExportTemplFileExt().KindOfExt(ext) == etkNone)
        return {};
    return name;
}

bool TFormExportTempOnline::ReadTemplateListFromInet() {
    tINetDownload download;
    download.SetFileURL(BaseURL() + QStringLiteral("list_u8.php"));
    FList.Clear();
    // When this fails the tree and FTemplates keep their former rows, since RefreshTempList is not
    // reached.
    if (!download.GetStringList(FList, teANSI)) {
        YRKComCtrls::YRKMessageDlg(
            Tr("Die Liste der Online-Vorlagen konnte nicht heruntergeladen werden."), mtError,
            {mbOK}, 0);
        return false;
    }
    RefreshTempList();
    return true;
}

void TFormExportTempOnline::RefreshTempList() {
    // Rows and FTemplates are emptied and refilled together because they are matched by index.
    // Pointers handed out by TemplateOfRow end here.
    FTree->clear();
    FTemplates.clear();
    // Every local template known to the global list, for their identifiers.
    TExpTempDataList local;
    local.BuildList();
    QStringList localFiles;
    TExpTempGlobalList& global = Fluvon::Export::TempGlobalList::ExpTempGlobalList();
    for (int32_t i = 0; i < local.Count(); ++i) {
        localFiles << local.GetFullFileNames(i);
        // A local template that cannot be read is skipped, so that one broken file does not stop
        // the listing.
        try {
            global.TemplateOfFileName(local.GetFullFileNames(i), true);
        } catch (const Exception&) {
        }
    }
    const QString base = BaseURL();
    // Fetches one settings file per entry, for its caption and identifier. Blank, refused and
    // unreachable entries are left out, so the number of rows can be smaller than FList's count.
    for (int i = 0; i < FList.Count(); ++i) {
        const QString entry = FList[i].trimmed();
        if (entry.isEmpty()) continue;
        const QString name = EntryFileName(entry);
        if (name.isEmpty()) continue;
        tINetDownload download;
        download.SetFileURL(base + entry);
        TStringList settings;
        if (!download.GetStringList(settings, teUTF8)) continue;
        TOnlineTemplate t;
        t.Caption = ValueOf(settings, QStringLiteral("Caption"));
        t.ID = ValueOf(settings, QStringLiteral("ID"));
        t.FileName = name;
        t.TempFileName = name.chopped(cSettingsExt.size());
        t.Present = localFiles.contains(entry, Qt::CaseInsensitive) ||
                    (!t.ID.isEmpty() && global.IndexOfID(t.ID) >= 0);
        FTemplates.push_back(t);
    }
    for (const TOnlineTemplate& t : FTemplates) {
        // The kind indexes the two tables below. EntryFileName has already refused names whose
        // extension gives etkNone.
        const TEExportTemplateKind kind =
            Fluvon::Export::FileExt::ExportTemplFileExt().KindOfExt(QFileInfo(t.TempFileName).suffix());
        auto* row = new QTreeWidgetItem(FTree);
        row->setText(0, t.Caption);
        row->setText(2, Fluvon::Export::Decl::C_ExportTemplateKindStr[kind]());
        row->setText(3, t.TempFileName);
        const QImage icon = DMImages::DataModuleImages().ImageListMain().Image(
            DMGui::CExpTempTypeMainImageIndex[kind]);
        if (!icon.isNull()) row->setIcon(0, QIcon(QPixmap::fromImage(icon)));
        row->setCheckState(0, t.Present ? Qt::Unchecked : Qt::Checked);
    }
}

// The pointer leads into FTemplates and lasts until the list is built again; a row outside the
// range, such as -1 for no row, gives null.
const TOnlineTemplate* TFormExportTempOnline::TemplateOfRow(int Row) const {
    return Row >= 0 && Row < int(FTemplates.size()) ? &FTemplates[size_t(Row)] : nullptr;
}

bool TFormExportTempOnline::DownloadFile(const QString& URL, const QString& FileName) {
    tINetDownload download;
    download.SetFileURL(URL);
    download.SetFileName(FileName);
    QProgressBar* sub = FProgress->ProgressBarSub();
    // The range 0 to 0 shows a busy bar until the first report that brings a total size.
    sub->setRange(0, 0);
    download.OnProgress = [sub](qint64 Received, qint64 Total) {
        // The bar counts in int, so sizes beyond INT32_MAX are cut to it. Handling events here
        // keeps the progress window, with its cancel button, alive during the transfer.
        if (Total > 0) sub->setRange(0, int(std::min<qint64>(Total, INT32_MAX)));
        sub->setValue(int(std::min<qint64>(Received, INT32_MAX)));
        QApplication::processEvents();
    };
    return download.DownloadToFile();
}

void TFormExportTempOnline::ImportTemplates() {
    // Holds pointers into FTemplates, so the list must not be rebuilt until the loop below has
    // ended.
    std::vector<const TOnlineTemplate*> marked;
    for (int r = 0; r < FTree->topLevelItemCount(); ++r)
        if (FTree->topLevelItem(r)->checkState(0) == Qt::Checked) marked.push_back(TemplateOfRow(r));
    const int n = int(marked.size());
    if (n == 0) return;
    TMainOptions* options = UMainOptions::MainOptions();
    // The private folder is the default. The question comes only when the user may both write and
    // create in the public one, and an answer other than yes stays private.
    bool toPrivate = true;
    if (options->PermissionsPublic().CanWrite && options->PermissionsPublic().CanCreate)
        toPrivate = YRKComCtrls::YRKMessageDlg(
                        n == 1 ? Tr("Moechten Sie eine oeffentliche Vorlage erstellen?")
                               : Tr("Moechten Sie oeffentliche Vorlagen erstellen?"),
                        mtConfirmation, {mbYes, mbNo}, 0) != mrYes;
    QString folder = options->TempPath(toPrivate);
    if (!folder.endsWith(u'/')) folder += u'/';
    QDir().mkpath(folder);

    FProgress->setWindowTitle(Tr("Download der Templates"));
    FProgress->SetMainProcessCaption(Tr("Gesamtfortschritt"));
    FProgress->SetSubProcessCaption(Tr("Aktueller Download"));
    QProgressBar* main = FProgress->ProgressBarMain();
    // Two steps per template, one for each of its files: three templates give a range of 0 to 6. A
    // skipped template advances by 2 at once.
    main->setRange(0, 2 * n);
    main->setValue(0);
    FProgress->ShowProgress();
    // Closes the progress window however the function is left, also by an exception.
    struct TClose {
        TFormSubProgress* P;
        ~TClose() { P->CloseProgress(); }
    } close{FProgress};
    const QString base = BaseURL();
    TModalResult remembered = mrNone;
    for (const TOnlineTemplate* t : marked) {
        const bool present = QFileInfo::exists(folder + t->FileName) &&
                             QFileInfo::exists(folder + t->TempFileName);
        // A template counts as present when both its files exist; otherwise it is fetched without
        // a question. After "no to all" remembered is mrNoToAll, so present ones are skipped while
        // absent ones are still fetched; after "yes to all" both are fetched.
        bool download = !present || remembered == mrYesToAll;
        if (present && remembered == mrNone) {
            const TModalResult answer = YRKComCtrls::YRKMessageDlg(
                Tr("Die Vorlage \"%s\" existiert bereits. Moechten Sie sie ueberschreiben?")
                    .replace(QStringLiteral("%s"), t->TempFileName),
                mtConfirmation, {mbYes, mbNo, mbNoToAll, mbYesToAll}, 0);
            download = answer == mrYes || answer == mrYesToAll;
            if (answer == mrYesToAll || answer == mrNoToAll) remembered = answer;
        }
        // Cancel is looked at before a template, not between its two files, so one that was begun
        // has both requested.
        if (download && !FProgress->Canceled()) {
            DownloadFile(base + t->FileName, folder + t->FileName);
            main->setValue(main->value() + 1);
            QApplication::processEvents();
            DownloadFile(base + t->TempFileName, folder + t->TempFileName);
            main->setValue(main->value() + 1);
        } else {
            main->setValue(main->value() + 2);
        }
        QApplication::processEvents();
    }
}
