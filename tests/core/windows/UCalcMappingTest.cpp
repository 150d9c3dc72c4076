/*
 * Exercises the calculation mapping file: saving and loading it as tagged binary data, editing its
 * tree of groups and entries, and carrying values from one calculation to another. The persistence
 * tests compare a text rendering of the model before and after a load, or inspect the raw tags and
 * attributes on disk. The tree tests start from one small fixed tree and compare its shape as a
 * string after an edit. The transfer tests write a source document to a calculation file, bind a
 * live destination document, run the mapping and read the destination's items back. Value setters
 * on the source must therefore run before its file is written.
 */
#include "core/windows/UCalcMapping.h"

#include "tests/core/controls/CalcControlsTestDocument.h"

#include "base/rtl/Streams.h"
#include "base/units/CalcTypes.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UCalcMappingTest {

namespace {

// A file that can't be opened gives an empty array, the same result as an empty file.
QByteArray Bytes(const QString& FileName) {
    QFile f(FileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file with both kinds of conditions, two mappings, a nested group, an
// entry with a condition and value pairs.
void FillSample(TCalcMapFile& File) {
    // The conditions are created first because the nodes below hold pointers to them, while the
    // saved file refers to them by name.
    TCalcPMCond* used =
        File.AddPMCond(QStringLiteral("Used"), QStringLiteral("param('P', 'checked')"));
    TCalcPMGCond* liquid = File.AddPMGCond(QStringLiteral("Liquid"), QStringLiteral("1 > 0"));
    TCalcMap* map = File.Add(QStringLiteral("Ventil nach Füllstand"),
                             QStringLiteral("ControlValves"), QStringLiteral("Level"));
    TCalcPM* pm = map->Add(QStringLiteral("Pressure"), QStringLiteral("P1"));
    pm->SetCondition(used);
    // The two pairs mix a text with a number in both directions, so both variant types appear as
    // source and as destination in the saved file.
    pm->Add(QStringLiteral("Wasser"), 3);
    pm->Add(2.5, QStringLiteral("Luft"));
    TCalcPMG* group = map->Root()->AddPMG(QStringLiteral("Medium"));
    group->SetCondition(liquid);
    group->AddPM(QStringLiteral("Density"), QStringLiteral("Rho"));
    // The inner group has no condition and sits two levels below the root, which makes the
    // recursion of saving and loading matter.
    group->AddPMG(QStringLiteral("Inner"))->AddPM(QStringLiteral("A"), QStringLiteral("B"));
    map->Add(QStringLiteral("Remark"), QStringLiteral("Note"));
    // The null caption is replaced by one built from the two calculation names, here
    // "Level:ControlValves".
    File.Add(QString(), QStringLiteral("Level"), QStringLiteral("ControlValves"));
}

// The tree as text: one line per node, indented by depth.
QString TreeText(const TCalcPMG* Group, int Depth = 0) {
    // Groups recurse with a greater depth, and entries carry their value pairs on their own line.
    // In the sample, the group at depth 1 gives "  [Medium|Liquid]" and its entry at depth 2 gives
    // "    Density>Rho|", where nothing after the bar means no condition.
    QString text;
    for (int32_t i = 0; i < Group->Count(); ++i) {
        const TCalcPMAncestor* node = Group->Items(i);
        text += QString(Depth * 2, u' ');
        if (auto* g = dynamic_cast<const TCalcPMG*>(node)) {
            text += QStringLiteral("[%1|%2]\n")
                        .arg(g->Name(), g->Condition() ? g->Condition()->Name() : QString());
            text += TreeText(g, Depth + 1);
        } else if (auto* pm = dynamic_cast<const TCalcPM*>(node)) {
            text += QStringLiteral("%1>%2|%3")
                        .arg(pm->SourceParamName(), pm->DestParamName(),
                             pm->Condition() ? pm->Condition()->Name() : QString());
            for (int32_t j = 0; j < pm->Count(); ++j)
                text += QStringLiteral(" (%1:%2)")
                            .arg(pm->Items(j)->FSourceValue.toString(),
                                 pm->Items(j)->FDestValue.toString());
            text += u'\n';
        }
    }
    return text;
}

// Renders conditions, mappings and their trees in stored order, so two models compare equal only
// if order, names, GUIDs and assigned conditions agree. The file name is left out, which lets a
// loaded model be compared with one that was never loaded.
QString ModelText(const TCalcMapFile& File) {
    QString text;
    for (int32_t i = 0; i < File.PMCondCount(); ++i)
        text += QStringLiteral("PMCond %1=%2\n")
                    .arg(File.PMConds(i)->Name(), File.PMConds(i)->Condition());
    for (int32_t i = 0; i < File.PMGCondCount(); ++i)
        text += QStringLiteral("PMGCond %1=%2\n")
                    .arg(File.PMGConds(i)->Name(), File.PMGConds(i)->Condition());
    for (int32_t i = 0; i < File.Count(); ++i) {
        const TCalcMap* map = File.Items(i);
        text += QStringLiteral("Map %1 %2 %3>%4\n")
                    .arg(map->Caption(), map->GUID(), map->SourceCalc()->CalcName(),
                         map->DestCalc()->CalcName());
        text += TreeText(map->Root(), 1);
    }
    return text;
}

// Writes a mapping document by hand, as older writers or other tools did.
struct THandWrittenFile {
    // The stream data object is itself the outermost tag, so the top-level tag is added to it
    // directly.
    TQorBinaryStreamData bin;
    TQorBinaryTag* Top(const char* Name) {
        return bin.AddTag(QString::fromLatin1(Name), nullptr, false, false);
    }
    // Adds a bare tag without attributes. The caller decides which attributes exist, and can
    // thereby build files that the current writer would not produce.
    static TQorBinaryTag* Child(TQorBinaryTag* Parent, const char* Name) {
        return Parent->AddTag(QString::fromLatin1(Name), nullptr, false, false);
    }
    void Save(const QString& FileName) { bin.SaveToFile(FileName); }
};

} // namespace

TEST(CalcMapFile, SaveLoadSaveKeepsTheModelAndTheBytes) {
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.ccm"));
    const QString second = dir.filePath(QStringLiteral("second.ccm"));
    TCalcMapFile original;
    FillSample(original);
    original.SaveToFile(first);
    // Saving does not adopt the target name; only loading sets it, as the check on the loaded file
    // shows.
    EXPECT_TRUE(original.FileName().isEmpty());

    TCalcMapFile loaded;
    loaded.LoadFromFile(first);
    EXPECT_EQ(loaded.FileName(), first);
    // The rendering contains the GUIDs, so this also proves that a stored GUID is kept and not
    // replaced on load.
    EXPECT_EQ(ModelText(loaded), ModelText(original));
    EXPECT_EQ(loaded.Items(1)->Caption(), QStringLiteral("Level:ControlValves"));
    // The kind is worked out again from the calculation name after loading.
    EXPECT_EQ(loaded.Items(0)->SourceCalc()->CalcKind(), ckControlValves);
    EXPECT_EQ(loaded.Items(0)->DestCalc()->CalcKind(), ckLevel);
    // 38 characters are the usual 36 of a GUID in text form plus the two braces.
    EXPECT_EQ(loaded.Items(0)->GUID().size(), 38);
    loaded.SaveToFile(second);
    // Comparing bytes catches what the text rendering ignores, such as attribute order or data
    // types. It also means that nothing which changes from save to save may be written into the
    // file.
    EXPECT_EQ(Bytes(second), Bytes(first));
}

TEST(CalcMapFile, EveryTextIsWrittenAsAnsiThenAsWideText) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("m.ccm"));
    TCalcMapFile file;
    FillSample(file);
    file.SaveToFile(name);

