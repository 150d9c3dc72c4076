// The calculation data object of the automation server: bulk access to the
// items of one document through parameter objects by position and by name,
// the list of item names, tab-separated setters of values and units, a
// semicolon-separated dump of every parameter, and the document as the bytes
// of its component stream.
#pragma once

#include "automation/ComObj.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

class TAncestorCalcModule;
class TGlobalQuantityParams;
class TParameter;
class TParameterComp;
class TSuperCalcModule;

namespace CoClassCalculationData {

// The document written as its component stream.
QByteArray DocumentToBytes(TSuperCalcModule* SCM);
// Reads the document back from a variant holding such bytes. Only a whole
// stream of the document's own class is read; anything else (no byte array,
// a foreign or damaged stream, a read that fails) raises and leaves the
// document as it was.
void BytesToDocument(const QVariant& Data, TSuperCalcModule* SCM);

// The 33 column names of the parameter dump, in column order.
const QStringList& DetailedColumnNames();

} // namespace CoClassCalculationData

class TCalculationData : public TAutoObject {
    Q_OBJECT

public:
    // Makes one parameter object per item the document has now; ACalculation
    // is the calculation the parameter objects belong to.
    TCalculationData(TAncestorCalcModule* ASCM, TGlobalQuantityParams* AGlobalQuantityParams,
                     TAutoObject* AApplication, TAutoObject* AParent, TAutoObject* ACalculation);
    ~TCalculationData() override;

    TGlobalQuantityParams* GlobalQuantityParams() const;
    TAutoObject* CalculationObj() const { return FCalculation; }
    // True (the default): Params, ParamList and DetailedParamList in name
    // order; false: in the order in which the document created its items.
    bool WantOrderedList() const { return FWantOrderedList; }
    void SetWantOrderedList(bool Value) { FWantOrderedList = Value; }
    // While muted (the default, as the server starts) an index outside its
    // range shows no box on the server's screen.
    // The server-wide flag, which the application object sets for its clients.
    bool MuteExceptions() const;
    void SetMuteExceptions(bool Value);

    int32_t ParamCount() const { return static_cast<int32_t>(FParameterList.size()); }
    // Counted from 1; none outside 1 to ParamCount.
    TParameter* Params(int32_t Index) const;
    // Ignoring case; none for a name the document does not have.
    TParameter* ParamByName(const QString& Name) const;
    // The position in name order counted from 1, whatever WantOrderedList
    // says; -1 for an unknown name.
    int32_t IndexOfParam(const QString& ParamName) const;
    // One name per line, each ended by CR LF, read from the document anew.
    QString ParamList() const;
    // Lines of a name, a tab and a value; the document calculates at the end.
    // The same lines again on a document that they were seen to leave as it
    // was, and where nothing changed since (neither the document nor what
    // its calculation reads from outside it), only record the undo step.
    void SetMultipleParams(const QString& Values);
    // Lines of a name, a tab and a unit name.
    void SetMultipleUnits(const QString& Values);
    // A header of 33 column names and one line per parameter object.
    QString DetailedParamList() const;

private:
    // Raises once the document is gone.
    TAncestorCalcModule* Document() const;
    // The holder of the item at that position of the document's name order.
    TParameterComp* HolderAt(int32_t Position) const;
    // The lines applied to the document, which calculates at the end.
    void ApplyMultipleParams(TAncestorCalcModule* Doc, const QString& Values);
    // What a client can see of the document besides its stored state: the
    // messages in their order and every column of the parameter dump;
    // false when it cannot be read.
    bool VisibleState(TSuperCalcModule* SCM, QByteArray& Bytes) const;
    QString VisibleMessages(TSuperCalcModule* SCM) const;
    // The parameters' part, appended to Bytes.
    void AppendVisibleParams(QByteArray& Bytes) const;

    // The last bulk set, and what the document was when it ended: the
    // brackets it had opened and its last undo state.
    struct TLastBulkSet {
        QString Values;
        uint64_t Brackets = 0;
        // Rtl::OutsideChanges() as the set ended.
        uint64_t OutsideChanges = 0;
        QByteArray State;
        // The set was seen to leave the document exactly as it found it.
        bool ChangedNothing = false;
    };
    TLastBulkSet FLastBulkSet;
    // Room for the parameters' visible state, after the size it had last.
    mutable qsizetype FVisibleParamsRoom = 0;

    QPointer<TAncestorCalcModule> FSuperCalcModule;
    // Owns the holders, in the order in which the document created its items.
    std::vector<std::unique_ptr<TParameterComp>> FUnsortedParamList;
    // The same holders in the document's name order.
    std::vector<TParameterComp*> FParameterList;
    QPointer<TAutoObject> FCalculation;
    // Guarded: the settings belong to the calculation.
    QPointer<QObject> FGlobalQuantityParams;
    bool FWantOrderedList = true;
};
