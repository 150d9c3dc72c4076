/*
 * Builds the behaviour shared by the calculation windows, from a basic form up to the full module
 * window. The basic layer turns keys into focus jumps, scrolls the reached field into view and
 * colours the edits by state. The module window adds a list of open documents that take turns in
 * one calculation module, and a frame of menus, page tree, message list and help pane. A
 * calculation or focus change reaches it through CalcSource and focusChanged, and short timers
 * then refresh the side panes. FormCreate must run after construction, since it sets up the
 * document list and reads the stored layout; FPageList is refreshed before nearly every walk over
 * the pages.
 */
#include "core/windows/FFluvon.h"

#include "core/windows/FFileWindow.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/units/CalcTypes.h"
#include "base/help/UHelpContextIDs.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpFilePack.h"
#include "base/help/UHelpProject.h"
#include "base/hostedservice/Fluvon.SaaS.Decl.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/document/UInfoImage.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/graphs/fCustomChart.h"
#include "core/print/FQPrintManager.h"
#include "core/print/UDontPrint.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/windows/CalculationList.h"
#include "core/windows/FItemInfo.h"
#include "core/windows/FNameDialog.h"
#include "core/windows/Fluvon.VirtualUI.JSROCalculation.h"
#include "core/windows/UFormHelpContext.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/WindowProcs.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHash>
#include <QMetaProperty>
#include <QMimeData>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QUrl>

// The window frame.
#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncBasic.h"
#include "base/text/StrFuncFiles.h"
#include "core/controls/AGTreeV.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/FormGroupBoxProperties.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CalcMessager.h"
#include "core/framework/FQAdditionalData.h"
#include "core/windows/YRKNavBar.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QWheelEvent>

#include <utility>

namespace {

// A function-local static exists from its first use, so SetShowItemInfoHook may run at any point
// of the program's start. An empty hook leaves ShowControlInfos with its own dialog.
FFluvon::TShowItemInfoHook& ItemInfoHook() {
    static FFluvon::TShowItemInfoHook hook;
    return hook;
}

} // namespace

TFormFluvonBasic::TFormFluvonBasic(QWidget* AOwner)
    : TFormMinMax(AOwner), FPrintManager(std::make_unique<TFQPrintManager>()) {
    // The window sees the keys of its controls first.
    SetKeyPreview(true);
    FHelpFile = Rtl::Translate(QStringLiteral("Fluvon.CHM"));
    // The list is kept in a member so that the destructor takes the handler out of the very list
    // it was added to.
    FOptionsChangeList = UMainOptions::MainOptions()->OnChange();
    FOptionsChangeList->Add(this, &TFormFluvonBasic::MainOptionsChange);
    // A new focus is scrolled into view and the fields show whether they
    // have it.
    FFocusChangeConnection =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* Now) {
            // focusChanged is a signal of the whole application. Moves within other windows, and
            // the loss of the focus with a null Now, are none of this window's business.
            if (!Now || Now->window() != this) return;
            // A field the person clicks is in view: the page moves only as
            // far as the field itself is cut off, so that the button's
            // release and the next click land where the person sees them.
            if (QGuiApplication::mouseButtons() != Qt::NoButton)
                ScrollIntoView(Now, QMargins());
            else
                ScrollToVisible(Now);
            // The focus colour belongs to the state of a plain edit, so both the field left and
            // the field entered need painting again; the refresh walks the whole window for that.
            RefreshEditColors();
        });
}

void TFormFluvonBasic::Loaded() {
    ItemControls::ConnectFQDialogs(this, nullptr);
}

int32_t TFormFluvonBasic::GetHelpContext(QWidget* /*AControl*/) const {
    return 0;
}

int32_t TFormFluvonBasic::HelpContext() const {
    // A context listed for the form wins. A listed value of 0 or below counts as no entry, and the
    // window's own FHelpContext is taken.
    const int32_t listed = UFormHelpContext::HelpContextOfForm(this);
    return listed > 0 ? listed : FHelpContext;
}

TFormFluvonBasic::~TFormFluvonBasic() {
    // The controls freed below move the focus; the window is no longer there
    // to follow it.
    disconnect(FFocusChangeConnection);
    if (FOptionsChangeList) FOptionsChangeList->Delete(this, &TFormFluvonBasic::MainOptionsChange);
    // Takes FQFreeNotify out of the module's list. A module that lives longer would otherwise call
    // into the destroyed window when it is freed itself.
    SetCalcModule(nullptr);
}

void TFormFluvonBasic::SetCalcModule(TAncestorCalcModule* Value) {
    // The early return keeps the handler from being added a second time for the same module. In
    // the other cases the old module loses its handler before the new one gets it, so at most one
    // module reports here.
    if (FCalcModule == Value) return;
    if (FCalcModule) FCalcModule->OnFree()->Delete(this, &TFormFluvonBasic::FQFreeNotify);
    FCalcModule = Value;
    if (Value) Value->OnFree()->Add(this, &TFormFluvonBasic::FQFreeNotify);
}

void TFormFluvonBasic::FQFreeNotify(QObject* Sender) {
    // A notice from another module leaves the link as it is. Only the module linked now clears the
    // pointer.
    if (Sender && Sender == FCalcModule.data()) FCalcModule = nullptr;
}

namespace {

// The field around an edit of a numeric field.
TCalcNumContainer* ContainerOf(const QWidget* Control) {
    // Looks at the direct parent and no further: an edit buried deeper inside a field is not
    // recognised as its edit.
    return Control ? qobject_cast<TCalcNumContainer*>(Control->parentWidget()) : nullptr;
}

// The page control of a page, or none.
const QTabWidget* PageControlOf(const QWidget* W) {
    // QTabWidget keeps its pages in an inner stacked widget, so the way goes page, stack, tab
    // widget. W must not be null; a widget whose parent is no stack, or whose stack belongs to no
    // tab widget, gives none.
    const QWidget* stack = W->parentWidget();
    return stack && qobject_cast<const QStackedWidget*>(stack)
               ? qobject_cast<const QTabWidget*>(stack->parentWidget())
               : nullptr;
}

bool IsTabSheet(const QWidget* W) {
    return PageControlOf(W) != nullptr;
}

// A page of a page control counts as shown while another page is selected,
// but not while its tab is hidden.
bool IsShownTabSheet(const QWidget* W) {
    const QTabWidget* pages = PageControlOf(W);
    return pages && pages->isTabVisible(pages->indexOf(W));
}

// Read-only by its item, or without one by its own property.
bool IsReadOnly(const QWidget* Control, const TCalcItem* Item) {
    if (Item) return !Item->GetCanModify();
    // The capitalised property is asked before Qt's own readOnly, and the first one that exists
    // decides. A control with neither counts as editable.
    for (const char* name : {"ReadOnly", "readOnly"}) {
        const QVariant v = Control->property(name);
        if (v.isValid()) return v.toBool();
    }
    return false;
}

QString ShownText(const QWidget* Control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(Control)) return edit->text();
    // A control without a text property reads as empty, because an invalid QVariant converts to an
    // empty string.
    return Control->property("text").toString();
}

// The descendants of Root in the window's focus order (a ring through
// every widget of the window).
QList<QWidget*> TabOrder(QWidget* Root) {
    QList<QWidget*> list;
    if (!Root) return list;
    // The focus ring runs through the entire window, so widgets outside Root turn up on the way
    // and are filtered out. Root itself is not in the result, and the order is that of the Tab
    // key, not of creation.
    for (QWidget* w = Root->nextInFocusChain(); w && w != Root; w = w->nextInFocusChain())
        if (Root->isAncestorOf(w)) list.append(w);
    return list;
}

} // namespace

// True means that nothing typed is waiting. Only a calculation edit directly inside a numeric
// field whose value differs counts as pending; any other focus, or none, counts as posted.
bool TFormFluvonBasic::ChangesPosted() const {
    const QWidget* active = focusWidget();
    const TCalcNumContainer* field = ContainerOf(active);
    if (!field) return true;
    const bool calcEdit =
        qobject_cast<const TCalcNumEdit*>(active) || qobject_cast<const TCalcTextEdit*>(active);
    return !(calcEdit && field->ValueChanged());
}

void TFormFluvonBasic::PostChanges() {
    // Leaving the edit posts its text; it is entered again at once.
    QWidget* active = focusWidget();
    if (!qobject_cast<QLineEdit*>(active)) return;
    // Posting can start a calculation that rebuilds the page and deletes the edit. The guarded
    // pointer notices that, and the edit is then not entered again.
    QPointer<QWidget> alive(active);
    // The event is sent without moving the focus: the edit runs its leave handling and posts,
    // while Qt still has it as the focus widget.
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(active, &out);
    if (alive) EnterActiveControl();
}

void TFormFluvonBasic::EnterActiveControl() {
    // The focus is read anew instead of taken from PostChanges, since posting may have put it on
    // another control.
    QWidget* active = focusWidget();
    if (!qobject_cast<QLineEdit*>(active)) return;
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(active, &in);
}

QWidget* TFormFluvonBasic::Navigate(TEJumpAction Action, bool Forwards, bool OpenDropDown) {
    // OpenDropDown goes in as RetryAfterPost. The one flag thus does two things: Return may open
    // an empty list, and after a pending change is posted the way is sought a second time.
    return DoNavigate(Action, Forwards, false, OpenDropDown, FCycle);
}

// Turns an action into a set of jump flags, finds the target, settles a change of page, posts a
// pending edit and sets the focus. The result is the control that really got the focus, or nullptr
// when nothing moved, a list was opened or the move was refused.
QWidget* TFormFluvonBasic::DoNavigate(TEJumpAction Action, bool Forwards, bool KeepPage,
                                      bool RetryAfterPost, bool Cycle) {
    // The flag is used up by the nested call that follows a posting. That call takes the change as
    // posted whatever the edit reports and is made without RetryAfterPost, so the search repeats
    // once at the most.
    const bool justPosted = std::exchange(FNavigatingAfterPost, false);
    QWidget* current = focusWidget();
    const bool hasPages = FMainNavigationPageControl != nullptr;
    TControlJumps base;
    if (!Forwards) base.Include(cjBackwards);
    if (Cycle) base.Include(cjCycle);
    const TControlJumps input{cjInputParam, cjMissingParam, cjEmptyParam, cjOverwriteable};
    QWidget* target = nullptr;
    switch (Action) {
    // Tab passes no kind of value, which makes Accepts take every control that can have the focus,
    // buttons included.
    case jaTab:
        target = FQFindNextControl(current, base + TControlJumps{cjWantButtons});
        break;
    case jaReturn:
        // cjDropDown is left out in the second pass after posting. Return on a field just posted
        // then moves on instead of opening its list.
        target = FQFindNextControl(
            current, base + input + (RetryAfterPost ? TControlJumps{cjDropDown} : TControlJumps{}));
        break;
    case jaMouseWheel:
        target = FQFindNextControl(current, base + input + TControlJumps{cjWantButtons});
        break;
    case jaNextImportant:
        // Two searches over the same way: a missing parameter anywhere on it comes before a nearer
        // field that is merely empty or can be overwritten.
        target = FQFindNextControl(current, base + TControlJumps{cjMissingParam});
        if (!target)
            target =
                FQFindNextControl(current, base + TControlJumps{cjEmptyParam, cjOverwriteable});
        break;
    case jaNextGroup:
        target = FQFindNextControl(current, base + TControlJumps{cjNextGroup});
        break;
    case jaNextPage:
        target = FQFindNextControl(current, base + TControlJumps{cjNextPage});
        break;
    }
    // The target equals the current control when FQFindNextControl has opened its list. The focus
    // must stay there, so this counts as no move.
    if (!target || target == current) return nullptr;

    const bool posted = justPosted || ChangesPosted();
    const int32_t sourcePage = hasPages ? FPageList.IndexOf(current) : -1;
    const int32_t destPage = hasPages ? FPageList.IndexOf(target) : -1;
    const bool otherPage = hasPages && sourcePage != destPage;
    // With KeepPage nothing happens at all. Otherwise a pending change is posted and the jump to
    // the other page is given up, as the calculation may change which pages there are; the next
    // key press then finds the change posted.
    if (otherPage && (KeepPage || !posted)) {
        if (!KeepPage) PostChanges();
        return nullptr;
    }
    // The page list may still refuse, knowing the action and both page numbers.
    if (otherPage && !FPageList.WantChangePage(Action, sourcePage, destPage)) return nullptr;
    // The page controls on the way up select the target's page (their tab
    // bars follow only when asked through the page control itself).
    for (QWidget* w = target; w && w != this; w = w->parentWidget())
        if (IsTabSheet(w))
            if (auto* pageControl = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
                pageControl->setCurrentWidget(w);
    // Where the way is sought again after posting, the target is brought
    // into view without the focus first: the edit keeps it until its change
    // is posted, and the way is sought in the page as the change left it (a
    // row the change brings below the edit is the next field then).
    const bool seekAgain = RetryAfterPost && !posted;
    if (!ExtCalcControls::MakeControlVisible(target, !seekAgain, true)) return nullptr;
    // Making the target visible may still focus it, which leaves the edit and
    // posts its change; the way is sought again only while the edit keeps
    // the focus (else the target would be passed over).
    if (!posted && focusWidget() == current) {
        // Posts while the edit still has the focus. Without a retry the navigation ends here and
        // the focus stays in the field, now with its value posted.
        PostChanges();
        if (!RetryAfterPost) return nullptr;
        FNavigatingAfterPost = true;
        return DoNavigate(Action, Forwards, false, false, Cycle);
    }
    // The first call showed the target without the focus, as the search might have been repeated.
    // When it was not, the target is made visible here for taking the focus.
    if (seekAgain && !ExtCalcControls::MakeControlVisible(target, true, true)) return nullptr;
    // The tab reason makes a line edit select its whole text, so that typing replaces the old
    // value.
    target->setFocus(Qt::TabFocusReason);
    // A focus proxy or a handler of the target may pass the focus on. Success is reported only
    // when it stands on the target itself.
    QWidget* result = focusWidget() == target ? target : nullptr;
    // Only the field the focus moves to is brought into view: scrolling its
    // whole group moved the page under the person's next click.
    if (result) ScrollToVisible(result);
    return result;
}

bool TFormFluvonBasic::Accepts(QWidget* AControl, TControlJumps Jumps) const {
    // Cheap tests come first: Tab must be able to reach the control and it must be enabled. A
    // disabled field is passed over whatever flags are set.
    if (!(AControl->focusPolicy() & Qt::TabFocus) || !AControl->isEnabled()) return false;
    // A page behind the selected one is hidden by the tab widget, so a plain isVisible would
    // refuse every field there. For example, a field on the third page is accepted while the first
    // is selected, as long as the third page's tab is shown; a hidden group box on the way up
    // refuses it.
    for (const QWidget* w = AControl; w && w != this; w = w->parentWidget())
        if (w->isHidden() && !IsShownTabSheet(w)) return false;
    if (qobject_cast<QLabel*>(AControl) || qobject_cast<TCalcNumContainer*>(AControl) ||
        qobject_cast<TAAGBImageButton*>(AControl))
        return false;
    // The keys go from value to value: the switch in front of a grid row's
    // value (p2 or Δp) is chosen by a click; a person who typed a value and
    // Tab types the next value, which the switch would swallow.
    if (AControl->inherits("TCalcRadioButton"))
        for (const QWidget* w = AControl->parentWidget(); w && w != this; w = w->parentWidget())
            if (w->inherits("TCalcControlGrid")) return false;
    const bool button =
        qobject_cast<QPushButton*>(AControl) || qobject_cast<QToolButton*>(AControl);
    if (button && !Jumps.Contains(cjWantButtons)) return false;

    const TCalcItem* item = ItemControls::ItemOfControl(AControl);
    // The edit inside a numeric field may carry no item of its own; then the item of the field
    // around it decides.
    if (!item) item = ItemControls::ItemOfControl(ContainerOf(AControl));
    const TControlJumps kinds{cjInputParam, cjReadOnly, cjMissingParam, cjEmptyParam,
                              cjOverwriteable};
    // A search that names no kind of value, such as Tab or the page and group jumps, is content
    // with any control that came this far.
    if ((Jumps * kinds).IsEmpty()) return true;
    const bool readOnly = IsReadOnly(AControl, item);
    if (Jumps.Contains(cjReadOnly) && readOnly) return true;
    if (Jumps.Contains(cjInputParam) && !readOnly) return true;
    // These three tests matter for searches without cjInputParam, as in jaNextImportant: with that
    // flag, every writable field has been accepted already. They need an item, since a plain edit
    // knows nothing of missing or overruled values.
    if (!readOnly && item) {
        if (Jumps.Contains(cjMissingParam) && item->GetTroubleMaker() &&
            item->GetTroubleType() == cmMissingParameter)
            return true;
        if (Jumps.Contains(cjEmptyParam) && item->GetText().isEmpty() &&
            item->GetInputState() == isUser)
            return true;
        if (Jumps.Contains(cjOverwriteable) && item->GetCanBeOverruled()) return true;
    }
    return Jumps.Contains(cjTroubleMaker) && item && item->GetTroubleMaker();
}

// Returns the next control that Accepts takes, in tab order; AControl itself when its list was
// opened instead; or nullptr when the way ends. A null AControl stands for the focus widget.
QWidget* TFormFluvonBasic::FQFindNextControl(QWidget* AControl, TControlJumps Jumps) {
    if (!AControl) AControl = focusWidget();
    if (AControl && Jumps.Contains(cjDropDown)) {
        if (auto* list = dynamic_cast<IFQDropDownControl*>(AControl)) {
            // The list opens when it is closed, nothing was typed and nothing is shown. A field
            // that already has a value lets Return pass on to the next one.
            if (list->CanDropDown() && !list->DroppedDown() && !list->ValueChanged() &&
                ShownText(AControl).isEmpty()) {
                list->DropDown();
                return AControl;
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(AControl)) {
            // A plain combo box opens whatever it shows, unlike the lists above. The call is
            // queued so that the popup appears once the present key event is over and does not
            // receive it.
            if (!combo->view()->isVisible()) {
                QMetaObject::invokeMethod(combo, &QComboBox::showPopup, Qt::QueuedConnection);
                return AControl;
            }
        }
    }
    // The nearest box with a headline around the control is the group to leave. Without such a box
    // group stays null, and the jump is an ordinary step to the next control.
    QWidget* group = nullptr;
    if (Jumps.Contains(cjNextGroup))
        for (QWidget* w = AControl ? AControl->parentWidget() : nullptr; w && w != this;
             w = w->parentWidget())
            if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(w);
                box && box->WantHeadline()) {
                group = box;
                break;
            }
    const bool backwards = Jumps.Contains(cjBackwards);
    auto accept = [&](QWidget* w) {
        // For a group jump, whatever lies inside the present group is passed over, nested boxes
        // included.
        return (!group || !group->isAncestorOf(w)) && Accepts(w, Jumps);
    };
    // From next to Start (or the edge when Start is not in the list) to the
    // far edge; AfterStart false walks from the near edge up to Start.
    enum TWalk { wFound, wOn, wStop };
    QWidget* found = nullptr;
    // Example with the controls a, b, c, d and the current one b, forwards: AfterStart true tries
    // c and d and returns wOn at the end; AfterStart false then tries a and returns wStop on
    // reaching b. Together the two walks make one full round in which b is not offered to itself.
    auto walk = [&](const QList<QWidget*>& Controls, QWidget* Start, bool AfterStart, bool Back) {
        const int32_t n = static_cast<int32_t>(Controls.size());
        const int32_t at = Start ? static_cast<int32_t>(Controls.indexOf(Start)) : -1;
        const int32_t step = Back ? -1 : 1;
        int32_t i = Back ? n - 1 : 0;
        // A Start that is null or not in the list leaves i at the near edge, which is how a whole
        // further page is walked.
        if (AfterStart && at >= 0) i = at + step;
        for (; i >= 0 && i < n; i += step) {
            if (Controls[i] == AControl) return AfterStart ? wOn : wStop;
            if (accept(Controls[i])) {
                found = Controls[i];
                return wFound;
            }
        }
        return wOn;
    };

    if (!FMainNavigationPageControl) {
        const QList<QWidget*> controls = TabOrder(this);
        // Without pages the search wraps round the window whether or not cjCycle is set. The
        // second walk covers the part before the current control, and only when the first found
        // nothing.
        if (walk(controls, AControl, true, backwards) == wOn && AControl)
            walk(controls, AControl, false, backwards);
        return found;
    }
    // Must come before IndexOf: the numbers used below and in DoNavigate count the pages of this
    // refresh.
    FPageList.Refresh(FMainNavigationPageControl, FNavBar, {roVisibleOnly});
    const int32_t count = FPageList.GetCount();
    const int32_t startPage = FPageList.IndexOf(AControl);
    // The focus is outside the pages, for example in a tool bar, so there is no page to start
    // from. ActivateCurrentPage exists to bring it back for the navigation commands.
    if (startPage < 0) return nullptr;
    // Walks the scroll box where the page has one, otherwise the sheet itself.
    auto controlsOf = [this](int32_t Index) {
        const TFQMainFormPage* page = FPageList.GetPage(Index);
        return TabOrder(page->ScrollBox() ? static_cast<QWidget*>(page->ScrollBox())
                                          : page->TabSheet());
    };
    // A page jump skips what is left of the present page and goes straight to the next one.
    if (!Jumps.Contains(cjNextPage)) {
        if (walk(controlsOf(startPage), AControl, true, backwards) != wOn) return found;
    }
    const int32_t step = backwards ? -1 : 1;
    for (int32_t index = startPage + step;; index += step) {
        if (index < 0 || index >= count) {
            if (!Jumps.Contains(cjCycle)) return nullptr;
            // Brings a number one beyond either end back into range. With 4 pages, 4 becomes (4 +
            // 4) % 4 = 0 and -1 becomes (-1 + 4) % 4 = 3.
            index = (index + count) % count;
        }
        // The round is complete: what remains is the part of the start page up to the current
        // control. This return is also what ends the loop, as with cjCycle the index would run on
        // for good.
        if (index == startPage) {
            walk(controlsOf(startPage), AControl, false, backwards);
            return found;
        }
        const TFQMainFormPage* page = FPageList.GetPage(index);
        if (!page->GetPageVisible()) continue;
        // A page jump lands on the first control of the page.
        const bool back = backwards && !Jumps.Contains(cjNextPage);
        if (walk(controlsOf(index), nullptr, true, back) != wOn) return found;
    }
}

void TFormFluvonBasic::ScrollToVisible(QWidget* AControl, TScrollOptions /*Options*/) {
    ScrollIntoView(AControl, FScrollFrame);
}

void TFormFluvonBasic::ScrollIntoView(QWidget* AControl, const QMargins& Frame) {
    // A field inside a scrolling control of the page (a grid) is scrolled
    // into view there first, then the page's scroll box shows it with the
    // frame around it.
    QList<QScrollArea*> areas;
    for (QWidget* w = AControl ? AControl->parentWidget() : nullptr; w && w != this;
         w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w);
            area && area->widget() && area->widget()->isAncestorOf(AControl))
            areas.append(area);
    // A control in no scroll box needs no scrolling, and a null control ends here too, with an
    // empty list.
    if (areas.isEmpty()) return;
    // The areas were gathered from the inside out, so the last is the page's own box. That one is
    // scrolled through FScrollOffset; the inner ones are scrolled at once, so that the position
    // measured for the page already counts them.
    QScrollArea* area = areas.takeLast();
    for (QScrollArea* inner : areas) {
        const QRect r(AControl->mapTo(inner->viewport(), QPoint(0, 0)), AControl->size());
        const QRect client = inner->viewport()->rect();
        if (client.contains(r)) continue;
        const QPoint at = AControl->mapTo(inner->widget(), QPoint(0, 0));
        // The centre with half the size as margin asks for the whole control. One of 100 by 20 at
        // (300, 400) gives the point (350, 410) with margins 50 and 10.
        inner->ensureVisible(at.x() + r.width() / 2, at.y() + r.height() / 2, r.width() / 2,
                             r.height() / 2);
    }
    // Offsets are gathered for one scroll box at a time; those collected for another box are
    // dropped when the box changes.
    if (area != FScrollingControl) {
        FScrollingControl = area;
        FScrollOffset = QPoint();
    }
    // The control and its frame in the visible part, as it will stand once
    // the offsets gathered so far are applied.
    QWidget* client = area->viewport();
    const QRect r = QRect(AControl->mapTo(client, QPoint(0, 0)), AControl->size())
                        .adjusted(-Frame.left(), -Frame.top(), Frame.right(), Frame.bottom())
                        .translated(-FScrollOffset);
    // A side before the start adds its position; one beyond the end the
    // excess, of a part no larger than the client from its start.
    auto offset = [](int32_t Start, int32_t Length, int32_t Client) {
        // For a client of 300: a start of -20 gives -20; a start of 280 with length 40 ends at 320
        // and gives 20; a start of 100 with length 500 counts as 300 long, ends at 400 and gives
        // 100, which puts the start at the edge and lets the end be cut off.
        if (Start < 0) return Start;
        const int32_t end = Start + qMin(Length, Client);
        return end > Client ? end - Client : 0;
    };
    FScrollOffset += QPoint(offset(r.left(), r.width(), client->width()),
                            offset(r.top(), r.height(), client->height()));
    // Within a scroll bracket the offset is only added up, and EndScroll applies the sum in one
    // movement.
    if (FScrollNesting == 0) ApplyScroll();
}

