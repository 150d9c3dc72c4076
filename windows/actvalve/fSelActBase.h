// What the actuator selection dialogs (pneumatic and electric) share: the
// three lists of the database (manufacturers, their series, the actuators)
// with their grids in the grouped and the combined view, the favourites,
// the bracket around a change of the lists and the way the grids move the
// lists. The filtering and rating of the lists are each dialog's own.
#pragma once

#include "base/rtl/Classes.h"
#include "base/rtl/DB.h"
#include "base/rtl/Extended.h"
#include "base/settings/uRegisterOptions.h"
#include "core/substances/FValueDialog.h"
#include "windows/actvalve/fSelActCommon.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSplitter;
class QToolBar;
class QVBoxLayout;
class TAutoAlignGroupBox;
class TCalcItem;
class TCalcNumContAllign;
class TCalcNumContParam;
class QTabWidget;
class QTableView;
class QWidget;
class TClientDataSet;
class TFormEditActSelOptionsDlg;
class TFormEditODCOptions;
class TSCMActValve;

class TFormSelActBase : public TFormValueDialog {
public:
    // A tool window titled for the selection, with the help and the kept
    // position and size of both.
    explicit TFormSelActBase(QWidget* AOwner = nullptr);

    // Settings of the lists; each setter acts only on a change.
    bool CombinedView() const { return fCombinedView; }
    void SetCombinedView(bool Value);
    bool ViewMargins() const { return fViewMargins; }
    void SetViewMargins(bool Value);
    bool OnlyFavorites() const { return FOnlyFavorites; }
    void SetOnlyFavorites(bool Value);
    // Favourite manufacturer names, each with its TManufacturerNo.
    const TStringList& Favorites() const { return *fFavorites; }
    bool Initialized() const { return fInitialized; }
    QString HelpFileName() const { return fHelpFileName; }
    bool ConsiderApp() const { return fConsiderApp; }
    void SetConsiderApp(bool Value) { fConsiderApp = Value; }

    // The list logic of each dialog.
    virtual void SetGlobalFilter() = 0;
    virtual void FilterPropertiesChange(bool CheckCurrentActuator) = 0;
    virtual void GetManufacturers() = 0;
    virtual void SetSeriesFilter(bool WithManufacturer) = 0;
    // True when the document names no complete actuator or the dialog
    // shows it; the positions of the three lists stay.
    virtual bool CheckCurrent() = 0;
    // The shown text of a margin: margin - 0.5 to a whole number, ties to even.
    static QString MarginText(Extended Margin);

    TClientDataSet* FAVActuator = nullptr;
    TClientDataSet* FAVActSeries = nullptr;
    TClientDataSet* FAVActManufacturer = nullptr;
    TClientDataSet* AMan = nullptr;

    QAction* ActionShowFavorites = nullptr;

    QTabWidget* cxPageControlActuatorSelection = nullptr;
    QTableView* cxGridManufacturer = nullptr;
    QTableView* cxGridSeries = nullptr;
    QTableView* cxGridActuator = nullptr;
    QTableView* cxGridCombined = nullptr;
    QLabel* cxLabelCurrentNotShown = nullptr;
    QTabWidget* cxPageControlData = nullptr;
    QWidget* cxTabSheetMargins = nullptr;
    QWidget* cxTabSheetData = nullptr;

protected:
    struct TGridRows {
        std::vector<TBookmark> Marks;
    };

    // The manufacturers the hosted-service configuration prescribes for
    // actuators; false when it prescribes none. Read on creation.
    virtual bool HostedFavorites(TStringList& List) = 0;
    virtual int ExecuteODCOptions(TFormEditODCOptions& Dialog);
    virtual int ExecuteOptions(TFormEditActSelOptionsDlg& Dialog);
    void showEvent(QShowEvent* Event) override;

    // The grids of the lists and the header above them.
    virtual void RefreshGrids() = 0;
    virtual void ActuatorDataChange() = 0;
    virtual void UpdateHeader() = 0;
    virtual void SeriesDataChange() = 0;
    // The options dialog on the favourites or the thresholds page.
    virtual void OptionsExecute(bool FavoritesPage) = 0;