    TQorBinaryStreamData bin;
    // An assertion, because the tag accesses further down need a document that was really read.
    ASSERT_EQ(bin.LoadFromFile(name), blrOK);
    EXPECT_TRUE(bin.ApplicationName().isEmpty());
    EXPECT_TRUE(bin.ApplicationVersion().isEmpty());
    int checked = 0;
    // A named std::function is needed because the lambda calls itself. It has to return void,
    // since a failing ASSERT leaves by a plain return, and that ends only the current call, not
    // the whole walk.
    std::function<void(TQorBinaryTag*)> walk = [&](TQorBinaryTag* Tag) {
        TQorBinaryAttributes* attrs = Tag->Attributes();
        // The loop reads attributes i and i + 1 together, so an odd count would take it past the
        // end.
        ASSERT_EQ(attrs->Count() % 2, 0) << Tag->TagName().toStdString();
        for (int32_t i = 0; i < attrs->Count(); i += 2) {
            TQorBinaryAttribute* ansi = attrs->Items(i);
            TQorBinaryAttribute* wide = attrs->Items(i + 1);
            EXPECT_EQ(ansi->DataType(), TQorBinaryAnsiString::Class());
            EXPECT_EQ(wide->DataType(), TQorBinaryWideString::Class());
            // The wide copy directly follows its ANSI partner and has the same name with "_UC"
            // appended, for example "Caption" and then "Caption_UC".
            EXPECT_EQ(wide->ItemName(), ansi->ItemName() + QStringLiteral("_UC"));
            ++checked;
        }
        for (int32_t i = 0; i < Tag->TagCount(); ++i)
            walk(Tag->Tags(i));
    };
    walk(&bin);
    // Keeps the walk from passing without having looked at anything.
    EXPECT_GT(checked, 20);

    TQorBinaryTag* top = bin.Tags(0);
    EXPECT_EQ(top->TagName(), QStringLiteral("CalcMapFile"));
    QStringList order;
    for (int32_t i = 0; i < top->TagCount(); ++i)
        order << top->Tags(i)->TagName();
    // Conditions come before the mappings that name them, each kind in its own run, and the
    // mappings keep their order in the file.
    EXPECT_EQ(order, (QStringList{"PMCond", "PMGCond", "CalcMap", "CalcMap"}));
    TQorBinaryTag* map = top->Tags(2);
    QStringList names;
    // Steps by two to collect the ANSI names only; the wide copies between them were checked by
    // the walk.
    for (int32_t i = 0; i < map->Attributes()->Count(); i += 2)
        names << map->Attributes()->Items(i)->ItemName();
    EXPECT_EQ(names, (QStringList{"Caption", "GUID", "Source", "Dest", "Name"}));
    // The mapping's tag also stands for its root group: it carries the group's name, and the first
    // entry is its direct child rather than the child of a separate group tag.
    EXPECT_EQ(map->AttributeAsString(QStringLiteral("Name"), {}), QStringLiteral("Root"));
    // A string value pair in its variant text.
    TQorBinaryTag* vm = map->Tags(0)->Tags(0);
    EXPECT_EQ(vm->TagName(), QStringLiteral("CalcVM"));
    // The variant's type name encloses the value, which lets a reader tell a text from a number
    // with the same digits.
    EXPECT_EQ(vm->AttributeAsString(QStringLiteral("Source_UC"), {}),
              QStringLiteral("<varString>Wasser</varString>"));
}

TEST(CalcMapFile, ATextOutsideCodePage1252SurvivesThroughTheWideCopy) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("m.ccm"));
    // The Greek delta and the Chinese character have no place in code page 1252, while the euro
    // sign does, at 0x80. The caption thus covers both a lossy and a lossless conversion.
    const QString caption = QStringLiteral("Druck \u0394p \u20AC \u4E2D");
    TCalcMapFile file;
    file.Add(caption, QStringLiteral("ControlValves"), QStringLiteral("Level"));
    file.SaveToFile(name);

    TCalcMapFile loaded;
    loaded.LoadFromFile(name);
    ASSERT_EQ(loaded.Count(), 1);
    EXPECT_EQ(loaded.Items(0)->Caption(), caption);

    // A reader of the plain attribute sees the 1252 rendering.
    TQorBinaryStreamData bin;
    bin.LoadFromFile(name);
    TQorBinaryTag* map = bin.Tags(0)->Tags(0);
    auto* ansi =
        dynamic_cast<TQorBinaryAnsiString*>(map->AttributeByName(QStringLiteral("Caption")));
    // The cast fails both when the attribute is absent and when it has another data type, so this
    // check covers the two cases before the pointer is used.
    ASSERT_NE(ansi, nullptr);
    // Each of the two characters that can't be represented becomes one question mark and the euro
    // sign becomes the single byte 0x80. The blank after \x80 also ends the hex escape, which
    // would otherwise swallow following hex digits.
    EXPECT_EQ(ansi->GetValue(), QByteArray("Druck ?p \x80 ?"));
}