void TFormFluvonBasic::EndScroll() {
    // Closes one level of nesting; the outermost one scrolls. A call with nothing open does
    // nothing, so the counter cannot go below zero.
    if (FScrollNesting > 0 && --FScrollNesting == 0) ApplyScroll();
}

void TFormFluvonBasic::ApplyScroll() {
    if (QScrollArea* area = FScrollingControl.data()) {
        QScrollBar* h = area->horizontalScrollBar();
        QScrollBar* v = area->verticalScrollBar();
        // An axis without an offset is left alone. The scroll bar limits the value to its own
        // range, so an offset that reaches too far stops at the end.
        if (FScrollOffset.x()) h->setValue(h->value() + FScrollOffset.x());
        if (FScrollOffset.y()) v->setValue(v->value() + FScrollOffset.y());
    }
    // Emptied after each use: an offset left over would be added to the next scroll.
    FScrollingControl = nullptr;
    FScrollOffset = QPoint();
}

void TFormFluvonBasic::ShowAndScreenPos() {
    show();
    // Comes after show because the frame around the window is known once the window system has it.
    // It also takes the window out of the minimized state.
    PosInScreen();
    raise();
    activateWindow();
}

// The handler of an entry in the window lists. A window of this family comes up and is brought
// into the screen; any other one is left to JumpToForm, with the active window as the place it is
// called from.
void TFormFluvonBasic::WindowClick(QObject* Sender) {
    QWidget* form = WindowProcs::FormOfEntry(Sender);
    if (!form) return;
    if (auto* basic = qobject_cast<TFormFluvonBasic*>(form))
        basic->ShowAndScreenPos();
    else
        WindowProcs::JumpToForm(form, QApplication::activeWindow());
}

TFormFluvon::TFormFluvon(QWidget* AOwner) : TFormFluvonBasic(AOwner) {}

// Restores from the outside in: an owner of the same kind first restores its own owners, any other
// minimized owner is simply shown normal. A window shown before its minimized owner could stay out
// of sight with it.
void TFormFluvon::Restore() {
    if (auto* owner =
            qobject_cast<TFormFluvon*>(parentWidget() ? parentWidget()->window() : nullptr))
        owner->Restore();
    else if (QWidget* form = parentWidget() ? parentWidget()->window() : nullptr;
             form && form->isMinimized())
        form->showNormal();
    if (isMinimized()) showNormal();
    show();
}

TFormFluvonMainAbstract::TFormFluvonMainAbstract(QWidget* AOwner) : TFormFluvon(AOwner) {}

// ---- Keys, edit colours, help ids, printing, dropped files, abstract hooks ----

namespace {

bool IsEnterKey(int32_t Key) {
    // Qt reports Key_Return for the main keyboard and Key_Enter for the keypad; navigation treats
    // both alike.
    return Key == Qt::Key_Return || Key == Qt::Key_Enter;
}

// The grid whose cell Focus edits (an editor the grid opened in its
// viewport), or nullptr.
QAbstractItemView* GridOfCellEditor(QWidget* Focus) {
    QWidget* parent = Focus ? Focus->parentWidget() : nullptr;
    auto* grid = parent ? qobject_cast<QAbstractItemView*>(parent->parentWidget()) : nullptr;
    return grid && grid->viewport() == parent ? grid : nullptr;
}

} // namespace

void TFormFluvonBasic::PreviewKeyDown(int32_t& Key, Qt::KeyboardModifiers Shift) {
    TFormMinMax::PreviewKeyDown(Key, Shift);
    // A Key of 0 means that the base has used it up. FGridTab is up while the Tab made for a grid
    // further down is on its way, which must reach the grid and not move the window's focus.
    if (Key == 0 || FGridTab) return;
    const bool keypad = Shift.testFlag(Qt::KeypadModifier);
    // Drops the keypad bit, so that Enter on the keypad compares equal to a key without modifiers.
    const Qt::KeyboardModifiers mods =
        Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // In a grid's cell editor Tab goes to the next cell and Return takes
    // the value, as the grid does it: the window's navigation would carry
    // the focus out of the grid and drop what was typed.
    if (QAbstractItemView* grid = GridOfCellEditor(focusWidget());
        grid && (mods & ~Qt::ShiftModifier) == Qt::NoModifier &&
        (IsEnterKey(Key) ||
         ((Key == Qt::Key_Tab || Key == Qt::Key_Backtab) && grid->tabKeyNavigation())))
        return;
    const bool none = mods == Qt::NoModifier;
    const bool shift = mods == Qt::ShiftModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    const bool ctrlShift = mods == (Qt::ControlModifier | Qt::ShiftModifier);
    bool handled = false;
    // The key counts as handled even when no target was found, so that a Tab at the end of the
    // window does not fall through to Qt's own focus order. With FKeyNavigate off the control gets
    // the key itself.
    auto navigate = [&](TEJumpAction Action, bool Forwards) {
        if (!FKeyNavigate) return;
        handled = true;
        DoNavigate(Action, Forwards, false, true, FCycle);
    };
    // The editors of the help and of comments are optional: a window
    // without them ignores the keys.
    auto edit = [&](auto Call) {
        // Set before the call, so the key is used up even if the editor turns out to be absent.
        // Only EAbstractError, which the default DoEditHelp and DoEditComment raise, is caught;
        // other errors go on to the caller.
        handled = true;
        try {
            Call();
        } catch (const EAbstractError&) {
        }
    };
    // Shift+Tab arrives as Backtab.
    if (Key == Qt::Key_Tab || Key == Qt::Key_Backtab) {
        // Some senders deliver Key_Tab together with Shift, so both forms mean backwards. With
        // Ctrl the same keys change the page instead of the field.
        const bool back = Key == Qt::Key_Backtab || Shift.testFlag(Qt::ShiftModifier);
        const Qt::KeyboardModifiers rest = mods & ~Qt::ShiftModifier;
        if (rest == Qt::NoModifier)
            navigate(jaTab, !back);
        else if (rest == Qt::ControlModifier)
            navigate(jaNextPage, !back);
    } else if (IsEnterKey(Key) && none) {
        if (FKeyNavigate && qobject_cast<QAbstractItemView*>(focusWidget())) {
            // In a grid Enter moves on as Tab does.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            // Raised around sendEvent because the Tab made here passes through this method again.
            // It would otherwise be taken for window navigation and leave the grid.
            FGridTab = true;
            QApplication::sendEvent(focusWidget(), &tab);
            FGridTab = false;
            handled = true;
        } else
            navigate(jaReturn, true);
    } else if (IsEnterKey(Key) && shift) {
        navigate(jaNextImportant, true);
    } else if (Key == Qt::Key_PageUp || Key == Qt::Key_PageDown) {
        // The modifiers are not looked at here: PageUp and PageDown jump between groups with or
        // without them.
        navigate(jaNextGroup, Key == Qt::Key_PageDown);
    } else if (Key == Qt::Key_Q && ctrl) {
        edit([this] { DoEditHelp(false); });
    } else if (Key == Qt::Key_W && (ctrl || ctrlShift)) {
        // Ctrl alone passes true, Ctrl with Shift passes false; F2 below follows the same rule for
        // the help editor, while Ctrl+Q asks for it with false.
        edit([this, ctrl] { DoEditComment(ctrl); });
    } else if (Key == Qt::Key_F2 && (ctrl || ctrlShift)) {
        edit([this, ctrl] { DoEditHelp(ctrl); });
    } else if ((Key == Qt::Key_Plus || Key == Qt::Key_Minus) && !keypad && (ctrl || ctrlShift)) {
        // Ctrl works on the active page and Ctrl with Shift on all of them: plus shows details,
        // minus hides them. The keypad's plus and minus are left out and go to the control.
        if (FKeyNavigate) {
            handled = true;
            ExpandAAGB(ctrl ? emActivePage : emAll, Key == Qt::Key_Plus ? dlHigh : dlLow);
        }
    }
    // Key is a reference, and 0 tells the caller that the key must not be passed on.
    if (handled) Key = 0;
}

void TFormFluvonBasic::ExpandAAGB(TEAAGBExpandMode Mode, TEDetailLevel Level) {
    // Without a page control there are no pages to expand. With one, the pages of the visible-only
    // list are covered.
    if (!FMainNavigationPageControl) return;
    FPageList.Refresh(FMainNavigationPageControl, FNavBar, {roVisibleOnly});
    TFQMainFormPage* current = FPageList.GetCurrentPage();
    for (int32_t i = 0; i < FPageList.GetCount(); ++i) {
        TFQMainFormPage* page = FPageList.GetPage(i);
        if (Mode == emActivePage && page != current) continue;
        if (TCustomAutoAlignGroupBox* box = page->MainAAGB()) box->SetDetailLevel(Level);
    }
}

void TFormFluvonBasic::MainOptionsChange(QObject* /*Sender*/) {
    RefreshEditColors();
    // Looks for a declared, writable property first: setProperty with an unknown name would
    // quietly give the window a dynamic property instead.
    const int index = metaObject()->indexOfProperty("MenuStyle");
    if (index >= 0 && metaObject()->property(index).isWritable())
        setProperty("MenuStyle", UMainOptions::MainOptions()->MenuStyle());
}

namespace {

// What the colouring does with a control of one class, found once per class:
// the walk after every calculation meets thousands of controls, most of
// which it leaves alone.
struct TColorKind {
    int NormColors = -1;  // the property indexes of the colour sets, or -1
    int FocusColors = -1;
    bool CanShowMissing = false;  // a calculation field that marks a missing value
    bool LineEdit = false;
    bool DateTimeEdit = false;
    // False for labels, boxes and panels, which lets RefreshEditColors leave them after a single
    // lookup.
    bool Colored() const { return NormColors >= 0 || LineEdit || DateTimeEdit; }
};

const TColorKind& ColorKindOf(const QMetaObject* Meta) {
    // One entry per class for the life of the program, since the answer depends on nothing but the
    // class. The reference handed out is for use at once: a later insert can move the entries.
    static QHash<const QMetaObject*, TColorKind> kinds;
    auto found = kinds.constFind(Meta);
    if (found != kinds.constEnd()) return *found;
    TColorKind kind;
    kind.NormColors = Meta->indexOfProperty("NormColors");
    kind.FocusColors = Meta->indexOfProperty("FocusColors");
    kind.CanShowMissing = Meta->inherits(&TCalcNumEdit::staticMetaObject) ||
                          Meta->inherits(&TCalcIconEdit::staticMetaObject) ||
                          Meta->inherits(&TCalcNumContainer::staticMetaObject);
    kind.LineEdit = Meta->inherits(&QLineEdit::staticMetaObject);
    kind.DateTimeEdit = Meta->inherits(&QDateTimeEdit::staticMetaObject);
    return *kinds.insert(Meta, kind);
}

// Focus: the focus colours, else the normal ones. The edits and fields,
// most of a window's controls, hand theirs over without a property read.
TFQCalcEditColors* ColorsOf(const QWidget* Control, int Index, bool Focus) {
    // An index of -1 means that the class has no such property, and the caller gets no colour set.
    if (Index < 0) return nullptr;
    if (const auto* edit = qobject_cast<const TCalcNumEdit*>(Control))
        return Focus ? edit->FocusColors() : edit->NormColors();
    if (const auto* field = qobject_cast<const TCalcNumContainer*>(Control))
        return Focus ? field->FocusColors() : field->NormColors();
    return Control->metaObject()->property(Index).read(Control).value<TFQCalcEditColors*>();
}

// A calculation field showing that its value is missing.
bool ShowsMissing(const QWidget* Control, const TColorKind& Kind, bool WantMissing) {
    if (!WantMissing || !Kind.CanShowMissing) return false;
    const TCalcItem* item = ItemControls::ItemOfControl(Control);
    // A field can cause trouble for other reasons as well. The marking is kept for a parameter
    // that is missing.
    return item && item->GetTroubleMaker() && item->GetTroubleType() == cmMissingParameter;
}

void Paint(QWidget* Control, TColor Background, TColor Text) {
    QPalette palette = Control->palette();
    palette.setColor(QPalette::Base, GraphicProc::ToQColor(Background));
    palette.setColor(QPalette::Text, GraphicProc::ToQColor(Text));
    // Setting a palette sends a change event and repaints. As this runs for every plain edit after
    // each calculation, an equal palette is not set again.
    if (palette != Control->palette()) Control->setPalette(palette);
}

// Every widget below Root, depth first. Only widgets can hold widgets, so
// the documents and engines the window owns are passed over whole.
template <class F> void ForEachWidget(const QObject* Root, F&& Visit) {
    for (QObject* child : Root->children()) {
        if (!child->isWidgetType()) continue;
        // The widget itself is visited before its children, so Visit sees an outer control before
        // the inner ones.
        Visit(static_cast<QWidget*>(child));
        ForEachWidget(child, Visit);
    }
}

} // namespace

void TFormFluvonBasic::RefreshEditColors() {
    // Painting sets palettes and colour sets, which could lead back here; the flag ends such a
    // nested call at once, and the guard lowers it on every way out.
    if (!FColorizeControls || FColorChanging) return;
    FColorChanging = true;
    auto done = qScopeGuard([this] { FColorChanging = false; });
    const TMainOptions& o = *UMainOptions::MainOptions();
    const bool wantMissing = o.WantMissing();
    const QWidget* active = focusWidget();
    ForEachWidget(this, [&](QWidget* control) {
        const TColorKind& kind = ColorKindOf(control->metaObject());
        if (!kind.Colored()) return;
        // An edit inside a numeric field is left to that field, which gets its own turn in this
        // walk.
        if (kind.NormColors >= 0 && ContainerOf(control)) return;
        // Controls with colour sets of their own receive the normal and the focus colours together
        // and choose between them by themselves. The plain edits further down are painted for the
        // state they are in now.
        if (auto* norm = ColorsOf(control, kind.NormColors, false)) {
            const bool missing = ShowsMissing(control, kind, wantMissing);
            norm->SetCalcBgColor(o.EditBgColorCalc());
            norm->SetCalcFontColor(o.EditTxColorCalc());
            norm->SetNormBgColor(missing ? o.EditBgColorMissing() : o.EditBgColorNormal());
            norm->SetNormFontColor(o.EditTxColorNormal());
            if (auto* focus = ColorsOf(control, kind.FocusColors, true)) {
                focus->SetCalcBgColor(o.EditBgColorCalcFocus());
                focus->SetCalcFontColor(o.EditTxColorCalcFocus());
                focus->SetNormBgColor(o.EditBgColorFocus());
                focus->SetNormFontColor(o.EditTxColorFocus());
            }
            return;
        }
        auto* edit = kind.LineEdit ? static_cast<QLineEdit*>(control) : nullptr;
        auto* picker = kind.DateTimeEdit ? static_cast<QDateTimeEdit*>(control) : nullptr;
        // The line edit inside a date picker follows the picker.
        if (!picker && !edit) return;
        if (edit && qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) return;
        const bool readOnly = edit ? edit->isReadOnly() : picker->isReadOnly();
        // The first match wins: disabled, focused, missing, normal, and read-only last with the
        // disabled colours. A focused edit whose value is missing therefore shows the focus
        // colours until it is left.
        if (!control->isEnabled())
            Paint(control, o.EditBgColorDisabled(), o.EditTxColorDisabled());
        else if (control == active)
            Paint(control, o.EditBgColorFocus(), o.EditTxColorFocus());
        else if (ShowsMissing(control, kind, wantMissing))
            Paint(control, o.EditBgColorMissing(), o.EditTxColorMissing());
        else if (!readOnly)
            Paint(control, o.EditBgColorNormal(), o.EditTxColorNormal());
        else
            Paint(control, o.EditBgColorDisabled(), o.EditTxColorDisabled());
    });
}

int32_t TFormFluvonBasic::GetComponentHelpID(const QObject* AComponent,
                                             const QString& AHelpProjectName) const {
    return AComponent ? GetComponentHelpID(AComponent->objectName(), AHelpProjectName) : 0;
}

int32_t TFormFluvonBasic::GetComponentHelpID(const QString& AComponentName,
                                             const QString& AHelpProjectName) const {
    // The class name is that of the real window class, so a descendant looks up its own entries.
    const QString form = QString::fromLatin1(metaObject()->className());
    THelpContextIDs& ids = UHelpContextIDs::ActHelpContextIDs(AHelpProjectName);
    auto idOf = [&ids](const QString& Key) {
        const int32_t index = ids.IndexOf(Key);
        return index >= 0 ? ids.Items(index)->ID : 0;
    };
    // For a window class TFormX and a component EditY the key is "TFormX.EditY". If that has no
    // positive number, the window's own entry ".TFormX" is taken, and 0 is the answer when neither
    // is listed.
    const int32_t id = idOf(form + u'.' + AComponentName);
    return id > 0 ? id : idOf(u'.' + form);
}

void TFormFluvonBasic::DoEditHelp(bool /*AWantWizzard*/) {
    // Raises unless a descendant brings an editor. PreviewKeyDown catches just this error, so the
    // key does nothing in a window without one.
    BasicDecl::RaiseAbstract(QStringLiteral("TFormFluvonBasic"), QStringLiteral("DoEditHelp"));
}

void TFormFluvonBasic::DoEditComment(bool /*AWantWizzard*/) {
    BasicDecl::RaiseAbstract(QStringLiteral("TFormFluvonBasic"), QStringLiteral("DoEditComment"));
}

TFQPrintManager* TFormFluvonBasic::PrintManager() {
    // The window's class is known only once its constructors have run.
    if (FPrintManager->FormClassName().isEmpty()) InitFQPrintManager();
    return FPrintManager.get();
}

void TFormFluvonBasic::InitFQPrintManager() {
    FPrintManager->SetFormClassName(QString::fromLatin1(metaObject()->className()));
}

void TFormFluvonBasic::PosInScreen() {
    // Leaves the minimized and the full-screen state, as neither can be placed. A maximized window
    // stays as it is and is not moved either.
    if (!isMaximized() && windowState() != Qt::WindowNoState) setWindowState(Qt::WindowNoState);
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen || isMaximized()) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    QPoint pos = frame.topLeft();
    // QRect::right is the last pixel inside, hence the + 1. On an area from 0 to 1919, a window
    // 800 wide at 1500 ends at 2299 and is moved to 1919 + 1 - 800 = 1120. A window wider than the
    // screen is not pushed to a negative position, so its title stays in reach.
    if (frame.left() < area.left())
        pos.setX(area.left());
    else if (frame.right() > area.right())
        pos.setX(qMax(0, area.right() + 1 - frame.width()));
    if (frame.top() < area.top())
        pos.setY(area.top());
    else if (frame.bottom() > area.bottom())
        pos.setY(qMax(0, area.bottom() + 1 - frame.height()));
    if (pos != frame.topLeft()) move(pos);
}

void TFormFluvonBasic::CopyAAGBToClipBoard() {
    // Takes the innermost group box around the focus, as the search goes from the focused control
    // upwards. With the focus in no box the clipboard is left alone.
    for (QWidget* w = focusWidget(); w && w != this; w = w->parentWidget())
        if (qobject_cast<TCustomAutoAlignGroupBox*>(w)) {
            QGuiApplication::clipboard()->setPixmap(w->grab());
            return;
        }
}

bool TFormFluvon::PrintAsPDF(QPrinter& /*Printer*/) {
    BasicDecl::RaiseAbstract(QStringLiteral("TFormFluvon"), QStringLiteral("PrintAsPDF"));
}

void TFormFluvon::SetOnFileDrop(TFileDropEvent Value) {
    FOnFileDrop = std::move(Value);
    // The window accepts drops just as long as there is a handler; an empty function switches them
    // off again.
    setAcceptDrops(static_cast<bool>(FOnFileDrop));
}

void TFormFluvon::DropFiles(const QStringList& FileNames) {
    const int32_t count = static_cast<int32_t>(FileNames.size());
    if (count > 50)
        YRKComCtrls::YRKMessageDlg(
            Rtl::Format(Rtl::Translate(QStringLiteral(
                            "%s liest nur die ersten %d der %d gewaehlten Berechnungen ein.")),
                        {Rtl::Translate(QStringLiteral("Fluvon")), 50, count}),
            mtWarning, {mbOK}, 0);
    // FNoOfDroppedFiles limits how many files are handed on, and a negative value counts as none.
    // The loop asks for the handler before each file, so it stops when a file's handler removes
    // it.
    const int32_t taken = qMin(count, qMax(0, FNoOfDroppedFiles));
    for (int32_t i = 0; i < taken && FOnFileDrop; ++i)
        FOnFileDrop(this, FileNames[i]);
}

namespace {

QStringList LocalFiles(const QMimeData* Data) {
    QStringList files;
    if (Data && Data->hasUrls())
        for (const QUrl& url : Data->urls())
            if (url.isLocalFile()) files.append(QDir::toNativeSeparators(url.toLocalFile()));
    return files;
}

} // namespace

void TFormFluvon::dragEnterEvent(QDragEnterEvent* Event) {
    // Checks the content already on entering, so that the pointer shows a refusal for text or
    // links before anything is dropped.
    if (FOnFileDrop && !LocalFiles(Event->mimeData()).isEmpty())
        Event->acceptProposedAction();
    else
        TFormFluvonBasic::dragEnterEvent(Event);
}

void TFormFluvon::dropEvent(QDropEvent* Event) {
    const QStringList files = LocalFiles(Event->mimeData());
    if (!FOnFileDrop || files.isEmpty()) {
        TFormFluvonBasic::dropEvent(Event);
        return;
    }
    // Accepted before the files are read. Opening them can take long or ask questions, and the
    // drag belongs to the other program.
    Event->acceptProposedAction();
    DropFiles(files);
}

QString TFormFluvonMainAbstract::GetModuleName() const {
    // This and the methods below raise an error until a descendant provides its own; GetTitle is
    // the exception with the window's title as its answer.
    BasicDecl::RaiseAbstract(QStringLiteral("TFormFluvonMainAbstract"),
                             QStringLiteral("GetModuleName"));
}

QString TFormFluvonMainAbstract::GetHelpFileName() const {
    BasicDecl::RaiseAbstract(QStringLiteral("TFormFluvonMainAbstract"),
                             QStringLiteral("GetHelpFileName"));
}

int32_t TFormFluvonMainAbstract::MyFormContextIdHelp() const {
    BasicDecl::RaiseAbstract(QStringLiteral("TFormFluvonMainAbstract"),
                             QStringLiteral("MyFormContextIdHelp"));
}

