// The control-valve document's published parameters and its operations on
// whole operating points, run without windows.
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/Streams.h"
#include "core/framework/CompCalcLink.h"
#include "modules/controlvalves/CMControlValves.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/throttling/uResistor.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

struct TRow {
    const char* Name;
    const char* Class;
    bool Stored;
};

// The table as the document publishes it, read back for comparison.
const std::vector<TRow>& Rows() {
    static const std::vector<TRow> rows = {
#define CVD_OWN(Name, Class, Stored, MainName) {#Name, #Class, Stored},
#define CVD_BASE(Name, Class, Accessor) {#Name, #Class, true},
#include "modules/controlvalves/SCMControlValvesParams.h"
#undef CVD_OWN
#undef CVD_BASE
    };
    return rows;
}

// The unpublished document: the inherited items only.
class TPlainDocument : public TCustomSCM3ControlValves {
public:
    TPlainDocument() {
        Init();
        AfterCreate();
    }
};

// A document whose move of the points fails at its first exchange.
class TFailingDocument : public TSCM3ControlValves {
public:
    void EndSetValues() override {
        ++fEnds;
        TSCM3ControlValves::EndSetValues();
    }
    void BeginSetValues() override {
        if (fFailAt >= 0 && ++fBegins > fFailAt) throw std::runtime_error("failed");
        TSCM3ControlValves::BeginSetValues();
    }
    int fFailAt = -1;
    int fBegins = 0;
    int fEnds = 0;
};

template <class TDoc = TSCM3ControlValves>
struct TFixture {
    TFixture() : Doc(std::make_unique<TDoc>()) {
        Doc->SetCalcMessages(&Container);
        Doc->SetActive(true);
        Doc->SetMaxHistoryCount(1000);
    }
    ~TFixture() {
        Doc->SetActive(false);
        Doc->SetCalcMessages(nullptr);
    }
    TCalcItem* Item(const QString& Name) const { return Doc->CalcItemByName(Name); }
    TCalcParameter* Param(const QString& Name) const {
        auto* p = qobject_cast<TCalcParameter*>(Item(Name));
        EXPECT_NE(p, nullptr) << Name.toStdString();
        return p;
    }
    Extended Value(const QString& Name) const { return Param(Name)->GetValue(); }
    void Set(const QString& Name, Extended Value) const { Param(Name)->SetValue(Value); }
    void SetNote(const QString& Name, const QString& Note) const {
        TStringList notes;
        notes.Add(Note);
        Item(Name)->AssignNotes(notes);
    }
    QString Note(const QString& Name) const { return Item(Name)->GetStringListNotes()->Text().trimmed(); }

    TCalcMessageContainer Container;
    std::unique_ptr<TDoc> Doc;
};

// Records the message boxes instead of showing them.
struct TDlgScope {
    TDlgScope() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Boxes.push_back(c);
            return mrOk;
        });
    }
    ~TDlgScope() { YRKComCtrls::SetMessageDlgHook(nullptr); }
    std::vector<YRKComCtrls::TMessageDlgContent> Boxes;
};

} // namespace