TEST(CalcMapFile, OlderTagNamesLateConditionsAndPlainTextsAreRead) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("old.ccm"));
    THandWrittenFile hand;
    // Another top tag name than the "CalcMapFile" that saving writes; the loader has to accept
    // both.
    TQorBinaryTag* top = hand.Top("CalcMappingList");
    TQorBinaryTag* map = THandWrittenFile::Child(top, "CalcMap");
    // Plain attributes only: read as text; a wide copy that is null is passed over.
    map->AddAttribute(TQorBinaryAnsiString::Class(), QStringLiteral("Source"),
                      QStringLiteral("ControlValves"));
    map->AddAttribute(TQorBinaryAnsiString::Class(), QStringLiteral("Dest"),
                      QStringLiteral("Level"));
    map->AddAttribute(TQorBinaryWideString::Class(), QStringLiteral("Dest_UC"));
    TQorBinaryTag* pm = THandWrittenFile::Child(map, "ParamMapping");
    UCalcMapping::WriteStr(pm, QStringLiteral("Source"), QStringLiteral("Pressure"));
    UCalcMapping::WriteStr(pm, QStringLiteral("Dest"), QStringLiteral("P1"));
    // Written in lower case while the condition is called "Used", and read before that condition
    // appears. The loader must therefore ignore case and resolve names only after the whole file
    // has been read.
    UCalcMapping::WriteStr(pm, QStringLiteral("Condition"), QStringLiteral("used"));
    TQorBinaryTag* group = THandWrittenFile::Child(map, "PMG");
    UCalcMapping::WriteStr(group, QStringLiteral("Name"), QStringLiteral("G"));
    // No condition has this name, so the group must end up with a null condition instead of
    // failing the load.
    UCalcMapping::WriteStr(group, QStringLiteral("Condition"), QStringLiteral("NOWHERE"));
    // An unknown tag is passed over, which the count of two root children below confirms.
    THandWrittenFile::Child(map, "Unknown");
    // Conditions after the mappings.
    TQorBinaryTag* cond = THandWrittenFile::Child(top, "PMCond");
    UCalcMapping::WriteStr(cond, QStringLiteral("Name"), QStringLiteral("Used"));
    UCalcMapping::WriteStr(cond, QStringLiteral("Condition"), QStringLiteral("1 > 0"));
    hand.Save(name);

    TCalcMapFile file;
    file.LoadFromFile(name);
    ASSERT_EQ(file.Count(), 1);
    ASSERT_EQ(file.PMCondCount(), 1);
    TCalcMap* loaded = file.Items(0);
    // A caption absent from the file stays empty after loading; it is not built from the
    // calculation names as it is when a mapping is added with an empty caption.
    EXPECT_TRUE(loaded->Caption().isEmpty());
    EXPECT_EQ(loaded->SourceCalc()->CalcKind(), ckControlValves);
    EXPECT_EQ(loaded->DestCalc()->CalcKind(), ckLevel);
    ASSERT_EQ(loaded->Root()->Count(), 2);
    auto* entry = dynamic_cast<TCalcPM*>(loaded->Root()->Items(0));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->SourceParamName(), QStringLiteral("Pressure"));
    // Compares pointers: the entry must refer to the file's own condition object, not to another
    // one with the same name.
    EXPECT_EQ(entry->Condition(), file.PMConds(0));
    auto* g = dynamic_cast<TCalcPMG*>(loaded->Root()->Items(1));
    ASSERT_NE(g, nullptr);
    // A null condition here comes from the name that could not be resolved.
    EXPECT_EQ(g->Condition(), nullptr);

    // Without GUID, a new one at every load.
    const QString guid = loaded->GUID();
    EXPECT_EQ(guid.size(), 38);
    // The GUID was copied beforehand, and the mapping is then fetched again through the file,
    // because a reload builds the model anew and pointers from the first load must not be relied
    // on.
    file.ReloadFromFile();
    EXPECT_NE(file.Items(0)->GUID(), guid);
}

