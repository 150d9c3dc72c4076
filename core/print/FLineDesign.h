// Finding header and footer line-design files in the template folders, and
// the editor of one design: three rich-text parts side by side, each with a
// picture of a printed height, font and style actions and the placeholders
// the printed page replaces.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/print/FTempDlg.h"

#include <QString>

#include <array>
#include <memory>

class QAction;
class QComboBox;
class QFontComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QToolBar;
class TLineDesign;
class TPicture;
class TStringList;

namespace FLineDesign {

// A name with "/" is a file name: Ext is added unless it ends with it.
// Otherwise the file of the scope's template folder; when it is missing and
// KeepMissing is false, an empty text.
QString LineDesignFile(const QString& Name, bool IsPrivate, const QString& Ext, bool KeepMissing);
bool LineDesignExists(const QString& Name, bool IsPrivate, const QString& Ext);
// The designs of that extension with identifiers and scope markers.
void GetLineDesigns(TStringList& SL, const QString& Ext, TEPrivateMarker MarkerKind,
                    TETempScope AScope);

} // namespace FLineDesign

class TFormLineDesign : public TFormTempDlg {
    Q_OBJECT

public:
    enum TLinePart { lpLeft, lpCenter, lpRight };

    explicit TFormLineDesign(QWidget* AOwner = nullptr);
    ~TFormLineDesign() override;

    TLineDesign* CurrentTemplate() const { return FCurrentTemplate.get(); }
    QTextEdit* RichEdit(TLinePart Part) const { return FParts[Part].Edit; }
    QTabWidget* PageControl(TLinePart Part) const { return FParts[Part].Pages; }
    QSpinBox* HeightEdit(TLinePart Part) const { return FParts[Part].Height; }
    QLabel* ImageLabel(TLinePart Part) const { return FParts[Part].Image; }
    const TPicture& Picture(TLinePart Part) const;
    // Whether the part's picture tab is shown.
    bool PictureTabVisible(TLinePart Part) const;
    // The part last entered, which the actions change.
    TLinePart LastRichEdit() const { return FLastRichEdit; }
    void SetLastRichEdit(TLinePart Part);

    // Loads a picture file into the part; shows the error and keeps the
    // part as it was when the file is no picture.
    bool LoadPicture(TLinePart Part, const QString& FileName);
    void ClearPicture(TLinePart Part);
    // Replaces the selection of the current part.
    void InsertPlaceholder(const QString& Text);
    // Hides the left picture tab of a header when the program carries a logo.
    void RefreshTabs();

    QAction* ActionBold() const { return FActionBold; }
    QAction* ActionItalic() const { return FActionItalic; }
    QAction* ActionUnderline() const { return FActionUnderline; }
    QAction* ActionFont() const { return FActionFont; }
    QAction* ActionPageNo() const { return FActionPageNo; }
    QAction* ActionPageCount() const { return FActionPageCount; }
    QAction* ActionTime() const { return FActionTime; }
    QAction* ActionDate() const { return FActionDate; }
    QAction* ActionShortFileName() const { return FActionShortFileName; }
    QAction* ActionFileName() const { return FActionFileName; }
    QAction* ActionIdentifier() const { return FActionIdentifier; }
    QAction* ActionModuleName() const { return FActionModuleName; }
    QFontComboBox* FontNameBox() const { return FFontName; }
    QComboBox* FontSizeBox() const { return FFontSize; }
    QComboBox* FontColorBox() const { return FFontColor; }

protected:
    void InitData() override;
    void RefreshData() override {}
    void ApplyValues() override {}
    bool SaveToFile(const QString& FileName, TEDlgTriState Mode) override;
    bool LoadFromFile(const QString& FileName) override;
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    struct TPart {
        QTabWidget* Pages = nullptr;
        QTextEdit* Edit = nullptr;
        QLabel* Image = nullptr;
        QSpinBox* Height = nullptr;
        QPushButton* Clear = nullptr;
        std::unique_ptr<TPicture> Picture;
    };

    void BuildPart(TLinePart Part, QWidget* Parent);
    void ShowPicture(TLinePart Part);
    void ChoosePicture(TLinePart Part);
    void RefreshButtons();
    void Changed();
    void ToggleStyle(QAction* Action);
    void ApplyFontName(const QString& Name);
    void ApplyFontSize(const QString& Text);
    void ApplyFontColor(int Index);
    void ExecuteFontDialog();
    void NormaliseParagraphs(TLinePart Part);
    void FillColorBox();
    void TranslateTexts();
    QTextEdit* CurrentEdit() const { return FParts[FLastRichEdit].Edit; }

    std::unique_ptr<TLineDesign> FCurrentTemplate;
    std::array<TPart, 3> FParts;
    TLinePart FLastRichEdit = lpLeft;
    bool FIsLoading = false;
    bool FWantRefreshButtons = true;
    bool FFileLoaded = false;
    bool FChangingColors = false;
    bool FShown = false;
    QToolBar* FFormatBar = nullptr;
    QToolBar* FElementsBar = nullptr;
    QFontComboBox* FFontName = nullptr;
    QComboBox* FFontSize = nullptr;
    QComboBox* FFontColor = nullptr;
    QAction* FActionBold = nullptr;
    QAction* FActionItalic = nullptr;
    QAction* FActionUnderline = nullptr;
    QAction* FActionFont = nullptr;
    QAction* FActionPageNo = nullptr;
    QAction* FActionPageCount = nullptr;
    QAction* FActionTime = nullptr;
    QAction* FActionDate = nullptr;
    QAction* FActionShortFileName = nullptr;
    QAction* FActionFileName = nullptr;
    QAction* FActionIdentifier = nullptr;
    QAction* FActionModuleName = nullptr;
};
