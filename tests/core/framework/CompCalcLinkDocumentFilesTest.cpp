#include "CalcActiveDocument.h"
#include "CalcFileTestDocument.h"

#include "base/rtl/ClassRegistry.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/FQAdditionalData.h"
#include "core/windows/UMainOptions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CompCalcLinkDocumentFilesTest {

namespace {

const TClassInfo cValveMainClass{
    QStringLiteral("TValveMainModule"), nullptr,
    [](QObject* owner) -> QObject* { return new TValveMainModule(owner); }};
const TClassRegistration cValveMainRegistration(&cValveMainClass);

QByteArray ReadBytes(const QString& FileName) {
    QFile file(FileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tag tree of a file with what changes on every save set to fixed values:
// the file's save counter and date and the modification time of the calculation.
QByteArray NormalisedPayload(const QString& FileName) {
    TFQFile file;
    file.Load(FileName);
    file.AddLongIntAttr(file.InfoTag(), QStringLiteral("SaveCounter"), 0);
    file.AddDateTimeAttr(file.InfoTag(), QStringLiteral("SaveDate"), 0);
    if (TQorBinaryTag* modified = file.ParameterTag(QStringLiteral("WhenModified"))) {
        file.AddExtendedAttr(modified, QStringLiteral("Value"), 0);
        file.AddStrAttr(modified, QStringLiteral("Text"), QString());
        file.AddStrAttr(modified, QStringLiteral("DisplayText"), QString());
    }
    TMemoryStream bytes;
    file.StreamData()->SaveToStream(bytes);
    return bytes.Bytes();
}

// An active valve with a value in every kind of item, as a window sets it up.
struct ActiveValve : TActiveDocument<TValveDocument> {
    void Fill() {
        document.Identifier()->SetText(QStringLiteral("PV-101 Zulauf"));
        document.Inlet()->SetCalcUnitNo(1);
        document.Inlet()->SetText(QStringLiteral("8"));
        document.Stroke()->SetText(QStringLiteral("0.02"));
        document.Throttled()->SetChecked(true);
        document.Direction()->SetSwitchStatus(2);
        document.SetOriginalAuthor(QStringLiteral("Anna"));
    }
};

// Restores the remembered answers of the version questions afterwards.
struct QueryMemory {
    QueryMemory() : saved(CompCalcLink::cQueryMessages) {}
    ~QueryMemory() { CompCalcLink::cQueryMessages = saved; }
    TEnumArray<tQueryMessage, tQueryData> saved;
};

class CalcDocumentFiles : public ::testing::Test {
protected:
    QString Path(const char* Name) const { return dir.filePath(QLatin1String(Name)); }
    QTemporaryDir dir;
};

TEST_F(CalcDocumentFiles, SavedDocumentReadsBackWithValuesUnitsStatesAndSwitches) {
    ActiveValve source;
    source.Fill();
    source.document.Outlet()->OverruleValue(3.5, false);
    ASSERT_EQ(source.document.Outlet()->GetInputState(), isUser);
    const QString name = Path("valve.FCV");
    ASSERT_TRUE(source.document.SaveToFile(name, true));

    ActiveValve target;
    ASSERT_TRUE(target.document.ReadFromFile(name, true));
    TValveDocument& d = target.document;
    EXPECT_EQ(d.Identifier()->GetText(), QStringLiteral("PV-101 Zulauf"));
    EXPECT_EQ(d.Inlet()->GetCalcUnitNo(), 1);
    EXPECT_EQ(d.Inlet()->GetValue(), source.document.Inlet()->GetValue());
    EXPECT_EQ(d.Inlet()->GetText(), QStringLiteral("8"));
    EXPECT_EQ(d.Inlet()->GetInputState(), isUser);
    EXPECT_EQ(d.Stroke()->GetValue(), source.document.Stroke()->GetValue());
    EXPECT_TRUE(d.Throttled()->GetChecked());
    EXPECT_EQ(d.Direction()->GetSwitchStatus(), 2);
    EXPECT_EQ(d.Direction()->GetText(), QStringLiteral("Beidseitig"));
    EXPECT_EQ(d.Outlet()->GetValue(), source.document.Outlet()->GetValue());
    EXPECT_TRUE(d.Outlet()->GetOverruled());
    EXPECT_EQ(d.Outlet()->GetInputState(), isUser);
    EXPECT_EQ(d.OriginalAuthor(), QStringLiteral("Anna"));
    EXPECT_EQ(d.GetVersionNo(), 1100);
    // A read makes a new identity and records the state it starts from.
    EXPECT_NE(d.GetGUID(), source.document.GetGUID());
    EXPECT_EQ(d.HistoryCount(), 1);
    EXPECT_TRUE(d.GetActive());
    // Every bracket of the read is closed: a change calculates and can be undone.
    EXPECT_EQ(d.OwnUpdateCounter(), 0);
    d.Inlet()->SetText(QStringLiteral("5"));
    EXPECT_EQ(d.Outlet()->GetValue(), 3.5L);
    EXPECT_EQ(d.HistoryCount(), 2);
    ASSERT_TRUE(d.UnDo());
    EXPECT_EQ(d.Inlet()->GetText(), QStringLiteral("8"));

    // The file object knows the version the document came from.
    TFQFile* file = UFQFile::FQFileList()->FileOfGUID(d.GetGUID(), false);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->RuntimeTag()->AttributeAsInteger(QStringLiteral("Version"), -1), 0);

    // The written calculation tag holds the information and the sorted items.
    TFQFile written;
    written.Load(name);
    TQorBinaryTag* infos = written.CalculationInfoTag();
    EXPECT_EQ(written.AttributeAsString(infos, QStringLiteral("ClassName"), QString()),
              QStringLiteral("TValveDocument"));
    EXPECT_EQ(written.AttributeAsInteger(infos, QStringLiteral("VersionNo"), 0), 1100);
    EXPECT_NE(written.CalculationTag()->FindFirstTag(QStringLiteral("AdditionalDatas")), nullptr);
    EXPECT_EQ(written.GetParamSwitchStatus(QStringLiteral("Throttled")), int32_t(cbChecked));
    EXPECT_EQ(written.AttributeAsInteger(written.ParameterTag(QStringLiteral("Direction")),
                                         QStringLiteral("SwitchIndex"), -1),
              2);
}

TEST_F(CalcDocumentFiles, FreedDocumentsLeaveNoFileInTheOpenFileList) {
    TFQFileList* files = UFQFile::FQFileList();
    const QString name = Path("valve.FCV");
    {
        ActiveValve source;
        source.Fill();
        ASSERT_TRUE(source.document.SaveToFile(name, true));
    }
    const int32_t before = files->Count();
    std::vector<QUuid> guids;
    for (int i = 0; i < 20; ++i) {
        auto reader = std::make_unique<ActiveValve>();
        ASSERT_TRUE(reader->document.ReadFromFile(name, true));
        guids.push_back(reader->document.GetGUID());
        // While the document lives, its file is found by its GUID.
        EXPECT_NE(files->FileOfGUID(guids.back(), false), nullptr);
    }
    EXPECT_EQ(files->Count(), before);
    for (const QUuid& guid : guids)
        EXPECT_EQ(files->IndexOf(guid), -1);

    // A document that reads file after file keeps the file of what it holds only.
    {
        ActiveValve reader;
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(reader.document.ReadFromFile(name, true));
        EXPECT_EQ(files->Count(), before + 1);
        EXPECT_GE(files->IndexOf(reader.document.GetGUID()), 0);
    }
    EXPECT_EQ(files->Count(), before);

    // A file that another part opened for the document stays when it goes.
    TFQFile* opened = nullptr;
    {
        ActiveValve writer;
        opened = files->FileOfGUID(writer.document.GetGUID(), true);
        ASSERT_TRUE(writer.document.SaveToFile(Path("other.FCV"), true));
        EXPECT_EQ(files->FileOfGUID(writer.document.GetGUID(), false), opened);
    }
    EXPECT_GE(files->IndexOf(opened), 0);
    files->Delete(opened, true);
    EXPECT_EQ(files->Count(), before);
}

TEST_F(CalcDocumentFiles, AdditionalDataTravelsWithTheDocument) {
    ActiveValve source;
    auto* customer = qobject_cast<TFQAddDataStr*>(
        source.document.AdditionalDatas()->Add(TFQAddDataStr::ClassInfo()));
    customer->SetName(QStringLiteral("Kunde"));
    customer->SetData(QStringLiteral("ACME"));
    const QString name = Path("extra.FCV");
    ASSERT_TRUE(source.document.SaveToFile(name, true));

    // The reading document had a field of its own: the file's fields replace it.
    ActiveValve target;
    target.document.AdditionalDatas()->Add(TFQAddDataInt::ClassInfo());
    ASSERT_TRUE(target.document.ReadFromFile(name, true));
    TFQAdditionalDatas* read = target.document.AdditionalDatas();
    ASSERT_EQ(read->Count(), 1);
    EXPECT_EQ(read->Items(0)->ClassType(), TFQAddDataStr::ClassInfo());
    EXPECT_EQ(read->Items(0)->Name(), QStringLiteral("Kunde"));
    EXPECT_EQ(read->Items(0)->DataStr(), QStringLiteral("ACME"));
}

TEST_F(CalcDocumentFiles, SavingTwiceGivesTheSameBodyApartFromCounterAndDate) {
    ActiveValve valve;
    valve.Fill();
    const QString name = Path("twice.FCV");
    const QString first = Path("first.FCV");
    ASSERT_TRUE(valve.document.SaveToFile(name, true));
    ASSERT_TRUE(QFile::copy(name, first));
    ASSERT_TRUE(valve.document.SaveToFile(name, true));
    const QByteArray a = NormalisedPayload(first);
    EXPECT_TRUE(a.contains("Throttled"));
    EXPECT_TRUE(a == NormalisedPayload(name));

    TFQFile one, two;
    one.Load(first);
    two.Load(name);
    EXPECT_EQ(two.SaveCounter(), one.SaveCounter() + 1);
}

TEST_F(CalcDocumentFiles, WrongExtensionIsRefusedAndChangesNothing) {
    ActiveValve valve;
    valve.Fill();
    const struct {
        bool Save;
        const char* Name;
        const char* Text;
    } cases[] = {
        {true, "a.txt", "Falsche Endung: a.txt ist nicht vom Format *.FCV"},
        {true, "a", "Falsche Endung: a ist nicht vom Format *.FCV"},
        {false, "a.txt", "a.txt ist keine gueltige Stellventil-Berechnung"},
    };
    for (const auto& c : cases) {
        const QString name = Path(c.Name);
        const auto run = [&](bool Silent) {
            return c.Save ? valve.document.SaveToFile(name, Silent)
                          : valve.document.ReadFromFile(name, Silent);
        };
        {
            TMessageRecorder boxes;
            EXPECT_FALSE(run(false)) << c.Name;
            ASSERT_EQ(boxes.Shown.size(), 1u) << c.Name;
            EXPECT_EQ(boxes.Shown[0].Text, QLatin1String(c.Text));
            EXPECT_EQ(boxes.Shown[0].DlgType, mtError);
        }
        TMessageRecorder boxes;
        try {
            run(true);
            ADD_FAILURE() << "no error for " << c.Name;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QLatin1String(c.Text));
        }
        EXPECT_TRUE(boxes.Shown.empty());
        EXPECT_FALSE(QFile::exists(name));
    }
    EXPECT_EQ(valve.document.Inlet()->GetText(), QStringLiteral("8"));
}

TEST_F(CalcDocumentFiles, CalculationSourcesMayRenameOrRefuse) {
    ActiveValve valve;
    valve.Fill();
    TCalcSource* source = valve.document.CalcSourceCustomMCM1();
    const QString asked = Path("asked.FCV");
    const QString renamed = Path("renamed.FCV");
    source->OnBeforeSave = [&](QObject*, bool&, QString& FileName) { FileName = renamed; };
    ASSERT_TRUE(valve.document.SaveToFile(asked, true));
    EXPECT_FALSE(QFile::exists(asked));
    EXPECT_TRUE(QFile::exists(renamed));

    // A refusing source gets the text of a wrong extension; nothing is written or read.
    source->OnBeforeSave = [](QObject*, bool& CanDo, QString&) { CanDo = false; };
    source->OnBeforeOpen = [](QObject*, bool& CanDo, QString&) { CanDo = false; };
    valve.document.Inlet()->SetText(QStringLiteral("3"));
    TMessageRecorder boxes;
    EXPECT_FALSE(valve.document.SaveToFile(asked, false));
    EXPECT_FALSE(valve.document.ReadFromFile(renamed, false));
    ASSERT_EQ(boxes.Shown.size(), 2u);
    EXPECT_EQ(boxes.Shown[0].Text,
              QStringLiteral("Falsche Endung: asked.FCV ist nicht vom Format *.FCV"));
    EXPECT_EQ(boxes.Shown[1].Text,
              QStringLiteral("renamed.FCV ist keine gueltige Stellventil-Berechnung"));
    EXPECT_FALSE(QFile::exists(asked));
    EXPECT_EQ(valve.document.Inlet()->GetText(), QStringLiteral("3"));
    source->OnBeforeSave = nullptr;
    source->OnBeforeOpen = nullptr;
}

// A file whose envelope and tag tree read, but whose content cannot fill the document.
QString CorruptCopy(const QString& Good, const QString& Name) {
    TFQFile file;
    file.Load(Good);
    file.AddStrAttr(file.CalculationTag()->FindFirstTag(QStringLiteral("Valve")),
                    QStringLiteral("Characteristic"), QStringLiteral("kaputt"));
    file.Save(Name, false);
    return Name;
}

TEST_F(CalcDocumentFiles, FailedReadRestoresThePreviousDocumentAndNamesTheStep) {
    const QString good = Path("good.FCV");
    {
        ActiveValve other;
        other.document.Inlet()->SetText(QStringLiteral("99"));
        ASSERT_TRUE(other.document.SaveToFile(good, true));
    }
    const QString corrupt = CorruptCopy(good, Path("corrupt.FCV"));
    const QString truncated = Path("truncated.FCV");
    {
        QFile out(truncated);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(ReadBytes(good).left(30));
    }
    const struct {
        QString Name;
        const char* Step;
    } cases[] = {{corrupt, "Fehler: 103"}, {truncated, "Fehler: 102"}};

    ActiveValve valve;
    valve.Fill();
    valve.document.InitHistory();
    valve.document.Inlet()->SetText(QStringLiteral("9"));
    const QUuid guid = valve.document.GetGUID();
    for (const auto& c : cases) {
        for (const bool silent : {false, true}) {
            TMessageRecorder boxes;
            QString text;
            if (silent) {
                try {
                    valve.document.ReadFromFile(c.Name, true);
                    ADD_FAILURE() << "no error";
                } catch (const Exception& e) {
                    text = e.Message();
                }
                EXPECT_TRUE(boxes.Shown.empty());
            } else {
                EXPECT_FALSE(valve.document.ReadFromFile(c.Name, false));
                ASSERT_EQ(boxes.Shown.size(), 1u);
                text = boxes.Shown[0].Text;
            }
            EXPECT_TRUE(text.endsWith(QLatin1String(c.Step))) << qPrintable(text);
            EXPECT_TRUE(
                text.startsWith(QStringLiteral("Die Datei [%1]").arg(QFileInfo(c.Name).fileName())))
                << qPrintable(text);
            // The document is the one before the read, history included.
            TValveDocument& d = valve.document;
            EXPECT_EQ(d.GetGUID(), guid);
            EXPECT_EQ(d.Inlet()->GetText(), QStringLiteral("9"));
            EXPECT_EQ(d.Inlet()->GetCalcUnitNo(), 1);
            EXPECT_TRUE(d.Throttled()->GetChecked());
            EXPECT_EQ(d.Outlet()->GetValue(), d.Inlet()->GetValue() / 2);
            EXPECT_EQ(d.Identifier()->GetText(), QStringLiteral("PV-101 Zulauf"));
            EXPECT_EQ(d.HistoryCount(), 2);
            EXPECT_TRUE(d.GetActive());
            EXPECT_FALSE(d.GetIsNotReadyToUse());
        }
    }
    // The unreadable file of the same program says so.
    TMessageRecorder boxes;
    valve.document.ReadFromFile(corrupt, false);
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Text,
              QStringLiteral("Die Datei [corrupt.FCV] kann nicht gelesen werden. (Datei "
                             "beschaedigt? Falsche Version? Falscher Dateityp?)\rFehler: 103"));
}

