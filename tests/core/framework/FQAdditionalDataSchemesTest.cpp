#include "CalcActiveDocument.h"
#include "CalcTestDocument.h"

#include "base/forms/UCheckComServer.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/text/StrFuncBasic.h"
#include "core/document/UFQFormula.h"
#include "core/framework/FQAddDataTypes.h"
#include "core/framework/FQAdditionalData.h"
#include "core/windows/UMainOptions.h"
#include "tests/base/rtl/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <map>

namespace {

// A document of a class the calculation-kind table knows (pipe sizing).
class TSCMSizing : public TPumpDocument {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TSCMSizing(QObject* AOwner = nullptr) : TPumpDocument(AOwner) {}
};

// Registered for the life of the process: the kind table keeps what it found.
const TClassInfo cSizingDocument{QStringLiteral("TSCMSizing"), nullptr,
                                 [](QObject* AOwner) { return new TSCMSizing(AOwner); }};

QByteArray ReadBytes(const QString& FileName) {
    QFile file(FileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& FileName, const QByteArray& Bytes) {
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    QFile file(FileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(Bytes), Bytes.size());
}

// A short string of the stream: a length byte and the bytes.
QByteArray Short(const QByteArray& Text) {
    return char(Text.size()) + Text;
}

template <class T> QByteArray Raw(const T& Value, int Size = sizeof(T)) {
    return QByteArray(reinterpret_cast<const char*>(&Value), Size);
}

QByteArray Zeros(int Count) {
    return QByteArray(Count, '\0');
}

TFQAdditionalData* AddField(TFQAdditionalDatas& List, TFQAdditionalDataClass Kind,
                            const QString& Name, const QString& Caption = QString(),
                            const QString& ShortCaption = QString()) {
    TFQAdditionalData* field = List.Add(Kind);
    field->SetName(Name);
    if (auto* longCaption = qobject_cast<TFQAddDataLongCaption*>(field))
        longCaption->SetCaption(Caption);
    if (auto* captions = qobject_cast<TFQAddDataCaptions*>(field))
        captions->SetShortCaption(ShortCaption);
    return field;
}

QString Caption(const TFQAdditionalData* Field) {
    const auto* field = qobject_cast<const TFQAddDataLongCaption*>(Field);
    return field ? field->Caption() : QString();
}

QString ShortCaption(const TFQAdditionalData* Field) {
    const auto* field = qobject_cast<const TFQAddDataCaptions*>(Field);
    return field ? field->ShortCaption() : QString();
}

QStringList Names(const TFQAdditionalDatas& List) {
    QStringList names;
    for (int32_t i = 0; i < List.Count(); ++i)
        names.append(List.Items(i)->Name());
    return names;
}

void SetFormulaText(TFQAdditionalData* Field, const QString& Text) {
    TFQFormula formula;
    formula.SetName(QStringLiteral("F"));
    formula.SetFormula(Text);
    qobject_cast<TFQAddDataCaptions*>(Field)->SetFormula(&formula);
}

// The program's template folders below a temporary folder, the message boxes
// answered and recorded, and the program not running as automation server.
class SchemeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fOptions = UMainOptions::MainOptions();
        fSavedScheme = fOptions->DefaultAddDataScheme();
        fSavedSchemes.Assign(*fOptions->DefaultAddDataSchemes());
        // One scheme for all, as the program starts, whatever an earlier test chose.
        fOptions->SetOnlyOneDefaultADS(true);
        fPublic = fDir.filePath(QStringLiteral("public")) + u'/';
        QDir().mkpath(fPublic);
        fOptions->SetPublicTemplatePath(fPublic);
        fPrivate = fOptions->GetPrivateTemplatePath();
        ASSERT_FALSE(fPrivate.isEmpty());
        QDir().mkpath(fPrivate);
        RemovePrivateSchemes();
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Boxes.push_back(Content.Text);
            return Answer;
        });
    }

    void TearDown() override {
        YRKComCtrls::SetMessageDlgHook(nullptr);
        UCheckComServer::CheckComServer().SetIsCOMServer(false);
        RemovePrivateSchemes();
        fOptions->SetPublicTemplatePath(QString());
        fOptions->SetOnlyOneDefaultADS(true);
        fOptions->SetDefaultAddDataScheme(fSavedScheme);
        fOptions->DefaultAddDataSchemes()->Assign(fSavedSchemes);
    }

    void RemovePrivateSchemes() {
        QDir dir(fPrivate);
        for (const QString& name : dir.entryList({QStringLiteral("*.adt*")}, QDir::Files))
            dir.remove(name);
    }

    // A scheme file of one string field of that name.
    void WriteScheme(const QString& FileName, const QString& FieldName) {
        TFQAdditionalDatas scheme;
        AddField(scheme, TFQAddDataStr::ClassInfo(), FieldName);
        ASSERT_TRUE(scheme.SaveToFile(FileName));
    }

    QTemporaryDir fDir;
    TMainOptions* fOptions = nullptr;
    QString fSavedScheme;
    TStringList fSavedSchemes;
    QString fPublic;
    QString fPrivate;
    QStringList Boxes;
    TModalResult Answer = mrYes;
};

} // namespace

