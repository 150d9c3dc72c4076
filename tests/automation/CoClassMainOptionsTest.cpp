/*
 * Reads and writes the program options and the print options by name over D-Bus and compares the
 * replies with the options in memory and with the stored settings. OptionObjects exports one
 * automation object for either kind, and its helpers wrap the calls. The program options are
 * answered from the process-wide object in memory, the print options from the stored set, so some
 * tests change the settings behind the server's back, once through a child process. Written
 * options are stored at once and would outlast a test, so the fixture notes the values it expects
 * to change and saves them again at the end.
 */
#include "automation/CoClassMainOptions.h"

#include "base/rtl/Classes.h"
#include "core/print/NormPrintOptions.h"
#include "core/substances/uDLLList.h"
#include "core/windows/UMainOptions.h"
#include "tests/TestChildProcess.h"
#include "tests/TestWait.h"
#include "tests/automation/AutomationBus.h"

#include <QDBusVariant>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace AutomationBus;

namespace {

const QString cMainInterface = QStringLiteral("org.fluvon.COMFluvon11.IMainOptions");
const QString cPrintInterface = QStringLiteral("org.fluvon.COMFluvon11.IPrintOptions");
// The child process and the sets read directly in the tests use this section, which has to be the
// one the exported print options object works on.
const QString cPrintSection = QStringLiteral("MaskPrintOptions");

// The published options a client may name, as the program documents them.
const QStringList cMainOptionNames = {QStringLiteral("ExpStep"),
                                      QStringLiteral("FileHistoryCount"),
                                      QStringLiteral("FontSize"),
                                      QStringLiteral("HeadLineFontHeight"),
                                      QStringLiteral("HotHeadLineFontHeight"),
                                      QStringLiteral("MenuStyle"),
                                      QStringLiteral("MessagesCount"),
                                      QStringLiteral("PDFCryptStrength"),
                                      QStringLiteral("PEnvCalcUnit"),
                                      QStringLiteral("PN0CalcUnit"),
                                      QStringLiteral("RecentUnitCount"),
                                      QStringLiteral("StandardCondition"),
                                      QStringLiteral("TN0CalcUnit"),
                                      QStringLiteral("UndoCount"),
                                      QStringLiteral("EditBgColorCalc"),
                                      QStringLiteral("EditBgColorCalcFocus"),
                                      QStringLiteral("EditBgColorDisabled"),
                                      QStringLiteral("EditBgColorFocus"),
                                      QStringLiteral("EditBgColorImportant"),
                                      QStringLiteral("EditBgColorMissing"),
                                      QStringLiteral("EditBgColorNormal"),
                                      QStringLiteral("EditTxColorCalc"),
                                      QStringLiteral("EditTxColorCalcFocus"),
                                      QStringLiteral("EditTxColorDisabled"),
                                      QStringLiteral("EditTxColorFocus"),
                                      QStringLiteral("EditTxColorImportant"),
                                      QStringLiteral("EditTxColorMissing"),
                                      QStringLiteral("EditTxColorNormal"),
                                      QStringLiteral("BoldUnits"),
                                      QStringLiteral("ControlValvesSQLOnline"),
                                      QStringLiteral("CvNoiseAnalysis"),
                                      QStringLiteral("CvOptimization"),
                                      QStringLiteral("CvRecommendChar"),
                                      QStringLiteral("FlowMeterSQLOnline"),
                                      QStringLiteral("FMInterpolateSL"),
                                      QStringLiteral("HideAddDatas"),
                                      QStringLiteral("MaterialsSQLOnline"),
                                      QStringLiteral("OldFileWarning"),
                                      QStringLiteral("OnlyOneDefaultADS"),
                                      QStringLiteral("PDF4compatible"),
                                      QStringLiteral("PDFLock"),
                                      QStringLiteral("PropertiesSQLOnline"),
                                      QStringLiteral("PumpMotorSQLOnline"),
                                      QStringLiteral("RuptureDiscSQLOnline"),
                                      QStringLiteral("SafetyValvesSQLOnline"),
                                      QStringLiteral("ShowAddDatas"),
                                      QStringLiteral("ShowRecentItemsFirst"),
                                      QStringLiteral("ShowTabCaptions"),
                                      QStringLiteral("TrayIcon"),
                                      QStringLiteral("UseDefaultDBPath"),
                                      QStringLiteral("UseSQLDB"),
                                      QStringLiteral("WantFlexMask"),
                                      QStringLiteral("WantImportant"),
                                      QStringLiteral("WantMissing"),
                                      QStringLiteral("WantPdfPrinter"),
                                      QStringLiteral("ZetaValuesSQLOnline"),
                                      QStringLiteral("CvFlowReserve"),
                                      QStringLiteral("PEnvValue"),
                                      QStringLiteral("PN0Value"),
                                      QStringLiteral("TN0Value"),
                                      QStringLiteral("AppDataPath"),
                                      QStringLiteral("AVActuatorsDBPath"),
                                      QStringLiteral("AVEActuatorsDBPath"),
                                      QStringLiteral("AVValvesDBPath"),
                                      QStringLiteral("CHMHelpPath"),
                                      QStringLiteral("ControlValvesDBPath"),
                                      QStringLiteral("DefaultAddDataScheme"),
                                      QStringLiteral("DefaultDBPath"),
                                      QStringLiteral("ExamplePath"),
                                      QStringLiteral("ExportPrinter"),
                                      QStringLiteral("FlowElementDefScheme"),
                                      QStringLiteral("FlowMeterDBPath"),
                                      QStringLiteral("HeadLineFontName"),
                                      QStringLiteral("HotHeadLineFontName"),
                                      QStringLiteral("InfoImagePath"),
                                      QStringLiteral("InfoTemplatePath"),
                                      QStringLiteral("ItemFontName"),
                                      QStringLiteral("MaterialsDBPath"),
                                      QStringLiteral("OverflowDBPath"),
                                      QStringLiteral("PreviewPrinter"),
                                      QStringLiteral("PrintPrinter"),
                                      QStringLiteral("PropertiesDBPath"),
                                      QStringLiteral("PublicTemplatePath"),
                                      QStringLiteral("PumpMotorDBPath"),
                                      QStringLiteral("RefPropPath"),
                                      QStringLiteral("RuptureDiscDBPath"),
                                      QStringLiteral("SafetyValvesDBPath"),
                                      QStringLiteral("SigniScheme"),
                                      QStringLiteral("SQLDBPath"),
                                      QStringLiteral("UnitScheme"),
                                      QStringLiteral("ZetaValuesDBPath"),
                                      QStringLiteral("PreferredPipeClass"),
                                      QStringLiteral("PreferredStandard"),
                                      QStringLiteral("ScrollMouseMode"),
                                      QStringLiteral("UseRefProp"),
                                      QStringLiteral("HeadLineFontStyle"),
                                      QStringLiteral("HotHeadLineFontStyle"),
                                      QStringLiteral("DefaultAddDataSchemes"),
                                      QStringLiteral("DefaultTemplates")};

// The names stand grouped and not in alphabetical order, since the test sorts them before it
// compares. A name added here also changes the count expected there.
const QStringList cPrintOptionNames = {QStringLiteral("BottomMargin"),
                                       QStringLiteral("FootHeight"),
                                       QStringLiteral("FootHeight1"),
                                       QStringLiteral("FootHeight2"),
                                       QStringLiteral("HeadHeight"),
                                       QStringLiteral("HeadHeight1"),
                                       QStringLiteral("HeadHeight2"),
                                       QStringLiteral("LeftMargin"),
                                       QStringLiteral("PageHeight"),
                                       QStringLiteral("PageWidth"),
                                       QStringLiteral("RightMargin"),
                                       QStringLiteral("SaftyPt"),
                                       QStringLiteral("TopMargin"),
                                       QStringLiteral("CommentFrameColor"),
                                       QStringLiteral("CommentFrameFillColor"),
                                       QStringLiteral("NoteFrameColor"),
                                       QStringLiteral("NoteFrameFillColor"),
                                       QStringLiteral("AddData"),
                                       QStringLiteral("AutoHeight"),
                                       QStringLiteral("Comments"),
                                       QStringLiteral("FormatTablesLikeParams"),
                                       QStringLiteral("Graphics"),
                                       QStringLiteral("HeadFoot"),
                                       QStringLiteral("HeadFoot1"),
                                       QStringLiteral("HeadFoot2"),
                                       QStringLiteral("LargeGraphics"),
                                       QStringLiteral("Legend"),
                                       QStringLiteral("Messages"),
                                       QStringLiteral("Notes"),
                                       QStringLiteral("OppositePages"),
                                       QStringLiteral("PrintCalculation"),
                                       QStringLiteral("PrintEmpty"),
                                       QStringLiteral("PrintSymbols"),
                                       QStringLiteral("Tables"),
                                       QStringLiteral("WantCommentFrame"),
                                       QStringLiteral("WantInfoImage"),
                                       QStringLiteral("WantNoteFrame"),
                                       QStringLiteral("AfterHeadSpc"),
                                       QStringLiteral("AfterLineSpc"),
                                       QStringLiteral("BeforeHeadSpc"),
                                       QStringLiteral("FootScheme"),
                                       QStringLiteral("FootScheme1"),
                                       QStringLiteral("FootScheme2"),
                                       QStringLiteral("HeadScheme"),
                                       QStringLiteral("HeadScheme1"),
                                       QStringLiteral("HeadScheme2"),
                                       QStringLiteral("PageFormatName"),
                                       QStringLiteral("UserPages"),
                                       QStringLiteral("AddDataPos"),
                                       QStringLiteral("MessagesPos"),
                                       QStringLiteral("NumberAlignment"),
                                       QStringLiteral("PageFormat"),
                                       QStringLiteral("Pages"),
                                       QStringLiteral("CommentsPoss"),
                                       QStringLiteral("NotesPoss"),
                                       QStringLiteral("FontLongCaption"),
                                       QStringLiteral("FontShortCaption"),
                                       QStringLiteral("FontUnit"),
                                       QStringLiteral("FontValue"),
                                       QStringLiteral("HeadFont1"),
                                       QStringLiteral("HeadFont2"),
                                       QStringLiteral("HeadFont3"),
                                       QStringLiteral("HeadFont4"),
                                       QStringLiteral("MessageClasses1")};

// Works on its own copy, as the list is passed by value, and gives the order in which the server
// is expected to list the options.
QStringList SortedIgnoringCase(QStringList Names) {
    std::sort(Names.begin(), Names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return Names;
}

// Another program storing the print options: "<option> <value>".
const TestChild::TRegistration cStorePrintOption{
    "store-print-option", [](const QStringList& Arguments) {
        // Loads the whole set, changes one option and saves the whole set again. Without the load,
        // the save would put starting values over whatever else is stored.
        TNormPrintOptions options(nullptr, cPrintSection);
        options.LoadFromReg(rrmUserAndLM);
        // The option is set through its Qt property name, and its value has to be an integer; text
        // that is no number would be stored as 0.
        options.setProperty(Arguments.value(0).toLatin1().constData(), Arguments.value(1).toInt());
        options.SaveToReg();
        return 0;
    }};

// The option objects of an application made in the server, handed to the client.
class OptionObjects : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        TMainOptions* options = UMainOptions::MainOptions();
        // These are the options TearDown writes back. A test that changes another one has to
        // restore it itself, as the scheme test does with UnitScheme.
        fUndoCount = options->UndoCount();
        fStyle = options->HeadLineFontStyle();
        fPipeClass = options->PreferredPipeClass();
        fFlowReserve = options->CvFlowReserve();
        fBoldUnits = options->BoldUnits();
        fRefProp = options->RefPropPath();
        fExamplePath = options->ExamplePath();
        // The qualified name is needed because the program's own options class is called
        // TMainOptions too, and this test uses both.
        fMain = new CoClassMainOptions::TMainOptions(nullptr);
        // Gives the object to fHolder, which deletes it when the fixture is destroyed. By then
        // TearDown has already shut down the server.
        fMain->setParent(&fHolder);
        fPrint = new TPrintOptions(nullptr);
        fPrint->setParent(&fHolder);
        // Both objects are exported for the client's unique bus name. The returned paths are what
        // Main and Print call.
        fMainPath = fServer->Export(fMain, fClient->baseService());
        fPrintPath = fServer->Export(fPrint, fClient->baseService());
    }
    void TearDown() override {
        // The server goes first, so no client call can reach the options while they are being put
        // back.
        ServerFixture::TearDown();
        TMainOptions* options = UMainOptions::MainOptions();
        options->SetUndoCount(fUndoCount);
        options->SetHeadLineFontStyle(fStyle);
        options->SetPreferredPipeClass(fPipeClass);
        options->SetCvFlowReserve(fFlowReserve);
        options->SetBoldUnits(fBoldUnits);
        options->SetRefPropPath(fRefProp);
        options->SetExamplePath(fExamplePath);
        // Setting the options changes memory only. The tests have stored their values too, so the
        // old ones must be saved over them.
        options->SaveToReg();
        // A set that was never loaded holds its starting values, and saving it resets the section.
        // Tests rely on this where they expect a value without writing it first, such as 15000 for
        // LeftMargin.
        TNormPrintOptions(nullptr, cPrintSection).SaveToReg();
        // The RefProp test points the library folder at a temporary folder, which no longer exists
        // for the tests that follow.
        uDLLList::DLLList()->SetLibraryFolder(QString());
    }

