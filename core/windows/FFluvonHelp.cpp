// The help pane of a module window: the live help of the focused field, the
// context help on F1 and the links of help topics; the info pages rendered
// from the info templates and the info image with its hot spots.
#include "core/windows/FFluvon.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQCaptions.h"
#include "base/help/HelpFunc.h"
#include "base/help/HtmlHelpViewer.h"
#include "base/help/UHelpContextIDs.h"
#include "base/help/UHelpProject.h"
#include "base/help/UHtmlHelp.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/controls/StdCalcControls.h"
#include "core/document/UInfoImage.h"
#include "core/framework/CalcMessager.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/FQAddDataTypes.h"
#include "core/framework/FQAdditionalData.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/helpauthoring/FEditInfoTemplateName.h"
#include "core/helpauthoring/UInfoTemplateCalcModule.h"
#include "core/windows/FItemInfo.h"
#include "core/helpauthoring/FHelpProject.h"
#include "core/windows/UHotSpotImage.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/fAbout.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QMouseEvent>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLabel>
#include <QTabBar>
#include <QToolBar>
#include <QToolTip>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Opened by Shift+F1, and the base from which MyFormContextIdHelp forms the context of controls
// outside the dialog pages.
constexpr int32_t cGeneralHelpContext = 101000;
constexpr int32_t cInfoTabImage = 176;

// Takes what follows the first occurrence of the key up to the end of the text, then decodes and
// trims it: key "jump=" in "jump=Pipe%20A" gives "Pipe A". Nothing ends the value early, so
// "Text=a&b=1" yields "a&b=1". A missing key and an empty value both come back as an empty string.
QString TextAfter(const QString& AText, const QString& AKey) {
    const qsizetype pos = AText.indexOf(AKey, 0, Qt::CaseInsensitive);
    return pos < 0 ? QString() : QUrl::fromPercentEncoding(AText.mid(pos + AKey.size()).toUtf8()).trimmed();
}

QString LanguageCode() {
    return FQCaptions::rsLanguageShort.Text();
}

QString TemplateFolder() {
    return UMainOptions::MainOptions()->InfoTemplatePath();
}

// Can be called again and again with the same content: the info browser and the info image panel
// wander between tabs this way. A layout is made on the first call for a tab. setParent hides a
// widget, so the show at the end is needed after each move.
void FillTab(QWidget* ATab, QWidget* AContent) {
    auto* layout = qobject_cast<QVBoxLayout*>(ATab->layout());
    if (!layout) {
        layout = new QVBoxLayout(ATab);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    if (AContent->parentWidget() != ATab) {
        AContent->setParent(ATab);
        layout->addWidget(AContent);
    }
    AContent->show();
}

} // namespace

// ---- help pane ----

QWidget* TFormFluvonMain::TabSheetHelpSource() const {
    // Index 0 is the help source and index 1 the help viewer. Other methods use these numbers
    // directly, and the drawing and the info pages are inserted from index 2 on, so these two tabs
    // must stay in front.
    return PageControlHelp->widget(0);
}

QWidget* TFormFluvonMain::TabSheetHelpCHM() const {
    return PageControlHelp->widget(1);
}

void TFormFluvonMain::CreateHelpPane() {
    // Needs the three first tabs, the message list, the image panel and the two help actions to
    // exist already. Authoring rights and the help project are not looked at here; SetUpHelp does
    // that.
    KeyCtrl1 = new THtmlHelpViewer;
    KeyCtrl1->setObjectName(QStringLiteral("KeyCtrl1"));
    KeyCtrl1->ContentsTree()->hide();
    KeyCtrl1->OnBeforeNavigate = [this](const QUrl& Url) { return ProcessHelpLink(Url); };
    // A new page can leave the focus in the viewer. It is given back to the last field that help
    // was shown for, but only if the viewer really holds it, so a focus elsewhere is not
    // disturbed.
    connect(KeyCtrl1->Browser(), &QTextBrowser::sourceChanged, this, [this] {
        if (QWidget* focused = FLastHelpComponent ? qobject_cast<QWidget*>(FLastHelpComponent.data())
                                                  : nullptr;
            focused && QApplication::focusWidget() == KeyCtrl1->Browser())
            focused->setFocus();
    });
    FillTab(TabSheetHelpCHM(), KeyCtrl1);
    WebBrowserHelp = new QTextBrowser;
    WebBrowserHelp->setObjectName(QStringLiteral("WebBrowserHelp"));
    // With open links off, each click arrives as anchorClicked and ProcessHelpLink can take the
    // links that set a value. The others are resolved against the page shown, since a relative
    // link has no meaning alone.
    WebBrowserHelp->setOpenLinks(false);
    connect(WebBrowserHelp, &QTextBrowser::anchorClicked, this, [this](const QUrl& Url) {
        if (!ProcessHelpLink(Url)) WebBrowserHelp->setSource(WebBrowserHelp->source().resolved(Url));
    });
    FillTab(TabSheetHelpSource(), WebBrowserHelp);
    WebBrowserParamInfos = new QTextBrowser;
    WebBrowserParamInfos->setObjectName(QStringLiteral("WebBrowserParamInfos"));
    WebBrowserParamInfos->setOpenLinks(false);
    // HelpPaneEvent waits for this browser's FocusIn to pass the focus on to the target of a jump
    // link.
    WebBrowserParamInfos->installEventFilter(this);
    connect(WebBrowserParamInfos, &QTextBrowser::anchorClicked, this, [this](const QUrl& Url) {
        // Three kinds of links in this order: jumps to a field, local files, which open in the
        // pane, and the rest, which goes to the desktop's own program.
        if (ProcessInfoLink(Url)) return;
        const QUrl target = WebBrowserParamInfos->source().resolved(Url);
        if (target.isLocalFile())
            WebBrowserParamInfos->setSource(target);
        else
            QDesktopServices::openUrl(target);
    });
    FillTab(PageControlHelp->widget(2), WebBrowserParamInfos);

    PopupMenuInfoTemp = new QMenu(this);
    PopupMenuInfoTemp->setObjectName(QStringLiteral("PopupMenuInfoTemp"));
    // The caption is translated, the object name is not, so an action can be found by name
    // whatever the language.
    auto add = [this](const char* Name, const char* Caption, auto Slot) {
        QAction* action = PopupMenuInfoTemp->addAction(Rtl::Translate(QString::fromLatin1(Caption)));
        action->setObjectName(QString::fromLatin1(Name));
        connect(action, &QAction::triggered, this, Slot);
        return action;
    };
    // Prints on the default printer with its default settings; no print dialog is shown. The
    // preview below uses the same drawing method with the printer it is handed.
    add("ActionInfoPrint", "Drucken", [this] {
        QPrinter printer;
        PrintInfoPage(printer);
    });
    add("ActionInfoPreview", "Druckansicht", [this] {
        QPrintPreviewDialog preview(this);
        connect(&preview, &QPrintPreviewDialog::paintRequested, this,
                [this](QPrinter* Printer) { PrintInfoPage(*Printer); });
        preview.exec();
    });
    QAction* separator = PopupMenuInfoTemp->addSeparator();
    separator->setObjectName(QStringLiteral("MIInfoTempEditSection"));
    add("ActionInfoTempNew", "Neu", [this] { InfoTempNew(); });
    add("ActionInfoTempEdit", "Bearbeiten", [this] { InfoTempEdit(); });
    add("ActionInfoTempDelete", "Loeschen", [this] { InfoTempDelete(); });
    // The menu belongs to the tab bar as a whole, not to the tab under the mouse: its commands
    // work on the page in front.
    PageControlHelp->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PageControlHelp->tabBar(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& Pos) {
                PopupMenuInfoTemp->popup(PageControlHelp->tabBar()->mapToGlobal(Pos));
            });
    connect(PageControlHelp, &QTabWidget::currentChanged, this, [this] { HelpPaneTabChanged(); });
    // The hints of the tabs are shown by HelpPaneEvent, not by the tab widget, so the bar's events
    // have to pass through the filter.
    PageControlHelp->tabBar()->setMouseTracking(true);
    PageControlHelp->tabBar()->installEventFilter(this);

    // The help commands of the "?" menu and of the tab "Hilfe".
    connect(FrameAction(QStringLiteral("ActionHelpModule")), &QAction::triggered, this, [] {
        if (UHtmlHelp::FQHtmlHelp) UHtmlHelp::FQHtmlHelp->HelpContent(false, false);
    });
    QAction* operation = FrameAction(QStringLiteral("ActionHelpOperation"));
    operation->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
    connect(operation, &QAction::triggered, this, [] {
        if (UHtmlHelp::FQHtmlHelp)
            UHtmlHelp::FQHtmlHelp->HelpContext(cGeneralHelpContext, true, false);
    });
    auto* helpBar = new QToolBar(TabSheetHelpCHM());
    helpBar->setObjectName(QStringLiteral("HelpBar"));
    helpBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto helpCommand = [this, helpBar](const char* Name, const char* Caption, auto Slot) {
        QAction* action = helpBar->addAction(Rtl::Translate(QString::fromLatin1(Caption)));
        action->setObjectName(QString::fromLatin1(Name));
        connect(action, &QAction::triggered, this, Slot);
    };
    helpCommand("ActionHelpHome", "Startseite", [this] { HelpHome(); });
    helpCommand("ActionHelpBack", "Zurueck", [this] { HelpBack(); });
    helpCommand("ActionHelpForward", "Vorwaerts", [this] { HelpForward(); });
    helpCommand("ActionHelpPrint", "Drucken", [this] {
        QPrinter printer;
        KeyCtrl1->Browser()->print(&printer);
    });
    // The layout looked up here was made by FillTab when the viewer was put on this tab, so that
    // call has to come first. Index 0 places the bar above the viewer.
    if (auto* layout = qobject_cast<QVBoxLayout*>(TabSheetHelpCHM()->layout()))
        layout->insertWidget(0, helpBar);
    CalcMessager1->OnGetHelpContextId = [this](int32_t& HelpContext, int32_t MessageNo,
                                               TCalcItem* CalcItem) {
        CalcMessager1GetHelpContextID(HelpContext, MessageNo, CalcItem);
    };
    // An error that comes or goes can change what the info page has to show, so both events ask
    // for a refresh with the focused widget.
    CalcMessager1->OnErrorOccured = [this](QObject*) { RequestRefreshParamInfos(focusWidget()); };
    CalcMessager1->OnNoMoreErrors = [this](QObject*) { RequestRefreshParamInfos(focusWidget()); };
    // Acts only while the focus is still in the message list. If the click has already led it to
    // another widget, nothing is done here.
    CalcMessager1->OnListBoxErrorClick = [this](QObject*) {
        if (CalcMessager1->isAncestorOf(focusWidget()) || focusWidget() == CalcMessager1) {
            FPageList.Refresh(PageControlDialog, FNavBar, {roVisibleOnly});
            RequestRefreshHelp(CalcMessager1);
        }
    };

    ImageInfo = new THotSpotImage(PanelInfoImage);
    ImageInfo->setObjectName(QStringLiteral("ImageInfo"));
    auto* imageLayout = new QVBoxLayout(PanelInfoImage);
    imageLayout->setContentsMargins(0, 1, 0, 1);
    imageLayout->addWidget(ImageInfo);
    // An index below 0 is a click beside the hot spots. Without a picture it opens the image
    // choice; with one it goes to HotSpotClick, which ignores it.
    ImageInfo->OnClick = [this](int32_t Index) {
        if (Index < 0 && !ImageInfo->HasPicture())
            SelectInfoImage();
        else
            HotSpotClick(Index);
    };
    PanelInfoImage->installEventFilter(this);
    dxBarPopupMenuInfoImageGroups = new QMenu(this);
    dxBarPopupMenuInfoImageGroups->setObjectName(QStringLiteral("dxBarPopupMenuInfoImageGroups"));
    // The entries are built anew each time the menu is about to open, so they follow the present
    // groups and the selected one.
    connect(dxBarPopupMenuInfoImageGroups, &QMenu::aboutToShow, this,
            [this] { BuildInfoImageGroupList(dxBarPopupMenuInfoImageGroups); });
    PopupMenuInfoImage = new QMenu(this);
    PopupMenuInfoImage->setObjectName(QStringLiteral("PopupMenuInfoImage"));
    QAction* select = PopupMenuInfoImage->addAction(Rtl::Translate(QStringLiteral("Bild waehlen")));
    select->setObjectName(QStringLiteral("ActionIISelectImage"));
    connect(select, &QAction::triggered, this, [this] { SelectInfoImage(); });
    QAction* remove = PopupMenuInfoImage->addAction(Rtl::Translate(QStringLiteral("Bild entfernen")));
    remove->setObjectName(QStringLiteral("ActionIIRemove"));
    // An empty file name stands for no image.
    connect(remove, &QAction::triggered, this, [this] { SetCurrentInfoImageFile(QString()); });
    QAction* hotSpots =
        PopupMenuInfoImage->addAction(Rtl::Translate(QStringLiteral("Hotspots bearbeiten")));
    hotSpots->setObjectName(QStringLiteral("ActionIIEditHotSpots"));
    connect(hotSpots, &QAction::triggered, this, [this] { EditHotSpots(); });
    PanelInfoImage->setContextMenuPolicy(Qt::CustomContextMenu);
    // Users without the right to edit templates get no menu at all.
    connect(PanelInfoImage, &QWidget::customContextMenuRequested, this, [this](const QPoint& Pos) {
        if (CanEditInfoTemp()) PopupMenuInfoImage->popup(PanelInfoImage->mapToGlobal(Pos));
    });
}

