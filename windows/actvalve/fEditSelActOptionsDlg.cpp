#include "windows/actvalve/fEditSelActOptionsDlg.h"

#include "base/controls/NumEdit.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/database/DBLayouts.h"
#include "core/database/DMAVActuator.h"
#include "core/database/DMElAct.h"
#include "shared/dialogs/fEditFQFavoritiesDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// The hints of the pages: wrapped, at the top, framed and in the highlight colour.
QLabel* StyleHint(QLabel* Label) {
    Label->setWordWrap(true);
    Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    Label->setMargin(4);
    QPalette palette = Label->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
    Label->setPalette(palette);
    return Label;
}

QLabel* NewHint(QWidget* Parent, const char* Name, const char16_t* Text) {
    auto* label = new QLabel(T(Text), Parent);
    label->setObjectName(QLatin1String(Name));
    return StyleHint(label);
}

// A threshold in whole per cent: caption, edit and unit in one row.
TFQNumEdit* AddThreshold(QGridLayout* Grid, const char* Name, const char16_t* Caption) {
    QWidget* parent = Grid->parentWidget();
    auto* edit = new TFQNumEdit(parent);
    edit->setObjectName(QLatin1String(Name));
    edit->DisplayFormat()->SetNumberFormat(nfInteger);
    edit->EditFormat()->SetNumberFormat(nfInteger);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-00000")) + 12);
    auto* label = new QLabel(T(Caption), parent);
    label->setBuddy(edit);
    // Three items a row; an empty grid already counts one row.
    const int row = Grid->count() / 3;
    Grid->addWidget(label, row, 0);
    Grid->addWidget(edit, row, 1);
    Grid->addWidget(new QLabel(QStringLiteral("%"), parent), row, 2);
    return edit;
}

int32_t Rounded(const TFQNumEdit* Edit) {
    // Half-way values go to the even neighbour.
    return int32_t(std::nearbyint(double(Edit->Value())));
}

} // namespace

