// One averaging pitot-tube series of the flow-meter database as a document
// keeps it: limits, probe data, approved phases, texts, the keys of the last
// lookup and the resistance coefficients over the pipe diameter; and the
// parameter that carries it as the zeta item of a module.
#pragma once

#include "base/declarations/MathUtil.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/Extended.h"
#include "base/rtl/ResourceString.h"
#include "core/framework/CompCalcLinkParamKinds.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TFQFile;
class TQorBinaryTag;
struct TClassInfo;

namespace UDBPitotInterface {
extern const TResourceString rsPitotZetaListError;
}

// One point of the resistance coefficients: the inner pipe diameter and zeta.
class tPitotZetaListItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(Extended Di READ GetDi WRITE SetDi)
    Q_PROPERTY(Extended Zeta READ GetZeta WRITE SetZeta)

public:
    Q_INVOKABLE explicit tPitotZetaListItem(QObject* AOwner = nullptr) : QObject(AOwner) {}
    tPitotZetaListItem(Extended ADi, Extended AZeta) : fDi(ADi), fZeta(AZeta) {}

    Extended GetDi() const { return fDi; }
    void SetDi(Extended Value) { fDi = Value; }
    Extended GetZeta() const { return fZeta; }
    void SetZeta(Extended Value) { fZeta = Value; }

private:
    Extended fDi = 0;
    Extended fZeta = 0;
};

class tPitotDescription : public QObject, public IStreamPersistent {
    Q_OBJECT
    Q_PROPERTY(Extended pMax MEMBER fpMax)
    Q_PROPERTY(Extended pMin MEMBER fpMin)
    Q_PROPERTY(Extended DiMax MEMBER fDiMax)
    Q_PROPERTY(Extended DiOS MEMBER fDiOS)
    Q_PROPERTY(Extended DiMin MEMBER fDiMin)
    Q_PROPERTY(Extended BsAn MEMBER fBsAn)
    Q_PROPERTY(Extended UnCAn MEMBER fUnCAn)
    Q_PROPERTY(bool Liquid MEMBER fLiquid)
    Q_PROPERTY(bool Gas MEMBER fGas)
    Q_PROPERTY(bool Vapour MEMBER fVapour)
    Q_PROPERTY(int32_t OffSupport MEMBER fOffSupport)
    Q_PROPERTY(int32_t EpsilonCalculationAn MEMBER fEpsilonCalculationAn)
    Q_PROPERTY(Extended ProbeSizeAn MEMBER fProbeSizeAn)
    Q_PROPERTY(Extended MinReynoldsNoAn MEMBER fMinReynoldsNoAn)
    Q_PROPERTY(Extended A0dpMax MEMBER fA0dpMax)
    Q_PROPERTY(Extended A1dpMax MEMBER fA1dpMax)
    Q_PROPERTY(Extended A2dpMax MEMBER fA2dpMax)
    Q_PROPERTY(Extended A3dpMax MEMBER fA3dpMax)
    Q_PROPERTY(bool DpMaxMatDependent MEMBER fDpMaxMatDependent)
    Q_PROPERTY(QString Info MEMBER fInfo)
    Q_PROPERTY(QString InfoE MEMBER fInfoE)
    Q_PROPERTY(QString Manufacturer MEMBER fManufacturer)
    Q_PROPERTY(QString Series MEMBER fSeries)
    Q_PROPERTY(bool FMFound MEMBER fFMFound)
    Q_PROPERTY(int32_t SeriesID MEMBER fSeriesID)
    Q_PROPERTY(int32_t ManufacturerID MEMBER fManufacturerID)

public:
    Q_INVOKABLE explicit tPitotDescription(QObject* AOwner = nullptr);
    ~tPitotDescription() override;

    static const TClassInfo* ClassInfo();

