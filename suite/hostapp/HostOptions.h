#pragma once
// The host's command line: which plug-in to load and the nine load texts it passes.

#include <QString>
#include <QStringList>
#include <optional>

namespace hostapp {

struct HostOptions {
    QString plugin;
    QString protocol;
    QString alias;
    QString server;
    QString user;
    QString password;
    QString company;
    QString extra;
    QString screenshot; // a PNG of the window once shown, then quit; empty: run normally
    QString press;      // the control of this name is clicked before the picture
};

struct ParsedCommandLine {
    std::optional<HostOptions> options; // empty when the host is to stop at once
    QString message;                    // help text or the error, for the terminal
    int exitCode = 0;
};

// `arguments` as in argv, the program first. `defaultPlugin` and `defaultAlias`
// stand in for options that are not given.
ParsedCommandLine ParseHostOptions(const QStringList& arguments, const QString& defaultPlugin, const QString& defaultAlias);

} // namespace hostapp
