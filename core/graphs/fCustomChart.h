// The base of the characteristic-curve windows: the computed characteristics
// of the owning module window's documents in the drop-down "Kennlinien",
// one of them selected, and whether it follows its document.
#pragma once

#include "core/windows/FFluvon.h"

class QComboBox;
class tCharacteristics;

class TFormCustomCurves : public TFormFluvon {
    Q_OBJECT

public:
    // The owner is the module window.
    explicit TFormCustomCurves(QWidget* AOwner = nullptr);

    QString GetTitle() const { return QStringLiteral("Kennlinien"); }
    // Appends a valid characteristic (not owned) under its title and selects it.
    void AddCharacteristic(tCharacteristics* Characteristic);
    // None when nothing is selected.
    tCharacteristics* GetSelectedCharacteristic() const;
    int32_t CharacteristicCount() const;
    void SelectLastCharacteristic();
    // Selects a listed characteristic; an unlisted one (or none) shows none.
    void SelectCharacteristic(tCharacteristics* Characteristic, bool Refresh);
    // Removes its entry; the window closes when none is left.
    void DeleteCharacteristic(tCharacteristics* Characteristic);
    // The selected characteristic and its entry take the title.
    void RenameCharacteristic(const QString& Title, const QString& Identifier);
    // The shown characteristic follows its document.
    bool UpToDate() const { return FUpToDate; }
    virtual void SetUpToDate(bool Value);
    // The characteristic last set (shown); none after it was deleted.
    tCharacteristics* Characteristic() const { return FCharacteristic; }

protected:
    virtual void SetCharacteristic(tCharacteristics* Characteristic);

private:
    void SelectionChanged();
    void CheckCharCount();
    QComboBox* FComboBoxChars;
    tCharacteristics* FCharacteristic = nullptr;
    bool FUpToDate = false;
};