// The valve as another program would have written it: its version number,
// and whatever Edit changes in the file before it is saved.
QString WriteFileOf(const QString& Name, int32_t VersionNo,
                    const std::function<void(TFQFile&)>& Edit = {}) {
    ActiveValve source;
    source.Fill();
    source.document.SetVersionNo(VersionNo);
    TFQFile file;
    file.SCMToFile(
        source.document.GetGUID(),
        [&](TFQFile* F, TQorBinaryTag* T) { source.document.SaveToTag(F, T); }, QString());
    if (Edit) Edit(file);
    file.Save(Name, true);
    return Name;
}

// The same with its build text, and when Damaged a characteristic no program knows.
QString WriteFileOf(const QString& Name, int32_t VersionNo, const QString& Build, bool Damaged) {
    return WriteFileOf(Name, VersionNo, [&](TFQFile& File) {
        TQorBinaryTag* calculation = File.CalculationTag();
        File.AddStrAttr(calculation->FindFirstTag(QStringLiteral("Infos")),
                        QStringLiteral("FLUVONBuild"), Build);
        if (Damaged)
            File.AddStrAttr(calculation->FindFirstTag(QStringLiteral("Valve")),
                            QStringLiteral("Characteristic"), QStringLiteral("kaputt"));
    });
}

