#include "core/windows/FFluvon.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/CalculationList.h"
#include "core/windows/FNameDialog.h"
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

#include <QApplication>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>

namespace {

FFluvon::TShowItemInfoHook& ItemInfoHook() {
    static FFluvon::TShowItemInfoHook hook;
    return hook;
}

} // namespace

TFormFluvonBasic::TFormFluvonBasic(QWidget* AOwner) : TFormMinMax(AOwner) {}

void TFormFluvonBasic::Loaded() {
    ItemControls::ConnectFQDialogs(this, nullptr);
}

int32_t TFormFluvonBasic::GetHelpContext(QWidget* /*AControl*/) const {
    return 0;
}

int32_t TFormFluvonBasic::HelpContext() const {
    const int32_t listed = UFormHelpContext::HelpContextOfForm(this);
    return listed > 0 ? listed : FHelpContext;
}

TFormFluvonBasic::~TFormFluvonBasic() {
    SetCalcModule(nullptr);
}

void TFormFluvonBasic::SetCalcModule(TAncestorCalcModule* Value) {
    if (FCalcModule == Value) return;
    if (FCalcModule) FCalcModule->OnFree()->Delete(this, &TFormFluvonBasic::FQFreeNotify);
    FCalcModule = Value;
    if (Value) Value->OnFree()->Add(this, &TFormFluvonBasic::FQFreeNotify);
}

void TFormFluvonBasic::FQFreeNotify(QObject* Sender) {
    if (Sender && Sender == FCalcModule.data()) FCalcModule = nullptr;
}

namespace {

// The field around an edit of a numeric field.
TCalcNumContainer* ContainerOf(const QWidget* Control) {
    return Control ? qobject_cast<TCalcNumContainer*>(Control->parentWidget()) : nullptr;
}

// A page of a page control counts as shown while another page is selected.
bool IsTabSheet(const QWidget* W) {
    const QWidget* stack = W->parentWidget();
    return stack && qobject_cast<const QStackedWidget*>(stack) &&
           qobject_cast<const QTabWidget*>(stack->parentWidget());
}

// Read-only by its item, or without one by its own property.
bool IsReadOnly(const QWidget* Control, const TCalcItem* Item) {
    if (Item) return !Item->GetCanModify();
    for (const char* name : {"ReadOnly", "readOnly"}) {
        const QVariant v = Control->property(name);
        if (v.isValid()) return v.toBool();
    }
    return false;
}

QString ShownText(const QWidget* Control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(Control)) return edit->text();
    return Control->property("text").toString();
}

// The descendants of Root in the window's focus order (a ring through
// every widget of the window).
QList<QWidget*> TabOrder(QWidget* Root) {
    QList<QWidget*> list;
    if (!Root) return list;
    for (QWidget* w = Root->nextInFocusChain(); w && w != Root; w = w->nextInFocusChain())
        if (Root->isAncestorOf(w)) list.append(w);
    return list;
}

} // namespace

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
    QPointer<QWidget> alive(active);
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(active, &out);
    if (alive) EnterActiveControl();
}

void TFormFluvonBasic::EnterActiveControl() {
    QWidget* active = focusWidget();
    if (!qobject_cast<QLineEdit*>(active)) return;
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(active, &in);
}

QWidget* TFormFluvonBasic::Navigate(TEJumpAction Action, bool Forwards, bool OpenDropDown) {
    return DoNavigate(Action, Forwards, false, OpenDropDown, FCycle);
}

