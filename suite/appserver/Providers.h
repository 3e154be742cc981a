#pragma once
// The server's providers: what each one reads when the client sends no command text,
// whether it takes the client's text, and the table whose rows it writes.

#include <QString>
#include <QStringList>

namespace appserver {

struct ProviderSpec {
    QString name;
    QString table;             // the rows it writes; empty: it writes nothing
    QString ownStatement;      // what it reads without the client's command text
    bool takesCommandText;     // the client's text replaces its own statement
    QStringList companyParams; // a parameter of one of these names narrows the rows to that company
};

// A provider by name, letter case ignored; raises rtl::EDatabaseError when unknown.
const ProviderSpec& FindProvider(const QString& name);

} // namespace appserver