TEST_F(CalcDocumentFiles, FailedReadNamesTheVersionTheFileCameFromAndTheStep) {
    QueryMemory memory;
    ActiveValve valve;
    valve.Fill();
    valve.document.SetHeaderInfos(false);
    const QString build = valve.document.GetFLUVONBuild();
    valve.document.InitHistory();
    valve.document.Inlet()->SetText(QStringLiteral("9"));

    enum TFailure { fNone, fLoaded, fVersionCheck };
    const struct {
        int32_t VersionNo;
        QString Build;
        bool Damaged;
        TFailure Failure;
        const char* Text;
        const char* Step;
    } cases[] = {
        {1100, build, true, fNone,
         "kann nicht gelesen werden. (Datei beschaedigt? Falsche Version? "
         "Falscher Dateityp?)",
         "103"},
        // Without a build number, or with one beyond the program's.
        {1100, QString(), true, fNone, "stammt von einer aelteren FLUVON-Version.", "103"},
        {1100, QStringLiteral("99999.0.0.0"), true, fNone,
         "stammt von einer neueren FLUVON-Version.", "103"},
        {1200, build, true, fNone, "stammt von einer neueren FLUVON-Version.", "103"},
        {1100, build, false, fLoaded,
         "kann nicht gelesen werden. (Datei beschaedigt? Falsche "
         "Version? Falscher Dateityp?)",
         "1040"},
        {1000, build, false, fVersionCheck, "stammt von einer aelteren FLUVON-Version.", "150"},
        // No tag stream and no readable component stream either.
        {0, QString(), false, fNone,
         "kann nicht gelesen werden. (Datei beschaedigt? Falsche "
         "Version? Falscher Dateityp?)",
         "102"},
    };
    for (const auto& c : cases) {
        const QString name = Path("f.FCV");
        if (c.VersionNo == 0) {
            TMemoryStream junk(QByteArray("TPF0\x0eTValveDocument\x05junk"));
            junk.SaveToFile(name);
        } else {
            WriteFileOf(name, c.VersionNo, c.Build, c.Damaged);
        }
        TValveDocument& d = valve.document;
        d.FailNextLoaded = c.Failure == fLoaded;
        d.FailInVersionCheck = c.Failure == fVersionCheck;
        TMessageRecorder boxes;
        EXPECT_FALSE(d.ReadFromFile(name, false));
        d.FailNextLoaded = d.FailInVersionCheck = false;
        ASSERT_EQ(boxes.Shown.size(), 1u) << c.Step;
        EXPECT_EQ(boxes.Shown[0].DlgType, mtError);
        EXPECT_EQ(boxes.Shown[0].Text, QStringLiteral("Die Datei [f.FCV] ") +
                                           QLatin1String(c.Text) + QStringLiteral("\rFehler: ") +
                                           QLatin1String(c.Step));
        EXPECT_EQ(d.Inlet()->GetText(), QStringLiteral("9"));
        EXPECT_EQ(d.Outlet()->GetValue(), d.Inlet()->GetValue() / 2);
        EXPECT_EQ(d.GetVersionNo(), 1100);
        EXPECT_EQ(d.HistoryCount(), 2);
        EXPECT_TRUE(d.GetActive());
        EXPECT_EQ(d.OwnUpdateCounter(), 0);
    }
    // The restored document goes on calculating and recording.
    valve.document.Inlet()->SetText(QStringLiteral("10"));
    EXPECT_EQ(valve.document.Outlet()->GetValue(), 5);
    EXPECT_EQ(valve.document.HistoryCount(), 3);
}

