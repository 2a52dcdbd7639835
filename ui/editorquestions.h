// The questions the vocabulary editor asks the learner, handed to it as the main window is handed
// its desktop services: message boxes by default, answered by a script in tests.
#pragma once

#include <QString>

#include <memory>

class QWidget;

class EditorQuestions {
public:
    enum class ChangedOnDisk { Reload, Overwrite, Cancel };
    enum class UnsavedEdits { Save, Discard, Cancel };

    virtual ~EditorQuestions() = default;

    // The file `name` changed on disk since the editor read it: what to do with the edits.
    [[nodiscard]] virtual ChangedOnDisk changedOnDisk(QWidget& window, const QString& name) = 0;
    // The window closes with edits not saved.
    [[nodiscard]] virtual UnsavedEdits unsavedEdits(QWidget& window) = 0;
    // The file `name` (at `path`) could not be saved, for `reason`; the learner is told.
    virtual void saveFailed(QWidget& window, const QString& name, const QString& reason,
                            const QString& path) = 0;
};

// The questions as message boxes, in front of the editor.
[[nodiscard]] std::unique_ptr<EditorQuestions> messageBoxQuestions();
