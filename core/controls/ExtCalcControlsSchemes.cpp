#include "core/controls/ExtCalcControlsSchemes.h"

#include "base/declarations/BasicClasses.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/AssignError.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/OutsideChanges.h"
#include "base/rtl/Translate.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/FormBasicUnit.h"
#include "core/controls/FormSigni.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/print/UTemplates.h"
#include "core/windows/UMainOptions.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int32_t cDefaultDigits = 5;
constexpr int32_t cSoundPressDigits = 3;

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// Runs Body between Begin and End, End also on error.
template <class F>
void Bracket(TUnitProp* P, void (TUnitProp::*Begin)(), void (TUnitProp::*End)(), F Body) {
    (P->*Begin)();
    CompCalcLink::TryFinally([&] { Body(); }, [&] { (P->*End)(); });
}

} // namespace

// ---- TUnitProp ----

TUnitProp::TUnitProp(QObject* AOwner) : QObject(AOwner) {
    FSignificantDigits.fill(cDefaultDigits);
    FSignificantDigits[qWeightSoundPress] = cSoundPressDigits;
    FSignificantDigits[qUnweightSoundPress] = cSoundPressDigits;
}

void TUnitProp::Init() {
    for (int q = 0; q < cCount; ++q) {
        const auto quantity = static_cast<TQuantity>(q);
        SetBasicUnit(quantity, 0);
        SetSignificantDigits(quantity,
                             quantity == qWeightSoundPress || quantity == qUnweightSoundPress
                                 ? cSoundPressDigits
                                 : cDefaultDigits);
    }
}

void TUnitProp::BeginUnitChange() {
    if (FUnitChangeCount == 0 && COMOnBeforeUnitChange) COMOnBeforeUnitChange(this);
    ++FUnitChangeCount;
}

void TUnitProp::EndUnitChange() {
    --FUnitChangeCount;
    if (FUnitChangeCount == 0 && COMOnAfterUnitChange) COMOnAfterUnitChange(this);
}

void TUnitProp::BeginSigniChange() {
    if (FSigniChangeCount == 0 && COMOnBeforeSigniChange) COMOnBeforeSigniChange(this);
    ++FSigniChangeCount;
}

void TUnitProp::EndSigniChange() {
    --FSigniChangeCount;
    if (FSigniChangeCount == 0 && COMOnAfterSigniChange) COMOnAfterSigniChange(this);
}

void TUnitProp::SetBasicUnit(TQuantity Q, int32_t Value) {
    Bracket(this, &TUnitProp::BeginUnitChange, &TUnitProp::EndUnitChange,
            [&] { FBasicUnit.at(Q) = Value; });
}

void TUnitProp::SetSignificantDigits(TQuantity Q, int32_t Value) {
    Bracket(this, &TUnitProp::BeginSigniChange, &TUnitProp::EndSigniChange,
            [&] { FSignificantDigits.at(Q) = Value; });
}

void TUnitProp::CopyUnitsFrom(const TUnitProp& Other) {
    Bracket(this, &TUnitProp::BeginUnitChange, &TUnitProp::EndUnitChange, [&] {
        for (int q = 0; q < cCount; ++q)
            SetBasicUnit(static_cast<TQuantity>(q), Other.FBasicUnit[q]);
    });
}

void TUnitProp::CopySigniFrom(const TUnitProp& Other) {
    Bracket(this, &TUnitProp::BeginSigniChange, &TUnitProp::EndSigniChange, [&] {
        for (int q = 0; q < cCount; ++q)
            SetSignificantDigits(static_cast<TQuantity>(q), Other.FSignificantDigits[q]);
    });
}

void TUnitProp::CopyFrom(const TUnitProp& Other) {
    Bracket(this, &TUnitProp::BeginUnitChange, &TUnitProp::EndUnitChange, [&] {
        Bracket(this, &TUnitProp::BeginSigniChange, &TUnitProp::EndSigniChange, [&] {
            for (int q = 0; q < cCount; ++q) {
                SetBasicUnit(static_cast<TQuantity>(q), Other.FBasicUnit[q]);
                SetSignificantDigits(static_cast<TQuantity>(q), Other.FSignificantDigits[q]);
            }
        });
    });
}

void TUnitProp::Assign(const QObject* Source) {
    if (const auto* other = qobject_cast<const TUnitProp*>(Source)) {
        CopyFrom(*other);
        return;
    }
    Rtl::RaiseAssignError(Source, "TUnitProp");
}

// ---- TGlobalQuantityParams ----