    // From another record: every field and a copy of the list.
    virtual void Assign(const QObject* Source);
    // The attributes in their order, then the child "ZetaList"; a missing
    // tag is the fault "Tag not Assigned!".
    virtual void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag);
    // Missing attributes keep the current values; the list is read anew.
    virtual void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag);
    // The older component streams: "ZetaList" as a count, then Di and Zeta
    // of each entry.
    void DefineProperties(TFiler& Filer) override;

    // The record of that maker and series, under the database's write
    // lock. Not found: only the keys (-1) and FMFound change. An exception
    // clears FMFound and passes on. Confirm is not used.
    void LocateFM(int32_t AManufacturerID, int32_t ASeriesID, const QString& AManufacturer,
                  const QString& ASeries, bool Confirm);

    // Zeta for the inner diameter Di: the first zeta below the first point,
    // linear between the points and beyond the last; undefined without Di,
    // without points, or for two points of one diameter.
    Extended ZetaValue(Extended Di) const;

    const std::vector<std::unique_ptr<tPitotZetaListItem>>& ZetaList() const { return fZetaList; }
    void AddZeta(Extended Di, Extended Zeta);
    bool HasZetaList() const { return !fZetaList.empty(); }
    void ClearAndFree() { fZetaList.clear(); }

    // clang-format off
    Extended GetpMax() const { return fpMax; }            void SetpMax(Extended v) { fpMax = v; }
    Extended GetpMin() const { return fpMin; }            void SetpMin(Extended v) { fpMin = v; }
    Extended GetDiMax() const { return fDiMax; }          void SetDiMax(Extended v) { fDiMax = v; }
    Extended GetDiOS() const { return fDiOS; }            void SetDiOS(Extended v) { fDiOS = v; }
    Extended GetDiMin() const { return fDiMin; }          void SetDiMin(Extended v) { fDiMin = v; }
    Extended GetBsAn() const { return fBsAn; }            void SetBsAn(Extended v) { fBsAn = v; }
    Extended GetUnCAn() const { return fUnCAn; }          void SetUnCAn(Extended v) { fUnCAn = v; }
    bool GetLiquid() const { return fLiquid; }            void SetLiquid(bool v) { fLiquid = v; }
    bool GetGas() const { return fGas; }                  void SetGas(bool v) { fGas = v; }
    bool GetVapour() const { return fVapour; }            void SetVapour(bool v) { fVapour = v; }
    int32_t GetOffSupport() const { return fOffSupport; } void SetOffSupport(int32_t v) { fOffSupport = v; }
    int32_t GetEpsilonCalculationAn() const { return fEpsilonCalculationAn; }
    void SetEpsilonCalculationAn(int32_t v) { fEpsilonCalculationAn = v; }
    Extended GetProbeSizeAn() const { return fProbeSizeAn; } void SetProbeSizeAn(Extended v) { fProbeSizeAn = v; }
    Extended GetMinReynoldsNoAn() const { return fMinReynoldsNoAn; } void SetMinReynoldsNoAn(Extended v) { fMinReynoldsNoAn = v; }
    Extended GetA0dpMax() const { return fA0dpMax; }      void SetA0dpMax(Extended v) { fA0dpMax = v; }
    Extended GetA1dpMax() const { return fA1dpMax; }      void SetA1dpMax(Extended v) { fA1dpMax = v; }
    Extended GetA2dpMax() const { return fA2dpMax; }      void SetA2dpMax(Extended v) { fA2dpMax = v; }
    Extended GetA3dpMax() const { return fA3dpMax; }      void SetA3dpMax(Extended v) { fA3dpMax = v; }
    bool GetDpMaxMatDependent() const { return fDpMaxMatDependent; } void SetDpMaxMatDependent(bool v) { fDpMaxMatDependent = v; }
    const QString& GetInfo() const { return fInfo; }      void SetInfo(const QString& v) { fInfo = v; }
    const QString& GetInfoE() const { return fInfoE; }    void SetInfoE(const QString& v) { fInfoE = v; }
    const QString& GetManufacturer() const { return fManufacturer; } void SetManufacturer(const QString& v) { fManufacturer = v; }
    const QString& GetSeries() const { return fSeries; }  void SetSeries(const QString& v) { fSeries = v; }
    bool GetFMFound() const { return fFMFound; }          void SetFMFound(bool v) { fFMFound = v; }
    int32_t GetSeriesID() const { return fSeriesID; }     void SetSeriesID(int32_t v) { fSeriesID = v; }
    int32_t GetManufacturerID() const { return fManufacturerID; } void SetManufacturerID(int32_t v) { fManufacturerID = v; }
    // clang-format on

private:
    friend struct TPitotDescriptionFileForm;
    void ReadZetaList(TReader& Reader);
    void WriteZetaList(TWriter& Writer) const;

    Extended fpMax = MathUtil::NA(), fpMin = MathUtil::NA(), fDiMax = MathUtil::NA(),
             fDiOS = MathUtil::NA(), fDiMin = MathUtil::NA(), fBsAn = MathUtil::NA(),
             fUnCAn = MathUtil::NA();
    bool fLiquid = false, fGas = false, fVapour = false;
    int32_t fOffSupport = 2;
    int32_t fEpsilonCalculationAn = 0;
    Extended fProbeSizeAn = MathUtil::NA(), fMinReynoldsNoAn = MathUtil::NA(),
             fA0dpMax = MathUtil::NA(), fA1dpMax = MathUtil::NA(), fA2dpMax = MathUtil::NA(),
             fA3dpMax = MathUtil::NA();
    bool fDpMaxMatDependent = false;
    QString fInfo, fInfoE, fManufacturer, fSeries;
    bool fFMFound = false;
    int32_t fSeriesID = -1;
    int32_t fManufacturerID = -1;
    std::vector<std::unique_ptr<tPitotZetaListItem>> fZetaList;
};

// The zeta item: owns one record; a linked item answers with the record of
// its source (or data source), so every linked zeta item of a document sees
// the one record of the database module's item.
class tPitotZetaModifyParameter : public TModifyParameter {
    Q_OBJECT
    Q_PROPERTY(tPitotDescription* ZetaDescription READ GetZetaDescription)

public:
    Q_INVOKABLE explicit tPitotZetaModifyParameter(QObject* AOwner = nullptr);
    tPitotZetaModifyParameter(QObject* AOwner, TQuantity Quantity);
    ~tPitotZetaModifyParameter() override;

    static const TClassInfo* ClassInfo();

    tPitotDescription* GetZetaDescription() const;
    bool HasZetaList() const;

    // Resets the parameter and empties the list of the record it sees.
    void Storno() override;
    // The parameter, then the record in the child "ZetaDescription".
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;

private:
    std::unique_ptr<tPitotDescription> fZetaDescription;
};
