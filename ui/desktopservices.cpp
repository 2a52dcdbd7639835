// The desktop's file manager and folder chooser.
#include "desktopservices.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

void DesktopServices::openUrl(const QUrl& url, QObject* context, std::function<void(bool)> done) {
    // Qt's own opener only says whether it could start xdg-open, which fails later when no file
    // manager is installed: where xdg-open is, its exit status says whether the folder opened.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        done(QDesktopServices::openUrl(url));
        return;
    }
    auto* process = new QProcess(context);
    process->setProgram(opener);
    process->setArguments({url.toString()});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, context,
                     [process, done](int code, QProcess::ExitStatus status) {
                         done(status == QProcess::NormalExit && code == 0);
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, context,
                     [process, done](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             done(false);
                             process->deleteLater();
                         }
                     });
    process->start();
}

std::optional<QString> DesktopServices::chooseFolder(QWidget* parent, const QString& start) {
    const QString folder =
        QFileDialog::getExistingDirectory(parent, QObject::tr("Open Vocabulary Folder"), start);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}
