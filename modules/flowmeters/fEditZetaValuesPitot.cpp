#include "modules/flowmeters/fEditZetaValuesPitot.h"

#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"

#include <QAction>
#include <QToolBar>

#include <algorithm>

namespace {

const QString cUniqueX = QStringLiteral("Unique_x");

// The table layer keeps its indexes in order but does not guard their
// keys: a post that would give a second row the key of a unique current
// index is refused here, as a key violation.
void CheckUniqueKey(TClientDataSet& Points) {
    const int at = Points.IndexDefs().IndexOf(Points.IndexName());
    if (Points.IndexName().isEmpty() || at < 0) return;
    const TIndexDef* index = &Points.IndexDefs().Items(at);
    if (!index->Options.Contains(ixUnique)) return;
    const TField* x = Points.FieldByName(index->Fields);
    const TField* no = Points.FieldByName(QStringLiteral("No"));
    if (x->IsNull()) return;
    const double key = x->AsFloat();
    const QVariant own = no->Value();
    TClientDataSet others;
    others.CloneCursor(&Points, true);
    const TField* otherX = others.FieldByName(index->Fields);
    const TField* otherNo = others.FieldByName(QStringLiteral("No"));
    for (others.First(); !others.Eof(); others.Next())
        if (otherNo->Value() != own && !otherX->IsNull() && otherX->AsFloat() == key)
            throw EDatabaseError(QStringLiteral("Key violation."));
}

} // namespace

TFormEditZetaValuesPitot::TFormEditZetaValuesPitot(QWidget* AOwner)
    : TFormEditMeasuredValues(AOwner) {
    setObjectName(QStringLiteral("FormEditZetaValuesPitot"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Zeta-Werte")));
    // Three groups; normalising has no sense for a curve over the pipe
    // diameter. The third group goes on the second bar, so that every
    // button shows in a window of usual width.
    auto* first = findChild<QToolBar*>(QStringLiteral("dxBarManager1Bar1"));
    auto* second = findChild<QToolBar*>(QStringLiteral("dxBarManager1Bar2"));
    if (first && second) {
        first->clear();
        second->clear();
        const auto add = [this](QToolBar* Bar, std::initializer_list<const char*> Names) {
            for (const char* name : Names)
                if (QAction* action = FindAction(QString::fromLatin1(name))) Bar->addAction(action);
        };
        add(first, {"ActionNew", "ActionCut", "ActionDeleteAll"});
        first->addSeparator();
        add(first, {"ActionFlipValues", "ActionUnits"});
        add(second, {"ActionCopyToClipboard", "ActionPasteFromClipboard", "ActionCalculator"});
        const int bars = std::max(first->sizeHint().width(), second->sizeHint().width());
        resize(std::max(width(), bars + 8), height());
    }
    DataSet()->BeforePost = [](TDataSet& Points) {
        CheckUniqueKey(static_cast<TClientDataSet&>(Points));
    };
}

void TFormEditZetaValuesPitot::Initialize(QXYSeries* MeasuredValues, tVarQuantityParameter* x,
                                          tVarQuantityParameter* y, TCalcSource* CalcSource,
                                          bool SetBackUnits, int32_t LastUnitx,
                                          int32_t LastUnity) {
    TFormEditMeasuredValues::Initialize(MeasuredValues, x, y, CalcSource, SetBackUnits, LastUnitx,
                                        LastUnity);
    TClientDataSet* points = DataSet();
    if (points->IndexDefs().IndexOf(cUniqueX) < 0)
        points->IndexDefs().Add(cUniqueX, QStringLiteral("x"), {ixUnique});
    points->SetIndexName(cUniqueX);
}
