// zvhost: the suite's host application. It owns the Qt application and the
// application object, offers the module's application server, loads one module
// with dlopen, passes it the nine load texts and embeds the main form it returns.

#include "suite/hostapp/HostOptions.h"
#include "suite/hostapp/HostWindow.h"
#include "suite/hostapp/ModuleLibrary.h"

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/QtTranslation.h"
#include "suite/appserver/Registration.h"
#include "suite/forms/LoginGlobals.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

constexpr char kHostVersion[] = "1.0.0";
constexpr char kHostDate[] = "26/12/2026";

void say(const QString& line) { std::fprintf(stderr, "zvhost: %s\n", line.toLocal8Bit().constData()); }

// Qt's windowing platforms other than these need a display to talk to.
bool hasDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

QString defaultPlugin()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../lib/libCNmVolpa.so"));
}

// The demo database lives in the user's data folder, made when missing.
QString defaultAlias()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("demo.db"));
}

void offerApplicationServer()
{
    appserver::RegisterServer([] { return appserver::StorageSettings{forms::gStProtocolo, forms::gStAliasCnx, true}; });
}

const char16_t* utf16(const QString& text) { return reinterpret_cast<const char16_t*>(text.utf16()); }

std::int32_t loadModule(hostapp::ModuleLibrary& module, const hostapp::HostOptions& o)
{
    const QString client = QStringLiteral("%1;%2").arg(QLatin1String(kHostVersion), QLatin1String(kHostDate));
    return module.ZOpLoadDllW(u"", utf16(o.protocol), utf16(o.alias), utf16(o.server), utf16(o.user), utf16(o.password),
                              utf16(o.company), utf16(o.extra), utf16(client));
}

// A click of the mouse in the middle of the widget of that name, as a person makes it.
void pressNamed(QWidget& window, const QString& name)
{
    QWidget* target = window.findChild<QWidget*>(name);
    if (!target) {
        say(QStringLiteral("no hay un control llamado %1").arg(name));
        return;
    }
    const QPointF at = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// A picture of the window once it has been laid out and painted (or of the modal
// window that the press opened), then the end.
void scheduleScreenshot(hostapp::HostWindow& window, const QString& path, const QString& press)
{
    if (!press.isEmpty())
        QTimer::singleShot(300, &window, [&window, press] { pressNamed(window, press); });
    QTimer::singleShot(1000, &window, [&window, path] {
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* shown = modal ? modal : &window;
        if (!shown->grab().save(path, "PNG"))
            say(QStringLiteral("no se pudo guardar la imagen %1").arg(path));
        if (modal)
            modal->close();
        // The modal run ends first; the host closes once it has.
        QTimer::singleShot(0, &window, [&window] { window.close(); });
    });
}

// An error text as the host may print it: the password never shows, whatever a
// server quoted of the login.
QString withoutPassword(QString text, const QString& password)
{
    if (!password.isEmpty())
        text.replace(password, QStringLiteral("****"));
    return text;
}

int run(const hostapp::HostOptions& options)
{
    // The module's code must outlive every instance the application object still
    // owns (those of an earlier load among them), so the library is closed last.
    std::unique_ptr<hostapp::ModuleLibrary> module;
    ui::TApplication application;
    application.SetTitle(QStringLiteral("zvhost"));
    offerApplicationServer();
    try {
        module = std::make_unique<hostapp::ModuleLibrary>(options.plugin);
    } catch (const rtl::Exception& error) {
        say(error.Message());
        return 1;
    }
    hostapp::HostWindow window(*module);
    window.setWindowTitle(QStringLiteral("zvhost"));
    try {
        if (!window.Embed(loadModule(*module, options))) {
            say(QStringLiteral("el módulo no devolvió una ventana de este proceso"));
            window.UnloadModule();
            return 1;
        }
    } catch (const std::exception& error) {
        say(QStringLiteral("falló la carga del módulo: %1")
                .arg(withoutPassword(QString::fromUtf8(error.what()), options.password)));
        window.UnloadModule();
        return 1;
    }
    window.show();
    if (!options.screenshot.isEmpty())
        scheduleScreenshot(window, options.screenshot, options.press);
    const int code = QApplication::exec();
    window.UnloadModule();
    appserver::UnregisterServer();
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("zvhost"));
    QCoreApplication::setApplicationVersion(QLatin1String(kHostVersion));
    const QStringList arguments = argumentsOf(argc, argv);
    // Help and usage errors need no display; the defaults are filled in later.
    const hostapp::ParsedCommandLine early = hostapp::ParseHostOptions(arguments, QString(), QString());
    if (!early.options) {
        std::fprintf(early.exitCode ? stderr : stdout, "%s\n", early.message.toLocal8Bit().constData());
        return early.exitCode;
    }
    if (!hasDisplay()) {
        say(QStringLiteral("no hay pantalla (ni DISPLAY ni WAYLAND_DISPLAY); use QT_QPA_PLATFORM=offscreen para "
                           "ejecutar sin ella"));
        return 3;
    }
    // Qt reads options of its own from the command line (one of them is -plugin), so
    // it sees only the program's name: the host's options are the host's.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication qtApplication(qtArgc, qtArgv);
    const ui::TQtTranslation spanish;
    const hostapp::ParsedCommandLine parsed = hostapp::ParseHostOptions(arguments, defaultPlugin(), defaultAlias());
    return run(*parsed.options);
}
