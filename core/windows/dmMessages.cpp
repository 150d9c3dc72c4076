/*
 * Keeps the program's message texts in memory and finds the one that fits a message number and a
 * calculation kind. DataModuleMessages builds the single catalogue on first use: the records
 * written into the code come first, then a table file, when it can be read, takes the place of all
 * of them. Append and Clear keep two indexes in step with the record list, and Locate reads those
 * indexes. LoadDatabase reloads the table later under the write lock of ThreadSyncMessages, while
 * SaveDatabase writes the records out in the same table layout. A queued call at program start
 * makes the catalogue as soon as the event loop runs.
 */
#include "core/windows/dmMessages.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/text/StrFuncFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>

#include <memory>
#include <span>

// A new module holds no records until AppendFrameworkMessages or LoadTable fills it. An owner
// deletes the module in the usual Qt way; DataModuleMessages passes none, because a unique_ptr
// already owns its catalogue.
TDataModuleMessages::TDataModuleMessages(QObject* AOwner) : QObject(AOwner) {}

TDataModuleMessages::~TDataModuleMessages() = default;

// The one place where a record enters the catalogue. Both maps hold positions in fRecords, not
// copies, so a record must not be added, moved or removed behind their back. A second record with
// the same number and kind is stored, and written by SaveDatabase, but Locate keeps finding the
// first.
void TDataModuleMessages::Append(const TMessageRecord& Record) {
    // size() is read before the push_back and so is the position the new record is about to get:
    // with 5 records stored, the new one is entered as 5. Moving the push_back up would make both
    // maps point one place too far. try_emplace leaves an existing entry alone, so the earlier
    // record wins.
    fIndex.try_emplace(Key(Record.No, Record.ModulNo), fRecords.size());
    // Remembers the first record of a number whatever its kind, for the last step of Locate.
    fFirst.try_emplace(Record.No, fRecords.size());
    fRecords.push_back(Record);
}

// The three containers are emptied together, since the positions in the maps mean nothing without
// the records. Pointers that Locate gave out earlier are dead after this.
void TDataModuleMessages::Clear() {
    fRecords.clear();
    fIndex.clear();
    fFirst.clear();
}

// Searches from the special to the general: the record of the asked kind, then the one for all
// kinds (-1), then the first record of that number under another kind. Null means that the number
// is unknown or the catalogue is not active. The result points into fRecords, so the caller must
// be done with it before the records are replaced; LoadDatabase does that under the write lock.
const TMessageRecord* TDataModuleMessages::Locate(int32_t No, int32_t ModulNo) const {
    // An inactive catalogue answers like an empty one, though its records are still there.
    if (!fActive) return nullptr;
    // With the built-in records, 934 asked for ckPressureLoss gives the text about the suction
    // height, because that kind has a record of its own. Asked for ckFlowMeters, which has none
    // for 934, the second round finds the general "§1 ist groesser als §2.". A kind of -1 just
    // looks up the same key twice.
    for (const int32_t kind : {ModulNo, -1}) {
        // A kind below -1 is no kind that could be looked up; it is skipped, and the search goes
        // on with the general record.
        if (kind < -1) continue;
        if (const auto it = fIndex.find(Key(No, kind)); it != fIndex.end())
            return &fRecords[it->second];
    }
    // Reached when the number has neither a record of the kind nor a general one. The built-in
    // tables give a general record to each number they also word for a kind, so among them this
    // step finds nothing new; a table from a file may hold a number for a single kind, and its
    // text is better than none.
    const auto it = fFirst.find(No);
    return it == fFirst.end() ? nullptr : &fRecords[it->second];
}

namespace {

// The table's layout: number, language, calculation kind, text, type, help context.
void DeclareFields(TClientDataSet& Table) {
    // LoadTable and SaveDatabase both start from this layout, so a field renamed or retyped here
    // changes what is read and what is written at once, and the names must match those given to
    // FieldByName there.
    Table.FieldDefs().Add(QStringLiteral("No"), ftInteger);
    // The language is a text of two characters, although the record keeps it as a number; hence
    // the conversions on loading and saving.
    Table.FieldDefs().Add(QStringLiteral("LanguageNo"), ftWideString, 2);
    Table.FieldDefs().Add(QStringLiteral("ModulNo"), ftInteger);
    // The field is declared with 255 characters, so a longer message text does not fit the table
    // layout.
    Table.FieldDefs().Add(QStringLiteral("Text"), ftWideString, 255);
    Table.FieldDefs().Add(QStringLiteral("TypeNo"), ftInteger);
    Table.FieldDefs().Add(QStringLiteral("HelpNo"), ftInteger);
    // Creates the empty table from the definitions above and opens it; this has to come after the
    // last Add and before rows are appended.
    Table.CreateDataSet();
}

} // namespace

// The path of the message table in Folder, built from DataSetName and ".CDS". An empty Folder
// stands for the program's own directory.
QString TDataModuleMessages::TableFileName(const QString& Folder) {
    QString folder = Folder;
    // Qt knows the program's directory only once an application object exists. Without one the
    // folder stays empty, and the name is built without a directory of the program.
    if (folder.isEmpty() && QCoreApplication::instance())
        folder = QCoreApplication::applicationDirPath();
    return StrFunc::MakeFilePath(folder, u'/') + DataSetName() + QStringLiteral(".CDS");
}

// Replaces the whole catalogue by the rows of the file, or leaves it as it was and returns false.
// Nothing is merged: a built-in number that the file lacks is unknown afterwards. It takes no lock
// itself; LoadDatabase holds the write lock around it, and DataModuleMessages calls it before
// anyone else can see the object.
bool TDataModuleMessages::LoadTable(const QString& FileName) {
    try {
        TClientDataSet table;
        DeclareFields(table);
        table.LoadFromFile(FileName);
        // The rows are gathered here first. An error at any row, say the 200th, then leaves the
        // method before Clear, and the catalogue still has its complete former content instead of
        // 199 new records.
        std::vector<TMessageRecord> records;
        for (table.First(); !table.Eof(); table.Next()) {
            TMessageRecord record;
            record.No = table.FieldByName(QStringLiteral("No"))->AsInteger();
            // toInt gives 0 for a text that is no number, the empty one included. That fits
            // SaveDatabase, which leaves the field unset for 0, so a language of 0 survives saving
            // and loading.
            record.LanguageNo = table.FieldByName(QStringLiteral("LanguageNo"))->AsString().toInt();
            record.ModulNo = table.FieldByName(QStringLiteral("ModulNo"))->AsInteger();
            record.Text = table.FieldByName(QStringLiteral("Text"))->AsString();
            record.TypeNo = table.FieldByName(QStringLiteral("TypeNo"))->AsInteger();
            record.HelpNo = table.FieldByName(QStringLiteral("HelpNo"))->AsInteger();
            records.push_back(record);
        }
        // From here on the former records are gone; reading the file is finished by now. A table
        // without rows counts as loaded too and leaves the catalogue empty.
        Clear();
        // Append rebuilds both indexes in the order of the file, so of two rows with the same
        // number and kind the upper one is found.
        for (const TMessageRecord& record : records)
            Append(record);
        // Set on success only; a failed attempt leaves the flag as it was.
        fLoadedFromFile = true;
        return true;
    } catch (const Exception&) {
        // The records built into the program stay.
        return false;
    }
}

// Shared by LoadDatabase and the queued box of DataModuleMessages, so both word the failure alike.
// LoadTable reports a missing file and an unreadable one by the same false, so this text appears
// for either.
QString TDataModuleMessages::NotFoundText(const QString& FileName) {
    return FileName + QStringLiteral(" not found!");
}

// Loads the table from Folder on request and tells the user when that fails. The records in use
// stay in that case, so the program can go on with them.
bool TDataModuleMessages::LoadDatabase(const QString& Folder) {
    // In this state no file is read and no box is shown; the false does not mean that a load was
    // tried.
    if (YRKProcs::RunningInVCL()) return false;
    const QString fileName = TableFileName(Folder);
    bool loaded = false;
    {
        // Held for the exchange of the records only. A reader that takes the same lock sees either
        // the old catalogue or the new one, not the moment between Clear and the last Append.
        QWriteLocker lock(&dmMessages::ThreadSyncMessages());
        loaded = LoadTable(fileName);
    }
    // Stands after the block that holds the lock. A box waits for the user, and with the write
    // lock still held a lookup made meanwhile under the read lock would have to wait as long as
    // the box is open.
    if (!loaded) YRKComCtrls::YRKMessageDlg(NotFoundText(fileName), mtError, {mbOK}, 0);
    return loaded;
}

// Writes the records in use, built in or loaded, in the layout that LoadTable reads. They go out
// in the order of fRecords, repeated ones included, so that a later load ends with the same record
// found for each number and kind. Errors of the table or the file are not caught here and reach
// the caller.
void TDataModuleMessages::SaveDatabase(const QString& FileName) const {
    TClientDataSet table;
    DeclareFields(table);
    // Without the change log the file holds plain rows, not a history of insertions on top of an
    // empty table.
    table.SetLogChanges(false);
    for (const TMessageRecord& record : fRecords) {
        table.Append();
        table.FieldByName(QStringLiteral("No"))->SetAsInteger(record.No);
        // 0 leaves the field unset rather than storing the text "0"; LoadTable turns the empty
        // text back into 0.
        if (record.LanguageNo != 0)
            table.FieldByName(QStringLiteral("LanguageNo"))->SetAsString(QString::number(record.LanguageNo));
        // The general kind is written as -1 like any other number, because Locate looks for
        // exactly that value after the next load.
        table.FieldByName(QStringLiteral("ModulNo"))->SetAsInteger(record.ModulNo);
        table.FieldByName(QStringLiteral("Text"))->SetAsString(record.Text);
        table.FieldByName(QStringLiteral("TypeNo"))->SetAsInteger(record.TypeNo);
        table.FieldByName(QStringLiteral("HelpNo"))->SetAsInteger(record.HelpNo);
        table.Post();
    }
    table.SaveToFile(FileName);
}

