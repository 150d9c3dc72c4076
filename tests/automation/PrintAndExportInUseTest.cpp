// Printing and exporting the control-valve case (water at 20 °C, 10 bar to
// 6 bar, 36000 kg/h: Kv 18.012) as a person and as an automation client do
// it, with no printer installed: the print dialog of "Drucken..." offers
// the PDF file, whose pages are those of the PDF export; a client's print
// answers an error at once; the preview pages, zooms, prints and saves; the
// PDF carries title, date and page numbers and no label wider than its
// cell; the export in text, HTML and workbook form holds Kv with its unit;
// the export wizard offers the shipped templates of the window's kind; the
// dialogs speak German. The printed and exported files are read back: PDF
// pages through pdftotext and pdftoppm, the workbook through the program's
// own reader, HTML as text; the pages are left as pictures in the build's
// test artefacts.
#include "automation/CoClassCalculationDialog.h"
#include "automation/ComObj.h"
#include "base/forms/CommonDialogFolders.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DateUtils.h"
#include "base/units/CalcTypes.h"
#include "base/units/CalcUnit.h"
#include "core/export/FEditExportTemplates.h"
#include "core/export/FExportResult.h"
#include "core/export/FExportWizard.h"
#include "core/export/Fluvon.Export.Flexcel.h"
#include "core/export/Fluvon.Export.TempGlobalList.h"
#include "core/export/Fluvon.Export.Workbook.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/print/FPreview.h"
#include "core/print/FQPrintManager.h"
#include "core/print/Fluvon.Print.Elements.h"
#include "core/print/Fluvon.Print.Main.h"
#include "core/print/Fluvon.Print.Tools.h"
#include "core/substances/CDSSubstances.h"
#include "core/windows/FFluvon.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/dmLanguage.h"
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"
#include "tests/automation/AutomationBus.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDBusObjectPath>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace PrintAndExportInUseTest {

namespace {

using AutomationBus::WaitFor;

// What a person does with the windows the program shows modally, one after
// the other: each step waits for a modal window it knows and acts on it
// once. A modal window no step knows is closed after a while, so that a
// test fails instead of waiting for good.
class TPerson : public QObject {
public:
    struct TStep {
        std::function<bool(QWidget* Modal)> Mine;
        std::function<void(QWidget* Modal)> Act;
    };
    TPerson() {
        connect(&FTimer, &QTimer::timeout, this, [this] { Tick(); });
        FTimer.start(20);
    }
    void Then(std::function<bool(QWidget*)> Mine, std::function<void(QWidget*)> Act) {
        FSteps.push_back({std::move(Mine), std::move(Act)});
    }
    bool Done() const { return FSteps.empty(); }
    QStringList Strangers;

private:
    void Tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (!FSteps.empty() && FSteps.front().Mine(modal)) {
            FWaited.invalidate();
            TStep step = std::move(FSteps.front());
            FSteps.pop_front();
            // Acting may open further windows: not from inside this tick.
            QTimer::singleShot(0, modal, [modal, act = std::move(step.Act)] { act(modal); });
            return;
        }
        if (modal == FLastSeen) {
            if (FWaited.isValid() && FWaited.elapsed() > 10000) {
                Strangers << QString::fromLatin1(modal->metaObject()->className());
                if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
                FWaited.invalidate();
            }
            return;
        }
        FLastSeen = modal;
        FWaited.start();
    }

    QTimer FTimer;
    std::deque<TStep> FSteps;
    QPointer<QWidget> FLastSeen;
    QElapsedTimer FWaited;
};

template <class W> bool Is(QWidget* Modal) {
    return qobject_cast<W*>(Modal) != nullptr;
}

// The print dialog as a person uses it: what the printer list offers, then
// printing into the file named.
struct TPrintDialogSeen {
    QStringList Printers;
    QString Title;
    QString PrintButton;
    QString ProposedFile;
};

std::function<void(QWidget*)> PrintIntoFile(const QString& File, TPrintDialogSeen& Seen) {
    return [File, &Seen](QWidget* Modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(Modal);
        Seen.Title = dialog->windowTitle();
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        if (!printers || !file || !buttons) {
            dialog->reject();
            return;
        }
        for (int i = 0; i < printers->count(); ++i)
            Seen.Printers << printers->itemText(i);
        printers->setCurrentIndex(printers->count() - 1);
        Seen.ProposedFile = file->text();
        file->setText(File);
        QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
        Seen.PrintButton = ok ? ok->text() : QString();
        if (ok)
            ok->click();
        else
            dialog->accept();
    };
}

