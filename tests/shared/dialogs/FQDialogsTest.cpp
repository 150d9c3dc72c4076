#include "shared/dialogs/FQDialogs.h"

#include "DialogTestSupport.h"

#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/substances/FSubstances.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

QStringList PipeNames(const TPipeClassItemNames& N) {
    return {N.PipeClass(), N.DN(), N.PN(), N.PNclass(), N.DiP(), N.DaP(), N.TP()};
}

QStringList MaterialNames(const TMaterialItemNames& N) {
    return {N.Condition(), N.MatDINNo(), N.MatName(), N.tmin(), N.tmax()};
}

} // namespace

TEST(PipeClassItemNames, NamesSetOneByOneReadAllAndNoneKeepsThem) {
    TPipeClassItemNames names;
    EXPECT_EQ(names.DefaultSet(), pcdfNone);
    int changes = 0;
    names.OnPropChange = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &names);
        ++changes;
    };
    names.SetDN(QStringLiteral("DN1"));
    EXPECT_EQ(names.DefaultSet(), pcdfAll);
    names.SetPN(QStringLiteral("PN1"));
    names.SetPN(QStringLiteral("PN1"));
    EXPECT_EQ(changes, 2);
    names.SetDefaultSet(pcdfNone);
    EXPECT_EQ(names.DefaultSet(), pcdfAll);
    EXPECT_EQ(names.DN(), QStringLiteral("DN1"));
    EXPECT_EQ(names.PN(), QStringLiteral("PN1"));
    EXPECT_EQ(changes, 3);
}

TEST(PipeClassItemNames, TheFullSetFillsTheStandardNamesAndStoredNamesStay) {
    TPipeClassItemNames names;
    names.SetDefaultSet(pcdfAll);
    EXPECT_EQ(PipeNames(names),
              (QStringList{"PipeClass", "DN", "PN", "PNclass", "DiP", "DaP", "TP"}));
    // Stored names are applied first, the default set last: it keeps them.
    TPipeClassItemNames stored;
    for (const char* property : {"DN", "PN", "DiP", "DaP", "TP"})
        stored.setProperty(property, QString::fromLatin1(property) + QLatin1Char('1'));
    stored.setProperty("DefaultSet", QVariant::fromValue(pcdfAll));
    EXPECT_EQ(PipeNames(stored), (QStringList{"", "DN1", "PN1", "", "DiP1", "DaP1", "TP1"}));
    // A component copies a record through the setters.
    TDPipeClass dialog;
    dialog.SetItemNames(&stored);
    EXPECT_EQ(PipeNames(*dialog.ItemNames()), PipeNames(stored));
    EXPECT_EQ(dialog.ItemNames()->DefaultSet(), pcdfAll);
}

TEST(MaterialItemNames, DefaultSetsFillTheNamesAndAChangedNameReadsNone) {
    TMaterialItemNames names;
    int changes = 0;
    names.OnPropChange = [&](QObject*) { ++changes; };
    names.SetDefaultSet(dfAll);
    EXPECT_EQ(MaterialNames(names),
              (QStringList{"Condition", "EN13480No", "EN13480Name", "tMatMin", "tMatMax"}));
    EXPECT_EQ(changes, 0);
    names.SetMatName(QStringLiteral("EN13480NameRes"));
    EXPECT_EQ(names.DefaultSet(), dfNone);
    EXPECT_EQ(MaterialNames(names),
              (QStringList{"Condition", "EN13480No", "EN13480NameRes", "tMatMin", "tMatMax"}));
    EXPECT_EQ(changes, 1);
    // dfNone is the current value: nothing happens until another set came between.
    names.SetDefaultSet(dfNone);
    EXPECT_EQ(names.MatName(), QStringLiteral("EN13480NameRes"));
    names.SetDefaultSet(dfNoPipe);
    EXPECT_EQ(MaterialNames(names),
              (QStringList{"", "EN13480No", "EN13480Name", "tMatMin", "tMatMax"}));
    EXPECT_EQ(names.DefaultSet(), dfNoPipe);
    names.SetDefaultSet(dfNone);
    EXPECT_EQ(MaterialNames(names), (QStringList{"", "", "", "", ""}));
}

