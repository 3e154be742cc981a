/*
 * Wires two client datasets through one dispatch connection to a fake server, wraps each in a
 * report dataset and registers both with one report. SetUp declares the columns but opens nothing;
 * the seeding helpers replace a table's rows and reopen its dataset, so a test seeds before it
 * prepares a template that reads data. The static helpers build the template's XML as text. After
 * preparation, TextsOf collects what an element printed, looked up by its name.
 */
#pragma once
// Work groups in a client dataset over the fake server, offered to a template report
// as "QryGrupos", and a company row as "QryEmpresa"; helpers to build templates.

#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataSet.h"
#include "tests/support/RecordingMessageService.h"
#include "tests/platform/db/FakeAppServer.h"

#include <QBuffer>
#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// QString, which these macros open when Qt is built inside one.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace testing_report {

using testing_db::Column;

// The members follow the column order declared in SetUp. Rotation and minimum are variants so that
// a row can hold null in them.
struct Group {
    int code;
    QString name;
    rtl::Variant rotation;
    rtl::Variant minimum;
};

class ReportFixture : public ::testing::Test {
protected:
    // Declaration order matters: messageScope takes messages, and the objects created further down
    // take &module, so each must come after what it uses.
    testing_db::FakeServerScope fake;
    ui::TRecordingMessageService messages;
    ui::TMessageServiceScope messageScope{messages};
    rtl::TComponent module;
    remote::TDispatchConnection* connection = new remote::TDispatchConnection(&module);
    db::TClientDataSet* groups = new db::TClientDataSet(&module);
    db::TClientDataSet* company = new db::TClientDataSet(&module);
    report::TReportDataSet* groupsSet = new report::TReportDataSet(&module);
    report::TReportDataSet* companySet = new report::TReportDataSet(&module);
    report::TReport* report = new report::TReport(&module);

    void SetUp() override
    {
        fake.Connect(*connection);
        Provide(groups, QStringLiteral("DtsGrupos"),
                {Column(QStringLiteral("COD_GRUT"), remote::FieldType::SmallInt),
                 Column(QStringLiteral("NOM_GRUT"), remote::FieldType::Text, 30),
                 Column(QStringLiteral("TIP_ROTT"), remote::FieldType::Text, 1),
                 Column(QStringLiteral("MIN_EMPL"), remote::FieldType::Integer)});
        Provide(company, QStringLiteral("DtsEmpresa"),
                {Column(QStringLiteral("NOM_EMPR"), remote::FieldType::Text, 60),
                 Column(QStringLiteral("BMP_REPO"), remote::FieldType::Blob)});
        // Templates refer to a dataset by this user name, both in a band's dataset attribute and
        // inside expressions.
        groupsSet->SetUserName(QStringLiteral("QryGrupos"));
        groupsSet->SetDataSet(groups);
        companySet->SetUserName(QStringLiteral("QryEmpresa"));
        companySet->SetDataSet(company);
        report->AddDataSet(groupsSet);
        report->AddDataSet(companySet);
        report->PrintOptions.showDialog = false;
    }

    // The provider name is also the key of the server table, so the seeding helpers must use the
    // same string. Only columns are set here.
    void Provide(db::TClientDataSet* dataSet, const QString& provider, std::vector<remote::ColumnDef> columns)
    {
        dataSet->SetRemoteServer(connection);
        dataSet->SetProviderName(provider);
        fake.server->tables[provider].columns = std::move(columns);
    }

    // Values are matched to columns by position alone.
    void SeedGroups(const std::vector<Group>& rows)
    {
        auto& table = fake.server->tables[QStringLiteral("DtsGrupos")].rows;
        table.clear();
        for (const Group& g : rows)
            table.push_back({rtl::Variant(g.code), rtl::Variant(g.name), g.rotation, g.minimum});
        // Reopening makes the dataset fetch the rows just stored. Close also runs on the first
        // call, before any Open.
        groups->Close();
        groups->Open();
    }

