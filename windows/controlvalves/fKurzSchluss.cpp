#include "windows/controlvalves/fKurzSchluss.h"

#include "base/declarations/MathUtil.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/controlvalves/SCMControlValves.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// The item names of qm, p1 and p2 of a point.
QString ItemName(int32_t Point, int32_t Row) {
    static const char* const names[] = {"qm", "P1", "p2"};
    const QString name = QLatin1String(names[Row]);
    return Point == 1 ? name : name + QStringLiteral("Ap%1").arg(Point);
}

} // namespace

TFormKurzSchluss::TFormKurzSchluss(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("FormKurzSchluss"));
    setWindowTitle(Tr("Fluvon Anlagensystem"));
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Scale(12), Scale(12), Scale(12), Scale(12));
    layout->setSpacing(Scale(10));

    // The points from left to right in falling flow order, as in the chart.
    auto* points = new QHBoxLayout;
    const char* const captions[] = {"1. Arbeitspunkt", "2. Arbeitspunkt", "3. Arbeitspunkt"};
    const char* const labels[] = {"qm:", "p1:", "p2:"};
    for (int point = 3; point >= 1; --point) {
        auto* box = new QGroupBox(Tr(captions[point - 1]), this);
        box->setObjectName(QStringLiteral("GroupBoxAp%1").arg(point));
        auto* grid = new QGridLayout(box);
        for (int row = 0; row < 3; ++row) {
            grid->addWidget(new QLabel(QString::fromLatin1(labels[row]), box), row, 0);
            auto* value = new QLabel(box);
            value->setObjectName(QStringLiteral("LabelValue%1Ap%2").arg(row).arg(point));
            value->setMinimumWidth(Scale(110));
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            grid->addWidget(value, row, 1);
            fValues[point - 1][row] = value;
        }
        grid->setColumnStretch(1, 1);
        points->addWidget(box);
    }
    layout->addLayout(points);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    ButtonHelp = new QPushButton(Tr("Hilfe"), this);
    ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    ButtonHelp->setAutoDefault(false);
    ButtonHelp->setVisible(false);
    ButtonOk = new QPushButton(Tr("Ok"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setAutoDefault(false);
    buttons->addWidget(ButtonHelp);
    buttons->addStretch(1);
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonHelp, &QPushButton::clicked, this, [this] {
        if (!UHtmlHelp::FQHtmlHelp) return;
        UHtmlHelp::FQHtmlHelp->ActivateForm(this);
        UHtmlHelp::FQHtmlHelp->HelpContext(cHelpContext, false, false);
    });
}

TFormKurzSchluss::~TFormKurzSchluss() {
    if (UHtmlHelp::FQHtmlHelp) UHtmlHelp::FQHtmlHelp->DeactivateForm(this);
}

void TFormKurzSchluss::SetHelpFileName(const QString& Value) {
    fHelpFileName = Value;
    ButtonHelp->setVisible(!Value.isEmpty());
    if (UHtmlHelp::FQHtmlHelp && !Value.isEmpty())
        UHtmlHelp::FQHtmlHelp->RegisterForm(this, {Value}, {});
}

TCustomSCM3ControlValves* TFormKurzSchluss::SCM() const {
    // None once the document is gone.
    return fDocument ? fSCM : nullptr;
}

void TFormKurzSchluss::SetSCM(TCustomSCM3ControlValves* Value) {
    fDocument = Value;
    fSCM = Value;
    if (!Value) return;
    Value->TakeSnapShot();
    fStoreUseHistory = Value->GetUseHistory();
    fHistoryStored = true;
    Value->SetUseHistory(false);
    UpdateValues();
}

void TFormKurzSchluss::Restore() {
    if (SCM()) SCM()->RestoreFromSnapShot();
}

void TFormKurzSchluss::done(int Result) {
    if (SCM() && fHistoryStored) SCM()->SetUseHistory(fStoreUseHistory);
    TFormMinMax::done(Result);
}

int32_t TFormKurzSchluss::GetNoOfAps() const {
    if (!SCM()) return 0;
    const auto complete = [this](int32_t Point) {
        for (int32_t row = 0; row < 3; ++row) {
            TCalcParameter* p = SCM()->CalcParameterByName(ItemName(Point, row));
            if (!p || !MathUtil::IsAvail(p->GetCalcValue())) return false;
        }
        return true;
    };
    const auto used = [this](const char* Name) {
        auto* s = qobject_cast<TCalcSwitch*>(SCM()->CalcItemByName(QLatin1String(Name)));
        return s && s->GetChecked();
    };
    if (!complete(1)) return 0;
    if (!used("Use2ndOp") || !complete(2)) return 1;
    if (!used("Use3rdOp") || !complete(3)) return 2;
    return 3;
}

QString TFormKurzSchluss::PointText(int32_t Point, int32_t Row) const {
    if (Point < 1 || Point > 3 || Row < 0 || Row > 2) return QString();
    return fValues[Point - 1][Row]->text();
}

void TFormKurzSchluss::UpdateValues() {
    const int32_t points = GetNoOfAps();
    for (int32_t point = 1; point <= 3; ++point) {
        for (int32_t row = 0; row < 3; ++row) {
            QString text;
            if (point <= points) {
                TCalcParameter* p = SCM()->CalcParameterByName(ItemName(point, row));
                text = p->GetDisplayText() + QLatin1Char(' ') + p->GetCalcUnitName();
            }
            fValues[point - 1][row]->setText(text);
        }
    }
}