    // Returns the whole reply, so a test can check for an error as well as for a value. GetMain is
    // the short form for when a value is expected.
    QDBusMessage Main(const QString& Member, const QVariantList& Args = {}) {
        return Call(*fClient, fMainPath, cMainInterface, Member, Args);
    }
    QDBusMessage Print(const QString& Member, const QVariantList& Args = {}) {
        return Call(*fClient, fPrintPath, cPrintInterface, Member, Args);
    }
    static QVariant Out(const QDBusMessage& Reply) {
        return AutomationBus::ReplyValue(Reply);
    }
    QVariant GetMain(const QString& Name) { return Out(Main(QStringLiteral("GetOption"), {Name})); }
    QVariant GetPrint(const QString& Name) {
        return Out(Print(QStringLiteral("GetOption"), {Name}));
    }
    // The value travels inside a QDBusVariant, so the call has the same signature whether an int,
    // a double or a text is written, and the value arrives with its own type.
    QDBusMessage SetMain(const QString& Name, const QVariant& Value) {
        return Main(QStringLiteral("SetOption"), {Name, QVariant::fromValue(QDBusVariant(Value))});
    }
    QDBusMessage SetPrint(const QString& Name, const QVariant& Value) {
        return Print(QStringLiteral("SetOption"), {Name, QVariant::fromValue(QDBusVariant(Value))});
    }
    // Accepts only the server's own failure. A reply that succeeded and an error with another
    // name, for example for an unknown interface, both give false.
    static bool Failed(const QDBusMessage& Reply) {
        return Reply.type() == QDBusMessage::ErrorMessage &&
               Reply.errorName() == QLatin1StringView(ComServ::cErrorFailed);
    }
    // The program options as the settings hold them now.
    static std::unique_ptr<TMainOptions> Stored() {
        // Fills a new object on each call and leaves the one of the program alone, so that memory
        // and settings can be compared.
        auto stored = std::make_unique<TMainOptions>();
        // The qualified call runs the LoadFromReg of TRegComp itself, even if TMainOptions has one
        // of its own.
        stored->TRegComp::LoadFromReg(rrmUserAndLM);
        return stored;
    }

