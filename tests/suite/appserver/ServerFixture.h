#pragma once
// A server on a fresh SQLite file in a temporary folder, and a direct connection to
// the same file to look at (or change) the rows behind the server's back.

#include "suite/appserver/ZNmVolpaDmr.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace apptest {

remote::Param Param(const char* name, remote::FieldType type, rtl::Variant value);

class ServerFixture : public ::testing::Test {
protected:
    void TearDown() override;

    appserver::StorageSettings Settings(bool demo = true) const { return {QStringLiteral("sqlite"), Path(), demo}; }
    QString Path() const { return dir_.filePath(QStringLiteral("zv.db")); }
    std::unique_ptr<appserver::TZNmVolpaDmr> NewServer(bool demo = true) const;
    appserver::TZNmVolpaDmr& Server();

    remote::DataPacket Fetch(const char* provider, const QString& text = {}, const remote::ParamList& params = {});
    // The first column of the first row of a statement run directly on the file.
    QVariant Scalar(const QString& sql);
    void Exec(const QString& sql);
    QSqlDatabase& Raw();

private:
    QTemporaryDir dir_;
    std::unique_ptr<appserver::TZNmVolpaDmr> server_;
    QSqlDatabase raw_;
};

// The row of a packet whose columns `a` and `b` hold the two values; -1 when none.
int FindRow(const remote::DataPacket& packet, const char* a, int va, const char* b, int vb);

} // namespace apptest
