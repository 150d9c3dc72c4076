#include "windows/controlvalves/fCharAsTable.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Translate.h"
#include "base/declarations/BasicDecl.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "windows/controlvalves/fPressureCurves.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

// The stroke columns each step fills.
const std::vector<int>& StepColumns(int32_t Step) {
    static const std::vector<int> steps[5] = {
        {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100},
        {5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100},
        {5, 10, 25, 40, 55, 70, 85, 100},
        {5, 20, 40, 60, 80, 100},
        {5, 25, 50, 75, 100}};
    return steps[std::clamp(Step, 0, 4)];
}

constexpr int32_t cDefaultStep = 4;
// Number, name and full caption of the item (hidden), its short caption
// and its unit, then the stroke columns.
constexpr int cFixedColumns = 5;
constexpr int cHiddenColumns = 3;

bool ShownNormally(const TCalcItem* Item) {
    const tDisplayState state = Item->GetDisplayState();
    return state == dsNormal || state == dsReadOnly;
}

} // namespace

TFormCharAsTable::TFormCharAsTable(TFormPressureCurves* AOwner)
    : TFormFluvon(AOwner), FOwner(AOwner), FCalcSourceRuler(new TCalcSource(this)) {
    setObjectName(QStringLiteral("FormCharAsTable"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Wertetabelle")));
    setWindowFlag(Qt::Window);
    auto* layout = new QVBoxLayout(this);
    FComboSteps = new QComboBox(this);
    FComboSteps->setToolTip(Rtl::Translate(QStringLiteral("Schrittweite")));
    for (const char* step : {"5%", "10%", "15%", "20%", "25%"})
        FComboSteps->addItem(QString::fromLatin1(step));
    FComboSteps->setCurrentIndex(cDefaultStep);
    connect(FComboSteps, &QComboBox::currentIndexChanged, this, [this] { Calculate(); });
    layout->addWidget(FComboSteps);
    FGrid = new QTableWidget(this);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(FGrid);
    resize(700, 500);
}

TFormCharAsTable::~TFormCharAsTable() = default;

TCustomSCM3ControlValves* TFormCharAsTable::GetSCM() const {
    return qobject_cast<TCustomSCM3ControlValves*>(FCalcSourceRuler->GetLinkedCalcModule());
}

int32_t TFormCharAsTable::StepIndex() const {
    return FComboSteps->currentIndex() < 0 ? cDefaultStep : FComboSteps->currentIndex();
}

void TFormCharAsTable::SetStepIndex(int32_t Value) {
    FComboSteps->setCurrentIndex(std::clamp(Value, 0, 4));
}

void TFormCharAsTable::FillTable(TCustomSCM3ControlValves* Document, bool Reset) {
    FCalcSourceRuler->SetLinkedCalcModule(Document);
    FillCheckListBox();
    if (Reset && StepIndex() != cDefaultStep)
        SetStepIndex(cDefaultStep); // the change recalculates
    else
        Calculate();
}

void TFormCharAsTable::LinkDocument(TCustomSCM3ControlValves* Document) {
    FCalcSourceRuler->SetLinkedCalcModule(Document);
    fUpToDate = false;
}

void TFormCharAsTable::RefreshTable() {
    if (fUpToDate) return;
    FillCheckListBox();
    Calculate();
}

void TFormCharAsTable::SetComplete(bool Value) {
    if (Value == FComplete) return;
    FComplete = Value;
    fUpToDate = false;
    RefreshTable();
}

TCalcItem* TFormCharAsTable::GetCalcItems(int32_t Index) const {
    TCustomSCM3ControlValves* document = GetSCM();
    if (!document || Index < 0 || Index >= GetCalcItemCount()) return nullptr;
    return document->CalcItemByName(fStringListShowCalcItems[Index]);
}

void TFormCharAsTable::FillCheckListBox() {
    TCustomSCM3ControlValves* document = GetSCM();
    if (!document) return;
    fStringListShowCalcItems.clear();
    // The document's list switch: the table with its details or without.
    auto* printTable = qobject_cast<TCustomCalcMultiSwitch*>(
        document->CalcItemByName(QStringLiteral("PrintTable")));
    const bool allDetails = printTable && printTable->GetSwitchStatus() == ptHigh;
    for (const QString& name : TFormPressureCurves::RulerItemNames()) {
        try {
            TCalcItem* item = document->CalcItemByName(name);
            if (!item) continue;
            if (!FComplete && !allDetails && item->GetDetailLevel() != dlLow) continue;
            fStringListShowCalcItems.append(name);
        } catch (const std::exception&) {
            // A field that fails is left out.
        }
    }
}

void TFormCharAsTable::Calculate() {
    TCustomSCM3ControlValves* document = GetSCM();
    if (!document || !FOwner) return;
    const Extended remembered = FOwner->Ruler().h();
    const std::vector<int>& columns = StepColumns(StepIndex());
    FGrid->clear();
    FGrid->setColumnCount(cFixedColumns + int(columns.size()));
    QStringList headers{Rtl::Translate(QStringLiteral("Nr.")), QStringLiteral("Name"),
                        QStringLiteral("Caption"), Rtl::Translate(QStringLiteral("Bezeichnung")),
                        Rtl::Translate(QStringLiteral("Einheit"))};
    for (int column : columns)
        headers.append(QStringLiteral("%1%").arg(column));
    FGrid->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < cFixedColumns; ++c) FGrid->setColumnHidden(c, c < cHiddenColumns);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto finish = qScopeGuard([&] {
        FOwner->SetRulerH(remembered);
        QApplication::restoreOverrideCursor();
        fUpToDate = true;
    });
    QList<TCalcItem*> items;
    FGrid->setRowCount(0);
    for (int position = 0; position < fStringListShowCalcItems.size(); ++position) {
        const QString& name = fStringListShowCalcItems[position];
        TCalcItem* item = document->CalcItemByName(name);
        if (!item || !ShownNormally(item)) continue;
        const int row = FGrid->rowCount();
        FGrid->insertRow(row);
        FGrid->setItem(row, 0, new QTableWidgetItem(QString::number(position)));
        FGrid->setItem(row, 1, new QTableWidgetItem(name));
        FGrid->setItem(row, 2, new QTableWidgetItem(item->GetHint(ahAuto)));
        FGrid->setItem(row, 3, new QTableWidgetItem(item->GetHint(ahShort)));
        auto* param = qobject_cast<TCalcParameter*>(item);
        FGrid->setItem(
            row, 4, new QTableWidgetItem(param ? param->GetCalcUnitName() : QStringLiteral("-")));
        items.append(item);
    }
    const Extended maxH = FOwner->GetMaxH();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        Extended h = columns[c];
        if (tPQCharacteristics* chars = FOwner->PQCharacteristics()) {
            if (MathUtil::IsAvail(chars->Maxh())) h = std::min(h, chars->Maxh());
            if (MathUtil::IsAvail(chars->Minhi())) h = std::max(h, chars->Minhi());
        }
        FOwner->SetRulerH(h);
        for (int row = 0; row < items.size(); ++row)
            FGrid->setItem(row, cFixedColumns + int(c),
                           new QTableWidgetItem(FOwner->PanelValue(items[row])));
        // A column past the largest stroke is hidden.
        FGrid->setColumnHidden(cFixedColumns + int(c),
                               MathUtil::IsAvail(maxH) && maxH <= columns[c] - 5);
    }
}

QVariant TFormCharAsTable::ValueAtRuler(const QString& Name,
                                        const std::function<void()>& PlaceRuler) {
    QVariant result{QString()};
    TCustomSCM3ControlValves* document = GetSCM();
    if (!document || !FOwner) return result;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
        TCalcItem* item = document->CalcItemByName(Name);
        if (!item || !ShownNormally(item)) return result;
        PlaceRuler();
        const QString text = item->GetText();
        auto* param = qobject_cast<TCalcParameter*>(item);
        if (param && !text.isEmpty())
            result = double(param->GetValue());
        else
            result = text;
    } catch (const std::exception&) {
        result = QString();
    }
    return result;
}

QVariant TFormCharAsTable::GetVal(const QString& Name, double Stroke) {
    return ValueAtRuler(Name, [this, Stroke] { FOwner->SetRulerH(Stroke); });
}

QVariant TFormCharAsTable::GetValOfQ(const QString& Name, double Fraction) {
    return ValueAtRuler(Name, [this, Fraction] { FOwner->SetRulerQ(Fraction); });
}
