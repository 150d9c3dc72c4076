// The noise calculation modules after IEC 60534-8: TCMIsa89 for the
// aerodynamic noise of gases and vapours (part 8-3, and ISA-75.17 computed as
// its 2000 edition), tCMIEC2003 for the hydrodynamic noise of liquids (part
// 8-4). Each owns its engine, copies its items into it on every calculation,
// writes the results back, shows what applies and checks its inputs while
// its sound level feeds the document.
#pragma once

#include "modulebase/CMNoisePrediction.h"

#include <array>

// Forward declarations are enough here because the header only stores and returns pointers to the
// engines. Code that calls through Engine() or deletes an engine needs the full class definition,
// so it has to include the engine's own header. Keeping it this way also means that a change
// inside an engine does not rebuild the users of this header.
class tIEC2003;
class tISA89;

// Each item appears in four places that must agree: the Q_PROPERTY line, the getter, the setter
// and the field. For xT these are the property xT, xT(), SetxT() and fxT. The meta-object compiler
// reads the Q_PROPERTY lines and generates calls to the named accessors, so renaming only one of
// the four breaks the build. The property index follows the order of the Q_PROPERTY lines after
// those of the base class, so inserting a line in the middle shifts the indexes behind it.
class TCMIsa89 : public TCMCustomNoisePrediction {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* KvnorAn READ KvnorAn WRITE SetKvnorAn)
    Q_PROPERTY(TInputParameter* cPipe READ cPipe WRITE SetcPipe)
    Q_PROPERTY(TInputParameter* rhoP READ rhoP WRITE SetrhoP)
    Q_PROPERTY(TInputParameter* tP READ tP WRITE SettP)
    Q_PROPERTY(TInputParameter* s1 READ s1 WRITE Sets1)
    Q_PROPERTY(TInputParameter* fd READ fd WRITE Setfd)
    Q_PROPERTY(TInputParameter* xT READ xT WRITE SetxT)
    Q_PROPERTY(TInputParameter* rw READ rw WRITE Setrw)
    Q_PROPERTY(TInputParameter* Stp READ Stp WRITE SetStp)
    Q_PROPERTY(TInputParameter* Aeta READ Aeta WRITE SetAeta)
    Q_PROPERTY(TInputParameter* dpXc READ dpXc WRITE SetdpXc)
    Q_PROPERTY(TModifyParameter* An READ An WRITE SetAn)
    Q_PROPERTY(TModifyParameter* FL2n READ FL2n WRITE SetFL2n)
    Q_PROPERTY(TModifyParameter* Cn READ Cn WRITE SetCn)
    Q_PROPERTY(TModifyParameter* Lch READ Lch WRITE SetLch)
    Q_PROPERTY(TModifyParameter* dH READ dH WRITE SetdH)
    Q_PROPERTY(TOutputParameter* etaL READ etaL WRITE SetetaL)
    Q_PROPERTY(TOutputParameter* fr READ fr WRITE Setfr)
    Q_PROPERTY(TOutputParameter* fp READ fp WRITE Setfp)
    Q_PROPERTY(TOutputParameter* MaVC READ MaVC WRITE SetMaVC)
    Q_PROPERTY(TOutputParameter* Lpi READ Lpi WRITE SetLpi)
    Q_PROPERTY(TOutputParameter* Lwi READ Lwi WRITE SetLwi)
    Q_PROPERTY(TOutputParameter* tvc READ tvc WRITE Settvc)
    Q_PROPERTY(TOutputParameter* pvc READ pvc WRITE Setpvc)
    Q_PROPERTY(TOutputParameter* Wm READ Wm WRITE SetWm)
    Q_PROPERTY(TOutputParameter* Rr READ Rr WRITE SetRr)
    Q_PROPERTY(TOutputParameter* LpAe0m READ LpAe0m WRITE SetLpAe0m)
    Q_PROPERTY(TOutputParameter* LpeR READ LpeR WRITE SetLpeR)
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
    Q_PROPERTY(TCalcListSwitch* Regime READ Regime WRITE SetRegime)

