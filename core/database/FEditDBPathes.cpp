#include "core/database/FEditDBPathes.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Dialogs.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/database/UFolderChanger.h"
#include "core/windows/UMainOptions.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constinit const TResourceString rsFaultyDBPaths{u"rsFaultyDBPaths", u"Fehlerhafte Datenbankpfade!"};
constinit const TResourceString rsMayNotWork{u"rsMayNotWork",
                                             u"FLUVON funktioniert moeglicherweise nicht korrekt!"};
constinit const TResourceString rsTakeDefaultPaths{u"rsTakeDefaultPaths", u"Standardpfade uebernehmen?"};

struct TRowSpec {
    const char* Caption;
    const char* Hint;
    const char* Option;
    teFQRegistryFields Field;
    TEDataFolder Folder;
};

const std::array<TRowSpec, TFormEditDBPathes::cRowCount> cRows{{
    {"Stoffdatenbank", "Stoffdatenbank oeffnen", "PropertiesDBPath", ofPropertiesDB, fPropertiesDB},
    {"Materialdatenbank", "Werkstoff- und Rohrklassendatenbank oeffnen", "MaterialsDBPath",
     ofMaterialsDB, fMaterialsDB},
    {"Sicherheitsventildatenbank", "Sicherheitsventildatenbank oeffnen", "SafetyValvesDBPath",
     ofSafetyValvesDB, fSafetyValvesDB},
    {"Stellventildatenbank", "Stellventildatenbank oeffnen", "ControlValvesDBPath",
     ofControlValvesDB, fControlValvesDB},
    {"Normmotorentabelle", "Normmotorentabelle oeffnen", "PumpMotorDBPath", ofPumpMotorDB,
     fPumpMotorDB},
    {"Wirkdruckgeberdatenbank", "Wirkdruckgeberdatenbank oeffnen", "FlowMeterDBPath",
     ofFlowMeterDB, fFlowMeterDB},
    {"Rohrleitungswiderstaende", "Rohrleitungswiderstaende oeffnen", "ZetaValuesDBPath", ofZetaDB,
     fZetaValuesDB},
    {"Berstscheibendatenbank", "Berstscheibendatenbank oeffnen", "RuptureDiscDBPath",
     ofRuptureDiscDB, fRuptureDiscDB},
    {"Ventildatenbank fuer automatisierte Armaturen",
     "Ventildatenbank fuer automatisierte Armaturen oeffnen", "AVValvesDBPath", ofAVValvesDB,
     fAVValvesDB},
    {"Antriebsdatenbank fuer automatisierte Armaturen",
     "Antriebsdatenbank fuer automatisierte Armaturen oeffnen", "AVActuatorsDBPath",
     ofAVActuatorsDB, fAVActuatorsDB},
    {"E-Antriebsdatenbank fuer automatisierte Armaturen",
     "E-Antriebsdatenbank fuer automatisierte Armaturen oeffnen", "AVEActuatorsDBPath",
     ofAVEActuatorsDB, fAVEActuatorsDB},
}};

// The rows in the order of the folder lists: substances, materials, control
// valves, flow meters, safety valves, resistances, pump motors, rupture
// discs, actuated valves, actuators, electric actuators.
constexpr std::array<int, TFormEditDBPathes::cRowCount> cListOrder{0, 1, 3, 5, 2, 6, 4, 7, 8, 9, 10};

QString T(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

} // namespace

