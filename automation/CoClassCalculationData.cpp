#include "automation/CoClassCalculationData.h"

#include "automation/CoClassParameter.h"
#include "automation/ComFormatSettings.h"
#include "automation/ComHelpfulClasses.h"
#include "automation/ComServerState.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/IntConvert.h"
#include "base/rtl/OutsideChanges.h"
#include "base/rtl/Streams.h"
#include "base/rtl/Translate.h"
#include "core/controls/ExtCalcControlsSchemes.h"
#include "core/framework/CalculationsAfterScope.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/KeptClassAnswers.h"

#include <QHash>

#include <algorithm>
#include <cstring>

namespace Tlb = COMFluvon11_TLB;

namespace CoClassCalculationData {

QByteArray DocumentToBytes(TSuperCalcModule* SCM) {
    if (!SCM) throw Exception(Rtl::Translate(QStringLiteral("Die Berechnung ist nicht geöffnet.")));
    // The stream of a file: what a whole calculation gives.
    SCM->CalculateWholeIfReachedOnly();
    TMemoryStream stream;
    // Every stored value, defaults too: reading back starts from a reset
    // document, and a reset does not restore everything (display units).
    ComponentStream::WriteComponent(stream, SCM, {tsCompact, true});
    return stream.Bytes();
}

namespace {

[[noreturn]] void FailData(const QString& Reason) {
    throw Exception(Rtl::Translate(QStringLiteral("Die Daten können nicht in die Berechnung "
                                                  "übernommen werden: %1"))
                        .arg(Reason));
}

// The stream must begin as one of the document's own class: a foreign
// document's state never reaches this one.
void CheckRoot(TMemoryStream& Stream, const TSuperCalcModule& SCM) {
    TReader reader(Stream);
    QString rootClass;
    try {
        reader.ReadSignature();
        rootClass = reader.NextClassName();
    } catch (const Exception&) {
        FailData(Rtl::Translate(QStringLiteral("kein Datenstrom einer Berechnung.")));
    }
    const QString ownClass = QLatin1String(SCM.metaObject()->className());
    if (rootClass.compare(ownClass, Qt::CaseInsensitive) != 0)
        FailData(Rtl::Translate(QStringLiteral("der Datenstrom gehört zur Klasse %1, die "
                                               "Berechnung zur Klasse %2."))
                     .arg(rootClass, ownClass));
    Stream.SetPosition(0);
}

} // namespace

void BytesToDocument(const QVariant& Data, TSuperCalcModule* SCM) {
    if (!SCM) throw Exception(Rtl::Translate(QStringLiteral("Die Berechnung ist nicht geöffnet.")));
    if (Data.metaType() != QMetaType::fromType<QByteArray>())
        FailData(Rtl::Translate(QStringLiteral("ein Feld von Bytes wird erwartet.")));
    TMemoryStream stream(Data.toByteArray());
    CheckRoot(stream, *SCM);
    const QByteArray before = DocumentToBytes(SCM);
    // The reader checks every length against the bytes and makes classes only
    // from the class table; a read that fails puts the document back.
    if (!SCM->ReadFromStream(stream, true))
        FailData(Rtl::Translate(QStringLiteral("der Datenstrom ist beschädigt oder passt nicht "
                                               "zur Berechnung.")));
    if (stream.Position() != stream.Size()) {
        TMemoryStream backup(before);
        SCM->ReadFromStream(backup, false);
        FailData(Rtl::Translate(QStringLiteral("nach dem Datenstrom folgen weitere Bytes.")));
    }
}

const QStringList& DetailedColumnNames() {
    // Clients find the columns by these names, the trailing comma included.
    static const QStringList names{QStringLiteral("ParamName"),
                                   QStringLiteral("ParamType"),
                                   QStringLiteral("LongCaption"),
                                   QStringLiteral("ShortCaption"),
                                   QStringLiteral("Text"),
                                   QStringLiteral("DisplayText"),
                                   QStringLiteral("Value"),
                                   QStringLiteral("SIValue"),
                                   QStringLiteral("CalcQuantity"),
                                   QStringLiteral("CalcQuantityNo"),
                                   QStringLiteral("CalcUnit"),
                                   QStringLiteral("CalcUnitNo"),
                                   QStringLiteral("SwitchState,"),
                                   QStringLiteral("InputState"),
                                   QStringLiteral("DisplayState"),
                                   QStringLiteral("ValueState"),
                                   QStringLiteral("Note"),
                                   QStringLiteral("Comment"),
                                   QStringLiteral("HasMessage"),
                                   QStringLiteral("Message"),
                                   QStringLiteral("MsgType"),
                                   QStringLiteral("MsgClass"),
                                   QStringLiteral("ReadOnly"),
                                   QStringLiteral("Enabled"),
                                   QStringLiteral("Assigned"),
                                   QStringLiteral("IsOptional"),
                                   QStringLiteral("OOPramType"),
                                   QStringLiteral("IsCalculated"),
                                   QStringLiteral("IsCalculatedOverwritten"),
                                   QStringLiteral("IsLookedUp"),
                                   QStringLiteral("IsLookedUpOverwritten"),
                                   QStringLiteral("CanBeOverwritten"),
                                   QStringLiteral("DetailLevel")};
    return names;
}

} // namespace CoClassCalculationData

