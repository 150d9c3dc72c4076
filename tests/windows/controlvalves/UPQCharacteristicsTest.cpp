#include "windows/controlvalves/UPQCharacteristics.h"

#include "tests/windows/controlvalves/CVWindowTestWindow.h"

#include "base/forms/YRKComCtrls.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace {

bool Checked(TCustomSCM3ControlValves* Document, const char* Name) {
    auto* item = qobject_cast<TCalcSwitch*>(Document->CalcItemByName(QLatin1String(Name)));
    return item && item->GetChecked();
}

// The working copies calculate point 1 alone; taking a document of three
// points asks the user nothing about the copies' points and leaves the
// document's points as they were.
TEST(PQCharacteristics, CopiesOfAThreePointDocumentAreMadeWithoutAQuestion) {
    QStringList boxes;
    YRKComCtrls::SetMessageDlgHook([&boxes](YRKComCtrls::TMessageDlgContent& C) {
        boxes.append(C.Text);
        return mrYes;
    });
    auto window = std::make_unique<TCVTestWindow>();
    window->EnterLiquidCase();
    TCustomSCM3ControlValves* document = window->Document;
    for (const char* name : {"Use2ndOp", "Use3rdOp"})
        qobject_cast<TCalcSwitch*>(window->Item(name))->SetChecked(true);
    ASSERT_TRUE(Checked(document, "Use3rdOp"));
    boxes.clear();

    tPQCharacteristics chars;
    ASSERT_TRUE(chars.Init(document));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    for (TCustomSCM3ControlValves* copy : {chars.SCMCopy(), chars.SCMClone()})
        for (const char* name : {"Use2ndOp", "Use3rdOp", "UseXthOp", "Optimization"})
            EXPECT_FALSE(Checked(copy, name)) << name;
    EXPECT_TRUE(Checked(document, "Use2ndOp"));
    EXPECT_TRUE(Checked(document, "Use3rdOp"));
    YRKComCtrls::SetMessageDlgHook({});
}

} // namespace
