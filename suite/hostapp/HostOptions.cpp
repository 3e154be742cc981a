#include "suite/hostapp/HostOptions.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <vector>

namespace hostapp {

namespace {

// A new option takes one row in the table plus a QString field in HostOptions; registering and
// copying follow from the row.
struct OptionSpec {
    const char* name;
    const char* description;
    const char* defaultValue; // nullptr: the caller's default or empty
    QString HostOptions::*target;
};

const std::vector<OptionSpec>& optionSpecs()
{
    static const std::vector<OptionSpec> specs{
        {"plugin", "Módulo que se carga (biblioteca compartida).", nullptr, &HostOptions::plugin},
        {"protocol", "Protocolo de conexión.", "sqlite", &HostOptions::protocol},
        {"alias", "Alias de la base de datos (para sqlite, el archivo).", nullptr, &HostOptions::alias},
        {"server", "Servidor.", "", &HostOptions::server},
        {"user", "Usuario.", "ADMIN", &HostOptions::user},
        {"password", "Clave del usuario (nunca se muestra).", "", &HostOptions::password},
        {"company", "Empresa.", "", &HostOptions::company},
        {"extra", "Parámetros adicionales.", "", &HostOptions::extra},
        {"screenshot", "Guarda una imagen PNG de la ventana ya mostrada y termina.", "", &HostOptions::screenshot},
        {"press",
         "Con --screenshot: pulsa antes el control de ese nombre; la imagen es la de la ventana modal que "
         "abra, si abre una.",
         "", &HostOptions::press},
    };
    return specs;
}

// The help is asked for before any Qt application exists (it needs no display), when Qt
// knows no program name and writes a placeholder for it; the name the host was started
// by takes its place.
QString helpText(const QCommandLineParser& parser, const QStringList& arguments)
{
    const QString program = arguments.isEmpty() ? QStringLiteral("zvhost") : QFileInfo(arguments.first()).fileName();
    return parser.helpText().replace(QLatin1String("<executable_name>"), program);
}

} // namespace

ParsedCommandLine ParseHostOptions(const QStringList& arguments, const QString& defaultPlugin, const QString& defaultAlias)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Anfitrión de módulos de la suite de nómina."));
    const QCommandLineOption help = parser.addHelpOption();
    std::vector<QCommandLineOption> options;
    for (const OptionSpec& spec : optionSpecs()) {
        options.emplace_back(QString::fromLatin1(spec.name), QString::fromUtf8(spec.description), QStringLiteral("texto"));
        parser.addOption(options.back());
    }

    ParsedCommandLine result;
    if (!parser.parse(arguments)) {
        result.message = parser.errorText();
        result.exitCode = 2;
        return result;
    }
    if (parser.isSet(help)) {
        result.message = helpText(parser, arguments);
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.message = QStringLiteral("Argumento no esperado: %1").arg(parser.positionalArguments().first());
        result.exitCode = 2;
        return result;
    }

    HostOptions values;
    values.plugin = defaultPlugin;
    values.alias = defaultAlias;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const OptionSpec& spec = optionSpecs()[i];
        if (parser.isSet(options[i]))
            values.*spec.target = parser.value(options[i]);
        else if (spec.defaultValue)
            values.*spec.target = QString::fromUtf8(spec.defaultValue);
    }
    result.options = values;
    return result;
}

} // namespace hostapp