    // ---- What both dialogs build alike ----
    // Centres the dialog on the primary screen.
    void PlaceOnScreen();
    // Ends the bindings of the lists and the actuators' record filter, before
    // the lists go with the dialog.
    void ReleaseLists();
    // The manufacturer and series names of each actuator, read from
    // unfiltered cursors of the database's tables: the combined view shows
    // actuators of series the series list does not offer.
    void AddNameLookups(TClientDataSet* Series, TClientDataSet* Manufacturers);
    // The recommendation, current-actuator, no-filter and chart actions.
    void NewListActions(QAction*& Suggested, QAction*& Selected, QAction*& NoFilter,
                        QAction*& ShowChar);
    // Ok and Apply take the values over (Ok closes, Apply shows the grids
    // anew), Help opens the dialog's help, ShowChar shows or hides the torque
    // chart, brought up to date by Actualize when it opens.
    void ConnectDialogActions(QAction* Ok, QAction* Apply, QAction* Help, QAction* ShowChar,
                              const std::function<void()>& Actualize);
    // The end of the tool bar: the chart, then on the right the operating
    // conditions and the options.
    static void AddBarEnd(QToolBar* Bar, QAction* ShowChar, QAction* EditODCF, QAction* Options);
    // The page control of the lists with its grouped page in Parent; the
    // grouped page's splitter for the three lists.
    QSplitter* NewGroupedPage(QWidget* Parent, QWidget*& Page);
    // The combined page (Headers: its columns), both pages in their order
    // added to the control, the control to Layout and the grids set up.
    void AddCombinedPage(QWidget* Grouped, QWidget*& Page, const QStringList& Headers,
                         QVBoxLayout* Layout, QAction* Ok, int NumberWidth, int ModelColumn);
    // The information panel below the lists, its row, and the actuator's
    // box in the column Left at the widths given.
    QHBoxLayout* NewInfoPanel(QWidget*& Panel, TCalcNumContParam*& Param,
                              TCalcNumContAllign*& Allign, int AllignWidth);
    TAutoAlignGroupBox* NewActuatorBox(QWidget* Panel, TCalcNumContParam* Param,
                                       TCalcNumContAllign* Allign, int MinWidth, int MaxWidth);
    // The page control of margins and data in Panel.
    void NewDataPages(QWidget* Panel);
    // The row of Help, Ok, Cancel and Apply in Parent.
    QHBoxLayout* NewButtonRow(QWidget* Parent, QAction* Help, QAction* Ok, QAction* Apply,
                              QPushButton*& ButtonHelp, QPushButton*& ButtonOK,
                              QPushButton*& ButtonCancel, QPushButton*& ButtonApply);

