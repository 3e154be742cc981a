#pragma once
// Index definitions of a dataset. A primary or unique index is enforced when a
// record is posted.

#include "platform/db/DbTypes.h"

#include <QString>
#include <vector>

namespace db {

class TIndexDef {
public:
    TIndexDef(QString name, QString fields, TIndexOptions options);

    QString Name() const { return name_; }
    // Field names separated by ';'.
    QString Fields() const { return fields_; }
    TIndexOptions Options() const { return options_; }
    bool IsUnique() const { return !(options_ & (ixPrimary | ixUnique)).Empty(); }

private:
    QString name_;
    QString fields_;
    TIndexOptions options_;
};

class TIndexDefs {
public:
    TIndexDef& Add(const QString& name, const QString& fields, TIndexOptions options);
    int Count() const { return static_cast<int>(defs_.size()); }
    const TIndexDef& Items(int index) const { return defs_.at(static_cast<std::size_t>(index)); }
    const TIndexDef* Find(const QString& name) const;
    void Clear() { defs_.clear(); }

private:
    std::vector<TIndexDef> defs_;
};

} // namespace db
