/*
 * Leads through five steps that collect calculations, an action, a template and options, then
 * hands them to the batch object FFQExport, which does the work. The controls themselves hold the
 * choices; handlers change one and call RefreshControls, which derives from them what is shown and
 * enabled. Tree nodes carry bare pointers, those of cxTLCalculations to entries of the batch's
 * file list and those of cxTLExpTemp to FTemplateEntries, so nodes and entries must be removed
 * together. LoadFromReg restores the choices on construction and again when a main window is set,
 * and the destructor stores them. Process copies the controls into the batch and runs it.
 */
#include "core/export/FExportWizard.h"

#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/forms/fCustomProgress.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "base/units/CalcTypes.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/export/FEditExportTemplates.h"
#include "core/export/Fluvon.Export.FileExt.h"
#include "core/export/Fluvon.Export.TempDataList.h"
#include "core/export/Fluvon.Export.TempGlobalList.h"
#include "core/export/Fluvon.Export.Template.h"
#include "core/graphs/FrSelectGraphics.h"
#include "core/print/Fluvon.Print.Tools.h"
#include "core/windows/CalculationList.h"
#include "core/windows/FFluvon.h"
#include "core/windows/FrameParamList.h"
#include "core/windows/UMainOptions.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

using namespace uRegisterOptions;

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// One hook shared by all wizards and made on first use. While it is empty the folder buttons use
// Qt's own dialog.
TFormExportWizard::TFolderHook& FolderHook() {
    static TFormExportWizard::TFolderHook hook;
    return hook;
}

// The node stores the address as a number and owns nothing. The result is valid as long as the
// entry is still in the batch's file list.
TFileInfoForMassProc* EntryOfNode(QTreeWidgetItem* Node) {
    return reinterpret_cast<TFileInfoForMassProc*>(Node->data(0, Qt::UserRole).value<quintptr>());
}

QString DocumentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Columns of the file tree.
enum { colFileName, colFullName, colPath, colModule };

} // namespace

void TFormExportWizard::SetFolderHook(TFolderHook Hook) {
    FolderHook() = std::move(Hook);
}

TFormExportWizard::TFormExportWizard(QWidget* AOwner)
    : TFormExtWizard(AOwner), FFQExport(std::make_unique<TFQExport>()) {
    setObjectName(QStringLiteral("FormExportWizard"));
    // The order of these calls fixes the step numbers 0 to 4 that StepDescription, CheckStep,
    // StepFaultMessage and StepNext switch on.
    cxTabSheetCalculation = AddStep(Tr("Berechnungen"));
    cxTabSheetCalculation->setObjectName(QStringLiteral("cxTabSheetCalculation"));
    cxTabSheetAction = AddStep(Tr("Aktion und Vorlagen"));
    cxTabSheetAction->setObjectName(QStringLiteral("cxTabSheetAction"));
    cxTabSheetParameter = AddStep(Tr("Parameter"));
    cxTabSheetParameter->setObjectName(QStringLiteral("cxTabSheetParameter"));
    cxTabSheetGraphics = AddStep(Tr("Weitere Elemente"));
    cxTabSheetGraphics->setObjectName(QStringLiteral("cxTabSheetGraphics"));
    cxTabSheetExtendedOptions = AddStep(Tr("Weitere Einstellungen"));
    cxTabSheetExtendedOptions->setObjectName(QStringLiteral("cxTabSheetExtendedOptions"));
    BuildCalculationPage();
    BuildActionPage();
    FrameParamList1 = new TFrameParamList(cxTabSheetParameter);
    FrameParamList1->setObjectName(QStringLiteral("FrameParamList1"));
    (new QVBoxLayout(cxTabSheetParameter))->addWidget(FrameParamList1);
    FrameSelectGraphics1 = new TFrameSelectGraphics(cxTabSheetGraphics);
    FrameSelectGraphics1->setObjectName(QStringLiteral("FrameSelectGraphics1"));
    (new QVBoxLayout(cxTabSheetGraphics))->addWidget(FrameSelectGraphics1);
    BuildOptionsPage();
    resize(Scale(760), Scale(540));

    SetWantStepHeader(true);
    SetTitle(Tr("Verarbeitung von Fluvon-Berechnungen"));
    SetDescription(Tr("Exportieren oder drucken Sie eine oder mehrere Fluvon-Berechnungen."));
    // The refreshes touch controls of several pages, so all pages must be built by now. No main
    // window is set yet, so LoadFromReg reads the settings names without a window suffix;
    // SetFQForm loads again with it.
    RefreshTemplateList();
    ActionOrTemplateChanged();
    LoadFromReg();
}

TFormExportWizard::~TFormExportWizard() {
    // Comes before the tree is emptied, because the stored file list is read from the tree's rows.
    SaveToReg();
    // The tree's entries belong to the batch, which goes first.
    FRefreshingFileListTree = true;
    // The nodes point to entries the batch owns, so they are removed while those entries still
    // exist.
    cxTLCalculations->clear();
    FFQExport.reset();
}

QString TFormExportWizard::StepDescription(int32_t Index) {
    switch (Index) {
    case 0:
        return Tr("Waehlen Sie hier die Berechnung(en) aus, die exportiert oder gedruckt werden "
                  "sollen.");
    case 1:
        return Tr("Waehlen Sie aus, was mit den Berechnungen geschehen soll und waehlen Sie ggf. "
                  "die Vorlage aus, die fuer den Export verwendet werden soll.");
    case 2:
        return Tr("Waehlen Sie hier die Abschnitte und Parameter aus, die exportiert werden "
                  "sollen.");
    case 3:
        return Tr("Waehlen Sie hier weitere Elemente der Berechnung wie Tabellen und Grafiken.");
    case 4:
        return Tr("Legen Sie in diesem Schritt fest, Was mit den erzeugten Dokumenten geschehen "
                  "soll.");
    default:
        return {};
    }
}

// ---- building ----