struct TFileDialogSeen {
    QString Folder;
    QString Proposed;
    QString AcceptButton;
    QString CancelButton;
};

// Types the name into the file dialog and presses its accept button.
std::function<void(QWidget*)> SaveAs(const QString& File, TFileDialogSeen& Seen) {
    return [File, &Seen](QWidget* Modal) {
        auto* dialog = qobject_cast<QFileDialog*>(Modal);
        Seen.Folder = dialog->directory().absolutePath();
        Seen.Proposed = dialog->selectedFiles().value(0);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QPushButton* accept = nullptr;
        for (QAbstractButton* b : buttons ? buttons->buttons() : QList<QAbstractButton*>()) {
            if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole)
                Seen.AcceptButton = b->text(), accept = qobject_cast<QPushButton*>(b);
            if (buttons->buttonRole(b) == QDialogButtonBox::RejectRole) Seen.CancelButton = b->text();
        }
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(File);
        else
            dialog->selectFile(File);
        if (accept)
            accept->click();
        else
            static_cast<QDialog*>(dialog)->accept();
    };
}

QString Run(const QString& Program, const QStringList& Arguments) {
    QProcess process;
    process.start(Program, Arguments);
    if (!process.waitForFinished(TestWait::Deadline())) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool HavePoppler() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

int PdfPages(const QString& File) {
    const QString info = Run(QStringLiteral("pdfinfo"), {File});
    for (const QString& line : info.split(u'\n'))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return 0;
}

QString PdfText(const QString& File) {
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), File, QStringLiteral("-")});
}

// The lines of a PDF's text that hold no letter or digit but punctuation:
// the tail of a label cut where it did not fit (a lone ")").
QStringList PunctuationOnlyLines(const QString& Text) {
    QStringList lines;
    for (const QString& line : Text.split(u'\n')) {
        const QString t = line.trimmed();
        if (!t.isEmpty() && std::none_of(t.begin(), t.end(), [](QChar c) { return c.isLetterOrNumber(); }) &&
            std::any_of(t.begin(), t.end(), [](QChar c) { return c.isPunct(); }))
            lines << line;
    }
    return lines;
}

// The pages drawn at 50 dpi, also left as pictures under Name in the artefacts.
QList<QImage> PdfPictures(const QString& File, const QString& Name) {
    const QString base = QDir(XvfbDisplay::ArtefactFolder()).filePath(Name);
    Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"),
                                     QStringLiteral("-png"), File, base});
    QList<QImage> pages;
    for (int page = 1;; ++page) {
        QImage image(base + QStringLiteral("-%1.png").arg(page));
        if (image.isNull()) break;
        pages << image.convertToFormat(QImage::Format_Grayscale8);
    }
    return pages;
}

// The share of pixels that differ by more than a shade.
double Difference(const QImage& A, const QImage& B) {
    if (A.size() != B.size()) return 1;
    qint64 differing = 0;
    for (int y = 0; y < A.height(); ++y) {
        const uchar* a = A.constScanLine(y);
        const uchar* b = B.constScanLine(y);
        for (int x = 0; x < A.width(); ++x)
            if (std::abs(int(a[x]) - int(b[x])) > 48) ++differing;
    }
    return double(differing) / (double(A.width()) * A.height());
}

// A button's or label's text without its access key mark.
QString Plain(QString Text) {
    return Text.remove(u'&');
}

