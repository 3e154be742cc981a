#pragma once
// A name as a hash key that ignores letter case as the class library's name searches
// do (Qt's case-insensitive comparison), hashed without making a folded copy of it.

#include <QHash>
#include <QString>

namespace rtl {

struct CaselessName {
    QString text;
    friend bool operator==(const CaselessName& a, const CaselessName& b)
    {
        return a.text.compare(b.text, Qt::CaseInsensitive) == 0;
    }
};
size_t qHash(const CaselessName& name, size_t seed = 0) noexcept;

} // namespace rtl