void TFormExportWizard::BuildCalculationPage() {
    // The three radio buttons exclude each other because Qt groups those with the same parent.
    // They must stay children of the page.
    QWidget* page = cxTabSheetCalculation;
    RadioButtonCurrentCalc = new QRadioButton(Tr("Nur die aktuelle Berechnung"), page);
    RadioButtonCurrentCalc->setObjectName(QStringLiteral("RadioButtonCurrentCalc"));
    RadioButtonCurrentCalc->setChecked(true);
    RadioButtonOpenCalc = new QRadioButton(Tr("Geoeffnete Berechnungen"), page);
    RadioButtonOpenCalc->setObjectName(QStringLiteral("RadioButtonOpenCalc"));
    RadioButtonCalcSelection = new QRadioButton(Tr("Berechnungen auf einem Datentraeger:"), page);
    RadioButtonCalcSelection->setObjectName(QStringLiteral("RadioButtonCalcSelection"));
    LabelCalcCount = new QLabel(page);
    LabelCalcCount->setObjectName(QStringLiteral("LabelCalcCount"));
    // Buttons start disabled; RefreshCalcControls enables them according to the chosen source and
    // the selection.
    auto makeButton = [page](const QString& Name, const QString& Caption) {
        auto* b = new QPushButton(Caption, page);
        b->setObjectName(Name);
        b->setEnabled(false);
        return b;
    };
    auto makeTool = [page](const QString& Name, const QString& Hint, Qt::ArrowType Arrow) {
        auto* b = new QToolButton(page);
        b->setObjectName(Name);
        b->setToolTip(Hint);
        if (Arrow != Qt::NoArrow) b->setArrowType(Arrow);
        b->setEnabled(false);
        return b;
    };
    ButtonCalcAdd = makeButton(QStringLiteral("ButtonCalcAdd"), Tr("Hinzufuegen"));
    ButtonCalcDel = makeButton(QStringLiteral("ButtonCalcDel"), Tr("Loeschen"));
    ButtonCalcClear = makeButton(QStringLiteral("ButtonCalcClear"), Tr("Alle loeschen"));
    ButtonOpenFileList = makeButton(QStringLiteral("ButtonOpenFileList"), Tr("Dateiliste laden"));
    ButtonSaveFileList =
        makeButton(QStringLiteral("ButtonSaveFileList"), Tr("Dateiliste sichern"));
    ButtonCalcUp = makeTool(QStringLiteral("ButtonCalcUp"), Tr("Nach oben"), Qt::UpArrow);
    ButtonCalcDown = makeTool(QStringLiteral("ButtonCalcDown"), Tr("Nach unten"), Qt::DownArrow);
    ButtonCalcListMaximize =
        makeTool(QStringLiteral("ButtonCalcListMaximize"), Tr("Vergoessern"), Qt::NoArrow);
    ButtonCalcListMaximize->setText(QStringLiteral("+"));
    // RefreshCalcControls only shows or hides this button and does not enable it, so it has to be
    // enabled here.
    ButtonCalcListMaximize->setEnabled(true);

    cxTLCalculations = new QTreeWidget(page);
    cxTLCalculations->setObjectName(QStringLiteral("cxTLCalculations"));
    cxTLCalculations->setColumnCount(4);
    cxTLCalculations->setHeaderLabels(
        {Tr("Dateiname"), Tr("Kompletter Dateiname"), Tr("Pfad"), Tr("Typ")});
    // The hidden full name is what identifies a file: AddFiles compares it, SaveToReg stores it
    // and Process passes its column to the batch.
    cxTLCalculations->setColumnHidden(colFullName, true);
    cxTLCalculations->setColumnHidden(colPath, true);
    cxTLCalculations->setRootIsDecorated(false);
    cxTLCalculations->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxTLCalculations->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets eventFilter see the Insert and Delete keys before the tree does.
    cxTLCalculations->installEventFilter(this);
    CheckListCalc = new QListWidget(page);
    CheckListCalc->setObjectName(QStringLiteral("CheckListCalc"));
    LabelFullFileName = new QLabel(page);
    LabelFullFileName->setObjectName(QStringLiteral("LabelFullFileName"));
    // By default a label guesses its format, and a file name that looks like markup would be shown
    // as rich text.
    LabelFullFileName->setTextFormat(Qt::PlainText);

    auto* buttons = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonCalcAdd, ButtonCalcDel,
                                                      ButtonCalcClear, ButtonOpenFileList,
                                                      ButtonSaveFileList})
        buttons->addWidget(w);
    auto* arrows = new QHBoxLayout;
    arrows->addWidget(ButtonCalcUp);
    arrows->addWidget(ButtonCalcDown);
    arrows->addStretch();
    arrows->addWidget(ButtonCalcListMaximize);
    buttons->addLayout(arrows);
    buttons->addStretch();
    auto* lists = new QVBoxLayout;
    lists->addWidget(cxTLCalculations, 1);
    lists->addWidget(CheckListCalc, 1);
    PanelCalcList = new QWidget(page);
    PanelCalcList->setObjectName(QStringLiteral("PanelCalcList"));
    // When enlarged the panel lies over other controls, which would show through without a
    // background of its own.
    PanelCalcList->setAutoFillBackground(true);
    PanelMinimize = new QWidget(PanelCalcList);
    PanelMinimize->setObjectName(QStringLiteral("PanelMinimize"));
    ButtonCalcListMinimize = new QToolButton(PanelMinimize);
    ButtonCalcListMinimize->setObjectName(QStringLiteral("ButtonCalcListMinimize"));
    ButtonCalcListMinimize->setText(QStringLiteral("-"));
    ButtonCalcListMinimize->setToolTip(Tr("Verkleinern"));
    auto* minimizeRow = new QHBoxLayout(PanelMinimize);
    minimizeRow->setContentsMargins(0, 0, 0, 0);
    minimizeRow->addStretch();
    minimizeRow->addWidget(ButtonCalcListMinimize);
    PanelMinimize->hide();
    auto* listPanel = new QVBoxLayout(PanelCalcList);
    listPanel->setContentsMargins(0, 0, 0, 0);
    listPanel->addWidget(PanelMinimize);
    auto* middle = new QHBoxLayout;
    listPanel->addLayout(middle, 1);
    middle->addLayout(lists, 1);
    middle->addLayout(buttons);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(RadioButtonCurrentCalc);
    layout->addWidget(RadioButtonOpenCalc);
    auto* selectionRow = new QHBoxLayout;
    selectionRow->addWidget(RadioButtonCalcSelection);
    selectionRow->addStretch();
    selectionRow->addWidget(LabelCalcCount);
    layout->addLayout(selectionRow);
    layout->addWidget(PanelCalcList, 1);
    layout->addWidget(LabelFullFileName);

    // Tab runs from the choice over the list to its buttons.
    QWidget* order[] = {RadioButtonCurrentCalc, RadioButtonOpenCalc, RadioButtonCalcSelection,
                        cxTLCalculations, CheckListCalc, ButtonCalcAdd, ButtonCalcDel,
                        ButtonCalcClear, ButtonOpenFileList, ButtonSaveFileList, ButtonCalcUp,
                        ButtonCalcDown, ButtonCalcListMaximize};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    // clicked comes only from the user, not from setChecked, so LoadFromReg can set the buttons
    // without running this handler and refreshes once at its end.
    for (QRadioButton* r : {RadioButtonCurrentCalc, RadioButtonOpenCalc, RadioButtonCalcSelection})
        connect(r, &QRadioButton::clicked, this, [this] { SelectionClicked(); });
    connect(ButtonCalcAdd, &QPushButton::clicked, this, [this] { AddCalc(); });
    connect(ButtonCalcDel, &QPushButton::clicked, this, [this] { DeleteSelectedNodes(); });
    connect(ButtonCalcClear, &QPushButton::clicked, this, [this] {
        if (YRKComCtrls::YRKMessageDlg(Tr("Moechten Sie die Liste loeschen?"), mtConfirmation,
                                       {mbYes, mbNo}, 0) == mrYes)
            ClearTree();
    });
    connect(ButtonCalcListMaximize, &QToolButton::clicked, this, [this] { SetListMinimized(false); });
    connect(ButtonCalcListMinimize, &QToolButton::clicked, this, [this] { SetListMinimized(true); });
    connect(ButtonCalcUp, &QToolButton::clicked, this, [this] { MoveUp(); });
    connect(ButtonCalcDown, &QToolButton::clicked, this, [this] { MoveDown(); });
    connect(ButtonOpenFileList, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(
            this, Tr("Dateiliste laden"), QString(),
            Tr("Fluvon Dateilisten (*.ffl);;Alle Dateien (*)"));
        if (!file.isEmpty()) LoadFileList(file);
    });
    connect(ButtonSaveFileList, &QPushButton::clicked, this, [this] {
        QFileDialog dialog(this, Tr("Dateiliste sichern"), QString(),
                           Tr("Fluvon Dateilisten (*.ffl);;Alle Dateien (*)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("ffl"));
        // The dialog asks before a file is replaced.
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            SaveFileList(dialog.selectedFiles().first());
    });
    connect(cxTLCalculations, &QTreeWidget::itemSelectionChanged, this,
            [this] { RefreshCalcControls(); });
    // A changed tick alters the count in LabelCalcCount. RefreshOpenCalcList blocks this signal
    // while it fills the list, as it is itself called from this refresh.
    connect(CheckListCalc, &QListWidget::itemChanged, this, [this] { RefreshCalcControls(); });
    connect(CheckListCalc, &QListWidget::currentRowChanged, this,
            [this] { RefreshCalcControls(); });
}

void TFormExportWizard::BuildActionPage() {
    QWidget* page = cxTabSheetAction;
    // As on the first page, the five action buttons must share one parent to exclude each other.
    ButtonPrintOptions = new QPushButton(Tr("Druckeinstellungen"), page);
    ButtonPrintOptions->setObjectName(QStringLiteral("ButtonPrintOptions"));
    ButtonPrintOptions->setToolTip(Tr("Einstellungen fuer den Ausdruck und den Pdf-Export bearbeiten"));
    RadioButtonPrint = new QRadioButton(Tr("Berechnung(en) ausdrucken"), page);
    RadioButtonPrint->setObjectName(QStringLiteral("RadioButtonPrint"));
    RadioButtonPrint->setChecked(true);
    RadioButtonPdf = new QRadioButton(Tr("Adobe Acrobat Dokument(e) erstellen"), page);
    RadioButtonPdf->setObjectName(QStringLiteral("RadioButtonPdf"));
    RadioButtonConvertFile =
        new QRadioButton(Tr("Berechnungen ins aktuelle Dateiformat konvertieren"), page);
    RadioButtonConvertFile->setObjectName(QStringLiteral("RadioButtonConvertFile"));
    CheckBoxConvertFileBackup = new QCheckBox(Tr("Sicherheitskopien erstellen"), page);
    CheckBoxConvertFileBackup->setObjectName(QStringLiteral("CheckBoxConvertFileBackup"));
    RadioButtonExport = new QRadioButton(Tr("Berechnungen in andere Formate exportieren:"), page);
    RadioButtonExport->setObjectName(QStringLiteral("RadioButtonExport"));
    RadioButtonSend = new QRadioButton(Tr("Berechnung(en) versenden"), page);
    RadioButtonSend->setObjectName(QStringLiteral("RadioButtonSend"));

    PanelTemplates = new QWidget(page);
    PanelTemplates->setObjectName(QStringLiteral("PanelTemplates"));
    cxTLExpTemp = new QTreeWidget(PanelTemplates);
    cxTLExpTemp->setObjectName(QStringLiteral("cxTLExpTemp"));
    cxTLExpTemp->setColumnCount(4);
    cxTLExpTemp->setHeaderLabels(
        {Tr("Name der Vorlage"), Tr("Sichtbarkeit"), Tr("Typ"), Tr("Dateiname")});
    cxTLExpTemp->setRootIsDecorated(false);
    cxTLExpTemp->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ButtonManageTemplates = new QPushButton(Tr("Vorlagen verwalten ..."), PanelTemplates);
    ButtonManageTemplates->setObjectName(QStringLiteral("ButtonManageTemplates"));
    ButtonOpenTemplate = new QPushButton(Tr("Vorlage oeffnen ..."), PanelTemplates);
    ButtonOpenTemplate->setObjectName(QStringLiteral("ButtonOpenTemplate"));
    auto* templateButtons = new QHBoxLayout;
    templateButtons->addStretch();
    templateButtons->addWidget(ButtonManageTemplates);
    templateButtons->addWidget(ButtonOpenTemplate);
    auto* templates = new QVBoxLayout(PanelTemplates);
    templates->setContentsMargins(Scale(18), 0, 0, 0);
    templates->addWidget(cxTLExpTemp, 1);
    templates->addLayout(templateButtons);

    auto* top = new QHBoxLayout;
    top->addWidget(RadioButtonPrint);
    top->addStretch();
    top->addWidget(ButtonPrintOptions);
    auto* backup = new QHBoxLayout;
    backup->addSpacing(Scale(18));
    backup->addWidget(CheckBoxConvertFileBackup);
    backup->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(RadioButtonPdf);
    layout->addWidget(RadioButtonConvertFile);
    layout->addLayout(backup);
    layout->addWidget(RadioButtonSend);
    layout->addWidget(RadioButtonExport);
    layout->addWidget(PanelTemplates, 1);
    layout->addStretch();

    QWidget* order[] = {RadioButtonPrint,       ButtonPrintOptions, RadioButtonPdf,
                        RadioButtonConvertFile, CheckBoxConvertFileBackup, RadioButtonSend,
                        RadioButtonExport,      cxTLExpTemp,        ButtonManageTemplates,
                        ButtonOpenTemplate};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    for (QRadioButton* r : {RadioButtonPrint, RadioButtonPdf, RadioButtonConvertFile,
                            RadioButtonExport, RadioButtonSend})
        connect(r, &QRadioButton::clicked, this, [this] { ActionClicked(); });
    // RefreshTemplateList blocks this signal while it rebuilds the tree and then makes the call
    // itself, so this serves choices made by the user.
    connect(cxTLExpTemp, &QTreeWidget::currentItemChanged, this,
            [this] { ActionOrTemplateChanged(); });
    connect(ButtonManageTemplates, &QPushButton::clicked, this, [this] { ManageTemplates(); });
    // Does nothing while no template is selected.
    connect(ButtonOpenTemplate, &QPushButton::clicked, this, [this] {
        if (TExportTemplate* t = CurrentTemplate()) t->OpenTemplate();
    });
    connect(ButtonPrintOptions, &QPushButton::clicked, this, [this] {
        if (FFQForm) FFQForm->ShowPrintOptions();
    });
}

void TFormExportWizard::BuildOptionsPage() {
    QWidget* page = cxTabSheetExtendedOptions;
    // Makes an edit field with its folder button, stores both in the fields passed by reference
    // and returns the row. The row has no parent until the caller adds it to a layout.
    auto folderRow = [this](QWidget* Parent, QLineEdit*& Edit, QToolButton*& Button,
                            const QString& EditName, const QString& ButtonName) {
        Edit = new QLineEdit(Parent);
        Edit->setObjectName(EditName);
        Edit->setMinimumWidth(Scale(360));
        Button = new QToolButton(Parent);
        Button->setObjectName(ButtonName);
        Button->setText(QStringLiteral("..."));
        auto* row = new QHBoxLayout;
        row->setContentsMargins(Scale(18), 0, 0, 0);
        row->addWidget(Edit, 1);
        row->addWidget(Button);
        return row;
    };
    CheckBoxSaveFiles = new QCheckBox(Tr("Dateien speichern:"), page);
    CheckBoxSaveFiles->setObjectName(QStringLiteral("CheckBoxSaveFiles"));
    QHBoxLayout* saveRow = folderRow(page, EditSaveFolder, ButtonSaveFolder,
                                     QStringLiteral("EditSaveFolder"),
                                     QStringLiteral("ButtonSaveFolder"));
    CheckBoxOpenFiles = new QCheckBox(Tr("Dateien oeffnen"), page);
    CheckBoxOpenFiles->setObjectName(QStringLiteral("CheckBoxOpenFiles"));
    CheckBoxOpenFiles->setChecked(true);
    CheckBoxSendFiles = new QCheckBox(Tr("Dateien senden"), page);
    CheckBoxSendFiles->setObjectName(QStringLiteral("CheckBoxSendFiles"));

    PanelPdf = new QWidget(page);
    PanelPdf->setObjectName(QStringLiteral("PanelPdf"));
    CheckBoxSaveAsPdf = new QCheckBox(Tr("Als PDF speichern:"), PanelPdf);
    CheckBoxSaveAsPdf->setObjectName(QStringLiteral("CheckBoxSaveAsPdf"));
    auto* pdf = new QVBoxLayout(PanelPdf);
    pdf->setContentsMargins(0, 0, 0, 0);
    pdf->addWidget(CheckBoxSaveAsPdf);
    pdf->addLayout(folderRow(PanelPdf, EditPdfSaveFolder, ButtonPdfSaveFolder,
                             QStringLiteral("EditPdfSaveFolder"),
                             QStringLiteral("ButtonPdfSaveFolder")));

    PanelUpdate = new QWidget(page);
    PanelUpdate->setObjectName(QStringLiteral("PanelUpdate"));
    CheckBoxConvert = new QCheckBox(Tr("Dateien mit dieser Fluvon-Version aktualisieren"),
                                    PanelUpdate);
    CheckBoxConvert->setObjectName(QStringLiteral("CheckBoxConvert"));
    CheckBoxConvertBackup = new QCheckBox(Tr("Sicherheitskopien erstellen"), PanelUpdate);
    CheckBoxConvertBackup->setObjectName(QStringLiteral("CheckBoxConvertBackup"));
    auto* update = new QVBoxLayout(PanelUpdate);
    update->setContentsMargins(0, 0, 0, 0);
    update->addWidget(CheckBoxConvert);
    auto* backupRow = new QHBoxLayout;
    backupRow->addSpacing(Scale(18));
    backupRow->addWidget(CheckBoxConvertBackup);
    backupRow->addStretch();
    update->addLayout(backupRow);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(CheckBoxSaveFiles);
    layout->addLayout(saveRow);
    layout->addWidget(CheckBoxOpenFiles);
    layout->addWidget(CheckBoxSendFiles);
    layout->addSpacing(Scale(8));
    layout->addWidget(PanelPdf);
    layout->addSpacing(Scale(8));
    layout->addWidget(PanelUpdate);
    layout->addStretch();

    connect(ButtonSaveFolder, &QToolButton::clicked, this, [this] { ChooseSaveFolder(); });
    connect(ButtonPdfSaveFolder, &QToolButton::clicked, this, [this] { ChoosePdfFolder(); });
    // While both folders are equal the PDF folder follows the save folder. With both at "D:/A",
    // typing "D:/AB" here changes both; once the PDF field is set to "D:/P" the link is off and it
    // keeps that value.
    connect(EditSaveFolder, &QLineEdit::textChanged, this, [this](const QString& Text) {
        if (FPdfFolderIsSame) EditPdfSaveFolder->setText(Text);
    });
    // Works the link out again on each change. When the handler above copies the text, both are
    // equal and the link stays on; typing the save folder's text by hand turns it on again.
    connect(EditPdfSaveFolder, &QLineEdit::textChanged, this, [this](const QString& Text) {
        FPdfFolderIsSame = Text == EditSaveFolder->text();
    });
    connect(CheckBoxConvert, &QCheckBox::clicked, this, [this] { RefreshControls(false); });
}

// The keys do what the buttons do and only while the button is enabled. A handled key is
// swallowed; everything else goes to the base class.
bool TFormExportWizard::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == cxTLCalculations && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (key == Qt::Key_Insert && ButtonCalcAdd->isEnabled()) {
            AddCalc();
            return true;
        }
        if (key == Qt::Key_Delete && ButtonCalcDel->isEnabled()) {
            DeleteSelectedNodes();
            return true;
        }
    }
    return TFormExtWizard::eventFilter(Watched, Event);
}

