// The exchange data of a device database as the device editors' transfers
// use it: the exchange tables in memory, filled from another database of the
// member's kind, from an exchange folder or from workbooks, written to a
// folder or a workbook, and converted series by series into the process's
// database. Each member's exchange data module is wrapped by
// TDeviceExchangeOf, so the window never depends on one of them.
#pragma once

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Exceptions.h"

#include <QString>
#include <QStringList>

#include <QObject>

#include <exception>
#include <type_traits>

class TClientDataSet;
class TFQPlainDeviceDataModule;

class TDeviceExchange {
public:
    virtual ~TDeviceExchange() = default;

    // Empties the exchange tables.
    virtual void EmptyDAF() = 0;
    // Replaces the exchange tables by the files of Folder (ending with "/").
    virtual void LoadDAF(const QString& Folder) = 0;
    // Writes the exchange tables into Folder; false when that failed (the
    // failure has been shown).
    virtual bool SaveDAF(const QString& Folder) = 0;
    // Copies the series of Source whose manufacturer key is positive (false
    // when the user cancelled).
    virtual bool ImportSeriesFromDB(TFQPlainDeviceDataModule& Source, bool Automatic) = 0;
    // One exchange series into the process's database; raises when it
    // cannot be created.
    virtual void DAFSeriesToDB(const QString& Manufacturer, const QString& Series,
                               bool Automatic) = 0;
    virtual QStringList GetExcelFiles() = 0;
    virtual void ImportFromSpreadsheet(QString& FileName, bool LogHeader) = 0;
    virtual void ExportToSpreadsheet() = 0;
    // The exchange series table ("Manufacturer", "Caption" and the key).
    virtual TClientDataSet* SeriesTable() const = 0;

    virtual void SetLogStringList(QStringList* Value) = 0;
    virtual void SetMergeModus(bool Value) = 0;
    virtual void SetWithDialog(bool Value) = 0;
    virtual void SetExportManufacturer(bool Value) = 0;
    virtual void SetParKelvo(bool Value) = 0;
    // No one watches (the unattended merge): nothing waits for an answer.
    virtual void SetUnattended(bool /*Value*/) {}
    virtual bool Canceled() const = 0;
    virtual bool AllDevicesOvertaken() const = 0;
    virtual void SetAllDevicesOvertaken(bool Value) = 0;
};

// The exchange data module TXls of the database module TDB; SeriesOf is its
// exchange series table. The module is not owned.
template <class TXls, class TDB>
class TDeviceExchangeOf final : public TDeviceExchange {
public:
    TDeviceExchangeOf(TXls* Module, TClientDataSet* TXls::*SeriesOf)
        : fModule(Module), fSeriesOf(SeriesOf) {}

    void EmptyDAF() override { fModule->EmptyDAF(); }
    void LoadDAF(const QString& Folder) override { fModule->LoadDAF(Folder); }
    bool SaveDAF(const QString& Folder) override {
        if constexpr (std::is_void_v<decltype(fModule->SaveDAF(Folder))>) {
            // This module raises instead of answering.
            try {
                fModule->SaveDAF(Folder);
                return true;
            } catch (const std::exception& E) {
                YRKComCtrls::YRKMessageDlg(QString::fromUtf8(E.what()), mtError, {mbOK}, 0);
                return false;
            }
        } else {
            return fModule->SaveDAF(Folder);
        }
    }
    bool ImportSeriesFromDB(TFQPlainDeviceDataModule& Source, bool Automatic) override {
        auto* db = qobject_cast<TDB*>(&Source);
        if (!db) return false;
        try {
            return fModule->ImportValveSeriesFromDB(db, Automatic);
        } catch (const EAbort&) {
            // Cancel in a question of the copy: a cancel like any other.
            return false;
        }
    }
    void DAFSeriesToDB(const QString& Manufacturer, const QString& Series,
                       bool Automatic) override {
        fModule->DAFSeriesToDB(Manufacturer, Series, Automatic);
    }
    QStringList GetExcelFiles() override { return fModule->GetExcelFiles(); }
    void ImportFromSpreadsheet(QString& FileName, bool LogHeader) override {
        fModule->ImportValveSeriesFromFlexcel(FileName, LogHeader);
    }
    void ExportToSpreadsheet() override { fModule->ExportToFlexcel(); }
    TClientDataSet* SeriesTable() const override { return fModule->*fSeriesOf; }

    void SetLogStringList(QStringList* Value) override { fModule->SetLogStringList(Value); }
    void SetMergeModus(bool Value) override { fModule->SetMergeModus(Value); }
    void SetWithDialog(bool Value) override { fModule->SetWithDialog(Value); }
    void SetExportManufacturer(bool Value) override { fModule->SetExportManufacturer(Value); }
    void SetParKelvo(bool Value) override { fModule->SetParKelvo(Value); }
    void SetUnattended(bool Value) override {
        if constexpr (requires(TXls& M) { M.SetUnattended(true); }) fModule->SetUnattended(Value);
    }
    bool Canceled() const override { return fModule->Canceled(); }
    // A module that takes over every device of a series or fails it keeps
    // no such state: everything it kept was taken over.
    bool AllDevicesOvertaken() const override {
        if constexpr (requires(const TXls& M) { M.AllValvesOvertaken(); })
            return fModule->AllValvesOvertaken();
        else
            return true;
    }
    void SetAllDevicesOvertaken(bool Value) override {
        if constexpr (requires(TXls& M) { M.SetAllValvesOvertaken(true); })
            fModule->SetAllValvesOvertaken(Value);
        else
            (void)Value;
    }

private:
    TXls* fModule;
    TClientDataSet* TXls::*fSeriesOf;
};
