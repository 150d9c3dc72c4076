// Additional information tab of a module window's help pane: modules derive
// from it to show their own pages beside the info pages.
#pragma once

#include "base/declarations/BasicDecl.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

class QWidget;
class TSuperCalcModule;
class TCalcItem;
class TCalcMessage;

class TModuleInfoTab {
public:
    // Calls Init.
    TModuleInfoTab();
    // Calls CleanUp.
    virtual ~TModuleInfoTab();
    TModuleInfoTab(const TModuleInfoTab&) = delete;
    TModuleInfoTab& operator=(const TModuleInfoTab&) = delete;

    virtual void Init() {}
    virtual void CleanUp() {}
    virtual void CalcItemFocusChanged(TCalcItem* /*Item*/) {}
    virtual void MessageFocusChanged(TCalcMessage* /*Message*/) {}
    // Instances of the tab a document of the kind needs; 1 here.
    virtual int32_t GetInstanceCount(TECalcKind /*Kind*/) const { return 1; }

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }
    const QString& Description() const { return FDescription; }
    void SetDescription(const QString& Value) { FDescription = Value; }
    int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int32_t Value) { FImageIndex = Value; }
    TSuperCalcModule* SCM() const { return FSCM; }
    void SetSCM(TSuperCalcModule* Value) { FSCM = Value; }
    QWidget* Parent() const { return FParent.data(); }
    // A page of a tab widget takes the tab's caption and description.
    void SetParent(QWidget* Value);

    std::function<void(TModuleInfoTab*)> OnChangeFocus;

private:
    QString FCaption;
    QString FDescription;
    int32_t FImageIndex = -1;
    TSuperCalcModule* FSCM = nullptr;
    QPointer<QWidget> FParent;
};