bool TFormFluvonMain::GetCanEditInfoImage() const {
    return CanEditInfoTemp() && GetCanSave();
}

int TFormFluvonMain::ExecuteHotSpotEditor(QDialog& Dialog) {
    return Dialog.exec();
}

bool TFormFluvonMain::EditHotSpots() {
    const QString file = GetCurrentInfoImageFile();
    if (!GetCanEditInfoImage() || !ImageInfo->HasPicture() || file.isEmpty()) return false;
    THotSpotEditor editor(this);
    // The editor is loaded from the image's spots, and they are replaced only after it was
    // accepted; a cancelled dialog changes neither the image nor the file.
    editor.LoadFrom(ImageInfo->HotSpots());
    if (ExecuteHotSpotEditor(editor) != QDialog::Accepted) return false;
    // New spots take their state pictures again.
    ImageInfo->HotSpots() = editor.HotSpots();
    const QFileInfo image(file);
    // The spots lie beside the picture under its name with the last extension replaced:
    // "pump.v2.png" goes with "pump.v2.ihs". RefreshInfoImage builds the same name when it loads
    // them, so the two places must agree.
    const bool saved =
        ImageInfo->SaveHotSpots(image.path() + u'/' + image.completeBaseName() + QStringLiteral(".ihs"));
    // The new spots are shown even if writing failed; the return value alone tells the caller
    // whether they reached the file.
    ProcessHotSpots(false);
    return saved;
}

int TFormFluvonMain::ExecuteOpenDialogInfoImage(QFileDialog& Dialog) {
    return Dialog.exec();
}