// ---- the file -----------------------------------------------------------------------

TEST_F(SchemeTest, OneIntegerFieldIsWrittenByteForByte) {
    TFQAdditionalDatas list;
    AddField(list, TFQAddDataInt::ClassInfo(), QStringLiteral("A"));
    const QString file = fPublic + QStringLiteral("A.adt");
    ASSERT_TRUE(list.SaveToFile(file));
    const QByteArray expected = "TPF0" + Short("TFQAdditionalDatas") + Zeros(1) + Short("Items") +
                                "\x01" + "\x02\x01" + Short("TFQAddDataInt") + Zeros(1) +
                                Short("Name") + "\x06" + Short("A") + Short("Data") + "\x02" +
                                Zeros(1) + Zeros(5);
    EXPECT_EQ(ReadBytes(file).toHex(' '), expected.toHex(' '));
}

TEST_F(SchemeTest, EveryKindComesBackFromItsFile) {
    TFQAdditionalDatas list;
    auto* number = qobject_cast<TFQAddDataInt*>(AddField(
        list, TFQAddDataInt::ClassInfo(), QStringLiteral("I"), QStringLiteral("Ganz"), "g"));
    number->SetData(-70000);
    number->SetNote(QStringLiteral("Notiz"));
    number->SetPermanentlyVisible(cbChecked);
    qobject_cast<TFQAddDataFloat*>(AddField(list, TFQAddDataFloat::ClassInfo(), "F", "Zahl"))
        ->SetData(2.5L);
    qobject_cast<TFQAddDataDate*>(AddField(list, TFQAddDataDate::ClassInfo(), "D", "Tag"))
        ->SetData(45000.5);
    qobject_cast<TFQAddDataBool*>(AddField(list, TFQAddDataBool::ClassInfo(), "B", "Ja?"))
        ->SetData(true);
    TFQAdditionalData* text =
        AddField(list, TFQAddDataStr::ClassInfo(), "S", QStringLiteral("Groesse äöü"), "Gr");
    text->SetDataStr(QStringLiteral("Maße"));
    text->SetWantSaveValue(true);
    SetFormulaText(text, QStringLiteral("1+1"));
    AddField(list, TFQAddDataMemo::ClassInfo(), "M")->SetDataStr(QStringLiteral("a\r\nb"));
    auto* parameter = qobject_cast<TFQAddDataParameter*>(
        AddField(list, TFQAddDataParameter::ClassInfo(), "P", "Druck", "p"));
    parameter->CalcItem()->SetCalcQuantity(qPressureBar);
    parameter->CalcItem()->SetCalcUnitNo(1);
    parameter->CalcItem()->SetValue(3);
    AddField(list, TFQAddDataLine::ClassInfo(), "L")->SetPermanentlyVisible(cbUnchecked);
    AddField(list, TFQAddDataHeader::ClassInfo(), "H", "Kopf");

    const QString file = fPublic + QStringLiteral("Alle.adt");
    ASSERT_TRUE(list.SaveToFile(file));
    TFQAdditionalDatas read;
    ASSERT_TRUE(read.LoadFromFile(file, false));
    ASSERT_EQ(read.Count(), list.Count());
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TFQAdditionalData* a = list.Items(i);
        const TFQAdditionalData* b = read.Items(i);
        SCOPED_TRACE(a->Name().toStdString());
        EXPECT_EQ(b->ClassType(), a->ClassType());
        EXPECT_EQ(b->Name(), a->Name());
        EXPECT_EQ(b->GetNote(), a->GetNote());
        EXPECT_EQ(b->WantSaveValue(), a->WantSaveValue());
        EXPECT_EQ(b->PermanentlyVisible(), a->PermanentlyVisible());
        EXPECT_EQ(Caption(b), Caption(a));
        EXPECT_EQ(ShortCaption(b), ShortCaption(a));
        EXPECT_EQ(b->DataStr(), a->DataStr());
        if (const auto* captions = qobject_cast<const TFQAddDataCaptions*>(a)) {
            EXPECT_EQ(qobject_cast<const TFQAddDataCaptions*>(b)->Formula()->Formula(),
                      captions->Formula()->Formula());
        }
    }
    EXPECT_EQ(qobject_cast<TFQAddDataFloat*>(read.Items(1))->Data(), 2.5L);
    EXPECT_EQ(qobject_cast<TFQAddDataDate*>(read.Items(2))->Data(), 45000.5);
    const auto* back = qobject_cast<TFQAddDataParameter*>(read.Items(6));
    EXPECT_EQ(back->CalcItem()->GetCalcQuantity(), qPressureBar);
    EXPECT_EQ(back->CalcItem()->GetCalcUnitNo(), 1);
    EXPECT_EQ(back->CalcItem()->GetValue(), 3);
}

