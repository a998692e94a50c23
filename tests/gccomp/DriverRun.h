#pragma once
// Runs the installed command-line compiler as its own process.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <string>

namespace gccomptest {

struct DriverRun {
    int exitCode = -1;   // -1: crashed or did not end in time
    std::string out, err;
};

// registry: the settings file the process reads (empty: the test's own).
inline DriverRun RunDriver(const QStringList& args, const std::string& folder, int timeoutMs = 60000,
                           const std::string& registry = {})
{
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(folder));
    if (!registry.empty()) {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("TORVANE_REGISTRY", QString::fromStdString(registry));
        process.setProcessEnvironment(env);
    }
    process.start(QString(TORVANE_INSTALL_DIR) + "/Bin/gccomp", args);
    DriverRun run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

} // namespace gccomptest
