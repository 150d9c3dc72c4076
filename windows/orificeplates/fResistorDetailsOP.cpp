/*
 * Connects the resistor stage table with the restriction-orifice document behind it. RefreshOp
 * passes the stage count of an operating point and the form's value lists to InitResistors.
 * ApplyChanges goes the other way: it collects the table rows into the same lists, corrects sizes
 * and pressures that are too low, hands the lists to the document and then refreshes the table.
 * The document is reached through GetSCM, which gives null for a document of another class, so its
 * callers test for that first.
 */
#include "windows/orificeplates/fResistorDetailsOP.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/throttling/CMResistorListViews.h"
#include "modules/throttling/MCMOrificePlates.h"
#include "modules/throttling/SCMOrificePlates.h"
#include "modules/throttling/uResistor.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QTableView>

namespace {

// The table shows the document's single operating point as point 0.
constexpr int32_t cFirstOp = 0;

} // namespace

TFormResistorDetailsOP::TFormResistorDetailsOP(QWidget* AOwner)
    : TFormResistorDetailsCustom(AOwner) {
    setObjectName(QStringLiteral("FormResistorDetailsOP"));
    SetMethodCaptions(BasicDecl::CResistorCalcKindOp);
}

TSCMOrificePlates* TFormResistorDetailsOP::GetSCM() const {
    return qobject_cast<TSCMOrificePlates*>(fSCM.data());
}

QString TFormResistorDetailsOP::GetPFieldName() const {
    return CMResistorListViews::RFN(cigp2);
}

QString TFormResistorDetailsOP::GetInputFieldName() const {
    const TSCMOrificePlates* scm = GetSCM();
    if (!scm) return CMResistorListViews::RFN(cigd);
    TMCMOrificePlates* m = scm->MCMOrificePlates1();
    if (m->ResistorType()->GetSwitchStatus() != rtSilencerDirect)
        return CMResistorListViews::RFN(cigd);
    // The bore number has one field for liquid and another for every other phase. ApplyChanges
    // chooses between the same two fields when it reads the numbers back, so both places have to
    // change together.
    return m->Phase()->GetSwitchStatus() != phLiquid ? CMResistorListViews::RFN(cign)
                                                     : CMResistorListViews::RFN(ciln);
}

void TFormResistorDetailsOP::SetResistorCalcKind(TEResistorCalcKind Value) {
    TFormResistorDetailsCustom::SetResistorCalcKind(Value);
    // Without a restriction-orifice document just the base class step takes effect and no switch
    // is set.
    if (TSCMOrificePlates* scm = GetSCM())
        scm->MCMOrificePlates1()->ResistorCalcKind()->SetSwitchStatus(Value);
}

void TFormResistorDetailsOP::RefreshOp(int32_t Op) {
    TSCMOrificePlates* scm = GetSCM();
    if (!scm) return;
    const std::vector<tAResistor>* stages = scm->GetResistorList(Op);
    // A missing stage list is passed on as a count of 0, so InitResistors also runs for an
    // operating point without stages.
    InitResistors(scm, fNoOfValidOps, fResistorCalcKind, fResistorKvList, fResistorDList,
                  fResistorNList, fResistorP1List, fResistorDNList, fIdentifier,
                  fDescriptionListView, stages ? int32_t(stages->size()) : 0, Op,
                  scm->MCMOrificePlates1()->Kv()->GetShortCaption());
}

