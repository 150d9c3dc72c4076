#include "core/windows/UModuleInfoTab.h"

#include <QTabWidget>

TModuleInfoTab::TModuleInfoTab() {
    // Virtual calls in a constructor reach this class only; derived tabs
    // that need their own Init call it from their constructor.
    Init();
}

TModuleInfoTab::~TModuleInfoTab() {
    CleanUp();
}

void TModuleInfoTab::SetParent(QWidget* Value) {
    FParent = Value;
    if (!Value) return;
    // A tab page lives in the tab widget's stack.
    QWidget* stack = Value->parentWidget();
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (!tabs) return;
    const int index = tabs->indexOf(Value);
    if (index < 0) return;
    tabs->setTabText(index, FCaption);
    tabs->setTabToolTip(index, FDescription);
}
