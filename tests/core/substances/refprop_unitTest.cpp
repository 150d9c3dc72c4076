/*
 * Checks how the unit's function variables get bound to the entry points of a REFPROP library, how
 * the setup call hands over its arguments, and how initialisation reacts to the REFPROP folder.
 * The tests run against a fake library, whose control functions prescribe a setup result and
 * report what the setup received. The variables belong to the process and keep their values from
 * one test to the next, so a test clears or binds them before it relies on them. Message dialogs
 * are collected by the fixture and can be counted.
 */
#include "core/substances/refprop_unit.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/text/StrFuncFiles.h"
#include "core/substances/dmRefProp.h"
#include "core/substances/uDLLList.h"
#include "core/windows/UMainOptions.h"
#include "tests/core/substances/FakeRUBLibrary.h"
#include "tests/core/substances/FakeRefpropFolder.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace refprop_unitTest {

namespace R = refprop_unit;

namespace {

// One list feeds the names, the values and the clearing, so index i means the same entry in cNames
// and in Bound(). LIMITXdll has to stay last, because the test of the library without it compares
// everything but the last element. A new entry also changes the count of 23 expected below.
#define REFPROP_ENTRIES(X)                                                                         \
    X(GERG04dll)                                                                                   \
    X(SETUPdll)                                                                                    \
    X(TPFLSHdll)                                                                                   \
    X(TDFLSHdll)                                                                                   \
    X(PSFLSHdll)                                                                                   \
    X(PSFL1dll) X(THFLSHdll) X(PHFLSHdll) X(PHFL1dll) X(THERMdll) X(SATTdll) X(SATPdll)            \
        X(TRNPRPdll) X(CSTARdll) X(WMOLdll) X(CRITPdll) X(ENTROdll) X(ENTHALdll) X(QMASSdll)       \
            X(HEATdll) X(TPRHOdll) X(SURTENdll) X(LIMITXdll)

const char* const cNames[] = {
#define REFPROP_NAME(n) #n,
    REFPROP_ENTRIES(REFPROP_NAME)
#undef REFPROP_NAME
};

// The 23 variables in binding order.
std::vector<void*> Bound() {
    // The variables have different function types; as void* they fit one vector and can be
    // compared. The result is a copy, so a later binding does not change a vector taken earlier.
    return {
#define REFPROP_VALUE(n) reinterpret_cast<void*>(R::n),
        REFPROP_ENTRIES(REFPROP_VALUE)
#undef REFPROP_VALUE
    };
}

// After this a non-null variable proves a new binding and cannot be a leftover of an earlier test.
void Unbind() {
#define REFPROP_CLEAR(n) R::n = nullptr;
    REFPROP_ENTRIES(REFPROP_CLEAR)
#undef REFPROP_CLEAR
}

// A list of the tests' own over the fake folder: the program's list holds
// REFPROP under the name Users5.CDS as well, from wherever it was loaded.
// Never freed: the entry points bound from it stay valid for the run.
tDLLList& Libraries() {
    // The initialiser runs on the first call only, so the library folder is fixed from then on.
    static tDLLList* list = [] {
        auto* l = new tDLLList;
        l->SetLibraryFolder(TFakeRUB::Folder());
        return l;
    }();
    return *list;
}

// A name without a library still yields an entry, one whose GetDLLInitialized() is false, so a
// non-null result alone does not mean that the library was loaded.
tDLLEntry* Loaded(const QString& Name) {
    Libraries().CreateHandle(Name, true, true);
    return Libraries().GetDLLEntry(Name);
}

// The fake REFPROP library's control entries.
class TFakeRefprop {
public:
    // Loads the file that the tests' list also loads. The process holds it once, so settings made
    // here act on calls through the bound variables. The reset lets each test count setup calls
    // from zero; it is skipped without a library, where resolve would give a null pointer to call.
    TFakeRefprop() : fLibrary(QDir(TFakeRUB::Folder()).filePath(QStringLiteral("Users5.CDS"))) {
        fLibrary.load();
        if (fLibrary.isLoaded()) Call<void (*)()>("FakeRefprop_Reset")();
    }
    bool Loaded() const { return fLibrary.isLoaded(); }
    void SetSetupError(int Error, const char* Text) {
        Call<void (*)(int, const char*)>("FakeRefprop_SetSetupError")(Error, Text);
    }
    int SetupCalls() { return Call<int (*)()>("FakeRefprop_SetupCalls")(); }
    int SetupNc() { return Call<int (*)()>("FakeRefprop_SetupNc")(); }
    QString SetupText(int Index) {
        return QString::fromLocal8Bit(Call<const char* (*)(int)>("FakeRefprop_SetupText")(Index));
    }
    std::size_t SetupLength(int Index) {
        return Call<std::size_t (*)(int)>("FakeRefprop_SetupLength")(Index);
    }

private:
    // Fn has to match the exported function's real signature, as the cast checks nothing. The
    // symbol is looked up anew on each call.
    template <class Fn> Fn Call(const char* Name) {
        return reinterpret_cast<Fn>(fLibrary.resolve(Name));
    }
    QLibrary fLibrary;
};

class RefpropBinding : public ::testing::Test {
protected:
    // fFake is a member and so has already tried to load the library when this runs. A failed
    // assertion here skips the test body, but TearDown still runs.
    void SetUp() override {
        TFakeRUB::UseFolder();
        ASSERT_TRUE(fFake.Loaded());
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fMessages << Content.Text;
            return mrOk;
        });
    }
    void TearDown() override {
        // The hook captures this fixture, so it has to go before the fixture is destroyed.
        YRKComCtrls::SetMessageDlgHook({});
        fStored.GiveBack();
    }

    FakeRefpropFolder::TStoredRefPropOptions fStored;
    TFakeRefprop fFake;
    QStringList fMessages;
};

