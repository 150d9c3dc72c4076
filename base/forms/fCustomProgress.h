// The progress window of every program: title, description and fraction done
// of a long operation, its cancellation and an estimate of the remaining time;
// and the shared steps of the borderless windows (blocking the other windows,
// dragging by the client area, centring on the screen).
#pragma once

#include "base/forms/FMinMax.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Extended.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class TCustomSaaSConfiguration;
class TVirtualImage;

class TFormCustomProgress : public TFormMinMax {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TFormCustomProgress(QWidget* AOwner = nullptr);
    ~TFormCustomProgress() override;

    // A new window of MasterForm's own class (this class without one).
    static TFormCustomProgress* CreateAs(QWidget* AOwner, const TFormCustomProgress* MasterForm);

    // Ready for the next operation: the title translated, not cancelled, the
    // cancel button shown, fraction 0, no marquee.
    void Reset(bool AShowCountDown = true, const QString& ATitle = QString());

    // The fraction done, normally 0 to 1; 0 restarts the time measurement.
    // While the window is shown and modal, pending events are processed.
    Extended Progress() const { return fPosition; }
    void SetProgress(Extended Value);
    // Processes pending events first while the window is shown and modal, so
    // that a click on the cancel button is seen.
    bool Canceled();
    // Ignored while the cancel button is hidden.
    void SetCanceled(bool Value);
    bool ShowCancelButton() const;
    void SetShowCancelButton(bool Value);
    // Header text and description, shown as written ("&" included).
    QString Title() const;
    void SetTitle(const QString& Value);
    QString Caption() const;
    void SetCaption(const QString& Value);
    bool ShowCountDown() const { return FShowCountDown; }
    void SetShowCountDown(bool Value);
    // While shown and modal every other window of the program is disabled.
    bool IsModal() const { return FIsModal; }
    void SetIsModal(bool Value);
    bool Marquee() const { return fMarqee; }
    void SetMarquee(bool Value);

    // The configured header colours; done at creation with the process's
    // configuration when customisation is on.
    void ApplyCustomization(const TCustomSaaSConfiguration& Configuration);

    void setVisible(bool Visible) override;

    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel3 = nullptr;
    QFrame* PanelHeader = nullptr;
    QFrame* PanelLabelHeader = nullptr;
    QLabel* LabelTitle = nullptr;
    TVirtualImage* VirtualImage1 = nullptr;
    TVirtualImage* VirtualImage2 = nullptr;
    QLabel* LabelDescription = nullptr;
    QLabel* LabelWaitForCancel = nullptr;
    QLabel* LabelTime = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QAction* ActionCancel = nullptr;

protected:
    void FormCreate();
    void ActionCancelExecute();
    // Designed texts through the translation hook.
    void TranslateForm();

    void keyPressEvent(QKeyEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

    // Windows disabled while shown modally; null when none.
    std::unique_ptr<QList<QPointer<QWidget>>> fWindowList;
    bool fCanceled = false;
    Extended fPosition = 0;
    TDateTime fStartTime = 0;
    bool FShowCountDown = true;
    bool FIsModal = false;
    bool fMarqee = false;

private:
    void DisableOtherWindows();
    void EnableOtherWindows();

    bool fPlaced = false;
};

namespace fCustomProgress {

// The program's progress window, created at start by the program.
extern QPointer<TFormCustomProgress> FormProgress;

// "<number word> <unit>" for Seconds remaining, the unit translated.
QString RemainingTimeText(int64_t Seconds);

using TTaskWindowList = QList<QPointer<QWidget>>;
// Disables every visible, enabled top-level window but Window, its parents
// (disabling them would disable Window too) and its own windows; the windows
// it disabled.
TTaskWindowList DisableTaskWindows(const QWidget* Window);
// Enables the windows of the list that still exist.
void EnableTaskWindows(const TTaskWindowList& List);
// A left press on one of the Handles moves Window by the window system, as
// if its caption had been grabbed; where the window system does not allow it
// nothing happens.
void InstallWindowDrag(QWidget* Window, std::initializer_list<QWidget*> Handles);
// Centres Window (frame included) in the usable area of the primary screen.
void CenterOnScreen(QWidget* Window);

} // namespace fCustomProgress
