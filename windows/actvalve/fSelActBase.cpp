/*
 * Common ground of the actuator selection dialogs: it builds their shared pages, grids and buttons
 * and keeps the manufacturer, series and actuator lists in step with what the grids show. A click
 * in a grid moves a dataset cursor through the stored row marks; the cursor raises an event, and
 * the links set up in LinkLists narrow the next list or move the highlighted row. Changes that
 * touch several lists run between ActBeginUpdate and ActEndUpdate, which nest by a counter, so
 * that positions are restored and grids repainted once at the outermost end. The flags fFilling,
 * fUpdating and fActuatorDataChange tell events caused by code from those of the user. The
 * datasets have to exist before LinkLists, and the grids before SetUpGrids.
 */
#include "windows/actvalve/fSelActBase.h"

#include "base/declarations/MathUtil.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/ResourceString.h"
#include "base/settings/uRegisterOptions.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/FEditODCOptions.h"
#include "core/framework/uActValveFormula.h"
#include "core/framework/uODCF.h"
#include "modules/actuatedvalves/SCMActValve.h"
#include "modules/actuatedvalves/UDBActValveInterface.h"
#include "modules/actuatedvalves/fAVChart.h"
#include "shared/dialogs/fEditFQFavoritiesDlg.h"
#include "shared/forms/UDeviceGrid.h"
#include "windows/actvalve/fEditSelActOptionsDlg.h"
#include "windows/actvalve/fSelActCommon.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

using namespace uRegisterOptions;
using fSelActCommon::Int;
using fSelActCommon::Paint;
using fSelActCommon::T;
using MathUtil::IsAvail;

TFormSelActBase::TFormSelActBase(QWidget* AOwner) : TFormValueDialog(AOwner) {
    setWindowTitle(T(u"Antriebsauswahl"));
    setWindowFlag(Qt::Tool, true);
    SetHelpContext(44);
    fHelpFileName = QStringLiteral("FLUVON.CHM");
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    fFavorites = std::make_unique<TStringList>();
    // The list owns the TManufacturerNo objects that ReadFavorites attaches to the names, so
    // clearing the list frees them too.
    fFavorites->SetOwnsObjects(true);
}

// Subtracts half the dialog's own size from the centre of the usable screen area, so the dialog
// must have its final size by then. With 1920 x 1040 usable pixels and a dialog of 800 x 600 the
// centres are (959, 519) and (399, 299), which puts the top left corner at (560, 220). Without a
// primary screen the dialog stays where it is.
void TFormSelActBase::PlaceOnScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Cuts the ways by which the datasets call back into this dialog: the links hold lambdas that
// capture this, and the filter callback belongs to the actuator list. The actuator list is tested
// because it may not have been created yet.
void TFormSelActBase::ReleaseLists() {
    fActuatorLink.reset();
    fSeriesLink.reset();
    fManufacturerLink.reset();
    if (FAVActuator) FAVActuator->OnFilterRecord = nullptr;
}

// Actuator records carry only the ids MID and SID; the two lookup fields turn them into names,
// which CurrentNames and the combined grid read. The lookups run on cloned cursors because
// searching on the visible lists themselves would move their current rows.
void TFormSelActBase::AddNameLookups(TClientDataSet* Series, TClientDataSet* Manufacturers) {
    auto* lookupSeries = new TClientDataSet(this);
    lookupSeries->CloneCursor(Series, true);
    auto* lookupManufacturer = new TClientDataSet(this);
    lookupManufacturer->CloneCursor(Manufacturers, true);
    FAVActuator->AddLookupField(
        QStringLiteral("ManufacturerName"), ftWideString, 64, QStringLiteral("MID"),
        lookupManufacturer, QStringLiteral("ManufacturerID"), QStringLiteral("ManufacturerName"));
    FAVActuator->AddLookupField(QStringLiteral("SeriesName"), ftWideString, 64,
                                QStringLiteral("SID"), lookupSeries, QStringLiteral("SID"),
                                QStringLiteral("SeriesName"));
}

void TFormSelActBase::NewListActions(QAction*& Suggested, QAction*& Selected, QAction*& NoFilter,
                                     QAction*& ShowChar) {
    using UDeviceGrid::NewAction;
    Suggested = NewAction(this, "ActionSuggestedActuator", u"Empfehlung",
                          u"Die Auswahl auf empfohlene Antriebe filtern");
    Selected = NewAction(this, "ActionSelectedActuator", u"Aktueller Antrieb",
                         u"Den aktuellen Antrieb der Berechnung anwaehlen");
    NoFilter =
        NewAction(this, "ActionNoFilter", u"Kein Filter", u"Alle Antriebe ungefiltert anzeigen");
    ShowChar =
        NewAction(this, "ActionShowChar", u"Kennlinien", u"Kennlinien berechnen und anzeigen");
}