    // Codes start at 1: for i = 3 the row is 3, "Grupo 3", "D", 30. A count of 0 leaves an open
    // dataset without rows.
    void SeedGroups(int count)
    {
        std::vector<Group> rows;
        for (int i = 1; i <= count; ++i)
            rows.push_back({i, QStringLiteral("Grupo %1").arg(i), rtl::Variant("D"), rtl::Variant(i * 10)});
        SeedGroups(rows);
    }

    // A company logo as the database holds it: a PNG of one colour.
    static QByteArray LogoPng(int width, int height, const QColor& color)
    {
        QImage logo(width, height, QImage::Format_RGB32);
        logo.fill(color);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
        return png;
    }

    void SeedCompany(const QString& name, const QByteArray& logo = QByteArray())
    {
        auto& table = fake.server->tables[QStringLiteral("DtsEmpresa")].rows;
        // The table is replaced by a single row. An empty logo is stored as null, not as a blob of
        // no bytes.
        table = {{rtl::Variant(name), logo.isEmpty() ? rtl::Variant(rtl::Variant::Null) : remote::BlobToVariant(logo)}};
        company->Close();
        company->Open();
    }

    // A one-page template with the given bands (their XML) and script.
    static QString Template(const QString& bands, const QString& script = QString(), const QString& variables = QString())
    {
        // The three-argument arg replaces all markers in one pass, so a "%2.0n" inside the bands
        // stays as it is; chained calls would put the script there. Bands and variables go in as
        // raw XML and must be escaped already, while the script sits in CDATA. The margins leave
        // 195.9 by 259.4 mm.
        return QStringLiteral(
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<report name=\"Prueba\" version=\"1\">\n"
                   "<variables>%3</variables>\n"
                   "<script language=\"Lua\"><![CDATA[%2]]></script>\n"
                   "<page name=\"Page1\" paperwidth=\"215.9\" paperheight=\"279.4\" left=\"10\" top=\"10\" right=\"10\" "
                   "bottom=\"10\">\n%1</page>\n</report>\n")
            .arg(bands, script, variables);
    }

    // Header, one band per group on a page of its own, summary with the count, footer.
    static QString GroupBands(const QString& detail = QString())
    {
        // The detail goes inside the master band, after Codigo. Tests edit the result by replacing
        // the exact startnewpage attribute text, so its spelling must stay in step with them.
        return QStringLiteral(
                   "<band name=\"PageHeader1\" kind=\"pageheader\" height=\"20\">"
                   "<text name=\"Titulo\" left=\"0\" top=\"0\" width=\"100\" height=\"5\">Página: [PAGE#]</text></band>"
                   "<band name=\"mdtGrupos\" kind=\"masterdata\" dataset=\"QryGrupos\" height=\"40\" startnewpage=\"true\">"
                   "<text name=\"Codigo\" left=\"0\" top=\"2\" width=\"100\" height=\"5\">[QryGrupos.\"COD_GRUT\"] - "
                   "[Trim(&lt;QryGrupos.\"NOM_GRUT\"&gt;)]</text>%1</band>"
                   "<band name=\"ReportSummary1\" kind=\"reportsummary\" height=\"10\">"
                   "<text name=\"Total\" left=\"100\" top=\"0\" width=\"90\" height=\"5\">Número de Registros de Detalle: "
                   "[COUNT(mdtGrupos)]</text></band>"
                   "<band name=\"PageFooter1\" kind=\"pagefooter\" height=\"5\">"
                   "<text name=\"Pie\" left=\"0\" top=\"0\" width=\"100\" height=\"5\">Pie [PAGE#]</text></band>")
            .arg(detail);
    }

    // The texts that the named element printed, page after page.
    QStringList TextsOf(const QString& name) const
    {
        // An element that printed nowhere gives an empty list.
        QStringList texts;
        for (const report::TPreparedPage& page : report->PreparedPages().Pages())
            for (const report::TDrawItem* item : page.FindAll(name))
                texts << item->text;
        return texts;
    }
};

} // namespace testing_report
