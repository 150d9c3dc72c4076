#include "modules/controlvalves/fRiSubclassMap.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/uRiDescription.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <cmath>

using MathUtil::IsAvail;

namespace RiSubclassMaps {

int32_t GasCellTop(int32_t Row) {
    // Halves go to the even neighbour: the rows lie 0, 52, 104, 157 and 209 up.
    return 308 - int32_t(std::nearbyint(Row * 209.0 / 4));
}

QString MapNumber(Extended Value) {
    return IsAvail(Value) ? BasicProc::FQFormatFloat(Value, 2, true, 3) : QString();
}

QString SelectionHint(const tRiInfos& Info) {
    QString hint =
        Rtl::Translate(QString::fromUtf16(BasicDecl::cCvValveClass[Info.ValveClass]));
    if (Info.HardClass >= haHardened)
        hint += u'\r' +
                Rtl::Translate(QString::fromUtf16(BasicDecl::cCVHardClass[Info.HardClass]));
    return hint;
}

QLabel* AddLegend(QWidget* Parent, const QString& Text, QPoint At, const QColor& Fill,
                  bool Hatched) {
    if (Fill.isValid()) {
        QPixmap picture(12, 12);
        picture.fill(Fill);
        QPainter p(&picture);
        if (Hatched) p.fillRect(picture.rect(), QBrush(QColor(0x80, 0x80, 0x80), Qt::BDiagPattern));
        p.setPen(QColor(0x60, 0x60, 0x60));
        p.drawRect(0, 0, 11, 11);
        p.end();
        auto* key = new QLabel(Parent);
        key->setPixmap(picture);
        key->setGeometry(At.x(), At.y() + 2, 12, 12);
    }
    auto* label = new QLabel(Text, Parent);
    label->move(At.x() + 18, At.y());
    label->adjustSize();
    return label;
}

QColor LiqRowColour(int32_t Row) {
    // Standard, heavy duty, multistage, special, only temporary loadable.
    static const QColor rows[] = {QColor(0xC8, 0xF0, 0xC8), QColor(0xF0, 0xF0, 0xB4),
                                  QColor(0xF0, 0xD2, 0xA0), QColor(0xF0, 0xB4, 0xB4),
                                  QColor(0xE6, 0xA0, 0xE6)};
    return Row >= 0 && Row < 5 ? rows[Row] : QColor(Qt::white);
}

} // namespace RiSubclassMaps

namespace {

using namespace RiSubclassMaps;

QWidget* WindowParent(QWidget* Owner) {
    return Owner ? Owner->window() : YRKComCtrls::DialogOwner();
}

// The liquid map: the grid of the subclasses with its axes and the colour
// of each valve class (columns of cavitation and flashing from right to
// left, rows of rising pressure difference and sound level upwards).
class TLiqMapPicture : public QWidget {
public:
    explicit TLiqMapPicture(QWidget* Parent) : QWidget(Parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        for (int32_t c = 0; c < TFormRiSubclassMap::cColumns; ++c)
            for (int32_t r = 0; r < TFormRiSubclassMap::cRows; ++r) {
                const QRect cell(LiqCellLeft(c) + 2, LiqCellTop(r) + 2, cLiqCellWidth - 4,
                                 cLiqCellHeight - 4);
                // The valve class by row; the flashing columns (xF of 1 and
                // more) want hardened trims: hatched.
                p.fillRect(cell, LiqRowColour(r));
                if (c >= 5) p.fillRect(cell, QBrush(QColor(0x80, 0x80, 0x80), Qt::BDiagPattern));
                p.setPen(QColor(0x60, 0x60, 0x60));
                p.drawRect(cell.adjusted(0, 0, -1, -1));
            }
        p.setPen(QPen(Qt::black, 2));
        const int32_t left = LiqCellLeft(TFormRiSubclassMap::cColumns - 1);
        const int32_t top = LiqCellTop(TFormRiSubclassMap::cRows - 1);
        const int32_t right = LiqCellLeft(0) + cLiqCellWidth;
        const int32_t bottom = LiqCellTop(0) + cLiqCellHeight;
        p.drawLine(left, bottom, right, bottom);
        p.drawLine(left, top, left, bottom);
        p.setPen(Qt::black);
        p.drawText(QRect(left, bottom + 26, right - left, 18), Qt::AlignCenter,
                   QStringLiteral("xF"));
        p.save();
        p.translate(12, (top + bottom) / 2);
        p.rotate(-90);
        p.drawText(QRect(-120, -10, 240, 20), Qt::AlignCenter, QStringLiteral("Δp, SPL"));
        p.restore();
    }
};

} // namespace

