// The program options dialog: its standard-condition module and the
// building of its pages. What the controls show and collect is in
// FMainOptionsApply.cpp.
#include "core/windows/FMainOptions.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/Translate.h"
#include "base/controls/NumEdit.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/uSwitchValues.h"
#include "core/windows/FMainOptionsSupport.h"
#include "core/windows/UFileAssociations.h"
#include "core/windows/UMainOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace FMainOptionsSupport;

namespace FMainOptions {

// ---- TCalcModuleDummy -----------------------------------------------------------------

TCalcModuleDummy::TCalcModuleDummy(QObject* AOwner) : TCalcModule(AOwner) {
    setObjectName(QStringLiteral("CMTemplate"));
    fStandardConditions = new TCalcListSwitch(this);
    uSwitchValues::AssignCaptions(fStandardConditions, BasicDecl::cStandardConditions);
    fStandardConditions->SetCaption(Tr("Normbedingungen"));
    fStandardConditions->SetShortCaption(QString());
    fStandardConditions->SetSwitchStatus(scUser);
    fStandardConditions->SetUtilized(true);
    FTN0 = new TModifyParameter(this, qTemperature);
    FTN0->SetCaption(Tr("Normbezugstemperatur"));
    FTN0->SetCanBeModified(false);
    FTN0->SetUtilized(true);
    FPN0 = new TModifyParameter(this, qPressureBar);
    FPN0->SetCaption(Tr("Normbezugsdruck (absolut)"));
    FPN0->SetCanBeModified(false);
    FPN0->SetUtilized(true);
    FPEnv = new TInputParameter(this, qPressureBar);
    FPEnv->SetCaption(Tr("Umgebungsdruck"));
    FPEnv->SetUtilized(true);
    BuildParameterList();
    SetActive(true);
    fStandardConditions->SetSwitchStatus(sc0DegC);
    FPEnv->SetValue(uWSConst::cPhysics.pn);
}

TCalcModuleDummy::~TCalcModuleDummy() = default;

void TCalcModuleDummy::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    TCalcModule::CalcEvent(Event, Info);
    if (Event == ceValueFieldChange && Info == fStandardConditions && GetActive() && !fCalculating)
        Calculate();
}

void TCalcModuleDummy::Calculate() {
    if (fCalculating) return;
    fCalculating = true;
    const auto done = qScopeGuard([this] { fCalculating = false; });
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            const auto condition = teStandardConditions(fStandardConditions->GetSwitchStatus());
            if (condition == scUser) {
                FTN0->SetInputState(isUser);
                FPN0->SetInputState(isUser);
            } else {
                FTN0->SetInputState(isDataBase);
                FPN0->SetInputState(isDataBase);
                FTN0->SetValue(BasicProc::GetStandardTemperature(MathUtil::NA(), condition) -
                               uWSConst::cPhysics.tn);
                FTN0->SetCalcUnitNo(BasicProc::GetStandardTemperatureUnit(
                    FTN0->GetCalcUnitNo(), condition));
                FPN0->SetValue(BasicProc::GetStandardPressure(MathUtil::NA(), condition));
                FPN0->SetCalcUnitNo(
                    BasicProc::GetStandardPressureUnit(FPN0->GetCalcUnitNo(), condition));
            }
            TCalcItem* const items[] = {FPN0, FTN0, FPEnv};
            CheckParameters(items, false);
        },
        [&] { DoAfterCalculate(); });
}

} // namespace FMainOptions

// ---- construction -------------------------------------------------------------------------

