// The print manager of the module window (the composed printout, the
// bracket around a printout, the print options), the print marks and export switches, the web
// mail and the web data export of the module window.
#include "core/windows/FFluvon.h"

#include "tests/core/framework/CalcFileTestDocument.h"

#include "base/declarations/BasicClasses.h"
#include "base/forms/CommonDialogFolders.h"
#include "base/forms/YRKComCtrls.h"
#include "base/hostedservice/FSaasPrepareMail.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/hostedservice/Fluvon.SaaS.Decl.h"
#include "base/hostedservice/Fluvon.SaaS.JSROParam.h"
#include "base/hostedservice/Fluvon.VirtualUI.JSRO.h"
#include "base/hostedservice/Fluvon.VirtualUI.JSROParameters.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncFiles.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/export/FEditExportTemplates.h"
#include "core/export/FExportWizard.h"
#include "core/export/Fluvon.Export.Ascii.h"
#include "core/export/Fluvon.Export.Register.h"
#include "core/export/Fluvon.Export.TempGlobalList.h"
#include "core/export/UExportTemplates.h"
#include "core/print/FNormPrintOptions.h"
#include "core/print/FPreview.h"
#include "core/print/FQPrintManager.h"
#include "core/print/Fluvon.Print.Elements.h"
#include "core/print/Fluvon.Print.Main.h"
#include "core/print/NormPrintOptions.h"
#include "core/windows/FrameParamList.h"
#include "tests/core/export/ExportTestFiles.h"
#include "tests/XvfbDisplay.h"

#include <QAction>
#include <QDir>
#include <QCoreApplication>
#include <QPrintPreviewWidget>
#include <QImage>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QCheckBox>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>

namespace {

// A module window with the main group boxes "Eingabe" and "Ergebnis" on two
// pages; web mode, its features and the modal dialogs are pretended.
class TSectionWindow : public TFormFluvonMain {
    Q_OBJECT

public:
    explicit TSectionWindow(const QString& Ident = QStringLiteral("S1"), int BoxHeight = 300) {
        Document = new TValveDocument(this);
        for (const char* name : {"Eingabe", "Ergebnis"}) {
            auto* sheet = new QWidget;
            sheet->setObjectName(QStringLiteral("Sheet") + QString::fromLatin1(name));
            PageControlDialog->addTab(sheet, QString::fromLatin1(name));
            auto* scroll = new QScrollArea(sheet);
            auto* content = new QWidget;
            content->resize(400, BoxHeight);
            scroll->setWidget(content);
            auto* box = new TAutoAlignGroupBox(content);
            box->setObjectName(QString::fromLatin1(name));
            box->SetCaption(QString::fromLatin1(name) + QStringLiteral(" Kopf"));
            box->setGeometry(0, 0, 400, BoxHeight);
            auto* edit = new QLineEdit(QString::fromLatin1(name) + QStringLiteral(" Inhalt"), box);
            edit->setObjectName(QString::fromLatin1(name) + QStringLiteral("Edit"));
            edit->setGeometry(10, 30, 200, 20);
            Boxes << box;
        }
        SetSuperCalcModule(Document);
        Document->Storno();
        Document->SetActive(true);
        Document->Identifier()->SetText(Ident);
        FormCreate();
        // An empty box is aligned to its head; the printout tests need content.
        for (TAutoAlignGroupBox* box : Boxes)
            box->resize(400, BoxHeight);
    }
    bool IsWebMode() const override { return Web; }
    bool WebFeature(int32_t Feature) const override { return Features.count(Feature) > 0; }
    TECalcKind CalcKind() const override { return Kind; }
    QString JSROTemplateFileName() const override { return Template; }
    int ExecuteDialog(QDialog& Dialog) override {
        Dialogs << (Dialog.objectName().isEmpty()
                        ? QString::fromLatin1(Dialog.metaObject()->className())
                        : Dialog.objectName());
        return OnDialog ? OnDialog(Dialog) : int(QDialog::Rejected);
    }
    bool SendMailDirect(const QString& Subject, const QString& Recipient, const QString& ReplyTo,
                        const QStringList& Files, const QStringList& Names) override {
        MailSubject = Subject;
        MailRecipient = Recipient + u'|' + ReplyTo;
        MailNames = Names;
        MailFiles = Files;
        for (const QString& file : Files) {
            QFile f(file);
            MailHeads << (f.open(QIODevice::ReadOnly) ? f.read(5) : QByteArray());
            const QString folder = QFileInfo(file).absolutePath();
            struct stat info {};
            MailFolders << folder;
            MailFolderModes << (::stat(QFile::encodeName(folder).constData(), &info) == 0
                                    ? int(info.st_mode & 07777)
                                    : -1);
        }
        SavingDuringMail = GetCanSave();
        PrintingDuringMail = GetCanPrintEnabled();
        return true;
    }
    QString AskPDFFileName(const QString& Proposal) override {
        Proposals << Proposal;
        return PdfTarget;
    }
    QStringList Proposals;
    QString PdfTarget;
    bool Enabled(const char* Name) const {
        return FrameAction(QString::fromLatin1(Name))->isEnabled();
    }
    using TFormFluvonMain::FrameAction;
    using TFormFluvonMain::SubMenu;