void TFormFluvonMainAbstract::AddToCalcWindowsList(QWidget* /*AForm*/) {
    BasicDecl::RaiseAbstract(QStringLiteral("TFormFluvonMainAbstract"),
                             QStringLiteral("AddToCalcWindowsList"));
}

void TFormFluvonMainAbstract::DeleteFromCalcWindowsList(QWidget* /*AForm*/) {
    BasicDecl::RaiseAbstract(QStringLiteral("TFormFluvonMainAbstract"),
                             QStringLiteral("DeleteFromCalcWindowsList"));
}

QString TFormFluvonMainAbstract::GetTitle() const {
    return windowTitle();
}

void TFormFluvon::ShowControlInfos(QWidget* AControl) {
    TCalcItem* item = ItemControls::ItemOfControl(AControl);
    // An installed hook replaces the dialog entirely. It receives the item, which is whatever
    // ItemOfControl gave for the control, and the control itself.
    if (const FFluvon::TShowItemInfoHook& hook = ItemInfoHook()) {
        hook(item, AControl);
        return;
    }
    TFormItemInfo info(this);
    info.SetCalcItem(item);
    info.SetCalcControl(AControl);
    info.RefreshInfos();
    // Where boxes may not be shown, the dialog is still filled but not opened.
    if (YRKComCtrls::CanShowBox()) info.exec();
}

TFormFluvonMain::TFormFluvonMain(QWidget* AOwner) : TFormFluvonMainAbstract(AOwner) {
    CalcSource = new TCalcSource(this);
    CalcSource->setObjectName(QStringLiteral("CalcSource"));
    // These callbacks hold a bare pointer to the window. The destructor empties them before the
    // child objects are destroyed.
    CalcSource->OnBeforeCalculate = [this](QObject*) { CalcSourceBeforeCalculate(); };
    CalcSource->OnAfterCalculate = [this](QObject*) { CalcSourceAfterCalculate(); };
    CalcSource->OnAfterDataChange = [this](QObject*, TCalcItem* Item) {
        CalcSourceAfterDataChange(Item);
    };
    ActionUndo = new QAction(Rtl::Translate(QStringLiteral("Rueckgaengig")), this);
    ActionUndo->setObjectName(QStringLiteral("ActionUndo"));
    // Undo and the jump to the next trouble maker begin disabled. CalcSourceAfterCalculate and
    // CalcMessageContainerChange switch them on when there is something to undo or to jump to.
    ActionUndo->setEnabled(false);
    ActionNextTroubleMaker =
        new QAction(Rtl::Translate(QStringLiteral("Zum naechsten Fehlerverursacher")), this);
    ActionNextTroubleMaker->setObjectName(QStringLiteral("ActionNextTroubleMaker"));
    ActionNextTroubleMaker->setEnabled(false);
    CalcMessageContainer = new TCalcMessageContainer(this);
    DontPrint = new TDontPrint(this);
    DontPrint->setObjectName(QStringLiteral("DontPrint"));
    CalcMessageContainer->setObjectName(QStringLiteral("CalcMessageContainer"));
    CalcMessageContainer->OnChange = [this](QObject*) { CalcMessageContainerChange(); };
    // The window's units and digits, which its numeric fields and the scheme
    // menus follow.
    FGlobalQuantityParams = new TGlobalQuantityParams(this);
    FGlobalQuantityParams->setObjectName(QStringLiteral("GlobalQuantityParams"));
    CalcNumContParam = new TCalcNumContParam(this);
    CalcNumContParam->setObjectName(QStringLiteral("CalcNumContParam"));
    CalcNumContAllign = new TCalcNumContAllign(this);
    CalcNumContAllign->setObjectName(QStringLiteral("CalcNumContAllign"));
    PageControlDialog = new TYRKcxPageControl(this);
    PageControlDialog->setObjectName(QStringLiteral("PageControlDialog"));
    dxBarComboCalc = new QComboBox(this);
    dxBarComboCalc->setObjectName(QStringLiteral("dxBarComboCalc"));
    dxBarComboCalc->setToolTip(Rtl::Translate(QStringLiteral("Berechnung")));
    connect(dxBarComboCalc, &QComboBox::activated, this, [this](int Index) {
        // activated comes from a choice by the user, not from RefreshComboCalc setting the index.
        // While a file is being opened the list is in motion, and a choice is ignored.
        if (FOpening || !fCalculationList) return;
        if (Index < 0 && fCalculationList->Count() > 0) Index = 0;
        SelectInWindowsList(Index);
    });
    // A provisional layout for the bare window: CreateFrame deletes it and puts both widgets into
    // the frame.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dxBarComboCalc);
    layout->addWidget(PageControlDialog);

    auto timer = [this](const char* Name, int Interval, auto Slot) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(Name));
        // Single shot, so each start begins the interval anew. Running through several fields
        // quickly leads to one refresh, for the last of them.
        t->setSingleShot(true);
        t->setInterval(Interval);
        connect(t, &QTimer::timeout, this, Slot);
        return t;
    };
    // Closing is refused while help or info pages refresh; an error there
    // leaves the window as it is.
    auto refreshInfos = [this](const std::function<void()>& Refresh) {
        // The flag must come down after a failed refresh as well, since closeEvent turns every
        // request away while it is up. That is why the error ends here.
        FRefreshingInfos = true;
        try {
            Refresh();
        } catch (const std::exception&) {
        }
        FRefreshingInfos = false;
    };
    TimerHelpBrowser = timer("TimerHelpBrowser", 100, [this, refreshInfos] {
        refreshInfos([this] { RefreshHelp(FHelpComponent.data()); });
    });
    TimerParamInfosBrowser = timer("TimerParamInfosBrowser", 150, [this, refreshInfos] {
        refreshInfos([this] { RefreshParamInfos(FParamInfosComponent.data()); });
    });
    TimerInfoImage = timer("TimerInfoImage", 150, [this] { RefreshInfoImage(); });
    // Help and info panes follow the focus within the window.
    FFocusConnection =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* Now) {
            // Once closing has begun no timer may be started, as it would fire into a window that
            // is being taken apart.
            if (!Now || Now->window() != this || FClosing) return;
            RequestRefreshHelp(Now);
            RequestRefreshParamInfos(Now);
            RequestRefreshInfoImage();
            try {
                RefreshGraphList();
            } catch (const std::exception&) {
            }
        });
    FInfoImages = std::make_unique<TInfoImages>();
    FInfoImages->SetWriteable(CanEditInfoTemp());
    FInfoImages->SetForm(this);
    // The tabs of a module are optional. Without a registered class the factory stays empty, and
    // GetPagesAfterIT counts none for it.
    if (const TModuleInfoTabFactoryClass& factoryClass =
            UModuleInfoTabFactory::ModuleInfoTabFactoryClass())
        FModuleInfoTabFactory.reset(factoryClass(this));
    // The file commands must exist first: CreateFrameActions enters them under their names, and
    // the menus look them up there.
    CreateFileActions();
    CreateFrame();
    CreateHelpPane();
}

TFormFluvonMain::~TFormFluvonMain() {
    // Stops the help and info timers and makes the focus handler ignore the moves caused by the
    // clean-up below.
    SetClosing(true);
    // Writes the image sets back when they were edited.
    FInfoImages.reset();
    // An open file panel goes first, without running its command on a
    // window that is being destroyed.
    if (FFileWindow) {
        FFileWindow->OnDestroy = nullptr;
        FFileWindow->FileWindowAction()->FOnProcess = nullptr;
        delete FFileWindow.data();
    }
    DeleteTempITFile();
    if (auto* scm = qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data())) {
        // Taken out of both lists of the module, which may live on and would otherwise save to, or
        // refresh, a window that is gone.
        scm->OnSaveToTag()->Delete(this, &TFormFluvonMain::SaveToTag);
        scm->RemoveScreenSource(CalcSource);
    }
    // The window's files are released with it, and so are the calculation
    // files (with their graphs) of the calculations that go with the window;
    // a document that outlives the window keeps its own.
    if (fCalculationList) {
        const auto* scm = qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data());
        // A module that is no child of the window survives it, so its identifier is remembered and
        // its calculation file kept. For a module that goes along, stays is null, and as null
        // identifiers are skipped below, every listed document loses its file.
        const QUuid stays = scm && scm->parent() != this ? scm->GetGUID() : QUuid();
        TFQFileList* files = UFQFile::FQFileList();
        for (int32_t i = 0; i < fCalculationList->Count(); ++i)
            if (tCalculationDescription* desc = fCalculationList->Desc(i)) {
                CalculationList::CloseFileHandle(desc->fFileHandle);
                if (files && !desc->GUID().isNull() && desc->GUID() != stays)
                    if (TFQFile* file = files->FileOfGUID(desc->GUID(), false))
                        files->Delete(file, true);
            }
    }
    // Children freed from here on must not reach the half-destroyed window.
    disconnect(FFocusConnection);
    // The child objects are destroyed after this body, when the members of this class no longer
    // exist. A callback fired by them then would work on nothing.
    CalcMessageContainer->OnChange = {};
    CalcSource->OnBeforeCalculate = {};
    CalcSource->OnAfterCalculate = {};
    CalcSource->OnAfterDataChange = {};
    // A module that outlives the window must not report to its container.
    if (FSuperCalcModule && FSuperCalcModule->GetCalcMessages() == CalcMessageContainer) {
        // A document that goes with the window leaves the container in one
        // bracket: each message it takes along would close a calculation
        // cycle of its own, for nobody to see.
        std::optional<TModuleUpdateScope> bracket;
        // The bracket is opened only for a module owned by the window. One that lives on just gets
        // its message container removed.
        if (FSuperCalcModule->parent() == this) bracket.emplace(FSuperCalcModule.data(), false);
        FSuperCalcModule->SetCalcMessages(nullptr);
    }
    // Handlers may drop their references; copy since one may unhook itself.
    const auto handlers = CloseEvent;
    for (const auto& handler : handlers)
        if (handler) handler(this);
}

QString TFormFluvonMain::GetTitle() const {
    return windowTitle();
}

int32_t TFormFluvonMain::GetPagesAfterIT() const {
    return (FModuleInfoTabFactory ? FModuleInfoTabFactory->GetPageCount() : 0) + 1;
}

TAncestorCalcModule* TFormFluvonMain::SuperCalcModule() const {
    return FSuperCalcModule.data();
}

TGlobalQuantityParams* TFormFluvonMain::GlobalQuantityParams() const {
    return FGlobalQuantityParams.data();
}

void TFormFluvonMain::SetGlobalQuantityParams(TGlobalQuantityParams* Value) {
    FGlobalQuantityParams = Value;
}

namespace {
void ReportFaultyProperty(const QString& Property, const QObject* Module) {
    YRKComCtrls::YRKMessageDlg(
        Rtl::Translate(QStringLiteral("Fehlerhafte Eigenschaft %1 von Objekt %2"))
            .arg(Property, QString::fromLatin1(Module->metaObject()->className())),
        mtError, {mbOK}, 0);
}
} // namespace

namespace {

// The help project of the name ships in the help file pack or lies in the
// help source folder.
bool HasHelpProject(const QString& Name) {
    if (Name.isEmpty()) return false;
    const QString file =
        StrFunc::FileNameSlash(HelpFunc::HlpInfoClass().HHPFNPath(Name, -1), false);
    if (QFileInfo::exists(file)) return true;
    try {
        return UHelpFilePack::RTHelpFiles().HhpOfFile(StrFunc::FQExtractFileName(file)) != nullptr;
    } catch (const std::exception&) {
        return false; // no pack beside the program
    }
}

} // namespace

void TFormFluvonMain::SetSuperCalcModule(TAncestorCalcModule* Value) {
    // The previous module lets go of the window before the new one is entered. The setter also
    // accepts null, which unhooks the old module and still runs the refreshes at the end.
    if (auto* previous = qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data())) {
        previous->OnSaveToTag()->Delete(this, &TFormFluvonMain::SaveToTag);
        previous->RemoveScreenSource(CalcSource);
    }
    FSuperCalcModule = Value;
    // The page structure goes into the calculation file whenever the module
    // writes itself there; the window refreshes once a calculation is done.
    if (auto* scm = qobject_cast<TSuperCalcModule*>(Value)) {
        scm->OnSaveToTag()->Add(this, &TFormFluvonMain::SaveToTag);
        scm->AddScreenSource(CalcSource);
    }
    if (Value) {
        // The bracket stays open to the end of this block. Taking the message container, the
        // linked source and the free notice thus fall into one update of the module instead of
        // several.
        TModuleUpdateScope bracket(Value, false);
        Value->SetCalcMessages(CalcMessageContainer);
        if (auto* scm = qobject_cast<TSuperCalcModule*>(Value)) {
            // An empty property is reported in a box, and the window keeps the value it had. The
            // linking goes on, as the window can work without it.
            if (const QString ext = GetModuleFileExt(); !ext.isEmpty())
                SetExtension(ext);
            else
                ReportFaultyProperty(QStringLiteral("ModuleFileExt"), scm);
            if (const QString name = scm->ModuleName(); !name.isEmpty())
                SetModuleName(name);
            else
                ReportFaultyProperty(QStringLiteral("ModuleName"), scm);
            if (const QString help = scm->HelpFileName(); !help.isEmpty())
                SetHelpFileName(help);
            else
                ReportFaultyProperty(QStringLiteral("HelpFileName"), scm);
            // The module's help project is named after the module, as its
            // context table is; a window that names its own keeps it, and a
            // module without a help project names none, so that its window
            // keeps the help tab it opens on.
            if (FHelpProjectName.isEmpty() && HasHelpProject(scm->GetModuleId()))
                SetHelpProjectName(scm->GetModuleId());
        }
        CalcSource->SetLinkedCalcModule(Value);
        // Besides the link, this enters FQFreeNotify, so that the base forgets the module when it
        // is freed.
        SetCalcModule(Value);
    }
    if (auto* scm = qobject_cast<TSuperCalcModule*>(Value); scm && FInfoImages) {
        FInfoImages->SetSCM(scm);
        // A file without sets gets its default set now.
        FInfoImages->GroupCount();
    }
    // These run for a null module too, so that buttons and mappings do not go on showing the old
    // one.
    DoAfterSetSuperCalcModule();
    RefreshCalcMappings();
    RefreshNewButtonList();
    RefreshJSROExportBtn();
}

// Finishes the window after construction: flags down, document list with its first entry, units,
// then the frame with its stored layout. The web data asked for at the start are taken up at the
// end, when there are pages to show them.
void TFormFluvonMain::FormCreate() {
    const bool queryWebData = IsWebMode() && WebFeature(sfQueryCalculationData);
    if (queryWebData) {
        // The page is asked for this kind's data; they wait until the window is built.
        Fluvon::VirtualUI::JSROCalculation::InstallModuleData();
        TFluvonJSRO& bridge = Fluvon::VirtualUI::JSRO::FluvonJSRO();
        bridge.InitModuleData(CalcKind(), JSROHandle());
        bridge.QueryCalculationData(CalcKind(), QString());
    }
    FClosing = false;
    FOpening = false;
    FDenyClosing = false;
    FRefreshingInfos = false;
    SetMainNavigationPageControl(PageControlDialog);
    // Pages are chosen through the navigation bar.
    PageControlDialog->tabBar()->hide();
    if (auto* scm = qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data())) {
        scm->SetUseHistory(true);
        scm->InitHistory();
    }
    CalcMessageContainer->SetActive(true);
    SetDataChanged(false);
    // While this is up CalcSourceAfterDataChange does not mark the document, so the default values
    // calculated here leave a new document unchanged.
    fSettingUp = true;
    const auto setUp = qScopeGuard([this] { fSettingUp = false; });
    if (auto* scm = qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data());
        scm && !fCalculationList) {
        fCalculationItems = std::make_unique<TStringList>();
        fCalculationList =
            std::make_unique<tCalculationList>(fCalculationItems.get(), this, GetModuleFileExt());
        // The identifier comes before the list entry, because the entry and the calculation file
        // are both found through it.
        scm->CreateNewGUID();
        // The identifier the list gives the module is no change of the document.
        fCalculationList->SetSynchronizeTitle(false);
        auto synchronize = qScopeGuard([this] { fCalculationList->SetSynchronizeTitle(true); });
        InsertInWindowsList(QString(), cNoFileHandle, false, false, false);
        // Every document has its calculation file.
        if (TFQFileList* files = UFQFile::FQFileList()) files->FileOfGUID(scm->GetGUID(), true);
        // Works through GetCurrentFQFile, which does not create a file. The file must therefore
        // have been made by FileOfGUID with true just before.
        WriteSCMToFQFile();
    }
    ConnectAllCNCParams(true);
    try {
        // A failure in the units is swallowed: the window opens with those it has.
        ResetUnitsAndSignis();
    } catch (const std::exception&) {
    }
    InitStdGraphSettingsList();
    FormCreateFrame();
    RefreshJSROExportBtn();
    if (queryWebData) {
        if (TJSROModuleData* data = Fluvon::VirtualUI::JSRO::FluvonJSRO().GetModuleData(CalcKind()))
            data->SetFormReady(true);
        // The data may have arrived before the window was ready. After the form is reported ready
        // they are looked for once more.
        CheckJSROData(0);
    }
}

// ---- calculation documents ----------------------------------------------------------

namespace {
TSuperCalcModule* SCMOf(const QPointer<TAncestorCalcModule>& Module) {
    return qobject_cast<TSuperCalcModule*>(Module.data());
}
} // namespace

QString TFormFluvonMain::GetFileName() const {
    // Once there is a document list its current entry holds name, change mark and read-only state,
    // and the plain members no longer count. They serve the window before FormCreate has made the
    // list; the two getters below do the same.
    return fCalculationList ? fCalculationList->FileName() : FFileName;
}

bool TFormFluvonMain::GetDataChanged() const {
    return fCalculationList ? fCalculationList->DataChanged() : FDataChanged;
}

bool TFormFluvonMain::GetReadOnly() const {
    return fCalculationList ? fCalculationList->FileReadOnly() : FReadOnly;
}

void TFormFluvonMain::InsertInWindowsList(const QString& FileName, int32_t FileHandle,
                                          bool FileReadOnly, bool NoRefresh, bool AutoSave) {
    InsertInWindowsList(SCMOf(FSuperCalcModule), FileName, FileHandle, FileReadOnly, NoRefresh,
                        AutoSave);
}

void TFormFluvonMain::InsertInWindowsList(TSuperCalcModule* SCM, const QString& FileName,
                                          int32_t FileHandle, bool FileReadOnly, bool NoRefresh,
                                          bool AutoSave) {
    if (!fCalculationList || !SCM) return;
    const bool denyClosing = FDenyClosing;
    // Inserting loads a document and may run events, during which closeEvent must refuse. The old
    // value is put back rather than false, so that a call made within another such section does
    // not end it early.
    FDenyClosing = true;
    auto restore = qScopeGuard([&] { FDenyClosing = denyClosing; });
    const int32_t index =
        fCalculationList->AddEntry(SCM, FileName, FileHandle, FileReadOnly, AutoSave);
    // The drop-down is told the new row, then the window reads its own state from the module's
    // tag.
    RefreshComboCalc(index);
    LoadFromTag(SCM);
    // NoRefresh saves the visible updates when several documents are inserted in a row.
    // DoAfterCalcChange runs in either case.
    if (!NoRefresh) {
        RefreshCaption();
        RefreshAddDatasPanels();
        SynchronizeCharacteristics();
    }
    DoAfterCalcChange();
}

void TFormFluvonMain::SelectInWindowsList(int32_t aIndex) {
    // Choosing the current entry again does nothing, so the module is not written and read for no
    // reason.
    if (!fCalculationList || aIndex == fCalculationList->ItemIndex()) return;
    const bool denyClosing = FDenyClosing;
    FDenyClosing = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor is put on a stack by Qt, and each one set must be taken off again, also
    // after an error.
    auto restore = qScopeGuard([&] {
        QApplication::restoreOverrideCursor();
        FDenyClosing = denyClosing;
    });
    try {
        // Text still being typed belongs to the document that is left, so it is posted before the
        // module changes over.
        PostChanges();
        fCalculationList->SetItemIndex(aIndex, SCMOf(FSuperCalcModule));
        if (aIndex >= 0) LoadFromTag(FSuperCalcModule.data());
        RefreshComboCalc(aIndex);
        RefreshCaption();
        RefreshAddDatasPanels();
        SynchronizeCharacteristics();
    } catch (...) {
    }
    // While the window closes, the documents are only stepped through for the save questions, and
    // nothing has to follow the change.
    if (!FClosing) DoAfterCalcChange();
}

void TFormFluvonMain::SelectInWindowsList(const QUuid& AGUID) {
    // An identifier that is not in the list changes nothing.
    if (const int32_t index = GetIndexOfGUID(AGUID); index >= 0) SelectInWindowsList(index);
}

void TFormFluvonMain::DeleteFromWindowsList() {
    DeleteFromWindowsListAndSelect(QUuid());
}

// Removes the current document. With a null identifier the list chooses the successor, and the
// window reads it from the module; with another one that document is selected, which loads it.
void TFormFluvonMain::DeleteFromWindowsListAndSelect(const QUuid& aGuid) {
    if (!fCalculationList) return;
    const bool denyClosing = FDenyClosing;
    FDenyClosing = true;
    auto restore = qScopeGuard([&] { FDenyClosing = denyClosing; });
    fCalculationList->DeleteEntry(SCMOf(FSuperCalcModule));
    if (aGuid.isNull()) {
        LoadFromTag(FSuperCalcModule.data());
        RefreshComboCalc(-2);
        RefreshCaption();
        RefreshAddDatasPanels();
        SynchronizeCharacteristics();
    } else {
        // The entry of the deleted document leaves the drop-down also when
        // the wanted document is current already.
        RefreshComboCalc(-2);
        SelectInWindowsList(aGuid);
    }
}

void TFormFluvonMain::DeleteUnchangedFromWindowsList() {
    if (!fCalculationList) return;
    // Goes to the first entry, then writes the module's present state back to its entry. The list
    // compares and deletes by what the entries hold, so the module must not be ahead of them.
    SelectInWindowsList(0);
    ActualizeWindowsList();
    fCalculationList->DeleteUnchangedEntrys(SCMOf(FSuperCalcModule));
    LoadFromTag(FSuperCalcModule.data());
    RefreshComboCalc(-2);
    RefreshCaption();
    RefreshAddDatasPanels();
    SynchronizeCharacteristics();
}

void TFormFluvonMain::ActualizeWindowsList() {
    // Pending text must be in the module before the module is copied to its entry, or the entry
    // would keep the old value.
    PostChanges();
    if (fCalculationList) fCalculationList->ActualizeSCM(SCMOf(FSuperCalcModule));
}

int32_t TFormFluvonMain::GetIndexOfTitle(const QString& Title) const {
    return fCalculationList ? fCalculationList->GetIndexOfTitle(Title) : -1;
}

int32_t TFormFluvonMain::GetIndexOfFileName(const QString& FileName) const {
    return fCalculationList ? fCalculationList->GetIndexOfFileName(FileName) : -1;
}

int32_t TFormFluvonMain::GetIndexOfGUID(const QUuid& GUID) const {
    return fCalculationList ? fCalculationList->GetIndexOfGUID(GUID) : -1;
}

QUuid TFormFluvonMain::GetCurrentGUID() const {
    const TSuperCalcModule* scm = SCMOf(FSuperCalcModule);
    return scm ? scm->GetGUID() : QUuid();
}

TFQFile* TFormFluvonMain::GetCurrentFQFile() const {
    TFQFileList* files = UFQFile::FQFileList();
    // Looks up without creating: before the file of a document has been made the answer is
    // nullptr.
    return files ? files->FileOfGUID(GetCurrentGUID(), false) : nullptr;
}

