// The fake property library of the tests (tests/data/rub/FakeRUB.cpp): its
// folder and its control entries. Loading it again here shares the state of
// the copy the engines use.
#pragma once

#include "core/substances/uDLLList.h"

#include <QDir>
#include <QLibrary>
#include <QString>

class TFakeRUB {
public:
    static QString Folder() { return QStringLiteral(FAKE_RUB_FOLDER); }
    // Engines load from the fake folder from now on.
    static void UseFolder() { uDLLList::DLLList()->SetLibraryFolder(Folder()); }

    explicit TFakeRUB(const QString& FileName = QStringLiteral("Users3.CDS"))
        : fLibrary(QDir(Folder()).filePath(FileName)) {
        fLibrary.load();
        Reset();
    }
    // What a test set up in the fake ends with it: the engines of later tests
    // load the same copy.
    ~TFakeRUB() {
        if (Loaded()) Reset();
    }
    TFakeRUB(const TFakeRUB&) = delete;
    TFakeRUB& operator=(const TFakeRUB&) = delete;

    bool Loaded() const { return fLibrary.isLoaded(); }
    QFunctionPointer Entry(const char* Name) { return fLibrary.resolve(Name); }

    void Reset() { Call<void (*)()>("FakeRUB_Reset")(); }
    int Calls() { return Call<int (*)()>("FakeRUB_Calls")(); }
    int CallsOf(const char* Name) { return Call<int (*)(const char*)>("FakeRUB_CallsOf")(Name); }
    void SetErrorCode(int Code) { Call<void (*)(int)>("FakeRUB_SetErrorCode")(Code); }
    // 0 or 1: IVISCALC returns it; 2: IVISCALC throws.
    void SetVisMode(int Mode) { Call<void (*)(int)>("FakeRUB_SetVisMode")(Mode); }
    // Every later call of the entry throws: 1 a std::runtime_error, 2 an int;
    // 0 answers again.
    void SetThrows(const char* Name, int Kind) {
        Call<void (*)(const char*, int)>("FakeRUB_SetThrows")(Name, Kind);
    }
    void SetResult(const char* Name, double Value) {
        Call<void (*)(const char*, double)>("FakeRUB_SetResult")(Name, Value);
    }
    double LastId() { return Call<double (*)()>("FakeRUB_LastId")(); }
    // The smallest and the largest value of argument Index (0 or 1) the entry
    // received since the reset (kept by the ideal-gas libraries only).
    double MinArg(const char* Name, int Index) { return ArgRange(Name, Index, 0); }
    double MaxArg(const char* Name, int Index) { return ArgRange(Name, Index, 1); }
    int LastProgress() { return Call<int (*)()>("FakeRUB_LastProgress")(); }

    // Diagram entries. Arguments of the last call: 0 Id, 1 to 3 yMol, xMol,
    // zMol, 4 x1, 5 x2, 6 xStep, 7 on the 101 iso-line doubles.
    double DiagramArg(int Index) { return Call<double (*)(int)>("FakeRUB_DiagramArg")(Index); }
    // The most diagram calls running at one time.
    int DiagramMaxInside() { return Call<int (*)()>("FakeRUB_DiagramMaxInside")(); }
    void SetDiagramCell(int Row, int Col, double Value) {
        Call<void (*)(int, int, double)>("FakeRUB_SetDiagramCell")(Row, Col, Value);
    }
    // Sizes the library reports in place of those it filled (0: as filled).
    void SetDiagramSize(int Cols, int Rows) {
        Call<void (*)(int, int)>("FakeRUB_SetDiagramSize")(Cols, Rows);
    }
    // Yields inside each diagram call while no second call is inside.
    void SetDiagramSpin(int Yields) { Call<void (*)(int)>("FakeRUB_SetDiagramSpin")(Yields); }
    void SetDiagramThrows(bool Throws) {
        Call<void (*)(int)>("FakeRUB_SetDiagramThrows")(Throws ? 1 : 0);
    }

private:
    double ArgRange(const char* Name, int Index, int Max) {
        return Call<double (*)(const char*, int, int)>("FakeRUB_ArgRange")(Name, Index, Max);
    }
    template <class Fn> Fn Call(const char* Name) {
        return reinterpret_cast<Fn>(fLibrary.resolve(Name));
    }
    QLibrary fLibrary;
};
