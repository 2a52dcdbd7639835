// What the window asks of the desktop: open a folder in the file manager, let the learner choose
// a folder. One small seam, so that tests record the one and supply the other instead of starting
// a file manager or blocking on a dialog.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QObject;
class QUrl;
class QWidget;

class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // Opens the folder or file at `url`, and calls `done` with whether something opened it, now
    // or once the desktop's opener has finished, while `context` lives.
    virtual void openUrl(const QUrl& url, QObject* context, std::function<void(bool)> done);
    // The folder the learner chose, starting from `start`; none when they cancelled.
    [[nodiscard]] virtual std::optional<QString> chooseFolder(QWidget* parent,
                                                              const QString& start);
};
