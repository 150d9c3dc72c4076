// The extended in-house controls: the toolkit's additional widgets under the
// in-house names, a scroll box for calculation pages, check lists with bulk
// operations, a list of actions with status icons, a status bar that shows
// the text of the panel under the mouse as hint, a collapsible group box and
// an edit that filters keystrokes.
#pragma once

#include "base/controls/YRKStdCtrls.h"
#include "base/declarations/BasicClasses.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/YRKComCtrlsWidgets.h"
#include "base/rtl/Exceptions.h"

#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QString>
#include <QTableWidget>
#include <QToolButton>

#include <array>
#include <cstdint>
#include <functional>

class QImage;
class QPainter;
class QPicture;
class TImageList;

// Image formats of the chart export.
enum teImageFormat : uint8_t { ifBMP, ifJPG, ifWMF, ifPNG };
using TCheckEvent = std::function<void(QObject* Sender, int32_t Index, bool Checked)>;

class EYRKExtCtrls : public Exception {
public:
    using Exception::Exception;
};

enum tActActionStatus : uint8_t { asUndef, asStarted, asOk, asError, asProcess, asPending };

using TExtBeforeDrawEvent = std::function<void(QWidget* Control, int32_t Index, QString& AText,
                                               QPainter& Canvas, TOwnerDrawState State)>;

// Saved colour of an area series of a chart.
struct tAreaStore {
    TColor Color = GraphicProc::clBlack;
    uint8_t Transparency = 0;
};
using tColorArray = std::array<tAreaStore, 100>;

// How a check list presents its item states as one value.
enum TcxCheckStatesValueFormat : uint8_t { cvfCaptions, cvfIndices, cvfInteger, cvfStatesString };

using TMouseMoveEvent =
    std::function<void(QObject* Sender, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y)>;

class TYRKBitBtn : public QPushButton {
    Q_OBJECT
public:
    explicit TYRKBitBtn(QWidget* Owner = nullptr);
};

class TYRKSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TYRKSpeedButton(QWidget* Owner = nullptr);
};

// The input mask is the line edit's.
class TYRKMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TYRKMaskEdit(QWidget* Owner = nullptr);
};

class TYRKStringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TYRKStringGrid(QWidget* Owner = nullptr);
};

class TYRKDrawGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TYRKDrawGrid(QWidget* Owner = nullptr);
};

class TYRKImage : public QLabel {
    Q_OBJECT
public:
    explicit TYRKImage(QWidget* Owner = nullptr);
};

class TYRKShape : public QFrame {
    Q_OBJECT
public:
    explicit TYRKShape(QWidget* Owner = nullptr);
};

class TYRKBevel : public QFrame {
    Q_OBJECT
public:
    explicit TYRKBevel(QWidget* Owner = nullptr);
};

class TYRKSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit TYRKSplitter(QWidget* Owner = nullptr);
};

class TYRKCustomStaticText : public QLabel {
    Q_OBJECT
public:
    explicit TYRKCustomStaticText(QWidget* Owner = nullptr);
};

class TYRKStaticText : public TYRKCustomStaticText {
    Q_OBJECT
public:
    explicit TYRKStaticText(QWidget* Owner = nullptr);
};

// The page container of calculation forms. Without PaintOnResize a resize
// repaints only the newly shown part.
class TYRKScrollBox : public QScrollArea {
    Q_OBJECT
    Q_PROPERTY(bool PaintOnResize READ PaintOnResize WRITE SetPaintOnResize)

public:
    explicit TYRKScrollBox(QWidget* Owner = nullptr);

    bool PaintOnResize() const { return FPaintOnResize; }
    void SetPaintOnResize(bool Value);

private:
    bool FPaintOnResize = false;
};

// List of items with check boxes; every item added gets one.
class TYRKCheckListBox : public QListWidget {
    Q_OBJECT

public:
    explicit TYRKCheckListBox(QWidget* Owner = nullptr);
    ~TYRKCheckListBox() override;

    // The index of the new item.
    int32_t AddItem(const QString& Text, bool Checked = false);
    bool Checked(int32_t Index) const;
    void SetChecked(int32_t Index, bool Value);

