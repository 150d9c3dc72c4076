// How items and parameters store themselves in their tags of a calculation
// file: written through the file's typed writers, read case-sensitively.
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"

#include <cmath>
#include <cstdint>

using CompCalcLink::RequireTag;

namespace {

// Band attribute name: the tag's name and the centre frequency to the nearest
// whole number (ties to the even neighbour), e.g. "lpif63".
QString BandName(const QString& TagName, size_t Band) {
    // Saving and loading both build names here, so a change in rounding would leave stored bands
    // unfound. A frequency of 31.5 gives the suffix 32, and 12.5 gives 12.
    return TagName + QString::number(static_cast<qlonglong>(std::nearbyint(BasicDecl::cfi[Band])));
}

// The two flags every value-carrying item reads first, each defaulting to its current value.
void LoadOverruledAndModified(TCalcItem& Item, TFQFile& File, TQorBinaryTag* Tag) {
    // The derived loaders call this because TCalcItem::LoadFromTag does not read these two flags
    // itself.
    Item.SetOverruled(
        File.AttributeAsBoolean(Tag, QStringLiteral("OverRuled"), Item.GetOverruled()));
    Item.SetModified(File.AttributeAsBoolean(Tag, QStringLiteral("Modified"), Item.GetModified()));
}

} // namespace

// ---------------------------------------------------------------------------
// Items

void TCalcItem::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    // The derived savers test only AFile after calling this method, so they count on this call not
    // to return for a null tag. A null file simply writes nothing.
    RequireTag(ATag);
    if (!AFile) return;
    TFQFile& f = *AFile;
    // metaObject() is virtual and yields the most derived class that declares Q_OBJECT; a subclass
    // without the macro would be stored under its parent's name.
    f.AddStrAttr(ATag, QStringLiteral("ClassName"), QString::fromLatin1(metaObject()->className()));
    f.AddBooleanAttr(ATag, QStringLiteral("_ItemIsValid"), true);
    f.AddStrAttr(ATag, QStringLiteral("NotesList"), GetStringListNotes()->Text());
    f.AddStrAttr(ATag, QStringLiteral("CommentsList"), GetStringListComments()->Text());
    // Uses the virtual getter, so a TCalcSwitch writes its translated text here. The loaders below
    // do not read this attribute back.
    f.AddStrAttr(ATag, QStringLiteral("DisplayText"), GetDisplayText());
    // Enumerations go out as their ordinals, here and below. Reordering or inserting values in
    // them would change the meaning of files already written.
    f.AddLongIntAttr(ATag, QStringLiteral("InputState"), static_cast<int32_t>(GetInputState()));
    f.AddLongIntAttr(ATag, QStringLiteral("DisplayState"), static_cast<int32_t>(GetDisplayState()));
    f.AddBooleanAttr(ATag, QStringLiteral("OverRuled"), GetOverruled());
    f.AddBooleanAttr(ATag, QStringLiteral("CanBeOverRuled"), GetCanBeOverruled());
    f.AddBooleanAttr(ATag, QStringLiteral("ReadOnly"), GetReadOnly());
    f.AddBooleanAttr(ATag, QStringLiteral("Enabled"), GetEnabled());
    f.AddBooleanAttr(ATag, QStringLiteral("Utilized"), GetUtilized());
    f.AddBooleanAttr(ATag, QStringLiteral("Modified"), GetModified());
    f.AddBooleanAttr(ATag, QStringLiteral("CanBeModified"), GetCanBeModified());
    f.AddBooleanAttr(ATag, QStringLiteral("IsUsed"), GetIsUsed());
    f.AddBooleanAttr(ATag, QStringLiteral("OutDated"), GetOutDated());
    f.AddBooleanAttr(ATag, QStringLiteral("DoNotCalculate"), GetDoNotCalculate());
    f.AddBooleanAttr(ATag, QStringLiteral("TroubleMaker"), GetTroubleMaker());
    f.AddLongIntAttr(ATag, QStringLiteral("TroubleType"), static_cast<int32_t>(GetTroubleType()));
    f.AddBooleanAttr(ATag, QStringLiteral("CanModify"), GetCanModify());
    f.AddStrAttr(ATag, QStringLiteral("CalcMessage"), GetCalcMessage());
    f.AddLongIntAttr(ATag, QStringLiteral("DetailLevel"), static_cast<int32_t>(GetDetailLevel()));
    f.AddBooleanAttr(ATag, QStringLiteral("ShowAlways"), GetShowAlways());
    f.AddBooleanAttr(ATag, QStringLiteral("Important"), GetImportant());
    f.AddStrAttr(ATag, QStringLiteral("Name"), Name());
    f.AddStrAttr(ATag, QStringLiteral("Caption"), GetCaption());
    f.AddStrAttr(ATag, QStringLiteral("ShortCaption"), GetShortCaption());
    f.AddBooleanAttr(ATag, QStringLiteral("UseInGraphics"), GetUseInGraphics());
    f.AddLongIntAttr(ATag, QStringLiteral("xTimesInUse"), GetXTimesInUse());
}

