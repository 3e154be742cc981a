#pragma once
// A statement that a client sends as command text, checked before anything runs it:
// exactly one statement, and one that only reads (SELECT, or WITH ... SELECT). Its
// ":NAME" placeholders become positional markers, so that every value travels bound.

#include <QString>
#include <QStringList>

namespace appserver {

class ClientStatement {
public:
    // Raises rtl::EDatabaseError when the text is empty, holds a second statement or
    // does anything but read.
    static ClientStatement Parse(const QString& text);

    // The statement with one '?' per placeholder.
    const QString& Sql() const { return sql_; }
    // The placeholder names in the order of their markers, as written (one entry per
    // occurrence).
    const QStringList& Placeholders() const { return placeholders_; }
    bool Uses(const QString& name) const { return placeholders_.contains(name, Qt::CaseInsensitive); }

private:
    QString sql_;
    QStringList placeholders_;
};

} // namespace appserver
