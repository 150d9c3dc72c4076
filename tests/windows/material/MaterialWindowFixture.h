// The material window as the kind table makes it, over the small material
// tables of the module tests, with its message boxes answered by the test.
#pragma once

#include "base/forms/YRKComCtrls.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/windows/UModuleWindowPages.h"
#include "modulebase/CustomSCMMaterial.h"
#include "tests/modulebase/MaterialTablesFixture.h"
#include "tests/windows/ModuleWindowChecks.h"
#include "windows/material/fMainMaterials.h"

#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using TProbeMaterialsWindow = ModuleWindowChecks::TStepProbe<TFormFluvonMainMaterials>;

class MaterialsWindow : public MaterialTables {
protected:
    void SetUp() override {
        MaterialTables::SetUp();
        Window.reset(static_cast<TProbeMaterialsWindow*>(
            UModuleWindowPages::NewModuleWindow<TProbeMaterialsWindow>(nullptr)));
        Doc = Window->GetMySCM();
        ASSERT_NE(Doc, nullptr);
        Doc->SetActive(true);
    }
    void TearDown() override {
        if (Doc) Doc->SetActive(false);
        Window.reset();
        MaterialTables::TearDown();
    }

    // The items of the controls that Group places, in their order.
    static QStringList ItemsOf(const TAutoAlignGroupBox* Group) {
        QStringList items;
        for (const QWidget* control : Group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QString name = ItemControls::ItemNameOfControl(control);
            if (!name.isEmpty()) items << name;
        }
        return items;
    }

    std::unique_ptr<TProbeMaterialsWindow> Window;
    TSCMMaterial* Doc = nullptr;
};