TEST(SCMControlValvesParams, TheItemsFollowTheInheritedOnesInTheTablesOrderAndClasses) {
    TPlainDocument plain;
    TFixture<> f;
    const auto& items = f.Doc->GetCalcItemsUnsorted();
    const std::size_t inherited = plain.GetCalcItemsUnsorted().size();
    ASSERT_EQ(Rows().size(), 722u);
    ASSERT_EQ(items.size(), inherited + Rows().size());
    for (std::size_t i = 0; i < Rows().size(); ++i) {
        const TCalcItem* item = items[inherited + i];
        EXPECT_EQ(item->Name(), QLatin1String(Rows()[i].Name)) << i;
        EXPECT_TRUE(item->inherits(Rows()[i].Class)) << Rows()[i].Name;
    }
    // The class counts of the table.
    auto count = [](const char* Class) {
        int n = 0;
        for (const TRow& r : Rows()) n += qstrcmp(r.Class, Class) == 0;
        return n;
    };
    EXPECT_EQ(count("TOutputParameter"), 266);
    EXPECT_EQ(count("TOverruleParameter"), 159);
    EXPECT_EQ(count("TModifyParameter"), 86);
    EXPECT_EQ(count("TCalcListSwitch"), 61);
    EXPECT_EQ(count("TCalcSwitch"), 47);
    EXPECT_EQ(count("TInOutParameter"), 38);
    EXPECT_EQ(count("TInputParameter"), 24); // xPulp, the 25th, is the base's
    EXPECT_EQ(count("TDataListSwitch"), 9);
    EXPECT_EQ(count("tSoundOutputParameter"), 8);
    EXPECT_EQ(count("TDataMultiSwitch"), 6);
    EXPECT_EQ(count("tRiOutputParameter"), 5);
    EXPECT_EQ(count("TCalcRelevantString"), 5);
    EXPECT_EQ(count("TResistorOutputParameter"), 4);
    EXPECT_EQ(count("TMatDataMultiSwitch"), 2);
    EXPECT_EQ(count("TDNVDataListSwitch"), 2);

    auto named = [&](const char* Name) {
        for (const TCalcItem* item : items)
            if (item->Name() == QLatin1String(Name)) return true;
        return false;
    };
    for (const char* name : {"ApplicationOf", "ReliiApx", "Pl1Ap2", "pl1Ap3", "KvTot", "t2max",
                             "LAResAp2", "T1Ap2", "NoOfEnteredOps", "DNV"})
        EXPECT_TRUE(named(name)) << name;
    for (const char* name : {"UseStoredValveData", "KvOrH", "hin", "hinAp2", "CiRHC", "a1",
                             "SteamCooler"})
        EXPECT_FALSE(f.Doc->HasCalcItem(QLatin1String(name))) << name;
    EXPECT_FALSE(named("Application"));
    EXPECT_EQ(f.Doc->metaObject()->propertyCount() -
                  f.Doc->metaObject()->superClass()->propertyCount(),
              723); // with UseStoredValveData
}

TEST(SCMControlValvesParams, WritingAParameterReplacesTheMainModulesItem) {
    TFixture<> f;
    TCustomMCM3ControlValves* m = f.Doc->MCMControlValves1();
    TInOutParameter* kv = m->kv();
    TInOutParameter* kvAp2 = m->kvAp2();
    ASSERT_TRUE(kv && kvAp2);
    EXPECT_EQ(f.Doc->property("kv").value<QObject*>(), kv);
    EXPECT_TRUE(f.Doc->setProperty("kv", QVariant::fromValue<QObject*>(kvAp2)));
    EXPECT_EQ(f.Doc->property("kv").value<QObject*>(), kvAp2);
    EXPECT_EQ(m->kv(), kvAp2);
    f.Doc->Setkv(kv);
    EXPECT_EQ(f.Doc->Getkv(), kv);
    // Through the module bases' accessors as well.
    TOverruleParameter* pl = f.Doc->pl1Ap2();
    EXPECT_EQ(f.Doc->property("Pl1Ap2").value<QObject*>(), pl);
    // The document's own flag.
    EXPECT_TRUE(f.Doc->setProperty("UseStoredValveData", true));
    EXPECT_TRUE(f.Doc->fUseStoredValveData);
}

TEST(SCMControlValvesParams, TheStreamHoldsEveryStoredParameterAndNoneOfTheNine) {
    TFixture<> f;
    TMemoryStream stream;
    ComponentStream::TWriteOptions options;
    options.WriteDefaults = true;
    ComponentStream::WriteComponent(stream, f.Doc.get(), options);
    const QByteArray bytes = stream.Bytes();
    // Each value goes out as "<property>.<item property>", a counted name.
    auto written = [&](const char* Name) {
        const QByteArray key = QByteArray(Name) + '.';
        for (qsizetype at = bytes.indexOf(key); at >= 0; at = bytes.indexOf(key, at + 1)) {
            const char before = at > 0 ? bytes[at - 1] : 0;
            if (!QChar::isLetterOrNumber(uchar(before)) && before != '_' && before != '.')
                return true;
        }
        return false;
    };
    int stored = 0;
    for (const TRow& r : Rows()) {
        EXPECT_EQ(written(r.Name), r.Stored) << r.Name;
        stored += r.Stored;
    }
    EXPECT_EQ(stored, 722 - 9);
    EXPECT_TRUE(bytes.contains("UseStoredValveData"));
}