// The unit's state as the program starts, taken before any test ran: the
// tests of the program set it up again and again.
struct TStartState {
    int32_t UseGerg = R::UseGerg;
    int32_t UseBubblePoint = R::UseBubblePoint;
    int32_t UseDewPoint = R::UseDewPoint;
    int32_t SingleNistDLLNo = R::SingleNistDLLNo;
    int32_t NistMixSetupError = R::NistMixSetupError;
    bool NistDLLEmpty = R::NistDLL.isEmpty();
    bool SingleNistDLLEmpty = R::SingleNistDLL.isEmpty();
};
// The copy is early only because this object is at namespace scope. Created inside a test, it
// would read whatever earlier tests left in the unit.
const TStartState gStart;

TEST(RefpropSetupState, UnitStartsWithTheDefaultSetup) {
    EXPECT_EQ(gStart.UseGerg, 1);
    EXPECT_EQ(gStart.UseBubblePoint, 1);
    EXPECT_EQ(gStart.UseDewPoint, 2);
    EXPECT_EQ(gStart.SingleNistDLLNo, 1);
    EXPECT_EQ(gStart.NistMixSetupError, 0);
    EXPECT_TRUE(gStart.NistDLLEmpty);
    EXPECT_TRUE(gStart.SingleNistDLLEmpty);
}

TEST_F(RefpropBinding, LoadedEntryBindsEveryEntryPointByItsName) {
    Unbind();
    tDLLEntry* entry = Loaded(QStringLiteral("Users5.CDS"));
    ASSERT_TRUE(entry && entry->GetDLLInitialized());
    R::GetRefpropFunctions(entry);
    const std::vector<void*> bound = Bound();
    ASSERT_EQ(bound.size(), 23u);
    for (std::size_t i = 0; i < bound.size(); ++i)
        EXPECT_EQ(bound[i], reinterpret_cast<void*>(entry->GetDLLProcAddress(cNames[i])))
            << cNames[i];
    // The comparison above would also hold if a symbol were missing, with null on both sides, so
    // null is ruled out separately.
    for (void* f : bound)
        EXPECT_NE(f, nullptr);

    // The loader's handle of the same library binds the same entry points.
    Unbind();
    void* handle =
        dlopen(QFile::encodeName(QDir(TFakeRUB::Folder()).filePath(QStringLiteral("Users5.CDS")))
                   .constData(),
               RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr);
    R::GetRefpropFunctions(R::TModuleHandle{handle});
    EXPECT_EQ(Bound(), bound);
    // This drops only the reference taken by dlopen; the list still holds the library, so the
    // bound addresses stay valid.
    dlclose(handle);
}

