#include "core/windows/FSelectCalculation.h"

#include "tests/core/controls/CalcControlsTestDocument.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKStdCtrlsComboBox.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/settings/uRegisterOptions.h"
#include "base/units/CalcTypes.h"
#include "core/document/FQDialogs.h"
#include "core/document/UFQFile.h"
#include "core/windows/CalculationList.h"
#include "core/windows/FFluvon.h"
#include "core/windows/UCalcMapping.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utime.h>

// Two documents of kinds that no other test registers: the span calculation
// and the wall thickness, each publishing the items of the test module.
class TSCMSpanCalc : public TControlsDocument {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TSCMSpanCalc(QObject* AOwner = nullptr) : TControlsDocument(AOwner) {
        Publish(this);
    }
    QString FileExtension() const override { return QStringLiteral("FSC"); }
    QString GetModuleId() const override { return QStringLiteral("Stuetzweite"); }
    static void Publish(TControlsDocument* Document) {
        TControlsMainModule* m = Document->Main();
        for (TCalcItem* item : std::initializer_list<TCalcItem*>{m->Pressure(), m->Heating(),
                                                                 m->Medium(), m->Remark()})
            Document->AddCalcItem(item);
    }
};

class TSCMWallThickness : public TControlsDocument {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TSCMWallThickness(QObject* AOwner = nullptr) : TControlsDocument(AOwner) {
        TSCMSpanCalc::Publish(this);
    }
    QString FileExtension() const override { return QStringLiteral("FWT"); }
    QString GetModuleId() const override { return QStringLiteral("Wanddicke"); }
};

namespace {

const TClassInfo cSpanCalcInfo{QStringLiteral("TSCMSpanCalc"), nullptr,
                               [](QObject* Owner) { return new TSCMSpanCalc(Owner); }};
const TClassInfo cWallThicknessInfo{QStringLiteral("TSCMWallThickness"), nullptr,
                                    [](QObject* Owner) { return new TSCMWallThickness(Owner); }};

// A module window over a document of one of the two kinds.
class TMapWindow : public TFormFluvonMain {
    Q_OBJECT

public:
    TMapWindow(TControlsDocument* ADocument, const QString& Ident) : Document(ADocument) {
        ADocument->setParent(this);
        SetSuperCalcModule(ADocument);
        ADocument->Storno();
        ADocument->SetActive(true);
        ADocument->Identifier()->SetText(Ident);
        FormCreate();
    }
    void ImportValues() override { ++Imports; }
    TControlsMainModule* Main() const { return Document->Main(); }

    TControlsDocument* Document;
    int Imports = 0;
};

QString WriteFile(const QString& Name) {
    QFile f(Name);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    return Name;
}

// The classes registered, a mapping file of our own as the program-wide one
// and the dialog's settings cleared before and after.
class SelectCalculation : public ::testing::Test {
protected:
    void SetUp() override {
        ClassRegistry::RegisterClass(&cSpanCalcInfo);
        ClassRegistry::RegisterClass(&cWallThicknessInfo);
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Questions << Content.Text;
            return Answer;
        });
        ClearSettings();
        maps = UCalcMapping::MainCalcMapFile();
        maps->Clear();
        maps->ClearCond();
    }
    void TearDown() override {
        maps->Clear();
        maps->ClearCond();
        maps->LoadFromFile(UCalcMapping::DefaultFileName());
        ClearSettings();
        YRKComCtrls::SetMessageDlgHook({});
        TFQOpenDialog::SetHook({});
        ClassRegistry::UnRegisterClass(&cSpanCalcInfo);
        ClassRegistry::UnRegisterClass(&cWallThicknessInfo);
    }
    static void ClearSettings() {
        for (const char* calc :
             {"SpanCalc", "WallThickness", "Level", "<Unknown Calculation Type>"}) {
            const QString section =
                QStringLiteral("Windows\\TFormSelectCalculation\\") + QString::fromLatin1(calc);
            uRegisterOptions::RegWriteStr(section, QStringLiteral("CalcFileName"), QString());
            uRegisterOptions::RegWriteStr(section, QStringLiteral("OpenCalculationName"),
                                          QString());
        }
    }
    // The dialog as the calling window sets it up for a destination kind.
    std::unique_ptr<TFormSelectCalculation> Dialog(TECalcKind Dest = ckWallThickness) {
        auto dialog = std::make_unique<TFormSelectCalculation>();
        dialog->SetAllowedCalcKinds(maps->SourceCalcKinds(Dest));
        dialog->SetDestCalcKind(Dest);
        dialog->LoadFromReg();
        return dialog;
    }
    static QStringList Entries(const TYRKcxComboBox* Combo) {
        QStringList texts;
        for (int i = 0; i < Combo->count(); ++i)
            texts << Combo->itemText(i);
        return texts;
    }
    static bool IsRed(const QLineEdit* Edit) {
        return Edit->palette().color(QPalette::Base) == QColor(Qt::red) &&
               Edit->palette().color(QPalette::Text) == QColor(Qt::white);
    }

    TCalcMapFile* maps = nullptr;
    QTemporaryDir dir;
    QStringList Questions;
    TModalResult Answer = mrNo;
};

} // namespace