    // Parent of both exported objects and so their owner; the two pointers below must not be
    // deleted.
    QObject fHolder;
    CoClassMainOptions::TMainOptions* fMain = nullptr;
    TPrintOptions* fPrint = nullptr;
    QString fMainPath;
    QString fPrintPath;
    // From here on the fields keep the program options as they were before the test.
    int32_t fUndoCount = 0;
    TMainOptions::TFontStyles fStyle;
    tPipeClass fPipeClass = pcUnknown;
    double fFlowReserve = 0;
    bool fBoldUnits = true;
    QString fRefProp;
    QString fExamplePath;
};

TEST_F(OptionObjects, TheListsHoldThePublishedOptionsSortedAndIndexedFromOne) {
    struct TCase {
        const char* Interface;
        const QStringList* Names;
    };
    // Runs the same checks on both objects. The case holds pointers to the name lists, so the long
    // lists are not copied.
    for (const TCase& c : {TCase{"main", &cMainOptionNames}, TCase{"print", &cPrintOptionNames}}) {
        SCOPED_TRACE(c.Interface);
        const bool main = qstrcmp(c.Interface, "main") == 0;
        // Sends the call to the object of the current case. Both interfaces have the same members
        // for listing, so the loop needs no other distinction.
        auto call = [&](const QString& Member, const QVariantList& Args = {}) {
            return main ? Main(Member, Args) : Print(Member, Args);
        };
        const int count = Out(call(QStringLiteral("OptionCount"))).toInt();
        // These are the lengths of the two name lists above. The server must report them itself,
        // since the loop below asks for just as many names.
        EXPECT_EQ(count, main ? 99 : 64);
        QStringList listed;
        for (int i = 1; i <= count; ++i)
            listed << Out(call(QStringLiteral("Options"), {i})).toString();
        // Compares names and order in one step: a missing, an additional or a wrongly placed
        // option makes the lists differ.
        EXPECT_EQ(listed, SortedIgnoringCase(*c.Names));
        // Just outside the list, at 0 and 100 for the program options and at 0 and 65 for the
        // print options, the answer is an empty name and no error.
        EXPECT_EQ(Out(call(QStringLiteral("Options"), {0})).toString(), QString());
        EXPECT_EQ(Out(call(QStringLiteral("Options"), {count + 1})).toString(), QString());
    }
    // Shows that letter case does not count in the order: AppDataPath comes before
    // AVActuatorsDBPath because p precedes v, whereas a plain comparison of the characters would
    // put the capital V first.
    EXPECT_EQ(Out(Main(QStringLiteral("Options"), {1})).toString(), QStringLiteral("AppDataPath"));
    EXPECT_EQ(Out(Print(QStringLiteral("Options"), {1})).toString(), QStringLiteral("AddData"));
}

