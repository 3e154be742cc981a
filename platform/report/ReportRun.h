#pragma once
// One preparation of a template report: what its expressions and its script see (data
// fields of the current rows, variables, system values, element texts), the script's
// state and the layout engine's state. Internal to TReport.

#include "platform/report/Expression.h"
#include "platform/report/LayoutEngine.h"
#include "platform/report/LuaScript.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <memory>
#include <unordered_map>

namespace report {

class TReport;
struct TTemplateElement;

class TReportRun : public IExpressionScope, public IScriptHost {
public:
    // `withScript` false: a run that only evaluates variables (outside a preparation).
    TReportRun(TReport& report, bool withScript);
    ~TReportRun() override;

    // Builds every page of the template.
    TPreparedReport Prepare();

    rtl::Variant Variable(const QString& name);
    // An element's text as it stands in this run.
    QString TextOf(const TTemplateElement& element) const;
    // An element's text expanded for printing.
    QString PrintedText(const TTemplateElement& element);
    // Runs the band's script procedure.
    void CallProcedure(const QString& procedure, const QString& band);
    TLayoutState& State() { return state_; }

    // IExpressionScope
    rtl::Variant FieldValue(const QString& dataSet, const QString& field) override;
    bool NameValue(const QString& name, rtl::Variant& value) override;
    rtl::Variant Aggregate(const QString& function, const QString& band) override;

    // IScriptHost
    rtl::Variant VariableValue(const QString& name) override { return Variable(name); }
    void SetVariable(const QString& name, const rtl::Variant& value) override;
    QString ElementText(const QString& element) override;
    void SetElementText(const QString& element, const QString& text) override;
    int BandCount(const QString& band) override { return state_.Count(band); }
    int PageNumber() override { return state_.page; }

    // The blob of a field as bytes (a picture's), empty for null.
    QByteArray FieldBytes(const QString& dataSet, const QString& field);
    // The picture in a field, decoded once for as long as the field holds the same
    // bytes: every page that prints it shares the one image (and a PDF holds it once).
    QImage FieldPicture(const QString& dataSet, const QString& field);

private:
    // An element's template text, read once for the run, and its name as the texts
    // the script sets are kept by.
    struct ParsedElement {
        QString upperName;
        TParsedText text;
    };
    const ParsedElement& Parsed(const TTemplateElement& element);
    bool SystemValue(const QString& name, rtl::Variant& value) const;
    std::unique_ptr<IRowSource> MasterRows(const struct TTemplatePage& page);
    TPreparedReport PreparePage(const struct TTemplatePage& page);

    TReport& report_;
    std::unique_ptr<TLuaScript> script_;
    TLayoutState state_;
    QHash<QString, rtl::Variant> variables_; // set by the script, by upper-case name
    QHash<QString, QString> texts_;          // element texts set by the script, by upper-case name
    QSet<QString> evaluating_;               // variables being evaluated, against cycles
    std::unordered_map<const TTemplateElement*, ParsedElement> parsed_;
    struct Picture {
        QByteArray bytes;
        QImage image;
    };
    QHash<QString, Picture> pictures_; // the last picture of each data set's field
};

} // namespace report
