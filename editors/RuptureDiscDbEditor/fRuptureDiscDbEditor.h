// The rupture-disc database editor's window, a member of the device editors'
// shared window: the series with their services and coefficients, the discs
// by size and type in the units of their series (size in mm or inches,
// pressures in bar or psi, temperatures in °C or °F), the nominal-size and
// material lists, and no series protection.
#pragma once

#include "editors/devices/fDeviceDbExplorer.h"

class TDataModuleRuptureDiscsDB;
class TDataModuleRuptureDiscsXls;

class TFormRuptureDiscDbEditor : public TFormDeviceDbExplorer {
    Q_OBJECT

public:
    explicit TFormRuptureDiscDbEditor(QWidget* AOwner = nullptr);

    // The units of a series: "mm" or "in" from "StandardID" and "SizeUnit"
    // (DIN sizes always in mm, ANSI ones in inches, the two mixed standards
    // as "SizeUnit" says), "bar" or "psi", "C" or "F".
    static QString SizeUnitOf(int StandardID, int SizeUnit);
    static QString PressureUnitOf(int PressureUnit);
    static QString TemperatureUnitOf(int TemperatureUnit);
    // A stored value (bar, °C) in the unit shown; null stays null.
    static QVariant PressureShown(const QVariant& Bar, const QString& Unit);
    static QVariant TemperatureShown(const QVariant& Celsius, const QString& Unit);

    const QString& SeriesSizeUnit() const { return fSeriesSizeUnit; }
    const QString& SeriesPressureUnit() const { return fSeriesPressureUnit; }
    const QString& SeriesTemperatureUnit() const { return fSeriesTemperatureUnit; }

    // Maker mode: the flag commands and the exchange data follow it; the
    // tree stays as it is, as no series is hidden outside maker mode.
    void SetParKelvo(bool Value) override;

    // "DN-Liste bearbeiten" and "Materialliste bearbeiten".
    void ActionEditDNExecute();
    void ActionEditMatExecute();

    // MergeSizeTables (of the shared window): before series of the transfer
    // instance are taken over, its nominal sizes and materials are matched
    // with those of the opened database and the missing ones added there.

    // The private second database of the transfers, owned by the window.
    TDataModuleRuptureDiscsDB* aDMRDDB() const;
    // The exchange data the window hands its maker mode to.
    static TDataModuleRuptureDiscsXls* ExchangeModule();

    // The materials of the chosen disc (a clone of "RDMatCross").
    TClientDataSet* RDMatCrossClone = nullptr;
    QAction* ActionEditMat = nullptr;
    // "Baureihe leeren" (the shared window's emptying command).
    QAction* ActionDeleteRDofSeries = nullptr;

protected:
    void DeclareDeviceFields(TClientDataSet* DataSet) override;
    void DeviceCalcFields(TDataSet& DataSet) override;
    std::vector<TColumnSpec> DeviceColumns() const override;
    std::vector<TColumnSpec> SeriesColumns() const override;
    bool ModuleDeleteDevicesOfSeries(int SeriesId, bool Abort) override;
    int NextManufacturerId() override;
    QString OptionsFolder() const override;
    void SetOptionsFolder(const QString& Folder) override;
    void ClonesAttached() override;
    void SeriesRowChanged() override;
    // Typing in by hand: a series with its standard, disc type, units and
    // services; a disc with its size from the DN list, its type, limits and
    // one material (its row of "RDMatCross", which the selection reads).
    std::vector<TDeviceRecordField> SeriesRecordFields() const override;
    std::vector<TDeviceRecordField> DeviceRecordFields() const override;
    void NewSeriesValues(QVariantMap& Values) override;
    void ReadDeviceExtras(QVariantMap& Values) override;
    void DeviceValuesWritten(TDataSet& Device, const QVariantMap& Values) override;
    void DevicePosted(int DeviceId, const QVariantMap& Values) override;

private:
    void AdaptCommands();
    TDataModuleRuptureDiscsDB* Database() const;

    QString fSeriesSizeUnit = QStringLiteral("mm");
    QString fSeriesPressureUnit = QStringLiteral("bar");
    QString fSeriesTemperatureUnit = QStringLiteral("C");
};
