/*
 * Edits one valve series of the database on four pages. Init binds the record, notes save points
 * and filters the sound and material rows to the series; SelectFromRecord then shows the fields,
 * and ComboChanged and CheckChanged write choices back through WriteField. fUpdating marks changes
 * made by code, so the controls' signals do not write them back, and fInitialized holds back
 * writes until Init has bound the record. ApplyValveType and CheckValveStyle limit the choices to
 * what the valve type permits. OK passes through the class checks to done, where CloseWithOK
 * stores the record.
 */
#include "modules/controlvalves/fSeries.h"

#include "base/controls/DBFieldMapper.h"
#include "base/controls/DBGridModel.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/SyncObjs.h"
#include "base/rtl/Translate.h"
#include "core/database/DMMatDB.h"
#include "core/database/dmValveDB.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkSources.h"
#include "modulebase/CMValveDataBase.h"
#include "modulebase/CustomSCMMaterial.h"
#include "modules/controlvalves/fSoundValueTable.h"
#include "shared/dialogs/FQDialogs.h"
#include "shared/forms/UWebLink.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace BasicDecl;

namespace {

constinit const TResourceFormat<QString> rsValveClassChanged{
    {u"rsValveClassChanged", u"Die gewaehlte Ventilleistungsklasse ist fuer diesen Ventiltyp "
                             u"nicht verfuegbar. Sie wird auf %s geaendert."}};
constinit const TResourceFormat<QString> rsHardClassChanged{
    {u"rsHardClassChanged", u"Die gewaehlte Schutzeinrichtung ist fuer diesen Ventiltyp nicht "
                            u"verfuegbar. Sie wird auf %s geaendert."}};
constinit const TResourceString rsSeriesNameExists{
    u"rsSeriesNameExists",
    u"Eine Baureihe mit gleichem Namen ist dem Hersteller bereits zugeordnet"};
constinit const TResourceFormat<QString> rsMaterialAssigned{
    {u"rsMaterialAssigned", u"Der Werkstoff mit der Nr. %s ist der Baureihe bereits zugewiesen."}};

// The reference data of a series in one unit set or the other: Kv, mm, bar
// (1) or Cv, inch, psi (2).
constexpr double cKvToCv = 1.15609922074612;
// Each factor has its reciprocal below, so switching units there and back returns the value apart
// from rounding: 50.8 mm become 2 inch and 50.8 mm again. Change both of a pair together.
constexpr double cMmToInch = 0.039370078740157480314;
constexpr double cBarToPsi = 14.503773773020921515;
constexpr double cCvToKv = 0.8649776611341566924;
constexpr double cInchToMm = 25.4;
constexpr double cPsiToBar = 0.06894757293168361337;

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// Keeps the order of the table, because the row numbers of the class combos are used as enum
// values later on.
template <class E> QStringList Captions(const TCaptions<E>& Items) {
    QStringList list;
    for (const char16_t* item : Items)
        list << Rtl::Translate(QString::fromUtf16(item));
    return list;
}

// A check box that the user only checks and unchecks: the undecided state
// shows a record without a value.
class TFieldCheckBox : public QCheckBox {
public:
    // Tristate is switched on so that code can show the undecided state; nextCheckState keeps the
    // user from reaching it.
    TFieldCheckBox(const QString& Caption, QWidget* Parent) : QCheckBox(Caption, Parent) {
        setTristate(true);
    }

protected:
    // A plain tristate box would step through all three states. Here a click on an undecided or
    // unchecked box checks it, and a click on a checked one unchecks it.
    void nextCheckState() override {
        setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
};

// A new record being inserted counts as editing too; a null data set does not.
bool Editing(const TDataSet* DataSet) {
    return DataSet && (DataSet->State() == dsEdit || DataSet->State() == dsInsert);
}

} // namespace

// Both sets of visible classes start full and are narrowed by CheckValveStyle. The order in the
// body matters: CreateControls makes the widgets and the material model that FillCombos,
// SetParKelvo and ApplyReadOnly use without a null test.
TFormEditSeries::TFormEditSeries(QWidget* AOwner)
    : TFormFluvon(AOwner),
      fVisibleValveClasses(TEnumSet<teCvValveClass>::Range(vcUndefined, vcSpecial)),
      fVisibleHardClasses(TEnumSet<teCvHardClass>::Range(haNA, haCeramicBody)),
      fDM(dmValveDB::DataModuleVDB()), FMapper(new TDBFieldMapper(this)) {
    setObjectName(QStringLiteral("FormEditSeries"));
    setWindowTitle(T(u"Baureihe"));
    // Enter ends a line of a description instead of moving the focus.
    SetKeyNavigate(false);
    CreateControls();
    FillCombos();
    // Hooked up only after the combos are filled, so a data change finds controls it can show
    // values in.
    FMapper->OnDataChange = [this] { DataChange(); };
    // The material names come from the material database alone, as in the
    // database editor programs.
    if (TDataModuleMatDB* matDB = DMMatDB::DataModuleMatDB())
        matDB->CalledFromMaterialDbEditor = true;
    SetParKelvo(false);
    ApplyReadOnly();
    UpdateMaterialActions();
    UpdateLinkActions();
}

TFormEditSeries::~TFormEditSeries() {
    // The callback goes first, so releasing the data set cannot call DataChange in a form that is
    // being destroyed.
    FMapper->OnDataChange = nullptr;
    FMapper->SetDataSet(nullptr);
    if (FModelMaterials) FModelMaterials->SetDataSet(nullptr);
    // Cuts the link to fMaterialDocument while both objects still exist, so it does not matter
    // which of the two members is destroyed first.
    if (fMaterialSource) fMaterialSource->SetLinkedCalcModule(nullptr);
}

// ---- controls ----------------------------------------------------------------------------

QComboBox* TFormEditSeries::NewCombo(const char* Name) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(QLatin1String(Name));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // currentIndexChanged also fires when code sets the index. That is why code changes combos
    // under fUpdating, for instance through ShowCombo; ComboChanged would otherwise write the
    // shown value back.
    connect(combo, &QComboBox::currentIndexChanged, this,
            [this, combo](int Index) { ComboChanged(combo, Index); });
    return combo;
}

// The handler keeps the pointer Field, not a copy of the text, so the name must outlive the check
// box. The calls here pass string literals.
QCheckBox* TFormEditSeries::NewCheck(const char* Name, const QString& Caption, const char* Field) {
    auto* check = new TFieldCheckBox(Caption, this);
    check->setObjectName(QLatin1String(Name));
    connect(check, &QCheckBox::stateChanged, this,
            [this, check, Field] { CheckChanged(check, Field); });
    return check;
}

