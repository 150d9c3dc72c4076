// The calculation the export benchmarks run their templates over: Parameters
// pressures in one group of one page, under FileName.
#pragma once

#include "base/units/CalcUnit.h"
#include "core/document/UFQFile.h"

#include <memory>

inline std::unique_ptr<TFQFile> ExportBenchCalculation(const QString& FileName, int Parameters) {
    auto file = std::make_unique<TFQFile>();
    file->SetFileName(FileName);
    TQorBinaryTag* group = file->StructureTag()
                               ->AddTag(QStringLiteral("Page1"), nullptr, false, false)
                               ->AddTag(QStringLiteral("Group1"), nullptr, false, false);
    for (int i = 0; i < Parameters; ++i) {
        const QString name = QStringLiteral("p%1").arg(i);
        TQorBinaryTag* tag = file->ItemsTag()->AddTag(name, nullptr, true, false);
        file->AddStrAttr(tag, QStringLiteral("ClassName"), QStringLiteral("TInputParameter"));
        file->AddStrAttr(tag, QStringLiteral("Name"), name);
        file->AddStrAttr(tag, QStringLiteral("Caption"), QStringLiteral("Druck %1").arg(i));
        file->AddStrAttr(tag, QStringLiteral("DisplayText"), QString::number(i * 0.5 + 1.25));
        file->AddExtendedAttr(tag, QStringLiteral("Value"), i * 0.5L + 1.25L);
        file->AddLongIntAttr(tag, QStringLiteral("CalcQuantity"), qPressureDropBar);
        file->AddLongIntAttr(tag, QStringLiteral("CalcUnitNo"), 0);
        file->AddBooleanAttr(tag, QStringLiteral("Utilized"), true);
        group->AddTag(name, nullptr, false, false);
    }
    return file;
}
