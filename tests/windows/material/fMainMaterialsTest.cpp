// The material window: made from its calculation kind, its document bound
// before the base steps, its page with the groups and fields in order, the
// material dialog and what it fills in, and a calculation without diagrams:
// no "Kennlinien", nothing shown by the command, no graphic in the printout.
#include "tests/windows/material/MaterialWindowFixture.h"

#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/StdCalcControls.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/graphs/FShowGraphics.h"
#include "core/print/FQPrintManager.h"
#include "core/print/Fluvon.Print.Elements.h"
#include "core/print/Fluvon.Print.Main.h"
#include "modulebase/CustomMCMMaterial.h"
#include "modulebase/UDBMaterialInterface.h"
#include "shared/dialogs/FMaterial.h"
#include "shared/dialogs/FQDialogs.h"
#include "tests/modulebase/MaterialTablesFixture.h"
#include "tests/shared/dialogs/DialogTestSupport.h"
#include "tests/windows/ModuleWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolBar>

#include <gtest/gtest.h>

#include <set>

namespace {

// Looks through all descendants of the page, not only direct children, and compares the item name
// exactly, case included. Without a match the result is null, so a caller has to assert on it
// before use.
TCalcNumContainer* Field(QWidget& Page, const char* Item) {
    for (TCalcNumContainer* field : Page.findChildren<TCalcNumContainer*>())
        if (field->CalcItemName() == QLatin1String(Item)) return field;
    return nullptr;
}

// An edit whose parent is a TCalcNumContainer belongs to that field and is passed over. What
// remains is an edit standing directly in some other widget, as the two date edits stand in the
// header group. Null when there is none.
TFQCalcEdit* DateEdit(QWidget& Page, const char* Item) {
    for (TFQCalcEdit* edit : Page.findChildren<TFQCalcEdit*>())
        if (edit->GetCalcItemName() == QLatin1String(Item) &&
            !qobject_cast<TCalcNumContainer*>(edit->parentWidget()))
            return edit;
    return nullptr;
}

} // namespace

TEST(MaterialsWindowClass, IsRegisteredAndMadeFromItsKind) {
    ModuleWindowFixture::ExpectMadeFromKind<TFormFluvonMainMaterials, TSCMMaterial>(
        "TFormFluvonMainMaterials", ckMaterials);
    EXPECT_EQ(CalcTypes::CalcFormClassName(ckMaterials), "TFormFluvonMainMaterials");
    EXPECT_EQ(TFormFluvonMainMaterials().windowTitle(), "Werkstoffdatenberechnung");
}

TEST(MaterialsWindowStart, OpensOnANewCalculationThatCalculates) {
    QStringList boxes;
    YRKComCtrls::SetMessageDlgHook([&boxes](YRKComCtrls::TMessageDlgContent& C) {
        boxes << C.Text;
        return TModalResult(mrOk);
    });
    // The hook holds a reference to boxes, so it has to go before that list does. Locals are
    // destroyed in reverse order: first the window, then this guard, then boxes, so a message
    // raised while the window closes still finds the list alive.
    const auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    std::unique_ptr<TFormFluvonMainMaterials> window(static_cast<TFormFluvonMainMaterials*>(
        UModuleWindowPages::NewModuleWindow<TFormFluvonMainMaterials>(nullptr)));
    TSCMMaterial* doc = window->GetMySCM();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->GetActive());
    EXPECT_EQ(doc->Identifier()->GetText(), "Neue Berechnung");
    EXPECT_TRUE(MathUtil::IsAvail(doc->WhenCreated()->GetValue()));
    TCustomMCMMaterial* m = doc->MCMMaterial1();
    // A new calculation has no norm chosen and keeps the switch locked; a test that wants a norm
    // must unlock it first, as the one choosing a material does.
    EXPECT_EQ(m->NormInput()->GetSwitchStatus(), mnUndef);
    EXPECT_TRUE(m->NormInput()->GetReadOnly());
    // What is typed in is calculated: the missing temperature is no longer asked for.
    auto asksFor = [doc](TCalcItem* Item) {
        const TCalcMessageContainer* messages = doc->GetCalcMessages();
        for (int32_t i = 0; messages && i < messages->GetMessageCount(); ++i)
            if (messages->GetMessageItem(i)->GetCalcItem() == Item) return true;
        return false;
    };
    // Asserted before the value is set, because the expectation after it would also hold if the
    // message had never been there.
    ASSERT_TRUE(asksFor(m->T1()));
    m->T1()->SetValue(100);
    // No calculation is started by hand here. The document is active, so setting T1 alone has to
    // renew the messages.
    EXPECT_FALSE(asksFor(m->T1()));
    doc->SetActive(false);
}