public:
    // Q_INVOKABLE lets the meta-object create an instance at run time through newInstance, where
    // the caller knows the class only by its QMetaObject. Because the argument has a default, the
    // constructor can be invoked with or without an owner. The word explicit stops a bare QObject
    // pointer from being turned into a module by accident.
    Q_INVOKABLE explicit TCMIsa89(QObject* AOwner = nullptr);
    // Only declared here because tISA89 is still an incomplete type at this point, and deleting
    // through a pointer to an incomplete type would not reliably run its destructor. The body
    // belongs where the engine's definition is visible. The QObject destructor is virtual, so
    // deletion through a base pointer arrives here too.
    ~TCMIsa89() override;

    // Since the items are the source for the engine's inputs, a lasting change of an input has to
    // be made in the item. A value put straight into the engine for a copied quantity is
    // overwritten by the next run.
    void Calculate() override;

    // Gives access to the engine without handing over ownership: the caller must not delete it or
    // keep the pointer beyond the life of this module. Although the method is const, the engine it
    // returns is not, so a caller with a const module can still change the engine's state.
    tISA89* Engine() const { return fEngine; }

    // The getters return the item itself, not its value, and it is modifiable even when the module
    // is const. A getter yields null as long as nothing has been assigned to its field.
    TCalcListSwitch* KvnorAn() const { return fKvnorAn; }
    // As with all setters of this class, this exchanges the pointer and does nothing more. The
    // item held before is not deleted, the new one is not checked for null, and no recalculation
    // is started. The properties declare no NOTIFY signal either, so code that cached the earlier
    // pointer has to fetch it again after an exchange.
    void SetKvnorAn(TCalcListSwitch* Value) { fKvnorAn = Value; }
    TInputParameter* cPipe() const { return fcPipe; }
    void SetcPipe(TInputParameter* Value) { fcPipe = Value; }
    TInputParameter* rhoP() const { return frhoP; }
    void SetrhoP(TInputParameter* Value) { frhoP = Value; }
    TInputParameter* tP() const { return ftP; }
    void SettP(TInputParameter* Value) { ftP = Value; }
    TInputParameter* s1() const { return fs1; }
    void Sets1(TInputParameter* Value) { fs1 = Value; }
    TInputParameter* fd() const { return ffd; }
    void Setfd(TInputParameter* Value) { ffd = Value; }
    TInputParameter* xT() const { return fxT; }
    void SetxT(TInputParameter* Value) { fxT = Value; }
    TInputParameter* rw() const { return frw; }
    void Setrw(TInputParameter* Value) { frw = Value; }
    // Here Stp is a plain input item, whereas tCMIEC2003 declares its Stp as a TOverruleParameter.
    // Code that handles both modules by property name cannot assume one pointer type for it.
    TInputParameter* Stp() const { return fStp; }
    void SetStp(TInputParameter* Value) { fStp = Value; }
    // The spelling differs from AEta in tCMIEC2003, and Qt property names are case-sensitive.
    // Reading "AEta" from this class gives an invalid QVariant, and setProperty with that name
    // returns false and adds a dynamic property, leaving fAeta as it was.
    TInputParameter* Aeta() const { return fAeta; }
    void SetAeta(TInputParameter* Value) { fAeta = Value; }
    TInputParameter* dpXc() const { return fdpXc; }
    void SetdpXc(TInputParameter* Value) { fdpXc = Value; }
    // From here to dH the items are of type TModifyParameter, not TInputParameter. The setters
    // accept exactly that type, so an item cannot move between the two groups without changing its
    // property, accessors and field together.
    TModifyParameter* An() const { return fAn; }
    void SetAn(TModifyParameter* Value) { fAn = Value; }
    TModifyParameter* FL2n() const { return fFL2n; }
    void SetFL2n(TModifyParameter* Value) { fFL2n = Value; }
    TModifyParameter* Cn() const { return fCn; }
    void SetCn(TModifyParameter* Value) { fCn = Value; }
    TModifyParameter* Lch() const { return fLch; }
    void SetLch(TModifyParameter* Value) { fLch = Value; }
    TModifyParameter* dH() const { return fdH; }
    void SetdH(TModifyParameter* Value) { fdH = Value; }
    // The result items start here. They have setters like the inputs because the property replaces
    // the item object; the setter is not the way to store a computed number.
    TOutputParameter* etaL() const { return fetaL; }
    void SetetaL(TOutputParameter* Value) { fetaL = Value; }
    // The field is ffr because the prefix f is put before the full name fr. The same rule gives
    // ffp for fp and ffd for fd, so the doubled letter is no typing error and must be kept.
    TOutputParameter* fr() const { return ffr; }
    void Setfr(TOutputParameter* Value) { ffr = Value; }
    TOutputParameter* fp() const { return ffp; }
    void Setfp(TOutputParameter* Value) { ffp = Value; }
    TOutputParameter* MaVC() const { return fMaVC; }
    void SetMaVC(TOutputParameter* Value) { fMaVC = Value; }
    // Lpi exists here only as a single item, while Lwi has a single item and five band items. In
    // tCMIEC2003 it is the other way round: there Lpi has the bands and Lwi is single.
    TOutputParameter* Lpi() const { return fLpi; }
    void SetLpi(TOutputParameter* Value) { fLpi = Value; }
    TOutputParameter* Lwi() const { return fLwi; }
    void SetLwi(TOutputParameter* Value) { fLwi = Value; }
    TOutputParameter* tvc() const { return ftvc; }
    void Settvc(TOutputParameter* Value) { ftvc = Value; }
    TOutputParameter* pvc() const { return fpvc; }
    void Setpvc(TOutputParameter* Value) { fpvc = Value; }
    TOutputParameter* Wm() const { return fWm; }
    void SetWm(TOutputParameter* Value) { fWm = Value; }
    TOutputParameter* Rr() const { return fRr; }
    void SetRr(TOutputParameter* Value) { fRr = Value; }
    TOutputParameter* LpAe0m() const { return fLpAe0m; }
    void SetLpAe0m(TOutputParameter* Value) { fLpAe0m = Value; }
    TOutputParameter* LpeR() const { return fLpeR; }
    void SetLpeR(TOutputParameter* Value) { fLpeR = Value; }
    // First of four families of octave band results: Lwi, Rr, LwAa and LpAa. The suffix is the
    // band's centre frequency in Hz, padded to four digits, and each band doubles the one before:
    // 500, 1000, 2000, 4000, 8000. With five bands in each family this makes 20 separate items. A
    // name built from a number needs the padding, so 500 must become "0500".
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
    // The band items stand beside the single item Rr and are independent of it. Assigning one of
    // them does not touch the other, as no accessor derives a value from another item.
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
    // This class declares no single LwAa or LpAa item to go with these bands. tCMIEC2003 does have
    // a single LwAa, so code shared by the two modules must not expect it here.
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
    // The regime is held in a list switch, the same type as KvnorAn, and not in a
    // TOutputParameter. A loop that picks out results by the output type therefore passes it over.
    TCalcListSwitch* Regime() const { return fRegime; }
    void SetRegime(TCalcListSwitch* Value) { fRegime = Value; }

