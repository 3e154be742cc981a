#pragma once
// The server method BuscarPathProgramaArreglo: the path of each of the suite's
// programs named in a comma text, answered as a comma text in the same order.

#include "platform/remote/AppServer.h"

#include <QHash>

namespace appserver {

class Storage;

class ProgramPaths {
public:
    explicit ProgramPaths(Storage& storage) : storage_(storage) {}

    // Arguments, in order: (1, by reference) a variant array whose element 0 is the
    // comma text of program names; (2, by value) the login text; (3, by reference)
    // the user type; (4, by reference) the user code; (5, by reference) the answer,
    // set to an array with bounds 0..0 holding the comma text of the paths, an empty
    // entry for a program the table does not know. Arguments 2 to 4 are read by no
    // one here and 3 and 4 are left as given: the paths do not depend on the user.
    rtl::Variant BuscarPathProgramaArreglo(std::vector<remote::CallArg>& args);

    // The answer's comma text for the comma text of program names.
    QString Paths(const QString& programNames);

private:
    QString PathOf(const QString& program);

    Storage& storage_;
};

} // namespace appserver