QString ReadText(const QString& File) {
    QFile f(File);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The control-valve window of the program as a client's dialog, the water
// case entered by the client, message boxes answered with No and kept.
class PrintAndExportInUse : public AutomationBus::ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Boxes << Content.Text;
            return mrNo;
        });
        if (!dmLanguage::DataModuleLanguages())
            fLanguages = std::make_unique<TDataModuleLanguages>();
        CommonDialogFolders::Install();
        if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance())
            db->InitializeExtSubstancesList();
        const TClassInfo* window = CalcTypes::CalcFormClass(ckControlValves);
        ASSERT_NE(window, nullptr);
        fApplication = std::make_unique<TAutoObject>(QStringLiteral("Fluvon11"));
        fApplication->AddMember(QStringLiteral("WantEvents"), QString(),
                                [](const QVariantList&) { return QVariantList{false}; });
        fApplication->AddMember(QStringLiteral("MuteExceptions"), QString(),
                                [](const QVariantList&) { return QVariantList{true}; });
        fComp = std::make_unique<TDialogComp>(fApplication.get());
        fComp->SetFormClass(window);
        fDialog = fComp->Dialog();
        ASSERT_NE(fDialog, nullptr);
        fPath = fServer->Export(fDialog, fClient->baseService());
        ASSERT_TRUE(fFolder.isValid());
        EnterWaterCase();
    }
    void TearDown() override {
        fComp.reset();
        delete fDialog.data();
        fApplication.reset();
        Fluvon::Export::TempGlobalList::ExpTempGlobalList().Clear();
        YRKComCtrls::SetMessageDlgHook(nullptr);
        ServerFixture::TearDown();
    }

    TFormFluvonMain* Window() const { return fDialog ? fDialog->ModuleForm() : nullptr; }
    QDBusMessage Do(const char* Member, const QVariantList& Args = {}) {
        return AutomationBus::Call(*fClient, fPath, fDialog->InterfaceName(), QLatin1String(Member),
                                   Args);
    }
    QString PathOf(const QString& Path, const QString& Interface, const char* Member,
                   const QVariantList& Args = {}) {
        const QDBusMessage reply =
            AutomationBus::Call(*fClient, Path, Interface, QLatin1String(Member), Args);
        return AutomationBus::ReplyValue(reply, QLatin1String(Member))
            .value<QDBusObjectPath>()
            .path();
    }
    void EnterWaterCase() {
        const QString prefix = QStringLiteral("org.fluvon.COMFluvon11.");
        const QString calculation =
            PathOf(fPath, fDialog->InterfaceName(), "Calculation");
        const QString data =
            PathOf(calculation, prefix + QStringLiteral("ICalculation"), "CalculationData");
        const QDBusMessage set = AutomationBus::Call(
            *fClient, data, prefix + QStringLiteral("ICalculationData"),
            QStringLiteral("SetMultipleParams"),
            {QStringLiteral("Fluidname\tWasser\nt1\t20\nqm\t36000\nP1\t10\np2\t6")});
        ASSERT_EQ(set.type(), QDBusMessage::ReplyMessage) << set.errorMessage().toStdString();
        ASSERT_NEAR(double(Kv()->GetValue()), 18.0124, 1E-3);
    }
    TCalcParameter* Kv() const {
        auto* document =
            Window() ? qobject_cast<TSuperCalcModule*>(Window()->SuperCalcModule()) : nullptr;
        return document ? qobject_cast<TCalcParameter*>(document->CalcItemByName(QStringLiteral("kv")))
                        : nullptr;
    }
    // Kv as the window shows it, five significant digits.
    static QString KvShown() { return QStringLiteral("18.012"); }
    QString KvUnit() const {
        return TQuantityArray::GetUnitName(Kv()->GetCalcQuantity(), Kv()->GetCalcUnitNo());
    }
    QString File(const QString& Name) const { return fFolder.filePath(Name); }
    void Show() {
        Window()->show();
        QApplication::processEvents();
    }
    QAction* MenuEntry(const QString& Menu, const QString& Text) const {
        QMenu* menu = Window()->SubMenu(Menu);
        for (QAction* action : menu ? menu->actions() : QList<QAction*>())
            if (action->text() == Text) return action;
        return nullptr;
    }

    QStringList Boxes;
    std::unique_ptr<TDataModuleLanguages> fLanguages;
    std::unique_ptr<TAutoObject> fApplication;
    std::unique_ptr<TDialogComp> fComp;
    QPointer<TCalculationDialog> fDialog;
    QString fPath;
    QTemporaryDir fFolder;
};