// ---- properties ----

void TFormExportWizard::SetFQForm(TFormFluvonMain* Value) {
    FFQForm = Value;
    FrameParamList1->SetFQForm(Value);
    // RefreshOpenCalcList fills only an empty list, so the calculations of the former window have
    // to go here.
    CheckListCalc->clear();
    RefreshTemplateList();
    // Loaded again because the names of the last template and the file list now carry the window's
    // object name.
    LoadFromReg();
}

// With files on disk this is the set of kinds found in the list; otherwise it is the kind of the
// main window. Files without a kind add nothing. RefreshTemplateList takes an empty set as all
// kinds.
TCalcKinds TFormExportWizard::CalcKinds() const {
    TCalcKinds kinds;
    if (!RadioButtonCalcSelection->isChecked()) {
        if (FFQForm && FFQForm->CalcKind() != CalcTypes::cNoCalcKind) kinds.Include(FFQForm->CalcKind());
        return kinds;
    }
    for (int32_t i = 0; i < FFQExport->FileList().Count(); ++i) {
        const TECalcKind kind = FFQExport->FileList().Items(i)->CalcKind();
        if (kind != CalcTypes::cNoCalcKind) kinds.Include(kind);
    }
    return kinds;
}

// The entry belongs to FTemplateEntries, so the pointer is valid until RefreshTemplateList runs
// again. Null when no row is current.
TTemplDataForList* TFormExportWizard::CurrentTemplateForList() const {
    QTreeWidgetItem* node = cxTLExpTemp->currentItem();
    if (!node) return nullptr;
    return reinterpret_cast<TTemplDataForList*>(node->data(0, Qt::UserRole).value<quintptr>());
}

