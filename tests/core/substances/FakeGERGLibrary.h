// The fake GERG-2004 library of the tests (tests/data/gerg/FakeGERG.cpp): its
// control entries. It lies in the folder of the fake RUB libraries; loading
// it again here shares the state of the copy the engines use.
#pragma once

#include "tests/core/substances/FakeRUBLibrary.h"

#include <QDir>
#include <QLibrary>

class TFakeGERG {
public:
    explicit TFakeGERG(const QString& FileName = QStringLiteral("Users4.CDS"))
        : fLibrary(QDir(TFakeRUB::Folder()).filePath(FileName)) {
        fLibrary.load();
        Reset();
    }
    // The engines of later tests load the same copy.
    ~TFakeGERG() {
        if (Loaded()) Reset();
    }
    TFakeGERG(const TFakeGERG&) = delete;
    TFakeGERG& operator=(const TFakeGERG&) = delete;

    bool Loaded() const { return fLibrary.isLoaded(); }
    template <class Fn> Fn Entry(const char* Name) { return Call<Fn>(Name); }

    void Reset() { Call<void (*)()>("FakeGERG_Reset")(); }
    int Calls() { return Call<int (*)()>("FakeGERG_Calls")(); }
    int CallsOf(const char* Name) { return Call<int (*)(const char*)>("FakeGERG_CallsOf")(Name); }
    // Argument Index of the entry's last call: 0 t (or h, s), 1 p, 2 … 22 the
    // fractions, then the entry's further inputs.
    double Arg(const char* Name, int Index) {
        return Call<double (*)(const char*, int)>("FakeGERG_Arg")(Name, Index);
    }
    // The smallest and the largest value of argument Index the entry received
    // since the reset.
    double MinArg(const char* Name, int Index) { return ArgRange(Name, Index, 0); }
    double MaxArg(const char* Name, int Index) { return ArgRange(Name, Index, 1); }
    void SetResult(const char* Name, double Value) {
        Call<void (*)(const char*, double)>("FakeGERG_SetResult")(Name, Value);
    }
    void SetThrow(const char* Name) { Call<void (*)(const char*)>("FakeGERG_SetThrow")(Name); }
    enum TVector { vAll, vLiq, vGas };
    void SetVector(TVector Vector, int Pos, double Value) {
        Call<void (*)(int, int, double)>("FakeGERG_SetVector")(Vector, Pos, Value);
    }
    void ClearPoints() { Call<void (*)()>("FakeGERG_ClearPoints")(); }
    // A point in K and MPa.
    void AddPoint(double T, double P, int32_t Kind) {
        Call<void (*)(double, double, int32_t)>("FakeGERG_AddPoint")(T, P, Kind);
    }
    int MaxInside() { return Call<int (*)()>("FakeGERG_MaxInside")(); }
    void SetYields(int N) { Call<void (*)(int)>("FakeGERG_SetYields")(N); }

private:
    double ArgRange(const char* Name, int Index, int Max) {
        return Call<double (*)(const char*, int, int)>("FakeGERG_ArgRange")(Name, Index, Max);
    }
    template <class Fn> Fn Call(const char* Name) {
        return reinterpret_cast<Fn>(fLibrary.resolve(Name));
    }
    QLibrary fLibrary;
};