TEST_F(CalcDocumentFiles, FailedReadBringsBackWhatTheResetLeavesInPlace) {
    // The file shows the inlet in its second unit; the document in its first.
    const QString name = WriteFileOf(Path("units.FCV"), 1100, QString(), true);
    ActiveValve valve;
    valve.document.Inlet()->SetText(QStringLiteral("9"));
    ASSERT_EQ(valve.document.Inlet()->GetCalcUnitNo(), 0);
    const Extended value = valve.document.Inlet()->GetValue();
    TMessageRecorder boxes;
    EXPECT_FALSE(valve.document.ReadFromFile(name, false));
    EXPECT_EQ(valve.document.Inlet()->GetCalcUnitNo(), 0);
    EXPECT_EQ(valve.document.Inlet()->GetValue(), value);
    EXPECT_EQ(valve.document.Inlet()->GetText(), QStringLiteral("9"));
}

TEST_F(CalcDocumentFiles, DeclinedReadRestoresSilentlyAndIsNotRetriedAsAnOldFile) {
    const QString name = WriteFileOf(Path("declined.FCV"), 1100, QString(), false);
    ActiveValve valve;
    valve.Fill();
    const QUuid guid = valve.document.GetGUID();
    valve.document.AbortInLoadFromTag = true;
    for (const bool silent : {false, true}) {
        TMessageRecorder boxes;
        bool read = true;
        EXPECT_NO_THROW(read = valve.document.ReadFromFile(name, silent));
        EXPECT_FALSE(read);
        EXPECT_TRUE(boxes.Shown.empty());
        EXPECT_EQ(valve.document.GetGUID(), guid);
        EXPECT_EQ(valve.document.Inlet()->GetText(), QStringLiteral("8"));
        EXPECT_TRUE(valve.document.GetActive());
    }
}