// Actualize has to be callable, as it is run without a test whenever the chart is opened.
void TFormSelActBase::ConnectDialogActions(QAction* Ok, QAction* Apply, QAction* Help,
                                           QAction* ShowChar,
                                           const std::function<void()>& Actualize) {
    connect(Ok, &QAction::triggered, this, [this] {
        ApplyValues();
        accept();
    });
    // The dialog stays open here, so the grids are painted again to move the bold type to the
    // actuator just written to the document.
    connect(Apply, &QAction::triggered, this, [this] {
        ApplyValues();
        RefreshGrids();
    });
    connect(Help, &QAction::triggered, this, [this] {
        if (UHtmlHelp::FQHtmlHelp)
            UHtmlHelp::FQHtmlHelp->HelpContext(uint32_t(HelpContext()), false, true);
    });
    // Actualize is captured by value: the parameter is only a reference and may be gone when the
    // action fires.
    connect(ShowChar, &QAction::triggered, this, [Actualize] {
        TFormAVChart* chart = fAVChart::FormAVChart();
        if (chart->isVisible()) {
            chart->hide();
        } else {
            chart->show();
            Actualize();
        }
    });
}

void TFormSelActBase::AddBarEnd(QToolBar* Bar, QAction* ShowChar, QAction* EditODCF,
                                QAction* Options) {
    Bar->addAction(ShowChar);
    auto* spacer = new QWidget(Bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Bar->addWidget(spacer);
    Bar->addAction(EditODCF);
    Bar->addAction(Options);
}

// Creates the tab control and the grouped page but does not add the page as a tab; AddCombinedPage
// does that later and gives the page its parent. The caller puts its grids into the returned
// splitter in between.
QSplitter* TFormSelActBase::NewGroupedPage(QWidget* Parent, QWidget*& Page) {
    cxPageControlActuatorSelection = new QTabWidget(Parent);
    cxPageControlActuatorSelection->setObjectName(QStringLiteral("cxPageControlActuatorSelection"));
    Page = new QWidget;
    Page->setObjectName(QStringLiteral("cxTabSheetSortedByManufacturer"));
    auto* byMaker = new QHBoxLayout(Page);
    byMaker->setContentsMargins(2, 2, 2, 2);
    auto* splitter = new QSplitter(Qt::Horizontal, Page);
    splitter->setChildrenCollapsible(false);
    byMaker->addWidget(splitter);
    return splitter;
}

// Call this after NewGroupedPage and after the manufacturer, series and actuator grids exist,
// because SetUpGrids at the end touches all four grids. The order of the tabs is fixed: index 0 is
// the grouped view and index 1 the combined one, as SetCombinedView expects. The tabs are added
// before SetUpGrids connects currentChanged, so building the pages does not switch the view.
void TFormSelActBase::AddCombinedPage(QWidget* Grouped, QWidget*& Page, const QStringList& Headers,
                                      QVBoxLayout* Layout, QAction* Ok, int NumberWidth,
                                      int ModelColumn) {
    Page = new QWidget;
    Page->setObjectName(QStringLiteral("cxTabSheetCombinedView"));
    auto* combined = new QHBoxLayout(Page);
    combined->setContentsMargins(2, 2, 2, 2);
    cxGridCombined = UDeviceGrid::NewDeviceGrid(Page, "cxGridCombined", Headers);
    combined->addWidget(cxGridCombined);
    cxPageControlActuatorSelection->addTab(Grouped, T(u"Ansicht gruppiert nach Hersteller"));
    cxPageControlActuatorSelection->addTab(Page, T(u"Kombinierte Ansicht"));
    Layout->addWidget(cxPageControlActuatorSelection, 1);
    SetUpGrids(Ok, NumberWidth, ModelColumn);
}

QHBoxLayout* TFormSelActBase::NewInfoPanel(QWidget*& Panel, TCalcNumContParam*& Param,
                                           TCalcNumContAllign*& Allign, int AllignWidth) {
    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("PanelInfo"));
    auto* row = new QHBoxLayout(Panel);
    row->setContentsMargins(0, 0, 0, 0);
    Param = new TCalcNumContParam(this);
    Allign = new TCalcNumContAllign(this);
    Allign->SetWidth(AllignWidth);
    return row;
}

