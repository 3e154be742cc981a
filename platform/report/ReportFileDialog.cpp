/*
 * Runs the open and save dialogs and builds the names they offer. AskSaveFile and AskOpenFile each
 * set up a dialog and hand it to Ask, which adds the file type and runs it through the message
 * service. An empty path means the user cancelled.
 */
#include "platform/report/ReportFileDialog.h"

#include "platform/ui/MessageService.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace report {

namespace {

QString Ask(QFileDialog& dialog, const QString& objectName, const TFileType& type)
{
    dialog.setObjectName(objectName);
    dialog.setNameFilter(NameFilter(type));
    dialog.setDefaultSuffix(type.extension);
    // An accepted dialog with nothing selected counts as cancelled, so front() never meets an
    // empty list.
    if (ui::MessageService().ExecDialog(dialog) != ui::mrOk || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

} // namespace

QString NameFilter(const TFileType& type) { return QStringLiteral("%1 (*.%2)").arg(type.description, type.extension); }

QString WithExtension(const QString& path, const QString& extension)
{
    // Any suffix is kept: with pdf, "ventas" gives "ventas.pdf" but "ventas.txt" stays.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + extension;
}

QString FileNameFor(const QString& reportName)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    // "Ventas 1/2" gives "Ventas 1_2".
    const QString name = QString(reportName).replace(forbidden, QStringLiteral("_")).trimmed();
    return name.isEmpty() ? QStringLiteral("informe") : name;
}

QString AskSaveFile(QWidget* parent, const QString& objectName, const QString& caption, const TFileType& type,
                    const QString& proposed)
{
    QFileDialog dialog(parent, caption);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QFileInfo info(proposed);
    // A bare name has the path "."; the dialog then keeps its own folder.
    if (info.path() != QLatin1String("."))
        dialog.setDirectory(info.path());
    dialog.selectFile(WithExtension(info.fileName(), type.extension));
    // A cancelled dialog's empty path passes through unchanged.
    return WithExtension(Ask(dialog, objectName, type), type.extension);
}

QString AskOpenFile(QWidget* parent, const QString& objectName, const QString& caption, const TFileType& type)
{
    QFileDialog dialog(parent, caption);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Ask(dialog, objectName, type);
}

} // namespace report
