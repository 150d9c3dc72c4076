// The three-operating-point medium, pipe and flow base of the multi-point
// main modules. For now it holds only the items of points 1, 2, 3 and X that
// the derived main modules read and relabel by name, with their kinds and
// quantities; their medium, pipe and flow calculation is not part of it yet.
#pragma once

#include "core/framework/CompCalcLinkModules.h"

#include <QString>

#include <vector>

class TCalcItem;
class TCalcListSwitch;
class TCalcSwitch;
class TDataListSwitch;
class TInOutParameter;
class TModifyParameter;
class TOverruleParameter;
class TPipeClassSwitch;

class TCustomMCM3SubstancesMaterialPipe3Flow : public TMainCalcModule {
    Q_OBJECT

public:
    explicit TCustomMCM3SubstancesMaterialPipe3Flow(QObject* AOwner = nullptr);
    ~TCustomMCM3SubstancesMaterialPipe3Flow() override;

    // An item of this class by its published name, usable before the item
    // list is built; null when there is none.
    TCalcItem* InheritedItem(const QString& Name) const;

    TInOutParameter* P1() const;
    TOverruleParameter* Rho1() const;
    TOverruleParameter* H1() const;
    TInOutParameter* Qm() const;
    TDataListSwitch* DN() const;
    TDataListSwitch* PN() const;
    TModifyParameter* DaP() const;
    TModifyParameter* tP() const;
    TInOutParameter* DiP() const;
    TModifyParameter* DNV() const;
    TPipeClassSwitch* PipeClass() const;
    TModifyParameter* pMaxPN() const;
    TCalcSwitch* Use2ndOp() const;
    TCalcSwitch* Use3rdOp() const;

protected:
    void PublishNamedItems(const QMetaObject* Class) override;

private:
    struct TPublished {
        QString Name;
        TCalcItem* Item;
    };
    template <class T> T* Typed(const char* Name) const;

    std::vector<TPublished> fPublished;
};
