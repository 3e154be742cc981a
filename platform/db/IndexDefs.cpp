/*
 * Keeps index definitions in the order they were added and finds one by name, ignoring letter
 * case; with duplicates the first is found.
 */
#include "platform/db/IndexDefs.h"

namespace db {

TIndexDef::TIndexDef(QString name, QString fields, TIndexOptions options)
    : name_(std::move(name)), fields_(std::move(fields)), options_(options)
{}

TIndexDef& TIndexDefs::Add(const QString& name, const QString& fields, TIndexOptions options)
{
    // The returned reference holds until the next Add or Clear.
    defs_.emplace_back(name, fields, options);
    return defs_.back();
}

const TIndexDef* TIndexDefs::Find(const QString& name) const
{
    for (const TIndexDef& def : defs_)
        if (def.Name().compare(name, Qt::CaseInsensitive) == 0)
            return &def;
    return nullptr;
}

} // namespace db