    TValveDocument* Document;
    QList<TAutoAlignGroupBox*> Boxes;
    bool Web = false;
    std::set<int32_t> Features;
    TECalcKind Kind = CalcTypes::cNoCalcKind;
    QString Template;
    std::function<int(QDialog&)> OnDialog;
    QStringList Dialogs;
    QString MailSubject;
    QString MailRecipient;
    QStringList MailNames;
    QStringList MailFiles;
    QList<QByteArray> MailHeads;
    QStringList MailFolders;
    QList<int> MailFolderModes;
    bool SavingDuringMail = true;
    bool PrintingDuringMail = true;
};

struct TBoxes {
    TBoxes() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Texts << Content.Text;
            return mrOk;
        });
    }
    ~TBoxes() { YRKComCtrls::SetMessageDlgHook(nullptr); }
    QStringList Texts;
};

// Forgets the print marks stored for the test window's class.
struct TMarksCleanup {
    ~TMarksCleanup() {
        uRegisterOptions::RegDeleteValue(
            QStringLiteral("PrintOptions\\CalcSections"),
            QString::fromLatin1(TSectionWindow::staticMetaObject.className()));
    }
};

// The printed main boxes as the print options window's section page shows
// them: each page's tick stands for the main box on it.
QHash<QString, bool> SectionRows(TFormNormPrintOptions& Options) {
    QHash<QString, bool> rows;
    const QTreeWidget* tree = Options.FrameParamList->cxTLParams();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (const QWidget* sheet = TFrameParamList::NodeObject(tree->topLevelItem(i)))
            if (const auto* box = sheet->findChild<TAutoAlignGroupBox*>())
                rows.insert(box->objectName(),
                            tree->topLevelItem(i)->checkState(0) == Qt::Checked);
    return rows;
}

void SetSectionMark(TFormNormPrintOptions& Options, const QString& Section, bool WantPrint) {
    const QTreeWidget* tree = Options.FrameParamList->cxTLParams();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (const QWidget* sheet = TFrameParamList::NodeObject(tree->topLevelItem(i)))
            if (const auto* box = sheet->findChild<TAutoAlignGroupBox*>();
                box && box->objectName() == Section)
                tree->topLevelItem(i)->setCheckState(0, WantPrint ? Qt::Checked : Qt::Unchecked);
}

int PdfPages(const QString& File) {
    QFile pdf(File);
    if (!pdf.open(QIODevice::ReadOnly)) return -1;
    return int(QString::fromLatin1(pdf.readAll())
                   .count(QRegularExpression(QStringLiteral("/Type /Page[^s]"))));
}

// By default a template line of the calculation's file name and identifier.
QString WriteFile(const QString& Name,
                  const QByteArray& Text = "{FullFileName}\t{Param(Identifier, DisplayText)}\r\n") {
    QFile file(Name);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(Text);
    return Name;
}

// Records what a text template shows as its result.
struct TShownResults {
    TShownResults() {
        Fluvon::Export::Register::ExportFormats().RegisterResultForm(
            QStringLiteral("TXT"), [this](TExportTemplate* Template) {
                auto* text = dynamic_cast<TAsciiExpTemplate*>(Template);
                Texts << (text ? text->ResultAsString(0) : QString());
                Forms << Template->FQForm();
                CanExport << Template->CanExport();
            });
    }
    ~TShownResults() {
        Fluvon::Export::Register::ExportFormats().RegisterResultForm(QStringLiteral("TXT"),
                                                                     nullptr);
    }
    QStringList Texts;
    QList<QObject*> Forms;
    QList<bool> CanExport;
};

} // namespace

