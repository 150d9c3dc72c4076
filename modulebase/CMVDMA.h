// The noise calculation modules after VDMA 24422 of 1979 and of 1989: each
// owns its engine, copies its items into it on every calculation, writes the
// results back, shows the items that apply to the phase and checks its
// inputs while its sound level feeds the document.
#pragma once

#include "modulebase/CMNoisePrediction.h"

// Forward declarations are enough for the pointers below and spare users of this header the engine
// headers.
class tVDMA79;
class tVDMA89;

// Adds no items of its own to those of TCMCustomNoisePrediction, only the engine and the
// calculation that drives it. An item needed by both modules therefore belongs in the base class.
class TCMVDMA79 : public TCMCustomNoisePrediction {
    Q_OBJECT

public:
    // The owner may be null. The engine is created along with the module, so Engine() is usable
    // before the first calculation.
    Q_INVOKABLE explicit TCMVDMA79(QObject* AOwner = nullptr);
    // Defined in the source file, because deleting the engine needs its complete type.
    ~TCMVDMA79() override;

    // Reads the current item values anew on each call, so values set directly on the engine are
    // overwritten where an item exists for them.
    void Calculate() override;

    // The module keeps ownership: callers must not delete the engine or hold the pointer longer
    // than the module lives. Its results reflect the inputs of the last Calculate.
    tVDMA79* Engine() const { return fEngine; }

private:
    // Set in the constructor and kept until the destructor; Calculate dereferences it without a
    // test.
    tVDMA79* fEngine = nullptr;
};

