# Test sources compiled alone instead of with others of their program in one
# unit, for file-local helpers, constants or meta-objects whose names another
# source of its program uses too. Most test sources keep such names apart in
# a namespace named after the file; those that declare classes with
# meta-objects, whose class names the code under test reads (help ids, stored
# settings, streamed components), keep those classes outside such a namespace
# and give their other file-local helpers names of their own. The module
# window frame's test stands in a panel of its own for the class the frame
# looks for by the name "TAddDatasPanel", whose header other sources of its
# program include.
set(fluvon_tests_compiled_alone
  tests/core/windows/FFluvonFrameTest.cpp
  # The cases of the safety-valve and rupture-disc selection that the
  # automation tests share see an engine (below): apart from the table layer.
  tests/modules/rupturediscs/RDSelectionCase.cpp
  tests/modules/safetyvalves/SafetyValveSelectionCase.cpp
)

# The safety-valve and rupture-disc engines name a flash type "ftUnknown" as
# the table layer names a field type, so no unit of their test programs may
# see both headers. These test sources see the table layer; the others of the
# two programs see an engine or neither, and each side is compiled in units
# of its own (fluvon_tests_units_by_side).
set(fluvon_tests_with_table_layer
  tests/modules/rupturediscs/CMRDDatabaseLookupTest.cpp
  tests/modules/rupturediscs/DMRDmergeTest.cpp
  tests/modules/rupturediscs/DMRuptureDiscsSpreadsheetTest.cpp
  tests/modules/rupturediscs/DMRuptureDiscsXlsTest.cpp
  tests/modules/rupturediscs/RDConversionTest.cpp
  tests/modules/rupturediscs/UDBRuptureDiscInterfaceLocateTest.cpp
  tests/modules/rupturediscs/URDSelectionTest.cpp
  tests/modules/rupturediscs/fEditRDSeriesDisplayTest.cpp
  tests/modules/rupturediscs/fEditRDSeriesTest.cpp
  tests/modules/rupturediscs/fRDReferenceDialogsDisplayTest.cpp
  tests/modules/rupturediscs/fRDReferenceDialogsTest.cpp
  tests/modules/rupturediscs/fRuptureDiscDataBaseTest.cpp
  tests/modules/safetyvalves/CMSIVDatabaseTest.cpp
  tests/modules/safetyvalves/DMSIVDatabaseMergerTest.cpp
  tests/modules/safetyvalves/DMSiVSpreadsheetTest.cpp
  tests/modules/safetyvalves/DMSiVTest.cpp
  tests/modules/safetyvalves/SCMaSValveDBTest.cpp
  tests/modules/safetyvalves/SCMaSValveTest.cpp
  tests/modules/safetyvalves/SIVDBConversionTest.cpp
  tests/modules/safetyvalves/UDBSafetyValvesInterfaceLocateTest.cpp
  tests/modules/safetyvalves/USIVSelectionFilterTest.cpp
  tests/modules/safetyvalves/fEditSiVSeriesDisplayTest.cpp
  tests/modules/safetyvalves/fEditSiVSeriesTest.cpp
  tests/modules/safetyvalves/fRefTableDialogDisplayTest.cpp
  tests/modules/safetyvalves/fRefTableDialogTest.cpp
  tests/modules/safetyvalves/fSafetyValveDataBaseDisplayTest.cpp
  tests/modules/safetyvalves/fSafetyValveDataBaseTest.cpp
)