TExportTemplate* TFormExportWizard::CurrentTemplate() const {
    TTemplDataForList* entry = CurrentTemplateForList();
    return entry ? dynamic_cast<TExportTemplate*>(entry->TemplateObj()) : nullptr;
}

TEExportTemplateKind TFormExportWizard::SelectedFormat() const {
    TExportTemplate* t = CurrentTemplate();
    return t ? t->GetTemplateKind() : etkNone;
}

// Gives a setting its own value per main window: "FileSelection" with a window named "FormA"
// becomes "FileSelection.FormA". Without a window, or with an unnamed one, the plain name is used.
QString TFormExportWizard::RegName(const QString& Name, bool PerWindow) const {
    if (PerWindow && FFQForm && !FFQForm->objectName().isEmpty())
        return Name + u'.' + FFQForm->objectName();
    return Name;
}

// ---- steps ----

bool TFormExportWizard::FolderValid(const QString& Folder) {
    const QString text = Folder.trimmed();
    if (text.isEmpty()) return false;
    const QFileInfo info(text);
    if (info.isDir()) return true;
    // A file of that name is in the way of the folder. For a name that does not exist yet, the
    // parent decides: "D:/Out/New" passes when "D:/Out" exists, while "D:/Out/New/Sub" does not as
    // long as "New" is missing.
    if (info.exists()) return false;
    // One new folder below an existing one.
    return QFileInfo(info.absolutePath()).isDir();
}

bool TFormExportWizard::CheckStep(int32_t Index) {
    switch (Index) {
    case 0:
        // For files on disk the listed rows count, not the selected ones. For open calculations at
        // least one tick is needed, and the current calculation needs nothing more.
        if (RadioButtonCalcSelection->isChecked()) return cxTLCalculations->topLevelItemCount() > 0;
        if (RadioButtonOpenCalc->isChecked()) {
            for (int i = 0; i < CheckListCalc->count(); ++i)
                if (CheckListCalc->item(i)->checkState() == Qt::Checked) return true;
            return false;
        }
        return true;
    case 1:
        return !RadioButtonExport->isChecked() || CurrentTemplate() != nullptr;
    case 4: {
        // Asks isHidden, which gives the state RefreshControls set. isVisible would also be false
        // whenever the page around the panel is not on the screen.
        const bool pdfPanel = !PanelPdf->isHidden();
        // The results must go somewhere: opened, saved, sent or written as PDF. Printing and
        // sending are a destination in themselves. The PDF box counts only with its panel, as it
        // may still be ticked from the settings.
        if (!RadioButtonPrint->isChecked() && !RadioButtonSend->isChecked() &&
            !CheckBoxOpenFiles->isChecked() && !CheckBoxSaveFiles->isChecked() &&
            !CheckBoxSendFiles->isChecked() && !(pdfPanel && CheckBoxSaveAsPdf->isChecked()))
            return false;
        if (CheckBoxSaveFiles->isChecked() && !FolderValid(EditSaveFolder->text())) return false;
        if (pdfPanel && CheckBoxSaveAsPdf->isChecked() && !FolderValid(EditPdfSaveFolder->text()))
            return false;
        return true;
    }
    default:
        return true;
    }
}

QString TFormExportWizard::StepFaultMessage(int32_t Index) {
    switch (Index) {
    case 0:
        return Tr("Sie haben keine Berechnung ausgewaehlt!");
    case 1:
        return Tr("Bitte waehlen Sie eine Vorlage aus!");
    case 4:
        // CheckStep gives only true or false, so the folder tests are repeated here to choose the
        // message. A change to the folder conditions in one must be made in the other.
        if ((CheckBoxSaveFiles->isChecked() && !FolderValid(EditSaveFolder->text())) ||
            (!PanelPdf->isHidden() && CheckBoxSaveAsPdf->isChecked() &&
             !FolderValid(EditPdfSaveFolder->text())))
            return Tr("Der Ordner existiert nicht oder kann nicht erstellt werden!");
        return Tr("Sie muessen die Dateien oeffnen oder speichern!");
    default:
        return {};
    }
}

// Words the three boxes for the kind of file the action makes. For other actions, or an export
// without a template, the captions stay as they were.
void TFormExportWizard::SetActionCaptions() {
    if (RadioButtonPdf->isChecked()) {
        CheckBoxSaveFiles->setText(Tr("Adobe Acrobat Dokument(e) in folgendem Ordner speichern:"));
        CheckBoxOpenFiles->setText(Tr("Adobe Acrobat Dokument(e) anzeigen"));
        CheckBoxSendFiles->setText(Tr("Adobe Acrobat Dokument(e) senden"));
    } else if (RadioButtonExport->isChecked() && SelectedFormat() != etkNone) {
        const TEExportTemplateKind kind = SelectedFormat();
        CheckBoxSaveFiles->setText(TExportTemplFileExt::TextOfKind(kind, etkSave));
        CheckBoxOpenFiles->setText(TExportTemplFileExt::TextOfKind(kind, etkOpen));
        CheckBoxSendFiles->setText(TExportTemplFileExt::TextOfKind(kind, etkSend));
    }
}

void TFormExportWizard::SetListMinimized(bool Value) {
    // StepNext and StepBack call this each time, so asking for the state already held must change
    // nothing.
    if (Value == fListMinimized) return;
    fListMinimized = Value;
    PanelCalcList->layout()->setContentsMargins(
        Value ? QMargins() : QMargins(Scale(8), Scale(8), Scale(8), Scale(8)));
    if (Value) {
        PanelMinimize->hide();
        ButtonCalcListMaximize->show();
        // Inserting into the page's layout makes the page the panel's parent again. The index is
        // the place noted when it was taken out, and stretch 1 is what it had when built.
        static_cast<QVBoxLayout*>(cxTabSheetCalculation->layout())
            ->insertWidget(FListPanelIndex, PanelCalcList, 1);
        PanelCalcList->show();
        return;
    }
    // Must be read before removeWidget, after which the layout no longer knows the panel's place.
    FListPanelIndex = cxTabSheetCalculation->layout()->indexOf(PanelCalcList);
    cxTabSheetCalculation->layout()->removeWidget(PanelCalcList);
    // With the window as parent the panel can cover the step header and the whole page. Qt hides a
    // widget that gets a new parent, hence the show below; raise puts it over its siblings.
    PanelCalcList->setParent(this);
    ButtonCalcListMaximize->hide();
    PanelMinimize->show();
    PlaceListPanel();
    PanelCalcList->show();
    PanelCalcList->raise();
}

void TFormExportWizard::PlaceListPanel() {
    // In its normal state the panel is placed by the page's layout, and setting a geometry here
    // would work against it.
    if (fListMinimized) return;
    // Over everything above the buttons, with a margin of its own.
    PanelCalcList->setGeometry(0, 0, width(), PanelButtons->geometry().top());
}

void TFormExportWizard::resizeEvent(QResizeEvent* Event) {
    TFormExtWizard::resizeEvent(Event);
    // The enlarged panel is in no layout, so it has to be fitted to the new size by hand.
    PlaceListPanel();
}

void TFormExportWizard::StepNext() {
    // An enlarged list belongs to the window and not to the page, so it would still cover
    // everything after the page changes.
    SetListMinimized(true);
    TFormExtWizard::StepNext();
    // The base class has finished the wizard, so there is no next page to prepare.
    if (result() == QDialog::Accepted) return;
    RefreshControls(true);
    const int32_t index = CurrentPageIndex();
    // The kinds of the calculations chosen in step 0 decide which templates are offered, so the
    // list is built anew on arrival.
    if (index == 1) {
        RefreshTemplateList();
        ActionOrTemplateChanged();
    }
    // The printables of the calculation the window shows.
    if (index == 3 && FFQForm) FrameSelectGraphics1->RefreshList(FFQForm->GetCurrentGUID());
    // The wording depends on the action and template chosen in step 1.
    if (index == 4) SetActionCaptions();
}

void TFormExportWizard::StepBack() {
    SetListMinimized(true);
    TFormExtWizard::StepBack();
}