TEST_F(OptionObjects, OptionsReadByTheirKind) {
    TMainOptions* options = UMainOptions::MainOptions();
    EXPECT_EQ(GetMain(QStringLiteral("UndoCount")), QVariant(options->UndoCount()));
    // The name is found in any letter case, and a yes or no option reads as the number 1 or 0.
    EXPECT_EQ(GetMain(QStringLiteral("boldunits")), QVariant(options->BoldUnits() ? 1 : 0));
    EXPECT_EQ(GetMain(QStringLiteral("EditBgColorNormal")), QVariant(options->EditBgColorNormal()));
    EXPECT_EQ(GetMain(QStringLiteral("CvFlowReserve")), QVariant(options->CvFlowReserve()));
    EXPECT_EQ(GetMain(QStringLiteral("UnitScheme")), QVariant(options->UnitScheme()));
    // An option with a fixed choice of values reads as the number of the chosen one, not as its
    // name.
    EXPECT_EQ(GetMain(QStringLiteral("ScrollMouseMode")),
              QVariant(int(options->ScrollMouseMode())));
    // A set reads as the names of its members instead. This and the next checks expect the
    // starting values of the print options, so the stored set must not hold changes of an earlier
    // test.
    EXPECT_EQ(GetPrint(QStringLiteral("NotesPoss")), QVariant(QStringLiteral("ppEnd")));
    EXPECT_EQ(GetPrint(QStringLiteral("CommentFrameFillColor")), QVariant(0xF0FFFF));
    EXPECT_EQ(GetPrint(QStringLiteral("AfterHeadSpc")), QVariant(0.2));
    EXPECT_EQ(GetPrint(QStringLiteral("AddDataPos")), QVariant(int(ppMask)));

    // Options without a conversion, and names that are no option, read as the byte 0.
    for (const QString& name : {QStringLiteral("DefaultTemplates"), QStringLiteral("NoSuchOption"),
                                QStringLiteral("objectName")})
        EXPECT_EQ(GetMain(name), QVariant::fromValue<uchar>(0)) << name.toStdString();
    // HeadFont1 is in the list of options, but a font has no conversion, so it reads just like a
    // name that is no option.
    EXPECT_EQ(GetPrint(QStringLiteral("HeadFont1")), QVariant::fromValue<uchar>(0));

    // The private template folder in any letter case, on the program options only.
    ASSERT_FALSE(options->GetPrivateTemplatePath().isEmpty());
    EXPECT_EQ(GetMain(QStringLiteral("privatetemplatepath")),
              QVariant(options->GetPrivateTemplatePath()));
    EXPECT_EQ(GetPrint(QStringLiteral("PrivateTemplatePath")), QVariant::fromValue<uchar>(0));
    // The component's name and tag, although neither is listed.
    EXPECT_EQ(GetMain(QStringLiteral("Name")), QVariant(options->objectName()));
    EXPECT_EQ(GetMain(QStringLiteral("Tag")), QVariant(0));
}

