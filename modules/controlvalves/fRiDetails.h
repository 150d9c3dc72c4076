// "Zuverlaessigkeitsanalyse": the reliability index of a control-valve
// calculation at the ruler position, over the whole control range and for
// the current valve, each with a bar chart of its parts and the suggested
// valve class, and the subclass map of the point in a window of its own.
#pragma once

#include "base/rtl/Extended.h"
#include "core/windows/FFluvon.h"
#include "modulebase/uReliability.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QToolBar;
class QWidget;
class TAncestorCalcModule;
class TCalcSource;
class TCustomSCM3ControlValves;
class TFormRiSubclassMap;
class TFormRiSubclassmapGas;
class TYRKChart;

class TFormRiDetails : public TFormFluvon {
    Q_OBJECT

public:
    // The maps are made with it, owned by its owner; the shown groups come
    // from the stored options, the map always starts hidden.
    explicit TFormRiDetails(QWidget* AOwner = nullptr);
    // Stores what the user showed (not the groups of single-point mode).
    ~TFormRiDetails() override;

    // ---- the index at the ruler and over the control range ----
    // A record that differs from the one shown in its value, valve class,
    // velocity category or protection class is shown anew; the selection
    // on the maps follows in any case.
    void SetRiInfo(const tRiInfos& Value);
    const tRiInfos& RiInfo() const { return fRiInfo; }
    // As SetRiInfo for the whole range; an index of 0 hides its chart.
    void SetRiCharInfo(const tRiInfos& Value);
    const tRiInfos& RiCharInfo() const { return fRiCharInfo; }
    // Both records all zeros.
    void Clear();
    // The point's values from the linked document (by OP).
    void Refresh();

    // ---- what the control-valve window hands ----
    // Caption of the whole-range group; empty gives "Gesamter Regelbereich".
    void SetControlRange(const QString& Value);
    void SetCurrentValveClass(const QString& Value);
    void SetSeat(Extended Value);
    Extended Seat() const { return FSeat; }
    void SetValveTypes(teCVValveTypes Value);
    teCVValveTypes ValveTypes() const { return FValveTypes; }
    void SetTriggers(const tRiTriggers& Value);
    const tRiTriggers& Triggers() const { return FTriggers; }
    void SetLinkedCalcModule(TAncestorCalcModule* Value);
    TAncestorCalcModule* LinkedCalcModule() const;
    // The linked document as a control-valve document; none.
    TCustomSCM3ControlValves* CalcSource() const;
    TFormFluvonMain* OwnerForm() const { return FOwnerForm; }
    int32_t OP() const { return FOP; }
    void SetOP(int32_t Value);
    const teSubClasses& SelectedSubClass() const { return FSelectedSubClass; }
    void SetSelectedSubClass(const teSubClasses& Value);

    // ---- the map of the whole range's kind (liquid or gas) ----
    void ResetQuadrants();
    void RefreshQuadrants();
    bool GrayImagesUsed(int32_t Column, int32_t Row) const;
    void SetGrayImagesUsed(int32_t Column, int32_t Row, bool Value = true);
    TFormRiSubclassMap* FormSubclassesMap() const { return fFormSubclassesMap; }
    TFormRiSubclassmapGas* FormSubclassesMapGas() const { return fFormSubclassesMapGas; }

    // ---- what is shown ----
    bool HideDetails() const { return fHideDetails; }
    void SetHideDetails(bool Value);
    bool HideValveData() const { return fHideValveData; }
    void SetHideValveData(bool Value);
    bool HideMap() const { return FHideMap; }
    void SetHideMap(bool Value);
    bool HideRiCharDetails() const { return FHideRiCharDetails; }
    bool SinglePoint() const { return FSinglePoint; }
    void SetSinglePoint(bool Value);

    // ---- the control-valve window's names for the same ----
    void ResetMaps() { ResetQuadrants(); }
    void RefreshMaps() { RefreshQuadrants(); }
    void ClearDetails();
    void SetTexts(const QString& ValveType, const QString& ControlRange, const QString& ValveClass);
    void LinkCalcSource(TCustomSCM3ControlValves* Source);
    void SetSeatValue(Extended Value) { SetSeat(Value); }
    void RefreshDetails() { Refresh(); }
    // The index and its parts as text.
    QString DetailsText() const;

    // The user closed the window.
    std::function<void()> OnFormClose;

    QWidget* PanelClient = nullptr;
    QGroupBox* cxGroupBoxRuler = nullptr;
    QLineEdit* cxTextEditRi = nullptr;
    TYRKChart* ChartRiPart = nullptr;
    QPlainTextEdit* cxMemoSuggValveClass = nullptr;
    QGroupBox* cxGroupBoxChar = nullptr;
    QLineEdit* cxTextEditRiChar = nullptr;
    TYRKChart* YRKChartRiCHartPart = nullptr;
    QPlainTextEdit* cxMemoSuggValveClassChar = nullptr;
    QGroupBox* cxGroupBoxValveData = nullptr;
    QPlainTextEdit* cxMemoSelSuggValveClassChar = nullptr;
    QWidget* PanelOKButton = nullptr;
    QToolBar* ToolBarMain = nullptr;
    QMenu* mmView = nullptr;
    QAction* ActionOptions = nullptr;
    QAction* ActionControlRange = nullptr;
    QAction* ActionCurrentValve = nullptr;
    QAction* ActionMap = nullptr;
    QAction* ActionHelp = nullptr;
    TCalcSource* CalcSourceRuler = nullptr;

    // The bars of a chart: label and value, in their order.
    static QList<std::pair<QString, double>> Bars(const TYRKChart* Chart);

protected:
    void closeEvent(QCloseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

private:
    void FillChart(TYRKChart* Chart, const tRiInfos& Info);
    void FillTexts(const tRiInfos& Info, QLineEdit* Edit, QPlainTextEdit* Memo);
    void SetHideRiCharDetails(bool Value);
    void UpdateMapVisibility();
    void RecomputeHeight();

    TFormRiSubclassMap* fFormSubclassesMap = nullptr;
    TFormRiSubclassmapGas* fFormSubclassesMapGas = nullptr;
    bool fHideDetails = false;
    bool fHideValveData = false;
    tRiInfos fRiCharInfo;
    tRiInfos fRiInfo;
    bool FHideRiCharDetails = false;
    bool FHideMap = false;
    teSubClasses FSelectedSubClass = cEmptyClass;
    tRiTriggers FTriggers{};
    Extended FSeat;
    teCVValveTypes FValveTypes{};
    bool fFormSubClassesVisible = false;
    bool FSinglePoint = false;
    int32_t FOP = 1;
    QPointer<TFormFluvonMain> FOwnerForm;
    bool fHiding = false;
};
