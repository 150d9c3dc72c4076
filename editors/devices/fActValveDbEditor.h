// The actuated-valve database editor's window: the valve series with their
// valve types, designs and seat types, the valves by size and pressure
// class, the size tables, emptying the database and the table-layout update
// of a folder that did not open.
#pragma once

#include "editors/devices/fDeviceDbExplorer.h"

class TDataModuleActValve;

class TFormAVValveExplorer : public TFormDeviceDbExplorer {
    Q_OBJECT

public:
    explicit TFormAVValveExplorer(QWidget* AOwner = nullptr);

    // The calculated series texts (translated).
    static QString ValveTypeText(const QVariant& ValveTypeId);
    // Empty when the field stays as it is (Keep set).
    static QString ValveDesignText(int ValveTypeId, const QVariant& Vdesign, bool& Keep);
    static QString SeatTypeText(const QVariant& SeatType);

    TDataModuleActValve* Transfer() const;

protected:
    void DeclareSeriesFields(TClientDataSet* DataSet) override;
    void DeclareDeviceFields(TClientDataSet* DataSet) override;
    void SeriesCalcFields(TDataSet& DataSet) override;
    void DeviceCalcFields(TDataSet& DataSet) override;
    std::vector<TColumnSpec> DeviceColumns() const override;
    std::vector<TColumnSpec> SeriesColumns() const override;
    void UpdateDeviceColumns() override;
    bool ModuleDeleteDevicesOfSeries(int SeriesId, bool Abort) override;
    int NextManufacturerId() override;
    QString OptionsFolder() const override;
    void SetOptionsFolder(const QString& Folder) override;
    // Typing in by hand: a series with its standard, valve type and seat;
    // a valve with its nominal size and pressure class from the lists of
    // the database and its limits.
    std::vector<TDeviceRecordField> SeriesRecordFields() const override;
    std::vector<TDeviceRecordField> DeviceRecordFields() const override;
    void NewSeriesValues(QVariantMap& Values) override;
    void NewDeviceValues(QVariantMap& Values) override;
    void DeviceValuesWritten(TDataSet& Device, const QVariantMap& Values) override;
};