TFormEditActSelOptionsDlg::TFormEditActSelOptionsDlg(QWidget* AOwner)
    : TFormOptionsDlg(AOwner), FManufacturers(std::make_unique<TClientDataSet>()) {
    setObjectName(QStringLiteral("FormEditActSelOptionsDlg"));
    setWindowTitle(T(u"Antriebsauswahl - Optionen"));
    SetHelpContext(45);
    FManufacturers->SetName(QStringLiteral("FAVActManufacturer"));
    DBLayouts::DeclareTable(*FManufacturers, DBLayouts::FAVManufacturer(),
                            QStringLiteral("ManufacturerName"));

    cxTabSheetFavorites = new QWidget;
    cxTabSheetFavorites->setObjectName(QStringLiteral("cxTabSheetFavorites"));
    FFavoritesPage = new TFavoritesPage(cxTabSheetFavorites);
    StyleHint(FFavoritesPage->Hint);
    SrcLabel = FFavoritesPage->SourceLabel;
    DstLabel = FFavoritesPage->DestLabel;
    SrcList = FFavoritesPage->Source;
    DstList = FFavoritesPage->Dest;
    IncludeBtn = FFavoritesPage->IncludeButton;
    IncAllBtn = FFavoritesPage->IncludeAllButton;
    ExcludeBtn = FFavoritesPage->ExcludeButton;
    ExAllBtn = FFavoritesPage->ExcludeAllButton;
    SrcLabel->setObjectName(QStringLiteral("SrcLabel"));
    DstLabel->setObjectName(QStringLiteral("DstLabel"));
    SrcList->setObjectName(QStringLiteral("SrcList"));
    DstList->setObjectName(QStringLiteral("DstList"));
    IncludeBtn->setObjectName(QStringLiteral("IncludeBtn"));
    IncAllBtn->setObjectName(QStringLiteral("IncAllBtn"));
    ExcludeBtn->setObjectName(QStringLiteral("ExcludeBtn"));
    ExAllBtn->setObjectName(QStringLiteral("ExAllBtn"));

    cxTabSheetThresholds = new QWidget;
    cxTabSheetThresholds->setObjectName(QStringLiteral("cxTabSheetThresholds"));
    auto* thresholds = new QVBoxLayout(cxTabSheetThresholds);
    thresholds->addWidget(NewHint(cxTabSheetThresholds, "LabelThresholdsHint",
                                  u"Hier koennen Sie die Schwellenwerte fuer die "
                                  u"Sicherheitsreserven bei der Antriebsauswahl festlegen. "));
    cxGroupBoxLongStillStand = new QGroupBox(T(u"MAST"), cxTabSheetThresholds);
    cxGroupBoxLongStillStand->setObjectName(QStringLiteral("cxGroupBoxLongStillStand"));
    auto* mast = new QGridLayout(cxGroupBoxLongStillStand);
    cxCalcEditMLower = AddThreshold(mast, "cxCalcEditMLower", u"Oberere Grenze");
    cxCalcEditMWarn = AddThreshold(mast, "cxCalcEditMWarn", u"Warngrenze");
    cxCalcEditMGood = AddThreshold(mast, "cxCalcEditMGood", u"Optimaler Wert");
    mast->setColumnStretch(3, 1);
    thresholds->addWidget(cxGroupBoxLongStillStand);
    cxGroupBoxFluid = new QGroupBox(T(u"Ventildrehmomente"), cxTabSheetThresholds);
    cxGroupBoxFluid->setObjectName(QStringLiteral("cxGroupBoxFluid"));
    auto* fluid = new QGridLayout(cxGroupBoxFluid);
    cxCalcEditQLower = AddThreshold(fluid, "cxCalcEditQLower", u"Unterere Grenze");
    cxCalcEditQWarn = AddThreshold(fluid, "cxCalcEditQWarn", u"Warngrenze");
    cxCalcEditQGood = AddThreshold(fluid, "cxCalcEditQGood", u"Optimaler Wert");
    cxCalcEditQUpper = AddThreshold(fluid, "cxCalcEditQUpper", u"Oberere Grenze");
    fluid->setColumnStretch(3, 1);
    thresholds->addWidget(cxGroupBoxFluid);
    ButtonReset = new QPushButton(T(u"Standard"), cxTabSheetThresholds);
    ButtonReset->setObjectName(QStringLiteral("ButtonReset"));
    ButtonReset->setAutoDefault(false);
    auto* reset = new QHBoxLayout;
    reset->addWidget(ButtonReset);
    reset->addStretch();
    thresholds->addLayout(reset);
    thresholds->addStretch();
    // Both groups line their edits up.
    int captions = 0;
    for (QGridLayout* grid : {mast, fluid})
        for (int row = 0; row < grid->rowCount(); ++row)
            if (const QLayoutItem* caption = grid->itemAtPosition(row, 0))
                captions = std::max(captions, caption->sizeHint().width());
    mast->setColumnMinimumWidth(0, captions);
    fluid->setColumnMinimumWidth(0, captions);

    cxTabSheetAirTorque = new QWidget;
    cxTabSheetAirTorque->setObjectName(QStringLiteral("cxTabSheetAirTorque"));
    auto* air = new QVBoxLayout(cxTabSheetAirTorque);
    air->addWidget(NewHint(cxTabSheetAirTorque, "LabelAirTorqueHint",
                           u"Hier koennen Sie festlegen, ob die in der Tabelle angezeigten "
                           u"Versorgungsluftdruecke die aktuelle Anwendung beruecksichtigen oder "
                           u"nicht."));
    cxCheckBoxConsiderApp = new QCheckBox(T(u"Anwendung beruecksichtigen"), cxTabSheetAirTorque);
    cxCheckBoxConsiderApp->setObjectName(QStringLiteral("cxCheckBoxConsiderApp"));
    air->addWidget(cxCheckBoxConsiderApp);
    air->addStretch();

    AddPage(cxTabSheetFavorites, T(u"Favoriten"));
    AddPage(cxTabSheetThresholds, T(u"Schwellenwerte"));
    AddPage(cxTabSheetAirTorque, T(u"Versorgungsluftdruecke"));
    // Without a drive medium there is no supply pressure to consider.
    PageList().MakeVisible(cxTabSheetAirTorque, false);
    SetWantTree(true);

    connect(ButtonReset, &QPushButton::clicked, this, [this] { ButtonResetClick(); });
    fAQCF = uActValveFormula::ActuatorRating()->AQCF();
    ShowThresholds();
    setMinimumSize(Scale(534), Scale(511));
    resize(Scale(534), Scale(511));
}