TEST_F(OptionObjects, WrittenOptionsTakeTheirKindAndAreStored) {
    // The values are numbers throughout, and the option decides what they become: 0 turns into
    // false for BoldUnits, and 2 into pcANSI for PreferredPipeClass.
    Out(SetMain(QStringLiteral("UndoCount"), 7));
    Out(SetMain(QStringLiteral("BoldUnits"), 0));
    Out(SetMain(QStringLiteral("PreferredPipeClass"), 2));
    Out(SetMain(QStringLiteral("CvFlowReserve"), 12.5));
    TMainOptions* options = UMainOptions::MainOptions();
    // Looks at memory first and then at a fresh copy of the settings, because a single SetOption
    // has to change the one and save the other.
    EXPECT_EQ(options->UndoCount(), 7);
    EXPECT_FALSE(options->BoldUnits());
    EXPECT_EQ(options->PreferredPipeClass(), pcANSI);
    EXPECT_DOUBLE_EQ(options->CvFlowReserve(), 12.5);
    const auto stored = Stored();
    EXPECT_EQ(stored->UndoCount(), 7);
    EXPECT_FALSE(stored->BoldUnits());
    EXPECT_EQ(stored->PreferredPipeClass(), pcANSI);
    EXPECT_DOUBLE_EQ(stored->CvFlowReserve(), 12.5);
    // Numbers given as text and text given as a number convert.
    Out(SetMain(QStringLiteral("UndoCount"), QStringLiteral(" 9 ")));
    // The blanks around the digit do no harm: " 9 " is taken as 9.
    EXPECT_EQ(options->UndoCount(), 9);
    // UserPages is a text option, so the number 3 is kept as "3" and also reads back as text.
    Out(SetPrint(QStringLiteral("UserPages"), 3));
    EXPECT_EQ(GetPrint(QStringLiteral("UserPages")), QVariant(QStringLiteral("3")));
}

TEST_F(OptionObjects, FontStylesReadAsNamesAndTakeThemWithOrWithoutBrackets) {
    TMainOptions* options = UMainOptions::MainOptions();
    // Sets two styles directly in memory to see how a set with more than one member reads: the
    // names joined by a comma, without brackets.
    options->SetHeadLineFontStyle(TMainOptions::fsBold | TMainOptions::fsItalic);
    EXPECT_EQ(GetMain(QStringLiteral("HeadLineFontStyle")),
              QVariant(QStringLiteral("fsBold,fsItalic")));
    for (const QString& text : {QStringLiteral("fsBold"), QStringLiteral("[fsBold]")}) {
        // Starts from another style in both rounds. The result is then exactly fsBold only if the
        // text replaces the old set, and the second form cannot pass on the value left by the
        // first.
        options->SetHeadLineFontStyle(TMainOptions::fsItalic);
        Out(SetMain(QStringLiteral("HeadLineFontStyle"), text));
        EXPECT_EQ(options->HeadLineFontStyle(), TMainOptions::TFontStyles(TMainOptions::fsBold))
            << text.toStdString();
        EXPECT_EQ(Stored()->HeadLineFontStyle(), TMainOptions::TFontStyles(TMainOptions::fsBold));
    }
    // An empty text is a valid set without members, not a value that fails to convert.
    Out(SetMain(QStringLiteral("HeadLineFontStyle"), QString()));
    EXPECT_EQ(options->HeadLineFontStyle(), TMainOptions::TFontStyles());
    // An unknown style name fails the whole call, and the set stays empty as it was.
    EXPECT_TRUE(Failed(SetMain(QStringLiteral("HeadLineFontStyle"), QStringLiteral("fsHeavy"))));
    EXPECT_EQ(options->HeadLineFontStyle(), TMainOptions::TFontStyles());
    // Sets of print positions likewise.
    Out(SetPrint(QStringLiteral("CommentsPoss"), QStringLiteral("ppBegin,ppMask")));
    EXPECT_EQ(GetPrint(QStringLiteral("CommentsPoss")), QVariant(QStringLiteral("ppBegin,ppMask")));
}

