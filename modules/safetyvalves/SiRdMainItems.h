// What the main modules of safety valves and rupture discs share: how their
// item rows are written and set up, the captions they give the inherited
// medium items, the ties of the flashing inputs to their input method and
// the effective type of the second substance. The item groups both modules
// carry are row files beside this header (SiRdMainFlashItems.h,
// SiRdMainOutletStateItems.h, SiRdMainSecondSubstanceItems.h).
#pragma once

#include "base/declarations/BasicDecl.h"

#include <cstdint>
#include <functional>
#include <initializer_list>

class TCalcItem;
class TCalcListSwitch;
class TCalcSwitch;
class TCustomCalcMultiSwitch;
class TCustomMCMSubstances;
class TDataListSwitch;
class TDataMultiSwitch;
class TFluidDataMultiSwitch;
class TInOutParameter;
class TInputParameter;
class TModifyParameter;
class TOutputParameter;
class TOverruleParameter;
class TSIVDataMultiSwitch2;
class TCalcParameter;
class tCalcString;
class tZetaModifyParameter;

// The item class of each kind a row names:
// In input, Out output, Mod modifiable, IO input or output, Ovr overrulable,
// Zeta loss coefficients of the database, Sw switch, LS list switch, DMS
// data multi switch, DLS data list switch, FDS medium switch, Str text, SIV
// the switch that carries the selected database valve.
#define SIRD_CLASS_In TInputParameter
#define SIRD_CLASS_Out TOutputParameter
#define SIRD_CLASS_Mod TModifyParameter
#define SIRD_CLASS_IO TInOutParameter
#define SIRD_CLASS_Ovr TOverruleParameter
#define SIRD_CLASS_Zeta tZetaModifyParameter
#define SIRD_CLASS_Sw TCalcSwitch
#define SIRD_CLASS_LS TCalcListSwitch
#define SIRD_CLASS_DMS TDataMultiSwitch
#define SIRD_CLASS_DLS TDataListSwitch
#define SIRD_CLASS_FDS TFluidDataMultiSwitch
#define SIRD_CLASS_Str tCalcString
#define SIRD_CLASS_SIV TSIVDataMultiSwitch2

