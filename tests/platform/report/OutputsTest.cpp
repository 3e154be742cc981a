// The outputs of a prepared report: PDF with its document information, the export
// filters, the printer, the preview window and the designer.
#include "tests/platform/report/ReportFixture.h"

#include "platform/report/PdfExport.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/QRCSVFilter.h"
#include "platform/report/QRHTMLFilter.h"
#include "platform/report/QRTextFilter.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportError.h"
#include "platform/rtl/AnsiString.h"
#include "platform/ui/Printer.h"
#include "tests/support/RecordingPrintTarget.h"

#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <functional>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace testing_report {
namespace {

// Prepares small reports from seeded data and sends them to each kind of output, then reads back
// the written files, the recorded print jobs or the window's state. Most tests start with
// PrepareGroups, which seeds the groups, loads the template and prepares the pages that the
// exporters, printer and preview then share. Dialogs are answered by the fixture's message
// service, and printing goes to a recording target unless a test uses the printer target directly.
// Files go to a temporary folder of the test.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives empty bytes, so the content checks fail rather than the
    // read.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A PDF text string as the export writes it.
QByteArray Hex(const QString& text)
{
    // FEFF is the byte order mark that announces big-endian UTF-16 in a PDF text string.
    QByteArray hex("<FEFF");
    // The extra high bit keeps the leading zeros: 'Z' is 5A, becomes 1005a, and without its first
    // digit gives 005A.
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    return hex + '>';
}

// The information dictionary that the file's last trailer names.
QByteArray InfoDictionary(const QByteArray& pdf)
{
    // Searches from the last trailer, because an update appended to the file brings a trailer of
    // its own.
    const QString tail = QString::fromLatin1(pdf.mid(pdf.lastIndexOf("trailer")));
    const QString number = QRegularExpression(QStringLiteral("/Info (\\d+) 0 R")).match(tail).captured(1);
    // The line break before the number keeps object 2 from matching the end of "12 0 obj". The
    // last match is the newest definition of that object.
    const qsizetype at = pdf.lastIndexOf("\n" + number.toLatin1() + " 0 obj");
    // The result begins with that line break, which callers have to skip when they compare
    // offsets.
    return at < 0 ? QByteArray() : pdf.mid(at, pdf.indexOf("endobj", at) - at);
}

class Outputs : public ReportFixture {
protected:
    QTemporaryDir dir;
    report::TRecordingPrintTarget printed;
    // Declared after printed, so the target exists before the scope is made and outlives it.
    report::TPrintTargetScope printScope{printed};

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // With this template each group takes a page of its own, so count is also the number of pages
    // the tests expect.
    void PrepareGroups(int count)
    {
        SeedGroups(count);
        report->LoadFromText(Template(GroupBands()));
        // This name comes back as the PDF's title and as the name of the print job.
        report->ReportOptions.name = QStringLiteral("Grupos de trabajo");
        report->PrepareReport(true);
    }
};

TEST_F(Outputs, PdfCarriesTheDocumentInformationGiven)
{
    PrepareGroups(2);
    report::TPdfExport pdf;
    pdf.Info.author = pdf.Info.creator = pdf.Info.producer = QStringLiteral("Zorvel HCM");
    pdf.Info.subject = QStringLiteral("ZNmVolpa PDF Export");
    report->Export(pdf, Path("grupos.pdf"));

    const QByteArray file = ReadAll(Path("grupos.pdf"));
    ASSERT_TRUE(file.startsWith("%PDF-"));
    // The character after "Page" is part of the search, so that the page tree's "/Type /Pages" is
    // not counted.
    EXPECT_EQ(file.count("/Type /Page\n") + file.count("/Type /Page "), 2) << "two pages";
    const QByteArray info = InfoDictionary(file);
    EXPECT_TRUE(info.contains("/Title " + Hex(QStringLiteral("Grupos de trabajo")))) << info.constData();
    EXPECT_TRUE(info.contains("/Author " + Hex(QStringLiteral("Zorvel HCM"))));
    EXPECT_TRUE(info.contains("/Creator " + Hex(QStringLiteral("Zorvel HCM"))));
    EXPECT_TRUE(info.contains("/Producer " + Hex(QStringLiteral("Zorvel HCM"))));
    EXPECT_TRUE(info.contains("/Subject " + Hex(QStringLiteral("ZNmVolpa PDF Export"))));
    // The update's cross-reference: startxref points at it, and it at the new dictionary.
    const QString tail = QString::fromLatin1(file.mid(file.lastIndexOf("startxref")));
    // The number after the last startxref is a byte offset into the file, where the
    // cross-reference table must begin.
    const qsizetype xref = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(tail).captured(1).toLongLong();
    EXPECT_TRUE(file.mid(xref).startsWith("xref\n"));
    const qsizetype object = file.mid(xref).split('\n').at(2).left(10).toLongLong();
    // Skips the leading line break of the dictionary's text and compares the next eight
    // characters, enough to hold the object's number.
    EXPECT_TRUE(file.mid(object).startsWith(InfoDictionary(file).mid(1, 8)));
    // The producer must also stand in the XMP metadata, which readers may show in place of the
    // dictionary.
    EXPECT_TRUE(file.contains("<pdf:Producer>Zorvel HCM</pdf:Producer>"));
}

TEST_F(Outputs, TheLogoOfEveryPageIsOnePictureAndThePdfHoldsItOnce)
{
    // The logo comes from a dataset field, so it is looked up again for each page header rather
    // than fixed in the template.
    SeedCompany(QStringLiteral("Empresa"), LogoPng(16, 8, Qt::blue));
    SeedGroups(3);
    report->LoadFromText(Template(QStringLiteral("<band name=\"Cabecera\" kind=\"pageheader\" height=\"25\">"
                                                 "<picture name=\"Logo\" width=\"40\" height=\"25\" dataset=\"QryEmpresa\" "
                                                 "field=\"BMP_REPO\"/></band>")
                                  + GroupBands()));
    report->PrepareReport(true);
    ASSERT_EQ(report->PreparedPages().PageCount(), 3);
    std::vector<qint64> pictures;
    for (int i = 0; i < 3; ++i)
        pictures.push_back(report->PreparedPages().Page(i).Find(QStringLiteral("Logo"))->image.cacheKey());
    // Equal cache keys mean that the three pages share one image's data and not three decoded
    // copies.
    EXPECT_EQ(pictures, std::vector<qint64>(3, pictures.front()));

    report::TPdfExport pdf;
    report->Export(pdf, Path("logo.pdf"));
    // Three pages show the logo, yet a single image object is written.
    EXPECT_EQ(ReadAll(Path("logo.pdf")).count("/Subtype /Image"), 1);
}

TEST_F(Outputs, PdfAsksBeforeReplacingAFileOnlyWhenTold)
{
    PrepareGroups(1);
    report::WriteExportFile(Path("existe.pdf"), "antes");
    report::TPdfExport pdf;
    pdf.OverwritePrompt = true;
    // Just one answer is queued, for the one question expected in this test.
    messages.Answers = {ui::mrNo};
    // A refusal is reported as false, not as an error, and the old content stays.
    EXPECT_FALSE(pdf.ExportTo(report->PreparedPages(), Path("existe.pdf")));
    EXPECT_EQ(ReadAll(Path("existe.pdf")), QByteArray("antes"));
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_TRUE(messages.Texts().front().startsWith(QStringLiteral("El archivo ")));
    pdf.OverwritePrompt = false;
    EXPECT_TRUE(pdf.ExportTo(report->PreparedPages(), Path("existe.pdf")));
    EXPECT_TRUE(ReadAll(Path("existe.pdf")).startsWith("%PDF-"));
    // Still the one question from before: the second export replaced the file without asking.
    EXPECT_EQ(messages.Texts().size(), 1);
}

TEST_F(Outputs, AnExportThatStopsHalfWayLeavesTheOldFile)
{
    report::WriteExportFile(Path("informe.txt"), "antes");
    {
        // The block ends the object's life before the file is read back, and the text written to
        // it must not reach the final path.
        report::TExportFile file(Path("informe.txt"));
        file.WriteText(QStringLiteral("la primera página"));
        // Left without Close, as when a later page raises.
    }
    EXPECT_EQ(ReadAll(Path("informe.txt")), QByteArray("antes"));
    {
        report::TExportFile file(Path("informe.txt"));
        file.WriteText(QStringLiteral("después"));
        // Close is what puts the new content in place of the old.
        file.Close();
    }
    EXPECT_EQ(ReadAll(Path("informe.txt")), QStringLiteral("después").toUtf8());
}

TEST_F(Outputs, TextExportPutsEachLineWhereItPrintsAndSeparatesPages)
{
    PrepareGroups(2);
    // Pages are separated by a form feed, so two pages split into exactly two parts.
    const QStringList pages = report::TQRTextFilter::ToText(report->PreparedPages()).split(QLatin1Char('\f'));
    ASSERT_EQ(pages.size(), 2);
    // The page header, the group and the page footer each end their own line, and no separator is
    // left at the end of the page.
    EXPECT_EQ(pages[0], QStringLiteral("Página: 1\n1 - Grupo 1\nPie 1\n"));
    // The third line of the second page. Its leading spaces stand for the distance from the left
    // edge at which the text prints.
    EXPECT_EQ(pages[1].split(QLatin1Char('\n'))[2],
              QStringLiteral("                                                  Número de Registros de Detalle: 2"));

    report::TQRTextFilter filter;
    filter.SetTextEncoding(report::TTextEncoding::ANSIEncoding);
    report->Export(filter, Path("grupos.txt"));
    // E1 is á in the single-byte code page; UTF-8 would have written two bytes there.
    EXPECT_TRUE(ReadAll(Path("grupos.txt")).startsWith("P\xE1gina: 1\n"));
}

TEST_F(Outputs, CsvQuotesWhatWouldBreakARecord)
{
    // One name holds a comma and the other holds quotes, the two things that would break a record
    // here.
    SeedGroups({{1, QStringLiteral("Uno, dos"), rtl::Variant("D"), rtl::Variant(1)},
                {2, QStringLiteral("Con \"comillas\""), rtl::Variant("D"), rtl::Variant(2)}});
    report->LoadFromText(Template(
        QStringLiteral("<band name=\"D\" kind=\"masterdata\" dataset=\"QryGrupos\" height=\"6\">"
                       "<text name=\"A\" left=\"0\" width=\"20\" height=\"5\">[QryGrupos.\"COD_GRUT\"]</text>"
                       "<text name=\"B\" left=\"30\" width=\"60\" height=\"5\">[QryGrupos.\"NOM_GRUT\"]</text></band>")));
    report->PrepareReport(true);
    report::TQRCSVFilter csv;
    // A field with the separator or a quote in it is enclosed in quotes, and inner quotes are
    // doubled. Each band gives one record, ended by CR and LF.
    EXPECT_EQ(csv.ToCsv(report->PreparedPages()), QStringLiteral("1,\"Uno, dos\"\r\n2,\"Con \"\"comillas\"\"\"\r\n"));
    // With a semicolon as separator the comma is ordinary text, so "Uno, dos" loses its quotes
    // while the name with quotes keeps them.
    csv.SetSeparator(QStringLiteral(";"));
    report->Export(csv, Path("grupos.csv"));
    EXPECT_EQ(ReadAll(Path("grupos.csv")), QByteArray("1;Uno, dos\r\n2;\"Con \"\"comillas\"\"\"\r\n"));
}

TEST_F(Outputs, HtmlHoldsEveryPageWithItsTextsOrAFilePerPageWithLinks)
{
    // The first name is full of characters that HTML reserves, so they must come out as &amp;,
    // &lt; and &gt;.
    SeedGroups({{1, QStringLiteral("A & <B>"), rtl::Variant("D"), rtl::Variant(1)},
                {2, QStringLiteral("C"), rtl::Variant("D"), rtl::Variant(2)}});
    report->LoadFromText(Template(GroupBands()));
    report->PrepareReport(true);
    report::TQRHTMLFilter html;
    report->Export(html, Path("grupos.html"));
    const QString one = QString::fromUtf8(ReadAll(Path("grupos.html")));
    EXPECT_EQ(one.count(QStringLiteral("class=\"page\"")), 2);
    EXPECT_TRUE(one.contains(QStringLiteral("1 - A &amp; &lt;B&gt;")));
    EXPECT_TRUE(one.contains(QStringLiteral("<meta charset=\"utf-8\">")));

    html.SetMultiPage(true);
    html.SetPageLinks(true);
    // The first page takes the path given and the second adds _2 before the extension; the links
    // use these same names.
    report->Export(html, Path("hojas.html"));
    const QString first = QString::fromUtf8(ReadAll(Path("hojas.html")));
    const QString second = QString::fromUtf8(ReadAll(Path("hojas_2.html")));
    EXPECT_EQ(first.count(QStringLiteral("class=\"page\"")), 1);
    EXPECT_TRUE(first.contains(QStringLiteral("<a href=\"hojas_2.html\">Siguiente</a>")));
    EXPECT_TRUE(second.contains(QStringLiteral("<a href=\"hojas.html\">Anterior</a>")));
    // The summary must land in the last page's file.
    EXPECT_TRUE(second.contains(QStringLiteral("Número de Registros de Detalle: 2")));
}

TEST_F(Outputs, HtmlKeepsEveryCharacterInEveryEncoding)
{
    // Polish and Greek letters with a euro sign: no single-byte Windows code page holds them all,
    // so the ANSI file has to write some as character references.
    const QString text = QStringLiteral("Łódź Ωmega €");
    SeedGroups({{1, text, rtl::Variant("D"), rtl::Variant(1)}});
    report->LoadFromText(Template(GroupBands()));
    report->PrepareReport(true);
    // Pairs each encoding with the way to read its bytes back, so that one comparison serves all
    // three.
    const std::pair<report::TTextEncoding, std::function<QString(const QByteArray&)>> encodings[] = {
        {report::TTextEncoding::ANSIEncoding, [](const QByteArray& b) { return rtl::AnsiString(b).ToUnicode(); }},
        {report::TTextEncoding::UTF8Encoding, [](const QByteArray& b) { return QString::fromUtf8(b); }},
        {report::TTextEncoding::UnicodeEncoding,
         [](const QByteArray& b) {
             // Skips the two bytes of the byte order mark and counts the rest in 16-bit units.
             return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2), (b.size() - 2) / 2);
         }},
    };
    for (const auto& [encoding, decode] : encodings) {
        SCOPED_TRACE(static_cast<int>(encoding));
        report::TQRHTMLFilter html;
        html.SetTextEncoding(encoding);
        report->Export(html, Path("grupos.html"));
        const QByteArray bytes = ReadAll(Path("grupos.html"));
        // A question mark is the usual substitute for a character that cannot be encoded. The
        // check works because nothing else in this document contains one.
        EXPECT_FALSE(bytes.contains('?'));
        // Character references read back as the characters they stand for.
        QString page = decode(bytes);
        const QRegularExpression reference(QStringLiteral("&#(\\d+);"));
        // The search starts again from the top after each replacement, since the text has become
        // shorter. For example "&#321;" turns into Ł.
        for (auto match = reference.match(page); match.hasMatch(); match = reference.match(page)) {
            const char32_t codePoint = match.captured(1).toUInt();
            page.replace(match.capturedStart(), match.capturedLength(), QString::fromUcs4(&codePoint, 1));
        }
        EXPECT_TRUE(page.contains(QStringLiteral("1 - ") + text));
    }
}

