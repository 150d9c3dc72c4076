// The pure substances a fresh installation offers in the medium selection,
// in the program's language: its texts as written (no dictionary), German
// and English. Each start runs in a process of its own with no settings, so
// that every database comes from the folder the build made beside the
// program, as the server's start loads it.
#include "tests/TestChildProcess.h"

#include "automation/UServerStart.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"
#include "core/substances/FSubstances.h"
#include "core/windows/dmLanguage.h"
#include "tests/TestWait.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SubstancePickerLanguageTest {

namespace {

// Languages 1 (German) and 2 (English) of a program dictionary that
// translates the page's caption.
const QByteArray cDictionary = "FLUVON-MLD\t1\n"
                               "LANG\tsrc\tOriginal\tOriginal\n"
                               "LANG\tde\tGerman\tDeutsch\n"
                               "LANG\ten\tEnglish\tEnglish\n"
                               "TEXT\tReinstoffe\t\tReinstoffe\tPure substances\n";

// "language" with the page's caption, then "name" for every row of the pure
// substances the selection lists. Argument: "none", "de" or "en".
int PickerNames(const QStringList& Arguments) {
    YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) { return mrOk; });
    const QString language = Arguments.value(0);
    QTemporaryDir dir;
    if (language != QLatin1String("none")) {
        const QString file = dir.filePath(QStringLiteral("program.MLD"));
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly)) return 2;
        f.write(cDictionary);
        f.close();
        tYRKDictionary* dictionary = YRKComCtrls::YRKDictionary();
        dictionary->SetFileName(file);
        dictionary->Open();
    }
    TDataModuleLanguages languages;
    if (language == QLatin1String("de")) languages.SetLanguageNo(0);
    if (language == QLatin1String("en")) languages.SetLanguageNo(1);
    UServerStart::LoadDatabases();

    TFormSubstances form(nullptr, sdcStandard);
    if (!form.InitCalcComponents(nullptr, true)) return 3;
    const QString caption = Rtl::Translate(QStringLiteral("Reinstoffe"));
    std::fputs(qPrintable(QStringLiteral("language\t%1\n").arg(caption)), stdout);
    QTabWidget* pages = form.PageControl();
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->tabText(i) != caption) continue;
        const QAbstractItemModel* model = pages->widget(i)->findChild<QTableView*>()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            std::fputs(qPrintable(QStringLiteral("name\t%1\n")
                                      .arg(model->index(row, 0).data().toString())),
                       stdout);
    }
    std::fflush(stdout);
    return 0;
}

const TestChild::TRegistration gPickerNames("picker-names", &PickerNames);

struct TPicker {
    QString Caption;
    QStringList Names;
};

TPicker RunPicker(const char* Language) {
    QTemporaryDir empty;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME"})
        env.insert(QString::fromLatin1(name), empty.filePath(QString::fromLatin1(name)));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(),
            {TestChild::cSwitch, QStringLiteral("picker-names"), QString::fromLatin1(Language)});
    if (!p.waitForFinished(TestWait::Deadline(120000))) {
        p.kill();
        p.waitForFinished();
    }
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << Language;
    EXPECT_EQ(p.exitCode(), 0) << Language << ": " << p.readAllStandardError().toStdString();
    TPicker r;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        const QStringList f = line.split(u'\t');
        if (f.first() == QLatin1String("language")) r.Caption = f.value(1);
        if (f.first() == QLatin1String("name")) r.Names.append(f.value(1));
    }
    return r;
}

// The substances of a process plant a fresh installation knows, German and
// English, with water and air of the property libraries.
const char* const cSubstances[][2] = {
    {"Stickstoff", "Nitrogen"},
    {"Sauerstoff", "Oxygen"},
    {"Argon", "Argon"},
    {"Wasserstoff", "Hydrogen"},
    {"Helium", "Helium"},
    {"Kohlendioxid", "Carbon dioxide"},
    {"Kohlenmonoxid", "Carbon monoxide"},
    {"Methan", "Methane"},
    {"Ethan", "Ethane"},
    {"Propan", "Propane"},
    {"n-Butan", "n-Butane"},
    {"Isobutan", "Isobutane"},
    {"n-Pentan", "n-Pentane"},
    {"n-Hexan", "n-Hexane"},
    {"n-Heptan", "n-Heptane"},
    {"Ethylen", "Ethylene"},
    {"Propylen", "Propylene"},
    {"Ammoniak", "Ammonia"},
    {"Chlor", "Chlorine"},
    {"Schwefelwasserstoff", "Hydrogen sulphide"},
    {"Schwefeldioxid", "Sulphur dioxide"},
    {"Methanol", "Methanol"},
    {"Ethanol", "Ethanol"},
    {"1-Propanol", "1-Propanol"},
    {"2-Propanol", "2-Propanol"},
    {"Aceton", "Acetone"},
    {"Benzol", "Benzene"},
    {"Toluol", "Toluene"},
    {"o-Xylol", "o-Xylene"},
    {"Cyclohexan", "Cyclohexane"},
    {"Essigsäure", "Acetic acid"},
    {"Ethylenglykol", "Ethylene glycol"},
    {"Glycerin", "Glycerol"},
    {"R134a", "R134a"},
    {"R32", "R32"},
    {"Wasser", "Water"},
    {"Luft", "Air"},
};

TEST(SubstancePickerLanguage, ThePureSubstancesAreListedInTheProgramsLanguage) {
    const struct {
        const char* Language;
        const char* Caption;
        int Column;
    } cases[] = {{"none", "Reinstoffe", 0}, {"de", "Reinstoffe", 0}, {"en", "Pure substances", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Language);
        const TPicker picker = RunPicker(c.Language);
        EXPECT_EQ(picker.Caption, QString::fromUtf8(c.Caption));
        for (const auto& names : cSubstances) {
            const QString listed = QString::fromUtf8(names[c.Column]);
            const QString other = QString::fromUtf8(names[1 - c.Column]);
            EXPECT_EQ(picker.Names.count(listed), 1) << listed.toStdString();
            // The other language's name is not listed, unless both are spelt
            // alike or German knows it as an alias ("Glycerol").
            if (other != listed && other != QLatin1String("Glycerol"))
                EXPECT_FALSE(picker.Names.contains(other)) << other.toStdString();
        }
        // The usual aliases are listed too.
        for (const char* alias : {"N2", "CO2", "NH3", "MEG"})
            EXPECT_TRUE(picker.Names.contains(QString::fromLatin1(alias))) << alias;
    }
}

} // namespace

} // namespace SubstancePickerLanguageTest
