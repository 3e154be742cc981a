/*
 * Checks the grid through the Qt view it wraps, so row colours and edit rights are read as model
 * roles and flags and the focus colour from the view's palette. Each test gets a fresh grid, and
 * the colour test attaches data before adding columns.
 */
#include "ComponentsFixture.h"

#include "platform/ui/Colors.h"
#include "suite/components/ZorvelDBgrid.h"

#include <QAbstractItemModel>
#include <QTableView>

using namespace components;
using ui::TColumn;

namespace {

class GridTest : public comptest::ComponentsTest {
protected:
    TZorvelDBgrid* grid = new TZorvelDBgrid(owner);

    QColor Background(int row, int column) const
    {
        QAbstractItemModel* model = grid->View()->model();
        return model->data(model->index(row, column), Qt::BackgroundRole).value<QColor>();
    }
};

TEST_F(GridTest, RowsAlternateAndAColumnColourWins)
{
    grid->SetBounds(0, 0, 600, 300);
    grid->SetDataSource(source);
    Shifts();
    grid->SetColorFilaA(ui::clWhite);
    grid->SetColorFilaB(ui::clInfoBk);
    grid->Columns().Add().SetFieldName(QStringLiteral("COD_TURN"));
    TColumn& name = grid->Columns().Add();
    name.SetFieldName(QStringLiteral("NOM_TURN"));
    // The column colour beats the row stripe: cell (1, 0) shows clInfoBk as an odd row, while (1,
    // 1) shows clSilver.
    name.SetColor(ui::clSilver);
    name.SetReadOnly(true);
    // The checks below read rows 0 to 2, so fewer rows would give invalid indexes.
    ASSERT_GE(grid->View()->model()->rowCount(), 3);

    EXPECT_EQ(Background(0, 0), ui::clWhite);
    EXPECT_EQ(Background(1, 0), ui::clInfoBk);
    EXPECT_EQ(Background(2, 0), ui::clWhite);
    EXPECT_EQ(Background(1, 1), ui::clSilver);
    EXPECT_FALSE(grid->View()->model()->flags(grid->View()->model()->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->View()->model()->flags(grid->View()->model()->index(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(GridTest, FocusColourIsTheCurrentCellsHighlight)
{
    EXPECT_EQ(grid->ColorFoco(), ui::clHighlight);
    grid->SetColorFoco(ui::clNavy);
    EXPECT_EQ(grid->ColorFoco(), ui::clNavy);
    EXPECT_EQ(grid->View()->palette().color(QPalette::Highlight), ui::clNavy);
}

} // namespace