TEST_F(RefpropBinding, LibraryWithoutLIMITXLeavesExactlyThatVariableNull) {
    // Binding the complete library first gives LIMITXdll a value, so the null found below shows
    // that the second binding cleared it.
    R::GetRefpropFunctions(Loaded(QStringLiteral("Users5.CDS")));
    tDLLEntry* partial = Loaded(QStringLiteral("RefpropNoLimitx.CDS"));
    ASSERT_TRUE(partial && partial->GetDLLInitialized());
    R::GetRefpropFunctions(partial);
    const std::vector<void*> bound = Bound();
    // Stops one short of the end: of the 23 entries, indices 0 to 21 are compared and 22,
    // LIMITXdll, is checked by itself.
    for (std::size_t i = 0; i + 1 < bound.size(); ++i)
        EXPECT_EQ(bound[i], reinterpret_cast<void*>(partial->GetDLLProcAddress(cNames[i])))
            << cNames[i];
    EXPECT_EQ(R::LIMITXdll, nullptr);
    EXPECT_NE(R::SURTENdll, nullptr);
}

TEST_F(RefpropBinding, UnloadedEntryOrNullHandleLeavesEarlierBindings) {
    R::GetRefpropFunctions(Loaded(QStringLiteral("Users5.CDS")));
    const std::vector<void*> before = Bound();
    tDLLEntry* missing = Loaded(QStringLiteral("NoRefpropHere.CDS"));
    ASSERT_NE(missing, nullptr);
    ASSERT_FALSE(missing->GetDLLInitialized());
    R::GetRefpropFunctions(missing);
    EXPECT_EQ(Bound(), before);
    // The cast selects the overload for entries; the unit also takes a module handle or a file
    // name.
    R::GetRefpropFunctions(static_cast<tDLLEntry*>(nullptr));
    R::GetRefpropFunctions(R::TModuleHandle{});
    EXPECT_EQ(Bound(), before);
}

TEST_F(RefpropBinding, FileNameFormLoadsOnlyPlainNamesFromTheLibraryFolder) {
    const QString folder = TFakeRUB::Folder();
    // Case does not matter in a plain name, but a name with a path is refused even where, as with
    // the folder prefix, it leads to the very file that the first case binds.
    const struct {
        QString name;
        bool binds;
    } cases[] = {{QStringLiteral("Users5.CDS"), true},
                 {QStringLiteral("users5.cds"), true},
                 {QStringLiteral("Broken.CDS"), false},
                 {QStringLiteral("Missing.CDS"), false},
                 {QString(), false},
                 {QStringLiteral(".."), false},
                 {folder + QStringLiteral("/Users5.CDS"), false},
                 {QStringLiteral("../rublib/Users5.CDS"), false},
                 {QStringLiteral("sub\\Users5.CDS"), false}};
    for (const auto& c : cases) {
        // Needed for every case: a load that fails may leave earlier bindings in place, and a
        // refused name would then seem to bind.
        Unbind();
        EXPECT_NO_THROW(R::GetRefpropFunctions(c.name));
        for (void* f : Bound())
            EXPECT_EQ(f != nullptr, c.binds) << c.name.toStdString();
    }
    EXPECT_TRUE(fMessages.isEmpty());
}

