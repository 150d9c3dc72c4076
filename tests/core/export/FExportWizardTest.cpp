// The export wizard: its step checks, the template list, the update box for
// old files, the stored choices and the question after saving.
#include "core/export/FExportWizard.h"

#include "base/forms/YRKComCtrls.h"
#include "base/settings/uRegisterOptions.h"
#include "base/units/CalcTypes.h"
#include "core/export/Fluvon.Export.Template.h"
#include "core/graphs/FrSelectGraphics.h"
#include "core/windows/FrameParamList.h"
#include "tests/XvfbDisplay.h"
#include "tests/core/export/ExportTestFiles.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FExportWizardTest {

using namespace uRegisterOptions;

namespace {

// Catches message boxes for as long as it lives, recording their texts and replying with Answer.
// The hook holds a pointer to this object, so the destructor has to remove it; it sets no hook
// rather than an earlier one, so two of these should not overlap.
struct TBoxes {
    TBoxes() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Texts << Content.Text;
            return Answer;
        });
    }
    ~TBoxes() { YRKComCtrls::SetMessageDlgHook(nullptr); }
    QStringList Texts;
    TModalResult Answer = mrOk;
};

// Every test starts from the wizard's defaults and leaves none of its values.
struct TCleanSettings {
    // Declare this before the wizard in a test. A wizard stores its choices when it is destroyed,
    // and as locals are destroyed in reverse order, the Clear of the destructor comes after that
    // and removes them.
    TCleanSettings() { Clear(); }
    ~TCleanSettings() { Clear(); }
    static void Clear() {
        // The file list has a section of its own below the main one and is cleared by its own
        // call.
        RegDelAllValues(QStringLiteral("ExportWizzard\\FileSelection"));
        RegDelAllValues(QStringLiteral("ExportWizzard"));
    }
};

void Write(const QString& FileName, const QByteArray& Data) {
    QFile f(FileName);
    // A failed ASSERT leaves this helper alone; the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Data);
}

QStringList TemplateCaptions(const TFormExportWizard& W) {
    QStringList result;
    for (int i = 0; i < W.cxTLExpTemp->topLevelItemCount(); ++i)
        result << W.cxTLExpTemp->topLevelItem(i)->text(0);
    // Sorted so that the tests do not depend on the order of the folders. The comparison is case
    // sensitive, which puts "ohne.txt" after the capitalised captions.
    result.sort();
    return result;
}

// The module name by which a template's settings list the calculation kinds it accepts.
QString Module(TECalcKind Kind) {
    return CalcTypes::CalcSCMName(Kind);
}

} // namespace