// The filters write their files page by page: the file is the whole document encoded.
TEST_F(Outputs, AFilterWritesItsWholeDocumentPageByPage)
{
    PrepareGroups(3);
    const report::TPreparedReport& pages = report->PreparedPages();
    ASSERT_EQ(pages.PageCount(), 3);
    for (const auto encoding : {report::TTextEncoding::ANSIEncoding, report::TTextEncoding::UTF8Encoding,
                                report::TTextEncoding::UnicodeEncoding}) {
        SCOPED_TRACE(static_cast<int>(encoding));
        report::TQRTextFilter text;
        text.SetTextEncoding(encoding);
        report->Export(text, Path("grupos.txt"));
        // Compares the file with the whole document encoded in one go, so a byte order mark
        // repeated on each page would show up as a difference.
        EXPECT_EQ(ReadAll(Path("grupos.txt")), report::EncodeText(report::TQRTextFilter::ToText(pages), encoding));
        report::TQRCSVFilter csv;
        csv.SetTextEncoding(encoding);
        report->Export(csv, Path("grupos.csv"));
        EXPECT_EQ(ReadAll(Path("grupos.csv")), report::EncodeText(csv.ToCsv(pages), encoding));
        if (encoding == report::TTextEncoding::ANSIEncoding)
            continue; // HTML in the code page holds references; the test above reads them
        report::TQRHTMLFilter html;
        html.SetTextEncoding(encoding);
        report->Export(html, Path("grupos.html"));
        // Pages are counted from 0, so 0 to 2 covers the three prepared pages.
        EXPECT_EQ(ReadAll(Path("grupos.html")), report::EncodeText(html.ToHtml(pages, 0, 2), encoding));
    }
}

