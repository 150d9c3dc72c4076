// The module window's graph list: the templates read from and written to
// their files, the filters, the tool bar, print marks and hints of the grid,
// the graph options, and the curve window's side of the characteristics.
#include "core/windows/FFluvon.h"

#include "base/help/UHtmlHelp.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/graphs/FGraphOptions.h"
#include "core/graphs/FShowGraphics.h"
#include "core/graphs/UCharacteristics.h"
#include "core/graphs/UStdGraphSettings.h"
#include "core/graphs/fCustomChart.h"
#include "core/windows/CalculationList.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QToolTip>

#include <algorithm>

namespace {

// What the grid shows of one row's graph.
struct TGraphRowInfo {
    const TStdGraphSettings* Settings = nullptr;
    // 0: of the current calculation, 1: of another one, 2: a template.
    int Kind = 2;
    bool Valid = true;
    bool Open = false;
};

using TGraphRowInfoFunc = std::function<TGraphRowInfo(int Row)>;

// Row colours: the current calculation's graphs green, other calculations'
// grey with grey text, templates light blue with blue text.
QColor RowBackground(int Kind) {
    switch (Kind) {
    case 0:
        return QColor(0xE0, 0xFF, 0xE0);
    case 1:
        return QColor(0xF0, 0xF0, 0xF0);
    default:
        return QColor(0xE0, 0xF0, 0xFF);
    }
}

QColor RowText(int Kind, const QPalette& Palette) {
    switch (Kind) {
    case 0:
        return Qt::black;
    case 1:
        return Palette.color(QPalette::Disabled, QPalette::Text);
    default:
        return Qt::blue;
    }
}

QIcon ValidityIcon(bool Valid) {
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Valid ? QColor(0x2E, 0xA0, 0x3C) : QColor(0xD0, 0x30, 0x30));
    painter.drawEllipse(QRectF(1, 1, 10, 10));
    return QIcon(pixmap);
}

// Draws the cells of the graph grid: the print mark of column 0 as a link
// anchor (a printer, in the link colour while the graph is printed, greyed
// and crossed out while it is not), the validity mark before the caption,
// the row colours, and the graph's hint as the cell's tool tip.
class TStdGraphLinkDelegate : public QStyledItemDelegate {
public:
    TStdGraphLinkDelegate(TGraphRowInfoFunc RowInfo, QObject* Parent)
        : QStyledItemDelegate(Parent), FRowInfo(std::move(RowInfo)) {}

    // The anchor's place in a cell of column 0.
    static QRect AnchorRect(const QRect& Cell) {
        const int side = std::max(8, std::min(Cell.height() - 4, 16));
        return QRect(Cell.center().x() - side / 2, Cell.center().y() - side / 2, side, side);
    }

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        const TGraphRowInfo info = FRowInfo(Index.row());
        QStyleOptionViewItem option(Option);
        initStyleOption(&option, Index);
        if (info.Settings) {
            option.backgroundBrush = RowBackground(info.Kind);
            option.palette.setColor(QPalette::Text, RowText(info.Kind, Option.palette));
            if (Index.column() == 1) {
                option.font.setBold(info.Open);
                if (info.Kind != 2) {
                    option.features |= QStyleOptionViewItem::HasDecoration;
                    option.icon = ValidityIcon(info.Valid);
                    option.decorationSize = QSize(12, 12);
                }
            }
        }
        // Drawn here: the base class would take the colours from the model again.
        if (Index.column() == 0) option.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &option, Painter, widget);
        if (Index.column() == 0 && info.Settings)
            DrawPrintAnchor(Painter, AnchorRect(option.rect), info.Settings->WantPrint,
                            option.palette);
    }

    bool helpEvent(QHelpEvent* Event, QAbstractItemView* View, const QStyleOptionViewItem& Option,
                   const QModelIndex& Index) override {
        if (Event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(Event, View, Option, Index);
        const TGraphRowInfo info = FRowInfo(Index.row());
        if (!info.Settings) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(Event->globalPos(), info.Settings->GetAsHint(), View, Option.rect);
        return true;
    }

private:
    static void DrawPrintAnchor(QPainter* Painter, const QRect& R, bool WantPrint,
                                const QPalette& Palette) {
        Painter->save();
        Painter->setRenderHint(QPainter::Antialiasing);
        const QColor colour = WantPrint ? Palette.color(QPalette::Link) : QColor(0xA0, 0xA0, 0xA0);
        Painter->setPen(QPen(colour, 1.2));
        const QRectF r = QRectF(R).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal w = r.width();
        const qreal h = r.height();
        // Paper above, body, and the sheet coming out.
        Painter->setBrush(Qt::white);
        Painter->drawRect(QRectF(r.left() + w * 0.25, r.top(), w * 0.5, h * 0.35));
        Painter->setBrush(WantPrint ? colour.lighter(160) : QColor(0xE8, 0xE8, 0xE8));
        Painter->drawRoundedRect(QRectF(r.left(), r.top() + h * 0.3, w, h * 0.45), 2, 2);
        Painter->setBrush(Qt::white);
        Painter->drawRect(QRectF(r.left() + w * 0.25, r.top() + h * 0.6, w * 0.5, h * 0.4));
        if (!WantPrint) {
            Painter->setPen(QPen(QColor(0xC0, 0x30, 0x30), 1.5));
            Painter->drawLine(r.topLeft(), r.bottomRight());
        }
        Painter->restore();
    }

    TGraphRowInfoFunc FRowInfo;
};

