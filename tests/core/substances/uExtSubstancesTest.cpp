/*
 * GoogleTest cases for the base substance engine, its gas composition and the stores that remember
 * calculated results. The engine tests set values through setters and read them back, including
 * the getters that derive a value from density or phase, then check how Copy and Assign hand
 * constants to another engine. The composition tests follow the fractions through change events,
 * text, a saved calculation file and a component stream. The store tests write entries into a
 * ring, look them up with Valid and read the found one with Get, so Get depends on a preceding
 * Store or Valid. The translator and the message hook are global and are put back inside the tests
 * that set them.
 */
#include "core/substances/uExtSubstances.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "base/rtl/Translate.h"
#include "core/document/UFQFile.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

// An engine of its own class that can set the phase, as the engines do.
class TPhaseTestEngine : public tExtSubstances {
    Q_OBJECT

public:
    // Has to be invokable with exactly these two parameters, because Copy builds the new engine
    // through the meta object of the runtime class.
    Q_INVOKABLE TPhaseTestEngine(QObject* AOwner, teSubstanceType aSubstanceType)
        : tExtSubstances(AOwner, aSubstanceType) {}
    // Writes the inherited field directly, so a test can put the engine into a phase without
    // running a calculation.
    void SetPhase(teCalculatedPhase Value) { fPhase = Value; }
};

// A subclass that forgot its own meta object: Copy cannot make one of it.
class TNoMetaEngine : public tExtSubstances {
public:
    // Without Q_OBJECT, metaObject() answers with the base class's meta object, so a copy made
    // through it would have the wrong class. Copy is expected to throw instead.
    TNoMetaEngine() : tExtSubstances(nullptr, stOthers) {}
};

// A medium that carries a composition, as the medium description does.
class TCompositionHolder : public QObject {
    Q_OBJECT
    Q_PROPERTY(tAGAConcentration* AGAConcentration READ AGAConcentration)
    Q_PROPERTY(int Number READ Number WRITE SetNumber)

public:
    // The composition gets the holder as its parent, so QObject ownership deletes it and the
    // holder needs no destructor.
    Q_INVOKABLE explicit TCompositionHolder(QObject* AParent = nullptr)
        : QObject(AParent), fC(new tAGAConcentration(this)) {}
    // The property has no setter: the streaming code fills the existing composition through this
    // pointer and does not replace it.
    tAGAConcentration* AGAConcentration() const { return fC; }
    int Number() const { return fNumber; }
    // A plain value streamed after the composition; it shows whether the reader is still at the
    // right position.
    void SetNumber(int Value) { fNumber = Value; }

private:
    tAGAConcentration* fC;
    int fNumber = 0;
};