TEST_F(Outputs, FiltersAreOfferedWhileTheyExist)
{
    // Other filters may already be registered, so the counts below are relative to this one.
    const auto before = report::TExportFilter::Registered().size();
    {
        report::TQRTextFilter text;
        report::TQRHTMLFilter html;
        report::TQRCSVFilter csv;
        const auto filters = report::TExportFilter::Registered();
        ASSERT_EQ(filters.size(), before + 3);
        // Filters are listed in the order they were made, which puts the HTML one second among the
        // three.
        EXPECT_EQ(filters[before + 1]->Description(), QStringLiteral("Documento HTML"));
    }
    // Leaving the block destroyed the filters, and that alone took them off the list.
    EXPECT_EQ(report::TExportFilter::Registered().size(), before);
}

TEST_F(Outputs, APathThatCannotBeWrittenRaises)
{
    PrepareGroups(1);
    report::TQRTextFilter text;
    // The folder inside the temporary one does not exist; the export raises instead of creating
    // it.
    EXPECT_THROW(report->Export(text, Path("no/existe/grupos.txt")), report::EReportError);
}

TEST_F(Outputs, PrintingAsksFirstWhenToldAndGoesToThePrintTarget)
{
    PrepareGroups(2);
    report->PrintOptions.showDialog = true;
    // No answer has been given yet, so the dialog is not accepted and nothing may reach the
    // target.
    EXPECT_FALSE(report->Print());
    EXPECT_TRUE(printed.jobs.empty());
    messages.DialogAnswer = ui::mrOk;
    // Set before the second call, so that the recorded job shows whether the option is passed on.
    report->PrintOptions.copies = 2;
    EXPECT_TRUE(report->Print());
    ASSERT_EQ(printed.jobs.size(), 1u);
    EXPECT_EQ(printed.jobs[0].jobName, QStringLiteral("Grupos de trabajo"));
    EXPECT_EQ(printed.jobs[0].copies, 2);
    EXPECT_EQ(printed.jobs[0].report.PageCount(), 2);
    // Both calls showed the dialog, the refused one included.
    EXPECT_EQ(messages.Texts(ui::TRecordingMessageService::Kind::StandardDialog),
              (QStringList{"PrintDialog", "PrintDialog"}));
}