TAutoAlignGroupBox* TFormSelActBase::NewActuatorBox(QWidget* Panel, TCalcNumContParam* Param,
                                                    TCalcNumContAllign* Allign, int MinWidth,
                                                    int MaxWidth) {
    auto* box = new TAutoAlignGroupBox(Panel);
    box->setObjectName(QStringLiteral("YRKcxGroupBoxActuator"));
    box->SetCaption(T(u"Antrieb"));
    box->SetCalcNumContParam(Param);
    box->SetCalcNumContAllign(Allign);
    box->setMinimumWidth(MinWidth);
    box->setMaximumWidth(MaxWidth);
    return box;
}

// SetViewMargins and ShowTorqueUnit address these pages by index, 0 for the margins and 1 for the
// data, so the order of the tabs must stay.
void TFormSelActBase::NewDataPages(QWidget* Panel) {
    cxPageControlData = new QTabWidget(Panel);
    cxPageControlData->setObjectName(QStringLiteral("cxPageControlData"));
    cxTabSheetMargins = new QWidget;
    cxTabSheetMargins->setObjectName(QStringLiteral("cxTabSheetMargins"));
    cxTabSheetData = new QWidget;
    cxTabSheetData->setObjectName(QStringLiteral("cxTabSheetData"));
    cxPageControlData->addTab(cxTabSheetMargins, T(u"Sicherheitsreserven"));
    cxPageControlData->addTab(cxTabSheetData, T(u"Antriebsdaten"));
}

QHBoxLayout* TFormSelActBase::NewButtonRow(QWidget* Parent, QAction* Help, QAction* Ok,
                                           QAction* Apply, QPushButton*& ButtonHelp,
                                           QPushButton*& ButtonOK, QPushButton*& ButtonCancel,
                                           QPushButton*& ButtonApply) {
    auto* buttons = new QHBoxLayout;
    ButtonHelp = UDeviceGrid::NewActionButton(Parent, buttons, "ButtonHelp", Help);
    buttons->addStretch();
    ButtonOK = UDeviceGrid::NewActionButton(Parent, buttons, "ButtonOK", Ok);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(T(u"Abbrechen"), Parent);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ButtonCancel);
    ButtonApply = UDeviceGrid::NewActionButton(Parent, buttons, "ButtonApply", Apply);
    return buttons;
}

// The manufacturer of the document wins; only without one is the name stored for the user taken. A
// failing read counts as no name, so opening the dialog does not depend on the registry.
QString TFormSelActBase::StartManufacturer(const QString& Document, teFQRegistryFields Field) {
    if (!Document.isEmpty()) return Document;
    try {
        return GetStringFromRegistry(rkFileDialog, Field, rrmOnlyUser);
    } catch (const std::exception&) {
        return QString();
    }
}

// Closes a set-up that the caller opened with ActBeginUpdate and AMan->DisableControls; without
// these the counter and the controls would be out of balance. The series list is narrowed to the
// manufacturer before the series is searched in it.
void TFormSelActBase::EndListSetUp(bool Found, const QString& Series) {
    AMan->EnableControls();
    if (Found && !Series.isEmpty()) {
        SetSeriesFilter(true);
        FAVActSeries->Locate(QStringLiteral("SeriesName"), Series, {loCaseInsensitive});
    }
    // Remembered before the actuators are filtered, so that FollowSeries does not take the
    // starting series for a change.
    fSelSID = Int(*FAVActSeries, "SID");
    if (Found) FilterPropertiesChange(true);
    ActEndUpdate();
}

// A manufacturer that is not a favourite is missing from the narrowed list. In that case the
// restriction to favourites is switched off, which refills the list, and the search runs a second
// time. The restriction stays off even if the name is not found then either.
void TFormSelActBase::LocateManufacturer(const QString& Man) {
    if (!AMan->Locate(QStringLiteral("AMName"), Man, {loCaseInsensitive}) && FOnlyFavorites) {
        SetOnlyFavorites(false);
        AMan->Locate(QStringLiteral("AMName"), Man, {loCaseInsensitive});
    }
}

// Runs the steps in the given order and stops as soon as the current actuator is visible, so the
// caller lists first the restriction it would rather give up. If the actuator appears after the
// second of three steps, the third is not run. Relocate follows each executed step because
// widening a filter alone does not put the cursor on the actuator.
void TFormSelActBase::WidenUntilCurrent(const std::vector<std::function<void()>>& Steps,
                                        const std::function<void()>& Relocate) {
    for (const auto& step : Steps) {
        if (CheckCurrent()) break;
        step();
        Relocate();
    }
}

void TFormSelActBase::CurrentNames(QString& Man, QString& Ser, QString& Mod) const {
    const auto text = [this](const char* F) {
        return FAVActuator->FieldByName(QLatin1String(F))->DisplayText();
    };
    Man = text("ManufacturerName");
    Ser = text("SeriesName");
    Mod = text("Model");
}