namespace {

struct TSheetOfPage {
    teOptionPages Page;
    const char* Name;
    const char* Caption;
};
// The order of the page control and of the tree.
constexpr TSheetOfPage cSheets[] = {
    {psDialogSettings, "TabSheetDialogSettings", "Dialogeinstellungen"},
    {psPDFSettings, "TabSheetPDFSettings", "PDF-Einstellungen"},
    {psSchemes, "TabSheetSchemes", "Voreinstellungen"},
    {psDatabase, "TabSheetDatabase", "Datenbanken / Ordner"},
    {psFileExtensions, "TabSheetFileExtensions", "Dateierweiterungen"},
    {psTemplates, "TabSheetTemplates", "Vorlagen"},
    {psControlValves, "TabSheetControlValves", "Stellventile"},
    {psFlowMeters, "TabSheetFlowMeters", "Wirkdruckgeber"},
    {psActValve, "TabSheetActValve", "Automatisierte Armatur"},
    {psThermodyn, "TabSheetThermodyn", "Thermodynamik"},
};

QLabel* Hint(const char* Text, QWidget* Parent) {
    auto* label = new QLabel(Tr(Text), Parent);
    label->setWordWrap(true);
    return label;
}

QCheckBox* Check(const char* Name, const char* Text, QWidget* Parent) {
    auto* box = new QCheckBox(Tr(Text), Parent);
    box->setObjectName(QLatin1String(Name));
    return box;
}

TFQNumEdit* IntegerEdit(const char* Name, int32_t Min, int32_t Max, QWidget* Parent) {
    auto* edit = new TFQNumEdit(Parent);
    edit->setObjectName(QLatin1String(Name));
    edit->DisplayFormat()->SetNumberFormat(nfInteger);
    edit->EditFormat()->SetNumberFormat(nfInteger);
    edit->SetMinValue(Min);
    edit->SetMaxValue(Max);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    return edit;
}

QComboBox* List(const char* Name, std::initializer_list<const char*> Items, QWidget* Parent) {
    auto* combo = new QComboBox(Parent);
    combo->setObjectName(QLatin1String(Name));
    for (const char* item : Items)
        combo->addItem(Tr(item));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

QTreeWidget* TwoColumnList(const char* Name, QWidget* Parent) {
    auto* list = new QTreeWidget(Parent);
    list->setObjectName(QLatin1String(Name));
    list->setColumnCount(2);
    list->setHeaderLabels({Tr("Berechnung"), Tr("Voreinstellung")});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list->header()->setStretchLastSection(true);
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    return list;
}

} // namespace

TFormMainOptions::TFormMainOptions(QWidget* AOwner)
    : TFormOptionsDlg(AOwner), FOptions(std::make_unique<TMainOptions>()) {
    setObjectName(QStringLiteral("FormMainOptions"));
    setWindowTitle(Tr("Programmoptionen"));
    fProgramName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();

    // The standard conditions are ordinary calculation fields over the
    // dialog's own module.
    fMessages = new TCalcMessageContainer(this);
    fMessages->setObjectName(QStringLiteral("CalcMessageContainer"));
    fMessages->SetActive(true);
    fCalcSource = new TCalcSource(this);
    fCalcSource->setObjectName(QStringLiteral("CalcSourceTemplate"));
    fCMTemplate = new FMainOptions::TCalcModuleDummy(this);
    fMessages->AddCalcModule(fCMTemplate);
    fCalcSource->SetLinkedCalcModule(fCMTemplate);
    fFieldParam = new TCalcNumContParam(this);
    fFieldParam->SetLongLabelWidth(cFieldLabelWidth);
    fFieldParam->SetShortLabelWidth(0);
    fFieldAlign = new TCalcNumContAllign(this);
    fFieldAlign->SetEditWidth(cFieldEditWidth);
    fFieldAlign->SetButtonWidth(cFieldUnitWidth);
    fFieldAlign->SetWidth(cFieldLabelWidth + 10 + cFieldEditWidth + cFieldUnitWidth);

    for (const TSheetOfPage& s : cSheets) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QLatin1String(s.Name));
        fSheets[s.Page] = sheet;
        switch (s.Page) {
        case psDialogSettings: BuildDialogSettings(sheet); break;
        case psPDFSettings: BuildPDFSettings(sheet); break;
        case psSchemes: BuildSchemes(sheet); break;
        case psDatabase: BuildDatabase(sheet); break;
        case psFileExtensions: BuildFileExtensions(sheet); break;
        case psTemplates: BuildTemplates(sheet); break;
        case psControlValves: BuildControlValves(sheet); break;
        case psFlowMeters: BuildFlowMeters(sheet); break;
        case psActValve: BuildActValve(sheet); break;
        case psThermodyn: BuildThermodyn(sheet); break;
        default: break;
        }
        AddPage(sheet, Tr(s.Caption));
    }

    ButtonStandard = new QPushButton(Tr("Standard"), this);
    ButtonStandard->setObjectName(QStringLiteral("ButtonStandard"));
    ButtonStandard->setToolTip(Tr("Standardeinstellungen wiederherstellen"));
    ButtonStandard->setAutoDefault(false);
    ButtonBar()->insertWidget(1, ButtonStandard);
    connect(ButtonStandard, &QPushButton::clicked, this, [this] { ButtonStandardClick(); });
    ButtonHelp()->setVisible(true);
    ButtonOK()->setText(Tr("OK"));
    ButtonCancel()->setText(Tr("Abbrechen"));

    // The right to change the associations enables "Reparieren".
    FOptions->FileExtAssociations().CanModifyFileExtensionsChange.push_back(
        [this] { if (ButtonRepair) ButtonRepair->setEnabled(true); });
    FillCalcLists();
    PageControlMain()->setCurrentWidget(fSheets[psDialogSettings]);
    FillFileExtList();
    for (TFolderGroup& g : FolderGroups) g.Choose->setText(QString());
    LabelDefaultDB->setText(Tr("Standardordner fuer Datenbanken"));
    CheckShowAddDatas->setVisible(false);
    PagesADS->setCurrentIndex(CheckOnlyOneADS->isChecked() ? 0 : 1);
    SetWantTree(true);
    FillPrinterLists();
    RefreshPDFLock();
    // The methods of the thermodynamics page and their state.
    ListMethods->clear();
    auto* fluidcal = new QTreeWidgetItem(ListMethods, {Tr("FLUIDCAL"), Tr("OK")});
    fluidcal->setData(0, Qt::UserRole, int(asOk));
    const bool refprop = RefPropInitialised();
    auto* nist = new QTreeWidgetItem(ListMethods,
                                     {QStringLiteral("NIST-REFPROP"), refprop ? Tr("OK") : Tr("Fehler")});
    nist->setData(0, Qt::UserRole, int(refprop ? asOk : asError));
    ApplyOptions(FOptions.get());
    // The pages are chosen in the tree: the hidden tabs of ten pages would
    // make the window as wide as all their captions together.
    int32_t pageWidth = 0;
    for (QWidget* sheet : fSheets)
        if (sheet) pageWidth = std::max(pageWidth, sheet->sizeHint().width());
    const QSize hint = sizeHint();
    const int32_t tabs = PageControlMain()->sizeHint().width();
    if (tabs > pageWidth + Scale(24)) resize(hint.width() - tabs + pageWidth + Scale(24), hint.height());
}

