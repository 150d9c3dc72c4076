#include "core/windows/FFluvon.h"

#include "tests/core/controls/CalcControlHostFakes.h"
#include "tests/core/controls/CalcControlsTestDocument.h"

#include "core/controls/StdCalcControls.h"

#include <gtest/gtest.h>

TEST(FormFluvon, ItemInformationGoesToTheInstalledWindow) {
    TControlsTestBinding binding;
    TFormFluvon form;
    TFQCalcLabel label(&form);
    label.SetCalcSource(&binding.source);
    label.SetCalcItemName(QStringLiteral("Pressure"));
    // Nothing installed: nothing shown, nothing raised.
    EXPECT_NO_THROW(form.ShowControlInfos(&label));
    TCalcItem* shownItem = nullptr;
    QWidget* shownControl = nullptr;
    FFluvon::SetShowItemInfoHook([&](TCalcItem* Item, QWidget* Control) {
        shownItem = Item;
        shownControl = Control;
    });
    form.ShowControlInfos(&label);
    FFluvon::SetShowItemInfoHook({});
    EXPECT_EQ(shownItem, binding.Main()->Pressure());
    EXPECT_EQ(shownControl, &label);
}

TEST(FormFluvon, LoadedWindowConnectsItsValueDialogs) {
    TFormFluvon form;
    auto* dialog = new TCalcValueDialog(&form);
    dialog->SetCalcItems({QStringLiteral("Pressure")});
    QWidget page(&form);
    auto* field = new TFakeNumField(&page);
    field->SetCalcParameterName(QStringLiteral("Pressure"));
    form.Loaded();
    EXPECT_EQ(field->Dialog(), dialog);
}