TEST_F(CalcDocumentFiles, CheckOldReleaseComparesMainVersionAndBuild) {
    ActiveValve valve;
    valve.document.SetHeaderInfos(false);
    const QString program = valve.document.GetFLUVONBuild();
    const struct {
        QString Build;
        int32_t Expected;
    } cases[] = {
        {program, 0},
        // Missing parts count as lower than any the program has.
        {QString(), -1},
        {QStringLiteral("-5.0.0.0"), -1},
        {QStringLiteral("99999.0.0.0"), 1},
        // An unreadable build number does not matter once the main versions differ.
        {QStringLiteral("99999.0.0.x"), 1},
    };
    for (const auto& c : cases) {
        valve.document.SetFLUVONBuild(c.Build);
        EXPECT_EQ(valve.document.CheckOldRelease(), c.Expected) << qPrintable(c.Build);
    }
}

TEST_F(CalcDocumentFiles, MissingFileRestoresAndReachesTheCaller) {
    ActiveValve valve;
    valve.Fill();
    for (const bool silent : {false, true}) {
        TMessageRecorder boxes;
        EXPECT_THROW(valve.document.ReadFromFile(Path("missing.FCV"), silent), Exception);
        EXPECT_EQ(boxes.Shown.size(), silent ? 0u : 1u);
        EXPECT_EQ(valve.document.Inlet()->GetText(), QStringLiteral("8"));
        EXPECT_TRUE(valve.document.GetActive());
    }
}