namespace {

constexpr Extended cTn = uWSConst::cPhysics.tn;
constexpr Extended cExtR = uWSConst::cPhysics.r;

// Turns a loop index into a component; the index must lie within the enumeration.
tAGAItems Item(std::size_t i) {
    return static_cast<tAGAItems>(i);
}

// ---- engine

TEST(ExtSubstances, NewEngineHoldsNothingButItsType) {
    tExtSubstances e(nullptr, stRUBochum);
    EXPECT_EQ(e.Name(), QStringLiteral("?"));
    EXPECT_EQ(e.GetSubstanceType(), stRUBochum);
    EXPECT_FALSE(e.Active());
    EXPECT_FALSE(e.Liquid());
    EXPECT_FALSE(e.Approximate());
    const std::vector<Extended> values = {
        e.GetT(),       e.GetP(),    e.TN0(),       e.PN0(),      e.GetPv(),    e.GetTv(),
        e.GetPl(),      e.GetTl(),   e.GetRho(),    e.GetRhoL(),  e.GetRhoV(),  e.GetrhoVp(),
        e.GetZ(),       e.GetRhoN(), e.GetZN(),     e.GetV(),     e.Getcp(),    e.Getcv(),
        e.GetJTC(),     e.Getcf(),   e.GetCStar(),  e.GetPStar(), e.GetTStar(), e.GetCfStar(),
        e.GetRhoStar(), e.GetEta(),  e.GetLambda(), e.GetSigma(), e.GetS(),     e.GetH(),
        e.GetKappa(),   e.GetHg(),   e.GetHn(),     e.Getdhv(),   e.GetdHvT(),  e.GetdHvp(),
        e.GetxFG(),     e.GetxMol(), e.GetTT(),     e.GetM(),     e.GetTs(),    e.GetTc(),
        e.GetKappaN(),  e.GetPc(),   e.GetZc(),     e.GetRhoC(),  e.GetRho25(), e.GetOmega(),
        e.GetMy(),      e.GetTmin(), e.GetTmax(),   e.GetPmax(),  e.GetRhomax()};
    // A fresh engine must return the exact NA marker, not merely a value near it; the index in the
    // message identifies the getter that failed.
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_TRUE(MathUtil::IsNAExact(values[i])) << i;
    // Temperature and pressure are the inputs switched on by default; the other input flags start
    // out off.
    EXPECT_TRUE(e.GetInputT());
    EXPECT_TRUE(e.GetInputP());
    for (bool flag : {e.GetInputH(), e.GetInputS(), e.GetInputD(), e.GetInputV(), e.GetInputX(),
                      e.GetInputSat()})
        EXPECT_FALSE(flag);
    EXPECT_EQ(e.GetPhase(), cpUndef);
    EXPECT_EQ(e.GetCalculatedPhase(), cpUndef);
    EXPECT_EQ(e.GetDisplayRange(), 0);
    EXPECT_EQ(e.GeneralError(), 0);
    EXPECT_TRUE(e.GetFormula().isEmpty());
    EXPECT_TRUE(e.GetCasNo().isEmpty());
    ASSERT_NE(e.GetC(), nullptr);
    // GetCSum gives what is still missing to 1, not the sum of the fractions, so an empty
    // composition yields 1.
    EXPECT_EQ(e.GetC()->GetCSum(), 1);
}

TEST(ExtSubstances, SettersStoreWhatGettersReturn) {
    tExtSubstances e(nullptr, stOthers);
    e.SetT(20);
    e.SetP(5);
    e.Setcp(4.18L);
    e.SetTc(31);
    e.SetFormula(QStringLiteral("CO2"));
    // TN0 is the setter's counterpart without the Get prefix; the exact comparisons below hold
    // because nothing is converted or rounded on the way.
    e.SetTN0(273.15L);
    e.SetInputX(true);
    EXPECT_EQ(e.GetT(), 20);
    EXPECT_EQ(e.GetP(), 5);
    EXPECT_EQ(e.Getcp(), 4.18L);
    EXPECT_EQ(e.GetTc(), 31);
    EXPECT_EQ(e.GetFormula(), QStringLiteral("CO2"));
    EXPECT_EQ(e.TN0(), 273.15L);
    EXPECT_TRUE(e.GetInputX());
}

TEST(ExtSubstances, VolumeIsTheInverseDensityWheneverThereIsOne) {
    tExtSubstances e(nullptr, stOthers);
    e.SetV(5);
    EXPECT_EQ(e.GetV(), 5);
    e.SetRho(800);
    // A positive density overrides the stored volume: 800 gives 1/800 = 0.00125, not the 5 set
    // before.
    EXPECT_EQ(e.GetV(), 1 / 800.0L);
    // Zero, negative and missing densities all fall back to the stored 5. The 0.00125 calculated
    // in between must therefore not have been written over it.
    for (Extended rho : {Extended(0), Extended(-1), NA()}) {
        e.SetRho(rho);
        EXPECT_EQ(e.GetV(), 5) << double(rho);
    }
}

TEST(ExtSubstances, CompressibilityOfAnIdealGasIsOne) {
    tExtSubstances e(nullptr, stAir);
    // Density 0 (or a missing molar mass) keeps the stored value: none yet.
    e.SetP(1.01325L);
    e.SetT(0);
    e.SetRho(0);
    e.SetM(28.96546L);
    EXPECT_TRUE(IsNA(e.GetZ()));
    const Extended p = 1.01325L, t = 0, M = 28.96546L;
    // The gas equation solved for density at factor 1, with p * 100000 converting bar to pascal
    // and t + cTn giving the absolute temperature. GetZ has to reverse this and arrive at 1.
    e.SetRho(p * 100000 / ((t + cTn) * cExtR / M));
    EXPECT_NEAR(double(e.GetZ()), 1.0, 1E-15);
    // Unlike the volume, a calculated factor is kept: with density 0 the getter returns the 1 from
    // the last successful calculation.
    e.SetRho(0);
    EXPECT_NEAR(double(e.GetZ()), 1.0, 1E-15);
    e.SetRho(2.5L);
    // The density 2.5 would give another factor, but without a molar mass nothing is calculated
    // and the earlier 1 remains.
    e.SetM(NA());
    EXPECT_NEAR(double(e.GetZ()), 1.0, 1E-15);
    // A temperature at absolute zero cannot give a factor.
    e.SetM(M);
    // Density and molar mass are valid again here, so the calculation is attempted, and an
    // absolute temperature of 0 yields NA rather than the remembered 1.
    e.SetT(-cTn);
    EXPECT_TRUE(IsNA(e.GetZ()));
}

TEST(ExtSubstances, NormalCompressibilityUsesTheNormalState) {
    tExtSubstances e(nullptr, stAGA);
    e.SetPN0(1.01325L);
    e.SetTN0(273.15L);
    e.SetM(16.043L);
    // Dividing the ideal density by 0.9976 makes the gas denser by that factor, so the getter must
    // return 0.9976. It has to use the normal pressure and temperature, since T and P are never
    // set here.
    e.SetRhoN(1.01325L * 100000 / (273.15L * cExtR / 16.043L) / 0.9976L);
    EXPECT_NEAR(double(e.GetZN()), 0.9976, 1E-12);
    // A density of 0 leaves the last calculated factor in place, as with GetZ.
    e.SetRhoN(0);
    EXPECT_NEAR(double(e.GetZN()), 0.9976, 1E-12);
}

TEST(ExtSubstances, SaturatedPhaseIsShownOnItsSide) {
    TPhaseTestEngine e(nullptr, stOthers);
    e.SetPhase(cpSaturated);
    // On the gas side the critical temperature decides: 250 shows vapour, while 150 or a missing
    // value shows gas.
    e.SetTc(250);
    EXPECT_EQ(e.GetCalculatedPhase(), cpVapour);
    e.SetTc(150);
    EXPECT_EQ(e.GetCalculatedPhase(), cpGas);
    e.SetTc(NA());
    EXPECT_EQ(e.GetCalculatedPhase(), cpGas);
    // The liquid flag takes precedence over the critical temperature: the same 250 that gave
    // vapour above now gives liquid.
    e.SetLiquid(true);
    e.SetTc(250);
    EXPECT_EQ(e.GetCalculatedPhase(), cpLiquid);
    // Only a saturated state is resolved.
    e.SetLiquid(false);
    e.SetPhase(cpGas);
    EXPECT_EQ(e.GetCalculatedPhase(), cpGas);
}

TEST(ExtSubstances, CopyGivesAFreshEngineOfTheSameClassWithTheConstants) {
    TPhaseTestEngine prototype(nullptr, stRUBochum);
    prototype.SetName(QStringLiteral("Ethanol"));
    prototype.SetActive(true);
    prototype.SetTc(240.85L);
    prototype.SetPc(61.37L);
    prototype.SetM(46.069L);
    prototype.SetOmega(0.644L);
    prototype.SetFormula(QStringLiteral("C2H6O"));
    prototype.SetCasNo(QStringLiteral("64-17-5"));
    prototype.SetRho25(785);
    // State, phase and methane fraction are set only so that their absence from the copy can be
    // checked further down.
    prototype.SetT(20);
    prototype.SetP(3);
    prototype.SetPhase(cpLiquid);
    prototype.GetC()->SetC(AGAMethan, 1);

    tExtSubstances* variable = new tExtSubstances(nullptr, stOthers);
    // Watches the engine the variable held before; it turns null when Copy deletes that object.
    QPointer<tExtSubstances> old(variable);
    prototype.Copy(variable);
    // Ownership is taken after the call, because Copy replaces the pointer in the variable. A
    // smart pointer holding the old engine would delete it a second time.
    std::unique_ptr<tExtSubstances> copy(variable);
    EXPECT_TRUE(old.isNull());
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_NE(copy.get(), &prototype);
    // The variable started with a plain base engine, so this class can only come from the
    // prototype on which Copy was called.
    EXPECT_NE(dynamic_cast<TPhaseTestEngine*>(copy.get()), nullptr);
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->GetSubstanceType(), stRUBochum);
    EXPECT_EQ(copy->Name(), QStringLiteral("Ethanol"));
    EXPECT_TRUE(copy->Active());
    EXPECT_EQ(copy->GetTc(), 240.85L);
    EXPECT_EQ(copy->GetPc(), 61.37L);
    EXPECT_EQ(copy->GetM(), 46.069L);
    EXPECT_EQ(copy->GetOmega(), 0.644L);
    EXPECT_EQ(copy->GetFormula(), QStringLiteral("C2H6O"));
    EXPECT_EQ(copy->GetCasNo(), QStringLiteral("64-17-5"));
    EXPECT_EQ(copy->GetRho25(), 785);
    // State, phase and composition stay with the prototype.
    EXPECT_TRUE(IsNA(copy->GetT()));
    EXPECT_TRUE(IsNA(copy->GetP()));
    EXPECT_EQ(copy->GetPhase(), cpUndef);
    EXPECT_EQ(copy->GetC()->GetC(AGAMethan), 0);