TEST_F(Outputs, ThePrinterTargetDrawsOnTheProcessPrinterAndPutsItsSettingsBack)
{
    PrepareGroups(2);
    // This printer is shared by the whole process, so the changes made here would carry over into
    // other tests.
    QPrinter& printer = ui::Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path("impreso.pdf"));
    ui::SetPrinterCopies(1);
    // One copy and landscape are set beforehand, to see whether the print below, which asks for 3
    // copies, leaves them as they were.
    ui::SetPrinterOrientation(ui::TPrinterOrientation::poLandscape);
    report::TPrinterTarget().Print(report->PreparedPages(), QStringLiteral("Grupos"), 3);
    printer.setOutputFileName(QString());
    EXPECT_TRUE(ReadAll(Path("impreso.pdf")).startsWith("%PDF-"));
    EXPECT_EQ(ui::PrinterCopies(), 1);
    EXPECT_EQ(ui::PrinterOrientation(), ui::TPrinterOrientation::poLandscape);
    // Puts portrait back for the tests that run after this one.
    ui::SetPrinterOrientation(ui::TPrinterOrientation::poPortrait);
}

TEST_F(Outputs, APrintAfterAFailedOneSucceedsAndTheErrorSaysWhatToDo)
{
    PrepareGroups(2);
    QPrinter& printer = ui::Printer();
    // Restores the shared printer even if an exception ends the test early.
    const auto restore = qScopeGuard([&] {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setOutputFileName(QString());
    });
    // A way to make the printer unusable, with the part of the message that must then name the
    // cause.
    struct Failure {
        std::function<void()> choose;
        const char* cause;
    };
    std::vector<Failure> failures{
        {[&] { printer.setOutputFileName(Path("no/existe/impreso.pdf")); }, "no se puede escribir"}};
    // This failure needs a machine without printers; with one installed, the job would really be
    // sent to it.
    if (QPrinterInfo::availablePrinters().isEmpty())
        failures.push_back({[&] {
                                printer.setOutputFileName(QString());
                                printer.setOutputFormat(QPrinter::NativeFormat);
                            },
                            "no hay ninguna impresora instalada"});
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.cause);
        failure.choose();
        try {
            report::TPrinterTarget().Print(report->PreparedPages(), QStringLiteral("Grupos"), 2);
            // Reports the failure without leaving the test, so the recovery below is still
            // checked.
            ADD_FAILURE() << "the print started";
        } catch (const report::EReportError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(failure.cause))) << e.Message().toStdString();
            // Besides the cause, the message must name the menu command where the user can choose
            // another printer.
            EXPECT_TRUE(e.Message().contains(QStringLiteral("Archivo > Preparar Página"))) << e.Message().toStdString();
        }
        // What the page set-up chooses next is what prints.
        printer.setOutputFileName(Path("impreso.pdf"));
        // The .pdf suffix of the file name also switches the printer to PDF output, so this works
        // after the native format failed too.
        report::TPrinterTarget().Print(report->PreparedPages(), QStringLiteral("Grupos"), 2);
        EXPECT_TRUE(ReadAll(Path("impreso.pdf")).startsWith("%PDF-"));
        // Removed so that the next round cannot pass by finding this round's file.
        QFile::remove(Path("impreso.pdf"));
    }
}