TEST_F(CalcDocumentFiles, FailedSaveReportsItsCauseAndKeepsTheOldFile) {
    ActiveValve valve;
    valve.Fill();
    const QString name = Path("kept.FCV");
    ASSERT_TRUE(valve.document.SaveToFile(name, true));
    const QByteArray before = ReadBytes(name);
    valve.document.Inlet()->SetText(QStringLiteral("12"));
    valve.document.FailInSaveToTag = true;
    {
        TMessageRecorder boxes;
        EXPECT_FALSE(valve.document.SaveToFile(name, false));
        ASSERT_EQ(boxes.Shown.size(), 1u);
        const QString text = boxes.Shown[0].Text;
        EXPECT_TRUE(text.startsWith(
            QStringLiteral("Die Berechnung kann nicht unter dem Namen [kept.FCV] gespeichert")));
        EXPECT_TRUE(text.contains(QStringLiteral("Datentraeger voll"))) << qPrintable(text);
    }
    try {
        valve.document.SaveToFile(name, true);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Datentraeger voll"));
    }
    // Neither a half file nor one in the component-stream form.
    EXPECT_EQ(ReadBytes(name), before);
    EXPECT_TRUE(UFQFile::IsFQ7File(name));

    // A file that cannot be written leaves the file object under the name it has.
    valve.document.FailInSaveToTag = false;
    EXPECT_THROW(valve.document.SaveToFile(Path("no-such-folder/other.FCV"), true), Exception);
    TFQFile* file = UFQFile::FQFileList()->FileOfGUID(valve.document.GetGUID(), false);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->FileName(), name);
}

TEST_F(CalcDocumentFiles, OldComponentStreamFileIsRead) {
    const QString name = Path("old.FCV");
    QUuid writer;
    {
        ActiveValve old;
        old.Fill();
        writer = old.document.GetGUID();
        TMemoryStream stream;
        ComponentStream::WriteComponent(stream, &old.document);
        stream.SaveToFile(name);
    }
    // Read twice: each document has an identity and a file object of its own.
    ActiveValve valve, again;
    ASSERT_TRUE(valve.document.ReadFromFile(name, true));
    ASSERT_TRUE(again.document.ReadFromFile(name, true));
    for (TValveDocument* d : {&valve.document, &again.document}) {
        EXPECT_EQ(d->Inlet()->GetText(), QStringLiteral("8"));
        EXPECT_TRUE(d->Throttled()->GetChecked());
        EXPECT_EQ(d->Identifier()->GetText(), QStringLiteral("PV-101 Zulauf"));
        EXPECT_NE(d->GetGUID(), writer);
        TFQFile* file = UFQFile::FQFileList()->FileOfGUID(d->GetGUID(), false);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->GUID(), d->GetGUID());
    }
    EXPECT_NE(valve.document.GetGUID(), again.document.GetGUID());
}

TEST_F(CalcDocumentFiles, DocumentOfTheOldFormatWritesAndReadsAComponentStream) {
    const QString name = Path("oldformat.FCV");
    {
        ActiveValve old;
        old.document.SetOldFileFormat(true);
        old.Fill();
        ASSERT_TRUE(old.document.SaveToFile(name, true));
    }
    EXPECT_FALSE(UFQFile::IsFQ7File(name));
    for (const bool oldFormat : {true, false}) {
        ActiveValve valve;
        valve.document.SetOldFileFormat(oldFormat);
        ASSERT_TRUE(valve.document.ReadFromFile(name, true)) << oldFormat;
        EXPECT_EQ(valve.document.Inlet()->GetText(), QStringLiteral("8"));
        EXPECT_EQ(valve.document.Direction()->GetSwitchStatus(), 2);
        EXPECT_EQ(valve.document.Outlet()->GetValue(), 4);
        EXPECT_EQ(valve.document.HistoryCount(), 1);
        EXPECT_TRUE(valve.document.GetActive());
    }
}