TEST(PrintManager, APrintoutDisablesPrintingAndTheBeforeQuestionCanCancelIt) {
    QTemporaryDir dir;
    TFQPrintManager manager;
    QStringList calls;
    manager.OnRevisionData = [&] { calls << QStringLiteral("revision"); };
    manager.OnCanPrintEnabled = [&](bool Value) {
        calls << (Value ? QStringLiteral("on") : QStringLiteral("off"));
    };
    bool allow = true;
    manager.OnBeforePrintElements = [&](bool Print) {
        calls << (Print ? QStringLiteral("before print") : QStringLiteral("before pdf"));
        return allow;
    };
    manager.OnAfterPrintElements = [&](bool) { calls << QStringLiteral("after"); };
    const QString file = dir.filePath(QStringLiteral("a.pdf"));
    ASSERT_TRUE(manager.ExportAsPDF(file));
    EXPECT_EQ(calls, QStringList({"off", "revision", "before pdf", "after", "on"}));
    EXPECT_EQ(PdfPages(file), 1);

    calls.clear();
    allow = false;
    manager.SetCanPrint(false);
    EXPECT_FALSE(manager.ExportAsPDF(dir.filePath(QStringLiteral("b.pdf"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("b.pdf"))));
    EXPECT_EQ(calls, QStringList({"off", "revision", "before pdf", "off"}))
        << "printing comes back as CanPrint says, without the after-print step";

    manager.OnBeforePrintElements = {};
    const QString temp = manager.PrepareTempPdfFile();
    ASSERT_FALSE(temp.isEmpty());
    EXPECT_TRUE(QFileInfo(temp).fileName().startsWith(QStringLiteral("fqpreview")));
    EXPECT_GT(QFileInfo(temp).size(), 0);
    QFile::remove(temp);
}

TEST(ModuleWindowPrintManager, TheWindowPreparesTheManagerAndTheMarksDecideThePages) {
    TMarksCleanup cleanup;
    QTemporaryDir dir;
    TSectionWindow window(QStringLiteral("PM 1"), 900);
    window.SetModuleName(QStringLiteral("Stellventil"));
    window.SetFileName(QStringLiteral("/tmp/anlage/PM.FCV"));
    TFQPrintManager* manager = window.PreparedPrintManager();
    EXPECT_EQ(manager->PrintCaption(), QStringLiteral("Stellventil - PM 1"));
    EXPECT_EQ(manager->FileName(), QStringLiteral("/tmp/anlage/PM.FCV"));
    EXPECT_EQ(manager->Form(), &window);
    EXPECT_EQ(manager->FormClassName(),
              QString::fromLatin1(TSectionWindow::staticMetaObject.className()));

    QList<TPrintSection> sections = window.PrintSections();
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections[0].Name, QStringLiteral("Eingabe"));
    EXPECT_EQ(sections[0].Caption, QStringLiteral("Eingabe Kopf"));
    EXPECT_TRUE(sections[1].WantPrint);

    bool continuePrint = false;
    window.FCOMOnBeforePrint = [&](QObject* Sender, bool& Continue) {
        EXPECT_EQ(Sender, &window);
        Continue = continuePrint;
    };
    EXPECT_FALSE(window.ExportPDF(dir.filePath(QStringLiteral("refused.pdf"))))
        << "the client refused";
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("refused.pdf"))));
    continuePrint = true;
    const QString both = dir.filePath(QStringLiteral("both.pdf"));
    ASSERT_TRUE(window.ExportPDF(both));
    EXPECT_EQ(PdfPages(both), 1);
    // The page composer prints the marked sections' heads and controls.
    EXPECT_EQ(manager->SCM(), window.Document);
    EXPECT_EQ(manager->CalcMessager(), window.CalcMessager1);
    const auto printed = [&] {
        QStringList texts;
        const std::unique_ptr<TCalcPrint> composed = window.PreparedPrintManager()->Compose();
        if (!composed) return texts;
        for (const auto& page : composed->PageList())
            for (int32_t i = 0; i < page->ElementCount(); ++i)
                if (const auto* label = dynamic_cast<const TLabelElement*>(page->Elements(i)))
                    texts << label->Text;
        return texts;
    };
    QStringList texts = printed();
    for (const char* text : {"Eingabe Kopf", "Eingabe Inhalt", "Ergebnis Kopf", "Ergebnis Inhalt"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text;
    window.Boxes[1]->SetWantPrint(false);
    EXPECT_FALSE(window.PrintSections()[1].WantPrint);
    texts = printed();
    EXPECT_TRUE(texts.contains(QStringLiteral("Eingabe Inhalt")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Ergebnis Inhalt")))
        << "the unmarked section is not printed";
    const QString one = dir.filePath(QStringLiteral("one.pdf"));
    ASSERT_TRUE(window.ExportPDF(one));
    EXPECT_EQ(PdfPages(one), 1);
    EXPECT_TRUE(window.GetCanPrintEnabled());
}

TEST(ModuleWindowPrintManager, PreviewAndPdfCommandsGoThroughTheirDialogs) {
    QTemporaryDir dir;
    TSectionWindow window(QStringLiteral("Vorschau"));
    QStringList previewFiles;
    bool acceptPrintDialog = false;
    window.OnDialog = [&](QDialog& Dialog) {
        if (auto* preview = qobject_cast<TFormPreview*>(&Dialog)) {
            previewFiles << preview->Printer().outputFileName();
            return int(QDialog::Accepted);
        }
        return acceptPrintDialog ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    window.FrameAction(QStringLiteral("ActionPrintPreview"))->trigger();
    EXPECT_EQ(window.Dialogs, QStringList(QStringLiteral("FormPreview")));
    EXPECT_EQ(previewFiles, QStringList(QStringLiteral("Vorschau.pdf")));

    window.Dialogs.clear();
    window.FrameAction(QStringLiteral("ActionPreviewDlg"))->trigger();
    EXPECT_EQ(window.Dialogs, QStringList(QStringLiteral("QPrintDialog")))
        << "cancelled before the preview";
    window.Dialogs.clear();
    acceptPrintDialog = true;
    window.FrameAction(QStringLiteral("ActionPreviewDlg"))->trigger();
    EXPECT_EQ(window.Dialogs, QStringList({"QPrintDialog", "FormPreview"}));

    window.Dialogs.clear();
    acceptPrintDialog = false;
    window.FrameAction(QStringLiteral("ActionPrintDlg"))->trigger();
    EXPECT_EQ(window.Dialogs, QStringList(QStringLiteral("QPrintDialog")));
    EXPECT_TRUE(window.GetCanPrintEnabled());

    window.FrameAction(QStringLiteral("ActionExportPDF"))->trigger();
    EXPECT_EQ(window.Proposals,
              QStringList(QDir(CommonDialogFolders::StartFolder()).filePath(QStringLiteral("Vorschau.pdf"))))
        << "cancelled: nothing written; proposed where file dialogs start";
    TBoxes boxes;
    window.PdfTarget = dir.filePath(QStringLiteral("ziel.pdf"));
    window.FrameAction(QStringLiteral("ActionExportPDF"))->trigger();
    EXPECT_EQ(PdfPages(window.PdfTarget), 1);
    EXPECT_EQ(boxes.Texts,
              QStringList(QStringLiteral("Moechten Sie das erzeugte PDF-Dokument jetzt oeffnen?")));
    boxes.Texts.clear();
    window.PdfTarget = dir.filePath(QStringLiteral("fehlt/ziel.pdf"));
    window.FrameAction(QStringLiteral("ActionExportPDF"))->trigger();
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].startsWith(
        QStringLiteral("Beim Erstellen des PDF-Dokuments ist ein Fehler aufgetreten.\n\n"
                       "Die PDF-Datei konnte nicht in ") +
        dir.filePath(QStringLiteral("fehlt")) + QStringLiteral(" erstellt werden.")))
        << boxes.Texts[0].toStdString();
}

TEST(ModuleWindowPrintManager, ThePreviewShowsTheMarkedSectionsOnAScreen) {
    FLUVON_RUN_ON_X_DISPLAY();
    TSectionWindow window(QStringLiteral("Vorschau 2"), 200);
    window.SetModuleName(QStringLiteral("Stellventil"));
    int pages = 0;
    QImage picture;
    window.OnDialog = [&](QDialog& Dialog) {
        auto* preview = qobject_cast<TFormPreview*>(&Dialog);
        if (!preview) return int(QDialog::Rejected);
        preview->resize(800, 900);
        preview->show();
        TestWait::Until([preview] { return preview->PreviewWidget->pageCount() > 0; });
        pages = preview->PreviewWidget->pageCount();
        picture = preview->grab().toImage();
        return int(QDialog::Accepted);
    };
    window.FrameAction(QStringLiteral("ActionPrintPreview"))->trigger();
    EXPECT_EQ(window.Dialogs, QStringList(QStringLiteral("FormPreview")));
    EXPECT_GE(pages, 1);
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QDir(XvfbDisplay::ArtefactFolder())
                                 .absoluteFilePath(QStringLiteral("ModuleWindowPreview.png"))));
    EXPECT_TRUE(window.GetCanPrintEnabled());
}