// Extends the common noise items with pipe wall data, valve factors, differences per frequency
// band and the spectra calculated from them. The properties expose the items by name through Qt's
// meta-object system, so renaming one changes the name by which it is found. A new item needs a
// property, an accessor pair, a field, its creation in the constructor ahead of
// BuildParameterList, and its transfer in Calculate.
class TCMVDMA89 : public TCMCustomNoisePrediction {
    Q_OBJECT
    Q_PROPERTY(TCalcSwitch* ValveFromDatabase READ ValveFromDatabase WRITE SetValveFromDatabase)
    Q_PROPERTY(TInputParameter* xCr READ xCr WRITE SetxCr)
    Q_PROPERTY(TInputParameter* cPipe READ cPipe WRITE SetcPipe)
    Q_PROPERTY(TInputParameter* rhoP READ rhoP WRITE SetrhoP)
    Q_PROPERTY(TInputParameter* tP READ tP WRITE SettP)
    Q_PROPERTY(TModifyParameter* cf1 READ cf1 WRITE Setcf1)
    Q_PROPERTY(TModifyParameter* f1 READ f1 WRITE Setf1)
    Q_PROPERTY(TModifyParameter* f2 READ f2 WRITE Setf2)
    Q_PROPERTY(TModifyParameter* g1 READ g1 WRITE Setg1)
    Q_PROPERTY(TModifyParameter* g2 READ g2 WRITE Setg2)
    Q_PROPERTY(TInputParameter* dLGas0500 READ dLGas0500 WRITE SetdLGas0500)
    Q_PROPERTY(TInputParameter* dLGas1000 READ dLGas1000 WRITE SetdLGas1000)
    Q_PROPERTY(TInputParameter* dLGas2000 READ dLGas2000 WRITE SetdLGas2000)
    Q_PROPERTY(TInputParameter* dLGas4000 READ dLGas4000 WRITE SetdLGas4000)
    Q_PROPERTY(TInputParameter* dLLiq0500 READ dLLiq0500 WRITE SetdLLiq0500)
    Q_PROPERTY(TInputParameter* dLLiq1000 READ dLLiq1000 WRITE SetdLLiq1000)
    Q_PROPERTY(TInputParameter* dLLiq2000 READ dLLiq2000 WRITE SetdLLiq2000)
    Q_PROPERTY(TInputParameter* dLLiq4000 READ dLLiq4000 WRITE SetdLLiq4000)
    Q_PROPERTY(TOutputParameter* fr READ fr WRITE Setfr)
    Q_PROPERTY(TOutputParameter* etaL READ etaL WRITE SetetaL)
    Q_PROPERTY(TOutputParameter* Wm READ Wm WRITE SetWm)
    Q_PROPERTY(TOutputParameter* MaVC READ MaVC WRITE SetMaVC)
    Q_PROPERTY(TOutputParameter* Lwi READ Lwi WRITE SetLwi)
    Q_PROPERTY(TOutputParameter* LwAa READ LwAa WRITE SetLwAa)
    Q_PROPERTY(TOutputParameter* dLaCF READ dLaCF WRITE SetdLaCF)
    Q_PROPERTY(TOutputParameter* Lwi0500 READ Lwi0500 WRITE SetLwi0500)
    Q_PROPERTY(TOutputParameter* Lwi1000 READ Lwi1000 WRITE SetLwi1000)
    Q_PROPERTY(TOutputParameter* Lwi2000 READ Lwi2000 WRITE SetLwi2000)
    Q_PROPERTY(TOutputParameter* Lwi4000 READ Lwi4000 WRITE SetLwi4000)
    Q_PROPERTY(TOutputParameter* Lwi8000 READ Lwi8000 WRITE SetLwi8000)
    Q_PROPERTY(TOutputParameter* Rr0500 READ Rr0500 WRITE SetRr0500)
    Q_PROPERTY(TOutputParameter* Rr1000 READ Rr1000 WRITE SetRr1000)
    Q_PROPERTY(TOutputParameter* Rr2000 READ Rr2000 WRITE SetRr2000)
    Q_PROPERTY(TOutputParameter* Rr4000 READ Rr4000 WRITE SetRr4000)
    Q_PROPERTY(TOutputParameter* Rr8000 READ Rr8000 WRITE SetRr8000)
    Q_PROPERTY(TOutputParameter* LwAa0500 READ LwAa0500 WRITE SetLwAa0500)
    Q_PROPERTY(TOutputParameter* LwAa1000 READ LwAa1000 WRITE SetLwAa1000)
    Q_PROPERTY(TOutputParameter* LwAa2000 READ LwAa2000 WRITE SetLwAa2000)
    Q_PROPERTY(TOutputParameter* LwAa4000 READ LwAa4000 WRITE SetLwAa4000)
    Q_PROPERTY(TOutputParameter* LwAa8000 READ LwAa8000 WRITE SetLwAa8000)
    Q_PROPERTY(TOutputParameter* LpAa0500 READ LpAa0500 WRITE SetLpAa0500)
    Q_PROPERTY(TOutputParameter* LpAa1000 READ LpAa1000 WRITE SetLpAa1000)
    Q_PROPERTY(TOutputParameter* LpAa2000 READ LpAa2000 WRITE SetLpAa2000)
    Q_PROPERTY(TOutputParameter* LpAa4000 READ LpAa4000 WRITE SetLpAa4000)
    Q_PROPERTY(TOutputParameter* LpAa8000 READ LpAa8000 WRITE SetLpAa8000)
    Q_PROPERTY(TOutputParameter* fp READ fp WRITE Setfp)
    Q_PROPERTY(TOutputParameter* Lpi READ Lpi WRITE SetLpi)
    Q_PROPERTY(TOutputParameter* RR READ RR WRITE SetRR)

public:
    // Creates the engine first and then the items, all with this module as owner.
    Q_INVOKABLE explicit TCMVDMA89(QObject* AOwner = nullptr);
    ~TCMVDMA89() override;

    // Hands the engine either the gas or the liquid factors and differences, never both in one
    // call, so the other set keeps its values in the engine and in the items.
    void Calculate() override;

    // Owned by the module, as in TCMVDMA79. The difference spectra are filled from the items on
    // each calculation, so changes belong in the items.
    tVDMA89* Engine() const { return fEngine; }

