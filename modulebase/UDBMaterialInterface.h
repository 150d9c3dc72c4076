// The material of a calculation after EN 13480 and the switch that selects
// it. So far the description holds only whether a material was found and
// which of its value tables hold rows, which is what decides whether the
// 0.2 % proof strength stands in for the allowable stress.
#pragma once

#include "base/rtl/Extended.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"

#include <array>
#include <cstdint>
#include <memory>

struct TClassInfo;

class tEN13480Description {
public:
    // Property types of the material value tables.
    static constexpr int32_t cFirstPropType = 11;
    static constexpr int32_t cLastPropType = 20;
    // The table of the allowable stress.
    static constexpr int32_t cStMaxPropType = 20;

    tEN13480Description();

    // -1: no material.
    int32_t GetMatNo() const { return fMatNo; }
    void SetMatNo(int32_t Value) { fMatNo = Value; }
    bool GetMaterialFound() const { return fMatNo >= 0; }
    // Whether the material's table of a property type holds rows; false
    // outside the types.
    bool GetMatValueOk(int32_t PropType) const;
    void SetMatValueOk(int32_t PropType, bool Value);

    // The 0.2 % proof strength must be used instead of the allowable stress:
    // Rp02 is available, the material was found and has no stress table.
    bool ForceRp02(Extended Rp02) const;

private:
    int32_t fMatNo = -1;
    std::array<bool, cLastPropType - cFirstPropType + 1> fMatValueOk{};
};

// The material switch of a module: it owns the description of the chosen
// material; a linked switch answers with its source's.
class TMatDataMultiSwitch : public TDataMultiSwitch {
    Q_OBJECT

public:
    explicit TMatDataMultiSwitch(QObject* AOwner = nullptr);
    ~TMatDataMultiSwitch() override;

    static const TClassInfo* ClassInfo();

    // The source's description for a link target, the data source's for a
    // data target, else the own one.
    virtual tEN13480Description* GetEN13480Description() const;
    // The description knows its material.
    virtual bool GetFromDatabase() const;

private:
    std::unique_ptr<tEN13480Description> fEN13480Description;
};
