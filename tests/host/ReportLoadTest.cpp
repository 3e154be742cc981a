// The form-based report across load and unload: made at load over the data module's
// work groups, setting the process's printer; gone after unload, with the printer
// left as the load set it.

#include "HostFixture.h"

#include "host/Instances.h"
#include "host/UCrearPrograma.h"
#include "platform/report/ExportFilter.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/Printer.h"
#include "reports/RNmVolpa.h"
#include "suite/components/SClientDataSet.h"
#include "workgroups/DNmVolpa.h"

#include <QPointer>
#include <algorithm>

namespace {

using namespace nmvolpa;
using ui::TPrinterOrientation;

// Loads and unloads the module through CargarModulo and DescargarModulo and checks what that does
// to the global RptNmVolpa and to the printer settings, which the whole process shares. The tests
// put the printer at landscape and three copies before loading, so portrait and one copy
// afterwards must come from the load. TearDown unloads again after tests that have already done
// so, hence DescargarModulo must accept having nothing loaded.
class ReportLoad : public HostTest {
protected:
    void TearDown() override
    {
        DescargarModulo();
        HostTest::TearDown();
    }

    void LoadFromLandscapeWithThreeCopies()
    {
        ui::SetPrinterOrientation(TPrinterOrientation::poLandscape);
        ui::SetPrinterCopies(3);
        CargarModulo(Texts());
    }

    // Compares addresses without dereferencing report, so it can be asked about a report that has
    // already been destroyed.
    bool FiltersOf(const TRptNmVolpa* report) const
    {
        const std::vector<report::TExportFilter*> filters = report::TExportFilter::Registered();
        return std::any_of(filters.begin(), filters.end(),
                           [report](const report::TExportFilter* f) { return f->Owner() == report; });
    }
};

TEST_F(ReportLoad, LoadMakesTheReportOverTheWorkGroupsAndSetsThePrinterEveryTime)
{
    // The second pass dirties the printer again first; a load that set it just once per process
    // would fail here.
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        LoadFromLandscapeWithThreeCopies();
        ASSERT_NE(RptNmVolpa, nullptr);
        EXPECT_EQ(RptNmVolpa->QCKReporte->DataSet(), DtmNmVolpa->QryVolpa);
        EXPECT_EQ(ui::PrinterOrientation(), TPrinterOrientation::poPortrait);
        EXPECT_EQ(ui::PrinterCopies(), 1);
        // Nothing runs it between load and unload.
        EXPECT_TRUE(RptNmVolpa->QCKReporte->PreparedPages().IsEmpty());
        EXPECT_FALSE(RptNmVolpa->Widget()->isVisible());
        DescargarModulo();
    }
}

TEST_F(ReportLoad, UnloadLeavesNoReportBehindAndThePrinterAsTheLoadSetIt)
{
    LoadFromLandscapeWithThreeCopies();
    // QPointer turns null when the object dies, so the plain address is kept too, for the filter
    // check after unload.
    QPointer<TRptNmVolpa> loaded = RptNmVolpa;
    const TRptNmVolpa* address = RptNmVolpa;
    EXPECT_TRUE(FiltersOf(address));

    DescargarModulo();
    EXPECT_TRUE(loaded.isNull());
    EXPECT_EQ(RptNmVolpa, nullptr);
    EXPECT_TRUE(app.findChildren<TRptNmVolpa*>().isEmpty());
    EXPECT_FALSE(FiltersOf(address));
    EXPECT_EQ(ui::PrinterOrientation(), TPrinterOrientation::poPortrait);
    EXPECT_EQ(ui::PrinterCopies(), 1);
}

} // namespace