    // Into an empty variable, and into the variable that holds the engine itself.
    tExtSubstances* empty = nullptr;
    // A null variable is valid input: there is nothing to delete, and the new engine is simply
    // stored in it.
    copy->Copy(empty);
    std::unique_ptr<tExtSubstances> second(empty);
    EXPECT_EQ(second->GetTc(), 240.85L);
    // The smart pointer must let go first, since Copy deletes the engine the variable points to,
    // which here is the one executing the call. The constants therefore have to be taken over
    // before the deletion, and the replacement is owned again afterwards.
    tExtSubstances* self = second.release();
    self->Copy(self);
    second.reset(self);
    EXPECT_EQ(second->Name(), QStringLiteral("Ethanol"));
}

TEST(ExtSubstances, CopyOfAClassWithoutItsOwnMetaObjectIsAnInternalError) {
    TNoMetaEngine e;
    tExtSubstances* variable = nullptr;
    EXPECT_THROW(e.Copy(variable), EFQInternal);
    // The exception leaves the caller's variable as it was, so no half-made engine is handed out.
    EXPECT_EQ(variable, nullptr);
}

TEST(ExtSubstances, AssignTakesOnlyNameConstantsAndActive) {
    tExtSubstances source(nullptr, stOthers);
    source.SetName(QStringLiteral("Wasser"));
    source.SetTT(0.01L);
    source.SetKappaN(1.33L);
    source.SetTs(99.97L);
    source.SetZc(0.229L);
    source.SetRhoC(322);
    source.SetMy(1.8L);
    source.SetTmin(0);
    source.SetTmax(800);
    source.SetPMax(1000);
    source.SetRhomax(1100);
    // A state value, set to show that Assign leaves it behind.
    source.SetT(50);
    tExtSubstances target(nullptr, stAir);
    target.Assign(&source);
    EXPECT_EQ(target.Name(), QStringLiteral("Wasser"));
    EXPECT_EQ(target.GetTT(), 0.01L);
    EXPECT_EQ(target.GetKappaN(), 1.33L);
    EXPECT_EQ(target.GetTs(), 99.97L);
    EXPECT_EQ(target.GetZc(), 0.229L);
    EXPECT_EQ(target.GetRhoC(), 322);
    EXPECT_EQ(target.GetMy(), 1.8L);
    EXPECT_EQ(target.GetTmax(), 800);
    EXPECT_EQ(target.GetPmax(), 1000);
    EXPECT_EQ(target.GetRhomax(), 1100);
    EXPECT_TRUE(IsNA(target.GetT()));
    // The substance type belongs to the target: it stays stAir although the source is stOthers.
    EXPECT_EQ(target.GetSubstanceType(), stAir);
    QObject other;
    // A source of a foreign class is ignored without an exception, and the target keeps its
    // values. The composition's Assign behaves differently and throws.
    target.Assign(&other);
    EXPECT_EQ(target.Name(), QStringLiteral("Wasser"));
}

