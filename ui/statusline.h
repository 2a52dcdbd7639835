// The main window's status line, under the drill's controls: on the left the message of the moment
// (the hint on a wrong answer, what to do next, what the last load found wrong), wrapped; at the
// right edge, where the status bar keeps it whatever else it shows, the run's score above the
// vocabulary folder in use; left of them, while answers are not being kept, a label that says so,
// and one while the record of answers was found damaged and moved aside.
// It adds two lines to the window's height, whatever it shows.
#pragma once

#include <QWidget>

#include <cstddef>
#include <filesystem>
#include <optional>

class QLabel;
class QStatusBar;

class StatusLine final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatusLine)

public:
    // Puts the message on the left of `bar` and this, the score and the folder, at its right.
    explicit StatusLine(QStatusBar* bar);

    void showMessage(const QString& message);
    void showScore(int correct, int wrongTries, int shown);
    // The folder with the home folder as "~", shortened in the middle; whole in the tooltip.
    void showFolder(const std::filesystem::path& folder);
    // The path as the status bar shows it: absolute, with the home folder as "~".
    [[nodiscard]] static QString shownPath(const std::filesystem::path& path);
    // "Not keeping answers" beside the score, or how many answers wait to be kept, with the
    // reason in its tooltip; nothing while answers are kept.
    void showKeeping(const std::optional<QString>& notKeepingReason, std::size_t waiting = 0);
    // "Weak spots" beside the score while questions are drawn by the learner's weak spots.
    void showWeakSpots(bool on);
    // "Record moved aside" beside the score, the notice in its tooltip, while there is one: the
    // message area stays the hint's.
    void showRecordNotice(const std::optional<QString>& notice);

private:
    QLabel* m_message = nullptr;
    QLabel* m_score = nullptr;
    QLabel* m_folder = nullptr;
    QLabel* m_notKeeping = nullptr;
    QLabel* m_weakSpots = nullptr;
    QLabel* m_recordNotice = nullptr;
};
