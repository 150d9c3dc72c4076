// The print options window ("Druckoptionen"): edits a copy of a print
// options object on seven pages (contents, graphics and tables, sections,
// margins, paper format, fonts, headers and footers) with two scaled page
// previews; pages and controls follow the hosted-service restrictions.
#pragma once

#include "base/hostedservice/Fluvon.SaaS.Decl.h"
#include "base/rtl/Extended.h"
#include "core/print/FOptionsDlg.h"

#include <QPointer>
#include <QRect>
#include <QUuid>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QRadioButton;
class QToolButton;
class TFQNumEdit;
class TFrameParamList;
class TFrameSelectGraphics;
class TNormPrintOptions;
class TYRKCheckListBox;
class TYRKFilteredEdit;

// What a page preview shows, lengths in cm.
struct TPrintPreviewValues {
    Extended Width = 0;
    Extended Height = 0;
    Extended TopMargin = 0;
    Extended BottomMargin = 0;
    Extended LeftMargin = 0;
    Extended RightMargin = 0;
    Extended HeadHeight = 0;
    Extended FootHeight = 0;
    bool HeadFoot = false;
    bool OppositePages = false;
};

// One page of a preview in pixels of the paint box; the bands are empty
// without headers and footers.
struct TPrintPreviewPage {
    QRect Page;
    QRect PrintArea;
    QRect HeadBand;
    QRect FootBand;
};

class TFormNormPrintOptions : public TFormOptionsDlg {
    Q_OBJECT

public:
    explicit TFormNormPrintOptions(QWidget* AOwner = nullptr);
    ~TFormNormPrintOptions() override;

    // Copies Value (with its printables) into the window's options and shows them.
    void SetOptions(const TNormPrintOptions& Value);
    // Writes all controls into the window's options and returns them.
    TNormPrintOptions& GetOptions();
    // Shows the window's options in all controls.
    void ApplyOptions();

    bool WantApply() const { return FWantApply; }
    void SetWantApply(bool Value);
    bool WantModuleSpecials() const { return FWantModuleSpecials; }
    // Offers "Abschnitte" and "Grafiken und Tabellen" (when the restrictions
    // allow them); the other pages follow their restrictions alone.
    void SetWantModuleSpecials(bool Value);
    // The calculation window whose class names the section list.
    QWidget* FQForm() const { return FFQForm; }
    void SetFQForm(QWidget* Value);
    const QUuid& CalculationGUID() const { return FCalculationGUID; }
    void SetCalculationGUID(const QUuid& Value) { FCalculationGUID = Value; }
    // The pages with the restrictions that offer them.
    const TConfigPairs& PrintOptionsConfigPairs() const { return FPrintOptionsConfigPairs; }

    // A line design's identifier with scope marker in the user's language;
    // "<Kein Schema>" for none.
    static QString TemplIdentReadable(const QString& IdentMarker, TEFQTemplateKind Kind);
    // The pages of a preview box of that size; none when the values leave no
    // page to draw (a zero width or height).
    static std::vector<TPrintPreviewPage> PreviewPages(int32_t BoxWidth, int32_t BoxHeight,
                                                       const TPrintPreviewValues& Values);
    // Paints a preview box: the window colour, then the pages with their
    // shadows, print areas and header and footer bands.
    static void PaintPreviewBox(QPainter& Canvas, int32_t BoxWidth, int32_t BoxHeight,
                                const TPrintPreviewValues& Values, const QColor& WindowColor);
    // The preview values of the edits.
    TPrintPreviewValues PreviewValues() const;

    // Answers the hosted-service switches in place of the configuration
    // (tests): true, with Value, when the switches apply. An empty function
    // restores the configuration's answers.
    using TRestrictionHook = std::function<bool(TECustomRestrictions Restriction, bool& Value)>;
    static void SetRestrictionHook(TRestrictionHook Hook);

    // Runs the window's own dialogs (line-design editor, font and colour
    // dialogs) in place of showing them (tests); the dialog's result.
    std::function<int(QDialog& Dialog)> OnExecDialog;

    // Handlers.
    void CheckBoxCalculationClick();
    void RadioButtonPagesClick();
    void ComboBoxPageFormatsChange();
    void RadioButtonVertClick();
    void NumEditWidthChange();
    void CheckBoxOppositePagesClick();
    void RefreshHeadFootEnable();
    // Row 0 ordinary pages, 1 the first page, 2 even pages.
    void ButtonHeadClick(int32_t Row);
    void ButtonFootClick(int32_t Row);
    void ButtonNoteFrameFillColorClick();
    void ButtonCommentFrameFillColorClick();
    void PanelFontClick(QLabel* Panel);
    void ButtonDefaultClick();
    void FillHeadFootEdits();
    void PaintPreview();