// The grid's delete key removes the current graph; the print-mark column
// shows the hand cursor of a link.
class TStdGraphGridFilter : public QObject {
public:
    TStdGraphGridFilter(std::function<void()> Delete, QTableWidget* Grid)
        : QObject(Grid), FDelete(std::move(Delete)), FGrid(Grid), FViewport(Grid->viewport()) {}

protected:
    // The grid is not asked for anything unless the event is one of ours:
    // while it is being destroyed its viewport still sends events here.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::KeyPress && Watched == FGrid &&
            static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Delete &&
            static_cast<QKeyEvent*>(Event)->modifiers() == Qt::NoModifier) {
            FDelete();
            return true;
        }
        if (Event->type() == QEvent::MouseMove && Watched == FViewport) {
            const QPoint pos = static_cast<QMouseEvent*>(Event)->position().toPoint();
            const QModelIndex index = FGrid->indexAt(pos);
            const bool onAnchor =
                index.isValid() && index.column() == 0 &&
                TStdGraphLinkDelegate::AnchorRect(FGrid->visualRect(index)).contains(pos);
            FGrid->viewport()->setCursor(onAnchor ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
        return false;
    }

private:
    std::function<void()> FDelete;
    QTableWidget* FGrid;
    QObject* FViewport;
};

TStdGraphSettingsList* ListOfFile(const QUuid& FileGUID) {
    TFQFileList* files = UFQFile::FQFileList();
    TFQFile* file = files && !FileGUID.isNull() ? files->FileOfGUID(FileGUID, false) : nullptr;
    return file ? UStdGraphSettings::SGSFileConnector()->ObjOfFile(file) : nullptr;
}

} // namespace

// ---- characteristics and the curve window ----

TFormCustomCurves* TFormFluvonMain::GetFormCurves() const {
    return fFormCurves.data();
}

void TFormFluvonMain::RemoveCharacteristic(tCharacteristics* aCharacteristic) {
    if (aCharacteristic && fFormCurves) fFormCurves->DeleteCharacteristic(aCharacteristic);
}

void TFormFluvonMain::ReturnFromChar(const QUuid& AGUID) {
    fSynchronizeChar = false;
    auto restore = qScopeGuard([this] {
        fSynchronizeChar = true;
        ActualizeCharCaption();
    });
    SelectInWindowsList(AGUID);
}

// ---- the graph list ----

void TFormFluvonMain::InitStdGraphSettingsList() {
    TStdGraphSettingsList* list = StdGraphTemplates();
    connect(list, &TStdGraphSettingsList::Changed, this,
            &TFormFluvonMain::StdGraphSettingsListChange, Qt::UniqueConnection);
    if (DocumentModule()) {
        QString extension;
        try {
            extension = GetModuleFileExt();
        } catch (const Exception&) {
        }
        list->SetSCMFileExtension(extension);
        if (const QString folder = StdGraphTemplateFolder(); !folder.isEmpty())
            list->SetTempPath(folder);
        const QSignalBlocker block(list);
        list->LoadTemplatesFromFiles();
    }
    WriteStdGraphGrid();
    RefreshStdGrActions();
}