void TFormExportWizard::DoBeforeClose() {
    TExportTemplate* t = CurrentTemplate();
    if (!RadioButtonCalcSelection->isChecked() || !t) return;
    // Replaces the template's own list by the files of the tree. For the other two sources nothing
    // is written, as the calculation mode set by RefreshCalculationMode covers them.
    t->ClearCalculations();
    for (int i = 0; i < cxTLCalculations->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = cxTLCalculations->topLevelItem(i);
        // AddNode sets this mark to 1 for files that are open or already in the FQ7 format; the
        // others are left out.
        if (node->data(0, Qt::UserRole + 1).toInt() == 1)
            t->AddCalculation(node->text(colFullName));
    }
}

// ---- refreshing ----

void TFormExportWizard::RefreshControls(bool Flag) {
    // Derives pages, panels and boxes from the choices made so far, so it has to be called after
    // each change to the source, the action or the template. The parameter and graphics pages
    // appear only when the template uses such content.
    TExportTemplate* t = CurrentTemplate();
    const bool disk = RadioButtonCalcSelection->isChecked();
    PageList()->MakeVisible(cxTabSheetParameter, t && t->Parameters() != psNone);
    PageList()->MakeVisible(cxTabSheetGraphics,
                            t && (t->Tables() != tsNoneTables || t->Graphics() != gsNone));
    RadioButtonConvertFile->setVisible(disk);
    CheckBoxConvertFileBackup->setVisible(disk);
    // The convert button was just hidden, so it must not remain the chosen action. This has to
    // come before the lines below, which read the action buttons. setChecked sends no clicked
    // signal, so ActionClicked does not run.
    if (RadioButtonConvertFile->isChecked() && !disk) RadioButtonExport->setChecked(true);
    CheckBoxConvertFileBackup->setEnabled(RadioButtonConvertFile->isChecked());
    PanelTemplates->setVisible(RadioButtonExport->isChecked());
    ButtonPrintOptions->setEnabled(RadioButtonPrint->isChecked() || RadioButtonPdf->isChecked());

    // Export always has the options page. PDF has it only with the AmyUni export or a Microsoft
    // PDF printer as export printer. Printing, sending and converting have none, and Process then
    // drops the page's boxes.
    bool optionsPage = false;
    if (RadioButtonExport->isChecked()) {
        optionsPage = true;
    } else if (RadioButtonPdf->isChecked()) {
        TMainOptions* options = UMainOptions::MainOptions();
        optionsPage = options && (options->WantAmyUni(pdfcExport) ||
                                  TPrintTools::IsMsPdfPrinter(options->ExportPrinter()));
    }
    PageList()->MakeVisible(cxTabSheetExtendedOptions, optionsPage);

    const bool exportOrSend = RadioButtonExport->isChecked() || RadioButtonSend->isChecked();
    PanelUpdate->setVisible(exportOrSend && disk);
    // With an FQ6 file in the list the convert box is locked, and Flag also ticks it. A click on
    // the box itself comes in with Flag false, so that the user's own choice is only followed up,
    // not replaced.
    const bool anyOld = disk && FFQExport->FileList().IsAnyFQ6FileInList();
    CheckBoxConvert->setEnabled(!anyOld && exportOrSend);
    if (Flag && anyOld) CheckBoxConvert->setChecked(true);
    // Comes after the line that may tick the convert box, so that the backup box matches the final
    // state.
    CheckBoxConvertBackup->setEnabled(CheckBoxConvert->isChecked());
    PageList()->UncheckFrom(cxTabSheetParameter);
    // Saving as PDF is offered for Excel templates only. CheckStep and Process ask whether this
    // panel is hidden before they heed its box.
    PanelPdf->setVisible(RadioButtonExport->isChecked() && SelectedFormat() == etkExcel);
    InitCheckList();
    RefreshButtons();
    RefreshCalcControls();
}

void TFormExportWizard::RefreshCalcControls() {
    const bool disk = RadioButtonCalcSelection->isChecked();
    const bool open = RadioButtonOpenCalc->isChecked();
    cxTLCalculations->setVisible(disk);
    cxTLCalculations->setEnabled(disk);
    CheckListCalc->setVisible(open);
    CheckListCalc->setEnabled(open);
    // Filled before the rows and ticks are counted below, so the first change to this source
    // already shows the right count.
    if (open) RefreshOpenCalcList();
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonCalcAdd, ButtonCalcDel,
                                                      ButtonCalcClear, ButtonOpenFileList,
                                                      ButtonSaveFileList, ButtonCalcUp,
                                                      ButtonCalcDown})
        w->setVisible(disk || open);
    ButtonCalcListMaximize->setVisible((disk || open) && fListMinimized);
    const int files = cxTLCalculations->topLevelItemCount();
    const QList<QTreeWidgetItem*> selected = cxTLCalculations->selectedItems();
    bool canUp = false;
    bool canDown = false;
    if (disk && !selected.isEmpty()) {
        canUp = cxTLCalculations->indexOfTopLevelItem(selected.first()) > 0 ||
                std::any_of(selected.begin(), selected.end(), [this](QTreeWidgetItem* n) {
                    return cxTLCalculations->indexOfTopLevelItem(n) > 0 &&
                           !cxTLCalculations->topLevelItem(cxTLCalculations->indexOfTopLevelItem(n) - 1)
                                ->isSelected();
                });
        // Down is possible when a selected row has an unselected one below it, the same test
        // MoveDown uses. Of rows 0 to 4, selecting 1 and 2 allows it because of row 3; selecting 3
        // and 4 does not, as 4 is last and the row below 3 is selected.
        canDown = std::any_of(selected.begin(), selected.end(), [this, files](QTreeWidgetItem* n) {
            const int i = cxTLCalculations->indexOfTopLevelItem(n);
            return i < files - 1 && !cxTLCalculations->topLevelItem(i + 1)->isSelected();
        });
    } else if (open && CheckListCalc->currentRow() >= 0) {
        canUp = CheckListCalc->currentRow() > 0;
        canDown = CheckListCalc->currentRow() < CheckListCalc->count() - 1;
    }
    ButtonCalcUp->setEnabled(canUp);
    ButtonCalcDown->setEnabled(canDown);
    ButtonOpenFileList->setEnabled(disk);
    // Saving a list is offered from two files on.
    ButtonSaveFileList->setEnabled(disk && files > 1);
    ButtonCalcAdd->setEnabled(disk);
    ButtonCalcDel->setEnabled(disk && !selected.isEmpty());
    ButtonCalcClear->setEnabled(disk && files > 0);
    // All rows count for files on disk, but only the ticked ones for open calculations. A count of
    // 0, and the current calculation, leave the label empty.
    int count = 0;
    if (disk) {
        count = files;
    } else if (open) {
        for (int i = 0; i < CheckListCalc->count(); ++i)
            if (CheckListCalc->item(i)->checkState() == Qt::Checked) ++count;
    }
    LabelCalcCount->setText((disk || open) && count > 0
                                ? Tr("%d Berechnungen").replace(QStringLiteral("%d"), QString::number(count))
                                : QString());
    QString full;
    if (disk && cxTLCalculations->currentItem())
        full = cxTLCalculations->currentItem()->text(colFullName);
    LabelFullFileName->setText(full);
}

// Writes the source chosen in step 0 into the selected template. The template object comes from
// the global list and keeps its mode, so this has to be repeated whenever another one is selected.
void TFormExportWizard::RefreshCalculationMode() {
    if (TExportTemplate* t = CurrentTemplate())
        t->SetCalculationMode(RadioButtonCurrentCalc->isChecked() ? etcmCurrent
                              : RadioButtonOpenCalc->isChecked()  ? etcmAllOpen
                                                                  : etcmSelection);
}

void TFormExportWizard::ActionOrTemplateChanged() {
    RefreshControls(true);
    RefreshCalculationMode();
}

void TFormExportWizard::SelectionClicked() {
    RefreshCalcControls();
    RefreshCalculationMode();
    ActionOrTemplateChanged();
    UncheckFromAction();
}

// RefreshTemplateList returns at once unless export is chosen, so the second call is what updates
// the controls for the other actions.
void TFormExportWizard::ActionClicked() {
    RefreshTemplateList();
    ActionOrTemplateChanged();
}

void TFormExportWizard::UncheckFromAction() {
    PageList()->UncheckFrom(cxTabSheetAction);
}