TEST_F(PrintAndExportInUse, DruckenWithoutAPrinterOffersTheFileWithThePagesOfThePdfExport) {
    if (!HavePoppler()) GTEST_SKIP() << "pdftoppm, pdftotext and pdfinfo (poppler-utils) missing";
    ASSERT_TRUE(TPrintTools::AvailablePrinterNames().isEmpty())
        << "the test program keeps the desktop's printers out";
    Show();
    QAction* print = MenuEntry(QStringLiteral("Datei"), QStringLiteral("Drucken..."));
    ASSERT_NE(print, nullptr) << "the file menu offers \"Drucken...\"";
    TPerson person;
    TPrintDialogSeen seen;
    person.Then(Is<QPrintDialog>, PrintIntoFile(File(QStringLiteral("gedruckt.pdf")), seen));
    print->trigger();
    ASSERT_TRUE(person.Done()) << "no print dialog";
    EXPECT_TRUE(person.Strangers.isEmpty()) << person.Strangers.join(u',').toStdString();
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
    // No printer: the file is all there is, proposed under the calculation's
    // name, in German.
    EXPECT_EQ(seen.Printers, QStringList(QStringLiteral("In PDF-Datei drucken")));
    EXPECT_TRUE(seen.ProposedFile.endsWith(QStringLiteral("/Neue Berechnung.pdf")))
        << seen.ProposedFile.toStdString();
    EXPECT_EQ(seen.Title, QStringLiteral("Drucken"));
    EXPECT_EQ(Plain(seen.PrintButton), QStringLiteral("Drucken"));

    // The toolbar's "Drucken" has no printer to go to either: the same dialog.
    TPrintDialogSeen again;
    person.Then(Is<QPrintDialog>, PrintIntoFile(File(QStringLiteral("direkt.pdf")), again));
    Window()->FrameAction(QStringLiteral("ActionPrint"))->trigger();
    EXPECT_TRUE(person.Done());
    EXPECT_TRUE(QFileInfo::exists(File(QStringLiteral("direkt.pdf"))));

    const QDBusMessage exported = Do("CreatePDF", {File(QStringLiteral("export.pdf"))});
    ASSERT_EQ(exported.type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(exported.arguments().value(0).toBool());
    const QString printed = File(QStringLiteral("gedruckt.pdf"));
    ASSERT_GT(PdfPages(printed), 1);
    EXPECT_EQ(PdfPages(printed), PdfPages(File(QStringLiteral("export.pdf"))));
    EXPECT_EQ(PdfText(printed), PdfText(File(QStringLiteral("export.pdf"))));
    const QList<QImage> a = PdfPictures(printed, QStringLiteral("cv-printed-into-file"));
    const QList<QImage> b = PdfPictures(File(QStringLiteral("export.pdf")),
                                        QStringLiteral("cv-pdf-export"));
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i)
        EXPECT_LT(Difference(a[i], b[i]), 0.002) << "page " << i + 1;
}

TEST_F(PrintAndExportInUse, PrintOverTheBusWithoutItsPrinterAnswersAnErrorAtOnce) {
    TMainOptions* options = UMainOptions::MainOptions();
    const QString before = options->PrintPrinter();
    const auto restore = qScopeGuard([&] { options->SetPrintPrinter(before); });
    Show();
    const auto print = [this] {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QString::fromLatin1(ComServ::cBusName), fPath, fDialog->InterfaceName(),
            QStringLiteral("Print"));
        call.setArguments({false});
        QElapsedTimer clock;
        clock.start();
        const QDBusMessage reply = ComServ::CallWithEventLoop(*fClient, call, 1000);
        EXPECT_LT(clock.elapsed(), 1000);
        return reply;
    };
    // Neither the options nor the desktop name a printer.
    options->SetPrintPrinter(QString());
    QDBusMessage reply = print();
    ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_TRUE(reply.errorMessage().contains(QStringLiteral("kein Drucker")))
        << reply.errorMessage().toStdString();
    // The options name one that is not there.
    options->SetPrintPrinter(QStringLiteral("Buero-Drucker"));
    reply = print();
    ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_TRUE(reply.errorMessage().contains(QStringLiteral("\"Buero-Drucker\"")))
        << reply.errorMessage().toStdString();
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(Window()->GetCanPrintEnabled()) << "printing stays possible";
}

