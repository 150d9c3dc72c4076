// The optional data object of the automation server: the additional-data
// fields of one calculation document, listed, added, changed, moved,
// cleared and deleted by a client, each reached through its parameter
// object, and the additional-data schemes merged, saved and deleted.
#pragma once

#include "automation/ComObj.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <vector>

class TParameter;
class TParameterComp;
class TSuperCalcModule;

class TOptionalData : public TAutoObject {
    Q_OBJECT

public:
    // ACalculation is the calculation object; it and AParent may be none.
    TOptionalData(TSuperCalcModule* ASCM, TAutoObject* AApplication, TAutoObject* AParent,
                  TAutoObject* ACalculation);
    ~TOptionalData() override;

    // None once the document was freed.
    TSuperCalcModule* SuperCalcModule() const;
    // Attaches to the document (none detaches) and makes one parameter
    // holder per field; the holders are made again after every change of
    // the fields' definition.
    void SetSuperCalcModule(TSuperCalcModule* Value);
    TAutoObject* CalculationObj() const { return FCalculation; }
    // Of the last rebuild.
    int32_t ParamCount() const { return int32_t(FParameterList.size()); }
    // The parameter object of the field at position AIndex (from 0); none
    // outside the holders.
    TParameter* ParamAt(int32_t AIndex) const;
    // While muted (the default) a position outside the fields shows no box
    // on the server's screen.
    // The server-wide flag, which the application object sets for its clients.
    bool MuteExceptions() const;
    void SetMuteExceptions(bool Value);

private:
    void ModuleFree(QObject* Sender);
    void DefChange(QObject* Sender);
    void Unwatch();
    void FreeHolders();
    // True for a position from 1 to the count; otherwise the index message.
    bool ValidPosition(int32_t AIndex) const;

    QPointer<TSuperCalcModule> FSuperCalcModule;
    // The fields' list the object watches, gone with the document.
    QPointer<QObject> FWatchedFields;
    std::vector<std::unique_ptr<TParameterComp>> FParameterList;
    QPointer<TAutoObject> FCalculation;
};
