#include "modules/flowmeters/fPitots.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/GraphicProc.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/database/dmFMDB.h"
#include "core/framework/CalcMessager.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/PointSeries.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/flowmeters/MCMaPitot.h"
#include "modules/flowmeters/SCMaPitot.h"
#include "modules/flowmeters/fEditZetaValuesPitot.h"
#include "modules/regression/SCMRegression.h"

#include <QAction>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

constexpr int cWidth = 535;
constexpr int cMaxWidth = 600;
constexpr int cMinHeight = 300;
constexpr int32_t cHelpContext = 10001;
constexpr TEDetailLevel cLevel = dlHigh;

// The value of a field as a number for an item; a null field has none.
bool ReadNumber(const TField* Field, Extended& Value) {
    if (Field->IsNull()) return false;
    Value = Field->AsExtended();
    return true;
}

} // namespace

TFormPitots::TFormPitots(QWidget* AOwner) : TFormFluvon(AOwner) {
    setObjectName(QStringLiteral("FormPitots"));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    SetHelpContext(cHelpContext);
    setMinimumSize(cWidth, cMinHeight);
    setMaximumWidth(cMaxWidth);
    resize(cWidth, 720);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    fSCMaPitot1 = new TSCMaPitot(this);
    fSCMaPitot1->setObjectName(QStringLiteral("SCMaPitot1"));
    fSCMaPitot1->SetActive(true);
    fCalcSource1 = new TCalcSource(this);
    fCalcSource1->setObjectName(QStringLiteral("CalcSource1"));
    fCalcSource1->SetLinkedCalcModule(fSCMaPitot1);

    fMySCMRegression = new TSCMRegression(this);
    fMySCMRegression->setObjectName(QStringLiteral("MySCMRegression"));
    fMySCMRegression->SetSuppressAutosave(true);
    fMySCMRegression->SetActive(true);
    fCalcSourceSCMRegr = new TCalcSource(this);
    fCalcSourceSCMRegr->setObjectName(QStringLiteral("CalcSourceSCMRegr"));
    fCalcSourceSCMRegr->SetLinkedCalcModule(fMySCMRegression);

    fActionEditZetaValues = new QAction(Tr(u"Messwerte bearbeiten"), this);
    fActionEditZetaValues->setObjectName(QStringLiteral("ActionEditZetaValues"));
    connect(fActionEditZetaValues, &QAction::triggered, this,
            [this] { ActionEditZetaValuesExecute(); });

    CreateControls();

    // FormCreate: the help file of the pitot-tube database.
    if (UHtmlHelp::FQHtmlHelp)
        UHtmlHelp::FQHtmlHelp->RegisterForm(this, {QStringLiteral("Staudrucksondendatenbank.chm")},
                                            {});
}

TFormPitots::~TFormPitots() {
    // The controls leave the sources before the documents go.
    delete fScrollBox;
    fScrollBox = nullptr;
    delete fCalcMessager;
    fCalcMessager = nullptr;
    delete fCalcSource1;
    delete fCalcSourceSCMRegr;
}