// Fills the catalogue with the texts the program brings along, so that messages have a wording
// even without the table file. It only appends: called twice, it would store each record twice.
// The tables before cActuatedValveOwn hold general records, found for a kind that has no record of
// its own; those from there on belong to one kind each. Before a number is added, look through all
// general tables, for a second general record of the same number is never found.
void TDataModuleMessages::AppendFrameworkMessages() {
    // §0 is the message's main item (its short caption), $0 its value.
    struct TEntry {
        int32_t No;
        // The type goes into the record with the text and belongs to the number, not to the
        // caller: 1808 and 1809 share one text, yet the first is a warning and the second a
        // calculation error.
        tCalcMessageType Type;
        // A UTF-16 literal, so that characters such as §, ° or the Δ in 989 reach the QString
        // unchanged through fromUtf16. That call copies the text; the record does not depend on
        // the table afterwards.
        const char16_t* Text;
    };
    // Turns the entries of a table into records of one kind; leaving ModulNo out makes them
    // general. Language and help context are 0 for all of them. The values in the braces are
    // positional and follow the record's order: number, language, kind, text, type, help context.
    const auto appendAll = [this](std::span<const TEntry> Entries, int32_t ModulNo = -1) {
        for (const TEntry& e : Entries)
            Append({e.No, 0, ModulNo, QString::fromUtf16(e.Text), int32_t(e.Type), 0});
    };
    // Message numbers are fixed identities that the calculations post, so a text may be reworded
    // but a number must not be given to another meaning. The placeholders count as part of the
    // number's contract too: a caller of 119 hands over exactly two texts.
    static const TEntry cEntries[] = {
        {101, cmMissingParameter, u"Bitte geben Sie einen Wert fuer §0 ein."},
        {102, cmHint, u"§0 ist ein Naeherungswert."},
        {103, cmCalculationError, u"§0 kann nicht berechnet werden."},
        {104, cmHint, u"§0 weicht vom typischen Wert ab."},
        {118, cmCalculationError,
         u"Der Eintrag \"$0\" fuer §0 ist nicht in der Auswahlliste oder passt nicht zum Ventil."},
        {119, cmWarning, u"§0 liegt ausserhalb des empfohlenen Bereichs von %s bis %s."},
        {120, cmOutOfBounds, u"§0 liegt ausserhalb des gueltigen Bereichs von %s bis %s."},
        {139, cmHint, u"§0 weicht von der Voreinstellung ab."},
        {925, cmHint, u"§0 ist nicht mehr aktuell."},
    };
    // The medium step module's numbers; §1, §2 ... are the further items it lists.
    static const TEntry cMediumEntries[] = {
        {99, cmCalculationError,
         u"Medien der Art \"%s\" sind in dieser Berechnung nicht zulaessig."},
        {100, cmCalculationError, u"Das Medium \"$0\" ist in dieser Berechnung nicht zulaessig."},
        {110, cmCalculationError,
         u"Fluessigkeit erwartet, aber der Druck §1 liegt nicht ueber dem Dampfdruck §2."},
        {111, cmCalculationError, u"Fluessigkeit erwartet, aber die Temperatur §1 liegt ueber §2."},
        {112, cmCalculationError, u"Die Phase ist nicht bestimmt."},
        {113, cmCalculationError, u"Feuchtes Gas unter 0 °C kann nicht berechnet werden."},
        {114, cmCalculationError,
         u"Feststoff: die Temperatur §1 liegt unter der Tripelpunkttemperatur §2."},
        {115, cmCalculationError, u"Die Feuchte liegt ueber der Saettigung (§1 bei §2)."},
        {116, cmCalculationError,
         u"Gas oder Dampf erwartet, aber der Druck §1 liegt ueber dem Dampfdruck §2."},
        {117, cmCalculationError,
         u"Gas oder Dampf erwartet, aber die Temperatur §1 liegt nicht ueber der "
         u"Siedetemperatur §2."},
        {122, cmWarning, u"Gas unter 3 °C: Kondensation oder Vereisung ist moeglich."},
        {124, cmWarning, u"Zweiphasiger Zustand: §2 liegt zwischen §1 und §3."},
        {125, cmWarning, u"Zweiphasiger Zustand."},
        {126, cmCalculationError,
         u"Zweiphasiger Zustand nicht erwartet: §2 liegt zwischen §1 und §3."},
        {127, cmCalculationError, u"Zweiphasiger Zustand nicht erwartet."},
        {128, cmHint,
         u"Die externe Stoffdatenbibliothek ist vorhanden, wird aber nicht verwendet."},
        {129, cmCalculationError, u"Die externe Stoffdatenbibliothek meldet einen Fehler."},
        {131, cmWarning, u"GERG-2004: der Wasseranteil des Erdgases liegt ueber 0,1."},
        {136, cmCalculationError, u"Die externe Gemischberechnung meldet den Fehler 117."},
        {137, cmHint, u"Die Stoffwerte werden mit der NIST-Bibliothek berechnet."},
        {140, cmHint, u"Die Stoffwerte werden mit der externen Stoffdatenbibliothek berechnet."},
        {146, cmHint, u"Geloestes Gas: der Dampfdruck stammt aus den Stoffdaten."},
        {147, cmHint, u"Geloestes Gas: der Dampfdruck ist eingegeben."},
        {148, cmCalculationError, u"§1 liegt ueber dem Bereich der Loesungsdaten."},
        {149, cmCalculationError, u"§1 liegt unter dem Bereich der Loesungsdaten."},
        {150, cmHint, u"Fuer dieses Medium liegt kein Wert fuer §0 vor."},
        {-10703, cmCalculationError, u"§1 liegt unter der Anwendungsgrenze §2 der Stoffdaten."},
        {-10704, cmCalculationError, u"§1 liegt ueber der Anwendungsgrenze §2 der Stoffdaten."},
        {-10803, cmWarning, u"§1 liegt unter der Anwendungsgrenze §2 der Stoffdaten."},
        {-10804, cmWarning, u"§1 liegt ueber der Anwendungsgrenze §2 der Stoffdaten."},
        {-10903, cmCalculationError,
         u"§1 liegt unter der Anwendungsgrenze §2 der externen Stoffdatenbibliothek."},
        {-10904, cmCalculationError,
         u"§1 liegt ueber der Anwendungsgrenze §2 der externen Stoffdatenbibliothek."},
    };
    // 119 and 120 both expect the lower limit first: with "1" and "5", 120 ends in "von 1 bis 5.".
    // They differ in weight, a warning outside the recommended range against cmOutOfBounds outside
    // the valid one. The order of the general tables has no effect as long as a number stands in
    // one of them only.
    appendAll(cEntries);
    // Equality falls on one side of each pair: a pressure equal to the vapour pressure fits 110
    // (liquid expected, "nicht ueber") but not 116 (gas expected, "ueber"). 124 and 125 warn of a
    // two-phase state that 126 and 127 call an error. Among the negative numbers a last digit of 3
    // means below the limit and 4 above it; -1070x are errors and -1080x the same texts as
    // warnings. They stay clear of the library errors added at the end, which reach down to
    // -10255.
    appendAll(cMediumEntries);
    // The noise modules': 967 carries the limit that applies and the default limit.
    static const TEntry cNoiseEntries[] = {
        {123, cmWarning,
         u"Die Temperatur in der Vena contracta liegt unter 3 °C: AGA8-92 ist dort nicht "
         u"gesichert."},
        {967, cmWarning,
         u"§0 liegt unter der eingegebenen Grenze von %s, aber ueber der Voreinstellung von "
         u"%s: Schaeden durch hohe Geschwindigkeit sind moeglich."},
        {9963, cmWarning,
         u"Zweiphasige Stroemung am Austritt: §0 gilt dafuer nicht, der Schallpegel ist nur "
         u"eine Abschaetzung."},
        {9980, cmWarning,
         u"Mehrstufenventil ohne Daten der letzten Stufe: §0 wird fuer eine einstufige "
         u"Drosselung berechnet."},
    };
    // 967 describes a value between two limits, the entered one first: with an entered limit of
    // 100, a default of 80 and a value of 90, it reads "Grenze von 100, aber ueber der
    // Voreinstellung von 80". Swapped arguments would still format, but state the opposite.
    appendAll(cNoiseEntries);
    // The material data module's: 107 when the material has no modulus of
    // elasticity of its own at the temperature (undefined or estimated); 105
    // when a strength of the material is not known at the temperature, the
    // temperature as format argument, 106 the same for the creep strength
    // with the time first.
    static const TEntry cMaterialEntries[] = {
        {105, cmCalculationError, u"§0 bei %s ist fuer den Werkstoff nicht bekannt."},
        {106, cmCalculationError, u"§0 fuer %s bei %s ist fuer den Werkstoff nicht bekannt."},
        {107, cmHint,
         u"Fuer diesen Werkstoff ist kein Elastizitaetsmodul §0 bekannt; der Wert ist nur "
         u"geschaetzt."},
    };
    // 105 takes one text and 106 two, so the numbers cannot be exchanged without changing the
    // arguments as well. 107 is merely a hint because a value, though an estimated one, is there;
    // with 105 and 106 there is none.
    appendAll(cMaterialEntries);
    // The limit pair that every module uses: §1 is the tested item, §2 the
    // limit it is held against (a material limit, the other pressure, the
    // pipe size ...). The leading item only says where the message shows.
    // 943 says the same for a limit that must be undercut (the injection
    // water against the steam, a thermowell's bore against its diameter).
    static const TEntry cLimitEntries[] = {
        {903, cmWarning, u"§1 liegt unter §2."},
        {904, cmWarning, u"§1 liegt ueber §2."},
        {943, cmWarning, u"§1 ist nicht kleiner als §2."},
        {1702, cmWarning, u"§2 ist nicht kleiner als §1."},
    };
    // 943 and 1702 make the same statement with the items changed over, so the number chosen
    // decides the order in which the items must be listed. Both include equality: with 20 for §1
    // and 20 for §2, 943 applies, while neither 903 nor 904 does.
    appendAll(cLimitEntries);
    // The pipe wall and pressure-rating checks.
    static const TEntry cPipeEntries[] = {
        {108, cmWarning, u"Die Wanddicke §1 ist nicht kleiner als der halbe Aussendurchmesser §2."},
        {121, cmWarning, u"§0 ist nicht zulaessig."},
        {1701, cmWarning,
         u"Die Wanddicke §2 ist nicht kleiner als der halbe Aussendurchmesser (§0): §1 kann "
         u"nicht berechnet werden."},
    };
    // 108 and 1701 rest on the same comparison but number their items differently: the wall is §1
    // in the first and §2 in the second, where §1 is the result that cannot be had. A wall of 30
    // mm in a pipe of 60 mm outside diameter already fits both, since half of 60 is 30 and the
    // wall is not smaller.
    appendAll(cPipeEntries);
    // The characteristics fit.
    static const TEntry cRegressionEntries[] = {
        {2201, cmMissingParameter,
         u"Fuer die Anpassung an §0 sind mindestens 2 Messpunkte noetig."},
        {2202, cmCalculationError,
         u"Diese Funktionsart braucht positive Werte von §2; ein Messpunkt hat einen Wert kleiner "
         u"oder gleich 0."},
    };
    // 2201 is a missing parameter, not an error, because the user can cure it by entering more
    // points: one point is too few, two are enough. 2202 includes a value of exactly 0.
    appendAll(cRegressionEntries);
    // The control-valve document's: the valve step, the flow states, the
    // characteristics, the pipe and reducer checks and the reliability
    // messages. The reliability messages per point carry the point number
    // and, from 9991 on, the list of causes as their format arguments.
    static const TEntry cControlValveEntries[] = {
        {130, cmWarning,
         u"Die Austrittstemperatur liegt nicht ueber der Tripelpunkttemperatur des Mediums (§0)."},
        {132, cmWarning, u"§0 liegt ueber der kritischen Temperatur des Mediums."},
        {134, cmHint, u"§0: die gewaehlte Norm ist veraltet."},
        {138, cmWarning,
         u"§0 kann nicht berechnet werden: es fehlen Daten fuer die Zuverlaessigkeitsanalyse."},
        {141, cmHint, u"§0 ist von Hand eingetragen, das Ventil stammt aber aus der Datenbank."},
        {142, cmHint, u"§0 ist von Hand eingetragen, das Ventil stammt aber aus der Datenbank."},
        {143, cmHint, u"§0 ist von Hand eingetragen, das Ventil stammt aber aus der Datenbank."},
        {145, cmWarning, u"Die aktuelle Armatur erfuellt das Kriterium §0 nicht."},
        {901, cmCalculationError,
         u"Der Ausgangsdruck kann fuer den Durchfluss §0 nicht berechnet werden."},
        {902, cmCalculationError, u"Der Ausgangsdruck kann mit §0 nicht berechnet werden."},
        {905, cmWarning, u"§1 ist zu gross fuer §2."},
        {906, cmWarning, u"§1 ist zu klein fuer §2."},
        {910, cmWarning,
         u"Der Rohrgeometriefaktor liegt unter 0,99: die Reduzierstuecke mindern den Durchfluss."},
        {911, cmWarning, u"Die Stroemung ist eine Pfropfenstroemung."},
        {912, cmWarning, u"Die Stroemungsform laesst mechanische Schaeden erwarten."},
        {913, cmWarning,
         u"Die Stroemung liegt im Uebergangsbereich, sie ist nicht voll turbulent."},
        {914, cmWarning, u"Die Stroemung ist laminar."},
        {915, cmWarning,
         u"§0: gemessene oder eigene Daten setzen ein Ventil aus der Datenbank voraus."},
        {916, cmWarning, u"Kritische Stroemung: der Durchfluss ist begrenzt."},
        {917, cmWarning, u"Ausdampfung (Flashing)."},
        {918, cmWarning, u"Maximale Kavitation."},
        {919, cmWarning, u"Starke Kavitation."},
        {920, cmWarning, u"Partielle Kavitation."},
        {922, cmCalculationError,
         u"Der Widerstand von Betriebspunkt 1 dampft aus: nur die automatische Auslegung der "
         u"Widerstaende ist moeglich."},
        {926, cmWarning,
         u"Betriebspunkt 1: der Kv-Wert liegt unter dem kleinsten regelbaren Wert des Ventils."},
        {927, cmWarning,
         u"Betriebspunkt 2: der Kv-Wert liegt unter dem kleinsten regelbaren Wert des Ventils."},
        {928, cmWarning,
         u"Betriebspunkt 3: der Kv-Wert liegt unter dem kleinsten regelbaren Wert des Ventils."},
        {929, cmWarning, u"§1 liegt ueber der Schadensgrenze §2."},
        {930, cmWarning, u"Mechanische Schaeden sind angegeben: §0 wird nicht bewertet."},
        {931, cmCalculationError,
         u"Der Ausgangsdruck liegt an oder unter der Grenze der kritischen Stroemung."},
        {932, cmWarning, u"§1 liegt ueber der zulaessigen Geschwindigkeit §2."},
        {933, cmWarning, u"§2 darf nicht groesser sein als §1."},
        {934, cmWarning, u"§1 ist groesser als §2."},
        {935, cmWarning, u"§2 darf nicht groesser sein als §1."},
        {936, cmWarning, u"§1 ist vom Benutzer ueberschrieben: die Kennlinie ist nicht gesichert."},
        {937, cmWarning, u"Der Kv-Bereich ist groesser als 100."},
        {938, cmWarning, u"Der Durchfluss nimmt von Betriebspunkt zu Betriebspunkt nicht ab."},
        {939, cmWarning, u"Der Druckabfall nimmt von Betriebspunkt zu Betriebspunkt nicht zu."},
        {941, cmWarning, u"§0 ist zu klein."},
        {944, cmWarning, u"§1 ist an einem weiteren Betriebspunkt vom Benutzer eingegeben."},
        {945, cmWarning, u"Das Verhaeltnis VdynX ist zu klein."},
        {949, cmWarning, u"§1 liegt unter dem empfohlenen Kvs-Wert."},
        // The characteristic curves' own findings.
        {950, cmWarning, u"Bei der Kennlinienberechnung tritt ein Phasenwechsel auf!"},
        {951, cmWarning,
         u"Der maximale Durchfluss wird durch die Rohrleitungserweiterung begrenzt!"},
        {956, cmWarning,
         u"Bitte beachten Sie die Bereiche mit Kavitation und moeglicher mechanischer "
         u"Beschaedigung im Diagramm links unten."},
        // The pressure-curves window's control evaluation.
        {952, cmWarning,
         u"Fuer die Betriebspunkte gibt es keinen Regelbereich mit ausreichender Verstaerkung."},
        {953, cmWarning, u"Die Verstaerkung im Abstimmpunkt ist zu hoch."},
        {954, cmWarning, u"Die Verstaerkung ist in einem Teil des Hubbereichs zu hoch."},
        {957, cmWarning,
         u"Der Vordruck ist in allen Betriebspunkten gleich: er kann nicht geregelt werden."},
        {958, cmWarning,
         u"Im Bereich der kritischen Stroemung laesst sich der Nach- oder Differenzdruck nicht "
         u"regeln."},
        {959, cmWarning,
         u"Der Nachdruck ist in allen Betriebspunkten gleich: er kann nicht geregelt werden."},
        {985, cmWarning,
         u"Vor- und Nachdruck sind in allen Betriebspunkten gleich: der Druck kann nicht geregelt "
         u"werden."},
        {989, cmWarning,
         u"Bitte prüfen Sie die Vor- und Nachdruckkennlinien wegen derer großen Abweichung zum "
         u"hydraulischen Gesetz \"Δp proportional q²\""},
        {960, cmHint,
         u"Die Kurven FL² und xFz des Ventils aus der Datenbank passen nicht zusammen."},
        {961, cmHint, u"Die Ventildaten haben keine Kurve fuer §0; es gilt ein fester Wert."},
        {962, cmWarning, u"Die Ventildaten haben weder eine Kurve noch einen Wert fuer §0."},
        {964, cmWarning, u"Mechanische Schaeden durch die Stroemung sind moeglich."},
        {966, cmWarning,
         u"Die Viskositaet ist nicht bekannt: der Reynoldsfaktor wird nicht beruecksichtigt."},
        {968, cmWarning, u"§0 liegt ueber der zulaessigen Hoechstgeschwindigkeit von %s m/s."},
        {969, cmHint, u"Der Korrekturwert §1 ist vom Benutzer eingegeben."},
        {970, cmWarning,
         u"Die Werte des Ventils aus der Datenbank duerfen veraendert werden (§0)."},
        {971, cmWarning, u"§1 liegt unter §2: Kavitation ist zu erwarten."},
        {972, cmWarning,
         u"Die Norm §1 ist fuer die Schallkorrekturen dieses Ventils nicht vorgesehen."},
        {973, cmCorrect, u"Normale Stroemung ohne Kavitation."},
        {974, cmCorrect, u"§0 ist zulaessig."},
        {976, cmCorrect, u"Normale Stroemung, nicht kritisch."},
        {977, cmHint, u"Der Eingangsdruck ist die gesuchte Groesse."},
        {978, cmWarning, u"Fluessigkeit und Gas sind derselbe Stoff, §0 verlangt zwei Stoffe."},
        {979, cmCalculationError, u"§0 kann nicht Teil einer Zweiphasenstroemung sein."},
        {980, cmWarning, u"Es sind mehr Betriebspunkte eingeschaltet als gueltig sind."},
        {981, cmWarning,
         u"§0 ist zu hoch: Schaeden durch hohe Geschwindigkeit sind wahrscheinlich."},
        {982, cmWarning, u"§0 ist hoch: Schaeden durch hohe Geschwindigkeit sind moeglich."},
        {983, cmHint, u"Der Korrekturwert §1 stammt aus der Ventildatenbank."},
        {984, cmWarning,
         u"Fuer die Schallkorrekturen dieses Ventils gilt nur VDMA 24422 (1989), nicht §1."},
        {990, cmCorrect, u"Die Zuverlaessigkeit ist unkritisch."},
        {991, cmHint, u"Die Zuverlaessigkeit ist leicht gefaehrdet. Ursachen: %s"},
        {992, cmWarning, u"Die Zuverlaessigkeit ist gefaehrdet. Ursachen: %s"},
        {993, cmWarning, u"Die Zuverlaessigkeit ist stark gefaehrdet. Ursachen: %s"},
        {994, cmWarning, u"Der Druckabfall liegt ueber 40 bar: ein Standardventil genuegt nicht."},
        {995, cmWarning, u"Empfohlene Ventilklasse: %s."},
        {997, cmWarning, u"§0 liegt ausserhalb der Grenzen des gewaehlten Ventils."},
        {1144, cmWarning, u"Die Baureihe §0 ist nicht fuer diese Phase (§1) vorgesehen."},
        {1188, cmWarning, u"Eine sicherheitsrelevante Armatur wird ausgelegt."},
        {1301, cmWarning, u"Das Medium ist an diesem Betriebspunkt fest."},
        {1846, cmHint, u"§0 ist ein typischer Wert fuer §1."},
        {9869, cmWarning, u"Fuer die Bestimmung der Stroemungsform fehlt die Nennweite."},
        {9871, cmWarning, u"§2 ist groesser als der Rohrinnendurchmesser §1."},
        {9950, cmWarning, u"§0 liegt ausserhalb des ueblichen Bereichs."},
        {9959, cmHint, u"Das Ventil hat eine Mehrloch- oder Mehrkanalgarnitur (§2)."},
        {9964, cmCalculationError,
         u"Der Eingangsdruck eines weiteren Betriebspunkts kann mit Widerstaenden nicht berechnet "
         u"werden."},
        {9966, cmCalculationError,
         u"Mit dieser Art der Widerstandsberechnung kann der Durchfluss nicht berechnet werden."},
        {9969, cmWarning, u"§1 liegt ueber 10, aber ein empfohlener Wert §2 ist nicht bestimmt."},
        {9970, cmWarning, u"Der Ventileintritt ist groesser als das Eintrittsrohr."},
        {9971, cmWarning, u"Der Ventilaustritt ist groesser als das Austrittsrohr."},
        {9972, cmWarning,
         u"Betriebspunkt %s: die Geschwindigkeit mindert die Zuverlaessigkeit. Ursachen: %s"},
        {9973, cmWarning, u"Kavitation bei Parabolkegel und der Durchflussrichtung §0."},
        {9974, cmWarning,
         u"Betriebspunkt %s: die Geschwindigkeit gefaehrdet die Zuverlaessigkeit. Ursachen: %s"},
        {9981, cmWarning, u"Abrasives Medium bei §1."},
        {9982, cmWarning, u"Empfohlen: %s."},
        {9983, cmHint, u"Das Ventil hat eine entlastete Garnitur (§1)."},
        {9984, cmWarning, u"Verdampfung bei weichem Sitz (§0)."},
        {9985, cmWarning, u"Abrasives Medium bei weichem Sitz (§0)."},
        {9986, cmWarning, u"Kavitation bei weichem Sitz (§0)."},
        {9987, cmWarning, u"Ausdampfung mit Rohrleitung hinter dem Ventil (§0)."},
        {9988, cmWarning,
         u"Gehaertetes Eckventil: die Durchflussrichtung §0 ist nicht schliessend."},
        {9989, cmWarning, u"Gehaerteter Austritt bei §0."},
        {9990, cmCorrect, u"Betriebspunkt %s: die Zuverlaessigkeit ist unkritisch."},
        {9991, cmHint,
         u"Betriebspunkt %s: die Zuverlaessigkeit ist leicht gefaehrdet. Ursachen: %s"},
        {9992, cmWarning, u"Betriebspunkt %s: die Zuverlaessigkeit ist gefaehrdet. Ursachen: %s"},
        {9993, cmWarning,
         u"Betriebspunkt %s: die Zuverlaessigkeit ist stark gefaehrdet. Ursachen: %s"},
        {9994, cmWarning, u"Widerstaende oder ein Mehrstufenventil werden empfohlen."},
        {9995, cmWarning, u"Eine gerade Einlaufstrecke wird empfohlen."},
        {9996, cmWarning, u"Haertung empfohlen: %s."},
        {9997, cmWarning, u"Gehaerteter Austritt empfohlen: %s."},
        {9998, cmWarning, u"Ein gehaerteter Austritt ist bei dieser Ventilart nicht moeglich."},
        {9999, cmWarning, u"Empfohlen: %s."},
    };
    // 926 to 928 name operating points 1 to 3 in the text itself, so the number is 925 plus the
    // point; 925 is another message, which a point of 0 would hit. 990 to 993 and 9990 to 9993
    // grade the same finding from correct to strongly endangered, for the whole and for one point.
    // 991 takes the causes alone, 9991 the point first and then the causes, and 9990 just the
    // point. 141 to 143 are three numbers with one text, so a change of wording has to be made in
    // all three.
    appendAll(cControlValveEntries);
    // The orifice plates'.
    static const TEntry cOrificeEntries[] = {
        {805, cmWarning, u"Das Verhaeltnis von §0 zu §1 liegt ueber 10."},
        // The bore against the pipe, and the restriction orifice's loss
        // against its inlet pressure: §1 is not smaller than §2.
        {1004, cmCalculationError, u"§1 ist nicht kleiner als §2."},
        {1005, cmCalculationError, u"§0 kann mit dieser Bohrung nicht erreicht werden."},
        {1006, cmCalculationError, u"§0 kann mit dieser Bohrung nicht erreicht werden."},
        {1008, cmWarning,
         u"Das Verhaeltnis der Entwaesserungsbohrung §0 zum Rohr liegt ueber 0,1."},
        {1009, cmWarning,
         u"Das Verhaeltnis der Entwaesserungsbohrung zum Rohr liegt ueber 0,2 (§0)."},
        {1178, cmWarning, u"Das Verhaeltnis von §0 zu §1 liegt zwischen %g und %g"},
        {1179, cmHint, u"§0 ist fuer eine 45°-Bohrung nur geschaetzt."},
    };
    // 1178 takes two numbers (%g), lower bound first, where most texts with arguments above take
    // strings. 1008 and 1009 are steps of one ratio: 0.15 exceeds the 0.1 of the first only, 0.25
    // exceeds the 0.2 of the second as well. 1005 and 1006 read alike but remain separate numbers.
    appendAll(cOrificeEntries);
    // The restriction-orifice main module's, besides 102, 1004, 1006, 9965
    // and 9979 above: §1 and §2 are the further items each message lists.
    static const TEntry cOrificeMainEntries[] = {
        {1007, cmWarning,
         u"§0: die Druckdifferenz §1 ist nicht kleiner als die kritische Druckdifferenz §2."},
        {1305, cmWarning, u"Die Geschwindigkeit §1 liegt ueber der Schallgeschwindigkeit §2."},
        {1306, cmCalculationError,
         u"Der bleibende Druckverlust kann mit diesem Durchfluss §0 nicht erreicht werden."},
    };
    // 1306 is the general wording, about a permanent pressure loss that the flow cannot reach. A
    // pressure-loss calculation gets its own text for the same number further down. 1007 also
    // covers a pressure difference equal to the critical one.
    appendAll(cOrificeMainEntries);
    // The flow elements', besides 102, 142, 143, 943 and 1144 above; §1, §2
    // ... are the further items each message lists.
    static const TEntry cFlowMeterEntries[] = {
        // Shared by every module that checks a pair of values: §1 must exceed §2.
        {1102, cmWarning, u"§1 ist nicht groesser als §2."},
        {1129, cmCalculationError,
         u"Mit §0 ergibt sich keine Drosseloeffnung §1 unter dem Rohrinnendurchmesser §2."},
        {1130, cmCalculationError,
         u"Mit §0 ergibt sich keine Drosseloeffnung §1 unter dem Rohrinnendurchmesser §2."},
        {1132, cmCalculationError,
         u"Mit §0 wird der Wirkdruck §2 nicht kleiner als der Druck §1."},
        {1101, cmHint, u"§2 und §3 sind fuer den Diffusorwinkel §1 nur Naeherungswerte."},
        {1108, cmWarning, u"Fuer §1 ueber 0,66 gelten die geraden Laengen des Herstellers nicht (§0)."},
        {1109, cmWarning,
         u"Unter 40 mm Rohrinnendurchmesser ist nur die Eck-Druckentnahme zulaessig (§0)."},
        {1124, cmWarning, u"§1 ist negativ."},
        {1125, cmWarning, u"Mit §0 und §1 ist §2 nicht bestimmbar."},
        {1126, cmWarning, u"Mit §0 ist §1 nicht bestimmbar."},
        {1127, cmWarning, u"§0 ist nicht bestimmbar."},
        {1131, cmWarning, u"Der Druck §2 liegt unter dem Dampfdruck §3 zuzueglich §1: das Medium verdampft."},
        {1135, cmWarning, u"§1 liegt ueber 5 m/s."},
        {1136, cmWarning, u"§1 liegt ueber 50 m/s."},
        {1137, cmWarning, u"§1 liegt ueber 90 m/s."},
        {1138, cmWarning, u"Hinter dem Drosselgeraet faellt der Druck unter 75 % von §1 (§2)."},
        {1146, cmWarning, u"§1 ist ohne Sondenbeiwert oder Probendurchmesser nicht bestimmbar."},
        {1149, cmWarning, u"Fuer einen rechteckigen Rohrquerschnitt gilt die Norm nicht (§0)."},
        {1163, cmWarning, u"§0 passt nicht zu §2."},
        {1166, cmHint, u"Die Abflussbohrung §0 ist beruecksichtigt."},
        {1167, cmCorrect, u"Die Anforderungen nach $0 sind mit Abflussbohrung erfuellt."},
        {1168, cmHint, u"Fuer §1 zwischen 25 mm und 50 mm gilt ISO/TR 15377."},
        {1170, cmCorrect, u"Die Anforderungen nach $0 sind mit §1 nach ISO/TR 15377 erfuellt."},
        {1175, cmHint, u"Ohne Eingangsrohrleitung (§0)."},
        {1176, cmCorrect, u"Die Anforderungen nach $0 sind ohne Eingangsrohrleitung erfuellt."},
        {1173, cmWarning,
         u"Das Verhaeltnis der Abflussbohrung §1 zur Drosseloeffnung liegt ueber 0,2."},
        {1177, cmHint,
         u"Die geraden Laengen eines Venturirohrs sind als Laengen genauer angegeben als als "
         u"Faktoren (§0)."},
        {1181, cmWarning, u"§1 liegt ueber der Grenze der Norm §2."},
        {1182, cmWarning, u"§1 liegt unter der Grenze der Norm §2."},
        {1183, cmWarning, u"§1 liegt ueber der Grenze §2."},
        {1184, cmWarning, u"§1 liegt unter der Grenze §2."},
        {1185, cmWarning, u"Fuer §1 nach ISO/TR 15377 ist nur die Eck-Druckentnahme vorgesehen (§0)."},
        {1186, cmHint, u"§0 ist ein Schaetzwert: das Drosselgeraet entspricht nicht der Norm."},
        {1187, cmWarning, u"§1 ist groesser als §2."},
    };
    // 1135, 1136 and 1137 are rising steps for one velocity: 60 m/s lies above the 5 and the 50
    // but not above the 90, and the poster picks the number. 1181 and 1182 speak of a limit of the
    // standard, 1183 and 1184 of another limit, the odd number being "above" in both pairs. 1167,
    // 1170 and 1176 show the value of the main item through $0, so that item must carry the name
    // of the standard.
    appendAll(cFlowMeterEntries);
    // The pressure-loss line's, besides 111, 117, 903, 904, 1301, 1305 and 1306 above.
    static const TEntry cPressureLossEntries[] = {
        {1302, cmCalculationError, u"Die berechnete Phase des Mediums ist nicht die gewaehlte."},
        {1303, cmWarning,
         u"Die berechnete Phase des Mediums ist nicht die gewaehlte: die Stoffwerte sind "
         u"Naeherungen."},
        {1304, cmWarning,
         u"Die Stoffwerte aendern sich ueber einzelne Abschnitte noch stark, aber die hoechste "
         u"Abschnittszahl ist erreicht."},
        {1307, cmHint, u"Bitte pruefen Sie §0."},
        {1309, cmWarning, u"Die Stoffwerte aendern sich ueber einzelne Abschnitte noch stark."},
    };
    // Two findings come in two strengths. A phase other than the chosen one is an error in 1302
    // and a warning in 1303, where the properties count as approximations. Strong changes of the
    // properties over a section give 1309, or 1304 when the highest number of sections is reached
    // and a finer division is no longer possible.
    appendAll(cPressureLossEntries);
    // The vessel depressurisation's: §0 is the item the message stands on, §1
    // and §2 the two it compares.
    static const TEntry cDepressureEntries[] = {
        {1901, cmCalculationError,
         u"§1 und §2 schliessen sich aus: ein Behaelter mit konstantem Druck kann nicht in die "
         u"Atmosphaere entspannt werden."},
        {1903, cmCalculationError, u"Der Behaelterdruck §1 liegt nicht ueber dem Druck §2."},
        {1904, cmCalculationError,
         u"Fuer ein fluessiges Medium kann §1 nicht berechnet werden: nur Gase und Daempfe."},
    };
    // In 1903 the equal case belongs to the error: with 1 bar in the vessel and 1 bar for §2
    // nothing flows out. 1901 is symmetric in its first half, yet §1 and §2 should still be listed
    // as the two settings that exclude each other.
    appendAll(cDepressureEntries);
    // The resistor chain's.
    static const TEntry cResistorEntries[] = {
        {921, cmWarning,
         u"§0 kann nicht berechnet werden: der Druck §1 liegt unter dem Dampfdruck §2."},
        {9865, cmWarning,
         u"Zweiphasenstroemung in den Widerstaenden: §1 ist ein Naeherungswert "
         u"(Dampfdruck §2)."},
        {9866, cmCalculationError,
         u"Die Druecke der Widerstandsstufen fallen nicht von Stufe zu Stufe (§1)."},
        {9867, cmWarning,
         u"Zweiphasenstroemung in der Drosselstrecke: §1 ist ein Naeherungswert "
         u"(Dampfdruck §2)."},
        {9868, cmWarning, u"§1 liegt unter dem Dampfdruck §2: die Widerstaende dampfen aus."},
        {9960, cmWarning, u"Kavitation in den Widerstaenden (§1)."},
        {9961, cmWarning, u"Starke Kavitation in den Widerstaenden (§1)."},
        {9962, cmWarning, u"In den Widerstaenden sind mechanische Schaeden zu erwarten."},
        {9965, cmWarning, u"Der Schalldruckpegel §0 der Widerstaende ist zu hoch."},
        {9979, cmWarning,
         u"Kritische Stroemung in den Widerstaenden: der Durchfluss ist begrenzt."},
    };
    // 921 and 9868 compare the same two pressures. The first says that the result §0 is lost
    // through it, the second that the resistors flash. 9865 and 9867 differ only in the place they
    // name, the resistors or the throttling section, and 9960 and 9961 in the strength of the
    // cavitation.
    appendAll(cResistorEntries);
    // The water injection's, besides 100, 941 and 943 above: §1 and §2 are the
    // further items each message lists.
    static const TEntry cWaterInjectionEntries[] = {
        {-10024, cmCalculationError,
         u"Fuer das Medium \"$0\" gibt es keine Stofftabellen: die Wassereinspritzung kann "
         u"nicht berechnet werden."},
        {923, cmWarning, u"§1 liegt nicht ueber dem Dampfdruck §2 des Einspritzwassers."},
        {924, cmWarning,
         u"§1 liegt nicht unter der Siedetemperatur §2: das Einspritzwasser "
         u"verdampft."},
        {940, cmWarning, u"Die Ueberhitzung §1 ist nicht groesser als 0: der Dampf ist nass."},
        {942, cmWarning, u"Die Austrittstemperatur §2 liegt ueber der Eintrittstemperatur §1."},
        {946, cmCalculationError,
         u"§1 ist kleiner als 0: die Eintrittstemperatur §2 ist zu niedrig."},
        {947, cmCalculationError, u"§1 ist kleiner als 0: der Eintrittsdruck §2 ist zu niedrig."},
    };
    // -10024 lies among the numbers of the property library but is the water injection's own
    // message, so the loop at the end leaves it out. 946 and 947 report the same negative §1 with
    // different causes, the inlet temperature or the inlet pressure as §2; the choice of number
    // tells the user which value to raise.
    appendAll(cWaterInjectionEntries);
    // The thermowell checks', besides 134, 903 to 906, 934 and 943 above.
    // Ratio limits carry the ratio and its limit, length limits the name, the
    // limit and its unit (also "r", 80, "%" and the safety number "S", 1.9).
    // 1106, 1107 and 1147 of all modules; the thermowells', the flow
    // elements' and the wall thickness's own wordings follow below.
    static const TEntry cThermowellEntries[] = {
        {1106, cmWarning, u"§1 ist zu gross."},
        {1107, cmWarning, u"§1 ist fuer die gewaehlte Norm zu klein."},
        {1147, cmCorrect, u"Die Anforderungen nach $0 sind erfuellt."},
        {2701, cmWarning, u"Das Verhaeltnis %s liegt unter dem Mindestwert %g."},
        {2702, cmWarning, u"Das Verhaeltnis %s liegt ueber dem Hoechstwert %g."},
        {2703, cmWarning, u"%s liegt unter dem Mindestwert %g %s"},
        {2704, cmWarning, u"%s liegt ueber dem Hoechstwert %g %s"},
        {2705, cmWarning,
         u"§0 ist keiner der Spitzendurchmesser eines abgestuften Schutzrohrs (12,7 mm oder "
         u"22,225 mm)."},
        {2706, cmWarning,
         u"Die Wechselspannung §1 liegt ueber der Dauerfestigkeit §2 bei einem "
         u"Frequenzverhaeltnis §3 ueber 40 Prozent."},
        {2707, cmWarning, u"§1 liegt ueber dem zulaessigen Wert §2."},
        {2708, cmCorrect, u"§1 liegt nicht ueber dem zulaessigen Wert §2."},
        {2709, cmWarning, u"§1 liegt ueber dem 1,5-fachen von §2."},
        {2710, cmCorrect, u"§1 liegt nicht ueber dem 1,5-fachen von §2."},
        {2711, cmHint,
         u"Mit §1 ueber 2,5 und §2 unter 100000 ist keine Resonanz in Stroemungsrichtung zu "
         u"erwarten."},
        {2712, cmWarning, u"§1 ist groesser als der Rohrinnendurchmesser §2."},
        {2713, cmWarning,
         u"Der angestroemte Teil von §1 ohne §2 ist groesser als der Rohrinnendurchmesser §3."},
        {2714, cmCorrect, u"%s liegt ueber dem Mindestwert %g %s"},
        {2715, cmCorrect, u"%s liegt unter dem Hoechstwert %g %s"},
        {2716, cmWarning,
         u"§0 liegt zwischen 40 und 60 Prozent: Resonanz in Stroemungsrichtung ist moeglich."},
        {2717, cmWarning, u"§1 ist groesser als der halbe Unterschied von §2 und §3."},
        {2718, cmWarning, u"%s liegt ueber %g %s: die Norm deckt so lange Schutzrohre nicht ab"},
        {2719, cmHint,
         u"Die Frequenzpruefung scheitert nur an der Anstroemung: ein kleineres §0 hilft."},
    };
    // The arguments of 2703, 2704, 2714 and 2715 are a string, a number and a string: "r", 80 and
    // "%" make 2704 read "r liegt ueber dem Hoechstwert 80 %". 2714 and 2715 are the passed
    // counterparts of 2703 and 2704 and take the same arguments. 2707 and 2708 divide the result
    // without a gap: a §1 equal to §2 is not above it and passes with 2708; 2709 and 2710 do the
    // same at 1.5 times §2.
    appendAll(cThermowellEntries);
    // The safety-valve sizing's, besides 101, 102, 134, 904 and 1107 above.
    // 1156 and 1838 carry their limit as the format argument.
    static const TEntry cSafetyValveEntries[] = {
        {1156, cmWarning, u"§1 liegt unter %g mm."},
        // The required mass flow, area or lift, or the liquid level, above
        // what the valve or the vessel offers.
        {1801, cmCalculationError, u"§1 ist groesser als §2."},
        {1803, cmCalculationError, u"§1 ist nicht groesser als §2."},
        {1804, cmWarning,
         u"Mit §1 gilt §2 nicht mehr: bitte geben Sie einen Wert vom Hersteller des Ventils ein."},
        {1805, cmWarning,
         u"Der Gegendruck liegt ueber 25 Prozent von §1: ohne Faltenbalg gilt §2 nicht mehr."},
        {1813, cmCalculationError,
         u"Fuer das Gegendruckverhaeltnis aus §1 kennt das Ventil keinen Wert von §2."},
        {1820, cmCalculationError,
         u"§0 ist zu klein: die Viskositaet ist fuer ein Sicherheitsventil zu hoch."},
        {1821, cmWarning, u"§0 liegt unter 0,99: die Viskositaet mindert den Massenstrom."},
        {1824, cmHint, u"§0 ist durch den Gegendruck gemindert."},
        {1825, cmCalculationError, u"§1 kann fuer diesen Gegendruck nicht bestimmt werden."},
        {1826, cmWarning, u"Der Betriebsdruck liegt ueber 90 Prozent des Ansprechdrucks."},
        {1828, cmWarning, u"Fuer ausdampfende Fluessigkeiten ist diese Norm nicht vorgesehen."},
        {1829, cmHint, u"Die Fluessigkeit dampft im Ventil aus."},
        {1836, cmWarning,
         u"Der Eintrittszustand liegt nahe am kritischen Punkt: bitte geben Sie §0 ein."},
        {1837, cmCalculationError, u"§1 kann nicht berechnet werden: bitte geben Sie §2 ein."},
        {1838, cmCalculationError,
         u"Der Unterschied zwischen §1 und dem Gegendruck liegt unter %g bar."},
        {1848, cmHint, u"Die Reaktionskraft wird fuer Fluessigkeiten nicht berechnet."},
        {1856, cmHint,
         u"Ausdampfende Fluessigkeiten werden nach dem Omega-Verfahren (ISO 4126-10) ausgelegt."},
        {1858, cmWarning,
         u"Der Gegendruck liegt mit Faltenbalg ueber der Grenze des Ventils: §2 gilt nicht mehr."},
        {1859, cmHint, u"Bitte pruefen Sie mit dem Hersteller, ob §0 diesen Gegendruck zulaesst."},
        {1860, cmHint,
         u"Ein Ventil mit Faltenbalg oder ein gesteuertes Ventil (§0) ist zu pruefen."},
        {1861, cmWarning,
         u"Der Gegendruck liegt ueber 25 Prozent von §1: ohne Faltenbalg gilt §2 nicht mehr."},
        {1862, cmWarning,
         u"Der Gegendruck liegt mit Faltenbalg ueber der Grenze des Ventils: §2 gilt nicht mehr."},
        {1863, cmCalculationError,
         u"Ohne Stoffdatentabelle kann §1 mit diesem Verfahren nicht bestimmt werden."},
        {1865, cmHint,
         u"Mit Stoffdaten aus einer Tabelle ist ein genaueres Verfahren als §1 moeglich."},
        // The pipes of a safety valve.
        {133, cmCalculationError, u"§1 liegt nicht ueber dem Dampfdruck §2."},
        {1830, cmWarning,
         u"Die Fluessigkeit dampft in der Abblaseleitung aus: §0 gilt nur naeherungsweise."},
        {1831, cmHint, u"Bei Ausdampfung bitte §1 eingeben, damit §2 geprueft werden kann."},
        {1832, cmCalculationError,
         u"Der Druck in der Abblaseleitung liegt nicht ueber dem Dampfdruck: §0 pruefen."},
        {1833, cmCalculationError,
         u"Ventil und Abblaseleitung kommen mit §1 und §2 zu keinem Gegendruck: bitte die "
         u"Abblaseleitung vergroessern."},
        {1851, cmHint,
         u"§0 ist mit dem erforderlichen Massenstrom berechnet, nicht mit dem abfuehrbaren."},
        // The safety-valve main module's; 1843 and 1844 carry a text as the
        // format argument.
        {109, cmWarning, u"§0 ist sehr klein: bitte die Hubbegrenzung pruefen."},
        // Posted by the safety valve's outlet check (the outlet, then the
        // pressure difference below the back pressure) and by the clamped
        // pipe (the permissible stress below the stress): §0 is what falls
        // short, §1 lies below §2.
        {1201, cmCalculationError, u"§0 reicht nicht aus: §1 liegt unter §2."},
        // The clamped pipe's slenderness.
        {1202, cmWarning, u"§0 liegt ueber 100: das Rohr kann knicken."},
        {1802, cmWarning, u"§2 ist groesser als §1."},
        {1806, cmWarning,
         u"§2 ist mehr als 1,5-mal so gross wie §1: das Ventil ist ueberdimensioniert."},
        {1807, cmHint,
         u"§2 ist mehr als 1,5-mal so gross wie §1: eine Hubbegrenzung kann das Ventil anpassen."},
        {1810, cmWarning, u"Das Medium ist korrosiv, das Ventil ist dafuer nicht vorgesehen."},
        {1814, cmWarning, u"§0 liegt ueber dem maximalen Hub."},
        {1815, cmWarning, u"Fuer dieses Ventil ist keine Hubbegrenzung vorgesehen (§0)."},
        {1816, cmWarning, u"§2 ist mehr als 1,5-mal so gross wie §1: bitte §3 auf §4 verringern."},
        {1818, cmCalculationError, u"§1 ist groesser als §2: bitte §3 auf §4 vergroessern."},
        {1822, cmWarning, u"§0 liegt unter 30 Prozent des maximalen Hubs oder unter 1 mm."},
        {1839, cmWarning,
         u"Fuer den Werkstoff gibt es keine Druck-Temperatur-Kurve: §0 bitte pruefen."},
        {1840, cmWarning, u"Fuer die Druckstufe §0 gibt es keine Druck-Temperatur-Kurve."},
        {1841, cmWarning, u"Fuer diese Temperatur gibt es keine Zeitstandwerte: §0 bitte pruefen."},
        {1842, cmWarning,
         u"Die Temperatur liegt ausserhalb der Druck-Temperatur-Kurve: §0 bitte pruefen."},
        {1843, cmHint, u"Die Druck-Temperatur-Werte von §0 folgen %s."},
        {1844, cmHint, u"§0 folgt %s."},
        {1854, cmWarning, u"§2 liegt unter §1: eine hoehere Druckstufe laesst §1 zu."},
        {1855, cmWarning, u"Bei §2 unter 19 mm ist §1 nicht vorgesehen."},
        {1857, cmCalculationError, u"Das Gegendruckverhaeltnis liegt ueber §1."},
        {1847, cmWarning,
         u"§1 liegt ueber der Haelfte des Abblasedrucks: §2 ist fuer dieses Ventil zu pruefen."},
        {1864, cmHint, u"Die Auslegung fuer den Brandfall folgt API 521, unabhaengig von §0."},
    };
    // 1806 and 1807 start at the same factor: with 100 for §1, the limit is 150, and a §2 of 160
    // fits both. The first only warns of the oversized valve, the second hints at a lift
    // limitation as the cure. 1801 needs §1 greater than §2 and 1803 the reverse, with equality as
    // an error. 1805 and 1861 share their text, as do 1858 and 1862, so rewording one means
    // rewording the other. 1156 and 1838 take a number, 1843 and 1844 a string.
    appendAll(cSafetyValveEntries);

    // The rupture-disc main module's, besides those of the safety valves;
    // 2609 carries its margin in per cent as the format argument.
    static const TEntry cRuptureDiscEntries[] = {
        {144, cmHint,
         u"§0 ist von Hand eingetragen, die Berstscheibe stammt aber aus der Datenbank."},
        {1808, cmWarning, u"§1 liegt ueber §2."},
        {1809, cmCalculationError, u"§1 liegt ueber §2."},
        {1827, cmWarning,
         u"§0 liegt ausserhalb des Gueltigkeitsbereichs der Wasserdampfgleichungen (§1)."},
        {1834, cmCalculationError,
         u"Fluessigkeit und Gas sind derselbe Stoff: bitte einen anderen waehlen."},
        {1835, cmCalculationError,
         u"Dieses Stoffmodell berechnet zwei Phasen selbst: bitte einphasig rechnen."},
        {2601, cmWarning, u"§1 liegt ueber dem Unterschied von §2 und §3."},
        {2603, cmCalculationError,
         u"Ausdampfende Fluessigkeiten lassen sich mit der Stroemungswiderstandsmethode nicht "
         u"berechnen."},
        {2604, cmWarning, u"Fuer Graphitberstscheiben gibt es keine temperaturabhaengigen Werte."},
        {2606, cmWarning, u"Die Datenbank nennt fuer die Berstscheibe keinen Wert von §0."},
        // A database record without the value of an item.
        {2607, cmWarning, u"Die Datenbank nennt keinen Wert von §0."},
        {2608, cmHint, u"§2 ist mehr als doppelt so gross wie §1."},
        {2609, cmWarning, u"§1 und §3 liegen zusammen um mehr als %d Prozent ueber §2."},
        {2610, cmWarning, u"Die Berstscheibe ist nicht fuer Fluessigkeiten vorgesehen."},
        {2611, cmWarning, u"Die Berstscheibe ist nicht fuer Gase und Daempfe vorgesehen."},
        {2612, cmWarning, u"§1 liegt unter 15 psi (1,034 bar): §2 bitte selbst eingeben."},
    };
    // 2609 uses %d and so needs an integer: 10 gives "um mehr als 10 Prozent ueber §2". 2607 is
    // the general text for a database record that lacks a value; the actuated valve and the
    // rupture disc replace it with wordings of their own below.
    appendAll(cRuptureDiscEntries);

    // Heat exchanger: §0 is the item the message sits on, §1, §2 the items
    // it names; in 2005 §1 is the one that must be the greater.
    static const TEntry cHeatExchangerEntries[] = {
        {2001, cmWarning, u"Eintritts- und Austrittstemperatur sind gleich (§1 = §2)."},
        {2002, cmWarning, u"Beide Medien werden erwaermt: §0 pruefen."},
        {2003, cmWarning, u"Beide Medien werden abgekuehlt: §0 pruefen."},
        {2005, cmWarning, u"§1 muss groesser als §2 sein."},
        {2006, cmCalculationError, u"Die mittlere Temperaturdifferenz §0 ist nicht positiv."},
        {2007, cmHint,
         u"Die vorhandene Flaeche ist um mehr als 10 % groesser als die erforderliche (§0)."},
        {2008, cmWarning, u"Die vorhandene Flaeche ist kleiner als die erforderliche (§0)."},
        {2009, cmHint, u"Laminare Stroemung (§1 < 2320): §0 aendern."},
        {2010, cmWarning, u"Laminare Stroemung: §1 liegt unter 2320."},
        {2011, cmWarning, u"Die Rohre passen nicht in den Mantel: §0 verkleinern."},
        {2012, cmWarning, u"Die Rohre passen nicht in den Mantel: §0 vergroessern."},
        {2013, cmHint, u"Das Rohrbuendel ist laenger als 10000 mm (§1): §0 erhoehen."},
        {2014, cmWarning, u"Das Rohrbuendel ist laenger als 10000 mm (§1)."},
        {2015, cmHint, u"Mehr als 100000 Rohre (§1): §0 aendern."},
        {2016, cmWarning, u"Mehr als 100000 Rohre pro Gang (§1)."},
    };
    // Several findings have a hint and a warning. In 2009, 2013 and 2015 §0 is the input to change
    // and §1 the quantity found, while 2010, 2014 and 2016 state the quantity alone. The same
    // Reynolds limit of 2320 stands in 2009 and 2010 and has to be changed in both. 2011 and 2012
    // describe one fault, but ask for a smaller or a greater §0, so the number must suit the item
    // it is posted on.
    appendAll(cHeatExchangerEntries);

    // Condenser: §0 is the item the message sits on, §1, §2 the items it
    // names; in 2301 §1 must be the smaller, in 2305 and 2306 §0 or §1 is
    // the nozzle velocity above its limit.
    static const TEntry cCondenserEntries[] = {
        {2301, cmWarning, u"§1 muss kleiner als §2 sein."},
        {2303, cmWarning,
         u"Ohne Verdampfungsenthalpie (§1) kann mit der Dampftemperatur nicht gerechnet werden."},
        {2304, cmWarning,
         u"Der Dampf ist um mehr als 5 K ueberhitzt (§0): gerechnet wird mit der Siedetemperatur."},
        {2305, cmWarning, u"Die Stutzengeschwindigkeit §0 ist zu hoch: §1 vergroessern."},
        {2306, cmHint, u"§0 vergroessern: die Stutzengeschwindigkeit §1 ist zu hoch."},
        {2307, cmWarning,
         u"Die Eintrittstemperatur §0 liegt nicht ueber der Schmelztemperatur §1."},
        {2308, cmWarning, u"Das Kuehlmittel siedet: §1 erreicht die Siedetemperatur §2."},
        {2309, cmHint, u"Das Kuehlmittel siedet: §0 senken."},
        {2310, cmHint, u"Das Kuehlmittel siedet: §0 erhoehen."},
        {2311, cmHint, u"Der Druckverlust ist zu hoch: §0 verringern."},
        {2312, cmHint, u"Der Druckverlust ist zu hoch: §0 vergroessern."},
        {2313, cmWarning, u"Laminare Stroemung in den Rohren: §0 liegt unter 2300."},
        {2314, cmHint, u"Laminare Stroemung in den Rohren (§1 < 2300): §0 verkleinern."},
        {2315, cmHint, u"Der Kondensator hat mindestens 30 % Reserve: §0 pruefen."},
        {2316, cmHint, u"Der Kondensator hat mindestens 30 % Reserve: §0 kann hoeher sein."},
        {2317, cmHint, u"Der Kondensator ist zu klein: §0 senken."},
        {2318, cmWarning, u"Der Kondensator ist zu klein: §0 pruefen."},
        {2319, cmHint,
         u"Die Verdampfungsenthalpie §0 der Stoffdatenbank gilt auf der Siedelinie, nicht fuer "
         u"ueberhitzten Dampf."},
        {2320, cmHint,
         u"Die Verdampfungsenthalpie §0 der Stoffwertbibliothek gilt auf der Siedelinie, nicht "
         u"fuer ueberhitzten Dampf."},
    };
    // The laminar limit is 2300 here, not the 2320 of the heat exchanger, so the texts cannot be
    // shared. In 2313 §0 is the Reynolds number itself; in 2314 it is the item to reduce, and the
    // number is §1. 2309 and 2310, like 2311 and 2312, tell the user to move §0 in opposite
    // directions for the same finding.
    appendAll(cCondenserEntries);
    // The pump motor's: §0 is the first motor proposal.
    static const TEntry cPumpMotorEntries[] = {
        {2401, cmWarning,
         u"Es kann kein Normmotorenvorschlag gemacht werden: kein Motor der "
         u"Normmotorentabelle ist gross genug."},
        {2402, cmWarning,
         u"Es kann kein Normmotorenvorschlag gemacht werden: die Normmotorentabelle enthaelt "
         u"keine Motoren."},
    };
    // Both leave the user without a proposal. 2401 means that the table has motors, all of them
    // too small; 2402 that it has none to choose from.
    appendAll(cPumpMotorEntries);
    // The level measurement's, besides 903 and 904 above; §0 is the item
    // the message sits on.
    static const TEntry cLevelEntries[] = {
        {2801, cmWarning,
         u"Fluessigkeit und darueberliegendes Medium sind derselbe Stoff: fuer eine siedende "
         u"Fluessigkeit \"Boiler modus\" waehlen, sonst einen anderen Stoff fuer §0."},
        {2802, cmWarning,
         u"Die Messung haengt stark von der Dichte der Saeulen ab (§0 ueber 5): die "
         u"Unsicherheit der Saeulendichte angeben und die Saeulentemperaturen pruefen."},
    };
    // 2802 gives a fixed limit of 5 for §0 in its text; a change of the limit in the calculation
    // must be repeated here, as the text has no argument for it.
    appendAll(cLevelEntries);
    // The actuated-valve calculation's, besides the shared 101, 932, 934, 935,
    // 1004, 1102, 1846 and 2607; 3003 carries its factor as the format argument.
    static const TEntry cActuatedValveEntries[] = {
        {1819, cmWarning,
         u"Das Moment uebersteigt das zulaessige Flanschmoment: der gewaehlte Flansch §0 "
         u"ist zu klein."},
        {3001, cmWarning, u"§0 entspricht nicht der Anforderung."},
        {3002, cmWarning, u"§0 ist kleiner als das erforderliche Moment §2 (aus §1)."},
        {3003, cmHint, u"§0 ist nicht bekannt und als das %d-fache von §1 angenommen."},
    };
    // The factor of 3003 is an integer (%d): 2 gives "als das 2-fache von §1". In 3002 the moment
    // to compare with is §2, and §1 only tells what it was derived from, so §0 has to be measured
    // against the second item.
    appendAll(cActuatedValveEntries);

    // Pressure surge: §0 is the item the message sits on, §1, §2 the items
    // it names.
    static const TEntry cPressureSurgeEntries[] = {
        {1401, cmWarning,
         u"§2 liegt ueber §1 oder mehr als 2000 bar darunter: die Druecke pruefen."},
        {1402, cmCalculationError,
         u"Mit §2 wird der Druck nach der Armatur §1 nicht positiv: §2 vergroessern."},
        {1403, cmCalculationError, u"§0 ist zu hoch fuer den Pumpendruck im Arbeitspunkt."},
        {1404, cmCalculationError,
         u"Mit §0 liegt der Druck vor der Armatur ueber dem Pumpendruck im Arbeitspunkt: "
         u"§0 vergroessern."},
        {1405, cmCalculationError,
         u"Fuer die Kennlinie §0 muss ein Ventil aus der Datenbank gewaehlt sein."},
        {1406, cmCalculationError,
         u"Die Simulation ueberschreitet ihre Grenzen: §1 im Verhaeltnis zu §2 verkleinern."},
        {1407, cmCalculationError,
         u"§1 ist kleiner als §2: der Pumpendruck bei Q = 0 muss mindestens den Druck im "
         u"Arbeitspunkt erreichen."},
    };
    // 1401 covers two cases with one text: §2 above §1, or more than 2000 bar below it. With 2500
    // bar for §1, a §2 of 400 bar lies 2100 bar below and fits; one of 600 bar, 1900 below, does
    // not. 1407 lets equal pressures pass, since the pump pressure at zero flow must at least
    // reach that of the working point.
    appendAll(cPressureSurgeEntries);

    // Actuator forces: §0 is the item the message sits on, §1 to §3 the
    // items it names. 2501 names its items in either order.
    static const TEntry cActuatorEntries[] = {
        {2501, cmWarning, u"§1 und §2 passen nicht zueinander: die Werte pruefen."},
        {2502, cmWarning, u"§1 ist nicht groesser als §2: die Werte pruefen."},
        {2503, cmWarning,
         u"§1 ist kleiner als die Differenz von §2 und §3: die Druecke pruefen."},
        {2504, cmWarning, u"Der Druck bei geschlossenem Ventil liegt ueber §2."},
        {2505, cmWarning, u"Die Kraefte gelten nur fuer Hubventile: §0 pruefen."},
    };
    // 2503 compares with a difference, so the order of §2 and §3 matters: 10 and 4 give 6, and a
    // §1 of 5 falls short of it. 2504 mentions §2 alone, but the place of the items still counts,
    // so the limit must be the second one listed.
    appendAll(cActuatorEntries);

    // Numbers that the modules of one calculation kind word otherwise than
    // those of all the others: the record of the kind is found first.
    // The actuated valve names the two items it compares in either order.
    static const TEntry cActuatedValveOwn[] = {
        {932, cmWarning, u"§0 passt nicht zu §1: die Grenze wird ueberschritten."},
        {934, cmWarning, u"§0 passt nicht zu §1: die Hoechstgrenze wird ueberschritten."},
        {935, cmWarning, u"§0 passt nicht zu §1: die Mindestgrenze wird unterschritten."},
        {1004, cmCalculationError,
         u"§0 passt nicht zu §1: der Bereich ist vertauscht oder die Grenze weit "
         u"ueberschritten."},
        {1102, cmWarning, u"§1 reicht fuer §2 nicht aus."},
        {1846, cmHint, u"§0 ist ein Schaetzwert, kein Wert des Herstellers."},
        {2607, cmWarning, u"Die Datenbank nennt fuer den Antrieb keinen Wert von §0."},
    };
    // The second argument puts these under ckActValve, where the first round of Locate finds them;
    // other kinds go on to the general records above. Each of these numbers has such a general
    // record, and it has to stay, or a lookup for a kind without a record of its own would end at
    // this wording.
    appendAll(cActuatedValveOwn, ckActValve);
    // The safety valve's outlet line: a section narrower than the one before.
    static const TEntry cSafetyValveOwn[] = {
        {932, cmWarning, u"§2 ist kleiner als §1: die Abblaseleitung verengt sich."},
    };
    // The items change their meaning with the kind: in the general 932 §1 is a velocity above its
    // permissible value §2, here §2 is the section that is smaller than §1. Whoever posts 932 for
    // a safety valve must list the items for this text.
    appendAll(cSafetyValveOwn, ckSafetyValves);
    // The pressure loss: the suction height of the pump, and the line that
    // cannot carry the flow with its inlet pressure.
    static const TEntry cPressureLossOwn[] = {
        {934, cmWarning, u"§1 liegt ueber der groessten theoretischen Saughoehe §2."},
        {1306, cmCalculationError,
         u"§0 ist zu gross: der Eintrittsdruck reicht fuer diesen Durchfluss nicht aus."},
    };
    // In both numbers only the wording differs; the types are those of the general records. Here
    // §2 of 934 is the greatest theoretical suction height, so the comparison still runs from §1
    // to §2.
    appendAll(cPressureLossOwn, ckPressureLoss);
    // The flow elements: the drain-hole correction, a bore or drain hole too
    // big for the design, and the element that meets its standard.
    static const TEntry cFlowMeterOwn[] = {
        {969, cmHint, u"Die Korrektur der Abflussbohrung ist fuer §0 nur ein Naeherungswert."},
        {1106, cmWarning, u"§1 ist fuer dieses Drosselgeraet zu gross."},
        {1147, cmCorrect, u"Das Drosselgeraet erfuellt die Anforderungen nach $0."},
    };
    // 969 changes its subject altogether: elsewhere it reports a correction value entered by the
    // user in §1, here it names §0 as the item whose drain-hole correction is approximate. 1147
    // keeps the $0, which still has to yield the name of the standard.
    appendAll(cFlowMeterOwn, ckFlowMeters);
    // The thermowells: bore and wall against the sensor size, and the well
    // that meets its standard.
    static const TEntry cThermowellOwn[] = {
        {1106, cmWarning, u"§1 ist fuer die Sensorgroesse zu gross."},
        {1107, cmWarning, u"§1 ist fuer die Sensorgroesse zu klein."},
        {1147, cmCorrect, u"Das Schutzrohr erfuellt die Anforderungen nach $0."},
    };
    // 1106 and 1107 form a pair here, too big and too small for the same sensor size. In the
    // general records 1107 speaks of the chosen standard instead, so that text would mislead for a
    // thermowell.
    appendAll(cThermowellOwn, ckThermowells);
    // The wall thickness: a temperature or pressure outside the standard's
    // range, a pressure too low for it.
    static const TEntry cWallThicknessOwn[] = {
        {1106, cmWarning, u"§1 liegt ausserhalb des Geltungsbereichs der Norm."},
        {1107, cmWarning, u"§1 liegt unter 0,9 bar: die Norm gilt dafuer nicht."},
    };
    // 1106 is no longer a message about size here: it covers a §1 outside the range on either
    // side. 1107 has its limit of 0.9 bar written into the text and takes no argument.
    appendAll(cWallThicknessOwn, ckWallThickness);
    // The rupture disc: its record in the database without a flow area.
    static const TEntry cRuptureDiscOwn[] = {
        {2607, cmWarning, u"Die Datenbank nennt fuer die Berstscheibe keine Stroemungsflaeche §0."},
    };
    // Only the kind ckRuptureDisc reads this wording of 2607. In it §0 is the flow area, where the
    // general text leaves open which value is lacking.
    appendAll(cRuptureDiscOwn, ckRuptureDisc);
    // The thermodynamics calculation: a two-phase state is a result there,
    // not a fault. 126 names the value between its two saturation values.
    static const TEntry cThermodynamicsOwn[] = {
        {126, cmWarning, u"Zweiphasiger Zustand: §0 liegt zwischen §1 und §3."},
        {127, cmWarning, u"Zweiphasiger Zustand (§0)."},
        // The water injection's -10024 means another thing.
        {-10024, cmCalculationError, u"Die Stoffdatenbibliothek meldet fuer §0 den Fehler 24."},
    };
    // 126 and 127 are the numbers whose type changes with the kind as well, from an error to a
    // warning, so a two-phase state does not count as a failed calculation for ckRUB. In 126 the
    // value itself moves from §2 to §0, while §1 and §3 remain the limits. For error 24 of the
    // library, this kind gets the text above; a number such as 25 comes from the loop below as
    // -10025 and is general. Without the exception in that loop, -10024 would be stored a second
    // time as a general record.
    appendAll(cThermodynamicsOwn, ckRUB);
    // The property library's own error numbers i, posted as -(10000 + i) on
    // the substance.
    for (int32_t i = 0; i <= 255; ++i)
        if (i != 24)
            Append({-(10000 + i), 0, -1,
                    QStringLiteral("Die Stoffdatenbibliothek meldet fuer §0 den Fehler %1.").arg(i),
                    int32_t(cmCalculationError), 0});
}

