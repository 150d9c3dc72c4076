#include "core/graphs/fIsoLines2.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QTableView>

#include <cmath>
#include <limits>
#include <vector>

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

constexpr int cColumnX = 0;
constexpr int cColumnY = 1;
constexpr int cColumnNo = 2;

} // namespace

TFormIsoLines::TFormIsoLines(QWidget* AOwner) : TFormEditMeasuredValues(AOwner) {
    setObjectName(QStringLiteral("FormIsoLines"));
    setWindowTitle(Tr("Iso-Linien"));
    FIsoLines.fill(std::numeric_limits<double>::infinity());
    // One column of values, kept in ascending order.
    DataSet()->IndexDefs().Add(QStringLiteral("IndexX"), QStringLiteral("x"), {ixUnique});
    DataSet()->SetIndexName(QStringLiteral("IndexX"));
    Grid()->setColumnHidden(cColumnY, true);
    Grid()->setColumnHidden(cColumnNo, true);
    SetColumnTitle(cColumnX, QStringLiteral("x"));
    QAction* add = FindAction(QStringLiteral("ActionNew"));
    add->setText(Tr("Neue Iso-Linie"));
    add->setToolTip(Tr("Eine neue Iso-Linie hinzufuegen"));
    add->setStatusTip(add->toolTip());
    for (auto [name, hint] : {std::pair{"ActionCut", "Die markierte Iso-Linie ausschneiden"},
                              {"ActionDeleteAll", "Alle Iso-Linien loeschen"}}) {
        QAction* action = FindAction(QString::fromLatin1(name));
        action->setToolTip(Tr(hint));
        action->setStatusTip(action->toolTip());
    }
    FindAction(QStringLiteral("ActionFlipValues"))->setVisible(false);
    // The values belong to no parameter whose unit could be changed here:
    // the unit is the one of the range they came from.
    FindAction(QStringLiteral("ActionUnits"))->setVisible(false);
    QAbstractItemModel* model = Grid()->model();
    connect(model, &QAbstractItemModel::modelReset, this, [this] { UpdateNewAction(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { UpdateNewAction(); });
    connect(model, &QAbstractItemModel::dataChanged, this, [this] { UpdateNewAction(); });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { UpdateNewAction(); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { UpdateNewAction(); });
    UpdateNewAction();
}

void TFormIsoLines::UpdateNewAction() {
    FindAction(QStringLiteral("ActionNew"))->setEnabled(DataSet()->RecordCount() < cMaxIsoLines);
}

void TFormIsoLines::SetNoOfIsoLines(int32_t Value) {
    FNoOfIsoLines = std::clamp(Value, 0, cMaxIsoLines);
}

QString TFormIsoLines::GetTitle() const {
    return ColumnTitle(cColumnX);
}

void TFormIsoLines::SetTitle(const QString& Value) {
    SetColumnTitle(cColumnX, Value);
}

void TFormIsoLines::SetIsoLines(const tIsoLines& Value) {
    FIsoLines = Value;
    DataSet()->SetLogChanges(false);
    DataSet()->DisableControls();
    EmptyDataSet();
    for (int32_t i = 0; i < FNoOfIsoLines; ++i) {
        Extended shown = MathUtil::NA();
        try {
            if (std::isfinite(Value[size_t(i)]))
                shown =
                    CalcUnit::GetUnitValue(Extended(Value[size_t(i)]), FCalcUnitNo, FCalcQuantity);
        } catch (const std::exception&) {
            shown = MathUtil::NA();
        }
        if (!MathUtil::IsAvail(shown)) continue;
        QVariant x = double(shown);
        QVariant y = x;
        if (CompletePoint(x, y)) AppendRecord(x, y);
    }
    DataSet()->EnableControls();
    DataSet()->MergeChangeLog();
    DataSet()->SetLogChanges(true);
    UpdateNewAction();
    if (DataSet()->RecordCount() == 0) ActionNewExecute();
}

bool TFormIsoLines::CompletePoint(QVariant& X, QVariant& Y) {
    if (X.isNull()) return true; // nothing typed yet
    Y = X;
    if (DataSet()->RecordCount() >= cMaxIsoLines) return false;
    const double value = X.toDouble();
    TField* field = DataSet()->FieldByName(QStringLiteral("x"));
    bool listed = false;
    const int32_t current = DataSet()->RecNo();
    for (DataSet()->First(); !DataSet()->Eof() && !listed; DataSet()->Next())
        listed = !field->IsNull() && field->AsFloat() == value;
    if (current > 0) DataSet()->SetRecNo(current);
    return !listed;
}

void TFormIsoLines::ReturnMeasuredValues() {
    PostRecords();
    std::vector<double> values;
    TField* field = DataSet()->FieldByName(QStringLiteral("x"));
    for (DataSet()->First(); !DataSet()->Eof(); DataSet()->Next()) {
        if (field->IsNull()) continue;
        double internal = std::numeric_limits<double>::quiet_NaN();
        try {
            internal = double(
                CalcUnit::GetBasicUnitValue(field->AsExtended(), FCalcUnitNo, FCalcQuantity));
        } catch (const std::exception&) {
        }
        if (std::isfinite(internal)) values.push_back(internal);
    }
    // The index keeps the rows in order; an edited row may have taken a value
    // of another row, which counts once.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    if (values.size() > size_t(cMaxIsoLines)) values.resize(size_t(cMaxIsoLines));
    FNoOfIsoLines = int32_t(values.size());
    for (size_t i = 0; i < size_t(cMaxIsoLines); ++i)
        FIsoLines[i] = i < values.size() ? values[i] : std::numeric_limits<double>::infinity();
}