TEST(ExtSubstances, BaseIterationsAnswerNothing) {
    tExtSubstances e(nullptr, stOthers);
    // The results start at 1 and the flag at true, so NA and false afterwards prove that the base
    // methods wrote to their output parameters.
    Extended t2 = 1, xFG = 1, rho = 1, t = 1, s = 1;
    bool app = true;
    e.CalculateT2(t2, xFG, app, 5, 3000, 100, 10, 50, fsNormal, false, true);
    EXPECT_TRUE(IsNA(t2));
    EXPECT_TRUE(IsNA(xFG));
    EXPECT_FALSE(app);
    e.CalculateRhoIsentrop(rho, t, 5, 7);
    EXPECT_TRUE(IsNA(rho));
    EXPECT_TRUE(IsNA(t));
    e.CalculateEntropy(s, 20, 5);
    EXPECT_TRUE(IsNA(s));
}

TEST(ExtSubstances, CompositionIsAssignedIntoTheEnginesOwn) {
    tExtSubstances e(nullptr, stGERG);
    tAGAConcentration* own = e.GetC();
    tAGAConcentration gas;
    gas.SetC(AGAStickstoff, 1);
    gas.SetCType(1);
    e.SetC(&gas);
    // SetC copies the contents and keeps the engine's own object. Pointers obtained from GetC stay
    // valid, and the local composition may go out of scope.
    EXPECT_EQ(e.GetC(), own);
    EXPECT_EQ(own->GetC(AGAStickstoff), 1);
    EXPECT_EQ(own->CType(), 1);
}

