#include "core/substances/uCustomRUBDLLInterface.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Exceptions.h"
#include "core/document/CalcSet.h"
#include "core/substances/uRUB2.h"
#include "tests/core/substances/FakeRUBLibrary.h"

#include <gtest/gtest.h>

using MathUtil::IsAvail;
using MathUtil::NA;
namespace W = uCustomRUBDLLInterface;

namespace {

class RUBInterface : public ::testing::Test {
protected:
    void SetUp() override {
        TFakeRUB::UseFolder();
        ASSERT_TRUE(fFake.Loaded());
        fFake.Reset();
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fMessages << Content.Text;
            return mrOk;
        });
        fEngine.SetDLLName(QStringLiteral("Users3.CDS"));
        fEngine.SetInput1(inT);
        fEngine.SetInput2(0);
    }
    void TearDown() override { YRKComCtrls::SetMessageDlgHook({}); }

    TFakeRUB fFake;
    QStringList fMessages;
    tRUBDLLInterface fEngine{nullptr, stRUBochum};
};

TEST_F(RUBInterface, CheckErrorRecordsOnlyLibraryNumbersUpTo255) {
    struct Case {
        int Code;
        int Recorded; // -1: nothing
    };
    for (const Case c : {Case{-10001, 1}, Case{-10000, 0}, Case{-10255, 255}, Case{-10003, -1},
                         Case{-10300, -1}, Case{-5, -1}}) {
        fEngine.ClearErrorCodes();
        fFake.SetErrorCode(c.Code);
        ASSERT_TRUE(fEngine.CheckDLLHandle());
        fEngine.CheckError();
        const tErrorCodes codes = fEngine.GetErrorCodes();
        EXPECT_EQ(codes.count(), c.Recorded < 0 ? 0u : 1u) << c.Code;
        if (c.Recorded >= 0) {
            EXPECT_TRUE(codes.test(std::size_t(c.Recorded))) << c.Code;
        }
    }
}

TEST_F(RUBInterface, WrapperWithUndefinedInputOrEntryDoesNotCall) {
    auto fn = reinterpret_cast<tTPFunc>(fFake.Entry("FAKEID3"));
    ASSERT_NE(fn, nullptr);
    EXPECT_FALSE(IsAvail(W::CallTPFunction(fn, NA(), 1, 0)));
    EXPECT_FALSE(IsAvail(W::CallTPFunction(fn, 20, NA(), 0)));
    EXPECT_FALSE(
        IsAvail(W::CallTFunction(reinterpret_cast<tTFunc>(fFake.Entry("PSATOT")), NA(), 0)));
    EXPECT_FALSE(IsAvail(W::CallTPFunction(nullptr, 20, 1, 0)));
    EXPECT_EQ(W::CalliFunction(nullptr), -1);
    EXPECT_EQ(fFake.Calls(), 0);
}

TEST_F(RUBInterface, WrapperPassesTheFluidNumberOnlyFromZeroOn) {
    auto three = reinterpret_cast<tTPFunc>(fFake.Entry("FAKEID3"));
    auto two = reinterpret_cast<tTPFunc>(fFake.Entry("FAKEID2"));
    // FAKEID3 adds the fluid number it receives; FAKEID2 takes two arguments.
    EXPECT_NEAR(double(W::CallTPFunction(three, 0, 10, 0)), 273.15 + 1, 1e-9);
    EXPECT_EQ(fFake.LastId(), 0);
    EXPECT_NEAR(double(W::CallTPFunction(three, 0, 10, 3)), 273.15 + 1 + 3, 1e-9);
    EXPECT_EQ(fFake.LastId(), 3);
    EXPECT_NEAR(double(W::CallTPFunction(two, 0, 10, -1)), 273.15 + 1, 1e-9);
    EXPECT_EQ(fFake.CallsOf("FAKEID2"), 1);
}

