/*
 * Holds one constant row per rotation step, tying the step's number to its column names, form
 * controls, event handlers and dataset positions. The data module walks the table to create the
 * fields, to publish and bind the change handlers, and to fill its own array of field pointers.
 * Nothing is computed at run time and no row changes, so a wrong entry here shows up wherever that
 * step is used. Names are matched as text, which means the compiler cannot catch a misspelt one.
 */
#pragma once
// Every name of every rotation step, in one table. The names are irregular (one-digit
// stems up to step 9, two-digit stems after; the calculated names and the boxes of the
// later steps follow older layouts), so they are written out here once and everything
// that walks the steps reads them from this table.

#include <array>

namespace nmvolpa {

// An aggregate filled by position, so the order of the members is the order of the values in each
// row of kSteps. Inserting or moving a member means changing all 32 rows, and two swapped strings
// would still compile.
struct StepNames {
    // Counts from 1 and equals the row's index plus 1. The data module subtracts 1 to reach its
    // array and also prints the number in the field labels, so rows must stay numbered without
    // gaps.
    int number;
    const char* shiftField;    // shift code
    const char* durationField; // duration in days
    const char* restField;     // rest days
    const char* nameField;     // calculated shift name
    const char* label;         // step label on the main form
    // The box names follow two patterns. Steps 1 to 12 repeat the column name after a prefix, as
    // in DBEdtTUR_ROT1, while from step 13 the name, duration and rest boxes carry only running
    // numbers.
    const char* shiftBox;
    const char* nameBox;
    const char* durationBox;
    const char* restBox;
    const char* lookupButton;
    // In each row this is the button's name followed by "Click".
    const char* lookupHandler; // press handler of the lookup button
    // Built in each row as QryVolpa, the shift column and "Change". The data module publishes the
    // handler and binds the field's event under this same text, so both sides follow a change made
    // here.
    const char* changeHandler; // change handler of the shift field
    // Ten steps to a tab: 1 to 10 on the first, 11 to 20 on the second, 21 to 30 on the third, and
    // the remaining 31 and 32 on the fourth.
    int tab;                   // 1..4
    // The duration and rest fields take the next two positions, so consecutive steps lie 3 apart.
    // Between steps 12 and 13 the distance is 4, from 44 to 48, because position 47 belongs to
    // TOM_DEEM.
    int shiftPosition;         // dataset position of the shift field (1-based)
    // Rises from 110 to 121 for steps 1 to 12, then runs backwards: step 13 has 141 and step 32
    // has 122. For the later steps it equals 154 minus the step number.
    int namePosition;          // dataset position of the calculated name (1-based)
};

// Also the upper limit of the step numbers that the data module accepts. Its array of step fields
// is declared with a literal 32, and its field total of 145 depends on this count, so the three
// have to change together.
inline constexpr int kStepCount = 32;

// Rows are in step order. A row too many fails to compile, but a missing one would be filled with
// zeros and null names without any complaint. The column stems change at step 10, from TUR_ROT9 to
// TUR_RO10, which keeps them at eight characters. The calculated names do not follow that break:
// steps 10 to 12 use DtfNmbTur10 to DtfNmbTur12, and step 13 returns to the longer DtfNmbTurn13.
inline constexpr std::array<StepNames, kStepCount> kSteps{{
    {1, "TUR_ROT1", "DIA_ROT1", "DIA_DES1", "DtfNmbTurn1", "LblTUR_ROT1", "DBEdtTUR_ROT1", "DBEdtDtfNmbTurn1",
     "DBEdtDIA_ROT1", "DBEdtDIA_DES1", "ZPFldTUR_ROT1", "ZPFldTUR_ROT1Click", "QryVolpaTUR_ROT1Change", 1, 11, 110},
    {2, "TUR_ROT2", "DIA_ROT2", "DIA_DES2", "DtfNmbTurn2", "LblTUR_ROT2", "DBEdtTUR_ROT2", "DBEdtDtfNmbTurn2",
     "DBEdtDIA_ROT2", "DBEdtDIA_DES2", "ZPFldTUR_ROT2", "ZPFldTUR_ROT2Click", "QryVolpaTUR_ROT2Change", 1, 14, 111},
    {3, "TUR_ROT3", "DIA_ROT3", "DIA_DES3", "DtfNmbTurn3", "LblTUR_ROT3", "DBEdtTUR_ROT3", "DBEdtDtfNmbTurn3",
     "DBEdtDIA_ROT3", "DBEdtDIA_DES3", "ZPFldTUR_ROT3", "ZPFldTUR_ROT3Click", "QryVolpaTUR_ROT3Change", 1, 17, 112},
    {4, "TUR_ROT4", "DIA_ROT4", "DIA_DES4", "DtfNmbTurn4", "LblTUR_ROT4", "DBEdtTUR_ROT4", "DBEdtDtfNmbTurn4",
     "DBEdtDIA_ROT4", "DBEdtDIA_DES4", "ZPFldTUR_ROT4", "ZPFldTUR_ROT4Click", "QryVolpaTUR_ROT4Change", 1, 20, 113},
    {5, "TUR_ROT5", "DIA_ROT5", "DIA_DES5", "DtfNmbTurn5", "LblTUR_ROT5", "DBEdtTUR_ROT5", "DBEdtDtfNmbTurn5",
     "DBEdtDIA_ROT5", "DBEdtDIA_DES5", "ZPFldTUR_ROT5", "ZPFldTUR_ROT5Click", "QryVolpaTUR_ROT5Change", 1, 23, 114},
    {6, "TUR_ROT6", "DIA_ROT6", "DIA_DES6", "DtfNmbTurn6", "LblTUR_ROT6", "DBEdtTUR_ROT6", "DBEdtDtfNmbTurn6",
     "DBEdtDIA_ROT6", "DBEdtDIA_DES6", "ZPFldTUR_ROT6", "ZPFldTUR_ROT6Click", "QryVolpaTUR_ROT6Change", 1, 26, 115},
    {7, "TUR_ROT7", "DIA_ROT7", "DIA_DES7", "DtfNmbTurn7", "LblTUR_ROT7", "DBEdtTUR_ROT7", "DBEdtDtfNmbTurn7",
     "DBEdtDIA_ROT7", "DBEdtDIA_DES7", "ZPFldTUR_ROT7", "ZPFldTUR_ROT7Click", "QryVolpaTUR_ROT7Change", 1, 29, 116},
    {8, "TUR_ROT8", "DIA_ROT8", "DIA_DES8", "DtfNmbTurn8", "LblTUR_ROT8", "DBEdtTUR_ROT8", "DBEdtDtfNmbTurn8",
     "DBEdtDIA_ROT8", "DBEdtDIA_DES8", "ZPFldTUR_ROT8", "ZPFldTUR_ROT8Click", "QryVolpaTUR_ROT8Change", 1, 32, 117},
    {9, "TUR_ROT9", "DIA_ROT9", "DIA_DES9", "DtfNmbTurn9", "LblTUR_ROT9", "DBEdtTUR_ROT9", "DBEdtDtfNmbTurn9",
     "DBEdtDIA_ROT9", "DBEdtDIA_DES9", "ZPFldTUR_ROT9", "ZPFldTUR_ROT9Click", "QryVolpaTUR_ROT9Change", 1, 35, 118},
    {10, "TUR_RO10", "DIA_RO10", "DIA_DE10", "DtfNmbTur10", "LblTUR_RO10", "DBEdtTUR_RO10", "DBEdtDtfNmbTur10",
     "DBEdtDIA_RO10", "DBEdtDIA_DE10", "ZPFldTUR_RO10", "ZPFldTUR_RO10Click", "QryVolpaTUR_RO10Change", 1, 38, 119},
    {11, "TUR_RO11", "DIA_RO11", "DIA_DE11", "DtfNmbTur11", "LblTUR_RO11", "DBEdtTUR_RO11", "DBEdtDtfNmbTur11",
     "DBEdtDIA_RO11", "DBEdtDIA_DE11", "ZPFldTUR_RO11", "ZPFldTUR_RO11Click", "QryVolpaTUR_RO11Change", 2, 41, 120},
    {12, "TUR_RO12", "DIA_RO12", "DIA_DE12", "DtfNmbTur12", "LblTUR_RO12", "DBEdtTUR_RO12", "DBEdtDtfNmbTur12",
     "DBEdtDIA_RO12", "DBEdtDIA_DE12", "ZPFldTUR_RO12", "ZPFldTUR_RO12Click", "QryVolpaTUR_RO12Change", 2, 44, 121},
    {13, "TUR_RO13", "DIA_RO13", "DIA_DE13", "DtfNmbTurn13", "LblTUR_RO13", "DBETUR_RO13", "DBEdit2", "DBEdit3", "DBEdit4",
     "ZPFTUR_RO13", "ZPFTUR_RO13Click", "QryVolpaTUR_RO13Change", 2, 48, 141},
    {14, "TUR_RO14", "DIA_RO14", "DIA_DE14", "DtfNmbTurn14", "LblTUR_RO14", "DBETUR_RO14", "DBEdit6", "DBEdit7", "DBEdit8",
     "ZPFTUR_RO14", "ZPFTUR_RO14Click", "QryVolpaTUR_RO14Change", 2, 51, 140},
    {15, "TUR_RO15", "DIA_RO15", "DIA_DE15", "DtfNmbTurn15", "LblTUR_RO15", "DBETUR_RO15", "DBEdit10", "DBEdit11",
     "DBEdit12", "ZPFTUR_RO15", "ZPFTUR_RO15Click", "QryVolpaTUR_RO15Change", 2, 54, 139},
    {16, "TUR_RO16", "DIA_RO16", "DIA_DE16", "DtfNmbTurn16", "LblTUR_RO16", "DBETUR_RO16", "DBEdit14", "DBEdit15",
     "DBEdit16", "ZPFTUR_RO16", "ZPFTUR_RO16Click", "QryVolpaTUR_RO16Change", 2, 57, 138},
    {17, "TUR_RO17", "DIA_RO17", "DIA_DE17", "DtfNmbTurn17", "LblTUR_RO17", "DBETUR_RO17", "DBEdit18", "DBEdit19",
     "DBEdit20", "ZPFTUR_RO17", "ZPFTUR_RO17Click", "QryVolpaTUR_RO17Change", 2, 60, 137},
    {18, "TUR_RO18", "DIA_RO18", "DIA_DE18", "DtfNmbTurn18", "LblTUR_RO18", "DBETUR_RO18", "DBEdit22", "DBEdit23",
     "DBEdit24", "ZPFTUR_RO18", "ZPFTUR_RO18Click", "QryVolpaTUR_RO18Change", 2, 63, 136},
    {19, "TUR_RO19", "DIA_RO19", "DIA_DE19", "DtfNmbTurn19", "LblTUR_RO19", "DBETUR_RO19", "DBEdit26", "DBEdit27",
     "DBEdit28", "ZPFTUR_RO19", "ZPFTUR_RO19Click", "QryVolpaTUR_RO19Change", 2, 66, 135},
    {20, "TUR_RO20", "DIA_RO20", "DIA_DE20", "DtfNmbTurn20", "LblTUR_RO20", "DBETUR_RO20", "DBEdit30", "DBEdit31",
     "DBEdit32", "ZPFTUR_RO20", "ZPFTUR_RO20Click", "QryVolpaTUR_RO20Change", 2, 69, 134},
    {21, "TUR_RO21", "DIA_RO21", "DIA_DE21", "DtfNmbTurn21", "LblTUR_RO21", "DBETUR_RO21", "DBEdit34", "DBEdit35",
     "DBEdit36", "ZPFTUR_RO21", "ZPFTUR_RO21Click", "QryVolpaTUR_RO21Change", 3, 72, 133},
    {22, "TUR_RO22", "DIA_RO22", "DIA_DE22", "DtfNmbTurn22", "LblTUR_RO22", "DBETUR_RO22", "DBEdit38", "DBEdit39",
     "DBEdit40", "ZPFTUR_RO22", "ZPFTUR_RO22Click", "QryVolpaTUR_RO22Change", 3, 75, 132},
    {23, "TUR_RO23", "DIA_RO23", "DIA_DE23", "DtfNmbTurn23", "LblTUR_RO23", "DBETUR_RO23", "DBEdit42", "DBEdit43",
     "DBEdit44", "ZPFTUR_RO23", "ZPFTUR_RO23Click", "QryVolpaTUR_RO23Change", 3, 78, 131},
    {24, "TUR_RO24", "DIA_RO24", "DIA_DE24", "DtfNmbTurn24", "LblTUR_RO24", "DBETUR_RO24", "DBEdit46", "DBEdit47",
     "DBEdit48", "ZPFTUR_RO24", "ZPFTUR_RO24Click", "QryVolpaTUR_RO24Change", 3, 81, 130},
    {25, "TUR_RO25", "DIA_RO25", "DIA_DE25", "DtfNmbTurn25", "LblTUR_RO25", "DBETUR_RO25", "DBEdit50", "DBEdit51",
     "DBEdit52", "ZPFTUR_RO25", "ZPFTUR_RO25Click", "QryVolpaTUR_RO25Change", 3, 84, 129},
    {26, "TUR_RO26", "DIA_RO26", "DIA_DE26", "DtfNmbTurn26", "LblTUR_RO26", "DBETUR_RO26", "DBEdit54", "DBEdit55",
     "DBEdit56", "ZPFTUR_RO26", "ZPFTUR_RO26Click", "QryVolpaTUR_RO26Change", 3, 87, 128},
    {27, "TUR_RO27", "DIA_RO27", "DIA_DE27", "DtfNmbTurn27", "LblTUR_RO27", "DBETUR_RO27", "DBEdit58", "DBEdit59",
     "DBEdit60", "ZPFTUR_RO27", "ZPFTUR_RO27Click", "QryVolpaTUR_RO27Change", 3, 90, 127},
    {28, "TUR_RO28", "DIA_RO28", "DIA_DE28", "DtfNmbTurn28", "LblTUR_RO28", "DBETUR_RO28", "DBEdit62", "DBEdit63",
     "DBEdit64", "ZPFTUR_RO28", "ZPFTUR_RO28Click", "QryVolpaTUR_RO28Change", 3, 93, 126},
    {29, "TUR_RO29", "DIA_RO29", "DIA_DE29", "DtfNmbTurn29", "LblTUR_RO29", "DBETUR_RO29", "DBEdit66", "DBEdit67",
     "DBEdit68", "ZPFTUR_RO29", "ZPFTUR_RO29Click", "QryVolpaTUR_RO29Change", 3, 96, 125},
    {30, "TUR_RO30", "DIA_RO30", "DIA_DE30", "DtfNmbTurn30", "LblTUR_RO30", "DBETUR_RO30", "DBEdit70", "DBEdit71",
     "DBEdit72", "ZPFTUR_RO30", "ZPFTUR_RO30Click", "QryVolpaTUR_RO30Change", 3, 99, 124},
    {31, "TUR_RO31", "DIA_RO31", "DIA_DE31", "DtfNmbTurn31", "LblTUR_RO31", "DBETUR_RO31", "DBEdit74", "DBEdit75",
     "DBEdit76", "ZPFTUR_RO31", "ZPFTUR_RO31Click", "QryVolpaTUR_RO31Change", 4, 102, 123},
    {32, "TUR_RO32", "DIA_RO32", "DIA_DE32", "DtfNmbTurn32", "LblTUR_RO32", "DBETUR_RO32", "DBEdit78", "DBEdit79",
     "DBEdit80", "ZPFTUR_RO32", "ZPFTUR_RO32Click", "QryVolpaTUR_RO32Change", 4, 105, 122},
}};

} // namespace nmvolpa
