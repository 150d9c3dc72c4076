#include "automation/FMain.h"

#include "automation/CoClassFluvon11.h"
#include "automation/ComHelpfulClasses.h"
#include "base/controls/YRKIcoList.h"
#include "base/controls/YRKTrayIcon.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/FluvonVersion.h"
#include "base/forms/DMGuiLogos.h"
#include "base/forms/UCheckComServer.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/forms/fStartFluvon.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "base/units/CalcTypes.h"
#include "core/database/CDS.h"
#include "core/substances/CDSSubstances.h"
#include "core/windows/FFluvon.h"
#include "core/windows/FMainOptions.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/WindowProcs.h"
#include "core/windows/dmLanguage.h"
#include "core/windows/fAbout.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

namespace {

const QString cProductName = QStringLiteral("Fluvon");

void SetWhite(QWidget* Widget) {
    QPalette palette = Widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    Widget->setPalette(palette);
    Widget->setAutoFillBackground(true);
}

} // namespace

TFormMain::TFormMain(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("FormMain"));
    // Shown in place of the tray icon, it stands for the server, not for a
    // person who asked for something.
    UCheckComServer::SetServerWindow(this);
    SetRegKey(rkName);
    SetSavePos(spMove);
    SetSaveSize(ssSize);
    BuildForm();
    WindowProcs::SetApplicationMainForm(this);
    FormCreate();
}

TFormMain::~TFormMain() {
    if (WindowProcs::ApplicationMainForm() == this) WindowProcs::SetApplicationMainForm(nullptr);
}

QAction* TFormMain::NewAction(const char* Name, const QString& Caption) {
    auto* action = new QAction(Rtl::Translate(Caption), this);
    action->setObjectName(QString::fromLatin1(Name));
    return action;
}

