#pragma once
// The file dialogs of the preview and the designer: one file type each, run through
// the message service (so tests answer them), with a proposed name and the type's
// extension added to a name typed without it.

#include <QString>

class QWidget;

namespace report {

struct TFileType {
    QString description; // "Documento PDF"
    QString extension;   // "pdf", without the dot
};

// "Documento PDF (*.pdf)"
QString NameFilter(const TFileType& type);
// The path with the type's extension when its file name has none.
QString WithExtension(const QString& path, const QString& extension);
// A file name from a report's name: the characters a file name cannot hold become
// "_"; an empty name gives "informe".
QString FileNameFor(const QString& reportName);

// Asks where to write; the dialog proposes `proposed` (a path, or a name in the current
// folder). Empty when the user cancels.
QString AskSaveFile(QWidget* parent, const QString& objectName, const QString& caption, const TFileType& type,
                    const QString& proposed);
// Asks for a file to read. Empty when the user cancels.
QString AskOpenFile(QWidget* parent, const QString& objectName, const QString& caption, const TFileType& type);

} // namespace report
