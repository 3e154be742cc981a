// The plug-in is the module's static library linked whole; its exports are declared
// in host/Exports.h.