TEST(CalcMapFile, AMissingOrForeignFileLeavesTheModel) {
    QTemporaryDir dir;
    TCalcMapFile file;
    FillSample(file);
    const QString before = ModelText(file);
    // Loading a file that doesn't exist keeps the old model but still takes over the name, as the
    // two checks show.
    file.LoadFromFile(dir.filePath(QStringLiteral("none.ccm")));
    EXPECT_EQ(ModelText(file), before);
    EXPECT_EQ(file.FileName(), dir.filePath(QStringLiteral("none.ccm")));

    THandWrittenFile hand;
    // A readable tagged document whose top tag is not one of a mapping file. It must be rejected
    // before the present model is cleared.
    hand.Top("SomethingElse");
    const QString foreign = dir.filePath(QStringLiteral("foreign.ccm"));
    hand.Save(foreign);
    file.LoadFromFile(foreign);
    EXPECT_EQ(ModelText(file), before);

    QFile junk(dir.filePath(QStringLiteral("junk.ccm")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a tagged document");
    // Closed before loading so that the written bytes are flushed to disk.
    junk.close();
    TCalcMapFile fresh;
    fresh.LoadFromFile(junk.fileName());
    // Bytes that are no tagged document leave a new model empty, and the load returns normally.
    EXPECT_EQ(fresh.Count(), 0);
}

TEST(CalcMapFile, KindSetsSelectTheMappings) {
    TCalcMapFile file;
    TCalcMap* cvToLevel = file.Add({}, QStringLiteral("ControlValves"), QStringLiteral("Level"));
    TCalcMap* sizingToLevel = file.Add({}, QStringLiteral("Sizing"), QStringLiteral("Level"));
    // A mapping with an unknown calculation name is still accepted; its source side just has no
    // kind and no module name.
    TCalcMap* unknown = file.Add({}, QStringLiteral("NoSuchCalc"), QStringLiteral("Level"));
    file.Add({}, QStringLiteral("Level"), QStringLiteral("ControlValves"));
    EXPECT_EQ(cvToLevel->Caption(), QStringLiteral("ControlValves:Level"));
    EXPECT_EQ(unknown->SourceCalc()->CalcKind(), CalcTypes::cNoCalcKind);
    EXPECT_TRUE(unknown->SourceCalc()->CalcModuleName().isEmpty());

    TStringList list;
    // The stale line shows that the list is cleared first: the result below has four lines, not
    // five.
    list.Add(QStringLiteral("stale"));
    // An empty set places no restriction on its side, so two empty sets give all four mappings,
    // including the one with the unknown source.
    file.GetMapOfCalcKind(list, {}, {});
    EXPECT_EQ(list.Count(), 4);
    // Each line carries its mapping as the object, in the order in which the mappings were added.
    EXPECT_EQ(list.Objects(2), unknown);

    // Only the destination is restricted. Three of the four mappings lead to Level, and the
    // unknown source still counts because its side is left open.
    file.GetMapOfCalcKind(list, {}, {ckLevel});
    EXPECT_EQ(list.Count(), 3);
    // With both sides restricted, the mapping without a source kind drops out, leaving two. The
    // result follows the order of the file: Sizing stands first in the set but second in the list.
    file.GetMapOfCalcKind(list, {ckSizing, ckControlValves}, {ckLevel});
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Objects(0), cvToLevel);
    EXPECT_EQ(list.Objects(1), sizingToLevel);

    // Even a set with all 32 bits on must not contain the missing kind, nor the value 32, since
    // the bits only cover 0 to 31. Without a range check, such a value would lead to an invalid
    // shift.
    EXPECT_FALSE(
        UCalcMapping::KindInSet(TCalcKinds::FromBits(0xFFFFFFFFu), CalcTypes::cNoCalcKind));
    EXPECT_FALSE(
        UCalcMapping::KindInSet(TCalcKinds::FromBits(0xFFFFFFFFu), static_cast<TECalcKind>(32)));

    // Collects the source kinds of the mappings that lead to the given destination. The unknown
    // source has no kind to add, so three mappings give two kinds.
    EXPECT_EQ(file.SourceCalcKinds(ckLevel), (TCalcKinds{ckControlValves, ckSizing}));
    EXPECT_EQ(file.SourceCalcKinds(ckControlValves), (TCalcKinds{ckLevel}));
    EXPECT_TRUE(file.SourceCalcKinds(ckThermowells).IsEmpty());
}

TEST(CalcMapFile, SidesDeriveKindNameAndClassFromEachOther) {
    TCalcMapCalc side;
    // The module name is matched without regard to case, and the side then reports it in its
    // registered spelling.
    side.SetCalcModuleName(QStringLiteral("tscmlevel"));
    EXPECT_EQ(side.CalcKind(), ckLevel);
    EXPECT_EQ(side.CalcName(), QStringLiteral("Level"));
    EXPECT_EQ(side.CalcModuleName(), QStringLiteral("TSCMLevel"));
    side.SetCalcKind(ckThermowells);
    EXPECT_EQ(side.CalcName(), QStringLiteral("Thermowells"));
    // Clears the kind and the module name that the previous call had set, so no stale pair
    // survives an unknown name.
    side.SetCalcName(QStringLiteral("level")); // exact match only
    EXPECT_EQ(side.CalcKind(), CalcTypes::cNoCalcKind);
    EXPECT_TRUE(side.CalcModuleName().isEmpty());
    // Kept for the next save of the mapping file.
    EXPECT_EQ(side.CalcName(), QStringLiteral("level"));

    TFQFile external;
    // The side only refers to a file passed in from outside; it does not take ownership of it.
    side.SetFQFile(&external);
    EXPECT_EQ(side.GetFQFile(), &external);
    {
        auto temporary = std::make_unique<TFQFile>();
        side.SetFQFile(temporary.get());
    }
    // The temporary file is gone by now. The side must have noticed this and must offer another
    // file, neither null nor the one that was set earlier, so callers never receive a dangling
    // pointer.
    EXPECT_NE(side.GetFQFile(), nullptr);
    EXPECT_NE(side.GetFQFile(), &external);
}

TEST(CalcMapFile, TheProgramWideFileIsTheDefaultOneBesideTheProgram) {
    // The path depends on the application object, so the test program has to create one before
    // this runs.
    EXPECT_EQ(UCalcMapping::DefaultFileName(),
              QCoreApplication::applicationDirPath() + QStringLiteral("/Fluvon.ccm"));
    TCalcMapFile* file = UCalcMapping::MainCalcMapFile();
    ASSERT_NE(file, nullptr);
    // Repeated calls return the same object, which makes it shared by all callers in the process.
    EXPECT_EQ(UCalcMapping::MainCalcMapFile(), file);
    EXPECT_EQ(file->FileName(), UCalcMapping::DefaultFileName());
}

TEST(CalcMapFile, AFreedConditionLeavesItsNodes) {
    TCalcMapFile file;
    TCalcPMCond* cond = file.AddPMCond(QStringLiteral("C"), QStringLiteral("1 > 2"));
    TCalcPMGCond* gcond = file.AddPMGCond(QStringLiteral("G"), QStringLiteral("1 > 2"));
    TCalcMap* map = file.Add({}, QStringLiteral("Level"), QStringLiteral("Level"));
    TCalcPM* pm = map->Add(QStringLiteral("A"), QStringLiteral("B"));
    TCalcPMG* group = map->Root()->AddPMG(QStringLiteral("X"));
    pm->SetCondition(cond);
    group->SetCondition(gcond);
    // Both conditions compare 1 > 2 and are therefore false, which makes the change after their
    // removal visible.
    EXPECT_FALSE(pm->CheckCondition());
    EXPECT_FALSE(group->CheckCondition());
    // Lookup by name ignores case.
    EXPECT_EQ(file.PMCondByName(QStringLiteral("c")), cond);
    // Removing a condition also clears it in the nodes that refer to it. The local pointers cond
    // and gcond must not be used after these two calls.
    file.DelCond(cond);
    file.DelCond(gcond);
    EXPECT_EQ(pm->Condition(), nullptr);
    EXPECT_EQ(group->Condition(), nullptr);
    // A node without a condition counts as fulfilled, so the result turns from false to true.
    EXPECT_TRUE(pm->CheckCondition());
    EXPECT_EQ(file.PMCondCount() + file.PMGCondCount(), 0);
}

// ---- tree edits ---------------------------------------------------------------

namespace {

// Builds the tree "a g(g1 g2) b" and keeps a pointer to each node, so a test can name nodes
// directly and check the outcome as one string. The nodes belong to the tree in the file member; a
// test that detaches one has to free it itself.
struct Tree {
    Tree() {
        map = file.Add({}, QStringLiteral("Level"), QStringLiteral("Level"));
        a = map->Add(QStringLiteral("a"), QStringLiteral("a"));
        g = map->Root()->AddPMG(QStringLiteral("g"));
        g1 = g->AddPM(QStringLiteral("g1"), QStringLiteral("g1"));
        g2 = g->AddPM(QStringLiteral("g2"), QStringLiteral("g2"));
        b = map->Add(QStringLiteral("b"), QStringLiteral("b"));
    }
    // Names in tree order, groups with their children in brackets.
    QString Shape(const TCalcPMG* Group = nullptr) const {
        // A null group stands for the root, which is then rendered without a name or brackets of
        // its own. A node that is not a group is taken to be an entry, which makes the static cast
        // below valid.
        if (!Group) Group = map->Root();
        QStringList parts;
        for (int32_t i = 0; i < Group->Count(); ++i) {
            const TCalcPMAncestor* node = Group->Items(i);
            if (auto* sub = dynamic_cast<const TCalcPMG*>(node))
                parts << sub->Name() + u'(' + Shape(sub) + u')';
            else
                parts << static_cast<const TCalcPM*>(node)->SourceParamName();
        }
        return parts.join(u' ');
    }
    TCalcMapFile file;
    TCalcMap* map;
    TCalcPM *a, *g1, *g2, *b;
    TCalcPMG* g;
};

} // namespace

TEST(CalcMapTree, MovesAreRefusedAtTheEndsAndForEntriesAsTargets) {
    Tree t;
    EXPECT_EQ(t.Shape(), QStringLiteral("a g(g1 g2) b"));
    EXPECT_FALSE(t.map->MoveUp(t.a));
    EXPECT_FALSE(t.map->MoveDown(t.b));
    // The root has no siblings, so it can't change places with anything.
    EXPECT_FALSE(t.map->MoveUp(t.map->Root()));
    EXPECT_FALSE(t.map->MoveRight(t.a)); // no preceding sibling
    EXPECT_FALSE(t.map->MoveRight(t.g)); // preceded by an entry
    EXPECT_FALSE(t.map->MoveLeft(t.a));  // already in the root
    // Only groups can hold children, so an entry is refused as the target in both child modes.
    for (TEPMMoveMode mode : {pmmmAddChild, pmmmAddChildFirst})
        EXPECT_FALSE(t.map->MovePM(t.b, t.a, mode));
    // Inserting beside the root would need a parent above it, and there is none.
    for (TEPMMoveMode mode : {pmmmInsertBefore, pmmmInsertAfter})
        EXPECT_FALSE(t.map->MovePM(t.a, t.map->Root(), mode));
    // A group never goes into itself.
    EXPECT_FALSE(t.map->MovePM(t.g, t.g, pmmmAddChild));
    // Putting the root below its own descendant would cut the tree off from itself and form a
    // cycle.
    EXPECT_FALSE(t.map->MovePM(t.map->Root(), t.g, pmmmAddChild));
    // A refused move must leave the order untouched, not just return false.
    EXPECT_EQ(t.Shape(), QStringLiteral("a g(g1 g2) b"));
}

TEST(CalcMapTree, MovesPlaceTheNodes) {
    struct Case {
        const char* name;
        std::function<bool(Tree&)> edit;
        const char* shape;
    };
    // Taking a node out shifts the later siblings down by one, and the target position has to
    // allow for that. Moving a before b: a is at 0 and b at 2; once a is out, b is at 1, so a goes
    // in at 1 and gives "g a b". Moving right appends to the preceding group, and moving left
    // places the node directly after its former group.
    const Case cases[] = {
        {"up", [](Tree& t) { return t.map->MoveUp(t.b); }, "a b g(g1 g2)"},
        {"down", [](Tree& t) { return t.map->MoveDown(t.g1); }, "a g(g2 g1) b"},
        {"right", [](Tree& t) { return t.map->MoveRight(t.b); }, "a g(g1 g2 b)"},
        {"left", [](Tree& t) { return t.map->MoveLeft(t.g1); }, "a g(g2) g1 b"},
        {"child", [](Tree& t) { return t.map->MovePM(t.a, t.g, pmmmAddChild); }, "g(g1 g2 a) b"},
        {"child first", [](Tree& t) { return t.map->MovePM(t.b, t.g, pmmmAddChildFirst); },
         "a g(b g1 g2)"},
        {"before", [](Tree& t) { return t.map->MovePM(t.b, t.g2, pmmmInsertBefore); },
         "a g(g1 b g2)"},
        {"before, from before", [](Tree& t) { return t.map->MovePM(t.a, t.b, pmmmInsertBefore); },
         "g(g1 g2) a b"},
        {"after last", [](Tree& t) { return t.map->MovePM(t.a, t.g2, pmmmInsertAfter); },
         "g(g1 g2 a) b"},
        // Directly after the target also when the node stood before it.
        {"after, from before", [](Tree& t) { return t.map->MovePM(t.a, t.g, pmmmInsertAfter); },
         "g(g1 g2) a b"},
        {"after, same group", [](Tree& t) { return t.map->MovePM(t.g1, t.g2, pmmmInsertAfter); },
         "a g(g2 g1) b"},
    };
    for (const Case& c : cases) {
        // Adds the case name to a failure message, as all cases share the same two checks.
        SCOPED_TRACE(c.name);
        // A fresh tree per case, so no case depends on the moves of an earlier one.
        Tree t;
        EXPECT_TRUE(c.edit(t));
        EXPECT_EQ(t.Shape(), QString::fromLatin1(c.shape));
    }
}

TEST(CalcMapTree, GroupOperationsByIndexAndByNode) {
    Tree t;
    TCalcPMG* root = t.map->Root();
    EXPECT_EQ(t.g2->GetIndex(), 1);
    EXPECT_EQ(t.g2->GetPrevSibling(), t.g1);
    EXPECT_EQ(t.g2->GetNextSibling(), nullptr);
    // The root has no parent to be counted in and reports index 0.
    EXPECT_EQ(root->GetIndex(), 0);
    EXPECT_EQ(root->GetNextSibling(), nullptr);
    EXPECT_FALSE(root->MoveUp(0));
    // Index 2 is the last of the three root children, so there is nothing below to change places
    // with.
    EXPECT_FALSE(root->MoveDown(2));
    EXPECT_TRUE(root->MoveDown(0));
    EXPECT_EQ(t.Shape(), QStringLiteral("g(g1 g2) a b"));
    // The second number is the final position after removal: from "g a b", taking out index 0
    // leaves "a b", and inserting at 2 puts g at the end.
    root->MoveToIndex(0, 2);
    EXPECT_EQ(t.Shape(), QStringLiteral("a b g(g1 g2)"));
    root->InsertPM(1, QStringLiteral("x"), QStringLiteral("y"));
    // Runs after x was inserted at 1, so the new group at 0 pushes every root child up by one: "a
    // x b g" becomes "h a x b g".
    root->InsertPMG(0, QStringLiteral("h"));
    EXPECT_EQ(t.Shape(), QStringLiteral("h() a x b g(g1 g2)"));

    t.g1->SetParent(root);
    EXPECT_EQ(t.g1->Parent(), root);
    // Detaches the entry without freeing it and clears its parent. Ownership passes to the caller,
    // which is why a unique_ptr takes the entry over below.
    root->Del(t.g1);
    EXPECT_EQ(t.g1->Parent(), nullptr);
    std::unique_ptr<TCalcPMAncestor> detached(t.g1);

    auto* clone = dynamic_cast<TCalcPM*>(t.g2->GetClone());
    ASSERT_NE(clone, nullptr);
    std::unique_ptr<TCalcPMAncestor> owned(clone);
    // The clone remembers the parent of its original but is not in that parent's list, hence the
    // index -1. It belongs to the caller until it is inserted somewhere.
    EXPECT_EQ(clone->Parent(), t.g);
    EXPECT_EQ(t.g->IndexOfPM(clone), -1);
    // Source and destination name, separated by a tab.
    EXPECT_EQ(clone->GetAsString(), QStringLiteral("g2\tg2"));

    // Takes the group out together with its children. No one takes it over as with Del above, so
    // t.g and t.g2 are not touched again.
    root->DeletePM(t.g);
    EXPECT_EQ(t.Shape(), QStringLiteral("h() a x b"));
    t.a->MoveTo(root->Items(0), pmmmAddChild);
    EXPECT_EQ(t.Shape(), QStringLiteral("h(a) x b"));
    t.b->MoveTo(root->Items(0), pmmmInsertAfter); // only child mode moves
    EXPECT_EQ(t.Shape(), QStringLiteral("h(a) x b"));
    t.map->Clear();
    // Clearing empties the root but keeps the root object, so the pointer taken at the start stays
    // valid.
    EXPECT_EQ(root->Count(), 0);
}

// ---- transfer of values -----------------------------------------------------------

namespace {

// A source and a destination document with a calculation file each, and a
// mapping between them with the destination bound.
struct Transfer {
    Transfer() {
        // Items have to be published before the files are written and the mapping runs, because
        // entries find them by name in the document.
        for (TControlsTestBinding* b : {&source, &dest})
            Publish(b->document);
        map = file.Add({}, QStringLiteral("ControlValves"), QStringLiteral("Level"));
        // These values must be set before the source file is written: the source side has only a
        // file bound, so later changes to the document would not reach the mapping.
        source.Main()->Pressure()->SetValuesParallel(7.5e5L, isUser, 2, false);
        source.Main()->Heating()->SetSwitchStatus(cbChecked);
        source.Main()->Medium()->SetSwitchStatus(1);
        source.Main()->Remark()->SetText(QStringLiteral("aus der Quelle"));
        WriteFile(source.document, sourceFile);
        WriteFile(dest.document, destFile);
        map->SourceCalc()->SetFQFile(&sourceFile);
        map->DestCalc()->SetFQFile(&destFile);
        // The destination side gets both its file and the live document; without the document a
        // transfer does nothing.
        map->DestCalc()->SetCalcModule(&dest.document);
    }
    // The main module's items also as items of the document, as a document
    // module publishes them.
    static void Publish(TControlsDocument& Document) {
        TControlsMainModule* m = Document.Main();
        for (TCalcItem* item : std::initializer_list<TCalcItem*>{
                 m->Pressure(), m->Heating(), m->Medium(), m->Mode(), m->Remark()})
            Document.AddCalcItem(item);
    }
    static void WriteFile(TControlsDocument& Document, TFQFile& File) {
        // The callback fills the calculation tag that the file hands to it, so the document
        // decides what is stored.
        File.SCMToFile(
            Document.GetGUID(),
            [&Document](TFQFile* F, TQorBinaryTag* T) { Document.SaveToTag(F, T); }, QString());
    }
    TControlsMainModule* Dest() const { return dest.Main(); }

    // Members are destroyed in reverse order, so the mapping file goes first, then the two
    // calculation files it refers to, and the documents last. Reordering these declarations would
    // change that.
    TControlsTestBinding source;
    TControlsTestBinding dest;
    TFQFile sourceFile;
    TFQFile destFile;
    TCalcMapFile file;
    TCalcMap* map;
};

} // namespace

TEST(CalcMapTransfer, EachItemKindTakesItsValue) {
    Transfer t;
    ASSERT_EQ(t.source.Main()->Pressure()->GetCalcUnitNo(), 2);
    // Makes sure the destination starts with another unit; otherwise the later check for unit 2
    // would pass without a transfer.
    ASSERT_NE(t.Dest()->Pressure()->GetCalcUnitNo(), 2);
    for (const char* name : {"Pressure", "Heating", "Medium", "Remark"})
        t.map
            ->Add(QString::fromLatin1(name), QString::fromLatin1(name))
            // Value pairs are stored with the entry and change nothing here.
            ->Add(QStringLiteral("aus der Quelle"), QStringLiteral("anders"));
    t.map->TransferValues();

    TControlsMainModule* d = t.Dest();
    EXPECT_DOUBLE_EQ(double(d->Pressure()->GetValue()), 7.5e5);
    // Besides the number, the unit and the input state are carried over.
    EXPECT_EQ(d->Pressure()->GetCalcUnitNo(), 2);
    EXPECT_EQ(d->Pressure()->GetInputState(), isUser);
    EXPECT_EQ(d->Heating()->GetSwitchStatus(), cbChecked);
    EXPECT_EQ(d->Medium()->GetSwitchStatus(), 1);
    EXPECT_EQ(d->Remark()->GetText(), QStringLiteral("aus der Quelle"));
    // The destination file follows the document.
    EXPECT_EQ(t.destFile.GetParamSwitchIndex(QStringLiteral("Medium")), 1);
}

TEST(CalcMapTransfer, MissingItemsGiveDefaultsOrAreSkipped) {
    Transfer t;
    // The destination gets values other than the defaults first, so that a reset can be told apart
    // from an entry that was skipped.
    t.Dest()->Heating()->SetSwitchStatus(cbChecked);
    t.Dest()->Medium()->SetSwitchStatus(1);
    t.Dest()->Remark()->SetText(QStringLiteral("vorher"));
    // A source item that isn't found still writes to the destination: a check box becomes
    // unchecked, a switch goes to index 0 and a text becomes empty.
    t.map->Add(QStringLiteral("NoSuchItem"), QStringLiteral("Heating"));
    t.map->Add(QStringLiteral("NoSuchItem"), QStringLiteral("Medium"));
    t.map->Add(QStringLiteral("NoSuchItem"), QStringLiteral("Remark"));
    // Here the destination is missing, so the entry is skipped. The following entry shows that the
    // transfer goes on afterwards.
    t.map->Add(QStringLiteral("Pressure"), QStringLiteral("NoSuchItem"));
    t.map->Add(QStringLiteral("Pressure"), QStringLiteral("Pressure"));
    t.map->TransferValues();
    EXPECT_EQ(t.Dest()->Heating()->GetSwitchStatus(), cbUnchecked);
    EXPECT_EQ(t.Dest()->Medium()->GetSwitchStatus(), 0);
    EXPECT_TRUE(t.Dest()->Remark()->GetText().isEmpty());
    EXPECT_DOUBLE_EQ(double(t.Dest()->Pressure()->GetValue()), 7.5e5);
}

TEST(CalcMapTransfer, ConditionsGateEntriesAndGroups) {
    Transfer t;
    TCalcPMGCond* never = t.file.AddPMGCond(QStringLiteral("Never"), QStringLiteral("1 > 2"));
    TCalcPMCond* always = t.file.AddPMCond(QStringLiteral("Always"), QStringLiteral("2 > 1"));
    // The prefix DestCalc makes the expression look at the destination instead of the source.
    TCalcPMCond* heated = t.file.AddPMCond(QStringLiteral("DestHeated"),
                                           QStringLiteral("DestCalc.param('Heating', 'checked')"));
    // The name 'sourceparam' stands for the source item of the entry being tested. On the Heating
    // entry it asks whether the source's Heating is checked, which it is.
    TCalcPMCond* ownTag = t.file.AddPMCond(QStringLiteral("SourceParamChecked"),
                                           QStringLiteral("param('sourceparam', 'checked')"));
    TCalcPMG* skipped = t.map->Root()->AddPMG(QStringLiteral("skipped"));
    skipped->SetCondition(never);
    // The entry's own condition is true, yet it must not run: a false condition on a group shuts
    // out everything below it.
    skipped->AddPM(QStringLiteral("Medium"), QStringLiteral("Medium"))->SetCondition(always);
    // Neither the inner group nor its entry has a condition, so only the outer group can stop
    // them.
    skipped->AddPMG(QStringLiteral("inner"))
        ->AddPM(QStringLiteral("Remark"), QStringLiteral("Remark"));
    // Sees the destination before the next entry sets Heating: not taken.
    t.map->Add(QStringLiteral("Medium"), QStringLiteral("Mode"))->SetCondition(heated);
    t.map->Add(QStringLiteral("Heating"), QStringLiteral("Heating"))->SetCondition(ownTag);
    // Sees the destination after Heating was carried over: taken.
    t.map->Add(QStringLiteral("Pressure"), QStringLiteral("Pressure"))->SetCondition(heated);
    t.map->TransferValues();

    TControlsMainModule* d = t.Dest();
    EXPECT_EQ(d->Medium()->GetSwitchStatus(), 0);
    EXPECT_TRUE(d->Remark()->GetText().isEmpty());
    // The source's Medium is at 1, so a 0 here shows that the entry was not taken.
    EXPECT_EQ(d->Mode()->GetSwitchStatus(), 0);
    EXPECT_EQ(d->Heating()->GetSwitchStatus(), cbChecked);
    EXPECT_DOUBLE_EQ(double(d->Pressure()->GetValue()), 7.5e5);
}

TEST(CalcMapTransfer, TheDestinationFileIsStampedAndUnboundDestinationsAreLeftAlone) {
    Transfer t;
    QTemporaryDir dir;
    const QString sourceName = dir.filePath(QStringLiteral("quelle.FCT"));
    // The source needs a real file name, since that name is what the destination is stamped with.
    t.sourceFile.SaveAs(sourceName);
    t.map->SourceCalc()->SetFileName(sourceName);
    t.map->Add(QStringLiteral("Remark"), QStringLiteral("Remark"));
    t.map->TransferValues();
    EXPECT_EQ(t.Dest()->Remark()->GetText(), QStringLiteral("aus der Quelle"));

    TQorBinaryTag* calc = t.destFile.CalculationTag();
    EXPECT_EQ(UCalcMapping::ReadStr(calc, QStringLiteral("SourceCalculation")), sourceName);
    EXPECT_EQ(UCalcMapping::ReadStr(calc, QStringLiteral("CalcMapping")), t.map->GUID());
    const QString stamp = UCalcMapping::ReadStr(calc, QStringLiteral("LastMapping"));
    // Only the form is checked, fourteen digits starting with 20, because the value differs from
    // run to run.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^20\\d{12}$")).match(stamp).hasMatch())
        << stamp.toStdString();
    // The stamps follow the same rule as the mapping file: each text is stored as an ANSI
    // attribute and a wide copy.
    for (const char* name : {"SourceCalculation", "CalcMapping", "LastMapping"}) {
        EXPECT_NE(
            dynamic_cast<TQorBinaryAnsiString*>(calc->AttributeByName(QString::fromLatin1(name))),
            nullptr);
        EXPECT_NE(dynamic_cast<TQorBinaryWideString*>(
                      calc->AttributeByName(QString::fromLatin1(name) + QStringLiteral("_UC"))),
                  nullptr);
    }
    // The file's own accessors must agree with the attributes read directly above.
    EXPECT_EQ(t.destFile.SourceFileName(), sourceName);
    EXPECT_EQ(t.destFile.CalcMapping(), t.map->GUID());

    // Without a bound destination nothing happens.
    t.map->DestCalc()->SetCalcModule(nullptr);
    t.Dest()->Remark()->SetText(QStringLiteral("bleibt"));
    t.map->TransferValues();
    EXPECT_EQ(t.Dest()->Remark()->GetText(), QStringLiteral("bleibt"));
}

TEST(CalcMapTransfer, ALookupSwitchTakesTheKeyADataListSwitchTheIndex) {
    TControlsTestBinding source;
    TControlsTestBinding dest;
    struct TSwitches {
        TLookUpMultiSwitch* lookup;
        TDataListSwitch* data;
    };
    // The destination's keys stand in another order: the key decides, not the index.
    auto addSwitches = [](TControlsDocument& Document, bool Reversed) {
        TControlsMainModule* m = Document.Main();
        auto* lookup = new TLookUpMultiSwitch(m);
        lookup->SetName(QStringLiteral("Fluid"));
        // The position in this list becomes the switch index: Wasser 0, Luft 1, Dampf 2. Reversed
        // it is Dampf 0, Luft 1, Wasser 2, while the keys stay with their texts.
        QList<std::pair<QString, QString>> values{{"Wasser", "W"}, {"Luft", "A"}, {"Dampf", "S"}};
        if (Reversed) std::reverse(values.begin(), values.end());
        for (const auto& [text, key] : values)
            lookup->AddValue(text, key);
        auto* data = new TDataListSwitch(m);
        data->SetName(QStringLiteral("Norm"));
        // One value per line, giving the indexes EN 0, DIN 1 and ASME 2.
        data->AssignValues(QStringLiteral("EN\nDIN\nASME"));
        for (TCalcItem* item : std::initializer_list<TCalcItem*>{lookup, data}) {
            m->AddCalcItem(item);
            Document.AddCalcItem(item);
        }
        // Medium must be published as well, because it serves as the source for the data list
        // switch.
        Document.AddCalcItem(m->Medium());
        return TSwitches{lookup, data};
    };
    const TSwitches from = addSwitches(source.document, false);
    const TSwitches to = addSwitches(dest.document, true);
    from.lookup->SetValueKey(QStringLiteral("A"));
    source.Main()->Medium()->SetSwitchStatus(2);
    // Confirms that setting the key "A" selected index 1 in the source's order.
    ASSERT_EQ(from.lookup->GetSwitchStatus(), 1);

    TFQFile sourceFile;
    TFQFile destFile;
    TCalcMapFile file;
    TCalcMap* map = file.Add({}, QStringLiteral("Level"), QStringLiteral("Level"));
    map->Add(QStringLiteral("Fluid"), QStringLiteral("Fluid"));
    // Data switches store no index of their own: a list switch feeds this one.
    map->Add(QStringLiteral("Medium"), QStringLiteral("Norm"));
    sourceFile.SCMToFile(
        source.document.GetGUID(),
        [&](TFQFile* F, TQorBinaryTag* T) { source.document.SaveToTag(F, T); }, QString());
    map->SourceCalc()->SetFQFile(&sourceFile);
    map->DestCalc()->SetFQFile(&destFile);
    map->DestCalc()->SetCalcModule(&dest.document);
    map->TransferValues();
    // Luft stands at index 1 in both orders, so this round alone would also pass if the index were
    // copied; the second round with "W" tells the two apart.
    EXPECT_EQ(to.lookup->GetValueKey(), QStringLiteral("A"));
    EXPECT_EQ(to.lookup->GetSwitchStatus(), 1);
    from.lookup->SetValueKey(QStringLiteral("W"));
    // The file has to be written again, as the mapping reads the source from it and would
    // otherwise still find the key "A".
    sourceFile.SCMToFile(
        source.document.GetGUID(),
        [&](TFQFile* F, TQorBinaryTag* T) { source.document.SaveToTag(F, T); }, QString());
    map->TransferValues();
    // The key "W" has index 0 in the source but 2 in the reversed destination, so copying the
    // index would give 0 here.
    EXPECT_EQ(to.lookup->GetSwitchStatus(), 2);
    // The list switch at 2 hands over its index unchanged, which selects ASME.
    EXPECT_EQ(to.data->GetSwitchStatus(), 2);
}

} // namespace UCalcMappingTest
