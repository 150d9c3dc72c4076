#include "base/forms/FSelectCurves.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKExtCtrlsChart.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Translate.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QXYSeries>

#include <algorithm>

namespace {

constexpr int32_t cItemHeight = 18;

bool HasPoints(const QAbstractSeries* Series) {
    if (const auto* xy = qobject_cast<const QXYSeries*>(Series)) return xy->count() > 0;
    if (const auto* area = qobject_cast<const QAreaSeries*>(Series))
        return area->upperSeries() && area->upperSeries()->count() > 0;
    return false;
}

} // namespace

TFormSelectCurves::TFormSelectCurves(TYRKChart* AOwner) : TFormMinMax(AOwner), fChart(AOwner) {
    setObjectName(QStringLiteral("FormSelectCurves"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Kurvenauswahl")));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetKeyPreview(true);
    SetSavePos(spNever);
    SetSaveSize(ssNever);

    fLabel3 = new QLabel(
        Rtl::Translate(QStringLiteral("Hier koennen Sie auswaehlen, welche Kurven im Diagramm "
                                      "dargestellt werden sollen")),
        this);
    fLabel3->setObjectName(QStringLiteral("Label3"));
    fLabel3->setWordWrap(true);
    QFont labelFont(QStringLiteral("Segoe UI"));
    labelFont.setPixelSize(Scale(12));
    fLabel3->setFont(labelFont);
    fLabel3->setStyleSheet(QStringLiteral("color: navy;"));

    fCheckListBox = new TYRKCheckListBox(this);
    fCheckListBox->setObjectName(QStringLiteral("CheckListBox"));
    fCheckListBox->setFrameShape(QFrame::NoFrame);
    fCheckListBox->setUniformItemSizes(true);

    fButton1 = new QPushButton(Rtl::Translate(QStringLiteral("Hilfe")), this);
    fButton1->setObjectName(QStringLiteral("Button1"));
    fButtonOk = new QPushButton(Rtl::Translate(QStringLiteral("OK")), this);
    fButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    fButtonOk->setDefault(true);
    fButtonCancel = new QPushButton(Rtl::Translate(QStringLiteral("Abbrechen")), this);
    fButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    fButtonActualize = new QPushButton(Rtl::Translate(QStringLiteral("Uebernehmen")), this);
    fButtonActualize->setObjectName(QStringLiteral("ButtonActualize"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fButton1);
    buttons->addStretch();
    buttons->addWidget(fButtonOk);
    buttons->addWidget(fButtonCancel);
    buttons->addWidget(fButtonActualize);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fLabel3);
    layout->addWidget(fCheckListBox, 1);
    layout->addLayout(buttons);

    // Legend order: series index order, reversed when the legend is inverted;
    // a fixed first series (the top row of the legend) is not offered.
    QList<QAbstractSeries*> order = fChart->Series();
    if (fChart->chart()->legend()->reverseMarkers()) std::reverse(order.begin(), order.end());
    const qsizetype first = fChart->FirstSeriesFixed() && !order.isEmpty() ? 1 : 0;
    for (qsizetype i = first; i < order.size(); ++i) {
        QAbstractSeries* series = order[i];
        if (!HasPoints(series) && !fChart->SelectAllCurves()) continue;
        fCheckListBox->AddItem(series->name(), series->isVisible());
        fListed << series;
    }
    for (int i = 0; i < fCheckListBox->count(); ++i)
        fCheckListBox->item(i)->setSizeHint(QSize(0, Scale(cItemHeight)));

    connect(fCheckListBox, &QListWidget::itemChanged, this, [this] { UpdateButtons(); });
    connect(fButtonOk, &QPushButton::clicked, this, [this] {
        Apply();
        accept();
    });
    connect(fButtonActualize, &QPushButton::clicked, this, [this] { Apply(); });
    connect(fButton1, &QPushButton::clicked, this, [this] { Apply(); });
    connect(fButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    const QStringList title = fChart->chart()->title().split(u'\n');
    if (!title.isEmpty() && !title.first().isEmpty()) setWindowTitle(title.first());

    // As high as the entries need, at least 480 pixels or three quarters of
    // the screen, whichever is larger, but never more than the entries need.
    layout->activate();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int32_t screenHeight = screen ? screen->availableGeometry().height() : 768;
    const int32_t others = sizeHint().height() - fCheckListBox->sizeHint().height();
    const int32_t needed = int32_t(fListed.size()) * Scale(cItemHeight) + std::max(0, others) +
                           2 * fCheckListBox->frameWidth();
    resize(Scale(411), std::min(std::max(480, screenHeight * 3 / 4), std::max(needed, Scale(168))));
    if (screen) move(screen->availableGeometry().center() - rect().center());
    UpdateButtons();
}

void TFormSelectCurves::UpdateButtons() {
    const bool enabled = fChart->FirstSeriesFixed() || fCheckListBox->CheckedCount() > 0;
    fButtonOk->setEnabled(enabled);
    fButtonActualize->setEnabled(enabled);
}

void TFormSelectCurves::Apply() {
    for (qsizetype i = 0; i < fListed.size(); ++i)
        fListed[i]->setVisible(fCheckListBox->Checked(int32_t(i)));
    if (fChart->AutoTitles()) fChart->BuildAxisTitles();
}
