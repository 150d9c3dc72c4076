// The valve edit window on the valve of a control-valve document.
#include "windows/controlvalves/fEditValve.h"

#include "base/forms/GraphicProc.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CalcMessager.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/UModuleWindowPages.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/MCMaValve.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/SCMaValve.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

constexpr int cWidth = 558;
constexpr int cMinHeight = 320;
constexpr TEDetailLevel cLevel = dlHigh;
// The display units of the flow coefficient: Kv and Cv.
constexpr int32_t cUnitKv = 2;
constexpr int32_t cUnitCv = 1;
// A description loaded in both standards is stored as such.
constexpr int32_t cStandardBoth = 3;

} // namespace

TFormEditValve::TFormEditValve(QWidget* AOwner) : TFormFluvon(AOwner) {
    setObjectName(QStringLiteral("FormEditValve"));
    setWindowTitle(Tr(u"Ventildaten"));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    SetHelpContext(cHelpContext);
    setMinimumSize(cWidth, cMinHeight);
    resize(cWidth, 760);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    fSCMaValve1 = new TSCMaValve(this);
    fSCMaValve1->setObjectName(QStringLiteral("SCMaValve1"));
    fSCMaValve1->SetActive(true);
    fCalcSource1 = new TCalcSource(this);
    fCalcSource1->setObjectName(QStringLiteral("CalcSource1"));
    fCalcSource1->SetLinkedCalcModule(fSCMaValve1);

    CreateControls();
    if (UHtmlHelp::FQHtmlHelp)
        UHtmlHelp::FQHtmlHelp->RegisterForm(this, {QStringLiteral("Stellventildatenbank.chm")}, {});
    CheckReadOnly();
}

TFormEditValve::~TFormEditValve() {
    // The controls leave the source before the record document goes.
    delete fScrollBox;
    fScrollBox = nullptr;
    delete fCalcMessager;
    fCalcMessager = nullptr;
    delete fCalcSource1;
}

