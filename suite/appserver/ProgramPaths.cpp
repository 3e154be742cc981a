/*
 * Answers a remote call by looking up one path per program name in GN_PROGR.
 * BuscarPathProgramaArreglo checks the arguments and unpacks the names, Paths splits and rejoins
 * the comma text, and PathOf runs the query for one name.
 */
#include "suite/appserver/ProgramPaths.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "suite/appserver/Storage.h"

#include <QSqlQuery>

namespace appserver {

namespace {

const QString kMethod = QStringLiteral("BuscarPathProgramaArreglo");

rtl::Variant& ByReference(std::vector<remote::CallArg>& args, std::size_t index)
{
    // The message counts arguments from 1, the index from 0.
    if (!args[index].ref)
        throw rtl::Exception(QStringLiteral("%1: el argumento %2 debe pasar por referencia").arg(kMethod).arg(index + 1));
    return *args[index].ref;
}

} // namespace

rtl::Variant ProgramPaths::BuscarPathProgramaArreglo(std::vector<remote::CallArg>& args)
{
    if (args.size() != 5)
        throw rtl::Exception(QStringLiteral("%1 espera 5 argumentos y recibió %2").arg(kMethod).arg(args.size()));
    const rtl::Variant& names = ByReference(args, 0);
    rtl::Variant& answer = ByReference(args, 4);
    // Filled on the side and moved over at the end, so a failed lookup leaves the caller's answer
    // as it was.
    rtl::Variant paths = rtl::Variant::CreateArray(0, 0);
    paths[0] = rtl::Variant(Paths(names[0].AsString()));
    answer = std::move(paths);
    return {};
}

QString ProgramPaths::Paths(const QString& programNames)
{
    rtl::TStringList names;
    names.SetCommaText(programNames);
    QHash<QString, QString> known; // the steps name the same program many times
    rtl::TStringList paths;
    for (int i = 0; i < names.Count(); ++i) {
        const QString name = names[i];
        // Keyed by the name as written; an unknown program is kept too, with an empty path, so
        // that it is queried once.
        auto it = known.find(name);
        if (it == known.end())
            it = known.insert(name, PathOf(name));
        paths.Add(*it);
    }
    return paths.CommaText();
}

QString ProgramPaths::PathOf(const QString& program)
{
    const std::shared_ptr<QSqlQuery> q =
        storage_.Prepared(QStringLiteral("SELECT PAT_PROG FROM GN_PROGR WHERE UPPER(NOM_PROG) = ?"));
    q->bindValue(0, program.toUpper());
    storage_.Run(*q);
    const QString path = q->next() ? q->value(0).toString() : QString();
    // Ends the result set once the value is copied, so the prepared statement is ready for its
    // next use.
    q->finish();
    return path;
}

} // namespace appserver