void TFormExportWizard::RefreshTemplateList() {
    if (!RadioButtonExport->isChecked()) return;
    // Notes the selected file before the rows go, so that the same template can be selected again
    // after the rebuild. Without a selection the last noted name is kept.
    if (TTemplDataForList* focused = CurrentTemplateForList()) FBookmark = focused->FileName();
    {
        // Without the block, clearing would report a changed current row and run
        // ActionOrTemplateChanged in the middle of the rebuild.
        const QSignalBlocker block(cxTLExpTemp);
        cxTLExpTemp->clear();
    }
    // Freed only after the tree is empty, because its nodes point to these entries.
    FTemplateEntries.clear();
    TExpTempDataList list;
    const TCalcKinds kinds = CalcKinds();
    list.SetCalcKinds(kinds.IsEmpty() ? Fluvon::Export::TempDataList::AllCalcKinds() : kinds);
    list.BuildList();
    QTreeWidgetItem* toFocus = nullptr;
    QTreeWidgetItem* fromReg = nullptr;
    const QSignalBlocker block(cxTLExpTemp);
    for (int32_t i = 0; i < list.Count(); ++i) {
        const QString fileName = list.GetFullFileNames(i);
        // A template without a settings file, either ".fqe" or ".fqe_u8", is not listed.
        const QString settings = fileName + QStringLiteral(".fqe_u8");
        if (!QFileInfo::exists(fileName + QStringLiteral(".fqe")) && !QFileInfo::exists(settings))
            continue;
        TExportTemplate* t =
            Fluvon::Export::TempGlobalList::ExpTempGlobalList().TemplateOfFileName(fileName, true);
        if (!t) continue;
        // The node keeps the entry's address. Moving the unique_ptr into FTemplateEntries does not
        // move the entry itself, so the address stays good when the vector grows.
        auto entry = std::make_unique<TTemplDataForList>();
        entry->SetTemplateObj(t);
        entry->SetFileName(fileName);
        entry->SetIsChanged(false);
        entry->SetIsPrivate(!t->IsPublic());
        auto* node = new QTreeWidgetItem(cxTLExpTemp);
        const QString caption = t->Caption().isEmpty() ? QFileInfo(fileName).fileName()
                                                       : t->Caption();
        node->setText(0, caption);
        node->setText(1, t->IsPublic() ? Rtl::Translate(QStringLiteral("Oeffentlich"))
                                       : Rtl::Translate(QStringLiteral("Privat")));
        const TFileExtList* group =
            Fluvon::Export::FileExt::ExportTemplFileExt().ItemOfKind(t->GetTemplateKind());
        node->setText(2, group ? group->Caption : QString());
        node->setText(3, QFileInfo(fileName).fileName());
        node->setToolTip(0, t->Hint());
        node->setData(0, Qt::UserRole, QVariant::fromValue(quintptr(entry.get())));
        // The bookmark may hold the template's name or that of its settings file, so both are
        // compared. It goes before the template stored in the settings, and when neither is found
        // no row is selected.
        if (fileName == FBookmark || settings == FBookmark) toFocus = node;
        if (fileName == FDefaultTemplateFromReg) fromReg = node;
        FTemplateEntries.push_back(std::move(entry));
    }
    if (!toFocus) toFocus = fromReg;
    if (toFocus) cxTLExpTemp->setCurrentItem(toFocus);
    // The signals are still blocked here, so the new selection has to be announced by this call.
    ActionOrTemplateChanged();
}

void TFormExportWizard::RefreshOpenCalcList() {
    // Fills only an empty list. RefreshCalcControls calls this again and again, and the user's
    // ticks and order must survive that.
    if (CheckListCalc->count() > 0 || !FFQForm || !FFQForm->CalculationList()) return;
    tCalculationList* list = FFQForm->CalculationList();
    const QSignalBlocker block(CheckListCalc);
    for (int32_t i = 0; i < list->Count(); ++i) {
        auto* item = new QListWidgetItem(list->Items(i), CheckListCalc);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        // Without a description, a file list or a file of that GUID the row stores a null pointer,
        // and Process leaves such a row out.
        TFQFile* file = list->Desc(i) && UFQFile::FQFileList()
                            ? UFQFile::FQFileList()->FileOfGUID(list->Desc(i)->GUID(), false)
                            : nullptr;
        item->setData(Qt::UserRole, QVariant::fromValue(quintptr(file)));
    }
}

// ---- files ----

QTreeWidgetItem* TFormExportWizard::AddNode(TFileInfoForMassProc* Entry) {
    auto* node = new QTreeWidgetItem(cxTLCalculations);
    node->setText(colFileName, Entry->FileName());
    node->setText(colFullName, Entry->FilePath());
    node->setText(colPath, Entry->Path());
    node->setText(colModule, CalcTypes::ShownModuleCaption(Entry->CalcKind()));
    node->setToolTip(colFileName, Entry->FilePath());
    node->setData(0, Qt::UserRole, QVariant::fromValue(quintptr(Entry)));
    // The lambda runs on the spot and tells whether one of the batch's open files has this path.
    // Without a global file list it is not run and the answer is false.
    const bool open = UFQFile::FQFileList() && [&] {
        for (TFQFile* f : FFQExport->OpenFileList())
            if (f && f->FileName() == Entry->FilePath()) return true;
        return false;
    }();
    // DoBeforeClose reads this mark: 1 lets the file into the template's calculation list. A file
    // that is not in the FQ7 format gets 1 only when it is open, and its name is shown in dark red
    // either way.
    node->setData(0, Qt::UserRole + 1, (open || Entry->IsFQ7File()) ? 1 : 0);
    if (!Entry->IsFQ7File()) node->setForeground(colFileName, QBrush(Qt::darkRed));
    return node;
}

void TFormExportWizard::AddFiles(const QStringList& Files, bool Warn) {
    bool anyOld = false;
    for (const QString& file : Files) {
        if (file.isEmpty()) continue;
        TFileInfoForMassProc* entry = FFQExport->FileList().Add(file, fsUnknown, faUndefined);
        bool listed = false;
        // The full name, compared exactly, decides whether the file already has a row, so adding a
        // file twice gives no second node.
        for (int i = 0; i < cxTLCalculations->topLevelItemCount(); ++i)
            if (cxTLCalculations->topLevelItem(i)->text(colFullName) == file) listed = true;
        if (!listed) AddNode(entry);
        if (!entry->IsFQ7File()) anyOld = true;
    }
    // One warning for the whole call, however many older files it brought. Callers can turn it off
    // with Warn.
    if (Warn && anyOld)
        YRKComCtrls::YRKMessageDlg(Tr("Dateien im Fluvon 5/6 Format hinzugefuegt!"), mtWarning,
                                   {mbOK}, 0);
    for (int c = 0; c < cxTLCalculations->columnCount(); ++c)
        cxTLCalculations->resizeColumnToContents(c);
    // New files can change the set of calculation kinds, and with it the templates on offer.
    RefreshTemplateList();
    RefreshControls(true);
}

void TFormExportWizard::AddCalc() {
    QStringList filters;
    auto filterOf = [](TECalcKind Kind) {
        const QString ext = CalcTypes::CalcFileExt(Kind);
        return CalcTypes::ShownModuleCaption(Kind) + QStringLiteral(" (*.") + ext +
               QStringLiteral(")");
    };
    // These kinds come first in the file dialog, whose first filter is the one preselected: the
    // main window's kind, or else the kinds of a template that is not meant for all modules.
    TCalcKinds first;
    if (FFQForm && FFQForm->CalcKind() != CalcTypes::cNoCalcKind) {
        first.Include(FFQForm->CalcKind());
    } else if (TExportTemplate* t = CurrentTemplate(); t && !t->WantAllModules()) {
        first = t->CalcKinds();
    }
    // Two passes over all kinds, first those in the set and then the rest, so a kind with a file
    // extension appears exactly once. Kinds without an extension are left out.
    for (int k = 0; k < cCalcKindCount; ++k)
        if (first.Contains(TECalcKind(k)) && !CalcTypes::CalcFileExt(TECalcKind(k)).isEmpty())
            filters << filterOf(TECalcKind(k));
    for (int k = 0; k < cCalcKindCount; ++k)
        if (!first.Contains(TECalcKind(k)) && !CalcTypes::CalcFileExt(TECalcKind(k)).isEmpty())
            filters << filterOf(TECalcKind(k));
    filters << Tr("Alle Dateien (*)");
    const QString start = RegReadStr(RegSection(), QStringLiteral("CalculationPath"), QString());
    QFileDialog dialog(this, Tr("Berechnungen"), start, filters.join(QStringLiteral(";;")));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // Cancelling leaves both the list and the remembered folder as they were.
    if (dialog.exec() != QDialog::Accepted) return;
    RegWriteStr(RegSection(), QStringLiteral("CalculationPath"),
                dialog.directory().absolutePath());
    AddFiles(dialog.selectedFiles());
}

void TFormExportWizard::DeleteSelectedNodes() {
    // selectedItems returns a list of its own, so nodes can be deleted while it is walked.
    for (QTreeWidgetItem* node : cxTLCalculations->selectedItems()) {
        if (!FRefreshingFileListTree) {
            // The entry is read from the node and removed from the batch first, since the address
            // is lost with the node. Deleting the node also takes it out of the tree.
            TFileInfoForMassProc* entry = EntryOfNode(node);
            FFQExport->FileList().Delete(FFQExport->FileList().IndexOf(entry));
        }
        delete node;
    }
    RefreshControls(true);
}

void TFormExportWizard::ClearTree() {
    // Empties the batch's list along with the tree, unless the flag says that only the rows are
    // being rebuilt.
    if (!FRefreshingFileListTree) FFQExport->FileList().Clear();
    cxTLCalculations->clear();
    RefreshControls(true);
}