void TCalcItem::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    // Unlike saving, loading treats a null tag or file as nothing to do. The derived loaders
    // repeat this test because the return here ends only the base part.
    if (!ATag || !AFile) return;
    TFQFile& f = *AFile;
    // Just this flag and the two lists are restored here; Enabled, ReadOnly, the captions and the
    // other attributes keep what the program has set. A missing OutDated keeps the current flag,
    // whereas missing lists replace the present lines with the default.
    SetOutDated(f.AttributeAsBoolean(ATag, QStringLiteral("OutDated"), GetOutDated()));
    // Straight into the lists: loading raises no notes events.
    GetStringListNotes()->SetText(
        f.AttributeAsString(ATag, QStringLiteral("NotesList"), QString()));
    GetStringListComments()->SetText(
        f.AttributeAsString(ATag, QStringLiteral("CommentsList"), QString()));
}

void tCalcString::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TCalcItem::SaveToTag(AFile, ATag);
    if (AFile) AFile->AddStrAttr(ATag, QStringLiteral("Text"), GetText());
}

void tCalcString::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TCalcItem::LoadFromTag(AFile, ATag);
    if (!ATag || !AFile) return;
    LoadOverruledAndModified(*this, *AFile, ATag);
    // A missing attribute hands the current text back to SetText, so the setter runs in either
    // case.
    SetText(AFile->AttributeAsString(ATag, QStringLiteral("Text"), GetText()));
}

void TCalcRelevantString::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    tCalcString::LoadFromTag(AFile, ATag);
    if (!ATag || !AFile) return;
    // Reads the two flags a second time, after the base has called SetText, so the stored flags
    // stand even if setting the text touched them.
    LoadOverruledAndModified(*this, *AFile, ATag);
}

// ---------------------------------------------------------------------------
// Parameters

void TCalcParameter::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TCalcItem::SaveToTag(AFile, ATag);
    if (!AFile) return;
    TFQFile& f = *AFile;
    // Written but not read back by LoadFromTag below, which restores the number from Value and the
    // unit from CalcUnitNo.
    f.AddStrAttr(ATag, QStringLiteral("Text"), GetText());
    f.AddExtendedAttr(ATag, QStringLiteral("Value"), GetValue());
    f.AddLongIntAttr(ATag, QStringLiteral("CalcUnitNo"), GetCalcUnitNo());
    f.AddLongIntAttr(ATag, QStringLiteral("ValueState"), static_cast<int32_t>(GetValueState()));
    f.AddBooleanAttr(ATag, QStringLiteral("IsApproximated"), GetIsApproximated());
    // TCalcParameter::LoadFromTag leaves this one out, so an ordinary parameter keeps the quantity
    // it was built with; tVarQuantityParameter reads it in its own step.
    f.AddLongIntAttr(ATag, QStringLiteral("CalcQuantity"), static_cast<int32_t>(GetCalcQuantity()));
}

void TCalcParameter::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TCalcItem::LoadFromTag(AFile, ATag);
    if (!ATag || !AFile) return;
    TFQFile& f = *AFile;
    LoadOverruledAndModified(*this, f, ATag);
    // The value goes before ValueState and IsApproximated, so whatever setting it does to those
    // two, the stored ones have the last word.
    SetValue(f.AttributeAsFloat(ATag, QStringLiteral("Value"), GetValue()));
    SetCalcUnitNo(static_cast<int32_t>(
        f.AttributeAsInteger(ATag, QStringLiteral("CalcUnitNo"), GetCalcUnitNo())));
    // An ordinal outside the enumeration keeps the current state.
    const int64_t state = f.AttributeAsInteger(ATag, QStringLiteral("ValueState"),
                                               static_cast<int64_t>(GetValueState()));
    if (state >= vsNormal && state <= vsOutdated) SetValueState(static_cast<tValueState>(state));
    SetIsApproximated(
        f.AttributeAsBoolean(ATag, QStringLiteral("IsApproximated"), GetIsApproximated()));
}