TFormMainOptions::~TFormMainOptions() {
    // The fields leave the module before it goes with the dialog.
    for (TCalcNumContainer* f : {FieldStandardConditions, FieldTN0, FieldPN0, FieldPEnv})
        if (f) f->SetCalcSource(nullptr);
    fCalcSource->SetLinkedCalcModule(nullptr);
    fMessages->RemoveCalcModule(fCMTemplate);
    delete fCMTemplate;
    fCMTemplate = nullptr;
}

QWidget* TFormMainOptions::PageSheet(teOptionPages Page) const {
    return fSheets[Page];
}

// ---- the pages ----------------------------------------------------------------------------

void TFormMainOptions::BuildDialogSettings(QWidget* Sheet) {
    auto* layout = new QVBoxLayout(Sheet);
    GroupColors = new QGroupBox(Tr("Farben"), Sheet);
    GroupColors->setObjectName(QStringLiteral("GroupColors"));
    auto* colors = new QGridLayout(GroupColors);
    for (int32_t row = 0; row < int32_t(ColorRows.size()); ++row) {
        const TColorRowDef& def = cColorRows[row];
        TColorRow& r = ColorRows[row];
        r.Sample = new QLineEdit(GroupColors);
        r.Sample->setObjectName(QStringLiteral("EditColor%1").arg(row + 1));
        r.Sample->setReadOnly(true);
        r.Sample->setFocusPolicy(Qt::NoFocus);
        if (def.LabelRow) {
            r.Label = new QLabel(Tr(def.Caption), GroupColors);
            r.Label->setObjectName(QStringLiteral("LabelColor%1").arg(row + 1));
            r.Want = new QCheckBox(GroupColors);
            r.Want->setObjectName(row == 5 ? QStringLiteral("CheckWantImportant")
                                           : QStringLiteral("CheckWantMissing"));
            auto* cell = new QHBoxLayout;
            cell->addWidget(r.Want);
            cell->addWidget(r.Label, 1);
            colors->addLayout(cell, row, 0);
            // The missing value has an empty sample; the important label none.
            if (row == 5) r.Sample->setVisible(false);
            colors->addWidget(r.Sample, row, 1);
        } else {
            r.Sample->setText(Tr(def.Caption));
            colors->addWidget(r.Sample, row, 0, 1, 2);
        }
        r.TextButton = new QPushButton(Tr("Schriftfarbe"), GroupColors);
        r.TextButton->setObjectName(QStringLiteral("ButtonTx%1").arg(row + 1));
        r.TextButton->setProperty("Tag", row + 1);
        r.TextButton->setAutoDefault(false);
        colors->addWidget(r.TextButton, row, 2);
        connect(r.TextButton, &QPushButton::clicked, this,
                [this, b = r.TextButton] { ColorButtonClick(b); });
        if (def.HasBackground) {
            r.BgButton = new QPushButton(Tr("Hintergrund"), GroupColors);
            r.BgButton->setObjectName(QStringLiteral("ButtonBg%1").arg(row + 1));
            r.BgButton->setProperty("Tag", row + 1);
            r.BgButton->setAutoDefault(false);
            colors->addWidget(r.BgButton, row, 3);
            connect(r.BgButton, &QPushButton::clicked, this,
                    [this, b = r.BgButton] { ColorButtonClick(b); });
        }
    }
    colors->setColumnStretch(1, 1);
    layout->addWidget(GroupColors);

    auto* look = new QGroupBox(Tr("Aussehen"), Sheet);
    look->setObjectName(QStringLiteral("GroupAppearance"));
    auto* lookLayout = new QGridLayout(look);
    auto* expLabel = new QLabel(Tr("Zahlenformat fuer Zahlen mit Exponent:"), look);
    ComboExpStep = List("ComboExpStep", {"1 Stelle", "Exponent durch 3 teilbar"}, look);
    expLabel->setBuddy(ComboExpStep);
    lookLayout->addWidget(expLabel, 0, 0);
    lookLayout->addWidget(ComboExpStep, 0, 1, Qt::AlignLeft);
    CheckBoldUnits = Check("CheckBoldUnits", "&Geaenderte Einheiten fett darstellen", look);
    CheckShowAddDatas = Check("CheckShowAddDatas",
                              "&Benutzerdefinierte Daten in der Eingabemaske anzeigen", look);
    CheckHideAddDatas = Check("CheckHideAddDatas",
                              "&Benutzerdefinierte Daten in der Minus-Ansicht ausblenden", look);
    CheckDefaultToolBars = Check("CheckDefaultToolBars",
                                 "&Standard fuer Menues und Werkzeugleisten wiederherstellen", look);
    CheckShowRecentItemsFirst =
        Check("CheckShowRecentItemsFirst", "&Persoenlich angepasste Menues verwenden", look);
    int32_t row = 1;
    for (QCheckBox* box : {CheckBoldUnits, CheckShowAddDatas, CheckHideAddDatas,
                           CheckDefaultToolBars, CheckShowRecentItemsFirst})
        lookLayout->addWidget(box, row++, 0, 1, 2);
    lookLayout->setColumnStretch(2, 1);
    layout->addWidget(look);

    auto* more = new QGroupBox(Tr("Weitere Einstellungen"), Sheet);
    more->setObjectName(QStringLiteral("GroupMore"));
    auto* moreLayout = new QGridLayout(more);
    EditFileHistoryCount = IntegerEdit("EditFileHistoryCount", 1, 50, more);
    EditUndoCount = IntegerEdit("EditUndoCount", 1, 100, more);
    EditRecentUnitCount = IntegerEdit("EditRecentUnitCount", 2, 10, more);
    EditMessagesCount = IntegerEdit("EditMessagesCount", 1, 20, more);
    ComboScrollMouseMode =
        List("ComboScrollMouseMode", {"Standard", "Wie Tabulatortaste", "Wie Enter"}, more);
    const std::pair<const char*, QWidget*> rows[] = {
        {"&Liste der zuletzt geoeffneten Dateien:", EditFileHistoryCount},
        {"&Rueckgaengig machen von Schritten:", EditUndoCount},
        {"Liste der zuletzt benutzten &Einheiten:", EditRecentUnitCount},
        {"Anzahl der &Meldungen in der Liste:", EditMessagesCount},
    };
    row = 0;
    for (const auto& [text, edit] : rows) {
        auto* label = new QLabel(Tr(text), more);
        label->setBuddy(edit);
        moreLayout->addWidget(label, row, 0);
        moreLayout->addWidget(edit, row++, 1, Qt::AlignLeft);
    }
    CheckOldFileWarning = Check("CheckOldFileWarning",
                                "&Hinweis beim Oeffnen von Berechnungen alter Fluvon-Versionen", more);
    moreLayout->addWidget(CheckOldFileWarning, row++, 0, 1, 2);
    auto* wheel = new QLabel(Tr("Verhalten des Mausrads:"), more);
    wheel->setBuddy(ComboScrollMouseMode);
    moreLayout->addWidget(wheel, row, 0);
    moreLayout->addWidget(ComboScrollMouseMode, row, 1, Qt::AlignLeft);
    moreLayout->setColumnStretch(2, 1);
    layout->addWidget(more);

    CheckResetUserSettings =
        Check("CheckResetUserSettings",
              "Alle benutzerspezifischen Einstellungen zuruecksetzen (erfordert Neustart)", Sheet);
    layout->addWidget(CheckResetUserSettings);
    layout->addStretch(1);
}