    // No item unchecked, no item checked, neither; both hold for an empty list.
    bool AllChecked() const;
    bool AllUnchecked() const;
    bool PartlyChecked() const;
    int32_t CheckedCount() const;
    void CheckAll();
    void UnCheckAll();

    // Called before an item is drawn; the painter's pen and brush it leaves
    // become the item's text and background colours.
    TBeforeDrawEvent OnBeforeDraw;
    // Fired after the user changed the selection.
    TNotifyEvent OnChange;

private:
    void MakeCheckable(int First, int Last);
};

// Check list whose states can be presented as one value.
class TYRKcxCheckListBox : public TYRKCheckListBox {
    Q_OBJECT
public:
    explicit TYRKcxCheckListBox(QWidget* Owner = nullptr);

    TcxCheckStatesValueFormat EditValueFormat() const { return FEditValueFormat; }
    void SetEditValueFormat(TcxCheckStatesValueFormat Value) { FEditValueFormat = Value; }

private:
    TcxCheckStatesValueFormat FEditValueFormat = cvfStatesString;
};

// One item per action; its picture shows the action's status.
class TYRKActionStatusList : public QListWidget {
    Q_OBJECT
public:
    explicit TYRKActionStatusList(QWidget* Owner = nullptr);

    const TImageList* Images() const { return FImages; }
    void SetImages(const TImageList* Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    TcxCheckStatesValueFormat EditValueFormat() const { return FEditValueFormat; }
    void SetEditValueFormat(TcxCheckStatesValueFormat Value) { FEditValueFormat = Value; }

    // Adds the translated text. Pending events are processed after each of
    // the following, so the list shows the progress of a long action.
    void AddAction(const QString& Text);
    // Replaces an item's text (not translated); an index past the end adds
    // the action; an empty text does nothing.
    void UpdateActionCaption(int32_t Index, const QString& Text);
    // asUndef removes the item. Takes the 24-pixel tool-bar icons when the
    // list has no images.
    void SetActAction(int32_t Index, tActActionStatus Status);
    // asUndef for an index past the end or an unknown picture.
    tActActionStatus GetActAction(int32_t Index) const;
    // -1 for no picture or an index out of range.
    int32_t ImageIndex(int32_t Index) const;

private:
    void ShowImage(int32_t Index);

    const TImageList* FImages = nullptr;
    bool FReadOnly = true;
    TcxCheckStatesValueFormat FEditValueFormat = cvfInteger;
};

// Status bar in the menu font that shows the text of the panel under the
// mouse as its hint.
class TYRKdxStatusBar : public TYRKStatusBar {
    Q_OBJECT
    Q_PROPERTY(bool AutoPanelHint READ AutoPanelHint WRITE SetAutoPanelHint)

public:
    explicit TYRKdxStatusBar(QWidget* Owner = nullptr);

    bool AutoPanelHint() const { return FAutoPanelHint; }
    void SetAutoPanelHint(bool Value) { FAutoPanelHint = Value; }
    void SetFixedProperties();
    // The panel under X: the earliest whose summed widths (each + Scale(4))
    // exceed X, else the last. Its text becomes the hint and is shown at once
    // when it differs; then OnMouseMove.
    void DoMouseMove(QObject* Sender, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);

    TMouseMoveEvent OnMouseMove;

protected:
    void mouseMoveEvent(QMouseEvent* Event) override;

private:
    bool FAutoPanelHint = true;
};

// The toolkit's check box, radio button, group box and button whose look
// the platform decides.
class TYRKcxCheckbox : public QCheckBox {
    Q_OBJECT
public:
    explicit TYRKcxCheckbox(QWidget* Owner = nullptr);
    // Transparent, whatever was set.
    void SetFixedProperties();
};

class TYRKcxRadiobutton : public QRadioButton {
    Q_OBJECT
public:
    explicit TYRKcxRadiobutton(QWidget* Owner = nullptr);
    void SetFixedProperties();
};

class TYRKcxGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TYRKcxGroupBox(QWidget* Owner = nullptr);
    void SetFixedProperties() {}
};

