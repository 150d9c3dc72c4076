// The fake REFPROP library of the tests (tests/data/refprop/FakeRefprop.cpp):
// its scripted answers and call records, through its control entries.
#pragma once

#include <QString>

#include <dlfcn.h>

#include <initializer_list>
#include <string>

// The scripted answers of the fake library, through its control entries.
class TFakeRefprop {
public:
    // The handle is borrowed: nothing here closes it, so the library must stay loaded as long as
    // this object is used. Scripted answers and call records live in the library, so two objects
    // on one handle share them, and Reset on one clears them for both.
    explicit TFakeRefprop(void* Handle) : fHandle(Handle) {}
    void Reset() { Fn<void (*)()>("FakeRefprop_Reset")(); }
    void Out(const char* Routine, int Index, double Value) {
        Fn<void (*)(const char*, int, double)>("FakeRefprop_SetOut")(Routine, Index, Value);
    }
    // Fills the outputs from index 0 upwards: {1.5, 2.5} sets index 0 to 1.5 and index 1 to 2.5.
    void Outs(const char* Routine, std::initializer_list<double> Values) {
        int i = 0;
        for (double v : Values)
            Out(Routine, i++, v);
    }
    void Error(const char* Routine, int Error) {
        Fn<void (*)(const char*, int)>("FakeRefprop_SetError")(Routine, Error);
    }
    void Push(const char* Routine, int Error) {
        Fn<void (*)(const char*, int)>("FakeRefprop_PushError")(Routine, Error);
    }
    int Calls(const char* Routine) {
        return Fn<int (*)(const char*)>("FakeRefprop_Calls")(Routine);
    }
    int Total() { return Fn<int (*)()>("FakeRefprop_TotalCalls")(); }
    double In(const char* Routine, int Index) {
        return Fn<double (*)(const char*, int)>("FakeRefprop_In")(Routine, Index);
    }
    double Z(const char* Routine, int Index) {
        return Fn<double (*)(const char*, int)>("FakeRefprop_Z")(Routine, Index);
    }
    // Returns a copy, so the text stays as it was when later calls change the library's records.
    std::string Text(const char* Routine) {
        return Fn<const char* (*)(const char*)>("FakeRefprop_Text")(Routine);
    }
    int SetupCalls() { return Fn<int (*)()>("FakeRefprop_SetupCalls")(); }
    int SetupNc() { return Fn<int (*)()>("FakeRefprop_SetupNc")(); }
    QString SetupText(int Index) {
        return QString::fromLocal8Bit(Fn<const char* (*)(int)>("FakeRefprop_SetupText")(Index));
    }
    void SetSetupError(int Error) {
        Fn<void (*)(int, const char*)>("FakeRefprop_SetSetupError")(Error, "");
    }

private:
    // Looks the entry up by name on each call. The cast checks nothing, so F must match the
    // entry's real signature exactly.
    template <class F> F Fn(const char* Name) { return reinterpret_cast<F>(dlsym(fHandle, Name)); }
    void* fHandle;
};
