#pragma once
// Qt's own texts (the buttons and captions of its file, print and page set-up
// dialogs, its prompts) in Spanish, beside the application's Spanish forms: the
// distribution's translation of Qt, installed on the application while this lives.

#include <QTranslator>

namespace ui {

class TQtTranslation {
public:
    TQtTranslation();
    ~TQtTranslation();
    TQtTranslation(const TQtTranslation&) = delete;
    TQtTranslation& operator=(const TQtTranslation&) = delete;

    // False when the translation is not installed on this system: Qt then speaks
    // English, and nothing else changes.
    bool Loaded() const { return loaded_; }

private:
    QTranslator translator_;
    bool loaded_ = false;
};

} // namespace ui