TEST_F(SchemeTest, ReaderTakesEveryTextTagAndEveryFloatTag) {
    const auto field = [](const QByteArray& Kind, const QByteArray& Name, const QByteArray& Data) {
        return Short(Kind) + Zeros(1) + Short("Name") + "\x06" + Short(Name) + Short("Data") +
               Data + Zeros(2);
    };
    const long double extended = 1.5L;
    const char16_t wide[] = u"äb";
    QByteArray bytes =
        "TPF0" + Short("TFQAdditionalDatas") + Zeros(1) + Short("Items") + "\x01" + "\x02\x07";
    bytes += field("TFQAddDataStr", "T6", "\x06" + Short("abc"));
    bytes += field("TFQAddDataStr", "T12", "\x0C" + Raw<int32_t>(4) + "abcd");
    bytes += field("TFQAddDataStr", "T18", "\x12" + Raw<int32_t>(2) + Raw(wide, 4));
    bytes += field("TFQAddDataStr", "T20", "\x14" + Raw<int32_t>(3) + "\xC3\xB6x");
    bytes += field("TFQAddDataFloat", "F5", "\x05" + Raw(extended, 10));
    bytes += field("TFQAddDataFloat", "F17", "\x11" + Raw(2.25));
    bytes += field("TFQAddDataFloat", "F21", "\x15" + Raw(3.5));
    bytes += Zeros(3);
    const QString file = fPublic + QStringLiteral("Tags.adt");
    WriteBytes(file, bytes);

    TFQAdditionalDatas read;
    ASSERT_TRUE(read.LoadFromFile(file, false));
    ASSERT_EQ(read.Count(), 7);
    EXPECT_EQ(read.Items(0)->DataStr(), QStringLiteral("abc"));
    EXPECT_EQ(read.Items(1)->DataStr(), QStringLiteral("abcd"));
    EXPECT_EQ(read.Items(2)->DataStr(), QStringLiteral("äb"));
    EXPECT_EQ(read.Items(3)->DataStr(), QStringLiteral("öx"));
    EXPECT_EQ(qobject_cast<TFQAddDataFloat*>(read.Items(4))->Data(), 1.5L);
    EXPECT_EQ(qobject_cast<TFQAddDataFloat*>(read.Items(5))->Data(), 2.25L);
    EXPECT_EQ(qobject_cast<TFQAddDataFloat*>(read.Items(6))->Data(), 3.5L);
}