private:
    // The last stage of a multi-stage valve into the engine; without its
    // data the valve is computed as a single stage.
    void WriteLastStage(bool& NoLastStage);

    // A raw pointer, so it is not released by itself when the module goes; the destructor has to
    // see to that. QObject cannot be copied, which rules out two modules sharing one engine
    // through a copy.
    tISA89* fEngine = nullptr;
    // The items start as null, so a constructor that leaves one unassigned gives a null pointer
    // and not an undefined one. These are plain pointers without ownership of their own:
    // destroying the fields frees no item, and a field is not cleared if its item is deleted
    // elsewhere. Whoever deletes an item early must first assign a replacement or null.
    TCalcListSwitch* fKvnorAn = nullptr;
    TInputParameter* fcPipe = nullptr;
    TInputParameter* frhoP = nullptr;
    TInputParameter* ftP = nullptr;
    TInputParameter* fs1 = nullptr;
    TInputParameter* ffd = nullptr;
    TInputParameter* fxT = nullptr;
    TInputParameter* frw = nullptr;
    TInputParameter* fStp = nullptr;
    TInputParameter* fAeta = nullptr;
    TInputParameter* fdpXc = nullptr;
    TModifyParameter* fAn = nullptr;
    TModifyParameter* fFL2n = nullptr;
    TModifyParameter* fCn = nullptr;
    TModifyParameter* fLch = nullptr;
    TModifyParameter* fdH = nullptr;
    TOutputParameter* fetaL = nullptr;
    TOutputParameter* ffr = nullptr;
    TOutputParameter* ffp = nullptr;
    TOutputParameter* fMaVC = nullptr;
    TOutputParameter* fLpi = nullptr;
    TOutputParameter* fLwi = nullptr;
    TOutputParameter* ftvc = nullptr;
    TOutputParameter* fpvc = nullptr;
    TOutputParameter* fWm = nullptr;
    TOutputParameter* fRr = nullptr;
    TOutputParameter* fLpAe0m = nullptr;
    TOutputParameter* fLpeR = nullptr;
    // The bands are individual fields and not an array because each one backs its own named
    // property. Code that runs over the bands has to list the fields itself, and should list them
    // in rising frequency so that index 0 is 500 Hz and index 4 is 8000 Hz.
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
    TCalcListSwitch* fRegime = nullptr;
};