// ---- composition

TEST(AGAConcentration, MethaneAndEthaneFormACompleteAGA8Gas) {
    tAGAConcentration c;
    EXPECT_EQ(c.GetCSum(), 1);
    EXPECT_FALSE(c.GetCOk());
    EXPECT_TRUE(c.GetAsString().isEmpty());
    c.SetC(AGAMethan, 0.9);
    c.SetC(AGAEthan, 0.1);
    EXPECT_NEAR(double(c.GetCSum()), 0, 1E-4);
    EXPECT_TRUE(c.GetCOk());
    EXPECT_TRUE(c.GetIsAga8());
    EXPECT_TRUE(c.GetIsGERG());
    EXPECT_EQ(c.GetAsString(), QStringLiteral("Methan*: 90 %, Ethan*: 10 %"));
    // Argon above its AGA8 limit of 1 %.
    c.SetC(AGAArgon, 0.02);
    EXPECT_FALSE(c.GetIsAga8());
    EXPECT_TRUE(c.GetIsGERG());
    EXPECT_FALSE(c.GetCOk());
    c.SetC(AGAArgon, 1.5);
    EXPECT_FALSE(c.GetIsGERG());
    // After Storno the range checks pass again, as zero fractions break no limit; the missing
    // amount is back at 1.
    c.Storno();
    EXPECT_EQ(c.GetCSum(), 1);
    EXPECT_TRUE(c.GetIsAga8());
    EXPECT_TRUE(c.GetIsGERG());
}

TEST(AGAConcentration, TextNamesTheComponentsTranslated) {
    // The translator receives the German name including its asterisk; names it does not know come
    // back unchanged.
    Rtl::SetTranslator([](const QString& text) {
        if (text == QStringLiteral("Methan*")) return QStringLiteral("Methane");
        if (text == QStringLiteral("Stickstoff*")) return QStringLiteral("Nitrogen");
        return text;
    });
    tAGAConcentration c;
    c.SetC(AGAMethan, 0.8766);
    c.SetC(AGAStickstoff, 0.1234);
    const QString text = c.GetAsString();
    // The text was built before this reset, so it keeps the translated names, and later tests see
    // untranslated ones again.
    Rtl::SetTranslator({});
    // Three significant digits.
    EXPECT_EQ(text, QStringLiteral("Methane: 87.7 %, Nitrogen: 12.3 %"));
}

TEST(AGAConcentration, OnlyARealChangeFiresOnChange) {
    tAGAConcentration c;
    int changes = 0;
    QObject* sender = nullptr;
    c.OnChange = [&](QObject* s) {
        ++changes;
        sender = s;
    };
    c.SetC(AGAMethan, 0.5);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(sender, &c);
    // Neither the same value nor one differing by a relative 1E-13 counts as a change, and the
    // type is already 0, so the counter stays at 1.
    c.SetC(AGAMethan, 0.5);
    c.SetC(AGAMethan, 0.5 * (1 + 1E-13));
    c.SetCType(0);
    EXPECT_EQ(changes, 1);
    c.SetCType(1);
    EXPECT_EQ(changes, 2);

    // Assign: once per changed value.
    tAGAConcentration other;
    other.SetC(AGAMethan, 0.5);
    other.SetC(AGAPropan, 0.25);
    other.SetC(AGAHelium, 0.25);
    changes = 0;
    c.Assign(&other);
    // Propane, helium and the type going from 1 back to 0 make three events; methane is 0.5 on
    // both sides and fires none.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(c.CType(), 0);
    EXPECT_EQ(c.C(), other.C());
    QObject stranger;
    // A foreign object and a null pointer are both conversion errors here, not silently ignored.
    EXPECT_THROW(c.Assign(&stranger), EConvertError);
    EXPECT_THROW(c.Assign(nullptr), EConvertError);
}