TEST(ModuleWindowPrintManager, PrintOptionsStoreTheMarksForEveryWindowOfTheClass) {
    TMarksCleanup cleanup;
    TSectionWindow first;
    TSectionWindow second;
    const QString windowClass = QString::fromLatin1(TSectionWindow::staticMetaObject.className());
    bool disabledMeanwhile = false;
    QStringList rows;
    first.OnDialog = [&](QDialog& Dialog) {
        disabledMeanwhile = !first.Enabled("ActionPrintOptions");
        auto* options = qobject_cast<TFormNormPrintOptions*>(&Dialog);
        if (!options) return int(QDialog::Rejected);
        rows = SectionRows(*options).keys();
        SetSectionMark(*options, QStringLiteral("Ergebnis"), false);
        return int(QDialog::Accepted);
    };
    first.FrameAction(QStringLiteral("ActionPrintOptions"))->trigger();
    EXPECT_EQ(first.Dialogs, QStringList(QStringLiteral("FormNormPrintOptions")));
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(first.Enabled("ActionPrintOptions"));
    rows.sort();
    EXPECT_EQ(rows, QStringList({"Eingabe", "Ergebnis"}));
    EXPECT_FALSE(
        TNormPrintOptions::CalcSections(windowClass).value(QStringLiteral("Ergebnis"), true));
    EXPECT_FALSE(first.Boxes[1]->WantPrint());
    EXPECT_FALSE(second.Boxes[1]->WantPrint()) << "the other window follows the options";
    EXPECT_TRUE(second.Boxes[0]->WantPrint());

    // Cancelled: nothing changes.
    first.OnDialog = [](QDialog& Dialog) {
        if (auto* options = qobject_cast<TFormNormPrintOptions*>(&Dialog))
            SetSectionMark(*options, QStringLiteral("Eingabe"), false);
        return int(QDialog::Rejected);
    };
    first.ShowPrintOptions();
    EXPECT_TRUE(first.Boxes[0]->WantPrint());
    EXPECT_TRUE(
        TNormPrintOptions::CalcSections(windowClass).value(QStringLiteral("Eingabe"), true));
}

