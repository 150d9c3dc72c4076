// The window library of a kind left out, as in a program built without it:
// its window class is out of the class registry while this lives.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"

class TLeftOutWindow {
public:
    explicit TLeftOutWindow(TECalcKind Kind)
        : fInfo(ClassRegistry::GetClass(CalcTypes::CalcFormClassName(Kind))) {
        if (fInfo) ClassRegistry::UnRegisterClass(fInfo);
    }
    ~TLeftOutWindow() {
        if (fInfo) ClassRegistry::RegisterClass(fInfo);
    }
    TLeftOutWindow(const TLeftOutWindow&) = delete;
    TLeftOutWindow& operator=(const TLeftOutWindow&) = delete;

private:
    const TClassInfo* fInfo;
};