void TFormMainOptions::BuildPDFSettings(QWidget* Sheet) {
    auto* layout = new QVBoxLayout(Sheet);
    GroupPDFSecurity = new QGroupBox(Tr("Sicherheitseinstellungen des Fluvon PDF-Interface"), Sheet);
    GroupPDFSecurity->setObjectName(QStringLiteral("GroupPDFSecurity"));
    auto* security = new QVBoxLayout(GroupPDFSecurity);
    CheckPDFLock = Check("CheckPDFLock", "&PDF-Dokumente vor weiterer Bearbeitung schuetzen",
                         GroupPDFSecurity);
    security->addWidget(CheckPDFLock);
    layout->addWidget(GroupPDFSecurity);
    auto* printers = new QGroupBox(Tr("Alternativen fuer das Fluvon PDF-Interface"), Sheet);
    printers->setObjectName(QStringLiteral("GroupPrinters"));
    auto* grid = new QGridLayout(printers);
    ComboPreviewPrinter = new QComboBox(printers);
    ComboPreviewPrinter->setObjectName(QStringLiteral("ComboPreviewPrinter"));
    ComboExportPrinter = new QComboBox(printers);
    ComboExportPrinter->setObjectName(QStringLiteral("ComboExportPrinter"));
    int32_t row = 0;
    for (const auto& [text, combo] :
         {std::pair<const char*, QComboBox*>{"Drucker fuer die Druckvorschau:", ComboPreviewPrinter},
          {"Drucker fuer den Export:", ComboExportPrinter}}) {
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        auto* label = new QLabel(Tr(text), printers);
        label->setBuddy(combo);
        grid->addWidget(label, row, 0);
        grid->addWidget(combo, row++, 1);
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { RefreshPDFLock(); });
    }
    grid->setColumnStretch(1, 1);
    layout->addWidget(printers);
    auto* printing = new QGroupBox(Tr("Ausdruck"), Sheet);
    printing->setObjectName(QStringLiteral("GroupPrintPrinter"));
    auto* printingGrid = new QGridLayout(printing);
    ComboPrintPrinter = new QComboBox(printing);
    ComboPrintPrinter->setObjectName(QStringLiteral("ComboPrintPrinter"));
    ComboPrintPrinter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* printLabel = new QLabel(Tr("Drucker fuer den Ausdruck ohne Dialog:"), printing);
    printLabel->setBuddy(ComboPrintPrinter);
    printingGrid->addWidget(printLabel, 0, 0);
    printingGrid->addWidget(ComboPrintPrinter, 0, 1);
    printingGrid->setColumnStretch(1, 1);
    layout->addWidget(printing);
    layout->addStretch(1);
}