    // ---- Controls ----
    QWidget* TabSheetSettings;
    QCheckBox* CheckBoxCalculation;
    QCheckBox* CheckBoxPrintEmpty;
    QCheckBox* CheckBoxAddData;
    QGroupBox* RadioGroupAddDataPos;
    QButtonGroup* RadioGroupAddDataPosItems;
    QCheckBox* CheckBoxMessages;
    TYRKCheckListBox* CheckListBoxMessageClasses;
    QCheckBox* CheckBoxLegend;
    QCheckBox* CheckBoxPrintSymbols;
    QCheckBox* CheckBoxNotes;
    TYRKCheckListBox* CheckListBoxNotesPos;
    QCheckBox* CheckBoxWantNoteFrame;
    QFrame* ShapeNoteFrameFillColor;
    QPushButton* ButtonNoteFrameFillColor;
    QCheckBox* CheckBoxComments;
    TYRKCheckListBox* CheckListBoxCommentsPos;
    QCheckBox* CheckBoxWantCommentFrame;
    QFrame* ShapeCommentFrameFillColor;
    QPushButton* ButtonCommentFrameFillColor;

    QWidget* TabSheetGraphics;
    TFrameSelectGraphics* FrameSelectGraphics;
    QWidget* PanelGraphicsChecks;
    QCheckBox* CheckBoxGraphics;
    QCheckBox* CheckBoxTables;
    QCheckBox* CheckBoxFormatTablesLikeParams;
    QCheckBox* CheckBoxInfoImage;
    QCheckBox* CheckboxLargeGraphics;

    QWidget* TabSheetParams;
    TFrameParamList* FrameParamList;

    QWidget* TabSheetMargins;
    QWidget* PaintBoxPreview1;
    QRadioButton* RadioButtonAllPages;
    QRadioButton* RadioButtonOddPages;
    QRadioButton* RadioButtonEvenPages;
    QRadioButton* RadioButtonUserPages;
    TYRKFilteredEdit* YRKFilteredEditPages;
    TFQNumEdit* NumEditTopMargin;
    TFQNumEdit* NumEditBottomMargin;
    TFQNumEdit* NumEditLeftMargin;
    TFQNumEdit* NumEditRightMargin;
    QLabel* LabelLeftMargin;
    QLabel* LabelRightMargin;
    QCheckBox* CheckBoxOppositePages;

    QWidget* TabSheetPage;
    QRadioButton* RadioButtonVert;
    QRadioButton* RadioButtonHorz;
    QLabel* ImageVert;
    QLabel* ImageHorz;
    QWidget* PaintBoxPreview2;
    QComboBox* ComboBoxPageFormats;
    TFQNumEdit* NumEditWidth;
    TFQNumEdit* NumEditHeight;

    QWidget* TabSheetFonts;
    QLabel* PanelMainHead;
    QLabel* PanelHead;
    QLabel* PanelTableHead;
    QLabel* PanelLabel;
    QLabel* PanelValue;
    QLabel* PanelUnit;
    std::array<QPushButton*, 6> ButtonFonts{};

    QWidget* TabSheetHeadFoot;
    QCheckBox* CheckBoxHeadFoot;
    QCheckBox* CheckBoxAutoHeight;
    QCheckBox* CheckBoxHeadFoot1;
    QCheckBox* CheckBoxHeadFoot2;
    std::array<QLineEdit*, 3> EditHeadScheme{};
    std::array<QToolButton*, 3> ButtonHead{};
    std::array<QLineEdit*, 3> EditFootScheme{};
    std::array<QToolButton*, 3> ButtonFoot{};
    std::array<TFQNumEdit*, 3> NumEditHeadHeight{};
    std::array<TFQNumEdit*, 3> NumEditFootHeight{};

    QPushButton* ButtonDefault;
    QPushButton* ButtonApply;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    int ExecDialog(QDialog& Dialog);
    void BuildSettingsPage();
    void BuildGraphicsPage();
    void BuildParamsPage();
    void BuildMarginsPage();
    void BuildPagePage();
    void BuildFontsPage();
    void BuildHeadFootPage();
    void ApplyRestrictions();
    // The size edits from the remembered portrait size, exchanged for landscape.
    void ShowRememberedSize();
    QString SectionCategory() const;
    void ChooseFillColor(QFrame* Shape, bool Note);
    bool EditLineDesign(int32_t Row, bool Head);

    std::unique_ptr<TNormPrintOptions> FOptions;
    bool FWantApply = true;
    bool FWantModuleSpecials = false;
    QPointer<QWidget> FFQForm;
    QUuid FCalculationGUID;
    TConfigPairs FPrintOptionsConfigPairs;
    // The portrait width and height of the paper in cm.
    Extended FWidth = 0;
    Extended FHeight = 0;
    // Guards the paper-format box and the size edits against each other.
    bool WantRefresh = true;
    bool FLoading = false;
};
