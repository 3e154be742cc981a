/*
 * Gives each test a dataset wired to an in-memory server and a single log to compare against.
 * SetUp connects the dataset, describes the server table, then builds the fields and the data
 * source. A test puts rows on the server with Seed, calls RecordEvents when it wants the handlers
 * attached, drives the dataset, and compares TakeEvents with a Seq list. The handlers write to the
 * shared `events` list, while a GridLink keeps its own list in `told`.
 */
#pragma once
// A client dataset of work groups on the fake server: persistent fields owned by a
// data module, a calculated name, an event log of everything the dataset, its fields
// and a data source report, and a grid-like link that asks for a number of buffers.

#include "platform/db/ClientDataSet.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "tests/platform/db/FakeAppServer.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// googletest finds PrintTo by argument-dependent lookup, so it must sit in the namespace of
// QString. These macros open that namespace when Qt is built inside one and expand to nothing
// otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace testing_db {

// A control showing `rows` records, remembering what it was told.
class GridLink : public db::TDataLink {
public:
    explicit GridLink(int rows) { SetBufferCount(rows); }
    QStringList told;

protected:
    void ActiveChanged() override { told << QStringLiteral("ActiveChanged"); }
    void DataSetChanged() override { told << QStringLiteral("DataSetChanged"); }
    void DataSetScrolled(int distance) override { told << QStringLiteral("Scrolled:%1").arg(distance); }
    void EditingChanged() override { told << QStringLiteral("EditingChanged"); }
    // A null field leaves the entry ending in the colon, so "RecordChanged:" is distinct from an
    // entry that names a field.
    void RecordChanged(db::TField* field) override
    {
        told << QStringLiteral("RecordChanged:%1").arg(field ? field->FieldName() : QString());
    }
};

inline QString StateName(db::TDataSetState state)
{
    // Indexed by the numeric value of the state, so the order must follow db::TDataSetState and
    // the value must lie between 0 and 4; 1 gives "Browse".
    static const char* const names[] = {"Inactive", "Browse", "Edit", "Insert", "CalcFields"};
    return QString::fromLatin1(names[state]);
}

class DbFixture : public ::testing::Test {
protected:
    // Key of the table on the server and provider name of the dataset. The two must agree, because
    // the server raises an error for a provider it does not hold.
    static constexpr const char* kProvider = "DtsPGrupos";

    // Declared before `module`, so the list and the counter outlive the components whose handlers
    // write to them.
    QStringList events;
    int calculations = 0;
    // Members are destroyed in reverse order, so `module` goes before the fake server is
    // unregistered. `module` in turn must precede the components below, which take its address
    // when they are built.
    FakeServerScope fake;
    rtl::TComponent module;
    remote::TDispatchConnection* connection = new remote::TDispatchConnection(&module);
    db::TClientDataSet* ds = new db::TClientDataSet(&module);
    db::TDataSource* source = new db::TDataSource(&module);
    db::TSmallintField* codEmpr = nullptr;
    db::TSmallintField* codGrut = nullptr;
    db::TStringField* nomGrut = nullptr;
    db::TStringField* rotDesc = nullptr;
    db::TIntegerField* minEmpl = nullptr;
    db::TStringField* calcName = nullptr;

    void SetUp() override
    {
        fake.Connect(*connection);
        ds->SetName(QStringLiteral("QryGrupos"));
        ds->SetRemoteServer(connection);
        ds->SetProviderName(QString::fromLatin1(kProvider));
        // operator[] creates the table on this first access; Seed and ServerRows later reach the
        // same entry.
        FakeTable& table = fake.server->tables[QString::fromLatin1(kProvider)];
        // This order is also the order of values in a row, so a change here needs the same change
        // in Seed.
        table.columns = {Column(QStringLiteral("COD_EMPR"), remote::FieldType::SmallInt),
                         Column(QStringLiteral("COD_GRUT"), remote::FieldType::SmallInt),
                         Column(QStringLiteral("NOM_GRUT"), remote::FieldType::Text, 10),
                         Column(QStringLiteral("ROT_DESC"), remote::FieldType::Text, 1),
                         Column(QStringLiteral("MIN_EMPL"), remote::FieldType::Integer)};
        codEmpr = AddField<db::TSmallintField>(QStringLiteral("COD_EMPR"), QStringLiteral("Empresa"));
        codGrut = AddField<db::TSmallintField>(QStringLiteral("COD_GRUT"), QStringLiteral("Grupo de Trabajo"));
        nomGrut = AddField<db::TStringField>(QStringLiteral("NOM_GRUT"), QStringLiteral("Nombre"), 10);
        rotDesc = AddField<db::TStringField>(QStringLiteral("ROT_DESC"), QStringLiteral("Rotación de Descanso"), 1);
        minEmpl = AddField<db::TIntegerField>(QStringLiteral("MIN_EMPL"), QStringLiteral("Mínimo Empleados"));
        // The server table has no such column; the value comes from OnCalcFields below.
        calcName = AddField<db::TStringField>(QStringLiteral("DtfNombre"), QStringLiteral("Nombre calculado"), 40);
        calcName->SetFieldKind(db::fkCalculated);
        codEmpr->SetRequired(true);
        codGrut->SetRequired(true);
        ds->IndexDefs().Add(QStringLiteral("QryGruposPKey"), QStringLiteral("COD_EMPR;COD_GRUT"),
                            db::ixPrimary | db::ixUnique);
        // `calculations` goes on counting when TakeEvents empties the log. A name "G1" gives
        // "G1!", and a null name leaves the calculated field unassigned.
        ds->OnCalcFields = [this](QObject*) {
            ++calculations;
            events << QStringLiteral("CalcFields");
            if (!nomGrut->IsNull())
                calcName->SetAsString(nomGrut->AsString() + QStringLiteral("!"));
        };
        source->SetDataSet(ds);
    }