TEST_F(SchemeTest, FileWithoutSignatureOrCutShortRaisesAndKeepsTheFields) {
    TFQAdditionalDatas scheme;
    AddField(scheme, TFQAddDataInt::ClassInfo(), "Nummer", "Nr")->SetDataStr("7");
    AddField(scheme, TFQAddDataStr::ClassInfo(), "Text", QStringLiteral("Überschrift"));
    AddField(scheme, TFQAddDataMemo::ClassInfo(), "Memo")->SetDataStr("a\r\nb");
    const QString good = fPublic + QStringLiteral("Gut.adt");
    ASSERT_TRUE(scheme.SaveToFile(good));
    const QByteArray whole = ReadBytes(good);

    TFQAdditionalDatas list;
    AddField(list, TFQAddDataStr::ClassInfo(), "Alt")->SetDataStr("bleibt");
    const QString bad = fPublic + QStringLiteral("Kaputt.adt");
    WriteBytes(bad, "TPF1" + whole.mid(4));
    EXPECT_THROW(list.LoadFromFile(bad, false), EReadError);
    for (qsizetype size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        WriteBytes(bad, whole.left(size));
        EXPECT_THROW(list.LoadFromFile(bad, true), Exception);
        EXPECT_THROW(list.MergeFile(bad, {}, true), Exception);
        ASSERT_EQ(Names(list), QStringList{QStringLiteral("Alt")});
        EXPECT_EQ(list.Items(0)->DataStr(), QStringLiteral("bleibt"));
    }
    EXPECT_THROW(list.LoadFromFile(fPublic + QStringLiteral("Fehlt.adt"), false), EFOpenError);
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(SchemeTest, WriteThatFailsLeavesTheFormerFile) {
    const QString file = fPublic + QStringLiteral("Alt.adt");
    WriteScheme(file, QStringLiteral("Alt"));
    const QByteArray former = ReadBytes(file);
    TFQAdditionalDatas bigger;
    for (int i = 0; i < 50; ++i)
        AddField(bigger, TFQAddDataStr::ClassInfo(), QStringLiteral("Feld%1").arg(i));
    {
        const TFileSizeLimit limit(former.size() + 16);
        ASSERT_TRUE(limit.Active());
        EXPECT_THROW(bigger.SaveToFile(file), Exception);
    }
    EXPECT_EQ(ReadBytes(file), former);
}

// ---- merging ------------------------------------------------------------------------

TEST_F(SchemeTest, MergedSchemeFieldTakesItsKindPositionAndCaptions) {
    TFQAdditionalDatas scheme;
    AddField(scheme, TFQAddDataInt::ClassInfo(), "N", QStringLiteral("Nummer"), "Nr");
    ASSERT_TRUE(scheme.SaveToFile(fPublic + QStringLiteral("Nummern.adt")));

    const struct {
        const char* Text;
        int32_t Number;
    } cases[] = {{"12", 12}, {"x", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TActiveDocument<TPumpDocument> pump;
        TFQAdditionalDatas* own = pump.document.AdditionalDatas();
        AddField(*own, TFQAddDataStr::ClassInfo(), "X", "Anderes");
        TFQAdditionalData* old = AddField(*own, TFQAddDataStr::ClassInfo(), "N", "Alt", "a");
        old->SetDataStr(QString::fromLatin1(c.Text));
        ASSERT_TRUE(own->MergeScheme(QStringLiteral("Nummern"), false, {}, true));
        ASSERT_EQ(Names(*own), (QStringList{"N", "X"}));
        const auto* number = qobject_cast<TFQAddDataInt*>(own->Items(0));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->Data(), c.Number);
        EXPECT_EQ(number->Caption(), QStringLiteral("Nummer"));
        EXPECT_EQ(number->ShortCaption(), QStringLiteral("Nr"));
        EXPECT_EQ(Caption(own->Items(1)), QStringLiteral("Anderes"));
    }
}

TEST_F(SchemeTest, MergeOptionsAddNumberedNamesOrKeepCaptions) {
    TFQAdditionalDatas scheme;
    AddField(scheme, TFQAddDataInt::ClassInfo(), "N", "Neu", "n");
    AddField(scheme, TFQAddDataStr::ClassInfo(), "M", "Em");

    TFQAdditionalDatas dubs;
    AddField(dubs, TFQAddDataInt::ClassInfo(), "A");
    AddField(dubs, TFQAddDataInt::ClassInfo(), "N", "Alt", "a");
    ASSERT_TRUE(dubs.Merge(&scheme, {admoDubNames}));
    EXPECT_EQ(Names(dubs), (QStringList{"N0", "M", "A", "N"}));
    EXPECT_EQ(Caption(dubs.Items(0)), QStringLiteral("Neu"));
    EXPECT_EQ(Caption(dubs.Items(3)), QStringLiteral("Alt"));

    TFQAdditionalDatas kept;
    AddField(kept, TFQAddDataInt::ClassInfo(), "A");
    auto* matched =
        qobject_cast<TFQAddDataInt*>(AddField(kept, TFQAddDataInt::ClassInfo(), "n", "Alt", "a"));
    matched->SetData(5);
    matched->SetNote(QStringLiteral("bleibt"));
    ASSERT_TRUE(kept.Merge(&scheme, {admoLeaveCaptions}));
    EXPECT_EQ(Names(kept), (QStringList{"n", "M", "A"}));
    EXPECT_EQ(kept.Items(0), matched);
    EXPECT_EQ(matched->Caption(), QStringLiteral("Alt"));
    EXPECT_EQ(matched->ShortCaption(), QStringLiteral("a"));
    EXPECT_EQ(matched->Data(), 5);
    EXPECT_EQ(matched->GetNote(), QStringLiteral("bleibt"));

    // Without options the matched field of the same kind keeps all but its captions.
    ASSERT_TRUE(kept.Merge(&scheme, {}));
    EXPECT_EQ(Names(kept), (QStringList{"n", "M", "A"}));
    EXPECT_EQ(matched->Caption(), QStringLiteral("Neu"));
    EXPECT_EQ(matched->Data(), 5);
    EXPECT_FALSE(kept.Merge(nullptr, {}));
}

TEST_F(SchemeTest, FieldsTheSchemeLacksStayBehindTheMergedOnes) {
    TFQAdditionalDatas scheme;
    AddField(scheme, TFQAddDataStr::ClassInfo(), "C");
    AddField(scheme, TFQAddDataStr::ClassInfo(), "Neu");
    AddField(scheme, TFQAddDataStr::ClassInfo(), "A");
    TFQAdditionalDatas list;
    for (const char* name : {"A", "B", "C", "D"})
        AddField(list, TFQAddDataStr::ClassInfo(), QString::fromLatin1(name));
    ASSERT_TRUE(list.Merge(&scheme, {}));
    EXPECT_EQ(Names(list), (QStringList{"C", "Neu", "A", "B", "D"}));
    // A second merge finds everything in place.
    ASSERT_TRUE(list.Merge(&scheme, {}));
    EXPECT_EQ(Names(list), (QStringList{"C", "Neu", "A", "B", "D"}));
}

// ---- schemes by name ----------------------------------------------------------------

TEST_F(SchemeTest, SavedSchemeKeepsOnlyTheValuesThatBelongToIt) {
    TFQAdditionalDatas list;
    qobject_cast<TFQAddDataInt*>(AddField(list, TFQAddDataInt::ClassInfo(), "I"))->SetData(5);
    qobject_cast<TFQAddDataBool*>(AddField(list, TFQAddDataBool::ClassInfo(), "B"))->SetData(true);
    AddField(list, TFQAddDataStr::ClassInfo(), "S")->SetDataStr("weg");
    TFQAdditionalData* kept = AddField(list, TFQAddDataStr::ClassInfo(), "K");
    kept->SetDataStr("bleibt");
    kept->SetWantSaveValue(true);

    ASSERT_TRUE(list.SaveScheme(QStringLiteral("Werte"), false, dtNo));
    const QString file = fPublic + QStringLiteral("Werte.adt");
    const QByteArray bytes = ReadBytes(file);
    EXPECT_TRUE(bytes.contains(Short("TFQAddDataInt") + Zeros(1) + Short("Name") + "\x06" +
                               Short("I") + Short("Data") + "\x02" + Zeros(1)));
    EXPECT_TRUE(bytes.contains(Short("TFQAddDataBool") + Zeros(1) + Short("Name") + "\x06" +
                               Short("B") + Short("Data") + "\x08"));
    EXPECT_FALSE(bytes.contains("weg"));
    EXPECT_TRUE(bytes.contains("bleibt"));
    // The list itself keeps its values.
    EXPECT_EQ(list.Items(0)->DataStr(), QStringLiteral("5"));
    EXPECT_EQ(list.Items(2)->DataStr(), QStringLiteral("weg"));

    TFQAdditionalDatas read;
    ASSERT_TRUE(read.LoadScheme(QStringLiteral("Werte"), false));
    ASSERT_EQ(read.Count(), 4);
    EXPECT_EQ(qobject_cast<TFQAddDataInt*>(read.Items(0))->Data(), 0);
    EXPECT_FALSE(qobject_cast<TFQAddDataBool*>(read.Items(1))->Data());
    EXPECT_EQ(read.Items(2)->DataStr(), QString());
    EXPECT_EQ(read.Items(3)->DataStr(), QStringLiteral("bleibt"));

    // An existing scheme is not overwritten with dtNo.
    AddField(list, TFQAddDataStr::ClassInfo(), "Mehr");
    EXPECT_FALSE(list.SaveScheme(QStringLiteral("Werte"), false, dtNo));
    EXPECT_EQ(ReadBytes(file), bytes);
    EXPECT_TRUE(Boxes.isEmpty());

    // On the screen dtDlg asks; No keeps the file, Yes is asked once more on writing.
    Answer = mrNo;
    EXPECT_FALSE(list.SaveScheme(QStringLiteral("Werte"), false, dtDlg));
    EXPECT_EQ(ReadBytes(file), bytes);
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_EQ(Boxes[0], QStringLiteral("Das Schema existiert bereits.\rMoechten Sie das "
                                       "bestehende Schema ueberschreiben?"));
    Answer = mrYes;
    EXPECT_TRUE(list.SaveScheme(QStringLiteral("Werte"), false, dtDlg));
    EXPECT_EQ(Boxes.size(), 3);
    EXPECT_TRUE(ReadBytes(file).contains("Mehr"));
}

TEST_F(SchemeTest, MissingSchemeAnswersFalseAndChangesNothing) {
    TFQAdditionalDatas list;
    AddField(list, TFQAddDataStr::ClassInfo(), "Alt");
    EXPECT_FALSE(FQAdditionalData::AddDataSchemeExists(QStringLiteral("Fehlt"), false));
    EXPECT_FALSE(list.LoadScheme(QStringLiteral("Fehlt"), false));
    EXPECT_FALSE(list.MergeScheme(QStringLiteral("Fehlt"), true, {}, true));
    EXPECT_FALSE(list.DeleteScheme(QStringLiteral("Fehlt"), false));
    EXPECT_FALSE(list.LoadScheme(QString(), false));
    EXPECT_EQ(list.OverlappedFields(QStringLiteral("Fehlt"), false), QString());
    list.DeleteUniqueFields(QStringLiteral("Fehlt"), false);
    EXPECT_EQ(Names(list), QStringList{QStringLiteral("Alt")});

    // A scheme of the other folder is not this one's.
    ASSERT_TRUE(list.SaveScheme(QStringLiteral("Eigen"), true, dtNo));
    EXPECT_TRUE(QFile::exists(fPrivate + QStringLiteral("Eigen.adt")));
    EXPECT_FALSE(list.LoadScheme(QStringLiteral("Eigen"), false));
    EXPECT_TRUE(list.DeleteScheme(QStringLiteral("Eigen"), true));
    EXPECT_FALSE(QFile::exists(fPrivate + QStringLiteral("Eigen.adt")));
}

TEST_F(SchemeTest, NameWithSlashIsAFileAndANameReadsItsLanguageVariant) {
    tYRKDictionary* dictionary = YRKComCtrls::YRKDictionary();
    ASSERT_FALSE(dictionary->Active());
    const QString savedDictionary = dictionary->FileName();
    const QString mld = fDir.filePath(QStringLiteral("test.mld"));
    WriteBytes(mld, "FLUVON-MLD\t1\nLANG\tde\nLANG\ten\n");
    dictionary->SetFileName(mld);
    dictionary->Open();
    dictionary->SetLanguage(dictionary->IndexOfLanguage(QStringLiteral("en")));

    const QString own = fDir.filePath(QStringLiteral("eigen/x"));
    WriteScheme(own + QStringLiteral(".adt"), QStringLiteral("Datei"));
    WriteScheme(own + QStringLiteral(".adt.en"), QStringLiteral("Englisch"));
    EXPECT_EQ(FQAdditionalData::SchemeFileName(own, true, false), own + QStringLiteral(".adt"));
    const QString capitals = fDir.filePath(QStringLiteral("eigen/z.ADT"));
    EXPECT_EQ(FQAdditionalData::SchemeFileName(capitals, false, true), capitals);
    EXPECT_EQ(FQAdditionalData::SchemeFileName(own + QStringLiteral("y"), false, false), QString());
    EXPECT_EQ(FQAdditionalData::SchemeFileName(own + QStringLiteral("y"), false, true),
              own + QStringLiteral("y.adt"));
    TFQAdditionalDatas list;
    ASSERT_TRUE(list.LoadScheme(own, false));
    EXPECT_EQ(Names(list), QStringList{QStringLiteral("Datei")});

    WriteScheme(fPublic + QStringLiteral("Tag.adt"), QStringLiteral("Deutsch"));
    WriteScheme(fPublic + QStringLiteral("Tag.adt.en"), QStringLiteral("Englisch"));
    EXPECT_EQ(FQAdditionalData::SchemeFileName(QStringLiteral("Tag"), false, false),
              fPublic + QStringLiteral("Tag.adt.en"));
    ASSERT_TRUE(list.LoadScheme(QStringLiteral("Tag"), false));
    EXPECT_EQ(Names(list), QStringList{QStringLiteral("Englisch")});
    dictionary->SetLanguage(dictionary->IndexOfLanguage(QStringLiteral("de")));
    ASSERT_TRUE(list.LoadScheme(QStringLiteral("Tag"), false));
    EXPECT_EQ(Names(list), QStringList{QStringLiteral("Deutsch")});

    dictionary->Close();
    dictionary->SetFileName(savedDictionary);
}

TEST_F(SchemeTest, DefaultSchemeIsTheSingleOneOrThatOfTheDocumentsClass) {
    ClassRegistry::RegisterClass(&cSizingDocument);
    WriteScheme(fPublic + QStringLiteral("Tag.adt"), QStringLiteral("Tag"));
    WriteScheme(fPrivate + QStringLiteral("Auslegung.adt"), QStringLiteral("Auslegung"));
    fOptions->SetDefaultAddDataSchemeSCM(&cSizingDocument, QStringLiteral("Auslegung:private"));

    TActiveDocument<TSCMSizing> sizing;
    TFQAdditionalDatas* own = sizing.document.AdditionalDatas();
    AddField(*own, TFQAddDataStr::ClassInfo(), "Alt");
    own->ResetToDefaultScheme();
    EXPECT_EQ(Names(*own), QStringList{QStringLiteral("Tag")});

    fOptions->SetOnlyOneDefaultADS(false);
    own->ResetToDefaultScheme();
    EXPECT_EQ(Names(*own), QStringList{QStringLiteral("Auslegung")});
    // A class without an entry gets no scheme.
    TActiveDocument<TPumpDocument> pump;
    pump.document.AdditionalDatas()->ResetToDefaultScheme();
    EXPECT_EQ(pump.document.AdditionalDatas()->Count(), 0);
    // With one scheme for all, also a class outside the table gets it.
    fOptions->SetOnlyOneDefaultADS(true);
    pump.document.AdditionalDatas()->ResetToDefaultScheme();
    EXPECT_EQ(Names(*pump.document.AdditionalDatas()), QStringList{QStringLiteral("Tag")});

    TFQAdditionalDatas free;
    AddField(free, TFQAddDataStr::ClassInfo(), "Alt");
    free.ResetToDefaultScheme();
    EXPECT_EQ(free.Count(), 0);
}

TEST_F(SchemeTest, ComparisonListsFieldsByCaptionOrNameAndDeletesFromTheEnd) {
    TFQAdditionalDatas scheme;
    AddField(scheme, TFQAddDataStr::ClassInfo(), "a");
    AddField(scheme, TFQAddDataHeader::ClassInfo(), "H");
    AddField(scheme, TFQAddDataStr::ClassInfo(), "NurImSchema");
    ASSERT_TRUE(scheme.SaveScheme(QStringLiteral("Vergleich"), false, dtNo));

    // Outlives the list: the fields that stay report their end too.
    QStringList deleted;
    TFQAdditionalDatas list;
    AddField(list, TFQAddDataStr::ClassInfo(), "A", "Alpha")->SetDataStr("1");
    AddField(list, TFQAddDataLine::ClassInfo(), "L");
    AddField(list, TFQAddDataInt::ClassInfo(), "B", "Beta");
    AddField(list, TFQAddDataStr::ClassInfo(), "C", "Gamma");
    AddField(list, TFQAddDataHeader::ClassInfo(), "H", "Kopf");
    const QString name = QStringLiteral("Vergleich");
    EXPECT_EQ(list.OverlappedFields(name, false), QStringLiteral("Alpha, <H>"));
    EXPECT_EQ(list.UniqueFields(name, false), QStringLiteral("<L>, Beta, Gamma"));
    EXPECT_EQ(list.UniqueFieldsWithData(name, false), QStringLiteral("Beta"));
    EXPECT_EQ(list.UniqueFields(fPublic + QStringLiteral("Vergleich.adt")),
              QStringLiteral("<L>, Beta, Gamma"));

    for (int32_t i = 0; i < list.Count(); ++i) {
        const QString fieldName = list.Items(i)->Name();
        QObject::connect(list.Items(i), &QObject::destroyed,
                         [&deleted, fieldName] { deleted.append(fieldName); });
    }
    list.DeleteUniqueFields(name, false);
    EXPECT_EQ(Names(list), (QStringList{"A", "H"}));
    EXPECT_EQ(deleted, (QStringList{"C", "B", "L"}));
}

// ---- names from automation and the automation server --------------------------------

TEST_F(SchemeTest, AutomationNamesThatAreNoPlainNamesReachNoFile) {
    const QString above = fDir.filePath(QStringLiteral("x.adt"));
    const QString elsewhere = fDir.filePath(QStringLiteral("anderswo/x"));
    WriteScheme(above, QStringLiteral("Oben"));
    WriteScheme(elsewhere + QStringLiteral(".adt"), QStringLiteral("Anderswo"));
    const auto files = [this] {
        std::map<QString, QByteArray> all;
        QDirIterator it(fDir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            all[file] = ReadBytes(file);
        }
        return all;
    };
    const auto before = files();

    UCheckComServer::CheckComServer().SetIsCOMServer(true);
    TFQAdditionalDatas list;
    AddField(list, TFQAddDataStr::ClassInfo(), "Alt");
    for (const QString& name : {QStringLiteral("../x"), elsewhere, QStringLiteral("..\\x"),
                                QStringLiteral("a\\b"), QStringLiteral("..")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(FQAdditionalData::SchemeFileName(name, false, true), QString());
        EXPECT_FALSE(FQAdditionalData::AddDataSchemeExists(name, false));
        EXPECT_FALSE(list.LoadScheme(name, false));
        EXPECT_FALSE(list.MergeScheme(name, false, {admoDubs, admoDubNames}, false));
        EXPECT_FALSE(list.SaveScheme(name, false, dtYes));
        EXPECT_FALSE(list.DeleteScheme(name, false));
        EXPECT_EQ(list.UniqueFields(name, false), QString());
    }
    EXPECT_EQ(Names(list), QStringList{QStringLiteral("Alt")});
    EXPECT_EQ(files(), before);
    // A plain name is a scheme of the template folder.
    EXPECT_TRUE(list.SaveScheme(QStringLiteral("Eigen"), false, dtYes));
    EXPECT_TRUE(QFile::exists(fPublic + QStringLiteral("Eigen.adt")));

    // The program's own dialogs name files by path.
    UCheckComServer::CheckComServer().SetIsCOMServer(false);
    EXPECT_TRUE(list.LoadScheme(elsewhere, false));
    EXPECT_EQ(Names(list), QStringList{QStringLiteral("Anderswo")});
    EXPECT_TRUE(list.LoadScheme(fPublic + QStringLiteral("../x"), false));
    EXPECT_EQ(Names(list), QStringList{QStringLiteral("Oben")});
}

TEST_F(SchemeTest, AutomationServerShowsNoBoxAndOverwritesOnlyWhenTold) {
    const QString file = fPublic + QStringLiteral("Da.adt");
    WriteScheme(file, QStringLiteral("Alt"));
    const QByteArray former = ReadBytes(file);
    UCheckComServer::CheckComServer().SetIsCOMServer(true);
    TFQAdditionalDatas list;
    AddField(list, TFQAddDataStr::ClassInfo(), "Neu");
    EXPECT_FALSE(list.SaveScheme(QStringLiteral("Da"), false, dtDlg));
    EXPECT_FALSE(list.SaveScheme(QStringLiteral("Da"), false, dtNo));
    EXPECT_FALSE(list.SaveToFile(file));
    EXPECT_EQ(ReadBytes(file), former);
    EXPECT_TRUE(list.SaveScheme(QStringLiteral("Da"), false, dtYes));
    TFQAdditionalDatas read;
    ASSERT_TRUE(read.LoadScheme(QStringLiteral("Da"), false));
    EXPECT_EQ(Names(read), QStringList{QStringLiteral("Neu")});
    EXPECT_TRUE(Boxes.isEmpty());
}

#include "FQAdditionalDataSchemesTest.moc"