TEST(MaterialsWindowForm, EveryGroupAndControlIsMadeAtTheHighDetailLevel) {
    TFormFluvonMainMaterials form;
    // The page's top group as the form makes it (the base steps give every
    // window's top group the help of the window).
    EXPECT_EQ(form.AutoAlignGroupBoxMain->Caption(), "Stoffdatenberechnung");
    EXPECT_EQ(form.AutoAlignGroupBoxMain->property("HelpContext").toInt(), 4001);
    // A lower bound that gives the next line its weight: an empty list of deviations says little
    // if hardly any control carries a level.
    EXPECT_GE(ModuleWindowChecks::ControlsWithLevel(form), 40);
    EXPECT_EQ(ModuleWindowChecks::NotAtLevel(form, dlHigh), QStringList());
}

TEST_F(MaterialsWindow, BindsItsDocumentFirstAndShowsItsOnePageWithTheGroupsInOrder) {
    EXPECT_TRUE(Window->BoundFirst()) << Window->Steps.join(' ').toStdString();
    EXPECT_EQ(Window->SuperCalcModule(), Window->SCMMaterial1);
    EXPECT_EQ(Doc->GetModuleId(), "MaterialCalc");
    QTabWidget* pages = Window->PageControlDialog;
    ASSERT_EQ(pages->count(), 1);
    EXPECT_EQ(pages->tabText(0), "Werkstoffdatenberechnung");
    EXPECT_EQ(pages->currentWidget(), Window->cxTabSheet1);
    EXPECT_TRUE(Window->cxTabSheet1->isAncestorOf(Window->AutoAlignGroupBoxMain));

    struct TGroup {
        TAutoAlignGroupBox* Box;
        const char* Caption;
        int Help;
        QStringList Items;
    };
    // Holds pointers into the window of the current test and is therefore a local, not a static
    // table. The item lists are compared as a whole later on, so a missing, an additional or a
    // swapped field each fails.
    const TGroup groups[] = {
        {Window->AutoAlignGroupBoxHeader,
         "Berechnungskopf",
         4002,
         {"Identifier", "Author", "WhenCreated", "Revisor", "WhenModified"}},
        {Window->AutoAlignGroupBoxSelection,
         "Auswahl und Betriebsdaten",
         4003,
         {"EN13480No", "EN13480Name", "Material", "ExpansionClass", "MaterialClass", "Condition",
          "T1", "tP", "hz", "PipeClass", "PNValue", "PNClass", "pMaxPN", "tMatMin", "tMatMax"}},
        {Window->AutoAlignGroupBoxPhysical,
         "Physikalische Eigenschaften",
         4003,
         {"NormInput", "Alin", "Blin", "Alpha", "RhoM", "LambdaM", "CPM", "EM", "CM"}},
        {Window->AutoAlignGroupBoxStrength,
         "Festigkeitswerte bei Betriebsbedingungen",
         4003,
         {"A", "RM", "Rp02", "Rp10", "StMax", "SrTt"}},
        {Window->AutoAlignGroupBoxStrength20,
         "Festigkeitswerte bei 20\u00b0C",
         4003,
         {"Rm_20", "Rp02_20", "Rp10_20", "SrTt_20"}}};
    // The headed groups of the page are these, in this order.
    QList<TAutoAlignGroupBox*> shown;
    // Direct children only, so that a group box nested inside one of the five would not be
    // counted. Qt walks the child list from the front, and that order is the one compared below.
    for (TAutoAlignGroupBox* box : Window->AutoAlignGroupBoxMain->findChildren<TAutoAlignGroupBox*>(
             Qt::FindDirectChildrenOnly))
        shown << box;
    // Has to stop the test on a mismatch: the loop below uses the same index for both lists, and a
    // sixth box would read past the end of groups.
    ASSERT_EQ(shown.size(), int(std::size(groups)));
    for (int i = 0; i < shown.size(); ++i) {
        const TGroup& g = groups[i];
        ASSERT_EQ(shown[i], g.Box) << g.Caption;
        EXPECT_EQ(g.Box->Caption(), QString::fromUtf8(g.Caption));
        EXPECT_EQ(g.Box->property("HelpContext").toInt(), g.Help) << g.Caption;
        EXPECT_EQ(ItemsOf(g.Box), g.Items) << g.Caption;
    }
    // Every field of the page is bound to an item of the document.
    for (TCalcNumContainer* field : Window->cxTabSheet1->findChildren<TCalcNumContainer*>())
        EXPECT_NE(Doc->CalcItemByName(field->CalcItemName()), nullptr)
            << field->CalcItemName().toStdString();
}

