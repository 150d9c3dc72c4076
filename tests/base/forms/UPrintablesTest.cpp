#include "base/forms/UPrintables.h"

#include "base/declarations/BasicClasses.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"

#include <QUuid>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A window element that can be printed, as charts and tables are.
class TFakeChart : public QWidget, public IFQPrintable {
    Q_OBJECT
public:
    explicit TFakeChart(const QUuid& Calculation, const QString& Ident = QStringLiteral("Chart1"),
                        QWidget* Parent = nullptr)
        : QWidget(Parent), Calculation(Calculation), Ident(Ident) {}
    ~TFakeChart() override { fOnFree.Fire(this); }

    TEventList* Get_OnFree() override { return &fOnFree; }
    bool Get_CanPrint() override { return CanPrint; }
    bool Get_WantPrintDefault() override { return WantPrintDefault; }
    bool Get_IsChecked() override { return IsChecked; }
    void Set_IsChecked(bool Value) override {
        IsChecked = Value;
        ++SetCheckedCalls;
    }
    bool Get_CheckedByObject() override { return CheckedByObject; }
    TEFQPrinableKind Get_PrintableKind() override { return Kind; }
    QString Get_PrintIdent() override { return Ident; }
    QString Get_ListTitle() override { return ListTitle; }
    QString Get_PrintTitle() override { return PrintTitle; }
    QString Get_Note() override { return Note; }
    TColor Get_ColorInList() override { return Color; }
    QUuid Get_CalculationID() override { return Calculation; }
    int32_t Get_FQPrintLabelCount() override { return 0; }
    TFQPrintLabel* Get_FQPrintLabel(int32_t) override { return nullptr; }
    void PrintRect(TFQPrintableMeta&) override {}
    void RefreshForPrint() override { ++Refreshes; }

    QUuid Calculation;
    QString Ident;
    QString ListTitle = QStringLiteral("Diagramm");
    QString PrintTitle = QStringLiteral("Druckbild");
    QString Note = QStringLiteral("a\nb");
    TEFQPrinableKind Kind = pkGraphic;
    TColor Color = 255;
    bool CanPrint = true;
    bool WantPrintDefault = true;
    bool IsChecked = false;
    bool CheckedByObject = false;
    int SetCheckedCalls = 0;
    int Refreshes = 0;

private:
    TEventList fOnFree;
};

// A printable that is no window, such as a table of a data module.
class TFakeTable : public QObject, public IFQPrintable {
    Q_OBJECT
public:
    explicit TFakeTable(const QUuid& Calculation) : Calculation(Calculation) {}
    ~TFakeTable() override { fOnFree.Fire(this); }

    TEventList* Get_OnFree() override { return &fOnFree; }
    bool Get_CanPrint() override { return true; }
    bool Get_WantPrintDefault() override { return false; }
    bool Get_IsChecked() override { return false; }
    void Set_IsChecked(bool) override {}
    bool Get_CheckedByObject() override { return false; }
    TEFQPrinableKind Get_PrintableKind() override { return pkTable; }
    QString Get_PrintIdent() override { return QStringLiteral("Table1"); }
    QString Get_ListTitle() override { return QStringLiteral("Tabelle"); }
    QString Get_PrintTitle() override { return QString(); }
    QString Get_Note() override { return QString(); }
    TColor Get_ColorInList() override { return 0; }
    QUuid Get_CalculationID() override { return Calculation; }
    int32_t Get_FQPrintLabelCount() override { return 0; }
    TFQPrintLabel* Get_FQPrintLabel(int32_t) override { return nullptr; }
    void PrintRect(TFQPrintableMeta&) override {}
    void RefreshForPrint() override {}

    QUuid Calculation;

private:
    TEventList fOnFree;
};

const QString cChartLine = QStringLiteral(
    "Ident=Chart1#|#Caption=Diagramm#|#PrintCaption=Druckbild#|#Description=a##b#|#"
    "PtClassName=TFakeChart#|#Kind=0#|#WantPrintDefault=1#|#Checked=0#|#ColorInList=255");

} // namespace

TEST(PrintableList, ItemTextHoldsEveryFieldAndReadsBackWithTheLineBreak) {
    const QUuid calc = QUuid::createUuid();
    TFakeChart chart(calc);
    TPrintableList list;
    EXPECT_EQ(list.Add(&chart), 0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Strings(0), cChartLine);
    EXPECT_EQ(list.AsString(), cChartLine);
    EXPECT_TRUE(list.HasComponent(0));
    EXPECT_EQ(list.Items(0)->PrintableIntf(), static_cast<IFQPrintable*>(&chart));

    TPrintableList loaded;
    loaded.SetAsString(list.AsString());
    ASSERT_EQ(loaded.Count(), 1);
    EXPECT_EQ(loaded.Descriptions(0), QStringLiteral("a\nb"));
    EXPECT_EQ(loaded.Captions(0), QStringLiteral("Diagramm"));
    EXPECT_EQ(loaded.PrintCaptions(0), QStringLiteral("Druckbild"));
    EXPECT_EQ(loaded.ClassNames(0), QStringLiteral("TFakeChart"));
    EXPECT_TRUE(loaded.WantPrintDefaults(0));
    EXPECT_FALSE(loaded.Checked(0));
    EXPECT_EQ(loaded.Items(0)->ColorInList(), 255);
    EXPECT_EQ(loaded.Items(0)->Kind(), pkGraphic);
    // Loaded entries wait for their objects.
    EXPECT_FALSE(loaded.HasComponent(0));
    EXPECT_EQ(loaded.Items(0)->PrintableIntf(), nullptr);
    EXPECT_EQ(loaded.AsString(), cChartLine);
}

