// Pictures of the work-group report's preview, with its buttons, and of the designer,
// over the demo data on the offscreen platform, for docs/. scripts/pictures.sh builds
// and runs this program; it is not one of the tests.

#include "tests/workgroups/ReportFixture.h"

#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDesigner.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>

namespace rptest {
namespace {

class ReportPictures : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        folder = qEnvironmentVariable("ZV_PICTURES_DIR");
        ASSERT_FALSE(folder.isEmpty()) << "ZV_PICTURES_DIR names the folder of the pictures";
        CreateMainForm();
    }

    void Save(QWidget& window, const char* name)
    {
        window.show();
        QApplication::processEvents();
        const QString path = QDir(folder).filePath(QString::fromLatin1(name));
        ASSERT_TRUE(window.grab().save(path, "PNG")) << path.toStdString();
        window.close();
    }

    QString folder;
};

TEST_F(ReportPictures, PreviewAndDesigner)
{
    Prepare();
    report::TPreviewOptions options = Report().PreviewOptions;
    options.width = 1280;
    options.height = 860;
    options.zoomMode = report::TZoomMode::zmPageWidth;
    report::TPreviewWindow preview(Report().PreparedPages(), options);
    // The outline open and a hit of a search marked, as a user sees them at work.
    preview.Command(QStringLiteral("Índice"))->trigger();
    auto* find = preview.findChild<QLineEdit*>(QStringLiteral("TextoBuscar"));
    find->setText(QStringLiteral("Tipo de rotación"));
    preview.Command(QStringLiteral("Buscar"))->trigger();
    Save(preview, "report-preview.png");

    report::TDesignerWindow designer(Report());
    designer.resize(1000, 700);
    Save(designer, "report-designer.png");
}

} // namespace
} // namespace rptest