TEST_F(PrintAndExportInUse, ThePreviewPagesZoomsPrintsAndSavesWhatItShows) {
    if (!HavePoppler()) GTEST_SKIP() << "pdfinfo (poppler-utils) missing";
    Show();
    TPerson person;
    TPrintDialogSeen printDialog;
    TFileDialogSeen fileDialog;
    struct {
        QString Pages, PagesAfterNext, PagesAtEnd;
        bool NextAtEnd = true, PriorAtStart = true;
        qreal FitZoom = 0, ZoomedIn = 0;
        bool FitWidthAfterZoom = true;
        int Page = 0;
    } seen;
    person.Then(Is<TFormPreview>, [&](QWidget* Modal) {
        auto* preview = qobject_cast<TFormPreview*>(Modal);
        seen.Pages = QStringLiteral("%1 %2").arg(preview->EditPage->value()).arg(
            preview->LabelPageCount->text().trimmed());
        seen.PriorAtStart = preview->ActionPriorPage->isEnabled();
        preview->ActionNextPage->trigger();
        seen.PagesAfterNext = QStringLiteral("%1 %2").arg(preview->CurrentPage()).arg(
            preview->LabelPageCount->text().trimmed());
        preview->ActionLastPage->trigger();
        seen.Page = preview->CurrentPage();
        seen.NextAtEnd = preview->ActionNextPage->isEnabled();
        seen.FitZoom = preview->PreviewWidget->zoomFactor();
        preview->ActionZoomIn->trigger();
        seen.ZoomedIn = preview->PreviewWidget->zoomFactor();
        seen.FitWidthAfterZoom = preview->ActionFitWidth->isChecked();
        preview->ActionPrint->trigger();
        preview->ActionSavePdf->trigger();
        preview->ButtonOK->click();
    });
    person.Then(Is<QPrintDialog>,
                PrintIntoFile(File(QStringLiteral("vorschau-gedruckt.pdf")), printDialog));
    person.Then(Is<QFileDialog>, SaveAs(File(QStringLiteral("vorschau.pdf")), fileDialog));
    Window()->FrameAction(QStringLiteral("ActionPrintPreview"))->trigger();
    ASSERT_TRUE(person.Done());
    EXPECT_TRUE(person.Strangers.isEmpty()) << person.Strangers.join(u',').toStdString();
    EXPECT_EQ(seen.Pages, QStringLiteral("1 von 3"));
    EXPECT_FALSE(seen.PriorAtStart);
    EXPECT_EQ(seen.PagesAfterNext, QStringLiteral("2 von 3"));
    EXPECT_EQ(seen.Page, 3);
    EXPECT_FALSE(seen.NextAtEnd);
    EXPECT_GT(seen.ZoomedIn, seen.FitZoom);
    EXPECT_FALSE(seen.FitWidthAfterZoom);
    // What the preview prints and saves are its three pages.
    EXPECT_EQ(PdfPages(File(QStringLiteral("vorschau-gedruckt.pdf"))), 3);
    EXPECT_EQ(PdfPages(File(QStringLiteral("vorschau.pdf"))), 3);
    EXPECT_EQ(Plain(fileDialog.AcceptButton), QStringLiteral("Speichern"));
    EXPECT_TRUE(fileDialog.Proposed.endsWith(QStringLiteral("/Neue Berechnung.pdf")))
        << fileDialog.Proposed.toStdString();
}