    // Its checked state is passed to the engine in every phase.
    TCalcSwitch* ValveFromDatabase() const { return fValveFromDatabase; }
    // Like the other setters here, it only stores the pointer: the previous item is not freed and
    // nothing is recalculated. Null must not be stored, because Calculate uses the items without
    // testing them.
    void SetValveFromDatabase(TCalcSwitch* Value) { fValveFromDatabase = Value; }
    // Read in every phase, and checked with the other inputs once a result check has counted
    // errors.
    TInputParameter* xCr() const { return fxCr; }
    void SetxCr(TInputParameter* Value) { fxCr = Value; }
    // The next three describe the pipe: a velocity, a density and a length in the unit group of
    // nominal diameters. They reach the engine in every phase.
    TInputParameter* cPipe() const { return fcPipe; }
    void SetcPipe(TInputParameter* Value) { fcPipe = Value; }
    TInputParameter* rhoP() const { return frhoP; }
    void SetrhoP(TInputParameter* Value) { frhoP = Value; }
    TInputParameter* tP() const { return ftP; }
    void SettP(TInputParameter* Value) { ftP = Value; }
    // Only read by Calculate: unlike the four factors that follow, it is not written back from a
    // curve.
    TModifyParameter* cf1() const { return fcf1; }
    void Setcf1(TModifyParameter* Value) { fcf1 = Value; }
    // With ff2, used for liquid only. When the valve has a valid curve for the factor, the next
    // calculation replaces the item's value.
    TModifyParameter* f1() const { return ff1; }
    void Setf1(TModifyParameter* Value) { ff1 = Value; }
    TModifyParameter* f2() const { return ff2; }
    void Setf2(TModifyParameter* Value) { ff2 = Value; }
    // With fg2, the counterpart for every phase other than liquid, with the same replacement by a
    // valid curve.
    TModifyParameter* g1() const { return fg1; }
    void Setg1(TModifyParameter* Value) { fg1 = Value; }
    TModifyParameter* g2() const { return fg2; }
    void Setg2(TModifyParameter* Value) { fg2 = Value; }
    // First of the four gas differences, whose typical value is 3. An empty band takes that value
    // during a calculation, but the engine sees it only in the next one, because the bands are
    // copied before they are checked.
    TInputParameter* dLGas0500() const { return fdLGas0500; }
    void SetdLGas0500(TInputParameter* Value) { fdLGas0500 = Value; }
    TInputParameter* dLGas1000() const { return fdLGas1000; }
    void SetdLGas1000(TInputParameter* Value) { fdLGas1000 = Value; }
    TInputParameter* dLGas2000() const { return fdLGas2000; }
    void SetdLGas2000(TInputParameter* Value) { fdLGas2000 = Value; }
    TInputParameter* dLGas4000() const { return fdLGas4000; }
    void SetdLGas4000(TInputParameter* Value) { fdLGas4000 = Value; }
    // First of the four liquid differences, with -3 as typical value and the same one-calculation
    // delay for an empty band.
    TInputParameter* dLLiq0500() const { return fdLLiq0500; }
    void SetdLLiq0500(TInputParameter* Value) { fdLLiq0500 = Value; }
    TInputParameter* dLLiq1000() const { return fdLLiq1000; }
    void SetdLLiq1000(TInputParameter* Value) { fdLLiq1000 = Value; }
    TInputParameter* dLLiq2000() const { return fdLLiq2000; }
    void SetdLLiq2000(TInputParameter* Value) { fdLLiq2000 = Value; }
    TInputParameter* dLLiq4000() const { return fdLLiq4000; }
    void SetdLLiq4000(TInputParameter* Value) { fdLLiq4000 = Value; }
    // Written in every phase, as are etaL, Wm, Lwi and LwAa.
    TOutputParameter* fr() const { return ffr; }
    void Setfr(TOutputParameter* Value) { ffr = Value; }
    TOutputParameter* etaL() const { return fetaL; }
    void SetetaL(TOutputParameter* Value) { fetaL = Value; }
    TOutputParameter* Wm() const { return fWm; }
    void SetWm(TOutputParameter* Value) { fWm = Value; }
    // Written for every phase except liquid; after a change to liquid it keeps its last value and
    // is marked as not utilized.
    TOutputParameter* MaVC() const { return fMaVC; }
    void SetMaVC(TOutputParameter* Value) { fMaVC = Value; }
    TOutputParameter* Lwi() const { return fLwi; }
    void SetLwi(TOutputParameter* Value) { fLwi = Value; }
    TOutputParameter* LwAa() const { return fLwAa; }
    void SetLwAa(TOutputParameter* Value) { fLwAa = Value; }
    // The reverse case: written for liquid only, so in other phases it holds the value of the last
    // liquid calculation.
    TOutputParameter* dLaCF() const { return fdLaCF; }
    void SetdLaCF(TOutputParameter* Value) { fdLaCF = Value; }
    // First of four result rows with five bands each. Calculate fills all rows in one loop, in
    // every phase.
    TOutputParameter* Lwi0500() const { return fLwi0500; }
    void SetLwi0500(TOutputParameter* Value) { fLwi0500 = Value; }
    TOutputParameter* Lwi1000() const { return fLwi1000; }
    void SetLwi1000(TOutputParameter* Value) { fLwi1000 = Value; }
    TOutputParameter* Lwi2000() const { return fLwi2000; }
    void SetLwi2000(TOutputParameter* Value) { fLwi2000 = Value; }
    TOutputParameter* Lwi4000() const { return fLwi4000; }
    void SetLwi4000(TOutputParameter* Value) { fLwi4000 = Value; }
    TOutputParameter* Lwi8000() const { return fLwi8000; }
    void SetLwi8000(TOutputParameter* Value) { fLwi8000 = Value; }
    // This row carries the short caption TL, so the name in the code differs from the one on
    // display.
    TOutputParameter* Rr0500() const { return fRr0500; }
    void SetRr0500(TOutputParameter* Value) { fRr0500 = Value; }
    TOutputParameter* Rr1000() const { return fRr1000; }
    void SetRr1000(TOutputParameter* Value) { fRr1000 = Value; }
    TOutputParameter* Rr2000() const { return fRr2000; }
    void SetRr2000(TOutputParameter* Value) { fRr2000 = Value; }
    TOutputParameter* Rr4000() const { return fRr4000; }
    void SetRr4000(TOutputParameter* Value) { fRr4000 = Value; }
    TOutputParameter* Rr8000() const { return fRr8000; }
    void SetRr8000(TOutputParameter* Value) { fRr8000 = Value; }
    // Captioned LwAe on display. The overall value is LwAa, a separate item that is read from the
    // engine and not summed from this row.
    TOutputParameter* LwAa0500() const { return fLwAa0500; }
    void SetLwAa0500(TOutputParameter* Value) { fLwAa0500 = Value; }
    TOutputParameter* LwAa1000() const { return fLwAa1000; }
    void SetLwAa1000(TOutputParameter* Value) { fLwAa1000 = Value; }
    TOutputParameter* LwAa2000() const { return fLwAa2000; }
    void SetLwAa2000(TOutputParameter* Value) { fLwAa2000 = Value; }
    TOutputParameter* LwAa4000() const { return fLwAa4000; }
    void SetLwAa4000(TOutputParameter* Value) { fLwAa4000 = Value; }
    TOutputParameter* LwAa8000() const { return fLwAa8000; }
    void SetLwAa8000(TOutputParameter* Value) { fLwAa8000 = Value; }
    // Captioned LpAe on display; the overall level, fLpAa, comes from the base class.
    TOutputParameter* LpAa0500() const { return fLpAa0500; }
    void SetLpAa0500(TOutputParameter* Value) { fLpAa0500 = Value; }
    TOutputParameter* LpAa1000() const { return fLpAa1000; }
    void SetLpAa1000(TOutputParameter* Value) { fLpAa1000 = Value; }
    TOutputParameter* LpAa2000() const { return fLpAa2000; }
    void SetLpAa2000(TOutputParameter* Value) { fLpAa2000 = Value; }
    TOutputParameter* LpAa4000() const { return fLpAa4000; }
    void SetLpAa4000(TOutputParameter* Value) { fLpAa4000 = Value; }
    TOutputParameter* LpAa8000() const { return fLpAa8000; }
    void SetLpAa8000(TOutputParameter* Value) { fLpAa8000 = Value; }
    // With Lpi and RR, present as a property but without a value from this module, so a reader
    // must not expect a result here.
    TOutputParameter* fp() const { return ffp; }
    void Setfp(TOutputParameter* Value) { ffp = Value; }
    TOutputParameter* Lpi() const { return fLpi; }
    void SetLpi(TOutputParameter* Value) { fLpi = Value; }
    TOutputParameter* RR() const { return fRR; }
    void SetRR(TOutputParameter* Value) { fRR = Value; }

private:
    // Declared ahead of the items, so the engine is constructed before the fields below are even
    // set to null. Its constructor receives this module and must not reach for these items.
    tVDMA89* fEngine = nullptr;
    // The items start as null and are filled one after another in the constructor body, so code
    // that runs in between finds null and not an indeterminate pointer.
    TCalcSwitch* fValveFromDatabase = nullptr;
    TInputParameter* fxCr = nullptr;
    TInputParameter* fcPipe = nullptr;
    TInputParameter* frhoP = nullptr;
    TInputParameter* ftP = nullptr;
    TModifyParameter* fcf1 = nullptr;
    // The four factors are TModifyParameter because AssignCalculatedValue is called on them; a
    // plain input type would not fit their double role.
    TModifyParameter* ff1 = nullptr;
    TModifyParameter* ff2 = nullptr;
    TModifyParameter* fg1 = nullptr;
    TModifyParameter* fg2 = nullptr;
    // The bands are separate fields because each is a property of its own; Calculate gathers them
    // into arrays in ascending frequency.
    TInputParameter* fdLGas0500 = nullptr;
    TInputParameter* fdLGas1000 = nullptr;
    TInputParameter* fdLGas2000 = nullptr;
    TInputParameter* fdLGas4000 = nullptr;
    TInputParameter* fdLLiq0500 = nullptr;
    TInputParameter* fdLLiq1000 = nullptr;
    TInputParameter* fdLLiq2000 = nullptr;
    TInputParameter* fdLLiq4000 = nullptr;
    TOutputParameter* ffr = nullptr;
    TOutputParameter* fetaL = nullptr;
    TOutputParameter* fWm = nullptr;
    TOutputParameter* fMaVC = nullptr;
    TOutputParameter* fLwi = nullptr;
    TOutputParameter* fLwAa = nullptr;
    TOutputParameter* fdLaCF = nullptr;
    TOutputParameter* fLwi0500 = nullptr;
    TOutputParameter* fLwi1000 = nullptr;
    TOutputParameter* fLwi2000 = nullptr;
    TOutputParameter* fLwi4000 = nullptr;
    TOutputParameter* fLwi8000 = nullptr;
    TOutputParameter* fRr0500 = nullptr;
    TOutputParameter* fRr1000 = nullptr;
    TOutputParameter* fRr2000 = nullptr;
    TOutputParameter* fRr4000 = nullptr;
    TOutputParameter* fRr8000 = nullptr;
    TOutputParameter* fLwAa0500 = nullptr;
    TOutputParameter* fLwAa1000 = nullptr;
    TOutputParameter* fLwAa2000 = nullptr;
    TOutputParameter* fLwAa4000 = nullptr;
    TOutputParameter* fLwAa8000 = nullptr;
    TOutputParameter* fLpAa0500 = nullptr;
    TOutputParameter* fLpAa1000 = nullptr;
    TOutputParameter* fLpAa2000 = nullptr;
    TOutputParameter* fLpAa4000 = nullptr;
    TOutputParameter* fLpAa8000 = nullptr;
    TOutputParameter* ffp = nullptr;
    TOutputParameter* fLpi = nullptr;
    TOutputParameter* fRR = nullptr;
};

namespace CMVDMA {

// Registers the noise modules that documents create by class name:
// TCMVDMA79, TCMVDMA89 and TCMIsa89.
void Register();

} // namespace CMVDMA