void TFormMainOptions::BuildSchemes(QWidget* Sheet) {
    auto* layout = new QVBoxLayout(Sheet);
    auto* ads = new QGroupBox(Tr("Benutzerdefinierte Daten:"), Sheet);
    ads->setObjectName(QStringLiteral("GroupAddDatas"));
    auto* adsLayout = new QVBoxLayout(ads);
    PanelOnlyOneADS = new QWidget(ads);
    PanelOnlyOneADS->setObjectName(QStringLiteral("PanelOnlyOneADS"));
    auto* panel = new QHBoxLayout(PanelOnlyOneADS);
    panel->setContentsMargins(0, 0, 0, 0);
    CheckOnlyOneADS = Check("CheckOnlyOneADS", "Fuer alle Berechnungen gleich", PanelOnlyOneADS);
    panel->addWidget(CheckOnlyOneADS);
    panel->addStretch(1);
    adsLayout->addWidget(PanelOnlyOneADS);
    // Two sheets without tabs: one scheme for all, or one per calculation.
    PagesADS = new QStackedWidget(ads);
    PagesADS->setObjectName(QStringLiteral("PagesADS"));
    auto* one = new QWidget(PagesADS);
    auto* oneLayout = new QHBoxLayout(one);
    oneLayout->setContentsMargins(0, 0, 0, 0);
    auto* schemeLabel = new QLabel(Tr("Schema:"), one);
    EditADScheme = new QLineEdit(one);
    EditADScheme->setObjectName(QStringLiteral("EditADScheme"));
    EditADScheme->setReadOnly(true);
    schemeLabel->setBuddy(EditADScheme);
    ButtonADScheme = new QToolButton(one);
    ButtonADScheme->setObjectName(QStringLiteral("ButtonADScheme"));
    ButtonADScheme->setText(QStringLiteral("..."));
    oneLayout->addWidget(schemeLabel);
    oneLayout->addWidget(EditADScheme, 1);
    oneLayout->addWidget(ButtonADScheme);
    connect(ButtonADScheme, &QToolButton::clicked, this, [this] { ChooseAddDataScheme(); });
    PagesADS->addWidget(one);
    auto* per = new QWidget(PagesADS);
    auto* perLayout = new QVBoxLayout(per);
    perLayout->setContentsMargins(0, 0, 0, 0);
    ListADS = TwoColumnList("ListADS", per);
    ButtonEditADS = new QPushButton(Tr("Voreinstellung bearbeiten"), per);
    ButtonEditADS->setObjectName(QStringLiteral("ButtonEditADS"));
    ButtonEditADS->setAutoDefault(false);
    auto* editAds = new QAction(Tr("Voreinstellung bearbeiten"), ListADS);
    ListADS->addAction(editAds);
    connect(editAds, &QAction::triggered, this, [this] { ChooseAddDataSchemeOfEntry(); });
    connect(ButtonEditADS, &QPushButton::clicked, this, [this] { ChooseAddDataSchemeOfEntry(); });
    connect(ListADS, &QTreeWidget::itemDoubleClicked, this,
            [this] { ChooseAddDataSchemeOfEntry(); });
    connect(ListADS, &QTreeWidget::currentItemChanged, this, [this] { RefreshListButtons(); });
    ListADS->setMaximumHeight(ListADS->fontMetrics().height() * 9);
    perLayout->addWidget(ListADS, 1);
    perLayout->addWidget(ButtonEditADS, 0, Qt::AlignLeft);
    PagesADS->addWidget(per);
    adsLayout->addWidget(PagesADS, 1);
    connect(CheckOnlyOneADS, &QCheckBox::toggled, this, [this](bool On) {
        PagesADS->setCurrentIndex(On ? 0 : 1);
    });
    layout->addWidget(ads);

    auto* schemes = new QGroupBox(Tr("Schemata"), Sheet);
    schemes->setObjectName(QStringLiteral("GroupSchemes"));
    auto* grid = new QGridLayout(schemes);
    int32_t row = 0;
    for (const auto& [text, digits] :
         {std::pair<const char*, bool>{"Einheitenschema:", false}, {"Signifikante Stellen:", true}}) {
        auto* label = new QLabel(Tr(text), schemes);
        auto* edit = new QLineEdit(schemes);
        edit->setObjectName(digits ? QStringLiteral("EditSigniScheme") : QStringLiteral("EditUnitScheme"));
        edit->setReadOnly(true);
        edit->installEventFilter(this);
        label->setBuddy(edit);
        auto* button = new QToolButton(schemes);
        button->setObjectName(digits ? QStringLiteral("ButtonSigniScheme")
                                     : QStringLiteral("ButtonUnitScheme"));
        button->setText(QStringLiteral("..."));
        connect(button, &QToolButton::clicked, this, [this, d = digits] { ChooseUnitScheme(d); });
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(button, row++, 2);
        (digits ? EditSigniScheme : EditUnitScheme) = edit;
    }
    grid->setColumnStretch(1, 1);
    layout->addWidget(schemes);

    auto* standards = new QGroupBox(Tr("Berechnungsstandards"), Sheet);
    standards->setObjectName(QStringLiteral("GroupStandards"));
    auto* sLayout = new QGridLayout(standards);
    ComboPreferredStandard = List("ComboPreferredStandard", {"Default", "ISO", "ASME"}, standards);
    ComboPreferredPipeClass = List("ComboPreferredPipeClass",
                                   {"Default", "DIN (veraltet)", "ANSI", "EN (metrisch)"}, standards);
    row = 0;
    for (const auto& [text, combo] :
         {std::pair<const char*, QComboBox*>{"Bevorzugte Norm:", ComboPreferredStandard},
          {"Bevorzugte Rohrklasse:", ComboPreferredPipeClass}}) {
        auto* label = new QLabel(Tr(text), standards);
        label->setBuddy(combo);
        sLayout->addWidget(label, row, 0);
        sLayout->addWidget(combo, row++, 1, Qt::AlignLeft);
    }
    const auto field = [&](const char* Name, const char* Item) {
        auto* f = new TCalcNumContainer(standards);
        f->setObjectName(QLatin1String(Name));
        f->SetCalcNumContParam(fFieldParam);
        f->SetCalcNumContAllign(fFieldAlign);
        f->SetDetailLevel(dlHigh);
        f->SetLabelStyle(ExtCalcControls::lsLong);
        f->SetLongLabelWidth(cFieldLabelWidth);
        f->SetWidth(fFieldAlign->ScaledWidth());
        f->setMinimumSize(fFieldAlign->ScaledWidth(), f->height());
        f->SetCalcSource(fCalcSource);
        f->SetCalcItemName(QLatin1String(Item));
        sLayout->addWidget(f, row++, 0, 1, 3, Qt::AlignLeft);
        return f;
    };
    FieldStandardConditions = field("FieldStandardConditions", "StandardConditions");
    FieldTN0 = field("FieldTN0", "TN0");
    FieldPN0 = field("FieldPN0", "PN0");
    FieldPEnv = field("FieldPEnv", "PEnv");
    FieldPEnv->setVisible(false);
    sLayout->setColumnStretch(2, 1);
    layout->addWidget(standards);
    layout->addWidget(Hint("Hier koennen Sie die Schemata waehlen, die standardmaessig verwendet "
                           "werden, wenn der Berechnungsdialog geoeffnet oder eine neue Berechnung "
                           "angelegt wird.",
                           Sheet));
    layout->addStretch(1);
}

