/*
 * Builds and runs a tabbed dialog for the reliability tables of liquids and gases, and moves their
 * values between controls, ini files and the stored settings. The two page builders fill arrays of
 * edit pointers indexed like the tables, and the value setters and getters work through these
 * arrays, so the pages must be built before a setter runs. Setters also keep a copy in fShown,
 * which the getters fall back on where a control is absent or holds no number. EditWeightFactors
 * has uReliability load the form, runs it modally and has the tables written back after OK. The OK
 * and save buttons first pass through CheckInput, which stops at the first unacceptable number
 * field.
 */
#include "modulebase/fEditRiWeightFactors.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/windows/UcxControlProcs.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace {

// clang-format off
constinit const TResourceString rsRiFileNotWritten{u"rsRiFileNotWritten",
    u"Die Datei %s kann nicht geschrieben werden. Die Werte wurden in den Einstellungen gespeichert."};
// The %s takes the file name that OpenClick passes to FormatText, so a changed text must keep
// exactly this one placeholder.
constinit const TResourceString rsRiFileNotRead{u"rsRiFileNotRead",
    u"Die Datei %s kann nicht gelesen werden. Die Werte wurden aus den Einstellungen geladen."};
// clang-format on

QString Tr(const char* Text) {
    // Captions are kept as plain literals in constexpr tables and translated only here, when a
    // control is built.
    return Rtl::Translate(QString::fromUtf8(Text));
}

QString NumberText(Extended Value) {
    return Rtl::FloatToStr(Value);
}

// The number of the field, or Shown when it holds no number.
Extended ReadNumber(const QString& Text, Extended Shown) {
    Extended value = 0;
    return Rtl::TryStrToFloatAnySeparator(Text, value) ? value : Shown;
}

// A null Edit stands for a table value without a control, such as riPOWER, and reads as Shown just
// like an unreadable text.
Extended ReadEdit(const QLineEdit* Edit, Extended Shown) {
    return Edit ? ReadNumber(Edit->text(), Shown) : Shown;
}

// The mitigation fields in the order of tRiMitigate and their captions in
// the order of the group.
constexpr Extended tRiMitigate::*cMitigateFields[11] = {
    &tRiMitigate::HardCav,     &tRiMitigate::HeavyDuty,  &tRiMitigate::MultiStage,
    &tRiMitigate::Special,     &tRiMitigate::HardFlashV, &tRiMitigate::HardFlashP,
    &tRiMitigate::StraightIn,  &tRiMitigate::AngleFlash, &tRiMitigate::Standard,
    &tRiMitigate::FlashNoPipe, &tRiMitigate::Ceramic};
// The position of StraightIn in cMitigateFields, counted from 0; it has to move along if that
// array is reordered.
constexpr int cMitStraightIn = 6;

// Joins a caption to the index of its value. Depending on the table, Field is a teRiIndexes value,
// a teRigIndexes value or a position in cMitigateFields. The order of the entries decides only the
// place on the page, not where the value is stored.
struct TFieldCaption {
    const char* Caption;
    int Field;
};

// clang-format off
constexpr TFieldCaption cLiquidWeights[] = {
    {"Cavitation", riCAV}, {"Cavitation Damage", riCDAM}, {"Sound Pressure Level", riSPL},
    {"Critical Diff. Pressure", riCDP}, {"High Diff. Pressure", riHDP},
    {"Very High Diff. Pressure", riHHDP}, {"Flashing Valve", riFLASHv},
    {"Flashing Piping System", riFLASHp}, {"Outlet Velocity", riU2}, {"Abrasive", riAbrasive},
    {"Flashing Cavitation Risk", riFLASHcav}};
// The numbers are positions in cMitigateFields: 8 is Standard, 2 is MultiStage. All positions 0 to
// 10 must occur once, because the setter writes to the edits without a null test. The straight
// inlet pipe comes last so that hiding its pair leaves no hole in the grid.
constexpr TFieldCaption cLiquidMitigation[] = {
    {"Standard (Flashing)", 8}, {"Multi Stage", 2}, {"Hardening Cavitation", 0},
    {"Hard. Flashing Valve", 4}, {"No outlet pipe (Flashing)", 9}, {"Heavy Duty", 1},
    {"Special", 3}, {"Angle Valve (Flashing)", 7}, {"Hard. Flashing Pipe", 5}, {"Ceramic", 10},
    {"Straight Inlet Pipe", cMitStraightIn}};
// These factors belong to the same tRiWeight table as cLiquidWeights and share its edit array, so
// an index may stand in only one of the two lists.
constexpr TFieldCaption cVelocityFactors[] = {
    {"Cav. Damage (3 m/s)", riU2e3}, {"Low PN (8 m/s)", riU2e8}, {"Flashing (60 m/s)", riU2Flash},
    {"Cavitation (5 m/s)", riU2e5}, {"High PN (10 m/s)", riU2e10}};