TEST(SubstancesItemNames, ANewMediumDialogCarriesTheFirstSubstance) {
    TDSubstances dialog;
    TSubstancesItemNames& names = *dialog.ItemNames();
    EXPECT_EQ(names.FluidName(), QStringLiteral("FluidName"));
    EXPECT_EQ(names.Cf(), QStringLiteral("Cf"));
    EXPECT_EQ(names.Manufacturer(), QStringLiteral("Manufacturer"));
    EXPECT_TRUE(names.DisplayPhase().isEmpty());
    EXPECT_EQ(names.DefaultSet(), sdfIndividuell);
    names.SetDisplayPhase(QStringLiteral("Phase"));
    names.SetDefaultSet(sdfSecondSubstance);
    EXPECT_EQ(names.Cf(), QStringLiteral("cF2"));
    EXPECT_EQ(names.Kappa1(), QStringLiteral("Kappa2"));
    EXPECT_EQ(names.FluidName(), QStringLiteral("FluidName2"));
    EXPECT_EQ(names.StandardConditions(), QStringLiteral("StandardConditions2"));
    EXPECT_EQ(names.DisplayPhase(), QStringLiteral("Phase"));
    EXPECT_EQ(names.DefaultSet(), sdfIndividuell);
    EXPECT_FALSE(dialog.ShowPulp());
    EXPECT_FALSE(dialog.OnlyRUB());
    EXPECT_EQ(dialog.Caller(), sdcStandard);
}

TEST(ValueDialogs, CaptionsDefaultsAndTheMissingSource) {
    std::vector<std::unique_ptr<TCalcValueDialog>> dialogs;
    dialogs.emplace_back(new TDPipeClass);
    dialogs.emplace_back(new TDMaterial);
    dialogs.emplace_back(new TDSubstances);
    dialogs.emplace_back(new TDUsePv);
    dialogs.emplace_back(new TDUseTv);
    dialogs.emplace_back(new TDUsePnc);
    dialogs.emplace_back(new TDZeta);
    dialogs.emplace_back(new TDConcentration);
    dialogs.emplace_back(new TDGasConcentration);
    dialogs.emplace_back(new TDLiqConcentration);
    dialogs.emplace_back(new TDLaDetails);
    const QStringList captions = {"Rohrleitung",
                                  "Werkstoffauswahl",
                                  "Stoffauswahl",
                                  "Siededruck uebernehmen",
                                  "Siedetemperatur uebernehmen",
                                  "Nachdruckanhebung (unterkritisch)",
                                  "Stroemungswiderstaende",
                                  "Auswahl Stoffgemische",
                                  "Auswahl Stoffgemische",
                                  "Auswahl Stoffgemische",
                                  "Schallverteilung"};
    const bool dropDown[] = {false, false, false, false, false, false,
                             false, true,  true,  true,  true};
    for (std::size_t i = 0; i < dialogs.size(); ++i) {
        TCalcValueDialog& dialog = *dialogs[i];
        EXPECT_EQ(dialog.GetCaption(), captions[int(i)]);
        EXPECT_EQ(dialog.ForceDropDownButton(), dropDown[i]) << i;
        EXPECT_EQ(dialog.IconIndex(), i == 10 ? 2 : 1) << i;
        dialog.setObjectName(QStringLiteral("Dialog%1").arg(i));
        try {
            dialog.Execute(nullptr);
            ADD_FAILURE() << "no exception " << i;
        } catch (const ECompCalcLink& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Schwerwiegender Fehler: ValueDialog Dialog%1 is "
                                                  "not connected to a CalcSource")
                                       .arg(i));
        }
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    const auto& pv = static_cast<const TDUsePv&>(*dialogs[3]);
    EXPECT_EQ(pv.Pv1Name(), QStringLiteral("pv1"));
    EXPECT_EQ(pv.P1Name(), QStringLiteral("p1"));
    const auto& tv = static_cast<const TDUseTv&>(*dialogs[4]);
    EXPECT_EQ(tv.tv1Name(), QStringLiteral("tv1"));
    EXPECT_EQ(tv.t1Name(), QStringLiteral("t1"));
    EXPECT_EQ(static_cast<const TDZeta&>(*dialogs[6]).ZetaName(), QStringLiteral("Zeta"));
    const auto& aga = static_cast<const TDConcentration&>(*dialogs[7]);
    EXPECT_EQ(aga.ConcentrationName(), QStringLiteral("Concentration"));
    EXPECT_EQ(aga.FluidName(), QStringLiteral("FluidName"));
    EXPECT_EQ(aga.SubstanceType(), QStringLiteral("SubstanceType"));
    EXPECT_EQ(static_cast<const TDGasConcentration&>(*dialogs[8]).GasMixtureName(),
              QStringLiteral("GasMixture"));
    EXPECT_EQ(static_cast<const TDLiqConcentration&>(*dialogs[9]).LiqMixtureName(),
              QStringLiteral("LiqMixture"));
    EXPECT_EQ(static_cast<const TDLaDetails&>(*dialogs[10]).LaName(), QStringLiteral("LpAa"));
    // Without a source no module is found.
    EXPECT_EQ(static_cast<const TDPipeClass&>(*dialogs[0]).SuperCalcModule(), nullptr);
}