void TFormPitots::CreateControls() {
    using namespace UModuleWindowPages;
    using O = TEControlOption;
    // The captions are long ("Max. Durchmesser ohne Gegenlager") and the
    // window narrow: the labels take the room the numbers do not need.
    const TRecordPane pane =
        AddRecordPane(this, cWidth, 178, QStringLiteral("AutoAlignGroupBoxTop"), cLevel);
    QVBoxLayout* layout = pane.Layout;
    fScrollBox = pane.ScrollBox;
    TAutoAlignGroupBox* top = pane.Top;

    const auto group = [&](const char16_t* Caption) {
        return AddHeadedGroup(top, Tr(Caption), 0, cLevel);
    };
    AddControls(this, fCalcSource1, group(u"Ausfuehrung"),
                {{"OppSupport", {O::coList}}, {"DNOppSupp"}}, cLevel);
    AddControls(this, fCalcSource1, group(u"Einsatzgrenzen"),
                {{"DiMin"},
                 {"DiMax"},
                 {"pMin"},
                 {"pMax"},
                 {"MinReynoldsNo"},
                 {"Liquid", {O::coCheckBox}},
                 {"Gas", {O::coCheckBox, O::coSameRow}},
                 {"Vapour", {O::coCheckBox, O::coSameRow}}},
                cLevel);
    AddControls(this, fCalcSource1, group(u"Koeffizienten fuer dp,max-Berechnung"),
                {{"A0dpMax"},
                 {"A1dpMax"},
                 {"A2dpMax"},
                 {"A3dpMax"},
                 {"DpMaxMatDependent", {O::coCheckBox}}},
                cLevel);
    AddControls(this, fCalcSource1, group(u"Sondenbeiwert / Probendurchmesser"),
                {{"EpsilonCalculation", {O::coList}}, {"Bs"}, {"ProbeSize"}}, cLevel);
    TAutoAlignGroupBox* zeta = group(u"Messwerte fuer Zeta");
    AddActionButtons(zeta, {fActionEditZetaValues}, 160);
    AddControls(this, fCalcSource1, zeta, {{"EZeta"}}, cLevel);

    TAutoAlignGroupBox* description = group(u"Beschreibung");
    fGroupDescription = description;
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanelDescription"));
    auto* texts = new QVBoxLayout(panel);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    fLabelGerman = new QLabel(Tr(u"Deutsch"), panel);
    fLabelGerman->setObjectName(QStringLiteral("LabelGerman"));
    fMemo1 = new QPlainTextEdit(panel);
    fMemo1->setObjectName(QStringLiteral("Memo1"));
    fLabelEnglish = new QLabel(Tr(u"Englisch"), panel);
    fLabelEnglish->setObjectName(QStringLiteral("LabelEnglish"));
    fMemo2 = new QPlainTextEdit(panel);
    fMemo2->setObjectName(QStringLiteral("Memo2"));
    const int memoHeight = fMemo1->fontMetrics().lineSpacing() * 4 + 12;
    for (QLabel* label : {fLabelGerman, fLabelEnglish})
        label->setBuddy(label == fLabelGerman ? fMemo1 : fMemo2);
    for (QPlainTextEdit* memo : {fMemo1, fMemo2}) {
        memo->setFixedHeight(memoHeight);
        // Tab goes on to the next field; a description has no tabs.
        memo->setTabChangesFocus(true);
    }
    texts->addWidget(fLabelGerman);
    texts->addWidget(fMemo1);
    texts->addWidget(fLabelEnglish);
    texts->addWidget(fMemo2);
    texts->addStretch();
    // The room of both descriptions.
    panel->resize(description->width() - 10,
                  2 * (memoHeight + fLabelGerman->sizeHint().height()) + 3 * texts->spacing());
    AddControl(description, panel);
    description->resize(description->width(), panel->geometry().bottom() + 5);
    top->Loaded();

    fCalcMessager = new TCalcMessager(this);
    fCalcMessager->setObjectName(QStringLiteral("CalcMessager1"));
    fCalcMessager->setFixedHeight(fCalcMessager->fontMetrics().height() * 3 + 8);
    fCalcMessager->SetMessageContainer(fSCMaPitot1->GetCalcMessages());
    layout->addWidget(fCalcMessager);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    fButtonOK = new QPushButton(Tr(u"OK"), this);
    fButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    fButtonOK->setDefault(true);
    fButtonCancel = new QPushButton(Tr(u"Abbrechen"), this);
    fButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addWidget(fButtonOK);
    buttons->addWidget(fButtonCancel);
    layout->addLayout(buttons);
    connect(fButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(fButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormPitots::InitSCM(TClientDataSet* aCdsSeries, bool ReadOnly) {
    TSCMaPitot* d = fSCMaPitot1;
    const auto field = [aCdsSeries](const char* Name) {
        return aCdsSeries->FieldByName(QLatin1String(Name));
    };
    // A user's own entry may be edited; the maker's records (no flag) only
    // in the maker's data maintenance.
    const bool editable = FParKelvo || field("Flag")->AsString() == u"U";

    fMySCMRegression->SetXParamCaption(Tr(u"Rohrinnendurchmesser"));
    fMySCMRegression->SetXParamShortcaption(Tr(u"Di"));
    fMySCMRegression->SetXParamQuantity(qLengthMM);
    fMySCMRegression->SetYParamShortcaption(QStringLiteral("\u03b6"));

    fButtonOK->setEnabled(ReadOnly || editable);
    const int32_t seriesId = field("SeriesID")->AsInteger();

    d->SetReadOnly(false);
    const TField* support = field("OppSupport");
    d->GetOppSupport()->SetSwitchStatus(support->IsNull() ? 2 : support->AsBoolean() ? 1 : 0);
    const int32_t used = field("UsedCalculation")->AsInteger();
    d->GetEpsilonCalculation()->SetSwitchStatus(used >= 1 && used <= 3 ? used - 1 : 0);
    Extended value = 0;
    if (d->GetDNOppSupp()->GetEnabled() && ReadNumber(field("DNOppSupp"), value))
        d->GetDNOppSupp()->SetValue(value);
    const std::pair<TInputParameter*, const char*> numbers[] = {
        {d->GetDiMin(), "DiMin"},
        {d->GetDiMax(), "DiMax"},
        {d->GetpMin(), "pMin"},
        {d->GetpMax(), "pMax"},
        {d->GetMinReynoldsNo(), "MinReynold"},
        {d->GetBs(), "Bs"},
        {d->GetProbeSize(), "ProbeWidth"},
        {d->GetA0dpMax(), "A0dpMax"},
        {d->GetA1dpMax(), "A1dpMax"},
        {d->GetA2dpMax(), "A2dpMax"},
        {d->GetA3dpMax(), "A3dpMax"},
        {d->GetEZeta(), "EZeta"}};
    for (const auto& [item, name] : numbers)
        if (ReadNumber(field(name), value)) item->SetValue(value);
    const std::pair<TCalcSwitch*, const char*> switches[] = {
        {d->GetGas(), "Gas"},
        {d->GetVapour(), "Vapour"},
        {d->GetLiquid(), "Liquid"},
        {d->GetDpMaxMatDependent(), "DpMaxMatDependent"}};
    for (const auto& [item, name] : switches)
        item->SetChecked(field(name)->AsBoolean());
    fMemo1->setPlainText(field("Info")->AsString());
    fMemo2->setPlainText(field("InfoE")->AsString());

    fMySCMRegression->ClearMeasuredValues();
    TDataModuleFMDB* db = dmFMDB::DataModuleFMDB();
    const TField* curve = field("CurveID");
    if (curve->IsNull()) {
        FCurveID = db->GetCurveID(seriesId);
    } else {
        FCurveID = curve->AsInteger();
        // A cursor of its own, so that the shared point table stays where
        // it is; the points of the curve in table order.
        TClientDataSet points;
        points.CloneCursor(db->FMPoints, false);
        const TField* key = points.FieldByName(QStringLiteral("CurveId"));
        const TField* x = points.FieldByName(QStringLiteral("x"));
        const TField* y = points.FieldByName(QStringLiteral("y"));
        for (points.First(); !points.Eof(); points.Next())
            if (!key->IsNull() && key->AsInteger() == FCurveID)
                fMySCMRegression->AddMeasuredValue(x->AsExtended(), y->AsExtended());
    }

    d->SetReadOnly(!editable);
    fMemo1->setReadOnly(!editable);
    fMemo2->setReadOnly(!editable);
    if (ReadOnly) JustRead();
}

void TFormPitots::JustRead() {
    fJustRead = true;
    fButtonCancel->hide();
    fButtonOK->setEnabled(true);
    fLabelGerman->hide();
    fLabelEnglish->hide();
    const bool german = dmFMDB::DataModuleFMDB()->LanguageNo() == 2;
    fMemo1->setVisible(german);
    fMemo2->setVisible(!german);
    // The one description takes the room of both.
    QPlainTextEdit* shown = german ? fMemo1 : fMemo2;
    shown->setFixedHeight(2 * shown->height() + fLabelGerman->sizeHint().height());
}

void TFormPitots::keyPressEvent(QKeyEvent* Event) {
    if (fJustRead && Event->key() == Qt::Key_Escape) {
        fButtonOK->click();
        return;
    }
    TFormFluvon::keyPressEvent(Event);
}

int TFormPitots::ExecuteZetaEditor(TFormEditZetaValuesPitot& Editor) {
    return Editor.exec();
}

void TFormPitots::ActionEditZetaValuesExecute() {
    TFormEditZetaValuesPitot editor(this);
    editor.setWindowTitle(Tr(u"Messwerte"));
    // The editor works on a chart series; the regression keeps its own.
    QScatterSeries points;
    const TPointSeries* values = fMySCMRegression->MeasuredValues();
    for (int32_t i = 0; i < values->Count(); ++i)
        points.append(double(values->XValue(i)), double(values->YValue(i)));
    editor.Initialize(&points, fMySCMRegression->x(), fMySCMRegression->y(), fCalcSourceSCMRegr,
                      true, -1, -1);
    if (ExecuteZetaEditor(editor) != QDialog::Accepted || !editor.ValuesChanged()) return;
    TPointSeries edited;
    for (const QPointF& p : points.points())
        edited.Add(p.x(), p.y());
    fMySCMRegression->AssignMeasuredValues(&edited, true);
}

void TFormPitots::SaveChangesToDM() {
    TSCMaPitot* d = fSCMaPitot1;
    TDataModuleFMDB* db = dmFMDB::DataModuleFMDB();
    TClientDataSet* series = db->FMSeries;
    const auto field = [series](const char* Name) {
        return series->FieldByName(QLatin1String(Name));
    };
    series->Edit();
    switch (d->GetOppSupport()->GetSwitchStatus()) {
    case 0:
        field("OppSupport")->SetAsBoolean(false);
        break;
    case 1:
        field("OppSupport")->SetAsBoolean(true);
        break;
    default:
        field("OppSupport")->Clear();
        break;
    }
    field("UsedCalculation")->SetAsInteger(d->GetEpsilonCalculation()->GetSwitchStatus() + 1);
    if (d->GetDNOppSupp()->GetEnabled() && !d->GetDNOppSupp()->GetText().isEmpty())
        field("DNOppSupp")->SetAsFloat(double(d->GetDNOppSupp()->GetValue()));
    else
        field("DNOppSupp")->Clear();
    const std::pair<TInputParameter*, const char*> numbers[] = {
        {d->GetDiMin(), "Dimin"},
        {d->GetDiMax(), "Dimax"},
        {d->GetpMin(), "Pmin"},
        {d->GetpMax(), "Pmax"},
        {d->GetMinReynoldsNo(), "MinReynold"},
        {d->GetBs(), "Bs"},
        {d->GetProbeSize(), "ProbeWidth"},
        {d->GetA0dpMax(), "A0dpMax"},
        {d->GetA1dpMax(), "A1dpMax"},
        {d->GetA2dpMax(), "A2dpMax"},
        {d->GetA3dpMax(), "A3dpMax"},
        {d->GetEZeta(), "EZeta"}};
    for (const auto& [item, name] : numbers)
        if (!item->GetText().isEmpty() && MathUtil::IsAvail(item->GetValue()))
            field(name)->SetAsFloat(double(item->GetValue()));
        else
            field(name)->Clear();
    const std::pair<TCalcSwitch*, const char*> switches[] = {
        {d->GetGas(), "Gas"},
        {d->GetLiquid(), "Liquid"},
        {d->GetVapour(), "Vapour"},
        {d->GetDpMaxMatDependent(), "DpMaxMatDependent"}};
    for (const auto& [item, name] : switches)
        field(name)->SetAsBoolean(item->GetChecked());
    const std::pair<QPlainTextEdit*, const char*> memos[] = {{fMemo1, "Info"}, {fMemo2, "InfoE"}};
    for (const auto& [memo, name] : memos)
        if (memo->toPlainText().isEmpty())
            field(name)->Clear();
        else
            field(name)->SetAsString(memo->toPlainText());
    if (FParKelvo)
        field("Flag")->Clear();
    else
        field("Flag")->SetAsString(QStringLiteral("U"));
    field("Modified")
        ->SetAsDateTime(std::floor(Rtl::QDateTimeToDateTime(QDateTime::currentDateTime())));
    field("CurveId")->SetAsInteger(FCurveID);
    series->Post();

    // The curve's points are replaced by the edited ones, numbered from 1.
    TClientDataSet* points = db->FMPoints;
    const TField* key = points->FieldByName(QStringLiteral("CurveId"));
    points->First();
    while (!points->Eof())
        if (!key->IsNull() && key->AsInteger() == FCurveID)
            points->Delete();
        else
            points->Next();
    const TPointSeries* values = fMySCMRegression->MeasuredValues();
    for (int32_t i = 0; i < values->Count(); ++i) {
        points->Append();
        points->FieldByName(QStringLiteral("CurveId"))->SetAsInteger(FCurveID);
        points->FieldByName(QStringLiteral("MeasurePointId"))->SetAsInteger(i + 1);
        points->FieldByName(QStringLiteral("x"))->SetAsFloat(double(values->XValue(i)));
        points->FieldByName(QStringLiteral("y"))->SetAsFloat(double(values->YValue(i)));
        points->Post();
    }
}