TFormRiSubclassMap::TFormRiSubclassMap(QWidget* AOwner) : TFormFluvon(WindowParent(AOwner)) {
    setObjectName(QStringLiteral("FormRiSubclassMap"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Zuverlaessigkeits-Teilklassen")));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    CalcSourceRuler = new TCalcSource(this);
    CalcSourceRuler->setObjectName(QStringLiteral("CalcSourceRuler"));
    CalcSourceRuler->OnAfterCalculate = [this](QObject*) { Refresh(); };
    resize(659, 705);
    MapPanel = new TLiqMapPicture(this);
    MapPanel->setObjectName(QStringLiteral("MapPanel"));
    MapPanel->setGeometry(0, 0, 625, 659);
    auto* caption = new QLabel(
        Rtl::Translate(QStringLiteral("Reliability subclasses plotted on a Δp, xF, SPL map")),
        MapPanel);
    caption->setGeometry(20, 40, 585, 20);
    caption->setAlignment(Qt::AlignCenter);

    // The bounds between the rows, left of the grid; the sound limit right.
    const auto rowBound = [](int32_t Lower) { return LiqCellTop(Lower) - 8; };
    cxLabelX1 = Label("cxLabelX1", 81, rowBound(0), Qt::AlignRight);
    cxLabelX2 = Label("cxLabelX2", 81, rowBound(1), Qt::AlignRight);
    cxLabelX3 = Label("cxLabelX3", 81, rowBound(2), Qt::AlignRight);
    cxLabelX6 = Label("cxLabelX6", 81, rowBound(3), Qt::AlignRight);
    cxLabelX5 = Label("cxLabelX5", LiqCellLeft(0) + cLiqCellWidth + 2, rowBound(3), Qt::AlignLeft);
    // The column markers below the grid.
    const int32_t below = LiqCellTop(0) + cLiqCellHeight + 4;
    cxLabelXMr = Label("cxLabelXMr", 383, below, Qt::AlignHCenter);
    cxLabelXFz = Label("cxLabelXFz", 503, below, Qt::AlignHCenter);
    cxLabelXfis1 = Label("cxLabelXfis1", 263, below, Qt::AlignHCenter);
    cxLabelXfis1->setText(QStringLiteral("1.0"));
    // The values of the operating point.
    cxLabelDPx = Label("cxLabelDPx", 90, 540, Qt::AlignLeft);
    cxLabelSPLx = Label("cxLabelSPLx", 90, 560, Qt::AlignLeft);
    cxLabelux = Label("cxLabelux", 330, 540, Qt::AlignLeft);
    cxLabelxFzx = Label("cxLabelxFzx", 330, 560, Qt::AlignLeft);
    cxLabelsx = Label("cxLabelsx", 330, 580, Qt::AlignLeft);
    // The legend keys the looks of the cells.
    const struct {
        const char* Text;
        QColor Fill;
        bool Hatched;
        QPoint At;
    } legend[] = {{"not-hardened trim", Qt::white, false, {90, 605}},
                  {"hardened trim", Qt::white, true, {90, 620}},
                  {"1. standard valve", LiqRowColour(0), false, {90, 635}},
                  {"2. heavy duty valve", LiqRowColour(1), false, {330, 590}},
                  {"3. multistage throttling device", LiqRowColour(2), false, {330, 605}},
                  {"4. \"special\" valve", LiqRowColour(3), false, {330, 620}},
                  {"only temporary loadable", LiqRowColour(4), false, {330, 635}}};
    for (const auto& l : legend)
        AddLegend(MapPanel, Rtl::Translate(QString::fromUtf8(l.Text)), l.At, l.Fill, l.Hatched);

    // The overlays of the cells, column 0 at the right, row 0 at the bottom.
    for (int32_t c = 0; c < cColumns; ++c)
        for (int32_t r = 0; r < cRows; ++r) {
            auto* gray = new QLabel(MapPanel);
            gray->setObjectName(QStringLiteral("cxImage%1%2").arg(c).arg(r));
            gray->setGeometry(LiqCellLeft(c), LiqCellTop(r), cLiqCellWidth, cLiqCellHeight);
            gray->setStyleSheet(QStringLiteral("background-color: rgba(128, 128, 128, 150);"));
            gray->setFocusPolicy(Qt::NoFocus);
            fGrayImages[c][r] = gray;
        }
    cxImageSelected = new QLabel(MapPanel);
    cxImageSelected->setObjectName(QStringLiteral("cxImageSelected"));
    cxImageSelected->resize(62, 80);
    cxImageSelected->setStyleSheet(QStringLiteral("border: 3px solid red;"));
    cxImageSelected->hide();
    ResetQuadrants();
    FSelectedSubClass = cEmptyClass;
}

TFormRiSubclassMap::~TFormRiSubclassMap() {
    CalcSourceRuler->OnAfterCalculate = nullptr;
    CalcSourceRuler->SetLinkedCalcModule(nullptr);
}

QLabel* TFormRiSubclassMap::Label(const char* Name, int32_t X, int32_t Y, Qt::Alignment Align) {
    auto* label = new QLabel(MapPanel);
    label->setObjectName(QLatin1String(Name));
    // Room for a number with its unit; X is the right edge, the centre or
    // the left edge as the alignment says.
    constexpr int32_t width = 110;
    const int32_t left = Align.testFlag(Qt::AlignRight)     ? X - width
                         : Align.testFlag(Qt::AlignHCenter) ? X - width / 2
                                                            : X;
    label->setGeometry(left, Y, width, 16);
    label->setAlignment(Align | Qt::AlignVCenter);
    return label;
}

void TFormRiSubclassMap::SetRiInfo(const tRiInfos& Value) {
    fRiInfo = Value;
    const teSubClasses sc = Value.SC;
    if (sc == FSelectedSubClass) return;
    if (sc.r < 0 || sc.c < 0) {
        cxImageSelected->hide();
        return;
    }
    if (sc.c >= cColumns || sc.r >= cRows) return;
    FSelectedSubClass = sc;
    fGrayImages[sc.c][sc.r]->hide();
    cxImageSelected->move(LiqCellLeft(sc.c), LiqCellTop(sc.r));
    cxImageSelected->setToolTip(SelectionHint(Value));
    cxImageSelected->show();
    cxImageSelected->raise();
}

namespace {

TCustomSCM3ControlValves* Document(const TCalcSource* Source) {
    return qobject_cast<TCustomSCM3ControlValves*>(Source->GetLinkedCalcModule());
}

TCalcItem* PointItem(const TCustomSCM3ControlValves* Doc, const QString& Name, int32_t OP) {
    const QString suffix = OP == 2 ? QStringLiteral("Ap2") : OP == 3 ? QStringLiteral("Ap3") : QString();
    TMainCalcModule* main = Doc ? Doc->GetMainCalcModule() : nullptr;
    return main ? main->CalcItemByName(Name + suffix) : nullptr;
}

TCalcParameter* PointParameter(const TCustomSCM3ControlValves* Doc, const char* Name, int32_t OP) {
    return qobject_cast<TCalcParameter*>(PointItem(Doc, QLatin1String(Name), OP));
}

Extended ValueOf(const TCalcParameter* P) {
    return P ? P->GetValue() : MathUtil::NA();
}

} // namespace

void TFormRiSubclassMap::SetTriggers(const tRiTriggers& Value) {
    FTriggers = Value;
    TCustomSCM3ControlValves* doc = Document(CalcSourceRuler);
    if (!doc) {
        for (QLabel* l : {cxLabelX1, cxLabelX2, cxLabelX3, cxLabelX5, cxLabelX6}) l->clear();
        return;
    }
    const TCalcParameter* dp = PointParameter(doc, "dp", 1);
    auto bound = [dp](Extended T) {
        return dp ? MapNumber(dp->ConvertToUnit(T)) + u' ' + dp->GetCalcUnitName() : QString();
    };
    cxLabelX1->setText(bound(Value[0]));
    cxLabelX2->setText(bound(Value[1]));
    cxLabelX3->setText(bound(Value[2]));
    cxLabelX6->setText(bound(Value[5]));
    const auto* valveClass = qobject_cast<TCustomCalcMultiSwitch*>(PointItem(doc, QStringLiteral("ValveClass"), 1));
    Extended spl = valveClass && valveClass->GetSwitchStatus() == vcStandard ? Value[6] : Value[4];
    const Extended correction = ValueOf(PointParameter(doc, "dLaIso", 1));
    if (IsAvail(correction)) spl += correction;
    cxLabelX5->setText(IsAvail(spl) ? Rtl::Translate(QStringLiteral("SPL: %1 dB"))
                                          .arg(int(std::lround(double(spl))))
                                    : QString());
}

void TFormRiSubclassMap::SetLinkedCalcModule(TAncestorCalcModule* Value) {
    CalcSourceRuler->SetLinkedCalcModule(Value);
    const TCalcParameter* dp = PointParameter(Document(CalcSourceRuler), "dp", 1);
    const int32_t unit = dp ? dp->GetCalcUnitNo() : -1;
    if (unit != FDpUnit) {
        FDpUnit = unit;
        SetTriggers(FTriggers);
    }
}

TAncestorCalcModule* TFormRiSubclassMap::LinkedCalcModule() const {
    return CalcSourceRuler->GetLinkedCalcModule();
}

void TFormRiSubclassMap::Refresh() {
    TCustomSCM3ControlValves* doc = Document(CalcSourceRuler);
    if (!doc) return;
    const auto* phase = qobject_cast<TCustomCalcMultiSwitch*>(PointItem(doc, QStringLiteral("Phase"), 1));
    const int32_t ph = phase ? phase->GetSwitchStatus() : -1;
    if (ph != phLiquid && ph != phMixPhaseV && ph != phMixPhaseG) return;
    const int32_t op = FOP;
    auto* ri = qobject_cast<tRiOutputParameter*>(PointItem(doc, QStringLiteral("Relii"), op));
    if (ri) {
        const tRiDescription* d = ri->GetRiDescription();
        tRiInfos info{};
        info.RiValue = ri->GetValue();
        info.RiItems = d->RiItems();
        info.ValveClass = d->GetSuggValveClass();
        info.HardClass = d->GetSuggHardClass();
        info.SC = d->GetSC();
        SetRiInfo(info);
    }
    const TCalcParameter* p1 = PointParameter(doc, "P1", op);
    const TCalcParameter* p2 = PointParameter(doc, "p2", op);
    const TCalcParameter* dp = PointParameter(doc, "dp", op);
    const TCalcParameter* sigma = PointParameter(doc, "SigmaP", op);
    const Extended mr = IsAvail(ValueOf(sigma)) && ValueOf(sigma) != 0
                            ? 1 / ValueOf(sigma)
                            : ValueOf(PointParameter(doc, "KcStar", op));
    cxLabelXMr->setText(MapNumber(mr));
    cxLabelXFz->setText(MapNumber(ValueOf(PointParameter(doc, "zy", op))));
    if (p1 && p2 && dp)
        cxLabelDPx->setText(QStringLiteral("Δp: ") +
                            MapNumber(p1->GetDisplayValue() - p2->GetDisplayValue()) + u' ' +
                            dp->GetCalcUnitName());
    const auto* resistors =
        qobject_cast<TCalcSwitch*>(PointItem(doc, QStringLiteral("UseResistors"), 1));
    const Extended laTot = ValueOf(PointParameter(doc, "LaTot", op));
    const Extended spl = resistors && resistors->GetChecked() && IsAvail(laTot)
                             ? laTot
                             : ValueOf(PointParameter(doc, "LpAa", op));
    cxLabelSPLx->setText(QStringLiteral("SPL: ") + MapNumber(spl) + QStringLiteral(" dB"));
    const Extended x = ValueOf(PointParameter(doc, "x", op));
    cxLabelxFzx->setText(IsAvail(x) && x < 1 ? QStringLiteral("xF: ") + MapNumber(x)
                                             : QStringLiteral("xF ≥ 1"));
    const Extended h = ValueOf(PointParameter(doc, "h", op));
    cxLabelsx->setText(IsAvail(h) ? QStringLiteral("s: %1 %").arg(int(std::lround(double(h))))
                                  : QString());
    if (const TCalcParameter* u2 = PointParameter(doc, "u2", op))
        cxLabelux->setText(QStringLiteral("u2: ") + MapNumber(u2->GetDisplayValue()) + u' ' +
                           u2->GetCalcUnitName());
}

void TFormRiSubclassMap::ResetQuadrants() {
    for (int32_t c = 0; c < cColumns; ++c)
        for (int32_t r = 0; r < cRows; ++r) {
            fGrayImagesUsed[c][r] = false;
            fGrayImages[c][r]->show();
        }
}

void TFormRiSubclassMap::RefreshQuadrants() {
    for (int32_t c = 0; c < cColumns; ++c)
        for (int32_t r = 0; r < cRows; ++r) fGrayImages[c][r]->setVisible(!fGrayImagesUsed[c][r]);
    if (cxImageSelected->isVisibleTo(this)) cxImageSelected->raise();
}

bool TFormRiSubclassMap::GrayImagesUsed(int32_t Column, int32_t Row) const {
    return Column >= 0 && Column < cColumns && Row >= 0 && Row < cRows &&
           fGrayImagesUsed[Column][Row];
}

void TFormRiSubclassMap::SetGrayImagesUsed(int32_t Column, int32_t Row, bool Value) {
    if (Column >= 0 && Column < cColumns && Row >= 0 && Row < cRows)
        fGrayImagesUsed[Column][Row] = Value;
}

void TFormRiSubclassMap::closeEvent(QCloseEvent* Event) {
    TFormFluvon::closeEvent(Event);
    if (Event->isAccepted() && OnFormClose) OnFormClose();
}