// Needs an entry for each index below cRigWeightCount: SetRigWeight and CheckInput use the gas
// edits without a null test.
constexpr TFieldCaption cGasWeights[] = {
    {"Less overheated", rigEVAP}, {"High Temperature (hard.)", rigHIGHT},
    {"Sound Pressure Level", rigSPL}, {"Outlet Velocity", rigMA},
    {"Power Loss (Total)", rigPWRv}, {"Power Ratio", rigPWRp},
    {"High Power Loss (hard.)", rigHIGHW}};
// Column 0 holds the row caption; columns 1 to 7 hold the numbers, which lie at column - 1 in a
// tRiTriggers row.
constexpr const char* cTriggerColumns[8] = {
    "Valve Type", "x1 [bar]", "x2 [bar]", "x3 [bar]", "x4 [-]", "x5 [dB]", "x6 [bar]", "x7 [dB]"};
// clang-format on

// Captions of the trigger rows: a valve-type word and a size text.
QString TriggerRowCaption(int Row) {
    // Rows 3 to 6 are the butterfly valves and take their size text from Row - 3, so row 5 shows
    // the "10 to 12 inch" text at position 2. Row must lie between 0 and 7, since any other value
    // ends in the default branch and indexes past this array.
    static const char* const cButterflySizes[4] = {"(..4\")", "(6\"..8\")", "(10\"..12\")",
                                                   "(14\"..)"};
    switch (Row) {
    case 0:
        return BasicDecl::rsHubventil();
    case 1:
        return BasicDecl::rsDrehstellventil();
    case 2:
        return BasicDecl::rsKugelhahn();
    case 7:
        return BasicDecl::rsSonstigeVentile();
    default:
        return BasicDecl::rsStellklappe() + u' ' + Tr(cButterflySizes[Row - 3]);
    }
}

QGroupBox* NewGroup(QWidget* Parent, const char* Caption, const QString& Name) {
    auto* group = new QGroupBox(Tr(Caption), Parent);
    group->setObjectName(Name);
    return group;
}

// Label and edit pairs in two columns.
void AddPair(QGridLayout* Grid, int Position, QLabel* Label, QLineEdit* Edit) {
    // Two pairs share a grid row, each taking a label and an edit column. Position 5 gives row 2
    // and column 2, so the label goes to column 2 and its edit to column 3.
    const int row = Position / 2, column = (Position % 2) * 2;
    Grid->addWidget(Label, row, column);
    Grid->addWidget(Edit, row, column + 1);
}

// Content arrives without a parent; setWidget makes the scroll area its owner, so the page and its
// controls are freed with the dialog.
QScrollArea* NewScrollPage(QWidget* Parent, QWidget* Content, const QString& Name) {
    auto* scroll = new QScrollArea(Parent);
    scroll->setObjectName(Name);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(Content);
    return scroll;
}

} // namespace