void TFormExportWizard::MoveUp() {
    if (RadioButtonOpenCalc->isChecked()) {
        const int row = CheckListCalc->currentRow();
        // Row 0 cannot go up. Beyond that there are at least two rows, so the list is never empty
        // between taking and inserting; an empty one would be filled anew by RefreshOpenCalcList.
        if (row <= 0) return;
        CheckListCalc->insertItem(row - 1, CheckListCalc->takeItem(row));
        CheckListCalc->setCurrentRow(row - 1);
        return;
    }
    // Going from top to bottom moves a selected block as a whole. With rows 2 and 3 selected, 2
    // changes places with 1; then 3 finds that unselected row above it and follows, giving rows 1
    // and 2. A block already at the top stays, as row 1 has a selected row above.
    for (int i = 1; i < cxTLCalculations->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = cxTLCalculations->topLevelItem(i);
        if (!node->isSelected() || cxTLCalculations->topLevelItem(i - 1)->isSelected()) continue;
        cxTLCalculations->takeTopLevelItem(i);
        cxTLCalculations->insertTopLevelItem(i - 1, node);
        // Taking a node out of the tree drops its selection, which is needed for the next press of
        // the button.
        node->setSelected(true);
    }
    RefreshCalcControls();
}

void TFormExportWizard::MoveDown() {
    if (RadioButtonOpenCalc->isChecked()) {
        const int row = CheckListCalc->currentRow();
        if (row < 0 || row >= CheckListCalc->count() - 1) return;
        CheckListCalc->insertItem(row + 1, CheckListCalc->takeItem(row));
        CheckListCalc->setCurrentRow(row + 1);
        return;
    }
    // Runs from the bottom up, the mirror of MoveUp. Of five rows with 1 and 2 selected, 2 moves
    // to 3 first and leaves an unselected row for 1 to pass, giving rows 2 and 3. Going downwards,
    // row 1 would be skipped because 2 below it is selected.
    for (int i = cxTLCalculations->topLevelItemCount() - 2; i >= 0; --i) {
        QTreeWidgetItem* node = cxTLCalculations->topLevelItem(i);
        if (!node->isSelected() || cxTLCalculations->topLevelItem(i + 1)->isSelected()) continue;
        cxTLCalculations->takeTopLevelItem(i);
        cxTLCalculations->insertTopLevelItem(i + 1, node);
        node->setSelected(true);
    }
    RefreshCalcControls();
}

void TFormExportWizard::LoadFileList(const QString& FileName) {
    {
        FRefreshingFileListTree = true;
        // The nodes are removed before the batch loads its list, so that none is left pointing to
        // an entry of the old one.
        cxTLCalculations->clear();
        FRefreshingFileListTree = false;
    }
    try {
        FFQExport->FileList().LoadFromFile(FileName);
    } catch (const Exception& e) {
        // The entries read before the broken line stay.
        YRKComCtrls::YRKMessageDlg(e.Message(), mtError, {mbOK}, 0);
    }
    // Also runs after a failed load, so the tree shows whatever entries the batch's list now
    // holds.
    for (int32_t i = 0; i < FFQExport->FileList().Count(); ++i)
        AddNode(FFQExport->FileList().Items(i));
    RefreshTemplateList();
    RefreshControls(true);
}

void TFormExportWizard::SaveFileList(const QString& FileName) {
    try {
        FFQExport->FileList().SaveToFile(FileName);
    } catch (const Exception& e) {
        YRKComCtrls::YRKMessageDlg(e.Message(), mtError, {mbOK}, 0);
    }
}

void TFormExportWizard::ManageTemplates() {
    TFormEditExportTemplates dialog(FFQForm, FFQForm ? FFQForm->CalcKind() : CalcTypes::cNoCalcKind);
    dialog.exec();
    UncheckFromAction();
    // The templates may have been changed in the dialog, so the list is built again; the bookmark
    // brings the selection back when its file is still there.
    RefreshTemplateList();
}

void TFormExportWizard::ChooseSaveFolder() {
    // Pressing the folder button already ticks the box, and it stays ticked when the choice is
    // cancelled.
    CheckBoxSaveFiles->setChecked(true);
    QString folder = EditSaveFolder->text();
    // Taken before the save folder changes, since afterwards the two fields could no longer be
    // compared.
    const bool same = EditPdfSaveFolder->text() == EditSaveFolder->text();
    bool ok = false;
    // The hook receives the current folder by reference, puts the chosen one there and returns
    // false for cancel. Qt's dialog reports a cancel as an empty name.
    if (FolderHook()) {
        ok = FolderHook()(folder);
    } else {
        folder = QFileDialog::getExistingDirectory(this, Tr("Ordner auswaehlen"), folder);
        ok = !folder.isEmpty();
    }
    if (!ok) return;
    EditSaveFolder->setText(folder);
    if (same) EditPdfSaveFolder->setText(folder);
}

void TFormExportWizard::ChoosePdfFolder() {
    CheckBoxSaveAsPdf->setChecked(true);
    QString folder = EditPdfSaveFolder->text();
    bool ok = false;
    if (FolderHook()) {
        ok = FolderHook()(folder);
    } else {
        folder = QFileDialog::getExistingDirectory(this, Tr("Ordner auswaehlen"), folder);
        ok = !folder.isEmpty();
    }
    if (ok) EditPdfSaveFolder->setText(folder);
}

// ---- settings ----

void TFormExportWizard::LoadFromReg() {
    const QString section = RegSection();
    // Turns the stored identifier into a full file name. RefreshTemplateList selects that template
    // when it has no bookmark that matches.
    FDefaultTemplateFromReg = Fluvon::Export::TempDataList::FullFileNameOfIdent(
        RegReadStr(section, RegName(QStringLiteral("ExportTemplateLastSelection"), true),
                   QString()));
    CheckBoxSaveFiles->setChecked(RegReadBool(section, QStringLiteral("SaveFiles"), false));
    CheckBoxOpenFiles->setChecked(RegReadBool(section, QStringLiteral("OpenFiles"), true));
    CheckBoxSendFiles->setChecked(RegReadBool(section, QStringLiteral("SendFiles"), false));
    CheckBoxSaveAsPdf->setChecked(RegReadBool(section, QStringLiteral("SavePdfFiles"), false));
    CheckBoxConvert->setChecked(RegReadBool(section, QStringLiteral("Convert"), false));
    CheckBoxConvertBackup->setChecked(
        RegReadBool(section, QStringLiteral("ConvertBackup"), false));
    CheckBoxConvertFileBackup->setChecked(
        RegReadBool(section, QStringLiteral("ConvertFileBackup"), false));
    // The save folder falls back to the documents folder when nothing is stored, and the PDF
    // folder falls back to the save folder.
    QString saveFolder = RegReadStr(section, QStringLiteral("SaveFolder"), QString());
    if (saveFolder.isEmpty()) saveFolder = DocumentsFolder();
    const QString pdfFolder = RegReadStr(section, QStringLiteral("PdfSaveFolder"), saveFolder);
    // The link is off while the fields are filled, so that the first does not write into the
    // second. It is set explicitly afterwards, because a field whose text stays the same sends no
    // textChanged.
    FPdfFolderIsSame = false;
    EditSaveFolder->setText(saveFolder);
    EditPdfSaveFolder->setText(pdfFolder);
    FPdfFolderIsSame = saveFolder == pdfFolder;

    // 1 is open calculations and 2 files on disk; 0 and unknown numbers are the current
    // calculation. SaveToReg writes the same numbers.
    const int selection = RegReadInt(section, QStringLiteral("CalcSelect"), 0);
    (selection == 1   ? RadioButtonOpenCalc
     : selection == 2 ? RadioButtonCalcSelection
                      : RadioButtonCurrentCalc)
        ->setChecked(true);

    // The stored list of files on disk.
    QStringList files;
    // The files are stored as one value each, named by their position. Names that are not numbers
    // are ignored.
    const QString subSection = section + u'\\' + RegName(QStringLiteral("FileSelection"), true);
    if (SectionExists(subSection)) {
        TStringList names;
        ReadKeyNames(subSection, names);
        QList<int> numbers;
        for (int32_t i = 0; i < names.Count(); ++i) {
            bool ok = false;
            const int n = names[i].toInt(&ok);
            if (ok) numbers << n;
        }
        // Sorted as numbers to restore the order of the list; as text, "10" would come before "2".
        std::sort(numbers.begin(), numbers.end());
        for (int n : numbers)
            files << RegReadStr(subSection, QString::number(n), QString());
    } else {
        // Without that section the list is read from a single value holding all names. SaveToReg
        // writes the numbered form and deletes this value.
        TStringList old;
        RegReadStrings(section, RegName(QStringLiteral("FileSelection"), true), old);
        for (int32_t i = 0; i < old.Count(); ++i)
            files << old[i];
    }
    FRefreshingFileListTree = true;
    // Rows go before the batch's entries, which they point to.
    cxTLCalculations->clear();
    FRefreshingFileListTree = false;
    FFQExport->FileList().Clear();
    QStringList existing;
    // Files that are no longer there are dropped. As SaveToReg stores the rows of the tree, they
    // then leave the settings as well.
    for (const QString& f : files)
        if (!f.isEmpty() && QFileInfo(f).isFile()) existing << f;
    if (!existing.isEmpty()) {
        TFormCustomProgress* progress = fCustomProgress::FormProgress;
        if (progress) {
            progress->Reset(false);
            progress->SetShowCancelButton(false);
            progress->SetCaption(Tr("Die Dateien werden geprueft ..."));
            progress->show();
        }
        for (int i = 0; i < existing.size(); ++i) {
            // Runs from 0 to 1 over the files: three give 0, 0.5 and 1. A single file would divide
            // by zero and is given 0 instead.
            if (progress)
                progress->SetProgress(existing.size() > 1 ? Extended(i) / (existing.size() - 1)
                                                          : Extended(0));
            TFileInfoForMassProc* entry =
                FFQExport->FileList().Add(existing[i], fsUnknown, faUndefined);
            AddNode(entry);
        }
        if (progress) progress->close();
    }

    // The convert action only with files on disk.
    const int action = RegReadInt(section, QStringLiteral("Action"), 0);
    // The position in this array is the number SaveToReg stores, so the two orders must match. A
    // number outside 0 to 4 becomes print.
    QRadioButton* actions[] = {RadioButtonPrint, RadioButtonPdf, RadioButtonExport,
                               RadioButtonSend, RadioButtonConvertFile};
    QRadioButton* chosen = action >= 0 && action <= 4 ? actions[action] : RadioButtonPrint;
    if (chosen == RadioButtonConvertFile && selection != 2) chosen = RadioButtonExport;
    // Has to be set before RefreshTemplateList, which builds nothing unless export is the chosen
    // action.
    chosen->setChecked(true);
    RefreshTemplateList();
    ActionOrTemplateChanged();
}