TEST(ExportWizard, EachStepRefusesWithItsMessage) {
    TCleanSettings settings;
    QTemporaryDir dir;
    TFormExportWizard wizard;
    // The file list is still empty, so choosing files from disk cannot pass step 0.
    wizard.RadioButtonCalcSelection->click();
    EXPECT_FALSE(wizard.CheckStep(0));
    EXPECT_EQ(wizard.StepFaultMessage(0), QStringLiteral("Sie haben keine Berechnung ausgewaehlt!"));
    wizard.RadioButtonOpenCalc->click();
    EXPECT_FALSE(wizard.CheckStep(0)) << "no open calculation checked";
    // The current calculation needs no further choice, so the step passes at once.
    wizard.RadioButtonCurrentCalc->click();
    EXPECT_TRUE(wizard.CheckStep(0));

    wizard.RadioButtonExport->click();
    // Takes away a template the wizard may have preselected, so that step 1 has nothing to export
    // with.
    wizard.cxTLExpTemp->setCurrentItem(nullptr);
    EXPECT_FALSE(wizard.CheckStep(1));
    EXPECT_EQ(wizard.StepFaultMessage(1), QStringLiteral("Bitte waehlen Sie eine Vorlage aus!"));
    // Printing needs no template, so the same empty selection is accepted.
    wizard.RadioButtonPrint->click();
    EXPECT_TRUE(wizard.CheckStep(1));

    // Step 4 of an export.
    wizard.RadioButtonExport->click();
    // Must hold for the PDF check below: that box is ticked while its panel is hidden.
    ASSERT_TRUE(wizard.PanelPdf->isHidden());
    wizard.CheckBoxSaveFiles->setChecked(false);
    wizard.CheckBoxOpenFiles->setChecked(false);
    wizard.CheckBoxSendFiles->setChecked(false);
    wizard.CheckBoxSaveAsPdf->setChecked(true);
    EXPECT_FALSE(wizard.CheckStep(4)) << "the hidden PDF box does not count";
    EXPECT_EQ(wizard.StepFaultMessage(4),
              QStringLiteral("Sie muessen die Dateien oeffnen oder speichern!"));
    // Sending alone is enough for the step, as is opening alone further down.
    wizard.CheckBoxSendFiles->setChecked(true);
    EXPECT_TRUE(wizard.CheckStep(4));
    wizard.CheckBoxSendFiles->setChecked(false);
    wizard.CheckBoxOpenFiles->setChecked(true);
    EXPECT_TRUE(wizard.CheckStep(4));

    // A save folder and whether step 4 should accept it.
    struct TCase {
        QString Folder;
        bool Valid;
    };
    // One missing level may be created: "neu" is accepted because its parent exists, "neu/tiefer"
    // is refused because "neu" does not exist either. An empty folder is refused while saving is
    // ticked.
    const TCase cases[] = {{QString(), false},
                           {dir.path(), true},
                           {dir.filePath(QStringLiteral("neu")), true},
                           {dir.filePath(QStringLiteral("neu/tiefer")), false}};
    // Opening is still ticked from above and would satisfy the step by itself, so a refusal in the
    // loop comes from the folder.
    wizard.CheckBoxSaveFiles->setChecked(true);
    for (const TCase& c : cases) {
        wizard.EditSaveFolder->setText(c.Folder);
        EXPECT_EQ(wizard.CheckStep(4), c.Valid) << c.Folder.toStdString();
        if (!c.Valid)
            EXPECT_EQ(wizard.StepFaultMessage(4),
                      QStringLiteral("Der Ordner existiert nicht oder kann nicht erstellt werden!"));
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("neu")))) << "checking makes nothing";
}

TEST(ExportWizard, TheTemplateListFollowsTheKindsOfTheFiles) {
    TCleanSettings settings;
    ExportTestFiles::TExportTemplateFolders folders;
    // No module is named, which makes the template fit each kind of calculation.
    folders.Add(true, QStringLiteral("alle.txt"), QStringLiteral("Alle"));
    folders.Add(true, QStringLiteral("ventil.txt"), QStringLiteral("Ventil"),
                {Module(ckControlValves)});
    folders.Add(false, QStringLiteral("blende.txt"), QStringLiteral("Blende"),
                {Module(ckOrificePlates)});
    folders.Add(false, QStringLiteral("beide.txt"), QStringLiteral("Beide"),
                {Module(ckControlValves), Module(ckOrificePlates)});
    // An empty caption, so the list has to fall back to the file name.
    folders.Add(true, QStringLiteral("ohne.txt"), QString());
    QTemporaryDir dir;
    TFormExportWizard wizard;
    wizard.RadioButtonExport->click();
    EXPECT_EQ(TemplateCaptions(wizard),
              QStringList({"Alle", "Beide", "Blende", "Ventil", "ohne.txt"}))
        << "without a window all kinds; a template without caption by its file name";

    wizard.RadioButtonCalcSelection->click();
    const QString a = dir.filePath(QStringLiteral("a.FCV"));
    const QString b = dir.filePath(QStringLiteral("b.FOP"));
    // Neither file exists on disk, so their kinds can come from the extensions alone: FCV for
    // control valves, FOP for orifice plates.
    wizard.AddFiles({a, b});
    // A template must accept the kinds of both files. "Ventil" and "Blende" each lack one and drop
    // out; "Beide" names both, and the two templates without modules fit in any case.
    EXPECT_EQ(TemplateCaptions(wizard), QStringList({"Alle", "Beide", "ohne.txt"}));
}