TEST_F(CalcDocumentFiles, FileOfANewerVersionAsksOnceWhenTicked) {
    QueryMemory memory;
    const QString newer = WriteFileOf(Path("newer.FCV"), 1200);
    const QString out = Path("out.FCV");
    const auto readNewer = [&](TValveDocument& Document) {
        TMessageRecorder boxes;
        ASSERT_TRUE(Document.ReadFromFile(newer, false));
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(boxes.Shown[0].DlgType, mtInformation);
        EXPECT_TRUE(boxes.Shown[0].Text.startsWith(
            QStringLiteral("Die Datei [newer.FCV] stammt von einer neueren FLUVON-Version.")));
        EXPECT_EQ(Document.GetVersionNo(), 1200);
    };

    ActiveValve first;
    readNewer(first.document);
    {
        TMessageRecorder boxes([](YRKComCtrls::TMessageDlgContent& Box) {
            Box.Checked = true;
            return TModalResult(mrYes);
        });
        EXPECT_TRUE(first.document.SaveToFile(out, false));
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(boxes.Shown[0].DlgType, mtConfirmation);
        EXPECT_TRUE(boxes.Shown[0].HasCheckBox);
        EXPECT_TRUE(boxes.Shown[0].Text.endsWith(
            QStringLiteral("\r\rMoechten Sie die Datei dennoch speichern?")));
        EXPECT_EQ(first.document.GetVersionNo(), 1100);
    }
    ActiveValve second;
    readNewer(second.document);
    {
        TMessageRecorder boxes;
        EXPECT_TRUE(second.document.SaveToFile(out, false));
        EXPECT_TRUE(boxes.Shown.empty());
    }

    // Declined with the box ticked: nothing is written and the next save asks again.
    CompCalcLink::cQueryMessages = memory.saved;
    ActiveValve third;
    readNewer(third.document);
    const QString declined = Path("declined.FCV");
    for (int attempt = 0; attempt < 2; ++attempt) {
        TMessageRecorder boxes([](YRKComCtrls::TMessageDlgContent& Box) {
            Box.Checked = true;
            return TModalResult(mrNo);
        });
        EXPECT_FALSE(third.document.SaveToFile(declined, false));
        EXPECT_EQ(boxes.Shown.size(), 1u) << attempt;
    }
    EXPECT_FALSE(QFile::exists(declined));
    EXPECT_EQ(third.document.GetVersionNo(), 1200);
}

TEST_F(CalcDocumentFiles, CalculationTagListsTheCurrentMessagesOnly) {
    ActiveValve valve;
    valve.Fill();
    const auto post = [&](int32_t No, TCalcItem* Item, const QString& Text) {
        TCalcItem* const items[] = {Item};
        valve.container.CreateMessage(tCalcWarning::ClassType(), No, CompCalcLink::cNormal, {},
                                      items, valve.document.Main(), Text, -1, -1);
    };
    valve.container.RemoveAllMessages();
    post(1, valve.document.Inlet(), QStringLiteral("Eingangsdruck hoch"));
    post(2, valve.document.Stroke(), QStringLiteral("Hub klein"));
    ASSERT_EQ(valve.container.GetMessageCount(), 2);
    TFQFile file;
    const auto write = [&] {
        file.SCMToFile(
            valve.document.GetGUID(),
            [&](TFQFile* F, TQorBinaryTag* T) { valve.document.SaveToTag(F, T); }, QString());
        return file.CalculationTag()->FindFirstTag(QStringLiteral("Messages"));
    };
    TQorBinaryTag* messages = write();
    ASSERT_NE(messages, nullptr);
    EXPECT_EQ(file.AttributeAsInteger(messages, QStringLiteral("MessageCount"), -1), 2);
    ASSERT_EQ(messages->TagCount(), 2);
    for (int32_t i = 0; i < 2; ++i) {
        const TCalcMessage* message = valve.container.GetMessageItem(i);
        TQorBinaryTag* tag = messages->FindFirstTag(QStringLiteral("Message_%1").arg(i));
        ASSERT_NE(tag, nullptr) << i;
        EXPECT_EQ(file.AttributeAsInteger(tag, QStringLiteral("MessageType"), -1),
                  int64_t(message->GetMessageType()));
        EXPECT_EQ(file.AttributeAsString(tag, QStringLiteral("MessageText"), QString()),
                  message->GetMessageText());
        EXPECT_EQ(file.AttributeAsString(tag, QStringLiteral("ItemName"), QString()),
                  message->GetCalcItem()->Name());
    }
    // Saved again with one message: the other leaves the tag.
    valve.container.RemoveAllMessages();
    post(1, valve.document.Inlet(), QStringLiteral("Eingangsdruck hoch"));
    messages = write();
    EXPECT_EQ(file.AttributeAsInteger(messages, QStringLiteral("MessageCount"), -1), 1);
    EXPECT_EQ(messages->TagCount(), 1);
    EXPECT_EQ(file.AttributeAsString(messages->FindFirstTag(QStringLiteral("Message_0")),
                                     QStringLiteral("ItemName"), QString()),
              QStringLiteral("Inlet"));
}