TEST_F(RUBInterface, WrappersConvertAtTheBoundary) {
    auto sum = reinterpret_cast<tTPFunc>(fFake.Entry("FAKEID2"));
    struct Case {
        const char* Name;
        Extended Got, Expected;
    };
    const Case cases[] = {
        {"TP", W::CallTPFunction(sum, 20, 50, -1), 293.15L + 5},
        {"TX", W::CallTXFunction(sum, 20, 50, -1), 293.15L + 0.5L},
        {"PX", W::CallPXFunction(sum, 50, 50, -1), 5 + 50},
        {"PH", W::CallPHFunction(sum, 50, 100, -1), 5 + 100},
        {"PS", W::CallPSFunction(sum, 50, 2, -1), 5 + 2},
        {"RhoP", W::CallRhoPFunction(sum, 7, 50, -1), 7 + 5},
        {"TRho", W::CallTRhoFunction(sum, 20, 7, -1), 293.15L + 7},
        {"TH", W::CallTHFunction(sum, 20, 100, -1), 293.15L + 100},
        {"TS", W::CallTSFunction(sum, 20, 2, -1), 293.15L + 2},
        {"HS", W::CallHSFunction(sum, 100, 2, -1), 102},
        {"RhoH", W::CallRhoHFunction(sum, 7, 100, -1), 107},
        {"RhoS", W::CallRhoSFunction(sum, 7, 2, -1), 9},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(double(c.Got), double(c.Expected), 1e-9) << c.Name;
    // One state value: the fluid number takes the second place.
    auto potd = reinterpret_cast<tTFunc>(fFake.Entry("PSATOT"));
    EXPECT_NEAR(double(W::CallTFunction(potd, 26.85L, 0)), 0.025 * 100, 1e-9);
    EXPECT_NEAR(double(W::CallPFunction(reinterpret_cast<tPFunc>(fFake.Entry("TSATOP")), 10, 0)),
                200 + 1 / 0.025, 1e-9);
}

TEST_F(RUBInterface, NotAvailableResultsBecomeUndefined) {
    auto fn = reinterpret_cast<tTRhoFunc>(fFake.Entry("HOTD"));
    for (double sentinel : {-999.0, -5555.0, -9999.0, -99999.0, -999999.0}) {
        fFake.SetResult("HOTD", sentinel);
        EXPECT_FALSE(IsAvail(W::CallTRhoFunction(fn, 20, 1, 0))) << sentinel;
    }
    fFake.SetResult("HOTD", -9998.9);
    EXPECT_EQ(double(W::CallTRhoFunction(fn, 20, 1, 0)), -9998.9);
}

TEST_F(RUBInterface, SecondInputPositionSetsTheInputFlags) {
    struct Case {
        teInput First;
        uint8_t Position;
        bool T, P, X, Sat, D;
    };
    const Case cases[] = {
        {inT, 0, true, true, false, false, false},   {inX, 1, true, false, true, false, false},
        {inSat, 0, false, true, false, true, false}, {inSat, 1, true, false, false, true, false},
        {inSat, 5, false, true, false, true, false}, {inX, 6, false, true, true, false, false},
        {inD, 9, false, true, false, false, true},   {inT, 2, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        tInputFlags flags;
        QString n1, n2;
        const bool sat = W::CheckInputs(c.First, c.Position, false, flags, n1, n2);
        EXPECT_EQ(sat, c.Sat);
        fEngine.SetInput1(c.First);
        fEngine.SetInput2(c.Position);
        const auto where = testing::Message() << int(c.First) << "/" << int(c.Position);
        EXPECT_EQ(fEngine.GetInputT(), c.T) << where;
        EXPECT_EQ(fEngine.GetInputP(), c.P) << where;
        EXPECT_EQ(fEngine.GetInputX(), c.X) << where;
        EXPECT_EQ(fEngine.GetInputSat(), c.Sat) << where;
        EXPECT_EQ(fEngine.GetInputD(), c.D) << where;
    }
}

TEST_F(RUBInterface, EqualTemperatureChangesNothing) {
    fEngine.SetT(20);
    fEngine.SetP(3);
    int events = 0;
    fEngine.OnResultsChange = [&](QObject*) { ++events; };
    fEngine.Getcp();
    // Resolving the density stored it, which is a change as well.
    events = 0;
    const int calls = fFake.CallsOf("CPOTD");
    ASSERT_TRUE(fEngine.CalcSet().GetValid(RUBIdx::cp));
    fEngine.SetT(20 + 1e-9L);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(fEngine.CalcSet().GetValid(RUBIdx::cp));
    fEngine.Getcp();
    EXPECT_EQ(fFake.CallsOf("CPOTD"), calls);
    fEngine.SetT(21);
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(fEngine.CalcSet().GetValid(RUBIdx::cp));
}

TEST_F(RUBInterface, EmptyLibraryNameMakesTheEngineInactive) {
    fEngine.SetT(20);
    fEngine.SetP(3);
    ASSERT_TRUE(IsAvail(fEngine.Getcp()));
    fEngine.SetDLLName(QString());
    EXPECT_FALSE(fEngine.Active());
    EXPECT_FALSE(IsAvail(fEngine.Getcp()));
    EXPECT_FALSE(IsAvail(fEngine.GetRho()));
}

TEST_F(RUBInterface, MolarEnthalpyInputIsReturnedAsSet) {
    fEngine.SetUseMols(true);
    fEngine.SetInput1(inH);
    fEngine.SetInput2(0);
    fEngine.SetMh(1234.5L);
    EXPECT_EQ(fEngine.GetMh(), 1234.5L);
    EXPECT_NEAR(double(fEngine.GetH()), 1234.5 / 20, 1e-12);
}

TEST_F(RUBInterface, MolarHeatCapacityIsCpTimesMolarMass) {
    fEngine.SetT(20);
    fEngine.SetP(3);
    const Extended cp = fEngine.Getcp();
    ASSERT_TRUE(IsAvail(cp));
    EXPECT_NEAR(double(fEngine.GetMcp()), double(cp * 20), 1e-12);
}

TEST_F(RUBInterface, HandlerWritingAnInputCausesNoNestedEvent) {
    int events = 0;
    fEngine.OnResultsChange = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &fEngine);
        EXPECT_FALSE(fEngine.Active());
        ++events;
        fEngine.SetP(7);
    };
    fEngine.SetT(50);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(fEngine.Active());
    EXPECT_EQ(fEngine.GetP(), 7);
}

TEST_F(RUBInterface, HandlerThatRaisesLeavesTheEngineActive) {
    fEngine.OnResultsChange = [](QObject*) { throw Exception(QStringLiteral("handler")); };
    EXPECT_THROW(fEngine.SetT(60), Exception);
    EXPECT_TRUE(fEngine.Active());
}

} // namespace