void TFormMainOptions::BuildDatabase(QWidget* Sheet) {
    auto* layout = new QVBoxLayout(Sheet);
    for (int32_t g = 0; g < int32_t(FolderGroups.size()); ++g) {
        const TFolderDef& def = cFolders[g];
        TFolderGroup& group = FolderGroups[g];
        group.Group = new QGroupBox(Tr(def.Caption), Sheet);
        group.Group->setObjectName(QLatin1String(def.GroupName));
        auto* grid = new QGridLayout(group.Group);
        int32_t row = 0;
        if (g == cDefaultDBGroup) {
            LabelDefaultDB = new QLabel(group.Group);
            LabelDefaultDB->setObjectName(QStringLiteral("LabelDefaultDB"));
            grid->addWidget(LabelDefaultDB, row++, 0, 1, 3);
        }
        group.Combo = new QComboBox(group.Group);
        group.Combo->setObjectName(QLatin1String(def.ComboName));
        group.Combo->setEditable(true);
        group.Combo->setInsertPolicy(QComboBox::NoInsert);
        group.Combo->setMinimumContentsLength(40);
        group.Combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        group.Combo->installEventFilter(this);
        group.Combo->lineEdit()->installEventFilter(this);
        group.Choose = new QToolButton(group.Group);
        group.Choose->setObjectName(QStringLiteral("ButtonChoose%1").arg(g));
        group.Choose->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        group.Reset = new QToolButton(group.Group);
        group.Reset->setObjectName(QStringLiteral("ButtonReset%1").arg(g));
        group.Reset->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
        group.Reset->setToolTip(Tr("Suchpfad auf den Standard zuruecksetzen"));
        grid->addWidget(group.Combo, row, 0);
        grid->addWidget(group.Choose, row, 1);
        grid->addWidget(group.Reset, row++, 2);
        grid->setColumnStretch(0, 1);
        connect(group.Choose, &QToolButton::clicked, this, [this, g] { ChooseFolder(g); });
        connect(group.Reset, &QToolButton::clicked, this, [this, g] { ResetFolder(g); });
        if (g == cDefaultDBGroup) {
            CheckUseDefaultDBPath = Check("CheckUseDefaultDBPath",
                                          "Alle Datenbanken im Standardordner verwenden", group.Group);
            ButtonAdvanced = new QPushButton(Tr("Erweitert..."), group.Group);
            ButtonAdvanced->setObjectName(QStringLiteral("ButtonAdvanced"));
            ButtonAdvanced->setAutoDefault(false);
            auto* line = new QHBoxLayout;
            line->addWidget(CheckUseDefaultDBPath);
            line->addStretch(1);
            line->addWidget(ButtonAdvanced);
            grid->addLayout(line, row, 0, 1, 3);
            connect(CheckUseDefaultDBPath, &QCheckBox::toggled, this,
                    [this](bool On) { if (!fApplying) SetUseDefaultDBPath(On); });
            connect(ButtonAdvanced, &QPushButton::clicked, this, [this] { ButtonAdvancedClick(); });
        }
        layout->addWidget(group.Group);
    }
    // The server mode is kept as it stands; the dialog never shows it.
    PanelSQL = new QWidget(Sheet);
    PanelSQL->setObjectName(QStringLiteral("PanelSQL"));
    PanelSQL->setVisible(false);
    layout->addWidget(PanelSQL);
    layout->addStretch(1);
}