TEST_F(RefpropBinding, SetupPassesItsArgumentsByReferenceWithTheBufferLengths) {
    R::GetRefpropFunctions(Loaded(QStringLiteral("Users5.CDS")));
    fFake.SetSetupError(101, "Fluid file not found");
    int32_t ierr = 0;
    QString herr;
    R::SetupFluids(1, QStringLiteral("/opt/refprop/METHANE.FLD"), ierr, herr);
    EXPECT_EQ(fFake.SetupCalls(), 1);
    EXPECT_EQ(fFake.SetupNc(), 1);
    EXPECT_EQ(fFake.SetupText(0), QStringLiteral("/opt/refprop/METHANE.FLD"));
    EXPECT_EQ(fFake.SetupText(1),
              dmRefProp::Refprop()->GetRefPropPathFluids() + QStringLiteral("hmx.bnc"));
    EXPECT_EQ(fFake.SetupText(2), QStringLiteral("DEF"));
    // These are the sizes of the buffers, not of the texts: the fluid path above has 24
    // characters, yet 5100 is passed.
    const std::size_t lengths[] = {5100, 255, 3, 255};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(fFake.SetupLength(i), lengths[i]) << i;
    // The out arguments come back.
    EXPECT_EQ(ierr, 101);
    EXPECT_EQ(herr, QStringLiteral("Fluid file not found"));

    // A list longer than its buffer is cut, never written past it.
    fFake.SetSetupError(0, "");
    // Of 6000 characters the first 5100 arrive, while the count 3 is passed on unchanged. ierr and
    // herr still hold the first call's error, so 0 and an empty text show that both are
    // overwritten.
    R::SetupFluids(3, QString(6000, u'a'), ierr, herr);
    EXPECT_EQ(fFake.SetupText(0), QString(5100, u'a'));
    EXPECT_EQ(fFake.SetupNc(), 3);
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(herr.isEmpty());

    // With no entry point bound, SetupFluids reports -1 itself instead of calling through the null
    // pointer.
    R::SETUPdll = nullptr;
    R::SetupFluids(1, QStringLiteral("x"), ierr, herr);
    EXPECT_EQ(ierr, -1);
}

TEST_F(RefpropBinding, InitRefPropBindsTheLibraryAndWarnsWithoutFluidFiles) {
    TMainOptions* options = UMainOptions::MainOptions();
    // The options belong to the whole program, so the path and the choice are put back at the end.
    const QString saved = options->RefPropPath();
    const TEUseRefProp savedUse = options->UseRefProp();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The user's own build in the REFPROP folder; the choice is made already.
    ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_LIBREFPROP),
                            dir.filePath(QStringLiteral("librefprop.so"))));
    options->SetRefPropPath(dir.path());
    options->SetUseRefProp(urpYes);
    Unbind();

    // Succeeds although the folder has no fluid files: the library is bound, and the missing files
    // only cause the message.
    EXPECT_TRUE(R::InitRefProp());
    EXPECT_NE(R::SETUPdll, nullptr);
    ASSERT_EQ(fMessages.size(), 1);
    EXPECT_EQ(fMessages[0], QStringLiteral("Das Stoffdatenbank \"NIST-REFPROP\" befindet sich "
                                           "nicht im Pfad %1/.\n\nBitte aendern Sie die "
                                           "entsprechenden Einstellungen in den Programmoptionen")
                                .arg(dir.path()));
    EXPECT_EQ(dmRefProp::Refprop()->GetRefPropPathFluids(), dir.path() + QStringLiteral("/"));

    // Without the message when the caller asks so.
    dmRefProp::Refprop()->InitRefProp(false, true);
    EXPECT_EQ(fMessages.size(), 1);

    const QDir fixtures(QStringLiteral(REFPROP_FLUIDS_FOLDER));
    for (const char* name : {"testgas.fld", "air.ppf"})
        ASSERT_TRUE(
            QFile::copy(fixtures.filePath(QLatin1String(name)), dir.filePath(QLatin1String(name))));
    EXPECT_TRUE(R::InitRefProp());
    // Still the one message from the first call, since the folder now has fluid files.
    EXPECT_EQ(fMessages.size(), 1);
    TClientDataSet* list = dmRefProp::Refprop()->PRORefProp();
    EXPECT_EQ(list->RecordCount(), 2);
    // The files were copied with lower-case names; the list is searched for them in upper case.
    EXPECT_TRUE(list->Locate(QStringLiteral("DLLName"), QStringLiteral("TESTGAS.FLD")));
    EXPECT_TRUE(list->Locate(QStringLiteral("DLLName"), QStringLiteral("AIR.PPF")));
    options->SetRefPropPath(saved);
    options->SetUseRefProp(savedUse);
    // The process's REFPROP module lists the fluids of the saved folder again.
    dmRefProp::Refprop()->InitRefProp(false, true);
    // The same list object is refilled, so the two fluids of the temporary folder must be gone.
    // This expects the saved folder to offer no fluids.
    EXPECT_EQ(list->RecordCount(), 0);
}

} // namespace

} // namespace refprop_unitTest

#undef REFPROP_ENTRIES