// Many item names match those of TCMIsa89, but the two classes declare them separately, each over
// its own fields, so a change to one has to be repeated in the other by hand if it is meant for
// both. This class declares no list switch of its own. It adds input items per band, dLGas and
// dLLiq, which the gas module does not have.
class tCMIEC2003 : public TCMCustomNoisePrediction {
    Q_OBJECT
    Q_PROPERTY(TModifyParameter* cf1 READ cf1 WRITE Setcf1)
    Q_PROPERTY(TInputParameter* rhoP READ rhoP WRITE SetrhoP)
    Q_PROPERTY(TInputParameter* fd READ fd WRITE Setfd)
    Q_PROPERTY(TInputParameter* tP READ tP WRITE SettP)
    Q_PROPERTY(TInputParameter* cPipe READ cPipe WRITE SetcPipe)
    Q_PROPERTY(TInputParameter* d0 READ d0 WRITE Setd0)
    Q_PROPERTY(TInputParameter* Re READ Re WRITE SetRe)
    Q_PROPERTY(TInputParameter* rw READ rw WRITE Setrw)
    Q_PROPERTY(TInputParameter* AEta READ AEta WRITE SetAEta)
    Q_PROPERTY(TOverruleParameter* Stp READ Stp WRITE SetStp)
    Q_PROPERTY(TOutputParameter* fr READ fr WRITE Setfr)
    Q_PROPERTY(TOutputParameter* fp READ fp WRITE Setfp)
    Q_PROPERTY(TOutputParameter* Lpi READ Lpi WRITE SetLpi)
    Q_PROPERTY(TOutputParameter* etaL READ etaL WRITE SetetaL)
    Q_PROPERTY(TOutputParameter* Rr READ Rr WRITE SetRr)
    Q_PROPERTY(TOutputParameter* Wm READ Wm WRITE SetWm)
    Q_PROPERTY(TOutputParameter* LwAa READ LwAa WRITE SetLwAa)
    Q_PROPERTY(TOutputParameter* Lpi0500 READ Lpi0500 WRITE SetLpi0500)
    Q_PROPERTY(TOutputParameter* Lpi1000 READ Lpi1000 WRITE SetLpi1000)
    Q_PROPERTY(TOutputParameter* Lpi2000 READ Lpi2000 WRITE SetLpi2000)
    Q_PROPERTY(TOutputParameter* Lpi4000 READ Lpi4000 WRITE SetLpi4000)
    Q_PROPERTY(TOutputParameter* Lpi8000 READ Lpi8000 WRITE SetLpi8000)
    Q_PROPERTY(TOutputParameter* Rr0500 READ Rr0500 WRITE SetRr0500)
    Q_PROPERTY(TOutputParameter* Rr1000 READ Rr1000 WRITE SetRr1000)
    Q_PROPERTY(TOutputParameter* Rr2000 READ Rr2000 WRITE SetRr2000)
    Q_PROPERTY(TOutputParameter* Rr4000 READ Rr4000 WRITE SetRr4000)
    Q_PROPERTY(TOutputParameter* Rr8000 READ Rr8000 WRITE SetRr8000)
    Q_PROPERTY(TOutputParameter* LpAa0500 READ LpAa0500 WRITE SetLpAa0500)
    Q_PROPERTY(TOutputParameter* LpAa1000 READ LpAa1000 WRITE SetLpAa1000)
    Q_PROPERTY(TOutputParameter* LpAa2000 READ LpAa2000 WRITE SetLpAa2000)
    Q_PROPERTY(TOutputParameter* LpAa4000 READ LpAa4000 WRITE SetLpAa4000)
    Q_PROPERTY(TOutputParameter* LpAa8000 READ LpAa8000 WRITE SetLpAa8000)
    Q_PROPERTY(TOutputParameter* LwAa0500 READ LwAa0500 WRITE SetLwAa0500)
    Q_PROPERTY(TOutputParameter* LwAa1000 READ LwAa1000 WRITE SetLwAa1000)
    Q_PROPERTY(TOutputParameter* LwAa2000 READ LwAa2000 WRITE SetLwAa2000)
    Q_PROPERTY(TOutputParameter* LwAa4000 READ LwAa4000 WRITE SetLwAa4000)
    Q_PROPERTY(TOutputParameter* LwAa8000 READ LwAa8000 WRITE SetLwAa8000)
    Q_PROPERTY(TInputParameter* xCr READ xCr WRITE SetxCr)
    Q_PROPERTY(TInputParameter* pc READ pc WRITE Setpc)
    Q_PROPERTY(TInputParameter* f1 READ f1 WRITE Setf1)
    Q_PROPERTY(TInputParameter* f2 READ f2 WRITE Setf2)
    Q_PROPERTY(TInputParameter* g1 READ g1 WRITE Setg1)
    Q_PROPERTY(TInputParameter* g2 READ g2 WRITE Setg2)
    Q_PROPERTY(TInputParameter* dLGas0500 READ dLGas0500 WRITE SetdLGas0500)
    Q_PROPERTY(TInputParameter* dLGas1000 READ dLGas1000 WRITE SetdLGas1000)
    Q_PROPERTY(TInputParameter* dLGas2000 READ dLGas2000 WRITE SetdLGas2000)
    Q_PROPERTY(TInputParameter* dLGas4000 READ dLGas4000 WRITE SetdLGas4000)
    Q_PROPERTY(TInputParameter* dLLiq0500 READ dLLiq0500 WRITE SetdLLiq0500)
    Q_PROPERTY(TInputParameter* dLLiq1000 READ dLLiq1000 WRITE SetdLLiq1000)
    Q_PROPERTY(TInputParameter* dLLiq2000 READ dLLiq2000 WRITE SetdLLiq2000)
    Q_PROPERTY(TInputParameter* dLLiq4000 READ dLLiq4000 WRITE SetdLLiq4000)
    Q_PROPERTY(TOutputParameter* MaVC READ MaVC WRITE SetMaVC)
    Q_PROPERTY(TOutputParameter* Lwi READ Lwi WRITE SetLwi)
    Q_PROPERTY(TOutputParameter* dLaCF READ dLaCF WRITE SetdLaCF)

public:
    // Invokable for the same reason as in TCMIsa89: the class can be instantiated from its
    // meta-object. The argument type must be given to newInstance as QObject*, since Qt compares
    // the declared signature and not the type of the object passed.
    Q_INVOKABLE explicit tCMIEC2003(QObject* AOwner = nullptr);
    // tIEC2003 is incomplete here as well, so the body has to stay out of the header as long as
    // the engine is only forward declared.
    ~tCMIEC2003() override;