void TFormFluvonMain::SelectInfoImage() {
    if (!CanEditInfoTemp()) return;
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("OpenDialogInfoImage"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(Rtl::Translate(QStringLiteral("Unterstuetzte Bildformate")) +
                         QStringLiteral(" (*.png *.bmp *.gif *.jpg)"));
    const QString file = GetCurrentInfoImageFile();
    const QFileInfo current(file);
    // QFileInfo reports "." as the path of a bare file name. Such a name, like no name at all,
    // starts the dialog in the info image folder.
    dialog.setDirectory(file.isEmpty() || current.path() == QLatin1String(".")
                            ? UMainOptions::MainOptions()->InfoImagePath()
                            : current.path());
    if (!file.isEmpty()) dialog.selectFile(current.fileName());
    if (ExecuteOpenDialogInfoImage(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    SetCurrentInfoImageFile(dialog.selectedFiles().first());
}

bool TFormFluvonMain::HelpPaneEvent(QObject* Watched, QEvent* Event) {
    // ProcessInfoLink has left a target here, but the click that started the jump gives the focus
    // to the browser. The focus is therefore posted on to the target, and false lets the browser
    // finish its own handling.
    if (Watched == WebBrowserParamInfos && Event->type() == QEvent::FocusIn &&
        FWebBrowserFocusWinControl) {
        PostFocusControl(FWebBrowserFocusWinControl);
        return false;
    }
    // A left click on the panel or its label chooses an image. Clicks on the picture itself go
    // through the image's OnClick.
    if ((Watched == PanelInfoImage || Watched == FIILabel) &&
        Event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
        SelectInfoImage();
        return true;
    }
    if (PageControlHelp && Watched == PageControlHelp->tabBar()) {
        if (Event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(Event);
            // tabAt gives -1 beside the tabs, which leads to an empty hint and hides the text
            // still shown. The event is consumed in both cases.
            const int index = PageControlHelp->tabBar()->tabAt(help->pos());
            const QString hint = index >= 0 ? HintOfTab(PageControlHelp->widget(index)) : QString();
            if (hint.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), hint, PageControlHelp->tabBar());
            return true;
        }
        if (Event->type() == QEvent::Leave) QToolTip::hideText();
    }
    return false;
}

TCalcItem* TFormFluvonMain::ItemByName(const QString& AName) const {
    TCalcModule* module = CalcSource ? CalcSource->GetCalcModule() : nullptr;
    return module ? module->CalcItemByName(AName) : nullptr;
}

QString TFormFluvonMain::TranslatedHelpFile() const {
    return THtmlHelp::MakeHelpFileName(HelpFileName());
}

bool TFormFluvonMain::WantHelpEdit() const {
    // Editing needs a project name and both the project and the contents file on disk; if one is
    // missing, the pane behaves as for a plain reader.
    const THlpInfos& infos = HelpFunc::HlpInfoClass();
    return !HelpProjectName().isEmpty() &&
           QFileInfo::exists(infos.HHPFNPath(HelpProjectName(), -1)) &&
           QFileInfo::exists(infos.HHCFNPath(HelpProjectName()));
}

bool TFormFluvonMain::DesignHelp() const {
    // True only while the source tab is in front, so the same control can be looked up by its
    // design context there and by its ordinary context on the other tabs.
    return HelpFunc::CanEditHelp() && WantHelpEdit() && PageControlHelp->currentIndex() == 0;
}

void TFormFluvonMain::SetUpHelp() {
    const bool authoring = HelpFunc::CanEditHelp() && WantHelpEdit();
    PanelChmHelp->hide();
    PageControlHelp->show();
    // The source tab is for authors only. Hiding keeps the tab in place, so the fixed indexes of
    // the pages behind it stay valid.
    PageControlHelp->setTabVisible(0, authoring);
    // The old project is dropped first. If loading fails, FHelpProject remains null, and
    // RefreshHelp then asks the viewer by context number instead of by topic name.
    FHelpProject.reset();
    const THlpInfos& infos = HelpFunc::HlpInfoClass();
    if (!HelpProjectName().isEmpty()) {
        try {
            // The project is set up in a local pointer and handed to the member as the last step.
            // An exception on the way therefore never leaves a half prepared project behind; it
            // hides the help tab instead.
            auto project = std::make_unique<THelpProject>();
            project->SetUseRTHelpFiles(!authoring);
            project->SetFileName(infos.HHPFNPath(HelpProjectName(), -1));
            project->SetRootControl(PageControlDialog);
            FHelpProject = std::move(project);
        } catch (const std::exception&) {
            PageControlHelp->setTabVisible(1, false);
        }
        // A window whose object name stands in the project's table of active contexts shows no
        // help tab.
        if (UHelpContextIDs::ActHelpContextIDs(HelpProjectName()).IndexOf(objectName()) >= 0)
            PageControlHelp->setTabVisible(1, false);
    }
    // The callback lets this window answer for its own help contexts; MyFormContextIdHelp works
    // them out from the focus.
    if (UHtmlHelp::FQHtmlHelp)
        UHtmlHelp::FQHtmlHelp->RegisterForm(
            this, {HelpFileName()}, [this](uint16_t Command, int32_t& Data, bool& CallHelp) {
                return MyFormContextIdHelp(Command, Data, CallHelp);
            });
    InitInfoTemplates();
    InitTabHints();
}

void TFormFluvonMain::HelpPaneTabChanged() {
    // The text kept from the last info page belongs to another template, so it is cleared before
    // RefreshParamInfos passes it to the processor again.
    FLastInfoTemplateText.clear();
    RequestRefreshHelp(focusWidget());
    RequestRefreshParamInfos(focusWidget());
}

void TFormFluvonMain::ShowHelpTopic(const QString& ATopic) {
    if (!ATopic.isEmpty()) KeyCtrl1->ShowTopic(ATopic);
}

void TFormFluvonMain::RefreshHelp(QObject* AComponent) {
    // Nothing is shown while help is switched off, before the calculation module is there or
    // before the pane has been built.
    if (!FShowHelp || !FSuperCalcModule || !KeyCtrl1) return;
    QObject* component = AComponent ? AComponent : focusWidget();
    auto* control = qobject_cast<QWidget*>(component);
    // A focus in another window, such as a dialog, leaves the page as it is.
    if (control && control->window() != this) return;
    const QString file = TranslatedHelpFile();
    // The file is opened again only when its name changes, for example after a change of the
    // language that the translated name depends on.
    if (file != KeyCtrl1->FileName()) KeyCtrl1->OpenFile(file);
    int32_t context = control ? GetHelpContext(control) : 0;
    if (FHelpProject) {
        // A control without help of its own falls back to the last component noted, so the pane
        // does not jump to the start page whenever the focus crosses such a control.
        if (context == 0 && FLastHelpComponent) {
            try {
                context = GetHelpContext(qobject_cast<QWidget*>(FLastHelpComponent.data()));
            } catch (const std::exception&) {
                FLastHelpComponent = nullptr;
            }
        }
        QString topic;
        if (context != 0) {
            topic = FHelpProject->FNOfId(context);
            if (control) FLastHelpComponent = control;
        } else {
            topic = FHelpProject->DefaultTopic();
        }
        // The default topic is the last resort, used when neither the control nor the last
        // component has a context. An empty topic leaves the page unchanged.
        ShowHelpTopic(topic);
    } else if (context != 0) {
        KeyCtrl1->ShowContext(static_cast<uint32_t>(context));
    }
    // Authors with the source tab in front see the source of the same topic as well. This needs a
    // real control; a call without one leaves the source page alone.
    if (HelpFunc::CanEditHelp() && WantHelpEdit() && PageControlHelp->currentIndex() == 0 &&
        FHelpProject && control) {
        const QString topic =
            context != 0 ? FHelpProject->FNOfId(context) : FHelpProject->DefaultTopic();
        const QString source = HelpFunc::HlpInfoClass().HlpSourceDir(-1) + topic;
        // The name is compared with the last one so that moving between fields of one topic does
        // not load the page again.
        if (!topic.isEmpty() && QFileInfo::exists(source) && source != FLastHelpFileName) {
            WebBrowserHelp->setSource(QUrl::fromLocalFile(source));
            FLastHelpFileName = source;
        }
        // GetHelpContext answers with this number while the focus sits in one of the help
        // browsers, which have no context themselves.
        if (context != 0) FLastHelpContext = context;
    }
}

int32_t TFormFluvonMain::HelpContextOf(QObject* AControl, bool ADesign) const {
    const THlpInfos& infos = HelpFunc::HlpInfoClass();
    // Starts at the control that is relevant for help and climbs through the relevant parents
    // until one of them has a context. Without any the result is 0, which callers read as no help.
    for (QObject* control = infos.GetRlvCtrl(AControl); control;
         control = infos.GetCtrlRlvParent(control)) {
        // The switch the control's help depends on, and its state.
        QString depSwitch;
        // Stays -1 if there is no switch to depend on or it is not found in the window. A multi
        // switch gives its status, a check box 1 or 0.
        int32_t depIndex = -1;
        if (!HelpProjectName().isEmpty()) {
            THelpContextIDs& table =
                ADesign ? UHelpContextIDs::DsgHelpContextIDs(HelpProjectName())
                        : UHelpContextIDs::ActHelpContextIDs(HelpProjectName());
            // The table may name several switches separated by commas; only the first one counts
            // here.
            depSwitch = table.DepSwitchesOfCtrl(control).section(u',', 0, 0).trimmed();
            if (!depSwitch.isEmpty())
                if (QObject* sw = findChild<QObject*>(depSwitch)) {
                    if (auto* multi = qobject_cast<TCustomCalcMultiSwitch*>(
                            ItemControls::ItemOfControl(sw)))
                        depIndex = multi->GetSwitchStatus();
                    else if (auto* box = qobject_cast<QCheckBox*>(sw))
                        depIndex = box->isChecked() ? 1 : 0;
                }
        }
        // The same coding for the control's own state: the status of a multi switch, 1 or 0 for a
        // check box, -1 for controls that have no state.
        int32_t state = -1;
        TCalcItem* item = ItemControls::ItemOfControl(control);
        if (auto* multi = qobject_cast<TCustomCalcMultiSwitch*>(item);
            multi && qobject_cast<TCalcNumContainer*>(control))
            state = multi->GetSwitchStatus();
        else if (auto* box = qobject_cast<QCheckBox*>(control); box && qobject_cast<TCalcSwitch*>(item))
            state = box->isChecked() ? 1 : 0;
        // One question form for both tables, so authors and readers go through the same order of
        // fallbacks.
        auto ask = [&](int32_t State, int32_t DepIndex, const QString& Dep) {
            return ADesign ? infos.GetDsgHelpContext(control, State, Dep, DepIndex)
                           : infos.GetCtrlHelpContext(control, State, Dep, DepIndex);
        };
        // Asks from the most special to the most general. A switch at 2 that depends on a checked
        // box asks for (2, 1), then (-1, 1), then (2, -1), then (-1, -1), own state first; the
        // first context other than 0 wins. A control without special entries is thus still served
        // by its general one.
        for (const int32_t context : {ask(state, depIndex, depSwitch), ask(-1, depIndex, depSwitch),
                                      ask(state, -1, QString()), ask(-1, -1, QString())})
            if (context != 0) return context;
    }
    return 0;
}

int32_t TFormFluvonMain::GetHelpContext(QWidget* AWinControl) const {
    if (!AWinControl) return 0;
    try {
        // The message list and the help browsers are sorted out first, because their own place in
        // the window says nothing about the help wanted. MessageHelpContext may call back here
        // with the field of a message.
        if (CalcMessager1 && (AWinControl == CalcMessager1 || CalcMessager1->isAncestorOf(AWinControl)))
            return MessageHelpContext();
        if ((WebBrowserHelp && (AWinControl == WebBrowserHelp || WebBrowserHelp->isAncestorOf(AWinControl))) ||
            (KeyCtrl1 && (AWinControl == KeyCtrl1 || KeyCtrl1->isAncestorOf(AWinControl))))
            return FLastHelpContext;
        return HelpContextOf(AWinControl, DesignHelp());
    } catch (const std::exception&) {
        // A failed lookup counts as no help, so moving the focus does not raise an error.
        return 0;
    }
}

int32_t TFormFluvonMain::ContextIdOfItem(const QString& ACalcItemName) {
    TCalcItem* item = ItemByName(ACalcItemName);
    // An unknown item, or one without a control on the dialog pages, gives 0.
    QWidget* control = item ? FQFindControl(PageControlDialog, item) : nullptr;
    if (!control) return 0;
    auto* relevant = qobject_cast<QWidget*>(HelpFunc::HlpInfoClass().GetRlvCtrl(control));
    return GetHelpContext(relevant ? relevant : control);
}

bool TFormFluvonMain::MyFormContextIdHelp(uint16_t /*Command*/, int32_t& ContextId,
                                          bool& CallHelp) {
    // Showing help further down can lead back into this callback. The nested call returns at once
    // and changes neither the context nor CallHelp; the guard lowers the flag on every exit.
    if (FMyFormContextIdHelpIsRunning) return true;
    FMyFormContextIdHelpIsRunning = true;
    const auto done = qScopeGuard([this] { FMyFormContextIdHelpIsRunning = false; });
    ContextId = 0;
    QWidget* active = focusWidget();
    auto* control = qobject_cast<QWidget*>(HelpFunc::HlpInfoClass().GetRlvCtrl(active));
    // If help knows no relevant control, the focused one itself is used. Without any focus the
    // context stays 0.
    if (!control) control = active;
    if (!control) return true;
    // Fields of the dialog pages set a new last context, the help browsers below only repeat it.
    // F1 pressed inside the help text therefore leads to the topic of the field visited before.
    if (PageControlDialog->isAncestorOf(control)) {
        ContextId = GetHelpContext(control);
        FLastHelpContext = ContextId;
    } else if ((WebBrowserHelp && (control == WebBrowserHelp || WebBrowserHelp->isAncestorOf(control))) ||
               (KeyCtrl1 && (control == KeyCtrl1 || KeyCtrl1->isAncestorOf(control)))) {
        ContextId = FLastHelpContext;
    } else if (!(CalcMessager1 && (control == CalcMessager1 || CalcMessager1->isAncestorOf(control)))) {
        // For the rest of the window the call is answered here: CallHelp is turned off and the
        // topic is opened directly, if the control has a design context at all.
        CallHelp = false;
        const int32_t design = HelpFunc::HlpInfoClass().GetDsgHelpContext(control, -1, QString(), -1);
        if (design > 0) {
            // Only the last three digits are kept and moved to the general range: a design context
            // of 4012 gives 12 + 101000 = 101012.
            ContextId = design % 1000 + cGeneralHelpContext;
            if (UHtmlHelp::FQHtmlHelp)
                UHtmlHelp::FQHtmlHelp->HelpContext(static_cast<uint32_t>(ContextId), true, false);
        }
    } else {
        ContextId = MessageHelpContext();
        FLastHelpContext = ContextId;
    }
    return true;
}

int32_t TFormFluvonMain::MessageHelpContext() const {
    // A context of the message itself comes before that of the field the message belongs to.
    const int32_t context = CalcMessager1->GetHelpContext();
    if (context > 0) return context;
    QWidget* control = CalcMessager1->GetHelpWinControl();
    // A message's control inside the list would ask the list again.
    if (!control || control == CalcMessager1 || CalcMessager1->isAncestorOf(control)) return 0;
    return GetHelpContext(control);
}

void TFormFluvonMain::CalcMessager1GetHelpContextID(int32_t& HelpContext, int32_t MessageNo,
                                                    TCalcItem* /*CalcItem*/) {
    // HelpContext keeps the value it came with unless a context above 0 is found; no project, an
    // unknown message or an exception leaves it alone.
    if (!FHelpProject) return;
    int32_t context = 0;
    try {
        const THlpInfos& infos = HelpFunc::HlpInfoClass();
        // Messages are looked up by a text key made from their number, in the design table or the
        // ordinary one as for controls.
        const QString key = UHelpContextIDs::MessageStr(MessageNo);
        context = DesignHelp() ? infos.GetDsgHelpContext(key, HelpProjectName())
                               : infos.GetIdentHelpContext(key, HelpProjectName());
    } catch (const std::exception&) {
        context = 0;
    }
    if (context > 0) HelpContext = context;
}

TFormHelpProject* TFormFluvonMain::FormHelpProject() const {
    return FFormHelpProject.data();
}

void TFormFluvonMain::DoEditHelp(bool AWantWizzard) {
    if (!HelpFunc::CanEditHelp() || !WantHelpEdit()) return;
    if (AWantWizzard && FHelpProject) {
        // The short way opens the topic's source file directly. It needs a project, a topic for
        // the focused control and an existing file; otherwise the project editor below takes over.
        const QString topic = FHelpProject->FNOfId(GetHelpContext(focusWidget()));
        const QString file = HelpFunc::HlpInfoClass().HlpSourceDir(-1) + topic;
        if (!topic.isEmpty() && QFileInfo::exists(file)) {
            THelpProject::EditHTML(file);
            return;
        }
    }
    // One editor per module window, made on first use; the pointer forgets it
    // when it is destroyed.
    if (!FFormHelpProject) {
        FFormHelpProject = new TFormHelpProject(this);
        // The editor only borrows the project; FHelpProject keeps the ownership.
        FFormHelpProject->SetHelpProject(FHelpProject.get());
        FFormHelpProject->SetHelpFileName(TranslatedHelpFile());
        FFormHelpProject->SetRootControl(PageControlDialog);
        FFormHelpProject->SetCalcKind(CalcKind());
    }
    // The project, file, root and kind are set once when the editor is made, while the active
    // control is handed over on each call because the focus has moved since.
    FFormHelpProject->SetActControl(focusWidget());
    FFormHelpProject->show();
    FFormHelpProject->raise();
}

bool TFormFluvonMain::ProcessHelpLink(const QUrl& URL) {
    // The result tells whether the link was used up here. Links without one of the three keys
    // return false and are followed as pages. If several keys occur, Value= comes before Text= and
    // Text= before SwitchState=.
    const QString url = URL.toString();
    const bool value = url.contains(QLatin1String("Value="), Qt::CaseInsensitive);
    const bool text = !value && url.contains(QLatin1String("Text="), Qt::CaseInsensitive);
    const bool state = !value && !text && url.contains(QLatin1String("SwitchState="), Qt::CaseInsensitive);
    if (!value && !text && !state) return false;
    auto* field =
        qobject_cast<TCalcNumContainer*>(HelpFunc::HlpInfoClass().GetRlvCtrl(focusWidget()));
    // The relevant control need not be a number field; then the focused widget and its parents are
    // searched for one.
    if (!field) {
        for (QWidget* w = focusWidget(); w && !field; w = w->parentWidget())
            field = qobject_cast<TCalcNumContainer*>(w);
    }
    TCalcItem* item = field ? ItemControls::ItemOfControl(field) : nullptr;
    // A value link without a field to take it changes nothing but still counts as handled, because
    // it does not name a page.
    if (!item) return true;
    if (value) {
        QString number = TextAfter(url, QStringLiteral("Value="));
        auto* parameter = qobject_cast<TCalcParameter*>(item);
        if (parameter && field->CalcNumEdit()) {
            bool ok = false;
            // Numbers in links are written with a decimal point, so the C locale reads them
            // whatever the user's settings are.
            const double v = QLocale::c().toDouble(number.trimmed(), &ok);
            // The value changes between DoExitChild and DoEnterChild, as in the text and switch
            // branches; the two calls belong together around each change.
            field->DoExitChild();
            // What is not a plain number goes in as text, with the point replaced by the user's
            // decimal sign: "1.5 m" becomes "1,5 m" where a comma is used.
            if (ok)
                parameter->SetValue(v);
            else
                parameter->SetText(number.replace(u'.', QLocale().decimalPoint()));
            field->DoEnterChild();
        } else {
            item->SetText(number);
        }
    } else if (text) {
        field->DoExitChild();
        item->SetText(TextAfter(url, QStringLiteral("Text=")));
        field->DoEnterChild();
    } else if (auto* multi = qobject_cast<TCustomCalcMultiSwitch*>(item)) {
        bool ok = false;
        // Links count the states from 1, the switch from 0, so SwitchState=3 sets status 2. Text
        // that is no integer leaves the switch as it is.
        const int32_t n = TextAfter(url, QStringLiteral("SwitchState=")).trimmed().toInt(&ok);
        if (ok) {
            field->DoExitChild();
            multi->SetSwitchStatus(n - 1);
            field->DoEnterChild();
        }
    }
    return true;
}

void TFormFluvonMain::HelpBack() {
    try {
        KeyCtrl1->GoBack();
    } catch (const std::exception&) {
    }
}

void TFormFluvonMain::HelpForward() {
    try {
        KeyCtrl1->GoForward();
    } catch (const std::exception&) {
    }
}

void TFormFluvonMain::HelpHome() {
    if (FHelpProject) ShowHelpTopic(FHelpProject->DefaultTopic());
}

void TFormFluvonMain::ShowControlInfos(QWidget* AControl) {
    TCalcItem* item = ItemControls::ItemOfControl(AControl);
    if (!item) return;
    TFormItemInfo form(this);
    form.SetCalcItem(item);
    // Decides where the field's additional data come from: the item of a user-defined field knows
    // them through its own module, any other item has them looked up by control in the calculation
    // module, if that keeps such data.
    if (auto* dummy = qobject_cast<TDummyCalcModule*>(item->CalcModule())) {
        // The item of a user-defined field: the field's name is shown.
        if (dummy->AddData()) form.SetItemName(dummy->AddData()->Name());
    } else {
        auto* scm = qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data());
        if (TFQAdditionalDatas* fields = scm ? scm->AdditionalDatas() : nullptr)
            form.SetAddData(fields->AddDataOfControl(AControl));
    }
    form.SetCalcControl(AControl);
    if (FHelpProject && AControl) {
        // The form gets the source file of the control's topic; without a context that leads to a
        // topic it gets no file name.
        const QString topic = FHelpProject->FNOfId(GetHelpContext(AControl));
        if (!topic.isEmpty()) form.SetHelpFileName(HelpFunc::HlpInfoClass().HlpSourceDir(-1) + topic);
    }
    ExecuteItemInfo(form);
}

int TFormFluvonMain::ExecuteItemInfo(QDialog& Dialog) {
    return Dialog.exec();
}

// ---- info pages ----

int32_t TFormFluvonMain::GetPagesBeforeIT() const {
    // Gives the index of the first info page. With the drawing tab at index 2 that is 3, without
    // it 2. indexOf returns -1 for a drawing tab that exists but has been taken out, which counts
    // as having none.
    const int32_t image = FTabsheetInfoImage ? PageControlHelp->indexOf(FTabsheetInfoImage) : -1;
    return image >= 0 ? image + 1 : 2;
}

QWidget* TFormFluvonMain::AddInfoPage() {
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("TabSheetInfo%1").arg(PageControlHelp->count()));
    return tab;
}

