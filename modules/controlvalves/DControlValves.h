// The value dialogs that open a valve selection window from a module
// window. The edit fields of the items "VManufacturer", "VSeries" and
// "OnlyFittingValves" get a drop-down button that runs them; the window
// writes the chosen manufacturer, series and valve back as their texts.
#pragma once

#include "core/controls/CalcValueDialog.h"

class TCalcItem;
class TCustomSCM3ControlValves;
class TSuperCalcModule;

// Opens the advanced valve selection window.
class TDControlValves : public TCalcValueDialog {
    Q_OBJECT
    Q_PROPERTY(bool ShowEnhancedInfo READ ShowEnhancedInfo WRITE SetShowEnhancedInfo)
    Q_PROPERTY(bool HideManufacturer READ HideManufacturer WRITE SetHideManufacturer)

public:
    // The drop-down button is forced.
    explicit TDControlValves(QObject* AOwner = nullptr);
    ~TDControlValves() override;

    bool ShowEnhancedInfo() const { return FShowEnhancedInfo; }
    void SetShowEnhancedInfo(bool Value) { FShowEnhancedInfo = Value; }
    bool HideManufacturer() const { return FHideManufacturer; }
    void SetHideManufacturer(bool Value) { FHideManufacturer = Value; }

    // The module linked to the calculation source when it is a document.
    TSuperCalcModule* SCM() const;

    // Raises without a calculation source and then creates no window. With
    // a control-valve document the window suggests valves for its operating
    // data when its Kv is known and takes the chosen valve over itself; on
    // another module it starts unfiltered at the module's manufacturer and
    // series, and OK writes the selection into the three items.
    void Execute(QObject* Sender) override;
    QString GetCaption() override;

private:
    // The item of that name of the linked module, its main module first.
    TCalcItem* ModuleItem(const char* Name) const;

    bool FShowEnhancedInfo = true;
    bool FHideManufacturer = false;
};

// Opens the compact valve selection window.
class TDControlValvesFQ9 : public TCalcValueDialog {
    Q_OBJECT
    Q_PROPERTY(bool ShowEnhancedInfo READ ShowEnhancedInfo WRITE SetShowEnhancedInfo)
    Q_PROPERTY(bool HideManufacturer READ HideManufacturer WRITE SetHideManufacturer)

public:
    // The drop-down button is forced.
    explicit TDControlValvesFQ9(QObject* AOwner = nullptr);
    ~TDControlValvesFQ9() override;

    bool ShowEnhancedInfo() const { return FShowEnhancedInfo; }
    void SetShowEnhancedInfo(bool Value) { FShowEnhancedInfo = Value; }
    bool HideManufacturer() const { return FHideManufacturer; }
    void SetHideManufacturer(bool Value) { FHideManufacturer = Value; }

    // The module linked to the calculation source when it is a document.
    TSuperCalcModule* SuperCalcModule() const;

    // Raises without a calculation source and then creates no window;
    // otherwise shows the window modally over the linked module.
    void Execute(QObject* Sender) override;
    QString GetCaption() override;

private:
    bool FShowEnhancedInfo = true;
    bool FHideManufacturer = false;
};
