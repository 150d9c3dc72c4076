// The dialog that asks what to do when a calculation's file name and its
// identifier differ: save under the identifier, take the file name as the
// identifier, or change nothing. This base shows the texts and the two names;
// the form in use (TFormDifferentFileName) chooses the items and the answer.
#pragma once

#include "base/forms/FMinMax.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

enum tdfAnswer : uint8_t { dfKeepIdentifier, dfKeepFileName, dfKeepAsItIs };

class TFormCustomDifferentFileName : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormCustomDifferentFileName(QWidget* AOwner = nullptr);
    ~TFormCustomDifferentFileName() override;

    // Each stores the text and shows it in its edit.
    virtual void SetFileName(const QString& AValue);
    virtual void SetIdentifiedName(const QString& AValue);
    // Here always dfKeepAsItIs.
    virtual tdfAnswer GetAnswer() const;
    // Here nothing.
    virtual void SetAnswer(tdfAnswer AValue);

    const QString& FileName() const { return FFileName; }
    const QString& IdentifiedName() const { return FIdentifiedName; }

    // The items of the radio group, translated, in their order.
    QStringList Items() const;
    // The selected item's position, -1 for none.
    int32_t ItemIndex() const;
    // False (and nothing selected) for a position outside the items.
    bool SetItemIndex(int32_t AIndex);

    QLabel* LabelMessage() const { return fLabelMessage; }
    QGroupBox* RadioGroup() const { return fRadioGroup; }
    QRadioButton* RadioButton(int32_t AIndex) const;
    QLineEdit* EditIdentifiedName() const { return fEditIdentifiedName; }
    QLineEdit* EditFileName() const { return fEditFileName; }
    QPushButton* ButtonOk() const { return fButtonOk; }
    QPushButton* ButtonCancel() const { return fButtonCancel; }

protected:
    // Replaces the items of the radio group by these (untranslated) texts.
    void SetItems(const QStringList& ATexts);
    // After every change of the selection.
    virtual void ItemIndexChanged() {}

    QString FFileName;
    QString FIdentifiedName;

private:
    QLabel* fLabelMessage;
    QGroupBox* fRadioGroup;
    QGridLayout* fRadioLayout;
    QButtonGroup* fButtons;
    std::vector<QRadioButton*> fRadioButtons;
    QLineEdit* fEditIdentifiedName;
    QLineEdit* fEditFileName;
    QPushButton* fButtonOk;
    QPushButton* fButtonCancel;
};