TEST(AGAConcentration, CalculationFileRestoresFractionsAndType) {
    tAGAConcentration c;
    // The numbers 1 to 21 add up to 231, so the fractions sum to 1, and each differs from the
    // others, so swapped components would be noticed.
    for (std::size_t i = 0; i < 21; ++i)
        c.SetC(Item(i), (i + 1) / 231.0);
    c.SetCType(1);
    TFQFile file;
    TQorBinaryTag* tag =
        file.ItemsTag()->AddTag(QStringLiteral("AGAConcentration"), nullptr, true, true);
    c.SaveToTag(&file, tag);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("gas.fcv"));
    file.Save(name, true);

    TFQFile back;
    back.Load(name);
    TQorBinaryTag* loaded = back.FindFirstTag(back.ItemsTag(), QStringLiteral("AGAConcentration"),
                                              nullptr, false, true);
    ASSERT_NE(loaded, nullptr);
    // The default -1 cannot be mistaken for a stored type, so reading 1 proves the attribute was
    // in the file.
    EXPECT_EQ(back.AttributeAsInteger(loaded, QStringLiteral("CType"), -1), 1);
    // The attributes are numbered from 0, so 20 belongs to the last of the 21 components.
    EXPECT_TRUE(back.AttributeExists(loaded, QStringLiteral("Concentration20")));
    tAGAConcentration restored;
    int changes = 0;
    restored.OnChange = [&](QObject*) { ++changes; };
    restored.LoadFromTag(&back, loaded);
    EXPECT_EQ(restored.C(), c.C());
    EXPECT_EQ(restored.CType(), 1);
    EXPECT_TRUE(restored.GetCOk());
    // The fractions are read without events; CType fires once.
    EXPECT_EQ(changes, 1);

    // Missing attributes read as 0.
    restored.LoadFromTag(&back, nullptr);
    for (double x : restored.C())
        EXPECT_EQ(x, 0);
    EXPECT_EQ(restored.CType(), 0);
    EXPECT_EQ(restored.GetCSum(), 1);
}

TEST(AGAConcentration, SavingWithoutATagIsAnInternalError) {
    tAGAConcentration c;
    TFQFile file;
    EXPECT_THROW(c.SaveToTag(&file, nullptr), EFQInternal);
}

TEST(AGAConcentration, ComponentStreamCarriesTheFractions) {
    TCompositionHolder holder;
    holder.AGAConcentration()->SetC(AGAMethan, 0.85);
    holder.AGAConcentration()->SetC(AGAKohlendioxid, 0.15);
    holder.AGAConcentration()->SetCType(1);
    TMemoryStream stream;
    ComponentStream::WriteComponent(stream, &holder);
    // Reading starts at the current position, which is at the end after writing.
    stream.SetPosition(0);
    TCompositionHolder back;
    ComponentStream::ReadComponent(stream, &back);
    EXPECT_EQ(back.AGAConcentration()->C(), holder.AGAConcentration()->C());
    EXPECT_EQ(back.AGAConcentration()->CType(), 1);
    EXPECT_TRUE(back.AGAConcentration()->GetCOk());
}

// An older file whose list holds a value that is no number: a message, the
// fraction 0, the later fractions unread, the rest of the stream intact.
TEST(AGAConcentration, DamagedStreamedFractionsStopReadingWithAMessage) {
    QStringList shown;
    // Takes the place of the message dialog: it records the text and answers OK, so the test does
    // not wait for a user.
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& content) {
        shown << content.Text;
        return TModalResult(mrOk);
    });
    TMemoryStream stream;
    {
        // Builds the stream by hand, because the normal writer would not put text among the
        // fractions. The inner block ends the writer's life before the stream is rewound.
        TWriter writer(stream);
        writer.WriteSignature();
        writer.WriteStr(QStringLiteral("TCompositionHolder"));
        writer.WriteStr(QString());
        // The dotted name leads the reader from the holder into its composition.
        writer.WritePropName(QStringLiteral("AGAConcentration.Concentration"));
        writer.WriteListBegin();
        writer.WriteFloat(0.5L);
        writer.WriteFloat(0.25L);
        // Stands third in the list, so it meets carbon dioxide after methane and nitrogen have
        // been read.
        writer.WriteString(QStringLiteral("kaputt"));
        writer.WriteFloat(0.25L);
        writer.WriteListEnd();
        writer.WritePropName(QStringLiteral("Number"));
        writer.WriteInteger(7);
        // The first end mark closes the property list, the second the empty list of child
        // components.
        writer.WriteListEnd();
        writer.WriteListEnd();
    }
    stream.SetPosition(0);
    TCompositionHolder holder;
    // Preset values separate unread from zeroed: ethane and propane keep 0.3, whereas the damaged
    // third fraction becomes 0.
    holder.AGAConcentration()->SetC(AGAEthan, 0.3);
    holder.AGAConcentration()->SetC(AGAPropan, 0.3);
    ComponentStream::ReadComponent(stream, &holder);
    // The hook refers to the local list of messages, so it must be removed before that list is
    // gone.
    YRKComCtrls::SetMessageDlgHook({});
    const tAGAConcentration& c = *holder.AGAConcentration();
    EXPECT_EQ(c.GetC(AGAMethan), 0.5);
    EXPECT_EQ(c.GetC(AGAStickstoff), 0.25);
    EXPECT_EQ(c.GetC(AGAKohlendioxid), 0);
    EXPECT_EQ(c.GetC(AGAEthan), 0.3);
    EXPECT_EQ(c.GetC(AGAPropan), 0.3);
    // The reader must skip the rest of the damaged list, including the last 0.25, or it would not
    // find this property.
    EXPECT_EQ(holder.Number(), 7);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first(), QStringLiteral("Falsches Dateiformat beim Lesen der Erdgasgemische.\n"
                                            "(Datei beschaedigt? Falsche Version? Falscher "
                                            "Dateityp?)"));
}