void TFormFluvonMain::StdGraphSettingsListChange() {
    RefreshGraphList();
}

void TFormFluvonMain::RefreshStdGraphForms() {
    static const char* const cHiddenForCalc = "HiddenForOtherCalculation";
    TStdGraphSettingsList* own = CurrentStdGrList();
    for (auto it = FGraphForms.begin(); it != FGraphForms.end();) {
        TFormShowGraphics* form = it.value();
        TStdGraphSettings* settings = StdGraphOfGUID(it.key());
        if (!form || !settings) {
            if (form) {
                form->SetSettings(nullptr);
                form->deleteLater();
            }
            it = FGraphForms.erase(it);
            continue;
        }
        const bool current = own && StdGraphListOf(settings) == own;
        if (!current && form->isVisible()) {
            form->setProperty(cHiddenForCalc, true);
            form->hide();
        } else if (current && form->property(cHiddenForCalc).toBool()) {
            form->setProperty(cHiddenForCalc, false);
            form->show();
        }
        ++it;
    }
}

bool TFormFluvonMain::SaveStdGraphTemplates() {
    return !FStdGraphTemplates || FStdGraphTemplates->SaveTemplatesToFiles();
}

TStdGraphSettings* TFormFluvonMain::StdGraphOfGUID(const QUuid& GUID) const {
    if (GUID.isNull()) return nullptr;
    if (TStdGraphSettingsList* own = CurrentStdGrList())
        if (TStdGraphSettings* settings = own->ByGUID(GUID)) return settings;
    if (fCalculationList)
        for (int32_t i = 0; i < fCalculationList->Count(); ++i)
            if (TStdGraphSettingsList* list = ListOfFile(fCalculationList->Desc(i)->GUID()))
                if (TStdGraphSettings* settings = list->ByGUID(GUID)) return settings;
    return FStdGraphTemplates ? FStdGraphTemplates->ByGUID(GUID) : nullptr;
}

TStdGraphSettingsList* TFormFluvonMain::StdGraphListOf(const TStdGraphSettings* Settings) const {
    if (!Settings) return nullptr;
    for (TStdGraphSettingsList* list : {CurrentStdGrList(), ListOfFile(Settings->FileGUID)})
        if (list && list->IndexOf(Settings) >= 0) return list;
    return FStdGraphTemplates && FStdGraphTemplates->IndexOf(Settings) >= 0 ? FStdGraphTemplates
                                                                            : nullptr;
}

QList<TStdGraphSettings*> TFormFluvonMain::StdGraphGridRows() const {
    QList<TStdGraphSettings*> rows;
    TStdGraphSettingsList* own = CurrentStdGrList();
    const QUuid current = GetCurrentGUID();
    bool anyGraph = own && own->Count() > 0;
    // Templates by caption, the current calculation's graphs by caption, the
    // other calculations' by identifier and caption.
    if (own) own->GetSortedList(rows, FStdGrShowAll, false, false, current);
    if (fCalculationList)
        for (int32_t i = 0; i < fCalculationList->Count(); ++i)
            if (TStdGraphSettingsList* list = ListOfFile(fCalculationList->Desc(i)->GUID());
                list && list != own) {
                anyGraph = anyGraph || list->Count() > 0;
                list->GetSortedList(rows, FStdGrShowAll, false, false, current);
            }
    // Templates show when asked for, and by themselves while no document has graphs.
    if (FStdGraphTemplates && (FStdGrShowTempl || !anyGraph))
        FStdGraphTemplates->GetSortedList(rows, false, true, true, current);
    return rows;
}

void TFormFluvonMain::HookCurrentStdGrList() {
    if (TStdGraphSettingsList* list = CurrentStdGrList())
        connect(list, &TStdGraphSettingsList::Changed, this,
                &TFormFluvonMain::CurrentStdGrListChange, Qt::UniqueConnection);
}

void TFormFluvonMain::CurrentStdGrListChange() {
    TStdGraphSettingsList* list = CurrentStdGrList();
    if (list && sender() == list) SetDataChanged(true);
}