void TFormFluvonMain::WriteSCMToFQFile() {
    TSuperCalcModule* scm = SCMOf(FSuperCalcModule);
    TFQFile* file = GetCurrentFQFile();
    // Quietly does nothing until module, calculation file and document list are all there.
    if (!scm || !file || !fCalculationList) return;
    file->SCMToFile(
        scm->GetGUID(), [scm](TFQFile* F, TQorBinaryTag* T) { scm->SaveToTag(F, T); },
        GetFileName());
}

void TFormFluvonMain::IdentifierChanged(bool /*Notify*/) {
    if (!fCalculationList) return;
    // A new name reaches the list entry, the drop-down, the calculation file and the graph list in
    // turn. The change mark comes last and refreshes the caption.
    fCalculationList->IdentifierChanged(SCMOf(FSuperCalcModule));
    RefreshComboCalc(-2);
    WriteSCMToFQFile();
    RefreshGraphList();
    SetDataChanged(true);
}

int TFormFluvonMain::ExecuteNameDialog(TFormNameDialog& Dialog) {
    return Dialog.exec();
}

// Makes a copy of the current document as a new entry and asks for its name. Source is often the
// window's own module, but may be another one holding the document. True means the copy stays; on
// Cancel the copy is deleted, the earlier document is selected again and the result is false.
bool TFormFluvonMain::CopySCM(TSuperCalcModule* Source, bool Notify) {
    TSuperCalcModule* scm = SCMOf(FSuperCalcModule);
    if (!fCalculationList || !Source || !scm || !fCalculationList->Item()) return false;
    if (tCalcString* identifier = Source->Identifier())
        identifier->SetText(fCalculationList->Item()->Identifier());
    // Saves the present state of the document to its entry, which is what remains of the original
    // once the module turns into the copy.
    fCalculationList->ActualizeSCM(Source);
    fCalculationList->SetCharIsCalculated(true);
    // With this off SetDataChanged does nothing, so the new identifier does not mark a document as
    // changed. It has to be switched on again on both ways out of the dialog.
    fCalculationList->SetSynchronizeTitle(false);
    // Kept because the original's calculation file is found by it, and because Cancel goes back to
    // the document of this identifier.
    const QUuid previous = scm->GetGUID();
    scm->CreateNewGUID();
    if (TFQFileList* files = UFQFile::FQFileList()) {
        if (TFQFile* from = files->FileOfGUID(previous, false)) {
            TMemoryStream stream;
            from->SaveToStream(stream, false);
            // Back to the start after writing; reading would otherwise begin at the end of the
            // data. The copy gets its own calculation file, created under the new identifier.
            stream.SetPosition(0);
            files->FileOfGUID(scm->GetGUID(), true)->LoadFromStream(stream);
        }
    }
    InsertInWindowsList(QString(), cNoFileHandle, false, false, true);
    TFormNameDialog dialog(this);
    dialog.SetCaption(QStringLiteral("Neue Kennung"));
    dialog.SetIdent(fCalculationList->GetTitle());
    if (ExecuteNameDialog(dialog) == QDialog::Accepted) {
        // Must precede the new name: IdentifierChanged and SetDataChanged would otherwise stop at
        // the list's switch and leave the copy unmarked.
        fCalculationList->SetSynchronizeTitle(true);
        tCalcString* identifier = scm->Identifier();
        if (identifier && dialog.GetIdent() != identifier->GetText()) {
            identifier->SetText(dialog.GetIdent());
            IdentifierChanged(Notify);
        }
        scm->InitHistory();
        SetDataChanged(true);
        return true;
    }
    fCalculationList->SetSynchronizeTitle(true);
    // The usual case: deleting the copy and selecting the earlier entry loads the original into
    // the module again.
    if (Source == scm) {
        DeleteFromWindowsListAndSelect(previous);
        return false;
    }
    // Another module held the copied document: the window's module goes back
    // to the copied state, whose curves stay as current as they were.
    KeepingCharIsCalculated([&] {
        SetDataChanged(false);
        // The snapshot holds the copied state, since deleting the entry loads another document
        // into the same module. After the restore, identifier and name are taken back from Source,
        // and the entry is brought up to date with them.
        scm->TakeSnapShot();
        DeleteFromWindowsListAndSelect(previous);
        scm->RestoreFromSnapShot();
        scm->ClearSnapShot();
        scm->SetGUIDAsStr(Source->GetGUIDAsStr());
        if (tCalcString* identifier = scm->Identifier())
            if (const tCalcString* sourceIdentifier = Source->Identifier())
                identifier->SetText(sourceIdentifier->GetText());
        fCalculationList->ActualizeSCM(scm);
    });
    return false;
}

// Three results: true with a valid Handle, when the file is locked for writing; true with ReadOnly
// set and no handle, when it can only be read; false when it cannot be opened or no name is given.
bool TFormFluvonMain::LockFile(const QString& FileName, bool WarningIfReadOnly, bool WantDialogs,
                               int32_t& Handle, bool& ReadOnly) {
    ReadOnly = false;
    Handle = cNoFileHandle;
    if (FileName.isEmpty()) return false;
    // Any number from 0 up is a lock held by this window, which has to be closed through
    // CloseFileHandle later.
    if (const int32_t locked = YRKProcs::OpenFileLocked(FileName); locked >= 0) {
        Handle = locked;
        return true;
    }
    const QString name = QFileInfo(FileName).fileName();
    QFile readable(FileName);
    // The lock failed, and a trial reading tells the two reasons apart. If it fails as well, the
    // file is absent or barred; if it works, someone else holds the file or it is write-protected.
    if (!readable.open(QIODevice::ReadOnly)) {
        const QString text =
            Rtl::Format(
                Rtl::Translate(QStringLiteral("Auf die Datei [%s] kann nicht zugegriffen werden.")),
                {name}) +
            QStringLiteral("\r\r") +
            Rtl::Translate(QStringLiteral("Pruefen Sie bitte, ob der Dateiname korrekt ist und Sie "
                                          "ausreichende Zugriffsrechte besitzen")) +
            QStringLiteral(":\r") + FileName;
        if (WantDialogs) YRKComCtrls::YRKMessageDlg(text, mtError, {mbOK}, 0);
        // The text goes to the error list even when no dialog is wanted, so that a batch of files
        // can report at the end.
        if (FErrorList) FErrorList->append(text);
        return false;
    }
    readable.close();
    const QString text =
        Rtl::Format(Rtl::Translate(QStringLiteral(
                        "Die Datei [%s] ist bereits geoeffnet, ist schreibgeschuetzt oder wird von "
                        "einer anderen Anwendung gesperrt.")),
                    {name}) +
        QStringLiteral("\r\r") +
        Rtl::Translate(QStringLiteral("Die Berechnung wird im Modus [nur lesen] geoeffnet, kann "
                                      "aber unter einem anderen Namen gespeichert werden."));
    // Holds the user's tick for not showing this hint again. It is shared by the whole program, so
    // the tick counts for other windows too.
    tQueryData& query = CompCalcLink::cQueryMessages[teOpenReadOnly];
    if (WarningIfReadOnly && !query.Checked) {
        bool checked = query.Checked;
        YRKComCtrls::YRKMessageDlg(
            text, mtInformation, {mbOK}, 0, checked, QString(),
            Rtl::Translate(QStringLiteral("Diesen Dialog nicht mehr anzeigen")));
        query.Checked = checked;
    }
    if (FErrorList) FErrorList->append(text);
    ReadOnly = true;
    return true;
}

void TFormFluvonMain::RefreshComboCalc(int32_t Index) {
    if (!dxBarComboCalc || !fCalculationList) return;
    // Clearing and refilling would otherwise be reported as changes of the current entry.
    const QSignalBlocker blocker(dxBarComboCalc);
    dxBarComboCalc->clear();
    for (int32_t i = 0; i < fCalculationList->Count(); ++i)
        dxBarComboCalc->addItem(fCalculationList->Items(i));
    // Any number below -1 asks for the current entry of the list, hence the -2 used by the
    // callers. -1 itself is passed on and leaves the box without a choice.
    if (Index < -1) Index = fCalculationList->ItemIndex();
    dxBarComboCalc->setCurrentIndex(Index);
}

void TFormFluvonMain::RequestRefreshHelp(QObject* AComponent) {
    if (FClosing || !TimerHelpBrowser) return;
    // The component is watched, not owned: if it is deleted before the timer fires, the refresh
    // gets null. Null may also be passed in, when nothing has the focus.
    FHelpComponent = AComponent;
    TimerHelpBrowser->start();
}

void TFormFluvonMain::RequestRefreshParamInfos(QObject* AComponent) {
    if (FClosing || !TimerParamInfosBrowser) return;
    FParamInfosComponent = AComponent;
    TimerParamInfosBrowser->start();
}

void TFormFluvonMain::RequestRefreshInfoImage() {
    if (FClosing || !TimerInfoImage) return;
    TimerInfoImage->start();
}

void TFormFluvonMain::PostFocusControl(QWidget* AControl) {
    QMetaObject::invokeMethod(
        this,
        [this, control = QPointer<QWidget>(AControl)] {
            if (control) FocusControl(control);
        },
        Qt::QueuedConnection);
}

void TFormFluvonMain::FocusControl(QWidget* AControl) {
    // A control that cannot be made visible does not get the focus, so keys do not land in a field
    // nobody sees.
    if (ExtCalcControls::MakeControlVisible(AControl, true, true))
        AControl->setFocus(Qt::OtherFocusReason);
}

void TFormFluvonMain::PostNewJSROData(int32_t Kind) {
    // Runs from the event loop of the window's thread and not inside the caller. If the window is
    // destroyed first, Qt discards the call.
    QMetaObject::invokeMethod(
        this, [this, Kind] { DoNewJSROData(Kind); }, Qt::QueuedConnection);
}

void TFormFluvonMain::changeEvent(QEvent* Event) {
    TFormFluvonMainAbstract::changeEvent(Event);
    // The measured caption widths depend on font and language. -1 makes MeasurePagesWidth measure
    // them again at its next call.
    if (Event->type() == QEvent::FontChange || Event->type() == QEvent::LanguageChange ||
        Event->type() == QEvent::ActivationChange)
        FCaptionGrowth = -1;
    if (Event->type() == QEvent::LocaleChange) {
        RequestRefreshParamInfos(focusWidget());
    } else if (Event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Options may have been changed in another window, so font, buttons and mappings are taken
        // over each time this one becomes active. An empty font name or a size of 0 keeps the
        // present one.
        TMainOptions* options = UMainOptions::MainOptions();
        QFont f = font();
        if (!options->ItemFontName().isEmpty()) f.setFamily(options->ItemFontName());
        if (options->FontSize() > 0) f.setPointSize(options->FontSize());
        setFont(f);
        RequestRefreshParamInfos(focusWidget());
        RefreshNewButtonList();
        RefreshCalcMappings();
    }
}

void TFormFluvonMain::AlignPages() {
    if (FPageList.Refresh(PageControlDialog, FNavBar, {roVisibleOnly}) &&
        FPageList.GetCount() > 0) {
        // The pages are aligned through the list when there are visible ones. The search through
        // all group boxes serves windows built without pages.
        FPageList.DefaultAlignAAGBs();
        return;
    }
    // Group boxes not on pages: the top ones; nested boxes align with them.
    for (TCustomAutoAlignGroupBox* box : findChildren<TCustomAutoAlignGroupBox*>())
        if (!box->parentWidget() || !qobject_cast<TCustomAutoAlignGroupBox*>(box->parentWidget()))
            box->DefaultAlign();
}

void TFormFluvonMain::CalcMessageContainerChange() {
    ActionNextTroubleMaker->setEnabled(CalcMessageContainer->GetMessageCount() > 0);
    AlignPages();
    // Painting may be off since CalcSourceBeforeCalculate, and the messages have to show now.
    setUpdatesEnabled(true);
}

QString TFormFluvonMain::GetModuleFileExt() const {
    auto* scm = qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data());
    return scm ? scm->FileExtension() : QString();
}

void TFormFluvonMain::SetExtension(const QString& Ext) {
    FExtension = Ext;
}

void TFormFluvonMain::SetModuleName(const QString& Name) {
    // The window's title and its close question name the module in the
    // program's language, not by its identity.
    FModuleName = CalcTypes::ShownModuleCaption(Name);
}

void TFormFluvonMain::SetHelpFileName(const QString& Name) {
    FHelpFileName = Name;
}

QString TFormFluvonMain::FileFilter() const {
    // Description and pattern are parted by a bar, as the file dialogs expect: for the extension
    // xyz the text ends in "|*.xyz".
    return Rtl::Translate(QString::fromUtf16(BasicDecl::cProgNameFLUVON)) + QStringLiteral(" ") +
           FModuleName + QStringLiteral("|*.") + FExtension;
}

void TFormFluvonMain::SetFileName(const QString& Name) {
    if (fCalculationList) {
        if (Name == fCalculationList->FileName()) return;
        // The lock belonged to the old name, so it is released and the read-only state cleared. A
        // caller holding a lock for the new name has to enter handle and state after this call.
        int32_t handle = fCalculationList->FileHandle();
        CalculationList::CloseFileHandle(handle);
        fCalculationList->SetFileHandle(cNoFileHandle);
        fCalculationList->SetFileName(Name);
        fCalculationList->SetFileReadOnly(false);
    } else {
        FFileName = Name;
    }
    RefreshCaption();
}

void TFormFluvonMain::SetDataChanged(bool Value) {
    if (fCalculationList) {
        // Nothing to do without a current entry or without a change. With title synchronising off
        // the mark is held back on purpose, as during the copying in CopySCM.
        if (!fCalculationList->Item() || Value == fCalculationList->DataChanged() ||
            !fCalculationList->SynchronizeTitle())
            return;
        fCalculationList->SetDataChanged(Value);
    } else {
        FDataChanged = Value;
    }
    RefreshCaption();
}

void TFormFluvonMain::SetReadOnly(bool Value) {
    if (fCalculationList)
        fCalculationList->SetFileReadOnly(Value);
    else
        FReadOnly = Value;
    RefreshCaption();
}

void TFormFluvonMain::RefreshCaption() {
    QString base = FModuleName;
    auto* scm = qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data());
    // With the right to edit info templates, the module's identifier and file extension are shown
    // in brackets behind its name.
    if (CanEditInfoTemp() && scm)
        base += QStringLiteral(" (") + scm->GetModuleId() + QStringLiteral(", ") +
                GetModuleFileExt() + QStringLiteral(")");
    const QString changed = GetDataChanged() ? QStringLiteral(" *") : QString();
    const QString fileName = GetFileName();
    QString caption = fileName.isEmpty()
                          ? base + changed
                          : base + QStringLiteral(" - ") + QFileInfo(fileName).fileName() + changed;
    // For a module M and a changed read-only file a.xyz, the whole reads "M - a.xyz * [nur
    // lesen]". Without a file name the part from the dash up to the name is left out.
    if (GetReadOnly()) caption += Rtl::Translate(QStringLiteral(" [nur lesen]"));
    setWindowTitle(caption);
}

void TFormFluvonMain::AddToCalcWindowsList(QWidget* AForm) {
    // The title is taken as it is now; a later change of the window's title does not reach the
    // list.
    if (AForm) fOpenWindowsList.append({AForm->windowTitle(), AForm});
}

void TFormFluvonMain::DeleteFromCalcWindowsList(QWidget* AForm) {
    for (qsizetype i = 0; i < fOpenWindowsList.size(); ++i)
        if (fOpenWindowsList[i].second == AForm) {
            fOpenWindowsList.removeAt(i);
            return;
        }
}

void TFormFluvonMain::CloseWindowsInList() {
    try {
        // Works from the last entry to the first. Each pass removes one entry, either by the
        // window itself as it closes or here, also when the window refuses to close, so the loop
        // comes to an end.
        while (!fOpenWindowsList.isEmpty()) {
            QPointer<QWidget> form = fOpenWindowsList.last().second;
            if (form) form->close();
            // The window may have removed its entry itself while closing.
            if (!fOpenWindowsList.isEmpty() && fOpenWindowsList.last().second == form)
                fOpenWindowsList.removeLast();
        }
    } catch (const std::exception&) {
    }
}

namespace {
void ConnectParams(QObject* Root, TGlobalQuantityParams* Params, bool OnlyUnconnected) {
    // With OnlyUnconnected, fields that already follow other units keep them.
    for (TCalcNumContParam* param : Root->findChildren<TCalcNumContParam*>())
        if (!OnlyUnconnected || !param->GlobalQuantityParams())
            param->SetGlobalQuantityParams(Params);
}
} // namespace

void TFormFluvonMain::RegisterFormForUnits(QWidget* AForm) {
    if (!AForm) return;
    // The form's fields join the window's units unless they have their own. Calling this twice for
    // a form enters it once.
    ConnectParams(AForm, GlobalQuantityParams(), true);
    if (!FFormListForUnits.contains(AForm)) FFormListForUnits.append(AForm);
}

void TFormFluvonMain::ConnectAllCNCParams(bool OnlyUnconnected) {
    ConnectParams(this, GlobalQuantityParams(), OnlyUnconnected);
}

void TFormFluvonMain::CalcSourceBeforeCalculate() {
    // Thousands of controls may change during a calculation; they are painted together when
    // CalcSourceAfterCalculate switches the updates on again.
    setUpdatesEnabled(false);
}

void TFormFluvonMain::CalcSourceAfterCalculate() {
    if (!FClosing) {
        ++FAfterCalculationRefreshes;
        // Whatever the calculation changed, the curves computed before it no
        // longer show the document; the window's own bookkeeping around the
        // curves raises fSettingCharIsCalculated to keep them current.
        if (fCalculationList && fCalculationList->Count() > 0 && !fSettingCharIsCalculated &&
            GetCharIsCalculated())
            SetCharIsCalculated(false);
        AlignPages();
        RefreshEditColors();
        QWidget* focused = focusWidget();
        RequestRefreshHelp(focused);
        RequestRefreshParamInfos(focused);
        RequestRefreshInfoImage();
        try {
            RefreshGraphList();
        } catch (const std::exception&) {
        }
        RefreshJSROExportBtn();
        auto* scm = qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data());
        // Undo follows the module's history, which a calculation may just have lengthened or used
        // up.
        ActionUndo->setEnabled(scm && scm->GetCanUndo());
    }
    // Outside the condition: a window that stays open after a cancelled close must not be left
    // without painting.
    setUpdatesEnabled(true);
}

void TFormFluvonMain::CalcSourceAfterDataChange(TCalcItem* Item) {
    // The order of the tests counts. Reading a file stops everything; a changed fluid is looked at
    // next, even while the window is being set up; only then comes the question whether the
    // document has changed.
    if (fReadingFile) return;
    if (auto* fluid = qobject_cast<TFluidDataMultiSwitch*>(Item)) TellMissingLibrary(fluid);
    if (fSettingUp) return;
    const TSuperCalcModule* scm = SCMOf(FSuperCalcModule);
    // The document switching on calculates its defaults: no change of it.
    if (scm && scm->SwitchingOn()) return;
    if (fCalculationList && scm && Item && Item == scm->Identifier()) {
        // A new identifier renames the document in list and file as well. IdentifierChanged marks
        // the change itself, so the plain mark is not needed.
        IdentifierChanged(true);
        return;
    }
    SetDataChanged(true);
}

void TFormFluvonMain::TellMissingLibrary(TFluidDataMultiSwitch* Fluid) {
    const QString medium = Fluid->GetText();
    // Remembers, for each fluid switch, the medium last complained about. Choosing a missing A
    // warns once, and further calculations with A stay silent; going to B clears the entry, so
    // coming back to A warns again.
    QString& told = fToldMissingLibraries[Fluid->Name()];
    if (medium == told) return;
    told.clear();
    // Only a medium chosen in the shown window: a hidden window has nobody
    // to tell, and a file read or a client's document is no person's choice.
    if (!isVisible()) return;
    const QString library = CDSSubstances::CDSSubstance()->MissingLibraryOf(medium);
    if (library.isEmpty()) return;
    told = medium;
    // After the change is through: the control that posted it, or a client's
    // call, does not wait on the box.
    QTimer::singleShot(0, this, [library] {
        YRKComCtrls::YRKMessageDlg(TDataModuleCDSSubstance::MissingLibraryText(library),
                                   mtWarning, {mbOK}, 0);
    });
}

void TFormFluvonMain::SetClosing(bool Value) {
    FClosing = Value;
    if (Value) {
        // Keeps a waiting refresh from running into the closing window. Setting false starts
        // nothing: the next focus change does that.
        TimerHelpBrowser->stop();
        TimerParamInfosBrowser->stop();
    }
}

void TFormFluvonMain::SetOpening(bool Value) {
    FOpening = Value;
    // Opening also bars the window from closing, and ending it lifts the bar whatever it was
    // before.
    FDenyClosing = Value;
    if (Value) {
        TimerHelpBrowser->stop();
        TimerParamInfosBrowser->stop();
    }
}

void TFormFluvonMain::setVisible(bool Visible) {
    // Shown the first time without a stored size, the window takes the size
    // its pages need, within the screen; a stored size is applied by the base
    // and widened when the pages no longer fit it. A window its opener sized
    // keeps that size.
    QSize openerSize;
    bool sizeToPages = false;
    bool storedSize = false;
    // The dynamic property makes this a matter of the first showing; hiding and showing again
    // leaves the user's size alone.
    if (Visible && !isVisible() && !property("SizedToPages").toBool()) {
        setProperty("SizedToPages", true);
        // CreateFrame cleared this flag after its own resize, so a set flag means that the opener
        // gave the window a size.
        if (testAttribute(Qt::WA_Resized)) {
            openerSize = size();
        } else {
            // Not adjusted to the size hint by Qt when shown.
            resize(size());
            storedSize =
                !uRegisterOptions::GetWindowStringFromRegistry(*this, ofWinPosNormPos, QString())
                     .isEmpty();
            sizeToPages = !storedSize;
        }
    }
    if (Visible != isVisible() && COMOnBeforeVisibleChange) COMOnBeforeVisibleChange(this);
    const bool changed = Visible != isVisible();
    TFormFluvonMainAbstract::setVisible(Visible);
    // Showing may have applied a stored size through the base class; the opener's one is put back.
    if (openerSize.isValid() && size() != openerSize) resize(openerSize);
    // The pages have their geometry once the window is shown: sized to them
    // before its first paint, centred on the screen.
    if (sizeToPages) SizeToPages();
    if (storedSize) WidenToPages();
    // Both callbacks run just when the visibility really changes, the one before and the other
    // after it.
    if (changed && COMOnAfterVisibleChange) COMOnAfterVisibleChange(this);
}

namespace {
// The page tree's width unless its entries want more.
constexpr int32_t cTreeViewWidth = 180;
// The help pane beside the pages as the window was designed: 1244 pixels
// across, 810 of them for the pages.
constexpr int32_t cHelpPaneWidth = 1244 - 810;
} // namespace

