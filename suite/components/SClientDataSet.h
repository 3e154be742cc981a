#pragma once
// The suite's client dataset. Each post and each delete goes to the provider at
// once, in one transaction; a change that the server refuses leaves the dataset as it
// was (the record in edit or insert with every value, or the row in place) and
// raises the server's message. An update or delete carries the original values of
// the fields flagged for the condition, so the server refuses a row that another user
// changed or removed meanwhile instead of overwriting it.

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/StringList.h"

#include <QString>

namespace components {

class SClientDataSet : public db::TClientDataSet {
    Q_OBJECT
public:
    explicit SClientDataSet(rtl::TComponent* owner = nullptr);
    ~SClientDataSet() override;

    int Company() const { return company_; }
    void SetCompany(int company) { company_ = company; }
    // The table that posts and deletes write.
    QString SMainTable() const { return mainTable_; }
    void SetSMainTable(const QString& table) { mainTable_ = table; }
    bool SAuditFields() const { return auditFields_; }
    void SetSAuditFields(bool audit) { auditFields_ = audit; }
    // The query as lines, kept beside the command text that travels.
    rtl::TStringList& SQL() { return sql_; }
    const rtl::TStringList& SQL() const { return sql_; }

protected:
    bool WriteChange(const remote::RowChange& change) override;
    QString UpdateTableName() const override { return mainTable_; }

private:
    int company_ = 0;
    QString mainTable_;
    bool auditFields_ = false;
    rtl::TStringList sql_;
};

} // namespace components