TfEditRiWeightFactors::TfEditRiWeightFactors(QWidget* AOwner)
    : TFormMinMax(AOwner), fShown(uReliability::cDefaultTables), fPages(new QTabWidget(this)),
      fPageLiquid(nullptr), fPageGas(nullptr), fButtonOpen(new QPushButton(Tr("Oeffnen"), this)),
      fButtonSave(new QPushButton(Tr("Speichern"), this)),
      fButtonStandard(new QPushButton(Tr("Standard"), this)),
      fButtonOK(new QPushButton(Tr("OK"), this)),
      fButtonCancel(new QPushButton(Tr("Abbrechen"), this)), fGridTriggers(nullptr),
      fTableTriggers(nullptr), fOpenDialog(new QFileDialog(this)),
      fSaveDialog(new QFileDialog(this)) {
    setObjectName(QStringLiteral("fEditRiWeightFactors"));
    setWindowTitle(Tr("Ri - Factors and Triggers"));
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    // Both limits have the same width, which leaves only the height to the user.
    MinTrackSize()->SetPoint({Scale(540), Scale(256)});
    MaxTrackSize()->SetPoint({Scale(540), Scale(912)});

    fPages->setObjectName(QStringLiteral("PageControl"));
    // The builders create the edits that the setters write to, so both pages must exist before
    // SetRiTables is called below.
    fPageLiquid = NewScrollPage(fPages, BuildLiquidPage(), QStringLiteral("PageLiquid"));
    fPageGas = NewScrollPage(fPages, BuildGasPage(), QStringLiteral("PageGas"));
    fPages->addTab(fPageLiquid, Tr("Fluessigkeit"));
    fPages->addTab(fPageGas, Tr("Gas"));

    fButtonOpen->setObjectName(QStringLiteral("ButtonOpen"));
    fButtonSave->setObjectName(QStringLiteral("ButtonSave"));
    fButtonStandard->setObjectName(QStringLiteral("ButtonStandard"));
    fButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    fButtonOK->setDefault(true);
    fButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fButtonOpen);
    buttons->addWidget(fButtonSave);
    buttons->addStretch();
    buttons->addWidget(fButtonStandard);
    buttons->addWidget(fButtonOK);
    buttons->addWidget(fButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fPages, 1);
    layout->addLayout(buttons);

    // Settings common to both dialogs: a name typed without an extension gets "ini", and a file
    // name is proposed.
    for (QFileDialog* dialog : {fOpenDialog, fSaveDialog}) {
        dialog->setDefaultSuffix(QStringLiteral("ini"));
        dialog->setNameFilter(Tr("ini") + QStringLiteral(" (*.ini)"));
        dialog->selectFile(QStringLiteral("Ri Options"));
    }
    fOpenDialog->setObjectName(QStringLiteral("OpenDialog"));
    fOpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
    fOpenDialog->setFileMode(QFileDialog::ExistingFile);
    fSaveDialog->setObjectName(QStringLiteral("SaveDialog"));
    fSaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    fSaveDialog->setFileMode(QFileDialog::AnyFile);

    // OK goes through the overridden accept and its input check, while Cancel goes straight to
    // reject, so a bad number never keeps the user from leaving.
    connect(fButtonOK, &QPushButton::clicked, this, &TfEditRiWeightFactors::accept);
    connect(fButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(fButtonStandard, &QPushButton::clicked, this, [this] { StandardClick(); });
    connect(fButtonOpen, &QPushButton::clicked, this, [this] { OpenClick(); });
    connect(fButtonSave, &QPushButton::clicked, this, [this] { SaveClick(); });

    // Fills the controls and fShown with the defaults, so the form holds complete tables even
    // before a caller sets any.
    SetRiTables(uReliability::cDefaultTables);
    resize(Scale(524), Scale(628));
}

TfEditRiWeightFactors::~TfEditRiWeightFactors() = default;

