// The electric-actuator database editor's window: the series with their
// corrosion, protection and explosion classes, the actuators with their
// power supply, torques and operating times.
#pragma once

#include "editors/devices/fDeviceDbExplorer.h"

class TFormAVEActuatorExplorer : public TFormDeviceDbExplorer {
    Q_OBJECT

public:
    explicit TFormAVEActuatorExplorer(QWidget* AOwner = nullptr);

    // The electric-actuator exchange data is compiled into the program, not
    // into this library: the program names it before the first window.
    using TExchangeFactory = std::function<std::unique_ptr<TDeviceExchange>()>;
    static void SetExchangeFactory(TExchangeFactory Factory);

    // "AC 3", "AC 1", "DC"; empty for other values.
    static QString PowerSupplyText(const QVariant& PowerSupply);
    // The class texts: "???" above the range, empty for 0 and below.
    static QString CorrosionText(const QVariant& Value);
    static QString NEMAProtectionText(const QVariant& Value);
    static QString ExTempClassText(const QVariant& Value);
    // The groups without the semicolons at both ends.
    static QString ExGroupText(const QString& Value);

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
    // Typing in by hand: a series with its texts; an actuator with its power
    // supply, voltages, torques, operating times and temperatures.
    std::vector<TDeviceRecordField> SeriesRecordFields() const override;
    std::vector<TDeviceRecordField> DeviceRecordFields() const override;
};
