#include "core/controls/fSelectQuantity.h"

#include "base/controls/YRKStdCtrls.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcUnit.h"
#include "core/framework/CompCalcLinkParamKinds.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// The frame around the list: border width and bevel width of the box panel.
constexpr int cBoxBorder = 6;
constexpr int cBoxBevel = 1;
constexpr int cMaxRows = 20;

} // namespace

TFormSelectQuantity::TFormSelectQuantity(QWidget* AOwner)
    : TFormMinMax(AOwner), FPanelText(new QLabel(this)), FPanelBox(new QFrame(this)),
      FYRKListBoxQuantity(new TYRKListBox(FPanelBox)), FPanelButtons(new QWidget(this)),
      FButtonOk(new QPushButton(Tr(u"OK"), FPanelButtons)),
      FButtonCancel(new QPushButton(Tr(u"Abbrechen"), FPanelButtons)),
      FButtonActualize(new QPushButton(Tr(u"Uebernehmen"), FPanelButtons)) {
    setObjectName(QStringLiteral("FormSelectQuantity"));
    setWindowTitle(Tr(u"Auswahl der physikalischen Groesse"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    SetKeyPreview(true);

    FPanelText->setObjectName(QStringLiteral("PanelText"));
    FPanelText->setText(Tr(u"Hier koennen Sie die physikalische Groesse des Feldes auswaehlen"));
    FPanelText->setWordWrap(true);
    FPanelText->setContentsMargins(8, 8, 8, 4);
    FPanelBox->setObjectName(QStringLiteral("PanelBox"));
    FYRKListBoxQuantity->setObjectName(QStringLiteral("YRKListBoxQuantity"));
    FYRKListBoxQuantity->setSelectionMode(QAbstractItemView::SingleSelection);
    FPanelButtons->setObjectName(QStringLiteral("PanelButtons"));
    FButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    FButtonOk->setDefault(true);
    FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    FButtonActualize->setObjectName(QStringLiteral("ButtonActualize"));

    auto* box = new QVBoxLayout(FPanelBox);
    box->setContentsMargins(cBoxBorder + cBoxBevel, cBoxBorder + cBoxBevel,
                            cBoxBorder + cBoxBevel, cBoxBorder + cBoxBevel);
    box->addWidget(FYRKListBoxQuantity);
    auto* buttons = new QHBoxLayout(FPanelButtons);
    buttons->setContentsMargins(8, 4, 8, 8);
    buttons->addStretch();
    buttons->addWidget(FButtonOk);
    buttons->addWidget(FButtonCancel);
    buttons->addWidget(FButtonActualize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FPanelText);
    layout->addWidget(FPanelBox, 1);
    layout->addWidget(FPanelButtons);

    connect(FButtonOk, &QPushButton::clicked, this, [this] {
        ApplyQuantity();
        accept();
    });
    connect(FButtonActualize, &QPushButton::clicked, this, [this] { ApplyQuantity(); });
    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(380, 300);
}

TFormSelectQuantity::~TFormSelectQuantity() = default;

void TFormSelectQuantity::SetVarQuantityParameter(tVarQuantityParameter* Value) {
    if (Value == FVarQuantityParameter) return;
    FVarQuantityParameter = Value;
    QListWidget* list = FYRKListBoxQuantity;
    list->clear();
    QList<QPair<QString, int>> entries;
    for (int q = 0; q < TQuantityArray::GetQuantityCount(); ++q) {
        const auto quantity = static_cast<TQuantity>(q);
        if (!TQuantityArray::GetHide(quantity))
            entries.append({TQuantityArray::GetQuantityName(quantity), q});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& A, const auto& B) {
        return QString::localeAwareCompare(A.first, B.first) < 0;
    });
    int widest = 0;
    for (const auto& [name, q] : entries) {
        auto* item = new QListWidgetItem(name, list);
        item->setData(Qt::UserRole, q);
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(name));
    }
    if (list->count() > 0) list->setCurrentRow(0);
    // As many rows as there are quantities, at most 20; wide enough for
    // the longest name beside the scroll bar.
    const int rows = std::min(static_cast<int>(entries.size()), cMaxRows);
    const int itemHeight = list->count() > 0 ? list->sizeHintForRow(0) : 0;
    layout()->activate();
    const int height = rows * itemHeight + 2 * list->frameWidth() +
                       2 * (cBoxBorder + cBoxBevel) + FPanelText->sizeHint().height() +
                       FPanelButtons->sizeHint().height();
    const int width =
        std::max({FPanelButtons->sizeHint().width(),
                  widest + 2 * (cBoxBorder + cBoxBevel) + 2 * list->frameWidth() +
                      list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16,
                  380});
    resize(width, height);
    setWindowTitle(Value ? Value->GetHint(ahAuto) : Tr(u"Auswahl der physikalischen Groesse"));
}

void TFormSelectQuantity::ApplyQuantity() {
    if (!FVarQuantityParameter) return;
    const QListWidgetItem* item = FYRKListBoxQuantity->currentItem();
    const bool selected = item && item->isSelected();
    FVarQuantityParameter->SetCalcQuantity(
        selected ? static_cast<TQuantity>(item->data(Qt::UserRole).toInt()) : qNoUnit);
}

void TFormSelectQuantity::PreviewKeyDown(int32_t& Key, Qt::KeyboardModifiers Shift) {
    TFormMinMax::PreviewKeyDown(Key, Shift);
    if (Key == Qt::Key_Escape) {
        Key = 0;
        reject();
    }
}

namespace {

void SelectQuantity(tVarQuantityParameter* Parameter) {
    if (!Parameter || !YRKComCtrls::CanShowBox()) return;
    TFormSelectQuantity dialog(YRKComCtrls::DialogOwner());
    dialog.SetVarQuantityParameter(Parameter);
    dialog.exec();
}

// The framework's chooser is this dialog unless someone answers in its place.
const bool cChooserInstalled = [] {
    CompCalcLink::SetSelectQuantityHook(&SelectQuantity);
    return true;
}();

} // namespace
