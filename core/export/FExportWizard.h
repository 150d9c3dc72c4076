// The export wizard ("Verarbeitung von Fluvon-Berechnungen"): the user picks
// calculations (the current one, chosen open ones or files on disk), an
// action (print, PDF, export through a template, mail, conversion), the
// template with its sections and printables, and what happens with the
// documents made; the choices are kept in the settings and handed to the
// batch processor.
#pragma once

#include "core/export/UFQExport.h"
#include "core/windows/FExtWizard.h"

#include <QString>

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TExportTemplate;
class TFormFluvonMain;
class TFrameParamList;
class TFrameSelectGraphics;
class TTemplDataForList;

class TFormExportWizard : public TFormExtWizard {
    Q_OBJECT

public:
    explicit TFormExportWizard(QWidget* AOwner = nullptr);
    ~TFormExportWizard() override;

    TFormFluvonMain* FQForm() const { return FFQForm; }
    // Binds the module window: the parameter frame, the template list and
    // the settings under the window's names.
    void SetFQForm(TFormFluvonMain* Value);
    TFQExport* FQExport() const { return FFQExport.get(); }
    TCalcKinds CalcKinds() const;
    TExportTemplate* CurrentTemplate() const;
    TTemplDataForList* CurrentTemplateForList() const;
    TEExportTemplateKind SelectedFormat() const;

    bool ListMinimized() const { return fListMinimized; }
    void SetListMinimized(bool Value);

    bool CheckStep(int32_t Index) override;
    QString StepFaultMessage(int32_t Index) override;
    QString StepDescription(int32_t Index) override;
    void StepNext() override;
    void StepBack() override;
    void DoBeforeClose() override;

    void RefreshControls(bool Flag);
    void RefreshCalcControls();
    void RefreshCalculationMode();
    void ActionOrTemplateChanged();
    void RefreshTemplateList();
    void RefreshOpenCalcList();
    // Adds the files to the batch list and the tree; warns about files in
    // the old format when Warn is set.
    void AddFiles(const QStringList& Files, bool Warn = true);
    void AddCalc();
    void LoadFileList(const QString& FileName);
    void SaveFileList(const QString& FileName);
    void LoadFromReg();
    void SaveToReg();
    // Runs the batch after OK.
    void Process();

    // The settings name of a value, with the window's suffix where wanted.
    QString RegName(const QString& Name, bool PerWindow) const;
    static QString RegSection() { return QStringLiteral("ExportWizzard"); }

    QWidget* cxTabSheetCalculation = nullptr;
    QWidget* cxTabSheetAction = nullptr;
    QWidget* cxTabSheetParameter = nullptr;
    QWidget* cxTabSheetGraphics = nullptr;
    QWidget* cxTabSheetExtendedOptions = nullptr;

    QRadioButton* RadioButtonCurrentCalc = nullptr;
    QRadioButton* RadioButtonOpenCalc = nullptr;
    QRadioButton* RadioButtonCalcSelection = nullptr;
    QLabel* LabelCalcCount = nullptr;
    QPushButton* ButtonCalcAdd = nullptr;
    QPushButton* ButtonCalcDel = nullptr;
    QPushButton* ButtonCalcClear = nullptr;
    QToolButton* ButtonCalcUp = nullptr;
    QToolButton* ButtonCalcDown = nullptr;
    QToolButton* ButtonCalcListMaximize = nullptr;
    // The list with its buttons; spread over the whole window while not
    // minimised, with the minimise button above it.
    QWidget* PanelCalcList = nullptr;
    QWidget* PanelMinimize = nullptr;
    QToolButton* ButtonCalcListMinimize = nullptr;
    QPushButton* ButtonOpenFileList = nullptr;
    QPushButton* ButtonSaveFileList = nullptr;
    QTreeWidget* cxTLCalculations = nullptr;
    QListWidget* CheckListCalc = nullptr;
    QLabel* LabelFullFileName = nullptr;

    QPushButton* ButtonPrintOptions = nullptr;
    QRadioButton* RadioButtonPrint = nullptr;
    QRadioButton* RadioButtonPdf = nullptr;
    QRadioButton* RadioButtonConvertFile = nullptr;
    QCheckBox* CheckBoxConvertFileBackup = nullptr;
    QRadioButton* RadioButtonExport = nullptr;
    QRadioButton* RadioButtonSend = nullptr;
    QWidget* PanelTemplates = nullptr;
    QTreeWidget* cxTLExpTemp = nullptr;
    QPushButton* ButtonManageTemplates = nullptr;
    QPushButton* ButtonOpenTemplate = nullptr;

    TFrameParamList* FrameParamList1 = nullptr;
    TFrameSelectGraphics* FrameSelectGraphics1 = nullptr;

    QCheckBox* CheckBoxSaveFiles = nullptr;
    QLineEdit* EditSaveFolder = nullptr;
    QToolButton* ButtonSaveFolder = nullptr;
    QCheckBox* CheckBoxOpenFiles = nullptr;
    QCheckBox* CheckBoxSendFiles = nullptr;
    QWidget* PanelPdf = nullptr;
    QCheckBox* CheckBoxSaveAsPdf = nullptr;
    QLineEdit* EditPdfSaveFolder = nullptr;
    QToolButton* ButtonPdfSaveFolder = nullptr;
    QWidget* PanelUpdate = nullptr;
    QCheckBox* CheckBoxConvert = nullptr;
    QCheckBox* CheckBoxConvertBackup = nullptr;

    // Folder dialogs and file dialogs are asked through these in tests.
    using TFolderHook = std::function<bool(QString& Folder)>;
    static void SetFolderHook(TFolderHook Hook);

protected:
    // Insert and Delete in the file tree add and remove files.
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    void BuildCalculationPage();
    void BuildActionPage();
    void BuildOptionsPage();
    void SelectionClicked();
    void ActionClicked();
    void UncheckFromAction();
    void DeleteSelectedNodes();
    void ClearTree();
    void MoveUp();
    void MoveDown();
    void ManageTemplates();
    void ChooseSaveFolder();
    void ChoosePdfFolder();
    void SetActionCaptions();
    QTreeWidgetItem* AddNode(TFileInfoForMassProc* Entry);
    static bool FolderValid(const QString& Folder);

    QString FBookmark;
    std::unique_ptr<TFQExport> FFQExport;
    TFormFluvonMain* FFQForm = nullptr;
    QString FDefaultTemplateFromReg;
    bool fListMinimized = true;
    int FListPanelIndex = 0;
    void PlaceListPanel();
    bool FRefreshingFileListTree = false;
    bool FPdfFolderIsSame = true;
    std::vector<std::unique_ptr<TTemplDataForList>> FTemplateEntries;
};