void TFormFluvonMain::InitInfoTemplates() {
    // The pane makes room for the info pages found, or gives it back.
    const auto refresh = qScopeGuard([this] { RefreshHelpVisible(); });
    // The page in front is remembered because tabs are added and removed below; SetActiveHelpPage
    // gets it at the end.
    const int32_t active = PageControlHelp->currentIndex();
    FInfoTemplateFiles.clear();
    // The entries of the last search run from the first separator to the end of the menu. Deleting
    // an action takes it out of the menu, and the list is a copy, so the index stays right during
    // the loop.
    if (FPopupMenuInfoTempSeparatorIndex >= 0) {
        const QList<QAction*> actions = PopupMenuInfoTemp->actions();
        for (qsizetype i = FPopupMenuInfoTempSeparatorIndex; i < actions.size(); ++i)
            delete actions[i];
    }
    FPopupMenuInfoTempSeparatorIndex = -1;
    const QString folder = TemplateFolder();
    const QDir dir(folder);
    const QString e = GetModuleFileExt();
    const QString l = LanguageCode();
    // Sorting by name fixes the order of the tabs. Without a template folder each pattern finds
    // nothing, instead of searching the working directory.
    auto list = [&](const QString& Pattern) {
        return folder.isEmpty() ? QStringList()
                                : dir.entryList({Pattern}, QDir::Files, QDir::Name);
    };
    const int32_t before = GetPagesBeforeIT();
    auto addFiles = [&](const QStringList& Files) {
        bool separator = false;
        for (const QString& file : Files) {
            // A file can match several patterns: the unmarked search finds the "_int_" files
            // again. It keeps its first tab and gets no second one.
            if (FInfoTemplateFiles.contains(file, Qt::CaseInsensitive)) continue;
            FInfoTemplateFiles << file;
            // The list already holds the new file, hence the minus one: with two tabs in front,
            // the third file goes to index 2 + 3 - 1 = 4.
            const int32_t index = before + static_cast<int32_t>(FInfoTemplateFiles.size()) - 1;
            QWidget* tab = nullptr;
            // Tabs of an earlier search are used again from the left. A new one is inserted only
            // when the index reaches the pages that follow the info pages.
            if (index < PageControlHelp->count() - GetPagesAfterIT()) {
                tab = PageControlHelp->widget(index);
            } else {
                tab = AddInfoPage();
                PageControlHelp->insertTab(index, tab, QString());
            }
            // The title of a template holds caption and hint separated by a bar: "Losses|Pressure
            // losses" gives the tab "Losses" and the hint "Pressure losses".
            const QString title = HelpFunc::HlpInfoClass().HTMLTitle(dir.filePath(file));
            PageControlHelp->setTabText(index, Rtl::Translate(title.section(u'|', 0, 0)));
            SetTabHint(tab, Rtl::Translate(title.section(u'|', 1)));
            PageControlHelp->setTabToolTip(index, QString());
            tab->setProperty("ImageIndex", cInfoTabImage);
            // Hidden templates still get their tab, so the index of a tab and the place in
            // FInfoTemplateFiles keep their fixed distance.
            const bool visible = !FHiddenInfoTemplates.contains(file, Qt::CaseInsensitive);
            PageControlHelp->setTabVisible(index, visible);
            if (!separator) {
                separator = true;
                // Each group of files that adds an entry starts with a separator. Only the first
                // one's position is stored, since clearing the menu removes everything from there
                // on.
                QAction* sep = PopupMenuInfoTemp->addSeparator();
                if (FPopupMenuInfoTempSeparatorIndex < 0)
                    FPopupMenuInfoTempSeparatorIndex =
                        static_cast<int32_t>(PopupMenuInfoTemp->actions().indexOf(sep));
            }
            QAction* entry = PopupMenuInfoTemp->addAction(PageControlHelp->tabText(index));
            entry->setCheckable(true);
            entry->setChecked(visible);
            // The entry carries the index of its tab. RefreshInfoImage corrects it when the
            // drawing tab comes or goes in front of the info pages.
            entry->setData(index);
            entry->setProperty("ImageIndex", cInfoTabImage);
            connect(entry, &QAction::triggered, this, [this, entry] { InfoTemplateToggleClick(entry); });
        }
        // The result says whether the pattern matched files, not whether new tabs arose. Files
        // already listed therefore also stop the search for a fallback.
        if (Files.isEmpty()) return false;
        // Surplus info tabs of an earlier search go.
        WebBrowserParamInfos->setParent(nullptr);
        // The shared browser was taken out of its tab just before, because deleting a tab destroys
        // its children. RefreshParamInfos puts it back on the page in front.
        while (PageControlHelp->count() - GetPagesAfterIT() >
               before + static_cast<int32_t>(FInfoTemplateFiles.size())) {
            QWidget* surplus = PageControlHelp->widget(before + static_cast<int32_t>(FInfoTemplateFiles.size()));
            PageControlHelp->removeTab(PageControlHelp->indexOf(surplus));
            surplus->deleteLater();
        }
        InitTabHints();
        return true;
    };
    // The "_int_" templates are added whatever else is found, so the result is not used and the
    // search for the language goes on.
    addFiles(list(e + QStringLiteral("_int_*.tpl")));
    bool found = addFiles(list(e + u'_' + l + QStringLiteral("_*.tpl")));
    if (!found) {
        QStringList plain;
        // Templates marked for another language are no templates without mark.
        static const QRegularExpression languageMark(QStringLiteral("^[A-Za-z]{2}_"));
        // Two letters and an underscore after the extension count as a language mark: for
        // "abc_de_pipe.tpl" the rest is "de_pipe.tpl", which is skipped, while "pipe.tpl" stays.
        // "int_" has three letters and is no mark.
        for (const QString& file : list(e + QStringLiteral("_*.tpl"))) {
            const QString rest = file.mid(e.size() + 1);
            if (languageMark.match(rest).hasMatch()) continue;
            if (!dir.exists(e + u'_' + l + u'_' + rest)) plain << file;
        }
        found = addFiles(plain);
    }
    // From here each step runs only if those before it matched nothing: English templates of the
    // module, then the general ones without language, in the current language and in English.
    if (!found) found = addFiles(list(e + QStringLiteral("_en_*.tpl")));
    if (!found) found = addFiles(list(QStringLiteral("default_int*.tpl")));
    if (!found) found = addFiles(list(QStringLiteral("default_") + l + QStringLiteral("*.tpl")));
    if (!found) addFiles(list(QStringLiteral("default_en*.tpl")));
    SetActiveHelpPage(active);
}

