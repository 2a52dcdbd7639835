// What the window asks of the desktop: open a folder in the file manager, let the learner choose
// a folder. One small seam, so that tests record the one and supply the other instead of starting
// a file manager or blocking on a dialog.
#pragma once

#include <QString>

#include <optional>

class QUrl;
class QWidget;

class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // Whether something opened it.
    virtual bool openUrl(const QUrl& url);
    // The folder the learner chose, starting from `start`; none when they cancelled.
    [[nodiscard]] virtual std::optional<QString> chooseFolder(QWidget* parent,
                                                              const QString& start);
};
