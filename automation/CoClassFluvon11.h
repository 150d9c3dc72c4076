// The application object of the automation server, what a client makes
// first: it opens dialogs and calculations of the calculation kinds, answers
// about the kinds, owns the option, unit, template, concentration, language
// and formula objects, wraps calculation files and exports, relays the events
// of its dialogs and calculations, and holds the server-wide state (number
// and date formats, line separator, which object keeps the server alive).
#pragma once

#include "automation/ComObj.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TCalculationComp;
class TCalculationDialog;
class TDialogComp;
class TFormControlValveDataBaseAdv;
class TFQFormulaList;
class TFQFile;
class TFormulas;
class TSignis;
class TUnits;

namespace CoClassFQFile {
class TFQFile;
}
namespace CoClassFQExport {
class TFQExport;
}

namespace CoClassFluvon11 {

// Kinds 1 to this are offered to clients.
int32_t CalculationKindCount();

// A valve size as a client writes it: a number, or inches as "NPS 2\"",
// "1 1/2" or "3/4". 0 when it cannot be read; Filter is set for a size other
// than 0, which with Inches is given in mm.
double ReadValveSize(const QString& Text, bool Inches, bool& Filter);

// What a client asks the valve selection for; sizes, seats and strokes as
// texts for ReadValveSize.
struct TValveQuery {
    QString Manufacturer;
    QString Series;
    QString Size;
    QString Seat;
    QString Stroke;
    double Cv = 0;
    // Counted from 1; 0 for any.
    int32_t Char = 0;
    QString Ref1;
    QString Ref2;
    bool WantANSI = false;
};

// Sets the selection's preferences and filters from the query: references
// alone when one is given, else manufacturer, series, seat and stroke; the
// size and the Cv (as Kvs) always.
void SetUpValveSelection(TFormControlValveDataBaseAdv& Dialog, const TValveQuery& Query);

// The version texts of a program file, "-" without version information.
QString ProgramVersion(const QString& FileName);
QString ProgramBuild(const QString& FileName);

} // namespace CoClassFluvon11

class TFluvon11 : public TAutoObject {
    Q_OBJECT

public:
    TFluvon11();
    ~TFluvon11() override;

    // The live application objects, in order of initialisation.
    static const std::vector<TFluvon11*>& ApplicationList();
    // Application objects initialised since the process started.
    static int32_t CreationCount();
    // An exception the event loop did not handle: fired as Exception by the
    // newest live application object, else given to the fallback handler
    // (the tray window's), else only logged.
    static void HandleException(const QString& Message);
    static void SetFallbackExceptionHandler(std::function<void(const QString&)> Handler);
    // Closes the dialogs of every live application object (the tray
    // window's close action).
    static void CloseAllDialogs();
    // Frees every application object still alive (a failing one is passed
    // over) and ends the stay-alive hold: the server program's last step.
    static void FreeAll();

    bool WantEvents() const { return FWantEvents; }
    void SetWantEvents(bool Value) { FWantEvents = Value; }
    TFQFormulaList* FormulaList() const;

    int32_t DialogCount() const;
    int32_t CalculationCount() const { return static_cast<int32_t>(FCalcList.size()); }
    // None for kinds outside 1..CalculationKindCount; raises for a kind whose
    // classes are not registered.
    TAutoObject* NewCalculation(int32_t CalcKind);
    TAutoObject* NewDialog(int32_t CalcKind);
    TAutoObject* Calculations(int32_t Index) const;
    TAutoObject* Dialogs(int32_t Index) const;
    // Frees the module windows of the dialogs; a failing one is skipped.
    void CloseDialogs();

    bool StayAlive() const;
    void SetStayAlive(bool Value);
    int32_t RestartServerCalls() const;
    void SetRestartServerCalls(int32_t Value);
    // The clients that hold this object plus the server's stay-alive hold.
    int32_t Instances() const;

    const QString& Linebreak() const { return FLinebreak; }
    // Codes "10", "13", "1013", "1310" and "Excel"; any other changes nothing.
    void SetLinebreak(const QString& Value);

    CoClassFQFile::TFQFile* LoadFQFile(const QString& FileName);
    CoClassFQFile::TFQFile* FileOfName(const QString& FileName, bool ForceLoad);
    int32_t FQFileCount() const { return static_cast<int32_t>(FFQFileList.size()); }
    CoClassFQExport::TFQExport* NewFQExport();

    // Looks the valve up in the valve database; the window is shown only with
    // ForceDialog, or with WantDialog when not exactly one valve fits. True
    // with the found manufacturer, series and valve; false empties series and valve.
    bool FindValveEx(QString& VManufacturer, QString& VSeries, const QString& VSize,
                     const QString& VSeat, const QString& VStroke, double VCv, int32_t VChar,
                     QString& Valve, QString& VRef1, QString& VRef2, bool WantDialog, bool WantANSI,
                     bool ForceDialog);

    void CalcCompFree(QObject* Sender);
    void DlgCompFree(QObject* Sender);
    // The file object of a core file of the open-file list; none when it has no entry.
    CoClassFQFile::TFQFile* ComFQFileOfFQFile(const ::TFQFile* AFile) const;
    // Wraps a calculation file the core's file list added.
    void FileAdded(QObject* Sender);
    TAutoObject* FormulaIntf() const;

    // Fires Exception for the client (when it is advised and wants events).
    void FireException(const QString& Message);

private:
    struct TFileEntry {
        QString FileName;
        QPointer<CoClassFQFile::TFQFile> Obj;
        QPointer<::TFQFile> File;
    };

    void Initialize();
    // The eight objects made at initialisation that still exist.
    std::vector<QObject*> Services() const;
    void AddMembers();
    // The events calculations and dialogs share: parameter changes, opening
    // and saving.
    template <class TComp> void ConnectDocumentEvents(TComp* Comp);
    void ConnectCalculationEvents(TCalculationComp* Comp);
    void ConnectDialogEvents(TDialogComp* Comp);
    // The dialog of a slot counted from 1 that still has its window; none
    // for any other slot.
    TCalculationDialog* OpenDialog(int32_t Index) const;
    bool FireWanted() const;
    void AddFileEntry(const QString& FileName, CoClassFQFile::TFQFile* Obj);
    TAutoObject* Service(const QPointer<TAutoObject>& Obj, const char* Name) const;

    bool FDestroyed = false;
    bool FStayAlive = false;
    std::vector<QPointer<TCalculationComp>> FCalcList;
    std::vector<QPointer<CoClassFQExport::TFQExport>> FFQExportList;
    std::vector<TFileEntry> FFQFileList;
    std::vector<QPointer<TDialogComp>> FDlgList;
    QString FLinebreak;
    QPointer<TAutoObject> FMainOptions;
    QPointer<TAutoObject> FPrintOptions;
    QPointer<TAutoObject> FLanguageOptions;
    QPointer<TFormulas> FFormulas;
    QPointer<TSignis> FSignis;
    QPointer<TAutoObject> FTemplates;
    QPointer<TUnits> FUnits;
    QPointer<TAutoObject> FConcentrations;
    bool FWantEvents = false;
};