TFormEditActSelOptionsDlg::~TFormEditActSelOptionsDlg() = default;

void TFormEditActSelOptionsDlg::SetDriveMedium(teavDrive Value) {
    if (Value == FDriveMedium) return;
    FDriveMedium = Value;
    auto table = std::make_unique<TClientDataSet>();
    table->SetName(QStringLiteral("FAVActManufacturer"));
    bool supply = false;
    switch (Value) {
    case drPneumatic:
    case drHydraulic:
        table->CloneCursor(DMAVActuator::DataModuleAVActuator()->FAVActManufacturer, true);
        supply = true;
        break;
    case drElectric:
        table->CloneCursor(DMElAct::DataModuleEActuator()->FAEManufacturer, true);
        break;
    default:
        DBLayouts::DeclareTable(*table, DBLayouts::FAVManufacturer());
        break;
    }
    table->SetIndexFieldNames(QStringLiteral("ManufacturerName"));
    FManufacturers = std::move(table);
    PageList().MakeVisible(cxTabSheetAirTorque, supply);
    FillSourceList();
}

void TFormEditActSelOptionsDlg::SetShowFavorites(bool Value) {
    if (Value == FShowFavorites) return;
    FShowFavorites = Value;
    PageList().MakeVisible(cxTabSheetFavorites, Value);
}

void TFormEditActSelOptionsDlg::SetFavorites(TStringList& Favorites) {
    fFavorites = &Favorites;
    FillSourceList();
}

void TFormEditActSelOptionsDlg::SetHelpFileName(const QString& Value) {
    fHelpFileName = Value;
    ButtonHelp()->setVisible(!Value.isEmpty());
    if (UHtmlHelp::FQHtmlHelp && !Value.isEmpty())
        UHtmlHelp::FQHtmlHelp->RegisterForm(this, {Value}, {});
}

void TFormEditActSelOptionsDlg::FillSourceList() {
    FFavoritesPage->Fill(FManufacturers.get(), QStringLiteral("ManufacturerName"), fFavorites,
                         QStringLiteral("ManufacturerID"));
}

void TFormEditActSelOptionsDlg::ShowThresholds() {
    // The stem-torque thresholds are margins below 100 per cent of the
    // limit; the edits show the share of the limit itself.
    cxCalcEditMLower->SetValue(100 - fAQCF.MLower);
    cxCalcEditMWarn->SetValue(100 - fAQCF.MWarn);
    cxCalcEditMGood->SetValue(100 - fAQCF.MGood);
    cxCalcEditQLower->SetValue(fAQCF.QLower);
    cxCalcEditQWarn->SetValue(fAQCF.QWarn);
    cxCalcEditQGood->SetValue(fAQCF.QGood);
    cxCalcEditQUpper->SetValue(fAQCF.QUpper);
}

void TFormEditActSelOptionsDlg::TakeThresholds() {
    fAQCF.MLower = 100 - Rounded(cxCalcEditMLower);
    fAQCF.MWarn = 100 - Rounded(cxCalcEditMWarn);
    fAQCF.MGood = 100 - Rounded(cxCalcEditMGood);
    fAQCF.QLower = Rounded(cxCalcEditQLower);
    fAQCF.QWarn = Rounded(cxCalcEditQWarn);
    fAQCF.QGood = Rounded(cxCalcEditQGood);
    fAQCF.QUpper = Rounded(cxCalcEditQUpper);
}

void TFormEditActSelOptionsDlg::ButtonResetClick() {
    fAQCF = cDefaulfAQCF;
    ShowThresholds();
}

void TFormEditActSelOptionsDlg::done(int Result) {
    if (PageControlMain()->currentWidget() == cxTabSheetThresholds) {
        if (cxCalcEditMLower->hasFocus())
            cxCalcEditQLower->setFocus(Qt::OtherFocusReason);
        else
            cxCalcEditMLower->setFocus(Qt::OtherFocusReason);
    }
    if (Result == QDialog::Accepted) {
        if (fFavorites) FFavoritesPage->TakeInto(*fFavorites);
        TakeThresholds();
        TActuatorRating* rating = uActValveFormula::ActuatorRating();
        rating->SetAQCF(fAQCF);
        rating->SaveToReg();
    }
    TFormOptionsDlg::done(Result);
}