TEST(ModuleWindowPrintManager, ThePrintMarkOfTheHeadsCanBeHidden) {
    TSectionWindow window;
    window.AllowWantPrintChange(false);
    for (TAutoAlignGroupBox* box : window.Boxes) {
        EXPECT_FALSE(box->HeadProps()->WantPrintButton()->Visible());
        EXPECT_TRUE(box->WantPrintButton()->isHidden());
    }
    window.AllowWantPrintChange(true);
    for (TAutoAlignGroupBox* box : window.Boxes) {
        EXPECT_TRUE(box->HeadProps()->WantPrintButton()->Visible());
        EXPECT_FALSE(box->WantPrintButton()->isHidden());
    }
}

TEST(ModuleWindowExportCommands, CanExportSwitchesTheExportCommandsTogether) {
    TSectionWindow window;
    EXPECT_TRUE(window.GetCanExport());
    window.SetCanExport(false);
    EXPECT_FALSE(window.GetCanExport());
    EXPECT_FALSE(window.Enabled("ActionMultiFiles"));
    EXPECT_FALSE(window.SubMenu(QStringLiteral("Exportieren"))->menuAction()->isEnabled());
    window.SetCanExport(true);
    EXPECT_TRUE(window.SubMenu(QStringLiteral("Exportieren"))->menuAction()->isEnabled());
    EXPECT_TRUE(window.Enabled("ActionMultiFiles"));
    EXPECT_FALSE(window.FrameAction(QStringLiteral("ActionExportExcel"))->isVisible())
        << "no Excel printout template among the resources";
}

TEST(ModuleWindowWebMail, TheCalculationAndItsPdfGoToTheWebMailAndTheCopiesGoAfterwards) {
    TSectionWindow window(QStringLiteral("a/b:c"));
    window.Web = true;
    window.Features = {sfAllowPDFExport, sfAllowJSROPDFMail, sfAllowJSROCalcMail};
    TBoxes boxes;
    window.FrameAction(QStringLiteral("ActionSendFile"))->trigger();
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(u'|').toStdString();
    const QString safe = StrFunc::ValidFileName(QStringLiteral("a/b:c"));
    EXPECT_EQ(window.MailSubject, QStringLiteral("FLUVON Berechnung: a/b:c"));
    EXPECT_EQ(window.MailNames,
              QStringList({safe + QStringLiteral(".pdf"), safe + QStringLiteral(".FCV")}));
    ASSERT_EQ(window.MailHeads.size(), 2);
    EXPECT_EQ(window.MailHeads[0], QByteArray("%PDF-"));
    EXPECT_FALSE(window.MailHeads[1].isEmpty()) << "the calculation was saved for the mail";
    for (const QString& file : window.MailFiles) {
        EXPECT_FALSE(QFileInfo(file).fileName().contains(u':')) << file.toStdString();
        EXPECT_FALSE(QFile::exists(file)) << "temporary files are deleted after sending";
    }
    // Both copies in one folder of this user alone, gone with them.
    ASSERT_EQ(window.MailFolders.size(), 2);
    EXPECT_EQ(window.MailFolders[0], window.MailFolders[1]);
    EXPECT_NE(QFileInfo(window.MailFolders[0]).canonicalFilePath(),
              QFileInfo(QDir::tempPath()).canonicalFilePath());
    EXPECT_EQ(window.MailFolderModes, QList<int>({0700, 0700}));
    EXPECT_FALSE(QFileInfo::exists(window.MailFolders[0]));
    EXPECT_FALSE(window.SavingDuringMail);
    EXPECT_FALSE(window.PrintingDuringMail);
    EXPECT_TRUE(window.GetCanSave());
    EXPECT_TRUE(window.GetCanPrintEnabled());

    // Only the calculation is allowed; a saved file keeps its name.
    window.Features = {sfAllowJSROCalcMail};
    window.SetFileName(QStringLiteral("/somewhere/Anlage.FCV"));
    window.SendPDFFile();
    EXPECT_EQ(window.MailNames, QStringList(QStringLiteral("Anlage.FCV")));
}

