// The setup dialog of the SQL-server mode: per database whether it comes from
// the SQL server, and the database path option.
#pragma once

#include "base/forms/FMinMax.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TFormSetupSQLDB : public TFormMinMax {
    Q_OBJECT
public:
    // Shows the current options.
    explicit TFormSetupSQLDB(QWidget* AOwner = nullptr);
    ~TFormSetupSQLDB() override;

    // Closing with OK writes all nine options back; any other close writes nothing.
    void done(int Result) override;

    // In the order of their captions: substances, materials, control valves,
    // flow meters, safety valves, pipe resistances, rupture discs, motors.
    std::array<QCheckBox*, 8> CheckBoxes{};
    QLineEdit* EditDBPath = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;
};
