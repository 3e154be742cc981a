// The plug-in is the module's static library linked whole; its exports are declared
// in host/Exports.h with default visibility, everything else stays hidden. Loading
// it runs only the initialisation of the units it is built from.
#include "host/Exports.h"
