// The flow-element document: one flow-element calculation, saved as an FFM
// file. It owns the main module, the flow-meter step module, the database
// lookup, the flow-only, duct and opening modules and the material compound
// module of the element with their sources and connectors, publishes the
// main module's items, resets and migrates itself, and holds the flow value
// table.
#pragma once

#include "modulebase/CustomSCMSubstancesPipeFlow.h"
// moc reads a header once a run: the main module's header, which reads the
// item table itself, would keep the table from the document's properties.
#ifdef Q_MOC_RUN
#include "modules/flowmeters/MCMFlowMetersKinds.h"
#else
#include "modules/flowmeters/MCMFlowMeters.h"
#endif

#include <QString>

#include <memory>
#include <span>

class TCalcConnector;
class TCalcSource;
class TCCMALphaLinRes;
class TCMAllFlow;
class TCMFlowMeters;
class TCMFMDataBase;
class TCMRectangularFM;
class TCMSquarePipe;
class TDataModuleFlowMeters;
class TValList;
struct TClassInfo;

Q_MOC_INCLUDE("core/print/UValueList.h")

// The connection lists of one connector, in the order they are added: each
// entry "A" joins items of the same name, "A|B" item A to item B.
struct TFlowElementConnectorLists {
    const char* Name;
    std::span<const char* const> In = {};
    std::span<const char* const> Out = {};
    std::span<const char* const> InDataPump = {};
};

namespace SCMFlowMeters {

// The thirteen connectors of the document with their lists.
std::span<const TFlowElementConnectorLists> ConnectorLists();

} // namespace SCMFlowMeters