TFormEditDBPathes::TFormEditDBPathes(QWidget* AOwner)
    : TFormMinMax(AOwner), FOptions(std::make_unique<TMainOptions>()) {
    setObjectName(QStringLiteral("FormEditDBPathes"));
    setWindowTitle(T("Datenbankordner"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(T("Ordner der Datenbanken"), this);
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(3, 1);
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon resetIcon = style()->standardIcon(QStyle::SP_DialogResetButton);
    for (int i = 0; i < cRowCount; ++i) {
        TRow& row = Rows[i];
        const TRowSpec& entry = cRows[i];
        row.Label = new QLabel(T(entry.Caption), group);
        row.Open = new QToolButton(group);
        row.Open->setIcon(folderIcon);
        row.Open->setToolTip(T(entry.Hint));
        row.Open->setAccessibleName(T(entry.Hint));
        row.Reset = new QToolButton(group);
        row.Reset->setIcon(resetIcon);
        row.Reset->setToolTip(T("Suchpfad auf den Standard zuruecksetzen"));
        row.Reset->setAccessibleName(row.Reset->toolTip());
        row.Folder = new QComboBox(group);
        row.Folder->setObjectName(QString::fromLatin1(entry.Option));
        row.Folder->setEditable(true);
        row.Folder->setInsertPolicy(QComboBox::NoInsert);
        row.Folder->setMinimumContentsLength(40);
        row.Folder->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        row.Label->setBuddy(row.Folder);
        grid->addWidget(row.Label, i, 0);
        grid->addWidget(row.Open, i, 1);
        grid->addWidget(row.Reset, i, 2);
        grid->addWidget(row.Folder, i, 3);
        connect(row.Open, &QToolButton::clicked, this, [this, i] { OpenRow(i, false); });
        connect(row.Reset, &QToolButton::clicked, this, [this, i] { ResetRow(i); });
        connect(row.Folder->lineEdit(), &QLineEdit::textEdited, this, [this, i] {
            if (!FFilling) FPendingExit = i;
        });
        connect(row.Folder, &QComboBox::activated, this, [this, i] {
            if (!FFilling) FPendingExit = i;
        });
        row.Folder->installEventFilter(this);
        row.Folder->lineEdit()->installEventFilter(this);
    }
    layout->addWidget(group, 1);
    auto* buttons = new QHBoxLayout;
    ButtonStandard = new QPushButton(T("Standard"), this);
    ButtonStandard->setToolTip(T("Alle Suchpfade auf den Standard zuruecksetzen"));
    buttons->addWidget(ButtonStandard);
    buttons->addStretch(1);
    ButtonOK = new QPushButton(T("OK"), this);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(T("Abbrechen"), this);
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);
    connect(ButtonStandard, &QPushButton::clicked, this, [this] { SetStandard(); });
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Tab: each row's folder after its buttons, then Standard, OK, Cancel.
    QWidget* previous = nullptr;
    for (const TRow& row : Rows)
        for (QWidget* w : {static_cast<QWidget*>(row.Open), static_cast<QWidget*>(row.Reset),
                           static_cast<QWidget*>(row.Folder)}) {
            if (previous) setTabOrder(previous, w);
            previous = w;
        }
    for (QWidget* w : {static_cast<QWidget*>(ButtonStandard), static_cast<QWidget*>(ButtonOK),
                       static_cast<QWidget*>(ButtonCancel)}) {
        setTabOrder(previous, w);
        previous = w;
    }
    FillCombos();
    ColorLabels();
}

TFormEditDBPathes::~TFormEditDBPathes() = default;

void TFormEditDBPathes::InitOptions(const TMainOptions* NewOptions) {
    if (NewOptions) FOptions->Assign(NewOptions);
    FTypedFolders.clear();
    FPendingExit = -1;
    FillCombos();
    ColorLabels();
}

QString TFormEditDBPathes::RowFolder(int Row) const {
    return FOptions->property(cRows[Row].Option).toString();
}

void TFormEditDBPathes::SetRowFolder(int Row, const QString& Folder) {
    FOptions->setProperty(cRows[Row].Option, Folder);
}

void TFormEditDBPathes::FillCombos() {
    QStringList list;
    const auto add = [&list](const QString& Folder) {
        if (!Folder.isEmpty() && !list.contains(Folder)) list.append(Folder);
    };
    add(FOptions->DefaultDBPath());
    for (int row : cListOrder)
        add(RowFolder(row));
    add(FOptions->PublicTemplatePath());
    for (const QString& typed : FTypedFolders)
        add(typed);
    FFilling = true;
    auto done = qScopeGuard([this] { FFilling = false; });
    for (int i = 0; i < cRowCount; ++i) {
        QComboBox* combo = Rows[i].Folder;
        combo->clear();
        combo->addItems(list);
        combo->setCurrentIndex(int(list.indexOf(RowFolder(i))));
        combo->setToolTip(combo->currentText());
    }
}

void TFormEditDBPathes::ColorLabels() {
    TMainOptions* global = UMainOptions::MainOptions();
    for (int i = 0; i < cRowCount; ++i) {
        QColor color = palette().color(QPalette::WindowText);
        if (global->DefaultDBPaths().Contains(cRows[i].Folder)) color = QColor(Qt::blue);
        if (global->FaultyDBPaths().Contains(cRows[i].Folder)) color = QColor(Qt::red);
        QPalette p = Rows[i].Label->palette();
        p.setColor(QPalette::WindowText, color);
        Rows[i].Label->setPalette(p);
    }
}

void TFormEditDBPathes::OpenRow(int Row, bool FromCombo) {
    QString folder = Rows[Row].Folder->currentText();
    const QString typed = folder;
    if (FOptions->GetFolderPath(folder, Rows[Row].Label->text(), FromCombo, cRows[Row].Field, QString()))
        SetRowFolder(Row, folder);
    else if (!typed.isEmpty() && !FTypedFolders.contains(typed))
        FTypedFolders.append(typed);
    FillCombos();
}

void TFormEditDBPathes::ResetRow(int Row) {
    SetRowFolder(Row, TMainOptions::GetDefaultDefaultDBPath(true));
    FillCombos();
}

void TFormEditDBPathes::SetStandard() {
    FOptions->BeginUpdate();
    for (int i = 0; i < cRowCount; ++i)
        SetRowFolder(i, QString());
    FOptions->SetPublicTemplatePath(QString());
    FOptions->EndUpdate();
    FillCombos();
}

void TFormEditDBPathes::RunPendingExit() {
    const int row = FPendingExit;
    FPendingExit = -1;
    if (row < 0) return;
    const QString text = Rows[row].Folder->currentText().trimmed();
    if (text.isEmpty()) {
        ResetRow(row);
        return;
    }
    SetRowFolder(row, text);
    FillCombos();
}

bool TFormEditDBPathes::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::FocusOut && FPendingExit >= 0) {
        const QComboBox* combo = Rows[FPendingExit].Folder;
        if (Watched == combo || Watched == combo->lineEdit()) RunPendingExit();
    }
    return TFormMinMax::eventFilter(Watched, Event);
}

