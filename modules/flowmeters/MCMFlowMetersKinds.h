// The item classes of the flow-element main module's table, by the kind
// each row names, for the classes that declare the table's items: the main
// module and the document that publishes them.
#pragma once

#include <QtCore/qobjectdefs.h>

class TCalcListSwitch;
class TCalcSwitch;
class TDataMultiSwitch;
class TInOutParameter;
class TInputParameter;
class TMatDataMultiSwitch;
class TModifyParameter;
class TOutputParameter;
class TOverruleParameter;
class tCalcString;
class tPitotZetaModifyParameter;

#define MF_CLASS_Lst TCalcListSwitch
#define MF_CLASS_Dat TDataMultiSwitch
#define MF_CLASS_Mat TMatDataMultiSwitch
#define MF_CLASS_Sw TCalcSwitch
#define MF_CLASS_Txt tCalcString
#define MF_CLASS_In TInputParameter
#define MF_CLASS_IO TInOutParameter
#define MF_CLASS_Mod TModifyParameter
#define MF_CLASS_Ovr TOverruleParameter
#define MF_CLASS_Out TOutputParameter
#define MF_CLASS_Zeta tPitotZetaModifyParameter

Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkItems.h")
Q_MOC_INCLUDE("modulebase/UDBMaterialInterface.h")
Q_MOC_INCLUDE("modules/flowmeters/UDBPitotInterface.h")
