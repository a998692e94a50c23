/*
 * Both functions pass the work to Qt and return without waiting, so true means only that the start
 * or the opening was accepted, not that the program succeeded.
 */
#include "platform/Process.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace platform {

bool StartProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& workingDir)
{
    QStringList args;
    for (const auto& a : arguments) args << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(program), args, QString::fromStdString(workingDir));
}

bool OpenDocument(const std::string& urlOrPath)
{
    const QString s = QString::fromStdString(urlOrPath);
    // Without "://" the text is a file path.
    const QUrl url = s.contains("://") ? QUrl(s) : QUrl::fromLocalFile(s);
    return QDesktopServices::openUrl(url);
}

} // namespace platform