QString TFormFluvonMain::GetCurrentInfoTempFile() const {
    // Turns the tab index into a place in the file list. Help tabs, the drawing and pages behind
    // the templates give an empty name, which callers take as no template in front.
    const int32_t index = PageControlHelp->currentIndex() - GetPagesBeforeIT();
    if (index < 0 || index >= FInfoTemplateFiles.size()) return QString();
    return QDir(TemplateFolder()).filePath(FInfoTemplateFiles[index]);
}

void TFormFluvonMain::InfoTemplateToggleClick(QAction* Sender) {
    const int32_t index = Sender->data().toInt();
    const int32_t file = index - GetPagesBeforeIT();
    if (file < 0 || file >= FInfoTemplateFiles.size()) return;
    // The click has already toggled the entry's check mark, so the state is taken from the tab and
    // written back to both. They agree again even if they had drifted apart.
    const bool visible = !PageControlHelp->isTabVisible(index);
    Sender->setChecked(visible);
    PageControlHelp->setTabVisible(index, visible);
    const QString name = FInfoTemplateFiles[file];
    // The hidden names outlast the tabs: InitInfoTemplates consults them, so a page switched off
    // stays off after the next search.
    if (visible)
        FHiddenInfoTemplates.removeAll(name);
    else if (!FHiddenInfoTemplates.contains(name, Qt::CaseInsensitive))
        FHiddenInfoTemplates << name;
}