// The validator is what gives hasAcceptableInput in CheckInput its meaning: a line edit without
// validator or mask accepts any text. It is a child of the edit and is freed with it.
QLineEdit* TfEditRiWeightFactors::NewNumberEdit(QWidget* Parent, const QString& Name) {
    auto* edit = new QLineEdit(Parent);
    edit->setObjectName(Name);
    edit->setValidator(new TFloatTextValidator(edit));
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// Returns a parentless widget that the caller must hand over to a scroll area. Besides the layout,
// it fills the liquid parts of the edit arrays and creates the threshold model.
QWidget* TfEditRiWeightFactors::BuildLiquidPage() {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);

    auto* weights = NewGroup(content, "Weight Factors", QStringLiteral("GroupRiWeights"));
    auto* weightGrid = new QGridLayout(weights);
    int position = 0;
    for (const TFieldCaption& entry : cLiquidWeights) {
        const auto index = static_cast<teRiIndexes>(entry.Field);
        // Indexes that neither this list nor cVelocityFactors names keep a null pointer, which
        // SetRiWeight, ReadEdit and NumberEdits allow for.
        fEditRiWeight[index] =
            NewNumberEdit(weights, QStringLiteral("EditRiWeight%1").arg(entry.Field));
        AddPair(weightGrid, position++, new QLabel(Tr(entry.Caption), weights),
                fEditRiWeight[index]);
    }
    layout->addWidget(weights);

    auto* mitigation =
        NewGroup(content, "Mitigation Coefficients", QStringLiteral("GroupRiMitigation"));
    auto* mitigationGrid = new QGridLayout(mitigation);
    position = 0;
    for (const TFieldCaption& entry : cLiquidMitigation) {
        QLineEdit* edit =
            NewNumberEdit(mitigation, QStringLiteral("EditRiMitigate%1").arg(entry.Field));
        // Stored by field position and not by place on the page, so that entry i always pairs with
        // cMitigateFields[i].
        fEditRiMitigate[std::size_t(entry.Field)] = edit;
        auto* label = new QLabel(Tr(entry.Caption), mitigation);
        AddPair(mitigationGrid, position++, label, edit);
        // The pair is hidden rather than left out because SetRiMitigate and NumberEdits expect an
        // edit for each of the 11 fields.
        if (entry.Field == cMitStraightIn) {
            // Stored and written, but no calculation reads it.
            label->hide();
            edit->hide();
        }
    }
    layout->addWidget(mitigation);

    auto* velocity = NewGroup(content, "Velocity Factors", QStringLiteral("GroupRiVelocity"));
    auto* velocityGrid = new QGridLayout(velocity);
    position = 0;
    for (const TFieldCaption& entry : cVelocityFactors) {
        const auto index = static_cast<teRiIndexes>(entry.Field);
        fEditRiWeight[index] =
            NewNumberEdit(velocity, QStringLiteral("EditRiWeight%1").arg(entry.Field));
        AddPair(velocityGrid, position++, new QLabel(Tr(entry.Caption), velocity),
                fEditRiWeight[index]);
    }
    layout->addWidget(velocity);

    auto* polys = NewGroup(content, "Polynomials", QStringLiteral("GroupRiPolynomials"));
    auto* polyGrid = new QGridLayout(polys);
    // Row 0 carries the coefficient headings and column 0 the row captions, hence the offsets of 1
    // here and in the loop below.
    for (int i = 0; i < 5; ++i)
        polyGrid->addWidget(new QLabel(QStringLiteral("c%1").arg(i), polys), 0, i + 1,
                            Qt::AlignCenter);
    // Together with gasRows on the other page these cover all six teRiPolyRow values; a row
    // missing from both would leave null edits that SetPoly writes to.
    const teRiPolyRow liquidRows[4] = {prHRD, prFTO, prFTC, prHDP};
    for (int row = 0; row < 4; ++row) {
        const teRiPolyRow poly = liquidRows[row];
        QWidget* caption = nullptr;
        // Only these two liquid rows get a check box. The entries of fCheckPoly for prFTO and
        // prFTC stay null, so code that uses the boxes has to choose its row.
        if (poly == prHRD || poly == prHDP) {
            auto* check =
                new QCheckBox(poly == prHRD ? Tr("SPL (Hardened+)") : Tr("HDP Polynomial"), polys);
            check->setObjectName(QStringLiteral("CheckPoly%1").arg(int(poly)));
            // The sound-level polynomials are always applied.
            if (poly == prHRD) check->setEnabled(false);
            fCheckPoly[poly] = check;
            caption = check;
        } else {
            caption = new QLabel(
                poly == prFTO ? Tr("SPL (standard, FTO)") : Tr("SPL (standard, FTC)"), polys);
        }
        polyGrid->addWidget(caption, row + 1, 0);
        for (int i = 0; i < 5; ++i) {
            // The object name joins row and coefficient: the last coefficient of prHRD is
            // "EditPoly0c4".
            fEditPoly[poly][std::size_t(i)] =
                NewNumberEdit(polys, QStringLiteral("EditPoly%1c%2").arg(int(poly)).arg(i));
            polyGrid->addWidget(fEditPoly[poly][std::size_t(i)], row + 1, i + 1);
        }
    }
    layout->addWidget(polys);

    auto* thresholds = NewGroup(content, "Threshold values", QStringLiteral("GroupRiThresholds"));
    auto* thresholdLayout = new QVBoxLayout(thresholds);
    // The dialog owns the model, as setModel does not take ownership. SetRiTriggers replaces the
    // rows later; the headings set here stay.
    fTableTriggers = new QStandardItemModel(8, 8, this);
    for (int column = 0; column < 8; ++column)
        fTableTriggers->setHeaderData(column, Qt::Horizontal, Tr(cTriggerColumns[column]));
    fGridTriggers = new QTableView(thresholds);
    fGridTriggers->setObjectName(QStringLiteral("GridTriggers"));
    fGridTriggers->setModel(fTableTriggers);
    fGridTriggers->setSortingEnabled(false);
    fGridTriggers->verticalHeader()->hide();
    fGridTriggers->horizontalHeader()->setSectionsMovable(false);
    fGridTriggers->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The table asks for the space its contents need, which leaves the scrolling to the page
    // around it.
    fGridTriggers->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Starts at 1 because column 0 is the valve caption, which is not edited.
    for (int column = 1; column < 8; ++column)
        UcxControlProcs::ConvertToSpinEditColumn(*fGridTriggers, column);
    thresholdLayout->addWidget(fGridTriggers);
    layout->addWidget(thresholds);
    layout->addStretch();
    return content;
}