TEST_F(Outputs, ThePreviewRunsThroughTheMessageServiceAndShowsThePages)
{
    PrepareGroups(3);
    report->ShowReport(true);
    // The window is recorded by the message service, so the test does not wait for anyone to close
    // it.
    EXPECT_EQ(messages.Texts(ui::TRecordingMessageService::Kind::StandardDialog), QStringList{"PreviewWindow"});

    report::TPreviewWindow preview(report->PreparedPages(), report->PreviewOptions);
    EXPECT_EQ(preview.PageText(), QStringLiteral("Página 1 de 3"));
    // An index past the end stops at the last page: 7 shows page 3 of 3.
    preview.SetPageIndex(7);
    EXPECT_EQ(preview.PageText(), QStringLiteral("Página 3 de 3"));
    preview.SetZoom(0.5);
    // grab paints the window into an image without showing it. A window without child widgets
    // gives a null image, which the next assertion catches.
    const QImage shot =
        preview.findChild<QWidget*>(QString(), Qt::FindChildrenRecursively) ? preview.grab().toImage() : QImage();
    ASSERT_FALSE(shot.isNull());
    // Looks for one pixel darker than 60 on the grey scale of 0 to 255, and stops at the first.
    bool inked = false;
    for (int y = 0; y < shot.height() && !inked; ++y)
        for (int x = 0; x < shot.width() && !inked; ++x)
            inked = qGray(shot.pixel(x, y)) < 60;
    EXPECT_TRUE(inked) << "the page's texts are drawn";
}