// The names are read into locals first, so a cursor that moves while the document is being written
// cannot mix two actuators. The flag keeps FollowSeries from reacting meanwhile, and EndSetValues
// runs even if Set throws, which keeps the pair balanced.
void TFormSelActBase::WriteCurrentActuator(
    TSCMActValve* Doc,
    const std::function<void(const QString& Man, const QString& Ser, const QString& Mod)>& Set) {
    QString man, ser, mod;
    CurrentNames(man, ser, mod);
    const QScopedValueRollback<bool> change(fActuatorDataChange, true);
    Doc->BeginSetValues();
    CompCalcLink::TryFinally([&] { Set(man, ser, mod); }, [&] { Doc->EndSetValues(); });
}

// Everything, including Then, runs inside one update, so the lists are restored and painted once
// when the guard leaves. For the favourites page the ConsiderApp argument is ignored and the
// present setting stays.
void TFormSelActBase::TakeOptions(bool FavoritesPage, bool ConsiderApp,
                                  const std::function<void()>& Then) {
    ActBeginUpdate();
    const auto end = qScopeGuard([this] { ActEndUpdate(); });
    GetManufacturers();
    if (!FavoritesPage) SetConsiderApp(ConsiderApp);
    Then();
}

// A null item gives an empty caption, so its place in the sentence stays blank instead of failing.
QString TFormSelActBase::NoFilterTextFor(const TCalcItem* A, const TCalcItem* B,
                                         const TCalcItem* C) {
    const auto caption = [](const TCalcItem* Item) { return Item ? Item->GetCaption() : QString(); };
    const QString cr(QChar(13));
    return T(u"Um nach geeigneten Antrieben filtern zu koennen, muessen") + cr + cr +
           Rtl::Format(T(u" - die Parameter %s, %s und %s eingegeben werden"),
                       {caption(A), caption(B), caption(C)}) +
           cr + T(u" - die Ventildrehmomente verfuegbar sein");
}

// Reacts only to series changes in the grouped view that do not come from code. The actuators are
// filtered again only when the id differs from fSelSID: moving from series 12 to 15 filters once,
// and a further event for 15 merely selects the top row again.
void TFormSelActBase::FollowSeries() {
    if (fActuatorDataChange || fUpdating || fSeriesDataChange > 0 || fCombinedView) return;
    const int32_t sid = Int(*FAVActSeries, "SID");
    if (sid != fSelSID) {
        fSelSID = sid;
        SetGlobalFilter();
    }
    SelectTopRow();
}

// Replaces the contents of the manufacturer list through Fill and then returns to KeepAMID. If
// that id is zero, negative or no longer listed, the first manufacturer becomes current.
void TFormSelActBase::RefillManufacturers(int32_t KeepAMID, const std::function<void()>& Fill) {
    ActBeginUpdate();
    AMan->DisableControls();
    // Declared before the fFilling guard and therefore run after it: fFilling has its former value
    // again when the manufacturer is located and the series are filtered. It also runs if Fill
    // throws, so the controls and the update counter do not stay locked.
    const auto end = qScopeGuard([&] {
        if (KeepAMID <= 0 || !AMan->Locate(QStringLiteral("AMID"), KeepAMID)) AMan->First();
        AMan->EnableControls();
        SetSeriesFilter(true);
        ActEndUpdate();
    });
    // Mutes ManufacturerDataChange while the list is emptied and filled, otherwise half-filled
    // contents would drive the series filter.
    const QScopedValueRollback<bool> filling(fFilling, true);
    AMan->EmptyDataSet();
    Fill();
}

// Meant for the Fill function of RefillManufacturers. The order of the calls does not matter,
// since the list is indexed by name.
void TFormSelActBase::AddManufacturer(int32_t MID, const QString& Name) {
    AMan->Append();
    AMan->FieldByName(QStringLiteral("AMID"))->SetAsInteger(MID);
    AMan->FieldByName(QStringLiteral("AMName"))->SetAsString(Name);
    AMan->Post();
}

// Doc must not be null. The values go into VT under the matching index, so VT needs no preparation
// for these six entries.
void TFormSelActBase::ReadRequiredTorques(TValveTorques& VT, TSCMActValve* Doc) {
    using fSelActCommon::CalcValueOf;
    VT[vtSTS] = CalcValueOf(Doc->STSReq());
    VT[vtSTR] = CalcValueOf(Doc->STRReq());
    VT[vtSTE] = CalcValueOf(Doc->STEReq());
    VT[vtATS] = CalcValueOf(Doc->ATSReq());
    VT[vtATR] = CalcValueOf(Doc->ATRReq());
    VT[vtATE] = CalcValueOf(Doc->ATEReq());
}