void TFormMainOptions::BuildFileExtensions(QWidget* Sheet) {
    auto* layout = new QVBoxLayout(Sheet);
    layout->addWidget(Hint("Hier sehen Sie, welche Dateien mit Fluvon verknuepft sind. Waehlen Sie "
                           "[Reparieren], um alle Berechnungsdateien mit Fluvon zu verknuefpfen.",
                           Sheet));
    ListFileExt = new QListWidget(Sheet);
    ListFileExt->setObjectName(QStringLiteral("ListFileExt"));
    ListFileExt->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(ListFileExt, 1);
    auto* buttons = new QHBoxLayout;
    ButtonRepair = new QPushButton(Tr("Reparieren"), Sheet);
    ButtonRepair->setObjectName(QStringLiteral("ButtonRepair"));
    ButtonRelease = new QPushButton(Tr("Freigeben"), Sheet);
    ButtonRelease->setObjectName(QStringLiteral("ButtonRelease"));
    for (QPushButton* b : {ButtonRepair, ButtonRelease}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(ButtonRepair, &QPushButton::clicked, this, [this] { ActionRepairExecute(); });
    connect(ButtonRelease, &QPushButton::clicked, this, [this] { ActionReleaseExecute(); });
}

void TFormMainOptions::BuildTemplates(QWidget* Sheet) {
    auto* layout = new QVBoxLayout(Sheet);
    ListTemplates = TwoColumnList("ListTemplates", Sheet);
    auto* edit = new QAction(Tr("Voreinstellung bearbeiten"), ListTemplates);
    auto* del = new QAction(Tr("Voreinstellung loeschen"), ListTemplates);
    ListTemplates->addActions({edit, del});
    connect(edit, &QAction::triggered, this, [this] { ChooseTemplateOfEntry(); });
    connect(del, &QAction::triggered, this, [this] { DeleteTemplateOfEntry(); });
    connect(ListTemplates, &QTreeWidget::itemDoubleClicked, this, [this] { ChooseTemplateOfEntry(); });
    connect(ListTemplates, &QTreeWidget::currentItemChanged, this, [this] { RefreshListButtons(); });
    layout->addWidget(ListTemplates, 1);
    ButtonEditTemplate = new QPushButton(Tr("Voreinstellung bearbeiten"), Sheet);
    ButtonEditTemplate->setObjectName(QStringLiteral("ButtonEditTemplate"));
    ButtonEditTemplate->setAutoDefault(false);
    connect(ButtonEditTemplate, &QPushButton::clicked, this, [this] { ChooseTemplateOfEntry(); });
    layout->addWidget(ButtonEditTemplate, 0, Qt::AlignLeft);
    layout->addWidget(Hint("Hier koennen Sie die Vorlagen fuer die Berechnungen waehlen, die "
                           "standardmaessig verwendet werden, wenn eine neue Berechnung erstellt "
                           "wird.",
                           Sheet));
}

void TFormMainOptions::BuildControlValves(QWidget* Sheet) {
    auto* layout = new QVBoxLayout(Sheet);
    auto* selection = new QGroupBox(Tr("Einstellungen fuer die Ventilauswahl"), Sheet);
    selection->setObjectName(QStringLiteral("GroupCvSelection"));
    auto* grid = new QGridLayout(selection);
    EditCvFlowReserve = IntegerEdit("EditCvFlowReserve", 5, 50, selection);
    auto* label = new QLabel(Tr("Durchflussreserve"), selection);
    label->setBuddy(EditCvFlowReserve);
    grid->addWidget(label, 0, 0);
    grid->addWidget(EditCvFlowReserve, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), selection), 0, 2);
    grid->setColumnStretch(3, 1);
    grid->addWidget(Hint("Der empfohlene Kvs-Wert wird so berechnet, dass dem ersten Betriebspunkt "
                         "eine minimale Durchflussreserve zur Verfuegung steht.",
                         selection),
                    1, 0, 1, 4);
    layout->addWidget(selection);
    GroupCvNew = new QGroupBox(Tr("Einstellungen fuer neue Berechnungen"), Sheet);
    GroupCvNew->setObjectName(QStringLiteral("GroupCvNew"));
    auto* news = new QVBoxLayout(GroupCvNew);
    CheckCvRecommendChar = Check("CheckCvRecommendChar", "Regelungsempfehlung", GroupCvNew);
    CheckCvOptimization =
        Check("CheckCvOptimization", "Detaillierte Berechnung der Systemkennlinie", GroupCvNew);
    CheckCvNoiseAnalysis = Check("CheckCvNoiseAnalysis", "Detaillierte Schallberechnung", GroupCvNew);
    for (QCheckBox* b : {CheckCvRecommendChar, CheckCvOptimization, CheckCvNoiseAnalysis})
        news->addWidget(b);
    layout->addWidget(GroupCvNew);
    layout->addStretch(1);
}

