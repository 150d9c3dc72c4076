// Stored options of the file window: the page it showed last and the
// examples folder it last opened.
#pragma once

#include "base/settings/uRegisterOptions.h"

#include <QObject>
#include <QString>

#include <cstdint>

// Scoped: psDefault is taken by the preferred standards.
enum class TEPageSelection : uint8_t { psDefault, psExamples };

// Created by the file window under the section "FileMenu".
class TFileWindowOptions : public TRegComp {
    Q_OBJECT
    Q_PROPERTY(QString LastExamplesPath READ LastExamplesPath WRITE SetLastExamplesPath)
    Q_PROPERTY(TEPageSelection LastPageSelection READ LastPageSelection WRITE SetLastPageSelection)

public:
    Q_INVOKABLE explicit TFileWindowOptions(QObject* AOwner = nullptr,
                                            const QString& ASection = QString(),
                                            const QString& AKey = QString());

    void Init() override;

    const QString& LastExamplesPath() const { return FLastExamplesPath; }
    // A different value is stored and announced; an equal one does nothing.
    void SetLastExamplesPath(const QString& Value);
    TEPageSelection LastPageSelection() const { return FLastPageSelection; }
    // A value outside the pages is ignored.
    void SetLastPageSelection(TEPageSelection Value);

private:
    QString FLastExamplesPath;
    TEPageSelection FLastPageSelection = TEPageSelection::psDefault;
};