TGlobalQuantityParams::TGlobalQuantityParams(QObject* AOwner)
    : QObject(AOwner), FUnitProp(new TUnitProp(this)), FOwnUnitProp(FUnitProp),
      FOnFree(new TEventList(this)), FOnUnitSchemeChange(new TEventList(this)) {}

TGlobalQuantityParams::~TGlobalQuantityParams() {
    FOnFree->Fire(this);
    const auto params = FParams;
    FParams.clear();
    for (TCalcNumContParam* p : params)
        if (p->GlobalQuantityParams() == this) p->SetGlobalQuantityParams(nullptr);
}

void TGlobalQuantityParams::SetUnitProp(TUnitProp* Value) {
    FUnitProp = Value ? Value : FOwnUnitProp;
    BasicUnitChange();
}

void TGlobalQuantityParams::AddCalcNumContParam(TCalcNumContParam* Value) {
    FParams.push_back(Value);
    ResetAllUnits();
    ResetAllSigni();
}

void TGlobalQuantityParams::DelCalcNumContParam(TCalcNumContParam* Value) {
    std::erase(FParams, Value);
}

void TGlobalQuantityParams::ProcessNotConnectedCalcNumContainer(
    const std::function<void(TCalcNumContainer*)>& Proc) {
    QObject* owner = parent();
    if (!owner || !owner->isWidgetType() || !static_cast<QWidget*>(owner)->isWindow()) return;
    std::function<void(QObject*)> visit = [&](QObject* Owner) {
        for (QObject* child : Owner->children()) {
            auto* field = qobject_cast<TCalcNumContainer*>(child);
            if (field && !field->CalcNumContParam())
                Proc(field);
            else
                visit(child);
        }
    };
    visit(owner);
}

void TGlobalQuantityParams::BasicUnitChange() {
    for (auto it = FParams.rbegin(); it != FParams.rend(); ++it)
        (*it)->BasicUnitChange(*FUnitProp);
    ProcessNotConnectedCalcNumContainer([this](TCalcNumContainer* F) {
        F->SetBasicUnit(FUnitProp->BasicUnit(F->Quantity()));
        F->SetSignificantDigits(FUnitProp->SignificantDigits(F->Quantity()));
    });
    FOnUnitSchemeChange->Fire(this);
    if (COMUnitSigniChange) COMUnitSigniChange(this);
}

void TGlobalQuantityParams::ResetAllUnits() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CompCalcLink::TryFinally(
        [&] {
            for (int i = int(FParams.size()) - 1; i >= 0; --i) {
                if (i >= int(FParams.size())) continue;
                try {
                    FParams[std::size_t(i)]->ResetAllUnits(*FUnitProp);
                } catch (const Exception& E) {
                    YRKComCtrls::YRKMessageDlg(
                        QStringLiteral("Error resetting units\n(%1)").arg(E.Message()), mtWarning,
                        {mbOK}, 0);
                }
            }
            BasicUnitChange();
            ProcessNotConnectedCalcNumContainer([this](TCalcNumContainer* F) {
                F->SetCalcUnit(FUnitProp->BasicUnit(F->Quantity()));
            });
        },
        [&] { QApplication::restoreOverrideCursor(); });
}

void TGlobalQuantityParams::ResetAllSigni() {
    for (auto it = FParams.rbegin(); it != FParams.rend(); ++it)
        (*it)->ResetAllSigni(*FUnitProp);
    BasicUnitChange();
}

void TGlobalQuantityParams::ResetUnit(TQuantity Q) {
    for (TCalcNumContParam* p : FParams)
        p->ResetUnit(Q, FUnitProp->BasicUnit(Q));
    BasicUnitChange();
}

void TGlobalQuantityParams::ResetSigni(TQuantity Q) {
    for (TCalcNumContParam* p : FParams)
        p->ResetSigni(Q, FUnitProp->SignificantDigits(Q));
    ProcessNotConnectedCalcNumContainer([this, Q](TCalcNumContainer* F) {
        if (F->Quantity() == Q) F->SetSignificantDigits(FUnitProp->SignificantDigits(Q));
    });
}

namespace {

// Places the dialog at (X, Y) when that point lies on its monitor.
void PlaceDialog(QWidget* Dialog, int32_t X, int32_t Y) {
    QScreen* screen = Dialog->screen() ? Dialog->screen() : QGuiApplication::primaryScreen();
    if (screen && screen->geometry().contains(X, Y)) Dialog->move(X, Y);
}

} // namespace