using namespace CoClassCalculationData;

namespace {

// Blanks and control characters off both ends.
QString TrimControls(QStringView Text) {
    qsizetype first = 0;
    qsizetype last = Text.size();
    while (first < last && Text.at(first).unicode() <= 0x20)
        ++first;
    while (last > first && Text.at(last - 1).unicode() <= 0x20)
        --last;
    return Text.sliced(first, last - first).toString();
}

struct TNameValue {
    QString Name;
    QString Value;
};

// Lines at CR, LF or CR LF; the first tab parts name and value. A line
// without a tab, or beginning with one, is no pair.
std::vector<TNameValue> NameValueLines(const QString& Values) {
    std::vector<TNameValue> pairs;
    // Read in place: a CR LF ends a line as one break, as do a lone CR and
    // a lone LF.
    const QStringView text(Values);
    const qsizetype size = text.size();
    for (qsizetype begin = 0; begin <= size;) {
        qsizetype end = begin;
        while (end < size && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QStringView line = text.sliced(begin, end - begin);
        const qsizetype tab = line.indexOf(u'\t');
        if (tab > 0) pairs.push_back({TrimControls(line.first(tab)), TrimControls(line.sliced(tab + 1))});
        if (end == size) break;
        begin = end + (text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n' ? 2 : 1);
    }
    return pairs;
}

// One line to the parameter: a switch by its state (counted from 1) or its
// text, a string as it stands, a number with a point whatever the number
// format (any other text the item reads itself).
void ApplyLine(TParameter* Param, int32_t Type, const QString& Value) {
    switch (Type) {
    case Tlb::ptSwitch:
    case Tlb::ptListSwitch:
    case Tlb::ptDataList: {
        int32_t state = 0;
        if (Rtl::TryStrToInt(Value, state))
            Param->SetSwitchState(state - 1);
        else
            Param->SetText(Value);
        break;
    }
    case Tlb::ptString:
        Param->SetText(Value);
        break;
    default: {
        double number = 0;
        if (Rtl::TryStrToFloat(Value, number, TFormatSettings::Invariant()))
            Param->SetValue(number);
        else
            Param->SetText(Value);
        break;
    }
    }
}

bool IsSwitch(int32_t Type) {
    return Type == Tlb::ptSwitch || Type == Tlb::ptListSwitch || Type == Tlb::ptDataList;
}

// A number for a parameter of numbers, or any text for a parameter of texts:
// a line that the item takes as a value. Any other text (a number with its
// unit, a word) the item reads itself.
bool IsPlainValue(int32_t Type, const QString& Value) {
    if (Type == Tlb::ptString) return true;
    double number = 0;
    return Rtl::TryStrToFloat(Value, number, TFormatSettings::Invariant());
}

// A line with the parameter it names.
struct TLineParam {
    TParameter* Param;
    int32_t Type;
    const QString* Value;
};

// The lines on an active document, which calculates what they reach, as
// typed values: one cycle, in which each module they reach calculates once,
// at its end, with every value given.
void ApplyReached(TSuperCalcModule& SCM, const std::vector<TLineParam>& Lines) {
    SCM.BeginUpdate();
    CompCalcLink::TryFinally(
        [&] {
            const TCalculationsAfterScope reached;
            for (const TLineParam& line : Lines)
                ApplyLine(line.Param, line.Type, *line.Value);
        },
        [&] { SCM.EndUpdate(true, false); });
    SCM.NoteCalculatedReached();
}

// A text field of the dump: backslashes doubled, line breaks as \n, quotes
// escaped, all in double quotes. A lone LF or CR is a line break too: notes
// carry the client's line-break string, and a raw one would split the record.
QString QuotedField(QString Text) {
    Text.replace(u'\\', QStringLiteral("\\\\"));
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    Text.replace(u'\n', QStringLiteral("\\n"));
    Text.replace(u'\r', QStringLiteral("\\n"));
    Text.replace(u'"', QStringLiteral("\\\""));
    return u'"' + Text + u'"';
}

QString BoolField(bool Value) {
    return Value ? QStringLiteral("True") : QStringLiteral("False");
}

QString IntField(int32_t Value) {
    return QString::number(Value);
}

QString FloatField(double Value) {
    return Rtl::FloatToStr(Extended(Value), ComFormat::Settings());
}

// One line of the dump, every column read from the parameter object and its
// unit object as a client would read it.
QString DetailedLine(TParameter* Param) {
    TCalcUnit* unit = Param->CalcUnitObj();
    if (!unit)
        throw Exception(
            Rtl::Translate(QStringLiteral("Das Parameterobjekt steht für keinen Parameter.")));
    const TParameter& P = *Param;
    const QStringList fields{
        QuotedField(P.Name()),
        IntField(P.ParamType()),
        QuotedField(P.LongCaption()),
        QuotedField(P.ShortCaption()),
        QuotedField(P.Text()),
        QuotedField(P.DisplayText()),
        FloatField(P.Value()),
        FloatField(P.SIValue()),
        QuotedField(unit->QuantityName()),
        IntField(unit->Quantity()),
        QuotedField(unit->UnitName()),
        IntField(unit->CurrentUnit()),
        IntField(P.SwitchState()),
        IntField(P.InputState()),
        IntField(P.DisplayState()),
        IntField(P.ValueState()),
        QuotedField(P.Note()),
        QuotedField(P.Comment()),
        BoolField(P.HasMessage()),
        QuotedField(P.Message()),
        IntField(P.MsgType()),
        IntField(P.MessageClass()),
        BoolField(P.ReadOnly()),
        BoolField(P.Enabled()),
        BoolField(P.Assigned()),
        BoolField(P.IsOptional()),
        // These objects never stand for additional data: no field kind.
        QStringLiteral("0"),
        BoolField(P.IsCalculated()),
        BoolField(P.IsCalculatedOverwritten()),
        BoolField(P.IsLookedUp()),
        BoolField(P.IsOverwritten()),
        BoolField(P.CanBeOverwritten()),
        IntField(P.DetailLevel()),
    };
    return fields.join(u';');
}

} // namespace

TCalculationData::TCalculationData(TAncestorCalcModule* ASCM,
                                   TGlobalQuantityParams* AGlobalQuantityParams,
                                   TAutoObject* AApplication, TAutoObject* AParent,
                                   TAutoObject* ACalculation)
    : TAutoObject(QStringLiteral("CalculationData"), AParent, AApplication), FSuperCalcModule(ASCM),
      FCalculation(ACalculation), FGlobalQuantityParams(AGlobalQuantityParams) {
    if (ASCM) {
        // Each item's own entry in name order, also among several of one name.
        QHash<const TCalcItem*, int32_t> positions;
        const std::vector<TCalcItemEntry>& sorted = ASCM->GetCalcItems();
        for (std::size_t i = 0; i < sorted.size(); ++i)
            positions.insert(sorted[i].Item, int32_t(i));
        const std::vector<TCalcItem*> created = ASCM->GetCalcItemsUnsorted();
        for (const TCalcItem* item : created) {
            const int32_t position = positions.value(item, -1);
            if (position < 0) continue;
            auto holder = std::make_unique<TParameterComp>(AApplication, this, nullptr, this);
            holder->SetGlobalQuantityParams(AGlobalQuantityParams);
            holder->SetIsOptionalData(false);
            holder->SetSuperCalcModule(ASCM);
            holder->SetParameterIndex(position);
            FUnsortedParamList.push_back(std::move(holder));
        }
    }
    for (const auto& holder : FUnsortedParamList)
        FParameterList.push_back(holder.get());
    std::stable_sort(FParameterList.begin(), FParameterList.end(),
                     [](const TParameterComp* A, const TParameterComp* B) {
                         return A->ParameterIndex() < B->ParameterIndex();
                     });

    AddMember(QStringLiteral("ParamCount"), QString(),
              [this](const QVariantList&) { return QVariantList{ParamCount()}; });
    AddMember(QStringLiteral("Params"), QStringLiteral("i"), [this](const QVariantList& A) {
        return QVariantList{QVariant::fromValue<TAutoObject*>(Params(A[0].toInt()))};
    });
    AddMember(QStringLiteral("ParamByName"), QStringLiteral("s"), [this](const QVariantList& A) {
        return QVariantList{QVariant::fromValue<TAutoObject*>(ParamByName(A[0].toString()))};
    });
    AddMember(QStringLiteral("IndexOfParam"), QStringLiteral("s"), [this](const QVariantList& A) {
        return QVariantList{IndexOfParam(A[0].toString())};
    });
    AddMember(QStringLiteral("ParamList"), QString(),
              [this](const QVariantList&) { return QVariantList{ParamList()}; });
    AddMember(QStringLiteral("WantOrderedList"), QString(),
              [this](const QVariantList&) { return QVariantList{FWantOrderedList}; });
    AddMember(QStringLiteral("SetWantOrderedList"), QStringLiteral("b"),
              [this](const QVariantList& A) {
                  FWantOrderedList = A[0].toBool();
                  return QVariantList{};
              });
    AddMember(QStringLiteral("SetMultipleParams"), QStringLiteral("s"),
              [this](const QVariantList& A) {
                  SetMultipleParams(A[0].toString());
                  return QVariantList{};
              });
    AddMember(QStringLiteral("SetMultipleUnits"), QStringLiteral("s"),
              [this](const QVariantList& A) {
                  SetMultipleUnits(A[0].toString());
                  return QVariantList{};
              });
    AddMember(QStringLiteral("DetailedParamList"), QString(),
              [this](const QVariantList&) { return QVariantList{DetailedParamList()}; });
}

TCalculationData::~TCalculationData() = default;

TGlobalQuantityParams* TCalculationData::GlobalQuantityParams() const {
    return qobject_cast<TGlobalQuantityParams*>(FGlobalQuantityParams.data());
}

TAncestorCalcModule* TCalculationData::Document() const {
    if (!FSuperCalcModule)
        throw Exception(Rtl::Translate(QStringLiteral("Die Berechnung ist nicht mehr geöffnet.")));
    return FSuperCalcModule;
}

TParameterComp* TCalculationData::HolderAt(int32_t Position) const {
    return Position >= 0 && Position < ParamCount() ? FParameterList[std::size_t(Position)]
                                                    : nullptr;
}

TParameter* TCalculationData::Params(int32_t Index) const {
    if (Index < 1 || Index > ParamCount()) return nullptr;
    const TParameterComp* holder = FWantOrderedList
                                       ? FParameterList[std::size_t(Index - 1)]
                                       : FUnsortedParamList[std::size_t(Index - 1)].get();
    return holder->MyParameter();
}

TParameter* TCalculationData::ParamByName(const QString& Name) const {
    // Asked on every relayed event: the document and the holder's cast read
    // in place (Document() raises when the document is gone, as before).
    TAncestorCalcModule* document = FSuperCalcModule.data();
    if (!document) document = Document();
    const TParameterComp* holder = HolderAt(document->CalcItemIndexByName(Name));
    return holder ? CompCalcLink::CastKept<TParameter>(holder->ParameterObject()) : nullptr;
}

int32_t TCalculationData::IndexOfParam(const QString& ParamName) const {
    const int32_t position = Document()->CalcItemIndexByName(ParamName);
    if (position >= 0) return position + 1;
    ComHelpfulClasses::ShowIndexOutOfRange(MuteExceptions());
    return -1;
}

QString TCalculationData::ParamList() const {
    const TAncestorCalcModule* document = Document();
    QString text;
    if (FWantOrderedList)
        for (const TCalcItemEntry& entry : document->GetCalcItems())
            text += entry.Name + QStringLiteral("\r\n");
    else
        for (const TCalcItem* item : document->GetCalcItemsUnsorted())
            text += item->Name() + QStringLiteral("\r\n");
    return text;
}

void TCalculationData::SetMultipleParams(const QString& Values) {
    TAncestorCalcModule* document = Document();
    auto* scm = qobject_cast<TSuperCalcModule*>(document);
    // Untouched: no bracket opened since the last set ended, and its undo
    // state (the very bytes, not a copy) is still the last one recorded.
    const bool untouched = scm && Values == FLastBulkSet.Values &&
                           scm->BracketsOpened() == FLastBulkSet.Brackets &&
                           !FLastBulkSet.State.isNull() &&
                           scm->LastHistoryState().constData() == FLastBulkSet.State.constData();
    // Nor did anything that the calculation reads from outside the document
    // (data sets, settings, options, unit schemes) change meanwhile. After
    // such a change the lines calculate again, and show whether the document
    // stays as it was with what is outside now.
    if (untouched && FLastBulkSet.ChangedNothing &&
        Rtl::OutsideChanges() == FLastBulkSet.OutsideChanges) {
        // The same lines on the same document give what they gave before:
        // the document as it is, and one more undo step of its state.
        scm->RepeatLastHistoryState();
        FLastBulkSet.Brackets = scm->BracketsOpened();
        FLastBulkSet.State = scm->LastHistoryState();
        return;
    }
    // The lines repeated: is the document after them what it was before?
    QByteArray visibleBefore;
    const bool compare = untouched && VisibleState(scm, visibleBefore);
    const QByteArray stateBefore = compare ? FLastBulkSet.State : QByteArray();
    const uint64_t recordedBefore = scm ? scm->StatesRecorded() : 0;
    FLastBulkSet = TLastBulkSet();
    ApplyMultipleParams(document, Values);
    if (!scm) return;
    // Counted after the calculation: what it changed outside the document
    // itself (a table it filtered, say) it finds again on a repeat.
    FLastBulkSet.OutsideChanges = Rtl::OutsideChanges();
    FLastBulkSet.Values = Values;
    FLastBulkSet.Brackets = scm->BracketsOpened();
    FLastBulkSet.State = scm->LastHistoryState();
    QByteArray visibleAfter;
    // One state recorded, as a repeat records it: a switch among the lines
    // closes a cycle of its own before the document takes the next line.
    FLastBulkSet.ChangedNothing = compare && scm->StatesRecorded() == recordedBefore + 1 &&
                                  !FLastBulkSet.State.isNull() &&
                                  FLastBulkSet.State == stateBefore &&
                                  VisibleState(scm, visibleAfter) && visibleAfter == visibleBefore;
    // Reading the dump opens no bracket nor changes anything outside, but
    // were it to, the set would not count.
    if (FLastBulkSet.Brackets != scm->BracketsOpened() ||
        FLastBulkSet.OutsideChanges != Rtl::OutsideChanges())
        FLastBulkSet.ChangedNothing = false;
}

bool TCalculationData::VisibleState(TSuperCalcModule* SCM, QByteArray& Bytes) const {
    try {
        // One block: the parameters' part is made behind the messages.
        Bytes = VisibleMessages(SCM).toUtf8();
        AppendVisibleParams(Bytes);
        return true;
    } catch (...) {
        return false;
    }
}

void TCalculationData::AppendVisibleParams(QByteArray& bytes) const {
    // The dump's columns unformatted: numbers by their bytes, texts as they
    // stand. The shown text follows from the value, its unit and the
    // display state, which are all here.
    // About 15 short fields per parameter: they are copied into room made
    // ahead, a QByteArray append costs more than the copy of so few bytes.
    // The room is a little more than the last one took, so that it is
    // seldom made larger on the way.
    const qsizetype start = bytes.size();
    bytes.resize(start + std::max(qsizetype(ParamCount()) * 160, FVisibleParamsRoom));
    qsizetype used = start;
    const auto addBytes = [&bytes, &used](const void* Data, std::size_t Size) {
        const qsizetype size = qsizetype(Size);
        if (bytes.size() - used < size) bytes.resize(std::max(2 * bytes.size(), used + size));
        if (size > 0) std::memcpy(bytes.data() + used, Data, Size);
        used += size;
    };
    const auto add = [&addBytes](const QString& Field) {
        const qsizetype size = Field.size();
        addBytes(&size, sizeof size);
        addBytes(Field.constData(), std::size_t(size) * sizeof(QChar));
    };
    for (int32_t i = 1; i <= ParamCount(); ++i) {
        TParameter* param = Params(i);
        TCalcUnit* unit = param ? param->CalcUnitObj() : nullptr;
        if (!unit)
            throw Exception(
                Rtl::Translate(QStringLiteral("Das Parameterobjekt steht für keinen Parameter.")));
        const TParameter& P = *param;
        add(P.LongCaption());
        add(P.ShortCaption());
        add(P.Text());
        add(P.Note());
        add(P.Comment());
        add(P.Message());
        const double numbers[] = {P.Value(), P.SIValue()};
        addBytes(numbers, sizeof numbers);
        const int32_t states[] = {unit->Quantity(), unit->CurrentUnit(), P.SwitchState(),
                                  P.InputState(),   P.DisplayState(),    P.ValueState(),
                                  P.MsgType(),      P.MessageClass(),    P.DetailLevel()};
        addBytes(states, sizeof states);
        const bool flags[] = {P.HasMessage(),
                              P.ReadOnly(),
                              P.Enabled(),
                              P.Assigned(),
                              P.IsOptional(),
                              P.IsCalculated(),
                              P.IsCalculatedOverwritten(),
                              P.IsLookedUp(),
                              P.IsOverwritten(),
                              P.CanBeOverwritten()};
        addBytes(flags, sizeof flags);
    }
    bytes.resize(used);
    const qsizetype made = used - start;
    FVisibleParamsRoom = made + made / 64 + 256;
}

QString TCalculationData::VisibleMessages(TSuperCalcModule* SCM) const {
    QString text;
    if (TCalcMessageContainer* container = SCM->GetCalcMessages()) {
        for (int32_t i = 0; i < container->GetMessageCount(); ++i) {
            const TCalcMessage* m = container->GetMessageItem(i);
            if (!m) continue;
            // Numbers only, each ended by a semicolon, appended in place.
            const auto number = [&text](auto Value) {
                text += QString::number(Value);
                text += u';';
            };
            number(quintptr(m->GetClass()));
            number(m->GetNo());
            number(int(m->GetMessageType()));
            number(int(m->GetImportance()));
            number(quintptr(m->GetCalcModule()));
            number(quintptr(m->GetCalcItem()));
            number(int(m->GetFocusType()));
            number(m->GetHelpContext());
            number(m->GetModuleNo());
            for (const TCalcItem* item : m->GetCalcItems())
                text += QString::number(quintptr(item)) + u',';
            text += u';';
            for (const TCalcItem* item : m->GetTroublemakers())
                text += QString::number(quintptr(item)) + u',';
            text += u';' + m->GetRawMessage() + u';' + m->GetMessageText() + u'\n';
        }
    }
    return text;
}

void TCalculationData::ApplyMultipleParams(TAncestorCalcModule* Doc, const QString& Values) {
    const std::vector<TNameValue> lines = NameValueLines(Values);
    // The parameters the lines name; an item the document added after this
    // object was made has none.
    std::vector<TLineParam> named;
    named.reserve(lines.size());
    bool plainValues = true;
    for (const TNameValue& line : lines)
        if (TParameter* param = ParamByName(line.Name)) {
            named.push_back({param, param->ParamType(), &line.Value});
            plainValues = plainValues && !IsSwitch(named.back().Type) &&
                          IsPlainValue(named.back().Type, line.Value);
        }
    // Plain values alone on a document that calculates calculate what they
    // reach, as typed values do. A switch can change which points and
    // modules calculate and which items take values, and a text the item
    // reads itself (a value with its unit, a word) can leave it empty for
    // modules the values do not reach: such lines are set on the document
    // switched off, which calculates as a whole when it is switched on
    // again.
    if (auto* scm = qobject_cast<TSuperCalcModule*>(Doc);
        plainValues && scm && scm->CanCalculateReached()) {
        ApplyReached(*scm, named);
        return;
    }
    // The set-values bracket: the document stays inactive while the values
    // arrive and calculates once when it closes (an update bracket alone
    // would still calculate after every value).
    Doc->BeginSetValues();
    bool open = true;
    try {
        for (const TNameValue& line : lines) {
            // Looked up again: a switch may add items to the document.
            TParameter* param = ParamByName(line.Name);
            if (!param) continue;
            const int32_t type = param->ParamType();
            if (IsSwitch(type)) {
                // The switch acts on a document that has calculated what came before.
                open = false;
                Doc->EndSetValues();
                ApplyLine(param, type, line.Value);
                Doc->BeginSetValues();
                open = true;
            } else {
                ApplyLine(param, type, line.Value);
            }
        }
    } catch (...) {
        if (open) Doc->EndSetValues();
        throw;
    }
    Doc->EndSetValues();
}

void TCalculationData::SetMultipleUnits(const QString& Values) {
    TAncestorCalcModule* document = Document();
    for (const TNameValue& line : NameValueLines(Values)) {
        if (!document->CalcItemByName(line.Name)) continue;
        TParameter* param = ParamByName(line.Name);
        TCalcUnit* unit = param ? param->CalcUnitObj() : nullptr;
        // The unit object keeps the value and skips a unit the quantity lacks.
        if (unit) unit->SetUnitName(line.Value);
    }
}

QString TCalculationData::DetailedParamList() const {
    QStringList header;
    for (const QString& name : DetailedColumnNames())
        header.append(QuotedField(name));
    QString text = header.join(u';') + QStringLiteral("\r\n");
    for (int32_t i = 1; i <= ParamCount(); ++i) {
        TParameter* param = Params(i);
        if (!param)
            throw Exception(
                Rtl::Translate(QStringLiteral("Das Parameterobjekt steht für keinen Parameter.")));
        text += DetailedLine(param) + QStringLiteral("\r\n");
    }
    return text;
}

bool TCalculationData::MuteExceptions() const {
    return ComServerState::MuteExceptions();
}

void TCalculationData::SetMuteExceptions(bool Value) {
    ComServerState::SetMuteExceptions(Value);
}
