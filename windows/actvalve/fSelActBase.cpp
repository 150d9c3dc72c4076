#include "windows/actvalve/fSelActBase.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/ResourceString.h"
#include "base/settings/uRegisterOptions.h"
#include "core/framework/FEditODCOptions.h"
#include "core/framework/uActValveFormula.h"
#include "core/framework/uODCF.h"
#include "modules/actuatedvalves/SCMActValve.h"
#include "modules/actuatedvalves/UDBActValveInterface.h"
#include "modules/actuatedvalves/fAVChart.h"
#include "shared/dialogs/fEditFQFavoritiesDlg.h"
#include "windows/actvalve/fEditSelActOptionsDlg.h"
#include "windows/actvalve/fSelActCommon.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>

#include <cmath>

using namespace uRegisterOptions;
using MathUtil::IsAvail;
using fSelActCommon::Int;
using fSelActCommon::Paint;
using fSelActCommon::T;

TFormSelActBase::TFormSelActBase(QWidget* AOwner) : TFormValueDialog(AOwner) {
    setWindowTitle(T(u"Antriebsauswahl"));
    setWindowFlag(Qt::Tool, true);
    SetHelpContext(44);
    fHelpFileName = QStringLiteral("FLUVON.CHM");
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    fFavorites = std::make_unique<TStringList>();
    fFavorites->SetOwnsObjects(true);
}

void TFormSelActBase::CreateManufacturerList() {
    AMan = new TClientDataSet(this);
    AMan->SetName(QStringLiteral("AMan"));
    AMan->FieldDefs().Add(QStringLiteral("AMID"), ftInteger);
    AMan->FieldDefs().Add(QStringLiteral("AMName"), ftWideString, 64);
    AMan->CreateDataSet();
    AMan->SetLogChanges(false);
    AMan->SetIndexFieldNames(QStringLiteral("AMName"));
}

void TFormSelActBase::LinkLists() {
    fActuatorLink = std::make_unique<fSelActCommon::TListLink>(FAVActuator, [this](TDataEvent E) {
        if (fFilling) return;
        if (E != deDataSetScroll) {
            if (fSeriesDataChange == 0 && !fUpdating) RefreshGrids();
        } else {
            const TBookmark mark = FAVActuator->GetBookmark();
            for (auto [grid, rows] : {std::pair{cxGridActuator, &fRowsActuator},
                                      std::pair{cxGridCombined, &fRowsCombined}}) {
                const auto it = std::find(rows->Marks.begin(), rows->Marks.end(), mark);
                if (it == rows->Marks.end()) continue;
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

void TFormSelActBase::ReadFavorites(teFQRegistryFields Field) {
    try {
        fFavorites->Clear();
        fHostedFavorites = HostedFavorites(*fFavorites);
        if (!fHostedFavorites) {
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
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, grid](const QModelIndex& Current) { GridRowChanged(grid, Current.row()); });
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
    cxGridCombined->horizontalHeader()->setSectionResizeMode(2 + ModelColumn, QHeaderView::Stretch);
    connect(cxPageControlActuatorSelection, &QTabWidget::currentChanged, this,
            [this](int Index) { SetCombinedView(Index == 1); });
}

void TFormSelActBase::EditODCOptions(TSCMActValve* Doc, const QString& HelpFileName) {
    TODCFInputParameter* ssf = Doc ? Doc->SSF() : nullptr;
    TODCFSettings* settings = ssf ? ssf->GetODCFDescription() : nullptr;
    if (!settings) return;
    const auto dialog = std::make_unique<TFormEditODCOptions>(nullptr);
    dialog->SetHelpFileName(HelpFileName);
    dialog->SetODCFSettings(settings);
    const tActValveDescription* record =
        Doc->SeatMaterial() ? Doc->SeatMaterial()->GetActValveDescription() : nullptr;
    if (record) dialog->SetDefaultODCFSettings(record->GetODCFSettings());
    dialog->SetODCFFromDatabase(record && record->GetODCFFound());
    if (ExecuteODCOptions(*dialog) != QDialog::Accepted) return;
    settings->Assign(dialog->ODCFSettings());
    Doc->ReloadODCSettings();
}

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
    fCombinedView = Value;
    if (!Value && FAVActuator->RecordCount() > 0) {
        // Back in the grouped view: the lists follow the current actuator.
        AMan->Locate(QStringLiteral("AMID"), Int(*FAVActuator, "MID"));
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
    const QSignalBlocker block(cxPageControlData);
    cxPageControlData->setCurrentIndex(Value ? 0 : 1);
}

void TFormSelActBase::SetOnlyFavorites(bool Value) {
    if (Value != FOnlyFavorites) {
        FOnlyFavorites = Value;
        ActBeginUpdate();
        const auto end = qScopeGuard([this] { ActEndUpdate(); });
        GetManufacturers();
        FilterPropertiesChange(true);
    }
    ActionShowFavorites->setChecked(FOnlyFavorites);
}

void TFormSelActBase::ShowFavoritesExecute() {
    // Without favourites there is nothing to narrow to: the user picks them first.
    if (!FOnlyFavorites && fFavorites->Count() == 0) {
        OptionsExecute(true);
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

void TFormSelActBase::ActBeginUpdate() {
    if (fUpdating) return;
    fSelActCommon::BeginListUpdate(fSeriesDataChange, FAVActSeries, FAVActuator, fSeriesMark,
                                   fModelMark);
}

void TFormSelActBase::ActEndUpdate() {
    if (fUpdating) return;
    if (--fSeriesDataChange > 0) return;
    fSeriesDataChange = 0;
    {
        const QScopedValueRollback<bool> updating(fUpdating, true);
        const QScopedValueRollback<bool> change(fActuatorDataChange, true);
        fSelActCommon::RestoreLists(FAVActSeries, FAVActuator, fSeriesMark, fModelMark, fSelSID,
                                    [this] { SetGlobalFilter(); });
    }
    RefreshGrids();
    ActuatorDataChange();
    UpdateHeader();
}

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

void TFormSelActBase::ManufacturerDataChange() {
    if (!fInitialized || fFilling) return;
    SetSeriesFilter(true);
}

bool TFormSelActBase::IsCurrentText(const QString& Value, const QString& Current) const {
    return !Current.isEmpty() && Value.compare(Current, Qt::CaseInsensitive) == 0;
}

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
    if (!IsAvail(Margin)) return QString();
    const double v = std::nearbyint(double(Margin) - 0.5);
    return QLocale().toString(v, 'f', 0) + QStringLiteral(" %");
}

void TFormSelActBase::EmptyInfo() {
    for (QLineEdit* e : cxTabSheetMargins->findChildren<QLineEdit*>())
        Paint(e, QString(), uActValveFormula::cRatingNone);
    for (QLineEdit* e : cxTabSheetData->findChildren<QLineEdit*>())
        Paint(e, QString(), uActValveFormula::cRatingNone);
}

int TFormSelActBase::ExecuteODCOptions(TFormEditODCOptions& Dialog) {
    return Dialog.exec();
}