    // ---- What both dialogs' lists do alike ----
    // Why the lists cannot be filtered: the three parameters A, B and C of
    // the document (null where there is none) must be entered and the
    // valve torques known.
    static QString NoFilterTextFor(const TCalcItem* A, const TCalcItem* B, const TCalcItem* C);
    // Moves the manufacturer list to Man; one that only the favourites hide
    // shows again.
    void LocateManufacturer(const QString& Man);
    // Widens the filters step by step until the document's actuator shows
    // (CheckCurrent), finding its series again (Relocate) after each step.
    void WidenUntilCurrent(const std::vector<std::function<void()>>& Steps,
                           const std::function<void()>& Relocate);
    // The manufacturer, series and model of the current actuator as shown.
    void CurrentNames(QString& Man, QString& Ser, QString& Mod) const;
    // Hands the current actuator's names to the document in one setting of
    // its values (Set writes them); the lists do not follow meanwhile.
    void WriteCurrentActuator(
        TSCMActValve* Doc,
        const std::function<void(const QString& Man, const QString& Ser, const QString& Mod)>& Set);
    // The options dialog was accepted: the manufacturers are listed anew
    // and, from the thresholds page, ConsiderApp is taken; Then follows, all
    // inside one bracket.
    void TakeOptions(bool FavoritesPage, bool ConsiderApp, const std::function<void()>& Then);
    // The manufacturer to show first: the document's, else the user's last
    // one (from Field), else none.
    static QString StartManufacturer(const QString& Document, teFQRegistryFields Field);
    // The end of the lists' set-up: the series of the document shown when
    // Found, the actuators filtered for it and the bracket closed.
    void EndListSetUp(bool Found, const QString& Series);
    // The series list moved: a series other than the last one filters the
    // actuators anew; the top row becomes current. Nothing while the lists
    // change or the combined view shows.
    void FollowSeries();
    // Fills the manufacturer list anew: Fill adds the rows (AddManufacturer),
    // then the list returns to KeepAMID (else to its first row) and the
    // series follow it.
    void RefillManufacturers(int32_t KeepAMID, const std::function<void()>& Fill);
    void AddManufacturer(int32_t MID, const QString& Name);
    // The valve's six required torques (spring and air: start, run, end) of
    // the document.
    static void ReadRequiredTorques(TValveTorques& VT, TSCMActValve* Doc);
    // The three grids of the lists with the document's manufacturer Man,
    // series Ser and model Mod in bold; Cells: the columns of an actuator
    // (the combined grid puts manufacturer and series before them).
    // WithinParent: a series is bold only under the document's manufacturer
    // and a model only in its series; else their names alone decide.
    // KeepFailedRows as fSelActCommon::FillGrid.
    void FillListGrids(const QString& Man, const QString& Ser, const QString& Mod,
                       bool WithinParent, bool KeepFailedRows,
                       const std::function<std::vector<QVariant>(TDataSet&)>& Cells);

    // The look of the four grids, the grids moving the lists, a double
    // click on an actuator triggering Ok, and the tabs switching the view.
    // NumberWidth: the width of the actuators' number columns; ModelColumn:
    // the stretched column of the actuator grid.
    void SetUpGrids(QAction* Ok, int NumberWidth, int ModelColumn);
    // The operating-duty correction settings of the document's valve
    // torques, with the valve database's as defaults.
    void EditODCOptions(TSCMActValve* Doc, const QString& HelpFileName);
    // The torque unit of the document on the chart and the data page.
    void ShowTorqueUnit(TSCMActValve* Doc);
    // AMan: the manufacturers the actuator list offers, by name.
    void CreateManufacturerList();
    // Binds the three lists to the grids and the information.
    void LinkLists();
    // The favourites: the hosted-service configuration's, else the user's
    // from Field; each with its manufacturer number.
    void ReadFavorites(teFQRegistryFields Field);
    // Stores the favourites (the user's own only, in FavoritesField) and
    // the settings of the lists.
    void WriteSettings(teFQRegistryFields FavoritesField);
    void UpdateCurrentNotShown();
    // The bracket around a change of the lists: the grids and the
    // information follow after the last end.
    void ActBeginUpdate();
    void ActEndUpdate();
    void SelectTopRow();
    void ManufacturerDataChange();
    void EmptyInfo();
    void GridRowChanged(QTableView* Grid, int Row);
    void ShowFavoritesExecute();
    bool IsCurrentText(const QString& Value, const QString& Current) const;

    bool FOnlyFavorites = false, fCombinedView = false, fViewMargins = true;
    bool fInitialized = false;
    int32_t fSeriesDataChange = 0;
    bool fUpdating = false, fActuatorDataChange = false;
    int32_t fSelSID = 0;
    std::unique_ptr<TStringList> fFavorites;
    bool fFilling = false;
    TGridRows fRowsManufacturer, fRowsSeries, fRowsActuator, fRowsCombined;
    uint64_t fSeriesMark = 0, fModelMark = 0;
    bool fConsiderApp = true;
    QString fHelpFileName;
    // The favourites came from the hosted-service configuration: they are
    // not the user's and are not stored.
    bool fHostedFavorites = false;
    std::unique_ptr<fSelActCommon::TListLink> fActuatorLink, fSeriesLink, fManufacturerLink;
};