void TFormExportWizard::SaveToReg() {
    const QString section = RegSection();
    // Without a selected template, for instance when only printing was chosen, the last stored
    // selection is kept.
    if (TTemplDataForList* entry = CurrentTemplateForList())
        RegWriteStr(section, RegName(QStringLiteral("ExportTemplateLastSelection"), true),
                    Fluvon::Export::TempDataList::IdentWithMarker(entry->FileName()));
    RegWriteBool(section, QStringLiteral("SaveFiles"), CheckBoxSaveFiles->isChecked());
    RegWriteBool(section, QStringLiteral("OpenFiles"), CheckBoxOpenFiles->isChecked());
    RegWriteBool(section, QStringLiteral("SendFiles"), CheckBoxSendFiles->isChecked());
    RegWriteBool(section, QStringLiteral("SavePdfFiles"), CheckBoxSaveAsPdf->isChecked());
    RegWriteBool(section, QStringLiteral("Convert"), CheckBoxConvert->isChecked());
    RegWriteBool(section, QStringLiteral("ConvertBackup"), CheckBoxConvertBackup->isChecked());
    RegWriteBool(section, QStringLiteral("ConvertFileBackup"),
                 CheckBoxConvertFileBackup->isChecked());
    // The numbers are the positions in LoadFromReg's array of action buttons, and a new action
    // needs an entry in both.
    const int action = RadioButtonPrint->isChecked()        ? 0
                       : RadioButtonPdf->isChecked()         ? 1
                       : RadioButtonExport->isChecked()      ? 2
                       : RadioButtonSend->isChecked()        ? 3
                       : RadioButtonConvertFile->isChecked() ? 4
                                                             : 0;
    RegWriteInt(section, QStringLiteral("Action"), action);
    RegWriteInt(section, QStringLiteral("CalcSelect"),
                RadioButtonOpenCalc->isChecked()        ? 1
                : RadioButtonCalcSelection->isChecked() ? 2
                                                        : 0);
    RegWriteStr(section, QStringLiteral("SaveFolder"), EditSaveFolder->text());
    RegWriteStr(section, QStringLiteral("PdfSaveFolder"), EditPdfSaveFolder->text());
    const QString subSection = section + u'\\' + RegName(QStringLiteral("FileSelection"), true);
    // Old values go first. A list of five replaced by one of three would otherwise leave "4" and
    // "5" behind, and they would be loaded again.
    RegDelAllValues(subSection);
    // Row 0 is stored as "1", row 1 as "2" and so on, which keeps the order the user gave the
    // files.
    for (int i = 0; i < cxTLCalculations->topLevelItemCount(); ++i)
        RegWriteStr(subSection, QString::number(i + 1),
                    cxTLCalculations->topLevelItem(i)->text(colFullName));
    RegDeleteValue(section, RegName(QStringLiteral("FileSelection"), true));
}

// ---- the batch ----

void TFormExportWizard::Process() {
    TFQExport* batch = FFQExport.get();
    // Passes the tree with its full name column, so files moved up or down reach the batch from
    // the rows as they stand now.
    batch->FileListFromTree(cxTLCalculations, colFullName);
    batch->cxTLCalculations = cxTLCalculations;
    batch->FQForm = FFQForm;
    // Built again on each run from the ticked rows, in their order on the page. Rows whose file
    // was not found hold null and are skipped.
    batch->OpenFileList().clear();
    for (int i = 0; i < CheckListCalc->count(); ++i)
        if (CheckListCalc->item(i)->checkState() == Qt::Checked)
            if (auto* file = reinterpret_cast<TFQFile*>(
                    CheckListCalc->item(i)->data(Qt::UserRole).value<quintptr>()))
                batch->OpenFileList() << file;
    batch->CalcSelection = RadioButtonOpenCalc->isChecked()        ? csOpen
                           : RadioButtonCalcSelection->isChecked() ? csList
                                                                   : csCurrent;
    batch->ExportAction = RadioButtonSend->isChecked()          ? eaSend
                          : RadioButtonPrint->isChecked()       ? eaPrint
                          : RadioButtonPdf->isChecked()         ? eaPdf
                          : RadioButtonConvertFile->isChecked() ? eaConvert
                                                                : eaExport;
    batch->CurrentTemplate = CurrentTemplate();
    batch->WantSaveFiles = CheckBoxSaveFiles->isChecked();
    batch->WantOpenFiles = CheckBoxOpenFiles->isChecked();
    batch->WantSendFiles = CheckBoxSendFiles->isChecked();
    // The box may be ticked from the settings while its panel does not apply, so it counts only
    // when RefreshControls has not hidden the panel.
    batch->WantConvert = CheckBoxConvert->isChecked() && !PanelUpdate->isHidden();
    // There are two backup boxes: the one beside the convert action, and the one for updating
    // files during an export or a send.
    batch->WantConvertBackup = batch->ExportAction == eaConvert
                                   ? CheckBoxConvertFileBackup->isChecked()
                                   : CheckBoxConvertBackup->isChecked();
    batch->SaveFolder = EditSaveFolder->text().trimmed();
    batch->PdfSaveFolder = EditPdfSaveFolder->text().trimmed();
    batch->WantSavePdf = CheckBoxSaveAsPdf->isChecked() && !PanelPdf->isHidden();
    // Page 4 only counts where it was shown.
    if (PageList()->Find(cxTabSheetExtendedOptions) &&
        !PageList()->Find(cxTabSheetExtendedOptions)->Visible() &&
        (batch->ExportAction == eaPrint || batch->ExportAction == eaSend ||
         batch->ExportAction == eaConvert)) {
        // These boxes keep their stored ticks even when the user never saw the page, so they are
        // cleared for the three actions that do without it. A PDF run keeps its values.
        batch->WantSaveFiles = false;
        batch->WantOpenFiles = false;
        batch->WantSendFiles = false;
        batch->WantSavePdf = false;
    }
    try {
        batch->Process();
    } catch (const Exception& e) {
        // A batch that stops with an exception is reported here, and the question about the folder
        // is not asked.
        YRKComCtrls::YRKMessageDlg(e.Message(), mtError, {mbOK}, 0);
        return;
    }
    if (!batch->Failures().isEmpty()) return;
    // Folders are written to only by the PDF and export actions, and the extra PDF folder only by
    // export.
    const bool savedFiles = batch->WantSaveFiles &&
                            (batch->ExportAction == eaPdf || batch->ExportAction == eaExport);
    const bool savedPdf = batch->WantSavePdf && batch->ExportAction == eaExport;
    // Not asked when the batch opens the files anyway.
    if ((savedFiles || savedPdf) && !batch->WantOpenFiles &&
        YRKComCtrls::YRKMessageDlg(
            Tr("Moechten Sie den Ordner mit den gespeicherten Dateien oeffnen?"), mtConfirmation,
            {mbYes, mbNo}, 0) == mrYes) {
        if (savedFiles) YRKProcs::OpenFolder(batch->SaveFolder);
        // Comparing as QDir sees "D:/Out" and "D:/Out/" as one folder, so a shared folder is
        // opened once.
        if (savedPdf && !(savedFiles && QDir(batch->SaveFolder) == QDir(batch->PdfSaveFolder)))
            YRKProcs::OpenFolder(batch->PdfSaveFolder);
    }
}