TEST(ValueDialogs, TheModuleIsTheSourcesDocument) {
    TDialogBinding<TDialogTestDocument> binding;
    TDMaterial material;
    material.SetCalcSource(&binding.source);
    EXPECT_EQ(material.SuperCalcModule(), binding.document);
    // A step module is no document module.
    TCalcSource step;
    step.SetLinkedCalcModule(binding.document->Main());
    material.SetCalcSource(&step);
    EXPECT_EQ(material.SuperCalcModule(), nullptr);
}

TEST(MediumDialog, WithoutTheFluidItemNoMixtureKindAndNoPulpIsOffered) {
    TDialogBinding<TDialogTestDocument> binding;
    TDSubstances dialog;
    dialog.SetCalcSource(&binding.source);
    // Stored with the window, but without influence on what is offered.
    dialog.SetShowPulp(true);
    dialog.SetHideSol(true);
    const QStringList before = binding.Texts();
    WhenShown<TFormSubstances>([&](TFormSubstances& form) {
        EXPECT_FALSE(form.ShowPulp());
        EXPECT_FALSE(form.ShowGERG());
        EXPECT_FALSE(form.ShowAGA());
        EXPECT_FALSE(form.ShowGasMix());
        EXPECT_FALSE(form.ShowLiqMix());
        EXPECT_FALSE(form.HideSol());
        EXPECT_FALSE(form.OnlyRUB());
        EXPECT_EQ(form.CalcNumContainerName->CalcItemName(), QStringLiteral("FluidName"));
        EXPECT_EQ(form.CalcNumContainerCasNo->CalcItemName(), QStringLiteral("CASNo"));
        EXPECT_FALSE(binding.document->GetUseHistory());
        form.ButtonCancel()->click();
    });
    dialog.Execute(nullptr);
    EXPECT_EQ(binding.Texts(), before);
    EXPECT_TRUE(binding.document->GetUseHistory());
}

TEST(MediumDialog, TheMediumSwitchTellsWhichKindsAreOffered) {
    TDialogBinding<TDialogTestDocumentMedium> binding;
    binding.document->Medium()->FluidName()->SetForbiddenSubstanceTypes(
        {stPulpe, stGERG, stSolution});
    TDSubstances dialog;
    dialog.SetCalcSource(&binding.source);
    for (const bool onlyRUB : {false, true}) {
        dialog.SetOnlyRUB(onlyRUB);
        WhenShown<TFormSubstances>([&](TFormSubstances& form) {
            EXPECT_FALSE(form.ShowPulp());
            EXPECT_FALSE(form.ShowGERG());
            EXPECT_TRUE(form.ShowAGA());
            EXPECT_TRUE(form.ShowGasMix());
            EXPECT_TRUE(form.ShowLiqMix());
            // Solutions follow the switch unless only the library is offered.
            EXPECT_EQ(form.HideSol(), !onlyRUB);
            EXPECT_EQ(form.OnlyRUB(), onlyRUB);
            form.ButtonCancel()->click();
        });
        dialog.Execute(nullptr);
    }
}

TEST(MediumDialog, OkRecordsTheChosenMediumAsOneUndoStep) {
    TDialogBinding<TDialogTestDocument> binding;
    TDSubstances dialog;
    // The dialog fields follow the record.
    dialog.ItemNames()->SetFluidName(QStringLiteral("EN13480Name"));
    dialog.SetCalcSource(&binding.source);
    const int32_t steps = binding.document->HistoryCount();
    WhenShown<TFormSubstances>([&](TFormSubstances& form) {
        EXPECT_EQ(form.CalcNumContainerName->CalcItem(), binding.document->Main()->MatName());
        binding.document->Main()->MatName()->SetText(QStringLiteral("Wasser"));
        form.ButtonOk()->click();
    });
    dialog.Execute(nullptr);
    EXPECT_EQ(binding.document->Main()->MatName()->GetText(), QStringLiteral("Wasser"));
    EXPECT_EQ(binding.document->HistoryCount(), steps + 1);
}