bool TFormResistorDetailsOP::ApplyChanges(int32_t Op) {
    TSCMOrificePlates* scm = GetSCM();
    // True means that nothing had to be corrected, which also holds when the document or one of
    // the five lists is missing: nothing is read or written then.
    if (!scm || !fResistorKvList || !fResistorDList || !fResistorNList || !fResistorP1List ||
        !fResistorDNList)
        return true;
    TMCMOrificePlates* m = scm->MCMOrificePlates1();
    // A missing list becomes an empty one: stageCount is then 0, no stage counts as undersized and
    // no pressure is raised.
    const std::vector<tAResistor> stages = [&] {
        const std::vector<tAResistor>* list = scm->GetResistorList(Op);
        return list ? *list : std::vector<tAResistor>{};
    }();
    const int32_t stageCount = int32_t(stages.size());
    const bool liquid = m->Phase()->GetSwitchStatus() == phLiquid;
    const auto type = teResistorType(m->ResistorType()->GetSwitchStatus());
    const TCalcParameter* p1 = m->P1();
    const QString numberField =
        liquid ? CMResistorListViews::RFN(ciln) : CMResistorListViews::RFN(cign);

    bool sizeRaised = false;
    bool pressureRaised = false;
    int32_t raisedStage = 0;
    // The inlet pressure p1 is read from the current row before the loop makes its own start, so
    // the cursor has to be on the first row.
    ClientDataSet1->First();
    const bool undersized = std::any_of(stages.begin(), stages.end(), [](const tAResistor& s) {
        // An undefined minimum compares as below.
        return !(s.fnDN >= s.fnDNcalc / cDNTolerance);
    });
    // A stage below its minimum size starts the write-back even when no cell was edited.
    if (HasChanges() || undersized) {
        cxGrid1->setUpdatesEnabled(false);
        // The guard turns painting on again however the block is left, also by an exception. It
        // outlives the RefreshOp call at the end of the block, so the grid is not painted with
        // half-written values.
        const auto updates = qScopeGuard([this] { cxGrid1->setUpdatesEnabled(true); });
        fResistorKvList->clear();
        fResistorDList->clear();
        fResistorNList->clear();
        fResistorP1List->clear();
        fResistorDNList->clear();
        // The pressure list holds one entry more than the table has rows: p1 of the first row,
        // then the outlet pressure of each row. Three rows give four values, so this entry must go
        // in before the loop.
        if (Op < 2) fResistorP1List->push_back(FieldValue(CMResistorListViews::RFN(cigp1), p1));
        const TCalcParameter* dnv = scm->CalcParameterByName(QStringLiteral("DNV"));
        int32_t i = 0;
        for (ClientDataSet1->First(); !ClientDataSet1->Eof(); ClientDataSet1->Next(), ++i) {
            fResistorKvList->push_back(FieldValue(CMResistorListViews::RFN(cigKv), m->Kv()));
            fResistorDList->push_back(FieldValue(CMResistorListViews::RFN(cigd), m->D()));
            fResistorNList->push_back(FieldValue(numberField, m->nBores()));
            // Rows past the document's stage count still give Kv, bore and bore number, but have
            // no stage to take a nominal size from.
            if (i < stageCount) {
                const tAResistor& stage = stages[std::size_t(i)];
                Extended size = MathUtil::NA();
                if (StageSize(type, stage, liquid, dnv, size, sizeRaised))
                    fResistorDNList->push_back(size);
            }
            if (Op < 2) {
                Extended pressure = FieldValue(CMResistorListViews::RFN(cigp2), p1);
                // The last stage is left out: of three stages, i = 0 and i = 1 are checked. An
                // undefined pressure compares as not below and is kept as it is.
                if (i < stageCount - 1 && fResistorCalcKind == rkDesignP1 &&
                    pressure < stages[std::size_t(i)].fpv2) {
                    pressure = stages[std::size_t(i)].fpv2 * cAboveVapourPressure;
                    // Keeps the first raised stage, counted from 1, for the message. If stages 1
                    // and 2 are both raised, the message names 1.
                    if (!pressureRaised) raisedStage = i + 1;
                    pressureRaised = true;
                }
                fResistorP1List->push_back(pressure);
            }
        }
        scm->SetResistorKvValues(*fResistorKvList, false);
        scm->SetResistorDValues(*fResistorDList, false);
        scm->SetResistorNValues(*fResistorNList, false);
        scm->SetResistorDNValues(*fResistorDNList, false);
        // For Op 2 and above the pressure list was cleared and not filled again, so it must not
        // replace the document's pressures.
        if (Op < 2) scm->SetResistorP1Values(*fResistorP1List, false);
        RefreshOp(Op);
    }
    ActionEditResistorsExecute();
    // In the other calculation kinds the flag stands for another finding: the last stage but one
    // is flashing, which is index 1 of three stages. The list is fetched again because the values
    // written above may have changed it.
    if (fResistorCalcKind != rkDesignP1) {
        const std::vector<tAResistor>* now = scm->GetResistorList(Op);
        pressureRaised = Op == cFirstOp && now && now->size() >= 2 &&
                         (*now)[now->size() - 2].fFlowstate == fsFlashing;
    }
    if (pressureRaised) {
        const QString text =
            fResistorCalcKind == rkDesignP1
                ? Rtl::Translate(
                      QStringLiteral("Der Nachdruck des %d. Widerstands wurde auf den Siededruck "
                                     "angehoben."))
                      .replace(QStringLiteral("%d"), QString::number(raisedStage))
                : Rtl::Translate(QStringLiteral(
                      "Die Widerstandsberechnung fuer zweiphasige Stroemung wird nicht "
                      "unterstuetzt."));
        YRKComCtrls::YRKMessageDlg(text, mtInformation, {mbOK}, 0);
        return false;
    }
    if (sizeRaised) {
        YRKComCtrls::YRKMessageDlg(
            Rtl::Translate(QStringLiteral("Die Nennweite des Widerstands wurde auf die "
                                          "konstruktionsbedingte Mindestnennweite angehoben.")),
            mtInformation, {mbOK}, 0);
        return false;
    }
    return true;
}