// A row: SIRD_ITEM(Name, Kind, Quantity, Flags, CaptionOf, Short, Caption)
//   Flags      the settings that differ from the class defaults (TItemFlag)
//   CaptionOf  the item whose captions the row copies, or nullptr
//   Short      nullptr: the short caption of CaptionOf (none without one);
//              "+x": that of CaptionOf followed by x; "~x": that of CaptionOf
//              with its last character replaced by x; otherwise the text
//   Caption    nullptr: the caption of CaptionOf (none without one)
namespace SiRdMainItems {

enum TItemFlag : uint32_t {
    ifNoOverrule = 1u << 0, // cannot be overruled
    ifDataBase = 1u << 1,   // input state database: set by the program
    ifNoModify = 1u << 2,   // cannot be modified
    ifUsed = 1u << 3,       // marked as used
    ifReadOnly = 1u << 4,
    ifHigh = 1u << 5, // detail level dlHigh
};

// Flags and captions of a freshly created item by its row.
void SetUp(TCalcItem* Item, uint32_t Flags, const TCalcItem* CaptionOf, const char16_t* Short,
           const char16_t* Caption);

// The captions both main modules give the inherited medium, flow and pipe items.
void ApplyMediumCaptions(TCustomMCMSubstances* Module);

// The captions of the medium items for the liquid of a liquid-gas mixture
// (primed short captions), or for the medium alone.
void ApplyTwoFluidCaptions(TCustomMCMSubstances* Module, bool TwoFluids);

// The list switches of the shared row files.
struct TSharedLists {
    TCustomCalcMultiSwitch* FluidState;
    TCustomCalcMultiSwitch* EnterAPI520;
    TCustomCalcMultiSwitch* FlowType;
    TCustomCalcMultiSwitch* Phase2;
    TCustomCalcMultiSwitch* DisplayPhase2;
    TCustomCalcMultiSwitch* CalculatedPhase2;
    TCustomCalcMultiSwitch* SaturatedPhase2;
    TCustomCalcMultiSwitch* SubstanceType2;
    TCustomCalcMultiSwitch* RhoNRiM2;
};
// Their values in the order of their enumerations; FlashType takes the
// module's own texts.
void AssignSharedLists(const TSharedLists& Lists);

// The flashing inputs and what each method of EnterAPI520 enables and offers.
struct TFlashInputs {
    TCustomCalcMultiSwitch* EnterAPI520;
    TCalcItem* Cp1;
    TCalcItem* RhoL;
    TCalcItem* RhoV;
    TCalcItem* rhoVp;
    TCalcItem* Rho12;
    TCalcItem* Kappa12;
    TCalcItem* dh;
    TCalcItem* OmegaS;
    TCalcItem* rho9;
    TCalcItem* rho9mix;
    TCalcItem* rho9v;
    TCalcItem* rho9l;
    TCalcItem* pVC;
    TCalcItem* tVC;
    TCalcItem* rhoVC;
    TCalcItem* gAPI;
    TCalcItem* gISO;
};
// Ties them in the switch's parameter and radio lists; a repeated call adds
// nothing.
void TieFlashInputs(const TFlashInputs& Items);

// The type of the second substance: its switch, except that a type whose
// outside library is optional counts as "Standard" while UseExtFluid is off.
teSubstanceType InternalSubstanceType2(const TCustomCalcMultiSwitch* SubstanceType2,
                                       const TCalcSwitch* UseExtFluid);

// Whether the medium's density, real-gas factor, isentropic exponent and
// viscosities may be overruled: the steam equations compute them all.
void CheckRho1CanBeOverruled(TCustomMCMSubstances* Module, const TCalcSwitch* ShowUseSteamEq,
                             const TCalcSwitch* UseSteamEq);

// A relieving pressure read from a file of an older version also goes to
// the document's store of it, where the document keeps one.
void StoreP1OfOldFile(TCustomMCMSubstances* Module);

// The outlet items that take over the inlet state the user entered.
struct TOutletSeed {
    TCalcParameter* kappa2;
    TCalcParameter* Z2;
    TCalcParameter* pv2;
    TCalcParameter* rho2;
    TCalcParameter* eta2;
    const TCalcParameter* p0a;
    const TCalcParameter* t2;
};
// An entered isentropic exponent, real-gas factor, vapour pressure and
// viscosity hold at the outlet too; an entered density does for a liquid,
// and for a gas scaled to the outlet state (while that state is known).
// Values the user did not enter are left to the outlet substance.
void SeedOutletState(TCustomMCMSubstances* Module, const TOutletSeed& Outlet);

// The items of the second substance of a liquid-gas mixture.
struct TSecondSubstance {
    std::initializer_list<TCalcItem*> Items;
    TCalcItem* Concentration2;
    TCalcItem* GasMixture2;
    TCalcItem* rho1Mix;
    TCalcItem* Pv12;
    const TCustomCalcMultiSwitch* SubstanceType2;
};
// Phase 5 (liquid with a gas) uses the second substance and the mixture
// density instead of the medium's own gas data; every other phase the other
// way about. The concentration and the composition are required where the
// second substance's type needs them.
void ApplySecondSubstance(TCustomMCMSubstances* Module, const TSecondSubstance& Second);
// The same for a main module with the items of the shared row files.
template <class TMain> void ApplySecondSubstanceOf(TMain* m) {
    ApplySecondSubstance(m, {{m->Fluidname2(),
                              m->ExtFluids2(),
                              m->Pc2(),
                              m->Phase2(),
                              m->RhoNRiM2(),
                              m->Tc2(),
                              m->Zn2(),
                              m->PhiRel2(),
                              m->Description2(),
                              m->DisplayPhase2(),
                              m->CalculatedPhase2(),
                              m->SubstanceType2(),
                              m->Formula2(),
                              m->CASNo2(),
                              m->Manufacturer2(),
                              m->Pv12(),
                              m->Rho12(),
                              m->SaturatedPhase2(),
                              m->Tv12(),
                              m->Z12(),
                              m->cf2(),
                              m->h2(),
                              m->Dhv2(),
                              m->Kappa12()},
                             m->Concentration2(),
                             m->GasMixture2(),
                             m->rho1Mix(),
                             m->Pv12(),
                             m->SubstanceType2()});
}

// Posts a message on the first item naming the others.
using TPost = std::function<void(int32_t No, std::initializer_list<TCalcItem*> Items)>;

// The items of the steam-equation check; Correction is the steam factor of
// the standard (Ksh under API, xacp under ISO).
struct TSteamCheck {
    TCustomMCMSubstances* Module;
    TCalcSwitch* ShowUseSteamEq;
    TCalcSwitch* UseSteamEq;
    TCustomCalcMultiSwitch* Norm;
    TCalcItem* Ksh;
    TCalcItem* xacp;
};
// 1827 on the state, the steam factor and the switch while the special
// steam equations are on and the state lies outside the range they cover:
// above 677 °C or supercritical under API, above 750 °C, above 420 bar or
// below 1.05 bar under ISO.
void CheckSteamEquation(const TSteamCheck& Items, const TPost& Post);
template <class TMain> void CheckSteamEquationOf(TMain* m, const TPost& Post) {
    CheckSteamEquation({m, m->ShowUseSteamEq(), m->UseSteamEq(), m->Norm(), m->Ksh(), m->xacp()},
                       Post);
}

// The items of the fluid-state checks.
struct TFluidStateCheck {
    TCustomMCMSubstances* Module;
    TCustomCalcMultiSwitch* FluidState;
    TCustomCalcMultiSwitch* CalculatedPhase2;
    TCustomCalcMultiSwitch* SubstanceType2;
    TCustomCalcMultiSwitch* Fluidname2;
    TCalcParameter* Tv12;
    TCalcItem* rho9;
};
// The caption of the density at 90 % (of the inlet or of the boiling
// pressure), then the states a two-phase flow cannot have: a gas above its
// boiling temperature as the liquid (111), a liquid second substance as the
// gas (117), a substance model that handles two phases itself (1835) and
// one substance for both (1834).
void CheckFluidState(const TFluidStateCheck& Items, const TPost& Post);
template <class TMain> void CheckFluidStateOf(TMain* m, const TPost& Post) {
    CheckFluidState({m, m->FluidState(), m->CalculatedPhase2(), m->SubstanceType2(),
                     m->Fluidname2(), m->Tv12(), m->rho9()},
                    Post);
}

} // namespace SiRdMainItems