TEST_F(OptionObjects, ListsAreLeftAsTheyAreAndTheSetIsStoredUnchanged) {
    TMainOptions* options = UMainOptions::MainOptions();
    const QString before = options->DefaultTemplates()->Text();
    EXPECT_EQ(GetMain(QStringLiteral("DefaultTemplates")), QVariant::fromValue<uchar>(0));
    // Writing a list option is answered without an error, yet the value is not taken. Both the
    // list in memory and the stored one keep their text.
    Out(SetMain(QStringLiteral("DefaultTemplates"), QStringLiteral("TSCMLevel=Mine:private")));
    EXPECT_EQ(options->DefaultTemplates()->Text(), before);
    EXPECT_EQ(Stored()->DefaultTemplates()->Text(), before);
}

TEST_F(OptionObjects, AValueThatDoesNotConvertFailsAndStoresNothing) {
    TMainOptions* options = UMainOptions::MainOptions();
    // Gives memory and settings the same known value, so the checks after the failed calls can
    // tell whether either of them moved.
    Out(SetMain(QStringLiteral("UndoCount"), 5));
    // Something else changed but not yet stored: a failed call must not store it either.
    options->SetBoldUnits(!options->BoldUnits());
    // Read after the change in memory, so the settings still hold the opposite value. If a failing
    // call saved the options, this stored value would flip.
    const bool storedBold = Stored()->BoldUnits();
    struct TCase {
        const char* Option;
        QVariant Value;
    };
    // Covers the ways a value can be unfit: text that is no number, 1e12, which is far above the
    // 2147483647 a 32-bit number can hold, text for a decimal option, and 300 for an option that
    // has no such choice.
    for (const TCase& c :
         {TCase{"UndoCount", QStringLiteral("abc")}, TCase{"UndoCount", 1e12},
          TCase{"CvFlowReserve", QStringLiteral("viel")}, TCase{"PreferredPipeClass", 300}}) {
        SCOPED_TRACE(c.Option);
        const QDBusMessage reply = SetMain(QString::fromLatin1(c.Option), c.Value);
        EXPECT_TRUE(Failed(reply)) << reply.errorMessage().toStdString();
    }
    // A refused value must not reach memory either: 5 is the value written at the start, the other
    // two are those noted in SetUp.
    EXPECT_EQ(options->UndoCount(), 5);
    EXPECT_DOUBLE_EQ(options->CvFlowReserve(), fFlowReserve);
    EXPECT_EQ(options->PreferredPipeClass(), fPipeClass);
    EXPECT_EQ(Stored()->UndoCount(), 5);
    EXPECT_EQ(Stored()->BoldUnits(), storedBold);
    // The same rule for the print options, where LeftMargin keeps its starting value of 15000.
    EXPECT_TRUE(Failed(SetPrint(QStringLiteral("LeftMargin"), QStringLiteral("breit"))));
    EXPECT_EQ(GetPrint(QStringLiteral("LeftMargin")), QVariant(15000));
}

TEST_F(OptionObjects, OnlyListedOptionsAndExistingAbsoluteFoldersAreWritten) {
    TMainOptions* options = UMainOptions::MainOptions();
    const QString name = options->objectName();
    // Noted from memory and from the settings, since a refused folder must change neither of them.
    const QString dbPath = options->DefaultDBPath();
    const QString storedDBPath = Stored()->DefaultDBPath();
    // Name can be read through GetOption, but writing is limited to the listed options, so this
    // must fail.
    const QDBusMessage reply = SetMain(QStringLiteral("Name"), QStringLiteral("Other"));
    ASSERT_TRUE(Failed(reply));
    // The client gets the complete message, with the class and the property named in it, so the
    // wording is compared exactly.
    EXPECT_EQ(reply.errorMessage(), QStringLiteral("Klasse TMainOptions hat keine Property Name"));
    EXPECT_EQ(options->objectName(), name);
    // None of these is in the list. Tag is the telling one: reading it answers, writing it fails.
    for (const QString& other : {QStringLiteral("Tag"), QStringLiteral("objectName"),
                                 QStringLiteral("NoSuchOption"), QStringLiteral("IsMainObject")})
        EXPECT_TRUE(Failed(SetMain(other, 1))) << other.toStdString();
    EXPECT_TRUE(Failed(SetPrint(QStringLiteral("Name"), QStringLiteral("Other"))));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The bad folders are an absolute one that does not exist, a relative one, an empty one and a
    // missing one inside a folder that does exist.
    for (const QString& bad : {QStringLiteral("/no/such"), QStringLiteral("relative/folder"),
                               QString(), folder.filePath(QStringLiteral("missing"))}) {
        const QDBusMessage r = SetMain(QStringLiteral("DefaultDBPath"), bad);
        EXPECT_TRUE(Failed(r)) << bad.toStdString();
        // The message has to repeat the refused folder, so that the client can see which value was
        // wrong.
        EXPECT_TRUE(r.errorMessage().contains(bad)) << r.errorMessage().toStdString();
    }
    EXPECT_EQ(options->DefaultDBPath(), dbPath);
    EXPECT_EQ(Stored()->DefaultDBPath(), storedDBPath);
    // A folder that exists is taken.
    Out(SetMain(QStringLiteral("ExamplePath"), folder.path()));
    // A slash is added to the folder. The next step, TearDown, writes the former path back, as
    // this folder is removed when the test ends.
    EXPECT_EQ(options->ExamplePath(), folder.path() + u'/');
}

