// The bridge to the web page that hosts the program in web mode: the
// calculation the program hands back to the page. The page sees the text as
// the property "Calculation" and gets it with the event "CalculationExport".
#pragma once

#include <QString>

#include <QHash>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

// The calculation data the page sent for one calculation kind. Reading the
// page's data format belongs to the bridge's page side; here the text is kept
// and applying it is left to the kind that knows its items.
class TJSROModuleData {
public:
    virtual ~TJSROModuleData() = default;
    const QString& Data() const { return FData; }
    void SetData(const QString& Value) { FData = Value; }
    // Writes the data into the calculation module; nothing in the base.
    virtual void ApplyDataTo(QObject* /*AModule*/) {}

private:
    QString FData;
};

class TFluvonJSRO {
public:
    // The data of a calculation kind, made on first use.
    TJSROModuleData* GetModuleData(int32_t Kind);
    // Replaces the data object of a kind (a kind's own reader).
    void SetModuleData(int32_t Kind, std::unique_ptr<TJSROModuleData> Data);

    const QString& GetCalculationExport() const { return FCalculation; }
    // "Calculation" := Text, then "CalculationExport" with "ExportData" = Text.
    void SetCalculationExport(const QString& Text);
    // The page's side of "CalculationExport".
    std::function<void(const QString& ExportData)> OnCalculationExport;

private:
    QString FCalculation;
    QHash<int32_t, std::shared_ptr<TJSROModuleData>> FModuleData;
};

namespace Fluvon::VirtualUI::JSRO {
// The bridge of the process, made on first use.
TFluvonJSRO& FluvonJSRO();
} // namespace Fluvon::VirtualUI::JSRO