void tVarQuantityParameter::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TCalcParameter::LoadFromTag(AFile, ATag);
    // Must follow the base loader, which has by then set the value and has applied the unit number
    // to the old quantity.
    LoadQuantityFromTag(AFile, ATag);
}

void tVarQuantityParameter::LoadQuantityFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!ATag || !AFile) return;
    // The range is tested before the name is looked up, so a negative number or one from
    // cNoQuantity upwards never reaches GetQuantityName. A number in range without a name is
    // refused as well. With CalcQuantity 5 and CalcUnitNo 2, the base has set unit 2 of the old
    // quantity; if 5 is known, it is set here and unit 2 is then applied again, now to quantity 5.
    const int64_t q = AFile->AttributeAsInteger(ATag, QStringLiteral("CalcQuantity"),
                                                static_cast<int64_t>(GetCalcQuantity()));
    // A quantity this program does not know keeps the current one.
    if (q >= 0 && q < static_cast<int64_t>(CalcUnit::cNoQuantity) &&
        !TQuantityArray::GetQuantityName(static_cast<TQuantity>(q)).isEmpty())
        SetCalcQuantity(static_cast<TQuantity>(q));
    // The unit number was applied to the quantity before; it is one of this one.
    SetCalcUnitNo(static_cast<int32_t>(
        AFile->AttributeAsInteger(ATag, QStringLiteral("CalcUnitNo"), GetCalcUnitNo())));
}

void tSoundOutputParameter::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TCalcParameter::SaveToTag(AFile, ATag);
    if (!AFile) return;
    // The three names must match those read in LoadFromTag. Each names a child tag and also starts
    // the attribute names inside it, so the bands stay apart from the parameter's own attributes
    // on ATag.
    const std::pair<const char*, tTerzBand> bands[] = {
        {"lpif", GetLpi_fi()}, {"tlf", GetTL_fi()}, {"lpef", GetLpe_fi()}};
    for (const auto& [name, values] : bands) {
        const QString tagName = QLatin1StringView(name);
        TQorBinaryTag* child = ATag->FindFirstTag(tagName, nullptr, true, true);
        // The index picks both the value and its centre frequency, so the frequency table must
        // cover every entry of tTerzBand.
        for (size_t i = 0; i < values.size(); ++i)
            AFile->AddExtendedAttr(child, BandName(tagName, i), values[i]);
    }
}

void tSoundOutputParameter::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TCalcParameter::LoadFromTag(AFile, ATag);
    if (!ATag || !AFile) return;
    const auto read = [&](const char* Name) {
        const QString tagName = QLatin1StringView(Name);
        TQorBinaryTag* child = ATag->FindFirstTag(tagName, nullptr, true, true);
        tTerzBand values;
        // A band that is not in the file becomes NA instead of keeping its current value, so no
        // old band values mix with loaded ones.
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = AFile->AttributeAsFloat(child, BandName(tagName, i), MathUtil::NA());
        return values;
    };
    // Each spectrum is set as a whole after all its bands have been read, and after the base
    // loader has set the parameter's value.
    SetLpi_fi(read("lpif"));
    SetTL_fi(read("tlf"));
    SetLpe_fi(read("lpef"));
}

// ---------------------------------------------------------------------------
// Switches

void TCalcSwitch::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    // Goes straight to TCalcItem: the names of the steered connectors and items are not stored, so
    // they must come from the program.
    TCalcItem::SaveToTag(AFile, ATag);
    if (AFile)
        AFile->AddLongIntAttr(ATag, QStringLiteral("SwitchStatus"),
                              static_cast<int32_t>(GetSwitchStatus()));
}

void TCalcSwitch::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TCalcItem::LoadFromTag(AFile, ATag);
    if (!ATag || !AFile) return;
    LoadOverruledAndModified(*this, *AFile, ATag);
    // A missing attribute yields the current status, so setting it changes nothing. A stored one
    // goes through SetSwitchStatus and therefore steers the named connectors and items at once, or
    // sets the source if the switch is linked. The range is checked on the 64-bit number, before
    // the cast to the enumeration.
    const int64_t status = AFile->AttributeAsInteger(ATag, QStringLiteral("SwitchStatus"),
                                                     static_cast<int64_t>(GetSwitchStatus()));
    // A status outside the three states reads as undefined.
    SetSwitchStatus(status >= cbUnchecked && status <= cbGrayed
                        ? static_cast<TCheckBoxState>(status)
                        : cbGrayed);
}