TEST(PrintableList, WindowsLineBreaksInDescriptionsAreStoredTheSameWay) {
    TFakeChart chart(QUuid::createUuid());
    chart.Note = QStringLiteral("eins\r\nzwei\rdrei");
    TPrintableList list;
    list.Add(&chart);
    EXPECT_TRUE(list.Strings(0).contains(QStringLiteral("Description=eins##zwei##drei#|#")));
}

TEST(PrintableList, LaterLineWithTheSameIdentAndClassIsDropped) {
    const QString other =
        QString(cChartLine)
            .replace(QStringLiteral("Caption=Diagramm"), QStringLiteral("Caption=Zweites"));
    const QString otherClass = QString(cChartLine)
                                   .replace(QStringLiteral("PtClassName=TFakeChart"),
                                            QStringLiteral("PtClassName=TTable"));
    TPrintableList list;
    list.SetAsString(cChartLine + u'\n' + other + QStringLiteral("\r\n") + otherClass);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Captions(0), QStringLiteral("Diagramm"));
    EXPECT_EQ(list.ClassNames(1), QStringLiteral("TTable"));

    // Adding an object whose identifier and class are listed adds nothing.
    TFakeChart chart(QUuid::createUuid());
    EXPECT_EQ(list.Add(&chart), -1);
    EXPECT_EQ(list.Count(), 2);
}

TEST(PrintableList, SaveStringShowsNewTicksWhileAsStringKeepsTheRecordedOnes) {
    TFakeChart chart(QUuid::createUuid());
    TPrintableList list;
    list.Add(&chart);
    EXPECT_EQ(list.SaveString(),
              QStringLiteral("Ident=Chart1#|#Caption=Diagramm#|#PtClassName=TFakeChart#|#Kind=0#|#"
                             "WantPrintDefault=1#|#Checked=0#|#ColorInList=255\n"));
    list.SetChecked(0, true);
    EXPECT_TRUE(chart.IsChecked) << "the tick reaches the object";
    EXPECT_TRUE(list.SaveString().contains(QStringLiteral("Checked=1")));
    EXPECT_EQ(list.AsString(), cChartLine);
    EXPECT_EQ(list.CountChecked(), 1);
}

TEST(PrintableList, AddingTakesTheTickWithoutHandingItBack) {
    TFakeChart chart(QUuid::createUuid());
    chart.IsChecked = true;
    TPrintableList list;
    list.Add(&chart);
    EXPECT_TRUE(list.Checked(0));
    EXPECT_EQ(chart.SetCheckedCalls, 0);
}

TEST(PrintableList, ObjectThatKeepsItsTickIsAskedForIt) {
    TFakeChart chart(QUuid::createUuid());
    chart.CheckedByObject = true;
    TPrintableList list;
    list.Add(&chart);
    EXPECT_FALSE(list.Checked(0));
    chart.IsChecked = true;
    EXPECT_TRUE(list.Checked(0));
    EXPECT_TRUE(list.SaveString().contains(QStringLiteral("Checked=1")));
}

TEST(PrintableList, FreeingAPrintableObjectRemovesItsEntry) {
    const QUuid calc = QUuid::createUuid();
    auto* chart = new TFakeChart(calc);
    TFakeChart other(calc, QStringLiteral("Chart2"));
    TPrintableList list;
    list.Add(chart);
    list.Add(&other);
    ASSERT_EQ(list.Count(), 2);
    delete chart;
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0)->Ident(), QStringLiteral("Chart2"));
    // The remaining entry still works with its object.
    list.Items(0)->RefreshForPrint();
    EXPECT_EQ(other.Refreshes, 1);
}

TEST(PrintableList, DeletingAnEntryLeavesItsObjectAlone) {
    TFakeChart chart(QUuid::createUuid());
    TPrintableList list;
    list.Add(&chart);
    list.Delete(5);
    list.Delete(-1);
    EXPECT_EQ(list.Count(), 1);
    list.Delete(static_cast<IFQPrintable*>(&chart));
    EXPECT_EQ(list.Count(), 0);
    // The object may go later without reaching the freed entry.
    EXPECT_EQ(chart.Get_OnFree()->Count(), 0);
}