// Fills the grids from the datasets and sets the document's actuator in bold. With WithinParent a
// series is bold only under the document's manufacturer and a model only under its series; without
// it, equal names elsewhere are bold as well. Cells supplies the columns of an actuator row.
void TFormSelActBase::FillListGrids(const QString& Man, const QString& Ser, const QString& Mod,
                                    bool WithinParent, bool KeepFailedRows,
                                    const std::function<std::vector<QVariant>(TDataSet&)>& Cells) {
    const auto text = [](TDataSet& D, const char* F) {
        return D.FieldByName(QLatin1String(F))->DisplayText();
    };
    const auto fill = [&](QTableView* Grid, TClientDataSet* List, TGridRows& Rows,
                          bool SortByQuality, const fSelActCommon::TFillRow& Row) {
        fSelActCommon::FillGrid(Grid, List, Rows.Marks, SortByQuality, fFilling, Row,
                                KeepFailedRows);
    };
    fill(cxGridManufacturer, AMan, fRowsManufacturer, false, [&](TDataSet& D, auto& R) {
        R.Cells = {text(D, "AMName")};
        R.Bold = IsCurrentText(text(D, "AMName"), Man);
    });
    fill(cxGridSeries, FAVActSeries, fRowsSeries, false, [&](TDataSet& D, auto& R) {
        R.Cells = {text(D, "SeriesName")};
        R.Bold = IsCurrentText(text(D, "SeriesName"), Ser) &&
                 (!WithinParent || IsCurrentText(text(*AMan, "AMName"), Man));
    });
    // Only the actuator grid of the active view is filled. After a change of view the other one
    // needs a refresh, which SetCombinedView gets from ActEndUpdate.
    QTableView* active = fCombinedView ? cxGridCombined : cxGridActuator;
    fill(active, FAVActuator, fCombinedView ? fRowsCombined : fRowsActuator, true,
         [&](TDataSet& D, auto& R) {
             R.Cells = Cells(D);
             const bool model = IsCurrentText(text(D, "Model"), Mod);
             if (fCombinedView) {
                 // The two names go in front of the cells from the caller, which is why SetUpGrids
                 // counts the model column from 2 here. The combined list mixes manufacturers, so
                 // all three names must match for bold type, whatever WithinParent says.
                 R.Cells.insert(R.Cells.begin(),
                                {text(D, "ManufacturerName"), text(D, "SeriesName")});
                 R.Bold = model && IsCurrentText(text(D, "ManufacturerName"), Man) &&
                          IsCurrentText(text(D, "SeriesName"), Ser);
             } else {
                 R.Bold = model && (!WithinParent || IsCurrentText(text(D, "SeriesName"), Ser));
             }
         });
}

void TFormSelActBase::CreateManufacturerList() {
    AMan = new TClientDataSet(this);
    AMan->SetName(QStringLiteral("AMan"));
    AMan->FieldDefs().Add(QStringLiteral("AMID"), ftInteger);
    AMan->FieldDefs().Add(QStringLiteral("AMName"), ftWideString, 64);
    AMan->CreateDataSet();
    // The list is scratch data that is refilled again and again; without this each refill would
    // add to the change log.
    AMan->SetLogChanges(false);
    AMan->SetIndexFieldNames(QStringLiteral("AMName"));
}

// Connects the cursors with the grids, so the three datasets must exist. Events raised while a
// grid is being filled are dropped, because filling itself moves the cursor through the records.
void TFormSelActBase::LinkLists() {
    fActuatorLink = std::make_unique<fSelActCommon::TListLink>(FAVActuator, [this](TDataEvent E) {
        if (fFilling) return;
        // A mere scroll leaves the rows as they are and needs only a new highlighted row; any
        // other event can change the rows, so the grids are rebuilt, unless an update is running
        // that will do so at its end.
        if (E != deDataSetScroll) {
            if (fSeriesDataChange == 0 && !fUpdating) RefreshGrids();
        } else {
            const TBookmark mark = FAVActuator->GetBookmark();
            for (auto [grid, rows] : {std::pair{cxGridActuator, &fRowsActuator},
                                      std::pair{cxGridCombined, &fRowsCombined}}) {
                const auto it = std::find(rows->Marks.begin(), rows->Marks.end(), mark);
                if (it == rows->Marks.end()) continue;
                // Without the flag, setCurrentIndex would come back through GridRowChanged and
                // move the cursor again.
                const QScopedValueRollback<bool> filling(fFilling, true);
                grid->setCurrentIndex(grid->model()->index(int(it - rows->Marks.begin()), 0));
            }
        }
        ActuatorDataChange();
    });
    fSeriesLink = std::make_unique<fSelActCommon::TListLink>(FAVActSeries, [this](TDataEvent) {
        if (fFilling) return;
        if (fSeriesDataChange == 0 && !fUpdating) RefreshGrids();
        SeriesDataChange();
    });
    fManufacturerLink = std::make_unique<fSelActCommon::TListLink>(
        AMan, [this](TDataEvent) { ManufacturerDataChange(); });
}