void TFormFluvonMain::SizeToPages() {
    if (!PageControlDialog || !BarWindow) return;
    const TPagesWidth pages = MeasurePagesWidth();
    if (!pages.Valid) return;
    // The tallest content of all pages counts, so that switching pages does not bring up a
    // vertical scroll bar on a screen with enough room.
    int32_t contentHeight = 0;
    for (int i = 0; i < PageControlDialog->count(); ++i) {
        QScrollArea* area = PageControlDialog->widget(i)->findChild<QScrollArea*>();
        if (area && area->widget()) contentHeight = std::max(contentHeight, area->widget()->height());
    }
    const int32_t viewportHeight = pages.ScrollBox ? pages.ScrollBox->viewport()->height() : 0;
    if (contentHeight == 0 || viewportHeight == 0) return;
    // The widest page with its labels whole, and the help pane beside it
    // when there is help to show.
    const int32_t client = BarWindow->centralWidget()->width();
    const bool help = FShowHelp && FHelpAvailable;
    // Window minus client is what surrounds the client area. For a window of 1000 with a client of
    // 980, Aside 230, Widest 600, Captions 40 and a help pane of 434, the width wanted is 20 + 230
    // + 600 + 40 + 434 = 1324.
    QSize wanted(width() - client + pages.Aside + pages.Widest + pages.Captions +
                     (help ? Scale(cHelpPaneWidth) : 0),
                 height() - viewportHeight + contentHeight);
    // The page tree takes up to a third of the window: wide enough for its
    // tree to show its entries whole.
    const bool tree = FShowTree && dxNavBarGroups && !dxNavBarGroups->isHidden();
    if (tree) wanted.setWidth(std::max(wanted.width(), 3 * dxNavBarGroups->width()));
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (shown) {
        const QRect area = shown->availableGeometry();
        // Room for the window frame, which the window system adds.
        wanted = wanted.boundedTo(QSize(area.width() - Scale(16), area.height() - Scale(40)));
    }
    wanted = wanted.expandedTo(minimumSize());
    resize(wanted);
    // A tree wider than a third of the window gives the pages their room back.
    if (tree && dxNavBarGroups->width() > std::max(cTreeViewWidth, wanted.width() / 3)) {
        // For a window of 900 a third is 300. A tree of 400 beside pages of 495 becomes 300 and
        // 595, the sum staying the same.
        const int32_t treeWidth = std::max(cTreeViewWidth, wanted.width() / 3);
        const QList<int> sizes = SplitterTree->sizes();
        if (sizes.size() == 2) SplitterTree->setSizes({treeWidth, sizes[0] + sizes[1] - treeWidth});
        // Noted as the default, so that DoSaveToRegistry does not take this width for one the user
        // has dragged.
        setProperty("DefaultTreeWidth", treeWidth);
    }
    if (shown) {
        const QRect area = shown->availableGeometry();
        const QSize frame = frameGeometry().size() - size();
        const QSize outer = wanted + frame;
        // Centred with the frame counted in. For a window larger than the area the offset is 0,
        // which keeps its upper left corner on the screen.
        move(area.left() + std::max(0, (area.width() - outer.width()) / 2),
             area.top() + std::max(0, (area.height() - outer.height()) / 2));
    }
}

void TFormFluvonMain::WidenToPages() {
    if (!PageControlDialog || !BarWindow) return;
    // A maximized, minimized or full-screen window has its size from the system and is not
    // widened.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
    const TPagesWidth pages = MeasurePagesWidth();
    if (!pages.Valid) return;
    int32_t least = width() - BarWindow->centralWidget()->width() + pages.Aside + pages.Widest +
                    pages.Captions;
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = shown ? shown->availableGeometry() : QRect();
    if (shown) least = std::min(least, area.width() - Scale(16));
    // Only ever widens: a stored width that is large enough, and the stored height in any case,
    // stay as the user left them.
    if (width() >= least) return;
    resize(least, height());
    // Kept on the screen.
    if (shown) {
        const QRect outer = frameGeometry();
        if (outer.right() > area.right())
            move(std::max(area.left(), pos().x() - (outer.right() - area.right())), pos().y());
    }
}

void TFormFluvonMain::closeEvent(QCloseEvent* Event) {
    // Its questions are this window's, whichever window is active.
    const YRKComCtrls::TBoxOwner boxOwner(this);
    // An open file panel is asked to go first, as it belongs to a window that may be about to
    // vanish.
    if (FFileWindow) FFileWindow->Release();
    bool accepted = false;
    try {
        // Refused while documents are being changed or a pane is refreshing. Closing then would
        // pull the window from under the code that is running.
        if (FRefreshingInfos || FDenyClosing) {
            Event->ignore();
            return;
        }
        // Saved before the panes and sub-windows are closed. The layout is thus stored even if the
        // user cancels at a question below.
        DoSaveToRegistry();
        bool canClose = true;
        if (COMOnBeforeClose) COMOnBeforeClose(this, canClose);
        if (!canClose) {
            Event->ignore();
            return;
        }
        if (fFormCurves) fFormCurves->close();
        CompCalcLink::cQueryMessages[teSaveFile].Answer = mrCancel;
        // Set before the documents are stepped through, so that their selection triggers no
        // follow-up work. It is taken back on Cancel, and at the end if an error stopped the
        // closing.
        SetClosing(true);
        CloseWindowsInList();
        // Each changed document is asked for; Cancel keeps the window with
        // the documents not closed yet.
        while (fCalculationList && fCalculationList->Count() > 0) {
            // Documents without changes go without a question. What is then current is asked
            // about, and the loop begins anew with the next one.
            DeleteUnchangedFromWindowsList();
            const TModalResult answer = SaveQuery(
                Rtl::Format(Rtl::Translate(QStringLiteral("%s wird geschlossen.")), {FModuleName}),
                dtDlg, dtDlg, fCalculationList->Count() > 1);
            if (answer == mrCancel) {
                SetClosing(false);
                Event->ignore();
                return;
            }
            int32_t handle = fCalculationList->FileHandle();
            CalculationList::CloseFileHandle(handle);
            fCalculationList->SetFileHandle(cNoFileHandle);
            // The last document is not taken out, as the module needs a current entry. The
            // destructor releases it together with the window.
            if (fCalculationList->Count() <= 1) break;
            DeleteFromWindowsList();
        }
        SaveStdGraphTemplates();
        TimerHelpBrowser->stop();
        TimerParamInfosBrowser->stop();
        TimerInfoImage->stop();
        // The recovery copy is deleted once every question is answered; up to here a crash could
        // still need it.
        if (auto* scm = qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data()))
            scm->DeleteAutoSaveFile();
        accepted = true;
        Event->accept();
        // The window is destroyed from the event loop, after the handlers now running have
        // returned.
        deleteLater();
    } catch (const std::exception&) {
        Event->ignore();
    }
    SetClosing(accepted);
}

void FFluvon::RegisterFormForUnits(QWidget* AForm) {
    for (QObject* o = AForm; o; o = o->parent())
        if (auto* main = qobject_cast<TFormFluvonMain*>(o)) {
            // Looks upward for the module window that owns the form. The main window itself is
            // found as well, but is not registered with itself.
            if (main != AForm) main->RegisterFormForUnits(AForm);
            return;
        }
}

TFormFluvonMain* FFluvon::CreateModuleWindow(TECalcKind Kind, QWidget* AOwner) {
    // Gives nullptr for a kind without a registered window class. If the class creates something
    // else than a module window, that object is deleted again instead of being left to the owner.
    const TClassInfo* windowClass = CalcTypes::CalcFormClass(Kind);
    if (!windowClass) return nullptr;
    QObject* created = windowClass->Create(AOwner);
    auto* window = qobject_cast<TFormFluvonMain*>(created);
    if (!window) delete created;
    return window;
}

namespace FFluvon {

void SetShowItemInfoHook(TShowItemInfoHook Hook) {
    // An empty function brings the built-in dialog back.
    ItemInfoHook() = std::move(Hook);
}

} // namespace FFluvon

// ---- Frame: panes, bars and menus, pages and navigation, parameter search, stored
// window settings ---------------------------------------------------------------------

using namespace uRegisterOptions;

namespace {

constexpr char cBarVersionNo[] = "BarVersionNo";
constexpr int32_t cMessageHeight = 82;
constexpr int32_t cSplitterTreeMinSize = 75;
constexpr int32_t cSplitterMessagesMinSize = 26;
constexpr int32_t cWheelStep = 22;

QString BoolText(bool Value) {
    return Value ? QStringLiteral("1") : QStringLiteral("0");
}

// A stored integer; Default when there is none or it is no number.
int32_t StoredInt(const TFormMinMax& Form, teFQRegistryFields Field, int32_t Default) {
    bool ok = false;
    // Blanks around the number are allowed: " 200 " gives 200, while "abc" gives Default. When
    // nothing is stored, the default goes through the same conversion.
    const int32_t value =
        GetWindowStringFromRegistry(Form, Field, QString::number(Default)).trimmed().toInt(&ok);
    return ok ? value : Default;
}

TCustomAutoAlignGroupBox* EnclosingBox(QWidget* Widget) {
    for (QWidget* w = Widget ? Widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(w)) return box;
    return nullptr;
}

QString Flag(const char* Name, bool Value) {
    // Flag("V", true) gives "V+", with false it is "V-".
    return QString::fromLatin1(Name) + (Value ? QLatin1Char('+') : QLatin1Char('-'));
}

bool ExplicitlyHidden(const QWidget* W) {
    // Qt also reports a widget as hidden that nobody has shown yet. The attribute tells it from
    // one whose visibility was set on purpose.
    return W->isHidden() && W->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// The message list shows at least this many lines without scrolling.
constexpr int32_t cMessageRows = 6;

// The height of the message list for Rows lines: its lines, the list's
// frame and the panel below it.
int32_t MessageRowsHeight(const QWidget* Messager, int32_t Rows) {
    int32_t frame = 4;
    if (const auto* list =
            Messager->findChild<const QAbstractScrollArea*>(QStringLiteral("ListBoxError")))
        frame = 2 * list->frameWidth();
    if (const auto* below = Messager->findChild<const QWidget*>(QStringLiteral("PanelBottom"));
        below && !below->isHidden())
        frame += below->maximumHeight() < QWIDGETSIZE_MAX ? below->maximumHeight()
                                                          : below->sizeHint().height();
    // Six rows of a line height h, a frame 1 wide and a panel of 20 below give 6h + 22. A panel
    // without a limited height counts with its size hint, and 4 stands in for the frame when the
    // list is not found.
    return Rows * CalcMessager::cLineHeight + frame;
}

// The width that shows every entry of the page tree whole: the captions of
// the pages and of their groups as the bar paints them (bold when chosen).
int32_t NavBarEntriesWidth(const TYRKdxNavBar& Bar) {
    QFont bold = Bar.font();
    // Measured in bold even for entries painted plainly, so that the width still holds when
    // another page is chosen.
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int32_t width = 0;
    for (int32_t g = 0; g < Bar.GroupCount(); ++g) {
        const TNavBarGroup* group = Bar.Group(g);
        if (!group) continue;
        // A page caption is drawn 6 pixels in and 4 before the edge, inside its frame.
        width = std::max(width, metrics.horizontalAdvance(group->Caption) + 12);
        // A group's entry is drawn 4 pixels in, its text 6 further and 2 before its end.
        for (int32_t l = 0; l < group->LinkCount(); ++l)
            if (const TNavBarLink* link = group->Link(l); link && link->Item)
                width = std::max(width, metrics.horizontalAdvance(link->Item->Caption) + 18);
    }
    return width;
}

// Whole notches of a wheel turn; at least one in the direction turned.
int32_t WheelNotches(int32_t Delta) {
    // One notch is 120 in Qt. 240 gives 2 and -120 gives -1; a fine touchpad step of 40 gives 1,
    // and -40 gives -1. A Delta of 0 would give -1, so the callers sort it out beforehand.
    return Delta / 120 != 0 ? Delta / 120 : (Delta > 0 ? 1 : -1);
}

// The widget is the edit of a field, or inside it (its icons, its unit button).
bool OverFieldEdit(const QWidget* Widget) {
    for (const QWidget* w = Widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<const QLineEdit*>(w)) return true;
        // Reaching a group box first means that the mouse is beside the fields and not on one.
        if (qobject_cast<const TCustomAutoAlignGroupBox*>(w)) return false;
    }
    return false;
}

// The outermost scroll box of the page the widget is on: the page's own.
QScrollArea* PageScrollBoxOf(QWidget* Widget) {
    QScrollArea* page = nullptr;
    for (QWidget* w = Widget; w && !w->isWindow(); w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) page = area;
    return page;
}

// The widget is inside a list, a text or a view of its own that scrolls up
// and down in the page: the wheel scrolls that one.
bool ScrollsItself(const QWidget* Widget) {
    for (const QWidget* w = Widget; w && !w->isWindow(); w = w->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(w);
        if (!area) continue;
        // The nearest scrolling widget decides. If it is a plain scroll box, the page is meant; a
        // list or text takes the wheel itself only if it has something to scroll.
        if (qobject_cast<const QScrollArea*>(area)) return false;
        const QScrollBar* bar = area->verticalScrollBar();
        return bar && bar->maximum() > bar->minimum();
    }
    return false;
}

// Sees the events of the whole program before their receivers do.
class TApplicationFilter : public QObject {
public:
    TApplicationFilter(QObject* Owner, std::function<bool(QObject*, QEvent*)> Filter)
        : QObject(Owner), FFilter(std::move(Filter)) {
        // As a child of Owner the filter goes with the window, and Qt forgets an event filter that
        // is destroyed.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override { return FFilter(Watched, Event); }

private:
    std::function<bool(QObject*, QEvent*)> FFilter;
};

// The window controls below Parent, depth first in the boxes' layout order.
void CollectControls(QWidget* Parent, QList<QWidget*>& Controls) {
    QList<QWidget*> children;
    if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(Parent)) {
        // Sorted order is what the user sees from top to bottom. The searches return their first
        // match, so this order settles which of several controls is found.
        for (int32_t i = 0; i < box->GetSortedControlCount(); ++i)
            if (QWidget* w = box->GetSortControl(i)) children.append(w);
    } else {
        for (QObject* o : Parent->children())
            if (o->isWidgetType()) children.append(static_cast<QWidget*>(o));
    }
    for (QWidget* child : children) {
        Controls.append(child);
        // The parts of a numeric field are the field.
        if (!qobject_cast<TCalcNumContainer*>(child)) CollectControls(child, Controls);
    }
}

} // namespace

TYRKcxPageControl* TFormFluvonMain::PageControl() const {
    return qobject_cast<TYRKcxPageControl*>(PageControlDialog);
}

QAction* TFormFluvonMain::FrameAction(const QString& Name) const {
    // An unknown name gives nullptr, which the menu builder takes as a reason to leave the entry
    // out.
    return FFrameActions.value(Name);
}

QMenu* TFormFluvonMain::SubMenu(const QString& Caption) const {
    return FSubMenus.value(Caption);
}

QToolBar* TFormFluvonMain::Bar(const QString& Caption) const {
    return FBars.value(Caption);
}

QString TFormFluvonMain::WindowSection() const {
    return QStringLiteral("Windows\\") + RegKeyName();
}

QAction* TFormFluvonMain::NewFrameAction(const char* Name, const QString& Caption) {
    auto* action = new QAction(Rtl::Translate(Caption), this);
    // The object name is the key under which menus, bars and shortcuts find the command; making a
    // second action of the same name takes over the entry.
    action->setObjectName(QString::fromLatin1(Name));
    action->setIconText(Caption);
    FFrameActions.insert(action->objectName(), action);
    return action;
}

