// The flag sets of the controls, datasets and reports are distinct types: a flag of one
// set given where another set is expected does not compile.

#include "platform/db/DbTypes.h"
#include "platform/report/PdfExport.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/Control.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Events.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageService.h"

#include <type_traits>

namespace {

template <typename A, typename B>
concept Orable = requires(A a, B b)
{
    a | b;
};

static_assert(Orable<db::TLocateOption, db::TLocateOption>);
static_assert(!Orable<db::TLocateOption, ui::TShiftFlag>, "db::loCaseInsensitive | ui::ssCtrl");
static_assert(!std::is_convertible_v<db::TLocateOption, ui::TDBGridOptions>, "grid.SetOptions(db::loCaseInsensitive)");
static_assert(!std::is_convertible_v<ui::TMsgDlgButtons, report::TPreviewButtons>);

template <typename... Sets>
constexpr bool NoneTakesPlainBits = (!std::is_convertible_v<unsigned, Sets> && ...);
static_assert(NoneTakesPlainBits<ui::TAnchors, ui::TDBGridOptions, ui::TShiftState, ui::TMsgDlgButtons, ui::TBorderIcons,
                                 db::TLocateOptions, db::TIndexOptions, report::TFrameSides, report::TPdfPermissions,
                                 report::TPreviewButtons, report::TQuickRepOptions>);

} // namespace