// Takes the favourites from the hosted-service configuration if it supplies them, otherwise from
// the user's settings, and attaches the manufacturer id to each name that is found. Names unknown
// to the database stay in the list without an object. FAVActManufacturer must be ready for
// lookups; an exception leaves the list empty.
void TFormSelActBase::ReadFavorites(teFQRegistryFields Field) {
    try {
        fFavorites->Clear();
        fHostedFavorites = HostedFavorites(*fFavorites);
        if (!fHostedFavorites) {
            // Drops entries the unsuccessful hosted attempt may have left behind.
            fFavorites->Clear();
            fFavorites->SetText(GetStringFromRegistry(rkActuatedValve, Field, rrmOnlyUser));
        }
        for (int i = 0; i < fFavorites->Count(); ++i) {
            const QVariant id = FAVActManufacturer->Lookup(QStringLiteral("ManufacturerName"),
                                                           fFavorites->Strings(i),
                                                           QStringLiteral("ManufacturerID"));
            if (id.isValid() && !id.isNull())
                fFavorites->PutObject(i, new TManufacturerNo(id.toInt()));
        }
    } catch (const std::exception&) {
        fFavorites->Clear();
    }
}

// Each setting is written under its own guard, so one that fails does not keep the following ones
// from being stored.
void TFormSelActBase::WriteSettings(teFQRegistryFields FavoritesField) {
    const auto guarded = [](const std::function<void()>& Write) {
        try {
            Write();
        } catch (const std::exception&) {
            // A setting that cannot be stored is not worth an error.
        }
    };
    // A list prescribed by the hosted-service configuration is not the
    // user's: writing it would replace the user's own favourites.
    if (!fHostedFavorites)
        guarded([&] { SetStringInRegistry(rkActuatedValve, FavoritesField, fFavorites->Text()); });
    guarded([&] { SetIntAsStringInRegistry(rkActuatedValve, ofActOnlyFavorites, FOnlyFavorites); });
    guarded([&] { SetIntAsStringInRegistry(rkActuatedValve, ofActCombinedView, fCombinedView); });
    guarded([&] { SetIntAsStringInRegistry(rkActuatedValve, ofActViewMargins, fViewMargins); });
    guarded([&] { SetIntAsStringInRegistry(rkActuatedValve, ofActConsiderApp, fConsiderApp); });
}

void TFormSelActBase::SetUpGrids(QAction* Ok, int NumberWidth, int ModelColumn) {
    for (QTableView* grid : {cxGridManufacturer, cxGridSeries, cxGridActuator, cxGridCombined}) {
        grid->verticalHeader()->setDefaultSectionSize(22);
        grid->horizontalHeader()->setFixedHeight(30);
        grid->setShowGrid(false);
        grid->horizontalHeader()->setStretchLastSection(false);
        // The connection belongs to the present selection model. Qt creates a new one on setModel,
        // so the grids must have their model before this call and keep it afterwards.
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, grid](const QModelIndex& Current) { GridRowChanged(grid, Current.row()); });
        // A double click confirms the dialog only on an actuator row; in the manufacturer and
        // series grids it has no such effect.
        connect(grid, &QTableView::doubleClicked, this, [this, grid, Ok](const QModelIndex& Index) {
            if (Index.isValid() && (grid == cxGridActuator || grid == cxGridCombined) &&
                Ok->isEnabled())
                Ok->trigger();
        });
    }
    // Narrow number columns: the rating columns fit beside the model.
    for (QTableView* grid : {cxGridActuator, cxGridCombined}) {
        grid->horizontalHeader()->setDefaultSectionSize(NumberWidth);
        grid->horizontalHeader()->setMinimumSectionSize(36);
    }
    cxGridActuator->horizontalHeader()->setSectionResizeMode(ModelColumn, QHeaderView::Stretch);
    // Manufacturer and series take columns 0 and 1 of the combined grid: a model in column 0 of
    // the grouped grid is in column 2 here.
    cxGridCombined->horizontalHeader()->setSectionResizeMode(2 + ModelColumn, QHeaderView::Stretch);
    connect(cxPageControlActuatorSelection, &QTabWidget::currentChanged, this,
            [this](int Index) { SetCombinedView(Index == 1); });
}