TEST_F(PrintAndExportInUse, ThePdfHasTitleDateAndPageNumbersAndEveryLabelFitsItsCell) {
    if (!HavePoppler()) GTEST_SKIP() << "pdftotext and pdftoppm (poppler-utils) missing";
    const QString file = File(QStringLiteral("ventil.pdf"));
    const QDBusMessage exported = Do("CreatePDF", {file});
    ASSERT_TRUE(exported.arguments().value(0).toBool());
    const QString text = PdfText(file);
    const int pages = PdfPages(file);
    ASSERT_EQ(pages, 3);
    for (int page = 1; page <= pages; ++page)
        EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von %2").arg(page).arg(pages)))
            << page;
    EXPECT_EQ(text.count(QStringLiteral("Stellventil: Neue Berechnung")), pages);
    EXPECT_TRUE(text.contains(Rtl::DateToStr(Rtl::QDateTimeToDateTime(QDateTime::currentDateTime()))));
    EXPECT_TRUE(text.contains(KvShown())) << KvShown().toStdString();
    EXPECT_EQ(PdfPictures(file, QStringLiteral("cv-pdf")).size(), pages);
    EXPECT_EQ(PunctuationOnlyLines(text), QStringList()) << text.toStdString();

    // Every label as the PDF draws it: its text no wider than its cell.
    std::unique_ptr<TCalcPrint> composed = Window()->PreparedPrintManager()->Compose();
    ASSERT_NE(composed, nullptr);
    QPdfWriter device(File(QStringLiteral("messen.pdf")));
    device.setResolution(600);
    device.setPageLayout(composed->PageLayout());
    QPainter painter(&device);
    const double factor = double(device.height()) / composed->GetH();
    int labels = 0;
    for (const auto& page : composed->PageList())
        for (int32_t i = 0; i < page->ElementCount(); ++i) {
            const auto* label = dynamic_cast<const TLabelElement*>(page->Elements(i));
            if (!label || label->Text.isEmpty()) continue;
            ++labels;
            const QFontMetricsF metrics(label->Font(), &device);
            const double drawn = metrics.horizontalAdvance(label->Text);
            const double cell = (label->PaintRect.Right - label->PaintRect.Left) * factor;
            EXPECT_LE(drawn, cell + 1) << '"' << label->Text.toStdString() << "\" is "
                                       << drawn / factor / 1000 << " mm wide in a cell of "
                                       << cell / factor / 1000 << " mm";
        }
    EXPECT_GT(labels, 50);
}

// With the value table's details printed, narrower columns break their
// labels between words and after hyphens, never inside a word beside a
// bracket.
TEST_F(PrintAndExportInUse, ThePdfWithTheDetailsBreaksLabelsBetweenWords) {
    if (!HavePoppler()) GTEST_SKIP() << "pdftotext (poppler-utils) missing";
    const QString prefix = QStringLiteral("org.fluvon.COMFluvon11.");
    const QString calculation = PathOf(fPath, fDialog->InterfaceName(), "Calculation");
    const QString data =
        PathOf(calculation, prefix + QStringLiteral("ICalculation"), "CalculationData");
    const QDBusMessage set = AutomationBus::Call(
        *fClient, data, prefix + QStringLiteral("ICalculationData"), QStringLiteral("SetMultipleParams"),
        {QStringLiteral("PrintTable\tAuch Details drucken\nd\t80\nKvs\t25")});
    ASSERT_EQ(set.type(), QDBusMessage::ReplyMessage) << set.errorMessage().toStdString();
    const QString file = File(QStringLiteral("details.pdf"));
    ASSERT_TRUE(Do("CreatePDF", {file}).arguments().value(0).toBool());
    const QString text = PdfText(file);
    ASSERT_TRUE(text.contains(QStringLiteral("Stellventil: Neue Berechnung"))) << text.toStdString();
    EXPECT_EQ(PunctuationOnlyLines(text), QStringList()) << text.toStdString();
    // "Hub-/Drehwinkelverhaeltnis" stood cut as "...verhaeltn" / "is".
    EXPECT_TRUE(text.contains(QStringLiteral("Drehwinkelverhaeltnis"))) << text.toStdString();
}