void TCustomCalcMultiSwitch::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TCalcItem::SaveToTag(AFile, ATag);
    if (!AFile) return;
    AFile->AddStrAttr(ATag, QStringLiteral("Text"), GetText());
    // Not read back by the loader below, which relies on the values being present already.
    AFile->AddLongIntAttr(ATag, QStringLiteral("ValueCount"), GetValueCount());
}

void TCustomCalcMultiSwitch::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TCalcItem::LoadFromTag(AFile, ATag);
    if (!ATag || !AFile) return;
    // The flags are read before the text, so they are in place when SetText runs and makes the
    // choice.
    LoadOverruledAndModified(*this, *AFile, ATag);
    // The module filled the values before: the text selects its value.
    SetText(AFile->AttributeAsString(ATag, QStringLiteral("Text"), GetText()));
}

void TCalcListSwitch::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TXCalcListSwitch::SaveToTag(AFile, ATag);
    if (AFile) AFile->AddLongIntAttr(ATag, QStringLiteral("SwitchIndex"), GetSwitchStatus());
}

void TCalcListSwitch::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TXCalcListSwitch::LoadFromTag(AFile, ATag);
    if (!ATag || !AFile) return;
    // Read after the base loader, so a stored index overrides the choice made there, and a missing
    // one keeps that choice through the default. An index of 5 is passed on, and -2 becomes -1.
    // 3000000000 also becomes -1, as it exceeds 2147483647 and a plain cast would wrap it to
    // -1294967296.
    const int64_t index = AFile->AttributeAsInteger(ATag, QStringLiteral("SwitchIndex"),
                                                    static_cast<int64_t>(GetSwitchStatus()));
    // An index below -1 or beyond 32 bits reads as no choice.
    SetSwitchStatus(index >= -1 && index <= INT32_MAX ? static_cast<int32_t>(index) : -1);
}

void TLookUpMultiSwitch::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TCalcListSwitch::SaveToTag(AFile, ATag);
    if (AFile) AFile->AddStrAttr(ATag, QStringLiteral("Value"), GetValueKey());
}

void TLookUpMultiSwitch::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TCalcListSwitch::LoadFromTag(AFile, ATag);
    if (!ATag || !AFile) return;
    // The key is applied last, after the text and index handling of the base loaders, so it has
    // the final say. If it is missing, the key that belongs to the state reached so far is set
    // again.
    SetValueKey(AFile->AttributeAsString(ATag, QStringLiteral("Value"), GetValueKey()));
}

void TPipeClassSwitch::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    // Skips TCalcListSwitch, so no SwitchIndex is written by this class; the choice is carried by
    // PipeClass and Text.
    TXCalcListSwitch::SaveToTag(AFile, ATag);
    if (!AFile) return;
    AFile->AddLongIntAttr(ATag, QStringLiteral("PipeClass"), static_cast<int32_t>(GetStandardId()));
    // Language-independent names of the two standards in place of the shown
    // texts; SetText maps them back when the file is read.
    switch (GetSwitchStatus()) {
    // Index 0 and 1 are tied to these two names. Changing the order of the choices means changing
    // the cases too, and the strings must stay ones that SetText accepts.
    case 0:
        AFile->AddStrAttr(ATag, QStringLiteral("Text"), QStringLiteral("ANSI"));
        break;
    case 1:
        AFile->AddStrAttr(ATag, QStringLiteral("Text"), QStringLiteral("DIN"));
        break;
    // With no choice (-1) or any other index, no language-independent name is added.
    default:
        break;
    }
}

void TPipeClassSwitch::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    TXCalcListSwitch::LoadFromTag(AFile, ATag);
    if (!ATag || !AFile) return;
    // The base loader has run before, so a file without PipeClass falls back to the class the
    // switch has after that step. A number outside pcUnknown to pcEN1092 is replaced before the
    // cast.
    const int64_t pipeClass = AFile->AttributeAsInteger(ATag, QStringLiteral("PipeClass"),
                                                        static_cast<int64_t>(GetStandardId()));
    // A pipe class this program does not know reads as unknown.
    SetStandardId(pipeClass >= pcUnknown && pipeClass <= pcEN1092
                      ? static_cast<tPipeClass>(pipeClass)
                      : pcUnknown);
    // If the status is still -1 after the steps above, for example because an unknown class was
    // set, pcEN1092 serves as the default. This has to be the last step, since the assignment
    // above could undo it.
    if (GetSwitchStatus() == -1) SetStandardId(pcEN1092);
}
