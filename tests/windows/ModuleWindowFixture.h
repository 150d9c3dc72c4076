// The fixture of a module window's tests: the window made as the kind table
// makes it (through NewModuleWindow, so that FormCreate runs on the finished
// object), its document found, and both gone again after each test. A
// window that calculates while a test runs has its message boxes answered
// with OK, their texts kept in Boxes, and its document active from the start;
// one whose handlers a test drives by hand has its document inactive.
#pragma once

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/windows/FFluvon.h"
#include "core/windows/UModuleWindowPages.h"
#include "tests/windows/ModuleWindowChecks.h"

#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace ModuleWindowFixture {

// Window class TWindow is registered under ClassName and is the class the
// calculation kind makes; a window made for the kind is of it, owned by the
// owner it was made for, and bound to its one document of class TDocument.
template <class TWindow, class TDocument>
void ExpectMadeFromKind(const char* ClassName, TECalcKind Kind) {
    const TClassInfo* info = TWindow::ClassInfo();
    EXPECT_EQ(ClassRegistry::GetClass(QLatin1String(ClassName)), info);
    EXPECT_EQ(CalcTypes::CalcFormClass(Kind), info);
    QWidget owner;
    std::unique_ptr<TFormFluvonMain> window(FFluvon::CreateModuleWindow(Kind, &owner));
    ASSERT_NE(qobject_cast<TWindow*>(window.get()), nullptr);
    EXPECT_EQ(window->parent(), &owner);
    EXPECT_EQ(window->SuperCalcModule(), window->findChild<TDocument*>());
    EXPECT_EQ(window->findChildren<TDocument*>().size(), 1);
}

// How the fixture starts the window.
enum class TStart {
    // As made: the document as the window leaves it, message boxes not answered.
    AsMade,
    // Calculating: message boxes answered with OK and kept, the document active.
    Calculating,
    // Inactive: the document switched off at once, so that the values a test
    // sets stay as set (nothing recalculates); message boxes not answered.
    Inactive,
};

// TProbe is the window class under test (usually a
// ModuleWindowChecks::TStepProbe of it), TDocument its document class and
// GetDocument the window's member that returns it.
template <class TProbe, class TDocument, auto GetDocument = &TProbe::GetMySCM>
class TModuleWindowTest : public ::testing::Test {
protected:
    explicit TModuleWindowTest(TStart Start = TStart::AsMade) : fStart(Start) {}

    void SetUp() override {
        if (fStart == TStart::Calculating)
            YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& C) {
                Boxes.append(C.Text);
                return TModalResult(mrOk);
            });
        Window.reset(static_cast<TProbe*>(UModuleWindowPages::NewModuleWindow<TProbe>(nullptr)));
        Doc = (Window.get()->*GetDocument)();
        ASSERT_NE(Doc, nullptr);
        if (fStart == TStart::Calculating) Doc->SetActive(true);
        if (fStart == TStart::Inactive) Doc->SetActive(false);
    }
    void TearDown() override {
        if (Doc && fStart != TStart::Inactive) Doc->SetActive(false);
        Window.reset();
        if (fStart == TStart::Calculating) YRKComCtrls::SetMessageDlgHook({});
    }

    QStringList Boxes;
    std::unique_ptr<TProbe> Window;
    TDocument* Doc = nullptr;

private:
    TStart fStart;
};

} // namespace ModuleWindowFixture