void TFormMain::BuildForm() {
    setWindowTitle(QStringLiteral("COM-Server"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetWhite(this);
    resize(Scale(417), Scale(206));

    PanelMain = new QWidget(this);
    PanelMain->setObjectName(QStringLiteral("PanelMain"));
    SetWhite(PanelMain);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(PanelMain);
    auto* layout = new QVBoxLayout(PanelMain);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(0);

    VirtualImage1 = new TVirtualImage(PanelMain);
    VirtualImage1->setObjectName(QStringLiteral("VirtualImage1"));
    VirtualImage1->setFixedSize(Scale(409), Scale(112));
    DMGuiLogos::ShowHeaderPicture(*VirtualImage1, QString::fromUtf16(DMGuiLogos::cHeaderNames[0]),
                                  false);
    LabelVersion = new QLabel(QStringLiteral("Version"), PanelMain);
    LabelVersion->setObjectName(QStringLiteral("LabelVersion"));
    LabelVersion->setAlignment(Qt::AlignRight | Qt::AlignTop);
    cxLabel1 = new QLabel(QStringLiteral("Fluvon COM-Server"), PanelMain);
    cxLabel1->setObjectName(QStringLiteral("cxLabel1"));
    cxLabel1->setAttribute(Qt::WA_TranslucentBackground);
    VirtualImage2 = new TVirtualImage(PanelMain);
    VirtualImage2->setObjectName(QStringLiteral("VirtualImage2"));
    VirtualImage2->setFixedSize(Scale(409), Scale(51));
    DMGuiLogos::ShowLogoPicture(*VirtualImage2, QString::fromUtf16(DMGuiLogos::cLogoNames[5]),
                                true);
    layout->addWidget(VirtualImage1);
    layout->addWidget(LabelVersion);
    layout->addWidget(cxLabel1);
    layout->addStretch(1);
    layout->addWidget(VirtualImage2);

    ActionShowOrHide =
        NewAction("ActionShowOrHide", QStringLiteral("Hauptfenster anzeigen / ausblenden"));
    ActionStayInFront = NewAction("ActionStayInFront", QStringLiteral("Immer im Vordergrund"));
    ActionStayInFront->setCheckable(true);
    ActionLanguage = NewAction("ActionLanguage", QStringLiteral("Sprache..."));
    ActionAbout = NewAction("ActionAbout", QStringLiteral("Info..."));
    ActionClose = NewAction("ActionClose", QStringLiteral("Beenden"));
    ActionSettings = NewAction("ActionSettings", QStringLiteral("Programmoptionen..."));
    ActionSettings->setToolTip(Rtl::Translate(QStringLiteral("Programmoptionen")));
    connect(ActionShowOrHide, &QAction::triggered, this, [this] { ActionShowOrHideExecute(); });
    // The check mark follows the window's style, not the click.
    connect(ActionStayInFront, &QAction::triggered, this, [this] { ActionStayInFrontExecute(); });
    connect(ActionLanguage, &QAction::triggered, this, [this] { ActionLanguageExecute(); });
    connect(ActionAbout, &QAction::triggered, this, [this] { ActionAboutExecute(); });
    connect(ActionClose, &QAction::triggered, this, [this] { ActionCloseExecute(); });
    connect(ActionSettings, &QAction::triggered, this, [this] { ActionSettingsExecute(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(ActionShowOrHide);
    PopupMenu1->addAction(ActionStayInFront);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(ActionSettings);
    PopupMenu1->addAction(ActionLanguage);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(ActionAbout);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(ActionClose);
    PanelMain->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PanelMain, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& Pos) { PopupMenu1->popup(PanelMain->mapToGlobal(Pos)); });

    YRKTrayIcon1 = new TYRKTrayIcon(this);
    YRKTrayIcon1->setObjectName(QStringLiteral("YRKTrayIcon1"));
    YRKTrayIcon1->SetHint(QStringLiteral("Fluvon COM-Server laeuft..."));
    if (!QApplication::windowIcon().isNull()) {
        TYRKIcon icon;
        icon.SetIcon(QApplication::windowIcon());
        YRKTrayIcon1->SetIcon(&icon);
    }
    YRKTrayIcon1->SetPopupMenu(PopupMenu1);
    YRKTrayIcon1->OnClick = [this](QObject*, Qt::MouseButton Button, TShiftState, int32_t,
                                   int32_t) {
        if (Button == Qt::LeftButton) YRKTrayIcon1Click();
    };
}

void TFormMain::FormCreate() {
    // Until the first application object takes them, exceptions of the
    // message loop have nobody to go to. Errors of the automation runtime are
    // answered to the calling client on the bus and never arrive here.
    TFluvon11::SetFallbackExceptionHandler([](const QString&) {});

    fVersionText = fAbout::FormAbout ? fAbout::FormAbout->GetVersionNo()
                                     : QString::fromUtf16(FluvonVersion::cProductVersion);

    {
        QString folder;
        CDS::DataModuleMaterial()->GetDefaultDatabasePath(folder, true);
    }

    TDataModuleLanguages* languages = dmLanguage::DataModuleLanguages();
    const bool offered = languages && languages->GetLanguageCount() > 0;
    ActionLanguage->setEnabled(offered);
    // Without a language choice the window keeps the texts as written.
    if (offered) languages->SetLanguageNo(languages->GetStartLanguageNo());

    setWindowTitle(QStringLiteral("COM ") + cProductName + u' ' + fVersionText);

    ReportStartNotes();

    BasicDecl::DoAutoSave = uRegisterOptions::GetAutoSaveOption();
    BasicDecl::AutoSaveFolder = UMainOptions::MainOptions()->GetAutoSaveFolder();

    QString productVersion, fileVersion, build, comments;
    YRKProcs::GetVersionInfo(QCoreApplication::applicationFilePath(), productVersion, fileVersion,
                             build, comments);
    if (!comments.isEmpty()) build += u' ' + comments;
    LabelVersion->setText(Rtl::Format(Rtl::Translate(QStringLiteral("Version %s (Build %s)")),
                                      {productVersion, build}));

    ActivateTray();
}

void TFormMain::ReportStartNotes() {
    // The outside libraries a fresh installation lacks, and the classes no
    // library of this build provides yet, are the normal state: they are
    // named once, in the language now in use, without a box that would stop
    // the start.
    QStringList notes;
    for (const QString& medium : CDSSubstances::CDSSubstance()->MissingLibraries())
        notes << TDataModuleCDSSubstance::MissingLibraryText(medium);
    const QString missing =
        CalcTypes::CheckModules(BasicDecl::MaxCalcKind, static_cast<TECalcKind>(0));
    QString start = notes.join(u' ');
    if (!missing.isEmpty()) {
        const QString head = Rtl::Translate(QStringLiteral("Nicht eingebundene Mdule:"));
        notes << head + u'\n' + u'\n' + QString(missing).replace(u'\r', u'\n').trimmed();
        start += (start.isEmpty() ? QString() : QStringLiteral(" ")) + head + u' ' +
                 QString(missing).replace(u'\r', u' ').simplified();
    }
    for (const QString& note : std::as_const(notes))
        ComHelpfulClasses::ToStandardError(note);
    if (TFormInitFQModul* form = fStartFluvon::FormInitFQModul; form && !start.isEmpty())
        form->SetText(start);
}

void TFormMain::ActivateTray() {
    if (TrayAvailable()) {
        YRKTrayIcon1->SetActive(true);
    } else {
        // Without a tray the window is the only way to reach and close the server.
        show();
    }
}

bool TFormMain::TrayAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TFormMain::YRKTrayIcon1Click() {
    ActionShowOrHideExecute();
}

void TFormMain::ActionShowOrHideExecute() {
    setVisible(!isVisible());
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

void TFormMain::ActionStayInFrontExecute() {
    const bool onTop = !(windowFlags() & Qt::WindowStaysOnTopHint);
    const bool visible = isVisible();
    // Changing the flags hides a shown window.
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible) show();
    ActionStayInFront->setChecked(bool(windowFlags() & Qt::WindowStaysOnTopHint));
}

void TFormMain::ActionLanguageExecute() {
    if (TDataModuleLanguages* languages = dmLanguage::DataModuleLanguages())
        languages->ActionLanguangeExecute(this);
}

void TFormMain::ActionAboutExecute() {
    ExecuteAbout();
}

void TFormMain::ExecuteAbout() {
    if (fAbout::FormAbout) fAbout::FormAbout->exec();
}

int TFormMain::ExecuteOptionsDialog(TFormMainOptions& Dialog) {
    return Dialog.exec();
}

bool TFormMain::LoadModuleDataBases() {
    return TFormFluvonMain::LoadDataBases(false, true);
}

void TFormMain::ActionSettingsExecute() {
    auto cursor = qScopeGuard([] {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    });
    TMainOptions* options = UMainOptions::MainOptions();
    options->LoadFromReg();
    TFormMainOptions dialog(this);
    dialog.SetOptions(options);
    if (ExecuteOptionsDialog(dialog) == QDialog::Accepted) {
        options->Assign(dialog.GetOptions());
        options->SaveToReg();
        if (LoadModuleDataBases())
            for (TFormFluvonMain* window :
                 findChildren<TFormFluvonMain*>(Qt::FindDirectChildrenOnly))
                window->RefreshCalculation();
    } else {
        CDSSubstances::CDSSubstance()->InitializeExtSubstancesList();
    }
}

void TFormMain::CloseApplicationDialogs() {
    TFluvon11::CloseAllDialogs();
}

void TFormMain::ActionCloseExecute() {
    const QString text =
        Rtl::Translate(QStringLiteral("Moechten Sie den COM-Server wirklich schliessen?")) + u'\r' +
        Rtl::Translate(QStringLiteral("Alle nicht gespeicherten Daten gehen damit verloren!"));
    if (YRKComCtrls::YRKMessageDlg(text, mtConfirmation, mbYesNo, 0) != mrYes) return;
    CloseApplicationDialogs();
    close();
}

bool TFormMain::FormMinMaxClose() {
    for (TFormFluvonMain* window : findChildren<TFormFluvonMain*>(Qt::FindDirectChildrenOnly))
        if (!window->close()) return false;
    return true;
}

void TFormMain::closeEvent(QCloseEvent* Event) {
    if (!FormMinMaxClose()) {
        Event->ignore();
        return;
    }
    TFormMinMax::closeEvent(Event);
}