    // Results describe the items as they were at the last run. Exchanging an item through a setter
    // leaves them unchanged until this is called again.
    void Calculate() override;

    // The returned type is tIEC2003 and is unrelated in this header to the tISA89 of the gas
    // module, so a caller must know which module it holds before asking for the engine. The module
    // keeps ownership.
    tIEC2003* Engine() const { return fEngine; }

    // The only item of type TModifyParameter declared in this class; in TCMIsa89 there are five.
    // The setters below follow the same rule as there and only replace the stored pointer.
    TModifyParameter* cf1() const { return fcf1; }
    void Setcf1(TModifyParameter* Value) { fcf1 = Value; }
    TInputParameter* rhoP() const { return frhoP; }
    void SetrhoP(TInputParameter* Value) { frhoP = Value; }
    TInputParameter* fd() const { return ffd; }
    void Setfd(TInputParameter* Value) { ffd = Value; }
    TInputParameter* tP() const { return ftP; }
    void SettP(TInputParameter* Value) { ftP = Value; }
    TInputParameter* cPipe() const { return fcPipe; }
    void SetcPipe(TInputParameter* Value) { fcPipe = Value; }
    TInputParameter* d0() const { return fd0; }
    void Setd0(TInputParameter* Value) { fd0 = Value; }
    TInputParameter* Re() const { return fRe; }
    void SetRe(TInputParameter* Value) { fRe = Value; }
    TInputParameter* rw() const { return frw; }
    void Setrw(TInputParameter* Value) { frw = Value; }
    // Written with a capital E, unlike Aeta in TCMIsa89. Access by name has to use the spelling of
    // the class at hand, and the field follows it as fAEta.
    TInputParameter* AEta() const { return fAEta; }
    void SetAEta(TInputParameter* Value) { fAEta = Value; }
    // The only TOverruleParameter in this header. Property, getter, setter and field all carry
    // that type, so treating it as the TInputParameter known from the gas module fails to compile
    // here and needs care where the item is fetched as a QVariant.
    TOverruleParameter* Stp() const { return fStp; }
    void SetStp(TOverruleParameter* Value) { fStp = Value; }
    TOutputParameter* fr() const { return ffr; }
    void Setfr(TOutputParameter* Value) { ffr = Value; }
    TOutputParameter* fp() const { return ffp; }
    void Setfp(TOutputParameter* Value) { ffp = Value; }
    TOutputParameter* Lpi() const { return fLpi; }
    void SetLpi(TOutputParameter* Value) { fLpi = Value; }
    TOutputParameter* etaL() const { return fetaL; }
    void SetetaL(TOutputParameter* Value) { fetaL = Value; }
    TOutputParameter* Rr() const { return fRr; }
    void SetRr(TOutputParameter* Value) { fRr = Value; }
    TOutputParameter* Wm() const { return fWm; }
    void SetWm(TOutputParameter* Value) { fWm = Value; }
    // Single item beside the five LwAa bands further down. LpAa has bands only in this class, so
    // there is no matching single item to read for it.
    TOutputParameter* LwAa() const { return fLwAa; }
    void SetLwAa(TOutputParameter* Value) { fLwAa = Value; }
    // The four band families here are Lpi, Rr, LpAa and LwAa, again with five items each. LpAa
    // comes before LwAa, the reverse of TCMIsa89, so code that walks the properties by index
    // cannot use one set of offsets for both modules.
    TOutputParameter* Lpi0500() const { return fLpi0500; }
    void SetLpi0500(TOutputParameter* Value) { fLpi0500 = Value; }
    TOutputParameter* Lpi1000() const { return fLpi1000; }
    void SetLpi1000(TOutputParameter* Value) { fLpi1000 = Value; }
    TOutputParameter* Lpi2000() const { return fLpi2000; }
    void SetLpi2000(TOutputParameter* Value) { fLpi2000 = Value; }
    TOutputParameter* Lpi4000() const { return fLpi4000; }
    void SetLpi4000(TOutputParameter* Value) { fLpi4000 = Value; }
    TOutputParameter* Lpi8000() const { return fLpi8000; }
    void SetLpi8000(TOutputParameter* Value) { fLpi8000 = Value; }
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
    TInputParameter* xCr() const { return fxCr; }
    void SetxCr(TInputParameter* Value) { fxCr = Value; }
    TInputParameter* pc() const { return fpc; }
    void Setpc(TInputParameter* Value) { fpc = Value; }
    // The names f1 and f2 already begin with an f, which makes the fields ff1 and ff2. The fields
    // fg1 and fg2 come from g1 and g2 by the same prefix.
    TInputParameter* f1() const { return ff1; }
    void Setf1(TInputParameter* Value) { ff1 = Value; }
    TInputParameter* f2() const { return ff2; }
    void Setf2(TInputParameter* Value) { ff2 = Value; }
    TInputParameter* g1() const { return fg1; }
    void Setg1(TInputParameter* Value) { fg1 = Value; }
    TInputParameter* g2() const { return fg2; }
    void Setg2(TInputParameter* Value) { fg2 = Value; }
    // The inputs per band stop at 4000 Hz: 500, 1000, 2000 and 4000, four items where the result
    // families have five. A loop over the result bands must not index these with its last
    // position, since no dLGas8000 exists.
    TInputParameter* dLGas0500() const { return fdLGas0500; }
    void SetdLGas0500(TInputParameter* Value) { fdLGas0500 = Value; }
    TInputParameter* dLGas1000() const { return fdLGas1000; }
    void SetdLGas1000(TInputParameter* Value) { fdLGas1000 = Value; }
    TInputParameter* dLGas2000() const { return fdLGas2000; }
    void SetdLGas2000(TInputParameter* Value) { fdLGas2000 = Value; }
    TInputParameter* dLGas4000() const { return fdLGas4000; }
    void SetdLGas4000(TInputParameter* Value) { fdLGas4000 = Value; }
    // Same four bands as dLGas, as a second independent set. Both sets are present at the same
    // time, and the accessors make no choice between them.
    TInputParameter* dLLiq0500() const { return fdLLiq0500; }
    void SetdLLiq0500(TInputParameter* Value) { fdLLiq0500 = Value; }
    TInputParameter* dLLiq1000() const { return fdLLiq1000; }
    void SetdLLiq1000(TInputParameter* Value) { fdLLiq1000 = Value; }
    TInputParameter* dLLiq2000() const { return fdLLiq2000; }
    void SetdLLiq2000(TInputParameter* Value) { fdLLiq2000 = Value; }
    TInputParameter* dLLiq4000() const { return fdLLiq4000; }
    void SetdLLiq4000(TInputParameter* Value) { fdLLiq4000 = Value; }
    TOutputParameter* MaVC() const { return fMaVC; }
    void SetMaVC(TOutputParameter* Value) { fMaVC = Value; }
    // Lwi has no band items in this class; a search for "Lwi0500" finds a property in TCMIsa89 but
    // none here.
    TOutputParameter* Lwi() const { return fLwi; }
    void SetLwi(TOutputParameter* Value) { fLwi = Value; }
    TOutputParameter* dLaCF() const { return fdLaCF; }
    void SetdLaCF(TOutputParameter* Value) { fdLaCF = Value; }

private:
    // Set to null until an engine is assigned, so Engine() has nothing to return before that. As a
    // raw pointer it needs an explicit release at the end of the module's life.
    tIEC2003* fEngine = nullptr;
    // The fields keep the order of the Q_PROPERTY lines, which makes a missing one easy to spot
    // when items are added. As in TCMIsa89 they start as null and do not free the items they point
    // to.
    TModifyParameter* fcf1 = nullptr;
    TInputParameter* frhoP = nullptr;
    TInputParameter* ffd = nullptr;
    TInputParameter* ftP = nullptr;
    TInputParameter* fcPipe = nullptr;
    TInputParameter* fd0 = nullptr;
    TInputParameter* fRe = nullptr;
    TInputParameter* frw = nullptr;
    TInputParameter* fAEta = nullptr;
    TOverruleParameter* fStp = nullptr;
    TOutputParameter* ffr = nullptr;
    TOutputParameter* ffp = nullptr;
    TOutputParameter* fLpi = nullptr;
    TOutputParameter* fetaL = nullptr;
    TOutputParameter* fRr = nullptr;
    TOutputParameter* fWm = nullptr;
    TOutputParameter* fLwAa = nullptr;
    TOutputParameter* fLpi0500 = nullptr;
    TOutputParameter* fLpi1000 = nullptr;
    TOutputParameter* fLpi2000 = nullptr;
    TOutputParameter* fLpi4000 = nullptr;
    TOutputParameter* fLpi8000 = nullptr;
    TOutputParameter* fRr0500 = nullptr;
    TOutputParameter* fRr1000 = nullptr;
    TOutputParameter* fRr2000 = nullptr;
    TOutputParameter* fRr4000 = nullptr;
    TOutputParameter* fRr8000 = nullptr;
    TOutputParameter* fLpAa0500 = nullptr;
    TOutputParameter* fLpAa1000 = nullptr;
    TOutputParameter* fLpAa2000 = nullptr;
    TOutputParameter* fLpAa4000 = nullptr;
    TOutputParameter* fLpAa8000 = nullptr;
    TOutputParameter* fLwAa0500 = nullptr;
    TOutputParameter* fLwAa1000 = nullptr;
    TOutputParameter* fLwAa2000 = nullptr;
    TOutputParameter* fLwAa4000 = nullptr;
    TOutputParameter* fLwAa8000 = nullptr;
    TInputParameter* fxCr = nullptr;
    TInputParameter* fpc = nullptr;
    TInputParameter* ff1 = nullptr;
    TInputParameter* ff2 = nullptr;
    TInputParameter* fg1 = nullptr;
    TInputParameter* fg2 = nullptr;
    // The band inputs are separate fields too, so adding a band means a new property, accessors
    // and field for each set, besides the code that copies it into the engine.
    TInputParameter* fdLGas0500 = nullptr;
    TInputParameter* fdLGas1000 = nullptr;
    TInputParameter* fdLGas2000 = nullptr;
    TInputParameter* fdLGas4000 = nullptr;
    TInputParameter* fdLLiq0500 = nullptr;
    TInputParameter* fdLLiq1000 = nullptr;
    TInputParameter* fdLLiq2000 = nullptr;
    TInputParameter* fdLLiq4000 = nullptr;
    TOutputParameter* fMaVC = nullptr;
    TOutputParameter* fLwi = nullptr;
    TOutputParameter* fdLaCF = nullptr;
};