// The counterpart of BuildLiquidPage under the same ownership rule; it fills the gas edits, the
// two gas polynomial rows and the gas thresholds.
QWidget* TfEditRiWeightFactors::BuildGasPage() {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);

    auto* weights = NewGroup(content, "Weight Factors", QStringLiteral("GroupRigWeights"));
    auto* weightGrid = new QGridLayout(weights);
    int position = 0;
    for (const TFieldCaption& entry : cGasWeights) {
        const auto index = static_cast<teRigIndexes>(entry.Field);
        fEditRigWeight[index] =
            NewNumberEdit(weights, QStringLiteral("EditRigWeight%1").arg(entry.Field));
        AddPair(weightGrid, position++, new QLabel(Tr(entry.Caption), weights),
                fEditRigWeight[index]);
    }
    layout->addWidget(weights);

    auto* mitigation =
        NewGroup(content, "Mitigation Coefficients", QStringLiteral("GroupRigMitigation"));
    auto* mitigationGrid = new QGridLayout(mitigation);
    // Entry 0 is Hard and entry 1 is Ceramic; RigMitigate and SetRigMitigate rely on these
    // positions.
    fEditRigMitigate[0] = NewNumberEdit(mitigation, QStringLiteral("EditRigMitigate0"));
    fEditRigMitigate[1] = NewNumberEdit(mitigation, QStringLiteral("EditRigMitigate1"));
    mitigationGrid->addWidget(new QLabel(Tr("Hardening"), mitigation), 0, 0);
    mitigationGrid->addWidget(fEditRigMitigate[0], 0, 1);
    mitigationGrid->addWidget(
        new QLabel(Tr("(high temp. & power loss, less overheated)"), mitigation), 0, 2);
    mitigationGrid->addWidget(new QLabel(Tr("Ceramic"), mitigation), 1, 0);
    mitigationGrid->addWidget(fEditRigMitigate[1], 1, 1);
    layout->addWidget(mitigation);

    auto* polys = NewGroup(content, "Polynomials", QStringLiteral("GroupRigPolynomials"));
    auto* polyGrid = new QGridLayout(polys);
    for (int i = 0; i < 5; ++i)
        polyGrid->addWidget(new QLabel(QStringLiteral("c%1").arg(i), polys), 0, i + 1,
                            Qt::AlignCenter);
    const teRiPolyRow gasRows[2] = {prSTDGas, prHDGas};
    for (int row = 0; row < 2; ++row) {
        const teRiPolyRow poly = gasRows[row];
        auto* check =
            new QCheckBox(poly == prSTDGas ? Tr("SPL (Standard)") : Tr("SPL (Heavy Duty)"), polys);
        check->setObjectName(QStringLiteral("CheckPoly%1").arg(int(poly)));
        // Both gas polynomials are always applied.
        check->setChecked(true);
        if (poly == prSTDGas) check->setEnabled(false);
        fCheckPoly[poly] = check;
        polyGrid->addWidget(check, row + 1, 0);
        for (int i = 0; i < 5; ++i) {
            fEditPoly[poly][std::size_t(i)] =
                NewNumberEdit(polys, QStringLiteral("EditPoly%1c%2").arg(int(poly)).arg(i));
            polyGrid->addWidget(fEditPoly[poly][std::size_t(i)], row + 1, i + 1);
        }
    }
    layout->addWidget(polys);

    auto* thresholds = NewGroup(content, "Threshold values", QStringLiteral("GroupRigThresholds"));
    auto* grid = new QGridLayout(thresholds);
    // Creates the edit and registers it under its index in one step, so a field placed on the grid
    // is also read, filled and checked. Call it once per index, since a second call would replace
    // the pointer of the first edit.
    auto edit = [&](teRigTriggerIndexes index) {
        fEditRigTrigger[index] =
            NewNumberEdit(thresholds, QStringLiteral("EditRigTrigger%1").arg(int(index)));
        return fEditRigTrigger[index];
    };
    // Runs on through the single fields, the heading line and the triples, so a new line in either
    // list shifts what follows.
    int row = 0;
    const std::pair<const char*, teRigTriggerIndexes> singles[] = {
        {"Temperature [C]", rigMaxT},
        {"High Power Loss [kW]", rigMaxW},
        {"Less overheated [C]", rigDT}};
    for (const auto& [caption, index] : singles) {
        grid->addWidget(new QLabel(Tr(caption), thresholds), row, 0);
        grid->addWidget(edit(index), row, 1);
        ++row;
    }
    grid->addWidget(new QLabel(Tr("Abrasive"), thresholds), row, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(Tr("Standard"), thresholds), row, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel(Tr("Heavy Duty"), thresholds), row, 3, Qt::AlignCenter);
    ++row;
    // Plain int rather than the enumeration, so that -1 can mark a combination that has no
    // threshold.
    struct TTriple {
        const char* Caption;
        int Abrasive, Standard, HeavyDuty;
    };
    // The sound pressure line has -1 for Abrasive: its grid column 1 stays empty, and the other
    // two edits still stand under their headings in columns 2 and 3.
    const TTriple triples[] = {{"Power Loss (Total) [kW]", rigWvA, rigWvS, rigWvH},
                               {"Power Loss (Pipe) [kW]", rigWpA, rigWpS, rigWpH},
                               {"Mach Number [-]", rigMaA, rigMaS, rigMaH},
                               {"Sound Pressure Level  [dB(A)]", -1, rigSPLS, rigSPLH}};
    for (const TTriple& triple : triples) {
        grid->addWidget(new QLabel(Tr(triple.Caption), thresholds), row, 0);
        const int columns[3] = {triple.Abrasive, triple.Standard, triple.HeavyDuty};
        for (int c = 0; c < 3; ++c)
            if (columns[c] >= 0)
                grid->addWidget(edit(static_cast<teRigTriggerIndexes>(columns[c])), row, c + 1);
        ++row;
    }
    layout->addWidget(thresholds);
    layout->addStretch();
    return content;
}