TEST_F(Outputs, TheDesignerAppliesAnEditedTemplateAndKeepsTheOldOneWhenItDoesNotRead)
{
    PrepareGroups(1);
    report->DesignReport(true, false);
    EXPECT_EQ(messages.Texts(ui::TRecordingMessageService::Kind::StandardDialog), QStringList{"DesignerWindow"});

    report::TDesignerWindow designer(*report);
    QString text = designer.Editor()->toPlainText();
    // Without this text the replacement below would change nothing, and the test would apply an
    // unedited template.
    ASSERT_TRUE(text.contains(QStringLiteral("Pie [PAGE#]")));
    designer.Editor()->setPlainText(text.replace(QStringLiteral("Pie [PAGE#]"), QStringLiteral("Hoja [PAGE#]")));
    EXPECT_TRUE(designer.Apply());
    // Applying replaces the template but not the pages already prepared, so they are prepared
    // again before their texts are read.
    report->PrepareReport(true);
    EXPECT_EQ(TextsOf(QStringLiteral("Pie")), QStringList{"Hoja 1"});

    designer.Editor()->setPlainText(QStringLiteral("<report><page><band/></page></report>"));
    // The text is refused with one error message, and the report goes on with the template applied
    // before.
    EXPECT_FALSE(designer.Apply());
    ASSERT_EQ(messages.Errors().size(), 1);
    EXPECT_TRUE(messages.Errors().front().startsWith(QStringLiteral("La plantilla del informe no es válida")));
    EXPECT_NE(report->Template().FindBand(QStringLiteral("PageFooter1")), nullptr);
}