class TSCMFlowMeters : public TCustomSCMSubstancesPipeFlow, public IFlowElementDocument {
    Q_OBJECT
    // The items belong to the main module; the document's stream writes their
    // values all the same (see TSuperCalcModule).
#define MF_PROP(Name, Class) Q_PROPERTY(Class* Name READ Get##Name WRITE Set##Name)
#define MF_ITEM(Name, Kind, Quantity, Values, Short, Caption) MF_PROP(Name, MF_CLASS_##Kind)
#define MF_STEM(Stem, Short, Caption)                                                              \
    MF_PROP(Factor##Stem, TOutputParameter)                                                        \
    MF_PROP(Stem, TOutputParameter)                                                                \
    MF_PROP(AddFactor##Stem, TOutputParameter)                                                     \
    MF_PROP(Add##Stem, TOutputParameter)
#include "modules/flowmeters/MCMFlowMetersItems.h"
#undef MF_PROP
    Q_PROPERTY(TValList* ValueTableList READ ValueTableList STORED false)

public:
    // The modules, sources and connectors, Init, then AfterCreate.
    Q_INVOKABLE explicit TSCMFlowMeters(QObject* AOwner = nullptr);
    ~TSCMFlowMeters() override;

    // The class under its name, for creating documents by class name.
    static const TClassInfo* ClassInfo();

    QString FileExtension() const override;
    QString GetModuleId() const override;
    QString HelpFileName() const override;
    QString Fq4FileName() const override;
    QString ModuleDescription() const override;

    // The connections, the reset and the display set-up; once, from the constructor.
    void Init() override;
    // The defaults of a new calculation and the connectors the list switches turn.
    void Storno() override;
    // After a read: the device classification and defaults of documents of
    // older builds, then the inherited work. While the file is still being
    // read only the inherited work runs.
    void Loaded() override;
    // The framework's copy; a copy never starts the sensitivity run itself.
    void Clone(QObject* AOwner, TAncestorCalcModule*& AClone,
               TCalcMessageContainer* ACalcMessageContainer) override;

    // What the main module asks of its document.
    void SetAlphaKnownChecked(bool Value) override;
    void SetCKnownChecked(bool Value) override;
    TCalcConnector* CalcConnectorRectangularFMCalcAB() const override {
        return FCalcConnectorRectangularFMCalcAB;
    }
    TCalcConnector* CalcConnectorRectangularFMCalcD() const override {
        return FCalcConnectorRectangularFMCalcD;
    }
    bool HasValueTable() const override {
        return FValueTableList != nullptr;
    }
    void SetValueTableNote(const QString& Note) override;
    void SetSelectedQ(TCalcParameter* Flow) override {
        FSelectedQ = Flow;
    }

    // The flow the value table shows: Qv, else Qn, else the moist-gas flow
    // the main module chose, by which of them is utilized; null for none.
    TCalcParameter* GetSelectedQ() const;

    TValList* ValueTableList() const {
        return FValueTableList.get();
    }
    // The value list's fill: with Table checked and Dp and Qm known, the flow
    // sought at TableInc percent steps of the present differential pressure
    // (10 when the step is not in (0, 100]), one row per step; then the
    // document is back as it was. An exception is passed on after that. A
    // fill asked for during a fill does nothing.
    void CalculateValueTableList(QObject* Sender);
    TDataModuleFlowMeters* DMFlowMeters() const {
        return FDMFlowMeters.get();
    }

    TMCMFlowMeters* MCMFlowMeters() const {
        return FMCMFlowMeters;
    }
    TCMFlowMeters* CMFlowMeters() const {
        return FCMFlowMeters;
    }
    TCMFMDataBase* CMFMDatabase() const {
        return FCMFMDatabase;
    }
    TCMAllFlow* CMFlowOnly() const {
        return FCMFlowOnly;
    }
    TCCMALphaLinRes* CCMALphaLinRes() const {
        return FCCMALphaLinRes;
    }
    TCMSquarePipe* CMSquarePipe() const {
        return FCMSquarePipe;
    }
    TCMRectangularFM* CMRectangularFM() const {
        return FCMRectangularFM;
    }

    // The published items: each reads and replaces the main module's item of
    // its name. The window library calls some of them by name (GetAddFactor,
    // GetAPv, GetD, GetDp, GetFMWhatToCalc, GetTable, GetudpRelOrAbs, ...).
#define MF_ACCESS(Name, Class)                                                                     \
    Class* Get##Name() const;                                                                      \
    void Set##Name(Class* Value);
#define MF_ITEM(Name, Kind, Quantity, Values, Short, Caption) MF_ACCESS(Name, MF_CLASS_##Kind)
#define MF_STEM(Stem, Short, Caption)                                                              \
    MF_ACCESS(Factor##Stem, TOutputParameter)                                                      \
    MF_ACCESS(Stem, TOutputParameter)                                                              \
    MF_ACCESS(AddFactor##Stem, TOutputParameter)                                                   \
    MF_ACCESS(Add##Stem, TOutputParameter)
#include "modules/flowmeters/MCMFlowMetersItems.h"
#undef MF_ACCESS

    TCalcConnector* CalcConnectorMain() const {
        return FCalcConnectorMain;
    }
    TCalcConnector* CalcConnectorDatabase() const {
        return FCalcConnectorDatabase;
    }
    TCalcConnector* CalcConnectorAlpha() const {
        return FCalcConnectorAlpha;
    }
    TCalcConnector* CalcConnectorC() const {
        return FCalcConnectorC;
    }
    TCalcConnector* CalcConnectorNone() const {
        return FCalcConnectorNone;
    }
    TCalcConnector* CalcConnectorCalcQm() const {
        return FCalcConnectorCalcQm;
    }
    TCalcConnector* CalcConnectorCalcDp() const {
        return FCalcConnectorCalcDp;
    }
    TCalcConnector* CalcConnectorCalcD() const {
        return FCalcConnectorCalcD;
    }
    TCalcConnector* CalcConnectorFlowOnly() const {
        return FCalcConnectorFlowOnly;
    }
    TCalcConnector* CalcConnectorSquarePipeIn() const {
        return FCalcConnectorSquarePipeIn;
    }
    TCalcConnector* CalcConnectorSquarePipeOut() const {
        return FCalcConnectorSquarePipeOut;
    }

private:
    // The version steps of Loaded, by the stored build string: the material
    // number and the device list of the oldest builds, then the device
    // classification, uncertainties and drain holes of the later ones.
    void MigrateOlderBuilds();
    void MigrateLaterBuilds();
    // The boxes about a standard or device index beyond this version's lists.
    void WarnNewerIndexes();
    // A box with the lines about a newer version, Line and differing results.
    void WarnNewerVersion(const QString& Line) const;
    // The columns, note, scheme and events of the value table; once, from the constructor.
    void SetUpValueTable();
    void ValueTableCaption(TValList* Sender, int32_t Index, QString& Caption) const;

    TMCMFlowMeters* FMCMFlowMeters = nullptr;
    TCMFlowMeters* FCMFlowMeters = nullptr;
    TCMFMDataBase* FCMFMDatabase = nullptr;
    TCMAllFlow* FCMFlowOnly = nullptr;
    TCCMALphaLinRes* FCCMALphaLinRes = nullptr;
    TCMSquarePipe* FCMSquarePipe = nullptr;
    TCalcSource* FCalcSourceSquarePipe = nullptr;
    TCalcConnector* FCalcConnectorSquarePipeIn = nullptr;
    TCalcConnector* FCalcConnectorSquarePipeOut = nullptr;
    TCMRectangularFM* FCMRectangularFM = nullptr;
    TCalcSource* FCalcSourceRectangularFM = nullptr;
    TCalcConnector* FCalcConnectorRectangularFMCalcD = nullptr;
    TCalcConnector* FCalcConnectorRectangularFMCalcAB = nullptr;
    TCalcSource* FCalcSourceCMFlowMeters = nullptr;
    TCalcSource* FCalcSourceCMFMDatabase = nullptr;
    TCalcSource* FCalcSourceFlowOnly = nullptr;
    TCalcConnector* FCalcConnectorMain = nullptr;
    TCalcConnector* FCalcConnectorDatabase = nullptr;
    TCalcConnector* FCalcConnectorAlpha = nullptr;
    TCalcConnector* FCalcConnectorC = nullptr;
    TCalcConnector* FCalcConnectorNone = nullptr;
    TCalcConnector* FCalcConnectorCalcQm = nullptr;
    TCalcConnector* FCalcConnectorCalcDp = nullptr;
    TCalcConnector* FCalcConnectorCalcD = nullptr;
    TCalcConnector* FCalcConnectorFlowOnly = nullptr;
    TCalcParameter* FSelectedQ = nullptr;
    // While the value table fills: the reset of its restore keeps the rows,
    // and no second fill starts.
    bool FFillingValueTable = false;
    // Without owner; freed by the destructor, the data module first.
    std::unique_ptr<TValList> FValueTableList;
    std::unique_ptr<TDataModuleFlowMeters> FDMFlowMeters;
};