QWidget* TFormFluvonBasic::DoNavigate(TEJumpAction Action, bool Forwards, bool KeepPage,
                                      bool RetryAfterPost, bool Cycle) {
    QWidget* current = focusWidget();
    const bool hasPages = FMainNavigationPageControl != nullptr;
    TControlJumps base;
    if (!Forwards) base.Include(cjBackwards);
    if (Cycle) base.Include(cjCycle);
    const TControlJumps input{cjInputParam, cjMissingParam, cjEmptyParam, cjOverwriteable};
    QWidget* target = nullptr;
    switch (Action) {
    case jaTab:
        target = FQFindNextControl(current, base + TControlJumps{cjWantButtons});
        break;
    case jaReturn:
        target = FQFindNextControl(
            current, base + input + (RetryAfterPost ? TControlJumps{cjDropDown} : TControlJumps{}));
        break;
    case jaMouseWheel:
        target = FQFindNextControl(current, base + input + TControlJumps{cjWantButtons});
        break;
    case jaNextImportant:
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
    if (!target || target == current) return nullptr;

    const bool posted = ChangesPosted();
    const int32_t sourcePage = hasPages ? FPageList.IndexOf(current) : -1;
    const int32_t destPage = hasPages ? FPageList.IndexOf(target) : -1;
    const bool otherPage = hasPages && sourcePage != destPage;
    if (otherPage && (KeepPage || !posted)) {
        if (!KeepPage) PostChanges();
        return nullptr;
    }
    if (otherPage && !FPageList.WantChangePage(Action, sourcePage, destPage)) return nullptr;
    // The page controls on the way up select the target's page (their tab
    // bars follow only when asked through the page control itself).
    for (QWidget* w = target; w && w != this; w = w->parentWidget())
        if (IsTabSheet(w))
            if (auto* pageControl = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
                pageControl->setCurrentWidget(w);
    if (!ExtCalcControls::MakeControlVisible(target, true, true)) return nullptr;
    if (!posted) {
        PostChanges();
        return RetryAfterPost ? DoNavigate(Action, Forwards, false, false, Cycle) : nullptr;
    }
    target->setFocus(Qt::TabFocusReason);
    QWidget* result = focusWidget() == target ? target : nullptr;
    if (result) {
        for (QWidget* w = result->parentWidget(); w && w != this; w = w->parentWidget())
            if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(w);
                box && box->WantHeadline()) {
                ScrollToVisible(box);
                break;
            }
        ScrollToVisible(result);
    }
    return result;
}

bool TFormFluvonBasic::Accepts(QWidget* AControl, TControlJumps Jumps) const {
    if (!(AControl->focusPolicy() & Qt::TabFocus) || !AControl->isEnabled()) return false;
    for (const QWidget* w = AControl; w && w != this; w = w->parentWidget())
        if (w->isHidden() && !IsTabSheet(w)) return false;
    if (qobject_cast<QLabel*>(AControl) || qobject_cast<TCalcNumContainer*>(AControl) ||
        qobject_cast<TAAGBImageButton*>(AControl))
        return false;
    const bool button =
        qobject_cast<QPushButton*>(AControl) || qobject_cast<QToolButton*>(AControl);
    if (button && !Jumps.Contains(cjWantButtons)) return false;

    const TCalcItem* item = ItemControls::ItemOfControl(AControl);
    if (!item) item = ItemControls::ItemOfControl(ContainerOf(AControl));
    const TControlJumps kinds{cjInputParam, cjReadOnly, cjMissingParam, cjEmptyParam,
                              cjOverwriteable};
    if ((Jumps * kinds).IsEmpty()) return true;
    const bool readOnly = IsReadOnly(AControl, item);
    if (Jumps.Contains(cjReadOnly) && readOnly) return true;
    if (Jumps.Contains(cjInputParam) && !readOnly) return true;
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

QWidget* TFormFluvonBasic::FQFindNextControl(QWidget* AControl, TControlJumps Jumps) {
    if (!AControl) AControl = focusWidget();
    if (AControl && Jumps.Contains(cjDropDown)) {
        if (auto* list = dynamic_cast<IFQDropDownControl*>(AControl)) {
            if (list->CanDropDown() && !list->DroppedDown() && !list->ValueChanged() &&
                ShownText(AControl).isEmpty()) {
                list->DropDown();
                return AControl;
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(AControl)) {
            if (!combo->view()->isVisible()) {
                QMetaObject::invokeMethod(combo, &QComboBox::showPopup, Qt::QueuedConnection);
                return AControl;
            }
        }
    }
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
        return (!group || !group->isAncestorOf(w)) && Accepts(w, Jumps);
    };
    // From next to Start (or the edge when Start is not in the list) to the
    // far edge; AfterStart false walks from the near edge up to Start.
    enum TWalk { wFound, wOn, wStop };
    QWidget* found = nullptr;
    auto walk = [&](const QList<QWidget*>& Controls, QWidget* Start, bool AfterStart, bool Back) {
        const int32_t n = static_cast<int32_t>(Controls.size());
        const int32_t at = Start ? static_cast<int32_t>(Controls.indexOf(Start)) : -1;
        const int32_t step = Back ? -1 : 1;
        int32_t i = Back ? n - 1 : 0;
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
        if (walk(controls, AControl, true, backwards) == wOn && AControl)
            walk(controls, AControl, false, backwards);
        return found;
    }
    FPageList.Refresh(FMainNavigationPageControl, FNavBar, {roVisibleOnly});
    const int32_t count = FPageList.GetCount();
    const int32_t startPage = FPageList.IndexOf(AControl);
    if (startPage < 0) return nullptr;
    auto controlsOf = [this](int32_t Index) {
        const TFQMainFormPage* page = FPageList.GetPage(Index);
        return TabOrder(page->ScrollBox() ? static_cast<QWidget*>(page->ScrollBox())
                                          : page->TabSheet());
    };
    if (!Jumps.Contains(cjNextPage)) {
        if (walk(controlsOf(startPage), AControl, true, backwards) != wOn) return found;
    }
    const int32_t step = backwards ? -1 : 1;
    for (int32_t index = startPage + step;; index += step) {
        if (index < 0 || index >= count) {
            if (!Jumps.Contains(cjCycle)) return nullptr;
            index = (index + count) % count;
        }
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

void TFormFluvonBasic::ScrollToVisible(QWidget* AControl) {
    QScrollArea* area = nullptr;
    for (QWidget* w = AControl ? AControl->parentWidget() : nullptr; w && !area;
         w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    if (!area || !area->widget() || !area->widget()->isAncestorOf(AControl)) return;
    // Margins kept around the control: 5 above, 30 below.
    const QRect r = QRect(AControl->mapTo(area->widget(), QPoint(0, 0)), AControl->size())
                        .adjusted(0, -5, 0, 30);
    // The scroll area keeps a point one short of the far edge in view.
    area->ensureVisible(r.right() + 1, r.bottom() + 1, 0, 0);
    area->ensureVisible(r.left(), r.top(), 0, 0);
}

void TFormFluvonBasic::ShowAndScreenPos() {
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        QRect frame = frameGeometry();
        if (!area.contains(frame)) {
            frame.moveRight(qMin(frame.right(), area.right()));
            frame.moveBottom(qMin(frame.bottom(), area.bottom()));
            frame.moveLeft(qMax(frame.left(), area.left()));
            frame.moveTop(qMax(frame.top(), area.top()));
            move(frame.topLeft());
        }
    }
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void TFormFluvonBasic::WindowClick(QObject* Sender) {
    QWidget* form = WindowProcs::FormOfEntry(Sender);
    if (!form) return;
    if (auto* basic = qobject_cast<TFormFluvonBasic*>(form))
        basic->ShowAndScreenPos();
    else
        WindowProcs::JumpToForm(form, QApplication::activeWindow());
}

TFormFluvon::TFormFluvon(QWidget* AOwner) : TFormFluvonBasic(AOwner) {}

void TFormFluvon::Restore() {
    if (isMinimized()) showNormal();
    show();
}

TFormFluvonMainAbstract::TFormFluvonMainAbstract(QWidget* AOwner) : TFormFluvon(AOwner) {}

void TFormFluvon::ShowControlInfos(QWidget* AControl) {
    if (const FFluvon::TShowItemInfoHook& hook = ItemInfoHook())
        hook(ItemControls::ItemOfControl(AControl), AControl);
}

TFormFluvonMain::TFormFluvonMain(QWidget* AOwner) : TFormFluvonMainAbstract(AOwner) {
    CalcSource = new TCalcSource(this);
    CalcSource->setObjectName(QStringLiteral("CalcSource"));
    CalcSource->OnBeforeCalculate = [this](QObject*) { CalcSourceBeforeCalculate(); };
    CalcSource->OnAfterCalculate = [this](QObject*) { CalcSourceAfterCalculate(); };
    CalcSource->OnAfterDataChange = [this](QObject*, TCalcItem* Item) {
        CalcSourceAfterDataChange(Item);
    };
    ActionUndo = new QAction(Rtl::Translate(QStringLiteral("Rueckgaengig")), this);
    ActionUndo->setObjectName(QStringLiteral("ActionUndo"));
    ActionUndo->setEnabled(false);
    ActionNextTroubleMaker =
        new QAction(Rtl::Translate(QStringLiteral("Zum naechsten Fehlerverursacher")), this);
    ActionNextTroubleMaker->setObjectName(QStringLiteral("ActionNextTroubleMaker"));
    ActionNextTroubleMaker->setEnabled(false);
    CalcMessageContainer = new TCalcMessageContainer(this);
    CalcMessageContainer->setObjectName(QStringLiteral("CalcMessageContainer"));
    CalcMessageContainer->OnChange = [this](QObject*) { CalcMessageContainerChange(); };
    PageControlDialog = new QTabWidget(this);
    PageControlDialog->setObjectName(QStringLiteral("PageControlDialog"));
    dxBarComboCalc = new QComboBox(this);
    dxBarComboCalc->setObjectName(QStringLiteral("dxBarComboCalc"));
    dxBarComboCalc->setToolTip(Rtl::Translate(QStringLiteral("Berechnung")));
    connect(dxBarComboCalc, &QComboBox::activated, this, [this](int Index) {
        if (FOpening || !fCalculationList) return;
        if (Index < 0 && fCalculationList->Count() > 0) Index = 0;
        SelectInWindowsList(Index);
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dxBarComboCalc);
    layout->addWidget(PageControlDialog);

    auto timer = [this](const char* Name, int Interval, auto Slot) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(Name));
        t->setSingleShot(true);
        t->setInterval(Interval);
        connect(t, &QTimer::timeout, this, Slot);
        return t;
    };
    // Closing is refused while help or info pages refresh; an error there
    // leaves the window as it is.
    auto refreshInfos = [this](const std::function<void()>& Refresh) {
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
            if (!Now || Now->window() != this || FClosing) return;
            RequestRefreshHelp(Now);
            RequestRefreshParamInfos(Now);
            RequestRefreshInfoImage();
            try {
                RefreshGraphList();
            } catch (const std::exception&) {
            }
        });
    if (const TModuleInfoTabFactoryClass& factoryClass =
            UModuleInfoTabFactory::ModuleInfoTabFactoryClass())
        FModuleInfoTabFactory.reset(factoryClass(this));
    CreateFileActions();
}

TFormFluvonMain::~TFormFluvonMain() {
    SetClosing(true);
    if (auto* scm = qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data()))
        scm->OnSaveToTag()->Delete(this, &TFormFluvonMain::SaveToTag);
    // The window's files are released with it.
    if (fCalculationList)
        for (int32_t i = 0; i < fCalculationList->Count(); ++i)
            if (tCalculationDescription* desc = fCalculationList->Desc(i))
                CalculationList::CloseFileHandle(desc->fFileHandle);
    // Children freed from here on must not reach the half-destroyed window.
    disconnect(FFocusConnection);
    CalcMessageContainer->OnChange = {};
    CalcSource->OnBeforeCalculate = {};
    CalcSource->OnAfterCalculate = {};
    CalcSource->OnAfterDataChange = {};
    // A module that outlives the window must not report to its container.
    if (FSuperCalcModule && FSuperCalcModule->GetCalcMessages() == CalcMessageContainer)
        FSuperCalcModule->SetCalcMessages(nullptr);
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

void TFormFluvonMain::SetSuperCalcModule(TAncestorCalcModule* Value) {
    if (auto* previous = qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data()))
        previous->OnSaveToTag()->Delete(this, &TFormFluvonMain::SaveToTag);
    FSuperCalcModule = Value;
    // The page structure goes into the calculation file whenever the module
    // writes itself there.
    if (auto* scm = qobject_cast<TSuperCalcModule*>(Value))
        scm->OnSaveToTag()->Add(this, &TFormFluvonMain::SaveToTag);
    if (Value) {
        TModuleUpdateScope bracket(Value, false);
        Value->SetCalcMessages(CalcMessageContainer);
        if (auto* scm = qobject_cast<TSuperCalcModule*>(Value)) {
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
        }
        CalcSource->SetLinkedCalcModule(Value);
        SetCalcModule(Value);
    }
    DoAfterSetSuperCalcModule();
}

void TFormFluvonMain::FormCreate() {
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
    if (auto* scm = qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data());
        scm && !fCalculationList) {
        fCalculationItems = std::make_unique<TStringList>();
        fCalculationList =
            std::make_unique<tCalculationList>(fCalculationItems.get(), this, GetModuleFileExt());
        scm->CreateNewGUID();
        // The identifier the list gives the module is no change of the document.
        fCalculationList->SetSynchronizeTitle(false);
        auto synchronize = qScopeGuard([this] { fCalculationList->SetSynchronizeTitle(true); });
        InsertInWindowsList(QString(), cNoFileHandle, false, false, false);
        // Every document has its calculation file.
        if (TFQFileList* files = UFQFile::FQFileList()) files->FileOfGUID(scm->GetGUID(), true);
        WriteSCMToFQFile();
    }
}

// ---- calculation documents ----------------------------------------------------------

namespace {
TSuperCalcModule* SCMOf(const QPointer<TAncestorCalcModule>& Module) {
    return qobject_cast<TSuperCalcModule*>(Module.data());
}
} // namespace

QString TFormFluvonMain::GetFileName() const {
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
    FDenyClosing = true;
    auto restore = qScopeGuard([&] { FDenyClosing = denyClosing; });
    const int32_t index =
        fCalculationList->AddEntry(SCM, FileName, FileHandle, FileReadOnly, AutoSave);
    RefreshComboCalc(index);
    LoadFromTag(SCM);
    if (!NoRefresh) {
        RefreshCaption();
        RefreshAddDatasPanels();
        SynchronizeCharacteristics();
    }
    DoAfterCalcChange();
}

void TFormFluvonMain::SelectInWindowsList(int32_t aIndex) {
    if (!fCalculationList || aIndex == fCalculationList->ItemIndex()) return;
    const bool denyClosing = FDenyClosing;
    FDenyClosing = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto restore = qScopeGuard([&] {
        QApplication::restoreOverrideCursor();
        FDenyClosing = denyClosing;
    });
    try {
        PostChanges();
        fCalculationList->SetItemIndex(aIndex, SCMOf(FSuperCalcModule));
        if (aIndex >= 0) LoadFromTag(FSuperCalcModule.data());
        RefreshComboCalc(aIndex);
        RefreshCaption();
        RefreshAddDatasPanels();
        SynchronizeCharacteristics();
    } catch (...) {
    }
    if (!FClosing) DoAfterCalcChange();
}

void TFormFluvonMain::SelectInWindowsList(const QUuid& AGUID) {
    if (const int32_t index = GetIndexOfGUID(AGUID); index >= 0) SelectInWindowsList(index);
}

void TFormFluvonMain::DeleteFromWindowsList() {
    DeleteFromWindowsListAndSelect(QUuid());
}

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
    return files ? files->FileOfGUID(GetCurrentGUID(), false) : nullptr;
}