void TFormFluvonMain::CreateFrame() {
    // A widget can have one layout at a time. Deleting the provisional one leaves the widgets it
    // held as children of the window, and they are placed into the frame below.
    delete layout();
    BarWindow = new QMainWindow(this);
    // A main window always makes itself a window; embedded, it must be a child.
    BarWindow->setWindowFlags(Qt::Widget);
    BarWindow->setObjectName(QStringLiteral("BarWindow"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(BarWindow);

    auto* client = new QWidget(BarWindow);
    client->setObjectName(QStringLiteral("ClientArea"));
    BarWindow->setCentralWidget(client);
    auto* row = new QHBoxLayout(client);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    PanelMain = new QWidget(client);
    PanelMain->setObjectName(QStringLiteral("PanelMain"));
    auto* mainLayout = new QVBoxLayout(PanelMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    SplitterMessages = new QSplitter(Qt::Vertical, PanelMain);
    SplitterMessages->setObjectName(QStringLiteral("SplitterMessages"));
    SplitterMessages->setHandleWidth(5);
    SplitterMessages->setChildrenCollapsible(false);
    mainLayout->addWidget(SplitterMessages);
    SplitterTree = new QSplitter(Qt::Horizontal, SplitterMessages);
    SplitterTree->setObjectName(QStringLiteral("SplitterTree"));
    SplitterTree->setHandleWidth(5);
    SplitterTree->setChildrenCollapsible(false);
    dxNavBarGroups = new TYRKdxNavBar(SplitterTree);
    dxNavBarGroups->setObjectName(QStringLiteral("dxNavBarGroups"));
    dxNavBarGroups->setMinimumWidth(cSplitterTreeMinSize);
    dxNavBarGroups->setMaximumWidth(Scale(500));
    SplitterTree->addWidget(dxNavBarGroups);
    SplitterTree->addWidget(PageControlDialog);
    // Extra width goes to the pages, while the tree keeps its own; likewise extra height goes to
    // them and not to the message list.
    SplitterTree->setStretchFactor(1, 1);
    connect(SplitterTree, &QSplitter::splitterMoved, this, [this] { ResizeScrollbox(); });
    CalcMessager1 = new TCalcMessager(SplitterMessages);
    CalcMessager1->setObjectName(QStringLiteral("CalcMessager1"));
    CalcMessager1->setMinimumHeight(cSplitterMessagesMinSize);
    SplitterMessages->addWidget(SplitterTree);
    SplitterMessages->addWidget(CalcMessager1);
    SplitterMessages->setStretchFactor(0, 1);
    row->addWidget(PanelMain);

    PanelHelp = new QWidget(client);
    PanelHelp->setObjectName(QStringLiteral("PanelHelp"));
    auto* helpLayout = new QVBoxLayout(PanelHelp);
    helpLayout->setContentsMargins(4, 4, 4, 4);
    PanelInfoImage = new QWidget(PanelHelp);
    PanelInfoImage->setObjectName(QStringLiteral("PanelInfoImage"));
    PanelInfoImage->setFixedHeight(Scale(192));
    PanelInfoImage->setAutoFillBackground(true);
    QPalette white = PanelInfoImage->palette();
    white.setColor(QPalette::Window, Qt::white);
    PanelInfoImage->setPalette(white);
    PanelInfoImage->hide();
    PanelChmHelp = new QWidget(PanelHelp);
    PanelChmHelp->setObjectName(QStringLiteral("PanelChmHelp"));
    PageControlHelp = new QTabWidget(PanelHelp);
    PageControlHelp->setObjectName(QStringLiteral("PageControlHelp"));
    for (const char* caption : {"Hilfe-Quellen", "Hilfe", "Infos", "Graphen"}) {
        auto* sheet = new QWidget;
        // The untranslated caption is kept as the object name, from which RefreshTabCaptions can
        // translate it again at any time.
        sheet->setObjectName(QString::fromLatin1(caption));
        PageControlHelp->addTab(sheet, Rtl::Translate(QString::fromLatin1(caption)));
    }
    helpLayout->addWidget(PanelInfoImage);
    helpLayout->addWidget(PanelChmHelp);
    helpLayout->addWidget(PageControlHelp, 1);
    row->addWidget(PanelHelp, 1);

    dxBarComboFindParameter = new TdxBarSearchCombo(this);
    dxBarComboFindParameter->setObjectName(QStringLiteral("dxBarComboFindParameter"));
    dxBarComboFindParameter->setToolTip(Rtl::Translate(QStringLiteral("Suchen")));
    dxBarComboFindParameter->setMinimumWidth(Scale(160));
    dxBarComboFindParameter->OnRebuildItemList = [this](QObject*) { RefreshComboFindParameter(); };
    connect(dxBarComboFindParameter, &QComboBox::activated, this,
            [this](int) { GotoSelectedParameter(); });
    dxBarComboFindParameter->installEventFilter(this);
    AGTreeView1 = new TAGTreeView(this);
    AGTreeView1->setObjectName(QStringLiteral("AGTreeView1"));
    AGTreeView1->hide();
    connect(AGTreeView1, &QTreeWidget::currentItemChanged, this, [this] { AGTreeView1Change(); });

    // Actions before menus, as the menus look them up by name, and the bar manager last, as it
    // works on finished menus and bars. It has to note the original captions before it translates
    // them.
    CreateFrameActions();
    CreateFrameMenus();
    dxBarManager = new TYRKdxBarManager(BarWindow);
    dxBarManager->StoreOriginalCaptions();
    dxBarManager->TranslateCaptions();
    RefreshTabCaptions();

    connect(PageControlDialog, &QTabWidget::currentChanged, this,
            [this] { PageControlDialogChange(); });
    dxNavBarGroups->OnGroupClick = [this](TNavBarGroup* Group) {
        // A group without a page in Data only opens and closes; it cannot be jumped to.
        if (Group && Group->Data) PageControlDialog->setCurrentWidget(Group->Data);
    };
    dxNavBarGroups->installEventFilter(this);
    // The wheel is dealt with before the control under the mouse (a combo
    // box, say) can take it: over a field's edit and over the navigation bar
    // it does what the option says, anywhere else over a page it scrolls the
    // page, so that a person who turns it beside the fields moves the page
    // and no field.
    if (qApp)
        new TApplicationFilter(this, [this](QObject* Watched, QEvent* Event) {
            if (Event->type() != QEvent::Wheel || !Watched->isWidgetType() || FClosing)
                return false;
            auto* widget = static_cast<QWidget*>(Watched);
            // The filter sees the whole program, so events of other windows are passed on
            // untouched. The same goes for a purely horizontal turn, whose vertical delta is 0.
            if (widget->window() != this) return false;
            const int32_t delta = static_cast<QWheelEvent*>(Event)->angleDelta().y();
            if (delta == 0) return false;
            if (widget == dxNavBarGroups || dxNavBarGroups->isAncestorOf(widget))
                return HandleMouseWheel(delta < 0);
            if (widget != PageControlDialog && !PageControlDialog->isAncestorOf(widget))
                return false;
            // Returning true swallows the event, and a combo box under the mouse does not change
            // its value. If the option gives the wheel no navigation, the search goes on and the
            // page scrolls.
            if (OverFieldEdit(widget) && HandleMouseWheel(delta < 0)) return true;
            if (ScrollsItself(widget)) return false;
            QScrollArea* page = PageScrollBoxOf(widget);
            return page && ScrollBoxMouseWheel(page, WheelNotches(delta));
        });
    FPageList.OnChange = [this](QObject*) { AfterPageListRefresh(); };
    if (TYRKcxPageControl* pages = PageControl()) pages->SetNavBar(dxNavBarGroups);
    setMinimumSize(Scale(640), Scale(640));
    resize(Scale(1244), Scale(708));
    // A size its opener gives it shows in the flag Qt keeps for a resize.
    setAttribute(Qt::WA_Resized, false);
    // The window opens where and as large as the user left it.
    SetSavePos(spClose);
    SetSaveSize(ssClose);
}

void TFormFluvonMain::CreateFrameActions() {
    // The file commands were made with the window; the menus and bars find
    // them by name.
    for (QAction* action :
         {ActionNew, ActionNewBlank, ActionOpen, ActionReOpen, ActionSave, ActionSaveAs,
          ActionSaveAndClose, ActionClose, ActionCloseAll, ActionExit})
        if (action) FFrameActions.insert(action->objectName(), action);
    connect(NewFrameAction("ActionCopy", QStringLiteral("Kopieren")), &QAction::triggered, this,
            [this] { CopySCM(qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data()), true); });
    // Its command comes with the calculation templates.
    if (!ActionSaveAsTemplate)
        ActionSaveAsTemplate =
            NewFrameAction("ActionSaveTemp", QStringLiteral("Als Vorlage speichern..."));
    // Commands of other window parts; the menus hold them.
    for (const auto& [name, caption] : std::initializer_list<std::pair<const char*, const char*>>{
             {"ActionMultiFiles", "Mehrere Dateien verarbeiten ..."},
             {"ActionPrint", "Drucken..."},
             {"ActionPrintPreview", "Druckansicht..."},
             {"ActionImportValues", "Werte uebernehmen"},
             {"ActionExportPDF", "Adobe Acrobat Format..."},
             {"ActionExportXPS", "XPS Format..."},
             {"ActionExportExcel", "Excel-Ausdruck"},
             {"ActionExportCalc", "Berechnung exportieren"},
             {"ActionSendFile", "FLUVON-Datei..."},
             {"ActionSendPDF", "Adobe Acrobat Datei..."},
             {"ActionCharacteristics", "Kennlinien"},
             {"ActionCalculator", "Rechner"},
             {"ActionViewInfoImage", "Info-Bild anzeigen"},
             {"ActionViewUnits", "Voreingestellte Einheiten..."},
             {"ActionViewSignis", "Signifikante Stellen..."},
             {"ActionMainWindow", "Hauptfenster"},
             {"ActionLanguage", "Sprache..."},
             {"ActionProgramOptions", "Programmoptionen..."},
             {"ActionPrintOptions", "Druckoptionen..."},
             {"ActionExportTemplates", "Exportvorlagen bearbeiten ..."},
             {"ActionAddDatas", "Benutzerdefinierte Felder..."},
             {"ActionDelAddDatas", "Benutzerdefinierte Felder entfernen"},
             {"ActionFind", "Suchen"},
             {"ActionDebug", "Debug"},
             {"ActionFileViewer", "Dateibetrachter"},
             {"ActionHelpModule", "Modul"},
             {"ActionHelpOperation", "FLUVON-Bedienung"},
             {"ActionSupportMail", "E-Mail an den Support"},
             {"ActionHomepage", "FLUVON-Homepage"},
             {"ActionAbout", "Info"}})
        NewFrameAction(name, QString::fromLatin1(caption));
    InitSchemeActions();
    FFrameActions.insert(QStringLiteral("ActionUndo"), ActionUndo);
    // Entered by hand because the menus ask for this name, while the object name of the action is
    // another one.
    FFrameActions.insert(QStringLiteral("ActionTroublemaker"), ActionNextTroubleMaker);
    InitPrintActions();
    InitGraphActions();
    InitShellActions();
    connect(ActionNextTroubleMaker, &QAction::triggered, this, [this] {
        if (CalcMessager1) CalcMessager1->JumpToNextTroubleMaker(this);
    });
    connect(FrameAction(QStringLiteral("ActionFind")), &QAction::triggered, this, [this] {
        dxBarComboFindParameter->setFocus(Qt::ShortcutFocusReason);
        RefreshComboFindParameter();
    });
    connect(FrameAction(QStringLiteral("ActionViewInfoImage")), &QAction::triggered, this,
            [this] { SetShowInfoImage(!FShowInfoImage); });
    FrameAction(QStringLiteral("ActionViewInfoImage"))->setCheckable(true);

    // These actions begin checked; the setters run by DoLoadFromRegistry then bring them in line
    // with the stored state. Each click flips the window's own flag, and the setter writes the
    // flag back to the action, so the two cannot drift apart.
    auto view = [this](const char* Name, const char* Caption, auto Toggle) {
        QAction* action = NewFrameAction(Name, QString::fromLatin1(Caption));
        action->setCheckable(true);
        action->setChecked(true);
        connect(action, &QAction::triggered, this, Toggle);
        return action;
    };
    view("ActionViewTree", "Baumuebersicht", [this] { SetShowTree(!FShowTree); });
    view("ActionViewErrorList", "Fehlerliste", [this] { SetShowMessages(!FShowMessages); });
    view("ActionViewHelp", "Live-Hilfe", [this] { SetShowHelp(!FShowHelp); });
    view("ActionViewCaptions", "Symbolunterschriften",
         [this] { SetShowToolCaptions(!FShowToolCaptions); });
    QAction* tabCaptions = view("ActionViewTabCaptions", "Reiter Beschriftungen", [this] {
        // Reads the action and not a flag: triggered comes after Qt has changed the check mark, so
        // isChecked is already the new state.
        UMainOptions::MainOptions()->SetShowTabCaptions(
            FrameAction(QStringLiteral("ActionViewTabCaptions"))->isChecked());
        RefreshTabCaptions();
    });
    tabCaptions->setChecked(UMainOptions::MainOptions()->ShowTabCaptions());

    auto command = [this](const char* Name, const char* Caption, auto Run) {
        QAction* action = NewFrameAction(Name, QString::fromLatin1(Caption));
        connect(action, &QAction::triggered, this, Run);
        return action;
    };
    command("ActionNavTabNext", "Eingabefeld vor", [this] {
        // A click on a tool bar or in the tree may have left the focus outside the pages, from
        // where no next field can be found. The other navigation commands begin in the same way.
        ActivateCurrentPage();
        Navigate(jaTab, true);
    });
    command("ActionNavTabPrev", "Eingabefeld zurueck", [this] {
        ActivateCurrentPage();
        Navigate(jaTab, false);
    });
    command("ActionNavEnter", "Eingabe", [this] {
        ActivateCurrentPage();
        Navigate(jaReturn, true);
    });
    command("ActionNavNextGroup", "Gruppe vor", [this] {
        ActivateCurrentPage();
        Navigate(jaNextGroup, true);
    });
    command("ActionNavPrevGroup", "Gruppe zurueck", [this] {
        ActivateCurrentPage();
        Navigate(jaNextGroup, false);
    });
    command("ActionNavNextPage", "Seite vor", [this] {
        ActivateCurrentPage();
        Navigate(jaNextPage, true);
    });
    command("ActionNavPrevPage", "Seite zurueck", [this] {
        ActivateCurrentPage();
        Navigate(jaNextPage, false);
    });
    command("ActionNavExpandAll", "Alle ausklappen", [this] { ExpandAAGB(emAll, dlHigh); });
    command("ActionNavCollapsAll", "Alles einklappen", [this] { ExpandAAGB(emAll, dlLow); });
    command("ActionNavExpandActive", "Aktuelle Seite ausklappen",
            [this] { ExpandAAGB(emActivePage, dlHigh); });
    command("ActionNavCollapsActive", "Aktuelle Seite einklappen",
            [this] { ExpandAAGB(emActivePage, dlLow); });
    command("ActionViewDetails", "Alle Details anzeigen", [this] { SetDetailLevel(dlHigh); });
    command("ActionViewNoDetails", "Wenig Details anzeigen", [this] { SetDetailLevel(dlLow); });
    command("ActionNavResetOrder", "Reihenfolge zuruecksetzen", [this] {
        dxNavBarGroups->ResetOrder();
        AlignPages();
        RefreshNavigationActions();
    });
}

void TFormFluvonMain::CreateFrameMenus() {
    // Entries by action name; "|" is a separator, ">Caption" a sub-menu ("~" for blanks).
    auto fill = [this](auto Target, const QStringList& Entries) {
        // The lists are split at blanks, so blanks inside a caption are written "~":
        // ">Zuletzt~geoeffnete~Berechnungen" finds the sub-menu "Zuletzt geoeffnete Berechnungen".
        // A sub-menu must have been entered in FSubMenus before the menu that names it is filled;
        // an unknown action name is simply skipped.
        for (const QString& entry : Entries) {
            if (entry == QLatin1String("|"))
                Target->addSeparator();
            else if (entry.startsWith(QLatin1Char('>')))
                Target->addAction(
                    FSubMenus.value(entry.mid(1).replace(QLatin1Char('~'), QLatin1Char(' ')))
                        ->menuAction());
            else if (QAction* action = FrameAction(entry))
                Target->addAction(action);
        }
    };
    auto menu = [this](const QString& Caption) {
        auto* m = new QMenu(Rtl::Translate(Caption), this);
        m->setObjectName(Caption);
        // Entered under the untranslated caption, so the lookups below hold in every language.
        FSubMenus.insert(Caption, m);
        return m;
    };
    // The recent files fill themselves when they open.
    InitSchemeMenus();
    dxBarPopupMenuReOpen->setTitle(
        Rtl::Translate(QStringLiteral("Zuletzt geoeffnete Berechnungen")));
    FSubMenus.insert(QStringLiteral("Zuletzt geoeffnete Berechnungen"), dxBarPopupMenuReOpen);
    fill(menu(QStringLiteral("Exportieren")),
         {QStringLiteral("ActionExportPDF"), QStringLiteral("ActionExportXPS"),
          QStringLiteral("ActionExportExcel")});
    connect(SubMenu(QStringLiteral("Exportieren")), &QMenu::aboutToShow, this,
            [this] { RefreshExportMenu(); });
    fill(menu(QStringLiteral("Senden")),
         {QStringLiteral("ActionSendFile"), QStringLiteral("ActionSendPDF")});
    fill(menu(QStringLiteral("Datei")),
         QStringLiteral("ActionNew ActionNewDlg ActionCopy | ActionOpen >Zuletzt~geoeffnete~"
                        "Berechnungen | ActionSave ActionSaveAs ActionSaveTemp | "
                        "ActionClose ActionCloseAll | ActionMultiFiles | ActionPrintDlg "
                        "ActionPrintPreview ActionImportValues >Exportieren >Senden | ActionExit")
             .split(QLatin1Char(' ')));
    fill(menu(QStringLiteral("Kennlinien")), {});
    fill(menu(QStringLiteral("Berechnen")),
         {QStringLiteral("ActionCharacteristics"), QStringLiteral("|"),
          QStringLiteral("ActionTroublemaker"), QStringLiteral("ActionUndo"), QStringLiteral("|"),
          QStringLiteral("ActionCalculator")});
    fill(menu(QStringLiteral("Ansicht")),
         QStringLiteral("ActionViewErrorList ActionViewTree ActionViewHelp ActionViewInfoImage | "
                        "ActionViewDetails ActionViewNoDetails ActionNavResetOrder | "
                        ">Voreingestellte~Einheiten... >Signifikante~Stellen...")
             .split(QLatin1Char(' ')));
    QMenu* windows = menu(QStringLiteral("Fenster"));
    fill(windows, {QStringLiteral("ActionMainWindow")});
    fill(menu(QStringLiteral("Extras")),
         QStringLiteral("ActionLanguage | ActionProgramOptions ActionPrintOptions | "
                        "ActionExportTemplates | >Benutzerdefinierte~Felder... ActionDelAddDatas | "
                        "ActionFind | "
                        "ActionDebug ActionFileViewer")
             .split(QLatin1Char(' ')));
    QMenu* help = menu(QStringLiteral("?"));
    fill(help, QStringLiteral("ActionHelpModule ActionHelpOperation | ActionSupportMail | "
                              "ActionHomepage ActionAbout")
                   .split(QLatin1Char(' ')));
    QMenu* functions = menu(QStringLiteral("Funktionen"));
    functions->menuAction()->setVisible(false);
    connect(FSubMenus.value(QStringLiteral("Datei")), &QMenu::aboutToShow, this,
            [this] { FileMenuPopup(); });
    // Asked when the menu opens, because this method runs during construction, when a descendant's
    // override is not in force yet.
    connect(help, &QMenu::aboutToShow, this,
            [this] { FrameAction(QStringLiteral("ActionHelpModule"))->setText(GetModuleName()); });
    connect(windows, &QMenu::aboutToShow, this, [this, windows] {
        // Built afresh at each opening, as windows come and go between two openings.
        windows->clear();
        windows->addAction(FrameAction(QStringLiteral("ActionMainWindow")));
        WindowProcs::BuildWindowList(windows, &TFormFluvonBasic::WindowClick);
    });

    QMenuBar* bar = BarWindow->menuBar();
    bar->setObjectName(QStringLiteral("Hauptmenue"));
    for (const char* caption : {"Datei", "Berechnen", "Ansicht", "Fenster", "Extras", "?"})
        bar->addMenu(FSubMenus.value(QString::fromLatin1(caption)));
    auto toolBar = [this](const QString& Caption, const QStringList& Entries, auto Fill) {
        QToolBar* tb = BarWindow->addToolBar(Caption);
        tb->setObjectName(Caption);
        // The bars can be moved within the top area but not torn off, which FitBarRows relies on
        // when it counts their rows.
        tb->setFloatable(false);
        tb->setAllowedAreas(Qt::TopToolBarArea);
        Fill(tb, Entries);
        FBars.insert(Caption, tb);
        return tb;
    };
    toolBar(QStringLiteral("Standard"),
            QStringLiteral("ActionNew ActionCopy ActionOpen ActionSave "
                           "ActionClose | ActionPrint ActionPrintPreview ActionExportCalc | "
                           "ActionUndo ActionTroublemaker")
                .split(QLatin1Char(' ')),
            fill);
    toolBar(
        QStringLiteral("Extras"),
        QStringLiteral("ActionViewDetails ActionViewNoDetails | ActionAddDatas ActionViewUnits | "
                       "ActionNavPrevPage ActionNavNextPage | ActionViewInfoImage | "
                       "ActionCalculator")
            .split(QLatin1Char(' ')),
        fill);
    QToolBar* ident = toolBar(QStringLiteral("Kennung"), {}, fill);
    // Adding the box to the bar makes it a child of the bar. From then on the drop-down of the
    // documents lives there and no longer in the window's own layout.
    ident->addWidget(dxBarComboCalc);
    ident->addSeparator();
    ident->addWidget(dxBarComboFindParameter);
    BarWindow->addToolBarBreak();
    QToolBar* navigate = toolBar(
        QStringLiteral("Navigate"),
        QStringLiteral("ActionNavTabPrev ActionNavTabNext ActionNavEnter ActionNavPrevGroup "
                       "ActionNavNextGroup ActionNavPrevPage ActionNavNextPage | "
                       "ActionNavExpandAll ActionNavCollapsAll ActionNavExpandActive "
                       "ActionNavCollapsActive")
            .split(QLatin1Char(' ')),
        fill);
    // The bars' list names it in German; its object name stays the key of
    // the stored layout.
    navigate->setWindowTitle(Rtl::Translate(QStringLiteral("Navigation")));
    navigate->hide();
    InitSchemeButtons();
    FitBarRows();

    // Context menu of the group boxes.
    PopupMenuAutoAlignGroupBox = new QMenu(this);
    PopupMenuAutoAlignGroupBox->setObjectName(QStringLiteral("PopupMenuAutoAlignGroupBox"));
    QAction* align =
        PopupMenuAutoAlignGroupBox->addAction(Rtl::Translate(QStringLiteral("Ausrichten")));
    align->setObjectName(QStringLiteral("MIAlign"));
    align->setVisible(false);
    connect(align, &QAction::triggered, this, [this] {
        // The box was noted when the menu opened. It may have been deleted since, and then the
        // command does nothing.
        if (FPopupGroupBox) FPopupGroupBox->UserAutoAlign();
    });
    QAction* helpId = PopupMenuAutoAlignGroupBox->addAction(
        Rtl::Translate(QStringLiteral("Hilfe-ID bearbeiten")));
    helpId->setObjectName(QStringLiteral("MIEditHelpId"));
    PopupMenuAutoAlignGroupBox->addSeparator();
    QAction* properties =
        PopupMenuAutoAlignGroupBox->addAction(Rtl::Translate(QStringLiteral("Eigenschaften")));
    properties->setObjectName(QStringLiteral("MIProperties"));
    connect(properties, &QAction::triggered, this,
            [this] { ShowGroupBoxProperties(FPopupGroupBox); });

    // Context menu of the navigation bar.
    dxNavBarGroups->setContextMenuPolicy(Qt::ActionsContextMenu);
    dxNavBarGroups->addAction(FrameAction(QStringLiteral("ActionViewDetails")));
    dxNavBarGroups->addAction(FrameAction(QStringLiteral("ActionViewNoDetails")));
    auto* separator = new QAction(dxNavBarGroups);
    separator->setSeparator(true);
    dxNavBarGroups->addAction(separator);
    dxNavBarGroups->addAction(FrameAction(QStringLiteral("ActionNavResetOrder")));
}

void TFormFluvonMain::FormCreateFrame() {
    // While this is up ResizeScrollbox returns at once. The many calls made by the loading below
    // cost nothing, and RefreshHelpVisible at the end lays the pages out once.
    FFrameLoading = true;
    // From here on the page list knows the bar, and with it which pages the tree shows.
    FNavBar = dxNavBarGroups;
    dxNavBarGroups->SetDragStartDistance(15);
    CalcMessager1->SetMessageContainer(CalcMessageContainer);
    dxNavBarGroups->RefreshStructure(nullptr, false);
    SetHideProgramOptions(false);
    SetDetailLevel(dlLow);
    DoLoadFromRegistry();
    RefreshScrollBoxColor(PageControlDialog);
    RefreshControlDesign();
    // A change of the program's style while the window is open repeats the design steps and the
    // split, as frames of another width leave the pages other room.
    GraphicProc::FqStyle()->AddControl(this, [this](TFqStyle*) {
        RefreshControlDesign();
        RefreshScrollBoxColor(PageControlDialog);
        ResizeScrollbox();
    });
    InitPages();
    FFrameLoading = false;
    SetUpHelp();
    RefreshHelpVisible();
    RefreshNavigationActions();
}

// ---- stored settings ----

void TFormFluvonMain::DoLoadFromRegistry() {
    const int32_t version = RegReadInt(WindowSection(), QString::fromLatin1(cBarVersionNo), 0);
    // Bars stored by another version of the layout could lack commands, so they go back to the
    // default. The new version is written at once, and the next start reads them normally.
    if (version == ToolBarVersionNo()) {
        dxBarManager->LoadFromFLUVONRegistry(RegKeyName(),
                                             UMainOptions::MainOptions()->MenuStyle());
    } else {
        dxBarManager->RestoreDefault(RegKeyName());
        RegWriteInt(WindowSection(), QString::fromLatin1(cBarVersionNo), ToolBarVersionNo());
        dxBarManager->SaveToFLUVONRegistry();
    }
    // A stored width below the least one gives the least one.
    int32_t width = StoredInt(*this, ofTreeViewWidth, cTreeViewWidth);
    if (width < cTreeViewWidth) width = cTreeViewWidth;
    // A list stored lower than its least number of rows is raised to it.
    const int32_t height = std::max(StoredInt(*this, ofMessageHeight, cMessageHeight),
                                    MessageRowsHeight(CalcMessager1, cMessageRows));
    SplitterTree->setSizes({width, std::max(1, SplitterTree->width() - width)});
    SplitterMessages->setSizes({std::max(1, SplitterMessages->height() - height), height});
    // The sizes as wanted even before the splitters have their own size.
    dxNavBarGroups->resize(width, dxNavBarGroups->height());
    CalcMessager1->resize(CalcMessager1->width(), height);
    // Anything but "0" shows the tree, so an entry that is absent or unreadable counts as on. The
    // info image is the other way round and needs a "1".
    const bool tree = GetWindowStringFromRegistry(*this, ofShowTreeView, QStringLiteral("1")) !=
                      QLatin1String("0");
    const bool helpPane =
        GetWindowStringFromRegistry(*this, ofShowHelp, QStringLiteral("1")) != QLatin1String("0");
    const bool infoImage = GetWindowStringFromRegistry(*this, ofShowInfoImage,
                                                       QStringLiteral("0")) == QLatin1String("1");
    const bool messages = GetWindowStringFromRegistry(*this, ofShowMessages, QStringLiteral("1")) !=
                          QLatin1String("0");
    const QString hidden = GetWindowStringFromRegistry(*this, ofHiddenInfoTemplates, QString());
    FHiddenInfoTemplates = hidden.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    SetShowTools(true);
    SetShowToolCaptions(true);
    // The setters act on a change only: start from the opposite state.
    FShowTree = !tree;
    SetShowTree(tree);
    FShowHelp = !helpPane;
    SetShowHelp(helpPane);
    FShowInfoImage = !infoImage;
    SetShowInfoImage(infoImage);
    // The setter has just started the timer for the image. The image is loaded at once instead,
    // since whether it is there counts for the room of the help pane.
    TimerInfoImage->stop();
    RefreshInfoImage();
    FShowMessages = !messages;
    SetShowMessages(messages);
    SetShowMessageTool(GetWindowStringFromRegistry(*this, ofShowMessageTool, QStringLiteral("0")) ==
                       QLatin1String("1"));
    SetActiveHelpPage(StoredInt(*this, ofActivePageIndex, GetDefaultPageIndex()));
    FPageList.Refresh(PageControlDialog, nullptr);
    // The order is read after the page list is filled and before the tree is rebuilt from it.
    LoadPageOrder();
    dxNavBarGroups->RefreshStructure(nullptr, false);
    dxNavBarGroups->OnGroupExpanded = [this](TNavBarGroup* Group) { GroupExpand(Group); };
    // Now that the tree holds its entries: wide enough for the longest one,
    // up to a third of the window, unless the user's own width is wider.
    const int32_t entries = std::min(NavBarEntriesWidth(*dxNavBarGroups), this->width() / 3);
    setProperty("DefaultTreeWidth", std::max(cTreeViewWidth, entries));
    // With a window of 1244 a third is 414. Entries of 260 widen a stored tree of 180 to 260,
    // whereas a stored 300 stays; the default noted above is 260 in both cases.
    if (entries > width) {
        width = std::min(entries, dxNavBarGroups->maximumWidth());
        SplitterTree->setSizes({width, std::max(1, SplitterTree->width() - width)});
        dxNavBarGroups->resize(width, dxNavBarGroups->height());
    }
    InitActiveControl();
    // From here on DoSaveToRegistry may write, as the panes now have real sizes.
    FSettingsLoaded = true;
}

void TFormFluvonMain::LoadPageOrder() {
    FPageList.LoadPageOrderFromReg();
    dxNavBarGroups->RefreshStructure(nullptr, false);
    // The bar arranges its groups in the order of the list.
    int32_t index = 0;
    for (QWidget* sheet : FPageList.AsList()) {
        for (int32_t i = 0; i < dxNavBarGroups->GroupCount(); ++i) {
            TNavBarGroup* group = dxNavBarGroups->Group(i);
            if (group->Data && group->Data == sheet) {
                // The position counts only groups that were found, so a page without a group
                // leaves no gap.
                dxNavBarGroups->MoveGroup(group, index++);
                break;
            }
        }
    }
}

void TFormFluvonMain::DoSaveToRegistry() {
    // A window that never read its settings would store its unsized panes.
    if (!FSettingsLoaded) return;
    try {
        // The last argument of these calls is the default for the entry. It has to match the one
        // DoLoadFromRegistry assumes, or a setting would come back changed.
        SetWindowStringInRegistry(*this, ofShowTreeView, BoolText(FShowTree), QStringLiteral("1"));
        SetWindowStringInRegistry(*this, ofShowHelp, BoolText(FShowHelp), QStringLiteral("1"));
        SetWindowStringInRegistry(*this, ofShowInfoImage, BoolText(FShowInfoImage),
                                  QStringLiteral("0"));
        SetWindowStringInRegistry(*this, ofShowMessages, BoolText(FShowMessages),
                                  QStringLiteral("1"));
        SetWindowStringInRegistry(*this, ofShowMessageTool, BoolText(GetShowMessageTool()),
                                  QStringLiteral("0"));
        SetWindowStringInRegistry(*this, ofHiddenInfoTemplates,
                                  FHiddenInfoTemplates.join(QLatin1Char('|')), QString());
        // The widths the window opens with count as the defaults.
        const int32_t treeDefault = property("DefaultTreeWidth").isValid()
                                        ? property("DefaultTreeWidth").toInt()
                                        : cTreeViewWidth;
        SetWindowStringInRegistry(*this, ofTreeViewWidth, QString::number(dxNavBarGroups->width()),
                                  QString::number(treeDefault));
        // The same larger value of fixed height and least rows that loading arrives at, so an
        // untouched list counts as the default.
        SetWindowStringInRegistry(
            *this, ofMessageHeight, QString::number(CalcMessager1->height()),
            QString::number(std::max(cMessageHeight, MessageRowsHeight(CalcMessager1, cMessageRows))));
        SetWindowStringInRegistry(*this, ofActivePageIndex, QString::number(GetActiveHelpPage()),
                                  QString::number(GetDefaultPageIndex()));
        dxBarManager->SaveToFLUVONRegistry();
        FPageList.Refresh(PageControlDialog, FNavBar);
        FPageList.SavePageOrderToReg();
    } catch (...) {
    }
}

// ---- panes ----

void TFormFluvonMain::SetShowTree(bool Value) {
    if (Value != FShowTree) {
        FShowTree = Value;
        QSplitterHandle* handle = SplitterTree->handle(1);
        if (Value) {
            dxNavBarGroups->show();
            if (handle) handle->show();
            // The splitter docks right of the bar.
            const QList<int> sizes = SplitterTree->sizes();
            // Room for the tree is taken from the pages, the sum staying the same: sizes of 0 and
            // 900 with a tree of 180 become 180 and 720.
            if (sizes.size() == 2)
                SplitterTree->setSizes(
                    {dxNavBarGroups->width(), sizes[0] + sizes[1] - dxNavBarGroups->width()});
        } else if (handle) {
            handle->hide();
        }
        if (dxNavBarGroups->width() < cSplitterTreeMinSize)
            dxNavBarGroups->resize(cSplitterTreeMinSize, dxNavBarGroups->height());
    }
    FrameAction(QStringLiteral("ActionViewTree"))->setChecked(FShowTree);
    ResizeScrollbox();
}

void TFormFluvonMain::SetShowHelp(bool Value) {
    if (Value != FShowHelp) {
        // This is only the user's wish. Whether the pane appears is settled by ResizeScrollbox,
        // which also needs help to show and enough room.
        FShowHelp = Value;
        if (Value) RequestRefreshHelp(focusWidget());
    }
    FrameAction(QStringLiteral("ActionViewHelp"))->setChecked(FShowHelp);
    ResizeScrollbox();
}

void TFormFluvonMain::SetShowMessages(bool Value) {
    if (Value != FShowMessages) {
        FShowMessages = Value;
        CalcMessager1->setVisible(Value);
        // In a QSplitter the handle with number 1 stands before the second widget, here between
        // the pages and the messages.
        if (QSplitterHandle* handle = SplitterMessages->handle(1)) handle->setVisible(Value);
        if (CalcMessager1->height() < cSplitterMessagesMinSize)
            CalcMessager1->resize(CalcMessager1->width(), cSplitterMessagesMinSize);
    }
    FrameAction(QStringLiteral("ActionViewErrorList"))->setChecked(FShowMessages);
}

void TFormFluvonMain::SetShowInfoImage(bool Value) {
    if (Value == FShowInfoImage) return;
    FShowInfoImage = Value;
    FrameAction(QStringLiteral("ActionViewInfoImage"))->setChecked(Value);
    RequestRefreshInfoImage();
}

bool TFormFluvonMain::GetShowMessageTool() const {
    return CalcMessager1->GetWantMessageClassToggler();
}

void TFormFluvonMain::SetShowMessageTool(bool Value) {
    CalcMessager1->SetWantMessageClassToggler(Value);
}

int32_t TFormFluvonMain::GetActiveHelpPage() const {
    return PageControlHelp->currentIndex();
}

void TFormFluvonMain::SetActiveHelpPage(int32_t Index) {
    // A stored number may point beyond the tabs there are now; it is then ignored, and the present
    // tab stays.
    if (Index >= 0 && Index < PageControlHelp->count()) PageControlHelp->setCurrentIndex(Index);
}

int32_t TFormFluvonMain::GetMenuStyle() const {
    return dxBarManager->Style();
}

void TFormFluvonMain::SetMenuStyle(int32_t Style) {
    dxBarManager->SetMenuStyle(Style);
}

bool TFormFluvonMain::GetHideProgramOptions() const {
    return !FrameAction(QStringLiteral("ActionProgramOptions"))->isEnabled();
}

void TFormFluvonMain::SetHideProgramOptions(bool Value) {
    FrameAction(QStringLiteral("ActionProgramOptions"))->setEnabled(!Value);
}

namespace {

// The width a box or column grid was built with: the pages widen from it
// and return to it when the help pane takes its room again.
int32_t DesignedWidth(QObject* Object, int32_t Present) {
    // The first call notes the present width, later ones return the note. With a box built 600
    // wide and widened to 700 the answer is still 600. It must therefore be asked before the
    // object is widened for the first time.
    const QVariant stored = Object->property("DesignedWidth");
    if (stored.isValid()) return stored.toInt();
    Object->setProperty("DesignedWidth", Present);
    return Present;
}

int32_t DesignedBoxWidth(QWidget* Box) {
    return DesignedWidth(Box, Box->width());
}

// How much wider than built the pages must be for the grids whose columns
// widen for their texts to show them whole: each grid's group grows with its
// page.
int32_t GridTextsGrowth(const QList<QPointer<TCustomAutoAlignGroupBox>>& Boxes) {
    int32_t growth = 0;
    for (const QPointer<TCustomAutoAlignGroupBox>& box : Boxes) {
        if (!box) continue;
        for (TCalcControlGrid* grid : box->findChildren<TCalcControlGrid*>()) {
            QWidget* group = grid->parentWidget();
            const int32_t whole = grid->WholeTextsWidth();
            // A group built 300 wide whose grid needs 360 asks for 60 more. The largest need of
            // all grids wins, because the pages grow by one common amount.
            if (group && whole > 0) growth = std::max(growth, whole - DesignedBoxWidth(group));
        }
    }
    return growth;
}

// A box that spans its parent box as built grows with it; one that was
// built narrower keeps its width.
void WidenBoxes(TCustomAutoAlignGroupBox* Box, int32_t Delta) {
    const int32_t designed = DesignedBoxWidth(Box);
    for (QObject* child : Box->children()) {
        auto* inner = qobject_cast<TCustomAutoAlignGroupBox*>(child);
        if (!inner || inner->isWindow()) continue;
        const int32_t innerDesigned = DesignedBoxWidth(inner);
        // Within a box designed 600 wide, an inner box at 10 with a width of 580 reaches 606 with
        // the 16 added and grows along. One of 280 reaches 306 and keeps its width, and so does
        // what it contains.
        const bool spans = inner->x() + innerDesigned + YRKProcs::Scale(16) >= designed;
        // A Delta of 0 is handed down too: it brings the inner boxes back to the width they were
        // built with.
        WidenBoxes(inner, spans ? Delta : 0);
    }
    if (Box->width() != designed + Delta) Box->resize(designed + Delta, Box->height());
}

// How much wider the label column of Field must be than as built for its
// long caption to stand whole; 0 when it fits.
int32_t MissingCaptionRoom(const TCalcNumContainer* Field, int32_t Grown, QPainter& Canvas) {
    if (Field->CheckBoxVisible()) return 0;
    const QString caption = Field->LongCaption();
    if (caption.isEmpty()) return 0;
    // Measured as the field paints: in its font, not bold.
    QFont font = Field->font();
    font.setBold(false);
    Canvas.setFont(font);
    const int32_t text = GraphicProc::GetFormatTextExtent(caption, Canvas).width();
    // The room by which the column has already grown is taken off, so the answer does not depend
    // on the present state. A caption of 150 in a room of 140, 20 of them grown, lacks 150 - 120 =
    // 30.
    return std::max(0, text - (Field->LongCaptionRoom() - Grown));
}

int32_t UnscaledPixels(int32_t Pixels) {
    const int32_t hundred = YRKProcs::Scale(100);
    // Rounds up, so that scaling back does not end a pixel short. At a scale of 125 percent 11
    // pixels become (1100 + 124) / 125 = 9, where 8.8 would be exact.
    return hundred == 100 ? Pixels : (Pixels * 100 + hundred - 1) / hundred;
}

// The column grids of the window: its own and the narrower ones of fields
// that share their row with another control.
QList<TCalcNumContAllign*> ColumnGrids(TCalcNumContAllign* Grid) {
    QList<TCalcNumContAllign*> grids{Grid};
    // The narrower grids are recognised by name: beside CalcNumContAllign, those among its
    // siblings whose names begin with CalcNumContAllignBeside. A grid without an owner stands
    // alone.
    const QString beside = Grid->objectName() + QStringLiteral("Beside");
    if (QObject* owner = Grid->parent())
        for (auto* grid : owner->findChildren<TCalcNumContAllign*>(Qt::FindDirectChildrenOnly))
            if (grid != Grid && grid->objectName().startsWith(beside)) grids.append(grid);
    return grids;
}

// The fields of the boxes that take their columns from the grids.
QList<TCalcNumContainer*> GridFields(const QList<QPointer<TCustomAutoAlignGroupBox>>& Boxes,
                                     const QList<TCalcNumContAllign*>& Grids) {
    QList<TCalcNumContainer*> fields;
    for (const QPointer<TCustomAutoAlignGroupBox>& box : Boxes)
        if (box)
            for (TCalcNumContainer* field : box->findChildren<TCalcNumContainer*>())
                if (Grids.contains(field->CalcNumContAllign())) fields.append(field);
    return fields;
}

// How much wider than as built the label column of Grid must be for the
// longest caption of the fields to stand whole.
int32_t CaptionGrowth(TCalcNumContAllign* Grid, const QList<TCalcNumContainer*>& Fields) {
    // Both widths are scaled before they are subtracted, as the fields were laid out with scaled
    // values.
    const int32_t gridGrown =
        YRKProcs::Scale(Grid->Width()) - YRKProcs::Scale(DesignedWidth(Grid, Grid->Width()));
    // Text can only be measured with a painter on some device; one pixel is enough, as nothing is
    // drawn.
    QImage image(1, 1, QImage::Format_ARGB32);
    QPainter canvas(&image);
    int32_t missing = 0;
    for (const TCalcNumContainer* field : Fields)
        missing = std::max(missing, MissingCaptionRoom(field, gridGrown, canvas));
    return missing;
}

// Widens the pages' boxes by the room beyond their built width (none for a
// Room of 0) and lets the label column of the window's column grid grow to
// the longest caption within it.
void FitPagesToWidth(QWidget* Window, TCalcNumContAllign* Grid,
                     const QList<QPointer<TCustomAutoAlignGroupBox>>& boxes, int32_t Room) {
    // Resizing the boxes sends events that lead back here. The property stops them, and
    // ResizeScrollbox looks at it as well.
    if (Window->property("FittingPages").toBool() || !Grid) return;
    // Aligning every page is work: only when the room changed.
    if (const QVariant last = Window->property("FittedRoom");
        last.isValid() && last.toInt() == Room)
        return;
    Window->setProperty("FittedRoom", Room);
    Window->setProperty("FittingPages", true);
    const auto done = qScopeGuard([Window] { Window->setProperty("FittingPages", false); });
    if (boxes.isEmpty()) return;
    const QList<TCalcNumContAllign*> grids = ColumnGrids(Grid);
    // The room every page gives beyond its built width.
    int32_t delta = Room > 0 ? Room : 0;
    // The common growth is that of the page with the least to spare. A Room of 700 over pages
    // built 600 and 640 wide leaves 100 and 60, so the label columns may grow by 60.
    for (const QPointer<TCustomAutoAlignGroupBox>& box : boxes)
        if (box) delta = std::min(delta, std::max(0, Room - DesignedBoxWidth(box)));
    const QList<TCalcNumContainer*> fields = GridFields(boxes, grids);
    // The label column grows to the longest caption, within the room.
    const int32_t missing = delta > 0 ? CaptionGrowth(Grid, fields) : 0;
    // The column gets what the captions lack, but no more than delta. A need of 90 with a delta of
    // 60 gives 60, and the longest captions stay cut.
    const int32_t grow = UnscaledPixels(std::min(missing, delta));
    for (TCalcNumContAllign* grid : grids) {
        const int32_t width = DesignedWidth(grid, grid->Width()) + grow;
        if (grid->Width() != width) grid->SetWidth(width);
    }
    // The fields take their new column positions before the boxes are widened and aligned around
    // them.
    for (TCalcNumContainer* field : fields) field->ReposAll();
    for (const QPointer<TCustomAutoAlignGroupBox>& box : boxes) {
        if (!box) continue;
        for (auto* inner : box->findChildren<TCustomAutoAlignGroupBox*>())
            inner->ImportCNCParamValues();
        // Each box fills the whole room, so this differs from page to page, while the label column
        // grew by the common amount.
        const int32_t widen = Room > 0 ? std::max(0, Room - DesignedBoxWidth(box)) : 0;
        WidenBoxes(box, widen);
        // The widgets that hold the box in its scroll box widen with it.
        for (QWidget* holder = box->parentWidget(); holder && !holder->isWindow();
             holder = holder->parentWidget()) {
            // Stops at the viewport: its size belongs to the scroll box and must not follow the
            // content.
            const auto* area = qobject_cast<const QScrollArea*>(holder->parentWidget());
            if ((area && area->viewport() == holder) || qobject_cast<QScrollArea*>(holder)) break;
            const int32_t width = DesignedBoxWidth(holder) + widen;
            if (holder->width() != width) holder->resize(width, holder->height());
        }
        box->AlignAll(false, true, true, false, false);
    }
}

} // namespace

TFormFluvonMain::TPagesWidth TFormFluvonMain::MeasurePagesWidth() {
    TPagesWidth result;
    // Every page shares the column grid: all of them count, also those the
    // tree hides now, so that no page scrolls sideways when it is shown.
    FPageList.Refresh(PageControlDialog, FNavBar);
    int32_t beyondBox = 0;
    for (int32_t i = 0; i < FPageList.GetCount(); ++i) {
        TFQMainFormPage* page = FPageList.GetPage(i);
        TCustomAutoAlignGroupBox* box = page->MainAAGB();
        if (!box) continue;
        result.Boxes.append(box);
        // The built width is used and not the present one. A page widened by an earlier split
        // would otherwise ask for its own widening again.
        const int32_t built = DesignedBoxWidth(box);
        result.Widest = std::max(result.Widest, built);
        // A form that holds its box with room around it.
        if (const QScrollArea* area = page->ScrollBox(); area && area->widget() != box &&
                                                         area->widget())
            beyondBox = std::max(beyondBox, DesignedBoxWidth(area->widget()) - built);
    }
    // Now the visible pages alone: the one selected must be among them and have a box. Otherwise
    // Valid stays false, and the callers leave the layout as it is.
    FPageList.Refresh(PageControlDialog, FNavBar, {roVisibleOnly});
    TFQMainFormPage* page = FPageList.PageOfControl(PageControlDialog->currentWidget());
    if (FPageList.GetCount() == 0 || !page || !page->MainAAGB() || result.Boxes.isEmpty())
        return result;
    // The list is made anew by whatever refreshes it while the frame is laid
    // out: only the widgets are kept.
    const QPointer<QWidget> sheet = page->TabSheet();
    result.ScrollBox = page->ScrollBox();
    // The present geometry of the nested layouts; a page's own layout follows
    // its sheet only once it was activated.
    if (QLayout* l = layout()) l->activate();
    if (QLayout* l = BarWindow->centralWidget()->layout()) l->activate();
    if (sheet && sheet->layout()) sheet->layout()->activate();
    // The scroll bar's width is set aside whether or not the bar is shown, so that its appearing
    // does not make the page scroll sideways.
    const int32_t scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    result.Beside = scrollBar + Scale(12) + std::max(0, beyondBox);
    const int32_t left = PageControlDialog->mapTo(PanelMain, QPoint(0, 0)).x();
    const int32_t frame =
        result.ScrollBox ? std::max(0, PageControlDialog->width() - result.ScrollBox->width()) : 0;
    // What lies left of the page's box plus what has to stay free beside it. With the pages at
    // 185, a frame of 4 and a Beside of 29, it is 218.
    result.Aside = left + frame + result.Beside;
    if (CalcNumContAllign) {
        // Measuring every caption is work: again only when the fields, their
        // font or their language may have changed.
        const QList<TCalcNumContainer*> fields =
            GridFields(result.Boxes, ColumnGrids(CalcNumContAllign));
        // -1 stands for not measured or outdated. A different number of fields also asks for a new
        // measurement, as pages may have been added.
        if (FCaptionGrowth < 0 || FCaptionFields != fields.size()) {
            FCaptionGrowth = CaptionGrowth(CalcNumContAllign, fields);
            FCaptionFields = int32_t(fields.size());
        }
        result.Captions = FCaptionGrowth;
    }
    // The pages grow for the grids' texts as for the captions: by the more of
    // the two.
    result.Captions = std::max(result.Captions, GridTextsGrowth(result.Boxes));
    result.Valid = true;
    return result;
}

void TFormFluvonMain::ResizeScrollbox() {
    // Called from many places, also before there is a frame and while it is loading or closing;
    // these calls must not touch the geometry.
    if (FFrameLoading || FClosing || !PanelMain || FResizingScrollbox) return;
    if (property("FittingPages").toBool()) return;
    // Laying out the frame resizes the pages, which asks for this again: the
    // split made here holds for those.
    FResizingScrollbox = true;
    const auto done = qScopeGuard([this] { FResizingScrollbox = false; });
    // FitPagesToWidth gets a room of 0 here, which brings the pages to the widths they were built
    // with.
    if (!isVisible()) {
        // Until the window is shown its geometry means nothing: the pages
        // keep the width they were built with, the pane waits for the split.
        FPageList.Refresh(PageControlDialog, FNavBar, {roVisibleOnly});
        const TFQMainFormPage* page = FPageList.PageOfControl(PageControlDialog->currentWidget());
        if (FPageList.GetCount() == 0 || !page || !page->MainAAGB()) return;
        PanelHelp->hide();
        PanelMain->setMinimumWidth(0);
        PanelMain->setMaximumWidth(QWIDGETSIZE_MAX);
        FPageList.Refresh(PageControlDialog, FNavBar);
        QList<QPointer<TCustomAutoAlignGroupBox>> boxes;
        for (int32_t i = 0; i < FPageList.GetCount(); ++i)
            if (TCustomAutoAlignGroupBox* box = FPageList.GetPage(i)->MainAAGB()) boxes.append(box);
        FitPagesToWidth(this, CalcNumContAllign, boxes, 0);
        return;
    }
    const TPagesWidth pages = MeasurePagesWidth();
    if (!pages.Valid) return;
    // The pane is shown when it gets more than 150 pixels beside the widest
    // page; the labels take what they need of the rest.
    const int32_t client = BarWindow->centralWidget()->width();
    // A client of 1240 with Aside 218 and Widest 600 leaves 1240 - 218 - 600 - 150 - 1 = 271. With
    // captions lacking 40, the pages get 40 more, the main panel is fixed at 858, and 382 remain
    // for help. A result below zero hides the pane.
    const int32_t spare = client - pages.Aside - pages.Widest - Scale(150) - 1;
    if (FShowHelp && FHelpAvailable && spare >= 0) {
        const int32_t grow = std::min(spare, pages.Captions);
        FitPagesToWidth(this, CalcNumContAllign, pages.Boxes, pages.Widest + grow);
        // The fixed width hands whatever is left of the row to the help pane. It has to be lifted
        // again when the pane goes, as it is a few lines further down.
        PanelMain->setFixedWidth(pages.Aside + pages.Widest + grow);
        // Asked before show, since afterwards the pane is no longer hidden.
        const bool appears = PanelHelp->isHidden();
        PanelHelp->show();
        // A pane that appears shows the help of the field in the focus.
        if (appears) RequestRefreshHelp(focusWidget());
        return;
    }
    PanelHelp->hide();
    PanelMain->setMinimumWidth(0);
    PanelMain->setMaximumWidth(QWIDGETSIZE_MAX);
    // Without the pane the form takes the page's width.
    if (QLayout* l = BarWindow->centralWidget()->layout()) l->activate();
    // With the layout activated the scroll box has its new width, and the pages fill it up to the
    // scroll bar and margin.
    const int32_t scrollWidth =
        pages.ScrollBox ? pages.ScrollBox->width() : PageControlDialog->width();
    FitPagesToWidth(this, CalcNumContAllign, pages.Boxes, scrollWidth - pages.Beside);
}

void TFormFluvonMain::RefreshHelpVisible() {
    // The pane has room only when there is something to show in it: the
    // topic of the first page in the window's help project, an info page or
    // the drawing. An empty pane would take the form's room.
    bool available = !FInfoTemplateFiles.isEmpty() || (PanelInfoImage && !PanelInfoImage->isHidden());
    // An info page or the image is reason enough for the pane, and the search for a topic is then
    // spared. A topic counts only if its page really lies in the help folder.
    if (!available && FHelpProject) {
        FPageList.Refresh(PageControlDialog, FNavBar, {roVisibleOnly});
        if (FPageList.GetCount() > 0)
            if (TCustomAutoAlignGroupBox* box = FPageList.GetPage(0)->MainAAGB()) {
                const auto topicOf = [this](QWidget* Control) {
                    const int32_t context = GetHelpContext(Control);
                    return context != 0 ? FHelpProject->FNOfId(context) : QString();
                };
                // A box that only holds the page's groups is no topic of its
                // own: the page's is the one to show then.
                QString topic = topicOf(box);
                if (topic.isEmpty()) topic = topicOf(FPageList.GetPage(0)->TabSheet());
                available =
                    !topic.isEmpty() &&
                    QFileInfo::exists(
                        QDir(HelpFunc::HlpInfoClass().HlpSourceDir(-1)).filePath(topic));
            }
    }
    FHelpAvailable = available;
    ResizeScrollbox();
}

void TFormFluvonMain::RefreshTabCaptions() {
    const bool captions = FrameAction(QStringLiteral("ActionViewTabCaptions"))->isChecked();
    // The first two tabs can do without a caption; an empty text leaves them as narrow as they can
    // be.
    for (int i = 0; i < 2 && i < PageControlHelp->count(); ++i)
        PageControlHelp->setTabText(
            i, captions ? Rtl::Translate(PageControlHelp->widget(i)->objectName()) : QString());
    RefreshStdGraphTab();
}

void TFormFluvonMain::resizeEvent(QResizeEvent* Event) {
    TFormFluvonMainAbstract::resizeEvent(Event);
    FitBarRows();
    ResizeScrollbox();
    ReposFileWindow();
}

void TFormFluvonMain::FitBarRows() {
    if (!BarWindow) return;
    const int available = BarWindow->width();
    int row = 0;
    bool first = true;
    for (const char* caption : {"Standard", "Extras", "Kennung"}) {
        QToolBar* bar = FBars.value(QString::fromLatin1(caption));
        if (!bar || bar->isHidden() || BarWindow->toolBarArea(bar) != Qt::TopToolBarArea)
            continue;
        // The width the bar needs to show every command, its handle and margins
        // included.
        const int wanted = bar->sizeHint().width();
        // With 900 available and bars of 400, 350 and 300, the first two make 750, the third would
        // make 1050 and starts a new row of 300.
        const bool breakBefore = !first && row + wanted > available;
        // The break is changed only if it is not yet as wanted. Every change lays out the window
        // anew, which may lead back here through a resize.
        if (!first && breakBefore != BarWindow->toolBarBreak(bar)) {
            if (breakBefore)
                BarWindow->insertToolBarBreak(bar);
            else
                BarWindow->removeToolBarBreak(bar);
        }
        row = breakBefore || first ? wanted : row + wanted;
        first = false;
    }
}

// ---- pages and navigation ----

void TFormFluvonMain::InitPages() {
    FPageList.Refresh(PageControlDialog, nullptr);
    for (int32_t i = 0; i < FPageList.GetCount(); ++i) {
        TFQMainFormPage* page = FPageList.GetPage(i);
        if (QScrollArea* area = page->ScrollBox()) {
            // eventFilter follows the size of the viewport and handles the wheel over it.
            area->viewport()->installEventFilter(this);
            // The scroll box fills its page, so the page control's width
            // follows from the page's box.
            if (QWidget* sheet = page->TabSheet(); sheet && !sheet->layout()) {
                auto* fill = new QVBoxLayout(sheet);
                fill->setContentsMargins(0, 0, 0, 0);
                fill->addWidget(area);
            }
        }
        // Done for every page, including those the tree hides at the moment, as they may be shown
        // later.
        if (TCustomAutoAlignGroupBox* box = page->MainAAGB()) AddAutoAlignGroupBox(box);
    }
}

void TFormFluvonMain::InitActiveControl() {
    FPageList.Refresh(PageControlDialog, FNavBar, {roVisibleOnly});
    if (FPageList.GetCount() == 0) return;
    TFQMainFormPage* first = FPageList.GetPage(0);
    PageControlDialog->setCurrentWidget(first->TabSheet());
    if (TCustomAutoAlignGroupBox* box = first->MainAAGB()) box->SelectFirstFocusable();
}

void TFormFluvonMain::GotoFirstPage() {
    FPageList.Refresh(PageControlDialog, FNavBar, {roVisibleOnly});
    if (FPageList.GetCount() > 0)
        PageControlDialog->setCurrentWidget(FPageList.GetPage(0)->TabSheet());
}

void TFormFluvonMain::ActivateCurrentPage() {
    QWidget* focused = focusWidget();
    // A focus that is already inside the pages stays where it is, so the next step starts from the
    // user's field.
    if (focused && PageControlDialog->isAncestorOf(focused)) return;
    FPageList.Refresh(PageControlDialog, nullptr);
    if (TFQMainFormPage* page = FPageList.PageOfControl(PageControlDialog->currentWidget()))
        if (TCustomAutoAlignGroupBox* box = page->MainAAGB()) box->setFocus(Qt::OtherFocusReason);
}

void TFormFluvonMain::SetDetailLevel(TEDetailLevel Level) {
    ExpandAAGB(emAll, Level);
}

void TFormFluvonMain::ExpandAAGB(TEAAGBExpandMode Mode, TEDetailLevel Level) {
    // The bracket gathers the message changes of all boxes into one notice. This version covers
    // hidden pages too, where the basic one stops at the visible ones.
    CalcMessageContainer->BeginUpdate();
    auto done = qScopeGuard([this] { CalcMessageContainer->EndUpdate(); });
    FPageList.Refresh(PageControlDialog, nullptr);
    for (int32_t i = 0; i < FPageList.GetCount(); ++i) {
        TFQMainFormPage* page = FPageList.GetPage(i);
        if (Mode == emActivePage && page->TabSheet() != PageControlDialog->currentWidget())
            continue;
        if (TCustomAutoAlignGroupBox* box = page->MainAAGB()) box->SetDetailLevel(Level);
    }
}

void TFormFluvonMain::AddAutoAlignGroupBox(TCustomAutoAlignGroupBox* Box) {
    if (!Box) return;
    Box->OnInternalDetailLevelChange = [this](QObject* Sender) {
        AutoAlignGroupBoxMainInternalDetailLevelChange(Sender);
    };
    InitGroupPrint(Box);
    // Called once directly, as no change has been reported yet and the two detail commands need
    // their state.
    AutoAlignGroupBoxMainInternalDetailLevelChange(Box);
    // The menu opens on the innermost box under the mouse.
    Box->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Box, &QWidget::customContextMenuRequested, this,
            [this, main = QPointer<TCustomAutoAlignGroupBox>(Box)](const QPoint& Pos) {
                if (!main) return;
                TCustomAutoAlignGroupBox* box = main;
                // childAt gives the deepest widget under the mouse; the first group box on the way
                // up is the one meant. Without one the page's main box is taken.
                for (QWidget* w = main->childAt(Pos); w && w != main; w = w->parentWidget())
                    if (auto* inner = qobject_cast<TCustomAutoAlignGroupBox*>(w)) {
                        box = inner;
                        break;
                    }
                PopupAutoAlignGroupBox(box, main->mapToGlobal(Pos));
            });
    Box->setProperty("HelpContext", 1);
    // The box of the first page can bring a help topic with it, so the question whether the pane
    // has anything to show comes up again.
    RefreshHelpVisible();
}

void TFormFluvonMain::InitTree() {
    FPageList.Refresh(PageControlDialog, nullptr);
    TFQMainFormPage* page = FPageList.PageOfControl(PageControlDialog->currentWidget());
    AGTreeView1->SetAutoAlignGroupBox(page ? page->MainAAGB() : nullptr);
}

void TFormFluvonMain::AGTreeView1Change() {
    if (TCustomAutoAlignGroupBox* box = AGTreeView1->GetActGroup()) RequestRefreshHelp(box);
}

TCustomAutoAlignGroupBox* TFormFluvonMain::GroupBoxOfPopup() const {
    return FPopupGroupBox.data();
}

void TFormFluvonMain::PopupAutoAlignGroupBox(TCustomAutoAlignGroupBox* Box,
                                             const QPoint& GlobalPos) {
    // Noted before the menu opens, since the commands in it act on this box.
    FPopupGroupBox = Box;
    if (Box) PopupMenuAutoAlignGroupBox->popup(GlobalPos);
}

void TFormFluvonMain::ShowGroupBoxProperties(TCustomAutoAlignGroupBox* Box) {
    if (!Box) return;
    TFormGroupBoxProperties dialog(this);
    dialog.SetGroupBox(Box);
    ExecuteGroupBoxProperties(dialog);
}

int TFormFluvonMain::ExecuteGroupBoxProperties(QDialog& Dialog) {
    return Dialog.exec();
}

void TFormFluvonMain::AutoAlignGroupBoxMainInternalDetailLevelChange(QObject* Sender) {
    if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(Sender)) {
        FrameAction(QStringLiteral("ActionViewNoDetails"))
            ->setEnabled(box->GetLessDetailsEnabled());
        FrameAction(QStringLiteral("ActionViewDetails"))->setEnabled(box->GetMoreDetailsEnabled());
    }
    CalcMessageContainer->BeginUpdate();
    CalcMessageContainer->EndUpdate();
}