void TFormFluvonMain::InfoTempEdit() {
    const QString file = GetCurrentInfoTempFile();
    if (!file.isEmpty() && QFileInfo::exists(file))
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void TFormFluvonMain::InfoTempDelete() {
    const QString file = GetCurrentInfoTempFile();
    if (file.isEmpty() || !QFileInfo::exists(file)) return;
    // Deleting only renames the template, and the ".bak" ending takes it out of the search
    // patterns. QFile::rename does not overwrite, so an older backup has to go first.
    QFile::remove(file + QStringLiteral(".bak"));
    QFile::rename(file, file + QStringLiteral(".bak"));
    InitInfoTemplates();
}

int TFormFluvonMain::ExecuteInfoTemplateName(QDialog& Dialog) {
    return Dialog.exec();
}

bool TFormFluvonMain::InfoTempNew(const QString& AName) {
    QString name = AName;
    // A name passed by the caller skips the dialog.
    if (name.isEmpty()) {
        TFormEditInfoTemplateName dialog(this);
        if (ExecuteInfoTemplateName(dialog) != QDialog::Accepted) return false;
        name = dialog.ITName();
    }
    // The typed name must not leave the template folder.
    name = StrFunc::ValidFileName(name.trimmed());
    if (name.isEmpty()) return false;
    const QDir dir(TemplateFolder());
    const QString e = GetModuleFileExt();
    const QString l = LanguageCode();
    // For extension "abc", language "de" and the name "Pipe" this is "abc_de_Pipe.tpl", which the
    // language pattern of InitInfoTemplates finds.
    const QString target = dir.filePath(e + u'_' + l + u'_' + name + QStringLiteral(".tpl"));
    // The new template starts as a copy of the one in front, else of the language's default, else
    // of the English default.
    QString source = GetCurrentInfoTempFile();
    if (source.isEmpty() || !QFileInfo::exists(source))
        source = dir.filePath(e + u'_' + l + QStringLiteral("_default.tpl"));
    if (!QFileInfo::exists(source)) source = dir.filePath(e + QStringLiteral("_en_default.tpl"));
    // An existing template is never overwritten, and a missing source makes the copy fail; both
    // end with false and leave the tabs alone.
    if (QFileInfo::exists(target) || !QFile::copy(source, target)) return false;
    InitInfoTemplates();
    return true;
}

void TFormFluvonMain::RefreshParamInfos(QObject* AComponent) {
    if (FClosing || !WebBrowserParamInfos) return;
    // The flag is up for as long as the page is being written; the guard lowers it on the early
    // returns too.
    FRefreshingInfos = true;
    const auto done = qScopeGuard([this] { FRefreshingInfos = false; });
    QObject* component = AComponent;
    // The page describes the component passed in, else the focused widget, else the calculation
    // module as a whole.
    if (!component) component = focusWidget();
    if (!component) component = FSuperCalcModule.data();
    const int32_t index = PageControlHelp->currentIndex();
    const int32_t file = index - GetPagesBeforeIT();
    // Work is done only with an info page in front; HelpPaneTabChanged asks again when the user
    // turns to one.
    if (file < 0 || index >= PageControlHelp->count() - GetPagesAfterIT()) return;
    QWidget* tab = PageControlHelp->widget(index);
    // One browser serves the info pages and moves to the tab in front before the page is written
    // into it.
    FillTab(tab, WebBrowserParamInfos);
    if (file >= FInfoTemplateFiles.size()) return;
    TInfoTemplCalcModule processor;
    processor.SetAObject(component);
    processor.SetWebBrowser(WebBrowserParamInfos);
    processor.SetTemplateFileName(GetCurrentInfoTempFile());
    // The name of the temporary file goes in and is read back after the run, so later refreshes
    // can use the same file and DeleteTempITFile knows what to remove.
    processor.SetTempFileName(FTempITFile);
    processor.SetImageFileName(GetCurrentInfoImageFile());
    processor.SetForm(this);
    try {
        processor.Process(FLastInfoTemplateText);
    } catch (const Exception& e) {
        // A page that cannot be written leaves the last one shown.
        YRKComCtrls::YRKMessageDlg(e.Message(), mtError, {mbOK}, 0);
    }
    FTempITFile = processor.TempFileName();
    const QString title = HelpFunc::HlpInfoClass().HTMLTitle(FTempITFile);
    // The written page may carry a title of its own. "Pipe - Losses" is cut at " - " into the
    // caption "Pipe" and the hint "Losses", the 3 being the length of the separator. Without one
    // the whole title is the caption and the hint is empty.
    const qsizetype dash = title.indexOf(QLatin1String(" - "));
    PageControlHelp->setTabText(index, dash < 0 ? title : title.left(dash));
    SetTabHint(tab, dash < 0 ? QString() : title.mid(dash + 3));
    // The menu entry of the page, found by the tab index in its data, takes over the new caption.
    for (QAction* action : PopupMenuInfoTemp->actions())
        if (action->isCheckable() && action->data().toInt() == index)
            action->setText(PageControlHelp->tabText(index));
    InitTabHints();
}

bool TFormFluvonMain::ProcessInfoLink(const QUrl& URL) {
    const QString url = URL.toString();
    QWidget* target = nullptr;
    // "jumpadd=" leads to the first control of a user-defined field, "jump=" to the control of a
    // calculation item. Both count as handled even if the target is not found; other links return
    // false.
    if (url.contains(QLatin1String("jumpadd="), Qt::CaseInsensitive)) {
        const QString name = TextAfter(url, QStringLiteral("jumpadd="));
        auto* scm = qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data());
        TFQAdditionalDatas* fields = scm ? scm->AdditionalDatas() : nullptr;
        const int32_t index = fields ? fields->IndexOfName(name, false) : -1;
        if (index >= 0)
            if (TFQAddDataControlList* controls = fields->Items(index)->Controls();
                controls && controls->Count() > 0)
                target = qobject_cast<QWidget*>(controls->Control(0));
    } else if (url.contains(QLatin1String("jump="), Qt::CaseInsensitive)) {
        const QString name = TextAfter(url, QStringLiteral("jump="));
        if (TCalcItem* item = ItemByName(name))
            target = FQFindControl(PageControlDialog, item);
    } else {
        return false;
    }
    if (target) {
        // The click has put or will put the focus on the browser, so posting alone may not be
        // enough. The target is also stored for HelpPaneEvent, which sends the focus on when the
        // browser receives it.
        FWebBrowserFocusWinControl = target;
        PostFocusControl(target);
    }
    return true;
}

