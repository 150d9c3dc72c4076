/*
 * Draws the reliability map for gases and keeps its marks in step with a linked valve document.
 * The constructor lays labels, gray overlays and two red frames over a painted grid. After a
 * calculation CalcSourceRuler calls Refresh, which reads the operating point FOP and passes its
 * values through SetX, SetXc and SetRigInfo; SetTriggers writes the bounds from the stored
 * triggers, fx and fxc. The overlays follow a path of their own: ResetQuadrants clears the flags,
 * SetGrayImagesUsed marks the reached cells, and RefreshQuadrants then has to be called to show
 * the result.
 */
#include "modules/controlvalves/fRiSubclassMapGas.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/fRiSubclassMap.h"
#include "modules/controlvalves/uRiDescription.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>

#include <cmath>

using MathUtil::IsAvail;
using namespace RiSubclassMaps;

namespace {

// The parent is the owner's top-level window, not the owner itself, so the tool window stays above
// the whole window it belongs to.
QWidget* WindowParent(QWidget* Owner) {
    return Owner ? Owner->window() : YRKComCtrls::DialogOwner();
}

// The gas map: the grid of the subclasses, columns of rising pressure
// ratio from right to left, rows of rising power and sound level upwards.
class TGasMapPicture : public QWidget {
public:
    explicit TGasMapPicture(QWidget* Parent) : QWidget(Parent) {}

protected:
    // Paints only what depends on the fixed geometry. Marks, bounds and overlays are child widgets
    // above this picture, so a new operating point needs no repaint here.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // The valve class by row: standard (the two lowest rows), heavy
        // duty, special; in the colours of the liquid map.
        const QColor rows[TFormRiSubclassmapGas::cRows] = {
            LiqRowColour(0), LiqRowColour(0), LiqRowColour(1), LiqRowColour(3), LiqRowColour(3)};
        for (int32_t c = 0; c < TFormRiSubclassmapGas::cColumns; ++c)
            for (int32_t r = 0; r < TFormRiSubclassmapGas::cRows; ++r) {
                // Neighbouring columns are 69 pixels apart but 73 wide, so they overlap by 4. The
                // inset of 2 on each side removes that: column 0 fills x from 303 to 372 and
                // column 1 from 234 to 303, edge to edge.
                const QRect cell(GasCellLeft(c) + 2, GasCellTop(r) + 2, cGasCellWidth - 4,
                                 cGasCellHeight - 4);
                p.fillRect(cell, rows[r]);
                p.setPen(QColor(0x60, 0x60, 0x60));
                // With a one-pixel pen drawRect reaches one pixel past the right and bottom of its
                // rectangle, hence the smaller one; otherwise the outline would run into the next
                // cell.
                p.drawRect(cell.adjusted(0, 0, -1, -1));
            }
        p.setPen(QPen(Qt::black, 2));
        // Columns count from right to left, so the highest column gives the left end of the axis:
        // 301 - 69 * 3 = 94. The right end is 301 + 73 = 374.
        const int32_t left = GasCellLeft(TFormRiSubclassmapGas::cColumns - 1);
        const int32_t top = GasCellTop(TFormRiSubclassmapGas::cRows - 1);
        const int32_t right = GasCellLeft(0) + cGasCellWidth;
        const int32_t bottom = GasCellTop(0) + cGasCellHeight;
        p.drawLine(left, bottom, right, bottom);
        p.drawLine(left, top, left, bottom);
        p.setPen(Qt::black);
        p.drawText(QRect(left, bottom + 24, right - left, 18), Qt::AlignCenter, QStringLiteral("x"));
    }
};

// Gives null for a linked module of another class, so callers test the result before they use it.
TCustomSCM3ControlValves* Document(const TCalcSource* Source) {
    return qobject_cast<TCustomSCM3ControlValves*>(Source->GetLinkedCalcModule());
}

// Items of the second and third operating point carry a suffix: "x" becomes "xAp2" for OP 2. Any
// other OP reads the plain name, that is the first point. A null Doc or a document without a main
// module gives null.
TCalcItem* PointItem(const TCustomSCM3ControlValves* Doc, const QString& Name, int32_t OP) {
    const QString suffix = OP == 2 ? QStringLiteral("Ap2") : OP == 3 ? QStringLiteral("Ap3") : QString();
    TMainCalcModule* main = Doc ? Doc->GetMainCalcModule() : nullptr;
    return main ? main->CalcItemByName(Name + suffix) : nullptr;
}