TEST(ExportWizard, AnOldFormatFileForcesAndLocksTheUpdateBox) {
    TCleanSettings settings;
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("alt.FCV"));
    // Content that is not recognised as the current format, which is what makes the file count as
    // old.
    Write(old, "kein aktuelles Format");
    TFormExportWizard wizard;
    wizard.RadioButtonCalcSelection->click();
    wizard.RadioButtonSend->click();
    // Unticked first, so that the tick found after AddFiles is known to be forced.
    wizard.CheckBoxConvert->setChecked(false);
    // Set up before AddFiles, which reports old files in a message box.
    TBoxes boxes;
    wizard.AddFiles({old});
    EXPECT_EQ(boxes.Texts, QStringList(QStringLiteral("Dateien im Fluvon 5/6 Format hinzugefuegt!")));
    EXPECT_FALSE(wizard.PanelUpdate->isHidden());
    EXPECT_TRUE(wizard.CheckBoxConvert->isChecked());
    EXPECT_FALSE(wizard.CheckBoxConvert->isEnabled());
    // Changing from sending to export must not release the box, because the old file is still in
    // the list.
    wizard.RadioButtonExport->click();
    EXPECT_TRUE(wizard.CheckBoxConvert->isChecked());
    EXPECT_FALSE(wizard.CheckBoxConvert->isEnabled());
    // Printing has no update panel, whatever files are listed.
    wizard.RadioButtonPrint->click();
    EXPECT_TRUE(wizard.PanelUpdate->isHidden());
}

TEST(ExportWizard, AStoredConvertActionOpensAsExportUnlessTheDiskSelectionIsStored) {
    TCleanSettings settings;
    // 4 is the stored number of the convert action. It is written without a CalcSelect value, so
    // the wizard does not start with the disk selection and falls back to export.
    RegWriteInt(QStringLiteral("ExportWizzard"), QStringLiteral("Action"), 4);
    {
        TFormExportWizard wizard;
        EXPECT_TRUE(wizard.RadioButtonExport->isChecked());
        EXPECT_TRUE(wizard.RadioButtonConvertFile->isHidden());
    }
    // Written again because the first wizard stored its own action when it was destroyed at the
    // end of the block.
    RegWriteInt(QStringLiteral("ExportWizzard"), QStringLiteral("Action"), 4);
    // 2 stands for the files chosen from disk, the selection under which converting is offered.
    RegWriteInt(QStringLiteral("ExportWizzard"), QStringLiteral("CalcSelect"), 2);
    TFormExportWizard wizard;
    EXPECT_TRUE(wizard.RadioButtonConvertFile->isChecked());
    EXPECT_FALSE(wizard.RadioButtonConvertFile->isHidden());
}

