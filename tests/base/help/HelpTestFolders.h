// Tests of the help access: stored settings in a temporary folder, a help
// base folder of their own (the option CHMHelpPath) and a dictionary that
// gives the folder names their German translations.
#pragma once

#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

class THelpTestFolders {
public:
    THelpTestFolders() {
        Rtl::SetTranslator([](const QString& s) {
            if (s == QStringLiteral("Hilfe\\(n.t.)")) return QStringLiteral("Hilfe\\");
            if (s == QStringLiteral("Source\\(n.t.)")) return QStringLiteral("Source\\");
            return s;
        });
        // Without a trailing separator: the help folders add one.
        uRegisterOptions::SetStringInRegistry(rkMainOptions, ofCHMHelpPath, fBase.path(),
                                              rrmOnlyLM);
        QDir().mkpath(SourceDir());
    }
    ~THelpTestFolders() { Rtl::SetTranslator(nullptr); }
    THelpTestFolders(const THelpTestFolders&) = delete;
    THelpTestFolders& operator=(const THelpTestFolders&) = delete;

    QString Base() const { return fBase.path(); }
    QString HelpDir() const { return fBase.path() + QStringLiteral("/Hilfe/"); }
    QString SourceDir() const { return HelpDir() + QStringLiteral("Source/"); }

private:
    TSettingsTestFolders fSettings;
    QTemporaryDir fBase;
};

inline void WriteHelpFile(const QString& FileName, const QByteArray& Bytes = "x") {
    WriteWholeFile(FileName, Bytes);
}