// ---- commands ----

void TFormFluvonMain::SetStdGrShowAll(bool Value) {
    FStdGrShowAll = Value;
    if (QAction* action = FrameAction(QStringLiteral("ActionStdGrShowAll")))
        action->setChecked(Value);
    RefreshGraphList();
}

int TFormFluvonMain::ExecuteGraphOptions(TFormGraphOptions& Dialog) {
    return Dialog.exec();
}

void TFormFluvonMain::StdGrProperties() {
    TStdGraphSettings* settings = GetCurrentStdGraphSettings();
    if (!settings) return;
    if (TFormShowGraphics* form = FGraphForms.value(settings->GUID)) {
        form->ShowOptions();
    } else {
        TFormGraphOptions dialog(this);
        dialog.SetStdSettings(settings);
        if (ExecuteGraphOptions(dialog) == QDialog::Accepted) dialog.UpdateSettings();
    }
    if (TStdGraphSettingsList* list = StdGraphListOf(settings)) list->ItemChanged(settings);
    RefreshGraphList();
}

void TFormFluvonMain::StdGrHelp() {
    if (UHtmlHelp::FQHtmlHelp) UHtmlHelp::FQHtmlHelp->HelpContext(cStdGrHelpContext, true, false);
}

void TFormFluvonMain::InitGraphActions() {
    QAction* showAll =
        NewFrameAction("ActionStdGrShowAll", QStringLiteral("Graphen aller Berechnungen anzeigen"));
    showAll->setCheckable(true);
    connect(showAll, &QAction::triggered, this, [this](bool Checked) { SetStdGrShowAll(Checked); });
    connect(NewFrameAction("ActionStdGrHelp", QStringLiteral("Hilfe")), &QAction::triggered, this,
            [this] { StdGrHelp(); });
    connect(FrameAction(QStringLiteral("ActionStdGrProperties")), &QAction::triggered, this,
            [this] { StdGrProperties(); });
}

// ---- the grid ----

void TFormFluvonMain::InitStdGraphGrid(QTableWidget* Grid) {
    auto rowInfo = [this, Grid](int Row) {
        TGraphRowInfo info;
        QTableWidgetItem* cell = Grid->item(Row, cGraphGuidColumn);
        const TStdGraphSettings* settings =
            cell && IsGraphGUIDText(cell->text()) ? StdGraphOfGUID(QUuid(cell->text())) : nullptr;
        if (!settings) return info;
        info.Settings = settings;
        const TStdGraphSettingsList* list = StdGraphListOf(settings);
        info.Kind = list && list == FStdGraphTemplates ? 2 : list == CurrentStdGrList() ? 0 : 1;
        info.Valid = info.Kind != 0 || StdGraphIsValid(*settings);
        info.Open = FGraphForms.value(settings->GUID) != nullptr;
        return info;
    };
    Grid->setItemDelegate(new TStdGraphLinkDelegate(rowInfo, Grid));
    Grid->setMouseTracking(true);
    auto* filter = new TStdGraphGridFilter([this] { StdGrDelete(); }, Grid);
    Grid->installEventFilter(filter);
    Grid->viewport()->installEventFilter(filter);
    Grid->setColumnWidth(0, 56);
    Grid->setColumnWidth(1, 220);

    auto* bar = new QToolBar(Rtl::Translate(QStringLiteral("Abhaengigkeitsgrafiken")));
    bar->setObjectName(QStringLiteral("BarStdGraphs"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const char* name : {"ActionStdGrNew", "ActionStdGrSaveAsTempl", "ActionStdGrDel",
                             "ActionStdGrCopy", "ActionStdGrProperties", "|", "ActionStdGrShowAll",
                             "ActionStdGrShowTempl", "|", "ActionStdGrHelp"}) {
        if (name[0] == '|')
            bar->addSeparator();
        else if (QAction* action = FrameAction(QString::fromLatin1(name)))
            bar->addAction(action);
    }
    if (auto* box = qobject_cast<QBoxLayout*>(Grid->parentWidget() ? Grid->parentWidget()->layout()
                                                                   : nullptr))
        box->insertWidget(0, bar);
}