void TFormMainOptions::BuildFlowMeters(QWidget* Sheet) {
    auto* layout = new QVBoxLayout(Sheet);
    CheckFMInterpolateSL =
        Check("CheckFMInterpolateSL", "Ein- und Auslauflaengen interpolieren", Sheet);
    layout->addWidget(CheckFMInterpolateSL);
    layout->addStretch(1);
}

void TFormMainOptions::BuildActValve(QWidget* Sheet) {
    auto* layout = new QVBoxLayout(Sheet);
    layout->addWidget(Hint("Hier koennen Sie die Vorgabewerte der Korrekturfaktoren fuer "
                           "besondere Anwendungen (ODCF) anpassen.",
                           Sheet));
    ButtonODCF = new QPushButton(Tr("ODCF-Einstellungen..."), Sheet);
    ButtonODCF->setObjectName(QStringLiteral("ButtonODCF"));
    ButtonODCF->setAutoDefault(false);
    connect(ButtonODCF, &QPushButton::clicked, this, [this] { ButtonODCFClick(); });
    layout->addWidget(ButtonODCF, 0, Qt::AlignLeft);
    layout->addStretch(1);
}

void TFormMainOptions::BuildThermodyn(QWidget* Sheet) {
    auto* layout = new QVBoxLayout(Sheet);
    auto* ext = new QGroupBox(Tr("Einstellungen fuer erweiterte Berechnungsmethoden"), Sheet);
    ext->setObjectName(QStringLiteral("GroupNIST"));
    auto* extLayout = new QHBoxLayout(ext);
    auto* label = new QLabel(Tr("Moechten Sie NIST-REFPROP verwenden"), ext);
    ComboUseRefProp = List("ComboUseRefProp", {"Jetzt nicht", "Ja", "Nein"}, ext);
    label->setBuddy(ComboUseRefProp);
    extLayout->addWidget(label);
    extLayout->addWidget(ComboUseRefProp);
    extLayout->addStretch(1);
    layout->addWidget(ext);
    auto* thermo = new QGroupBox(Tr("Thermodynamik"), Sheet);
    thermo->setObjectName(QStringLiteral("GroupThermodyn"));
    auto* tLayout = new QVBoxLayout(thermo);
    tLayout->addWidget(new QLabel(Tr("Verwendete Berechnungsmethoden:"), thermo));
    ListMethods = new QTreeWidget(thermo);
    ListMethods->setObjectName(QStringLiteral("ListMethods"));
    ListMethods->setColumnCount(2);
    ListMethods->setHeaderHidden(true);
    ListMethods->setRootIsDecorated(false);
    ListMethods->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    ListMethods->setMaximumHeight(ListMethods->fontMetrics().height() * 5);
    tLayout->addWidget(ListMethods);
    tLayout->addWidget(Hint("Mit dem optionalen Thermodynamikmodul kann Fluvon mit hoechster "
                            "Genauigkeit stoffspezifische Daten von Reinstoffen und Gemischen auf "
                            "Grundlage thermodynamischer Zustandsgleichungen berechnen.",
                            thermo));
    layout->addWidget(thermo);
    layout->addStretch(1);
}
