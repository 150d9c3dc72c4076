// Helpers of the print tests: message boxes answered and remembered, and the
// program's printer writing into a PDF file meanwhile.
#pragma once

#include "base/forms/YRKComCtrls.h"
#include "base/qor/MiscFunc.h"

#include <QPrinter>
#include <QString>
#include <QStringList>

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