bool TFormFluvonMain::HandleMouseWheel(bool WantForwards) {
    // True tells the caller that the wheel is used up, also when there was no further field to go
    // to. In the other modes it answers false, and the page scrolls.
    switch (UMainOptions::MainOptions()->ScrollMouseMode()) {
    case smmTab:
        Navigate(jaTab, WantForwards);
        return true;
    case smmReturn:
        Navigate(jaMouseWheel, WantForwards);
        return true;
    default:
        return false;
    }
}

bool TFormFluvonMain::ScrollBoxMouseWheel(QScrollArea* ScrollBox, int32_t Notches) {
    if (!ScrollBox) return false;
    QScrollBar* bar = ScrollBox->verticalScrollBar();
    // The wheel turned up (positive) scrolls up.
    bar->setValue(bar->value() - Notches * cWheelStep);
    return true;
}

bool TFormFluvonMain::eventFilter(QObject* Watched, QEvent* Event) {
    if (HelpPaneEvent(Watched, Event)) return true;
    if (Event->type() == QEvent::Resize) {
        // A page gets its width from the layouts only after the window's
        // own resize: the form follows its scroll box.
        auto* viewport = qobject_cast<QWidget*>(Watched);
        auto* area = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
        // An invisible page is skipped: its width means nothing until it is shown, and another
        // resize comes then.
        if (area && area->viewport() == viewport && area->isVisible()) ResizeScrollbox();
    } else if (Event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(Event);
        const int32_t delta = wheel->angleDelta().y();
        if (delta == 0) return TFormFluvonMainAbstract::eventFilter(Watched, Event);
        if (Watched == dxNavBarGroups) return HandleMouseWheel(delta < 0);
        auto* viewport = qobject_cast<QWidget*>(Watched);
        if (auto* area = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr)
            return ScrollBoxMouseWheel(area, WheelNotches(delta));
    } else if (Watched == dxBarComboFindParameter && Event->type() == QEvent::FocusIn &&
               static_cast<QFocusEvent*>(Event)->reason() != Qt::PopupFocusReason) {
        // The focus that returns from a closing popup is left out by its reason. The list would
        // otherwise open again right after the user had chosen from it.
        RefreshComboFindParameter();
        dxBarComboFindParameter->DropDown();
    }
    return TFormFluvonMainAbstract::eventFilter(Watched, Event);
}