void TGlobalQuantityParams::UnitDialog(int32_t X, int32_t Y) {
    TFormBasicUnit dialog(YRKComCtrls::DialogOwner());
    dialog.SetWantSetDefaultTemplate(true);
    dialog.UnitProp()->CopyUnitsFrom(*FUnitProp);
    dialog.SetGlobalQuantityParams(this);
    PlaceDialog(&dialog, X, Y);
    if (dialog.exec() == QDialog::Accepted) {
        FUnitProp->CopyUnitsFrom(*dialog.UnitProp());
        BasicUnitChange();
    }
}

void TGlobalQuantityParams::SigniDialog(int32_t X, int32_t Y) {
    TFormSigni dialog(YRKComCtrls::DialogOwner());
    dialog.SetWantSetDefaultTemplate(true);
    dialog.UnitProp()->CopySigniFrom(*FUnitProp);
    dialog.SetGlobalQuantityParams(this);
    PlaceDialog(&dialog, X, Y);
    if (dialog.exec() == QDialog::Accepted) {
        FUnitProp->CopySigniFrom(*dialog.UnitProp());
        BasicUnitChange();
    }
}

// ---- scheme files ----

namespace ExtCalcControls {

namespace {

const QString cUnitExt = QStringLiteral("unt");
const QString cSigniExt = QStringLiteral("sgn");

QString SchemeFile(const QString& Name, bool Always, bool IsPrivate, const QString& Ext,
                   bool PlainOnly) {
    if (PlainOnly && !IsPlainSchemeName(Name)) return QString();
    const QString suffix = QStringLiteral(".") + Ext;
    const QString withExt = Name.endsWith(suffix, Qt::CaseInsensitive) ? Name : Name + suffix;
    if (Name.contains(QLatin1Char('/'))) return withExt;
    const QString file = UMainOptions::MainOptions()->TempPath(IsPrivate) + withExt;
    if (!Always && !QFileInfo::exists(file)) return QString();
    return file;
}

bool SaveScheme(const QString& FileName, const std::array<int32_t, TUnitProp::cCount>& Values,
                TEDlgTriState Overwrite, const char16_t* ErrorText) {
    // A document that takes its units or digits from the scheme reads it anew.
    Rtl::CountOutsideChange();
    if (QFileInfo::exists(FileName)) {
        if (Overwrite == dtNo) return false;
        if (Overwrite == dtDlg && YRKComCtrls::YRKMessageDlg(
                                      Tr(u"Das Schema existiert bereits.") + QLatin1Char('\r') +
                                          Tr(u"Moechten Sie das bestehende Schema ueberschreiben?"),
                                      mtConfirmation, mbYesNo, 0) != mrYes)
            return false;
    }
    QByteArray line;
    line.reserve(TUnitProp::cCount * 3);
    for (int32_t v : Values)
        line += QByteArray::number(v) + ' ';
    UMainOptions::MainOptions()->MakeTemplateFolderOf(FileName);
    QFile file(FileName);
    QString error;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        error = file.errorString();
    else if (file.write(line) != line.size() || !file.flush())
        error = file.errorString();
    file.close();
    if (error.isEmpty()) return true;
    YRKComCtrls::YRKMessageDlg(Tr(ErrorText) + QLatin1Char('\r') + error, mtError, {mbOK}, 0);
    return false;
}

// The tokens of the file's first line; nothing when the file is missing.
bool ReadScheme(const QString& FileName, int32_t Default,
                const std::function<void(TQuantity, int32_t)>& Store) {
    if (!QFileInfo::exists(FileName)) return false;
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) throw EInOutError(file.errorString());
    const QByteArray line = file.readLine();
    file.close();
    qsizetype pos = 0;
    const qsizetype end = line.endsWith('\n') ? line.size() - 1 : line.size();
    for (int q = 0; q < TUnitProp::cCount; ++q) {
        while (pos < end && line[pos] == ' ')
            ++pos;
        const qsizetype start = pos;
        while (pos < end && line[pos] != ' ')
            ++pos;
        bool ok = false;
        const int32_t value = line.mid(start, pos - start).toInt(&ok);
        Store(static_cast<TQuantity>(q), ok ? value : Default);
    }
    return true;
}

} // namespace

bool IsPlainSchemeName(const QString& Name) {
    return !Name.trimmed().isEmpty() && !Name.contains(QLatin1Char('/')) &&
           !Name.contains(QLatin1Char('\\')) && !Name.contains(QStringLiteral(".."));
}

QString UnitSchemeFile(const QString& Name, bool Always, bool IsPrivate, bool PlainOnly) {
    return SchemeFile(Name, Always, IsPrivate, cUnitExt, PlainOnly);
}

QString SigniSchemeFile(const QString& Name, bool Always, bool IsPrivate, bool PlainOnly) {
    return SchemeFile(Name, Always, IsPrivate, cSigniExt, PlainOnly);
}