TEST_F(PrintAndExportInUse, CalculationExportWritesTextHtmlAndWorkbookWithKvAndItsUnit) {
    Show();
    const QString shown = KvShown();
    const QString unit = KvUnit();
    ASSERT_TRUE(shown.startsWith(QStringLiteral("18.012"))) << shown.toStdString();
    ASSERT_FALSE(unit.isEmpty());
    // Text and HTML come up in the program's result window, which saves them.
    for (const char* format : {"txt", "html"}) {
        SCOPED_TRACE(format);
        const QDBusMessage reply = Do("CalculationExport", {QLatin1String(format)});
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        TFormExportResult* result = nullptr;
        ASSERT_TRUE(WaitFor([&result] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* r = qobject_cast<TFormExportResult*>(w); r && r->isVisible()) result = r;
            return result != nullptr;
        }));
        // The result is the calculation window's: it closes with it.
        EXPECT_EQ(result->parentWidget(), Window());
        const QString file = File(QStringLiteral("ventil.") + QLatin1String(format));
        result->SaveToFile(0, file);
        result->close();
        QApplication::processEvents();
        const QString text = ReadText(file);
        ASSERT_FALSE(text.isEmpty());
        const QString kept = QDir(XvfbDisplay::ArtefactFolder()).filePath(QFileInfo(file).fileName());
        QFile::remove(kept);
        QFile::copy(file, kept);
        EXPECT_TRUE(text.contains(QStringLiteral("Stellventil: Neue Berechnung")));
        // The line of Kv: its caption, the value as the window shows it, its unit.
        QString line;
        for (const QString& l : text.split(u'\n'))
            if (l.contains(QStringLiteral("Durchflusskoeffizient")) && l.contains(shown)) line = l;
        EXPECT_FALSE(line.isEmpty()) << text.toStdString();
        if (QByteArray(format) == "txt")
            EXPECT_TRUE(line.trimmed().endsWith(u' ' + shown + u' ' + unit)) << line.toStdString();
        else
            EXPECT_TRUE(line.contains(QStringLiteral("<td class=\"value\">") + shown +
                                      QStringLiteral("</td><td>") + unit + QStringLiteral("</td>")))
                << line.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("{Param"))) << "every meta text replaced";
    }
    // The workbook is saved where the person says, and read back by the
    // program's own reader: Kv a number beside its unit.
    const QString book = File(QStringLiteral("ventil.xlsx"));
    TFlexcelExpTemplate::SetSaveDialogHook([&book](TFlexcelExpTemplate::TSaveDialogRequest& R) {
        R.FileName = book;
        return true;
    });
    const auto unhook = qScopeGuard([] { TFlexcelExpTemplate::SetSaveDialogHook({}); });
    const QDBusMessage reply = Do("CalculationExport", {QStringLiteral("xlsx")});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // The call answers first; the save runs for the person at the screen and
    // ends with the window's question.
    ASSERT_TRUE(WaitFor([this] { return Boxes.size() == 1; }));
    const QString keptBook = QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("ventil.xlsx"));
    QFile::remove(keptBook);
    QFile::copy(book, keptBook);
    std::unique_ptr<TWorkbook> workbook = TWorkbook::Load(book);
    ASSERT_NE(workbook, nullptr);
    const TWorksheet& sheet = workbook->Sheet(1);
    EXPECT_EQ(sheet.GetCellValue(1, 1).AsString(), QStringLiteral("Stellventil: Neue Berechnung"));
    int kvRow = 0;
    for (int32_t row = 1; row <= sheet.RowCount(); ++row)
        if (sheet.GetCellValue(row, 1).AsString() == QStringLiteral("Durchflusskoeffizient") &&
            sheet.GetCellValue(row, 2).IsNumber() &&
            std::abs(sheet.GetCellValue(row, 2).AsNumber() - 18.0124) < 1E-3)
            kvRow = row;
    ASSERT_GT(kvRow, 0);
    EXPECT_EQ(sheet.GetCellValue(kvRow, 3).AsString(), unit);
    // "xls" without a spreadsheet printout of the program: the same workbook.
    QFile::remove(book);
    ASSERT_EQ(Do("CalculationExport", {QStringLiteral("XLS")}).type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(WaitFor([this] { return Boxes.size() == 2; }));
    EXPECT_TRUE(QFileInfo::exists(book));
    // A kind without a template, or no kind at all, is an error.
    for (const char* format : {"json", "docx", ""}) {
        const QDBusMessage refused = Do("CalculationExport", {QLatin1String(format)});
        EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage) << format;
    }
    // The window's own question after each saved workbook, answered No.
    EXPECT_EQ(Boxes, QStringList(2, QStringLiteral("Moechten Sie die Datei oeffnen?")));
}