// ---- result stores

void StoreT2(tStoreT2Store& store, int i) {
    // Only the first key value depends on i, and the results are derived from i too, so a hit on
    // the wrong entry shows up in what Get returns.
    store.Store(10 + i, 2, 3000, 100, 5, 50, 18, fsNormal, i, i + 0.5L, 0.1L, i % 2 == 0);
}

bool ValidT2(tStoreT2Store& store, int i) {
    // Must repeat the key values of StoreT2 exactly, otherwise the lookups miss for the wrong
    // reason.
    return store.Valid(10 + i, 2, 3000, 100, 5, 50, 18, fsNormal);
}

TEST(ResultStores, RingHolds1001EntriesAndReplacesTheOldestNext) {
    tStoreT2Store store;
    EXPECT_EQ(store.LastIndex(), -1);
    EXPECT_EQ(store.Count(), 0);
    EXPECT_FALSE(ValidT2(store, 0));
    for (int i = 0; i < 1001; ++i)
        StoreT2(store, i);
    // Count reads 1000 although 1001 entries were stored and all of them can be found, so it must
    // not be taken as the number of entries.
    EXPECT_EQ(store.Count(), 1000);
    EXPECT_EQ(store.LastIndex(), 1000);
    for (int i : {0, 500, 1000}) {
        ASSERT_TRUE(ValidT2(store, i)) << i;
        // ActIndex is the position Valid found, and Get reads from there; LastIndex is the
        // position written last.
        EXPECT_EQ(store.ActIndex(), i);
        Extended t2, t2h, xFG;
        bool app;
        store.Get(t2, t2h, xFG, app);
        EXPECT_EQ(t2, i);
        EXPECT_EQ(t2h, i + 0.5L);
        EXPECT_EQ(xFG, 0.1L);
        EXPECT_EQ(app, i % 2 == 0);
    }
    // The position after 1000 is 0 again, so this entry overwrites the one with i = 0, and the
    // next one overwrites i = 1.
    StoreT2(store, 1001);
    EXPECT_EQ(store.LastIndex(), 0);
    EXPECT_EQ(store.Count(), 1000);
    EXPECT_FALSE(ValidT2(store, 0));
    ASSERT_TRUE(ValidT2(store, 1001));
    EXPECT_EQ(store.ActIndex(), 0);
    StoreT2(store, 1002);
    EXPECT_EQ(store.LastIndex(), 1);
    EXPECT_FALSE(ValidT2(store, 1));
}

TEST(ResultStores, SearchFindsTheNewestEntryWhileAnotherIsActive) {
    tStoreRhosStore store;
    store.Store(10, 6.5L, 18, 4.2L, 180);
    store.Store(10, 6.5L, 18, 4.4L, 181); // the same key again, newer
    store.Store(20, 6.0L, 18, 9.0L, 250);
    // Moves the active entry to position 2, so the next lookup cannot succeed just by checking the
    // current one.
    ASSERT_TRUE(store.Valid(20, 6.0L, 18));
    EXPECT_EQ(store.ActIndex(), 2);
    ASSERT_TRUE(store.Valid(10, 6.5L, 18));
    // Positions 0 and 1 hold the same key; finding 1 shows that the later result, 4.4, wins.
    EXPECT_EQ(store.ActIndex(), 1);
    Extended rho, t;
    store.Get(rho, t);
    EXPECT_EQ(rho, 4.4L);
    EXPECT_EQ(t, 181);
    // A miss keeps the active entry.
    EXPECT_FALSE(store.Valid(10, 6.5L, 28));
    EXPECT_EQ(store.ActIndex(), 1);
    // This store compares far more tightly than the T2 store: a relative difference of 1E-9 is
    // already a miss.
    EXPECT_FALSE(store.Valid(10 * (1 + 1E-9L), 6.5L, 18));
}

