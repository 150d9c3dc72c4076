// The operating characteristic of a control valve over its stroke and the
// ruler that stands on it. The characteristic holds the pressures and the
// temperature of operating point 1 constant and tabulates, at 101 stroke
// positions, the valve's inherent Kv and the flow the valve then passes;
// the ruler interpolates between two positions and writes that state into
// a clone of the document, which calculates every result at the ruler.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/graphs/UCharacteristics.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class TCalcMessageContainer;
class TCustomSCM3ControlValves;

// One stroke position of the table; values in the document's basic units,
// the stroke and the relative flow in percent.
struct tAStrokePos {
    Extended h = 0;
    Extended kv = 0;
    Extended qm = 0;
    Extended qq100 = 0;
    bool Valid = false;
};

class tPQCharacteristics : public tCharacteristics {
public:
    static constexpr int32_t cPositions = 101;

    tPQCharacteristics();
    ~tPQCharacteristics() override;

    // Copies the document twice: the working copy for the sweep over the
    // stroke and the clone for the single calculations at the ruler. False
    // without a document.
    bool Init(TCustomSCM3ControlValves* Document);
    // Sweeps the stroke on the working copy; false (and not valid) when no
    // position gives a flow.
    bool CalculateCurves(const QString& ATitle, bool Silent);

    const std::array<tAStrokePos, cPositions>& Positions() const { return fPositions; }
    // The largest and the smallest stroke with a flow; undefined without.
    Extended Maxh() const { return fMaxh; }
    Extended Minhi() const { return fMinhi; }
    // The stroke at which the flow reaches i percent of the flow at Maxh;
    // undefined where the valve cannot deliver it.
    const std::array<Extended, cPositions>& HOverQ() const { return fHOverQ; }
    // The pressures and the inlet temperature held along the stroke.
    Extended p1() const { return fp1; }
    Extended p2() const { return fp2; }
    Extended t1() const { return ft1; }

    TCustomSCM3ControlValves* SCMCopy() const { return fSCMCopy.get(); }
    TCustomSCM3ControlValves* SCMClone() const { return fSCMClone.get(); }

private:
    std::unique_ptr<TCalcMessageContainer> fMessages;
    std::unique_ptr<TCustomSCM3ControlValves> fSCMCopy;
    std::unique_ptr<TCustomSCM3ControlValves> fSCMClone;
    std::array<tAStrokePos, cPositions> fPositions{};
    std::array<Extended, cPositions> fHOverQ{};
    Extended fMaxh;
    Extended fMinhi;
    Extended fp1;
    Extended fp2;
    Extended ft1;
};

// The cursor on one characteristic.
class tPQRuler {
public:
    explicit tPQRuler(tPQCharacteristics* ACharacteristics = nullptr);
    ~tPQRuler();

    tPQCharacteristics* Characteristics() const { return fCharacteristics; }
    void SetCharacteristics(tPQCharacteristics* Value);
    Extended h() const { return fh; }
    // The table position; -1 when the stroke stands on no valid position.
    int32_t Index() const { return fIndex; }
    // A stroke outside 0 to MaxH, or the current one, is ignored.
    void SetH(Extended Value);
    // Places the ruler where the flow is Fraction (0 to below 1) of the flow
    // at the largest stroke; 1 or more is ignored.
    void SetHViaQ(Extended Fraction);
    Extended MaxH() const;

    Extended qm() const;
    Extended GetQQ100() const;

    // Writes the ruler's state into the characteristic's clone, which
    // calculates once.
    void DoActualizeValues();

private:
    Extended Interpolated(Extended tAStrokePos::*Field, Extended Missing) const;

    Extended fx = 0;
    Extended fh = 50;
    int32_t fIndex = 0;
    tPQCharacteristics* fCharacteristics;
};
