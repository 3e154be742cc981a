/*
 * Loads the Spanish qtbase catalogue from Qt's translations folder and installs it for the
 * object's lifetime; loaded_ is true only when both steps succeed.
 */
#include "platform/ui/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace ui {

TQtTranslation::TQtTranslation()
{
    loaded_ = translator_.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath))
              && QCoreApplication::installTranslator(&translator_);
}

TQtTranslation::~TQtTranslation()
{
    if (loaded_)
        QCoreApplication::removeTranslator(&translator_);
}

} // namespace ui
