// The name dialogs of the resistance editor: the names of a resistance group
// in every database language (TFormNewGName) and those of a resistance type
// with its zeta value (TFormNewResType). A language left empty takes the
// English name; closing with OK refuses a name another group (or another type
// of the same group) already bears in the same language, letter case ignored.
#pragma once

#include "base/forms/FMinMax.h"
#include "base/rtl/Extended.h"
#include "core/windows/dmLanguage.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class TDataModuleZeta;
class TFQNumEdit;

class TFormNewResName : public TFormMinMax {
    Q_OBJECT

public:
    // Languages: one grid row each, in this order (the fallback language first).
    TFormNewResName(TDataModuleZeta* DM, const TLanguageItems& Languages,
                    QWidget* AOwner = nullptr);

    // Row 0 of the language grid and the English edit.
    void SetInitialResName(const QString& Value);
    bool CanClose() const { return fCanClose; }
    void SetCanClose(bool Value) { fCanClose = Value; }
    int GroupId() const { return fGroupId; }
    void SetGroupId(int Value) { fGroupId = Value; }

    // The language's cell; when empty, the English name.
    QString GetResNames(const TLanguageItem* Lid) const;
    // The language's cell; the fallback language sets the English edit too.
    void SetResNames(const TLanguageItem* Lid, const QString& Value);
    // Whether the names may be stored; a refusal has been shown.
    virtual bool CheckSubstanceNames() = 0;

    QLabel* LabelEnglish = nullptr;
    QLineEdit* EditEnglish = nullptr;
    QLabel* LabelLanguages = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    void done(int Result) override;
    void resizeEvent(QResizeEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    // Where a descendant adds its fields, between the grid and the buttons.
    QVBoxLayout* Body() const { return fBody; }
    int RowOf(const TLanguageItem* Lid) const;
    // The duplicate-name warning for grid row Row.
    void WarnDuplicate(const QString& Name, int Row);
    void FitColumns();

    TDataModuleZeta* fDM;
    TLanguageItems fLanguages;

private:
    QVBoxLayout* fBody = nullptr;
    bool fCanClose = true;
    int fGroupId = 0;
};

class TFormNewGName : public TFormNewResName {
    Q_OBJECT

public:
    TFormNewGName(TDataModuleZeta* DM, const TLanguageItems& Languages, QWidget* AOwner = nullptr);
    // No other group bears one of the names in its language.
    bool CheckSubstanceNames() override;
};

class TFormNewResType : public TFormNewResName {
    Q_OBJECT

public:
    TFormNewResType(TDataModuleZeta* DM, const TLanguageItems& Languages,
                    QWidget* AOwner = nullptr);

    int ValueId() const { return fValueId; }
    void SetValueId(int Value) { fValueId = Value; }
    Extended ResValue() const;
    void SetResValue(Extended Value);
    // A value above 0, and no other type of the group bears one of the names
    // in its language.
    bool CheckSubstanceNames() override;

    QLabel* LabelZeta = nullptr;
    TFQNumEdit* EditZeta = nullptr;

private:
    int fValueId = 0;
};