class TYRKcxButton : public QPushButton {
    Q_OBJECT
public:
    explicit TYRKcxButton(QWidget* Owner = nullptr);
    void SetFixedProperties() {}
};

// Group box with a gradient head that collapses and expands on a click in
// the head. Height is the height when expanded; collapsed only the head shows.
class TYRKExtGroupBox : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int HeadColor READ HeadColor WRITE SetHeadColor)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    explicit TYRKExtGroupBox(QWidget* Owner = nullptr);

    TColor HeadColor() const { return FHeadColor; }
    void SetHeadColor(TColor Value);
    const QFont& HeadFont() const { return FHeadFont; }
    void SetHeadFont(const QFont& Value);
    TColor HeadFontColor() const { return FHeadFontColor; }
    void SetHeadFontColor(TColor Value);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    int32_t Height() const { return FFullHeight; }
    void SetHeight(int32_t Value) { SetFullHeight(Value); }
    void SetFullHeight(int32_t Value);
    bool IsCollapsed() const { return FIsCollapsed; }
    void SetIsCollapsed(bool Value);
    // The mouse is over the head.
    bool IsHeadActive() const { return FIsHeadActive; }
    // Text height of "0" in the head font + 6.
    int32_t HeadHeight() const;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    void RefreshHeight();
    // Children start below the head.
    void AdjustClientRect();

    TColor FHeadColor = GraphicProc::clWindow;
    QFont FHeadFont;
    TColor FHeadFontColor;
    QString FCaption;
    int32_t FFullHeight = 0;
    bool FIsCollapsed = false;
    bool FIsHeadActive = false;
};

// Edit that discards typed characters: those of NotAllowed (by default the
// characters not allowed in file names), those missing from Allowed (when it
// is not empty) and any beyond MaxLength (0: no limit) unless text is
// selected. Keys with control or alt, backspace and return pass.
class TYRKFilteredEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Allowed READ Allowed WRITE SetAllowed)
    Q_PROPERTY(QString NotAllowed READ NotAllowed WRITE SetNotAllowed)
    Q_PROPERTY(int MinLength READ MinLength WRITE SetMinLength)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)

public:
    explicit TYRKFilteredEdit(QWidget* Owner = nullptr);

    const QString& Allowed() const { return FAllowed; }
    void SetAllowed(const QString& Value) { FAllowed = Value; }
    const QString& NotAllowed() const { return FNotAllowed; }
    void SetNotAllowed(const QString& Value) { FNotAllowed = Value; }
    // Stored, not checked.
    int32_t MinLength() const { return FMinLength; }
    void SetMinLength(int32_t Value) { FMinLength = Value; }
    int32_t MaxLength() const { return FMaxLength; }
    void SetMaxLength(int32_t Value) { FMaxLength = Value; }

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    // Sets Key to a null character when the key is discarded.
    virtual void KeyPress(QChar& Key);

private:
    QString FAllowed;
    int32_t FMinLength = 0;
    int32_t FMaxLength = 0;
    bool FKeyOK = false;
    QString FNotAllowed;
};

namespace YRKExtCtrls {
// Bitmap becomes the size of the picture, which is drawn into it from its
// top-left corner on white.
void WmfToBmp(const QPicture& Metafile, QImage& Bitmap);
} // namespace YRKExtCtrls

namespace YRKExtCtrls {

// The look and feel of the program's windows: the kind chosen from the menu
// style, and whether the platform's native style is used (a QStyle choice).
enum TLookAndFeelKind : uint8_t { lfFlat, lfStandard, lfUltraFlat, lfOffice11 };
class TLookAndFeel {
public:
    TLookAndFeelKind Kind() const { return FKind; }
    void SetKind(TLookAndFeelKind Value) { FKind = Value; }
    bool NativeStyle() const { return FNativeStyle; }
    // A change gives the widget application the platform's style, or
    // "Fusion" when native drawing is off.
    void SetNativeStyle(bool Value);

private:
    TLookAndFeelKind FKind = lfUltraFlat;
    bool FNativeStyle = true;
    QString FNativeStyleName;
};
TLookAndFeel& YRKcxLookAndFeelController();

} // namespace YRKExtCtrls