TEST(ModuleWindowWebMail, TheButtonsFollowTheReadiness) {
    QTemporaryDir dir;
    TSectionWindow window;
    window.RefreshJSROExportBtn();
    QAction* exportCalc = window.FrameAction(QStringLiteral("ActionExportCalc"));
    EXPECT_TRUE(exportCalc->isVisible());
    EXPECT_FALSE(exportCalc->isEnabled());
    EXPECT_EQ(exportCalc->toolTip(),
              QStringLiteral(
                  "Datenexport nicht moeglich: FLUVON laeuft aktuell nicht in einer Webumgebung."));
    EXPECT_TRUE(window.Enabled("ActionSendFile")) << "mail readiness does not apply on the desktop";

    window.Web = true;
    window.RefreshJSROExportBtn();
    EXPECT_FALSE(window.Enabled("ActionSendFile"));
    EXPECT_FALSE(window.Enabled("ActionSendPDF"));
    EXPECT_EQ(window.FrameAction(QStringLiteral("ActionSendPDF"))->toolTip(),
              QStringLiteral("Der Versand per E-Mail ist nicht erlaubt."));
    window.Features = {sfAllowJSROExport, sfAllowJSROPDFMail};
    window.Template = dir.filePath(QStringLiteral("Valve.json"));
    QFile(window.Template).open(QIODevice::WriteOnly);
    window.RefreshJSROExportBtn();
    EXPECT_TRUE(exportCalc->isEnabled());
    EXPECT_EQ(exportCalc->toolTip(),
              QStringLiteral("Aktuelle Berechungsdaten an Webseite senden."));
    EXPECT_TRUE(window.Enabled("ActionSendFile"));
    EXPECT_EQ(window.FrameAction(QStringLiteral("ActionSendFile"))->toolTip(),
              QStringLiteral("Berechnung als E-Mail versenden"));
}

TEST(ModuleWindowWebMail, TheConfiguredParametersAreCheckedAgainstTheDocument) {
    QTemporaryDir dir;
    TSectionWindow window;
    window.Web = true;
    window.Kind = TECalcKind(1);
    window.Features = {sfAllowJSROExport, sfAllowJSROCalcMail};
    window.Template = dir.filePath(QStringLiteral("Valve.json"));
    QFile(window.Template).open(QIODevice::WriteOnly);
    TJSROExportConfig& config =
        Fluvon::SaaS::Configuration::SaaSConfiguration().GetJSROParameters(window.Kind);
    auto restore = qScopeGuard([&] {
        config.Clear();
        config.SetCheckRequiredParameters(false);
        config.SetCheckRequiredParametersEMail(false);
    });
    for (int i = 1; i <= 13; ++i) {
        TJSROParam* param = config.AddParam(QStringLiteral("P%1").arg(i));
        param->ParamNames().Add(QStringLiteral("Inlet"));
        param->SetRequired(true);
    }
    window.Document->Inlet()->SetText(QString());
    window.Document->Inlet()->SetIsUsed(true);
    QString hint;
    EXPECT_EQ(window.IsJSROExportReady(hint), 1)
        << "parameters are checked only when the kind asks";
    config.SetCheckRequiredParameters(true);
    EXPECT_EQ(window.IsJSROExportReady(hint), 0);
    const QStringList lines = hint.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 12) << hint.toStdString();
    EXPECT_EQ(lines.first(),
              QStringLiteral("Datenexport nicht moeglich. Folgende Berechnungsparameter "
                             "fehlen oder sind fehlerhaft:"));
    EXPECT_FALSE(lines[1].isEmpty());
    EXPECT_EQ(lines.last(), QStringLiteral("+ 3 weitere Fehler."));
    EXPECT_EQ(window.IsEMailExportReady(hint), 1) << "the mail has its own switch";
    config.SetCheckRequiredParametersEMail(true);
    EXPECT_EQ(window.IsEMailExportReady(hint), 0);
    EXPECT_TRUE(hint.startsWith(QStringLiteral("Versand per E-Mail nicht moeglich.")));

    window.Document->Inlet()->SetText(QStringLiteral("5"));
    EXPECT_EQ(window.IsJSROExportReady(hint), 1) << hint.toStdString();
    EXPECT_EQ(window.IsEMailExportReady(hint), 1);
}