TCalcParameter* PointParameter(const TCustomSCM3ControlValves* Doc, const char* Name, int32_t OP) {
    return qobject_cast<TCalcParameter*>(PointItem(Doc, QLatin1String(Name), OP));
}

// Turns a parameter that was not found into "not available", so callers need one test, IsAvail,
// for both cases.
Extended ValueOf(const TCalcParameter* P) {
    return P ? P->GetValue() : MathUtil::NA();
}

// Rounds to whole decibels, halves away from zero: 84.5 is written as 85. An unavailable value
// gives an empty text.
QString Decibels(Extended Value) {
    return IsAvail(Value)
               ? Rtl::Translate(QStringLiteral("SPL: %1 dB")).arg(int(std::lround(double(Value))))
               : QString();
}

} // namespace

// The order of creation is the stacking order: bound labels first, then the overlays, then the two
// frames on top. ResetQuadrants comes after the loop because it uses all the overlay pointers.
TFormRiSubclassmapGas::TFormRiSubclassmapGas(QWidget* AOwner)
    : TFormFluvon(WindowParent(AOwner)), fx(MathUtil::NA()), fxc(MathUtil::NA()) {
    setObjectName(QStringLiteral("FormRiSubclassmapGas"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Zuverlaessigkeits-Teilklassen")));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    CalcSourceRuler = new TCalcSource(this);
    CalcSourceRuler->setObjectName(QStringLiteral("CalcSourceRuler"));
    CalcSourceRuler->OnAfterCalculate = [this](QObject*) { Refresh(); };
    resize(470, 556);
    MapPanel = new TGasMapPicture(this);
    MapPanel->setObjectName(QStringLiteral("MapPanel"));
    MapPanel->setGeometry(0, 0, 437, 506);
    auto* caption = new QLabel(
        Rtl::Translate(QStringLiteral("Reliability subclasses plotted on a Power, x, SPL map")),
        MapPanel);
    caption->setGeometry(10, 60, 417, 20);
    caption->setAlignment(Qt::AlignCenter);

    // The bounds between rows 1|2, 2|3 and 3|4 left of the grid.
    const auto rowBound = [](int32_t Lower) { return GasCellTop(Lower) - 8; };
    // The labels are 16 pixels high, so the 8 pixels taken off in rowBound centre each text on the
    // upper edge of the row it is given.
    cxLabel200W = Label("cxLabel200W", 95, rowBound(1), Qt::AlignRight);
    cxLabel300W = Label("cxLabel300W", 95, rowBound(2), Qt::AlignRight);
    cxLabel2000W = Label("cxLabel2000W", 95, rowBound(3), Qt::AlignRight);
    // The sound limits right of the grid.
    const int32_t right = GasCellLeft(0) + cGasCellWidth + 2;
    // The sound limits sit at the same heights as the 300W and 2000W labels, since power and level
    // share these row bounds.
    cxLabel95 = Label("cxLabel95", right, rowBound(2), Qt::AlignLeft);
    cxLabel105 = Label("cxLabel105", right, rowBound(3), Qt::AlignLeft);
    cxLabelXCr = Label("cxLabelXCr", 235, GasCellTop(0) + cGasCellHeight + 4, Qt::AlignHCenter);
    cxLabelP = Label("cxLabelP", 100, 400, Qt::AlignLeft);
    cxLabelSPLx = Label("cxLabelSPLx", 100, 418, Qt::AlignLeft);
    cxLabelMax = Label("cxLabelMax", 240, 400, Qt::AlignLeft);
    cxLabelxx = Label("cxLabelxx", 240, 418, Qt::AlignLeft);
    cxLabelsx = Label("cxLabelsx", 240, 436, Qt::AlignLeft);
    // The legend keys the colours of the cells; the trims have no look of
    // their own on this map.
    const struct {
        const char* Text;
        QColor Fill;
        QPoint At;
    } legend[] = {{"not-hardened trim", QColor(), {20, 460}},
                  {"hardened trim", QColor(), {20, 475}},
                  {"1. standard valve", LiqRowColour(0), {240, 460}},
                  {"2. heavy duty valve", LiqRowColour(1), {240, 475}},
                  {"4. \"special\" valve", LiqRowColour(3), {240, 490}}};
    for (const auto& l : legend)
        AddLegend(this, Rtl::Translate(QString::fromUtf8(l.Text)), l.At, l.Fill);

    for (int32_t c = 0; c < cColumns; ++c)
        for (int32_t r = 0; r < cRows; ++r) {
            // The object name holds the column first, then the row: cxImage31 lies over column 3,
            // row 1.
            auto* gray = new QLabel(MapPanel);
            gray->setObjectName(QStringLiteral("cxImage%1%2").arg(c).arg(r));
            gray->setGeometry(GasCellLeft(c), GasCellTop(r), cGasCellWidth, cGasCellHeight);
            // The gray is translucent (150 of 255), so the colour of the row still shows through a
            // cell that is not reached.
            gray->setStyleSheet(QStringLiteral("background-color: rgba(128, 128, 128, 150);"));
            gray->setFocusPolicy(Qt::NoFocus);
            fGrayImages[c][r] = gray;
        }
    cxImageSelected = new QLabel(MapPanel);
    cxImageSelected->setObjectName(QStringLiteral("cxImageSelected"));
    cxImageSelected->resize(73, 108);
    cxImageSelected->setStyleSheet(QStringLiteral("border: 3px solid red;"));
    cxImageSelected->hide();
    cxImageSelectedStd = new QLabel(MapPanel);
    cxImageSelectedStd->setObjectName(QStringLiteral("cxImageSelectedStd"));
    cxImageSelectedStd->resize(cGasCellWidth, cGasCellHeight);
    cxImageSelectedStd->setStyleSheet(QStringLiteral("border: 3px solid red;"));
    cxImageSelectedStd->hide();
    ResetQuadrants();
    FSelectedSubClass = cEmptyClass;
}

TFormRiSubclassmapGas::~TFormRiSubclassmapGas() {
    // CalcSourceRuler is a child object and is deleted only by the base class, after the members
    // of this form are gone. The callback is cleared first, so unlinking or a late calculation
    // cannot call Refresh on a half-destroyed form.
    CalcSourceRuler->OnAfterCalculate = nullptr;
    CalcSourceRuler->SetLinkedCalcModule(nullptr);
}

QLabel* TFormRiSubclassmapGas::Label(const char* Name, int32_t X, int32_t Y, Qt::Alignment Align) {
    auto* label = new QLabel(MapPanel);
    label->setObjectName(QLatin1String(Name));
    constexpr int32_t width = 90;
    // X names the edge or the centre that Align asks for: right-aligned at 95 covers 5 to 95,
    // centred at 235 covers 190 to 280, left-aligned at 100 covers 100 to 190.
    const int32_t left = Align.testFlag(Qt::AlignRight)     ? X - width
                         : Align.testFlag(Qt::AlignHCenter) ? X - width / 2
                                                            : X;
    label->setGeometry(left, Y, width, 16);
    label->setAlignment(Align | Qt::AlignVCenter);
    return label;
}

void TFormRiSubclassmapGas::SetRigInfo(const tRiInfos& Value) {
    fRigInfo = Value;
    const teSubClasses sc = Value.SC;
    if (sc == FSelectedSubClass) return;
    if (sc.r < 0 || sc.c < 0) {
        cxImageSelected->hide();
        cxImageSelectedStd->hide();
        return;
    }
    // Also keeps the index into fGrayImages below within the grid; a subclass beyond it leaves the
    // marks as they are.
    if (sc.c >= cColumns || sc.r >= cRows) return;
    FSelectedSubClass = sc;
    const QString hint = SelectionHint(Value);
    if (sc.r <= 1) {
        // The two lowest rows of a column are one class: one tall frame.
        cxImageSelectedStd->hide();
        // The top of 255 and the height of 108 set in the constructor are fixed numbers, not taken
        // from GasCellTop. They have to be changed by hand if the row geometry changes.
        cxImageSelected->move(GasCellLeft(sc.c), 255);
        cxImageSelected->setToolTip(hint);
        cxImageSelected->show();
        cxImageSelected->raise();
        // The overlays of the marked class are hidden so its colour shows in full. The next
        // RefreshQuadrants decides again from the flags alone.
        fGrayImages[sc.c][0]->hide();
        fGrayImages[sc.c][1]->hide();
    } else {
        cxImageSelected->hide();
        cxImageSelectedStd->move(GasCellLeft(sc.c), GasCellTop(sc.r));
        cxImageSelectedStd->setToolTip(hint);
        cxImageSelectedStd->show();
        cxImageSelectedStd->raise();
        fGrayImages[sc.c][sc.r]->hide();
    }
}

// Stores the triggers first, because SetX, SetXc and SetLinkedCalcModule apply the stored ones
// again. The bounds are worked out from items of the first operating point, whatever FOP is.
// Without a document there is neither a power factor nor a unit, so the labels are emptied.
void TFormRiSubclassmapGas::SetTriggers(const tRigTriggersArray& Value) {
    FTriggers = Value;
    TCustomSCM3ControlValves* doc = Document(CalcSourceRuler);
    if (!doc) {
        for (QLabel* l : {cxLabel200W, cxLabel300W, cxLabel2000W, cxLabel95, cxLabel105}) l->clear();
        return;
    }
    // Unless both ratios are available the flow counts as not choked.
    const bool choked = IsAvail(fx) && IsAvail(fxc) && fx > fxc;
    const Extended f = tReliability::GetMaxPowerFactor(
        doc->SeatValue(), ValueOf(PointParameter(doc, "PNV", 1)), fx, fxc, choked);
    const TCalcParameter* power = PointParameter(doc, "PVer", 1);
    // Converts a power to the unit in which the document shows PVer and appends that unit's name.
    // Without the parameter or a value the label stays empty.
    auto bound = [power](Extended W) {
        return power && IsAvail(W) ? MapNumber(power->ConvertToUnit(W)) + u' ' +
                                         power->GetCalcUnitName()
                                   : QString();
    };
    const bool factor = IsAvail(f);
    cxLabel200W->setText(factor ? bound(Value[rigWvS] * f) : QString());
    cxLabel300W->setText(factor ? bound(Value[rigMaxW] * f) : QString());
    // The 500 is added after the scaling and is not multiplied by f: a trigger of 1500 with f = 2
    // gives 3500, not 4000.
    cxLabel2000W->setText(factor ? bound(Value[rigWvH] * f + 500) : QString());
    // A missing correction counts as 0, so the sound limits still appear. With a correction of -10
    // a limit of 95 is written as 85.
    const Extended correction = ValueOf(PointParameter(doc, "dLaIso", 1));
    const Extended add = IsAvail(correction) ? correction : Extended(0);
    cxLabel95->setText(Decibels(Value[rigSPLS] + add));
    cxLabel105->setText(Decibels(Value[rigSPLH] + add));
}

void TFormRiSubclassmapGas::SetX(Extended Value) {
    // The second test covers two unavailable values, whatever == yields for them. Without the
    // early return each refresh would write the bounds again.
    if (Value == fx || (MathUtil::IsNA(Value) && MathUtil::IsNA(fx))) return;
    fx = Value;
    SetTriggers(FTriggers);
}

void TFormRiSubclassmapGas::SetXc(Extended Value) {
    if (Value == fxc || (MathUtil::IsNA(Value) && MathUtil::IsNA(fxc))) return;
    fxc = Value;
    SetTriggers(FTriggers);
}

// The factor, the power unit and the sound correction come from the document, so the bounds are
// written anew after each change of link; a null link empties them.
void TFormRiSubclassmapGas::SetLinkedCalcModule(TAncestorCalcModule* Value) {
    CalcSourceRuler->SetLinkedCalcModule(Value);
    SetTriggers(FTriggers);
}

TAncestorCalcModule* TFormRiSubclassmapGas::LinkedCalcModule() const {
    return CalcSourceRuler->GetLinkedCalcModule();
}

void TFormRiSubclassmapGas::Refresh() {
    TCustomSCM3ControlValves* doc = Document(CalcSourceRuler);
    if (!doc) return;
    const int32_t op = FOP;
    const Extended x = ValueOf(PointParameter(doc, "x", op));
    const Extended xc = ValueOf(PointParameter(doc, "xc", op));
    SetX(x);
    SetXc(xc);
    const auto* phase = qobject_cast<TCustomCalcMultiSwitch*>(PointItem(doc, QStringLiteral("Phase"), 1));
    const int32_t ph = phase ? phase->GetSwitchStatus() : -1;
    // For liquid and mixed phases the frame and the texts below keep their last state, though x
    // and xc have already been taken over above. A missing phase switch gives -1 and goes on as a
    // gas.
    if (ph == phLiquid || ph == phMixPhaseV || ph == phMixPhaseG) return;
    if (auto* ri = qobject_cast<tRiOutputParameter*>(PointItem(doc, QStringLiteral("Relii"), op))) {
        const tRiDescription* d = ri->GetRiDescription();
        // Collects the result in the same kind of record a caller would pass, so the frame is
        // placed by SetRigInfo in both cases.
        tRiInfos info{};
        info.Liquid = false;
        info.RiValue = ri->GetValue();
        info.RigItems = d->RigItems();
        info.ValveClass = d->GetSuggValveClass();
        info.HardClass = d->GetSuggHardClass();
        info.SC = d->GetSC();
        SetRigInfo(info);
    }
    cxLabelXCr->setText(MapNumber(xc));
    if (const TCalcParameter* power = PointParameter(doc, "PVer", op))
        cxLabelP->setText(QStringLiteral("P: ") + MapNumber(power->GetDisplayValue()) + u' ' +
                          power->GetCalcUnitName());
    const auto* resistors =
        qobject_cast<TCalcSwitch*>(PointItem(doc, QStringLiteral("UseResistors"), 1));
    const TCalcParameter* laTot = PointParameter(doc, "LaTot", op);
    const TCalcParameter* lpAa = PointParameter(doc, "LpAa", op);
    // LaTot is shown only when UseResistors is checked and its value is available; in all other
    // cases LpAa is used.
    const TCalcParameter* level =
        resistors && resistors->GetChecked() && IsAvail(ValueOf(laTot)) ? laTot : lpAa;
    cxLabelSPLx->setText(level ? Decibels(level->GetDisplayValue()) : QString());
    cxLabelxx->setText(IsAvail(x) && x < 1 ? QStringLiteral("x: ") + MapNumber(x)
                                           : QStringLiteral("x ≥ 1"));
    const Extended h = ValueOf(PointParameter(doc, "h", op));
    cxLabelsx->setText(IsAvail(h) ? QStringLiteral("s: %1 %").arg(int(std::lround(double(h))))
                                  : QString());
    if (const TCalcParameter* ma = PointParameter(doc, "MaDN", op))
        cxLabelMax->setText(QStringLiteral("Ma: ") + MapNumber(ma->GetDisplayValue()));
}

void TFormRiSubclassmapGas::ResetQuadrants() {
    for (int32_t c = 0; c < cColumns; ++c)
        for (int32_t r = 0; r < cRows; ++r) {
            fGrayImagesUsed[c][r] = false;
            fGrayImages[c][r]->show();
        }
}

void TFormRiSubclassmapGas::RefreshQuadrants() {
    for (int32_t c = 0; c < cColumns; ++c)
        for (int32_t r = 0; r < cRows; ++r) fGrayImages[c][r]->setVisible(!fGrayImagesUsed[c][r]);
    // isVisibleTo(this) also holds for a frame whose form is not shown yet, where isVisible would
    // be false, so the frame is on top when the window opens.
    for (QLabel* frame : {cxImageSelected, cxImageSelectedStd})
        if (frame->isVisibleTo(this)) frame->raise();
}

// Indices outside the grid read as not reached, and SetGrayImagesUsed ignores them. GrayImage has
// no such check and needs valid ones.
bool TFormRiSubclassmapGas::GrayImagesUsed(int32_t Column, int32_t Row) const {
    return Column >= 0 && Column < cColumns && Row >= 0 && Row < cRows &&
           fGrayImagesUsed[Column][Row];
}

// Only notes the flag; the overlay changes with the next RefreshQuadrants, so a caller can mark
// many cells first.
void TFormRiSubclassmapGas::SetGrayImagesUsed(int32_t Column, int32_t Row, bool Value) {
    if (Column >= 0 && Column < cColumns && Row >= 0 && Row < cRows)
        fGrayImagesUsed[Column][Row] = Value;
}

// The base class may refuse the close, so the callback runs after it and only for an accepted
// event.
void TFormRiSubclassmapGas::closeEvent(QCloseEvent* Event) {
    TFormFluvon::closeEvent(Event);
    if (Event->isAccepted() && OnFormClose) OnFormClose();
}