TEST(ResultStores, T2KeyComparesWithItsOwnPrecisions) {
    tStoreT2Store store;
    store.Store(10, 9.5L, 3000, 100, 5, 50, 18, fsChokedFlow, 80, 81, 0, false);
    // Five digits for p, h, qm, u1 and D2.
    EXPECT_TRUE(
        store.Valid(10.00001L, 9.5L, 3000.01L, 100.0001L, 5.00001L, 50.0001L, 18, fsChokedFlow));
    // 10.001 differs from 10 by a relative 1E-4 and misses, while 10.00001 above differs by 1E-6
    // and was found.
    EXPECT_FALSE(store.Valid(10.001L, 9.5L, 3000, 100, 5, 50, 18, fsChokedFlow));
    EXPECT_FALSE(store.Valid(10, 9.5L, 3000, 100, 5, 50, 18, fsNormal));
    EXPECT_FALSE(store.Valid(10, 9.5L, 3000, 100, 5, 50, 18.001L, fsChokedFlow));
    // Near saturation (p and pv agree at 1 digit) the vapour pressure counts.
    EXPECT_FALSE(store.Valid(10, 9.6L, 3000, 100, 5, 50, 18, fsChokedFlow));
    // Far from it, it does not.
    store.Store(10, 2, 3000, 100, 5, 50, 18, fsNormal, 60, 61, 0, false);
    EXPECT_TRUE(store.Valid(10, 3, 3000, 100, 5, 50, 18, fsNormal));
    EXPECT_TRUE(store.Valid(10, 0.5L, 3000, 100, 5, 50, 18, fsNormal));
}

TEST(ResultStores, ResetForgetsTheOldEntries) {
    tStoreT2Store store;
    StoreT2(store, 0);
    StoreT2(store, 1);
    store.Reset();
    EXPECT_EQ(store.LastIndex(), -1);
    EXPECT_EQ(store.Count(), 0);
    EXPECT_FALSE(ValidT2(store, 0));
    EXPECT_FALSE(ValidT2(store, 1));
    StoreT2(store, 5);
    EXPECT_TRUE(ValidT2(store, 5));
    // The new entry takes position 0 after the reset. Whatever still lies behind it from before
    // must not be searched.
    EXPECT_FALSE(ValidT2(store, 1));
}

// Threads that share a store each get back the results they stored or found.
TEST(ResultStores, ConcurrentThreadsGetTheirOwnResults) {
    tStoreRhosStore store;
    std::atomic<int> wrong{0};
    std::atomic<int> hits{0};
    std::vector<std::thread> threads;
    for (int k = 0; k < 4; ++k)
        threads.emplace_back([&store, &wrong, &hits, k] {
            for (int i = 0; i < 3000; ++i) {
                // The threads use separate ranges, 1 to 3000, 10001 to 13000 and so on, so a key
                // identifies its thread and its results can be checked as p * 2 and p * 3.
                const Extended p = 1 + k * 10000 + i;
                Extended rho = 0, t = 0;
                store.Store(p, k, 18, p * 2, p * 3);
                // Other threads may store between these two calls, so the active entry has to be
                // tracked per thread for Get to return this thread's own result.
                store.Get(rho, t);
                if (rho != p * 2 || t != p * 3) ++wrong;
                // Found unless the other threads filled the whole ring meanwhile.
                if (!store.Valid(p, k, 18)) continue;
                ++hits;
                store.Get(rho, t);
                if (rho != p * 2 || t != p * 3) ++wrong;
            }
        });
    // The threads refer to the local store and counters, so they must finish before these are read
    // or destroyed.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
    // Guards against an empty success: if no lookup ever hit, the check after Valid would not have
    // run.
    EXPECT_GT(hits.load(), 0);
    EXPECT_EQ(store.Count(), 1000);
}

} // namespace

#include "uExtSubstancesTest.moc"
