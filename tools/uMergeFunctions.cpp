/*
 * Connects the databases that hold user records with the merge modules that carry those records
 * into a new release. Install only stores a function in each database; a merge module is made
 * later, when that function is called. It therefore has to run before the first update that is to
 * merge.
 */
#include "tools/uMergeFunctions.h"

#include "core/database/DMAVActuator.h"
#include "core/database/DMActValve.h"
#include "core/database/DMElAct.h"
#include "core/database/DMMatDB.h"
#include "core/database/DMRuptureDiscsDB.h"
#include "core/database/DMSiVDB.h"
#include "core/database/cdsZeta.h"
#include "core/database/dmFMDB.h"
#include "core/database/dmValveDB.h"
#include "core/substances/CDSSubstances.h"
#include "modulebase/DMMatMerge.h"
#include "modulebase/DMProMerge.h"
#include "modulebase/DMResMerge.h"
#include "modules/actuatedvalves/DatamoduleAVAMerge.h"
#include "modules/actuatedvalves/DatamoduleAVVMerge.h"
#include "modules/controlvalves/DMVDatabaseMerger.h"
#include "modules/flowmeters/DatamoduleFMMerge.h"
#include "modules/rupturediscs/DMRDmerge.h"
#include "modules/safetyvalves/DMSIVDatabaseMerger.h"
#include "tools/DatamoduleAVEMerge.h"

namespace uMergeFunctions {

// The accessors' results are used without a null check, so all ten data modules must exist by now.
// The assignments don't depend on each other, so their order is free. The languages and
// DataModuleMaterial, which are also in the merger's list, get no function here.
void Install() {
    dmValveDB::DataModuleVDB()->SetDatabaseMergerFunction(
        Through<TDMVDatabaseMerger, &TDMVDatabaseMerger::VDatabaseMerger>());
    DMRuptureDiscsDB::DataModuleRuptureDiscsDB()->SetDatabaseMergerFunction(
        Through<TDMRDmerge, &TDMRDmerge::RDDatabaseMerger>());
    dmFMDB::DataModuleFMDB()->SetDatabaseMergerFunction(
        Through<TDMFMmerge, &TDMFMmerge::FMDatabaseMerger>());
    // This database and the next take a ready-made function from their own merge module's
    // namespace instead of one built by Through.
    DMActValve::DataModuleActValve()->SetDatabaseMergerFunction(
        DatamoduleAVVMerge::MergeFunction());
    DMAVActuator::DataModuleAVActuator()->SetDatabaseMergerFunction(
        DatamoduleAVAMerge::MergeFunction());
    DMElAct::DataModuleEActuator()->SetDatabaseMergerFunction(
        Through<TDMAVEmerge, &TDMAVEmerge::AVEDatabaseMerger>());
    DMSiVDB::DataModuleSIVDB()->SetDatabaseMergerFunction(
        Through<TDMSIVDatabaseMerger, &TDMSIVDatabaseMerger::SIVDatabaseMerger>());
    CDSSubstances::CDSSubstance()->SetDatabaseMergerFunction(
        Through<TDMProMerge, &TDMProMerge::PRODatabaseMerger>());
    DMMatDB::DataModuleMatDB()->SetDatabaseMergerFunction(
        Through<TDMMatMerge, &TDMMatMerge::MatDatabaseMerger>());
    // Through takes module and operation as template arguments, so the stored function captures
    // nothing and stays valid after Install returns.
    cdsZeta::DataModuleZeta()->SetDatabaseMergerFunction(
        Through<TDMResMerge, &TDMResMerge::ResDatabaseMerger>());
}

} // namespace uMergeFunctions
