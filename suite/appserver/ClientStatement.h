#pragma once
// A statement that a client sends as command text, given a first look before the
// storage judges it (StatementGuard): one statement that begins to read (SELECT, or
// WITH ... SELECT). Its ":NAME" placeholders become positional markers, so that every
// value travels bound. The look answers common mistakes with the usual messages; what
// the statement may do is decided by the engine, not here.

#include <QString>
#include <QStringList>

namespace appserver {

class ClientStatement {
public:
    // Raises rtl::EDatabaseError when the text is empty, plainly holds a second
    // statement or plainly writes.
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