TEST(ModuleWindowExportCommands, AnExportEntryRunsItsTemplateOverTheCurrentCalculation) {
    QTemporaryDir dir;
    ExportTestFiles::TExportTemplateFolders folders;
    TSectionWindow window(QStringLiteral("Export 1"));
    window.Kind = TECalcKind(1);
    const QString txt = folders.Add(true, QStringLiteral("liste.txt"), QStringLiteral("Liste"),
                                    {CalcTypes::CalcSCMName(window.Kind)}, true,
                                    "{FullFileName}\t{Param(Identifier, DisplayText)}\r\n");
    TShownResults shown;
    QMenu* menu = window.SubMenu(QStringLiteral("Exportieren"));
    emit menu->aboutToShow();
    const QList<QAction*> entries = menu->actions();
    ASSERT_GE(entries.size(), 1);
    ASSERT_EQ(entries.last()->text(), QStringLiteral("Liste"));
    entries.last()->trigger();
    ASSERT_EQ(shown.Texts.size(), 1);
    EXPECT_TRUE(shown.Texts[0].endsWith(QStringLiteral("\tExport 1")))
        << shown.Texts[0].toStdString();
    EXPECT_EQ(shown.Forms[0], &window);
    EXPECT_TRUE(shown.CanExport[0]);
    TExportTemplate* used =
        Fluvon::Export::TempGlobalList::ExpTempGlobalList().TemplateOfFileName(txt, false);
    ASSERT_TRUE(used);
    EXPECT_EQ(dynamic_cast<TAsciiExpTemplate*>(used)->GetExpFileCount(), 0)
        << "cleaned up after showing";

    window.SetCanExport(false);
    window.DoFileExport(txt, false);
    ASSERT_EQ(shown.CanExport.size(), 2);
    EXPECT_FALSE(shown.CanExport[1]) << "the template carries the window's export permission";

    TBoxes boxes;
    window.DoFileExport(dir.filePath(QStringLiteral("blatt.zzz")), false);
    EXPECT_EQ(boxes.Texts.size(), 1) << "a template of an unknown kind is an error";
    EXPECT_EQ(shown.Texts.size(), 2);
}

TEST(ModuleWindowExportCommands, TheBatchWizardExportsTheChosenFilesIntoTheFolder) {
    struct TCleanSettings {
        ~TCleanSettings() {
            for (const char* section : {"ExportWizzard\\FileSelection.FormBatchWindow",
                                        "ExportWizzard"})
                uRegisterOptions::RegDelAllValues(QString::fromLatin1(section));
        }
    } clean;
    ExportTestFiles::TExportTemplateFolders folders;
    QTemporaryDir dir;
    TSectionWindow window(QStringLiteral("Erste"));
    window.setObjectName(QStringLiteral("FormBatchWindow"));
    const QString first = dir.filePath(QStringLiteral("erste.FCV"));
    ASSERT_TRUE(window.SaveToFile(first, true));
    window.Document->Identifier()->SetText(QStringLiteral("Zweite"));
    const QString second = dir.filePath(QStringLiteral("zweite.FCV"));
    ASSERT_TRUE(window.SaveToFile(second, true));
    const QString txt = folders.Add(true, QStringLiteral("stapel.txt"), QStringLiteral("Stapel"),
                                    {}, true,
                                    "{Loop(c, Calculations)}{FullFileName}\t"
                                    "{Param(Identifier, DisplayText)}\r\n{End}");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out")));
    const QString out = dir.filePath(QStringLiteral("out"));
    bool disabledMeanwhile = false;
    window.OnDialog = [&](QDialog& Dialog) {
        disabledMeanwhile = !window.Enabled("ActionMultiFiles");
        auto* wizard = qobject_cast<TFormExportWizard*>(&Dialog);
        if (!wizard) return int(QDialog::Rejected);
        EXPECT_EQ(wizard->FQForm(), &window);
        wizard->RadioButtonCalcSelection->click();
        wizard->AddFiles({first, second, first});
        EXPECT_EQ(wizard->cxTLCalculations->topLevelItemCount(), 2) << "each file once";
        wizard->RadioButtonExport->click();
        for (int i = 0; i < wizard->cxTLExpTemp->topLevelItemCount(); ++i)
            if (wizard->cxTLExpTemp->topLevelItem(i)->text(3) == QStringLiteral("stapel.txt"))
                wizard->cxTLExpTemp->setCurrentItem(wizard->cxTLExpTemp->topLevelItem(i));
        EXPECT_TRUE(wizard->CurrentTemplate());
        wizard->CheckBoxSaveFiles->setChecked(true);
        wizard->CheckBoxOpenFiles->setChecked(false);
        wizard->EditSaveFolder->setText(out);
        for (int step = 0; step < 5 && wizard->result() != QDialog::Accepted; ++step)
            wizard->StepNext();
        return wizard->result();
    };
    TBoxes boxes;
    window.FrameAction(QStringLiteral("ActionMultiFiles"))->trigger();
    EXPECT_EQ(window.Dialogs, QStringList(QStringLiteral("FormExportWizard")));
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(window.Enabled("ActionMultiFiles"));
    EXPECT_EQ(boxes.Texts, QStringList(QStringLiteral(
                               "Moechten Sie den Ordner mit den gespeicherten Dateien oeffnen?")))
        << boxes.Texts.join(u'|').toStdString();
    const QStringList results = QDir(out).entryList(QDir::Files);
    ASSERT_EQ(results.size(), 1) << "one continuous result";
    QFile result(QDir(out).filePath(results.first()));
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(result.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("erste.FCV\tErste"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("zweite.FCV\tZweite"))) << text.toStdString();
}