// ---- Values ----

tRiWeight TfEditRiWeightFactors::RiWeight() const {
    tRiWeight weights = fShown.RiWeight;
    for (int i = 0; i < int(cRiWeightCount); ++i) {
        const auto index = static_cast<teRiIndexes>(i);
        weights[index] = ReadEdit(fEditRiWeight[index], fShown.RiWeight[index]);
    }
    // The null edit of riPOWER reads as the value last set; this line replaces it, so the result
    // carries 0 whatever table was set before.
    weights[riPOWER] = 0;
    return weights;
}

// Keeping the table in fShown comes along with filling the fields, so a field cleared afterwards
// reads as the number it showed. The null test skips indexes without an edit.
void TfEditRiWeightFactors::SetRiWeight(const tRiWeight& Value) {
    fShown.RiWeight = Value;
    for (int i = 0; i < int(cRiWeightCount); ++i)
        if (QLineEdit* edit = fEditRiWeight[static_cast<teRiIndexes>(i)])
            edit->setText(NumberText(Value[static_cast<teRiIndexes>(i)]));
}

// Edits and member pointers run in step, so entry 3 of both stands for Special.
tRiMitigate TfEditRiWeightFactors::RiMitigate() const {
    tRiMitigate mitigate = fShown.RiMitigate;
    for (std::size_t i = 0; i < fEditRiMitigate.size(); ++i)
        mitigate.*cMitigateFields[i] =
            ReadEdit(fEditRiMitigate[i], fShown.RiMitigate.*cMitigateFields[i]);
    return mitigate;
}

void TfEditRiWeightFactors::SetRiMitigate(const tRiMitigate& Value) {
    fShown.RiMitigate = Value;
    for (std::size_t i = 0; i < fEditRiMitigate.size(); ++i)
        fEditRiMitigate[i]->setText(NumberText(Value.*cMitigateFields[i]));
}

tRigWeight TfEditRiWeightFactors::RigWeight() const {
    tRigWeight weights = fShown.RigWeight;
    for (int i = 0; i < int(cRigWeightCount); ++i) {
        const auto index = static_cast<teRigIndexes>(i);
        weights[index] = ReadEdit(fEditRigWeight[index], fShown.RigWeight[index]);
    }
    return weights;
}

// Unlike SetRiWeight this has no null test and depends on cGasWeights naming each index.
void TfEditRiWeightFactors::SetRigWeight(const tRigWeight& Value) {
    fShown.RigWeight = Value;
    for (int i = 0; i < int(cRigWeightCount); ++i) {
        const auto index = static_cast<teRigIndexes>(i);
        fEditRigWeight[index]->setText(NumberText(Value[index]));
    }
}

tRigMitigate TfEditRiWeightFactors::RigMitigate() const {
    // The values are matched by position, so their order must follow the members of tRigMitigate,
    // Hard before Ceramic.
    return {ReadEdit(fEditRigMitigate[0], fShown.RigMitigate.Hard),
            ReadEdit(fEditRigMitigate[1], fShown.RigMitigate.Ceramic)};
}

void TfEditRiWeightFactors::SetRigMitigate(const tRigMitigate& Value) {
    fShown.RigMitigate = Value;
    fEditRigMitigate[0]->setText(NumberText(Value.Hard));
    fEditRigMitigate[1]->setText(NumberText(Value.Ceramic));
}

namespace {
// Maps a polynomial row to its member of tRiTables. The order must follow teRiPolyRow: prHDP is 3
// and finds RiHDPPoly at position 3.
tRiPoly tRiTables::*const cPolyTables[6] = {&tRiTables::RiLpAePolyHRD,  &tRiTables::RiLpAePolyFTO,
                                            &tRiTables::RiLpAePolyFTC,  &tRiTables::RiHDPPoly,
                                            &tRiTables::RigLpAePolySTD, &tRiTables::RigLpAePolyHD};
} // namespace

tRiPoly TfEditRiWeightFactors::Poly(teRiPolyRow Row) const {
    const tRiPoly& shown = fShown.*cPolyTables[Row];
    tRiPoly poly{};
    for (std::size_t i = 0; i < 5; ++i)
        poly.c[i] = ReadEdit(fEditPoly[Row][i], shown.c[i]);
    // Only the HDP polynomial can be switched off. For the other rows Used reads as true, even if
    // the table last set said otherwise.
    poly.Used = Row == prHDP ? fCheckPoly[prHDP]->isChecked() : true;
    return poly;
}