void TFormEditSeries::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    FPages = new QTabWidget(this);
    FPages->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(FPages);

    auto label = [this](const QString& Text, QWidget* Buddy) {
        auto* l = new QLabel(Text, this);
        l->setBuddy(Buddy);
        return l;
    };
    // FMapper moves the number between edit and field, so these edits have no change handler of
    // their own. The width is measured from a sample text in the current font and thus follows the
    // font size.
    auto numberEdit = [this](const char* Name, const char* FieldName, int Decimals) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(Name));
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setMinimumWidth(
            edit->fontMetrics().horizontalAdvance(QStringLiteral("-0000000,00000")) + 16);
        FMapper->AddNumber(edit, QLatin1String(FieldName), Decimals);
        return edit;
    };

    // General page: what the series is.
    FPageGeneral = new QWidget;
    FPageGeneral->setObjectName(QStringLiteral("PageGeneral"));
    {
        cxDBLookupComboBoxStandard = NewCombo("cxDBLookupComboBoxStandard");
        cxDBLookupComboBoxManufacturer = NewCombo("cxDBLookupComboBoxManufacturer");
        cxDBEditSeriesName = new QLineEdit(this);
        cxDBEditSeriesName->setObjectName(QStringLiteral("cxDBEditSeriesName"));
        FMapper->AddText(cxDBEditSeriesName, QStringLiteral("SeriesName"));
        cxComboBoxValveType = NewCombo("cxComboBoxValveType");
        cxComboBoxDrosseltyp = NewCombo("cxComboBoxDrosseltyp");
        cxComboBoxDirection = NewCombo("cxComboBoxDirection");
        cxComboBoxKvCv = NewCombo("cxComboBoxKvCv");
        cxComboBoxVFStandard = NewCombo("cxComboBoxVFStandard");
        cxComboBoxValveClass = NewCombo("cxComboBoxValveClass");
        cxComboBoxGlobeClass = NewCombo("cxComboBoxGlobeClass");
        cxComboBoxActuator = NewCombo("cxComboBoxActuator");
        cxComboBoxHardClass = NewCombo("cxComboBoxHardClass");
        cxComboBoxSeatSealing = NewCombo("cxComboBoxSeatSealing");
        cxComboBoxApplication = NewCombo("cxComboBoxApplication");

        auto* left = new QFormLayout;
        left->addRow(label(T(u"Hersteller:"), cxDBLookupComboBoxManufacturer),
                     cxDBLookupComboBoxManufacturer);
        left->addRow(label(T(u"Name:"), cxDBEditSeriesName), cxDBEditSeriesName);
        left->addRow(label(T(u"Norm:"), cxDBLookupComboBoxStandard), cxDBLookupComboBoxStandard);
        left->addRow(label(T(u"Ventiltyp:"), cxComboBoxValveType), cxComboBoxValveType);
        left->addRow(label(T(u"Drosseltyp:"), cxComboBoxDrosseltyp), cxComboBoxDrosseltyp);
        left->addRow(label(T(u"Anstroemung:"), cxComboBoxDirection), cxComboBoxDirection);
        left->addRow(label(T(u"Durchflusskoeffizient:"), cxComboBoxKvCv), cxComboBoxKvCv);
        left->addRow(label(T(u"Ventilfaktoren nach:"), cxComboBoxVFStandard), cxComboBoxVFStandard);
        auto* right = new QFormLayout;
        right->addRow(label(T(u"Ventilleistungsklasse:"), cxComboBoxValveClass),
                      cxComboBoxValveClass);
        LabelGlobeClass = label(T(u"Fuehrung:"), cxComboBoxGlobeClass);
        right->addRow(LabelGlobeClass, cxComboBoxGlobeClass);
        right->addRow(label(T(u"Antrieb:"), cxComboBoxActuator), cxComboBoxActuator);
        right->addRow(label(T(u"Schutzeinrichtung:"), cxComboBoxHardClass), cxComboBoxHardClass);
        right->addRow(label(T(u"Sitzdichtheit:"), cxComboBoxSeatSealing), cxComboBoxSeatSealing);
        right->addRow(label(T(u"Anwendung:"), cxComboBoxApplication), cxComboBoxApplication);

        auto* options = new QGroupBox(T(u"Ausfuehrung"), this);
        options->setObjectName(QStringLiteral("GroupBoxOptions"));
        auto* optionsLayout = new QHBoxLayout(options);
        cxCheckBoxBalancedTrim =
            NewCheck("cxCheckBoxBalancedTrim", T(u"Druckentlastung"), "BalancedTrim");
        cxCheckBoxBellows = NewCheck("cxCheckBoxBellows", T(u"Faltenbalg"), "Bellows");
        cxCheckBoxSteamConditioning =
            NewCheck("cxCheckBoxSteamConditioning", T(u"Dampfumformung"), "SteamConditioning");
        cxCheckBoxLowNoise = NewCheck("cxCheckBoxLowNoise", T(u"Schallarm"), "LowNoise");
        cxCheckBoxAntiCav = NewCheck("cxCheckBoxAntiCav", T(u"Anti-Cav"), "AntiCav");
        for (QCheckBox* check :
             {cxCheckBoxBalancedTrim, cxCheckBoxBellows, cxCheckBoxSteamConditioning,
              cxCheckBoxLowNoise, cxCheckBoxAntiCav})
            optionsLayout->addWidget(check);
        optionsLayout->addStretch();

        auto* sortRow = new QHBoxLayout;
        cxDBSortOrder = numberEdit("cxDBSortOrder", "SortCategory", 0);
        // Replaces the wider minimum that numberEdit has just set; the maximum below is twice the
        // new one.
        cxDBSortOrder->setMinimumWidth(
            cxDBSortOrder->fontMetrics().horizontalAdvance(QStringLiteral("-0000000")) + 16);
        cxDBSortOrder->setMaximumWidth(cxDBSortOrder->minimumWidth() * 2);
        LabelSortOrder = label(T(u"Sortierreihenfolge:"), cxDBSortOrder);
        // Made without NewCheck because no field belongs to it: it shows the sign of SortCategory,
        // and HideSeriesChanged turns that sign.
        cxCheckBoxHideSeries = new QCheckBox(T(u"Baureihe verstecken"), this);
        cxCheckBoxHideSeries->setObjectName(QStringLiteral("cxCheckBoxHideSeries"));
        connect(cxCheckBoxHideSeries, &QCheckBox::toggled, this,
                [this](bool Checked) { HideSeriesChanged(Checked); });
        sortRow->addWidget(LabelSortOrder);
        sortRow->addWidget(cxDBSortOrder);
        sortRow->addSpacing(12);
        sortRow->addWidget(cxCheckBoxHideSeries);
        sortRow->addStretch();

        auto* grid = new QGridLayout(FPageGeneral);
        grid->addLayout(left, 0, 0);
        grid->addLayout(right, 0, 1, Qt::AlignTop);
        grid->addWidget(options, 1, 0, 1, 2);
        grid->addLayout(sortRow, 2, 0, 1, 2);
        grid->setRowStretch(3, 1);
    }
    FPages->addTab(FPageGeneral, T(u"Allgemein"));

    // Information page: descriptions and links.
    FPageInfo = new QWidget;
    FPageInfo->setObjectName(QStringLiteral("PageInformation"));
    {
        auto* grid = new QGridLayout(FPageInfo);
        auto memo = [this](const char* Name, const char* FieldName) {
            auto* m = new QPlainTextEdit(this);
            m->setObjectName(QLatin1String(Name));
            // Tab leaves the memo instead of inserting a tab character; without this the tab order
            // set below would end in the first description.
            m->setTabChangesFocus(true);
            FMapper->AddMemo(m, QLatin1String(FieldName));
            return m;
        };
        auto link = [this](const char* Name, const char* FieldName) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QLatin1String(Name));
            FMapper->AddText(e, QLatin1String(FieldName));
            return e;
        };
        // Action is a reference to the member, so the button and later UpdateLinkActions share one
        // action. Link must match the numbers GoToLink knows: 0 for the English address, here 1
        // for the German one.
        auto goTo = [this](QAction*& Action, const char* Name, int32_t Link) {
            Action = new QAction(T(u"Gehe zu"), this);
            Action->setObjectName(QLatin1String(Name));
            Action->setToolTip(T(u"Gehe zur Internet-Seite"));
            connect(Action, &QAction::triggered, this, [this, Link] { GoToLink(Link); });
            auto* button = new QToolButton(this);
            button->setObjectName(QStringLiteral("Button") + QLatin1String(Name));
            button->setDefaultAction(Action);
            return button;
        };
        cxDBMemoGermanDescription = memo("cxDBMemoGermanDescription", "GermanDescription");
        cxDBMemoEnglishDescription = memo("cxDBMemoEnglishDescription", "EnglishDescription");
        cxDBEditGermanLink = link("cxDBEditGermanLink", "GermanLink");
        cxDBEditEnglishLink = link("cxDBEditEnglishLink", "EnglishLink");
        LabelGermanDescription = label(T(u"Beschreibung (Deutsch):"), cxDBMemoGermanDescription);
        LabelEnglishDescription = label(T(u"Beschreibung (Englisch):"), cxDBMemoEnglishDescription);
        LabelGermanLink = label(T(u"Link (Deutsch):"), cxDBEditGermanLink);
        LabelEnglishLink = label(T(u"Link (Englisch):"), cxDBEditEnglishLink);
        grid->addWidget(LabelGermanDescription, 0, 0, 1, 2);
        grid->addWidget(cxDBMemoGermanDescription, 1, 0, 1, 2);
        grid->addWidget(LabelGermanLink, 2, 0, 1, 2);
        grid->addWidget(cxDBEditGermanLink, 3, 0);
        grid->addWidget(goTo(ActionGoToGerman, "ActionGoToGerman", 1), 3, 1);
        grid->addWidget(LabelEnglishDescription, 4, 0, 1, 2);
        grid->addWidget(cxDBMemoEnglishDescription, 5, 0, 1, 2);
        grid->addWidget(LabelEnglishLink, 6, 0, 1, 2);
        grid->addWidget(cxDBEditEnglishLink, 7, 0);
        grid->addWidget(goTo(ActionGoToEnglish, "ActionGoToEnglish", 0), 7, 1);
    }
    FPages->addTab(FPageInfo, T(u"Information"));

    // Sound page: reference data and the correction tables.
    FPageSound = new QWidget;
    FPageSound->setObjectName(QStringLiteral("PageSound"));
    {
        cxComboBoxReferenceUnits = NewCombo("cxComboBoxReferenceUnits");
        cxDBEditCvr = numberEdit("cxDBEditCvr", "cvr", 5);
        cxDBEditDr = numberEdit("cxDBEditDr", "dr", 5);
        cxDBEditPr = numberEdit("cxDBEditPr", "pr", 5);
        cxDBEditA = numberEdit("cxDBEditA", "a", 5);
        cxDBEditB = numberEdit("cxDBEditB", "b", 5);
        cxDBEditRw = numberEdit("cxDBEditRw", "rw", 5);
        cxDBEditStP = numberEdit("cxDBEditStP", "StP", 5);
        cxDBEditAEta = numberEdit("cxDBEditAEta", "AEta", 5);
        cxDBEditAEtaLiq = numberEdit("cxDBEditAEtaLiq", "AEtaLiq", 5);
        LabelCvr = label(QString(), cxDBEditCvr);
        LabelDr = label(QString(), cxDBEditDr);
        LabelPr = label(QString(), cxDBEditPr);
        // The longest texts of both unit sets fix the column's width.
        SetReferenceLabels(1);
        int labelWidth = 0;
        for (QLabel* l : {LabelCvr, LabelDr, LabelPr})
            labelWidth = std::max(labelWidth, l->sizeHint().width());
        // The second measurement leaves the labels on the Cv, inch, psi texts; SelectFromRecord
        // sets them to the unit of the record later.
        SetReferenceLabels(2);
        for (QLabel* l : {LabelCvr, LabelDr, LabelPr})
            labelWidth = std::max(labelWidth, l->sizeHint().width());
        for (QLabel* l : {LabelCvr, LabelDr, LabelPr})
            l->setMinimumWidth(labelWidth);

        auto* reference = new QGroupBox(T(u"Referenzdaten (ISA-RP 75.23)"), this);
        reference->setObjectName(QStringLiteral("GroupBoxReference"));
        auto* refForm = new QFormLayout(reference);
        refForm->addRow(label(T(u"Referenzeinheiten:"), cxComboBoxReferenceUnits),
                        cxComboBoxReferenceUnits);
        refForm->addRow(LabelCvr, cxDBEditCvr);
        refForm->addRow(LabelDr, cxDBEditDr);
        refForm->addRow(LabelPr, cxDBEditPr);
        refForm->addRow(label(T(u"Exponent a (PSE):"), cxDBEditA), cxDBEditA);
        refForm->addRow(label(T(u"Exponent b (SSE):"), cxDBEditB), cxDBEditB);

        auto* sound = new QGroupBox(T(u"Schalldaten"), this);
        sound->setObjectName(QStringLiteral("GroupBoxSound"));
        auto* soundForm = new QFormLayout(sound);
        soundForm->addRow(label(T(u"Akustischer Wirkungsgrad rw:"), cxDBEditRw), cxDBEditRw);
        soundForm->addRow(label(T(u"Strouhal-Zahl StP:"), cxDBEditStP), cxDBEditStP);
        soundForm->addRow(label(T(u"A eta (Gase):"), cxDBEditAEta), cxDBEditAEta);
        soundForm->addRow(label(T(u"A eta (Fluessigkeiten):"), cxDBEditAEtaLiq), cxDBEditAEtaLiq);
        cxButtonEditLiqSoundTables = new QPushButton(T(u"Soundlevelkorrektur (fluessig)"), this);
        cxButtonEditLiqSoundTables->setObjectName(QStringLiteral("cxButtonEditLiqSoundTables"));
        cxButtonEditGasSoundTables = new QPushButton(T(u"Soundlevelkorrektur (Gas, Dampf)"), this);
        cxButtonEditGasSoundTables->setObjectName(QStringLiteral("cxButtonEditGasSoundTables"));
        for (QPushButton* b : {cxButtonEditLiqSoundTables, cxButtonEditGasSoundTables}) {
            b->setAutoDefault(false);
            b->setAutoFillBackground(true);
        }
        // The two buttons pass the StateID of the correction rows: 1 for liquids, 2 for gases and
        // vapours. SoundTableButton and UpdateSoundButtons rely on the same numbers.
        connect(cxButtonEditLiqSoundTables, &QPushButton::clicked, this,
                [this] { OpenSoundTable(1); });
        connect(cxButtonEditGasSoundTables, &QPushButton::clicked, this,
                [this] { OpenSoundTable(2); });
        soundForm->addRow(cxButtonEditLiqSoundTables);
        soundForm->addRow(cxButtonEditGasSoundTables);

        auto* box = new QVBoxLayout(FPageSound);
        box->addWidget(reference);
        box->addWidget(sound);
        box->addStretch();
    }
    FPages->addTab(FPageSound, T(u"Schall"));

    // Material page: the materials the series is made of.
    FPageMaterials = new QWidget;
    FPageMaterials->setObjectName(QStringLiteral("PageMaterials"));
    {
        auto* box = new QVBoxLayout(FPageMaterials);
        FMaterialToolBar = new QToolBar(this);
        FMaterialToolBar->setObjectName(QStringLiteral("ToolBarMaterials"));
        ActionNewMaterial = FMaterialToolBar->addAction(T(u"Neu"));
        ActionNewMaterial->setObjectName(QStringLiteral("ActionNewMaterial"));
        ActionDeleteMaterial = FMaterialToolBar->addAction(T(u"Loeschen"));
        ActionDeleteMaterial->setObjectName(QStringLiteral("ActionDeleteMaterial"));
        connect(ActionNewMaterial, &QAction::triggered, this, [this] { NewMaterial(); });
        connect(ActionDeleteMaterial, &QAction::triggered, this, [this] { DeleteMaterial(); });
        box->addWidget(FMaterialToolBar);

        FModelMaterials = new TDBGridModel(this);
        const int no = FModelMaterials->AddColumn(QStringLiteral("MatNo"));
        const int name = FModelMaterials->AddColumn(QStringLiteral("MatName"));
        const int tMin = FModelMaterials->AddColumn(QStringLiteral("tMin"));
        const int tMax = FModelMaterials->AddColumn(QStringLiteral("tMax"));
        FModelMaterials->SetColumnCaption(no, T(u"Nr."));
        FModelMaterials->SetColumnCaption(name, T(u"Werkstoff"));
        FModelMaterials->SetColumnCaption(tMin, T(u"t,min[degC]"));
        FModelMaterials->SetColumnCaption(tMax, T(u"t,max[degC]"));
        // Only the two temperature limits can be typed in the grid. Number and name are written by
        // AddMaterial, which checks for duplicates.
        FModelMaterials->SetColumnEditable(tMin, true);
        FModelMaterials->SetColumnEditable(tMax, true);
        // The proxy sorts only the display by material number; the data set keeps its own order. A
        // row of the grid is therefore not a row of the table, and DeleteMaterial has to map it
        // back.
        auto* sorted = new QSortFilterProxyModel(this);
        sorted->setSourceModel(FModelMaterials);
        sorted->setSortCaseSensitivity(Qt::CaseInsensitive);
        sorted->sort(no, Qt::AscendingOrder);
        FGridMaterials = new QTableView(this);
        FGridMaterials->setObjectName(QStringLiteral("cxGridMaterials"));
        FGridMaterials->setModel(sorted);
        FGridMaterials->setSelectionBehavior(QAbstractItemView::SelectRows);
        FGridMaterials->setSelectionMode(QAbstractItemView::SingleSelection);
        FGridMaterials->verticalHeader()->hide();
        FGridMaterials->horizontalHeader()->setSectionResizeMode(name, QHeaderView::Stretch);
        FGridMaterials->setEditTriggers(QAbstractItemView::DoubleClicked |
                                        QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed);
        // The delete action depends on the number of rows, so it is set again each time the model
        // reloads.
        connect(FModelMaterials, &QAbstractItemModel::modelReset, this,
                [this] { UpdateMaterialActions(); });
        box->addWidget(FGridMaterials);
    }
    FPages->addTab(FPageMaterials, T(u"Werkstoffe"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    FButtonOK = new QPushButton(T(u"OK"), this);
    FButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    FButtonOK->setDefault(true);
    FButtonCancel = new QPushButton(T(u"Abbrechen"), this);
    FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    FButtonCancel->setAutoDefault(false);
    // OK goes to ButtonOKClick and not straight to accept, because the valve class and the
    // protection class are checked first and may keep the window open.
    connect(FButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    connect(FButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
    buttons->addWidget(FButtonOK);
    buttons->addWidget(FButtonCancel);
    layout->addLayout(buttons);

    // Tab order: down the left column of the general page, then the right
    // one, the options, the sort order; each page in reading order.
    QWidget* order[] = {cxDBLookupComboBoxManufacturer,
                        cxDBEditSeriesName,
                        cxDBLookupComboBoxStandard,
                        cxComboBoxValveType,
                        cxComboBoxDrosseltyp,
                        cxComboBoxDirection,
                        cxComboBoxKvCv,
                        cxComboBoxVFStandard,
                        cxComboBoxValveClass,
                        cxComboBoxGlobeClass,
                        cxComboBoxActuator,
                        cxComboBoxHardClass,
                        cxComboBoxSeatSealing,
                        cxComboBoxApplication,
                        cxCheckBoxBalancedTrim,
                        cxCheckBoxBellows,
                        cxCheckBoxSteamConditioning,
                        cxCheckBoxLowNoise,
                        cxCheckBoxAntiCav,
                        cxDBSortOrder,
                        cxCheckBoxHideSeries,
                        cxDBMemoGermanDescription,
                        cxDBEditGermanLink,
                        cxDBMemoEnglishDescription,
                        cxDBEditEnglishLink,
                        cxComboBoxReferenceUnits,
                        cxDBEditCvr,
                        cxDBEditDr,
                        cxDBEditPr,
                        cxDBEditA,
                        cxDBEditB,
                        cxDBEditRw,
                        cxDBEditStP,
                        cxDBEditAEta,
                        cxDBEditAEtaLiq,
                        cxButtonEditLiqSoundTables,
                        cxButtonEditGasSoundTables,
                        FGridMaterials,
                        FButtonOK,
                        FButtonCancel};
    // Each call links a control to the one before it, so the array alone gives the order; a new
    // control has to be entered there at its place.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    FPages->setCurrentIndex(0);
}

void TFormEditSeries::FillCombos() {
    // The rollback restores the earlier value when the scope ends, also after an exception. Scopes
    // can therefore nest: an inner one does not switch off the protection of an outer one.
    const QScopedValueRollback<bool> updating(fUpdating, true);
    cxComboBoxValveType->addItems(Captions(cCVValveTypes));
    cxComboBoxDirection->addItems(
        {T(u"Gegen Schliessrichtung"), T(u"In Schliessrichtung"), T(u"Anstroemung beliebig")});
    cxComboBoxKvCv->addItems({T(u"Kv"), T(u"Cv"), T(u"Kv + Cv")});
    cxComboBoxVFStandard->addItems({T(u"IEC"), T(u"ISA")});
    cxComboBoxValveClass->addItems(Captions(cCvValveClass));
    cxComboBoxGlobeClass->addItems(Captions(cCvGlobeClass));
    cxComboBoxActuator->addItems(Captions(cCVActuatorType));
    cxComboBoxHardClass->addItems(Captions(cCVHardClassData));
    cxComboBoxSeatSealing->addItems(Captions(cSeatSealing));
    cxComboBoxApplication->addItems(Captions(cCVApplication));
    cxComboBoxReferenceUnits->addItems({T(u"Kv, mm, bar"), T(u"Cv, inch, psi")});
    // Adding items to an empty combo selects its first row. All are set back to no selection, so
    // no value appears before a record is shown.
    for (QComboBox* combo : findChildren<QComboBox*>())
        combo->setCurrentIndex(-1);
}

// ---- record access ---------------------------------------------------------------------

TField* TFormEditSeries::Field(const char* Name) const {
    // Gives null without an open table and for an unknown name, so callers test one pointer for
    // all these cases.
    return fTable && fTable->Active() ? fTable->FindField(QLatin1String(Name)) : nullptr;
}

// A NULL field and a field that does not exist both give an invalid QVariant, so callers can treat
// "no value" in one way.
QVariant TFormEditSeries::Value(const char* Name) const {
    const TField* field = Field(Name);
    return field && !field->IsNull() ? field->Value() : QVariant();
}

namespace {
int32_t IntOf(const QVariant& Value, int32_t Default = 0) {
    // Default is returned both for a missing value and for one that is not a number.
    // SelectFromRecord passes -1 to get a result outside its valid ranges.
    bool ok = false;
    const int32_t v = Value.toInt(&ok);
    return Value.isValid() && ok ? v : Default;
}
} // namespace

void TFormEditSeries::WriteField(const char* Name, const QVariant& Value) {
    // A read-only window writes nothing, whoever calls. During the write fUpdating is set, so a
    // data change it raises does not make DataChange load all controls again while the user works
    // in one of them.
    if (!Editable()) return;
    const QScopedValueRollback<bool> updating(fUpdating, true);
    FMapper->WriteField(QLatin1String(Name), Value);
}

int32_t TFormEditSeries::ValveType() const {
    // Stored ids start at 1, the enum at 0: id 3 gives 2. A missing or unreadable id gives -1,
    // which CheckValveStyle treats as vtOther.
    const QVariant v = Value("ValveTypeId");
    return v.isValid() ? IntOf(v) - 1 : -1;
}

int32_t TFormEditSeries::GlobeType() const {
    // ValveTypeDetails holds the throttle row plus ten times the valve type, as ComboChanged
    // writes it. The last digit is the row: 23 is row 3 of type 2, and 114 is row 4 of type 11.
    // NULL gives 0.
    return std::max(0, IntOf(Value("ValveTypeDetails")) % 10);
}

// The same digit serves both kinds of valve; CheckValveStyle passes it on twice, together with the
// valve type that tells which meaning applies.
int32_t TFormEditSeries::ButterflyType() const {
    return GlobeType();
}

int32_t TFormEditSeries::GlobeClass() const {
    return IntOf(Value("GlobeClass"));
}

int32_t TFormEditSeries::ValveClass() const {
    return IntOf(Value("ValveClass"));
}

int32_t TFormEditSeries::HardClass() const {
    return IntOf(Value("SHardened"));
}

// Class 0 is stored as NULL. The combo is set by hand because WriteField suppresses the reload
// that would otherwise show the new class; a value outside 1 to 5 shows row 0.
void TFormEditSeries::SetValveClass(int32_t Value) {
    WriteField("ValveClass", Value > 0 ? QVariant(Value) : QVariant());
    ShowCombo(cxComboBoxValveClass, Value >= 1 && Value <= 5 ? Value : 0);
}

// Works like SetValveClass with the range 1 to 8: 0 becomes NULL in the record and row 0 in the
// combo.
void TFormEditSeries::SetHardClass(int32_t Value) {
    WriteField("SHardened", Value > 0 ? QVariant(Value) : QVariant());
    ShowCombo(cxComboBoxHardClass, Value >= 1 && Value <= 8 ? Value : 0);
}

void TFormEditSeries::ShowCombo(QComboBox* Combo, int32_t Index) {
    // Sets the row without ComboChanged taking it for a choice of the user. An index past the last
    // row, as with a list that is still empty, leaves nothing selected.
    const QScopedValueRollback<bool> updating(fUpdating, true);
    Combo->setCurrentIndex(Index < Combo->count() ? Index : -1);
}

void TFormEditSeries::HideComboRows(QComboBox* Combo, const std::function<bool(int32_t)>& Visible) {
    // Rows are hidden, not removed, so the row number stays equal to the enum value. The current
    // row remains visible even when it is not permitted, so a stored value can still be read; the
    // checks on OK replace it. Since this depends on the current index, it has to run again after
    // the selection changes.
    auto* view = qobject_cast<QListView*>(Combo->view());
    if (!view) return;
    for (int32_t i = 0; i < Combo->count(); ++i)
        view->setRowHidden(i, !Visible(i) && i != Combo->currentIndex());
}

// ---- Init and the record ---------------------------------------------------------------

void TFormEditSeries::Init(TClientDataSet* Table) {
    fTable = Table;
    // False while the record is bound: ApplyValveType would otherwise take the first valve type
    // for a change and clear the stored throttle type. The -1 below differs from every id that can
    // be stored and from 0 for NULL, so the first call does fill the throttle list.
    fInitialized = false;
    fValveTypeId = -1;
    {
        const QScopedValueRollback<bool> updating(fUpdating, true);
        cxDBLookupComboBoxStandard->clear();
        cxDBLookupComboBoxManufacturer->clear();
        if (fDM->FluvonStandard->Active()) {
            TClientDataSet standards;
            // A cursor of its own walks the rows, so the table of the data module keeps its
            // current record. The id goes into the item data, where SelectFromRecord looks it up
            // with findData.
            standards.CloneCursor(fDM->FluvonStandard, true);
            for (standards.First(); !standards.Eof(); standards.Next())
                cxDBLookupComboBoxStandard->addItem(
                    standards.FieldByName(QStringLiteral("StandardName"))->AsString(),
                    standards.FieldByName(QStringLiteral("StandardId"))->AsInteger());
        }
        if (fDM->FOVManufacturer->Active()) {
            TClientDataSet makers;
            makers.CloneCursor(fDM->FOVManufacturer, true);
            makers.SetIndexFieldNames(QStringLiteral("ManufacturerName"));
            for (makers.First(); !makers.Eof(); makers.Next())
                cxDBLookupComboBoxManufacturer->addItem(
                    makers.FieldByName(QStringLiteral("ManufacturerName"))->AsString(),
                    makers.FieldByName(QStringLiteral("ManufacturerID"))->AsInteger());
        }
    }
    // Binding the record applies its valve type before Init counts as done.
    FMapper->SetDataSet(Table);
    // Without an open table fInitialized stays false, and with it the change handlers, the sound
    // tables and the material actions do nothing.
    if (!Table || !Table->Active()) return;
    // Taken before the first edit, since UndoChanges returns the three tables to these points. A
    // value of -1 there means that none was taken.
    fSavePoint = Table->SavePoint();
    fSLCStartSavePoint = fDM->FOVSoundLevelSeries->SavePoint();
    fMatStartSavePoint = fDM->FOVMatCross->SavePoint();
    fInitialized = true;
    fSeriesID = IntOf(Value("SeriesID"));

    {
        // The valve descriptions filter these tables too, under the lock.
        TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
        // Limits the correction and material rows to this series, for example SeriesID=17.
        // HasStateRows and AddMaterial rely on it: they compare only the state or the material
        // number and never the series.
        const QString filter = QStringLiteral("SeriesID=%1").arg(fSeriesID);
        for (TClientDataSet* t : {fDM->FOVSoundLevelSeries, fDM->FOVMatCross}) {
            t->SetFilter(filter);
            t->SetFiltered(true);
        }
    }
    // Bound after the filter is set, so the grid loads only the rows of this series.
    FModelMaterials->SetDataSet(fDM->FOVMatCross);
    UpdateSoundButtons();
    SelectFromRecord();
    // The style depends on the check boxes just shown; what it decides shows
    // in the combos.
    CheckValveStyle();
    SelectFromRecord();
    // The maker is chosen by the series' place in the database, not here.
    cxDBLookupComboBoxManufacturer->setEnabled(false);
    UpdateMaterialActions();
    UpdateLinkActions();
}

void TFormEditSeries::SelectFromRecord() {
    if (!fTable || !fTable->Active()) return;
    // Everything below is display only. Without this flag each combo and check box set here would
    // write its value back and put the record into edit mode.
    const QScopedValueRollback<bool> updating(fUpdating, true);
    auto in = [](int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; };
    auto value = [this](const char* Name) { return IntOf(Value(Name), -1); };

    // Stored 1 and 2 are rows 0 and 1. A 3, a missing value, or a valve whose direction does not
    // matter shows row 2, "any direction".
    const int32_t direction = value("FlowDirection");
    ShowCombo(cxComboBoxDirection,
              fFlowDirectionMatters && in(direction, 1, 2) ? direction - 1 : 2);
    const int32_t kvcv = value("KvOrCv");
    ShowCombo(cxComboBoxKvCv, in(kvcv, 1, 3) ? kvcv - 1 : 2);
    const int32_t vf = value("VFStandardID");
    ShowCombo(cxComboBoxVFStandard, in(vf, 1, 2) ? vf - 1 : 0);
    // Only 1 means Kv, mm, bar. Any other or missing value shows the second set in both the labels
    // and the combo, the same rule ReferenceUnitChanged uses for the old unit.
    const int32_t unit = value("ReferenceUnit");
    SetReferenceLabels(unit);
    ShowCombo(cxComboBoxReferenceUnits, in(unit, 1, 2) ? unit - 1 : 1);
    // The last digit is the throttle row, as in GlobeType. Here a field that cannot be read as a
    // number is caught too and shown as row 0, so such a record can still be opened.
    int32_t details = 0;
    try {
        if (const TField* f = Field("ValveTypeDetails"); f && !f->IsNull())
            details = std::max(0, f->AsInteger() % 10);
    } catch (const Exception&) {
        details = 0;
    }
    ShowCombo(cxComboBoxDrosseltyp, cxComboBoxDrosseltyp->count() > 0 ? details : -1);
    const int32_t type = value("ValveTypeId");
    ShowCombo(cxComboBoxValveType, in(type, 1, 11) ? type - 1 : -1);
    // Class fields like this one hold the row number itself, with row 0 for no value. Id fields
    // such as ValveTypeId and SSeatSealing hold the row plus 1 and show no selection without a
    // value. ComboChanged must write each field the same way.
    const int32_t valveClass = value("ValveClass");
    ShowCombo(cxComboBoxValveClass, in(valveClass, 1, 5) ? valveClass : 0);
    const int32_t globeClass = value("GlobeClass");
    ShowCombo(cxComboBoxGlobeClass, in(globeClass, 1, 3) ? globeClass : 0);
    const int32_t actuator = value("ActuatorType");
    ShowCombo(cxComboBoxActuator, in(actuator, 1, 3) ? actuator : 0);
    const int32_t hard = value("SHardened");
    ShowCombo(cxComboBoxHardClass, in(hard, 1, 8) ? hard : 0);
    const int32_t seat = value("SSeatSealing");
    ShowCombo(cxComboBoxSeatSealing, in(seat, 1, 5) ? seat - 1 : -1);
    const int32_t application = value("Application");
    ShowCombo(cxComboBoxApplication, in(application, 1, 3) ? application : 0);
    // findData gives -1 for an id that is not in the list, and the combo then shows no selection.
    ShowCombo(cxDBLookupComboBoxStandard,
              cxDBLookupComboBoxStandard->findData(IntOf(Value("StandardId"), -1)));
    ShowCombo(cxDBLookupComboBoxManufacturer,
              cxDBLookupComboBoxManufacturer->findData(IntOf(Value("ManufacturerID"), -1)));

    const std::pair<QCheckBox*, const char*> checks[] = {
        {cxCheckBoxBalancedTrim, "BalancedTrim"},
        {cxCheckBoxBellows, "Bellows"},
        {cxCheckBoxSteamConditioning, "SteamConditioning"},
        {cxCheckBoxLowNoise, "LowNoise"},
        {cxCheckBoxAntiCav, "AntiCav"}};
    for (const auto& [check, name] : checks) {
        // Three states come out of one field: no value shows undecided, 0 unchecked, any other
        // number checked.
        const QVariant v = Value(name);
        check->setCheckState(!v.isValid()    ? Qt::PartiallyChecked
                             : IntOf(v) != 0 ? Qt::Checked
                                             : Qt::Unchecked);
    }
    // A negative sort category marks a hidden series; a missing one counts as 0 and so as visible.
    cxCheckBoxHideSeries->setChecked(IntOf(Value("SortCategory")) < 0);
    // Comes after the selection above, because HideComboRows leaves the current row visible and
    // must know which one it is.
    HideComboRows(cxComboBoxValveClass,
                  [this](int32_t i) { return fVisibleValveClasses.Contains(teCvValveClass(i)); });
    HideComboRows(cxComboBoxHardClass,
                  [this](int32_t i) { return fVisibleHardClasses.Contains(teCvHardClass(i)); });
}

void TFormEditSeries::DataChange() {
    // fActualizeVT is off while CloseWithOK checks the name and perhaps reopens the record; the
    // controls should not follow the data during that time.
    if (!fActualizeVT || !fTable) return;
    ApplyValveType();
    UpdateLinkActions();
    // A change by code (not through this window's controls) shows in them.
    if (!fUpdating) SelectFromRecord();
}

void TFormEditSeries::ApplyValveType() {
    const TField* field = Field("ValveTypeId");
    if (!field) return;
    const int32_t id = field->IsNull() ? 0 : field->AsInteger();
    // DataChange comes here after changes of any field. Without this test each of them would
    // refill the throttle list and set it back to row 0.
    if (id == fValveTypeId) return;
    fValveTypeId = id;
    {
        const QScopedValueRollback<bool> updating(fUpdating, true);
        ShowCombo(cxComboBoxValveType, id >= 1 && id <= 11 ? id - 1 : -1);
        // The call makes the data module build the list for this type, which VTDetailsList then
        // returns, so the order of the two is fixed.
        fDM->SetVTDetailsList(id);
        cxComboBoxDrosseltyp->clear();
        cxComboBoxDrosseltyp->addItems(fDM->VTDetailsList());
        // Row 0 stands for "no throttle type stored", which matches the NULL written below.
        ShowCombo(cxComboBoxDrosseltyp, cxComboBoxDrosseltyp->count() > 0 ? 0 : -1);
    }
    CheckValveStyle();
    // Only a change made in this window clears the throttle type: a record
    // shown anew (cancel, undo, another record) keeps its values.
    if (Editable() && fInitialized && Editing(fTable)) WriteField("ValveTypeDetails", QVariant());
}

void TFormEditSeries::CheckValveStyle() {
    const int32_t type = ValveType();
    // A type below 0 or past the last enum value is treated as vtOther, so the cast never yields a
    // value outside the enum.
    const auto valveType =
        type >= 0 && type <= vtSleevedPlugValves ? teCVValveTypes(type) : vtOther;
    // Throttle type and guide class come from the record, but balanced trim and bellows come from
    // the check boxes. The boxes must therefore show the record before this runs, which is why
    // Init calls SelectFromRecord first.
    const tValveStyle style = TCMValveDatabase::CheckValveStyle(
        valveType, GlobeType(), ButterflyType(), GlobeClass(), MathUtil::NA(),
        cxCheckBoxBalancedTrim->checkState() == Qt::Checked,
        cxCheckBoxBellows->checkState() == Qt::Checked);
    fVisibleValveClasses = style.ValveClasses;
    cxCheckBoxBalancedTrim->setVisible(style.BalancedTrimPossible);
    cxCheckBoxBellows->setVisible(style.BellowsPossible);
    cxComboBoxGlobeClass->setVisible(style.GlobeClassVisible);
    LabelGlobeClass->setVisible(style.GlobeClassVisible);
    // Starts from the full range on each call, so a class excluded for the previous type comes
    // back. Then one of a pair is taken out: angle valves do not offer haHardOutlet, all others do
    // not offer haHardAngle.
    fVisibleHardClasses = TEnumSet<teCvHardClass>::Range(haNA, haCeramicBody);
    fVisibleHardClasses.Exclude(valveType == vtAngle ? haHardOutlet : haHardAngle);
    fFlowDirectionMatters = style.FlowDirectionMatters;
    if (style.FlowDirectionMatters) {
        cxComboBoxDirection->setEnabled(Editable());
    } else {
        // When the direction has no influence, the combo is fixed on row 2 and the record gets the
        // matching 3. The write happens only in a record already being edited, so merely looking
        // at a series does not change it.
        ShowCombo(cxComboBoxDirection, 2);
        cxComboBoxDirection->setEnabled(false);
        if (Editable() && fInitialized && Editing(fTable) && IntOf(Value("FlowDirection")) != 3)
            WriteField("FlowDirection", 3);
    }
    HideComboRows(cxComboBoxValveClass,
                  [this](int32_t i) { return fVisibleValveClasses.Contains(teCvValveClass(i)); });
    HideComboRows(cxComboBoxHardClass,
                  [this](int32_t i) { return fVisibleHardClasses.Contains(teCvHardClass(i)); });
}

// ---- change handlers -------------------------------------------------------------------

void TFormEditSeries::ComboChanged(QComboBox* Combo, int32_t Index) {
    // Skips changes made by code, a read-only window and the time before Init has finished; only a
    // choice of the user goes on to the record.
    if (fUpdating || !Editable() || !fInitialized) return;
    // For fields whose row 0 means "none", row 0 is stored as NULL and the other rows as their own
    // number. The fields below that use Index + 1 have no such row.
    const QVariant indexOrNull = Index > 0 ? QVariant(Index) : QVariant();
    if (Combo == cxComboBoxDirection)
        WriteField("FlowDirection", Index + 1);
    else if (Combo == cxComboBoxKvCv)
        WriteField("KvOrCv", Index + 1);
    else if (Combo == cxComboBoxVFStandard)
        WriteField("VFStandardID", Index + 1);
    else if (Combo == cxComboBoxValveClass)
        WriteField("ValveClass", indexOrNull);
    else if (Combo == cxComboBoxActuator)
        WriteField("ActuatorType", indexOrNull);
    else if (Combo == cxComboBoxHardClass)
        WriteField("SHardened", indexOrNull);
    else if (Combo == cxComboBoxApplication)
        WriteField("Application", indexOrNull);
    else if (Combo == cxComboBoxGlobeClass) {
        // The guide class is among the inputs of CheckValveStyle, so the permitted classes are
        // worked out again once the field holds the new value.
        WriteField("GlobeClass", indexOrNull);
        CheckValveStyle();
    } else if (Combo == cxComboBoxValveType) {
        WriteField("ValveTypeId", Index >= 0 ? QVariant(Index + 1) : QVariant());
        // The record's new type refills the throttle types.
        const QScopedValueRollback<bool> updating(fUpdating, false);
        // If the write above has already reached ApplyValveType through DataChange, the id is
        // known by now and this call returns at once.
        ApplyValveType();
    } else if (Combo == cxComboBoxSeatSealing)
        WriteField("SSeatSealing", Index >= 0 ? QVariant(Index + 1) : QVariant());
    else if (Combo == cxComboBoxDrosseltyp) {
        // Packs type and row into one number: row 3 of type 2 gives 3 + 10 * 2 = 23, which
        // GlobeType takes apart with % 10. One digit is all the row has, so a list may not go
        // beyond row 9. Row 0 is stored as NULL.
        const int32_t type = IntOf(Value("ValveTypeId"));
        WriteField("ValveTypeDetails", Index > 0 ? QVariant(Index + 10 * type) : QVariant());
        CheckValveStyle();
    } else if (Combo == cxDBLookupComboBoxStandard) {
        // The item data is the StandardId from Init, not the row, so the order of the list has no
        // influence on what is stored.
        const QVariant id = Combo->itemData(Index);
        WriteField("StandardId", Index >= 0 ? id : QVariant());
    } else if (Combo == cxComboBoxReferenceUnits)
        ReferenceUnitChanged(Index);
}

void TFormEditSeries::CheckChanged(QCheckBox* Check, const char* Field) {
    if (fUpdating || !Editable() || !fInitialized) return;
    // The undecided state is set only by code and is no choice to store.
    if (Check->checkState() == Qt::PartiallyChecked) return;
    // Checked stores 1; unchecked clears the field to NULL.
    WriteField(Field, Check->checkState() == Qt::Checked ? QVariant(1) : QVariant());
    if (Check == cxCheckBoxBalancedTrim) CheckValveStyle();
}

void TFormEditSeries::HideSeriesChanged(bool Checked) {
    if (fUpdating || !Editable() || !fInitialized) return;
    // The number keeps its size and only changes sign, so a series returns to its old place: 5
    // becomes -5 and 5 again. Since 0 has no sign it becomes -1, and showing the series again then
    // gives 1. The refresh below brings the new number into the sort field.
    const int32_t sort = IntOf(Value("SortCategory"));
    if (Checked && sort >= 0)
        WriteField("SortCategory", sort == 0 ? -1 : -sort);
    else if (!Checked && sort < 0)
        WriteField("SortCategory", -sort);
    FMapper->Refresh();
}

void TFormEditSeries::SetReferenceLabels(int32_t Unit) {
    // Every unit other than 1 gets the second set of texts, so a record without a unit has labels
    // too.
    if (Unit == 1) {
        LabelCvr->setText(T(u"Kv des Referenzventils:"));
        LabelDr->setText(T(u"d [mm] des Referenzventils:"));
        LabelPr->setText(T(u"(p1-pv) [bar] im Referenztest:"));
    } else {
        LabelCvr->setText(T(u"Cv des Referenzventils:"));
        LabelDr->setText(T(u"d [inch] des Referenzventils:"));
        LabelPr->setText(T(u"(p1-pv) [psi] im Referenztest:"));
    }
}

void TFormEditSeries::ReferenceUnitChanged(int32_t Index) {
    if (!Editable() || Index < 0) return;
    // A record without a unit set shows and holds the second one.
    const int32_t oldUnit = IntOf(Value("ReferenceUnit")) == 1 ? 1 : 2;
    const int32_t newUnit = Index + 1;
    // The old unit has been read above, because this write replaces it. The field is written even
    // when both are equal, so a record without a unit gets its 2.
    WriteField("ReferenceUnit", newUnit);
    SetReferenceLabels(newUnit);
    // Choosing the unit the numbers are already in must not convert them a second time.
    if (oldUnit == newUnit) return;
    const bool toSecond = newUnit == 2;
    // Converts the stored reference data so they still describe the same valve: to the second set
    // Kv 100 becomes Cv 115.61, 100 mm become 3.937 inch and 1 bar becomes 14.504 psi.
    const std::pair<const char*, double> factors[] = {{"cvr", toSecond ? cKvToCv : cCvToKv},
                                                      {"dr", toSecond ? cMmToInch : cInchToMm},
                                                      {"pr", toSecond ? cBarToPsi : cPsiToBar}};
    for (const auto& [name, factor] : factors) {
        const TField* field = Field(name);
        // Missing values stay missing, and 0 is the same in both units; skipping them avoids
        // needless writes.
        if (!field || field->IsNull() || field->AsFloat() == 0) continue;
        WriteField(name, field->AsFloat() * factor);
    }
    FMapper->Refresh();
}

// ---- accepting and closing -------------------------------------------------------------

bool TFormEditSeries::CheckValveClassOnOK() {
    // Returns true when the stored class is permitted for the valve style. Otherwise it stores a
    // replacement, tells the user and returns false, so the window stays open and the new class
    // can be seen before the next OK.
    const int32_t value = ValveClass();
    const bool known = value >= vcUndefined && value <= vcSpecial;
    if (known && fVisibleValveClasses.Contains(teCvValveClass(value))) return true;
    teCvValveClass replacement = vcUndefined;
    bool found = false;
    if (known) {
        // The nearest substitute is the same construction in the other duty: standard for heavy
        // duty, multi-stage standard for multi-stage heavy duty, and the reverse. Other classes
        // return themselves.
        const auto partner = [](teCvValveClass c) {
            switch (c) {
            case vcStandard:
                return vcHeavyDuty;
            case vcHeavyDuty:
                return vcStandard;
            case vcMultiStageStd:
                return vcMultiStageHD;
            case vcMultiStageHD:
                return vcMultiStageStd;
            default:
                return c;
            }
        }(teCvValveClass(value));
        // A class without a partner came back unchanged and is already known not to be permitted,
        // so it goes on to the search below.
        if (partner != teCvValveClass(value) && fVisibleValveClasses.Contains(partner)) {
            replacement = partner;
            found = true;
        }
    }
    // Without a usable partner the first permitted class from vcStandard upwards is taken. If
    // there is none, replacement stays vcUndefined and SetValveClass receives that.
    for (int32_t c = vcStandard; !found && c <= vcSpecial; ++c)
        if (fVisibleValveClasses.Contains(teCvValveClass(c))) {
            replacement = teCvValveClass(c);
            found = true;
        }
    SetValveClass(replacement);
    YRKComCtrls::YRKMessageDlg(
        rsValveClassChanged(Rtl::Translate(QString::fromUtf16(cCvValveClass[replacement]))),
        mtInformation, {mbOK}, 0);
    return false;
}

bool TFormEditSeries::CheckHardClassOnOK() {
    const int32_t value = HardClass();
    // The range test comes before the cast, so a stored number outside the enum is treated as not
    // permitted instead of being looked up in the set.
    const bool known = value >= haNA && value <= haCeramicBody;
    if (known && fVisibleHardClasses.Contains(teCvHardClass(value))) return true;
    teCvHardClass replacement = haNA;
    bool found = false;
    // Follows a change of the valve type: an angle valve with haHardAngle that becomes another
    // type gets haHardOutlet, and the reverse. CheckValveStyle permits just one of the two at a
    // time.
    if (value == haHardAngle && fVisibleHardClasses.Contains(haHardOutlet)) {
        replacement = haHardOutlet;
        found = true;
    } else if (value == haHardOutlet && fVisibleHardClasses.Contains(haHardAngle)) {
        replacement = haHardAngle;
        found = true;
    }
    // CheckValveStyle leaves haNA in the set, so for every other class that is not permitted the
    // search ends at its first step with haNA.
    for (int32_t c = haNA; !found && c <= haCeramicBody; ++c)
        if (fVisibleHardClasses.Contains(teCvHardClass(c))) {
            replacement = teCvHardClass(c);
            found = true;
        }
    SetHardClass(replacement);
    YRKComCtrls::YRKMessageDlg(
        rsHardClassChanged(Rtl::Translate(QString::fromUtf16(cCVHardClass[replacement]))),
        mtInformation, {mbOK}, 0);
    return false;
}

void TFormEditSeries::ButtonOKClick() {
    // In the mode set by JustRead the button only closes the window; nothing is checked or
    // written.
    if (fJustRead) {
        accept();
        return;
    }
    // Brings text still standing in an editor into the record, so the checks below see what the
    // user sees.
    FMapper->PostEditors();
    if (fTable && fTable->Active() && Editable()) {
        // Both results are stored before either is tested. Called directly in the condition, the
        // second check would be skipped after a failed first one, and the user would learn of its
        // correction only on the next OK.
        const bool valveClassKept = CheckValveClassOnOK();
        const bool hardClassKept = CheckHardClassOnOK();
        if (!valveClassKept || !hardClassKept) return;
    }
    accept();
}

bool TFormEditSeries::NameExistsForManufacturer() {
    const QVariant maker = Value("ManufacturerID");
    // Names are compared without outer blanks and without regard to case, so "Abc " and "ABC"
    // count as the same name.
    const QString name = Value("SeriesName").toString().trimmed();
    TClientDataSet others;
    // The cloned cursor walks the other records while fTable stays on the one being edited.
    others.CloneCursor(fTable, true);
    for (others.First(); !others.Eof(); others.Next()) {
        const TField* id = others.FieldByName(QStringLiteral("SeriesID"));
        const TField* otherMaker = others.FieldByName(QStringLiteral("ManufacturerID"));
        // The series itself is recognised by its id; it has been posted by now and would otherwise
        // always be found as its own duplicate.
        if (!id->IsNull() && id->AsInteger() == fSeriesID) continue;
        // A record without a manufacturer matches only others without one. After this line either
        // both have one or neither has, so the next line needs to test only one side.
        if (otherMaker->IsNull() != !maker.isValid()) continue;
        if (maker.isValid() && otherMaker->AsInteger() != IntOf(maker)) continue;
        if (others.FieldByName(QStringLiteral("SeriesName"))
                ->AsString()
                .trimmed()
                .compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool TFormEditSeries::CloseWithOK() {
    // Comes before any post, so values set there are stored together with the record.
    CustomSetHiddenCVValues();
    TClientDataSet* materials = fDM->FOVMatCross;
    // A temperature still being typed in the grid is stored first; the walk below then includes
    // that row.
    if (Editing(materials)) materials->Post();
    // A range typed the wrong way round is stored the right way round.
    if (materials->Active()) {
        // The walk moves the current record, so its place is noted and taken up again at the end
        // if it still exists.
        const TBookmark current = materials->GetBookmark();
        // The grid reads the rows once, after the walk.
        materials->DisableControls();
        // The guard switches the controls on again on every way out, also when a Post below
        // throws; the grid would otherwise stay frozen.
        const auto enable = qScopeGuard([materials] { materials->EnableControls(); });
        for (materials->First(); !materials->Eof(); materials->Next()) {
            TField* tMin = materials->FieldByName(QStringLiteral("tMin"));
            TField* tMax = materials->FieldByName(QStringLiteral("tMax"));
            // A row with an open limit has no order to correct. Equal limits are left as they are.
            if (tMin->IsNull() || tMax->IsNull() || tMin->AsFloat() <= tMax->AsFloat()) continue;
            // Both numbers are read before either is written, since the first write would destroy
            // the other one's source: 400 and -10 become -10 and 400.
            const double low = tMax->AsFloat();
            const double high = tMin->AsFloat();
            materials->Edit();
            tMin->SetAsFloat(low);
            tMax->SetAsFloat(high);
            materials->Post();
        }
        if (!current.IsNull() && materials->BookmarkValid(current))
            materials->GotoBookmark(current);
    }
    if (Editing(fTable)) fTable->Post();
    // Keeps DataChange quiet during the name check and when the record is reopened below, until
    // this function returns.
    const QScopedValueRollback<bool> actualize(fActualizeVT, false);
    if (NameExistsForManufacturer()) {
        YRKComCtrls::YRKMessageDlg(rsSeriesNameExists(), mtInformation, {mbOK}, 0);
        // The record has been posted above. It is opened for editing again so the user can change
        // the name, and the false makes done keep the window open.
        fTable->Edit();
        return false;
    }
    return true;
}

// QDialog's accept and reject both end here, so storing or dropping the record is decided in one
// place. Returning without the call of the base class keeps the dialog open.
void TFormEditSeries::done(int Result) {
    FMapper->PostEditors();
    if (!fJustRead && fTable && fTable->Active()) {
        // Only an accepted, editable window stores. In all other cases an edit still pending is
        // cancelled, which includes the one PostEditors may have caused just above.
        if (Result == QDialog::Accepted && Editable()) {
            try {
                if (!CloseWithOK()) return;
            } catch (const Exception& E) {
                // A record the table refuses stays open for correction.
                YRKComCtrls::YRKMessageDlg(E.Message(), mtError, {mbOK}, 0);
                return;
            }
        } else if (Editing(fTable)) {
            fTable->Cancel();
        }
    }
    TFormFluvon::done(Result);
}

// Goes back to the states noted in Init, so rows posted since then are undone as well, which
// Cancel alone does not do. A table whose save point was never taken is skipped.
void TFormEditSeries::UndoChanges() {
    if (fTable && fSavePoint != -1) fTable->SetSavePoint(fSavePoint);
    if (fSLCStartSavePoint != -1) fDM->FOVSoundLevelSeries->SetSavePoint(fSLCStartSavePoint);
    if (fMatStartSavePoint != -1) fDM->FOVMatCross->SetSavePoint(fMatStartSavePoint);
    CustomUndoChanges();
}

// Does nothing here. UndoChanges calls it last, when the three tables are already back at their
// save points.
void TFormEditSeries::CustomUndoChanges() {}

// Does nothing here. CloseWithOK calls it before the material rows and the record are posted.
void TFormEditSeries::CustomSetHiddenCVValues() {}

// ---- modes -----------------------------------------------------------------------------

void TFormEditSeries::ApplyReadOnly() {
    const bool editable = Editable();
    FMapper->SetReadOnly(!editable);
    for (QLineEdit* edit : {cxDBEditSeriesName, cxDBEditGermanLink, cxDBEditEnglishLink,
                            cxDBEditCvr, cxDBEditDr, cxDBEditPr, cxDBEditA, cxDBEditB, cxDBEditRw,
                            cxDBEditStP, cxDBEditAEta, cxDBEditAEtaLiq, cxDBSortOrder})
        edit->setReadOnly(!editable);
    for (QPlainTextEdit* memo : {cxDBMemoGermanDescription, cxDBMemoEnglishDescription})
        memo->setReadOnly(!editable);
    // Two combos are left out on purpose of the list: the manufacturer, which Init disables, and
    // the direction, which depends on the valve style.
    for (QComboBox* combo : {cxDBLookupComboBoxStandard, cxComboBoxDrosseltyp, cxComboBoxValveClass,
                             cxComboBoxValveType, cxComboBoxHardClass, cxComboBoxGlobeClass,
                             cxComboBoxActuator, cxComboBoxSeatSealing, cxComboBoxApplication,
                             cxComboBoxKvCv, cxComboBoxReferenceUnits, cxComboBoxVFStandard})
        combo->setEnabled(editable);
    for (QCheckBox* check : {cxCheckBoxBalancedTrim, cxCheckBoxBellows, cxCheckBoxSteamConditioning,
                             cxCheckBoxLowNoise, cxCheckBoxAntiCav, cxCheckBoxHideSeries})
        check->setEnabled(editable);
    // Only switched off here. Switching on is left to CheckValveStyle, which knows whether the
    // direction matters for the valve.
    if (!editable) cxComboBoxDirection->setEnabled(false);
    // In the read-only mode of JustRead the button must stay usable, because the cancel button is
    // hidden there.
    FButtonOK->setEnabled(editable || fJustRead);
    FModelMaterials->SetReadOnly(!editable);
    ActionNewMaterial->setEnabled(editable);
    FMaterialToolBar->setVisible(editable);
    UpdateMaterialActions();
}

void TFormEditSeries::SetOnlyRead(bool Value) {
    fOnlyRead = Value;
    ApplyReadOnly();
    // Back in edit mode the flow direction follows the valve style.
    if (!Value && fInitialized) CheckValveStyle();
}

void TFormEditSeries::JustRead() {
    fJustRead = true;
    // Runs before the lines below, because it also sets the OK button and the toolbar; called
    // later it could overrule what this mode needs.
    ApplyReadOnly();
    FButtonCancel->setVisible(false);
    FButtonOK->setEnabled(true);
    FButtonOK->setDefault(true);
    LabelGermanDescription->setText(T(u"Beschreibung:"));
    LabelEnglishDescription->setText(T(u"Beschreibung:"));
    LabelGermanLink->setText(T(u"Link:"));
    LabelEnglishLink->setText(T(u"Link:"));
    UpdateLinkActions();
    FMaterialToolBar->setVisible(false);
}

// Shows or hides the sort number, its label and the hide box together. The constructor calls it
// with false, so they stay hidden until someone asks for them.
void TFormEditSeries::SetParKelvo(bool Value) {
    FParKelvo = Value;
    LabelSortOrder->setVisible(Value);
    cxDBSortOrder->setVisible(Value);
    cxCheckBoxHideSeries->setVisible(Value);
}

void TFormEditSeries::showEvent(QShowEvent* Event) {
    TFormFluvon::showEvent(Event);
    // The lists filled at Init may need more room than the stored size gives.
    const QSize needed = sizeHint();
    // Only grows, in each direction on its own: with 800 x 300 stored and 600 x 400 needed the
    // window gets 800 x 400. A larger stored size is kept.
    if (width() < needed.width() || height() < needed.height()) resize(size().expandedTo(needed));
}

void TFormEditSeries::ShowInfoPage() {
    FPages->setCurrentWidget(FPageInfo);
}

// ---- links, sound tables, materials ----------------------------------------------------

void TFormEditSeries::UpdateLinkActions() {
    // Only web addresses are ever opened, so only they enable "Gehe zu".
    ActionGoToEnglish->setEnabled(UWebLink::IsWebLink(Value("EnglishLink").toString()));
    ActionGoToGerman->setEnabled(UWebLink::IsWebLink(Value("GermanLink").toString()));
}

void TFormEditSeries::GoToLink(int32_t Link) {
    // Takes the text from the edit and not from the field, so an address just typed is used even
    // before it reaches the record. Any Link other than 0 means the German one.
    UWebLink::OpenWebLink((Link == 0 ? cxDBEditEnglishLink : cxDBEditGermanLink)->text());
}

QPushButton* TFormEditSeries::SoundTableButton(int32_t StateID) const {
    // Any StateID other than 1 gives the gas button, so callers have to pass 1 or 2.
    return StateID == 1 ? cxButtonEditLiqSoundTables : cxButtonEditGasSoundTables;
}

namespace {
bool HasStateRows(TClientDataSet* Corrections, int32_t StateID) {
    if (!Corrections->Active()) return false;
    TClientDataSet rows;
    // A clone is walked so the current correction row stays where it is. Only StateID is compared
    // below; the limit to one series has to come from the filter Init has set.
    rows.CloneCursor(Corrections, false);
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(QStringLiteral("StateID"))->AsInteger() == StateID) return true;
    return false;
}
} // namespace

void TFormEditSeries::UpdateSoundButtons() {
    for (int32_t state = 1; state <= 2; ++state) {
        QPushButton* button = SoundTableButton(state);
        const bool rows = HasStateRows(fDM->FOVSoundLevelSeries, state);
        // Starts from the palette of the window each time, not from the button's own, so the
        // colours of an earlier call do not carry over.
        QPalette palette = this->palette();
        palette.setColor(QPalette::Button,
                         rows ? palette.color(QPalette::Base) : palette.color(QPalette::Button));
        palette.setColor(QPalette::ButtonText,
                         rows ? palette.color(QPalette::Text) : palette.color(QPalette::Dark));
        button->setPalette(palette);
        // Holds the same fact the colours show, in a form that code can query.
        button->setProperty("HasRows", rows);
    }
}

void TFormEditSeries::OpenSoundTable(int32_t StateID) {
    if (!fInitialized) return;
    TClientDataSet* corrections = fDM->FOVSoundLevelSeries;
    // In read-only mode an empty table has nothing to show, so it is not opened; an editable
    // window opens it to enter the first rows.
    if (!Editable() && !HasStateRows(corrections, StateID)) return;
    // A save point of its own for this dialog: cancelling it drops only what was done in it, while
    // corrections accepted earlier stay. fSLCStartSavePoint remains the way back to the state at
    // Init.
    fSLCSavePoint = corrections->SavePoint();
    TFormSoundValueTable form(this);
    form.setWindowTitle(SoundTableButton(StateID)->text());
    form.InitSoundValueTable(fSeriesID, StateID, !Editable());
    if (form.exec() != QDialog::Accepted) corrections->SetSavePoint(fSLCSavePoint);
    // Rows may have been added or removed, so the colours are worked out again after either
    // result.
    UpdateSoundButtons();
}

void TFormEditSeries::UpdateMaterialActions() {
    // Deleting needs at least one row, adding only an initialised record. The tests run from left
    // to right, so before Init neither table nor model is asked.
    const bool rows = fInitialized && fDM->FOVMatCross->Active() && FModelMaterials->rowCount() > 0;
    ActionDeleteMaterial->setEnabled(Editable() && rows);
    ActionNewMaterial->setEnabled(Editable() && fInitialized);
}

bool TFormEditSeries::AddMaterial(const QString& MatNo, const QString& MatName) {
    TClientDataSet* materials = fDM->FOVMatCross;
    // These cases are refused without a message; only a material that is already assigned is
    // reported to the user.
    if (!Editable() || !fInitialized || MatNo.isEmpty() || !materials->Active()) return false;
    {
        TClientDataSet assigned;
        // The search runs on a clone, so the row selected in the grid stays current. It sees only
        // this series, whose rows Init has filtered, so the same material may belong to other
        // series.
        assigned.CloneCursor(materials, false);
        for (assigned.First(); !assigned.Eof(); assigned.Next())
            if (assigned.FieldByName(QStringLiteral("MatNo"))
                    ->AsString()
                    .compare(MatNo, Qt::CaseInsensitive) == 0) {
                YRKComCtrls::YRKMessageDlg(rsMaterialAssigned(MatNo), mtError, {mbOK}, 0);
                return false;
            }
    }
    // The new id is fetched before Append, while no half-filled row is open in the table.
    const int32_t id = fDM->GetMaxMCID();
    // Settles an edit still open in another row before the new one begins.
    materials->CheckBrowseMode();
    materials->Append();
    try {
        materials->FieldByName(QStringLiteral("MCID"))->SetAsInteger(id);
        // Besides linking the material to the series, this value lets the new row pass the
        // SeriesID filter; without it the row would not appear in the grid.
        materials->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(fSeriesID);
        materials->FieldByName(QStringLiteral("MatNo"))->SetAsString(MatNo);
        materials->FieldByName(QStringLiteral("MatName"))->SetAsString(MatName);
        materials->Post();
    } catch (...) {
        // Drops the incomplete row before the exception goes on, so the table is not left in
        // insert mode.
        materials->Cancel();
        throw;
    }
    UpdateMaterialActions();
    return true;
}

void TFormEditSeries::NewMaterial() {
    if (!Editable() || !fInitialized) return;
    // The dialog and the document behind it are built on first use and kept, so later calls skip
    // this block.
    if (!DMaterial) {
        fMaterialDocument = std::make_unique<TSCMMaterial>();
        fMaterialDocument->Storno();
        fMaterialDocument->SetActive(true);
        fMaterialSource = std::make_unique<TCalcSource>();
        // The chain has three links: the document holds the items, the source points to the
        // document, and the dialog works through the source. The source must have its document
        // before it is handed to the dialog.
        fMaterialSource->SetLinkedCalcModule(fMaterialDocument.get());
        DMaterial = new TDMaterial(this);
        DMaterial->setObjectName(QStringLiteral("DMaterial"));
        DMaterial->SetCalcSource(fMaterialSource.get());
        DMaterial->SetCaller(mdcValve);
        // Names the items that take the chosen material's name and number. The name is read back
        // below from the same item, so both places must use the same text.
        DMaterial->ItemNames()->SetMatName(QStringLiteral("EN13480Name"));
        DMaterial->ItemNames()->SetMatDINNo(QStringLiteral("EN13480No"));
    }
    DMaterial->Execute(nullptr);
    const QString matNo = DMaterial->MatNo();
    // No number after the dialog means there is nothing to assign.
    if (matNo.isEmpty()) return;
    TCalcItem* name = fMaterialDocument->CalcItemByName(QStringLiteral("EN13480Name"));
    AddMaterial(matNo, name ? name->GetText() : QString());
}

void TFormEditSeries::DeleteMaterial() {
    TClientDataSet* materials = fDM->FOVMatCross;
    if (!Editable() || !materials->Active() || materials->IsEmpty()) return;
    const QModelIndex current = FGridMaterials->currentIndex();
    const auto* sorted = static_cast<QSortFilterProxyModel*>(FGridMaterials->model());
    // The grid shows rows sorted by material number, the table has its own order: the first row on
    // screen may be row 4 of the model. Without this mapping another material would be deleted.
    const QModelIndex source = current.isValid() ? sorted->mapToSource(current) : QModelIndex();
    if (!source.isValid()) return;
    // An open edit is settled before the table moves to another record.
    materials->CheckBrowseMode();
    // Model rows count from 0 and record numbers from 1, so model row 4 is record 5.
    materials->SetRecNo(source.row() + 1);
    materials->Delete();
    UpdateMaterialActions();
}
