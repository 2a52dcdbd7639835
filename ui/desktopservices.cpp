// The desktop's file manager and folder chooser.
#include "desktopservices.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

bool DesktopServices::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

std::optional<QString> DesktopServices::chooseFolder(QWidget* parent, const QString& start) {
    const QString folder =
        QFileDialog::getExistingDirectory(parent, QObject::tr("Open Vocabulary Folder"), start);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}
