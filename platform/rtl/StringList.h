#pragma once
// The class library's string list: an ordered list of texts with the line-break and
// comma-separated forms that the suite exchanges with its servers.

#include <QString>
#include <QStringList>
#include <initializer_list>

namespace rtl {

class TStringList {
public:
    TStringList() = default;
    TStringList(std::initializer_list<QString> items) : items_(items) {}

    int Count() const { return static_cast<int>(items_.size()); }
    const QString& operator[](int index) const;
    QString& operator[](int index);
    const QString& Strings(int index) const { return (*this)[index]; }

    int Add(const QString& item);
    void Insert(int index, const QString& item);
    void Delete(int index);
    void Clear() { items_.clear(); }
    // Position of the first entry equal to `item`, letter case ignored; -1 when none.
    int IndexOf(const QString& item) const;

    // Every entry followed by CR LF. Setting splits at CR LF, LF or CR; a final
    // line break adds no entry.
    QString Text() const;
    void SetText(const QString& text);

    QString CommaText() const;
    void SetCommaText(const QString& text);

    const QStringList& Items() const { return items_; }
    bool operator==(const TStringList& other) const { return items_ == other.items_; }

private:
    void CheckIndex(int index, int limit) const;
    QStringList items_;
};

} // namespace rtl
