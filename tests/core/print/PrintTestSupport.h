// Helpers of the print tests: message boxes answered and remembered, the
// program's printer writing into a PDF file meanwhile, plain pages and the
// elements placed on them.
#pragma once

#include "base/forms/YRKComCtrls.h"
#include "base/qor/MiscFunc.h"
#include "core/print/Fluvon.Print.Elements.h"
#include "core/print/Fluvon.Print.Main.h"
#include "core/print/NormPrintOptions.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Answers every message box with OK and remembers its text.
struct TBoxTexts {
    TBoxTexts() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Texts << Content.Text;
            return mrOk;
        });
    }
    ~TBoxTexts() { YRKComCtrls::SetMessageDlgHook({}); }
    QStringList Texts;
};

// The program's printer writes into a PDF file while the object lives.
struct TPdfPrinter {
    explicit TPdfPrinter(const QString& File) : Printer(MiscFunc::Printer()) {
        Format = Printer.outputFormat();
        FileName = Printer.outputFileName();
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(File);
    }
    ~TPdfPrinter() {
        Printer.setOutputFileName(FileName);
        Printer.setOutputFormat(Format);
    }
    QPrinter& Printer;
    QPrinter::OutputFormat Format;
    QString FileName;
};

// Plain pages for layout figures: DejaVu Sans 10 (headlines bold), no header
// and footer.
inline void UsePlainPages(TCalcPrint& Print) {
    TNormPrintOptions options;
    QFont font(QStringLiteral("DejaVu Sans"), 10);
    for (auto set : {&TNormPrintOptions::SetFontLongCaption, &TNormPrintOptions::SetFontValue,
                     &TNormPrintOptions::SetFontUnit, &TNormPrintOptions::SetFontShortCaption})
        (options.*set)(font);
    font.setBold(true);
    for (auto set : {&TNormPrintOptions::SetHeadFont1, &TNormPrintOptions::SetHeadFont2,
                     &TNormPrintOptions::SetHeadFont3, &TNormPrintOptions::SetHeadFont4})
        (options.*set)(font);
    options.SetHeadFoot(false);
    Print.SetOptions(options);
}

// The elements of a kind on every composed page, with their page (from 0).
template <class E> struct TPlaced {
    const E* Element;
    int Page;
};
template <class E> std::vector<TPlaced<E>> PlacedOf(const TCalcPrint& Print) {
    std::vector<TPlaced<E>> found;
    for (std::size_t p = 0; p < Print.PageList().size(); ++p) {
        const TPageElements& page = *Print.PageList()[p];
        for (int32_t i = 0; i < page.ElementCount(); ++i)
            if (auto* element = dynamic_cast<const E*>(page.Elements(i)))
                found.push_back({element, int(p)});
    }
    return found;
}
// Every label of the composed pages.
inline std::vector<const TLabelElement*> Labels(const TCalcPrint& Print) {
    std::vector<const TLabelElement*> labels;
    for (const auto& placed : PlacedOf<TLabelElement>(Print))
        labels.push_back(placed.Element);
    return labels;
}
// The earliest label with that text, or nullptr.
inline const TLabelElement* LabelWithText(const TCalcPrint& Print, const QString& Text) {
    for (const auto& placed : PlacedOf<TLabelElement>(Print))
        if (placed.Element->Text == Text) return placed.Element;
    return nullptr;
}

// Composes one run of plain pages whose only component runs Body.
class TBodyPrint : public TCalcPrint {
public:
    TBodyPrint() { UsePlainPages(*this); }
    bool DoBeforeComponent(QObject*, QObject*) override {
        Body(*this);
        return true;
    }
    void Compose(std::function<void(TBodyPrint&)> ABody) {
        Body = std::move(ABody);
        Clear();
        AddCalcElement(&component);
        ASSERT_TRUE(MakePageList());
    }
    std::function<void(TBodyPrint&)> Body;
    QObject component;
};
