// The pneumatic-actuator database editor's window: the series with their
// drive medium, acting method and style, the actuators with their spring
// torques, and emptying the database.
#pragma once

#include "editors/devices/fDeviceDbExplorer.h"

class TFormAVActuatorExplorer : public TFormDeviceDbExplorer {
    Q_OBJECT

public:
    explicit TFormAVActuatorExplorer(QWidget* AOwner = nullptr);

    // The calculated series texts (translated); empty for other values.
    static QString DriveText(const QVariant& SerDrive);
    static QString ActingText(const QVariant& SerActing);
    static QString TypeText(const QVariant& SerATypeID);

protected:
    void DeclareSeriesFields(TClientDataSet* DataSet) override;
    void SeriesCalcFields(TDataSet& DataSet) override;
    std::vector<TColumnSpec> DeviceColumns() const override;
    std::vector<TColumnSpec> SeriesColumns() const override;
    void UpdateDeviceColumns() override;
    bool ModuleDeleteDevicesOfSeries(int SeriesId, bool Abort) override;
    int NextManufacturerId() override;
    QString OptionsFolder() const override;
    void SetOptionsFolder(const QString& Folder) override;
    // Typing in by hand: a series with its drive, acting method and style;
    // an actuator with its torques, supply pressures and temperatures, the
    // style of its series taken over.
    std::vector<TDeviceRecordField> SeriesRecordFields() const override;
    std::vector<TDeviceRecordField> DeviceRecordFields() const override;
    void NewSeriesValues(QVariantMap& Values) override;
    void DeviceValuesWritten(TDataSet& Device, const QVariantMap& Values) override;
};