TEST_F(SelectCalculation, OkNeedsAnExistingFileAndAMapping) {
    TCalcMap* spanToWall =
        maps->Add({}, QStringLiteral("SpanCalc"), QStringLiteral("WallThickness"));
    auto dialog = Dialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Berechnung auswaehlen"));
    // One module, one mapping: selected and disabled.
    EXPECT_EQ(Entries(dialog->ComboBoxModules), QStringList{"Stuetzweite"});
    EXPECT_EQ(dialog->GetSelectedModule(), ckSpanCalc);
    EXPECT_FALSE(dialog->ComboBoxModules->isEnabled());
    EXPECT_EQ(dialog->GetCalcMapping(), spanToWall);
    EXPECT_FALSE(dialog->ComboBoxMappings->isEnabled());
    // No open calculation: only the file option.
    EXPECT_FALSE(dialog->RadiobuttonOpenCalc->isEnabled());
    EXPECT_TRUE(dialog->GetWantSavedCalculations());
    EXPECT_TRUE(IsRed(dialog->ComboBoxCalcFile));
    EXPECT_FALSE(dialog->ButtonOK->isEnabled());

    const QString file = WriteFile(dir.filePath(QStringLiteral("quelle.FSC")));
    dialog->ComboBoxCalcFile->setText(file);
    EXPECT_EQ(dialog->GetCalcFileName(), file);
    EXPECT_FALSE(IsRed(dialog->ComboBoxCalcFile));
    EXPECT_TRUE(dialog->ButtonOK->isEnabled());
    EXPECT_EQ(dialog->GetCalcMappingGUID(), spanToWall->GUID());

    dialog->ComboBoxCalcFile->setText(file + QStringLiteral(".gone"));
    EXPECT_TRUE(IsRed(dialog->ComboBoxCalcFile));
    EXPECT_FALSE(dialog->ButtonOK->isEnabled());
    EXPECT_FALSE(dialog->ButtonHelp->isEnabled());
}