TEST_F(CalcDocumentFiles, MissingInfosAndItemsKeepTheDocumentsState) {
    ActiveValve valve;
    valve.Fill();
    valve.document.setObjectName(QStringLiteral("Ventil1"));
    valve.document.SetVersionNo(1000);
    TFQFile file;
    TQorBinaryTag* calculation = file.CalculationTag();
    // Only the stroke has a tag; the inlet keeps its value.
    TQorBinaryTag* stroke =
        calculation->TagByPath(QStringLiteral("Items.Stroke"), QStringLiteral("."), true, true);
    file.AddExtendedAttr(stroke, QStringLiteral("Value"), 0.5L);
    valve.document.BeginSetValues();
    valve.document.LoadFromTag(&file, calculation);
    valve.document.EndSetValues();
    EXPECT_EQ(valve.document.GetVersionNo(), 1000);
    EXPECT_EQ(valve.document.objectName(), QStringLiteral("Ventil1"));
    EXPECT_EQ(valve.document.OriginalAuthor(), QStringLiteral("Anna"));
    EXPECT_EQ(valve.document.Inlet()->GetText(), QStringLiteral("8"));
    EXPECT_EQ(valve.document.Stroke()->GetValue(), 0.5L);

    // Reading leaves the tags it reads as they are.
    TFQFile empty;
    valve.document.BeginSetValues();
    valve.document.LoadFromTag(&empty, empty.CalculationTag());
    valve.document.EndSetValues();
    EXPECT_EQ(empty.CalculationTag()->FindFirstTag(QStringLiteral("Items")), nullptr);
    EXPECT_EQ(valve.document.Stroke()->GetValue(), 0.5L);
}

TEST_F(CalcDocumentFiles, OlderFileWarnsUnlessSilentOrTicked) {
    QueryMemory memory;
    const QString older = WriteFileOf(Path("older.FCV"), 1000);
    ActiveValve valve;
    {
        TMessageRecorder boxes;
        ASSERT_TRUE(valve.document.ReadFromFile(older, true));
        EXPECT_TRUE(boxes.Shown.empty());
    }
    // The program option switched off: no warning either.
    UMainOptions::MainOptions()->SetOldFileWarning(false);
    {
        TMessageRecorder boxes;
        ASSERT_TRUE(valve.document.ReadFromFile(older, false));
        EXPECT_TRUE(boxes.Shown.empty());
    }
    UMainOptions::MainOptions()->SetOldFileWarning(true);
    {
        TMessageRecorder boxes([](YRKComCtrls::TMessageDlgContent& Box) {
            Box.Checked = true;
            return TModalResult(mrOk);
        });
        ASSERT_TRUE(valve.document.ReadFromFile(older, false));
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(boxes.Shown[0].DlgType, mtWarning);
        EXPECT_TRUE(boxes.Shown[0].Text.startsWith(
            QStringLiteral("Die Datei [older.FCV] stammt von einer aelteren FLUVON-Version.\r\r")));
    }
    TMessageRecorder boxes;
    ASSERT_TRUE(valve.document.ReadFromFile(older, false));
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_EQ(valve.document.GetVersionNo(), 1000);
    // A silent save of such a document asks nothing.
    EXPECT_TRUE(valve.document.SaveToFile(Path("silent.FCV"), true));
    EXPECT_TRUE(boxes.Shown.empty());
}

TEST_F(CalcDocumentFiles, ComponentStreamFromMemoryRestoresOnFailure) {
    TMemoryStream good;
    {
        ActiveValve source;
        source.Fill();
        ComponentStream::WriteComponent(good, &source.document);
    }
    ActiveValve valve;
    valve.document.Inlet()->SetText(QStringLiteral("3"));
    TMemoryStream garbage(QByteArray("TPF0\x05junk"));
    EXPECT_FALSE(valve.document.ReadFromStream(garbage, true));
    EXPECT_EQ(valve.document.Inlet()->GetText(), QStringLiteral("3"));
    EXPECT_TRUE(valve.document.GetActive());

    ASSERT_TRUE(valve.document.ReadFromStream(good, true));
    EXPECT_EQ(valve.document.Inlet()->GetText(), QStringLiteral("8"));
    EXPECT_TRUE(valve.document.Throttled()->GetChecked());
    EXPECT_EQ(valve.document.Outlet()->GetValue(), 4);
    EXPECT_TRUE(valve.document.GetActive());
    EXPECT_EQ(valve.document.OwnUpdateCounter(), 0);
}

} // namespace

} // namespace CompCalcLinkDocumentFilesTest