void TFormFluvonMain::WriteSCMToFQFile() {
    TSuperCalcModule* scm = SCMOf(FSuperCalcModule);
    TFQFile* file = GetCurrentFQFile();
    if (!scm || !file || !fCalculationList) return;
    file->SCMToFile(
        scm->GetGUID(), [scm](TFQFile* F, TQorBinaryTag* T) { scm->SaveToTag(F, T); },
        GetFileName());
}

void TFormFluvonMain::IdentifierChanged(bool /*Notify*/) {
    if (!fCalculationList) return;
    fCalculationList->IdentifierChanged(SCMOf(FSuperCalcModule));
    RefreshComboCalc(-2);
    WriteSCMToFQFile();
    RefreshGraphList();
    SetDataChanged(true);
}

int TFormFluvonMain::ExecuteNameDialog(TFormNameDialog& Dialog) {
    return Dialog.exec();
}

bool TFormFluvonMain::CopySCM(TSuperCalcModule* Source, bool Notify) {
    TSuperCalcModule* scm = SCMOf(FSuperCalcModule);
    if (!fCalculationList || !Source || !scm || !fCalculationList->Item()) return false;
    if (tCalcString* identifier = Source->Identifier())
        identifier->SetText(fCalculationList->Item()->Identifier());
    fCalculationList->ActualizeSCM(Source);
    fCalculationList->SetCharIsCalculated(true);
    fCalculationList->SetSynchronizeTitle(false);
    const QUuid previous = scm->GetGUID();
    scm->CreateNewGUID();
    if (TFQFileList* files = UFQFile::FQFileList()) {
        if (TFQFile* from = files->FileOfGUID(previous, false)) {
            TMemoryStream stream;
            from->SaveToStream(stream, false);
            stream.SetPosition(0);
            files->FileOfGUID(scm->GetGUID(), true)->LoadFromStream(stream);
        }
    }
    InsertInWindowsList(QString(), cNoFileHandle, false, false, true);
    TFormNameDialog dialog(this);
    dialog.SetCaption(QStringLiteral("Neue Kennung"));
    dialog.SetIdent(fCalculationList->GetTitle());
    if (ExecuteNameDialog(dialog) == QDialog::Accepted) {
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
    if (Source == scm) {
        DeleteFromWindowsListAndSelect(previous);
        return false;
    }
    // Another module held the copied document: the window's module goes back
    // to the copied state.
    SetDataChanged(false);
    scm->TakeSnapShot();
    DeleteFromWindowsListAndSelect(previous);
    scm->RestoreFromSnapShot();
    scm->ClearSnapShot();
    scm->SetGUIDAsStr(Source->GetGUIDAsStr());
    if (tCalcString* identifier = scm->Identifier())
        if (const tCalcString* sourceIdentifier = Source->Identifier())
            identifier->SetText(sourceIdentifier->GetText());
    fCalculationList->ActualizeSCM(scm);
    return false;
}

bool TFormFluvonMain::LockFile(const QString& FileName, bool WarningIfReadOnly, bool WantDialogs,
                               int32_t& Handle, bool& ReadOnly) {
    ReadOnly = false;
    Handle = cNoFileHandle;
    if (FileName.isEmpty()) return false;
    if (const int32_t locked = YRKProcs::OpenFileLocked(FileName); locked >= 0) {
        Handle = locked;
        return true;
    }
    const QString name = QFileInfo(FileName).fileName();
    QFile readable(FileName);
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
    const QSignalBlocker blocker(dxBarComboCalc);
    dxBarComboCalc->clear();
    for (int32_t i = 0; i < fCalculationList->Count(); ++i)
        dxBarComboCalc->addItem(fCalculationList->Items(i));
    if (Index < -1) Index = fCalculationList->ItemIndex();
    dxBarComboCalc->setCurrentIndex(Index);
}

void TFormFluvonMain::RequestRefreshHelp(QObject* AComponent) {
    if (FClosing || !TimerHelpBrowser) return;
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
    if (ExtCalcControls::MakeControlVisible(AControl, true, true))
        AControl->setFocus(Qt::OtherFocusReason);
}

void TFormFluvonMain::PostNewJSROData(int32_t Kind) {
    QMetaObject::invokeMethod(
        this, [this, Kind] { DoNewJSROData(Kind); }, Qt::QueuedConnection);
}

void TFormFluvonMain::changeEvent(QEvent* Event) {
    TFormFluvonMainAbstract::changeEvent(Event);
    if (Event->type() == QEvent::LocaleChange) {
        RequestRefreshParamInfos(focusWidget());
    } else if (Event->type() == QEvent::ActivationChange && isActiveWindow()) {
        TMainOptions* options = UMainOptions::MainOptions();
        QFont f = font();
        if (!options->ItemFontName().isEmpty()) f.setFamily(options->ItemFontName());
        if (options->FontSize() > 0) f.setPointSize(options->FontSize());
        setFont(f);
        RequestRefreshParamInfos(focusWidget());
    }
}

void TFormFluvonMain::AlignPages() {
    if (FPageList.Refresh(PageControlDialog, FNavBar, {roVisibleOnly}) &&
        FPageList.GetCount() > 0) {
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
    FModuleName = Name;
}

void TFormFluvonMain::SetHelpFileName(const QString& Name) {
    FHelpFileName = Name;
}

QString TFormFluvonMain::FileFilter() const {
    return Rtl::Translate(QString::fromUtf16(BasicDecl::cProgNameFLUVON)) + QStringLiteral(" ") +
           FModuleName + QStringLiteral("|*.") + FExtension;
}

void TFormFluvonMain::SetFileName(const QString& Name) {
    if (fCalculationList) {
        if (Name == fCalculationList->FileName()) return;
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
    if (CanEditInfoTemp() && scm)
        base += QStringLiteral(" (") + scm->GetModuleId() + QStringLiteral(", ") +
                GetModuleFileExt() + QStringLiteral(")");
    const QString changed = GetDataChanged() ? QStringLiteral(" *") : QString();
    const QString fileName = GetFileName();
    QString caption = fileName.isEmpty()
                          ? base + changed
                          : base + QStringLiteral(" - ") + QFileInfo(fileName).fileName() + changed;
    if (GetReadOnly()) caption += Rtl::Translate(QStringLiteral(" [nur lesen]"));
    setWindowTitle(caption);
}

void TFormFluvonMain::AddToCalcWindowsList(QWidget* AForm) {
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
    for (TCalcNumContParam* param : Root->findChildren<TCalcNumContParam*>())
        if (!OnlyUnconnected || !param->GlobalQuantityParams())
            param->SetGlobalQuantityParams(Params);
}
} // namespace

void TFormFluvonMain::RegisterFormForUnits(QWidget* AForm) {
    if (!AForm) return;
    ConnectParams(AForm, GlobalQuantityParams(), true);
    if (!FFormListForUnits.contains(AForm)) FFormListForUnits.append(AForm);
}

void TFormFluvonMain::ConnectAllCNCParams(bool OnlyUnconnected) {
    ConnectParams(this, GlobalQuantityParams(), OnlyUnconnected);
}

void TFormFluvonMain::CalcSourceBeforeCalculate() {
    setUpdatesEnabled(false);
}

void TFormFluvonMain::CalcSourceAfterCalculate() {
    if (!FClosing) {
        ++FAfterCalculationRefreshes;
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
        auto* scm = qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data());
        ActionUndo->setEnabled(scm && scm->GetCanUndo());
    }
    setUpdatesEnabled(true);
}

void TFormFluvonMain::CalcSourceAfterDataChange(TCalcItem* Item) {
    if (fReadingFile) return;
    const TSuperCalcModule* scm = SCMOf(FSuperCalcModule);
    if (fCalculationList && scm && Item && Item == scm->Identifier()) {
        IdentifierChanged(true);
        return;
    }
    SetDataChanged(true);
}

void TFormFluvonMain::SetClosing(bool Value) {
    FClosing = Value;
    if (Value) {
        TimerHelpBrowser->stop();
        TimerParamInfosBrowser->stop();
    }
}

void TFormFluvonMain::SetOpening(bool Value) {
    FOpening = Value;
    FDenyClosing = Value;
    if (Value) {
        TimerHelpBrowser->stop();
        TimerParamInfosBrowser->stop();
    }
}

void TFormFluvonMain::setVisible(bool Visible) {
    if (Visible != isVisible() && COMOnBeforeVisibleChange) COMOnBeforeVisibleChange(this);
    const bool changed = Visible != isVisible();
    TFormFluvonMainAbstract::setVisible(Visible);
    if (changed && COMOnAfterVisibleChange) COMOnAfterVisibleChange(this);
}

void TFormFluvonMain::closeEvent(QCloseEvent* Event) {
    bool accepted = false;
    try {
        if (FRefreshingInfos || FDenyClosing) {
            Event->ignore();
            return;
        }
        DoSaveToRegistry();
        bool canClose = true;
        if (COMOnBeforeClose) COMOnBeforeClose(this, canClose);
        if (!canClose) {
            Event->ignore();
            return;
        }
        CompCalcLink::cQueryMessages[teSaveFile].Answer = mrCancel;
        SetClosing(true);
        CloseWindowsInList();
        // Each changed document is asked for; Cancel keeps the window with
        // the documents not closed yet.
        while (fCalculationList && fCalculationList->Count() > 0) {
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
            if (fCalculationList->Count() <= 1) break;
            DeleteFromWindowsList();
        }
        TimerHelpBrowser->stop();
        TimerParamInfosBrowser->stop();
        TimerInfoImage->stop();
        if (auto* scm = qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data()))
            scm->DeleteAutoSaveFile();
        accepted = true;
        Event->accept();
        deleteLater();
    } catch (const std::exception&) {
        Event->ignore();
    }
    SetClosing(accepted);
}

void FFluvon::RegisterFormForUnits(QWidget* AForm) {
    for (QObject* o = AForm; o; o = o->parent())
        if (auto* main = qobject_cast<TFormFluvonMain*>(o)) {
            if (main != AForm) main->RegisterFormForUnits(AForm);
            return;
        }
}

TFormFluvonMain* FFluvon::CreateModuleWindow(TECalcKind Kind, QWidget* AOwner) {
    const TClassInfo* windowClass = CalcTypes::CalcFormClass(Kind);
    if (!windowClass) return nullptr;
    QObject* created = windowClass->Create(AOwner);
    auto* window = qobject_cast<TFormFluvonMain*>(created);
    if (!window) delete created;
    return window;
}

namespace FFluvon {

void SetShowItemInfoHook(TShowItemInfoHook Hook) {
    ItemInfoHook() = std::move(Hook);
}

} // namespace FFluvon