TEST(ModuleWindowExportCommands, TheTemplateManagerListsTheKindsTemplates) {
    ExportTestFiles::TExportTemplateFolders folders;
    ExportTestFiles::TWorkbookFormat workbooks;
    TSectionWindow window;
    window.Kind = TECalcKind(2);
    const QString a = folders.Add(true, QStringLiteral("a.txt"), QStringLiteral("A"),
                                  {CalcTypes::CalcSCMName(TECalcKind(2))});
    const QString b = folders.Add(false, QStringLiteral("b.xlsx"), QStringLiteral("B"),
                                  {CalcTypes::CalcSCMName(TECalcKind(2))});
    folders.Add(true, QStringLiteral("c.txt"), QStringLiteral("C"),
                {CalcTypes::CalcSCMName(TECalcKind(3))});
    QStringList rows;
    QString title;
    window.OnDialog = [&](QDialog& Dialog) {
        title = Dialog.windowTitle();
        if (auto* manager = qobject_cast<TFormEditExportTemplates*>(&Dialog))
            for (int i = 0; i < manager->TemplateList()->topLevelItemCount(); ++i)
                rows << manager->TemplateList()->topLevelItem(i)->text(0) + u'=' +
                            manager->TemplateList()->topLevelItem(i)->data(0, Qt::UserRole)
                                .toString();
        return int(QDialog::Rejected);
    };
    window.FrameAction(QStringLiteral("ActionExportTemplates"))->trigger();
    EXPECT_EQ(title, QStringLiteral("Export-Vorlagen verwalten"));
    // The window's kind switches the module filter on: C serves another kind.
    EXPECT_EQ(rows, QStringList({"A=" + a, "B=" + b}));
}

TEST(ModuleWindowWebExport, TheCalculationGoesToThePageAndAMissingTemplateIsAnError) {
    QTemporaryDir dir;
    TSectionWindow window(QStringLiteral("Web 1"));
    auto& bridge = Fluvon::VirtualUI::JSRO::FluvonJSRO();
    QStringList fired;
    bridge.OnCalculationExport = [&](const QString& Data) { fired << Data; };
    auto detach = qScopeGuard([&] { bridge.OnCalculationExport = {}; });
    window.Template = WriteFile(dir.filePath(QStringLiteral("web.txt")),
                                "<FQ FullFileName FQ>\t<FQ Param(Identifier, DisplayText) FQ>\r\n");
    window.FrameAction(QStringLiteral("ActionExportCalc"))->trigger();
    EXPECT_TRUE(fired.isEmpty()) << "only in web mode";

    window.Web = true;
    window.ActionJSROExportCalc();
    ASSERT_EQ(fired.size(), 1);
    EXPECT_TRUE(fired[0].endsWith(QStringLiteral("\tWeb 1"))) << fired[0].toStdString();
    EXPECT_EQ(bridge.GetCalculationExport(), fired[0]);
    TExportTemplate* used = Fluvon::Export::TempGlobalList::ExpTempGlobalList().TemplateOfFileName(
        window.Template, false);
    ASSERT_TRUE(used);
    EXPECT_EQ(used->BeginMeta(), QStringLiteral("<FQ"));
    EXPECT_EQ(used->EndMeta(), QStringLiteral("FQ>"));

    window.Template = dir.filePath(QStringLiteral("fehlt.json"));
    TBoxes boxes;
    window.ActionJSROExportCalc();
    EXPECT_EQ(
        boxes.Texts,
        QStringList(QStringLiteral("Datenexport nicht moeglich: Die notwendige Template-Datei \"") +
                    window.Template + QStringLiteral("\" konnte nicht gefunden werden.")));
    EXPECT_EQ(fired.size(), 1);
}

TEST(ModuleWindowExportCommands, WithoutExcelTemplatesTheExcelPrintoutDoesNothing) {
    TSectionWindow window;
    TBoxes boxes;
    window.DoSpecialPrint();
    EXPECT_TRUE(boxes.Texts.isEmpty());
}

#include "FFluvonExportTest.moc"
#include "tests/TestWait.h"