TEST_F(MaterialsWindow, HiddenFieldsDigitsAndTheReadOnlyDates) {
    QWidget& page = *Window->cxTabSheet1;
    int fields = 0;
    for (TCalcNumContainer* field : page.findChildren<TCalcNumContainer*>()) {
        const QString item = field->CalcItemName();
        ++fields;
        // Condition and Blin are the two hidden fields. Both directions are checked, so any other
        // field that is hidden fails as well.
        EXPECT_EQ(field->Invisible(), item == "Condition" || item == "Blin") << item.toStdString();
        EXPECT_EQ(field->MaxSignificiantDigits(), item == "StMax" ? 11 : 14) << item.toStdString();
    }
    // Keeps the loop from passing on a nearly empty page. The five groups list 5 + 15 + 9 + 6 + 4
    // = 39 items; without the two dates, which are plain edits, 37 remain, just above this bound.
    EXPECT_GE(fields, 36);
    for (const char* date : {"WhenCreated", "WhenModified"}) {
        TFQCalcEdit* edit = DateEdit(page, date);
        ASSERT_NE(edit, nullptr) << date;
        EXPECT_TRUE(edit->isReadOnly()) << date;
        EXPECT_EQ(edit->parentWidget(), Window->AutoAlignGroupBoxHeader) << date;
    }
}

TEST_F(MaterialsWindow, TheMaterialDialogIsOfferedByTheSelectionFieldsOnly) {
    const std::set<QString> withDialog{"EN13480No",     "EN13480Name", "Material", "ExpansionClass",
                                       "MaterialClass", "Condition",   "NormInput"};
    int offered = 0;
    for (TCalcNumContainer* field : Window->cxTabSheet1->findChildren<TCalcNumContainer*>()) {
        const bool expected = withDialog.count(field->CalcItemName()) > 0;
        EXPECT_EQ(field->Dialog(), expected ? Window->DMaterial1 : nullptr)
            << field->CalcItemName().toStdString();
        // Adds 0 or 1. This counts the fields expected to offer the dialog, so the total of 7
        // shows that each name in the set was met on the page; a name without a field would leave
        // 6.
        offered += expected;
    }
    EXPECT_EQ(offered, 7);
    const TMaterialItemNames* names = Window->DMaterial1->ItemNames();
    EXPECT_EQ(names->DefaultSet(), dfNoPipe);
    EXPECT_EQ(names->MatName(), "EN13480Name");
    EXPECT_EQ(names->MatDINNo(), "EN13480No");
    EXPECT_EQ(names->tmin(), "tMatMin");
    EXPECT_EQ(names->tmax(), "tMatMax");
    EXPECT_EQ(Window->DMaterial1->CalcSource(), Window->CalcSource);
}

TEST_F(MaterialsWindow, ChoosingAMaterialFillsItsNameNumberAndTemperatureLimits) {
    TCustomMCMMaterial* m = Doc->MCMMaterial1();
    // Order matters: the switch is read-only in a new calculation, so it is unlocked before the
    // norm is set, and the ASSERT confirms that the norm was taken.
    m->NormInput()->SetReadOnly(false);
    m->NormInput()->SetSwitchStatus(mnEN13480);
    ASSERT_EQ(m->NormInput()->GetSwitchStatus(), mnEN13480);
    TCalcNumContainer* name = Field(*Window->cxTabSheet1, "EN13480Name");
    ASSERT_NE(name, nullptr);
    // Set up before Execute, because the handler must be waiting when the dialog appears. An
    // ASSERT in it leaves the handler, not the test.
    WhenShown<TFormMaterial>([](TFormMaterial& Form) {
        Form.SetShowTab(TFormMaterial::stDatabase);
        ASSERT_TRUE(Form.SelectName(TFormMaterial::stDatabase, QStringLiteral("S235JR")));
        Form.ButtonOk()->click();
    });
    Window->DMaterial1->Execute(name);
    EXPECT_EQ(Doc->EN13480Name()->GetText(), "S235JR");
    EXPECT_EQ(Doc->EN13480No()->GetText(), "1.0038");
    EXPECT_EQ(Doc->tMatMin()->GetValue(), -100);
    EXPECT_EQ(Doc->tMatMax()->GetValue(), 400);
    EXPECT_EQ(Window->DMaterial1->MatNo(), "1.0038");

    // Cancel keeps the material.
    WhenShown<TFormMaterial>([](TFormMaterial& Form) {
        Form.SetShowTab(TFormMaterial::stDatabase);
        ASSERT_TRUE(Form.SelectName(TFormMaterial::stDatabase, QStringLiteral("X6CrNiMoTi17-12-2")));
        Form.ButtonCancel()->click();
    });
    // A different material is selected before Cancel, so a value written too early would show up
    // as a changed name below.
    Window->DMaterial1->Execute(name);
    EXPECT_EQ(Doc->EN13480Name()->GetText(), "S235JR");
    EXPECT_EQ(Doc->tMatMax()->GetValue(), 400);
}