TEST_F(SelectCalculation, AnUnknownOrMissingSourceListsEveryMappingIntoTheDestination) {
    TCalcMap* fromSpan =
        maps->Add(QStringLiteral("A"), QStringLiteral("SpanCalc"), QStringLiteral("WallThickness"));
    TCalcMap* fromLevel =
        maps->Add(QStringLiteral("B"), QStringLiteral("Level"), QStringLiteral("WallThickness"));
    maps->Add(QStringLiteral("C"), QStringLiteral("WallThickness"), QStringLiteral("SpanCalc"));
    auto dialog = Dialog();
    EXPECT_EQ(dialog->GetAllowedCalcKinds(), (TCalcKinds{ckSpanCalc, ckLevel}));
    // The level kind has no document class here.
    EXPECT_EQ(Entries(dialog->ComboBoxModules), QStringList{"Stuetzweite"});

    const struct {
        const char* name;
        bool create;
        QStringList mappings;
    } cases[] = {
        {"none.FSC", false, {"A", "B"}},
        {"other.txt", true, {"A", "B"}},
        {"quelle.FSC", true, {"A"}},
        {"level.FLV", true, {"B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = dir.filePath(QString::fromLatin1(c.name));
        if (c.create) WriteFile(name);
        dialog->ComboBoxCalcFile->setText(name);
        EXPECT_EQ(Entries(dialog->ComboBoxMappings), c.mappings);
        EXPECT_EQ(dialog->ComboBoxMappings->isEnabled(), c.mappings.size() > 1);
        EXPECT_EQ(IsRed(dialog->ComboBoxCalcFile), !c.create);
    }

    // A remembered GUID selects its mapping; one no mapping carries changes nothing.
    dialog->ComboBoxCalcFile->setText(dir.filePath(QStringLiteral("other.txt")));
    dialog->SetCalcMappingGUID(fromLevel->GUID());
    EXPECT_EQ(dialog->GetCalcMapping(), fromLevel);
    dialog->SetCalcMappingGUID(QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    EXPECT_EQ(dialog->GetCalcMapping(), fromLevel);
    EXPECT_NE(fromSpan, nullptr);
}

TEST_F(SelectCalculation, OpenCalculationsAreListedWithTheirModule) {
    TCalcMap* map = maps->Add({}, QStringLiteral("SpanCalc"), QStringLiteral("WallThickness"));
    TMapWindow source(new TSCMSpanCalc, QStringLiteral("Stuetze 1"));
    TMapWindow other(new TSCMWallThickness, QStringLiteral("Rohr"));
    source.SetModuleName(QStringLiteral("Stuetzweite"));
    auto dialog = Dialog();
    // Only windows of the allowed kinds; the window's current calculation selected.
    EXPECT_EQ(Entries(dialog->ComboBoxOpenCalc), QStringList{"Stuetze 1 [Stuetzweite]"});
    EXPECT_FALSE(dialog->ComboBoxOpenCalc->isEnabled());
    ASSERT_NE(dialog->GetOpenCalc(), nullptr);
    EXPECT_EQ(dialog->GetOpenCalc()->fForm, &source);
    EXPECT_TRUE(dialog->RadiobuttonOpenCalc->isEnabled());
    dialog->SetWantOpenCalculations(true);
    dialog->RefreshControls();
    EXPECT_EQ(dialog->GetSourceCalcKind(), ckSpanCalc);
    EXPECT_EQ(dialog->GetCalcMapping(), map);
    EXPECT_TRUE(dialog->ButtonOK->isEnabled());
    // The file option without a file: no OK.
    dialog->RadiobuttonCalcFile->click();
    EXPECT_FALSE(dialog->ButtonOK->isEnabled());
}

TEST_F(SelectCalculation, TheChoiceIsRememberedPerModule) {
    maps->Add({}, QStringLiteral("SpanCalc"), QStringLiteral("WallThickness"));
    const QString file = WriteFile(dir.filePath(QStringLiteral("quelle.FSC")));
    {
        TMapWindow source(new TSCMSpanCalc, QStringLiteral("Stuetze 1"));
        source.SetModuleName(QStringLiteral("Stuetzweite"));
        auto dialog = Dialog();
        dialog->SetCalcFileName(file);
        EXPECT_EQ(dialog->ComboBoxCalcFile->text(), file);
        EXPECT_EQ(dialog->RegSection(),
                  QStringLiteral("Windows\\TFormSelectCalculation\\SpanCalc"));
    }
    const QString section = QStringLiteral("Windows\\TFormSelectCalculation\\SpanCalc");
    EXPECT_EQ(uRegisterOptions::RegReadStr(section, QStringLiteral("CalcFileName"), {}), file);
    EXPECT_EQ(uRegisterOptions::RegReadStr(section, QStringLiteral("OpenCalculationName"), {}),
              QStringLiteral("Stuetze 1 [Stuetzweite]"));

    // At creation no module is selected: the settings of the unknown kind.
    EXPECT_TRUE(TFormSelectCalculation().GetCalcFileName().isEmpty());
    auto dialog = Dialog();
    EXPECT_EQ(dialog->GetCalcFileName(), file);
    EXPECT_TRUE(dialog->ButtonOK->isEnabled());

    // The open dialog takes the allowed kinds and presets the file.
    QStringList filters;
    QString preset;
    TFQOpenDialog::SetHook([&](TFQOpenDialog& Open) {
        filters = Open.FilterTexts();
        preset = Open.FileName();
        Open.SetFileName(dir.filePath(QStringLiteral("chosen.FSC")));
        return true;
    });
    dialog->ButtonCalcFile->click();
    EXPECT_EQ(filters, QStringList{"Stuetzweite (*.FSC)"});
    EXPECT_EQ(preset, file);
    EXPECT_EQ(dialog->GetCalcFileName(), dir.filePath(QStringLiteral("chosen.FSC")));
    EXPECT_TRUE(dialog->GetWantSavedCalculations());
}

TEST_F(SelectCalculation, WithoutMappingsNoModuleIsOffered) {
    maps->Add({}, QStringLiteral("WallThickness"), QStringLiteral("SpanCalc"));
    auto dialog = Dialog(ckWallThickness);
    EXPECT_TRUE(dialog->GetAllowedCalcKinds().IsEmpty());
    EXPECT_EQ(dialog->ComboBoxModules->count(), 0);
    EXPECT_EQ(dialog->ComboBoxMappings->count(), 0);
    EXPECT_EQ(dialog->GetSelectedModule(), CalcTypes::cNoCalcKind);
    EXPECT_FALSE(dialog->ButtonOK->isEnabled());
}

// ---- the whole import ---------------------------------------------------------------

TEST_F(SelectCalculation, AMappingFileCarriesTheOpenSourceIntoTheDestination) {
    // The mapping file as a program would find it.
    {
        TCalcMapFile authored;
        authored.AddPMCond(QStringLiteral("Heated"),
                           QStringLiteral("SourceCalc.param('Heating', 'checked')"));
        TCalcMap* map = authored.Add(QStringLiteral("Stuetzweite nach Wanddicke"),
                                     QStringLiteral("SpanCalc"), QStringLiteral("WallThickness"));
        map->Add(QStringLiteral("Pressure"), QStringLiteral("Pressure"));
        map->Add(QStringLiteral("Heating"), QStringLiteral("Heating"));
        map->Add(QStringLiteral("Remark"), QStringLiteral("Remark"))
            ->SetCondition(authored.PMCondByName(QStringLiteral("heated")));
        authored.SaveToFile(dir.filePath(QStringLiteral("Fluvon.ccm")));
    }
    maps->LoadFromFile(dir.filePath(QStringLiteral("Fluvon.ccm")));
    ASSERT_EQ(maps->Count(), 1);

    TMapWindow source(new TSCMSpanCalc, QStringLiteral("Stuetze 1"));
    source.SetModuleName(QStringLiteral("Stuetzweite"));
    source.Main()->Pressure()->SetValuesParallel(3.5e5L, isUser, 2, false);
    source.Main()->Heating()->SetSwitchStatus(cbChecked);
    source.Main()->Remark()->SetText(QStringLiteral("aus der Stuetzweite"));
    TMapWindow dest(new TSCMWallThickness, QStringLiteral("Rohr 1"));

    // What the destination window does around the dialog.
    dest.WriteSCMToFQFile();
    auto dialog = Dialog(ckWallThickness);
    dialog->SetWantOpenCalculations(true);
    dialog->RefreshControls();
    ASSERT_TRUE(dialog->ButtonOK->isEnabled());
    ASSERT_TRUE(dialog->GetWantOpenCalculations());
    tCalculationDescription* chosen = dialog->GetOpenCalc();
    ASSERT_NE(chosen, nullptr);
    TCalcMap* map = dialog->GetCalcMapping();
    ASSERT_NE(map, nullptr);
    chosen->fForm->WriteSCMToFQFile();
    map->SourceCalc()->SetFQFile(chosen->fForm->GetCurrentFQFile());
    map->DestCalc()->SetCalcModule(dest.SuperCalcModule());
    map->DestCalc()->SetFQFile(dest.GetCurrentFQFile());
    map->TransferValues();

    EXPECT_DOUBLE_EQ(double(dest.Main()->Pressure()->GetValue()), 3.5e5);
    EXPECT_EQ(dest.Main()->Pressure()->GetCalcUnitNo(), 2);
    EXPECT_EQ(dest.Main()->Heating()->GetSwitchStatus(), cbChecked);
    EXPECT_EQ(dest.Main()->Remark()->GetText(), QStringLiteral("aus der Stuetzweite"));
    EXPECT_EQ(dest.GetCurrentFQFile()->CalcMapping(), map->GUID());
    // An open calculation names no source file: nothing to offer again.
    dest.CheckMappingSource();
    EXPECT_TRUE(Questions.isEmpty());

    // From a saved file: the stamp names it, and a later change of it is offered.
    const QString saved = dir.filePath(QStringLiteral("stuetze.FSC"));
    source.GetCurrentFQFile()->SaveAs(saved);
    map->SourceCalc()->SetFileName(saved);
    map->TransferValues();
    EXPECT_EQ(dest.GetCurrentFQFile()->SourceFileName(), saved);
    // The stamp counts whole seconds: a source saved a while before is older.
    auto touch = [&saved](int Seconds) {
        const time_t when = time(nullptr) + Seconds;
        const utimbuf times{when, when};
        return utime(saved.toLocal8Bit().constData(), &times) == 0;
    };
    ASSERT_TRUE(touch(-120));
    dest.CheckMappingSource();
    EXPECT_TRUE(Questions.isEmpty());
    ASSERT_TRUE(touch(120));
    Answer = mrYes;
    dest.CheckMappingSource();
    ASSERT_EQ(Questions.size(), 1);
    EXPECT_EQ(Questions[0], QStringLiteral("Die Quelldatei hat sich geaendert! Moechten Sie die "
                                           "Daten neu importieren?"));
    EXPECT_EQ(dest.Imports, 1);

    // One picture of the dialog when asked for.
    const QString shots = qEnvironmentVariable("FLUVON_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        dialog->ComboBoxCalcFile->setText(saved);
        dialog->SetWantOpenCalculations(true);
        dialog->RefreshControls();
        dialog->show();
        dialog->grab().save(QDir(shots).filePath(QStringLiteral("select-calculation.png")));
    }
}

// ---- binding documents ------------------------------------------------------------

TEST_F(SelectCalculation, MappingsBindLiveDocumentsByClassAndForgetFreedOnes) {
    TCalcMap* map = maps->Add({}, QStringLiteral("SpanCalc"), QStringLiteral("WallThickness"));
    auto span = std::make_unique<TSCMSpanCalc>();
    auto wall = std::make_unique<TSCMWallThickness>();
    // The walk stops where the first side was bound.
    map->ConnectSCMs(false);
    EXPECT_EQ(map->SourceCalc()->CalcModule(), span.get());
    EXPECT_EQ(map->DestCalc()->CalcModule(), nullptr);
    // With create the side still unbound gets a document of its own.
    map->ConnectSCMs(true);
    QPointer<TAncestorCalcModule> created = map->DestCalc()->CalcModule();
    ASSERT_NE(created, nullptr);
    EXPECT_NE(created, wall.get());
    EXPECT_STREQ(created->metaObject()->className(), "TSCMWallThickness");

    span.reset();
    EXPECT_EQ(map->SourceCalc()->CalcModule(), nullptr);
    maps->Delete(map);
    EXPECT_TRUE(created.isNull());
}

#include "FSelectCalculationTest.moc"