TEST_F(OptionObjects, SchemeOptionsAreNamesOfTheTemplateFoldersAndTextsStayShort) {
    TMainOptions* options = UMainOptions::MainOptions();
    const QString unit = options->UnitScheme();
    const QString font = options->ItemFontName();
    const QString head = GetPrint(QStringLiteral("HeadScheme")).toString();
    // A scheme is named without a folder, so a slash in the name is refused. The part after the
    // colon is allowed, as Mein:private further down shows.
    for (const QString& bad : {QStringLiteral("../../x"), QStringLiteral("a/b:private")}) {
        EXPECT_TRUE(Failed(SetMain(QStringLiteral("UnitScheme"), bad))) << bad.toStdString();
        EXPECT_TRUE(Failed(SetMain(QStringLiteral("DefaultAddDataScheme"), bad)));
        EXPECT_TRUE(Failed(SetPrint(QStringLiteral("HeadScheme"), bad)));
    }
    // The text has 1 << 20, that is 1048576 characters. The limit on the message below makes sure
    // that the refusal does not send the whole text back.
    const QDBusMessage huge = SetMain(QStringLiteral("ItemFontName"), QString(1 << 20, u'A'));
    EXPECT_TRUE(Failed(huge));
    EXPECT_LT(huge.errorMessage().size(), 400);
    // After the refusals all three options still have the values read at the beginning, the font
    // name in the settings as well.
    EXPECT_EQ(options->UnitScheme(), unit);
    EXPECT_EQ(options->ItemFontName(), font);
    EXPECT_EQ(Stored()->ItemFontName(), font);
    EXPECT_EQ(GetPrint(QStringLiteral("HeadScheme")).toString(), head);
    Out(SetMain(QStringLiteral("UnitScheme"), QStringLiteral("Mein:private")));
    EXPECT_EQ(options->UnitScheme(), QStringLiteral("Mein:private"));
    // UnitScheme is not among the values the fixture restores. Writing it through the client puts
    // it back in memory and in the settings.
    Out(SetMain(QStringLiteral("UnitScheme"), unit));
}

TEST_F(OptionObjects, TheRefPropFolderMustLieInsideTheLibraryFolder) {
    QTemporaryDir library;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(library.isValid() && elsewhere.isValid());
    // Both folders get a subfolder of the same name, so the one elsewhere exists too and can be
    // refused only for where it lies.
    ASSERT_TRUE(QDir(library.path()).mkpath(QStringLiteral("REFPROP")));
    ASSERT_TRUE(QDir(elsewhere.path()).mkpath(QStringLiteral("REFPROP")));
    // Sets the folder the path is checked against. It applies to the whole process until TearDown
    // clears it.
    uDLLList::DLLList()->SetLibraryFolder(library.path());
    TMainOptions* options = UMainOptions::MainOptions();
    const QString before = options->RefPropPath();
    // The second path begins inside the library folder, but the two steps up end in its parent, so
    // comparing the text as written would not be enough.
    for (const QString& bad :
         {elsewhere.filePath(QStringLiteral("REFPROP")),
          library.filePath(QStringLiteral("REFPROP/../..")), elsewhere.path()}) {
        EXPECT_TRUE(Failed(SetMain(QStringLiteral("RefPropPath"), bad))) << bad.toStdString();
        EXPECT_EQ(options->RefPropPath(), before);
    }
    // A sibling whose name only begins like the library folder.
    QDir::root().mkpath(library.path() + QStringLiteral("-copy"));
    // Comparing only the beginning of the text would accept this one: a folder /tmp/lib-copy
    // starts with /tmp/lib and yet lies beside it.
    EXPECT_TRUE(
        Failed(SetMain(QStringLiteral("RefPropPath"), library.path() + QStringLiteral("-copy"))));
    // The temporary folder removes only itself, so the sibling has to be deleted here.
    QDir(library.path() + QStringLiteral("-copy")).removeRecursively();
    // The option name is accepted in lower case for writing too, and the folder is stored with a
    // slash at the end.
    Out(SetMain(QStringLiteral("refproppath"), library.filePath(QStringLiteral("REFPROP"))));
    EXPECT_EQ(options->RefPropPath(), library.filePath(QStringLiteral("REFPROP")) + u'/');
    EXPECT_EQ(Stored()->RefPropPath(), library.filePath(QStringLiteral("REFPROP")) + u'/');
}