void TfEditRiWeightFactors::SetPoly(teRiPolyRow Row, const tRiPoly& Value) {
    fShown.*cPolyTables[Row] = Value;
    for (std::size_t i = 0; i < 5; ++i) {
        fEditPoly[Row][i]->setText(NumberText(Value.c[i]));
        // Long coefficients show their leading digits in the narrow fields.
        fEditPoly[Row][i]->setCursorPosition(0);
    }
    // The FTO and FTC rows have labels instead of boxes, so the box of prHRD stands for all three
    // liquid sound-level rows. The gas boxes were ticked when their page was built and are not
    // touched here.
    if (Row == prHDP)
        fCheckPoly[prHDP]->setChecked(Value.Used);
    else if (Row == prHRD || Row == prFTO || Row == prFTC)
        fCheckPoly[prHRD]->setChecked(true);
}

tRiTriggersArray TfEditRiWeightFactors::RiTriggers() const {
    tRiTriggersArray triggers = fShown.RiTriggers;
    // Bounded by both the model and the array, so a grid with fewer or more rows than the table
    // stays within range.
    for (int row = 0; row < fTableTriggers->rowCount() && row < int(triggers.size()); ++row) {
        // A row is collected here first and copied only when all seven cells were read, so a
        // result row never mixes new and old numbers.
        tRiTriggers values{};
        bool ok = true;
        for (int column = 1; column <= 7 && ok; ++column) {
            const QString text =
                fTableTriggers->data(fTableTriggers->index(row, column)).toString();
            ok = Rtl::TryStrToFloatAnySeparator(text, values[std::size_t(column - 1)]);
        }
        // Ends the reading instead of skipping one row. With an unreadable cell in row 3, rows 0
        // to 2 come from the grid and rows 3 to 7 keep the values of fShown.
        if (!ok) break;
        triggers[std::size_t(row)] = values;
    }
    return triggers;
}

void TfEditRiWeightFactors::SetRiTriggers(const tRiTriggersArray& Value) {
    fShown.RiTriggers = Value;
    // Painting is held back while the rows are taken out and rebuilt, and is switched on again at
    // the end.
    fGridTriggers->setUpdatesEnabled(false);
    // Removes only the rows; clearing the model would drop the column headings as well.
    fTableTriggers->removeRows(0, fTableTriggers->rowCount());
    for (std::size_t row = 0; row < Value.size(); ++row) {
        QList<QStandardItem*> items;
        auto* caption = new QStandardItem(TriggerRowCaption(int(row)).left(120));
        // The caption is made read-only because it only names the row; RiTriggers does not read
        // column 0.
        caption->setFlags(caption->flags() & ~Qt::ItemIsEditable);
        items << caption;
        // The seven numbers follow the caption, which gives the eight items that match the
        // columns. The model owns them once appendRow has taken them.
        for (Extended x : Value[row]) {
            auto* item = new QStandardItem(NumberText(x));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items << item;
        }
        fTableTriggers->appendRow(items);
    }
    fGridTriggers->setUpdatesEnabled(true);
}

tRigTriggersArray TfEditRiWeightFactors::RigTriggers() const {
    tRigTriggersArray triggers = fShown.RigTriggers;
    for (int i = 0; i < int(cRigTriggerCount); ++i) {
        const auto index = static_cast<teRigTriggerIndexes>(i);
        triggers[index] = ReadEdit(fEditRigTrigger[index], fShown.RigTriggers[index]);
    }
    return triggers;
}

void TfEditRiWeightFactors::SetRigTriggers(const tRigTriggersArray& Value) {
    fShown.RigTriggers = Value;
    for (int i = 0; i < int(cRigTriggerCount); ++i) {
        const auto index = static_cast<teRigTriggerIndexes>(i);
        // Writes without a null test, so BuildGasPage must have created an edit for each index
        // below cRigTriggerCount.
        fEditRigTrigger[index]->setText(NumberText(Value[index]));
    }
}

// The initial false agrees with the liquid page being the first tab, so the early return is right
// for a new form. Picking a tab by hand does not change FIsGas, and a call with the value already
// held leaves the current page alone.
void TfEditRiWeightFactors::SetIsGas(bool Value) {
    if (FIsGas == Value) return;
    FIsGas = Value;
    fPages->setCurrentWidget(Value ? fPageGas : fPageLiquid);
}

// The members are matched by position, so the order here must follow tRiTables, polynomials of the
// same type included: two swapped ones would still compile.
tRiTables TfEditRiWeightFactors::GetRiTables() const {
    return {RiWeight(),       RigWeight(),     RiMitigate(),    RigMitigate(),
            RiLpAePolyHRD(),  RiLpAePolyFTO(), RiLpAePolyFTC(), RiHDPPoly(),
            RigLpAePolySTD(), RigLpAePolyHD(), RiTriggers(),    RigTriggers()};
}