namespace dmMessages {

// Gives the program's one catalogue and makes it at the first call. The static owns it, so callers
// must not delete the pointer, which stays the same through later loads.
TDataModuleMessages* DataModuleMessages() {
    // C++ runs the initialiser of a local static once, even when several threads arrive together;
    // the others wait until it is done. Code inside it must therefore not call DataModuleMessages
    // again, directly or through a box that looks up a message.
    static const std::unique_ptr<TDataModuleMessages> catalogue = [] {
        auto result = std::make_unique<TDataModuleMessages>();
        // Comes before the load because LoadTable clears the records when it succeeds. In the
        // reverse order the built-in texts would be appended behind those of the file, and a
        // number that the file left out on purpose would be back.
        result->AppendFrameworkMessages();
        // Nobody sees the catalogue before it is made, so the load needs no
        // lock; the first caller may well hold it. The box waits for the
        // event loop, where no caller holds the lock any more.
        if (!YRKProcs::RunningInVCL()) {
            // Without a folder this is the table beside the program. The name is kept for the box
            // below, which must show the path that was really tried.
            const QString fileName = TDataModuleMessages::TableFileName();
            // Without an application object there is no event loop to show a box, so a failed load
            // then passes without notice and the built-in records serve.
            if (!result->LoadTable(fileName) && QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [fileName] {
                        // Runs after this function has returned; that is why the lambda holds its
                        // own copy of the file name rather than a reference.
                        YRKComCtrls::YRKMessageDlg(TDataModuleMessages::NotFoundText(fileName),
                                                   mtError, {mbOK}, 0);
                    },
                    Qt::QueuedConnection);
        }
        // Handed over whether or not the file was read: at this point the catalogue has either the
        // file's records or the built-in ones.
        return result;
    }();
    return catalogue.get();
}

// The lock that guards the catalogue's records. LoadDatabase takes it for writing; whoever calls
// Locate should hold it for reading until the record found has been used or copied. It is not
// recursive, so a thread that already holds it must not call LoadDatabase, which would wait for
// itself.
QReadWriteLock& ThreadSyncMessages() {
    // Made at first use, so it is ready for code that runs before other static objects exist.
    static QReadWriteLock lock;
    return lock;
}

} // namespace dmMessages

namespace {

// The catalogue is loaded once the program's event loop runs: a box about a
// missing file cannot be shown while the application is still being made.
void LoadMessagesAtStart() {
    // The queued call only serves to have the catalogue made, and its result is dropped. Should
    // something ask for a message earlier, the catalogue is made then, and this call finds it
    // ready and does nothing more.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { dmMessages::DataModuleMessages(); },
        Qt::QueuedConnection);
}

} // namespace

// Qt calls the function while the application object is being constructed; the object can already
// receive queued calls at that time, but its event loop does not run yet.
Q_COREAPP_STARTUP_FUNCTION(LoadMessagesAtStart)
