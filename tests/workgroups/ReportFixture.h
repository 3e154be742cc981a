#pragma once
// The work-group report as the module runs it: the data module and the main form
// created as the load creates them, on the recording server over a temporary SQLite
// file whose work groups the test writes. Printing goes to a recording print
// target; the message service records every box and dialog and lets a test look at
// a dialog (the preview, the designer) while it is "shown".

#include "tests/support/RecordingMessageService.h"
#include "tests/support/RecordingPrintTarget.h"
#include "tests/workgroups/TestWorld.h"

#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDialog;

namespace nmvolpa {
class TDtmNmVolpa;
class TFrmNmVolpa;
} // namespace nmvolpa

namespace report {
class TReport;
struct TDrawItem;
struct TPreparedPage;
} // namespace report

namespace rptest {

// The message service of the tests, with a look at each standard dialog run.
class DialogMessages : public ui::TRecordingMessageService {
public:
    std::function<void(QDialog&)> OnDialog;
    ui::TModalResult ExecDialog(QDialog& dialog) override;
    // The object names of the standard dialogs run, in order.
    QStringList Dialogs() const { return Texts(Kind::StandardDialog); }
};

// A work group as the test writes it into NM_VOLPA; a text given as nullopt is null.
struct Group {
    int code = 1;
    QString name = QStringLiteral("Grupo");
    std::optional<QString> rotation = QStringLiteral("D");
    std::optional<QString> takeRest = QStringLiteral("N");
    std::optional<QString> restRotation = QStringLiteral("N");
    int minEmployees = 1;
    int maxEmployees = 10;
    // (step, shift code, duration, rest days)
    std::vector<std::array<int, 4>> steps{};
};

class ReportFixture : public testworld::TestWorld {
protected:
    ReportFixture();
    ~ReportFixture() override;

    void SetUp() override;
    void TearDown() override;

    // Replaces the work groups of company 1 with these, behind the server's back;
    // before the main form exists, which opens them.
    void SeedGroups(const std::vector<Group>& groups);
    // Creates the main form through the application object, as the load does: it
    // opens company 1's work groups and its company row.
    void CreateMainForm();

    report::TReport& Report() const;
    // Prepares the report afresh and gives its pages.
    // The prepared pages, each decoded.
    std::vector<report::TPreparedPage> Prepare();

    DialogMessages messages;
    report::TRecordingPrintTarget printer;
    nmvolpa::TDtmNmVolpa* dm = nullptr;
    nmvolpa::TFrmNmVolpa* form = nullptr;

private:
    std::unique_ptr<report::TPrintTargetScope> printScope_;
};

// The text of the first item that the named element printed on the page; a note
// when there is none, so that a missing element fails the comparison.
QString TextOf(const report::TPreparedPage& page, const QString& element);

// An entry of a PDF's document information as readers take it (the last one written).
QString PdfInfo(const QByteArray& pdf, const char* key);

} // namespace rptest