QString TFormFluvonMain::InfoPrintFooter(int32_t APage, int32_t ACount) const {
    const TFormAbout* about = fAbout::FormAbout;
    QString pages = Rtl::Translate(QStringLiteral("Seite %s von %s"));
    // The placeholders are filled one after the other, so a translation must keep both %s with the
    // page first: page 2 of 5 gives "Seite 2 von 5". The tab character in the result parts the
    // left from the right half of the line.
    pages.replace(pages.indexOf(QLatin1String("%s")), 2, QString::number(APage));
    pages.replace(pages.indexOf(QLatin1String("%s")), 2, QString::number(ACount));
    return QStringLiteral("FLUVON ") + (about ? about->VersionNo() : QString()) +
           QStringLiteral(" (Build: ") + (about ? about->BuildNo() : QString()) +
           QStringLiteral(")") + u'\t' + pages;
}

QString TFormFluvonMain::InfoPrintHeader() const {
    return windowTitle() + u'\t' + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

void TFormFluvonMain::PrintInfoPage(QPrinter& APrinter) {
    // The clone is laid out for the paper; setPageSize on the browser's own document would break
    // the lines on the screen anew.
    std::unique_ptr<QTextDocument> doc(WebBrowserParamInfos->document()->clone());
    QPainter painter;
    if (!painter.begin(&APrinter)) return;
    const QRectF page = APrinter.pageLayout().paintRectPixels(APrinter.resolution());
    const qreal line = painter.fontMetrics().height() * 1.5;
    // The header and the footer take one line each of one and a half font heights. On a page 1000
    // high with lines of 30 the text gets 940.
    const QRectF body(0, line, page.width(), page.height() - 2 * line);
    doc->setPageSize(body.size());
    const int32_t count = doc->pageCount();
    auto drawLine = [&](qreal Top, const QString& Text) {
        const QRectF rect(0, Top, page.width(), line);
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, Text.section(u'\t', 0, 0));
        painter.drawText(rect, Qt::AlignRight | Qt::AlignVCenter, Text.section(u'\t', 1));
    };
    for (int32_t i = 0; i < count; ++i) {
        // The printer starts with a page open, so a new one is asked for only from the second page
        // on.
        if (i > 0) APrinter.newPage();
        drawLine(0, InfoPrintHeader());
        drawLine(page.height() - line, InfoPrintFooter(i + 1, count));
        // The header and footer are drawn in page coordinates, the text in those of the document.
        // save and restore keep the shift and the clip from reaching the next page's header.
        painter.save();
        // The document is one long strip that is pushed up by a body height per page. With the
        // numbers above, the third page (i = 2) is shifted by 30 - 1880 = -1850 and clipped to
        // 1880 up to 2820, which lands right below the header.
        painter.translate(body.left(), body.top() - i * body.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, i * body.height(), body.width(), body.height());
        painter.setClipRect(context.clip);
        doc->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    painter.end();
}

void TFormFluvonMain::DeleteTempITFile() {
    if (FTempITFile.isEmpty()) return;
    const QFileInfo info(FTempITFile);
    const QDir dir = info.absoluteDir();
    // Files that share the page's base name go with it, whatever their extension: for "info1.htm"
    // also "info1.png".
    for (const QString& file :
         dir.entryList({info.completeBaseName() + QStringLiteral(".*")}, QDir::Files))
        QFile::remove(dir.filePath(file));
}

QString TFormFluvonMain::HintOfTab(QWidget* Tab) const {
    for (const auto& [tab, hint] : FTabHints)
        if (tab == Tab) return hint;
    return QString();
}

void TFormFluvonMain::SetTabHint(QWidget* Tab, const QString& Text) {
    // The hints are kept by tab widget, not by index, so they survive tabs being inserted, removed
    // or hidden.
    for (auto& entry : FTabHints)
        if (entry.first == Tab) {
            entry.second = Text;
            return;
        }
    FTabHints.append({Tab, Text});
}

void TFormFluvonMain::InitTabHints() {
    for (int i = 0; i < PageControlHelp->count(); ++i) {
        QWidget* tab = PageControlHelp->widget(i);
        bool known = false;
        // A tab seen for the first time hands its tool tip over as hint. A known one must be
        // skipped, because its tool tip was emptied earlier and would wipe the hint. Emptying it
        // leaves the display to HelpPaneEvent.
        for (const auto& entry : FTabHints) known = known || entry.first == tab;
        if (!known) FTabHints.append({tab, PageControlHelp->tabToolTip(i)});
        PageControlHelp->setTabToolTip(i, QString());
    }
}

// ---- info image ----

void TFormFluvonMain::SetCanEditInfoTemp(bool Value) {
    FCanEditInfoTemp = Value;
    if (FInfoImages) FInfoImages->SetWriteable(Value);
}

QString TFormFluvonMain::GetCurrentInfoImageFile() const {
    if (!FInfoImages) return QString();
    try {
        return FInfoImages->CurrentImageFullFileName(FCurrentInfoImageGroupIndex);
    } catch (const Exception&) {
        // The caption label of the authoring mode names the fault.
        return QString();
    }
}

void TFormFluvonMain::SetCurrentInfoImageFile(const QString& Value) {
    if (!FInfoImages) return;
    try {
        FInfoImages->SetCurrentImageFileName(FCurrentInfoImageGroupIndex, Value);
    } catch (const Exception& E) {
        YRKComCtrls::YRKMessageDlg(E.Message(), mtError, {mbOK}, 0);
    }
    // Asked for after a failure too, so the panel shows what is really assigned now.
    RequestRefreshInfoImage();
}

void TFormFluvonMain::BuildInfoImageGroupList(QMenu* Menu) {
    if (!Menu) return;
    Menu->clear();
    if (FInfoImages)
        FInfoImages->BuildGroupsMenu(Menu, FCurrentInfoImageGroupIndex,
                                     [this](QAction* Sender) { InfoImageGroupClick(Sender); });
}

void TFormFluvonMain::InfoImageGroupClick(QAction* Sender) {
    if (!Sender) return;
    FCurrentInfoImageGroupIndex = Sender->data().toInt();
    RefreshInfoImage();
}

void TFormFluvonMain::RefreshImageTab() {
    if (!FTabsheetInfoImage) return;
    const int index = PageControlHelp->indexOf(FTabsheetInfoImage);
    const bool captions = FrameAction(QStringLiteral("ActionViewTabCaptions"))->isChecked();
    // The text is emptied when captions are switched off; the hint of the tab keeps the full name.
    if (index >= 0) PageControlHelp->setTabText(index, captions ? HintOfTab(FTabsheetInfoImage) : QString());
}

void TFormFluvonMain::RefreshInfoImage() {
    if (FClosing || !ImageInfo || !FInfoImages) return;
    // The pane makes room for the drawing, or gives it back.
    const auto refresh = qScopeGuard([this] { RefreshHelpVisible(); });
    // With several sets the command offers them.
    QAction* show = FrameAction(QStringLiteral("ActionViewInfoImage"));
    show->setMenu(FInfoImages->GroupCount() > 1 ? dxBarPopupMenuInfoImageGroups : nullptr);
    QString imageName;
    QString file;
    // If the name cannot be worked out, the image counts as missing and the message takes the
    // place of its name in the label. It is escaped because the label shows rich text.
    try {
        file = FInfoImages->CurrentImageFullFileName(FCurrentInfoImageGroupIndex);
        imageName = FInfoImages->CurrentImageName(FCurrentInfoImageGroupIndex, true, true);
    } catch (const Exception& E) {
        file.clear();
        imageName = E.Message().toHtmlEscaped();
    }
    const bool exists = !file.isEmpty() && QFileInfo::exists(file);
    // Authors get the panel even without an image, since its label is where they click to add one.
    const bool available = CanEditInfoTemp() || exists;
    auto* helpLayout = qobject_cast<QVBoxLayout*>(PanelHelp->layout());
    // The panel has two homes: its own tab, or the top of the help pane when FShowInfoImage is
    // set. The other branch also applies when there is nothing to show and takes the tab away.
    if (available && !FShowInfoImage) {
        if (!FTabsheetInfoImage) {
            FTabsheetInfoImage = new QWidget(this);
            FTabsheetInfoImage->setObjectName(QStringLiteral("TabsheetInfoImage"));
            FTabsheetInfoImage->setProperty("ImageIndex", 312);
            SetTabHint(FTabsheetInfoImage, Rtl::Translate(QStringLiteral("Zeichnung")));
        }
        if (PageControlHelp->indexOf(FTabsheetInfoImage) < 0) {
            const int active = PageControlHelp->currentIndex();
            // Inserting at 2 moves the info pages up by one, so the page in front is selected
            // under its new index: 3 becomes 4.
            PageControlHelp->insertTab(2, FTabsheetInfoImage, Rtl::Translate(QStringLiteral("Zeichnung")));
            if (active >= 2) PageControlHelp->setCurrentIndex(active + 1);
            // The templates' entries follow their tabs.
            for (QAction* action : PopupMenuInfoTemp->actions())
                if (action->isCheckable()) action->setData(action->data().toInt() + 1);
        }
        FillTab(FTabsheetInfoImage, PanelInfoImage);
        RefreshImageTab();
    } else {
        if (FTabsheetInfoImage) {
            const int index = PageControlHelp->indexOf(FTabsheetInfoImage);
            if (index >= 0) {
                const int active = PageControlHelp->currentIndex();
                // The panel is taken out before its tab goes. The tab widget itself is not
                // deleted, as removeTab only detaches it, and it is inserted again when needed.
                PanelInfoImage->setParent(PanelHelp);
                PageControlHelp->removeTab(index);
                // With the drawing at index 2, page 4 in front becomes 3. If the drawing itself
                // was in front, the help tab before it takes over.
                if (active >= index && active > 0) PageControlHelp->setCurrentIndex(active - 1);
                for (QAction* action : PopupMenuInfoTemp->actions())
                    if (action->isCheckable()) action->setData(action->data().toInt() - 1);
            }
        }
        if (PanelInfoImage->parentWidget() != PanelHelp) PanelInfoImage->setParent(PanelHelp);
        // Skipped when the panel is already on top, so a refresh does not rebuild the layout each
        // time.
        if (helpLayout && helpLayout->indexOf(PanelInfoImage) != 0) {
            helpLayout->removeWidget(PanelInfoImage);
            helpLayout->insertWidget(0, PanelInfoImage);
        }
    }
    PanelInfoImage->setVisible(available);
    PanelInfoImage->setCursor(CanEditInfoTemp() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    show->setVisible(available);
    if (!available) return;
    // Stays 0 for readers, and the height below is then worked out without a label.
    int32_t labelHeight = 0;
    if (CanEditInfoTemp()) {
        // The label is made on the first refresh in authoring mode and used again later. Its event
        // filter leads clicks to SelectInfoImage.
        if (!FIILabel) {
            FIILabel = new QLabel(PanelInfoImage);
            FIILabel->setObjectName(QStringLiteral("IILabel"));
            FIILabel->setWordWrap(true);
            FIILabel->installEventFilter(this);
            if (auto* layout = qobject_cast<QVBoxLayout*>(PanelInfoImage->layout()))
                layout->insertWidget(0, FIILabel);
        }
        FIILabel->setText(QStringLiteral("<b>") +
                          Rtl::Translate(QStringLiteral("Click here to add / change an image!")) +
                          QStringLiteral("</b><br>") + imageName);
        FIILabel->setToolTip(Rtl::Translate(QStringLiteral("Already assigned images")) +
                             QStringLiteral(":\n") +
                             FInfoImages->ConnectedFiles(FCurrentInfoImageGroupIndex));
        FIILabel->show();
        labelHeight = FIILabel->sizeHint().height();
    }
    ImageInfo->setVisible(exists);
    if (exists) {
        // Picture and spots are read only when the file changes. For the same file
        // ProcessHotSpots(true) merely moves the selection to the field that now has the focus.
        if (file != FLastLoadedInfoImage) {
            ImageInfo->LoadPicture(file);
            const QString ihs = QFileInfo(file).path() + u'/' + QFileInfo(file).completeBaseName() +
                                QStringLiteral(".ihs");
            // A picture without a spot file must lose the spots of the one shown before.
            if (QFileInfo::exists(ihs))
                ImageInfo->LoadHotSpots(ihs);
            else
                ImageInfo->HotSpots().clear();
            FLastLoadedInfoImage = file;
            ProcessHotSpots(false);
            if (CanEditInfoTemp()) ImageInfo->setToolTip(file);
        } else {
            ProcessHotSpots(true);
        }
        // Picture 200 high and label 30 high give 30 + 200 + 4 = 234, without a label 200 + 2 =
        // 202. The layout of the panel takes one pixel above and below.
        PanelInfoImage->setFixedHeight(labelHeight > 0
                                           ? labelHeight + ImageInfo->PictureSize().height() + 4
                                           : ImageInfo->PictureSize().height() + 2);
    } else {
        ImageInfo->ClearPicture();
        ImageInfo->HotSpots().clear();
        // Forgetting the name makes the same file load again if it turns up later.
        FLastLoadedInfoImage.clear();
        PanelInfoImage->setFixedHeight(labelHeight > 0 ? labelHeight + 2 : 1);
    }
    InitTabHints();
}

void TFormFluvonMain::ProcessHotSpots(bool KeepPictures) {
    const QString folder = UMainOptions::MainOptions()->InfoImagePath();
    const QPixmap hover(QDir(folder).filePath(QStringLiteral("1000o20.png")));
    const QPixmap selection(QDir(folder).filePath(QStringLiteral("1000y20.png")));
    TCalcItem* active = ItemControls::ItemOfControl(focusWidget());
    // The focus is often on an inner edit, so its parents are searched until one belongs to a
    // calculation item.
    for (QWidget* w = focusWidget(); w && !active; w = w->parentWidget())
        active = ItemControls::ItemOfControl(w);
    for (THotSpot& spot : ImageInfo->HotSpots()) {
        // Spots just loaded or edited need their state pictures. A mere change of the focus keeps
        // those they have.
        if (!KeepPictures) {
            spot.HoverPicture = hover;
            spot.SelectionPicture = selection;
        }
        // Authors see the names of the items a spot belongs to instead of its hint.
        if (CanEditInfoTemp()) spot.Hint = spot.Items;
        // A spot can stand for several items and is marked if the active one is among them;
        // without an active item none is marked.
        spot.Selected = active && spot.ItemList().contains(active->Name(), Qt::CaseInsensitive);
    }
    ImageInfo->update();
}

void TFormFluvonMain::HotSpotClick(int32_t Index) {
    if (Index < 0 || Index >= static_cast<int32_t>(ImageInfo->HotSpots().size())) return;
    // The names are tried in order until one has an enabled control that can be brought into view.
    // That one gets the focus and the search ends; if none qualifies, the focus stays where it is.
    for (const QString& name : ImageInfo->HotSpots()[Index].ItemList()) {
        TCalcItem* item = ItemByName(name);
        QWidget* control = item ? FQFindControl(PageControlDialog, item) : nullptr;
        if (!control || !control->isEnabled()) continue;
        if (!ExtCalcControls::MakeControlVisible(control, false, true)) continue;
        auto* field = qobject_cast<TCalcNumContainer*>(control);
        // The focus goes to the inner edit of a number field so that typing can start at once. A
        // field without an enabled edit takes the focus itself.
        QWidget* target = field && field->CalcNumEdit() && field->CalcNumEdit()->isEnabled()
                              ? static_cast<QWidget*>(field->CalcNumEdit())
                              : control;
        target->setFocus(Qt::OtherFocusReason);
        return;
    }
}