TEST(ExportWizard, TheChoicesAreKeptUnderExportWizzard) {
    TCleanSettings settings;
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.FCV"));
    const QString b = dir.filePath(QStringLiteral("b.FCV"));
    // The files must exist, since the wizard drops missing ones when it reads the list back; their
    // content does not matter here.
    Write(a, "");
    Write(b, "");
    const QString section = QStringLiteral("ExportWizzard");
    {
        // Lives in a block of its own: leaving it destroys the wizard, and that is when the
        // choices reach the settings read below.
        TFormExportWizard wizard;
        wizard.RadioButtonCalcSelection->click();
        wizard.RadioButtonPdf->click();
        // The second argument false adds the files without the message about old formats, so no
        // box has to be answered.
        wizard.AddFiles({a, b}, false);
        wizard.CheckBoxSaveFiles->setChecked(true);
        wizard.CheckBoxOpenFiles->setChecked(false);
        wizard.CheckBoxSendFiles->setChecked(true);
        wizard.CheckBoxSaveAsPdf->setChecked(true);
        wizard.CheckBoxConvertBackup->setChecked(true);
        wizard.CheckBoxConvert->setChecked(true);
        wizard.CheckBoxConvertFileBackup->setChecked(true);
        // Only the save folder is set; the PDF folder takes the same path by itself, as the check
        // on PdfSaveFolder shows.
        wizard.EditSaveFolder->setText(dir.path());
    }
    // The default passed to each of these reads is the opposite of the expected value, so a value
    // that was never stored fails the check.
    EXPECT_TRUE(RegReadBool(section, QStringLiteral("SaveFiles"), false));
    EXPECT_FALSE(RegReadBool(section, QStringLiteral("OpenFiles"), true));
    EXPECT_TRUE(RegReadBool(section, QStringLiteral("SendFiles"), false));
    EXPECT_TRUE(RegReadBool(section, QStringLiteral("SavePdfFiles"), false));
    EXPECT_TRUE(RegReadBool(section, QStringLiteral("ConvertBackup"), false));
    EXPECT_TRUE(RegReadBool(section, QStringLiteral("Convert"), false));
    EXPECT_TRUE(RegReadBool(section, QStringLiteral("ConvertFileBackup"), false));
    // The PDF action is stored as 1 and the selection from disk as 2; the default of -1 belongs to
    // neither.
    EXPECT_EQ(RegReadInt(section, QStringLiteral("Action"), -1), 1);
    EXPECT_EQ(RegReadInt(section, QStringLiteral("CalcSelect"), -1), 2);
    EXPECT_EQ(RegReadStr(section, QStringLiteral("SaveFolder"), QString()), dir.path());
    EXPECT_EQ(RegReadStr(section, QStringLiteral("PdfSaveFolder"), QString()), dir.path())
        << "the PDF folder followed the save folder";
    const QString files = section + QStringLiteral("\\FileSelection");
    // The files are stored under running numbers that start at 1, in the order in which they were
    // added.
    EXPECT_EQ(RegReadStr(files, QStringLiteral("1"), QString()), a);
    EXPECT_EQ(RegReadStr(files, QStringLiteral("2"), QString()), b);

    // Read back; a file gone meanwhile is dropped.
    QFile::remove(a);
    TFormExportWizard wizard;
    EXPECT_TRUE(wizard.RadioButtonCalcSelection->isChecked());
    EXPECT_TRUE(wizard.RadioButtonPdf->isChecked());
    // One of the two stored files is left, so reading back must have skipped "a.FCV". An ASSERT,
    // because the next line uses the first row without a check.
    ASSERT_EQ(wizard.cxTLCalculations->topLevelItemCount(), 1);
    EXPECT_EQ(wizard.cxTLCalculations->topLevelItem(0)->text(1), b);
    // The export object behind the wizard keeps a file list of its own, which has to agree with
    // the rows shown.
    EXPECT_EQ(wizard.FQExport()->FileList().Count(), 1);
    EXPECT_TRUE(wizard.CheckBoxSaveFiles->isChecked());
    EXPECT_FALSE(wizard.CheckBoxOpenFiles->isChecked());
}

// The rule compares the PDF folder with the save folder as it was before the change. "/a" is taken
// over; "/pdf" breaks the link, so "/b" is not; setting the PDF folder to "/b" makes both equal
// again, and "/c" is followed.
TEST(ExportWizard, ThePdfFolderFollowsTheSaveFolderWhileBothAreEqual) {
    TCleanSettings settings;
    TFormExportWizard wizard;
    wizard.EditSaveFolder->setText(QStringLiteral("/a"));
    EXPECT_EQ(wizard.EditPdfSaveFolder->text(), QStringLiteral("/a"));
    wizard.EditPdfSaveFolder->setText(QStringLiteral("/pdf"));
    wizard.EditSaveFolder->setText(QStringLiteral("/b"));
    EXPECT_EQ(wizard.EditPdfSaveFolder->text(), QStringLiteral("/pdf"));
    wizard.EditPdfSaveFolder->setText(QStringLiteral("/b"));
    wizard.EditSaveFolder->setText(QStringLiteral("/c"));
    EXPECT_EQ(wizard.EditPdfSaveFolder->text(), QStringLiteral("/c"));
}

namespace {

// Every caption and edit of the page in view whole; buttons and boxes as
// wide as their captions need.
void CheckControlsInView(QWidget* Window, QWidget* Page, const std::string& Context) {
    int checked = 0;
    for (QWidget* w : Page->findChildren<QWidget*>()) {
        // Skips what sits on a hidden panel, such as the PDF options while they are not offered.
        if (!w->isVisibleTo(Window)) continue;
        const bool caption = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w);
        if (!caption && !qobject_cast<QLineEdit*>(w)) continue;
        // A child of a scroll area's viewport may rightly be cut at its edge, since the user can
        // scroll to it.
        if (w->parentWidget() && qobject_cast<QAbstractScrollArea*>(w->parentWidget()->parentWidget()))
            continue;
        ++checked;
        const std::string name = Context + " " + w->objectName().toStdString();
        // ClippedBy gives an empty string for a widget in view whole; otherwise its result appears
        // in the failure text.
        EXPECT_EQ(WindowOnScreenChecks::ClippedBy(w, Window), QString()) << name;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            EXPECT_GE(b->width(), b->sizeHint().width()) << name << " cuts its caption";
        }
        // A label that wraps may be narrower than its size hint and use more lines, so it is left
        // out here.
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && !l->text().isEmpty()) {
            EXPECT_GE(l->width(), l->sizeHint().width()) << name << " cuts its text";
        }
    }
    // Guards against a check that passes because nothing was found, for instance on a page that is
    // not in view.
    EXPECT_GT(checked, 0) << Context;
}

} // namespace