void TfEditRiWeightFactors::SetRiTables(const tRiTables& Tables) {
    SetRiWeight(Tables.RiWeight);
    SetRigWeight(Tables.RigWeight);
    SetRiMitigate(Tables.RiMitigate);
    SetRigMitigate(Tables.RigMitigate);
    // Relies on the rows being numbered without gaps from prHRD to prHDGas, as the same value
    // selects both the table member and the edits.
    for (int row = prHRD; row <= prHDGas; ++row) {
        const auto poly = static_cast<teRiPolyRow>(row);
        SetPoly(poly, Tables.*cPolyTables[poly]);
    }
    SetRiTriggers(Tables.RiTriggers);
    SetRigTriggers(Tables.RigTriggers);
}

// ---- Input checks and buttons ----

std::vector<QLineEdit*> TfEditRiWeightFactors::NumberEdits() const {
    // The order decides which bad field CheckInput reports first; all six polynomials come before
    // the gas weights. Only the liquid weights can hold null entries. The threshold grid is not
    // included, since its cells are not line edits.
    std::vector<QLineEdit*> edits;
    for (QLineEdit* edit : fEditRiWeight)
        if (edit) edits.push_back(edit);
    for (QLineEdit* edit : fEditRiMitigate)
        edits.push_back(edit);
    for (const auto& row : fEditPoly)
        for (QLineEdit* edit : row)
            edits.push_back(edit);
    for (QLineEdit* edit : fEditRigWeight)
        edits.push_back(edit);
    for (QLineEdit* edit : fEditRigMitigate)
        edits.push_back(edit);
    for (QLineEdit* edit : fEditRigTrigger)
        edits.push_back(edit);
    return edits;
}

bool TfEditRiWeightFactors::CheckInput() {
    for (QLineEdit* edit : NumberEdits()) {
        if (edit->hasAcceptableInput()) continue;
        // The field may lie on the page that is not showing, so the page is brought to the front
        // before the field gets the focus. isAncestorOf also finds edits nested in group boxes.
        fPages->setCurrentWidget(fPageLiquid->isAncestorOf(edit) ? fPageLiquid : fPageGas);
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    return true;
}

void TfEditRiWeightFactors::accept() {
    // Returning without the inherited accept keeps the dialog open, with the focus on the field
    // that CheckInput found.
    if (!CheckInput()) return;
    TFormMinMax::accept();
}

QString TfEditRiWeightFactors::ExecuteFileDialog(QFileDialog& Dialog) {
    // An empty result stands for a cancelled dialog, and both callers then stop without doing
    // anything.
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return {};
    return Dialog.selectedFiles().constFirst();
}

void TfEditRiWeightFactors::StandardClick() {
    // Replaces only what the form shows and its fallback values; nothing is stored until the
    // dialog is confirmed, so Cancel still undoes it.
    SetRiTables(uReliability::cDefaultTables);
}

void TfEditRiWeightFactors::OpenClick() {
    const QString fileName = ExecuteFileDialog(*fOpenDialog);
    if (fileName.isEmpty()) return;
    try {
        uReliability::ReadFromRegistry(this, fileName);
    } catch (const Exception&) {
        YRKComCtrls::YRKMessageDlg(rsRiFileNotRead.FormatText({fileName}), mtError, {mbOK}, 0);
        uReliability::ReadFromRegistry(nullptr, QString());
    }
}

void TfEditRiWeightFactors::SaveClick() {
    // Checked before a file is chosen, because the getters would silently put the values last set
    // in place of unreadable fields.
    if (!CheckInput()) return;
    const QString fileName = ExecuteFileDialog(*fSaveDialog);
    if (fileName.isEmpty()) return;
    // Needed for the call only: saving to a file does not report a change to the caller of the
    // dialog.
    bool changed = false;
    try {
        uReliability::WriteToRegistry(changed, this, fileName);
    } catch (const Exception&) {
        YRKComCtrls::YRKMessageDlg(rsRiFileNotWritten.FormatText({fileName}), mtError, {mbOK}, 0);
        uReliability::WriteToRegistry(changed, nullptr, QString());
    }
}

namespace fEditRiWeightFactors {

void EditWeightFactors(bool& Changed, bool Gas) {
    // The form has no parent, so the unique_ptr alone owns it and frees it even when loading or
    // storing throws.
    auto form = std::make_unique<TfEditRiWeightFactors>();
    uReliability::ReadFromRegistry(form.get(), QString());
    form->SetIsGas(Gas);
    // Accepted implies that the number fields passed CheckInput. After a cancel nothing is written
    // here and Changed keeps the value the caller gave it, so the caller should set it beforehand.
    if (form->exec() == QDialog::Accepted)
        uReliability::WriteToRegistry(Changed, form.get(), QString());
}

} // namespace fEditRiWeightFactors
