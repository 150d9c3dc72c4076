// The fake AGA8 library of the tests (tests/data/aga8/FakeAGA8.cpp) and its
// control entries; it lies in the folder of the fake RUB libraries. Loading
// it again here shares the state of the copy the engines use.
#pragma once

#include "tests/core/substances/FakeRUBLibrary.h"

#include <QDir>
#include <QLibrary>

class TFakeAGA8 {
public:
    TFakeAGA8() : fLibrary(QDir(TFakeRUB::Folder()).filePath(QStringLiteral("aga8.CDS"))) {
        fLibrary.load();
        if (Loaded()) Reset();
    }
    // The engines of later tests load the same copy.
    ~TFakeAGA8() {
        if (Loaded()) Reset();
    }
    TFakeAGA8(const TFakeAGA8&) = delete;
    TFakeAGA8& operator=(const TFakeAGA8&) = delete;

    bool Loaded() const { return fLibrary.isLoaded(); }

    void Reset() { Call<void (*)()>("FakeAGA8_Reset")(); }
    int Calls() { return Call<int (*)()>("FakeAGA8_Calls")(); }
    int CallsOf(const char* Name) { return Call<int (*)(const char*)>("FakeAGA8_CallsOf")(Name); }
    void SetResult(const char* Name, double Value) {
        Call<void (*)(const char*, double)>("FakeAGA8_SetResult")(Name, Value);
    }
    void SetThrows(const char* Name) { Call<void (*)(const char*)>("FakeAGA8_SetThrows")(Name); }
    // Lowest and highest first (Arg 0) or second (Arg 1) argument received.
    double Min(const char* Name, int Arg) {
        return Call<double (*)(const char*, int)>("FakeAGA8_Min")(Name, Arg);
    }
    double Max(const char* Name, int Arg) {
        return Call<double (*)(const char*, int)>("FakeAGA8_Max")(Name, Arg);
    }
    double LastX(int Index) { return Call<double (*)(int)>("FakeAGA8_LastX")(Index); }
    double LastN() { return Call<double (*)()>("FakeAGA8_LastN")(); }
    int MaxInside() { return Call<int (*)()>("FakeAGA8_MaxInside")(); }

private:
    template <class Fn> Fn Call(const char* Name) {
        return reinterpret_cast<Fn>(fLibrary.resolve(Name));
    }
    QLibrary fLibrary;
};