TEST(PrintableList, RefreshFindsTheCalculationsObjectsInWindowsAndComponents) {
    const QUuid calc = QUuid::createUuid();
    TFakeChart form(calc, QStringLiteral("Form"));
    auto* inner = new TFakeChart(calc, QStringLiteral("Inner"), &form);
    auto* hidden = new TFakeChart(calc, QStringLiteral("CannotPrint"), &form);
    hidden->CanPrint = false;
    TFakeChart foreign(QUuid::createUuid(), QStringLiteral("Foreign"));
    TFakeTable table(calc);
    UPrintables::PrintableComponents()->Add(&table);

    TPrintableList list;
    list.SetAsString(cChartLine);
    list.RefreshObjects(calc);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(0)->Ident(), QStringLiteral("Form"));
    EXPECT_EQ(list.Items(1)->Ident(), QStringLiteral("Inner"));
    EXPECT_EQ(list.Items(1)->AObject(), inner);
    EXPECT_EQ(list.Items(2)->Ident(), QStringLiteral("Table1"));
    EXPECT_EQ(list.Items(2)->Kind(), pkTable);
    EXPECT_EQ(list.ClassNames(2), QStringLiteral("TFakeTable"));

    list.RefreshObjects(QUuid::createUuid());
    EXPECT_EQ(list.Count(), 0);
    UPrintables::PrintableComponents()->Remove(&table);
}

TEST(PrintableList, FreedComponentsDropOutOfTheComponentList) {
    TPrintableComponentList* components = UPrintables::PrintableComponents();
    EXPECT_EQ(components, TPrintableComponentList::GetInstance());
    const int32_t before = components->Count();
    {
        TFakeTable table(QUuid::createUuid());
        components->Add(&table);
        components->Add(&table);
        EXPECT_EQ(components->Count(), before + 1);
    }
    EXPECT_EQ(components->Items(before), nullptr);
    TPrintableList list;
    list.RefreshObjects(QUuid::createUuid());
    EXPECT_EQ(list.Count(), 0);
}

TEST(PrintableList, MalformedNumberRaisesConvertErrorAndKeepsTheList) {
    TPrintableList list;
    list.SetAsString(cChartLine);
    const QString bad[] = {
        QString(cChartLine).replace(QStringLiteral("Kind=0"), QStringLiteral("Kind=zwei")),
        QString(cChartLine)
            .replace(QStringLiteral("ColorInList=255"), QStringLiteral("ColorInList=")),
        QString(cChartLine).replace(QStringLiteral("Checked=0"), QStringLiteral("Checked=1.5")),
        QString(cChartLine).replace(QStringLiteral("Kind=0"), QStringLiteral("Kind=7")),
    };
    for (const QString& line : bad) {
        EXPECT_THROW(list.SetAsString(cChartLine + u'\n' + line), EConvertError)
            << line.toStdString();
        EXPECT_EQ(list.AsString(), cChartLine);
    }
}

TEST(PrintableList, DefaultsDecideTheModuleGraphicAndTheReset) {
    const QUuid calc = QUuid::createUuid();
    TFakeChart table(calc, QStringLiteral("Table"));
    table.Kind = pkTable;
    TFakeChart optional(calc, QStringLiteral("Optional"));
    optional.WantPrintDefault = false;
    TFakeChart module(calc, QStringLiteral("Module"));
    module.IsChecked = true;
    TPrintableList list;
    list.Add(&table);
    list.Add(&optional);
    list.Add(&module);

    // The module graphic is the earliest default graphic: "Module".
    EXPECT_TRUE(list.WantModuleGraphic());
    EXPECT_FALSE(list.IsDefaultChecked());
    list.ResetChecked();
    EXPECT_TRUE(list.IsDefaultChecked());
    EXPECT_TRUE(list.Checked(0));
    EXPECT_FALSE(list.Checked(1));
    EXPECT_EQ(list.CountChecked(), 2);

    TPrintableList none;
    EXPECT_FALSE(none.WantModuleGraphic());
    EXPECT_TRUE(none.IsDefaultChecked());
}

TEST(PrintableList, StreamAssignAndDetachKeepTheEntries) {
    TFakeChart chart(QUuid::createUuid());
    TPrintableList list;
    list.Add(&chart);

    TMemoryStream stream;
    list.SaveToStream(stream);
    stream.SetPosition(0);
    TPrintableList loaded;
    loaded.LoadFromStream(stream);
    EXPECT_EQ(loaded.AsString(), list.AsString());

    TPrintableList copy;
    copy.Assign(list);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.Items(0)->PrintableIntf(), static_cast<IFQPrintable*>(&chart));
    EXPECT_EQ(copy.IndexOf(static_cast<const IFQPrintable*>(&chart)), 0);
    EXPECT_EQ(copy.IndexOf(QStringLiteral("Chart1"), QStringLiteral("TFakeChart")), 0);
    EXPECT_EQ(copy.IndexOf(QStringLiteral("chart1"), QStringLiteral("TFakeChart")), -1);

    list.ClearObjects();
    EXPECT_EQ(list.Count(), 1);
    EXPECT_FALSE(list.HasComponent(0));
    EXPECT_EQ(list.IndexOf(static_cast<const QObject*>(&chart)), -1);
    list.AssignComponent(0, &chart);
    EXPECT_EQ(list.IndexOf(static_cast<const QObject*>(&chart)), 0);
    list.AssignComponent(0, nullptr);
    EXPECT_FALSE(list.HasComponent(0));
}

#include "UPrintablesTest.moc"