bool UnitSchemeExists(const QString& Name, bool IsPrivate, bool PlainOnly) {
    const QString file = UnitSchemeFile(Name, true, IsPrivate, PlainOnly);
    return !file.isEmpty() && QFileInfo::exists(file);
}

bool SigniSchemeExists(const QString& Name, bool IsPrivate, bool PlainOnly) {
    const QString file = SigniSchemeFile(Name, true, IsPrivate, PlainOnly);
    return !file.isEmpty() && QFileInfo::exists(file);
}

namespace {

std::array<int32_t, TUnitProp::cCount> Units(const TUnitProp& Prop) {
    std::array<int32_t, TUnitProp::cCount> v{};
    for (int q = 0; q < TUnitProp::cCount; ++q)
        v[q] = Prop.BasicUnit(static_cast<TQuantity>(q));
    return v;
}

std::array<int32_t, TUnitProp::cCount> Digits(const TUnitProp& Prop) {
    std::array<int32_t, TUnitProp::cCount> v{};
    for (int q = 0; q < TUnitProp::cCount; ++q)
        v[q] = Prop.SignificantDigits(static_cast<TQuantity>(q));
    return v;
}

} // namespace

bool SaveUnitScheme(const QString& FileName, const TUnitProp& Prop, TEDlgTriState Overwrite) {
    return SaveScheme(FileName, Units(Prop), Overwrite,
                      u"Fehler beim Speichern der Einheitendefinitionen.");
}

bool SaveSigniScheme(const QString& FileName, const TUnitProp& Prop, TEDlgTriState Overwrite) {
    return SaveScheme(FileName, Digits(Prop), Overwrite,
                      u"Fehler beim Speichern der Einstellung fuer signifikante Stellen.");
}

bool SaveUnitScheme(const QString& Name, bool IsPrivate, const TUnitProp& Prop,
                    TEDlgTriState Overwrite, bool PlainOnly) {
    const QString file = UnitSchemeFile(Name, true, IsPrivate, PlainOnly);
    return !file.isEmpty() && SaveUnitScheme(file, Prop, Overwrite);
}

bool SaveSigniScheme(const QString& Name, bool IsPrivate, const TUnitProp& Prop,
                     TEDlgTriState Overwrite, bool PlainOnly) {
    const QString file = SigniSchemeFile(Name, true, IsPrivate, PlainOnly);
    return !file.isEmpty() && SaveSigniScheme(file, Prop, Overwrite);
}

bool LoadUnitScheme(const QString& FileName, TUnitProp& Prop) {
    return ReadScheme(FileName, 0, [&](TQuantity Q, int32_t V) { Prop.SetBasicUnit(Q, V); });
}

bool LoadSigniScheme(const QString& FileName, TUnitProp& Prop) {
    return ReadScheme(FileName, cDefaultDigits,
                      [&](TQuantity Q, int32_t V) { Prop.SetSignificantDigits(Q, V); });
}

bool LoadUnitScheme(const QString& Name, bool IsPrivate, TUnitProp& Prop, bool PlainOnly) {
    const QString file = UnitSchemeFile(Name, false, IsPrivate, PlainOnly);
    return !file.isEmpty() && LoadUnitScheme(file, Prop);
}

bool LoadSigniScheme(const QString& Name, bool IsPrivate, TUnitProp& Prop, bool PlainOnly) {
    const QString file = SigniSchemeFile(Name, false, IsPrivate, PlainOnly);
    return !file.isEmpty() && LoadSigniScheme(file, Prop);
}

bool DeleteUnitScheme(const QString& Name, bool IsPrivate, bool PlainOnly) {
    if (PlainOnly && !IsPlainSchemeName(Name)) return false;
    const QString file = UnitSchemeFile(Name, true, IsPrivate);
    QFile::remove(file);
    return true;
}

bool DeleteSigniScheme(const QString& Name, bool IsPrivate, bool PlainOnly) {
    if (PlainOnly && !IsPlainSchemeName(Name)) return false;
    const QString file = SigniSchemeFile(Name, true, IsPrivate);
    QFile::remove(file);
    return true;
}

void GetUnitSchemeList(TStringList& List, TEPrivateMarker Marker, TETempScope Scope,
                       const QString&) {
    TTempData data;
    data.SetKind(fqtUnit);
    data.List(List, tlkIdentMarker, Marker, Scope);
}

void GetSigniSchemeList(TStringList& List, TEPrivateMarker Marker, TETempScope Scope,
                        const QString&) {
    TTempData data;
    data.SetKind(fqtSigni);
    data.List(List, tlkIdentMarker, Marker, Scope);
}

} // namespace ExtCalcControls