void TFormEditDBPathes::done(int Result) {
    RunPendingExit();
    TMainOptions* global = UMainOptions::MainOptions();
    if (Result != QDialog::Accepted) {
        if (!global->FaultyDBPaths().IsEmpty() &&
            YRKComCtrls::YRKMessageDlg(rsFaultyDBPaths() + u'\n' + rsMayNotWork(), mtWarning, {mbOK},
                                       0) != mrOk)
            return;
        TFormMinMax::done(Result);
        return;
    }
    {
        // Every changed database folder is handed over from the one in use.
        global->SetWantDialogs(true);
        global->SetSaveDBPaths(true);
        global->SetPathUpdateCancelled(false);
        auto reset = qScopeGuard([global] {
            global->SetWantDialogs(false);
            global->SetSaveDBPaths(false);
        });
        global->Assign(FOptions.get());
    }
    ColorLabels();
    global->SaveToReg();
    if (global->PathUpdateCancelled()) return;
    if (!UFolderChanger::LoadAllDatabases()) {
        ColorLabels();
        return;
    }
    if (!global->DefaultDBPaths().IsEmpty()) {
        ColorLabels();
        if (YRKComCtrls::YRKMessageDlg(rsTakeDefaultPaths(), mtConfirmation, mbYesNo, 0) != mrYes)
            return;
        global->SaveToReg();
        global->DefaultDBPaths() = TDataFolders();
    }
    ColorLabels();
    TFormMinMax::done(QDialog::Accepted);
}