TEST(ExportWizard, TheActionStepAsPicture) {
    TCleanSettings settings;
    ExportTestFiles::TExportTemplateFolders folders;
    folders.Add(true, QStringLiteral("liste.txt"), QStringLiteral("Liste der Berechnungen"));
    TFormExportWizard wizard;
    wizard.RadioButtonCalcSelection->click();
    wizard.RadioButtonExport->click();
    // Step 1 refuses an export without a template, and the picture should show one selected.
    wizard.cxTLExpTemp->setCurrentItem(wizard.cxTLExpTemp->topLevelItem(0));
    // The path does not have to exist for the file to be listed, and false keeps the message about
    // old files away.
    wizard.AddFiles({QStringLiteral("/daten/Pumpe 1.FCV")}, false);
    // Moves on only if step 0 accepts the selection, hence the file added just before.
    wizard.StepNext();
    ASSERT_EQ(wizard.CurrentPage(), wizard.cxTabSheetAction);
    wizard.show();
    QApplication::processEvents();
    EXPECT_TRUE(wizard.grab().save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("export-wizard-action.png"))));
}

TEST(ExportWizard, EveryStepOnAnXDisplay) {
    FLUVON_RUN_ON_X_DISPLAY();
    TCleanSettings settings;
    ExportTestFiles::TExportTemplateFolders folders;
    folders.Add(true, QStringLiteral("liste.txt"), QStringLiteral("Liste der Berechnungen"));
    folders.Add(true, QStringLiteral("blatt.xlsx"), QStringLiteral("Tabelle"));
    ExportTestFiles::TWorkbookFormat workbooks;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Pumpe mit langem Namen.FCV"));
    // Not the current format, so the update panel must show up on the last step.
    Write(file, "alt");
    // Records boxes through the whole walk; the last line expects none.
    TBoxes boxes;
    TFormExportWizard wizard;
    wizard.show();
    wizard.activateWindow();
    // A window manager activates windows with a delay, so the test waits instead of asking once.
    // The typing at the end needs an active window.
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return wizard.isActiveWindow(); }));
    wizard.RadioButtonCalcSelection->click();
    wizard.AddFiles({file}, false);
    QApplication::processEvents();
    // Keeps %1 open for the step: arg(0) gives "export-wizard-0.png", and the spread list is saved
    // as "export-wizard-0-list.png".
    const QString folder = QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("export-wizard-%1.png"));
    EXPECT_TRUE(wizard.grab().save(folder.arg(0)));
    CheckControlsInView(&wizard, wizard.cxTabSheetCalculation, "calculations");
    // The list spread over the whole window and back.
    const int listWidth = wizard.cxTLCalculations->width();
    // To spread the list its panel is moved out of the page and made a child of the wizard itself;
    // the parent checks here and after minimizing follow that move.
    wizard.ButtonCalcListMaximize->click();
    QApplication::processEvents();
    EXPECT_EQ(wizard.PanelCalcList->parentWidget(), &wizard);
    EXPECT_GT(wizard.cxTLCalculations->width(), listWidth);
    EXPECT_TRUE(wizard.ButtonCalcListMinimize->isVisible());
    EXPECT_EQ(WindowOnScreenChecks::ClippedBy(wizard.cxTLCalculations, &wizard), QString());
    EXPECT_TRUE(wizard.grab().save(folder.arg(QStringLiteral("0-list"))));
    wizard.ButtonCalcListMinimize->click();
    QApplication::processEvents();
    EXPECT_EQ(wizard.PanelCalcList->parentWidget(), wizard.cxTabSheetCalculation);
    // The width has to return exactly, which shows that the panel is back in the layout of its
    // page.
    EXPECT_EQ(wizard.cxTLCalculations->width(), listWidth);
    // Spread once more and left that way on purpose, to see what Next does with it.
    wizard.ButtonCalcListMaximize->click();
    wizard.StepNext();
    EXPECT_TRUE(wizard.ListMinimized()) << "Next puts the list back";
    wizard.StepBack();
    ASSERT_EQ(wizard.CurrentPage(), wizard.cxTabSheetCalculation);
    wizard.StepNext();
    ASSERT_EQ(wizard.CurrentPage(), wizard.cxTabSheetAction);
    wizard.RadioButtonExport->click();
    // Searched by caption, since the order of the rows is not part of what is tested.
    for (int i = 0; i < wizard.cxTLExpTemp->topLevelItemCount(); ++i)
        if (wizard.cxTLExpTemp->topLevelItem(i)->text(0) == QStringLiteral("Tabelle"))
            wizard.cxTLExpTemp->setCurrentItem(wizard.cxTLExpTemp->topLevelItem(i));
    ASSERT_EQ(wizard.SelectedFormat(), etkExcel);
    // A template that asks for sections, tables and graphics shows the two
    // steps between.
    wizard.CurrentTemplate()->SetParameters(psSections);
    wizard.CurrentTemplate()->SetTables(tsAllTables);
    // The setters above change the template without telling the wizard, so this call makes it work
    // out again which steps to show. Without it Next could skip the two steps checked below.
    wizard.ActionOrTemplateChanged();
    QApplication::processEvents();
    EXPECT_TRUE(wizard.grab().save(folder.arg(1)));
    CheckControlsInView(&wizard, wizard.cxTabSheetAction, "action");
    wizard.StepNext();
    // Sections and tables were asked for, so Next stops here instead of going on to the options.
    ASSERT_EQ(wizard.CurrentPage(), wizard.cxTabSheetParameter);
    QApplication::processEvents();
    EXPECT_TRUE(wizard.grab().save(folder.arg(2)));
    EXPECT_EQ(WindowOnScreenChecks::ClippedBy(wizard.FrameParamList1, &wizard), QString());
    wizard.StepNext();
    ASSERT_EQ(wizard.CurrentPage(), wizard.cxTabSheetGraphics);
    QApplication::processEvents();
    EXPECT_TRUE(wizard.grab().save(folder.arg(3)));
    EXPECT_EQ(WindowOnScreenChecks::ClippedBy(wizard.FrameSelectGraphics1, &wizard), QString());
    wizard.StepNext();
    ASSERT_EQ(wizard.CurrentPage(), wizard.cxTabSheetExtendedOptions);
    QApplication::processEvents();
    // The Excel template offers PDF as an extra, unlike the export without a template at step 4 in
    // the first test, where this panel is hidden.
    EXPECT_FALSE(wizard.PanelPdf->isHidden());
    // Comes from the old-format file added at the start.
    EXPECT_FALSE(wizard.PanelUpdate->isHidden());
    EXPECT_TRUE(wizard.grab().save(folder.arg(4)));
    CheckControlsInView(&wizard, wizard.cxTabSheetExtendedOptions, "options");
    EXPECT_EQ(wizard.CheckBoxSaveFiles->text(),
              QStringLiteral("Excel Dokument(e) in folgendem Ordner speichern:"));
    // A folder path fits its field, and typing reaches it.
    const QString path = QStringLiteral("/home/benutzer/Dokumente/Fluvon/Exporte/2026");
    // Asks for eight pixels more than the text itself needs, to leave room for the frame and
    // margins of the field.
    for (QLineEdit* edit : {wizard.EditSaveFolder, wizard.EditPdfSaveFolder})
        EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(path) + 8)
            << edit->objectName().toStdString();
    wizard.EditSaveFolder->clear();
    QTest::mouseClick(wizard.EditSaveFolder, Qt::LeftButton);
    // Keys sent before the field has the focus could be lost, so the test waits for it after the
    // click.
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return wizard.EditSaveFolder->hasFocus(); }));
    // Types one character after the other. The PDF folder is equal to the save folder when typing
    // starts, so it follows each key and ends with the same path.
    QTest::keyClicks(wizard.EditSaveFolder, path);
    EXPECT_EQ(wizard.EditSaveFolder->text(), path);
    EXPECT_EQ(wizard.EditPdfSaveFolder->text(), path) << "the PDF folder follows";
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(u'|').toStdString();
}

} // namespace FExportWizardTest