TEST_F(OptionObjects, PrintOptionsAreReadFromTheStoredSetAndWrittenIntoIt) {
    Out(SetPrint(QStringLiteral("TopMargin"), 11000));
    // A set of the test's own that reads the same section, to see what the server has written
    // there.
    TNormPrintOptions stored(nullptr, cPrintSection);
    stored.LoadFromReg(rrmUserAndLM);
    EXPECT_EQ(stored.TopMargin(), 11000);

    // Another program changes the stored set.
    QProcess other;
    // Starts the test program itself again. The switch and the name after it select the function
    // registered above, and the child inherits the environment and with it the place of the
    // settings.
    other.start(QCoreApplication::applicationFilePath(),
                {TestChild::cSwitch, QStringLiteral("store-print-option"),
                 QStringLiteral("LeftMargin"), QStringLiteral("12345")});
    // The child must have ended before the next read, otherwise its value might not be stored yet.
    // The exit code shows that it ran through.
    ASSERT_TRUE(other.waitForFinished(TestWait::Deadline()));
    ASSERT_EQ(other.exitCode(), 0);
    // The server had already worked with the print options before the child ran, so 12345 can only
    // come from reading the stored set again.
    EXPECT_EQ(GetPrint(QStringLiteral("LeftMargin")), QVariant(12345));
    // A write keeps what the other program stored.
    other.start(QCoreApplication::applicationFilePath(),
                {TestChild::cSwitch, QStringLiteral("store-print-option"),
                 QStringLiteral("RightMargin"), QStringLiteral("22222")});
    ASSERT_TRUE(other.waitForFinished(TestWait::Deadline()));
    // The server has to load the stored set before it changes BottomMargin. Saving a copy from
    // before the child's run would overwrite 22222 with the old RightMargin.
    Out(SetPrint(QStringLiteral("BottomMargin"), 13000));
    // Reads the section once more. All four margins must be there: two written through the client
    // and two by the child process.
    stored.LoadFromReg(rrmUserAndLM);
    EXPECT_EQ(stored.RightMargin(), 22222);
    EXPECT_EQ(stored.BottomMargin(), 13000);
    EXPECT_EQ(stored.LeftMargin(), 12345);
    EXPECT_EQ(stored.TopMargin(), 11000);
}

TEST_F(OptionObjects, ProgramOptionsAreReadFromMemory) {
    TMainOptions* options = UMainOptions::MainOptions();
    {
        TMainOptions other;
        // Loads the stored options first, so that the save below changes nothing but UndoCount.
        other.TRegComp::LoadFromReg(rrmUserAndLM);
        // Adding 3 makes the stored number differ from the one in memory whatever that is. With 5
        // in memory the settings hold 8, and the client must still be told 5.
        other.SetUndoCount(options->UndoCount() + 3);
        other.SaveToReg();
    }
    EXPECT_EQ(GetMain(QStringLiteral("UndoCount")), QVariant(options->UndoCount()));
}

TEST_F(OptionObjects, AClientsOwnObjectHasNoOptions) {
    for (const QString& progID :
         {QStringLiteral("COMFluvon11.MainOptions"), QStringLiteral("COMFluvon11.PrintOptions")}) {
        SCOPED_TRACE(progID.toStdString());
        // Asks the server for a new object by its name, instead of using the ones SetUp exported.
        const QDBusMessage created = Create(progID);
        ASSERT_EQ(created.type(), QDBusMessage::ReplyMessage);
        const QString path = created.arguments().value(0).value<QDBusObjectPath>().path();
        // The two kinds have different interfaces, so the end of the name decides which one the
        // calls below use.
        const QString iface =
            progID.endsWith(QStringLiteral("MainOptions")) ? cMainInterface : cPrintInterface;
        // The object has no options behind it. Even the count and the list of names fail, where an
        // empty list or the byte 0 could be mistaken for an answer.
        EXPECT_TRUE(Failed(Call(*fClient, path, iface, QStringLiteral("OptionCount"))));
        EXPECT_TRUE(Failed(Call(*fClient, path, iface, QStringLiteral("Options"), {1})));
        EXPECT_TRUE(Failed(Call(*fClient, path, iface, QStringLiteral("GetOption"),
                                {QStringLiteral("UndoCount")})));
        EXPECT_TRUE(
            Failed(Call(*fClient, path, iface, QStringLiteral("SetOption"),
                        {QStringLiteral("UndoCount"), QVariant::fromValue(QDBusVariant(1))})));
        // The common members still answer.
        const QDBusMessage tag = Call(*fClient, path, iface, QStringLiteral("Tag"));
        EXPECT_EQ(tag.type(), QDBusMessage::ReplyMessage);
    }
}

} // namespace