TEST_F(PrintAndExportInUse, TheWizardTheMenuAndTheManagerOfferTheShippedTemplatesOfTheKind) {
    Show();
    const QStringList captions{QStringLiteral("Eingaben und Ergebnisse (Text)"),
                               QStringLiteral("Eingaben und Ergebnisse (HTML)"),
                               QStringLiteral("Eingaben und Ergebnisse (Excel)")};
    TFormExportWizard wizard(nullptr);
    wizard.SetFQForm(Window());
    wizard.RadioButtonExport->click();
    QStringList listed, files;
    for (int i = 0; i < wizard.cxTLExpTemp->topLevelItemCount(); ++i) {
        listed << wizard.cxTLExpTemp->topLevelItem(i)->text(0);
        files << wizard.cxTLExpTemp->topLevelItem(i)->text(3);
    }
    for (const QString& caption : captions)
        EXPECT_TRUE(listed.contains(caption)) << listed.join(u'|').toStdString();
    for (const char* name : {"ControlValves.txt", "ControlValves.html", "ControlValves.xlsx"})
        EXPECT_TRUE(files.contains(QLatin1String(name))) << files.join(u'|').toStdString();
    EXPECT_FALSE(files.contains(QStringLiteral("OrificePlates.txt"))) << "another kind's";

    // "Exportieren" offers them after the PDF.
    QMenu* menu = Window()->SubMenu(QStringLiteral("Exportieren"));
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    QStringList entries;
    for (QAction* action : menu->actions())
        entries << action->text();
    for (const QString& caption : captions)
        EXPECT_TRUE(entries.contains(caption)) << entries.join(u'|').toStdString();

    // "Exportvorlagen bearbeiten ..." lists them as public ones, which are
    // copied but neither edited nor deleted where the program keeps them.
    TFormEditExportTemplates manager(Window(), ckControlValves);
    QTreeWidget* list = manager.TemplateList();
    QTreeWidgetItem* text = nullptr;
    QStringList managed;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        managed << list->topLevelItem(i)->text(0);
        if (list->topLevelItem(i)->text(0) == captions[0]) text = list->topLevelItem(i);
    }
    for (const QString& caption : captions)
        EXPECT_TRUE(managed.contains(caption)) << managed.join(u'|').toStdString();
    ASSERT_NE(text, nullptr);
    list->setCurrentItem(text);
    text->setSelected(true);
    EXPECT_TRUE(manager.Action(QStringLiteral("ActionTemplateCopy"))->isEnabled());
    EXPECT_FALSE(manager.Action(QStringLiteral("ActionTemplateDelete"))->isEnabled());
    EXPECT_FALSE(manager.Action(QStringLiteral("ActionTemplateEditSettings"))->isEnabled());
}

TEST_F(PrintAndExportInUse, TheProgramInGermanShowsItsFileAndPrintDialogsInGerman) {
    Show();
    TPerson person;
    TFileDialogSeen fileDialog;
    TPrintDialogSeen printDialog;
    QStringList fileDialogTexts;
    person.Then(Is<QFileDialog>, [&](QWidget* Modal) {
        for (QLabel* label : Modal->findChildren<QLabel*>())
            fileDialogTexts << label->text();
        SaveAs(File(QStringLiteral("deutsch.pdf")), fileDialog)(Modal);
    });
    person.Then(Is<QPrintDialog>,
                PrintIntoFile(File(QStringLiteral("deutsch-gedruckt.pdf")), printDialog));
    // "Adobe Acrobat Format..." asks for the file; "Drucken..." for the printer.
    Window()->FrameAction(QStringLiteral("ActionExportPDF"))->trigger();
    Window()->FrameAction(QStringLiteral("ActionPrintDlg"))->trigger();
    ASSERT_TRUE(person.Done());
    EXPECT_EQ(Plain(fileDialog.AcceptButton), QStringLiteral("Speichern"));
    EXPECT_EQ(Plain(fileDialog.CancelButton), QStringLiteral("Abbrechen"));
    QStringList plainTexts;
    for (const QString& text : fileDialogTexts)
        plainTexts << Plain(text);
    EXPECT_TRUE(plainTexts.contains(QStringLiteral("Dateiname:")))
        << plainTexts.join(u'|').toStdString();
    EXPECT_EQ(printDialog.Title, QStringLiteral("Drucken"));
    EXPECT_EQ(Plain(printDialog.PrintButton), QStringLiteral("Drucken"));
    EXPECT_EQ(printDialog.Printers, QStringList(QStringLiteral("In PDF-Datei drucken")));
    // The file dialog started where file dialogs start, never in the
    // program's folder.
    EXPECT_NE(QDir(fileDialog.Folder).canonicalPath(),
              QDir(QCoreApplication::applicationDirPath()).canonicalPath());
    EXPECT_TRUE(QFileInfo::exists(File(QStringLiteral("deutsch.pdf"))));
}

} // namespace

} // namespace PrintAndExportInUseTest