// Does nothing without a document or without ODCF settings in it. The document's settings are
// assigned and reloaded only after the dialog was accepted.
void TFormSelActBase::EditODCOptions(TSCMActValve* Doc, const QString& HelpFileName) {
    TODCFInputParameter* ssf = Doc ? Doc->SSF() : nullptr;
    TODCFSettings* settings = ssf ? ssf->GetODCFDescription() : nullptr;
    if (!settings) return;
    const auto dialog = std::make_unique<TFormEditODCOptions>(nullptr);
    dialog->SetHelpFileName(HelpFileName);
    dialog->SetODCFSettings(settings);
    // The record exists only with a seat material. Without one the dialog gets no default settings
    // and is told that nothing was found in the database.
    const tActValveDescription* record =
        Doc->SeatMaterial() ? Doc->SeatMaterial()->GetActValveDescription() : nullptr;
    if (record) dialog->SetDefaultODCFSettings(record->GetODCFSettings());
    dialog->SetODCFFromDatabase(record && record->GetODCFFound());
    if (ExecuteODCOptions(*dialog) != QDialog::Accepted) return;
    settings->Assign(dialog->ODCFSettings());
    Doc->ReloadODCSettings();
}

// The unit of STS stands for the torques in the chart and in the tab caption alike; for a unit
// named Nm the tab reads "Drehmomente [Nm]". Index 1 is the data page from NewDataPages.
void TFormSelActBase::ShowTorqueUnit(TSCMActValve* Doc) {
    if (!Doc || !Doc->STS()) return;
    fAVChart::FormAVChart()->SetTorqueUnitNo(Doc->STS()->GetCalcUnitNo());
    cxPageControlData->setTabText(
        1, Rtl::Format(T(u"Drehmomente [%s]"), {Doc->STS()->GetCalcUnitName()}));
}

void TFormSelActBase::showEvent(QShowEvent* Event) {
    TFormValueDialog::showEvent(Event);
    fAVChart::EnableFormAVChart();
}

void TFormSelActBase::SetCombinedView(bool Value) {
    if (Value == fCombinedView) return;
    ActBeginUpdate();
    const auto end = qScopeGuard([this] { ActEndUpdate(); });
    // Set before the lists are moved, because the handlers and the refresh at the end of the
    // update read it to choose grid and behaviour.
    fCombinedView = Value;
    if (!Value && FAVActuator->RecordCount() > 0) {
        // Back in the grouped view: the lists follow the current actuator.
        AMan->Locate(QStringLiteral("AMID"), Int(*FAVActuator, "MID"));
        // The series must be narrowed to the located manufacturer first; otherwise the wanted
        // series could still be hidden when it is searched.
        SetSeriesFilter(true);
        FAVActSeries->Locate(QStringLiteral("SID"), Int(*FAVActuator, "SID"));
        fSelSID = Int(*FAVActSeries, "SID");
    }
    {
        const QSignalBlocker block(cxPageControlActuatorSelection);
        cxPageControlActuatorSelection->setCurrentIndex(Value ? 1 : 0);
    }
    FilterPropertiesChange(false);
}

void TFormSelActBase::SetViewMargins(bool Value) {
    fViewMargins = Value;
    // The page is changed from code here, so listeners must not take it for a click of the user.
    const QSignalBlocker block(cxPageControlData);
    cxPageControlData->setCurrentIndex(Value ? 0 : 1);
}

// A real change refills the manufacturers and filters again within one update, which ends with the
// if block and so before the action is updated.
void TFormSelActBase::SetOnlyFavorites(bool Value) {
    if (Value != FOnlyFavorites) {
        FOnlyFavorites = Value;
        ActBeginUpdate();
        const auto end = qScopeGuard([this] { ActEndUpdate(); });
        GetManufacturers();
        FilterPropertiesChange(true);
    }
    // Also needed when the value did not change: a checkable action flips its own mark on a click.
    // If the user picks no favourites in ShowFavoritesExecute, the value stays false and this line
    // takes the mark away again.
    ActionShowFavorites->setChecked(FOnlyFavorites);
}

void TFormSelActBase::ShowFavoritesExecute() {
    // Without favourites there is nothing to narrow to: the user picks them first.
    if (!FOnlyFavorites && fFavorites->Count() == 0) {
        OptionsExecute(true);
        // The restriction follows from what the user left in the list: with three favourites it
        // goes on, with none it stays off.
        SetOnlyFavorites(fFavorites->Count() > 0);
        return;
    }
    SetOnlyFavorites(!FOnlyFavorites);
}