TEST_F(Outputs, TemplateFilesLoadAndSaveAndAMissingFileLeavesTheTemplate)
{
    // The script and a category whose name begins with a space are there to see that both survive
    // the file; the space must not be trimmed.
    report->LoadFromText(
        Template(GroupBands(), QStringLiteral("x = 1"),
                 QString::fromLatin1("<category name=\" G\"><variable name=\"v\" expression=\"''\"/></category>")));
    report->SaveToFile(Path("plantilla.fr3"));
    const QString saved = report->SaveToText();
    EXPECT_FALSE(report->LoadFromFile(Path("no-existe.fr3")));
    // The second argument turns the quiet false of the call above into an exception.
    EXPECT_THROW(report->LoadFromFile(Path("no-existe.fr3"), true), report::EReportError);
    EXPECT_EQ(report->SaveToText(), saved);
    // Empties the template, so that the saved text can come back only from the file.
    report->LoadFromText(Template(QString()));
    EXPECT_TRUE(report->LoadFromFile(Path("plantilla.fr3")));
    EXPECT_EQ(report->SaveToText(), saved);
    EXPECT_EQ(report->Template().script, QStringLiteral("x = 1"));
    EXPECT_EQ(report->Variables().Find(QStringLiteral("v"))->category, QStringLiteral(" G"));
}

} // namespace
} // namespace testing_report