void TFormFluvonMain::AfterPageListRefresh() {
    int32_t count = 0;
    for (int32_t i = 0; i < dxNavBarGroups->GroupCount(); ++i)
        if (dxNavBarGroups->GroupVisible(i)) ++count;
    // The page list reports here at each refresh, which happens very often. The commands are
    // worked out anew only when the number of visible pages differs.
    if (count == fVisiblePageCount) return;
    fVisiblePageCount = count;
    RefreshNavigationActions();
}

void TFormFluvonMain::PageControlDialogChange() {
    // The help pane shows the page's topic until a field of it is chosen.
    RequestRefreshHelp(PageControlDialog->currentWidget());
    if (!dxNavBarGroups) return;
    // The tree marks the page now shown. RefreshNavigationActions then disables a step beyond the
    // first or last one.
    dxNavBarGroups->RefreshActiveGroup(nullptr);
    RefreshNavigationActions();
}

void TFormFluvonMain::GroupExpand(TNavBarGroup* Group) {
    // Opening the group of the page already shown changes nothing, which also ends the round trip
    // when the tree follows a page change.
    if (Group && Group->Data && PageControlDialog->currentWidget() != Group->Data)
        PageControlDialog->setCurrentWidget(Group->Data);
}

void TFormFluvonMain::RefreshNavigationActions() {
    QAction* next = FrameAction(QStringLiteral("ActionNavNextPage"));
    QAction* prev = FrameAction(QStringLiteral("ActionNavPrevPage"));
    if (!next || !prev) return;
    try {
        int32_t visible = 0;
        for (int32_t i = 0; i < dxNavBarGroups->GroupCount(); ++i)
            if (dxNavBarGroups->GroupVisible(i)) ++visible;
        // With fewer than two pages there is nowhere to go, so both commands are hidden and not
        // just disabled.
        if (visible < 2) {
            next->setVisible(false);
            prev->setVisible(false);
            return;
        }
        next->setVisible(true);
        prev->setVisible(true);
        // Over the visible groups in the bar's order.
        QList<QWidget*> pages;
        for (int32_t i = 0; i < dxNavBarGroups->GroupCount(); ++i)
            if (dxNavBarGroups->GroupVisible(i)) pages.append(dxNavBarGroups->GroupTabSheet(i));
        QWidget* current = PageControlDialog->currentWidget();
        // Disables next on the last page and previous on the first. If the current page is not
        // among the visible groups, both stay enabled.
        next->setEnabled(current != pages.last());
        prev->setEnabled(current != pages.first());
    } catch (...) {
        next->setEnabled(false);
        prev->setEnabled(false);
    }
}

void TFormFluvonMain::RefreshControlDesign() {
    const bool classic = GraphicProc::FqStyle()->WantFluvon6Style();
    PageControlDialog->setDocumentMode(!classic);
    // Hidden pages are included, so that they have the right frame when they are shown later.
    FPageList.Refresh(PageControlDialog, nullptr);
    for (int32_t i = 0; i < FPageList.GetCount(); ++i)
        if (QScrollArea* area = FPageList.GetPage(i)->ScrollBox())
            area->setFrameShape(classic ? QFrame::Box : QFrame::NoFrame);
}

void TFormFluvonMain::RefreshScrollBoxColor(QWidget* Control) {
    if (!Control) return;
    const QColor colour = GraphicProc::ToQColor(GraphicProc::GetFQColor(cciColoredBg, 0));
    for (QScrollArea* area : Control->findChildren<QScrollArea*>()) {
        QPalette p = area->viewport()->palette();
        p.setColor(QPalette::Window, colour);
        area->viewport()->setPalette(p);
        // A viewport paints its background from the palette only with this switched on.
        area->viewport()->setAutoFillBackground(true);
    }
}

void TFormFluvonMain::ProcessAllGroupBoxes(
    const std::function<void(TCustomAutoAlignGroupBox*)>& AGroupBoxFunction,
    bool MainGroupBoxesOnly) {
    FPageList.Refresh(PageControlDialog, FNavBar, {roVisibleOnly});
    for (int32_t i = 0; i < FPageList.GetCount(); ++i) {
        TFQMainFormPage* page = FPageList.GetPage(i);
        if (!page->MainAAGB()) continue;
        // The main box comes first, then the boxes of the page, unless the caller wants the main
        // ones alone.
        AGroupBoxFunction(page->MainAAGB());
        if (MainGroupBoxesOnly) continue;
        for (int32_t j = 0; j < page->GetCount(); ++j)
            AGroupBoxFunction(page->GetAAGB(j));
    }
}

// ---- parameter search ----

QWidget* TFormFluvonMain::FQFindControl(QWidget* Parent, const TCalcItem* Item) {
    if (!Parent || !Item) return nullptr;
    QList<QWidget*> controls;
    CollectControls(Parent, controls);
    // The same item can sit on several controls. The first in layout order that MakeControlVisible
    // agrees to is returned.
    for (QWidget* control : controls)
        if (ItemControls::ItemOfControl(control) == Item &&
            ExtCalcControls::MakeControlVisible(control, false, false))
            return control;
    return nullptr;
}

QWidget* TFormFluvonMain::SearchParameter(const QString& ParamName, QWidget* BeginAfterControl) {
    FPageList.Refresh(PageControlDialog, FNavBar, {roVisibleOnly});
    // With a control to begin after, everything up to and including it is skipped, which lets a
    // repeated search move from hit to hit. A control that is not on the visible pages is never
    // passed, and the search finds nothing.
    bool passed = BeginAfterControl == nullptr;
    for (int32_t i = 0; i < FPageList.GetCount(); ++i) {
        TCustomAutoAlignGroupBox* box = FPageList.GetPage(i)->MainAAGB();
        if (!box) continue;
        QList<QWidget*> controls;
        CollectControls(box, controls);
        for (QWidget* control : controls) {
            if (!passed) {
                passed = control == BeginAfterControl;
                continue;
            }
            const TCalcItem* item = ItemControls::ItemOfControl(control);
            if (!item) continue;
            // Name, caption and short caption are compared without regard to case. An empty
            // ParamName is contained in every text and thus matches the first control that has an
            // item.
            for (const QString& text : {item->Name(), item->GetCaption(), item->GetShortCaption()})
                if (text.contains(ParamName, Qt::CaseInsensitive)) return control;
        }
    }
    return nullptr;
}

void TFormFluvonMain::RefreshParamList() {
    FPageList.Refresh(PageControlDialog, nullptr, {roVisibleOnly});
    // Emptied first, since the pages and their boxes may have changed after the last search.
    FParamList.Clear();
    for (int32_t i = 0; i < FPageList.GetCount(); ++i) {
        TFQMainFormPage* page = FPageList.GetPage(i);
        // Only pages shown in the bar are searched.
        if (TNavBarGroup* group = dxNavBarGroups->GroupOfPage(page->TabSheet());
            group && !dxNavBarGroups->GroupVisible(dxNavBarGroups->GroupIndex(group)))
            continue;
        TCustomAutoAlignGroupBox* box = page->MainAAGB();
        if (!box || ExplicitlyHidden(box)) continue;
        FParamList.AddAAGroupBox(box);
    }
}

void TFormFluvonMain::RefreshComboFindParameter() {
    RefreshParamList();
    const QString filter = dxBarComboFindParameter->Filter();
    // Entry i of this list belongs to row i of the combo box. Both are filled in the same order,
    // user-defined fields first and then the parameters of the pages, and may only be changed
    // together.
    FSearchEntries.clear();
    QStringList texts;
    if (auto* scm = qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data()))
        if (TFQAdditionalDatas* fields = scm->AdditionalDatas()) {
            TAddDataLines lines;
            fields->GetAsStringList(lines, filter, plkCaption, false, QStringLiteral(" "));
            for (const auto& [text, field] : lines) {
                texts.append(text);
                FSearchEntries.push_back({field, nullptr});
            }
        }
    TParamInfosLines params;
    FParamList.GetAsStringList(params, filter, plkCaption, false, QStringLiteral(" "));
    for (const auto& [text, param] : params) {
        texts.append(text);
        FSearchEntries.push_back({nullptr, param->WinControl()});
    }
    const QSignalBlocker blocker(dxBarComboFindParameter);
    // Clearing the box would wipe the text the user is typing, so it is kept and put back. With
    // the index at -1 no entry counts as chosen yet.
    const QString typed = dxBarComboFindParameter->currentText();
    dxBarComboFindParameter->clear();
    // A combo box shows "&" as it is.
    dxBarComboFindParameter->addItems(texts);
    dxBarComboFindParameter->setCurrentIndex(-1);
    dxBarComboFindParameter->setEditText(typed);
}

void TFormFluvonMain::GotoSelectedParameter() {
    const int index = dxBarComboFindParameter->currentIndex();
    // An index of -1, when nothing was picked, ends here as well as one beyond the entries.
    if (index < 0 || index >= static_cast<int>(FSearchEntries.size())) return;
    // A copy, because showing or focusing a control can fill the list anew and would leave a
    // reference pointing nowhere.
    const TSearchEntry entry = FSearchEntries[static_cast<std::size_t>(index)];
    if (QWidget* control = entry.Control.data()) {
        if (!ExtCalcControls::MakeControlVisible(control, false, true)) return;
        // Some controls cannot take the focus until they are activated. If the control offers the
        // two properties and allows it, it is activated, and the question below is asked again.
        if (!ExtCalcControls::MakeControlVisible(control, true, true) &&
            control->property("CanActivate").isValid() && control->property("Activate").isValid() &&
            control->property("CanActivate").toBool())
            control->setProperty("Activate", true);
        if (ExtCalcControls::MakeControlVisible(control, true, true)) {
            control->setFocus(Qt::OtherFocusReason);
            // The box returns to the filter text without reporting a change, ready for the next
            // search.
            const QSignalBlocker blocker(dxBarComboFindParameter);
            dxBarComboFindParameter->setCurrentIndex(-1);
            dxBarComboFindParameter->setEditText(dxBarComboFindParameter->Filter());
        }
        return;
    }
    TFQAdditionalData* field = entry.Field;
    if (!field) return;
    // The panel of the user-defined fields may hide this one at a low detail level. The box around
    // the panel is asked for more details, so that the field's control can be shown.
    if (!field->Visible())
        for (QWidget* panel : findChildren<QWidget*>())
            if (panel->inherits("TAddDatasPanel"))
                if (TCustomAutoAlignGroupBox* box = EnclosingBox(panel)) box->MoreDetails();
    // The first control of the field gets the focus, through the queue, so that a box just opened
    // has its layout by then.
    if (field->Controls() && field->Controls()->Count() > 0)
        if (auto* control = qobject_cast<QWidget*>(field->Controls()->Control(0)))
            PostFocusControl(control);
}

// ---- page structure dump ----

QString TFormFluvonMain::GetGuiStructure(bool WithDetails) {
    QStringList lines;
    QFile comment(QCoreApplication::applicationDirPath() +
                  QStringLiteral("/GuiStructureComment.txt"));
    // The heading with name and time, and the comment itself, appear only if this file lies beside
    // the program. Without it the dump starts with the first page.
    if (comment.exists()) {
        lines << GetModuleName() + QStringLiteral(" - ") +
                     QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (comment.open(QIODevice::ReadOnly | QIODevice::Text))
            lines << QString::fromUtf8(comment.readAll()).split(QLatin1Char('\n'));
        // A text that ends in a line break leaves an empty last piece after the split, which is
        // removed.
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    }
    // Describes one control and then its children, one tab deeper. FollowedInLine adds "..." to a
    // line whose control has the next one beside it, so that rows can be told from columns.
    const std::function<void(QWidget*, int, bool)> content = [&](QWidget* Control, int Depth,
                                                                 bool FollowedInLine) {
        const QString indent(Depth, QLatin1Char('\t'));
        const QString className = QString::fromLatin1(Control->metaObject()->className());
        auto* field = qobject_cast<TCalcNumContainer*>(Control);
        if (const TCalcItem* item = ItemControls::ItemOfControl(Control)) {
            QString line = indent;
            if (field && !field->CalcSwitchName().isEmpty())
                line += QStringLiteral("Switch:") + field->CalcSwitchName() + QStringLiteral(", ");
            line += item->Name();
            if (auto* radio = qobject_cast<TCalcRadioButton*>(Control))
                line += QStringLiteral(": ") + radio->CalcMultiSwitchState();
            line += QStringLiteral(" [") + QString::fromLatin1(item->metaObject()->className()) +
                    QStringLiteral(", ");
            if (WithDetails) line += Control->objectName() + QStringLiteral(": ");
            line += className;
            // Reported as hidden only when hiding was asked for and irInvisible is among the
            // reasons; a control hidden for another reason gets no such note.
            if (ExplicitlyHidden(Control) &&
                ItemControls::InvisibleReasonOfControl(Control).Contains(irInvisible))
                line += QStringLiteral(", hidden");
            line += QStringLiteral("; ");
            if (WithDetails)
                line += Flag("V", Control->isVisibleTo(Control->window())) + QLatin1Char(' ') +
                        Flag("E", Control->isEnabled());
            line += QStringLiteral(", Pos:") +
                    StrFunc::RectToStr(TRect::FromQRect(Control->geometry())) +
                    QStringLiteral("] (\"") + item->GetHint(ahAuto) + QStringLiteral("\") ");
            if (FollowedInLine) line += QStringLiteral(" ...");
            lines << line;
        } else if (auto* grid = qobject_cast<TCalcControlGrid*>(Control)) {
            // A grid is given as one line with the names of its rows, as their editors may not
            // exist at the time.
            QStringList names;
            if (TCalcItemTable* table = grid->CalcItemTable())
                for (const TCitRow& row : table->Rows())
                    names << row.CalcItemName;
            lines << indent +
                         (WithDetails ? grid->objectName() + QStringLiteral(": ") : QString()) +
                         QStringLiteral("TCalcControlGrid: ") + names.join(QStringLiteral(", "));
        }
        if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(Control)) {
            const int32_t count = box->GetSortedControlCount();
            for (int32_t i = 0; i < count; ++i) {
                QWidget* child = box->GetSortControl(i);
                // The next control stands beside this one unless its node is marked vertical; the
                // last one in a box has none after it.
                const TControlNode* next =
                    i + 1 < count ? box->GetSortedControlNode(i + 1) : nullptr;
                if (child) content(child, Depth + 1, next && !next->Vertical);
            }
        } else if (!field) {
            // Plain containers are walked in the order of their children. Numeric fields are not
            // entered, since their parts belong to the one value already listed.
            for (QObject* o : Control->children())
                if (o->isWidgetType()) content(static_cast<QWidget*>(o), Depth + 1, false);
        }
    };
    FPageList.Refresh(PageControlDialog, nullptr);
    for (int32_t i = 0; i < FPageList.GetCount(); ++i) {
        TFQMainFormPage* page = FPageList.GetPage(i);
        lines << PageControlDialog->tabText(PageControlDialog->indexOf(page->TabSheet())) +
                     QStringLiteral(" [TabSheet]");
        TCustomAutoAlignGroupBox* box = page->MainAAGB();
        if (!box) continue;
        // The main box of a page is written here and not by the function above, with its caption
        // and its own flags in place of an item.
        QString line = QStringLiteral("\t") + box->Caption() + QStringLiteral(" [");
        if (WithDetails) line += box->objectName() + QStringLiteral(": ");
        line += QString::fromLatin1(box->metaObject()->className()) + QStringLiteral("; ");
        if (WithDetails)
            line += Flag("V", !ExplicitlyHidden(box)) + QLatin1Char(' ') +
                    Flag("I", box->Invisible()) + QLatin1Char(' ') + Flag("E", box->isEnabled());
        lines << line + QLatin1Char(']');
        const int32_t count = box->GetSortedControlCount();
        for (int32_t j = 0; j < count; ++j) {
            const TControlNode* next = j + 1 < count ? box->GetSortedControlNode(j + 1) : nullptr;
            if (QWidget* child = box->GetSortControl(j)) content(child, 1, next && !next->Vertical);
        }
    }
    return lines.join(QLatin1Char('\n'));
}
