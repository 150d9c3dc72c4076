// The bridge to the web page that hosts the program in web mode: the
// calculation the program hands back to the page. The page sees the text as
// the property "Calculation" and gets it with the event "CalculationExport".
#pragma once

#include <QString>

#include <functional>

class TFluvonJSRO {
public:
    const QString& GetCalculationExport() const { return FCalculation; }
    // "Calculation" := Text, then "CalculationExport" with "ExportData" = Text.
    void SetCalculationExport(const QString& Text);
    // The page's side of "CalculationExport".
    std::function<void(const QString& ExportData)> OnCalculationExport;

private:
    QString FCalculation;
};

namespace Fluvon::VirtualUI::JSRO {
// The bridge of the process, made on first use.
TFluvonJSRO& FluvonJSRO();
} // namespace Fluvon::VirtualUI::JSRO