TEST_F(MaterialsWindow, KennlinienIsNotOfferedAndTheCommandShowsNothing) {
    QAction* chars = Window->FrameAction(QStringLiteral("ActionCharacteristics"));
    ASSERT_NE(chars, nullptr);
    // Goes by the caption of visible actions and not by the pointer chars, so a second action with
    // the same caption would be found too. It returns the names of the bars and menus, which tells
    // where on a failure.
    auto offered = [this] {
        QStringList found;
        for (QToolBar* bar : Window->findChildren<QToolBar*>())
            for (QAction* action : bar->actions())
                if (action->isVisible() && action->text().contains(QStringLiteral("Kennlinien")))
                    found << bar->objectName();
        for (QMenu* menu : Window->findChildren<QMenu*>())
            for (QAction* action : menu->actions())
                if (action->isVisible() && action->text().contains(QStringLiteral("Kennlinien")))
                    found << menu->objectName();
        return found;
    };
    EXPECT_FALSE(chars->isVisible());
    EXPECT_EQ(offered(), QStringList());
    // A calculation does not bring it back.
    Doc->MCMMaterial1()->T1()->SetValue(100);
    EXPECT_FALSE(chars->isVisible());
    EXPECT_EQ(offered(), QStringList());

    // What the command shows, from here on (a first calculation of the
    // process may have said that the message table is not beside it).
    QApplication::processEvents();
    Boxes.clear();
    // Includes hidden top-level widgets, so a window that was created but not shown changes the
    // count as well.
    const int windows = QApplication::topLevelWidgets().size();
    EXPECT_NO_THROW(Window->ShowGraphics(false));
    EXPECT_NO_THROW(Window->CalcGraphics(true, false));
    // Even the command itself, were it reached, shows nothing.
    EXPECT_NO_THROW(chars->trigger());
    // Lets queued work run first; a window opened through a posted event would otherwise escape
    // the checks below.
    QApplication::processEvents();
    // Finds diagram windows owned by this window; one made without a parent is caught by the count
    // of top-level widgets.
    EXPECT_EQ(Window->findChildren<TFormShowGraphics*>().size(), 0);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
}

TEST_F(MaterialsWindow, NothingGraphicIsPrintedAndDrawingItReportsSuccess) {
    // Also when something showed the command: a material has no diagram.
    QAction* chars = Window->FrameAction(QStringLiteral("ActionCharacteristics"));
    // Asked once with the command visible and once with it hidden: the answer must be false in
    // both cases, so it cannot depend on the command's visibility.
    chars->setVisible(true);
    EXPECT_FALSE(Window->GetQueryPrintGraphics());
    chars->setVisible(false);
    EXPECT_FALSE(Window->GetQueryPrintGraphics());

    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TFQPrintableMeta meta;
        meta.Rect = {0, 0, 400, 300};
        meta.Canvas = &painter;
        meta.PageWidth = 400;
        meta.RealPageWidthMm = 200;
        EXPECT_TRUE(Window->PrintGraphics(&meta));
    }
    QImage blank(400, 300, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(image, blank);
    // True without a meta as well: the answer has to come without reading anything through the
    // pointer.
    EXPECT_TRUE(Window->PrintGraphics(nullptr));

    // The printout with graphics asked for: fields, no graphic element.
    Doc->MCMMaterial1()->T1()->SetValue(100);
    TFQPrintManager* manager = Window->PreparedPrintManager();
    ASSERT_NE(manager, nullptr);
    // BeforePrintElements and AfterPrintElements enclose the composing. The second call comes
    // before the next ASSERT, so it is made even if nothing was composed.
    ASSERT_TRUE(Window->BeforePrintElements(false));
    const std::unique_ptr<TCalcPrint> composed = manager->Compose();
    Window->AfterPrintElements(false);
    ASSERT_NE(composed, nullptr);
    // With graphics switched off, finding none would prove nothing.
    ASSERT_TRUE(composed->Options()->Graphics());
    int elements = 0, graphics = 0;
    for (const auto& page : composed->PageList())
        for (int32_t i = 0; i < page->ElementCount(); ++i) {
            ++elements;
            if (dynamic_cast<const TGraphicElement*>(page->Elements(i))) ++graphics;
        }
    // More than ten elements show that the printout has content, which makes the zero below
    // meaningful.
    EXPECT_GT(elements, 10);
    EXPECT_EQ(graphics, 0);
}
