// The two small windows of the zeta list: "Neuer Stroemungswiderstand" picks
// a resistance group and type from the zeta database for the row being
// inserted (the type brings its coefficient), "Stroemungswiderstand
// bearbeiten" changes the four values of a row. Both confirm only a complete
// resistance: a count and a single value above 0, a group and a type.
#pragma once

#include "base/rtl/Extended.h"
#include "core/windows/FFluvon.h"

#include <cstdint>

class QLineEdit;
class QPushButton;
class QTableView;
class TDataModuleZeta;
class TDBGridModel;

namespace FNewZetaValue {
// Whether the values make a complete resistance; a text that is no number
// counts as 0.
bool ValuesComplete(const QString& Group, const QString& Type, const QString& Count,
                    const QString& Value);
// The number of a count or single-value text ("," or "." as decimal
// separator); 0 for a text that is no number.
Extended NumberOf(const QString& Text);
} // namespace FNewZetaValue

class TFormNewZetaValue : public TFormFluvon {
    Q_OBJECT

public:
    // Works on the database's group, type and value tables and writes the
    // choice into the row of its item table while that row is inserted or edited.
    TFormNewZetaValue(QWidget* AOwner, TDataModuleZeta* Database);
    ~TFormNewZetaValue() override;

    QString ZetaGroup() const { return fGroup; }
    // Selects the group in the list (the row takes it and the group's current type).
    void SetZetaGroup(const QString& Value);
    QString ZetaType() const { return fType; }
    // Selects the type of the current group (the row takes it and its coefficient).
    void SetZetaType(const QString& Value);
    int32_t ZetaCount() const;
    void SetZetaCount(int32_t Value);
    Extended ZetaValue() const;
    void SetZetaValue(Extended Value);
    // Enables OK when the values are complete; the state of OK.
    bool CheckValues();

    QTableView* ListGroups() const { return FListGroups; }
    QTableView* ListTypes() const { return FListTypes; }
    QLineEdit* EditCount() const { return FEditCount; }
    QLineEdit* EditValue() const { return FEditValue; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }

private:
    void GroupChanged(int Row);
    void TypeChanged(int Row);
    void ConfirmIfComplete();
    bool RowEditing() const;

    TDataModuleZeta* fDatabase;
    QString fGroup;
    QString fType;
    bool fSelecting = false;
    TDBGridModel* FModelGroups = nullptr;
    TDBGridModel* FModelTypes = nullptr;
    QTableView* FListGroups = nullptr;
    QTableView* FListTypes = nullptr;
    QLineEdit* FEditCount = nullptr;
    QLineEdit* FEditValue = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
};

class TFormEditZetaValue : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormEditZetaValue(QWidget* AOwner = nullptr);

    QString ZetaGroup() const;
    void SetZetaGroup(const QString& Value);
    QString ZetaType() const;
    void SetZetaType(const QString& Value);
    int32_t ZetaCount() const;
    void SetZetaCount(int32_t Value);
    Extended ZetaValue() const;
    void SetZetaValue(Extended Value);
    bool CheckValues();

    QLineEdit* EditGroup() const { return FEditGroup; }
    QLineEdit* EditType() const { return FEditType; }
    QLineEdit* EditCount() const { return FEditCount; }
    QLineEdit* EditValue() const { return FEditValue; }
    QPushButton* ButtonOk() const { return FButtonOk; }

private:
    QLineEdit* FEditGroup = nullptr;
    QLineEdit* FEditType = nullptr;
    QLineEdit* FEditCount = nullptr;
    QLineEdit* FEditValue = nullptr;
    QPushButton* FButtonOk = nullptr;
};