    // Builds a field owned by the module and sets its properties before attaching it to the
    // dataset. The component name takes the dataset's name as prefix, as in "QryGruposCOD_EMPR",
    // so the dataset must be named first. A size of 0 keeps the default of the field class.
    template <class F>
    F* AddField(const QString& name, const QString& label, int size = 0)
    {
        auto* field = new F(&module);
        field->SetName(ds->Name() + name);
        field->SetFieldName(name);
        field->SetDisplayLabel(label);
        if (size > 0)
            field->SetSize(size);
        field->SetDataSet(ds);
        return field;
    }

    // Replaces the server's rows with `count` new ones, all of company 1. Seed(2) gives group
    // codes 1 and 2, names "G1" and "G2", and minimums 10 and 20; Seed(0) leaves the table empty.
    void Seed(int count)
    {
        FakeTable& table = fake.server->tables[QString::fromLatin1(kProvider)];
        table.rows.clear();
        for (int i = 1; i <= count; ++i)
            table.rows.push_back({rtl::Variant(1), rtl::Variant(i), rtl::Variant(QStringLiteral("G%1").arg(i)),
                                  rtl::Variant("S"), rtl::Variant(i * 10)});
    }

    // The live rows, not a copy, so a test can change them behind the dataset's back. An apply
    // without errors replaces the contents, so don't keep references to single rows across it.
    std::vector<remote::Row>& ServerRows() { return fake.server->tables[QString::fromLatin1(kProvider)].rows; }

    // Every event of the dataset, its fields and the data source goes to `events`.
    void RecordEvents()
    {
        using Member = rtl::TNotifyEvent db::TDataSet::*;
        // Pointers to members let one loop attach the same kind of handler to each event.
        // OnCalcFields is left out because SetUp's handler already logs it and also computes the
        // name; assigning another here would replace that work.
        static const std::pair<Member, const char*> kEvents[] = {
            {&db::TDataSet::BeforeOpen, "BeforeOpen"},     {&db::TDataSet::AfterOpen, "AfterOpen"},
            {&db::TDataSet::BeforeClose, "BeforeClose"},   {&db::TDataSet::AfterClose, "AfterClose"},
            {&db::TDataSet::BeforeInsert, "BeforeInsert"}, {&db::TDataSet::AfterInsert, "AfterInsert"},
            {&db::TDataSet::BeforeEdit, "BeforeEdit"},     {&db::TDataSet::AfterEdit, "AfterEdit"},
            {&db::TDataSet::BeforePost, "BeforePost"},     {&db::TDataSet::AfterPost, "AfterPost"},
            {&db::TDataSet::BeforeCancel, "BeforeCancel"}, {&db::TDataSet::AfterCancel, "AfterCancel"},
            {&db::TDataSet::BeforeDelete, "BeforeDelete"}, {&db::TDataSet::AfterDelete, "AfterDelete"},
            {&db::TDataSet::BeforeScroll, "BeforeScroll"}, {&db::TDataSet::AfterScroll, "AfterScroll"},
            {&db::TDataSet::OnNewRecord, "NewRecord"},
        };
        for (const auto& [member, name] : kEvents) {
            const QString text = QString::fromLatin1(name);
            // The text is captured by value because the handler outlives the loop iteration.
            ds->*member = [this, text](QObject*) { events << text; };
        }
        // Covers just the fields attached by now, so call this after adding any extra ones.
        // Calculated fields are skipped, which keeps their assignments in OnCalcFields out of the
        // log.
        for (db::TField* field : ds->FieldList()) {
            if (field->Calculated())
                continue;
            // Validation logs the field's text at that moment, while a change logs the field's
            // name.
            field->OnValidate = [this](QObject* f) {
                events << QStringLiteral("Validate:%1").arg(static_cast<db::TField*>(f)->AsString());
            };
            field->OnChange = [this](QObject* f) {
                events << QStringLiteral("Change:%1").arg(static_cast<db::TField*>(f)->FieldName());
            };
        }
        // The state is read when the event fires, so the entry shows the state the source has
        // then.
        source->OnStateChange = [this](QObject*) { events << QStringLiteral("State:%1").arg(StateName(source->State())); };
        // A null field gives plain "DataChange"; a named one gives, for example,
        // "DataChange:NOM_GRUT".
        source->OnDataChange = [this](QObject*, db::TField* field) {
            events << (field ? QStringLiteral("DataChange:%1").arg(field->FieldName()) : QStringLiteral("DataChange"));
        };
    }

    // Hands over the log and empties it, so the next call returns just what happened in between.
    QStringList TakeEvents()
    {
        QStringList taken = events;
        events.clear();
        return taken;
    }
};

// Builds the expected log from plain literals, read as UTF-8 so that accented text compares
// correctly.
inline QStringList Seq(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromUtf8(item);
    return list;
}

} // namespace testing_db