void TFormEditValve::CreateControls() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    const TRecordPane pane =
        AddRecordPane(this, cWidth, 150, QStringLiteral("AutoAlignGroupBoxMain"), cLevel);
    QVBoxLayout* layout = pane.Layout;
    fScrollBox = pane.ScrollBox;
    TAutoAlignGroupBox* top = pane.Top;

    const auto group = [&](const char16_t* Caption) {
        return AddHeadedGroup(top, Tr(Caption), 0, cLevel);
    };
    const TControlOptions list{O::coList};
    const TControlOptions box{O::coCheckBox};
    AddControls(this, fCalcSource1, group(u"Ventildaten"),
                {{"DNV", list},
                 {"PN", list},
                 {"CharacteristicType", list},
                 {"kvs"},
                 {"SndDn"},
                 {"DeadAngle"},
                 {"CharFunc", box},
                 {"kv100m"},
                 {"Cvs"},
                 {"PNclass", list},
                 {"DNInlet", list},
                 {"phi0"},
                 {"WhenModified", {O::coReadOnlyEdit}},
                 {"LineValveSize", box},
                 {"MinPN", list},
                 {"MinPNclass", list},
                 {"ModelCode"},
                 {"GUID"},
                 {"LowNoise", list},
                 {"AntiCav", list},
                 {"Ref1"},
                 {"Ref2"},
                 {"DNBody", list}},
                cLevel);
    AddControls(this, fCalcSource1, group(u"Schallparameter Fluessigkeit"),
                {{"dLaCoLiq"},
                 {"f1"},
                 {"f2"},
                 {"LowNoiseDesignLiq", list},
                 {"dlaLiqFunc", box},
                 {"f1func", box},
                 {"f2func", box}},
                cLevel);
    AddControls(this, fCalcSource1, group(u"Schallparameter Gas / Dampf"),
                {{"dLaCoGas"},
                 {"g1"},
                 {"g2"},
                 {"LowNoiseDesignGas", list},
                 {"dlaGasFunc", box},
                 {"g1func", box},
                 {"g2func", box}},
                cLevel);
    AddControls(this, fCalcSource1, group(u"Kurven"),
                {{"EnteredCurves", list}, {"FreeCurves", list}}, cLevel);
    AddControls(this, fCalcSource1, group(u"Ventilfaktoren"),
                {{"zy_75"},
                 {"fl2_75"},
                 {"xt_75"},
                 {"fd_75"},
                 {"kc_75"},
                 {"zyfunc", box},
                 {"fdfunc", box},
                 {"fl2func", box},
                 {"xtfunc", box},
                 {"kcfunc", box},
                 {"Sigma_mrFunc", box}},
                cLevel);
    AddControls(this, fCalcSource1, group(u"Einsatzgrenzen"),
                {{"uMaxNoCav"},
                 {"uMaxPartCav"},
                 {"uMaxCav"},
                 {"uMaxFlashing"},
                 {"tMinValve"},
                 {"tMaxValve"},
                 {"pMaxValve"},
                 {"ValveXmax"},
                 {"ValveDpmax"},
                 {"ValveXmin"}},
                cLevel);
    AddControls(this, fCalcSource1, group(u"Mehrstufenventil"),
                {{"nSt", {O::coInteger}},
                 {"FL2n"},
                 {"KvnorAn", {O::coSwitchGroup}, nullptr, nullptr, u"Eingabe"}},
                cLevel);
    AddControls(this, fCalcSource1, group(u"Design und Geometrie"),
                {{"Seat"},
                 {"Stroke"},
                 {"Strut"},
                 {"Shaft"},
                 {"SeatSupport"},
                 {"n0", {O::coInteger}},
                 {"dh"},
                 {"Lch"},
                 {"ValveClass", list},
                 {"BallValveType", list},
                 {"ButterflyType", list},
                 {"GlobeType", list},
                 {"RotaryType", list},
                 {"AxialType", list},
                 {"GlobeClass", list},
                 {"HardClass", list},
                 {"ActuatorType", list},
                 {"df"},
                 {"SeatSealing", list},
                 {"dk"}},
                cLevel);
    top->Loaded();

    fCalcMessager = new TCalcMessager(this);
    fCalcMessager->setObjectName(QStringLiteral("CalcMessageContainer1"));
    fCalcMessager->setFixedHeight(fCalcMessager->fontMetrics().height() * 3 + 8);
    fCalcMessager->SetMessageContainer(fSCMaValve1->GetCalcMessages());
    layout->addWidget(fCalcMessager);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    fButtonOK = new QPushButton(Tr(u"Ok"), this);
    fButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    fButtonOK->setDefault(true);
    fButtonCancel = new QPushButton(Tr(u"Abbrechen"), this);
    fButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addWidget(fButtonOK);
    buttons->addWidget(fButtonCancel);
    layout->addLayout(buttons);
    connect(fButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    connect(fButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
}

void TFormEditValve::SetParKelvo(bool Value) {
    FParKelvo = Value;
    fSCMaValve1->SetParKelvo(Value);
    CheckReadOnly();
}

void TFormEditValve::SetValveByKelvo(bool Value) {
    FValveByKelvo = Value;
    CheckReadOnly();
}

void TFormEditValve::CheckReadOnly() {
    // A maker record is changed only in the maker's data maintenance.
    fButtonOK->setEnabled(!(FValveByKelvo && !FParKelvo));
    fSCMaValve1->SetReadOnly(!fButtonOK->isEnabled());
}

void TFormEditValve::InitCalcNumContainers(int32_t KVorCV) {
    TMCMaValve* m = fSCMaValve1->GetMainCalcModuleaValve();
    fSCMaValve1->BeginSetValues();
    m->kvs()->SetCalcUnitNo(cUnitKv);
    m->Cvs()->SetCalcUnitNo(cUnitCv);
    const auto hide = [this](const char* Item) {
        for (TCalcNumContainer* field : findChildren<TCalcNumContainer*>())
            if (field->CalcItemName().compare(QLatin1String(Item), Qt::CaseInsensitive) == 0)
                field->SetInvisible(true);
    };
    if (KVorCV == 0) {
        hide("Cvs");
        m->kv100m()->SetCalcUnitNo(cUnitKv);
    } else if (KVorCV == 1) {
        hide("kvs");
        m->kv100m()->SetCalcUnitNo(cUnitCv);
    }
}

void TFormEditValve::InitSCM(TCustomSCM3ControlValves* aControlValve, int32_t KVorCV) {
    InitCalcNumContainers(KVorCV);
    TMCMaValve* m = fSCMaValve1->GetMainCalcModuleaValve();
    bool loaded = false;
    // Loading closes the bracket InitCalcNumContainers opened; a failure
    // before it must not leave the record document inactive.
    const auto close = qScopeGuard([&] {
        if (!loaded) fSCMaValve1->EndSetValues();
    });
    TCustomMCM3ControlValves* source = aControlValve->MCMControlValves1();
    m->ValveType()->Assign(source->ValveType());
    m->VManufacturer()->SetText(source->VManufacturer()->GetText());
    m->VSeries()->SetText(source->VSeries()->GetText());
    tValveDescription& d = *m->GetValveDescription();
    // A description in both standards is loaded in the one of the
    // document's pipe class and keeps both afterwards.
    const bool both = d.GetStandardId() == cStandardBoth;
    if (both) {
        const TPipeClassSwitch* pipeClass = aControlValve->PipeClass();
        d.SetStandardId(pipeClass && pipeClass->GetSwitchStatus() != 0 ? 1 : 2);
    }
    const auto back = qScopeGuard([&] {
        if (both) d.SetStandardId(cStandardBoth);
    });
    loaded = true;
    fSCMaValve1->SetDataByValveDescription();
}

void TFormEditValve::ButtonOKClick() {
    RefreshValveDescription(*fSCMaValve1->GetMainCalcModuleaValve()->GetValveDescription(),
                            *fSCMaValve1);
    accept();
}

void TFormEditValve::ButtonCancelClick() {
    reject();
}