int TFormSelActBase::ExecuteOptions(TFormEditActSelOptionsDlg& Dialog) {
    return Dialog.exec();
}

void TFormSelActBase::UpdateCurrentNotShown() {
    cxLabelCurrentNotShown->setVisible(!CheckCurrent());
}

// Opens an update that remembers the positions in the series and actuator lists. While
// ActEndUpdate is restoring, both methods return at once, so calls made from the filters leave
// counter and marks untouched.
void TFormSelActBase::ActBeginUpdate() {
    if (fUpdating) return;
    fSelActCommon::BeginListUpdate(fSeriesDataChange, FAVActSeries, FAVActuator, fSeriesMark,
                                   fModelMark);
}

// Only the outermost call does the work: with the counter at 2 the first call lowers it to 1 and
// returns, the second reaches 0 and restores the lists.
void TFormSelActBase::ActEndUpdate() {
    if (fUpdating) return;
    if (--fSeriesDataChange > 0) return;
    fSeriesDataChange = 0;
    {
        // Both flags cover the restoring: fUpdating holds back the refreshes and nested updates,
        // fActuatorDataChange keeps FollowSeries still. They are released at the end of the block,
        // before the grids are painted.
        const QScopedValueRollback<bool> updating(fUpdating, true);
        const QScopedValueRollback<bool> change(fActuatorDataChange, true);
        fSelActCommon::RestoreLists(FAVActSeries, FAVActuator, fSeriesMark, fModelMark, fSelSID,
                                    [this] { SetGlobalFilter(); });
    }
    // The grids come after the restoring because they are built from the filtered lists and mark
    // the restored row; the actuator data and the header then follow the final position.
    RefreshGrids();
    ActuatorDataChange();
    UpdateHeader();
}

// Goes by the row marks of the active grid, not by the order of the dataset, which is not sorted
// by rating. An empty list has no row to move to and thus no scroll event, so ActuatorDataChange
// is called directly to update the display.
void TFormSelActBase::SelectTopRow() {
    if (fSeriesDataChange > 0) return;
    if (FAVActuator->RecordCount() > 0) {
        // The grids list the actuators by rating: the top row is the best.
        fSelActCommon::GotoTopRow(FAVActuator,
                                  fCombinedView ? fRowsCombined.Marks : fRowsActuator.Marks);
    } else {
        ActuatorDataChange();
    }
}

// Ignored until the dialog is initialised and while lists are filled, when the current
// manufacturer is not a choice of the user.
void TFormSelActBase::ManufacturerDataChange() {
    if (!fInitialized || fFilling) return;
    SetSeriesFilter(true);
}

// An empty current name matches nothing, so without an actuator in the document no row turns bold,
// not even one with an empty name.
bool TFormSelActBase::IsCurrentText(const QString& Value, const QString& Current) const {
    return !Current.isEmpty() && Value.compare(Current, Qt::CaseInsensitive) == 0;
}

// Translates the grid row into a record through the marks, since the row number need not be the
// record's position. Row is negative when the grid has no current row, for instance after being
// emptied; the cursor then stays put.
void TFormSelActBase::GridRowChanged(QTableView* Grid, int Row) {
    if (fFilling || Row < 0) return;
    const auto go = [Row](TClientDataSet* List, const TGridRows& Rows) {
        fSelActCommon::GotoRow(List, Rows.Marks, Row);
    };
    if (Grid == cxGridManufacturer) go(AMan, fRowsManufacturer);
    if (Grid == cxGridSeries) go(FAVActSeries, fRowsSeries);
    if (Grid == cxGridActuator) go(FAVActuator, fRowsActuator);
    if (Grid == cxGridCombined) go(FAVActuator, fRowsCombined);
}

QString TFormSelActBase::MarginText(Extended Margin) {
    // An unavailable margin gives an empty text, so the field stays blank instead of showing a
    // number.
    if (!IsAvail(Margin)) return QString();
    const double v = std::nearbyint(double(Margin) - 0.5);
    return QLocale().toString(v, 'f', 0) + QStringLiteral(" %");
}

// Clears the line edits found on both pages, at any depth, and resets their rating. A line edit
// added to one of the pages later is covered without a change here.
void TFormSelActBase::EmptyInfo() {
    for (QLineEdit* e : cxTabSheetMargins->findChildren<QLineEdit*>())
        Paint(e, QString(), uActValveFormula::cRatingNone);
    for (QLineEdit* e : cxTabSheetData->findChildren<QLineEdit*>())
        Paint(e, QString(), uActValveFormula::cRatingNone);
}

int TFormSelActBase::ExecuteODCOptions(TFormEditODCOptions& Dialog) {
    return Dialog.exec();
}
